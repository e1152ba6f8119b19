#include "elements/beam/beam_element.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/double_pairs.hpp"
#include "common/element_types.hpp"
#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "elements/beam/beam_arrays.hpp"
#include "elements/beam/beam_stiffness.hpp"
#include "elements/beam/condensation.hpp"
#include "elements/beam/end_releases.hpp"
#include "elements/beam/hinge_stiffness.hpp"
#include "elements/beam/line_loads.hpp"
#include "elements/beam/section_temperature.hpp"
#include "elements/section/external_pressure.hpp"
#include "elements/section/midspan.hpp"
#include "elements/section/section_math.hpp"
#include "elements/transform/element_transforms.hpp"
#include "model/temperature_curves.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

namespace {

using I32 = std::int32_t;

constexpr int kMaxProps = 64; // room for the section property words (MXGEPR, 20 as laid out)
constexpr int kIsection = 2;  // section type of I and H sections
constexpr double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr double kZero3[9] = {};

// The key of the views kept for a call: the work array and the booking generation at the call's
// start, and the number of the key (moved on whenever either changed since the last call).
struct CallKey {
    std::int32_t* iw = nullptr;
    double* rw = nullptr;
    std::uint64_t generation = 0;
    std::uint64_t number = 1;
};
RunBlock<CallKey> CALLKEY;

// The views of a call are those of the key at its start: EL01ST calls nothing that takes the work
// space apart from this file's own reads, so no array is booked or released during a call.
void begin_call(std::int32_t* IW, double* RW) {
    CallKey& k = *CALLKEY;
    if (k.iw == IW && k.rw == RW && k.generation == booking_generation) return;
    k.iw = IW;
    k.rw = RW;
    k.generation = booking_generation;
    ++k.number;
}

// One array of the element routine, kept from one call to the next while the call key stays the
// same (the routine is called for every element of every pass): within a key it is looked up once,
// and a read costs one comparison. Answers as PassView (ar_ref, ar_opt, ar_len) at the moment of the
// call: a missing array faults where it is read as required.
template <class T> class CallView {
public:
    explicit CallView(const char* NAME) : view_(NAME) {}
    Ref1<T> ref(std::int32_t* IW, double* RW) {
        const Ref1<T> v = opt(IW, RW);
        if (!v) return view_.ref(IW, RW); // not booked: the lookup's fault
        return v;
    }
    Ref1<T> opt(std::int32_t* IW, double* RW) {
        if (key_ != CALLKEY->number) find(IW, RW);
        return v_;
    }
    std::int64_t len(std::int32_t* IW, double* RW) { return view_.len(IW, RW); }

private:
    PassView<T> view_;
    std::uint64_t key_ = 0; // never a key number: found at the first read
    Ref1<T> v_;
    [[gnu::noinline]] void find(std::int32_t* IW, double* RW) {
        v_ = view_.opt(IW, RW);
        key_ = CALLKEY->number;
    }
};

// The element's arrays.
RunBlock<BeamArraysOf<CallView>> BEAMAR;

// End forces in DQL of a fractured member of length L under the load intensities DL (element axes),
// by fracture code: 1 all to end 2, 2 all to end 1, 3 shared 0.35/0.15; other codes carry nothing.
void fractured_loads(int code, double L, const double* DL, double* DQL) {
    double f1[3] = {}, f2[3] = {};
    for (int j = 0; j < 3; ++j) {
        const double half = L * (DL[j] + DL[j + 3]) / 2.0;
        if (code == 1) {
            f2[j] = half;
        } else if (code == 2) {
            f1[j] = half;
        } else if (code == 3) {
            f1[j] = L * (sp(0.35f) * DL[j] + sp(0.15f) * DL[j + 3]);
            f2[j] = L * (sp(0.15f) * DL[j] + sp(0.35f) * DL[j + 3]);
        }
    }
    FILV12(f1[0], f1[1], f1[2], 0.0, 0.0, 0.0, f2[0], f2[1], f2[2], 0.0, 0.0, 0.0, DQL);
}

// The element as a fractured one: zero local matrix and EK, the loads of fracture code CODE over
// length L at the predictor. Later iterations clear DQL, as every other formulation does, rather
// than repeat the predictor's loads.
void as_fractured(int ITER, int code, double L, const double* DL, double* eskel, double* dql, double* EK) {
    std::fill(eskel, eskel + 144, 0.0);
    std::fill(EK, EK + 144, 0.0);
    if (ITER == 0)
        fractured_loads(code, L, DL, dql);
    else
        std::fill(dql, dql + 12, 0.0);
}

// Load type of element IEL in the load case numbered like the current combination.
int load_type(std::int32_t* IW, double* RW, int IEL) {
    const auto mlotyp = BEAMAR->MLOTYP.opt(IW, RW);
    if (!mlotyp) return 0;
    return line_load_type(mlotyp.data(), BEAMAR->MLOTYP.len(IW, RW), RUNSTA.ILDCMB, SIZCTL.NEL, IEL);
}

void write_error(int LPU, const std::string& routine) {
    unit_write(LPU, "*** EL01ST : ERROR RETURN FROM " + routine + " ***");
}

// Data of one element shared by the steps of a calculating call.
struct Element {
    int e = 0, ITER = 0, K = 0, g = 0, m = 0, itype = 0, LPU = 0;
    double DL[6] = {};
    double* elp = nullptr;       // RELPA row
    const double* sec = nullptr; // section property words in use
    const double* mat = nullptr; // TMAPA row
    double* eskel = nullptr;     // local matrix slot
    double* dql = nullptr;       // element load vector
};

// Temperature-dependent modulus and yield stress, I-section constants at temperature and the
// pressure reduction of the yield stress, at the predictor. False after a failure (IERR set).
bool material_state(std::int32_t* IW, double* RW, Element& x, int& IERR) {
    const int e = x.e;
    const std::int64_t mxtpel = SIZCTL.MXTPEL;
    const double* tempi = view_span(BEAMAR->TEMPI.ref(IW, RW), mxtpel * (e - 1) + 1, 3);
    const double* tempt = view_span(BEAMAR->TEMPT.ref(IW, RW), mxtpel * (e - 1) + 1, 3);
    // The element's own temperature triple, also where the step brings no temperature change.
    const double T[3] = {tempt[0] + tempi[0], tempt[1] + tempi[1], tempt[2] + tempi[2]};
    const int mxthpr = MAXDIM.MXTHPR, mxdppr = MAXDIM.MXDPPR;
    double* elp = x.elp;
    if (std::fabs(tempi[0]) > 1e-10 || std::fabs(tempi[1]) > 1e-10 || std::fabs(tempi[2]) > 1e-10) {
        const I32* matdep = BEAMAR->MATDEP.ref(IW, RW).data();
        const double* tmpdep = BEAMAR->TMPDEP.ref(IW, RW).data();
        int ie = 0, iy = 0;
        const double fe = TMPRED("EMOD", T[0], x.m, mxthpr, mxdppr, matdep, tmpdep, x.LPU, ie);
        const double fy = TMPRED("YIELD", T[0], x.m, mxthpr, mxdppr, matdep, tmpdep, x.LPU, iy);
        // A curve failure stops here with its own line, not later as an end-release failure.
        if (ie != 0 || iy != 0) {
            write_error(x.LPU, "TMPRED");
            IERR = 1;
            return false;
        }
        elp[beam_word::kYoungChange] = fe * x.mat[0] - elp[beam_word::kYoung];
        elp[beam_word::kYieldChange] = fy * x.mat[2] - elp[beam_word::kYield];
    }
    // -- I-section constants at temperature (option block at word i of RELPA) --
    const auto relpa = BEAMAR->RELPA.ref(IW, RW);
    const std::int64_t row = static_cast<std::int64_t>(MAXDIM.MXELRE) * (e - 1);
    const int i = nint_code(elp[beam_word::kOptionBlock]);
    const int mxgepr = MAXDIM.MXGEPR;
    if (x.itype == kIsection && i >= 1 && nint_code(relpa(row + i)) > 0) {
        ZERIN_REQUIRE(mxgepr <= kMaxProps, "section property words beyond the element's copy");
        double* ref = view_span(relpa, row + i + 2, mxgepr);
        double* chg = view_span(relpa, row + i + 2 + mxgepr, mxgepr);
        double prop[kMaxProps] = {};
        if (T[2] > 0.001) {
            const I32* matdep = BEAMAR->MATDEP.ref(IW, RW).data();
            const double* tmpdep = BEAMAR->TMPDEP.ref(IW, RW).data();
            const double* dim = view_span(BEAMAR->TCRGEO.ref(IW, RW),
                                          static_cast<std::int64_t>(mxgepr) * (x.g - 1) + 1, mxgepr);
            int is = 0;
            ISECTT(x.m, mxthpr, mxdppr, matdep, tmpdep, kIsection, T, dim, prop, x.LPU, is);
            if (is != 0) {
                write_error(x.LPU, "ISECTT");
                IERR = 1;
                return false;
            }
            x.sec = ref;
        } else {
            std::copy(ref, ref + mxgepr, prop);
        }
        for (int k = 0; k < mxgepr; ++k) chg[k] = prop[k] - ref[k];
    }
    // -- pressure reduction of the yield stress --
    if (SIZCTL.IBPRES > 10) {
        int ip = 0;
        PRSYLD(e, BEAMAR->MELGEO.ref(IW, RW).data(), BEAMAR->MGETYP.ref(IW, RW).data(), 1,
               BEAMAR->PRESSI.ref(IW, RW).data(), BEAMAR->PRESST.ref(IW, RW).data(), SIZCTL.IBPRES, x.sec,
               elp, x.LPU, ip);
    }
    return true;
}

// Local matrix of a beam (or half member) with element parameters ELP, end forces F, elastic end
// displacements DEL and initial deformation words RIND into the ESKEL slot, with the element's loads,
// temperatures and pressures; at later iterations the element carries no loads.
void local_beam(std::int32_t* IW, double* RW, const Element& x, const double* ELP, const double* F,
                const double* DEL, const double* RIND) {
    const int e = x.e;
    const std::int64_t mxtpel = SIZCTL.MXTPEL;
    const double* tempi = view_span(BEAMAR->TEMPI.ref(IW, RW), mxtpel * (e - 1) + 1, 3);
    const double* tempt = view_span(BEAMAR->TEMPT.ref(IW, RW), mxtpel * (e - 1) + 1, 3);
    EL01S1(e, x.itype, x.ITER, ELP, x.sec, x.mat, x.DL, tempi, tempt, BEAMAR->PRESSI.ref(IW, RW)(e),
           BEAMAR->PRESST.ref(IW, RW)(e), F, DEL, x.eskel, x.dql, RIND, SIZCTL.ISHAPE, SIZCTL.SHPLVL,
           SIZCTL.IBPRES);
    if (x.ITER > 0) std::fill(x.dql, x.dql + 12, 0.0);
}

// Surface data of hinge position POS (1 end 1, 2 end 2, 3 mid node) of element x: size and hardening
// words from the position's MCYCL pair, distances, TRLA block and multiplier; the centres and
// plastic displacements are given by the caller (the mid node keeps them in its REXTRA block).
HingeEnd hinge_end(std::int32_t* IW, double* RW, const Element& x, int pos, const double* bso,
                   const double* yso, const double* upl) {
    const int e = x.e;
    const auto mcycl = BEAMAR->MCYCL.ref(IW, RW);
    const int cz = mcycl(6LL * (e - 1) + 2 * pos - 1), ch = mcycl(6LL * (e - 1) + 2 * pos);
    HingeEnd h;
    h.ZYB = BEAMAR->TZYB.ref(IW, RW)(static_cast<std::int64_t>(MAXDIM.MXZYB) * (x.g - 1) + cz + 1);
    h.H = view_span(BEAMAR->THAPA.ref(IW, RW), static_cast<std::int64_t>(MAXDIM.MXHAPR) * (x.m - 1) + ch, 12);
    h.BSO = bso;
    h.YSO = yso;
    h.DINIT = BEAMAR->DINIT.ref(IW, RW)(3LL * (e - 1) + pos);
    h.DCUR = BEAMAR->DCUR.ref(IW, RW)(3LL * (e - 1) + pos);
    h.TRLA = view_span(BEAMAR->TRLA.ref(IW, RW), 54LL * (e - 1) + 18 * (pos - 1) + 1, 18);
    h.LAMBDA = BEAMAR->LAMBDA.ref(IW, RW).at(3LL * (e - 1) + pos);
    h.UPL = upl;
    return h;
}

// Impact values of the step when element x is the impacted one of the current impact record.
SurfaceImpact impact_of(std::int32_t* IW, double* RW, int e) {
    SurfaceImpact imp;
    const auto mimpct = BEAMAR->MIMPCT.opt(IW, RW);
    if (!mimpct || mimpct(1) != e) return imp;
    imp.IPOS = mimpct(2);
    const auto timpct = BEAMAR->TIMPCT.ref(IW, RW);
    imp.P = BEAMAR->TIMPFO.ref(IW, RW)(1);
    imp.DP = timpct(1);
    imp.W = timpct(2);
    return imp;
}

// Plastic-hinge tangent of hinge code CODE on the matrix in the ESKEL slot, for the element (or half)
// with parameters ELP, end forces F and hinge data E1, E2 (D = 3: the second hinge is the mid node of
// a left half); EKH receives the hinge stiffness terms. False after a failure.
bool hinges(std::int32_t* IW, double* RW, const Element& x, int code, double* ELP, const double* F,
            const HingeEnd& E1, const HingeEnd& E2, int D, double* EKH, int& IERR) {
    if (code == 0) return true;
    const int e = x.e;
    const double* tempi =
        view_span(BEAMAR->TEMPI.ref(IW, RW), static_cast<std::int64_t>(SIZCTL.MXTPEL) * (e - 1) + 1, 3);
    double* tdent =
        view_span(BEAMAR->TDENT.ref(IW, RW), static_cast<std::int64_t>(MAXDIM.MXDNPR) * (e - 1) + 1, 25);
    const double* rscpar = view_span(BEAMAR->RSCPAR.ref(IW, RW),
                                     static_cast<std::int64_t>(MAXDIM.MXRSCP) * (e - 1) + 1, MAXDIM.MXRSCP);
    int eh = 0;
    const HingeElement beam{.ELP = ELP,
                            .SEC = x.sec,
                            .PROPS = x.elp,
                            .MXGEPR = MAXDIM.MXGEPR,
                            .ITYPE = x.itype,
                            .TDENT = tdent,
                            .RSCPAR = rscpar};
    EL01S2(F, beam, E1, E2, tempi, SIZCTL.DENTSW, impact_of(IW, RW, e), x.ITER, x.LPU, D, code, x.eskel,
           x.dql, EKH, eh);
    if (eh >= 0) return true;
    IERR = -eh;
    write_error(x.LPU, "EL01S2");
    return false;
}

// Hardening word of hinge position PAIR of failed member x (second word of its MCYCL pair).
double failed_hardening(std::int32_t* IW, double* RW, const Element& x, int pair) {
    const int c = BEAMAR->MCYCL.ref(IW, RW)(6LL * (x.e - 1) + 2 * pair);
    return BEAMAR->THAPA.ref(IW, RW)(static_cast<std::int64_t>(MAXDIM.MXHAPR) * (x.m - 1) + c);
}

// Local matrix of a whole element (elastic, with hinges at the ends, or failed without a mid node)
// into its ESKEL slot.
bool whole_member(std::int32_t* IW, double* RW, Element& x, int& IERR) {
    const int e = x.e;
    const double* ul = view_span(BEAMAR->UL.ref(IW, RW), 12LL * (e - 1) + 1, 12);
    const double* upl = view_span(BEAMAR->UPL.ref(IW, RW), 12LL * (e - 1) + 1, 12);
    double del[12];
#pragma GCC unroll 6
    for (int j = 0; j < 12; j += 2) store2(del + j, load2(ul + j) - load2(upl + j));
    const double* tfle = view_span(BEAMAR->TFLE.ref(IW, RW), BEAMAR->MPEVEC.ref(IW, RW)(e), 12);
    const double* rindef = view_span(BEAMAR->RINDEF.ref(IW, RW), 12LL * (e - 1) + 1, 12);
    if (x.K == 8) {
        // A failed member without a mid node (its midspan hinge was not allowed): the failed-member
        // matrix over its whole length, with the hardening word of its end-1 position.
        const double* tempi =
            view_span(BEAMAR->TEMPI.ref(IW, RW), static_cast<std::int64_t>(SIZCTL.MXTPEL) * (e - 1) + 1, 3);
        FMSTIF(e, x.ITER, x.elp, x.sec, x.mat, failed_hardening(IW, RW, x, 1), x.DL, tempi, tfle, del,
               x.eskel, x.dql);
        if (x.ITER > 0) std::fill(x.dql, x.dql + 12, 0.0);
        return true;
    }
    local_beam(IW, RW, x, x.elp, tfle, del, rindef);
    const int code = x.K <= 3 ? x.K : 0;
    if (code == 0) return true;
    const std::int64_t r = 12LL * (e - 1) + 1;
    const auto bso = BEAMAR->BSO.ref(IW, RW);
    const auto yso = BEAMAR->YSO.ref(IW, RW);
    const HingeEnd E1 = hinge_end(IW, RW, x, 1, view_span(bso, r, 6), view_span(yso, r, 6), upl);
    const HingeEnd E2 = hinge_end(IW, RW, x, 2, view_span(bso, r + 6, 6), view_span(yso, r + 6, 6), upl + 6);
    return hinges(IW, RW, x, code, x.elp, tfle, E1, E2, 2, view_span(BEAMAR->EKH.ref(IW, RW), r, 12), IERR);
}

// One half of a split member: its local matrix in the ESKEL slot (failed member, or beam with the
// half's end forces F and initial deformation words RIND, and its hinges of code HINGE with the hinge
// data E1, E2 and the half's hinge-stiffness vector EKH), then turned by the half's rotation R into
// the member-axes matrix KH and load vector RH. False after a failure.
bool half_member(std::int32_t* IW, double* RW, const Element& x, double* H, double hard, int hinge,
                 const HingeEnd& E1, const HingeEnd& E2, int D, double* EKH, const double* F,
                 const double* del, const double* rind, const double* R, double* KH, double* RH, int& IERR) {
    if (x.K == 8) {
        const double* tempi =
            view_span(BEAMAR->TEMPI.ref(IW, RW), static_cast<std::int64_t>(SIZCTL.MXTPEL) * (x.e - 1) + 1, 3);
        FMSTIF(x.e, x.ITER, H, x.sec, x.mat, hard, x.DL, tempi, F, del, x.eskel, x.dql);
        if (x.ITER > 0) std::fill(x.dql, x.dql + 12, 0.0);
    } else {
        local_beam(IW, RW, x, H, F, del, rind);
        if (!hinges(IW, RW, x, hinge, H, F, E1, E2, D, EKH, IERR)) return false;
    }
    TRAK12(0, 0, R, kZero3, kZero3, x.eskel, KH);
    TRECC3(0, 0, R, kZero3, kZero3, x.dql, RH);
    return true;
}

// True when both halves' matrices (144 words each) and loads (12 words each) are finite.
bool halves_finite(const double* KL, const double* KR, const double* RL, const double* RR) {
    const auto finite = [](const double* v, int n) {
        return std::all_of(v, v + n, [](double d) { return std::isfinite(d); });
    };
    return finite(KL, 144) && finite(KR, 144) && finite(RL, 12) && finite(RR, 12);
}

// The report of a member whose stiffness or load is not finite, on the listing and the screen.
void not_finite_member(int EXTNO, int LPU) {
    const std::string lines[] = {
        "",
        "  *** ERROR: STIFFNESS OR LOAD OF ELEMENT" + ed::I(EXTNO, 10) + " IS NOT A FINITE NUMBER ***",
        "  Likely input: a load, section or material value of this element so large that the",
        "  arithmetic overflows",
    };
    listing_and_screen(LPU, lines);
}

// Member split by a mid node (state 4 to 8, 8 the failed member): both halves in member axes in the
// member's REXTRA block, then the mid node condensed out. False when the call ends here: after a
// failure (IERR set), or with the member taken out (EK zero).
bool split_member(std::int32_t* IW, double* RW, Element& x, double* EK, int& IERR) {
    const int e = x.e;
    const int mxelrx = MAXDIM.MXELRX;
    ZERIN_REQUIRE(mxelrx >= 606, "split-member blocks shorter than their layout");
    const auto rextra = BEAMAR->REXTRA.ref(IW, RW);
    const std::int64_t b0 = static_cast<std::int64_t>(mxelrx) * (BEAMAR->MPXTRA.ref(IW, RW)(e) - 1);
    double* const x0 = view_span(rextra, b0 + 1, mxelrx);
    auto X = [x0](int k) { return x0 + (k - 1); }; // word k of the block
    const double* upl = view_span(BEAMAR->UPL.ref(IW, RW), 12LL * (e - 1) + 1, 12);

    // -- half-member parameters: the element's whole row (its option blocks included) with the
    // Euler loads of half the length --
    std::vector<double> H(x.elp, x.elp + MAXDIM.MXELRE);
    H[beam_word::kEulerY] = 4.0 * x.elp[beam_word::kEulerY];
    H[beam_word::kEulerZ] = 4.0 * x.elp[beam_word::kEulerZ];
    auto hardening = [&](int pair) { return x.K == 8 ? failed_hardening(IW, RW, x, pair) : 0.0; };
    // -- hinge data: ends 1 and 2 from the element's arrays, the mid node from the block --
    const std::int64_t r = 12LL * (e - 1) + 1;
    const auto bso = BEAMAR->BSO.ref(IW, RW);
    const auto yso = BEAMAR->YSO.ref(IW, RW);
    const double zero6[6] = {};
    const HingeEnd end1 = hinge_end(IW, RW, x, 1, view_span(bso, r, 6), view_span(yso, r, 6), upl);
    const HingeEnd end2 =
        hinge_end(IW, RW, x, 2, view_span(bso, r + 6, 6), view_span(yso, r + 6, 6), upl + 6);
    const HingeEnd mid = hinge_end(IW, RW, x, 3, X(577), X(589), X(529));
    // Work copies of the hinge-stiffness terms: left half (EKH 1-6, block 601-606), right half
    // (scratch, EKH 7-12); written back once the member is condensed.
    double* ekh = view_span(BEAMAR->EKH.ref(IW, RW), r, 12);
    double ekhl[12], ekhr[12] = {};
    std::copy(ekh, ekh + 6, ekhl);
    std::copy(X(601), X(601) + 6, ekhl + 6);
    std::copy(ekh + 6, ekh + 12, ekhr + 6);

    // -- left half: node 1 to the mid node; hinge at the mid node, and at end 1 for codes 5 and 7 --
    double del[12];
    for (int j = 0; j < 6; ++j) {
        del[j] = X(25)[j] - upl[j];
        del[6 + j] = X(31)[j] - X(529)[j];
    }
    int left = x.K == 8 ? 0 : (x.K + 1) / 2 - x.K / 6;
    if (left != 0 && BEAMAR->MMFAIL.ref(IW, RW)(e) < 0) left -= 2;
    HingeEnd m1 = mid;
    if (!half_member(IW, RW, x, H.data(), hardening(1), left, end1, m1, 3, ekhl, X(73), del, X(553), X(535),
                     X(157), X(109), IERR))
        return false;

    // -- right half: mid node to node 2; hinge at end 2 for codes 6 and 7 --
    for (int j = 0; j < 6; ++j) {
        del[j] = X(49)[j];
        del[6 + j] = X(55)[j] - upl[6 + j];
    }
    const int right = x.K > 5 && x.K != 8 ? 2 : 0;
    HingeEnd m2 = mid;
    m2.UPL = zero6;
    if (!half_member(IW, RW, x, H.data(), hardening(2), right, m2, end2, 2, ekhr, X(97), del, X(565), X(544),
                     X(301), X(133), IERR))
        return false;

    // -- condensation of the mid node --
    // A half whose matrix or load is not finite gives pivots that are not finite: that is no member
    // failing but an input value beyond the arithmetic, so the run ends naming the member.
    if (!halves_finite(X(157), X(301), X(109), X(133))) {
        not_finite_member(BEAMAR->MELEX.ref(IW, RW)(e), x.LPU);
        IERR = 1;
        return false;
    }
    // A positive error word: the mid node cannot be condensed (the solver's pivot checks), the
    // member is taken out and the run goes on.
    int ec = 0;
    COND01(x.ITER, X(157), X(301), X(109), X(133), X(121), X(145), x.eskel, x.dql, X(445), X(451),
           SIZCTL.EPSSOL, x.LPU, ec);
    if (ec < 0) {
        IERR = 1;
        write_error(x.LPU, "COND01");
        return false;
    }
    if (ec > 0) {
        remove_split_member(IW, RW, e, x.ITER, x.DL, EK);
        return false;
    }
    std::copy(ekhl, ekhl + 6, ekh);
    std::copy(ekhl + 6, ekhl + 12, X(601));
    std::copy(ekhr + 6, ekhr + 12, ekh + 6);
    return true;
}

// The kept local matrix to global axes with the end offsets, then to the nodes' own systems.
void to_global(std::int32_t* IW, double* RW, int IEL, const double* eskel, double* EK, int LPU, int& IERR) {
    const int n1 = BEAMAR->MPMNPC.ref(IW, RW)(IEL);
    const auto melecc = BEAMAR->MELECC.ref(IW, RW);
    const int c1 = std::max(melecc(n1), 0), c2 = std::max(melecc(n1 + 1), 0);
    const double* e1 = kZero3;
    const double* e2 = kZero3;
    if (c1 > 0 || c2 > 0) {
        const auto ecc = BEAMAR->ECC.ref(IW, RW);
        if (c1 > 0) e1 = view_span(ecc, 9LL * (c1 - 1) + 1, 9);
        if (c2 > 0) e2 = view_span(ecc, 9LL * (c2 - 1) + 1, 9);
    }
    const auto trot = BEAMAR->TROT.ref(IW, RW);
    TRAK12(c1, c2, view_span(trot, 9LL * (IEL - 1) + 1, 9), e1, e2, eskel, EK);

    const auto mnpc = BEAMAR->MNPC.ref(IW, RW);
    const auto mnt = BEAMAR->MNT.ref(IW, RW);
    const int s1 = mnt(mnpc(n1)), s2 = mnt(mnpc(n1 + 1));
    if (s1 < 1 && s2 < 1) return;
    const double* r1 = s1 >= 1 ? view_span(trot, 9LL * (s1 - 1) + 1, 9) : kIdentity;
    const double* r2 = s2 >= 1 ? view_span(trot, 9LL * (s2 - 1) + 1, 9) : kIdentity;
    int ie = 0;
    TGSM01(s1, s2, EK, r1, r2, ie);
    if (ie < 0) {
        IERR = -ie;
        write_error(LPU, "TGSM01");
    }
}

} // namespace

void remove_split_member(std::int32_t* IW, double* RW, int IEL, int ITER, const double* DL, double* EK) {
    begin_call(IW, RW);
    auto mfract = BEAMAR->MFRACT.ref(IW, RW);
    // Marked negative, so that the release after the step takes the member's forces out; a member
    // already marked in this step is neither counted nor reported again.
    if (mfract(IEL) == 0) {
        mfract(IEL) = -3;
        ++SIZCTL.NEWFRA;
        const std::string line =
            " Removal of element" + ed::I(BEAMAR->MELEX.ref(IW, RW)(IEL), 10) + " due to problems in *SOLBC*";
        unit_write(LUNITS.LTO, line);
        unit_write(LUNITS.LPU, line);
    }
    const double L =
        2.0 * BEAMAR->RELPA.ref(IW, RW)(static_cast<std::int64_t>(MAXDIM.MXELRE) * (IEL - 1) + 1);
    double* eskel = view_span(BEAMAR->ESKEL.ref(IW, RW), BEAMAR->MPESEL.ref(IW, RW)(IEL), 144);
    double* dql = view_span(BEAMAR->DQL.ref(IW, RW), BEAMAR->MPEVEC.ref(IW, RW)(IEL), 12);
    as_fractured(ITER, 3, L, DL, eskel, dql, EK);
}

namespace {

// The body of EL01ST: true when the element's matrix was turned to global axes, which writes every
// word of EK; on every other way out EK is still to be cleared.
bool element_matrix(std::int32_t* IW, double* RW, int IEL, int ITER, int ICALC, int& NDOF, double* EK,
                    int& IERR) {
    const int LPU = LUNITS.LPU;
    const auto mpmnpc = BEAMAR->MPMNPC.ref(IW, RW);
    if (mpmnpc(IEL + 1) - mpmnpc(IEL) != 2) {
        unit_write(LPU, "*** ERROR IN EL01ST: ONLY TWO-NODE BEAM ELEMENT");
        unit_write(LPU, "    ALLOWED IN THIS ROUTINE ***");
        IERR = 1;
        return false;
    }
    NDOF = 12;

    Element x;
    x.e = IEL;
    x.ITER = ITER;
    x.LPU = LPU;
    x.g = BEAMAR->MELGEO.ref(IW, RW)(IEL);
    x.m = BEAMAR->MELMAT.ref(IW, RW)(IEL);
    x.itype = BEAMAR->MGETYP.ref(IW, RW)(x.g);
    x.K = std::abs(BEAMAR->MMFAIL.ref(IW, RW)(IEL));
    x.elp =
        view_span(BEAMAR->RELPA.ref(IW, RW), static_cast<std::int64_t>(MAXDIM.MXELRE) * (IEL - 1) + 1, 24);
    x.mat = view_span(BEAMAR->TMAPA.ref(IW, RW), static_cast<std::int64_t>(MAXDIM.MXMAPR) * (x.m - 1) + 1, 5);
    x.sec =
        view_span(BEAMAR->TGEPA.ref(IW, RW), static_cast<std::int64_t>(MAXDIM.MXGEPR) * (x.g - 1) + 1, 11);
    const auto trot = BEAMAR->TROT.ref(IW, RW);
    const double* T = view_span(trot, 9LL * (IEL - 1) + 1, 9);

    // -- distributed loads of the step, in element axes --
    // The step's load increment stands in the first block of the load arrays (block c + 1 holds
    // input load case c), so the element's loads, temperatures and pressures are read there.
    std::copy_n(view_span(BEAMAR->DLOADI.ref(IW, RW), 6LL * (IEL - 1) + 1, 6), 6, x.DL);
    if (load_type(IW, RW, IEL) < 1) {
        double w[3]; // VECTRA's turns of the two triples, inline
        vec3_turn(T, x.DL, w, 1);
        vec3_turn(T, x.DL + 3, w, 1);
    }
    if (BEAMAR->MELPAS.ref(IW, RW)(IEL) > 0) return false;

    x.eskel = view_span(BEAMAR->ESKEL.ref(IW, RW), BEAMAR->MPESEL.ref(IW, RW)(IEL), 144);
    x.dql = view_span(BEAMAR->DQL.ref(IW, RW), BEAMAR->MPEVEC.ref(IW, RW)(IEL), 12);
    if (ICALC != 0) {
        // -- calculation: hinge data cleared, fractured elements carry loads only --
        std::fill_n(view_span(BEAMAR->TRLA.ref(IW, RW), 54LL * (IEL - 1) + 1, 54), 54, 0.0);
        std::fill_n(view_span(BEAMAR->LAMBDA.ref(IW, RW), 3LL * (IEL - 1) + 1, 3), 3, 0.0);
        // Only a member with a mid node keeps half its length in RELPA; a failed member may have none.
        const bool split = has_mid_node(x.K, BEAMAR->MPXTRA.ref(IW, RW)(IEL));
        const int frac = BEAMAR->MFRACT.ref(IW, RW)(IEL);
        if (frac > 0) {
            as_fractured(ITER, frac, split ? 2.0 * x.elp[beam_word::kLength] : x.elp[beam_word::kLength],
                         x.DL, x.eskel, x.dql, EK);
            return false;
        }
        // -- material state: temperature and pressure changes of the step --
        x.elp[beam_word::kYoungChange] = 0.0;
        x.elp[beam_word::kYieldChange] = 0.0;
        if (ITER == 0 && !material_state(IW, RW, x, IERR)) return false;
        // -- section properties: a grouted member without pressure option has its own --
        const int i = nint_code(x.elp[beam_word::kOptionBlock]);
        if (i >= 1) {
            const auto relpa = BEAMAR->RELPA.ref(IW, RW);
            const std::int64_t row = static_cast<std::int64_t>(MAXDIM.MXELRE) * (IEL - 1);
            if (nint_code(relpa(row + i + 1)) == 0 && nint_code(relpa(row + i + 2)) > 0)
                x.sec = view_span(relpa, row + i + 14, 11);
        }
        // -- local matrix by member state --
        if (split ? !split_member(IW, RW, x, EK, IERR) : !whole_member(IW, RW, x, IERR)) return false;
        // -- end releases --
        int ie = 0;
        ENDREL(IEL, x.eskel, mpmnpc.data(), BEAMAR->MELFIX.ref(IW, RW).data(), x.dql, NDOF, ITER, LPU, ie);
        if (ie != 0) {
            unit_write(LPU, " Element Number : " + ed::I(BEAMAR->MELEX.ref(IW, RW)(IEL), 10));
            IERR = 1;
            return false;
        }
    }
    to_global(IW, RW, IEL, x.eskel, EK, LPU, IERR);
    return true;
}

// Solves the symmetric system A x = b of order N (N <= 12, A by columns, both overwritten) by
// elimination with partial pivoting; false when a pivot is no number or below TINY times the
// largest diagonal term.
bool small_solve(double* A, double* b, int N) {
    double big = 0.0;
    for (int i = 0; i < N; ++i) big = std::max(big, std::fabs(A[i + N * i]));
    const double tiny = 1.0e-14 * big;
    for (int k = 0; k < N; ++k) {
        int p = k;
        for (int i = k + 1; i < N; ++i)
            if (std::fabs(A[i + N * k]) > std::fabs(A[p + N * k])) p = i;
        if (!(std::fabs(A[p + N * k]) > tiny)) return false;
        if (p != k) {
            for (int j = 0; j < N; ++j) std::swap(A[k + N * j], A[p + N * j]);
            std::swap(b[k], b[p]);
        }
        for (int i = k + 1; i < N; ++i) {
            const double f = A[i + N * k] / A[k + N * k];
            if (f == 0.0) continue;
            for (int j = k; j < N; ++j) A[i + N * j] -= f * A[k + N * j];
            b[i] -= f * b[k];
        }
    }
    for (int k = N - 1; k >= 0; --k) {
        double s = b[k];
        for (int j = k + 1; j < N; ++j) s -= A[k + N * j] * b[j];
        b[k] = s / A[k + N * k];
    }
    return true;
}

// The mid node's loads of member load DL (6 intensities, element axes): the fixed-end loads of the two
// halves of length H[0], each carrying its part of the linearly varying load, at the words of the
// unknowns DOF (left-half and right-half word, -1 none).
// The two elastic halves (length H[0]) of classic beam x under member load DL (6 intensities,
// element axes), each carrying its part of the linearly varying load: their matrices KL, KR (12 x 12
// by columns, without axial force) and fixed-end loads QL, QR.
void halves_loads(const Element& x, const double* H, const double* DL, double* KL, double* QL, double* KR,
                  double* QR) {
    double mid[3], dl[6];
    for (int j = 0; j < 3; ++j) mid[j] = 0.5 * (DL[j] + DL[j + 3]);
    const double f0[12] = {};
    std::copy(DL, DL + 3, dl);
    std::copy(mid, mid + 3, dl + 3);
    BEAMKL(x.e, 2, H, x.sec, x.mat, f0, dl, KL, QL);
    std::copy(mid, mid + 3, dl);
    std::copy(DL + 3, DL + 6, dl + 3);
    BEAMKL(x.e, 2, H, x.sec, x.mat, f0, dl, KR, QR);
}

void mid_node_loads(const Element& x, const double* H, const double* DL, const int (*DOF)[2], int N,
                    double* R) {
    double k[144], ql[12], qr[12];
    halves_loads(x, H, DL, k, ql, k, qr);
    for (int i = 0; i < N; ++i) {
        R[i] = 0.0;
        if (DOF[i][0] >= 0) R[i] += ql[DOF[i][0]];
        if (DOF[i][1] >= 0) R[i] += qr[DOF[i][1]];
    }
}

// The own system of classic beam x with its ends held, seen at the node that splits the member at
// midspan: its unknowns (the mid node's six, then the rotations y and z of a whole member's hinged
// ends), their words in the ten kept per element (mid node 0-5, end 1 ry, rz 6-7, end 2 8-9), their
// words in the halves (left, right; -1 none) and their matrix K (n x n by columns). A split member
// takes K from its halves' kept matrices (their hinges included); a whole member uses two elastic
// halves whose rotations are free at an end with a hinge.
struct OwnSystem {
    int n = 0;
    int slot[10] = {};
    int dof[10][2] = {};
    double H[24] = {};
    double K[100] = {};
};

void own_system(const Element& x, bool split, const double* X, OwnSystem& s, bool halves_now = false) {
    std::copy(x.elp, x.elp + 24, s.H);
    // a split member's element data hold the length of its halves
    s.H[beam_word::kLength] =
        split || halves_now ? x.elp[beam_word::kLength] : 0.5 * x.elp[beam_word::kLength];
    int n = 0;
    for (int i = 0; i < 6; ++i) s.dof[n][0] = 6 + i, s.dof[n][1] = i, s.slot[n] = i, ++n;
    if (!split) {
        if (x.K & 1)
            for (int i = 4; i < 6; ++i) s.dof[n][0] = i, s.dof[n][1] = -1, s.slot[n] = 2 + i, ++n;
        if (x.K & 2)
            for (int i = 4; i < 6; ++i) s.dof[n][0] = -1, s.dof[n][1] = 6 + i, s.slot[n] = 4 + i, ++n;
    }
    s.n = n;
    double kl[144], q[12];
    const double f0[12] = {}, dl0[6] = {};
    if (!split) BEAMKL(x.e, 0, s.H, x.sec, x.mat, f0, dl0, kl, q);
    const double* KL = split ? X + 156 : kl;
    const double* KR = split ? X + 300 : kl;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double v = 0.0;
            if (s.dof[i][0] >= 0 && s.dof[j][0] >= 0) v += KL[s.dof[i][0] + 12 * s.dof[j][0]];
            if (s.dof[i][1] >= 0 && s.dof[j][1] >= 0) v += KR[s.dof[i][1] + 12 * s.dof[j][1]];
            s.K[i + n * j] = v;
        }
}

// U := K^-1 R of the own system S (R, U: S.n words); false when K is singular.
bool own_solve(const OwnSystem& s, const double* R, double* U) {
    double K[100];
    std::copy(s.K, s.K + s.n * s.n, K);
    std::copy(R, R + s.n, U);
    return small_solve(K, U, s.n);
}

// The work of member load A on the deflection member load B gives the two halves of member x (length
// H0 each) with their ends held (the mid node's and the member ends' freedoms): per half and
// direction, with the half's load running linearly from qa to qb as its mean m = (qa + qb)/2 and its
// slope part s = (qb - qa)/2, the closed forms of a beam clamped at both ends, int q w dx =
// h^5 (35 m_A m_B + s_A s_B)/(25200 EI) in bending, and of a bar held at both ends,
// h^3 (15 m_A m_B + s_A s_B)/(180 k) for the axial (k = EA) and shear (k = G A_s) deflections.
// Together with the mid node's share r_m . K_mm^-1 r_m this gives the whole own deflection of the
// member: a uniform load on a clamped member, q^2 L^5/1536 EI at the mid node and twice
// q^2 (L/2)^5/1440 EI in the halves, q^2 L^5/1440 EI in all. A half with a hinge at an end is taken
// as clamped there too: its share, a few per cent of the member's, is then slightly short.
double halves_own_work(const Element& x, double H0, const double* A, const double* B) {
    const double E = x.elp[beam_word::kYoung];
    const double G = E * 0.5 / (1.0 + x.mat[1]);
    const double h = H0, h3 = h * h * h, h5 = h3 * h * h;
    // per direction: bending stiffness, then the stiffness of the bar-like part (axial or shear)
    const double EI[3] = {0.0, E * x.sec[3], E * x.sec[2]};
    const double k[3] = {E * x.sec[0], G * x.sec[6], G * x.sec[7]};
    double w = 0.0;
    for (int half = 0; half < 2; ++half)
        for (int j = 0; j < 3; ++j) {
            const double amid = 0.5 * (A[j] + A[j + 3]), bmid = 0.5 * (B[j] + B[j + 3]);
            const double aa = half == 0 ? A[j] : amid, ab = half == 0 ? amid : A[j + 3];
            const double ba = half == 0 ? B[j] : bmid, bb = half == 0 ? bmid : B[j + 3];
            const double mA = 0.5 * (aa + ab), sA = 0.5 * (ab - aa);
            const double mB = 0.5 * (ba + bb), sB = 0.5 * (bb - ba);
            if (EI[j] > 0.0) w += h5 * (35.0 * mA * mB + sA * sB) / (25200.0 * EI[j]);
            if (k[j] > 1e-15) w += h3 * (15.0 * mA * mB + sA * sB) / (180.0 * k[j]);
        }
    return w;
}

// Twice the work of member load DL on the own deflection it gives classic beam x (its ends held):
// r_m . K_mm^-1 r_m, with r_m the fixed-end loads of the two halves at the mid node, and the halves'
// own deflections. With the work of the member's condensed load on its end displacements this is the
// whole work of the load on the member: for the halves with the mid node m and the ends e, r_e.u_e + r_m.u_m
// = DQL.u_e + r_m.K_mm^-1 r_m with u_m = K_mm^-1 (r_m - K_me u_e) and DQL = r_e - K_em K_mm^-1 r_m. A uniform
// load q on a member of length L clamped at both ends: r_m = q L/2, K_mm = 192 EI/L^3, u_m = q L^4/(384 EI),
// the exact midspan deflection; with hinges at both ends the end rotations are unknowns too and u_m = 5 q
// L^4/(384 EI), that of the simply supported member.
double own_deflection_work(const Element& x, bool split, const double* X) {
    OwnSystem s;
    own_system(x, split, X, s);
    double r[10], u[10];
    mid_node_loads(x, s.H, x.DL, s.dof, s.n, r);
    if (!own_solve(s, r, u)) return 0.0;
    double w = halves_own_work(x, s.H[beam_word::kLength], x.DL, x.DL);
    for (int i = 0; i < s.n; ++i) w += r[i] * u[i];
    return w;
}

// The loads member load DL (element axes) puts on the ends of classic beam x in hinge state F (the
// hinge_flags of its MMFAIL code): the two elastic halves of length H[0] with their mid node, a free rotation
// (y, z) at each hinge of K (end 1, end 2, the mid node's left side), condensed to the member's twelve end
// words, D = r_e - K_em K_mm^-1 r_m. Through a hinge the load puts no moment on its node: those words
// are 0. The member holds the loads it carried in each earlier state condensed so (the load vector a
// step adds is that of its predictor's state); false when the member's own part is singular (a
// mechanism inside it).
bool state_end_loads(const Element& x, const double* H, int F, const double* DL, double* D) {
    const bool end1 = (F & 1) != 0, end2 = (F & 2) != 0, mid = (F & 4) != 0;
    // the words of the halves in the member's system: end 1 (0-5), mid node (6-11), end 2 (12-17),
    // then the hinges' own rotations
    int mapL[12], mapR[12], n = 18;
    for (int i = 0; i < 6; ++i) {
        mapL[i] = i, mapL[6 + i] = 6 + i;
        mapR[i] = 6 + i, mapR[6 + i] = 12 + i;
    }
    auto hinge = [&](int* map, int w) { map[w] = n++, map[w + 1] = n++; };
    if (end1) hinge(mapL, 4);
    if (mid) hinge(mapL, 10);
    if (end2) hinge(mapR, 10);
    double kl[144], kr[144], ql[12], qr[12];
    halves_loads(x, H, DL, kl, ql, kr, qr);
    double A[24 * 24] = {}, b[24] = {};
    for (int i = 0; i < 12; ++i) {
        b[mapL[i]] += ql[i];
        b[mapR[i]] += qr[i];
        for (int j = 0; j < 12; ++j) {
            A[mapL[i] + 24 * mapL[j]] += kl[i + 12 * j];
            A[mapR[i] + 24 * mapR[j]] += kr[i + 12 * j];
        }
    }
    // the member's own part: the mid node and the hinges' rotations
    const int m = n - 12;
    auto own = [](int i) { return i < 6 ? 6 + i : 12 + i; };
    double Kmm[144], y[12];
    for (int i = 0; i < m; ++i) {
        y[i] = b[own(i)];
        for (int j = 0; j < m; ++j) Kmm[i + m * j] = A[own(i) + 24 * own(j)];
    }
    if (!small_solve(Kmm, y, m)) return false;
    for (int i = 0; i < 12; ++i) {
        const int r = i < 6 ? i : 6 + i;
        double v = b[r];
        for (int j = 0; j < m; ++j) v -= A[r + 24 * own(j)] * y[j];
        D[i] = v;
    }
    return true;
}

// The member loads each classic beam has carried in each of its hinge states (the loads a step
// applies, in element axes, under the state of its predictor), from the analysis' first step: 6 per
// state (the hinge_flags, 0 to 7) and element. The total load vector holds each share condensed as
// its state condensed it: when a hinge forms, the loads carried before it work on the nodes' motion
// through the member as the new state condenses them, which the load vector does not say. A restart
// takes them back from its step's restart data (MLSTATE).
constexpr int kStateWords = 48;
struct StateLoads {
    std::vector<double> Q; // kStateWords per element
    bool started = false;
};
RunBlock<StateLoads> STATELOADS{kStepState}; // a refused step gives back what it added

// True when classic beam E has carried member loads in a step before (held loads of an earlier
// combination too).
bool carries_loads(int E) {
    const StateLoads& h = *STATELOADS;
    const std::size_t b = static_cast<std::size_t>(kStateWords) * static_cast<std::size_t>(E - 1);
    if (E < 1 || b + kStateWords > h.Q.size()) return false;
    return std::any_of(h.Q.begin() + static_cast<std::ptrdiff_t>(b),
                       h.Q.begin() + static_cast<std::ptrdiff_t>(b + kStateWords),
                       [](double v) { return v != 0.0; });
}

// Which members for_each_own_member visits besides those loaded in the step or split at the middle.
enum OwnVisit : unsigned {
    kOwnLoaded = 0,
    kOwnBroken = 1,  // a member whose fracture is flagged (the end of the step it broke in)
    kOwnCarried = 2, // a member that carried member loads in earlier steps (held loads)
};

// Every active classic beam that carries a member load in the step or has a mid node, with its step
// load DL (element axes) in x, and those of VISIT: F(x, split, X) with X its midspan record (null
// without one).
template <class Fn>
void for_each_own_member(std::int32_t* IW, double* RW, Fn&& F, unsigned VISIT = kOwnLoaded) {
    const bool BROKEN = (VISIT & kOwnBroken) != 0, CARRIED = (VISIT & kOwnCarried) != 0;
    begin_call(IW, RW);
    const auto meltyp = BEAMAR->MELTYP.opt(IW, RW);
    const auto dloadi = BEAMAR->DLOADI.opt(IW, RW);
    if (!meltyp || !dloadi) return;
    const auto melmod = BEAMAR->MELMOD.opt(IW, RW);
    const auto melpas = BEAMAR->MELPAS.opt(IW, RW);
    const auto mfract = BEAMAR->MFRACT.opt(IW, RW);
    const auto melact = BEAMAR->MELACT.opt(IW, RW);
    const auto mmfail = BEAMAR->MMFAIL.ref(IW, RW);
    const auto mpxtra = BEAMAR->MPXTRA.ref(IW, RW);
    const auto trot = BEAMAR->TROT.ref(IW, RW);
    for (int e = 1; e <= SIZCTL.NEL; ++e) {
        if (meltyp(e) != kBeamType || (melmod && melmod(e) >= 1) || (melpas && melpas(e) >= 1) ||
            (mfract && mfract(e) != 0 && !BROKEN) || (melact && melact(e) != 0))
            continue;
        Element x;
        x.e = e;
        std::copy_n(view_span(dloadi, 6LL * (e - 1) + 1, 6), 6, x.DL);
        x.K = std::abs(mmfail(e));
        const bool split = has_mid_node(x.K, mpxtra(e));
        if (x.K == 8 && !split) continue;
        const bool loaded = std::any_of(x.DL, x.DL + 6, [](double v) { return v != 0.0; });
        if (!loaded && !split && !(CARRIED && carries_loads(e))) continue;
        if (load_type(IW, RW, e) < 1) {
            const double* T = view_span(trot, 9LL * (e - 1) + 1, 9);
            double v[3];
            vec3_turn(T, x.DL, v, 1);
            vec3_turn(T, x.DL + 3, v, 1);
        }
        x.g = BEAMAR->MELGEO.ref(IW, RW)(e);
        x.m = BEAMAR->MELMAT.ref(IW, RW)(e);
        x.elp =
            view_span(BEAMAR->RELPA.ref(IW, RW), static_cast<std::int64_t>(MAXDIM.MXELRE) * (e - 1) + 1, 24);
        x.mat =
            view_span(BEAMAR->TMAPA.ref(IW, RW), static_cast<std::int64_t>(MAXDIM.MXMAPR) * (x.m - 1) + 1, 5);
        x.sec = view_span(BEAMAR->TGEPA.ref(IW, RW), static_cast<std::int64_t>(MAXDIM.MXGEPR) * (x.g - 1) + 1,
                          11);
        double* X = nullptr;
        if (split)
            X = view_span(BEAMAR->REXTRA.ref(IW, RW),
                          static_cast<std::int64_t>(MAXDIM.MXELRX) * (mpxtra(e) - 1) + 1, MAXDIM.MXELRX);
        F(x, split, X);
    }
}

// Words kept per element for its own freedoms.
constexpr int kOwnWords = 10;

// What the energy of a step needs of the members' own freedoms, kept from the step's predictor: the
// total member loads at the start of the step (DLOADT, element axes) and, per element, its step load
// (element axes), the loads on its own freedoms and their answer to them.
struct OwnStepStart {
    std::vector<double> DLT0, DL, P, Q;
    std::vector<unsigned char> SPLIT; // per element: split at the predictor
    std::vector<double> U0;           // the node displacements at the start of the step
    std::vector<int> K0;              // per element: its hinge state (MMFAIL) at the predictor
    std::vector<unsigned char> KEPT;  // per element: active and whole at the predictor
};
RunBlock<OwnStepStart> OWNSTEP;

// The work, in the step now ending, of the member loads classic beam x carried in hinge states other
// than K, its predictor's state (the state the step's motion follows): each such load Q works on
// the motion of the member's ends as K condenses it, D_K(Q), where the total load vector holds it as
// its own state condensed it, D_j(Q). A member clamped at one end and free at the other end's node
// that gets a hinge at the clamp: the load carried before the hinge no longer holds the clamp's
// moment, and its share at the free node grows (for a uniform load q on a length a, from q a/2 to
// 5 q a/8). U0: the node displacements at the start of the step. 0 for a member with none, or with
// nodes in their own systems (whose motion the displacement totals give in those systems).
double earlier_states_work(std::int32_t* IW, double* RW, const Element& x, const double* H, int K,
                           const std::vector<double>& U0) {
    const StateLoads& h = *STATELOADS;
    const std::size_t ie = static_cast<std::size_t>(x.e - 1);
    // a failed member's loads reach its ends as its failed-member matrix gives them: none of this
    if (kStateWords * (ie + 1) > h.Q.size() || U0.empty() || std::abs(K) == 8) return 0.0;
    const double* Q = h.Q.data() + kStateWords * ie;
    const int f = hinge_flags(K);
    auto carried = [&](int j) {
        return j != f && std::any_of(Q + 6 * j, Q + 6 * j + 6, [](double v) { return v != 0.0; });
    };
    bool any = false;
    for (int j = 0; j < 8; ++j) any = any || carried(j);
    if (!any) return 0.0;
    const auto mpmnpc = BEAMAR->MPMNPC.ref(IW, RW);
    const auto mnpc = BEAMAR->MNPC.ref(IW, RW);
    const auto mnt = BEAMAR->MNT.ref(IW, RW);
    const int p = mpmnpc(x.e);
    const int n1 = mnpc(p), n2 = mnpc(p + 1);
    if (mnt(n1) >= 1 || mnt(n2) >= 1) return 0.0;
    const auto u = BEAMAR->U.ref(IW, RW);
    if (static_cast<std::int64_t>(U0.size()) < 6LL * std::max(n1, n2)) return 0.0;
    // the motion of the member's nodes in the step (global axes)
    double du[12];
    for (int i = 0; i < 6; ++i) {
        du[i] = u(6LL * (n1 - 1) + i + 1) - U0[6 * static_cast<std::size_t>(n1 - 1) + i];
        du[6 + i] = u(6LL * (n2 - 1) + i + 1) - U0[6 * static_cast<std::size_t>(n2 - 1) + i];
    }
    const auto melecc = BEAMAR->MELECC.ref(IW, RW);
    const auto ecc = BEAMAR->ECC.opt(IW, RW);
    const auto trot = BEAMAR->TROT.ref(IW, RW);
    double w = 0.0;
    for (int j = 0; j < 8; ++j) {
        if (!carried(j)) continue;
        double dk[12], dj[12], d[12], g[12];
        if (!state_end_loads(x, H, f, Q + 6 * j, dk) || !state_end_loads(x, H, j, Q + 6 * j, dj)) continue;
        for (int i = 0; i < 12; ++i) d[i] = dk[i] - dj[i];
        int err = 0;
        TLGVEC(x.e, mpmnpc.data(), melecc.data(), ecc ? ecc.data() : nullptr, trot.data(), d, g, x.LPU, err);
        if (err != 0) continue;
        for (int i = 0; i < 12; ++i) w += g[i] * du[i];
    }
    return w;
}

} // namespace

double member_load_work(std::int32_t* IW, double* RW) {
    double w = 0.0;
    for_each_own_member(IW, RW, [&](const Element& x, bool split, const double* X) {
        if (std::any_of(x.DL, x.DL + 6, [](double v) { return v != 0.0; }))
            w += 0.5 * own_deflection_work(x, split, X);
    });
    return w;
}

int member_line_mechanism(std::int32_t* IW, double* RW) {
    const int nel = SIZCTL.NEL;
    if (nel < 1) return 0;
    // the members whose step load has a part across them (element axes y and z, either end), and
    // the direction of that part in global axes
    std::vector<unsigned char> across(static_cast<std::size_t>(nel) + 1, 0);
    std::vector<double> dir(3 * (static_cast<std::size_t>(nel) + 1), 0.0);
    bool any = false;
    const auto trot = BEAMAR->TROT.ref(IW, RW);
    for_each_own_member(IW, RW, [&](const Element& x, bool, const double*) {
        double v[3] = {0.0, x.DL[1] + x.DL[4], x.DL[2] + x.DL[5]}, w[3];
        const double len = std::hypot(v[1], v[2]);
        if (!(len > 0.0)) return;
        v[1] /= len, v[2] /= len;
        double T[9];
        for (int k = 0; k < 9; ++k) T[k] = trot(9LL * (x.e - 1) + k + 1);
        vec3_turn(T, v, w, 2);
        std::copy(w, w + 3, dir.begin() + 3 * x.e);
        across[x.e] = 1;
        any = true;
    });
    if (!any) return 0;
    const auto meltyp = BEAMAR->MELTYP.ref(IW, RW);
    const auto mmfail = BEAMAR->MMFAIL.ref(IW, RW);
    const auto mnpc = BEAMAR->MNPC.ref(IW, RW);
    const auto mpmnpc = BEAMAR->MPMNPC.ref(IW, RW);
    const auto mnelnp = BEAMAR->MNELNP.ref(IW, RW);
    const auto melnp = BEAMAR->MELNP.ref(IW, RW);
    const auto nboun = BEAMAR->NBOUN.ref(IW, RW);
    const auto melecc = BEAMAR->MELECC.ref(IW, RW);
    const auto ecc = BEAMAR->ECC.opt(IW, RW);
    // the line is straight in the geometry the structure started from (its sag is the mechanism's
    // motion): the nodes' coordinates less their displacements
    const auto tcoord = BEAMAR->TCOORD.ref(IW, RW);
    const auto u = BEAMAR->U.ref(IW, RW);
    std::vector<double> coord(3 * static_cast<std::size_t>(std::max(SIZCTL.NNP, 0)));
    for (int n = 0; n < SIZCTL.NNP; ++n)
        for (int k = 0; k < 3; ++k) coord[3 * n + k] = tcoord(3LL * n + k + 1) - u(6LL * n + k + 1);
    const auto melact = BEAMAR->MELACT.opt(IW, RW);
    const auto node = [&](int e, int end) { return mnpc(mpmnpc(e) + end - 1); };
    const auto beam = [&](int e) {
        return meltyp(e) == kBeamType && std::abs(mmfail(e)) != 8 && !(melact && melact(e) != 0);
    };
    // a node the line passes through: it joins two beams and nothing else, and it is free to move
    // along a part of the load's direction D (a support across the line in that direction holds it)
    const auto through = [&](int n, const double* D) {
        if (mnelnp(n) != 2) return false;
        double free = 0.0;
        for (int k = 1; k <= 3; ++k) {
            const int b = nboun(6LL * (n - 1) + k);
            if (b < 1 || b > 4) free += D[k - 1] * D[k - 1];
        }
        return free > 1.0e-6;
    };
    // (a line bent by more than a degree or so is an arch, which its hinges do not make a mechanism)
    constexpr double kStraight = 0.9999;
    std::vector<unsigned char> seen(static_cast<std::size_t>(nel) + 1, 0);
    for (int e = 1; e <= nel; ++e) {
        if (!across[e] || seen[e] || !beam(e) || hinge_flags(mmfail(e)) == 0) continue;
        // the straight line of beams through e: walk from each end through the nodes it passes
        std::vector<std::pair<int, int>> line = {{e, 2}}; // (member, its end on the forward side)
        const double* d = dir.data() + 3 * e;
        auto walk = [&](int from, int at_end, bool forward) {
            int cur = from, n = node(from, at_end);
            while (through(n, d) && static_cast<int>(line.size()) < nel) {
                const std::int64_t at = static_cast<std::int64_t>(SIZCTL.MXELNP) * (n - 1);
                const int other = melnp(at + 1) == cur ? melnp(at + 2) : melnp(at + 1);
                int ierr = 0;
                if (other < 1 || other == e || !beam(other) ||
                    !COLTST(cur, other, mnpc.data(), mpmnpc.data(), meltyp.data(), melecc.data(),
                            coord.data(), ecc ? ecc.data() : nullptr, 9, kStraight, LUNITS.LPU, ierr))
                    return;
                const int far = node(other, 1) == n ? 2 : 1;
                if (forward)
                    line.emplace_back(other, far);
                else
                    line.emplace(line.begin(), other, 3 - far);
                cur = other;
                n = node(other, far);
            }
        };
        walk(e, 2, true);
        walk(e, 1, false);
        // its hinge points: the line's two ends, the nodes between its members and the members' mid nodes
        int points = 0, found = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto [m, out] = line[i];
            seen[m] = 1;
            if (across[m] && found == 0) found = m;
            const int f = hinge_flags(mmfail(m));
            const int bit_in = out == 2 ? 1 : 2, bit_out = out == 2 ? 2 : 1;
            if (i == 0 && (f & bit_in) != 0) ++points;
            if ((f & 4) != 0) ++points;
            const int g = i + 1 < line.size() ? hinge_flags(mmfail(line[i + 1].first)) : 0;
            const int next_in = i + 1 < line.size() ? (line[i + 1].second == 2 ? 1 : 2) : 0;
            if ((f & bit_out) != 0 || (g & next_in) != 0) ++points;
        }
        // three hinges on a straight line make it a mechanism of its own between its ends
        if (points >= 3) return BEAMAR->MELEX.ref(IW, RW)(found);
    }
    return 0;
}

void keep_member_load_step(std::int32_t* IW, double* RW) {
    const std::size_t n = static_cast<std::size_t>(kOwnWords) * std::max(SIZCTL.NEL, 0);
    OwnStepStart& o = *OWNSTEP;
    o.DL.assign(6 * static_cast<std::size_t>(std::max(SIZCTL.NEL, 0)), 0.0);
    o.P.assign(n, 0.0);
    o.Q.assign(n, 0.0);
    o.SPLIT.assign(static_cast<std::size_t>(std::max(SIZCTL.NEL, 0)), 0);
    begin_call(IW, RW);
    const auto dloadt = BEAMAR->DLOADT.opt(IW, RW);
    o.DLT0.clear();
    if (dloadt && SIZCTL.NEL > 0) {
        const double* t = view_span(dloadt, 1, 6LL * SIZCTL.NEL);
        o.DLT0.assign(t, t + 6LL * SIZCTL.NEL);
    }
    o.K0.assign(static_cast<std::size_t>(std::max(SIZCTL.NEL, 0)), 0);
    o.KEPT.assign(static_cast<std::size_t>(std::max(SIZCTL.NEL, 0)), 0);
    const auto u = BEAMAR->U.opt(IW, RW);
    o.U0.clear();
    if (u && SIZCTL.NNP > 0) {
        const double* v = view_span(u, 1, 6LL * SIZCTL.NNP);
        o.U0.assign(v, v + 6LL * SIZCTL.NNP);
    }
    StateLoads& h = *STATELOADS;
    const std::size_t nq = static_cast<std::size_t>(kStateWords) * std::max(SIZCTL.NEL, 0);
    if (!h.started || h.Q.size() != nq) {
        h.Q.assign(nq, 0.0);
        h.started = true;
    }
    for_each_own_member(
        IW, RW,
        [&](const Element& x, bool split, const double* X) {
            const std::size_t b = static_cast<std::size_t>(kOwnWords) * (x.e - 1);
            o.K0[static_cast<std::size_t>(x.e - 1)] = BEAMAR->MMFAIL.ref(IW, RW)(x.e);
            o.KEPT[static_cast<std::size_t>(x.e - 1)] = 1;
            OwnSystem s;
            own_system(x, split, X, s);
            double r[10], u[10];
            // A split member's mid node takes the loads its halves give it in the predictor (block words
            // 109-120 and 133-144, their hinges included).
            if (!split)
                mid_node_loads(x, s.H, x.DL, s.dof, s.n, r);
            else
                for (int i = 0; i < 6; ++i) r[i] = X[114 + i] + X[132 + i];
            if (!own_solve(s, r, u)) return;
            for (int i = 0; i < s.n; ++i) {
                o.P[b + s.slot[i]] = u[i];
                o.Q[b + s.slot[i]] = r[i];
            }
            std::copy(x.DL, x.DL + 6, o.DL.begin() + 6 * (x.e - 1));
            o.SPLIT[static_cast<std::size_t>(x.e - 1)] = split ? 1 : 0;
        },
        kOwnCarried);
}

double member_load_step_work(std::int32_t* IW, double* RW) {
    const OwnStepStart& o = *OWNSTEP;
    StateLoads& h = *STATELOADS;
    begin_call(IW, RW);
    const auto dloadt = BEAMAR->DLOADT.opt(IW, RW);
    if (!dloadt || o.DL.empty() || o.DLT0.size() < 6 * static_cast<std::size_t>(std::max(SIZCTL.NEL, 0)))
        return 0.0;
    double w = 0.0;
    for_each_own_member(
        IW, RW,
        [&](const Element& x, bool split_now, const double* X) {
            // the member as it was at the predictor, whose answer P is kept: a member split by a hinge
            // at its middle during the step is measured whole (its end rotations are in P)
            const std::size_t ie = static_cast<std::size_t>(x.e - 1);
            // a member broken before the step (released in it) has done its work
            if (ie >= o.KEPT.size() || o.KEPT[ie] == 0) return;
            const bool split = o.SPLIT[ie] != 0;
            const std::size_t e6 = 6 * static_cast<std::size_t>(x.e - 1);
            const double* dl = o.DL.data() + e6;
            OwnSystem s;
            own_system(x, split, X, s, split_now);
            const int k0 = o.K0[ie];
            // the loads carried in earlier hinge states (held loads of an earlier combination too), on
            // the motion of the member's ends
            w += earlier_states_work(IW, RW, x, s.H, k0, o.U0);
            // the step's load: its share LAM of the predictor's step load
            double dd = 0.0, dl2 = 0.0, mid[6];
            for (int j = 0; j < 6; ++j) {
                const double t = dloadt(static_cast<std::int64_t>(e6) + j + 1);
                const double d = t - o.DLT0[e6 + j];
                dd += d * dl[j];
                dl2 += dl[j] * dl[j];
                mid[j] = t - 0.5 * d;
            }
            if (!(dl2 > 0.0)) return;
            const double lam = dd / dl2;
            // the loads at mid-step on the own freedoms, times their predictor's answer
            const std::size_t b = static_cast<std::size_t>(kOwnWords) * (x.e - 1);
            const double* p = o.P.data() + b;
            // the loads at mid-step: a whole member's from its loads, a split member's as its predictor's
            // loads in the proportion of the loads at mid-step to the step's
            double r[10];
            if (!split) {
                mid_node_loads(x, s.H, mid, s.dof, s.n, r);
            } else {
                double mu = 0.0;
                for (int j = 0; j < 6; ++j) mu += mid[j] * dl[j];
                mu /= dl2;
                for (int i = 0; i < s.n; ++i) r[i] = mu * o.Q[b + s.slot[i]];
            }
            w += lam * halves_own_work(x, s.H[0], mid, dl);
            for (int i = 0; i < s.n; ++i) w += lam * r[i] * p[s.slot[i]];
            if (kStateWords * (ie + 1) <= h.Q.size() && std::abs(k0) != 8) {
                // the step's load joins those carried in its predictor's state
                const int f = hinge_flags(k0);
                double* q = h.Q.data() + kStateWords * ie + 6 * f;
                for (int j = 0; j < 6; ++j) q[j] += lam * dl[j];
            }
        },
        kOwnBroken | kOwnCarried);
    return w;
}

void keep_member_state_loads(std::int32_t* IW, double* RW) {
    const Ref1<double> st = ar_opt<double>(IW, RW, "MLSTATE");
    const std::int64_t len = ar_len(IW, "MLSTATE");
    if (!st || len < 1) return;
    const StateLoads& h = *STATELOADS;
    const std::int64_t n = static_cast<std::int64_t>(h.Q.size());
    st(1) = 0.0;
    if (!h.started || n == 0 || 1 + n > len) return; // none yet: a restart starts them as a new run does
    std::copy(h.Q.begin(), h.Q.end(), view_span(st, 2, n));
    st(1) = 1.0;
}

void resume_member_state_loads(std::int32_t* IW, double* RW) {
    const Ref1<double> st = ar_opt<double>(IW, RW, "MLSTATE");
    const std::int64_t len = ar_len(IW, "MLSTATE");
    if (!st || len < 1 || st(1) != 1.0) return;
    const std::int64_t n = static_cast<std::int64_t>(kStateWords) * SIZCTL.NEL;
    if (n < 1 || 1 + n > len) return;
    StateLoads& h = *STATELOADS;
    const double* kept = view_span(st, 2, n);
    h.Q.assign(kept, kept + n);
    h.started = true;
}

void EL01ST(std::int32_t* IW, double* RW, int IEL, int ITER, int ICALC, int& NDOF, double* EK, int& IERR) {
    IERR = 0;
    begin_call(IW, RW);
    if (!element_matrix(IW, RW, IEL, ITER, ICALC, NDOF, EK, IERR)) std::fill(EK, EK + 144, 0.0);
}

} // namespace zerin
