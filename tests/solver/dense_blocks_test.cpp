// Dense block moves and products.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing.hpp"
#include "solver/dense_blocks.hpp"

namespace zerin::test {
namespace {

TEST(Madd, MovesAndAddsBlocksByOperation) {
    // A 3 x 4 with A(i,j) = 10 i + j
    std::vector<double> a(12);
    for (int j = 1; j <= 4; ++j)
        for (int i = 1; i <= 3; ++i) a[(j - 1) * 3 + i - 1] = 10 * i + j;
    for (int iop : {1, -1, 2, -2, 3, -3, 4, -4}) {
        std::vector<double> b(16, 1.0); // 4 x 4
        int ierr = 0;
        MADD(a.data(), b.data(), 3, 4, 4, 4, 2, 2, 1, 2, 2, 3, 0, iop, ierr); // block A(2:3, 2:4)
        ASSERT_EQ(ierr, 0) << iop;
        const bool tr = std::abs(iop) % 2 == 0;
        const double s = iop < 0 ? -1 : 1, base = std::abs(iop) >= 3 ? 1.0 : 0.0;
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= 3; ++j) {
                const int r = tr ? j : i, c = 1 + (tr ? i : j);
                EXPECT_EQ(b[(c - 1) * 4 + r - 1], base + s * (10 * (i + 1) + j + 1)) << iop;
            }
        EXPECT_EQ(b[0], 1.0);
    }
}

TEST(Madd, BlocksOutsideAMatrixAreRefused) {
    std::vector<double> a(6, 2.0), b(6, 0.0);
    int ierr = 0;
    Listing out;
    MADD(a.data(), b.data(), 2, 3, 3, 2, 1, 1, 1, 1, 2, 3, Listing::LPU, 2, ierr); // 3 x 2 into 3 x 2
    EXPECT_EQ(ierr, 0);
    MADD(a.data(), b.data(), 2, 3, 3, 2, 2, 1, 1, 1, 2, 3, Listing::LPU, 1, ierr); // IA + M - 1 = MA + 1
    EXPECT_EQ(ierr, -2);
    MADD(a.data(), b.data(), 2, 3, 3, 2, 0, 1, 1, 1, 1, 1, Listing::LPU, 1, ierr); // starts before row 1
    EXPECT_EQ(ierr, -2);
    MADD(a.data(), b.data(), 2, 3, 3, 2, 1, 1, 1, 1, 1, 1, Listing::LPU, 5, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.text().find("\n\n\n *** ERROR RETURN FROM MADD ***\n\n\n     ERROR FLAG = -2\n"), 0u)
        << out.text();
}

TEST(Mult1, ProductsWithTransposesSignsAndAccumulation) {
    // A 2 x 3, B 3 x 2; products of every kind against a plain triple loop
    const std::vector<double> a = {1, 2, 3, 4, 5, 6}, b = {1, -1, 2, 0, 3, 1};
    auto ref = [&](int op) {
        const bool ta = op == 2 || op == 4, tb = op == 3 || op == 4;
        // op(A) (m x k), op(B) (k x n) for the shapes chosen below
        const int m = ta ? 3 : 2, k = ta ? 2 : 3, n = tb ? 3 : 2;
        const int lda = 2, ldb = 3;
        std::vector<double> c(m * n, 0.0);
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < n; ++j)
                for (int r = 0; r < k; ++r) {
                    const double av = ta ? a[i * lda + r] : a[r * lda + i];
                    const double bv = tb ? b[r * ldb + j] : b[j * ldb + r];
                    c[j * m + i] += av * bv;
                }
        return c;
    };
    struct Shape {
        int op, ma, na, mb, nb, mc, nc;
    };
    // op 2 and 3 need other shapes: use A as 2 x 3 with B reinterpreted as 2 x 3 / 2 x 3
    for (const Shape s : {Shape{1, 2, 3, 3, 2, 2, 2}, Shape{4, 3, 2, 2, 3, 2, 2}}) {
        for (int sign : {1, -1})
            for (int acc : {0, 1}) {
                std::vector<double> c(4, 1.0);
                int ierr = 0;
                const auto* aa = s.op == 4 ? b.data() : a.data();
                const auto* bb = s.op == 4 ? a.data() : b.data();
                MULT1(aa, bb, c.data(), s.ma, s.na, s.mb, s.nb, s.mc, s.nc, acc, sign * s.op, 0, ierr);
                ASSERT_EQ(ierr, 0);
                // op 4: C = B'A' = (AB)' with A 3x2 := b, B 2x3 := a
                std::vector<double> r = ref(1);
                if (s.op == 4) std::swap(r[1], r[2]);
                for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(c[i], (acc ? 1.0 : 0.0) + sign * r[i]);
            }
    }
    // A'B with A 3 x 2 and B 3 x 2; AB' with A 2 x 3 and B 2 x 3
    std::vector<double> c(4, 0.0);
    int ierr = 0;
    MULT1(b.data(), b.data(), c.data(), 3, 2, 3, 2, 2, 2, 0, 2, 0, ierr);
    EXPECT_EQ(c, (std::vector<double>{6, -1, -1, 10}));
    MULT1(a.data(), a.data(), c.data(), 2, 3, 2, 3, 2, 2, 0, 3, 0, ierr);
    EXPECT_EQ(c, (std::vector<double>{35, 44, 44, 56}));
}

TEST(Mult1, UndefinedOperationIsReported) {
    Listing out;
    std::vector<double> a(4, 1.0), c(4, 7.0);
    int ierr = 0;
    MULT1(a.data(), a.data(), c.data(), 2, 2, 2, 2, 2, 2, 0, 5, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(c[0], 7.0);
    EXPECT_EQ(out.text(), "\n\n\n\n *** ERROR RETURN FROM MULT1 ***\n\n\n"
                          "     NON-DEFINED OPERATION OR NON-COMPATIBLE DIMENSIONS\n"
                          "     IOP =  5MA =    2NA =    2MB =    2NB =    2MC =    2NC =    2\n");
    MULT1(a.data(), a.data(), c.data(), 2, 2, 3, 2, 2, 2, 0, 1, 0, ierr);
    EXPECT_EQ(ierr, -1);
}

} // namespace
} // namespace zerin::test
