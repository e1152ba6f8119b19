// The state a static step starts from, kept so that a step the loop refuses can be tried again from
// it: the used words of the work space (displacements, loads, element histories, hinge states, spring
// and fibre states, the shell sub-models' own work arrays, the named values), the control blocks of
// the run, and the blocks of other routines that a step changes as it goes (registered with
// kStepState).
#pragma once

#include "common/control_blocks.hpp"

#include <any>
#include <cstdint>
#include <utility>
#include <vector>

namespace zerin {

/// A copy of the state of a step's start.
struct StepState {
    std::int64_t length = 0;         // the work space up to its first free word: its words 0 .. length-1
    std::vector<std::int32_t> words; // the words of the spans, one span after the other
    std::vector<std::pair<std::int64_t, std::int64_t>> spans; // [first, end) 0-based; words outside were 0
#ifdef ZERIN_CHECKED
    std::vector<std::int32_t> full; // every word up to length, for the recall's check
#endif
    SizCtl sizes;
    MaxDim dims;
    RunSta run;
    std::vector<std::any> blocks; // the registered step blocks
    bool kept = false;
};

/// Copies the state of the step's start into KEPT (the work space IW of the run): its words but the
/// midspan records of REXTRA that no member owns yet (zero, and written only when handed out) and
/// the blocks of words that are all zero (arrays and rows no step has written yet); false (nothing
/// kept) when IW holds no array directory.
bool keep_step_state(std::int32_t* IW, // in  the work space (not changed)
                     double* RW,       // in  its real view
                     StepState& KEPT); // out the copy
/// Puts the state of KEPT back: the work space's words, the control blocks and the step blocks. Every
/// position held across the call is stale (the arrays' places are those of the copy).
void recall_step_state(std::int32_t* IW,       // inout the work space
                       const StepState& KEPT); // in    the copy keep_step_state made

} // namespace zerin
