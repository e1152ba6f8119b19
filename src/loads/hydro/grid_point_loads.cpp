#include "loads/hydro/grid_point_loads.hpp"

#include <algorithm>
#include <string>

#include "common/nearest_integer.hpp"
#include "loads/hydro/airy_kinematics.hpp"
#include "loads/hydro/member_force_terms.hpp"
#include "loads/hydro/member_point_loads.hpp"
#include "loads/sea/external_fluid/grid_interpolation.hpp"
#include "loads/sea/external_fluid/grid_wave.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_level.hpp"
#include "platform/units.hpp"

namespace zerin {

void LOAD09(double TIME, const double* WALOPR, const int* LIST, int NLIST, const double* X, const double* VS,
            const double* AS, double* H, const double* T, const double* C, double* F, int LTO, int& IERR) {
    double* const h = H - 1; // h[k] is word k
    auto fail = [&] {
        unit_write(LTO, "");
        unit_write(LTO, "  *** ERROR IN LOAD09 ***");
        --IERR;
    };
    std::fill(F, F + 3, 0.0);
    h[9] = 0.0;
    std::fill(h + 13, h + 19, 0.0);
    h[10] = -1e6;
    if (NLIST < 1) return fail();
    const double* R0 = WALOPR + (LIST[0] - 1);
    h[12] = R0[2];
    if (X[2] < R0[5] - R0[6]) return; // below the sea bed (a point on the bed is in the water)
    const double D = h[1], rho = h[6], g = h[7], fu = h[8];
    double Cd = h[2], Cm = h[3];
    double cl[3] = {C[0], C[1], C[2]};
    if (!turn_axes(T, cl, 1, LTO)) return fail();
    const double P[4] = {X[0], X[1], X[2], g};
    double vel[3] = {0.0, 0.0, 0.0}, acc[3] = {0.0, 0.0, 0.0}, eta = 0.0;
    int e = 0;
    // -- the regular background: the last record of types 1 to 4 gives the elevation, the last of types
    // 1, 2 and 4 the kinematics (the records are not superposed) --
    for (int k = 0; k < NLIST; ++k) {
        const double* r = WALOPR + (LIST[k] - 1);
        const int t = nint_code(r[0]);
        if (t < 1 || t > 4) continue;
        eta = SEALEV(TIME, r, P, LTO, e);
        if (t == 1) LOA01A(TIME, r, P, T, vel, acc, eta, g, LTO, e);
        if (t == 2) LOA02A(TIME, r, P, T, vel, acc, eta, g, LTO, e);
        if (t == 4) LOA04A(TIME, r, P, T, vel, acc, eta, g, LTO, e);
        if (e != 0) return fail();
    }
    // -- the grid: its elevation where the point lies inside it --
    // the grid data: those of the first grid record of the step (any other record's special data
    // hold no grid)
    const double* first = nullptr;
    for (int k = 0; k < NLIST && first == nullptr; ++k)
        if (nint_code(WALOPR[LIST[k] - 1]) == 9) first = WALOPR + (LIST[k] - 1);
    if (first == nullptr) return fail();
    const double* W = first + LOASPC(first) - 2; // W[k] is special word k
    const int p3 = nint_code(W[3]), p4 = nint_code(W[4]), p8 = nint_code(W[8]), p9 = nint_code(W[9]);
    const int ie = nint_code(W[p4 + 1]), iu = nint_code(W[p4 + 2]), ia = nint_code(W[p4 + 3]);
    if (ie == 1) {
        double* flag = const_cast<double*>(W) + p3 + 27; // the outside flag, written by the grid lookup
        *flag = -1.0;
        const double eta9 = SEAL09(TIME, first, P, LTO, e);
        if (e != 0) return fail();
        if (*flag == -1.0) eta = eta9;
    }
    double sub = 0.0, sf = 0.0;
    if (!PointSubmergence(X[2] - (R0[5] + eta), eta, D, T, H, sub, sf)) return;
    // -- the grid's node kinematics replace the background where the point lies inside --
    if (iu + ia > 0) {
        int inside = 0, nstep = 0, nx = 0, ny = 0, nz = 0, ipos = 0, ix = 0, iy = 0, iz = 0, i1 = 0, i2 = 0;
        double w = 0.0, rg[12];
        Load09b(TIME, first, P, inside, nstep, nx, ny, nz, ipos, ix, iy, iz, i1, i2, w, rg, LTO, e);
        if (e != 0) return fail();
        if (inside == 1) {
            const auto grid_vector = [&](int p, double* v) {
                GwfTimeInt(i1, i2, w, W + p + 1, nx, ny, nz, ix, iy, iz, v);
                return turn_axes(rg, v, 2, LTO) && turn_axes(T, v, 1, LTO);
            };
            if (iu == 1 && !grid_vector(p8, vel)) return fail();
            if (ia == 1 && !grid_vector(p9, acc)) return fail();
        }
    }
    for (int i = 0; i < 3; ++i) {
        h[13 + i] = fu * vel[i] + cl[i];
        h[16 + i] = acc[i];
    }
    // -- the force terms --
    if (nint_code(h[29]) > 0) Cm -= 1.0;
    if (nint_code(h[30]) == 1) {
        double ug[3] = {h[13], h[14], h[15]}, cv[4], cd2[4];
        if (!turn_axes(T, ug, 2, LTO)) return fail();
        LOA_1008(ug, VS, T, h + 51, cv, cd2, LTO, e);
        if (e != 0) return fail();
        Cd = cv[1];
    }
    LOA_1003(TIME, h + 13, VS, AS, D, Cd, Cm, rho, T, F, LTO, e);
    if (e != 0) return fail();
    for (int i = 0; i < 3; ++i) F[i] *= sf;
    if (2.0 * D > sub) LOA_1004(sub, C, VS, D, rho, T, F, Cd, LTO, e);
    if (e != 0) fail();
}

} // namespace zerin
