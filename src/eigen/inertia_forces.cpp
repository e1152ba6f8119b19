/*
 * Turns the stored modes of a dynamic analysis into nodal inertia forces, mass matrix times mode,
 * and writes them as load cases on a file of their own. The modes are copied to scratch, scaled to
 * a largest nodal component of 1, multiplied by the mass in equation order, expanded to six values
 * per node, and multiplied by the factor EigFoFac. It needs TEIVEC, NEIG and the solver data MSOL
 * of a finished eigenvalue solution, and the service ZWRNLO must be in place before the call. A
 * local error word steers the steps, so that a failure is reported once.
 */
#include "eigen/inertia_forces.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "analysis/analysis_value_keys.hpp"
#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/files.hpp"
#include "common/kernels.hpp"
#include "dynamics/dynamic_common.hpp"
#include "eigen/buckling.hpp"
#include "eigen/eigen_value_keys.hpp"
#include "input/input_value_keys.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "solver/assembly.hpp"
#include "solver/solver_front.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

using Idx = std::ptrdiff_t;

// Lowers the caller's error word by one rather than setting it, so an earlier negative value is
// not lost.
void force_fault(int LPU, int& IERR) {
    error_in(LPU, "Eig_Force");
    --IERR;
}

} // namespace

void Eig_Force(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    Ref1<std::int32_t> mstru = ar_opt<std::int32_t>(IW, RW, "MSTRU");
    if (!mstru) return force_fault(LPU, IERR);
    // The reads share one error word, so a single test after the last of them covers the five
    // values.
    int e = 0;
    const int NEQ = GTSTRU(mstru, key::NEQ, LPU, e);
    const int NNP = GTSTRU(mstru, key::NNP, LPU, e);
    const int ISOLVR = GTSTRU(mstru, key::ISOLVR, LPU, e);
    const int NEIG = GTSTRU(mstru, key::NEIG, LPU, e);
    const double fac = GTTSTR(mstru, key::EigFoFac, LPU, e);
    if (e != 0) return force_fault(LPU, IERR);
    if (ar_len(IW, "SMASS") <= 0) {
        // a static analysis has no mass matrix: there are no inertia forces to write
        unit_write(LPU, "");
        unit_write(LPU, "  *** WARNING IN Eig_Force ***");
        unit_write(LPU, "  No mass matrix in this analysis: no inertia-force file is written");
        return;
    }
    auto iv = [&](const char* n) { return ar_opt<std::int32_t>(IW, RW, n); };
    auto rv = [&](const char* n) { return ar_opt<double>(IW, RW, n); };
    const Idx ndof = 6 * Idx(NNP);
    const Idx nmodes = Idx(NEQ) * NEIG;
    // TEIVEC must hold at least NEQ * NEIG reals, or the copy below would read past its end.
    if (NEIG < 1 || NEQ < 1 || !rv("TEIVEC") || !iv("MSOL") || !iv("MNPEX") || !iv("ICRPRE") ||
        ar_len(IW, "TEIVEC") < nmodes)
        return force_fault(LPU, IERR);
    // With NEQ 100, NNP 20 and NEIG 3 this gives (100 + 120) * 3 + 100 + 300 = 1060 reals:
    // products 1 to 300, work 301 to 400, forces 401 to 760, modes 761 to 1060. The booking takes
    // an int, hence the limit tested before the cast.
    const std::int64_t nscra = (NEQ + ndof) * NEIG + NEQ + nmodes;
    int pos = 0;
    if (nscra > 2147483647) return force_fault(LPU, IERR);
    ARBOOK(IW, "TSCRA", pos, static_cast<int>(nscra), "SKIP", "RE", LPU, e);
    if (e == 0) ARBOOK(IW, "MSCRA", pos, std::max(NNP, 1), "SKIP", "IN", LPU, e);
    if (e != 0) return force_fault(LPU, IERR);
    // the scratch: the products, the solver's work vector, the nodal forces, the scaled modes
    const Ref1<double> tscra = ar_ref<double>(IW, RW, "TSCRA");
    const Ref1<double> prod = tscra.sub(1, nmodes), work = tscra.sub(nmodes + 1, NEQ),
                       force = tscra.sub(nmodes + NEQ + 1, ndof * NEIG),
                       modes = tscra.sub(nmodes + NEQ + ndof * NEIG + 1, nmodes);
    const AssemblyTables t = assembly_tables(IW, RW);
    // -- each mode scaled by its expanded vector's largest component, as the stored shapes are --
    RVCOPY(view_head(rv("TEIVEC"), nmodes), modes.data(), NEQ * NEIG, 1, 1);
    for (int k = 0; k < NEIG; ++k) {
        double* u = view_span(force, k * ndof + 1, ndof);
        double* mode = view_span(modes, Idx(k) * NEQ + 1, NEQ);
        // cleared first: the expansion adds, and the scratch holds what its last user left
        RVFILL(u, static_cast<int>(ndof), 1, 0.0);
        EXPSYS(mode, t.TTCC, t.MPMCEQ, t.MMCEQ, t.MEQN, 1.0, 1.0, static_cast<int>(ndof), u);
        // The divisor keeps its sign: components 0.5, -2 and 1 become -0.25, 1 and -0.5. It is
        // sought in the expanded vector because a displacement tied to others by a constraint may
        // exceed every value in equation order. Starting big at -1 lets even a zero component set
        // div, and a mode that is zero throughout ends as an error instead of a division by zero.
        double big = -1.0, div = 0.0;
        for (Idx d = 0; d < ndof; ++d)
            if (std::fabs(u[d]) > big) big = std::fabs(u[d]), div = u[d];
        if (div == 0.0) {
            e = -1;
            break;
        }
        RVSCAL(mode, mode, NEQ, 1, 1.0 / div);
        // The same storage receives the forces further down, and that expansion adds too; without
        // this clearing the mode shape would stay in the forces.
        RVFILL(u, static_cast<int>(ndof), 1, 0.0);
    }
    // -- M times the modes, by node --
    if (e == 0)
        MPRMLT(ISOLVR, view_head(rv("SMASS"), ar_len(IW, "SMASS")), modes.data(), prod.data(), work.data(),
               view_head(iv("MSOL"), ar_len(IW, "MSOL")), NEQ, NEIG, 1, 1, LPU, e);
    // The products are in equation order; the expansion that served the shapes now spreads them
    // over the nodes.
    for (int k = 0; e == 0 && k < NEIG; ++k)
        EXPSYS(view_span(prod, Idx(k) * NEQ + 1, NEQ), t.TTCC, t.MPMCEQ, t.MMCEQ, t.MEQN, 1.0, 1.0,
               static_cast<int>(ndof), view_span(force, k * ndof + 1, ndof));
    std::string name;
    if (e == 0 && !prefix_file(view_head(iv("ICRPRE"), ar_len(IW, "ICRPRE")), ar_len(IW, "ICRPRE"),
                               "_EigForce.fem", LPU, name))
        e = -1;
    // a new file: an older, longer one must not keep its tail
    if (e == 0 && !open_fresh(kEigForceUnit, name)) e = -1;
    if (e != 0) {
        ARFREE(IW, "MSCRA", "CLEAN", LPU, e);
        ARFREE(IW, "TSCRA", "CLEAN", LPU, e);
        return force_fault(LPU, IERR);
    }
    const int lto = LUNITS.LTO;
    const char* rule = " ==============================================================";
    for (int k = 0; k < 3; ++k) unit_write(lto, "");
    unit_write(lto, rule);
    unit_write(lto, "   Calculating Inertia Forces.   ");
    unit_write(lto, "   Printing \"LoadVector\" on file: ");
    unit_write(lto, name);
    unit_write(lto, rule);
    for (int k = 0; k < 3; ++k) unit_write(lto, "");
    // Applied after the modes were scaled to 1, so the size of the forces depends on EigFoFac and
    // not on how the solver normalised its vectors.
    RVSCAL(force.data(), force.data(), static_cast<int>(ndof * NEIG), 1, fac);
    const std::int32_t* mnpex = view_head(iv("MNPEX"), NNP);
    std::int32_t* order = view_head(iv("MSCRA"), std::max(NNP, 1));
    // Each call writes one load case whose number is k, so mode 3 becomes load case 3. The loop
    // ends at the first failed write.
    for (int k = 1; e == 0 && k <= NEIG; ++k) ZERIN_SERVICE(BUCKSV, ZWRNLO)
    (NNP, 1, mnpex, &k, view_span(force, (k - 1) * ndof + 1, ndof), order, kEigForceUnit, e);
    // A second error word keeps the outcome of the clean-up apart from that of the writing. The
    // scratch is released and the unit closed even after a failed write, and a failed close counts
    // as a failure of the whole routine.
    int ef = 0;
    ARFREE(IW, "MSCRA", "CLEAN", LPU, ef);
    ARFREE(IW, "TSCRA", "CLEAN", LPU, ef);
    if (unit_close(kEigForceUnit) != 0) ef = -1;
    if (e != 0 || ef != 0) force_fault(LPU, IERR);
}

} // namespace zerin
