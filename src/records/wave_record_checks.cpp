/*
 * Checks wave-related input and stores what it asks for. WALOEX collects the load cases that wave
 * and wind records name, Pro_Wave_Chk compares entries already in the wave-load tables, and
 * Pro_SpoolWav files the values of one record under named keys. Pro_vtfp and Pro_NetDrag share
 * select_words, which writes consecutive words into the row of MXHYDP reals that an element has in
 * TWLHYD. WALOEX counts IERR down at a fault, while the other public routines set it to -1.
 */
#include "records/wave_record_checks.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "common/geometry.hpp"
#include "common/nearest_integer.hpp"
#include "common/record_ids.hpp"
#include "loads/hydro/hydro_tables.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

constexpr int kFluid = 10; // fluid-coupling entries carry no surface level or depth
constexpr const char* kTooMany = "   Too many elements specified           : ";

// The identifier kinds of VTFPRESS and NET_DRAG: 1 elements, 2 materials, 3 sections, 4 groups.
IdKind side_kind(int K) {
    switch (K) {
    case 1:
        return IdKind::elements;
    case 2:
        return IdKind::materials;
    case 3:
        return IdKind::geometries;
    case 4:
        return IdKind::groups;
    // No fault is written here; an unknown number goes on to each_selected as illegal.
    default:
        return IdKind::illegal;
    }
}

// The selection of a side record at C: kind KIND, identifiers from value FIRST; lists of kinds 1 to 3
// need MINVALS values. WORDS (from word W0) are given to every selected element.
bool select_words(RecordCursor& c, int kind, int first, int minvals, const std::vector<double>& words, int w0,
                  const HydroModel& E, const HydroServices& SV, double* TWLHYD, int MXHYDP,
                  const RecordFault& F) {
    const int n = c.n();
    // Only kinds 1 to 3 are held to a minimum length here; a group list goes on to each_selected
    // whatever its length.
    if (kind >= 1 && kind <= 3 && n < minvals) {
        F.error();
        F.quoted(c.keyword());
        F.line(kTooFewSpecified, n - 1);
        return false;
    }
    std::vector<std::int32_t> ids;
    if (!record_ints(c, first, ids)) {
        F.error();
        return false;
    }
    return each_selected(side_kind(kind), kind, ids.data(), static_cast<int>(ids.size()),
                         IdRules{false, true}, E, SV, c.keyword(), F, [&](int e) {
                             // Elements and words both count from 1: with MXHYDP 30, word 4 of
                             // element 3 is TWLHYD[63].
                             double* rec = TWLHYD + static_cast<std::int64_t>(e - 1) * MXHYDP;
                             std::copy(words.begin(), words.end(), rec + (w0 - 1));
                         });
}

} // namespace

// NLIST is the room of LIST on entry and the number of cases on return. With room 5, a LIST of 3,
// 0, 0, 0, 0 and records for cases 3, 7, 0 and 7, LIST begins 3, 7 on return and NLIST is 2.
void WALOEX(const RecordStore& RA, int START, std::int32_t* LIST, int& NLIST, int LTO, int& IERR) {
    auto failed = [&] {
        unit_write(LTO, "");
        unit_write(LTO, "  *** ERROR IN WALOEX ***");
        --IERR;
    };
    const int room = NLIST;
    int count = 0;
    while (count < room && LIST[count] != 0) ++count;
    int cursor = 0;
    RecordCursor c = RecordCursor::every(RA, START, LTO, cursor);
    // The search works on a copy, so a fault leaves LIST and NLIST as they were.
    std::vector<std::int32_t> found(LIST, LIST + count);
    while (c.next()) {
        std::string name;
        int e = 0;
        GTCHID(c.id(), name, LTO, e);
        if (e != 0) return failed();
        if (name != "WAVEDATA" && name != "FLUIDINT" && name != "WINDDATA" && name != "WINDFIEL") continue;
        const int lc = c.integer(1);
        if (!c.ok()) return failed();
        // Known cases are dropped before the room is tested, so a full list still accepts repeats.
        if (lc == 0 || std::find(found.begin(), found.end(), lc) != found.end()) continue;
        // the list holds NLIST cases: one more has no place
        if (static_cast<int>(found.size()) >= room) {
            failed();
            unit_write(LTO, "   More load cases than the list holds : " + ed::I(room, 10));
            return;
        }
        found.push_back(lc);
    }
    std::copy(found.begin(), found.end(), LIST);
    NLIST = static_cast<int>(found.size());
}

// In each load case the first entry that is not a fluid coupling is the reference. Later ones are
// compared with it and not with their neighbour, so small differences cannot add up unnoticed
// along the list.
void Pro_Wave_Chk(const std::int32_t* MPMPWL, const std::int32_t* MPWALO, const double* WALOPR, int NLDCS,
                  int LTO, int& IERR) {
    for (int lc = 1; lc <= NLDCS; ++lc) {
        // MPMPWL needs NLDCS + 1 pointers. Pointers 4 and 6 give a case the entries 4 and 5; a
        // case with fewer than two entries has nothing to compare.
        const int first = MPMPWL[lc - 1], next = MPMPWL[lc];
        if (next - first <= 1) continue;
        const double* ref = nullptr;
        for (int j = first; j < next; ++j) {
            // MPWALO holds the start of each entry in WALOPR, counted from 1.
            const double* r = WALOPR + (MPWALO[j - 1] - 1);
            if (nint_code(r[0]) == kFluid) continue;
            if (ref == nullptr) {
                ref = r;
                continue;
            }
            // True when the surface levels differ. The depth is then not compared, so a pair that
            // differs in both is reported for its level only.
            const bool level = !EQLREL(ref[5], r[5], 0.001);
            if (!level && EQLREL(ref[6], r[6], 0.001)) continue;
            unit_write(LTO, "");
            unit_write(LTO, "  *** ERROR IN Pro_Wave_Chk ***");
            unit_write(LTO, "");
            unit_write(LTO, "");
            unit_write(LTO, "   Error during read of \"WaveData\" input ");
            const int k = level ? 5 : 6;
            unit_write(LTO, level ? "   Inconsistent definition of Surface Level    "
                                  : "   Inconsistent definition of Water Depth      ");
            unit_write(LTO, std::string(level ? "   First definition of SurfLevel : "
                                              : "   First definition of Depth     : ") +
                                ed::F(ref[k], 12, 3));
            unit_write(LTO, "   The next definition           : " + ed::F(r[k], 12, 3));
            unit_write(LTO, "   Use same definition for all WaveData and Current");
            unit_write(LTO, "   within same load case number. ");
            unit_write(LTO, "   Occurs for Load Case :" + ed::I(lc, 6));
            IERR = -1;
            return;
        }
    }
}

void Pro_SpoolWav(const RecordStore& RA, std::int32_t* MSTRU, int LTO, int& IERR) {
    const RecordFault F{LTO, "*** ERROR IN Pro_SpoolWav ***"};
    int cursor = 0;
    RecordCursor c = RecordCursor::first(RA, "SPOOLWAV", LTO, cursor);
    // Position 0 means that there is no such record, and MSTRU stays as it is. Of several records
    // only the first is used.
    if (c.pos() == 0) return;
    auto fault = [&](std::string_view text, long long v) {
        F.error();
        F.starred("SPOOLWAV");
        F.line(text, v);
        IERR = -1;
    };
    const int n = c.n();
    if (n < 5) return fault("   Too few parameters given      : ", n);
    const int order = c.integer(2), criterion = c.integer(5);
    if (!c.ok()) {
        F.error();
        IERR = -1;
        return;
    }
    // Tested before the first value is stored, so a refused criterion leaves MSTRU unchanged.
    if (criterion != 3) return fault("   Actual criterion not implemented:", criterion);
    // One flag is handed through all five calls and looked at once after the last.
    int e = 0;
    PTSTRU(MSTRU, key::iSpoolOr, order, LTO, e);
    PTSTRU(MSTRU, key::iSpoolCr, criterion, LTO, e);
    PTTSTR(MSTRU, key::SpoBefor, c.real(1), LTO, e);
    PTTSTR(MSTRU, key::SpooldT, c.real(3), LTO, e);
    PTTSTR(MSTRU, key::SpoolET, c.real(4), LTO, e);
    if (e != 0) {
        F.error();
        IERR = -1;
    }
}

// Value 1 is the word to store, value 2 the identifier kind, and the identifiers start at value 3.
// For an element selected by several records the last one holds.
void Pro_vtfp(const RecordStore& RA, const HydroModel& E, const HydroServices& SV, double* TWLHYD, int MXHYDP,
              int LTO, int& IERR) {
    const RecordFault F{LTO, "*** ERROR IN Pro_vtfp ***"};
    int cursor = 0;
    RecordCursor c(RA, "VTFPRESS", LTO, cursor);
    while (c.next()) {
        const int selection = c.integer(1), kind = c.integer(2);
        if (!c.ok()) {
            F.error();
            IERR = -1;
            return;
        }
        if (!select_words(c, kind, 3, 2, {double(selection)}, kHydPressure, E, SV, TWLHYD, MXHYDP, F)) {
            IERR = -1;
            return;
        }
    }
}

// Kinds 1 to 4 select elements by identifiers from value 5 on, kind 5 by position. Both put the
// same three words at kHydNetDrag. A fault returns before the closing pass over the elements, with
// the rows of earlier records already written.
void Pro_NetDrag(const RecordStore& RA, const HydroModel& E, const HydroServices& SV, double* TWLHYD,
                 int MXHYDP, int LTO, int& IERR) {
    const RecordFault F{LTO, "*** ERROR IN Pro_NetDrag ***"};
    auto failed = [&] { IERR = -1; };
    auto fault = [&](std::string_view text, long long v) {
        F.error();
        F.quoted("NET_DRAG");
        F.line(text, v);
        failed();
    };
    auto w = [&](int e, int k) -> double& {
        return TWLHYD[static_cast<std::int64_t>(e - 1) * MXHYDP + (k - 1)];
    };
    int cursor = 0;
    RecordCursor c(RA, "NET_DRAG", LTO, cursor);
    while (c.next()) {
        const int n = c.n();
        std::vector<double> words;
        // the divisor and the axial and transverse coefficients of the drag are real numbers
        for (int k = 1; k <= 3; ++k) words.push_back(c.real(k));
        const int kind = c.integer(4);
        if (!c.ok()) {
            F.error();
            return failed();
        }
        if (kind != 5) {
            if (!select_words(c, kind, 5, 4, words, kHydNetDrag, E, SV, TWLHYD, MXHYDP, F)) return failed();
            continue;
        }
        // -- a cylinder of radius r about the segment P1 P2 --
        if (n < 11) return fault(kTooFewSpecified, n - 1);
        // With the test above, exactly 11 values are required: 12 would give 8, more than the
        // radius and six coordinates need.
        if (n - 4 > 7) return fault(kTooMany, n - 4);
        const double r = c.real(5);
        const double p1[3] = {c.real(6), c.real(7), c.real(8)}, p2[3] = {c.real(9), c.real(10), c.real(11)};
        for (int e = 1; e <= E.NEL; ++e) {
            // The pointer difference is the node count, so only two-node elements can be selected
            // by the cylinder.
            if (E.MPMNPC[e] - E.MPMNPC[e - 1] != 2) continue;
            bool inside = true;
            for (int j = 0; j < 2 && inside; ++j) {
                const double* x =
                    E.TCOORD + 3 * static_cast<std::int64_t>(E.MNPC[E.MPMNPC[e - 1] - 1 + j] - 1);
                const double t = GTXHIT(p1, p2, x);
                // The limits on t cut the cylinder off at P1 and P2. Both nodes must pass, so an
                // element with one end outside is left out.
                inside = DistPtLine(p1, p2, x) <= r && t >= 0.0 && t <= 1.0;
            }
            if (inside) std::copy(words.begin(), words.end(), &w(e, kHydNetDrag));
        }
    }
    // -- an element with net drag counts as wet --
    for (int e = 1; e <= E.NEL; ++e)
        if (w(e, kHydNetDrag) > static_cast<double>(0.001f) && w(e, kHydDiameter) <= 1e-20)
            w(e, kHydDiameter) = 1e-8;
}

} // namespace zerin
