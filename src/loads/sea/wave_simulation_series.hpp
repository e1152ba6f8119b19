// Series tools of the irregular-wave simulation: the complex fast Fourier transform, the move of a
// series between real and complex storage, means, moments, the Hermite transformation to a
// non-Gaussian elevation and the deep-water second-order correction of an elevation spectrum.
//
// Everything works on single-precision data, indexed from 1 in the descriptions below. A complex
// series is an array of std::complex<float>, two consecutive 4-byte reals per value, so that the same
// storage can be read as a real series of twice the length (value k occupies reals 2k-1 and 2k).
// A spectrum C(1..N) of a real series of N samples holds at C(k) the component of frequency
// (k-1)*df; the time series of a spectrum is the real part of its inverse transform.
#pragma once

#include <complex>

namespace zerin {

/// Complex fast Fourier transform of A(1..N) in place, N = 2**M. ISIGN +1 is the forward transform
/// scaled by 1/N (A(k) <- (1/N) sum A(j) exp(-2 pi i (j-1)(k-1)/N)), -1 the inverse one without
/// scaling, so the pair returns the input. A bad N, M or ISIGN writes "ILLEGAL INPUT TO CFFT" on IOUT
/// and leaves A unchanged.
void CFFT(int ISIGN,              // in    +1 forward, -1 inverse
          int IOUT,               // in    listing unit of the message
          std::complex<float>* A, // inout N values
          int N,                  // in    number of points
          int M);                 // in    N = 2**M

/// Moves the band NL..NH of a real (IITYP 1) or complex (IITYP 2) series to positions 1..NH-NL+1 of a
/// real (IOTYP 1) or complex (IOTYP 2) series and fills the output up to NP with the mean of the band.
/// R and C may be the same storage (NL >= 1). Arguments no caller may pass (NL > NH, NP too short, a
/// type other than 1 or 2) print the programming-error lines on IOUT and end the run (RunAbort).
void TRASE(float* R,               // inout real series (used when a type is 1)
           std::complex<float>* C, // inout complex series (used when a type is 2)
           int NL,                 // in    first item of the band, 1-based
           int NH,                 // in    last item of the band
           int NP,                 // in    length of the output
           int IITYP,              // in    1 real, 2 complex input
           int IOTYP,              // in    1 real, 2 complex output
           int IOUT);              // in    listing unit

/// Mean of X(1..N); 0 when N < 1.
void SMEAN(const float* X, // in    N values
           int N,          // in
           float& XMEAN);  // out

/// Mean of C(1..N), real and imaginary parts apart; N >= 1 (asserted).
void CMEAN(const std::complex<float>* C, // in    N values
           int N,                        // in
           std::complex<float>& CM);     // out

/// Sets C(1..N) to zero; nothing when N < 1.
void CZERO(std::complex<float>* C, // out   N values
           int N);                 // in

/// Moments of X(1..N): XM(1) the mean, XM(k) = (1/N) sum d**k for k = 2..NM with d = X - mean when
/// KEEP is 0, d = X otherwise. X is not changed; IFLAG is set to 0. With N < 1 every moment is 0.
void MOMNTS(const float* X, // in    N values
            int N,          // in
            int KEEP,       // in    0: central moments, else raw moments
            int NM,         // in    number of moments
            float* XM,      // out   NM values
            int& IFLAG);    // out   0

/// Hermite moment transformation (Winterstein, softening process) of X(1..N) into Y(1..N) towards the
/// skewness SKEW and kurtosis KURT; the result has zero mean and the standard deviation of X. Y and X
/// may be the same storage. Assumes KURT >= 7/3 (the transformation has no real coefficient below;
/// the simulation refuses such input) and a series that is not constant.
void HERMIT(float* Y,       // out   N values
            const float* X, // in    N values
            int N,          // in
            float SKEW,     // in    target skewness
            float KURT);    // in    target kurtosis (3 for a Gaussian process)

/// Deep-water second-order correction of the elevation spectrum X(1..N+1) (X(n+1) the amplitude of
/// frequency n*dw, dw = 2 pi/(NS*DT), N = NS/2) of a unidirectional sea: CO(1..N) gets the
/// sum-frequency terms (|ISOW| 1, 3 and above), the difference-frequency (set-down) terms (|ISOW| 2 and
/// above), and the linear spectrum too when ISOW >= 0. |ISOW| 1 to 3 leave out the pairs of the
/// band's low- and high-energy tails; 4 and above take every pair. X is not changed; CW is work space.
void SECORD(std::complex<float>* CO,      // out   N values, CO(n+1) at frequency n*dw
            const std::complex<float>* X, // in    N+1 values
            std::complex<float>* CW,      // ws    N values
            float DT,                     // in    time step, s
            int NS,                       // in    number of time samples 2N
            int ISOW);                    // in    option, see above (0 gives the linear spectrum)

} // namespace zerin
