// The load record processors: external pressure and sea data, acceleration fields and occurrences,
// boat-impact data and weights.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../support/vector_views.hpp"
#include "records/acceleration_fields.hpp"
#include "records/boat_impact_weights.hpp"
#include "records/external_pressure.hpp"
#include "support/listing.hpp"
#include "support/record_store_util.hpp"

namespace zerin {
namespace {

using testing::view_of;

// The same unit number goes to the Listing of a test and to the processor it calls, so that what
// the processor writes can be searched with out.has(). Change it here and both sides follow.
constexpr int kLoadRecordsLpu = 62;
using Store = testing::RecordStoreBuilder;
using I = std::vector<std::int32_t>;

// Constructing the object runs PROEPR once, after the default member initialisers have filled the
// vectors. The start values 7 and -1.0 occur in no expected result, so a mark or sea value that
// PROEPR leaves unset makes the comparison fail.
struct Pressure {
    I melex{101, 102, 103}, melprs = I(3, 7);
    std::vector<double> tseada = std::vector<double>(5, -1.0);
    int ierr = 0;
    explicit Pressure(const Store& s) {
        // The literal 3 is the number of elements and must stay equal to the length of melex and
        // melprs, because the views point straight into those vectors.
        PROEPR(s.view(), 3, view_of(melex), view_of(melprs), view_of(tseada), kLoadRecordsLpu, ierr);
    }
};

// Marks add up over the records: 101 from the first and 103, 101 from the second give {1, 0, 1},
// and naming 101 twice is no fault. The zeros in the expected lists show that unmarked elements
// are cleared, since melprs starts at 7.
TEST(ExternalPressure, ElementsMarkedByTheRecords) {
    struct Case {
        std::vector<std::vector<double>> records;
        I marked;
    } cases[] = {
        {{}, {0, 0, 0}},
        {{{}}, {1, 1, 1}}, // a record without values marks every element
        {{{103}}, {0, 0, 1}},
        {{{101}, {103, 101}}, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        Store s;
        for (const auto& r : c.records) s.add("EXTPRES", r);
        testing::Listing out(kLoadRecordsLpu);
        const Pressure p(s);
        EXPECT_EQ(p.ierr, 0);
        EXPECT_EQ(p.melprs, c.marked);
    }
}

// The values are highest surface, lowest surface, density and gravity. A later record replaces
// just the values it holds: after {8, 5, 1025, -9.81} the short record {3, 3} changes the two
// surfaces, while 1025 stays and does not fall back to 1024. Gravity is stored without its sign,
// so -9.81 becomes 9.81. Equal surfaces are accepted.
TEST(ExternalPressure, SeaDataFromTheLastSurfaceRecord) {
    struct Case {
        std::vector<std::vector<double>> records;
        std::vector<double> sea;
    } cases[] = {
        {{}, {-9.9e19, -9.9e19, 1024.0, 9.81}},
        // a missing lowest surface is -9.9e19 in single precision, not the default
        {{{10.0}}, {10.0, -9.900000057667197e19, 1024.0, 9.81}},
        {{{8.0, 5.0, 1025, -9.81}}, {8.0, 5.0, 1025.0, 9.81}},
        {{{8.0, 5.0, 1025, -9.81}, {3.0, 3.0}}, {3.0, 3.0, 1025.0, 9.81}},
    };
    for (const Case& c : cases) {
        Store s;
        for (const auto& r : c.records) s.add("SURFLEV", r);
        testing::Listing out(kLoadRecordsLpu);
        const Pressure p(s);
        EXPECT_EQ(p.ierr, 0);
        // Four of the five words are compared, exactly and without a tolerance. This is why the
        // single-precision form of -9.9e19 has to be written out in full in the table above.
        EXPECT_EQ(std::vector<double>(p.tseada.begin(), p.tseada.begin() + 4), c.sea);
    }
}

// One bad record at a time. A lowest surface above the highest (5 against 8), zero gravity,
// negative density and a record without values are refused for SURFLEV. For EXTPRES, four numbers
// against three elements fail on the count, even though the fourth only repeats 101.
TEST(ExternalPressure, FaultsEndTheReading) {
    struct Case {
        const char* keyword;
        std::vector<double> values;
        std::string detail;
    } cases[] = {
        {"SURFLEV", {5.0, 8.0}, "   Illegal HISURF / LOSURF                 : "},
        {"SURFLEV", {8.0, 5.0, 1025, 0.0}, "   Illegal accelleration of gravity      : "},
        {"SURFLEV", {8.0, 5.0, -1.0}, "   Illegal DENSIT                        : "},
        {"SURFLEV", {}, "   Illegal HISURF / LOSURF                 : "},
        {"EXTPRES", {101, 104}, "   Illegal external element number       :        104"},
        {"EXTPRES", {101, 102, 103, 101}, "   Too many elements specified           :          4"},
    };
    for (const Case& c : cases) {
        Store s;
        s.add(c.keyword, c.values);
        testing::Listing out(kLoadRecordsLpu);
        const Pressure p(s);
        EXPECT_EQ(p.ierr, -1) << c.detail;
        EXPECT_TRUE(out.has("*** ERROR IN PROEPR ***")) << c.detail;
        // The keyword is turned into a std::string because comparing two const char* would compare
        // addresses. The two headings pad the keyword differently: two blanks after SURFLEV, one
        // after EXTPRES.
        const std::string head = std::string(c.keyword) == "SURFLEV"
                                     ? "   Error during read of \"SURFLEV  \" input \n"
                                     : "   Error during read of \"EXTPRES \" input \n";
        // Heading and detail are searched as one string, so the detail must follow directly on the
        // heading line.
        EXPECT_TRUE(out.has(head + c.detail)) << out.text();
    }
}

// -- acceleration fields and occurrences --

std::vector<double> field(int lc, int n) {
    // From the fourth on, the value at position i is 10 * i, which lets a test read off where a
    // stored word came from: field(3, 12) is 3, 2, 1, 40, 50 and so on to 120. With n below 3 the
    // record still has its three leading values.
    std::vector<double> v{double(lc), 2, 1};
    for (int i = 4; i <= n; ++i) v.push_back(10.0 * i);
    return v;
}

// Fields are stored in the order of the records and lc maps a load case to its field. Case 3 comes
// first and gets field 1, case 1 comes second and gets field 2, case 2 has none and keeps 0, hence
// {2, 0, 1}.
TEST(AccelerationFields, FieldsStoredPerLoadCase) {
    Store s;
    s.add("ACCFIELD", field(3, 12)).add("ACCFIELD", field(1, 9));
    testing::Listing out(kLoadRecordsLpu);
    std::vector<double> acc(2 * 8, -1.0);
    I lc(3, 0);
    int ierr = 0;
    Pro_AccField(s.view(), 2, 8, 3, view_of(acc), view_of(lc), kLoadRecordsLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(lc, (I{2, 0, 1}));
    // 12 values into 8 words: values 2 to 9
    EXPECT_EQ(std::vector<double>(acc.begin(), acc.begin() + 8),
              (std::vector<double>{2, 1, 40, 50, 60, 70, 80, 90}));
    // The second record has nine values, which is just enough: without the load case, eight remain
    // and fill the eight words. One value fewer is the "Too few parameters" fault of the next
    // test.
    EXPECT_EQ(std::vector<double>(acc.begin() + 8, acc.end()),
              (std::vector<double>{2, 1, 40, 50, 60, 70, 80, 90}));
}

// The load case must lie in 1 to 3, the second value must be 2 and the third 1. A load case may
// have one field, so a second record for case 3 fails although two fields are booked.
TEST(AccelerationFields, Faults) {
    struct Case {
        std::vector<std::vector<double>> records;
        int nfields;
        std::string lines; // what follows the error line; empty: the error line alone
    } cases[] = {
        {{field(3, 9), field(3, 9)},
         2,
         "   Error during read of \"ACCFIELD\" input \n   Accfield already defined for loadcase :          "
         "3"},
        {{field(1, 8)},
         1,
         "   Error during read of *ACCFIELD*  input: \n   Too few parameters given      :          8"},
        {{field(4, 9)}, 1, "   Illegal Load Case                     :          4"}, // NLDCS 3
        {{field(0, 9)}, 1, "   Illegal Load Case                     :          0"},
        {{{1, 3, 1, 0, 0, 0, 0, 0, 0}}, 1, "   Illegal Keyword  Type                 :          3"},
        {{{1, 2, 2, 0, 0, 0, 0, 0, 0}}, 1, "   Illegal Load Type                     :          2"},
        {{field(1, 9)}, 2, ""}, // fewer records than fields
    };
    for (const Case& c : cases) {
        Store s;
        for (const auto& r : c.records) s.add("ACCFIELD", r);
        testing::Listing out(kLoadRecordsLpu);
        // The room follows the number of fields announced to Pro_AccField, so a case that raises
        // nfields gets its storage with it.
        std::vector<double> acc(8 * c.nfields);
        I lc(3, 0);
        int ierr = 0;
        Pro_AccField(s.view(), c.nfields, 8, 3, view_of(acc), view_of(lc), kLoadRecordsLpu, ierr);
        EXPECT_EQ(ierr, -1) << c.lines;
        EXPECT_TRUE(out.has("  *** ERROR IN Pro_AccField  ***\n")) << out.text();
        // One comparison serves both kinds of case. With a text given, it must be found. With no
        // text, "Error during read" is searched instead and must be absent, which pins the fault
        // that prints the error line alone.
        EXPECT_EQ(out.has(c.lines.empty() ? "Error during read" : c.lines), !c.lines.empty()) << out.text();
    }
}

// A record whose second value is 1 activates an occurrence, and one with 2 defines it. The
// activation may stand before the definition, as ID 4 does in the first case, so whether the ID
// exists can be settled only after the definitions are known. When it does not exist, iact still
// returns the requested 4 beside ierr -1.
TEST(Occurrences, DefinitionsAndTheActivatedOne) {
    struct Case {
        std::vector<std::vector<double>> records;
        int iact, ierr;
    } cases[] = {
        {{{4, 1}, {1, 2, 0, 0, 0}, {2, 2, 0, 0, 0}, {4, 2, 0, 0, 0}}, 4, 0},
        {{{4, 1}, {1, 2, 0, 0, 0}, {2, 2, 0, 0, 0}}, 4, -1},        // ID 4 is not defined
        {{{4, 1}, {2, 1}, {1, 2, 0, 0, 0}, {2, 2, 0, 0, 0}}, 2, 0}, // the later activation counts
        {{{1, 2, 0, 0, 0}}, 0, 0},
    };
    for (const Case& c : cases) {
        Store s;
        for (const auto& r : c.records) s.add("OCCURREN", r);
        testing::Listing out(kLoadRecordsLpu);
        std::vector<double> occ(3 * 6, 0.0);
        // The start value -5 differs from the results, so the 0 of the case without activation
        // must have been written by Pro_Occurrence.
        int iact = -5, ierr = 0;
        Pro_Occurrence(s.view(), 3, 6, view_of(occ), iact, kLoadRecordsLpu, ierr);
        EXPECT_EQ(iact, c.iact);
        EXPECT_EQ(ierr, c.ierr);
        // The message names ID 4, which fits the one failing case in the table. In the other cases
        // the same text must be missing.
        EXPECT_EQ(out.has("   Error during read of \"OCCURREN\" input \n"
                          "   Activating nonexistent ID             :          4"),
                  c.ierr != 0);
    }
}

TEST(Occurrences, ValuesCutToTheSlotAndFaults) {
    Store s;
    s.add("OCCURREN", {7, 2, 3, 4, 5, 6, 8, 9});
    testing::Listing out(kLoadRecordsLpu);
    // There is room for two slots of six words while one slot is announced below, so writing the
    // surplus values 8 and 9 would show up in words 7 and 8.
    std::vector<double> occ(2 * 6, 0.0);
    int iact = 0, ierr = 0;
    Pro_Occurrence(s.view(), 1, 6, view_of(occ), iact, kLoadRecordsLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(occ, (std::vector<double>{7, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0})); // nothing beyond one slot

    // A definition needs at least five values, so {1, 2, 0, 0} is too short. A type other than 1
    // or 2 is illegal, and this is reported for {1, 3} although that record also has just two
    // values.
    struct Case {
        std::vector<std::vector<double>> records;
        std::string lines;
    } cases[] = {
        {{{1}}, "   Error during read of *OCCURREN*  input: \n   Too few parameters given      :          1"},
        {{{1, 2, 0, 0}}, "   Too few parameters given      :          4"},
        {{{1, 3}},
         "   Error during read of \"OCCURREN\" input \n   Illegal Keyword  Type                 :          "
         "3"},
        {{{1, 2, 0, 0, 0}, {2, 2, 0, 0, 0}}, ""}, // more definitions than the one slot
    };
    for (const Case& c : cases) {
        Store t;
        for (const auto& r : c.records) t.add("OCCURREN", r);
        testing::Listing o(kLoadRecordsLpu);
        // One slot of six words plus a guard word, which must still be -1.0 after each fault.
        std::vector<double> one(6 + 1, -1.0);
        int e = 0;
        Pro_Occurrence(t.view(), 1, 6, view_of(one), iact, kLoadRecordsLpu, e);
        EXPECT_EQ(e, -1) << c.lines;
        EXPECT_TRUE(o.has("  *** ERROR IN Pro_Occurrence ***\n")) << o.text();
        EXPECT_TRUE(o.has(c.lines)) << o.text();
        EXPECT_EQ(one[6], -1.0); // the word after the slot
    }
}

// -- boat-impact data and weights --

struct BoatImpact {
    // The table holds positions in this list and not the external numbers: 101 is the seventh
    // entry and 102 the eighth, which gives the 7 and 8 expected below.
    I melex{11, 12, 13, 14, 15, 16, 101, 102};
    std::vector<double> table = std::vector<double>(6, 0.0);
    int ierr = 0;
    explicit BoatImpact(const Store& s) {
        Pro_BImpData(s.view(), 8, view_of(melex), view_of(table), 5, kLoadRecordsLpu, ierr);
    }
};

// The leading value selects the format. An unknown one, here 2, is no error: ierr stays 0, the
// table stays zero and a warning is printed. In the second case the later record with element 11
// leaves no trace in the table.
TEST(BoatImpactData, ElementListOfTheFirstRecord) {
    struct Case {
        std::vector<std::vector<double>> records;
        std::vector<double> table;
        bool warning;
    } cases[] = {
        {{}, {0, 0, 0, 0, 0, 0}, false},
        {{{1, 0.5, 101, 102}, {1, 0.7, 11}}, {5, 1, 0.5, 7, 8, 0}, false}, // the second record is not read
        {{{2, 0.5, 101, 102}}, {0, 0, 0, 0, 0, 0}, true},                  // another format: a warning
    };
    for (const Case& c : cases) {
        Store s;
        for (const auto& r : c.records) s.add("BIMPDATA", r);
        testing::Listing out(kLoadRecordsLpu);
        const BoatImpact b(s);
        EXPECT_EQ(b.ierr, 0);
        EXPECT_EQ(b.table, c.table);
        EXPECT_EQ(out.has("   Warning during read of *BIMPDATA*  input: \n"
                          "   Unknown format type, record not used  :          2"),
                  c.warning)
            << out.text();
    }
}

// The second case fails on 103 although 101 before it is known, so one unknown number is enough to
// refuse the record.
TEST(BoatImpactData, Faults) {
    struct Case {
        std::vector<double> values;
        std::string detail;
    } cases[] = {
        {{1, 0.5}, "   Too few parameters specified          :          1"},
        {{1, 0.5, 101, 103}, "   Illegal external element number       :        103"},
        {{1, 0.5, 0}, "   Illegal external element number       :          0"},
    };
    for (const Case& c : cases) {
        Store s;
        s.add("BIMPDATA", c.values);
        testing::Listing out(kLoadRecordsLpu);
        const BoatImpact b(s);
        EXPECT_EQ(b.ierr, -1);
        EXPECT_TRUE(out.has("  *** ERROR IN Pro_BImpData  ***\n")) << out.text();
        EXPECT_TRUE(out.has("   Error during read of \"BIMPDATA\" input \n" + c.detail)) << out.text();
    }
}

// Node and history numbers are external ones, and the packages store their positions: node 31 is 3
// and history 9 is 2. Each test picks the number of packages to book through npack.
struct Weight {
    I mnpex{12, 20, 31}, mexhst{5, 9};
    std::vector<double> data;
    int ierr = 0;
    // One word beyond the npack * mx booked ones acts as a guard. The tests read it with
    // data.back() to see that nothing was written past the packages.
    Weight(const Store& s, int npack, int mx = 10) : data(npack * mx + 1, -1.0) {
        Pro_Weight(s.view(), npack, mx, view_of(data), 3, view_of(mnpex), 2, view_of(mexhst), kLoadRecordsLpu,
                   ierr);
    }
    // Packages count from 1 and are taken to be ten words long: package(2) copies words 11 to 20.
    // It must not be used on an object built with another mx.
    std::vector<double> package(int p) const { return {data.begin() + 10 * (p - 1), data.begin() + 10 * p}; }
};

// Packages follow the node order of the weight record, 31, 12, 20, which gives node positions 3,
// 1, 2. The record with 40 comes before the weight of its node 20 and still reaches package 3 as
// word 6, so options do not depend on record order. The record with 50 puts the history position
// in word 5 of node 31.
TEST(Weights, PackagesOfTheNodesAndTheirOptions) {
    Store s;
    s.add("WEIGHT", {40, 3.4, 1, 20}).add("WEIGHT", {12, 2.5, 1, 31, 12, 20}).add("WEIGHT", {50, 9, 1, 31});
    testing::Listing out(kLoadRecordsLpu);
    const Weight w(s, 3);
    EXPECT_EQ(w.ierr, 0) << out.text();
    EXPECT_EQ(w.package(1), (std::vector<double>{1, 3, 12, 2.5, 2, 0, 0, 0, 0, 0})); // history 9 is number 2
    EXPECT_EQ(w.package(2), (std::vector<double>{1, 1, 12, 2.5, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(w.package(3), (std::vector<double>{1, 2, 12, 2.5, 0, 3, 0, 0, 0, 0})); // 3.4 rounded
    EXPECT_EQ(w.data.back(), -1.0);
}

// Options need a weight on the same node, and a node takes one weight: first values 12 and 11 both
// count as one, so the pair on node 12 is refused. For nodes and histories, a zero number and a
// number not in the list have separate messages. The last case names two nodes with room for one
// package.
TEST(Weights, Faults) {
    struct Case {
        std::vector<std::vector<double>> records;
        int npack;
        std::string lines;
    } cases[] = {
        {{{40, 1, 1, 12}},
         1,
         "   Error during read of *WEIGHT  *  input: \n   Weight Option is assigned to a node without "
         "Weight\n"
         "   Node ID :         12"},
        {{{12, 1, 1, 12}, {9, 1, 1, 20}},
         2,
         "\"WEIGHT\" input \n   Illegal ID List Type                  :          1"},
        {{{12, 1, 1, 12}, {45, 1, 1, 12}},
         2,
         "\"WEIGHT\" input \n   Illegal ID List Type                  :          1"},
        {{{12, 1, 2, 12}}, 1, "   Illegal ID List Type                  :          2"},
        {{{12, 1, 1}}, 1, "*WEIGHT  *  input: \n   Too few parameters given      :          3"},
        {{{12, 1, 1, 0}}, 1, "   Illegal Node  ID number :          0"},
        {{{12, 1, 1, 13}}, 1, "   Nonexisiting  Node ID number :         13"},
        {{{12, 1, 1, 12}, {11, 1, 1, 12}, {40, 1, 1, 12}},
         2,
         "   Multiple Weights assigned to Node :         12"},
        {{{12, 1, 1, 12}, {50, 0, 1, 12}}, 1, "   Illegal History  ID number :          0"},
        {{{12, 1, 1, 12}, {50, 7, 1, 12}}, 1, "   Nonexisiting  History ID :          7"},
        {{{12, 1, 1, 12, 20}}, 1, "   Error during read of *WEIGHT  *  input: \n"}, // one package booked
    };
    for (const Case& c : cases) {
        Store s;
        for (const auto& r : c.records) s.add("WEIGHT", r);
        testing::Listing out(kLoadRecordsLpu);
        const Weight w(s, c.npack);
        EXPECT_EQ(w.ierr, -1) << c.lines;
        EXPECT_TRUE(out.has("  *** ERROR IN Pro_Weight ***\n")) << out.text();
        EXPECT_TRUE(out.has(c.lines)) << out.text();
        EXPECT_EQ(w.data.back(), -1.0) << c.lines; // nothing beyond the booked packages
    }
}

// With mx at 9 the vector has 9 + 1 = 10 words. All of them must still be -1.0, so the length is
// checked before anything is stored.
TEST(Weights, PackageShorterThanItsTenWordsIsRefused) {
    Store s;
    s.add("WEIGHT", {12, 1, 1, 12});
    testing::Listing out(kLoadRecordsLpu);
    const Weight w(s, 1, 9);
    EXPECT_EQ(w.ierr, -1);
    EXPECT_TRUE(out.has("   Weight package shorter than 10 words  :          9")) << out.text();
    EXPECT_EQ(w.data, std::vector<double>(10, -1.0));
}

} // namespace
} // namespace zerin
