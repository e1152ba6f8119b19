// The counting pass and the ZEF counting on small in-memory record stores.
#include "driver/program_services.hpp"
#include "input/counting.hpp"
#include "input/record_cursor.hpp"
#include "input/zef_counting.hpp"
#include "platform/errors.hpp"
#include "workarray/array_access.hpp"

#include "store_util.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace zerin::test {
namespace {

// A work space at the defaults of CTLDEF, a listing capture and one run of the pass.
struct Pass {
    MainWork ws;
    Capture cap;
    int ierr = 0;
    explicit Pass(const char* tag) : cap(tag) {
        ctldef_on(ws);
        LUNITS.LPU = 17;
        LUNITS.LTO = 18;
        int e = 0;
        PTSTRU(ws.mstru, "LTO", 18, 0, e);
    }
    int run(Store& s) {
        PROPAR(s.idnocc.data(), s.idfrst.data(), s.idlast.data(), ws.mstru, ws.IW(), s.rw.data(), 1, ierr,
               program_counting_services());
        return ierr;
    }
    int get(const char* name) {
        int e = 0;
        return GTSTRU(ws.mstru, name, 0, e);
    }
    void put(const char* name, int v) {
        int e = 0;
        PTSTRU(ws.mstru, name, v, 0, e);
    }
    std::string lis() { return cap.listing(); }
};

// A small ZEF model: nodes 1..NN, a beam between the first two, one pipe geometry.
Store zef_model(int nn = 2) {
    Store s;
    for (int i = 1; i <= nn; ++i) s.add("NODE", {double(i), 0.0, 0.0, double(i)});
    s.add("BEAM", {1, 1, 2, 1, 1});
    s.add("PIPE", {1, 1.0, 0.05});
    return s;
}

// A small SESAM model: nodes 1..2 and one beam element with a pipe geometry.
Store sesam_model() {
    Store s;
    s.add("GNODE", {101, 1, 6, 123456});
    s.add("GNODE", {102, 2, 6, 123456});
    s.add("GELMNT1", {1, 1, 15, 0, 1, 2});
    s.add("GPIPE", {1, 0, 1.0, 0.05});
    return s;
}

TEST(Propar, NoLoadCaseFails) {
    Pass p("noload");
    Store s = zef_model();
    EXPECT_EQ(p.run(s), -1);
    EXPECT_NE(p.lis().find("  *** ERROR IN PROPAR ***\n      No loadcases defined\n      leaving PROPAR\n"),
              std::string::npos)
        << p.lis();
    // a load record on load case 0 counts as none
    Pass q("load0");
    Store t = zef_model();
    t.add("NODELOAD", {0, 1, 0, 0, 1});
    EXPECT_EQ(q.run(t), -1);
    EXPECT_EQ(count_of(q.lis(), "No loadcases defined"), 1);
}

TEST(Propar, GnodeInZefModelIsMixedFormat) {
    Pass p("mixed");
    Store s = zef_model();
    s.add("GNODE", {101, 1, 6, 123456});
    EXPECT_EQ(p.run(s), -1);
    EXPECT_NE(p.lis().find("*SESAM* format and *ZEF* format are mixed! "), std::string::npos);
    EXPECT_EQ(p.lis().find("LEAVING PROPAR"), std::string::npos);
}

TEST(Propar, SesamLoadCasesAndSizes) {
    Pass p("sesamlc");
    Store s = sesam_model();
    for (int lc : {1, 5, 5}) s.add("BNLOAD", {double(lc), 0, 101, 6, 1, 0, 0, 0, 0, 0});
    s.add("BEISTE", {3, 1});
    ASSERT_EQ(p.run(s), 0) << p.lis();
    EXPECT_EQ(SIZCTL.MXLDCS, 5);
    EXPECT_EQ(SIZCTL.NLDCS1, 2);
    EXPECT_EQ(SIZCTL.NTEMP1, 1);
    EXPECT_EQ(MAXDIM.MXLCMB, 37);
    EXPECT_EQ(SIZCTL.NNP, 2);
    EXPECT_EQ(SIZCTL.NBEAM, 1);
    EXPECT_EQ(SIZCTL.NEL, 1);
    EXPECT_EQ(SIZCTL.NGE, 1);
    EXPECT_EQ(SIZCTL.MXELNP, 2); // one element per node, and one more from the pile sizing
    EXPECT_EQ(SIZCTL.NWMNPC, 2);
    EXPECT_EQ(p.get("MXLDCS"), 5);
    EXPECT_EQ(p.get("NELSIZ"), 1);
}

TEST(Propar, ConstraintFreedomsAndPrescribedDofs) {
    Pass p("blindp");
    Store s = zef_model();
    s.add("NODEDISP", {1, 1, 2, 0.1, 0.2}); // n = 5: NPDOF += 2
    s.add("BLINDP2", {1, 2, 1, 0, 1, 0, 0, 1});
    ASSERT_EQ(p.run(s), 0) << p.lis();
    EXPECT_EQ(p.get("NPDOF"), 2);
    EXPECT_EQ(SIZCTL.NCEQ, 5);
    EXPECT_EQ(SIZCTL.NMMCEQ, 41);
}

TEST(Propar, ShellChannelsWithWeldLines) {
    Pass p("subshell");
    Store s = zef_model();
    s.add("NODELOAD", {1, 1, 0, 0, 1});
    s.add("SUBSHELL", {1});
    s.add("WELDLINE", {1, 1});
    ASSERT_EQ(p.run(s), 0) << p.lis();
    EXPECT_EQ(p.get("NNPRES"), 23);
    EXPECT_EQ(p.get("nEResShl"), 23);
    EXPECT_EQ(p.get("NELRES"), 23);
}

// The sub-model parameters per SUBSHELL record (TELSUB columns): ten at least, more when a record
// gives more (without SUBSHELL records the default of the control block stays).
TEST(Propar, SubModelParametersFollowTheLongestRecord) {
    const struct {
        std::vector<std::vector<double>> records;
        int mxesub;
    } cases[] = {
        {{}, 10},
        {{{1}}, 10},
        {{{1}, {2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}, 11},
    };
    for (const auto& c : cases) {
        Pass p("mxesub");
        Store s = zef_model();
        s.add("NODELOAD", {1, 1, 0, 0, 1});
        for (const auto& r : c.records) s.add("SUBSHELL", r);
        ASSERT_EQ(p.run(s), 0) << p.lis();
        EXPECT_EQ(p.get("MXESUB"), c.mxesub) << c.records.size();
        EXPECT_EQ(p.get("NELSUB"), static_cast<int>(c.records.size()));
    }
}

TEST(Propar, ZefWithoutGeometry) {
    Pass p("nogeo");
    Store s;
    s.add("NODE", {1, 0, 0, 0});
    s.add("NODE", {2, 1, 0, 0});
    s.add("BEAM", {1, 1, 2, 1, 1});
    s.add("NODELOAD", {1, 1, 0, 0, 1});
    EXPECT_EQ(p.run(s), -1);
    EXPECT_NE(
        p.lis().find("  *** ERROR IN ZEFKEY ***\n      NO  GEOMETRIES SPECIFIED\n      LEAVING ZEFKEY\n"),
        std::string::npos)
        << p.lis();
    EXPECT_EQ(p.get("NNP"), 2); // the counts were put before the failure
}

TEST(Propar, RefinementAndSuperElements) {
    Pass p("refine");
    Store s = zef_model(11);
    for (int e = 2; e <= 10; ++e) s.add("BEAM", {double(e), double(e), double(e + 1), 1, 1});
    s.add("REFINE", {4});
    s.add("REFINE", {6, 1, 2});
    s.add("SUPERELM", {100, 3, 1, 2, 3});
    s.add("NODELOAD", {1, 1, 0, 0, 1});
    ASSERT_EQ(p.run(s), 0) << p.lis();
    EXPECT_EQ(p.get("NELZON"), 34);
    EXPECT_EQ(p.get("NNOD70"), 3);
    EXPECT_EQ(p.get("LENS70"), 324);
    EXPECT_EQ(SIZCTL.NEL70, 1);
}

// The ship-impact readers of the model phase find the curves by the named count: without it every
// BIMPACT named an undefined curve. A DYNIMPCT record gives its impact springs room in the node
// lists: two nodes each, beyond the input elements' words.
TEST(Propar, ShipCurvesAndImpactSpringsAreCounted) {
    Pass p("impact");
    Store s = zef_model();
    s.add("NODELOAD", {1, 2, 0, 0, 1});
    s.add("MSHIP", {4}).add("MSHIP", {5});
    s.add("DYNAMIC", {1.0, 0.01});
    s.add("DYNIMPCT", {1, 1, 3, 1.0, 1.0, 0, 0, 1}); // both ends: two springs
    ASSERT_EQ(p.run(s), 0) << p.lis();
    EXPECT_EQ(p.get("NSHPCH"), 2);
    EXPECT_EQ(p.get("NEL"), 3);
    EXPECT_EQ(p.get("NWMNPC"), 2 + 2 * 2);
}

TEST(Propar, CcombWithCombload) {
    Pass p("ccomb");
    Store s = zef_model();
    s.add("NODELOAD", {1, 1, 0, 0, 1});
    s.add("CCOMB", {1});
    s.add("COMBLOAD", {1, 1});
    EXPECT_EQ(p.run(s), -1);
    EXPECT_NE(p.lis().find("   Illegal combination of commands!       "), std::string::npos);
}

TEST(Propar, JointWithThirteenBraces) {
    Pass p("joint13");
    Store s = zef_model(14);
    for (int e = 2; e <= 13; ++e) s.add("BEAM", {double(e), 1, double(e + 1), 1, 1});
    s.add("NODELOAD", {1, 1, 0, 0, 1});
    s.add("CHJOINT", {1, 0, 0, 0, -4});
    EXPECT_EQ(p.run(s), -1);
    const std::string l = p.lis();
    EXPECT_NE(l.find("   Too many braces connected to CHJOINT spec. : "), std::string::npos) << l;
    EXPECT_NE(l.find("      Error return from JNTKEY"), std::string::npos);
}

// A joint of two braces (four beams at node 1): two joint elements of two nodes each in the connectivity
// (before: no words for them, and the expansion wrote them over the next array), the joint counts
// under their names for the model phase, one material reserved for the joint and that number.
TEST(Propar, JointSizes) {
    struct Case {
        const char* what;
        bool joint;
        int nwmnpc, nma, nmaprjnt, njoint, njntnp;
    } cases[] = {
        {"without a joint", false, 8, 1, 0, 0, 0},
        {"joint of two braces", true, 12, 2, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pass p("jointsz");
        Store s = zef_model(5);
        for (int e = 2; e <= 4; ++e) s.add("BEAM", {double(e), 1, double(e + 1), 1, 1});
        s.add("MATERIAL", {1, 1, 2.1e11, 0.3, 3.55e8, 7850});
        s.add("NODELOAD", {1, 1, 0, 0, 1});
        if (c.joint) {
            s.add("CHJOINT", {1, 1, 2});
        }
        ASSERT_EQ(p.run(s), 0) << p.lis();
        EXPECT_EQ(p.get("NWMNPC"), c.nwmnpc);
        EXPECT_EQ(p.get("NMA"), c.nma);
        EXPECT_EQ(p.get("NMAPRJNT"), c.nmaprjnt);
        EXPECT_EQ(p.get("NJOINT"), c.njoint);
        EXPECT_EQ(p.get("NJNTNP"), c.njntnp);
    }
}

TEST(Propar, JointOnUnknownNode) {
    Pass p("jointx");
    Store s = zef_model();
    s.add("NODELOAD", {1, 1, 0, 0, 1});
    s.add("CHJOINT", {9, 0, 0, 0, -4});
    EXPECT_EQ(p.run(s), -1);
    EXPECT_NE(p.lis().find("Nonexistent joint capacity check node  "), std::string::npos);
}

// Every index that the input gives is kept inside the pass's tables and reported.
TEST(Propar, IndicesOutsideTheTablesAreReported) {
    struct Case {
        const char* tag;
        const char* kw;
        std::vector<double> values;
        const char* message;
    };
    const Case cases[] = {
        {"gn0", "GNODE", {103, 0, 6, 0}, "      Illegal internal node number:          0"},
        {"gnneg", "GNODE", {103, -4, 6, 0}, "      Illegal internal node number:         -4"},
        {"gnbig", "GNODE", {103, 200001, 6, 0}, "      More than 200000 nodes defined"},
        {"elbig", "GELMNT1", {2, 2, 15, 0, 1, 200001}, "      Illegal internal node number:     200001"},
        {"lcbig",
         "BNLOAD",
         {10001, 0, 101, 6, 1, 0, 0, 0, 0, 0},
         "      Load case number above 10000 :      10001"},
        {"tcbig", "BEISTE", {5001, 1}, "      Temp. case number above 5000:       5001"},
        {"btbig", "BELTEMP", {5001, 1}, "      Temp. case number above 5000:       5001"},
    };
    for (const Case& c : cases) {
        Pass p(c.tag);
        Store s = sesam_model();
        s.add("BNLOAD", {1, 0, 101, 6, 1, 0, 0, 0, 0, 0});
        s.add(c.kw, c.values);
        EXPECT_EQ(p.run(s), -1) << c.tag;
        const std::string l = p.lis();
        EXPECT_NE(l.find("  *** ERROR IN PROPAR ***"), std::string::npos) << c.tag;
        EXPECT_NE(l.find(std::string(c.message) + "\n"), std::string::npos) << c.tag << "\n" << l;
    }
}

TEST(Propar, MoreThan20000GeometriesAreReported) {
    Pass p("geo20k");
    Store s = sesam_model();
    s.add("BNLOAD", {1, 0, 101, 6, 1, 0, 0, 0, 0, 0});
    for (int g = 2; g <= 20000; ++g) s.add("GPIPE", {double(g), 0, 1.0, 0.05});
    EXPECT_EQ(p.run(s), 0) << p.lis(); // 20000 distinct numbers fit
    EXPECT_EQ(SIZCTL.NGE, 20000);
    Pass q("geo20k1");
    s.add("GPIPE", {20001, 0, 1.0, 0.05});
    EXPECT_EQ(q.run(s), -1);
    EXPECT_NE(q.lis().find("      More than  20000 geometries defined"), std::string::npos);
}

// Size sums are formed in 64 bits; a sum above the largest 32-bit count is refused by name.
TEST(Propar, SizeSumsAbove32BitsAreRefused) {
    {
        Pass p("nwrw");
        Store s = zef_model();
        s.add("NODELOAD", {1, 1, 0, 0, 1});
        s.add("DYNRES_N", {1, 1});
        p.put("MXDRPACK", 2147483647);
        EXPECT_EQ(p.run(s), -1);
        EXPECT_NE(p.lis().find("Size NWRWDYNR exceeds the largest 32-bit count: "), std::string::npos)
            << p.lis();
    }
    {
        // one pile of 100000 segments: NECPIL 100000, MXGRUP 200000, NELSIZ 200001 + 2
        Pass p("nwmegr");
        Store s = zef_model();
        s.add("NODELOAD", {1, 1, 0, 0, 1});
        s.add("PILE", {1, 1});
        s.add("PILEGEO", {1, 2, 0, 0, 100000});
        EXPECT_EQ(p.run(s), -1);
        EXPECT_NE(p.lis().find("Size NwMEGR exceeds the largest 32-bit count: 40000400000"),
                  std::string::npos)
            << p.lis();
    }
    {
        // 200000 nodes and 1400 magnets: (8 * 200000 + 100) * 1400 words
        Pass p("nwmag");
        Store s;
        for (int i = 1; i <= 200000; ++i) s.add("GNODE", {double(i), double(i), 6, 0});
        s.add("BNLOAD", {1, 0, 1, 6, 1, 0, 0, 0, 0, 0});
        for (int k = 0; k < 1400; ++k) s.add("MAGNET", {double(k + 1), 1});
        EXPECT_EQ(p.run(s), -1);
        EXPECT_NE(p.lis().find("Size NwMagDat exceeds the largest 32-bit count: 2240140000"),
                  std::string::npos)
            << p.lis();
    }
}

// A ZEF load case is counted once for the printout, as a SESAM one is (the ZEF counting and the common
// walk both saw it, and the echo said 2 for one case).
TEST(Propar, ZefLoadCasesAreCountedOnce) {
    Pass p("twice");
    Store s = zef_model();
    s.add("NODELOAD", {1, 1, 0, 0, 1});
    ASSERT_EQ(p.run(s), 0) << p.lis();
    EXPECT_EQ(p.get("NLDCS"), 1);
    EXPECT_EQ(SIZCTL.NLDCS1, 1);
    EXPECT_EQ(SIZCTL.MXLDCS, 1);
    Pass q("once");
    Store t = sesam_model();
    t.add("BNLOAD", {1, 0, 101, 6, 1, 0, 0, 0, 0, 0});
    ASSERT_EQ(q.run(t), 0);
    EXPECT_EQ(SIZCTL.NLDCS1, 1);
}

// A stored value used as an integer that is NaN or beyond 32 bits is an input error naming the
// record and the value; the pass fails instead of counting with a saturated or wrapped number.
// Before, BLADEGEN 3e9 gave 2147483647 blade elements, REFINE NaN a refinement of -1 elements,
// EIGENVAL -2 3e9 an overflowing capacity and GELMNT1 with a NaN type an element of type 0.
TEST(Propar, ValuesThatAreNoIntegersFailThePass) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* tag;
        bool zef; // added to the small ZEF model, else to the SESAM model (each with one load case)
        const char* kw;
        std::vector<double> values;
        const char* record; // the record line of the report
        const char* value;  // the value line of the report
    };
    const Case cases[] = {
        {"blade3e9", true, "BLADEGEN", {1, 3e9}, "*BLADEGEN*  record no.     1", "no  2 = 3.00000000E+09"},
        {"bladenan", true, "BLADEGEN", {1, nan}, "*BLADEGEN*  record no.     1", "no  2 = NAN"},
        {"refinenan", true, "REFINE", {nan}, "*REFINE*  record no.     1", "no  1 = NAN"},
        {"superelm",
         true,
         "SUPERELM",
         {100, 3e9, 1, 2},
         "*SUPERELM*  record no.     1",
         "no  2 = 3.00000000E+09"},
        {"eigenval", true, "EIGENVAL", {-2, 3e9}, "*EIGENVAL*  record no.     1", "no  2 = 3.00000000E+09"},
        {"bladelem", true, "BLADELEM", {1, 3e9}, "*BLADELEM*  record no.     1", "no  2 = 3.00000000E+09"},
        {"nodeload", true, "NODELOAD", {nan, 1, 0, 0, 1}, "*NODELOAD*  record no.     2", "no  1 = NAN"},
        {"unitvec",
         true,
         "UNITVEC",
         {-3e9, 0, 0, 1},
         "*UNITVEC*  record no.     1",
         "no  1 = -3.00000000E+09"},
        {"pilegeo",
         true,
         "PILEGEO",
         {1, 2, 0, 0, 3e9},
         "*PILEGEO*  record no.     1",
         "no  5 = 3.00000000E+09"},
        {"gnode", false, "GNODE", {103, 3e9, 6, 0}, "*GNODE*  record no.     3", "no  2 = 3.00000000E+09"},
        {"eltype", false, "GELMNT1", {2, 2, nan, 0, 1, 2}, "*GELMNT1*  record no.     2", "no  3 = NAN"},
        {"bnload",
         false,
         "BNLOAD",
         {3e9, 0, 101, 6, 1, 0},
         "*BNLOAD*  record no.     2",
         "no  1 = 3.00000000E+09"},
        {"gunivec", false, "GUNIVEC", {nan, 0, 0, 1}, "*GUNIVEC*  record no.     1", "no  1 = NAN"},
    };
    for (const Case& c : cases) {
        Pass p(c.tag);
        Store s = c.zef ? zef_model() : sesam_model();
        if (c.zef)
            s.add("NODELOAD", {1, 1, 0, 0, 1});
        else
            s.add("BNLOAD", {1, 0, 101, 6, 1, 0, 0, 0, 0, 0});
        s.add(c.kw, c.values);
        EXPECT_EQ(p.run(s), -1) << c.tag;
        const std::string l = p.lis();
        const std::string report = std::string("   Error during read of ") + c.record + "\n   Value " +
                                   c.value + " is not an integer of 32 bits\n";
        EXPECT_NE(l.find(report), std::string::npos) << c.tag << "\n" << l;
        EXPECT_EQ(count_of(l, "is not an integer of 32 bits"), 1) << c.tag;
        EXPECT_NE(l.find("  *** ERROR IN PROPAR ***\n"), std::string::npos) << c.tag;
        // nothing is counted, sized or checked with the bad value
        for (const char* after :
             {"exceeds the largest 32-bit count", "Illegal ELEM.-type value", "Load case number above",
              "Illegal internal node number", "Illegal external node number"})
            EXPECT_EQ(l.find(after), std::string::npos) << c.tag << ": " << after << "\n" << l;
    }
}

// ICFILE is booked by the driver before the input phase: a pass without it is a bug, reported as an
// internal fault naming the array.
TEST(Propar, MissingIcfileIsAnInternalFault) {
    testing::WorkSpace ws;
    int ierr = 0, pos = 0;
    testing::open_main_work_array(ws, 0, ierr);
    ARBOOK(ws.IW(), "MSTRU", pos, 1810, "CTRL", "IN", 0, ierr);
    std::int32_t* mstru = ar_ref<std::int32_t>(ws.IW(), ws.RW(), "MSTRU").data();
    STROPN(mstru, 1810, 1, 1, 0, ierr);
    ASSERT_EQ(ierr, 0);
    Store s = zef_model();
    s.add("NODELOAD", {1, 1, 0, 0, 1});
    try {
        PROPAR(s.idnocc.data(), s.idfrst.data(), s.idlast.data(), mstru, ws.IW(), s.rw.data(), 1, ierr,
               program_counting_services());
        ADD_FAILURE() << "no internal fault";
    } catch (const InternalFault& f) {
        EXPECT_NE(std::string(f.what()).find("ICFILE"), std::string::npos) << f.what();
    }
}

TEST(Propar, ElasticRecordsAreHidden) {
    Pass p("elastic");
    Store s = zef_model();
    s.add("NODELOAD", {1, 1, 0, 0, 1});
    s.add("ELASTIC", {1, 2.1e11, 0.3});
    ASSERT_EQ(p.run(s), 0);
    const int id = record_id("ELASTIC");
    EXPECT_EQ(s.idnocc[id - 1], 0);
    EXPECT_EQ(s.idfrst[id - 1], 0);
    EXPECT_EQ(p.get("NMA"), 0);
}

// Channels of a DYNRES_E record of type 12: (n - 3) x (non-zero digits of its dof code) - 1, six
// words each; any other type, or a value that is no integer, is an error.
TEST(DynResMult, ChannelsPerDigitOfTheDofCode) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<double> values;
        int words, channels, ierr;
    } cases[] = {
        {{12, 123456, 0, 0, 0, 0}, 6 * 17, 17, 0}, // (6 - 3) x 6 - 1
        {{12, 102, 0, 0}, 6 * 1, 1, 0},            // digits 1 and 2: (4 - 3) x 2 - 1
        {{7, 123, 0, 0}, 0, 0, -1},
        {{12, nan, 0, 0}, 0, 0, -1},
    };
    for (const Case& c : cases) {
        Capture cap("dynres");
        Store s;
        s.add("DYNRES_E", c.values);
        int bad = 0, ierr = 0, words = -9, chans = -9;
        RecordCursor r = RecordCursor::first(s.view(), "DYNRES_E", 17, bad);
        DynRes_Mult01(r, words, chans, 17, ierr);
        EXPECT_EQ(words, c.words) << c.values[0] << " " << c.values[1];
        EXPECT_EQ(chans, c.channels) << c.values[0] << " " << c.values[1];
        EXPECT_EQ(ierr, c.ierr) << c.values[0] << " " << c.values[1];
        if (c.ierr != 0) {
            EXPECT_NE(cap.listing().find("  *** ERROR IN DynRes_Mult01    ***"), std::string::npos);
        }
    }
}

// ITERSKIP becomes 19 for a model with shells of its own (negative-pivot changes within a step and
// the arc length past the step's start), 9 for a shell sub-model, nonlinear piles or line springs; a
// value given by the ITERSKIP record stays.
TEST(Itskdf, DefaultOfIterskip) {
    struct Case {
        const char* what;
        int given, nshl3, nshl4, nelsub, isprmod, npile, nlinsp, expected;
    } cases[] = {
        {"beams only", 0, 0, 0, 0, 0, 0, 0, 0},
        {"three-node shells", 0, 1, 0, 0, 0, 0, 0, 19},
        {"four-node shells", 0, 0, 2, 0, 0, 0, 0, 19},
        {"shells and a shell sub-model", 0, 0, 2, 1, 0, 0, 0, 19},
        {"a shell sub-model", 0, 0, 0, 1, 0, 0, 0, 9},
        {"piles on nonlinear soil", 0, 0, 0, 0, 1, 3, 0, 9},
        {"piles on linear soil", 0, 0, 0, 0, 0, 3, 0, 0},
        {"line springs", 0, 0, 0, 0, 0, 0, 1, 9},
        {"a given value", 3, 1, 0, 1, 0, 0, 0, 3},
    };
    for (const Case& c : cases) {
        Pass p("itskdf");
        int e = 0;
        SIZCTL.NSHL3 = c.nshl3;
        SIZCTL.NSHL4 = c.nshl4;
        p.put("ITERSKIP", c.given);
        p.put("NELSUB", c.nelsub);
        p.put("ISPRMOD", c.isprmod);
        p.put("NPILE", c.npile);
        p.put("NLINSP", c.nlinsp);
        ITSKDF(p.ws.mstru, 17, e);
        EXPECT_EQ(p.get("ITERSKIP"), c.expected) << c.what;
        EXPECT_EQ(e, 0) << c.what;
    }
    SIZCTL.NSHL3 = SIZCTL.NSHL4 = 0;
}

// -- ZEF counting --

struct Zef {
    Mstru ms;
    Capture cap;
    int ierr = 0;
    explicit Zef(const char* tag) : cap(tag) { ms.put("LTO", 18); }
    int run(Store& s) {
        ZEFKEY(ms.data(), s.idnocc.data(), s.rw.data(), s.idfrst.data(), s.idlast.data(), 1, 17, ierr);
        return ierr;
    }
};

TEST(Zefkey, CountsAndElementsPerNode) {
    Zef z("zefcnt");
    Store s = zef_model(4);
    s.add("BEAM", {2, 2, 9, 1, 1});        // second node undefined: counted nowhere
    s.add("TRISHELL", {3, 1, 3, 9, 1, 1}); // one undefined node: counted at 1 and 3
    s.add("NODELOAD", {2, 1, 0, 0, 1});
    s.add("NODELOAD", {7, 1, 0, 0, 1});
    s.add("NODELOAD", {2, 2, 0, 0, 1});
    s.add("NODELOAD", {0, 2, 0, 0, 1});
    s.add("GIMPER", {1, 1});
    s.add("GIMPER", {2, 1});
    ASSERT_EQ(z.run(s), 0);
    EXPECT_EQ(z.ms.geti("NNP"), 4);
    EXPECT_EQ(z.ms.geti("NBEAM"), 2);
    EXPECT_EQ(z.ms.geti("NSHL3"), 1);
    EXPECT_EQ(z.ms.geti("NEL"), 3);
    EXPECT_EQ(z.ms.geti("NLDCS"), 2);
    EXPECT_EQ(z.ms.geti("MXLDCX"), 7);
    EXPECT_EQ(z.ms.geti("MXELNP"), 2);
    EXPECT_EQ(z.ms.geti("NWMNPC"), 2 * 2 + 3);
    EXPECT_EQ(z.ms.geti("NIMPG"), 2);
    EXPECT_EQ(z.ms.geti("NGE"), 1);
}

TEST(Zefkey, TablesAreBounded) {
    {
        Zef z("zefnodes");
        Store s = zef_model(kZefNodeTable + 1);
        s.add("NODELOAD", {1, 1, 0, 0, 1});
        EXPECT_EQ(z.run(s), -1);
        EXPECT_NE(z.cap.listing().find("  *** ERROR IN ZEFKEY ***\n      More than 200000 nodes defined\n"),
                  std::string::npos);
    }
    {
        Zef z("zefcases");
        Store s = zef_model();
        for (int lc = 1; lc <= 1000; ++lc) s.add("NODELOAD", {double(lc), 1, 0, 0, 1});
        EXPECT_EQ(z.run(s), 0); // 1000 load cases fit
        EXPECT_EQ(z.ms.geti("NLDCS"), 1000);
        Zef y("zefcases1");
        s.add("NODELOAD", {1001, 1, 0, 0, 1});
        EXPECT_EQ(y.run(s), -1);
        EXPECT_NE(y.cap.listing().find("   Too many load cases, the list holds      :       1000"),
                  std::string::npos);
    }
}

TEST(Zefnpx, DoubleNodesAndFirstMatch) {
    Capture cap("zefnpx");
    Store s;
    for (int e : {5, 7, 5}) s.add("NODE", {double(e), 0, 0, 0});
    std::vector<std::int32_t> tab(3);
    int ierr = 0;
    ZEFNPX(s.rw.data(), s.idfrst.data(), s.idlast.data(), 3, tab.data(), 0, 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_NE(cap.listing().find("   Doubly defined node                :          5"), std::string::npos);
    ierr = 0;
    NumberIndex index;
    ZEFNPX(s.rw.data(), s.idfrst.data(), s.idlast.data(), 3, tab.data(), 1, 17, ierr, index);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(tab, (std::vector<std::int32_t>{5, 7, -3}));
    EXPECT_EQ(index.find(5), 1);
    EXPECT_NE(cap.listing().find("   *** WARNING **  Doubly defined node  :          5"), std::string::npos);
    // a BEAM at node 5 counts at the first definition
    s.add("BEAM", {1, 5, 7, 1, 1});
    std::vector<std::int32_t> mel(10, 99);
    ZEFMEL(mel.data(), s.idnocc.data(), s.rw.data(), s.idfrst.data(), s.idlast.data(), 1, 10, 1, 17, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(mel, (std::vector<std::int32_t>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Zefnpx, BadNodeRecords) {
    Capture cap("zefnpxbad");
    Store s;
    s.add("NODE", {0, 0, 0, 0});
    std::vector<std::int32_t> tab(2);
    int ierr = 0;
    ZEFNPX(s.rw.data(), s.idfrst.data(), s.idlast.data(), 1, tab.data(), 0, 17, ierr);
    EXPECT_EQ(ierr, -1);
    ierr = 0;
    Store t;
    t.add("NODE", {4, 0, 0, 0});
    ZEFNPX(t.rw.data(), t.idfrst.data(), t.idlast.data(), 2, tab.data(), 0, 17, ierr);
    EXPECT_EQ(ierr, -1);
    const std::string l = cap.listing();
    EXPECT_NE(l.find("   Error during read of \"NODE\" input\n   Illegal external node number:          0\n"),
              std::string::npos)
        << l;
    EXPECT_NE(l.find("   Line(s) \"NODE   \"  missing"), std::string::npos);
}

// 10^5 nodes with every node referenced: the index keeps this linear (a search per node would
// take minutes).
TEST(Zefnpx, HundredThousandNodes) {
    constexpr int n = 100000;
    Store s;
    for (int i = 1; i <= n; ++i) s.add("NODE", {double(3 * i), 0, 0, 0});
    for (int i = 1; i < n; ++i) s.add("BEAM", {double(i), double(3 * i), double(3 * i + 3), 1, 1});
    std::vector<std::int32_t> mel(n);
    int ierr = 0;
    ZEFMEL(mel.data(), s.idnocc.data(), s.rw.data(), s.idfrst.data(), s.idlast.data(), 1, n, 0, 0, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(mel[0], 1);
    EXPECT_EQ(mel[n / 2], 2);
    EXPECT_EQ(mel[n - 1], 1);
}

TEST(Zefmxx, NumbersOfUnitVectors) {
    Capture cap("zefmxx");
    Store s;
    for (int k : {1, 5, 3}) s.add("UNITVEC", {double(k), 0, 0, 1});
    int ierr = 0;
    ZEFMXX("UNITVEC", s.rw.data(), s.idfrst.data(), s.idlast.data(), 17, ierr);
    EXPECT_EQ(ierr, 0);
    s.add("UNITVEC", {0, 0, 0, 1});
    ZEFMXX("UNITVEC", s.rw.data(), s.idfrst.data(), s.idlast.data(), 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_NE(cap.listing().find(
                  "   Error during read of UNITVEC  input \n   Illegal external node number:          0"),
              std::string::npos);
}

} // namespace
} // namespace zerin::test
