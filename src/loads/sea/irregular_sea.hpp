// Irregular sea of stored kinematics (load type 7): the sizing of its special data, the record's own
// work array with its named values, and the step count raised to a power of two.
//
// The record's special data become, at INIT, a second work array (R(i0) = its length in doubles,
// then the array from R(i0+1) on) that holds the store MSTRU and the arrays TIMS, WAVDAT and AUXDAT;
// the generation of the stored kinematics fills it further.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Raises NSTEP (>= 1) to the next power of two; the warning lines on LUNIT when LUNIT > 0 and the
/// value changes.
void Loai07_Pow2(int& NSTEP, // inout steps
                 int LUNIT); // in    message unit (<= 0: silent)

/// Load type 7. "SIZE" (R the six-value sizing record: 7, element count, node count, steps, work
/// space, grid side) computes the special-data length in words and keeps it for INIT; "INIT" opens
/// the record's work array in the special data and fills it (LOAI07a); "G" writes the INIT line only.
/// A step count below 1 or beyond 2**30, a grid of one point per side and a wrong type or message
/// write the error lines on LPU and decrement IERR.
void LOAI07(double* R,                  // inout the record
            std::string_view MSG,       // in    "S...", "I...", "G..."
            int& SIZE,                  // out   special-data words
            const std::int32_t* LOAUNT, // in    unit block (LTI, LTO, LWAVE1..3, NEL, NNP, NWS)
            int LPU,                    // in    listing unit
            int& IERR);                 // inout error counter

/// Fills the freshly opened record work array IW/RW from the N copied special values SPC and the
/// record R: books MSTRU, TIMS, WAVDAT, AUXDAT and puts the record's named values.
void LOAI07a(std::int32_t* IW,         // inout record work array
             double* RW,               // inout its real view
             const double* SPC,        // in    N special values (at least 6, zero-padded)
             const double* R,          // in    the record
             const std::int32_t* IUNI, // in    unit block
             int LUNIT,                // in    message unit
             int& IERR);               // inout error counter

} // namespace zerin

namespace zerin {

/// Sea-surface elevation E at time T and point P (x, y) of a type-7 record whose work array is IW/RW:
/// bilinear in the stored grid (the nearest edge outside it), linear between the two stored steps
/// that bracket T; a time block that is not in memory is recalled from the permanent file. A time
/// outside the table or a failed recall writes the error line on LTO and decrements IERR (E unset).
void Load07c(std::int32_t* IW, double* RW, double T, const double* P, double& E, int LTO, int& IERR);

/// E2(1), E2(2) := elevations of grid point IP at local steps IS and IS+1 of the block SEAELV (NG
/// points, NSTL steps); IS + 1 > NSTL writes the error line on LTO and sets IERR -1.
void Load07d(const float* SEAELV, int NG, int NSTL, int IP, int IS, double* E2, int LTO, int& IERR);

/// Elevation of a type-7 record R at time T and point P (no ramp); another type or a failed lookup
/// writes "*** ERROR IN SEAL07 ***" and decrements IERR.
double SEAL07(double T, const double* R, const double* P, int LPU, int& IERR);

} // namespace zerin
