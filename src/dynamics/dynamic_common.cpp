#include "dynamics/dynamic_common.hpp"

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "solver/prescribed_dofs.hpp"
#include "solver/solver_front.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"

#include <algorithm>
#include <string>

namespace zerin {

SystemProduct::SystemProduct(int isolvr, const int* msol, int neq)
    : ISOLVR(isolvr), MSOL(msol), NEQ(neq), y(static_cast<std::size_t>(std::max(neq, 1))),
      w(static_cast<std::size_t>(std::max(neq, 1))) {}

bool SystemProduct::mul(const double* A, const double* B, double* C, int FORM, int LPU, int& IERR) {
    if (NEQ < 1) return true;
    int e = 0;
    MPRMLT(ISOLVR, A, B, y.data(), w.data(), MSOL, NEQ, 1, 1, 1, LPU, e);
    if (e != 0) {
        IERR += e;
        return false;
    }
    for (int i = 0; i < NEQ; ++i) {
        switch (FORM) {
        case 1:
            C[i] = y[i];
            break;
        case 2:
            C[i] += y[i];
            break;
        case -1:
            C[i] = -y[i];
            break;
        default:
            C[i] -= y[i];
            break;
        }
    }
    return true;
}

void dyn_trace(int LPU, std::string_view TEXT) {
    std::int32_t unit[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    TRCSTR(unit, -1, TEXT, "Store");
}

int book_constraint_copy(std::int32_t* IW, double* RW, int NPDOF, int LPU) {
    const int nmmceq = SIZCTL.NMMCEQ;
    int pos = 0, e = 0;
    ARBOOK(IW, "TSCRA", pos, std::max(NPDOF + nmmceq, 1), "SKIP", "RE", LPU, e);
    if (e != 0) return 1;
    Ref1<double> tscra = ar_ref<double>(IW, RW, "TSCRA");
    if (nmmceq > 0) RVCOPY(ar_ref<const double>(IW, RW, "TTCC").data(), tscra.at(NPDOF + 1), nmmceq, 1, 1);
    if (NPDOF < 1) return 0;
    RVFILL(tscra.data(), NPDOF, 1, 1.0);
    PDICEQ(tscra.data(), tscra.at(NPDOF + 1), SIZCTL.NCEQ, NPDOF,
           ar_ref<const std::int32_t>(IW, RW, "MPMCEQ").data(),
           ar_ref<const std::int32_t>(IW, RW, "MMCEQ").data(),
           ar_ref<const std::int32_t>(IW, RW, "MPDOFS").data(), 1, LPU, e);
    if (e == 0) return 0;
    int ef = 0;
    ARFREE(IW, "TSCRA", "NOCLEAN", LPU, ef);
    return 2;
}

std::int32_t* dyn_mstru(std::int32_t* IW, double* RW) {
    return ar_ref<std::int32_t>(IW, RW, "MSTRU").data();
}

} // namespace zerin
