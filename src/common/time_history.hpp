// Time histories: scalar functions of analysis time that scale load cases, prescribed
// displacements and control quantities; their values, the summed factor of a list of load
// entries, and the next break time (a kink, start or end the step control must not step over).
//
// A history record R holds doubles; integer fields are read as the nearest integer. R(1) is the
// type:
//   1 point table        R(2) n, R(3..2n+2) t1, f1, t2, f2, ... (times ascending)
//   2 harmonic           R(2) amplitude, R(3) period, R(4) phase (rad), R(5) start,
//                        R(6) cycles (0 = 1000), R(7) break points per period (0 = 8)
//   3 sine rise          R(2) break-time interval, R(3) final value (0 = 1), R(4) start,
//                        R(5) rise time, R(6) end time (0 = 1e6)
//   4 smooth step        R(2) start, R(3) end, R(4) final value (< -1e20 = 1), R(5) exponent (<= 0 = 2)
//   5 ramped harmonic    R(2) start, R(3) end of ramp, R(4) ramp exponent, R(5) amplitude,
//                        R(6) period, R(7) phase, R(8) cycles, R(9) break points per period
//   6 equidistant series R(2) n, R(3) time increment, R(4..n+3) values at 0, dt, 2dt, ...
//   7 integrated accel.  R(2) n, R(3..2n+2) t1, a1, t2, a2, ... : the displacement of a motion from
//                        rest at t1 whose acceleration is the point table (written by the
//                        conversion of prescribed accelerations, never read from input)
// Records are rows of TIMHST, MXTHST doubles each; history h starts at word (h-1)*MXTHST + 1.
// No value is -9.99e30; any value below -1e20 is an error.
//
// The evaluators report errors only by decrementing IERR; their value then has no meaning.
// GTTIMS keeps its break list in static storage: it is not reentrant.
#pragma once

namespace zerin {

/// The type of a history that the conversion of prescribed accelerations writes (type 7 above).
inline constexpr int kAccelerationHistoryType = 7;

/// Value of history record R at time T; an unknown type or an evaluator error decrements IERR.
double TimHist_Val(double T, const double* R, int& IERR);
/// Type 1: piecewise-linear in the point table, extrapolated beyond both ends; times must increase
/// (THist_Check), a value that is no finite number decrements IERR.
double THist_Points(double T, const double* R, int& IERR);
/// Type 2: A*sin(2pi(T-t0)/P - phase) from t0 over the given number of cycles, else 0.
double THist_Harmonic(double T, const double* R, int& IERR);
/// Type 3: quarter-sine rise from t0 over the rise time to F, held to the end time, then 0.
double THist_SineRise(double T, const double* R, int& IERR);
/// Type 4: smooth step from 0 at t1 to F at t2.
double THist_SCurve(double T, const double* R, int& IERR);
/// Type 5: harmonic times a smooth-step ramp.
double THist_RampHarm(double T, const double* R, int& IERR);
/// Type 6: linear interpolation in an equidistant series.
double THist_ConstInc(double T, const double* R, int& IERR);
/// Type 7: the displacement at T of a motion at rest until t1 whose acceleration is piecewise
/// linear in the point table (extrapolated beyond the last point as type 1 is): exact double
/// integral, a cubic in each interval. Fewer than two points decrement IERR.
double THist_AccPoints(double T, const double* R, int& IERR);
/// Smooth unit step of order N at X: 0 below 0, 1 above 1, value 1/2 at X = 1/2.
double THist_SCurveVal(double X, int N);
/// Linear interpolation in V(1..N) with spacing DT starting at 0, clamped at both ends;
/// -9.99e30 when N < 2.
double THist_EqTab(double X, const double* V, double DT, int N);
/// First point (2..n) of a type-1 record whose time is not above the one before; 0 when none.
int THist_Disorder(const double* R);
/// Input check of history record R of external number ID: the times of a point table (type 1)
/// increase from point to point; the first point whose time is not above the one before is written
/// with the history's number and IERR is decremented. Records of other types pass.
void THist_Check(const double* R, // in    history record
                 int ID,          // in    external history number
                 int LPU,         // in    listing unit
                 int& IERR);      // inout decremented on a time that does not increase
/// Summed factor at time T of NPAIR (entry, history) pairs: sum of COEF(3*entry)*value; pairs with
/// |coefficient| <= 1e-8 are skipped. IERR := -1 on the first failing history (partial sum returned).
double GTTFAC(const int* LIST,      // in  (entry, history) pairs, 2*NPAIR
              int NPAIR,            // in  number of pairs
              const double* TIMHST, // in  history records
              int MXTHST,           // in  doubles per record
              double T,             // in  time
              const double* COEF,   // in  coefficient table, 3 doubles per entry
              int LPU,              // in  print unit
              int& IERR);           // out -1 on error
/// TNEXT := the next break time after T of the histories of the NPAIR pairs, at most TEND.
void GTTIMS(const int* LIST,      // in  (entry, history) pairs, 2*NPAIR
            int NPAIR,            // in  number of pairs
            const double* TIMHST, // in  history records
            int MXTHST,           // in  doubles per record
            double T,             // in  current time
            double TEND,          // in  end time
            double DT,            // in  current step length
            double& TNEXT,        // out next break time
            int LPU,              // in  print unit
            int& IERR);           // inout decremented on error

} // namespace zerin
