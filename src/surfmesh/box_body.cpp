#include "surfmesh/box_body.hpp"

#include <string>

#include "platform/units.hpp"
#include "surfmesh/line_mesh.hpp"
#include "surfmesh/patch_mesh.hpp"
#include "surfmesh/surface_model.hpp"

namespace zerin {

using surf::sp;

namespace {

constexpr int kBoxNodes = 500; // ring nodes of one box

// Section corners (y, z) of a ring with bottom width WB, top width WT and height H.
void corners(double WB, double WT, double H, double (&C)[4][2]) {
    C[0][0] = WB / 2.0, C[0][1] = -H / 2.0;
    C[1][0] = WT / 2.0, C[1][1] = H / 2.0;
    C[2][0] = -WT / 2.0, C[2][1] = H / 2.0;
    C[3][0] = -WB / 2.0, C[3][1] = -H / 2.0;
}

// Ring centre at relative position T and the corners of the section interpolated there.
void ring_at(const double* E, const double* SEC, double T, double* CEN, double (&C)[4][2]) {
    for (int k = 0; k < 3; ++k) CEN[k] = E[k] + T * (E[3 + k] - E[k]);
    corners(SEC[1] + T * (SEC[4] - SEC[1]), SEC[2] + T * (SEC[5] - SEC[2]), SEC[3] + T * (SEC[6] - SEC[3]),
            C);
}

} // namespace

void BOX(const surf::ElementSurface& ES, int& IERR) {
    static constexpr std::string_view kHead = "*** ERROR IN B O X  ***";
    if (ES.MESHPR[4] >= 1) return Box_IP(ES, IERR);
    surf::SurfaceModel S = ES.model;
    const int n = ES.MESHPR[0] + 1;
    const int first = S.NODE, p0 = S.NPAN;
    int count = 0;
    // -- rings of eight nodes: the corners as web nodes, then again as flange nodes --
    for (int i = 1; i <= n; ++i) {
        const double s = n > 1 ? static_cast<double>(i - 1) / (n - 1) : 0.0;
        double cen[3], c[4][2];
        ring_at(ES.ECOORD, ES.CROPAR, s, cen, c);
        if (!surf::shift_centre(ES.ECOORD, s, ES.CROPAR, 11, ES.TRANS, ES.LPU, cen)) {
            unit_write(ES.LPU, kHead);
            IERR -= 1;
            return;
        }
        for (int k = 0; k < 8; ++k) {
            if (++count > kBoxNodes) {
                unit_write(ES.LPU, kHead);
                unit_write(ES.LPU, "");
                unit_write(ES.LPU, "   Too Refined Mesh.");
                unit_write(ES.LPU, "   MXNOD has to be increased");
                IERR -= 1;
                return;
            }
            if (!S.nodes_fit(1)) {
                surf::report_full(ES.LPU, kHead, true, S.MXNOD);
                IERR -= 1;
                return;
            }
            const double y = c[k % 4][0], z = c[k % 4][1];
            double p[3];
            surf::place_section_point(cen, ES.TRANS, y, z, p);
            S.set_tag(S.add_node(ES.IEL, s, y, z, p), k < 4 ? 2.0 : 3.0);
        }
    }
    // -- four panels per ring interval: side wall +y, top, side wall -y, bottom --
    if (!S.panels_fit(4 * (n - 1), 4)) {
        surf::report_full(ES.LPU, kHead, false, S.MXPNL);
        IERR -= 1;
        return;
    }
    for (int i = 1; i < n; ++i) {
        const int a = first + 8 * (i - 1) - 1, b = a + 8; // ring node k of rings i, i+1: a + k, b + k
        S.add_panel({a + 1, a + 2, b + 2, b + 1});
        S.add_panel({a + 6, a + 7, b + 7, b + 6});
        S.add_panel({a + 3, a + 4, b + 4, b + 3});
        S.add_panel({a + 8, a + 5, b + 5, b + 8});
    }
    // -- refinement across each face --
    if (ES.MESHPR[1] == 1 && ES.MESHPR[2] == 1 && ES.MESHPR[3] == 1) return;
    const int across[4] = {ES.MESHPR[1], ES.MESHPR[2], ES.MESHPR[1], ES.MESHPR[3]};
    for (int q = p0; q < p0 + 4 * (n - 1); ++q) {
        int e = 0;
        Q4MSH1(S, q, across[(q - p0) % 4], 1, ES.LPU, e);
        if (e != 0) {
            unit_write(ES.LPU, kHead);
            IERR -= 1;
            return;
        }
    }
}

void Box_IP(const surf::ElementSurface& ES, int& IERR) {
    // the station variant reports under the cone variant's name
    static constexpr std::string_view kHead = "*** ERROR IN Cone_IP        ***";
    surf::SurfaceModel S = ES.model;
    const int n = ES.MESHPR[0] + 1;
    const int first = S.NODE;
    int count = 0;
    for (int i = 1; i <= n; ++i) {
        const double t = surf::station(ES.CROPAR, i, n);
        double cen[3], c[4][2];
        ring_at(ES.ECOORD, ES.CROPAR, t, cen, c);
        for (int k = 1; k <= 4; ++k) {
            double tag = 0.0;
            if (!S.station_node_room(count, kBoxNodes, 2, k, i, kHead, ES.LPU, tag)) {
                IERR -= 1;
                return;
            }
            const double y = c[k - 1][0], z = c[k - 1][1];
            double p[3];
            surf::place_section_point(cen, ES.TRANS, y, z, p);
            S.set_tag(S.add_node(ES.IEL, t, y, z, p), tag);
        }
    }
    // -- panels (ring i corner k, corner k+1, ring i+1 corner k+1, corner k) --
    if (!S.panels_fit(4 * (n - 1), 4)) {
        surf::report_full(ES.LPU, kHead, false, S.MXPNL);
        IERR -= 1;
        return;
    }
    for (int i = 1; i < n; ++i) {
        const int a = first + 4 * (i - 1), b = a + 4;
        for (int k = 0; k < 4; ++k) S.add_panel({a + k, a + (k + 1) % 4, b + (k + 1) % 4, b + k});
    }
}

} // namespace zerin
