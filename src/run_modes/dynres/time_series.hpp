// One dynamic-result channel of the collected series ALL_TS as a text series: the stored pairs
// (time, value), or its frequency distribution (frequency, amplitude of the smoothed one-sided
// auto-spectrum), every n-th pair a line. The equal-step check, the copy and the resampling at
// equal steps from time 0 serve the export of all channels as well.
//
// Routines that book or release named arrays say so: positions held across them are fetched again.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zerin {

constexpr int kMaxSeriesSteps = 500000; // steps a series may have to be resampled or exported

/// Writes the text series of channel R to unit LUOUT (or, when the file's "iKeepSer" is 1, leaves
/// the pairs in "TSCRA"): IPROC 0 or 1 the stored pairs, 2 the frequency distribution; every
/// NPRINT-th pair; a count line first when IDYNRMOD is 0. Books and releases "TSCRA", "TSCRA2"
/// and the spectrum's scratch arrays. IERR := -1 after "*** ERROR IN DynRes21   ***".
void DynRes21(std::int32_t* IW, // inout work array
              double* RW,       // inout the same work array as doubles
              int R,            // in    channel 1 to nDynRes
              int IPROC,        // in    processing code 0, 1 or 2
              int IDYNRMOD,     // in    0: the pair count line first
              int NPRINT,       // in    print step (>= 1)
              int LUDYN,        // in    unit of the ".dyn" file
              int LUOUT,        // in    unit of the series file
              int LPU,          // in    message unit
              int& IERR         // inout error counter
);
/// The equal step H and the equal count NEQ (measured from time 0) of the times T(1..N), N >= 2:
/// the first step unless the largest exceeds it by 2 %; NEQ = N when it is within 2 % of N.
void EqualStep(const float* T, // in    N times
               int N,          // in    number of times
               float& H,       // out   equal step
               int& NEQ        // out   equal count, 1 to N
);
/// DST := SRC (ISIGN >= 0) or -SRC, N values.
void SeriesCopy(const float* SRC, float* DST, int N, int ISIGN);
/// Replaces the N values V at the times T by the M values at 0, H, 2H, ... (M <= N). More than
/// 500,000 steps: the notice on unit 40 and IERR := -1, V unchanged.
void Resample(float* V,       // inout N values in, M values out
              const float* T, // in    N times
              int N,          // in    number of values
              float H,        // in    equal step
              int M,          // in    equal count
              int& IERR       // inout error counter
);
/// Piecewise-linear interpolation at X in N (x, y) pairs of ascending x, the end segments
/// extended; -9.99e30 for fewer than two pairs.
float LinInterp(float X, const float* XY, int N);
/// The frequency distribution of the M samples V at the step DT: pairs (frequency, spectral line)
/// in PAIRS and their count NPAIRS. Books and releases "WR", "WC", "FMX", "SMX" and "CON" (above
/// every array booked before, so V and PAIRS stay where they are). IERR := -1 on failure.
void FreqDist(std::int32_t* IW, double* RW,
              const float* V, // in    M samples
              float DT,       // in    sampling interval
              int M,          // in    number of samples
              float* PAIRS,   // out   NPAIRS (frequency, value) pairs
              int& NPAIRS,    // out   number of pairs
              int LPU,        // in    message unit
              int& IERR       // inout error counter
);
/// The spectrum of M samples V at the step DT as channel 1: COMFFT (capacity N2), AUTSPC with the
/// half-width 5, SPCRMS; the lines in SMX, their number NS and their step DF. Reports on LPU >= 6.
void SPCTRM(const float* V, int M, float DT, int N2,
            float* WR,  // ws    N2 reals (record, then periodogram)
            float* WC,  // ws    N2 (real, imaginary) pairs (the transform)
            float* SMX, // out   NS spectral lines
            int LPU,    // in    message unit
            int& NS,    // out   number of lines
            float& DF,  // out   frequency step
            int& IERR   // inout error counter (-1 when the transform failed)
);
/// Ordinates of the NPAIRS pairs := their square roots; NPAIRS := the last pair whose ordinate is
/// at least THRESH times the largest (0 when none is).
void AmpTrim(float* PAIRS, int& NPAIRS, float THRESH);
/// Pairs (T(k), value of channel R at step k), k = 1 to N, from ALL_TS (N rows, times in column 1).
void SeriesPairs(const float* ALL_TS, int R, int N, float* PAIRS, int& NPAIRS);
/// "*** ERROR IN ROUTINE   ***" after a blank line on LPU > 0, then the lines WHY; IERR := -1.
void dynres_failure(int LPU, std::string_view ROUTINE, std::initializer_list<std::string> WHY, int& IERR);
/// The notice of a series with uneven time steps on unit 40.
void uneven_notice(int N, int NEQ, float DT, float HEQ);

} // namespace zerin
