// Stand-ins for the load types whose wave theories, files and wind fields are not yet in the program.
// Stokes fifth-order (2), stream-function (4) and spectral (8) records, whose special data have a fixed
// length, answer SIZE with it, so that the counting pass books what the real routine will need; every
// other message, and every message to the file-fed types (5, 6, 7, 9, 10, 20, 21), says that the load
// type is not yet available and counts an input error. Their sea-surface elevations say the same.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin::standin {

/// Stokes fifth-order wave: SIZE 30; INIT not yet available.
void LOAI02(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);
/// Stream-function wave: SIZE 1681; INIT not yet available.
void LOAI04(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);
/// Qirel coefficient model: not yet available.
void LOAI05(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);
/// Pressure field from VTF files: not yet available.
void LOAI06(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);
/// Irregular sea: not yet available.
void LOAI07(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);
/// Spectral sea: SIZE 42015; INIT not yet available.
void LOAI08(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);
/// Grid wave file: not yet available.
void LOAI09(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);
/// Fluid force coupling: not yet available.
void LOAI10(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);
/// Pre-generated wind field: not yet available.
void LOAI20(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);
/// Wind profile or grid wind field (ICFILE: the file names at SIZE): not yet available.
void LOAI21(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT,
            const std::int32_t* ICFILE, int LPU, int& IERR);

/// Sea-surface elevations of the types above: not yet available, 0 returned.
double SEAL02(double T, const double* R, const double* P, int LPU, int& IERR);
double SEAL04(double T, const double* R, const double* P, int LPU, int& IERR);
double SEAL06(double T, const double* R, const double* P, int LPU, int& IERR);
double SEAL07(double T, const double* R, const double* P, int LPU, int& IERR);
double SeaL08(double T, const double* R, const double* P, int LPU, int& IERR);
double SEAL09(double T, const double* R, const double* P, int LPU, int& IERR);

} // namespace zerin::standin
