/*
 * Turns the stored input records into table sizes and refuses input whose commands do not go
 * together. Plain record counts come from IDNOCC, and anything that depends on a record's values
 * is read with a RecordCursor. Results go into the shared totals of SIZCTL, into named entries of
 * MSTRU, or back through reference arguments. GEKEY1 raises the per-node counts in MELCNT, from
 * which JNTKEY and UPKEY1 derive their braces, so node counting has to be finished before those
 * two run. Several routines add to totals already there, so a second call on the same input would
 * count it twice.
 */
#include "input/record_sizing.hpp"

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/record_ids.hpp"
#include "common/text_utils.hpp"
#include "input/counting.hpp"
#include "input/input_value_keys.hpp"
#include "input/record_cursor.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace zerin {
namespace {

// Values the prescribed-motion sizing keeps between its calls.
struct PdisizKept {
    int maxsoil = 0; // largest soil-layer value count n / 3 over the SOILCHAR records
    int lastm = 0;   // value count m of the last soil-motion record that gave one
};
// A record whose type value is neither 1 nor 2 leaves these values alone, so it is sized like the
// last record that set them, even one from an earlier call.
RunBlock<PdisizKept> PDISAV;

// Values the pile sizing keeps between its calls.
struct PilsizKept {
    int layers = 0;   // layer count of the last SOILCHAR record that gave one
    int segments = 0; // segment count of the last PILEGEO record that gave one
};
RunBlock<PilsizKept> PILSAV;

// The record store seen through the record stream alone (no index).
RecordStore stream(const double* RW) {
    // With null index arrays the store suits a walk by position (RecordCursor::every). A walk by
    // keyword hands those arrays to NXIDRC and needs the indexed store. Error messages still get a
    // record number, since occurrence() then counts from the start of the walk.
    return RecordStore{RW, nullptr, nullptr};
}

// IDNOCC starts at identifier 1, hence the - 1. An unknown keyword has identifier 0 and counts as
// no records instead of reading the word before the array.
int cnt(const std::int32_t* IDNOCC, const char* kw) {
    const int id = record_id(kw);
    return id > 0 ? IDNOCC[id - 1] : 0;
}

struct MixPair {
    const char* id;
    const char* use; // nullptr: not available in the other format
};

// Goes through the table in order and reports just the first keyword that has records, so the
// order of the rows decides which one is named. IERR drops by one however many rows would match.
void mix_check(const std::int32_t* IDNOCC, const MixPair* pairs, int np, bool sesam, int LTO, int LPU,
               int& IERR) {
    for (int i = 0; i < np; ++i) {
        if (cnt(IDNOCC, pairs[i].id) <= 0) continue;
        std::vector<std::string> lines;
        std::string id8 = pairs[i].id;
        // Padding to 8 characters keeps the closing star in the same column for short keywords
        // such as BOX.
        id8.resize(8, ' ');
        if (sesam) {
            lines = {"", "", "   SESAM and ZEF input are mixed !!            ",
                     "   Data given under ZEF   identifier:  *" + id8 + "* "};
            if (!pairs[i].use) {
                lines.push_back("   is not available for SESAM input.          ");
            } else {
                lines.push_back("   must be given under                        ");
                lines.push_back(std::string("   SESAM identifier(s)              :  *") + pairs[i].use +
                                "* ");
            }
            error_in(LPU, "SESMIX");
        } else {
            // This branch appends the use text without a null test, so a table passed with sesam
            // false must have a text in every row.
            lines = {"   ZEF and SESAM input are mixed !!            ",
                     "   Data given under SESAM identifier:  *" + id8 + "* ",
                     "   must be given under                        ",
                     std::string("   ZEF   identifier(s)              :  *") + pairs[i].use + "* "};
            error_in(LPU, "ZEFMIX");
        }
        for (const auto& l : lines) unit_write(LPU, l);
        if (LTO > 0)
            for (const auto& l : lines) unit_write(LTO, l);
        --IERR;
        return;
    }
}

} // namespace

// The left column holds ZEF keywords that must have no records when the input is in SESAM form;
// the caller decides which form applies, as nothing here tests it.
void SESMIX(const std::int32_t* IDNOCC, int LTO, int LPU, int& IERR) {
    static const MixPair kPairs[] = {{"NODE", "GNODE and GCOORD and BNBCD"},
                                     {"BEAM", "GELMNT1 and GELREF1"},
                                     {"MEMBRANE", "GELMNT1 and GELREF1"},
                                     {"ELPLCURV", "MISOPL"},
                                     {"HYPELAST", "MISOPL"},
                                     {"NODEMASS", "BNMASS"},
                                     {"SPRNG2GR", "GELMNT1 and GELREF1 "},
                                     {"QUADSHEL", "GELMNT1 and GELREF1 "},
                                     {"TRISHELL", "GELMNT1 and GELREF1 "},
                                     {"REFINE", nullptr},
                                     {"BANANA", nullptr},
                                     {"PIPE", "GPIPE  ."},
                                     {"BOX", "GBOX"},
                                     {"IHPROFIL", "GIORH"},
                                     {"PLTHICK", "GELTH"},
                                     {"LSECTION", "GLSEC"},
                                     {"GENBEAM", "GBEAMG"},
                                     {"SPRIDIAG", "MGSPRNG"},
                                     {"SPRIFULL", "MGSPRNG"},
                                     {"ECCENT", "GECCEN"},
                                     {"NODTRANS", "BNTRCOS"},
                                     {"UNITVEC", "GUNIVEC"}};
    mix_check(IDNOCC, kPairs, std::size(kPairs), true, LTO, LPU, IERR);
}

// The reverse of SESMIX: the left column holds SESAM keywords, looked for in ZEF input.
void ZEFMIX(const std::int32_t* IDNOCC, int LTO, int LPU, int& IERR) {
    static const MixPair kPairs[] = {{"GNODE", "NODE"},
                                     {"GCOORD", "NODE"},
                                     {"BNBCD", "NODE"},
                                     {"GELMNT1", "BEAM, MEMBRANE, TRISHELL, QUADSHELL, etc.."},
                                     {"GELREF1", "BEAM, MEMBRANE, TRISHELL, QUADSHELL, etc.."},
                                     {"MISOPL", "ELPLCURV or HYPELAST"},
                                     {"BNDISPL", "NODEDISP, NODEVELO or NODEACC"},
                                     {"BGRAV", "GRAVITY"},
                                     {"MGSPRNG", "SPRIFULL"},
                                     {"BNTRCOS", "NODTRANS"},
                                     {"BELFIX", "BEAMHING"},
                                     {"BNLOAD", "NODELOAD"},
                                     {"BELOAD1", "BEAMLOAD"},
                                     {"BEWALO1", "BEAMLOAD"},
                                     {"BEUSLO", "PRESSURE"},
                                     {"BEMASS1", "ADDMBEAM"},
                                     {"BNMASS", "NODEMASS"},
                                     {"BNINCO", "INI_VELO"}};
    mix_check(IDNOCC, kPairs, std::size(kPairs), false, LTO, LPU, IERR);
}

void Chk_MixCmd(const std::int32_t* IDNOCC, int LTO, int LPU, int& IERR) {
    if (cnt(IDNOCC, "CCOMB") <= 0) return;
    // Only the first partner found is reported, so with both DYNAMIC and STATIC present the
    // message names DYNAMIC.
    for (const char* other : {"DYNAMIC", "STATIC", "COMBLOAD"}) {
        if (cnt(IDNOCC, other) <= 0) continue;
        error_in(LPU, "Chk_MixCmd");
        const std::string lines[] = {"   Illegal combination of commands!       ", "   Command :  *CCOMB* ",
                                     "   cannot be used together with               ",
                                     "   Command :  *" + std::string(rtrim(other)) + "* "};
        for (const auto& l : lines) unit_write(LPU, l);
        if (LTO > 0)
            for (const auto& l : lines) unit_write(LTO, l);
        --IERR;
        return;
    }
}

// Sizes the prescribed-motion tables and collects the distinct load cases in LDLIST. A refused
// value or a full list returns before anything is stored in MSTRU, though LDLIST may by then hold
// the cases met so far.
void PDISIZ(std::int32_t* MSTRU, const std::int32_t* IDNOCC, const double* RW, int ISTART,
            std::int32_t* LDLIST, int NLIST, int LPU, int& IERR) {
    PdisizKept& kept = *PDISAV;
    const int nsoilm = cnt(IDNOCC, "SOILDISP") + cnt(IDNOCC, "SOILACC");
    // The cursors lower this local counter instead of IERR, so a routine that stops on a refused
    // value costs the caller one error. The other walks that declare a bad of their own work the
    // same way.
    int bad = 0; // values that were no 32-bit integers
    std::int64_t f = 0;
    if (nsoilm > 0) {
        const int idch = record_id("SOILCHAR");
        // This needs a walk of its own before the main one: the factor f must be known when the
        // first soil-motion record is met, and a SOILCHAR record may be stored after it.
        for (RecordCursor c = RecordCursor::every(stream(RW), ISTART, LPU, bad); c.next();)
            if (c.id() == idch) kept.maxsoil = std::max(kept.maxsoil, c.n() / 3);
        // Pile count times the largest layer count, in 64 bits: 4 piles and a longest SOILCHAR
        // record of 20 values give 20 / 3 = 6 and f = 24. Without soil motion f stays 0.
        f = static_cast<std::int64_t>(cnt(IDNOCC, "PILE")) * kept.maxsoil;
    }
    // Collects failures of size32 and PTSTRU, so that they are tested once at the end and lower
    // IERR by one.
    int ierr = 0;
    // One word per nodal motion record and f words per soil-motion record; the final 1 keeps the
    // size at least 1 when there are none.
    const std::int32_t nwmppd = size32(cnt(IDNOCC, "NODEDISP") + cnt(IDNOCC, "NODEVELO") +
                                           cnt(IDNOCC, "NODEACC") + nsoilm * f + cnt(IDNOCC, "BNDISPL") + 1,
                                       "NWMPPD", "PDISIZ", LPU, ierr);
    // Looked up once, outside the walk. A keyword missing from the table gives 0, which matches no
    // record because the walk stands only on positive identifiers.
    const int ida = record_id("NODEACC"), idd = record_id("NODEDISP"), idv = record_id("NODEVELO");
    const int isa = record_id("SOILACC"), isd = record_id("SOILDISP"), ibn = record_id("BNDISPL");
    const int ibc = record_id("BNBCD");
    std::int64_t nwprdi = 0, npdof = 0;
    int mxldcx = 0, nldcs = 0;
    bool overflow = false;
    for (RecordCursor c = RecordCursor::every(stream(RW), ISTART, LPU, bad); c.ok() && c.next();) {
        const int id = c.id(), n = c.n();
        if (id == ida || id == idd || id == idv) {
            // A record of 9 values adds 8 words and 6 freedoms, the same as the fixed amounts of a
            // BNDISPL record below.
            nwprdi += n - 1;
            npdof += n - 3;
        } else if (id == isa || id == isd) {
            // Type 2 has two values ahead of the counted ones and type 1 has three; another type
            // keeps the previous count. With n = 10, type 1 and f = 24, lastm is 7, so 7 * 24 =
            // 168 words and 5 * 24 = 120 freedoms are added.
            const int k2 = c.integer(2);
            if (k2 == 2)
                kept.lastm = n - 2;
            else if (k2 == 1)
                kept.lastm = n - 3;
            nwprdi += kept.lastm * f;
            npdof += (kept.lastm - 2) * f;
        } else if (id == ibn) {
            nwprdi += 8;
            npdof += 6;
        } else if (id == ibc) {
            // a SESAM freedom of code 2 is prescribed (0 unless BNDISPL gives it a value) and takes
            // its constraint equation whether or not a BNDISPL record names it
            for (int k = 3; k <= std::min(n, 8); ++k) npdof += c.real(k) == 2.0 ? 1 : 0;
            // Skips the load-case step below, which would otherwise take value 1 of this record
            // for a load case.
            continue;
        } else {
            continue;
        }
        const int lc = c.integer(1);
        // A refused value reads as 0; leaving here keeps that 0 out of the list. The test also
        // catches a refused type value from the soil-motion branch above.
        if (!c.ok()) break;
        mxldcx = std::max(mxldcx, lc);
        bool found = false;
        for (int i = 0; i < nldcs; ++i) found = found || LDLIST[i] == lc;
        // A load case is listed once however many records use it, so nldcs is the number of
        // distinct cases, while mxldcx is the highest case number.
        if (found) continue;
        // the load-case list has NLIST words: a further load case is an error, not a write past it
        if (nldcs >= NLIST) {
            overflow = true;
            break;
        }
        LDLIST[nldcs++] = lc;
    }
    if (bad != 0) {
        error_in(LPU, "PDISIZ");
        --IERR;
        return;
    }
    if (overflow) {
        error_in(LPU, "PDISIZ");
        unit_write(LPU, "   Too many load cases, the list holds      : " + ed::I(NLIST, 10));
        --IERR;
        return;
    }
    // Counts the entries ahead of the first zero, or NLIST when there is none. The routine does
    // not clear LDLIST, so entries past nldcs are whatever the caller passed in, and the list has
    // to arrive zeroed for the count to end with the cases found here.
    int nthint = 0;
    while (nthint < NLIST && LDLIST[nthint] != 0) ++nthint;
    const std::int32_t nw = size32(nwprdi, "NWPRDI", "PDISIZ", LPU, ierr);
    const std::int32_t np = size32(npdof, "NPDOF", "PDISIZ", LPU, ierr);
    PTSTRU(MSTRU, key::NLDCS, nldcs, LPU, ierr);
    PTSTRU(MSTRU, key::MXLDCX, mxldcx, LPU, ierr);
    PTSTRU(MSTRU, key::NWPRDI, nw, LPU, ierr);
    PTSTRU(MSTRU, key::NWMPPD, nwmppd, LPU, ierr);
    PTSTRU(MSTRU, key::NTHINT, nthint, LPU, ierr);
    PTSTRU(MSTRU, key::NPDOF, np, LPU, ierr);
    if (ierr != 0) {
        error_in(LPU, "PDISIZ");
        --IERR;
    }
}

// REC must already stand on the substructure record. The nodes are checked in a first pass and
// counted in a second, so a refused record leaves both SIZCTL and MELCNT as they were.
void GEKEY1(RecordCursor& REC, std::int32_t* MELCNT, int NTAB, int LPU, int& IERR) {
    // The first four values come before the node list: 9 values mean 5 nodes.
    const int m = REC.n() - 4;
    if (m <= 0) {
        error_in(LPU, "GEKEY1");
        unit_write(LPU, "   Too few parameters given for substructure element ");
        --IERR;
        return;
    }
    for (int i = 1; i <= m; ++i) {
        const int k = REC.integer(4 + i);
        // ok() covers everything read through REC so far, so a value refused before this call also
        // ends it here.
        if (!REC.ok()) {
            error_in(LPU, "GEKEY1");
            --IERR;
            return;
        }
        // a node beyond the per-node table is refused like a node below 1
        if (k < 1 || k > NTAB) {
            error_in(LPU, "GEKEY1");
            unit_write(LPU, "   Illegal node number for substructure element ");
            --IERR;
            return;
        }
    }
    // 36 m^2 words in 64 bits: a 32-bit product overflows for a few thousand super-element nodes
    int ierr = 0;
    // The quadratic part is the square of 6 m: 4 nodes add 24 * 24 = 576 words to what LENS70
    // already holds.
    const std::int32_t lens =
        size32(std::int64_t{SIZCTL.LENS70} + 36 * std::int64_t{m} * m, "LENS70", "GEKEY1", LPU, ierr);
    if (ierr != 0) {
        --IERR;
        return;
    }
    SIZCTL.LENS70 = lens;
    SIZCTL.NNOD70 += m;
    // These values passed the range check above, so the index stays within the NTAB entries. A
    // node listed twice is counted twice.
    for (int i = 1; i <= m; ++i) ++MELCNT[REC.integer(4 + i) - 1];
}

// Adds the elements, nodes and materials of each DYNIMPCT record to SIZCTL as the walk goes, so
// the additions of earlier records remain when a later one is refused.
void DSHKEY(const std::int32_t* IDFRST, const std::int32_t* IDLAST, const double* RW, int LPU, int& IERR) {
    SizCtl& s = SIZCTL;
    int bad = 0;
    RecordCursor c(RecordStore{RW, IDFRST, IDLAST}, "DYNIMPCT", LPU, bad);
    while (c.next()) {
        const int n = c.n();
        // Values beyond n read as 0, so a record with just 8 values has sw = 0 and takes the
        // additional material below.
        const int iel = c.integer(2), ipos = c.integer(3), sw = c.integer(9);
        if (!c.ok()) {
            error_in(LPU, "DSHKEY");
            --IERR;
            return;
        }
        std::string msg;
        // Tested first because a missing element number or position also reads as 0 and would
        // otherwise be reported as an illegal one.
        if (n < 8)
            msg = "   Too few parameters specified    ";
        else if (iel < 1)
            msg = "   Illegal external elem number: " + ed::I(iel, 10);
        else if (ipos < 1 || ipos > 3)
            msg = "   Illegal elemnt position     : " + ed::I(ipos, 10);
        if (!msg.empty()) {
            error_in(LPU, "DSHKEY");
            unit_write(LPU, "   Error during read of \"DYNIMPCT\" input");
            unit_write(LPU, msg);
            --IERR;
            return;
        }
        // Position 3 counts double. With sw = 0 it adds 2 to each of the four totals, while
        // position 1 or 2 adds 1 element, beam and node and 2 materials.
        const int add = ipos == 3 ? 2 : 1;
        s.NEL += add;
        s.NBEAM += add;
        s.NNP += add;
        s.NMA += 1;
        if (sw == 0) s.NMA += 1;
        // A negative switch takes one back from each total: position 1 or 2 then adds nothing at
        // all, and position 3 adds one element, beam and node but no material.
        if (sw < 0) --s.NEL, --s.NBEAM, --s.NNP, --s.NMA;
    }
}

// Sizes the joint expansion from the number of elements meeting at each joint node. JNTNOD must
// hold node numbers from 1 up. When a joint is refused, NJNTNP already includes the joints before
// it, but the other totals are untouched.
void JNTKEY(const std::int32_t* JNTNOD, const std::int32_t* MELCNT, int IJFORM, std::int32_t& NMAPRJ, int LPU,
            int& IERR) {
    SizCtl& s = SIZCTL;
    for (int j = 1; j <= s.NJOINT; ++j) {
        const int c = MELCNT[JNTNOD[j - 1] - 1];
        if (c > 12) {
            unit_write(LPU, "   Error during read of \"CHJOINT\" input");
            unit_write(LPU, "   Too many braces connected to CHJOINT spec. : " + ed::I(j, 10));
            --IERR;
            return;
        }
        // Two of the elements at the node are not counted as braces: a count of 5 gives 3, and the
        // limit of 12 allows at most 10 per joint.
        s.NJNTNP += c - 2;
    }
    // Seven materials per brace, for the average number of braces per joint rounded up: 7 braces
    // on 3 joints give 6 / 3 + 1 = 3, so 21 per joint and 63 in all. The test on NJOINT also keeps
    // the division from being by zero.
    NMAPRJ = (IJFORM <= 0 || s.NJOINT <= 0) ? 1 : 7 * ((s.NJNTNP - 1) / s.NJOINT + 1);
    s.NNP += s.NJNTNP;
    s.NBEAM += s.NJNTNP;
    s.NEL += s.NJNTNP;
    s.NGE += s.NJNTNP;
    s.NMA += NMAPRJ * s.NJOINT; // the joint expansion takes its materials from this reserve
    s.NROT += s.NJNTNP;
    s.NLC += s.NJOINT;
}

// Does for SHELL records what JNTKEY does for joints, with the same limit of 12 and the same two
// elements left out. NOLBRA and NOLGRP must have their final values before the call, since the
// sizes below are built on them.
void UPKEY1(const std::int32_t* SHLNOD, const std::int32_t* MELCNT, int LPU, int& IERR) {
    SizCtl& s = SIZCTL;
    for (int j = 1; j <= s.NSHELL; ++j) {
        const int c = MELCNT[SHLNOD[j - 1] - 1];
        if (c > 12) {
            unit_write(LPU, "   Error during read of \"SHELL  \" input");
            unit_write(LPU, "   Too many braces connected to SHELL specif. : " + ed::I(j, 10));
            --IERR;
            return;
        }
        s.NTOTBR += c - 2;
    }
    // The braces in overlap groups are replaced by one entry per group: 8 braces, 5 of them in 2
    // groups, give 8 - 5 + 2 = 5. That adds 5 nodes, 15 to NCEQ and 105 to NMMCEQ.
    const int b = s.NTOTBR - s.NOLBRA + s.NOLGRP;
    s.NSURNP = b;
    s.NNP += b;
    s.NCEQ += 3 * b;
    s.NMMCEQ += 21 * b;
    s.NROT += b;
    // every brace of an overlap group gets an eccentricity from the group's common node; the joints'
    // elements are already counted (one per SHELL record)
    s.NECC += s.NOLBRA;
}

// The first record of a load case fixes its kind, and later records of that case are tested
// against it. The message therefore depends on store order: a NODELOAD after a WAVEDATA is a
// conflict, while a WAVEDATA after a NODELOAD finds the case already defined. The first refusal
// ends the check.
void Chk_WaLo(const double* RW, int ISTART, int LPU, int& IERR) {
    struct Kind {
        const char* kw;
        // Codes up to 100 may share a load case with one another; those above 100 claim the case
        // for their own kind.
        int code;
    };
    static const Kind kKinds[] = {{"NODELOAD", 11},
                                  {"BNLOAD", 11},
                                  {"BEAMLOAD", 21},
                                  {"BELOAD1", 21},
                                  {"PRESSURE", 31},
                                  {"BEUSLO", 31},
                                  {"SHELPRES", 32},
                                  {"SHELLOAD", 33},
                                  {"BELTEMP", 41},
                                  {"GRAVITY", 51},
                                  {"BGRAV", 51},
                                  {"BELPRESS", 61},
                                  {"WAVEDATA", 101},
                                  {"FLUIDINT", 110},
                                  {"WINDFIEL", 120},
                                  {"WINDDATA", 121},
                                  {"ICELOAD", 130},
                                  // a current is a sea load of the wave's kind: the sea load routines form
                                  // the whole load of such a case, so a nodal or element load beside it
                                  // would be dropped
                                  {"CURRENT", 101}};
    std::vector<int> kind_of(NUMIDS() + 1, 0);
    // A keyword missing from the identifier table lands in entry 0, which the walk below does not
    // use.
    for (const Kind& k : kKinds) kind_of[record_id(k.kw)] = k.code;
    constexpr int kMaxCases = 1000;
    std::vector<int> cases, kinds;
    std::vector<std::string> firsts; // the record that fixed each case's kind
    int bad = 0;
    for (RecordCursor c = RecordCursor::every(stream(RW), ISTART, LPU, bad); c.next();) {
        const int id = c.id();
        // Records of other kinds are passed over before value 1 is read, so whatever they hold
        // there cannot be refused as a load case.
        if (id < 1 || id >= static_cast<int>(kind_of.size()) || kind_of[id] == 0) continue;
        const int kind = kind_of[id], lc = c.integer(1);
        if (!c.ok()) {
            error_in(LPU, "Chk_WaLo");
            --IERR;
            return;
        }
        const auto it = std::find(cases.begin(), cases.end(), lc);
        std::string msg;
        if (it == cases.end()) {
            // the kind table holds 1000 load cases; one more is reported, not written past it
            if (static_cast<int>(cases.size()) >= kMaxCases) {
                msg = "   Too many load cases to check   : ";
            } else {
                // The three vectors share one index; they must grow together, or the kind and
                // first keyword of a case would be looked up in the wrong row.
                cases.push_back(lc);
                kinds.push_back(kind);
                firsts.push_back(c.keyword());
                continue;
            }
        } else {
            const int have = kinds[it - cases.begin()];
            // These kinds may have several records in one load case, provided they are all of the
            // same kind.
            if (kind == 101 || kind == 120 || kind == 130) {
                if (have != kind) msg = "   Load Case Already Defined     : ";
            } else if (kind == 110 || kind == 121) {
                // Any earlier record in the case is refused here, even one of the same kind: two
                // WINDDATA records cannot share a load case.
                msg = "   Load Case Already Defined     : ";
            } else if (kind <= 100 && have > 100) {
                msg = "   Conflict with Hydro-, Aero of Ice   load cases ";
            }
        }
        if (msg.empty()) continue;
        error_in(LPU, "Chk_WaLo");
        unit_write(LPU, "   Error during read of *" + c.keyword() + "*  input: ");
        // Messages with a colon end in a blank and take the case number on the same line. The
        // conflict message also ends in a blank but has no colon, so its number goes on a line of
        // its own.
        if (msg.back() == ' ' && msg.find(':') != std::string::npos) {
            unit_write(LPU, msg + ed::I(lc, 10));
        } else {
            unit_write(LPU, msg);
            unit_write(LPU, "   Check Load Case               : " + ed::I(lc, 10));
        }
        // both records named: the one that fixed the case's kind and the one refused
        if (it != cases.end()) {
            std::string first = firsts[static_cast<std::size_t>(it - cases.begin())];
            while (!first.empty() && first.back() == ' ') first.pop_back();
            std::string later = c.keyword();
            while (!later.empty() && later.back() == ' ') later.pop_back();
            unit_write(LPU, "   " + later + " cannot share the load case with " + first +
                                ": give it a load case of its own");
        }
        --IERR;
        return;
    }
}

// Collects the largest layer, segment and value counts in one walk, then derives the pile tables
// from them. A refused value returns before MSTRU is changed.
void PILSIZ(std::int32_t* MSTRU, const std::int32_t* IDNOCC, const double* RW, int ISTART, int LPU,
            int& IERR) {
    PilsizKept& kept = *PILSAV;
    const int idch = record_id("SOILCHAR"), idpg = record_id("PILEGEO"), idsd = record_id("SOILDIAM"),
              iddt = record_id("PILE_D-T");
    std::int64_t L = 0, S = 0, maxsoiln = 0, mxpilg = 0, mxpldt = 0, geosum = 0, twoway = 0;
    // Remains when there is no SOILCHAR record. It goes through float so that it equals the
    // single-precision number, which differs slightly from the double -1e20.
    double zmud = static_cast<double>(-1e20f);
    int bad = 0;
    for (RecordCursor c = RecordCursor::every(stream(RW), ISTART, LPU, bad); c.next();) {
        const int id = c.id(), n = c.n();
        if (id == idch) {
            const int k2 = c.integer(2);
            // A layer takes 5 values in type 1 and 3 in type 2 after the six leading ones: 26
            // values of type 1 and 18 of type 2 both mean 4 layers. Type 2 records are also
            // counted in twoway.
            if (k2 == 1) kept.layers = (n - 6) / 5;
            if (k2 == 2) kept.layers = (n - 6) / 3, ++twoway;
            L = std::max<std::int64_t>(L, kept.layers);
            maxsoiln = std::max<std::int64_t>(maxsoiln, n);
            // Each SOILCHAR record overwrites this, so the last one in the store decides.
            zmud = c.real(3);
        } else if (id == idpg) {
            const int k2 = c.integer(2);
            if (k2 == 1) kept.segments = 1;
            // A type 2 record too short to have a fifth value gives 0 segments.
            if (k2 == 2) kept.segments = c.integer(5);
            S = std::max<std::int64_t>(S, kept.segments);
            mxpilg = std::max<std::int64_t>(mxpilg, n);
        } else if (id == idsd || id == iddt) {
            mxpldt = std::max<std::int64_t>(mxpldt, n);
            geosum += (n - 2) / 4;
        }
        if (!c.ok()) {
            error_in(LPU, "PILSIZ");
            --IERR;
            return;
        }
    }
    const std::int64_t P = cnt(IDNOCC, "PILE");
    const std::int64_t D = (cnt(IDNOCC, "SOILDISP") + cnt(IDNOCC, "SOILACC")) > 0 ? 2 : 1;
    // With L = 4 layers, S = 2 segments and P = 3 piles, E is 5 * 2 * 3 = 30. Soil motion makes D
    // = 2, giving 30 + 60 + 3 = 93 elements and 60 nodes; without it D = 1 gives 63 and 30.
    const std::int64_t E = (L + 1) * S * P;
    const std::int64_t nelpil = E + D * E + P, nnppil = D * E;
    int ierr = 0;
    auto put = [&](std::string_view name, std::int64_t v) {
        PTSTRU(MSTRU, name, size32(v, name, "PILSIZ", LPU, ierr), LPU, ierr);
    };
    put(key::NPILE, P);
    put(key::NNPPIL, nnppil);
    put(key::NELPIL, nelpil);
    put(key::NECPIL, S * P);
    put(key::NTRPIL, P);
    put(key::NGEPIL, geosum + P + cnt(IDNOCC, "PILEGEO"));
    // A type 2 record has 3 values per layer, but room is kept for the longer form with 5: 18
    // values and 4 layers reserve 5 * 4 + 6 + 1 = 27 words.
    put(key::MXSOIL, std::max<std::int64_t>(maxsoiln, 5 * L + 6) + 1);
    put(key::NSOIL, cnt(IDNOCC, "SOILCHAR") + twoway);
    put(key::NMAPIL, cnt(IDNOCC, "API_SOIL") + cnt(IDNOCC, "DISCSOIL") + 4 * D * E + 2 * P + 3 * twoway * L);
    put(key::MXPILG, mxpilg);
    put(key::MXPLDT, mxpldt);
    // Raises an entry that MSTRU already holds, so the four entries below must have their base
    // values before this call. The sum is formed in 64 bits and then checked by put.
    auto add = [&](std::string_view name, std::int64_t v) { put(name, GTSTRU(MSTRU, name, LPU, ierr) + v); };
    add(key::NWMNPC, 2 * nelpil);
    add(key::MXELNP, S + 1);
    add(key::NELLOA, nelpil);
    add(key::NNPLOA, nnppil);
    put(key::NPILDT, cnt(IDNOCC, "PILE_D-T"));
    put(key::nApiSoil, cnt(IDNOCC, "API_SOIL") + cnt(IDNOCC, "DISCSOIL"));
    put(key::nSoilSu, cnt(IDNOCC, "SOILDIAM"));
    PTTSTR(MSTRU, key::Z_Mud, zmud, LPU, ierr);
    if (ierr != 0) {
        error_in(LPU, "PILSIZ");
        --IERR;
    }
}

// Counts the elements and nodes gained by dividing beams. NELZON and NNPZON are not written when a
// record is refused.
void ZONSIZ(const std::int32_t* IDFRST, const std::int32_t* IDLAST, const double* RW, int NBEAM,
            std::int32_t& NELZON, std::int32_t& NNPZON, int LPU, int& IERR) {
    std::int64_t sum = 0;
    int d0 = 1;
    int bad = 0;
    for (RecordCursor c(RecordStore{RW, IDFRST, IDLAST}, "REFINE", LPU, bad); c.next();) {
        const int n = c.n(), k1 = c.integer(1);
        if (!c.ok()) {
            error_in(LPU, "ZONSIZ");
            --IERR;
            return;
        }
        // a beam is divided into one piece or more: a count below 1 would size negative arrays
        if (k1 < 1) {
            error_in(LPU, "ZONSIZ");
            unit_write(LPU, "   Error during read of *REFINE*  input: ");
            unit_write(LPU, "   Illegal number of divisions  : " + ed::I(k1, 10));
            --IERR;
            return;
        }
        // A single value sets the division for all beams, and further values name beams that
        // differ from it. With 10 beams, a count of 3 alone adds 10 * 2 = 20; a later count of 5
        // for two beams adds 2 * (5 - 3) = 4 more, as their first 2 are already in the sum.
        if (n == 1) {
            sum += std::int64_t{NBEAM} * (k1 - 1);
            d0 = k1;
        } else if (n > 1) {
            sum += std::int64_t{n - 1} * (k1 - d0);
        }
    }
    int ierr = 0;
    // Each additional piece of a beam brings one element and one node, so both outputs take the
    // same number.
    NELZON = NNPZON = size32(sum, "NELZON", "ZONSIZ", LPU, ierr);
    if (ierr != 0) --IERR;
}

void BladSiz(const std::int32_t* IDFRST, const std::int32_t* IDLAST, const double* RW, std::int32_t& NELBLA,
             std::int32_t& NNPBLA, int LPU, int& IERR) {
    std::int64_t sum = 0;
    int last = 0;
    int bad = 0;
    for (RecordCursor c(RecordStore{RW, IDFRST, IDLAST}, "BLADEGEN", LPU, bad); c.next();) {
        // A record with fewer than two values repeats the count of the one before: counts 4, none
        // and 6 add up to 4 + 4 + 6 = 14. Ahead of the first count given, a short record adds 0.
        if (c.n() >= 2) last = c.integer(2);
        if (!c.ok()) {
            error_in(LPU, "BladSiz");
            --IERR;
            return;
        }
        sum += last;
    }
    int ierr = 0;
    NELBLA = NNPBLA = size32(sum, "NelBlade", "BladSiz", LPU, ierr);
    if (ierr != 0) --IERR;
}

} // namespace zerin
