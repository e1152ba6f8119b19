// The maximum wave, wind and ice loads: the loads of one load case evaluated at equally spaced
// instants of a time window, the instant of the largest base shear (or overturning moment) picked,
// its loads (scaled) installed as the case's loads and, on request, written as a load file named by
// the run prefix ("_wave_load.fem", "_wind_load.fem", "_ice_load.fem") under a commented summary.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "input/input_value_keys.hpp"
#include "loads/combine/combine_value_keys.hpp"
#include "loads/hydro/buoyancy_records.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

/// The named values of one search, stored from its records (MAXWAVE, MAXWIND; the control record
/// for ice) and read by the search.
struct MaxLoadKeys {
    ValueKey SEL;                  // 1: largest base shear, 2: largest overturning moment; else none
    ValueKey DT, ET;               // step and end time of the instants
    ValueKey SCALE;                // scale factor of the loads installed
    ValueKey WRITE, FORM;          // write switch and file form
    ValueKey LCOUT;                // load case number written to the file
    std::optional<ValueKey> LCSEL; // the case chosen (none: the model must have exactly one)
};
inline constexpr MaxLoadKeys kMaxWaveKeys{.SEL = key::IWAVMAX,
                                          .DT = key::WAVMXDT,
                                          .ET = key::WAVMXET,
                                          .SCALE = key::WavScal,
                                          .WRITE = key::IWRWLOA,
                                          .FORM = key::IWLFORM,
                                          .LCOUT = key::LC_WAV,
                                          .LCSEL = key::iWavMxLC};
inline constexpr MaxLoadKeys kMaxWindKeys{.SEL = key::iWinMax,
                                          .DT = key::WinMXDT,
                                          .ET = key::WinMXET,
                                          .SCALE = key::WINSCAL,
                                          .WRITE = key::IWRWLOA,
                                          .FORM = key::IWLFORM,
                                          .LCOUT = key::LC_Win,
                                          .LCSEL = key::iWinMxLC};
inline constexpr MaxLoadKeys kMaxIceKeys{.SEL = key::ICEMAX,
                                         .DT = key::dTIceMax,
                                         .ET = key::ETIceMax,
                                         .SCALE = key::rIceScal,
                                         .WRITE = key::IceWrite,
                                         .FORM = key::ICELFORM,
                                         .LCOUT = key::LC_ICE,
                                         .LCSEL = std::nullopt};

/// One instant of a search: time, base shear, overturning moment, direction (degrees).
struct InstantRow {
    double T = 0.0, BS = 0.0, OM = 0.0, DIR = 0.0;
};
/// The loads of one instant, from T0 to T1: base shear, overturning moment and direction; false on a
/// failure (its lines written).
using InstantLoads = std::function<bool(double T0, double T1, double& BS, double& OM, double& DIR)>;

/// The instants 0, DT, 2 DT, ... each evaluated by EVAL into TABLE; the search goes on while the
/// instant just taken is at most (ET - DT) x 1.001, so the last one is the first beyond. More than
/// ROWS instants, or a failing EVAL: false (TABLE holds the instants taken).
bool max_load_instants(double DT, double ET, int ROWS, const InstantLoads& EVAL,
                       std::vector<InstantRow>& TABLE);
/// Index (1-based) of the first instant of the largest |base shear| (ISEL 1) or |overturning
/// moment| (ISEL 2), the first instant when every value is 0; 0 for another ISEL.
int select_instant(const std::vector<InstantRow>& TABLE, int ISEL);

/// The maximum wave load of the wave case (MAXWAVE): the selected loads scaled by WAVSCAL into the
/// case's columns of CLOADI and DLOADI, the buoyancy file when a separate buoyancy case is named,
/// and with IWRWLOA 1 "<prefix>_wave_load.fem". Leaves LC_WAV 0, GravAcc -9.81, T_WavCal 0. May
/// book. A failure: "*** ERROR IN WAVMAX ***" with its lines, IERR decremented once.
void WAVMAX(std::int32_t* IW,             // inout work array, integer view
            double* RW,                   // inout the same, real view
            int NLDCS,                    // in    number of load cases
            const LoadFileWriters& WRITE, // in    the load writers
            int LPU,                      // in    listing unit
            int& IERR);                   // inout error counter
/// Adds to CLOADI0/DLOADI0 the active cases (at T, history values) that stand in MXWAMXLO: wind and
/// ice loads at T, else the case's own loads; then BSHEAR, OVTMOM, DIRBSH of the sum. A failure:
/// "*** ERROR IN WavMax_XLoad ***", IERR decremented.
void WavMax_XLoad(std::int32_t* IW, double* RW,
                  double T,        // in    instant
                  double* CLOADI0, // inout nodal loads, 6 per node
                  double* DLOADI0, // inout element loads, 6 per element
                  int LPU, int& IERR);
/// The maximum wind load (MAXWIND) as WAVMAX does for waves: WinSCAL, "<prefix>_wind_load.fem".
void WindMax00(std::int32_t* IW, double* RW, int NLDCS, const LoadFileWriters& WRITE, int LPU, int& IERR);
/// The maximum ice load (MAXICE) of the one ice case, in two passes (the ice loads follow their
/// history): rIceScal, "<prefix>_ice_load.fem".
void IceMax00(std::int32_t* IW, double* RW, int NLDCS, const LoadFileWriters& WRITE, int LPU, int& IERR);

/// The ice search's two passes: all instants (TABLE, the selected KMAX), then RESET and the
/// instants 1 .. KMAX again, whose last loads are the selected ones. False on a failure.
bool ice_two_passes(double DT, double ET, int ROWS, int ISEL, const InstantLoads& EVAL,
                    const std::function<bool()>& RESET, std::vector<InstantRow>& TABLE, int& KMAX);

} // namespace zerin
