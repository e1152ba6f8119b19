// The check of the modes a natural-mode or bifurcation analysis found, on the system matrices as the
// equation solver stores them (the check itself: eigen/solvers/mode_check.hpp), the repeated modes
// left out of a solution, and the lines that say what the check found, for the listing and the
// screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "eigen/solvers/mode_check.hpp"

namespace zerin {

/// The pencil of a solution as stored: the stiffness K and the mass B (nullptr: the unit matrix of
/// a stiffness-only analysis) in the storage of the equation solver ISOLVR (1 skyline, 2 sparse),
/// whose structure is MSOL; NEQ equations.
struct SystemPencil {
    const double* K = nullptr;
    const double* B = nullptr;
    int ISOLVR = 1;
    int* MSOL = nullptr;
    int NEQ = 0;
};

/// Reals of work a check of S takes (its factorisations' copy of K, their work, four vectors).
std::int64_t mode_check_work(const SystemPencil& S);

/// Checks the NPAIR pairs (eigenvalues EVL, vectors X by columns of NEQ) of a solve with the shift
/// SHIFT (NBELOW: eigenvalues below it by the solver's factorisation, -1 unknown), the vectors of
/// its multiple eigenvalues made B-orthogonal first. WORK: mode_check_work(S) reals.
ModeCheck check_system_modes(const SystemPencil& S, const double* EVL, double* X, int NPAIR, double SHIFT,
                             int NBELOW, double* WORK);

/// COUNT := the number of eigenvalues of S below SIGMA (the negative pivots of K - SIGMA B); false
/// when K - SIGMA B does not factorise. WORK: mode_check_work(S) reals.
bool system_count_below(const SystemPencil& S, double SIGMA, int& COUNT, double* WORK);

/// The number of equations of S that carry mass (a diagonal of B above round-off of the largest):
/// the number of finite eigenvalues of a lumped mass matrix, and a bound of that of any other. NEQ
/// where the unit matrix stands in for the mass.
int mass_equations(const SystemPencil& S);

/// Leaves the repeated pairs of C out of EVL and X (NEQ reals a vector), the others keeping their
/// order; NPAIR becomes the number kept.
void drop_repeats(const ModeCheck& C, double* EVL, double* X, int NEQ, int& NPAIR);

/// What a check found, in lines for the listing and the screen: the count of eigenvalues against the
/// modes found, each repeated mode (its value EVL as returned) and each residual above the limit.
/// MASS: the analysis has a mass matrix (else the unit matrix stands in for it). Empty when sound.
std::vector<std::string> mode_check_faults(const ModeCheck& C, const double* EVL, bool MASS);

/// The listing's lines of a sound check: the count and the largest residual.
std::vector<std::string> mode_check_summary(const ModeCheck& C, bool MASS);

/// Writes LINES to the listing LPU, and to the screen too when SCREEN.
void mode_check_write(int LPU, const std::vector<std::string>& LINES, bool SCREEN);

/// The end of a check that no solve repaired: the faults of the modes kept (C, EVL) under a warning
/// of the routine NAME and the line ADVICE (what the user may change), on the listing and the
/// screen, and one more such solution in the named value EigCheck of MSTRU for the status report.
void mode_check_failed(std::int32_t* IW, double* RW, std::string_view NAME, const ModeCheck& C,
                       const double* EVL, bool MASS, std::string_view ADVICE, int LPU);

} // namespace zerin
