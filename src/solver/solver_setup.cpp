#include "solver/solver_setup.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/error_report.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "solver/assembly.hpp"
#include "solver/equation_numbering.hpp"
#include "solver/renumbering.hpp"
#include "solver/solver_front.hpp"
#include "solver/sparse_setup.hpp"

namespace zerin {

namespace {

// The numbering faults in the assembly reporter's codes: 1-6 with the dof numbers in dof order
// (PRASS), 21-26 with the dof's position and node in a new node order (PRASSX).
void report_skyline(bool node_order, EqnFault fault, const EqnFaultAt& at, int lpu, int& ierr) {
    const int base = node_order ? 20 : 0;
    // in a new node order a dof is named by its position in the node and the node's number
    const int v1 = node_order ? at.pos : at.dof, v2 = node_order ? at.node : 0;
    switch (fault) {
    case EqnFault::BadStatus:
        return ASMERR(base + 1, v1, v2, lpu, ierr);
    case EqnFault::TooManyMasters:
        return ASMERR(base + 2, v1, node_order ? v2 : at.masters, lpu, ierr);
    case EqnFault::SlaveOutside:
        return ASMERR(base + 3, at.dof, 0, lpu, ierr);
    case EqnFault::SlaveNotFree:
        return ASMERR(base + 4, v1, v2, lpu, ierr);
    case EqnFault::BadMasterList:
        return ASMERR(base + 5, 0, 0, lpu, ierr);
    case EqnFault::MasterNotFree:
        return ASMERR(base + 6, v1, v2, lpu, ierr);
    }
}

void report_dof_order(EqnFault fault, const EqnFaultAt& at, int lpu, int& ierr) {
    report_skyline(false, fault, at, lpu, ierr);
}

void report_node_order(EqnFault fault, const EqnFaultAt& at, int lpu, int& ierr) {
    report_skyline(true, fault, at, lpu, ierr);
}

// PRASS: MEQN cleared for the suppressed dofs only; too many masters is looked for first.
constexpr EqnRules kDofOrder{
    .clear_all = false, .slave_first = false, .each_master = false, .report = report_dof_order};
// PRASSX: every MEQN cleared, since the node walk tests for numbers given twice.
constexpr EqnRules kNodeOrder{
    .clear_all = true, .slave_first = true, .each_master = false, .report = report_node_order};

// Skyline pointers from the element equation lists, and MPAR(12) to MPAR(14).
void build_profile(const int* MADOF, const int* MPMNPC, const int* MNPC, const int* MPMCEQ, const int* MMCEQ,
                   int* MPAR, int* IWORK, const int* MEQN, int* MSKY) {
    const int nnod = MPAR[0], nel = MPAR[1], neq = MPAR[10];
    for (int j = 1; j <= neq; ++j) MSKY[j - 1] = j;
    int mas[MAXMAS];
    for (int e = 1; e <= nel; ++e) {
        int ndof = 0, ncmas = 0, npres = 0;
        const int p0 = MPMNPC[e - 1];
        ELMEQN(MADOF, &MNPC[p0 - 1], MPMCEQ, MEQN, MPMNPC[e] - p0, IWORK, ndof, ncmas, npres);
        // -- the smallest equation the element couples --
        int f = INT_MAX;
        for (int k = 0; k < ndof; ++k) {
            const int q = IWORK[k];
            if (q > 0) {
                f = std::min(f, q);
            } else if (q < 0) {
                int n = 0;
                CEQMAS(MPMCEQ, MMCEQ, MEQN, -q, mas, n);
                for (int i = 0; i < n; ++i) f = std::min(f, mas[i]);
            }
        }
        if (f == INT_MAX) continue;
        // -- lower every coupled column to it --
        for (int k = 0; k < ndof; ++k) {
            const int q = IWORK[k];
            if (q > 0) {
                MSKY[q - 1] = std::min(MSKY[q - 1], f);
            } else if (q < 0) {
                int n = 0;
                CEQMAS(MPMCEQ, MMCEQ, MEQN, -q, mas, n);
                for (int i = 0; i < n; ++i) MSKY[mas[i] - 1] = std::min(MSKY[mas[i] - 1], f);
            }
        }
    }
    int hmax = 0, jmax = 0, prev = 0;
    for (int j = 1; j <= neq; ++j) {
        const int h = j - MSKY[j - 1] + 1;
        MSKY[j - 1] = prev + h;
        prev = MSKY[j - 1];
        if (h > hmax) {
            hmax = h;
            jmax = j;
        }
    }
    MPAR[11] = neq > 0 ? MSKY[neq - 1] : 0;
    MPAR[12] = hmax;
    int node = 0;
    for (int n = 1; n <= nnod && node == 0 && jmax > 0; ++n)
        for (int d = MADOF[n - 1]; d < MADOF[n]; ++d)
            if (MEQN[d - 1] == jmax) node = n;
    MPAR[13] = node;
}

void mprass_error(int lpu, std::string_view msg) {
    if (lpu <= 0) return;
    error_in(lpu, "MPRASS");
    if (msg.empty()) return;
    unit_write(lpu, "");
    unit_write(lpu, std::string("  ") + std::string(msg));
}

void scratch_exceeded(int lpu, int isolvr, std::int64_t required, bool with_required,
                      std::int64_t available) {
    mprass_error(lpu, "*** Scratch space exceeded  ****");
    if (lpu <= 0) return;
    unit_write(lpu, "      Solver                    : " + ed::I(isolvr, 10));
    if (with_required) unit_write(lpu, "      Required scratch space    : " + ed::I(required, 10));
    unit_write(lpu, "      Available space           : " + ed::I(available, 10));
}

// -- skyline set-up in a profile-reducing node order (solver word -1) --

// MSOL: word 1 = 6 (the new node numbers from word 6), word 2 = NNOD+6 (work of the equation
// numbering, max(NNOD, 1000) words), word 3 = G (work of the renumbering, D words), word 4 = G+D
// (where the skyline pointers are built before they move to word 1).
void skyline_in_node_order(int* MSOL, int& NWSOL, const int* MNPEX, const int* MADOF, const int* MPMNPC,
                           const int* MNPC, const int* MSC, const int* MPMCEQ, const int* MMCEQ, int* MPAR,
                           int* MEQN, int LPU, int& IERR) {
    const int nnod = MPAR[0], nel = MPAR[1], ndof = MPAR[2];
    const long long g = std::max(nnod, MXEDOF) + nnod + 6, d = nnod + 56LL * nel + 100;
    if (NWSOL < ndof + g + d) {
        scratch_exceeded(LPU, -1, 0, false, NWSOL);
        --IERR;
        return;
    }
    MSOL[0] = 6;
    MSOL[1] = nnod + 6;
    MSOL[2] = static_cast<int>(g);
    MSOL[3] = static_cast<int>(g + d);
    int* newnum = MSOL + 5;
    int* work = MSOL + nnod + 5;
    int* msky = MSOL + g + d - 1;
    for (int n = 1; n <= nnod; ++n) newnum[n - 1] = n;
    int start = 0, perc = 100, local = 0;
    SWSNUM(MPMNPC, MNPC, MNPEX, MSC, MADOF, MSOL + g - 1, newnum, nnod, nel, static_cast<int>(d), 1, LPU, 0,
           start, perc, local);
    if (local != 0) {
        mprass_error(LPU, "");
        --IERR;
        return;
    }
    // list-directed records: a leading blank, a blank before the number's I11 and after it
    const std::string line =
        std::string(" ") + "   > New PROFILE Length is" + ed::list(perc) + " % of the Old";
    unit_write(6, " **** Node Renumbering: SWSNUM routine ....");
    unit_write(6, line);
    unit_write(6, "");
    if (LPU > 0) {
        unit_write(LPU, "");
        unit_write(LPU, line);
    }
    // an order that does not shrink the node profile would only make the factorisation dearer
    if (perc >= 100)
        for (int n = 1; n <= nnod; ++n) newnum[n - 1] = n;
    PRASSX(MADOF, MNPEX, MPMNPC, MNPC, MSC, MPMCEQ, MMCEQ, newnum, LPU, MPAR, work, MEQN, msky, local);
    if (local != 0) {
        mprass_error(LPU, "");
        --IERR;
        return;
    }
    std::copy(msky, msky + MPAR[10], MSOL);
    NWSOL = MPAR[10];
}

} // namespace

void PRASS(const int* MADOF, const int* MPMNPC, const int* MNPC, const int* MSC, const int* MPMCEQ,
           const int* MMCEQ, int LPU, int* MPAR, int* IWORK, int* MEQN, int* MSKY, int& IERR) {
    const int nnod = MPAR[0], nel = MPAR[1], ndof = MPAR[2];
    if (MADOF[nnod] - 1 != ndof) {
        ASMERR(7, MADOF[nnod] - 1, 0, LPU, IERR);
        return;
    }
    MPAR[14] = MPMNPC[nel] - 1;
    if (!check_dofs(MADOF, nullptr, MSC, MPMCEQ, MMCEQ, MPAR, MEQN, LPU, kDofOrder, IERR)) return;
    number_in_dof_order(MSC, MPAR, MEQN);
    build_profile(MADOF, MPMNPC, MNPC, MPMCEQ, MMCEQ, MPAR, IWORK, MEQN, MSKY);
}

void PRASSX(const int* MADOF, const int* MNPEX, const int* MPMNPC, const int* MNPC, const int* MSC,
            const int* MPMCEQ, const int* MMCEQ, const int* MNNN, int LPU, int* MPAR, int* IWORK, int* MEQN,
            int* MSKY, int& IERR) {
    const int nnod = MPAR[0], nel = MPAR[1], ndof = MPAR[2];
    if (MADOF[nnod] - 1 != ndof) {
        ASMERR(27, MADOF[nnod] - 1, 0, LPU, IERR);
        return;
    }
    MPAR[14] = MPMNPC[nel] - 1;
    if (!check_dofs(MADOF, MNPEX, MSC, MPMCEQ, MMCEQ, MPAR, MEQN, LPU, kNodeOrder, IERR)) return;
    // -- the new node numbers must be a permutation of 1..NNOD --
    for (int n = 1; n <= nnod; ++n) {
        const int k = MNNN[n - 1];
        if (k < 1 || k > nnod) { // a number below 1 would index before the node list
            ASMERR(28, MNPEX[n - 1], k, LPU, IERR);
            return;
        }
    }
    std::fill(IWORK, IWORK + nnod, 0);
    for (int n = 1; n <= nnod; ++n) {
        int& slot = IWORK[MNNN[n - 1] - 1];
        if (slot != 0) { // two nodes on one place would leave another place empty
            ASMERR(29, 0, 0, LPU, IERR);
            return;
        }
        slot = n;
    }
    // -- number the dofs node by node in the new order --
    int n1 = 0, n2 = MPAR[3];
    for (int p = 1; p <= nnod; ++p) {
        const int n = IWORK[p - 1];
        for (int d = MADOF[n - 1]; d < MADOF[n]; ++d) {
            const int s = MSC[d - 1];
            if (s != 1 && s != 2) continue;
            if (MEQN[d - 1] != 0) {
                ASMERR(29, 0, 0, LPU, IERR);
                if (s == 1) return;
                continue;
            }
            MEQN[d - 1] = s == 1 ? ++n1 : ++n2;
        }
    }
    build_profile(MADOF, MPMNPC, MNPC, MPMCEQ, MMCEQ, MPAR, IWORK, MEQN, MSKY);
}

void MPRASS(int ISOLVR, int* MSOL, int& NWSOL, const int* MNPEX, const int* MADOF, const int* MPMNPC,
            const int* MNPC, const int* MSC, const int* MPMCEQ, const int* MMCEQ, int* MPAR, int* MEQN,
            int LPU, int& IERR) {
    // -- largest element, for the fixed equation list of the assembly --
    const int nel = MPAR[1];
    int largest = 0;
    for (int e = 1; e <= nel; ++e) {
        int n = 0;
        for (int p = MPMNPC[e - 1]; p < MPMNPC[e]; ++p) n += MADOF[MNPC[p - 1]] - MADOF[MNPC[p - 1] - 1];
        largest = std::max(largest, n);
    }
    MPAR[19] = largest;
    if (largest > MXEDOF) {
        scratch_exceeded(LPU, ISOLVR, largest, true, MXEDOF);
        --IERR;
        return;
    }
    if (ISOLVR == -1) {
        skyline_in_node_order(MSOL, NWSOL, MNPEX, MADOF, MPMNPC, MNPC, MSC, MPMCEQ, MMCEQ, MPAR, MEQN, LPU,
                              IERR);
        return;
    }
    if (ISOLVR == 2) {
        // sparse structure: numbering, dof groups, ordering, tree and symbolic factor
        std::int64_t need = 0, avail = 0;
        const int r = spr_setup(MSOL, NWSOL, MNPEX, MADOF, MPMNPC, MNPC, MSC, MPMCEQ, MMCEQ, MPAR, MEQN, LPU,
                                need, avail);
        if (r == 1) scratch_exceeded(LPU, ISOLVR, need, need > 0, avail);
        if (r == 2) mprass_error(LPU, "");
        if (r != 0) --IERR;
        return;
    }
    if (ISOLVR != 1) {
        mprass_error(LPU, "*** ILLEGAL SOLVER  : " + ed::I(ISOLVR, 10));
        --IERR;
        return;
    }
    if (NWSOL < MPAR[2]) {
        scratch_exceeded(LPU, ISOLVR, 0, false, NWSOL);
        --IERR;
        return;
    }
    int work[MXEDOF];
    int local = 0;
    PRASS(MADOF, MPMNPC, MNPC, MSC, MPMCEQ, MMCEQ, LPU, MPAR, work, MEQN, MSOL, local);
    if (local != 0) {
        mprass_error(LPU, "");
        --IERR;
        return;
    }
    NWSOL = MPAR[10];
}

void MKPDOF(const int* MEQN, const int* MPMCEQ, const int* MPAR, int* MPDOFS, int LPU, int& IERR) {
    int count = 0;
    for (int d = 1; d <= MPAR[2]; ++d) {
        const int e = MEQN[d - 1];
        if (e < 0 && MPMCEQ[-e] - MPMCEQ[-e - 1] == 1) {
            // the list has MPAR(9) words: more prescribed dofs are counted but not written
            if (count < MPAR[8]) MPDOFS[count] = d;
            ++count;
        }
    }
    if (count == MPAR[8]) return;
    IERR = -1;
    if (LPU <= 0) return;
    unit_write(LPU, "");
    unit_write(LPU, "  *** ERROR IN MKPDOF ***");
    unit_write(LPU, "  Number of prescribed dofs out of order ! ");
    unit_write(LPU, "  No of Prescribed dofs counted             :  " + ed::I(count, 6));
    unit_write(LPU, "  No of Prescribed dofs according to *MPAR* :  " + ed::I(MPAR[8], 6));
}

} // namespace zerin
