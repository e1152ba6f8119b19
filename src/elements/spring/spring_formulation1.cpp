/*
 * Integrates an elastic-plastic spring with hardening by the cutting-plane method. Component 1
 * forms group 1 and components 2 and 3 form group 2; each group has its own yield function,
 * multiplier and plastic flag in the history block. Spring10 must run first, because it writes the
 * layout words that locate the group blocks. Spring12 then advances the forces with CUTPLAN and
 * stores the new state, from which Spring11 builds the next tangent. Forces and multipliers are
 * scaled by the reference force FY, and the capacity curve is read at multiplier / FY.
 */
#include "elements/spring/spring_formulation1.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/element_words.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "elements/spring/spring_curves.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

namespace f1h = spring1_history_word;

// The warning text in CUTPLAN spells out this number, so the two change together.
constexpr int kPasses = 11; // cutting-plane passes of one return

// Hardening data of component material M: stiffness, point count, curve, reference force.
struct Component {
    // FY, the force of the curve's first point, scales forces, yield value and multiplier alike.
    // It divides throughout and so must not be zero.
    double K = 0.0, FY = 0.0;
    int N = 0;
    // Points into TMAPA and is valid only as long as that array stays in place.
    const double* curve = nullptr;
};

// The hardening record sits in the same material column, at the 1-based word named by kBehind; a
// material without one stops the run here.
Component component(const double* TMAPA, int MXMAPR, int M) {
    const double* col = TMAPA + static_cast<std::int64_t>(M - 1) * MXMAPR;
    const int k = nint_code(col[curve_word::kBehind]);
    ZERIN_REQUIRE(k >= 1 && k + 3 <= MXMAPR, "formulation-1 component without a hardening record");
    const double* hard = col + (k - 1);
    Component c;
    c.K = hard[hardening_word::kStiffness];
    c.N = nint_code(hard[hardening_word::kPointCount]);
    c.curve = hard + hardening_word::kPairs;
    c.FY = hard[hardening_word::force_of(1)];
    return c;
}

const double* spring_column(const double* TMAPA, int MXMAPR, int MAT) {
    return TMAPA + static_cast<std::int64_t>(MAT - 1) * MXMAPR;
}

// Word of the spring material naming the component material of component j (1-2) of group g.
int component_material(const double* spring, int g, int j) {
    // Group 1 reads the word of component 1, group 2 those of components 2 and 3 (g + j - 1).
    return nint_code(spring[spring_word::curve_of(g + j - 1)]);
}

// Start of the block of group g in the history block (0-based word).
int group_block(const double* H, int g) {
    // The stored start is 1-based. With a start of 10 and blocks of 5 words, group 2 begins at 9 +
    // 5 = 14, counted from 0.
    return nint_code(H[f1h::kGroupStart]) - 1 + nint_code(H[f1h::kGroupWords]) * (g - 1);
}

} // namespace

// Slope of the segment that holds X; outside the curve the first or last segment is extended. A
// point belongs to the segment on its left: for (0,1), (1,3), (3,4), X = 1 gives 2 and X = 2 gives
// 0.5. Abscissas must increase strictly.
double CRVSLP(double X, const double* CURVE, int N) {
    // Too few points for a segment: the capacity is constant.
    if (N <= 1) return 0.0;
    auto x = [&](int k) { return CURVE[2 * (k - 1)]; };
    auto y = [&](int k) { return CURVE[2 * (k - 1) + 1]; };
    int j = 2;
    if (X >= x(N))
        j = N;
    else if (X > x(1))
        while (j < N && X > x(j)) ++j;
    return (y(j) - y(j - 1)) / (x(j) - x(j - 1));
}

// Yield value PHI = (force size - capacity) / FY, negative inside the elastic range, with its
// gradient G by force. For one component with FY 100, capacity 120 and force 150, PHI is 0.3 and G
// is 0.01.
void SPRINGYF(int, int NCOMP, double FY, const double* CURVE, double X, const double* F, int N, double* G,
              double& PHI) {
    // A record of one point is a constant capacity (the interpolation needs two).
    const double c = N == 1 ? CURVE[1] : CRVINT(X, CURVE, N);
    if (NCOMP == 1) {
        PHI = (std::fabs(F[0]) - c) / FY;
        // A zero force takes the negative direction.
        G[0] = F[0] > 0.0 ? 1.0 / FY : -1.0 / FY;
        return;
    }
    const double n = std::sqrt(F[0] * F[0] + F[1] * F[1]);
    PHI = std::sqrt((F[0] / FY) * (F[0] / FY) + (F[1] / FY) * (F[1] / FY)) - c / FY;
    // Near zero force the direction n divides by is undefined, so a fixed gradient is used.
    // Otherwise G has length 1 / FY: F = (30, 40) with FY 100 gives (0.006, 0.008).
    if (n / FY < 0.001) {
        G[0] = G[1] = 1.0 / FY;
    } else {
        G[0] = F[0] / (n * FY);
        G[1] = F[1] / (n * FY);
    }
}

// Returns the force increment DFLE, the plastic deformation DUPLE and the multiplier increment
// DLAM of one group; the caller adds them to its totals. NCOMP is both the group number and its
// number of components.
void CUTPLAN(int IEL, int MAT, const double* DDEF, const double*, const double* FG, int NCOMP,
             const double* TMAPA, int& IPLAST, int MXMAPR, double& DLAM, double* DUPLE, double* DFLE,
             double* H, double& PHI, int, int&, int LPU) {
    const double* spring = spring_column(TMAPA, MXMAPR, MAT);
    // The first component supplies the curve and FY for the whole group; a second one adds only
    // its stiffness.
    const Component lead = component(TMAPA, MXMAPR, component_material(spring, NCOMP, 1));
    double ke[2] = {lead.K, 0.0};
    if (NCOMP == 2) ke[1] = component(TMAPA, MXMAPR, component_material(spring, NCOMP, 2)).K;
    const int b = group_block(H, NCOMP);
    const double a0 = H[b + f1h::kMultiplier];
    // -- elastic trial --
    DLAM = 0.0;
    double df[2] = {0.0, 0.0}, flec[2], g[2];
    for (int j = 0; j < NCOMP; ++j) {
        DUPLE[j] = 0.0;
        df[j] = ke[j] * DDEF[j];
        DFLE[j] = df[j];
    }
    IPLAST = 0;
    for (int pass = 1; pass <= kPasses; ++pass) {
        // Each pass starts again from the force FG at the start of the increment, since df holds
        // the whole corrected increment.
        for (int j = 0; j < NCOMP; ++j) flec[j] = FG[j] + df[j];
        const double x = (a0 + DLAM) / lead.FY;
        SPRINGYF(IEL, NCOMP, lead.FY, lead.curve, x, flec, lead.N, g, PHI);
        if (pass == 1) {
            if (PHI < 0.0) return; // elastic: the history is not touched
            IPLAST = 1;
        }
        // -- one cutting-plane correction --
        const double hr = CRVSLP(x, lead.curve, lead.N) / (lead.FY * lead.FY);
        double gkg = 0.0;
        for (int j = 0; j < NCOMP; ++j) gkg += g[j] * ke[j] * g[j];
        // Newton step on PHI = 0. The curve is read at multiplier / FY and divided by FY, hence FY
        // squared in hr. With K 1000, FY 100, constant capacity 100 and a trial force of 150: g =
        // 0.01, PHI = 0.5, gkg = 0.1, so ddlam = 5, the plastic part is 0.05 and the force drops
        // by 50 to 100.
        const double ddlam = PHI / (gkg + hr);
        DLAM += ddlam;
        for (int j = 0; j < NCOMP; ++j) {
            DUPLE[j] += ddlam * g[j];
            df[j] = ke[j] * (DDEF[j] - DUPLE[j]);
            DFLE[j] = df[j];
        }
        // PHI belongs to the state before this pass's correction, and the multiplier stored is the
        // one of that same state. A negative PHI after the first pass also ends the return.
        if (PHI < 1e-9) {
            H[b + f1h::kMultiplier] = x * lead.FY;
            return;
        }
    }
    // The return is kept as it stands, but a run must not pass it by in silence.
    unit_write(LPU, " *** WARNING IN CUTPLAN *** no convergence in 11 passes");
    unit_write(LPU, "     element :" + ed::I(IEL, 8) + "   group :" + ed::I(NCOMP, 2) +
                        "   yield value :" + ed::E(PHI, 12, 4, 0, 1));
}

// Clears forces, flags and multipliers, then writes the two layout words; clearing afterwards
// would lose them and group_block would point to the wrong place.
void Spring10(int IEL, double* ELHIST, const std::int32_t* MPELHI, const double*, int, const std::int32_t*,
              const std::int32_t*, int, int&) {
    const int first = MPELHI[IEL - 1], len = MPELHI[IEL] - first;
    ZERIN_REQUIRE(len >= f1h::kForces + 6, "formulation-1 spring with a history block shorter than 21 words");
    double* h = ELHIST + (first - 1);
    std::fill(h, h + len, 0.0);
    h[f1h::kGroupStart] = f1h::kFirstGroupStart;
    h[f1h::kGroupWords] = f1h::kGroupBlockWords;
}

void Spring11(std::string_view, int, int, int MAT, int, const double* TMAPA, int MXMAPR, const double* EFORCE,
              const double* H, double* S, double* SF, int, int&) {
    std::fill(S, S + 36, 0.0);
    // Without a material S stays zero and SF keeps what the caller put there, zeros in Spring00.
    if (MAT == 0) return;
    const double* spring = spring_column(TMAPA, MXMAPR, MAT);
    // -- group 1: component 1 --
    if (component_material(spring, 1, 1) > 0) {
        const Component c = component(TMAPA, MXMAPR, component_material(spring, 1, 1));
        const int b = group_block(H, 1);
        const double x1 = H[b + f1h::kMultiplier] / c.FY;
        double g = 0.0, phi = 0.0;
        SPRINGYF(0, 1, c.FY, c.curve, x1, EFORCE, c.N, &g, phi);
        double k11 = c.K;
        if (nint_code(H[b + f1h::kPlastic]) != 0) {
            const double hr = CRVSLP(x1, c.curve, c.N) / (c.FY * c.FY);
            // Equals K * hr / (K g g + hr), so a flat curve gives zero stiffness. With K 1000, g
            // 0.01 and hr 0.025 it is 1000 * 0.025 / 0.125 = 200. The sign of g drops out.
            k11 = c.K * (1.0 - c.K * g * g / (c.K * g * g + hr));
        }
        S[0] = k11;
    }
    // -- group 2: components 2 and 3 --
    if (component_material(spring, 2, 1) > 0) {
        const Component c = component(TMAPA, MXMAPR, component_material(spring, 2, 1));
        const int b = group_block(H, 2);
        const double x2 = H[b + f1h::kMultiplier] / c.FY;
        double g[2] = {}, phi = 0.0;
        SPRINGYF(0, 2, c.FY, c.curve, x2, EFORCE + 1, c.N, g, phi);
        double kt[2][2] = {{c.K, 0.0}, {0.0, c.K}};
        if (nint_code(H[b + f1h::kPlastic]) != 0) {
            const double hr = CRVSLP(x2, c.curve, c.N) / (c.FY * c.FY);
            const double kg[2] = {c.K * g[0], c.K * g[1]};
            const double den = g[0] * kg[0] + g[1] * kg[1] + hr;
            // Takes the stiffness out along the flow direction only: with g = (0.01, 0) and hr 0,
            // component 2 loses all of it and component 3 keeps K. Oblique flow couples the two.
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) kt[i][j] -= kg[i] * kg[j] / den;
        }
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) S[(1 + i) + 6 * (1 + j)] = kt[i][j];
    }
    std::copy(H + f1h::kForces, H + f1h::kForces + 6, SF);
}

// DDEF must be the increment since the stored forces, because every call adds to them. EVENT is 1
// at first yielding and -1 for a negative multiplier; group 2 counts for it only in the predictor
// (ITER 0).
void Spring12(int IEL, int ITER, int MAT, int MXMAPR, const double* TMAPA, double* H, const double* DDEF,
              double* UPL, double* RESULT, double* SF, int& EVENT, int LPU, int& IERR) {
    EVENT = 0;
    const double* spring = spring_column(TMAPA, MXMAPR, MAT);
    double f[6];
    std::copy(H + f1h::kForces, H + f1h::kForces + 6, f);
    // The groups fill entries 1 to 3 only; the zeros left in 4 to 6 keep those forces and plastic
    // deformations unchanged.
    double dfle[6] = {}, duple[6] = {}, dlam[2] = {}, phi[2] = {};
    int plastic[2] = {};
    const bool on[2] = {component_material(spring, 1, 1) > 0, component_material(spring, 2, 1) > 0};
    // -- group 1 --
    if (on[0]) {
        const int b = group_block(H, 1);
        CUTPLAN(IEL, MAT, DDEF, UPL, f, 1, TMAPA, plastic[0], MXMAPR, dlam[0], duple, dfle, H, phi[0], ITER,
                IERR, LPU);
        // Spring11 reads the plastic flag to choose between elastic and reduced stiffness.
        H[b + f1h::kYieldValue] = phi[0];
        H[b + f1h::kPlastic] = plastic[0];
        RESULT[spring_result_word::kGroup1YieldValue] = phi[0];
        // The sign is that of the force before this increment, zero counting as positive: a yield
        // value of -0.4 gives 0.6, or -0.6 under a negative force.
        RESULT[spring_result_word::kGroup1Ratio] =
            (phi[0] + 1.0) * (std::fabs(f[0]) <= 1e-20 ? 1.0 : std::copysign(1.0, f[0]));
    }
    // -- group 2 --
    if (on[1]) {
        const int b = group_block(H, 2);
        CUTPLAN(IEL, MAT, DDEF + 1, UPL + 1, f + 1, 2, TMAPA, plastic[1], MXMAPR, dlam[1], duple + 1,
                dfle + 1, H, phi[1], ITER, IERR, LPU);
        H[b + f1h::kYieldValue] = phi[1];
        H[b + f1h::kPlastic] = plastic[1];
    }
    // A spring with one group switched off (a soil spring whose lateral curve had no capacity) still
    // takes the force and plastic increments of the other.
    if (on[0] || on[1]) {
        // -- event: first yielding, or a negative multiplier --
        if (dlam[0] < -1e-5 || (ITER == 0 && dlam[1] < -1e-5))
            EVENT = -1;
        else if (dlam[0] > 1e-5 || (ITER == 0 && dlam[1] > 1e-5))
            EVENT = nint_code(H[f1h::kYielded]) == 0 ? 1 : 0;
        // Must come after the event test, which needs the flag as it was before this increment to
        // recognise first yielding.
        if (plastic[0] == 1 || plastic[1] == 1) H[f1h::kYielded] = 1.0;
        for (int i = 0; i < 6; ++i) {
            f[i] += dfle[i];
            UPL[i] += duple[i];
        }
        const std::int32_t list[1] = {MAT}; // the spring material as the only entry of the material list
        // Runs after f holds the new forces. The TMAPA view ends with the column of this material:
        // MAT 3 with 100 words each gives 300.
        SPRRAT(1, f, RESULT, 48, Ref1<const std::int32_t>(list, 1, "material list"), MXMAPR,
               Ref1<const double>(TMAPA, static_cast<std::int64_t>(MAT) * MXMAPR, "TMAPA"), LPU, IERR);
    }
    std::copy(f, f + 6, SF);
    std::copy(f, f + 6, H + f1h::kForces);
}

// Equal and opposite end forces keep a two-node spring in equilibrium; IERR is set only for
// another node count.
void Spring1_Aux1(const double* SF, int NN, double* EF, int LPU, int& IERR) {
    if (NN == 1) {
        std::copy(SF, SF + 6, EF);
    } else if (NN == 2) {
        for (int i = 0; i < 6; ++i) {
            EF[i] = -SF[i];
            EF[i + 6] = SF[i];
        }
    } else {
        unit_write(LPU, "*** ERROR IN Spring1_Aux1 ***");
        IERR = -1;
    }
}

} // namespace zerin
