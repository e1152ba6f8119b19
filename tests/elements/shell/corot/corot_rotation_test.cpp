// Co-rotational shell library: rotations, small inverses, frames, the rotation-vector Jacobian and
// the projector, each against an independent truth (Rodrigues' formula, exp/log round trips,
// finite differences, rigid-body motions).
#include "elements/shell/corot/corot_consistency.hpp"
#include "elements/shell/corot/corot_frames.hpp"
#include "elements/shell/corot/corot_numerics.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zerin::corot {
namespace {

using Mat3 = std::array<double, 9>;
using Vec3 = std::array<double, 3>;

// Rodrigues' formula R = I + sin(p)/p S + (1 - cos(p))/p^2 S^2, written out independently.
Mat3 rodrigues(const Vec3& th) {
    // The angle p is the divisor of the axis, so a zero vector would give 0/0 and a matrix of NaN.
    // Callers must pass a non-zero rotation vector.
    const double p = std::sqrt(th[0] * th[0] + th[1] * th[1] + th[2] * th[2]);
    const double n[3] = {th[0] / p, th[1] / p, th[2] / p};
    Mat3 R;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            R[3 * i + j] = (i == j ? std::cos(p) : 0.0) + (1.0 - std::cos(p)) * n[i] * n[j];
    // The antisymmetric part sin(p)/p S goes into the six off-diagonal entries of the row-major
    // matrix. For th = (0, 0, 3) only R[1] -= sin(3) and R[3] += sin(3) change anything, a
    // counterclockwise turn about z.
    const double s = std::sin(p);
    R[1] -= s * n[2], R[2] += s * n[1], R[3] += s * n[2], R[5] -= s * n[0], R[6] -= s * n[1],
        R[7] += s * n[0];
    return R;
}

Mat3 mat(const Vec3& th) {
    Mat3 R;
    matrix_from_rotvec(th.data(), R.data());
    return R;
}

Mat3 mul(const Mat3& A, const Mat3& B) {
    // Must start at zero, since the loop accumulates into C with +=.
    Mat3 C{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) C[3 * i + j] += A[3 * i + k] * B[3 * k + j];
    return C;
}

TEST(CorotRotations, MatrixOfRotationVectorIsRodrigues) {
    // The angles are 0.5, about 2.52, 3.0 and about 0.0022, so both tiny and nearly half-turn
    // rotations are covered. The zero vector cannot be added here because rodrigues divides by the
    // angle.
    for (const Vec3& th :
         {Vec3{0.3, 0.4, 0.0}, Vec3{-1.2, 0.7, 2.1}, Vec3{0.0, 0.0, 3.0}, Vec3{1e-3, 0, 2e-3}}) {
        const Mat3 R = mat(th), Rr = rodrigues(th);
        for (int k = 0; k < 9; ++k) EXPECT_NEAR(R[k], Rr[k], 1e-15) << k;
    }
}

TEST(CorotRotations, LogOfExpRoundTrips) {
    struct Case {
        Vec3 th;
        bool twin_allowed; // an angle near pi may come back as 2pi - angle about the opposite axis
    };
    const Case cases[] = {
        {{0.3, 0.4, 0.0}, false},             // asin branch
        {{0.0, 0.0, 3.0}, false},             // acos branch
        {{3.0 * 0.6, 0.0, -3.0 * 0.8}, true}, // acos branch, diagonal branch of the quaternion
        {{3.0 * 0.6, 3.0 * 0.8, 0.0}, true},  // largest |R_kk| is a negative diagonal
        {{1e-9, -2e-9, 0.5e-9}, false},       // small-vector branch
    };
    for (const Case& c : cases) {
        const Mat3 R = mat(c.th);
        Vec3 back;
        rotvec_from_matrix(R.data(), back.data());
        // The twin of th is the vector of length 2pi - 3 pointing the other way, so th is scaled
        // by -(2pi - 3)/3, about -1.0944. The factor holds only for angle 3: (1.8, 0, -2.4) has
        // that length and its twin has length 3.2832. A new case with twin_allowed set must also
        // have length 3.
        const double twin = (2.0 * M_PI - 3.0) / 3.0;
        const bool same = std::fabs(back[0] - c.th[0]) < 1e-13 && std::fabs(back[1] - c.th[1]) < 1e-13 &&
                          std::fabs(back[2] - c.th[2]) < 1e-13;
        const bool is_twin = c.twin_allowed && std::fabs(back[0] + twin * c.th[0]) < 1e-13 &&
                             std::fabs(back[1] + twin * c.th[1]) < 1e-13 &&
                             std::fabs(back[2] + twin * c.th[2]) < 1e-13;
        EXPECT_TRUE(same || is_twin) << back[0] << " " << back[1] << " " << back[2];
        // This check has to hold for the twin as well, because turning by 2pi - angle about the
        // opposite axis is the same rotation.
        const Mat3 R2 = mat(back); // the matrix itself always comes back
        for (int k = 0; k < 9; ++k) EXPECT_NEAR(R2[k], R[k], 1e-15) << k;
    }
    // The identity has no rotation axis, so any normalisation by the angle would divide by zero
    // here. The result is compared exactly, not within a tolerance.
    Vec3 zero;
    const Mat3 I = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    rotvec_from_matrix(I.data(), zero.data());
    EXPECT_EQ(zero, (Vec3{0.0, 0.0, 0.0}));
}

TEST(CorotRotations, HalfTurnsAboutEachAxisGiveTheSameMatrix) {
    // Entry a is the half turn about axis a: +1 on that diagonal place and -1 on the other two.
    // These matrices are symmetric, so the differences of opposite off-diagonal entries vanish and
    // cannot supply the axis.
    const Mat3 half[3] = {
        {1, 0, 0, 0, -1, 0, 0, 0, -1}, {-1, 0, 0, 0, 1, 0, 0, 0, -1}, {-1, 0, 0, 0, -1, 0, 0, 0, 1}};
    for (int a = 0; a < 3; ++a) {
        Vec3 th;
        rotvec_from_matrix(half[a].data(), th.data());
        // Only the magnitude is checked, as +pi and -pi about the same axis give the same matrix.
        // The rebuilt matrix below settles that the other two components are right.
        EXPECT_NEAR(std::fabs(th[a]), M_PI, 1e-15) << a;
        const Mat3 R = mat(th);
        for (int k = 0; k < 9; ++k) EXPECT_NEAR(R[k], half[a][k], 1e-15) << a << " " << k;
    }
}

TEST(CorotRotations, SmallRotationQuaternionIsUnchanged) {
    const Vec3 th = {0.01, -0.02, 0.015};
    double q1[4], q2[4];
    quat_from_rotvec(th.data(), q1);
    const Mat3 R = mat(th);
    quat_from_matrix(R.data(), q2);
    // Comparing component by component also fixes the overall sign, since q and -q describe the
    // same rotation. Doubles just below 1 are about 1.1e-16 apart, so for the component near 1
    // this tolerance amounts to equality.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(q1[k], q2[k], 1e-16) << k;
}

TEST(CorotRotations, ProductsAndSkew) {
    // These values and their products are exact in binary, so EXPECT_EQ is justified: c = (6.5,
    // -10, 4.5) and the dot product is 11.
    const double a[3] = {1, 2, 3}, b[3] = {-2, 0.5, 4};
    double c[3], S[9];
    cross3(a, b, c);
    EXPECT_EQ(c[0], 2 * 4 - 3 * 0.5);
    EXPECT_EQ(c[1], 3 * -2 - 1 * 4);
    EXPECT_EQ(c[2], 1 * 0.5 - 2 * -2);
    EXPECT_EQ(dot(a, b, 3), -2 + 1 + 12);
    // cross2 uses the first two components only and therefore equals c[2], here 4.5.
    EXPECT_EQ(cross2(a, b), 1 * 0.5 - 2 * -2);
    // S is the row-major matrix for which S b = a x b. Multiplying by b must reproduce cross3
    // exactly, which pins the sign convention.
    skew(a, S);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(S[3 * i] * b[0] + S[3 * i + 1] * b[1] + S[3 * i + 2] * b[2], c[i]);
}

TEST(CorotInverses, InverseTimesMatrixIsIdentityAndZeroDeterminantIsSingular) {
    // Both matrices are well away from singular, with determinants 263 and 17, so the products can
    // be held to 1e-15.
    const double A[9] = {4, -2, 1, 3, 6, -4, 2, 1, 8}, A2[4] = {3, 1, -2, 5};
    double B[9], B2[4];
    // ASSERT stops the test on failure, because B and B2 are uninitialised and would otherwise be
    // read below.
    ASSERT_EQ(invert3x3(A, B), CorStatus::Ok);
    ASSERT_EQ(invert2x2(A2, B2), CorStatus::Ok);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(A[3 * i] * B[j] + A[3 * i + 1] * B[3 + j] + A[3 * i + 2] * B[6 + j], i == j, 1e-15);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) EXPECT_NEAR(A2[2 * i] * B2[j] + A2[2 * i + 1] * B2[2 + j], i == j, 1e-15);

    // nearly singular (det 1e-10 of unit entries) still inverts
    const double N[9] = {1, 0, 0, 0, 1, 1, 0, 1, 1 + 1e-10};
    EXPECT_EQ(invert3x3(N, B), CorStatus::Ok);
    // B[8] is the cofactor 1 divided by det = 1e-10. Storing 1 + 1e-10 rounds by up to about
    // 1.1e-16, a relative error near 1e-6 in the determinant, so a relative tolerance of 1e-5 is
    // as tight as the input allows.
    EXPECT_NEAR(B[8], 1e10, 1e-5 * 1e10);

    cor_clear_messages();
    const double Z[9] = {};
    // A marker value: on a singular matrix the inverse must leave this output entry untouched,
    // which the check on B[0] confirms.
    B[0] = 42.0;
    EXPECT_EQ(invert3x3(Z, B), CorStatus::Singular);
    EXPECT_EQ(B[0], 42.0);
    EXPECT_EQ(cor_messages(), "Error from invert3x3 : det = 0.000000\n");
    // Row 2 is twice row 1 and the determinant 4 + 8 - 12 is exactly zero in floating point. The
    // message from this call is not compared, so it is cleared before the 2x2 check.
    const double S3[9] = {1, 2, 3, 2, 4, 6, 1, 0, 1}; // rows 1 and 2 dependent
    EXPECT_EQ(invert3x3(S3, B), CorStatus::Singular);
    cor_clear_messages();
    const double Z2[4] = {1, 2, 2, 4};
    EXPECT_EQ(invert2x2(Z2, B2), CorStatus::Singular);
    EXPECT_EQ(cor_messages(), "Error from invert2x2 : det = 0.000000\n");
}

// -- rotation-vector Jacobian --

TEST(CorotJacobian, ZeroAngleValuesAndBranchesAtTheSwitch) {
    const double z[3] = {0, 0, 0};
    double H[9];
    hmat(z, H);
    // k % 4 == 0 picks the diagonal entries 0, 4 and 8, so H at zero angle must be exactly the
    // identity.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(H[k], k % 4 == 0 ? 1.0 : 0.0);
    EXPECT_EQ(rot_eta(0.0), 1.0 / 12.0);
    EXPECT_EQ(rot_mu(0.0), 1.0 / 360.0);
    // The largest double below 0.05. The two arguments are neighbours, so the functions themselves
    // hardly change between them and the difference seen is the mismatch between the two branches.
    const double below = std::nextafter(0.05, 0.0);
    EXPECT_NEAR(rot_eta(below), rot_eta(0.05), 1e-12);
    // the closed form of mu cancels at 0.05: the branches agree only to about 1e-8
    EXPECT_NEAR(rot_mu(below), 0.0027781084966104, 1e-15);
    EXPECT_NEAR(rot_mu(0.05), rot_mu(below), 1e-7 * rot_mu(below));
}

TEST(CorotJacobian, HMapsSpatialSpinsToRotationVectorChanges) {
    // theta(exp(eps*w)*R(th)) - th = eps*H(th)*w to first order (central differences)
    for (const Vec3& th : {Vec3{0.3, -0.4, 0.2}, Vec3{0.01, 0.02, -0.015}, Vec3{1.1, 0.5, -0.9}}) {
        // Column j of H is the response to a unit spin about axis j. The angles are about 0.54,
        // 0.027 and 1.51, on both sides of 0.05 and well short of pi, where the recovered vector
        // could jump to its twin and spoil the difference.
        double H[9];
        hmat(th.data(), H);
        const Mat3 R = mat(th);
        for (int j = 0; j < 3; ++j) {
            // Central differencing leaves a truncation error of order eps^2 = 1e-12 and rounding
            // of order 1e-16/eps = 1e-10, both below the 1e-8 tolerance.
            const double eps = 1e-6;
            Vec3 wp{}, wm{};
            wp[j] = eps, wm[j] = -eps;
            Vec3 tp, tm;
            // The small rotation multiplies from the left, which makes it a spin about the fixed
            // axes. Multiplying from the right would test a different Jacobian.
            const Mat3 Rp = mul(mat(wp), R), Rm = mul(mat(wm), R);
            rotvec_from_matrix(Rp.data(), tp.data());
            rotvec_from_matrix(Rm.data(), tm.data());
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR((tp[i] - tm[i]) / (2 * eps), H[3 * i + j], 1e-8) << i << j;
        }
    }
}

TEST(CorotJacobian, MomentStiffnessIsTheDerivativeOfTheMomentTransform) {
    // K_m = d(H(th)^T m)/d(th) * H(th), derivative by central differences of hmat
    const Vec3 m = {2.0, -1.0, 3.0};
    // The angles are about 0.54 and 0.037. The step of 1e-5 keeps the second one below 0.05, so
    // its two difference points do not straddle the switch.
    for (const Vec3& th : {Vec3{0.3, -0.4, 0.2}, Vec3{0.02, -0.01, 0.03}}) {
        double Km[9], H[9];
        rot_moment_stiffness(th.data(), m.data(), Km);
        hmat(th.data(), H);
        double D[9];
        for (int j = 0; j < 3; ++j) {
            const double eps = 1e-5;
            Vec3 tp = th, tm = th;
            tp[j] += eps, tm[j] -= eps;
            double Hp[9], Hm[9];
            hmat(tp.data(), Hp);
            hmat(tm.data(), Hm);
            for (int i = 0; i < 3; ++i) {
                double vp = 0, vm = 0;
                // The index 3 * k + i runs down column i, so this is H^T m with the moment m held
                // fixed.
                for (int k = 0; k < 3; ++k) vp += Hp[3 * k + i] * m[k], vm += Hm[3 * k + i] * m[k];
                D[3 * i + j] = (vp - vm) / (2 * eps);
            }
        }
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double v = 0;
                // Chain rule: D is the derivative with respect to th, and H turns a spin into a
                // change of th, so D H is the derivative with respect to the spin.
                for (int k = 0; k < 3; ++k) v += D[3 * i + k] * H[3 * k + j];
                EXPECT_NEAR(Km[3 * i + j], v, 1e-8) << i << j;
            }
    }
}

// -- projector --

struct ProjCase {
    int nn;
    int option;
    std::vector<double> x; // current local coordinates, about the centroid
};

std::vector<ProjCase> proj_cases() {
    // Each coordinate set sums to zero in x, y and z, as the projector expects coordinates about
    // the centroid. Keep that when changing a value: the triangle has x = -1.0 + 1.3 - 0.3 = 0.
    // The quadrilateral is also warped, with z alternating by 0.05.
    const std::vector<double> beam = {-0.75, 0, 0, 0.75, 0, 0};
    const std::vector<double> tri = {-1.0, -0.6, 0, 1.3, -0.4, 0, -0.3, 1.0, 0};
    const std::vector<double> quad = {-1.0, -0.9, 0.05, 1.1, -0.8, -0.05, 0.9, 1.0, 0.05, -1.0, 0.7, -0.05};
    return {{2, 1, beam}, {2, 2, beam}, {3, 1, tri}, {3, 2, tri}, {3, 3, tri}, {4, 1, quad}, {4, 2, quad}};
}

TEST(CorotProjector, AnnihilatesRigidMotionsAndIsIdempotent) {
    const double director[6] = {0.05, -0.03, 0.998, -0.02, 0.04, 0.999};
    for (const ProjCase& c : proj_cases()) {
        const int nd = 6 * c.nn;
        std::vector<double> Pm(kMaxDof * kMaxDof);
        double* P[kMaxDof];
        // P is a table of row pointers with stride kMaxDof. Only the leading nd x nd block is
        // checked, nd being 6 per node.
        for (int i = 0; i < kMaxDof; ++i) P[i] = Pm.data() + i * kMaxDof;
        ASSERT_EQ(pmat_nonlin(c.option, c.nn, director, c.x.data(), P), CorStatus::Ok);
        // rigid translations and infinitesimal rigid rotations: u_n = t + w x x_n, rotations w
        const Vec3 modes[6][2] = {{{1, 0, 0}, {}}, {{0, 1, 0}, {}}, {{0, 0, 1}, {}},
                                  {{}, {1, 0, 0}}, {{}, {0, 1, 0}}, {{}, {0, 0, 1}}};
        for (const auto& mode : modes) {
            std::vector<double> d(nd);
            for (int n = 0; n < c.nn; ++n) {
                double wx[3];
                // For the three translation modes mode[1] is zero, so wx vanishes and only t
                // remains. For the rotations each node gets w x x_n plus the rotation w itself.
                cross3(mode[1].data(), c.x.data() + 3 * n, wx);
                for (int k = 0; k < 3; ++k) {
                    d[6 * n + k] = mode[0][k] + wx[k];
                    d[6 * n + 3 + k] = mode[1][k];
                }
            }
            for (int i = 0; i < nd; ++i)
                EXPECT_NEAR(dot(P[i], d.data(), nd), 0.0, 1e-12) << c.nn << " " << c.option << " " << i;
        }
        // P P = P: projecting a second time must change nothing.
        for (int i = 0; i < nd; ++i)
            for (int j = 0; j < nd; ++j) {
                double pp = 0;
                for (int k = 0; k < nd; ++k) pp += P[i][k] * P[k][j];
                EXPECT_NEAR(pp, P[i][j], 1e-12) << c.nn << " " << c.option << " " << i << " " << j;
            }
    }
}

TEST(CorotProjector, GeometricTermsAddedToTheTangentAreTheBitsOfTheirSum) {
    // add_geom_stiff_terms leaves out the terms that are signed zeros; K + A + B of geom_stiff_terms
    // forms them all. Both must give the same bits for every projector, with forces and moments at
    // every node, with a zero entry of K, and with a force that is not a number (every term formed;
    // a NaN is compared as NaN: which of two NaN operands an addition passes on is the compiler's
    // choice of operand order, not the program's).
    const double director[6] = {0.05, -0.03, 0.998, -0.02, 0.04, 0.999};
    for (const ProjCase& c : proj_cases())
        for (int variant = 0; variant < 3; ++variant) {
            const int nd = 6 * c.nn;
            std::vector<double> Pm(kMaxDof * kMaxDof), Am(kMaxDof * kMaxDof), Bm(kMaxDof * kMaxDof);
            std::vector<double> Km(kMaxDof * kMaxDof), Ks(kMaxDof * kMaxDof);
            double *P[kMaxDof], *A[kMaxDof], *B[kMaxDof], *K[kMaxDof], *S[kMaxDof];
            for (int i = 0; i < kMaxDof; ++i) {
                P[i] = Pm.data() + i * kMaxDof, A[i] = Am.data() + i * kMaxDof,
                B[i] = Bm.data() + i * kMaxDof;
                K[i] = Km.data() + i * kMaxDof, S[i] = Ks.data() + i * kMaxDof;
            }
            ASSERT_EQ(pmat_nonlin(c.option, c.nn, director, c.x.data(), P), CorStatus::Ok);
            std::vector<double> f(nd);
            // Each node has three forces scaled by 40 followed by three moments scaled by 3.
            for (int i = 0; i < nd; ++i) f[i] = std::sin(1.7 * i + 0.3) * (i % 6 < 3 ? 40.0 : 3.0);
            if (variant == 2) f[1] = std::nan("");
            // K and its reference S start from the same values. They are not symmetric in i and j,
            // so swapped indices would show up.
            for (int i = 0; i < nd; ++i)
                for (int j = 0; j < nd; ++j) K[i][j] = S[i][j] = std::cos(0.37 * i + 1.1 * j) * 1e3;
            // Zero entries are where a left-out signed zero could matter, as adding one to a
            // non-zero number changes nothing. With K = +0.0, adding either +0.0 or -0.0 still
            // gives +0.0 in the default rounding.
            if (variant == 1) K[3][5] = S[3][5] = 0.0, K[0][4] = S[0][4] = 0.0;
            geom_stiff_terms(c.option, c.nn, director, c.x.data(), P, f.data(), A, B);
            // A + B is formed first and then added to S. The grouping matters for a bitwise
            // comparison, because (S + A) + B can round differently.
            for (int i = 0; i < nd; ++i)
                for (int j = 0; j < nd; ++j) S[i][j] += A[i][j] + B[i][j];
            add_geom_stiff_terms(c.option, c.nn, director, c.x.data(), P, f.data(), K);
            for (int i = 0; i < nd; ++i)
                for (int j = 0; j < nd; ++j) {
                    if (std::isnan(S[i][j])) {
                        EXPECT_TRUE(std::isnan(K[i][j])) << c.nn << " " << c.option << ": " << i << " " << j;
                        continue;
                    }
                    // Comparing the bit patterns tells +0.0 from -0.0, which == would treat as
                    // equal. It also fails if K is NaN where S is not.
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(K[i][j]), std::bit_cast<std::uint64_t>(S[i][j]))
                        << c.nn << " " << c.option << " variant " << variant << ": " << i << " " << j;
                }
        }
}

TEST(CorotProjector, OtherNodeCountsFailWithTheMessage) {
    cor_clear_messages();
    // The row pointers and the coordinates are null, so the node count has to be rejected before
    // anything is read or written through them.
    double* P[kMaxDof] = {};
    EXPECT_EQ(pmat_nonlin(2, 5, nullptr, nullptr, P), CorStatus::WrongType);
    EXPECT_EQ(cor_messages(), "\nIlligal number of nodes in pmat_nonlin!\n   nnodes = 5\n");
}

// -- frames --

// Runs corot_data for nn nodes at X moved rigidly by rotation R about the point c plus translation t.
std::vector<double> rigid_d(int option, int nn, const std::vector<double>& X, const Vec3& rot, double* Re) {
    const Mat3 R = mat(rot);
    const Vec3 c = {0.3, -0.2, 0.5}, t = {1.5, -2.0, 0.7};
    std::vector<double> u(3 * nn);
    for (int n = 0; n < nn; ++n)
        for (int i = 0; i < 3; ++i) {
            // Displacement of the rigid motion, u = c + t + R (X - c) - X. This line holds the
            // constant part and the loop adds R (X - c).
            double v = c[i] + t[i] - X[3 * n + i];
            for (int k = 0; k < 3; ++k) v += R[3 * i + k] * (X[3 * n + k] - c[k]);
            u[3 * n + i] = v;
        }
    const double *Xp[4], *up[4], *Rp[4];
    // Each node gets the same R as its nodal rotation, matching the motion of the positions;
    // otherwise the element would bend. The pointer arrays have four places, so nn must not exceed
    // 4.
    for (int n = 0; n < nn; ++n) Xp[n] = &X[3 * n], up[n] = &u[3 * n], Rp[n] = R.data();
    const double orient[3] = {0.2, 0.3, 1.0};
    double director[6], x0l[12], xl[12];
    std::vector<double> d(6 * nn);
    // EXPECT is used because ASSERT returns without a value and cannot be used in a function that
    // returns a vector. After a failure the caller still receives d.
    EXPECT_EQ(corot_data(option, nn, Xp, up, Rp, orient, director, x0l, xl, Re, d.data()), CorStatus::Ok);
    return d;
}

TEST(CorotFrames, RigidMotionOfTheWholeElementLeavesNoDeformation) {
    const std::vector<double> beam = {0.1, 0.2, 0.3, 2.1, 0.7, -0.4};
    const std::vector<double> tri = {0, 0, 0, 2.0, 0.3, 0.1, 0.4, 1.5, -0.2};
    const std::vector<double> quad = {0, 0, 0, 2.0, 0.1, 0.1, 2.2, 1.8, -0.1, -0.1, 1.6, 0.1};
    const struct {
        int nn;
        const std::vector<double>* X;
    } elems[] = {{2, &beam}, {3, &tri}, {4, &quad}};
    for (const auto& e : elems)
        for (int option = 1; option <= 3; ++option) {
            double Re[9];
            // The rotation is about 1.42 rad, far beyond small angles, so a linearised treatment
            // would leave visible deformation in d.
            const std::vector<double> d = rigid_d(option, e.nn, *e.X, {0.4, -1.1, 0.8}, Re);
            for (size_t k = 0; k < d.size(); ++k)
                EXPECT_NEAR(d[k], 0.0, 1e-13) << e.nn << " " << option << " " << k;
            for (int i = 0; i < 3; ++i) // orthonormal frame
                for (int j = 0; j < 3; ++j) EXPECT_NEAR(dot(Re + 3 * i, Re + 3 * j, 3), i == j, 1e-14);
        }
}

TEST(CorotFrames, TriangleShearIsSharedByTheEdgesUnderTheMeanFrame) {
    // in-plane shear x += 0.1*y of a flat triangle: option 2 leaves zero mean edge rotation
    const double X[9] = {0, 0, 0, 2, 0, 0, 0.5, 1.5, 0};
    // Only the third node moves, by 0.1 * 1.5 = 0.15 in x.
    const double u[9] = {0, 0, 0, 0, 0, 0, 0.15, 0, 0};
    const Mat3 I = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double *Xp[3] = {X, X + 3, X + 6}, *up[3] = {u, u + 3, u + 6},
                 *Rp[3] = {I.data(), I.data(), I.data()};
    for (int option = 1; option <= 2; ++option) {
        double director[6], x0l[9], xl[9], Re[9], d[18];
        ASSERT_EQ(corot_data(option, 3, Xp, up, Rp, nullptr, director, x0l, xl, Re, d), CorStatus::Ok);
        double sum = 0;
        for (int i = 0; i < 3; ++i) {
            const int j = (i + 1) % 3;
            // a is an edge in the reference local frame and b the same edge in the current one;
            // the index wraps so that the third edge closes the triangle. atan2 of cross and dot
            // gives the signed angle from a to b without normalising either.
            const double a[2] = {x0l[3 * j] - x0l[3 * i], x0l[3 * j + 1] - x0l[3 * i + 1]};
            const double b[2] = {xl[3 * j] - xl[3 * i], xl[3 * j + 1] - xl[3 * i + 1]};
            sum += std::atan2(cross2(a, b), dot(a, b, 2));
        }
        // In global axes the edges turn by 0, about -0.053 and about -0.087, a sum near -0.14. The
        // frame of option 2 has to turn by the mean, about -0.047, for the sum to vanish.
        if (option == 2)
            EXPECT_NEAR(sum, 0.0, 1e-12);
        else
            EXPECT_GT(std::fabs(sum), 1e-2);
    }
}

TEST(CorotFrames, WarpedQuadrilateralHasAlternatingLocalZ) {
    // The corners of a 2 x 2 square lie alternately 0.1 above and below z = 0, which is their mean
    // plane, so the local z of node n is +0.1 for even n and -0.1 for odd n.
    const double X[12] = {0, 0, 0.1, 2, 0, -0.1, 2, 2, 0.1, 0, 2, -0.1};
    const double u[12] = {};
    const Mat3 I = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double *Xp[4] = {X, X + 3, X + 6, X + 9}, *up[4] = {u, u + 3, u + 6, u + 9};
    const double* Rp[4] = {I.data(), I.data(), I.data(), I.data()};
    double director[6], x0l[12], xl[12], Re[9], d[24];
    ASSERT_EQ(corot_data(2, 4, Xp, up, Rp, nullptr, director, x0l, xl, Re, d), CorStatus::Ok);
    for (int n = 0; n < 4; ++n) EXPECT_NEAR(x0l[3 * n + 2], n % 2 == 0 ? 0.1 : -0.1, 1e-15) << n;
}

TEST(CorotFrames, DegenerateGeometryAndNodeCountsFailWithoutDividingByZero) {
    const Mat3 I = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double u[12] = {};
    const double* Rp[4] = {I.data(), I.data(), I.data(), I.data()};
    const double* up[4] = {u, u + 3, u + 6, u + 9};
    const double orient_z[3] = {0, 0, 1}, orient_x[3] = {1, 0, 0};
    struct Case {
        int nn;
        std::vector<double> X;
        const double* orient;
    };
    // In the last case the diagonals (1, 1, 0) and (0, 1, 0) still span a proper normal, so only a
    // check of the edge lengths can catch it. The orientation vector is supplied for the beams
    // alone.
    const Case cases[] = {
        {2, {1, 1, 1, 1, 1, 1}, orient_z},                  // zero-length beam
        {2, {0, 0, 0, 2, 0, 0}, orient_x},                  // orientation along the beam
        {3, {0, 0, 0, 1, 0, 0, 2, 0, 0}, nullptr},          // collinear triangle
        {3, {0, 0, 0, 0, 0, 0, 0, 1, 0}, nullptr},          // coincident nodes
        {4, {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0}, nullptr}, // quadrilateral on a line
        {4, {0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0}, nullptr}, // zero-length edge 3-4
    };
    for (const Case& c : cases) {
        const double* Xp[4];
        // Only the first nn pointers are set, so corot_data must not read Xp beyond the node
        // count.
        for (int n = 0; n < c.nn; ++n) Xp[n] = &c.X[3 * n];
        double director[6], x0l[12], xl[12], Re[9], d[24];
        // Clearing for each case lets the exact comparison below also show that the message is
        // written once per failure.
        cor_clear_messages();
        EXPECT_EQ(corot_data(2, c.nn, Xp, up, Rp, c.orient, director, x0l, xl, Re, d), CorStatus::Degenerate)
            << c.nn << " " << c.X[3];
        EXPECT_EQ(cor_messages(),
                  "Error corot_data : degenerate element geometry (zero-length edge or zero normal)\n");
    }
    cor_clear_messages();
    // The output buffers are sized for five nodes, 3 * 5 coordinates and 6 * 5 displacements. The
    // inputs are null, so the count must be refused before they are used.
    double director[6], x0l[15], xl[15], Re[9], d[30];
    EXPECT_EQ(corot_data(2, 5, nullptr, nullptr, nullptr, nullptr, director, x0l, xl, Re, d),
              CorStatus::WrongType);
    EXPECT_EQ(cor_messages(), "Error corot_data can't handle 5 nodes pr. element\n");
}

} // namespace
} // namespace zerin::corot
