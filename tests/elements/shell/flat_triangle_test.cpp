// The flat shell triangle: its Cholesky numerics, the membrane and bending parts against rigid
// motions and shape checks, the MacNeal-Harder constant-strain and constant-curvature patches, and
// a simply supported square plate against Navier's series.
#include "elements/shell/flat_triangle.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "support/listing.hpp"
#include "support/plane_stress.hpp"

namespace zerin {
namespace {

using testing::Listing;
using testing::plane_stress;

// Messages are framed by empty lines; removing them lets an expectation state only the printed
// text and stay valid if the vertical spacing changes.
std::vector<std::string> drop_blank(const std::vector<std::string>& v) {
    std::vector<std::string> r;
    for (const auto& s : v)
        if (!s.empty()) r.push_back(s);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Dense numerics

TEST(ShellNumerics, CholeskyRefusesOrderAndNearSingularPivots) {
    Listing l;
    // CHOL12 and SINV12 take no unit argument, so their messages go to the unit held in SHLFLG().
    // It is shared state and has to be set before the first call that may print.
    SHLFLG().LUNIT = Listing::LPU;
    // Storage for the full order is supplied, so a call that did not refuse the order would still
    // stay inside the array.
    std::vector<double> big(101 * 101, 1.0);
    int e = 0;
    CHOL12(big.data(), 101, 1e-6, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(l.lines(),
              (std::vector<std::string>{"", "", "", "*** ERROR RETURN FROM CHOL12 ***",
                                        "     ERROR FLAG = -1", "     INPUT PARAMETER MA =  101"}));
    // second pivot 1e-7 lies below 1e-6 of its diagonal entry; the first is only tested for sign
    double a[4] = {1.0, 1.0, 1.0, 1.0 + 1e-7};
    CHOL12(a, 2, 1e-6, e);
    EXPECT_EQ(e, -3);
    // The second pivot is 1 - 2 * 2 = -3. A negative pivot gives -2, which keeps it apart from the
    // positive but too small pivot above, which gives -3.
    double b[4] = {1.0, 2.0, 2.0, 1.0}; // indefinite
    CHOL12(b, 2, 1e-6, e);
    EXPECT_EQ(e, -2);
    // With order 1 there is only the first pivot, so this covers the sign test made before any
    // elimination.
    double c[1] = {-4.0};
    CHOL12(c, 1, 1e-6, e);
    EXPECT_EQ(e, -2);
}

TEST(ShellNumerics, InverseOfSpdMatricesTimesTheMatrixIsTheIdentity) {
    Listing l;
    SHLFLG().LUNIT = Listing::LPU;
    double one[1] = {4.0};
    int e = 0;
    SINV12(one, 1, 1e-6, e);
    EXPECT_EQ(e, 0);
    EXPECT_DOUBLE_EQ(one[0], 0.25);
    // A = B^T B + I with a fixed non-symmetric B
    double A[49], Ainv[49];
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) {
            double v = i == j ? 1.0 : 0.0;
            for (int k = 0; k < 7; ++k) v += std::sin(1.0 + k + 7 * i) * std::sin(1.0 + k + 7 * j);
            A[i + 7 * j] = v;
        }
    // SINV12 overwrites its argument with the inverse, so A is kept for the product below.
    std::copy(A, A + 49, Ainv);
    SINV12(Ainv, 7, 1e-6, e);
    ASSERT_EQ(e, 0);
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) {
            double v = 0.0;
            for (int k = 0; k < 7; ++k) v += Ainv[i + 7 * k] * A[k + 7 * j];
            EXPECT_NEAR(v, i == j ? 1.0 : 0.0, 1e-12) << i << "," << j;
            // Exact equality on purpose: the two triangles of the inverse must hold the same bits,
            // not merely values that agree within rounding.
            EXPECT_EQ(Ainv[i + 7 * j], Ainv[j + 7 * i]);
        }
    EXPECT_TRUE(l.lines().empty());
}

TEST(ShellNumerics, StridedDotWithStartValue) {
    // The arguments after Y are the start value, the strides in X and Y, the number of terms and a
    // mode. Mode 0 ignores the start value, 1 adds the products to it and -1 subtracts them from
    // it.
    const double X[6] = {1, 2, 3, 4, 5, 6}, Y[3] = {10, 20, 30};
    // X(1), X(3), X(5) against Y: 10 + 60 + 150
    EXPECT_EQ(SHLDOT(X, Y, 7.0, 2, 1, 3, 0), 220.0);
    EXPECT_EQ(SHLDOT(X, Y, 7.0, 2, 1, 3, 1), 227.0);
    // 7 - 220 = -213.
    EXPECT_EQ(SHLDOT(X, Y, 7.0, 2, 1, 3, -1), -213.0);
    // With no terms the start value comes back unchanged, whatever the sign of the mode.
    EXPECT_EQ(SHLDOT(X, Y, 7.0, 2, 1, 0, -1), 7.0);
}

// ---------------------------------------------------------------------------------------------
// Membrane and bending parts

// Largest magnitude of A(ROWS, 9) times q(9).
double largest_product(const double* A, int ROWS, const double* q) {
    double m = 0.0;
    for (int r = 0; r < ROWS; ++r) {
        double v = 0.0;
        // Matrices are stored by columns, so entry (r, j) lies at r + ROWS * j. ROWS must be the
        // true row count: 9 for a stiffness matrix, 3 for a matrix of resultants.
        for (int j = 0; j < 9; ++j) v += A[r + ROWS * j] * q[j];
        m = std::max(m, std::fabs(v));
    }
    return m;
}

struct Tri {
    double x[3], y[3];
};
// Side length 1 and anticlockwise. Its area of 0.433 Lmax^2 is well clear of the sliver limit
// Lmax^2/50.
constexpr Tri kEquilateral{{0.0, 1.0, 0.5}, {0.0, 0.0, 0.8660254037844386}};

TEST(MembraneTriangle, ShapeChecksFlagClockwiseBeforeSliver) {
    Listing l;
    const auto D = plane_stress(1e6, 0.25);
    double K[81], S[63];
    int e = 0;
    HLST31(K, S, D.data(), kEquilateral.x, kEquilateral.y, 0.1, 1, 7, Listing::LPU, 0, e);
    EXPECT_EQ(e, 0);
    EXPECT_TRUE(l.lines().empty());
    // area exactly Lmax^2/50: base 1, height 1/25
    const double x[3] = {0.0, 1.0, 0.5}, y[3] = {0.0, 0.0, 0.04};
    // Area 1 * 0.04 / 2 = 0.02 equals 1/50 exactly, so the limit itself already counts as a
    // sliver.
    HLST31(K, S, D.data(), x, y, 0.1, 1, 7, Listing::LPU, 0, e);
    EXPECT_EQ(e, -2);
    EXPECT_EQ(drop_blank(l.lines()),
              (std::vector<std::string>{"*** ERROR RETURN FROM HLST31 ***", "     ERROR FLAG = -2",
                                        "     ELEMENT     7   IN ERROR"}));
    // clockwise with a singular material matrix: the orientation is reported first
    const double xc[3] = {0.0, 0.5, 1.0}, yc[3] = {0.0, 0.866, 0.0};
    const double Dz[9] = {};
    HLST31(K, S, Dz, xc, yc, 0.1, 1, 7, Listing::LPU, 0, e);
    EXPECT_EQ(e, -1);
    // The bending part must keep the same precedence. It takes a thickness for each corner where
    // HLST31 takes one value; the temporary array lives until the call has returned, so its
    // pointer stays valid.
    TEBA31(K, S, Dz, xc, yc, std::array<double, 3>{0.1, 0.1, 0.1}.data(), 7, Listing::LPU, 0, e);
    EXPECT_EQ(e, -1);
    // a corner without thickness
    const double th[3] = {0.1, 0.0, 0.1};
    // The listing accumulates over the calls above, so the message of the next call is cut out by
    // the line count reached here.
    const auto before = l.lines().size();
    TEBA31(K, S, D.data(), kEquilateral.x, kEquilateral.y, th, 7, Listing::LPU, 0, e);
    EXPECT_EQ(e, -5);
    const auto lines = l.lines();
    EXPECT_EQ(drop_blank({lines.begin() + static_cast<long>(before), lines.end()}),
              (std::vector<std::string>{"*** ERROR RETURN FROM TEBA31 ***", "     ERROR FLAG = -5",
                                        "     ELEMENT     7   IN ERROR"}));
}

TEST(MembraneTriangle, RigidMotionsGiveNoForcesAndNoStresses) {
    const auto D = plane_stress(2.1e11, 0.3);
    // A scalene triangle away from the origin with no side along an axis, so that no term drops
    // out through symmetry or a zero coordinate.
    const double x[3] = {0.1, 1.3, 0.4}, y[3] = {-0.2, 0.1, 0.9};
    double K[81], S[63], N[27];
    int e = 0;
    HLST31(K, S, D.data(), x, y, 0.02, 1, 1, 6, 0, e);
    ASSERT_EQ(e, 0);
    // The three values sum to 1, as the area coordinates of a point inside the triangle do.
    const double z[3] = {0.2, 0.3, 0.5};
    HLSTSR(N, S, x, y, z);
    // the two translations, and the rigid rotation u = -w y, v = w x with its drilling rotation r = w
    std::array<double, 9> rot{};
    // With w = 1 the drilling rotation (dv/dx - du/dy)/2 is (1 + 1)/2 = 1. Corner 1 at (0.1, -0.2)
    // gets u = 0.2, v = 0.1, r = 1. Leaving r at zero would make this a strained state, and forces
    // would be right.
    for (int c = 0; c < 3; ++c) rot[3 * c] = -y[c], rot[3 * c + 1] = x[c], rot[3 * c + 2] = 1.0;
    for (const auto& q : {std::array<double, 9>{1, 0, 0, 1, 0, 0, 1, 0, 0},
                          std::array<double, 9>{0, 1, 0, 0, 1, 0, 0, 1, 0}, rot}) {
        // The stiffness is of the order E t = 4.2e9, so rounding leaves residuals far from zero in
        // absolute terms. The bound therefore scales with an entry of K.
        EXPECT_LE(largest_product(K, 9, q.data()), 1e-6 * K[0]);
        EXPECT_LE(largest_product(N, 3, q.data()), 1e-6 * K[0]);
    }
}

TEST(BendingTriangle, RigidPlateMotionGivesNoMoments) {
    const auto D = plane_stress(2.1e11, 0.3);
    // The thickness differs from corner to corner, because a rigid motion must stay free of
    // moments for a tapered plate too.
    const double x[3] = {0.1, 1.3, 0.4}, y[3] = {-0.2, 0.1, 0.9}, t[3] = {0.02, 0.03, 0.025};
    double K[81], S[81], M[27];
    int e = 0;
    TEBA31(K, S, D.data(), x, y, t, 1, 6, 0, e);
    ASSERT_EQ(e, 0);
    // w = 0.3 + 0.2 x - 0.5 y: rx = dw/dy, ry = -dw/dx
    double q[9];
    // Each corner carries w, rx, ry in this order. Corner 1 at (0.1, -0.2) gets w = 0.3 + 0.02 +
    // 0.1 = 0.42. The rotations have to match the slopes of w, or the plate would be bent.
    for (int c = 0; c < 3; ++c) {
        q[3 * c] = 0.3 + 0.2 * x[c] - 0.5 * y[c];
        q[3 * c + 1] = -0.5;
        q[3 * c + 2] = -0.2;
    }
    const double z[3] = {0.6, 0.3, 0.1};
    TEBASR(M, S, z);
    EXPECT_LE(largest_product(M, 3, q), 1e-9 * K[0]);
    EXPECT_LE(largest_product(K, 9, q), 1e-9 * K[0]);
}

// ---------------------------------------------------------------------------------------------
// Shell triangle

TEST(FlatShellTriangle, InPlaneTriangleIsThePlacedPartsAndExactlySymmetric) {
    Listing l;
    const auto D = plane_stress(1e6, 0.25);
    // Side 1-2 runs along global x and z is zero, so the element axes are parallel to the global
    // ones and EK can be compared with the parts without any rotation.
    const double x[3] = {1.0, 2.5, 1.7}, y[3] = {2.0, 2.0, 3.1}, z[3] = {0.0, 0.0, 0.0},
                 t[3] = {0.1, 0.1, 0.1};
    double EK[324], SM[63], SB[81], KM[81], KB[81], SM2[63], SB2[81];
    int e = 0;
    FTSA31(EK, SM, SB, D.data(), x, y, z, t, 1, 3, Listing::LPU, 0, e);
    ASSERT_EQ(e, 0);
    EXPECT_TRUE(l.lines().empty());
    // The same corners measured from corner 1: 2.5 - 1 = 1.5, 1.7 - 1 = 0.7 and 3.1 - 2 = 1.1.
    const double xl[3] = {0.0, 1.5, 0.7}, yl[3] = {0.0, 0.0, 1.1};
    HLST31(KM, SM2, D.data(), xl, yl, 0.1, 1, 3, 6, 0, e);
    TEBA31(KB, SB2, D.data(), xl, yl, t, 3, 6, 0, e);
    // Each corner has u, v, w, rx, ry, rz at 0 to 5. The membrane part owns 0, 1, 5 and the
    // bending part 2, 3, 4; corners 2 and 3 add 6 and 12.
    const int m[9] = {0, 1, 5, 6, 7, 11, 12, 13, 17}, b[9] = {2, 3, 4, 8, 9, 10, 14, 15, 16};
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) {
            EXPECT_NEAR(EK[m[i] + 18 * m[j]], KM[i + 9 * j], 1e-9 * KM[0]);
            EXPECT_NEAR(EK[b[i] + 18 * b[j]], KB[i + 9 * j], 1e-9 * KB[0]);
            // Exactly zero, not just small: in a flat element whose axes are the global ones
            // nothing may mix the two parts.
            EXPECT_EQ(EK[m[i] + 18 * b[j]], 0.0);
        }
    // a tilted triangle: symmetric to the last digit
    const double zt[3] = {0.0, 0.7, -0.4};
    FTSA31(EK, SM, SB, D.data(), x, y, zt, t, 1, 3, Listing::LPU, 0, e);
    ASSERT_EQ(e, 0);
    // Rounding in a rotated product can leave mirrored entries a last digit apart, so this
    // comparison has no tolerance to hide such a difference.
    for (int i = 0; i < 18; ++i)
        for (int j = 0; j < 18; ++j) EXPECT_EQ(EK[i + 18 * j], EK[j + 18 * i]);
}

// One FTSA31 call of a constant-thickness triangle with its listing.
struct FlatCall {
    Listing l;
    std::array<double, 9> D = plane_stress(1e6, 0.25);
    double t[3] = {0.1, 0.1, 0.1}, EK[324], SM[63], SB[81];
    // The nine numbers are three x, then three y, then three z. This differs from TCOORD of
    // TRISH01, which goes node by node.
    int run(std::array<double, 9> xyz, int IEL, int IDBG) {
        int e = 0;
        FTSA31(EK, SM, SB, D.data(), xyz.data(), xyz.data() + 3, xyz.data() + 6, t, 1, IEL, Listing::LPU,
               IDBG, e);
        return e;
    }
};

TEST(FlatShellTriangle, DebugLevelsDumpEntryMatrixAndExit) {
    FlatCall c;
    ASSERT_EQ(c.run({0, 1, 0, 0, 0, 1, 0, 0, 0}, 3, 3), 0);
    const auto lines = c.l.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), " ENTERING FTSA31 FOR ELEMENT    3");
    EXPECT_EQ(lines.back(), "LEAVING FTSA31 FOR ELEMENT    3");
    // 18 columns in blocks of eight: three headers, 18 rows each
    int headers = 0, rows = 0;
    for (const auto& s : lines) {
        // A header starts with six blanks and has no E, while the numbers of a row carry an
        // exponent. The title line has only five blanks. Rows are told by their length: a label of
        // 6 characters and 15 per column, so 126 for eight columns and 36 for the last two.
        if (s.rfind("      ", 0) == 0 && s.find("E") == std::string::npos)
            ++headers;
        else if (s.size() == 6 + 15 * 8 || s.size() == 6 + 15 * 2)
            ++rows;
    }
    EXPECT_EQ(headers, 3);
    EXPECT_EQ(rows, 3 * 18);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "     ELEMENT STIFFNESS MATRIX :"), lines.end());
}

TEST(FlatShellTriangle, CoincidentCornersAreADegenerateTriangle) {
    FlatCall c;
    // Corners 1 and 2 both lie at (1, 0, 0), so side 1-2 has no direction from which an element
    // axis could be formed.
    EXPECT_EQ(c.run({1, 1, 2, 0, 0, 1, 0, 0, 0}, 12, 0), -2);
    EXPECT_EQ(drop_blank(c.l.lines()), (std::vector<std::string>{"*** ERROR RETURN FROM FTSA31 ***",
                                                                 "     ELEMENT    12   IN ERROR"}));
    // No quotient by the zero side length may reach EK, since one NaN added to a system matrix
    // spreads through the whole solution.
    for (double v : c.EK) EXPECT_TRUE(std::isfinite(v));
}

// One flat triangle's data for TRISH01: coordinates, material, section, history.
struct Element {
    std::array<double, 9> TCOORD;
    double TM[3] = {1e6, 0.25, 0.0};
    double TG[1] = {0.001};
    int NODES[3] = {1, 2, 3};
    // 166 is the length that follows from the layout checked below, where the last start index is
    // 167.
    std::vector<double> HIST = std::vector<double>(166, 0.0);
};

TEST(FlatShellTriangle, InstructionModesLayOutComputeAndRefuse) {
    Listing l;
    Element el{{0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.2, 0.9, 0.0}};
    std::vector<double> U(18, 0.0), TROT(18, -1.0);
    double EK[324], TFLE[18];
    int ierr = 0;
    std::vector<double> shortrec(10, 0.0);
    // The argument after the record length is the instruction: 0 lays out the record, 1 forms the
    // stiffness, 2 recovers the resultants. A record of ten numbers is enough for instruction 0.
    TRISH01(1, EK, TFLE, U.data(), el.TCOORD.data(), el.TM, el.TG, el.NODES, shortrec.data(), TROT.data(), 10,
            0, Listing::LPU, ierr);
    // The entries from 11 on are start indices counted from 1. Four blocks of three lead to 23,
    // then 86 - 23 = 63 and 167 - 86 = 81 are the sizes of SM and SB in FTSA31.
    EXPECT_EQ(shortrec, (std::vector<double>{10, 11, 14, 17, 20, 23, 86, 167, 0, 0}));
    TRISH01(2, EK, TFLE, U.data(), el.TCOORD.data(), el.TM, el.TG, el.NODES, el.HIST.data(), TROT.data(), 166,
            0, Listing::LPU, ierr);
    // The record is carried from one instruction to the next, so the calls run in the order 0, 1,
    // 2 on the same HIST.
    TRISH01(2, EK, TFLE, U.data(), el.TCOORD.data(), el.TM, el.TG, el.NODES, el.HIST.data(), TROT.data(), 166,
            1, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    for (int n = 0; n < 3; ++n) U[6 * n] = 1e-3 * el.TCOORD[3 * n];     // u = 1e-3 x
    for (int n = 0; n < 3; ++n) U[6 * n + 2] = 1e-3 * el.TCOORD[3 * n]; // tilt: w = 1e-3 x
    // Without this rotation the tilt would not be a rigid motion and the moments checked below
    // would not vanish.
    for (int n = 0; n < 3; ++n) U[6 * n + 4] = -1e-3;                   // ry = -dw/dx
    TRISH01(2, EK, TFLE, U.data(), el.TCOORD.data(), el.TM, el.TG, el.NODES, el.HIST.data(), TROT.data(), 166,
            2, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(l.lines().empty());
    // The strain is uniform, so all three corners must report identical resultants.
    for (int k = 1; k < 3; ++k)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(TFLE[6 * k + c], TFLE[c]);
    // plane stress under u = 1e-3 x: Nx = E t/(1 - nu^2) 1e-3, Ny = nu Nx; no moments
    EXPECT_NEAR(TFLE[0], 1e6 * 0.001 / 0.9375 * 1e-3, 1e-9);
    EXPECT_NEAR(TFLE[1], 0.25 * TFLE[0], 1e-9);
    for (int c : {2, 3, 4, 5}) EXPECT_NEAR(TFLE[c], 0.0, 1e-12);
    // Element 2 owns the second nine numbers of TROT. The -1 put in beforehand shows that the
    // place of element 1 is not touched.
    EXPECT_EQ(std::vector<double>(TROT.begin(), TROT.begin() + 9), std::vector<double>(9, -1.0));
    EXPECT_EQ(std::vector<double>(TROT.begin() + 9, TROT.end()),
              (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    TRISH01(2, EK, TFLE, U.data(), el.TCOORD.data(), el.TM, el.TG, el.NODES, el.HIST.data(), TROT.data(), 166,
            3, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(l.lines(), (std::vector<std::string>{"", "", "*** ERROR IN TRISH01 ***", "", ""}));
}

// ---------------------------------------------------------------------------------------------
// Patches and plates: test-side assembly of the element matrices

struct Mesh {
    std::vector<double> xyz;             // 3 per node
    std::vector<std::array<int, 3>> tri; // 1-based nodes
    int nn() const { return static_cast<int>(xyz.size() / 3); }
};

// Global stiffness (6 dofs per node, dense by columns) and each element's history record.
std::vector<double> assemble(const Mesh& m, double E, double nu, double t,
                             std::vector<std::vector<double>>& hist) {
    const int n = 6 * m.nn();
    std::vector<double> K(static_cast<size_t>(n) * n, 0.0), U(n, 0.0), TROT(9 * m.tri.size());
    // One record per element, handed back to the caller because the recovery of resultants needs
    // it after the solution.
    hist.assign(m.tri.size(), std::vector<double>(166, 0.0));
    const double TM[3] = {E, nu, 0.0}, TG[1] = {t};
    for (size_t e = 0; e < m.tri.size(); ++e) {
        double EK[324], TFLE[18];
        int ierr = 0;
        const int iel = static_cast<int>(e) + 1;
        TRISH01(iel, EK, TFLE, U.data(), m.xyz.data(), TM, TG, m.tri[e].data(), hist[e].data(), TROT.data(),
                166, 0, 6, ierr);
        TRISH01(iel, EK, TFLE, U.data(), m.xyz.data(), TM, TG, m.tri[e].data(), hist[e].data(), TROT.data(),
                166, 1, 6, ierr);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(ierr, 0);
        for (int a = 0; a < 18; ++a)
            for (int b = 0; b < 18; ++b) {
                // a / 6 is the corner and a % 6 the freedom. For a = 13 at a third corner with
                // node 5 the row is 6 * 4 + 1 = 25.
                const long r = 6L * (m.tri[e][a / 6] - 1) + a % 6, c = 6L * (m.tri[e][b / 6] - 1) + b % 6;
                K[r + c * n] += EK[a + 18 * b];
            }
    }
    return K;
}

// The MacNeal-Harder patch: five quadrilaterals, each split into two triangles.
Mesh macneal_harder() {
    Mesh m;
    m.xyz = {0,    0,    0, 0.24, 0,    0, 0.24, 0.12, 0, 0,    0.12, 0,
             0.04, 0.02, 0, 0.18, 0.03, 0, 0.16, 0.08, 0, 0.08, 0.08, 0};
    // The quadrilaterals are listed anticlockwise, and splitting on the diagonal q[0]-q[2] keeps
    // that sense in both halves, so the normals of all ten triangles point the same way.
    for (auto q : {std::array<int, 4>{1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}, {5, 6, 7, 8}}) {
        m.tri.push_back({q[0], q[1], q[2]});
        m.tri.push_back({q[0], q[2], q[3]});
    }
    return m;
}

struct PatchCase {
    const char* name;
    // A field writes only its nonzero freedoms, so u6 must be zeroed by the caller.
    void (*field)(double x, double y, double* u6);
    double expect[6]; // |Nx|, |Ny|, |Mx|, |My|, |Mxy|, |Nxy|
};

TEST(FlatShellTriangle, MacNealHarderPatchesAreExact) {
    const PatchCase cases[] = {
        {"membrane",
         [](double x, double y, double* u) {
             // All three strains are 1e-3: N = E t/(1 - nu) 1e-3 = 1.3333 and Nxy = E t/(2 (1 +
             // nu)) 1e-3 = 0.4. The rotation (dv/dx - du/dy)/2 is zero, so u[5] may stay unset.
             u[0] = 1e-3 * (x + y / 2);
             u[1] = 1e-3 * (y + x / 2);
         },
         {1.333333, 1.333333, 0.0, 0.0, 0.0, 0.400000}},
        {"bending",
         [](double x, double y, double* u) {
             // Both curvatures are 1e-3 and the twist is 0.5e-3. With E t^3/12 = 8.333e-5 the
             // moments are 8.333e-5 * 1e-3 / 0.75 = 1.111e-7 and the twisting moment is 8.333e-5 *
             // 0.5e-3 / 1.25 = 3.333e-8.
             u[2] = 1e-3 * (x * x + x * y + y * y) / 2;
             u[3] = 1e-3 * (x / 2 + y);  // dw/dy
             u[4] = -1e-3 * (x + y / 2); // -dw/dx
         },
         {0.0, 0.0, 1.111111e-7, 1.111111e-7, 3.333333e-8, 0.0}},
    };
    const Mesh m = macneal_harder();
    std::vector<std::vector<double>> hist;
    const auto K = assemble(m, 1e6, 0.25, 0.001, hist);
    const int n = 6 * m.nn();
    for (const PatchCase& pc : cases) {
        SCOPED_TRACE(pc.name);
        std::vector<double> U(n, 0.0), F(n, 0.0);
        for (int p = 0; p < m.nn(); ++p) pc.field(m.xyz[3 * p], m.xyz[3 * p + 1], &U[6 * p]);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) F[i] += K[i + static_cast<long>(j) * n] * U[j];
        double fb = 0.0, fi = 0.0;
        // Freedoms 0 to 23 belong to the outer nodes 1 to 4, which carry the forces that hold the
        // field. The inner nodes 5 to 8 are unloaded, so their sums must cancel.
        for (int i = 0; i < n; ++i) (i < 24 ? fb : fi) = std::max(i < 24 ? fb : fi, std::fabs(F[i]));
        // Guards the next check, which a zero matrix would satisfy as well.
        EXPECT_GT(fb, 0.0);
        EXPECT_LE(fi, 1e-8 * fb);
        // A fresh array, so the axes read below are those written by instruction 2 and not
        // leftovers of the assembly.
        std::vector<double> TROT(9 * m.tri.size());
        const double TM[3] = {1e6, 0.25, 0.0}, TG[1] = {0.001};
        for (size_t e = 0; e < m.tri.size(); ++e) {
            double EK[324], TFLE[18];
            int ierr = 0;
            TRISH01(static_cast<int>(e) + 1, EK, TFLE, U.data(), m.xyz.data(), TM, TG, m.tri[e].data(),
                    hist[e].data(), TROT.data(), 166, 2, 6, ierr);
            ASSERT_EQ(ierr, 0);
            // the resultants are in the element's axes (node 1 to 2 first): back to the patch's x, y
            const double* T = &TROT[9 * e];
            const double r[2][2] = {{T[0], T[1]}, {T[3], T[4]}}; // e1, e2 in the columns: R(i, a) = e_a(i)
            // Turns a symmetric 2 x 2 tensor as r l r^T. The xy value enters as the tensor
            // component, without a factor of 2.
            auto global = [&](double xx, double yy, double xy, double* g) {
                const double l[2][2] = {{xx, xy}, {xy, yy}};
                double o[2][2] = {};
                for (int i = 0; i < 2; ++i)
                    for (int j = 0; j < 2; ++j)
                        for (int a = 0; a < 2; ++a)
                            for (int b = 0; b < 2; ++b) o[i][j] += r[i][a] * l[a][b] * r[j][b];
                g[0] = o[0][0], g[1] = o[1][1], g[2] = o[0][1];
            };
            // This n hides the number of freedoms for the rest of the loop body.
            double n[3], mo[3];
            // Each corner of TFLE holds Nx, Ny, Mx, My, Mxy, Nxy, which is why the in-plane shear
            // comes from index 5.
            global(TFLE[0], TFLE[1], TFLE[5], n);
            global(TFLE[2], TFLE[3], TFLE[4], mo);
            const double got[6] = {n[0], n[1], mo[0], mo[1], mo[2], n[2]};
            // Magnitudes only, so the sign convention is left open. The floor gives zero entries
            // and moments an absolute band of 1e-12, about 1e-5 of the 1.111e-7 expected.
            for (int c = 0; c < 6; ++c)
                EXPECT_NEAR(std::fabs(got[c]), pc.expect[c], 1e-6 * std::max(1e-6, pc.expect[c]))
                    << e << " " << c;
            for (int k = 1; k < 3; ++k)
                for (int c = 0; c < 6; ++c) EXPECT_EQ(TFLE[6 * k + c], TFLE[c]);
        }
    }
}

// Dense Gaussian elimination of the free dofs (flags true) of K u = f.
std::vector<double> solve_flat_triangle(std::vector<double> K, std::vector<double> f,
                                        const std::vector<bool>& free) {
    const int n = static_cast<int>(f.size());
    std::vector<int> idx;
    // Held freedoms are left out of the system, which amounts to prescribing zero for them.
    for (int i = 0; i < n; ++i)
        if (free[i]) idx.push_back(i);
    const int m = static_cast<int>(idx.size());
    std::vector<double> A(static_cast<size_t>(m) * m), b(m);
    for (int i = 0; i < m; ++i) {
        b[i] = f[idx[i]];
        for (int j = 0; j < m; ++j)
            A[i + static_cast<size_t>(j) * m] = K[idx[i] + static_cast<size_t>(idx[j]) * n];
    }
    // There are no row exchanges, so the supports must remove every rigid motion; the reduced
    // matrix is then positive definite and its pivots stay away from zero.
    for (int k = 0; k < m; ++k)
        for (int i = k + 1; i < m; ++i) {
            const double r = A[i + static_cast<size_t>(k) * m] / A[k + static_cast<size_t>(k) * m];
            // Most entries below the pivot are zero in these meshes, and skipping them saves the
            // whole inner loop.
            if (r == 0.0) continue;
            for (int j = k; j < m; ++j)
                A[i + static_cast<size_t>(j) * m] -= r * A[k + static_cast<size_t>(j) * m];
            b[i] -= r * b[k];
        }
    // Zero from the start, so held freedoms come back as zero in the full vector.
    std::vector<double> x(m), u(n, 0.0);
    for (int i = m - 1; i >= 0; --i) {
        double s = b[i];
        for (int j = i + 1; j < m; ++j) s -= A[i + static_cast<size_t>(j) * m] * x[j];
        x[i] = s / A[i + static_cast<size_t>(i) * m];
    }
    for (int i = 0; i < m; ++i) u[idx[i]] = x[i];
    return u;
}

// In-plane cantilever L = 10, depth 1, t = 0.01, E = 1e6, nu = 0: one layer of 40 rectangles 0.25 x 1,
// each split on its diagonal, clamped (u, v, drilling) at x = 0, tip shear P = 1e-3 in the plane:
// beam theory P L^3/(3 E I) = 0.4 with I = t h^3/12 (the shear part, P L/(G A 5/6) = 2.4e-6, is
// within the band). The drilling rotations carry the linear strain across the depth that a plain
// constant-strain triangle cannot: that one gives about a third of the deflection here.
TEST(FlatShellTriangle, InPlaneCantileverFollowsBeamTheory) {
    constexpr int N = 40;
    Mesh m;
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= N; ++i) m.xyz.insert(m.xyz.end(), {10.0 * i / N, double(j), 0.0});
    // Node numbers count from 1 along the rows: the lower row is 1 to 41 and the upper one 42 to
    // 82.
    auto id = [](int i, int j) { return j * (N + 1) + i + 1; };
    for (int i = 0; i < N; ++i) {
        m.tri.push_back({id(i, 0), id(i + 1, 0), id(i + 1, 1)});
        m.tri.push_back({id(i, 0), id(i + 1, 1), id(i, 1)});
    }
    std::vector<std::vector<double>> hist;
    const auto K = assemble(m, 1e6, 0.0, 0.01, hist);
    const int n = 6 * m.nn();
    std::vector<double> f(n, 0.0);
    std::vector<bool> free(n, false);
    // Starting at i = 1 leaves both nodes at x = 0 clamped. The freedoms w, rx and ry stay held
    // everywhere, as nothing loads them.
    for (int j = 0; j <= 1; ++j)
        for (int i = 1; i <= N; ++i) {
            const int p = id(i, j) - 1;
            free[6 * p] = free[6 * p + 1] = free[6 * p + 5] = true;
        }
    // Half of P at each of the two tip nodes.
    f[6 * (id(N, 0) - 1) + 1] = f[6 * (id(N, 1) - 1) + 1] = 0.5e-3;
    const auto u = solve_flat_triangle(K, f, free);
    // 1 / 2500 = 4e-4. The band of 1 percent is 4e-6, wide enough for the shear part of 2.4e-6.
    const double beam = 1e-3 * 1000 / (3 * 1e6 * 0.01 / 12);
    for (int j = 0; j <= 1; ++j) EXPECT_NEAR(u[6 * (id(N, j) - 1) + 1], beam, 0.01 * beam) << j;
}

TEST(FlatShellTriangle, SimplySupportedSquarePlateMatchesNavier) {
    // a = 1, t = 0.01, E = 1.092e7, nu = 0.3: D = 1; 8 x 8 squares, two triangles each
    constexpr int N = 8;
    Mesh m;
    for (int j = 0; j <= N; ++j)
        for (int i = 0; i <= N; ++i) m.xyz.insert(m.xyz.end(), {double(i) / N, double(j) / N, 0.0});
    auto id = [](int i, int j) { return j * (N + 1) + i + 1; };
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            m.tri.push_back({id(i, j), id(i + 1, j), id(i + 1, j + 1)});
            m.tri.push_back({id(i, j), id(i + 1, j + 1), id(i, j + 1)});
        }
    std::vector<std::vector<double>> hist;
    const auto K = assemble(m, 1.092e7, 0.3, 0.01, hist);
    const int n = 6 * m.nn();
    std::vector<double> f(n, 0.0);
    std::vector<bool> free(n, false);
    // Each triangle has the area 0.5/64 = 0.0078125.
    const double q = 1e-3, area = 0.5 / (N * N);
    // A third of the load of each triangle goes to each corner as a force along w, with no nodal
    // moments. Over all triangles this adds up to q times the unit area.
    for (const auto& t : m.tri)
        for (int c : t) f[6 * (c - 1) + 2] += q * area / 3;
    for (int j = 0; j <= N; ++j)
        for (int i = 0; i <= N; ++i) {
            const int p = id(i, j) - 1;
            const bool edge = i == 0 || j == 0 || i == N || j == N;
            free[6 * p + 2] = !edge; // w held on the edges, both rotations free
            // The in-plane freedoms and the drilling rotation stay held at all nodes; a flat plate
            // does not couple them with bending, so w is unaffected.
            free[6 * p + 3] = free[6 * p + 4] = true;
        }
    const auto u = solve_flat_triangle(K, f, free);
    // The centre is node 4 * 9 + 4 + 1 = 41, which exists only because N is even.
    const double w = u[6 * (id(N / 2, N / 2) - 1) + 2];
    EXPECT_NEAR(w, 0.00406235 * q, 0.03 * 0.00406235 * q) << w;
}

} // namespace
} // namespace zerin
