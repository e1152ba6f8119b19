// The soil-data converter mode as a user runs it: the dialogue read from a file, KALDUN data files
// written here to the record layout (the fixture tests/data/site7.bin and variants of it), the
// screen, the output and echo files; and the output read back by the ZEF structure reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "input/record_store.hpp"
#include "model/zef_nodes_materials.hpp"
#include "platform/units.hpp"
#include "run_modes/soilconv/site7_curves.hpp"
#include "run_modes/soilconv/soil_converter.hpp"
#include "support/console.hpp"

namespace zerin {
namespace {

namespace fs = std::filesystem;

// A KALDUN data file: by default the fixture SITE 7 (see tests/data/site7_gen.py).
struct KaldunFile {
    // The old format leaves the diameter count out of record 2 and has four curve blocks per
    // layer, so ndiam has no effect on its bytes.
    bool old_format = false;
    // These counts are written as they stand, even when the data disagree with them; the tests of
    // damaged files and of capacities rely on that. A positive ndsp also adds record 5.
    int nlay = 2, ndsp = 0, ndiam = 2;
    int blocks = -1;                       // curve blocks written per layer (-1: NDIAM, or 4 when old)
    // Independent of ndiam, so a test can list more or fewer diameters than record 2 announces.
    // Values after the fifteenth are not written.
    std::vector<double> diam = {2.5, 1.5}; // record 4's diameters, padded to 15
    std::size_t cut = 0;                   // bytes dropped from the end of the file

    // Frames the data as an unformatted sequential record: its length in bytes as a little-endian
    // 4-byte word, before and after. The 80-byte label thus becomes 88 bytes with 50 00 00 00
    // (hex) at both ends.
    static std::string record(const std::string& data) {
        std::string n(4, '\0');
        const auto len = static_cast<std::uint32_t>(data.size());
        for (int b = 0; b < 4; ++b)
            n[static_cast<std::size_t>(b)] = static_cast<char>((len >> (8 * b)) & 0xFF);
        return n + data + n;
    }
    static std::string ints(const std::vector<std::int32_t>& v) {
        std::string s;
        for (std::int32_t x : v)
            s.append(reinterpret_cast<const char*>(&x), 4); // the machine is little-endian
        return s;
    }
    static std::string reals(const std::vector<double>& v) {
        std::string s;
        for (double x : v) s.append(reinterpret_cast<const char*>(&x), 8);
        return s;
    }
    // Writes label, counts, then for each layer its properties and its curve blocks, then record 4
    // and, if announced, record 5. The reader checks the record lengths, so adding or dropping a
    // value here changes what it accepts.
    std::string bytes() const {
        std::string label = "SITE 7 TEST SOIL";
        label.resize(80, ' ');
        std::string out = record(label);
        out += record(old_format ? ints({nlay, ndsp}) : ints({nlay, ndsp, ndiam}));
        const int nb = blocks >= 0 ? blocks : old_format ? 4 : ndiam;
        for (int L = 1; L <= nlay; ++L) {
            const double l = L;
            // One integer and eleven reals make 4 + 88 = 92 bytes, the length the refusal messages
            // quote for record 3.
            out += record(ints({L}) + reals({98.0 + 7.0 * L, 8.0e3 + 1.0e3 * l, 28.0 + 2.0 * l, 2.0e4 * l,
                                             1.5e7 * l, 0.30 + 0.05 * l, 1.0e-2 * l, 2.0e-2 * l, 3.0e-2 * l,
                                             4.0e-2 * l, 5.0e-2 * l}));
            for (int J = 1; J <= nb; ++J) {
                // Eight integers, 32 bytes. 23, 21 and 23 are the points in use of the p-y, t-z
                // and Q-z curves; 12, 12 and 3 are the points where those curves pass through
                // zero.
                out += record(ints({0, 0, 23, 21, 23, 12, 12, 3}));
                // b takes the p-y and t-z pairs, c the Q-z pairs and nine more values. All 23
                // pairs are written even for t-z, which uses 21, because the records have a fixed
                // length. The curves do not depend on J, so the diameters differ in the output
                // only by scaling.
                std::vector<double> b, c;
                for (int i = 1; i <= 23; ++i)
                    b.insert(b.end(), {testing::site7_py(L, i).p, testing::site7_py(L, i).d});
                for (int i = 1; i <= 23; ++i)
                    b.insert(b.end(), {testing::site7_tz(L, i).p, testing::site7_tz(L, i).d});
                for (int i = 1; i <= 23; ++i)
                    c.insert(c.end(), {testing::site7_qz(L, i).p, testing::site7_qz(L, i).d});
                c.insert(c.end(), {1.0e5 * l, 2.0e4 * l, 1.0e6 * l, 5.0e6 * l, 1.0e7 * l, 1.0e8 * l, 0.0,
                                   2.0e4 * l, 2.0e3 * l});
                out += record(reals(b));
                out += record(reals(c));
            }
        }
        // Record 4 has 19 reals: one value, the fifteen diameter slots filled up with zeros, and
        // the three that the echo shows as E(z) and Nu.
        std::vector<double> general = {-101.5};
        for (int j = 0; j < 15; ++j)
            general.push_back(j < static_cast<int>(diam.size()) ? diam[static_cast<std::size_t>(j)] : 0.0);
        general.insert(general.end(), {2.0e7, 5.0e5, 0.35});
        out += record(reals(general));
        if (ndsp > 0) {
            // The 400 reals are 25 depths followed by 25 rows of 15 displacements, so row i starts
            // at 25 + 15 i. Only the first four columns are filled. Row 1 has depth -101 and
            // 0.002, 0.004, 0.006, 0.008.
            std::vector<double> dsp(400, 0.0);
            for (int i = 0; i < 25; ++i) dsp[static_cast<std::size_t>(i)] = -100.0 - i;
            for (int i = 0; i < 25; ++i)
                for (int k = 0; k < 4; ++k)
                    dsp[static_cast<std::size_t>(25 + 15 * i + k)] = 0.001 * (i + 1) * (k + 1);
            out += record(reals(dsp));
        }
        // cut must not exceed the size of the file, or the unsigned difference wraps round and
        // nothing is cut.
        return out.substr(0, out.size() - cut);
    }
};

// One run of the mode in a fresh folder holding the data file site7.bin (when given): the answers,
// the screen, the status and the files the run wrote.
struct ModeRun {
    fs::path dir;
    int status = 0;
    std::string screen;

    // Writes the input files, makes the folder current, runs the mode once and goes back. The
    // members are complete when the constructor returns, so the tests only look at results.
    ModeRun(const std::string& answers, const KaldunFile* data) {
        static int count = 0;
        // The counter gives each run in the process its own folder; a later process starts at 1
        // again, so the folder is emptied first and old output cannot satisfy a check.
        dir = fs::current_path() / ("soilconv_" + std::to_string(++count));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The temporary stream is closed at the end of this statement, so the data are on disk
        // before the mode opens them. The same holds for the answers below.
        if (data != nullptr) std::ofstream(dir / "site7.bin", std::ios::binary) << data->bytes();
        std::ofstream(dir / "answers.txt") << answers;
        const fs::path home = fs::current_path();
        // The answers give relative file names, which resolve in this folder. The current folder
        // belongs to the whole process and has to be restored for the next run.
        fs::current_path(dir);
        {
            // The inner scope ends the console before screen.txt is read below.
            testing::Console con(dir / "answers.txt", dir / "screen.txt");
            status = G2Z_Conv();
        }
        // Closes the units a run may have left open, so that the next run starts with none in use.
        units_close_all();
        fs::current_path(home);
        screen = file("screen.txt");
    }
    // A file that does not exist reads as empty text, so a test for its absence has to use
    // exists().
    std::string file(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool exists(const std::string& name) const { return fs::exists(dir / name); }
    bool says(const std::string& text) const { return screen.find(text) != std::string::npos; }
};

std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // The search goes on one character after each hit, so overlapping hits count too: "ana" occurs
    // twice in "banana".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The answers of the SITE 7 run of the manual: new format, NEG, Z_mud -100, factors 1, no offset,
// form FORM, the default output name and ECHO to the echo question.
std::string site7_answers(int form = 2, const std::string& echo = "") {
    // One line for each question, in the order asked. The first blank line takes the new format,
    // the one after the form takes the default output name site7.bin.fem, and an empty echo answer
    // means no echo. A question added to the dialogue shifts all later answers.
    return "\nsite7.bin\nNEG\n-100\n1\n1\n0\n" + std::to_string(form) + "\n\n" + echo + "\n";
}

// The fixture, and its copies in the end-to-end cases, are the file its generator describes.
TEST(SoilFixture, TheFixtureIsTheFileItsGeneratorDescribes) {
    const fs::path data = ZERIN_TEST_DATA, e2e = data.parent_path() / "e2e";
    // The four copies are compared byte for byte with the defaults of KaldunFile, so a change to
    // those defaults or to the generator must reach them all. A missing copy reads as empty and
    // fails.
    for (const fs::path& p :
         {data / "site7.bin", e2e / "soilconv_site7" / "site7.bin",
          e2e / "soilconv_unknown_form" / "site7.bin", e2e / "soilconv_pile" / "site7.bin"}) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        EXPECT_EQ(ss.str(), KaldunFile{}.bytes()) << p;
    }
}

TEST(SoilConverter, Site7InSesamForm) {
    const KaldunFile site7;
    const ModeRun r(site7_answers(1), &site7);
    EXPECT_EQ(r.status, 0);
    for (const char* line :
         {" Processing file               : site7.bin\n", " From Unit    : 89\n",
          " Analysis Label     : SITE 7 TEST SOIL\n", " Number of diameters:    2\n",
          "  .. Number of P_d curve points  23\n", "  .. Z_Coord for Mudline          -100.0\n",
          "  .. Coordinate  Factor             -1.0\n", "  Conversion Completed \n"})
        EXPECT_TRUE(r.says(line)) << line;
    const std::string fem = r.file("site7.bin.fem");
    EXPECT_EQ(count_of(fem, "\n SOILCHAR "), 2u);
    // 2 diameters * 2 layers * 3 curve kinds = 12 materials.
    EXPECT_EQ(count_of(fem, "MISOPL  "), 12u);
    // Diameter 2.5, layer 1, kind 1 has the ID 2500000 + 10 + 1 = 2500011. Its first point is -1e5
    // * 2.5 = -2.5e5 at 0.02 * (1 - 12) = -0.22.
    EXPECT_NE(fem.find("MISOPL    0.25000110E+07  0.40000000E+01  0.00000000E+00  0.00000000E+00\n"
                       "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
                       "              23\n"
                       "         -0.25000000E+06 -0.22000000E+00\n"),
              std::string::npos);
    EXPECT_FALSE(r.exists("site7.bin.echo"));
}

TEST(SoilConverter, OrientationAnswers) {
    // asked is how often the question must appear. Case does not matter and one letter is enough,
    // but the last case asks three times: " POS" with a leading blank is turned down like X, and
    // only Positive is taken.
    struct Case {
        const char* answers;
        const char* factor;
        std::size_t asked;
    } cases[] = {
        {"pos\n", "  .. Coordinate  Factor              1.0\n", 1},
        {"n\n", "  .. Coordinate  Factor             -1.0\n", 1},
        {" POS\nX\nPositive\n", "  .. Coordinate  Factor              1.0\n", 3},
    };
    const KaldunFile site7;
    for (const Case& c : cases) {
        const ModeRun r(std::string("\nsite7.bin\n") + c.answers + "-100\n1\n1\n0\n2\n\n\n", &site7);
        EXPECT_EQ(r.status, 0) << c.answers;
        EXPECT_TRUE(r.says(c.factor)) << c.answers;
        EXPECT_EQ(count_of(r.screen, "Orientation of soil (POS/NEG) : "), c.asked) << c.answers;
    }
}

TEST(SoilConverter, EchoFileOfTheWholeData) {
    const KaldunFile site7;
    const ModeRun r(site7_answers(2, "Y"), &site7);
    EXPECT_EQ(r.status, 0);
    const std::string echo = r.file("site7.bin.echo");
    // The label keeps its full 80 characters, 16 of text and 64 blanks, so the first line with its
    // newline is 81 long.
    EXPECT_EQ(echo.substr(0, 81), std::string("SITE 7 TEST SOIL") + std::string(64, ' ') + "\n");
    EXPECT_NE(echo.find("\n   2 soil layers defined\n"), std::string::npos);
    // The echo prints all fifteen diameter slots, used or not, which is why a diameter of zero is
    // expected too.
    EXPECT_EQ(count_of(echo, " Data for diameter"), 15u);
    EXPECT_NE(echo.find(" Data for diameter  2.500E+00\n"), std::string::npos);
    EXPECT_NE(echo.find(" Data for diameter  0.000E+00\n"), std::string::npos);
    EXPECT_NE(echo.find("   2 pile diameters.  Diameters  2.500E+00  1.500E+00  0.000E+00  0.000E+00\n"),
              std::string::npos);
    // layer 1 of diameter 1, point 1: p-y, t-z, Q-z pairs as the file holds them
    EXPECT_NE(echo.find("\n -1.000E+05 -2.200E-01 -2.000E+04 -2.200E-02 -2.000E+03 -2.000E-02\n"),
              std::string::npos);
    EXPECT_NE(echo.find("\nE(z) = 2.000E+07  +  z * 5.000E+05\nNu   = 0.35\n"), std::string::npos);
    EXPECT_EQ(echo.find("Soil displacement values"), std::string::npos);
}

TEST(SoilConverter, EchoFileWithDisplacementTable) {
    KaldunFile f;
    f.ndsp = 2;
    const ModeRun r(site7_answers(2, "y"), &f);
    EXPECT_EQ(r.status, 0);
    const std::string echo = r.file("site7.bin.echo");
    EXPECT_NE(echo.find("  Soil displacement values :      Open hole\n"), std::string::npos);
    // The second row of the table, with the depth -101 and the displacements 0.001 * 2 * (k + 1).
    EXPECT_NE(echo.find("\n  -1.010E+02  2.000E-03  4.000E-03  6.000E-03  8.000E-03\n"), std::string::npos);
}

TEST(SoilConverter, DiametersConverted) {
    // soils is the number of diameters converted. Conversion stops at the first zero, so 3.0 after
    // a zero is left out and a leading zero gives none, still with status 0. At most four are
    // converted, so the fifth of the last case is dropped.
    struct Case {
        std::vector<double> diam;
        int ndiam;
        std::size_t soils;
    } cases[] = {
        {{2.0, 1.5, 0.0, 3.0}, 4, 2},
        {{0.0, 1.5}, 2, 0},
        {{2.0, 1.5, 1.2, 1.0, 0.8}, 5, 4},
    };
    for (const Case& c : cases) {
        KaldunFile f;
        f.diam = c.diam;
        f.ndiam = c.ndiam;
        const ModeRun r(site7_answers(2), &f);
        EXPECT_EQ(r.status, 0) << c.ndiam;
        const std::string fem = r.file("site7.bin.fem");
        EXPECT_EQ(count_of(fem, " SOILCHAR "), c.soils) << c.ndiam;
        // Each diameter gives 2 layers * 3 kinds = 6 materials, and each material is written as
        // one of these two records, so only their sum is fixed.
        EXPECT_EQ(count_of(fem, " ELPLCURV ") + count_of(fem, " HYPELAST "), 6 * c.soils) << c.ndiam;
    }
}

TEST(SoilConverter, OldFormatHoldsFourDiametersPerLayer) {
    KaldunFile f;
    f.old_format = true;
    // Five diameters against four blocks per layer: the count of 4 on the screen comes from the
    // format, and 0.25 is not converted.
    f.diam = {2.5, 1.5, 1.0, 0.5, 0.25};
    const ModeRun r("old\nsite7.bin\nN\n-100\n1\n1\n0\n1\n\n\n", &f);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.says(" Number of diameters:    4\n"));
    EXPECT_TRUE(r.says("old format"));
    EXPECT_EQ(count_of(r.file("site7.bin.fem"), " SOILCHAR "), 4u);
}

TEST(SoilConverter, UnknownOutputFormIsRefusedBeforeAnyFile) {
    // the writers know SESAM (1) and ZEF (2) only: any other form ends the mode at its answer, with
    // the reason on the closing line and no soil file at all
    const KaldunFile site7;
    for (int form : {3, 0, -1}) {
        const ModeRun r(site7_answers(form), &site7);
        EXPECT_EQ(r.status, -1) << form;
        EXPECT_TRUE(r.says("\n  Conversion failed: output format " + std::to_string(form) +
                           " is neither 1 (SESAM) nor 2 (ZEF)\n"))
            << r.screen;
        EXPECT_FALSE(r.exists("site7.bin.fem")) << form;
        EXPECT_FALSE(r.says("Processing file")) << form; // the data file is not read
    }
}

TEST(SoilConverter, AWriterFailureLeavesNoSoilFile) {
    // a diameter of 1e10 m makes material IDs beyond 32 bits: the writer refuses it, its error lines
    // come to the screen and the partly written soil file is deleted
    KaldunFile f;
    // The ID is built on 1000000 D, here 1e16 against a 32-bit limit of 2147483647. The valid 2.5
    // comes first, so the failure finds the soil file already begun.
    f.diam = {2.5, 1.0e10};
    const ModeRun r(site7_answers(2), &f);
    EXPECT_EQ(r.status, -1);
    EXPECT_TRUE(r.says("\n  *** ERROR IN G2ZERIN ***\n")) << r.screen;
    EXPECT_TRUE(r.says("gives IDs beyond the integer range\n")) << r.screen;
    EXPECT_TRUE(r.says("\n  Conversion failed: the soil file writers failed (their errors are above)\n"));
    EXPECT_FALSE(r.exists("site7.bin.fem"));
}

TEST(SoilConverter, CapacitiesOfTheFile) {
    // Each case exceeds one limit by one, 51 layers against 50 or 16 against 15, and keeps the
    // other counts valid, so the message can only come from that limit.
    struct Case {
        int nlay, ndsp, ndiam;
        const char* lines;
    } cases[] = {
        {51, 0, 2,
         "***Error: Max Layers exeeded! \n          Max availabe       : 50\n          Actual layers      : "
         "51\n"},
        {2, 16, 2,
         "***Error: Max NumDsp exeeded! \n          Max availabe       : 15\n          Actual layers      : "
         "16\n"},
        // more diameters than the fifteen slots would be written past them
        {2, 0, 16,
         "***Error: Max Diameters exceeded! \n          Max available      : 15\n          Actual diameters  "
         " : 16\n"},
    };
    for (const Case& c : cases) {
        KaldunFile f;
        f.nlay = c.nlay, f.ndsp = c.ndsp, f.ndiam = c.ndiam;
        const ModeRun r(site7_answers(2), &f);
        EXPECT_EQ(r.status, -1) << c.lines;
        EXPECT_TRUE(r.says(c.lines)) << r.screen;
        // These refusals print their own message and no closing line, unlike a failure of the
        // writers or an unknown output form.
        EXPECT_FALSE(r.says("\n  Conversion ")) << c.lines; // no closing line
        EXPECT_FALSE(r.exists("site7.bin.fem")) << c.lines; // opened, then deleted
    }
}

TEST(SoilConverter, DamagedFilesAreRefusedNamingTheRecord) {
    struct Case {
        const char* what;
        KaldunFile f;
        const char* line;
    };
    std::vector<Case> cases;
    {
        KaldunFile f;
        // Two length words of 4 bytes and 19 reals of 8 are exactly the framed record 4, so the
        // file ends cleanly after the last layer.
        f.cut = 8 + 19 * 8; // record 4 gone
        cases.push_back({"short", f, "***Error: The KALDUN data file ends before record 4\n"});
    }
    {
        KaldunFile f;
        // All data of record 4 are present here and only its frame is incomplete, so the reader
        // must report the framing and not an early end.
        f.cut = 4; // the closing length word of record 4 gone
        cases.push_back(
            {"cut marker", f, "***Error: KALDUN record 4 is not framed by two equal 4-byte length words\n"});
    }
    {
        KaldunFile f;
        // After the single block of layer 1 the reader expects the 32-byte record 3a of diameter 2
        // and meets the 92-byte record 3 of layer 2.
        f.blocks = 1; // a layer with one block where the counts say two
        cases.push_back({"layout", f,
                         "***Error: KALDUN record 3a (layer 1, diameter 2) holds 92 bytes; its layout 32\n"});
    }
    {
        KaldunFile f;
        f.ndsp = 1;
        // Record 5 is 400 reals and two length words. Cutting exactly that leaves a count of 1 in
        // record 2 with nothing behind it.
        f.cut = 8 + 400 * 8; // record 5 announced, not there
        cases.push_back({"no record 5", f, "***Error: The KALDUN data file ends before record 5\n"});
    }
    {
        KaldunFile f;
        f.ndiam = 1;
        // The reverse of the case above: after one block the reader expects layer 2 with 92 bytes
        // and meets the 32-byte record 3a of a second block.
        f.blocks = 2; // more data than the counts say
        cases.push_back({"layout", f, "***Error: KALDUN record 3 (layer 2) holds 32 bytes; its layout 92\n"});
    }
    for (const Case& c : cases) {
        const ModeRun r(site7_answers(2), &c.f);
        EXPECT_EQ(r.status, -1) << c.what;
        EXPECT_TRUE(r.says(c.line)) << c.what << "\n" << r.screen;
        EXPECT_FALSE(r.exists("site7.bin.fem")) << c.what; // opened, then deleted
    }
}

TEST(SoilConverter, DialogueFaults) {
    const KaldunFile site7;
    // One character more than the 64 that a file name may have.
    const std::string long_name(65, 'a');
    // Most cases end the answers at the point of the fault, so a mode that went on asking would
    // meet the end of input and show another message. A blank file name is a normal way out with
    // status 0.
    struct Case {
        const char* what;
        std::string answers;
        int status;
        std::string line; // on the screen; empty: nothing after the data-file prompt
    } cases[] = {
        {"blank name", "\n\n", 0, ""},
        {"no such file", "\nnothere.bin\n", -1, "***Error: Cannot open KALDUN data file: nothere.bin ("},
        {"name too long", "\n" + long_name + "\n", -1,
         "***Error: File name longer than 64 characters: " + long_name},
        {"end of input", "\nsite7.bin\n", -1,
         "***Error: No answer (end of input) to: Orientation of soil (POS/NEG)"},
        {"orientation never given", "\nsite7.bin\nX\n", -1,
         "***Error: No answer (end of input) to: Orientation"},
        {"not a number", "\nsite7.bin\nN\nmudline\n", -1,
         "***Error: Not a number: mudline (answer to: Origo of soil axis system)"},
        {"not an integer", "\nsite7.bin\nN\n-100\n1\n1\n0.5\n", -1,
         "***Error: Not an integer: 0.5 (answer to: Number to be added to ID)"},
        {"no echo answer", "\nsite7.bin\nN\n-100\n1\n1\n0\n2\n\n", -1,
         "***Error: No answer (end of input) to: Echo of KALDUN data   /No/"},
    };
    for (const Case& c : cases) {
        const ModeRun r(c.answers, &site7);
        EXPECT_EQ(r.status, c.status) << c.what;
        if (c.line.empty()) {
            // 32 is the length of the prompt, its last blank included, so only a newline may
            // follow it on the screen.
            EXPECT_EQ(r.screen.substr(r.screen.find("Give KALDUN data file         : ") + 32), "\n")
                << c.what;
        } else {
            EXPECT_TRUE(r.says(c.line)) << c.what << "\n" << r.screen;
        }
        EXPECT_FALSE(r.says("Conversion Completed")) << c.what;
    }
}

TEST(SoilConverter, AnOutputFileThatCannotBeOpenedKeepsItsError) {
    const KaldunFile site7;
    // the output name is a folder; the echo file opens: its success must not hide the failure
    const ModeRun r("\nsite7.bin\nN\n-100\n1\n1\n0\n2\nsub/\nY\n", &site7);
    // A failed open of the output returns a positive status, where the mode's own refusals return
    // -1.
    EXPECT_GT(r.status, 0);
    EXPECT_TRUE(r.says("***Error: Cannot open ZERIN soil file: sub/ ("));
    EXPECT_TRUE(r.says("  Conversion failed: the ZERIN soil file sub/ cannot be opened\n"));
    // The echo is written although the soil file could not be opened.
    EXPECT_TRUE(r.exists("site7.bin.echo"));
    // fort.91 is the name Fortran runtimes commonly give to a file written on unit 91 without an
    // open; none may appear after the failed one.
    EXPECT_FALSE(r.exists("fort.91"));
}

TEST(SoilConverter, OutputReadBackByTheZefReader) {
    const KaldunFile site7;
    const ModeRun r(site7_answers(2), &site7);
    ASSERT_EQ(r.status, 0);
    // the file through the input reader into a record store
    const std::string path = (r.dir / "site7.bin.fem").string();
    std::vector<double> rv(20000, 0.0);
    std::vector<int> nocc(kRecordIndexSize, 0), frst(kRecordIndexSize, 0), last(kRecordIndexSize, 0);
    // READIN gets the unit number 43 as well as the path, so the file is opened on that unit first
    // and closed after the read.
    UnitOpen in;
    in.file = path;
    in.status = UnitStatus::Old;
    ASSERT_EQ(unit_open(43, in), 0);
    int istore = 1, nlines = 0, ierr = 0;
    READIN(path, nocc.data(), frst.data(), last.data(), istore, rv.data(), static_cast<int>(rv.size()), 1,
           nlines, -1, -1, 43, ierr);
    unit_close(43);
    ASSERT_EQ(ierr, 0);
    // 12 is 2 diameters * 2 layers * 3 kinds. A material uses 8 leading words and two for each
    // point, at most 8 + 2 * 23 = 54, which fits in 58.
    constexpr int kMats = 12, kWords = 58;
    std::vector<std::int32_t> ids(kMats), types(kMats);
    std::vector<double> recs(kMats * kWords);
    ZEFMAT(RecordStore{rv.data(), frst.data(), last.data()}, kMats, kWords, ids.data(), types.data(),
           recs.data(), -1, ierr);
    ASSERT_EQ(ierr, 0);
    // the converter's table: diameter, layer, kind; the scaled SITE 7 curves without repeats
    int found = 0;
    for (double D : {2.5, 1.5})
        for (int L = 1; L <= 2; ++L)
            for (int K = 1; K <= 3; ++K) {
                // The same ID rule as in the SESAM form. 2.5 and 1.5 are exact in binary, so the
                // cast drops nothing: diameter 1.5, layer 2, kind 3 gives 1500023.
                const int id = static_cast<int>(1000 * 1000 * D) + 10 * L + K;
                const auto at = std::find(ids.begin(), ids.end(), id);
                ASSERT_NE(at, ids.end()) << id;
                ++found;
                const double* w = &recs[static_cast<std::size_t>((at - ids.begin()) * kWords)];
                EXPECT_EQ(types[static_cast<std::size_t>(at - ids.begin())], 2) << id;
                EXPECT_EQ(w[0], K == 3 ? 2.0 : 4.0) << id;
                // Points 22 and 23 of the t-z curve repeat point 21 and are dropped in the output,
                // so 21 remain.
                const int n = K == 2 ? 21 : 23;
                ASSERT_EQ(w[7], n) << id;
                for (int i = 1; i <= n; ++i) {
                    const testing::CurvePoint p = testing::site7_curve(K, L, i);
                    // The file holds unit resistances and the output those of the pile. For t-z at
                    // D = 2.5 and layer 1 the end value 2e4 becomes 2e4 * 3.14159 * 2.5, about
                    // 157080.
                    const double P = p.p * testing::site7_scale(K, D);
                    // The tolerance is relative, with a floor of 1 for the resistance and 1e-3 for
                    // the displacement. Without the floor the point at zero would have to match
                    // exactly.
                    EXPECT_NEAR(w[8 + 2 * (i - 1)], P, 5e-6 * std::max(1.0, std::fabs(P))) << id << " " << i;
                    EXPECT_NEAR(w[9 + 2 * (i - 1)], p.d, 5e-6 * std::max(1e-3, std::fabs(p.d)))
                        << id << " " << i;
                }
            }
    // The twelve IDs are distinct, so finding them all in twelve places leaves no room for a
    // material that the converter should not have written.
    EXPECT_EQ(found, kMats);
}

} // namespace
} // namespace zerin
