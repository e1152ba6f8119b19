#include "analysis/event_scaling.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "analysis/analysis_value_keys.hpp"
#include "analysis/geometry_update.hpp"
#include "analysis/member_checks.hpp"
#include "common/control_blocks.hpp"
#include "common/double_pairs.hpp"
#include "common/element_types.hpp"
#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "elements/beam/beam_arrays.hpp"
#include "elements/beam/line_loads.hpp"
#include "elements/framework/instruction_words.hpp"
#include "elements/section/dented_tubes.hpp"
#include "elements/section/midspan.hpp"
#include "elements/section/section_math.hpp"
#include "elements/section/yield_surface.hpp"
#include "elements/shell/plate_element.hpp"
#include "elements/spring/spring_curves.hpp"
#include "elements/spring/spring_family.hpp"
#include "foundation/spudcan_element.hpp"
#include "model/model_checks.hpp"
#include "model/temperature_curves.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

using I32 = std::int32_t;

constexpr double kSurfaceTol = sp(1e-4f);
constexpr double kZero12[12] = {};
constexpr int kSecWords = 64; // room for the section property words of a share (MXGEPR, 20 as laid out)

// The arrays of the surface search, kept from one call to the next: it is called for every hinge
// position of every element in a pass.
RunBlock<BeamArrayViews> DERAR;

// The end forces of one element at one share of its increment, kept while FMINI searches the
// positions of that element: a member without a mid node has the same end forces at every position,
// and each position's search starts at the same share unless an earlier one shortened it. Kept only
// for the share whose bits match (refinements try other shares) and never for a split member (each
// position reads its own half).
struct EndForceMemo {
    bool valid = false;
    std::uint64_t share = 0; // bits of the share the forces are for
    double F[12] = {};
};

// What a beam position's search reads: the element's totals and increments, its surface data.
struct Point {
    std::int32_t* IW;
    double* RW;
    int e = 0, k = 0, LPU = 0, type = 0, mode = 0, mat = 0;
    double* elp = nullptr;
    const double* sec = nullptr;
    const double* dsec = nullptr; // an I-section's property change over the step (nullptr: none)
    const double* tmapa = nullptr;
    const double *ul = nullptr, *dul = nullptr, *upl = nullptr, *dupl = nullptr;
    const double *f = nullptr, *df = nullptr, *rindef = nullptr;
    double q[6] = {}, dq[6] = {}; // loads (total, increment), element axes
    double T[3] = {}, dT[3] = {};
    const double *O = nullptr, *dO = nullptr; // surface origin and its increment (6)
    double size = 0.0;
    const double* tdent = nullptr;
    const double* rscpar = nullptr;
    int ipos = 0;
    double P = 0.0, dP = 0.0, W = 0.0;
    bool temperature = false;
    bool split = false;           // a position of a member with a mid node: the data of its half
    EndForceMemo* memo = nullptr; // the element's end forces kept between positions (FMINI's)
    int geo = 0;                  // section number
    double* rec = nullptr;        // midspan record of a member with a mid node (606 words)
};

// A half's own words: element parameters (half-length Euler loads, its end release) and the
// plastic displacements of its two ends (the member end and the mid node). Written in full by
// half_position before any is read (the words an element row has), so not cleared for every
// position searched; apart from the Point, which a split member's position copies.
struct HalfWords {
    double elp[64];
    double upl[12], dupl[12];
};

// A member's part of the searches of its positions, read once for the positions FMINI searches.
// With it the arrays of its positions' own words (hinge locks, states, surface words, centres), looked
// up once for the member: those of the locks and states when its first position is asked, the others
// when one is searched, a centre's array when a position first reads it.
struct Member {
    bool loaded = false;
    Point p;
    bool viewed = false;
    Ref1<I32> melhin, mmfc, mcycl;
    Ref1<double> tzyb, yso, bso, dyso, dbso;
    bool substep = false; // a yielding position's step crosses its transition zone in sub-steps
};

// Position P.k of a member with a mid node reads its half from the midspan record X: the first half
// (end 1 and the mid node) for end 1 and the mid node, the second half (the mid node and end 2) for
// end 2: the half's displacements, increments, forces, force increments and initial deformations,
// its element words (Euler loads of half the length, the release of its member end only) and the
// plastic displacements of its two ends, the mid node's increment being its multiplier LAM3 times
// its surface gradient A3.
void half_position(Point& p, HalfWords& H, double* X, double LAM3, const double* A3) {
    const int h = p.k == 2 ? 1 : 0;
    p.ul = X + 24 + 24 * h;
    p.dul = X + 12 + 24 * h;
    p.f = X + 72 + 24 * h;
    p.df = X + 60 + 24 * h;
    p.rindef = X + 552 + 12 * h;
    const int n = std::min(64, MAXDIM.MXELRE);
    RELSEL(p.mode, h == 0 ? "Left" : "Right", p.elp, H.elp);
    if (n > 19) std::copy(p.elp + 19, p.elp + n, H.elp + 19);
    H.elp[beam_word::kEulerY] = 4.0 * p.elp[beam_word::kEulerY];
    H.elp[beam_word::kEulerZ] = 4.0 * p.elp[beam_word::kEulerZ];
    p.elp = H.elp;
    if (h == 0) {
        std::copy(p.upl, p.upl + 6, H.upl);
        std::copy(p.dupl, p.dupl + 6, H.dupl);
        std::copy(X + 528, X + 534, H.upl + 6);
        for (int j = 0; j < 6; ++j) H.dupl[6 + j] = LAM3 * A3[j];
    } else {
        // The second half's end 1 is the mid node: no plastic displacement of its own here.
        std::fill(H.upl, H.upl + 6, 0.0);
        std::fill(H.dupl, H.dupl + 6, 0.0);
        std::copy(p.upl + 6, p.upl + 12, H.upl + 6);
        std::copy(p.dupl + 6, p.dupl + 12, H.dupl + 6);
    }
    p.upl = H.upl;
    p.dupl = H.dupl;
}

// Surface value of the point at the signed share t of the increment; false after a failure.
// Only the words of the share that are read are formed: the whole element state (displacements,
// plastic displacements, loads, temperatures) when ENDFOR computes the end forces of the share (with
// iterations, unless the element's forces at these bits are kept) or when the midspan forces are
// formed from it (the mid position of a member without a mid node); otherwise the plastic
// displacements, the surface origin and, without iterations, the forces of the position's end.
bool value_at(Point& p, double t, double& fv, int& IERR) {
    const bool mid = p.k == 3 && !p.split;
    // A member with a mid node: end 1 is the first half's end 1, the mid node its end 2, end 2 the
    // second half's end 2.
    const int side = p.split ? (p.k == 1 ? 0 : 1) : p.k - 1;
    const int lo = 6 * side;
    const bool iterations = SIZCTL.ITMAX >= 1;
    EndForceMemo* memo = p.split ? nullptr : p.memo;
    const std::uint64_t share = std::bit_cast<std::uint64_t>(t);
    const bool kept = iterations && memo != nullptr && memo->valid && memo->share == share;
    const bool endfor = iterations && !kept;
    const bool whole = endfor || mid;
    double u[12], up[12], F[12], dl[6], temp[3], O[6];
    if (whole) {
        add_scaled_pairs<12>(u, p.ul, t, p.dul);
        add_scaled_pairs<6>(dl, p.q, t, p.dq);
    }
    add_scaled_pairs<12>(up, p.upl, t, p.dupl);
    add_scaled_pairs<6>(O, p.O, t, p.dO);
    if (endfor || p.temperature)
        for (int j = 0; j < 3; ++j) temp[j] = p.T[j] + t * p.dT[j];
    // -- section at the share: an I-section whose properties follow its temperature moves them with
    // the share of their change over the step --
    const double* sec = p.sec;
    double sec_t[kSecWords];
    if (p.dsec != nullptr) {
        const int ns = std::min(kSecWords, MAXDIM.MXGEPR);
        for (int j = 0; j < ns; ++j) sec_t[j] = p.sec[j] + t * p.dsec[j];
        sec = sec_t;
    }
    // -- material at the temperature of the share --
    double elp[64];
    const int n = std::min(64, MAXDIM.MXELRE);
    std::copy(p.elp, p.elp + n, elp);
    if (p.temperature) {
        const I32* matdep = DERAR->MATDEP.ref(p.IW, p.RW).data();
        const double* tmpdep = DERAR->TMPDEP.ref(p.IW, p.RW).data();
        int ie = 0, iy = 0;
        const double fe =
            TMPRED("EMOD", temp[0], p.mat, MAXDIM.MXTHPR, MAXDIM.MXDPPR, matdep, tmpdep, p.LPU, ie);
        const double fy =
            TMPRED("YIELD", temp[0], p.mat, MAXDIM.MXTHPR, MAXDIM.MXDPPR, matdep, tmpdep, p.LPU, iy);
        if (ie != 0 || iy != 0) {
            unit_write(p.LPU, "*** DER : ERROR RETURN FROM EL01PL ***");
            IERR = 1;
            return false;
        }
        elp[beam_word::kYoung] = fe * p.tmapa[0];
        elp[beam_word::kYield] = fy * p.tmapa[2];
    }
    // -- end forces --
    const double* Fs = F; // the end forces of the share
    if (kept) {
        Fs = memo->F;
    } else if (endfor) {
        // The axial forces come from the force increments: the share t of them, as the
        // displacements.
        double dF[12];
        for (int j = 0; j < 12; ++j) dF[j] = t * p.df[j];
        int ie = 0;
        ENDFOR(p.LPU, DERAR->MELIMP.ref(p.IW, p.RW)(p.e), 0, 0.0, elp, sec, p.tmapa, dl, temp, p.dul, u,
               p.rindef, p.dupl, up, dF, p.f, F, ie);
        if (ie != 0) {
            unit_write(p.LPU, "*** DER : ERROR RETURN FROM EL01PL ***");
            IERR = 1;
            return false;
        }
        if (memo != nullptr) {
            memo->valid = true;
            memo->share = share;
            std::copy_n(F, 12, memo->F);
        }
    } else if (mid) {
        add_scaled_pairs<12>(F, p.f, t, p.df);
    } else {
        add_scaled_pairs<6>(F + lo, p.f + lo, t, p.df + lo);
    }
    // -- the point's forces --
    double FM[6], um[6];
    const double* S = Fs + lo;
    const double* uplpos = mid ? kZero12 : up + lo;
    if (mid) {
        const bool stab =
            SIZCTL.ISHAPE == 1 ||
            (SIZCTL.ISHAPE == 2 &&
             std::fabs(Fs[0]) / std::max(elp[beam_word::kEulerY], elp[beam_word::kEulerZ]) > SIZCTL.SHPLVL);
        if (stab)
            MIDSTB(u, up, Fs, dl, elp, sec, p.tmapa, um, FM);
        else
            MIDINT(u, up, Fs, dl, elp, sec, p.tmapa, um, FM);
        S = FM;
    }
    // -- the surface (dent state of the position read, not kept) --
    const double* td = p.tdent;
    const int k = p.k;
    DentCopy dent(td, k);
    double dnthis = td[12 + k];
    double dloc = 0.0, g[6], rimp = 0.0;
    int ierr = 0;
    dent_position(3 * (p.e - 1) + k);
    const SurfaceImpact imp{.IPOS = p.ipos, .P = p.P + t * p.dP, .DP = p.dP, .W = p.W};
    EL01PL(S, elp, sec, p.rscpar, O, p.size, p.type, 0,
           dent.at(k == 3 ? 0 : 1, k == 1 ? 1 : 2, dnthis, uplpos), 0, SIZCTL.DENTSW, imp, dloc, fv, g, rimp,
           p.LPU, ierr);
    dent_position(0);
    if (ierr < 0) {
        unit_write(p.LPU, "*** DER : ERROR RETURN FROM EL01PL ***");
        IERR = 1;
        return false;
    }
    return true;
}

// A yielding position lies between its yield and bounding surfaces, where its hinge stiffness follows
// the distance left to the bounding surface; a step takes that stiffness from its start. Crossing the
// zone in one step keeps the stiffness of the yield surface all the way to the bounding one, so the
// level the hinge reaches the bounding surface at (and a peak that follows it) depends on the step
// length. A step of a yielding position therefore carries its bounding-surface value F0 (negative
// inside) at most the share kTransitionShare of the way left to the surface, and to the surface
// itself once less than kTransitionReach is left: the zone is crossed in sub-steps of a fixed ratio
// whatever the load steps asked, and the stiffness changes by a bounded share within each. Once the
// structure's stiffness parameter is down to the post-collapse bound the steps are cut by the
// post-collapse increments instead, and a hinge goes on to its bounding surface in one step: its
// stiffness no longer carries the structure, and the small increments would never bring it there.
constexpr double kTransitionShare = 0.3;
constexpr double kTransitionReach = 0.1;

// The bounding-surface value a yielding position's step may reach from F0; SUBSTEP false: the
// surface itself.
double transition_target(double F0, bool SUBSTEP) {
    return SUBSTEP && F0 < -kTransitionReach ? (1.0 - kTransitionShare) * F0 : 0.0;
}

// The search of the share a of the increment s0 at which the point reaches the target ft (the
// surface, or TARGET below it).
bool search(Point& p, double s0, double f0, double smin, double& factor, int& flag, int& IERR,
            double target = 0.0) {
    const double ft = f0 > 0.0 ? f0 + 0.0002 : target;
    flag = 0;
    double f = 0.0;
    if (!value_at(p, s0, f, IERR)) return false;
    if (f < ft - kSurfaceTol) return true;
    double a = 0.2, da = 0.2, wmin = std::fabs(smin);
    int up = 0, refine = 0;
    // Each pass either steps up, refines or accepts; the bound only keeps a search that cannot
    // settle from running on.
    for (int pass = 0; pass < 1000; ++pass) {
        if (!value_at(p, a * s0, f, IERR)) return false;
        if (up < 5 && f < ft - kSurfaceTol) {
            a += da;
            ++up;
            continue;
        }
        up = 0;
        if (refine > 5 || f <= ft + kSurfaceTol || std::fabs(a * s0) <= wmin) {
            if (flag == 0 && std::fabs(a * s0) < std::fabs(smin) && f > ft + kSurfaceTol) {
                if (f <= ft + SIZCTL.EPSINT) {
                    flag = 1;
                } else {
                    flag = 2;
                    a = a - da + da / 5;
                    da /= 5;
                    refine = 0;
                    wmin /= 100;
                    continue;
                }
            }
            break;
        }
        a = a - da + da / 5;
        da /= 5;
        ++refine;
    }
    factor = flag == 1 ? std::copysign(std::fabs(smin), s0) : a * s0;
    return true;
}

// The words of member E that every position's search reads (the member's own; a split member's half
// is taken per position): its element and section words, totals and increments, loads and their
// increment in element axes, temperatures and the impact of the current impact record.
void load_member(std::int32_t* IW, double* RW, int e, Point& p) {
    p.IW = IW;
    p.RW = RW;
    p.e = e;
    p.LPU = LUNITS.LPU;
    const int geo = DERAR->MELGEO.ref(IW, RW)(e);
    p.geo = geo;
    p.type = DERAR->MGETYP.ref(IW, RW)(geo);
    p.mode = std::abs(DERAR->MMFAIL.ref(IW, RW)(e));
    p.mat = DERAR->MELMAT.ref(IW, RW)(e);
    const std::int64_t r12 = 12LL * (e - 1) + 1;
    p.elp = view_span(DERAR->RELPA.ref(IW, RW), static_cast<std::int64_t>(MAXDIM.MXELRE) * (e - 1) + 1,
                      MAXDIM.MXELRE);
    p.split = p.mode >= 4 && has_mid_node(p.mode, DERAR->MPXTRA.ref(IW, RW)(e));
    p.sec = view_span(DERAR->TGEPA.ref(IW, RW), static_cast<std::int64_t>(MAXDIM.MXGEPR) * (geo - 1) + 1,
                      MAXDIM.MXGEPR);
    // An I-section whose properties follow its temperature keeps them, and their change over the
    // step, in the element's block from word k+2 (k = word 17).
    const int kb = nint(p.elp[beam_word::kOptionBlock]);
    p.dsec = nullptr;
    if (p.type == 2 && kb >= 1 && kb + 1 + 2LL * MAXDIM.MXGEPR <= MAXDIM.MXELRE && p.elp[kb - 1] > 0.0) {
        ZERIN_REQUIRE(MAXDIM.MXGEPR <= kSecWords, "section property words beyond the search's copy");
        p.sec = p.elp + (kb + 1);
        p.dsec = p.sec + MAXDIM.MXGEPR;
    }
    p.tmapa = view_span(DERAR->TMAPA.ref(IW, RW), static_cast<std::int64_t>(MAXDIM.MXMAPR) * (p.mat - 1) + 1,
                        std::min(5, MAXDIM.MXMAPR));
    p.ul = view_span(DERAR->UL.ref(IW, RW), r12, 12);
    p.dul = view_span(DERAR->DUL.ref(IW, RW), r12, 12);
    p.upl = view_span(DERAR->UPL.ref(IW, RW), r12, 12);
    p.dupl = view_span(DERAR->DUPL.ref(IW, RW), r12, 12);
    p.rindef = view_span(DERAR->RINDEF.ref(IW, RW), r12, 12);
    const int pv = DERAR->MPEVEC.ref(IW, RW)(e);
    p.f = view_span(DERAR->TFLE.ref(IW, RW), pv, 12);
    p.df = view_span(DERAR->TDFLE.ref(IW, RW), pv, 12);
    if (p.split)
        p.rec =
            view_span(DERAR->REXTRA.ref(IW, RW),
                      static_cast<std::int64_t>(MAXDIM.MXELRX) * (DERAR->MPXTRA.ref(IW, RW)(e) - 1) + 1, 606);
    p.tdent = view_span(DERAR->TDENT.ref(IW, RW), static_cast<std::int64_t>(MAXDIM.MXDNPR) * (e - 1) + 1, 25);
    p.rscpar = view_span(DERAR->RSCPAR.ref(IW, RW), static_cast<std::int64_t>(MAXDIM.MXRSCP) * (e - 1) + 1,
                         MAXDIM.MXRSCP);
    // -- loads and temperatures: totals and the step's increment (element axes) --
    std::copy_n(view_span(DERAR->DLOADT.ref(IW, RW), 6LL * (e - 1) + 1, 6), 6, p.q);
    std::copy_n(view_span(DERAR->DLOADI.ref(IW, RW), 6LL * (e - 1) + 1, 6), 6, p.dq);
    const auto mlotyp = DERAR->MLOTYP.opt(IW, RW);
    const int ltype =
        mlotyp ? line_load_type(mlotyp.data(), DERAR->MLOTYP.len(IW, RW), RUNSTA.ILDCMB, SIZCTL.NEL, e) : 0;
    if (ltype < 1) {
        const double* T = view_span(DERAR->TROT.ref(IW, RW), 9LL * (e - 1) + 1, 9);
        double w[3]; // VECTRA's turns of the two triples, inline
        vec3_turn(T, p.dq, w, 1);
        vec3_turn(T, p.dq + 3, w, 1);
    }
    const std::int64_t mxtpel = SIZCTL.MXTPEL;
    if (mxtpel >= 1) {
        const int nt = static_cast<int>(std::min<std::int64_t>(3, mxtpel));
        std::copy_n(view_span(DERAR->TEMPT.ref(IW, RW), mxtpel * (e - 1) + 1, nt), nt, p.T);
        std::copy_n(view_span(DERAR->TEMPI.ref(IW, RW), mxtpel * (e - 1) + 1, nt), nt, p.dT);
        p.temperature = std::fabs(p.T[0]) > 1e-10 || std::fabs(p.dT[0]) > 1e-10;
    }
    // -- impact of the current impact record on this element --
    if (SIZCTL.IMPCSW == 1) {
        const auto mimpct = DERAR->MIMPCT.opt(IW, RW);
        if (mimpct && mimpct(1) == e) {
            p.ipos = mimpct(2);
            p.P = DERAR->TIMPFO.ref(IW, RW)(1);
            p.dP = DERAR->TIMPCT.ref(IW, RW)(1);
            p.W = DERAR->TIMPCT.ref(IW, RW)(2);
        }
    }
}

// The search of position P.k of a member in state STATE (0 inside its yield surface, 1 yielding):
// the surface searched is the yield surface from inside, the bounding one when yielding.
void search_point(std::int32_t* IW, double* RW, Member& mb, Point& p, int state, double SMIN, double& FACTOR,
                  int& FLAG, int& IERR) {
    const int e = p.e, K = p.k;
    const std::int64_t r12 = 12LL * (e - 1) + 1;
    double* X = p.rec; // midspan record of a member with a mid node
    const int m = mb.mcycl(6LL * (e - 1) + 2 * K - 1);
    const double* zyb = view_span(mb.tzyb, static_cast<std::int64_t>(MAXDIM.MXZYB) * (p.geo - 1) + m, 3);
    p.size = state == 0 ? zyb[1] : zyb[2];
    if (K == 3 && p.split) {
        p.O = X + (state == 0 ? 588 : 576);
        p.dO = X + (state == 0 ? 594 : 582);
    } else if (K == 3) {
        p.O = kZero12;
        p.dO = kZero12;
    } else {
        auto view = [&](Ref1<double>& v, PassView<double>& a) -> const Ref1<double>& {
            if (!v) v = a.ref(IW, RW);
            return v;
        };
        const std::int64_t o = r12 + 6 * (K - 1);
        p.O = view_span(state == 0 ? view(mb.yso, DERAR->YSO) : view(mb.bso, DERAR->BSO), o, 6);
        p.dO = view_span(state == 0 ? view(mb.dyso, DERAR->DYSO) : view(mb.dbso, DERAR->DBSO), o, 6);
    }
    const double f0 = p.elp[(state == 0 ? beam_word::kYieldEnd1 : beam_word::kBoundEnd1) - 1 + K];
    search(p, FACTOR, f0, SMIN, FACTOR, FLAG, IERR, state == 1 ? transition_target(f0, mb.substep) : 0.0);
}

// DER with the element's end forces kept in MEMO (none: every share's forces computed) and its member
// words in MB, read at its first position searched and kept for the positions after it.
void search_position(std::int32_t* IW, double* RW, int IEL, int K, double SMIN, double& FACTOR, int& FLAG,
                     int& IERR, EndForceMemo* memo, Member& mb) {
    IERR = 0;
    FLAG = 0;
    const int e = IEL;
    if (!mb.viewed) {
        mb.melhin = DERAR->MELHIN.opt(IW, RW);
        mb.mmfc = DERAR->MMFC.ref(IW, RW);
        mb.viewed = true;
    }
    if (mb.melhin && mb.melhin(3LL * (e - 1) + K) != 0) return;
    const int state = mb.mmfc(3LL * (e - 1) + K);
    if (state == 2) return;
    if (!mb.loaded) {
        load_member(IW, RW, e, mb.p);
        mb.mcycl = DERAR->MCYCL.ref(IW, RW);
        mb.tzyb = DERAR->TZYB.ref(IW, RW);
        mb.loaded = true;
    }
    // The position's own words (its number, the kept forces, its surface size and origin) are set for
    // every position searched, so the member's point serves as it is; a split member's position
    // takes a copy, whose element words and totals half_position turns to its half.
    if (!mb.p.split) {
        mb.p.memo = memo;
        mb.p.k = K;
        search_point(IW, RW, mb, mb.p, state, SMIN, FACTOR, FLAG, IERR);
        return;
    }
    Point p = mb.p;
    p.memo = memo;
    p.k = K;
    HalfWords half; // its half's words (p reads them)
    half_position(p, half, p.rec, DERAR->LAMINC.ref(IW, RW)(3LL * (e - 1) + 3),
                  view_span(DERAR->TRLA.ref(IW, RW), 54LL * (e - 1) + 37, 6));
    search_point(IW, RW, mb, p, state, SMIN, FACTOR, FLAG, IERR);
}

// The ship-impact limits of the step on the running share S: the ship's largest force F3 (code 12)
// and the energy the ship brings (code 11). The energy at a share S is the accumulated impact energy
// plus the work of the impact node's loads (first and second order in S), the dent's and the ship's
// deformation energies; an energy above the ship's is cut back by the root of that quadratic, and
// a cut that falls short is bisected up again, in at most 20 passes.
void ship_impact_limits(std::int32_t* IW, double* RW, double& S, int& IGOVCD, int& IERR) {
    const int LPU = LUNITS.LPU;
    const auto mimpct = ar_ref<I32>(IW, RW, "MIMPCT");
    const int iel = mimpct(1), ipos = mimpct(2), ship = mimpct(3);
    if (iel < 1) return; // no impact record in the increment
    if (ipos != 1 && ipos != 2) {
        ZERERR("SCSTEP", -115, ipos, 0, 0.0, 0.0, "Impact specified at illegal position : IPOS = ", 0, LPU);
        IERR = -115;
        return;
    }
    const auto timpct = ar_ref<double>(IW, RW, "TIMPCT");
    const auto timpfo = ar_ref<double>(IW, RW, "TIMPFO");
    const double P = timpfo(1), d0 = timpfo(2), w0 = timpfo(3);
    const double P1 = timpct(1), W = timpct(2), Emax = timpct(4);
    std::optional<ShipCurve> curve;
    if (ship >= 1) curve.emplace(view_span(ar_ref<double>(IW, RW, "TSHPCH"), 5LL * (ship - 1) + 1, 5));
    // -- the ship's largest force --
    if (curve) {
        const double dP = P1 * S;
        if (P < curve->F3 && curve->F3 < P + dP) {
            S = (curve->F3 - P) * (S * 1.0001) / dP;
            IGOVCD = kScaleShipForce;
        }
    }
    // -- the energy the ship brings --
    const RunSta& r = RUNSTA;
    const double E0 = r.EIMPTO;
    const ImpactEnd x = impact_end(IW, RW, iel, ipos);
    // b and c: the energy of the step at the share S, first and second order in it
    auto energy_terms = [&](double s, double& b, double& c) {
        const double dP = P1 * s;
        b = r.EIMPEX * s;
        c = r.EIMPIN * s * s;
        if (SIZCTL.DENTSW >= 1 && x.ITYPE == 1) {
            double F[6], O[6];
            for (int k = 0; k < 6; ++k) {
                F[k] = x.F[k] + s * x.DF[k];
                O[k] = x.O[k] + s * x.DO[k];
            }
            const double zero[6] = {};
            for (int k = 0; k < 6; ++k) F[k] -= O[k];
            const double d1 =
                impact_dent_depth(F, x.ELP, x.SEC, x.TDENT, zero, x.SIZE, ipos, P + dP, dP, W, LPU);
            b += (d1 - d0) * P;
            c += dP * 0.5 * (d1 - d0);
        }
        if (curve) {
            const ShipCurve& k = *curve;
            const double w1 = k.w(P + dP);
            if (P < k.F1 && k.F1 < P + dP) {
                b += (w1 - w0) * k.F1;
                c += (P + dP - k.F1) * 0.5 * (w1 - w0);
            } else if (k.F1 <= P && P + dP < k.F3) {
                b += (w1 - w0) * P;
                c += dP * 0.5 * (w1 - w0);
            } else if (P < k.F3 && k.F3 <= P + dP) {
                b += (k.wmax - w0) * P;
                c += (k.F3 - P) * 0.5 * (k.wmax - w0);
            }
        }
    };
    double upper = S;
    bool cut = false;
    for (int pass = 1; pass <= 20; ++pass) {
        double b = 0.0, c = 0.0;
        energy_terms(S, b, c);
        const double E = E0 + b + c, left = Emax - E0;
        if (E > Emax * 1.0001) {
            upper = S;
            cut = true;
            IGOVCD = kScaleImpactEnergy;
            const double disc = b * b + 4.0 * c * left;
            if (disc < 0.0) {
                S = 0.0;
                break;
            }
            // the root of c r^2 + b r = left; without a second-order term the linear one
            const double root = std::fabs(c) > 1e-30 * std::fabs(b) ? (std::sqrt(disc) - b) / (2.0 * c)
                                : b != 0.0                          ? left / b
                                                                    : 0.0;
            S *= root;
            continue;
        }
        if (cut && E < Emax) {
            S += (upper - S) / 2.0;
            continue;
        }
        break;
    }
    const double smin = std::fabs(r.RDIMIN);
    if (std::fabs(S) < smin) S = std::copysign(smin, S == 0.0 ? r.RDITOT : S);
}

} // namespace

void DER(std::int32_t* IW, double* RW, int IEL, int K, double SMIN, double& FACTOR, int& FLAG, int& IERR) {
    Member own; // the member read for this position alone
    search_position(IW, RW, IEL, K, SMIN, FACTOR, FLAG, IERR, nullptr, own);
}

void SPRCH1(std::int32_t* IW, double* RW, int IEL, double& FACTOR, int LPU, int& IERR) {
    IERR = 0;
    // called for every spring of the scan: the kept views of the search's block, no lookups
    BeamArrayViews& A = *DERAR;
    const int type = A.MELTYP.ref(IW, RW)(IEL);
    const double* ul = view_span(A.UL.ref(IW, RW), 12LL * (IEL - 1) + 1, 12);
    const double* dul = view_span(A.DUL.ref(IW, RW), 12LL * (IEL - 1) + 1, 12);
    const auto tmapa = A.TMAPA.ref(IW, RW);
    const std::int64_t mx = MAXDIM.MXMAPR;
    const int m = A.MELMAT.ref(IW, RW)(IEL);
    const int h0 = A.MPELHI.ref(IW, RW)(IEL);
    const auto elhist = A.ELHIST.ref(IW, RW);
    const double f0 = FACTOR;
    // Without iterations a step cut at a curve point ends a hair past it, measured on the largest of
    // the spring's end displacements and their increments, whose rounding its deformations carry.
    const double size = SIZCTL.ITMAX == 0 ? spring_end_size(ul, dul, f0) : 0.0;
    for (int i = 1; i <= 6; ++i) {
        const int cm = nint(tmapa(mx * (m - 1) + spring_word::curve_of(i) + 1));
        if (cm == 0) continue;
        const double D = type == kNonlinearSpringToGroundType ? ul[i - 1] : ul[5 + i] - ul[i - 1];
        const double dD = (type == kNonlinearSpringToGroundType ? dul[i - 1] : dul[5 + i] - dul[i - 1]) * f0;
        const int n = nint(tmapa(mx * (cm - 1) + curve_word::kPointCount + 1));
        double r = 1.0;
        int ierr = 0;
        const std::int64_t h = h0 + 4LL * (i - 1); // the dof's history group, read through the view
        const double hk[4] = {elhist(h), elhist(h + 1), elhist(h + 2), elhist(h + 3)};
        SPSCAL(n, view_span(tmapa, mx * (cm - 1) + curve_word::kPoints + 1, 2LL * std::max(n, 1)), hk, dD, D,
               r, LPU, ierr, size);
        if (ierr != 0) {
            unit_write(LPU, "*** SPRCH1 : ERROR RETURN FROM SPSCAL ***");
            IERR = -1;
            return;
        }
        if (r < 1.0 && std::fabs(r * f0) < std::fabs(FACTOR)) FACTOR = r * f0;
    }
}

void FRACH1(std::int32_t* IW, double* RW, double& SHARE, int& IEL, int& IERR) {
    IERR = 0;
    SHARE = 1000.0;
    IEL = 0;
    const int LPU = LUNITS.LPU;
    if (GTSTRU(ar_ref<I32>(IW, RW, "MSTRU"), key::USERFRAC, LPU) > 0) return;
    const auto meltyp = ar_ref<I32>(IW, RW, "MELTYP");
    const auto melgeo = ar_ref<I32>(IW, RW, "MELGEO");
    const auto mgetyp = ar_ref<I32>(IW, RW, "MGETYP");
    const auto mmfail = ar_ref<I32>(IW, RW, "MMFAIL");
    const auto mfract = ar_ref<I32>(IW, RW, "MFRACT");
    for (int e = 1; e <= SIZCTL.NEL; ++e) {
        if (meltyp(e) != kBeamType || mgetyp(melgeo(e)) != 1 || mmfail(e) == 0 || mfract(e) != 0) continue;
        // a member with a mid node is searched on its two halves
        const double share = tube_fracture_share(IW, RW, e, LPU, IERR);
        if (IERR != 0) {
            unit_write(LPU, "*** ERROR IN FRACH1 ***");
            return;
        }
        if (share < SHARE) {
            SHARE = share;
            IEL = e;
        }
    }
}

void TFRAC1(std::int32_t* IW, double* RW, double& SHARE, int& IEL, int& IERR) {
    IERR = 0;
    SHARE = 1000.0;
    IEL = 0;
    const int LPU = LUNITS.LPU;
    const std::int64_t mxtpel = SIZCTL.MXTPEL;
    if (mxtpel < 1) return;
    const auto tempt = ar_ref<double>(IW, RW, "TEMPT");
    const auto tempi = ar_ref<double>(IW, RW, "TEMPI");
    if (tempi(1) < sp(0.1f)) return;
    const auto meltyp = ar_ref<I32>(IW, RW, "MELTYP");
    const auto mfract = ar_ref<I32>(IW, RW, "MFRACT");
    const auto melmat = ar_ref<I32>(IW, RW, "MELMAT");
    const auto fracpa = ar_ref<double>(IW, RW, "FRACPA");
    const I32* matdep = ar_ref<I32>(IW, RW, "MATDEP").data();
    const double* tmpdep = ar_ref<double>(IW, RW, "TMPDEP").data();
    double m = 1000.0;
    for (int e = 1; e <= SIZCTL.NEL; ++e) {
        if ((meltyp(e) != kBeamType && meltyp(e) != kPlateType) || mfract(e) != 0) continue;
        const double T0 = tempt(mxtpel * (e - 1) + 1), dT = tempi(mxtpel * (e - 1) + 1), T1 = T0 + dT;
        // Without a temperature change of its own the element has nothing to interpolate.
        if (T1 < sp(0.1f) || dT == 0.0) continue;
        const int mat = melmat(e);
        const double Tc = fracpa(8LL * (mat - 1) + 6), yc = fracpa(8LL * (mat - 1) + 7),
                     ec = fracpa(8LL * (mat - 1) + 8);
        if (T1 > Tc) m = std::min(m, 1.0 - (T1 - Tc) / dT);
        int i1 = 0, i2 = 0, i3 = 0, i4 = 0;
        const double y0 = TMPRED("YIELD", T0, mat, MAXDIM.MXTHPR, MAXDIM.MXDPPR, matdep, tmpdep, LPU, i1);
        const double y1 = TMPRED("YIELD", T1, mat, MAXDIM.MXTHPR, MAXDIM.MXDPPR, matdep, tmpdep, LPU, i2);
        const double e0 = TMPRED("EMOD", T0, mat, MAXDIM.MXTHPR, MAXDIM.MXDPPR, matdep, tmpdep, LPU, i3);
        const double e1 = TMPRED("EMOD", T1, mat, MAXDIM.MXTHPR, MAXDIM.MXDPPR, matdep, tmpdep, LPU, i4);
        if (i1 != 0 || i2 != 0 || i3 != 0 || i4 != 0) {
            IERR = 1;
            return;
        }
        if (y1 < yc && y0 != y1) m = std::min(m, 1.0 - (yc - y1) / (y0 - y1));
        if (e1 < ec && e0 != e1) m = std::min(m, 1.0 - (ec - e1) / (e0 - e1));
        if (m < SHARE) {
            SHARE = m;
            IEL = e;
        }
    }
}

void SCSTEP(std::int32_t* IW, double* RW, double CSP, double& S, int& IGOVCD, int& IERR) {
    IERR = 0;
    const int LPU = LUNITS.LPU;
    const int row = SIZCTL.ILDROW;
    const auto mloadr = ar_opt<double>(IW, RW, "MLOADR");
    if (row < 1 || !mloadr || 5LL * row > ar_len(IW, "MLOADR")) return;
    auto mloadi = ar_ref<I32>(IW, RW, "MLOADI");
    const double dL = mloadr(5LL * (row - 1) + 1);
    const double lmax = mloadr(5LL * (row - 1) + 2);
    const double umax = mloadr(5LL * (row - 1) + 4);
    RunSta& r = RUNSTA;
    // -- post-collapse load increment --
    const double climit = SIZCTL.STPMAX;
    if (std::fabs(CSP) <= kPostCollapseStiffness && climit < std::fabs(dL * S)) {
        S *= std::fabs(climit / (dL * S));
        IGOVCD = kScaleForceIncr;
    }
    // -- control displacements --
    const int ncn = SIZCTL.NCNODS;
    const auto mcnodi = ar_opt<I32>(IW, RW, "MCNODI");
    const auto mcnodr = ar_opt<double>(IW, RW, "MCNODR");
    auto control = [&](const char* name) {
        const auto v = ar_ref<double>(IW, RW, name);
        double s = 0.0;
        for (int i = 1; i <= ncn; ++i) {
            const int n = mcnodi(2LL * i - 1), d = mcnodi(2LL * i);
            s += std::fabs(mcnodr(i)) * v(6LL * (n - 1) + d);
        }
        return s;
    };
    const bool controls = ncn >= 1 && mcnodi && mcnodr;
    if (controls && std::fabs(CSP) <= kPostCollapseStiffness) {
        double d = control("DU");
        if (S < 0.0) d = -d;
        const double dlimit = SIZCTL.STPMIN;
        const double ratio = r.ISTEPC <= 1 || std::fabs(r.RLCIT[1]) <= 1e-30 ? 1.1 * dlimit : d / r.RLCIT[1];
        if (std::fabs(ratio) > std::fabs(dlimit)) {
            const double rr = std::fabs(dlimit / ratio);
            if (rr * rr < S * S) {
                S = std::copysign(rr, S);
                IGOVCD = kScaleDisplIncr;
            }
        }
    }
    // -- maximum total control displacement of the entry --
    if (std::fabs(umax) > 1e-20) {
        const double reached = GTTSTR(ar_ref<I32>(IW, RW, "MSTRU"), key::RDITOT, LPU);
        if ((umax > 0.0 && reached >= umax) || (umax < 0.0 && reached <= umax)) {
            S = std::copysign(0.0001, S);
            mloadi(2LL * row) = r.NSTROW;
            return;
        }
    }
    if (std::fabs(umax) > 1e-20 && controls) {
        const double u = control("U");
        double du = control("DU");
        if (std::fabs(u) < 1e-30) du = std::copysign(1e-30, du);
        if (S < 0.0) du = -du;
        const bool within = du > 0.0 ? umax <= u + du : umax >= u + du;
        if (within && du != 0.0) {
            const double rr = std::fabs((umax - u) / du);
            if (rr < std::fabs(S)) {
                S = std::copysign(rr, S);
                IGOVCD = kScaleTotalDispl;
                mloadi(2LL * row) = r.NSTROW;
            }
        }
    }
    // -- maximum load level of the entry --
    if (std::fabs(lmax) > 1e-20 && dL != 0.0) {
        const double L = r.ALEVEL;
        // Steps that add up to the end level may fall a hair short of it: in binary (0.1 ten times
        // to 1), by the hair an earlier entry passed its own end, by an iteration's level. A level
        // within twice that hair of the end has reached it, or the entry would take one more step of
        // no length, and round-off would decide whether it does.
        const double reach = kEndLevelTolerance * std::fabs(dL);
        if ((dL > 0.0 && lmax <= dL * S + L + reach) || (dL <= 0.0 && dL * S + L < lmax + reach)) {
            // A load-level entry is passed by a hair so that its end is seen; the level of a static
            // time record is its time, which ends on the record's end time (the entry's step count
            // set below ends it).
            const bool time_record = MAXDIM.NEWLTY == 1 && SIZCTL.IDYNSW == 0;
            S = (lmax - L) * (time_record ? 1.0 : 1.00001) / dL;
            IGOVCD = kScaleLoadLevel;
            mloadi(2LL * row) = r.NSTROW;
        }
    }
    // -- ship impact --
    if (SIZCTL.IMPCSW == 1) ship_impact_limits(IW, RW, S, IGOVCD, IERR);
}

void FMINI(std::int32_t* IW, double* RW, double CSP, int& IGOVCD, int& IGOVEL, int& IERRPH) {
    IERRPH = 0;
    const int LPU = LUNITS.LPU;
    RunSta& r = RUNSTA;
    const double drmin = r.RDITOT;
    const double smin = r.RDIMIN;
    double S = drmin;
    const int nel = SIZCTL.NEL;
    const auto meltyp = ar_opt<I32>(IW, RW, "MELTYP");
    const auto melmod = ar_opt<I32>(IW, RW, "MELMOD");
    if (nel >= 1 && !meltyp) {
        // Without the element table the scan would pass every event: the step is refused.
        unit_write(LPU, "*** ERROR IN FMINI ***  element types not found");
        IERRPH = 1;
        return;
    }
    int code = 0, gel = 0;
    auto take = [&](double f, int c, int e) {
        if (std::fabs(f) < std::fabs(S)) {
            S = f;
            if (c != 0) {
                code = c;
                gel = e;
            }
        }
    };
    const auto mfract = nel >= 1 ? ar_ref<I32>(IW, RW, "MFRACT") : Ref1<I32>{};
    const auto melact = ar_opt<I32>(IW, RW, "MELACT");
    const auto melpas = ar_opt<I32>(IW, RW, "MELPAS");
    const auto melhin = ar_opt<I32>(IW, RW, "MELHIN");
    PassArrays A(IW, RW); // the arrays reached for every beam (DER may book and release)
    // A spring's curve point inside the minimum step is reached, not passed by up to a minimum step
    // as a hinge within its exceedance tolerance is: the spring's share is kept down to a thousandth
    // of the minimum step (the least a step moves, so that a degree of freedom sitting on its point
    // goes on), and its force follows the curve within that thousandth. The other elements are
    // examined while the step is above the minimum step.
    const double spring_floor = std::fabs(smin) / 1000.0;
    for (int e = 1; e <= nel && std::fabs(S) > spring_floor; ++e) {
        const int t = meltyp(e);
        if (std::fabs(S) <= std::fabs(smin) && !is_curve_spring(t)) continue;
        // -- a joint spring of the element-instruction path: the share up to its first yield or,
        // once it has yielded, up to its next curve point (with iterations too: their tangent is the
        // step start's); a line spring without iterations: up to the first yield of its ligament --
        const bool line_spring = t == kLineSpringType && melmod && melmod(e) == 3;
        const bool joint_spring = is_curve_spring(t) && melmod && melmod(e) == 2;
        if ((joint_spring || (SIZCTL.ITMAX == 0 && line_spring)) && ELTYOK(t) && mfract(e) == 0 &&
            !(melact && melact(e) != 0) && !(melpas && melpas(e) >= 1)) {
            double f = std::copysign(std::fabs(S), drmin);
            int iwa = SIZCTL.ITMAX != 0 ? 1 : 0, iwb = 0, ep = 0;
            Spring00(IW, RW, instr_word("**Scale increment**"), e, iwa, iwb, nullptr, &f, LPU, ep);
            if (ep != 0) {
                IERRPH = 1;
                return;
            }
            if (std::fabs(f) < spring_floor) f = std::copysign(spring_floor, drmin);
            take(f, kScaleSpring, e);
            continue;
        }
        if (!ELTYOK(t) || mfract(e) != 0 || (melact && melact(e) != 0) || (melmod && melmod(e) >= 1) ||
            (melpas && melpas(e) >= 1))
            continue;
        const double trial = std::copysign(std::fabs(S), drmin);
        if (t == kPlateType) { // a plate answers 1.0: it never shortens the step
            double f = 1.0;
            int nd = 0, ep = 0;
            PLATE(IW, RW, instr_word("**Any scaling here ?**"), e, 0, nd, &f, nullptr, LPU, ep);
            if (ep != 0) {
                IERRPH = 1;
                return;
            }
            continue;
        }
        if (t == kSpudcanType) { // the share of the increment up to the spudcan's yield surface
            int fail = A.ref<I32>("MMFAIL")(e);
            double f = 1.0;
            int ep = 0;
            SPUCEL(IW, RW, "**Scale increment**", e, fail, std::abs(SIZCTL.ITMAX), &f, nullptr, LPU, ep);
            if (ep != 0) {
                IERRPH = 1; // reported by the element; the scan goes on
                continue;
            }
            take(f, kScaleSpudcan, e);
            continue;
        }
        if (is_curve_spring(t)) {
            double f = trial;
            int ierr = 0;
            SPRCH1(IW, RW, e, f, LPU, ierr);
            if (ierr != 0) {
                unit_write(LPU, "ERROR RETURN FROM SPRCH1");
                unit_write(LPU, "LEAVING FMINI");
                IERRPH = -ierr;
                return;
            }
            if (std::fabs(f) < spring_floor) f = std::copysign(spring_floor, drmin);
            take(f, kScaleSpring, e);
            continue;
        }
        if (t != kBeamType) continue;
        const bool locked = melhin && melhin(3LL * (e - 1) + 1) == 1 && melhin(3LL * (e - 1) + 2) == 1 &&
                            melhin(3LL * (e - 1) + 3) == 1;
        if (locked || std::abs(A.ref<I32>("MMFAIL")(e)) == 8) continue;
        const int p = A.ref<I32>("MPMNPC")(e);
        const auto mnpc = A.ref<I32>("MNPC");
        const auto mnfnp = A.ref<I32>("MNFNP");
        const auto mxafnp = A.ref<I32>("MXAFNP");
        double f = trial;
        EndForceMemo memo; // this element's end forces, shared by its positions' searches
        Member member;     // and its words
        member.substep = std::fabs(CSP) > kPostCollapseStiffness;
        for (int k : {3, 1, 2}) {
            if (k != 3) {
                const int n = mnpc(p + k - 1);
                if (!(mnfnp(n) < mxafnp(n) || SIZCTL.ISURF1 == 0)) continue;
            }
            int flag = 0, ierr = 0;
            search_position(IW, RW, e, k, smin, f, flag, ierr, &memo, member);
            if (ierr != 0) {
                unit_write(LPU, "*** FMINI : ERROR RETURN FROM DER ***");
                IERRPH = std::abs(ierr);
                return;
            }
            if (std::fabs(f) < std::fabs(S)) {
                S = f;
                gel = e;
                code = flag == 0 ? k : flag == 1 ? kScaleMinStep : kScaleExceedance;
            }
            if (std::fabs(S) <= std::fabs(smin)) break;
        }
    }
    // -- fractures --
    auto fracture = [&](void (*check)(std::int32_t*, double*, double&, int&, int&), const char* name) {
        double share = 0.0;
        int iel = 0, ierr = 0;
        check(IW, RW, share, iel, ierr);
        if (ierr != 0) {
            unit_write(LPU, std::string("ERROR RETURN FROM ") + name);
            unit_write(LPU, "LEAVING FMINI");
            IERRPH = std::abs(ierr);
            return false;
        }
        if (std::fabs(share) < std::fabs(S)) {
            S = std::copysign(share, drmin);
            code = kScaleFracture;
            gel = iel;
            if (std::fabs(S) < std::fabs(smin)) {
                S = std::copysign(std::fabs(smin), drmin);
                code = kScaleMinStep;
            }
        }
        return true;
    };
    if (nel >= 1 && SIZCTL.IFRACT != 0 && !fracture(FRACH1, "FRACH1")) return;
    if (nel >= 1 && SIZCTL.ITFRAC != 0 && !fracture(TFRAC1, "TFRAC1")) return;
    // -- global limits --
    int ierr = 0;
    SCSTEP(IW, RW, CSP, S, code, ierr);
    if (ierr != 0) {
        IERRPH = 1;
        return;
    }
    if (code == kScaleImpactEnergy) S *= 1.01;
    r.RDITOT = std::copysign(std::fabs(S), drmin);
    if (code != 0) {
        IGOVCD = code;
        IGOVEL = gel;
    }
}

} // namespace zerin
