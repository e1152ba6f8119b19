// Wind load types 20 (mean wind with an optional pre-generated turbulent wind field from a binary file)
// and 21 (wind profiles given by a few parameters): the answers to the load-type messages, the layout
// of the special data and the rotation matrix of a rotation vector.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Load-type routine of type 20: SIZE asks whether the wind is dynamic and reads the wind file's
/// header, and opens the wind file and winnodes.bin on units of their own; INIT lays out the special
/// data (LOAD20inib) and keeps the two units in S(58) and S(59).
void LOAI20(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);
/// Lays out the special data of a type-20 record (see LOAI20): NEND in the length, out the index of
/// the last special word; JS in the first special word, out JS + 1; BUF room for 3*NY*NZ four-byte
/// reals; USEACC the acceleration switch; IDYN 1 for a dynamic wind analysis.
void LOAD20inib(double* R, int& NEND, int& JS, int N1, int K, int N2, int N3, int N4, int NY, int NZ,
                float* BUF, double USEACC, int IDYN, const std::int32_t* LOAUNT, int LPU, int& IERR);
/// T(9), by columns: the rotation by |(A, B, C)| degrees about the axis (A, B, C); the identity below
/// 0.01 degrees.
void ROTMAT(double A, double B, double C, double* T);
/// Load-type routine of type 21 (wind profile sub-types; ICFILE the run's file names for the grid
/// wind file).
void LOAI21(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT,
            const std::int32_t* ICFILE, int LPU, int& IERR);

/// Words of wind special data of the WINDFIEL records, as LOASIZ.
int LoaSiz_Wind(const double* RW, const std::int32_t* ICFILE, int ISTART, int LPU, const std::int32_t* LOAUNT,
                int& IERR);
/// INIT for a wind record of type 20 or 21, as LOAINI.
void LoaIni_Wind(double* R, const std::int32_t* LOAUNT, int LPU, int& IERR);

} // namespace zerin
