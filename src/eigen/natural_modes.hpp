// The eigenvalue analysis of the step loop: once per run, at its analysis time, the lowest eigenpairs
// of the current stiffness with the system mass (dynamic analysis: natural periods) or with a unit
// diagonal (static analysis: stiffness eigenvalues), by subspace iteration or Lanczos on the skyline
// or sparse storage; the modes expanded to 6 values per node, normalised, scaled, turned to global
// axes, and stored as EIGMOD, EIGPER and NEIG.
//
// Parameters from the named array EIGENPAR (100 reals): 1 analysis time (off below -1.0), 2 number N
// of eigenpairs, 3 algorithm (1 subspace, 2 Lanczos), 4, 5 tolerances, 7 shift, 8-10 storage and
// start-vector codes, 12-14 subspace controls, 15 Lanczos vectors (stiffness only), 16-18 Lanczos
// controls, 20 scale factor of the modes (0 none). Error words: 0, or -1 after the routine's
// "*** ERROR IN <name> ***" went through the error trace, or kEigenModelFault when the model or the
// EIGENVAL records caused the failure (the cause and the remedy are on the listing and the screen).
//
// EIG_1000 books and releases TSCRA2; the solver drivers book and release TSCRA, MSCRA and TDIAG.
#pragma once

#include <cstdint>
#include <string_view>

#include "eigen/solvers/lanczos.hpp"

namespace zerin {

struct AssemblyTables;

/// Error word of an eigenvalue analysis that the model or its EIGENVAL records made fail (a singular
/// shifted stiffness, a shift above the lowest eigenvalue, equations without mass): the run ends as
/// a failed analysis phase.
inline constexpr int kEigenModelFault = -2;

/// The solvers and the class storage EIG_1000 calls (tests replace them).
struct EigenServices {
    void (*MSSIT)(double* A, const double* B, double* RTOL, const int* MSKY, const int* MIP, int* INFO,
                  double* EVL, double* EVERR, double* X, double* WORK, double& SHIFT, int N, int NEVAL,
                  int& NIV, int LPU, int IPSW, int& IERR);
    void (*SPRSIT)(double* A, const double* B, double* RTOL, int* MSPAR, const int* MTREES, const int* MSIFA,
                   const int* MIP, int* INFO, double* EVL, double* EVERR, double* X, double* WORK, int* MWORK,
                   double& SHIFT, int N, int NEVAL, int& NIV, int LPU, int IPSW, int& IERR);
    void (*LANCZ2)(double* A, double* B, const int* MSKY, const LanczosRun& R, int& IERR);
    void (*SPRLAN)(double* A, double* B, int* MSPAR, const int* MTREES, const int* MSIFA, const LanczosRun& R,
                   int& IERR);
    void (*ARSTOR)(std::int32_t* IW, double* RW, std::string_view TEXT, int ISTEP, int IUNIT, int LPU,
                   int& IERR);
};
/// The services in use: the program's own routines unless a test put others in.
extern EigenServices EIGSV;
/// The program's own services.
EigenServices eigen_services();

/// True when the analysis of EIGENPAR is on and TIME has reached its time (word 1), within a
/// thousandth of the time step TDELTA of the control block.
bool eigen_time_reached(const double* EIGENPAR, double TIME);
/// Eigenvalue analysis of the step loop (runs once, when TIME reaches word 1 of EIGENPAR).
void EIG_1000(std::int32_t* IW, double* RW,
              double TIME, // in    time of the step
              int LSTSTO,  // in    number of the last stored step
              int LPU,     // in    listing unit
              int& IERR);  // inout -1 on failure, kEigenModelFault on a fault of the model
/// Solve step of EIG_1000: the static (IDYNSW 0) or dynamic (1) branch, then the nodal modes (expanded
/// through the equation tables T).
void EIG_1001(int ISOLVR, int IDYNSW, std::int32_t* IW, double* RW,
              double* AK, // inout copy of the stiffness (destroyed)
              double* AM, // inout copy of the mass (destroyed; unused when static)
              int NNP, int NEQ, int NDOF, const AssemblyTables& T, int* MSOL, const double* EIGENPAR,
              double* TEIVEC, // out   eigenvectors by equation, NEQ each
              double* TEIVNO, // out   modes by node, 6*NNP each
              double* EVL,    // out   eigenvalues, then periods (dynamic)
              int& NEIG,      // out   number of modes
              int LPU, int& IERR);
/// Static branch: solver word 0 nothing, 1 skyline (EIG_1110), 2 sparse (EIG_1120).
void EIG_1100(int ISOLVR, std::int32_t* IW, double* RW, double* AK, int NEQ, int* MSOL,
              const double* EIGENPAR, double* TEIVEC, double* EVL, int& NEIG, int LPU, int& IERR);
/// Dynamic branch: solver word 0 nothing, 1 skyline (EIG_1210), 2 sparse (EIG_1220).
void EIG_1200(int ISOLVR, int IDYNSW, double TIME, std::int32_t* IW, double* RW, double* AK, double* AM,
              int NEQ, int* MSOL, const double* EIGENPAR, double* TEIVEC, double* EVL, int& NEIG, int LPU,
              int& IERR);
/// Skyline stiffness with a unit diagonal.
void EIG_1110(std::int32_t* IW, double* RW, double* AK, int NEQ, int* MSOL, const double* EIGENPAR,
              double* TEIVEC, double* EVL, int& NEIG, int LPU, int& IERR);
/// Sparse stiffness with a unit diagonal.
void EIG_1120(std::int32_t* IW, double* RW, double* AK, int NEQ, int* MSOL, const double* EIGENPAR,
              double* TEIVEC, double* EVL, int& NEIG, int LPU, int& IERR);
/// Skyline stiffness with the mass matrix.
void EIG_1210(double TIME, std::int32_t* IW, double* RW, double* AK, double* AM, int NEQ, int* MSOL,
              const double* EIGENPAR, double* TEIVEC, double* EVL, int& NEIG, int LPU, int& IERR);
/// Sparse stiffness with the mass matrix.
void EIG_1220(double TIME, std::int32_t* IW, double* RW, double* AK, double* AM, int NEQ, int* MSOL,
              const double* EIGENPAR, double* TEIVEC, double* EVL, int& NEIG, int LPU, int& IERR);
/// Modes by node (cleared, expanded, normalised to a largest component of +1, scaled when SCALE > 0);
/// dynamic: eigenvalues become periods (0 for a frequency at or below 1.0E-20).
void EIG_1010(int NNP, int NEQ, int NDOF, const int* MADOF, const double* TTCC, const int* MPMCEQ,
              const int* MMCEQ, const int* MEQN, const double* TEIVEC, double* TEIVNO, double* EVL, int NEIG,
              int IDYNSW, double SCALE, int LPU, int& IERR);
/// Translations of nodes with local axes (MNT > 0) turned to global axes by the transposed matrix.
void EIG_1011(int NNP, int NEIG, double* TEIVNO, const int* MNT, const double* TROT, int LPU, int& IERR);

} // namespace zerin
