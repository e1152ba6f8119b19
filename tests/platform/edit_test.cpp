// Fortran edit descriptors against a table written by gfortran (tests/data/edit_reference.f90).
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/edit.hpp"

namespace zerin {
namespace {

// One descriptor of the table: [kP]letters w[.d[Ee]] or LIST / LIST8 / LIST4.
struct Descriptor {
    int k = 0;
    std::string kind;
    int w = 0, d = -1, e = 0;
};

Descriptor parse_descriptor(const std::string& s) {
    Descriptor r;
    std::size_t i = 0;
    std::size_t p = s.find('P');
    if (p != std::string::npos) {
        r.k = std::stoi(s.substr(0, p));
        i = p + 1;
    }
    if (s.rfind("LIST", 0) == 0) {
        r.kind = s;
        return r;
    }
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) r.kind += s[i++];
    std::size_t used = 0;
    r.w = std::stoi(s.substr(i), &used);
    i += used;
    if (i < s.size() && s[i] == '.') {
        r.d = std::stoi(s.substr(i + 1), &used);
        i += 1 + used;
    }
    if (i < s.size() && s[i] == 'E') r.e = std::stoi(s.substr(i + 1));
    return r;
}

double hex_double(const std::string& h) {
    return std::bit_cast<double>(std::stoull(h, nullptr, 16));
}

float hex_float(const std::string& h) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(std::stoul(h, nullptr, 16)));
}

std::string edit(const Descriptor& f, const std::string& value) {
    if (f.kind == "LIST") return ed::list(static_cast<std::int32_t>(std::stol(value)));
    if (f.kind == "LIST8") return ed::list(hex_double(value));
    if (f.kind == "LIST4") return ed::list(hex_float(value));
    if (f.kind == "I") return ed::I(std::stoll(value), f.w, f.d);
    double v = hex_double(value);
    if (f.kind == "F") return ed::F(v, f.w, f.d, f.k);
    if (f.kind == "E") return ed::E(v, f.w, f.d, f.e, f.k);
    if (f.kind == "ES") return ed::ES(v, f.w, f.d, f.e);
    if (f.kind == "D") return ed::D(v, f.w, f.d, f.k);
    if (f.kind == "G") return ed::G(v, f.w, f.d, f.e, f.k);
    return "?unknown descriptor " + f.kind;
}

TEST(EditDescriptors, MatchGfortranReferenceTable) {
    std::ifstream in(std::string(ZERIN_TEST_DATA) + "/edit_reference.txt");
    ASSERT_TRUE(in.good()) << "edit_reference.txt not found";
    std::string line;
    int cases = 0, wrong = 0;
    while (std::getline(in, line)) {
        std::size_t b1 = line.find('|');
        std::size_t b2 = line.find('|', b1 + 1);
        ASSERT_TRUE(b1 != std::string::npos && b2 != std::string::npos && line.back() == '|') << line;
        std::string desc = line.substr(0, b1);
        std::string value = line.substr(b1 + 1, b2 - b1 - 1);
        std::string expected = line.substr(b2 + 1, line.size() - b2 - 2);
        std::string got = edit(parse_descriptor(desc), value);
        ++cases;
        if (got != expected && ++wrong <= 40)
            ADD_FAILURE() << desc << " of " << value << ": expected |" << expected << "| got |" << got << "|";
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(cases, 2000);
}

// The columns the program's listings rely on, written out by hand.
TEST(EditDescriptors, ListingExamples) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {ed::E(0.5, 12, 4), "  0.5000E+00"},
        {ed::E(0.5, 12, 3, 0, 1), "   5.000E-01"}, // 1PE12.3
        {ed::ES(0.5, 12, 3), "   5.000E-01"},
        {ed::D(0.5, 12, 4), "  0.5000D+00"},
        {ed::F(12345.678, 7, 2), "*******"}, // needs 8 columns
        {ed::F(1234.5678, 7, 2), "1234.57"},
        {ed::F(123.456, 7, 2), " 123.46"},
        {ed::F(9.9996, 6, 3), "10.000"}, // rounds up into one more integer digit
        {ed::F(9.9996, 5, 3), "*****"},
        {ed::E(9.9996, 10, 3), " 0.100E+02"},      // rounds up to the next power of ten
        {ed::E(1e-100, 12, 4), "  0.1000E-99"},    // 0.1 times 10**-99: two digits
        {ed::E(1e-101, 12, 4), "  0.1000-100"},    // three-digit exponent drops the letter
        {ed::E(1e-100, 12, 4, 3), " 0.1000E-099"}, // E12.4E3
        {ed::E(-1e-101, 10, 4), "-.1000-100"},     // no room left for the leading zero
        {ed::E(1e-100, 10, 3, 1), "**********"},   // E10.3E1: exponent does not fit
        {ed::E(1.0, 12, 4, 0, 6), "************"}, // scale factor outside -d < k < d+2
        {ed::F(0.5, 4, 2), "0.50"},
        {ed::F(-0.5, 4, 2), "-.50"}, // width one short: the 0 goes
        {ed::F(-0.0, 7, 2), "  -0.00"},
        {ed::F(-0.001, 7, 2), "  -0.00"},
        {ed::F(0.125, 7, 2), "   0.12"}, // exact tie: to even
        {ed::F(0.375, 7, 2), "   0.38"},
        {ed::F(12.5, 5, 3, -1), "1.250"},               // -1PF5.3
        {ed::E(123.456, 12, 4, 0, -1), "  0.0123E+04"}, // -1PE12.4
        {ed::G(0.5, 12, 4), "  0.5000    "},
        {ed::G(12345.678, 12, 4), "  0.1235E+05"},
        {ed::G(12345.0, 12, 4), "  0.1234E+05"}, // exact tie: to even
        {ed::F(std::numeric_limits<double>::quiet_NaN(), 7, 2), "    NaN"},
        {ed::E(-std::numeric_limits<double>::infinity(), 12, 4), "   -Infinity"},
        {ed::F(std::numeric_limits<double>::infinity(), 7, 2), "    Inf"},
        {ed::I(-7, 4, 3), "-007"},
        {ed::I(123, 2), "**"},
        {ed::I(0, 3, 0), "   "},
        {ed::list(42), "          42"},
        {ed::list(1.0), "   1.0000000000000000     "},
        {ed::list(1.0f), "   1.00000000    "},
        // a field wider than the digit buffer on the stack: the exact binary value of 0.1
        {ed::F(0.1, 600, 580), std::string(18, ' ') +
                                   "0.1000000000000000055511151231257827021181583404541015625" +
                                   std::string(580 - 55, '0')},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// The E form written into the caller's buffer: the same W characters as the string form (taken
// from the hand-checked cases above), and not one byte before or after them.
TEST(EditDescriptors, EFieldIntoTheCallersBuffer) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double v;
        int w, d, e, k;
        const char* want;
    } cases[] = {
        {0.5, 12, 4, 0, 0, "  0.5000E+00"},
        {0.5, 12, 3, 0, 1, "   5.000E-01"},
        {9.9996, 10, 3, 0, 0, " 0.100E+02"},
        {1e-101, 12, 4, 0, 0, "  0.1000-100"},
        {1e-100, 12, 4, 3, 0, " 0.1000E-099"},
        {-1e-101, 10, 4, 0, 0, "-.1000-100"},
        {1e-100, 10, 3, 1, 0, "**********"},
        {1.0, 12, 4, 0, 6, "************"},
        {-inf, 12, 4, 0, 0, "   -Infinity"},
        {nan, 5, 2, 0, 0, "  NaN"},
        {-inf, 3, 1, 0, 0, "***"},
        {-0.0, 16, 8, 0, 0, " -0.00000000E+00"},
        {1.0, 0, 2, 0, 0, ""},
        {1.0, -3, 2, 0, 0, ""},
    };
    for (const Case& c : cases) {
        char buf[40];
        std::memset(buf, '#', sizeof buf);
        ed::E(buf + 4, c.v, c.w, c.d, c.e, c.k);
        const std::size_t n = std::strlen(c.want);
        EXPECT_EQ(std::string(buf + 4, n), c.want);
        EXPECT_EQ(std::string(buf + 4, n), ed::E(c.v, c.w, c.d, c.e, c.k));
        EXPECT_EQ(std::string(buf, 4), "####");
        EXPECT_EQ(std::string(buf + 4 + n, sizeof buf - 4 - n), std::string(sizeof buf - 4 - n, '#'))
            << c.want;
    }
}

// A value too large for its F field is printed in the E form of the same width.
TEST(EditDescriptors, FFieldFallsBackToAnEFormThatFits) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {ed::F_fit(1234.5678, 8, 3), "1234.568"},  // fits: the F field itself
        {ed::F_fit(-12345.678, 8, 3), "-1.2E+04"}, // 1PE8.1
        {ed::F_fit(1.5e12, 8, 3), "1.50E+12"},     // 1PE8.2: no sign to make room for
        {ed::F_fit(-2.6e20, 7, 3), "-3.E+20"},     // 1PE7.0
        {ed::F_fit(-1.0e200, 8, 3), "-1.E+200"},   // a three-digit exponent keeps its letter
        {ed::F_fit(1.0e150, 9, 3), "1.00E+150"},
        {ed::F_shown(1.0e-150, 9, 3), " 1.0E-150"}, // a tiny value is not printed as 0.000
        {ed::F_shown(2.5e-4, 9, 3), " 2.50E-04"},   // the E form one column narrower, after a blank
        {ed::F_shown(1.0e150, 9, 3), " 1.0E+150"},
        {ed::F_shown(0.0, 9, 3), "    0.000"},
        {ed::F_shown(0.0005, 9, 3), "    0.001"},
        {ed::F_fit(123.45, 5, 2), "1.E+2"},  // a one-digit exponent where nothing else fits
        {ed::F_fit(-123.45, 5, 2), "*****"}, // no E form in five columns either
        {ed::F_fit(std::numeric_limits<double>::quiet_NaN(), 8, 3), "     NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(EditDescriptors, TextBlankAndLogical) {
    EXPECT_EQ(ed::A("AB", 4), "  AB");
    EXPECT_EQ(ed::A("ABCDEF", 4), "ABCD");
    EXPECT_EQ(ed::A("ABC"), "ABC");
    EXPECT_EQ(ed::X(3), "   ");
    EXPECT_EQ(ed::X(-1), "");
    EXPECT_EQ(ed::L(true, 2), " T");
    EXPECT_EQ(ed::L(false, 1), "F");
    EXPECT_EQ(ed::cfmt("%5.2f|%s", 3.14159, "x"), " 3.14|x");
}

// A field of a file read back keeps the letter of a three-digit exponent, which plain Ew.d drops (a
// free-format reader takes "0.100-119" for a sum); two-digit exponents print as Ew.d does. Non-finite
// fields are counted for the step loop's check of printed figures.
TEST(EditDescriptors, ReadableExponentsAndNonFiniteCount) {
    EXPECT_EQ(ed::E(1.0e-120, 12, 3), "   0.100-119");
    EXPECT_EQ(ed::E_read(1.0e-120, 12, 3), "  0.100E-119");
    EXPECT_EQ(ed::E_read(-2.5e150, 15, 5, 1), "  -2.50000E+150");
    for (const double v : {1.5, -0.0123, 0.0, 9.99e98}) EXPECT_EQ(ed::E_read(v, 12, 3), ed::E(v, 12, 3)) << v;
    const std::int64_t before = ed::nonfinite_fields();
    EXPECT_EQ(ed::E(std::numeric_limits<double>::infinity(), 11, 3), "   Infinity");
    EXPECT_EQ(ed::F(std::numeric_limits<double>::quiet_NaN(), 8, 2), "     NaN");
    EXPECT_EQ(ed::nonfinite_fields(), before + 2);
    EXPECT_TRUE(std::isnan(ed::last_nonfinite()));
    ed::E(1.0, 11, 3); // a number is not counted
    EXPECT_EQ(ed::nonfinite_fields(), before + 2);
}

} // namespace
} // namespace zerin
