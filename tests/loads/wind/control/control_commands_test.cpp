// The control commands file: record header, the CONTROL_GENERAL and ULSALS readers.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "loads/wind/control/control_commands.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

// Runs the two readers of the control commands file on small files written on the spot, and checks
// both the stored words and the messages in the listing. Read60 does the whole path for
// CONTROL_GENERAL in its constructor: header, file, read, captured listing; a test then looks at
// ierr, the lines and the turbine block. The ULSALS reader is called directly with a state array S
// whose first word gives its length. The files stay in the working directory and some names are
// used again, so the cases of a table have to run one after another.
std::string write_file(const std::string& name, const std::string& text) {
    std::ofstream(name) << text;
    return name;
}

// A type-4 record of 1200 words with its header, read from TEXT.
struct Read60 {
    // Starts as zeros, so that a word still at 0 can show that a refused file stored nothing in
    // it.
    std::vector<double> rec = std::vector<double>(1200, 0.0);
    // Shared by both calls: Cmd_Read60 is entered with what CTR_0010 left here.
    int ierr = 0;
    // Listing lines of the Cmd_Read60 call alone; the header call runs outside the capture.
    std::vector<std::string> lines;
    explicit Read60(const std::string& text, const std::string& name = "cmd60.txt") {
        // The header has to come first: Cmd_Read60 gets the record as a bare pointer without a
        // length, and the header is what carries the block positions and, in word 34, the length
        // 1200.
        CTR_0010(rec.data(), 1200, 4, testing::Listing::LPU, ierr);
        write_file(name, text);
        lines = testing::capture_unit(testing::Listing::LPU,
                                      [&] { Cmd_Read60(rec.data(), name, 50, testing::Listing::LPU, ierr); });
    }
    // Words count from 1, so word 1 is rec[0].
    double w(int k) const { return rec[k - 1]; }
    // The 7 is the block start that CTR_0010 puts in word 2 of the header. t(0) is word 7 itself,
    // rec[6], and t(27) is rec[33], the record length.
    double t(int k) const { return rec[7 + k - 1]; } // turbine block word L1 + k
};

TEST(ControlCommands, HeaderOfTypesThreeAndFour) {
    std::vector<double> r(1200, 0.0);
    int ierr = 0;
    CTR_0010(r.data(), 1200, 4, testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    // The type, four block starts counted from 1, and 1201, one past the 1200 words of the record.
    const double want[6] = {4, 7, 101, 229, 329, 1201};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(r[k], want[k]) << k;
    EXPECT_EQ(r[33], 1200);
    const auto lines = testing::capture_unit(
        testing::Listing::LPU, [&] { CTR_0010(r.data(), 1200, 5, testing::Listing::LPU, ierr); });
    // Type 5 is refused; ierr was 0 after the first call, so the -1 comes from this one.
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(testing::contains(lines, "*** ERROR in CTR_0010 ***"));
}

TEST(ControlCommands, ObjectsGeneratorTurbineRoutineCurve) {
    // Also covers the freedom of the input: a line before the block, lower case, OBJECTS beside
    // OBJECT, the short ENDCON, and a CURVE whose numbers run on over a second line.
    const Read60 r("' turbine\n"
                   "BEGINCONTROL_GENERAL\n"
                   "objects 3 elem 210 type pitcheng blad 2\n"
                   "OBJECT 3 ELEM 400 MEASURE TORQUE END 2\n"
                   "OBJECT 4 ELEM 500 TYPE GENERATOR\n"
                   "TURBINE MINDAM 5\n"
                   "GENERATOR 1 MINDAM 7\n"
                   "GENERATOR 1 SPEED MAX 130.5\n"
                   "PITCHENG 1 MAXPITCHANG 90\n"
                   "ROUTINE ULSALS\n"
                   "CURVE U_P 3 4.0 0.0 11.0\n"
                   "   2.0 25.0 23.0\n"
                   "ENDCON\n");
    EXPECT_EQ(r.ierr, 0);
    // One PITCHENG object was given, for blade 2, and the result is 2: it follows the blade number
    // and not the number of records.
    EXPECT_EQ(r.t(0), 2);    // blades
    EXPECT_EQ(r.t(2), 210);  // pitch engine of blade 2
    EXPECT_EQ(r.t(15), 400); // torque measurement
    EXPECT_EQ(r.t(28), 2);   // its end
    EXPECT_EQ(r.t(9), 500);  // generator
    // TURBINE MINDAM 5 and GENERATOR 1 MINDAM 7 go to the same word, so their order in the file
    // decides.
    EXPECT_EQ(r.t(20), 7);   // the later MINDAM wins
    EXPECT_EQ(r.t(30), 130.5);
    EXPECT_EQ(r.t(32), 90);
    EXPECT_EQ(r.t(22), 2);    // ULSALS
    EXPECT_EQ(r.t(27), 1200); // the header's record length stays
    // Number of curve points; the three pairs follow in t(37) to t(42) in the order they were
    // read.
    EXPECT_EQ(r.t(36), 3);
    const double curve[6] = {4, 0, 11, 2, 25, 23};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(r.t(37 + k), curve[k]) << k;
    // the file name, one character per 4-byte word
    std::int32_t first[2];
    // rec[100] is word 101, the third entry of the header. A double has room for two 4-byte
    // characters, so copying 8 bytes gives the first two letters of cmd60.txt.
    std::memcpy(first, r.rec.data() + 100, sizeof first);
    EXPECT_EQ(first[0], 'c');
    EXPECT_EQ(first[1], 'm');
}

TEST(ControlCommands, RoutineWords) {
    // DISCON_2 gives 3 and not 1, so the start of the word alone does not decide. An unknown word
    // gives 0 without an error.
    const std::pair<const char*, int> cases[] = {{"DISCON", 1}, {"ULSALS", 2}, {"DISCON_2", 3}, {"OTHER", 0}};
    for (auto [word, code] : cases) {
        const Read60 r(std::string("BEGINCONTROL_GENERAL\nROUTINE ") + word + "\nENDCONTROL\n");
        EXPECT_EQ(r.ierr, 0) << word;
        EXPECT_EQ(r.t(22), code) << word;
    }
}

TEST(ControlCommands, NoBlockGivesZeros) {
    // The same record is valid inside a block; here no BEGINCONTROL_GENERAL precedes it, so it is
    // not stored.
    const Read60 r("TURBINE MINDAM 5\n");
    EXPECT_EQ(r.ierr, 0);
    // t(46) is the last curve word: five points at most, two values each, from t(37) on, and 37 +
    // 10 - 1 = 46.
    for (int k = 0; k <= 46; ++k) {
        if (k == 27) continue; // the header's record length
        EXPECT_EQ(r.t(k), 0.0) << k;
    }
}

TEST(ControlCommands, ErrorsNameTheSubCommand) {
    struct Case {
        const char* line;
        const char* expect;
    };
    // The first curve announces 3 points and so needs 6 numbers, but has 5. The last one has all
    // 12 numbers for its 6 points and is refused for the count alone. Where a case has two
    // records, the first is valid and sets up the object that the second refers to.
    const Case cases[] = {
        {"CURVE U_P 3 4.0 0.0 11.0 2.0 25.0", "Too few parameters specified.     "},
        {"OBJECT 0 ELEM 3 TYPE GENERATOR", "Sub command              : OBJECT"},
        {"OBJECT 1 TYPE GENERATOR", "No Element found.     "},
        {"OBJECT 1 ELEM 4 TYPE PITCHENG BLAD 4", "Sub command              : OBJECT"}, // more than 3 blades
        {"OBJECT 10 ELEM 4 TYPE GENERATOR", "Sub command              : OBJECT"},      // objects 1 to 9
        {"OBJECT 1 ELEM 4 TYPE GENERATOR\nOBJECT 1 ELEM 4 MEASURE TORQUE END 3",
         "Sub Word                 : END 3.00000E+000"}, // ends 1, 2
        {"OBJECT 1 ELEM 4 TYPE GENERATOR\nOBJECT 1 ELEM 4 MEASURE TORQUE END 0",
         "Sub Word                 : END 0.00000E+000"},
        {"OBJECT 1 ELEM 4 TYPE GENERATOR\nOBJECT 1 ELEM 4 MEASURE TORQUE END 1.5",
         "Sub Word                 : END 1.50000E+000"},
        {"OBJECT 1 ELEM 4 TYPE GENERATOR\nOBJECT 1 ELEM 4 MEASURE TORQUE END ONE",
         "Sub Word                 : END ONE"},
        {"CURVE U_P 6 1 1 2 2 3 3 4 4 5 5 6 6", "Sub command              : CURVE"}, // 5 points
    };
    for (const Case& c : cases) {
        // ROUTINE DISCON alone would put 1 in t(22). A 0 there afterwards shows that an error also
        // keeps back what was read before it.
        const Read60 r(std::string("BEGINCONTROL_GENERAL\nROUTINE DISCON\n") + c.line + "\nENDCON\n");
        EXPECT_EQ(r.ierr, -1) << c.line;
        EXPECT_TRUE(testing::contains(r.lines, "*** ERROR in Cmd_Read60 ***")) << c.line;
        EXPECT_TRUE(testing::contains(r.lines, c.expect)) << c.line;
        EXPECT_EQ(r.t(22), 0.0) << c.line; // nothing stored
    }
}

// True when one of LINES holds every text of PARTS.
bool has_line(const std::vector<std::string>& lines, std::initializer_list<std::string_view> parts) {
    for (const auto& l : lines) {
        bool all = true;
        // The parts have to stand in one and the same line, in any order. Once one is not found,
        // the others are no longer searched for in that line.
        for (std::string_view p : parts) all = all && l.find(p) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// Every value of CONTROL_GENERAL is checked where it is read: a value no model can mean (beyond
// 1e100 or below 1e-100 in magnitude, a negative time or damping, a word, a missing value, a count
// given as a fraction) is refused naming the file, the line and the value, and nothing is stored.
TEST(ControlCommands, ValuesOutsideTheirRangeAreRefusedNamingFileLineAndValue) {
    struct Case {
        const char* line;   // the record, line 3 of the file
        const char* detail; // the detail line (its start) under the file's line
        const char* value;  // the value as the detail line ends
    };
    // Items are counted from 1 with the command word as the first, so the number is value 3 in
    // TURBINE COMMINT 1e300 and value 4 in GENERATOR 1 GEAR -20. Time, damping and factor may not
    // be negative, while value and stiffness are judged by their magnitude. The word fast is
    // reported as FAST, in upper case.
    const Case cases[] = {
        {"TURBINE COMMINT 1e300", "   Value no  3, time, is outside 0 or 1e-100 <= x <= 1e100",
         "1.00000E+300"},
        {"TURBINE COMMINT 1e-300", "   Value no  3, time, is outside 0 or 1e-100 <= x <= 1e100",
         "1.00000E-300"},
        {"TURBINE TIMELAG -0.5", "   Value no  3, time, is outside 0 or 1e-100 <= x <= 1e100",
         "-5.00000E-001"},
        {"TURBINE MINDAM -2", "   Value no  3, damping, is outside 0 or 1e-100 <= x <= 1e100",
         "-2.00000E+000"},
        {"GENERATOR 1 GEAR -1e300", "   Value no  4, factor, is outside 0 or 1e-100 <= x <= 1e100",
         "-1.00000E+300"},
        {"GENERATOR 1 GEAR -20", "   Value no  4, factor, is outside 0 or 1e-100 <= x <= 1e100",
         "-2.00000E+001"},
        {"GENERATOR 1 SPEED MAX 1e101", "   Value no  5, value, is outside", "1.00000E+101"},
        {"PITCHENG 1 STIFF 1e-200", "   Value no  4, stiffness, is outside", "1.00000E-200"},
        {"PITCHENG 1 MAXPITCHRATE 2e100", "   Value no  4, value, is outside", "2.00000E+100"},
        {"CURVE U_P 1 4.0 1e300", "   Value no  5, value, is outside", "1.00000E+300"},
        {"TURBINE COMMINT", "   Value no  3 is missing", ""},
        {"GENERATOR 1 GEAR", "   Value no  4 is missing", ""},
        {"TURBINE COMMINT fast", "   Value no  3 is not a number : FAST", ""},
        {"TURBINE NACELNO 7.5", "   Value no  3 is not a whole number :", "7.50000E+000"},
        {"OBJECT 1.5 ELEM 3 TYPE GENERATOR", "   Value no  2 is not a whole number :", "1.50000E+000"},
        {"CURVE U_P 2.5 1 1 2 2 3 3", "   Value no  3 is not a whole number :", "2.50000E+000"},
    };
    for (const Case& c : cases) {
        const Read60 r(std::string("BEGINCONTROL_GENERAL\nROUTINE DISCON\n") + c.line + "\nENDCON\n",
                       "ctl_range.txt");
        EXPECT_EQ(r.ierr, -1) << c.line;
        EXPECT_TRUE(testing::contains(r.lines, "*** ERROR in Cmd_Read60 ***")) << c.line;
        EXPECT_TRUE(testing::contains(r.lines, "   In file ctl_range.txt, line 3")) << c.line;
        // Detail and value are looked for in the same line, so a number printed elsewhere in the
        // listing does not count.
        EXPECT_TRUE(has_line(r.lines, {c.detail, c.value})) << c.line;
        EXPECT_EQ(r.t(22), 0.0) << c.line; // nothing stored
    }
    // The sub-word of GENERATOR and PITCHENG is item 3 (item 2 is not read): a record without it, or
    // with item 2 left out so that a number stands there, did nothing without a word.
    const Case subs[] = {
        {"GENERATOR GEAR 97.0", "   Value no  3 is not a sub-word :", "9.70000E+001"},
        {"PITCHENG STIFF 1.0E4", "   Value no  3 is not a sub-word :", "1.00000E+004"},
        {"GENERATOR 1", "   Value no  3 is missing", ""},
        {"PITCHENG", "   Value no  3 is missing", ""},
        {"GENERATOR 1 SPEED", "   Value no  4 is missing", ""},
        {"GENERATOR 1 SPEED 1.2", "   Value no  4 is not a sub-word :", "1.20000E+000"},
        {"GENERATOR 1 TORQ 5.0", "   Value no  4 is not a sub-word :", "5.00000E+000"},
    };
    for (const Case& c : subs) {
        const Read60 r(std::string("BEGINCONTROL_GENERAL\nROUTINE DISCON\n") + c.line + "\nENDCON\n",
                       "ctl_range.txt");
        EXPECT_EQ(r.ierr, -1) << c.line;
        EXPECT_TRUE(testing::contains(r.lines, "   In file ctl_range.txt, line 3")) << c.line;
        EXPECT_TRUE(has_line(r.lines, {c.detail, c.value})) << c.line;
        // The message also gives the form of the record, so a user can see where the sub-word
        // goes.
        EXPECT_TRUE(has_line(r.lines, {"   The record reads ", "sub-word"})) << c.line;
        EXPECT_EQ(r.t(22), 0.0) << c.line; // nothing stored
    }
    // an unknown sub-word is passed over, as before
    const Read60 u(
        "BEGINCONTROL_GENERAL\nROUTINE DISCON\nGENERATOR 1 COLOUR 3.0\nPITCHENG 1 SPEED MAX 2\nENDCON\n");
    // SPEED is a sub-word of GENERATOR but not of PITCHENG, so the second record is passed over
    // like the first.
    EXPECT_EQ(u.ierr, 0);
    // DISCON is stored as 1: passing over a record does not discard the rest of the block.
    EXPECT_EQ(u.t(22), 1.0);
    // a value on a continuation line is named at its own line
    const Read60 r("BEGINCONTROL_GENERAL\nCURVE U_P 2 4.0 0.0\n  11.0 1e300\nENDCON\n", "ctl_range.txt");
    EXPECT_EQ(r.ierr, -1);
    EXPECT_TRUE(testing::contains(r.lines, "   In file ctl_range.txt, line 3"));
    EXPECT_TRUE(has_line(r.lines, {"   Value no  7, value, is outside", "1.00000E+300"}));
}

// The edges of the ranges and the signs a kind allows are taken as given.
TEST(ControlCommands, ValuesAtTheEdgesOfTheirRangeAreTaken) {
    const Read60 r("BEGINCONTROL_GENERAL\n"
                   "TURBINE COMMINT 0\n"
                   "TURBINE TIMELAG 1e100\n"
                   "TURBINE MINDAM 1e-100\n"
                   "TURBINE NACELNO 99.0\n"
                   "PITCHENG 1 STIFF -1e4\n"
                   "PITCHENG 1 MINPITCHANG -0.1\n"
                   "ENDCON\n");
    EXPECT_EQ(r.ierr, 0);
    // Zero is allowed although it is smaller than 1e-100; the two limits themselves belong to the
    // range.
    EXPECT_EQ(r.t(23), 0.0);
    EXPECT_EQ(r.t(21), 1e100);
    EXPECT_EQ(r.t(20), 1e-100);
    // 99.0 is written with a decimal point but has no fraction, so it passes as a whole number,
    // unlike 7.5.
    EXPECT_EQ(r.t(8), 99.0);
    // Stiffness and pitch angle keep their minus sign, whereas a time or a damping below 0 is
    // refused.
    EXPECT_EQ(r.t(17), -1e4);
    EXPECT_EQ(r.t(31), -0.1);
}

TEST(ControlCommands, UlsalsValuesOutsideTheirRangeAreRefused) {
    struct Case {
        const char* line;
        const char* detail;
    };
    // The |x| in the limits of MAGNET and PITCHANG means that these may be negative; a time may
    // not. In PITCHANG NORM BLADE 1 the angle is left out, so BLADE moves up to place 3 and is
    // reported there.
    const Case cases[] = {
        {"TIME STARTUP -1", "   Value no  3, time, is outside 0 or 1e-100 <= x <= 1e100"},
        {"MAGNET 1 TORQ 1e300", "   Value no  4, value, is outside 0 or 1e-100 <= |x| <= 1e100"},
        {"PITCHANG IDLI 1e-300 BLADE 1", "   Value no  3, value, is outside 0 or 1e-100 <= |x| <= 1e100"},
        {"PITCHANG NORM BLADE 1", "   Value no  3 is not a number : BLADE"},
    };
    for (const Case& c : cases) {
        write_file("cmd62r.txt", std::string("BEGINULSALS\nSCENARIO USER\n") + c.line + "\nENDULS\n");
        // S[0] tells Cmd_Read62 how many words S has; the other words start at zero.
        double S[50] = {50.0};
        int ierr = 0;
        const auto lines = testing::capture_unit(
            testing::Listing::LPU, [&] { Cmd_Read62(S, "cmd62r.txt", 50, testing::Listing::LPU, ierr); });
        EXPECT_EQ(ierr, -1) << c.line;
        EXPECT_TRUE(testing::contains(lines, "*** ERROR IN Cmd_Read62 ***")) << c.line;
        EXPECT_TRUE(testing::contains(lines, "   In file cmd62r.txt, line 3")) << c.line;
        EXPECT_TRUE(has_line(lines, {c.detail})) << c.line;
    }
}

TEST(ControlCommands, MissingFileIsAnError) {
    std::vector<double> rec(1200, 0.0);
    int ierr = 0;
    CTR_0010(rec.data(), 1200, 4, testing::Listing::LPU, ierr);
    const auto lines = testing::capture_unit(testing::Listing::LPU, [&] {
        Cmd_Read60(rec.data(), "no_such_cmd.txt", 50, testing::Listing::LPU, ierr);
    });
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(testing::contains(lines, "Cannot open file         : no_such_cmd.txt"));
    double S[50] = {50.0};
    // Set back to 0 so that the -1 below comes from Cmd_Read62 and is not left over from
    // Cmd_Read60.
    ierr = 0;
    testing::capture_unit(testing::Listing::LPU,
                          [&] { Cmd_Read62(S, "no_such_cmd.txt", 50, testing::Listing::LPU, ierr); });
    EXPECT_EQ(ierr, -1);
}

TEST(ControlCommands, UlsalsBlock) {
    write_file("cmd62.txt", "BEGINULSALS\n"
                            "SCENARIO NREL_5\n"
                            "SCENARIO USER\n"
                            "TIME STARTUP 12.5\n"
                            "PITCHANG IDLING 88 BLADE 2\n"
                            "PITCHANG NORMAL 1.5 BLADE 1\n"
                            "PITCHANG START 45 BLADE 3\n"
                            "MAGNET 1 TORQ 900\n"
                            "ENDULS\n"
                            "BEGINCONTROL_GENERAL\n"
                            "GENERATOR 1 SPEED MIN 70\n"
                            "GENERATOR 1 SPEED OPT 100\n"
                            "GENERATOR 1 SPEED MED 110\n"
                            "GENERATOR 1 SPEED MAX 130\n"
                            "GENERATOR 1 TORQ MED 40000\n"
                            "ENDCON\n");
    double S[50] = {50.0};
    int ierr = 0;
    testing::capture_unit(testing::Listing::LPU,
                          [&] { Cmd_Read62(S, "cmd62.txt", 50, testing::Listing::LPU, ierr); });
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(S[1], 1); // the last SCENARIO record
    EXPECT_EQ(S[2], 12.5);
    // The pitch angles lie in groups of three blades: idling from S[5], normal from S[8], start
    // from S[11]. Blade 2 idling is therefore 5 + 2 - 1 = 6, and blade 3 start is 11 + 3 - 1 = 13.
    EXPECT_EQ(S[6], 88); // idling pitch of blade 2
    EXPECT_EQ(S[8], 1.5);
    EXPECT_EQ(S[13], 45);
    // S[14] and S[18] to S[21] come from the GENERATOR records after ENDULS, so the reader cannot
    // stop at the end of the ULSALS block.
    EXPECT_EQ(S[14], 130);
    EXPECT_EQ(S[16], 900);
    EXPECT_EQ(S[18], 70);
    EXPECT_EQ(S[19], 100);
    EXPECT_EQ(S[20], 110);
    EXPECT_EQ(S[21], 40000);
}

TEST(ControlCommands, UlsalsErrors) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // Blade numbers end at 3. Without a SCENARIO record the scenario stays 0 and is refused,
    // whether just the record or the whole block is absent.
    const Case cases[] = {
        {"BEGINULSALS\nSCENARIO USER\nPITCHANG IDLI 3 BLADE 4\nENDULS\n",
         {"*** ERROR IN Cmd_Read62 ***", "*** Illegal Blade no          4",
          "*** Max no of Blades  :       3"}},
        {"BEGINULSALS\nTIME STARTUP 3\nENDULS\n",
         {"*** ERROR IN Cmd_Read62 ***", "*** Scenario undefined        0"}},
        {"nothing here\n", {"*** Scenario undefined        0"}},
    };
    for (const Case& c : cases) {
        write_file("cmd62e.txt", c.text);
        double S[50] = {50.0};
        int ierr = 0;
        const auto lines = testing::capture_unit(
            testing::Listing::LPU, [&] { Cmd_Read62(S, "cmd62e.txt", 50, testing::Listing::LPU, ierr); });
        EXPECT_EQ(ierr, -1) << c.text;
        for (const auto& l : c.lines) EXPECT_TRUE(testing::contains(lines, l)) << c.text << l;
    }
    // Here S[0] claims 40 words, fewer than the reader needs. The file is the one left by the last
    // case above.
    double S[50] = {40.0};
    int ierr = 0;
    const auto lines = testing::capture_unit(
        testing::Listing::LPU, [&] { Cmd_Read62(S, "cmd62e.txt", 50, testing::Listing::LPU, ierr); });
    EXPECT_TRUE(testing::contains(lines, "*** Insufficient space:      40"));
}

TEST(ControlCommands, GetKeyNotFound) {
    CmdRecord R;
    R.type[0] = 3;
    R.text[0] = "ELEM";
    R.text[0].resize(32, ' ');
    // ty and v start with values other than the expected ones, so the checks show that CMD_GETKEY
    // sets them.
    int ty = 9;
    double v = 0;
    std::string t;
    CMD_GETKEY("Elem", 4, 1, R, ty, v, t); // the key is the last item
    EXPECT_EQ(ty, 0);
    // The not-found value is a float constant widened to double. The check needs the same
    // conversion, since the double literal -9.99e30 is a slightly different number.
    EXPECT_EQ(v, static_cast<double>(-9.99e30f));
}

} // namespace
} // namespace zerin
