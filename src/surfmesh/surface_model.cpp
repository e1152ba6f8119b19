/*
 * Appends numbered nodes and panels to arrays the caller owns, and supplies the section geometry
 * and error lines that go with them. NODE and NPAN are references, so a copied SurfaceModel still
 * advances the same counters. A ring is built by moving its centre, asking for room, then adding
 * the node; panels follow once the rings they join are numbered. add_node and add_panel only
 * assert their room, whereas add_ring_panels checks it itself.
 */
#include "surfmesh/surface_model.hpp"

#include <cmath>
#include <string>

#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "model/member_imperfections.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "surfmesh/line_mesh.hpp"

namespace zerin::surf {

bool SurfaceModel::nodes_fit(int N) const {
    // NODE is the next free number, so NODE - 1 are in use: with NODE = 98 and MXNOD = 100, three
    // more fit and four do not. The 64-bit sum cannot overflow for a large N.
    return static_cast<std::int64_t>(NODE) - 1 + N <= MXNOD;
}

bool SurfaceModel::panels_fit(int NP, int NN) const {
    const std::int64_t first = MPNPC[NPAN - 1];
    ZERIN_ASSERT(NPAN >= 1 && first >= 1, "surface model: panel pointer of the next panel not set");
    // the pointer array holds MXPNL/2 + 1 entries: the next panel's pointer must still fit
    return first - 1 + static_cast<std::int64_t>(NP) * NN <= MXPNL &&
           static_cast<std::int64_t>(NPAN) + NP <= MXPNL / 2 + 1;
}

int SurfaceModel::add_node(int IEL, double T, double Y, double Z, const double* P) {
    const int k = NODE;
    ZERIN_ASSERT(k >= 1 && k <= MXNOD, "surface model: node beyond the capacity");
    for (int i = 0; i < 3; ++i) XYZ[3 * (k - 1) + i] = P[i];
    OWNER[k - 1] = IEL;
    ETA[k - 1] = T;
    YZ[2 * (k - 1)] = Y;
    YZ[2 * (k - 1) + 1] = Z;
    ++NODE;
    return k;
}

void SurfaceModel::add_panel(std::initializer_list<int> NODES) {
    int pos = MPNPC[NPAN - 1];
    ZERIN_ASSERT(pos >= 1 && pos - 1 + static_cast<int>(NODES.size()) <= MXPNL,
                 "surface model: panel beyond the capacity");
    for (int k : NODES) MNPC[pos++ - 1] = k;
    // The end of this panel is also the start of the next: four nodes from position 9 fill 9 to 12
    // and leave 13 here.
    MPNPC[NPAN] = pos;
    ++NPAN;
}

void SurfaceModel::set_tag(int K, double TAG) {
    if (NROW >= 1) VAL[static_cast<std::int64_t>(K - 1) * NROW] = TAG;
}

double SurfaceModel::tag(int K) const {
    return NROW >= 1 ? VAL[static_cast<std::int64_t>(K - 1) * NROW] : 0.0;
}

bool SurfaceModel::ring_node_room(int& COUNT, int LIMIT, std::string_view HEADER, int LPU) const {
    // The count rises even on refusal, so the report shows LIMIT + 1.
    if (++COUNT > LIMIT) {
        report_max_nodes(LPU, HEADER, LIMIT, COUNT);
        return false;
    }
    if (!nodes_fit(1)) {
        report_full(LPU, HEADER, true, MXNOD);
        return false;
    }
    return true;
}

bool SurfaceModel::station_node_room(int& COUNT, int LIMIT, int A, int B, int C, std::string_view HEADER,
                                     int LPU, double& TAG) const {
    if (++COUNT > LIMIT) {
        trace_text(LPU, std::string(HEADER) + "\n*** Max Nodes Exceeded      ***", 256);
        return false;
    }
    int e = 0;
    PCKTAG(TAG, A, B, C, 1, LPU, e);
    if (e != 0) {
        trace_text(LPU, HEADER, 256);
        return false;
    }
    if (!nodes_fit(1)) {
        report_full(LPU, HEADER, true, MXNOD);
        return false;
    }
    return true;
}

int SurfaceModel::add_ring_node(int IEL, double T, double R, double PHI, const double* C,
                                const double* AXES) {
    const double y = R * std::cos(PHI), z = R * std::sin(PHI);
    double p[3];
    place_section_point(C, AXES, y, z, p);
    return add_node(IEL, T, y, z, p);
}

bool SurfaceModel::add_ring_panels(int FIRST, int NR, int NC, bool NEXT_FIRST, std::string_view HEADER,
                                   int LPU) {
    // Room for all NR - 1 intervals is tested before the first append, so a refusal leaves no
    // partial set of panels.
    if (!panels_fit((NR - 1) * NC, 4)) {
        report_full(LPU, HEADER, false, MXPNL);
        return false;
    }
    for (int i = 1; i < NR; ++i) {
        const int r0 = FIRST + (i - 1) * NC, r1 = r0 + NC;
        for (int j = 0; j < NC; ++j) {
            // The last node wraps to the first: with FIRST = 10, NC = 4, i = 1 and j = 3, the
            // quadrilateral joins 13, 10, 14 and 17.
            const int jn = (j + 1) % NC;
            // Both orders run round the quadrilateral in the same sense; only the starting corner
            // differs.
            if (NEXT_FIRST)
                add_panel({r0 + jn, r1 + jn, r1 + j, r0 + j});
            else
                add_panel({r0 + j, r0 + jn, r1 + jn, r1 + j});
        }
    }
    return true;
}

double station(const double* SEC, int I, int N) {
    if (SEC[21] > sp(0.001f)) return SEC[20 + I - 1];
    // Five stations give 0, 0.25, 0.5, 0.75 and 1; the N > 1 test avoids dividing by zero.
    return N > 1 ? static_cast<double>(I - 1) / (N - 1) : 0.0;
}

void report_full(int LPU, std::string_view HEADER, bool NODES, int CAP) {
    unit_write(LPU, HEADER);
    unit_write(LPU, std::string(NODES ? "   Surface model full, node capacity:"
                                      : "   Surface model full, panel list capacity:") +
                        ed::I(CAP, 10));
}

void report_max_nodes(int LPU, std::string_view HEADER, int LIMIT, int COUNT) {
    unit_write(LPU, HEADER);
    unit_write(LPU, "Max Nodes Exceeded, MXNODE & actual:" + ed::I(LIMIT, 6) + ed::I(COUNT, 6));
}

void place_section_point(const double* C, const double* T, double Y, double Z, double* P) {
    // The axial component is zero, so the point stays in the section plane through C.
    double v[3] = {0.0, Y, Z}, w[3];
    int ierr = 0; // a 3-vector turned by a 3 x 3 matrix: VECTRA's dimension check cannot fail
    VECTRA(T, v, w, 3, 3, 1, 2, 0, ierr);
    for (int i = 0; i < 3; ++i) P[i] = C[i] + v[i];
}

bool shift_centre(const double* E, double T, const double* SEC, int IW, const double* AXES, int LPU,
                  double* C) {
    if (!IMPFLG(SEC[0])) return true;
    int ierr = 0;
    // IW is a 1-based word number: IW = 11 reads SEC[10], SEC[11] and SEC[12].
    IMPCOO(nint(SEC[IW - 1]), SEC[IW], SEC[IW + 1], member_length(E), T, C, AXES, LPU, ierr);
    return ierr == 0;
}

double member_length(const double* E) {
    const double dx = E[3] - E[0], dy = E[4] - E[1], dz = E[5] - E[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int nint(double X) {
    // The comparison is negated so that NaN, which fails every comparison, also returns 0.
    if (!(std::fabs(X) < 2147483647.0)) return 0;
    return nint_code(X);
}

} // namespace zerin::surf
