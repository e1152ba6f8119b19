#include "loads/wind/section_loads.hpp"

#include <cmath>
#include <string>

#include "common/constants.hpp"
#include "common/nearest_integer.hpp"
#include "loads/wind/turbine_words.hpp"
#include "loads/wind/wind_models.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

using namespace turbine;

// Piecewise-linear look-up of the rows (angle, value...) of a table of N rows of STRIDE words at A:
// column COL of the row, extrapolated from the end segments.
double rows_at(double A, const double* TAB, int N, int STRIDE, int COL, double* SLOPE) {
    if (SLOPE != nullptr) *SLOPE = 0.0;
    if (N <= 0) return 0.0;
    if (N == 1) return TAB[COL];
    int i = 0; // segment i .. i+1
    while (i < N - 2 && A > TAB[STRIDE * (i + 1)]) ++i;
    const double a0 = TAB[STRIDE * i], a1 = TAB[STRIDE * (i + 1)];
    const double y0 = TAB[STRIDE * i + COL], y1 = TAB[STRIDE * (i + 1) + COL];
    const double s = a1 != a0 ? (y1 - y0) / (a1 - a0) : 0.0;
    if (SLOPE != nullptr) *SLOPE = s;
    return y0 + s * (A - a0);
}

} // namespace

void interp(double A, const double* TAB, int N, double& Y, double& DY) {
    double s = 0.0;
    Y = rows_at(A, TAB, N, 2, 1, &s);
    DY = s * kDegPerRadPi7;
}

void LOA_2011(const double* V, const double* T, double* VL, double& ALPHA, int, int&) {
    // TROT holds the matrix column by column with the local axes as rows: VL = T*V
    for (int i = 0; i < 3; ++i) VL[i] = T[i] * V[0] + T[i + 3] * V[1] + T[i + 6] * V[2];
    ALPHA = std::atan2(VL[2], -VL[1]) * 180.0 / kPi5;
    if (ALPHA < -180.0) ALPHA += 360.0;
    if (ALPHA > 180.0) ALPHA -= 360.0;
}

void LOA_2013(double ALPHA, const double* COEF, double* C, double* DC, int LUNIT, int& IERR) {
    const double* tab = COEF + (kTables - 1);
    for (int k = 0; k < 4; ++k) {
        const int n = nint_code(COEF[kCounts - 1 + k]);
        if (n < 0) {
            wind_error_line(LUNIT, "LOA_2013");
            IERR = -1;
            return;
        }
        interp(ALPHA, tab, n, C[k], DC[k]);
        tab += 2 * n;
    }
}

void LOA_2010(const double* VW, const double* VS, const double* T, const double* COEF, double* F, double* M,
              double TPREV, double TIME, double RHO, double* TBLADE, const int* MPTBLADE, int B,
              const int* MBLADE, const int* MPMBLADE, const double* UL, int IDYNST, int K,
              const double* SYRUP, int LUNIT, int& IERR) {
    auto failed = [&] {
        wind_error_line(LUNIT, "LOA_2010");
        IERR = -1;
    };
    if (K != 1 && K != 2) return failed();
    double* tb = B > 0 ? TBLADE + (MPTBLADE[B - 1] - 1) - 1 : nullptr; // tb[j] is word j
    const int* mb = B > 0 ? MBLADE + (MPMBLADE[B - 1] - 1) - 1 : nullptr;
    double vr[3], vl[3], a = 0.0, c[4], dc[4];
    for (int i = 0; i < 3; ++i) vr[i] = VW[i] - VS[i];
    const double aprev = tb != nullptr ? tb[kAngle1] : 0.0;
    const double fprev = tb != nullptr ? tb[kStall] : 0.0;
    int e = 0;
    LOA_2011(vr, T, vl, a, LUNIT, e);
    // Lift is normal and drag parallel to the inflow at the section: its direction is the geometric
    // angle, while the coefficients are read at the angle of attack (twist and relaxation added).
    const double ag = a;
    if (tb != nullptr) a = SYRUP[0] * aprev + (1.0 - SYRUP[0]) * (a + tb[kTwist]);
    if (e == 0) LOA_2013(a, COEF, c, dc, LUNIT, e);
    if (e != 0) return failed();
    const double vc = std::hypot(vl[1], vl[2]);
    double fnew = fprev;
    // dynamic stall: only blade elements keep a separation state; plain members use the static Cl
    if (IDYNST == 1 && tb != nullptr) {
        int n = 0;
        for (int k = 0; k < 4; ++k) n += nint_code(COEF[kCounts - 1 + k]);
        const double* ds = COEF + (kTables - 1) + 2 * n; // word 8 + 2N
        const double tau = vc >= 1e-12 ? 4.0 * COEF[kWidth - 1] / vc : 0.0;
        if (ds[0] == 1.0 && vc >= 1e-12 && tau >= 1e-12) {
            const int m = nint_code(ds[1]);
            const double* rows = ds + 2;
            const double fst = rows_at(a, rows, m, 4, 1, nullptr), clinv = rows_at(a, rows, m, 4, 2, nullptr),
                         clfs = rows_at(a, rows, m, 4, 3, nullptr);
            const double ex = std::exp(-(TIME - TPREV) / tau);
            fnew = (fprev - fst) * ex + fst;
            const double cold = c[2];
            double cl = clinv * fnew + (1.0 - fnew) * clfs;
            if (cl <= -1e10 || cl >= 1e10) cl = 0.0;
            if (std::abs(cl) > 0.1 && std::abs(cold) > 1e-12 && std::abs(cl / cold) > 10.0) {
                cl = cold;
                fnew = fprev;
            }
            c[2] = cl;
        }
    }
    const double q = 0.5 * RHO, u = vl[0], v = vl[1], w = vl[2], ar = ag / kDegPerRad3;
    const double H = COEF[kHeight - 1];
    const double D = nint_code(COEF[kSectKind - 1]) == 6 ? H : COEF[kWidth - 1];
    double fl[3], ml[3] = {0.0, 0.0, 0.0};
    fl[0] = q * D * c[0] * u * std::abs(u);
    const double dy = q * D * c[1] * v * vc, dz = q * D * c[1] * w * vc;
    const double drag = std::hypot(dy, dz);
    double L = q * H * c[2] * vc * vc;
    // Near the blade tip (r/R above 0.98) the lift falls linearly to nothing at the tip. The whole lift
    // is reduced before it is resolved: reduced in its thrust part alone it would no longer be normal
    // to the inflow, and a tip element would keep its full driving force while its momentum balance
    // sees the reduced lift (power then grows as a blade is refined towards the tip).
    if (tb != nullptr && tb[kRelRadius] > 0.98) {
        const double k = (1.0 - tb[kRelRadius]) / (1.0 - 0.98);
        L *= k;
        c[2] *= k;
    }
    double sa = std::sin(ar), ca = std::cos(ar);
    if (!std::isfinite(sa) || !std::isfinite(ca)) {
        sa = 0.0;
        ca = 1.0;
    }
    double lift = std::sqrt((L * sa) * (L * sa) + (L * ca) * (L * ca));
    fl[1] = dy + L * sa;
    fl[2] = dz + L * ca;
    ml[0] = q * H * H * c[3] * vc * vc;
    if (tb != nullptr) {
        const int pe = mb[kPitchElem];
        if (pe > 0) {
            const double* ul = UL + 12LL * (pe - 1);
            tb[kPitch] = (ul[3] - ul[9]) * 180.0 / kPi5;
        }
        tb[kPoint1] = 0.0;
        const int base = K == 1 ? kDrag1 : kDrag2, cb = K == 1 ? kCoef1 : kCoef2,
                  wb = K == 1 ? kWindNoInd1 : kWindNoInd2;
        tb[base] = drag;
        tb[base + 1] = lift;
        tb[base + 2] = a;
        for (int i = 0; i < 3; ++i) {
            tb[base + 3 + i] = vl[i];
            tb[base + 6 + i] = vr[i];
            tb[base + 9 + i] = VW[i];
            tb[wb + i] = VW[i] - tb[kInduced + i];
        }
        for (int i = 0; i < 4; ++i) tb[cb + i] = c[i];
        if (IDYNST == 1) tb[kStall] = fnew;
    }
    // back to global axes: F = T^T * Flocal
    for (int i = 0; i < 3; ++i) {
        F[i] = T[3 * i] * fl[0] + T[3 * i + 1] * fl[1] + T[3 * i + 2] * fl[2];
        M[i] = T[3 * i] * ml[0] + T[3 * i + 1] * ml[1] + T[3 * i + 2] * ml[2];
    }
}

} // namespace zerin
