#include "surfmesh/bar_composite.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "common/control_blocks.hpp"
#include "common/text_utils.hpp"
#include "model/member_imperfections.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "surfmesh/body_dispatch.hpp"
#include "surfmesh/box_body.hpp"
#include "surfmesh/cone_body.hpp"
#include "surfmesh/line_mesh.hpp"
#include "surfmesh/patch_mesh.hpp"
#include "surfmesh/section_records.hpp"
#include "surfmesh/solid_bodies.hpp"
#include "surfmesh/surface_model.hpp"

namespace zerin {

namespace {

constexpr std::string_view kBoxHead = "*** ERROR IN B O X  ***"; // the bar's and the composite's error line
constexpr int kPartValues = 99;                                  // geometry values of one composite part
constexpr int kPartRecord = 105;                                 // section record of one composite part

// Every value row of the nodes made from FROM on := V, and their parameter := T unless T is null.
void mark_nodes(const surf::SurfaceModel& S, int FROM, double V, const double* T) {
    for (int k = FROM; k < S.NODE; ++k) {
        if (T != nullptr) S.ETA[k - 1] = *T;
        std::fill(S.VAL + static_cast<std::int64_t>(k - 1) * S.NROW,
                  S.VAL + static_cast<std::int64_t>(k) * S.NROW, V);
    }
}

} // namespace

void MOVBAR(const surf::ElementSurface& ES, int& IERR) {
    const surf::SurfaceModel& S = ES.model;
    auto fail = [&] {
        unit_write(ES.LPU, kBoxHead);
        IERR -= 1;
    };
    const double L = surf::member_length(ES.ECOORD);
    // -- imperfection (kind 13.1): shape code, direction angle, amplitude --
    int code = -1;
    double angle = 0.0, amp = 0.0;
    if (IMPFLG(ES.CROPAR[0])) code = surf::nint(ES.CROPAR[1]), angle = ES.CROPAR[2], amp = ES.CROPAR[3];
    const int form = surf::nint(ES.CROPAR[4]);
    if (form != 1 && form != 2) {
        unit_write(ES.LPU, " Bar cross-section form neither 1 (round) nor 2 (rectangular):" + ed::I(form, 6));
        return fail();
    }
    const int nA = std::max(ES.MESHPR[0], 2);
    const int nS = nA + 1;
    const double s = L / nA;
    // length of bar a station stands for: half an interval at the ends
    auto weight = [&](int i) { return i == 1 || i == nS ? s / 2.0 : s; };
    std::array<double, kPartValues> rec{};
    int e = 0;

    if (form == 1) {
        // -- round bar: the outer tube, then a soil-disc plate at every station --
        const double D = ES.CROPAR[5];
        const int nC = std::max(ES.MESHPR[1], 8), nR = std::max(ES.MESHPR[2], 4);
        rec[0] = 1.0, rec[1] = D / 2.0, rec[2] = D / 2.0, rec[3] = D / 40.0;
        if (code >= 0) rec[0] = 1.1, rec[10] = ES.CROPAR[1], rec[11] = ES.CROPAR[2], rec[12] = ES.CROPAR[3];
        std::int32_t dens[5] = {nA, nC, 0, 0, 0};
        int made = S.NODE;
        surf::ElementSurface part = ES;
        part.CROPAR = rec.data(), part.MESHPR = dens;
        CONE(part, e);
        if (e != 0) return fail();
        mark_nodes(S, made, 1.0, nullptr);
        // plate rings from D/40 to 20 D/40 = D/2, in the plane of the element's y and z axes
        rec.fill(0.0);
        rec[0] = 480.0, rec[1] = D / 20.0, rec[2] = 0.0, rec[3] = 20.0;
        dens[0] = nR, dens[1] = nC;
        for (int i = 1; i <= nS; ++i) {
            double t, p[3];
            BARSTA(i, nS, ES.ECOORD, code, angle, amp, ES.TRANS, t, p, ES.LPU);
            made = S.NODE;
            part.ECOORD = p;
            SoilDisc(part, e);
            if (e != 0) return fail();
            mark_nodes(S, made, -weight(i), &t);
        }
        return;
    }

    // -- rectangular bar: the box (following the imperfection too), then a patch per station --
    const double H = ES.CROPAR[5], B = ES.CROPAR[6];
    const int nh = ES.MESHPR[1] > 0 ? ES.MESHPR[1] : 1, nw = std::max(ES.MESHPR[2], 1);
    const double box[10] = {3.0, B, B, H, B, B, H, B / 20.0, H / 20.0, H / 20.0};
    std::copy(box, box + 10, rec.begin());
    rec[10] = ES.CROPAR[1], rec[11] = ES.CROPAR[2], rec[12] = ES.CROPAR[3];
    // the station plates follow the imperfection, so the box does as well
    if (code >= 0) rec[0] = 3.1;
    std::int32_t dens[5] = {nA, nh, nw, nw, 0};
    surf::ElementSurface part = ES;
    part.CROPAR = rec.data(), part.MESHPR = dens;
    BOX(part, e);
    if (e != 0) return fail();
    for (int i = 1; i <= nS; ++i) {
        double t, corner[12];
        BARBXC(i, nS, ES.ECOORD, code, angle, amp, ES.TRANS, t, corner, rec.data(), ES.LPU);
        const int made = S.NODE;
        int m = nh, n = nw;
        part.ECOORD = corner;
        MEMBRN(part, m, n, e);
        if (e != 0) return fail();
        mark_nodes(S, made, -weight(i), &t);
    }
}

void BARSTA(int I, int N, const double* ECOORD, int ICODE, double ANGLE, double AMP, const double* TRANS,
            double& T, double* P, int LPU) {
    T = static_cast<double>(I - 1) / (N - 1);
    for (int k = 0; k < 3; ++k) P[k] = ECOORD[k] + T * (ECOORD[3 + k] - ECOORD[k]);
    if (ICODE < 0) return;
    double q[3] = {P[0], P[1], P[2]};
    int e = 0;
    IMPCOO(ICODE, ANGLE, AMP, surf::member_length(ECOORD), T, q, TRANS, LPU, e);
    if (e == 0) std::copy(q, q + 3, P);
}

void BARBXC(int I, int N, const double* ECOORD, int ICODE, double ANGLE, double AMP, const double* TRANS,
            double& T, double* CORNER, const double* BOXREC, int LPU) {
    double p[3];
    BARSTA(I, N, ECOORD, ICODE, ANGLE, AMP, TRANS, T, p, LPU);
    const double s = static_cast<double>(I - 1) / (N - 1);
    const double w1 = (BOXREC[1] + s * (BOXREC[4] - BOXREC[1])) / 2.0;
    const double w2 = (BOXREC[2] + s * (BOXREC[5] - BOXREC[2])) / 2.0;
    const double h = (BOXREC[3] + s * (BOXREC[6] - BOXREC[3])) / 2.0;
    const double yz[4][2] = {{w1, -h}, {w2, h}, {-w2, h}, {-w1, -h}};
    for (int c = 0; c < 4; ++c) surf::place_section_point(p, TRANS, yz[c][0], yz[c][1], CORNER + 3 * c);
}

void MOVCMP(const surf::ElementSurface& ES, int& IERR) {
    const surf::SurfaceModel& S = ES.model;
    auto fail = [&] {
        unit_write(ES.LPU, kBoxHead);
        IERR -= 1;
    };
    // words of the composite's record (positions beyond it are never read)
    const int len = std::max(25, 4 + MAXDIM.MXGEPR);
    auto word = [&](int i) { return ES.CROPAR[i - 1]; };
    const int n = surf::nint(word(5));
    if (n >= 1 && 6 + n > len) {
        unit_write(ES.LPU, " Composite part table beyond the section record, parts and words:" + ed::I(n, 8) +
                               ed::I(len, 6));
        return fail();
    }
    const std::int32_t beam = 15, geo = 1;
    std::array<double, kPartValues> G;
    std::array<double, kPartRecord> sec;
    int flag = 0;
    for (int k = 1; k <= n; ++k) {
        // -- the part's bounds: its type word and values must lie in the record --
        const int s = surf::nint(word(5 + k)), e = surf::nint(word(6 + k));
        const long cnt = static_cast<long>(e) - s - 2;
        if (cnt < 0 || cnt > kPartValues || static_cast<long>(s) + 5 < 1 || static_cast<long>(e) + 3 > len) {
            unit_write(ES.LPU, " Composite part" + ed::I(k, 4) +
                                   " bounds outside the section record, start and end:" + ed::I(s, 8) +
                                   ed::I(e, 8));
            return fail();
        }
        const std::int32_t type = surf::nint(word(s + 5));
        if (type == 14) {
            unit_write(ES.LPU, " Composite part" + ed::I(k, 4) + " is a composite itself");
            return fail();
        }
        // -- the part's section record --
        G.fill(0.0);
        for (int i = 1; i <= cnt; ++i) G[i - 1] = word(s + 5 + i);
        sec.fill(0.0);
        ZETOMO(1, 0, kPartValues, kPartRecord, &beam, &geo, &type, G.data(), sec.data(), 0, 0, nullptr,
               nullptr, ES.LPU, flag);
        if (flag != 0) return fail();
        // -- its surface, the nodes' tags packed with the part number --
        const int made = S.NODE;
        MOVEX1({.IEL = ES.IEL,
                .ECOORD = ES.ECOORD,
                .CROPAR = sec.data(),
                .TRANS = ES.TRANS,
                .MESHPR = ES.MESHPR,
                .model = S,
                .LPU = ES.LPU},
               {}, flag);
        if (flag != 0) return fail();
        if (S.NROW < 1) continue;
        for (int node = made; node < S.NODE; ++node) {
            double& w = S.VAL[static_cast<std::int64_t>(node - 1) * S.NROW];
            double a = w, b = k;
            PK2REA(w, a, b, 1);
        }
    }
}

} // namespace zerin
