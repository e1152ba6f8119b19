// Element load and impact records and the beams whose distributed loads become nodal loads, on a
// model of four elements: 101 and 102 pipe beams, 103 a box beam, 205 a spring; three load cases.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "records/element_loads.hpp"
#include "support/listing.hpp"
#include "support/record_store_util.hpp"
#include "support/vector_views.hpp"

namespace zerin {
namespace {

using testing::view_of;

// Unit number shared by the routines under test and the Listing objects. ElementLoadsModel::run
// and ToNodes use it without taking it as an argument, so a test has to open its Listing on this
// same number.
constexpr int kElementLoadsLpu = 63;
using Store = testing::RecordStoreBuilder;
using I = std::vector<std::int32_t>;
using R = std::vector<double>;

struct ElementLoadsModel {
    static constexpr int NEL = 4, NC = 3;
    // MELGEO holds external section numbers here, to be found in MEXGEO: 103 has 8, the second
    // entry, hence section type 3. The spring carries the pipe section 7, so only its element type
    // 18 can keep it out of the beam loads.
    I melex{101, 102, 103, 205}, meltyp{15, 15, 15, 18}, melgeo{7, 7, 8, 7}, mexgeo{7, 8}, mgetyp{1, 3};
    // MLOTYP has one block of NEL words per load case, starting with case 1, while MIMPCT has one
    // block more, in front of case 1. MEXLOA collects the load case numbers in the order in which
    // records first name them, with zeros after the last.
    I mexshp{40}, mlotyp = I(NEL * NC, 0), mimpct = I(3 * (NC + 1), 0), mexloa = I(NC, 0);
    // With NC + 1 blocks, load case c starts at c times the block length. PFPANG has no load case
    // dimension: it keeps one value per element.
    R tempi = R(3 * NEL * (NC + 1), 0.0), pfpang = R(NEL, 0.0), pressi = R(NEL * (NC + 1), 0.0),
      timpct = R(7 * (NC + 1), 0.0);
    int ierr = 0;
    void run(const Store& s) {
        // Several arrays go in as bare pointers, which carry no length, so NLDCS, NEL, MXTPEL,
        // NSHPCH and NGE have to agree with the vector sizes above.
        ElementLoadArrays A;
        A.NLDCS = NC;
        A.NEL = NEL;
        A.MXTPEL = 3;
        A.NSHPCH = 1;
        A.NGE = 2;
        A.MELEX = view_of(melex);
        A.MELTYP = view_of(meltyp);
        A.MELGEO = view_of(melgeo);
        A.MEXGEO = mexgeo.data();
        A.MGETYP = mgetyp.data();
        A.MEXSHP = mexshp.data();
        A.TEMPI = tempi.data();
        A.PFPANG = pfpang.data();
        A.PRESSI = pressi.data();
        A.MLOTYP = mlotyp.data();
        A.MIMPCT = mimpct.data();
        A.TIMPCT = timpct.data();
        A.MEXLOA = view_of(mexloa);
        PROLOA(s.view(), A, kElementLoadsLpu, ierr);
    }
    // The element counts from 1, the load case block from 0. For case 2 and element 2 the range
    // starts at 3 * 4 * 2 + 3 = 27 and covers three words.
    R temp(int c, int e) const {
        return {tempi.begin() + 3 * NEL * c + 3 * (e - 1), tempi.begin() + 3 * NEL * c + 3 * e};
    }
    R press(int c) const { return {pressi.begin() + NEL * c, pressi.begin() + NEL * (c + 1)}; }
    // There is no block in front of case 1 here, hence c - 1: coro(1) reads words 0 to 3, whereas
    // press(1) reads words 4 to 7.
    I coro(int c) const { return {mlotyp.begin() + NEL * (c - 1), mlotyp.begin() + NEL * c}; }
};

TEST(ElementLoads, BeamTemperaturesAddUnlessReplaced) {
    for (const bool noadd : {false, true}) {
        Store s;
        // A temperature left out counts as 0, so the sums are 10 + 1, 20 + 2 and 0 + 3. The sixth
        // value, 0.25, goes to PFPANG and not to the temperatures.
        s.add("BELTEMP", {2, 102, 10.0, 20.0}).add("BELTEMP", {2, 102, 1.0, 2.0, 3.0, 0.25});
        // The keyword needs no values and acts although it is stored after the records it affects:
        // the last BELTEMP then stands by itself as 1, 2, 3.
        if (noadd) s.add("NOADDLOA", {});
        testing::Listing out(kElementLoadsLpu);
        ElementLoadsModel m;
        m.run(s);
        EXPECT_EQ(m.ierr, 0) << out.text();
        EXPECT_EQ(m.temp(2, 2), noadd ? (R{1, 2, 3}) : (R{11, 22, 3}));
        EXPECT_EQ(m.pfpang, (R{0, 0.25, 0, 0}));
        // Case 2 is entered once although two records name it.
        EXPECT_EQ(m.mexloa, (I{2, 0, 0}));
    }
}

TEST(ElementLoads, TemperatureOfAMissingElementIsSkipped) {
    Store s;
    // The unknown element costs only its own record: ierr stays 0 and the record after it is still
    // applied.
    s.add("BELTEMP", {1, 999, 10.0}).add("BELTEMP", {3, 101, 5.0});
    testing::Listing out(kElementLoadsLpu);
    ElementLoadsModel m;
    m.run(s);
    EXPECT_EQ(m.ierr, 0);
    EXPECT_TRUE(out.has("   Skipping BELTEMP for nonexistent Element  :       999\n")) << out.text();
    EXPECT_EQ(m.temp(3, 1), (R{5, 0, 0}));
    EXPECT_EQ(m.mexloa, (I{3, 0, 0})); // the skipped record names no load case
}

TEST(ElementLoads, PressureOnBeams) {
    Store s;
    // Pressures on one element add up: without a list 5.0 goes to the three beams, then the third
    // record adds 1.0 to element 101, giving 6.
    s.add("BELPRESS", {3, 5.0}).add("BELPRESS", {1, 2.0, 103, 205}).add("BELPRESS", {3, 1.0, 101});
    testing::Listing out(kElementLoadsLpu);
    ElementLoadsModel m;
    m.run(s);
    EXPECT_EQ(m.ierr, 0);
    EXPECT_EQ(m.press(3), (R{6, 5, 5, 0})); // every beam, the spring not
    EXPECT_EQ(m.press(1), (R{0, 0, 2, 0}));
    // The order is that of first mention, not sorted, and the second record for case 3 adds no
    // entry.
    EXPECT_EQ(m.mexloa, (I{3, 1, 0}));
    // the listed spring is passed over with a warning
    EXPECT_TRUE(out.has("   Warning during read of *BELPRESS*  input: \n"
                        "   Element is not a beam, no pressure    :        205"))
        << out.text();
}

TEST(ElementLoads, LoadsFollowingTheRotation) {
    struct Case {
        // A record holds the load case and then external element numbers. A load case alone takes
        // in the four elements, the spring too, unlike the pressure records.
        std::vector<R> records;
        // Both cases are compared because a record that names one of them must leave the other at
        // 0.
        I case1, case2;
    } cases[] = {
        {{{}, {1, 101}}, {1, 1, 1, 1}, {1, 1, 1, 1}}, // no values: everything, later records not read
        {{{2}}, {0, 0, 0, 0}, {1, 1, 1, 1}},
        {{{1, 103, 205}}, {0, 0, 1, 1}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Store s;
        for (const R& r : c.records) s.add("COROLOAD", r);
        testing::Listing out(kElementLoadsLpu);
        ElementLoadsModel m;
        m.run(s);
        EXPECT_EQ(m.ierr, 0) << out.text();
        EXPECT_EQ(m.coro(1), c.case1);
        EXPECT_EQ(m.coro(2), c.case2);
    }
}

TEST(ElementLoads, ShipImpact) {
    Store s;
    // The values are load case, element, position, energy, extent, three further numbers and the
    // ship curve ID. Zero energy and extent are accepted, as the second record shows; only
    // negative ones are refused.
    s.add("BIMPACT", {2, 102, 2, 1.5e6, 0.4, 6, 7, 8, 40}).add("BIMPACT", {3, 101, 1, 0, 0, 0, 0, 0, 0});
    testing::Listing out(kElementLoadsLpu);
    ElementLoadsModel m;
    m.run(s);
    EXPECT_EQ(m.ierr, 0) << out.text();
    // Three words per load case, so case 2 fills words 6 to 8: index 2 for element 102, position
    // 2, and index 1 for ship curve 40.
    EXPECT_EQ(m.mimpct, (I{0, 0, 0, 0, 0, 0, 2, 2, 1, 1, 1, 0})); // ship curve 0 stays 0
    // Seven words per load case, so case 2 starts at 7 * 2 = 14. The order differs from that of
    // the record: the extent 0.4 is the second word and the energy 1.5e6 the fourth.
    EXPECT_EQ(R(m.timpct.begin() + 14, m.timpct.begin() + 21), (R{0, 0.4, 0, 1.5e6, 6, 7, 8}));
    EXPECT_EQ(m.mexloa, (I{2, 3, 0}));
}

TEST(ElementLoads, Faults) {
    struct Case {
        const char* keyword;
        // A list, because one fault needs two records: a second impact in load case 1 is refused
        // even though it names another element.
        std::vector<R> records;
        // In these cases -111 goes with a bad integer in a BIMPACT record and -112 with a negative
        // energy or extent; the other faults give -1.
        int ierr;
        std::string lines;
    } cases[] = {
        {"BELTEMP",
         {{4, 101, 1.0}},
         -1,
         " * ERROR   IN ROUTINE PROLOA - INCORRECT LOAD CASE NO. IN LOAD INPUT"},
        {"BELPRESS",
         {{2}},
         -1,
         " * ERROR   IN ROUTINE PROLOA -                      \n"
         " * Error DURING READ OF *BELPRESS* INPUT        : \n"
         "   Too few parameters given for loadcase no. :         2"},
        {"BELPRESS",
         {{1, 2.0, 999}},
         -1,
         " * ERROR   IN ROUTINE PROLOA - Incorrect elem number:\n"
         "   Loadcase number                           :         1\n"
         "   Element number ( external )               :       999\n"
         "   Total number of elements                  :         4"},
        {"COROLOAD",
         {{1, 999}},
         -1,
         " * ERROR   IN ROUTINE PROLOA / COROLOAD       \n   Nonexisting Element Number specified       \n"
         "   Loadcase number                           :         1"},
        {"COROLOAD", {{0}}, -1, "INCORRECT LOAD CASE NO."},
        {"BIMPACT",
         {{1, 103, 1, 1.0, 1.0, 0, 0, 0, 0}},
         -1,
         " * ERROR   IN ROUTINE ZERLOA / BIMPACT        \n   Available for Pipe cross section only      \n"
         "   Loadcase number                           :         1\n"
         "   Element number ( external )               :       103"},
        {"BIMPACT",
         {{1, 101, 1, 1.0, 1.0, 0, 0, 0, 0}, {1, 102, 1, 1.0, 1.0, 0, 0, 0, 0}},
         -1,
         "   Impact loadcase already defined.           \n   Only one element per impact loadcase.      \n"
         "   Error occured for :                        \n   Loadcase number                           :     "
         "    1\n"
         "   Element number ( external )               :       102"},
        {"BIMPACT",
         {{4, 101, 1, 1, 1, 0, 0, 0, 0}},
         -111,
         " Illegal load case number specified : IEXLOA =    4"},
        {"BIMPACT",
         {{1, -5, 1, 1, 1, 0, 0, 0, 0}},
         -111,
         " Negative element numbers are not allowed : IMPELX =   -5"},
        {"BIMPACT",
         {{1, 101, 3, 1, 1, 0, 0, 0, 0}},
         -111,
         " Impact specified at illegal position : IPOS =    3"},
        {"BIMPACT", {{1, 101, 1, -1, 1, 0, 0, 0, 0}}, -112, " Negative impact energy is illegal : ENERGY = "},
        {"BIMPACT",
         {{1, 101, 1, 1, -1, 0, 0, 0, 0}},
         -112,
         " Negative extension of impact load is illegal : EXTENT = "},
        {"BIMPACT",
         {{1, 101, 1, 1, 1, 0, 0, 0, -2}},
         -111,
         " Negative load-indentation no. is illegal  : ISHIP =   -2"},
        {"BIMPACT",
         {{1, 101, 1, 1, 1, 0, 0, 0, 41}},
         -111,
         " Undefined ship load-indentation curve  : ISHIP =   41"},
        {"BIMPACT",
         {{1, 999, 1, 1, 1, 0, 0, 0, 0}},
         -111,
         " Specified element does not exist : IMPELX =  999"},
    };
    for (const Case& c : cases) {
        Store s;
        for (const R& r : c.records) s.add(c.keyword, r);
        testing::Listing out(kElementLoadsLpu);
        ElementLoadsModel m;
        m.run(s);
        EXPECT_EQ(m.ierr, c.ierr) << c.lines;
        EXPECT_TRUE(out.has(c.lines)) << out.text();
    }
}

struct ToNodes {
    // MDL2NL starts at 9 and n at -1, so that expected zeros and counts are known to have been
    // written. MELACT is the wake-up value by element; only element 1 has 0.
    I mdl2nl = I(4, 9), melact{0, 3, 1, 2}, meltyp{15, 15, 15, 18};
    int n = -1, ierr = 0;
    explicit ToNodes(const Store& s) {
        Prodl2nl(s.view(), view_of(mdl2nl), 4, view_of(melact), view_of(meltyp), n, kElementLoadsLpu, ierr);
    }
};

TEST(ElementLoadsToNodes, Selections) {
    struct Case {
        // No record marks nothing, but a record without values acts like type 0 and marks the
        // beams.
        std::vector<R> records;
        // Type 1 leaves out element 1, whose wake-up value is 0. Element 4 has the value 2 and is
        // still not marked, being a spring.
        I marked;
    } cases[] = {
        {{}, {0, 0, 0, 0}},
        {{{}}, {1, 1, 1, 0}},
        {{{0}}, {1, 1, 1, 0}},
        {{{1}, {0}}, {0, 1, 1, 0}}, // beams with a wake-up value; the second record is not read
    };
    for (const Case& c : cases) {
        Store s;
        for (const R& r : c.records) s.add("DLOA2NLO", r);
        testing::Listing out(kElementLoadsLpu);
        const ToNodes t(s);
        EXPECT_EQ(t.ierr, 0);
        EXPECT_EQ(t.mdl2nl, c.marked);
        // The returned count must equal the number of marks: 3 for type 0 and 2 for type 1.
        int count = 0;
        for (int v : c.marked) count += v;
        EXPECT_EQ(t.n, count);
    }
}

TEST(ElementLoadsToNodes, Faults) {
    struct Case {
        // A lone 2 is reported as too few values, but 2 with a second value as an illegal type, so
        // the length of such a record is tested first. A lone -1 is an illegal type at once.
        R values;
        std::string detail;
    } cases[] = {
        {{2, 5}, "   Illegal Type            :          2"},
        {{2}, "   Too few parameters given      :          1"},
        {{-1}, "   Illegal Type            :         -1"},
    };
    for (const Case& c : cases) {
        Store s;
        s.add("DLOA2NLO", c.values);
        testing::Listing out(kElementLoadsLpu);
        const ToNodes t(s);
        EXPECT_EQ(t.ierr, -1);
        EXPECT_TRUE(out.has("  *** ERROR IN Prodl2nl ***\n")) << out.text();
        EXPECT_TRUE(out.has("   Error during read of *DLOA2NLO*  input: \n" + c.detail)) << out.text();
    }
}

} // namespace
} // namespace zerin
