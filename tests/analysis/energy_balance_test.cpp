// Energy balance of a step against hand values: the elastic cantilever step (1/2 P delta), the
// plastic work floor, prescribed displacements, and a run without equilibrium iterations.
#include "analysis/energy_balance.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

using testing::ModelSpace;

constexpr double P = 1.0e4;        // tip load, N (downwards)
constexpr double delta = 0.018325; // tip deflection of the 10 m tube cantilever, m
constexpr double theta = 2.7364e-3;
constexpr double L = 10.0;

// One beam (type 15) from the fixed node 1 to node 2 after its first step under the full tip load;
// the tip's six equations are 1..6. Optionally a second element (a spring, type 48) at node 2.
struct Energy : ModelSpace {
    void model(bool spring = false) {
        const int nel = spring ? 2 : 1;
        SIZCTL.NEL = nel;
        SIZCTL.NEQ = 6;
        SIZCTL.NNP = 2;
        SIZCTL.IDYNSW = 0;
        MAXDIM.MXELRE = 4;
        seti("NPDOF", 0);
        seti("IQUILM", 0);
        put("MELTYP", spring ? std::vector<int>{15, 48} : std::vector<int>{15});
        put("MPEVEC", spring ? std::vector<int>{1, 13, 19} : std::vector<int>{1, 13});
        std::vector<double> dul(12L * nel, 0.0), f(6 + 12L * nel, 0.0), relpa(4L * nel, 0.0);
        dul[8] = -delta, dul[10] = theta;   // tip w and rotation about y, local = global axes
        f[2] = P, f[4] = -P * L, f[8] = -P; // end forces of the cantilever
        relpa[0] = L;
        put("DUL", dul);
        put("DUPL", std::vector<double>(12L * nel, 0.0));
        put("TFLE", f);
        put("TDFLE", f);
        put("RELPA", relpa);
        put("LAMBAC", std::vector<double>(3L * nel, 0.0));
        put("DU", std::vector<double>{0, 0, 0, 0, 0, 0, 0, 0, -delta, 0, theta, 0});
        put("DUI", std::vector<double>{0, 0, -delta, 0, theta, 0});
        put("R", std::vector<double>{0, 0, -P, 0, 0, 0});
        put("DR2", std::vector<double>{0, 0, -P, 0, 0, 0});
        put("REAC", std::vector<double>{0, 0, P, 0, -P * L, 0, 0, 0, 0, 0, 0, 0});
        put("PREAC", std::vector<double>(12, 0.0));
    }
    double named(const char* n) {
        int e = 0;
        return GTTSTR(ws.mstru, n, kLpu, e);
    }
};

TEST_F(Energy, ElasticCantileverStepStoresHalfPDeltaEverywhereButPlasticAndKinetic) {
    model();
    setr("Wk", 3.0); // kept from earlier: a static run adds nothing to it nor to W
    ENG000(ws.IW(), ws.RW(), kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    const double half = 0.5 * P * delta; // 91.625 N m
    EXPECT_NEAR(named("Wext"), half, 1e-9);
    EXPECT_NEAR(named("Wi"), half, 1e-9);
    EXPECT_NEAR(named("We"), half, 1e-9);
    EXPECT_NEAR(named("W"), half, 1e-9);
    EXPECT_EQ(named("Wp"), 0.0);
    EXPECT_EQ(named("Wpb"), 0.0);
    EXPECT_EQ(named("Wk"), 3.0);
    EXPECT_EQ(reals("PREAC")[2], P) << "the reactions are kept for the next step";
    EXPECT_TRUE(out.lines().empty());
}

TEST_F(Energy, DeformationIncrementsOfABeamAreRelativeToItsChord) {
    // a beam of length 2 lifted by 0.5 at both ends and twisted 0.1 / 0.3, by hand
    std::vector<int> type{15, 48};
    std::vector<double> d(24, 0.0), relpa{2.0, 0.0};
    d[2] = 0.5, d[8] = 0.5; // both ends up by 0.5 along z
    d[3] = 0.1, d[9] = 0.3; // twist 0.1 and 0.3
    d[13] = 7.0;            // the spring's row stays as it is
    ENG001(2, type.data(), d.data(), 1, relpa.data());
    EXPECT_EQ(d[2], -0.25); // d3 := -d9/2
    EXPECT_EQ(d[8], 0.25);  // d9 := d9/2
    EXPECT_EQ(d[4], 0.25);  // d5 + d3/L
    EXPECT_EQ(d[10], 0.25); // d11 + d3/L
    EXPECT_EQ(d[3], 0.0);
    EXPECT_NEAR(d[9], 0.2, 1e-15); // relative twist
    EXPECT_EQ(d[13], 7.0);
}

TEST_F(Energy, PlasticWorkNeverFallsBelowTheBeamsAccumulatedWork) {
    model(true);
    reals("LAMBAC")[0] = 1.5, reals("LAMBAC")[2] = 0.5; // the beam's plastic work now: 2.0
    setr("Wp", 1.0);
    setr("Wpb", 4.0);
    // the spring's plastic deformation against its force: a negative share counts as nothing
    reals("DUPL")[12] = 1.0;
    reals("TFLE")[12] = -30.0;
    ENG000(ws.IW(), ws.RW(), kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(named("Wp"), 2.0) << "Wp + dWp = 1 + (2 - 4) = -1 < Sb = 2";
    EXPECT_EQ(named("Wpb"), 2.0);
    EXPECT_NEAR(named("We"), 0.5 * P * delta - (2.0 - 4.0), 1e-9) << "dWe = dWi - dWp";
}

TEST_F(Energy, PrescribedDisplacementsAddTheMeanReactionTimesTheirIncrement) {
    model();
    seti("NPDOF", 1);
    put("MPDOFS", std::vector<int>{3});
    reals("DU")[2] = 0.01;     // the prescribed dof 3 (node 1, z) moved by 0.01
    reals("PREAC")[2] = 5.0e3; // reaction before the step; REAC(3) = 1.0E4 after it
    ENG000(ws.IW(), ws.RW(), kLpu, ierr);
    EXPECT_NEAR(named("Wext"), 0.5 * P * delta + 0.01 * 0.5 * (P + 5.0e3), 1e-9);
    EXPECT_EQ(reals("PREAC")[2], P);
}

TEST_F(Energy, WithoutEquilibriumIterationsNothingIsComputedOrBooked) {
    model();
    seti("IQUILM", 1);
    setr("W", 7.0);
    ENG000(ws.IW(), ws.RW(), kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(named("W"), 7.0);
    EXPECT_EQ(named("Wext"), 0.0);
    EXPECT_FALSE(ar_opt<double>(ws.IW(), ws.RW(), "DULENG")) << "no scratch booked";
    EXPECT_EQ(reals("PREAC")[2], 0.0);
}

} // namespace
} // namespace zerin
