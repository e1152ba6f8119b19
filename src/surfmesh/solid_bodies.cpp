#include "surfmesh/solid_bodies.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "common/kernels.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "surfmesh/cone_body.hpp"
#include "surfmesh/surface_model.hpp"

namespace zerin {

using surf::sp;

namespace {

constexpr int kDiscNodes = 1000;      // nodes of one soil disc or spudcan skirt
constexpr int kSphereNodes = 2000;    // nodes of one sphere
constexpr double kSpudcanTag = -99.0; // node parameter of the spudcan's cylinder

// Rings of an annular disc about the element's first node from radius R0 to R0 + W in NR intervals
// (density word 1) of M nodes each (word 2), with their panels; no node value rows. A node's local
// offset is (0, y, z) in the disc axes, or (y, z, -H) when SKIRT. False, with HEAD and the reason
// written, when the disc cannot be made.
bool disc(const surf::ElementSurface& ES, double R0, double W, bool SKIRT, double H, std::string_view HEAD) {
    surf::SurfaceModel S = ES.model;
    S.VAL = nullptr, S.NROW = 0;
    const double *C = ES.ECOORD, *A = ES.TRANS;
    const int NR = ES.MESHPR[0], M = ES.MESHPR[1], IEL = ES.IEL, LPU = ES.LPU;
    if (NR < 1) {
        // a ring step needs at least one ring interval
        unit_write(LPU, " Ring intervals of the disc below 1:" + ed::I(NR, 6));
        unit_write(LPU, HEAD);
        return false;
    }
    if (!(W != 0.0) || !std::isfinite(W)) {
        // the weights divide by the width
        unit_write(LPU, " Disc of zero width, inner radius and width:" + ed::E(R0, 14, 6) + ed::E(W, 14, 6));
        unit_write(LPU, HEAD);
        return false;
    }
    const double d = W / NR;
    const int first = S.NODE;
    int count = 0;
    // -- rings from the inner edge out, weights 1 .. 0 --
    for (int k = 1; k <= NR + 1; ++k) {
        const double r = R0 + (k - 1) * d;
        const double f = std::fabs(1.0 - (r - R0) / W);
        double phi = 0.0;
        for (int j = 1; j <= M; ++j) {
            if (!S.ring_node_room(count, kDiscNodes, HEAD, LPU)) return false;
            const double y = r * std::cos(phi), z = r * std::sin(phi);
            double v[3] = {0.0, y, z}, w[3];
            if (SKIRT) v[0] = y, v[1] = z, v[2] = -H;
            int ierr = 0; // a 3-vector turned by a 3 x 3 matrix: VECTRA's dimension check cannot fail
            VECTRA(A, v, w, 3, 3, 1, 2, LPU, ierr);
            const double p[3] = {C[0] + v[0], C[1] + v[1], C[2] + v[2]};
            S.add_node(IEL, f, y, z, p);
            phi += surf::kTwoPi / M;
        }
    }
    // -- panels (ring k node j, node j+1, ring k+1 node j+1, node j) --
    return S.add_ring_panels(first, NR + 1, M, false, HEAD, LPU);
}

} // namespace

void SoilDisc(const surf::ElementSurface& ES, int& IERR) {
    static constexpr std::string_view kHead = "*** ERROR IN  SoilDisc***";
    const double r0 = ES.CROPAR[1] / 2.0;
    const double g = ES.CROPAR[3] < 1.0 ? 4.0 : ES.CROPAR[3];
    if (!disc(ES, r0, (g - 1.0) * r0, false, 0.0, kHead)) IERR = -1;
}

void SpudCan(const surf::ElementSurface& ES, int& IERR) {
    static constexpr std::string_view kHead = "*** ERROR IN  SpudCan ***";
    const surf::SurfaceModel& S = ES.model;
    const double D = ES.CROPAR[1], H = ES.CROPAR[2], r0 = D / 2.0;
    // -- the skirt disc at depth H, from r0 to 1.2 r0 --
    const double w = (1.2 - 1.0) * r0;
    if (!disc(ES, r0, w, true, H, kHead)) {
        IERR = -1;
        return;
    }
    // -- the cylinder straight down the global z axis, local x = -z, y = -x, z = y --
    const double ends[6] = {ES.ECOORD[0], ES.ECOORD[1], ES.ECOORD[2],
                            ES.ECOORD[0], ES.ECOORD[1], ES.ECOORD[2] - H};
    double rec[25] = {};
    rec[0] = 1.0, rec[1] = r0, rec[2] = r0, rec[3] = D / 20.0;
    std::int32_t dens[5] = {3, 8, 0, 0, 0};
    const double axes[9] = {0.0, -1.0, 0.0, 0.0, 0.0, 1.0, -1.0, 0.0, 0.0};
    const surf::ElementSurface cylinder{.IEL = ES.IEL,
                                        .ECOORD = ends,
                                        .CROPAR = rec,
                                        .TRANS = axes,
                                        .MESHPR = dens,
                                        .model = ES.model,
                                        .LPU = ES.LPU};
    const int made = S.NODE;
    int e = 0;
    CONE(cylinder, e);
    if (e != 0) {
        unit_write(ES.LPU, kHead);
        IERR = -1;
        return;
    }
    for (int k = made; k < S.NODE; ++k) S.ETA[k - 1] = kSpudcanTag;
}

void SPHERE(const surf::ElementSurface& ES, int& IERR) {
    static constexpr std::string_view kHead = "*** ERROR IN  SPHERE***";
    surf::SurfaceModel S = ES.model;
    S.VAL = nullptr, S.NROW = 0;
    const double R = ES.CROPAR[1];
    const int nR = ES.MESHPR[0] >= 1 ? ES.MESHPR[0] + 1 : 7;
    const int m = std::max(ES.MESHPR[1], 8);
    const double x0 = ES.ECOORD[0], y0 = ES.ECOORD[1], z0 = ES.ECOORD[2];
    const int first = S.NODE;
    int count = 0;
    // -- horizontal rings from the bottom pole to the top pole --
    for (int k = 1; k <= nR; ++k) {
        const double t = static_cast<double>(k - 1) / (nR - 1);
        const double z = z0 - R + t * 2.0 * R;
        const double s = 2.0 * std::fabs(t - 0.5);
        const double r = std::max(R * std::sqrt(1.0 - s * s), sp(0.01f) * R);
        double phi = 0.0;
        for (int j = 1; j <= m; ++j) {
            if (!S.ring_node_room(count, kSphereNodes, kHead, ES.LPU)) {
                IERR = -1;
                return;
            }
            const double p[3] = {x0 + r * std::cos(phi), y0 + r * std::sin(phi), z};
            // parameter and section coordinates: the vector from the node to the centre
            S.add_node(ES.IEL, x0 - p[0], y0 - p[1], z0 - p[2], p);
            phi += surf::kTwoPi / m;
        }
    }
    if (!S.add_ring_panels(first, nR, m, false, kHead, ES.LPU)) IERR = -1;
}

void Pontoon(const surf::ElementSurface& ES, int& IERR) {
    static constexpr std::string_view kHead = "*** ERROR IN Pontoon ***";
    surf::SurfaceModel S = ES.model;
    if (!S.nodes_fit(8) || !S.panels_fit(6, 4)) {
        surf::report_full(ES.LPU, kHead, !S.nodes_fit(8), S.nodes_fit(8) ? S.MXPNL : S.MXNOD);
        IERR = -1;
        return;
    }
    // -- the element's four nodes, then the same lowered by h --
    const double h = ES.CROPAR[1];
    const int k0 = S.NODE;
    for (int c = 0; c < 8; ++c) {
        const double* q = ES.ECOORD + 3 * (c % 4);
        const double p[3] = {q[0], q[1], c < 4 ? q[2] : q[2] - h};
        const int k = S.add_node(ES.IEL, c % 4 + 1.0, 0.0, 0.0, p);
        std::fill(S.VAL + static_cast<std::int64_t>(k - 1) * S.NROW,
                  S.VAL + static_cast<std::int64_t>(k) * S.NROW, 0.0);
    }
    // -- top, four sides, bottom --
    auto n = [k0](int c) { return k0 + c - 1; };
    S.add_panel({n(1), n(2), n(3), n(4)});
    S.add_panel({n(1), n(5), n(6), n(2)});
    S.add_panel({n(2), n(6), n(7), n(3)});
    S.add_panel({n(3), n(7), n(8), n(4)});
    S.add_panel({n(4), n(8), n(5), n(1)});
    S.add_panel({n(5), n(8), n(7), n(6)});
}

void MOVSPR(const surf::ElementSurface& ES, int& IERR) {
    static constexpr std::string_view kHead = "*** ERROR IN MOVSPR ***";
    // stations along the spring and their radii as fractions of its length
    static constexpr float kAt[9] = {0.0f, 0.3f, 0.3666f, 0.4333f, 0.5f, 0.5666f, 0.6333f, 0.7f, 1.0f};
    static constexpr double kPer[9] = {80.0, 80.0, 10.0, 80.0, 10.0, 80.0, 10.0, 80.0, 80.0}; // radius L/kPer
    surf::SurfaceModel S = ES.model;
    S.VAL = nullptr, S.NROW = 0;
    if (!S.nodes_fit(72) || !S.panels_fit(64, 4)) {
        surf::report_full(ES.LPU, kHead, !S.nodes_fit(72), S.nodes_fit(72) ? S.MXPNL : S.MXNOD);
        IERR = -1;
        return;
    }
    const double d[3] = {ES.ECOORD[3] - ES.ECOORD[0], ES.ECOORD[4] - ES.ECOORD[1],
                         ES.ECOORD[5] - ES.ECOORD[2]};
    const double L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const int first = S.NODE;
    for (int k = 0; k < 9; ++k) {
        const double f = sp(kAt[k]);
        const double c[3] = {ES.ECOORD[0] + f * d[0], ES.ECOORD[1] + f * d[1], ES.ECOORD[2] + f * d[2]};
        // |f d| / L; a spring of zero length (coincident ends) keeps the fraction itself
        const double fd[3] = {f * d[0], f * d[1], f * d[2]};
        const double t = L > 0.0 ? std::sqrt(fd[0] * fd[0] + fd[1] * fd[1] + fd[2] * fd[2]) / L : f;
        double phi = 0.0;
        for (int j = 0; j < 8; ++j) {
            S.add_ring_node(ES.IEL, t, L / kPer[k], phi, c, ES.TRANS);
            phi += sp(0.7853975f);
        }
    }
    if (!S.add_ring_panels(first, 9, 8, false, kHead, ES.LPU)) IERR = -1;
}

} // namespace zerin
