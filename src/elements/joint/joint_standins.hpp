// Stand-in for the tubular-joint services that the step loop calls: the joint classification of a
// step. It classifies nothing.
#pragma once

#include <cstdint>
#include <string>

namespace zerin::standin {

/// Stand-in: classifies no joints.
void Jnt_Class00(std::int32_t* IW, double* RW, int LUNIT, int& IERR, int ILDCMB, int ISTEPC, double ALEVEL,
                 double TIME, const std::string* TITLE);

} // namespace zerin::standin
