#include "loads/sea/irregular_sea.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/nearest_integer.hpp"
#include "loads/sea/load_types.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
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

void fault(int LPU, const char* NAME, const std::string& DETAIL, int& IERR) {
    load_type_fault(LPU, NAME, DETAIL);
    --IERR;
}

} // namespace

void Loai07_Pow2(int& NSTEP, int LUNIT) {
    const double x = std::log2(static_cast<double>(NSTEP));
    int p = static_cast<int>(x);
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
    if (type != 7) return fault(LPU, "LOAI07", "Illegal Load Type      : " + ed::I(type, 10), IERR);
    if (first == 'S') {
        // -- sizing: the kinematics of every step and point, the grid, and a fixed reserve --
        const std::int64_t nit = nint_code(R[1]);
        int nstep = nint_code(R[3]);
        const std::int64_t nws = nint_code(R[4]);
        std::int64_t npt = nint_code(R[5]);
        if (npt < 1) npt = kDefaultGrid;
        if (nstep < 1 || nstep > kMaxSteps)
            return fault(LPU, "LOAI07", "Number of Time Steps   : " + ed::I(nstep, 10), IERR);
        if (npt == 1) return fault(LPU, "LOAI07", "Sea Surface Grid Points: " + ed::I(npt, 10), IERR);
        Loai07_Pow2(nstep, LOAUNT[1]);
        // in 64 bits: the products overflow 32 bits for long simulations of large models
        std::int64_t lspc = nstep * (npt * npt + nit) + 20 * nstep * nit + 100000;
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
        return fault(LPU, "LOAI07", "Illegal Message        : " + ed::A(MSG.substr(0, 4), 4), IERR);
    // -- INIT: the special data become the record's work array --
    const int i0 = LOASPC(R), lspc = L07SAV->LSPC;
    SIZE = lspc;
    const int n = nint_code(R[i0 - 1]);
    if (lspc < 2 * 64 || n < 1) // no room for the store and the arrays, or no special values
        return fault(LPU, "LOAI07", "Special Data Space     : " + ed::I(lspc, 10), IERR);
    // the copy keeps at least the six values the set-up reads, at most what the space holds
    std::vector<double> spc(static_cast<std::size_t>(std::max(n, 6)), 0.0);
    std::copy(R + i0 - 1, R + i0 - 1 + std::min(n, lspc / 2), spc.begin());
    R[i0 - 1] = lspc / 2;
    std::int32_t* iw = reinterpret_cast<std::int32_t*>(R + i0);
    int e = 0;
    AROPEN(iw, lspc, nullptr, 8, 30, 1, LPU, e);
    if (e == 0) LOAI07a(iw, R + i0, spc.data(), R, LOAUNT, LPU, e);
    if (e != 0) {
        fault(LPU, "LOAI07", "Irregular Wave Control Arrays not Initiated", IERR);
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
    if (nwk < 1 || nwk > kMaxSteps || nsea < 2 || !(dt > 0.0)) {
        unit_write(LUNIT, "");
        unit_write(LUNIT, "  *** ERROR IN LOAI07a ***");
        unit_write(LUNIT, "  Steps" + ed::I(nwk, 12) + ", grid points per side" + ed::I(nsea, 6) +
                              ", time step" + ed::ES(dt, 14, 6));
        --IERR;
        return;
    }
    Loai07_Pow2(nwk, -1);
    const double wavh = 2.0 * R[1], wavper = R[2] / static_cast<double>(1.4f);
    const double asea = n >= 6 ? SPC[5] : static_cast<double>(1.56f) * wavper * wavper;
    book_zeroed(IW, "MSTRU", kStoreWords, "STRU", "IN", LUNIT, e);
    book_zeroed(IW, "TIMS", nwk, "STRU", "SP", LUNIT, e);
    book_zeroed(IW, "WAVDAT", std::max(n, 6), "STRU", "SP", LUNIT, e);
    book_zeroed(IW, "AUXDAT", 10, "STRU", "SP", LUNIT, e);
    if (e == 0) {
        std::int32_t* st = ar_ref<std::int32_t>(IW, RW, "MSTRU").data();
        STROPN(st, kStoreWords, 1, 1, LUNIT, e);
        const std::pair<const char*, int> ints[] = {
            {"nWKstep", nwk},    {"nSeaSurf", nsea},  {"LTI", IUNI[0]},    {"LTO", IUNI[1]},
            {"LWAVE1", IUNI[2]}, {"LWAVE2", IUNI[3]}, {"LWAVE3", IUNI[4]}, {"iPrompt", iprompt}};
        for (const auto& [name, v] : ints) PTSTRU(st, name, v, LUNIT, e);
        const std::pair<const char*, double> reals[] = {
            {"dT", dt},       {"WavH", wavh},  {"WavPer", wavper}, {"WavDir", R[3]},      {"Phase", R[4]},
            {"SurLev", R[5]}, {"Depth", R[6]}, {"aSeaSurf", asea}, {"WKSimMax", nwk * dt}};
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
