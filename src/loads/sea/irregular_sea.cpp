/*
 * Sizes and opens the private work array of a type 7 load record, and later interpolates the sea
 * surface from it. A SIZE call fixes the length that the next INIT uses, so the two must come in
 * that order. INIT stores the wave, grid and unit values by name; LoaI07_00 then adds the grid
 * position, the time-block table MSTSTP and the elevations SEAELV. Only after that can SEAL07
 * answer, passing through Load07c for the interpolation and Load07d for the stored values.
 */
#include "loads/sea/irregular_sea.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "input/input_value_keys.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/work_checks.hpp"

namespace zerin {

namespace {

constexpr int kStoreWords = 160;   // the record's named-value store
constexpr int kMaxSteps = 1 << 30; // 2**p must stay a 32-bit count
constexpr int kDefaultGrid = 33;   // grid points per side when none are given

// The special-data length that SIZE found, for INIT.
struct Loai07Saved {
    int LSPC = 0;
};
RunBlock<Loai07Saved> L07SAV;

// Returns void so that a guard can report, count the error and leave in one return statement.
void load_type_failed(int LPU, const char* NAME, const std::string& DETAIL, int& IERR) {
    load_type_fault(LPU, NAME, DETAIL);
    --IERR;
}

} // namespace

// Takes the whole part of log2 and adds one if a fraction remains: 1000 steps give 9.966, so p
// goes from 9 to 10 and NSTEP becomes 1024. NSTEP must be 1 to 2**30, since the logarithm of 0 has
// no integer value and 1 << 31 does not fit; both callers check this first.
void Loai07_Pow2(int& NSTEP, int LUNIT) {
    const double x = std::log2(static_cast<double>(NSTEP));
    int p = static_cast<int>(x);
    // The small margin on the ratio keeps rounding in the logarithm from doubling a count that is
    // already a power of two. With p = 0 the count is 1 and the division is skipped.
    if (p > 0 && x / p > 1.0000001192092896) {
        ++p;
        if (LUNIT > 0) {
            unit_write(LUNIT, "");
            unit_write(LUNIT, "**Warning from Loai07 *********");
            unit_write(LUNIT, "  Specified  Steps not a power of 2");
            unit_write(LUNIT, "  Specified  Steps:" + ed::I(NSTEP, 10));
            unit_write(LUNIT, "  Calculated Power:" + ed::F(x, 10, 5));
            unit_write(LUNIT, "  Increased  Power:" + ed::I(p, 10));
            unit_write(LUNIT, "  Increased  Steps:" + ed::I(std::int64_t{1} << p, 10));
        }
    }
    NSTEP = 1 << p;
}

void LOAI07(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR) {
    SIZE = 0;
    const int type = nint_code(R[0]);
    const char first = MSG.empty() ? ' ' : MSG[0];
    if (type != 7)
        return load_type_failed(LPU, "LOAI07", "Illegal Load Type      : " + ed::I(type, 10), IERR);
    if (first == 'S') {
        // -- sizing: the kinematics of every step and point, the grid, and a fixed reserve --
        const std::int64_t nit = nint_code(R[1]);
        int nstep = nint_code(R[3]);
        const std::int64_t nws = nint_code(R[4]);
        std::int64_t npt = nint_code(R[5]);
        if (npt < 1) npt = kDefaultGrid;
        if (nstep < 1 || nstep > kMaxSteps)
            return load_type_failed(LPU, "LOAI07", "Number of Time Steps   : " + ed::I(nstep, 10), IERR);
        // One point per side is refused because the grid spacing is the side length divided by the
        // points per side less one.
        if (npt == 1)
            return load_type_failed(LPU, "LOAI07", "Sea Surface Grid Points: " + ed::I(npt, 10), IERR);
        // The count is raised before sizing because LOAI07a raises it too, and the space must suit
        // the larger value. For 1000 steps, 33 points per side and R[1] = 100 the length is 1024 *
        // (1089 + 100) + 20 * 1024 * 100 + 100000 = 3365536 words.
        Loai07_Pow2(nstep, LOAUNT[1]);
        // in 64 bits: the products overflow 32 bits for long simulations of large models
        std::int64_t lspc = nstep * (npt * npt + nit) + 20 * nstep * nit + 100000;
        // A given work space caps the length at a quarter of it, so the result can be less than
        // the formula asks for; LoaI07_00 then splits the table into more time blocks.
        if (nws > 0) lspc = std::min(lspc, nws / 4);
        lspc = std::min<std::int64_t>(lspc, 2147483646);
        L07SAV->LSPC = static_cast<int>(lspc);
        SIZE = L07SAV->LSPC;
        load_type_screen(LOAUNT[1],
                         "Required special Data space for Wave Load" + ed::I(7, 4) + ": " + ed::I(SIZE, 8));
        return;
    }
    if (first == 'G') {
        LOASPC(R);
        load_type_screen(LOAUNT[1], "Irregular Wave Control Arrays Initiated");
        return;
    }
    if (first != 'I')
        return load_type_failed(LPU, "LOAI07", "Illegal Message        : " + ed::A(MSG.substr(0, 4), 4),
                                IERR);
    // -- INIT: the special data become the record's work array --
    const int i0 = LOASPC(R), lspc = L07SAV->LSPC;
    // i0 is a 1-based position: R[i0 - 1] holds the number of special values, itself included, and
    // the work array begins at R[i0].
    SIZE = lspc;
    const int n = nint_code(R[i0 - 1]);
    if (lspc < 2 * 64 || n < 1) // no room for the store and the arrays, or no special values
        return load_type_failed(LPU, "LOAI07", "Special Data Space     : " + ed::I(lspc, 10), IERR);
    // the copy keeps at least the six values the set-up reads, at most what the space holds
    std::vector<double> spc(static_cast<std::size_t>(std::max(n, 6)), 0.0);
    // Copied out first because the length and the work array are about to overwrite the same
    // cells.
    std::copy(R + i0 - 1, R + i0 - 1 + std::min(n, lspc / 2), spc.begin());
    // lspc counts 32-bit words, two to a double.
    R[i0 - 1] = lspc / 2;
    // The integer and the real view share one start address, as the array routines expect of IW
    // and RW.
    std::int32_t* iw = reinterpret_cast<std::int32_t*>(R + i0);
    int e = 0;
    AROPEN(iw, lspc, nullptr, 8, 30, 1, LPU, e);
    if (e == 0) LOAI07a(iw, R + i0, spc.data(), R, LOAUNT, LPU, e);
    if (e != 0) {
        load_type_failed(LPU, "LOAI07", "Irregular Wave Control Arrays not Initiated", IERR);
        return;
    }
    load_type_screen(LOAUNT[1], "Irregular Wave Control Arrays Initiated");
}

void LOAI07a(std::int32_t* IW, double* RW, const double* SPC, const double* R, const std::int32_t* IUNI,
             int LUNIT, int& IERR) {
    const int n = nint_code(SPC[0]);
    int nwk = nint_code(SPC[1]);
    const double dt = SPC[2];
    int nsea = nint_code(SPC[3]);
    if (nsea <= 0) nsea = kDefaultGrid;
    const int iprompt = n > 4 ? nint_code(SPC[4]) : 0;
    int e = 0;
    // The negated comparison also refuses a time step that is NaN.
    if (nwk < 1 || nwk > kMaxSteps || nsea < 2 || !(dt > 0.0)) {
        unit_write(LUNIT, "");
        unit_write(LUNIT, "  *** ERROR IN LOAI07a ***");
        unit_write(LUNIT, "  Steps" + ed::I(nwk, 12) + ", grid points per side" + ed::I(nsea, 6) +
                              ", time step" + ed::ES(dt, 14, 6));
        --IERR;
        return;
    }
    // Silent here, since the SIZE call has already given the warning.
    Loai07_Pow2(nwk, -1);
    // The record holds half the wave height. With R[2] = 14 the period is about 10 and the default
    // side length of the square grid about 156.
    const double wavh = 2.0 * R[1], wavper = R[2] / static_cast<double>(1.4f);
    const double asea = n >= 6 ? SPC[5] : static_cast<double>(1.56f) * wavper * wavper;
    book_zeroed(IW, "MSTRU", kStoreWords, "STRU", "IN", LUNIT, e);
    book_zeroed(IW, "TIMS", nwk, "STRU", "SP", LUNIT, e);
    // At least six long even for fewer special values, because LoaI07_00 later writes the side
    // length into WAVDAT(4).
    book_zeroed(IW, "WAVDAT", std::max(n, 6), "STRU", "SP", LUNIT, e);
    book_zeroed(IW, "AUXDAT", 10, "STRU", "SP", LUNIT, e);
    if (e == 0) {
        Ref1<std::int32_t> st = ar_ref<std::int32_t>(IW, RW, "MSTRU");
        STROPN(st, kStoreWords, 1, 1, LUNIT, e);
        const std::pair<ValueKey, int> ints[] = {
            {key::nWKstep, nwk},    {key::nSeaSurf, nsea},  {key::LTI, IUNI[0]},    {key::LTO, IUNI[1]},
            {key::LWAVE1, IUNI[2]}, {key::LWAVE2, IUNI[3]}, {key::LWAVE3, IUNI[4]}, {key::iPrompt, iprompt}};
        for (const auto& [name, v] : ints) PTSTRU(st, name, v, LUNIT, e);
        // WKSimMax uses the raised count: 1000 steps of 0.1 s cover 102.4 s. LoaI07_00 compares
        // the analysis end time with this, less two steps.
        const std::pair<ValueKey, double> reals[] = {
            {key::dT, dt},       {key::WavH, wavh},     {key::WavPer, wavper},
            {key::WavDir, R[3]}, {key::Phase, R[4]},    {key::SurLev, R[5]},
            {key::Depth, R[6]},  {key::aSeaSurf, asea}, {key::WKSimMax, nwk * dt}};
        for (const auto& [name, v] : reals) PTTSTR(st, name, v, LUNIT, e);
        const Ref1<float> wd = ar_ref<float>(IW, RW, "WAVDAT");
        for (int k = 1; k <= n && k <= ar_len(IW, "WAVDAT"); ++k) wd(k) = static_cast<float>(SPC[k - 1]);
    }
    if (e != 0) {
        unit_write(LUNIT, "");
        unit_write(LUNIT, "  *** ERROR IN LOAI07a ***");
        --IERR;
    }
}

} // namespace zerin

namespace zerin {

namespace {

void lookup_error(int LTO, const char* NAME, int& IERR) {
    error_in(LTO, NAME);
    --IERR;
}

} // namespace

void Load07d(const float* SEAELV, int NG, int NSTL, int IP, int IS, double* E2, int LTO, int& IERR) {
    if (IS < 1 || IS + 1 > NSTL || IP < 1 || IP > NG) {
        unit_write(LTO, "");
        unit_write(LTO, "  *** ERROR IN Load07d ***");
        IERR = -1;
        return;
    }
    // The points of one step lie together, so the next step is NG values further on: with NG =
    // 1089, IP = 3 and IS = 2 the indices are 1091 and 2180.
    E2[0] = SEAELV[static_cast<std::int64_t>(IS - 1) * NG + IP - 1];
    E2[1] = SEAELV[static_cast<std::int64_t>(IS) * NG + IP - 1];
}

void Load07c(std::int32_t* IW, double* RW, double T, const double* P, double& E, int LTO, int& IERR) {
    int e = 0;
    Ref1<std::int32_t> st = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int nstl = GTSTRU(st, key::nWKstepL, LTO, e), ng = GTSTRU(st, key::nGridTot, LTO, e);
    const int lwave2 = GTSTRU(st, key::LWAVE2, LTO, e), have = GTSTRU(st, key::iWavStoS, LTO, e);
    const int nsto = GTSTRU(st, key::nWavSto, LTO, e), ns = GTSTRU(st, key::nSeaSurf, LTO, e);
    const double dt = GTTSTR(st, key::dT, LTO, e), dx = GTTSTR(st, key::dXSurf, LTO, e);
    const double x1 = GTTSTR(st, key::X1Surf, LTO, e), y1 = GTTSTR(st, key::Y1Surf, LTO, e);
    if (e != 0 || !(dt > 0.0) || !(dx > 0.0) || ns < 2) return lookup_error(LTO, "Load07c", IERR);
    // -- the two stored steps around T and the block that holds both --
    const double steps = T / dt;
    // The negated test refuses NaN as well as negative times, and the upper limit keeps i + 2
    // within an int.
    if (!(steps >= 0.0) || steps > 2.0e9) return lookup_error(LTO, "Load07c", IERR); // before the table
    const int i = static_cast<int>(steps);
    // T lies between the 1-based table steps i + 1 and i + 2, and w is the weight of the later
    // one. T = 3.2 with dt = 0.5 gives i = 6, steps 7 and 8, and w = 0.4.
    const double w = (T - i * dt) / dt;
    const Ref1<std::int32_t> mststp = ar_ref<std::int32_t>(IW, RW, "MSTSTP");
    int b = 0;
    // Takes the first block that reaches step i + 2. Neighbouring blocks share a step, so that
    // block holds step i + 1 too: with blocks 1-5 and 5-9, steps 4 and 5 come from the first,
    // steps 5 and 6 from the second.
    for (int k = 1; k <= nsto && b == 0; ++k)
        if (mststp(2 * k) >= i + 2) b = k;
    if (b == 0) return lookup_error(LTO, "Load07c", IERR);
    const int k0 = mststp(2 * b - 1);
    // iWavStoS names the elevation block in memory, so lookups that stay within one block need no
    // file read; a restart sets it to 0 to force the first one.
    if (b != have) {
        PTSTRU(st, key::iWavStoS, b, LTO, e);
        int pos = 0;
        ARREC1(IW, RW, "SEAELV", pos, b, lwave2, LTO, e);
        if (e != 0) return lookup_error(LTO, "Load07c", IERR);
    }
    const float* elev = ar_ref<float>(IW, RW, "SEAELV").data();
    // -- the grid cell of P, clamped to the grid --
    const double x = P[0] - x1, y = P[1] - y1;
    // Clamped before the cast because a far-off point could exceed the int range; points below the
    // grid fall in cell 1.
    const auto cell = [&](double v) {
        return std::max(1, static_cast<int>(std::clamp(v / dx, -1.0, 1.0e9)) + 1);
    };
    const int ix = cell(x), iy = cell(y);
    const int ix1 = std::min(ix, ns), ix2 = std::min(ix + 1, ns), iy1 = std::min(iy, ns),
              iy2 = std::min(iy + 1, ns);
    // Corners run around the cell, x first, and must keep the order of the weights in E. With ns =
    // 33, ix = 2 and iy = 3 they are points 68, 69, 102 and 101.
    const int g[4] = {(iy1 - 1) * ns + ix1, (iy1 - 1) * ns + ix2, (iy2 - 1) * ns + ix2, (iy2 - 1) * ns + ix1};
    // Local number of step i + 1 within the block: i = 4 in a block starting at step 5 gives 1.
    const int s = i + 2 - k0;
    double c[4];
    for (int j = 0; j < 4; ++j) {
        double e2[2];
        int de = 0;
        Load07d(elev, ng, nstl, g[j], s, e2, LTO, de);
        if (de != 0) return lookup_error(LTO, "Load07c", IERR);
        c[j] = (1.0 - w) * e2[0] + w * e2[1];
    }
    // Past the last grid line both corners of a direction are the same point, and before the first
    // one the fraction is 0, so the edge value holds outside. The spacing dx serves both
    // directions as the grid is square.
    const double u = std::clamp((x - (ix1 - 1) * dx) / dx, 0.0, 1.0),
                 v = std::clamp((y - (iy1 - 1) * dx) / dx, 0.0, 1.0);
    // Maps the fractions to -1 .. 1 for the bilinear weights: u = 0.25 gives xi = -0.5, hence
    // weights 0.75 and 0.25 along x.
    const double xi = 2.0 * u - 1.0, eta = 2.0 * v - 1.0;
    E = 0.25 * ((1 - xi) * (1 - eta) * c[0] + (1 + xi) * (1 - eta) * c[1] + (1 + xi) * (1 + eta) * c[2] +
                (1 - xi) * (1 + eta) * c[3]);
}

// A failure returns 0.0, which is also a valid elevation, so the caller has to look at IERR.
double SEAL07(double T, const double* R, const double* P, int LPU, int& IERR) {
    const int type = nint_code(R[0]);
    if (type != 7) {
        load_type_fault(LPU, "SEAL07", "Illegal Load Type      : " + ed::I(type, 10));
        --IERR;
        return 0.0;
    }
    const int is = LOASPC(R);
    double* rw = const_cast<double*>(R) + is; // the record's work array: its lookups keep their block there
    double e = 0.0;
    // A counter of its own, so that a failed lookup lowers the caller's IERR once.
    int err = 0;
    Load07c(reinterpret_cast<std::int32_t*>(rw), rw, T, P, e, LPU, err);
    if (err != 0) {
        lookup_error(LPU, "SEAL07", IERR);
        return 0.0;
    }
    return e;
}

} // namespace zerin
