// Values of a load step that are not finite (NaN or infinite). Checked after every solve of the step
// loop and at the end of each step, such a value ends the run with a report that names the step,
// the node (and the elements at it) or the quantity where it appeared, and the kind of input that
// likely caused it, instead of a listing full of NaN that ends as a success. Each check is one pass
// over its vector.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Position (1-based) of the first value of V(1..N) that is NaN or infinite; 0 when all are finite.
std::int64_t first_not_finite(const double* V, std::int64_t N);

/// Checks the named nodal vector NAME of the work space, N values: per equation (PER_EQUATION) or
/// 6 per node. False after the report of its first value that is not finite (on LPU and the screen
/// LTO); WHAT names the quantity.
bool step_vector_finite(std::int32_t* IW,      // in   integer view of the work space
                        double* RW,            // in   real view
                        int STEP,              // in   the step computed, as the step summary counts it
                        const char* NAME,      // in   array name
                        std::int64_t N,        // in   values to check
                        bool PER_EQUATION,     // in   true: one value per equation, else 6 per node
                        std::string_view WHAT, // in   the quantity, as the report names it
                        int LPU,               // in   listing unit
                        int LTO);              // in   screen unit
/// Checks the nodal vector NAME (6 values per node, NNP nodes; absent: nothing to check) and the
/// totals printed from it: force totals, their horizontal vector sum and the moments about a level
/// within the model. False after the report of the first that is not finite.
bool step_nodal_sums_finite(std::int32_t* IW,      // in   integer view of the work space
                            double* RW,            // in   real view
                            int STEP,              // in   the step computed
                            const char* NAME,      // in   array name
                            std::int64_t NNP,      // in   nodes
                            std::string_view WHAT, // in   the quantity, as the report names it
                            int LPU,               // in   listing unit
                            int LTO);              // in   screen unit
/// Checks that no figure printed since the count BEFORE (of ed::nonfinite_fields) was NaN or an
/// infinity: reaction sums, interaction values, the control displacement, damping coefficients and
/// every other printed real. False after the report (on LPU and the screen LTO) naming the line.
bool step_prints_finite(int STEP, std::int64_t BEFORE, int LPU, int LTO);
/// Checks the step quantity V; false after the report (on LPU and the screen LTO) when it is not
/// finite. WHAT names the quantity, STEP the step computed.
bool step_value_finite(int STEP, double V, std::string_view WHAT, int LPU, int LTO);

} // namespace zerin
