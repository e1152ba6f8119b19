#include "foundation/spudcan_element.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/element_words.hpp"
#include "common/kernels.hpp"
#include "common/vec3.hpp"
#include "elements/framework/instruction_words.hpp"
#include "elements/transform/element_transforms.hpp"
#include "foundation/spudcan_soil.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "solver/assembly.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

namespace {

using I32 = std::int32_t;

// N entries of the real array NAME from position POS (1-based).
double* entries(std::int32_t* IW, double* RW, const char* NAME, std::int64_t POS, std::int64_t N) {
    ZERIN_REQUIRE(POS >= 1 && ar_len(IW, NAME) >= POS + N - 1, std::string("spudcan element: named array ") +
                                                                   NAME +
                                                                   " shorter than the element's entries");
    return ar_ref<double>(IW, RW, NAME).at(POS);
}

// The frame of a handler whose callee failed.
void handler_failed(const char* HANDLER, const char* CALLEE, int LPU, int& IERR) {
    for (const std::string& l :
         {std::string(), std::string(), "  *** ERROR IN ROUTINE : " + std::string(HANDLER) + " ***",
          std::string(), std::string(), "       Returned from : " + instr_word(CALLEE)})
        unit_write(LPU, l);
    --IERR;
}

// Element axes to global axes with the node's offset, then into the node's own system when it has
// one: the equations of such a node are in its system, as for every other element at it.
void to_equation_axes(const SpudcanArrays& A, double* EK, const char* HANDLER, int LPU, int& IERR) {
    const int n6 = 6 * A.nn;
    int e = 0;
    TRAMLG(n6, A.nn, A.iecc, A.trot, A.ecc, EK, LPU, e);
    if (e == 0 && A.mnt != nullptr) TGSMAT(A.iel, A.mnpc, A.mpmnpc, A.mnt, A.trot_all, EK, LPU, e);
    if (e != 0) handler_failed(HANDLER, "TRAMLG", LPU, IERR);
}

// The element's displacement increment from DU into TDULE, turned into element axes.
bool gather_local(std::int32_t* IW, double* RW, const SpudcanArrays& A, const char* HANDLER, int LPU,
                  int& IERR) {
    int n = 0;
    GATNOD(ar_ref<const double>(IW, RW, "DU").data(), ar_ref<const I32>(IW, RW, "MADOF").data(),
           ar_ref<const I32>(IW, RW, "MPMNPC").data(), ar_ref<const I32>(IW, RW, "MNPC").data(), A.iel, A.du,
           n);
    ZERIN_REQUIRE(n == 6, "spudcan node without six degrees of freedom");
    int e = 0;
    TRAVGL(1, 6, A.iecc, A.trot, A.ecc, A.du, A.du, LPU, e);
    if (e != 0) {
        handler_failed(HANDLER, "TRAVGL", LPU, IERR);
        return false;
    }
    return true;
}

// Words 15 to 20 of the footing's result record (from spudcan_result_word::kCarried) keep the forces
// its return at the end of a step without iterations carries into the next step's load (DQL): the
// record goes with the stored steps, DQL does not, and a restart takes them from there.
constexpr int kCarried = spudcan_result_word::kCarried;

// Words 13 to 24 of the element's flow record TRLA keep its forces (13-18) and plastic displacements
// (19-24) at the start of the step, from which the step's plastic flow is integrated; words 25-30 the
// plastic displacements the last iteration moved along the path (its slip), which the next tangent
// takes as a displacement the node still owes.
constexpr int kStepForces = 12, kStepPlastic = 18, kOwed = 24;
// Words 25 to 30 of the result record keep, without iterations, the forces the last step asked of the
// footing along its path: as it took them when it took half its whole step or more (a step held by a
// limit on its increment is likely held so again), else, and for an elastic footing's step (cut where
// it yields), per whole step (a step cut to an event counted as the step it was cut from). They go with
// the stored steps: a restart's first step takes the secant the uninterrupted run takes.
constexpr int kLastPath = spudcan_result_word::kPathIncrement;
// Words 43 to 48 keep, without iterations, the forces carried into the step (those its footing lacks,
// Ke times the displacement its node owes), as the step before left them: the step's own passes
// change DQL.
constexpr int kCarriedIn = 42;

// The footing's elastic stiffness into K; false (the failure added to IERR) when it has none.
bool elastic_stiffness(const SpudcanArrays& A, double* K, int LPU, int& IERR) {
    int e = 0;
    ELSPST(A.M, A.relpa, K, LPU, e);
    IERR += e;
    return e == 0;
}

// The forces carried into the next step (DQL) kept for it (TRLA) and with the stored steps (RELPA).
void keep_carried(const SpudcanArrays& A) {
    std::copy_n(A.dq, 6, A.relpa + kCarried);
    std::copy_n(A.dq, 6, A.trla + kCarriedIn);
}

// The reactions of the step were summed from the footing's tangent force increment (SPDC03). At a
// freedom held by prescribed motion no equation takes the forces its return took off (TAKEN, element
// axes): the node cannot move to rebalance them, so the reaction there is what the footing holds after
// its return, and the forces taken off leave it. Left in, the reaction at a moved footing drifts
// outside its surface by the sum of every step's return. Free freedoms keep theirs: the next step's
// load rebalances them.
void reactions_follow_return(const SpudcanArrays& A, const double* TAKEN, int LPU, int& IERR) {
    if (A.reac == nullptr) return;
    double g[6];
    int e = 0;
    TRAVLG(1, 6, A.iecc, A.trot, A.ecc, TAKEN, g, LPU, e);
    if (e != 0) return handler_failed("SPDC05", "TRAVLG", LPU, IERR);
    // the prescribed freedoms of a node with its own axes are in those axes
    auto turn = [&](int IOP) { // 1 global to node axes, 2 back
        double w[3];
        if (A.node_axes == nullptr) return;
        VECTRA(A.node_axes, g, w, 6, 3, 1, IOP, LPU, e);
        VECTRA(A.node_axes, g, w, 6, 3, 4, IOP, LPU, e);
    };
    turn(1);
    for (int i = 0; i < 6; ++i)
        if (!A.prescribed[i]) g[i] = 0.0;
    turn(2);
    if (e != 0) return handler_failed("SPDC05", "VECTRA", LPU, IERR);
    for (int i = 0; i < 6; ++i) A.reac[i] -= g[i];
}

// Without iterations a plastic step follows the tangent, which leaves the convex surface at second
// order of the step and, over many steps, carries the footing far past its capacity. A step whose
// force path the flow rule cannot follow (follow_path: a surface that does not harden, a softening
// one, a step turned back) ends with the forces returned onto the surface at its total displacement:
// the plastic displacement grows along the flow direction and the force falls with the elastic
// stiffness, in cutting-plane steps, with the hardening of the plastic rotation, until the yield value
// is nil. The
// forces the return takes off the footing are left unbalanced at its node: DQL carries them into the
// next step's load, where the other elements' equilibrium corrections go, so that the out-of-balance
// does not pile up from step to step. A step scaled by F to an event applied only that share of the
// forces carried into it (its solution is scaled as a whole): the rest, (1 - F) of them, is still
// unbalanced and is carried on with the return's own. A state inside the surface, or one whose
// vertical load lies outside the range the surfaces cover (the yield function names that), carries
// only that rest.
void return_to_surface(const SpudcanArrays& A, double F_STEP, int LPU, int& IERR) {
    for (int i = 0; i < 6; ++i) A.dq[i] = (1.0 - F_STEP) * A.trla[kCarriedIn + i];
    keep_carried(A);
    const double vpre = A.relpa[spudcan_result_word::kPreload];
    auto in_range = [&](const double* F) { return vpre > 0.0 && -F[2] >= 0.0 && -F[2] <= vpre; };
    if (!in_range(A.F)) return;
    double K[36];
    if (!elastic_stiffness(A, K, LPU, IERR)) return;
    double F[6], up[6];
    std::copy_n(A.F, 6, F);
    std::copy_n(A.up, 6, up);
    int e = 0;
    constexpr int kMaxCuts = 60;
    constexpr double kOnSurface = 1.0e-10; // yield value on the surface: a share of its size (about 1)
    for (int k = 0; k < kMaxCuts; ++k) {
        double g = 0.0, G[6] = {}, H[2] = {};
        SPUSEC(1, F, A.M, A.relpa, up, g, G, H, 0, LPU, e);
        if (e != 0 || !(g > kOnSurface)) break;
        double kg[6];
        for (int i = 0; i < 6; ++i) {
            kg[i] = 0.0;
            for (int j = 0; j < 6; ++j) kg[i] += K[i + 6 * j] * G[j];
        }
        double D = -H[0] * G[3] - H[1] * G[4];
        for (int i = 0; i < 6; ++i) D += G[i] * kg[i];
        if (!(D > 0.0)) break;
        const double dl = g / D;
        double Fn[6];
        for (int i = 0; i < 6; ++i) Fn[i] = F[i] - dl * kg[i];
        if (!in_range(Fn)) break;
        std::copy_n(Fn, 6, F);
        for (int i = 0; i < 6; ++i) up[i] += dl * G[i];
    }
    double taken[6];
    for (int i = 0; i < 6; ++i) {
        taken[i] = A.F[i] - F[i];
        A.dq[i] += taken[i];
        A.dF[i] -= taken[i];
        A.dup[i] += up[i] - A.up[i];
    }
    reactions_follow_return(A, taken, LPU, IERR);
    keep_carried(A);
    std::copy_n(F, 6, A.F);
    std::copy_n(up, 6, A.up);
}

double norm2(const double* X) {
    return std::sqrt(X[0] * X[0] + X[1] * X[1]);
}

// The plastic displacements the flow rule gives along the step's force path, from the forces F0 and
// plastic displacements UP0 at the step's start to the forces F1 at its end, the forces growing in
// proportion, F0 + s (F1 - F0): in sub-increments of s, each with the plastic multiplier that keeps
// the forces on the hardening surface at its end (consistency) and the flow direction averaged over
// its two ends. A footing that first yields within the path flows first along its flow direction at
// that force until its rotation reaches the least one the surfaces take (below it they do not harden);
// the hardening then holds the forces on the surface. Into UP (6); false when the path cannot be
// integrated so: a surface that does not harden (the alternative sand surface, a pure horizontal load
// with no rotation to harden with, a softening one), forces beyond the outer surface, a vertical load
// outside the surfaces' range, or a path that stays inside the surface.
bool flow_along_path(const SpudcanArrays& A, const double* F0, const double* UP0, const double* F1,
                     double* UP, int LPU) {
    double thr = 0.0, thmin = 0.0;
    spudcan_reference_rotation(A.M, A.relpa, thr, thmin);
    const double vpre = A.relpa[spudcan_result_word::kPreload];
    auto in_range = [&](const double* F) { return -F[2] >= 0.0 && -F[2] <= vpre; };
    if (!(thr > 0.0) || !in_range(F0) || !in_range(F1)) return false;
    auto force_at = [&](double S, double* F) {
        for (int i = 0; i < 6; ++i) F[i] = F0[i] + S * (F1[i] - F0[i]);
    };
    int e = 0;
    auto value = [&](const double* F, const double* up) {
        double g = 0.0;
        SPUSEC(0, F, A.M, A.relpa, up, g, nullptr, nullptr, 0, LPU, e);
        return g;
    };
    auto flow = [&](const double* F, const double* up, double* G, double* H) {
        double g = 0.0;
        SPUSEC(1, F, A.M, A.relpa, up, g, G, H, 0, LPU, e);
    };
    std::copy_n(UP0, 6, UP);
    double Fa[6], Fb[6], Ga[6], Ha[2], Gb[6], Hb[2], trial[6];
    // -- where the path reaches the surface, when it starts inside it --
    double s0 = 0.0;
    if (value(F0, UP0) < 0.0) {
        if (!(value(F1, UP0) > 0.0) || e != 0) return false;
        double a = 0.0, b = 1.0;
        for (int k = 0; k < 60 && b - a > 1.0e-15; ++k) {
            const double s = 0.5 * (a + b);
            force_at(s, Fa);
            (value(Fa, UP0) > 0.0 ? b : a) = s;
        }
        s0 = a;
    }
    if (e != 0) return false;
    // the multiplier at which the rotation of UP + MU D reaches THETA (D's rotation not nil)
    auto rotation_reached = [](const double* up, const double* D, double THETA) {
        const double rd = up[3] * D[3] + up[4] * D[4], dd = D[3] * D[3] + D[4] * D[4];
        const double rr = up[3] * up[3] + up[4] * up[4];
        return (-rd + std::sqrt(std::max(0.0, rd * rd - dd * (rr - THETA * THETA)))) / dd;
    };
    constexpr int kSubIncrements = 32;
    constexpr double kOnSurface = 1.0e-12; // yield value on the surface: a share of its size (about 1)
    constexpr double kOuterTol = 1.0e-6;   // the rounding a step cut to the outer surface leaves
    const double ds = (1.0 - s0) / kSubIncrements;
    for (int k = 0; k < kSubIncrements; ++k) {
        force_at(s0 + k * ds, Fa);
        force_at(s0 + (k + 1) * ds, Fb);
        flow(Fa, UP, Ga, Ha);
        if (e != 0) return false;
        if (!(value(Fb, UP) > 0.0)) continue; // no flow in this sub-increment
        const double dd = Ga[3] * Ga[3] + Ga[4] * Ga[4];
        if (!(dd > 0.0)) return false; // no rotation: nothing hardens the surface
        // below the least rotation the surface does not harden: the footing flows at Fa up to it
        if (norm2(UP + 3) < thmin) {
            const double mu = rotation_reached(UP, Ga, thmin);
            for (int i = 0; i < 6; ++i) UP[i] += mu * Ga[i];
            flow(Fa, UP, Ga, Ha);
            if (!(value(Fb, UP) > 0.0)) continue;
        }
        if (!(-Ha[0] * Ga[3] - Ha[1] * Ga[4] > 0.0) || e != 0) return false; // no hardening ahead
        double D[6];
        std::copy_n(Ga, 6, D);
        double mu = 0.0;
        for (int pass = 0; pass < 4; ++pass) {
            if (!(D[3] * D[3] + D[4] * D[4] > 0.0)) return false;
            const double mu_max = rotation_reached(UP, D, thr);
            auto phi = [&](double MU) {
                for (int i = 0; i < 6; ++i) trial[i] = UP[i] + MU * D[i];
                return value(Fb, trial);
            };
            const double top = phi(mu_max);
            if (top > kOuterTol || e != 0) return false; // beyond the outer surface
            mu = mu_max;
            if (top < -kOnSurface) {
                double a = 0.0, b = mu_max;
                for (int it = 0; it < 100 && b - a > 1.0e-15 * b; ++it) {
                    const double m = 0.5 * (a + b);
                    const double g = phi(m);
                    if (std::fabs(g) <= kOnSurface) {
                        a = b = m;
                        break;
                    }
                    (g > 0.0 ? a : b) = m;
                }
                mu = 0.5 * (a + b);
            }
            // the direction averaged over the sub-increment's two ends
            for (int i = 0; i < 6; ++i) trial[i] = UP[i] + mu * D[i];
            flow(Fb, trial, Gb, Hb);
            if (e != 0) return false;
            for (int i = 0; i < 6; ++i) D[i] = 0.5 * (Ga[i] + Gb[i]);
        }
        for (int i = 0; i < 6; ++i) UP[i] += mu * D[i];
    }
    return true;
}

// The slip and the vertical plastic displacement of a plastic step follow the rotation in the ratio the
// flow rule gives along the step's force path. The equilibrium iterations find the rotation (the
// surface hardens with it, so the forces fix it), but the slip they add comes with the flow direction
// at each iterate's forces, mostly the end's: over a step that ratio lags or leads the path's, and the
// slip at a level then depends on the steps taken to it. From the forces and plastic displacements at
// the step's start to its forces now, the slip and vertical plastic displacement are integrated along
// the path and scaled to the rotation the iterations found; the forces follow from the elastic part of
// the displacement, and the next iteration rebalances the node. Nothing changes when the path cannot
// be integrated (flow_along_path).
void slip_along_path(const SpudcanArrays& A, int LPU) {
    double up[6];
    if (!flow_along_path(A, A.trla + kStepForces, A.trla + kStepPlastic, A.F, up, LPU)) return;
    const double* up0 = A.trla + kStepPlastic;
    const double dr[2] = {up[3] - up0[3], up[4] - up0[4]}, dn[2] = {A.up[3] - up0[3], A.up[4] - up0[4]};
    const double path = norm2(dr);
    if (!(path > 0.0)) return;
    const double ratio = norm2(dn) / path;
    for (int i = 0; i < 3; ++i) {
        const double next = up0[i] + ratio * (up[i] - up0[i]);
        A.trla[kOwed + i] += next - A.up[i];
        A.dup[i] += next - A.up[i];
        A.up[i] = next;
    }
}

// The tangent of an iteration after a slip moved along the path: the forces Ke (u - up) fell by Ke d
// (d the displacement moved, which the node owes), and the iteration's residual carries that. The
// surface, its flow and the multiplier correction are taken at the forces the node holds once it has
// moved, F + Ke d, and the correction less the share G'Ke d / D of the owed displacement: the
// iteration then moves the node by d with no plastic flow for it (as an elastic footing), where the
// tangent taken at the forces that fell would be far from the path and could lose the iterations.
void owed_forces(const SpudcanArrays& A, const double* KE, double* F) {
    std::copy_n(A.F, 6, F);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) F[i] += KE[i + 6 * j] * A.trla[kOwed + j];
}

// Without iterations the footing's displacement that its forces ask for and the node has not yet
// made (the owed displacement d) is kept as the forces Ke d it lacks (the carried forces, in the load
// of the next step). The footing's elastic stiffness is diagonal in its axes.
void owed_displacement(const double* KE, const double* CARRIED, double* D) {
    for (int i = 0; i < 6; ++i) D[i] = KE[i + 6 * i] > 0.0 ? CARRIED[i] / KE[i + 6 * i] : 0.0;
}

// The predictor of a step without iterations moves the node by the displacement it owes as an elastic
// footing would (no plastic flow for it: that flow was counted along the path of the step before), and
// by the step's load along the tangent: the multiplier correction is -G'Ke d / D, and the load the
// footing adds to the step is Ke d less that share, Kep d. An elastic footing adds Ke d.
void owed_into_predictor(const SpudcanArrays& A, const double* KE, bool PLASTIC) {
    double d[6];
    owed_displacement(KE, A.trla + kCarriedIn, d);
    std::copy_n(A.trla + kCarriedIn, 6, A.dq);
    A.lambda[0] = 0.0;
    if (!PLASTIC) return;
    A.lambda[0] = -dot(A.trla + 6, d, 6);
    for (int i = 0; i < 6; ++i) A.dq[i] += A.lambda[0] * dot(KE + 6 * i, A.trla, 6);
}

// Without iterations a plastic step solves on a tangent, which holds the flow of the step's start:
// where the footing's surface flattens towards its capacity the flow runs far ahead of it over a
// step, and what the node does not make in the step it owes to the next, down to the last step, to
// the capacity, whose flow is never made. The predictor's stiffness is therefore the secant of the
// path the step is likely to take: the forces asked of the footing grow as in the step before (per
// whole step), from those asked at the step's start, up to the outer surface at most; along that
// path the flow rule gives the plastic displacements dup (flow_along_path), and the stiffness is the
// elastic one with a plastic compliance along g = dup / |dup| that gives dup for that force
// increment dF: Ke - Ke g g' Ke / (g' Ke g + h), h = g' dF / |dup|. Into K and the flow record
// (TRLA 1-6 g, 7-12 g' Ke / D, as the tangent's); false (nothing changed) where the step before
// asked nothing, or the path cannot be integrated, or it asks no flow.
bool secant_stiffness(const SpudcanArrays& A, const double* KE, const double* F0, double* K, int LPU) {
    const double* dF = A.relpa + kLastPath;
    if (std::all_of(dF, dF + 6, [](double x) { return x == 0.0; })) return false;
    double F1[6], up[6], g = 0.0;
    auto at = [&](double S) {
        for (int i = 0; i < 6; ++i) F1[i] = F0[i] + S * dF[i];
    };
    // up to the outer surface: the fraction of the increment at which the forces reach it
    at(1.0);
    if (spudcan_bounding_value(F1, A.M, A.relpa, A.up, g, LPU) == SpudcanBound::kBoundAhead && g > 0.0) {
        double a = 0.0, b = 1.0;
        for (int k = 0; k < 60 && b - a > 1.0e-14; ++k) {
            const double s = 0.5 * (a + b);
            at(s);
            if (spudcan_bounding_value(F1, A.M, A.relpa, A.up, g, LPU) != SpudcanBound::kBoundAhead)
                return false;
            (g > 0.0 ? b : a) = s;
        }
        at(a);
    }
    if (!flow_along_path(A, F0, A.up, F1, up, LPU)) return false;
    double dup[6], n2 = 0.0, gdf = 0.0;
    for (int i = 0; i < 6; ++i) {
        dup[i] = up[i] - A.up[i];
        n2 += dup[i] * dup[i];
    }
    const double n = std::sqrt(n2);
    if (!(n > 0.0)) return false;
    double G[6], kg[6];
    for (int i = 0; i < 6; ++i) {
        G[i] = dup[i] / n;
        gdf += G[i] * (F1[i] - F0[i]);
    }
    if (!(gdf > 0.0)) return false;
    double D = gdf / n;
    for (int i = 0; i < 6; ++i) {
        kg[i] = dot(KE + 6 * i, G, 6);
        D += G[i] * kg[i];
    }
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 6; ++i) K[i + 6 * j] = KE[i + 6 * j] - kg[i] * kg[j] / D;
    for (int i = 0; i < 6; ++i) {
        A.trla[i] = G[i];
        A.trla[6 + i] = kg[i] / D;
    }
    return true;
}

// The forces the step asked of the footing along its path (kLastPath): from those asked at its start
// (its forces and those carried into it) to those asked at its end (with the share 1 - F_STEP of the
// carried forces a step scaled by F_STEP did not apply), over F_STEP when F_STEP is below a half or
// the footing is elastic. A step scaled to next to nothing keeps the last; one turned back keeps none.
void keep_path_increment(const SpudcanArrays& A, double F_STEP) {
    if (!(F_STEP > 1.0e-3)) {
        if (F_STEP < 0.0) std::fill_n(A.relpa + kLastPath, 6, 0.0); // turned back: no path to follow on
        return;
    }
    const double per = F_STEP < 0.5 || A.status == 0 ? 1.0 / F_STEP : 1.0;
    for (int i = 0; i < 6; ++i)
        A.relpa[kLastPath + i] = per * (A.F[i] - F_STEP * A.trla[kCarriedIn + i] - A.trla[kStepForces + i]);
}

// The end of a plastic step without iterations: the forces follow the step's force path, from those
// the footing was asked for at the step's start (its forces and those carried into the step) to those
// asked at its end (with the share 1 - F_STEP of the carried forces a scaled step did not apply), and
// the plastic displacements follow the flow rule along that path (flow_along_path), as with
// iterations. The footing's forces are those of the elastic part of its displacement; what they lack
// of the path's, Ke times the displacement the node owes, is carried into the next step's load. False
// (nothing changed) when the path cannot be integrated so.
bool follow_path(const SpudcanArrays& A, double F_STEP, int LPU, int& IERR) {
    double F0[6], F1[6], up[6], K[36];
    for (int i = 0; i < 6; ++i) {
        F0[i] = A.trla[kStepForces + i] + A.trla[kCarriedIn + i];
        F1[i] = A.F[i] + (1.0 - F_STEP) * A.trla[kCarriedIn + i];
    }
    if (!flow_along_path(A, F0, A.trla + kStepPlastic, F1, up, LPU)) return false;
    if (!elastic_stiffness(A, K, LPU, IERR)) return false;
    for (int i = 0; i < 6; ++i) {
        A.dup[i] += up[i] - A.up[i];
        A.up[i] = up[i];
    }
    double Fe[6];
    SPKDIF(A.u, A.up, K, Fe);
    for (int i = 0; i < 6; ++i) {
        A.dF[i] += Fe[i] - A.F[i];
        A.F[i] = Fe[i];
        A.dq[i] = F1[i] - Fe[i];
    }
    keep_carried(A);
    return true;
}

} // namespace

SpudcanArrays spudcan_arrays(std::int32_t* IW, double* RW, int IEL) {
    SpudcanArrays A;
    A.iel = IEL;
    const auto mpmnpc = ar_ref<const I32>(IW, RW, "MPMNPC");
    A.first = mpmnpc(IEL);
    A.nn = mpmnpc(IEL + 1) - A.first;
    ZERIN_REQUIRE(A.nn >= 1, "spudcan element without a node");
    const int mat = ar_ref<const I32>(IW, RW, "MELMAT")(IEL);
    ZERIN_REQUIRE(MAXDIM.MXMAPR >= spudcan_word::kSoilCode + 1 &&
                      MAXDIM.MXELRE >= spudcan_result_word::kSpudcanWords,
                  "spudcan records shorter than their words");
    A.M = entries(IW, RW, "TMAPA", static_cast<std::int64_t>(MAXDIM.MXMAPR) * (mat - 1) + 1, MAXDIM.MXMAPR);
    A.relpa =
        entries(IW, RW, "RELPA", static_cast<std::int64_t>(MAXDIM.MXELRE) * (IEL - 1) + 1, MAXDIM.MXELRE);
    const int pv = ar_ref<const I32>(IW, RW, "MPEVEC")(IEL);
    A.F = entries(IW, RW, "TFLE", pv, 6);
    A.dF = entries(IW, RW, "TDFLE", pv, 6);
    A.u = entries(IW, RW, "TULE", pv, 6);
    A.du = entries(IW, RW, "TDULE", pv, 6);
    A.up = entries(IW, RW, "TUPLE", pv, 6);
    A.dup = entries(IW, RW, "TDUPLE", pv, 6);
    A.dq = entries(IW, RW, "DQL", pv, 6);
    const std::int64_t n6 = 6LL * A.nn;
    A.eskel = entries(IW, RW, "ESKEL", ar_ref<const I32>(IW, RW, "MPESEL")(IEL), n6 * n6);
    A.trla = entries(IW, RW, "TRLA", 54LL * (IEL - 1) + 1, 54);
    A.lambda = entries(IW, RW, "LAMBDA", 3LL * (IEL - 1) + 1, 3);
    const std::int64_t nul = 6LL * MAXDIM.MXNPEL;
    A.ul = entries(IW, RW, "UL", nul * (IEL - 1) + 1, 6);
    A.upl = entries(IW, RW, "UPL", nul * (IEL - 1) + 1, 6);
    A.trot = entries(IW, RW, "TROT", 9LL * (IEL - 1) + 1, 9);
    static const I32 kNoOffsets[1] = {0};
    const auto melecc = ar_opt<const I32>(IW, RW, "MELECC");
    A.iecc = melecc ? melecc.at(A.first) : kNoOffsets;
    A.ecc = ar_opt<const double>(IW, RW, "ECC").data();
    A.trot_all = ar_ref<const double>(IW, RW, "TROT").data();
    A.mnpc = ar_ref<const I32>(IW, RW, "MNPC").data();
    A.mpmnpc = mpmnpc.data();
    A.mnt = ar_opt<const I32>(IW, RW, "MNT").data();
    const auto mmfail = ar_opt<const I32>(IW, RW, "MMFAIL");
    A.status = mmfail ? mmfail(IEL) : 0;
    if (const auto mpdofs = ar_opt<const I32>(IW, RW, "MPDOFS"); mpdofs) {
        const auto madof = ar_ref<const I32>(IW, RW, "MADOF");
        const int node = A.mnpc[A.first - 1], d1 = madof(node), d2 = std::min(madof(node + 1), d1 + 6);
        for (std::int64_t k = 1; k <= ar_len(IW, "MPDOFS"); ++k)
            if (mpdofs(k) >= d1 && mpdofs(k) < d2) A.prescribed[mpdofs(k) - d1] = A.moved = true;
        if (A.moved) {
            if (ar_opt<double>(IW, RW, "REAC")) A.reac = entries(IW, RW, "REAC", 6LL * (node - 1) + 1, 6);
            if (A.mnt != nullptr && A.mnt[node - 1] > 0)
                A.node_axes = A.trot_all + 9LL * (A.mnt[node - 1] - 1);
        }
    }
    return A;
}

void spudcan_carried_forces_at_restart(std::int32_t* IW, double* RW) {
    if (SIZCTL.ITMAX != 0) return;
    const auto meltyp = ar_ref<const I32>(IW, RW, "MELTYP");
    for (int e = 1; e <= SIZCTL.NEL; ++e) {
        if (meltyp(e) != kSpudcanType) continue;
        const SpudcanArrays A = spudcan_arrays(IW, RW, e);
        std::copy_n(A.relpa + kCarried, 6, A.dq);
        std::copy_n(A.relpa + kCarried, 6, A.trla + kCarriedIn);
    }
}

void SPUCEL(std::int32_t* IW, double* RW, std::string_view INSTR, int IEL, int& A6, int A7, double* A8,
            double* /*A9*/, int LPU, int& IERR) {
    // The words in the order they are compared, each on its own leading characters.
    enum Word { kCalc, kRecall, kFull, kUnload, kScale, kTotals, kStatus, kNone };
    static constexpr std::string_view kWords[] = {"**Calculate stiffness**",   "**Recall stiffness**",
                                                  "**Full increment**",        "**Elastic unloading ?**",
                                                  "**Scale increment**",       "**Update totals**",
                                                  "**Update material status**"};
    int w = kCalc;
    while (w < kNone && !instr_is(INSTR, kWords[w])) ++w;
    if (w == kNone) {
        unit_write(LPU, "** UNKNOWN INSTRUCTION: **");
        unit_write(LPU, instr_word(INSTR));
        --IERR; // an ignored word would leave the element's state behind the step
        return;
    }
    ZERIN_REQUIRE(A8 != nullptr || w == kFull || w == kStatus, "spudcan instruction without its value A8");
    const SpudcanArrays A = spudcan_arrays(IW, RW, IEL);
    int e = 0;
    switch (w) {
    case kCalc:
        SPDC01(A, A6, A7, A8, LPU, e);
        break;
    case kRecall:
        SPDC02(A, A8, LPU, e);
        break;
    case kFull:
        SPDC03(IW, RW, A, A6, A7, LPU, e);
        break;
    case kUnload:
        SPDC08(IW, RW, A, A6, *A8, LPU, e);
        break;
    case kScale:
        SPDC04(A, A6, A7, *A8, LPU, e);
        break;
    case kTotals:
        SPDC05(A, A6, *A8, LPU, e);
        break;
    default:
        SPDC07(A, A6, A7, LPU, e);
        IERR += e; // the status update reports through the yield function's messages only
        return;
    }
    if (e != 0) {
        for (const std::string& l :
             {std::string(), std::string(), std::string("  *** ERROR IN ROUTINE SPUCEL ***"), std::string(),
              std::string(), "       Occured during execution of instruction :" + instr_word(INSTR),
              std::string()})
            unit_write(LPU, l);
        --e;
    }
    IERR += e;
}

void SPDC01(const SpudcanArrays& A, int ITER, int MMFAIL, double* EK, int LPU, int& IERR) {
    double K[36];
    int e = 0;
    ELSPST(A.M, A.relpa, K, LPU, e);
    if (e != 0) return handler_failed("SPDC01", "SPELST", LPU, IERR);
    if (MMFAIL == 1) {
        const bool owed =
            ITER > 0 && std::any_of(A.trla + kOwed, A.trla + kOwed + 6, [](double d) { return d != 0.0; });
        double ke[36], F[6];
        std::copy_n(K, 36, ke);
        if (owed)
            owed_forces(A, ke, F);
        else
            std::copy_n(A.F, 6, F);
        // without iterations the footing is asked for its forces and those it lacks (carried)
        if (ITER == 0 && SIZCTL.ITMAX == 0 && !A.moved)
            for (int i = 0; i < 6; ++i) F[i] += A.trla[kCarriedIn + i];
        SPPLST(F, A.M, A.relpa, A.up, A.dq, A.trla, A.lambda, ITER, K, LPU, e);
        if (e != 0) return handler_failed("SPDC01", "SPPLST", LPU, IERR);
        if (owed) {
            A.lambda[0] -= dot(A.trla + 6, A.trla + kOwed, 6);
            for (int i = 0; i < 6; ++i) A.dq[i] = A.lambda[0] * dot(ke + 6 * i, A.trla, 6);
        }
    }
    if (ITER == 0 && SIZCTL.ITMAX == 0 && !A.moved) {
        double ke[36];
        if (!elastic_stiffness(A, ke, LPU, IERR)) return;
        if (MMFAIL == 1) {
            double F0[6];
            for (int i = 0; i < 6; ++i) F0[i] = A.F[i] + A.trla[kCarriedIn + i];
            secant_stiffness(A, ke, F0, K, LPU);
        }
        owed_into_predictor(A, ke, MMFAIL == 1);
    }
    std::fill_n(A.trla + kOwed, 6, 0.0);
    std::copy_n(K, 36, A.eskel);
    std::copy_n(K, 36, EK);
    to_equation_axes(A, EK, "SPDC01", LPU, IERR);
}

void SPDC02(const SpudcanArrays& A, double* EK, int LPU, int& IERR) {
    const int n6 = 6 * A.nn;
    std::copy_n(A.eskel, n6 * n6, EK);
    to_equation_axes(A, EK, "SPDC02", LPU, IERR);
}

void SPDC03(std::int32_t* IW, double* RW, const SpudcanArrays& A, int ITER, int MMFAIL, int LPU, int& IERR) {
    if (!gather_local(IW, RW, A, "SPDC03", LPU, IERR)) return;
    // -- plastic displacement increment along the flow direction --
    std::fill_n(A.dup, 6, 0.0);
    if (MMFAIL == 1) {
        double dl = dot(A.trla + 6, A.du, 6);
        if (ITER > 0 || SIZCTL.ITMAX == 0) dl += A.lambda[0];
        for (int i = 0; i < 6; ++i) A.dup[i] = dl * A.trla[i];
    }
    // -- force increment with the kept stiffness, and the reactions of the node --
    for (int i = 0; i < 6; ++i) {
        A.dF[i] = 0.0;
        for (int j = 0; j < 6; ++j) A.dF[i] += A.eskel[i + 6 * j] * A.du[j];
    }
    // without iterations the predictor's multiplier correction moves the owed displacement with no
    // flow: the force grows with the elastic part of the increment, Ke (du - dup)
    if (MMFAIL == 1 && ITER == 0 && SIZCTL.ITMAX == 0 && A.lambda[0] != 0.0) {
        double ke[36];
        if (!elastic_stiffness(A, ke, LPU, IERR)) return;
        for (int i = 0; i < 6; ++i) A.dF[i] -= A.lambda[0] * dot(ke + 6 * i, A.trla, 6);
    }
    double g[6];
    int e = 0;
    TRAVLG(1, 6, A.iecc, A.trot, A.ecc, A.dF, g, LPU, e);
    if (e != 0) return handler_failed("SPDC03", "TRAVLG", LPU, IERR);
    const int node = ar_ref<const I32>(IW, RW, "MNPC")(A.first);
    double* dreac = entries(IW, RW, "DREAC", 6LL * (node - 1) + 1, 6);
    for (int i = 0; i < 6; ++i) dreac[i] += g[i];
}

void SPDC08(std::int32_t* IW, double* RW, const SpudcanArrays& A, int& IUNLOD, double DELTALAMBDA, int LPU,
            int& IERR) {
    if (!gather_local(IW, RW, A, "SPDC08", LPU, IERR)) return;
    const double dl = dot(A.trla + 6, A.du, 6) + (SIZCTL.ITMAX == 0 ? A.lambda[0] : 0.0);
    if (dl * DELTALAMBDA < 0.0) IUNLOD = 1;
}

namespace {

// A footing whose forces are on its outer surface to this share of the surface's size (about 1), the
// rounding a step cut to it leaves, carries its capacity.
constexpr double kOnOuterSurface = 1.0e-6;

// Without iterations the footing's forces lag the load by the forces its last return carried into
// this step (DQL, in the step's load): the forces the load asks of it are F + DQL at the step's start,
// and the increment that asks for more is dF - DQL (the carried share of dF only makes up the lag).
void asked_forces(const SpudcanArrays& A, int NITER, double* F0, double* dF) {
    for (int i = 0; i < 6; ++i) {
        const double lag = NITER == 0 ? A.trla[kCarriedIn + i] : 0.0;
        F0[i] = A.F[i] + lag;
        dF[i] = A.dF[i] - lag;
    }
}

// A plastic footing hardens from its first yield towards its outer surface, which it reaches, with
// its plastic rotation at the reference, at its capacity: there it has no stiffness left along its
// flow. The fraction of the increment at which the force path F + ALPHA dF asked of it reaches that
// outer surface is where the step ends: a step that ran past it would find no equilibrium (with
// iterations) or leave the footing above its capacity (without them), and the capacity would be
// named at a level that depends on the step. 1 when the increment stays inside the outer surface,
// when the footing is on it already (the step goes on and finds no stiffness there), or when the
// footing has no surface ahead to harden to.
double fraction_to_capacity(const SpudcanArrays& A, int NITER, int LPU) {
    double F0[6], dF[6];
    asked_forces(A, NITER, F0, dF);
    double g = 0.0;
    if (spudcan_bounding_value(F0, A.M, A.relpa, A.up, g, LPU) != SpudcanBound::kBoundAhead ||
        !(g < -kOnOuterSurface))
        return 1.0;
    auto bound_at = [&](double ALPHA, double& G) {
        double Ft[6];
        for (int i = 0; i < 6; ++i) Ft[i] = F0[i] + ALPHA * dF[i];
        return spudcan_bounding_value(Ft, A.M, A.relpa, A.up, G, LPU) == SpudcanBound::kBoundAhead;
    };
    if (!bound_at(1.0, g) || !(g > 0.0)) return 1.0;
    // bisection to the outer surface, to a level of the rounding (the capacity is a level the run
    // names)
    double a = 0.0, b = 1.0;
    for (int k = 0; k < 60 && b - a > 1.0e-14; ++k) {
        const double alpha = 0.5 * (a + b);
        if (!bound_at(alpha, g)) return 1.0;
        (g > 0.0 ? b : a) = alpha;
    }
    return a;
}

} // namespace

bool spudcan_at_capacity(std::int32_t* IW, double* RW, int IEL, bool WIDE, int LPU) {
    const auto mmfail = ar_opt<const I32>(IW, RW, "MMFAIL");
    if (!mmfail || mmfail(IEL) != 1) return false;
    const SpudcanArrays A = spudcan_arrays(IW, RW, IEL);
    double F0[6], dF[6], g = 0.0;
    asked_forces(A, std::abs(SIZCTL.ITMAX), F0, dF);
    const SpudcanBound b = spudcan_bounding_value(F0, A.M, A.relpa, A.up, g, LPU);
    // the tolerance of the status rule: a footing within it of its surface is on it
    const double tol = WIDE ? static_cast<double>(0.0001f) : kOnOuterSurface;
    return b == SpudcanBound::kBoundReached || (b == SpudcanBound::kBoundAhead && g >= -tol);
}

bool spudcan_softens(std::int32_t* IW, double* RW, int IEL, double& THETA, double& THR, int LPU) {
    const auto mmfail = ar_opt<const I32>(IW, RW, "MMFAIL");
    if (!mmfail || mmfail(IEL) != 1) return false;
    const SpudcanArrays A = spudcan_arrays(IW, RW, IEL);
    double thmin = 0.0;
    spudcan_reference_rotation(A.M, A.relpa, THR, thmin);
    THETA = norm2(A.up + 3);
    if (!(THR > 0.0) || !(THETA > thmin) || !(THETA < THR)) return false;
    const double vpre = A.relpa[spudcan_result_word::kPreload];
    if (!(-A.F[2] >= 0.0 && -A.F[2] <= vpre)) return false;
    double g = 0.0, G[6] = {}, H[2] = {};
    int e = 0;
    SPUSEC(1, A.F, A.M, A.relpa, A.up, g, G, H, 0, LPU, e);
    // the flow's share of rotation against the rotation it has: the hardening term -H'G(4,5) < 0
    return e == 0 && A.up[3] * G[3] + A.up[4] * G[4] < 0.0 && -H[0] * G[3] - H[1] * G[4] < 0.0;
}

void SPDC04(const SpudcanArrays& A, int MMFAIL, int NITER, double& DRMIN, int LPU, int& IERR) {
    DRMIN = 1.0;
    if (MMFAIL == 1) {
        DRMIN = fraction_to_capacity(A, NITER, LPU);
        return;
    }
    // Yield value of the trial state at the fraction ALPHA of the increment; false on a failure.
    auto gamma_at = [&](double ALPHA, double& G) {
        double Ft[6], upt[6];
        for (int i = 0; i < 6; ++i) upt[i] = A.up[i] + ALPHA * A.dup[i];
        if (NITER == 0) {
            for (int i = 0; i < 6; ++i) Ft[i] = A.F[i] + ALPHA * A.dF[i];
        } else {
            double ut[6], K[36];
            for (int i = 0; i < 6; ++i) ut[i] = A.u[i] + ALPHA * A.du[i];
            int e = 0;
            ELSPST(A.M, A.relpa, K, LPU, e);
            if (e != 0) {
                handler_failed("SPDC04", "SPELST", LPU, IERR);
                return false;
            }
            SPKDIF(ut, upt, K, Ft);
        }
        int e = 0;
        SPUSEC(0, Ft, A.M, A.relpa, upt, G, nullptr, nullptr, 0, LPU, e);
        if (e != 0) {
            handler_failed("SPDC04", "SPUSEC", LPU, IERR);
            return false;
        }
        return true;
    };
    double g = 0.0;
    if (!gamma_at(1.0, g) || g < 0.0) return;
    // -- bisection on the fraction, 20 halvings at most --
    double a = 0.0, b = 1.0, alpha = 1.0;
    const double bound = A.relpa[spudcan_result_word::kYieldValue] + 0.001;
    for (int k = 0; k < 20; ++k) {
        alpha = 0.5 * (a + b);
        if (!gamma_at(alpha, g)) return; // DRMIN stays 1
        if (g > 0.0)
            b = alpha;
        else
            a = alpha;
        if (std::fabs(g) <= bound) break;
    }
    DRMIN = alpha;
}

void SPDC05(const SpudcanArrays& A, int ITER, double F, int LPU, int& IERR) {
    if (ITER == 0) {
        std::copy_n(A.F, 6, A.trla + kStepForces);
        std::copy_n(A.up, 6, A.trla + kStepPlastic);
        std::fill_n(A.trla + kOwed, 6, 0.0);
    }
    for (int i = 0; i < 6; ++i) {
        A.du[i] *= F;
        A.dup[i] *= F;
        A.dF[i] *= F;
        A.u[i] += A.du[i];
        A.up[i] += A.dup[i];
    }
    if (ITER == 0) {
        for (int i = 0; i < 6; ++i) A.F[i] += A.dF[i];
        if (SIZCTL.ITMAX == 0) {
            // (a step turned back on a falling branch is no path of rising load, and a node moved by
            // prescribed motion cannot make a displacement its footing owes: they are returned)
            keep_path_increment(A, F);
            if (!(F > 0.0 && A.status == 1 && !A.moved && follow_path(A, F, LPU, IERR)))
                return_to_surface(A, F, LPU, IERR);
        }
    } else {
        // after the predictor the force follows from the elastic part of the total displacement
        double K[36];
        if (!elastic_stiffness(A, K, LPU, IERR)) return;
        SPKDIF(A.u, A.up, K, A.F);
        slip_along_path(A, LPU);
        SPKDIF(A.u, A.up, K, A.F);
    }
    std::copy_n(A.u, 6, A.ul);
    std::copy_n(A.up, 6, A.upl);
}

void SPDC07(const SpudcanArrays& A, int& ISTAT, int /*ITER*/, int LPU, int& IERR) {
    double g = 0.0;
    int e = 0;
    SPUSEC(0, A.F, A.M, A.relpa, A.up, g, nullptr, nullptr, 0, LPU, e);
    if (e != 0) {
        IERR += e;
        return;
    }
    if (ISTAT == 0 && g >= -static_cast<double>(0.0001f)) ISTAT = 1;
    A.relpa[spudcan_result_word::kYieldValue] = g;
}

} // namespace zerin
