#include "analysis/full_increment.hpp"

#include "analysis/beam_hinges.hpp"
#include "analysis/event_scaling.hpp"
#include "analysis/stiffness_assembly.hpp"
#include "common/control_blocks.hpp"
#include "common/double_pairs.hpp"
#include "common/element_types.hpp"
#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "common/event_list.hpp"
#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "elements/dispatch/x_dispatch.hpp"
#include "elements/framework/instruction_words.hpp"
#include "elements/general/general_matrix.hpp"
#include "elements/section/midspan.hpp"
#include "elements/section/yield_surface.hpp"
#include "elements/shell/plate_element.hpp"
#include "elements/spring/spring_curves.hpp"
#include "elements/spring/spring_family.hpp"
#include "elements/transform/element_transforms.hpp"
#include "foundation/spudcan_element.hpp"
#include "input/input_value_keys.hpp"
#include "model/model_checks.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "solver/assembly.hpp"
#include "solver/prescribed_dofs.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace zerin {

namespace {

// The arrays of an element's hinge points, kept from one element to the next (the routines below
// run per element and per hinge): looked up again only after some array was booked or released.
RunBlock<PassArrays> DFARRS;
template <class T> Ref1<T> df_ref(std::int32_t* IW, double* RW, const char* NAME) {
    return DFARRS->bind(IW, RW).ref<T>(NAME);
}
template <class T> Ref1<T> df_opt(std::int32_t* IW, double* RW, const char* NAME) {
    return DFARRS->bind(IW, RW).opt<T>(NAME);
}

// The relative end translations of the two halves of each split member (3 words a half, 6 an
// element at 6 (e - 1)) at the step's first pass, and the run's step they belong to: an iteration
// judges the shortening of the halves' chords on the step's increment so far, not on its own
// correction (a correction that takes back part of a stretching predictor is no unloading).
struct SplitStart {
    std::vector<double> rel;
    std::vector<int> step;
};
RunBlock<SplitStart> SPLIT0;

// The halves' relative end translations of the totals in split record X (half 1, then half 2).
void half_translations(const double* X, double* REL) {
    for (int h = 0; h < 2; ++h)
        for (int i = 0; i < 3; ++i) REL[3 * h + i] = X[24 + 24 * h + 6 + i] - X[24 + 24 * h + i];
}

// The dent state of a tube end whose hinge was released, evaluated anew from its forces: when the
// evaluation finds no local dent deformation, the end's depth takes the evaluated deformation, its
// dent value 0 and its history the start value (no axial force met). False after a failure of the
// evaluation.
bool released_dent(std::int32_t* IW, double* RW, int e, int k, const double* F, const double* YSO,
                   const double* UPL, double size, int LPU) {
    const int geo = df_ref<std::int32_t>(IW, RW, "MELGEO")(e);
    double* td = view_span(df_ref<double>(IW, RW, "TDENT"),
                           static_cast<std::int64_t>(MAXDIM.MXDNPR) * (e - 1) + 1, 25);
    double* elp = view_span(df_ref<double>(IW, RW, "RELPA"),
                            static_cast<std::int64_t>(MAXDIM.MXELRE) * (e - 1) + 1, 24);
    const double* sec = view_span(df_ref<double>(IW, RW, "TGEPA"),
                                  static_cast<std::int64_t>(MAXDIM.MXGEPR) * (geo - 1) + 1, MAXDIM.MXGEPR);
    const double* rscpar = view_span(df_ref<double>(IW, RW, "RSCPAR"),
                                     static_cast<std::int64_t>(MAXDIM.MXRSCP) * (e - 1) + 1, MAXDIM.MXRSCP);
    DentCopy dent(td, k);
    double dnthis = td[12 + k];
    double dloc = 0.0, f = 0.0, g[6] = {}, rimp = 0.0;
    int ierr = 0;
    EL01PL(F, elp, sec, rscpar, YSO, size, 1, -1, dent.at(1, k, dnthis, UPL), 0, SIZCTL.DENTSW,
           SurfaceImpact{}, dloc, f, g, rimp, LPU, ierr);
    if (ierr < 0) return false;
    if (dloc <= 0.0) {
        td[k - 1] = dloc;
        td[k + 2] = 0.0;
        td[k + 5] = NO_AXIAL_HISTORY;
    }
    return true;
}

// One hinge point of a beam: its TRLA block POS (1 end 1, 2 end 2, 3 mid node) times the 12 end
// increments DU of its element or half (element or half axes) plus the constant term of the stiffness
// phase; the multiplier increment goes to LAMINC.
double multiplier(std::int32_t* IW, double* RW, int e, int pos, const double* DU) {
    const double* trla = view_span(df_ref<double>(IW, RW, "TRLA"), 54LL * (e - 1) + 18 * (pos - 1) + 1, 18);
    double lam = df_ref<double>(IW, RW, "LAMBDA")(3LL * (e - 1) + pos);
    for (int j = 0; j < 12; ++j) lam += trla[6 + j] * DU[j];
    df_ref<double>(IW, RW, "LAMINC")(3LL * (e - 1) + pos) = lam;
    return lam;
}

// True when a multiplier increment LAM of the predictor, times the step factor, unloads its point.
bool unloads(int ITER, double lam) {
    return ITER == 0 && lam * RUNSTA.RDITOT < -std::pow(10.0, -MACPAR(3));
}

// The halves of split member E (member state 4 to 7) in the member's extended block X: the mid-node
// displacement increments u_m = DM - XM DUL (block words 445-450 and 451 on) kept in words 1-6, the
// 12 increments of each half (end 1 with the mid node, the mid node with end 2) and their force
// increments from the halves' stored matrices less their loads (member axes), all turned into the
// axes of their half (block words 535 and 544): the record keeps them in words 13-24 and 37-48
// (displacements) and 61-72 and 85-96 (forces).
void split_halves(double* X, const double* DUL, double* duL, double* duR, double* dFL, double* dFR) {
    double* um = X;
    const double* dm = X + 444;
    const double* xm = X + 450;
    for (int i = 0; i < 6; ++i) {
        double s = dm[i];
        for (int j = 0; j < 12; ++j) s -= xm[i + 6 * j] * DUL[j];
        um[i] = s;
    }
    for (int i = 0; i < 6; ++i) {
        duL[i] = DUL[i], duL[6 + i] = um[i];
        duR[i] = um[i], duR[6 + i] = DUL[6 + i];
    }
    MATPRD(X + 156, duL, dFL, 12, 12, 1, 0);
    MATPRD(X + 300, duR, dFR, 12, 12, 1, 0);
    for (int i = 0; i < 12; ++i) {
        dFL[i] -= X[108 + i];
        dFR[i] -= X[132 + i];
    }
    for (int t = 0; t < 12; t += 6) {
        VEC2TR(X + 534, duL + t, duL + t);
        VEC2TR(X + 534, dFL + t, dFL + t);
        VEC2TR(X + 543, duR + t, duR + t);
        VEC2TR(X + 543, dFR + t, dFR + t);
    }
}

// The arrays every beam reaches before its hinge points, one view each for DFUL's element loop (a
// view looks again only after a booking or release, or in another work array).
struct HingeArrays {
    PassView<double> DUPL{"DUPL"}, DBSO{"DBSO"}, DYSO{"DYSO"};
    PassView<std::int32_t> MMFAIL{"MMFAIL"};
};

// Plastic hinges of classic beam IEL after its end increments DUL and force increments DF (element
// axes): for every hinge point the plastic multiplier increment (its weighted stiffness row times the
// increments of its element, or half of a split member, plus the constant term of the stiffness
// phase), the plastic displacement increments of an end point along its surface gradient and the
// end point's surface-origin increments. In the predictor a point whose multiplier increment, times
// the step factor, turns negative unloads: when RELEASE(IEL) allows it, the hinge is taken out (an
// end: the member state loses its bit, the sign kept; the mid node: the state turns negative), an
// "UNLOD" event is appended and IUNLFL set to -1. A split member whose halves' chords shorten in a
// pass up to MXITUNLO is released as a whole. DUPL of the element is written whole (zeros without
// hinges). H: the views of DFUL's loop. False after a failure (its line written, IERR set).
template <class Release>
bool beam_hinge_points(std::int32_t* IW, double* RW, HingeArrays& H, int IEL, int ITER, const double* DUL,
                       const double* DF, Release&& release, int& IUNLFL, int LPU, int& IERR) {
    auto I = [&](const char* n) { return df_ref<std::int32_t>(IW, RW, n); };
    auto R = [&](const char* n) { return df_ref<double>(IW, RW, n); };
    const int e = IEL;
    const std::int64_t r12 = 12LL * (e - 1) + 1, r3 = 3LL * (e - 1);
    double* dupl = view_span(H.DUPL.ref(IW, RW), r12, 12);
    std::fill(dupl, dupl + 12, 0.0);
    // The surface centres of an end move only with its hinge: an end without one keeps its centres,
    // and the scaling to the next event must not move them by the increments of an earlier hinge.
    for (PassView<double>* v : {&H.DBSO, &H.DYSO})
        if (const Ref1<double> d = v->opt(IW, RW)) std::fill_n(view_span(d, r12, 12), 12, 0.0);
    const auto mmfail = H.MMFAIL.ref(IW, RW);
    const int K = std::abs(mmfail(e));
    if (K == 0) return true;
    const int geo = I("MELGEO")(e), mat = I("MELMAT")(e), itype = I("MGETYP")(geo);
    const double* elp = view_span(R("RELPA"), static_cast<std::int64_t>(MAXDIM.MXELRE) * (e - 1) + 1, 24);
    const double* tfle = view_span(R("TFLE"), I("MPEVEC")(e), 12);
    const double* upl = view_span(R("UPL"), r12, 12);
    const auto mcycl = I("MCYCL");
    const auto mmfc = I("MMFC");
    auto event = [&](int pos) {
        int ue = 0;
        UPEVEN(RUNSTA.NEVENT, I("MEVENT").data(), I("MELEX")(e), 4, pos, 4 * SIZCTL.NEL, LPU, ue);
        if (ue != 0) IERR = std::abs(ue);
        return ue == 0;
    };
    // -- the points: position, the 12 increments of their element or half, forces and force
    // increments of the point; HINGE: a plastic hinge with its multiplier (the ends of a failed
    // member only move their surface centres with the axial force) --
    struct Point {
        int pos;
        const double* du;
        const double* F;
        const double* dF;
        bool hinge;
    };
    Point pts[3];
    int n = 0;
    const bool split = K >= 4 && has_mid_node(K, I("MPXTRA")(e));
    double duL0[12] = {}, duR0[12] = {};
    double *duL = duL0, *duR = duR0;
    double* X = nullptr;
    if (split) {
        ZERIN_REQUIRE(MAXDIM.MXELRX >= 606, "split-member blocks shorter than their layout");
        X = view_span(R("REXTRA"), static_cast<std::int64_t>(MAXDIM.MXELRX) * (I("MPXTRA")(e) - 1) + 1,
                      MAXDIM.MXELRX);
        // The halves' increments stay in the record for the frame and totals updates of the pass.
        duL = X + 12, duR = X + 36;
        double *dFL = X + 60, *dFR = X + 84;
        split_halves(X, DUL, duL, duR, dFL, dFR);
        std::fill(X + 582, X + 588, 0.0); // the mid node's surface increments, set by its hinge
        std::fill(X + 594, X + 600, 0.0);
        if (K == 8) {
            // A failed member keeps its halves' force increments as its matrices give them: taking
            // words off them (a share of the first half's axial force, the moments about x and y)
            // would leave the halves, and the member forces refreshed from them in the iterations,
            // out of balance with the member's own increments.
            pts[n++] = {1, duL, X + 72, dFL, false};
            pts[n++] = {2, duR, X + 102, dFR + 6, false};
        } else {
            if (K == 5 || K == 7) pts[n++] = {1, duL, X + 72, dFL, true};
            if (mmfail(e) > 0) pts[n++] = {3, duL, X + 78, dFL + 6, true};
            if (K == 6 || K == 7) pts[n++] = {2, duR, X + 102, dFR + 6, true};
        }
    } else {
        for (int k = 1; k <= 2; ++k)
            if ((K & k) != 0 || K == 8) pts[n++] = {k, DUL, tfle + 6 * (k - 1), DF + 6 * (k - 1), K != 8};
    }
    for (int q = 0; q < n; ++q) {
        const Point& pt = pts[q];
        const int k = pt.pos;
        const double lam = pt.hinge ? multiplier(IW, RW, e, k, pt.du) : 0.0;
        const int o = 6 * (k - 1);
        const int cz = mcycl(6LL * (e - 1) + 2 * k - 1), ch = mcycl(6LL * (e - 1) + 2 * k);
        const std::int64_t z0 = static_cast<std::int64_t>(MAXDIM.MXZYB) * (geo - 1);
        {
            // -- plastic displacements and surface origins of the point: an end keeps them with the
            // element, the mid node in its midspan record (centres in words 577 and 589, their
            // increments in 583 and 595, its hinge stiffness in 601); the mid node's plastic
            // displacement increments are its multiplier times its gradient, added to its total in
            // the record by the geometry update --
            const double* trla = view_span(R("TRLA"), 54LL * (e - 1) + 18 * (k - 1) + 1, 18);
            double dupm[6] = {};
            double* dup = k == 3 ? dupm : dupl + o;
            if (pt.hinge)
                for (int i = 0; i < 6; ++i) dup[i] = lam * trla[i];
            HingePoint P;
            P.BSO = k == 3 ? X + 576 : view_span(R("BSO"), r12 + o, 6);
            P.YSO = k == 3 ? X + 588 : view_span(R("YSO"), r12 + o, 6);
            P.F = pt.F;
            P.DF = pt.dF;
            P.DUP = dup;
            P.EKH = k == 3 ? X + 600 : view_span(R("EKH"), r12 + o, 6);
            P.A = trla;
            P.H = view_span(R("THAPA"), static_cast<std::int64_t>(MAXDIM.MXHAPR) * (mat - 1) + ch, 12);
            P.DCUR = R("DCUR")(r3 + k);
            P.DINIT = R("DINIT")(r3 + k);
            P.FYLD = elp[6 + k];
            P.RATIO = R("TZYB")(z0 + cz);
            P.MMFC = mmfc(r3 + k);
            // An unsplit member's end force increments are its matrix times its displacement
            // increments less its load vector, which an iteration has cleared once solved: they
            // lack the hinge's return. A split member's halves keep theirs in the midspan record.
            P.DF_RETURNED = split || ITER == 0;
            int ie = 0;
            DSUROF(P, elp, MAXDIM.MXGEPR, K, itype, ITER, k == 3 ? X + 582 : view_span(R("DBSO"), r12 + o, 6),
                   k == 3 ? X + 594 : view_span(R("DYSO"), r12 + o, 6), LPU, ie);
            if (ie != 0) {
                unit_write(LPU, "*** DFUL : ERROR RETURN FROM DSUROF ***");
                IERR = std::abs(ie);
                return false;
            }
        }
        // -- elastic unloading of the point in the predictor --
        if (!pt.hinge || !unloads(ITER, lam) || !release(e)) continue;
        mmfc(r3 + k) = 0;
        if (k == 3) {
            mmfail(e) = -std::abs(mmfail(e));
        } else {
            const int left = std::abs(mmfail(e)) - k;
            mmfail(e) = mmfail(e) < 0 ? -left : left;
            --I("MNFNP")(I("MNPC")(I("MPMNPC")(e) + k - 1));
        }
        if (!event(k)) return false;
        if (k != 3 && SIZCTL.DENTSW == 1 && itype == 1 &&
            !released_dent(IW, RW, e, k, pt.F, view_span(R("YSO"), r12 + o, 6), upl + o,
                           R("TZYB")(z0 + cz + 1), LPU)) {
            unit_write(LPU, "*** DFUL : ERROR RETURN FROM EL01PL ***");
            IERR = 1;
            return false;
        }
        IUNLFL = -1;
    }
    // -- the halves' translations at the step's first pass (a member split later in the step: at
    // its first pass split) --
    SplitStart& s0 = *SPLIT0;
    const std::size_t at = 6 * static_cast<std::size_t>(e - 1);
    double rel_now[6] = {};
    if (split) {
        if (s0.step.size() < static_cast<std::size_t>(e)) {
            s0.step.resize(static_cast<std::size_t>(std::max(e, SIZCTL.NEL)), -1);
            s0.rel.resize(6 * s0.step.size());
        }
        half_translations(X, rel_now);
        if (ITER == 0 || s0.step[e - 1] != RUNSTA.LSTSTO) {
            std::copy_n(rel_now, 6, s0.rel.data() + at);
            s0.step[e - 1] = RUNSTA.LSTSTO;
        }
    }
    // -- a split member in tension whose chords shorten is released as a whole --
    // Only a member pulled at its mid node (the first half's end-2 axial word, positive in
    // tension) unloads when its chords shorten: a member in compression shortens while its hinges
    // load, and releasing them there re-forms them at once in the next step.
    int ge = 0;
    const int mxitunlo = GTSTRU(I("MSTRU").data(), key::MXITUNLO, LPU, ge);
    const int now = std::abs(mmfail(e));
    const bool plastic = mmfail(e) > 0 || now == 5 || now == 6 || now == 7 || now == 8;
    if (!split || ITER > mxitunlo || !plastic || !(X[78] > 0.0)) return true;
    const double L = elp[beam_word::kLength];
    // the step's increment so far: in an iteration the totals' change since the step's first pass
    // and the iteration's correction
    double before[6] = {};
    if (ITER > 0)
        for (int i = 0; i < 6; ++i) before[i] = rel_now[i] - s0.rel[at + static_cast<std::size_t>(i)];
    double change = 0.0;
    for (int h = 0; h < 2; ++h) {
        const double* d = h == 0 ? duL : duR;
        const double* b = before + 3 * h;
        const double dx = b[0] + RUNSTA.RDITOT * (d[6] - d[0]), dy = b[1] + RUNSTA.RDITOT * (d[7] - d[1]),
                     dz = b[2] + RUNSTA.RDITOT * (d[8] - d[2]);
        change += std::sqrt((L + dx) * (L + dx) + dy * dy + dz * dz) - L;
    }
    if (!(change < 0.0) || !release(e)) return true;
    // Only the ends that still hold a hinge give one back to their node (a failed member holds both).
    for (int k = 1; k <= 2; ++k)
        if (now == 7 || now == 8 || now == 4 + k) --I("MNFNP")(I("MNPC")(I("MPMNPC")(e) + k - 1));
    const auto melhin = df_opt<std::int32_t>(IW, RW, "MELHIN");
    mmfail(e) = melhin && melhin(r3 + 3) != 0 ? 0 : -4;
    for (int k = 1; k <= 3; ++k) mmfc(r3 + k) = 0;
    if (!event(1) || !event(2)) return false;
    IUNLFL = -1;
    return true;
}

} // namespace

void TSGV01(const double* T, double* V, double* W, int IOP, int LPU, int& IERR) {
    double work[6];
    int e = 0;
    for (double* v : {V, W}) {
        if (v == nullptr) continue;
        VECTRA(T, v, work, 6, 3, 1, IOP, LPU, e);
        VECTRA(T, v, work, 6, 3, 4, IOP, LPU, e);
    }
    if (e != 0) IERR = -1;
}

void REACSL(int NLDP, const int* MTCEQ, int NNP, const int* MADOF, int NCEQ, const int* MPMCEQ,
            const int* MMCEQ, const double* TTCC, const int* MNT, const double* TROT, double* DREAC, int LPU,
            int& IERR) {
    int iceq = 0;
    for (int k = 0; k < NLDP; ++k) {
        const int* rec = MTCEQ + 8 * k;
        const int n = rec[0];
        double v[6];
        for (int i = 0; i < 6; ++i) v[i] = DREAC[6 * (n - 1) + i];
        if (MNT != nullptr && MNT[n - 1] > 0) TSGV01(TROT + 9 * (MNT[n - 1] - 1), v, nullptr, 2, LPU, IERR);
        for (int i = 0; i < 6; ++i) {
            if (rec[2 + i] == 0) continue;
            if (++iceq > NCEQ) {
                unit_write(LPU, "*** REACSL : ERROR IN NO OF CONSTRAINT EQUATIONS");
                unit_write(LPU, "    ICEQ =" + ed::I(iceq, 8));
                unit_write(LPU, "    NCEQ =" + ed::I(NCEQ, 8));
                IERR = -1;
                return;
            }
            for (int p = MPMCEQ[iceq - 1] + 1; p < MPMCEQ[iceq]; ++p) {
                const int d = MMCEQ[p - 1];
                const int node = GTPITM(d, MADOF, NNP), local = GTPLOC(d, MADOF, NNP);
                if (node > 0 && local >= 1 && local <= 6)
                    DREAC[6 * (node - 1) + local - 1] += TTCC[p - 1] * v[i];
            }
        }
    }
}

void SPUNLO(int IEL, int ITYP, const double* DUL, double DRMIN, Ref1<const int> MELMAT, Ref1<const int> MATYP,
            Ref1<const double> TMAPA, int MXMAPR, Ref1<double> ELHIST, Ref1<const int> MPELHI,
            Ref1<const double> UL, int& IUNLO, int LPU, int& IERR) {
    IUNLO = 0;
    if (!is_curve_spring(ITYP)) {
        unit_write(LPU, "*** SPUNLO : INCORRECT EL-TYP OR MAT-TYP *** ");
        IERR = -1;
        return;
    }
    const std::int64_t ref = static_cast<std::int64_t>(MELMAT(IEL) - 1) * MXMAPR; // the reference column
    for (int k = 1; k <= 6; ++k) {
        const int m = nint_code(TMAPA(ref + spring_word::curve_of(k) + 1));
        if (m == 0) continue;
        if (m < 0 || MATYP(m) != 2) {
            unit_write(LPU, "*** SPUNLO : INCORRECT EL-TYP OR MAT-TYP *** ");
            IERR = -1;
            return;
        }
        const std::int64_t curve = static_cast<std::int64_t>(m - 1) * MXMAPR; // the curve's column
        const bool ground = ITYP == kNonlinearSpringToGroundType;
        const double dinc = (ground ? DUL[k - 1] : DUL[k + 5] - DUL[k - 1]) * DRMIN;
        const double def = spring_dof_value(UL, IEL, k, ITYP);
        // the dof's history group, read and written back through the view
        const std::int64_t h = MPELHI(IEL) + 4LL * (k - 1);
        double hk[4] = {ELHIST(h), ELHIST(h + 1), ELHIST(h + 2), ELHIST(h + 3)};
        int event = 0, e = 0;
        SPUNL1(nint_code(TMAPA(curve + curve_word::kPointCount + 1)),
               view_span(TMAPA, curve + curve_word::kPoints + 1, MXMAPR - curve_word::kPoints), hk, dinc, def,
               event, LPU, e);
        for (int w = 0; w < 4; ++w) ELHIST(h + w) = hk[w];
        if (e != 0) {
            IERR = e;
            return;
        }
        if (event == 1) IUNLO = 1;
        else if (event == 2 && IUNLO == 0) IUNLO = 2;
    }
}

void DSUROF(const HingePoint& P, const double* ELP, int MXGEPR, int K, int ITYPE, int ITER, double* DBSO,
            double* DYSO, int LPU, int& IERR) {
    std::fill(DBSO, DBSO + 6, 0.0);
    std::fill(DYSO, DYSO + 6, 0.0);
    // -- correction factors of the predictor: the surfaces shrink or grow with the yield stress of
    // the step (change over value, element words 7 and 6), an I-section's axial force and strong-axis
    // moment also with the change of its area and plastic modulus --
    double r[6] = {};
    if (ITER == 0) {
        const double r0 =
            ELP[beam_word::kYield] != 0.0 ? ELP[beam_word::kYieldChange] / ELP[beam_word::kYield] : 0.0;
        std::fill(r, r + 6, r0);
        const int ib = nint_code(ELP[beam_word::kOptionBlock]);
        if (ITYPE == 2 && ib >= 1 && nint_code(ELP[ib - 1]) > 0) {
            const double* ref = ELP + (ib + 1);
            const double* chg = ref + MXGEPR;
            for (int i : {0, 4})
                if (ref[i] != 0.0) r[i] += chg[i] / ref[i];
        }
    }
    if (P.MMFC == 0) return;
    if (P.RATIO < 1.0e-6) {
        ZERERR("DSUROF", -100, 0, 0, P.RATIO, 0.0, " RZYB - SCR2(2) - DIVISION BY ZERO", 0, LPU);
        IERR = -1;
        return;
    }
    const double *F = P.F, *dF = P.DF, *Y = P.YSO, *B = P.BSO, *a = P.A;
    if (K == 8) {
        DYSO[0] = dF[0] - r[0] * (F[0] - Y[0]);
        DBSO[0] = dF[0] - r[0] * (F[0] - B[0]);
        return;
    }
    // -- bounding surface: moved by the hardening part of the hinge stiffness; the extra stiffness of
    // the distance term (the second word of each component's hardening pair) is taken out --
    const double delta = P.DINIT - P.DCUR;
    if ((P.MMFC == 1 || P.MMFC == 2) && delta > 1.0e-6) {
        const double rho = P.DCUR / delta;
        for (int i = 0; i < 6; ++i) DBSO[i] = P.EKH[i] * P.DUP[i] / (rho * P.H[2 * i + 1] + 1.0);
    }
    // Components the section's surface does not have: its centres do not move in them.
    const int last = ITYPE == 1 || ITYPE == 4 ? 3 : ITYPE == 2 ? 4 : 1;
    const auto kept = [last](int i) { return i == 0 || i >= last; };
    if (SIZCTL.ISURF1 == 0 && P.MMFC == 1) {
        // -- yield surface: moved towards the image point on the bounding surface, by the amount
        // that keeps the force point on the yield surface. The move is measured along the gradient
        // over the components the centre moves in: a gradient with a shear part (a tube's) measured
        // over all six would return only part of the surface offset, and a hinge would come back to
        // its surface by a fraction in each iteration instead of at once --
        double m[6], N = 0.0, D = 0.0;
        for (int i = 0; i < 6; ++i) {
            m[i] = kept(i) ? (F[i] - Y[i]) / P.RATIO - F[i] + B[i] : 0.0;
            N += a[i] * (dF[i] - r[i] * (F[i] - Y[i]));
            D += a[i] * m[i];
        }
        if (std::fabs(D) < 1.0e-6) {
            D = 0.0;
            for (int i = 0; i < 6; ++i) {
                m[i] = kept(i) ? F[i] - Y[i] : 0.0;
                D += a[i] * m[i];
            }
        }
        if (ITER > 0 && P.DF_RETURNED) {
            N += P.FYLD;
        } else if (ITER > 0) {
            // The force increment lacks the hinge's return: a . dF + f is then taken along the
            // forces the return gives, the hardening share of the plastic increment.
            N = 0.0;
            for (int i = 0; i < 6; ++i) N += a[i] * P.EKH[i] * P.DUP[i];
        }
        const double mu = D != 0.0 ? N / D : 0.0;
        for (int i = 0; i < 6; ++i) DYSO[i] = mu * m[i];
    } else if (SIZCTL.ISURF1 == 1 && P.MMFC == 2) {
        std::copy(DBSO, DBSO + 6, DYSO);
    }
    for (int i = 1; i < last; ++i) DBSO[i] = DYSO[i] = 0.0;
}

void SPRPLA(int IEL, int ITYP, const double* DUL, const double* DF, Ref1<const int> MELMAT,
            Ref1<const double> TMAPA, int MXMAPR, Ref1<const double> ELHIST, Ref1<const int> MPELHI,
            double* DUPL) {
    std::fill(DUPL, DUPL + 12, 0.0);
    if (!is_curve_spring(ITYP)) return;
    const bool ground = ITYP == kNonlinearSpringToGroundType;
    const std::int64_t ref = static_cast<std::int64_t>(MELMAT(IEL) - 1) * MXMAPR; // the reference column
    for (int i = 1; i <= 6; ++i) {
        const int mc = nint_code(TMAPA(ref + spring_word::curve_of(i) + 1));
        const double k = TMAPA(ref + spring_word::initial_stiffness_of(i) + 1);
        if (mc < 1 || std::fabs(k) < 1.0e-20) continue;
        const int c =
            std::abs(nint_code(TMAPA(static_cast<std::int64_t>(mc - 1) * MXMAPR + curve_word::kKind + 1)));
        const double h = ELHIST(MPELHI(IEL) + 4LL * (i - 1));
        if (!(c == 2 || (c == 3 && h > 3.01))) continue;
        // Two-node springs keep the relative value in the end-2 word: the increment of the
        // elongation less its elastic part, the end-2 force increment over the stiffness (the
        // elastic part is counted once, whichever end moves).
        if (ground)
            DUPL[i - 1] = DUL[i - 1] - DF[i - 1] / k;
        else
            DUPL[i + 5] = DUL[i + 5] - DUL[i - 1] - DF[i + 5] / k;
    }
}

// (CSP is an argument here beyond the routine's own list: the predictor's release of failed members
// depends on it, see hold_failed below)
void DFUL(std::int32_t* IW, double* RW, int ITER, int IUNREP, double CSP, int& IUNLFL, int& IERR) {
    const int lpu = LUNITS.LPU;
    const int nnp = SIZCTL.NNP, nel = SIZCTL.NEL, neq = SIZCTL.NEQ;
    auto fail = [&](const char* line, int code) {
        unit_write(lpu, line);
        IERR = std::abs(code) > 0 ? std::abs(code) : 1;
    };
    IUNLFL = 0;
    Ref1<double> du = ar_ref<double>(IW, RW, "DU");
    Ref1<double> dreac = ar_ref<double>(IW, RW, "DREAC");
    RVFILL(du.data(), 6 * nnp, 1, 0.0);
    RVFILL(dreac.data(), 6 * nnp, 1, 0.0);
    if (Ref1<double> laminc = ar_opt<double>(IW, RW, "LAMINC")) RVFILL(laminc.data(), 3 * nel, 1, 0.0);
    if (neq < 1 && nel < 1) return;
    const int* madof = ar_ref<const std::int32_t>(IW, RW, "MADOF").data();
    const int ndof = madof[nnp] - 1;
    const double* ttcc = ar_opt<const double>(IW, RW, "TTCC").data();
    // Without equations the prescribed dofs still move by their constant terms.
    if (neq > 0 || ttcc != nullptr)
        EXPSYS(ar_opt<const double>(IW, RW, "DR").data(), ttcc,
               ar_opt<const std::int32_t>(IW, RW, "MPMCEQ").data(),
               ar_opt<const std::int32_t>(IW, RW, "MMCEQ").data(),
               ar_ref<const std::int32_t>(IW, RW, "MEQN").data(), 1.0, 1.0, ndof, du.data());
    int e = 0;
    const int npdof = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::NPDOF, lpu, e);
    if (npdof > 0) {
        PDICEQ(ar_ref<double>(IW, RW, "DRPD").data(), ar_ref<double>(IW, RW, "TTCC").data(), SIZCTL.NCEQ,
               npdof, ar_ref<const std::int32_t>(IW, RW, "MPMCEQ").data(),
               ar_ref<const std::int32_t>(IW, RW, "MMCEQ").data(),
               ar_ref<const std::int32_t>(IW, RW, "MPDOFS").data(), -1, lpu, e);
        if (e != 0) return fail("*** DFUL : ERROR RETURN FROM PDICEQ ***", e);
    }
    const Ref1<const std::int32_t> mnt = ar_opt<const std::int32_t>(IW, RW, "MNT");
    const double* trot = ar_opt<const double>(IW, RW, "TROT").data();
    for (int n = 1; mnt && n <= nnp; ++n) {
        if (mnt(n) <= 0) continue;
        TSGV01(trot + 9 * (mnt(n) - 1), du.at(6 * (n - 1) + 1), nullptr, 2, lpu, e);
        if (e != 0) return fail("*** DFUL : ERROR RETURN FROM TSGV01 ***", e);
    }
    if (nel < 1) return;
    const Ref1<const std::int32_t> meltyp = ar_ref<const std::int32_t>(IW, RW, "MELTYP");
    const Ref1<const std::int32_t> melpas = ar_opt<const std::int32_t>(IW, RW, "MELPAS");
    const Ref1<const std::int32_t> melact = ar_opt<const std::int32_t>(IW, RW, "MELACT");
    const Ref1<const std::int32_t> melmod = ar_opt<const std::int32_t>(IW, RW, "MELMOD");
    const Ref1<const std::int32_t> mfract = ar_opt<const std::int32_t>(IW, RW, "MFRACT");
    const Ref1<const std::int32_t> mmfail = ar_opt<const std::int32_t>(IW, RW, "MMFAIL");
    const Ref1<const std::int32_t> mpmnpc = ar_ref<const std::int32_t>(IW, RW, "MPMNPC");
    const Ref1<const std::int32_t> mnpc = ar_ref<const std::int32_t>(IW, RW, "MNPC");
    const Ref1<const std::int32_t> mpevec = ar_ref<const std::int32_t>(IW, RW, "MPEVEC");
    const Ref1<const std::int32_t> mpesel = ar_ref<const std::int32_t>(IW, RW, "MPESEL");
    const Ref1<const double> eskel = ar_ref<const double>(IW, RW, "ESKEL");
    const Ref1<double> tdfle = ar_ref<double>(IW, RW, "TDFLE");
    const Ref1<const double> dql = ar_ref<const double>(IW, RW, "DQL");
    const Ref1<double> dul = ar_opt<double>(IW, RW, "DUL");
    const int* melecc = ar_opt<const std::int32_t>(IW, RW, "MELECC").data();
    const double* ecc = ar_opt<const double>(IW, RW, "ECC").data();
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int mxmapr = GTSTRU(mstru, key::MXMAPR, lpu, e), isoilunl = GTSTRU(mstru, key::ISOILUNL, lpu, e);
    // Oscillation guard of the predictor: an element back in the state from which it was last
    // released counts its consecutive unloadings; beyond the limit (outside the first step of an
    // entry) a point that unloads again is not released.
    const Ref1<std::int32_t> mmfold = ar_opt<std::int32_t>(IW, RW, "MMFOLD");
    const Ref1<std::int32_t> mnunlo = ar_opt<std::int32_t>(IW, RW, "MNUNLO");
    int before = 0; // failure mode of the current element before this pass
    // the "UNLOD" event of spring IEL at position 1 (error word EE)
    auto spring_unloads = [&](int iel, int& EE) {
        UPEVEN(RUNSTA.NEVENT, ar_ref<std::int32_t>(IW, RW, "MEVENT").data(),
               ar_ref<const std::int32_t>(IW, RW, "MELEX")(iel), 4, 1, 4 * nel, lpu, EE);
    };
    // A predictor that lowers the load on a falling tangent within the mechanism bound of zero is at
    // the branch's low point, where the path turns up: the load's decrement is the direction rule's
    // sign of a stiffness that is about to change it, and the chords of a member failed in tension
    // shorten by that decrement alone. Released there, the member's elastic stiffness came back into
    // a tangent singular along the path, and no iteration found an equilibrium at any step length (the
    // example jacket with its load raised 1.5 MN a step, at its low point of 57.72 MN after its first
    // local peak, released two failed top-bay braces, and the run ended as a mechanism where the
    // jacket goes on to carry 61.5 MN). The failed member is kept as it is; it unloads in a step
    // whose tangent says which way the path goes.
    const bool hold_failed = ITER == 0 && RUNSTA.RDITOT < 0.0 && CSP < 0.0 && CSP >= -kMechanismStiffness;
    // The state an element is released from is its state at its first release in the step: a member
    // whose end hinge unloads in one pass and its midspan hinge in the repeat was otherwise kept in the
    // state between the two, which it never returns to, and it unloaded and formed both hinges again
    // step after step (two braces of the example jacket on its plateau, 185 steps a few thousandths
    // of the increment long).
    auto may_release = [&](int iel) {
        if (hold_failed && std::abs(before) == 8) return false;
        if (!mmfold || !mnunlo) return true;
        if (mmfold(iel) == 0) mmfold(iel) = before;
        return !(mnunlo(iel) > SIZCTL.IUNFAL && RUNSTA.NSTROW != 1);
    };
    if (ITER == 0 && mmfold && mnunlo)
        for (int iel = 1; iel <= nel; ++iel) {
            const int t = meltyp(iel);
            if (!is_curve_spring(t) && t != kBeamType && t != kSpringToGroundType &&
                t != kBeamCurveSpringType)
                continue;
            const int mode = mmfail ? mmfail(iel) : 0;
            if (mode != 0 && mode == mmfold(iel))
                ++mnunlo(iel);
            else if (IUNREP < 0)
                mnunlo(iel) = 0;
            if (IUNREP < 0) mmfold(iel) = 0;
        }
    std::vector<double> ug, ul, f, fg;
    double work[64] = {};
    HingeArrays hinge_arrays;
    for (int iel = 1; iel <= nel; ++iel) {
        const int type = meltyp(iel);
        if (!ELTYOK(type) || type == kJointElementType || (melpas && melpas(iel) >= 1) ||
            (mfract && mfract(iel) != 0) || (melact && melact(iel) != 0))
            continue;
        const int mode = melmod ? melmod(iel) : 0;
        before = mmfail ? mmfail(iel) : 0;
        int ee = 0;
        if (type == kPlateType) {
            int nd = 0;
            PLATE(IW, RW, "**Calculate full increment**", iel, ITER, nd, nullptr, work, lpu, ee);
        } else if (type == kSpudcanType) {
            int iter = ITER;
            SPUCEL(IW, RW, "**Full increment**", iel, iter, before, nullptr, work, lpu, ee);
            // -- a plastic spudcan whose flow turns against the loading direction unloads elastically --
            if (ee == 0 && ITER == 0 && before == 1) {
                int iunlod = 0;
                double dl = RUNSTA.RDITOT;
                SPUCEL(IW, RW, "**Elastic unloading ?**", iel, iunlod, 0, &dl, work, lpu, ee);
                if (ee == 0 && iunlod == 1) {
                    if (mmfold) mmfold(iel) = 1;
                    ar_ref<std::int32_t>(IW, RW, "MMFAIL")(iel) = 0;
                    UPEVEN(RUNSTA.NEVENT, ar_ref<std::int32_t>(IW, RW, "MEVENT").data(),
                           ar_ref<const std::int32_t>(IW, RW, "MELEX")(iel), 4, 7, 4 * nel, lpu, ee);
                    IUNLFL = -1;
                }
            }
            if (ee != 0) return fail("*** DFUL : ERROR RETURN FROM SPUCEL ***", ee);
        } else if (type == kGeneralMatrixType) {
            int nd = 0;
            GEMAEL(IW, RW, "**Full increment**", iel, ITER, nd, nullptr, lpu, ee);
        } else if ((type == kQuadShellType || type == kTriShellType || type == kLineSpringType) && mode < 1) {
            ELDUMY("**Full increment**", lpu, ee);
            continue;
        }
        if (ee != 0) return fail("*** DFUL : Error getting array  pointers ***", ee);
        if (type == kPlateType || type == kSpudcanType || type == kGeneralMatrixType) continue;
        // -- element with a stored matrix: local increments, force increments, reactions --
        if ((type == kQuadShellType || type == kTriShellType || type == kLineSpringType) && SIZCTL.ITMAX >= 1)
            continue;
        const int nn = mpmnpc(iel + 1) - mpmnpc(iel);
        const int m = 6 * nn;
        // ug, ul and fg are written in full below before they are read: sized, not cleared
        ug.resize(static_cast<std::size_t>(m));
        ul.resize(ug.size());
        f.assign(ug.size(), 0.0);
        fg.resize(ug.size());
        for (int k = 0; k < nn; ++k) {
            const int node = mnpc(mpmnpc(iel) + k);
            (void)du(6 * node); // checked builds: the node's last word
            const double* d = du.at(6 * (node - 1) + 1);
            double* g = ug.data() + 6 * k;
            store2(g, load2(d)), store2(g + 2, load2(d + 2)), store2(g + 4, load2(d + 4));
        }
        const bool rotated = is_curve_spring(type) || type == kBeamType || type == kSpringToGroundType ||
                             type == kBeamCurveSpringType;
        if (rotated)
            TGLVEC(iel, mpmnpc.data(), melecc, ecc, trot, ug.data(), ul.data(), lpu, ee);
        else
            ul = ug;
        if (ee != 0) return fail("*** DFUL : ERROR RETURN FROM TSGV01 ***", ee);
        if (dul && rotated && m == 12) {
            (void)dul(12 * iel); // checked builds: the element's last word
            double* d = dul.at(12 * (iel - 1) + 1);
#pragma GCC unroll 6
            for (int i = 0; i < 12; i += 2) store2(d + i, load2(ul.data() + i));
        } else if (dul && rotated && m < 12) {
            for (int i = 0; i < m; ++i) dul(12 * (iel - 1) + i + 1) = ul[static_cast<std::size_t>(i)];
        }
        // -- joint springs of the instruction path: a plastic joint that unloads in the predictor
        // starts the step elastic, and the pass is repeated with its elastic stiffness (with
        // iterations too: a predictor on the plastic tangent takes the joint back several times too
        // far, through its capacity on the other side) --
        if (ITER == 0 && mode == 2 && is_curve_spring(type)) {
            double sc[1] = {RUNSTA.RDITOT};
            int unl = 0, apply = 0;
            Spring00(IW, RW, instr_word("**Elastic unloading ?**"), iel, unl, apply, nullptr, sc, lpu, ee);
            if (ee == 0 && unl == 1 && may_release(iel)) {
                apply = 1;
                Spring00(IW, RW, instr_word("**Elastic unloading ?**"), iel, unl, apply, nullptr, sc, lpu,
                         ee);
                if (ee == 0) spring_unloads(iel, ee);
                IUNLFL = -1;
            }
            if (ee != 0) return fail("*** DFUL : ERROR RETURN FROM SPUNLO ***", ee);
        }
        // -- nonlinear springs of the element-type path: elastic unloading in the predictor --
        if (ITER == 0 && mode < 1 && is_curve_spring(type)) {
            int iunlo = 0;
            SPUNLO(iel, type, ul.data(), RUNSTA.RDITOT, ar_ref<const std::int32_t>(IW, RW, "MELMAT"),
                   ar_ref<const std::int32_t>(IW, RW, "MATYP"), ar_ref<const double>(IW, RW, "TMAPA"), mxmapr,
                   ar_ref<double>(IW, RW, "ELHIST"), ar_ref<const std::int32_t>(IW, RW, "MPELHI"),
                   ar_ref<const double>(IW, RW, "UL"), iunlo, lpu, ee);
            if (ee != 0) return fail("*** DFUL : ERROR RETURN FROM SPUNLO ***", ee);
            const Ref1<const std::int32_t> mel2pi = ar_opt<const std::int32_t>(IW, RW, "MEL2PI");
            const bool soil = isoilunl == -1 && mel2pi && mel2pi(2 * iel - 1) > 0;
            // A dof that leaves its (shifted) origin onto the other branch changes its stiffness
            // only: the pass is repeated with the element's stiffness built again, and no event.
            if (iunlo >= 1 && !soil && may_release(iel)) {
                if (iunlo == 1) spring_unloads(iel, ee);
                else rebuild_stiffness_of(iel);
                if (ee != 0) return fail("*** DFUL : ERROR RETURN FROM SPUNLO ***", ee);
                IUNLFL = -1;
            }
        }
        const int lvec = mpevec(iel + 1) - mpevec(iel);
        const int lmat = mpesel(iel + 1) - mpesel(iel);
        if (lvec < m || lmat < m * m) continue; // no stored matrix of this size: nothing to recover
        if (m == 12) // the beams: the same sums with the order known to the compiler
            matvec_fixed<12, 12>(eskel.at(mpesel(iel)), ul.data(), f.data());
        else
            MATPRD(eskel.at(mpesel(iel)), ul.data(), f.data(), m, m, 1, 0);
        {
            const std::int64_t w = mpevec(iel); // the element's vector words
            const double* q = dql.at(w);
            double* t = tdfle.at(w);
            if (m > 0) (void)dql(w + m - 1), (void)tdfle(w + m - 1); // checked builds: the last word
            if (m == 12) { // two words at a time (f, DQL and TDFLE three arrays)
                double* fv = f.data();
#pragma GCC unroll 6
                for (int i = 0; i < 12; i += 2) {
                    const V2 r = load2(fv + i) - load2(q + i);
                    store2(fv + i, r);
                    store2(t + i, r);
                }
            } else {
                for (int i = 0; i < m; ++i) {
                    f[static_cast<std::size_t>(i)] -= q[i];
                    t[i] = f[static_cast<std::size_t>(i)];
                }
            }
        }
        if (rotated)
            TLGVEC(iel, mpmnpc.data(), melecc, ecc, trot, f.data(), fg.data(), lpu, ee);
        else
            fg = f;
        if (ee != 0) return fail("*** DFUL : ERROR RETURN FROM TSGV01 ***", ee);
        for (int k = 0; k < nn; ++k) { // node by node: an element twice at one node adds in turn
            const int node = mnpc(mpmnpc(iel) + k);
            (void)dreac(6 * node); // checked builds: the node's last word
            double* r = dreac.at(6 * (node - 1) + 1);
            const double* g = fg.data() + 6 * k;
            store2(r, load2(r) + load2(g));
            store2(r + 2, load2(r + 2) + load2(g + 2));
            store2(r + 4, load2(r + 4) + load2(g + 4));
        }
        // -- plastic increments: curve springs and the hinges of classic beams --
        if (is_curve_spring(type) && mode < 1)
            SPRPLA(iel, type, ul.data(), f.data(), ar_ref<const std::int32_t>(IW, RW, "MELMAT"),
                   ar_ref<const double>(IW, RW, "TMAPA"), mxmapr, ar_ref<const double>(IW, RW, "ELHIST"),
                   ar_ref<const std::int32_t>(IW, RW, "MPELHI"),
                   view_span(ar_ref<double>(IW, RW, "DUPL"), 12LL * (iel - 1) + 1, 12));
        if (type == kBeamType && mode < 1 && m == 12 &&
            !beam_hinge_points(IW, RW, hinge_arrays, iel, ITER, ul.data(), f.data(), may_release, IUNLFL, lpu,
                               IERR))
            return;
    }
    if (SIZCTL.NLDP >= 1) {
        int e2 = 0;
        REACSL(SIZCTL.NLDP, ar_ref<const std::int32_t>(IW, RW, "MTCEQ").data(), nnp, madof, SIZCTL.NCEQ,
               ar_ref<const std::int32_t>(IW, RW, "MPMCEQ").data(),
               ar_ref<const std::int32_t>(IW, RW, "MMCEQ").data(),
               ar_ref<const double>(IW, RW, "TTCC").data(), mnt.data(), trot, dreac.data(), lpu, e2);
        if (e2 != 0) IERR = 1;
    }
}

} // namespace zerin