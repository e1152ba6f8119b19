// Buoyancy histories, contents filling and buoyancy formulations by element selection, and the
// buoyancy loads added to their load case and written as a load file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "loads/hydro/buoyancy_records.hpp"
#include "records/small_model.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "writers/load_records.hpp"

namespace zerin::testing {
namespace {

// Three beams 1, 2, 3 (3 of material 2) and group 70 of element 2; histories 5 and 9.
struct Buoys : SmallModel {
    // Thirty words for each of the three elements, 90 in all. They start at zero, so a zero found
    // after a call means that no record selected that element.
    std::vector<double> twl = std::vector<double>(90, 0.0);
    // External history numbers; what ends up in the element words is the one-based position in
    // this list, so history 5 is stored as 1 and history 9 as 2.
    std::vector<std::int32_t> mexhst{5, 9};
    std::string listing;
    // A start value that none of the cases expects, so a Pro_BuoyForm call that left it unset
    // would show up even when there are no records at all.
    int ipanbufo = -7;
    Buoys() {
        // Two materials against three elements: a material list can therefore be too long while it
        // still has no more entries than there are elements.
        mexmat = {1, 2};
        const int pipe = section(1, 1, {0, 1, 0.02});
        // Each element gets its own x coordinate, and only element 3 has material 2, so a
        // selection by material gives a different result from one by section, which all three
        // share.
        for (int k = 1; k <= 3; ++k) element(k, 15, {node(k, 0, 0), node(k, 0, -10)}, pipe, k == 3 ? 2 : 1);
        group(70, {2});
    }
    // Both arguments count from one: w(2, 8) reads twl[30 * 1 + 7], which is twl[37].
    double w(int e, int k) const { return twl[30 * (e - 1) + (k - 1)]; }
    std::vector<double> word(int k) const { return {w(1, k), w(2, k), w(3, k)}; }
    // Returns the error code and keeps the printed text in listing, because the local Listing is
    // gone once the call returns. The 30 is the word stride of twl and the 2 the length of mexhst.
    int hist(const RecordStoreBuilder& s) {
        int e = 0;
        Listing out;
        Pro_BuoyHist(s.view(), view(), hydro_test_services(), twl.data(), 30, mexhst.data(), 2, Listing::LPU,
                     e);
        listing = out.text();
        return e;
    }
    int form(const RecordStoreBuilder& s) {
        int e = 0;
        Listing out;
        Pro_BuoyForm(s.view(), view(), hydro_test_services(), twl.data(), 30, ipanbufo, Listing::LPU, e);
        listing = out.text();
        return e;
    }
};

TEST(BuoyancyRecords, HistoriesByElementSelection) {
    struct Case {
        std::vector<std::vector<double>> records;
        // Expected word 8 of elements 1, 2 and 3: the position of the history in mexhst, or 0
        // where the element was not selected.
        std::vector<double> word8;
    } const cases[] = {
        {{{9}}, {2, 2, 2}},               // the history alone: every element
        {{{5, 1, 2}}, {0, 1, 0}},         // by element number
        {{{5, 2, 2}}, {0, 0, 1}},         // by material
        {{{5, 3, 1}}, {1, 1, 1}},         // by section
        {{{5, 4, 77, 78}}, {1, 1, 1}},    // list type 4: the identifiers are not read
        {{{5, 5, 70}}, {0, 1, 0}},        // by group
        {{{9, 4}, {5, 1, 3}}, {2, 2, 1}}, // the later record wins
    };
    for (const Case& c : cases) {
        // A fresh model for each case, since words set by an earlier case would otherwise remain
        // and hide a missing selection.
        Buoys m;
        RecordStoreBuilder s;
        for (const auto& v : c.records) s.add("BUOYHIST", v);
        ASSERT_EQ(m.hist(s), 0) << m.listing;
        EXPECT_EQ(m.word(8), c.word8) << c.records[0][0];
    }
    Buoys m;
    // The last two values select element 1 by number. For that element 1030 goes to word 16, and
    // history 9 goes to word 18 as its position 2; the other two elements keep zeros.
    ASSERT_EQ(m.hist(RecordStoreBuilder().add("INTFLUID", {1030, 1, 9, 1, 1})), 0) << m.listing;
    EXPECT_EQ(m.word(16), (std::vector<double>{1030, 0, 0}));
    EXPECT_EQ(m.word(17), (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(m.word(18), (std::vector<double>{2, 0, 0}));
}

TEST(BuoyancyRecords, FaultsNameTheRecordAndTheValue) {
    struct Case {
        const char* keyword;
        std::vector<double> values;
        // The number printed for too few parameters is one less than the count of values given: an
        // empty record prints -1 and the three values of the INTFLUID case print 2. Identifiers of
        // zero are reported as illegal, unknown positive ones as nonexisting.
        const char* detail;
    } const cases[] = {
        {"BUOYHIST", {}, "   Too few parameters specified          :         -1\n"},
        {"BUOYHIST", {0}, "   Illegal external TimeHist ID          :          0\n"},
        {"BUOYHIST", {7}, "   Nonexsisting TimeHist ID              :          7\n"},
        {"BUOYHIST", {5, 1, 0}, "   Illegal external element number       :          0\n"},
        {"BUOYHIST", {5, 2, 1, 1, 2}, "   Too many elements specified           :          3\n"},
        {"BUOYHIST", {5, 2, 3}, "   Nonexsisting external Material ID     :          3\n"},
        {"BUOYHIST", {5, 3, 0}, "   Illegal external Geometry ID          :          0\n"},
        {"BUOYHIST", {5, 5, 71}, "   Nonexsisting Group ID                 :         71\n"},
        {"BUOYHIST", {5, 6, 1}, "   Illegal Input Format Type             :          6\n"},
        {"INTFLUID", {1030, 1, 9}, "   Too few parameters specified          :          2\n"},
        {"INTFLUID", {1030, 2, 9, 4}, "   Illegal TankFill Type                 :          2\n"},
    };
    for (const Case& c : cases) {
        Buoys m;
        EXPECT_EQ(m.hist(RecordStoreBuilder().add(c.keyword, c.values)), -1) << c.detail;
        // The whole listing is compared, so a second message after the first fault would fail the
        // case.
        EXPECT_EQ(m.listing, "\n  *** ERROR IN Pro_BuoyHist ***\n\n\n   Error during read of \"" +
                                 std::string(c.keyword) + "\" input \n" + c.detail);
    }
    // elements handed over before a bad identifier keep their word
    Buoys m;
    // Element 2 is handled before 99 is found to be unknown. The call fails, yet word 8 of element
    // 2 stays 1: a failed record is not rolled back.
    EXPECT_EQ(m.hist(RecordStoreBuilder().add("BUOYHIST", {5, 1, 2, 99})), -1);
    EXPECT_EQ(m.word(8), (std::vector<double>{0, 1, 0}));
}

TEST(BuoyancyRecords, Formulations) {
    struct Case {
        std::vector<std::vector<double>> records;
        // Expected value of the model-wide setting. It is 1 without a record; the negative codes
        // -100, -101 and -102 give 0, 1 and 2 and leave word 15 of the elements alone, even when
        // more values follow the code. Positive codes go to word 15 of the selected elements and
        // leave this at 1.
        int ipanbufo;
        std::vector<double> word15;
    } const cases[] = {
        {{}, 1, {0, 0, 0}},
        {{{-101}}, 1, {0, 0, 0}},
        {{{-100}}, 0, {0, 0, 0}},
        {{{-102, 1, 2}}, 2, {0, 0, 0}},
        {{{2, 1, 1}, {3, 4}}, 1, {3, 3, 3}},
        {{{3, 4}, {2, 1, 1}}, 1, {2, 3, 3}},
    };
    for (const Case& c : cases) {
        Buoys m;
        RecordStoreBuilder s;
        for (const auto& v : c.records) s.add("BUOYFORM", v);
        ASSERT_EQ(m.form(s), 0) << m.listing;
        EXPECT_EQ(m.ipanbufo, c.ipanbufo);
        // In the last two cases the order decides: formulation 3 for all elements overwrites the 2
        // of element 1 when it comes later, and is overwritten there when it comes first.
        EXPECT_EQ(m.word(15), c.word15);
    }
    Buoys m;
    EXPECT_EQ(m.form(RecordStoreBuilder().add("BUOYFORM", {})), -1);
    EXPECT_EQ(m.listing,
              "\n  *** ERROR IN Pro_BuoyForm ***\n\n\n   Error during read of \"BUOYFORM\" input \n"
              "   Too few parameters specified          :         -1\n");
}

// A work space with one beam (external number 7) between nodes 11 and 12 and the named values of the
// buoyancy file; load columns 0 to 3.
struct BuoyWork {
    WorkSpace ws{400000};
    // Taken right after MSTRU is booked and still used after the later bookings, so it relies on
    // booking not moving an array that already exists.
    std::int32_t* mstru = nullptr;
    int ierr = 0;
    static constexpr int kColumns = 4, kUnit = 45;
    explicit BuoyWork(int inpufo, int lcbuoy, int wri, bool msort) {
        open_main_work_array(ws, 0, ierr);
        auto book = [&](const char* name, int len, const char* type) {
            int pos = 0;
            ARBOOK(ws.IW(), name, pos, len, "STRU", type, 0, ierr);
        };
        book("MSTRU", 1810, "IN");
        mstru = ints("MSTRU");
        // MSTRU has to be booked and opened here before the PTSTRU and PTTSTR calls below can
        // store named values in it.
        STROPN(mstru, 1810, 1, 1, 0, ierr);
        book("ICRPRE", 256, "IN");
        const std::string prefix = "buoytest";
        // The prefix is stored as one character code per integer. It becomes the start of the file
        // name, buoytest_buoy_load.fem.
        for (std::size_t k = 0; k < prefix.size(); ++k) ints("ICRPRE")[k] = prefix[k];
        book("MELTYP", 1, "IN");
        book("MELEX", 1, "IN");
        book("MNPEX", 2, "IN");
        // Six components for each of two nodes in each column, so column c starts at 12 * c; in
        // DLOADI, with one beam, it starts at 6 * c.
        book("CLOADI", 6 * 2 * kColumns, "RE");
        book("DLOADI", 6 * kColumns, "RE");
        // Booked only on request, so the test can tell a sorting space owned by the caller from
        // one that NewBuoy00 makes for itself.
        if (msort) book("MSORT", 12, "IN");
        ints("MELTYP")[0] = 15;
        ints("MELEX")[0] = 7;
        ints("MNPEX")[0] = 11;
        ints("MNPEX")[1] = 12;
        // Column 0 holds the buoyancy loads before scaling: 100 in the third and sixth beam
        // components and 50 in the third component of the first node.
        const double beam[6] = {0, 0, 100, 0, 0, 100}, node[6] = {0, 0, 50, 0, 0, 0};
        std::copy(beam, beam + 6, reals("DLOADI"));
        std::copy(node, node + 6, reals("CLOADI"));
        int e = 0;
        PTSTRU(mstru, "LPULOA", kUnit, 0, e);
        // The same unit 18 that run() captures as the screen; with another number the expected
        // messages would not reach that listing.
        PTSTRU(mstru, "LTO", 18, 0, e);
        PTSTRU(mstru, "INPUFO", inpufo, 0, e);
        PTSTRU(mstru, "LCBUOY", lcbuoy, 0, e);
        PTSTRU(mstru, "IWRIBUOY", wri, 0, e);
        PTTSTR(mstru, "WAVSCAL", 2.0, 0, e);
        PTTSTR(mstru, "BUOYFORT", 789737.5, 0, e);
        PTTSTR(mstru, "COBabsZ", -49.99875, 0, e);
    }
    std::int32_t* ints(const char* n) { return ar_ref<std::int32_t>(ws.IW(), ws.RW(), n).data(); }
    double* reals(const char* n) { return ar_ref<double>(ws.IW(), ws.RW(), n).data(); }
    int run(std::string& screen, std::string& listing) {
        const LoadFileWriters W{ZWRNLO, ZWRBLO, SESBEL};
        Listing scr(18, "screen"), lis;
        NewBuoy00(ws.IW(), ws.RW(), reals("CLOADI"), reals("DLOADI"), 2, 1, W, Listing::LPU, ierr);
        screen = scr.text();
        listing = lis.text();
        return ierr;
    }
};

// A file that cannot be opened gives an empty string, so a missing load file shows up as a failed
// comparison in the caller.
std::string slurp(const char* path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BuoyancyRecords, BuoyancyLoadFile) {
    const char* file = "buoytest_buoy_load.fem";
    // Removes what an earlier run may have left, so that the text read below comes from this run.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(file);
    {
        BuoyWork w(1, 2, 1, true);
        std::string screen, listing;
        ASSERT_EQ(w.run(screen, listing), 0) << listing;
        const std::string head = "#                        \n"
                                 "#                       *****************************\n"
                                 "#                       **     Total Buoyancy Load **\n"
                                 "#                       **       calculated        **\n"
                                 "#                       **           by            **\n"
                                 "#                       **       Z E R I N         **\n"
                                 "#                       *****************************\n"
                                 "#                        \n"
                                 "#\n"
                                 "#                      Total Buoyancy Force:   7.897E+05\n"
                                 "#                      COB X-Coordinate    :       0.000\n"
                                 "#                      COB Y-Coordinate    :       0.000\n"
                                 "#                      COB Z-Coordinate    :     -49.999\n"
                                 "#\n";
        // Read while the work space is still alive, so the writer must have flushed its output by
        // the time NewBuoy00 returns.
        const std::string text = slurp(file);
        EXPECT_EQ(text.substr(0, head.size()), head);
        // The load records carry load case 2 and the external numbers, node 11 and beam 7, not the
        // internal positions 1 and 1.
        EXPECT_NE(text.find(" NODELOAD          2        11"), std::string::npos) << text;
        EXPECT_NE(text.find(" BEAMLOAD          2         7"), std::string::npos) << text;
        EXPECT_EQ(screen,
                  "\n\n  Total Buoyancy Force:   7.897E+05 is added to loadcase no:   2\n\n\n"
                  "\n Writing Buoyancy Load to File :   buoytest_buoy_load.fem\n Writing Completed \n\n\n");
        // column 0 scaled by WAVSCAL 2 and added to column 2; the caller's sorting space stays
        EXPECT_EQ(w.reals("DLOADI")[2], 200.0);
        // Column 2 starts at 6 * 2 = 12 and was empty, so its third component becomes 0 + 2 * 100
        // = 200.
        EXPECT_EQ(w.reals("DLOADI")[12 + 2], 200.0);
        // Column 2 of the node loads starts at 12 * 2 = 24; the third component of node 11 becomes
        // 2 * 50 = 100.
        EXPECT_EQ(w.reals("CLOADI")[24 + 2], 100.0);
        EXPECT_EQ(ar_len(w.ws.IW(), "MSORT"), 12);
    }
    {
        // a SESAM model gets the element loads only; a sorting space of its own is released again
        std::filesystem::remove(file);
        BuoyWork w(2, 2, 1, false);
        std::string screen, listing;
        ASSERT_EQ(w.run(screen, listing), 0) << listing;
        const std::string text = slurp(file);
        EXPECT_EQ(text.find("NODELOAD"), std::string::npos);
        EXPECT_NE(text.find("BELOAD1"), std::string::npos) << text;
        // A length of 0 means that no MSORT is booked any more.
        EXPECT_EQ(ar_len(w.ws.IW(), "MSORT"), 0);
    }
    {
        // IWRIBUOY 0: the loads go to their case, no file is opened
        std::filesystem::remove(file);
        BuoyWork w(1, 3, 0, true);
        std::string screen, listing;
        ASSERT_EQ(w.run(screen, listing), 0) << listing;
        EXPECT_FALSE(std::filesystem::exists(file));
        // Load case 3 is the last column and starts at 6 * 3 = 18; its sixth component receives 2
        // * 100 = 200 although nothing is written to a file.
        EXPECT_EQ(w.reals("DLOADI")[18 + 5], 200.0);
        EXPECT_EQ(screen, "\n\n  Total Buoyancy Force:   7.897E+05 is added to loadcase no:   3\n\n\n");
    }
    {
        // a load case beyond the load columns is refused
        BuoyWork w(1, 5, 0, true);
        std::string screen, listing;
        EXPECT_EQ(w.run(screen, listing), -1);
        EXPECT_EQ(
            listing,
            "\n  *** ERROR IN NewBuoy00 ***\n   No load columns of the buoyancy load case:          5\n");
    }
    std::filesystem::remove(file);
}

} // namespace
} // namespace zerin::testing
