#include "submodel/submodel_driver.hpp"

#include <algorithm>
#include <string>

#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/system.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "submodel/shell_fe_model.hpp"
#include "submodel/shell_mesher.hpp"
#include "submodel/submodel_analysis.hpp"
#include "submodel/submodel_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_values.hpp"
#include "workarray/work_checks.hpp"

namespace zerin {
namespace {

// The units of the sub-model program, kept from the set-up call to the later calls.
struct VorkelUnits {
    int LTO = 6; // screen
};
RunBlock<VorkelUnits> VRKUNT;

constexpr const char* kCopyResults = "**Copy result data    **";

void banner(int LPU, int LTO) {
    for (int lun : {LPU, LTO}) {
        for (int i = 0; i < 3; ++i) unit_write(lun, "");
        unit_write(lun, "  ========  V O R K E L    A N A L Y S I S    F A I L E D    ========");
    }
}

void sizes(int LTO, int NIW, int NIWL, int NIWL2, int W) {
    unit_write(LTO, " Size of  IW    : " + ed::I(NIW, W));
    unit_write(LTO, " Size of  IWL   : " + ed::I(NIWL, W));
    unit_write(LTO, " Size of  IWL2  : " + ed::I(NIWL2, W));
}

// New size of a work array of NOW words: its first free word rounded down to a thousand, plus
// RESERVE; never more than NOW, since the words beyond the block belong to the next sub-model.
int compacted(const std::int32_t* IW, int NOW, int RESERVE) {
    return std::min(NOW, 1000 * (DMSGET(IW, 4) / 1000) + RESERVE);
}

} // namespace

int VORKEL(std::int32_t* IW, double* RW, int NIW, std::int32_t* IWL, double* RWL, int& NIWL,
           std::int32_t* IWL2, double* /*RWL2*/, int& NIWL2, int IDPROG) {
    int LPU = 17;
    int e = 0;
    auto failed = [&] {
        banner(LPU, VRKUNT->LTO);
        return -1;
    };
    if (IDPROG <= 100) {
        // -- set-up: mesh, shell FE model, preparation, result work array, compaction --
        unit_write(kScreenUnit, "");
        unit_write(kScreenUnit, " ------- Entering VORKEL -------- ");
        sizes(kScreenUnit, NIW, NIWL, NIWL2, 10);
        const ArrayInfo s = ar_info(IW, "MSTRU");
        if (s.pos <= 0) return failed();
        Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
        LPU = GTSTRU(mstru, key::LPU, 0, e);
        VRKUNT->LTO = GTSTRU(mstru, key::LTO, 0, e);
        if (e != 0) return failed();
        MKSHLL(IW, RW, LPU, e);
        if (e != 0) return failed();
        MKSHL4(IW, RW, IWL, RWL, NIWL, LPU, e);
        if (e != 0) return failed();
        SUPERMAN(IWL, RWL, 1, LPU, e);
        if (e != 0) return failed();
        VRKASM(IWL, RWL, LPU, e);
        if (e != 0) return failed();
        SUPERMAN(IWL, RWL, 2, LPU, e);
        if (e != 0) return failed();
        VRK_Ini_LocCoo(IWL, RWL, LPU, e);
        if (e != 0) return failed();
        VRK_ini_load(IWL, RWL, LPU, e);
        if (e != 0) return failed();
        VRK_Ini_Elhi(IWL, RWL, LPU, e);
        if (e != 0) return failed();
        IniDMS2(IWL2, NIWL2, 20, LPU, e);
        if (e != 0) return failed();
        VRK_Shrink_IW(IWL, NIWL, IWL2, NIWL2, LPU, e);
        if (e != 0) return failed();
        unit_write(VRKUNT->LTO, "");
        unit_write(VRKUNT->LTO, " ------- Leaving  VORKEL -------- ");
        sizes(VRKUNT->LTO, NIW, NIWL, NIWL2, 8);
        return 0;
    }
    if (IDPROG <= 200) {
        // -- stiffness: the step's error count is the answer, without the banner --
        VRKGlStf(IWL, RWL, IW, RW, LPU, e);
        return e;
    }
    if (IDPROG <= 300) {
        // -- update, then the result arrays into the result work array --
        VRK_Retrack(IWL, RWL, IW, RW, LPU, e);
        if (e == 0) ArMove_2(IWL, IWL2, kCopyResults, LPU, e);
        return e != 0 ? failed() : 0;
    }
    if (IDPROG <= 400) {
        // -- end of the main step: the shells commit their state and give the step's results --
        VRK_RESULT(IWL, RWL, LPU, e);
        if (e == 0) ArMove_2(IWL, IWL2, kCopyResults, LPU, e);
        return e != 0 ? failed() : 0;
    }
    // a task code beyond the four tasks would otherwise return success without doing anything
    error_in(LPU, "VORKEL");
    unit_write(LPU, "   Unknown task code        : " + ed::I(IDPROG, 10));
    return failed();
}

namespace {

// IniDMS2 on a block whose words ZERO_FROM .. ZERO_TO - 1 are zero already: a block too small for
// its index, or one without such words, is opened by the clearing opening (which also words its
// refusal); any other has its words outside them cleared, then its index opened without clearing
// and given the clearing mode the clearing opening leaves: the same words.
void open_dms2(std::int32_t* IWL2, int NIWL2, int NARR, std::int64_t ZERO_FROM, std::int64_t ZERO_TO, int LPU,
               int& IERR) {
    int e = 0;
    const int n = NARR + 3;
    const std::int64_t a = std::max<std::int64_t>(ZERO_FROM, 1),
                       b = std::min<std::int64_t>(ZERO_TO, NIWL2 + 1);
    if (a >= b || n < 11 || NIWL2 < 3 * static_cast<std::int64_t>(n) + 1) {
        DMSOPN(IWL2, NIWL2, n, 0, LPU, e);
    } else {
        zero_memory(IWL2, static_cast<std::size_t>(a - 1) * sizeof(std::int32_t));
        zero_memory(IWL2 + (b - 1), static_cast<std::size_t>(NIWL2 + 1 - b) * sizeof(std::int32_t));
        DMSOPN(IWL2, NIWL2, -n, 0, LPU, e);
        DMSSET(IWL2, 0, 3);
    }
    if (e == 0) ARINIT(IWL2, nullptr, 8, NARR, 1, LPU, e);
    if (e != 0) {
        unit_write(LPU, "");
        unit_write(LPU, "  ***        ERROR IN IniDMS2       ***");
        IERR = -1;
    }
}

// First word (1-based) of the array at POS of a work array, in doubles.
inline std::int64_t first_word(int POS) {
    return 2 * static_cast<std::int64_t>(POS) - 1;
}

} // namespace

void IniDMS2(std::int32_t* IWL2, int NIWL2, int NARR, int LPU, int& IERR) {
    open_dms2(IWL2, NIWL2, NARR, 0, 0, LPU, IERR);
}

void open_exchange(ExchangeMark& MARK, const std::int32_t* IW, std::int64_t TOP, int POS, std::int32_t* IWX,
                   int NWX, int NARR, int LPU, int& IERR) {
    // -- the words of the exchange array known zero: the mark's, less those booked over since --
    std::int64_t from = 0, to = 0; // in words of the exchange array
    if (MARK.block == IW && TOP > 0) {
        const std::int64_t s0 = first_word(POS);
        from = std::max(MARK.zero_from, TOP) - s0 + 1;
        to = MARK.zero_to - s0 + 1;
    }
#ifdef ZERIN_CHECKED
    // every 8th opening that leaves words uncleared holds the mark against them
    if (std::max<std::int64_t>(from, 1) < std::min<std::int64_t>(to, NWX + 1) && MARK.openings++ % 8 == 0) {
        const std::int64_t a = std::max<std::int64_t>(from, 1), b = std::min<std::int64_t>(to, NWX + 1);
        ZERIN_ASSERT(std::all_of(IWX + (a - 1), IWX + (b - 1), [](std::int32_t w) { return w == 0; }),
                     "open_exchange: a word of the exchange array kept as zero is not");
    }
#endif
    // until this call records its own mark, no word is known zero
    MARK.block = nullptr;
    open_dms2(IWX, NWX, NARR, from, to, LPU, IERR);
}

void exchange_closed(ExchangeMark& MARK, const std::int32_t* IW, int POS, const std::int32_t* IWX, int NWX) {
    // the index and every array booked since the opening lie below the manager's high-water mark
    const std::int64_t used = std::min(NWX, std::max(DMSGET(IWX, 6), DMSGET(IWX, 4) - 1));
    MARK.block = IW;
    MARK.zero_from = first_word(POS) + used;
    MARK.zero_to = first_word(POS) + NWX;
}

void exchange_released(ExchangeMark& MARK, const std::int32_t* IW, bool RELEASED) {
    if (!RELEASED) MARK.block = nullptr;
    dms_watch_top(IW);
}

void VRK_Shrink_IW(std::int32_t* IWL, int& NIWL, std::int32_t* IWL2, int& NIWL2, int LPU, int& IERR) {
    const int LTO = VRKUNT->LTO;
    auto fail = [&] {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN VRK_Shrink_IW **** ");
        IERR = -1;
    };
    NIWL = compacted(IWL, NIWL, 9000);
    DMSUPD(IWL, NIWL);
    if (DMSSTA(IWL) != 0) return fail();
    unit_write(LTO, "");
    unit_write(LTO, "");
    unit_write(LTO, "Size of Local IW  before move: " + ed::I(NIWL, 7));
    const int whole2 = NIWL2;
    NIWL2 = compacted(IWL2, whole2, 2000);
    unit_write(LTO, "Size of Local IW2 before move: " + ed::I(NIWL2, 7));
    unit_write(LTO, "");
    int e = 0;
    ArMove_2(IWL, IWL2, kCopyResults, LPU, e);
    if (e != 0) return fail();
    NIWL = compacted(IWL, NIWL, 9000);
    DMSUPD(IWL, NIWL);
    if (DMSSTA(IWL) != 0) return fail();
    unit_write(LTO, "Size of Local IW  after  move: " + ed::I(NIWL, 7));
    NIWL2 = compacted(IWL2, whole2, 2000);
    DMSUPD(IWL2, NIWL2);
    if (DMSSTA(IWL2) != 0) return fail();
    unit_write(LTO, "Size of Local IW2 after  move: " + ed::I(NIWL2, 7));
    unit_write(LTO, "");
    unit_write(LTO, "");
}

} // namespace zerin
