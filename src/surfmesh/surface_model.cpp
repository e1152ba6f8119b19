#include "surfmesh/surface_model.hpp"

#include <cmath>
#include <string>

#include "common/kernels.hpp"
#include "model/member_imperfections.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "surfmesh/line_mesh.hpp"

namespace zerin::surf {

bool SurfaceModel::nodes_fit(int N) const {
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
    MPNPC[NPAN] = pos;
    ++NPAN;
}

void SurfaceModel::set_tag(int K, double TAG) {
    if (NROW >= 1) VAL[static_cast<std::int64_t>(K - 1) * NROW] = TAG;
}

double SurfaceModel::tag(int K) const {
    return NROW >= 1 ? VAL[static_cast<std::int64_t>(K - 1) * NROW] : 0.0;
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
    double v[3] = {0.0, Y, Z}, w[3];
    int ierr = 0;
    VECTRA(T, v, w, 3, 3, 1, 2, 0, ierr);
    for (int i = 0; i < 3; ++i) P[i] = C[i] + v[i];
}

bool shift_centre(const double* E, double T, const double* SEC, int IW, const double* AXES, int LPU,
                  double* C) {
    if (!IMPFLG(SEC[0])) return true;
    int ierr = 0;
    IMPCOO(nint(SEC[IW - 1]), SEC[IW], SEC[IW + 1], member_length(E), T, C, AXES, LPU, ierr);
    return ierr == 0;
}

double member_length(const double* E) {
    const double dx = E[3] - E[0], dy = E[4] - E[1], dz = E[5] - E[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int nint(double X) {
    if (!(std::fabs(X) < 2147483647.0)) return 0;
    return static_cast<int>(std::lround(X));
}

} // namespace zerin::surf
