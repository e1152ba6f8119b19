/*
 * Builds the wind-load list of the load cases and picks the time histories that drive the wind,
 * then gives grid wind entries a height relative to the hub. Pro_Wind places each WINDFIEL entry
 * at the next free word of WILOPR, lets LoaIni_Wind complete it and reads its final length back to
 * place the following one. Pro_WinCtr walks the finished pointers, so it needs the list of
 * Pro_Wind first. The adapters connect both to the arrays and named values of the model phase.
 */
#include "records/wind_records.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/control_blocks.hpp"
#include "common/nearest_integer.hpp"
#include "common/value_ranges.hpp"
#include "input/input_value_keys.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/wind/wind_load_types.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/groups.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "records/sea_records.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

// Fewest values of a WINDFIEL record of field type t.
int windfield_minimum(int t) {
    // No branch returns less than 5, so Pro_Wind can read values 3 to 5 of a negative type without
    // another count test.
    if (t >= 0) return 5;
    if (t == -31) return 15;
    if (t == -2) return 9;
    if (t == -1) return 6;
    return 5;
}

} // namespace

void Pro_Wind(const RecordStore& S, int& NLDCS, Ref1<std::int32_t> MEXLOA, Ref1<std::int32_t> MPMPWILO,
              Ref1<std::int32_t> MPWILO, std::int64_t NWMPWILO, Ref1<double> WILOPR, std::int64_t NWWILO,
              int INTNUM, Ref1<const std::int32_t> IUNITS, Ref1<const std::int32_t> MEXHST, int NTHIST,
              WindSwitches& OUT, int LPU, int& IERR) {
    OUT = WindSwitches{};
    if (NLDCS < 1) return;
    auto alone = [&] {
        error_in(LPU, "Pro_Wind");
        IERR = -1;
    };
    auto too_few = [&](std::string_view keyword, int n) {
        alone();
        read_error(LPU, keyword, {value_line("   Too few parameters given      : ", n)});
    };
    // With all NLDCS + 1 pointers at 1, each load case starts as an empty list.
    std::fill(MPMPWILO.at(1), MPMPWILO.at(NLDCS + 2), 1);
    if (NWMPWILO < 1) return alone();
    MPWILO(1) = 1;
    const int NEL = IUNITS(5 + 1), NNP = IUNITS(6 + 1);
    // the load types read 8 unit words; the work-array size is given only to the counting pass
    const std::int32_t loaunt[8] = {IUNITS(1), IUNITS(2), IUNITS(3), IUNITS(4), IUNITS(5), NEL, NNP, 0};
    if (INTNUM == 0 && !collect_load_cases(S, NLDCS, view_head(MEXLOA, NLDCS + 1), LPU)) return alone();
    std::int64_t next = 1; // first free position of WILOPR
    for (int lc = 1; lc <= NLDCS; ++lc) {
        const int key = INTNUM == 1 ? lc : MEXLOA(lc);
        // A new cursor for each load case searches the records again, so the entries are grouped
        // by case even when the input mixes them.
        RecordCursor c(S, "WINDFIEL", LPU, IERR);
        while (c.find(key, 1)) {
            const int start = IERR;
            const int n = c.n();
            // A record with one value has no type; the 0 used instead leads to the minimum of 5,
            // which refuses it.
            const int t = n >= 2 ? c.integer(2) : 0;
            if (IERR != start) return alone();
            if (n < windfield_minimum(t)) return too_few("WINDFIEL", n);
            // the mean wind of a profile, model or grid file: a speed whose square overflows makes
            // every wind force infinite
            for (int j = 3; t < 0 && j <= 5; ++j)
                if (!square_finite(c.real(j))) {
                    alone();
                    read_error(LPU, "WINDFIEL", {square_overflow_line(j, c.real(j))});
                    return;
                }
            // every value of the field keeps the magnitude band
            for (int j = 3; j <= n; ++j)
                if (std::string f = value_range_fault(j, c.real(j), ValueKind::Magnitude); !f.empty()) {
                    alone();
                    read_error(LPU, "WINDFIEL", {f});
                    return;
                }
            // the entry must fit before INIT: n + 3 words for a wind at a point (type 20), the n words
            // read and at least 11 for a wind model or grid file (type 21)
            if (next - 1 + std::max(t >= 0 ? n + 3 : n, 11) > NWWILO) return alone();
            double* r = WILOPR.at(((next - 1)) + 1);
            // A field entry has four leading words, then values 2 to n. With n = 5, r[3] is 4 and
            // the values go to r[4] .. r[7], 8 words in all, the n + 3 of the room test.
            if (t >= 0) {
                r[0] = 20;
                r[1] = NEL;
                r[2] = NNP;
                r[3] = n - 1;
                for (int j = 2; j <= n; ++j) r[j + 2] = c.real(j);
            } else {
                r[0] = 21;
                // Together with r[0] these ten words make the 11 reserved above, so a short record
                // leaves zeros and not old contents behind its values. Value j goes to r[j - 1],
                // which puts the field type in r[1], where Pro_WinCtr looks for it.
                std::fill(r + 1, r + 11, 0.0);
                for (int j = 2; j <= n; ++j) r[j - 1] = c.real(j);
            }
            OUT.iWindDef = 1;
            int ierr = 0;
            LoaIni_Wind(r, loaunt, LPU, ierr);
            if (ierr != 0) return alone();
            std::int64_t length = 0;
            if (t >= 0) {
                // Word p of the entry holds the number of words that follow it, so p = 8 with r[7]
                // = 30 gives a length of 38.
                const int p = LOASPC(r);
                length = p + std::lround(r[p - 1]);
            } else {
                // This kind of entry carries its whole length in word 10, read only after
                // LoaIni_Wind has run; a length below 1 is refused further down.
                length = std::lround(r[9]);
                const std::string l = ed::I(length, 5);
                unit_write(LUNITS.LTO, "");
                unit_write(LUNITS.LTO, " iGWF_Type=" + ed::I(t, 5));
                unit_write(LUNITS.LTO, " NDATA    =" + l);
                unit_write(LUNITS.LTO, " NPAR     =" + l);
            }
            // what INIT wrote must have stayed inside the array
            if (length < 1 || next - 1 + length > NWWILO) return alone();
            next += length;
            // The end pointer of the case doubles as the index of the next start. If case 1 has
            // one entry, the first entry of case 2 raises MPMPWILO(3) from 2 to 3, and MPWILO(3)
            // receives the position just behind it. The room of MPWILO is tested before that
            // write.
            const int k = ++MPMPWILO(lc + 1);
            if (k > NWMPWILO) return alone();
            MPWILO(k) = static_cast<std::int32_t>(next);
        }
        // Later cases take over the current end, so a case without records stays empty and the
        // next one that has some continues at the right entry.
        std::fill(MPMPWILO.at(lc + 2), MPMPWILO.at(NLDCS + 2), MPMPWILO(lc + 1));
    }
    RecordCursor h(S, "WINDHIST", LPU, IERR);
    while (h.next()) {
        const int start = IERR;
        const int n = h.n();
        // a direction without its history number is refused, not read as history 0
        if (n < 2) return too_few("WINDHIST", n);
        const int d = h.integer(1), ext = h.integer(2);
        if (IERR != start) return alone();
        const int row = find_external(ext, MEXHST, NTHIST);
        if (row < 1) {
            alone();
            quoted_read_error(LPU, "WINDHIST",
                              detail_line("   Nonexsisting TimeHist ID              : ", ext));
            return;
        }
        // a direction code that names no direction would drop the history without a word
        if (d != 1 && d != 2 && d != 3 && d != 6) {
            alone();
            quoted_read_error(LPU, "WINDHIST",
                              detail_line("   Illegal direction code (1, 2, 3 or 6) : ", d));
            return;
        }
        // Code 6 sets all three directions; a later record for the same direction replaces the
        // earlier one.
        if (d == 1 || d == 6) OUT.iWinXHst = row;
        if (d == 2 || d == 6) OUT.iWinYHst = row;
        if (d == 3 || d == 6) OUT.iWinZHst = row;
    }
}

void Pro_WinCtr(int NLDCS, Ref1<const std::int32_t> MPMPWILO, Ref1<const std::int32_t> MPWILO,
                Ref1<double> WILOPR, int MxCtrlPr, Ref1<const double> CTRLDATA, int nControl, int NNP,
                Ref1<const double> TCOORD, Ref1<const std::int32_t> MNPEX) {
    int hub = 0;
    for (int k = 1; k <= nControl; ++k) {
        const double* row = CTRLDATA.at((static_cast<std::int64_t>(k - 1) * MxCtrlPr) + 1);
        if (std::lround(row[0]) != 4) continue;
        const long m = std::lround(row[1]);
        // The second word m of the row shifts the place of the hub number: m = 2 takes word 10,
        // which is row[9]. A place outside the row gives 0, which also replaces a number found in
        // an earlier row.
        hub = m + 8 >= 1 && m + 8 <= MxCtrlPr ? nint_code(row[m + 7]) : 0;
    }
    const int node = find_external(hub, MNPEX, NNP);
    if (node < 1) return;
    const double z = TCOORD(3 * (node - 1) + 3);
    for (int lc = 1; lc <= NLDCS; ++lc) {
        if (MPMPWILO(lc + 1) <= MPMPWILO(lc)) continue;
        // Only the first entry of the case is looked at; the empty cases were skipped above
        // because their pointer would lead to an entry of another case.
        double* r = WILOPR.at(((MPWILO(MPMPWILO(lc)) - 1)) + 1);
        const long grid = std::lround(r[1]);
        if (std::lround(r[0]) != 21 || grid > -21 || grid < -23) continue;
        // With the hub at z = 90 and r[5] = 85, r[10] becomes 5.
        r[10] = z - r[5];
        unit_write(LUNITS.LTO, " HUB Coordinate defined to:" + ed::G(r[10], 15, 6));
    }
}

namespace {

void a_Pro_Wind(ModelPhase& M) {
    int nldcs = M.geti(key::NLDCS);
    if (nldcs < 1) return;
    WindSwitches out;
    const std::array<int, 7> units = load_type_units(M);
    // INTNUM is passed as 1, so the load case number itself is the search key and MEXLOA is not
    // read.
    Pro_Wind(M.store(), nldcs, ar_opt<std::int32_t>(M.IW, M.RW, "MEXLOA"), M.ints("MPMPWILO"),
             M.ints("MPWILO"), ar_len(M.IW, "MPWILO"), ar_opt<double>(M.IW, M.RW, "WILOPR"),
             ar_len(M.IW, "WILOPR"), 1, Ref1<const std::int32_t>(units.data(), 7, "IUNITS"),
             ar_opt<std::int32_t>(M.IW, M.RW, "MEXHST"), M.geti(key::NTHIST), out, M.LPU, M.IERR);
    // After a fault the four named integers keep their former values.
    if (M.IERR != 0) return;
    M.puti(key::iWinXHst, out.iWinXHst);
    M.puti(key::iWinYHst, out.iWinYHst);
    M.puti(key::iWinZHst, out.iWinZHst);
    M.puti(key::iWindDef, out.iWindDef);
}

void a_Pro_WinCtr(ModelPhase& M) {
    Pro_WinCtr(M.geti(key::NLDCS), M.ints("MPMPWILO"), M.ints("MPWILO"), M.reals("WILOPR"),
               M.geti(key::MxCtrlPr), M.reals("CTRLDATA"), M.geti(key::nControl), M.geti(key::NNP),
               M.reals("TCOORD"), M.ints("MNPEX"));
}

} // namespace

std::vector<InpproService> wind_record_routines() {
    return {{"Pro_Wind", a_Pro_Wind}, {"Pro_WinCtr", a_Pro_WinCtr}};
}

} // namespace zerin
