// Initiation of the history record of a beam of kind 1 (co-rotated fibre beam), 3 (tension-only
// bar) and 5 (gap or slack link): the record layout, the end points and axes of the element, the
// integration grid and the initial state of the material points. The length booked at input time
// must equal the layout's length.
#pragma once

#include <cstdint>

namespace zerin {

/// The model arrays an initiation reads (positions of whole arrays; per-element rows are found here).
struct BeamModel {
    const int* MNPC = nullptr;
    const int* MPMNPC = nullptr;
    const int* MELMAT = nullptr;
    const int* MELGEO = nullptr;
    int* MELECC = nullptr; // a kind-1 element's offsets are removed here
    const double* ECC = nullptr;
    const double* TCOORD = nullptr;
    int MXMAPR = 0;
    const double* TMAPA = nullptr;
    int MXGEPR = 0;
    const double* TCRGEO = nullptr;
    const double* TGEPA = nullptr;
    const double* TEMPT = nullptr; // the element's temperatures
    const int* MATYP = nullptr;
    const int* MGETYP = nullptr;
    const std::int32_t* MELINT = nullptr; // three words per element
    double* TROT = nullptr;
    const int* MELLOC = nullptr; // local-system number per element (may be null)
    const double* ZLOC = nullptr;
    const int* MEXHST = nullptr; // external history numbers
    int NTHIST = 0;
};

/// "**Initiate**" of kind 1: record layout and length check against LEN, offsets removed (screen
/// message), end points, axes, station table, section points, point temperatures. A failure writes
/// "*** ERROR IN Beam10 ***", IERR -1.
void Beam10(int IEL, const BeamModel& M, double* H, int LEN, int LPU, int& IERR);
/// "**Initiate**" of kind 3: one point (the area at the centroid) per station; offsets are kept.
void Beam30(int IEL, const BeamModel& M, double* H, int LEN, int LPU, int& IERR);
/// "**Initiate**" of kind 5: layout, material type, length history and initial length.
void Beam50(int IEL, const BeamModel& M, double* H, int LEN, int LPU, int& IERR);
/// Word 5 (temperature) of every point state of block SA := T when NCOMP >= 20.
void Beam10a(int NIS, int NIP, int NCOMP, double* SA, double T);
/// Packed code of the points with the smallest and largest y and z (the first wins a tie):
/// 1,000,000 i(min y) + 10,000 i(max y) + 100 i(min z) + i(max z).
int ExtPtCode(int NIP, const double* PTS);

} // namespace zerin
