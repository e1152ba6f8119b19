// Wind velocity at a point for the wind models of a type-21 wind record: constant wind, power-law
// profile, grid wind file and the extreme gust, direction-change and shear conditions of the
// IEC 61400-1 form, with the turbulence helpers they share and the tower wake deficit.
#pragma once

#include "common/constants.hpp"
#include <string_view>

namespace zerin {

/// The wind routines' error line " *** ERROR IN NAME ***" (one blank in), on LUNIT when it is above 0.
void wind_error_line(int LUNIT, std::string_view NAME);

/// Words of a type-21 wind record (counted from the type word as 1).
namespace windrec {
inline constexpr int kType = 1, kKind = 2, kU = 3, kOrigZ = 6, kLowZ = 7, kRho = 8, kAlpha = 9, kLen = 10,
                     kZref = 11, kP12 = 12, kP13 = 13, kP14 = 14, kP15 = 15, kP16 = 16, kP17 = 17;
} // namespace windrec

/// Whether height Z lies below the wind's lowest level LOW. The level takes the grid files' tolerance
/// of 1e-9 of its extent (at least 1 m): a node placed on it stays in the wind after a round-off
/// deflection of the structure.
bool below_lowest_level(double Z, double LOW);

/// Wind velocity UVW (global) at POINT and TIME for the wind record WINREC. MODE ("TOTAL " or
/// "MEAN  ") and the relaxation weight WFAC (the UVW passed in is the kept value) are read for grid
/// wind files only. IERR := -1 on failure, left alone otherwise.
void LOA_2110(double TIME, const double* POINT, const double* WINREC, std::string_view MODE, double* UVW,
              double WFAC, int IOCTL, int& IERR);
/// Constant wind (kind -1) or power-law profile (kind -2).
void WindProfile(double TIME, const double* POINT, const double* WINREC, double* UVW, int IOCTL, int& IERR);
/// Grid wind file (kind -3).
void LOA_2130(double TIME, const double* POINT, const double* WINREC, std::string_view MODE, double* UVW,
              int IOCTL, int& IERR);
/// Extreme operating gust (-31), direction change (-32), coherent gust with direction change (-33),
/// wind shear (-34).
void LOA_2123(double TIME, const double* POINT, const double* WINREC, double* UVW, int IOCTL, int& IERR);
void LOA_2124(double TIME, const double* POINT, const double* WINREC, double* UVW, int IOCTL, int& IERR);
void LOA_2140(double TIME, const double* POINT, const double* WINREC, double* UVW, int IOCTL, int& IERR);
void LOA_2145(double TIME, const double* POINT, const double* WINREC, double* UVW, int IOCTL, int& IERR);

double TurbLength(double Z);
double TurbScale(double Z);
double TurbIntens(double IREF, double V);
double GustEOG(double V, double VE, double ZHUB, double D, double IREF);
double DirChangeEDC(double V, double ZHUB, double D, double IREF, double SIGN);
double DirChangeTime(double TAU, double T, double THETAE);
double GustECD(double V, double VCG, double TAU, double T);
double DirChangeECD(double VHUB, double TAU, double T, double SIGN);
double ShearEWS(double ZW, double ZREF, double D, double BETA, double IREF, double V, double TAU, double T);
double TowerWake(double X, double R, double D, double CD, double U);

/// Point P (x, y, z_w) shifted along a mean wind U0 turned off the x axis: P2 and the look-up time T2.
void GwfPointShift(double TIME, const double* P, const double* U0, double* P2, double& T2, int IOCTL,
                   int& IERR);
/// Time steps IT1, IT2 with weight W, and cell IX, IY, IZ of the point P in the grid of WINREC;
/// Q the point in grid axes. IERR := -1 when the point lies in no cell (a coordinate not finite) or
/// the turn into grid axes fails; the cell indices then have no meaning.
void GwfLocate(double T, const double* P, const double* WINREC, double* Q, int& IT1, int& IT2, double& W,
               int& IX, int& IY, int& IZ, int IOCTL, int& IERR);
/// U turned back about z by the direction of the mean wind U0 into U2.
void GwfRotate(const double* U0, const double* U, double* U2, int IOCTL, int& IERR);

} // namespace zerin
