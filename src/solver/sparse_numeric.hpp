// Numeric work of the sparse (supernodal multifrontal) solver on the structure that the set-up left
// in MSOL (layout in sparse_setup.hpp): element assembly into SM, the LDL' and LL' factorisations
// and the forward and backward substitutions.
//
// SM: NEQ leading words (pivots after a factorisation), then the matrix or its factor supernode
// after supernode, each of its c columns from the diagonal down over its row-index list.
// Error reports go through SPRERR (sparse_report.hpp); MSPAR(1) is the status word.
// The dense work of the fronts (pivot blocks, updates) and of the substitutions goes through BLAS.
#pragma once

#include <cstdint>
#include <vector>

namespace zerin {

/// Pivots of magnitude at or below this share of their own column's size (its diagonal before
/// factorisation and the magnitudes subtracted from it) are rounding noise and fail the pivot test
/// of both direct solvers.
inline constexpr double PIVFLR = 1.0e-13;

/// The assembled matrix's control words and index arrays (the parts of MSOL) an assembly reads.
struct SparseAssemblyMaps {
    const int* MSPAR;  // control words (sections at 41-48, counts)
    const int* MSICA;  // supernode index arrays
    const int* MTREES; // elimination tree
    const int* MSIFA;  // front index arrays
    const int* MAPS;   // equation maps 1 and 2 (2*NEQ words)
    int* IWORK;        // ws MSPAR(39) words
};
/// Adds one element matrix T'KT into SM and the constrained-dof load terms into the rhs.
void SPRADM(const double* EM,   // in  element matrix NEDOF x NEDOF, symmetric, by columns
            const double* TTCC, // in  constant terms and master coefficients
            const int* MPAR,    // in  model parameters (2, 9, 11 read)
            const int* MADOF, const int* MEQN, const int* MPMNPC, const int* MNPC, const int* MPMCEQ,
            const int* MMCEQ,
            int IEL,    // in  element number
            int NEDOF,  // in  element dofs
            int LPU,    // in  print unit
            int NSV,    // in  0 stiffness; 1 and load; -1 load only; +-MPAR(9) per prescribed dof
            double* SM, // inout the matrix from SM(NEQ+1) on
            double* B,  // inout right-hand side(s), NEQ words per column
            const SparseAssemblyMaps& S, // in  control words and index arrays
            int& IERR);                  // out 0, -1 element/IWORK, -2 NSV, -3 dof count
/// LDL' factorisation of SM in place; counts the negative pivots into MSPAR(26).
void SPRFC1(int* MSPAR, const int* MTREES, const int* MSIFA,
            double* SM,        // inout assembled matrix -> pivots in 1..NEQ and the factor
            double* TOL,       // inout (1) relative pivot threshold; (2), (3) statistics out
            int* IWORK,        // ws    MSPAR(14) words (the factorisation keeps its row maps in its own work)
            double* RWORK,     // ws    MSPAR(17) reals: update triangles, their stack and the panels
            int LPU,           // in    print unit
            int& IERR,         // out   0, -1 stale, -2 arrays too small, -3 factorisation stopped
            std::int64_t LSM); // in   booked length of SM, in reals (at least NEQ + MSPAR(16))
/// Cholesky factorisation LL' of SM in place (positive definite matrices).
void SPRFC2(int* MSPAR, const int* MTREES, const int* MSIFA, double* SM, double* TOL, int* IWORK,
            double* RWORK, int LPU, int& IERR, std::int64_t LSM);
/// b := D^-1 L^-1 b for NRHS columns of B (LDL' factor of SPRFC1).
void SPRFS1(int* MSPAR, const int* MTREES, const int* MSIFA,
            const double* SM, // in    the factor
            double* B,        // inout right-hand sides, LDB rows
            int LDB,          // in    leading dimension, at least NEQ
            int NRHS,         // in    number of right-hand sides
            int* IWORK,       // ws    MSPAR(13)+1 words
            double* RWORK,    // ws    MSPAR(14) reals
            int LPU, int& IERR);
/// b := L'^-1 b (LDL' factor of SPRFC1).
void SPRBS1(int* MSPAR, const int* MTREES, const int* MSIFA, const double* SM, double* B, int LDB, int NRHS,
            int* IWORK, double* RWORK, int LPU, int& IERR);
/// b := L^-1 b (Cholesky factor of SPRFC2).
void SPRFS2(int* MSPAR, const int* MTREES, const int* MSIFA, const double* SM, double* B, int LDB, int NRHS,
            int* IWORK, double* RWORK, int LPU, int& IERR);
/// b := L'^-1 b (Cholesky factor of SPRFC2).
void SPRBS2(int* MSPAR, const int* MTREES, const int* MSIFA, const double* SM, double* B, int LDB, int NRHS,
            int* IWORK, double* RWORK, int LPU, int& IERR);
/// The places in SM of each element's entries, kept from one assembly pass to the next over the
/// same sparse structure: finding them (the element's groups, its supernodes' row lists) is most of
/// an element's assembly, and they change only with the structure or the equation numbers. Only
/// elements without constrained dofs are kept; the others are found every time.
class SparsePlaces {
public:
    /// Keeps the places found so far when MSOL's structure and MEQN (NDOF words) are word for word
    /// those they were found in, else forgets them all and takes this structure as the new one.
    void check(const int* MSOL, // in  the set-up structure
               const int* MEQN, // in  equation numbers
               int NDOF);       // in  words of MEQN
    /// The N places kept for element IEL when its equation list DOFEQ (NEDOF words) is the one they
    /// were found for; nullptr otherwise.
    const int* find(int IEL, const int* DOFEQ, int NEDOF, int& N) const;
    /// Keeps the N places AT of element IEL, found for its equation list DOFEQ; from the second pass
    /// over a structure on (a run of one pass, a linear step, would pay for places never used).
    void keep(int IEL, const int* DOFEQ, int NEDOF, const std::int64_t* AT, int N);
    void keep(int IEL, const int* DOFEQ, int NEDOF, const int* AT, int N);
    /// Elements whose places are kept.
    int kept() const { return count_; }

private:
    // how the structure's words are walked by check(): f(words, count) for each section
    template <class F> static void sections(const int* MSOL, const int* MEQN, int NDOF, F&& f);
    // the entry of element IEL for DOFEQ and N places, made or reused; its places' words (nullptr:
    // nothing is kept yet)
    int* entry(int IEL, const int* DOFEQ, int NEDOF, int N);
    std::vector<int> snap_;        // the structure's words the places were found in
    std::vector<std::int64_t> at_; // 0-based start in pool_ of each element's entry, -1 none
    std::vector<int> pool_;        // per entry: NEDOF, N, the equation list, the places
    int count_ = 0;                // elements kept
    int checks_ = 0;               // checks that found the structure unchanged
};

/// Sparse assembly entry of MADDEM: SPRADM with the sections of MSOL unpacked; with KEPT, the
/// element's places are taken from (or put into) KEPT, which the caller has checked against MSOL.
void spr_addem(const double* EM, const double* TTCC, const int* MPAR, const int* MADOF, const int* MEQN,
               const int* MPMNPC, const int* MNPC, const int* MPMCEQ, const int* MMCEQ, int* MSOL, int IEL,
               int NEDOF, int LPU, int NSV,
               double* SM, // inout the whole matrix array (NEQ leading words)
               double* B, int& IERR, SparsePlaces* KEPT = nullptr);

} // namespace zerin
