#include "elements/transform/element_transforms.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/control_blocks.hpp"
#include "support/listing.hpp"
#include "support/vector_views.hpp"

namespace zerin {
namespace {

using testing::Listing;
using Mat = std::vector<double>; // column-stored square matrix

double& el(Mat& A, int n, int i, int j) {
    return A[i + n * j];
}

// Plain products, written independently of the routines under test.
Mat mul(const Mat& A, const Mat& B, int n) {
    Mat C(n * n, 0.0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k) C[i + n * j] += A[i + n * k] * B[k + n * j];
    return C;
}
Mat tr(const Mat& A, int n) {
    Mat C(n * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) C[j + n * i] = A[i + n * j];
    return C;
}
Mat eye(int n) {
    Mat C(n * n, 0.0);
    for (int i = 0; i < n; ++i) C[i + n * i] = 1.0;
    return C;
}
// X' A X.
Mat congruent(const Mat& A, const Mat& X, int n) {
    return mul(tr(X, n), mul(A, X, n), n);
}
// Puts the 3 x 3 B into A (order n) at 0-based row r, column c.
void put3(Mat& A, int n, const double* B, int r, int c) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) el(A, n, r + i, c + j) = B[i + 3 * j];
}
// A symmetric matrix with distinct, non-trivial entries.
Mat sym(int n) {
    Mat A(n * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= i; ++j)
            el(A, n, i, j) = el(A, n, j, i) = std::sin(1.0 + i * 7 + j * 3) + (i == j ? 5 : 0);
    return A;
}
// Axes from three angles (an orthonormal matrix with all entries non-zero).
Mat axes(double a, double b, double c) {
    const Mat rx = {1, 0, 0, 0, std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a)};
    const Mat ry = {std::cos(b), 0, -std::sin(b), 0, 1, 0, std::sin(b), 0, std::cos(b)};
    const Mat rz = {std::cos(c), std::sin(c), 0, -std::sin(c), std::cos(c), 0, 0, 0, 1};
    return mul(rz, mul(ry, rx, 3), 3);
}
// The eccentricity matrix of the offset e: E theta = theta x e.
Mat ecc(double ex, double ey, double ez) {
    return {0, -ez, ey, ez, 0, -ex, -ey, ex, 0};
}
// Offset matrix of order n: identity with E at rows t..t+2, columns t+3..t+5.
Mat offset(const Mat& E, int n, int t) {
    Mat P = eye(n);
    put3(P, n, E.data(), t, t + 3);
    return P;
}
void expect_near(const Mat& A, const Mat& B, double tol = 1e-12) {
    ASSERT_EQ(A.size(), B.size());
    for (std::size_t k = 0; k < A.size(); ++k) EXPECT_NEAR(A[k], B[k], tol) << "word " << k;
}
// Cross product.
void cross(const double* a, const double* b, double* c) {
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
}

TEST(Trak12, IdentityAxesWithoutOffsetsReturnTheMatrix) {
    const Mat ek = sym(12), t = eye(3), e = ecc(1, 2, 3);
    Mat ekg(144, -1.0);
    TRAK12(0, 0, t.data(), e.data(), e.data(), ek.data(), ekg.data());
    EXPECT_EQ(ekg, ek);
}

TEST(Trak12, OffsetAlongZOnAnAxialSpring) {
    // Unit spring along global x between the element ends; end 1 sits h above its node.
    const double h = 0.7;
    Mat ek(144, 0.0);
    el(ek, 12, 0, 0) = el(ek, 12, 6, 6) = 1.0;
    el(ek, 12, 0, 6) = el(ek, 12, 6, 0) = -1.0;
    const Mat t = eye(3), e1 = ecc(0, 0, h), e2 = ecc(0, 0, 0);
    Mat ekg(144);
    TRAK12(1, 0, t.data(), e1.data(), e2.data(), ek.data(), ekg.data());
    EXPECT_DOUBLE_EQ(el(ekg, 12, 4, 4), h * h); // rotation about y at node 1
    EXPECT_DOUBLE_EQ(el(ekg, 12, 0, 4), h);     // translation x - rotation y
    EXPECT_DOUBLE_EQ(el(ekg, 12, 4, 0), h);
    EXPECT_DOUBLE_EQ(el(ekg, 12, 4, 6), -h); // rotation y at node 1 - translation x at node 2
    EXPECT_DOUBLE_EQ(el(ekg, 12, 0, 0), 1.0);
}

// Each entry of the turned matrix is the block product's own sum, term by term in order (the same
// rounding whatever way the routine arranges its loops): every upper block T' K T with K T formed
// first, the lower blocks mirrored. Checked bit for bit on a matrix with no symmetry to hide a row or
// column taken for another.
TEST(Trak12, EveryEntryIsItsBlockProductSummedInOrder) {
    Mat ek(144);
    for (int k = 0; k < 144; ++k) ek[k] = std::sin(0.37 * k + 0.11) * std::exp(0.05 * (k % 17));
    const Mat t = axes(0.3, -0.5, 1.1), e = ecc(0, 0, 0);
    Mat want(144);
    for (int bj = 0; bj < 4; ++bj)
        for (int bi = 0; bi <= bj; ++bi) {
            double kt[9];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    kt[i + 3 * j] = el(ek, 12, 3 * bi + i, 3 * bj) * t[3 * j] +
                                    el(ek, 12, 3 * bi + i, 3 * bj + 1) * t[1 + 3 * j] +
                                    el(ek, 12, 3 * bi + i, 3 * bj + 2) * t[2 + 3 * j];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    el(want, 12, 3 * bi + i, 3 * bj + j) =
                        t[3 * i] * kt[3 * j] + t[1 + 3 * i] * kt[1 + 3 * j] + t[2 + 3 * i] * kt[2 + 3 * j];
        }
    for (int j = 0; j < 12; ++j)
        for (int i = j + 1; i < 12; ++i) el(want, 12, i, j) = el(want, 12, j, i);
    Mat ekg(144, -1.0);
    TRAK12(0, 0, t.data(), e.data(), e.data(), ek.data(), ekg.data());
    for (int k = 0; k < 144; ++k) EXPECT_EQ(ekg[k], want[k]) << "row " << k % 12 << " column " << k / 12;
}

struct Trak12Case {
    int f1, f2;
};
class Trak12Table : public ::testing::TestWithParam<Trak12Case> {};

TEST_P(Trak12Table, MatchesTheFullCongruence) {
    const auto c = GetParam();
    const Mat ek = sym(12), t = axes(0.3, -0.5, 1.1), e1 = ecc(0.2, -0.4, 0.9), e2 = ecc(-1.3, 0.5, 0.25);
    Mat tb(144, 0.0);
    for (int b = 0; b < 4; ++b) put3(tb, 12, t.data(), 3 * b, 3 * b);
    Mat want = congruent(ek, tb, 12);
    if (c.f1 != 0) want = congruent(want, offset(e1, 12, 0), 12);
    if (c.f2 != 0) want = congruent(want, offset(e2, 12, 6), 12);
    Mat ekg(144);
    const Mat ek_in = ek;
    TRAK12(c.f1, c.f2, t.data(), e1.data(), e2.data(), ek.data(), ekg.data());
    expect_near(ekg, want, 1e-11);
    EXPECT_EQ(ek, ek_in);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) EXPECT_EQ(el(ekg, 12, i, j), el(ekg, 12, j, i));
}

// A negative flag counts as set.
INSTANTIATE_TEST_SUITE_P(Flags, Trak12Table,
                         ::testing::Values(Trak12Case{0, 0}, Trak12Case{1, 0}, Trak12Case{0, 3},
                                           Trak12Case{2, 5}, Trak12Case{-1, 0}, Trak12Case{0, -4}));

TEST(Tgsm01, NodalSystemsOnTheEndsThatHaveOne) {
    struct Case {
        int n1, n2;
    };
    const Mat r1 = axes(0.4, 0.1, -0.8), r2 = axes(-0.2, 0.9, 0.3);
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 2}, Case{3, 4}, Case{-1, 2}}) {
        Mat x = eye(12); // u_nodal = R u_global, so K_nodal = X' K X with X = diag(R', R', ...)
        Mat v_want = Mat(12);
        const Mat v0 = {1, -2, 3, 0.5, 0.25, -4, 7, 8, -9, 1.5, -2.5, 3.5};
        v_want = v0;
        const Mat rt1 = tr(r1, 3), rt2 = tr(r2, 3);
        if (c.n1 >= 1) put3(x, 12, rt1.data(), 0, 0), put3(x, 12, rt1.data(), 3, 3);
        if (c.n2 >= 1) put3(x, 12, rt2.data(), 6, 6), put3(x, 12, rt2.data(), 9, 9);
        const Mat want = congruent(sym(12), x, 12);
        // V := R V is X' V.
        Mat xt = tr(x, 12);
        for (int i = 0; i < 12; ++i) {
            v_want[i] = 0;
            for (int k = 0; k < 12; ++k) v_want[i] += xt[i + 12 * k] * v0[k];
        }
        Mat k = sym(12), v = v0;
        int ierr = 5, jerr = 5;
        TGSM01(c.n1, c.n2, k.data(), r1.data(), r2.data(), ierr);
        TGSV01(c.n1, c.n2, v.data(), r1.data(), r2.data(), jerr);
        SCOPED_TRACE(::testing::Message() << c.n1 << " " << c.n2);
        expect_near(k, want);
        expect_near(v, v_want);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(jerr, 0);
    }
}

// A three-node element, eccentric at node 2.
struct ThreeNodes {
    Mat locc = axes(0.6, -0.2, 0.45);
    Mat eccs = [] {
        Mat a = ecc(9, 9, 9), b = ecc(0.3, -0.6, 1.2);
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }();
    int iecc[3] = {0, 2, 0};
};

TEST(Tramlg, AxesThenOffsetOnEveryNode) {
    ThreeNodes f;
    Mat x = eye(18);
    for (int b = 0; b < 6; ++b) put3(x, 18, f.locc.data(), 3 * b, 3 * b);
    Mat want = congruent(sym(18), x, 18);
    want = congruent(want, offset(ecc(0.3, -0.6, 1.2), 18, 6), 18);
    Mat k = sym(18);
    int ierr = -3;
    TRAMLG(18, 3, f.iecc, f.locc.data(), f.eccs.data(), k.data(), Listing::LPU, ierr);
    expect_near(k, want, 1e-11);
    EXPECT_EQ(ierr, 0);
}

TEST(Tramlg, NoDofsReportsAndChangesNothing) {
    Listing lis;
    ThreeNodes f;
    Mat k = sym(18);
    const Mat k0 = k;
    int ierr = 0;
    TRAMLG(0, 3, f.iecc, f.locc.data(), f.eccs.data(), k.data(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(k, k0);
    const std::vector<std::string> want = {"*** ERROR IN ROUTINE TRAMLG ***",
                                           " Number of element NODES or DOFS < 0 "};
    EXPECT_EQ(lis.lines(), want);
}

TEST(Travgl, GlobalToLocalAndBackReturnsTheInput) {
    ThreeNodes f;
    const int none[3] = {0, 0, 0};
    Mat v0(18), loc(18), back(18);
    for (int i = 0; i < 18; ++i) v0[i] = std::cos(0.3 + i);
    int ierr = 0;
    TRAVGL(3, 6, none, f.locc.data(), f.eccs.data(), v0.data(), loc.data(), Listing::LPU, ierr);
    TRAVLG(3, 6, none, f.locc.data(), f.eccs.data(), loc.data(), back.data(), Listing::LPU, ierr);
    expect_near(back, v0, 1e-14);
    EXPECT_EQ(ierr, 0);
    // The local forces of node 1 are the projections on the local axes.
    for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(loc[a], f.locc[a] * v0[0] + f.locc[a + 3] * v0[1] + f.locc[a + 6] * v0[2], 1e-14);
}

TEST(Travlg, EccentricNodeGainsTheMomentOfItsForce) {
    ThreeNodes f;
    const Mat t = eye(3);
    Mat v0(18), out(18);
    for (int i = 0; i < 18; ++i) v0[i] = 1.0 + i;
    int ierr = 0;
    TRAVLG(3, 6, f.iecc, t.data(), f.eccs.data(), v0.data(), out.data(), Listing::LPU, ierr);
    const double e[3] = {0.3, -0.6, 1.2};
    double m[3];
    cross(e, &v0[6], m);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[9 + i], v0[9 + i] + m[i], 1e-13);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 17}) EXPECT_EQ(out[i], v0[i]);
    // Global to local at the same node: translations gain theta x e.
    TRAVGL(3, 6, f.iecc, t.data(), f.eccs.data(), v0.data(), out.data(), Listing::LPU, ierr);
    cross(&v0[9], e, m);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[6 + i], v0[6 + i] + m[i], 1e-13);
}

TEST(Travlg, NoNodesReports) {
    Listing lis;
    double v[6] = {}, out[6] = {};
    const double t[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    int ierr = -2;
    TRAVGL(0, 6, nullptr, t, nullptr, v, out, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -3);
    EXPECT_TRUE(lis.has("*** ERROR IN ROUTINE TRAVGL ***"));
}

// Two elements over nodes 1-4: element 2 has nodes 4, 2, 3; nodes 2 and 4 carry nodal systems.
struct Mesh {
    int mnpc[5] = {1, 2, 4, 2, 3};
    int mpmnpc[3] = {1, 3, 6};
    int mnt[4] = {0, 2, 0, 1};
    int melecc[5] = {0, 0, 0, 1, 0};
    Mat trot = [] {
        Mat a = axes(0.1, 0.2, 0.3), b = axes(-0.7, 0.4, 1.3);
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }();
};

TEST(Tgsmat, RotatesTheNodesWithASystem) {
    Mesh m;
    Mat x = eye(18);
    const Mat r4t = tr(Mat(m.trot.begin(), m.trot.begin() + 9), 3);
    const Mat r2t = tr(Mat(m.trot.begin() + 9, m.trot.end()), 3);
    put3(x, 18, r4t.data(), 0, 0), put3(x, 18, r4t.data(), 3, 3);
    put3(x, 18, r2t.data(), 6, 6), put3(x, 18, r2t.data(), 9, 9);
    const Mat want = congruent(sym(18), x, 18);
    Mat k = sym(18);
    int ierr = 0;
    TGSMAT(2, m.mnpc, m.mpmnpc, m.mnt, m.trot.data(), k.data(), Listing::LPU, ierr);
    expect_near(k, want, 1e-12);
    EXPECT_EQ(ierr, 0);
}

TEST(Tlgvec, RotatesAndAddsTheOffsetMoment) {
    Mesh m;
    const Mat e = ecc(0.5, 2.0, -1.0);
    Mat v0(18), out(18);
    for (int i = 0; i < 18; ++i) v0[i] = 0.5 * i - 3.0;
    int ierr = 0;
    TLGVEC(2, m.mpmnpc, m.melecc, e.data(), m.trot.data(), v0.data(), out.data(), Listing::LPU, ierr);
    const double* t = &m.trot[9]; // axes of element 2
    for (int n = 0; n < 3; ++n) {
        double g[6];
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < 3; ++i)
                g[3 * s + i] = t[3 * i] * v0[6 * n + 3 * s] + t[3 * i + 1] * v0[6 * n + 3 * s + 1] +
                               t[3 * i + 2] * v0[6 * n + 3 * s + 2];
        if (n == 1) { // node 2 of the element is eccentric: moments gain e x F
            const double off[3] = {0.5, 2.0, -1.0};
            double mo[3];
            cross(off, g, mo);
            for (int i = 0; i < 3; ++i) g[3 + i] += mo[i];
        }
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(out[6 * n + i], g[i], 1e-13) << n << " " << i;
    }
}

// The two directions are one routine: global to local displacements and local to global forces are
// adjoint (the work of the local forces on the local displacements equals the work of the global
// forces on the global displacements), eccentric node included.
TEST(Tlgvec, GlobalToLocalIsItsAdjoint) {
    Mesh m;
    const Mat e = ecc(0.5, 2.0, -1.0);
    Mat u(18), f(18), ul(18), fg(18);
    for (int i = 0; i < 18; ++i) u[i] = 0.3 * i - 2.0, f[i] = 1.5 - 0.2 * i * (i % 3);
    int ierr = 0;
    TGLVEC(2, m.mpmnpc, m.melecc, e.data(), m.trot.data(), u.data(), ul.data(), Listing::LPU, ierr);
    TLGVEC(2, m.mpmnpc, m.melecc, e.data(), m.trot.data(), f.data(), fg.data(), Listing::LPU, ierr);
    double local = 0.0, global = 0.0;
    for (int i = 0; i < 18; ++i) local += ul[i] * f[i], global += u[i] * fg[i];
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(local, global, 1e-12 * std::abs(global) + 1e-12);
}

TEST(Trlnod, NodalSystemOfTheTriple) {
    // Nodes 1 -> 2 along global y; node 3 off in +x: the system's x axis is global y.
    const double xyz[9] = {1, 1, 1, 1, 3, 1, 4, 1, 1};
    Mat a = sym(8);
    const Mat a0 = a;
    int ierr = 7;
    TRLNOD(a.data(), xyz, 8, 0, 1, 2, 3, 0, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    // Local to global, A := Q' A Q with Q = diag(T, T): the local axes are x = global y, z = global x
    // (towards node 3) and y = +-global z, so global diagonal terms are local ones re-ordered.
    const int from[6] = {2, 0, 1, 5, 3, 4}; // local dof behind each global dof
    for (int g = 0; g < 6; ++g) EXPECT_NEAR(el(a, 8, g, g), a0[from[g] * 9], 1e-13) << g;
    EXPECT_EQ(el(a, 8, 7, 7), a0[7 + 8 * 7]);
}

TEST(Trlnod, CoincidentNodesLeaveTheMatrix) {
    Listing lis;
    const double xyz[9] = {1, 1, 1, 1, 1, 1, 4, 1, 1};
    Mat a = sym(6);
    const Mat a0 = a;
    int ierr = 0;
    TRLNOD(a.data(), xyz, 6, 0, 1, 2, 3, 0, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(a, a0);
}

TEST(Eqcdyn, CorrectionRules) {
    struct Case {
        double a, b;   // every entry of A and of B (two entries each)
        double wa, wb; // expected entries afterwards
    };
    // SA, SB are the sums of |entries|: twice the entry.
    const Case cases[] = {
        {2.5, 0.2, 2.5, -0.25}, // SA 5, SB 0.4: SB/0.1 = 4 < 4.95 -> B = -0.1 A
        {0.005, 0.5, 0.0, 0.0}, // SA 0.01, SB 1: SA/SB < 0.02 -> both cleared
        {0.5, 0.5, 1.0, 0.5},   // SA 1, SB 1 -> A += B
        {2e-7, 3.0, 2e-7, 3.0}, // SA below 1e-6: nothing
        {1.0, 1e-7, 1.0, -0.1}, // SB below 1e-6 -> B = -0.1 A
    };
    for (const Case& c : cases) {
        double a[2] = {c.a, -c.a}, b[2] = {c.b, -c.b};
        EQCDYN(2, a, b);
        SCOPED_TRACE(::testing::Message() << c.a << " " << c.b);
        EXPECT_DOUBLE_EQ(a[0], c.wa);
        EXPECT_DOUBLE_EQ(a[1], -c.wa);
        EXPECT_DOUBLE_EQ(b[0], c.wb);
        EXPECT_DOUBLE_EQ(b[1], -c.wb);
    }
}

TEST(Elnodv, AddsIntoTheElementsNodes) {
    Mesh m;
    double v[18], r[24] = {};
    for (int i = 0; i < 18; ++i) v[i] = i + 1;
    r[6] = 100.0; // node 2 already loaded
    int ierr = 0;
    ELNODV(2, v, testing::view_of(r), testing::view_of(m.mnpc), testing::view_of(m.mpmnpc), Listing::LPU,
           ierr);
    EXPECT_EQ(r[18], 1.0);  // node 4 first
    EXPECT_EQ(r[6], 107.0); // node 2 second
    EXPECT_EQ(r[17], 18.0); // node 3 last
    EXPECT_EQ(r[0], 0.0);
    double c[3];
    const double a[3] = {5, 6, 7}, b[3] = {1, 8, 7};
    VECDIF(3, a, b, c);
    EXPECT_EQ(c[0], 4.0);
    EXPECT_EQ(c[1], -2.0);
    EXPECT_EQ(c[2], 0.0);
}

} // namespace
} // namespace zerin
