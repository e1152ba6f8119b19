// Values that a routine keeps from one call to the next live in named blocks of this kind, never
// in function-local statics: reset_run_state() puts every block back to its initial value, so a
// second analysis in the same process (or the next test) starts as the first did. The driver's
// CTLDEF calls it at the start of each run; the test main calls it before each test.
#pragma once

#include <any>
#include <functional>
#include <vector>

namespace zerin {

/// Puts every registered block back to its initial value.
void reset_run_state();

/// Registers RESET to be run by reset_run_state (done once per block, at start-up).
void register_run_block(std::function<void()> RESET);

/// Registers a block that a step changes as it goes and that a refused step gives back: KEEP copies
/// its value, RECALL puts such a copy back.
void register_step_block(std::function<std::any()> KEEP, std::function<void(const std::any&)> RECALL);

/// The values of every block registered by register_step_block, in the order of registration.
std::vector<std::any> keep_step_blocks();

/// Puts back the values that keep_step_blocks returned.
void recall_step_blocks(const std::vector<std::any>& KEPT);

/// Marks a block as part of the state a step changes (see register_step_block).
struct StepStateBlock {};
inline constexpr StepStateBlock kStepState{};

/// A named block of values kept between calls: `RunBlock<CtrparSaved> CTRSAV;` at namespace scope,
/// used as `CTRSAV->MXSIREC`. Its value starts as T{} (or INITIAL) and goes back to it on
/// reset_run_state().
template <class T> class RunBlock {
public:
    RunBlock() : RunBlock(T{}) {}
    explicit RunBlock(const T& INITIAL) : value_(INITIAL) {
        register_run_block([this, INITIAL] { value_ = INITIAL; });
    }
    /// A block that a step changes and a refused step gives back (the state of the step's start).
    explicit RunBlock(StepStateBlock) : RunBlock(T{}) {
        register_step_block([this] { return std::any(value_); },
                            [this](const std::any& KEPT) { value_ = std::any_cast<const T&>(KEPT); });
    }
    RunBlock(const RunBlock&) = delete;
    RunBlock& operator=(const RunBlock&) = delete;
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }

private:
    T value_;
};

} // namespace zerin
