#include "balance_check.hpp"

#include <gtest/gtest.h>

namespace zerin::e2e {
namespace {

// A step results page as the listing prints it: combination, level, total reactions.
std::string page(int comb, const char* level, const char* total) {
    return "  ========     I N C R E M E N T A L        S O L U T I O N         ========\n"
           "               ZERIN load combination no              =     " +
           std::to_string(comb) +
           "\n"
           "               New load level                         =   " +
           level + "\n   TOTAL:     " + total + "    , Vector_Sum XY :  1.000E+00\n";
}

const char* kLoads = "1: 0 0 0 / 0 0 -2.0E7; 2: 0 0 -2.0E7 / 1.0E6 0 0";

TEST(Balance, ReactionsAgainstTheLoadOfTheLevel) {
    struct Case {
        std::string listing;
        bool ok;
        int checked;
    };
    const Case cases[] = {
        // the weight held, then 58.5 MN along x
        {page(1, "1.000", " 0.000E+00  0.000E+00  2.000E+07") +
             page(2, "58.500", "-5.850E+07  0.000E+00  2.000E+07"),
         true, 2},
        // a printed value is known only to half a unit of its last digit: 2.0004E7 prints 2.000E+07
        {page(2, "1.000", "-1.000E+06  0.000E+00  2.000E+07"), true, 1},
        // a reaction 1 % off the applied load
        {page(2, "58.500", "-5.910E+07  0.000E+00  2.000E+07"), false, 0},
        // ... exempt after the warning of a step that did not converge
        {" *** WARNING: LOAD COMB.   2 STEP    21 NOT CONVERGED AFTER  1 ITERATIONS, DITEST =  0.1E+01\n" +
             page(2, "58.500", "-5.910E+07  0.000E+00  2.000E+07") +
             page(2, "59.000", "-5.900E+07  0.000E+00  2.000E+07"),
         true, 1},
        // a combination without its loads
        {page(3, "1.000", " 0.000E+00  0.000E+00  0.000E+00"), false, 0},
        // nothing to check
        {"no pages\n", false, 0},
    };
    for (const Case& c : cases) {
        int checked = -1;
        const std::string why = balance_failure(c.listing, kLoads, 1e-4, checked);
        EXPECT_EQ(why.empty(), c.ok) << why << "\n" << c.listing;
        if (c.ok) EXPECT_EQ(checked, c.checked);
    }
    int checked = 0;
    EXPECT_FALSE(balance_failure(page(1, "1.000", "0 0 0"), "1: 0 0 0", 1e-4, checked).empty());
}

} // namespace
} // namespace zerin::e2e
