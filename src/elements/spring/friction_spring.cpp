#include "elements/spring/friction_spring.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "elements/spring/spring_formulation1.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

namespace f4h = friction_history_word;

constexpr int kFrictionPasses = 11;   // passes of the friction return
constexpr double kConverged = 1.0e-9; // yield value below which the return has converged
constexpr double kNoLimit = 1.0e-30;  // a friction limit at or below this carries no friction
const double kSmallRatio = static_cast<double>(0.001f); // resultant / limit below which the
                                                        // gradient of a pair is 1/c per component

// The error line of ROUTINE and its reason lines, one text with line feeds, on the listing through the
// trace; IERR := -1.
void trace_error(std::string_view ROUTINE, std::initializer_list<std::string> REASONS, int LPU, int& IERR) {
    std::string text = "*** ERROR IN " + std::string(ROUTINE) + " ***";
    for (const std::string& r : REASONS) text += "\n" + r;
    text.resize(std::max<std::size_t>(text.size(), 256), ' ');
    std::int32_t unit[1] = {LPU};
    TRCSTR(unit, -1, text, "Store");
    IERR = -1;
}

// Components named by a component code: 0 none; 1..6 that component; two different digits 1..6 the
// tens digit, then the units digit. False for any other code.
bool components(int CODE, int& N, int* COMP) {
    N = 0;
    COMP[0] = COMP[1] = 0;
    if (CODE == 0) return true;
    if (CODE < 0 || CODE > 99) return false;
    int dig[2] = {}, code = CODE, ndig = 2;
    DIGINT(dig, code, 2, ndig);
    auto valid = [](int d) { return d >= 1 && d <= 6; };
    if (dig[0] == 0) {
        if (!valid(dig[1])) return false;
        N = 1;
        COMP[0] = dig[1];
        return true;
    }
    if (!valid(dig[0]) || !valid(dig[1]) || dig[0] == dig[1]) return false;
    N = 2;
    COMP[0] = dig[0];
    COMP[1] = dig[1];
    return true;
}

// True when "**Initiate**" has laid out the history H: its length word and block starts.
bool laid_out(const double* H) {
    const int p = nint_code(H[f4h::kParameters]), s = nint_code(H[f4h::kState]);
    bool ok = nint_code(H[f4h::kLength]) == kFrictionHistory && p >= 1 &&
              p + f4h::kStiffness + 1 <= kFrictionHistory && s >= 1 &&
              s + 2 * f4h::kStateWords - 1 <= kFrictionHistory;
    for (int w : {f4h::kForces, f4h::kConvergedForces, f4h::kDeformations, f4h::kConvergedDeform}) {
        const int b = nint_code(H[w]);
        ok = ok && b >= 1 && b + 5 <= kFrictionHistory;
    }
    return ok;
}

// The history blocks, found through words 2 to 7 of H.
struct Layout {
    const double* h;
    int p, a, b, c, d, s; // 1-based starts: parameters - 1, A, B, C, D, friction state
    explicit Layout(const double* H)
        : h(H), p(nint_code(H[f4h::kParameters])), a(nint_code(H[f4h::kForces])),
          b(nint_code(H[f4h::kConvergedForces])), c(nint_code(H[f4h::kDeformations])),
          d(nint_code(H[f4h::kConvergedDeform])), s(nint_code(H[f4h::kState])) {
        ZERIN_REQUIRE(laid_out(H), "friction spring history without its block starts");
    }
    int type() const { return nint_code(h[p + f4h::kType]); }
    int nf() const { return nint_code(h[p + f4h::kFrictionCount]); }
    int fric(int i) const { return nint_code(h[p + f4h::kFrictionComp + i - 1]); } // i = 1, 2
    int nn() const { return nint_code(h[p + f4h::kForceCount]); }
    int force(int i) const { return nint_code(h[p + f4h::kForceComp + i - 1]); } // i = 1, 2
    double mu() const { return h[p + f4h::kMu]; }
    double k() const { return h[p + f4h::kStiffness]; }
    // word W (1-based) of block START
    static double& at(double* H, int START, int W) { return H[START + W - 2]; }
    // normal force from the current forces A
    double normal() const {
        if (nn() == 1) return std::fabs(h[a + force(1) - 2]);
        if (nn() == 2) {
            const double f1 = h[a + force(1) - 2], f2 = h[a + force(2) - 2];
            return std::sqrt(f1 * f1 + f2 * f2);
        }
        return 1.0;
    }
    // elastic stiffness of the friction components: k, or k twice on the diagonal
    void ke(double* KE) const {
        std::fill(KE, KE + 4, 0.0);
        KE[0] = k();
        KE[3] = nf() == 2 ? k() : 0.0;
    }
};

// Limits c(i) = mu*N of NC components.
void limits(int NC, double XMU, double FN, double* C) {
    for (int i = 0; i < NC; ++i) C[i] = XMU * FN;
}

// Y := KE*X for NC components.
void times(int NC, const double* KE, const double* X, double* Y) {
    for (int i = 0; i < NC; ++i) {
        Y[i] = 0.0;
        for (int j = 0; j < NC; ++j) Y[i] += KE[i + NC * j] * X[j];
    }
}

} // namespace

void Spring40(int IEL, double* H, int NH, const double* TMAPA, int MXMAPR, const std::int32_t* MELMAT,
              int LPU, int& IERR) {
    unit_write(kScreenUnit, "");
    unit_write(kScreenUnit, "");
    unit_write(kScreenUnit, " ** NwElHi = " + ed::I(NH, 5));
    if (NH != kFrictionHistory) return trace_error("Spring40", {}, LPU, IERR);
    const int mat = MELMAT[IEL - 1];
    ZERIN_REQUIRE(mat >= 1 && MXMAPR >= 5, "friction spring without a material row of five words");
    const double* row = TMAPA + static_cast<std::int64_t>(MXMAPR) * (mat - 1);
    const int type = nint_code(row[friction_word::kType]);
    const double mu = row[friction_word::kFriction], k = row[friction_word::kStiffness];
    const int fcode = nint_code(row[friction_word::kFrictionCode]),
              ncode = nint_code(row[friction_word::kForceCode]);
    if (fcode > 100 || ncode > 100) return trace_error("Spring40", {"*** Too many DOFs.       "}, LPU, IERR);
    int nf = 0, fc[2], nn = 0, nc[2];
    // A digit outside 1..6 (7, or 30 whose units digit 0 names no component) or a component named
    // twice would index past the six components or write one component twice.
    if (!components(fcode, nf, fc))
        return trace_error("Spring40", {"*** Illegal Dof Code Fri:" + ed::I(fcode, 10)}, LPU, IERR);
    if (!components(ncode, nn, nc))
        return trace_error("Spring40", {"*** Illegal Dof Code For:" + ed::I(ncode, 10)}, LPU, IERR);
    // A normal spring of another type would get a stiffness but never a force.
    if (nn >= 1 && (type < 1 || type > 3))
        return trace_error("Spring40", {"*** Illegal Spring Type :" + ed::I(type, 10)}, LPU, IERR);
    // Without a positive stiffness the return divides by zero.
    if ((nf >= 1 || nn >= 1) && !(k > 0.0))
        return trace_error("Spring40", {"*** Illegal Spring Stif :" + ed::E(k, 12, 4, 0, 1)}, LPU, IERR);
    if (nn == 2 && type != 3)
        return trace_error(
            "Spring40",
            {"*** Only symmetric Spring available when ", "*** friction depends on two force components. "},
            LPU, IERR);
    unit_write(kScreenUnit, "");
    unit_write(kScreenUnit, " Spring Type :" + ed::I(type, 10));
    unit_write(kScreenUnit, " Fric Coeff  :" + ed::F(mu, 10, 1));
    unit_write(kScreenUnit, " Spring Stif :" + ed::F(k, 10, 1));
    unit_write(kScreenUnit, " Dof Code Fri:" + ed::I(fcode, 10));
    unit_write(kScreenUnit, " Fric Dof 1   " + ed::I(fc[0], 10));
    unit_write(kScreenUnit, " Fric Dof 2   " + ed::I(fc[1], 10));
    unit_write(kScreenUnit, " Dof Code For:" + ed::I(ncode, 10));
    unit_write(kScreenUnit, " ForceDof 1   " + ed::I(nc[0], 10));
    unit_write(kScreenUnit, " ForceDof 2   " + ed::I(nc[1], 10));
    // -- the head: the length, the block starts (four unused ones past the end), the value 1, then the
    // parameters after the word the first start gives, and five zero words --
    constexpr int kStarts[] = {12, 27, 33, 39, 45, 51, 61, 61, 61, 61};
    constexpr int kHeadWords = 26;
    double head[kHeadWords] = {};
    head[f4h::kLength] = kFrictionHistory;
    std::copy(std::begin(kStarts), std::end(kStarts), head + f4h::kParameters);
    head[f4h::kOne] = 1.0;
    double* par = head + kStarts[0];
    par[f4h::kType] = type;
    par[f4h::kFrictionCount] = nf;
    par[f4h::kFrictionComp] = fc[0];
    par[f4h::kFrictionComp + 1] = fc[1];
    par[f4h::kForceCount] = nn;
    par[f4h::kForceComp] = nc[0];
    par[f4h::kForceComp + 1] = nc[1];
    par[f4h::kMu] = mu;
    par[f4h::kStiffness] = k;
    std::copy(head, head + kHeadWords, H);
}

void Spring41(double* H, double* S, int IFLAG, int LPU, int& IERR) {
    std::fill(S, S + 36, 0.0);
    if (!laid_out(H)) return trace_error("Spring41", {}, LPU, IERR);
    const Layout L(H);
    auto s = [&](int i, int j) -> double& { return S[(i - 1) + 6 * (j - 1)]; };
    const int nf = L.nf();
    if (nf >= 1) {
        double ke[4], kt[4] = {}, f[2] = {};
        L.ke(ke);
        for (int i = 1; i <= nf; ++i) f[i - 1] = Layout::at(H, L.a, L.fric(i));
        int e = 0;
        Fric_Model("STF", nf, L.normal(), L.mu(), ke, nullptr, kt, f, nullptr, H + L.s - 1, IFLAG, LPU, e);
        if (e != 0) return trace_error("Spring41", {}, LPU, IERR);
        for (int i = 1; i <= nf; ++i)
            for (int j = 1; j <= nf; ++j) s(L.fric(i), L.fric(j)) = kt[(i - 1) + nf * (j - 1)];
    }
    // -- the normal spring, replacing a friction term on its component --
    if (L.nn() == 1) {
        const int c = L.force(1);
        const double d = Layout::at(H, L.c, c);
        const bool off = (L.type() == 1 && d < 0.0) || (L.type() == 2 && d > 0.0);
        s(c, c) = off ? 0.0 : L.k();
    } else if (L.nn() == 2) {
        // an independent spring k on each force component, as in the update
        for (int i = 1; i <= 2; ++i) s(L.force(i), L.force(i)) = L.k();
    }
}

void Spring42(const double* DEF, double* H, double* SF, int IFLAG, int LPU, int& IERR) {
    if (!laid_out(H)) return trace_error("Spring42", {}, LPU, IERR);
    const Layout L(H);
    for (int i = 1; i <= 6; ++i) SF[i - 1] = Layout::at(H, L.a, i);
    const int nf = L.nf();
    if (nf >= 1) {
        double ke[4], du[2] = {}, f0[2] = {}, f[2] = {};
        L.ke(ke);
        for (int i = 1; i <= nf; ++i) {
            const int c = L.fric(i);
            du[i - 1] = DEF[c - 1] - Layout::at(H, L.d, c);
            f0[i - 1] = Layout::at(H, L.b, c);
        }
        int e = 0;
        Fric_Model("UPD", nf, L.normal(), L.mu(), ke, du, nullptr, f, f0, H + L.s - 1, IFLAG, LPU, e);
        if (e != 0) return trace_error("Spring42", {}, LPU, IERR);
        for (int i = 1; i <= nf; ++i) SF[L.fric(i) - 1] = f[i - 1];
    }
    // -- the normal spring, replacing a friction force on its component --
    if (L.nn() == 1) {
        const int c = L.force(1);
        const double d = DEF[c - 1];
        const int t = L.type();
        const bool acts = t == 3 || (t == 1 && d > 0.0) || (t == 2 && d < 0.0);
        SF[c - 1] = acts ? L.k() * d : 0.0;
    } else if (L.nn() == 2) {
        // an independent spring k on each force component, as in the stiffness
        for (int i = 1; i <= 2; ++i) SF[L.force(i) - 1] = L.k() * DEF[L.force(i) - 1];
    }
    for (int i = 1; i <= 6; ++i) {
        Layout::at(H, L.a, i) = SF[i - 1];
        Layout::at(H, L.c, i) = DEF[i - 1];
    }
}

void Spring43(double* H, int LPU, int& IERR) {
    if (!laid_out(H)) return trace_error("Spring43", {}, LPU, IERR);
    const Layout L(H);
    for (int i = 1; i <= 6; ++i) {
        Layout::at(H, L.b, i) = Layout::at(H, L.a, i);
        Layout::at(H, L.d, i) = Layout::at(H, L.c, i);
    }
    for (int i = 1; i <= f4h::kStateWords; ++i)
        Layout::at(H, L.s, f4h::kStateWords + i) = Layout::at(H, L.s, i);
}

void Spring4_Aux1(const double* SF, int NN, double* EF, int LPU, int& IERR) {
    if (NN != 1 && NN != 2) return trace_error("Spring4_Aux1", {}, LPU, IERR);
    Spring1_Aux1(SF, NN, EF, LPU, IERR); // the same scatter as the curve springs'
}

void Spring4_Aux2(const double* H, int NN, double* EF, int LPU, int& IERR) {
    const Layout L(H);
    // a failure is passed on, so that no end forces nobody wrote reach the element
    Spring4_Aux1(H + L.a - 1, NN, EF, LPU, IERR);
}

void Fric_Model(std::string_view OP, int NC, double FN, double XMU, const double* KE, const double* DU,
                double* KT, double* F, const double* F0, double* STATE, int IFLAG, int LPU, int& IERR) {
    const std::string_view op = OP.substr(0, 3);
    if (op == "INI") return;
    if (op == "UPD") return Fric_Update(IFLAG, XMU, FN, NC, DU, KE, STATE, F0, F, LPU, IERR);
    if (op == "STF") return Fric_Stiff(XMU, FN, STATE, NC, KE, KT, F, LPU, IERR);
    trace_error("Fric_Model", {}, LPU, IERR);
}

void Fric_Update(int, double XMU, double FN, int NC, const double* DU, const double* KE, double* STATE,
                 const double* F0, double* F, int LPU, int& IERR) {
    ZERIN_ASSERT(NC == 1 || NC == 2, "friction model with other than one or two components");
    if (XMU * FN <= kNoLimit) {
        // No limit (no friction coefficient, or a spring out of contact): no friction force instead
        // of a yield value divided by zero.
        std::fill(F, F + NC, 0.0);
        STATE[f4h::kYieldValue] = -1.0;
        STATE[f4h::kSlip] = 0.0;
        return;
    }
    int state = 0;
    double lam = 0.0, s[2] = {}, df[2] = {}, phi = 0.0;
    Fric_Return(DU, F0, NC, KE, state, XMU, FN, lam, s, df, STATE, phi, IERR, LPU);
    for (int i = 0; i < NC; ++i) F[i] = F0[i] + df[i];
    STATE[f4h::kSlip] = state;
    STATE[f4h::kYieldValue] = state == 0 ? phi : 1.0;
}

void Fric_Stiff(double XMU, double FN, const double* STATE, int NC, const double* KE, double* KT,
                const double* F, int, int& IERR) {
    IERR = 0;
    ZERIN_ASSERT(NC == 1 || NC == 2, "friction model with other than one or two components");
    if (XMU * FN <= kNoLimit) {
        std::fill(KT, KT + NC * NC, 0.0);
        return;
    }
    std::copy(KE, KE + NC * NC, KT);
    if (static_cast<int>(STATE[f4h::kSlip]) == 0) return;
    double c[2] = {}, g[2] = {}, kg[2] = {}, phi = 0.0;
    limits(NC, XMU, FN, c);
    Fric_YieldFn(NC, c, 1.0, F, g, phi);
    times(NC, KE, g, kg); // KE symmetric: g'KE = (KE g)'
    double d = 0.0;
    for (int i = 0; i < NC; ++i) d += g[i] * kg[i];
    for (int i = 0; i < NC; ++i)
        for (int j = 0; j < NC; ++j) KT[i + NC * j] -= kg[i] * kg[j] / d;
}

void Fric_Return(const double* DU, const double* F0, int NC, const double* KE, int& ISTATE, double XMU,
                 double FN, double& XLAM, double* S, double* DF, double*, double& PHI, int&, int) {
    double c[2] = {}, dfs[2] = {}, t[2] = {}, g[2] = {}, kg[2] = {}, w[2] = {};
    XLAM = 0.0;
    std::fill(S, S + NC, 0.0);
    times(NC, KE, DU, dfs);
    limits(NC, XMU, FN, c);
    for (int pass = 1; pass <= kFrictionPasses; ++pass) {
        // -- trial forces F0 + KE (DU - S) and their yield value --
        for (int i = 0; i < NC; ++i) w[i] = DU[i] - S[i];
        times(NC, KE, w, t);
        for (int i = 0; i < NC; ++i) t[i] += F0[i];
        Fric_YieldFn(NC, c, 1.0, t, g, PHI);
        if (pass == 1) ISTATE = PHI >= 0.0 ? 1 : 0;
        if (ISTATE == 0) {
            std::copy(dfs, dfs + NC, DF);
            return;
        }
        // -- slip: return along the gradient, no hardening --
        times(NC, KE, g, kg);
        double d = 0.0;
        for (int i = 0; i < NC; ++i) d += g[i] * kg[i];
        const double dlam = PHI / d;
        XLAM += dlam;
        for (int i = 0; i < NC; ++i) {
            S[i] += dlam * g[i];
            w[i] = DU[i] - S[i];
        }
        times(NC, KE, w, DF);
        if (PHI < kConverged) return;
    }
}

void Fric_YieldFn(int NC, const double* C, double LEVEL, const double* F, double* G, double& PHI) {
    if (NC == 1) {
        PHI = std::fabs(F[0]) / C[0] - LEVEL;
        G[0] = F[0] > 0.0 ? 1.0 / C[0] : -1.0 / C[0];
        return;
    }
    const double r0 = F[0] / C[0], r1 = F[1] / C[1];
    PHI = std::sqrt(r0 * r0 + r1 * r1) - LEVEL;
    const double fr = std::sqrt(F[0] * F[0] + F[1] * F[1]), cr = std::sqrt(C[0] * C[0] + C[1] * C[1]);
    for (int i = 0; i < 2; ++i) G[i] = fr / cr >= kSmallRatio ? F[i] / (fr * C[i]) : 1.0 / C[i];
}

} // namespace zerin
