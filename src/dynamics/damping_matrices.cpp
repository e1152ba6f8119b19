/*
 * Builds the damping of a dynamic analysis from Rayleigh factors and damper records. Dyn150
 * expands the velocities DYNV to all nodes and lets Dyn151 fill one local matrix per damped
 * element in ELDAMP. Dyn250 forms the Rayleigh part, then has Dyn251 turn each ELDAMP block to
 * global axes and assembles it, so Dyn150 has to run first for the blocks to match the current
 * velocities. Finally Dyn250 takes out the stiffness damping that would resist a beam's rigid
 * motion. The routines share the named arrays of IW and RW, and an evaluation also changes state
 * there: the smoothing words in DAMPDEP and the dissipated power in SPRDMP.
 */
#include "dynamics/damping_matrices.hpp"

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/rayleigh_damping.hpp"
#include "common/time_history.hpp"
#include "dynamics/dynamic_common.hpp"
#include "elements/transform/element_transforms.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "solver/assembly.hpp"
#include "solver/solver_front.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/workarray_value_keys.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace zerin {

namespace {

// Type codes, table numbers and point counts are stored as doubles in the records, so they are
// rounded to integers before being compared or used as an index.
int nint(double x) {
    return nint_code(x);
}

// The factor of a damping ratio's history H at TIME; false when H is no point table of two or more
// points (its value would be the no-curve value of the interpolation).
bool ratio_factor(const double* TIMHST, int MXTHST, int H, double TIME, double& G) {
    // Histories are numbered from 1 and take MXTHST doubles each: with MXTHST = 50, history 3
    // starts at offset 100. Word 1 is the kind, word 2 the point count, and the points follow from
    // word 3.
    const double* r = TIMHST + static_cast<std::int64_t>(MXTHST) * (H - 1);
    if (nint(r[0]) != 1) return false;
    G = CRVINT(TIME, r + 2, nint(r[1]));
    // G is already overwritten when this returns false, so a caller must not use it after a
    // failure.
    return G >= -1.0e20;
}

} // namespace

// The tables are views into the work space, not copies: an evaluation through the returned object
// updates the state words of DAMPDEP itself. In a model without tables the views stay empty, which
// damper_dependency checks before reading.
DampDependencies damper_dependencies(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    DampDependencies dep;
    dep.MPDMPDEP = ar_opt<const std::int32_t>(IW, RW, "MPDMPDEP");
    dep.DAMPDEP = ar_opt<double>(IW, RW, "DAMPDEP");
    dep.nDampDep = GTSTRU(dyn_mstru(IW, RW), key::nDampDep, LPU, IERR);
    return dep;
}

void nodal_velocities(std::int32_t* IW, double* RW, double* VELNP) {
    const int nnp = SIZCTL.NNP;
    // Clearing comes first so that the early return below leaves a complete field of zeros rather
    // than the velocities of an earlier pass.
    RVFILL(VELNP, 6 * nnp, 1, 0.0);
    const Ref1<const double> dynv = ar_opt<const double>(IW, RW, "DYNV");
    if (!dynv || SIZCTL.NEQ < 1) return;
    // EXPSYS reads the equation of each of the 6 NNP dofs and the constraint equations they name
    const int nceq = SIZCTL.NCEQ;
    const Ref1<const std::int32_t> mpmceq = ar_opt<const std::int32_t>(IW, RW, "MPMCEQ");
    // The pointer after the last constraint equation gives the length of the lists TTCC and MMCEQ:
    // with two equations and pointers 1, 4, 6 they hold 5 words. Without constraint equations the
    // length is 0.
    const std::int64_t nmm = mpmceq && nceq >= 1 ? mpmceq(nceq + 1) - 1LL : 0;
    EXPSYS(view_head(dynv, SIZCTL.NEQ), view_head(ar_opt<const double>(IW, RW, "TTCC"), nmm),
           view_head(mpmceq, mpmceq && nceq >= 1 ? nceq + 1LL : 0),
           view_head(ar_opt<const std::int32_t>(IW, RW, "MMCEQ"), nmm),
           view_head(ar_ref<const std::int32_t>(IW, RW, "MEQN"), 6LL * nnp), 1.0, 1.0, 6 * nnp, VELNP);
}

bool damper_local_velocities(const double* T, const double* VEL, int N, double* VL, int LPU) {
    double w[3];
    // The turn works in place on a copy, so the caller's global velocities stay as they are.
    std::copy(VEL, VEL + 6 * N, VL);
    int ev = 0;
    for (int k = 0; k < N; ++k) {
        // Translations and rotations are turned as separate vectors, since T is only 3 x 3. The
        // start positions count from 1: words 1 and 4 for the first node, 7 and 10 for the second.
        VECTRA(T, VL, w, 6 * N, 3, 6 * k + 1, 1, LPU, ev);
        VECTRA(T, VL, w, 6 * N, 3, 6 * k + 4, 1, LPU, ev);
    }
    return ev == 0;
}

bool damper_dependency(const DampDependencies& DEP, int I, double U, double V, double TIME, int LPU,
                       double& F) {
    // Only the upper bound is tested here; the caller must pass I >= 1, as Dyn151 does by treating
    // a smaller number as "no table".
    if (I > DEP.nDampDep || !DEP.DAMPDEP) return false;
    int e = 0;
    const int first = DEP.MPDMPDEP(I);
    // The table's length is the distance to the next pointer, which is why MPDMPDEP needs one
    // entry more than there are tables. Evaluating may change the table's state word, although DEP
    // is passed as const.
    F = DampDep01(view_span(DEP.DAMPDEP, first, DEP.MPDMPDEP(I + 1) - first), U, V, TIME, LPU, e);
    return e == 0;
}

void Damp00(double& A, double& B, std::int32_t* MSTRU, const double* TIMHST, int MXTHST, double TIME, int LPU,
            int& IERR) {
    // With the switch at 0 the caller's A and B stay untouched, so factors given directly remain
    // in force.
    if (GTSTRU(MSTRU, key::IDAMPSW, LPU) == 0) return;
    const int h1 = GTSTRU(MSTRU, key::IDMPHS1, LPU), h2 = GTSTRU(MSTRU, key::IDMPHS2, LPU);
    const double xi1 = GTTSTR(MSTRU, key::DMPRA1, LPU), xi2 = GTTSTR(MSTRU, key::DMPRA2, LPU);
    const double f1 = GTTSTR(MSTRU, key::DMPFQ1, LPU), f2 = GTTSTR(MSTRU, key::DMPFQ2, LPU);
    // The failure reaches the listing and the error counter: factors kept silently would run the
    // analysis on with a damping nobody asked for.
    auto fail = [&](int h) {
        unit_write(LUNITS.LTO, "    *** ERROR IN Damp00 ***");
        unit_write(LPU, "    *** ERROR IN Damp00 ***");
        unit_write(LPU, "   Damping ratio history is no point table of 2 or more points : " + ed::I(h, 6));
        IERR = -1;
    };
    double g1 = 1.0;
    if (h1 >= 1 && (TIMHST == nullptr || !ratio_factor(TIMHST, MXTHST, h1, TIME, g1))) return fail(h1);
    // The second ratio starts from the factor of the first and keeps it unless it has a history of
    // its own. With ratios 0.02 and 0.04, a first history giving 0.5 and no second one, RAYCOF
    // receives 0.01 and 0.02. With only a second history, the first ratio stays unscaled.
    double g2 = g1;
    if (h2 >= 1 && (TIMHST == nullptr || !ratio_factor(TIMHST, MXTHST, h2, TIME, g2))) return fail(h2);
    // A and B are written only here, after both histories have been read, so a failure in either
    // one leaves the old pair complete.
    RAYCOF(A, B, xi1 * g1, xi2 * g2, f1, f2);
}

double DampDep01(double* TAB, double U, double V, double TIME, int LPU, int& IERR) {
    switch (nint(TAB[0])) {
    case 1: {
        int e = 0;
        const double f = TimHist_Val(TIME, TAB + 2, e);
        if (e != 0) {
            dyn_trace(LPU, "*** ERROR IN DampDep01 ***");
            IERR = -1;
            return 0.0;
        }
        return f;
    }
    case 2:
    case 3:
        // The state word moves 2 % of the way to the present value on every call: from 0 with a
        // steady input of 10 it becomes 0.2, then 0.396. The smoothing therefore counts
        // evaluations, not time, and an additional call changes later factors.
        TAB[1] = 0.98 * TAB[1] + 0.02 * (nint(TAB[0]) == 2 ? U : V);
        return CRVINT(TAB[1], TAB + 3, nint(TAB[2]));
    case 4:
        // Here the factor itself is the state and TAB[3] its target: starting at 0 with target 1,
        // successive calls return 0.02 and 0.0396. Displacement, velocity and time have no
        // influence.
        TAB[4] = 0.98 * TAB[4] + 0.02 * TAB[3];
        return TAB[4];
    default:
        // An unknown kind gives the factor 0 without an error, which switches off the damping of
        // the dof that names the table.
        return 0.0;
    }
}

void Dyn151(const double* ESKEL, const double* ESKEL0, const double* RMASS, double* C, int MXSPRDMP,
            double* REC, int NORD, double TIME, const DampDependencies& DEP, const double* UL,
            const double* VEL, const double* T, int LPU, int& IERR) {
    (void)MXSPRDMP;
    const int type = nint(REC[0]);
    // An element without a damper type returns with C as it was and without evaluating its
    // dependency tables.
    if (type < 1 || NORD < 1) return;
    const int n = NORD / 6;
    // -- local velocities and displacements of each local dof --
    double vl[12] = {};
    if (!damper_local_velocities(T, VEL, n, vl, LPU)) {
        dyn_trace(LPU, "*** ERROR IN Dyn151       ***");
        IERR = -1;
        return;
    }
    double F[6], v[6];
    for (int k = 0; k < 6; ++k) {
        // A two-node damper works on the motion of end 2 relative to end 1, a one-node damper on
        // the node's own motion, as if its other end were fixed.
        v[k] = n == 1 ? vl[k] : vl[k + 6] - vl[k];
        const double u = n == 1 ? UL[k] : UL[k + 6] - UL[k];
        F[k] = 1.0;
        const int i = nint(REC[13 + k]);
        // Words 14-19 name the table of each dof, and 0 leaves the factor at 1. The tables of all
        // six dofs are evaluated whatever the damper type, so their state words advance even where
        // the type uses only the first factor.
        if (i >= 1 && !damper_dependency(DEP, i, u, v[k], TIME, LPU, F[k])) {
            dyn_trace(LPU, "*** ERROR IN Dyn151       ***");
            IERR = -1;
            return;
        }
    }
    // Matrices are stored by columns with indices from 1: for NORD = 12, at(7, 1) is C[6] and
    // at(1, 7) is C[72]. C is not cleared in this routine, so types that set only part of the
    // matrix leave its other entries as they were.
    auto at = [&](int i, int j) -> double& { return C[static_cast<std::int64_t>(NORD) * (j - 1) + i - 1]; };
    auto Kx = [&](const double* M, int i, int j) {
        return M[static_cast<std::int64_t>(NORD) * (j - 1) + i - 1];
    };
    const double* K = (type == 11 || type == 12) ? ESKEL : ESKEL0;
    switch (type) {
    case 1:
        for (int k = 1; k <= 6; ++k) {
            const double c = F[k - 1] * REC[k];
            at(k, k) = c;
            if (n == 2) {
                // The pattern c, -c, -c, c makes the force depend on the velocity difference
                // alone: equal velocities at both ends give none.
                at(k + 6, k + 6) = c;
                at(k, k + 6) = at(k + 6, k) = -c;
            }
            // This is the power c v^2 of the dof, kept in words 20-25. With c = 3 and v = 2 it is
            // 12. Only dashpots update these words.
            REC[18 + k] = c * v[k - 1] * v[k - 1];
        }
        break;
    case 11:
    case 21: {
        // One pair a, b serves the whole matrix, scaled by the factor of the first dof's table
        // alone.
        const double a = F[0] * REC[1], b = F[0] * REC[2];
        for (int j = 1; j <= NORD; ++j)
            for (int i = 1; i <= NORD; ++i) at(i, j) = a * Kx(RMASS, i, j) + b * Kx(K, i, j);
        break;
    }
    case 12:
    case 22: {
        double a[6], b[6];
        for (int k = 1; k <= 6; ++k) {
            // The pair of dof k sits in REC[2k - 1] and REC[2k], so dof 6 uses REC[11] and
            // REC[12]. In these types words 8-13 therefore hold the pairs of dofs 4-6 and not
            // applied forces, which belong to dashpots.
            a[k - 1] = F[k - 1] * REC[2 * k - 1];
            b[k - 1] = F[k - 1] * REC[2 * k];
        }
        // the bending planes take the mean of their two dofs' pairs
        for (const auto& [p, q] : {std::pair{2, 6}, std::pair{3, 5}}) {
            // A transverse dof and its bending rotation are coupled in K and in the mass matrix,
            // so the block needs one common pair: factors 0.2 for dof 2 and 0.4 for dof 6 both
            // become 0.3. The coupling terms below can then use the pair of p alone.
            const double am = 0.5 * (a[p - 1] + a[q - 1]), bm = 0.5 * (b[p - 1] + b[q - 1]);
            a[p - 1] = a[q - 1] = am;
            b[p - 1] = b[q - 1] = bm;
        }
        auto set = [&](int i, int j, int k) {
            if (i <= NORD && j <= NORD) at(i, j) = b[k - 1] * Kx(K, i, j) + a[k - 1] * Kx(RMASS, i, j);
        };
        // Sets the terms of each dof with itself, at either node and between the nodes. The loop
        // after it adds the coupling of deflection and rotation, writing both (i, j) and (j, i) so
        // that symmetric K and mass matrices give a symmetric C.
        for (int k = 1; k <= 6; ++k) {
            set(k, k, k);
            if (n == 2) set(k + 6, k + 6, k), set(k, k + 6, k), set(k + 6, k, k);
        }
        for (const auto& [p, q] : {std::pair{2, 6}, std::pair{3, 5}}) {
            set(p, q, p), set(q, p, p);
            if (n == 2)
                set(p, q + 6, p), set(q + 6, p, p), set(p + 6, q, p), set(q, p + 6, p), set(p + 6, q + 6, p),
                    set(q + 6, p + 6, p);
        }
        break;
    }
    default:
        dyn_trace(LPU, "*** ERROR IN Dyn151 ***  \n Illegal Element Damp Type:" + ed::I(type, 6));
        IERR = -1;
        return;
    }
}

void Dyn150(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    const Ref1<std::int32_t> mstru = dyn_mstru(IW, RW);
    int e = 0;
    // Status e is not tested at once; it is carried through the further lookups and checked before
    // the element loop starts.
    if (GTSTRU(mstru, key::iSysDamp, LPU, e) < 1 || GTSTRU(mstru, key::NwElDamp, LPU, e) < 1) return;
    const int nel = SIZCTL.NEL;
    const int mxsprdmp = GTSTRU(mstru, key::MxSprDmp, LPU, e);
    auto fail = [&] {
        dyn_trace(LPU, "*** ERROR IN Dyn150         ***");
        IERR = -1;
    };
    const Ref1<double> velnp = ar_ref<double>(IW, RW, "VELNP");
    // VELNP has to be filled before the loop, because NODVAL picks each element's nodal velocities
    // from it.
    nodal_velocities(IW, RW, view_head(velnp, 6LL * SIZCTL.NNP));
    auto iv = [&](const char* n) { return ar_ref<const std::int32_t>(IW, RW, n); };
    const Ref1<const std::int32_t> melact = ar_opt<const std::int32_t>(IW, RW, "MELACT");
    const Ref1<const std::int32_t> melpas = ar_opt<const std::int32_t>(IW, RW, "MELPAS");
    const Ref1<const std::int32_t> meldamp = iv("MELDAMP"), mpeldamp = iv("MPELDAMP"), mpesel = iv("MPESEL");
    // the element nodes: NEL + 1 pointers and the node words up to the last element's last
    const Ref1<const std::int32_t> mpmnpc = iv("MPMNPC");
    const int* mpmnpc_words = view_head(mpmnpc, nel >= 1 ? nel + 1LL : 0);
    const int* mnpc = view_head(iv("MNPC"), nel >= 1 ? mpmnpc(nel + 1) - 1LL : 0);
    const Ref1<const double> eskel = ar_ref<const double>(IW, RW, "ESKEL");
    const Ref1<const double> eskel0 = ar_opt<const double>(IW, RW, "ESKEL0");
    const Ref1<const double> rmass = ar_ref<const double>(IW, RW, "RMASS");
    const Ref1<double> eldamp = ar_ref<double>(IW, RW, "ELDAMP");
    const Ref1<double> sprdmp = ar_ref<double>(IW, RW, "SPRDMP");
    const Ref1<const double> ul = ar_ref<const double>(IW, RW, "UL");
    const Ref1<const double> trot = ar_ref<const double>(IW, RW, "TROT"); // 3 x 3 axes per element
    const DampDependencies dep = damper_dependencies(IW, RW, LPU, e);
    if (e != 0) return fail();
    double vel[12];
    for (int iel = 1; iel <= nel; ++iel) {
        // A skipped element keeps whatever its ELDAMP block held. Dyn250 applies the same two
        // activity tests, so the block of an inactive or passive element is not assembled.
        if ((melact && melact(iel) != 0) || (melpas && melpas(iel) == 1) || meldamp(iel) == 0) continue;
        const int nn = mpmnpc(iel + 1) - mpmnpc(iel);
        if (nn < 1 || nn > 2) continue; // dampers have one or two nodes
        int en = 0;
        NODVAL(iel, mnpc, mpmnpc_words, view_head(velnp, 6LL * SIZCTL.NNP), vel, 6, LPU, en);
        if (en != 0) return fail();
        const int p = mpesel(iel);
        int ed = 0;
        // MPESEL locates the element in ESKEL, ESKEL0 and RMASS alike. When no ESKEL0 is booked
        // the current stiffness stands in, so types 21 and 22 then act like 11 and 12. The record,
        // displacement and axes arrays have fixed strides: element 3 starts at word 25 of UL and
        // word 19 of TROT.
        Dyn151(eskel.at(p), eskel0 ? eskel0.at(p) : eskel.at(p), rmass.at(p), eldamp.at(mpeldamp(iel)),
               mxsprdmp, sprdmp.at(static_cast<std::int64_t>(mxsprdmp) * (iel - 1) + 1), 6 * nn, RUNSTA.TIME,
               dep, view_span(ul, 12LL * (iel - 1) + 1, 6LL * nn), vel,
               view_span(trot, 9LL * (iel - 1) + 1, 9), LPU, ed);
        if (ed != 0) return fail();
    }
}

void Dyn251(int IEL, const double* CL, double* EK, const double* TROT, const double* ECC, const int* MNT,
            const int* MNPC, const int* MPMNPC, const int* MELECC, int LPU, int& IERR) {
    const int p = MPMNPC[IEL - 1], nn = MPMNPC[IEL] - p;
    const double* t = TROT + 9L * (IEL - 1);
    int e = 0;
    if (nn == 2) {
        static constexpr double kNoOffset[9] = {};
        // MELECC is indexed by the position in the element-node list, not by node number. An entry
        // of 0 means no end offset, and a zero block is passed in its place because offset 0 would
        // point before ECC.
        const int k1 = MELECC[p - 1], k2 = MELECC[p];
        TRAK12(k1, k2, t, k1 > 0 ? ECC + 9L * (k1 - 1) : kNoOffset, k2 > 0 ? ECC + 9L * (k2 - 1) : kNoOffset,
               CL, EK);
    } else {
        // TRAMLG transforms EK in place, so the local matrix is copied in first and CL stays
        // unchanged for later passes.
        std::copy(CL, CL + 36, EK);
        TRAMLG(6, 1, MELECC + (p - 1), t, ECC, EK, LPU, e);
    }
    // the nodal systems of the nodes, for one node as for two: the equations are in those axes
    if (e == 0 && MNT != nullptr) TGSMAT(IEL, MNPC, MPMNPC, MNT, TROT, EK, LPU, e);
    if (e != 0) {
        dyn_trace(LPU, "*** ERROR IN Dyn251         ***");
        IERR = -1;
    }
}

bool rigid_motion_stiffness(const double* K, double L, double* D) {
    // D is zeroed first so that each return of false leaves a zero matrix. The test is written as
    // !(L > 0) so that a NaN length is refused as well.
    std::fill(D, D + 144, 0.0);
    if (!(L > 0.0)) return false;
    // P (by columns): the deformation rates of the ends, each end's velocity less the rigid motion
    // the element shares (axial: the mean; transverse: none, the chord runs through both ends;
    // twist: the mean; bending rotations: the chord's turn, (v2 - v1)/L about z, -(w2 - w1)/L about y)
    double P[144] = {};
    auto p = [&](int i, int j) -> double& { return P[i + 12 * j]; };
    // Axial motion and twist keep half the difference of the ends: equal rates of 1 give 0, while
    // rates 0 and 1 give -0.5 and 0.5. The rows of the four transverse dofs stay zero.
    for (const int a : {0, 3}) {
        p(a, a) = p(a + 6, a + 6) = 0.5;
        p(a, a + 6) = p(a + 6, a) = -0.5;
    }
    // Check with L = 2 and a rigid turn of rate 1 about y: w1 = 0 and w2 = -2, so the row gives 1
    // + (-2)/2 = 0. The signs are opposite to those of the turn about z below, where the same turn
    // moves v2 by +2.
    for (const int r : {4, 10}) {
        p(r, r) = 1.0;
        p(r, 2) = -1.0 / L; // minus the turn about y, (w1 - w2)/L
        p(r, 8) = 1.0 / L;
    }
    for (const int r : {5, 11}) {
        p(r, r) = 1.0;
        p(r, 7) = -1.0 / L; // minus the turn about z, (v2 - v1)/L
        p(r, 1) = 1.0 / L;
    }
    double KP[144];
    MATPRD(K, P, KP, 12, 12, 12, 0);
    std::copy(K, K + 144, D);
    MATPTA(P, KP, D, 12, 12, 12, -1); // D := K - P^T K P
    double kmax = 0.0, dmax = 0.0;
    for (int i = 0; i < 144; ++i) {
        kmax = std::max(kmax, std::fabs(K[i]));
        dmax = std::max(dmax, std::fabs(D[i]));
    }
    // the material stiffness gives D at the level of rounding: taken as none, so that an unstressed
    // structure keeps its damping matrix to the last bit
    const double scale = (1.0 + 1.0 / L) * (1.0 + 1.0 / L);
    if (dmax > 1.0e-12 * kmax * scale) return true;
    std::fill(D, D + 144, 0.0);
    return false;
}

int add_rigid_motion_stiffness(std::int32_t* IW, double* RW, double SCALE, const double* TTCC, double* A,
                               double* SCIE, int NPDOF, int LPU, int& IERR) {
    const int nel = SIZCTL.NEL;
    if (SCALE == 0.0 || nel < 1) return 0;
    const Ref1<const std::int32_t> meltyp = ar_opt<const std::int32_t>(IW, RW, "MELTYP");
    const Ref1<const std::int32_t> mpesel = ar_opt<const std::int32_t>(IW, RW, "MPESEL");
    const Ref1<const double> eskel = ar_opt<const double>(IW, RW, "ESKEL");
    const Ref1<const double> relpa = ar_opt<const double>(IW, RW, "RELPA");
    // A missing array means there is nothing to add and is no error: the result is 0 and IERR
    // keeps its value.
    if (!meltyp || !mpesel || !eskel || !relpa) return 0;
    const Ref1<const std::int32_t> melact = ar_opt<const std::int32_t>(IW, RW, "MELACT");
    const Ref1<const std::int32_t> melpas = ar_opt<const std::int32_t>(IW, RW, "MELPAS");
    const Ref1<const std::int32_t> melmod = ar_opt<const std::int32_t>(IW, RW, "MELMOD");
    const Ref1<const std::int32_t> mmfail = ar_opt<const std::int32_t>(IW, RW, "MMFAIL");
    const AssemblyTables t = assembly_tables(IW, RW);
    if (t.MSOL == nullptr) return 0;
    const std::int64_t neskel = ar_len(IW, "ESKEL");
    int added = 0;
    double d[144], ek[144];
    for (int iel = 1; iel <= nel; ++iel) {
        // two-node beams of one piece (a split or failed member, and a two-node spring, whose springs
        // per dof hold a turn of its nodes apart, keep their whole stiffness damping)
        if (meltyp(iel) != kBeamType) continue;
        if ((melact && melact(iel) != 0) || (melpas && melpas(iel) == 1)) continue;
        if ((melmod && melmod(iel) != 0) || (mmfail && mmfail(iel) != 0)) continue;
        if (t.MPMNPC[iel] - t.MPMNPC[iel - 1] != 2) continue;
        const int p = mpesel(iel);
        // The full 144 words of the 12 x 12 block must lie inside ESKEL before a view of it is
        // handed on.
        if (p < 1 || p + 143 > neskel) continue;
        const double L = relpa(static_cast<std::int64_t>(MAXDIM.MXELRE) * (iel - 1) + 1);
        if (!rigid_motion_stiffness(eskel.at(p), L, d)) continue;
        // Scaling follows the test for a negligible D, so which elements count as stressed does
        // not depend on SCALE.
        for (double& x : d) x *= SCALE;
        int ee = 0;
        Dyn251(iel, d, ek, t.TROT, t.ECC, t.MNT, t.MNPC, t.MPMNPC, t.MELECC, LPU, ee);
        if (ee == 0)
            MADDEM(RUNSTA.ISOLVR, ek, TTCC, t.MPAR, t.MADOF, t.MEQN, t.MPMNPC, t.MNPC, t.MPMCEQ, t.MMCEQ,
                   t.MSOL, iel, 12, LPU, NPDOF, A, SCIE, ee);
        // A failure stops the loop, but contributions of earlier elements are already in A and
        // SCIE; the caller has to discard them when IERR is set.
        if (ee != 0) {
            IERR = -1;
            return added;
        }
        ++added;
    }
    return added;
}

bool rigid_motion_stiffness_matrix(std::int32_t* IW, double* RW, std::vector<double>& DK, int LPU, int& IERR,
                                   std::vector<double>* DKP) {
    DK.clear();
    if (DKP != nullptr) DKP->clear();
    const int ntk = SIZCTL.NTK, neq = SIZCTL.NEQ;
    if (ntk < 1 || neq < 1) return false;
    int e = 0;
    const int npdof = GTSTRU(dyn_mstru(IW, RW), key::NPDOF, LPU, e);
    // Books TSCRA with the constraint copy. From here on each way out has to release it, which is
    // why ARFREE below comes before the tests of the result.
    if (e != 0 || book_constraint_copy(IW, RW, npdof, LPU) != 0) {
        IERR = -1;
        return false;
    }
    // DK keeps its storage from pass to pass: the predictor of every step forms it again
    DK.assign(static_cast<std::size_t>(ntk), 0.0);
    // At least one word is allocated, so the assembly gets a real address even without prescribed
    // dofs.
    std::vector<double> scie(static_cast<std::size_t>(std::max(neq * std::max(npdof, 0), 1)), 0.0);
    const double* ttcc = ar_ref<const double>(IW, RW, "TSCRA").at(npdof + 1);
    const int n = add_rigid_motion_stiffness(IW, RW, 1.0, ttcc, DK.data(), scie.data(), npdof, LPU, e);
    int ef = 0;
    ARFREE(IW, "TSCRA", "NOCLEAN", LPU, ef);
    // No stressed beam also ends in false with DK empty, but only a failed assembly or release
    // sets IERR, so callers must look at both.
    if (e != 0 || ef != 0 || n < 1) {
        DK.clear();
        if (e != 0 || ef != 0) IERR = -1;
        return false;
    }
    if (DKP != nullptr && npdof > 0) DKP->swap(scie);
    return true;
}

void Dyn250(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    int e = 0;
    if (GTSTRU(dyn_mstru(IW, RW), key::iSysDamp, LPU, e) < 1) return;
    const int npdof = GTSTRU(dyn_mstru(IW, RW), key::NPDOF, LPU, e);
    const int ntk = SIZCTL.NTK, nel = SIZCTL.NEL, neq = SIZCTL.NEQ;
    // The booking comes before the views of the matrices are taken, and the named values are
    // looked up again after it.
    if (book_constraint_copy(IW, RW, npdof, LPU) != 0) {
        IERR = -1;
        return;
    }
    const Ref1<std::int32_t> mstru = dyn_mstru(IW, RW); // after the booking of the constraint copy
    const double a = GTTSTR(mstru, key::C0ALFA1, LPU, e), b = GTTSTR(mstru, key::C0ALFA2, LPU, e);
    // TKBCK keeps the tangent stiffness only when the step iterates; without iterations TK holds
    // the same matrix at this point of the pass
    const char* kname = SIZCTL.ITMAX > 0 ? "TKBCK" : "TK";
    double* c0 = view_head(ar_ref<double>(IW, RW, "C0DAMP"), ntk);
    if (ntk > 0) {
        // This assignment overwrites the matrix of the previous pass, so C0DAMP needs no clearing.
        // The stiffness term and the element matrices are then added to it.
        RVSCAL(view_head(ar_ref<const double>(IW, RW, "SMASS"), ntk), c0, ntk, 1, a);
        RVLINC(c0, view_head(ar_ref<const double>(IW, RW, kname), ntk), c0, ntk, 1, b);
    }
    // the coupling of the prescribed dofs: a column of NEQ values per prescribed dof
    const std::int64_t ncouple = std::int64_t{neq} * npdof;
    double* scie = npdof > 0 ? view_head(ar_ref<double>(IW, RW, "SCIE"), ncouple) : nullptr;
    // The assembly adds into SCIE, so old couplings must be cleared or they would build up from
    // pass to pass.
    if (npdof > 0 && neq > 0) RVFILL(scie, neq * npdof, 1, 0.0);
    const Ref1<const std::int32_t> mpeldamp = ar_opt<const std::int32_t>(IW, RW, "MPELDAMP");
    const Ref1<const std::int32_t> melact = ar_opt<const std::int32_t>(IW, RW, "MELACT");
    const Ref1<const std::int32_t> melpas = ar_opt<const std::int32_t>(IW, RW, "MELPAS");
    const Ref1<const double> eldamp = ar_opt<const double>(IW, RW, "ELDAMP");
    const AssemblyTables t = assembly_tables(IW, RW);
    const double* ttcc = ar_ref<const double>(IW, RW, "TSCRA").at(npdof + 1);
    double ek[144];
    // Without element dampers the two optional arrays are missing and the loop does not run; the
    // Rayleigh part alone remains.
    for (int iel = 1; mpeldamp && eldamp && iel <= nel; ++iel) {
        if ((melact && melact(iel) != 0) || (melpas && melpas(iel) == 1)) continue;
        // Equal neighbouring pointers mean that the element has no room in ELDAMP and therefore no
        // damper matrix.
        if (mpeldamp(iel + 1) - mpeldamp(iel) <= 0) continue;
        const int nd = 6 * (t.MPMNPC[iel] - t.MPMNPC[iel - 1]);
        if (nd != 6 && nd != 12) continue; // dampers have one or two nodes
        int ee = 0;
        Dyn251(iel, eldamp.at(mpeldamp(iel)), ek, t.TROT, t.ECC, t.MNT, t.MNPC, t.MPMNPC, t.MELECC, LPU, ee);
        if (ee == 0 && t.MSOL == nullptr) (void)ar_ref<std::int32_t>(IW, RW, "MSOL"); // reports it missing
        if (ee == 0)
            MADDEM(RUNSTA.ISOLVR, ek, ttcc, t.MPAR, t.MADOF, t.MEQN, t.MPMNPC, t.MNPC, t.MPMCEQ, t.MMCEQ,
                   t.MSOL, iel, nd, LPU, npdof, c0, scie, ee);
        if (ee != 0) {
            ARFREE(IW, "TSCRA", "NOCLEAN", LPU, e);
            IERR = -1;
            return;
        }
    }
    // the stiffness term on the elements' own deformation rates: no damping force from their rigid
    // motion (a rotor's stressed blades turning with it)
    int er = 0;
    // The full b K is already in C0DAMP, so adding -b D leaves b (K - D) = b P^T K P for these
    // beams. With b = 0 the call returns at once.
    add_rigid_motion_stiffness(IW, RW, -b, ttcc, c0, scie, npdof, LPU, er);
    // TTCC points into TSCRA, so the release must wait until the last assembly that reads it.
    ARFREE(IW, "TSCRA", "NOCLEAN", LPU, e);
    if (e != 0 || er != 0) IERR = -1;
}

} // namespace zerin
