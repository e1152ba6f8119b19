#include "elements/shell/plate_element.hpp"

#include <string>

#include "common/control_blocks.hpp"
#include "common/event_list.hpp"
#include "elements/framework/instruction_words.hpp"
#include "elements/shell/shell_standins.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

namespace {

// The word on its full 40 characters: a longer word that starts like a known one is unknown.
bool is(std::string_view CINSTR, std::string_view LIT) {
    return instr_word(CINSTR) == instr_word(LIT);
}

// Event type and position of a plate that starts to yield.
constexpr int kYieldEvent = 8, kPlatePosition = 4;

} // namespace

void PLATE(std::int32_t* IW, double* RW, std::string_view CINSTR, int IEL, int ITER, int& NDOF, double* EK,
           double* WORK, int LPU, int& IERR) {
    const int before = IERR;
    std::string failed;
    if (is(CINSTR, "**Calculate stiffness**") || is(CINSTR, "**Recall stiffness**")) {
        const bool calc = is(CINSTR, "**Calculate stiffness**");
        NDOF = 24;
        if (calc)
            standin::PLAT01(IW, RW, IEL, ITER, EK, LPU, IERR);
        else
            standin::PLAT02(IW, RW, IEL, EK, LPU, IERR);
        failed = calc ? "PLAT01" : "PLAT02";
        if (IERR == before) {
            standin::PLATDR(EK, 24, LPU, IERR);
            failed = "PLATDR";
        }
    } else if (is(CINSTR, "**Elastic unloading ?**")) {
        standin::PLAT03(IW, RW, IEL, LPU, IERR);
        if (IERR == 0) return;
        failed = "PLAT03";
    } else if (is(CINSTR, "**Any scaling here ?**")) {
        EK[0] = 1.0; // plates never shorten a load step
        standin::PLAT04(IW, RW, IEL, LPU, IERR);
        failed = "PLAT04";
    } else if (is(CINSTR, "**Calculate full increment**")) {
        standin::PLAT05(IW, RW, IEL, WORK, LPU, IERR);
        failed = "PLAT05";
    } else if (is(CINSTR, "**Update status**")) {
        int yield = 0;
        standin::PLAT06(IW, RW, IEL, yield, LPU, IERR);
        if (IERR == 0 && yield == 1) {
            const auto mevent = ar_ref<std::int32_t>(IW, RW, "MEVENT");
            const int cap = static_cast<int>(ar_len(IW, "MEVENT") / 3);
            UPEVEN(RUNSTA.NEVENT, mevent.data(), ar_ref<const std::int32_t>(IW, RW, "MELEX")(IEL),
                   kYieldEvent, kPlatePosition, cap, LPU, IERR);
            failed = "UPEVEN";
        } else {
            failed = "PLAT06";
        }
        if (IERR == 0) return;
    } else if (is(CINSTR, "**Add loadvector**")) {
        standin::PLAT07(IW, RW, IEL, LPU, IERR);
        failed = "PLAT07";
    } else if (is(CINSTR, "**Return Transformed Data**")) {
        standin::PLAT08(IW, RW, IEL, EK, LPU, IERR);
        failed = "PLAT08";
    } else if (is(CINSTR, "**Scale increments and update total**")) {
        standin::PLAT09(IW, RW, IEL, LPU, IERR);
        failed = "PLAT09";
    } else if (is(CINSTR, "**Transfer gravity load to nodes**")) {
        return; // plates carry no gravity load to hand over
    } else {
        unit_write(LPU, "** UNKNOWN INSTRUCTION: **");
        unit_write(LPU, instr_word(CINSTR));
        return;
    }
    if (IERR != 0) {
        unit_write(LPU, "*** ERROR IN PLATE  ***");
        unit_write(LPU, "    Error return from " + failed + " , instruction: " +
                            std::string(CINSTR.substr(0, 40)) + " , element:" + std::to_string(IEL));
    }
}

} // namespace zerin
