// Values that a routine keeps from one call to the next live in named blocks of this kind, never
// in function-local statics: reset_run_state() puts every block back to its initial value, so a
// second analysis in the same process (or the next test) starts as the first did. The driver's
// CTLDEF calls it at the start of each run; the test main calls it before each test.
#pragma once

#include <functional>

namespace zerin {

/// Puts every registered block back to its initial value.
void reset_run_state();

/// Registers RESET to be run by reset_run_state (done once per block, at start-up).
void register_run_block(std::function<void()> RESET);

/// A named block of values kept between calls: `RunBlock<CtrparSaved> CTRSAV;` at namespace scope,
/// used as `CTRSAV->MXSIREC`. Its value starts as T{} (or INITIAL) and goes back to it on
/// reset_run_state().
template <class T> class RunBlock {
public:
    RunBlock() : RunBlock(T{}) {}
    explicit RunBlock(const T& INITIAL) : value_(INITIAL) {
        register_run_block([this, INITIAL] { value_ = INITIAL; });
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
