// Buckling modes of the current tangent stiffness: the buckling-mode imperfection (BuckMode with
// Bifurc2), which adds a scaled mode to the node coordinates once at the first stiffness assembly, and
// the bifurcation analysis (BIFURC), which computes buckling values and modes (static) or natural
// frequencies (dynamic), writes each static mode as a load case of nodal loads on the bifurcation file
// (BNLFIL for SESAM models, NODELOAD records for ZEF models), prints them (PRIMOD) and stores them as
// EIGMOD, EIGPER and NEIG. Both solve with subspace iteration in skyline storage; at most 100
// iteration vectors (MXEIG) are allowed.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

struct AssemblyTables;

/// The solver and the routines the analyses call afterwards (tests replace them). The writers sit
/// above this layer: the driver puts WriUpdCoo and ZWRNLO in before the step loop runs.
struct BucklingServices {
    void (*SSSIT)(double* A, const double* B, double* RTOL, const int* MSKY, const int* MIP, int* INFO,
                  double* EVL, double* EVERR, double* X, double* WORK, double& SHIFT, int N, int NEVAL,
                  int NIV, int LPU, int IPSW, int& IERR);
    void (*ARSTO1)(std::int32_t* IW, double* RW, std::string_view NAME, int ISTEP, int IUNIT, int LPU,
                   int& IERR);
    void (*WriUpdCoo)(std::int32_t* IW, double* RW, int LPU, int& IERR);
    void (*X_Initiate)(std::int32_t* IW, double* RW, int LPU, int& IERR);
    void (*DTGENC)(std::int32_t* IW, double* RW, int ITER, int LPU, int& IERRPH);
    void (*STIFMA)(std::int32_t* IW, double* RW, int ITER, int IFIRST, int ILAST, int& IERR);
    void (*ARSTOR)(std::int32_t* IW, double* RW, std::string_view TEXT, int ISTEP, int IUNIT, int LPU,
                   int& IERR);
    void (*ArFool_R)(std::int32_t* IW, double* RW, std::string_view NAME, const double* BUF, int ISTEP,
                     int IUNIT, int LPU, int& IERR);
    void (*Eig_Force)(std::int32_t* IW, double* RW, int LPU, int& IERR);
    void (*ZWRNLO)(int NNP, int NLDCS, const std::int32_t* MNPEX, const std::int32_t* MEXLOA,
                   const double* CONLOA, std::int32_t* ORDER, int LU, int& IERR);
};
/// The services in use: the program's own routines unless a test put others in.
extern BucklingServices BUCKSV;

/// Most iteration vectors the two analyses can take (their eigenvalue lists hold 100 values).
inline constexpr int kMaxBucklingVectors = 100;

/// Numbers of wanted (NW) and iteration (NV) vectors for MXEIG and NEQ.
void buckling_vectors(int MXEIG, int NEQ, int& NW, int& NV);

/// Buckling-mode imperfection: mode iBucMode of the stiffness, times BucFac, added to TCOORD; then the
/// coordinates stored (step 0), the updated-coordinates file written, the beams' lengths and axes
/// renewed from the moved coordinates (the first step stands on the imperfect geometry), the elements
/// initiated and the stiffness assembled again; the imperfection is echoed on the listing. Error word -1 on
/// failure (nothing moved when the mode is not found).
void BuckMode(std::int32_t* IW, double* RW, int LPU, int& IERR);

/// Lowest eigenpairs of TK with a unit diagonal; COUNT modes normalised into TEIVNO (6*NNP each).
/// Error word -1 on failure.
void Bifurc2(std::int32_t* IW, double* RW, double* TK, int* MSOL, double* TEIVEC, double* TEIVNO, int MXEIG,
             int& COUNT, const double* TTCC, const int* MPMCEQ, const int* MMCEQ, const int* MEQN, int NNP,
             int NEQ, int NDOF, const int* MADOF, int LPU, int& IERR);

/// The arrays and sizes of one bifurcation analysis.
struct BifurcProblem {
    double* TK = nullptr;          // tangent stiffness
    const double* SMASS = nullptr; // mass matrix (dynamic runs)
    double* TEIVEC = nullptr;      // MXEIG x NEQ eigenvectors
    double* TEIVNO = nullptr;      // MXEIG x NDOF modes by node
    int* MSOL = nullptr;           // solver data
    const int* MOPTNP = nullptr;   // new number of each node
    int LUNRAF = 0;                // result file unit
    int LSTSTO = 0;                // last stored step
    int MXEIG = 0;                 // capacity of modes
    int NNP = 0, NEQ = 0, NDOF = 0;
    int NLDCS = 0;  // load cases: the modes are written as the load cases after them
    int LPUBIF = 0; // bifurcation file unit
    int IDYNSW = 0; // 1: a dynamic run (frequencies of the mass)
};

/// Bifurcation analysis (see above) of problem B with the assembly tables T. Error word -1 on failure.
void BIFURC(const BifurcProblem& B, const AssemblyTables& T, std::int32_t* IW, double* RW, int& COUNT,
            int LPU, int& IERR);

/// The step loop's call: finds the arrays and values and runs BIFURC; NMODES the modes found.
void BIFURC(std::int32_t* IW, double* RW, int LPUBIF, int& NMODES, int LPU, int& IERR);

/// Position of every node index in MOPTNP (0 where an index is missing): the node numbers BNLFIL writes.
void bnload_numbers(const int* MOPTNP, int NNP, int* POSITION);

/// One BNLOAD record (three lines) of node INDEX, numbered by POSITION (from bnload_numbers); nothing for
/// six values of length below 0.001. Error word -1 when the node has no number or the write fails.
void BNLFIL(const double* V, const int* POSITION, int LU, int LCASE, int NDOF, int INDEX, int NNP, int LPU,
            int& IERR);

/// Listing of the buckling values or frequencies and of the mode table (6*NNP values per mode).
void PRIMOD(int IDYNSW, int COUNT, int NDOF, const double* VALUES, const double* TEIVNO, int LPU, int& IERR);

} // namespace zerin
