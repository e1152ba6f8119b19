// Stand-ins for the printed output that the analysis driver and its step loop call: the step
// results and summaries, the report files and the status report. They print
// nothing; the report-file opener does open its file, since the joint classification writes to it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin::standin {

/// Stand-in: prints no intermediate results.
void PRIINT(const std::string* TITLE, double DETERM, double CSP, double STEP);
/// Stand-in: prints no step results; IERRPH := 0.
void OUTPT1(std::int32_t* IW, double* RW, const std::string* TITLE, int NPASS, int NPREVT, int ITER,
            int& IERRPH);
/// Stand-in: writes no step summary.
void PRISUM(const std::string* TITLE, double TIME, int NPASS, int NEWLTY, double ALEVEL, double CSP,
            double CTRL, double WI, int ILDCMB, int NPREVT, int IGOVCD, int LTO, int& IERR);
/// Opens the report file named after the first input file (its last four characters replaced by
/// SUFFIX) on LUNIT; IERR decreased when it cannot be opened.
void OPRFIL(std::string_view FILE1, std::string_view SUFFIX, int LUNIT, int& IERR);
/// Stand-in: writes no status report.
void PRISTA(std::int32_t* IW, double* RW, int NEL, int MXGLPR, int MXSTA1, int MXSTA2, int MXSTA3, int IOPT,
            int LUNIT, int& IERR);

} // namespace zerin::standin
