// The whole-model dump and the model writer on a small model booked in a real work space: the
// renumbering of negative IDs from the keyboard answer, the checks that stop the dump before any
// file is written, the load file and the shell sub-model's shorter file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"
#include "support/model_space.hpp"
#include "writers/model_dump.hpp"

namespace zerin {
namespace {

namespace fs = std::filesystem;
using testing::contains;
using Lines = std::vector<std::string>;

// The keyboard read from a file holding TEXT while the object lives.
class Keyboard {
public:
    explicit Keyboard(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the next line opens the same file as standard input.
        std::ofstream("keyboard.txt") << text;
        EXPECT_NE(std::freopen("keyboard.txt", "r", stdin), nullptr);
    }
    // Pointing standard input at the null device makes a later read meet end of file at once
    // instead of finding what is left of this answer.
    ~Keyboard() { (void)std::freopen("/dev/null", "r", stdin); }
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;
};

// A path that cannot be opened gives an empty list, the same as an empty file, so tests for an
// absent file ask the file system instead.
Lines file_lines(const std::string& path) {
    std::ifstream in(path);
    Lines out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// A triangle of three beams: nodes 10, 20 and the generated node -1; elements 1 and the generated
// -1 and -2; materials 1 and the generated -1; one pipe section. The screen is unit 18.
struct ModelDump : testing::ModelSpace {
    testing::Listing screen{18, "screen"};
    // Taken while the fixture is constructed, before SetUp puts 18 into the shared LUNITS.LTO;
    // TearDown writes it back so that other tests keep their screen unit.
    int lto_saved = LUNITS.LTO;
    // The first two title lines are padded to 72 characters (8 + 64 and 14 + 58), which is why the
    // HEAD lines are expected with the same trailing blanks.
    const std::string title[3] = {"Triangle" + std::string(64, ' '), "of three beams" + std::string(58, ' '),
                                  "dumped"};

    void SetUp() override {
        LUNITS.LTO = 18;
        std::error_code ec;
        // Files left by an earlier test would upset the checks that a failed dump leaves no file.
        // With the error code argument a failed removal does not throw.
        fs::remove("tri_zef.fem", ec);
        fs::remove("tri_zef_load.fem", ec);
        put("MNPEX", std::vector<int>{10, 20, -1});
        // Three coordinates per node in MNPEX order: node 10 at (0, 0, 0), node 20 at (5, 0, 0)
        // and node -1 at (5, 5, 0).
        put("TCOORD", std::vector<double>{0, 0, 0, 5, 0, 0, 5, 5, 0});
        put("NBOUN", std::vector<int>{1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        // The element arrays have a fourth, zero entry beyond the three elements; the test of the
        // zero end mark uses it by raising NEL to 4.
        put("MELEX", std::vector<int>{1, -1, -2, 0});
        put("MELTYP", std::vector<int>{15, 15, 15, 0});
        put("MELMAT", std::vector<int>{1, 1, 2, 0});
        put("MELGEO", std::vector<int>{1, 1, 1, 0});
        put("MELLOC", std::vector<int>{0, 0, 0, 0});
        // One-based start of each element's nodes in MNPC, with a closing entry one past the end.
        // Element 2 runs from 3 to 4, so its nodes are positions 2 and 3, that is 20 and -1. The
        // sixth and last node gives the closing 7.
        put("MPMNPC", std::vector<int>{1, 3, 5, 7});
        put("MNPC", std::vector<int>{1, 2, 2, 3, 3, 1});
        put("MELECC", std::vector<int>{0, 0, 0, 0, 0, 0});
        put("MELFIX", std::vector<int>(6, 111111));
        put("MEXMAT", std::vector<int>{1, -1});
        put("MATYP", std::vector<int>{1, 1});
        std::vector<double> tmapa(2 * 10, 0.0);
        for (int m = 0; m < 2; ++m) {
            tmapa[static_cast<std::size_t>(10 * m)] = 2.1e11;
            tmapa[static_cast<std::size_t>(10 * m + 1)] = 0.3;
            // The third value is the one that differs between the materials, 3.55e8 and 7.10e8, so
            // an expected MISOIEP line also proves that the right block of ten was read.
            tmapa[static_cast<std::size_t>(10 * m + 2)] = 3.55e8 * (m + 1);
        }
        put("TMAPA", tmapa);
        put("MEXGEO", std::vector<int>{1});
        put("MGETYP", std::vector<int>{1});
        std::vector<double> tcrgeo(12, 0.0);
        tcrgeo[0] = 0.46, tcrgeo[1] = 0.5, tcrgeo[2] = 0.02;
        put("TCRGEO", tcrgeo);
        put("TGEPA", std::vector<double>(12, 0.0));
        put("MEXECC", std::vector<int>{0});
        put("ECC", std::vector<double>(9, 0.0));
        put("MEXLOC", std::vector<int>{0});
        put("ZLOC", std::vector<double>(3, 0.0));
        put("MEXTRA", std::vector<int>{0});
        put("RNTRAN", std::vector<double>(9, 0.0));
        put("TNMASS", std::vector<double>(18, 0.0));
        put("ADMA", std::vector<double>(12, 0.0));
        put("MEXLOA", std::vector<int>{1});
        put("CONLOA", std::vector<double>(18, 1.0)); // a load the dump must drop
        put("DISLOA", std::vector<double>(24, 0.0));
        put("SURLOA", std::vector<double>(24, 0.0));
        put("VOLMLO", std::vector<double>(3, 0.0));
        // The file prefix is held as one character code per integer and padded with blanks; "tri"
        // leads to the names tri_zef.fem and tri_zef_load.fem.
        std::vector<int> prefix(256, ' ');
        const std::string p = "tri";
        std::copy(p.begin(), p.end(), prefix.begin());
        put("ICRPRE", prefix);
        // These counts and widths must agree with the arrays above: MXGEPR 12 and MXMAPR 10 are
        // the strides of TCRGEO and TMAPA, and NWMNPC 6 is the length of MNPC. NJOINT 1 makes the
        // dump ask for the offset; tests that set it to 0 need no answer.
        for (const auto& [name, v] : std::vector<std::pair<const char*, int>>{{"NNP", 3},
                                                                              {"NEL", 3},
                                                                              {"NMA", 2},
                                                                              {"NGE", 1},
                                                                              {"NWMNPC", 6},
                                                                              {"MXGEPR", 12},
                                                                              {"MXMAPR", 10},
                                                                              {"MXADPR", 3},
                                                                              {"NLDCS", 1},
                                                                              {"NJOINT", 1}})
            seti(name, v);
    }
    void TearDown() override { LUNITS.LTO = lto_saved; }

    // The keyboard object must exist before Wri_Stru00 runs and lasts until the return. An empty
    // answer means that a read would meet end of file at once. The result is the error code, 0 for
    // success or -1 for failure.
    int dump(const std::string& answer) {
        Keyboard k(answer);
        int e = 0;
        Wri_Stru00(ws.IW(), ws.RW(), title, kLpu, e);
        return e;
    }
};

TEST_F(ModelDump, NegativeIdsBecomeOffsetPlusPosition) {
    // The empty first line and the blank before the number are deliberate: both have to be skipped
    // before 1000 is read.
    EXPECT_EQ(dump("\n 1000\n"), 0);
    const Lines s = screen.lines();
    const Lines banner{"",
                       "",
                       std::string(48, '-'),
                       std::string(48, '-'),
                       std::string(48, '-'),
                       "-----            D  U  M P                ------",
                       "----- Writes Total Zerin FE-model to file ------",
                       "-----                                     ------",
                       std::string(48, '-'),
                       std::string(48, '-'),
                       "",
                       "",
                       "      The model contains generated elements,    ",
                       "      which is given negative IDs.              ",
                       "",
                       "      Number to be added to negativ IDs :  ",
                       "      ... Number of Elements   with negative ID:     2",
                       "      ... Number of Nodes      with negative ID:     1",
                       "      ... Number of Materials  with negative ID:     1",
                       "      ... Number of Geometries with negative ID:     0",
                       "",
                       "",
                       "",
                       "",
                       "  ======    D U M P           C O M P L E T E D    ======",
                       "",
                       ""};
    EXPECT_EQ(s, banner);
    const Lines f = file_lines("tri_zef.fem");
    // A fatal check, because the next lines index the list directly.
    ASSERT_GT(f.size(), 3u);
    EXPECT_EQ(f[0], " HEAD     Triangle" + std::string(64, ' '));
    EXPECT_EQ(f[1], std::string(10, ' ') + "of three beams" + std::string(58, ' '));
    // node -1 at position 3 -> 1003; elements -1, -2 at positions 2, 3 -> 1002, 1003; material -1 -> 1002
    EXPECT_TRUE(contains(f, " NODE           1003          5.000          5.000          0.000"));
    EXPECT_TRUE(contains(f, " BEAM          1002       20     1003        1        1"));
    EXPECT_TRUE(contains(f, " BEAM          1003     1003       10     1002        1"));
    EXPECT_TRUE(
        contains(f, " MISOIEP       1002   2.100E+11   3.000E-01   7.100E+08   0.000E+00   0.000E+00"));
    // the loads are dropped: their families keep only the comment lines
    EXPECT_FALSE(contains(f, " NODELOAD          1        10    1.00000E+00    1.00000E+00    1.00000E+00"));
    // The file ends with the heading of the last load family, so no load record follows it.
    EXPECT_EQ(f.back(), "'            Load Case   Acc_X       Acc_Y       Acc_Z          ");
    // The loads are dropped in the work space itself: the load case count stays 0 after the call.
    // The dump also leaves its unit number 88 in LPUZEF, with that unit closed again.
    EXPECT_EQ(geti("NLDCS"), 0);
    EXPECT_EQ(geti("LPUZEF"), 88);
    EXPECT_FALSE(unit_inquire(88).opened);
}

TEST_F(ModelDump, AnOlderLongerFileLeavesNoTail) {
    {
        std::ofstream old("tri_zef.fem");
        // With 500 old lines against fewer than 60 new ones, a file overwritten without being
        // truncated would show up both in its last line and in its length.
        for (int k = 0; k < 500; ++k) old << " NODE     " << 9000 + k << " 1.0 2.0 3.0\n";
    }
    EXPECT_EQ(dump("1000\n"), 0);
    const Lines f = file_lines("tri_zef.fem");
    EXPECT_EQ(f.back(), "'            Load Case   Acc_X       Acc_Y       Acc_Z          ");
    EXPECT_LT(f.size(), 60u);
}

struct AnswerCase {
    const char* answer;
    const char* listing; // the line that names the fault
};

TEST_F(ModelDump, AnAnswerThatIsNoUsableOffsetFailsTheDump) {
    // A real number such as 1.5e3 is refused rather than cut or converted. In the last case the
    // offset itself fits a 32-bit integer, but position 3 gives 2147483645 + 3 = 2147483648, one
    // above the largest value.
    const AnswerCase cases[] = {
        {"ten\n", "   The number to be added to negative IDs is not an integer: ten"},
        {"1.5e3\n", "   The number to be added to negative IDs is not an integer: 1.5e3"},
        {"\n\n", "   No number to be added to negative IDs was given"},
        {"2147483645\n", "   Offset plus position is no valid ID  :          2147483648"},
    };
    // The cases share one model, so the last one also shows that three failed dumps left a
    // generated ID at position 3 to overflow on.
    for (const AnswerCase& c : cases) {
        EXPECT_EQ(dump(c.answer), -1) << c.answer;
        EXPECT_TRUE(out.has(c.listing)) << c.answer;
        EXPECT_TRUE(contains(screen.lines(), "  ======    D U M P           F A I L E D    ======"))
            << c.answer;
        EXPECT_FALSE(fs::exists("tri_zef.fem")) << c.answer;
    }
}

TEST_F(ModelDump, DuplicateIdsWriteNothing) {
    seti("NJOINT", 0);
    ints("MNPEX")[2] = 10; // nodes 10, 20, 10
    EXPECT_EQ(dump(""), -1);
    const Lines l = out.lines();
    // The failure is reported at each level on its way up: first the ID check, then ZEFWRI, then
    // Wri_Stru00.
    EXPECT_TRUE(contains(l, "  *** ERROR IN CHK_Doubly_Def ***"));
    EXPECT_TRUE(contains(l, "   Conflict during genreration of IDs for: Nodes   "));
    EXPECT_TRUE(contains(l, " * ERROR   IN ROUTINE ZEFWRI *"));
    EXPECT_TRUE(out.has("*** ERROR IN Wri_Stru00 ***"));
    EXPECT_TRUE(contains(screen.lines(), "  ======    D U M P           F A I L E D    ======"));
    EXPECT_FALSE(
        contains(screen.lines(), "      Number to be added to negativ IDs :  ")); // no joints: no question
    EXPECT_FALSE(fs::exists("tri_zef.fem"));
}

TEST_F(ModelDump, OnlyTheEntriesBeforeTheFirstZeroAreChecked) {
    // elements 1, -1, 0 and a repeated -1 after the zero: the list ends at the zero
    ints("MELEX")[2] = 0;
    ints("MELEX")[3] = -1;
    seti("NEL", 4);
    int e = 0;
    CHK_Doubly_Def(ws.IW(), ws.RW(), kLpu, e);
    // Node -1, element -1 and material -1 are all present here, yet no conflict is reported: IDs
    // have to be unique within their own family, not across families.
    EXPECT_EQ(e, 0);
    ints("MELEX")[2] = -1; // now before the zero
    CHK_Doubly_Def(ws.IW(), ws.RW(), kLpu, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has("   Conflict during genreration of IDs for: Elements"));
}

TEST_F(ModelDump, ItemsWithoutRecordFailTheDump) {
    seti("NJOINT", 0);
    // Positive, distinct IDs throughout, so neither the renumbering nor the duplicate check can be
    // the cause of the failure below.
    ints("MELEX")[1] = 2, ints("MELEX")[2] = 3, ints("MNPEX")[2] = 30, ints("MEXMAT")[1] = 2;
    ints("MELTYP")[2] = 181; // an element type no family writes
    ints("MATYP")[1] = 7;    // a material type no family writes
    EXPECT_EQ(dump(""), -1);
    // Both messages are expected from one run, so the element fault must not end the check before
    // the materials are looked at.
    EXPECT_TRUE(out.has("   Elements   of type     181 have no ZEF record, not written:       1"));
    EXPECT_TRUE(out.has("   Materials  of type       7 (AMATRIX) have no ZEF record, not written:       1"));
    EXPECT_TRUE(out.has("   The dump writes the records of nodes, beams, springs, shells, sections, materials, masses"));
    EXPECT_TRUE(contains(screen.lines(), "  ======    D U M P           F A I L E D    ======"));
    EXPECT_FALSE(fs::exists("tri_zef.fem"));
}

TEST_F(ModelDump, LoadsInTheirOwnFileAndTheShellModelEndsAfterMaterials) {
    seti("NJOINT", 0);
    ints("MELEX")[1] = 2, ints("MELEX")[2] = 3, ints("MNPEX")[2] = 30, ints("MEXMAT")[1] = 2;
    seti("ILOFIL", 1);
    EXPECT_EQ(dump(""), 0);
    const Lines model = file_lines("tri_zef.fem"), loads = file_lines("tri_zef_load.fem");
    EXPECT_FALSE(contains(model, "'            Load Case  Node ID        L O A D   I N T E N S I T Y "));
    // The load file holds just the headings of four load families, because the load cases were
    // dropped before writing.
    EXPECT_EQ(loads, (Lines{"'", "'            Load Case  Node ID        L O A D   I N T E N S I T Y ", "'",
                            "'            Load Case  Elem ID        L O A D   I N T E N S I T Y ", "'",
                            "'            Load Case  Elem ID    Press1      Press2      Press3      Press4",
                            "'", "'            Load Case   Acc_X       Acc_Y       Acc_Z          "}));
    // the shell sub-model program: materials are the last family
    seti("ILOFIL", 0);
    seti("IDPROG", 11);
    seti("LPUZEF", 88);
    int e = 0;
    // Called directly, without Wri_Stru00 around it, so the test sets the unit number beforehand
    // and closes the unit afterwards; only then is the file read back.
    ZEFWRI(ws.IW(), ws.RW(), title, kLpu, e);
    unit_close(88);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(file_lines("tri_zef.fem").back(),
              " MISOIEP          2   2.100E+11   3.000E-01   7.100E+08   0.000E+00   0.000E+00");
}

TEST_F(ModelDump, CallersUnitKeptAndZeroLengthBeamsMarked) {
    seti("NJOINT", 0);
    ints("MELEX")[1] = 2, ints("MELEX")[2] = 3, ints("MNPEX")[2] = 30, ints("MEXMAT")[1] = 2;
    reals("TCOORD")[6] = 5.0, reals("TCOORD")[7] = 0.0; // node 30 on node 20: beam 2 has no length
    // With iKeepSer set, ZEFWRI writes to the unit already in LPUZEF, here 41, and creates no file
    // from the prefix.
    seti("iKeepSer", 1);
    seti("LPUZEF", 41);
    testing::Listing callers(41, "callers");
    int e = 0;
    ZEFWRI(ws.IW(), ws.RW(), title, kLpu, e);
    EXPECT_EQ(e, 0);
    EXPECT_FALSE(fs::exists("tri_zef.fem"));
    const Lines l = callers.lines();
    EXPECT_TRUE(contains(l, "' *** Warning ! Beams with Zero Length ****"));
    EXPECT_TRUE(contains(l, "#BEAM             2       20       30        1        1"));
    // The mark is a change of sign in the element type, made in the caller's model and still there
    // after the call. ZWRELM writes type -15 in a block of its own.
    EXPECT_EQ(ints("MELTYP")[1], -15);
}

TEST_F(ModelDump, JointSectionsCarryTheirConstantsOnly) {
    ints("MELEX")[1] = 2, ints("MELEX")[2] = 3, ints("MNPEX")[2] = 30, ints("MEXMAT")[1] = 2;
    // the section becomes a joint section: brace type 1 in the last word, constants in TGEPA
    ints("MGETYP")[0] = 4;
    reals("TCRGEO")[11] = 1.0;
    for (int k = 0; k < 10; ++k) reals("TGEPA")[k] = k + 1;
    // NJOINT is still 1, so an answer is supplied although no negative ID is left in the model.
    EXPECT_EQ(dump("1000\n"), 0);
    EXPECT_TRUE(out.has("   Joint sections written as GENBEAM with their constants:     1"
                        "  (the joint capacity rule is not carried over)"));
    const Lines f = file_lines("tri_zef.fem");
    EXPECT_TRUE(
        contains(f, " GENBEAM          1    1.00000E+00    2.00000E+00    3.00000E+00    4.00000E+00"));
    EXPECT_FALSE(contains(f, " PIPE             1       0.500       0.020"));
}

TEST_F(ModelDump, WithoutJointsAGeneralBeamKeepsItsDimensions) {
    // a general beam whose last word is set (a SESAM section may fill it) in a model without joints
    seti("NJOINT", 0);
    ints("MELEX")[1] = 2, ints("MELEX")[2] = 3, ints("MNPEX")[2] = 30, ints("MEXMAT")[1] = 2;
    ints("MGETYP")[0] = 4;
    reals("TCRGEO")[11] = 1.0;
    reals("TGEPA")[0] = 99.0;
    EXPECT_EQ(dump(""), 0);
    EXPECT_FALSE(out.has("Joint sections"));
    // The first values come from TCRGEO (0.46, 0.5, 0.02), not from the 99 in TGEPA: the last word
    // alone does not make a joint section when NJOINT is 0.
    EXPECT_TRUE(contains(file_lines("tri_zef.fem"),
                         " GENBEAM          1    4.60000E-01    5.00000E-01    2.00000E-02    0.00000E+00"));
}

TEST_F(ModelDump, ZeroEccentricitiesLoseTheirReferences) {
    // eccentricity 1 is zero, 2 is not: only references to 1 are removed
    const std::vector<double> ecc{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 0, 0, 0};
    std::vector<int> melecc{1, 2, 0, 1, 2, 2};
    int e = 0;
    SHRECC(ecc.data(), 9, 2, melecc.data(), 6, kLpu, e);
    // The remaining references still say 2, so the eccentricities are not renumbered to close the
    // gap.
    EXPECT_EQ(melecc, (std::vector<int>{0, 2, 0, 0, 2, 2}));
}

TEST_F(ModelDump, ArrayNamesKnownToTheManager) {
    EXPECT_TRUE(ARXIST(ws.IW(), "MNPEX", 5));
    // The name is matched without regard to case or trailing blanks; the last argument is the
    // length of the text passed.
    EXPECT_TRUE(ARXIST(ws.IW(), "mnpex   ", 8));
    EXPECT_FALSE(ARXIST(ws.IW(), "NOSUCH", 6));
}

TEST(Renumbering, NegativeEntriesOnly) {
    std::vector<std::int32_t> list{5, -1, 7, -9};
    // The count starts at -3 so that the expected 2 shows it is set afresh and not added to.
    int count = -3, ierr = 0;
    RENNEG(list.data(), 4, 100, count, 17, ierr);
    // The new ID is the offset plus the one-based position, and the old negative value plays no
    // part: -9 at position 4 becomes 104, not 109.
    EXPECT_EQ(list, (std::vector<std::int32_t>{5, 102, 7, 104}));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ierr, 0);
}

} // namespace
} // namespace zerin
