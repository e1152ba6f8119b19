/*
 * Writes the echo's lines through unit_write, with the blank-line and number layout shared by its
 * pages.
 */
#include "print/echo_lines.hpp"

#include "common/error_report.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin::echo {

void put(int LPU, std::string_view LINE) {
    unit_write(LPU, LINE);
}

void skip(int LPU, int N) {
    // A zero or negative N writes nothing, so a heading may ask for no lines before it.
    for (int i = 0; i < N; ++i) unit_write(LPU, "");
}

void page_fault(int LPU, std::string_view ROUTINE, std::string_view WHAT, long long VALUE, int& IERR) {
    error_in(LPU, ROUTINE);
    put(LPU, "    " + std::string(WHAT) + ed::I(VALUE, 12));
    // Counts downwards; callers must test for non-zero, not for a positive value.
    --IERR;
}

std::string padded(std::string TEXT, std::size_t W) {
    TEXT.resize(W, ' ');
    return TEXT;
}

std::string e1p(double V, int W, int D) {
    return ed::E(V, W, D, 0, 1);
}

void heading(int LPU, int BEFORE, std::string_view TITLE, std::initializer_list<std::string_view> HEADS) {
    skip(LPU, BEFORE);
    put(LPU, TITLE);
    skip(LPU, 1);
    for (std::string_view h : HEADS) put(LPU, h);
    skip(LPU, 1);
}

} // namespace zerin::echo
