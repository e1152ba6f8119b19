// Stand-ins for the spectral-sea services of the sea-state subsystem until spectral seas are built:
// the search of the n-th crest or trough of the sea surface and the phase shift of a spectral sea.
// Spectral seas cannot be set up yet, so each says so and counts an error instead of answering.
#pragma once

namespace zerin::standin {

/// Time of the N-th highest crest of the sea surface at POINT between T0 and T0 + TLEN, sampled every
/// DT: not available, "WAVEDATA of load type 8" and IERR decremented; returns 0.
double GtMxElev(double T0, double TLEN, double DT, const double* RECORD, const double* POINT, int& N, int LPU,
                int& IERR);
/// Time of the N-th lowest trough: not available, as GtMxElev.
double GtMinElev(double T0, double TLEN, double DT, const double* RECORD, const double* POINT, int& N,
                 int LPU, int& IERR);
/// Shifts the phases of a spectral sea by SHIFT seconds: not available, as GtMxElev.
void Loai08g(double SHIFT, double* RECORD, int LPU, int& IERR);

} // namespace zerin::standin
