// What a run reached against what it was asked, said once at its end on the listing and the screen
// and again in the status report, in the same lines: a time run its time against the end time of its
// records, a load-level run the load level of each load combination against the largest level its
// load-history entries ask (or the control displacement, where an entry asks for one), with the cause
// where it fell short; and a run that did no step says so, and why.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zerin {

/// How the step loop ended, kept in the named integer "EndWhy" for the lines of the run's end (0, the
/// value of an absent name: no step loop, or one whose end has no such lines).
enum RunEndCause : int {
    kEndHistory = 1,     // the load history (or the time records) came to its end
    kEndStepLimit = 2,   // the maximum number of steps
    kEndCollapse = 3,    // the structure is a mechanism
    kEndLimit = 4,       // a limit point the next step did not pass
    kEndCapacity = 5,    // a foundation at its full capacity
    kEndUnstable = 6,    // the count of unstable steps in a row
    kEndFracture = 7,    // fracture failure
    kEndBifurcation = 8, // the bifurcation analysis that ends the run
    kEndError = 9,       // an error of a step
};

/// Whether the input asks the run for any step: a time run an end time above its start, a load-level
/// run an entry of the load history that asks for steps, a load level or a displacement; and a step
/// limit of at least one.
bool run_asks_for_steps(std::int32_t* IW, // in    integer view of the work space
                        double* RW);      // in    real view

/// Whether load combination COMB, ended at load level LEVEL below a peak it passed, came down a falling
/// branch rather than where its load history took it: its entries all ask the level up (increments of
/// 0 or more), and the last of them asks no level (it asks for its steps) or one above LEVEL; false for a
/// combination with an entry that asks the level down (a cyclic history), one that reached the level
/// its last entry asks, and one that ended at the control displacement its last entry asks.
bool combination_ended_on_falling_branch(std::int32_t* IW, // in    integer view of the work space
                                         double* RW,       // in    real view
                                         int COMB,         // in    load combination
                                         double LEVEL);    // in    load level reached

/// The lines of the run's end (each begins with four blanks), from the load history, the run state
/// and the named values "EndWhy" and "EndNoStp" (1: the run did no step) the step loop left.
std::vector<std::string> run_ending(std::int32_t* IW, // in    integer view of the work space
                                    double* RW);      // in    real view

} // namespace zerin
