/*
 * Turns the stored velocities and accelerations of a type-7 sea record into the force at one
 * member point. LOAD07 first settles whether the point is above the bed, wet and has stored
 * values. It then calls LOAD07A, which picks the two time steps and their block and has Load07b
 * copy the numbers out. Together with the current they pass through words 13 to 18 of H into
 * LOA_1003. The record's work array notes which block is in memory, so calls that stay within one
 * block need no recall.
 */
#include "loads/hydro/irregular_point_loads.hpp"

#include <algorithm>
#include <string>

#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "input/input_value_keys.hpp"
#include "loads/hydro/member_force_terms.hpp"
#include "loads/hydro/member_point_loads.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_level.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

// The first step of the block LOAD07A used last.
struct Load07Saved {
    int K0 = 0;
};
RunBlock<Load07Saved> L07ASAV;

} // namespace

void Load07b(const float* WK, int NIP, int NSTEP, int KP, int IS, double* Q, int LTO, int& IERR) {
    // IS + 1 must lie in the block too, so the last local step is not a valid IS. An IS below 1
    // arises when LOAD07A's earlier step precedes the block it chose.
    if (IS < 1 || IS + 1 > NSTEP || KP < 1 || KP > NIP) {
        error_in(LTO, "Load07b");
        IERR = -1;
        return;
    }
    // Six words per point, points within a step: NIP = 4, IS = 2, KP = 3 starts at word (1 * 4 +
    // 2) * 6 = 36.
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 6; ++c)
            Q[6 * s + c] = WK[(static_cast<std::int64_t>(IS - 1 + s) * NIP + (KP - 1)) * 6 + c];
}

void LOAD07A(std::int32_t* IA2, double* A2, int KP, double TIME, double* VEL, double* ACC, int LTO,
             int& IERR) {
    auto fail = [&] {
        error_in(LTO, "LOAD07A");
        --IERR;
    };
    int e = 0;
    Ref1<std::int32_t> st = ar_ref<std::int32_t>(IA2, A2, "MSTRU");
    const int nstl = GTSTRU(st, key::nWKstepL, LTO, e), nip = GTSTRU(st, key::NipTot, LTO, e);
    const int lwave2 = GTSTRU(st, key::LWAVE2, LTO, e), have = GTSTRU(st, key::iWavSto, LTO, e);
    const int nsto = GTSTRU(st, key::nWavSto, LTO, e);
    const double dt = GTTSTR(st, key::dT, LTO, e);
    if (e != 0 || !(dt > 0.0)) return fail();
    // -- the stored steps around TIME (step k holds (k - 1) dT) and the block holding both --
    const double steps = TIME / dt;
    // The negated test also rejects a NaN; the upper limit keeps the cast and n + 2 within int.
    if (!(steps >= 0.0) || steps > 2.0e9) return fail(); // outside the table
    // With dT = 0.5 and TIME = 1.3, steps is 2.6: n = 2, the stored steps are 3 and 4, and w =
    // 0.6.
    const int n = static_cast<int>(steps), i1 = n + 1, i2 = n + 2;
    const double w = (TIME - n * dt) / dt;
    const Ref1<std::int32_t> mststp = ar_ref<std::int32_t>(IA2, A2, "MSTSTP");
    int m = 0, k0 = L07ASAV->K0;
    // Each pair of MSTSTP is a block's first and last step. Neighbouring blocks have to share a
    // step: with 1-100 and 100-199, steps 100 and 101 are both found in the second.
    for (int b = 1; b <= nsto && m == 0; ++b) {
        k0 = mststp(2 * b - 1);
        if (mststp(2 * b) >= i2) m = b;
    }
    L07ASAV->K0 = k0;
    if (m == 0) return fail(); // no block holds the next step: no extrapolation
    if (m != have) {
        PTSTRU(st, key::iWavSto, m, LTO, e);
        int pos = 0;
        ARREC1(IA2, A2, "WAVKIN", pos, m, lwave2, LTO, e);
        if (e != 0) return fail();
    }
    double q[12];
    Load07b(ar_ref<float>(IA2, A2, "WAVKIN").data(), nip, nstl, KP, i1 - k0 + 1, q, LTO, e);
    if (e != 0) return fail();
    for (int k = 0; k < 3; ++k) {
        VEL[k] = (1.0 - w) * q[k] + w * q[6 + k];
        ACC[k] = (1.0 - w) * q[3 + k] + w * q[9 + k];
    }
}

void LOAD07(double TIME, const double* R, int IEL, int J, const double* X, const double* VS, const double* AS,
            double* H, const double* T, const double* C, double* F, const std::int32_t* MPIRRW, int LTO,
            int& IERR) {
    double* const h = H - 1; // h[k] is word k
    auto fail = [&] {
        error_in(LTO, "LOAD07");
        --IERR;
    };
    // Read the switch before word 10 is overwritten below.
    const int s = nint_code(h[10]);
    // Cleared up front so that the early returns leave zero force and kinematics.
    std::fill(F, F + 3, 0.0);
    h[9] = 0.0;
    std::fill(h + 13, h + 19, 0.0);
    h[10] = -1e6;
    h[12] = R[2];
    const double z = X[2];
    if (z < R[5] - R[6]) return; // below the sea bed (a point on the bed is in the water)
    const double D = h[1];
    double cl[3] = {C[0], C[1], C[2]};
    if (!turn_axes(T, cl, 1, LTO)) return fail();
    int e = 0;
    double eta = 0.0;
    if (s != 0) {
        const double P[4] = {X[0] - C[3] * TIME, X[1] - C[4] * TIME, z - C[5] * TIME, h[7]};
        eta = SEALEV(TIME, R, P, LTO, e);
        if (e != 0) return fail();
    }
    double sub = 0.0, f = 1.0;
    const bool wet = PointSubmergence(z - (R[5] + eta), eta, D, T, H, sub, f);
    if (s != 0 && !wet) return;
    // PointSubmergence may have marked the point dry or given a partial share; both are undone
    // here, while its words 10 and 11 stay.
    if (s == 0) { // the still-water level: the stored point is loaded in full, no dry test
        h[9] = 0.0;
        f = 1.0;
    }
    if (MPIRRW == nullptr || IEL < 1 || MPIRRW[IEL] - MPIRRW[IEL - 1] < 1) return;
    // With MPIRRW starting 1, 4, element 1 owns points 1 to 3: J = 3 gives 3, J = 4 reaches 4 and
    // fails.
    const int kp = MPIRRW[IEL - 1] + J - 1;
    if (J < 1 || kp >= MPIRRW[IEL]) return fail();
    // -- the stored kinematics, turned into element axes --
    double* a2 = const_cast<double*>(R) + LOASPC(R); // the record's work array keeps its block there
    double vel[3], acc[3];
    LOAD07A(reinterpret_cast<std::int32_t*>(a2), a2, kp, TIME, vel, acc, LTO, e);
    if (e != 0 || !turn_axes(T, vel, 1, LTO) || !turn_axes(T, acc, 1, LTO)) return fail();
    for (int i = 0; i < 3; ++i) {
        h[13 + i] = cl[i] + vel[i];
        h[16 + i] = acc[i];
    }
    // With word 29 positive the pressure integration carries the Froude-Krylov part, so 1 comes
    // off the coefficient.
    const double cm = nint_code(h[29]) > 0 ? h[3] - 1.0 : h[3];
    LOA_1003(TIME, h + 13, VS, AS, D, h[2], cm, h[6], T, F, LTO, e);
    if (e != 0) return fail();
    for (int i = 0; i < 3; ++i) F[i] *= f;
}

} // namespace zerin
