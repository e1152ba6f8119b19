// Search of a crest or trough of the sea surface at a point: the time at which the surface reaches its
// highest crest or lowest trough, or the N-th retained one, stepping through a time window. The
// spooling of a spectral sea starts its simulation there.
#pragma once

namespace zerin {

/// Crests (and troughs) a search can rank.
inline constexpr int kCrestTable = 100;

/// Time of the N-th highest crest of the surface of record R at point P, sampled from T0 every DT while
/// the time stays below T1 (N = 1: the highest; for N > 1 crests closer than the period R(3) count once).
/// N comes back 0 (and the time 0) when fewer crests were found than asked for, for a rank above 100 and
/// for a time step that is not positive (the last with "*** ERROR IN GtMxElev ***" on LPU). Faults of
/// SEALEV are counted by the search alone.
double GtMxElev(double T0,       // in    start time, s
                double T1,       // in    end time, s
                double DT,       // in    time step, s
                const double* R, // in    load record
                const double* P, // in    point x, y, z and gravity
                int LPU,         // in    listing unit
                int& N);         // inout rank wanted; 0 when not found
/// Time of the N-th lowest trough, as GtMxElev.
double GtMinElev(double T0, double T1, double DT, const double* R, const double* P, int LPU, int& N);

} // namespace zerin
