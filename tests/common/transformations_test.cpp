// Transformations: element and beam axes, plane axes, rotations, vector lists, nodal assembly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/transformations.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::capture_unit;

void expect_rows(const double* T, const double (&rows)[3][3], double tol = 1e-14) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(T[3 * j + i], rows[i][j], tol) << "row " << i + 1 << " col " << j + 1;
}

struct NodtraCase {
    double c3[3];
    double rows[3][3];
};

TEST(Nodtra, HandComputedAxes) {
    const double c1[3] = {0, 0, 0}, c2[3] = {2, 0, 0};
    const NodtraCase cases[] = {
        {{0, 0, 5}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {{0, 5, 0}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
        {{7, 0, -3}, {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}, // z on the side of C3, below the axis
    };
    for (const auto& c : cases) {
        double t[9];
        int ierr = 5;
        NODTRA(c1, c2, c.c3, t, 0, 6, ierr);
        EXPECT_EQ(ierr, 0);
        expect_rows(t, c.rows);
    }
}

TEST(Nodtra, ZeroLengthAxisIsRefusedWithMessage) {
    // C1 = C2 (the element has no length), C3 on the axis line, C3 = C1, and C3 on the line up to
    // round-off: each leaves an axis undefined and must fail instead of giving NaN or noise.
    const double c1[3] = {0, 0, 0}, c2[3] = {0.1, 0.3, 0.7};
    const double online[3] = {3 * c2[0], 3 * c2[1], 3 * c2[2]};
    const double far[3] = {5, 5, 5};
    struct Case {
        const double* a;
        const double* b;
        const double* c;
    } cases[] = {{c1, c1, far}, {c1, c2, online}, {c1, c2, c1}, {c2, online, c1}};
    for (const auto& c : cases) {
        double t[9];
        int ierr = 0;
        auto lines = capture_unit(31, [&] { NODTRA(c.a, c.b, c.c, t, 0, 31, ierr); });
        EXPECT_EQ(ierr, -1);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], "");
        EXPECT_EQ(lines[1], "          **** ERROR IN NODTRA ****");
        EXPECT_EQ(lines[2].rfind("          Division by zero  ; DIVID =", 0), 0u) << lines[2];
    }
    double t[9];
    int ierr = 0;
    auto lines = capture_unit(31, [&] { NODTRA(c1, c1, far, t, 0, 31, ierr); });
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[2].find("0.000000E+00"), std::string::npos) << lines[2];
}

TEST(Nodtra, DebugBannersOnlyWhenAsked) {
    const double c1[3] = {0, 0, 0}, c2[3] = {2, 0, 0}, c3[3] = {0, 0, 5};
    double t[9];
    int ierr = 0;
    auto quiet = capture_unit(31, [&] { NODTRA(c1, c2, c3, t, 0, 31, ierr); });
    EXPECT_TRUE(quiet.empty());
    auto loud = capture_unit(31, [&] { NODTRA(c1, c2, c3, t, 1, 31, ierr); });
    ASSERT_EQ(loud.size(), 2u);
    EXPECT_EQ(loud[0], "*****   ENTERING ROUTINE    -    NODTRA");
    EXPECT_EQ(loud[1], "*****    LEAVING ROUTINE    -    NODTRA");
    auto full = capture_unit(31, [&] { NODTRA(c1, c2, c3, t, 5, 31, ierr); });
    ASSERT_EQ(full.size(), 18u);
    EXPECT_EQ(full[5], "**  DEBUG INFO BEFORE SECOND LINE IN TTRANS");
    EXPECT_EQ(full[8].rfind("    DIVID = ", 0), 0u);
    EXPECT_EQ(full[16], "**  DEBUG INFO BEFORE LEAVING  :  IERR =     0");
    EXPECT_EQ(ierr, 0);
}

TEST(Btran1, DefaultOrientationAndLocalSystem) {
    const int mloc[2] = {0, 1};
    const double zloc[3] = {0, -1, 0};
    struct Case {
        int iel;
        double xyz[6];
        double rows[3][3];
    } cases[] = {
        // vertical member: local z in the plane of its axis and global y
        {1, {0, 0, 0, 0, 0, 3}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
        // horizontal member: local z upwards
        {1, {1, 2, 3, 4, 2, 3}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        // local-system vector (0,-1,0) fixes local z along it
        {2, {1, 2, 3, 4, 2, 3}, {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}},
    };
    for (const auto& c : cases) {
        double t12[12];
        int ierr = 7;
        BTRAN1(c.iel, mloc, zloc, c.xyz, t12, 6, ierr);
        EXPECT_EQ(ierr, 7); // untouched on success
        expect_rows(t12, c.rows);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(t12[9 + i], c.xyz[i]);
    }
}

TEST(Btran1, CoincidentNodesFail) {
    const int mloc[1] = {0};
    const double xyz[6] = {1, 1, 1, 1, 1, 1};
    double t12[12];
    int ierr = 0;
    auto lines = capture_unit(31, [&] { BTRAN1(1, mloc, nullptr, xyz, t12, 31, ierr); });
    EXPECT_EQ(ierr, -1);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "  *** ERROR IN BTRAN1 ***");
}

TEST(Tran3p, PlaneAxesAndCollinearPoints) {
    const double p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0}, p3[3] = {0, 1, 0};
    double t[9];
    int ierr = 0;
    TRAN3P(p1, p2, p3, t, 6, ierr);
    EXPECT_EQ(ierr, 0);
    expect_rows(t, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    const double q3[3] = {5, 0, 0};
    auto lines = capture_unit(31, [&] { TRAN3P(p1, p2, q3, t, 31, ierr); });
    EXPECT_EQ(ierr, -1);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "  *** ERROR IN TRAN3P ***");
}

TEST(Angdcm, RotationAboutLocalX) {
    const double th = 0.3;
    const double ang[3] = {th, 0, 0};
    double d[9];
    int ierr = 0;
    ANGDCM(ang, d, 6, ierr);
    // pi/2 is taken to nine decimals, so the entries are exact only to about 1e-9
    expect_rows(d, {{1, 0, 0}, {0, std::cos(th), std::sin(th)}, {0, -std::sin(th), std::cos(th)}}, 1e-8);
}

TEST(Rotra1, GlobalAnglesEqualLocalOnesTurnedByT) {
    // A member along global y (local axes (0,1,0), (-1,0,0), (0,0,1)) turned about global y is
    // turned about its own x-axis: local x stays, y and z turn in their plane.
    const double rows[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    double tg[9], tl[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) tg[3 * j + i] = tl[3 * j + i] = rows[i][j];
    const double phi = 0.4;
    const double global[3] = {0, phi, 0}, local[3] = {phi, 0, 0};
    int ierr = 0;
    ROTRA1(global, tg, 0, 6, ierr);
    ROTRA1(local, tl, 1, 6, ierr);
    EXPECT_EQ(ierr, 0);
    const double c = std::cos(phi), s = std::sin(phi);
    // new y = c*y + s*z, new z = -s*y + c*z
    expect_rows(tl, {{0, 1, 0}, {-c, 0, s}, {s, 0, c}}, 1e-8);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(tg[i], tl[i], 1e-12);
}

TEST(Vectrn, TransformsWholeVectorsOnly) {
    // rows (0,1,0), (0,0,1), (1,0,0): T*v = (v2, v3, v1)
    double t[9] = {0, 0, 1, 1, 0, 0, 0, 1, 0};
    double v[7] = {1, 2, 3, 4, 5, 6, 7};
    int ierr = 0;
    VECTRN(v, t, 7, 1, 6, ierr);
    const double want[7] = {2, 3, 1, 5, 6, 4, 7};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(v[i], want[i]) << i;
    VECTRN(v, t, 7, 2, 6, ierr); // the transpose undoes it
    for (int i = 0; i < 7; ++i) EXPECT_EQ(v[i], i + 1.0) << i;
    VECTRN(v, t, 7, 3, 6, ierr); // unknown operation: unchanged
    for (int i = 0; i < 7; ++i) EXPECT_EQ(v[i], i + 1.0) << i;
    EXPECT_EQ(ierr, 0);
}

TEST(Prmat9, BlocksOfNineColumns) {
    std::vector<double> a(2 * 10);
    for (int j = 1; j <= 10; ++j)
        for (int i = 1; i <= 2; ++i) a[(j - 1) * 2 + i - 1] = i + 10.0 * j;
    auto lines = capture_unit(31, [&] { PRMAT9(a.data(), 2, 10, "STIFF", 31); });
    ASSERT_EQ(lines.size(), 2u + 2 * 4u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "     STIFF = ");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3].substr(0, 31), "           1             2     ");
    EXPECT_EQ(lines[3].size(), 3u + 9 * 14u);
    EXPECT_EQ(lines[4].substr(0, 32), "   1  1.100000E+01  2.100000E+01");
    EXPECT_EQ(lines[4].size(), 4u + 9 * 14u);
    EXPECT_EQ(lines[7], "          10     ");
    EXPECT_EQ(lines[9], "   2  1.020000E+02");
    auto none = capture_unit(31, [&] { PRMAT9(a.data(), 0, 10, "STIFF", 31); });
    EXPECT_TRUE(none.empty());
}

} // namespace
} // namespace zerin
