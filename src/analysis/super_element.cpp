#include "analysis/super_element.hpp"

#include <algorithm>
#include <string>

#include "analysis/stiffness_assembly.hpp"
#include "common/control_blocks.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "solver/assembly.hpp"
#include "solver/pivot_report.hpp"
#include "solver/skyline_solver.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"

namespace zerin {

namespace {

using I32 = std::int32_t;

// Listing record fields: the keyword in 8 columns, integers I8, reals 1PE15.7, six reals a line.
std::string ints(std::string_view key, std::initializer_list<std::int64_t> v) {
    std::string s = ed::A(key);
    s.resize(8, ' ');
    for (auto x : v) s += ed::I(x, 8);
    return s;
}

void fail(int LPU, std::initializer_list<std::string> extra, int& IERR) {
    unit_write(LPU, "**** ERROR IN ROUTINE - SUBSTR ****");
    for (const auto& l : extra) unit_write(LPU, l);
    --IERR;
}

void failed_in(int LPU, std::string_view ROUTINE, int& IERR) {
    std::string r(ROUTINE);
    r.resize(6, ' ');
    fail(LPU, {"**** Error Return from Routine: " + r}, IERR);
}

} // namespace

void SUBNOD(int NNP, const I32* NBOUN, const I32* MNPEX, int MAXN, I32* LIST, int& NSUP, int& IERR) {
    NSUP = 0;
    IERR = 0;
    for (int n = 1; n <= NNP; ++n) {
        const I32* code = NBOUN + 6L * (n - 1);
        if (std::find(code, code + 6, 4) == code + 6) continue;
        if (NSUP >= MAXN) { // the list has room for MAXN nodes: count the rest, write none of them
            IERR = -1;
            ++NSUP;
            continue;
        }
        LIST[NSUP++] = MNPEX[n - 1];
    }
}

void SUBW02(const double* B, int SUPNR, int I, int J, int NDPN, int LPU, int& IERR) {
    int bad = unit_write(LPU, ints("AMDSTIFF", {41, SUPNR, I, J, NDPN * 1001}));
    const int nv = NDPN * NDPN;
    for (int k = 0; k < nv && bad == 0; k += 6) {
        std::string line(8, ' ');
        for (int m = k; m < std::min(k + 6, nv); ++m) line += ed::E(B[m], 15, 7, 0, 1);
        bad = unit_write(LPU, line);
    }
    if (bad != 0) {
        unit_write(LPU, "** OCCURED WHEN WRITING TO AMDSTIFF DATA TO FILE");
        IERR = -1;
    }
}

void SUBW01(int SUPNR, int NSUP, const I32* LIST, const double* S, int NR, int NDPN, int LPU, int& IERR) {
    unit_write(LPU, "");
    unit_write(LPU, "--------  S U P E R    E L E M E N T    S T I F F N E S S   ---------");
    unit_write(LPU, "");
    unit_write(LPU, "Super node       External");
    unit_write(LPU, "sequence no      node  no");
    for (int i = 1; i <= NSUP; ++i) unit_write(LPU, ed::I(i, 8) + ed::I(LIST[i - 1], 17));
    unit_write(LPU, "");
    unit_write(LPU, ints("AMATRIX", {SUPNR, 0, NSUP, 4, 0, 0, 0, 1, SUPNR, 1, 0}));
    double blk[36];
    for (int i = 1; i <= NSUP; ++i)
        for (int j = i; j <= NSUP; ++j) {
            for (int c = 0; c < NDPN; ++c)
                for (int r = 0; r < NDPN; ++r)
                    blk[r + NDPN * c] =
                        S[(NDPN * (i - 1) + r) + static_cast<std::int64_t>(NR) * (NDPN * (j - 1) + c)];
            int e = 0;
            SUBW02(blk, SUPNR, i, j, NDPN, LPU, e);
            if (e != 0) {
                --IERR;
                return;
            }
        }
}

void SUBSTR(std::int32_t* IW, double* RW, int& IERR) {
    const int lpu = LUNITS.LPU;
    int e = 0, pos = 0;
    // -- scratch and the super nodes --
    const auto mpar = ar_ref<const I32>(IW, RW, "MPAR");
    const int nint = mpar(4), nret = mpar(5);
    int neq = mpar(11);
    ARBOOK(IW, "TSCRA2", pos, std::max(neq, 1), "SKIP", "RE", lpu, e);
    if (e != 0) return failed_in(lpu, "ARBOOK", IERR);
    std::vector<I32> list(kMaxSuperNodes);
    int nsup = 0;
    SUBNOD(SIZCTL.NNP, ar_ref<const I32>(IW, RW, "NBOUN").data(), ar_ref<const I32>(IW, RW, "MNPEX").data(),
           kMaxSuperNodes, list.data(), nsup, e);
    if (e != 0) {
        return fail(
            lpu,
            {"   More super nodes than the list holds:" + ed::I(nsup, 8) + " >" + ed::I(kMaxSuperNodes, 6)},
            IERR);
    }
    // The blocks are written six dofs a node: a node retaining only some of its dofs would shift
    // every later block (and read beyond the condensed matrix).
    if (nret != 6 * nsup)
        return fail(
            lpu, {"   Retained equations" + ed::I(nret, 8) + " are not six per super node:" + ed::I(nsup, 8)},
            IERR);
    // -- stiffness of every element --
    STIFMA(IW, RW, 0, 0, 0, e);
    if (e != 0) return failed_in(lpu, "STIFMA", IERR);
    // -- condensation onto the retained equations --
    neq = nint + nret;
    if (nint > 0) {
        int nneg = 0;
        SKYSOL(ar_ref<double>(IW, RW, "TK").data(), ar_ref<double>(IW, RW, "TSCRA2").data(),
               ar_ref<const I32>(IW, RW, "MSOL").data(), SIZCTL.EPSSOL, neq, nint, 1, lpu, 2, nneg, e);
        // a failed pivot (the solver gives its equation in place of the count) named by its node
        if (e <= -2 && e >= -4) pivot_report(IW, RW, nneg, lpu);
        if (e != 0) return failed_in(lpu, "SKYSOL", IERR);
    }
    // Without internal equations there is nothing to condense: the retained block is the stiffness
    // itself (factorising it would hand out the factor in place of the matrix).
    ARFREE(IW, "TSCRA2", "CLEAN", lpu, e);
    ARBOOK(IW, "TSCRA2", pos, std::max(nret * nret, 1), "SKIP", "RE", lpu, e);
    if (e != 0) return failed_in(lpu, "ARBOOK", IERR);
    if (nret > 0) {
        EXSEM(ar_ref<const double>(IW, RW, "TK").data(), ar_ref<const I32>(IW, RW, "MSOL").data(), neq, nret,
              lpu, ar_ref<double>(IW, RW, "TSCRA2").data(), e);
        if (e != 0) return fail(lpu, {}, IERR);
    }
    // -- the super-element on the listing --
    SUBW01(SIZCTL.NSUBST, nsup, list.data(), ar_ref<const double>(IW, RW, "TSCRA2").data(), nret, 6, lpu, e);
    if (e != 0) return fail(lpu, {}, IERR);
    ARFREE(IW, "TSCRA2", "CLEAN", lpu, e);
    if (e != 0) return fail(lpu, {" OCCURED WHEN ATTEMPTING TO RELEASE  SCRATCH AREA "}, IERR);
}

} // namespace zerin
