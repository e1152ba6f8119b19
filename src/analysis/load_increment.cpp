/*
 * Builds the right-hand side DR of one solver pass out of nodal force vectors. LOAD turns the
 * element load vectors into six nodal forces per node, bundles the equation arrays into an
 * EquationMap and hands over to LOAD_INC for ITER 0 or to LOAD_ITR for other passes. Both first
 * overwrite DR and then let NV2EQ add nodal vectors to it, so the overwrite has to stay ahead of
 * the additions. LOAD also books TSCRA, in which LOAD_INC forms the loads of prescribed
 * displacements. A failure travels upward as -1, and the levels it passes write their own
 * messages.
 */
#include "analysis/load_increment.hpp"

#include "common/control_blocks.hpp"
#include "common/kernels.hpp"
#include "elements/dispatch/x_dispatch.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "solver/assembly.hpp"
#include "solver/prescribed_dofs.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace zerin {

namespace {

void label_error(int LPU, const char* routine, int label, const char* text) {
    unit_write(LPU, std::string("*** ERROR IN  ") + routine + "  AT LABEL " + ed::I(label, 5) + " ***");
    unit_write(LPU, text);
}

} // namespace

void NV2EQ(int NNP, const double* V, double* E, int ITRANS, const int* MPAR, const int* MADOF,
           const int* MEQN, const double* TTCC, const int* MPMCEQ, const int* MMCEQ, const int* MNT,
           const double* TROT, double SIGN, int LPU, int& IERR) {
    double vn[6], work[6];
    for (int n = 1; n <= NNP; ++n) {
        // The difference of two neighbouring MADOF entries is the node's dof count, so 7 followed
        // by 13 gives 6. V keeps a stride of 6 whatever the count: a node with 3 dofs reads the
        // first three of its six values. The cap keeps vn within bounds.
        const int nd = std::min(6, MADOF[n] - MADOF[n - 1]);
        for (int k = 0; k < nd; ++k) vn[k] = SIGN < 0.0 ? -V[6 * (n - 1) + k] : V[6 * (n - 1) + k];
        int e = 0;
        if (ITRANS == 1 && MNT != nullptr && MNT[n - 1] > 0 && nd >= 3) {
            // MNT is a 1-based number into blocks of nine reals, so MNT = 3 starts at TROT + 18.
            // VECTRA is called once for components 1 to 3 and again from component 4, the latter
            // just for nodes with six dofs.
            const double* t = TROT + 9 * (MNT[n - 1] - 1);
            VECTRA(t, vn, work, nd, 3, 1, 1, LPU, e);
            if (nd >= 6) VECTRA(t, vn, work, nd, 3, 4, 1, LPU, e);
        }
        if (e == 0) NVADEQ(vn, TTCC, MPAR, MADOF, MEQN, MPMCEQ, MMCEQ, n, LPU, E, e);
        // The first failing node ends the loop, and what earlier nodes added stays in E. IERR is
        // left alone on success, so a caller can pass one flag through several calls and test it
        // once at the end.
        if (e != 0) {
            unit_write(LPU, "*** ERROR IN NV2EQ  ***");
            IERR = -1;
            return;
        }
    }
}

void ADDEQV(const int* IDX, double VAL, int IDOF, double* E, int MODE) {
    if (IDOF <= 0) return;
    // IDX holds 1-based equation numbers, hence the -1 on E. In MODE 2 its seventh entry says
    // where the table starts: with IDOF = 2 and IDX[6] = 8 the equation is read from IDX[8], the
    // ninth entry.
    if (MODE == 1)
        E[IDX[IDOF - 1] - 1] += VAL;
    else if (MODE == 2)
        E[IDX[IDOF + IDX[6] - 2] - 1] += VAL;
}

void LOAD_INC(int IDYNSW, int NNP, int NEQ, int NCEQ, int NPDOF, double* DR, double* DRNO,
              const double* CLOADI, const EquationMap& M, const int* MPDOFS, const double* SKIE, double* DRPD,
              double* TSCRA, const double* ELOADS, int LPU, int& IERR) {
    const int *MPAR = M.MPAR, *MADOF = M.MADOF, *MEQN = M.MEQN, *MPMCEQ = M.MPMCEQ, *MMCEQ = M.MMCEQ,
              *MNT = M.MNT;
    double* TTCC = M.TTCC;
    const double* TROT = M.TROT;
    IERR = 0;
    RVFILL(DR, NEQ, 1, 0.0);
    int e = 0;
    NV2EQ(NNP, ELOADS, DR, 1, MPAR, MADOF, MEQN, TTCC, MPMCEQ, MMCEQ, MNT, TROT, 1.0, LPU, e);
    NV2EQ(NNP, CLOADI, DR, 1, MPAR, MADOF, MEQN, TTCC, MPMCEQ, MMCEQ, MNT, TROT, 1.0, LPU, e);
    // DRNO takes CLOADI without the element loads, so it is cleared and filled in a pass of its
    // own; a copy of DR would bring ELOADS along.
    RVFILL(DRNO, NEQ, 1, 0.0);
    NV2EQ(NNP, CLOADI, DRNO, 1, MPAR, MADOF, MEQN, TTCC, MPMCEQ, MMCEQ, MNT, TROT, 1.0, LPU, e);
    if (e != 0) {
        label_error(LPU, "LOAD_INC", 900, "   Error allocating scratch array ");
        IERR = -1;
        return;
    }
    if (IDYNSW > 0 || NPDOF < 1) return;
    RVFILL(TSCRA, NEQ, 1, 0.0);
    PDICEQ(DRPD, TTCC, NCEQ, NPDOF, MPMCEQ, MMCEQ, MPDOFS, -1, LPU, e);
    if (e != 0) {
        label_error(LPU, "LOAD_INC", 902, "   Error return from PDICEQ");
        IERR = -1;
        return;
    }
    // The product has NEQ rows and is formed in TSCRA because DR already holds the other loads;
    // the next step adds the two.
    MATPRD(SKIE, DRPD, TSCRA, NEQ, NPDOF, 1, 0);
    RVLINC(DR, TSCRA, DR, NEQ, 1, 1.0);
}

void LOAD_ITR(int NNP, int NEQ, double* DR, const double* RNO, const double* REAC, const EquationMap& M,
              const double* ELOADS, int LPU, int& IERR) {
    const int *MPAR = M.MPAR, *MADOF = M.MADOF, *MEQN = M.MEQN, *MPMCEQ = M.MPMCEQ, *MMCEQ = M.MMCEQ,
              *MNT = M.MNT;
    double* TTCC = M.TTCC;
    const double* TROT = M.TROT;
    IERR = 0;
    // The copy replaces all NEQ values, so DR needs no clearing. For one free dof in global axes
    // with RNO 100, REAC 90 and ELOADS 5, DR ends as 100 - 90 + 5 = 15.
    RVCOPY(RNO, DR, NEQ, 1, 1);
    int e = 0;
    NV2EQ(NNP, REAC, DR, 1, MPAR, MADOF, MEQN, TTCC, MPMCEQ, MMCEQ, MNT, TROT, -1.0, LPU, e);
    NV2EQ(NNP, ELOADS, DR, 1, MPAR, MADOF, MEQN, TTCC, MPMCEQ, MMCEQ, MNT, TROT, 1.0, LPU, e);
    if (e != 0) {
        label_error(LPU, "LOAD_ITR", 900, "   Error allocating scratch array ");
        IERR = -1;
    }
}

void NodalToEquations(std::int32_t* IW, double* RW, const double* V, double* E, double SIGN, int LPU,
                      int& IERR) {
    // ITRANS is fixed at 1. The constraint and node-axis arrays are looked up as optional, the
    // other three as required, and V must hold 6 NNP reals.
    NV2EQ(
        SIZCTL.NNP, V, E, 1, ar_ref<const std::int32_t>(IW, RW, "MPAR").data(),
        ar_ref<const std::int32_t>(IW, RW, "MADOF").data(), ar_ref<const std::int32_t>(IW, RW, "MEQN").data(),
        ar_opt<const double>(IW, RW, "TTCC").data(), ar_opt<const std::int32_t>(IW, RW, "MPMCEQ").data(),
        ar_opt<const std::int32_t>(IW, RW, "MMCEQ").data(), ar_opt<const std::int32_t>(IW, RW, "MNT").data(),
        ar_opt<const double>(IW, RW, "TROT").data(), SIGN, LPU, IERR);
}

void LOAD(std::int32_t* IW, double* RW, int ITER, int LPU, int& IERR) {
    const int nnp = SIZCTL.NNP, neq = SIZCTL.NEQ, nel = SIZCTL.NEL;
    auto fail = [&] {
        unit_write(LPU, "*** ERROR IN  LOAD AT LABEL " + ed::I(900, 5) + " ***");
        IERR = -1;
    };
    // With no equations there is nothing to build, and IERR keeps the value the caller gave it.
    if (neq < 1) return;
    int e = 0;
    const int npdof = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::NPDOF, LPU, e);
    // The element load vectors as nodal forces (global axes), 6 per node.
    int pos = 0;
    ARBOOK(IW, "TSCRA", pos, std::max(6 * nnp, neq), "SKIP", "RE", LPU, e);
    if (e != 0) return fail();
    // Starts at zero so that a model without elements contributes nothing when LOAD_INC or
    // LOAD_ITR adds it.
    std::vector<double> eloads(static_cast<std::size_t>(6 * nnp), 0.0);
    if (nel > 0) {
        MKINTF(IW, RW, ar_ref<const double>(IW, RW, "DQL").data(),
               ar_ref<const std::int32_t>(IW, RW, "MPEVEC").data(), eloads.data(), LPU, e);
        if (e != 0) {
            label_error(LPU, ITER == 0 ? "LOAD_INC" : "LOAD_ITR", 900, "   Error allocating scratch array ");
            return fail();
        }
    }
    Ref1<double> tscra = ar_ref<double>(IW, RW, "TSCRA");
    RVFILL(tscra.data(), std::max(6 * nnp, neq), 1, 0.0);
    const EquationMap m{.MPAR = ar_ref<const std::int32_t>(IW, RW, "MPAR").data(),
                        .MADOF = ar_ref<const std::int32_t>(IW, RW, "MADOF").data(),
                        .MEQN = ar_ref<const std::int32_t>(IW, RW, "MEQN").data(),
                        .TTCC = ar_opt<double>(IW, RW, "TTCC").data(),
                        .MPMCEQ = ar_opt<const std::int32_t>(IW, RW, "MPMCEQ").data(),
                        .MMCEQ = ar_opt<const std::int32_t>(IW, RW, "MMCEQ").data(),
                        .MNT = ar_opt<const std::int32_t>(IW, RW, "MNT").data(),
                        .TROT = ar_opt<const double>(IW, RW, "TROT").data()};
    int ec = 0;
    if (ITER == 0) {
        // This repeats the condition under which LOAD_INC goes on past its early return. Keep the
        // two in step: otherwise LOAD_INC would work with the null pointers passed here.
        const bool pres = npdof > 0 && SIZCTL.IDYNSW <= 0;
        LOAD_INC(SIZCTL.IDYNSW, nnp, neq, SIZCTL.NCEQ, npdof, ar_ref<double>(IW, RW, "DR").data(),
                 ar_ref<double>(IW, RW, "DRNO").data(), ar_ref<const double>(IW, RW, "CLOADI").data(), m,
                 pres ? ar_ref<const std::int32_t>(IW, RW, "MPDOFS").data() : nullptr,
                 pres ? ar_ref<const double>(IW, RW, "SKIE").data() : nullptr,
                 pres ? ar_ref<double>(IW, RW, "DRPD").data() : nullptr, tscra.data(), eloads.data(), LPU,
                 ec);
    } else {
        LOAD_ITR(nnp, neq, ar_ref<double>(IW, RW, "DR").data(), ar_ref<const double>(IW, RW, "RNO").data(),
                 ar_ref<const double>(IW, RW, "REAC").data(), m, eloads.data(), LPU, ec);
    }
    if (ec != 0) return fail();
    ARFREE(IW, "TSCRA", "CLEAN", LPU, e);
    if (e != 0) return fail();
}

} // namespace zerin
