/*
 * Refreshes the elements of the X path after a pass and keeps the system matrix solvable where
 * nodes have lost their elements. X_ELEM first derives the equilibrium-correction factor, then
 * updates the elements one by one, collecting their events, fractures and internal forces, and
 * stores the factor last. FRSING works on plain tables instead of the work arrays. The two meet in
 * the fracture flags: X_ELEM writes them into MFRACT, and FRSING takes a nonzero flag as a lost
 * element.
 */
#include "analysis/fracture_repair.hpp"

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/event_list.hpp"
#include "elements/fibre/fibre_beam.hpp"
#include "elements/shell/corot_shell.hpp"
#include "elements/spring/spring_family.hpp"
#include "elements/spring/spring_value_keys.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <cmath>

namespace zerin {

// With DRMIN 0.25 the quotient is 4, and an EQCMAX of 2 cuts it to 2. A negative DRMIN gives a
// negative quotient, which EQCMIN raises when it lies below that bound. The upper bound is applied
// last, so it wins if the two bounds cross.
double eq_correction_factor(double DRMIN, double EQCMIN, double EQCMAX) {
    const double f = std::fabs(DRMIN) <= 1.0e-20 ? 1.0 : 1.0 / DRMIN;
    return std::min(std::max(f, EQCMIN), EQCMAX);
}

// IERR is written only on failure, so the caller must clear it beforehand. A failing element ends
// the loop at once: elements before it stay updated, and EqCorFac is not stored.
void X_ELEM(std::int32_t* IW, double* RW, int& NEVENT, int* MEVENT, double DRMIN, int ITER, int LPU,
            int& IERR) {
    const auto mstru = [&] { return ar_ref<std::int32_t>(IW, RW, "MSTRU"); };
    int e = 0;
    const double f = eq_correction_factor(DRMIN, GTTSTR(mstru(), key::EqcMin, LPU, e),
                                          GTTSTR(mstru(), key::EqcMax, LPU, e));
    const int nel = SIZCTL.NEL;
    const int nxelem = GTSTRU(mstru(), key::NXELEM, LPU, e);
    auto fail = [&] {
        unit_write(LPU, "*** ERROR IN X_ELEM ***");
        IERR = -1;
    };
    if (e != 0) return fail();
    if (nxelem != 0 && nel > 0) {
        Ref1<const std::int32_t> melmod, meltyp, melex, melpas, melact;
        // The element lists; fetched again when an element's call has booked or released an array
        // (a beam carried by a shell sub-model books and frees its exchange array).
        std::uint64_t fetched = 0;
        auto fetch = [&] {
            fetched = booking_generation;
            melmod = ar_ref<const std::int32_t>(IW, RW, "MELMOD");
            meltyp = ar_ref<const std::int32_t>(IW, RW, "MELTYP");
            melex = ar_ref<const std::int32_t>(IW, RW, "MELEX");
            melpas = ar_opt<const std::int32_t>(IW, RW, "MELPAS");
            melact = ar_opt<const std::int32_t>(IW, RW, "MELACT");
        };
        fetch();
        const int maxev = 4 * nel;
        double force[48] = {}, aux[2] = {f, DRMIN};
        for (int iel = 1; iel <= nel; ++iel) {
            if (fetched != booking_generation) fetch();
            const int mode = melmod(iel), type = meltyp(iel);
            // MELPAS and MELACT are optional; where one is absent, its test excludes no element.
            if (mode == 0 || (melpas && melpas(iel) == 1) || (melact && melact(iel) != 0)) continue;
            // On "**Update**" the word after the element number returns the event code; the beam
            // family takes the pass number in the place of its dof count.
            int code = 0, ndof = ITER;
            bool forces = false;
            if (type == kBeamType) {
                BEAM(IW, RW, "**Update**", iel, code, ndof, nullptr, force, nullptr, aux, LPU, e);
                // The beam call may have moved the arrays, so the views are renewed before MELEX
                // is read for the event.
                if (fetched != booking_generation) fetch();
                if (e == 0 && code > 0) UPEVEN(NEVENT, MEVENT, melex(iel), code, 1, maxev, LPU, e);
                forces = mode == 1 || mode == 2 || mode == 3 || mode == 5;
            } else if (is_spring_family(type)) {
                Spring00(IW, RW, "**Update**", iel, code, ndof, nullptr, force, LPU, e);
                // with iterations a joint spring's first yield is judged on the state the step
                // reaches (the status at its end), not on its predictor
                if (code == 5 && mode == 2 && SIZCTL.ITMAX > 0) code = 0;
                if (e == 0 && code > 0) UPEVEN(NEVENT, MEVENT, melex(iel), code, 2, maxev, LPU, e);
                if (e == 0 && code == 6) {
                    // The negative flag marks a fracture still to be released: FRANEW turns it
                    // positive once handled, and passes over its work while NEWFRA is 0.
                    ar_ref<std::int32_t>(IW, RW, "MFRACT")(iel) = -2;
                    ++SIZCTL.NEWFRA;
                }
                forces = type == kLineSpringType || (type == kBeamSpringType && mode == 2) ||
                         (type == kBeamCurveSpringType && mode == 4) ||
                         ((type == kNonlinearSpringToGroundType || type == kTwoNodeSpringType) && mode == 1);
            } else if (type == kTriShellType) {
                TRISH(IW, RW, "**Update**", iel, nullptr, force, nullptr, LPU, e);
                forces = true;
            } else if (type == kQuadShellType) {
                QuadSh(IW, RW, "**Update**", iel, nullptr, force, nullptr, LPU, e);
                forces = true;
            }
            if (e != 0) return fail();
            // The buffer force is not cleared between elements, so without this flag an element
            // that returns no forces could be given those of an earlier one.
            if (forces && SIZCTL.ITMAX > 0) {
                const Ref1<const std::int32_t> mpevec = ar_ref<const std::int32_t>(IW, RW, "MPEVEC");
                const Ref1<double> tfle = ar_ref<double>(IW, RW, "TFLE");
                const int n = std::min(48, mpevec(iel + 1) - mpevec(iel));
                for (int i = 0; i < n; ++i) tfle(mpevec(iel) + i) = force[i];
            }
        }
    }
    PTTSTR(mstru(), key::EqCorFac, f, LPU, e);
    if (e != 0) fail();
}

// Without a contribution from its elements, a free equation could leave a zero pivot; the unit
// diagonal with a zero load gives it a zero solution instead. Nodes repaired before a failure stay
// changed.
void FRSING(const FracturedNodes& N, const FractureRepairSystem& S, int ISOLVR, int LPU, int& IERR) {
    if (ISOLVR != 1 && ISOLVR != 2) return;
    // The body reads the fields under their own short names.
    const int NNP = N.NNP, MXELNP = N.MXELNP;
    const int *MFRACT = N.MFRACT, *MELNP = N.MELNP, *MNELNP = N.MNELNP, *MNPEX = N.MNPEX, *MADOF = N.MADOF,
              *MEQN = N.MEQN, *NBOUN = N.NBOUN, *MSOL = N.MSOL;
    double *TK = S.TK, *DR = S.DR, *DR2 = S.DR2, *R = S.R, *DRNO = S.DRNO, *RNO = S.RNO, *REAC = S.REAC,
           *DREAC = S.DREAC;
    for (int n = 1; n <= NNP; ++n) {
        const int ne = MNELNP[n - 1];
        // A node that never had elements must be left out here, since the test below would hold
        // for its empty list.
        if (ne < 1) continue;
        bool all = true;
        for (int k = 0; k < ne && all; ++k)
            all = MFRACT[MELNP[static_cast<long>(MXELNP) * (n - 1) + k] - 1] != 0;
        if (!all) continue;
        for (int k = 1; k <= 6; ++k) {
            if (NBOUN[6 * (n - 1) + k - 1] != 0) continue;
            const int d = MADOF[n - 1] + k - 1;
            // MADOF[n] is the next node's first degree of freedom. With 13 here and 16 there, k =
            // 4 gives d = 16, outside the node, so q becomes 0 and the repair fails.
            const int q = d < MADOF[n] ? MEQN[d - 1] : 0;
            if (q <= 0) {
                unit_write(LPU, "   Updating stiffnes matrix due to element ");
                unit_write(LPU, "   fracture failed for node number " + ed::I(MNPEX[n - 1], 8));
                IERR = -1;
                return;
            }
            // The sparse storage keeps the diagonal address of each equation behind MSOL(7).
            const int diag = ISOLVR == 1 ? MSOL[q - 1] : MSOL[MSOL[6] - 1 + q - 1];
            // For sparse storage with MSOL(7) = 101, equation 3 finds its diagonal address in word
            // 103 of MSOL.
            TK[diag - 1] = 1.0;
            DREAC[6 * (n - 1) + k - 1] = REAC[6 * (n - 1) + k - 1] = 0.0;
            DR[q - 1] = DR2[q - 1] = R[q - 1] = DRNO[q - 1] = RNO[q - 1] = 0.0;
        }
    }
}

} // namespace zerin
