#include "analysis/surface_checks.hpp"

#include <cstdlib>
#include <string>

#include "analysis/setup_access.hpp"
#include "common/control_blocks.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// Whether the run has named a state outside its surface on the screen.
RunBlock<bool> SURFWARNED;

constexpr int kBeam = 15; // element type of the beam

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
    const RunSta& r = RUNSTA;
    std::string lines;
    int found = 0, worst_el = 0, worst_nd = 0;
    double worst = 0.0;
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
            ++found;
            const int node = p < 2 ? mnpex(mnpc(mpmnpc(e) + p)) : 0;
            const std::string where = p < 2 ? "END " + std::to_string(p + 1) + " (NODE" + ed::I(node, 8) + ")"
                                            : std::string("MIDSPAN");
            lines += "  ELEMENT" + ed::I(melex(e), 9) + "  " + where + "  F =" + ed::F(f, 9, 4) + "\n";
            if (f > worst) {
                worst = f;
                worst_el = melex(e);
                worst_nd = node;
            }
        }
    }
    if (found == 0) return 0;
    const std::string head = "  *** WARNING: STEP" + ed::I(STEP, 7) + " (LOAD COMB." + ed::I(r.ILDCMB, 4) +
                             " STEP" + ed::I(r.ISTEPC, 6) + "):" + ed::I(found, 5) +
                             " HINGE STATE(S) OUTSIDE THE YIELD SURFACE BY MORE THAN" + ed::F(TOL, 7, 3);
    const bool screen = !*SURFWARNED && LTO != LPU;
    for (const int u : {LPU, screen ? LTO : -1}) {
        if (u < 0) continue;
        unit_write(u, "");
        unit_write(u, head);
        std::size_t a = 0;
        for (std::size_t b = lines.find('\n'); b != std::string::npos; a = b + 1, b = lines.find('\n', a))
            unit_write(u, lines.substr(a, b - a));
    }
    if (screen) unit_write(LTO, "  (later steps with such states are named on the listing only)");
    *SURFWARNED = true;
    std::int32_t* mstru = setup::Work{IW, RW, LPU}.mstru();
    int e = 0;
    const int steps = GTSTRU(mstru, "SurfOff", LPU, e);
    PTSTRU(mstru, "SurfOff", steps + 1, LPU, e);
    if (steps == 0) {
        PTSTRU(mstru, "SurfStp", STEP, LPU, e);
        PTSTRU(mstru, "SurfEl", worst_el, LPU, e);
        PTSTRU(mstru, "SurfNd", worst_nd, LPU, e);
        PTTSTR(mstru, "SurfVal", worst, LPU, e);
    }
    return found;
}

} // namespace zerin
