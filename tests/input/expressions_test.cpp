// Real items and expressions; named parameters.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "input/expressions.hpp"
#include "input/line_reader.hpp"
#include "reader_test_util.hpp"

namespace zerin {
namespace {

using namespace testing_input;

// Puts LINE into the reader as its current line.
void load_line(const std::string& line) {
    open_text(34, "expr_line.txt", line + "\n");
    int ierr = 0;
    INIFII(34, -1, ierr);
    FIINXL();
    unit_close(34);
}

struct RealCase {
    const char* text;
    double value;
};

class RealItems : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealItems, ValueOfItem) {
    load_line(GetParam().text);
    ASSERT_TRUE(FIITKR()) << GetParam().text;
    EXPECT_DOUBLE_EQ(FIIVLR(), GetParam().value) << GetParam().text;
    EXPECT_TRUE(FIIATL());
}

INSTANTIATE_TEST_SUITE_P(Expressions, RealItems,
                         ::testing::Values(RealCase{"1.5E3", 1500.0}, RealCase{".5", 0.5},
                                           RealCase{"5.", 5.0}, RealCase{"2*PI", 6.283185307179586},
                                           RealCase{"SIN(PI/2)", 1.0}, RealCase{"2*COS(0)", 2.0},
                                           RealCase{"10/4", 2.5}, RealCase{"1+2*3", 9.0},
                                           RealCase{"2**3**2", 64.0}, RealCase{"-2+3", -5.0},
                                           RealCase{"-2*3", -6.0}, RealCase{"1/0", 0.0},
                                           RealCase{"3+1/0", 0.0}, RealCase{"SIN(PI/2)+1", 2.0},
                                           RealCase{"1E5", 1e5}, RealCase{"SIN(-1+2)", -0.1411200080598672},
                                           RealCase{"2.5E-2,", 0.025}, RealCase{"7", 7.0}));

// The reader looks at an item as a real several times (a text? a number line? its value): each
// look, after the state was put back, gives the same item and state, and the next line at the same
// column gives its own value, not the last line's.
TEST(RealItemsAgain, SameStateSameItemNewLineNewItem) {
    open_text(34, "expr_lines.txt", "2.5\n3.5\n2.5 7.25\n3.5 8.25\n2.5E1 SIN(0)\n2.5 X\n");
    int ierr = 0;
    INIFII(34, -1, ierr);
    // -1: no real there; -2: not looked at (the next line's first item is then looked at with
    // the very state this line's first item was)
    const double want[6][2] = {{2.5, -2.0}, {3.5, -2.0}, {2.5, 7.25}, {3.5, 8.25}, {25.0, 0.0}, {2.5, -1.0}};
    for (const auto& line : want) {
        FIINXL();
        RDRCTL.digit = 0; // each line starts from the same scratch state
        RDRCTL.exponent = 0;
        for (double w : line) {
            if (w == -2.0) break;
            const RdrCtl before = RDRCTL;
            const bool first = FIITKR();
            const RdrCtl after = RDRCTL;
            RDRCTL = before;
            const bool again = FIITKR();
            EXPECT_EQ(first, w >= 0.0);
            EXPECT_EQ(again, first);
            EXPECT_EQ(RDRCTL.pos, after.pos);
            if (!first) break;
            EXPECT_EQ(RDRCTL.last_real, w);
            EXPECT_EQ(after.last_real, w);
            EXPECT_EQ(RDRCTL.digit, after.digit);
            EXPECT_EQ(RDRCTL.exponent, after.exponent);
        }
    }
    unit_close(34);
}

class NotRealItems : public ::testing::TestWithParam<const char*> {};

TEST_P(NotRealItems, StateUnchanged) {
    load_line(GetParam());
    const int pos = FIIGPR(1);
    RDRCTL.last_real = 42.0;
    EXPECT_FALSE(FIITKR()) << GetParam();
    EXPECT_EQ(FIIGPR(1), pos);
    EXPECT_EQ(FIIVLR(), 42.0);
}

INSTANTIATE_TEST_SUITE_P(Expressions, NotRealItems,
                         ::testing::Values("1E12345", "5E", "SIN(COS(0))", ".", "PIE", "SI(1)", "1.5X",
                                           "1E9999", "2*", "A"));

TEST(Expressions, BlanksEndAnItem) {
    load_line("1 + 2");
    EXPECT_TRUE(FIITKR());
    EXPECT_EQ(FIIVLR(), 1.0);
    EXPECT_FALSE(FIITKR()); // "+" alone
}

// A small table: identifier 131, item 2 accepts FIXED = 1, FREE = 0 and FREEZE = 7.
std::int32_t key(const char* four) {
    std::int32_t k = 0;
    for (int i = 0; i < 4; ++i) k = k * 100 + (four[i] != 0 ? four[i] - 30 : 0);
    return k;
}

TEST(NamedParameters, AbbreviationsAmbiguityAndUnknowns) {
    static std::int32_t mpmp[512];
    for (int i = 0; i < 512; ++i) mpmp[i] = i < 131 ? 1 : 5; // identifier 131 owns MPMC2N(1..4)
    // Item 1: no triples; item 2: triples 1..9; the words after are the ends.
    static std::int32_t mpmc2n[5] = {0, 1, 1, 10, 10};
    static std::int32_t mc2n[9] = {key("FIXE"), key("D\0\0\0"), 1, key("FREE"), 0, 0,
                                   key("FREE"), key("ZE\0\0"),  7};
    const NamedParameterTable table{mpmp, mpmc2n, mc2n};
    set_named_parameter_table(&table);
    int ierr = 0;
    EXPECT_EQ(CPar2N(131, "fix", 2, ierr), 1);
    EXPECT_EQ(CPar2N(131, "FREEZE", 2, ierr), 7);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(CPar2N(131, "FREE", 2, ierr), 0); // abbreviates FREE and FREEZE
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(CPar2N(131, "PINNED", 2, ierr), 0);
    EXPECT_EQ(CPar2N(131, "FIXED", 1, ierr), 0);
    EXPECT_EQ(CPar2N(132, "FIXED", 2, ierr), 0);
    EXPECT_EQ(ierr, -4);
    set_named_parameter_table(nullptr);
    EXPECT_EQ(CPar2N(131, "FIXED", 2, ierr), 0); // the program's own table accepts no names
    EXPECT_EQ(ierr, -5);
}

} // namespace
} // namespace zerin
