#include "elements/framework/element_transitions.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "model/region_tests.hpp"
#include "platform/edit.hpp"

namespace zerin {
namespace {

constexpr int kMeanOfNodes = -999;

// One line through the error trace with LPU as its unit word.
void trace_line(int LPU, const std::string& text) {
    std::int32_t unit[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    TRCSTR(unit, -1, std::string_view(text), "Store");
}

// First element other than ISELF at NODE whose type is 491 or 15; 0 when none.
int master_at(int NODE, int ISELF, int NEL, const int* MNPC, const int* MPMNPC, const int* MELTYP,
              std::vector<int>& list) {
    int nconn = 0;
    ELCONN(NODE, NEL, MNPC, MPMNPC, nconn, list.data());
    for (int k = 0; k < nconn; ++k) {
        const int e = list[k];
        if (e != ISELF && (MELTYP[e - 1] == kBeamSpringType || MELTYP[e - 1] == kBeamType)) return e;
    }
    return 0;
}

// Determinant of a 3 x 3 matrix stored by columns.
double det3(const double* A) {
    return A[0] * (A[4] * A[8] - A[7] * A[5]) - A[3] * (A[1] * A[8] - A[7] * A[2]) +
           A[6] * (A[1] * A[5] - A[4] * A[2]);
}

// The rotation nearest to A (its orthogonal polar factor), by the iteration A := (A + A^-T)/2,
// which leaves a rotation as it is. A matrix too far from a rotation (determinant not positive)
// is left unchanged and false is returned.
bool nearest_rotation(double* A) {
    for (int it = 0; it < 50; ++it) {
        const double d = det3(A);
        if (!(d > 1e-12)) return false;
        // A^-T = cofactor matrix / det
        double c[9];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
                c[i + 3 * j] = A[i1 + 3 * j1] * A[i2 + 3 * j2] - A[i1 + 3 * j2] * A[i2 + 3 * j1];
            }
        double change = 0.0;
        for (int k = 0; k < 9; ++k) {
            const double next = 0.5 * (A[k] + c[k] / d);
            change = std::max(change, std::abs(next - A[k]));
            A[k] = next;
        }
        if (change < 1e-15) break;
    }
    return true;
}

} // namespace

void Init_ElmTrans(int NEL, const int* MNPC, const int* MPMNPC, double* TROT_INI, const int* MELTRANS,
                   const int* MELTYP, const int* MELEX, const int* MNPEX, int LPU, int& IERR) {
    std::vector<int> list(static_cast<std::size_t>(std::max(MPMNPC[NEL] - 1, 1)));
    for (int iel = 1; iel <= NEL; ++iel) {
        const int code = MELTRANS[iel - 1];
        const int type = MELTYP[iel - 1];
        if (code == 0 || (type != kTwoNodeSpringType && type != kBeamCurveSpringType)) continue;
        const int p0 = MPMNPC[iel - 1];
        const int nenod = MPMNPC[iel] - p0;
        const auto node_of_end = [&](int end) {
            return end >= 1 && end <= nenod ? MNPC[p0 - 1 + end - 1] : 0;
        };
        int master = 0;
        if (code < 0 && code != kMeanOfNodes) {
            const int end = -code;
            const int node = node_of_end(end);
            if (node > 0) master = master_at(node, iel, NEL, MNPC, MPMNPC, MELTYP, list);
            if (master == 0) {
                IERR = -1;
                trace_line(
                    LPU,
                    "*** ERROR IN Init_ElmTrans        ***\n No Master Elements Found For Elem : " +
                        ed::I(MELEX[iel - 1], 8) + "\n Specified Local Spring Element End: " + ed::I(end, 8) +
                        "\n Found  Node                       : " + ed::I(node > 0 ? MNPEX[node - 1] : 0, 8));
                return;
            }
        } else {
            for (int end = 1; end <= 2 && master == 0; ++end) {
                const int node = node_of_end(end);
                if (node > 0) master = master_at(node, iel, NEL, MNPC, MPMNPC, MELTYP, list);
            }
            if (master == 0) continue; // the spring keeps its own axes
        }
        for (int k = 0; k < 9; ++k) TROT_INI[9 * (iel - 1) + k] = TROT_INI[9 * (master - 1) + k];
    }
}

void Update_ElmTrans00(int NEL, const int* MNPC, const int* MPMNPC, const double* TROT_INI,
                       const double* ROTNOD, double* TROT, const int* MELTRANS, int /*LPU*/, int& /*IERR*/) {
    for (int iel = 1; iel <= NEL; ++iel)
        if (MELTRANS[iel - 1] != 0) REFTRN(iel, MNPC, MPMNPC, TROT_INI, ROTNOD, TROT, MELTRANS[iel - 1]);
}

void REFTRN(int IEL, const int* MNPC, const int* MPMNPC, const double* TROT_INI, const double* ROTNOD,
            double* TROT, int ICODE) {
    const int p0 = MPMNPC[IEL - 1];
    const int nenod = MPMNPC[IEL] - p0;
    double r[9];
    if (ICODE == kMeanOfNodes) {
        for (double& v : r) v = 0.0;
        for (int n = 0; n < nenod; ++n)
            for (int k = 0; k < 9; ++k) r[k] += ROTNOD[9 * (MNPC[p0 - 1 + n] - 1) + k] / nenod;
        // The entry mean of rotations is no rotation; its nearest rotation is. Should the nodes have
        // turned so far apart that the mean has no orientation, the first node's rotation is used.
        if (!nearest_rotation(r))
            for (int k = 0; k < 9; ++k) r[k] = ROTNOD[9 * (MNPC[p0 - 1] - 1) + k];
    } else {
        const int node = ICODE > 0 ? ICODE : MNPC[p0 - 1 + (-ICODE) - 1];
        for (int k = 0; k < 9; ++k) r[k] = ROTNOD[9 * (node - 1) + k];
    }
    const double* a = TROT_INI + 9 * (IEL - 1);
    double* t = TROT + 9 * (IEL - 1);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t[i + 3 * j] = a[i] * r[3 * j] + a[i + 3] * r[3 * j + 1] + a[i + 6] * r[3 * j + 2];
}

} // namespace zerin
