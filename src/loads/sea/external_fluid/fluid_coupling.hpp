// Fluid-structure coupling (load type 10, the FLUIDINT record). With the direct option 1 the
// structure sends its node displacements and node rotation matrices to a fluid solver and takes node
// forces back (the forces side is fluid_forces.hpp). With options 2 and more the wetted surface of
// the fluid (an old-format surface file: points, polygonal faces, one part of faces per beam) is
// kept in a second work array inside the record's special data, with two transfer maps built at
// input: the surface points of each beam, and for each surface point component the twelve
// degrees of freedom of its beam with their interpolation weights; every step writes the surface
// point displacements to LWAVE3.
//
// Second work array (from special word 2 on, 2 L four-byte words, class "STRU"): MSTRU (its own
// named values NEL, NNP, NPART, NSEL, NSNP, NWMENC, NWMFSC, NWTWC1, LTI, LTO, LWAVE1..3),
// MPMENC/MMENC (faces), TCOORD (points), MPART (faces of each part), MPMFSC/MMFSC (faces of each
// structural element), MPTWC1/MMSNOD/TTWC1 (per beam: two weights per surface point),
// MPTWC2/MMFDOF/TTWC2 (per surface point component: degrees of freedom and weights).
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// The model tables the coupling maps read (all 1-based numbering, as in the work array).
struct FsiModel {
    int NEL = 0;
    const std::int32_t* MNPC = nullptr;   // element node lists
    const std::int32_t* MPMNPC = nullptr; // start of each element's nodes in MNPC
    const std::int32_t* MELLOC = nullptr; // local-system number per element
    const std::int32_t* MELTYP = nullptr; // element type codes (15 beam)
    const double* TCOORD = nullptr;       // node coordinates, 3 per node
    const std::int32_t* MELECC = nullptr; // eccentricity numbers per element node
    const double* ECC = nullptr;          // eccentricity records
    const double* ZLOC = nullptr;         // local-system vectors
};

/// Load-type routine of type 10. SIZE: option 1 reserves 10 words; other options ask for the
/// surface geometry file (end of input at the prompt fails), count it and reserve
/// L = 10 NWMENC + 120 NPART + 130 NSNP + 110 NSEL + 10010. INIT: option 1 writes S(1) = 10 and the
/// units LWAVE1..3 to S(2..4); other options write S(1) = L and build the second work array from
/// the file named at SIZE (FSIOPN). Faults: "*** ERROR IN LOAI10 ***" and IERR decremented.
void LOAI10(double* R,                  // inout the FLUIDINT load record
            std::string_view MSG,       // in    "SIZE" or "INIT" (first letter)
            int& SIZE,                  // out   words of special data
            const std::int32_t* LOAUNT, // in    LTI, LTO, LWAVE1, LWAVE2, LWAVE3, elements, nodes, size
            int LPU,                    // in    listing unit
            int& IERR);                 // inout error counter
/// Books the second work array's store and surface arrays, reads the surface file on LWAVE1 and
/// builds the faces of each element (FSII01). Books in IA. "*** ERROR IN FSIOPN ***", IERR - 1.
void FSIOPN(std::int32_t* IA, double* A, int NEL, int NNP, const std::int32_t* UNITS, int IOUT, int& IERR);
/// IOP 1: NWMFSC := the faces of all parts; IOP 2: MMFSC lists the faces of part k for structural
/// element k, MPMFSC(NEL + 1) their starts (empty beyond NPART). NEL < NPART or a part whose faces
/// are not first <= last: "*** ERROR IN FSII01 ***", IERR := -1.
void FSII01(std::int32_t* MMFSC, std::int32_t* MPMFSC, int NEL, const std::int32_t* MPART, int NPART,
            int& NWMFSC, int IOP, int IOUT, int& IERR);
/// Surface points of beam IEL (X: its two node coordinates, T: its 3 x 3 transformation, local =
/// T global) in the force-transfer map: MODE 0 counts into NWTWC1, 1 books the map (MODE := 2),
/// 2 fills; refuses more than 500 face-point entries (FSII03) and a point beyond -0.05 .. 1.05 of
/// the beam length (FSII05). Books and releases in IA. "*** ERROR IN FSII04 ***", IERR - 1.
void FSII04(std::int32_t* IA, double* A, int IEL, int ITYPE, int& MODE, const double* X, const double* T,
            int IOUT, int& IERR);
/// The displacement-transfer map: for every surface point component, the 12 degrees of freedom of
/// the beam that carries the point with the weights 1 - xi and xi on that component. Books in IA.
/// A point on no face or a face of no element: "*** ERROR IN FSII11 ***", IERR := -1.
void FSII11(std::int32_t* IA, double* A, const FsiModel& M, int IOUT, int& IERR);

/// Surface points of beam element IEL in order of first appearance (N := their number) from the
/// point lists of its faces; more than MAXE entries: "*** ERROR IN FSII03 ***", IERR := -1.
void FSII03(const std::int32_t* MMFSC, const std::int32_t* MPMFSC, const std::int32_t* MMENC,
            const std::int32_t* MPMENC, int IEL, std::int32_t* PTS, int MAXE, int& N, int IOUT, int& IERR);
/// XI(k) := the position along the beam X1 -> X2 (0 at X1, 1 at X2) and Q(2, k) the transverse
/// coordinates of the points P(3, N), with local = T (P - X1). A beam of zero length:
/// "*** ERROR IN FSII02 ***", IERR := -1.
void FSII02(const double* X, const double* T, const double* P, int N, double* XI, double* Q, int IOUT,
            int& IERR);
/// Refuses the first point whose XI lies outside -0.05 .. 1.05 (four-byte limits):
/// "*** ERROR IN FSII05 ***" and its four detail lines, IERR := -1.
void FSII05(const double* XI, int N, int IOUT, int& IERR);
/// Sorts the N points by ascending XI (stable), carrying their numbers NUM and pairs Q(2, N).
void FsiSortPts(double* XI, std::int32_t* NUM, double* Q, int N);
/// The element that carries surface point P: its first face in MMENC, that face's first element in
/// MMFSC; 0 when there is none.
int FsiPtElem(int P, const std::int32_t* MMENC, const std::int32_t* MPMENC, int NSEL,
              const std::int32_t* MMFSC, const std::int32_t* MPMFSC, int NEL);
/// The 12 entries of component C (1..3) of a point at XI on the beam K1 -> K2: DOF(12) the degrees
/// of freedom 6 K1 - 5 .. 6 K1, 6 K2 - 5 .. 6 K2 and W(12) the weights 1 - XI, XI on component C.
void FsiDofCoef(int K1, int K2, int C, double XI, std::int32_t* DOF, double* W);
/// ROT(9, NNP) := for each node the rotation of the first element listed for it in MELNP (TROT,
/// 9 per element by columns) with its rows in the order 2, 3, 1; the identity for a node without
/// element.
void FsiNodeRot(int NNP, const std::int32_t* MELNP, int MXELNP, const double* TROT, double* ROT);
/// SURDIS(i) := sum of TTWC2(k) U(MMFDOF(k)) over k = MPTWC2(i) .. MPTWC2(i + 1) - 1, i = 1 .. N.
void FsiSurfDis(const std::int32_t* MPTWC2, const std::int32_t* MMFDOF, const double* TTWC2, const double* U,
                int N, double* SURDIS);

/// First exchange at the start time: T_INI := TIME, the node rotations into the second half of
/// TNROT, the initial state sent (FSI1D01, mode 2), TCOORD and U stored on the result database,
/// INI_TIME := 2. Main work array. "*** ERROR IN fsi_ini_fin ***", IERR := -1.
void fsi_ini_fin(std::int32_t* IA, double* A, int IOUT, int& IERR);
/// Sends the displacements of a step for the coupling record R: option 1 the increments DU and the
/// rotations ROT (FSI1D01), other options the surface point displacements from the totals U
/// (FSID01). "*** ERROR IN FSID00 ***", IERR - 1.
void FSID00(double* R, const double* U, const double* DU, const double* ROT, int IOUT, int& IERR);
/// Mode 2: messages 30 (translations), 39 (W) and 40 (rotations) to the fluid side; other modes one
/// line of six values per node on LUN. "*** ERROR IN FSI1D01 ***", IERR - 1.
void FSI1D01(const double* U, int NNP, int MODE, const double* ROT, double* W, int LUN, int IOUT, int& IERR);
/// The surface point displacements from the node displacements U, written to LWAVE3 (XWRI03).
/// Books and releases in IA. "*** ERROR IN FSID01 ***", IERR - 1.
void FSID01(std::int32_t* IA, double* A, const double* U, int IOUT, int& IERR);
/// The driver's call of FSID00 after a step: the coupling record at IPFSI of WALOPR, U, DU and the
/// second half of TNROT of the main work array.
void fsi_step_output(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Position (0-based, in doubles) of the coupling's node rotations in a TNROT of LEN words: its
/// second half.
long long fsi_rotations_offset(long long LEN);

} // namespace zerin
