// The X-element dispatch, the services around it and the element stand-ins, on small models booked
// in a real work space.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "elements/framework/instruction_words.hpp"
#include "elements/dispatch/x_dispatch.hpp"
#include "support/listing.hpp"
#include "support/model_space.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

constexpr int kLpu = 17;
using testing::Listing;

// A main work space with MSTRU; arrays and named values put in by name.
struct Space : testing::ModelSpace {};

// ---------------------------------------------------------------------------------------------
// ELDUMY

TEST(Eldumy, AcceptsItsWordsAndReportsAnyOtherWithoutCountingAnError) {
    for (const char* w :
         {"**Calculate stiffness**", "**Recall stiffness**", "**Full increment**", "**Scale increment**",
          "**Update totals**", "**Internal forces**", "**Update material status**"}) {
        int e = 0;
        EXPECT_TRUE(testing::capture_unit(kLpu, [&] { ELDUMY(instr_word(w), kLpu, e); }).empty()) << w;
        EXPECT_EQ(e, 0);
    }
    int e = 0;
    const auto lines =
        testing::capture_unit(kLpu, [&] { ELDUMY(instr_word("**Transfer nodal loads**"), kLpu, e); });
    EXPECT_EQ(lines, (std::vector<std::string>{"** UNKNOWN INSTRUCTION: **",
                                               instr_word("**Transfer nodal loads**")}));
    EXPECT_EQ(e, 0);
}

// ---------------------------------------------------------------------------------------------
// X_Pointers, X_Initiate, X_Stiffness

// Four elements: a beam, a passive beam, a plate of type 9 flagged as X-element, a truss (type 18)
// off the X path.
struct XModel : Space {
    void SetUp() override {
        put("MELTYP", std::vector<int>{15, 15, 9, 18});
        put("MELMOD", std::vector<int>{1, 1, 1, 0});
        put("MELPAS", std::vector<int>{0, 1, 0, 0});
        put("MELEX", std::vector<int>{11, 12, 13, 14});
        seti("NEL", 4);
        // The arrays the beam routine looks up; no beam has a history record.
        for (const char* n :
             {"MATYP", "MELMAT", "MGETYP", "MELGEO", "MNT", "MPELHI", "MPESEL", "MPEVEC", "MPSTRA", "MATDEP",
              "MEXHST", "MFRACT", "MPMNPC", "MNPC", "MELECC", "MELINT", "MELHIN"})
            put(n, std::vector<int>(12, 1));
        for (const char* n : {"ECC",    "ELHIST", "ESKEL", "TCOORD", "TCRGEO", "TGEPA", "TFLE",  "TMAPA",
                              "TNROT",  "TROT",   "U",     "RELPA",  "TMPDEP", "TEMPT", "TEMPI", "ELSTRA",
                              "TIMHST", "DQL",    "DUL",   "DUPL",   "TDFLE",  "UL",    "UPL"})
            put(n, std::vector<double>(12, 0.0));
        std::fill_n(ints("MFRACT"), 12, 0);
        std::fill_n(ints("MELHIN"), 12, 0);
        const std::vector<int> mpmnpc{1, 3, 5, 7, 9};
        std::copy(mpmnpc.begin(), mpmnpc.end(), ints("MPMNPC"));
    }
};

TEST_F(XModel, PointersReachEveryFamilyWithoutFault) {
    X_Pointers(ws.IW(), ws.RW(), kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(out.lines().empty());
}

TEST_F(XModel, InitiateWithoutXElementsDoesNothing) {
    seti("NXELEM", 0);
    X_Initiate(ws.IW(), ws.RW(), kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(geti("ISHELM"), 0);
    EXPECT_EQ(ints("MELMOD")[2], 1);
}

TEST_F(XModel, InitiateSkipsPassiveElementsAndDropsUnknownTypesFromTheXPath) {
    seti("NXELEM", 3);
    ints("MELMOD")[0] = 0; // only the passive beam and the plate are left
    X_Initiate(ws.IW(), ws.RW(), kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(out.lines().empty()); // the passive beam never reached the beam routine
    EXPECT_EQ(geti("ISHELM"), 30);
    EXPECT_EQ(geti("ISHMAT"), 6);
    EXPECT_EQ(std::vector<int>(ints("MELMOD"), ints("MELMOD") + 4), (std::vector<int>{0, 1, 0, 0}));
}

TEST_F(XModel, InitiateStopsAtAFailingFamily) {
    seti("NXELEM", 3);
    X_Initiate(ws.IW(), ws.RW(), kLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines(),
              (std::vector<std::string>{"    No history record", "*** ERROR IN ROUTINE BEAM ***",
                                        "    Element No :         11", "*** ERROR IN X_Initiate ***"}));
    EXPECT_EQ(ints("MELMOD")[2], 1); // the plate after the failing beam is not reached
}

TEST_F(XModel, StiffnessOfAnUnknownTypeIsAnError) {
    double ek[48 * 48];
    int ndof = 0;
    X_Stiffness(ws.IW(), ws.RW(), 3, 9, ek, ndof, 1, instr_word("**Calculate stiffness**"), 0, kLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"*** Illegal Element type:        9",
                                                     "*** ERROR IN X_Stiffness ***"}));
}

TEST_F(XModel, ShellDegreesOfFreedomFollowTypeAndModelWord) {
    struct Case {
        int type, kind, ndof;
    };
    for (const Case c : {Case{25, 1, 18}, Case{25, 2, 36}, Case{24, 1, 24}}) {
        double ek[48 * 48];
        int ndof = 0, e = 0;
        X_Stiffness(ws.IW(), ws.RW(), 1, c.type, ek, ndof, c.kind, instr_word("**Recall stiffness**"), 0,
                    kLpu, e);
        EXPECT_EQ(ndof, c.ndof) << c.type << " " << c.kind;
        EXPECT_EQ(e, -1); // the shell families are stand-ins still
    }
}

// Equilibrium correction of one element's DQL entries (3 words at position 2).
TEST_F(Space, EquilibriumCorrectionOfTheElementIncrements) {
    struct Case {
        const char* what;
        int iter, ieqcor, idynsw, mfract;
        double eqcorfac;
        std::vector<double> dql; // expected
    };
    const double f[3] = {1.0, 2.0, 3.0}, s[3] = {7.0, 8.0, 9.0};
    const std::vector<Case> cases = {
        {"iteration clears", 1, -1, 0, 0, 0.0, {0, 0, 0}},
        {"predictor: total minus internal", 0, -1, 0, 0, 0.0, {4, -2, -3}},
        {"fractured but static", 0, -1, 0, 1, 0.0, {4, -2, -3}},
        {"fractured in a dynamic analysis", 0, -1, 1, 1, 0.0, {-0.5, 0, 0}}, // SB/0.1 = 4 < 0.99 SA
        {"correction vector", 0, 0, 0, 0, 0.0, {7, 8, 9}},
        {"negative factor switches the rule off", 0, -1, 0, 0, -0.5, {7, 8, 9}},
    };
    put("MPEVEC", std::vector<int>{2, 5});
    put("MFRACT", std::vector<int>{0});
    put("TFLE", std::vector<double>(4, 0.0));
    put("DQL", std::vector<double>(4, 0.0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seti("IEQCOR", c.ieqcor);
        seti("IDYNSW", c.idynsw);
        int e = 0;
        PTTSTR(ws.mstru, "EqCorFac", c.eqcorfac, kLpu, e);
        ints("MFRACT")[0] = c.mfract;
        const double tfle[4] = {-1.0, 5.0, 0.0, 0.0}, dql[4] = {-1.0, 0.4, 0.0, 0.0};
        std::copy(tfle, tfle + 4, reals("TFLE"));
        std::copy(dql, dql + 4, reals("DQL"));
        X_EqCorrect(ws.IW(), ws.RW(), 1, 3, c.iter, f, s, kLpu, e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(std::vector<double>(reals("DQL") + 1, reals("DQL") + 4), c.dql);
        EXPECT_EQ(reals("DQL")[0], -1.0); // the word before the entry is not touched
    }
}

// ---------------------------------------------------------------------------------------------
// X_Mass, X_Load: a triangle (nodes 1-3, area 3 in the x-y plane) and a beam (nodes 3-4).

struct ShellModel : Space {
    static constexpr double kArea = 3.0;
    void SetUp() override {
        seti("NEL", 2);
        seti("NNP", 4);
        seti("MXMAPR", 4);
        seti("MXGEPR", 2);
        put("MELTYP", std::vector<int>{25, 15});
        put("MELMOD", std::vector<int>{1, 1});
        put("MPMNPC", std::vector<int>{1, 4, 6});
        put("MNPC", std::vector<int>{1, 2, 3, 3, 4});
        put("TCOORD", std::vector<double>{0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 3, 5});
        put("MELMAT", std::vector<int>{1, 1});
        put("MATYP", std::vector<int>{1});
        put("TMAPA", std::vector<double>{2.1e11, 0.3, 3.55e8, 7850.0});
        put("MELGEO", std::vector<int>{1, 2});
        put("MGETYP", std::vector<int>{10, 2});
        put("TCRGEO", std::vector<double>{0.01, 0, 0.5, 0.02});
        put("TNMASS", std::vector<double>(24, 0.0));
    }
};

TEST_F(ShellModel, MassOfAShellIsLumpedToItsCornersOnly) {
    X_Mass(ws.IW(), ws.RW(), kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    const double m = 7850.0 * 0.01 * kArea / 3.0; // rho t A / n = 78.5
    const double* tn = reals("TNMASS");
    for (int n = 0; n < 3; ++n)
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(tn[6 * n + i], i < 3 ? m : 1e-6 * m, 1e-9) << n << " " << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(tn[18 + i], 0.0); // the beam's own node gets nothing here
}

TEST_F(ShellModel, AFailingLumpIsReported) {
    ints("MGETYP")[0] = 2; // not a plate section
    X_Mass(ws.IW(), ws.RW(), kLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines(),
              (std::vector<std::string>{"*** ERROR IN dMas2Nmas ***", "*** ERROR IN X_Mass  ***"}));
}

// Two triangles on the same corners, one load case: element 1 has a follower pressure (type 1),
// element 2 a fixed pressure (type 2) turned into nodal loads at once.
struct PressureModel : Space {
    void SetUp() override {
        seti("NEL", 2);
        seti("NNP", 3);
        seti("MXLDCS", 1);
        seti("NXELEM", 2);
        put("MELTYP", std::vector<int>{25, 25});
        put("MELMOD", std::vector<int>{1, 1});
        put("MPMNPC", std::vector<int>{1, 4, 7});
        put("MNPC", std::vector<int>{1, 2, 3, 1, 2, 3});
        put("TCOORD", std::vector<double>{0, 0, 0, 2, 0, 0, 0, 3, 0});
        put("MLOTYP", std::vector<int>{1, 2});
        put("CLOADI", std::vector<double>(2 * 18, 0.0));
        std::vector<double> dl(2 * 12, 0.0);
        dl[12] = 600.0; // element 1, case 1
        dl[18] = 40.0;  // element 2, case 1
        put("DLOADI", dl);
        put("PRESSI", std::vector<double>(2 * 2, 0.0));
        put("PRESST", std::vector<double>(2, 0.0));
        put("PRELFO", std::vector<double>(6 * 6, 0.0));
    }
};

TEST_F(PressureModel, StartKeepsFollowerPressuresAndTurnsFixedOnesIntoNodalLoads) {
    X_Load(ws.IW(), ws.RW(), "I", kLpu, ierr);
    ASSERT_EQ(ierr, 0);
    const double* p = reals("PRESSI");
    EXPECT_EQ(p[2], 600.0); // element 1 keeps its pressure for the follower loads
    EXPECT_EQ(p[3], 0.0);   // element 2's went into the nodal loads
    for (int i = 12; i < 24; ++i) EXPECT_EQ(reals("DLOADI")[i], 0.0) << i;
    const double* c1 = reals("CLOADI") + 18; // load case 1
    for (int n = 0; n < 3; ++n) {
        EXPECT_NEAR(std::fabs(c1[6 * n + 2]), 40.0 * 3.0 / 3.0, 1e-9) << n; // p A / 3, normal to the plate
        EXPECT_EQ(c1[6 * n], 0.0);
        EXPECT_EQ(c1[6 * n + 1], 0.0);
    }
    // The later element with a fixed pressure must not hide the follower pressure of element 1.
    EXPECT_EQ(geti("NCONSLOA"), 1);
}

TEST_F(PressureModel, DistributedShellLoadsBecomeNodalLoadsOfTheirCase) {
    ints("MLOTYP")[1] = 0;
    double* d2 = reals("DLOADI") + 18; // element 2, case 1: a load vector of 30 per unit area
    d2[0] = 0.0;
    d2[2] = -30.0;
    X_Load(ws.IW(), ws.RW(), "I", kLpu, ierr);
    ASSERT_EQ(ierr, 0);
    const double* c1 = reals("CLOADI") + 18;
    for (int n = 0; n < 3; ++n) EXPECT_NEAR(c1[6 * n + 2], -30.0 * 3.0 / 3.0, 1e-9) << n;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d2[i], 0.0);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(reals("CLOADI")[i], 0.0) << i; // block 0 untouched
    EXPECT_EQ(geti("NCONSLOA"), 1);                                       // element 1 is a follower
}

TEST_F(PressureModel, NoFollowerPressureLeavesTheFlagDown) {
    ints("MLOTYP")[0] = 2;
    seti("NCONSLOA", 1);
    X_Load(ws.IW(), ws.RW(), "I", kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(geti("NCONSLOA"), 0);
}

TEST_F(PressureModel, NewCombinationAppliesFollowerPressuresOnBlockZero) {
    seti("NCONSLOA", 1);
    reals("PRESSI")[0] = 5.0;
    reals("PRESST")[0] = 1.0;
    X_Load(ws.IW(), ws.RW(), "N", kLpu, ierr);
    ASSERT_EQ(ierr, 0);
    const double* c0 = reals("CLOADI");
    for (int n = 0; n < 3; ++n) EXPECT_NEAR(std::fabs(c0[6 * n + 2]), (5.0 + 1.0) * 3.0 / 3.0, 1e-9) << n;
    for (int i = 18; i < 36; ++i) EXPECT_EQ(c0[i], 0.0) << i; // load cases untouched

    // Without the flag, and for any other mode letter, nothing happens.
    for (int i = 0; i < 18; ++i) reals("CLOADI")[i] = 0.0;
    seti("NCONSLOA", 0);
    X_Load(ws.IW(), ws.RW(), "N", kLpu, ierr);
    seti("NCONSLOA", 1);
    X_Load(ws.IW(), ws.RW(), "X", kLpu, ierr);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(reals("CLOADI")[i], 0.0) << i;
    EXPECT_EQ(ierr, 0);
}

TEST_F(PressureModel, NothingHappensWithoutXElements) {
    seti("NXELEM", 0);
    X_Load(ws.IW(), ws.RW(), "I", kLpu, ierr);
    EXPECT_EQ(reals("DLOADI")[12], 600.0);
    EXPECT_EQ(reals("PRESSI")[2], 0.0);
}

// ---------------------------------------------------------------------------------------------
// MKINTF: a beam along global y (nodes 1-2), a triangle (2-4), a general matrix element (1, 4), an
// element of a type the solution does not know (3, 4).

struct ForceModel : Space {
    void SetUp() override {
        seti("NEL", 4);
        put("MELTYP", std::vector<int>{15, 25, 70, 77});
        put("MPMNPC", std::vector<int>{1, 3, 6, 8, 10});
        put("MNPC", std::vector<int>{1, 2, 2, 3, 4, 1, 4, 3, 4});
        put("MELECC", std::vector<int>(9, 0));
        put("ECC", std::vector<double>(9, 0.0));
        std::vector<double> trot(36, 0.0);
        // beam axes as rows: x = global y, y = -global x, z = global z (stored by columns)
        const double t[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
        std::copy(t, t + 9, trot.begin());
        put("TROT", trot);
    }
};

TEST_F(ForceModel, ElementForcesAreAddedAtTheNodesInGlobalAxes) {
    const std::vector<int> mpvec{1, 13, 31, 43, 55};
    std::vector<double> evec(54);
    for (int i = 0; i < 54; ++i) evec[i] = i + 1;
    std::vector<double> r(24, 0.0);
    MKINTF(ws.IW(), ws.RW(), evec.data(), mpvec.data(), r.data(), kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    // beam end 1 (1..6) at node 1, end 2 (7..12) at node 2: global = (-v2, v1, v3) per triple;
    // triangle entries 13..30 copied to nodes 2, 3, 4; nothing from elements 3 and 4.
    const std::vector<double> want{-2,      1,      3,      -5,       4,       6,       // node 1
                                   -8 + 13, 7 + 14, 9 + 15, -11 + 16, 10 + 17, 12 + 18, // node 2
                                   19,      20,     21,     22,       23,      24,      // node 3
                                   25,      26,     27,     28,       29,      30};     // node 4
    EXPECT_EQ(r, want);
}

// A beam whose vector is zeros adds zeros of either sign: every sum at its nodes stays as it is,
// bit for bit, but a negative zero, which the turned zeros make positive here (each global word
// has a positive zero among its products).
TEST_F(ForceModel, ZeroElementForcesLeaveTheSumsAsTheTurnWould) {
    const std::vector<int> mpvec{1, 13, 31, 43, 55};
    std::vector<double> evec(54, 0.0);
    std::vector<double> r(24, 0.0);
    r[0] = 2.5, r[1] = -0.0, r[7] = -1e-300, r[8] = -0.0;
    MKINTF(ws.IW(), ws.RW(), evec.data(), mpvec.data(), r.data(), kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(r[0], 2.5);
    EXPECT_EQ(r[7], -1e-300);
    // node 1 has the beam alone; at node 2 the triangle's zeros are copied, not turned, and make
    // the negative zero positive as well
    for (int i = 0; i < 24; ++i) {
        if (i == 0 || i == 7) continue;
        EXPECT_TRUE(r[i] == 0.0 && !std::signbit(r[i])) << i;
    }
}

TEST_F(ForceModel, AnElementOfMoreThanAThousandNodesStopsTheAssembly) {
    std::vector<int> mpmnpc{1, 1002, 1004, 1006, 1008}, mnpc(1007, 1);
    int e = 0;
    ARFREE(ws.IW(), "MPMNPC", "NOCLEAN", kLpu, e);
    ARFREE(ws.IW(), "MNPC", "NOCLEAN", kLpu, e);
    ASSERT_EQ(e, 0);
    put("MPMNPC", mpmnpc);
    put("MNPC", mnpc);
    const std::vector<int> mpvec{1, 6007, 6019, 6031, 6043};
    std::vector<double> evec(6042, 1.0), r(6, 0.0);
    MKINTF(ws.IW(), ws.RW(), evec.data(), mpvec.data(), r.data(), kLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines(), std::vector<std::string>{"*** ERROR IN ROUTINE MKINTF ***"});
}

} // namespace
} // namespace zerin
