#include "surfmesh/face_bodies.hpp"

#include <string_view>

#include "platform/units.hpp"
#include "surfmesh/patch_mesh.hpp"
#include "surfmesh/surface_model.hpp"

namespace zerin {

namespace {

// The face of a four-node quadrilateral by the membrane patch, refined M x N; on its failure HEAD
// and the flag decremented. False after a failure.
bool face(const surf::ElementSurface& ES, int& M, int& N, int& IERR, std::string_view HEAD) {
    int e = 0;
    MEMBRN(ES, M, N, e);
    if (e == 0) return true;
    unit_write(ES.LPU, HEAD);
    IERR -= 1;
    return false;
}

} // namespace

void SUPMEM(const surf::ElementSurface& ES, int& IERR) {
    face(ES, ES.MESHPR[0], ES.MESHPR[1], IERR, "*** ERROR IN SUPMEM ***");
}

void SHELL8(const surf::ElementSurface& ES, int& IERR) {
    // the face of corners 1, 3, 5, 7 (node places 1, 3, 5, 7 of the eight), on a copy: the
    // caller's coordinates stay as they were
    double corners[12];
    for (int c = 1; c <= 4; ++c)
        for (int i = 0; i < 3; ++i) corners[3 * (c - 1) + i] = ES.ECOORD[3 * (2 * c - 2) + i];
    surf::ElementSurface quad = ES;
    quad.ECOORD = corners;
    face(quad, ES.MESHPR[0], ES.MESHPR[1], IERR, "*** ERROR IN SHELL8 ***");
}

void MOVSH3(const surf::ElementSurface& ES, int& IERR) {
    static constexpr std::string_view kHead = "*** ERROR IN MOVSH3 ***";
    // the node value rows are not written: a row count of 0 keeps the model from them
    surf::SurfaceModel S = ES.model;
    S.VAL = nullptr, S.NROW = 0;
    const bool split = ES.MESHPR[1] != 1;
    const int nn = split ? 7 : 3, np = split ? 3 : 1, nk = split ? 4 : 3;
    if (!S.nodes_fit(nn) || !S.panels_fit(np, nk)) {
        surf::report_full(ES.LPU, kHead, !S.nodes_fit(nn), S.nodes_fit(nn) ? S.MXPNL : S.MXNOD);
        IERR -= 1;
        return;
    }
    // -- corners, then the mid-points of the sides and the centroid --
    double p[7][3];
    for (int i = 0; i < 3; ++i) {
        for (int c = 0; c < 3; ++c) p[c][i] = ES.ECOORD[3 * c + i];
        for (int c = 0; c < 3; ++c)
            p[3 + c][i] = (ES.ECOORD[3 * c + i] + ES.ECOORD[3 * ((c + 1) % 3) + i]) / 2.0;
        p[6][i] = (ES.ECOORD[i] + ES.ECOORD[3 + i] + ES.ECOORD[6 + i]) / 3.0;
    }
    const int d = S.NODE;
    for (int k = 0; k < nn; ++k) S.add_node(ES.IEL, k + 1.0, 0.0, 0.0, p[k]);
    if (!split) {
        S.add_panel({d, d + 1, d + 2});
        return;
    }
    S.add_panel({d, d + 3, d + 6, d + 5});
    S.add_panel({d + 3, d + 1, d + 4, d + 6});
    S.add_panel({d + 4, d + 2, d + 5, d + 6});
}

void StiffPan1(const surf::ElementSurface& ES, int& IERR) {
    int m = ES.MESHPR[0] >= 1 ? ES.MESHPR[0] : 1, n = ES.MESHPR[1] >= 1 ? ES.MESHPR[1] : 1;
    surf::SurfaceModel S = ES.model;
    const int first = S.NODE;
    if (!face(ES, m, n, IERR, "*** ERROR IN StiffPan1 ***")) return;
    for (int k = first; k < S.NODE; ++k) {
        S.ETA[k - 1] = 0.0;
        S.YZ[2 * (k - 1)] = S.YZ[2 * (k - 1) + 1] = 0.0;
        S.set_tag(k, 0.0);
    }
}

} // namespace zerin
