// The storing and printing schedule of a step: the stored-step counter and, in a time-based
// analysis, the switches that say whether this step is stored (ISTFIL) and printed on the terminal
// (ISTTRM); the answer to "is this step stored/printed for this purpose"; the test of one interval
// item; and the analysis time after the predictor.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace zerin {

/// Start of a step: LSTSTO + 1 in a load-controlled analysis; in a time-based one the storing and
/// printing switches and times are advanced when the step's end time reaches the next interval.
/// The step's start and length are read from MSTRU (rounded) unless the step loop gives them.
void SCyUpd(std::int32_t* MSTRU, // inout structure record (NEWLTY, DtRes, DtPri, ResTim, PriTim, ...)
            int& LSTSTO,         // inout stored-step counter
            int LPU,             // in    listing unit
            int& IERR,           // inout decremented when a named value is missing
            double TIME = std::numeric_limits<double>::quiet_NaN(),    // in step start, unrounded
            double TDELTA = std::numeric_limits<double>::quiet_NaN()); // in step length, unrounded
/// 1 when the step is stored or printed for WORD ("File", "OutFile", "RafFile", "Restart",
/// "TermPri"), else 0; an unknown word is reported and decrements IERR.
int SCySto(std::int32_t* MSTRU, std::string_view WORD, int LPU, int& IERR);
/// 1 when the interval item NAME (INCPRI, INCRES, INCRST) is due at this step, 0 when not, -1 when
/// NAME is not in the structure record. A negative interval is also due at the step that reached
/// the maximum load level (IGOVCD 7) and at the last step of the load-history entry (ILIMIT).
int SCyDue(std::int32_t* MSTRU, std::string_view NAME, int IGOVCD, int ILIMIT);
/// Analysis time after the predictor: + TDELTA in a dynamic run, the load level in a static
/// time-based run, unchanged otherwise.
void UPTIME(double& TIME, double TDELTA, double ALEVEL, int IDYNSW, int NEWLTY);

} // namespace zerin
