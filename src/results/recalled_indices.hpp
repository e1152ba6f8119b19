// The numbers a restart reads back from the result file that index other arrays (node numbers of
// the elements, property numbers, pointers into packed lists) checked against the sizes of what
// they index, before any of them is used: a damaged file is refused, naming the array, where it
// would otherwise address memory outside the work space.
#pragma once

#include <cstdint>
#include <string>

namespace zerin {

/// Checks the model's index arrays as the structure recall left them. Returns an empty text when
/// they hold, else the damaged array's name followed by what it holds (one line).
std::string recalled_structure_damage(std::int32_t* IW, // in work array
                                      double* RW);      // in the same work array as doubles

/// Checks the restart step's index arrays (the extra-data pointers of the elements) as the recall
/// of its restart data left them; the same result as recalled_structure_damage.
std::string recalled_step_damage(std::int32_t* IW, // in work array
                                 double* RW);      // in the same work array as doubles

} // namespace zerin
