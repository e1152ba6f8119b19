// Fixed-length texts, labels with numbers, numbers in any base, rounding and packing.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "common/text_utils.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"

namespace zerin {

namespace {

// Checks text and number helpers against exact expected results, mostly by looping over a table of
// cases. Output strings keep the length the caller gives them, so targets are usually prefilled
// with '#' to expose characters left unwritten. Routines that report errors also get a counter and
// a listing unit, and their messages are compared character by character. The tests share just
// that unit number and can run in any order.
constexpr int kTextUtilsLpu = 41; // listing unit of these tests

// The call inside F must be given the same unit, otherwise its messages bypass the text compared
// here.
std::string listing_text_utils(const std::function<void()>& F) {
    return testing::capture_text(kTextUtilsLpu, F);
}

TEST(TextUtils, LastAndFirstNonBlank) {
    struct Case {
        std::string text;
        int last, first;
    };
    std::string long_text(256, ' ');
    long_text[199] = 'x'; // inside the tail a fraction of 0.7 would reach
    std::string early(300, ' ');
    early[1] = 'y';
    // Positions count from 1, and 0 means no nonblank character: "  AB" gives last 4 and first 3,
    // while a blank or empty text gives 0 for both.
    const Case cases[] = {
        {"AB  ", 2, 1},        {"  AB", 4, 3}, {std::string(256, ' '), 0, 0}, {"", 0, 0}, {"X", 1, 1},
        {long_text, 200, 200}, {early, 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LENNBL(c.text), c.last) << "[" << c.text << "]";
        EXPECT_EQ(IFNBLK(c.text), c.first) << "[" << c.text << "]";
    }
}

TEST(TextUtils, UpperCaseAndDigitTest) {
    // The backquote and the brace sit directly before 'a' and after 'z', so a range test that is
    // off by one would alter them.
    std::string t = "abz AZ09_{}`~";
    UPCASE(t);
    EXPECT_EQ(t, "ABZ AZ09_{}`~");
    for (char c : std::string("0123456789")) EXPECT_FALSE(NOTDIG(c)) << c;
    // '/' and ':' are the direct neighbours of '0' and '9' in the character set.
    for (char c : std::string("./:a ")) EXPECT_TRUE(NOTDIG(c)) << c;
}

TEST(TextUtils, JoinTrimsCutsAndPads) {
    struct Case {
        std::string text1, text2, result;
    };
    // The first text loses its outer blanks but keeps its length and inner blanks. " res  "
    // becomes "res", which leaves 3 of 6 places, so "_x.fem" is cut to "_x.".
    const Case cases[] = {
        {" res  ", "_x.fem", "res_x."},
        {"      ", "ab", "ab    "},
        {"  a b   ", "cd", "a bcd   "},
        {"abc", "", "abc"},
        {"", "xyz", ""},
    };
    for (const Case& c : cases) {
        std::string t = c.text1;
        TXJOIN(t, c.text2);
        EXPECT_EQ(t, c.result) << "[" << c.text1 << "] + [" << c.text2 << "]";
    }
}

TEST(TextUtils, WordsToTextStopsAtZeroWord) {
    // Only the low byte of a word counts, so 0x100 + '!' gives '!'. The zero word ends the text
    // before 'X', and the rest is blanked.
    const std::int32_t ich[] = {'H', 'i', 0x100 + '!', 0, 'X'};
    std::string t = "########";
    int ierr = 0;
    EXPECT_EQ(listing_text_utils([&] { INT2CH(t, ich, 5, kTextUtilsLpu, ierr); }), "");
    EXPECT_EQ(t, "Hi!     ");
    EXPECT_EQ(ierr, 0);
}

TEST(TextUtils, WordsToTextRejectsIllegalLength) {
    const std::int32_t ich[] = {'a', 'b', 'c', 'd', 'e'};
    for (int n : {0, -3, 5}) {
        std::string t = "####"; // 5 words do not fit a 4-character text
        // Starting at -2 and expecting -3 proves that the counter is decremented, not set to -1.
        int ierr = -2;
        const std::string out = listing_text_utils([&] { INT2CH(t, ich, n, kTextUtilsLpu, ierr); });
        EXPECT_EQ(out,
                  "\n\n   Error in routine *INT2CH*\n\n\n   Inpus string has illegal length            :" +
                      std::string(10 - std::to_string(n).size(), ' ') + std::to_string(n) + "\n");
        // A refused length still blanks the target, whereas CHARIN leaves its target untouched on
        // an error.
        EXPECT_EQ(t, "    ");
        EXPECT_EQ(ierr, -3);
    }
}

TEST(TextUtils, LabelWithFixedDigits) {
    struct Case {
        const char* text;
        int inum, ndig;
        std::size_t len;
        const char* result;
    };
    // The trimmed text is followed by the zero-filled number, cut on the right: 7 with 3 digits in
    // 6 places gives "Layer0". A digit count of 0 or less drops the number without an error, even
    // for 12345.
    const Case cases[] = {
        {"Layer", 7, 3, 12, "Layer007    "},   {"  Layer  ", 7, 3, 8, "Layer007"},
        {"Layer", 7, 3, 6, "Layer0"},          {"L", 0, 1, 3, "L0 "},
        {"L", 999999999, 9, 10, "L999999999"}, {"Layer", 7, 0, 6, "Layer "},
        {"Layer", 12345, -1, 6, "Layer "},
    };
    for (const Case& c : cases) {
        std::string r(c.len, '#');
        int ierr = 0;
        EXPECT_EQ(listing_text_utils([&] { CHARIN(r, c.text, c.inum, c.ndig, kTextUtilsLpu, ierr); }), "");
        EXPECT_EQ(r, c.result) << c.text << " " << c.inum << " " << c.ndig;
        EXPECT_EQ(r.size(), c.len);
        EXPECT_EQ(ierr, 0);
    }
}

TEST(TextUtils, LabelWithFixedDigitsErrors) {
    const std::string head = "\n  *** ERROR IN CHARIN ***\n\n\n";
    struct Case {
        int inum, ndig;
        std::string out;
    };
    // The limit of 9 applies to the requested digit count: 5 with 10 digits is refused although
    // the number itself is short.
    const Case cases[] = {
        {1000, 3,
         head + "   Actual integer number          :         1000\n"
                "   has more digits than specified :          3\n"},
        {12, 1,
         head + "   Actual integer number          :           12\n"
                "   has more digits than specified :          1\n"},
        {-5, 3, head + "   Negative integer input         :           -5\n"},
        {5, 10, head + "   Too big integer number         :            5\n"},
    };
    for (const Case& c : cases) {
        std::string r = "unchanged";
        // The result is -1 whatever the start value, so this routine sets the flag where INT2CH
        // counts down.
        int ierr = -7;
        EXPECT_EQ(listing_text_utils([&] { CHARIN(r, "Layer", c.inum, c.ndig, kTextUtilsLpu, ierr); }),
                  c.out);
        EXPECT_EQ(r, "unchanged");
        EXPECT_EQ(ierr, -1);
    }
}

TEST(TextUtils, LabelWithNaturalDigits) {
    struct Case {
        int inum;
        std::size_t len;
        const char* result;
    };
    // Zero still prints one digit here, and a short target loses the last digits: 305 in 6 places
    // leaves "_elm_3".
    const Case cases[] = {
        {305, 8, "_elm_305"}, {0, 8, "_elm_0  "}, {305, 6, "_elm_3"}, {999999999, 14, "_elm_999999999"}};
    for (const Case& c : cases) {
        std::string r(c.len, '#');
        int ierr = 0;
        CHARIU(r, " _elm_ ", c.inum, kTextUtilsLpu, ierr);
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(ierr, 0);
    }
    const std::string head = "\n  *** ERROR IN CHARIU ***\n\n\n";
    std::string r = "kept";
    int ierr = 0;
    EXPECT_EQ(listing_text_utils([&] { CHARIU(r, "_elm_", -1, kTextUtilsLpu, ierr); }),
              head + "   Negative integer input         :           -1\n");
    EXPECT_EQ(ierr, -1);
    // The flag is cleared again because a leftover -1 would hide a second call that failed to
    // report.
    ierr = 0;
    EXPECT_EQ(listing_text_utils([&] { CHARIU(r, "_elm_", 1000000000, kTextUtilsLpu, ierr); }),
              head + "   Too big integer number         :   1000000000\n");
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(r, "kept");
}

TEST(TextUtils, IntegerToTextInAnyBase) {
    struct Case {
        int inum, base;
        std::size_t len;
        const char* text;
    };
    // Zero converts to blanks, not "0". A target that is too short keeps the leading digits, so
    // 4095 (FFF) in 2 places gives "FF". INT_MIN needs care because its magnitude, 2^31, does not
    // fit an int.
    const Case cases[] = {
        {255, 16, 4, "FF  "},
        {-255, 16, 4, "-FF "},
        {0, 16, 4, "    "},
        {-0, 2, 1, " "},
        {35, 36, 2, "Z "},
        {8, 2, 5, "1000 "},
        {7, 2, 5, "111  "},
        {4095, 16, 2, "FF"},
        {INT_MIN, 16, 10, "-80000000 "},
        {INT_MAX, 2, 31, "1111111111111111111111111111111"},
    };
    for (const Case& c : cases) {
        int inum = c.inum;
        std::string t(c.len, '#');
        // Mode 2 writes the number as text and mode 1 reads it back; the number is passed by
        // reference and must survive mode 2.
        BASNCV(inum, t, 2, c.base);
        EXPECT_EQ(t, c.text) << c.inum << " base " << c.base;
        EXPECT_EQ(inum, c.inum);
    }
}

TEST(TextUtils, TextToIntegerInAnyBase) {
    struct Case {
        const char* text;
        int base, inum;
    };
    // Both letter cases are accepted, trailing blanks are ignored and a blank text reads as 0,
    // which mirrors the blank output for zero.
    const Case cases[] = {{"ff", 16, 255}, {"FF    ", 16, 255},       {"-10", 2, -2},
                          {"Z", 36, 35},   {"7fffffff", 16, INT_MAX}, {"-80000000", 16, INT_MIN},
                          {"    ", 10, 0}};
    for (const Case& c : cases) {
        int inum = 12345;
        std::string t = c.text;
        BASNCV(inum, t, 1, c.base);
        EXPECT_EQ(inum, c.inum) << c.text;
        EXPECT_EQ(t, c.text);
    }
    // Both directions agree for every base.
    for (int base = 2; base <= 36; ++base) {
        // base - 1 is the largest single digit, base is the first two-digit number ("10"), and
        // -base * base gives "-100".
        for (int v : {1, -1, base - 1, base, -base * base, 123456789, -987654321}) {
            int inum = v;
            // The longest text is -987654321 in base 2, 30 digits plus the sign, so 40 places
            // never cut it.
            std::string t(40, ' ');
            BASNCV(inum, t, 2, base);
            int back = 0;
            BASNCV(back, t, 1, base);
            EXPECT_EQ(back, v) << "base " << base << " text " << t;
        }
    }
    // Other modes leave both alone.
    int inum = 5;
    std::string t = "abc";
    BASNCV(inum, t, 3, 16);
    EXPECT_EQ(inum, 5);
    EXPECT_EQ(t, "abc");
}

TEST(TextUtils, DigitValuesAndCharacters) {
    EXPECT_EQ(DIGVAL('0'), 0);
    EXPECT_EQ(DIGVAL('9'), 9);
    EXPECT_EQ(DIGVAL('A'), 10);
    EXPECT_EQ(DIGVAL('a'), 10);
    EXPECT_EQ(DIGVAL('z'), 35);
    // -999 marks a character that is no digit; it lies outside 0..35 and cannot be mistaken for a
    // value.
    EXPECT_EQ(DIGVAL('-'), -999);
    EXPECT_EQ(DIGVAL(' '), -999);
    for (int v = 0; v <= 35; ++v) EXPECT_EQ(DIGVAL(VALDIG(v)), v);
    EXPECT_EQ(VALDIG(36), ' ');
    EXPECT_EQ(VALDIG(-1), ' ');
}

TEST(TextUtils, DigitsOfANumber) {
    int idig[99];
    int ndig = -1;
    int ival = 8;
    BASDIG(ival, idig, 2, ndig, 2); // a power of the base: a one and e zeros
    ASSERT_EQ(ndig, 4);
    EXPECT_EQ(idig[0] * 1000 + idig[1] * 100 + idig[2] * 10 + idig[3], 1000);
    // Zero has no digits at all, so callers must accept a count of 0.
    ival = 0;
    BASDIG(ival, idig, 2, ndig, 10);
    EXPECT_EQ(ndig, 0);
    ival = 1;
    BASDIG(ival, idig, 2, ndig, 10);
    ASSERT_EQ(ndig, 1);
    EXPECT_EQ(idig[0], 1);

    const int dig[] = {3, 0, 7};
    int value = 0, n = 3;
    // Mode 1 goes from digits to value, most significant first: 3*64 + 0*8 + 7 = 199. The cast is
    // valid only while this mode leaves the array unwritten, because dig is const.
    BASDIG(value, const_cast<int*>(dig), 1, n, 8);
    EXPECT_EQ(value, 3 * 64 + 7);
}

TEST(TextUtils, DigitsRefuseABaseBelowTwo) {
    // A base of 1 or 0 has no digits: no endless loop, no division by zero, nothing written.
    for (int base : {1, 0, -4}) {
        int idig[99];
        // -5 can never be a digit, so a single stray write shows up in the final loop in both
        // build modes.
        std::fill(std::begin(idig), std::end(idig), -5);
        int ndig = 7;
        int ival = 10;
#ifdef ZERIN_CHECKED
        EXPECT_THROW(BASDIG(ival, idig, 2, ndig, base), InternalFault);
#else
        BASDIG(ival, idig, 2, ndig, base);
        EXPECT_EQ(ndig, 0) << "base " << base;
#endif
        for (int k = 0; k < 99; ++k) EXPECT_EQ(idig[k], -5);
    }
    int inum = 10;
    std::string t = "####";
    // Unlike BASDIG, this call must not throw in a checked build either: the text is simply
    // blanked.
    BASNCV(inum, t, 2, 1);
    EXPECT_EQ(t, "    ");
}

TEST(TextUtils, RoundToSixDigits) {
    struct Case {
        double x, rounded;
    };
    // Magnitudes up to 1e-30 become zero. The digits kept depend on the leading ones: 0.51234567
    // keeps six (0.512346), but 2.1234567 keeps seven (2.123457).
    const Case cases[] = {
        {1e-31, 0.0},
        {-1e-30, 0.0},
        {-98765.4321, -98765.4},
        {0.51234567, 0.512346},
        {2.1234567, 2.123457},
        {0.1234567, 0.1234567},
        {123456789.0, 123456800.0},
        {1.0, 1.0},
        {-0.00031234567, -3.123457e-4},
    };
    for (const Case& c : cases) {
        double x = c.x;
        RND6SD(x);
        EXPECT_DOUBLE_EQ(x, c.rounded) << c.x;
    }
}

TEST(TextUtils, PackTwoRealsInOneDoubleWord) {
    double w = 0.0, a = 1.5, b = -2.25;
    PK2REA(w, a, b, 1);
    float halves[2];
    // Copying the bytes shows the layout: the first value is the float at the lower address, the
    // second follows it.
    std::memcpy(halves, &w, sizeof w);
    EXPECT_EQ(halves[0], 1.5f);
    EXPECT_EQ(halves[1], -2.25f);
    double a2 = 0.0, b2 = 0.0;
    PK2REA(w, a2, b2, 2);
    EXPECT_EQ(a2, 1.5);
    EXPECT_EQ(b2, -2.25);
    // Single precision is part of the result: 0.1 comes back as the float nearest to it.
    a = 0.1;
    PK2REA(w, a, b, 1);
    PK2REA(w, a2, b2, 2);
    EXPECT_EQ(a2, static_cast<double>(0.1f));
    const double before = w;
    PK2REA(w, a2, b2, 3);
    // The bytes are compared because w holds two floats, and its value as a double has no meaning
    // of its own.
    EXPECT_EQ(std::memcmp(&w, &before, sizeof w), 0);
}

} // namespace
} // namespace zerin
