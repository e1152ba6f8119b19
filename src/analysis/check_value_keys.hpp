// The named values in which the run's own checks keep, for the status report, the steps they named
// and the worst state of the first of them: written by the step checks, read by the status report.
// The keys are spelled once here, so a writer and the reader cannot name two different values.
#pragma once

#include <string_view>

#include "workarray/named_values.hpp"

namespace zerin {

/// The five named values of one step check, all beginning with its KEY: the steps it named ("Off"),
/// the first of them ("Stp"), and the element ("El"), node ("Nd") and value ("Val") of that step's
/// worst state.
struct CheckValueKeys {
    ValueKey OFF, STP, EL, ND, VAL;
    consteval explicit CheckValueKeys(std::string_view KEY)
        : OFF(KEY, "Off"), STP(KEY, "Stp"), EL(KEY, "El"), ND(KEY, "Nd"), VAL(KEY, "Val") {}
};

/// Beam states outside their yield surface.
inline constexpr CheckValueKeys kSurfaceCheckKeys{"Surf"};
/// Spring forces off their curve (the value: the worst share of the peak force).
inline constexpr CheckValueKeys kSpringCurveCheckKeys{"Spr"};
/// Steps accepted out of balance (the node: the external node of the largest residual).
inline constexpr CheckValueKeys kBalanceCheckKeys{"Bal"};
/// The freedom of that largest residual.
inline constexpr ValueKey kBalanceDofKey{"BalDof"};
/// The reference of the balance measure: the largest load met so far.
inline constexpr ValueKey kBalanceReferenceKey{"BalRef"};
/// The balance figure of the step.
inline constexpr ValueKey kBalanceStepKey{"OutBal"};
/// The largest balance figure of the run.
inline constexpr ValueKey kBalanceLargestKey{"BalMax"};

} // namespace zerin
