/*
 * Writes the entry, exit and error traces of a routine to the listing unit. The three public
 * functions print their header lines and hand the value lists to one shared printer, which prints
 * each item as a matrix block or on a single line. The error trace takes no print level, so it
 * appears on every call.
 */
#include "elements/fibre/fibre_trace.hpp"

#include "common/transformations.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

void items(int LPU, const std::vector<TraceItem>& V) {
    for (const TraceItem& t : V) {
        // A single row or column fails this test and goes on one line, however many values it has.
        if (t.rows > 1 && t.cols > 1) {
            PRMAT9(t.values.data(), t.rows, t.cols, t.name, LPU);
            continue;
        }
        std::string name = t.name;
        // Pads short names so that the equals signs line up; a longer name is kept whole.
        if (name.size() < 6) name.resize(6, ' ');
        std::string line = "     " + name + " = ";
        for (double v : t.values) line += ed::E(v, 14, 6);
        unit_write(LPU, line);
    }
}

} // namespace

void trace_enter(int IPRINT, int LPU, std::string_view ROUTINE, const std::vector<TraceItem>& INPUTS) {
    if (IPRINT <= 2) return;
    unit_write(LPU, "  ENTERING SUBROUTINE " + std::string(ROUTINE));
    if (IPRINT <= 3) return;
    unit_write(LPU, "     WITH INPUT PARAMETERS:");
    items(LPU, INPUTS);
}

void trace_leave(int IPRINT, int LPU, std::string_view ROUTINE, const std::vector<TraceItem>& OUTPUTS) {
    if (IPRINT < 4) return;
    unit_write(LPU, " LEAVING SUBROUTINE  " + std::string(ROUTINE));
    if (IPRINT < 5) return;
    unit_write(LPU, "     WITH OUTPUT PARAMETERS:");
    items(LPU, OUTPUTS);
}

void trace_error(int LPU, std::string_view ROUTINE, int FLAG, const std::vector<TraceItem>& INPUTS,
                 const std::vector<TraceItem>& OUTPUTS) {
    unit_write(LPU, " *** ERROR RETURN FROM " + std::string(ROUTINE));
    unit_write(LPU, "     ERROR FLAG = " + ed::I(FLAG, 5));
    unit_write(LPU, "     WITH INPUT PARAMETERS:");
    items(LPU, INPUTS);
    unit_write(LPU, "     WITH OUTPUT PARAMETERS:");
    items(LPU, OUTPUTS);
}

} // namespace zerin
