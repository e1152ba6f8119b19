// Support routines of the eigen solvers: the pseudo-random sequence, start vectors, ordering of
// eigenpairs, the diagonal count of B and the expansion of stored matrices.
#include <gtest/gtest.h>

#include <vector>

#include "eigen/solvers/eigen_support.hpp"

namespace zerin {
namespace {

TEST(RandomVectors, SequenceFromTheSolverSeedAndFromZero) {
    const struct {
        double seed;
        std::vector<double> values;
    } cases[] = {
        {kEigenSeed, {-0.4758421219326343}},
        {kEigenSeed, {0.080526260224552, 0.16149286191742185, -0.30668518324017313}},
        {0.0, {-0.065197799455321, 0.12537652690812795}},
        // a seed whose square underflows gives 0, and the sequence starts again as from 0
        {1.0e-200, {0.0, -0.065197799455321}},
    };
    for (const auto& c : cases) {
        const int n = static_cast<int>(c.values.size());
        std::vector<double> v(n, 9.0);
        double seed = c.seed;
        RANVEC(v.data(), seed, n);
        for (int i = 0; i < n; ++i) EXPECT_NEAR(v[i], c.values[i], 1e-14) << c.seed << " " << i;
        EXPECT_EQ(seed, v[n - 1]);
    }
    double seed = 0.5, v = 3.0;
    RANVEC(&v, seed, 0);
    EXPECT_EQ(seed, 0.5);
    EXPECT_EQ(v, 3.0);
}

TEST(StartVectors, OnesUnitVectorsAtTheLargestRatiosAndOneRandomVector) {
    const int n = 4;
    // ratios |B/A|: 0.25, 1, (A zero: the largest so far, 1), 0.5
    const std::vector<double> a{4.0, 1.0, 0.0, 2.0}, b{1.0, 1.0, 1.0, 1.0};
    const std::vector<int> mdiag{1, 2, 3, 4};
    std::vector<double> random(n);
    double s0 = kEigenSeed;
    RANVEC(random.data(), s0, n);

    std::vector<double> x(n * 4, 5.0), w(n);
    double seed = kEigenSeed;
    STARTV(a.data(), b.data(), x.data(), w.data(), mdiag.data(), seed, n, 4, 2);
    const std::vector<double> first{1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 0};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(x[i], first[i]) << i;
    for (int i = 0; i < n; ++i) EXPECT_EQ(x[12 + i], random[i]);
    EXPECT_EQ(seed, s0);

    // two vectors: all ones and the random one; one vector: only the random one
    std::vector<double> x2(n * 2, 5.0);
    seed = kEigenSeed;
    STARTV(a.data(), b.data(), x2.data(), w.data(), mdiag.data(), seed, n, 2, 2);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(x2[i], 1.0);
        EXPECT_EQ(x2[n + i], random[i]);
    }
    std::vector<double> x1(n, 5.0);
    seed = kEigenSeed;
    STARTV(a.data(), b.data(), x1.data(), w.data(), mdiag.data(), seed, n, 1, 2);
    EXPECT_EQ(x1, random);

    // stored matrices: the diagonals through the positions, ratio largest in row 3
    const std::vector<double> as{1.0, 9.0, 1.0, 9.0, 1.0, 9.0, 1.0}, bs{1.0, 0.0, 1.0, 0.0, 5.0, 0.0, 2.0};
    const std::vector<int> msky{1, 3, 5, 7};
    std::vector<double> x3(n * 3, 5.0);
    seed = kEigenSeed;
    STARTV(as.data(), bs.data(), x3.data(), w.data(), msky.data(), seed, n, 3, 1);
    for (int i = 0; i < n; ++i) EXPECT_EQ(x3[n + i], i == 2 ? 1.0 : 0.0);
}

TEST(EigenpairOrdering, SelectionByCodeMovesTheColumns) {
    std::vector<double> ev{-3.0, 1.0, -1.0}, x{1, 1, 1, 2, 2, 2, 3, 3, 3};
    EIGSRT(ev.data(), x.data(), 3, 3, 3, 2);
    EXPECT_EQ(ev, (std::vector<double>{1.0, -1.0, -3.0}));
    EXPECT_EQ(x, (std::vector<double>{2, 2, 2, 3, 3, 3, 1, 1, 1}));
    // only the first NS places are selected
    std::vector<double> ev2{3.0, 2.0, 1.0}, x2{3, 3, 3, 2, 2, 2, 1, 1, 1};
    EIGSRT(ev2.data(), x2.data(), 3, 3, 1, 1);
    EXPECT_EQ(ev2, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(x2, (std::vector<double>{1, 1, 1, 2, 2, 2, 3, 3, 3}));
    // M = 1, IOP = 0 and M > N (more values than rows) leave everything as it is
    std::vector<double> ev3{2.0, 1.0}, x3{7, 8, 9, 10};
    EIGSRT(ev3.data(), x3.data(), 2, 1, 1, 1);
    EIGSRT(ev3.data(), x3.data(), 2, 2, 2, 0);
    EIGSRT(ev3.data(), x3.data(), 1, 2, 2, 1);
    EXPECT_EQ(ev3, (std::vector<double>{2.0, 1.0}));
    EXPECT_EQ(x3, (std::vector<double>{7, 8, 9, 10}));
}

TEST(DiagonalCount, ZerosAndNegativesOfBothStorages) {
    const std::vector<double> diag{0.0, -2.0, 5.0, 0.0};
    int nz = -1, nneg = 1;
    BDIAGC(diag.data(), nullptr, 4, 2, nz, nneg);
    EXPECT_EQ(nz, 2);
    EXPECT_EQ(nneg, -1);
    const std::vector<double> sky{-1.0, 8.0, 0.0, -4.0};
    const std::vector<int> msky{1, 3, 4};
    BDIAGC(sky.data(), msky.data(), 3, 1, nz, nneg);
    EXPECT_EQ(nz, 1);
    EXPECT_EQ(nneg, -2);
}

TEST(FullMatrix, SkylineAndDiagonalExpansion) {
    const std::vector<double> s{1.0, 2.0, 3.0, 4.0};
    const std::vector<int> msky{1, 3, 4}; // column heights 1, 2, 1
    std::vector<double> f(9, 7.0);
    SKYFUL(s.data(), msky.data(), f.data(), 3, 1);
    EXPECT_EQ(f, (std::vector<double>{1, 2, 0, 2, 3, 0, 0, 0, 4}));
    SKYFUL(s.data(), nullptr, f.data(), 3, 2);
    EXPECT_EQ(f, (std::vector<double>{1, 0, 0, 0, 2, 0, 0, 0, 3}));
}

} // namespace
} // namespace zerin
