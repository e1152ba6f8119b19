// Spectral sea (load type 8): a fixed sum of regular components A_j sin(w_j t - phi_j - k_j x'_j) made at
// INIT from a wave energy spectrum: Pierson-Moskowitz (1), JONSWAP (2), a directional spectrum read
// from a DNMI spectrum file (3) or a user table (4). The band limits follow equal frequency steps,
// equal energy or steps graded geometrically round the peak; the phases come from a small integer
// generator seeded by the record's phase. Also the time shift of every phase (spooling) and the
// spectrum print.
//
// Input words after the ramp curve, S(k) = R(is + k - 1) before INIT: S(1) components wanted, S(2)
// spectrum, S(3), S(4) the shortest and longest period, S(5) the division (1 equal steps, 3 equal
// energy, other graded; for spectrum 3 also the sector in degrees), S(6) gamma (spectrum 2), the table
// points m' (spectrum 4) or the file option (spectrum 3), S(7).. the table pairs (w, S(w)) or the
// threshold, amplitude factor and direction offset of the full DNMI spectrum.
// Special data after INIT: R(is) = 42015, R(is+1..is+9) = S(1..9) with S(1) the components m made,
// R(is+10..) m groups (amplitude, w rad/s, phase rad, direction rad), then the definition S(1..10)
// (spectrum 4: S(1..2m'+6)).
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

inline constexpr int kSpecSize = 42015;     // special-data words of a spectral record
inline constexpr int kSpecMaxComp = 10000;  // room for components
inline constexpr int kSpecMaxWanted = 5000; // components an analytic spectrum may ask for
inline constexpr int kSpecDefWords = 2005;  // room for the definition after the components
inline constexpr int kDnmiMax = 48;         // directions and frequencies of a DNMI file

/// The spectrum read from a DNMI file: nd directions (degrees), nf frequencies (Hz) with their
/// factors, the values E(k, i) at [(i - 1) nf + k - 1].
struct DnmiSpectrum {
    int nf = 0, nd = 0;
    double dir[kDnmiMax] = {}, freq[kDnmiMax] = {}, fac[kDnmiMax] = {};
    double E[kDnmiMax * kDnmiMax] = {};
};

/// Spectral load type: SIZE 42015; INIT makes the components (LOAI08a) and keeps the definition.
void LOAI08(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);

/// Components C (4 words each, at most MAXC) of the definition S for the record direction THETA
/// (degrees), Hs, Tp and phase PHI (rad); S(1) := the components made. LOAUNT: the terminal, screen and
/// wave-file units (spectrum 3 asks for its file).
void LOAI08a(double* S, double* C, int MAXC, double THETA, double HS, double TP, double PHI,
             const std::int32_t* LOAUNT, int LPU, int& IERR);

/// Reads the DNMI file on LUNIT: MSG "Size" counts, "Init" stores (each direction turned by 180
/// degrees). More than 48 directions or frequencies, or a frequency line of another length, writes
/// "*** ERROR IN LOAI08b ***".
void LOAI08b(std::string_view MSG, int LUNIT, DnmiSpectrum& DS, int LPU, int& IERR);

/// Band limits F(1..N+1) (rad/s) between 2 pi/TMAX and 2 pi/TMIN by the division S(5); N becomes 2 (N/2)
/// for the graded division. HS: the equal-energy division weighs the spectrum of this height.
void Loai08c(double TMIN, double TMAX, double TP, int& N, double* F, const double* S, double HS, int LPU,
             int& IERR);

/// Energy of spectrum S(2) = 1, 2 or 4 between W1 and W2 (trapezoids on 1000 sub-intervals); another
/// spectrum sets IERR := -1.
double SpecEnergy(double W1, double W2, double HS, double TP, const double* S, int LPU, int& IERR);

/// Pierson-Moskowitz spectrum of zero-crossing period T: 124 Hs^2/(T^4 w^5) exp(-496/(T^4 w^4)).
double SpecPM(double W, double HS, double T);
/// JONSWAP spectrum of peak period TP and peak enhancement GAMMA.
double SpecJonswap(double W, double HS, double TP, double GAMMA);
/// JONSWAP with gamma computed from Hs and Tp.
double SpecJonswap0(double W, double HS, double TP);
/// User table of M pairs (w, S): linear interpolation and extrapolation; 0 when M < 2.
double SpecUser(double W, int M, const double* TABLE);

/// Spectrum of the DNMI directions within a sector of SECTOR degrees round CENTRE degrees: the curve of
/// nf points (w_k, S1_k) written to CURVE (2 nf words); false when c_1 < 1e-6 (the spectrum is 0).
bool SpecSector(const DnmiSpectrum& DS, double CENTRE, double SECTOR, double* CURVE);
/// Fraction of the direction bin [DIR - DDIR/2, DIR + DDIR/2] (degrees) inside the sector.
double SpecSectFrac(double DIR, double DDIR, double CENTRE, double SECTOR);

/// Components of the full numerical DNMI spectrum: one per cell above the threshold S(7), amplitude
/// sqrt(2 e S(8)), w = 2 pi f, a pseudo-random phase from SEED, direction theta_i + S(9) in radians;
/// NC := their number. More than MAXC writes "*** ERROR IN Spect_Num2 ***".
void Spect_Num2(const DnmiSpectrum& DS, const double* S, double SEED, double* C, int MAXC, int& NC, int LPU,
                int& IERR);
/// Pseudo-random number sin(a sqrt(a)), a = ln |S| (S 0 taken as 12345678).
double SpecRandom(std::int32_t S);

/// Equal-energy band limits F(1..N+1) of the definition S between 2 pi/TMAX and 2 pi/TMIN.
void SpecEqualE(double TMIN, double TMAX, double HS, double TP, int N, double* F, const double* S, int LPU,
                int& IERR);
/// Upper limit of the band from W1 holding TARGET, marching with STEP.
double SpecBandEnd(double W1, double TARGET, double STEP, double HS, double TP, const double* S, int LPU,
                   int& IERR);

/// M phases in whole degrees from the generator seeded with SEED.
void PhaseGen(int SEED, int M, int* IPH);

/// Shifts the phases of a spectral record by DT seconds: phi_j := phi_j - w_j DT.
void Loai08g(double DT, double* R, int LPU, int& IERR);

/// Prints the spectrum of definition S for Hs and Tp; spectrum 3 cannot be printed (error).
void LOA_1017(const double* S, double HS, double TP, int LPU, int& IERR);

/// Sea-surface elevation of a spectral record (type 8): the sum of its components times the ramp.
double SeaL08(double T, const double* R, const double* P, int LPU, int& IERR);

} // namespace zerin
