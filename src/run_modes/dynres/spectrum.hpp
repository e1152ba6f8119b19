// Fourier transform of a channel and its smoothed one-sided auto-spectrum, in single precision as
// the dynamic-result series are (sums are formed in double precision and stored in single):
// COMFFT prepares the record (mean removed, zero-padded to a power of two) and transforms it,
// AUTSPC averages 2c+1 raw periodogram lines into each smoothed line, SPCRMS gives the standard
// deviation from the spectrum.
//
// A transform of NFFT points is held as NFFT (real, imaginary) pairs of floats, index k = 0 ...
// NFFT - 1 for the frequency k / (NFFT DT).
#pragma once

namespace zerin {

/// For N > 0 the smallest p with 2^p >= N; for N < 0 the largest p with 2^p <= |N|; 0 for N = 0.
int ILOG2(int N);

/// In-place complex transform of NFFT points: ISIGN +1 forward, C_k = (1/NFFT) sum x_n
/// exp(-2 pi i k n / NFFT); other signs the backward transform without scaling. A length that is
/// not a power of two is refused with ISTAT := -(largest power of two below it), C unchanged.
void FFTR2(int ISIGN, // in    +1 forward (scaled), else backward
           float* C,  // inout NFFT (real, imaginary) pairs
           int NFFT,  // in    number of points
           int& ISTAT // out   0 or -(largest power of two below NFFT)
);

/// Transform of samples I1 to I2 of X (I1 = INT(TSTART/DT) >= 1, I2 = INT(TEND/DT) or NPTS):
/// N points, mean removed, zero-padded to NFFT = 2^ILOG2(N); F1 = NFFT/N. Messages on LPU > 5.
void COMFFT(int MAXN,       // in    capacity: the largest NFFT that W and C hold
            const float* X, // in    NPTS samples
            int NPTS,       // in    number of samples
            float DT,       // in    sampling interval, seconds
            float TSTART,   // in    start time
            float TEND,     // in    end time
            float* W,       // ws    MAXN reals (the record)
            int LPU,        // in    message unit
            int& N,         // out   points used
            int& NFFT,      // out   transform length
            float& F1,      // out   power-correction factor NFFT/N
            float* C,       // out   NFFT (real, imaginary) pairs
            int& IERR       // out   0, 1 on failure
);

/// Smoothed one-sided auto-spectrum of a forward transform: P_k = |C_k|^2 (k = 0 ... NFFT/2);
/// NOUT = (NFFT/2)/NC lines S_1 ... S_NOUT at the step DF = NC/(NFFT DT), line k the average of
/// the 2NC+1 raw lines around (k-1) NC, scaled by e = 2 F1/((2NC+1)/(NFFT DT)).
void AUTSPC(const float* C, // in    NFFT (real, imaginary) pairs
            int NFFT,       // in    transform length
            float DT,       // in    sampling interval
            int NC,         // in    smoothing half-width c (>= 1)
            float F1,       // in    power-correction factor
            float* P,       // out   NFFT/2 + 1 periodogram values
            float* S,       // out   NOUT spectral lines
            int& NOUT,      // out   number of lines
            float& DF       // out   frequency step of the lines, Hz
);

/// Standard deviation from a spectrum: sqrt(DF (S_1 + ... + S_NOUT)), 0 when NOUT < 1.
float SPCRMS(const float* S, int NOUT, float DF);

} // namespace zerin
