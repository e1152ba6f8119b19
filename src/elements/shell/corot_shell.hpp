// Shell element routines of the instruction-driven element family: the triangular shell (type 25,
// TRISH) and the quadrilateral shell (type 24, QuadSh) answer the instruction words for one element
// and hand the work to the routines of the element's formulation word. Formulation 1 is the
// co-rotational shell of the shell library: its routines keep the element's data and material
// state in the element's history record and let corElement compute stiffness, forces and state.
//
// History record of the co-rotational triangle (quadrilateral in brackets), reals, 1-based words:
// 1 length (negative until the first stiffness), 2-10 block starts, 11-13 point counts (4 [5], 1,
// 5), 14 thickness, 15 library element kind, 16 library material kind, 17- initial coordinates,
// then eccentricity flags and offsets, the material block (E, nu, fy/1.12, H/1.12, expansion,
// a/1.12, b, c/1.12, d, fY, fE), the three state blocks (resultants, strains, plastic history),
// stiffness (by rows), internal forces and the saved copy of the state blocks: 544 [850] words.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Element routine of the triangular shell (type 25): answers "**Pointers**", "**Initiate**",
/// "**Calculate stiffness**", "**Recall stiffness**", "**Update**" and "**Final Update**".
void TRISH(std::int32_t* IW,        // inout work space, integer view
           double* RW,              // inout work space, real view
           std::string_view CINSTR, // in   instruction word (40 characters)
           int IEL,                 // in   element number, 1-based
           double* EK,              // out  element stiffness, NDOF x NDOF by columns
           double* FVEC,            // out  internal forces (NDOF); the result record (48) at
                                    //      "**Final Update**"
           double* SVEC,            // out  correction vector (NDOF): stored minus new forces
           int LPU,                 // in   listing unit
           int& IERR);              // inout error counter, decremented on a failure
/// Element routine of the quadrilateral shell (type 24): as TRISH.
void QuadSh(std::int32_t* IW, double* RW, std::string_view CINSTR, int IEL, double* EK, double* FVEC,
            double* SVEC, int LPU, int& IERR);

/// Offset (DX, DY, DZ) of an eccentricity record of NW (9) words: words 1-3 when words 4-9 are all
/// zero, else words 8, 3 and 4 of the skew matrix of the offset.
void ShMatPar(const double* REC, int NW, double& DX, double& DY, double& DZ);

// -- instruction routines of the co-rotational shells; arrays as the named arrays hold them
// (1-based contents, pointers to the first item), element slices where so marked. Each sets IERR
// to -1 after its error line. --

/// "**Initiate**" of a co-rotational triangle: lays out its history record HIST of LEN words.
void TriSh10(int IEL, const int* MNPC, const int* MPMNPC, const int* MELMAT, const int* MELGEO,
             const int* MELECC, const double* ECC, const double* TCOORD, int MXMAPR, const double* TMAPA,
             int MXGEPR, const double* TCRGEO, const int* MATYP, const int* MGETYP, int ISHELM, int ISHMAT,
             double* HIST, int LEN, int LPU, int& IERR);
/// "**Initiate**" of a co-rotational quadrilateral: as TriSh10.
void QuadSh10(int IEL, const int* MNPC, const int* MPMNPC, const int* MELMAT, const int* MELGEO,
              const int* MELECC, const double* ECC, const double* TCOORD, int MXMAPR, const double* TMAPA,
              int MXGEPR, const double* TCRGEO, const int* MATYP, const int* MGETYP, int ISHELM, int ISHMAT,
              double* HIST, int LEN, int LPU, int& IERR);
/// Stiffness of a co-rotational triangle: recomputed at the first call or with a temperature
/// increment above 0.001 in magnitude, else the stored stiffness and forces; SVEC := stored minus
/// new forces; element axes into the element's TROT slot.
void TriSh11(int IEL, double* EK, double* SVEC, const int* MNPC, const int* MPMNPC, const double* U,
             double* FVEC, const double* TNROT, double* HIST, const double* TEMPI, const double* TEMPT,
             int MXDPPR, const int* MATDEP, const double* TMPDEP, double* TROT, int LPU, int& IERR);
/// Stiffness of a co-rotational quadrilateral: as TriSh11 without the element axes.
void QuadSh11(int IEL, double* EK, double* SVEC, const int* MNPC, const int* MPMNPC, const double* U,
              double* FVEC, const double* TNROT, double* HIST, const double* TEMPI, const double* TEMPT,
              int MXDPPR, const int* MATDEP, const double* TMPDEP, int LPU, int& IERR);
/// "**Update**" of a co-rotational triangle: forces, stiffness and state from the saved state.
void TriSh12(int IEL, const int* MNPC, const int* MPMNPC, const double* U, double* FVEC, const double* TNROT,
             double* HIST, const double* TEMPT, int MXDPPR, const int* MATDEP, const double* TMPDEP,
             double* TROT, int LPU, int& IERR);
/// "**Update**" of a co-rotational quadrilateral: as TriSh12 without the element axes.
void QuadSh12(int IEL, const int* MNPC, const int* MPMNPC, const double* U, double* FVEC, const double* TNROT,
              double* HIST, const double* TEMPT, int MXDPPR, const int* MATDEP, const double* TMPDEP, int LPU,
              int& IERR);
/// "**Final Update**" of a co-rotational triangle: commits the state, writes the result record
/// into FVEC (48 reals) and the result words into the element's RELPA slice.
void TriSh13(double* HIST, double* FVEC, double* RELPA, int LPU, int& IERR);
/// "**Final Update**" of a co-rotational quadrilateral: as TriSh13.
void QuadSh13(double* HIST, double* FVEC, double* RELPA, int LPU, int& IERR);
/// Whether a stress point of the co-rotational shell whose history record is HIST (triangle or
/// quadrilateral) flows plastically for the first time in the last update: its hardening variable
/// is positive while its saved state has none. False for any other record.
bool shell_first_yield(const double* HIST);
/// The stress points of a co-rotational shell as its history record holds them.
struct ShellStressPoints {
    int count = 0;                      // stress points
    const double* resultants = nullptr; // 6 a point: Nx, Ny, Nxy, Mx, My, Mxy
    const double* plastic = nullptr;    // 5 a point, the first the hardening variable
    const double* material = nullptr;   // the material block, 11 words
    double thickness = 0.0;
    int material_kind = 0; // 6 elasto-plastic, 1 elastic
};
/// The stress points of the co-rotational shell (triangle or quadrilateral) whose history record
/// is HIST into POINTS; false for any other record, or one that has not had its first stiffness.
bool shell_stress_points(const double* HIST, ShellStressPoints& POINTS);

} // namespace zerin
