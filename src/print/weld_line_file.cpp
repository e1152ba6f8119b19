/*
 * Writes the hot-spot values of the shell elements on weld lines to a text file, one labelled
 * block per shell side at each call. The control words and arrays are checked first, then the file
 * is opened if its unit is closed, the print count is raised and the blocks are written. That
 * count is kept in MSTRU and decides, together with the restart flag, whether a later opening
 * replaces the file or appends to it.
 */
#include "print/weld_line_file.hpp"

#include <string>

#include "analysis/result_channels.hpp"
#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/files.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "print/print_value_keys.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

constexpr int kQuadShell = 24;
constexpr int kTriShell = 25;

// The hot-spot sides: name and column of the element result table (values at local node 1).
struct Side {
    const char* name;
    int column;
};
constexpr Side kSides[3] = {{" OverSide ", 21}, {" UnderSide", 22}, {" MidPlane ", 23}};

} // namespace

void WldLin00(std::int32_t* IW, double* RW, int ILDCMB, double ALEVEL, int LPU, int& IERR) {
    IERR = 0;
    // Shared exit for the failures found before the blocks are written: it sets IERR to -1 and
    // reports through a local trace array that carries only the listing unit.
    auto fail = [&] {
        IERR = -1;
        std::int32_t trace[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        TRCSTR(trace, -1, "*** ERROR IN WldLin00 ***", "Store");
    };
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int NEL = GTSTRU(mstru, key::NEL, LPU, e), nEResShl = GTSTRU(mstru, key::nEResShl, LPU, e);
    const int LPUWeld = GTSTRU(mstru, key::LPUWeld, LPU, e), iWeldPri = GTSTRU(mstru, key::iWeldPri, LPU, e);
    const int nF2S = GTSTRU(mstru, key::nF2S_Att, LPU, e), NWMNPC = GTSTRU(mstru, key::NWMNPC, LPU, e);
    // None of the values fetched above is used before this test.
    if (e != 0) return fail();
    // A count of 1 prints OverSide only, 2 adds UnderSide and 3 adds MidPlane; a value outside 1
    // to 3, such as 0, prints all three.
    const int nsides = nF2S >= 1 && nF2S <= 3 ? nF2S : 3;
    if (ar_len(IW, "MELWELD") < 1) return fail();
    const Ref1<const std::int32_t> melweld = ar_ref<const std::int32_t>(IW, RW, "MELWELD");
    int nweld = 0;
    for (int el = 1; el <= NEL; ++el)
        if (melweld(el) > 0) ++nweld;
    // Leaves with IERR 0 before the file is opened or the count raised, and without requiring the
    // arrays checked next.
    if (nweld == 0) return; // weld lines that no shell carries: no shell results to print
    for (const char* name :
         {"MELEX", "MELTYP", "MELRES", "TELRES", "ICRPRE", "MNPEX", "MNPC", "MPMNPC", "MWELDLIN"})
        if (ar_len(IW, name) < 1) return fail();
    // -- the file: a new run starts it afresh, a restart (or a unit closed since) appends to it --
    if (!unit_inquire(LPUWeld).opened) {
        std::string name;
        if (!prefix_file(ar_ref<std::int32_t>(IW, RW, "ICRPRE").data(), ar_len(IW, "ICRPRE"), "_sigWLN.usl",
                         LPU, name))
            return fail();
        // a recalled positive count on a restart would otherwise send the blocks to "fort.N"
        const bool fresh = iWeldPri == 0 && SIZCTL.IRESTA == 0;
        UnitOpen spec;
        spec.file = name;
        spec.status = fresh ? UnitStatus::Replace : UnitStatus::Unknown;
        spec.append = !fresh;
        if (unit_open(LPUWeld, spec) != 0) return fail();
    }
    // Raised only once the unit is open, so a failed first opening leaves the count at 0 and the
    // next attempt can still start the file afresh.
    PTSTRU(mstru, key::iWeldPri, iWeldPri + 1, LPU, e);
    if (e != 0) return fail();
    const Ref1<const std::int32_t> melex = ar_ref<const std::int32_t>(IW, RW, "MELEX");
    const Ref1<const std::int32_t> meltyp = ar_ref<const std::int32_t>(IW, RW, "MELTYP");
    const std::int32_t* mpmnpc = ar_ref<const std::int32_t>(IW, RW, "MPMNPC").data();
    const double* telres = ar_ref<const double>(IW, RW, "TELRES").data();
    for (int s = 0; s < nsides; ++s) {
        const Side& side = kSides[s];
        unit_write(LPUWeld, "");
        unit_write(LPUWeld, " BeginLabel");
        unit_write(LPUWeld, std::string(" Heading  SigWLN Load Case : ") + ed::I(ILDCMB, 3) +
                                " Load Level: " + ed::F(ALEVEL, 8, 3) + " HotSpot:" + side.name);
        for (int el = 1; el <= NEL; ++el) {
            // Both conditions are needed, since the count above accepts any element type with a
            // positive MELWELD entry.
            if ((meltyp(el) != kQuadShell && meltyp(el) != kTriShell) || melweld(el) <= 0) continue;
            // Set again for every element, so each lookup starts from local node 1 whatever the
            // call does with its argument.
            int k = 1;
            // The element is requested by its MELEX number, not by the loop index, and the same
            // number is printed as its label.
            const double v = GTERES(melex(el), k, side.column, melex.data(), mpmnpc, telres, nEResShl, NEL,
                                    NWMNPC, LPU, IERR);
            unit_write(LPUWeld, "   ElementLabel" + ed::I(melex(el), 10) + ed::X(5) + ed::E(v, 12, 5, 0, 1) +
                                    side.name);
        }
        unit_write(LPUWeld, " EndLabel  ");
    }
}

} // namespace zerin
