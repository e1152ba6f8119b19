/*
 * Sizes a model written in ZEF records: it walks the record store, counts records and nodes,
 * checks the node numbers and puts the totals as named values into MSTRU. ZEFKEY drives this in a
 * fixed order, since the derived totals at its end combine the record counts, the node table and
 * the zone and blade sizes. ZEFNPX builds the node table and the NumberIndex through which
 * count_element_nodes turns external node numbers into table positions, so it has to run before
 * that walk. ZEFMEL repeats only this node part for a caller's own array, and ZEFMXX checks the
 * numbers of a single keyword.
 */
#include "input/zef_counting.hpp"

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "common/record_ids.hpp"
#include "input/control_records.hpp"
#include "input/counting.hpp"
#include "input/input_value_keys.hpp"
#include "input/record_cursor.hpp"
#include "input/record_sizing.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "platform/zeroed_table.hpp"
#include "workarray/named_values.hpp"
#include "workarray/workarray_value_keys.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace zerin {
namespace {

// Pads with blanks or cuts to exactly eight characters, so a three-letter keyword gets five blanks
// behind it in the message.
std::string kw8(std::string_view kw) {
    std::string k(kw);
    k.resize(8, ' ');
    return k;
}

// Element records whose nodes are counted, with the first and last value holding a node and whether
// all of them must be known for any to count.
struct ElemNodes {
    const char* kw;
    // Value positions count from 1 and both ends are included. A span may hold at most 8 values,
    // the size of the position buffer in count_element_nodes; SOLID8 with 2 to 9 uses it in full.
    int first, last;
    bool all;
};

// The per-node walk of ZEFKEY (zefkey true) and of ZEFMEL (its shorter list, each known node);
// false when a node value is no 32-bit integer (named by the cursor).
bool count_element_nodes(const RecordStore& S, int ISTART, const NumberIndex& index, bool zefkey,
                         std::vector<std::int32_t>& melcnt, int LPU) {
    // The two lists differ in result as well as in length: a BEAM with one undefined node counts
    // for neither node here, but for its known node under kMel. BUOYELEM, BUOYELM4, LINESPRI and
    // TRISH6 appear only here.
    static const ElemNodes kKey[] = {{"SPRNG2GR", 2, 2, false}, {"BUOYELEM", 2, 2, false},
                                     {"BEAM", 2, 3, true},      {"MEMBRANE", 2, 5, true},
                                     {"QUADSHEL", 2, 5, true},  {"LINESPRI", 2, 5, true},
                                     {"BUOYELM4", 2, 5, true},  {"TRISHELL", 2, 4, false},
                                     {"TRISH6", 2, 7, false},   {"SOLID8", 2, 9, false}};
    static const ElemNodes kMel[] = {{"SPRNG2GR", 2, 2, false}, {"BEAM", 2, 3, false},
                                     {"MEMBRANE", 2, 5, false}, {"QUADSHEL", 2, 5, false},
                                     {"TRISHELL", 2, 4, false}, {"SOLID8", 2, 9, false}};
    // Indexed directly by identifier number, hence one entry more than NUMIDS(). The keywords of
    // both lists must be registered, because record_id is used as the subscript as it comes.
    std::vector<const ElemNodes*> by_id(NUMIDS() + 1, nullptr);
    if (zefkey)
        for (const ElemNodes& e : kKey) by_id[record_id(e.kw)] = &e;
    else
        for (const ElemNodes& e : kMel) by_id[record_id(e.kw)] = &e;
    int bad = 0;
    for (RecordCursor c = RecordCursor::every(S, ISTART, LPU, bad); c.next();) {
        const int id = c.id();
        // Records of keywords outside the chosen list are passed over here, as are identifiers
        // that have no entry in by_id.
        if (id < 1 || id >= static_cast<int>(by_id.size()) || !by_id[id]) continue;
        const ElemNodes& e = *by_id[id];
        // The positions wait here until the whole element is read, so an element that is dropped
        // for an unknown node leaves melcnt untouched.
        int at[8], nat = 0;
        bool counted = true;
        for (int k = e.first; k <= e.last && counted; ++k) {
            const int node = c.integer(k);
            // Counts gathered before the unreadable value stay in melcnt; both callers give up on
            // false without using them.
            if (!c.ok()) return false;
            if (const int pos = index.find(node); pos > 0)
                at[nat++] = pos;
            else if (e.all)
                counted = false;
        }
        // Example: a BEAM with nodes 5 and 99, where 99 is undefined, adds nothing when all is
        // set; a TRISHELL with one undefined node still adds one to each of the other two.
        if (!counted) continue;
        // Positions are 1-based and melcnt is 0-based. A node repeated within one element is
        // counted once per mention.
        for (int i = 0; i < nat; ++i) ++melcnt[at[i] - 1];
    }
    return true;
}

} // namespace

// Reads the records twice: a silent look at the number range to size the index, then the pass that
// checks and stores. It stops at the first fault with the earlier entries already filled. IERR is
// not touched on success, so the caller must pass it in as 0 to be able to test it.
void ZEFNPX(const double* RW, const std::int32_t* IDFRST, const std::int32_t* IDLAST, int M,
            std::int32_t* NODTAB, int IDOUB, int LPU, int& IERR, NumberIndex& INDEX) {
    INDEX.clear();
    if (M > 0) std::fill(NODTAB, NODTAB + M, 0);
    const int id = record_id("NODE");
    if (id <= 0) {
        error_in(LPU, "ZEFNPX");
        IERR = -1;
        return;
    }
    // A model without nodes is no failure: the index stays as cleared, and IERR as it came in.
    if (M <= 0) return;
    INDEX.reserve(M);
    {
        // the range of the node numbers first, read without a message (the walk below reports any
        // fault in its order), so that the index is sized once instead of regrown node by node;
        // numbers too far apart for a direct table end the look at once (they go to the hash table)
        std::int64_t lo = INT64_MAX, hi = INT64_MIN;
        int quiet = 0;
        RecordCursor p(RecordStore{RW, IDFRST, IDLAST}, id, 0, quiet);
        for (int j = 1; j <= M && p.next() && p.n() >= 1; ++j) {
            std::int32_t e = 0;
            // A bad number only ends this look; the walk below meets the same record again and
            // reports it.
            if (!nint_checked(p.real(1), e) || e < 1) break;
            lo = std::min<std::int64_t>(lo, e);
            hi = std::max<std::int64_t>(hi, e);
            if (!NumberIndex::direct_span(hi - lo + 1, M)) break;
        }
        // The range may be partial, and lo is still above hi when the first record already ended
        // the look, so expect has to cope with an empty range.
        INDEX.expect(lo, hi, M);
    }
    auto read_error = [&](const std::string& msg) {
        error_in(LPU, "ZEFNPX");
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "   Error during read of \"NODE\" input");
        unit_write(LPU, msg);
        IERR = -1;
    };
    int bad = 0;
    RecordCursor c(RecordStore{RW, IDFRST, IDLAST}, id, LPU, bad);
    for (int j = 1; j <= M; ++j) {
        if (!c.next()) {
            error_in(LPU, "ZEFNPX");
            unit_write(LPU, "");
            unit_write(LPU, "");
            unit_write(LPU, "   Line(s) \"NODE   \"  missing");
            IERR = -1;
            return;
        }
        // Tested before value 1 is read, so that a record without values gets its own message.
        if (c.n() < 1) return read_error("   Too few parameters specified    ");
        const int e = c.integer(1);
        if (!c.ok()) {
            error_in(LPU, "ZEFNPX");
            IERR = -1;
            return;
        }
        if (e < 1) return read_error("   Illegal external node number: " + ed::I(e, 10));
        // a hash index in place of a search over the whole table per node; the first definition
        // keeps the number, so lookups find it as a search from the start would
        if (INDEX.add(e, j)) {
            NODTAB[j - 1] = e;
            continue;
        }
        // With the switch at 0 a repeated number ends the read; with another value it costs a
        // warning, and only if there is a listing unit.
        if (IDOUB == 0) return read_error("   Doubly defined node                : " + ed::I(e, 10));
        if (LPU > 0) {
            unit_write(LPU, "");
            unit_write(LPU, "   *** WARNING **  Doubly defined node  : " + ed::I(e, 10));
        }
        // External numbers are at least 1, so a negative entry cannot be mistaken for one.
        // Example: NODE records 5, 7, 5 give the entries 5, 7, -3, and the index still leads from
        // 5 to entry 1.
        NODTAB[j - 1] = -j;
    }
}

void ZEFNPX(const double* RW, const std::int32_t* IDFRST, const std::int32_t* IDLAST, int M,
            std::int32_t* NODTAB, int IDOUB, int LPU, int& IERR) {
    NumberIndex index;
    ZEFNPX(RW, IDFRST, IDLAST, M, NODTAB, IDOUB, LPU, IERR, index);
}

// Stops at the first faulty record. IERR keeps its value when all records pass, and also when the
// keyword has no records.
void ZEFMXX(std::string_view KEYWORD, const double* RW, const std::int32_t* IDFRST,
            const std::int32_t* IDLAST, int LPU, int& IERR) {
    const int id = record_id(KEYWORD);
    if (id <= 0) {
        error_in(LPU, "ZEFMXX");
        IERR = -1;
        return;
    }
    int bad = 0;
    for (RecordCursor c(RecordStore{RW, IDFRST, IDLAST}, id, LPU, bad); c.next();) {
        const int number = c.integer(1);
        if (!c.ok()) {
            error_in(LPU, "ZEFMXX");
            IERR = -1;
            return;
        }
        std::string msg;
        if (c.n() < 1)
            msg = "   Too few parameters specified    ";
        else if (number < 1)
            msg = "   Illegal external node number: " + ed::I(number, 10);
        if (msg.empty()) continue;
        error_in(LPU, "ZEFMXX");
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "   Error during read of " + kw8(KEYWORD) + " input ");
        unit_write(LPU, msg);
        IERR = -1;
        return;
    }
}

// MELCNT is cleared first and filled by the last statement only, so after any failure its NTAB
// entries are zero rather than half counted.
void ZEFMEL(std::int32_t* MELCNT, const std::int32_t* IDNOCC, const double* RW, const std::int32_t* IDFRST,
            const std::int32_t* IDLAST, int ISTART, int NTAB, int IDOUB, int LPU, int& IERR) {
    if (NTAB > 0) std::fill(MELCNT, MELCNT + NTAB, 0);
    int ie = 0;
    // The helpers report into ie, so that the caller's IERR changes once per failure, however many
    // levels noticed it.
    const int m = GTNOCC("NODE", IDNOCC, LPU, ie);
    if (ie != 0) {
        error_in(LPU, "ZEFMEL");
        --IERR;
        return;
    }
    // Must come before the final copy, which writes m entries into an array of NTAB.
    if (m > NTAB) {
        error_in(LPU, "ZEFMEL");
        unit_write(LPU, "      More than " + ed::I(NTAB, 6) + " nodes defined");
        IERR = -1;
        return;
    }
    // At least one entry, so that data() is a usable address even for a model without nodes.
    std::vector<std::int32_t> nodtab(static_cast<std::size_t>(std::max(m, 1)), 0);
    NumberIndex index;
    ZEFNPX(RW, IDFRST, IDLAST, m, nodtab.data(), IDOUB, LPU, ie, index);
    if (ie != 0) {
        error_in(LPU, "ZEFMEL");
        --IERR;
        return;
    }
    std::vector<std::int32_t> cnt(static_cast<std::size_t>(std::max(m, 1)), 0);
    if (!count_element_nodes(RecordStore{RW, IDFRST, IDLAST}, ISTART, index, false, cnt, LPU)) {
        error_in(LPU, "ZEFMEL");
        --IERR;
        return;
    }
    // Entries beyond the m defined nodes keep the 0 from the start.
    std::copy(cnt.begin(), cnt.begin() + m, MELCNT);
}

// Keeps two local counters: ie for the phases, tested after each so that no later phase works on
// failed results, and ierr for reading and putting named values, tested once after the last put.
// Whichever fails, IERR drops by exactly one per call.
void ZEFKEY(std::int32_t* MSTRU, const std::int32_t* IDNOCC, const double* RW, const std::int32_t* IDFRST,
            const std::int32_t* IDLAST, int ISTART, int LPU, int& IERR) {
    auto fail = [&] {
        error_in(LPU, "ZEFKEY");
        --IERR;
    };
    int ierr = 0;
    const int lto = GTSTRU(MSTRU, key::LTO, LPU, ierr);

    // -- format mixing --
    int ie = 0;
    ZEFMIX(IDNOCC, lto, LPU, ie);
    if (ie != 0) return fail();

    // -- record counts --
    auto count = [&](std::initializer_list<const char*> kws) {
        // Sums over the keywords of a group. A failed lookup does not stop the counting; ie is
        // tested after the last group.
        int n = 0;
        for (const char* kw : kws) n += GTNOCC(kw, IDNOCC, LPU, ie);
        return n;
    };
    const int nnp = count({"NODE"}), nbeam = count({"BEAM"}), nquad = count({"MEMBRANE"});
    const int nsprng = count({"SPRNG2GR"}), nbuoy = count({"BUOYELEM"}), nbuoy4 = count({"BUOYELM4"});
    const int nshl3 = count({"TRISHELL"}), nshl4 = count({"QUADSHEL"}), nsoli8 = count({"SOLID8"});
    const int nel70 = count({"SUPERELM"}), ntri6 = count({"TRISH6"}), nlinsp = count({"LINESPRI"});
    const int nblade = count({"BLADE"});
    // AMDSTIFF and AMDLOAD records count only when the model has a SUPERELM.
    const int namd = nel70 > 0 ? count({"AMDSTIFF", "AMDLOAD"}) : 0;
    const int nschar = count({"SPRIDIAG", "SPRIFULL", "LSMAT"}), ndamp = count({"MGDAMP"});
    // The SPRIDIAG, SPRIFULL, LSMAT and MGDAMP records are part of this total besides having
    // counts of their own: 2 ELASTIC, 1 LSMAT and 1 MGDAMP give 4. An MGDAMP record also counts as
    // an element in nel.
    const int nma = count({"ELASTIC", "HYPELAST", "ELPLCURV", "AMATRIX", "MATERIAL"}) + nschar + ndamp;
    const int nge = count({"PIPE", "BOX", "IHPROFIL", "PLTHICK", "GBEAMG", "LSECTION", "GENBEAM", "ARBITOPN",
                           "BUOYGEO", "LSGEO", "BAR", "COMPOSIT", "LSBEAM", "WINGPROF"});
    const int necc = count({"ECCENT"}), nnpmas = count({"NODEMASS"}), nlc = count({"UNITVEC"});
    const int ntrans = count({"NODTRANS"}), nimpgr = count({"GIMPER"}), nbanana = count({"BANANA"});
    if (ie != 0) return fail();

    // -- prescribed motion: the first load cases of the list --
    std::vector<std::int32_t> ldlist(kZefLoadCases, 0);
    PDISIZ(MSTRU, IDNOCC, RW, ISTART, ldlist.data(), kZefLoadCases - 1, LPU, ie);
    if (ie != 0) return fail();
    // Both values are starting points: the record walk below raises them for load cases that are
    // not yet in ldlist.
    int nldcs = GTSTRU(MSTRU, key::NLDCS, LPU, ierr);
    int mxldcx = GTSTRU(MSTRU, key::MXLDCX, LPU, ierr);

    // -- switches, then the node table --
    Pro_Switches(RW, IDFRST, IDLAST, MSTRU, LPU, ie);
    if (ie != 0) return fail();
    // Read only after the switch records have been processed, as it decides whether ZEFNPX accepts
    // a repeated node number.
    const int idoub = GTSTRU(MSTRU, key::iDoubNod, LPU, ierr);
    // the node table has kZefNodeTable entries: more NODE records are refused, not written past it
    if (nnp > kZefNodeTable) {
        error_in(LPU, "ZEFKEY");
        unit_write(LPU, "      More than " + ed::I(kZefNodeTable, 6) + " nodes defined");
        --IERR;
        return;
    }
    ZeroedTable<std::int32_t> nodtab(kZefNodeTable);
    NumberIndex index;
    ZEFNPX(RW, IDFRST, IDLAST, nnp, nodtab.data(), idoub, LPU, ie, index);
    if (ie != 0) return fail();

    // -- record walk: element count per node, super-elements, load cases, material data --
    const RecordStore store{RW, IDFRST, IDLAST};
    std::vector<std::int32_t> melcnt(static_cast<std::size_t>(std::max(nnp, 1)), 0);
    if (!count_element_nodes(store, ISTART, index, true, melcnt, LPU)) return fail();
    const int idsup = record_id("SUPERELM"), idel = record_id("ELPLCURV"), idhyp = record_id("HYPELAST");
    std::vector<char> is_load(NUMIDS() + 1, 0);
    for (const char* kw : {"GRAVITY", "SHELPRES", "SHELLOAD", "PRESSURE", "NODELOAD", "BEAMLOAD"})
        is_load[record_id(kw)] = 1;
    std::int64_t nnod70 = 0, lens70 = 0;
    int mxmada = 0;
    // The list ends at its first 0, so scanning for it gives the number of cases PDISIZ entered;
    // the walk appends behind them.
    int nlist = 0;
    while (nlist < kZefLoadCases - 1 && ldlist[nlist] != 0) ++nlist;
    bool full = false;
    int bad = 0;
    for (RecordCursor c = RecordCursor::every(store, ISTART, LPU, bad); c.next();) {
        const int id = c.id(), n = c.n();
        if (id == idsup) {
            // Value 2 is the node count k of the super-element. k = 4 adds 4 to nnod70 and 36 * 16
            // = 576, the square of 6k, to lens70.
            const std::int64_t k = c.integer(2);
            nnod70 += k;
            // 64 bits: 36 k^2 overflows 32 bits from k = 7724; a sum beyond 64 bits stays at the
            // largest value (it is refused as a 32-bit size below)
            lens70 += k * k <= (INT64_MAX - lens70) / 36 ? 36 * k * k : INT64_MAX - lens70;
        } else if (id == idel || id == idhyp) {
            // Keeps the largest need of a single record, not a sum: records of 10 and 14 values
            // give 22.
            mxmada = std::max(mxmada, n + 8);
        } else if (id > 0 && id < static_cast<int>(is_load.size()) && is_load[id]) {
            const int lc = c.integer(1);
            if (!c.ok()) break;
            // Taken before the search for known cases. Example: with case 3 listed, load records
            // for 5, 3, 5 and 0 raise nldcs by one and mxldcx to at least 5; case 0 is never
            // listed.
            mxldcx = std::max(mxldcx, lc);
            if (lc == 0 || std::find(ldlist.begin(), ldlist.begin() + nlist, lc) != ldlist.begin() + nlist)
                continue;
            // the list holds 1000 load cases; one more is reported, not written past the list
            if (nlist >= kZefLoadCases - 1) {
                full = true;
                break;
            }
            ldlist[nlist++] = lc;
            ++nldcs;
        }
        if (!c.ok()) break;
    }
    // Each break for an unreadable value ends up here, before any total of the walk is used.
    if (bad != 0) return fail();
    if (full) {
        error_in(LPU, "ZEFKEY");
        unit_write(LPU, "   Too many load cases, the list holds      : " + ed::I(kZefLoadCases - 1, 10));
        --IERR;
        return;
    }

    // -- refinement and blades --
    std::int32_t nelzon = 0, nnpzon = 0, nelbla = 0, nnpbla = 0;
    ZONSIZ(IDFRST, IDLAST, RW, nbeam, nelzon, nnpzon, LPU, ie);
    BladSiz(IDFRST, IDLAST, RW, nelbla, nnpbla, LPU, ie);
    if (ie != 0) return fail();

    // -- derived counts --
    const std::int64_t nel = std::int64_t{nbeam} + nsprng + nquad + ntri6 + ndamp + nshl3 + nshl4 + nsoli8 +
                             nel70 + nbuoy + nbuoy4 + nlinsp + nblade;
    // Total length of the element node lists: each count times the nodes of its element type, plus
    // the nodes of the super-elements. Example: 3 BEAM and 2 QUADSHEL alone give 2 * 3 + 4 * 2 =
    // 14. The LL factors keep the products in 64 bits.
    const std::int64_t nwmnpc = 2LL * nbeam + nsprng + 4LL * nquad + 6LL * ntri6 + ndamp + 2LL * nelzon +
                                3LL * nshl3 + 4LL * nshl4 + 8LL * nsoli8 + nnod70 + nbuoy + 4LL * nbuoy4 +
                                4LL * nlinsp + 2LL * nblade + 2LL * nelbla;
    std::int64_t nimpg = std::int64_t{nimpgr} + nbanana;
    // With zones present, one entry per element is added on top: 2 GIMPER records, nel = 10 and
    // nelzon = 4 give 2 + 14 = 16. Without such records the total stays 0.
    if (nelzon > 0 && nimpg > 0) nimpg += nel + nelzon;
    int mxelnp = 0;
    for (int i = 0; i < nnp; ++i) mxelnp = std::max(mxelnp, melcnt[i]);
    // SUPERELM is not in the list of count_element_nodes, so all super-elements are assumed to
    // meet at the busiest node: a maximum of 3 with 2 super-elements gives 5. The result is never
    // below 2.
    mxelnp = std::max(mxelnp + nel70, 2);

    // -- named values --
    auto put = [&](std::string_view name, std::int64_t v) {
        // The value passes through size32 before it is stored, so a total too large for 32 bits,
        // such as a capped lens70, shows up in ierr and fails the call after the last put.
        PTSTRU(MSTRU, name, size32(v, name, "ZEFKEY", LPU, ierr), LPU, ierr);
    };
    put(key::NNP, nnp);
    put(key::NEL, nel);
    put(key::NNPZON, nnpzon);
    put(key::NELZON, nelzon);
    put(key::NBEAM, nbeam);
    put(key::NSPRNG, nsprng);
    put(key::NMA, nma);
    put(key::NSCHAR, nschar);
    put(key::NGE, nge);
    put(key::NLC, nlc);
    put(key::NTRANS, ntrans);
    put(key::NECC, necc);
    put(key::MXELNP, mxelnp);
    put(key::NWMNPC, nwmnpc);
    put(key::NQUAD, nquad);
    // No ZEF record is counted for this value, so it is written as an explicit 0.
    put(key::NQUAD8, 0);
    put(key::NTRI6, ntri6);
    put(key::NSHL3, nshl3);
    put(key::NSHL4, nshl4);
    put(key::NSOLI8, nsoli8);
    put(key::NDAMP, ndamp);
    put(key::NLDCS, nldcs);
    put(key::MXLDCX, mxldcx);
    put(key::NNPMAS, nnpmas);
    put(key::NIMPG, nimpg);
    put(key::NELLOA, nel + nelzon);
    put(key::NNPLOA, std::int64_t{nnp} + nnpzon);
    put(key::NEL70, nel70);
    put(key::NNOD70, nnod70);
    put(key::LENS70, lens70);
    put(key::NAMD, namd);
    put(key::MXMADA, mxmada);
    put(key::NBUOY, nbuoy);
    put(key::NBUOY4, nbuoy4);
    put(key::NLINSP, nlinsp);
    put(key::nBlade, nblade);
    put(key::NelBlade, nelbla);
    // One more than the element count for each blade: 2 blades with 10 elements in all give 12.
    put(key::NnpBlade, std::int64_t{nelbla} + nblade);
    put(key::NgeBlade, nelbla);
    put(key::NmaBlade, nelbla);
    put(key::NLCBlade, nelbla);
    if (ierr != 0) return fail();
    // Tested after the puts, so MSTRU already holds all the counts when this failure is returned.
    if (nge == 0) {
        error_in(LPU, "ZEFKEY");
        unit_write(LPU, "      NO  GEOMETRIES SPECIFIED");
        unit_write(LPU, "      LEAVING ZEFKEY");
        for (int i = 0; i < 3; ++i) unit_write(LPU, "");
        // what to add, on the listing and the screen: a model of springs and masses alone stops here
        // too, and its screen would otherwise show only the return value
        const char* const what[] = {
            " *** ERROR IN ZEFKEY *** NO GEOMETRIES SPECIFIED",
            "     Every model needs one section record (PIPE, BOX, IHPROFIL, ...), even a model",
            "     of springs and masses that no beam uses: add one, e.g. PIPE 1 0.5 0.02"};
        for (const char* l : what) unit_write(LPU, l);
        // Skipped when the screen unit is unset or is the listing unit itself, which would show
        // the text twice.
        if (LUNITS.LTO > 0 && LUNITS.LTO != LPU) {
            unit_write(LUNITS.LTO, "");
            for (const char* l : what) unit_write(LUNITS.LTO, l);
        }
        --IERR;
    }
}

} // namespace zerin
