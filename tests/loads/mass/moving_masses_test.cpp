// Moving masses: the active masses of the weight packages and the change of their weight.
#include "../../analysis/analysis_rig.hpp"
#include "loads/mass/moving_masses.hpp"

#include <vector>

namespace zerin {
namespace {

// One package at node 2: code CODE, 100 kg, history 1 (points (0, 1), (10, 1), (20, 0)).
struct Weights : test::AnalysisRig {
    explicit Weights(int code, double history_type = 1) {
        put("nWghPack", 1);
        put("MxWghtPr", 16);
        put("MXTHST", 8);
        putr("GravAcc", -9.81);
        std::vector<double> w(16, 0.0);
        w[0] = 1, w[1] = 2, w[2] = code, w[3] = 100.0, w[4] = 1;
        reals("WGHTDATA", w);
        reals("TIMHST", {history_type, 3, 0.0, 1.0, 10.0, 1.0, 20.0, 0.0});
        ints("MMOVMASS", {0});
        reals("TMOVMASS", std::vector<double>(6, 0.0));
    }
    std::vector<double> F = std::vector<double>(12, 0.0);
    int load(double t) {
        int e = 0;
        Load_Weight(IW(), RW(), F.data(), t, 0.1, 17, e);
        return e;
    }
};

TEST(MovingMasses, WeightComesAndGoesWithItsHistory) {
    Weights w(10);
    ASSERT_EQ(w.load(5.0), 0);
    EXPECT_EQ(w.geti("nMovMass"), 1);
    EXPECT_EQ(w.integer("MMOVMASS")[0], 2);
    EXPECT_EQ(w.real("TMOVMASS"), (std::vector<double>{100, 100, 100, 0, 0, 0}));
    EXPECT_NEAR(w.F[6 + 2], 100.0 * -9.81, 1e-9); // the vertical weight only
    EXPECT_EQ(w.F[6 + 0], 0.0);
    ASSERT_EQ(w.load(7.0), 0);
    EXPECT_NEAR(w.F[6 + 2], 100.0 * -9.81, 1e-9); // no change, nothing added
    ASSERT_EQ(w.load(20.0), 0);                   // the history is 0: the weight is taken off again
    EXPECT_NEAR(w.F[6 + 2], 0.0, 1e-9);
    EXPECT_EQ(w.real("TMOVMASS"), std::vector<double>(6, 0.0));
}

TEST(MovingMasses, HorizontalMassesGiveNoLoad) {
    Weights w(11);
    ASSERT_EQ(w.load(5.0), 0);
    EXPECT_EQ(w.real("TMOVMASS"), (std::vector<double>{100, 0, 0, 0, 0, 0}));
    EXPECT_EQ(w.F, std::vector<double>(12, 0.0));
    // without a history the package is inactive
    Weights none(10);
    ar_ref<double>(none.IW(), none.RW(), "WGHTDATA")(5) = 0.0;
    ASSERT_EQ(none.load(5.0), 0);
    EXPECT_EQ(none.real("TMOVMASS"), std::vector<double>(6, 0.0));
    EXPECT_EQ(none.F, std::vector<double>(12, 0.0));
}

TEST(MovingMasses, AFailingPackageFailsTheLoad) {
    Weights w(10, 9); // a history of no known type
    EXPECT_EQ(w.load(5.0), -1);
    EXPECT_EQ(w.cap.listing(), "*** ERROR IN LOA_4101 ***\n*** ERROR IN Load_Weight ***\n");
}

} // namespace
} // namespace zerin
