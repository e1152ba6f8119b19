// The joint flexibility element on a hand-built joint: chord-1 element 1 (nodes 1, 2), chord-2
// element 2 (nodes 1, 4), flexibility element 3 (centre node 1, brace node 3), one brace in one curve
// (order 12). Checks of the step, the node list and the chord, computation against recall, the
// rotation of the centre node's blocks only, and the nodal forces of the instruction routine.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "../../support/listing.hpp"
#include "../../support/vector_views.hpp"
#include "common/control_blocks.hpp"
#include "elements/joint/flex_element.hpp"
#include "elements/joint/flex_matrix.hpp"
#include "flex_support.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

using testing::Listing;

struct Joint {
    std::vector<std::int32_t> mshpar{3, 1, 1}, mchelm{1, 1, 2}, mpbrda{1}, mbrgrp{1};
    std::vector<std::int32_t> mnpc{1, 2, 1, 4, 1, 3}, mpmnpc{1, 3, 5, 7}, mpesel{0, 0, 1};
    std::vector<double> shedat{1000.0, 25.0, 2.0e5, 0.3}, brdata{0.0, 0.0, 0.5, 40.0, 0.0};
    // centre at the origin, far chord node on +x, brace node on +z: the node triple is global
    std::vector<double> tcoord{0, 0, 0, 1, 0, 0, 0, 0, 1, -1, 0, 0};
    std::vector<double> eskel = std::vector<double>(144, 0.0);

    ShellJointData data() {
        ShellJointData d;
        d.NSHELL = 1;
        d.MSHPAR = testing::view_of(mshpar);
        d.MCHELM = testing::view_of(mchelm);
        d.SHEDAT = testing::view_of(shedat);
        d.MPBRDA = testing::view_of(mpbrda);
        d.BRDATA = testing::view_of(brdata);
        d.MBRGRP = testing::view_of(mbrgrp);
        d.MNPC = testing::view_of(mnpc);
        d.MPMNPC = testing::view_of(mpmnpc);
        d.TCOORD = testing::view_of(tcoord);
        d.ESKEL = testing::view_of(eskel);
        d.MPESEL = testing::view_of(mpesel);
        return d;
    }
    // a stored symmetric matrix that is easy to tell apart entry by entry
    void store() {
        for (int j = 0; j < 12; ++j)
            for (int i = 0; i < 12; ++i) eskel[i + 12 * j] = 1.0 / (i + j + 1) + (i == j ? 3.0 : 0.0);
    }
};

struct Result {
    int ierr = -9, n = 0;
    std::vector<double> k = std::vector<double>(144, 0.0);
    std::string text;
};

Result el03st(Joint& J, int LSTSTO, int RSTFLG, int IEL = 3) {
    std::vector<double> work(static_cast<std::size_t>(flxmat_need(1, 1, 12) / 2));
    Result r;
    Listing out;
    EL03ST(J.data(), IEL, work.data(), static_cast<std::int64_t>(work.size()), LSTSTO, RSTFLG, 0, r.k.data(),
           r.n, Listing::LPU, r.ierr);
    r.text = out.text();
    return r;
}

bool has(const Result& r, const char* s) {
    return r.text.find(s) != std::string::npos;
}

TEST(FlexElement, RefusesBeforeAnyComputation) {
    struct Case {
        void (*edit)(Joint&);
        int lststo;
        std::vector<const char*> lines;
    } cases[] = {
        {[](Joint&) {}, 0, {" *** STEP NUMBER = 0 **"}},
        {[](Joint& J) { J.mshpar[2] = 2; },
         1,
         {"*** ERROR IN EL03ST ***", "CALCULATED NENOD AND NENOD FROM MPMNPC NOT EQUAL:", "ITEST  =        2",
          "NENOD  =        3"}},
        {[](Joint& J) { J.mnpc[0] = 4; },
         1,
         {"*** ERROR IN EL03ST ***",
          "CHORD CENTER NODE MIS-MATCH WITH NODES OF CHORD-ELEM:", "CHORD CENTER NODE       =     1",
          "NODE 1 OF CHORD ELEMENT =     4", "NODE 2 OF CHORD ELEMENT =     2"}},
        {[](Joint& J) { J.mshpar[0] = 2; },
         1,
         {"*** ERROR IN EL03ST ***", "ELEMENT IS NOT THE FLEXIBILITY ELEMENT OF ANY SHELL JOINT:"}},
    };
    testing::TestFlexTables tables = testing::smooth_tables();
    tables.use();
    for (const Case& c : cases) {
        Joint J;
        c.edit(J);
        const Result r = el03st(J, c.lststo, 0);
        EXPECT_EQ(r.ierr, 1) << r.text;
        for (const char* l : c.lines) EXPECT_TRUE(has(r, l)) << l << "\n" << r.text;
        for (double v : J.eskel) ASSERT_EQ(v, 0.0) << "nothing stored";
    }
}

TEST(FlexElement, FirstStepWithoutCoefficientTablesFails) {
    Joint J;
    const Result r = el03st(J, 1, 0);
    EXPECT_EQ(r.ierr, 1);
    EXPECT_TRUE(has(r, "*** ERROR IN EL03ST ***"));
    EXPECT_TRUE(has(r, "THE JOINT FLEXIBILITY COEFFICIENT TABLES ARE NOT AVAILABLE IN THIS PROGRAM"))
        << r.text;
}

TEST(FlexElement, ComputesInTheFirstStepAndRecallsAfterwards) {
    testing::TestFlexTables tables = testing::smooth_tables();
    tables.use();
    Joint J;
    const Result first = el03st(J, 1, 0);
    ASSERT_EQ(first.ierr, 0) << first.text;
    EXPECT_EQ(first.n, 12);
    // the global triple: what is stored is what is returned
    EXPECT_EQ(J.eskel, first.k);
    EXPECT_NE(J.eskel[2 + 12 * 2], 0.0);

    struct Case {
        int lststo, rstflg;
        const char* why;
    } recalls[] = {{2, 0, "a later step"}, {1, 1, "the first step of a restart"}, {5, 1, "a restart"}};
    J.store(); // a stored matrix unlike the computed one tells a recall from a computation
    const std::vector<double> stored = J.eskel;
    set_flex_tables(nullptr); // a computation would now fail
    for (const Case& c : recalls) {
        const Result r = el03st(J, c.lststo, c.rstflg);
        EXPECT_EQ(r.ierr, 0) << c.why << "\n" << r.text;
        EXPECT_EQ(r.k, stored) << c.why;
        EXPECT_EQ(J.eskel, stored) << c.why;
    }
}

TEST(FlexElement, ComputesWhenTheStoredBlockIsEmpty) {
    // a restart that went back to step 0 has nothing stored: recalling zeros would be a free joint
    testing::TestFlexTables tables = testing::smooth_tables();
    tables.use();
    Joint J;
    const Result r = el03st(J, 4, 1);
    ASSERT_EQ(r.ierr, 0) << r.text;
    EXPECT_NE(J.eskel[2 + 12 * 2], 0.0);
    EXPECT_EQ(J.eskel, r.k);
}

TEST(FlexElement, RotatesOnlyTheCentreNodeBlocks) {
    Joint J;
    J.store();
    // far chord node on +y, brace node on +z: local x = global y, local z = global z, local y = -global x
    J.tcoord = {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, -1, 0};
    const Result r = el03st(J, 3, 0);
    ASSERT_EQ(r.ierr, 0) << r.text;
    const double T[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}; // rows: local axes in global components
    // expected: K' = P' K P with P = diag(T, T, I, I)
    auto P = [&](int i, int j) {
        if (i < 6 && j < 6) return (i / 3 == j / 3) ? T[i % 3][j % 3] : 0.0;
        return i == j ? 1.0 : 0.0;
    };
    for (int j = 0; j < 12; ++j)
        for (int i = 0; i < 12; ++i) {
            double e = 0.0;
            for (int a = 0; a < 12; ++a)
                for (int b = 0; b < 12; ++b) e += P(a, i) * J.eskel[a + 12 * b] * P(b, j);
            EXPECT_NEAR(r.k[i + 12 * j], e, 1e-14) << i << "," << j;
            if (i >= 6 && j >= 6) {
                EXPECT_EQ(r.k[i + 12 * j], J.eskel[i + 12 * j]);
            }
        }
}

TEST(FlexElement, DegenerateNodeTripleStops) {
    Joint J;
    J.store();
    J.tcoord = {0, 0, 0, 1, 0, 0, 2, 0, 0, -1, 0, 0}; // brace node on the chord axis
    const Result r = el03st(J, 3, 0);
    EXPECT_EQ(r.ierr, 1);
    EXPECT_TRUE(has(r, " **** ERROR IN TRAFLX*******")) << r.text;
}

TEST(FlexElement, NodalForcesAreTheMatrixTimesTheDisplacements) {
    Joint J;
    J.store();
    std::vector<double> u(24, 0.0);
    for (int i = 0; i < 6; ++i) {
        u[i] = 0.1 * (i + 1);        // node 1
        u[12 + i] = -0.05 * (i + 2); // node 3
    }
    std::vector<double> out(12, 0.0);
    Listing listing;
    int ierr = 0;
    SHEL02(J.data(), 3, {}, {}, testing::view_of(u), out.data(), Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0) << listing.text();
    const std::array<int, 2> node{1, 3};
    for (int i = 0; i < 12; ++i) {
        double f = 0.0;
        for (int j = 0; j < 12; ++j) f += J.eskel[i + 12 * j] * u[6 * (node[j / 6] - 1) + j % 6];
        EXPECT_NEAR(out[i], f, 1e-14) << i;
    }

    // a node system at the brace node: displacements into it, forces back out of it
    std::vector<std::int32_t> mnt{0, 0, 1, 0};
    const std::vector<double> trot{0, -1, 0, 1, 0, 0, 0, 0, 1}; // by columns: rows (0 1 0), (-1 0 0), (0 0 1)
    std::vector<double> out2(12, 0.0);
    SHEL02(J.data(), 3, testing::view_of(mnt), testing::view_of(trot), testing::view_of(u), out2.data(),
           Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0);
    std::vector<double> v(12);
    for (int i = 0; i < 6; ++i) v[i] = u[i];
    for (int b = 0; b < 2; ++b) { // T*v: (v2, -v1, v3)
        const double* s = &u[12 + 3 * b];
        v[6 + 3 * b] = s[1];
        v[7 + 3 * b] = -s[0];
        v[8 + 3 * b] = s[2];
    }
    std::vector<double> f(12, 0.0);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) f[i] += J.eskel[i + 12 * j] * v[j];
    for (int b = 0; b < 2; ++b) { // T'*f: (-f2, f1, f3)
        const double a = f[6 + 3 * b], c = f[7 + 3 * b];
        f[6 + 3 * b] = -c;
        f[7 + 3 * b] = a;
    }
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(out2[i], f[i], 1e-14) << i;
}

TEST(FlexElement, ForceRoutineChecksTheJoint) {
    Joint J;
    J.store();
    J.mnpc[0] = 4; // chord-1 runs from node 4 to node 2: the centre node 1 is not on it
    std::vector<double> u(24, 0.0), out(12, 0.0);
    Listing listing;
    int ierr = 0;
    SHEL02(J.data(), 3, {}, {}, testing::view_of(u), out.data(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(listing.has("*** ERROR IN SHEL02 ***"));
    EXPECT_TRUE(listing.has("CHORD CENTER NODE MIS-MATCH WITH NODES OF CHORD-ELEM:"));
}

// The same joint in a work space, reached through the element's instruction routine and the
// stiffness entry of the element dispatch.
struct FlexSpace : testing::ModelSpace {
    void SetUp() override {
        Joint J;
        J.store();
        put("MSHPAR", std::vector<int>(J.mshpar.begin(), J.mshpar.end()));
        put("MCHELM", std::vector<int>(J.mchelm.begin(), J.mchelm.end()));
        put("MPBRDA", std::vector<int>(J.mpbrda.begin(), J.mpbrda.end()));
        put("MBRGRP", std::vector<int>(J.mbrgrp.begin(), J.mbrgrp.end()));
        put("MNPC", std::vector<int>(J.mnpc.begin(), J.mnpc.end()));
        put("MPMNPC", std::vector<int>(J.mpmnpc.begin(), J.mpmnpc.end()));
        put("MPESEL", std::vector<int>(J.mpesel.begin(), J.mpesel.end()));
        put("SHEDAT", J.shedat);
        put("BRDATA", J.brdata);
        put("TCOORD", J.tcoord);
        put("ESKEL", J.eskel);
        std::vector<double> u(24, 0.0);
        u[2] = 1.0; // node 1 along z
        put("U", u);
        eskel = J.eskel;
        SIZCTL.NSHELL = 1;
    }
    std::vector<double> eskel;
};

TEST_F(FlexSpace, InstructionRoutineAnswersOneInstruction) {
    std::vector<double> f(12, -1.0);
    ierr = 5;
    SHELL(ws.IW(), ws.RW(), "**Update**", 3, f.data(), kLpu, ierr);
    EXPECT_EQ(ierr, 5) << "an unknown instruction leaves the error word";
    EXPECT_TRUE(out.has("** UNKNOWN INSTRUCTION: **")) << out.text();
    EXPECT_TRUE(out.has("**Update**"));
    EXPECT_EQ(f[0], -1.0);

    ierr = 0;
    SHELL(ws.IW(), ws.RW(), "**Return Transformed Data**", 3, f.data(), kLpu, ierr);
    ASSERT_EQ(ierr, 0) << out.text();
    for (int i = 0; i < 12; ++i) EXPECT_EQ(f[i], eskel[i + 12 * 2]) << i; // K times a unit z at node 1

    ar_ref<std::int32_t>(ws.IW(), ws.RW(), "MSHPAR")(3) = 2; // two curves, but two nodes
    SHELL(ws.IW(), ws.RW(), "**Return Transformed Data**", 3, f.data(), kLpu, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_TRUE(out.has("*** ERROR IN SHELL  ***"));
}

TEST_F(FlexSpace, StiffnessEntryUsesTheRunState) {
    std::vector<double> elk(144, 0.0);
    int n = 0;
    RUNSTA.LSTSTO = 1; // first step of a new run: computed, and no coefficient tables
    EL03ST(ws.IW(), ws.RW(), 3, elk.data(), n, kLpu, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_TRUE(out.has("THE JOINT FLEXIBILITY COEFFICIENT TABLES ARE NOT AVAILABLE IN THIS PROGRAM"));
    SIZCTL.IRESTA = 1; // the same step of a restart: recalled
    EL03ST(ws.IW(), ws.RW(), 3, elk.data(), n, kLpu, ierr);
    EXPECT_EQ(ierr, 0) << out.text();
    EXPECT_EQ(n, 12);
    EXPECT_EQ(elk, eskel);
}

} // namespace
} // namespace zerin
