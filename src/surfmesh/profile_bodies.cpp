#include "surfmesh/profile_bodies.hpp"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/kernels.hpp"
#include "common/text_utils.hpp"
#include "common/transformations.hpp"
#include "model/cross_sections.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "surfmesh/line_mesh.hpp"
#include "surfmesh/patch_mesh.hpp"
#include "surfmesh/surface_model.hpp"

namespace zerin {

namespace {

constexpr int kProfileNodes = 500; // ring nodes of one I-profile or angle section
constexpr int kMaxSegments = 99;   // segments (and points) of an arbitrary open section

// One point of a section ring: where it is placed (y, z), what is stored as its section
// coordinates (ys, zs), and its node tag.
struct RingPoint {
    double y, z, ys, zs, tag;
};

// How a strip body reports: its error line, its own node limit (0: none), and whether it writes
// that line after a failing imperfection offset or a failing refinement (whose routines have
// written theirs).
struct StripRules {
    std::string_view head;
    int limit;
    bool line_after_offset;
    bool line_after_refine;
};

// The failure of a strip body: its error line when asked for, and the flag decremented.
bool fail(const StripRules& R, bool LINE, int LPU, int& IERR) {
    if (LINE) unit_write(LPU, R.head);
    IERR -= 1;
    return false;
}

// Rings of a strip body at density word 1 + 1 uniform stations of the member, NP points a ring from
// POINTS(s, out); then one strip per ring interval and plate (ring i a, ring i b, ring i+1 b,
// ring i+1 a) for each pair (a, b) of PLATES (ring point numbers from 1), refined ACROSS[k] times
// across plate k. The imperfection of the ring centres is read from section-record words IMPW to
// IMPW + 2. False after a failure (reported).
template <class Points>
bool strip_body(const surf::ElementSurface& ES, int IMPW, int NP, Points POINTS,
                const std::vector<std::pair<int, int>>& PLATES, const std::vector<int>& ACROSS,
                const StripRules& R, int& IERR) {
    surf::SurfaceModel S = ES.model;
    const double* E = ES.ECOORD;
    const int N = ES.MESHPR[0] + 1, LPU = ES.LPU;
    const int first = S.NODE, p0 = S.NPAN;
    std::vector<RingPoint> ring(static_cast<std::size_t>(NP));
    int count = 0;
    // -- rings --
    for (int i = 1; i <= N; ++i) {
        const double s = N > 1 ? static_cast<double>(i - 1) / (N - 1) : 0.0;
        double cen[3];
        for (int k = 0; k < 3; ++k) cen[k] = E[k] + s * (E[3 + k] - E[k]);
        if (!surf::shift_centre(E, s, ES.CROPAR, IMPW, ES.TRANS, LPU, cen))
            return fail(R, R.line_after_offset, LPU, IERR);
        POINTS(s, ring.data());
        for (const RingPoint& q : ring) {
            if (R.limit > 0 && ++count > R.limit) {
                unit_write(LPU, R.head);
                unit_write(LPU, "");
                unit_write(LPU, "   Too Refined Mesh.");
                unit_write(LPU, "   MXNOD has to be increased");
                return fail(R, false, LPU, IERR);
            }
            if (!S.nodes_fit(1)) {
                surf::report_full(LPU, R.head, true, S.MXNOD);
                return fail(R, false, LPU, IERR);
            }
            double p[3];
            surf::place_section_point(cen, ES.TRANS, q.y, q.z, p);
            S.set_tag(S.add_node(ES.IEL, s, q.ys, q.zs, p), q.tag);
        }
    }
    // -- strips --
    const int nplates = static_cast<int>(PLATES.size());
    if (!S.panels_fit((N - 1) * nplates, 4)) {
        surf::report_full(LPU, R.head, false, S.MXPNL);
        return fail(R, false, LPU, IERR);
    }
    for (int i = 1; i < N; ++i) {
        const int a = first + NP * (i - 1) - 1, b = a + NP; // ring node k of rings i, i+1: a + k, b + k
        for (const auto& [u, v] : PLATES) S.add_panel({a + u, a + v, b + v, b + u});
    }
    // -- refinement across each plate, 1 part along the member (a count of 1 or less: none) --
    for (int q = p0; q < p0 + (N - 1) * nplates; ++q) {
        int e = 0;
        Q4MSH1(S, q, ACROSS[static_cast<std::size_t>((q - p0) % nplates)], 1, LPU, e);
        if (e != 0) return fail(R, R.line_after_refine, LPU, IERR);
    }
    return true;
}

// The arbitrary section's own failure: its error line and the line saying why.
void arbopn_refuse(int LPU, const std::string& WHY, int& IERR) {
    unit_write(LPU, "*** ERROR IN ARBOPN  ***");
    unit_write(LPU, WHY);
    IERR -= 1;
}

} // namespace

void IPROF(const surf::ElementSurface& ES, int& IERR) {
    static const StripRules rules{"*** ERROR IN -IPROF-  ***", kProfileNodes, false, false};
    const double* W = ES.CROPAR;
    auto points = [W](double s, RingPoint* P) {
        const double b = W[1] + s * (W[4] - W[1]), w = W[2] + s * (W[5] - W[2]), h = W[3] + s * (W[6] - W[3]);
        const double pts[8][3] = {{-b / 2, -h / 2, 3.0}, {0.0, -h / 2, 3.0}, {b / 2, -h / 2, 3.0},
                                  {-w / 2, h / 2, 3.0},  {0.0, h / 2, 3.0},  {w / 2, h / 2, 3.0},
                                  {0.0, -h / 2, 2.0},    {0.0, h / 2, 2.0}};
        for (int k = 0; k < 8; ++k) P[k] = {pts[k][0], pts[k][1], pts[k][0], pts[k][1], pts[k][2]};
    };
    // bottom flange halves, web, top flange halves
    static const std::vector<std::pair<int, int>> plates{{1, 2}, {2, 3}, {7, 8}, {5, 4}, {6, 5}};
    const std::vector<int> across{ES.MESHPR[3] / 2, ES.MESHPR[3] / 2, ES.MESHPR[1], ES.MESHPR[2] / 2,
                                  ES.MESHPR[2] / 2};
    strip_body(ES, 11, 8, points, plates, across, rules, IERR);
}

void LSECT(const surf::ElementSurface& ES, int& IERR) {
    static const StripRules rules{"*** ERROR IN LSECT  ***", kProfileNodes, true, false};
    // the turning of the stored section coordinates by the section angle
    const double ang[3] = {ES.CROPAR[8], 0.0, 0.0};
    double rot[9];
    int e = 0; // ANGDCM forms its matrix from any three angles: it cannot fail
    ANGDCM(ang, rot, ES.LPU, e);
    const double* W = ES.CROPAR;
    const double yc = W[6], zc = W[7], c = yc - W[9] - W[5] / 2.0;
    auto points = [&](double s, RingPoint* P) {
        const double l1 = W[1] + s * (W[3] - W[1]), l2 = W[2] + s * (W[4] - W[2]);
        const double pts[4][3] = {{yc, -zc, 3.0}, {yc - l1, -zc, 3.0}, {c, -zc, 2.0}, {c, l2 - zc, 2.0}};
        for (int k = 0; k < 4; ++k) {
            double v[3] = {0.0, pts[k][0], pts[k][1]}, w[3];
            int ev = 0; // a 3-vector turned by a 3 x 3 matrix: VECTRA's dimension check cannot fail
            VECTRA(rot, v, w, 3, 3, 1, 1, ES.LPU, ev);
            P[k] = {pts[k][0], pts[k][1], v[1], v[2], pts[k][2]};
        }
    };
    static const std::vector<std::pair<int, int>> plates{{1, 2}, {3, 4}};
    const std::vector<int> across{ES.MESHPR[2], ES.MESHPR[1]};
    strip_body(ES, 11, 4, points, plates, across, rules, IERR);
}

void ARBOPN(const surf::ElementSurface& ES, int& IERR) {
    static const StripRules rules{"*** ERROR IN ARBOPN  ***", 0, true, true};
    // -- division counts: four to a density word, from word 2 on, when word 2 is 1 or more --
    std::array<int, kMaxSegments> cnt;
    cnt.fill(1);
    if (ES.MESHPR[1] >= 1) {
        for (int w = 0; w < 4; ++w) {
            std::int32_t r[4] = {0, 0, 0, 0};
            int id = ES.MESHPR[1 + w], e = 0; // unpacking (option 2) cannot fail
            PCKZID(r, id, 2, ES.LPU, e);
            for (int k = 0; k < 4; ++k) cnt[static_cast<std::size_t>(4 * w + k)] = r[k];
        }
    }
    // -- the packed section: the counts first, so that no list is overrun --
    double a = 0.0, b = 0.0, w5 = ES.CROPAR[4];
    PK2REA(w5, a, b, 2);
    const int np = surf::nint(a), ns = surf::nint(b);
    if (ns > kMaxSegments || ns < 0)
        return arbopn_refuse(
            ES.LPU, "   Segments in the section:" + ed::I(ns, 8) + ", at most" + ed::I(kMaxSegments, 4),
            IERR);
    if (np > kMaxSegments || np < 0)
        return arbopn_refuse(
            ES.LPU, "   Points in the section:" + ed::I(np, 8) + ", at most" + ed::I(kMaxSegments, 4), IERR);
    std::vector<double> xy(2 * static_cast<std::size_t>(np) + 2), thick(static_cast<std::size_t>(ns) + 1);
    std::vector<std::int32_t> ij(2 * static_cast<std::size_t>(ns) + 2);
    int npt = np, nseg = ns;
    SecPtPk(const_cast<double*>(ES.CROPAR + 4), xy.data(), thick.data(), ij.data(), npt, nseg, 2);
    for (int s = 1; s <= ns; ++s) {
        const int i = ij[2 * (s - 1)], j = ij[2 * (s - 1) + 1];
        if (i < 1 || i > np || j < 1 || j > np)
            return arbopn_refuse(ES.LPU,
                                 "   Segment" + ed::I(s, 4) + " joins points" + ed::I(i, 5) + " and" +
                                     ed::I(j, 5) + " of a section of" + ed::I(np, 4) + " points",
                                 IERR);
    }
    // -- every segment its own two points --
    std::vector<RingPoint> own(2 * static_cast<std::size_t>(ns));
    for (int s = 1; s <= ns; ++s) {
        double tag = 0.0, v = thick[static_cast<std::size_t>(s - 1)], sn = s;
        PK2REA(tag, v, sn, 1);
        for (int end = 0; end < 2; ++end) {
            const int k = ij[2 * (s - 1) + end] - 1;
            const double y = xy[2 * static_cast<std::size_t>(k)], z = xy[2 * static_cast<std::size_t>(k) + 1];
            own[static_cast<std::size_t>(2 * (s - 1) + end)] = {y, z, y, z, tag};
        }
    }
    auto points = [&own](double, RingPoint* P) { std::copy(own.begin(), own.end(), P); };
    std::vector<std::pair<int, int>> plates;
    for (int s = 1; s <= ns; ++s) plates.emplace_back(2 * s - 1, 2 * s);
    const std::vector<int> across(cnt.begin(), cnt.begin() + ns);
    strip_body(ES, 2, 2 * ns, points, plates, across, rules, IERR);
}

} // namespace zerin
