// The check of an eigen solution of K x = lambda B x: that every pair a solver returned is an
// eigenpair (its residual), that no mode is returned twice (two vectors of one mode: a copy), and
// that the pairs are all the eigenvalues nearest the solver's shift, none skipped (the count of
// eigenvalues below a shift is the number of negative pivots of the LDL' factorisation of K - s B,
// Sylvester's law of inertia). The natural-mode and bifurcation analyses run it after every solve.
//
// The residual of a pair is ||K x - lambda B x|| / max(||K x||, |lambda| ||B x||, 1E-8 k ||x||), k
// the largest diagonal of K: for an elastic mode the relative residual ||K x - lambda B x|| / ||K x||,
// for a rigid-body mode (K x = 0 to round-off) the residual against the size of K. A vector that
// carries no mass (x'B x = 0: it lies in the massless equations) has no eigenvalue: residual 1.
// Two vectors repeat one mode when their B-cosine |x'B y| / sqrt(x'B x y'B y) exceeds 1/2: the
// vectors of distinct modes, and the two of a double eigenvalue, are B-orthogonal (cosine 0); a
// converged copy has cosine 1. Of the two the one with the larger residual is the repeat.
//
// The count: the returned values that are no repeats, at distances d = |lambda - shift| up to R,
// must be all the eigenvalues in the window shift -+ (R + m), m = 1E-6 of the largest of R, |shift|
// and |lambda| (far above the 1E-8 the solvers converge to, far below any gap a user can see). When
// the window holds more, the extra ones may be ties of the farthest returned value (the partner of
// a double eigenvalue when only one was asked for): the window shrunk to below the farthest cluster
// must then hold exactly the returned values inside it, else the difference is a skipped mode. A
// shift at which K - s B does not factorise (a pivot at round-off: s at an eigenvalue) is moved out
// by ten times the margin, up to five times. No eigenvalue below the solver's shift (its own
// factorisation's count) spares the factorisations below it.
#pragma once

#include <cstdint>
#include <vector>

namespace zerin {

/// Largest accepted residual of a returned pair. The solvers accept an eigenvalue that changed by
/// less than 1E-8 between two iterations, which leaves its vector's residual near the square root of
/// that, times the ratio of the gaps: the sound solutions of the end-to-end models stay below 6E-5
/// (subspace iteration) and 2E-6 (Lanczos). A vector that is no eigenvector (a mix of modes, the
/// value of a ghost with a converged vector) lies at 1E-2 and above: the limit leaves a factor of ten
/// to both sides.
inline constexpr double kModeResidualLimit = 1.0e-3;
/// B-cosine above which two returned vectors are one mode.
inline constexpr double kModeRepeatCosine = 0.5;
/// Relative margin of the counting shifts beyond the returned values.
inline constexpr double kModeCountMargin = 1.0e-6;

/// The pencil (K, B) the check works on: K and B stored with the positions DIAG of their N diagonal
/// entries, B in K's storage (KSB 1), a diagonal of N values (KSB 2) or the unit matrix (nullptr).
class CheckedPencil {
public:
    CheckedPencil(const double* K, const double* B, int KSB, const int* DIAG, int N)
        : K_(K), B_(B), KSB_(B == nullptr ? 2 : KSB), DIAG_(DIAG), N_(N) {}
    virtual ~CheckedPencil() = default;
    /// Number of equations.
    int order() const { return N_; }
    /// y := K x.
    virtual void stiffness_times(const double* x, double* y) = 0;
    /// y := B x.
    void mass_times(const double* x, double* y);
    /// Largest diagonal entry of K and of B.
    double stiffness_scale() const;
    double mass_scale() const;
    /// COUNT := number of eigenvalues below SIGMA, the negative pivots of the LDL' factorisation of
    /// K - SIGMA B; false when the factorisation fails (a pivot at round-off: SIGMA is an eigenvalue
    /// or next to one).
    virtual bool count_below(double SIGMA, int& COUNT) = 0;

protected:
    /// y := S x for a matrix S stored as K is.
    virtual void stored_times(const double* S, const double* x, double* y) = 0;
    const double* K_;
    const double* B_;
    int KSB_;
    const int* DIAG_;
    int N_;
};

/// A pencil in skyline storage: K on the profile MSKY (its diagonal positions). The factorisations
/// work in FACTOR (MSKY(N) reals).
class SkylineCheckPencil : public CheckedPencil {
public:
    SkylineCheckPencil(const double* K, const double* B, int KSB, const int* MSKY, int N, double* FACTOR);
    void stiffness_times(const double* x, double* y) override { stored_times(K_, x, y); }
    bool count_below(double SIGMA, int& COUNT) override;

private:
    void stored_times(const double* S, const double* x, double* y) override;
    double* F_;
};

/// A pencil in the sparse solver's storage: K and a sparse B as whole matrix arrays (N leading
/// words), MDIAG the positions of their diagonal entries (the set-up keeps them in MSOL). FACTOR
/// holds N + MSPAR(16) reals, RWORK MSPAR(17) reals, W N reals. The status words of MSPAR that a
/// factorisation sets are put back, so that the equation solver finds them as they were.
class SparseCheckPencil : public CheckedPencil {
public:
    SparseCheckPencil(const double* K, const double* B, int KSB, int* MSPAR, const int* MTREES,
                      const int* MSIFA, const int* MDIAG, int N, double* FACTOR, double* RWORK, double* W);
    void stiffness_times(const double* x, double* y) override { stored_times(K_, x, y); }
    bool count_below(double SIGMA, int& COUNT) override;

private:
    void stored_times(const double* S, const double* x, double* y) override;
    int* MSPAR_;
    const int* MTREES_;
    const int* MSIFA_;
    double* F_;
    double* RW_;
    double* W_;
};

/// The outcome of a check.
struct ModeCheck {
    int returned = 0;             // pairs checked
    std::vector<int> repeat_of;   // per pair: 0, or the (1-based) pair whose mode it repeats
    std::vector<double> residual; // per pair
    int repeats = 0;              // pairs that repeat another
    int bad = 0;                  // pairs above the residual limit (repeats left out)
    double worst = 0.0;           // largest residual of the pairs that are no repeats
    // -- the count --
    bool counted = false;            // the factorisations gave a count
    bool window = false;             // the count is of a window (eigenvalues below the shift exist)
    double lower = 0.0, upper = 0.0; // the window counted (lower unused without a window)
    int sturm = 0;                   // eigenvalues in it, by the factorisations
    int distinct = 0;                // returned values in it, repeats left out
    int factorisations = 0;          // factorisations the count took
    int ties = 0;                    // eigenvalues not returned that tie with the farthest returned
    int turned = 0;                  // vectors of multiple eigenvalues made B-orthogonal before
    /// True when nothing is wrong.
    bool sound() const { return repeats == 0 && bad == 0 && (!counted || sturm == distinct); }
    /// How much is wrong: skipped or extra values, repeats and bad residuals, for choosing the better
    /// of two solutions (a solution whose count could not be made counts one).
    int faults() const;
};

/// Makes the vectors of each multiple eigenvalue among the NPAIR pairs (values equal within the
/// count margin) B-orthogonal, by Gram-Schmidt in the order returned, each keeping its B-norm: any
/// B-orthogonal basis of an eigenspace is as good, and the modes of a double eigenvalue must be two.
/// A vector left with less than 1E-3 of its B-norm (nearly a copy of another) is left as it was, for
/// the check to find. Returns the number of vectors turned by more than 1E-3. W: work of 3 N reals.
int orthogonalise_multiple(CheckedPencil& P, const double* EVL, double* X, int NPAIR, double SHIFT,
                           double* W);

/// Checks the NPAIR pairs (eigenvalues EVL, vectors X by columns of N) returned by a solver with
/// the shift SHIFT. NBELOW: the eigenvalues below SHIFT by the solver's own factorisation (-1
/// unknown). W: work of 3 N reals.
ModeCheck check_modes(CheckedPencil& P, const double* EVL, const double* X, int NPAIR, double SHIFT,
                      int NBELOW, double* W);

} // namespace zerin
