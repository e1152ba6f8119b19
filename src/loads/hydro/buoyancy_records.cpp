/*
 * Turns buoyancy input records into words of the element rows in TWLHYD, and later scales, stores
 * and writes the finished buoyancy loads. For input, each record is read through a cursor, its
 * history ID is changed to an internal number where it has one, and its words are copied to the
 * rows of the selected elements, the rows BeamBuoy00 receives as HYD. The first faulty record ends
 * the reading with IERR = -1, and rows already filled keep their words. The output step works on
 * completed node and element loads and takes its settings from the MSTRU table.
 */
#include "loads/hydro/buoyancy_records.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "common/files.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "input/input_value_keys.hpp"
#include "loads/common/common_value_keys.hpp"
#include "loads/hydro/hydro_tables.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// The list types of the buoyancy records: 1 elements, 2 materials, 3 sections, 4 all, 5 groups.
IdKind buoy_kind(int K) {
    constexpr IdKind kinds[] = {IdKind::elements, IdKind::materials, IdKind::geometries, IdKind::all,
                                IdKind::groups};
    // Types count from 1, so type 5 takes entry 4, the groups. The range test comes before the
    // indexing, and a type outside 1 to 5 becomes the illegal kind, for each_selected to deal
    // with.
    return K >= 1 && K <= 5 ? kinds[K - 1] : IdKind::illegal;
}

// One buoyancy record at C: list type from value LTPOS, identifiers after it; WORDS (from word W0) to
// every selected element. False after the fault lines.
bool apply(RecordCursor& c, int ltpos, const std::vector<double>& words, int w0, const HydroModel& E,
           const HydroServices& SV, double* TWLHYD, int MXHYDP, const RecordFault& F) {
    const int lt = c.integer(ltpos);
    std::vector<std::int32_t> ids;
    // The identifiers are read in full before a row is touched, so a record that fails here
    // changes nothing in TWLHYD.
    if (!record_ints(c, ltpos + 1, ids)) {
        F.error();
        return false;
    }
    return each_selected(buoy_kind(lt), lt, ids.data(), static_cast<int>(ids.size()), IdRules{true, false}, E,
                         SV, c.keyword(), F, [&](int e) {
                             // Elements and words count from 1. With MXHYDP 30, element 3 starts
                             // at offset 60, and W0 = 8 lands at offset 67. The product is formed
                             // in 64 bits so that a large model cannot overflow it. A later record
                             // for the same element overwrites these words.
                             double* rec = TWLHYD + static_cast<std::int64_t>(e - 1) * MXHYDP;
                             std::copy(words.begin(), words.end(), rec + (w0 - 1));
                         });
}

// Internal number of history ID (value POS of the record at C) among the NTHIST of MEXHST; 0 after
// the fault lines.
int history(RecordCursor& c, int pos, const std::int32_t* MEXHST, int NTHIST, const RecordFault& F) {
    const int h = c.integer(pos);
    if (!c.ok()) {
        F.error();
        return 0;
    }
    // An ID below 1 or an absent history table skips the search and gives 0, so both end in the
    // fault lines below; 0 can therefore serve callers as the failure value.
    const int k = h >= 1 && MEXHST != nullptr ? LOCINT(h, MEXHST, NTHIST) : 0;
    if (k >= 1) return k;
    F.error();
    F.quoted(c.keyword());
    F.line(h < 1 ? "   Illegal external TimeHist ID          : "
                 : "   Nonexsisting TimeHist ID              : ",
           h);
    return 0;
}

// Value POS of the record at C, which needs MINVALS values, as an integer; false after the fault lines
// (IERR := -1).
bool record_int(RecordCursor& c, int pos, int minvals, const RecordFault& F, int& v, int& IERR);

// The fault of a record with fewer values than its minimum; IERR := -1.
void too_few(RecordCursor& c, const RecordFault& F, int& IERR) {
    F.error();
    F.quoted(c.keyword());
    F.line(kTooFewSpecified, c.n() - 1);
    IERR = -1;
}

// The count is tested before the value is read, so a short record gets the message about too few
// values and not a conversion fault. V is to be used only after a true return.
bool record_int(RecordCursor& c, int pos, int minvals, const RecordFault& F, int& v, int& IERR) {
    if (c.n() < minvals) {
        too_few(c, F, IERR);
        return false;
    }
    v = c.integer(pos);
    if (c.ok()) return true;
    F.error();
    IERR = -1;
    return false;
}

} // namespace

void Pro_BuoyHist(const RecordStore& RA, const HydroModel& E, const HydroServices& SV, double* TWLHYD,
                  int MXHYDP, const std::int32_t* MEXHST, int NTHIST, int LTO, int& IERR) {
    const RecordFault F{LTO, "*** ERROR IN Pro_BuoyHist ***"};
    int cursor = 0;
    RecordCursor b(RA, "BUOYHIST", LTO, cursor);
    while (b.next()) {
        // one value (the history alone) selects every element; no later record asks for more
        if (b.n() < 1) return too_few(b, F, IERR);
        const int k = history(b, 1, MEXHST, NTHIST, F);
        // Value 1 is the history, value 2 the list type, and identifiers follow from value 3. The
        // row keeps the internal number, stored as a double like its other words.
        if (k == 0 || !apply(b, 2, {double(k)}, kHydBuoyHist, E, SV, TWLHYD, MXHYDP, F)) {
            IERR = -1;
            return;
        }
    }
    RecordCursor f(RA, "INTFLUID", LTO, cursor);
    while (f.next()) {
        int fill = 0;
        if (!record_int(f, 2, 4, F, fill, IERR)) return;
        // Filling type 1 is the only one accepted, which is why the row below gets the constant
        // 1.0 for it.
        if (fill != 1) {
            F.error();
            F.quoted("INTFLUID");
            F.line("   Illegal TankFill Type                 : ", fill);
            IERR = -1;
            return;
        }
        const int k = history(f, 3, MEXHST, NTHIST, F);
        // Three neighbouring words are written from kHydContents on: value 1 of the record, the
        // filling type and the internal history number. Their order must match the row layout. The
        // list type is value 4, with identifiers from value 5.
        if (k == 0 || !apply(f, 4, {f.real(1), 1.0, double(k)}, kHydContents, E, SV, TWLHYD, MXHYDP, F)) {
            IERR = -1;
            return;
        }
    }
}

void Pro_BuoyForm(const RecordStore& RA, const HydroModel& E, const HydroServices& SV, double* TWLHYD,
                  int MXHYDP, int& iPanBuFo, int LTO, int& IERR) {
    const RecordFault F{LTO, "*** ERROR IN Pro_BuoyForm ***"};
    iPanBuFo = 1;
    int cursor = 0;
    RecordCursor c(RA, "BUOYFORM", LTO, cursor);
    while (c.next()) {
        int f = 0;
        if (!record_int(c, 1, 1, F, f, IERR)) return;
        // A negative formulation concerns the panels: it sets iPanBuFo, leaves the element rows
        // alone, and its list is not read. For example -103 gives 3. The last such record counts,
        // and without one the value stays 1.
        if (f < 0) {
            iPanBuFo = -100 - f; // -101 gives the panel formulation 1
            continue;
        }
        if (!apply(c, 2, {double(f)}, kHydBuoyForm, E, SV, TWLHYD, MXHYDP, F)) {
            IERR = -1;
            return;
        }
    }
}

void NewBuoy00(std::int32_t* IW, double* RW, double* CLOADI0, double* DLOADI0, int NNP, int NEL,
               const LoadFileWriters& WRITE, int LTO, int& IERR) {
    auto failed = [&] {
        unit_write(LTO, "");
        unit_write(LTO, "  *** ERROR IN NewBuoy00 ***");
        // Counts down from the caller's value, unlike the record routines, which set -1.
        --IERR;
    };
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int lpuloa = GTSTRU(mstru, key::LPULOA, LTO, e), screen = GTSTRU(mstru, key::LTO, LTO, e);
    const int inpufo = GTSTRU(mstru, key::INPUFO, LTO, e);
    const std::int32_t lcbuoy = GTSTRU(mstru, key::LCBUOY, LTO, e);
    const int wri = GTSTRU(mstru, key::IWRIBUOY, LTO, e);
    const double scale = GTTSTR(mstru, key::WavScal, LTO, e), total = GTTSTR(mstru, key::BUOYFORT, LTO, e);
    const double cob[3] = {GTTSTR(mstru, key::COBabsX, LTO, e), GTTSTR(mstru, key::COBabsY, LTO, e),
                           GTTSTR(mstru, key::COBabsZ, LTO, e)};
    if (e != 0) return failed();
    // -- the buoyancy loads scaled, and added to their load case --
    RVSCAL(DLOADI0, DLOADI0, 6, NEL, scale);
    RVSCAL(CLOADI0, CLOADI0, 6, NNP, scale);
    const std::string force = "  Total Buoyancy Force:" + ed::E(total, 12, 3, 0, 1);
    if (lcbuoy > 0) {
        const Ref1<double> dl = ar_ref<double>(IW, RW, "DLOADI"), cl = ar_ref<double>(IW, RW, "CLOADI");
        // the load case must have its columns
        const std::int64_t de = 6LL * NEL, dn = 6LL * NNP;
        // Column 0 comes first, so load case n needs n + 1 columns. With NEL = 10 and case 2, DE
        // is 60, the case fills words 121 to 180, and the array must hold 180.
        if ((lcbuoy + 1) * de > ar_len(IW, "DLOADI") || (lcbuoy + 1) * dn > ar_len(IW, "CLOADI")) {
            failed();
            unit_write(LTO, "   No load columns of the buoyancy load case: " + ed::I(lcbuoy, 10));
            return;
        }
        // Adds to what the load case already holds, so other loads in that column are kept.
        RVADSB(dl.at(lcbuoy * de + 1), DLOADI0, dl.at(lcbuoy * de + 1), 6, NEL, 1);
        RVADSB(cl.at(lcbuoy * dn + 1), CLOADI0, cl.at(lcbuoy * dn + 1), 6, NNP, 1);
        for (const std::string& s :
             {std::string(), std::string(), force + " is added to loadcase no:" + ed::I(lcbuoy, 4),
              std::string(), std::string()})
            unit_write(screen, s);
    }
    if (wri != 1) return;
    // -- the load file --
    std::string name;
    if (!prefix_file(ar_ref<std::int32_t>(IW, RW, "ICRPRE").data(), ar_len(IW, "ICRPRE"), "_buoy_load.fem",
                     LTO, name) ||
        !open_fresh(lpuloa, name))
        return failed();
    unit_write(screen, "");
    unit_write(screen, " Writing Buoyancy Load to File :   " + name);
    const std::string pad(23, ' '), stars(29, '*');
    const std::string heading[] = {
        "#" + std::string(24, ' '),
        "#" + pad + stars,
        "#" + pad + "**     Total Buoyancy Load **",
        "#" + pad + "**       calculated        **",
        "#" + pad + "**           by            **",
        "#" + pad + "**       Z E R I N         **",
        "#" + pad + stars,
        "#" + std::string(24, ' '),
        "#",
        "#" + std::string(20, ' ') + force,
        "#" + std::string(20, ' ') + "  COB X-Coordinate    :" + ed::F(cob[0], 12, 3),
        "#" + std::string(20, ' ') + "  COB Y-Coordinate    :" + ed::F(cob[1], 12, 3),
        "#" + std::string(20, ' ') + "  COB Z-Coordinate    :" + ed::F(cob[2], 12, 3),
        "#"};
    for (const std::string& s : heading) unit_write(lpuloa, s);
    // the sorting space of the maximum-wave search serves here too and stays the search's; without one
    // a space of its own is booked and released afterwards
    const std::int64_t need = 6LL * std::max(NEL, NNP);
    const bool own = ar_len(IW, "MSORT") < std::max(NEL, NNP);
    if (own) {
        int pos = 0;
        // Books only when the array is absent. One that exists but is too short is not replaced
        // and ends in the error branch, which closes the load file first.
        if (ar_len(IW, "MSORT") == 0) ARBOOK(IW, "MSORT", pos, static_cast<int>(need), "SCRA", "IN", LTO, e);
        if (e != 0 || ar_len(IW, "MSORT") < std::max(NEL, NNP)) {
            unit_close(lpuloa, true);
            return failed();
        }
    }
    // Fetched after the booking, since MSORT may not have existed before it.
    std::int32_t* order = ar_ref<std::int32_t>(IW, RW, "MSORT").data();
    const std::int32_t* melex = ar_ref<std::int32_t>(IW, RW, "MELEX").data();
    const std::int32_t* meltyp = ar_ref<std::int32_t>(IW, RW, "MELTYP").data();
    // Format 1 writes node loads, then element loads if the first step succeeded; the other format
    // is given the element loads alone. Both receive a single load case, numbered LCBUOY.
    if (inpufo == 1) {
        ZERIN_SERVICE(WRITE, ZWRNLO)
        (NNP, 1, ar_ref<std::int32_t>(IW, RW, "MNPEX").data(), &lcbuoy, CLOADI0, order, lpuloa, e);
        if (e == 0) ZERIN_SERVICE(WRITE, ZWRBLO)(NEL, 1, melex, &lcbuoy, meltyp, DLOADI0, order, lpuloa, e);
    } else {
        ZERIN_SERVICE(WRITE, SESBEL)(DLOADI0, &lcbuoy, NEL, 1, lpuloa, e);
    }
    // The file is closed and the booked space released before the error test, so a failed write
    // leaves neither behind.
    unit_close(lpuloa, true);
    if (own) ARFREE(IW, "MSORT", "NOCLEAN", LTO, e);
    if (e != 0) return failed();
    unit_write(screen, " Writing Completed ");
    unit_write(screen, "");
    unit_write(screen, "");
}

} // namespace zerin
