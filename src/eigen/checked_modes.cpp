/*
 * Runs the check of a solution's modes on the matrices as the equation solver stores them, and
 * words the outcome for listing and screen. The check and the separate count below a shift share
 * one layout of WORK: four vectors of NEQ reals, then the factorisation, so WORK must be sized by
 * mode_check_work for the same pencil. The resulting ModeCheck goes on to drop_repeats and to the
 * text routines. Its entries are indexed by the order of the pairs as checked, so a routine given
 * both C and EVL needs EVL still in that order, not yet compacted.
 */
#include "eigen/checked_modes.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/control_blocks.hpp"
#include "common/kernels.hpp"
#include "eigen/eigen_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

using Idx = std::ptrdiff_t;

std::string value(double v) {
    return ed::E(v, 13, 6, 0, 1);
}

// "K - s M" of the count, or "K - s I" where the unit matrix stands in for the mass.
std::string pencil(bool MASS) {
    return MASS ? "K - s M" : "K - s I";
}

// Where the count was taken, with the count: below the upper shift, or in the window of both.
std::string counted(const ModeCheck& C, bool MASS, int COUNT) {
    const std::string head = C.window ? "eigenvalues between" + value(C.lower) + " and" + value(C.upper)
                                      : "eigenvalues below" + value(C.upper);
    return head + " (negative pivots of " + pencil(MASS) + " there):" + ed::I(COUNT, 6);
}

} // namespace

// The sum mirrors how the routines below cut up WORK. In skyline storage MSOL holds the 1-based
// positions of the diagonals, so the last one is the length of the matrix: three full columns give
// 1, 3, 6 and a need of 6 + 4*3 = 18. In sparse storage the block that MSOL[0] points to gives the
// two lengths added to NEQ. The sum runs in 64 bits because it may exceed the range of int.
std::int64_t mode_check_work(const SystemPencil& S) {
    const std::int64_t n = S.NEQ;
    if (n < 1 || S.MSOL == nullptr) return 0;
    if (S.ISOLVR != 2) return S.MSOL[n - 1] + 4 * n;
    const int* mspar = S.MSOL + (S.MSOL[0] - 1);
    return n + mspar[15] + std::int64_t{mspar[16]} + 4 * n;
}

// X is changed in place: vectors of multiple eigenvalues are turned first, and the check then
// judges the turned vectors. Without equations, pairs, stiffness or solver data a default
// ModeCheck comes back and X is untouched.
ModeCheck check_system_modes(const SystemPencil& S, const double* EVL, double* X, int NPAIR, double SHIFT,
                             int NBELOW, double* WORK) {
    const int n = S.NEQ;
    if (n < 1 || NPAIR < 1 || S.K == nullptr || S.MSOL == nullptr) return ModeCheck{};
    double* f = WORK + 4LL * n;
    auto run = [&](CheckedPencil& P) {
        const int turned = orthogonalise_multiple(P, EVL, X, NPAIR, SHIFT, WORK);
        ModeCheck C = check_modes(P, EVL, X, NPAIR, SHIFT, NBELOW, WORK);
        // check_modes builds its result anew, so the number of turned vectors can be entered only
        // after it.
        C.turned = turned;
        return C;
    };
    if (S.ISOLVR == 2) {
        // Entries of MSOL are 1-based positions within MSOL itself, so an entry of 11 leads to
        // MSOL[10]. From f the pencil gets n + mspar[15] reals and behind them its second area, as
        // mode_check_work reckons; the fourth vector of WORK goes to it too.
        int* mspar = S.MSOL + (S.MSOL[0] - 1);
        SparseCheckPencil P(S.K, S.B, 1, mspar, S.MSOL + (S.MSOL[3] - 1), S.MSOL + (S.MSOL[4] - 1),
                            S.MSOL + (S.MSOL[6] - 1), n, f, f + n + mspar[15], WORK + 3LL * n);
        return run(P);
    }
    SkylineCheckPencil P(S.K, S.B, 1, S.MSOL, n, f);
    return run(P);
}

// COUNT is 0 on an early refusal as well, so the return value, not COUNT, tells whether a count
// was made. The pencil is built and factorised afresh in WORK, which overwrites what an earlier
// check left there.
bool system_count_below(const SystemPencil& S, double SIGMA, int& COUNT, double* WORK) {
    const int n = S.NEQ;
    COUNT = 0;
    if (n < 1 || S.K == nullptr || S.MSOL == nullptr) return false;
    double* f = WORK + 4LL * n;
    if (S.ISOLVR == 2) {
        int* mspar = S.MSOL + (S.MSOL[0] - 1);
        SparseCheckPencil P(S.K, S.B, 1, mspar, S.MSOL + (S.MSOL[3] - 1), S.MSOL + (S.MSOL[4] - 1),
                            S.MSOL + (S.MSOL[6] - 1), n, f, f + n + mspar[15], WORK + 3LL * n);
        return P.count_below(SIGMA, COUNT);
    }
    SkylineCheckPencil P(S.K, S.B, 1, S.MSOL, n, f);
    return P.count_below(SIGMA, COUNT);
}

int mass_equations(const SystemPencil& S) {
    const int n = S.NEQ;
    if (S.B == nullptr || S.MSOL == nullptr) return n;
    // Both storages give 1-based positions of the diagonals in B; the sparse one keeps them in a
    // table of its own within MSOL.
    const int* diag = S.ISOLVR == 2 ? S.MSOL + (S.MSOL[6] - 1) : S.MSOL;
    // With a largest diagonal of 1000 the limit is 1.0e-11. The comparison is strict, so a mass
    // matrix whose diagonal is zero throughout counts 0 equations.
    double big = 0.0;
    for (int i = 0; i < n; ++i) big = std::max(big, std::fabs(S.B[diag[i] - 1]));
    int count = 0;
    // a diagonal at round-off of the largest is no mass (a sum of masses that cancel)
    for (int i = 0; i < n; ++i)
        if (std::fabs(S.B[diag[i] - 1]) > 1.0e-14 * big) ++count;
    return count;
}

// Compacts in place: kept never runs ahead of i, so no pair is overwritten before it has been
// read. With NPAIR 5, returned 4 and repeat_of 0, 0, 2, 0, the third pair goes, the fourth and
// fifth move up one place and NPAIR becomes 4.
void drop_repeats(const ModeCheck& C, double* EVL, double* X, int NEQ, int& NPAIR) {
    int kept = 0;
    for (int i = 0; i < std::min(NPAIR, C.returned); ++i) {
        if (C.repeat_of[i] != 0) continue;
        if (kept != i) {
            EVL[kept] = EVL[i];
            RVCOPY(X + Idx(i) * NEQ, X + Idx(kept) * NEQ, NEQ, 1, 1);
        }
        ++kept;
    }
    // Pairs beyond C.returned have no entry looked up in repeat_of; they are kept and close up
    // behind the others.
    for (int i = C.returned; i < NPAIR; ++i, ++kept) {
        EVL[kept] = EVL[i];
        RVCOPY(X + Idx(i) * NEQ, X + Idx(kept) * NEQ, NEQ, 1, 1);
    }
    NPAIR = kept;
}

// A failed count and a wrong count exclude each other, while the lines on single modes may follow
// either.
std::vector<std::string> mode_check_faults(const ModeCheck& C, const double* EVL, bool MASS) {
    std::vector<std::string> lines;
    if (C.sound()) return lines;
    if (!C.counted) {
        lines.push_back("     The eigenvalues could not be counted: " + pencil(MASS) +
                        " did not factorise at the shifts s tried");
    } else if (C.sturm != C.distinct) {
        // A count of 7 against 5 distinct values found gives 2 skipped; 5 against 7 gives 2 more
        // than there are.
        const int diff = C.sturm - C.distinct;
        std::string l = counted(C, MASS, C.sturm);
        // The shared text starts in lower case because the summary uses it in mid-line; here it
        // opens the sentence.
        l[0] = 'E';
        lines.push_back("     " + l);
        lines.push_back("     the modes found hold" + ed::I(C.distinct, 6) + " values there:" +
                        (diff > 0 ? ed::I(diff, 6) + " skipped" : ed::I(-diff, 6) + " more than there are"));
    }
    for (int i = 0; i < C.returned; ++i) {
        std::string v = ed::E(EVL[i], 13, 6, 0, 1);
        v.erase(0, v.find_first_not_of(' '));
        const std::string mode = "     Mode" + ed::I(i + 1, 5) + " (" + v + ")";
        // The repeat is tested before the residual, so a repeated mode gets one line even when its
        // residual is too large as well.
        if (C.repeat_of[i] != 0)
            lines.push_back(mode + " repeats mode" + ed::I(C.repeat_of[i], 5) + ": the same vector");
        else if (C.residual[i] > kModeResidualLimit)
            lines.push_back(mode + " residual" + ed::E(C.residual[i], 10, 2, 0, 1) + " above the limit" +
                            ed::E(kModeResidualLimit, 10, 2, 0, 1) + ": no eigenpair");
    }
    return lines;
}

std::vector<std::string> mode_check_summary(const ModeCheck& C, bool MASS) {
    std::vector<std::string> lines;
    if (!C.counted) return lines;
    // Ties are eigenvalues as far out as the last mode but not among the modes listed, so they are
    // added to the count: sturm 10 with 2 ties prints 12, and the next line accounts for them as
    // 10 modes and 2 more.
    lines.push_back("     Mode check: " + counted(C, MASS, C.sturm + C.ties));
    std::string l = "     the" + ed::I(C.distinct, 6) + " modes above are the " +
                    (C.window ? "ones nearest the shift" : "lowest") + ", each once";
    if (C.ties > 0)
        l += ", and" + ed::I(C.ties, 4) +
             (C.window ? " more as far from the shift" : " more equal to the highest");
    lines.push_back(l + ";");
    // (the largest residual itself is round-off, and how many vectors of equal eigenvalues were
    // turned: only the bound is printed)
    lines.push_back("     each an eigenpair: |K x - lambda " + std::string(MASS ? "M " : "") +
                    "x| / |K x| below" + ed::E(kModeResidualLimit, 9, 1, 0, 1));
    return lines;
}

void mode_check_write(int LPU, const std::vector<std::string>& LINES, bool SCREEN) {
    for (const std::string& l : LINES) unit_write(LPU, l);
    if (SCREEN)
        for (const std::string& l : LINES) unit_write(LUNITS.LTO, l);
}

// Only reports and counts: the modes themselves are not altered, so the line on repeated modes
// holds only if the caller also runs drop_repeats.
void mode_check_failed(std::int32_t* IW, double* RW, std::string_view NAME, const ModeCheck& C,
                       const double* EVL, bool MASS, std::string_view ADVICE, int LPU) {
    std::vector<std::string> lines{"", " *** WARNING IN " + std::string(NAME) +
                                           ": THE MODES BELOW FAIL THEIR CHECK ***"};
    for (const std::string& l : mode_check_faults(C, EVL, MASS)) lines.push_back(l);
    if (C.repeats > 0) lines.push_back("     The repeated modes are left out of the modes below");
    lines.emplace_back(ADVICE);
    mode_check_write(LPU, lines, true);
    // Without MSTRU the warning has still been written, but the failure is not counted. An absent
    // EigCheck reads as 0, so the first failure stores 1.
    Ref1<std::int32_t> mstru = ar_opt<std::int32_t>(IW, RW, "MSTRU");
    if (!mstru) return;
    PTSTRU(mstru, key::EigCheck, GTSTRU(mstru, key::EigCheck, LPU) + 1, LPU);
}

} // namespace zerin
