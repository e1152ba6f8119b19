#include "analysis/fracture_release.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "analysis/load_increment.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "elements/section/midspan.hpp"
#include "elements/transform/element_transforms.hpp"
#include "input/input_value_keys.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

using I32 = std::int32_t;

// What the element loads of each two-node member have put into the total load vector R: 12 reals
// per element, its two nodes' forces and moments in global axes. Complete only when kept from the
// first step of the analysis; a restart takes them back from its step's restart data (FRASHARE).
struct LoadShares {
    std::vector<double> g; // 12 per element
    bool complete = false;
    // A step with iterations, whose arc length moves R on along its predictor's load increment: the
    // predictor's shares per unit of its scale (12 per element), that increment (DR2) and R after it.
    std::vector<double> unit, inc, r0;
};
RunBlock<LoadShares> SHARES{kStepState}; // a refused step gives back what it added

// The arrays that turn a two-node element's vectors to global axes at its nodes.
struct ElementAxes {
    Ref1<const I32> mpmnpc, melecc;
    Ref1<const double> ecc, trot;
    ElementAxes(std::int32_t* IW, double* RW)
        : mpmnpc(ar_ref<const I32>(IW, RW, "MPMNPC")), melecc(ar_ref<const I32>(IW, RW, "MELECC")),
          ecc(ar_ref<const double>(IW, RW, "ECC")), trot(ar_ref<const double>(IW, RW, "TROT")) {}
};

bool two_node_beam(int type) {
    switch (type) {
    case kPlateType:
    case kBeamType:
    case kSpringToGroundType:
    case kSpudcanType:
    case kNonlinearSpringToGroundType:
    case kTwoNodeSpringType:
    case kBeamSpringType:
    case kBeamCurveSpringType:
        return true;
    default: return false;
    }
}

void full(int LPU, const char* what, int& IERR) {
    unit_write(LPU, what);
    unit_write(LPU, "*** ERROR IN FRACON ***");
    IERR = -1;
}

// Moves entries FROM.. (count N) up by BY places, last first.
void move_up(const ReleaseTable& T, int from, int n, int by) {
    for (int k = n; k >= from; --k) {
        std::copy_n(T.MLOADI + 2LL * (k - 1), 2, T.MLOADI + 2LL * (k - 1 + by));
        std::copy_n(T.MLOADR + 5LL * (k - 1), 5, T.MLOADR + 5LL * (k - 1 + by));
    }
}

} // namespace

ReleaseTable release_table(std::int32_t* IW, double* RW) {
    ReleaseTable T;
    T.MLOADI = ar_ref<I32>(IW, RW, "MLOADI").data();
    T.MLOADR = ar_ref<double>(IW, RW, "MLOADR").data();
    const auto mcomb = ar_opt<I32>(IW, RW, "MCOMB");
    T.MCOMB = mcomb ? mcomb.data() : nullptr;
    T.NLDCS = SIZCTL.NLDCS;
    T.NLOADS = &SIZCTL.NLOADS;
    T.NLCOMB = &SIZCTL.NLCOMB;
    T.MXLDS = MAXDIM.MXLDS;
    T.MXLCMB = MAXDIM.MXLCMB;
    return T;
}

void FRACON(const ReleaseTable& T, double DRMIN, int NSTEP, int NPASS, int CUR, int LPU, int& IERR) {
    // (a release before the history's first entry, CUR 0, interrupts no entry)
    const int add = NPASS <= 1 && CUR >= 1 ? 2 : 1;
    const int n = *T.NLOADS;
    if (n + add > T.MXLDS) return full(LPU, "NLOADS IS GREATER THAN MXLDS", IERR);
    const bool comb = *T.NLCOMB > 0;
    if (comb && *T.NLCOMB + 1 > T.MXLCMB) return full(LPU, "NLCOMB IS GREATER THAN MXLCMB", IERR);
    move_up(T, CUR + 1, n, add);
    *T.NLOADS = n + add;
    if (add == 2) {
        // the current entry ends now; its interrupted rest follows the release
        std::copy_n(T.MLOADI + 2LL * (CUR - 1), 2, T.MLOADI + 2LL * (CUR + 1));
        std::copy_n(T.MLOADR + 5LL * (CUR - 1), 5, T.MLOADR + 5LL * (CUR + 1));
        I32& rest = T.MLOADI[2LL * (CUR + 1) + 1];
        if (rest > 0) rest = std::max(rest - NSTEP, 0);
        T.MLOADI[2LL * (CUR - 1) + 1] = NSTEP;
    }
    I32* ri = T.MLOADI + 2LL * CUR;
    double* rr = T.MLOADR + 5LL * CUR;
    rr[0] = 0.2;
    rr[1] = 1.0;
    rr[2] = std::min(DRMIN, 0.1);
    rr[3] = 0.0;
    rr[4] = 0.0;
    ri[1] = 100;
    if (!comb) {
        ri[0] = T.NLDCS + 1;
        return;
    }
    ZERIN_REQUIRE(T.MCOMB != nullptr, "load combinations without their table MCOMB");
    const int c = ++*T.NLCOMB;
    ri[0] = c;
    std::fill_n(T.MCOMB + 4LL * (c - 1), 4, 0);
    T.MCOMB[4LL * (c - 1)] = T.NLDCS + 1;
}

void FRALOA(double* RLOAD, int IEL, const std::int32_t* MPMNPC, const std::int32_t* MNPC, double* F,
            const std::int32_t* MELECC, const double* ECC, const double* TROT, int LPU, int& IERR) {
    double g[12];
    TLGVEC(IEL, MPMNPC, MELECC, ECC, TROT, F, g, LPU, IERR);
    if (IERR != 0) return;
    for (int k = 0; k < 2; ++k) {
        const std::int64_t n = MNPC[MPMNPC[IEL - 1] - 1 + k];
        // The reactions keep the element's share: the release load that carries it over to the
        // rest of the structure passes through the supports as a load there, which the reaction
        // update already takes off; taking it off here too would leave every later support force
        // short by the fractured element's force.
        for (int i = 0; i < 6; ++i) RLOAD[6 * (n - 1) + i] += g[6 * k + i];
    }
    std::fill_n(F, 12, 0.0);
}

namespace {

// V := the end forces F (element axes) of the two-node member E at its nodes, 6 per node in global
// axes, with SHARE (12 values at its two nodes, or none) added. False on a failure.
bool member_at_nodes(std::int32_t* IW, double* RW, int E, const double* F, const double* SHARE,
                     std::vector<double>& V) {
    const ElementAxes ax(IW, RW);
    int err = 0;
    double g[12];
    TLGVEC(E, ax.mpmnpc.data(), ax.melecc.data(), ax.ecc.data(), ax.trot.data(), F, g, LUNITS.LPU, err);
    if (err != 0) return false;
    V.assign(static_cast<std::size_t>(6LL * SIZCTL.NNP), 0.0);
    const auto mnpc = ar_ref<const I32>(IW, RW, "MNPC");
    for (int k = 0; k < 2; ++k) {
        const std::int64_t n = mnpc(ax.mpmnpc(E) + k);
        for (int i = 0; i < 6; ++i) V[6 * (n - 1) + i] += SHARE ? SHARE[6 * k + i] + g[6 * k + i] : g[6 * k + i];
    }
    return true;
}

// Subtracts the nodal vector V (6 per node, global axes) from the equation vector NAME through the
// model's equation arrays.
bool subtract_from_equations(std::int32_t* IW, double* RW, const std::vector<double>& V, const char* NAME) {
    std::vector<double> e(static_cast<std::size_t>(SIZCTL.NEQ), 0.0);
    int err = 0;
    NodalToEquations(IW, RW, V.data(), e.data(), -1.0, LUNITS.LPU, err);
    if (err != 0) return false;
    const Ref1<double> t = ar_ref<double>(IW, RW, NAME);
    for (std::size_t i = 0; i < e.size(); ++i) t(static_cast<std::int64_t>(i) + 1) += e[i];
    return true;
}

// Takes the fractured two-node member E out of the total load vector R: the share its element loads
// put there and its end forces F (element axes), which the release load case then puts back step by
// step. R then holds the loads the rest of the structure carries, so the release steps count the
// work of the release alone (the stored energy the rest gives back), not the work of the member's
// own loads, which left with it, over the nodes' spring-back. Without a complete share (a restart)
// R is left as it is. False on a failure.
bool take_out_of_R(std::int32_t* IW, double* RW, int E, const double* F) {
    LoadShares& h = *SHARES;
    if (!h.complete || h.g.size() < static_cast<std::size_t>(12LL * E) || SIZCTL.NEQ < 1) return true;
    std::vector<double> v;
    double* share = h.g.data() + 12LL * (E - 1);
    if (!member_at_nodes(IW, RW, E, F, share, v)) return false;
    std::fill_n(share, 12, 0.0);
    return subtract_from_equations(IW, RW, v, "R");
}

// A run with iterations builds its nodal forces REAC anew from the element forces in every iteration,
// so that the fractured member E's end forces F (element axes) leave them at once. They leave the
// applied nodal loads too, RNO of the equations and the applied total CLOADT, which then stand in
// balance with the rest of the structure as it stands; the release load case brings them back step
// by step, and the iterations carry them over to the rest (as the steps without iterations do). The
// run without iterations keeps them in REAC instead, which its release load then works against.
bool take_out_of_nodal_loads(std::int32_t* IW, double* RW, int E, const double* F) {
    if (SIZCTL.NEQ < 1) return true;
    std::vector<double> v;
    if (!member_at_nodes(IW, RW, E, F, nullptr, v)) return false;
    const Ref1<double> cloadt = ar_ref<double>(IW, RW, "CLOADT");
    for (std::size_t i = 0; i < v.size(); ++i) cloadt(static_cast<std::int64_t>(i) + 1) -= v[i];
    return subtract_from_equations(IW, RW, v, "RNO");
}

} // namespace

void LoadShareAdd(std::int32_t* IW, double* RW, double S, int LPU, int& IERR) {
    const int nel = SIZCTL.NEL;
    LoadShares& h = *SHARES;
    if (h.g.size() != static_cast<std::size_t>(12LL * nel)) {
        h.g.assign(static_cast<std::size_t>(12LL * nel), 0.0);
        h.complete = RUNSTA.LSTSTO <= 1; // kept from the analysis' first step
    }
    if (nel < 1) return;
    const auto mpevec = ar_ref<const I32>(IW, RW, "MPEVEC");
    const auto meltyp = ar_ref<const I32>(IW, RW, "MELTYP");
    const auto dql = ar_ref<const double>(IW, RW, "DQL");
    const ElementAxes ax(IW, RW);
    const bool iterated = SIZCTL.ITMAX != 0 && SIZCTL.NEQ > 0;
    if (iterated) {
        h.unit.assign(static_cast<std::size_t>(12LL * nel), 0.0);
        const Ref1<const double> dr2 = ar_ref<const double>(IW, RW, "DR2"), r = ar_ref<const double>(IW, RW, "R");
        h.inc.resize(static_cast<std::size_t>(SIZCTL.NEQ));
        h.r0.resize(h.inc.size());
        for (std::int64_t i = 1; i <= SIZCTL.NEQ; ++i) h.inc[i - 1] = dr2(i), h.r0[i - 1] = r(i);
    }
    double g[12];
    for (int e = 1; e <= nel; ++e) {
        if (!two_node_beam(meltyp(e)) || mpevec(e + 1) - mpevec(e) != 12 || ax.mpmnpc(e + 1) - ax.mpmnpc(e) != 2)
            continue;
        const double* v = dql.at(mpevec(e));
        (void)dql.at(mpevec(e) + 11);
        if (std::all_of(v, v + 12, [](double x) { return x == 0.0; })) continue;
        TLGVEC(e, ax.mpmnpc.data(), ax.melecc.data(), ax.ecc.data(), ax.trot.data(), v, g, LPU, IERR);
        if (IERR != 0) return;
        for (int i = 0; i < 12; ++i) h.g[12LL * (e - 1) + i] += S * g[i];
        if (iterated) std::copy_n(g, 12, h.unit.begin() + 12LL * (e - 1));
    }
}

void LoadShareStepEnd(std::int32_t* IW, double* RW) {
    LoadShares& h = *SHARES;
    const std::size_t neq = h.inc.size();
    if (neq == 0 || h.r0.size() != neq || h.unit.size() != h.g.size() ||
        static_cast<std::int64_t>(neq) != SIZCTL.NEQ) {
        h.unit.clear(), h.inc.clear(), h.r0.clear();
        return;
    }
    // every move of R in the step after its predictor is a multiple of the predictor's increment
    const Ref1<const double> r = ar_ref<const double>(IW, RW, "R");
    double moved = 0.0, size = 0.0;
    for (std::size_t i = 0; i < neq; ++i) {
        moved += (r(static_cast<std::int64_t>(i) + 1) - h.r0[i]) * h.inc[i];
        size += h.inc[i] * h.inc[i];
    }
    if (size > 0.0 && moved != 0.0) {
        const double f = moved / size;
        for (std::size_t i = 0; i < h.g.size(); ++i) h.g[i] += f * h.unit[i];
    }
    h.unit.clear(), h.inc.clear(), h.r0.clear();
}

void keep_load_shares(std::int32_t* IW, double* RW) {
    const Ref1<double> st = ar_opt<double>(IW, RW, "FRASHARE");
    const std::int64_t len = ar_len(IW, "FRASHARE");
    if (!st || len < 2) return;
    const LoadShares& h = *SHARES;
    const std::int64_t n = static_cast<std::int64_t>(h.g.size());
    st(1) = 0.0;
    if (n == 0 || 2 + n > len) return; // no share added yet: a restart starts them as a new run does
    std::copy(h.g.begin(), h.g.end(), view_span(st, 3, n));
    st(2) = h.complete ? 1.0 : 0.0;
    st(1) = 1.0;
}

void resume_load_shares(std::int32_t* IW, double* RW) {
    const Ref1<double> st = ar_opt<double>(IW, RW, "FRASHARE");
    const std::int64_t len = ar_len(IW, "FRASHARE");
    if (!st || len < 2 || st(1) != 1.0) return;
    const std::int64_t n = 12LL * SIZCTL.NEL;
    if (2 + n > len) return;
    LoadShares& h = *SHARES;
    const double* kept = view_span(st, 3, n);
    h.g.assign(kept, kept + n);
    h.complete = st(2) == 1.0;
}

void FRANEW(std::int32_t* IW, double* RW, int& IFRFAL, int& IERRPH) {
    IFRFAL = 0;
    IERRPH = 0;
    SizCtl& c = SIZCTL;
    if (c.NEWFRA == 0) return;
    if (c.IMPCSW == 1 || c.IMPCSW == 2) {
        IFRFAL = 1;
        return;
    }
    const int LPU = LUNITS.LPU;
    const int nel = c.NEL;
    auto mfract = ar_ref<I32>(IW, RW, "MFRACT");
    bool any = false;
    for (int e = 1; e <= nel; ++e) any = any || mfract(e) < 0;
    const bool stat = c.IDYNSW == 0;
    const std::int64_t n6 = 6LL * c.NNP;
    double* rload = nullptr;
    if (any) {
        // the release load case: the block after the load cases of CLOADI
        auto cloadi = ar_ref<double>(IW, RW, "CLOADI");
        rload = cloadi.at(n6 * (c.NLDCS + 1) + 1);
        (void)cloadi.at(n6 * (c.NLDCS + 2));
        const double f = c.NFRACT == 0 ? 0.0 : 1.0 - RUNSTA.ALEVEL;
        for (std::int64_t i = 0; i < n6; ++i) rload[i] *= f;
        if (++c.NFRACT > 10) {
            IFRFAL = 1;
            return;
        }
        if (stat) {
            const ReleaseTable T = release_table(IW, RW);
            int e = 0;
            FRACON(T, RUNSTA.RDIMIN, RUNSTA.NSTROW, c.NFRACT, c.ILDROW, LPU, e);
            if (e != 0) {
                IERRPH = 1;
                return;
            }
        }
    }
    int ie = 0;
    const int ieqcor = GTSTRU(ar_ref<I32>(IW, RW, "MSTRU"), key::IEQCOR, LPU, ie);
    const auto melmod = ar_opt<I32>(IW, RW, "MELMOD");
    const auto mpmnpc = ar_ref<I32>(IW, RW, "MPMNPC");
    const auto mpevec = ar_ref<I32>(IW, RW, "MPEVEC");
    const auto mmfail = ar_opt<I32>(IW, RW, "MMFAIL");
    for (int e = 1; e <= nel; ++e) {
        if (mfract(e) >= 0) continue;
        mfract(e) = -mfract(e);
        const int kind = melmod ? melmod(e) : 0;
        if (ieqcor == -1 && !stat && kind >= 1 && kind <= 3) continue;
        const int nodes = mpmnpc(e + 1) - mpmnpc(e);
        double* f = ar_ref<double>(IW, RW, "TFLE").at(mpevec(e));
        if (nodes == 2 && stat) {
            int err = 0;
            if (!take_out_of_R(IW, RW, e, f) || (c.ITMAX != 0 && !take_out_of_nodal_loads(IW, RW, e, f))) {
                IERRPH = 1;
                return;
            }
            FRALOA(rload, e, mpmnpc.data(), ar_ref<I32>(IW, RW, "MNPC").data(), f,
                   ar_ref<I32>(IW, RW, "MELECC").data(), ar_ref<double>(IW, RW, "ECC").data(),
                   ar_ref<double>(IW, RW, "TROT").data(), LPU, err);
            if (err != 0) {
                IERRPH = 1;
                return;
            }
        } else {
            std::fill_n(f, 6 * nodes, 0.0);
        }
        if (mmfail && has_mid_node(mmfail(e), ar_ref<I32>(IW, RW, "MPXTRA")(e))) {
            double* x =
                ar_ref<double>(IW, RW, "REXTRA")
                    .at(static_cast<std::int64_t>(MAXDIM.MXELRX) * (ar_ref<I32>(IW, RW, "MPXTRA")(e) - 1) +
                        1);
            std::fill_n(x + 72, 12, 0.0);
            std::fill_n(x + 96, 12, 0.0);
        }
    }
    if (!stat) {
        c.NFRACT = 0;
        c.NEWFRA = 0;
    }
}

} // namespace zerin
