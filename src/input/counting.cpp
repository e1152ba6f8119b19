#include "input/counting.hpp"

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/files.hpp"
#include "common/lists.hpp"
#include "common/record_ids.hpp"
#include "input/counting_steps.hpp"
#include "input/input_value_keys.hpp"
#include "input/record_cursor.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/named_values.hpp"

#include <climits>
#include <cstdint>
#include <string>

namespace zerin {

std::int32_t size32(std::int64_t VALUE, std::string_view NAME, std::string_view ROUTINE, int LPU, int& IERR) {
    if (VALUE <= INT32_MAX && VALUE >= INT32_MIN) return static_cast<std::int32_t>(VALUE);
    error_in(LPU, ROUTINE);
    unit_write(LPU, "   Size " + std::string(NAME) +
                        " exceeds the largest 32-bit count: " + std::to_string(VALUE));
    --IERR;
    return 0;
}

int DELIDX(std::string_view KEYWORD, std::int32_t* IDNOCC, std::int32_t* IDFRST, int LPU) {
    int id = 0, ierr = 0;
    GTIDEN(KEYWORD, id, LPU, ierr);
    if (ierr != 0 || id <= 0) return ierr;
    IDNOCC[id - 1] = 0;
    IDFRST[id - 1] = 0;
    return 0;
}

int ITIM22() {
    int y, mo, d, h, mi, se;
    DATTIM(y, mo, d, h, mi, se);
    if (y < 1000) y += 1900;
    return y * 10000 + mo * 100 + d;
}

void ILLVAL(std::string_view NAME, std::string_view TEXT, int IVALUE, int LPU) {
    unit_write(LPU, "*ERROR* in routine " + std::string(NAME));
    unit_write(LPU, TEXT);
    unit_write(LPU, "Illegal value     =" + ed::I(IVALUE, 10));
}

void ILLVLR(std::string_view NAME, std::string_view TEXT, double RVALUE, int LPU) {
    unit_write(LPU, "*ERROR* in routine " + std::string(NAME));
    unit_write(LPU, TEXT);
    unit_write(LPU, "Illegal value     =" + ed::E(RVALUE, 12, 4, 0, 1));
}

void DynRes_Mult01(RecordCursor& REC, int& NWORDS, int& NCHAN, int LPU, int& IERR) {
    NWORDS = 0;
    NCHAN = 0;
    const int n = REC.n();
    const int type = REC.integer(1), code = n >= 2 ? REC.integer(2) : 0;
    if (n < 1 || !REC.ok() || type != 12) {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN DynRes_Mult01    ***");
        IERR = -1;
        return;
    }
    int ndig = 0, dig[6] = {}, ie = 0;
    DOFDEC(code, ndig, dig, LPU, ie);
    if (ie != 0) {
        IERR = -1;
        return;
    }
    NCHAN = (n - 3) * ndig - 1;
    NWORDS = 6 * NCHAN;
}

// ---------------------------------------------------------------------------------------------------
// Counting pass
// ---------------------------------------------------------------------------------------------------

void PROPAR(std::int32_t* IDNOCC, std::int32_t* IDFRST, const std::int32_t* IDLAST, std::int32_t* MSTRU,
            std::int32_t* IW, double* RW, int ISTART, int& IERR, const CountingServices& SERVICES) {
    using namespace counting;
    using Step = StepEnd (*)(CountingPass&);
    static constexpr Step kSteps[] = {
        read_units,
        count_kept_records,
        hide_elastic,
        decide_format,
        count_sesam,
        count_common_records,
        walk_common_records,
        read_zef_counts,
        set_sizes,
        check_commands,
        elements_per_node,
        size_joints,
        size_shells,
        connection_words,
        load_special_data,
        parameter_capacities,
        dynamic_result_storage,
        element_result_channels,
        put_first_group,
        pile_capacities,
        put_second_group,
    };
    CountingPass P{.IDNOCC = IDNOCC,
                   .IDFRST = IDFRST,
                   .IDLAST = IDLAST,
                   .MSTRU = MSTRU,
                   .IW = IW,
                   .RW = RW,
                   .ISTART = ISTART,
                   .SERVICES = SERVICES,
                   .store = RecordStore{RW, IDFRST, IDLAST},
                   .LPU = LUNITS.LPU};
    for (const Step step : kSteps) {
        StepEnd end = step(P);
        // a stored value that was no 32-bit integer has been named by the cursor that read it
        if (end == StepEnd::next && P.bad != 0) end = StepEnd::failed;
        if (end == StepEnd::next) continue;
        if (end == StepEnd::failed) error_in(P.LPU, "PROPAR");
        IERR = -1;
        return;
    }
}

void ITSKDF(std::int32_t* MSTRU, int LPU, int& IERR) {
    int ierr = 0;
    if (GTSTRU(MSTRU, key::ITERSKIP, LPU, ierr) != 0) return;
    // The shells of a shell sub-model are shells of the analysis too: past their collapse a step's
    // arc-length correction may take back more than the step's increment, as in a shell model.
    const bool submodels = GTSTRU(MSTRU, key::NELSUB, LPU, ierr) > 0;
    const bool shells = SIZCTL.NSHL3 + SIZCTL.NSHL4 > 0;
    const bool piles = GTSTRU(MSTRU, key::ISPRMOD, LPU, ierr) > 0 && GTSTRU(MSTRU, key::NPILE, LPU, ierr) > 0;
    const bool springs = GTSTRU(MSTRU, key::NLINSP, LPU, ierr) > 0;
    // Digit 1 as well for shells of the model: a shell step that turns them through a large angle
    // meets a tangent with a negative pivot at its predicted, unbalanced state even where the
    // structure is stable, and the count returns to 0 as the iterations reach equilibrium. Stopped
    // at that first change, every such step would end unconverged and the next would be turned back.
    PTSTRU(MSTRU, key::ITERSKIP, shells ? 19 : submodels || piles || springs ? 9 : 0, LPU, ierr);
    if (ierr != 0) IERR = -1;
}

} // namespace zerin
