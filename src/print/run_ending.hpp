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

/// Whether load combination COMB, at load level LEVEL, stops short of the level the last of its
/// load-history entries asks, all its entries asking the level up (increments of 0 or more); false
/// for a last entry that asks no level, a combination with an entry that asks the level down (a
/// cyclic history), and one that ended at the control displacement its last entry asks.
bool combination_short_of_level(std::int32_t* IW, // in    integer view of the work space
                                double* RW,       // in    real view
                                int COMB,         // in    load combination
                                double LEVEL);    // in    load level reached

/// The lines of the run's end (each begins with four blanks), from the load history, the run state
/// and the named values "EndWhy" and "EndNoStp" (1: the run did no step) the step loop left.
std::vector<std::string> run_ending(std::int32_t* IW, // in    integer view of the work space
                                    double* RW);      // in    real view

} // namespace zerin
