// The front end's dispatch on the solver word, its error words and messages.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "listing.hpp"
#include "skyline_helpers.hpp"
#include "solver/solver_front.hpp"
#include "support/text_search.hpp"

namespace zerin::test {
namespace {

using testing::has;

TEST(Msolve, IllegalJobIsReportedBeforeTheSolverWord) {
    Listing out;
    int ieq = 5, nneg = 0, ierr = -2;
    double r = 0, d = 0;
    std::vector<double> a = {1.0};
    int msky[1] = {1};
    MSOLVE(0, 7, msky, ieq, a.data(), a.data(), nullptr, 0, 1, 1, 1, nneg, r, d, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(out.text(), "\n  *** ERROR IN MSOLVE ***\n\n  *** ILLEGAL IFLAG   :          7\n");
    MSOLVE(0, 1, msky, ieq, a.data(), a.data(), nullptr, 0, 1, 1, 1, nneg, r, d, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(ieq, 5);
    EXPECT_EQ(a[0], 1.0);
}

TEST(Msolve, BadPivotKeepsAnEarlierErrorOfTheCaller) {
    // The bad-pivot code replaces a clean error word only; an earlier error is counted on, not lost.
    for (const auto& [before, after] : {std::pair{0, -3}, std::pair{-1, -2}, std::pair{-4, -5}}) {
        Profile p = to_profile({1, 1, 1, 1}, 2);
        int ieq = -9, nneg = 0, ierr = before;
        double r = 0, d = 0;
        MSOLVE(1, 1, p.msky.data(), ieq, p.a.data(), nullptr, nullptr, 1e-12, 2, 2, 1, nneg, r, d, 0, ierr);
        EXPECT_EQ(ierr, after);
        EXPECT_EQ(ieq, 2); // magnitude; the caller signs it from the error word
    }
    // illegal NEQ: decremented word, failing equation 0
    std::vector<double> a = {1};
    int msky[1] = {1}, ieq = 9, nneg = 0, ierr = -1;
    double r = 0, d = 0;
    MSOLVE(1, 1, msky, ieq, a.data(), nullptr, nullptr, 1e-12, 0, 0, 1, nneg, r, d, 0, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(ieq, 0);
}

TEST(FrontEnd, SolverWordsOutsideTheSkylineAreRefused) {
    Listing out;
    std::vector<double> a = {2.0}, b = {1.0}, c = {0.0}, w = {0.0};
    int msky[1] = {1}, ieq = 0, nneg = 0, ierr = 0;
    double r = 0, d = 0;
    MSOLVE(3, 1, msky, ieq, a.data(), b.data(), nullptr, 0, 1, 1, 1, nneg, r, d, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    MPRMLT(0, a.data(), b.data(), c.data(), w.data(), msky, 1, 1, 1, 1, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -2);
    MADDEM(0, a.data(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, msky, 1, 1,
           Listing::LPU, 0, a.data(), b.data(), ierr);
    EXPECT_EQ(ierr, -2); // solver word 0 assembles nothing and is no error
    MADDEM(5, a.data(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, msky, 1, 1,
           Listing::LPU, 0, a.data(), b.data(), ierr);
    EXPECT_EQ(ierr, -3);
    const std::string t = out.text();
    EXPECT_TRUE(has(t, "  *** ERROR IN MSOLVE ***\n\n  *** ILLEGAL SOLVER  :          3"));
    EXPECT_TRUE(has(t, "  *** ERROR IN MPRMLT ***\n\n  *** ILLEGAL SOLVER  :          0"));
    EXPECT_TRUE(has(t, "  *** ERROR IN MADDEM ***\n\n  *** ILLEGAL SOLVER  :          5"));
    EXPECT_EQ(MSOLSC(0, msky), 0);
    EXPECT_EQ(MSOLSC(1, msky), 0);
    EXPECT_EQ(MSOLSC(3, msky), -9999);
    std::vector<int> msol(40, 0);
    msol[0] = 11;
    msol[10 + 13] = 70, msol[10 + 16] = 90;
    EXPECT_EQ(MSOLSC(2, msol.data()), 90);
}

TEST(Getnnd, ListsPivotsStrictlyBelowTheThreshold) {
    const std::vector<double> a = {-1.0e-35, 3.0, -2.0, -1.1e-35};
    const int msky[2] = {1, 3};
    int count = 7, list[4] = {}, ierr = 0;
    GETNND(2, nullptr, a.data(), 4, count, list, 0, ierr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(list[0], 3);
    EXPECT_EQ(list[1], 4);
    GETNND(1, msky, a.data(), 2, count, list, 0, ierr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(list[0], 2);
    count = 7;
    GETNND(0, msky, a.data(), 2, count, list, 0, ierr);
    EXPECT_EQ(count, 7);
    GETNND(9, msky, a.data(), 0, count, list, 0, ierr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ierr, 0);
    GETNND(9, msky, a.data(), 2, count, list, 0, ierr);
    EXPECT_EQ(ierr, -1);
}

TEST(Skydet, TinyPivotsAreAnErrorOneSoundPivotIsNot) {
    Listing out;
    std::vector<double> a = {1e-39, 1e-39, -1e-39};
    const int msky[3] = {1, 2, 3};
    int ierr = 0;
    double r = 7, d = 0;
    SKYDET(r, d, a.data(), msky, 3, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(
        has(out.text(),
            "\n\n***ERROR IN SUBROUTINE SKYDETDIAGONAL TERMS IN STIFFNESS MATRIX IS UNREASONABLE LOW"));
    a[1] = -1.0;
    ierr = 0;
    SPRDET(r, d, a.data(), 3, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_DOUBLE_EQ(r, 1e-39);
    EXPECT_NEAR(d, -78.0, 1e-9);
}

// The statistics of a factor's pivots are kept for the next solve with the same pivots: a change
// of any pivot, or of their number, gives the statistics of the new pivots (hand values: log10 of
// the product of the magnitudes, smallest over largest magnitude); a failure is never kept.
TEST(Sprdet, StatisticsFollowEveryChangeOfThePivots) {
    struct Case {
        std::vector<double> pivots;
        double detlog, pivrat;
    };
    const Case cases[] = {
        {{2.0, -0.5, 1.0e3, 4.0}, 3.0 + std::log10(4.0), 0.5e-3},
        {{2.0, -0.5, 1.0e3, 4.0}, 3.0 + std::log10(4.0), 0.5e-3},   // the same again
        {{2.0, -0.5, 1.0e3, 40.0}, 4.0 + std::log10(4.0), 0.5e-3},  // the last pivot
        {{20.0, -0.5, 1.0e3, 40.0}, 5.0 + std::log10(4.0), 0.5e-3}, // the first pivot
        {{20.0, 0.5, 1.0e3, 40.0}, 5.0 + std::log10(4.0), 0.5e-3},  // a sign only
        {{20.0, 0.5, 1.0e3}, 4.0, 0.5e-3},                          // one equation less
        {{20.0, -0.05, 1.0e3}, 3.0, 0.05e-3},                       // the smallest
        {{2.0, -0.5, 1.0e3, 4.0}, 3.0 + std::log10(4.0), 0.5e-3}, // back to the first
    };
    for (const Case& c : cases) {
        Listing out;
        int ierr = 0;
        double r = 0.0, d = 0.0;
        SPRDET(r, d, c.pivots.data(), static_cast<int>(c.pivots.size()), Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_NEAR(d, c.detlog, 1e-12) << c.pivots.size() << " " << c.pivots.back();
        EXPECT_NEAR(r, c.pivrat, 1e-15) << c.pivots.size() << " " << c.pivots.back();
        EXPECT_EQ(out.text(), "");
    }
    // the same pivots found through the skyline's diagonal give the same statistics
    const std::vector<double> sky = {2.0, 9.0, -0.5, 9.0, 1.0e3};
    const int msky[3] = {1, 3, 5};
    int ierr = 0;
    double r = 0.0, d = 0.0;
    SKYDET(r, d, sky.data(), msky, 3, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(d, 3.0, 1e-12);
    EXPECT_NEAR(r, 0.5e-3, 1e-15);
    // tiny pivots are reported at every call
    const std::vector<double> tiny = {1e-39, -1e-39};
    for (int k = 0; k < 2; ++k) {
        Listing out;
        ierr = 0;
        SPRDET(r, d, tiny.data(), 2, Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1) << k;
        EXPECT_TRUE(has(out.text(), "DIAGONAL TERMS IN STIFFNESS MATRIX IS UNREASONABLE LOW")) << k;
    }
}

} // namespace
} // namespace zerin::test
