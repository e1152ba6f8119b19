// Numbered messages, the error banner, the solver-failure report and the error trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error_report.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

// Checks the exact text that the error routines put on a listing unit, and the trace that gathers
// error lines in memory. A test that reads a listing first opens a testing::Listing on unit 43 and
// then passes the same unit to the routine, so the two must agree for the lines to be caught. The
// ERRSOL tests share the small Model tables, which lead from an equation to its node and on to the
// elements at that node. The TRCSTR tests cover both uses of its array: a unit number in the first
// word sends text straight out, a header there stores it in the array.
constexpr int kErrorReportLpu = 43;

using Lines = std::vector<std::string>;

// A nonzero label, here 7900, extends the closing line with the place of the call. Names are
// printed with their padding, so the three blanks after INPUT stay in front of the dash.
TEST(Zererr, PhaseErrorOfTheDriver) {
    testing::Listing c(kErrorReportLpu);
    ZERERR("ZERIN ", -200, 0, 0, 0.0, 0.0, "INPUT   ", 7900, kErrorReportLpu);
    EXPECT_EQ(c.lines(), (Lines{"", " *** ERROR FROM THE   Z E R I N - A M ***",
                                "     Error return from routine  -INPUT   -", "     Analysis aborted ",
                                "     Detected by routine -ZERIN - called at or near label   7900"}));
}

// The sign of the code selects the header, positive for a warning and negative for an error, while
// 51 and -51 share one message text. Label 0 ends the closing line right after the routine name.
TEST(Zererr, WarningAndErrorDifferOnlyInTheHeader) {
    testing::Listing c(kErrorReportLpu);
    ZERERR("RESTRT", 51, 0, 0, 0.0, 0.0, "", 0, kErrorReportLpu);
    ZERERR("RESTRT", -51, 0, 0, 0.0, 0.0, "", 0, kErrorReportLpu);
    const Lines body = {"     Illegal restart spesification", "     Detected by routine -RESTRT-"};
    EXPECT_EQ(c.lines(), (Lines{"", "  ** WARNING FROM THE   Z E R I N - A M **", body[0], body[1], "",
                                " *** ERROR FROM THE   Z E R I N - A M ***", body[0], body[1]}));
}

TEST(Zererr, NothingOnUnitZeroOrForCodeZeroAndUnknownCodesNamed) {
    testing::Listing c(kErrorReportLpu);
    // Unit 0 suppresses even a valid error code.
    ZERERR("X", -200, 0, 0, 0.0, 0.0, "T", 0, 0);
    ZERERR("X", 0, 0, 0, 0.0, 0.0, "T", 0, kErrorReportLpu);
    EXPECT_TRUE(c.lines().empty());
    // An unknown code still leaves a trace on the listing, and its number is shown without the
    // sign: -777 appears as 777.
    ZERERR("X", -777, 0, 0, 0.0, 0.0, "T", 0, kErrorReportLpu);
    EXPECT_EQ(c.lines(), (Lines{"", " *** ERROR FROM THE   Z E R I N - A M ***", "",
                                " *** ERROR return from  ZERIN  error handling routine -ZERERR- ***",
                                "     Illegal warning/error number ...    777"}));
}

TEST(Zererr, MessagesWithValues) {
    struct Case {
        int code, i1, i2;
        double x1, x2;
        const char* line; // the line after the message title
    };
    // The code decides which arguments reach the value line. For -62 only the second integer, 3,
    // stands there and 17 does not; -101 rounds 1234.56 to four digits, 1.235E+03; -50 prints both
    // integers but not the text argument.
    const Case cases[] = {
        {-50, 4, 12, 0, 0, "     Cannot find load step :   4 / 12"},
        {-62, 17, 3, 0, 0, "    Bad value       3"},
        {-101, 0, 0, 1234.56, 0, "    Bad value   1.235E+03"},
        {-102, 0, 0, 1.0, -2.0, "    Bad value   1.000E+00 /   -2.000E+00"},
        {-103, 5, -6, 0, 0, "    Bad value           5 /           -6"},
        {-111, 12, 0, 0, 0, "    Bad value  12"},
        {-118, 0, 0, 0.5, 0, "    Bad value  5.000E-01"},
    };
    for (const auto& k : cases) {
        testing::Listing c(kErrorReportLpu);
        ZERERR("ELEMNT", k.code, k.i1, k.i2, k.x1, k.x2, "Bad value", 0, kErrorReportLpu);
        auto l = c.lines();
        // ASSERT stops the test here when the report is too short, since l[3] would otherwise read
        // past the vector.
        ASSERT_GE(l.size(), 4u) << k.code;
        EXPECT_EQ(l[3], k.line) << k.code;
    }
    testing::Listing c(kErrorReportLpu);
    ZERERR("ELEMNT", -201, 0, 0, 0.0, 0.0, "SOLVE", 0, kErrorReportLpu);
    EXPECT_EQ(c.lines()[2], "     Internal error situation inside routine -SOLVE-");
}

// The first integer is the number of values wanted, and the array comes in place of the second
// real. What is printed is limited by that count, by the room on the line and by the size of the
// array, whichever is smallest.
TEST(Zererr, ValueListsAreBoundedByTheirLineAndTheArray) {
    const std::vector<double> x = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0};
    {
        testing::Listing c(kErrorReportLpu);
        // A count of -2 prints no values, but the value line itself remains as four blanks, so the
        // report keeps its number of lines.
        ZERERR("E", -104, -2, 0, 0.0, x, "Values", 0, kErrorReportLpu);
        EXPECT_EQ(c.lines(),
                  (Lines{"", " *** ERROR FROM THE   Z E R I N - A M ***", "     Element data error",
                         "    Values", "    ", "     Detected by routine -E-"}));
    }
    {
        // a count above 3 prints the three values of the line, never reading past them
        testing::Listing c(kErrorReportLpu);
        ZERERR("E", -104, 7, 0, 0.0, x, "Values", 0, kErrorReportLpu);
        EXPECT_EQ(c.lines()[4], "          1.000E+00      2.000E+00      3.000E+00");
    }
    {
        testing::Listing c(kErrorReportLpu);
        // The span covers two of the seven values, so a count of 9 prints 1.0 and 2.0 only. The
        // elements behind the span exist in x, and printing a third value would show that the
        // span's size was ignored.
        ZERERR("E", -119, 9, 0, 0.0, std::span<const double>(x.data(), 2), "Values", 0, kErrorReportLpu);
        EXPECT_EQ(c.lines()[4], "        1.000E+00    2.000E+00");
    }
}

TEST(Errbnr, BannerWithAndWithoutText) {
    const std::string stars = " " + std::string(57, '*');
    testing::Listing c(kErrorReportLpu);
    // A text of blanks counts as no text: the banner ends with the detecting routine, giving eight
    // lines. The nonblank text below adds five more, the text framed by stars and blank lines.
    ERRBNR("ERRSOL", "ZERIN ", "     ", kErrorReportLpu);
    const Lines head = {" ",
                        " ",
                        " ",
                        stars,
                        " ERROR  print from  ZERIN  error handling routine: ERRSOL",
                        stars,
                        "",
                        "  Error detected by the routine: ZERIN "};
    EXPECT_EQ(c.lines(), head);
    testing::Listing d(kErrorReportLpu);
    ERRBNR("ERRSOL", "ZERIN ", "Singular matrix", kErrorReportLpu);
    Lines full = head;
    for (const char* l : {"    ", stars.c_str(), " Singular matrix", stars.c_str(), "    "})
        full.push_back(l);
    EXPECT_EQ(d.lines(), full);
}

// Three nodes of 6 dofs; node 2 (external 20) is connected to elements 1 and 3 (external 100, 300).
struct Model {
    // MADOF holds the first dof of each node plus one closing entry, so node i owns dofs MADOF(i)
    // to MADOF(i+1)-1; node 2 owns 7 to 12. MEQN maps each of the 18 dofs to the equation of the
    // same number.
    std::vector<int> meqn, madof{1, 7, 13, 19}, mnpex{10, 20, 30}, melex{100, 200, 300};
    // MNELNP counts the elements at each node. MELNP has a column of two rows per node: {1, 0},
    // {1, 3}, {0, 0}. Its entries are internal element numbers, which MELEX turns into external
    // ones.
    std::vector<int> mnelnp{1, 2, 0}, melnp{1, 0, 1, 3, 0, 0}; // MXELNP = 2
    Model() {
        for (int i = 1; i <= 18; ++i) meqn.push_back(i);
    }
};

TEST(Errsol, TracesTheEquationToItsNode) {
    Model m;
    int node = 0, idof = 0;
    // Equation 9 belongs to dof 9, which lies in node 2's range 7 to 12, so the local dof is 9 - 7
    // + 1 = 3. The node is returned by its internal number; ERRSOL prints the external 20.
    EQNODE(9, node, idof, 3, 18, m.meqn.data(), m.madof.data());
    EXPECT_EQ(node, 2);
    EXPECT_EQ(idof, 3);
    // An equation that no dof carries gives node 0, which callers can test for.
    EQNODE(99, node, idof, 3, 18, m.meqn.data(), m.madof.data());
    EXPECT_EQ(node, 0);
    int ierr = 0;
    testing::Listing c(kErrorReportLpu);
    ERRSOL(9, 3, 18, m.meqn.data(), m.madof.data(), m.mnpex.data(), m.melex.data(), m.mnelnp.data(),
           m.melnp.data(), 2, kErrorReportLpu, ierr);
    auto l = c.lines();
    // Eight banner lines without a text, then the ten lines compared below.
    ASSERT_EQ(l.size(), 18u);
    EXPECT_EQ(l[4], " ERROR  print from  ZERIN  error handling routine: ERRSOL");
    const Lines tail = {"",
                        "  Error in equation number                   :          9",
                        "  Corresponding node number                  :         20",
                        "  Corresponding degree of freedom            :          3",
                        "  Number of element(s) connected to the node :          2",
                        "",
                        "  Element number(s) follows ",
                        "",
                        "  Element     1                              :        100",
                        "  Element     2                              :        300"};
    EXPECT_EQ(Lines(l.end() - 10, l.end()), tail);
    EXPECT_EQ(ierr, 0);
}

// A negative equation number reports a negative diagonal term, and its absolute value is traced.
// Equation 14 lies in node 3's dofs 13 to 18, so the local dof is 2 and the external node 30. The
// list heading is printed even when there are no elements to follow.
TEST(Errsol, NegativeDiagonalHasNoBannerAndUnconnectedNodeNoList) {
    Model m;
    int ierr = 0;
    testing::Listing c(kErrorReportLpu);
    ERRSOL(-14, 3, 18, m.meqn.data(), m.madof.data(), m.mnpex.data(), m.melex.data(), m.mnelnp.data(),
           m.melnp.data(), 2, kErrorReportLpu, ierr);
    EXPECT_EQ(c.lines(), (Lines{"", "  Negative Diagonal Term in Equation number  :         14",
                                "  Corresponding node number                  :         30",
                                "  Corresponding degree of freedom            :          2",
                                "  Number of element(s) connected to the node :          0", "",
                                "  Element number(s) follows ", ""}));
}

TEST(Errsol, ElementListIsBoundedByTheTableRows) {
    Model m;
    // Following the count of 5 would run from node 2's column into node 3's and then past the six
    // entries of MELNP.
    m.mnelnp[1] = 5; // more than the MXELNP = 2 rows of MELNP
    int ierr = 0;
    testing::Listing c(kErrorReportLpu);
    ERRSOL(-9, 3, 18, m.meqn.data(), m.madof.data(), m.mnpex.data(), m.melex.data(), m.mnelnp.data(),
           m.melnp.data(), 2, kErrorReportLpu, ierr);
    auto l = c.lines();
    // Eight lines up to the blank one after the heading, plus the two elements that the table can
    // hold.
    EXPECT_EQ(l.size(), 10u);
    EXPECT_EQ(l.back(), "  Element     2                              :        300");
}

TEST(Trcstr, UnitWordWritesEveryTextAsLines) {
    testing::Listing c(kErrorReportLpu);
    // A positive first word is taken as a listing unit. In this use the code and the operation
    // word do not matter: both calls write, even with "whatever". A newline splits the text into
    // lines, trailing blanks are dropped, and a blank text gives one empty line.
    std::int32_t unit[10] = {kErrorReportLpu};
    TRCSTR(unit, 5, "*** ERROR IN ARBOOK ***\nInsufficient space     ", "Store");
    TRCSTR(unit, -1, "   ", "whatever");
    EXPECT_EQ(c.lines(), (Lines{"*** ERROR IN ARBOOK ***", "Insufficient space", ""}));
}

// Builds an empty in-memory trace. Word 1 is the mark that selects storage, word 2 the capacity in
// words, word 3 the status, still 0, and word 5 the next free word counted from 1, so that text
// starts at word 11 with one character per word.
std::vector<std::int32_t> trace_array(int capacity) {
    std::vector<std::int32_t> t(static_cast<std::size_t>(capacity), 0);
    t[0] = -321;
    t[1] = capacity;
    t[4] = 11;
    return t;
}

// The length of the string passed in sets how many characters can come back; it starts blank, so
// an array that yields nothing leaves blanks.
std::string fetch(std::int32_t* t, std::size_t n = 80) {
    std::string s(n, ' ');
    TRCSTR(t, 0, s, "Fetch");
    return s;
}

TEST(Trcstr, InMemoryTraceKeepsTheErrorLines) {
    auto t = trace_array(200);
    TRCSTR(t.data(), 5, "info", "Store");
    EXPECT_EQ(t[2], 5);
    TRCSTR(t.data(), -1, "*** ERROR IN INNER ***", "Store");
    EXPECT_EQ(t[2], -1);
    // Once an error is recorded, a later positive code neither replaces the status nor adds its
    // text.
    TRCSTR(t.data(), 3, "later", "Store");
    EXPECT_EQ(t[2], -1);
    std::string s = fetch(t.data());
    EXPECT_EQ(s.substr(0, 23), std::string("*** ERROR IN INNER ***") + '\0');
    TRCSTR(t.data(), -2, "*** ERROR IN OUTER ***", "store");
    s = fetch(t.data());
    // The new line overwrites the old terminator with a newline: 22 characters, a newline, 22 more
    // and a new terminator make 46 words. The earlier "info" is absent because only negative codes
    // store text.
    EXPECT_EQ(s.substr(0, 46), std::string("*** ERROR IN INNER ***\n*** ERROR IN OUTER ***") + '\0');
    EXPECT_EQ(t[4], 11 + 46);
}

TEST(Trcstr, FullTraceCutsTextsAndSmallArraysDoNothing) {
    auto t = trace_array(130);
    const std::string hundred(100, 'x');
    TRCSTR(t.data(), -1, hundred, "S");
    EXPECT_EQ(t[2], -1);
    // 100 characters fill words 11 to 110 and the terminator takes word 111, so the next free word
    // is 112.
    EXPECT_EQ(t[4], 112);
    TRCSTR(t.data(), -1, "abcdefghijklmnopqrstuvwxyz", "S"); // 18 words of room left
    // A text that had to be cut changes the status to -103, so a reader of the trace can tell that
    // it is incomplete.
    EXPECT_EQ(t[2], -103);
    EXPECT_EQ(t[4], 131);
    EXPECT_EQ(t[129], 0); // the terminator in the last usable word
    EXPECT_EQ(fetch(t.data(), 119), hundred + "\nabcdefghijklmnopqr");
    // full: a further line would put its terminator past the last word, so nothing is stored
    t.push_back(777);
    // The extra word 777 lies beyond the capacity of 130 still held in the header, so it would
    // show a write past the end. The call takes t.data() afresh because push_back may have moved
    // the array.
    TRCSTR(t.data(), -1, "xyz", "S");
    EXPECT_EQ(t[4], 131);
    EXPECT_EQ(t[129], 0);
    EXPECT_EQ(t[130], 777);
    auto small = trace_array(100);
    TRCSTR(small.data(), -1, "text", "S");
    EXPECT_EQ(small[2], 0);
    EXPECT_EQ(fetch(small.data(), 4), "    ");
}

TEST(Trcstr, HelpersCopyCharacterCodes) {
    std::int32_t w[5] = {1, 2, 3, 4, 5};
    TRCBLK(w, 3);
    EXPECT_EQ(w[2], 32);
    EXPECT_EQ(w[3], 4);
    // The view is given its length because a literal alone would end at the embedded zero. Word 2
    // still holds the blank, 32, that TRCBLK put there.
    TRCPUT(std::string_view("A\0C", 3), w, 3);
    EXPECT_EQ(w[0], 65);
    EXPECT_EQ(w[1], 32); // code 0 leaves the word
    EXPECT_EQ(w[2], 67);
    std::string s(5, 'x');
    // Three words are copied and the remaining two characters of the string become blanks.
    TRCGET(s, w, 3);
    EXPECT_EQ(s, "A C  ");
}

} // namespace
} // namespace zerin
