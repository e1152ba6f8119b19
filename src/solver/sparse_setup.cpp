#include "solver/sparse_setup.hpp"

#include <algorithm>

#include "solver/sparse_numbering.hpp"
#include "solver/sparse_ordering.hpp"
#include "solver/sparse_report.hpp"
#include "solver/sparse_symbolic.hpp"

namespace zerin {

namespace {
using i64 = std::int64_t;
} // namespace

int spr_setup(int* MSOL, int& NWSOL, const int* MNPEX, const int* MADOF, const int* MPMNPC, const int* MNPC,
              const int* MSC, const int* MPMCEQ, const int* MMCEQ, int* MPAR, int* MEQN, int LPU, i64& NEED,
              i64& AVAIL) {
    NEED = 0;
    AVAIL = NWSOL;
    const i64 ndof = MPAR[2], nw = NWSOL;
    int ierr = 0;
    // every space test in 64 bits: sections past 2**31-1 words fail the test instead of wrapping
    // -- 1: equation numbering and dof groups --
    if (nw - 61 < 3 * ndof) return 1;
    MSOL[0] = 11;
    MSOL[1] = 61;
    int* MSPAR = MSOL + 10;
    SPSPRP(MADOF, MNPEX, MPMNPC, MNPC, MPMCEQ, MMCEQ, MSC, LPU, MPAR, MSPAR, MEQN, MSOL + 60, ierr);
    if (ierr != 0) return 2;
    const i64 neq = MPAR[10], ng = MSPAR[5];
    // -- 2: element and group incidence --
    const i64 p3 = 61 + 2 * neq;
    if (nw - (p3 + MSPAR[34]) < 3 * ndof) return 1;
    MSOL[2] = static_cast<int>(p3);
    int* MSICA = MSOL + (p3 - 1);
    SPRSAS(MPAR, MPMNPC, MNPC, MADOF, MSC, MPMCEQ, MMCEQ, MEQN, MSPAR, MSICA, MSICA + MSPAR[34], LPU, ierr);
    if (ierr != 0) return 2;
    // -- 3: minimum-degree order --
    const i64 p4 = p3 + MSPAR[1];
    if (nw - p4 < std::max(MSPAR[36], MSPAR[37])) return 1;
    MSOL[3] = static_cast<int>(p4);
    int* MTREES = MSOL + (p4 - 1);
    SPRRNM(MSPAR, MSICA, MTREES, LPU, ierr);
    if (ierr != 0) return 2;
    // -- 4: tree, supernodes, storage plan --
    if (nw - (p4 + MSPAR[35]) < MSPAR[37]) return 1;
    double stats[4];
    SPRTRS(MSPAR, MSICA, MTREES, MEQN, MPAR[2], MTREES + MSPAR[35], stats, LPU, ierr);
    if (ierr != 0) return 2;
    // -- 5: symbolic factor --
    const i64 p5 = p4 + MSPAR[3], p6 = p5 + MSPAR[2];
    if (nw - p6 < 2 * neq + 3 * ng + 1) return 1;
    MSOL[4] = static_cast<int>(p5);
    MSOL[5] = static_cast<int>(p6);
    int* MSIFA = MSOL + (p5 - 1);
    SPRSMB(MSPAR, MSICA, MTREES, MSIFA, MEQN, MSOL + (p6 - 1), LPU, ierr);
    if (ierr != 0) return 2;
    MSOL[5] = static_cast<int>(p5 + MSPAR[2]);
    // -- 6: equation maps and section positions --
    SPRPTR(MSICA, MTREES, MEQN, MPAR, MSPAR, MSOL + 60, LPU, ierr);
    if (ierr != 0) return 2;
    return spr_setup_tail(MSOL, NWSOL, MPAR, LPU, NEED, AVAIL);
}

int spr_setup_tail(int* MSOL, int& NWSOL, int* MPAR, int LPU, i64& NEED, i64& AVAIL) {
    int* MSPAR = MSOL + 10;
    const i64 neq = MSPAR[7], p6 = MSOL[5];
    NEED = 0;
    AVAIL = NWSOL;
    // -- 7: IWORK, then the diagonal addresses --
    const i64 p7 = p6 + std::max<i64>({MSPAR[13] + 1LL, MSPAR[38], MSPAR[12]});
    // the diagonal addresses take NEQ words behind IWORK: tested too, so they stay inside MSOL
    if (p7 + neq > SPR_MAXLEN) NEED = p7 + neq;
    if (NWSOL < p7 + neq) return 1;
    const i64 sm = neq + MSPAR[15];
    if (sm > SPR_MAXLEN) { // SM positions are 4-byte words too
        NEED = sm;
        AVAIL = SPR_MAXLEN;
        return 1;
    }
    // IWORK is scratch of the factorisation, and the structure's last word (P7 + NEQ) is booked but
    // holds nothing: both cleared, so that the stored MSOL holds no word nobody wrote
    std::fill(MSOL + (p6 - 1), MSOL + (p7 - 1), 0);
    MSOL[p7 + neq - 1] = 0;
    MSOL[6] = static_cast<int>(p7);
    MSOL[7] = static_cast<int>(p7 + neq);
    MSOL[8] = MSOL[9] = 0;
    MPAR[10] = static_cast<int>(neq);
    MPAR[11] = static_cast<int>(sm);
    // -- 8: diagonal addresses --
    int ierr = 0;
    SPRDG1(MSPAR, MSOL + (MSOL[3] - 1), MSOL + (MSOL[4] - 1), MSOL + (p7 - 1), LPU, ierr);
    if (ierr != 0) return 2;
    NWSOL = static_cast<int>(p7 + neq);
    return 0;
}

} // namespace zerin
