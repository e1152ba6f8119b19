#include "analysis/beam_hinges.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analysis/status_update.hpp"
#include "common/control_blocks.hpp"
#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "elements/beam/beam_arrays.hpp"
#include "elements/section/dented_tubes.hpp"
#include "elements/section/midspan.hpp"
#include "elements/section/section_math.hpp"
#include "elements/section/yield_surface.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

namespace {

using I32 = std::int32_t;

constexpr double kTol = sp(1e-4f);
constexpr double kOneSurface = 1.0000000200408773e20;
constexpr double kZero6[6] = {};

// True when the N words at A and B are the same bits (so -0 and +0 differ, and a NaN equals only
// itself bit for bit).
template <int N> bool same_bits(const double* a, const double* b) {
    return a == b || std::memcmp(a, b, N * sizeof(double)) == 0;
}

// The element's arrays, kept from one element to the next (the routine is called per element).
RunBlock<BeamArrayViews> BHARRS;

// The midspan record handed out last, so that a pass in which many members split does not search
// every element's record number for each of them; it holds while no array has been booked or
// released and the element still has that record.
struct MidspanRecords {
    const std::int32_t* mpxtra = nullptr;
    std::uint64_t generation = 0;
    int element = 0, count = 0;
};
RunBlock<MidspanRecords> MIDREC;

// The data of one beam element that the evaluation of its positions reads and writes.
struct Beam {
    std::int32_t* IW;
    double* RW;
    int e = 0, LPU = 0, type = 0, node[2] = {};
    double S[12] = {};     // end forces
    double* elp = nullptr; // RELPA row
    const double* sec = nullptr;
    double* tdent = nullptr;
    const double* rscpar = nullptr;
    const double* zyb = nullptr; // TZYB row of the section
    int* mcycl = nullptr;
    int* mmfc = nullptr;
    double* dinit = nullptr;
    double* dcur = nullptr;
    int melhin[3] = {};
    double* bso = nullptr; // 12 words
    double* yso = nullptr;
    double* upl = nullptr;
    double Np = 0.0, Dm = 0.0;
    int ipos = 0; // impact position (0: not the impacted element)
    double P = 0.0, DP = 0.0, W = 0.0;
    double dent = 0.0; // dent value returned by the last bounding evaluation
    int plain = -1;    // EL01PL_repeatable_model of the element: 1 yes, 0 no, -1 not yet asked

    Ref1<I32> I(PassView<I32>& a) const { return a.ref(IW, RW); }
    Ref1<double> R(PassView<double>& a) const { return a.ref(IW, RW); }
    int& mode() const { return I(BHARRS->MMFAIL)(e); }
};

// The surface function of position k (1 END1, 2 END2, 3 MID) with the yield surface (centre Y) and
// with the bounding surface (centre B), size words of MCYCL word m; values to RELPA 7+k and 10+k,
// the previous yield value to FPREV. False after a failure of the surface evaluation.
bool evaluate(Beam& b, int k, const double* S, const double* Y, const double* B, const double* upl, int m,
              double& fprev, int& IERR) {
    double* td = b.tdent;
    const int iend = k == 1 ? 1 : 2, iendfl = k == 3 ? 0 : 1;
    double dloc = 0.0, g[6];
    auto call = [&](const double* C, double size, double& f, double& dnthis) {
        DentCopy dent(td, k);
        double rimp = 0.0;
        int ierr = 0;
        // The update's evaluations are given the event search's again where they repeat it, and are
        // not kept themselves: the next evaluation of the position is the next step's search, at other
        // forces, and the search's kept one stays for the bounding surface after the yield surface.
        dent_position(3 * (b.e - 1) + k, false);
        const SurfaceImpact imp{.IPOS = b.ipos, .P = b.P, .DP = b.DP, .W = b.W};
        EL01PL(S, b.elp, b.sec, b.rscpar, C, size, b.type, 0, dent.at(iendfl, iend, dnthis, upl), 0,
               SIZCTL.DENTSW, imp, dloc, f, g, rimp, b.LPU, ierr);
        dent_position(0);
        b.dent = dent.val;
        if (ierr >= 0) return true;
        unit_write(b.LPU, "*** STRNEW : ERROR RETURN FROM  EL01PL ***");
        IERR = std::abs(ierr);
        return false;
    };
    fprev = b.elp[beam_word::kYieldEnd1 - 1 + k];
    double f = 0.0, dnthis = td[12 + k];
    const long warned = dent_warnings();
    if (!call(Y, b.zyb[m], f, dnthis)) return false;
    b.elp[beam_word::kYieldEnd1 - 1 + k] = f;
    const double dnthis_yield = dnthis;
    dnthis = td[12 + k];
    // With a bounding surface that coincides with the yield surface (one-surface models: the same
    // centre and size, bit for bit) a section model that is a function of its arguments gives the
    // yield evaluation's outputs again: they are kept instead of evaluated twice, unless the yield
    // evaluation wrote a line (its second evaluation would write it again).
    bool same = same_bits<6>(Y, B) && same_bits<1>(b.zyb + m, b.zyb + m + 1);
    if (same) {
        // The section model's part is the same at every position (its words are not among those
        // written here): found once for the element.
        if (b.plain < 0) b.plain = EL01PL_repeatable_model(b.elp, b.sec, b.type, SIZCTL.DENTSW) ? 1 : 0;
        same = b.plain == 1 && EL01PL_quiet(b.elp, b.sec, iendfl, iend) && dent_warnings() == warned;
    }
    if (same)
        dnthis = dnthis_yield;
    else if (!call(B, b.zyb[m + 1], f, dnthis))
        return false;
    b.elp[9 + k] = f;
    td[12 + k] = dnthis;
    td[18 + k] = dloc;
    if (b.type == 1 && b.ipos == k) td[k - 1] = dloc;
    // An undented position takes its dent orientation from the bending moments.
    if (td[k - 1] / b.Dm < sp(1e-5f))
        td[8 + k] = std::fabs(S[4]) < sp(1e-10f) ? 1.5707963705062866 : std::atan2(-S[5], S[4]);
    return true;
}

// DINO for position force S with centres Y, B and the size ratio of MCYCL word m.
bool distance(Beam& b, const double* S, const double* Y, const double* B, int m, double& d, int& IERR) {
    int ierr = 0;
    DINO(B, S, b.elp, b.sec, Y, b.zyb[m - 1], b.type, d, b.LPU, ierr);
    if (ierr >= 0) return true;
    unit_write(b.LPU, "*** STRNEW : ERROR RETURN FROM  DINO ***");
    IERR = std::abs(ierr);
    return false;
}

// A new hinge at position k: surface state, distances and the event type it gives (YIELD with two
// surfaces, PLAST with one).
bool hinge_status(Beam& b, int k, const double* S, const double* Y, const double* B, int m, int& event,
                  int& IERR) {
    if (SIZCTL.ISURF1 == 1) {
        b.mmfc[k - 1] = 2;
        b.dinit[k - 1] = kOneSurface;
        b.dcur[k - 1] = 0.0;
        event = 1;
        return true;
    }
    b.mmfc[k - 1] = 1;
    event = 5;
    double d = 0.0;
    if (!distance(b, S, Y, B, m, d, IERR)) return false;
    b.dinit[k - 1] = std::max(b.dinit[k - 1], d);
    b.dcur[k - 1] = d;
    return true;
}

// The state rules of position k after its evaluation. HINGE: the position has its hinge; NODE the
// node of the position (0 at midspan, no limit); BIT the mode bit an insertion adds; KEEP_SIGN: the
// new mode keeps the old one's sign (the ends of a split member), else it is positive; CHECKS tests
// MELHIN and the node.
bool state_rules(Beam& b, int k, bool hinge, double fprev, const double* S, const double* Y, const double* B,
                 int m, int node, int bit, bool keep_sign, bool checks, int& IERR) {
    int event = 0;
    if (hinge) {
        if (b.mmfc[k - 1] == 1) {
            if (b.elp[9 + k] < -kTol) {
                double d = 0.0;
                if (!distance(b, S, Y, B, m, d, IERR)) return false;
                b.dcur[k - 1] = std::min(b.dcur[k - 1], d);
            } else {
                b.mmfc[k - 1] = 2;
                b.dcur[k - 1] = 0.0;
                event = 1;
            }
        }
        b.tdent[2 + k] = b.dent;
    } else {
        const double f = b.elp[6 + k];
        const bool inside = (fprev <= 0.0 && f < -kTol) || (fprev > 0.0 && f < fprev + kTol);
        if (inside) {
            b.dcur[k - 1] = 0.0;
        } else {
            auto mnfnp = b.I(BHARRS->MNFNP);
            const bool allowed =
                !checks || (b.melhin[k - 1] == 0 && (node == 0 || mnfnp(node) < b.I(BHARRS->MXAFNP)(node)));
            if (!allowed) return true;
            if (node != 0) ++mnfnp(node);
            int& mode = b.mode();
            const int a = std::abs(mode) + bit;
            mode = keep_sign && mode < 0 ? -a : a;
            if (!hinge_status(b, k, S, Y, B, m, event, IERR)) return false;
            b.tdent[2 + k] = b.dent;
        }
    }
    if (event == 0) return true;
    if (append_event(b.IW, b.RW, b.I(BHARRS->MELEX)(b.e), k, event, b.LPU)) return true;
    IERR = 1;
    return false;
}

// Midspan displacements UM and forces FM of the member from its end values.
void midspan(const Beam& b, const double* UL, const double* UPL, const double* F, const double* DL,
             double* UM, double* FM) {
    const bool stab =
        SIZCTL.ISHAPE == 1 ||
        (SIZCTL.ISHAPE == 2 &&
         std::fabs(F[0]) / std::max(b.elp[beam_word::kEulerY], b.elp[beam_word::kEulerZ]) > SIZCTL.SHPLVL);
    if (stab) {
        MIDSTB(UL, UPL, F, DL, b.elp, b.sec, nullptr, UM, FM);
        return;
    }
    // The cubic through the end values with the load's own deflection between the ends: a split
    // takes its halves' displacements from UM, and with iterations the halves' forces are recovered
    // from those displacements; without that deflection the recovered halves would lose the load's
    // share of their end forces.
    MIDINT(UL, UPL, F, DL, b.elp, b.sec, nullptr, UM, FM);
}

// Rows of the axis matrix of a half with chord (a, b, c), stored by columns; the half's length.
double half_axes(double a, double bb, double c, double* T) {
    const double lxy = std::sqrt(a * a + bb * bb), lh = std::sqrt(a * a + bb * bb + c * c);
    const double x[3] = {a / lh, bb / lh, c / lh};
    const double y[3] = {-bb / lxy, a / lxy, 0.0};
    const double z[3] = {-a * c / (lxy * lh), -bb * c / (lxy * lh), lxy * lxy / (lxy * lh)};
    for (int j = 0; j < 3; ++j) {
        T[3 * j] = x[j];
        T[3 * j + 1] = y[j];
        T[3 * j + 2] = z[j];
    }
    return lh;
}

// The four triples of a 12-vector turned by T in place.
void turn12(const double* T, double* v) {
    VEC2TR(T, v, v);
    VEC2TR(T, v + 6, v + 6);
}

// A midspan hinge splits the unsplit member: a midspan record with the halves' forces and
// displacements in their own axes, the plastic end displacements turned into the half axes, and
// the midspan hinge's status and event. False after a failure (IERR set).
bool split(Beam& b, const double* UM, const double* FM, int& IERR) {
    const int e = b.e;
    b.tdent[5] = b.dent;
    int& mode = b.mode();
    mode = std::abs(mode) + 4;
    // -- the next midspan record: records are handed out in order and never reused --
    auto mpxtra = b.I(BHARRS->MPXTRA);
    MidspanRecords& last = *MIDREC;
    int count = 0;
    if (last.mpxtra == mpxtra.data() && last.generation == booking_generation && last.element >= 1 &&
        last.element <= SIZCTL.NEL && mpxtra(last.element) == last.count) {
        count = last.count; // the highest record is still the one handed out last
    } else {
        for (int j = 1; j <= SIZCTL.NEL; ++j) count = std::max(count, static_cast<int>(mpxtra(j)));
    }
    ++count;
    const std::int64_t mxelrx = MAXDIM.MXELRX;
    const std::int64_t next = count * mxelrx;
    const auto rextra = ar_opt<double>(b.IW, b.RW, "REXTRA");
    if (count > SIZCTL.MX2DEL || !rextra || next > ar_len(b.IW, "REXTRA") || mxelrx < 606) {
        unit_write(b.LPU, " * ERROR   IN ROUTINE STRNEW - INSUFFICIENT STORAGE SPACE FOR MORE");
        unit_write(b.LPU, "   BEAM ELEMENTS WITH PLASTIC HINGE AT MIDSPAN");
        unit_write(b.LPU, "   ELEMENT" + ed::I(e, 8) + "  RECORD END" + ed::I(next, 12) + "  STORAGE" +
                              ed::I(rextra ? ar_len(b.IW, "REXTRA") : 0, 12));
        IERR = 1;
        return false;
    }
    mpxtra(e) = count;
    // the run-state count of members that own a midspan record: the global results keep it for
    // every step, and the restart data of a step pack one hinge record per member
    RUNSTA.IRUNW1 = std::max(RUNSTA.IRUNW1, count);
    last = MidspanRecords{mpxtra.data(), booking_generation, e, count};
    double* const x0 = view_span(rextra, next - mxelrx + 1, mxelrx);
    std::fill(x0, x0 + mxelrx, 0.0);
    auto X = [x0](int k) { return x0 + (k - 1); };
    const double L = b.elp[beam_word::kLength];
    const double* UL = view_span(b.R(BHARRS->UL), 12LL * (e - 1) + 1, 12);

    // -- initial deformations of the halves: their end rotations --
    if (b.I(BHARRS->MELIMP)(e) != 0) {
        const double* rind = view_span(b.R(BHARRS->RINDEF), 12LL * (e - 1) + 1, 12);
        const double zero[12] = {};
        double um[6], fm[6];
        MIDSTB(rind, zero, zero, zero, b.elp, b.sec, nullptr, um, fm);
        const double wy = um[2] / (L / 2), wz = um[1] / (L / 2);
        X(557)[0] = rind[4] + wy, X(558)[0] = rind[5] - wz;
        X(563)[0] = um[4] + wy, X(564)[0] = um[5] - wz;
        X(569)[0] = um[4] - wy, X(570)[0] = um[5] + wz;
        X(575)[0] = rind[10] - wy, X(576)[0] = rind[11] + wz;
    }
    // -- halves: forces and displacements in member axes --
    std::copy(UM, UM + 6, X(7));
    double f1[12], f2[12], u1[12], u2[12];
    for (int j = 0; j < 6; ++j) {
        f1[j] = b.S[j], f1[6 + j] = FM[j];
        f2[j] = -FM[j], f2[6 + j] = b.S[6 + j];
        u1[j] = UL[j], u1[6 + j] = UM[j];
        u2[j] = UM[j], u2[6 + j] = UL[6 + j];
    }
    // -- axes of the halves; everything into them --
    const double a1 = (L + UM[0] - UL[0] - UL[6]) / 2;
    double* T1 = X(535);
    double* T2 = X(544);
    const double lh1 = half_axes(a1, UM[1] - UL[1], UM[2] - UL[2], T1);
    const double lh2 = half_axes(L - a1, UL[7] - UM[1], UL[8] - UM[2], T2);
    turn12(T1, f1);
    turn12(T1, u1);
    turn12(T2, f2);
    turn12(T2, u2);
    VEC2TR(T1, b.upl, b.upl);
    VEC2TR(T2, b.upl + 6, b.upl + 6);
    b.elp[beam_word::kLength] = (lh1 + lh2) / 2;
    // -- half displacements referred to their own chords --
    {
        const double* P = b.upl;
        const double cy = (u1[8] - u1[2] + P[2]) / lh1, cz = (u1[7] - u1[1] + P[1]) / lh1;
        u1[4] += cy, u1[10] += cy, u1[5] -= cz, u1[11] -= cz;
        u1[6] -= u1[0] - P[0], u1[0] = P[0];
        u1[9] -= u1[3] - P[3], u1[3] = P[3];
        u1[1] = P[1], u1[2] = P[2], u1[7] = 0.0, u1[8] = 0.0;
    }
    {
        const double* Q = b.upl + 6;
        const double cy = (u2[8] - Q[2] - u2[2]) / lh2, cz = (u2[7] - Q[1] - u2[1]) / lh2;
        u2[4] += cy, u2[10] += cy, u2[5] -= cz, u2[11] -= cz;
        u2[6] -= u2[0], u2[0] = 0.0;
        u2[9] -= u2[3], u2[3] = 0.0;
        u2[1] = 0.0, u2[2] = 0.0, u2[7] = Q[1], u2[8] = Q[2];
    }
    std::copy(u1, u1 + 12, X(25));
    std::copy(u2, u2 + 12, X(49));
    std::copy(f1, f1 + 12, X(73));
    std::copy(f2, f2 + 12, X(97));
    // -- the midspan hinge --
    int event = 0;
    if (!hinge_status(b, 3, X(79), X(589), X(577), b.mcycl[4], event, IERR)) return false;
    if (append_event(b.IW, b.RW, b.I(BHARRS->MELEX)(e), 3, event, b.LPU)) return true;
    IERR = 1;
    return false;
}

// The plastic tension failure of a member yielding in tension over its whole length: the ends
// without a hinge count at their nodes (a node beyond its limit takes the hinge from another
// member there), the member gets mode 8, all positions fully plastic, and an AXIAL event.
bool tension_failure(Beam& b, double N1, double Nm, double N2, double X61, double Cm, int& IERR) {
    if (!(N1 * X61 >= 0.0 && Nm - Cm >= b.Np && N2 - b.bso[6] >= b.Np && N1 - b.bso[0] <= -b.Np)) return true;
    const int m = std::abs(b.mode());
    auto mnfnp = b.I(BHARRS->MNFNP);
    auto mxafnp = b.I(BHARRS->MXAFNP);
    for (int end = 1; end <= 2; ++end) {
        const bool had = (m & end) != 0;
        if (had) continue;
        const int n = b.node[end - 1];
        if (++mnfnp(n) <= mxafnp(n)) continue;
        // Take the hinge at this node from the first other member that has one there.
        const auto mnelnp = b.I(BHARRS->MNELNP);
        const auto melnp = b.I(BHARRS->MELNP);
        const auto mpmnpc = b.I(BHARRS->MPMNPC);
        const auto mnpc = b.I(BHARRS->MNPC);
        for (int j = 1; j <= mnelnp(n); ++j) {
            const int f = melnp(static_cast<std::int64_t>(SIZCTL.MXELNP) * (n - 1) + j);
            int& mf = b.I(BHARRS->MMFAIL)(f);
            if (f == b.e || std::abs(mf) == 8) continue;
            const int bit = mnpc(mpmnpc(f)) == n ? 1 : 2;
            // A member without a hinge at the node has nothing to give: the transfer is skipped.
            if ((std::abs(mf) & bit) != 0) {
                mf = mf < 0 ? mf + bit : mf - bit;
                --mnfnp(n);
            }
            break;
        }
    }
    b.mode() = 8;
    std::fill(b.mmfc, b.mmfc + 3, 2);
    if (append_event(b.IW, b.RW, b.I(BHARRS->MELEX)(b.e), 3, 3, b.LPU)) return true;
    IERR = 1;
    return false;
}

} // namespace

void DINO(const double* B, const double* S, const double* ELP, const double* SEC, const double* Y, double Z,
          int ITYPE, double& D, int LPU, int& IERR) {
    IERR = 0;
    D = 0.0;
    if (Z < sp(1e-20f)) {
        ZERERR("DINO", -100, 0, 0, 0.0, 0.0, "ILLEGAL RZYB", 0, LPU);
        IERR = -1;
        return;
    }
    double w[6] = {1, 1, 1, 1, 1, 1};
    if (ITYPE == 1 || ITYPE == 4) w[1] = w[2] = 0.0;
    if (ITYPE == 2) w[1] = w[2] = w[3] = 0.0;
    constexpr double r3 = 1.7320510149002075;
    const double fy = ELP[beam_word::kYield];
    const double P[6] = {fy * SEC[0],      fy * SEC[6] / r3, fy * SEC[7] / r3,
                         fy * SEC[8] / r3, fy * SEC[4],      fy * SEC[5]};
    double s = 0.0;
    for (int i = 0; i < 6; ++i) {
        const double g = w[i] * S[i];
        double h = (g - Y[i]) / Z - g + B[i];
        if (w[i] > 0.0 && P[i] > 1e-20) h /= P[i];
        s += h * h;
    }
    D = std::sqrt(s);
}

void VEC2TR(const double* T, const double* V, double* W) {
    for (int t = 0; t < 2; ++t) {
        const double v[3] = {V[3 * t], V[3 * t + 1], V[3 * t + 2]};
        for (int i = 0; i < 3; ++i) W[3 * t + i] = T[i] * v[0] + T[i + 3] * v[1] + T[i + 6] * v[2];
    }
}

void update_beam_hinges(std::int32_t* IW, double* RW, int IEL, int& IERR) {
    IERR = 0;
    Beam b{IW, RW};
    b.e = IEL;
    b.LPU = LUNITS.LPU;
    const int e = IEL;
    const auto melhin = BHARRS->MELHIN.opt(IW, RW);
    if (melhin)
        for (int k = 0; k < 3; ++k) b.melhin[k] = melhin(3LL * (e - 1) + 1 + k);
    if (b.melhin[0] == 1 && b.melhin[1] == 1 && b.melhin[2] == 1) return;

    // -- element data --
    const int geo = b.I(BHARRS->MELGEO)(e);
    b.type = b.I(BHARRS->MGETYP)(geo);
    std::copy_n(view_span(b.R(BHARRS->TFLE), b.I(BHARRS->MPEVEC)(e), 12), 12, b.S);
    b.elp =
        view_span(b.R(BHARRS->RELPA), static_cast<std::int64_t>(MAXDIM.MXELRE) * (e - 1) + 1, MAXDIM.MXELRE);
    b.sec = view_span(b.R(BHARRS->TGEPA), static_cast<std::int64_t>(MAXDIM.MXGEPR) * (geo - 1) + 1,
                      MAXDIM.MXGEPR);
    b.tdent = view_span(b.R(BHARRS->TDENT), static_cast<std::int64_t>(MAXDIM.MXDNPR) * (e - 1) + 1, 25);
    b.rscpar =
        view_span(b.R(BHARRS->RSCPAR), static_cast<std::int64_t>(MAXDIM.MXRSCP) * (e - 1) + 1, MAXDIM.MXRSCP);
    b.zyb = view_span(b.R(BHARRS->TZYB), static_cast<std::int64_t>(MAXDIM.MXZYB) * (geo - 1) + 1, 6);
    b.mcycl = view_span(b.I(BHARRS->MCYCL), 6LL * (e - 1) + 1, 6);
    b.mmfc = view_span(b.I(BHARRS->MMFC), 3LL * (e - 1) + 1, 3);
    b.dinit = view_span(b.R(BHARRS->DINIT), 3LL * (e - 1) + 1, 3);
    b.dcur = view_span(b.R(BHARRS->DCUR), 3LL * (e - 1) + 1, 3);
    b.bso = view_span(b.R(BHARRS->BSO), 12LL * (e - 1) + 1, 12);
    b.yso = view_span(b.R(BHARRS->YSO), 12LL * (e - 1) + 1, 12);
    b.upl = view_span(b.R(BHARRS->UPL), 12LL * (e - 1) + 1, 12);
    const int p = b.I(BHARRS->MPMNPC)(e);
    b.node[0] = b.I(BHARRS->MNPC)(p);
    b.node[1] = b.I(BHARRS->MNPC)(p + 1);
    double A = b.sec[0];
    const auto melprs = BHARRS->MELPRS.opt(IW, RW);
    if (melprs && melprs(e) == 1)
        A *= 1.0 -
             std::pow(std::max(b.elp[beam_word::kPressureEnd1], b.elp[beam_word::kPressureEnd2]), sp(1.2f)) *
                 b.sec[15];
    b.Np = sp(0.99f) * A * b.elp[beam_word::kYield];
    b.Dm = std::max(b.sec[9], sp(1e-10f));
    if (SIZCTL.IMPCSW == 1) {
        const auto mimpct = BHARRS->MIMPCT.opt(IW, RW);
        if (mimpct && mimpct(1) == e) {
            b.ipos = mimpct(2);
            b.P = b.R(BHARRS->TIMPFO)(1);
            b.DP = b.R(BHARRS->TIMPCT)(1);
            b.W = b.R(BHARRS->TIMPCT)(2);
        }
    }
    const int mode0 = std::abs(b.mode());
    const bool rules = mode0 != 8;
    const int mpx = b.I(BHARRS->MPXTRA)(e);
    double fprev = 0.0;

    if (mode0 >= 4 && mpx > 0) {
        // -- split member: END1, MID, END2 on the halves' forces --
        double* x0 =
            view_span(b.R(BHARRS->REXTRA), static_cast<std::int64_t>(MAXDIM.MXELRX) * (mpx - 1) + 1, 606);
        auto X = [x0](int k) { return x0 + (k - 1); };
        struct Pos {
            int k;
            const double* S;
            const double* Y;
            const double* B;
            const double* upl;
            int m, node, bit;
        };
        const Pos pos[3] = {{1, X(73), b.yso, b.bso, b.upl, b.mcycl[0], b.node[0], 1},
                            {3, X(79), X(589), X(577), X(529), b.mcycl[4], 0, 0},
                            {2, X(103), b.yso + 6, b.bso + 6, b.upl + 6, b.mcycl[2], b.node[1], 2}};
        for (const Pos& q : pos) {
            if (!evaluate(b, q.k, q.S, q.Y, q.B, q.upl, q.m, fprev, IERR)) return;
            if (!rules) continue;
            const int m = std::abs(b.mode());
            const bool hinge = q.k == 1 ? (m == 5 || m == 7) : q.k == 2 ? (m == 6 || m == 7) : b.mode() > 3;
            if (!state_rules(b, q.k, hinge, fprev, q.S, q.Y, q.B, q.m, q.node, q.bit, q.k != 3, q.k != 3,
                             IERR))
                return;
        }
        if (rules && !tension_failure(b, X(73)[0], X(79)[0], X(103)[0], X(61)[0], X(577)[0], IERR)) return;
        return;
    }

    // -- unsplit member (or a failed member without a midspan record): END1, END2, MID --
    for (int k = 1; k <= 2; ++k) {
        const int o = 6 * (k - 1);
        const int m = b.mcycl[2 * k - 2];
        if (!evaluate(b, k, b.S + o, b.yso + o, b.bso + o, b.upl + o, m, fprev, IERR)) return;
        if (!rules) continue;
        const bool hinge = (std::abs(b.mode()) & k) != 0;
        if (!state_rules(b, k, hinge, fprev, b.S + o, b.yso + o, b.bso + o, m, b.node[k - 1], k, false, true,
                         IERR))
            return;
    }
    double UM[6], FM[6];
    midspan(b, view_span(b.R(BHARRS->UL), 12LL * (e - 1) + 1, 12), b.upl, b.S,
            view_span(b.R(BHARRS->DLOADT), 6LL * (e - 1) + 1, 6), UM, FM);
    if (!evaluate(b, 3, FM, kZero6, kZero6, kZero6, b.mcycl[4], fprev, IERR)) return;
    if (!rules) return;
    const bool tension = b.S[6] - b.bso[6] >= b.Np && b.S[0] - b.bso[0] <= -b.Np;
    if (b.melhin[2] == 0 && (tension || b.elp[beam_word::kYieldMid] >= -kTol)) {
        if (!split(b, UM, FM, IERR)) return;
        double* x0 =
            view_span(b.R(BHARRS->REXTRA),
                      static_cast<std::int64_t>(MAXDIM.MXELRX) * (b.I(BHARRS->MPXTRA)(e) - 1) + 1, 606);
        tension_failure(b, x0[72], x0[78], x0[102], x0[60], x0[576], IERR);
        return;
    }
    if (b.elp[beam_word::kYieldMid] < -kTol) b.dcur[2] = 0.0;
    tension_failure(b, b.S[0], FM[0], b.S[6], 0.0, 0.0, IERR);
}

} // namespace zerin
