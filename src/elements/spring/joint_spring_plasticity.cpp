#include "elements/spring/joint_spring_plasticity.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "common/element_words.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "elements/section/joint_sections.hpp"
#include "elements/spring/spring_curves.hpp"
#include "elements/spring/spring_formulation1.hpp"
#include "elements/spring/spring_formulation2.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

constexpr int kMaxWorkPoints = (kJointWorkCurve - 3) / 2; // points a work curve row can hold
constexpr int kReturnPasses = 11;                         // passes of the force return
constexpr int kMaxCut = 1 << 30;                          // cut counts are held below this
constexpr double kTiny = 1.0e-9;
const double kRatioCap = static_cast<double>(4.9f); // an interaction ratio beyond 5 counts as 4.9
const char* const kNames[kJointSpringDofs] = {"Fx", "My", "Mz"}; // components 1, 5 and 6

using SpringVec = std::array<double, kJointSpringDofs>;

// The curve degrees of freedom of one call: initial stiffnesses (KD, N x N), load scales and plastic
// curves.
struct Dofs {
    int n = 0;
    const double* kd = nullptr;
    SpringVec f1{};
    std::array<int, kJointSpringDofs> np{};
    std::array<std::array<double, 2 * kMaxWorkPoints>, kJointSpringDofs> pc{};

    double k0(int k) const { return kd[k * (n + 1)]; }
    // capacity factor at the plastic deformation KAPPA; a one-point curve is a constant capacity
    double r(int k, double KAPPA) const {
        const double* c = pc[static_cast<std::size_t>(k)].data();
        const double v = np[k] == 1 ? c[1] : CRVINT(std::fabs(KAPPA), c, np[k]);
        return std::max(v, 1.0e-10);
    }
    SpringVec r(const double* KAPPA) const {
        SpringVec v{};
        for (int k = 0; k < n; ++k) v[k] = r(k, KAPPA[k]);
        return v;
    }
    // plastic denominator g'KD g - sum q h with the plastic moduli at KAPPA, each negated where the
    // sign force is 0 or negative, and negated again where KAPPA and the sign force have opposite
    // signs: the capacity follows |KAPPA|, so after a reversal past a plastic state a growing
    // plastic deformation moves the capacity back along its curve (without the second sign the
    // modulus has the wrong sign there and the return does not converge)
    double denominator(const SpringVec& G, const SpringVec& Q, const double* KAPPA,
                       const double* SIGN) const {
        double d = 0.0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) d += G[i] * kd[i + n * j] * G[j];
        for (int k = 0; k < n; ++k) {
            double h =
                CRVSLP(std::fabs(KAPPA[k]), pc[static_cast<std::size_t>(k)].data(), np[k]) * G[k] * f1[k];
            if (SIGN[k] <= 0.0) h = -h;
            if (KAPPA[k] * SIGN[k] < 0.0) h = -h;
            d -= Q[k] * h;
        }
        return d;
    }
    // the first n values of V
    SpringVec vec(const double* V) const {
        SpringVec out{};
        for (int k = 0; k < n; ++k) out[k] = V[k];
        return out;
    }
    // OUT(1..n) := V
    void put(const SpringVec& V, double* OUT) const {
        for (int k = 0; k < n; ++k) OUT[k] = V[k];
    }
    // KD times V
    SpringVec times(const SpringVec& V) const {
        SpringVec out{};
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) out[i] += kd[i + n * j] * V[j];
        return out;
    }
};

// The plastic curves of the N curve rows (LDC words apart) with the stiffnesses KD, load scales F1 and
// point counts NP; false after PLSCRV's lines for a curve without a plastic range (a source record
// that does not fit its row counts as one without points).
bool gather(int N, const double* CURVES, int LDC, const std::int32_t* NP, const double* KD, const double* F1,
            Dofs& D, int LPU, int& IERR) {
    ZERIN_REQUIRE(N >= 1 && N <= kJointSpringDofs, "joint spring with more than three curve components");
    D.n = N;
    D.kd = KD;
    for (int k = 0; k < N; ++k) {
        const double* c = CURVES + static_cast<std::ptrdiff_t>(LDC) * k;
        const int w = nint_code(c[curve_word::kBehind]), np = NP[k]; // the branch record from word w
        const bool fits =
            w >= 1 && np >= 0 && np <= kMaxWorkPoints && (w - 1) + joint_branch_word::kRows + 2 * np <= LDC;
        D.f1[k] = F1[k];
        D.np[k] = fits ? np : 0;
        int e = 0;
        PLSCRV(D.k0(k), F1[k], fits ? c + (w - 1) + joint_branch_word::kRows : c,
               D.pc[static_cast<std::size_t>(k)].data(), D.np[k], LPU, e);
        if (e != 0) {
            IERR = -1;
            return false;
        }
    }
    return true;
}

int cut_count(double X) {
    return X >= static_cast<double>(kMaxCut) ? kMaxCut : static_cast<int>(X) + 1;
}

// The cut-back report of degree of freedom J (1-based) with the increment X on the screen.
void cut_back(int IEL, int J, const SpringVec& X, const SpringVec& R, const Dofs& D) {
    unit_write(kScreenUnit, " Jnt spring cut-back iElm" + ed::I(IEL, 10) + " dof " + ed::I(J, 1));
    for (int k = 0; k < D.n; ++k)
        unit_write(kScreenUnit, ed::X(20) + " dof " + ed::I(k + 1, 1) + ":" + ed::E(X[k], 9, 2, 0, 1) + "/(" +
                                    ed::F(R[k], 5, 2) + "*" + ed::E(D.f1[k], 9, 2, 0, 1) +
                                    ") =" + ed::F(X[k] / (R[k] * D.f1[k]), 6, 2));
}

// Initial plastic predictor at the start state (P0, F0): DLAM, DP and the working increment DELTA.
bool predictor(const Dofs& D, const double* DU, const double* P0, const double* F0, const double* ALPHA,
               double& DLAM, SpringVec& DP, SpringVec& DELTA, int LPU, int& IERR) {
    const SpringVec r = D.r(P0);
    SpringVec g{}, q{};
    double phi = 0.0;
    int e = 0;
    MSLSEC(1, D.n, F0, ALPHA, D.f1.data(), r.data(), phi, g.data(), q.data(), LPU, e);
    if (e != 0) IERR = -1;
    const double den = D.denominator(g, q, P0, F0);
    const SpringVec du = D.vec(DU);
    const SpringVec kdu = D.times(du);
    double gkdu = 0.0;
    for (int k = 0; k < D.n; ++k) gkdu += g[k] * kdu[k];
    DLAM = den > 0.0 ? gkdu / den : 0.0;
    SpringVec rest{};
    for (int k = 0; k < D.n; ++k) {
        DP[k] = DLAM * g[k];
        rest[k] = du[k] - DP[k];
    }
    DELTA = D.times(rest);
    return e == 0;
}

} // namespace

void PLSCRV(double K0, double F1, const double* POINTS, double* PLASTIC, int NP, int LPU, int& IERR) {
    // without a stiffness or points there is no plastic range to describe
    if (!(K0 >= 1.0e-9) || NP <= 0) {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN PLSCRV ***");
        unit_write(LPU, "      Joint curve without a plastic range: initial stiffness" +
                            ed::E(K0, 12, 4, 0, 1) + ", points" + ed::I(NP, 4));
        IERR = -1;
        return;
    }
    for (int i = 0; i < NP; ++i) {
        const double d = POINTS[2 * i], q = POINTS[2 * i + 1];
        PLASTIC[2 * i] = d - q * F1 / K0;
        PLASTIC[2 * i + 1] = q;
    }
}

void MSLSEC(int MODE, int ND, const double* F, const double* E, const double* F1, const double* R,
            double& PHI, double* G, double* Q, int LPU, int& IERR) {
    PHI = 0.0;
    if (MODE == -1) return;
    ZERIN_REQUIRE(ND == kJointSpringDofs, "joint interaction of other than three curve components");
    const double cap[6] = {R[0] * F1[0], 0.0, 0.0, 0.0, R[1] * F1[1], R[2] * F1[2]};
    double u[6] = {F[0] / cap[0], 0.0, 0.0, 0.0, F[1] / cap[4], F[2] / cap[5]};
    for (double& v : u)
        if (std::fabs(v) > 5.0) v = std::copysign(kRatioCap, v);
    int e = 0;
    PHI = JNTFUN(u, E, 0, e);
    if (MODE == 0) return;
    SpringVec g{};
    // a central difference: a one-sided quotient gives a component whose force is 0 a slope of the
    // step's size, so a joint yielding in one component would flow in the others too and build up
    // forces there that nothing loads
    for (int k = 0; k < kJointSpringDofs; ++k) g[k] = joint_interaction_slope(kNames[k], u, E, cap, e);
    if (e != 0) {
        for (const char* line : {"", "  *** ERROR IN MSLSEC ***", "", "", "   Error return from *JNDGAM*  "})
            unit_write(LPU, line);
        IERR = -1;
        return;
    }
    for (int k = 0; k < kJointSpringDofs; ++k) {
        G[k] = g[k];
        Q[k] = -g[k] * F[k] / (R[k] * F1[k]);
    }
}

void SPRINGSTF(int, int, int ND, int STATE, const double* CURVES, const double* E, const std::int32_t* NP,
               const double* KD, const double* F1, const double* F, const double* KAPPA, double* KT, int LPU,
               int& IERR) {
    if (STATE == 0) {
        std::copy(KD, KD + ND * ND, KT);
        return;
    }
    // a state the update never writes: no tangent to form, and the caller must not keep an old one
    if (STATE != 1) {
        unit_write(LPU, "");
        unit_write(LPU, "     **** ERROR IN ROUTINE - SPRINGSTF");
        IERR = -1;
        return;
    }
    Dofs d;
    if (!gather(ND, CURVES, kJointWorkCurve, NP, KD, F1, d, LPU, IERR)) return;
    const SpringVec r = d.r(KAPPA);
    SpringVec g{}, q{};
    double phi = 0.0;
    MSLSEC(1, ND, F, E, F1, r.data(), phi, g.data(), q.data(), LPU, IERR);
    const double den = d.denominator(g, q, KAPPA, F);
    const double c = std::fabs(den) > kTiny ? -1.0 / den : 1.0e20;
    const SpringVec kg = d.times(g);
    for (int j = 0; j < ND; ++j)
        for (int i = 0; i < ND; ++i) KT[i + ND * j] = KD[i + ND * j] + c * kg[i] * kg[j];
}

void Spring21d(int IEL, int MAT, int MXMAPR, const double* TMAPA, const double* H, double* SK, int LPU,
               int& IERR) {
    auto fail = [&] {
        unit_write(LPU, "");
        unit_write(LPU, "     **** ERROR IN ROUTINE - Spring21d");
        IERR = -1;
    };
    // the curve rows are copied into work rows of 100 words
    if (MXMAPR > kJointWorkCurve) {
        unit_write(LPU, "");
        unit_write(LPU, "      Material rows of" + ed::I(MXMAPR, 6) + " words exceed the" +
                            ed::I(kJointWorkCurve, 4) + " words of a joint spring's curve");
        return fail();
    }
    // component table, current block (its yield flag is the plasticity flag), previous block (the
    // state, plastic deformations and forces the tangent is taken at) and exponents
    const JointSpringLayout L = joint_spring_layout(H);
    const int nd = L.n, m = L.s;
    ZERIN_REQUIRE(nd >= 1 && nd <= kJointSpringDofs, "joint spring with more than three curve components");
    const std::array<int, kJointSpringDofs>& comp = L.comp;
    const double* spring = TMAPA + static_cast<std::ptrdiff_t>(MXMAPR) * (MAT - 1);

    // -- work curves, initial stiffnesses, load scales and point counts --
    std::array<double, kJointSpringDofs * kJointWorkCurve> curves{};
    std::array<double, kJointSpringDofs * kJointSpringDofs> kd{}, kt{};
    std::array<std::int32_t, kJointSpringDofs> np{};
    SpringVec f1{}, kappa{}, force{};
    for (int k = 0; k < nd; ++k) {
        const int row = nint_code(spring[comp[k] - 1]);
        ZERIN_REQUIRE(row >= 1, "joint spring without a curve row");
        const double* from = TMAPA + static_cast<std::ptrdiff_t>(MXMAPR) * (row - 1);
        double* c = curves.data() + kJointWorkCurve * k;
        std::copy(from, from + MXMAPR, c);
        const int w = nint_code(c[curve_word::kBehind]); // the branch record from word w
        if (w >= 1 && (w - 1) + joint_branch_word::kRowCount < MXMAPR) {
            const double* branch = c + (w - 1);
            kd[static_cast<std::size_t>(k * (nd + 1))] = branch[joint_branch_word::kStiffness];
            f1[k] = branch[joint_branch_word::kFirstForce];
            np[k] = nint_code(branch[joint_branch_word::kRowCount]);
        }
        kappa[k] = H[L.c + 5 + m * k];
        force[k] = H[L.c + 6 + m * k];
        // A plastic deformation that the step's iterations have carried through 0 turns the capacity
        // from falling to rising: the tangent takes the modulus with the sign of the current plastic
        // deformation (its size stays that of the step's start), else the iterations crawl towards
        // the hardening branch with the softening tangent and stop short of equilibrium.
        const double now = H[L.b + 5 + m * k];
        if (now * kappa[k] < 0.0) kappa[k] = std::copysign(kappa[k], now);
    }
    int state = nint_code(H[L.c + 2]);
    if (nint_code(H[L.b + 2]) == 0 && state == 1) state = 0;

    int e = 0;
    SPRINGSTF(IEL, MAT, nd, state, curves.data(), H + L.p - 1, np.data(), kd.data(), f1.data(), force.data(),
              kappa.data(), kt.data(), LPU, e);
    if (e < 0) return fail();
    for (int j = 0; j < nd; ++j)
        for (int i = 0; i < nd; ++i)
            SK[(comp[i] - 1) + 6 * (comp[j] - 1)] = kt[static_cast<std::size_t>(i + nd * j)];
}

double joint_yield_share(const double* DU, const double* P0, const double* F0, int N, const double* CURVES,
                         const double* ALPHA, const std::int32_t* IREC, const double* KD, const double* RREC,
                         int LDC, int LPU, int& IERR) {
    Dofs d;
    if (!gather(N, CURVES, LDC, IREC, KD, RREC, d, LPU, IERR)) return 1.0;
    const SpringVec trial = d.times(d.vec(DU));
    const SpringVec r = d.r(P0);
    auto phi = [&](double t) {
        SpringVec f{};
        for (int k = 0; k < N; ++k) f[k] = F0[k] + t * trial[k];
        double v = 0.0;
        int e = 0;
        MSLSEC(0, N, f.data(), ALPHA, d.f1.data(), r.data(), v, nullptr, nullptr, LPU, e);
        if (e != 0) IERR = -1;
        return v;
    };
    if (phi(1.0) < -kTiny) return 1.0;
    if (phi(0.0) >= -kTiny) return 0.0;
    // the interaction value grows along the elastic trial from inside: the first crossing of 0
    double lo = 0.0, hi = 1.0;
    while (hi - lo > kTiny) {
        const double mid = 0.5 * (lo + hi);
        (phi(mid) < 0.0 ? lo : hi) = mid;
    }
    return hi;
}

double joint_curve_share(const double* DU, const double* P0, const double* F0, int N, const double* CURVES,
                         const double* ALPHA, const std::int32_t* IREC, const double* KD, const double* RREC,
                         int LDC, int LPU, int& IERR, double PASS) {
    Dofs d;
    if (!gather(N, CURVES, LDC, IREC, KD, RREC, d, LPU, IERR)) return 1.0;
    double dlam = 0.0;
    SpringVec dp{}, delta{};
    if (!predictor(d, DU, P0, F0, ALPHA, dlam, dp, delta, LPU, IERR)) return 1.0;
    // a predictor that turns the forces back inside the capacity unloads the joint: its plastic
    // deformation does not move back along the curve (a step with iterations finds the unloading in
    // its first iteration, after the step has been scaled)
    if (dlam < 0.0) return 1.0;
    double share = 1.0;
    const SpringVec r = d.r(P0);
    // the share of the plastic deformation's move that reaches a point from `from` and passes it
    auto reach = [PASS](double from, double to, double move) {
        return past_point_share(to - from, move, PASS);
    };
    for (int k = 0; k < N; ++k) {
        // a component the joint hardly loads (its force within a hundredth of its capacity) flows
        // by round-off only: its plastic deformation gives no event
        if (std::fabs(F0[k]) < 0.01 * r[k] * d.f1[k]) continue;
        // a plastic deformation through 0: the capacity turns back along its curve there (one that
        // starts within a thousandth of the curve's first point off the origin starts at 0: the
        // joint has just yielded)
        double first = 0.0;
        for (int i = 0; i < d.np[k] && first == 0.0; ++i)
            first = std::fabs(d.pc[static_cast<std::size_t>(k)][2 * i]);
        if (P0[k] * (P0[k] + dp[k]) < 0.0 && std::fabs(P0[k]) > 1e-3 * first) {
            share = std::min(share, reach(P0[k], 0.0, dp[k]));
            continue;
        }
        const double a0 = std::fabs(P0[k]), a1 = std::fabs(P0[k] + dp[k]);
        if (d.np[k] < 2 || a1 == a0) continue;
        // the first curve point strictly between |kappa| at the start and at the end of the step
        // (the point at the origin, round-off off it, is where the plastic curve starts: no event)
        const double* c = d.pc[static_cast<std::size_t>(k)].data();
        const double span = std::fabs(c[2 * (d.np[k] - 1)]);
        for (int i = 0; i < d.np[k]; ++i) {
            const double x = c[2 * i];
            if (std::fabs(x) <= 1e-9 * span) continue;
            if ((x - a0) * (x - a1) < 0.0) {
                share = std::min(share, reach(a0, x, a1 - a0));
            }
        }
    }
    return share;
}

bool joint_unloads(const double* DU, const double* P0, const double* F0, int N, const double* CURVES,
                   const double* ALPHA, const std::int32_t* IREC, const double* KD, const double* RREC,
                   int LDC, int LPU, int& IERR) {
    Dofs d;
    if (!gather(N, CURVES, LDC, IREC, KD, RREC, d, LPU, IERR)) return false;
    const SpringVec trial = d.times(d.vec(DU));
    const SpringVec r = d.r(P0);
    SpringVec g{}, q{};
    double phi = 0.0;
    MSLSEC(1, N, F0, ALPHA, d.f1.data(), r.data(), phi, g.data(), q.data(), LPU, IERR);
    double rate = 0.0;
    for (int k = 0; k < N; ++k) rate += g[k] * trial[k];
    return rate < 0.0;
}

void CUTPLAN20(int, int, const double* DU, const double* P0, const double* F0, int N, const double* CURVES,
               const double* ALPHA, const std::int32_t* IREC, const double* KD, const double* RREC, int LDC,
               double& DLAM, double* DP, double* DELTA, int LPU, int& IERR) {
    Dofs d;
    DLAM = 0.0;
    std::fill(DP, DP + N, 0.0);
    if (!gather(N, CURVES, LDC, IREC, KD, RREC, d, LPU, IERR)) return;
    SpringVec dp{}, delta{};
    predictor(d, DU, P0, F0, ALPHA, DLAM, dp, delta, LPU, IERR);
    d.put(dp, DP);
    d.put(delta, DELTA);
}

void CUTPLAN2(int IEL, const JointReturnCurves& C, const JointReturnStep& S, int LPU, int& IERR) {
    // The body reads the fields under their own short names.
    const int N = C.N, LDC = C.LDC;
    const double *CURVES = C.CURVES, *KD = C.KD, *RREC = C.RREC, *ALPHA = C.ALPHA;
    const std::int32_t* IREC = C.IREC;
    const double *DU = S.DU, *P0 = S.P0, *F0 = S.F0;
    double *DP = S.DP, *DF = S.DF;
    int &ISTATE = S.ISTATE, &NCUT = S.NCUT;
    double &DLAM = S.DLAM, &PHI = S.PHI;
    DLAM = 0.0;
    NCUT = 0;
    std::fill(DP, DP + N, 0.0);
    Dofs d;
    if (!gather(N, CURVES, LDC, IREC, KD, RREC, d, LPU, IERR)) return;

    // -- elastic trial and capacity factors at the start --
    const SpringVec du = d.vec(DU);
    const SpringVec trial = d.times(du);
    SpringVec r = d.r(P0);

    // -- out of the plastic state: how far the trial goes before a force changes sign --
    const int entry = ISTATE;
    double gamma = 1.0;
    int kmin = 0;
    if (entry == 1)
        for (int k = 0; k < N; ++k) {
            const double rho = F0[k] == 0.0 ? 1.0 : trial[k] / F0[k];
            if (rho < -1.0) {
                const double t = std::fabs(F0[k] / trial[k]);
                if (t < gamma) {
                    gamma = t;
                    kmin = k + 1;
                }
            }
        }
    SpringVec f{}, g{}, q{};
    for (int k = 0; k < N; ++k) f[k] = F0[k] + gamma * trial[k];
    MSLSEC(1, N, f.data(), ALPHA, d.f1.data(), r.data(), PHI, g.data(), q.data(), LPU, IERR);
    ISTATE = PHI >= -kTiny ? 1 : 0;

    // -- elastic: the trial increment, or a cut at the sign change --
    if (ISTATE == 0) {
        if (kmin == 0) {
            d.put(trial, DF);
            return;
        }
        NCUT = cut_count(1.0 / gamma);
        cut_back(IEL, kmin, trial, r, d);
        return;
    }

    // -- plastic: the return from the working increment --
    SpringVec delta = trial, dp{};
    if (entry == 1) predictor(d, DU, P0, F0, ALPHA, DLAM, dp, delta, LPU, IERR);
    for (int pass = 1; pass <= kReturnPasses; ++pass) {
        SpringVec kappa{};
        for (int k = 0; k < N; ++k) {
            f[k] = F0[k] + delta[k];
            kappa[k] = P0[k] + dp[k];
        }
        r = d.r(kappa.data());
        MSLSEC(1, N, f.data(), ALPHA, d.f1.data(), r.data(), PHI, g.data(), q.data(), LPU, IERR);
        if (std::fabs(PHI) < kTiny) {
            d.put(delta, DF);
            d.put(dp, DP);
            return;
        }
        const double den = d.denominator(g, q, kappa.data(), F0);
        const double dlam = std::fabs(den) > kTiny ? PHI / den : 0.0;
        // a force increment beyond the current capacity of a degree of freedom: finer sub-increments
        int kstar = 0;
        double tmax = 1.0;
        for (int k = 0; k < N; ++k) {
            const double t = std::fabs(delta[k] / (r[k] * d.f1[k]));
            if (t > tmax) {
                tmax = t;
                kstar = k + 1;
            }
        }
        if (kstar != 0) {
            NCUT = cut_count(tmax);
            d.put(dp, DP);
            cut_back(IEL, kstar, delta, r, d);
            return;
        }
        DLAM += dlam;
        SpringVec rest{};
        for (int k = 0; k < N; ++k) {
            dp[k] += dlam * g[k];
            rest[k] = du[k] - dp[k];
        }
        delta = d.times(rest);
    }
    // no convergence in 11 passes: the caller keeps no force increment, so it must halve the
    // sub-increment rather than add nothing
    d.put(dp, DP);
    NCUT = 2;
}

} // namespace zerin
