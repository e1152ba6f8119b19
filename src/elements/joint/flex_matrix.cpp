// Joint flexibility matrix (see the header).
#include "elements/joint/flex_matrix.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/kernels.hpp"
#include "elements/joint/flex_tables.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

constexpr int kNPB = 12; // points per brace

// Consecutive arrays carved from the caller's work area.
class Carver {
public:
    Carver(double* base, std::int64_t len) : base_(base), len_(len) {}
    double* take(std::int64_t n) {
        ZERIN_REQUIRE(used_ + n <= len_, "joint flexibility work area overrun");
        double* p = base_ + used_;
        used_ += n;
        std::fill(p, p + n, 0.0);
        return p;
    }

private:
    double* base_;
    std::int64_t len_, used_ = 0;
};

void ld(int LPU, const std::string& s) {
    unit_write(LPU, " " + s);
}

// Inverts the symmetric A(N,N) in place; false when the inversion failed (its lines are written).
bool invert(double* A, int N, int LPU) {
    int e = 0;
    SYMINV(A, 1.0e-5, N, LPU, e);
    return e == 0;
}

} // namespace

std::int64_t flxmat_need(int NB, int NC, int NPMAX) {
    const std::int64_t np = std::int64_t{kNPB} * NB, nc = NC, n = 6 * (nc + 1);
    const std::int64_t l1 = std::max({3 * nc * n, std::int64_t{1632}, 3 * np * 3 * nc, 4 * np * np});
    const std::int64_t l2 = std::max({3 * np * 3 * nc, n, 2 * np * np});
    return 2 * (47 * np * np + 36 * np * nc + 10 * np + 6 * std::int64_t{NPMAX} + 27 * nc * nc + 30 * nc +
                6 * std::int64_t{NB} + 297 + l1 + l2);
}

void FLXMAT(double S, double R, double T, const double* BRD, const std::int32_t* GROUP, int NB, int NC,
            double* WORK, std::int64_t LFREE, double* ELK, int N, int LPU, int& IERR) {
    IERR = 0;
    const FlexTables* tab = flex_tables();
    ZERIN_REQUIRE(tab != nullptr, "joint flexibility computed without coefficient tables");
    ZERIN_REQUIRE(NB >= 1 && NC >= 1 && N == 6 * (NC + 1), "joint flexibility: bad sizes");
    const double dt = 2.0 * R / T;

    // -- group the braces: the non-empty groups are the curves --
    int ngroup = 1;
    for (int b = 0; b < NB; ++b) {
        ZERIN_REQUIRE(GROUP[b] >= 1, "joint flexibility: group number below 1");
        ngroup = std::max(ngroup, GROUP[b]);
    }
    std::vector<int> count(ngroup + 1, 0);
    for (int b = 0; b < NB; ++b) ++count[GROUP[b]];
    const int ncurv =
        static_cast<int>(std::count_if(count.begin() + 1, count.end(), [](int c) { return c > 0; }));
    if (ncurv != NC) {
        // the records could not be put in curve order: nothing after this would hold
        ld(LPU, "** FEIL I STOKK NCURV OG BEREGNET NCURV I ULAGE***");
        ld(LPU, "INPUT NCURV=" + ed::list(std::int32_t{NC}));
        ld(LPU, "BEREGNET NCURV=" + ed::list(std::int32_t{ncurv}));
        IERR = -1;
        return;
    }
    const int np = kNPB * NB, n3 = 3 * NC, np2 = 2 * np;
    int npmax = 1;
    for (int g = 1; g <= ngroup; ++g) npmax = std::max(npmax, kNPB * count[g]);

    // -- work space --
    const std::int64_t need = flxmat_need(NB, NC, npmax), have = 2 * LFREE;
    if (have < need) {
        ld(LPU, "***** ARBEIDSOMR]DET FOR LITE:   *************");
        ld(LPU, "RESERVERTE PLASSER:" +
                    ed::list(static_cast<std::int32_t>(std::min<std::int64_t>(have, INT32_MAX))));
        ld(LPU, "FAKTISK TRENGENDE: " +
                    ed::list(static_cast<std::int32_t>(std::min<std::int64_t>(need, INT32_MAX))));
        IERR -= 1;
        return;
    }
    Carver w(WORK, LFREE);
    double* brd = w.take(5LL * NB); // brace records in curve order
    double* cen = w.take(2LL * NC); // curve centres: mean x0, mean psi0
    double* curve = w.take(np);     // curve (1-based) of every point
    double* px = w.take(np);        // point x
    double* ppsi = w.take(np);      // point psi
    double* tx = w.take(np);        // tangent components
    double* tpsi = w.take(np);
    double* B = w.take(std::int64_t{np} * n3);
    double* FL = w.take(std::int64_t{np2} * np2); // point flexibility, then point stiffness
    double* TR = w.take(std::int64_t{np2} * np2); // rotation to the curve frames
    double* K11 = w.take(std::int64_t{np} * np);
    double* K21 = w.take(std::int64_t{np} * np);
    double* K22 = w.take(std::int64_t{np} * np);
    double* WB = w.take(std::int64_t{np} * n3);
    double* VB = w.take(std::int64_t{np} * n3);
    double* KC = w.take(std::int64_t{n3} * n3);
    double* Q = w.take(std::int64_t{n3} * N);
    double* ring = w.take(kNPB * kNPB);
    double* vec = w.take(std::max(np2, N));

    // -- brace records in curve order, curve centres --
    int k = 0, row = 0;
    for (int g = 1; g <= ngroup; ++g) {
        if (count[g] == 0) continue;
        ++k;
        for (int b = 0; b < NB; ++b) {
            if (GROUP[b] != g) continue;
            std::copy(BRD + 5 * b, BRD + 5 * b + 5, brd + 5 * row);
            cen[2 * (k - 1)] += BRD[5 * b] / count[g];
            cen[2 * (k - 1) + 1] += BRD[5 * b + 1] / count[g];
            for (int i = 0; i < kNPB; ++i) curve[kNPB * row + i] = k;
            ++row;
        }
    }

    // -- intersection points and their tangents, brace by brace --
    for (int b = 0; b < NB; ++b) {
        const double x0 = brd[5 * b], psi0 = brd[5 * b + 1], beta = brd[5 * b + 2], theta = brd[5 * b + 4];
        if (beta > 1.0) {
            ld(LPU, "****** TOO LARGE BETA ****" + ed::list(beta));
            IERR = -1;
        } else if (std::fabs(theta) > 1.5708) {
            ld(LPU, "****** TOO LARGE THETA ****" + ed::list(theta));
            IERR = -1;
        }
        if (IERR != 0) continue;
        for (int i = 0; i < kNPB; ++i) {
            const double phi = i * 6.2831854 / kNPB, s = beta * std::sin(phi);
            px[kNPB * b + i] = beta * std::cos(phi) / std::cos(theta) +
                               (1.0 - std::sqrt(1.0 - s * s)) * std::sin(theta) / std::cos(theta) + x0;
            ppsi[kNPB * b + i] = std::asin(s) + psi0;
        }
    }
    if (IERR != 0) return; // a brace without points: no matrix can be formed
    for (int b = 0; b < NB; ++b) {
        for (int i = 0; i < kNPB; ++i) {
            const int nx = kNPB * b + (i + 1) % kNPB, pv = kNPB * b + (i + kNPB - 1) % kNPB;
            const double dpsi = ppsi[nx] - ppsi[pv], dx = px[nx] - px[pv],
                         ds = std::sqrt(dpsi * dpsi + dx * dx);
            tpsi[kNPB * b + i] = dpsi / ds;
            tx[kNPB * b + i] = dx / ds;
        }
    }

    // -- kinematic matrix: point i of curve k moves with the curve's three degrees of freedom --
    for (int i = 0; i < np; ++i) {
        const int c = static_cast<int>(curve[i]);
        const double xb = cen[2 * (c - 1)], pb = cen[2 * (c - 1) + 1];
        B[i + std::int64_t{np} * (3 * c - 3)] = 1.0;
        B[i + std::int64_t{np} * (3 * c - 2)] = xb - px[i];
        B[i + std::int64_t{np} * (3 * c - 1)] = std::sin(ppsi[i] - pb);
    }

    // -- point flexibility [[F1, F2'], [F2, G1]] --
    auto fl = [&](int i, int j) -> double& { return FL[i + std::int64_t{np2} * j]; };
    for (int j = 0; j < np; ++j) {
        for (int i = 0; i < np; ++i) {
            double a[4], c[3];
            TABRAD(*tab, 1, px[i] - px[j], ppsi[i] - ppsi[j], dt, a);
            TABRA3(*tab, 5, px[i] - px[j], ppsi[i] - ppsi[j], dt, c);
            fl(i, j) = a[0];
            fl(np + i, j) = a[1];
            fl(j, np + i) = a[1];
            fl(np + i, np + j) = c[0];
        }
    }
    // -- rotated into the curve frames and inverted --
    for (int i = 0; i < np; ++i) {
        const int c = static_cast<int>(curve[i]);
        const double d = ppsi[i] - cen[2 * (c - 1) + 1], cs = std::cos(d), sn = std::sin(d);
        TR[i + std::int64_t{np2} * i] = cs;
        TR[i + std::int64_t{np2} * (np + i)] = sn;
        TR[np + i + std::int64_t{np2} * i] = -sn;
        TR[np + i + std::int64_t{np2} * (np + i)] = cs;
    }
    MATTAT(TR, FL, vec, np2);
    if (!invert(FL, np2, LPU)) {
        IERR = -1;
        return;
    }
    SUBGET(FL, K11, np2, np2, np, np, 1, 1);
    SUBGET(FL, K21, np2, np2, np, np, np + 1, 1);
    SUBGET(FL, K22, np2, np2, np, np, np + 1, np + 1);

    // -- ring stiffness of every brace end, added to K22 --
    for (int b = 0; b < NB; ++b) {
        const double beta = brd[5 * b + 2], dtb = brd[5 * b + 3];
        double ea[kNPB], fa[kNPB], ga[kNPB];
        for (int m = 0; m < kNPB; ++m) {
            double a[4], c[3];
            TABRAD(*tab, 1, 0.0, m * 6.283186 / kNPB, dtb, a);
            TABRA3(*tab, 5, 0.0, m * 6.283186 / kNPB, dtb, c);
            ea[m] = 8.0 * a[0] / beta;
            fa[m] = 8.0 * a[1] / beta;
            ga[m] = 8.0 * c[0] / beta;
        }
        // circulant blocks E, F, G: entry (i, j) is the vector's item (i - j) mod 12; the ring
        // flexibility M H M' with H = [[E, F'], [F, G]] and M = [-diag(tx), diag(tpsi)]
        const double* ctx = tx + kNPB * b;
        const double* ctp = tpsi + kNPB * b;
        for (int j = 0; j < kNPB; ++j) {
            for (int i = 0; i < kNPB; ++i) {
                const int ij = (i - j + kNPB) % kNPB, ji = (j - i + kNPB) % kNPB;
                ring[i + kNPB * j] = ctx[i] * ctx[j] * ea[ij] - ctx[i] * ctp[j] * fa[ji] -
                                     ctp[i] * ctx[j] * fa[ij] + ctp[i] * ctp[j] * ga[ij];
            }
        }
        if (!invert(ring, kNPB, LPU)) {
            IERR = -1;
            return;
        }
        for (int j = 0; j < kNPB; ++j)
            for (int i = 0; i < kNPB; ++i)
                K22[kNPB * b + i + std::int64_t{np} * (kNPB * b + j)] += ring[i + kNPB * j];
    }

    // -- condensation onto the curves: KC = B' (K11 - K21' (K22 + RB)^-1 K21) B --
    if (!invert(K22, np, LPU)) {
        IERR = -1;
        return;
    }
    MATPRD(K21, B, WB, np, np, n3, 0);
    MATPRD(K22, WB, VB, np, np, n3, 0);
    MATPRD(K11, B, WB, np, np, n3, 0);
    MATPTA(K21, VB, WB, np, np, n3, -1);
    MATPTA(B, WB, KC, n3, np, n3, 0);

    // -- expansion to the element's nodes, scaled to physical units --
    const double c1 = std::sqrt(R * S), c2 = std::sqrt(R * R * R * S);
    auto q = [&](int r, int c) -> double& { return Q[(r - 1) + std::int64_t{n3} * (c - 1)]; };
    for (int c = 1; c <= NC; ++c) {
        const double dpsi = cen[2 * (c - 1) + 1] - cen[1], cs = std::cos(dpsi), sn = std::sin(dpsi);
        const double xb = cen[2 * (c - 1)];
        const int r = 3 * c - 2;
        q(r, 2) = -c1 * sn;
        q(r, 3) = -c1 * cs;
        q(r, 5) = xb * cs * c2;
        q(r, 6) = -xb * sn * c2;
        q(r + 1, 5) = -c2 * cs;
        q(r + 1, 6) = c2 * sn;
        q(r + 2, 4) = -c2;
        q(r, 6 * c + 3) = c1;
        q(r + 1, 6 * c + 5) = c2;
        q(r + 2, 6 * c + 4) = c2;
    }
    MATQAQ(KC, Q, ELK, vec, n3, N);
}

} // namespace zerin
