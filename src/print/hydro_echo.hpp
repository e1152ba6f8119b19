// The hydrodynamic page of the input echo: per load case the wave table and the currents with their
// profiles and the blockage factor, how often the wave field is evaluated, and the hydrodynamic
// parameters of every two-node element. The page also spools a spectral sea forward to the crest or
// trough the spooling input asks for; that changes the stored wave record, so it is done in a new
// analysis only (see EchoPass).
#pragma once

#include <cstdint>

#include "print/echo_pass.hpp"

namespace zerin {

/// The sea-state services the page calls; a table filled with designated initialisers.
struct SeaServices {
    /// Sea-surface elevation at time T and POINT (x, y, z, gravity).
    double (*SEALEV)(double T, const double* RECORD, const double* POINT, int LPU, int& IERR) = nullptr;
    /// Time of the N-th highest crest at POINT, sampled from T0 to T1 every DT; N := 0 when not found.
    double (*GtMxElev)(double T0, double T1, double DT, const double* RECORD, const double* POINT, int LPU,
                       int& N) = nullptr;
    /// Time of the N-th lowest trough, as GtMxElev.
    double (*GtMinElev)(double T0, double T1, double DT, const double* RECORD, const double* POINT, int LPU,
                        int& N) = nullptr;
    /// Shifts the phases of the spectral sea RECORD by SHIFT seconds.
    void (*Loai08g)(double SHIFT, double* RECORD, int LPU, int& IERR) = nullptr;
    /// Wave table of one load case (N entries at POS in WALOPR), heading with K = 1.
    void (*PriWDa_2)(int N, const std::int32_t* POS, const double* WALOPR, int LC, int K, int LPU,
                     int& IERR) = nullptr;
};

/// The program's sea-state services.
const SeaServices& sea_services();

/// What the page reads: the wave-load list and the model's two-node elements with their hydrodynamic
/// parameters. Arrays by their first item; indices kept in them are 1-based.
struct HydroEchoData {
    int NLDCS = 0, NEL = 0;
    int MXHYDP = 0;                       // words of TWLHYD per element
    const std::int32_t* MPMPWL = nullptr; // NLDCS + 1 first entries per load case
    const std::int32_t* MPWALO = nullptr; // first word of every entry in WALOPR
    double* WALOPR = nullptr;             // the entries (a spooled spectral sea is changed)
    const std::int32_t *MELSO = nullptr, *MELEX = nullptr, *MNPC = nullptr, *MPMNPC = nullptr;
    const double* TCOORD = nullptr;
    const double* TWLHYD = nullptr; // MXHYDP words per element
};

/// The spooling input: criterion (3 = surface elevation), order (n > 0: the n-th largest crest,
/// n < 0: the |n|-th lowest trough), the time kept before it, the search step and length, and the
/// search point.
struct SpoolInput {
    int iSpoolCr = 0, iSpoolOr = 0;
    double SpoBefor = 0.0, SpooldT = 0.0, SpoolET = 0.0, ReacXCoo = 0.0, ReacYCoo = 0.0;
};

/// Prints the hydrodynamic page (PASS.print) and spools the spectral seas (PASS.setup). Named values
/// of MSTRU: SurLev, CurrBloc, dTWavCal and the spooling input. A failure writes
/// "*** ERROR IN PRIWDA ***" and sets IERR := -1.
void PRIWDA(const HydroEchoData& D, // in    wave-load list and elements
            std::int32_t* MSTRU,    // in    structure record
            const SeaServices& SEA, // in    sea-state services
            EchoPass PASS,          // in    print and/or set up
            int LPU,                // in    listing unit
            int& IERR);             // inout -1 on failure
/// Spool search of one load case: with criterion 3 and an order, the first spectral sea (type 8)
/// among the N entries at POS whose crest or trough lies later than SpoBefor is spooled forward to
/// SpoBefor before it. Lines only when PRINT; a failure writes "*** ERROR IN PriWDA_4 ***" and
/// decrements IERR.
void PriWDA_4(int N,                   // in    entries of the load case
              const std::int32_t* POS, // in    their positions in WALOPR
              double* WALOPR,          // inout the wave-load list
              const SpoolInput& S,     // in    spooling input
              const SeaServices& SEA,  // in    sea-state services
              bool PRINT,              // in    write the search's lines
              int LPU,                 // in    listing unit
              int& IERR);              // inout decremented on failure

} // namespace zerin
