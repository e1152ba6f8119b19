// Wave kinematics generator: named parameters (sea state, spectrum, wave model, time grid) turned
// into time series of the elevation and of the water-particle velocity and acceleration at a point,
// by the simulation front end SIMKIN. The parameters live in the named-value store MSTRU of the
// generator's own work array; its arrays (AUXS, COORD, SINP, WINP, SCRTCH, W) are booked there.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/views.hpp"

namespace zerin {

/// Puts the generator's defaults into STORE, then, when UNIT >= 1, the lines "name value" of the
/// parameter file on UNIT (names of up to 8 characters, any case; names beginning with I to N are
/// integers, rounded, a fraction warned; other lines are skipped and warned naming the file FILE and
/// the line, on LTO and the screen). The generator computes in single precision: a value
/// that is not 0 or 1e-30 <= |x| <= 1e30 (an integer: |x| <= 1e9), or no number, is refused naming
/// the file FILE, the name and the value. A reader or store failure or a refused value writes its
/// lines on LTO and decrements IERR.
void WavKin_Input(Ref1<std::int32_t> STORE,  // inout the generator's store
                  int UNIT,                  // in    parameter file unit, < 1 none
                  int LTO,                   // in    listing unit
                  int& IERR,                 // inout error counter
                  std::string_view FILE = {}); // in    the parameter file's name, for the message

/// Spectrum vector AUXS(1..1000) of the spectrum type ITS from the store's named reals (ITS 6 with
/// model 16: the Stokes fifth-order constants). ITS outside 1..7, a regular wave without a positive
/// period, or a Stokes wave that cannot be solved: the error line on LTO, IERR decremented.
void WavKin_Mk_Auxs(float* AUXS,              // out   1000 values
                    Ref1<std::int32_t> STORE, // in    the generator's store
                    int LTO,                  // in    listing unit
                    int& IERR);               // inout error counter

/// MODE 1 prepares the generator (books its arrays: fetch positions again); MODE 2 puts the velocity
/// and acceleration series of the point X_Coord, Y_Coord, Z_Coord of the store into series 2 to 7 of
/// SCRTCH, MODE 3 the elevation series into series 1. Returns 0, -1 (set-up or size) or the error
/// code of SIMKIN. Messages go to the listing (unit 17).
int WAVKIN(std::int32_t* IW, // inout the generator's work array
           double* RW,       // inout its real view
           int NW,           // in    not used
           int MODE);        // in    1, 2, 3

/// Series of stored point IP (COOIRR, 3 reals per point) into column K of SCRA (6 x NSTEP per point).
void LoaI07b1(int K, int IP, float* SCRA, Ref1<std::int32_t> STORE, int NSTEP, const float* COOIRR,
              std::int32_t* IW, double* RW, float SURLEV, int LTO, int& IERR);

/// Elevation series at (X, Y, ZS) into column K of ELVSCR (NSTEP per point).
void LoaI07b2(int K, float* ELVSCR, Ref1<std::int32_t> STORE, int NSTEP, std::int32_t* IW, double* RW,
              float ZS, float X, float Y, int LTO, int& IERR);

} // namespace zerin
