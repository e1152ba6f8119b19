// Stand-in for the tubular-joint services that the step loop calls: the joint classification of a
// step. It classifies nothing.
#pragma once

#include <cstdint>
#include <string>

namespace zerin::standin {

/// Stand-in: classifies no joints.
void Jnt_Class00(std::int32_t* IW, double* RW, int LUNIT, int& IERR, int ILDCMB, int ISTEPC, double ALEVEL,
                 double TIME, const std::string* TITLE);

/// Stand-in stiffness of the joint flexibility element (type 20), called only for such an element:
/// not yet available; NDOF := 0, IERR := 1. (The element's full list of model arrays is taken from
/// the work space when it lands.)
void EL03ST(std::int32_t* IW, double* RW, int IEL, double* EK, int& NDOF, int LPU, int& IERR);

} // namespace zerin::standin
