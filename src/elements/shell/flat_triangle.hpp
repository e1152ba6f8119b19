// The flat linear shell triangle (formulation 0 of the triangular shell): a hybrid-stress membrane
// triangle with drilling rotations (HLST31) plus a hybrid-stress bending triangle (TEBA31), both in
// the triangle's own plane, rotated to global axes by FTSA31; TRISH01 answers the instruction words.
// The small dense numerics (Cholesky inversion, strided dot product, matrix print) send their
// messages to the unit kept in SHLFLG. Matrices are stored column by column.
//
// History record of formulation 0 (166 words, reals): 1 length, 2-8 block starts 11, 14, 17, 20,
// 23, 86, 167; 11-19 x, y, z of the three corners at the last stiffness; 20-22 corner thicknesses;
// 23-85 membrane stress-recovery block (7 x 9); 86-166 bending stress-recovery block (9 x 9).
#pragma once

namespace zerin {

/// Message unit and debug level of the shell numerics (CHOL12, SINV12): set by the membrane and
/// bending triangles before they call them.
struct ShellNumericFlags {
    int LUNIT = 6; // unit of the numeric routines' messages
    int LEVEL = 0; // debug level of SINV12 and CHOL12 (dumps when positive)
};
/// The one SHLFLG block of the run.
ShellNumericFlags& SHLFLG();

/// Cholesky factor A = U^T U written over the upper triangle of A(N,N). IERR 0, or -1 order
/// outside 1..100, -2 a pivot not positive, -3 a pivot at or below TOL times its diagonal entry.
void CHOL12(double* A,  // inout N x N
            int N,      // in    order
            double TOL, // in   relative pivot tolerance
            int& IERR); // out  error flag
/// In-place inverse of a symmetric positive definite A(N,N) through its Cholesky factor.
void SINV12(double* A, int N, double TOL, int& IERR);
/// Strided scalar product s of X and Y (N terms); returns s (MODE 0), Z + s (MODE > 0) or Z - s.
double SHLDOT(const double* X, const double* Y, double Z, int INCX, int INCY, int N, int MODE);
/// Prints A(M,N) to unit LUN in blocks of eight columns.
void SHLMPR(const double* A, int M, int N, int LUN);

/// Membrane stiffness K(9,9) of a flat triangle with drilling rotations by the hybrid-stress method;
/// S(7,9) maps the corner dofs (u, v, r per corner) to the seven stress parameters.
void HLST31(double* K,       // out  9 x 9
            double* S,       // out  7 x 9
            const double* D, // in   plane-stress material matrix 3 x 3
            const double* X, // in   in-plane corner x (3)
            const double* Y, // in   in-plane corner y (3)
            double T,        // in   thickness
            int IEDGE,       // in   edge option (1)
            int IEL, int LUN, int IDBG,
            int& IERR); // out  0, or -1 clockwise, -2 degenerate, -3 material, -4 flexibility, -5 t <= 0
/// Membrane force matrix N(3,9) at area coordinates ZETA(3) from S of HLST31.
void HLSTSR(double* N, const double* S, const double* X, const double* Y, const double* ZETA);
/// Bending stiffness K(9,9) of a flat triangle (w, rx, ry per corner) with linearly varying
/// thickness T(3) by the hybrid-stress method; S(9,9) maps the corner dofs to the corner moments.
void TEBA31(double* K, double* S, const double* D, const double* X, const double* Y, const double* T, int IEL,
            int LUN, int IDBG, int& IERR); // IERR as HLST31 (-5 a corner thickness not positive)
/// Moment matrix M(3,9) at area coordinates ZETA(3) from S of TEBA31.
void TEBASR(double* M, const double* S, const double* ZETA);
/// Stiffness EK(18,18) of the flat shell triangle in global axes and the recovery blocks SM(7,9)
/// and SB(9,9); corners X, Y, Z (3 each), corner thicknesses T(3). IERR 0 or the part's flag
/// (-2 also for coincident corners).
void FTSA31(double* EK, double* SM, double* SB, const double* D, const double* X, const double* Y,
            const double* Z, const double* T, int IEDGE, int IEL, int LUN, int IDBG, int& IERR);
/// Element axes T(3,3), rows e1 (node 1 to 2), e2, e3 (normal), of the corners X, Y, Z.
void SHLAXS(double* T, const double* X, const double* Y, const double* Z);
/// Splits an 18-vector V into its membrane (u, v, rz) and bending (w, rx, ry) parts of 9.
void SHLSPL(double* VM, double* VB, const double* V);
/// Merges membrane and bending parts of 9 into the 18-vector V.
void SHLMRG(const double* VM, const double* VB, double* V);
/// Recovery matrices BM(3,9) (membrane forces) and BB(3,9) (moments) at area coordinates ZETA.
void SHLSTM(double* BM, double* BB, const double* SM, const double* SB, const double* X, const double* Y,
            const double* Z, const double* ZETA);

/// Instruction routine of the flat triangle: MODE 0 lays out the history record, 1 the stiffness
/// EK(18,18) in the current geometry, 2 the stress resultants (Nx, Ny, Mx, My, Mxy, Nxy) three
/// times into the element's TFLE entries and the element axes into its TROT slot.
void TRISH01(int IEL,              // in   element number
             double* EK,           // out  18 x 18 (mode 1)
             double* TFLE,         // out  the element's 18 entries (mode 2)
             const double* U,      // in   nodal displacements, 6 per node
             const double* TCOORD, // in   node coordinates, 3 per node
             const double* TM,     // in   the element's material record (E, nu, ...)
             const double* TG,     // in   the element's section record (thickness first)
             const int* NODES,     // in   the element's three nodes, 1-based
             double* HIST,         // inout history record (LEN words)
             double* TROT,         // out  3 x 3 per element slot
             int LEN, int MODE, int LPU,
             int& IERR); // inout error counter, decremented on a failure

} // namespace zerin
