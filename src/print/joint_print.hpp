// The joint capacity page of the input echo: every CHJOINT joint with its chords, chord section,
// capacity rule and formulation, and the braces found at the joint with their connection type,
// angle, gap and capacities.
#pragma once

#include <cstdint>

#include "print/echo_model.hpp"

namespace zerin {

/// Brace behind the joint element of external number E (negative): BRACE := the first element at the
/// joint element's new end node, END := the brace end at that node (1 or 2, 0 when E is not the
/// second element there); both 0 when E is not negative or not an element.
void JNTBRC(int E, const EchoModel& M, int& BRACE, int& END);
/// Prints the joint capacity page of the NJOINT joints (MJNTDA 5 columns, MJNTFORM, USJOIN per joint)
/// on LPU; IERR is left alone.
void PRIJNT(int NJOINT, const std::int32_t* MJNTDA, const double* USJOIN, const std::int32_t* MJNTFORM,
            const EchoModel& M, int LPU, int& IERR);

} // namespace zerin
