#include "analysis/surface_checks.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/element_state_checks.hpp"
#include "analysis/setup_access.hpp"
#include "analysis/spring_curve_walk.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/element_words.hpp"
#include "common/nearest_integer.hpp"
#include "elements/fibre/beam_record.hpp"
#include "elements/shell/corot_shell.hpp"
#include "elements/spring/spring_formulation2.hpp"
#include "model/temperature_curves.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// Whether the run has named a state outside its surface, or a spring off its curve, on the screen.
RunBlock<bool> SURFWARNED;
RunBlock<bool> CURVWARNED;
// The same for each kind of kStateCheckKinds.
constexpr int kKinds = static_cast<int>(std::size(kStateCheckKinds));
RunBlock<std::array<bool, kKinds>> KINDWARNED;

constexpr int kBeam = 15; // element type of the beam

// The element arrays the checks read, looked up once per check; those a model may not have are
// empty views.
struct ElementViews {
    Ref1<const std::int32_t> meltyp, melpas, mfract, melmod, melmat, melex, mpmnpc, mnpc, mnpex, mpelhi,
        mpevec, melhin, matyp, matdep;
    Ref1<const double> tmapa, elhist, tfle, ul, relpa, tuple, tmpdep;
    ElementViews(std::int32_t* IW, double* RW)
        : meltyp(ar_opt<const std::int32_t>(IW, RW, "MELTYP")),
          melpas(ar_opt<const std::int32_t>(IW, RW, "MELPAS")),
          mfract(ar_opt<const std::int32_t>(IW, RW, "MFRACT")),
          melmod(ar_opt<const std::int32_t>(IW, RW, "MELMOD")),
          melmat(ar_opt<const std::int32_t>(IW, RW, "MELMAT")),
          melex(ar_opt<const std::int32_t>(IW, RW, "MELEX")),
          mpmnpc(ar_opt<const std::int32_t>(IW, RW, "MPMNPC")),
          mnpc(ar_opt<const std::int32_t>(IW, RW, "MNPC")),
          mnpex(ar_opt<const std::int32_t>(IW, RW, "MNPEX")),
          mpelhi(ar_opt<const std::int32_t>(IW, RW, "MPELHI")),
          mpevec(ar_opt<const std::int32_t>(IW, RW, "MPEVEC")),
          melhin(ar_opt<const std::int32_t>(IW, RW, "MELHIN")),
          matyp(ar_opt<const std::int32_t>(IW, RW, "MATYP")),
          matdep(ar_opt<const std::int32_t>(IW, RW, "MATDEP")), tmapa(ar_opt<const double>(IW, RW, "TMAPA")),
          elhist(ar_opt<const double>(IW, RW, "ELHIST")), tfle(ar_opt<const double>(IW, RW, "TFLE")),
          ul(ar_opt<const double>(IW, RW, "UL")), relpa(ar_opt<const double>(IW, RW, "RELPA")),
          tuple(ar_opt<const double>(IW, RW, "TUPLE")), tmpdep(ar_opt<const double>(IW, RW, "TMPDEP")) {}
    // whether the element arrays every check reads are there
    bool ready() const { return meltyp && melmat && melex && mpmnpc && mnpc && mnpex && tmapa; }
    // element E takes part in the analysis (not passive, not fractured)
    bool active(int E) const { return !(melpas && melpas(E) > 0) && !(mfract && mfract(E) > 0); }
    // external number of the first node of element E
    int node(int E) const { return mnpex(mnpc(mpmnpc(E))); }
    // material column M (1-based, MXMAPR words)
    const double* material(int M) const {
        return view_span(tmapa, std::int64_t{MAXDIM.MXMAPR} * (M - 1) + 1, MAXDIM.MXMAPR);
    }
    // history record of element E and its length (nullptr when it has none)
    const double* history(int E, int& LEN) const {
        LEN = mpelhi && elhist ? mpelhi(E + 1) - mpelhi(E) : 0;
        return LEN > 0 ? view_span(elhist, mpelhi(E), LEN) : nullptr;
    }
};

// The states a step found off their surface or curve: what the run keeps of them and where it says so.
struct Found {
    std::string lines; // one line per state, each ended by a new line
    int count = 0, worst_el = 0, worst_nd = 0;
    double worst = 0.0;
    // One more state: its LINE, and its VALUE at element EL, node ND for the worst.
    void add(const std::string& LINE, double VALUE, int EL, int ND) {
        lines += LINE + "\n";
        ++count;
        if (VALUE > worst) {
            worst = VALUE;
            worst_el = EL;
            worst_nd = ND;
        }
    }
};

// Names the states F of accepted step STEP on the listing LPU under the line WHAT (after the step's
// words), on the screen LTO the first time the run finds any of their kind (WARNED, then the line
// LATER), and counts the step in the named values of KEY (KEY "Off" the steps, "Stp" the first step,
// "El", "Nd", "Val" the element, node and value of the worst state of the first step).
void name_found(std::int32_t* IW, double* RW, int STEP, const Found& F, const std::string& WHAT, bool& WARNED,
                const char* LATER, const CheckValueKeys& KEY, int LPU, int LTO) {
    const RunSta& r = RUNSTA;
    const std::string head = "  *** WARNING: STEP" + ed::I(STEP, 7) + " (LOAD COMB." + ed::I(r.ILDCMB, 4) +
                             " STEP" + ed::I(r.ISTEPC, 6) + "):" + ed::I(F.count, 5) + WHAT;
    const bool screen = !WARNED && LTO != LPU;
    for (const int u : {LPU, screen ? LTO : -1}) {
        if (u < 0) continue;
        unit_write(u, "");
        unit_write(u, head);
        std::size_t a = 0;
        for (std::size_t b = F.lines.find('\n'); b != std::string::npos; a = b + 1, b = F.lines.find('\n', a))
            unit_write(u, F.lines.substr(a, b - a));
    }
    if (screen) unit_write(LTO, LATER);
    WARNED = true;
    std::int32_t* mstru = setup::Work{IW, RW, LPU}.mstru();
    const int steps = GTSTRU(mstru, KEY.OFF, LPU);
    PTSTRU(mstru, KEY.OFF, steps + 1, LPU);
    if (steps == 0) {
        PTSTRU(mstru, KEY.STP, STEP, LPU);
        PTSTRU(mstru, KEY.EL, F.worst_el, LPU);
        PTSTRU(mstru, KEY.ND, F.worst_nd, LPU);
        PTTSTR(mstru, KEY.VAL, F.worst, LPU);
    }
}

} // namespace

namespace {

// Calls AT(e, p, f) for each hinge position p (0 end 1, 1 end 2, 2 midspan) of every active beam of
// the classic path whose surface the status update keeps, f its yield function value (RELPA words 8,
// 9, 10); a member failed in tension (state 8) is no longer checked against its surface and carries
// on past it.
template <class At> void each_hinge_state(std::int32_t* IW, double* RW, At&& AT) {
    const Ref1<const std::int32_t> meltyp = ar_opt<const std::int32_t>(IW, RW, "MELTYP");
    const Ref1<const double> relpa = ar_opt<const double>(IW, RW, "RELPA");
    if (!meltyp || !relpa) return;
    const Ref1<const std::int32_t> melpas = ar_opt<const std::int32_t>(IW, RW, "MELPAS");
    const Ref1<const std::int32_t> mfract = ar_opt<const std::int32_t>(IW, RW, "MFRACT");
    const Ref1<const std::int32_t> melmod = ar_opt<const std::int32_t>(IW, RW, "MELMOD");
    const Ref1<const std::int32_t> mmfail = ar_opt<const std::int32_t>(IW, RW, "MMFAIL");
    const std::int64_t mxelre = MAXDIM.MXELRE;
    for (int e = 1; e <= SIZCTL.NEL; ++e) {
        if (meltyp(e) != kBeam || (melpas && melpas(e) > 0) || (mfract && mfract(e) > 0)) continue;
        if ((melmod && melmod(e) >= 1) || (mmfail && std::abs(mmfail(e)) == 8)) continue;
        const std::int64_t w = mxelre * (e - 1);
        for (int p = 0; p < 3; ++p) AT(e, p, relpa(w + 8 + p));
    }
}

} // namespace

double hinge_surface_excess(std::int32_t* IW, double* RW) {
    double worst = 0.0;
    each_hinge_state(IW, RW, [&](int, int, double f) { worst = std::max(worst, f); });
    return worst;
}

int step_surfaces_held(std::int32_t* IW, double* RW, int STEP, double TOL, int LPU, int LTO) {
    if (!ar_opt<const std::int32_t>(IW, RW, "MELTYP") || !ar_opt<const double>(IW, RW, "RELPA")) return 0;
    const Ref1<const std::int32_t> melex = ar_ref<const std::int32_t>(IW, RW, "MELEX");
    const Ref1<const std::int32_t> mpmnpc = ar_ref<const std::int32_t>(IW, RW, "MPMNPC");
    const Ref1<const std::int32_t> mnpc = ar_ref<const std::int32_t>(IW, RW, "MNPC");
    const Ref1<const std::int32_t> mnpex = ar_ref<const std::int32_t>(IW, RW, "MNPEX");
    Found found;
    each_hinge_state(IW, RW, [&](int e, int p, double f) {
        if (!(f > TOL)) return;
        const int node = p < 2 ? mnpex(mnpc(mpmnpc(e) + p)) : 0;
        const std::string where =
            p < 2 ? "END " + std::to_string(p + 1) + " (NODE" + ed::I(node, 8) + ")" : std::string("MIDSPAN");
        found.add("  ELEMENT" + ed::I(melex(e), 9) + "  " + where + "  F =" + ed::F(f, 9, 4), f, melex(e), node);
    });
    if (found.count == 0) return 0;
    name_found(IW, RW, STEP, found,
               " HINGE STATE(S) OUTSIDE THE YIELD SURFACE BY MORE THAN" + ed::F(TOL, 7, 3), *SURFWARNED,
               "  (later steps with such states are named on the listing only)", kSurfaceCheckKeys, LPU, LTO);
    return found.count;
}

namespace {

// The walk of one curve degree of freedom: its curve, read once, and where its rule has it.
struct CurveDof {
    bool ready = false; // curve read and walk started
    bool valid = false; // a curve the walk can read
    SpringBackbone curve;
    SpringWalk walk;
};
// The walks of the run's curve springs, six per element (resized on the first step checked).
RunBlock<std::vector<CurveDof>> SPRWLK;

// Deformation of dof K (0-based) of spring element E of type TYPE: end 2 - end 1 of its local end
// displacements, end 1 for a spring to ground.
double curve_deformation(const Ref1<const double>& UL, int E, int K, int TYPE) {
    const double* u = view_span(UL, 12LL * (E - 1) + 1, 12);
    return TYPE == kNonlinearSpringToGroundType ? u[K] : u[K + 6] - u[K];
}

// A walk started where a restarted run finds its spring: deformation D, force F and the history
// words H (state code, shifted origin, the origin before it) the stored run left.
void walk_from_history(CurveDof& C, double D, double F, const double* H) {
    const SpringBackbone& B = C.curve;
    SpringWalk W;
    W.D = D;
    W.F = F;
    const int code = nint_code(H[0]);
    const double r = code < 0 ? H[1] : 0.0;
    if (std::abs(code) == 2) {
        // on a branch: the side its code names (-1.9 tension, -2.1 compression), else its deformation's
        const int side = code == -2 && H[0] > -1.95   ? 1
                         : code == -2 && H[0] < -2.05 ? -1
                                                      : (D - r > 0.0 ? 1 : -1);
        W.on = side;
        W.c[side > 0 ? 1 : 0] = D - B.branch_at(side, F);
    } else {
        W.r = r;
        W.alpha = F - B.elastic(D - r);
        if (code < 0) {
            // unloading from the side it sits on, or elastic past its shifted origin from the other
            int from = D - r > 0.0 ? 1 : -1;
            if (std::abs(code) == 1) from = -from;
            W.from = from;
            W.c[from > 0 ? 1 : 0] = H[2];
        }
    }
    C.walk = W;
}

} // namespace

int step_springs_on_curves(std::int32_t* IW, double* RW, int STEP, double TOL, int LPU, int LTO) {
    const ElementViews V(IW, RW);
    if (!V.ready() || !V.tfle || !V.ul || !V.mpevec) return 0;
    std::vector<CurveDof>& dofs = *SPRWLK;
    const bool restarted = SIZCTL.IRESTA >= 1;
    Found found;
    for (int e = 1; e <= SIZCTL.NEL; ++e) {
        // the curve springs of the element-type path, a pile's soil springs among them
        const int type = V.meltyp(e);
        if (!is_curve_spring(type)) continue;
        if (!V.active(e) || (V.melmod && V.melmod(e) >= 1)) continue;
        if (dofs.size() < 6 * static_cast<std::size_t>(SIZCTL.NEL))
            dofs.resize(6 * static_cast<std::size_t>(SIZCTL.NEL));
        // the reference material names each dof's curve and its peak force (words 11-16)
        const double* ref = V.material(V.melmat(e));
        const double* forces = view_span(V.tfle, V.mpevec(e), type == kNonlinearSpringToGroundType ? 6 : 12);
        for (int k = 0; k < 6; ++k) {
            const int m = nint_code(ref[spring_word::curve_of(k + 1)]);
            if (m < 1) continue;
            CurveDof& C = dofs[6 * static_cast<std::size_t>(e - 1) + k];
            const double D = curve_deformation(V.ul, e, k, type);
            const double f = forces[type == kNonlinearSpringToGroundType ? k : k + 6];
            if (!C.ready) {
                C.ready = true;
                const double* rec = V.material(m);
                const int n = nint_code(rec[curve_word::kPointCount]);
                C.valid = n >= 1 && curve_word::kPoints + 2 * n <= MAXDIM.MXMAPR &&
                          C.curve.build(n, rec + curve_word::kPoints,
                                        rec[curve_word::kFactorSwitch] > 0.1 ? rec[curve_word::kFactor] : 1.0,
                                        nint_code(rec[curve_word::kKind]) == 4);
                // a restarted run: the walk starts where the first step leaves the spring
                if (C.valid && restarted && C.curve.plastic && V.mpelhi && V.elhist) {
                    walk_from_history(C, D, f, view_span(V.elhist, V.mpelhi(e) + 4LL * k, 4));
                    continue;
                }
            }
            if (!C.valid) continue;
            const double curve = walk_spring_curve(C.curve, C.walk, D);
            double peak = std::fabs(ref[spring_word::peak_of(k + 1)]);
            if (!(peak > 1e-10))
                for (int s = 0; s < 2; ++s)
                    for (double p : C.curve.p[s]) peak = std::max(peak, std::fabs(p));
            if (!(peak > 1e-10)) continue;
            const double off = std::fabs(f - curve) / peak;
            if (!(off > TOL)) continue;
            const int node = V.node(e);
            found.add("  ELEMENT" + ed::I(V.melex(e), 9) + "  NODE" + ed::I(node, 8) + "  DOF" +
                          ed::I(k + 1, 2) + "  FORCE =" + ed::E(f, 12, 4) + "  CURVE =" + ed::E(curve, 12, 4),
                      off, V.melex(e), node);
        }
    }
    if (found.count == 0) return 0;
    name_found(IW, RW, STEP, found,
               " SPRING FORCE(S) OFF THEIR CURVE BY MORE THAN" + ed::F(TOL, 7, 3) + " OF THE PEAK FORCE",
               *CURVWARNED, "  (later steps with such forces are named on the listing only)",
               kSpringCurveCheckKeys, LPU, LTO);
    return found.count;
}

namespace {

// Kinds of step_element_states_held, as kStateCheckKinds orders them.
enum Kind { kSpudcan, kJointSpring, kCuttingPlane, kFriction, kLineSpring, kFibre, kShell };

// The words after the step on each kind's warning line; the line that closes it on the screen.
std::string kind_heading(int KIND, double TOL) {
    const std::string t = ed::F(TOL, 7, 3);
    switch (KIND) {
    case kSpudcan:
        return " SPUDCAN STATE(S) OUTSIDE THE YIELD SURFACE BY MORE THAN" + t;
    case kJointSpring:
        return " JOINT SPRING STATE(S) OUTSIDE THE CAPACITY SURFACE BY MORE THAN" + t;
    case kCuttingPlane:
        return " SPRING FORCE(S) BEYOND THE CAPACITY CURVE BY MORE THAN" + t + " OF THE REFERENCE FORCE";
    case kFriction:
        return " FRICTION FORCE(S) ABOVE THE FRICTION LIMIT BY MORE THAN" + t + " OF THE LIMIT";
    case kLineSpring:
        return " LINE-SPRING STATE(S) OUTSIDE THE LIGAMENT YIELD SURFACE BY MORE THAN" + t;
    case kFibre:
        return " FIBRE STRESS(ES) OFF THE MATERIAL CURVE BY MORE THAN" + t + " OF THE YIELD STRESS";
    default:
        return " SHELL STATE(S) OUTSIDE THE YIELD SURFACE (FY/1.12) BY MORE THAN" + t;
    }
}

// A value as the lines print it: F9.4, or E12.4 where F9.4 has no room.
std::string value_text(double V) {
    return std::fabs(V) < 999.0 ? ed::F(V, 9, 4) : ed::E(V, 12, 4);
}

bool is_spring_type(int TYPE) {
    return is_spring_family(TYPE);
}

} // namespace

int step_element_states_held(std::int32_t* IW, double* RW, int STEP, double TOL, int LPU, int LTO,
                             const std::vector<ShellStateOff>& SUBSHELLS) {
    const ElementViews V(IW, RW);
    if (!V.ready()) return 0;
    const int mxmapr = MAXDIM.MXMAPR, mxelre = MAXDIM.MXELRE;
    Found found[kKinds];
    for (int e = 1; e <= SIZCTL.NEL; ++e) {
        if (!V.active(e)) continue;
        const int type = V.meltyp(e), mod = V.melmod ? V.melmod(e) : 0;
        const bool spring = is_spring_type(type) && mod >= 1 && mod <= 4;
        const bool fibre = type == kBeam && (mod == 1 || mod == 3 || mod == 5);
        const bool shell = (type == kQuadShellType || type == kTriShellType) && mod == 1;
        if (type != kSpudcanType && !spring && !fibre && !shell) continue;
        const int el = V.melex(e), node = V.node(e), mat = V.melmat(e);
        const std::string head = "  ELEMENT" + ed::I(el, 9);
        const double* material = mat >= 1 ? V.material(mat) : nullptr;
        int hlen = 0;
        const double* H = V.history(e, hlen);

        // -- spudcans: the footing's forces on its yield surface --
        if (type == kSpudcanType) {
            if (!V.tuple || !V.tfle || !V.mpevec || !V.relpa || material == nullptr) continue;
            const double* F = view_span(V.tfle, V.mpevec(e), 6);
            const double* UP = view_span(V.tuple, V.mpevec(e), 6);
            double relpa[14] = {};
            const int nr = std::min(mxelre, 14);
            std::copy_n(view_span(V.relpa, std::int64_t{mxelre} * (e - 1) + 1, nr), nr, relpa);
            const double v = spudcan_state_value(F, UP, material, relpa, LPU);
            if (v > TOL)
                found[kSpudcan].add(head + "  NODE" + ed::I(node, 8) + "  F =" + value_text(v), v, el, node);
            continue;
        }
        if (H == nullptr) continue;

        // -- springs of the element-instruction path, by formulation --
        if (spring && material != nullptr) {
            if (mod == 2 && hlen >= kJointSpringHistory) {
                const double v = joint_spring_state_value(H, material, V.tmapa.data(), mxmapr, LPU);
                if (v > TOL)
                    found[kJointSpring].add(head + "  NODE" + ed::I(node, 8) + "  F =" + value_text(v), v, el,
                                            node);
            } else if (mod == 1 && hlen >= 21) {
                int group = 0;
                const double v = cutting_plane_state_value(H, material, V.tmapa.data(), mxmapr, group);
                if (v > TOL)
                    found[kCuttingPlane].add(head + "  NODE" + ed::I(node, 8) + "  GROUP" + ed::I(group, 2) +
                                                 "  F =" + value_text(v),
                                             v, el, node);
            } else if (mod == 4 && hlen == 60) {
                double fric = 0.0, limit = 0.0;
                const double v = friction_state_value(H, fric, limit);
                if (v > TOL)
                    found[kFriction].add(head + "  NODE" + ed::I(node, 8) + "  FRICTION =" +
                                             ed::E(fric, 12, 4) + "  LIMIT =" + ed::E(limit, 12, 4),
                                         v, el, node);
            } else if (mod == 3 && hlen == 154 && nint_code(H[0]) == 154) {
                double f[2];
                line_spring_state_values(H, f);
                const int p = f[1] > f[0] ? 2 : 1;
                const double v = f[p - 1];
                if (v > TOL)
                    found[kLineSpring].add(head + "  POINT" + ed::I(p, 2) + "  F =" + value_text(v), v, el,
                                           p);
            }
            continue;
        }

        // -- fibre beams: every section point's stress on its material curve --
        if (fibre && material != nullptr && H[0] > 0.0) {
            const int kindm = V.melhin && V.melhin(3 * (e - 1) + 1) == 1 ? 10 : V.matyp ? V.matyp(mat) : 0;
            const BeamRecord R{const_cast<double*>(H)};
            if (kindm != 1 || R.ncomp() < 20) continue;
            const int* dep =
                V.matdep ? view_span(V.matdep, std::int64_t{MAXDIM.MXTHPR} * (mat - 1) + 1, MAXDIM.MXTHPR)
                         : nullptr;
            // the reduction factor of PROPERTY at the point's temperature T (1 below 20 degrees)
            auto factor = [&](const char* PROPERTY, double T) {
                if (T < 20.0 || dep == nullptr || !V.tmpdep) return 1.0;
                int te = 0;
                const double f = TMPRED_2(PROPERTY, T, dep, V.tmpdep.data(), MAXDIM.MXDPPR, LPU, te);
                return te == 0 ? f : 1.0;
            };
            double worst = 0.0;
            int ws = 0, wp = 0;
            for (int st = 1; st <= R.nis(); ++st)
                for (int p = 1; p <= R.nip(); ++p) {
                    const double* S = R.state(R.blockB(), st, p);
                    const double v =
                        fibre_point_state_value(S, material, factor("YIELD", S[4]), factor("EMOD", S[4]));
                    if (v > worst) worst = v, ws = st, wp = p;
                }
            if (worst > TOL)
                found[kFibre].add(head + "  STATION" + ed::I(ws, 3) + "  POINT" + ed::I(wp, 4) +
                                      "  F =" + value_text(worst),
                                  worst, el, wp);
            continue;
        }

        // -- co-rotational shells: the resultants of every stress point on the yield surface --
        if (shell) {
            ShellStressPoints P;
            if (!shell_stress_points(H, P) || P.material_kind != 6) continue;
            double worst = 0.0;
            int wp = 0;
            for (int p = 0; p < P.count; ++p) {
                const double v =
                    shell_point_state_value(P.resultants + 6 * p, P.plastic[5 * p], P.material, P.thickness);
                if (v > worst) worst = v, wp = p + 1;
            }
            if (worst > TOL)
                found[kShell].add(head + "  POINT" + ed::I(wp, 2) + "  F =" + value_text(worst), worst, el,
                                  wp);
        }
    }
    // -- the shells of the sub-models, found by their own walk --
    for (const ShellStateOff& o : SUBSHELLS)
        if (o.value > TOL)
            found[kShell].add("  ELEMENT" + ed::I(o.beam, 9) + "  SUB-MODEL SHELL" + ed::I(o.shell, 7) + "  POINT" +
                                  ed::I(o.point, 2) + "  F =" + value_text(o.value),
                              o.value, o.beam, o.point);
    int total = 0;
    for (int k = 0; k < kKinds; ++k) {
        if (found[k].count == 0) continue;
        total += found[k].count;
        name_found(IW, RW, STEP, found[k], kind_heading(k, TOL), (*KINDWARNED)[k],
                   "  (later steps with such states are named on the listing only)", kStateCheckKinds[k].keys,
                   LPU, LTO);
    }
    return total;
}

} // namespace zerin
