/*
 * Prints the scenario block as a title, a line naming the scenario and, for scenarios 1 and 4,
 * groups of data rows separated by blank lines. CTR_4210 rounds the first word to the scenario
 * number and passes lists of word numbers to rows(), which finds the label and unit of each word
 * in kRows. To show another word, both the table and a list in CTR_4210 must name it.
 */
#include "print/load_scenario_print.hpp"

#include <initializer_list>
#include <string>

#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "print/echo_lines.hpp"

namespace zerin {

using echo::put;
using echo::skip;

namespace {

// Label and unit text of a block word.
struct Row {
    int word;
    const char* label;
    const char* unit;
};

// Words 1, 15 and 17 have no entry. A listed word that is not found here prints nothing and raises
// no error.
const Row kRows[] = {
    {2, "StartUp Time              :", "[  s  ]"},  {3, "..vac.. Time              :", "[  -  ]"},
    {4, "..vac.. Time              :", "[  -  ]"},  {5, "Demanded Pitch Idling  bl1:", "[ deg ]"},
    {6, "Demanded Pitch Idling  bl2:", "[ deg ]"},  {7, "Demanded Pitch Idling  bl3:", "[ deg ]"},
    {8, "Demanded Pitch Normal  bl1:", "[ deg ]"},  {9, "Demanded Pitch Normal  bl2:", "[ deg ]"},
    {10, "Demanded Pitch Normal  bl3:", "[ deg ]"}, {11, "Demanded Pitch StartUp bl1:", "[ deg ]"},
    {12, "Demanded Pitch StartUp bl2:", "[ deg ]"}, {13, "Demanded Pitch StartUp bl3:", "[ deg ]"},
    {14, "Maximum   Generator Speed :", "[rad/s]"}, {16, "Magnet Engine Torque      :", "[ Nm  ]"},
    {18, "Minimin   Generator Speed :", "[rad/s]"}, {19, "Optimum   Generator Speed :", "[rad/s]"},
    {20, "Demanded  Generator Speed :", "[rad/s]"}, {21, "Demanded Generator Torque :", "[ Nm  ]"},
};

void rows(const double* BLOCK, std::initializer_list<int> WORDS, int LPU) {
    // The outer loop runs over WORDS, so the caller's list sets the print order, not the order of
    // the table.
    for (int k : WORDS)
        for (const Row& r : kRows)
            if (r.word == k) put(LPU, ed::X(10) + r.label + ed::F(BLOCK[k - 1], 12, 3) + ed::X(2) + r.unit);
}

void blank(int LPU) {
    put(LPU, " ");
}

} // namespace

void CTR_4210(const double* BLOCK, int LPU, int& IERR) {
    static const char* const texts[] = {" User Defined Blade Pitching  ", " NREL 5MW Turbine             ",
                                        " ..... Undefined .....        ", " Magnet Torque Control        ",
                                        " ..... Undefined .....        "};
    skip(LPU, 2);
    put(LPU, ed::X(5) + "----      U L S A L S    S P E C I A L    " + "D A T A  -----");
    skip(LPU, 1);
    const int s = nint_code(BLOCK[0]);
    // This check must come before texts[s - 1] is read, as the table has just five entries.
    if (s < 1 || s > 5) {
        put(LPU, "*** ERROR IN CTR_4210 ***");
        IERR = -1;
        return;
    }
    put(LPU, ed::X(10) + "Selected Load Scenario       :" + texts[s - 1]);
    // Scenarios 2, 3 and 5 end after the line above, without data rows.
    if (s == 1) {
        blank(LPU);
        rows(BLOCK, {2, 3, 4}, LPU);
        blank(LPU);
        rows(BLOCK, {5, 6, 7}, LPU);
        blank(LPU);
        rows(BLOCK, {8, 9, 10}, LPU);
        blank(LPU);
        rows(BLOCK, {11, 12, 13}, LPU);
        blank(LPU);
        rows(BLOCK, {14, 18, 19, 20}, LPU);
        blank(LPU);
        rows(BLOCK, {21}, LPU);
        blank(LPU);
    } else if (s == 4) {
        blank(LPU);
        rows(BLOCK, {2}, LPU);
        blank(LPU);
        rows(BLOCK, {16}, LPU);
    }
}

} // namespace zerin
