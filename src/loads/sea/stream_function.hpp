// Stream-function wave (load type 4): a steady nonlinear regular wave whose stream function is a sum
// of N harmonics sinh(n k z) cos(n theta) plus a uniform current and a linear current shear, solved
// for the given height, period and depth by damped least-squares Newton passes on the Bernoulli
// condition along the surface, with the wave height and the mean level as side conditions. The
// solution works in feet and seconds with g = 32.17 ft/s^2, order N = 10, and samples the surface at
// 61 points theta_j = (j - 1) 0.05235988 from the crest (0) to the trough (pi).
//
// Special data (Q(i) = R(is + i), is = LOASPC(R), R(is) = 1681): Q(1..5) = 11, 21, 34, 827, 1620 the
// offsets of the parameter block, the solution, the cosine, sine and surface tables; Q(11) N, Q(12)
// the points, Q(13), Q(14) the currents at bottom and surface (ft/s), Q(15) the shear, Q(16) the wave
// number (1/m), Q(17) the wave length (m); Q(21..N+22) the solution X: X(1) the length (ft),
// X(2..N+1) the harmonics, X(N+2) the surface value; cos(n theta_j) at Q(34 + 61 n + j - 1), sine
// alike from Q(827); the surface elevations (ft) at Q(1620..1680).
//
// Tables passed to the routines below: COS and SIN hold cos(n theta_j) at [61 n + j - 1] (column 0
// unused), so they take 61 (N + 1) words; ETA 61 words; X N + 2 words.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

inline constexpr int kStrmOrder = 10;  // order of the load type's solution
inline constexpr int kStrmPoints = 61; // surface points over half a wave
inline constexpr int kStrmMaxOrder = 50;

/// Outcome of a stream-function solution.
enum StrmStatus {
    kStrmSolved = 0,
    kStrmDiverging = -1,  // diverging with damping left: restart with less damping
    kStrmImpossible = -2, // diverging with the damping exhausted
    kStrmSingular = -3,   // the Newton system has a zero pivot
    kStrmNotFinite = -4,  // a residual or the solution is not finite
    kStrmOrder50 = -5,    // the order exceeds 50
    kStrmBadInput = -6,   // height, period or depth not usable
};

/// Stream-function load type: SIZE 1681. INIT solves the wave (StrmSet) and fills the tables; a wave
/// that cannot be solved writes "*** ERROR IN LOAI04 ***" with its reason and decrements IERR.
void LOAI04(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);

/// Set-up of the special data Q (Q(1) = R(is + 1)) of record R with currents U1, U2 (m/s), order N and
/// NP points; progress and warnings on the screen LTO; ISTAT a StrmStatus.
void StrmSet(const double* R, double* Q, double U1, double U2, int N, int NP, int LTO, int& ISTAT);

/// Solution driver (lengths in feet): restarts with damping 0.3, 0.2, 0.1 while the passes diverge and
/// ends with ISTAT kStrmImpossible when the damping is exhausted. MODE > 0 only evaluates StrmKin at
/// table point MODE and height Z into V and A.
void StrmSolve(double H, double T, double D, int N, double U1, double U2, int MODE, double Z, double* X,
               double* COS, double* SIN, double* ETA, double& S, double* V, double* A, int LTO, int& ISTAT);

/// One solution run with damping DAMP from the start values in X: NITER + 1 passes of surface, Newton
/// correction and error sum; returns a StrmStatus (kStrmDiverging with DAMP lowered by 0.1 when the
/// error grows and damping is left). PASSES counts the passes made.
int StrmIter(double H, double T, double D, int N, double U1, double S, int NITER, double& DAMP, double* X,
             double* COS, double* SIN, double* ETA, int LTO, int& PASSES);

/// Surface pass: every eta_j solved from its current value; EH = H - (eta_1 - eta_61).
void StrmSurf(double H, double T, double D, int N, double U1, double S, const double* X, const double* COS,
              double* ETA, double& EH);

/// Surface elevation at table point J by at most 20 corrected Newton steps from ETA; false when it
/// does not converge (the last value is kept).
bool StrmEta(double& ETA, int J, double T, double D, int N, double U1, double S, const double* X,
             const double* COS);

/// Residual F and derivative FP of the surface condition at elevation ETA and table point J.
void StrmPsi(double ETA, int J, double T, double D, int N, double U1, double S, const double* X,
             const double* COS, double& F, double& FP);

/// One linearised least-squares correction of X with damping DAMP (none when LAST); EB the Bernoulli
/// error, EM the mean-level error; KS 1 when the system is singular (X then unchanged).
void StrmNewton(double H, double T, double D, int N, double U1, double S, double DAMP, bool LAST, double* X,
                const double* COS, const double* SIN, const double* ETA, double& EB, double& EM, int& KS);

/// Gaussian elimination with partial pivoting of the M x M matrix A (by columns) with right side B;
/// the solution is left in B. KS := 1 at a zero pivot (A and B then partly reduced), else 0.
void StrmGauss(double* A, double* B, int M, int& KS);

/// Velocities V(1) horizontal, V(2) vertical and accelerations A(1), A(2) (ft, s) at table point J and
/// height Z above the bottom; N1 = N + 1. V(2) and A(1) hold for the first half wave; callers multiply
/// them by the phase sign of LOA04C.
void StrmKin(const double* X, const double* COS, const double* SIN, int N1, int J, double T, double S,
             double U1, double Z, double* V, double* A);

/// Table point J (1..NP) and phase sign SG of the phase (2 pi/T) t - PHI - K XP.
void LOA04C(double T, double TW, double PHI, double K, double XP, int NP, int& J, double& SG);

/// Surface elevation (m) of the special data Q at time T and projected coordinate XP: the nearest
/// tabulated point.
double StrmElev(double T, double TW, double PHI, const double* Q, double XP);

/// Sea-surface elevation of a stream-function record (type 4): the ramp factor times StrmElev.
double SEAL04(double T, const double* R, const double* P, int LPU, int& IERR);

} // namespace zerin
