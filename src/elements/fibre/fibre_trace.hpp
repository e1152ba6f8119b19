// Trace lines shared by the co-rotated beam routines, by print level: above 2 the entry line,
// above 3 the inputs, at 4 or more the leaving line, at 5 or more the outputs; an error writes the
// error return with its flag and every input and output. Each value line is five blanks, the name
// padded to six characters, " = " and the values; a matrix is printed by columns in blocks of 9.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zerin {

/// A named value, vector or matrix (ROWS x COLS by columns) for a trace line.
struct TraceItem {
    std::string name;
    std::vector<double> values;
    int rows = 0, cols = 0; // a matrix when both are above 1
};
/// "  ENTERING SUBROUTINE " above print level 2; "     WITH INPUT PARAMETERS:" and the inputs above 3.
void trace_enter(int IPRINT, int LPU, std::string_view ROUTINE, const std::vector<TraceItem>& INPUTS);
/// " LEAVING SUBROUTINE  " at print level 4 or more; "     WITH OUTPUT PARAMETERS:" and the outputs at 5.
void trace_leave(int IPRINT, int LPU, std::string_view ROUTINE, const std::vector<TraceItem>& OUTPUTS);
/// " *** ERROR RETURN FROM " ROUTINE, "     ERROR FLAG = " FLAG, then the inputs and the outputs.
void trace_error(int LPU, std::string_view ROUTINE, int FLAG, const std::vector<TraceItem>& INPUTS,
                 const std::vector<TraceItem>& OUTPUTS);

} // namespace zerin
