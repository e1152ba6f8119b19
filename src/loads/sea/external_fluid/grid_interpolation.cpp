/*
 * Turns a time and a point into places in a stored grid series and blends the two time levels
 * around that time. TabIntWgt supplies the levels and weight and GridCell3D the node, which
 * GwfElevInt and GwfTimeInt then use without checking, so IPOS must be tested for 0 first. The
 * store routines reorder file values into the layout those two read.
 */
#include "loads/sea/external_fluid/grid_interpolation.hpp"

#include <cmath>
#include <cstdint>

namespace zerin {

GridTail grid_tail(std::int64_t PTIM, int NSTEP, int NX, int NY, int NZ) {
    GridTail t{};
    t.pxc = PTIM + NSTEP;
    t.pyc = t.pxc + NX + 1;
    t.pzc = t.pyc + NY + 1;
    t.pend = t.pzc + NZ + 1;
    t.size = t.pend + 100;
    return t;
}

// At either end both levels coincide, so the 0.5 weights add up to the end value itself. Inside,
// the loop stops with TAB(k-1) < X <= TAB(k): for 0, 10, 20 and X = 12 it gives I1 = 2, I2 = 3, W
// = 0.2.
void TabIntWgt(double X, const double* TAB, int N, int& I1, int& I2, double& W) {
    const double* t = TAB - 1; // t[k] is TAB(k)
    if (X <= t[1]) {
        I1 = I2 = 1;
        W = 0.5;
        return;
    }
    if (X >= t[N]) {
        I1 = I2 = N;
        W = 0.5;
        return;
    }
    int k = 2;
    while (k < N && X > t[k]) ++k;
    I1 = k - 1;
    I2 = k;
    const double d = t[k] - t[k - 1];
    W = d < 1e-12 ? 0.0 : (X - t[k - 1]) / d;
}

int GridNearest(double X, const double* V, int N) {
    const double* v = V - 1;
    if (X <= v[1]) return 1;
    if (X >= v[N]) return N;
    for (int i = 1; i < N; ++i)
        if (X <= v[i] + (v[i + 1] - v[i]) / 2) return i;
    return N;
}

namespace {

// Node index of coordinate P on one axis of kind KIND with list C and N points; 0 for a coordinate
// that is not finite, which lies in no cell (an overflow in the point's transformation).
int axis_index(double P, int KIND, const double* C, int N) {
    if (!std::isfinite(P)) return 0;
    if (KIND != 1) return GridNearest(P, C, N);
    if (P <= C[0]) return 1;
    // The upper end is caught here because the formula below would give N + 1. It cuts the span
    // into N equal cells: with N = 4 over 0 to 8, P = 3 gives 1.5, truncated to 1, hence index 2.
    if (P >= C[1]) return N;
    return static_cast<int>(N * (P - C[0]) / (C[1] - C[0])) + 1;
}

} // namespace

void GridCell3D(const double* P, const int* KIND, const double* XC, const double* YC, const double* ZC,
                int NX, int NY, int NZ, int& IX, int& IY, int& IZ, int& IPOS) {
    IX = axis_index(P[0], KIND[0], XC, NX);
    IY = axis_index(P[1], KIND[1], YC, NY);
    IZ = axis_index(P[2], KIND[2], ZC, NZ);
    const bool in = IX >= 1 && IX <= NX && IY >= 1 && IY <= NY && IZ >= 1 && IZ <= NZ;
    IPOS = in ? NX * NY * (IZ - 1) + NX * (IY - 1) + IX : 0;
}

void GwfElevInt(int I1, int I2, double W, const double* ELEV, int NX, int NY, int IX, int IY, double& E) {
    const std::int64_t plane = std::int64_t{NX} * NY, at = (IX - 1) + std::int64_t{NX} * (IY - 1);
    E = W * ELEV[at + plane * (I2 - 1)] + (1.0 - W) * ELEV[at + plane * (I1 - 1)];
}

void GwfTimeInt(int I1, int I2, double W, const double* A, int NX, int NY, int NZ, int IX, int IY, int IZ,
                double* V) {
    const std::int64_t step = 3 * std::int64_t{NX} * NY * NZ;
    const std::int64_t at = 3 * ((IX - 1) + std::int64_t{NX} * ((IY - 1) + std::int64_t{NY} * (IZ - 1)));
    for (int c = 0; c < 3; ++c)
        V[c] = W * A[at + c + step * (I2 - 1)] + (1.0 - W) * A[at + c + step * (I1 - 1)];
}

void GwfStoreElev(int IT, const double* V, double* ELEV, int NX, int NY) {
    double* e = ELEV + std::int64_t{NX} * NY * (IT - 1);
    for (int ix = 0; ix < NX; ++ix)
        for (int iy = 0; iy < NY; ++iy) e[ix + std::int64_t{NX} * iy] = V[std::int64_t{ix} * NY + iy];
}

// k simply counts through V, so the loop nesting must match the order of the values there.
// GwfTimeInt strides by 3, so a field meant for it needs NC = 3.
void GwfStoreVec(int IT, const double* V, int NC, double* A, int NX, int NY, int NZ) {
    double* a = A + std::int64_t{NC} * NX * NY * NZ * (IT - 1);
    std::int64_t k = 0;
    for (int ix = 0; ix < NX; ++ix)
        for (int iy = 0; iy < NY; ++iy)
            for (int iz = 0; iz < NZ; ++iz) {
                const std::int64_t node = ix + std::int64_t{NX} * (iy + std::int64_t{NY} * iz);
                for (int c = 0; c < NC; ++c) a[NC * node + c] = V[k++];
            }
}

} // namespace zerin
