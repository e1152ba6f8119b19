// The results of a step on the listing: the step's row of the summary table on the screen at every
// call and, when the print schedule "INCPRI" is due, the step block on the listing: header, the
// reason of a scaled load increment, load level and solution values, time, ship-impact energies, the
// interaction-function table with the events of every element, the relative distance to the
// bounding surface, the global displacements, the reactions and the negative pivots. Events of joint
// and pile elements are first told as events of the member and of the pile.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin {

/// The print schedule: 1 or more when the schedule ITEM is due for the scaling reason IGOVCD and
/// the load-row word IROWWD (the step loop's schedule routine).
using ScheduleDue = int (*)(std::int32_t* MSTRU, std::string_view ITEM, int IGOVCD, int IROWWD);

/// Prints the results of step LSTSTO (global-results rows MGLRES, TGLRES of the work space). The
/// fracture message code NPREVT (1 started, 2 new fractures, 3 completed) selects a box and is set
/// to 0 when one was printed. IERR 0, or non-zero after a failed relabelling, recall, booking or
/// reaction print. Books and releases the scratch MSCRA and may recall MEVENT: positions are
/// fetched again inside.
void OUTPT1(std::int32_t* IW,         // inout work space, integer view
            double* RW,               // inout work space, real view
            const std::string* TITLE, // in    4 title lines (3 run title, 4 program label)
            int LTITLE,               // in    length of a title line (72)
            int NPASS,                // in    steps of this run (1 after a start or restart)
            int& NPREVT,              // inout fracture message code
            int ITER,                 // in    iterations of the step (not used)
            int& IERR,                // out   0 or the failure
            ScheduleDue DUE);         // in    print schedule routine

/// Before the first summary row of a restarted time-based run that is not a stored step: the rows
/// of the steps up to the restart step whose results are on the database, on the screen, once, so
/// that the run's table starts with them as it does when its first new row is a stored step. IERR 0,
/// or non-zero after a failed recall or booking. Books and releases the scratch MSCRA.
void restart_rows_before_summary(std::int32_t* IW,         // inout work space, integer view
                                 double* RW,               // inout work space, real view
                                 const std::string* TITLE, // in    4 title lines
                                 int LTITLE,               // in    length of a title line (72)
                                 int& IERR);               // out   0 or the failure

/// Tells the first NEVENT event triples of EVENTS in the user's terms, as the step print tells the
/// step's own: a joint spring's event at its brace member and joint end, a pile element's at its
/// pile and soil layer or tip. The summary row of a step that is not stored tells its events so too,
/// and the same step names the same events whatever the result interval. The error word (0: none;
/// on failure the relabelling routine's line is on LPU and the triples before it are rewritten).
int events_in_user_terms(std::int32_t* IW,     // in    work space, integer view
                         double* RW,           // in    work space, real view
                         int NEVENT,           // in    triples told
                         std::int32_t* EVENTS, // inout triples (element, position, type)
                         int LPU);             // in    listing unit

/// The 9-character status sketch of element status code M ("O---+---+" for a hinge at end 1 ...).
std::string status_sketch(int M);

} // namespace zerin
