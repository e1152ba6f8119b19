// The spudcan soil model against hand values: the bearing capacity and effective radius of sand
// footings, the half-space stiffness of a rigid circular footing (with the clay's embedment factors),
// the yield surfaces at chosen load points, their gradients against finite differences of their
// values, the elasto-plastic tangent, and the faults of bad soil data.
#include "foundation/spudcan_soil.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;
using V = std::vector<double>;
constexpr double kPi = std::numbers::pi;

// Sand record: R 5, flat, G 1e7 (all three), nu 0.3, phi 30, c 0, gamma' 1e4; defaults of the reader.
V sand_spudcan_soil() {
    V m(50, 0.0);
    m[0] = 1.0; // capacity: computed for a flat footing
    m[1] = 5.0;
    m[2] = 90.0;
    m[3] = m[4] = m[5] = 1.0e7;
    m[6] = 0.3;
    m[7] = 30.0;
    m[8] = 0.0;
    m[9] = 1.0e4;
    m[10] = 1.0; // C8
    m[11] = 0.3; // C1
    m[12] = 1.4; // C7
    m[13] = 0.0; // SNAME form
    m[49] = 8.0;
    return m;
}

// Clay record: VPRE 2e7, R 5, d 5, A_lat 10, G 2e6/3e6/4e6, nu 0.45, su 3e4, alpha 0.75, no suction,
// backfill on, C8 1, C1 0.5, C7 1.
V clay_spudcan_soil() {
    V m(50, 0.0);
    m[0] = 2.0e7;
    m[1] = 5.0;
    m[2] = 5.0;
    m[3] = 10.0;
    m[4] = 2.0e6;
    m[5] = 3.0e6;
    m[6] = 4.0e6;
    m[7] = 0.45;
    m[8] = 3.0e4;
    m[9] = 0.75;
    m[10] = 0.0;
    m[11] = 1.0;
    m[12] = 1.0;
    m[13] = 0.5;
    m[14] = 1.0;
    m[49] = 9.0;
    return m;
}

const double kSpudcanSoilVpre = 31467625.0; // bearing capacity of the flat sand footing (hand value below)

double k(const V& K, int i, int j) {
    return K[static_cast<std::size_t>(i - 1 + 6 * (j - 1))];
}

// Forces with horizontal H (along x), vertical load V, moment Mm (about y), as the element sees them.
V forces(double H, double Vl, double Mm) {
    return {H, 0.0, -Vl, 0.0, Mm, 0.0};
}

// A footing's record with its RELPA filled by the elastic stiffness.
struct Footing {
    V m, relpa = V(20, 0.0), K = V(36, 0.0);
    explicit Footing(V rec) : m(std::move(rec)) {
        int e = 0;
        ELSPST(m.data(), relpa.data(), K.data(), Listing::LPU, e);
        EXPECT_EQ(e, 0);
    }
    double gamma(const V& F, const V& up, int* ierr = nullptr) {
        double g = 0.0;
        int e = 0;
        SPUSEC(0, F.data(), m.data(), relpa.data(), up.data(), g, nullptr, nullptr, 0, Listing::LPU, e);
        if (ierr) *ierr = e;
        return g;
    }
    void gradient(const V& F, const V& up, V& G, V& H) {
        double g = 0.0;
        int e = 0;
        G.assign(6, 0.0);
        H.assign(2, 0.0);
        SPUSEC(1, F.data(), m.data(), relpa.data(), up.data(), g, G.data(), H.data(), 0, Listing::LPU, e);
        EXPECT_EQ(e, 0);
    }
};

// -- effective radius and elastic stiffness --

TEST(SpudcanStiffness, FlatSandFootingOnTheHalfSpace) {
    Listing out;
    Footing f(sand_spudcan_soil());
    // Nq = e^(pi tan 30) tan^2(60) = 18.40112; with c = 0 the capacity is
    // gamma' (Nq - 1) 2.5057476 tan(phi) R^3 = 1e4 x 17.40112 x 2.5057476 x 0.5773503 x 125
    EXPECT_NEAR(f.m[0], kSpudcanSoilVpre, 1.0);
    EXPECT_EQ(f.relpa[3], 5.0);
    EXPECT_EQ(f.relpa[5], f.m[0]);
    const double G = 1e7, R = 5.0, nu = 0.3;
    EXPECT_NEAR(k(f.K, 1, 1), 32 * (1 - nu) * G * R / (7 - 8 * nu), 1e-6 * 2.434783e8);
    EXPECT_NEAR(k(f.K, 1, 1), 2.434783e8, 1e2);
    EXPECT_EQ(k(f.K, 2, 2), k(f.K, 1, 1));
    EXPECT_NEAR(k(f.K, 3, 3), 4 * G * R / (1 - nu), 1e-6 * 2.857143e8); // 2GD/(1 - nu)
    // 8/3 and 16/3 are held in single precision: x (1 + 2.98e-8)
    EXPECT_NEAR(k(f.K, 4, 4) / (8 * G * R * R * R / (3 * (1 - nu))), 1 + 2.98e-8, 1e-10);
    EXPECT_EQ(k(f.K, 5, 5), k(f.K, 4, 4));
    EXPECT_NEAR(k(f.K, 6, 6) / (16 * G * R * R * R / 3), 1 + 2.98e-8, 1e-10);
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j)
            if (i != j) {
                EXPECT_EQ(k(f.K, i, j), 0.0);
            }
    // u3 = V / K33 under half the preload
    EXPECT_NEAR(0.5 * f.m[0] / k(f.K, 3, 3), 0.0550683, 1e-7);
    EXPECT_TRUE(out.lines().empty());
}

V cone() {
    V m = sand_spudcan_soil();
    m[0] = 3.0e7;
    m[2] = 77.0;
    m[8] = 5.0e3;
    return m;
}

TEST(SpudcanStiffness, ConePenetrationAndItsRadiusCheck) {
    Listing out;
    V m = cone();
    double reff = 0.0;
    int e = 0;
    GETRE(m.data(), reff, Listing::LPU, e);
    EXPECT_EQ(e, 0);
    // the fixed point stops at d = 0.901562 (change below 0.001); the root of A d^2 + B d^3 = 3e7 is
    // 0.901532; REFF = d tan(77)
    EXPECT_NEAR(reff, 0.901562 * std::tan(77 * kPi / 180), 2e-6 * 3.9);
    EXPECT_NEAR(reff, 3.90509, 1e-5);
    EXPECT_NEAR(reff / (0.901532 * std::tan(77 * kPi / 180)), 1.0, 3.4e-5);
    EXPECT_EQ(m[0], 3.0e7) << "a cone keeps its capacity";
    // a total radius of 3.5 is smaller than the effective radius: the stiffness fails
    m[1] = 3.5;
    V relpa(20, -7.0), K(36, 0.0);
    ELSPST(m.data(), relpa.data(), K.data(), Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"", "     *** ERROR IN ROUTINE ELSPST ", "",
                                                     "         EFFECTIVE \"FUNDAMENT\" RADIUS IS LARGER THAN",
                                                     "         THE TOTAL RADIUS OF THE SPUDCAN "}));
    EXPECT_EQ(relpa[3], -7.0) << "RELPA is not written";
    EXPECT_EQ(relpa[5], -7.0);
}

TEST(SpudcanStiffness, ClayEmbedmentFactors) {
    const struct {
        double dr;
        int back;
        double fh, fv, fr;
    } cases[] = {
        {1.0, 1, 1.71, 1.41, 2.05},
        {12.0, 1, 2.06, 2.00, 2.41},
        {1.0, 0, 1.44, 1.28, 1.43},
        {0.75, 1, 1.60, 1.31, 1.845}, // halfway between the points at 0.5 and 1
        // Shallow footings start from the surface footing's half-space (factor 1 at d/R 0)
        {0.0, 1, 1.0, 1.0, 1.0},
        {0.0, 0, 1.0, 1.0, 1.0},
        {0.1, 1, 1.098, 1.042, 1.128}, // 1 + 0.2 (f(0.5) - 1)
        {0.1, 0, 1.066, 1.030, 1.056},
    };
    for (const auto& c : cases) {
        double fh = 0, fv = 0, fr = 0;
        spudcan_embedment(c.dr * 4.0, 4.0, c.back, fh, fv, fr);
        EXPECT_NEAR(fh, c.fh, 1e-12) << c.dr;
        EXPECT_NEAR(fv, c.fv, 1e-12) << c.dr;
        EXPECT_NEAR(fr, c.fr, 1e-12) << c.dr;
    }
    // the clay's stiffness: its moduli and the factors at d/R = 1 with backfill
    Listing out;
    Footing f(clay_spudcan_soil());
    const double R = 5.0, nu = 0.45;
    EXPECT_EQ(f.relpa[3], 5.0);
    EXPECT_EQ(f.relpa[5], 2.0e7);
    EXPECT_NEAR(k(f.K, 1, 1), 1.71 * 32 * (1 - nu) * 3e6 * R / (7 - 8 * nu), 1e-4);
    EXPECT_NEAR(k(f.K, 3, 3), 1.41 * 4 * 2e6 * R / (1 - nu), 1e-4);
    EXPECT_NEAR(k(f.K, 4, 4) / (2.05 * 8 * 4e6 * R * R * R / (3 * (1 - nu))), 1 + 2.98e-8, 1e-10);
    EXPECT_NEAR(k(f.K, 6, 6) / (2.05 * 16 * 2e6 * R * R * R / 3), 1 + 2.98e-8, 1e-10);
}

// Bad soil data: a clear message and an error, never a silent NaN or a zero stiffness.
TEST(SpudcanStiffness, BadSoilDataIsRefused) {
    const struct {
        const char* what;
        V m;
        int word; // 1-based
        double value;
        const char* text;
    } cases[] = {
        {"no friction", sand_spudcan_soil(), 8, 0.0,
         "FRICTION ANGLE OF THE SAND MUST LIE BETWEEN 0 AND 90 DEGREES"},
        {"negative friction", sand_spudcan_soil(), 8, -5.0,
         "FRICTION ANGLE OF THE SAND MUST LIE BETWEEN 0 AND 90 DEGREES"},
        {"cone without weight", cone(), 10, 0.0, "PENETRATION OF THE CONE NOT SETTLED AFTER 200 ITERATIONS"},
        {"no soil weight or cohesion", sand_spudcan_soil(), 10, 0.0,
         "VERTICAL CAPACITY (PRELOAD) MUST BE POSITIVE"},
        {"unknown soil code", sand_spudcan_soil(), 50, 7.0, "UNKNOWN SPUDCAN SOIL TYPE CODE"},
        {"clay with a negative embedment", clay_spudcan_soil(), 3, -0.5,
         "EMBEDMENT DEPTH OF THE CLAY SPUDCAN MUST NOT BE NEGATIVE"},
        {"clay without strength", clay_spudcan_soil(), 9, 0.0,
         "SHEAR STRENGTH AND ADHESION FACTOR OF THE CLAY MUST BE"},
        {"Poisson's number 0.9", sand_spudcan_soil(), 7, 0.9,
         "SOIL MODULI OR POISSONS NUMBER GIVE NO POSITIVE STIFFNESS"},
        {"negative modulus", clay_spudcan_soil(), 6, -1.0,
         "SOIL MODULI OR POISSONS NUMBER GIVE NO POSITIVE STIFFNESS"},
    };
    for (const auto& c : cases) {
        Listing out;
        V m = c.m, relpa(20, 0.0), K(36, 0.0);
        m[static_cast<std::size_t>(c.word - 1)] = c.value;
        int e = 0;
        ELSPST(m.data(), relpa.data(), K.data(), Listing::LPU, e);
        EXPECT_EQ(e, -1) << c.what;
        EXPECT_TRUE(out.has(c.text)) << c.what << "\n" << out.text();
    }
    // the echo's own call of GETRE reports the friction angle too
    Listing out;
    V m = sand_spudcan_soil();
    m[7] = 0.0;
    double reff = 0.0;
    int e = 0;
    GETRE(m.data(), reff, Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has("*** ERROR IN ROUTINE GETRE"));
    // an unknown code in the yield function: refused instead of a surface value 0 (plastic at once)
    Footing f(sand_spudcan_soil());
    f.m[49] = 7.0;
    int ierr = 0;
    EXPECT_EQ(f.gamma(forces(0, 0.5 * kSpudcanSoilVpre, 0), V(6, 0.0), &ierr), 0.0);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("   Unknown spudcan soil type code :     7"));
}

// -- yield surfaces at chosen load points --

TEST(SpudcanSurface, SnameFormAtChosenLoads) {
    Listing out;
    Footing f(sand_spudcan_soil());
    const double vp = f.relpa[5];
    const double H0 = 0.12 * vp, M0 = 0.075 * 10.0 * vp;
    EXPECT_NEAR(H0, 3776115.0, 0.5) << "first horizontal yield at v = 0.5";
    // theta_r = C7 VPRE 2R / Kr, Kr = (2R)^3 G / (3 (1 - nu)) = 4.7619e9: 0.0925148
    const double thr = 1.4 * vp * 10.0 / (1000.0 * 1e7 / (3 * 0.7));
    EXPECT_NEAR(thr, 0.0925148, 1e-7);
    const V up0(6, 0.0), upr = {0, 0, 0, 0.6 * thr, 0.8 * thr, 0};
    const struct {
        const char* what;
        V F, up;
        double gamma;
    } cases[] = {
        // v = 0.5, no moment: H/H0 - 1 for any weight
        {"no load but V", forces(0, 0.5 * vp, 0), up0, -1.0},
        {"H = 0.06 VPRE", forces(0.06 * vp, 0.5 * vp, 0), up0, -0.5},
        {"H = H0: yield", forces(H0, 0.5 * vp, 0), up0, 0.0},
        {"H = H0, plastic rotation", forces(H0, 0.5 * vp, 0), upr, 0.0},
        // Mm = C1 M0: G1 = 0, G2 = 0.3 - 1: GAMMA = -0.7 w, w = sqrt(1 - 0.99^2) = 0.141067 at theta_p 0
        {"inner moment, theta_p 0", forces(0, 0.5 * vp, 0.3 * M0), up0, -0.7 * 0.141067},
        {"inner moment, theta_p = theta_r", forces(0, 0.5 * vp, 0.3 * M0), upr, -0.7},
        // v = 0.25: 4 v (1 - v) = 0.75
        {"quarter load", forces(0.75 * H0, 0.25 * vp, 0), up0, 0.0},
        // V = VPRE and V = 0 are accepted
        {"full preload", forces(0, vp, 0), up0, 0.0},
        {"no vertical load", forces(0.5 * H0, 0, 0), up0, 0.5},
    };
    for (const auto& c : cases) {
        int e = 0;
        EXPECT_NEAR(f.gamma(c.F, c.up, &e), c.gamma, 1e-6) << c.what;
        EXPECT_EQ(e, 0) << c.what;
    }
    EXPECT_NEAR(std::sqrt(1 - 0.99 * 0.99), 0.141067, 1e-6);
    // the result words of the SNAME form: radius, 0, m = 4 (v - v^2), 1 - m, m H/H0, m Mm/M0
    f.gamma(forces(0.5 * H0, 0.25 * vp, 0.2 * M0), up0);
    const V want = {5.0, 0.0, 0.75, 0.25, 0.375, 0.15};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(f.relpa[static_cast<std::size_t>(8 + i)], want[i], 1e-12) << i;
    // the vertical flow of the default parameters: -4 (2v - 1)/VPRE; beyond theta_r no hardening
    V G, H;
    f.gradient(forces(0.3 * H0, 0.25 * vp, 0.1 * M0), upr, G, H);
    EXPECT_NEAR(G[2], -4.0 * (2 * 0.25 - 1) / vp, 1e-20);
    EXPECT_EQ(G[5], 0.0);
    EXPECT_EQ(H[0], 0.0);
    EXPECT_EQ(H[1], 0.0);
    // C8 = 2 makes the vertical flow non-associated: -(4/VPRE)(2v - 0)/2
    f.m[10] = 2.0;
    f.gradient(forces(0.3 * H0, 0.25 * vp, 0.1 * M0), upr, G, H);
    EXPECT_NEAR(G[2], -(4.0 / vp) * (2 * 0.25) / 2.0, 1e-20);
    // switch 2 (anything but 1) keeps the SNAME form
    f.m[13] = 2.0;
    EXPECT_NEAR(f.gamma(forces(0.06 * vp, 0.5 * vp, 0), up0), -0.5, 1e-12);
    // the alternative surface: at H = Mm = 0, V = VPRE/2: 0 + 0 - sin(pi/2)^0.84 = -1
    f.m[13] = 1.0;
    EXPECT_NEAR(f.gamma(forces(0, 0.5 * vp, 0), up0), -1.0, 1e-12);
    // (H/(0.135 VPRE))^1.2 alone at V = VPRE: the single-precision constants
    const double hh = 0.135f * vp;
    EXPECT_NEAR(f.gamma(forces(hh, vp, 0), up0), 1.0, 1e-6);
    EXPECT_TRUE(out.lines().empty());
}

TEST(SpudcanSurface, VerticalLoadOutsideZeroToPreloadFails) {
    Footing f(sand_spudcan_soil());
    const double vp = f.relpa[5];
    {
        Listing out;
        int e = 0;
        EXPECT_EQ(f.gamma(forces(0, 1.01 * vp, 0), V(6, 0.0), &e), 0.0);
        EXPECT_EQ(e, -1);
        EXPECT_EQ(out.lines(),
                  (std::vector<std::string>{
                      "", "  ** ERROR IN SP2GAM **", "", "", "  Vertical force exceeding vertical preload",
                      "  the preload MUST be larger than the actual load",
                      "  ==> Increase preload or decrease load 0.318E+08 0.315E+08", "",
                      "  *** ERROR IN SPUSEC ***", "", "", "   Error return from *SP2GAM  "}));
    }
    {
        Listing out;
        int e = 0;
        f.gamma(forces(0, -1000.0, 0), V(6, 0.0), &e);
        EXPECT_EQ(e, -1);
        EXPECT_EQ(out.lines(), (std::vector<std::string>{"", "  ** ERROR IN SP2GAM **", "", "",
                                                         "  Vertical force in spudcan NEGATIVE ",
                                                         "  spudcan lifted from ground !!  -0.100E+04", "",
                                                         "  *** ERROR IN SPUSEC ***", "", "",
                                                         "   Error return from *SP2GAM  "}));
    }
    {
        // the alternative surface words its own name; its lift-off message has no value
        Listing out;
        f.m[13] = 1.0;
        int e = 0;
        f.gamma(forces(0, -1000.0, 0), V(6, 0.0), &e);
        EXPECT_EQ(e, -1);
        EXPECT_TRUE(out.has("  ** ERROR IN SPUGAM **"));
        EXPECT_TRUE(out.has("  spudcan lifted from ground !!  \n"));
        EXPECT_TRUE(out.has("   Error return from *SPUGAM  "));
    }
    {
        // the clay's low-load surface
        Footing c(clay_spudcan_soil());
        Listing out;
        int e = 0;
        c.gamma(forces(0, -1000.0, 0), V(6, 0.0), &e);
        EXPECT_EQ(e, -1);
        EXPECT_TRUE(out.has("  ** ERROR IN SP3GAM **\n\n\n  Vertical force in spudcan NEGATIVE \n"
                            "  spudcan lifted from ground !!  -0.100E+04\n"));
        EXPECT_TRUE(out.has("   Error return from *SP3GAM  "));
    }
}

TEST(SpudcanSurface, ClayQuantitiesAndTheChoiceOfSurface) {
    Listing out;
    Footing f(clay_spudcan_soil());
    const double vp = 2.0e7, R = 5.0;
    const double H0 = 3.0e4 * (kPi * R * R + 2 * 10.0), M0 = 0.2 * R * vp;
    const V up0(6, 0.0);
    // v = 0.5: a_h = a_m = 1; H0 = su (pi R^2 + 2 A_lat), M0 = 0.2 R VPRE (w = 1 beyond theta_r)
    const V upr = {0, 0, 0, 1.0, 0, 0};
    EXPECT_NEAR(f.gamma(forces(H0, 0.5 * vp, 0), up0), 0.0, 1e-12);
    EXPECT_NEAR(f.gamma(forces(0, 0.5 * vp, M0), upr), 0.0, 1e-12);
    EXPECT_NEAR(f.gamma(forces(0, 0.5 * vp, 0.5 * M0), up0), 0.5 / 0.5 - 1 + 0.141067 * (0.5 - 1.0), 1e-6);
    // at v = 0.5 the low-load surface and the SNAME form give the same value, with and without suction
    const double C[8] = {0.5, 4, 1, 1, 4, 1, 1.0, 1.0};
    for (double suction : {0.0, 1.0}) {
        f.m[10] = suction;
        for (const V& F : {forces(0.4 * H0, 0.5 * vp, 0.3 * M0), forces(0.9 * H0, 0.5 * vp, 0.05 * M0)}) {
            double g3 = 0, g2 = 0;
            int e3 = 0, e2 = 0;
            SP3GAM(F.data(), f.m.data(), f.relpa.data(), up0.data(), C, g3, Listing::LPU, e3);
            SP2GAM(F.data(), f.m.data(), f.relpa.data(), up0.data(), C, g2, Listing::LPU, e2);
            EXPECT_EQ(e3 + e2, 0);
            EXPECT_NEAR(g3, g2, 1e-12);
        }
    }
    f.m[10] = 0.0;
    // theta_r of clay uses the rotational embedment factor: Kr = 2.05 (2R)^3 Gr / (3 (1 - nu));
    // theta_p = theta_r / 2 gives w = sqrt(1 - 0.25)
    const double thr = 1.0 * vp * 2 * R / (2.05 * 1000.0 * 4e6 / (3 * 0.55));
    const V uph = {0, 0, 0, 0, 0.5 * thr, 0};
    // inner moment 0.5 C1 M0 at v 0.5: G1 = -0.5, G2 = 0.25 - 1
    EXPECT_NEAR(f.gamma(forces(0, 0.5 * vp, 0.25 * M0), uph), -0.5 + std::sqrt(0.75) * (-0.75 + 0.5), 1e-9);
    // low load: suction 0 and v = 0.01 hold a_m at 0.05; alpha 0.75: a_h = 0.75 + 0.5 x 0.01
    f.gamma(forces(0.1 * H0, 0.01 * vp, 0.01 * M0), up0);
    EXPECT_NEAR(f.relpa[9], 0.5 * 10.0 / R, 1e-12);
    EXPECT_NEAR(f.relpa[10], 0.5 * (0.755 + 0.05), 1e-12);
    EXPECT_NEAR(f.relpa[12], 0.755 * 0.1, 1e-12);
    EXPECT_NEAR(f.relpa[13], 0.05 * 0.01, 1e-12);
    // with suction a_m = a_h
    f.m[10] = 1.0;
    f.gamma(forces(0.1 * H0, 0.01 * vp, 0.01 * M0), up0);
    EXPECT_NEAR(f.relpa[13], 0.755 * 0.01, 1e-12);
    // alpha 1: a_h = 1 for every load
    f.m[9] = 1.0;
    for (double v : {0.0, 0.2, 0.5}) {
        f.gamma(forces(0.3 * H0, v * vp, 0), up0);
        EXPECT_NEAR(f.relpa[12], 0.3, 1e-12) << v;
    }
    // above half the preload the SNAME form with the clay's H0 and M0: (0.5 H0 at v = 0.75:
    // 0.5 - 4 x 0.75 x 0.25 = -0.25), and its embedment word
    EXPECT_NEAR(f.gamma(forces(0.5 * H0, 0.75 * vp, 0), up0), -0.25, 1e-12);
    EXPECT_NEAR(f.relpa[9], 1.0, 1e-12);
    EXPECT_TRUE(out.lines().empty());
}

// -- gradients: the flow direction and the hardening terms are the derivatives of the surface --

struct GradientCase {
    const char* what;
    V m;
    V F, up; // F in units of VPRE (forces) and VPRE R (moments)
};

TEST(SpudcanSurface, GradientsAreTheDerivativesOfTheValues) {
    V alt = sand_spudcan_soil();
    alt[13] = 1.0;
    V suction = clay_spudcan_soil();
    suction[10] = 1.0;
    const V up = {0, 0, 0, 0.01, -0.02, 0}; // below theta_r of both soils: hardening active
    const GradientCase cases[] = {
        {"sand SNAME", sand_spudcan_soil(), {0.03, -0.02, -0.4, 0.004, 0.006, 0.001}, up},
        {"sand SNAME, theta_p 0", sand_spudcan_soil(), {0.03, 0.02, -0.7, -0.01, 0.002, 0}, V(6, 0.0)},
        {"sand alternative", alt, {0.03, -0.02, -0.4, 0.004, 0.006, 0.001}, up},
        {"clay low load", clay_spudcan_soil(), {0.02, 0.01, -0.3, 0.003, -0.004, 0}, up},
        {"clay low load, suction", suction, {0.02, 0.01, -0.3, 0.003, -0.004, 0}, up},
        {"clay SNAME", clay_spudcan_soil(), {0.02, 0.01, -0.8, 0.003, -0.004, 0}, up},
    };
    for (const auto& c : cases) {
        Listing out;
        Footing f(c.m);
        const double vp = f.relpa[5], R = f.relpa[3];
        V F = c.F;
        for (int i = 0; i < 3; ++i) F[static_cast<std::size_t>(i)] *= vp;
        for (int i = 3; i < 6; ++i) F[static_cast<std::size_t>(i)] *= vp * R;
        V G, H;
        f.gradient(F, c.up, G, H);
        for (int i = 0; i < 6; ++i) {
            const double h = 1e-6 * (i < 3 ? vp : vp * R);
            V a = F, b = F;
            a[static_cast<std::size_t>(i)] += h;
            b[static_cast<std::size_t>(i)] -= h;
            const double d = (f.gamma(a, c.up) - f.gamma(b, c.up)) / (2 * h);
            const double unit = i < 3 ? vp : vp * R; // gradients per unit of preload (and radius)
            EXPECT_NEAR(G[static_cast<std::size_t>(i)] * unit, d * unit, 1e-5 * std::fabs(d * unit) + 2e-6)
                << c.what << " dof " << i + 1;
        }
        if (c.m[13] == 1.0 && c.m[49] == 8.0) continue; // the alternative surface has no hardening
        if (c.up == V(6, 0.0)) continue;                // at zero plastic rotation: the next test
        for (int j = 0; j < 2; ++j) {
            const double h = 1e-7;
            V a = c.up, b = c.up;
            a[static_cast<std::size_t>(j + 3)] += h;
            b[static_cast<std::size_t>(j + 3)] -= h;
            const double d = (f.gamma(F, a) - f.gamma(F, b)) / (2 * h);
            EXPECT_NEAR(H[static_cast<std::size_t>(j)], d, 1e-6 * (std::fabs(d) + 1))
                << c.what << " H" << j + 1;
        }
        EXPECT_TRUE(out.lines().empty()) << c.what;
    }
}

// A footing that first yields (no plastic rotation) hardens: H is the slope of GAMMA against the
// plastic rotation where the weight's slope is taken (0.01 theta_r), along the flow direction G(4,5),
// so that the first plastic tangent keeps a stiffness against moment.
TEST(SpudcanSurface, HardeningAtZeroPlasticRotationFollowsTheFlow) {
    Listing out;
    Footing f(sand_spudcan_soil());
    const double vp = f.relpa[5], M0 = 0.075 * 10.0 * vp, thr = 0.0925148;
    V F = forces(0.01 * vp, 0.5 * vp, 0.4 * M0);
    F[3] = 0.3 * M0; // moment about both axes
    V G, H;
    f.gradient(F, V(6, 0.0), G, H);
    const double g = std::hypot(G[3], G[4]);
    ASSERT_GT(g, 0.0);
    const double n[2] = {G[3] / g, G[4] / g};
    // the slope of GAMMA along n just past theta = 0.01 theta_r (both points beyond the least rotation)
    const double t0 = 0.01 * thr, h = 1e-6 * thr;
    const V a = {0, 0, 0, (t0 + 2 * h) * n[0], (t0 + 2 * h) * n[1], 0};
    const V b = {0, 0, 0, (t0 + h) * n[0], (t0 + h) * n[1], 0};
    const double slope = (f.gamma(F, a) - f.gamma(F, b)) / h;
    EXPECT_LT(slope, 0.0); // the surface grows with the plastic rotation
    for (int j = 0; j < 2; ++j)
        EXPECT_NEAR(H[static_cast<std::size_t>(j)], slope * n[j], 1e-3 * std::fabs(slope));
    // the plastic rotation reached gives the direction once it passes 0.01 theta_r, as before
    const V up = {0, 0, 0, 0.03 * thr, 0.0, 0};
    f.gradient(F, up, G, H);
    EXPECT_EQ(H[1], 0.0);
    EXPECT_LT(H[0], 0.0);
    EXPECT_TRUE(out.lines().empty());
}

// At the ends of the vertical range the gradients stay finite (v held within [1e-6, 1 - 1e-6]); a
// footing without horizontal force and moment gets no horizontal or rotational flow.
TEST(SpudcanSurface, GradientsStayFiniteAtTheEndsOfTheVerticalRange) {
    V alt = sand_spudcan_soil();
    alt[13] = 1.0;
    for (const V& m : {alt, clay_spudcan_soil(), sand_spudcan_soil()}) {
        Footing f(m);
        const double vp = f.relpa[5];
        for (double v : {0.0, 1.0}) {
            if (m[49] == 9.0 && v == 1.0) continue; // the clay's low-load surface ends at v = 0.5
            V G, H;
            f.gradient(forces(0.0, v * vp, 0.0), V(6, 0.0), G, H);
            for (int i = 0; i < 6; ++i) EXPECT_TRUE(std::isfinite(G[static_cast<std::size_t>(i)])) << i;
            EXPECT_EQ(G[0], 0.0);
            EXPECT_EQ(G[4], 0.0);
        }
    }
    // the clamp shows in the alternative gradient: at V = 0 it is that of v = 1e-6
    Footing f(alt);
    const double vp = f.relpa[5];
    V G, H;
    f.gradient(forces(0, 0, 0), V(6, 0.0), G, H);
    const double s = kPi * 1e-6;
    EXPECT_NEAR(G[2], 0.84f * kPi * std::cos(s) * std::pow(std::sin(s), -0.16f) / vp,
                1e-12 * std::fabs(G[2]));
}

// -- elasto-plastic tangent --

TEST(SpudcanTangent, TableOfStates) {
    Footing f(sand_spudcan_soil());
    const double vp = f.relpa[5], H0 = 0.12 * vp, M0 = 0.075 * 10.0 * vp;
    const double thr = 0.0925148;
    const struct {
        const char* what;
        V F, up;
        int iter;
    } cases[] = {
        {"on the surface, no hardening", forces(H0, 0.5 * vp, 0), {0, 0, 0, thr, 0, 0}, 0},
        {"with moment, no hardening", forces(0.6 * H0, 0.4 * vp, 0.5 * M0), {0, 0, 0, 0, 1.2 * thr, 0}, 0},
        {"with hardening", forces(0.6 * H0, 0.4 * vp, 0.3 * M0), {0, 0, 0, 0.2 * thr, 0, 0}, 0},
        {"iteration, off the surface", forces(1.01 * H0, 0.5 * vp, 0), {0, 0, 0, thr, 0, 0}, 2},
    };
    for (const auto& c : cases) {
        Listing out;
        V K = f.K, dq(6, 7.0), trla(54, -3.0), lam(3, -5.0), G, H;
        f.gradient(c.F, c.up, G, H);
        const double gamma = f.gamma(c.F, c.up);
        int e = 0;
        SPPLST(c.F.data(), f.m.data(), f.relpa.data(), c.up.data(), dq.data(), trla.data(), lam.data(),
               c.iter, K.data(), Listing::LPU, e);
        ASSERT_EQ(e, 0) << c.what;
        // D = G'KG - H G(4,5) with the diagonal elastic K
        double D = -H[0] * G[3] - H[1] * G[4];
        for (int i = 0; i < 6; ++i)
            D += G[static_cast<std::size_t>(i)] * G[static_cast<std::size_t>(i)] * k(f.K, i + 1, i + 1);
        for (int i = 0; i < 6; ++i) {
            const double ke = k(f.K, i + 1, i + 1);
            EXPECT_EQ(trla[static_cast<std::size_t>(i)], G[static_cast<std::size_t>(i)]) << c.what;
            const double r = G[static_cast<std::size_t>(i)] * ke / D;
            EXPECT_NEAR(trla[static_cast<std::size_t>(6 + i)], r, 1e-12 * std::fabs(r)) << c.what;
            for (int j = 0; j < 6; ++j)
                EXPECT_NEAR(k(K, i + 1, j + 1),
                            (i == j ? ke : 0.0) - ke * G[static_cast<std::size_t>(i)] *
                                                      G[static_cast<std::size_t>(j)] * k(f.K, j + 1, j + 1) /
                                                      D,
                            1e-9 * 6.7e9)
                    << c.what << " K(" << i + 1 << "," << j + 1 << ")";
        }
        EXPECT_EQ(trla[12], -3.0) << "entries beyond 12 are left alone";
        if (c.iter > 0) {
            // lambda_c = GAMMA / D, DQ = lambda_c K G (DQ zeroed first)
            EXPECT_NEAR(lam[0], gamma / D, 1e-12 * std::fabs(gamma / D));
            for (int i = 0; i < 6; ++i) {
                const double q = gamma / D * k(f.K, i + 1, i + 1) * G[static_cast<std::size_t>(i)];
                EXPECT_NEAR(dq[static_cast<std::size_t>(i)], q, 1e-12 * std::fabs(q)) << c.what;
            }
        } else {
            EXPECT_EQ(lam[0], -5.0) << "the predictor leaves the correction alone";
            EXPECT_EQ(dq[0], 7.0);
        }
        // without hardening the tangent annihilates the flow direction: K_ep G = 0
        if (H[0] == 0.0 && H[1] == 0.0) {
            double big = 0.0, kg[6] = {};
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 6; ++j) {
                    kg[i] += k(K, i + 1, j + 1) * G[static_cast<std::size_t>(j)];
                    big = std::max(big, std::fabs(k(f.K, i + 1, j + 1) * G[static_cast<std::size_t>(j)]));
                }
            for (double x : kg) EXPECT_LE(std::fabs(x), 1e-10 * big) << c.what;
        }
        EXPECT_TRUE(out.lines().empty()) << c.what;
    }
}

// Consistency: from a point on the surface, the force increment K_ep du and the plastic increment
// (r du) G of a small displacement increment du keep the footing on its surface to first order: the
// surface value after the step falls with |du|^2, and the force increment is K (du - dup).
TEST(SpudcanTangent, TangentKeepsTheFootingOnItsSurface) {
    for (const V& m : {sand_spudcan_soil(), clay_spudcan_soil()}) {
        Footing f(m);
        const double vp = f.relpa[5];
        // a point on the surface: scale the horizontal force until GAMMA = 0
        const V up = {0, 0, 0, 0.004, 0.003, 0};
        V F = forces(0.0, (m[49] == 9.0 ? 0.35 : 0.45) * vp, 0.05 * vp * 5.0);
        F[1] = 0.0;
        double lo = 0.0, hi = 0.5 * vp;
        for (int i = 0; i < 200; ++i) {
            F[0] = 0.5 * (lo + hi);
            (f.gamma(F, up) > 0 ? hi : lo) = F[0];
        }
        ASSERT_NEAR(f.gamma(F, up), 0.0, 1e-12);
        V K = f.K, dq(6, 0.0), trla(54, 0.0), lam(3, 0.0);
        int e = 0;
        SPPLST(F.data(), f.m.data(), f.relpa.data(), up.data(), dq.data(), trla.data(), lam.data(), 0,
               K.data(), Listing::LPU, e);
        ASSERT_EQ(e, 0);
        const V dir = {1e-3, 4e-4, -2e-4, 1e-5, -2e-5, 1e-5}; // a loading direction
        double last = 0.0;
        for (double s : {0.1, 0.05, 0.025}) {
            V du(6), dF(6, 0.0), upn = up, Fn = F;
            for (int i = 0; i < 6; ++i)
                du[static_cast<std::size_t>(i)] = s * dir[static_cast<std::size_t>(i)];
            double dl = 0.0;
            for (int i = 0; i < 6; ++i)
                dl += trla[static_cast<std::size_t>(6 + i)] * du[static_cast<std::size_t>(i)];
            ASSERT_GT(dl, 0.0) << "the direction loads the footing plastically";
            for (int i = 0; i < 6; ++i) {
                for (int j = 0; j < 6; ++j)
                    dF[static_cast<std::size_t>(i)] += k(K, i + 1, j + 1) * du[static_cast<std::size_t>(j)];
                upn[static_cast<std::size_t>(i)] += dl * trla[static_cast<std::size_t>(i)];
                Fn[static_cast<std::size_t>(i)] += dF[static_cast<std::size_t>(i)];
            }
            // dF = K (du - dup) with the elastic K
            for (int i = 0; i < 6; ++i)
                EXPECT_NEAR(dF[static_cast<std::size_t>(i)],
                            k(f.K, i + 1, i + 1) *
                                (du[static_cast<std::size_t>(i)] - dl * trla[static_cast<std::size_t>(i)]),
                            1e-6 * (std::fabs(dF[static_cast<std::size_t>(i)]) + 1.0));
            const double g = std::fabs(f.gamma(Fn, upn));
            // an elastic step of the same size would leave the surface by a first-order amount
            double ge = 0.0;
            {
                V Fe = F;
                for (int i = 0; i < 6; ++i)
                    Fe[static_cast<std::size_t>(i)] += k(f.K, i + 1, i + 1) * du[static_cast<std::size_t>(i)];
                ge = std::fabs(f.gamma(Fe, up));
            }
            EXPECT_LT(g, 0.25 * ge) << "second order against the elastic step's first order, s = " << s;
            if (last > 0.0) {
                EXPECT_NEAR(g / last, 0.25, 0.05) << "halving the step quarters the drift, s = " << s;
            }
            last = g;
        }
    }
}

TEST(SpudcanTangent, NonPositiveDenominatorFails) {
    // An inner surface outside the outer one (C1 10) with a small plastic rotation parameter (C7 0.02):
    // growing plastic rotation softens the surface faster than the footing stiffens it, D < 0.
    Footing f(sand_spudcan_soil());
    const double vp = f.relpa[5], M0 = 0.075 * 10.0 * vp;
    f.m[11] = 10.0;
    f.m[12] = 0.02;
    // theta_p just above its floor 0.01 theta_r (theta_r = C7 VPRE 2R / Kr): dtheta/dup5 = 1
    const double thr = 0.02 * vp * 10.0 / k(f.K, 5, 5);
    const V F = forces(0.0, 0.5 * vp, M0), up = {0, 0, 0, 0, 0.02 * thr, 0};
    V G, H;
    f.gradient(F, up, G, H);
    double D = -H[0] * G[3] - H[1] * G[4];
    for (int i = 0; i < 6; ++i)
        D += G[static_cast<std::size_t>(i)] * G[static_cast<std::size_t>(i)] * k(f.K, i + 1, i + 1);
    ASSERT_LT(D, 0.0) << "the state softens";
    Listing out;
    V K = f.K, dq(6, 0.0), trla(54, -3.0), lam(3, 0.0);
    int e = 0;
    SPPLST(F.data(), f.m.data(), f.relpa.data(), up.data(), dq.data(), trla.data(), lam.data(), 0, K.data(),
           Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"", "  *** ERROR IN SPPLST ***", "",
                                                     "   Plastic denominator not positive :" +
                                                         std::string(out.lines().back()).substr(37)}));
    EXPECT_EQ(K, f.K) << "the stiffness is left elastic";
    EXPECT_EQ(trla[0], -3.0);
}

TEST(SpudcanTangent, ForcesFromDisplacements) {
    const Footing f(sand_spudcan_soil());
    const V a = {1, 2, 3, 4, 5, 6}, b = {0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    V F(6, 0.0);
    SPKDIF(a.data(), b.data(), f.K.data(), F.data());
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(F[static_cast<std::size_t>(i)],
                         k(f.K, i + 1, i + 1) * (a[static_cast<std::size_t>(i)] - 0.5));
}

// The reference rotation at which a hardening surface becomes the outer one, theta_r = C7 VPRE 2R / Kr,
// by hand: sand Kr = (2R)^3 Gr / (3 (1 - nu)) = 1000 x 1E7 / 2.1 = 4.76190E9, theta_r = 1.4 x 31467625 x
// 10 / Kr = 9.25148E-2; clay Kr times its rotational embedment factor (d/R 1 with backfill: 2.05),
// 2.05 x 1000 x 4E6 / 1.65 = 4.96970E9, theta_r = 1 x 2E7 x 10 / Kr = 4.02439E-2. The alternative sand
// surface does not harden: 0. The least rotation the surfaces take is a hundredth of it.
TEST(SpudcanSurface, ReferenceRotationByHand) {
    V alternative = sand_spudcan_soil();
    alternative[13] = 1.0;
    const struct {
        const char* name;
        V m;
        double thr;
    } cases[] = {{"sand, SNAME form", sand_spudcan_soil(), 9.25148e-2},
                 {"clay", clay_spudcan_soil(), 4.02439e-2},
                 {"sand, alternative surface", alternative, 0.0}};
    for (const auto& c : cases) {
        Footing f(c.m);
        double thr = -1.0, thmin = -1.0;
        spudcan_reference_rotation(f.m.data(), f.relpa.data(), thr, thmin);
        EXPECT_NEAR(thr, c.thr, 1e-5 * std::max(c.thr, 1e-3)) << c.name;
        EXPECT_NEAR(thmin, 0.01 * c.thr, 1e-7) << c.name;
    }
}

} // namespace
} // namespace zerin
