// Element data after read-in on small frames taken through the program's own input: beam axes,
// eccentricities, the dof status and constraint equations, hinge limits, external pressure and end
// fixations, each against hand-worked values.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/element_data.hpp"
#include "analysis/element_run.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::ElementRun;
using testing::one_beam;
using V = std::array<double, 3>;

// Row ROW (1 x, 2 y, 3 z) of the axis matrix of element E (stored by columns).
V axis(ElementRun& run, int e, int row) {
    V v;
    for (int j = 0; j < 3; ++j) v[j] = run.r("TROT", 9L * (e - 1) + 3 * j + row);
    return v;
}

void expect_near(const V& got, const V& want, const char* what) {
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(got[j], want[j], 1e-12) << what << " component " << j + 1;
}

TEST(ElementData, BeamAxesFollowTheBeamAndTheVertical) {
    struct Case {
        const char* what;
        const char* node2;
        V x, y, z;
    };
    const Case cases[] = {
        {"along x", "10.0 0.0 0.0", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"along y", "0.0 10.0 0.0", {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {"vertical up", "0.0 0.0 10.0", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"vertical down", "0.0 0.0 -10.0", {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        // A leg vertical up to rounding of its coordinates gets the axes of an exactly vertical one,
        // not axes turned by 90 degrees.
        {"vertical up to rounding", "1.0E-16 0.0 10.0", {1e-17, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"vertical down to rounding", "-1.0E-16 1.0E-16 -10.0", {-1e-17, 1e-17, -1}, {-1, 0, 0}, {0, 1, 0}},
        {"in the x-z plane", "3.0 0.0 4.0", {0.6, 0, 0.8}, {0, 1, 0}, {-0.8, 0, 0.6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementRun run(one_beam(c.node2));
        ASSERT_EQ(run.dtgend(), 0) << run.listing();
        expect_near(axis(run, 1, 1), c.x, "x");
        expect_near(axis(run, 1, 2), c.y, "y");
        expect_near(axis(run, 1, 3), c.z, "z");
        expect_near({run.r("YLOC", 1), run.r("YLOC", 2), run.r("YLOC", 3)}, c.y, "YLOC");
        // the nodes have no nodal systems: identity rotations
        for (int k = 1; k <= 18; ++k) EXPECT_EQ(run.r("TNROT", k), (k - 1) % 9 % 4 == 0 ? 1.0 : 0.0) << k;
    }
}

TEST(ElementData, LocalSystemVectorSetsTheZAxis) {
    // UNITVEC 1 = (0, 1, 1): z lies in the plane of the beam (x) and that vector, on its side.
    ElementRun run(one_beam("10.0 0.0 0.0", "  1", "UNITVEC  1  0.0  1.0  1.0\n"));
    ASSERT_EQ(run.dtgend(), 0) << run.listing();
    const double h = std::sqrt(0.5);
    expect_near(axis(run, 1, 2), {0, h, -h}, "y");
    expect_near(axis(run, 1, 3), {0, h, h}, "z");
}

TEST(ElementData, EccentricityBecomesItsSkewMatrixAndMovesTheBeamEnd) {
    // ECCENT 1 = (1, 2, 3) at end 2 of a beam to (10, 0, 0): the chord is (11, 2, 3).
    ElementRun run(one_beam("10.0 0.0 0.0", "  0  0  1", "ECCENT   1   1.0  2.0  3.0\n"));
    ASSERT_EQ(run.dtgend(), 0) << run.listing();
    const double want[9] = {0, -3, 2, 3, 0, -1, -2, 1, 0};
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(run.r("ECC", k), want[k - 1]) << k;
    const double L = std::sqrt(121.0 + 4.0 + 9.0);
    expect_near(axis(run, 1, 1), {11 / L, 2 / L, 3 / L}, "x");
}

TEST(ElementData, BadBeamsStopWithTheirMessage) {
    struct Case {
        const char* what;
        std::string model;
        double x2; // node 2 moved to (x2, 0, 0) after the model checks
        const char* message;
    };
    const Case cases[] = {
        // node 2 moved onto node 1 after the model checks (they refuse a zero length of their own)
        {"zero length", one_beam("10.0 0.0 0.0"), 0.0, " Element has zero length                "},
        // with an end offset (-1, 0, 0) node 2 at (1, 0, 0) puts both ends at the origin
        {"zero length between the offsets",
         one_beam("10.0 0.0 0.0", "  0  0  1", "ECCENT   1  -1.0  0.0  0.0\n"), 1.0,
         " Element has zero length                "},
        {"local vector along the beam", one_beam("10.0 0.0 0.0", "  1", "UNITVEC  1  2.0  0.0  0.0\n"), 10.0,
         " Element has illegal Z-axis definition  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementRun run(c.model);
        ar_ref<double>(run.IW(), run.RW(), "TCOORD")(4) = c.x2;
        EXPECT_EQ(run.dtgend(), 1);
        const std::string lis = run.listing();
        EXPECT_NE(lis.find(c.message), std::string::npos) << lis;
        EXPECT_NE(lis.find("DTGEND"), std::string::npos) << lis;
        EXPECT_NE(lis.find(" External elem number              :         1"), std::string::npos) << lis;
    }
}

TEST(ElementData, BoundaryCodesGiveTheDofStatus) {
    // node 2 codes 5 1 3 4 0 0: free, suppressed, suppressed, prescribed, free, free
    ElementRun run(one_beam("10.0 0.0 0.0"));
    const int codes[6] = {5, 1, 3, 4, 0, 0}, status[6] = {1, 0, 0, 2, 1, 1};
    for (int k = 0; k < 6; ++k) ar_ref<std::int32_t>(run.IW(), run.RW(), "NBOUN")(7 + k) = codes[k];
    ASSERT_EQ(run.dtgend(), 0) << run.listing();
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(run.n("MSC", k), 0) << "node 1 fixed, dof " << k;
    for (int k = 0; k < 6; ++k) EXPECT_EQ(run.n("MSC", 7 + k), status[k]) << "node 2, dof " << k + 1;
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(run.n("MADOF", n), 6 * n - 5);
    // the three free dofs and the prescribed one get equations, the suppressed ones none
    for (int d : {7, 10, 11, 12}) EXPECT_GE(run.n("MEQN", d), 1) << d;
    EXPECT_EQ(run.n("MEQN", 8), 0);
    EXPECT_EQ(run.n("MEQN", 9), 0);
    EXPECT_EQ(run.get("NEQ"), SIZCTL.NEQ);
}

TEST(ElementData, IllegalBoundaryCodeStopsWithTheExternalNode) {
    ElementRun run(one_beam("10.0 0.0 0.0"));
    ar_ref<std::int32_t>(run.IW(), run.RW(), "NBOUN")(8) = 6;
    EXPECT_EQ(run.dtgend(), 1);
    const std::string lis = run.listing();
    EXPECT_NE(lis.find("*** ERROR IN PRESTF ***\nIllegal status code for node       no  :          2\n"),
              std::string::npos)
        << lis;
    EXPECT_NE(lis.find("*** DTGEND: ERROR RETURN FROM PRESTF ***"), std::string::npos) << lis;
}

TEST(ElementData, PrescribedDofGetsAOneTermConstraintEquation) {
    // NODEDISP makes dof 3 of node 2 code 2: suppressed, with the equation "dof 9 = 0 + prescribed"
    ElementRun run(one_beam("10.0 0.0 0.0", "", "NODEDISP 1   2  3  -0.1\n"));
    ASSERT_EQ(run.n("NBOUN", 9), 2);
    ASSERT_EQ(run.dtgend(), 0) << run.listing();
    EXPECT_EQ(run.n("MSC", 9), 0);
    EXPECT_EQ(run.n("MPMCEQ", 1), 1);
    EXPECT_EQ(run.n("MPMCEQ", 2), 2);
    EXPECT_EQ(run.n("MMCEQ", 1), 9);
    EXPECT_EQ(run.r("TTCC", 1), 0.0);
    EXPECT_EQ(run.get("NCEQ"), 1);
    EXPECT_EQ(run.get("NPDOF"), 1);
    EXPECT_EQ(run.n("MPDOFS", 1), 9);
}

TEST(ElementData, DefaultYieldModelAllowsAHingeAtEveryElementEnd) {
    // two beams in a line: nodes 1 and 3 join one element, node 2 two; the input values go
    ElementRun run(testing::model_text("../records/data/two_beams.zef"));
    auto mx = ar_ref<std::int32_t>(run.IW(), run.RW(), "MXAFNP");
    mx(1) = -1, mx(2) = 7, mx(3) = -1;
    ASSERT_EQ(run.dtgend(), 0) << run.listing();
    EXPECT_EQ(run.n("MXAFNP", 1), 1);
    EXPECT_EQ(run.n("MXAFNP", 2), 2);
    EXPECT_EQ(run.n("MXAFNP", 3), 1);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(run.n("MCYCL", k), 1) << k;
    EXPECT_EQ(run.relpa(1, 17), 20.0);
    EXPECT_EQ(run.relpa(2, 17), 20.0);
}

TEST(ElementData, OneSurfaceModelHoldsOneHingeFewerThanTheMembersOfANodeThatTurns) {
    // SURF2OFF: node 1 (clamped) may hinge its one member; node 2 (two members, free) one of them;
    // node 3 (free, one member) its member's end too: a moment on it, or a partly fixed rotation,
    // loads that end, which has no other member to hold its moment.
    const std::string text = testing::model_text("../records/data/two_beams.zef");
    ElementRun run("SURF2OFF\n" + text);
    ASSERT_EQ(SIZCTL.ISURF1, 1);
    ASSERT_EQ(run.dtgend(), 0) << run.listing();
    EXPECT_EQ(run.n("MXAFNP", 1), 1);
    EXPECT_EQ(run.n("MXAFNP", 2), 1);
    EXPECT_EQ(run.n("MXAFNP", 3), 1);
}

TEST(ElementData, ExternalPressureRatiosAtTheEccentricEnds) {
    // A tube from (0, 0, -10) to (10, 0, -10) under a surface at 0 (density 1025, g 9.81); end 2 is
    // raised to the surface by its offset (0, 0, 10), so only end 1 has water pressure.
    const std::string model = "CZERIN   1 0 0 0  0 1.0 1.0 1 0.1\n"
                              "NODE     1   0.0  0.0  -10.0  1 1 1 1 1 1\n"
                              "NODE     2  10.0  0.0  -10.0\n"
                              "PIPE     1   0.5  0.02\n"
                              "MATERIAL 1   1  2.1E11  0.3  3.55E8  7850.0\n"
                              "ELASTIC  2   2.1E11  0.3  7850.0\n"
                              "BEAM     1   1  2  1  1  0  0  1\n"
                              "ECCENT   1   0.0  0.0  10.0\n"
                              "NODELOAD 1   2  0.0  0.0  -1.0E5\n"
                              "EXTPRES  1\n"
                              "SURFLEV  0.0  -100.0  1025.0  9.81\n";
    ElementRun run(model);
    ASSERT_EQ(run.dtgend(), 0) << run.listing();
    const double td = 0.02 / 0.48; // wall over mean diameter
    const double pcr = 2.0 * 2.1e11 * td * td * td / (1.0 - 0.09);
    EXPECT_NEAR(run.relpa(1, 15), 10.0 * 1025.0 * 9.81 / pcr, 1e-12);
    EXPECT_EQ(run.relpa(1, 16), 0.0);
    EXPECT_EQ(run.n("MELPRS", 1), 1);
}

TEST(ElementData, TubeWithoutWaterPressureLosesItsFlag) {
    ElementRun run(one_beam("10.0 0.0 0.0", "", "EXTPRES  1\nSURFLEV  -50.0  -100.0  1025.0  9.81\n"));
    ASSERT_EQ(run.dtgend(), 0) << run.listing();
    EXPECT_EQ(run.relpa(1, 15), 0.0);
    EXPECT_EQ(run.relpa(1, 16), 0.0);
    EXPECT_EQ(run.n("MELPRS", 1), 0);
}

TEST(Fixrlp, EndCodesOfTwoNodeElements) {
    struct Case {
        int c1, c2;
        double w18, w19;
    };
    // 111111 at both ends is a rigid connection: nothing stored. Any release keeps both codes, the
    // all-released end code 0 included.
    const Case cases[] = {{111111, 111111, 0, 0},
                          {0, 101010, 0, 101010},
                          {0, 111111, 0, 111111},
                          {111110, 111111, 111110, 111111},
                          {111111, 0, 111111, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.c1) + " " + std::to_string(c.c2));
        const int mpmnpc[3] = {1, 3, 4}; // a two-node element, then a one-node element
        const int melfix[3] = {c.c1, c.c2, 0};
        std::vector<double> relpa(2 * 20, -7.0);
        int ierr = 0;
        FIXRLP(2, mpmnpc, melfix, relpa.data(), 20, testing::Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(relpa[17], c.w18);
        EXPECT_EQ(relpa[18], c.w19);
        EXPECT_EQ(relpa[20 + 17], -7.0) << "one-node element untouched";
    }
}

TEST(Rlpini, StartingWordsBySectionAndOption) {
    // elements: 1 no section, 2 I-section, 3 tube, 4 box; words per row 60, 20 per section row
    constexpr int W = 60, G = 20;
    const int melgeo[4] = {0, 1, 2, 3}, mgetyp[3] = {2, 1, 3}, melmat[4] = {1, 1, 1, 1};
    std::vector<double> tgepa(3 * G);
    for (int k = 0; k < 3 * G; ++k) tgepa[k] = 100.0 + k;
    const double tmapa[10] = {2.1e11, 0.3, 3.55e8};
    struct Case {
        const char* what;
        int itpcap, ibpres;
        std::vector<double> boimpdat;
    };
    const Case cases[] = {{"no options", 0, 0, {}},
                          {"I-section capacity switch", 1, 0, {}},
                          {"tube pressure switch", 0, 3, {}},
                          {"boat impact on elements 1 and 3", 0, 0, {5.0, 1.0, 0.7, 1.0, 3.0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> relpa(4 * W, -7.0);
        int ierr = 0;
        RLPINI(c.itpcap, 41, W, G, 4, melgeo, relpa.data(), tgepa.data(), nullptr, 10, tmapa, melmat,
               c.ibpres, mgetyp, c.boimpdat.empty() ? nullptr : c.boimpdat.data(),
               static_cast<std::int64_t>(c.boimpdat.size()), testing::Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        auto word = [&](int e, int k) { return relpa[W * (e - 1) + k - 1]; };
        for (int e = 1; e <= 4; ++e) EXPECT_EQ(word(e, 17), 20.0) << e;
        EXPECT_EQ(word(1, 20), 0.0);
        EXPECT_EQ(word(2, 20), c.itpcap);
        if (c.itpcap > 0) {
            EXPECT_EQ(word(2, 21), 41.0);
            for (int k = 1; k <= G; ++k) EXPECT_EQ(word(2, 21 + k), tgepa[k - 1]) << k;
        } else {
            EXPECT_EQ(word(2, 21), -7.0) << "no option block";
        }
        EXPECT_EQ(word(3, 20), 0.0);
        if (c.ibpres != 0) {
            // switch, 5, 0, 0, outer diameter (mean diameter 129 + wall 130 of section 2), wall, -1
            const double want[7] = {3.0, 5.0, 0.0, 0.0, 259.0, 130.0, -1.0};
            for (int k = 0; k < 7; ++k) EXPECT_EQ(word(3, 21 + k), want[k]) << 21 + k;
        } else if (c.boimpdat.empty()) {
            EXPECT_EQ(word(3, 21), -7.0);
        }
        EXPECT_EQ(word(4, 20), 0.0);
        for (int e : {1, 3}) {
            if (c.boimpdat.empty()) {
                EXPECT_EQ(word(e, 18), -7.0) << e;
                continue;
            }
            const double want[8] = {20.0, -7.0, word(e, 20), 0.0, 0.0, 0.0, 1.0, 0.7}; // words 18-25
            for (int k = 0; k < 8; ++k) EXPECT_EQ(word(e, 18 + k), want[k]) << e << " word " << 18 + k;
        }
        if (!c.boimpdat.empty()) {
            EXPECT_EQ(word(2, 18), -7.0) << "element 2 is not named";
        }
    }
}

TEST(Rsinit, BoxWithoutRoomForItsWallHasNoDentRange) {
    // r = min(b, h)/2 = 0.01 is not above the half flange thickness 0.02: no dent range
    const double tgepa[20] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0.02, 0.5, 0.04, 0.04};
    const double tmapa[3] = {2.1e11, 0.3, 3.55e8};
    double rscpar[12];
    std::fill(rscpar, rscpar + 12, 9.0);
    int ierr = 0;
    RSINIT(testing::Listing::LPU, tgepa, tmapa, rscpar, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(rscpar[0], -1.0);
    for (int k = 1; k < 12; ++k) EXPECT_EQ(rscpar[k], 0.0) << k + 1;
}

TEST(ElementData, BoxBeamsOfOneSectionAndMaterialShareTheirDentCapacities) {
    // four thin-walled box beams of one section (walls buckle below yield): beams 1, 2 and 4 of
    // material 1, beam 3 of a material with a lower modulus (other buckled moments); every beam's
    // twelve words are those RSINIT gives for its own section and material, wherever the beams of
    // one pair stand in the element order
    const std::string model = "CZERIN   1 0 0 0  0 1.0 1.0 1 0.1\n"
                              "NODE     1   0.0  0.0  0.0  1 1 1 1 1 1\n"
                              "NODE     2  10.0  0.0  0.0\n"
                              "NODE     3  20.0  0.0  0.0\n"
                              "NODE     4  30.0  0.0  0.0\n"
                              "NODE     5  40.0  0.0  0.0\n"
                              "BOX      2   0.6 0.008 0.008 0.008 0.6\n"
                              "MATERIAL 1   1  2.1E11  0.3  3.55E8  7850.0\n"
                              "MATERIAL 3   1  0.7E11  0.3  3.55E8  7850.0\n"
                              "BEAM     1   1  2  1  2\n"
                              "BEAM     2   2  3  1  2\n"
                              "BEAM     3   3  4  3  2\n"
                              "BEAM     4   4  5  1  2\n"
                              "NODELOAD 1   5  0.0  0.0  -1.0E5\n";
    ElementRun run(model);
    ASSERT_EQ(run.dtgend(), 0) << run.listing();
    const double* tgepa = &ar_ref<double>(run.IW(), run.RW(), "TGEPA")(1);
    const double* tmapa = &ar_ref<double>(run.IW(), run.RW(), "TMAPA")(1);
    for (int e = 1; e <= 4; ++e) {
        const int g = run.n("MELGEO", e), m = run.n("MELMAT", e);
        double want[12];
        int ierr = 0;
        RSINIT(testing::Listing::LPU, tgepa + static_cast<long>(MAXDIM.MXGEPR) * (g - 1),
               tmapa + static_cast<long>(MAXDIM.MXMAPR) * (m - 1), want, ierr);
        ASSERT_EQ(ierr, 0);
        ASSERT_GT(want[0], 0.0) << "the box has a dent range";
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(run.r("RSCPAR", static_cast<std::int64_t>(MAXDIM.MXRSCP) * (e - 1) + k + 1), want[k])
                << "element " << e << " word " << k + 1;
    }
    bool differs = false; // beam 3's material gives other words than beam 1's
    for (int k = 1; k <= 12; ++k)
        differs = differs || run.r("RSCPAR", MAXDIM.MXRSCP * 2L + k) != run.r("RSCPAR", k);
    EXPECT_TRUE(differs);
}

TEST(ElementData, GravityOfTheBeamAndOfTheNodalMasses) {
    // GRAVITY (0, 0, -9.81) in load case 1: the tube's weight per length A rho g at both ends of its
    // line load, and the node mass 2 (NODEMASS 2 2.0 3.0: translations 2) as a nodal force
    ElementRun run(one_beam("10.0 0.0 0.0", "", "GRAVITY  1  0.0  0.0  -9.81\nNODEMASS 2  2.0  3.0\n"));
    ASSERT_EQ(run.dtgend(), 0) << run.listing();
    const double A = M_PI / 4.0 * (0.5 * 0.5 - 0.46 * 0.46), w = A * 7850.0 * -9.81;
    // load case 1 follows the increment block: words 7-12 of the one element, 13-24 of the two nodes
    const double line[6] = {0, 0, w, 0, 0, w};
    for (int k = 1; k <= 6; ++k) EXPECT_NEAR(run.r("DLOADI", 6 + k), line[k - 1], 1e-7 * std::fabs(w)) << k;
    EXPECT_NEAR(run.r("CLOADI", 12 + 6 + 3), -1.0e5 + 2.0 * -9.81, 1e-9);
    EXPECT_EQ(run.r("CLOADI", 12 + 3), 0.0) << "node 1 has no mass";
    EXPECT_EQ(run.get("NMASND"), 1);
    EXPECT_EQ(run.n("MPMASS", 1), 2);
}

// A zero density where the run needs a mass or a weight is named once a run for each material and
// purpose: the mass matrices of every step and the weight of every load case ask again.
TEST(ElementData, ZeroDensityNamedOncePerMaterialAndPurpose) {
    const std::string mass = "\n   *** WARNING **  Density is zero  : material        7, its beams have no mass\n";
    const std::string weight =
        "\n   *** WARNING **  Density is zero  : material        7, its beams have no weight under GRAVITY\n";
    const std::string other = "\n   *** WARNING **  Density is zero  : material        9, its beams have no mass\n";
    const std::string text = testing::capture_text(testing::Listing::LPU, [] {
        for (int pass = 0; pass < 3; ++pass) {
            ZeroDensityNote(testing::Listing::LPU, 7, true);
            ZeroDensityNote(testing::Listing::LPU, 7, false);
            ZeroDensityNote(testing::Listing::LPU, 9, true);
        }
    });
    EXPECT_EQ(text, mass + weight + other);
}

} // namespace
} // namespace zerin
