// End of step of the fibre beam: the converged state takes the current one, strain results and mean
// utilisations by hand.
#include "elements/fibre/beam_final_update.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "elements/fibre/beam_history.hpp"
#include "elements/fibre/beam_record.hpp"
#include "fibre_fixture.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

// Four points at (+-0.1, 0) and (0, +-0.2), areas 1, 2, 3, 4.
const std::vector<double> kPts = {0.1, 0.0, 1.0, -0.1, 0.0, 2.0, 0.0, 0.2, 3.0, 0.0, -0.2, 4.0};

// Sets strain and utilisation of point P at station S of block A.
void point(testing::FibreBar& B, int S, int P, double EPS, double U) {
    double* st = B.rec().state(B.rec().blockA(), S, P);
    st[5] = EPS;
    st[0] = U;
}

TEST(FinalUpdate, ElasticBeamHasNoStrainResultsAndMinusOneUtilisations) {
    testing::FibreBar bar(3, kPts, 2, 1e-3);
    std::array<double, 20> relpa{}, elstra{};
    elstra.fill(5.0);
    int e = 0;
    Beam13(bar.h.data(), relpa.data(), elstra.data(), testing::Listing::LPU, e);
    EXPECT_EQ(e, 0);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(elstra[k], 0.0) << k;
    for (int k = 7; k < 13; ++k) EXPECT_EQ(relpa[k], -1.0) << k;
}

TEST(FinalUpdate, RollsTheStateAndFitsTheStrainsOverTheSection) {
    testing::FibreBar bar(3, kPts, 20, 1e-3);
    const int code = ExtPtCode(4, kPts.data());
    EXPECT_EQ(code, 2010403); // min y point 2, max y 1, min z 4, max z 3
    bar.rec().w(39) = code;
    // Station 1: the same strain everywhere; station 2: a plane eps = 1e-3 + 0.01 y - 0.02 z;
    // station 3: all compressed.
    for (int p = 1; p <= 4; ++p) {
        const double y = kPts[3 * (p - 1)], z = kPts[3 * (p - 1) + 1];
        point(bar, 1, p, 2e-3, 0.5);
        point(bar, 2, p, 1e-3 + 0.01 * y - 0.02 * z, 1.0);
        point(bar, 3, p, -1e-3, p == 1 ? 1.0 : 0.0);
    }
    std::array<double, 20> relpa{}, elstra{};
    int e = 0;
    Beam13(bar.h.data(), relpa.data(), elstra.data(), testing::Listing::LPU, e);
    ASSERT_EQ(e, 0);
    const double hand[12] = {2e-3, 1e-3 + 0.004, 0.0, // largest tensile strain per station
                             2e-3, 0.0,          0.0, // station 1: mean, no gradient
                             1e-3, 0.01,         -0.02, -1e-3, 0.0, 0.0};
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(elstra[k], hand[k], 1e-15) << k + 1;
    // Area-weighted utilisations: station 1 0.5, station 3 1/10.
    EXPECT_NEAR(relpa[7], -0.5, 1e-15);
    EXPECT_NEAR(relpa[8], -0.9, 1e-15);
    EXPECT_NEAR(relpa[9], -0.7, 1e-15);
    EXPECT_NEAR(relpa[12], -0.7, 1e-15);
    const BeamRecord r = bar.rec();
    for (const double *a = r.blockA(), *b = r.blockB(); a < r.forces(); ++a, ++b) ASSERT_EQ(*a, *b);
}

TEST(FinalUpdate, OnlyThreeStationsFitTheStrainWords) {
    testing::FibreBar bar(5, kPts, 20, 1e-3);
    bar.rec().w(39) = ExtPtCode(4, kPts.data());
    for (int s = 1; s <= 5; ++s)
        for (int p = 1; p <= 4; ++p) point(bar, s, p, 1e-3 * s, 0.0);
    std::array<double, 20> elstra{};
    elstra.fill(7.0);
    std::array<double, 20> relpa{};
    int e = 0;
    Beam13(bar.h.data(), relpa.data(), elstra.data(), testing::Listing::LPU, e);
    EXPECT_EQ(e, 0);
    EXPECT_NEAR(elstra[2], 3e-3, 1e-15);
    EXPECT_NEAR(elstra[9], 3e-3, 1e-15); // station 3 fit mean
    for (int k = 12; k < 20; ++k)
        EXPECT_EQ(elstra[k], 7.0) << "word " << k + 1 << " belongs to the next element";
}

TEST(FinalUpdate, FitOfCoincidingExtremePointsHasNoGradient) {
    // One point only: every extreme is the same point.
    const double pts[3] = {0.0, 0.0, 1.0};
    const double v[1] = {2e-3};
    std::array<double, 12> res{};
    SecFit3(1, 1, pts, ExtPtCode(1, pts), v, res.data());
    EXPECT_EQ(res[3], 2e-3);
    EXPECT_EQ(res[4], 0.0);
    EXPECT_EQ(res[5], 0.0);
}

TEST(FinalUpdate, BarAndLinkKeepTheLargestTensileStrain) {
    for (bool link : {false, true}) {
        testing::FibreBar bar(3, {0.0, 0.0, 1.0}, 20, 0.0);
        point(bar, 1, 1, -2e-3, 0.0);
        point(bar, 2, 1, 1e-3, 0.0);
        point(bar, 3, 1, 4e-4, 0.0);
        std::array<double, 20> relpa{}, elstra{};
        int e = 0;
        if (link)
            Beam53(bar.h.data(), relpa.data(), elstra.data(), testing::Listing::LPU, e);
        else
            Beam33(bar.h.data(), relpa.data(), elstra.data(), testing::Listing::LPU, e);
        EXPECT_EQ(e, 0);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(elstra[k], 1e-3);
        // In compression alone the result is 0.
        point(bar, 2, 1, -1e-3, 0.0);
        point(bar, 3, 1, -1e-3, 0.0);
        Beam33(bar.h.data(), relpa.data(), elstra.data(), testing::Listing::LPU, e);
        EXPECT_EQ(elstra[0], 0.0);
    }
}

// The largest tensile point strain of a state block (6 words a station, then NCOMP words a point,
// the strain in word 6), for the bar (kind 3) and the link (kind 5): the largest positive strain over
// every station and point, 0 in compression alone and 0 for states without strains (NCOMP < 20).
TEST(FinalUpdate, LargestTensileStrainOfAStateBlock) {
    constexpr int nis = 2, nip = 3, ncomp = 20;
    std::vector<double> sa(6 * nis + nis * nip * ncomp, 0.0);
    auto strain = [&](int station, int pt, double v) {
        sa[6 * nis + ((station - 1) * nip + pt - 1) * ncomp + 5] = v;
    };
    strain(1, 1, -3e-3);
    strain(1, 3, 2e-4);
    strain(2, 2, 7e-4);
    strain(2, 3, -1e-2);
    for (auto* kind : {&Beam33a, &Beam53a}) {
        double emax = -1;
        int e = 0;
        kind(nis, nip, ncomp, sa.data(), emax, testing::Listing::LPU, e);
        EXPECT_EQ(emax, 7e-4);
        kind(nis, nip, 19, sa.data(), emax, testing::Listing::LPU, e);
        EXPECT_EQ(emax, 0.0);
        EXPECT_EQ(e, 0);
    }
    std::vector<double> compressed(sa.size(), 0.0);
    compressed[6 * nis + 5] = -1e-3;
    double emax = -1;
    int e = 0;
    Beam53a(nis, nip, ncomp, compressed.data(), emax, testing::Listing::LPU, e);
    EXPECT_EQ(emax, 0.0);
}

TEST(FinalUpdate, AnUnusedRecordIsAnError) {
    testing::Listing out(testing::Listing::LPU);
    testing::FibreBar bar(3, kPts, 20, 1e-3);
    bar.h[0] = -bar.h[0];
    std::array<double, 20> relpa{}, elstra{};
    int e = 0;
    Beam33(bar.h.data(), relpa.data(), elstra.data(), testing::Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"*** ERROR IN Beam33 ***"}));
}

} // namespace
} // namespace zerin
