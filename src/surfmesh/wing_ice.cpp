#include "surfmesh/wing_ice.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "common/constants.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "surfmesh/line_mesh.hpp"
#include "surfmesh/patch_mesh.hpp"
#include "surfmesh/surface_model.hpp"

namespace zerin {

using surf::sp;

namespace {

// Foil profile: chord fraction y/c (point 8 the leading edge, point 1 the trailing edge) and
// thickness fraction a; the local z of a point is (a - 0.2) T.
constexpr float kYc[16] = {-0.5f, -0.25f, 0.0f,  0.25f, 0.38f, 0.44f, 0.49f,  0.5f,
                           0.49f, 0.45f,  0.40f, 0.25f, 0.10f, 0.0f,  -0.16f, -0.33f};
constexpr float kA[16] = {-0.3f,  0.2f,   0.5f,   0.7f,   0.6f,   0.5f,   0.2f,   0.0f,
                          -0.15f, -0.21f, -0.26f, -0.12f, -0.08f, -0.04f, -0.04f, -0.2f};
constexpr int kProfile = 16;
constexpr int kIceRing = 99; // nodes of one ice ring

// Form flags of the wing and ice forms: refused input, or the surface model (or a patch) full.
constexpr int kRefused = -1;
constexpr int kFull = -2;

// The trace a body or form hands to the error trace: its header, and the capacity line when FULL.
void trace_fault(int LPU, std::string_view HEAD, bool FULL) {
    surf::trace_text(LPU, std::string(HEAD) + (FULL ? "\n*** Max Nodes Exceeded      ***" : ""), 256);
}

// Wing of form FORM (1 straight, 2 tapered and twisted), NAME the form's routine name.
void wing(int FORM, std::string_view NAME, const surf::ElementSurface& ES, int& IERR) {
    const std::string head = "*** ERROR IN " + std::string(NAME) + " ***";
    std::string trace = "*** ERROR IN " + std::string(NAME);
    trace.resize(28, ' ');
    trace += "***";
    // a single station has no station parameter
    if (ES.MESHPR[0] < 1) {
        unit_write(ES.LPU, " First mesh density of the wing below 1:" + ed::I(ES.MESHPR[0], 6));
        unit_write(ES.LPU, head);
        IERR = kRefused;
        return;
    }
    surf::SurfaceModel S = ES.model;
    const int n = ES.MESHPR[0] + 1;
    if (!S.nodes_fit(kProfile * n) || !S.panels_fit(kProfile * (n - 1), 4)) {
        const bool nodes = !S.nodes_fit(kProfile * n);
        surf::report_full(ES.LPU, head, nodes, nodes ? S.MXNOD : S.MXPNL);
        IERR = kFull;
        return;
    }
    // form 1: chord, thickness ratio, tag, leading-edge offset; form 2 adds the chord change and
    // the twist per unit length
    const bool taper = FORM == 2;
    const double c0 = ES.CROPAR[3];
    const double dc = taper ? ES.CROPAR[4] : 0.0;
    const double ratio = taper ? ES.CROPAR[5] : ES.CROPAR[4];
    const double tag = taper ? ES.CROPAR[6] : ES.CROPAR[5];
    const double rate = taper ? ES.CROPAR[7] : 0.0;
    const double e = taper ? ES.CROPAR[9] : ES.CROPAR[7];
    const double L = surf::member_length(ES.ECOORD);
    const int first = S.NODE, p0 = S.NPAN;
    // -- stations of 16 profile points --
    for (int k = 1; k <= n; ++k) {
        const double t = static_cast<double>(k - 1) / (n - 1);
        double cen[3];
        for (int i = 0; i < 3; ++i) cen[i] = ES.ECOORD[i] + t * (ES.ECOORD[3 + i] - ES.ECOORD[i]);
        // the chord at the station; the profile scales with it (chord c(t), thickness c(t) ratio)
        const double c = taper ? c0 + t * L * dc : c0;
        const double th = -t * L * rate * kRadPerDegPi5;
        const double ct = std::cos(th), st = std::sin(th);
        for (int j = 0; j < kProfile; ++j) {
            double y = sp(kYc[j]) * c - (c / 2.0 - e);
            double z = (sp(kA[j]) - sp(0.2f)) * (c * ratio);
            if (taper) {
                const double yr = y * ct + z * st, zr = z * ct - y * st;
                y = yr, z = zr;
            }
            double p[3];
            surf::place_section_point(cen, ES.TRANS, y, z, p);
            S.set_tag(S.add_node(ES.IEL, t, y, z, p), tag);
        }
    }
    // -- coarse panels: one per profile edge and station interval --
    for (int k = 1; k < n; ++k) {
        const int a0 = first + kProfile * (k - 1), b0 = a0 + kProfile;
        for (int j = 0; j < kProfile; ++j) {
            const int jn = (j + 1) % kProfile;
            S.add_panel({a0 + j, a0 + jn, b0 + jn, b0 + j});
        }
    }
    // -- refinement across the profile --
    const int last = S.NPAN;
    for (int q = p0; q < last; ++q) {
        int f = 0;
        Q4MSH1(S, q, ES.MESHPR[1], 1, ES.LPU, f);
        if (f != 0) {
            IERR = f - 1;
            trace_fault(ES.LPU, trace, true);
            return;
        }
    }
}

// A body's report of its failed form: error flag decremented, the body's trace.
void form_failed(int FLAG, int LPU, int& IERR) {
    IERR -= 1;
    trace_fault(LPU, "*** ERROR IN Cone_IP        ***", FLAG <= kFull);
}

} // namespace

void MOVWNG(const surf::ElementSurface& ES, int& IERR) {
    const int form = surf::nint(ES.CROPAR[2]);
    if (form != 1 && form != 2) return;
    int f = 0;
    (form == 1 ? Wing_1 : Wing_2)(ES, f);
    if (f != 0) form_failed(f, ES.LPU, IERR);
}

void Wing_1(const surf::ElementSurface& ES, int& IERR) {
    wing(1, "Wing_1", ES, IERR);
}

void Wing_2(const surf::ElementSurface& ES, int& IERR) {
    wing(2, "Wing_2", ES, IERR);
}

void MOVICE(const surf::ElementSurface& ES, int& IERR) {
    if (surf::nint(ES.CROPAR[1]) != 1) return;
    int f = 0;
    ICECYL(ES, f);
    if (f != 0) form_failed(f, ES.LPU, IERR);
}

void ICECYL(const surf::ElementSurface& ES, int& IERR) {
    static constexpr std::string_view kHead = "*** ERROR IN ICECYL ***";
    const int m = ES.MESHPR[1];
    if (m < 1 || m > kIceRing) {
        unit_write(ES.LPU, " Segments of the ice cylinder outside 1 to 99:" + ed::I(m, 6));
        unit_write(ES.LPU, kHead);
        IERR = kRefused;
        return;
    }
    surf::SurfaceModel S = ES.model;
    // m side quadrilaterals and 2m cap triangles: 10m list positions, 3m panel pointers
    const bool nodes = S.nodes_fit(2 * m + 2);
    if (!nodes || !S.panels_fit(1, 10 * m) || !S.panels_fit(3 * m, 0)) {
        surf::report_full(ES.LPU, kHead, !nodes, nodes ? S.MXPNL : S.MXNOD);
        IERR = kFull;
        return;
    }
    const double r = ES.CROPAR[2] / 2.0, H = ES.CROPAR[3];
    const double x0 = ES.ECOORD[0], y0 = ES.ECOORD[1], z0 = ES.ECOORD[2];
    const int bot = S.NODE, top = S.NODE + m;
    // -- bottom ring, then top ring --
    for (int ring = 0; ring < 2; ++ring) {
        const double z = ring == 0 ? z0 - H / 2.0 : z0 + H / 2.0;
        double phi = 0.0;
        for (int j = 0; j < m; ++j) {
            const double y = r * std::cos(phi), w = r * std::sin(phi);
            const double p[3] = {x0 + y, y0 + w, z};
            S.set_tag(S.add_node(ES.IEL, 1.0, y, w, p), H);
            phi += surf::kTwoPi / m;
        }
    }
    // -- side quadrilaterals --
    for (int j = 0; j < m; ++j) {
        const int jn = (j + 1) % m;
        S.add_panel({bot + j, bot + jn, top + jn, top + j});
    }
    // -- centre nodes of the caps, then the cap triangles --
    const double cb[3] = {x0, y0, z0 - H / 2.0}, ct[3] = {x0, y0, z0 + H / 2.0};
    const int nb = S.add_node(ES.IEL, 1.0, 0.0, 0.0, cb);
    S.set_tag(nb, H);
    const int nt = S.add_node(ES.IEL, 1.0, 0.0, 0.0, ct);
    S.set_tag(nt, H);
    for (int ring = 0; ring < 2; ++ring) {
        const int r0 = ring == 0 ? bot : top, c = ring == 0 ? nb : nt;
        for (int j = 0; j < m; ++j) S.add_panel({r0 + j, r0 + (j + 1) % m, c});
    }
}

} // namespace zerin
