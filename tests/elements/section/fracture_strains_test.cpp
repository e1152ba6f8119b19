// Fibre strains for the strain fracture criterion: plastic lengths and curvatures of an I-section by
// hand, the fibre values, a beam without a mid node, the dent reduction, and a tube strain whose
// root is complex.
#include "elements/section/fracture_strains.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

// I-section 1.0 high, flanges 0.4 x 0.03, web 0.02; L 5, fy 300, E 2e5: e_y = 1.5e-3, 2 e_y = 0.003.
const double kGeo[20] = {1.0, 0.02, 0.4, 0.03, 0.4, 0.03};
constexpr double kL = 5.0, kFractureStrainsFy = 300.0, kE = 2.0e5;

TEST(FractureStrains, IPlasticLengthsAndCurvatures) {
    const struct {
        const char* what;
        double M; // My at both ends
        double rot;
        double str2; // minus the y curvature at end 1
    } cases[] = {
        {"unloaded end: plastic length L, (0.05/5 - 0.003)", 0.0, 0.05, -(0.01 - 0.003)},
        {"equal end moments: c 0.5, length max(0.5 L/9, h/2) = 0.5", 1.0, 0.05, -(0.1 - 0.003)},
        {"curvature 0.002 below 2 e_y counts 0", 0.0, 0.01, 0.0},
        {"negative curvature moved up by 2 e_y", 0.0, -0.05, 0.01 - 0.003},
    };
    for (const auto& c : cases) {
        double U[12] = {}, F[12] = {}, S[6];
        U[0] = -0.01; // end-1 axial plastic displacement: -(-0.01)/5
        U[4] = c.rot;
        F[4] = F[10] = c.M;
        int e = 0;
        GTSTRA(U, F, kL, 2, kGeo, kFractureStrainsFy, kE, 5.0, S, Listing::LPU, e);
        EXPECT_EQ(e, 0) << c.what;
        EXPECT_NEAR(S[2], c.str2, 1e-15) << c.what;
        EXPECT_NEAR(S[1], 0.0, 1e-15) << c.what;
        if (c.M == 0.0) {
            EXPECT_NEAR(S[0], 0.002, 1e-15) << c.what;
        }
    }
}

TEST(FractureStrains, BeamWithoutMidNodeHasNoMidspanStrain) {
    std::vector<double> tfle(12, 0.0), upl(12, 0.0), relpa(20, 0.0), geo(kGeo, kGeo + 20), mid(6, 0.0);
    upl[0] = -0.01, upl[4] = 0.05, upl[10] = 0.05;
    relpa[0] = kL, relpa[3] = kE, relpa[5] = kFractureStrainsFy, relpa[13] = kL;
    const std::int32_t mpevec[] = {1}, melgeo[] = {1}, mgetyp[] = {2}, meltyp[] = {15}, mmfail[] = {1},
                       mpstra[] = {1};
    StrainArrays A{tfle.data(), mpevec,  upl.data(), relpa.data(), 20,         geo.data(), 20, melgeo, mgetyp,
                   meltyp,      nullptr, mmfail,     mid.data(),   mid.data(), nullptr,    25, mpstra};
    std::vector<double> s(12, 9.0);
    int e = 0;
    STRA00(A, -1, s.data(), 1, 1, Listing::LPU, e);
    EXPECT_EQ(e, 0);
    // end 1 (0.002, 0, -0.007): 0.002 + 0.5 x 1.0 x 0.007; end 2 (0, 0, 0.007): 0.5 x 0.007
    EXPECT_NEAR(s[0], 0.002 + 0.0035, 1e-15);
    EXPECT_EQ(s[1], 0.0);
    EXPECT_NEAR(s[2], 0.0035, 1e-15);
    EXPECT_NEAR(s[3 + 2], -0.007, 1e-15) << "the section strains follow";
}

TEST(FractureStrains, FibreValues) {
    const double t[3] = {0.001, 0.01, -0.02};
    // tube of diameter 0.5: 0.001 +- 0.25 x 0.02 and +- 0.25 x 0.01
    const double tube[20] = {0, 0.5};
    EXPECT_NEAR(FIBSIG(t, 1, tube, 0), 0.006, 1e-15);
    EXPECT_NEAR(FIBSIG(t, 1, tube, 1), 0.006, 1e-15);
    const double tn[3] = {-0.01, 0.0, 0.0};
    EXPECT_NEAR(FIBSIG(tn, 1, tube, 0), -0.01, 1e-15);
    EXPECT_NEAR(FIBSIG(tn, 1, tube, 1), 0.01, 1e-15);
    EXPECT_EQ(FIBSIG(t, 5, tube, 0), 0.001) << "other sections: no fibre distance";
    EXPECT_EQ(FIBSIG(t, 1, tube, 2), 0.0);
}

TEST(FractureStrains, DentReduction) {
    const struct {
        const char* what;
        double flag1, flag2;
        double u1; // end-1 axial after
    } cases[] = {
        {"end 1 dented", 1.0, 0.0, 0.5},
        {"end 2 dented", 0.0, 1.0, 1.0},
        {"a flag that names neither end: nothing halved", 2.0, 0.0, 1.0},
    };
    for (const auto& c : cases) {
        double td[25] = {0.05}; // dent depth 0.05 at end 1 of a tube of diameter 0.5
        td[22] = c.flag1, td[23] = c.flag2;
        double U[12];
        std::fill_n(U, 12, 1.0);
        int e = 0;
        STRDNT(td, 0.5, 1, 1, U, Listing::LPU, e);
        EXPECT_EQ(U[0], c.u1) << c.what;
        EXPECT_EQ(U[6], c.flag2 == 1.0 ? 0.5 : 1.0) << c.what;
        EXPECT_NEAR(U[4], c.u1 * 0.512, 1e-15) << c.what << ": (1 - 0.05/0.25)^3";
        EXPECT_EQ(U[10], U[6]) << c.what;
    }
}

TEST(FractureStrains, ComplexTubeStrainIsAFailureOnEveryUnit) {
    // a negative measure in the hardening range has no real root
    for (int unit : {Listing::LPU, -321}) {
        Listing out;
        int e = 0;
        const double s = STRAN2(-0.05, 1.5e-3, 0.03, 0.15, 390.0, 90.0, 1.0, 0.1, unit, e);
        EXPECT_EQ(e, -1) << unit;
        EXPECT_EQ(s, 0.0);
        EXPECT_EQ(out.has("ATTEMPT TO CALCULATE SQUARE ROOT OF A NEGATIVE NUMBER"), unit > 0);
    }
    // elastic range: e_y/(1 - c), c = 2.33 x 0.001 x 0.1/(1.5e-3 x 1)
    int e = 0;
    const double c = 2.33 * 0.001 * 0.1 / 1.5e-3;
    EXPECT_NEAR(STRAN2(0.001, 1.5e-3, 0.03, 0.15, 390.0, 90.0, 1.0, 0.1, Listing::LPU, e), 1.5e-3 / (1 - c),
                1e-15);
}

} // namespace
} // namespace zerin
