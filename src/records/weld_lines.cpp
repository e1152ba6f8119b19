/*
 * Reads the WELDLINE records into rows of MWELDLIN and offers that reader, with two service calls,
 * as entries of a routine table. The adapters take arrays and named values from the model phase
 * and pass its error flag through. The first fault ends the reading with IERR at -1.
 */
#include "records/weld_lines.hpp"

#include <string>

#include "input/input_value_keys.hpp"
#include "platform/errors.hpp"
#include "records/model_phase.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"

namespace zerin {
namespace {

void weld_fault(int LPU, const std::string& DETAIL, int& IERR) {
    error_in(LPU, "Pro_WeldLine");
    read_error(LPU, "WELDLINE", {DETAIL});
    IERR = -1;
}

} // namespace

void Pro_WeldLine(const RecordStore& S, int NWELDLIN, int MXWLDLIN, Ref1<std::int32_t> MWELDLIN, int NNP,
                  Ref1<const std::int32_t> MNPEX, int LPU, int& IERR) {
    // The cursor reports unreadable values through the same IERR, so each read is compared with
    // the entry value; a flag raised earlier does not count as a fault of this record.
    const int start = IERR;
    int k = 0;
    RecordCursor c(S, "WELDLINE", LPU, IERR);
    while (c.next()) {
        const int n = c.n();
        if (n < 3) return weld_fault(LPU, value_line("   Too few parameters given      : ", n), IERR);
        const int type = c.integer(1);
        if (IERR != start) return;
        if (type != 1) {
            error_in(LPU, "Pro_WeldLine");
            quoted_read_error(LPU, "WELDLINE",
                              {value_line("   Illegal ID List Type                  : ", type)});
            IERR = -1;
            return;
        }
        int ends[2];
        for (int v = 2; v <= 3; ++v) {
            const int ext = c.integer(v);
            if (IERR != start) return;
            if (ext < 1) return weld_fault(LPU, value_line("   Illegal Node  ID number : ", ext), IERR);
            ends[v - 2] = find_external(ext, MNPEX, NNP);
            if (ends[v - 2] < 1)
                return weld_fault(LPU, value_line("   Nonexisiting  Node ID number : ", ext), IERR);
        }
        // The count is tested before the row address is formed: with NWELDLIN 2, a third record
        // stops here and the first two rows stay.
        if (++k > NWELDLIN) return weld_fault(LPU, "   Number of Weld Lines conflict.  ", IERR);
        // Rows lie end to end; with MXWLDLIN 5, row 3 starts at word 11.
        std::int32_t* row = MWELDLIN.at((std::int64_t{MXWLDLIN} * (k - 1)) + 1);
        row[0] = ends[0];
        row[1] = ends[1];
        row[2] = 0;
    }
}

namespace {

void a_Pro_WeldLine(ModelPhase& M) {
    // Without MWELDLIN there is no table to fill, so the records are not read.
    if (!M.lookup("MWELDLIN")) return;
    Pro_WeldLine(M.store(), M.geti(key::nWeldLin), M.geti(key::MXWLDLIN), M.ints("MWELDLIN"),
                 M.geti(key::NNP), M.ints("MNPEX"), M.LPU, M.IERR);
}

void a_MOD_4010(ModelPhase& M) {
    ZERIN_SERVICE(*M.SERVICES, MOD_4010)(M.IW, M.RW, M.LPU, M.IERR);
}

void a_MOD_4030(ModelPhase& M) {
    ZERIN_SERVICE(*M.SERVICES, MOD_4030)(M.IW, M.RW, M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> weld_line_routines() {
    return {{"Pro_WeldLine", a_Pro_WeldLine}, {"MOD_4010", a_MOD_4010}, {"MOD_4030", a_MOD_4030}};
}

} // namespace zerin
