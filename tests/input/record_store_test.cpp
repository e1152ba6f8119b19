// Record identifier table, read-in of files into the store, walkers and echo.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/record_ids.hpp"
#include "input/record_store.hpp"
#include "input/skipped_records.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "reader_test_util.hpp"

namespace zerin {
namespace {

using namespace testing_input;

const std::string kRecordStoreData = std::string(ZERIN_TEST_DATA) + "/reader/";

constexpr int kNode = 131, kBeam = 132, kNodeload = 150, kHead = 15;

struct Store {
    std::vector<double> rv = std::vector<double>(4000, -1.0);
    std::vector<int> nocc = std::vector<int>(kRecordIndexSize, 0);
    std::vector<int> frst = std::vector<int>(kRecordIndexSize, 0);
    std::vector<int> last = std::vector<int>(kRecordIndexSize, 0);
    int istore = 1;
    int nlines = 0;
    int ierr = 0;
    void read(const std::string& path, int lastrv = 4000, int lpuscr = 41, int lpu = 42, int iprin3 = 1) {
        UnitOpen spec;
        spec.file = path;
        spec.status = UnitStatus::Old;
        ASSERT_EQ(unit_open(43, spec), 0) << path;
        READIN(path, nocc.data(), frst.data(), last.data(), istore, rv.data(), lastrv, iprin3, nlines, lpuscr,
               lpu, 43, ierr);
        unit_close(43);
    }
    double at(int p) const { return rv[static_cast<std::size_t>(p - 1)]; }
};

TEST(RecordIds, LookupBothWays) {
    int id = -1, ierr = 5;
    GTIDEN("NODE", id, -1, ierr);
    EXPECT_EQ(id, 131);
    GTIDEN("BEAM    ", id, -1, ierr);
    EXPECT_EQ(id, 132);
    GTIDEN("MOVBYU", id, -1, ierr); // slot 255 repeats it and is never found
    EXPECT_EQ(id, 224);
    GTIDEN("OCCURREN", id, -1, ierr);
    EXPECT_EQ(id, 505);
    EXPECT_EQ(ierr, 0);
    GTIDEN("TDSECT", id, -1, ierr); // a SESAM header word
    EXPECT_EQ(id, 0);
    EXPECT_EQ(ierr, 0);
    GTIDEN("        ", id, -1, ierr); // blank slots never match
    EXPECT_EQ(id, 0);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(NUMIDS(), 510);

    std::string name;
    int err = 0;
    GTCHID(150, name, -1, err);
    EXPECT_EQ(name, "NODELOAD");
    GTCHID(146, name, -1, err);
    EXPECT_EQ(name, "BAR     ");
    GTCHID(0, name, -1, err);
    EXPECT_EQ(name, "        ");
    EXPECT_EQ(err, 0);
    open_log(42, "ids.log");
    GTCHID(511, name, 42, err);
    GTIDEN("NODELAOD", id, 42, ierr);
    EXPECT_EQ(err, -1);
    EXPECT_EQ(name, "        ");
    EXPECT_EQ(close_log(42, "ids.log"), "\n  *** ERROR IN GTCHID ***\n      Too high id-number :       511\n"
                                        "      Leaving GTCHID\n\n\n\n"
                                        "\n  *** ERROR IN GTIDEN ***\n      PARAMETER NOT FOUND:NODELAOD\n"
                                        "      LEAVING GTIDEN\n\n\n\n");
}

TEST(RecordStore, ReadsTwoFilesIntoTheStore) {
    Store s;
    open_log(41, "store_screen.log");
    open_log(42, "store_listing.log");
    s.read(kRecordStoreData + "control.fem", 4000, 41, 42, 0);
    EXPECT_EQ(s.istore, 83);
    s.read(kRecordStoreData + "structure.fem", 4000, 41, 42, 0);
    const std::string screen = close_log(41, "store_screen.log");
    const std::string listing = close_log(42, "store_listing.log");
    EXPECT_EQ(s.ierr, 0);
    EXPECT_EQ(s.istore, 93);
    EXPECT_EQ(s.nlines, 12);

    // HEAD: 54 values; the record of three lines gathers 1, 2, 3, 4.
    EXPECT_EQ(s.at(1), kHead);
    EXPECT_EQ(s.at(2), 54.0);
    const std::vector<double> expect = {
        kNodeload, 4, 1,     2, 3, 4,  kNode, 4,     10, 1, 2 * M_PI, 0,  kBeam, 3, 1, 10, 11, kNodeload, 2,
        9,         1, kBeam, 3, 2, 11, 12,    kBeam, 3,  3, 12,       13, kBeam, 3, 4, 13, 14, 0,         0};
    for (std::size_t k = 0; k < expect.size(); ++k)
        EXPECT_DOUBLE_EQ(s.at(57 + static_cast<int>(k)), expect[k]) << k;

    // The index spans both files.
    EXPECT_EQ(s.frst[kBeam - 1], 69);
    EXPECT_EQ(s.last[kBeam - 1], 88);
    EXPECT_EQ(s.nocc[kBeam - 1], 4);
    EXPECT_EQ(s.nocc[kNodeload - 1], 2);
    EXPECT_EQ(s.frst[kNodeload - 1], 57);
    EXPECT_EQ(s.last[kNodeload - 1], 74);

    // Unknown words: reported once each, their number lines dropped; SESAM header records quiet.
    const std::size_t once = screen.find("\n  *** Unknown identificator: NODELAOD\n");
    ASSERT_NE(once, std::string::npos);
    EXPECT_EQ(screen.find("NODELAOD", once + 40), std::string::npos);
    EXPECT_NE(screen.find("\n  *** Unknown identificator: NOD\n"), std::string::npos);
    EXPECT_EQ(screen.find("NodeName"), std::string::npos);
    EXPECT_EQ(screen.find("DATE"), std::string::npos);
    EXPECT_NE(listing.find("\n ****   NODELAOD  Unknown identificator\n\n"), std::string::npos);
    EXPECT_NE(listing.find("\n ****   NOD       Unknown identificator\n\n"), std::string::npos);
    EXPECT_EQ(listing.find("NODENAME"), std::string::npos);
    // ... and counted for the end of the run; the header records are not
    EXPECT_EQ(skipped_record_count(kUnknownKeywords), 2);
    EXPECT_EQ(skipped_record_summary(kUnknownKeywords),
              "2 records with unknown keywords were skipped: NODELAOD NOD");
    // Progress lines: the first stored line of each file.
    EXPECT_EQ(screen.find("+                reading  file  " + kRecordStoreData.substr(0, 10)), 0u);

    // The title, as written, is echoed back.
    open_log(42, "store_echo.log");
    int ierr = 0;
    ECCO(s.rv.data(), 1, 42, ierr);
    const std::string echo = close_log(42, "store_echo.log");
    EXPECT_EQ(ierr, 0);
    const auto pad72 = [](std::string t) { return t + std::string(72 - t.size(), ' '); };
    EXPECT_EQ(echo.substr(0, echo.find(" NODELOAD")),
              " HEAD    " + pad72(" First title line of the run") + "\n" + "         " +
                  pad72(" title line, as written") + "\n" + "         " +
                  pad72("line: a comment is title text") + "\n");
    EXPECT_NE(echo.find("\n BEAM      0.40000000E+01  0.13000000E+02  0.14000000E+02\n"), std::string::npos);
}

TEST(RecordStore, EmptyOrSkippedFileAddsOnlyTheEndMark) {
    Store s;
    s.istore = 7;
    READIN("", s.nocc.data(), s.frst.data(), s.last.data(), s.istore, s.rv.data(), 4000, 1, s.nlines, -1, -1,
           0, s.ierr);
    EXPECT_EQ(s.istore, 7);
    EXPECT_EQ(s.at(7), 0.0);
    EXPECT_EQ(s.at(8), 0.0);
    write_file("empty.fem", "");
    s.read("empty.fem", 4000, -1, -1);
    EXPECT_EQ(s.istore, 7);
    EXPECT_EQ(s.ierr, 0);
}

// The read-in space is bounded: passing it is an input error, and the store stays well formed.
// The message gives the size of the space, from the store's start to its bound, wherever the
// store starts in the real view.
struct OverflowCase {
    int start;  // first position of the store
    int lastrv; // its bound
};

TEST(RecordStore, OverflowOfTheReadInSpaceIsReported) {
    const OverflowCase cases[] = {{1, 60}, {41, 100}, {1001, 1060}};
    for (const OverflowCase& c : cases) {
        SCOPED_TRACE(c.start);
        Store s;
        s.istore = c.start;
        open_log(42, "store_full.log");
        s.read(kRecordStoreData + "control.fem", c.lastrv, -1, 42);
        const std::string listing = close_log(42, "store_full.log");
        const int o = c.start - 1; // offset of every position below
        EXPECT_EQ(s.ierr, -1);
        EXPECT_EQ(s.istore, 59 + o);
        EXPECT_EQ(s.at(57 + o), kNodeload);
        EXPECT_EQ(s.at(58 + o), 0.0); // the record that did not fit holds no values
        EXPECT_EQ(s.at(59 + o), 0.0);
        EXPECT_EQ(s.at(60 + o), 0.0);
        EXPECT_EQ(s.at(61 + o), -1.0); // nothing written beyond the bound
        EXPECT_NE(listing.find("  *** ERROR IN READIN ***\n   Error during read of *NODELOAD* in line     5"),
                  std::string::npos);
        EXPECT_NE(listing.find("read-in space of         60 reals"), std::string::npos) << listing;
    }
}

// A later file that passes the bound: the space is counted from the first file's first record.
TEST(RecordStore, OverflowInALaterFileCountsTheWholeSpace) {
    write_file("first_small.fem", "NODE 1 0 0 0\n");
    Store s;
    s.istore = 101;
    s.read("first_small.fem", 1000, -1, -1);
    ASSERT_EQ(s.ierr, 0);
    open_log(42, "store_full2.log");
    s.read(kRecordStoreData + "control.fem", 160, -1, 42);
    const std::string listing = close_log(42, "store_full2.log");
    EXPECT_EQ(s.ierr, -1);
    EXPECT_NE(listing.find("read-in space of         60 reals"), std::string::npos) << listing;
}

// Text beyond column 132 is not read: it is reported, not lost silently; unknown parameters too.
TEST(RecordStore, LongLinesAndUnknownParametersAreErrors) {
    std::string longline = "NODE 1 2";
    longline += std::string(130 - longline.size(), ' ') + "   3 4";
    write_file("long.fem", longline + "\nNODE 2 ! " + std::string(140, 'x') + "\nBEAM 5 FIXED 3\n");
    Store s;
    open_log(41, "long_screen.log");
    open_log(42, "long.log");
    s.read("long.fem", 4000, 41, 42);
    const std::string screen = close_log(41, "long_screen.log");
    const std::string listing = close_log(42, "long.log");
    EXPECT_EQ(s.ierr, -2);
    EXPECT_EQ(s.at(2), 2.0); // 3 and 4 lie beyond column 132
    EXPECT_EQ(s.at(6), 1.0); // a long trailing comment is no loss
    EXPECT_EQ(s.at(9), 2.0); // BEAM 5 3: the unknown word is left out
    EXPECT_EQ(s.at(11), 3.0);
    // the unknown parameter in the listing as well: the run's end sends the user there
    EXPECT_EQ(listing,
              "\n  *** ERROR IN READIN ***\n   Error during read of *NODE* in line     1 of file long.fem\n"
              "   Text after column 132 is not read\n"
              "\n  *** ERROR IN READIN ***\n   Error during read of *BEAM* in line     3 of file long.fem\n"
              "   Unknown parameter no 2      : FIXED\n");
    EXPECT_NE(screen.find("\n  *** Unknown parameter no 2      : FIXED\n"
                          "      given under identificator   : BEAM    \n"),
              std::string::npos);
}

// The control file is read before the listing is opened: what is meant for the listing goes to the
// screen, and no stray file is created for the listing's unit.
TEST(RecordStore, MessagesBeforeTheListingIsOpenGoToTheScreen) {
    write_file("early.fem", "FOOBAR 1\nNODE 1 2" + std::string(130, ' ') + "3\nBEAM 5 FIXED 3\n");
    std::filesystem::remove("fort.44");
    Store s;
    open_log(41, "early_screen.log");
    s.read("early.fem", 4000, 41, 44); // unit 44 is not open
    const std::string screen = close_log(41, "early_screen.log");
    EXPECT_EQ(s.ierr, -2);
    EXPECT_FALSE(std::filesystem::exists("fort.44"));
    EXPECT_FALSE(unit_inquire(44).opened);
    EXPECT_NE(screen.find("  *** Unknown identificator: FOOBAR\n"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Unknown identificator\n"), std::string::npos)
        << screen; // the listing form is not repeated
    EXPECT_NE(screen.find("   Error during read of *NODE* in line     2 of file early.fem\n"
                          "   Text after column 132 is not read\n"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("  *** Unknown parameter no 2      : FIXED\n"), std::string::npos) << screen;
}

// Messages name unknown texts of every length in full, without their padding; and a reading whose
// screen and listing are the null device (whose messages are not built) stores, counts and
// reports exactly what a reading to files does: the same records, lines, error count and echo.
TEST(RecordStore, MessagesToTheNullDeviceChangeNothingButTheText) {
    const std::vector<std::string> texts = {"Q",
                                            "QZQZQZQ",
                                            "QZQZQZQZ",
                                            "QZQZQZQZQ",
                                            "QZQZQZQZQZQZQZQ",
                                            "QZQZQZQZQZQZQZQZ",
                                            "QZQZQZQZQZQZQZQZQ",
                                            std::string(40, 'Q')};
    std::string deck = "FOOBAR 1\nNODE 1 2" + std::string(130, ' ') + "3 4\nBEAM 5";
    for (std::size_t i = 0; i < texts.size(); ++i) deck += (i == 5 ? "\nBEAM 5 " : " ") + texts[i] + " 3";
    deck += "\nNODE 7 8 9\nFOOBAR 2\nBEAM 6 QZ 1\n";
    write_file("null_msgs.fem", deck);

    struct Run {
        Store s;
        int eerr = 7;
        std::string screen, listing;
    };
    const auto run = [&](bool to_null, int lastrv) {
        Run r;
        UnitOpen null_spec;
        null_spec.file = "/dev/null";
        if (to_null) {
            EXPECT_EQ(unit_open(41, null_spec), 0);
            EXPECT_EQ(unit_open(42, null_spec), 0);
        } else {
            open_log(41, "null_msgs_screen.log");
            open_log(42, "null_msgs.log");
        }
        r.s.read("null_msgs.fem", 4000, 41, 42, 0);
        r.s.read("null_msgs.fem", lastrv, 41, 42, 0); // the second file overflows a small space
        ECCO(r.s.rv.data(), 1, 42, r.eerr);
        if (to_null) {
            unit_close(41);
            unit_close(42);
        } else {
            r.screen = close_log(41, "null_msgs_screen.log");
            r.listing = close_log(42, "null_msgs.log");
        }
        return r;
    };
    for (const int lastrv : {4000, 40}) {
        SCOPED_TRACE(lastrv);
        units_take_failures();
        const Run files = run(false, lastrv);
        const Run null = run(true, lastrv);
        EXPECT_TRUE(units_take_failures().empty());
        // per file: 2 unknown identifiers (not counted), a long line, 8 + 1 unknown parameters; the
        // second file into 40 reals (from 28 on) runs out of room at the first BEAM's last value,
        // after its 5 unknown parameters
        EXPECT_EQ(files.s.ierr, lastrv == 4000 ? -20 : -17);
        EXPECT_EQ(null.s.ierr, files.s.ierr);
        EXPECT_EQ(null.s.istore, files.s.istore);
        EXPECT_EQ(null.s.nlines, files.s.nlines);
        EXPECT_EQ(null.s.rv, files.s.rv);
        EXPECT_EQ(null.s.nocc, files.s.nocc);
        EXPECT_EQ(null.s.frst, files.s.frst);
        EXPECT_EQ(null.s.last, files.s.last);
        EXPECT_EQ(null.eerr, files.eerr);
        EXPECT_EQ(files.eerr, 0);
        for (const std::string& t : texts) {
            EXPECT_NE(files.listing.find(" : " + t + "\n"), std::string::npos) << t;
            EXPECT_NE(files.screen.find(" : " + t + "\n"), std::string::npos) << t;
        }
        EXPECT_NE(files.screen.find("  *** Unknown identificator: FOOBAR\n"), std::string::npos);
        EXPECT_NE(files.listing.find(" ****   FOOBAR    Unknown identificator\n"), std::string::npos);
        EXPECT_NE(files.listing.find("   Text after column 132 is not read\n"), std::string::npos);
        EXPECT_NE(files.listing.find(" BEAM      0.60000000E+01  0.10000000E+01\n"), std::string::npos)
            << files.listing;
        EXPECT_EQ(files.listing.find("read-in space") == std::string::npos, lastrv == 4000);
    }
}

// The positions NXIDRC steps to from the record at FROM (0: before the first) up to its 0.
std::vector<int> walk_of(int id, const int* f, const int* l, const double* rv, int from = 0) {
    std::vector<int> walk;
    int p = from;
    do {
        NXIDRC(id, f, l, rv, p);
        walk.push_back(p);
    } while (p != 0 && walk.size() < 10);
    return walk;
}

TEST(RecordStore, WalkersFindRecordsByValue) {
    Store s;
    s.read(kRecordStoreData + "control.fem", 4000, -1, -1);
    s.read(kRecordStoreData + "structure.fem", 4000, -1, -1);
    const int* f = s.frst.data();
    const int* l = s.last.data();
    EXPECT_EQ(walk_of(kBeam, f, l, s.rv.data()), (std::vector<int>{69, 78, 83, 88, 0}));

    struct Case {
        bool wrap;
        int key;
        int from;
        int found;
    };
    const Case cases[] = {{false, 2, 0, 78}, {false, 2, 78, 0},  {false, 4, 69, 88},
                          {false, 2, 88, 0}, {true, 11, 88, 78}, {true, 10, 0, 69},
                          {true, 2, 0, 0},   {true, 13, 88, 88}, {false, 9, 0, 0}};
    for (const Case& c : cases) {
        int pos = c.from;
        if (c.wrap)
            FNDRCW(kBeam, c.key, f, l, s.rv.data(), pos);
        else
            FNDREC(kBeam, c.key, f, l, s.rv.data(), pos);
        EXPECT_EQ(pos, c.found) << c.wrap << " key " << c.key << " from " << c.from;
    }
    int pos = 0;
    FNDREC(kNode + 1000, 1, f, l, s.rv.data(), pos); // an identifier number outside the index
    EXPECT_EQ(pos, 0);
    FNDREC(kHead + 1, 1, f, l, s.rv.data(), pos); // no record of that identifier
    EXPECT_EQ(pos, 0);

    // A record with the values 7 and 3; a key far outside 32 bits never matches.
    std::vector<double> rv = {kNode, 2, 7, 3, kNode, 2, 1e20, 3, 0, 0};
    std::vector<int> f2(kRecordIndexSize, 0), l2(kRecordIndexSize, 0);
    f2[kNode - 1] = 1;
    l2[kNode - 1] = 5;
    pos = 0;
    FNDREC(kNode, 7, f2.data(), l2.data(), rv.data(), pos);
    EXPECT_EQ(pos, 1);
    pos = 0;
    FNDRCW(kNode, 3, f2.data(), l2.data(), rv.data(), pos);
    EXPECT_EQ(pos, 1);
    pos = 0;
    FNDRCW(kNode, 7, f2.data(), l2.data(), rv.data(), pos);
    EXPECT_EQ(pos, 0);
    pos = 1;
    FNDREC(kNode, static_cast<int>(std::lround(1e20 / 1e11)), f2.data(), l2.data(), rv.data(), pos);
    EXPECT_EQ(pos, 0);

    // Records of another identifier between, records with too few values for the key, and a record
    // whose count is no count (it ends every walk): NODE [5] at 1, BEAM [9 9] at 4, NODE [5 6] at
    // 8, NODE [] at 12, NODE [4 6] at 14, NODE [-1 values] at 18, NODE [3] at 20.
    const std::vector<double> mixed = {kNode, 1,     5, kBeam, 2, 9,     9,  kNode, 2, 5, 6, kNode,
                                       0,     kNode, 2, 4,     6, kNode, -1, kNode, 1, 3, 0, 0};
    f2[kNode - 1] = 1;
    l2[kNode - 1] = 14;
    EXPECT_EQ(walk_of(kNode, f2.data(), l2.data(), mixed.data()), (std::vector<int>{1, 8, 12, 14, 0}));
    const auto found_in_mixed = [&](bool wrap, int key, int from) {
        int at = from;
        if (wrap)
            FNDRCW(kNode, key, f2.data(), l2.data(), mixed.data(), at);
        else
            FNDREC(kNode, key, f2.data(), l2.data(), mixed.data(), at);
        return at;
    };
    const Case mixed_cases[] = {{true, 6, 0, 8},   {true, 6, 8, 14}, {true, 6, 14, 8}, {false, 5, 1, 8},
                                {false, 4, 0, 14}, {false, 9, 0, 0}, {true, 9, 0, 0},  {false, 5, 8, 0}};
    for (const Case& c : mixed_cases)
        EXPECT_EQ(found_in_mixed(c.wrap, c.key, c.from), c.found)
            << c.wrap << " key " << c.key << " from " << c.from;
    l2[kNode - 1] = 20; // the walk through the record at 18 stops there
    EXPECT_EQ(walk_of(kNode, f2.data(), l2.data(), mixed.data(), 14), (std::vector<int>{18, 0}));
    EXPECT_EQ(found_in_mixed(false, 3, 14), 0);
    EXPECT_EQ(found_in_mixed(true, 3, 0), 0);
    // every count that is no count ends the walks alike: negative ones, the most negative 32-bit
    // one, and a number that is no 32-bit integer
    for (const double bad : {-2.0, -2147483648.0, 1e12}) {
        std::vector<double> m = mixed;
        m[18] = bad;
        EXPECT_EQ(walk_of(kNode, f2.data(), l2.data(), m.data(), 14), (std::vector<int>{18, 0})) << bad;
        for (const bool wrap : {false, true}) {
            int at = wrap ? 0 : 14;
            if (wrap)
                FNDRCW(kNode, 3, f2.data(), l2.data(), m.data(), at);
            else
                FNDREC(kNode, 3, f2.data(), l2.data(), m.data(), at);
            EXPECT_EQ(at, 0) << bad << " wrap " << wrap;
        }
    }
}

TEST(RecordStore, EchoForms) {
    const std::vector<double> rv = {kNodeload, 2, 1, 2, 4,     4, 1, 2, 3, 4, 2, 6, 1, 2,
                                    3,         4, 5, 6, kBeam, 5, 1, 2, 3, 4, 5, 0, 0};
    open_log(42, "echo.log");
    int ierr = 5;
    ECCO(rv.data(), 1, 42, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(close_log(42, "echo.log"),
              " NODELOAD  0.10000000E+01  0.20000000E+01\n"
              " CNODES    0.10000000E+01\n"
              "           0.20000000E+01  0.30000000E+01  0.40000000E+01\n"
              " CZERIN    0.10000000E+01  0.20000000E+01  0.30000000E+01  0.40000000E+01\n"
              "           0.50000E+01  0.60000E+01\n"
              " BEAM      0.10000000E+01  0.20000000E+01  0.30000000E+01  0.40000000E+01\n"
              "           0.50000000E+01\n");
    const std::vector<double> bad = {600, 0, 0, 0};
    open_log(42, "echo_bad.log");
    ECCO(bad.data(), 1, 42, ierr);
    close_log(42, "echo_bad.log");
    EXPECT_EQ(ierr, -1);
}

// The echo reuses the texts of values it has printed and the keyword of the record before: every
// line must still be the plain E16.8 / E13.5 text of its own values under its own keyword, however
// values repeat, alternate in sign or bits (+0, -0), come back after many others, or change form.
TEST(RecordStore, EchoOfRepeatedValuesAndKeywords) {
    const std::vector<double> values = {0.0, -0.0, 1.0, 1.0, 0.1, 1.0, -0.0, 0.0, 0.1 + 1e-17, 0.1};
    std::vector<double> many; // more values than the echo keeps, then the first ones again
    for (int k = 0; k < 300; ++k) many.push_back(1.0 + k / 7.0);
    for (int k = 0; k < 20; ++k) many.push_back(1.0 + k / 7.0);
    struct Rec {
        int id;
        std::vector<double> v;
    };
    const std::vector<Rec> recs = {{kBeam, values}, {kBeam, values}, {2, values}, {kNode, many},
                                   {2, many},       {kBeam, many},   {2, values}, {kNodeload, values}};
    std::vector<double> rv;
    for (const Rec& r : recs) {
        rv.push_back(r.id);
        rv.push_back(static_cast<double>(r.v.size()));
        rv.insert(rv.end(), r.v.begin(), r.v.end());
    }
    rv.insert(rv.end(), {0.0, 0.0});

    std::string expect;
    for (const Rec& r : recs) {
        std::string name;
        int err = 0;
        GTCHID(r.id, name, -1, err);
        const bool czerin = r.id == 2;
        std::string line = " " + name;
        std::size_t k = 0;
        for (; k < r.v.size() && k < 4; ++k) line += ed::E(r.v[k], 16, 8);
        expect += line + "\n";
        while (k < r.v.size()) {
            line = std::string(9, ' ');
            for (std::size_t j = 0; j < (czerin ? 5u : 4u) && k < r.v.size(); ++j, ++k)
                line += czerin ? ed::E(r.v[k], 13, 5) : ed::E(r.v[k], 16, 8);
            expect += line + "\n";
        }
    }
    open_log(42, "echo_repeat.log");
    int ierr = 5;
    ECCO(rv.data(), 1, 42, ierr);
    const std::string echo = close_log(42, "echo_repeat.log");
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(echo, expect);
    // the signed zeros, hand-checked
    EXPECT_EQ(echo.substr(0, 74),
              " BEAM      0.00000000E+00 -0.00000000E+00  0.10000000E+01  0.10000000E+01\n");
}

// Messages name the record they arise in, also when records of several identifiers alternate.
TEST(RecordStore, MessagesNameTheirOwnRecord) {
    write_file("alternate.fem", "BEAM 5 FIXED 3 FIXED\nNODE 1 FREE\nBEAM 6 FIXED\n");
    Store s;
    open_log(41, "alternate_screen.log");
    open_log(42, "alternate.log");
    s.read("alternate.fem", 4000, 41, 42);
    close_log(41, "alternate_screen.log");
    const std::string listing = close_log(42, "alternate.log");
    EXPECT_EQ(s.ierr, -4);
    const std::string head = "\n  *** ERROR IN READIN ***\n   Error during read of *";
    EXPECT_EQ(
        listing,
        head + "BEAM* in line     1 of file alternate.fem\n   Unknown parameter no 2      : FIXED\n" + head +
            "BEAM* in line     1 of file alternate.fem\n   Unknown parameter no 4      : FIXED\n" + head +
            "NODE* in line     2 of file alternate.fem\n   Unknown parameter no 2      : FREE\n" + head +
            "BEAM* in line     3 of file alternate.fem\n   Unknown parameter no 2      : FIXED\n");
}

// One checked rounding for every stored value used as an integer.
TEST(RecordStore, NearestIntegerIsChecked) {
    struct Case {
        double x;
        bool ok;
        std::int32_t n;
    };
    const Case cases[] = {{2.5, true, 3},
                          {-2.5, true, -3},
                          {2147483647.4, true, 2147483647},
                          {2147483647.5, false, 0},
                          {-2147483648.4, true, -2147483647 - 1},
                          {-2147483648.6, false, 0},
                          {1e20, false, 0},
                          {std::numeric_limits<double>::quiet_NaN(), false, 0}};
    for (const Case& c : cases) {
        std::int32_t n = 0;
        EXPECT_EQ(nint_checked(c.x, n), c.ok) << c.x;
        if (c.ok) {
            EXPECT_EQ(n, c.n) << c.x;
        }
    }
    open_log(42, "stored_int.log");
    int ierr = 0;
    EXPECT_EQ(stored_int(12.0, kNode, 1, 42, ierr), 12);
    EXPECT_EQ(stored_int(3e10, kNode, 2, 42, ierr), 0);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(
        close_log(42, "stored_int.log"),
        "\n   Error during read of *NODE*\n   Value no  2 = 3.00000000E+10 is not an integer of 32 bits\n");
}

// Values past those a record's reader takes are said where the record says itself how many it has
// (load groups, control-node triples, curve points, SESAM counts); zeros that fill a SESAM record's
// last line of four fields are no surplus, nor are the imaginary parts of a complex SESAM load.
TEST(RecordStore, SurplusOfRecordsThatCountTheirOwnValues) {
    struct Case {
        const char* record;
        int n, most; // values given, values taken (0: no warning)
        double next; // the first value not used
    };
    const Case cases[] = {
        {"CZERIN 1 0 0 0  1 1.0 1.0 10 0.1  2.0", 10, 9, 2.0},        // a sixth value of a group of five
        {"CZERIN 1 0 0 0  1 1.0 1.0 10 0.1", 9, 0, 0.0},              // whole groups
        {"CDYNAMIC 1 0 0 0  1 1.0 1.0 10 0.1 0.01  3", 11, 10, 3.0},  // groups of six
        {"CNODES 1 21 2 1.0 22", 5, 4, 22.0},                         // a node without its dof and weight
        {"ELPLCURV 11 -5.0E6 -1.0 0.0 0.0 5.0E6 1.0 7.0", 8, 7, 7.0}, // a force without its displacement
        {"BNLOAD 1 0 0 0 5 6 1 2 3 4 5 6 7", 13, 12, 7.0},
        {"BNLOAD 1 0 0 0 5 6 1 2 3 4 5 6 0 0 0 0", 16, 0, 0.0},     // the last line filled with zeros
        {"BNLOAD 1 0 1 0 5 6 1 2 3 4 5 6 1 2 3 4 5 6", 18, 0, 0.0}, // complex: imaginary parts follow
        {"BEWALO1 1 7 0 1 0.5 0.0 1 2 3 9", 10, 9, 9.0},            // one station: 5 + 4 values
        {"BEUSLO 1 1 0 0 7 4 0 0 1 2 3 4 5", 13, 12, 5.0},          // four corner pressures
        {"GCOORD 1 0.0 0.0 5.0 1.0", 5, 4, 1.0},
        {"CMAXSTEP 20 30", 2, 1, 30.0},                             // control and time records
        {"DYNAMIC 1.0 0.01 0.01 0.01 0 0 0 0 9", 9, 8, 9.0},
        {"STATIC 2.0 1.0 1.0 1.0", 4, 0, 0.0},
        {"HYDROPAR 0.7 2.0 0.0 1025.0 9.81 5", 6, 5, 5.0},          // the global form
        {"HYDROPAR -3 1.2 1 5 6 7 8", 7, 0, 0.0},                   // the element form: a list
        {"PILE_D-T 1 0.0 0.0 -7.0 1.0 0.03 -7.0 -15.0 1.0", 9, 6, -7.0}, // a group without its wall
        {"PILE_D-T 1 0.0 0.0 -7.0 1.0 0.03 -7.0 -15.0 1.0 0.03", 10, 0, 0.0},
        {"SOILCHAR 5 2 0.0 1.0 1.0 1.0 0.0 -4.0", 8, 6, 0.0},       // a layer without its material
        {"SOILCHAR 5 1 0.0 1.0 1.0 1.0 0.0 -4.0 1 2 3", 11, 0, 0.0}, // curve soil: five per layer
        {"PILEGEO 1 2 1.0 0.025 2 0.0 1.0 0.0 -1.0 4", 10, 9, 4.0}, // kind 2: two offsets per tube
        {"API_SOIL 31 3 1 9000 1 30 25 20 1e7 1e5 0 0 0 0 0 7", 16, 15, 7.0}, // sand
        {"CURRENT 1 1.0 0.0 0.0 30.0 0.0 1.0 -30.0", 8, 7, -30.0},  // a depth without its factor
        {"CURRENT 1 1.0 0.0 0.0 30.0 0.0 1.0 99999 0.0 0.0 10.0 1.0", 12, 0, 0.0}, // and a history
        {"TEMPDEPY 1 0.0 1.0 1000.0 0.5 1200.0", 6, 5, 1200.0},    // a temperature without its factor
        {"M_GROWTH 0.0 0.04 -50.0 0.0 -60.0", 5, 4, -60.0},        // a level without its thickness
    };
    for (const Case& c : cases) {
        write_file("counted.fem", std::string(c.record) + "\n");
        Store s;
        open_log(42, "counted.log");
        s.read("counted.fem", 4000, 0, 42);
        const std::string listing = close_log(42, "counted.log");
        EXPECT_EQ(s.ierr, 0) << c.record << listing;
        const std::string kw = std::string(c.record).substr(0, std::string(c.record).find(' '));
        if (c.most == 0) {
            EXPECT_EQ(listing.find("WARNING"), std::string::npos) << c.record << listing;
            continue;
        }
        EXPECT_NE(listing.find("  *** WARNING **  " + kw + " record in line     1 of file counted.fem:" +
                               ed::I(c.n, 4) + " values, its reader takes" + ed::I(c.most, 3) +
                               "\n      value" + ed::I(c.most + 1, 3) + " =" + ed::E(c.next, 14, 5, 3, 1)),
                  std::string::npos)
            << c.record << listing;
    }
}

// A load-control record that asks for what it does not hold is refused as the file is read, naming
// the record, its line and file: a count of control nodes that is negative or above the triples that
// follow it, a load-level head declaring more combinations than whole groups follow it, and a time
// record whose end time is not after the one before it (0 for the first).
TEST(RecordStore, LoadControlRecordsAskingWhatTheyDoNotHoldAreRefused) {
    struct Case {
        const char* text;
        int line;            // line of the refused record (0: none refused)
        const char* details; // its lines after the error head
    };
    const Case cases[] = {
        {"CZERIN 3 0 0 0\n", 1,
         "   The head declares     3 load combinations: the record holds   0 whole groups of 5 values\n"},
        {"CZERIN 1 0 0 0 1 0.5 2.0\n", 1,
         "   The head declares     1 load combinations: the record holds   0 whole groups of 5 values\n"
         "   Its last group has 3 of its 5 values: the file may be cut\n"},
        {"CPROPAR 1\nCPRAVAL 2 0 0 0  1 1.0 1.0 0.5 10 0.1\n", 2,
         "   The head declares     2 load combinations: the record holds   1 whole groups of 6 values\n"},
        {"DYNAMIC 0.0 0.02 0.1 0.1\n", 1,
         "   End time                      :         0.000\n   Start of the analysis         :         "
         "0.000\n"
         "   A time record must end after the one before it (the first one after time 0)\n"},
        {"DYNAMIC 5.3 0.1\nSTATIC 5.3 0.1\n", 2,
         "   End time                      :         5.300\n   End time of the record before :         "
         "5.300\n"
         "   A time record must end after the one before it (the first one after time 0)\n"},
        // a negative count of the head: none, or a count of none, was meant by no one
        {"CZERIN -1 0 0 0  1 1.0 1.0 10 0.1\n", 1,
         "   Value no  1 = -1.00000E+000 : the number of load combinations of the head may not be "
         "negative\n"},
        {"CPROPAR 1\nCPRAVAL 1 -5 0 0  1 1.0 1.0 0.5 10 0.1\n", 2,
         "   Value no  2 = -5.00000E+000 : the number of post-collapse steps of the head may not be "
         "negative\n"},
        // the control nodes' count: the triples are counted, but a negative count was meant by no one
        {"CPROPAR 1\nCNODES -1  4 1 1.0\n", 2,
         "   Value no  1 = -1.00000E+000 : the number of control nodes may not be negative\n"},
        {"CNODES 2  4 1 1.0  5 1\n", 1,
         "   The record declares     2 control nodes: it holds   1 whole triples (node, degree of freedom, "
         "weight)\n   Its last triple has 2 of its 3 values: the file may be cut\n"},
        {"CNODES 1\n", 1,
         "   The record declares     1 control nodes: it holds   0 whole triples (node, degree of freedom, "
         "weight)\n"},
        {"CNODES 0  4 1 1.0\n", 0, ""},
        {"CNODES 1  4 1 1.0  5 1 1.0\n", 0, ""}, // more triples than the count: each is read
        {"CZERIN 0 0 0 0\n", 0, ""},
        {"CZERIN 1 0 -0.5 -0.02  1 1.0 1.0 10 0.1\n", 0, ""}, // step limits act by their size
        {"CZERIN 2 0 0 0  1 1.0 1.0 10 0.1  2 1.0 2.0 10 0.1\n", 0, ""},
        {"STATIC 2.5 1.0\nDYNAMIC 4.0 0.5\n", 0, ""},
    };
    for (const Case& c : cases) {
        write_file("control.fem", c.text);
        Store s;
        open_log(42, "control.log");
        s.read("control.fem", 4000, 0, 42);
        const std::string listing = close_log(42, "control.log");
        if (c.line == 0) {
            EXPECT_EQ(s.ierr, 0) << c.text << listing;
            EXPECT_EQ(listing, "") << c.text;
            continue;
        }
        const std::string text(c.text);
        const std::size_t at = c.line == 1 ? 0 : text.find('\n') + 1;
        const std::string kw = text.substr(at, text.find(' ', at) - at);
        EXPECT_EQ(s.ierr, -1) << c.text;
        EXPECT_EQ(listing, "\n  *** ERROR IN READIN ***\n   Error during read of *" + kw + "* in line" +
                               ed::I(c.line, 6) + " of file control.fem\n" + c.details)
            << c.text;
    }
}

// Each stored record keeps the file and line of its keyword, through a second file and a store read
// again from its start; a position that is no record's has none.
TEST(RecordStore, LineIndexNamesFileAndLineOfEveryRecord) {
    reset_run_state();
    write_file("first.fem", "' comment\nNODE 1 0 0 0\n  2 3\n\nBEAM 7 1 2\n");
    write_file("second.fem", "NODE 2 5 0 0\n");
    Store s;
    s.read("first.fem", 4000, 0, 0);
    s.read("second.fem", 4000, 0, 0);
    ASSERT_EQ(s.ierr, 0);
    const int node1 = s.frst[kNode - 1], beam = s.frst[kBeam - 1], node2 = s.last[kNode - 1];
    struct Want {
        int pos;
        const char* file;
        int line;
        int id;
    };
    for (const Want& w :
         {Want{node1, "first.fem", 2, kNode}, Want{beam, "first.fem", 5, kBeam},
          Want{node2, "second.fem", 1, kNode}, Want{node1 + 1, "", 0, 0}, Want{0, "", 0, 0}}) {
        const RecordOrigin o = record_origin(w.pos);
        EXPECT_EQ(o.file, w.file) << w.pos;
        EXPECT_EQ(o.line, w.line) << w.pos;
        EXPECT_EQ(o.id, w.id) << w.pos;
    }
    EXPECT_EQ(record_place(beam), "   The record is in line     5 of file first.fem");
    EXPECT_EQ(record_place(node1 + 1), "");
    // a cursor's record is named for its own keyword only
    note_current_record(beam);
    EXPECT_EQ(current_record_place(kBeam), "   The record is in line     5 of file first.fem");
    EXPECT_EQ(current_record_place(kNode), "");
    note_current_record(0);
    EXPECT_EQ(current_record_place(kBeam), "");
    // the store read again from its start: the second file's records take the first places
    Store again;
    again.read("second.fem", 4000, 0, 0);
    EXPECT_EQ(record_origin(again.frst[kNode - 1]).file, "second.fem");
    EXPECT_EQ(record_origin(beam).line, 0);
}

// A node, element or section checked after the read-in is named by its record: the records of the
// given keywords whose first value is its number, in the order read (two when it is given twice); a
// search a record asks for, by the keyword's first record.
TEST(RecordStore, RecordsAreFoundByKeywordAndFirstValue) {
    reset_run_state();
    write_file("keyed.fem", "NODE 1 0 0 0\nNODE 2 4 0 0\nBEAM 7 1 2\n\nBEAM 2 2 1\nNODE 2 8 0 0\n");
    Store s;
    s.read("keyed.fem", 4000, 0, 0);
    ASSERT_EQ(s.ierr, 0);
    using Places = std::vector<std::string>;
    auto at = [](int line) { return "   The record is in line" + ed::I(line, 6) + " of file keyed.fem"; };
    EXPECT_EQ(keyed_record_places({"BEAM"}, 7), Places{at(3)});
    EXPECT_EQ(keyed_record_places({"BEAM"}, 2), Places{at(5)});
    EXPECT_EQ(keyed_record_places({"NODE"}, 2, 2), (Places{at(2), at(6)}));
    EXPECT_EQ(keyed_record_places({"NODE"}, 2), Places{at(2)});
    EXPECT_EQ(keyed_record_places({"NODE", "BEAM"}, 7), Places{at(3)});
    EXPECT_EQ(keyed_record_places({"NODE"}, 7), Places{});
    EXPECT_EQ(keyed_record_places({"PIPE"}, 1), Places{});
    // a record asked for by its keyword alone: the first one read
    EXPECT_EQ(first_record_place("BEAM"), at(3));
    EXPECT_EQ(first_record_place("NODE"), at(1));
    EXPECT_EQ(first_record_place("PIPE"), "");
}

// A spring, damper, joint, soil or control record is checked as it is stored: the error names the
// record, its line and file, the value's place and range.
TEST(RecordStore, RangesOfControlRecordsAreCheckedAsTheFileIsRead) {
    write_file("ranged.fem",
               "CPRINT 1\nTIMEHIST 1 1  0.0 0.0  0.31 1e300\nSPRIDAMP 1 -628.3\nSPRIDAMP 1 628.3\n");
    Store s;
    open_log(42, "ranged.log");
    s.read("ranged.fem", 4000, 0, 42);
    EXPECT_EQ(s.ierr, -2);
    EXPECT_EQ(
        close_log(42, "ranged.log"),
        "\n  *** ERROR IN READIN ***\n   Error during read of *TIMEHIST* in line     2 of file ranged.fem\n"
        "   Value no  6, value, is outside 0 or 1e-100 <= |x| <= 1e100      :   1.00000E+300\n"
        "\n  *** ERROR IN READIN ***\n   Error during read of *SPRIDAMP* in line     3 of file ranged.fem\n"
        "   Value no  2, damping, is outside 0 or 1e-100 <= x <= 1e100      :  -6.28300E+002\n");
    // the records are stored all the same: the readers see them as given
    EXPECT_EQ(s.nocc[static_cast<std::size_t>(record_id("SPRIDAMP") - 1)], 2);
}

// Factors, growth thicknesses and the values of ELASTIC (which no classic reader takes) keep the range
// of their kind: every pair's second value of TEMPDEPY and M_GROWTH, only those.
TEST(RecordStore, RangesOfFactorsGrowthAndElasticByKind) {
    struct Case {
        const char* record;
        const char* fault; // the detail line's start; nullptr: accepted
    };
    const Case cases[] = {
        {"TEMPDEPY 1 0.0 1.0 1000.0 -1", "   Value no  5, factor, is outside 0 or 1e-100 <= x <= 1e100"},
        {"TEMPDEPY 1 -20.0 1.0 1000.0 0.0", nullptr}, // a negative temperature, a factor of 0
        {"M_GROWTH 0.0 -1e300 -50.0 0.0", "   Value no  2, thickness, is outside 0 or 1e-100 <= x <= 1e100"},
        {"M_GROWTH 0.0 0.04 -50.0 0.0", nullptr},
        {"ELASTIC 5 2.1E11 2.0 7850.0", "   Value no  3, Poisson's ratio, is outside -1 < x <= 0.5"},
        {"ELASTIC 5 -2.1E11 0.3 7850.0", "   Value no  2, modulus, is outside 1e-100 <= x <= 1e100"},
        {"ELASTIC 5 2.1E11 0.3 -7850.0", "   Value no  4, density, is outside 0 or 1e-100 <= x <= 1e100"},
        {"ELASTIC 5 2.1E11 0.3 7850.0 1.2E-5", nullptr},
        {"NODEDISP 1 4 3 1e-300", "   Value no  4, value, is outside 0 or 1e-100 <= |x| <= 1e100"},
        {"ECCENT 7 0.0 0.0 1e-300", "   Value no  4, value, is outside 0 or 1e-100 <= |x| <= 1e100"},
        {"UNITVEC 5 1e300 0.0 1.0", "   Value no  2, value, is outside 0 or 1e-100 <= |x| <= 1e100"},
        {"UNITVEC 5 0.0 0.0 1.0", nullptr},
        {"MFRACT 1 1e-300 0.0 0.0 0.0 0.0", "   Value no  2, value, is outside 0 or 1e-100 <= |x| <= 1e100"},
        {"MFRACT 1 0.00025 0.0 0.0 0.0 0.0", nullptr},
        {"NODEDISP 1 4 3 -0.25", nullptr},
        // the other prescribed motions: the SESAM boundary displacement, the soil nodes' motions
        {"BNDISPL 1 1 0 0 2 0 0 0 1e-300 0 0 0", "   Value no  9, value, is outside 0 or 1e-100 <= |x| <= 1e100"},
        {"BNDISPL 1 1 0 0 2 0 0 0 -0.01 0 0 0", nullptr},
        {"SOILDISP 1 1 0.0 -4.0 1 1e-300", "   Value no  6, value, is outside 0 or 1e-100 <= |x| <= 1e100"},
        {"SOILACC 1 2 1 1 -1e300", "   Value no  5, value, is outside 0 or 1e-100 <= |x| <= 1e100"},
        {"SOILACC 1 2 1 1 -0.5", nullptr},
        // the current's history and turn with depth
        {"CURRHIST 1e300 1.0 10.0 1.5", "   Value no  1, value, is outside 0 or 1e-100 <= |x| <= 1e100"},
        {"CURDIROF 0.0 30.0 -30.0 1e300", "   Value no  4, value, is outside 0 or 1e-100 <= |x| <= 1e100"},
        {"CURDIROF 0.0 30.0 -30.0 30.0", nullptr},
        // the net drag's divisor in the band, its coefficients not negative
        {"NET_DRAG 1e300 0 100 1 1 2", "   Value no  1, value, is outside 0 or 1e-100 <= |x| <= 1e100"},
        {"NET_DRAG 1 -1 100 1 1 2", "   Value no  2, coefficient, is outside 0 or 1e-100 <= x <= 1e100"},
        {"NET_DRAG 1 0 100 1 1 2", nullptr},
        // the wind's maximum-load search as the waves' and the ice's (a time step of 1e300 searched t = 0 only)
        {"MAXWIND 1 1e300 2.0 1 1 1", "   Value no  2, value, is outside 0 or 1e-100 <= |x| <= 1e100"},
        {"MAXWIND 1 0.5 2.0 1 1 1", nullptr},
        {"TOWERPAR 2 1e300", "   Value no  2, value, is outside 0 or 1e-100 <= |x| <= 1e100"},
        {"TOWERPAR 1 10.0 100.0 0.0 10.0 100.0 20.0", nullptr},
    };
    for (const Case& c : cases) {
        write_file("kinds.fem", std::string(c.record) + "\n");
        Store s;
        open_log(42, "kinds.log");
        s.read("kinds.fem", 4000, 0, 42);
        const std::string listing = close_log(42, "kinds.log");
        if (c.fault == nullptr) {
            EXPECT_EQ(s.ierr, 0) << c.record << listing;
            continue;
        }
        EXPECT_EQ(s.ierr, -1) << c.record << listing;
        const std::string kw = std::string(c.record).substr(0, std::string(c.record).find(' '));
        EXPECT_NE(listing.find("Error during read of *" + kw + "* in line     1 of file kinds.fem\n" + c.fault),
                  std::string::npos)
            << c.record << listing;
    }
}

// The tally names each keyword once, in the order met, the first ten of them; a run without skipped
// records has no summary, and the next run starts from none.
TEST(SkippedRecords, SummaryCountsEveryRecordAndNamesEachKeywordOnce) {
    EXPECT_EQ(skipped_record_summary(kUnknownKeywords), "");
    note_skipped_record(kUnknownKeywords, "NODELAOD                        ");
    EXPECT_EQ(skipped_record_summary(kUnknownKeywords),
              "1 record with unknown keywords was skipped: NODELAOD");
    note_skipped_record(kUnknownKeywords, "NODELAOD");
    for (int k = 1; k <= 11; ++k) note_skipped_record(kUnknownKeywords, "W" + std::to_string(k));
    EXPECT_EQ(skipped_record_count(kUnknownKeywords), 13);
    EXPECT_EQ(skipped_record_summary(kUnknownKeywords),
              "13 records with unknown keywords were skipped: NODELAOD W1 W2 W3 W4 W5 W6 W7 W8 W9 ...");
    EXPECT_EQ(skipped_record_count("another kind"), 0);
    reset_run_state();
    EXPECT_EQ(skipped_record_count(kUnknownKeywords), 0);
}

} // namespace
} // namespace zerin
