// Dense kernels against naive triple loops, hand-computed inverses and the exact library messages.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/kernels.hpp"
#include "common/vec3.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using Mat = std::vector<double>;
// A NaN spreads through every sum or product that reads it. It therefore serves as input that must
// not be read, and as the start content of results that must be overwritten rather than added to.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// The value is exact in binary (777 + 1/4), so the guards can be compared with != and no
// tolerance. It also lies far outside the -2 to 2 that random_mat draws from.
const double kGuard = -777.25; // sentinel around every output array

using testing::Listing;

// A column-major matrix with G guard words on each side, all guards set to kGuard.
struct Guarded {
    // A stray write of up to 8 words past either end still lands inside w, where guards_intact
    // finds it.
    static constexpr int G = 8;
    std::vector<double> w;
    // The whole vector is set to the guard value first and the matrix is then copied into the
    // middle. For 6 values w has 22 words: guards in 0-7, data in 8-13, guards in 14-21.
    explicit Guarded(const Mat& m) : w(m.size() + 2 * G, kGuard) {
        std::copy(m.begin(), m.end(), w.begin() + G);
    }
    double* p() { return w.data() + G; }
    // This returns a new copy on each call, so iterators from two calls do not belong together. A
    // test that needs both begin() and end() stores the copy first.
    Mat inner() const { return Mat(w.begin() + G, w.end() - G); }
    bool guards_intact() const {
        // One index walks inward from both ends: k = 0 checks the first and the last word of w, k
        // = 7 the two guards next to the data.
        for (int k = 0; k < G; ++k)
            if (w[k] != kGuard || w[w.size() - 1 - k] != kGuard) return false;
        return true;
    }
};

// Here n is the number of words, not the order: a square matrix of order n needs n * n. The
// generator is taken by reference and moves on with each call, so adding or reordering calls in a
// test changes all the values drawn after that point.
Mat random_mat(std::mt19937& g, int n) {
    std::uniform_real_distribution<double> u(-2.0, 2.0);
    Mat m(n);
    for (double& v : m) v = u(g);
    return m;
}

// The upper triangle is copied over the lower one, so mirrored entries are equal to the last bit.
// With n = 3, a[3], which is (1,2), goes to a[1], which is (2,1).
Mat symmetric(std::mt19937& g, int n) {
    Mat a = random_mat(g, n * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < j; ++i) a[j + i * n] = a[i + j * n];
    return a;
}

// Naive C(m,n) = op(A)·op(B) with ta/tb choosing the transpose; A stored ra x ca.
Mat naive(const Mat& A, int ra, int ca, bool ta, const Mat& B, int rb, int cb, bool tb) {
    // The result is m x n and k is the summed dimension. A factor stored 4 x 3 and transposed
    // gives m = 3 and k = 4. The caller must see to it that op(B) has k rows; nothing here checks
    // it.
    const int m = ta ? ca : ra, k = ta ? ra : ca, n = tb ? rb : cb;
    Mat C(m * n, 0.0);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j) {
            double s = 0.0;
            for (int l = 0; l < k; ++l) {
                // The step between columns is the stored row count ra or rb, also for a transposed
                // factor; only the roles of the two indices swap.
                const double a = ta ? A[l + i * ra] : A[i + l * ra];
                const double b = tb ? B[j + l * rb] : B[l + j * rb];
                s += a * b;
            }
            C[i + j * m] = s;
        }
    return C;
}

// The tolerance is absolute. A size mismatch leaves this helper before any item is read, but the
// calling test carries on, since ASSERT ends only the function it stands in.
void expect_near(const Mat& got, const Mat& want, double tol, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], tol) << what << " item " << k;
}

// This is the expected result of a kernel that replaces (0), adds (above 0) or subtracts (below
// 0). Only the sign of iop counts here.
Mat combine(const Mat& c0, const Mat& p, int iop) {
    Mat r(c0.size());
    for (std::size_t k = 0; k < r.size(); ++k) r[k] = iop == 0 ? p[k] : iop > 0 ? c0[k] + p[k] : c0[k] - p[k];
    return r;
}

// -- fill, copy, scale, add --

TEST(Kernels, ElementwiseKernelsAndEmptyDimensions) {
    Guarded b(Mat(6, 1.0));
    const Mat a = {1, -2, 3, -4, 5, -6};
    RVCOPY(a.data(), b.p(), 2, 3, 0);
    EXPECT_EQ(b.inner(), a);
    // A last argument of -1 copies with the sign changed. Swapping 2 x 3 for 3 x 2 makes no
    // difference, because both mean six words in a row.
    RVCOPY(a.data(), b.p(), 3, 2, -1);
    EXPECT_EQ(b.inner(), (Mat{-1, 2, -3, 4, -5, 6}));
    RVSCAL(b.p(), b.p(), 6, 1, 2.0); // in place
    EXPECT_EQ(b.inner(), (Mat{-2, 4, -6, 8, -10, 12}));
    // This is the first operand minus the second, with the result stored over the second: 1 - (-2)
    // = 3, then -2 - 4 = -6. Each word must be read before it is overwritten.
    RVADSB(a.data(), b.p(), b.p(), 1, 6, -1);
    EXPECT_EQ(b.inner(), (Mat{3, -6, 9, -12, 15, -18}));
    // Both operands are a, so each word becomes a + 0.5 a: 1.5, -3, 4.5 and so on.
    RVLINC(a.data(), a.data(), b.p(), 2, 3, 0.5);
    EXPECT_EQ(b.inner(), (Mat{1.5, -3, 4.5, -6, 7.5, -9}));
    RVFILL(b.p(), 3, 2, 7.0);
    EXPECT_EQ(b.inner(), Mat(6, 7.0));
    // no dimension below 1 writes anything, two negative ones included
    for (auto [m, n] : {std::pair{0, 5}, {5, 0}, {-1, 3}, {-2, -3}}) {
        // In the case -2 x -3 the product of the dimensions is +6, so a kernel that looked at the
        // product alone would overwrite all six 7.0 values.
        RVFILL(b.p(), m, n, 0.0);
        RVCOPY(a.data(), b.p(), m, n, 0);
        RVSCAL(a.data(), b.p(), m, n, 3.0);
        RVADSB(a.data(), a.data(), b.p(), m, n, 1);
        RVLINC(a.data(), a.data(), b.p(), m, n, 1.0);
        EXPECT_EQ(b.inner(), Mat(6, 7.0)) << m << " x " << n;
    }
    EXPECT_TRUE(b.guards_intact());
    std::vector<int> ia(5, 9), ib(5, 0);
    IVFILL(ia.data(), 2, 2, 4);
    EXPECT_EQ(ia, (std::vector<int>{4, 4, 4, 4, 9}));
    IVCOPY(ia.data(), ib.data(), 3);
    EXPECT_EQ(ib, (std::vector<int>{4, 4, 4, 0, 0}));
}

// Zero fills clear by whole lines: exactly the words asked, and a negative zero keeps its sign bit
// (it is not the all-zero pattern).
TEST(Kernels, ZeroFillsWriteTheAskedWordsOnly) {
    Guarded b(Mat(6, 7.0));
    RVFILL(b.p(), 5, 1, 0.0);
    EXPECT_EQ(b.inner(), (Mat{0, 0, 0, 0, 0, 7}));
    // The comparison above takes +0 and -0 as equal, so the sign bit is tested separately.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(std::signbit(b.inner()[i])) << i;
    RVFILL(b.p(), 2, 2, -0.0);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::signbit(b.inner()[i]) && b.inner()[i] == 0.0) << i;
    // The fifth word still holds the +0 of the first fill, which shows that the 2 x 2 fill stopped
    // after four words.
    EXPECT_FALSE(std::signbit(b.inner()[4]));
    EXPECT_TRUE(b.guards_intact());
    std::vector<int> ia(5, 9);
    IVFILL(ia.data(), 2, 2, 0);
    EXPECT_EQ(ia, (std::vector<int>{0, 0, 0, 0, 9}));
}

TEST(Kernels, StridedDotAndUpdate) {
    const Mat x = {1, 2, 3, 4, 5, 6};
    const Mat y = {10, 20, 30, 40, 50, 60};
    // With a count of 0 the dot product is 0.
    EXPECT_EQ(RVDOTS(x.data(), y.data(), 1, 1, 0), 0.0);
    EXPECT_EQ(RVDOTS(x.data(), y.data(), 1, 1, 6), 910.0);
    // The two numbers after the vectors are their steps: x moves by 2 and y by 3, so the two terms
    // are x[0]*y[0] + x[2]*y[3] = 10 + 120 = 130.
    EXPECT_EQ(RVDOTS(x.data(), y.data(), 2, 3, 2), 1 * 10 + 3 * 40.0);
    Mat z = {1, 1, 1, 1, 1, 1};
    RVUPDS(z.data(), x.data(), 2, 1, 2.0, 3); // z(1), z(3), z(5) += 2*x(1..3)
    EXPECT_EQ(z, (Mat{3, 1, 5, 1, 7, 1}));
    const Mat bad = {kNaN, kNaN, kNaN};
    RVUPDS(z.data(), bad.data(), 1, 1, 0.0, 3); // S = 0: nothing, not even NaN*0
    EXPECT_EQ(z, (Mat{3, 1, 5, 1, 7, 1}));
}

// Type 0 divides by the component of largest size with its sign, so that component becomes +1: (3,
// -4) over -4 is (-0.75, 1). Type 1 divides by the length, here 5, and keeps the signs. A zero
// vector comes back unchanged with error -1.
TEST(Kernels, NormaliseByLengthOrLargestComponent) {
    struct Case {
        Mat v;
        int itype;
        Mat want;
        int ierr;
    };
    const Case cases[] = {
        {{3, -4}, 0, {-0.75, 1}, 0}, {{3, -4}, 1, {0.6, -0.8}, 0},
        {{-2, 2}, 0, {1, -1}, 0}, // first of equals
        {{0, 0}, 0, {0, 0}, -1},     {{0, 0}, 1, {0, 0}, -1},
    };
    for (const Case& c : cases) {
        Mat v = c.v;
        // The start value is neither 0 nor -1, so the test also proves that the error word is
        // written on success.
        int ierr = 99;
        RVNORM(v.data(), int(v.size()), c.itype, ierr);
        EXPECT_EQ(ierr, c.ierr);
        expect_near(v, c.want, 1e-15, "RVNORM");
    }
    int ierr = 0;
    // The null pointer shows that a length of 0 is refused before the vector is read.
    RVNORM(nullptr, 0, 1, ierr);
    EXPECT_EQ(ierr, -1);
}

// Codes 1 to 9 have a value, and the neighbours 0 and 10 answer 0. Code 4 is the largest 32-bit
// signed integer, 2^31 - 1.
TEST(Kernels, MachineConstants) {
    const std::pair<int, int> cases[] = {{1, 5},  {2, 6}, {3, 15}, {4, 2147483647}, {5, 308}, {6, 308},
                                         {7, 32}, {8, 4}, {9, 2},  {10, 0},         {0, 0}};
    for (auto [code, want] : cases) EXPECT_EQ(MACPAR(code), want) << "code " << code;
}

// -- products against naive loops --

TEST(Kernels, ProductsMatchNaiveLoops) {
    std::mt19937 g(12345);
    // Three different dimensions make a mixed-up row count or column step show in the result; with
    // equal ones it could go unnoticed.
    const int M = 3, K = 4, N = 5;
    // The values 7 and -3 check that these products look only at the sign of the operation word,
    // unlike MATPOS below, where its size selects the operation.
    for (int iop : {0, 1, -1, 7, -3}) {
        const int op = iop == 0 ? 0 : iop > 0 ? 1 : -1;
        // MATPRD: C(M,N) op A(M,K)·B(K,N)
        Mat A = random_mat(g, M * K), B = random_mat(g, K * N), C0 = random_mat(g, M * N);
        // The output starts from random values, so operation 0 passes only if it overwrites them,
        // and the other words only if they keep them in the sum.
        Guarded C(C0);
        MATPRD(A.data(), B.data(), C.p(), M, K, N, iop);
        expect_near(C.inner(), combine(C0, naive(A, M, K, false, B, K, N, false), op), 1e-13, "MATPRD");
        EXPECT_TRUE(C.guards_intact());
        // MATPTA: C(M,N) op A(K,M)^T·B(K,N)
        Mat At = random_mat(g, K * M);
        Guarded C2(C0);
        MATPTA(At.data(), B.data(), C2.p(), M, K, N, iop);
        expect_near(C2.inner(), combine(C0, naive(At, K, M, true, B, K, N, false), op), 1e-13, "MATPTA");
        EXPECT_TRUE(C2.guards_intact());
        // MATAAT: C(M,M) op A·A^T, both triangles, same product on both sides
        Mat C3_0 = random_mat(g, M * M);
        // The start matrix is not symmetric. Each triangle must therefore be updated from its own
        // old values; mirroring one triangle onto the other would give a wrong result.
        Guarded C3(C3_0);
        MATAAT(A.data(), C3.p(), M, K, iop);
        expect_near(C3.inner(), combine(C3_0, naive(A, M, K, false, A, M, K, true), op), 1e-13, "MATAAT");
        EXPECT_TRUE(C3.guards_intact());
    }
    // K = 0 leaves C untouched (no zeroing)
    Mat C = {1, 2, 3, 4};
    // The null factors show that nothing is read when K is 0. Operation 0 is used because it is
    // the one that would otherwise replace C.
    MATPRD(nullptr, nullptr, C.data(), 2, 0, 2, 0);
    MATPTA(nullptr, nullptr, C.data(), 2, 0, 2, 0);
    MATAAT(nullptr, C.data(), 2, 0, 0);
    EXPECT_EQ(C, (Mat{1, 2, 3, 4}));
}

TEST(Kernels, MatposAllOperationWords) {
    std::mt19937 g(7);
    const int M = 4, N = 3;
    const Mat B = random_mat(g, N * N), A0 = random_mat(g, M * N);
    for (int iop : {1, 2, 3, 4, -1, -2, -3, -4}) {
        // The size of the word selects the form: 1 and 2 replace A by the product, 3 and 4 add the
        // product to A, and the even ones use B transposed. A negative word changes the sign of
        // the product only, so -3 gives A - A·B.
        const int op = std::abs(iop);
        const Mat P = naive(A0, M, N, false, B, N, N, op == 2 || op == 4);
        Mat want(M * N);
        for (int k = 0; k < M * N; ++k) {
            const double p = iop < 0 ? -P[k] : P[k];
            want[k] = op <= 2 ? p : A0[k] + p;
        }
        Guarded A(A0), W(Mat(N, 0.0));
        // A is both factor and result, which is why the expected product was formed from A0. W has
        // N words, the length of one row of A.
        MATPOS(B.data(), A.p(), W.p(), M, N, iop);
        expect_near(A.inner(), want, 1e-13, "MATPOS " + std::to_string(iop));
        EXPECT_TRUE(A.guards_intact() && W.guards_intact());
    }
    for (int iop : {0, 5, -5}) {
        Mat A = A0, W(N);
        MATPOS(B.data(), A.data(), W.data(), M, N, iop);
        EXPECT_EQ(A, A0) << "IOP " << iop;
    }
}

TEST(Kernels, CongruenceTransformsMatchNaiveLoops) {
    std::mt19937 g(99);
    const int N = 5, M = 3;
    const Mat A = symmetric(g, N), T = random_mat(g, N * N), Q = random_mat(g, N * M);
    // MATTAT: A := T^T·A·T in place
    const Mat TtAT = naive(naive(T, N, N, true, A, N, N, false), N, N, false, T, N, N, false);
    // MATTAT overwrites A, so the expected product is formed beforehand. Its work array needs N
    // words.
    Guarded a(A), w(Mat(N, 0.0));
    MATTAT(T.data(), a.p(), w.p(), N);
    expect_near(a.inner(), TtAT, 1e-12, "MATTAT");
    EXPECT_TRUE(a.guards_intact() && w.guards_intact());
    // MATQAQ: R(M,M) := Q^T·A·Q
    const Mat QtAQ = naive(naive(Q, N, M, true, A, N, N, false), M, N, false, Q, N, M, false);
    Guarded r(Mat(M * M, 0.0)), w2(Mat(N, 0.0));
    // Unlike MATTAT, the result goes to an array of its own, M x M, and A stays as it was for the
    // input; the work array again has N words.
    MATQAQ(A.data(), Q.data(), r.p(), w2.p(), N, M);
    expect_near(r.inner(), QtAQ, 1e-12, "MATQAQ");
    EXPECT_TRUE(r.guards_intact() && w2.guards_intact());
    // both results exactly symmetric
    const Mat ra = a.inner(), rr = r.inner();
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) EXPECT_EQ(ra[i + j * N], ra[j + i * N]);
    for (int j = 0; j < M; ++j)
        for (int i = 0; i < M; ++i) EXPECT_EQ(rr[i + j * M], rr[j + i * M]);
}

// -- sub-matrices --

TEST(Kernels, SubmatrixPutAndGet) {
    // The values are stored by columns, so the first row of A0 is 1, 4, 7.
    const Mat A0 = {1, 2, 3, 4, 5, 6, 7, 8, 9}; // 3 x 3
    const Mat B = {10, 20, 30, 40};             // 2 x 2
    Mat A = A0;
    SUBPUT(A.data(), B.data(), 3, 3, 2, 2, 2, 1, 1); // rows 2..3, columns 1..2
    EXPECT_EQ(A, (Mat{1, 10, 20, 4, 30, 40, 7, 8, 9}));
    // Operation 2 adds the block to what is there, so the four words placed by the call before
    // double, for example 10 + 10 = 20.
    SUBPUT(A.data(), B.data(), 3, 3, 2, 2, 2, 1, 2);
    EXPECT_EQ(A, (Mat{1, 20, 40, 4, 60, 80, 7, 8, 9}));
    Mat got(4, 0.0);
    // The position is row 1, column 2, which covers rows 1-2 of columns 2-3.
    SUBGET(A0.data(), got.data(), 3, 3, 2, 2, 1, 2);
    EXPECT_EQ(got, (Mat{4, 5, 7, 8}));
    // a block that does not fit, or an unknown operation word: nothing happens
    struct Bad {
        int ir, ic, iop;
    };
    // Positions count from 1. With a 2 x 2 block in a 3 x 3 matrix, 3 would need a fourth row or
    // column and 0 lies before the first. The last two cases fit and differ only in an unknown
    // operation word.
    for (Bad c : {Bad{3, 1, 1}, Bad{1, 3, 1}, Bad{0, 1, 1}, Bad{1, 0, 2}, Bad{1, 1, 3}, Bad{1, 1, 0}}) {
        Mat a = A0;
        SUBPUT(a.data(), B.data(), 3, 3, 2, 2, c.ir, c.ic, c.iop);
        EXPECT_EQ(a, A0) << c.ir << "," << c.ic << "," << c.iop;
        Mat b = {-1, -1, -1, -1};
        SUBGET(A0.data(), b.data(), 3, 3, 2, 2, c.ir, c.ic);
        // SUBGET takes no operation word, so the two cases with a bad word but a valid position do
        // fetch the block and are left out of this check.
        if (c.iop != 3 && c.iop != 0) {
            EXPECT_EQ(b, Mat(4, -1.0));
        }
    }
}

// -- transformations of a sub-vector and a diagonal block --

TEST(Kernels, VectraTransformsTheSubVector) {
    const Mat T = {1, 2, 3, 4}; // [[1,3],[2,4]]
    for (int iop : {1, 2}) {
        Guarded v(Mat{5, 1, 1, 7}), w(Mat(2, 0.0));
        int ierr = 9;
        // The sub-vector has 2 words and starts at word 2 of 4, so the 5 in front of it and the 7
        // behind it must survive.
        VECTRA(T.data(), v.p(), w.p(), 4, 2, 2, iop, 6, ierr);
        EXPECT_EQ(ierr, 0);
        // T·(1,1) = (4,6); T^T·(1,1) = (3,7)
        EXPECT_EQ(v.inner(), iop == 1 ? (Mat{5, 4, 6, 7}) : (Mat{5, 3, 7, 7}));
        EXPECT_TRUE(v.guards_intact() && w.guards_intact());
    }
    Mat v = {5, 1, 1, 7}, w(2);
    int ierr = 9;
    // An unknown operation word leaves the vector alone and still reports 0; only dimensions or a
    // position that do not fit give -1.
    VECTRA(T.data(), v.data(), w.data(), 4, 2, 2, 3, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(v, (Mat{5, 1, 1, 7}));
}

// Every order (3 and 6 have their own code) sums in index order: with terms 1, 1e16, -1e16 the
// running sum is (1 + 1e16) - 1e16 = 0, where the sum from the last term gives 1. The product lands
// in the sub-vector and in W.
TEST(Kernels, VectraSumsInIndexOrderForEveryOrder) {
    for (int n : {2, 3, 4, 6}) {
        for (int iop : {1, 2}) {
            SCOPED_TRACE("N " + std::to_string(n) + " IOP " + std::to_string(iop));
            // T(i, j) = (i + 1) times 1 (j = 0), 1e16 (j = 1), -1e16 (j = 2), 2 beyond; v(j) = 1
            Mat T(n * n);
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    const double t = j == 0 ? 1.0 : j == 1 ? 1e16 : j == 2 ? -1e16 : 2.0;
                    // IOP 1 reads T by rows of the product (T v), IOP 2 by its columns (T' v)
                    T[iop == 1 ? i + n * j : j + n * i] = t * (i + 1);
                }
            // The vector is two words longer than the order and the sub-vector starts at word 2,
            // so one word on each side must keep its 1.0.
            Guarded v(Mat(n + 2, 1.0)), w(Mat(n, -5.0));
            int ierr = 9;
            VECTRA(T.data(), v.p(), w.p(), n + 2, n, 2, iop, 6, ierr);
            EXPECT_EQ(ierr, 0);
            Mat want(n);
            for (int i = 0; i < n; ++i) {
                double s = 0.0;
                for (int j = 0; j < n; ++j)
                    s += (j == 0 ? 1.0 : j == 1 ? 1e16 : j == 2 ? -1e16 : 2.0) * (i + 1);
                want[i] = s;
            }
            if (n >= 3) {
                // After the first three terms cancel to 0, each further term adds 2: order 3 gives
                // 0, order 4 gives 2 and order 6 gives 6.
                EXPECT_EQ(want[0], 2.0 * (n - 3)); // the 1 is lost: (1 + 1e16) - 1e16 = 0
            }
            Mat inner = v.inner();
            EXPECT_EQ(inner[0], 1.0);
            EXPECT_EQ(Mat(inner.begin() + 1, inner.end() - 1), want);
            EXPECT_EQ(inner[n + 1], 1.0);
            EXPECT_EQ(w.inner(), want);
            EXPECT_TRUE(v.guards_intact() && w.guards_intact());
        }
    }
}

// The inline forms of the per-element loops against the general kernels, bit for bit: values whose
// sum depends on its order (1 + 1e16 - 1e16), a start from +0 (a sum of -0 products is +0, not -0).
TEST(Kernels, FixedOrderFormsEqualTheGeneralOnesBitForBit) {
    // Comparing bit patterns tells +0 from -0, which == does not, and takes two equal NaN patterns
    // as equal, which == never does.
    const auto bits = [](const Mat& m) {
        std::vector<std::uint64_t> b;
        for (double x : m) b.push_back(std::bit_cast<std::uint64_t>(x));
        return b;
    };
    const auto pattern = [](int j) { return j % 3 == 0 ? 1.0 : j % 3 == 1 ? 1e16 : -1e16; };
    std::mt19937 g(777);
    // -- 3-vector turns: T v and T' v, any other operation word leaves V and W --
    for (int iop : {1, 2, 3, 0}) {
        SCOPED_TRACE("IOP " + std::to_string(iop));
        // The three rounds are random values (0), values whose sum depends on its order (1), and
        // products that are all -0 (2).
        for (int c = 0; c < 3; ++c) {
            Mat T = random_mat(g, 9), v = random_mat(g, 3);
            if (c == 1)
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) T[iop == 2 ? j + 3 * i : i + 3 * j] = pattern(j) * (i + 1);
            if (c == 1) v = {1.0, 1.0, 1.0};
            if (c == 2) { // positive T: every product is -0
                v = {-0.0, -0.0, -0.0};
                for (double& t : T) t = std::fabs(t) + 0.5;
            }
            // Both work arrays start with the same values, so for operation words 3 and 0 the
            // comparison of W shows that neither routine wrote to it.
            Mat v1 = v, w1 = {5.0, 6.0, 7.0}, v2 = v, w2 = w1;
            int ierr = 9;
            VECTRA(T.data(), v1.data(), w1.data(), 3, 3, 1, iop, 6, ierr);
            vec3_turn(T.data(), v2.data(), w2.data(), iop);
            EXPECT_EQ(ierr, 0);
            EXPECT_EQ(bits(v2), bits(v1));
            EXPECT_EQ(bits(w2), bits(w1));
            if (c == 1 && iop == 1) {
                EXPECT_EQ(v2[0], 0.0); // (0 + 1 + 1e16) - 1e16: the 1 is lost
            }
            // For the other operation words the vector is not transformed and keeps its -0, so the
            // sign test applies to 1 and 2 only.
            if (c == 2 && (iop == 1 || iop == 2)) {
                EXPECT_FALSE(std::signbit(v2[0]));
            }
        }
    }
    // -- unit 3-vectors: RVNORM's length (squares from 0 in order), a zero vector refused --
    std::vector<Mat> units = {Mat{3.0, 4.0, 12.0}, Mat{1e-200, 0.0, 1e-200}, Mat{0.0, -0.0, 0.0},
                              Mat{1e16, 1.0, -1e-16}};
    // Dividing by the length rounds once per component, while multiplying by its reciprocal rounds
    // twice, so the last bit can differ. Many random vectors are needed to meet such a case.
    for (int k = 0; k < 200; ++k) units.push_back(random_mat(g, 3)); // where x/|v| and x*(1/|v|) part
    for (const Mat& v : units) {
        Mat v1 = v, v2 = v;
        int e1 = 5, e2 = 5;
        RVNORM(v1.data(), 3, 1, e1);
        // The square of 1e-200 underflows to 0, so the second vector of the list has a computed
        // length of 0 although it is not zero. Both routines must give the same error word and the
        // same content for it.
        vec3_unit(v2.data(), e2);
        EXPECT_EQ(e2, e1);
        EXPECT_EQ(bits(v2), bits(v1));
    }
    // -- 12 x 12 matrix times a vector --
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        Mat A = random_mat(g, 144), b = random_mat(g, 12);
        if (c == 1) {
            for (int i = 0; i < 12; ++i)
                for (int k = 0; k < 12; ++k) A[i + 12 * k] = pattern(k) * (i + 1);
            b.assign(12, 1.0);
        }
        if (c == 2) { // positive A: every product is -0
            b.assign(12, -0.0);
            for (double& a : A) a = std::fabs(a) + 0.5;
        }
        // Both results start as NaN, so a product that added to the old content instead of
        // replacing it would stay NaN.
        Guarded c1(Mat(12, kNaN)), c2(Mat(12, kNaN));
        // The vector is passed as a 12 x 1 matrix, and operation 0 makes this the plain product
        // that the fixed-size form must match.
        MATPRD(A.data(), b.data(), c1.p(), 12, 12, 1, 0);
        matvec_fixed<12, 12>(A.data(), b.data(), c2.p());
        EXPECT_EQ(bits(c2.inner()), bits(c1.inner()));
        EXPECT_TRUE(c2.guards_intact());
        if (c == 1) {
            EXPECT_EQ(c2.inner()[0], 0.0); // the four 1's are each lost against 1e16
        }
        if (c == 2) {
            EXPECT_FALSE(std::signbit(c2.inner()[5]));
        }
        // from given start values: each row's sum starts there (-1e16 + 1e16 + 1 + ... keeps the 1's)
        Mat c0(12);
        for (int i = 0; i < 12; ++i) c0[i] = c == 1 ? -1e16 : -0.0;
        Mat want(12);
        for (int i = 0; i < 12; ++i) {
            // The sum begins at the given start value. Summing from +0 and adding the start value
            // at the end would turn the -0 of case 2 into +0.
            double s = c0[i];
            for (int k = 0; k < 12; ++k) s += A[i + 12 * k] * b[k];
            want[i] = s;
        }
        Guarded c3(Mat(12, kNaN));
        matvec_fixed<12, 12>(A.data(), b.data(), c3.p(), c0.data());
        EXPECT_EQ(bits(c3.inner()), bits(want));
        EXPECT_TRUE(c3.guards_intact());
        if (c == 2) {
            EXPECT_TRUE(std::signbit(c3.inner()[5])); // -0 + (-0) stays -0
        }
    }
}

// The small-vector products of vec3.hpp round as the sums they stand for: dot as RVDOTS (a running
// sum from +0 in index order), dot3 and norm3 as the three-term expression written out.
TEST(Kernels, Vec3ProductsRoundAsTheirSums) {
    const double a[3] = {1, 2, 3}, b[3] = {-2, 0.5, 4};
    double c[3];
    cross3(a, b, c); // (2*4 - 3*0.5, 3*(-2) - 1*4, 1*0.5 - 2*(-2))
    EXPECT_EQ(c[0], 6.5);
    EXPECT_EQ(c[1], -10.0);
    EXPECT_EQ(c[2], 4.5);
    const double p[3] = {3.0, -4.0, 12.0};
    // 9 + 16 + 144 = 169 is exact and so is its root, hence the comparison without a tolerance.
    EXPECT_EQ(norm3(p), 13.0); // the 3-4-12 triple: |p| = 13 exactly
    std::mt19937 g(20261214);
    for (int k = 0; k < 200; ++k) {
        const Mat x = random_mat(g, 7), y = random_mat(g, 7);
        // The vectors have 7 words, and each length from 0 to 7 is tried, so an empty sum and any
        // left-over terms of a grouped loop are covered.
        for (int n = 0; n <= 7; ++n)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(dot(x.data(), y.data(), n)),
                      std::bit_cast<std::uint64_t>(RVDOTS(x.data(), y.data(), 1, 1, n)))
                << n;
        // The brackets fix the order of the additions; another grouping can round differently and
        // fail the exact comparison.
        EXPECT_EQ(dot3(x.data(), y.data()), (x[0] * y[0] + x[1] * y[1]) + x[2] * y[2]);
        EXPECT_EQ(norm3(x.data()), std::sqrt(dot3(x.data(), x.data())));
    }
    // products that are all -0: the running sum from +0 gives +0, the written-out sum keeps -0
    const double z[3] = {-0.0, 0.0, -0.0}, o[3] = {1.0, -1.0, 1.0};
    EXPECT_FALSE(std::signbit(dot(z, o, 3)));
    EXPECT_TRUE(std::signbit(dot3(z, o)));
}

TEST(Kernels, VectraAndMattraDimensionErrors) {
    const Mat T(4, 1.0);
    // LPU > 0: the exact texts; MATTRA's are one blank shorter before "="
    {
        Listing lst(41);
        Mat v(4, 1.0), w(2);
        int ierr = 0;
        VECTRA(T.data(), v.data(), w.data(), 4, 2, 4, 1, lst.lun(), ierr); // IR + N - 1 = M + 1
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(v, Mat(4, 1.0));
        EXPECT_EQ(lst.text(), "\n\n\n *** ERROR RETURN FROM  Q U R  LIBRARY ROUTINE VECTRA\n\n"
                              "     ILLEGAL MATRIX DIMENSION(S) :  M, N  =       4       2\n"
                              "     AND/OR SUBMATRIX POSITION            =       4\n");
    }
    {
        Listing lst(42);
        Mat a(9, 1.0), w(2);
        int ierr = 0;
        // Position 0 lies before the first row, as positions count from 1. The matrix must come
        // back unchanged.
        MATTRA(T.data(), a.data(), w.data(), 3, 2, 0, lst.lun(), ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(a, Mat(9, 1.0));
        EXPECT_EQ(lst.text(), "\n\n\n *** ERROR RETURN FROM  Q U R  LIBRARY ROUTINE MATTRA\n\n"
                              "     ILLEGAL MATRIX DIMENSION(S) :  M, N =       3       2\n"
                              "     AND/OR SUBMATRIX POSITION           =       0\n");
    }
    // LPU = 0: silent, error word still set
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    Mat v(4, 1.0), a(9, 1.0), w(2);
    int e1 = 0, e2 = 0;
    VECTRA(T.data(), v.data(), w.data(), 4, 2, 4, 1, 0, e1);
    // A block of 2 at position 3 would end at row 4 of a 3 x 3 matrix.
    MATTRA(T.data(), a.data(), w.data(), 3, 2, 3, 0, e2);
    // This flushes all open C output streams, so text still held in a buffer reaches the capture
    // before it is compared.
    std::fflush(nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(e1, -1);
    EXPECT_EQ(e2, -1);
}

TEST(Kernels, MattraIsPtAPWithTheBlockTransformed) {
    std::mt19937 g(3);
    const int M = 6, N = 3;
    // In a matrix of 6 with a block of 3, these positions put the block at the start, inside and
    // at the very end (4 + 3 - 1 = 6).
    for (int ir : {1, 2, 4}) {
        const Mat A = symmetric(g, M), T = random_mat(g, N * N);
        Mat P(M * M, 0.0);
        // P is the identity with T placed on the diagonal block. The expected P'AP therefore also
        // changes the parts of A beside and above the block, where T acts from one side only.
        for (int i = 0; i < M; ++i) P[i + i * M] = 1.0;
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i) P[(ir - 1 + i) + (ir - 1 + j) * M] = T[i + j * N];
        const Mat want = naive(naive(P, M, M, true, A, M, M, false), M, M, false, P, M, M, false);
        Guarded a(A), w(Mat(N, 0.0));
        int ierr = 9;
        MATTRA(T.data(), a.p(), w.p(), M, N, ir, 6, ierr);
        EXPECT_EQ(ierr, 0);
        expect_near(a.inner(), want, 1e-12, "MATTRA IR " + std::to_string(ir));
        EXPECT_TRUE(a.guards_intact() && w.guards_intact());
        const Mat r = a.inner();
        for (int j = 0; j < M; ++j)
            for (int i = 0; i < M; ++i) EXPECT_EQ(r[i + j * M], r[j + i * M]);
    }
}

// -- inversions --

TEST(Kernels, SyminvInvertsSymmetricMatrices) {
    // The determinant is 4*3 - 2*2 = 8, so the inverse is 3/8, -2/8, -2/8 and 4/8.
    Mat a = {4, 2, 2, 3};
    int ierr = 9;
    SYMINV(a.data(), 1e-6, 2, 6, ierr);
    EXPECT_EQ(ierr, 0);
    expect_near(a, {0.375, -0.25, -0.25, 0.5}, 1e-15, "SYMINV 2x2");
    Mat one = {-4};
    SYMINV(one.data(), 1e-6, 1, 6, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(one[0], -0.25);
    // random symmetric (indefinite) matrices: A·inv(A) = I, inverse exactly symmetric
    std::mt19937 g(5);
    for (int n : {3, 5, 8}) {
        Mat A = symmetric(g, n);
        // The diagonal is shifted by 3n with alternating signs. Its size is then at least 3n - 2,
        // more than the 2(n - 1) the rest of a row can add up to, so the matrix is indefinite but
        // cannot be singular.
        for (int i = 0; i < n; ++i) A[i + i * n] += 3.0 * ((i % 2) ? -1 : 1) * n;
        Guarded inv(A);
        SYMINV(inv.p(), 1e-12, n, 6, ierr);
        ASSERT_EQ(ierr, 0);
        EXPECT_TRUE(inv.guards_intact());
        // The routine puts the inverse in place of its input, so the check multiplies by A, which
        // was copied into the guarded array beforehand.
        const Mat I = naive(A, n, n, false, inv.inner(), n, n, false);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                EXPECT_NEAR(I[i + j * n], i == j ? 1.0 : 0.0, 1e-12) << n << ": " << i << "," << j;
                EXPECT_EQ(inv.inner()[i + j * n], inv.inner()[j + i * n]);
            }
    }
}

TEST(Kernels, MinvipInvertsGeneralMatrices) {
    std::mt19937 g(11);
    for (int n : {1, 2, 4, 7}) {
        Mat A = random_mat(g, n * n);
        for (int i = 0; i < n; ++i) A[i + i * n] += 2.0 * n; // no exchanges needed
        Guarded inv(A);
        int ierr = 9;
        MINVIP(inv.p(), 1e-8, n, 6, ierr);
        ASSERT_EQ(ierr, 0);
        EXPECT_TRUE(inv.guards_intact());
        const Mat I = naive(A, n, n, false, inv.inner(), n, n, false);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) EXPECT_NEAR(I[i + j * n], i == j ? 1.0 : 0.0, 1e-12);
    }
}

// One refused inversion: sym selects SYMINV or MINVIP, and the rest is the input, the expected
// error word and the expected listing. The text is only pointed to, so the string behind it must
// outlive the tests; the constants below live at namespace scope for that reason.
struct InverseFailure {
    bool sym;
    Mat a;
    double eps;
    int n;
    int ierr;
    const char* text;
};

// GoogleTest finds this function through the namespace of its argument and uses it to describe a
// case. Without it the raw bytes of the struct would be printed, pointers included.
void PrintTo(const InverseFailure& c, std::ostream* os) {
    *os << (c.sym ? "SYMINV" : "MINVIP") << " N " << c.n << " IERR " << c.ierr;
}

class InverseFailures : public ::testing::TestWithParam<InverseFailure> {};

TEST_P(InverseFailures, ExactMessageAndErrorWord) {
    const InverseFailure& c = GetParam();
    Listing lst(43);
    // The parameter is const and the routines work in place, so each run gets its own copy.
    Mat a = c.a;
    int ierr = 0;
    (c.sym ? SYMINV : MINVIP)(a.data(), c.eps, c.n, lst.lun(), ierr);
    EXPECT_EQ(ierr, c.ierr);
    // One side is a std::string, so the characters are compared and not the pointers.
    EXPECT_EQ(lst.text(), c.text);
}

const std::string kSym = "\n\n\n *** ERROR RETURN FROM  Q U R  LIBRARY ROUTINE SYMINV\n\n";
const std::string kMin = "\n\n\n *** ERROR RETURN FROM  Q U R  LIBRARY ROUTINE MINVIP\n\n";
// Expected for {4, 2, 2, 1}: after the first row is eliminated, the second pivot is 1 - 2*2/4 = 0.
const std::string kSymRow2 = kSym + "     SINGULAR OR NEAR-SINGULAR MATRIX  (ROW    2 )\n";
// Expected for {0, 1, 1, 5}: its determinant is -1, so it has an inverse, but it is refused
// because the very first pivot is 0.
const std::string kSymRow1 = kSym + "     SINGULAR OR NEAR-SINGULAR MATRIX  (ROW    1 )\n";
const std::string kSymDim = kSym + "     ILLEGAL MATRIX DIMENSION  N =     0\n";
// Expected for {1, 1, 1, 1 + 1e-12}: elimination leaves about 1e-12, far below the limit of 1e-8.
// The MINVIP text names no row.
const std::string kMinSing = kMin + "     SINGULAR OR NEAR-SINGULAR MATRIX\n";
// With N = -3 the matrix holds a single word, so the dimension must be refused before any element
// is used.
const std::string kMinDim = kMin + "     ILLEGAL MATRIX DIMENSION  N =    -3\n";

INSTANTIATE_TEST_SUITE_P(Kernels, InverseFailures,
                         ::testing::Values(InverseFailure{true, {4, 2, 2, 1}, 1e-6, 2, -2, kSymRow2.c_str()},
                                           InverseFailure{true, {0, 1, 1, 5}, 1e-6, 2, -2, kSymRow1.c_str()},
                                           InverseFailure{true, {1}, 1e-6, 0, -1, kSymDim.c_str()},
                                           InverseFailure{
                                               false, {1, 1, 1, 1 + 1e-12}, 1e-8, 2, -2, kMinSing.c_str()},
                                           InverseFailure{false, {1}, 1e-8, -3, -1, kMinDim.c_str()}));

TEST(Kernels, InverseMessagesGoToUnitZeroButNotBelow) {
    Mat a = {4, 2, 2, 1};
    int ierr = 0;
    ::testing::internal::CaptureStderr();
    // Unit 0 writes to standard error, which is why that stream is captured here, while a negative
    // unit suppresses the text.
    SYMINV(a.data(), 1e-6, 2, 0, ierr);
    std::fflush(nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), kSymRow2);
    // The matrix is filled again because the routine works in place and the second call must start
    // from the same singular input.
    a = {4, 2, 2, 1};
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    SYMINV(a.data(), 1e-6, 2, -1, ierr);
    std::fflush(nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ierr, -2);
}

// -- small fixed-size helpers --

TEST(Kernels, Trecc3AndHsumdf) {
    // R = rotation of 90 degrees about z (columns: e2, -e1, e3), T = [I | I + diag(1,2,3) ... ]
    const Mat R = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    Mat T(12);
    // T is 3 x 4, stored by columns, so its columns are (1,2,3), (4,5,6), (7,8,9) and (10,11,12).
    for (int k = 0; k < 12; ++k) T[k] = k + 1;
    const Mat E = {0, 0, 0, 0, 0, 1, 0, -1, 0}; // E^T·x = (0, x3, -x2)
    Mat out(12);
    // With the first flag set, column 2 of R'T also receives E' times column 1. R' turns (1,2,3)
    // into (2,-1,3) and (4,5,6) into (5,-4,6), so column 2 becomes (5, -4 + 3, 6 + 1) = (5, -1,
    // 7).
    TRECC3(1, 0, R.data(), E.data(), E.data(), T.data(), out.data());
    Mat want = naive(R, 3, 3, true, T, 3, 4, false);
    want[3 + 1] += want[2];
    want[3 + 2] += -want[1];
    expect_near(out, want, 1e-15, "TRECC3 flag 1");
    // The second flag does the same for columns 3 and 4: (8,-7,9) and (11,-10,12) make column 4
    // equal to (11, -1, 19), while column 2 stays plain R'T.
    TRECC3(0, 1, R.data(), E.data(), E.data(), T.data(), out.data());
    want = naive(R, 3, 3, true, T, 3, 4, false);
    want[9 + 1] += want[6 + 2];
    want[9 + 2] += -want[6 + 1];
    expect_near(out, want, 1e-15, "TRECC3 flag 2");

    Mat x(12), y(12), d(6), s(6);
    for (int k = 0; k < 12; ++k) {
        x[k] = k * k;
        y[k] = 2 * k;
    }
    // d is half the difference between the second and first six words of x, and s is half the sum
    // of the two halves of y. For i = 0 that is (36 - 0)/2 = 18 and (0 + 12)/2 = 6. Squares are
    // used for x because a linear sequence would give the same difference for every i.
    HSUMDF(x.data(), y.data(), d.data(), s.data());
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(d[i], ((i + 6) * (i + 6) - i * i) / 2.0);
        EXPECT_EQ(s[i], (2 * i + 2 * (i + 6)) / 2.0);
    }
}

} // namespace
} // namespace zerin
