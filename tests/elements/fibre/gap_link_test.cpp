// Gap and slack link against hand values: the opening, the smoothed stiffness over the first
// hundredth of the length, the length history and its factor.
#include "elements/fibre/gap_link.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "elements/fibre/beam_record.hpp"
#include "support/listing.hpp"
#include "support/vector_views.hpp"

namespace zerin {
namespace {

constexpr double kL = 4.0, kK = 1.0e6;

// A link along x from the origin to (L, 0, 0); node 2 moved by DU along x.
struct Link {
    std::vector<double> h;
    std::array<double, 10> pmat{};
    std::array<double, 12> u{};
    std::array<double, 18> tnrot{};
    std::array<int, 2> mnpc{1, 2}, mpmnpc{1, 3};
    std::vector<double> timhst;

    Link(int MODE, double G, int HIST = 0) {
        h.assign(beam_record_length(3, 1, 2), 0.0);
        beam_record_layout(h.data(), 3, 1, 2); // first word negative: not used yet
        BeamRecord r{h.data()};
        r.w(14) = r.w(40) = kL;
        r.w(20) = kL;
        r.w(38) = 13; // a link with slack
        r.w(39) = HIST;
        for (int i = 0; i < 3; ++i) r.w(29 + 4 * i) = 1.0, tnrot[4 * i] = tnrot[9 + 4 * i] = 1.0;
        pmat = {double(MODE), kK, G, 0, 0, 0, 0, 0, 0, 0};
    }
    LinkElement element() {
        LinkElement E;
        E.IEL = 1;
        E.PMAT = pmat.data();
        E.MNPC = testing::view_of(mnpc);
        E.MPMNPC = testing::view_of(mpmnpc);
        E.U = testing::view_of(u);
        E.TNROT = testing::view_of(tnrot);
        E.TIME = 1.0;
        E.TIMHST = testing::view_of(timhst);
        E.MXTHST = static_cast<int>(timhst.size());
        return E;
    }
    // Force at end 2 and stiffness K(1,1) of GAPBAR for material type MTYP.
    void gapbar(int MTYP, double& F, double& K, int& e) {
        BeamRecord r{h.data()};
        std::array<double, 144> k{};
        std::array<double, 12> f{};
        const FibreBeamNodes nodes{
            .TNOD1 = tnrot.data(), .TNOD2 = tnrot.data() + 9, .UT1 = u.data(), .UT2 = u.data() + 6};
        GAPBAR(0, testing::Listing::LPU, 1, 1, MTYP, link_member(r), pmat.data(), nodes, k.data(), f.data(),
               0, 0, e);
        F = f[6];
        K = k[0];
        EXPECT_EQ(f[0], -f[6]);
        EXPECT_EQ(k[6], -k[0]);
    }
};

TEST(GapLink, OpeningForceAndStiffness) {
    struct Case {
        const char* what;
        int mtyp, mode;
        double g, du, F, K;
    };
    const double h = kL / 100;
    const std::vector<Case> cases = {
        // Slack link of gap 0.01, open by d = Lc/200 = (L + g + d)/200: half a hundredth of its length.
        {"slack, half smoothing", 13, 1, 0.01, 0.01 + (kL + 0.01) / 199, 0, 0},
        {"slack, beyond smoothing", 13, 1, 0.01, 0.01 + 0.1, kK * 0.1, kK},
        {"slack, shorter than L + g", 13, 1, 0.01, 0.005, 0, 0},
        {"slack link of given length", 13, 2, 3.9, 0.0, kK * 0.1, kK},
        // Compression gap of 0.01: closed by 0.05 beyond the gap.
        {"gap, closed", 12, 1, 0.01, -0.06, -kK * 0.05, kK},
        {"gap, open", 12, 1, 0.01, -0.005, 0, 0},
        {"gap of given length", 12, 2, 4.1, 0.0, -kK * 0.1, kK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Link l(c.mode, c.g);
        l.u[6] = c.du;
        double F = 0, K = 0;
        int e = 0;
        l.gapbar(c.mtyp, F, K, e);
        EXPECT_EQ(e, 0);
        if (std::string(c.what) == "slack, half smoothing") {
            // d = Lc/200: k (d/h)^2 = k/4 and F = k Lc/800.
            const double Lc = kL + c.du;
            EXPECT_NEAR(K, kK / 4, 1e-6 * kK);
            EXPECT_NEAR(F, kK * Lc / 800, 1e-6);
        } else {
            EXPECT_NEAR(F, c.F, 1e-6 * kK * h);
            EXPECT_NEAR(K, c.K, 1e-6 * kK);
        }
    }
}

TEST(GapLink, WrongTypeOrModeIsAnError) {
    for (const auto& [mtyp, mode] : {std::pair{11, 1}, std::pair{13, 3}}) {
        Link l(mode, 0.0);
        double F = 0, K = 0;
        int e = 0;
        l.gapbar(mtyp, F, K, e);
        EXPECT_EQ(e, -1);
    }
}

// A constant history of value F: a point table (type 1) with two points.
std::vector<double> constant(double F) {
    return {1, 2, 0.0, F, 10.0, F};
}

TEST(GapLink, LengthHistoryScalesLengthOrGapAndStiffness) {
    // f = 1, mode 1: the reference length doubles and the stiffness halves.
    Link l(1, 0.0, 1);
    l.timhst = constant(1.0);
    BeamRecord r{l.h.data()};
    l.h[0] = std::fabs(l.h[0]);
    l.u[6] = kL + 0.2; // stretched to 2 L + 0.2: open by 0.2
    std::array<double, 144> K{};
    std::array<double, 12> F{}, S{};
    int e = 0;
    Beam51(l.element(), K.data(), S.data(), l.h.data(), F.data(), 0, testing::Listing::LPU, e);
    ASSERT_EQ(e, 0);
    EXPECT_DOUBLE_EQ(r.w(14), 2 * kL);
    EXPECT_DOUBLE_EQ(r.w(15), kK / 2);
    EXPECT_NEAR(K[0], kK / 2, 1e-6);
    EXPECT_NEAR(F[6], kK / 2 * 0.2, 1e-6);
    EXPECT_NEAR(S[6], -F[6], 1e-9); // no stored forces yet
    // The update uses the halved stiffness as well.
    std::array<double, 12> G{};
    int ev = -1;
    Beam52(l.element(), G.data(), ev, l.h.data(), testing::Listing::LPU, e);
    EXPECT_EQ(ev, 0);
    EXPECT_NEAR(G[6], kK / 2 * 0.2, 1e-6);
    EXPECT_NEAR(r.forces()[6], G[6], 1e-12);

    // Mode 2: the given length scales with 1 + f.
    Link m(2, 2.0, 1);
    m.timhst = constant(1.0);
    m.h[0] = std::fabs(m.h[0]);
    m.u[6] = 0.5; // length 4.5 against 4.0
    Beam51(m.element(), K.data(), S.data(), m.h.data(), F.data(), 0, testing::Listing::LPU, e);
    EXPECT_DOUBLE_EQ(BeamRecord{m.h.data()}.w(16), 4.0);
}

TEST(GapLink, AHistoryFactorOfMinusOneIsRefused) {
    testing::Listing out(testing::Listing::LPU);
    Link l(1, 0.0, 1);
    l.timhst = constant(-1.0);
    l.h[0] = std::fabs(l.h[0]);
    std::array<double, 144> K{};
    std::array<double, 12> F{}, S{};
    int e = 0;
    Beam51(l.element(), K.data(), S.data(), l.h.data(), F.data(), 0, testing::Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has("*** ERROR IN Beam51 ***"));
    for (double k : K) EXPECT_TRUE(std::isfinite(k));
}

TEST(GapLink, AnUnusedRecordIsRefused) {
    testing::Listing out(testing::Listing::LPU);
    Link l(1, 0.0);
    std::array<double, 12> F{};
    int e = 0, ev = 0;
    Beam52(l.element(), F.data(), ev, l.h.data(), testing::Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"*** ERROR IN Beam52 ***"}));
}

} // namespace
} // namespace zerin
