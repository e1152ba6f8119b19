#include "elements/beam/hinge_stiffness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "elements/beam/shape_stiffness.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

constexpr int kHingeStiffnessLpu = 45;

// Tube 500 x 20 mm, L = 5 m, E = 2.1e11, fy = 355 MPa: element words and section words by hand.
struct HingeStiffnessTube {
    double D = 0.5, t = 0.02, L = 5.0, E = 2.1e11, fy = 3.55e8;
    double elp[24] = {};
    double sec[20] = {};
    HingeStiffnessTube() {
        const double Di = D - 2 * t;
        const double A = std::numbers::pi / 4 * (D * D - Di * Di),
                     I = std::numbers::pi / 64 * (D * D * D * D - Di * Di * Di * Di);
        const double Z = (D * D * D - Di * Di * Di) / 6;
        elp[0] = L;
        elp[1] = elp[2] = std::numbers::pi * std::numbers::pi * E * I / (L * L);
        elp[3] = E;
        elp[5] = fy;
        sec[0] = A;
        sec[1] = 2 * I;
        sec[2] = sec[3] = I;
        sec[4] = sec[5] = Z;
        sec[6] = sec[7] = A / 2;
        sec[8] = 2 * Z;
        sec[9] = D - t;
        sec[10] = t;
    }
    double Mp() const { return sec[4] * fy; }
};

// Euler-Bernoulli matrix of the beam (element axes, dofs node by node; K(3,5) = -6EIy/L^2).
void elastic(const HingeStiffnessTube& b, double* K) {
    std::fill(K, K + 144, 0.0);
    const double L = b.L, E = b.E, G = E / 2.6;
    const double EA = E * b.sec[0] / L, GJ = G * b.sec[1] / L;
    auto sym = [K](int i, int j, double v) {
        k12(K, i, j) = v;
        k12(K, j, i) = v;
    };
    sym(1, 1, EA), sym(7, 7, EA), sym(1, 7, -EA);
    sym(4, 4, GJ), sym(10, 10, GJ), sym(4, 10, -GJ);
    for (int plane = 0; plane < 2; ++plane) {
        const double EI = E * b.sec[2 + (1 - plane)];
        const int v = plane == 0 ? 2 : 3, r = plane == 0 ? 6 : 5;
        const double s = plane == 0 ? 1.0 : -1.0;
        sym(v, v, 12 * EI / (L * L * L)), sym(v + 6, v + 6, 12 * EI / (L * L * L));
        sym(v, v + 6, -12 * EI / (L * L * L));
        sym(v, r, s * 6 * EI / (L * L)), sym(v, r + 6, s * 6 * EI / (L * L));
        sym(r, v + 6, -s * 6 * EI / (L * L)), sym(v + 6, r + 6, -s * 6 * EI / (L * L));
        sym(r, r, 4 * EI / L), sym(r + 6, r + 6, 4 * EI / L), sym(r, r + 6, 2 * EI / L);
    }
}

// Inputs of one hinge call: zero hardening (no hinge stiffness), centres at zero.
struct Call {
    HingeStiffnessTube b;
    double H[12] = {}, zero[6] = {}, upl[12] = {};
    double trla[36] = {}, lam[2] = {};
    double tdent[25] = {}, rscpar[12] = {}, tempi[3] = {};
    double K[144] = {}, K0[144] = {}, dql[12] = {}, ekh[12] = {}, F[12] = {};
    HingeEnd end(int j) {
        HingeEnd h;
        h.H = H;
        h.ZYB = 1.0;
        h.BSO = zero;
        h.YSO = zero;
        h.DINIT = 1.0;
        h.DCUR = 0.0;
        h.TRLA = trla + 18 * j;
        h.LAMBDA = lam + j;
        h.UPL = upl + 6 * j;
        return h;
    }
    int run(int code, int iter = 0) {
        elastic(b, K);
        std::copy(K, K + 144, K0);
        int ierr = 0;
        const HingeElement beam{.ELP = b.elp,
                                .SEC = b.sec,
                                .PROPS = b.elp,
                                .MXGEPR = 20,
                                .ITYPE = 1,
                                .TDENT = tdent,
                                .RSCPAR = rscpar};
        EL01S2(F, beam, end(0), end(1), tempi, 0, SurfaceImpact{}, iter, kHingeStiffnessLpu, 2, code, K, dql,
               ekh, ierr);
        return ierr;
    }
};

// With no hardening a hinge end takes no force increment along its surface gradient: with the
// gradient padded to 12 words (a at the hinge end), K a = 0 and a'K = 0 for every hinge, one or two;
// the predictor's load correction leaves no load along a; TRLA keeps a and the row a'K0/d.
TEST(HingeTangent, NoHardeningHingeTakesNothingAlongTheGradient) {
    const struct {
        int code;
        bool end1, end2;
    } cases[] = {{1, true, false}, {2, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        testing::Listing out{kHingeStiffnessLpu};
        Call x;
        // End moments near the plastic moment, both ends, with some axial force and shear.
        const double Mp = x.b.Mp();
        x.F[0] = -2e6, x.F[4] = 0.7 * Mp, x.F[5] = 0.6 * Mp, x.F[1] = 1e5;
        x.F[6] = 2e6, x.F[10] = -0.5 * Mp, x.F[11] = 0.65 * Mp, x.F[7] = -1e5;
        for (int j = 0; j < 12; ++j) x.dql[j] = 1e4 * (j + 1);
        ASSERT_EQ(x.run(c.code), 0) << out.text();
        for (int e = 0; e < 2; ++e) {
            if (e == 0 ? !c.end1 : !c.end2) {
                EXPECT_EQ(std::count(x.trla + 18 * e, x.trla + 18 * e + 18, 0.0), 18);
                continue;
            }
            double a[12] = {};
            std::copy(x.trla + 18 * e, x.trla + 18 * e + 6, a + 6 * e);
            double norm = 0.0;
            for (double v : a) norm += v * v;
            ASSERT_GT(norm, 0.0);
            double scale = 0.0;
            for (int i = 1; i <= 12; ++i)
                for (int j = 1; j <= 12; ++j) scale = std::max(scale, std::fabs(k12(x.K0, i, j)));
            for (int i = 1; i <= 12; ++i) {
                double ka = 0.0, ak = 0.0;
                for (int j = 1; j <= 12; ++j) {
                    ka += k12(x.K, i, j) * a[j - 1];
                    ak += a[j - 1] * k12(x.K, j, i);
                }
                EXPECT_NEAR(ka, 0.0, 1e-9 * scale * std::sqrt(norm)) << "row " << i;
                EXPECT_NEAR(ak, 0.0, 1e-9 * scale * std::sqrt(norm)) << "column " << i;
            }
            double aq = 0.0;
            for (int j = 0; j < 12; ++j) aq += a[j] * x.dql[j];
            EXPECT_NEAR(aq, 0.0, 1e-9 * 1.2e5 * std::sqrt(norm));
            EXPECT_NE(x.lam[e], 0.0);
        }
        if (c.code != 3) {
            // A single hinge keeps the row a'K0 / (a'K0 a).
            const int e = c.end1 ? 0 : 1;
            double a[12] = {}, v[12] = {}, d = 0.0;
            std::copy(x.trla + 18 * e, x.trla + 18 * e + 6, a + 6 * e);
            for (int j = 1; j <= 12; ++j)
                for (int i = 1; i <= 12; ++i) v[j - 1] += a[i - 1] * k12(x.K0, i, j);
            for (int j = 0; j < 12; ++j) d += v[j] * a[j];
            for (int j = 0; j < 12; ++j)
                EXPECT_NEAR(x.trla[18 * e + 6 + j], v[j] / d, 1e-9 * std::fabs(v[j] / d) + 1e-15);
        }
    }
}

// Hinge stiffness terms of one end by hand: reference EA/L, 0, 0, E It/L, 6 EIy/L / (2 - My,far/Myp'),
// 6 EIz/L / (2 - Mz,far/Mzp') times the hardening factor (m h(2i) + 1) h(2i-1), m = DCUR/(DINIT-DCUR);
// DINIT = DCUR gives the factor 1e20.
TEST(HingeTangent, HingeStiffnessTermsByHand) {
    const HingeStiffnessTube b;
    const double L = b.L, E = b.E, Mp = b.Mp(), I = b.sec[2];
    double H[12];
    for (int i = 0; i < 6; ++i) {
        H[2 * i] = 0.01 * (i + 1);
        H[2 * i + 1] = 0.5;
    }
    const struct {
        int end;
        double dinit, dcur, myFar, mzFar, myHere;
        double factor, ky, kz; // factor of component 1, bending divisors' results
    } cases[] = {
        // m = 1: factors 1.5 h(2i-1); far moments 0: 3 EI/L
        {1, 2.0, 1.0, 0.0, 0.0, 1.0, 1.5, 3 * E * I / L, 3 * E * I / L},
        // far My = Mp/2 with this end's My > 0: 6EI/L / 1.5; far Mz = -Mp with this Mz <= 0 (Mzp' = -Mzp): /
        // 1
        {2, 3.0, 0.0, 0.5 * Mp, -Mp, 1.0, 1.0, 4 * E * I / L, 6 * E * I / L},
        // this end's My negative: Myp' = -Myp, far My = Mp/2 -> / 2.5
        {1, 3.0, 0.0, 0.5 * Mp, 0.0, -1.0, 1.0, 2.4 * E * I / L, 3 * E * I / L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        double F[12] = {}, ekh[12] = {};
        const int o = 6 * (c.end - 1), far = 6 - o;
        F[far + 4] = c.myFar;
        F[far + 5] = c.mzFar;
        F[o + 4] = c.myHere;
        F[o + 5] = -1.0;
        int ierr = 0;
        EL01SH(F, b.elp, b.sec, H, c.dcur, c.dinit, c.end, ekh, kHingeStiffnessLpu, ierr);
        ASSERT_EQ(ierr, 0);
        const double m = c.dcur / (c.dinit - c.dcur);
        auto fac = [&](int i) { return (m * H[2 * i + 1] + 1.0) * H[2 * i]; };
        EXPECT_NEAR(fac(0), 0.01 * c.factor, 1e-15);
        EXPECT_NEAR(ekh[o + 0], fac(0) * E * b.sec[0] / L, 1e-6 * E * b.sec[0] / L);
        EXPECT_EQ(ekh[o + 1], 0.0);
        EXPECT_EQ(ekh[o + 2], 0.0);
        EXPECT_NEAR(ekh[o + 3], fac(3) * E * b.sec[1] / L, 1e-6 * E * b.sec[1] / L);
        EXPECT_NEAR(ekh[o + 4], fac(4) * c.ky, 1e-9 * c.ky);
        EXPECT_NEAR(ekh[o + 5], fac(5) * c.kz, 1e-9 * c.kz);
        for (int j = 0; j < 6; ++j) EXPECT_EQ(ekh[far + j], 0.0);
    }
    // Equal distances: the hinge stays practically elastic.
    double F[12] = {}, ekh[12] = {};
    int ierr = 0;
    EL01SH(F, b.elp, b.sec, H, 1.0, 1.0, 1, ekh, kHingeStiffnessLpu, ierr);
    EXPECT_NEAR(ekh[0], 1e20 * E * b.sec[0] / L, 1e6 * E * b.sec[0] / L);
}

// A zero length or zero moment capacity is reported with its value (-101 / -102) and stops the
// tangent with the routine's name.
TEST(HingeTangent, ZeroLengthAndZeroCapacityAreErrors) {
    const struct {
        const char* text;
        int word;
        bool sec;
    } cases[] = {{"Zero element length.   L = ", 0, false},
                 {"Incorrect moment capacities.  Myp / Mzp = ", 4, true},
                 {"Incorrect moment capacities.  Myp / Mzp = ", 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        testing::Listing out{kHingeStiffnessLpu};
        Call x;
        (c.sec ? x.b.sec : x.b.elp)[c.word] = 0.0;
        x.F[4] = x.b.Mp();
        EXPECT_LT(x.run(1), 0);
        EXPECT_TRUE(out.has(c.text)) << out.text();
        EXPECT_TRUE(out.has("Detected by routine -EL01SH-"));
        EXPECT_TRUE(out.has("**** EL01S2 : ERROR RETURN FROM EL01SH"));
    }
}

// Temperature correction: C = (dfy/fy)(F - B) at the hinge ends of the code; nothing without a
// temperature increment.
TEST(HingeTangent, TemperatureCorrectionOfTheHingeForces) {
    HingeStiffnessTube b;
    b.elp[6] = -0.1 * b.fy;
    double F[12], B1[6], B2[6], C[12];
    for (int j = 0; j < 12; ++j) F[j] = 100.0 * (j + 1);
    for (int j = 0; j < 6; ++j) B1[j] = B2[j] = 10.0;
    const double hot[3] = {50.0, 0, 0}, cold[3] = {0, 0, 0};
    const struct {
        int code;
        const double* T;
        bool e1, e2;
    } cases[] = {{1, hot, true, false}, {2, hot, false, true}, {3, hot, true, true}, {3, cold, false, false}};
    for (const auto& c : cases) {
        HINGTC(c.code, 1, c.T, b.elp, b.elp, 20, B1, B2, F, C);
        for (int j = 0; j < 12; ++j) {
            const bool on = j < 6 ? c.e1 : c.e2;
            EXPECT_NEAR(C[j], on ? -0.1 * (F[j] - 10.0) : 0.0, 1e-9) << c.code << " word " << j + 1;
        }
    }
}

// Local-buckling term of a box hinge: identifier 1 adds (R15 a1 + R55 a5) a5 with R15 = -c/w5 w6 for
// a compressive c, R55 = |My|/w7 w8; identifier 2 the same with Mz; 0 or another section nothing;
// an identifier beyond 2 is an error.
TEST(HingeTangent, BoxLocalBucklingTerm) {
    const double a[6] = {0.5, 0, 0, 0, 0.3, 0.2};
    double fe[6] = {1000.0, 0, 0, 0, -200.0, 400.0}; // end 1: c = -1000 (compression)
    const double rec1[9] = {1, 0, 0, 0, 10, 2, 100, 3, 0};
    const double rec2[9] = {-2, 0, 0, 0, 10, 2, 100, 3, 0};
    const double rec0[9] = {};
    const double rec3[9] = {3, 0, 0, 0, 10, 2, 100, 3, 0};
    const double r15 = 1000.0 / 10 * 2;
    const struct {
        const double* rec;
        int type;
        double add;
        int err;
    } cases[] = {
        {rec1, 3, (r15 * 0.5 + 200.0 / 100 * 3 * 0.3) * 0.3, 0},
        {rec2, 3, (r15 * 0.5 + 400.0 / 100 * 3 * 0.2) * 0.2, 0},
        {rec0, 3, 0.0, 0},
        {rec1, 1, 0.0, 0},
        {rec3, 3, 0.0, -1},
    };
    for (const auto& c : cases) {
        testing::Listing out{kHingeStiffnessLpu};
        double den = 1.0;
        int ierr = 0;
        EL01RS(kHingeStiffnessLpu, c.type, 1, c.rec, fe, a, den, ierr);
        EXPECT_EQ(ierr, c.err);
        EXPECT_NEAR(den, 1.0 + c.add, 1e-12);
        if (c.err != 0) {
            EXPECT_TRUE(out.has("Illegal local buckling ID")) << out.text();
        }
    }
}

} // namespace
} // namespace zerin
