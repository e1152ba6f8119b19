/*
 * Splits four-corner patches into grids of quadrilaterals by bilinear interpolation and writes
 * them into the surface model. The point pass works on plain arrays only. The refinement runs it
 * twice over one grid, first on corner coordinates, then on parameter and section coordinates, and
 * maps grid points to model nodes. The face builder adds one coarse panel and hands it to that
 * refinement. NODE and NPAN are the next free numbers, and this chain relies on copies of the
 * model advancing the same counters.
 */
#include "surfmesh/patch_mesh.hpp"

#include <array>
#include <string>

#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "surfmesh/surface_model.hpp"

namespace zerin {

namespace {
// Sizes the working lists of a refinement: 39 x 24 parts need 40 * 25 = 1000 points and just fit,
// 40 x 24 need 1025 and are refused.
constexpr int kPatchPoints = 1000; // points of one refined panel
} // namespace

// The three values per corner need not be coordinates. Capacity is tested point by point, so
// earlier points are already written on failure; quads are fewer than points, so the same test
// also bounds QUAD and QPTR.
void Q4MESH(const double* CORNER, double* PTS, std::int32_t* QUAD, std::int32_t* QPTR, int NU, int NV,
            int CAP, int LPU, int& IERR) {
    auto c = [&](int k, int i) { return CORNER[(k - 1) + 4 * (i - 1)]; };
    // -- points, row after row --
    for (int j = 1; j <= NV; ++j) {
        // a single row or column lies on the first edge (no spacing to divide by)
        const double s = NV > 1 ? static_cast<double>(j - 1) / (NV - 1) : 0.0;
        // Ends of row j on edges 1-4 and 2-3; with NU = 4 the second point of the row is 2/3 a +
        // 1/3 b.
        double a[3], b[3];
        for (int i = 1; i <= 3; ++i) {
            a[i - 1] = (1.0 - s) * c(1, i) + s * c(4, i);
            b[i - 1] = (1.0 - s) * c(2, i) + s * c(3, i);
        }
        for (int i = 1; i <= NU; ++i) {
            const int k = (j - 1) * NU + i;
            if (k > CAP) {
                unit_write(LPU, "*** ERROR IN Q4MESH ***");
                unit_write(LPU, " Number of local nodes exceeds  limit : " + ed::I(CAP, 6));
                IERR = -1;
                return;
            }
            const double wa = NU > 1 ? static_cast<double>(NU - i) / (NU - 1) : 1.0;
            const double wb = NU > 1 ? static_cast<double>(i - 1) / (NU - 1) : 0.0;
            for (int d = 0; d < 3; ++d) PTS[3 * (k - 1) + d] = a[d] * wa + b[d] * wb;
        }
    }
    // -- quads --
    int q = 0;
    QPTR[0] = 1;
    // Quads keep the turning sense of corners 1 to 4: with NU = 3, j = 1 and i = 2 give 2, 3, 6,
    // 5.
    for (int j = 1; j < NV; ++j) {
        for (int i = 1; i < NU; ++i) {
            const int k = (j - 1) * NU + i;
            ++q;
            QUAD[4 * q - 4] = k;
            QUAD[4 * q - 3] = k + 1;
            QUAD[4 * q - 2] = k + NU + 1;
            QUAD[4 * q - 1] = k + NU;
            QPTR[q] = 4 * q + 1;
        }
    }
    // The sign tests keep an empty grid from being reported: NU = 0 and NV = 3 give q = 0 but a
    // product of -2.
    if (q != (NU - 1) * (NV - 1) && NU > 0 && NV > 0) {
        unit_write(LPU, "*** ERROR IN Q4MESH ***");
        unit_write(LPU, " IEL .ne. NEL12*NEL14");
        IERR = -1;
    }
}

void Q4MSH1(const surf::SurfaceModel& MODEL, int IP, int M, int N, int LPU, int& IERR) {
    static constexpr std::string_view kHead = "*** ERROR IN Q4MSH1 ***";
    surf::SurfaceModel S = MODEL;
    // Tested on the raw counts: 2 x 0 leaves the panel as it is, while 3 x 0 goes on as 3 x 1.
    if (M + N < 3) return;
    // a count of 0 (or below) with 3 or more divisions the other way is one division: a patch
    // with a single row of points has no spacing to interpolate over
    const int m = M < 1 ? 1 : M, n = N < 1 ? 1 : N;
    if (m == 1 && n == 1) return;
    ZERIN_ASSERT(IP >= 1 && IP < S.NPAN && S.MPNPC[IP] - S.MPNPC[IP - 1] == 4,
                 "Q4MSH1: panel " + std::to_string(IP) + " is not a quadrilateral of the model");
    const int pos = S.MPNPC[IP - 1];
    int cn[4];
    for (int k = 0; k < 4; ++k) cn[k] = S.MNPC[pos - 1 + k];
    // Written to the whole patch at the end, corners included, so a corner shared with another
    // panel takes these values too.
    const int owner = S.OWNER[cn[3] - 1];
    const double tag = S.tag(cn[3]);

    // -- points of the patch (working lists of one panel) --
    const int nu = m + 1, nv = n + 1;
    std::array<double, 12> corner{}, triple{};
    for (int k = 1; k <= 4; ++k) {
        const int node = cn[k - 1];
        for (int i = 1; i <= 3; ++i) corner[(k - 1) + 4 * (i - 1)] = S.XYZ[3 * (node - 1) + i - 1];
        // Parameter and both section coordinates are packed like x, y, z so that Q4MESH can
        // interpolate them unchanged.
        triple[(k - 1)] = S.ETA[node - 1];
        triple[(k - 1) + 4] = S.YZ[2 * (node - 1)];
        triple[(k - 1) + 8] = S.YZ[2 * (node - 1) + 1];
    }
    std::array<double, 3 * kPatchPoints> pts;
    std::array<std::int32_t, 4 * kPatchPoints> quad;
    std::array<std::int32_t, kPatchPoints + 1> qptr;
    int e = 0;
    Q4MESH(corner.data(), pts.data(), quad.data(), qptr.data(), nu, nv, kPatchPoints, LPU, e);
    if (e != 0) {
        unit_write(LPU, std::string(kHead));
        IERR = -1;
        return;
    }
    // Corners and the first panel are reused: 3 x 2 parts have 12 points but need 8 new nodes and
    // 5 new panels.
    if (!S.nodes_fit(nu * nv - 4) || !S.panels_fit(m * n - 1, 4)) {
        surf::report_full(LPU, kHead, !S.nodes_fit(nu * nv - 4),
                          S.nodes_fit(nu * nv - 4) ? S.MXPNL : S.MXNOD);
        IERR = -1;
        return;
    }

    // -- numbers of the patch points: the four corners keep theirs --
    std::array<std::int32_t, kPatchPoints> num;
    // For 3 x 2 parts the corners are points 1, 4, 12 and 9. Existing nodes on an edge are not
    // looked up, so neighbouring panels refined separately share only their corners there.
    for (int k = 1; k <= nu * nv; ++k) {
        if (k == 1)
            num[k - 1] = cn[0];
        else if (k == nu)
            num[k - 1] = cn[1];
        else if (k == nu * nv)
            num[k - 1] = cn[2];
        else if (k == (nv - 1) * nu + 1)
            num[k - 1] = cn[3];
        else
            num[k - 1] = S.NODE++;
    }
    // -- panels: the first sub-quad takes the place of panel IP, the others are appended --
    for (int d = 0; d < 4; ++d) S.MNPC[pos - 1 + d] = num[quad[d] - 1];
    for (int q = 2; q <= m * n; ++q) {
        const std::int32_t* qn = quad.data() + 4 * (q - 1);
        S.add_panel({num[qn[0] - 1], num[qn[1] - 1], num[qn[2] - 1], num[qn[3] - 1]});
    }
    // -- coordinates, then parameter and section coordinates by the same interpolation --
    for (int k = 1; k <= nu * nv; ++k)
        for (int d = 0; d < 3; ++d) S.XYZ[3 * (num[k - 1] - 1) + d] = pts[3 * (k - 1) + d];
    // Overwrites pts, so the coordinates must be stored before this pass.
    Q4MESH(triple.data(), pts.data(), quad.data(), qptr.data(), nu, nv, kPatchPoints, LPU, e);
    if (e != 0) {
        unit_write(LPU, std::string(kHead));
        IERR = -1;
        return;
    }
    for (int k = 1; k <= nu * nv; ++k) {
        const int node = num[k - 1];
        S.ETA[node - 1] = pts[3 * (k - 1)];
        S.YZ[2 * (node - 1)] = pts[3 * (k - 1) + 1];
        S.YZ[2 * (node - 1) + 1] = pts[3 * (k - 1) + 2];
        S.OWNER[node - 1] = owner;
        S.set_tag(node, tag);
    }
}

void MEMBRN(const surf::ElementSurface& ES, int& M, int& N, int& IERR) {
    static constexpr std::string_view kHead = "*** ERROR IN MEMBRN ***";
    surf::SurfaceModel S = ES.model;
    if (!S.nodes_fit(4) || !S.panels_fit(1, 4)) {
        surf::report_full(ES.LPU, kHead, !S.nodes_fit(4), S.nodes_fit(4) ? S.MXPNL : S.MXNOD);
        IERR -= 1;
        return;
    }
    // -- the coarse face on four new nodes --
    const int k0 = S.NODE;
    for (int c = 0; c < 4; ++c) S.add_node(ES.IEL, c + 1.0, 0.0, 0.0, ES.ECOORD + 3 * c);
    const int p = S.NPAN;
    S.add_panel({k0, k0 + 1, k0 + 2, k0 + 3});
    // -- refinement --
    if (M < 1) M = 1;
    if (N < 1) N = 1;
    if (M + N == 2) return;
    const int made = S.NODE;
    int e = 0;
    Q4MSH1(S, p, M, N, ES.LPU, e);
    if (e != 0) {
        unit_write(ES.LPU, std::string(kHead));
        IERR -= 1;
        return;
    }
    // Q4MSH1 has interpolated the corner parameters 1 to 4, giving 1.5 midway along edge 1-2; only
    // the corners keep a parameter.
    for (int k = made; k < S.NODE; ++k) S.ETA[k - 1] = 0.0;
}

} // namespace zerin
