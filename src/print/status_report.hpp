// The end-of-analysis status report: a short text file, named after the listing, that tells how the
// run ended: run identification, model size, the first step of yielding, plastic hinges, buckling
// and exceedance of the utilisation threshold, the worst negative-pivot count, the largest number
// of new hinges in a step, the convergence record, the last step and what the run reached against
// what it was asked; then one page per kind of status (yield, plastic hinges, buckling, utilisation)
// listing the elements in the order in which they first reached it. Also the opener of report files
// named after the listing.
//
// ICTEXT: texts one character per word, rows of ICTEXT(1) words; row 1 is a directory whose words
// 4 to 7 give the row before the first row of the title lines, of the five file names (three input
// files, the listing, the result database), of the version and of the release text.
// The report's mode: 1 static (load combination, step and load level columns), 2 dynamic (time
// column, when any step in use has a time above 1e-10).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zerin {

/// Opens on LUNIT the report file named after the listing (the fourth stored file name) less its
/// four-character extension, followed by SUFFIX. IERR decreased by 1 after "*** ERROR IN OPRFIL ***"
/// when the name is too short to have an extension or the file cannot be opened. FRESH: a file of
/// that name is replaced (a report written whole), else it is opened as it is.
void OPRFIL(const std::int32_t* ICTEXT, // in    stored texts
            int LENTRY,                 // in    words per row
            std::string_view SUFFIX,    // in    suffix ("_status.text", "_jntclass.jnt")
            int LUNIT,                  // in    unit to open
            int& IERR,                  // inout decreased by 1 on failure
            bool FRESH = false);        // in    replace a file of that name

/// The global-results rows, texts and status pages the report pages read.
struct StatusReportData {
    int NEL;                    // elements
    const std::int32_t* MELEX;  // external element numbers
    const std::int32_t* MGLRES; // integer global-results rows, MXGLPR words per step
    const double* TGLRES;       // real global-results rows
    int MXGLPR;                 // words per row
    std::int32_t* MSTRU;        // structure record ("MXSTEP", "NNP", "NEL", "ITMAX", "IEPSIT", "MXUTIL")
    const std::int32_t* ICTEXT; // stored texts
    int LENTRY;                 // words per ICTEXT row
    const double* STATUS;       // MXSTA1 x MXSTA2 x MXSTA3 reals
    int MXSTA1, MXSTA2, MXSTA3; // reals per row, rows per page, pages
    const std::vector<std::string>* ENDING = nullptr; // what the run reached against what it was asked
};

/// Writes the status report: option 2 to "_status.text", option 3 to "_status.ps", other options
/// on LUNIT as it is. IERR decreased by 1 after "*** ERROR IN PRISTA ***" when the file cannot be
/// opened or the main page fails. Closes LUNIT.
void PRISTA(int NEL,                    // in    elements
            const std::int32_t* MELEX,  // in    external element numbers
            const std::int32_t* MGLRES, // in    integer global-results rows (null: no rows)
            const double* TGLRES,       // in    real global-results rows
            int MXGLPR,                 // in    words per row
            std::int32_t* MSTRU,        // inout structure record
            const std::int32_t* ICTEXT, // in    stored texts
            int LENTRY,                 // in    words per ICTEXT row
            const double* STATUS,       // in    status pages (null: none)
            int MXSTA1,                 // in    reals per row
            int MXSTA2,                 // in    rows per page
            int MXSTA3,                 // in    pages
            int IOPT,                   // in    2 "_status.text", 3 "_status.ps"
            int LUNIT,                  // in    unit of the report
            int& IERR,                  // inout decreased by 1 on failure
            const std::vector<std::string>* ENDING = nullptr); // in what the run reached (null: none)

/// PRISTA on the arrays of the work space.
void PRISTA_Work(std::int32_t* IW, double* RW, int IOPT, int LUNIT, int& IERR);
/// OPRFIL with the texts of the work space.
/// Removes the report file of suffix SUFFIX (named after the listing) when it exists, through unit
/// LUNIT (which must be closed); nothing, and no message, when the listing's name is not stored.
void remove_report_file(std::int32_t* IW, double* RW, std::string_view SUFFIX, int LUNIT);
void OPRFIL_Work(std::int32_t* IW, double* RW, std::string_view SUFFIX, int LUNIT, int& IERR);

/// Main page. IERR decreased by 1 after "*** ERROR IN PSTA00 ***" when a named integer or a stored
/// text cannot be read.
void PSTA00(const StatusReportData& D, int MODE, int LUNIT, int& IERR);
/// Yield page (status page 3).
void PSTA01(const StatusReportData& D, int MODE, int LUNIT, int& IERR);
/// Plastic-hinge page (status page 4).
void PSTA02(const StatusReportData& D, int MODE, int LUNIT, int& IERR);
/// Buckling page (status page 1).
void PSTA03(const StatusReportData& D, int MODE, int LUNIT, int& IERR);
/// Utilisation page (status page 2) with the threshold UTIL.
void PSTA04(const StatusReportData& D, double UTIL, int MODE, int LUNIT, int& IERR);

} // namespace zerin
