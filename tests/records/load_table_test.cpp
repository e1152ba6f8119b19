// The unified load table: which loads make entries, their codes, order and values, the size checks
// and the two passes over a work array. Models are hand-built arrays of three nodes and two
// elements (element 1 a beam, element 2 a shell) in the separate-array layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "records/load_table.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

// Handed to the Listing and to the routines under test alike, because the listing checks depend on
// both using one unit.
constexpr int kLoadTableLpu = 61;
// Comparisons such as < and > with this value are false, so a negligibility test has to be written
// so that a false result means "not small".
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Load arrays of a model of 3 nodes and 2 elements (1 beam, 2 shell) with NC load cases, in the
// separate-array layout (nodal and element blocks after one case's worth of leading words).
struct Loads {
    // The block sizes follow from these: 6 * 3 = 18 nodal words, 6 * 2 = 12 element words, 3 * 2 =
    // 6 temperature words and 2 pressures per load case.
    static constexpr int NNP = 3, NEL = 2;
    int NC;
    // Nodal, element, temperature and pressure arrays hold nc + 1 blocks, the first being the
    // unused leading one. gload has exactly nc blocks, which is why grav() and word() subtract 1
    // from the case and the others do not.
    std::vector<double> cload, dload, gload, temp, press;
    // madof gives the first freedom of each node and one closing entry, so node n owns madof[n] -
    // madof[n - 1] freedoms, here 6.
    std::vector<std::int32_t> mlotyp, madof{1, 7, 13, 19}, meltyp{15, 24};
    int kind[10] = {1, 1, 1, 1, 1, 1};
    explicit Loads(int nc)
        : NC(nc), cload(6 * NNP * (nc + 1)), dload(6 * NEL * (nc + 1)), gload(3 * nc),
          temp(3 * NEL * (nc + 1)), press(NEL * (nc + 1)), mlotyp(NEL * nc) {}
    // the value slots of load case c
    double* node(int c, int n) { return &cload[6 * NNP * c + 6 * (n - 1)]; }
    // Cases and elements count from 1: elem(1, 2) starts at index 12 * 1 + 6 * 1 = 18, behind the
    // leading block and element 1.
    double* elem(int c, int e) { return &dload[6 * NEL * c + 6 * (e - 1)]; }
    double* grav(int c) { return &gload[3 * (c - 1)]; }
    double* tmp(int c, int e) { return &temp[3 * NEL * c + 3 * (e - 1)]; }
    double* prs(int c, int e) { return &press[NEL * c + (e - 1)]; }
    // Returned by reference so that a test can assign the load type word in place.
    std::int32_t& word(int c, int e) { return mlotyp[NEL * (c - 1) + e - 1]; }
};

// The table built from L with the counted sizes, or with sizes short by SHORT entries/values.
struct Table {
    // count_ierr belongs to the counting call and ierr to the filling call. They are kept apart
    // because counting can report a bad value and the table is filled all the same.
    int nloa = 0, ntloa = 0, ierr = 0, count_ierr = 0;
    std::vector<std::int32_t> mploads, mloanos, mloadtyp, mptloa;
    std::vector<double> tloa;
    // Building takes two steps in a fixed order: CNTLOA finds the number of entries and values,
    // the arrays are sized from these, and LOA_0102 fills them. A nonzero short_entries or
    // short_values announces less room than was counted, to provoke the size checks.
    Table(Loads& L, int short_entries = 0, int short_values = 0) {
        // Skips the leading block of 12 words so that the pointer starts at load case 1. Beams and
        // shells read the same array, hence DLO and SLO both get it.
        const double* d = L.dload.data() + 6 * L.NEL;
        const LoadTableSources sources{.NLDCS = L.NC,
                                       .NEL = L.NEL,
                                       .NNP = L.NNP,
                                       .CLO = L.cload.data() + 6 * L.NNP,
                                       .DLO = d,
                                       .SLO = d,
                                       .GLO = L.gload.data(),
                                       .TLO = L.temp.data() + 3 * L.NEL,
                                       .PLO = L.press.data() + L.NEL,
                                       .KIND = L.kind,
                                       .MLOTYP = L.mlotyp.data(),
                                       .MADOF = L.madof.data(),
                                       .MELTYP = L.meltyp.data()};
        CNTLOA(sources, nloa, ntloa, nullptr, nullptr, kLoadTableLpu, count_ierr);
        const int na = nloa - short_entries, nv = ntloa - short_values;
        // One pointer per load case plus a closing one: the entries of case c run from mploads[c -
        // 1] up to but not including mploads[c], counted from 1.
        mploads.assign(L.NC + 1, -7);
        mloanos.assign(na + 1, -7); // one guard word past the booked size
        mloadtyp.assign(na + 1, -7);
        // na entries need na + 1 pointers, and one more word serves as guard.
        mptloa.assign(na + 2, -7);
        tloa.assign(nv + 1, -7.0);
        const LoadTableArrays table{.MPLOADS = mploads.data(),
                                    .MLOANOS = mloanos.data(),
                                    .MLOADTYP = mloadtyp.data(),
                                    .MPTLOA = mptloa.data(),
                                    .TLOA = tloa.data()};
        LOA_0102(sources, na, nv, table, kLoadTableLpu, ierr);
    }
    int entries() const { return mploads.back() - 1; }
    // Entry i owns the words between two neighbouring pointers. In the case-order test below,
    // entry 4 has pointers 19 and 22, so it returns tloa[18] to tloa[20], the three gravity
    // components. It is meant for a table that was filled without error.
    std::vector<double> values(int i) const {
        return {tloa.begin() + (mptloa[i - 1] - 1), tloa.begin() + (mptloa[i] - 1)};
    }
};

// The limit is inclusive, since 1e-9 itself counts as small. The sign does not matter, and a block
// of no values is negligible.
TEST(LoadTable, NegligibleBlocksAreValuesOfAtMostOneBillionth) {
    struct Case {
        std::vector<double> a;
        bool small;
    } cases[] = {
        {{1e-10, -1e-10, 1e-10, 1e-10, 1e-10, 1e-10}, true},
        {{0, 0, 2e-9, 0, 0, 0}, false},
        {{1e-9, -1e-9}, true},
        {{0, kNaN, 0}, false}, // a value that is not a number is never negligible
        {{}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ALLSML(c.a.data(), static_cast<int>(c.a.size()), 1e-9), c.small) << c.a.size();
    // Two load cases of three components. The second is loaded through 2e-9 and -3 but adds one to
    // the count, so NZGRAV counts loaded cases and not components.
    const double g[6] = {0, 0, -9.81, 1e-10, 2e-9, -3};
    int ierr = 0;
    EXPECT_EQ(NZGRAV(1, g, kLoadTableLpu, ierr), 1);
    EXPECT_EQ(NZGRAV(2, g, kLoadTableLpu, ierr), 2);
}

// Node 1 has 1e-10 everywhere and makes no entry. Node 2 is stored whole, zeros and the tiny 2e-9
// included, so one loaded component brings in six values.
TEST(LoadTable, NodalEntriesCarryAllSixComponentsOfALoadedNode) {
    testing::Listing out(kLoadTableLpu);
    Loads L(1);
    for (int k = 0; k < 6; ++k) L.node(1, 1)[k] = 1e-10; // negligible in every component
    L.node(1, 2)[3] = 2e-9;
    L.node(1, 2)[0] = -1e5;
    const Table t(L);
    EXPECT_EQ(t.ierr, 0);
    ASSERT_EQ(t.nloa, 1);
    EXPECT_EQ(t.ntloa, 6);
    EXPECT_EQ(t.mploads, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(t.mloanos[0], 2);
    EXPECT_EQ(t.mloadtyp[0], 11);
    EXPECT_EQ(t.values(1), (std::vector<double>{-1e5, 0, 0, 2e-9, 0, 0}));
}

TEST(LoadTable, CodesFollowElementKindAndLoadTypeWord) {
    struct Case {
        int element, word, code, nvalues;
    } cases[] = {
        {1, 1, 22, 6}, {1, 0, 21, 6}, {2, 2, 31, 4}, {2, 1, 32, 4},
        {2, 0, 33, 4}, {1, 5, 11, 6}, // an unlisted beam word keeps the code word: 11 from the nodal block
    };
    for (const Case& c : cases) {
        Loads L(1);
        L.word(1, c.element) = c.word;
        // All six words are loaded with their own position as value. A beam keeps 1 to 6, while a
        // shell must return 1 to 4, which the resize below expresses.
        for (int k = 0; k < 6; ++k) L.elem(1, c.element)[k] = k + 1.0;
        const Table t(L);
        ASSERT_EQ(t.entries(), 1) << c.element << " " << c.word;
        EXPECT_EQ(t.mloanos[0], c.element);
        EXPECT_EQ(t.mloadtyp[0], c.code) << c.element << " " << c.word;
        std::vector<double> want{1, 2, 3, 4, 5, 6};
        want.resize(c.nvalues);
        EXPECT_EQ(t.values(1), want);
    }
}

// Counting and filling must agree on this. Entries judged on six words in one pass and four in the
// other would give a table whose size does not match its contents.
TEST(LoadTable, ShellLoadOnlyInWordsFiveAndSixMakesNoEntry) {
    Loads L(1);
    L.elem(1, 2)[4] = 3.0;
    L.elem(1, 2)[5] = -4.0;
    const Table t(L);
    EXPECT_EQ(t.entries(), 0);
    EXPECT_EQ(t.nloa, 0);
}

// The loads of case 2 come out as node 3, element 1, gravity, temperature of element 2 and
// pressure of element 1. Gravity belongs to no node or element and carries number 0. Case 1 has
// one entry, so case 2 starts at 2 and ends before 7.
TEST(LoadTable, CaseOrderIsNodesElementsGravityTemperaturePressure) {
    Loads L(2);
    L.node(2, 3)[2] = 5.0;
    L.word(2, 1) = 1;
    L.elem(2, 1)[0] = 7.0;
    L.grav(2)[2] = -9.81;
    L.tmp(2, 2)[0] = 20.0;
    L.prs(2, 1)[0] = 0.5;
    L.node(1, 1)[0] = 1.0; // case 1: one nodal entry
    const Table t(L);
    EXPECT_EQ(t.ierr, 0);
    EXPECT_EQ(t.mploads, (std::vector<std::int32_t>{1, 2, 7}));
    const std::vector<std::int32_t> nos{1, 3, 1, 0, 2, 1}, codes{11, 11, 22, 51, 41, 41};
    EXPECT_EQ(std::vector<std::int32_t>(t.mloanos.begin(), t.mloanos.begin() + 6), nos);
    EXPECT_EQ(std::vector<std::int32_t>(t.mloadtyp.begin(), t.mloadtyp.begin() + 6), codes);
    EXPECT_EQ(t.values(4), (std::vector<double>{0, 0, -9.81}));
    EXPECT_EQ(t.values(5), (std::vector<double>{20, 0, 0}));
    EXPECT_EQ(t.values(6), (std::vector<double>{0.5}));
    // The closing pointer is one past the last value: 1 plus three entries of six values, two of
    // three and one of one gives 26.
    EXPECT_EQ(t.mptloa[6], 1 + 6 + 6 + 6 + 3 + 3 + 1);
}

// With no case the source pointers stand at the end of their arrays, so nothing may be read
// through them. The closing pointers are still written as 1, which makes entries() return 0.
TEST(LoadTable, NoLoadCasesGiveAnEmptyTable) {
    Loads L(0);
    const Table t(L);
    EXPECT_EQ(t.nloa, 0);
    EXPECT_EQ(t.ntloa, 0);
    EXPECT_EQ(t.mploads, std::vector<std::int32_t>{1});
    EXPECT_EQ(t.mptloa[0], 1);
    EXPECT_EQ(t.ierr, 0);
}

// Two loaded nodes need 2 entries and 12 values. One entry short, the second entry meets a limit
// of 1. One value short, the closing pointer would be 13 against a limit of 12.
TEST(LoadTable, TableShortOfRoomFailsWithoutWritingBeyondIt) {
    struct Case {
        int short_entries, short_values;
        std::vector<std::string> lines;
    } cases[] = {
        {1, 0, {"*** ERROR IN LOA_0102 ***", " nLoa    :            2", " nWLoArr :            1"}},
        {0,
         1,
         {"*** ERROR IN LOA_0102 ***", " MPTloa(nLoa+1):           13", " NwTLOA+1      :           12"}},
    };
    for (const Case& c : cases) {
        testing::Listing out(kLoadTableLpu);
        Loads L(1);
        L.node(1, 1)[0] = 1.0;
        L.node(1, 3)[0] = 3.0;
        const Table t(L, c.short_entries, c.short_values);
        EXPECT_EQ(t.ierr, -1);
        // The whole listing is compared, so a failed build prints these three lines and the
        // counting pass before it prints none.
        EXPECT_EQ(out.lines(), c.lines);
        EXPECT_EQ(t.mloanos.back(), -7); // the guard word past the booked size
        EXPECT_EQ(t.tloa.back(), -7.0);
    }
}

// Both bad loads still count as entries, so nloa is 2 and the value is not silently dropped. The
// messages name the load case and then the element or node.
TEST(LoadTable, LoadThatIsNotANumberIsReportedAndKept) {
    testing::Listing out(kLoadTableLpu);
    Loads L(2);
    L.node(2, 2)[4] = kNaN;
    L.elem(1, 2)[1] = kNaN;
    L.word(1, 2) = 0;
    const Table t(L);
    EXPECT_EQ(t.count_ierr, -2);
    EXPECT_EQ(t.nloa, 2);
    EXPECT_TRUE(out.has("   Load value is not a number, load case :        1\n"
                        "   Element                               :        2\n"));
    EXPECT_TRUE(out.has("   Load value is not a number, load case :        2\n"
                        "   Node                                  :        2\n"));
}

// -- the message file --

// NAME as one character per word, padded with blanks to 256 words.
std::vector<std::int32_t> name_words(const std::string& name) {
    // The name may have at most 256 characters, because the loop writes without a check. The cast
    // to unsigned char keeps characters above 127 from becoming negative words.
    std::vector<std::int32_t> w(256, ' ');
    for (std::size_t i = 0; i < name.size(); ++i) w[i] = static_cast<unsigned char>(name[i]);
    return w;
}

TEST(LoadTable, MessageFileIsCopiedToTheListing) {
    const std::string name = "load_table_messages.txt";
    {
        // The inner block closes the stream, so both lines are on disk before MSG_1020 opens the
        // file.
        std::ofstream f(name);
        f << "first line\n   second line\n";
    }
    testing::Listing out(kLoadTableLpu);
    int ierr = 0;
    MSG_1020(name_words(name).data(), 77, kLoadTableLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"first line", "   second line"}));
    // The checks above do not abort the test when they fail, so the file is removed in that case
    // too.
    std::remove(name.c_str());
}

TEST(LoadTable, MessageFileThatCannotBeOpened) {
    struct Case {
        std::string name;
    } cases[] = {{""}, {"no_such_folder/messages.txt"}};
    for (const Case& c : cases) {
        testing::Listing out(kLoadTableLpu);
        int ierr = 0;
        MSG_1020(name_words(c.name).data(), 77, kLoadTableLpu, ierr);
        EXPECT_EQ(ierr, -1) << c.name;
        EXPECT_EQ(out.lines(),
                  (std::vector<std::string>{"*** ERROR IN INP_0102 ***", "*** ERROR IN MSG_1020  ***"}));
    }
}

// -- the two passes over a work array --

struct LoadTablePasses : testing::MainWorkArray<kLoadTableLpu> {
    // Points into the work array and is set by model(), which has to run before a test reads a
    // size through it.
    std::int32_t* mstru = nullptr;
    // A model of 3 nodes, 2 elements and NC load cases with a load on node 2 of case NC.
    void model(int nc, bool madof) {
        // MSTRU is booked and opened first because the sizes are written into it. book() returns a
        // position counted from 1, hence the p - 1.
        const int p = book("MSTRU", 1810, "CTRL", "IN");
        mstru = ws.IW() + (p - 1);
        STROPN(mstru, 1810, 1, 1, kLoadTableLpu, ierr);
        PTSTRU(mstru, "NNP", 3, kLoadTableLpu, ierr);
        PTSTRU(mstru, "NEL", 2, kLoadTableLpu, ierr);
        PTSTRU(mstru, "NLDCS", nc, kLoadTableLpu, ierr);
        if (madof) book("MADOF", 4, "STRU", "IN");
        book("CLOADI", 18 * (nc + 1), "SKIP", "RE");
        book("DLOADI", 12 * (nc + 1), "SKIP", "RE");
        book("GLOADI", 3 * nc, "SKIP", "RE");
        book("TEMPI", 6 * (nc + 1), "SKIP", "RE");
        book("PRESSI", 2 * (nc + 1), "SKIP", "RE");
        book("MLOTYP", 2 * nc, "STRU", "IN");
        book("MELTYP", 2, "STRU", "IN");
        ar_ref<std::int32_t>(ws.IW(), ws.RW(), "MELTYP")(1) = 15;
        // Case nc starts after 18 * nc words, counting the leading block. Adding 6 passes node 1
        // and 3 picks its third component: word 45 for two cases.
        ar_ref<double>(ws.IW(), ws.RW(), "CLOADI")(18 * nc + 6 + 3) = -1e5;
        // A failed ASSERT leaves model() but not the test that called it.
        ASSERT_EQ(ierr, 0);
    }
    std::vector<std::int32_t> ints(const char* name) {
        const Ref1<std::int32_t> v = ar_ref<std::int32_t>(ws.IW(), ws.RW(), name);
        std::vector<std::int32_t> r(ar_len(ws.IW(), name));
        for (std::size_t i = 0; i < r.size(); ++i) r[i] = v(i + 1);
        return r;
    }
};

// Inp_2051 counts and stores the sizes, then Inp_2050 books and fills the table. The stored sizes
// can go negative in between: 1 entry less the reserve of 5 is -4, and 6 values less 30 is -24.
// Inp_2050 ends with the true size of 1 entry.
TEST_F(LoadTablePasses, MissingMadofIsBookedAndTheTableBuilt) {
    model(2, false);
    Inp_2051(ws.IW(), ws.RW(), kLoadTableLpu, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(ints("MADOF"), (std::vector<std::int32_t>{1, 7, 13, 19}));
    // no gravity in any case: the reserve takes NNP + NEL entries off the count of one
    EXPECT_EQ(GTSTRU(mstru, "NwLoArr", kLoadTableLpu, ierr), 1 - 5);
    EXPECT_EQ(GTSTRU(mstru, "NwTLoa", kLoadTableLpu, ierr), 6 - 30);
    Inp_2050(ws.IW(), ws.RW(), kLoadTableLpu, ierr);
    ASSERT_EQ(ierr, 0);
    // Case 1 has no loads, so its pointer equals that of case 2, and the single entry belongs to
    // case 2.
    EXPECT_EQ(ints("MPLOADS"), (std::vector<std::int32_t>{1, 1, 2}));
    EXPECT_EQ(ints("MLOANOS"), std::vector<std::int32_t>{2});
    EXPECT_EQ(ints("MLOADTYP"), std::vector<std::int32_t>{11});
    EXPECT_EQ(ints("MPTLOA"), (std::vector<std::int32_t>{1, 7}));
    EXPECT_EQ(ar_ref<double>(ws.IW(), ws.RW(), "TLOA")(3), -1e5);
    EXPECT_EQ(GTSTRU(mstru, "NwLoArr", kLoadTableLpu, ierr), 1);
}

// Inp_2050 runs here without Inp_2051 before it. Node 2 owns freedoms 7 to 13, so its entry takes
// seven values and the closing pointer is 8. The load array has six components, and the seventh
// value is 0.
TEST_F(LoadTablePasses, MadofStartingAtOneIsKept) {
    model(1, true);
    const Ref1<std::int32_t> madof = ar_ref<std::int32_t>(ws.IW(), ws.RW(), "MADOF");
    for (int i = 1; i <= 4; ++i) madof(i) = 1 + 6 * (i - 1) + (i > 2 ? 1 : 0); // node 2 has 7 freedoms
    Inp_2050(ws.IW(), ws.RW(), kLoadTableLpu, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(ints("MADOF"), (std::vector<std::int32_t>{1, 7, 14, 20}));
    EXPECT_EQ(ints("MPTLOA"), (std::vector<std::int32_t>{1, 8}));
    EXPECT_EQ(ar_ref<double>(ws.IW(), ws.RW(), "TLOA")(7), 0.0);
}

// One load is present. Room for four entries is enough and the booked size stays 4 instead of
// shrinking to 1. Room for none ends with -1.
TEST_F(LoadTablePasses, BookedTableKeepsItsSizesOrFailsWhenTooSmall) {
    struct Case {
        int booked_entries;
        int ierr;
    } cases[] = {{4, 0}, {0, -1}};
    for (const Case& c : cases) {
        // Each round needs an empty work array, since the arrays of the previous round would still
        // be booked under the same names.
        std::fill(ws.block.begin(), ws.block.end(), 0.0);
        SetUp();
        model(1, true);
        // The sizes stored in MSTRU must match the lengths booked below: 4 entries go with 24
        // values and 5 pointers.
        PTSTRU(mstru, "NwLoArr", c.booked_entries, kLoadTableLpu, ierr);
        PTSTRU(mstru, "NwTLoa", 6 * c.booked_entries, kLoadTableLpu, ierr);
        book("MPLOADS", 2, "STRU", "IN");
        book("MLOANOS", c.booked_entries, "STRU", "IN");
        book("MLOADTYP", c.booked_entries, "STRU", "IN");
        book("MPTLOA", c.booked_entries + 1, "STRU", "IN");
        book("TLOA", 6 * c.booked_entries, "STRU", "RE");
        out.lines(); // nothing yet
        Inp_2050(ws.IW(), ws.RW(), kLoadTableLpu, ierr);
        EXPECT_EQ(ierr, c.ierr);
        EXPECT_EQ(out.has("*** ERROR IN Inp_2050       ***"), c.ierr != 0);
        EXPECT_EQ(GTSTRU(mstru, "NwLoArr", kLoadTableLpu, ierr), c.booked_entries);
        if (c.ierr == 0) {
            EXPECT_EQ(ints("MPLOADS"), (std::vector<std::int32_t>{1, 2}));
        }
        // ierr belongs to the fixture and would carry the -1 of a failing case onward, while
        // model() asserts that it is 0.
        ierr = 0;
    }
}

} // namespace
} // namespace zerin
