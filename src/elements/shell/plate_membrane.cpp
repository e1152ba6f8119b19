/*
 * Computes stiffness, stresses and initial-strain loads of a quadrilateral whose four internal
 * mode amplitudes are eliminated before the caller sees them. The strain matrices at a point come
 * from one helper, which takes its Jacobians from QUADJA, so the three results rest on the same
 * interpolation. QUAD31 must run first and succeed: it returns H and KIINV, with which QUADSM
 * recovers the share of the modes in the stresses and QUADTL condenses the loads. No state is kept
 * between calls, so geometry and elasticity matrix passed later have to match those given to
 * QUAD31.
 */
#include "elements/shell/plate_membrane.hpp"

#include <algorithm>
#include <cmath>

#include "common/kernels.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

constexpr double kGauss = 0.5773502588272095;            // 1/sqrt(3) in single precision
constexpr double kInvTol = static_cast<double>(1.0e-6f); // pivot tolerance of the mode block
constexpr double kXi[4] = {1.0, -1.0, -1.0, 1.0};        // natural coordinates of the nodes
constexpr double kEta[4] = {1.0, 1.0, -1.0, -1.0};
constexpr double kStressXi[5] = {1.0, -1.0, -1.0, 1.0, 0.0}; // the nodes, then the centre
constexpr double kStressEta[5] = {1.0, 1.0, -1.0, -1.0, 0.0};

// Strain-displacement matrices at one point: BC (3 x 8) of the nodes, BI (3 x 4) of the modes, and
// the shape functions N. The mode derivatives use the centre Jacobian scaled by det J(0,0) / det J,
// so that a constant stress does no work on the modes whatever the shape: without it distorted
// quadrilaterals fail the constant-strain patch test. Parallelograms are not changed by it.
struct Strains {
    // Each column holds eps_x, eps_y and gamma_xy of one degree of freedom, so BC[3 * 5 + 1] is
    // the eps_y caused by v of the third node.
    double BC[24] = {};
    double BI[12] = {};
    double N[4] = {};
    double det = 0.0;
};

void strains(const double* X, const double* Y, double XI, double ETA, Strains& s) {
    std::fill(std::begin(s.BC), std::end(s.BC), 0.0);
    std::fill(std::begin(s.BI), std::end(s.BI), 0.0);
    double ji[4], j0[4];
    s.det = QUADJA(X, Y, XI, ETA, 1, ji);
    // The centre Jacobian is needed at every point, as the mode derivatives are built from it and
    // not from the local one.
    const double det0 = QUADJA(X, Y, 0.0, 0.0, 1, j0);
    for (int i = 0; i < 4; ++i) {
        s.N[i] = (1.0 + kXi[i] * XI) * (1.0 + kEta[i] * ETA) / 4.0;
        const double dxi = kXi[i] * (1.0 + kEta[i] * ETA) / 4.0;
        const double deta = kEta[i] * (1.0 + kXi[i] * XI) / 4.0;
        const double dx = ji[0] * dxi + ji[2] * deta;
        const double dy = ji[1] * dxi + ji[3] * deta;
        s.BC[3 * (2 * i) + 0] = dx; // column u_i
        s.BC[3 * (2 * i) + 2] = dy;
        s.BC[3 * (2 * i + 1) + 1] = dy; // column v_i
        s.BC[3 * (2 * i + 1) + 2] = dx;
    }
    // In the stiffness integral the weight det cancels the divisor and leaves det0 at all points:
    // with det0 = 1.0 and det = 1.25 the scale is 0.8, and 0.8 * 1.25 = 1.0. The terms in xi and
    // eta then cancel between opposite Gauss points when the thickness is uniform. A determinant
    // of zero or less gives zero modes instead of a division by zero.
    const double scale = s.det > 0.0 ? det0 / s.det : 0.0;
    const double p5x = -2.0 * XI * j0[0] * scale, p5y = -2.0 * XI * j0[1] * scale;
    const double p6x = -2.0 * ETA * j0[2] * scale, p6y = -2.0 * ETA * j0[3] * scale;
    const double px[2] = {p5x, p6x}, py[2] = {p5y, p6y};
    for (int m = 0; m < 2; ++m) {
        s.BI[3 * (2 * m) + 0] = px[m];
        s.BI[3 * (2 * m) + 2] = py[m];
        s.BI[3 * (2 * m + 1) + 1] = py[m];
        s.BI[3 * (2 * m + 1) + 2] = px[m];
    }
}

// C (3 x N) := D (3 x 3) B (3 x N).
void d_times(const double* D, const double* B, int N, double* C) {
    // C must not overlap B: the first row of a column is written while the rows below still need
    // all three values of B.
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < 3; ++i)
            C[3 * j + i] = D[i] * B[3 * j] + D[i + 3] * B[3 * j + 1] + D[i + 6] * B[3 * j + 2];
}

void report(int LPU, int STATUS, int IEL) {
    for (int i = 0; i < 3; ++i) unit_write(LPU, "");
    unit_write(LPU, " *** ERROR RETURN FROM QUAD31 ***");
    unit_write(LPU, "");
    unit_write(LPU, "     ERROR FLAG =" + ed::I(STATUS, 3));
    unit_write(LPU, "");
    unit_write(LPU, "     ELEMENT " + ed::I(IEL, 5) + "   IN ERROR");
}

} // namespace

// The determinant is positive when the nodes run counterclockwise. A rectangle 4 wide and 2 high
// has j11 = 2, j22 = 1 and det = 2, a quarter of its area, with the inverse 0.5, 0, 0, 1.
double QUADJA(const double* X, const double* Y, double XI, double ETA, int INV, double* XJI) {
    const double j11 = ((1.0 + ETA) * (X[0] - X[1]) - (1.0 - ETA) * (X[2] - X[3])) / 4.0;
    const double j12 = ((1.0 + ETA) * (Y[0] - Y[1]) - (1.0 - ETA) * (Y[2] - Y[3])) / 4.0;
    const double j21 = ((1.0 + XI) * (X[0] - X[3]) + (1.0 - XI) * (X[1] - X[2])) / 4.0;
    const double j22 = ((1.0 + XI) * (Y[0] - Y[3]) + (1.0 - XI) * (Y[1] - Y[2])) / 4.0;
    const double det = j11 * j22 - j21 * j12;
    // With INV = 0 XJI is never touched, so a caller that wants only the determinant may pass a
    // null pointer.
    if (INV > 0) {
        std::fill(XJI, XJI + 4, 0.0);
        if (det > 0.0) {
            XJI[0] = j22 / det;
            XJI[1] = -j21 / det;
            XJI[2] = -j12 / det;
            XJI[3] = j11 / det;
        }
    }
    return det;
}

void QUAD31(const double* D, const double* X, const double* Y, const double* TH, int IEL, int LPU, double* K,
            double* H, double* KIINV, int& IERR) {
    IERR = 0;
    // -- shape: diagonals in a ratio below 25, no negative Jacobian at a node --
    const double d13 = std::hypot(X[0] - X[2], Y[0] - Y[2]);
    const double d24 = std::hypot(X[1] - X[3], Y[1] - Y[3]);
    // The limit itself is refused: diagonals of 1 and 25 fail, 1 and 24 pass. Four coincident
    // nodes fail as well, since 0 > 0 is false.
    if (!(25.0 * std::min(d13, d24) > std::max(d13, d24))) {
        IERR = -1;
        return report(LPU, IERR, IEL);
    }
    // The determinant varies linearly in xi and eta, so values at the corners that are not
    // negative rule out a negative one inside. Zero is let through: an element collapsed to a
    // triangle can still be integrated, as the Gauss points lie away from the corners.
    for (int i = 0; i < 4; ++i)
        if (QUADJA(X, Y, kXi[i], kEta[i], 0, nullptr) < 0.0) {
            IERR = -2;
            return report(LPU, IERR, IEL);
        }

    // -- uncondensed 12 x 12 stiffness by 2 x 2 Gauss points --
    double k12[144] = {};
    Strains s;
    for (const double xi : {kGauss, -kGauss})
        for (const double eta : {kGauss, -kGauss}) {
            strains(X, Y, xi, eta, s);
            double t = 0.0;
            // Thickness is interpolated like the displacements: with 0.01 at nodes 1 and 2 and
            // 0.02 at nodes 3 and 4, the point at eta = 0.577 gets 0.789 * 0.01 + 0.211 * 0.02 =
            // 0.0121. The Gauss weights are all 1, so det times t is the whole weight.
            for (int i = 0; i < 4; ++i) t += s.N[i] * TH[i];
            double b[36], db[36];
            std::copy_n(s.BC, 24, b);
            std::copy_n(s.BI, 12, b + 24);
            d_times(D, b, 12, db);
            const double w = s.det * t;
            for (int j = 0; j < 12; ++j)
                for (int i = 0; i <= j; ++i)
                    k12[i + 12 * j] +=
                        (b[3 * i] * db[3 * j] + b[3 * i + 1] * db[3 * j + 1] + b[3 * i + 2] * db[3 * j + 2]) *
                        w;
        }
    // Only the upper triangle was summed. The condensation below also reads rows 8 to 11 of the
    // nodal columns, which lie in the lower one.
    for (int j = 0; j < 12; ++j)
        for (int i = j + 1; i < 12; ++i) k12[i + 12 * j] = k12[j + 12 * i];

    // -- condensation of the modes --
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) KIINV[i + 4 * j] = k12[(8 + i) + 12 * (8 + j)];
    int e = 0;
    // The inversion overwrites the copied block in place; k12 keeps the original. On failure H and
    // K have not been written.
    MINVIP(KIINV, kInvTol, 4, LPU, e);
    if (e != 0) {
        IERR = -3;
        return report(LPU, IERR, IEL);
    }
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 8; ++i) {
            double h = 0.0;
            for (int k = 0; k < 4; ++k) h += k12[i + 12 * (8 + k)] * KIINV[k + 4 * j];
            H[i + 8 * j] = h;
        }
    // Each pair is computed once and stored twice, which keeps K exactly symmetric despite
    // rounding.
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i <= j; ++i) {
            double r = 0.0;
            for (int k = 0; k < 4; ++k) r += H[i + 8 * k] * k12[(8 + k) + 12 * j];
            K[i + 8 * j] = K[j + 8 * i] = k12[i + 12 * j] - r;
        }
}

void QUADSM(const double* H, const double* KIINV, const double* D, const double* X, const double* Y,
            double* S, double* SI, int& NSKIP) {
    // Half the cross product of the diagonals; a unit square gives (1 + 1) / 2 = 1.
    const double area = ((X[0] - X[2]) * (Y[1] - Y[3]) + (X[1] - X[3]) * (Y[2] - Y[0])) / 2.0;
    std::fill(S, S + 120, 0.0);
    std::fill(SI, SI + 60, 0.0);
    NSKIP = 0;
    Strains s;
    // At the fifth point, the centre, xi and eta are zero and so are the mode strains: its stress
    // comes from the nodal displacements alone and its rows of SI stay zero.
    for (int p = 0; p < 5; ++p) {
        strains(X, Y, kStressXi[p], kStressEta[p], s);
        // For an area of 4 the determinant must reach 0.00004. The negated form also skips a
        // determinant that is not a number.
        if (!(s.det * 100000.0 >= std::fabs(area))) {
            ++NSKIP;
            continue;
        }
        // nodal part with the condensed modes: B_c - B_i H'
        double b[24], db[24];
        // Without mode loads the amplitudes are -H' u, because Kii is symmetric; putting them into
        // the strains gives this matrix.
        for (int j = 0; j < 8; ++j)
            for (int r = 0; r < 3; ++r) {
                double v = s.BC[3 * j + r];
                for (int k = 0; k < 4; ++k) v -= s.BI[3 * k + r] * H[j + 8 * k];
                b[3 * j + r] = v;
            }
        d_times(D, b, 8, db);
        for (int j = 0; j < 8; ++j)
            for (int r = 0; r < 3; ++r) S[(3 * p + r) + 15 * j] = db[3 * j + r];
        // mode loads: D B_i Kii^-1
        double bi[12], dbi[12];
        // A mode load FI adds amplitudes Kii^-1 FI, and these columns are the strains they cause.
        for (int j = 0; j < 4; ++j)
            for (int r = 0; r < 3; ++r) {
                double v = 0.0;
                for (int k = 0; k < 4; ++k) v += s.BI[3 * k + r] * KIINV[k + 4 * j];
                bi[3 * j + r] = v;
            }
        d_times(D, bi, 4, dbi);
        for (int j = 0; j < 4; ++j)
            for (int r = 0; r < 3; ++r) SI[(3 * p + r) + 15 * j] = dbi[3 * j + r];
    }
}

void QUADTL(const double* H, const double* D, const double* X, const double* Y, const double* EPS0,
            const double* TH, double* F, double* FI) {
    std::fill(F, F + 8, 0.0);
    std::fill(FI, FI + 4, 0.0);
    Strains s;
    for (const double xi : {kGauss, -kGauss})
        for (const double eta : {kGauss, -kGauss}) {
            strains(X, Y, xi, eta, s);
            // Points already summed must go too, or the caller would get the loads of only part of
            // the element.
            if (s.det <= 0.0) {
                std::fill(F, F + 8, 0.0);
                std::fill(FI, FI + 4, 0.0);
                return;
            }
            double t = 0.0, eps[3] = {};
            for (int i = 0; i < 4; ++i) {
                t += s.N[i] * TH[i];
                for (int r = 0; r < 3; ++r) eps[r] += s.N[i] * EPS0[3 * i + r];
            }
            double s0[3];
            d_times(D, eps, 1, s0);
            // Folding the integration weight into the stress here lets both sums below use it
            // directly.
            for (double& v : s0) v *= s.det * t;
            for (int j = 0; j < 8; ++j)
                F[j] += s.BC[3 * j] * s0[0] + s.BC[3 * j + 1] * s0[1] + s.BC[3 * j + 2] * s0[2];
            for (int j = 0; j < 4; ++j)
                FI[j] += s.BI[3 * j] * s0[0] + s.BI[3 * j + 1] * s0[1] + s.BI[3 * j + 2] * s0[2];
        }
    // H does not change when D is multiplied by a factor, since Kci grows with it and Kii^-1
    // shrinks. A reduced modulus therefore needs no new H, but a different Poisson ratio or shape
    // does.
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 4; ++k) F[i] -= H[i + 8 * k] * FI[k];
}

} // namespace zerin
