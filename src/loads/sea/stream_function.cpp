/*
 * Computes a stream-function wave numerically and tabulates half of it for later lookup. LOAI04
 * calls StrmSet, which converts to feet and runs StrmSolve; that sets linear start values and lets
 * StrmIter alternate between locating the surface (StrmSurf) and correcting the unknowns
 * (StrmNewton). A growing error restarts the solution from the start values with less damping. The
 * unknowns X hold the wave length first, then the N coefficients, then the stream-function value
 * at the surface. SEAL04 afterwards only picks the nearest tabulated surface point and applies the
 * ramp, so it needs a record that was set up successfully.
 */
#include "loads/sea/stream_function.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "common/constants.hpp"
#include "common/nearest_integer.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_level.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

constexpr double kGravity = 32.17;    // ft/s^2
constexpr double kFoot = 0.3048;      // metres per foot
constexpr double kStep = 0.05235988;  // phase step between the surface points
constexpr double kTwoPiX = 6.2831854; // two pi of the start values
constexpr double kTwoPiK = 6.2831855; // two pi of the wave number in the passes
constexpr int kPasses = 20;           // NITER: the passes are NITER + 1
constexpr int kEtaSteps = 20;         // steps of one surface point

// The last elevation of SEAL04, returned again for a record of another type.
struct StreamLast {
    double seal04 = 0.0;
};
RunBlock<StreamLast> STRMLS;

// cos(n theta_j) of a table, n = 1..N, j = 1..61.
inline double tab(const double* T, int n, int j) {
    return T[kStrmPoints * n + j - 1];
}

// Weights 1, 4, 2, ..., 4, 1 need an even number of intervals, which the 61 points give with 60.
// The weights add up to 180.
double simpson_weight(int j) {
    if (j == 1 || j == kStrmPoints) return 1.0;
    return j % 2 == 0 ? 4.0 : 2.0;
}

std::string status_text(int status) {
    switch (status) {
    case kStrmImpossible:
        return "Stream-function solution diverges with every damping (convergence impossible)";
    case kStrmSingular:
        return "Stream-function solution: singular Newton system";
    case kStrmNotFinite:
        return "Stream-function solution: residuals or coefficients not finite";
    case kStrmOrder50:
        return "Order of the stream-function theory exceeds 50";
    default:
        return "Illegal Height, Period or Depth";
    }
}

} // namespace

// F is zero where the trial elevation lies on the surface streamline. FP, its slope with ETA, is
// also the horizontal velocity at that point seen from the moving crest, which StrmNewton computes
// again as u. Heights z count from the sea bed.
void StrmPsi(double ETA, int J, double T, double D, int N, double U1, double S, const double* X,
             const double* COS, double& F, double& FP) {
    const double k = kTwoPiX / X[0], cp = X[0] / T - U1, z = D + ETA;
    F = X[N + 1] - cp * ETA + S * z * z / 2.0;
    FP = S * z - cp;
    for (int n = 1; n <= N; ++n) {
        const double nk = n * k, cs = tab(COS, n, J);
        F -= X[n] * std::sinh(nk * z) * cs;
        FP -= X[n] * nk * std::cosh(nk * z) * cs;
    }
}

// ETA is both start value and result: the root search opens with one plain Newton step and then
// uses the last two points. On failure ETA takes the last finite value, if there is one.
bool StrmEta(double& ETA, int J, double T, double D, int N, double U1, double S, const double* X,
             const double* COS) {
    double e1 = ETA, f1 = 0, d1 = 0;
    StrmPsi(e1, J, T, D, N, U1, S, X, COS, f1, d1);
    double e2 = e1 - f1 / d1;
    for (int step = 1; step <= kEtaSteps; ++step) {
        double f2 = 0, d2 = 0;
        StrmPsi(e2, J, T, D, N, U1, S, X, COS, f2, d2);
        // Equal iterates have to stop here, since the step below divides by their difference.
        if (f2 == 0.0 || e2 == e1) {
            ETA = e2;
            return std::isfinite(e2);
        }
        const double r = f2 / d2, de = e2 - e1;
        // A Newton step with a curvature term, where half the second derivative is estimated from
        // values and slopes at both points. For f = x^2 with points 1 and 3 the estimate is (12 +
        // 2 - 3 x 4) / 2 = 1, which is exact.
        const double e3 = e2 - r * (1.0 + r * ((2.0 * d2 + d1) - 3.0 * (f2 - f1) / de) / (de * d2));
        if (!std::isfinite(e3)) break; // kept at the last finite value; the passes see the error
        if (std::fabs((e3 - e2) / e3) < 0.001) {
            ETA = e3;
            return true;
        }
        e1 = e2, f1 = f2, d1 = d2;
        e2 = e3;
    }
    if (std::isfinite(e2)) ETA = e2;
    return false;
}

// Each point starts from its elevation of the previous pass. Point 1 is the crest and point 61 the
// trough, 60 steps of 3 degrees apart, so EH is the height still lacking. Failed points are not
// reported here; they show up in the residuals.
void StrmSurf(double H, double T, double D, int N, double U1, double S, const double* X, const double* COS,
              double* ETA, double& EH) {
    for (int j = 1; j <= kStrmPoints; ++j) StrmEta(ETA[j - 1], j, T, D, N, U1, S, X, COS);
    EH = H - (ETA[0] - ETA[kStrmPoints - 1]);
}

// Gaussian elimination with row exchanges on a matrix stored by columns. A is destroyed and B
// becomes the solution. KS = 1 is raised only for a pivot of exactly zero; NaN passes through and
// is caught by the finiteness tests of StrmIter.
void StrmGauss(double* A, double* B, int M, int& KS) {
    KS = 0;
    auto a = [&](int i, int j) -> double& { return A[static_cast<std::size_t>(j - 1) * M + (i - 1)]; };
    for (int c = 1; c <= M; ++c) {
        // -- the largest pivot on or below the diagonal, the first one on ties --
        int p = c;
        for (int i = c + 1; i <= M; ++i)
            if (std::fabs(a(i, c)) > std::fabs(a(p, c))) p = i;
        if (a(p, c) == 0.0) {
            KS = 1;
            return;
        }
        if (p != c) {
            for (int j = 1; j <= M; ++j) std::swap(a(p, j), a(c, j));
            std::swap(B[p - 1], B[c - 1]);
        }
        const double piv = a(c, c);
        for (int j = c; j <= M; ++j) a(c, j) /= piv;
        B[c - 1] /= piv;
        for (int i = c + 1; i <= M; ++i) {
            const double f = a(i, c);
            if (f == 0.0) continue;
            for (int j = c; j <= M; ++j) a(i, j) -= f * a(c, j);
            B[i - 1] -= f * B[c - 1];
        }
    }
    // The pivot rows were scaled to a unit diagonal, so the back substitution needs no division
    // and the last unknown is ready.
    for (int i = M - 1; i >= 1; --i)
        for (int j = i + 1; j <= M; ++j) B[i - 1] -= a(i, j) * B[j - 1];
}

// One damped least-squares step. The Bernoulli head should be the same at all surface points, so
// the step reduces its scatter about the mean, while two extra equations hold the mean elevation
// at zero and the height at H. That makes N + 2 unknowns plus two multipliers, hence M = N + 4.
// ETA must belong to the current X, which is why StrmSurf runs first.
void StrmNewton(double H, double T, double D, int N, double U1, double S, double DAMP, bool LAST, double* X,
                const double* COS, const double* SIN, const double* ETA, double& EB, double& EM, int& KS) {
    KS = 0;
    const int NU = N + 2, M = N + 4, NP = kStrmPoints;
    const double k = kTwoPiK / X[0], c = X[0] / T, dt3 = kStep / 3.0;
    // B_j, the changes Y and D of each point with each unknown (rows j, columns m)
    std::vector<double> B(NP), Y(static_cast<std::size_t>(NP * NU)), Dm(static_cast<std::size_t>(NP * NU));
    auto y = [&](int j, int m) -> double& { return Y[static_cast<std::size_t>((j - 1) * NU + m - 1)]; };
    auto dd = [&](int j, int m) -> double& { return Dm[static_cast<std::size_t>((j - 1) * NU + m - 1)]; };
    std::vector<double> Pu(NU), Pw(NU);
    for (int j = 1; j <= NP; ++j) {
        const double eta = ETA[j - 1], z = D + eta;
        double Su = 0, Sw = 0, Suz = 0, Swz = 0, y1 = 0, pu1 = 0, pw1 = 0;
        for (int n = 1; n <= N; ++n) {
            const double nk = n * k, cs = tab(COS, n, j), sn = tab(SIN, n, j);
            const double an = X[n] * cs, bn = X[n] * sn;
            const double Cn = std::cosh(nk * z), Sn = std::sinh(nk * z);
            Su -= nk * Cn * an;
            Sw -= nk * Sn * bn;
            Suz -= nk * nk * Sn * an;
            Swz -= nk * nk * Cn * bn;
            y1 += nk * z / X[0] * Cn * an;
            pu1 += an * (nk / X[0] * Cn + nk * nk * (z / X[0]) * Sn);
            pw1 += bn * (nk / X[0] * Sn + nk * nk * (z / X[0]) * Cn);
            Pu[n] = -nk * Cn * cs;
            Pw[n] = -nk * Sn * sn;
            y(j, n + 1) = Sn * cs; // divided by u below
        }
        const double u = Su + S * z + U1 - c;
        // The factor is 1 / (2 x 32.17), so B is velocity head plus elevation in feet.
        B[j - 1] = (u * u + Sw * Sw) * 0.015542431720828177 + eta;
        // Column 1 is the change of elevation with the wave length. The Y columns follow from
        // keeping F of StrmPsi at zero: minus its derivative by the unknown, divided by its slope
        // u.
        y(j, 1) = (eta / T - y1) / u;
        for (int n = 1; n <= N; ++n) y(j, n + 1) /= u;
        y(j, NU) = -1.0 / u;
        Pu[0] = pu1, Pw[0] = pw1, Pu[NU - 1] = Pw[NU - 1] = 0.0;
        for (int m = 1; m <= NU; ++m) {
            const double cm = m == 1 ? 1.0 / T : 0.0, ym = y(j, m);
            // The total change of the head: directly through the elevation, through the velocities
            // at a fixed point, and through the velocities met at the shifted surface. Only the
            // wave length changes the celerity, by 1 / T.
            dd(j, m) =
                ym + (u / kGravity) * (Pu[m - 1] + Suz * ym - cm) + (Sw / kGravity) * (Pw[m - 1] + Swz * ym);
        }
    }
    // -- means over the half wave and the Bernoulli error --
    const double mean = kStep / 9.424778;
    double Bbar = 0;
    std::vector<double> Dbar(NU, 0.0);
    for (int j = 1; j <= NP; ++j) {
        const double w = simpson_weight(j);
        Bbar += w * B[j - 1];
        for (int m = 1; m <= NU; ++m) Dbar[m - 1] += w * dd(j, m);
    }
    Bbar *= mean;
    for (double& v : Dbar) v *= mean;
    double eb = 0, etasum = 0;
    for (int j = 1; j <= NP; ++j) {
        eb += simpson_weight(j) * (B[j - 1] - Bbar) * (B[j - 1] - Bbar);
        etasum += simpson_weight(j) * ETA[j - 1];
    }
    EB = std::sqrt(eb);
    EM = dt3 * etasum / kPi7;
    // The closing pass only measures the errors; correcting X here would leave it out of step with
    // the surface in ETA.
    if (LAST) return;
    // -- the bordered normal equations --
    std::vector<double> A(static_cast<std::size_t>(M * M), 0.0), R(M, 0.0);
    auto a = [&](int i, int j) -> double& { return A[static_cast<std::size_t>((j - 1) * M + i - 1)]; };
    for (int m = 1; m <= NU; ++m) {
        double rhs = 0, im = 0;
        for (int j = 1; j <= NP; ++j) {
            const double w = simpson_weight(j), dm = dd(j, m) - Dbar[m - 1];
            rhs += w * (Bbar - B[j - 1]) * dm;
            im += w * y(j, m);
            // Only the upper triangle is summed; the loop after it scales each entry and mirrors
            // it, so the matrix is symmetric when the borders are added.
            for (int r = m; r <= NU; ++r) a(m, r) += w * dm * (dd(j, r) - Dbar[r - 1]);
        }
        for (int r = m; r <= NU; ++r) {
            a(m, r) *= dt3;
            a(r, m) = a(m, r);
        }
        R[m - 1] = dt3 * rhs;
        // The third row from these borders asks that the corrected elevations integrate to zero,
        // the fourth that crest minus trough equals H. Their right-hand sides are the present
        // shortfalls.
        a(m, N + 3) = a(N + 3, m) = dt3 * im;
        a(m, N + 4) = a(N + 4, m) = y(1, m) - y(NP, m);
    }
    R[N + 2] = -dt3 * etasum;
    R[N + 3] = H + ETA[NP - 1] - ETA[0];
    StrmGauss(A.data(), R.data(), M, KS);
    if (KS != 0) return;
    // Only a fraction of the step is taken: with DAMP = 0.3 a computed change of 10 ft in wave
    // length moves X[0] by 3 ft. The two multipliers at the end of R are not used.
    for (int m = 1; m <= NU; ++m) X[m - 1] += DAMP * R[m - 1];
}

// Starts from a flat surface and runs NITER corrections plus one measuring pass. No tolerance ends
// the loop early, so a solved status means that the error never exceeded that of the first pass
// and all values are finite, not that a set accuracy was reached.
int StrmIter(double H, double T, double D, int N, double U1, double S, int NITER, double& DAMP, double* X,
             double* COS, double* SIN, double* ETA, int LTO, int& PASSES) {
    PASSES = 0;
    for (int j = 1; j <= kStrmPoints; ++j) {
        ETA[j - 1] = 0.0;
        double th = 0.0;
        for (int i = 1; i < j; ++i) th += kStep; // the phase step accumulated, as the table is built
        for (int n = 1; n <= N; ++n) {
            COS[kStrmPoints * n + j - 1] = std::cos(n * th);
            SIN[kStrmPoints * n + j - 1] = std::sin(n * th);
        }
    }
    double E0 = 0.0;
    for (int p = 1; p <= NITER + 1; ++p) {
        PASSES = p;
        double EH = 0, EB = 0, EM = 0;
        int ks = 0;
        StrmSurf(H, T, D, N, U1, S, X, COS, ETA, EH);
        StrmNewton(H, T, D, N, U1, S, DAMP, p == NITER + 1, X, COS, SIN, ETA, EB, EM, ks);
        if (ks != 0) return kStrmSingular;
        const double E = std::fabs(EB) + std::fabs(EH) + std::fabs(EM);
        if (p == 1) E0 = E;
        // a residual that is not finite diverges as surely as one that grows
        if (E > E0 || !std::isfinite(E)) {
            // Rounding to tenths makes the damping step cleanly through 0.3, 0.2, 0.1 and 0. Plain
            // subtraction could leave a tiny positive rest and cause one more restart.
            DAMP = std::round(10.0 * DAMP - 1.0) / 10.0;
            if (DAMP > 0.0) {
                unit_write(LTO, "          SOLUTION DIVERGING---PROGRAM IS RESTARTING WITHDAMPING");
                return kStrmDiverging;
            }
            unit_write(LTO, "");
            unit_write(LTO, "");
            unit_write(LTO, " *****************************************");
            unit_write(LTO, " **********CONVERGENCE IMPOSSIBLE *****");
            unit_write(LTO, " **********************************************");
            unit_write(LTO, "                      CHECK INPUT VARIABLES   ");
            return kStrmImpossible;
        }
    }
    for (int m = 0; m < N + 2; ++m)
        if (!std::isfinite(X[m])) return kStrmNotFinite;
    for (int j = 0; j < kStrmPoints; ++j)
        if (!std::isfinite(ETA[j])) return kStrmNotFinite;
    return kStrmSolved;
}

// Two uses share this entry. A positive MODE is the number of a phase point and asks for the
// kinematics there from an existing solution, with S as input; otherwise the wave is solved and S
// is set from the two currents.
void StrmSolve(double H, double T, double D, int N, double U1, double U2, int MODE, double Z, double* X,
               double* COS, double* SIN, double* ETA, double& S, double* V, double* A, int LTO, int& ISTAT) {
    ISTAT = kStrmSolved;
    if (MODE > 0) {
        StrmKin(X, COS, SIN, N + 1, MODE, T, S, U1, Z, V, A);
        return;
    }
    if (N > kStrmMaxOrder) {
        unit_write(LTO, " THE THEORY ORDER CAN NOT EXCEED 50");
        ISTAT = kStrmOrder50;
        return;
    }
    // The negated comparisons also refuse NaN. A height of zero is accepted.
    if (!(H >= 0.0) || !(T > 0.0) || !(D > 0.0) || !std::isfinite(H) || !std::isfinite(T) ||
        !std::isfinite(D) || N < 1) {
        ISTAT = kStrmBadInput;
        return;
    }
    double damp = 0.3;
    S = (U2 - U1) / D;
    // -- breaking indicator: a warning only --
    const double b = 0.873 * std::tanh(0.8935 * D / (T * T));
    if (H / (T * T) - 0.01 - b > 0.0) {
        unit_write(LTO, " **** WAVE HEIGHT EXCEEDS BREAKING WAVE HEIGHT OF APPROXIMATELY" +
                            ed::F(b * T * T, 8, 2) + " FEET ****");
        unit_write(LTO, "    CHECK INPUT PARAMETERS.");
        unit_write(LTO, " " + std::string(70, '*'));
    }
    const double r = (H / (T * T)) / b;
    // X is rebuilt on each round, because a diverged attempt has spoiled it. The loop ends since
    // every restart lowers damp, and at zero StrmIter reports the solution as impossible.
    for (;;) {
        // -- start values: the linear wave length lengthened with the steepness --
        const double w = kTwoPiX / T, k0 = w * w / kGravity;
        const double L = kTwoPiX * std::sqrt(std::tanh(k0 * D)) / k0;
        // A wave at half the breaking steepness starts 5 percent longer than the linear wave, one
        // at the breaking steepness 20 percent.
        X[0] = L * (1.0 + 0.2 * r * r);
        // The linear-wave coefficient, evaluated at crest height. It is negative, which makes the
        // velocity under the crest point forwards in the sums of StrmKin.
        X[1] = -X[0] * H / (2.0 * T * std::sinh(kTwoPiX * (H / 2.0 + D) / X[0]));
        for (int m = 2; m < N + 2; ++m) X[m] = 0.0;
        int passes = 0;
        const int status = StrmIter(H, T, D, N, U1, S, kPasses, damp, X, COS, SIN, ETA, LTO, passes);
        if (status == kStrmDiverging) continue; // restarted with the lowered damping
        ISTAT = status;
        return;
    }
}

// N1 is the order plus one, and J selects the phase from the tables. Z counts from the sea bed in
// feet, and the results are in feet and seconds.
void StrmKin(const double* X, const double* COS, const double* SIN, int N1, int J, double T, double S,
             double U1, double Z, double* V, double* A) {
    const int N = N1 - 1;
    const double k = kTwoPiK / X[0], Uc = S * Z + U1;
    double Su = 0, Sw = 0, Sx = 0, Sz = 0;
    for (int n = 1; n <= N; ++n) {
        const double nk = n * k, an = tab(COS, n, J) * X[n], bn = tab(SIN, n, J) * X[n];
        const double ch = std::cosh(nk * Z), sh = std::sinh(nk * Z);
        Su -= nk * ch * an;
        Sw -= nk * bn * sh;
        Sx += bn * nk * nk * ch;
        Sz -= an * nk * nk * sh;
    }
    V[0] = Su + Uc;
    V[1] = -Sw;
    // Seen from the crest the wave is steady, so the accelerations come from velocity times
    // gradient alone, and r is the horizontal velocity in that frame. The signs follow a phase
    // that grows with time and falls along the wave, as in LOA04C.
    const double r = Su + Uc - X[0] / T;
    A[0] = -(Sx * r + Sw * Sz);
    A[1] = Sz * r - Sw * Sx;
}

// Folds a phase onto the tabulated half wave and rounds to the nearest point. For th = -4 and 61
// points, a = 4 folds to 2.283, which is 43.6 steps, so J = 45. SG keeps the sign of the sine,
// which the folding loses, and must be taken before the absolute value.
void LOA04C(double T, double TW, double PHI, double K, double XP, int NP, int& J, double& SG) {
    const double th = (6.283185 / TW) * T - PHI - K * XP;
    SG = std::sin(th) >= 0.0 ? 1.0 : -1.0;
    double a = std::fabs(th);
    if (std::isfinite(a))
        a = std::fmod(a, 6.283185959); // the full turns taken off at once
    else
        a = 0.0;
    if (a > kPi6SpPrinted) a = kTwoPi6SpPrinted - a;
    J = nint_code((NP - 1) * a / kPi6SpPrinted) + 1;
    if (J > NP) J -= NP;
}

double StrmElev(double T, double TW, double PHI, const double* Q, double XP) {
    int j = 0;
    double sg = 1.0;
    LOA04C(T, TW, PHI, Q[15], XP, nint_code(Q[11]), j, sg);
    // The elevation is the same on both sides of the crest, so the sign is not needed. J counts
    // from 1 and the surface table starts at Q[1619], hence the offset 1618.
    return Q[1618 + j] * kFoot;
}

// The description block is written only after success, so Q[10] to Q[19] keep their old contents
// when ISTAT reports a fault.
void StrmSet(const double* R, double* Q, double U1, double U2, int N, int NP, int LTO, int& ISTAT) {
    const double H = 2.0 * R[1] / kFoot, T = R[2], D = R[6] / kFoot, u1 = U1 / kFoot, u2 = U2 / kFoot;
    // The first five words are the starts of the parts, counted from 1: 21 is Q[20], 34 is Q[33].
    // X has 13 words, which must hold N + 2 values, so the order may be 11 at most. Each table has
    // 793 = 13 x 61 words, and the surface ends at word 1680.
    const double head[10] = {11, 21, 34, 827, 1620, 0, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) Q[i] = head[i];
    double S = 0.0, V[2], A[2];
    StrmSolve(H, T, D, N, u1, u2, 0, 0.0, Q + 20, Q + 33, Q + 826, Q + 1619, S, V, A, LTO, ISTAT);
    if (ISTAT != kStrmSolved) return;
    const double Lm = Q[20] * kFoot;
    // StrmElev reads NP and the wave number back from this block at Q[11] and Q[15]. The wave
    // number is per metre, while the currents stay in feet per second.
    const double block[10] = {double(N), double(NP), u1, u2, S, 6.283185 / Lm, Lm, 0, 0, 0};
    for (int i = 0; i < 10; ++i) Q[10 + i] = block[i];
}

void LOAI04(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR) {
    if (load_type_message(R, MSG, 4, 1681, "LOAI04", SIZE, LOAUNT, LPU, IERR) != LoadTypeStep::init) return;
    if (wave_height_refused(R, "LOAI04", LPU, IERR)) return;
    const int is = LOASPC(R);
    R[is - 1] = 1681.0;
    int status = 0;
    // Q begins right after the size word: 1 + 1680 words give the 1681 stored there. Both currents
    // are zero for this load type.
    StrmSet(R, R + is, 0.0, 0.0, kStrmOrder, kStrmPoints, LOAUNT[1], status);
    if (status != kStrmSolved) {
        load_type_fault(LPU, "LOAI04", status_text(status));
        unit_write(LPU, "  Wave Height, Period, Depth : " + ed::F(2.0 * R[1], 10, 3) + ed::F(R[2], 10, 3) +
                            ed::F(R[6], 10, 3));
        --IERR;
        return;
    }
    // the solution need not reach the height asked for (a steep wave near breaking): the wave of
    // the analysis is the one solved, and its height is told
    const double* eta = R + is + 1619; // the surface table, feet above still water, crest first
    const double asked = 2.0 * R[1], reached = (eta[0] - eta[kStrmPoints - 1]) * kFoot;
    // The tolerance is 0.1 percent: for 10 m asked, a solved wave of 9.98 m is reported. IERR
    // stays as it is, since the analysis goes on with the solved wave.
    if (std::fabs(reached - asked) > 1.0e-3 * asked) {
        const std::string lines[2] = {
            "  *** WARNING: Stream Function Wave height reached :" + ed::F(reached, 10, 3),
            "      Wave height asked for                       :" + ed::F(asked, 10, 3)};
        unit_write(LPU, "");
        for (const std::string& l : lines) unit_write(LPU, l);
        if (LOAUNT[1] != LPU)
            for (const std::string& l : lines) unit_write(LOAUNT[1], l);
    }
    load_type_screen(LOAUNT[1], "Special Data generated for Stream Function Wave ");
}

double SEAL04(double T, const double* R, const double* P, int LPU, int& IERR) {
    if (!elevation_type_ok(R, 4, "SEAL04", LPU, IERR)) return STRMLS->seal04;
    const int is = LOASPC(R);
    const double xp = projected_coordinate(R, P);
    // The result is also kept in the run block, as it is what a later call with a record of
    // another type returns.
    STRMLS->seal04 = WavRampFac(T, R[2], xp, R + 7) * StrmElev(T, R[2], R[4], R + is, xp);
    return STRMLS->seal04;
}

} // namespace zerin
