#include "records/sea_records.hpp"

#include <algorithm>
#include <string>

#include "common/constants.hpp"
#include "common/nearest_integer.hpp"
#include "common/value_ranges.hpp"
#include "input/input_value_keys.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "loads/sea/stokes5.hpp"
#include "records/groups.hpp"
#include "records/hydro_data.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "records/wave_record_checks.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

constexpr int kMaxPairs = 999;  // pairs of a profile or history
constexpr int kMaxField = 2997; // values of a current field

// The shared current data of the control level: history pairs, direction pairs (reversed, in
// radians) and the current field.
struct CurrentData {
    std::vector<double> history, directions, field;
    bool has_history = false;
};

// The model's gravity as the hydrodynamic data take it: value 5 of the first HYDROPAR record of the
// global form, 9.81 without one (the record's checks are the hydrodynamic data's).
double model_gravity(const RecordStore& S, int LPU) {
    int e = 0;
    RecordCursor c(S, "HYDROPAR", LPU, e);
    while (c.next()) {
        if (nint_code(c.real(1)) < 0) continue; // element form
        return c.n() >= 5 && c.real(5) > 0.0 ? c.real(5) : 9.81;
    }
    return 9.81;
}

} // namespace

void Pro_Wave(const RecordStore& S, int& NLDCS, std::int32_t* MEXLOA, std::int32_t* MPMPWL,
              std::int32_t* MPWALO, std::int64_t NWMPWL, double* WALOPR, std::int64_t NWWALO, int INTNUM,
              const int* IUNITS, const double* TCOORD, double Z_MUD, SeaState& OUT, int LPU, int& IERR) {
    OUT = SeaState{};
    if (NLDCS < 1) return;
    const int NEL = IUNITS[5], NNP = IUNITS[6];
    // the load types read 8 unit words; the work-array size is given only to the counting pass
    const std::int32_t loaunt[8] = {IUNITS[0], IUNITS[1], IUNITS[2], IUNITS[3], IUNITS[4], NEL, NNP, 0};
    auto alone = [&] {
        error_in(LPU, "Pro_Wave");
        IERR = -1;
    };
    auto form3 = [&](std::string_view keyword, std::string_view text, int value) {
        alone();
        read_error(LPU, keyword, {value_line(text, value)});
    };
    auto too_few = [&](std::string_view keyword, int n) {
        form3(keyword, "   Too few parameters given      : ", n);
    };
    auto too_many = [&](std::string_view keyword) {
        form3(keyword, "   Number of points exceeds max of  : ", kMaxPairs);
    };
    // A sea record belongs to the load case of its first value, 1 or more: a record of load case 0
    // or below belongs to no load case, and the sea it gives would vanish from the run without a word.
    for (const std::string_view keyword : {"WAVEDATA", "FLUIDINT"}) {
        int e = 0;
        RecordCursor c(S, keyword, LPU, e);
        while (c.next()) {
            if (c.n() < 1) return too_few(keyword, c.n());
            const int lc = c.integer(1);
            if (!c.ok() || e != 0) return alone();
            if (lc >= 1) continue;
            alone();
            read_error(
                LPU, keyword,
                {"   Value no  1, load case, is not 1 or more         :" + ed::E(c.real(1), 14, 5, 3, 1)});
            return;
        }
    }
    std::fill(MPMPWL, MPMPWL + NLDCS + 1, 1);
    if (NWMPWL < 1) return alone();
    MPWALO[0] = 1;
    if (INTNUM == 0 && !collect_load_cases(S, NLDCS, MEXLOA, LPU)) return alone();
    // -- the current data of the control level: the first record of each kind --
    CurrentData cd;
    for (const std::string_view keyword : {"CURRHIST", "CURDIROF", "CURFIELD"}) {
        RecordCursor c = RecordCursor::first(S, keyword, LPU, IERR);
        if (c.pos() == 0) continue;
        const int n = c.n();
        if (n < 4) return too_few(keyword, n);
        if (keyword == "CURFIELD") {
            if (n > kMaxField) return too_many(keyword);
            const int start = IERR;
            const long na = c.integer(2), nb = c.integer(3);
            if (IERR != start) return alone();
            const long used = na * nb + 3;
            if (na < 0 || nb < 0 || n < used) return too_few(keyword, n);
            for (int j = 1; j <= used; ++j) cd.field.push_back(c.real(j));
            continue;
        }
        const int np = n / 2;
        if (np > kMaxPairs) return too_many(keyword);
        if (keyword == "CURRHIST") {
            cd.has_history = true;
            for (int j = 1; j <= 2 * np; ++j) cd.history.push_back(c.real(j));
        } else {
            for (int i = np; i >= 1; --i) {
                cd.directions.push_back(c.real(2 * i - 1));
                cd.directions.push_back(c.real(2 * i) / kDegPerRad5);
            }
        }
    }
    // -- the entries, load case by load case --
    std::int64_t next = 1; // first free word of WALOPR
    double* r = nullptr;
    // true when an entry of LEN words still fits at the next free word
    auto fits = [&](std::int64_t len) { return len >= 1 && next - 1 + len <= NWWALO; };
    // closes the entry of LEN words of case lc; false when the pointer map has no room
    auto close = [&](int lc, std::int64_t len) {
        next += len;
        const int k = ++MPMPWL[lc];
        if (k > NWMPWL) return false;
        MPWALO[k - 1] = static_cast<std::int32_t>(next);
        return true;
    };
    const double gravity = model_gravity(S, LPU);
    // INIT of the entry r; its length from the special-data position and count, 0 on a fault
    auto init = [&]() -> std::int64_t {
        const int p = LOASPC(r);
        if (!fits(p)) return 0;
        int ierr = 0;
        // a Stokes wave solves its length in the model's units through the model's gravity
        if (nint_code(r[0]) == 2 && fits(p + 14)) stokes_gravity(r, gravity);
        LOAINI(r, loaunt, LPU, ierr);
        if (ierr != 0) return 0;
        const std::int64_t len = p + nint_code(r[p - 1]);
        return fits(len) ? len : 0;
    };
    // a buoyancy case in still water: no wave, current or fluid record in the input. The buoyancy is
    // a sea load evaluated with the sea's entries, so its case gets the entry of a current of speed 0
    // (surface at z 0, sea bed at the mudline or below the lowest node); without it the case would
    // evaluate nothing
    int still_water = 0;
    if (RecordCursor::count(S, "WAVEDATA") + RecordCursor::count(S, "CURRENT") +
            RecordCursor::count(S, "FLUIDINT") ==
        0) {
        int e = 0;
        RecordCursor b = RecordCursor::first(S, "BUOYANCY", LPU, e);
        if (b.pos() != 0 && b.n() >= 1) still_water = b.integer(1);
        if (e != 0) return alone();
        // the case becomes a sea case, whose load the sea routines form whole: a nodal or element
        // load in it would be dropped
        for (const std::string_view keyword :
             {"NODELOAD", "BNLOAD", "BEAMLOAD", "BELOAD1", "PRESSURE", "BEUSLO", "SHELPRES", "SHELLOAD",
              "BELTEMP", "GRAVITY", "BGRAV", "BELPRESS"}) {
            RecordCursor c(S, keyword, LPU, e);
            if (still_water < 1 || !c.find(still_water, 1)) continue;
            alone();
            read_error(LPU, keyword,
                       {value_line("   Load case of the buoyancy in still water : ", still_water),
                        "   " + std::string(keyword) +
                            " cannot share the load case with BUOYANCY: give it a load case of its own"});
            return;
        }
    }
    for (int lc = 1; lc <= NLDCS; ++lc) {
        const int key = INTNUM == 1 ? lc : MEXLOA[lc - 1];
        if (still_water >= 1 && key == still_water) {
            constexpr std::int64_t len = 11;
            if (!fits(len)) return alone();
            r = WALOPR + (next - 1);
            const double lowest = MinMaxVal(3, TCOORD, 3, NNP, "Min");
            const double bed = Z_MUD > -1e6 ? Z_MUD : std::min(lowest, 0.0);
            const double depth = std::max(-bed, 1.0);
            const double head[11] = {1001, 0.0, 0, 0.0, 0, 0.0, depth, 0, 0, 0, 0};
            std::copy(head, head + 11, r);
            OUT.SurLev = 0.0;
            OUT.Z_botm = -depth;
            if (!close(lc, len)) return alone();
        }
        double sum = 0.0;
        RecordCursor w(S, "WAVEDATA", LPU, IERR);
        while (w.find(key, 1)) {
            const int start = IERR;
            const int n = w.n();
            if (n < 8) return too_few("WAVEDATA", n);
            const int np = n >= 9 ? w.integer(9) : 0;
            if (IERR != start) return alone();
            // every pair value must come from the record
            if (np < 0 || (n >= 9 && n < 2 * np + 9)) return too_few("WAVEDATA", n);
            // the wave's period divides and its water depth too; the values up to the profile's pairs
            // keep the magnitude band (the wave type's own data are checked where its set-up reads them)
            for (int j = 3; j <= std::min(n, 9 + 2 * np); ++j)
                if (std::string f = value_range_fault(j, w.real(j),
                                                      j == 4   ? ValueKind::Period
                                                      : j == 8 ? ValueKind::PosLength
                                                               : ValueKind::Magnitude);
                    !f.empty()) {
                    alone();
                    read_error(LPU, "WAVEDATA", {f});
                    return;
                }
            if (!fits(std::max(n - 1, 2 * np + 9))) return alone();
            r = WALOPR + (next - 1);
            std::fill(r, r + std::max(n - 1, 2 * np + 9), 0.0);
            for (int j = 2; j <= n; ++j) r[j - 2] = w.real(j);
            r[1] /= 2.0;
            r[4] /= kDegPerRad5;
            const int type = nint_code(r[0]);
            sum += type == 8 ? 2.2 * r[1] : r[1];
            OUT.AmpMax = std::max(OUT.AmpMax, sum);
            OUT.WavPerMx = std::max(OUT.WavPerMx, r[2]);
            OUT.SurLev = r[5];
            OUT.Z_botm = r[5] - r[6];
            // one stored irregular sea per run: its files and its generation serve one record
            if (type == 7 && OUT.IpIrrwIW != 0) {
                alone();
                read_error(LPU, "WAVEDATA",
                           {std::string("   Only one Irregular Wave Record (type 7) allowed")});
                return;
            }
            const std::int64_t len = init();
            if (len == 0) return alone();
            if (type == 7) OUT.IpIrrwIW = LOASPC(r);
            if (!close(lc, len)) return alone();
        }
        RecordCursor cu(S, "CURRENT", LPU, IERR);
        while (cu.find(key, 1)) {
            const int n = cu.n();
            if (n < 5) return too_few("CURRENT", n);
            // the drag of a speed whose square overflows is infinite
            if (!square_finite(cu.real(2))) {
                alone();
                read_error(LPU, "CURRENT", {square_overflow_line(2, cu.real(2))});
                return;
            }
            // the water depth divides the profile; every value keeps the magnitude band
            for (int j = 2; j <= n; ++j)
                if (std::string f = value_range_fault(j, cu.real(j),
                                                      j == 5 ? ValueKind::PosLength : ValueKind::Magnitude);
                    !f.empty()) {
                    alone();
                    read_error(LPU, "CURRENT", {f});
                    return;
                }
            int mark = 0;
            for (int j = 6; j <= n && mark == 0; ++j)
                if (cu.real(j) == 99999.0) mark = j;
            if (mark > 0 && cd.has_history) {
                alone();
                quoted_read_error(LPU, "CURRENT", std::string("   Current History Doubly Defined !"));
                return;
            }
            const int np = mark > 0 ? (mark - 6) / 2 : (n - 5) / 2;
            const int nh = mark > 0 ? (n - mark) / 2 : static_cast<int>(cd.history.size() / 2);
            if (np > kMaxPairs || nh > kMaxPairs) return too_many("CURRENT");
            const int nf = static_cast<int>(cd.field.size()), nd = static_cast<int>(cd.directions.size() / 2);
            const std::int64_t len = 2LL * np + 2LL * nh + nf + 2LL * nd + 11;
            if (!fits(len)) return alone();
            r = WALOPR + (next - 1);
            const double head[8] = {1001, cu.real(2), 0, cu.real(3), 0, cu.real(4), cu.real(5), double(np)};
            std::copy(head, head + 8, r);
            double* q = r + 8;
            for (int i = np; i >= 1; --i) {
                *q++ = cu.real(4 + 2 * i);
                *q++ = cu.real(5 + 2 * i);
            }
            *q++ = nh;
            if (mark > 0)
                for (int j = 1; j <= 2 * nh; ++j) *q++ = cu.real(mark + j);
            else
                q = std::copy(cd.history.begin(), cd.history.end(), q);
            *q++ = nf;
            q = std::copy(cd.field.begin(), cd.field.end(), q);
            *q++ = nd;
            std::copy(cd.directions.begin(), cd.directions.end(), q);
            OUT.SurLev = r[5];
            OUT.Z_botm = r[5] - r[6];
            OUT.CurrDir = r[3];
            if (!close(lc, len)) return alone();
        }
        RecordCursor f(S, "FLUIDINT", LPU, IERR);
        while (f.find(key, 1)) {
            const int n = f.n();
            if (n < 5) return too_few("FLUIDINT", n);
            if (!fits(9)) return alone();
            r = WALOPR + (next - 1);
            const double head[8] = {10,        double(NEL), double(NNP), f.real(2),
                                    f.real(3), f.real(4),   f.real(5),   0};
            std::copy(head, head + 8, r);
            const std::int64_t len = init();
            if (len == 0 || !close(lc, len)) return alone();
        }
        std::fill(MPMPWL + lc + 1, MPMPWL + NLDCS + 1, MPMPWL[lc]);
    }
    if (Z_MUD > -1e6) {
        OUT.Z_OVTMOM = Z_MUD;
    } else if (OUT.SurLev > -1e6) {
        OUT.Z_OVTMOM = OUT.Z_botm;
    } else {
        OUT.Z_OVTMOM = MinMaxVal(3, TCOORD, 3, NNP, "Min");
    }
    OUT.ZCurDopp = OUT.SurLev;
    OUT.CrestMax = 2.0 * OUT.AmpMax;
    int ierr = 0;
    Pro_Wave_Chk(MPMPWL, MPWALO, WALOPR, NLDCS, LPU, ierr);
    if (ierr != 0) alone();
}

bool collect_load_cases(const RecordStore& S, int& NLDCS, std::int32_t* MEXLOA, int LPU) {
    int ierr = 0;
    std::fill(MEXLOA, MEXLOA + NLDCS + 1, 0);
    int nlist = NLDCS + 1;
    WALOEX(S, 1, MEXLOA, nlist, LPU, ierr);
    NLDCS = std::min(nlist, NLDCS);
    return ierr == 0;
}

std::array<int, 7> load_type_units(const ModelPhase& M) {
    return {M.geti(key::LTI),    M.geti(key::LTO), M.geti(key::LWAVE1), M.geti(key::LWAVE2),
            M.geti(key::LWAVE3), M.geti(key::NEL), M.geti(key::NNP)};
}

namespace {

void a_Pro_Wave(ModelPhase& M) {
    int nldcs = M.geti(key::NLDCS);
    if (nldcs < 1) return;
    SeaState out;
    Pro_Wave(M.store(), nldcs, ar_opt<std::int32_t>(M.IW, M.RW, "MEXLOA").data(), M.ints_all("MPMPWL"),
             ar_opt<std::int32_t>(M.IW, M.RW, "MPWALO").data(), ar_len(M.IW, "MPWALO"),
             ar_opt<double>(M.IW, M.RW, "WALOPR").data(), ar_len(M.IW, "WALOPR"), 1,
             load_type_units(M).data(), view_head(M.reals("TCOORD"), 3LL * M.geti(key::NNP)),
             M.getr(key::Z_Mud), out, M.LPU, M.IERR);
    if (M.IERR != 0) return;
    M.puti(key::IPIRRWIW, out.IpIrrwIW);
    for (const auto& [name, v] : {std::pair<ValueKey, double>{key::SurLev, out.SurLev},
                                  {key::Z_botm, out.Z_botm},
                                  {key::Z_OVTMOM, out.Z_OVTMOM},
                                  {key::CurrDir, out.CurrDir},
                                  {key::AmpMax, out.AmpMax},
                                  {key::ZCurDopp, out.ZCurDopp},
                                  {key::CrestMax, out.CrestMax},
                                  {key::WavPerMx, out.WavPerMx}})
        M.putr(name, v);
}

} // namespace

std::vector<InpproService> sea_record_routines() {
    return {{"Pro_Wave", a_Pro_Wave}};
}

} // namespace zerin
