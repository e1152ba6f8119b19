// The beam's tangent stiffness (what the assembly uses) against the change of its end forces as the
// geometry update forms them (what the residual uses): axial forces from the increments through the
// stored stiffness and the chord stretch, the other words from the total displacements at the new
// axial force. Column by column, by central differences about a bent state in the element axes of
// the start of the pass (the co-rotated frame turns both alike).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "analysis/geometry_update.hpp"
#include "elements/beam/beam_stiffness.hpp"

namespace zerin {
namespace {

struct Beam {
    const char* name;
    double D, t, L; // tube outer diameter, wall, length
    double elp[24] = {}, sec[11] = {}, mat[5] = {};
    double PE() const { return elp[1]; }
};

Beam tube(const char* name, double D, double t, double L) {
    Beam b{name, D, t, L};
    const double Di = D - 2 * t;
    const double I = std::numbers::pi / 64 * (D * D * D * D - Di * Di * Di * Di);
    b.elp[0] = L;
    b.elp[3] = 2.1e11;
    b.elp[5] = 3.55e8;
    b.sec[0] = std::numbers::pi / 4 * (D * D - Di * Di);
    b.sec[1] = 2 * I;
    b.sec[2] = b.sec[3] = I;
    b.sec[9] = D - t;
    b.sec[10] = t;
    b.mat[1] = 0.3;
    b.elp[1] = b.elp[2] = std::numbers::pi * std::numbers::pi * b.elp[3] * I / (L * L);
    return b;
}

// End forces after the local increment DU from the state (U0, F0) with the stored stiffness EK.
void forces_after(const Beam& b, const double* U0, const double* F0, const double* EK, const double* DU,
                  double* F) {
    double ul[12], dul[12], df[12] = {};
    for (int i = 0; i < 12; ++i) ul[i] = U0[i] + DU[i], dul[i] = DU[i];
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) df[i] += EK[i + 12 * j] * DU[j];
    CHORDS(b.L, dul, EK, ul, df);
    const double zero[12] = {}, dl[6] = {}, temp[3] = {};
    int ierr = 0;
    ENDFOR(6, 0, 0, 0.0, b.elp, b.sec, b.mat, dl, temp, dul, ul, zero, zero, zero, df, F0, F, ierr);
    ASSERT_EQ(ierr, 0);
}

// A portal column element (PIPE 0.4 x 0.016, 1 m) and a member-length tube (0.5 x 0.02, 10 m), under
// compression of 0 to 99 % of the element's Euler load, bent in both planes (end rotations of 1E-3
// about the chord, as the co-rotated frame leaves them), with the combined shapes (cubic below 5 % of
// the Euler load, 0 and 2 % here) and the beam-column shapes throughout. Each column of the tangent
// agrees with the central difference of the forces within 1E-4 of the elastic scale of its row and
// column: the cross stiffness of the bending shape and the change of the stability functions with
// the axial force describe the same bowing. (The cubic shapes held at high compression do not: at
// half the Euler load their axial-bending coupling is 15 to 30 % below the forces'.)
TEST(BeamTangent, AgreesWithTheChangeOfTheEndForces) {
    const Beam beams[] = {tube("column 0.4 x 0.016, 1 m", 0.4, 0.016, 1.0),
                          tube("member 0.5 x 0.02, 10 m", 0.5, 0.02, 10.0)};
    for (const Beam& b : beams) {
        const double zero[12] = {}, dl[6] = {}, temp[3] = {};
        // the elastic scale of every word: the diagonal of the matrix without axial force
        double K0[144], q[12];
        BEAMKL(1, 1, b.elp, b.sec, b.mat, zero, dl, K0, q);
        for (int shapsw : {1, 2}) {
            for (double frac : {0.0, 0.02, 0.5, 0.9, 0.99}) {
                SCOPED_TRACE(std::string(b.name) + ", shapes " + std::to_string(shapsw) + ", P/PE " +
                             std::to_string(frac));
                const double P = frac * b.PE();
                const double th = 1e-3;
                double U0[12] = {};
                U0[4] = th, U0[10] = -0.4 * th, U0[5] = 0.7 * th, U0[11] = 0.2 * th;
                U0[6] = -P * b.L / (b.elp[3] * b.sec[0]);
                double N[12] = {}, F0[12];
                N[0] = P, N[6] = -P;
                forces_after(b, U0, N, K0, zero, F0); // the forces of the state: a zero increment
                double EK[144], dql[12] = {};
                EL01S1(1, 1, 1, b.elp, b.sec, b.mat, dl, temp, temp, 0.0, 0.0, F0, U0, EK, dql, zero, shapsw,
                       0.05f, 0);
                for (int j = 0; j < 12; ++j) {
                    const double h = j % 6 < 3 ? 1e-7 * b.L : 1e-7;
                    double up[12] = {}, um[12] = {}, Fp[12], Fm[12];
                    up[j] = h, um[j] = -h;
                    forces_after(b, U0, F0, EK, up, Fp);
                    forces_after(b, U0, F0, EK, um, Fm);
                    for (int i = 0; i < 12; ++i) {
                        const double scale = std::sqrt(K0[i * 13] * K0[j * 13]);
                        EXPECT_NEAR((Fp[i] - Fm[i]) / (2 * h), EK[i + 12 * j], 1e-4 * scale)
                            << "row " << i + 1 << ", column " << j + 1;
                    }
                }
            }
        }
    }
}

// A chord turned by phi with no bending: the stability functions give the element's lateral end
// forces P phi (12EI/L3 s1 L = 2 (6EI/L2 s2) - P), the force that turning the axial force P with the
// chord gives, when the Euler load is that of the element's length; a length 0.425 % shorter with
// the Euler load kept gives 0.85 % more, (L0/L)^2.
TEST(BeamTangent, ChordTurnCarriesTheAxialForce) {
    Beam b = tube("column", 0.4, 0.016, 1.0);
    const double P = 1.721637e7, dl[6] = {};
    double F[12] = {}, q[12];
    F[0] = P, F[6] = -P;
    const BeamTerms t = beam_terms(1, b.elp, b.sec, b.mat, F, dl, q);
    EXPECT_NEAR((2 * t.K2Z - t.K1Z * b.L) / P, 1.0, 1e-6);
    EXPECT_NEAR((2 * t.K2Y - t.K1Y * b.L) / P, 1.0, 1e-6);
    b.elp[0] = b.L * (1 - 0.004247);
    const BeamTerms s = beam_terms(1, b.elp, b.sec, b.mat, F, dl, q);
    EXPECT_NEAR((2 * s.K2Z - s.K1Z * b.elp[0]) / P, 1.0 / ((1 - 0.004247) * (1 - 0.004247)), 1e-5);
}

} // namespace
} // namespace zerin
