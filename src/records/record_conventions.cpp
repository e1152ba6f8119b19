/*
 * Gives the record processors a common lookup of external numbers and common forms for their
 * messages on the listing. The error and warning writers put out a heading, the caller's detail
 * lines and, where it is known, the place of the record in the input. They only write: setting
 * IERR and stopping is left to the caller. The value and CCOMB functions return text meant to be
 * passed in as such detail lines.
 */
#include "records/record_conventions.hpp"

#include <algorithm>
#include <cmath>

#include "common/lists.hpp"
#include "input/record_cursor.hpp"
#include "input/record_store.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

int find_external(int IEXT, const std::int32_t* MEX, int N) {
    if (IEXT < 1 || N < 1) return 0;
    const int k = LOCINT(IEXT, MEX, N);
    // Any result of the search outside 1..N becomes 0, so callers need a single test for a number
    // that is not there.
    return k >= 1 && k <= N ? k : 0;
}

namespace {

std::string padded(std::string_view KEYWORD) {
    std::string key(KEYWORD);
    // Resizing also cuts a longer keyword to 8 characters, which keeps the closing asterisk in its
    // column.
    key.resize(8, ' ');
    return key;
}

// The line naming the file and line of the record of KEYWORD a cursor stands on now (none when the
// cursor stands on no record of that keyword: a check after its walk names no line).
void write_place(int LPU, std::string_view KEYWORD) {
    // The keyword is cut to 8 characters and stripped of trailing blanks before the lookup, so
    // "CHG_MAT " and "CHG_MAT" lead to the same record kind.
    std::string_view k = KEYWORD.substr(0, std::min<std::size_t>(8, KEYWORD.size()));
    while (!k.empty() && k.back() == ' ') k.remove_suffix(1);
    if (const std::string place = current_record_place(record_id(k)); !place.empty()) unit_write(LPU, place);
}

} // namespace

void read_error(int LPU, std::string_view KEYWORD, std::initializer_list<std::string> DETAILS, int IPOS) {
    unit_write(LPU, "");
    unit_write(LPU, "");
    unit_write(LPU, "   Error during read of *" + padded(KEYWORD) + "*  input: ");
    for (const std::string& d : DETAILS) unit_write(LPU, d);
    // A check made after the walk has no current record to name, so it must pass the position of
    // the record it means.
    if (IPOS > 0)
        write_record_place(LPU, IPOS);
    else
        write_place(LPU, KEYWORD);
}

void quoted_read_error(int LPU, std::string_view KEYWORD, std::initializer_list<std::string> DETAILS) {
    unit_write(LPU, "");
    unit_write(LPU, "");
    unit_write(LPU, "   Error during read of \"" + std::string(KEYWORD) + "\" input ");
    for (const std::string& d : DETAILS) unit_write(LPU, d);
    write_place(LPU, KEYWORD);
}

void read_warning(int LPU, std::string_view KEYWORD, std::initializer_list<std::string> DETAILS) {
    unit_write(LPU, "");
    unit_write(LPU, "   Warning during read of *" + padded(KEYWORD) + "*  input: ");
    for (const std::string& d : DETAILS) unit_write(LPU, d);
    write_place(LPU, KEYWORD);
}

void old_form_error(int LPU, std::initializer_list<std::string_view> LINES) {
    unit_write(LPU, "");
    unit_write(LPU, "");
    for (std::string_view l : LINES) unit_write(LPU, l);
}

std::string indented_value_line(std::string_view TEXT, int V) {
    return value_line("   " + std::string(TEXT), V);
}

std::string ccomb_combination_line(int OCCURRENCE, int COMB, int NLCOMB) {
    return "   CCOMB record no." + ed::I(OCCURRENCE, 4) + ": load combination no." + ed::I(COMB, 8) +
           "; the control records (CZERIN, CPRAVAL, CDYNAMIC) define combinations 1 to" + ed::I(NLCOMB, 6);
}

std::string ccomb_case_line(int OCCURRENCE, int POS, int LC, int NLDCS) {
    return "   CCOMB record no." + ed::I(OCCURRENCE, 4) + ", value no." + ed::I(POS, 2) + ": load case no." +
           ed::I(LC, 8) + "; the model's load records give load cases 1 to" + ed::I(NLDCS, 6) +
           " (0: none)";
}

void write_record_place(int LPU, int IPOS) {
    // A position below 1 yields an empty place without asking the record store, and an empty place
    // writes no line at all.
    if (const std::string place = IPOS > 0 ? record_place(IPOS) : std::string(); !place.empty())
        unit_write(LPU, place);
}

void blank_lines(int LPU, int N) {
    for (int i = 0; i < N; ++i) unit_write(LPU, "");
}

std::string value_line(std::string_view TEXT, int V) {
    return std::string(TEXT) + ed::I(V, 10);
}

void error_return(int LPU, std::string_view CALLER, std::string_view NAME) {
    unit_write(LPU, "*** " + std::string(CALLER) + " : ERROR RETURN FROM " + std::string(NAME) + " ***");
}

} // namespace zerin
