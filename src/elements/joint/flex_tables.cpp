// Lookup of the shell influence coefficients (see the header).
#include "elements/joint/flex_tables.hpp"

#include <cmath>

#include "platform/errors.hpp"
#include "platform/run_state.hpp"

namespace zerin {

namespace {

// The block in use: a test's tables or, once the coefficient values are part of the program, those.
RunBlock<const FlexTables*> FLXTAB;

// Lower grid index (1-based) and weight of value V on a geometric axis whose point p sits at
// r (q^(p - 1 + SHIFT) - 1), r = S1 / (q - 1); clamped to the first and last interval.
struct AxisPos {
    int index = 1;
    double weight = 0.0;
};

AxisPos axis_pos(double V, double LO, double HI, double S1, double Q, int NPTS, int SHIFT) {
    AxisPos p;
    if (V <= LO) return p;
    if (V >= HI) return {NPTS - 1, 1.0};
    const double r = S1 / (Q - 1.0);
    int u = static_cast<int>(std::log(V / r + 1.0) / std::log(Q)); // toward zero
    const double lo = r * (std::pow(Q, u) - 1.0), hi = r * (std::pow(Q, u + 1) - 1.0);
    p.index = u + 1 - SHIFT;
    p.weight = (V - lo) / (hi - lo);
    // rounding at a grid end must not step outside the table
    if (p.index < 1) p = {1, 0.0};
    if (p.index > NPTS - 1) p = {NPTS - 1, 1.0};
    return p;
}

} // namespace

const FlexTables* flex_tables() {
    return *FLXTAB;
}

void set_flex_tables(const FlexTables* T) {
    *FLXTAB = T;
}

float flex_at(const float* TABLE, const std::int32_t* DIMS, int I, int J, int K) {
    return TABLE[(I - 1) + DIMS[0] * ((J - 1) + DIMS[1] * (K - 1))];
}

double INTPOL(const std::int32_t* DIMS, const float* AXIS, const float* TABLE, double DT, double X,
              double PHI) {
    const double a[10] = {AXIS[0], AXIS[1], AXIS[2], AXIS[3], AXIS[4],
                          AXIS[5], AXIS[6], AXIS[7], AXIS[8], AXIS[9]};
    // D/T point i sits at r (q^i - 1), X and Phi point j at r (q^(j-1) - 1)
    const AxisPos d = axis_pos(DT, a[4], a[1], a[4], a[5], DIMS[0], 1);
    const AxisPos x = axis_pos(X, 0.0, a[2], a[6], a[7], DIMS[1], 0);
    const AxisPos f = axis_pos(PHI, 0.0, a[3], a[8], a[9], DIMS[2], 0);
    double sum = 0.0;
    for (int di = 0; di < 2; ++di) {
        const double wd = di ? d.weight : 1.0 - d.weight;
        for (int fk = 0; fk < 2; ++fk) {
            const double wf = fk ? f.weight : 1.0 - f.weight;
            for (int xj = 0; xj < 2; ++xj) {
                const double wx = xj ? x.weight : 1.0 - x.weight;
                sum += wd * wf * wx * flex_at(TABLE, DIMS, d.index + di, x.index + xj, f.index + fk);
            }
        }
    }
    return sum;
}

void flex_pair(double DX, double DPSI, double& X, double& PHI, double& SX, double& SPSI) {
    X = std::fabs(DX);
    SX = DX < 0.0 ? -1.0 : 1.0;
    const double a = std::fabs(DPSI);
    PHI = a <= 3.1415 ? a : 6.283 - a;
    SPSI = (DPSI > 3.1415 || (a < 3.1415 && DPSI < 0.0)) ? -1.0 : 1.0;
}

namespace {

// Values of tables FIRST..FIRST+N-1 at the pair's (X, Phi), multiplied by the signs SIGN[k].
void lookup(const FlexTables& T, int FIRST, int N, double DT, double X, double PHI, const double* SIGN,
            double* OUT) {
    ZERIN_REQUIRE(FIRST >= 1 && FIRST + N - 1 <= 10, "coefficient table number out of range");
    for (int k = 0; k < N; ++k) {
        const float* t = T.TABLE[FIRST - 1 + k];
        ZERIN_REQUIRE(t != nullptr, "coefficient table missing");
        OUT[k] = SIGN[k] * INTPOL(T.DIMS.data(), T.AXIS.data(), t, DT, X, PHI);
    }
}

} // namespace

void TABRAD(const FlexTables& T, int FIRST, double DX, double DPSI, double DT, double* OUT) {
    double x, phi, sx, sp;
    flex_pair(DX, DPSI, x, phi, sx, sp);
    const double sign[4] = {1.0, sp, sx, sp};
    lookup(T, FIRST, 4, DT, x, phi, sign, OUT);
}

void TABRA3(const FlexTables& T, int FIRST, double DX, double DPSI, double DT, double* OUT) {
    double x, phi, sx, sp;
    flex_pair(DX, DPSI, x, phi, sx, sp);
    const double sign[3] = {1.0, sx * sp, 1.0};
    lookup(T, FIRST, 3, DT, x, phi, sign, OUT);
}

} // namespace zerin
