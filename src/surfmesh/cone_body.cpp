#include "surfmesh/cone_body.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/constants.hpp"
#include "common/control_blocks.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "surfmesh/line_mesh.hpp"
#include "surfmesh/surface_model.hpp"
#include "surfmesh/zone_mesh.hpp"

namespace zerin {

using surf::sp;

namespace {

constexpr int kSubConeNodes = 250000; // nodes of one sub-cone
constexpr int kConeIPNodes = 2000;    // nodes of the station variant

} // namespace

void CONE(const surf::ElementSurface& ES, int& IERR) {
    int na = ES.MESHPR[0] + 1, nc = ES.MESHPR[1];
    const double r1 = ES.CROPAR[1], r2 = ES.CROPAR[2];
    double axis[3];
    for (int i = 0; i < 3; ++i) axis[i] = ES.ECOORD[3 + i] - ES.ECOORD[i];
    int e = 0;
    if (ES.CROPAR[16] > sp(0.1f)) {
        // -- zone-refined mesh; the zone angle goes to the screen --
        unit_write(LUNITS.LTO > 0 ? LUNITS.LTO : 6, ed::F(ES.CROPAR[16], 10, 3));
        LSMesh1(ES, na, nc, axis, r1, r2 - r1, e);
    } else if (ES.MESHPR[4] >= 1) {
        Cone_IP(ES, na, nc, e);
    } else {
        // -- two sub-cones (one for a single division) --
        if (na < 2) na = 3;
        if (nc < 8) nc = 8;
        const int n = na - 1;
        const int k = std::min(n, 2);
        const int m = std::max(n / k + 1, 2);
        const double steps = static_cast<double>((m - 1) * k);
        double d[3];
        for (int i = 0; i < 3; ++i) d[i] = axis[i] / steps;
        const double dr = (r2 - r1) / steps;
        for (int s = 1; s <= k && e == 0; ++s) SUBCON(ES, m, nc, s, k, d, r1, dr, e);
    }
    if (e != 0) {
        IERR = -1;
        unit_write(ES.LPU, "*** ERROR IN  CONE  ***");
    }
}

void SUBCON(const surf::ElementSurface& ES, int M, int NC, int IS, int NSUB, const double* D, double R1,
            double DR, int& IERR) {
    static constexpr std::string_view kHead = "*** ERROR IN  SUBCON***";
    // no node value rows here: the sub-cones write no tags
    surf::SurfaceModel S = ES.model;
    S.VAL = nullptr, S.NROW = 0;
    const bool imperfect = IMPFLG(ES.CROPAR[0]);
    const double XL = surf::member_length(ES.ECOORD);
    const double step = surf::kTwoPi / NC;
    const int first = S.NODE;
    int count = 0;
    // -- rings and their nodes --
    for (int i = 1; i <= M; ++i) {
        const int a = (M - 1) * (IS - 1) + i - 1;
        double t;
        if (NSUB == 2) {
            if (IS == 1 && i == M)
                t = sp(0.499f);
            else if (IS == 2 && i == 1)
                t = sp(0.501f);
            else
                t = (IS - 1) / 2.0 + (i - 1) / (2.0 * (M - 1));
        } else {
            t = static_cast<double>(a) / (M - 1);
        }
        double c[3];
        for (int k = 0; k < 3; ++k) c[k] = ES.ECOORD[k] + a * D[k];
        const double r = R1 + a * DR;
        if (!surf::shift_centre(ES.ECOORD, t, ES.CROPAR, 11, ES.TRANS, ES.LPU, c)) {
            surf::report_max_nodes(ES.LPU, kHead, kSubConeNodes, count);
            IERR = -1;
            return;
        }
        double phi = 0.0;
        for (int j = 1; j <= NC; ++j) {
            if (!S.ring_node_room(count, kSubConeNodes, kHead, ES.LPU)) {
                IERR = -1;
                return;
            }
            S.add_ring_node(ES.IEL, t, imperfect ? DNTRAD(phi, t, r, ES.CROPAR[15], ES.CROPAR[11], XL) : r,
                            phi, c, ES.TRANS);
            phi += step;
        }
    }
    // -- panels (ring i node j, node j+1, ring i+1 node j+1, node j) --
    if (!S.add_ring_panels(first, M, NC, false, kHead, ES.LPU)) IERR = -1;
}

void Cone_IP(const surf::ElementSurface& ES, int NA, int NC, int& IERR) {
    static constexpr std::string_view kHead = "*** ERROR IN Cone_IP        ***";
    surf::SurfaceModel S = ES.model;
    const int na = NA < 1 ? 3 : NA, nc = NC < 1 ? 8 : NC;
    const double r1 = ES.CROPAR[1], r2 = ES.CROPAR[2];
    const int first = S.NODE;
    int count = 0;
    for (int i = 1; i <= na; ++i) {
        const double t = surf::station(ES.CROPAR, i, na);
        double c[3];
        for (int k = 0; k < 3; ++k) c[k] = ES.ECOORD[k] + t * (ES.ECOORD[3 + k] - ES.ECOORD[k]);
        const double r = r1 + t * (r2 - r1);
        for (int j = 1; j <= nc; ++j) {
            double tag = 0.0;
            if (!S.station_node_room(count, kConeIPNodes, 0, j, i, kHead, ES.LPU, tag)) {
                IERR -= 1;
                return;
            }
            S.set_tag(S.add_ring_node(ES.IEL, t, r, (j - 1) * surf::kTwoPi / nc, c, ES.TRANS), tag);
        }
    }
    // -- panels (ring i node j+1, ring i+1 node j+1, ring i+1 node j, ring i node j) --
    if (!S.add_ring_panels(first, na, nc, true, kHead, ES.LPU)) IERR -= 1;
}

double DNTRAD(double PHI, double T, double R, double DEPTH, double THETA, double XL) {
    if (DEPTH < 1.0e-5) return R;
    // -- angular distance from the dent centre (90 degrees plus THETA from the local y axis) --
    double a = std::fabs(PHI - 1.57079625 - THETA / kDegPerRad4);
    if (1.001 * a > 6.283185) a -= 6.283185;
    // -- depth and the flat plane --
    const double dd = 2.0 * DEPTH * R;
    const double rd = std::max(R - dd, sp(0.1f) * R);
    if (a >= 0.5 * std::acos(rd / R)) return R;
    // -- along the member: full depth over the middle, fading over the dent length --
    const double q = rd / std::cos(a);
    const double w = std::min(2.0 * dd, XL / 2.0);
    const double e = w - std::fabs(0.5 - T) * XL;
    if (e <= 0.0) return R;
    const double f = std::min(e / w, 1.0);
    return R - (R - q) * f;
}

} // namespace zerin
