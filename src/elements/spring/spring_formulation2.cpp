#include "elements/spring/spring_formulation2.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/element_words.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "elements/section/joint_connections.hpp"
#include "elements/section/joint_sections.hpp"
#include "elements/spring/joint_spring_plasticity.hpp"
#include "elements/spring/joint_spring_queries.hpp"
#include "elements/spring/spring_curves.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

constexpr int kScreen = 6;
constexpr int kMaxJoint = 3;        // joint components of the layout
constexpr long kMaxSubSteps = 1024; // sub-increments of one update
constexpr int kDisconnected = 17;   // history word: the element has disconnected
constexpr int kAlphaWord = 41;      // spring-material word of the first interaction parameter
// Thresholds of the disconnection and ovalisation checks, kept in single precision.
const double kLowForce = static_cast<double>(0.1f);
const double kOval = static_cast<double>(0.9f);

// True for a block that "**Initiate**" has laid out.
bool initiated(const double* H) {
    return nint_code(H[0]) == kJointSpringHistory;
}

const double* column(const double* TMAPA, int MXMAPR, int M) {
    ZERIN_REQUIRE(M >= 1, "joint spring without a material for one of its components");
    return TMAPA + static_cast<std::int64_t>(M - 1) * MXMAPR;
}

// The joint components' curve rows (copies of their materials, kJointColumnWords apart), initial
// stiffnesses (diagonal), load scales and point counts.
struct JointCurves {
    std::array<double, kMaxJoint * kJointColumnWords> curves{};
    std::array<double, kMaxJoint * kMaxJoint> kd{};
    std::array<double, kMaxJoint> rrec{};
    std::array<std::int32_t, kMaxJoint> irec{};
};

JointCurves joint_curves(const JointSpringLayout& L, const double* SPRING, const double* TMAPA, int MXMAPR) {
    JointCurves J;
    const int n = L.n;
    for (int i = 0; i < n; ++i) {
        const double* m = column(TMAPA, MXMAPR, nint_code(SPRING[L.comp[i] - 1]));
        std::copy(m, m + MXMAPR, J.curves.begin() + kJointColumnWords * i);
        const double* branch = m + (nint_code(m[curve_word::kBehind]) - 1); // the record behind the points
        J.kd[static_cast<std::size_t>(i * (n + 1))] = branch[joint_branch_word::kStiffness];
        J.rrec[i] = branch[joint_branch_word::kFirstForce];
        J.irec[i] = nint_code(branch[joint_branch_word::kRowCount]);
    }
    return J;
}

} // namespace

JointSpringLayout joint_spring_layout(const double* H) {
    JointSpringLayout L;
    L.a = nint_code(H[1]);
    L.b = nint_code(H[2]);
    L.c = nint_code(H[3]);
    L.p = nint_code(H[4]);
    L.f = nint_code(H[5]);
    L.s = nint_code(H[L.a - 1]);
    L.n = nint_code(H[L.a]);
    ZERIN_REQUIRE(L.n >= 0 && L.n <= kMaxJoint, "joint spring with more than three joint components");
    for (int i = 0; i < L.n; ++i) L.comp[static_cast<std::size_t>(i)] = nint_code(H[L.a + 1 + i]);
    return L;
}

void Spring20(int IEL, double* H, int NH, const double* TMAPA, int MXMAPR, const std::int32_t* MELMAT,
              int LPU, int& IERR) {
    // The update keeps every joint component's material column in a slot of 100 words; the spring
    // material holds the interaction parameters in words 41-45.
    if (NH != kJointSpringHistory || MXMAPR > kJointColumnWords || MXMAPR < kAlphaWord + 4) {
        unit_write(LPU, "*** Error in Spring20 ***");
        if (NH != kJointSpringHistory)
            unit_write(LPU, "    History length :" + ed::I(NH, 6) +
                                "   expected :" + ed::I(kJointSpringHistory, 6));
        else
            unit_write(LPU, "    MXMAPR         :" + ed::I(MXMAPR, 6) + "   not within" +
                                ed::I(kAlphaWord + 4, 6) + " to" + ed::I(kJointColumnWords, 6));
        --IERR;
        return;
    }
    std::fill(H, H + NH, 0.0);
    constexpr double head[16] = {80, 7, 22, 46, 70, 75, 8, 3, 1, 5, 6, 3, 2, 3, 4, 0};
    std::copy(head, head + 16, H);
    const double* spring = column(TMAPA, MXMAPR, MELMAT[IEL - 1]);
    std::copy(spring + kAlphaWord - 1, spring + kAlphaWord + 4, H + 69);
}

void Spring21(int IEL, int MAT, int MXMAPR, const double* TMAPA, double* H, double* S, double*, int LPU,
              int& IERR, const JointSpringServices& SV) {
    std::fill(S, S + 36, 0.0);
    int e = initiated(H) ? 0 : -1;
    if (e == 0) ZERIN_SERVICE(SV, Spring21d)(IEL, MAT, MXMAPR, TMAPA, H, S, LPU, e);
    if (e != 0) {
        unit_write(LPU, "**** ERROR IN ROUTINE - Spring21    ");
        IERR = -1;
        return;
    }
    const JointSpringLayout L = joint_spring_layout(H);
    SPRLNK(column(TMAPA, MXMAPR, MAT), H + L.a - 1, TMAPA, MXMAPR, S);
}

void Spring2_Aux1(const double* H, const double* EFIN, int NN, double* EFOUT, int LPU, int& IERR) {
    if (NN != 1 && NN != 2) {
        unit_write(LPU, "*** ERROR IN Spring2_Aux1 ***");
        IERR = -1;
        return;
    }
    const JointSpringLayout L = joint_spring_layout(H);
    double F[6];
    std::copy(H + L.f - 1, H + L.f + 5, F);
    const int nl = nint_code(H[L.a + L.n + 1]);
    for (int i = 0; i < nl; ++i) {
        const int d = nint_code(H[L.a + L.n + 2 + i]);
        F[d - 1] = EFIN[(NN == 1 ? 0 : 6) + d - 1];
    }
    for (int i = 0; i < 6; ++i) {
        if (NN == 1) {
            EFOUT[i] = F[i];
        } else {
            EFOUT[i] = -F[i];
            EFOUT[6 + i] = F[i];
        }
    }
}

void Spring22(int IEL, int MAT, int ITER, const double* DEF, int MXMAPR, const double* TMAPA, double* H,
              double*, const std::int32_t* MELEX, const std::int32_t* MNPEX, const std::int32_t* MJCD,
              const std::int32_t* MPMJCD, int NCONN, int& EVENT, int LPU, int& IERR,
              const JointSpringServices& SV) {
    EVENT = 0;
    ZERIN_REQUIRE(MXMAPR <= kJointColumnWords, "joint spring material columns above 100 words");
    if (!initiated(H)) {
        unit_write(LPU, "**** ERROR IN ROUTINE - Spring22   ");
        IERR = -1;
        return;
    }
    const JointSpringLayout L = joint_spring_layout(H);
    const int n = L.n, s = L.s;
    const double* spring = column(TMAPA, MXMAPR, MAT);

    // -- the joint components' materials, stiffness and record words --
    JointCurves J = joint_curves(L, spring, TMAPA, MXMAPR);
    auto& curves = J.curves;
    auto& kd = J.kd;
    auto& rrec = J.rrec;
    auto& irec = J.irec;

    // -- the previous state and the step increment --
    double* cur = H + L.b - 1;
    const double* prev = H + L.c - 1;
    std::array<double, kMaxJoint> D0{}, P0{}, F0{}, dD{};
    for (int i = 0; i < n; ++i) {
        D0[i] = prev[4 + s * i];
        P0[i] = prev[6 + s * i];
        F0[i] = prev[7 + s * i];
        dD[i] = DEF[L.comp[i] - 1] - D0[i];
    }
    const int yield0 = nint_code(prev[3]);

    // -- sub-stepping: the whole increment again with more sub-increments on a cut-back --
    std::array<double, kMaxJoint> accP{}, accF{};
    int yield = yield0;
    double lam = 0.0, phi = 0.0;
    for (long m = 1;;) {
        accP = {};
        accF = {};
        yield = yield0; // an abandoned pass leaves nothing behind
        bool again = false;
        for (long k = 0; k < m && !again; ++k) {
            std::array<double, kMaxJoint> du{}, p{}, f{}, dp{}, df{};
            for (int i = 0; i < n; ++i) {
                du[i] = dD[i] / static_cast<double>(m);
                p[i] = P0[i] + accP[i];
                f[i] = F0[i] + accF[i];
            }
            int ncut = 0, e = 0;
            ZERIN_SERVICE(SV, CUTPLAN2)
            (IEL,
             {.N = n,
              .CURVES = curves.data(),
              .LDC = kJointColumnWords,
              .IREC = irec.data(),
              .KD = kd.data(),
              .RREC = rrec.data(),
              .ALPHA = H + L.p - 1},
             {.DU = du.data(),
              .P0 = p.data(),
              .F0 = f.data(),
              .ISTATE = yield,
              .DLAM = lam,
              .DP = dp.data(),
              .DF = df.data(),
              .PHI = phi,
              .NCUT = ncut},
             LPU, e);
            if (e != 0) {
                unit_write(LPU, "**** ERROR IN ROUTINE - Spring22   ");
                IERR = -1;
                return;
            }
            if (ncut > 0) {
                m = m > kMaxSubSteps / ncut ? kMaxSubSteps + 1 : m * ncut;
                if (m > kMaxSubSteps) {
                    unit_write(LPU, "**** ERROR IN ROUTINE - Spring22   ");
                    unit_write(LPU, "     Divergence in tubular joint element");
                    unit_write(LPU, "     Load increment too large to achieve local equilibrium.");
                    unit_write(LPU, "     Reduce load increment (at this load level) and try again");
                    IERR = -1;
                    return;
                }
                again = true;
                break;
            }
            for (int i = 0; i < n; ++i) {
                accP[i] += dp[i];
                accF[i] += df[i];
            }
        }
        if (!again) break;
    }

    // -- event of the predictor: the first yield is the flag turning on, also where a step cut to
    // the capacity ends on it without a plastic multiplier (the next step starts plastic, and its
    // multiplier would no longer tell) --
    if (ITER == 0 && lam < -1e-9)
        EVENT = -1;
    else if (ITER == 0 && yield0 == 0 && (lam > 1e-9 || yield != 0))
        EVENT = 5;

    // -- the current state and the spring forces --
    cur[0] += lam;
    cur[2] = phi;
    cur[3] = yield;
    double sf[6] = {};
    for (int i = 0; i < n; ++i) {
        cur[4 + s * i] = DEF[L.comp[i] - 1];
        cur[6 + s * i] = P0[i] + accP[i];
        cur[7 + s * i] = F0[i] + accF[i];
        sf[L.comp[i] - 1] = cur[7 + s * i];
    }
    SPRLNF(spring, H + L.a - 1, TMAPA, MXMAPR, DEF, sf);
    std::copy(sf, sf + 6, H + L.f - 1);

    // -- disconnection and ovalisation, per element: a disconnected joint is not checked again --
    if (yield == 0 || H[kDisconnected - 1] != 0.0 || n < 1) return;
    for (int i = 0; i < n; ++i) {
        const double* curve = curves.data() + kJointColumnWords * i;
        const double pmax = CRVMAX(curve), dend = CRVDLS(curve);
        // A curve without a peak force or a last deformation gives no ratio to check.
        if (pmax == 0.0 || dend == 0.0) continue;
        const double rf = std::fabs(F0[i] / pmax), rd = std::fabs(D0[i] / dend);
        if (rf < kLowForce && rd > 0.5) {
            EVENT = 6;
            H[kDisconnected - 1] = 1.0;
            cur[2] = -1.0;
            return;
        }
        if (D0[i] < 0.0 && rd > kOval) {
            const int ic = Jnt_ElemConn(IEL, MJCD, MPMJCD, NCONN);
            const int node = ic > 0 ? Jnt_ConnNode(ic, MJCD, MPMJCD) : 0;
            const std::vector<std::string> lines = {
                "-----     JOINT ALGORITHM LIMIT      -----",
                "Excessive chord ovalisation.",
                "Joint element shortening exceeds chord radius",
                "Joint" + ed::I(node > 0 ? MNPEX[node - 1] : 0, 8) + "Brace" +
                    ed::I(std::abs(MELEX[IEL - 1] / 10), 8) + "DOF" + ed::I(i + 1, 1),
                "Joint deformation =" + ed::E(D0[i], 12, 3, 0, 1),
                "Max   deformation =" + ed::E(dend, 12, 3, 0, 1) + " x 0.9",
                "Use different joint formulation (JNT_FORM) ",
                "if results are required beyond this point"};
            for (int u : {LPU, kScreen})
                for (const std::string& l : lines) unit_write(u, l);
            IERR = -1;
            return;
        }
    }
}

void Spring23(int IEL, double* H, double* RESULT, const double* TMAPA, int MXMAPR, const std::int32_t* MELMAT,
              const std::int32_t* MFRACT, int& EVENT, int LPU, int& IERR) {
    EVENT = 0;
    if (!initiated(H)) { // below 0, or never laid out
        unit_write(LPU, "*** ERROR IN Spring23 ***");
        IERR = -1;
        return;
    }
    const JointSpringLayout L = joint_spring_layout(H);
    const double* cur = H + L.b - 1;
    std::copy(cur, cur + (L.c - L.b), H + L.c - 1);
    double value = -1.0;
    if (MFRACT == nullptr || MFRACT[IEL - 1] <= 0) {
        const double* spring = column(TMAPA, MXMAPR, MELMAT[IEL - 1]);
        double R[6] = {};
        bool beyond_peak = false;
        for (int i = 0; i < L.n; ++i) {
            const double* curve = column(TMAPA, MXMAPR, nint_code(spring[L.comp[i] - 1]));
            const double pmax = CRVMAX(curve);
            if (pmax != 0.0) R[L.comp[i] - 1] = cur[7 + L.s * i] / pmax;
            if (std::fabs(cur[4 + L.s * i]) > std::fabs(CRVDPK(curve))) beyond_peak = true;
        }
        // a force on its curve is at most the curve's largest: no ratio reaches JNTFUN's limit of 5
        int e = 0;
        value = beyond_peak ? cur[2] : JNTFUN(R, H + L.p - 1, 0, e);
    }
    std::fill(RESULT + 7, RESULT + 13, value + 1.0);
}

namespace {

// The start of a step of joint spring H for a query of the step scaling: its curve rows and, per
// joint component, the plastic deformation and force of the previous state and the deformation
// increment DDEF times SCALE.
struct JointStart {
    JointSpringLayout L;
    JointCurves J;
    std::array<double, kMaxJoint> P0{}, F0{}, dD{};
    bool plastic = false;
};

JointStart joint_start(int MAT, const double* DDEF, double SCALE, int MXMAPR, const double* TMAPA,
                       const double* H) {
    JointStart S;
    S.L = joint_spring_layout(H);
    const double* prev = H + S.L.c - 1;
    S.plastic = nint_code(prev[3]) != 0;
    S.J = joint_curves(S.L, column(TMAPA, MXMAPR, MAT), TMAPA, MXMAPR);
    for (int i = 0; i < S.L.n; ++i) {
        S.P0[i] = prev[6 + S.L.s * i];
        S.F0[i] = prev[7 + S.L.s * i];
        S.dD[i] = DDEF[S.L.comp[i] - 1] * SCALE;
    }
    return S;
}

} // namespace

void Spring24(int MAT, const double* DDEF, int MXMAPR, const double* TMAPA, const double* H, double& FACTOR,
              int LPU, int& IERR, double SIZE) {
    if (!initiated(H) || H[kDisconnected - 1] != 0.0 || joint_spring_layout(H).n < 1) return;
    const JointStart S = joint_start(MAT, DDEF, FACTOR, MXMAPR, TMAPA, H);
    int e = 0;
    // A step without iterations passes the first yield or a curve point by a hair, measured on the
    // spring's end displacements (SIZE): nothing takes its force back onto the curve, and a hundred-
    // thousandth of the share taken on the tangent before the point left the force that far off the
    // load for the rest of the run. A step with iterations keeps that share.
    // A step with iterations is cut at a curve point too: the joint's tangent is formed at the state
    // the step starts from, so a step that carried the plastic deformation past a point would iterate
    // on the slope of the segment before it (a joint at 1.6 times its load scale iterated on the slope
    // of its first segment, five times the next one's, and was left 20 iterations later 0.5 % out of
    // balance).
    const double pass = curve_point_pass(SIZE); // 0 with iterations (SIZE 0)
    // elastic: up to the first yield; plastic: up to the next point of a capacity curve
    double share = 1.0;
    if (S.plastic)
        share = joint_curve_share(S.dD.data(), S.P0.data(), S.F0.data(), S.L.n, S.J.curves.data(),
                                  H + S.L.p - 1, S.J.irec.data(), S.J.kd.data(), S.J.rrec.data(),
                                  kJointColumnWords, LPU, e, pass);
    else
        share =
            joint_yield_share(S.dD.data(), S.P0.data(), S.F0.data(), S.L.n, S.J.curves.data(), H + S.L.p - 1,
                              S.J.irec.data(), S.J.kd.data(), S.J.rrec.data(), kJointColumnWords, LPU, e);
    if (e != 0) {
        unit_write(LPU, "**** ERROR IN ROUTINE - Spring24   ");
        IERR = -1;
        return;
    }
    if (share >= 1.0) return;
    if (S.plastic || share == 0.0) {
        FACTOR *= share;
        return;
    }
    // a first yield is passed as a curve point is, so that the step ends with the joint on its
    // capacity (not a round-off inside it, to yield again at once): the hair over the largest
    // component increment, or a hundred-thousandth of the share
    double largest = 0.0;
    for (int i = 0; i < S.L.n; ++i) largest = std::max(largest, std::fabs(S.dD[i]));
    FACTOR *= std::min(1.0, pass > 0.0 && largest > 0.0 ? share + pass / largest : share * 1.00001);
}

int joint_spring_flag_change(const double* H) {
    if (!initiated(H) || H[kDisconnected - 1] != 0.0) return 0;
    const JointSpringLayout L = joint_spring_layout(H);
    const bool before = nint_code(H[L.c - 1 + 3]) != 0, now = nint_code(H[L.b - 1 + 3]) != 0;
    return before == now ? 0 : now ? 5 : 4;
}

void Spring25(int MAT, const double* DDEF, double SCALE, bool APPLY, int MXMAPR, const double* TMAPA,
              double* H, int& EVENT, int LPU, int& IERR) {
    EVENT = 0;
    if (!initiated(H) || H[kDisconnected - 1] != 0.0 || joint_spring_layout(H).n < 1) return;
    const JointStart S = joint_start(MAT, DDEF, SCALE, MXMAPR, TMAPA, H);
    if (!S.plastic) return;
    int e = 0;
    const bool unloads =
        joint_unloads(S.dD.data(), S.P0.data(), S.F0.data(), S.L.n, S.J.curves.data(), H + S.L.p - 1,
                      S.J.irec.data(), S.J.kd.data(), S.J.rrec.data(), kJointColumnWords, LPU, e);
    if (e != 0) {
        unit_write(LPU, "**** ERROR IN ROUTINE - Spring25   ");
        IERR = -1;
        return;
    }
    if (!unloads) return;
    // the step starts elastic: its stiffness and its return from there
    if (APPLY) H[S.L.c - 1 + 3] = 0.0;
    EVENT = 1;
}

} // namespace zerin
