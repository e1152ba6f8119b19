// Free-format line reader: items, comment handling, case, end of file, bad parameters.
#include <gtest/gtest.h>

#include <string>

#include "input/expressions.hpp"
#include "input/line_reader.hpp"
#include "platform/errors.hpp"
#include "reader_test_util.hpp"

namespace zerin {
namespace {

using namespace testing_input;

struct ItemCase {
    const char* line;
    int upcase;
    const char* items;
};

class ReaderItems : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ReaderItems, LineGivesItems) {
    const ItemCase& c = GetParam();
    open_text(31, "reader_items.txt", std::string(c.line) + "\n");
    int ierr = 0;
    INIFII(31, -1, ierr);
    ASSERT_EQ(ierr, 0);
    FIIPRM(c.upcase, 11);
    FIINXL();
    ASSERT_EQ(FIISTS(), 0);
    EXPECT_EQ(items(), c.items) << c.line;
    unit_close(31);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReaderItems,
    ::testing::Values(ItemCase{"  NODE 1 2 3 ! remark", 1, "N:NODE I:1 I:2 I:3"},
                      ItemCase{"1, 2 , 3", 1, "I:1 I:2 I:3"}, ItemCase{"1,,2", 1, "I:1 T:,2"},
                      ItemCase{"12.5 +7 -7", 1, "R:12.5 I:7 I:-7"}, ItemCase{"A_B", 1, "T:A_B"},
                      ItemCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFG", 1, "T:ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFG"},
                      ItemCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF", 1, "N:ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF"},
                      ItemCase{"node wind.dat", 1, "N:NODE T:WIND.DAT"},
                      ItemCase{"node wind.dat", 0, "T:node T:wind.dat"},
                      ItemCase{"NODE\t5\t\t6", 1, "N:NODE I:5 I:6"}, ItemCase{"1E5 5E", 1, "R:100000 T:5E"},
                      ItemCase{"2147483647 -2147483648", 1, "I:2147483647 I:-2147483648"}));

// Every byte value at every place of the line (the line is treated eight columns at a time, and
// column by column at its ends): a TAB becomes a blank, a small letter its capital when letters are
// raised, and every other byte stays as it is. The expected line is built from the rules here.
TEST(Reader, EveryByteValueOfTheProcessedLine) {
    std::string body;
    for (int c = 1; c < 256; ++c)
        if (c != '\n' && c != '\r' && c != '!') body.push_back(static_cast<char>(c));
    for (int upcase : {0, 1})
        for (int shift = 0; shift < 8; ++shift) {
            // "X" first (column 1 holds no comment), then SHIFT blanks move the bytes along the words
            const std::string raw = "X" + std::string(static_cast<std::size_t>(shift), ' ') + body + "Z";
            std::string expected = raw;
            for (char& c : expected) {
                if (c == '\t') c = ' ';
                if (upcase == 1 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            }
            open_text(31, "reader_bytes.txt", raw + "\n");
            int ierr = 0;
            FIIOPN(2048, 1, 31, -1, -1, ierr);
            ASSERT_EQ(ierr, 0);
            FIIPRM(upcase, 11);
            FIINXL();
            ASSERT_EQ(FIISTS(), 0);
            EXPECT_EQ(FIIGPR(10), static_cast<int>(raw.size()));
            EXPECT_EQ(RDRCHR.line.substr(0, raw.size()), expected)
                << "upcase " << upcase << " shift " << shift;
            EXPECT_EQ(RDRCHR.line.find_first_not_of(' ', raw.size()), std::string::npos);
            unit_close(31);
        }
}

// A text item as written, every byte value in it: 'a' to 'z' raised when letters are raised, every
// other byte as it is; the rest of the argument blank.
TEST(Reader, TextItemKeepsEveryByteButRaisesSmallLetters) {
    std::string text = "x"; // the first character decides that the item is a text
    for (int c = 0x21; c < 256; ++c)
        if (c != '!') text.push_back(static_cast<char>(c)); // '!' starts a trailing remark
    for (int upcase : {0, 1}) {
        open_text(31, "reader_text_bytes.txt", "1 " + text + " 2\n");
        int ierr = 0;
        FIIOPN(2048, 1, 31, -1, -1, ierr);
        ASSERT_EQ(ierr, 0);
        FIIPRM(upcase, 11);
        FIINXL();
        ASSERT_TRUE(FIITKI());
        ASSERT_TRUE(FIITKT());
        std::string got(text.size() + 5, '*');
        FIIVLT(got);
        std::string expected = text;
        if (upcase == 1) {
            for (char& c : expected)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        EXPECT_EQ(got, expected + "     ") << "upcase " << upcase;
        EXPECT_EQ(reader_last_fit(), text.size());
        std::string cut(5, '*'); // cut to the argument's length
        FIIVLT(cut);
        EXPECT_EQ(cut, expected.substr(0, 5));
        EXPECT_EQ(reader_last_fit(), 5u);
        ASSERT_TRUE(FIITKI());
        EXPECT_EQ(FIIVLI(), 2);
        unit_close(31);
    }
}

// Every field of the reader's state, to see that a look at an item changes none.
struct ReaderState {
    RdrCtl ctl;
    RdrTok tok;
    char current;
    static ReaderState now() { return ReaderState{RDRCTL, RDRTOK, RDRCHR.current}; }
    bool operator==(const ReaderState& o) const {
        const RdrCtl& a = ctl;
        const RdrCtl& b = o.ctl;
        return a.last_real == b.last_real && a.line_length == b.line_length && a.sig_length == b.sig_length &&
               a.match_length == b.match_length && a.eof_allowance == b.eof_allowance &&
               a.upcase == b.upcase && a.read_unit == b.read_unit && a.print_unit == b.print_unit &&
               a.echo_unit == b.echo_unit && a.status == b.status && a.line_count == b.line_count &&
               a.digit == b.digit && a.exponent == b.exponent && a.int_acc == b.int_acc &&
               a.last_int == b.last_int && a.name_length == b.name_length && a.eof_count == b.eof_count &&
               a.pos == b.pos && a.cut_column == b.cut_column && tok.start == o.tok.start &&
               tok.end == o.tok.end && current == o.current;
    }
};

// A text refused because an integer, a real or a name stands there, or because nothing is left,
// and the look ahead for a real, leave every field of the state as it was; the look ahead says
// what FIITKR then does. The out-of-range integer's message goes to the null device: one line in
// its stead, and no failure of the unit.
TEST(Reader, LooksAtAnItemChangeNothing) {
    UnitOpen null_spec;
    null_spec.file = "/dev/null";
    null_spec.status = UnitStatus::Old;
    ASSERT_EQ(unit_open(33, null_spec), 0);
    struct Case {
        const char* line;
        bool real; // FIITKR takes the first item
    };
    const Case cases[] = {{"  123 X", true},      {"-1.5E3 X", true}, {"2*PI, X", true},
                          {"ABC X", false},       {"A1 X", false},    {"99999999999 X", true},
                          {"1.5E99999 X", false}, {"   ", false},     {"A.B X", false},
                          {"SIN(1) X", true},     {"%A X", false},    {"1%A X", false},
                          {"'Q X", false}};
    for (const Case& c : cases) {
        open_text(31, "reader_looks.txt", std::string("7 ") + c.line + "\n");
        int ierr = 0;
        INIFII(31, 33, ierr);
        FIINXL();
        ASSERT_TRUE(FIITKI());
        // distinct values in the scratch fields and the last items
        RDRCTL.digit = 7;
        RDRCTL.exponent = -3;
        RDRCTL.int_acc = 41;
        RDRCTL.last_int = -5;
        RDRCTL.last_real = 2.5;
        RDRTOK = RdrTok{3, 4};
        RDRCHR.current = 'Q';
        const ReaderState before = ReaderState::now();
        const bool text = FIITKT();
        if (!text) {
            EXPECT_TRUE(ReaderState::now() == before) << c.line << ": the text refused";
        }
        RDRCTL = before.ctl;
        RDRTOK = before.tok;
        const bool ahead = reader_real_ahead();
        EXPECT_TRUE(ReaderState::now() == before) << c.line << ": the look ahead";
        EXPECT_EQ(ahead, c.real) << c.line;
        RDRCTL = before.ctl;
        EXPECT_EQ(FIITKR(), ahead) << c.line;
        // after refused takes of an integer, a real and a name, the text is taken as FIITKT takes it
        RDRCTL = before.ctl;
        if (!FIITKI() && !FIITKR() && !FIITKN()) {
            const ReaderState refused = ReaderState::now();
            const bool full_look = FIITKT();
            const ReaderState by_full_look = ReaderState::now();
            RDRCTL = refused.ctl;
            RDRTOK = refused.tok;
            EXPECT_EQ(reader_take_text_after_refusals(), full_look) << c.line;
            EXPECT_TRUE(ReaderState::now() == by_full_look) << c.line << ": the text after refusals";
        }
        unit_close(31);
    }
    EXPECT_TRUE(unit_discards(33)); // the unit has not failed
    EXPECT_EQ(unit_write(33, "after"), 0);
    unit_close(33);
}

TEST(Reader, SkipsCommentAndBlankLines) {
    open_text(31, "reader_comments.txt", "! only a remark\n      \n\t\n'comment line\n 'X 5\nNODE 7\n");
    int ierr = 0;
    INIFII(31, -1, ierr);
    FIINXL();
    // The apostrophe in column 2 is no comment; it is no item either.
    EXPECT_EQ(FIIGPR(9), 5);
    EXPECT_EQ(RDRCHR.raw_line.substr(0, 5), " 'X 5");
    EXPECT_EQ(items(), "?");
    FIINXL();
    EXPECT_EQ(items(), "N:NODE I:7");
    unit_close(31);
}

// Lines of different lengths in a row: each line leaves nothing of an earlier, longer one in the
// raw or the processed line (both are blank beyond what the line itself fills).
TEST(Reader, ShorterLineLeavesNothingOfTheLongerOne) {
    struct Step {
        const char* raw;       // the line as written
        const char* processed; // columns 1 to the significant length after treatment
        int sig;               // significant length
    };
    const Step steps[] = {
        {"  NODE 1 2 3 lower case text, more\tand a tab", "  NODE 1 2 3 LOWER CASE TEXT, MORE AND A TAB", 44},
        {"BEAM 7", "BEAM 7", 6},
        {"  \tx   ! the rest is a comment", "   X", 4},
        {"'comment line that is skipped, however long it is", nullptr, 0},
        {"! a remark line, skipped as well, longer than the next one", nullptr, 0},
        {"1", "1", 1},
    };
    std::string text;
    for (const Step& s : steps) text += std::string(s.raw) + "\n";
    open_text(31, "reader_lengths.txt", text);
    int ierr = 0;
    INIFII(31, -1, ierr);
    for (const Step& s : steps) {
        if (s.processed == nullptr) continue;
        FIINXL();
        ASSERT_EQ(FIISTS(), 0);
        std::string raw(s.raw);
        raw.resize(kReaderMaxLine, ' ');
        std::string processed(s.processed);
        processed.resize(kReaderMaxLine, ' ');
        EXPECT_EQ(RDRCHR.raw_line, raw) << s.raw;
        EXPECT_EQ(RDRCHR.line, processed) << s.raw;
        EXPECT_EQ(FIIGPR(10), s.sig) << s.raw;
    }
    FIINXL(); // the end of the file blanks the processed line
    EXPECT_TRUE(FIIATE());
    EXPECT_EQ(RDRCHR.line, std::string(kReaderMaxLine, ' '));
    EXPECT_TRUE(FIIATL());
    unit_close(31);
}

// A take that fails leaves the last name, the last integer and the position as they were, also when
// the item it looked at would have been taken by another kind.
TEST(Reader, FailedTakeKeepsTheLastItems) {
    open_text(31, "reader_failed_take.txt", "ABC 12 DEF 1.5\n");
    int ierr = 0;
    INIFII(31, -1, ierr);
    FIINXL();
    ASSERT_TRUE(FIITKN());
    ASSERT_TRUE(FIITKI());
    const int pos = FIIGPR(1);
    EXPECT_FALSE(FIITKT()); // DEF is a name, not a text
    EXPECT_FALSE(FIITKI());
    EXPECT_EQ(FIIGPR(1), pos);
    std::string name(8, '*');
    FIIVLN(name);
    EXPECT_EQ(name, "ABC     ");
    EXPECT_EQ(FIIVLI(), 12);
    ASSERT_TRUE(FIITKN());
    FIIVLN(name);
    EXPECT_EQ(name, "DEF     ");
    EXPECT_FALSE(FIITKI()); // 1.5 is no integer
    EXPECT_FALSE(FIITKN());
    EXPECT_EQ(FIIVLI(), 12);
    ASSERT_TRUE(FIITKR());
    EXPECT_EQ(FIIVLR(), 1.5);
    EXPECT_TRUE(FIIATL());
    unit_close(31);
}

TEST(Reader, KeywordsAndAbbreviations) {
    open_text(31, "reader_keys.txt", "FILENAMES FILE CON/5\n");
    int ierr = 0;
    INIFII_2(132, 4, 31, -1, ierr);
    FIINXL();
    EXPECT_TRUE(FIITKC("FILENAME", 8)); // full keyword: the rest of the word is left
    EXPECT_EQ(items().substr(0, 3), "N:S");
    FIIBSP();
    FIINXL();
    EXPECT_TRUE(FIITKC("FILENAME", 8));
    EXPECT_TRUE(FIITKC("S", 1));
    EXPECT_TRUE(FIITKC("FILENAME", 8)); // FILE: four characters match, enough with match length 4
    EXPECT_FALSE(FIITKC("CONTROL", 7)); // CON: three characters only
    EXPECT_TRUE(FIITKC("CON", 3));
    EXPECT_TRUE(FIITKC("/", 1)); // no item end needed after a keyword
    EXPECT_TRUE(FIITKI());
    EXPECT_EQ(FIIVLI(), 5);
    unit_close(31);
}

// With one end of file allowed the first returns quietly; the second ends the run.
TEST(Reader, EndOfFileBeyondAllowanceEndsRun) {
    open_text(31, "reader_eof.txt", "NODE 1\n");
    open_log(32, "reader_eof.log");
    int ierr = 0;
    INIFII(31, 32, ierr);
    FIINXL();
    EXPECT_FALSE(FIIATE());
    FIINXL();
    EXPECT_EQ(FIISTS(), 0);
    EXPECT_TRUE(FIIATE());
    EXPECT_TRUE(FIIATL());
    EXPECT_THROW(FIINXL(), RunAbort);
    EXPECT_EQ(FIISTS(), -999);
    EXPECT_EQ(close_log(32, "reader_eof.log"), "\n *** ERROR DURING READING OF LINE     3  ON UNIT  31\n"
                                               "     ATTEMPT TO READ THROUGH AN END OF FILE\n");
    // Resetting the counter lets the caller step back and read on.
    FIIPRM(0, 13);
    EXPECT_FALSE(FIIATE());
    unit_close(31);
}

TEST(Reader, EndOfFileWithoutAllowanceReturnsStatus) {
    open_text(31, "reader_eof0.txt", "");
    int ierr = 0;
    FIIOPN(80, 1, 31, -1, -1, ierr);
    ASSERT_EQ(ierr, 0);
    FIINXL();
    EXPECT_EQ(FIISTS(), -999);
    unit_close(31);
}

// An integer with more digits than 32 bits hold is not an integer item, and the line is named.
TEST(Reader, IntegerOverflowIsReportedNotWrapped) {
    open_text(31, "reader_big.txt", "NODE 12345678901 -2147483649\n");
    open_log(32, "reader_big.log");
    int ierr = 0;
    INIFII(31, 32, ierr);
    FIINXL();
    ASSERT_TRUE(FIITKN());
    EXPECT_FALSE(FIITKI());
    ASSERT_TRUE(FIITKR());
    EXPECT_DOUBLE_EQ(FIIVLR(), 12345678901.0);
    EXPECT_FALSE(FIITKI());
    const std::string log = close_log(32, "reader_big.log");
    EXPECT_NE(log.find("ERROR DURING READING OF LINE     1  ON UNIT  31"), std::string::npos);
    EXPECT_NE(log.find("INTEGER OUT OF RANGE : 12345678901"), std::string::npos);
    EXPECT_NE(log.find("INTEGER OUT OF RANGE : -2147483649"), std::string::npos);
    unit_close(31);
}

TEST(Reader, IllegalParametersAreReported) {
    open_log(32, "reader_opn.log");
    int ierr = 0;
    FIIOPN(2049, 0, 3, 32, -1, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(close_log(32, "reader_opn.log"), "\n\n\n *** ERROR RETURN FROM  Q U R  LIBRARY ROUTINE FIIOPN\n"
                                               "     ILLEGAL PARAMETER(S) :  NCHLIN = 2049\n"
                                               "                             NCMTCH =    0\n"
                                               "                             LUNRD  =    3\n");
    open_log(32, "reader_ini.log");
    ierr = 0;
    INIFII(0, 32, ierr);
    INIFII_2(132, 8, -4, 32, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(close_log(32, "reader_ini.log"),
              "\n  *** ERROR IN INIFII ***\n\n  *** ERROR IN INIFII_2 ***\n");
}

TEST(Reader, ParametersAndEcho) {
    open_text(31, "reader_prm.txt", "Node 1\n");
    open_log(33, "reader_echo.log");
    int ierr = 0;
    FIIOPN(10, 3, 31, -1, 33, ierr);
    FIIPRM(5000, 21);
    EXPECT_EQ(FIIGPR(2), 2048);
    FIIPRM(8, 21);
    FIIPRM(0, 22);
    EXPECT_EQ(FIIGPR(3), 1);
    EXPECT_EQ(FIIGPR(7), 33);
    EXPECT_EQ(FIIGPR(99), 0);
    FIINXL();
    EXPECT_EQ(FIIGPR(10), 6);
    EXPECT_EQ(close_log(33, "reader_echo.log"), " Node 1  \n");
    unit_close(31);
}

TEST(Reader, StatusLineHasCarriageControl) {
    open_log(32, "reader_status.log");
    WRSTLN(32, std::string(100, 'x'));
    EXPECT_EQ(close_log(32, "reader_status.log"), "+" + std::string(79, 'x') + "\n");
}

} // namespace
} // namespace zerin
