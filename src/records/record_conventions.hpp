// What every record processor shares besides reading its records (which goes through the record
// cursor of input/record_cursor.hpp): the search of external numbers and the fixed forms of the
// error lines on the listing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/error_report.hpp"
#include "common/number_index.hpp"
#include "platform/views.hpp"

namespace zerin {

/// Internal index of the external number IEXT among the first N entries of MEX; 0 when it is not
/// there or not positive.
int find_external(int IEXT, const std::int32_t* MEX, int N);
/// find_external over a view, which must hold the N entries searched.
inline int find_external(int IEXT, Ref1<const std::int32_t> MEX, int N) {
    return IEXT < 1 || N < 1 ? 0 : find_external(IEXT, view_span(MEX, 1, N), N);
}
/// find_external over one list for a processor that looks up many numbers in it (an element per
/// record, element lists): the list is indexed on the first lookup instead of searched each time.
/// The list must not change while the index is in use.
class ExternalIndex {
public:
    ExternalIndex(const std::int32_t* MEX, int N) : index_(MEX, N), n_(N) {}
    /// Over a view, which must hold the N entries indexed.
    ExternalIndex(Ref1<const std::int32_t> MEX, int N) : ExternalIndex(view_head(MEX, N), N) {}
    /// As find_external(IEXT, MEX, N).
    int find(int IEXT) { return IEXT < 1 || n_ < 1 ? 0 : index_.find(IEXT); }

private:
    LazyNumberIndex index_;
    int n_;
};
/// Two empty lines, "   Error during read of *KEYWORD*  input: " (keyword padded to 8), each
/// detail line, then the file and line of the record: the one at IPOS in the record store, or (IPOS
/// 0) the record of KEYWORD a cursor stands on now.
void read_error(int LPU, std::string_view KEYWORD, std::initializer_list<std::string> DETAILS, int IPOS = 0);
/// The older read-error form: two empty lines, "   Error during read of "KEYWORD" input " (the keyword
/// in double quotes), then each detail line.
void quoted_read_error(int LPU, std::string_view KEYWORD, std::initializer_list<std::string> DETAILS);
/// An empty line, "   Warning during read of *KEYWORD*  input: " (keyword padded to 8), then each
/// detail line; the error flag is left alone.
void read_warning(int LPU, std::string_view KEYWORD, std::initializer_list<std::string> DETAILS);
/// The older form of a routine's error: two empty lines, then each line (" * ERROR   IN ROUTINE ...").
void old_form_error(int LPU, std::initializer_list<std::string_view> LINES);
/// N empty lines.
void blank_lines(int LPU, int N);
/// A detail line: TEXT followed by V right-aligned in 10 columns.
std::string value_line(std::string_view TEXT, int V);
/// value_line with TEXT indented by three blanks.
std::string indented_value_line(std::string_view TEXT, int V);
/// The detail line of a CCOMB record (OCCURRENCE, counted from 1) whose combination COMB is not one
/// of the NLCOMB combinations the control records define.
std::string ccomb_combination_line(int OCCURRENCE, int COMB, int NLCOMB);
/// The detail line of a CCOMB record whose value POS, load case LC, is not one of the NLDCS cases
/// (0 leaves a place empty).
std::string ccomb_case_line(int OCCURRENCE, int POS, int LC, int NLDCS);
/// The line naming the file and line of the stored record at IPOS, when it stands in one.
void write_record_place(int LPU, int IPOS);
/// "*** CALLER : ERROR RETURN FROM NAME ***".
void error_return(int LPU, std::string_view CALLER, std::string_view NAME);

} // namespace zerin
