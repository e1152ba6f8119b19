#include "analysis/surface_checks.hpp"

#include <cmath>
#include <cstdlib>
#include <string>

#include "analysis/setup_access.hpp"
#include "common/control_blocks.hpp"
#include "common/nearest_integer.hpp"
#include "elements/spring/spring_curves.hpp"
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

constexpr int kBeam = 15; // element type of the beam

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
// LATER), and counts the step in the named values NAMES (steps, first step, element, node, value of
// the worst state of the first step).
void name_found(std::int32_t* IW, double* RW, int STEP, const Found& F, const std::string& WHAT, bool& WARNED,
                const char* LATER, const char* const (&NAMES)[5], int LPU, int LTO) {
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
    const int steps = GTSTRU(mstru, NAMES[0], LPU);
    PTSTRU(mstru, NAMES[0], steps + 1, LPU);
    if (steps == 0) {
        PTSTRU(mstru, NAMES[1], STEP, LPU);
        PTSTRU(mstru, NAMES[2], F.worst_el, LPU);
        PTSTRU(mstru, NAMES[3], F.worst_nd, LPU);
        PTTSTR(mstru, NAMES[4], F.worst, LPU);
    }
}

} // namespace

int step_surfaces_held(std::int32_t* IW, double* RW, int STEP, double TOL, int LPU, int LTO) {
    const Ref1<const std::int32_t> meltyp = ar_opt<const std::int32_t>(IW, RW, "MELTYP");
    const Ref1<const double> relpa = ar_opt<const double>(IW, RW, "RELPA");
    if (!meltyp || !relpa) return 0;
    const Ref1<const std::int32_t> melpas = ar_opt<const std::int32_t>(IW, RW, "MELPAS");
    const Ref1<const std::int32_t> mfract = ar_opt<const std::int32_t>(IW, RW, "MFRACT");
    const Ref1<const std::int32_t> melmod = ar_opt<const std::int32_t>(IW, RW, "MELMOD");
    const Ref1<const std::int32_t> mmfail = ar_opt<const std::int32_t>(IW, RW, "MMFAIL");
    const Ref1<const std::int32_t> melex = ar_ref<const std::int32_t>(IW, RW, "MELEX");
    const Ref1<const std::int32_t> mpmnpc = ar_ref<const std::int32_t>(IW, RW, "MPMNPC");
    const Ref1<const std::int32_t> mnpc = ar_ref<const std::int32_t>(IW, RW, "MNPC");
    const Ref1<const std::int32_t> mnpex = ar_ref<const std::int32_t>(IW, RW, "MNPEX");
    const std::int64_t mxelre = MAXDIM.MXELRE;
    Found found;
    for (int e = 1; e <= SIZCTL.NEL; ++e) {
        // beams of the classic path whose surfaces the status update keeps; a member failed in
        // tension (state 8) is no longer checked against its surface and carries on past it
        if (meltyp(e) != kBeam || (melpas && melpas(e) > 0) || (mfract && mfract(e) > 0)) continue;
        if ((melmod && melmod(e) >= 1) || (mmfail && std::abs(mmfail(e)) == 8)) continue;
        const std::int64_t w = mxelre * (e - 1);
        // words 8, 9, 10 of the element's parameters: end 1, end 2, midspan
        for (int p = 0; p < 3; ++p) {
            const double f = relpa(w + 8 + p);
            if (!(f > TOL)) continue;
            const int node = p < 2 ? mnpex(mnpc(mpmnpc(e) + p)) : 0;
            const std::string where = p < 2 ? "END " + std::to_string(p + 1) + " (NODE" + ed::I(node, 8) + ")"
                                            : std::string("MIDSPAN");
            found.add("  ELEMENT" + ed::I(melex(e), 9) + "  " + where + "  F =" + ed::F(f, 9, 4), f, melex(e),
                      node);
        }
    }
    if (found.count == 0) return 0;
    static const char* const names[5] = {"SurfOff", "SurfStp", "SurfEl", "SurfNd", "SurfVal"};
    name_found(IW, RW, STEP, found,
               " HINGE STATE(S) OUTSIDE THE YIELD SURFACE BY MORE THAN" + ed::F(TOL, 7, 3), *SURFWARNED,
               "  (later steps with such states are named on the listing only)", names, LPU, LTO);
    return found.count;
}

int step_springs_on_curves(std::int32_t* IW, double* RW, int STEP, double TOL, int LPU, int LTO) {
    const Ref1<const std::int32_t> meltyp = ar_opt<const std::int32_t>(IW, RW, "MELTYP");
    const Ref1<const double> elhist = ar_opt<const double>(IW, RW, "ELHIST");
    const Ref1<const std::int32_t> mpelhi = ar_opt<const std::int32_t>(IW, RW, "MPELHI");
    if (!meltyp || !elhist || !mpelhi) return 0;
    const Ref1<const std::int32_t> melpas = ar_opt<const std::int32_t>(IW, RW, "MELPAS");
    const Ref1<const std::int32_t> mfract = ar_opt<const std::int32_t>(IW, RW, "MFRACT");
    const Ref1<const std::int32_t> melmod = ar_opt<const std::int32_t>(IW, RW, "MELMOD");
    const Ref1<const std::int32_t> mel2pi = ar_opt<const std::int32_t>(IW, RW, "MEL2PI");
    const Ref1<const std::int32_t> melmat = ar_ref<const std::int32_t>(IW, RW, "MELMAT");
    const Ref1<const double> tmapa = ar_ref<const double>(IW, RW, "TMAPA");
    const Ref1<const double> tfle = ar_ref<const double>(IW, RW, "TFLE");
    const Ref1<const double> ul = ar_ref<const double>(IW, RW, "UL");
    const Ref1<const std::int32_t> mpevec = ar_ref<const std::int32_t>(IW, RW, "MPEVEC");
    const Ref1<const std::int32_t> melex = ar_ref<const std::int32_t>(IW, RW, "MELEX");
    const Ref1<const std::int32_t> mpmnpc = ar_ref<const std::int32_t>(IW, RW, "MPMNPC");
    const Ref1<const std::int32_t> mnpc = ar_ref<const std::int32_t>(IW, RW, "MNPC");
    const Ref1<const std::int32_t> mnpex = ar_ref<const std::int32_t>(IW, RW, "MNPEX");
    const int mxmapr = MAXDIM.MXMAPR;
    Found found;
    for (int e = 1; e <= SIZCTL.NEL; ++e) {
        // the curve springs of the element-type path; a pile's soil springs have their own curves
        const int type = meltyp(e);
        if (type != 48 && type != 49 && type != 491) continue;
        if ((melpas && melpas(e) > 0) || (mfract && mfract(e) > 0) || (melmod && melmod(e) >= 1)) continue;
        if (mel2pi && mel2pi(2 * e - 1) > 0) continue;
        const int n = type == 48 ? 6 : 12;
        double corr[12] = {};
        int ierr = 0;
        SPRFOR_CORR(e, view_span(tfle, mpevec(e), n), melmat.data(), tmapa.data(), mxmapr, elhist.data(),
                    mpelhi.data(), ul.data(), type, corr, LPU, ierr);
        if (ierr != 0) continue;
        // the reference material names each dof's curve and its peak force (words 11-16)
        const double* ref = view_span(tmapa, static_cast<std::int64_t>(mxmapr) * (melmat(e) - 1) + 1, 16);
        for (int k = 0; k < 6; ++k) {
            if (nint_code(ref[k]) == 0) continue;
            const double peak = std::fabs(ref[10 + k]);
            if (!(peak > 1e-10)) continue;
            const double off = std::fabs(corr[k]) / peak;
            if (!(off > TOL)) continue;
            const int node = mnpex(mnpc(mpmnpc(e)));
            const double f = view_span(tfle, mpevec(e), n)[k];
            found.add("  ELEMENT" + ed::I(melex(e), 9) + "  NODE" + ed::I(node, 8) + "  DOF" +
                          ed::I(k + 1, 2) + "  FORCE =" + ed::E(f, 12, 4) +
                          "  CURVE =" + ed::E(f - corr[k], 12, 4),
                      off, melex(e), node);
        }
    }
    if (found.count == 0) return 0;
    static const char* const names[5] = {"SprOff", "SprStp", "SprEl", "SprNd", "SprVal"};
    name_found(IW, RW, STEP, found,
               " SPRING FORCE(S) OFF THEIR CURVE BY MORE THAN" + ed::F(TOL, 7, 3) + " OF THE PEAK FORCE",
               *CURVWARNED, "  (later steps with such forces are named on the listing only)", names, LPU,
               LTO);
    return found.count;
}

} // namespace zerin
