#include "submodel/submodel_driver.hpp"

#include <algorithm>
#include <string>

#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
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

void IniDMS2(std::int32_t* IWL2, int NIWL2, int NARR, int LPU, int& IERR) {
    int e = 0;
    DMSOPN(IWL2, NIWL2, NARR + 3, 0, LPU, e);
    if (e == 0) ARINIT(IWL2, nullptr, 8, NARR, 1, LPU, e);
    if (e != 0) {
        unit_write(LPU, "");
        unit_write(LPU, "  ***        ERROR IN IniDMS2       ***");
        IERR = -1;
    }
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
