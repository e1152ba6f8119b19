// Element data of a restart: beam lengths and axes from the recalled coordinates, member failures
// counted once at their nodes, half-member frames, and which springs get their axes reset.
#include "analysis/restart_element_data.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/control_blocks.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

using testing::ModelSpace;

constexpr int kRextra = 552; // words of a mid-node record

// Five elements on four nodes: two beams (types 15, material kind 1) recalled with states s1 and
// s2, then a spring of type 48 (global axes), a spudcan spring 181 and a spring 49 with axis system 1.
struct Restart : ModelSpace {
    void model(int s1, int s2) {
        SIZCTL.NEL = 5;
        SIZCTL.NNP = 4;
        SIZCTL.NIMPG = 0;
        SIZCTL.NSHELL = 0;
        SIZCTL.NCEQ = 0;
        MAXDIM.MXELRE = 2;
        // a run with iterations: its spudcans carry no forces from step to step, so the restart reads
        // none of their result words (the fixture's records hold two words only)
        SIZCTL.ITMAX = 1;
        MAXDIM.MXELRX = kRextra;
        setr("SizIndef", 0.0);
        put("MELTYP", std::vector<int>{15, 15, 48, 181, 49});
        put("MELMAT", std::vector<int>{1, 1, 2, 2, 2});
        put("MATYP", std::vector<int>{1, 5});
        put("MPMNPC", std::vector<int>{1, 3, 5, 6, 7, 8});
        put("MNPC", std::vector<int>{1, 2, 2, 3, 4, 4, 4});
        put("MMFAIL", std::vector<int>{s1, -s2, 0, 0, 0});
        put("TCOORD", std::vector<double>{0, 0, 0, 6, 8, 0, 6, 8, 10, 0, 0, 0});
        put("YLOC", std::vector<double>{0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        put("RELPA", std::vector<double>(10, -1.0));
        put("TROT", std::vector<double>(45, 9.0));
        put("RINDEF", std::vector<double>(60, 0.0));
        put("UL", std::vector<double>(60, 0.0));
        put("MNFNP", std::vector<int>{s1 == 3 ? 1 : 0, s1 == 3 ? 1 : 0, 0, 0}); // as recalled
        put("MELLOC", std::vector<int>{0, 0, 0, 0, 1});
        put("RNTRAN", std::vector<double>{0, 1, 0, -1, 0, 0, 0, 0, 1});
        put("MPXTRA", std::vector<int>{0, 1, 0, 0, 0});
        std::vector<double> rextra(kRextra, 0.0);
        rextra[8] = 0.3; // mid node of member 2 off its chord by 0.3 along local z
        put("REXTRA", rextra);
    }
    std::vector<double> trot(int iel) {
        const double* t = reals("TROT") + 9 * (iel - 1);
        return std::vector<double>(t, t + 9);
    }
};

TEST_F(Restart, BeamsGetLengthAndAxesFromTheRecalledCoordinates) {
    model(0, 0);
    Restart_ElmData(ws.IW(), ws.RW(), kLpu, ierr);
    ASSERT_EQ(ierr, 0) << out.text();
    EXPECT_NEAR(reals("RELPA")[0], 10.0, 1e-12);
    EXPECT_NEAR(reals("RELPA")[2], 10.0, 1e-12);
    // member 1 along (0.6, 0.8, 0), reference z: y = (0, 0, 1), z = ex x y = (0.8, -0.6, 0); by columns
    const std::vector<double> t1 = {0.6, 0, 0.8, 0.8, 0, -0.6, 0, 1, 0};
    // member 2 along global z, reference x: y = (1, 0, 0), z = (0, 1, 0)
    const std::vector<double> t2 = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    for (int k = 0; k < 9; ++k) {
        EXPECT_NEAR(trot(1)[k], t1[k], 1e-12) << k;
        EXPECT_NEAR(trot(2)[k], t2[k], 1e-12) << k;
    }
}

TEST_F(Restart, MemberFailuresAreCountedOnceAtTheirNodes) {
    struct Case {
        int s1, s2;
        std::vector<int> mnfnp;
    };
    // state 3: hinges at both ends; 1 and 2 one end; 4 (mid node, no end failure) none; 8 both.
    const Case cases[] = {
        {3, 0, {1, 1, 0, 0}}, {1, 2, {1, 0, 1, 0}}, {3, 4, {1, 1, 0, 0}}, {0, 8, {0, 1, 1, 0}}};
    for (const Case& c : cases) {
        model(c.s1, c.s2);
        ierr = 0;
        Restart_ElmData(ws.IW(), ws.RW(), kLpu, ierr);
        ASSERT_EQ(ierr, 0);
        const int* m = ints("MNFNP");
        EXPECT_EQ(std::vector<int>(m, m + 4), c.mnfnp) << "states " << c.s1 << ", " << c.s2;
    }
}

TEST_F(Restart, AMemberWithAMidNodeGetsItsHalfFramesAndMeanHalfLength) {
    model(0, 4);
    Restart_ElmData(ws.IW(), ws.RW(), kLpu, ierr);
    ASSERT_EQ(ierr, 0);
    // halves (5, 0, 0.3) and (5, 0, -0.3): |h| = sqrt(25.09) each
    const double n = std::sqrt(25.09);
    EXPECT_NEAR(reals("RELPA")[2], n, 1e-12);
    const double* ax = reals("REXTRA") + 534;
    // stored by columns with the half's axes x = h/|h|, y, z as rows, as the beam's stiffness and the
    // frame update read them (the restart wrote them by rows: a tilted half turned the wrong way)
    const std::vector<double> half1 = {5 / n, 0, -0.3 / n, 0, 1, 0, 0.3 / n, 0, 5 / n};
    const std::vector<double> half2 = {5 / n, 0, 0.3 / n, 0, 1, 0, -0.3 / n, 0, 5 / n};
    for (int k = 0; k < 9; ++k) {
        EXPECT_NEAR(ax[k], half1[k], 1e-12) << "half 1 word " << k;
        EXPECT_NEAR(ax[9 + k], half2[k], 1e-12) << "half 2 word " << k;
    }
}

TEST_F(Restart, AMemberImperfectionIsRebuiltIntoRINDEFAndTheRecalledDisplacementsStay) {
    model(0, 0);
    SIZCTL.NIMPG = 1;
    put("MELIMP", std::vector<int>{1, 0, 0, 0, 0});
    put("MIMPTY", std::vector<int>{0});                            // half sine wave
    put("TIMPER", std::vector<double>{0.0, 0.001, 0.0, 0.0, 0.0}); // angle 0, amplitude L/1000
    reals("UL")[4] = 0.5;                                          // recalled end-1 rotation
    Restart_ElmData(ws.IW(), ws.RW(), kLpu, ierr);
    ASSERT_EQ(ierr, 0) << out.text();
    // end rotations of the half sine: +-(a pi / L) with a = L/1000, about local y (angle 0)
    const double r = 0.001 * 3.1415927410125732;
    const double* rindef = reals("RINDEF");
    EXPECT_NEAR(rindef[4], r, 1e-12);
    EXPECT_NEAR(rindef[10], -r, 1e-12);
    EXPECT_EQ(rindef[5], 0.0);
    EXPECT_EQ(reals("UL")[4], 0.5) << "the recalled displacements are not replaced by the shape";
}

TEST_F(Restart, OnlySpringsOfTypes48_18_49GetTheirAxesReset) {
    model(0, 0);
    Restart_ElmData(ws.IW(), ws.RW(), kLpu, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(trot(3), (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1})) << "type 48, global axes";
    EXPECT_EQ(trot(4), std::vector<double>(9, 9.0)) << "type 181 keeps the recalled axes";
    EXPECT_EQ(trot(5), (std::vector<double>{0, 1, 0, -1, 0, 0, 0, 0, 1})) << "type 49, axis system 1";
}

} // namespace
} // namespace zerin
