#include "analysis/rotation_update.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/analysis_value_keys.hpp"
#include "common/control_blocks.hpp"
#include "input/input_value_keys.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

void UpdateTrot(int, int LPU, const double* DTHETA, double* T, int& IERR) {
    IERR = 0;
    const double theta = std::sqrt(DTHETA[0] * DTHETA[0] + DTHETA[1] * DTHETA[1] + DTHETA[2] * DTHETA[2]);
    if (theta > kMaxRotationIncrement) {
        IERR = -1;
        unit_write(LPU, " *** ERROR RETURN FROM UpdateTrot");
        unit_write(LPU, "     ERROR FLAG = " + ed::I(IERR, 5));
        unit_write(LPU, "     INCREMENTAL ROTATIONS TOO LARGE ");
        unit_write(LPU, "     WITH INPUT PARAMETERS:");
        unit_write(LPU, "     ROTINC = " + ed::E(DTHETA[0], 15, 6) + ed::E(DTHETA[1], 15, 6) +
                            ed::E(DTHETA[2], 15, 6));
        unit_write(LPU, " LEAVING SUBROUTINE UpdateTrot ");
        return;
    }
    if (theta < 1e-12) return;
    const double n[3] = {DTHETA[0] / theta, DTHETA[1] / theta, DTHETA[2] / theta};
    const double c = std::cos(theta), s = std::sin(theta), v = 1.0 - c;
    // R(i, j) at R[(i-1) + 3 (j-1)]: the transpose of the rotation matrix of DTHETA, so that T*R
    // turns every row (axis) of T by DTHETA.
    double R[9];
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) R[4 * i] = v * n[i] * n[i] + c;
    R[3] = v * n[0] * n[1] + s * n[2]; // (1, 2)
    R[1] = v * n[0] * n[1] - s * n[2]; // (2, 1)
    R[6] = v * n[0] * n[2] - s * n[1]; // (1, 3)
    R[2] = v * n[0] * n[2] + s * n[1]; // (3, 1)
    R[7] = v * n[1] * n[2] + s * n[0]; // (2, 3)
    R[5] = v * n[1] * n[2] - s * n[0]; // (3, 2)
    // The loops unrolled in full: every entry the same three products, summed in the same order.
    double W[9];
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i)
#pragma GCC unroll 3
        for (int j = 0; j < 3; ++j) {
            double sum = 0.0;
#pragma GCC unroll 3
            for (int k = 0; k < 3; ++k) sum += T[i + 3 * k] * R[k + 3 * j];
            W[i + 3 * j] = sum;
        }
    std::copy(W, W + 9, T);
}

void UpdTrotAll(int NNP, const double* DU, double* TNROT, int LPU, int& IERR) {
    IERR = 0;
    for (int n = 1; n <= NNP; ++n) {
        int e = 0;
        UpdateTrot(0, LPU, DU + 6 * (n - 1) + 3, TNROT + 9 * (n - 1), e);
        if (e != 0) {
            IERR = -n;
            return;
        }
    }
}

void Vel_Avg00(const int* MSWAP, int NMOVAVG, double& DT, int NNP, const double* TMVAVG, const double* UMVAVG,
               double* AVGVEL) {
    const int nw = 6 * NNP;
    int m = 0;
    while (m < NMOVAVG && MSWAP[m] != 0) ++m;
    DT = 0.0;
    if (m <= 1 || 100 * m / NMOVAVG < 1) {
        std::fill(AVGVEL, AVGVEL + nw, 0.0);
        return;
    }
    const int oldest = MSWAP[0], newest = MSWAP[m - 1];
    DT = TMVAVG[newest - 1] - TMVAVG[oldest - 1];
    // Snapshots taken at one time (every iteration of a step keeps one) span no time: no
    // velocity can be formed from them, and a division would give infinities.
    if (!(DT > 0.0)) {
        std::fill(AVGVEL, AVGVEL + nw, 0.0);
        return;
    }
    const double* un = UMVAVG + static_cast<std::int64_t>(newest - 1) * nw;
    const double* uo = UMVAVG + static_cast<std::int64_t>(oldest - 1) * nw;
    for (int k = 0; k < nw; ++k) AVGVEL[k] = (un[k] - uo[k]) / DT;
}

void Save_Avg00(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int nmov = GTSTRU(mstru, key::nMovAvg, LPU, e);
    const int nnp = GTSTRU(mstru, key::NNP, LPU, e);
    // The structure record keeps the time in single precision, read back to 6 significant digits:
    // from 3,162 s on that is 0.01 s, a large share of a window of a few steps, and two steps could
    // read as one instant. The step loop's own time is taken wherever the record holds it so.
    double time = GTTSTR(mstru, key::Time, LPU, e);
    if (stored_real(RUNSTA.TIME) == time) time = RUNSTA.TIME;
    const auto mswap = ar_ref<std::int32_t>(IW, RW, "MSWAP");
    const auto umv = ar_ref<double>(IW, RW, "UMVAVG");
    const auto tmv = ar_ref<double>(IW, RW, "TMVAVG");
    const auto avg = ar_ref<double>(IW, RW, "AVGVEL");
    const auto u = ar_ref<const double>(IW, RW, "U");
    if (e != 0 || nmov < 1 || ar_len(IW, "MSWAP") < nmov || ar_len(IW, "TMVAVG") < nmov ||
        ar_len(IW, "UMVAVG") < 6LL * nmov * nnp || ar_len(IW, "AVGVEL") < 6LL * nnp) {
        unit_write(LPU, "*** ERROR IN Save_Avg00 ***");
        --IERR;
        return;
    }
    int slot = 0;
    Slot_Avg00(mswap.data(), nmov, slot);
    const int nw = 6 * nnp;
    if (nw > 0) (void)u(nw);
    std::copy(u.data(), u.data() + nw, umv.at(1 + static_cast<std::int64_t>(slot - 1) * nw));
    tmv(slot) = time;
    double dt = 0.0;
    Vel_Avg00(mswap.data(), nmov, dt, nnp, tmv.data(), umv.data(), avg.data());
    PTTSTR(mstru, key::dTmvavg, dt, LPU, e);
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN Save_Avg00 ***");
        --IERR;
    }
}

} // namespace zerin
