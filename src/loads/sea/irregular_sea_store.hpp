// Generation of the stored irregular sea (load type 7): the kinematics of every wet beam integration
// point and the sea-surface elevation of a square grid around the structure, simulated once for the
// whole run by the kinematics generator, written point by point on the temporary file
// "<prefix>.irrwav1" and turned into time blocks on the permanent file "<prefix>.irrwav2", from which
// the member loads and the elevation lookups recall one block at a time.
//
// W/WR is the record's work array (the special data of the type-7 record from R(i0+1) on), WG/WGR the
// generator's work array. Arrays are single precision; positions are fetched again after every call
// that books or releases.
#pragma once

#include <cstdint>

namespace zerin {

/// The generation. Collects the stored points (LOAI07c), sizes the time blocks to a third of the free
/// space of W, opens the permanent file, books MSCRA in the main work array as the generator's work
/// array (the caller releases it), writes the temporary file (LoaI07b) and reorders it (Loai07d,
/// Loai07e). Any failure writes "*** ERROR IN LoaI07_00 ***" on LTO and sets IERR = -1. Books in IW.
void LoaI07_00(std::int32_t* IW,           // inout main work array
               double* RW,                 // inout its real view
               const std::int32_t* ICRPRE, // in    run prefix, one character per word
               int NPRE,                   // in    words of ICRPRE
               std::int32_t* W,            // inout the record's work array
               double* WR,                 // inout its real view
               int NEL,                    // in    elements
               std::int32_t* MPIRRW,       // out   NEL + 1 first stored point per element
               const double* TWLHYD,       // in    hydrodynamic records, MXHYDP per element
               int MXHYDP,                 // in    words per record
               const double* TCOORD,       // in    node coordinates, 3 per node
               const double* ECC,          // in    eccentricities, 9 per record
               const std::int32_t* MNPC,   // in    element nodes
               const std::int32_t* MPMNPC, // in    their positions
               const std::int32_t* MELECC, // in    eccentricity numbers
               const std::int32_t* MELTYP, // in    element types
               int NNP,                    // in    nodes
               int LTO,                    // in    listing unit
               int& IERR);                 // out   -1 on failure

/// A restart of a run with a stored irregular sea: the permanent file "<prefix>.irrwav2" that the
/// stored run made (and closed at its end) is opened again on the record's unit LWAVE2 (another free
/// unit when that one is taken, kept as LWAVE2), and the blocks held in the record's work array are
/// marked as none, so that the first lookups recall the blocks they need from the file. A file that
/// cannot be opened: "*** ERROR IN LoaI07_Restart ***" with the file name, IERR = -1.
void LoaI07_Restart(const std::int32_t* ICRPRE, // in    run prefix, one character per word
                    int NPRE,                   // in    words of ICRPRE
                    std::int32_t* W,            // inout the record's work array
                    double* WR,                 // inout its real view
                    int LTO,                    // in    listing unit
                    int& IERR);                 // out   -1 on failure

/// MPIRRW and COOIRR: the NINT(TWLHYD(7)) integration points of every beam (type 15) with a
/// hydrodynamic diameter, equally spaced between its eccentric ends. A failing COOELM or more than 99
/// points of one element: "*** ERROR IN LOAI07c ***" and IERR decremented.
void LOAI07c(int NEL, std::int32_t* MPIRRW, float* COOIRR, const double* TWLHYD, int MXHYDP,
             const double* TCOORD, const double* ECC, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
             const std::int32_t* MELECC, const std::int32_t* MELTYP, int LTO, int& IERR);

/// Writes the temporary file on LWAVE1: the parameters of the generator (the wave record's, then the
/// parameter file's when iPrompt = 1 asks for one, then NP, DEP, DT, THETA, SURLEV from the record),
/// the kinematics of the stored points in groups of NipLoc (SCRA, arrays 1 .. nKinBlk) and the grid
/// elevations in groups of nGridLoc (ELVSCR). Failure: "*** ERROR IN LoaI07b ***", IERR = -1.
/// What the store of an irregular sea holds: its wave record's values and its sizes.
struct SeaStoreRequest {
    const std::int32_t* ICRPRE = nullptr; // the wave record's parameters
    int NPRE = 0;                         // their count
    int iPrompt = 0;                      // 1: a parameter file is asked for
    int MxWavSto = 0;                     // largest number of stored points
    int NipTot = 0;                       // stored points
    int NipLoc = 0;                       // points per group
    int nWKstep = 0;                      // time steps of the kinematics
    double WavH = 0.0, WavPer = 0.0, Phase = 0.0, dT = 0.0, WavDir = 0.0, SurLev = 0.0, Depth = 0.0;
    const float* WAVDAT = nullptr; // the wave data
    const float* COOIRR = nullptr; // coordinates of the stored points
    int nGridTot = 0;              // grid points of the stored surface
    const double* XC = nullptr;    // the surface grid
};
void LoaI07b(std::int32_t* WG, double* WGR, const SeaStoreRequest& R, int& nKinBlk, int& nGridLoc, int LWAVE1,
             int LTO, int& IERR);

/// Time blocks of the kinematics: for each block of MSTSTP the steps of every stored point, read
/// group by group from the temporary file, stored as WAVKIN number b on LWAVE2. Failure:
/// "*** ERROR IN Loai07d ***", IERR = -1.
void Loai07d(std::int32_t* WG, double* WGR, std::int32_t* W, double* WR, int nWavSto, int NipTot, int NipLoc,
             int nWKstep, int nWKstepL, int nKinBlk, int LWAVE1, int LWAVE2, int LTO, int& IERR);

/// The same for the grid elevations (ELVSCR groups into SEAELV blocks); only the groups written are
/// read. Failure: "*** ERROR IN Loai07e ***", IERR = -1.
void Loai07e(std::int32_t* WG, double* WGR, std::int32_t* W, double* WR, int nWavSto, int nGridTot,
             int nGridLoc, int nWKstep, int nWKstepL, int nKinBlk, int LWAVE1, int LWAVE2, int LTO,
             int& IERR);

} // namespace zerin
