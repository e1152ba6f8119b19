#include "surfmesh/zone_mesh.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/constants.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "surfmesh/cone_body.hpp"
#include "surfmesh/line_mesh.hpp"
#include "surfmesh/surface_model.hpp"

namespace zerin {

RunBlock<SurfMeshDebug> SMDEBUG;

using surf::sp;

namespace {

constexpr int kGraded = 1000;     // values of a graded list
constexpr int kZoneNodes = 10000; // nodes of one zone mesh

// Working station lists of LSMesh1 (rebuilt on every call).
struct ZoneLists {
    std::array<double, kZoneList> PHI, T;
    std::array<std::int32_t, kZoneList> A, B;
};
ZoneLists zone_lists;

void illegal_param(int LPU, int& IERR) {
    IERR = -1;
    surf::trace_text(LPU, "*** ERROR IN LSMesh_A1 ***\n*** Illegal Mesh Param ***", 72);
}

// Debug trace of the angular stations (degrees) and their zone flags.
void zone_trace(int LPU, int NC, const double* PHI, const std::int32_t* B) {
    unit_write(LPU, "nCirc,Phi:" + ed::I(NC, 6));
    std::string line;
    for (int k = 1; k <= NC; ++k) {
        line += ed::F(PHI[k - 1], 10, 3);
        if (k % 10 == 0 || k == NC) unit_write(LPU, line), line.clear();
    }
    unit_write(LPU, "");
    unit_write(LPU, "MPpiLS   :");
    for (int k = 1; k <= NC; ++k) {
        line += ed::I(B[k - 1], 5);
        if (k % 10 == 0 || k == NC) unit_write(LPU, line), line.clear();
    }
}

// S(q) of the grading: the sum of k geometric steps and u equal ones, in first steps.
double grading_sum(double q, int k, int u) {
    return (std::pow(q, k) - 1.0) / (q - 1.0) + u * std::pow(q, k);
}

void lenpla_return(int LPU, int& IERR) {
    unit_write(LPU, "");
    unit_write(LPU, " *** error return from lenpla ");
    IERR = -1;
}

} // namespace

void LSMesh1(const surf::ElementSurface& ES, int& NA, int& NC, const double* AXIS, double R1, double DR,
             int& IERR) {
    static constexpr std::string_view kHead = "*** ERROR IN  LSMesh1***";
    surf::SurfaceModel S = ES.model;
    const double XL = surf::member_length(ES.ECOORD);
    const double rel = ES.CROPAR[3] / XL;
    const int n = surf::nint(ES.CROPAR[19]);
    ZoneLists& z = zone_lists;
    int e = 0;
    LSMesh_A1(NA, NC, n, rel, ES.CROPAR[16], ES.CROPAR[17], z.A.data(), z.B.data(), z.PHI.data(), z.T.data(),
              ES.LPU, e);
    if (e != 0) {
        // the station lists are incomplete: no mesh is built from them
        IERR = -1;
        return;
    }
    const bool imperfect = IMPFLG(ES.CROPAR[0]);
    const int first = S.NODE;
    int count = 0;
    // -- rings --
    for (int i = 1; i <= NA; ++i) {
        const double t = z.T[i - 1];
        double c[3];
        for (int k = 0; k < 3; ++k) c[k] = ES.ECOORD[k] + t * AXIS[k];
        if (!surf::shift_centre(ES.ECOORD, t, ES.CROPAR, 11, ES.TRANS, ES.LPU, c)) {
            surf::report_max_nodes(ES.LPU, kHead, kZoneNodes, count);
            IERR = -1;
            return;
        }
        const double r = R1 + t * DR;
        for (int j = 1; j <= NC; ++j) {
            if (!S.ring_node_room(count, kZoneNodes, kHead, ES.LPU)) {
                IERR = -1;
                return;
            }
            const double phi = z.PHI[j - 1];
            const double rr = imperfect ? DNTRAD(phi, t, r, ES.CROPAR[15], ES.CROPAR[11], XL) : r;
            S.set_tag(S.add_ring_node(ES.IEL, t, rr, phi, c, ES.TRANS),
                      z.A[i - 1] * z.B[j - 1] >= 1 ? -1.0 : 0.0);
        }
    }
    // -- panels (ring i node j+1, ring i+1 node j+1, ring i+1 node j, ring i node j) --
    if (!S.add_ring_panels(first, NA, NC, true, kHead, ES.LPU)) IERR = -1;
}

void LSMesh_A1(int& NA, int& NC, int N, double REL, double ZANG, double ZDIR, std::int32_t* A,
               std::int32_t* B, double* PHI, double* T, int LPU, int& IERR) {
    // -- counts: an even count outside the zone; the graded lists hold 1000 values --
    // (a zone angle above 259.99 degrees leaves no room for the graded stations outside the zone,
    // and negative or oversized counts would index outside the lists: all refused)
    if (NC < N || N < 0 || static_cast<float>(ZANG) > 259.99f) return illegal_param(LPU, IERR);
    const int nc = N + 2 * ((NC - N) / 2);
    const int p = (nc - N) / 2, q = p / 2;
    const int m = NA / 2 - 1;
    if (p >= kGraded || m >= kGraded || m < 0 || nc + 1 > kZoneList) return illegal_param(LPU, IERR);
    NC = nc;
    std::fill(PHI, PHI + nc + 1, 0.0);
    std::fill(B, B + nc + 1, 0);
    std::fill(T, T + 2 * m + 2, 0.0);
    std::fill(A, A + 2 * m + 2, 0);

    // -- around: equal steps inside the zone, graded from its edge to 180 degrees, mirrored --
    const double h = ZANG / 2.0;
    for (int k = 1; k <= N; ++k) PHI[k - 1] = -h + (k - 1) * (ZANG / N);
    for (int k = 1; k <= N + 1; ++k) B[k - 1] = 1;
    std::array<double, kGraded> X;
    int e = 0;
    BConQ4(X.data(), h, 180.0 - h, p, q, sp(0.2f), LPU, e);
    if (e != 0) return illegal_param(LPU, IERR);
    for (int k = 1; k <= p + 1; ++k) PHI[N + k - 1] = X[k - 1];
    for (int k = 1; k <= p; ++k) PHI[N + p + k] = 360.0 - X[p - k];
    if (SMDEBUG->ZONETRC != 0) zone_trace(LPU, nc, PHI, B);
    for (int k = 1; k <= nc; ++k) PHI[k - 1] = (PHI[k - 1] + ZDIR) / kDegPerRadMesh;

    // -- along: rings crowding towards the zone between rings m+1 and m+2 --
    const double h2 = REL / 2.0;
    NA = 2 * m + 2;
    const int q2 = std::max(m / 2, 2);
    std::array<double, kGraded> Y;
    if (m < 4) {
        Y[0] = h2; // (with m = 0 this is the only station)
        for (int k = 2; k <= m + 1; ++k) Y[k - 1] = h2 + (k - 1) * (0.5 - h2) / m;
    } else {
        BConQ4(Y.data(), h2, 0.5 - h2, m, q2, sp(0.4f), LPU, e);
        if (e != 0) return illegal_param(LPU, IERR);
    }
    for (int k = 1; k <= m + 1; ++k) T[k - 1] = 0.5 - Y[m + 1 - k];
    A[m] = A[m + 1] = 1;
    for (int k = 1; k <= m + 1; ++k) T[m + k] = 0.5 + Y[k - 1];
    if (T[0] < 0.0) T[0] = 0.0;
}

void BConQ4(double* X, double X0, double XL, int N, int G, double F, int LPU, int& IERR) {
    if (IERR < 0) return;
    const int k = G - 1;
    // (a negative geometric count would add a step beyond the N + 1 stations: refused as well)
    if (N < 2 || k >= N || k < 0 || F >= 1.0) {
        unit_write(LPU, "numbers out of range, nl=" + ed::I(N, 6) + " ns=" + ed::I(k, 6) +
                            " fsh=" + ed::F(F, 10, 6));
        return lenpla_return(LPU, IERR);
    }
    const int u = N - k;
    const double target = N / F;
    double q;
    if (k == 1) {
        q = (target - 1.0) / u;
    } else {
        // -- coarse then fine search for the first q with S(q) above N/F --
        q = 1.01;
        while (target - grading_sum(q, k, u) >= 0.0) {
            q += sp(0.1f);
            if (q > 20.0) {
                unit_write(LPU, "b is out of range, increase number of init. steps");
                return lenpla_return(LPU, IERR);
            }
        }
        q -= 0.1;
        while (target - grading_sum(q, k, u) >= 0.0 && q <= 21.0) q += sp(0.1f) * 0.1;
        // -- Newton steps --
        std::array<double, 10> iter{};
        bool done = false;
        for (int it = 0; it < 10 && !done; ++it) {
            const double qk1 = std::pow(q, k - 1);
            const double ds = ((k * (q - 1.0) - q) * qk1 + 1.0) / ((q - 1.0) * (q - 1.0)) + u * k * qk1;
            const double dq = (target - grading_sum(q, k, u)) / ds;
            q += dq;
            iter[it] = q;
            done = std::fabs(dq) <= 0.0001 * q;
        }
        if (!done) {
            unit_write(LPU, "more than" + ed::I(10, 4) + " iterations are necessary");
            unit_write(LPU, "results for the" + ed::I(10, 4) + " first iterations are:");
            for (double v : iter) unit_write(LPU, ed::E(v, 16, 8));
            return lenpla_return(LPU, IERR);
        }
    }
    // -- stations --
    X[0] = X0;
    double d = F * XL / N;
    for (int i = 1; i <= N; ++i) {
        X[i] = X[i - 1] + d;
        if (i <= k) d *= q;
    }
    const double dpl = X[N] - X0 - XL;
    if (std::fabs(dpl) > 0.001 * XL) {
        unit_write(LPU, "not sufficient accuracy, dpl=" + ed::E(dpl, 14, 6));
        return lenpla_return(LPU, IERR);
    }
}

} // namespace zerin
