#include "elements/section/midspan.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;
constexpr double pi = std::numbers::pi;
constexpr double kPi2 = pi * pi;

// An unloaded member of length L with Euler loads Pe2 = Pe3 = Pe.
struct Member {
    double ul[12] = {}, upl[12] = {}, fl[12] = {}, q[6] = {}, relpa[20] = {};
    Member(double L = 4.0, double Pe = 1000.0) {
        relpa[0] = L;
        relpa[1] = relpa[2] = Pe;
    }
    // End-2 forces in equilibrium with the end-1 forces (no load).
    void balance() {
        const double L = relpa[0];
        for (int i = 0; i < 4; ++i) fl[6 + i] = -fl[i];
        fl[10] = -L * fl[2] - fl[4];
        fl[11] = L * fl[1] - fl[5];
    }
    void mid(bool stab, double* um, double* fm) const {
        if (stab)
            MIDSTB(ul, upl, fl, q, relpa, nullptr, nullptr, um, fm);
        else
            MIDINT(ul, upl, fl, q, relpa, nullptr, nullptr, um, fm);
    }
};

TEST(Midint, EqualEndDisplacementsNoLoad) {
    Member m;
    const double u[6] = {0.1, -0.2, 0.3, 0.0, 0.0, 0.0};
    std::copy(u, u + 6, m.ul);
    std::copy(u, u + 6, m.ul + 6);
    m.ul[3] = m.ul[9] = 0.02; // twist
    const double f[6] = {5, 1, -2, 3, 4, -6};
    std::copy(f, f + 6, m.fl);
    m.balance();
    double um[6], fm[6];
    m.mid(false, um, fm);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(um[i], u[i]);
    EXPECT_DOUBLE_EQ(um[3], 0.02);
    EXPECT_DOUBLE_EQ(fm[0], -5.0);
    EXPECT_DOUBLE_EQ(fm[3], -3.0);
    // Midspan moments are the mean of the end values in the end-2 convention.
    EXPECT_NEAR(fm[4], (m.fl[10] - m.fl[4]) / 2, 1e-12);
    EXPECT_NEAR(fm[5], (m.fl[11] - m.fl[5]) / 2, 1e-12);
}

TEST(Midspan, RigidRotationGivesTheRotationAtMidspan) {
    // thy = -dw/dx and thz = dv/dx: a rigid rotation of the member keeps its rotation at midspan.
    const double th = 0.01;
    for (bool stab : {false, true}) {
        for (double N : {0.0, 50.0, -50.0}) {
            Member m;
            const double L = m.relpa[0];
            m.ul[4] = m.ul[10] = th; // about y
            m.ul[8] = -th * L;
            m.ul[5] = m.ul[11] = -th; // about z
            m.ul[7] = -th * L;
            m.fl[0] = N;
            m.balance();
            double um[6], fm[6];
            m.mid(stab, um, fm);
            EXPECT_NEAR(um[4], th, 1e-12) << stab << " " << N;
            EXPECT_NEAR(um[5], -th, 1e-12) << stab << " " << N;
            EXPECT_NEAR(um[2], -th * L / 2, 1e-12);
            EXPECT_NEAR(um[1], -th * L / 2, 1e-12);
        }
    }
}

TEST(Midspan, StabilityAndCubicAgreeForSmallAxialForce) {
    for (double N : {5.0, -5.0, 0.0}) { // below Pe/100
        Member m;
        const double u[12] = {0.001, 0.02,  -0.01, 0.003, 0.004,  -0.005,
                              0.002, 0.015, 0.012, 0.001, -0.002, 0.006};
        std::copy(u, u + 12, m.ul);
        m.upl[4] = 0.001;
        const double f[6] = {N, 3, -2, 1, 4, -5};
        std::copy(f, f + 6, m.fl);
        m.balance();
        double ui[6], fi[6], us[6], fs[6];
        m.mid(false, ui, fi);
        m.mid(true, us, fs);
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(us[i], ui[i], 0.01 * std::fabs(ui[i]) + 1e-12) << "UM" << i + 1 << " N=" << N;
            EXPECT_NEAR(fs[i], fi[i], 0.01 * std::fabs(fi[i]) + 1e-12) << "FM" << i + 1 << " N=" << N;
        }
    }
}

// A member clamped at both ends (end values zero) under its own load: the midspan deflection
// q L^4/(384 EI) of the mean load q and the midspan slope (q2 - q1) L^3/(1920 EI) of its linear part
// (EI v'''' = q with v, v' zero at both ends), as the member split at midspan carries them at its mid
// node. The axial force's lever arm takes that deflection; without the section row nothing is added.
// The stability functions at a small axial force find the same deflection and slope.
TEST(Midint, TheLoadsOwnDeflectionBetweenClampedEnds) {
    const double L = 10.0, E = 2.1e11;
    const double Iy = 6.0e-4, Iz = 8.7e-4, N = 5.0e5;
    double sec[20] = {};
    sec[2] = Iy, sec[3] = Iz;
    Member m(L, kPi2 * E * Iz / (L * L));
    m.relpa[1] = kPi2 * E * Iy / (L * L);
    m.relpa[3] = E;
    m.q[1] = 1.0e4, m.q[4] = 3.0e4; // y: 1E4 N/m at end 1 to 3E4 at end 2
    m.q[2] = m.q[5] = -2.0e4;       // z: uniform
    m.fl[0] = N;
    double um[6], fm[6], u0[6], f0[6];
    MIDINT(m.ul, m.upl, m.fl, m.q, m.relpa, sec, nullptr, um, fm);
    MIDINT(m.ul, m.upl, m.fl, m.q, m.relpa, nullptr, nullptr, u0, f0);
    const double L3 = L * L * L, L4 = L3 * L;
    const double v = 2.0e4 * L4 / (384.0 * E * Iz), w = -2.0e4 * L4 / (384.0 * E * Iy);
    EXPECT_NEAR(um[1], v, 1e-12 * std::fabs(v));
    EXPECT_NEAR(um[2], w, 1e-12 * std::fabs(w));
    EXPECT_NEAR(um[5], 2.0e4 * L3 / (1920.0 * E * Iz), 1e-15);
    EXPECT_NEAR(um[4], 0.0, 1e-15);
    for (int i : {0, 3}) EXPECT_EQ(um[i], 0.0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(u0[i], 0.0);
    EXPECT_NEAR(fm[5] - f0[5], -N * v, 1e-9 * N * std::fabs(v));
    EXPECT_NEAR(fm[4] - f0[4], N * w, 1e-9 * N * std::fabs(w));
    for (int i : {0, 1, 2, 3}) EXPECT_EQ(fm[i], f0[i]);
    // the shear areas (words 7 and 8) take no part: the load's shear sag q L^2/(8 G As), here
    // 2E4 x 100/(8 x 8.08E10 x 0.01) = 3.1E-4 m beside the bending sags 2.9E-3 and 4.1E-3 m, stays out
    // of the lever arm, which is the cubic through the end values and the bending sag alone
    double shear[20] = {};
    std::copy(sec, sec + 20, shear);
    shear[6] = shear[7] = 0.01;
    double us[6], fs[6];
    MIDINT(m.ul, m.upl, m.fl, m.q, m.relpa, shear, nullptr, us, fs);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(us[i], um[i]) << "UM" << i + 1;
        EXPECT_EQ(fs[i], fm[i]) << "FM" << i + 1;
    }
    // against the stability functions, in tension and compression at a hundredth of the Euler load
    // (their deflection within its 1 % amplification)
    for (const double P : {0.01, -0.01}) {
        m.fl[0] = P * m.relpa[2];
        double ub[6], fb[6], us[6], fs[6];
        MIDINT(m.ul, m.upl, m.fl, m.q, m.relpa, sec, nullptr, ub, fb);
        MIDSTB(m.ul, m.upl, m.fl, m.q, m.relpa, sec, nullptr, us, fs);
        for (int i : {1, 2, 4, 5})
            EXPECT_NEAR(us[i], ub[i], 0.012 * std::fabs(ub[i]) + 1e-15) << "UM" << i + 1 << " " << P;
    }
}

// Symmetric bending by end moments M under axial force P (beam-column theory):
// compression v_mid = (M/P)(sec(kL/2) - 1), end slope (M/P) k tan(kL/2), midspan moment M sec(kL/2);
// tension with the hyperbolic functions.
TEST(Midstb, BeamColumnUnderEndMoments) {
    const double L = 4.0, Pe = 1000.0, EI = Pe * L * L / (pi * pi), M = 2.0;
    for (double P : {300.0, 900.0, 2500.0, -300.0, -2500.0}) {
        const double k = std::sqrt(std::fabs(P) / EI), a = k * L / 2;
        const bool comp = P > 0;
        const double th = comp ? (M / P) * k * std::tan(a) : (M / -P) * k * std::tanh(a);
        const double vmid = comp ? (M / P) * (1 / std::cos(a) - 1) : (M / -P) * (1 - 1 / std::cosh(a));
        const double mmid = comp ? M / std::cos(a) : M / std::cosh(a);
        Member m(L, Pe);
        m.ul[5] = th;
        m.ul[11] = -th;
        m.fl[0] = P;
        m.fl[5] = M;
        m.balance();
        double um[6], fm[6];
        m.mid(true, um, fm);
        EXPECT_NEAR(um[1], vmid, 1e-12) << P;
        EXPECT_NEAR(um[5], 0.0, 1e-14) << P;
        EXPECT_NEAR(fm[5], -mmid, 1e-10) << P;
        EXPECT_DOUBLE_EQ(fm[0], -P);
    }
}

TEST(Midstb, TwistIsTheMeanOfTheEnds) {
    Member m;
    m.ul[3] = 0.01;
    m.ul[9] = 0.03;
    m.fl[0] = 10;
    m.balance();
    double um[6], fm[6];
    m.mid(true, um, fm);
    EXPECT_DOUBLE_EQ(um[3], 0.02);
}

TEST(Midstb, AxialForceKeepsItsSignOnBothSidesOfTheSwitch) {
    // ua = pi sqrt(P/Pe) = 10 at P = Pe (10/pi)^2.
    const double Pe = 1000.0, Psw = Pe * (10 / pi) * (10 / pi);
    for (double P : {0.99 * Psw, 1.01 * Psw, -0.99 * Psw, -1.01 * Psw}) {
        Member m(4.0, Pe);
        m.ul[1] = 0.01;
        m.ul[7] = 0.03;
        m.fl[0] = P;
        m.fl[1] = 0.5;
        m.balance();
        double um[6], fm[6];
        m.mid(true, um, fm);
        EXPECT_DOUBLE_EQ(fm[0], -P) << P;
        EXPECT_DOUBLE_EQ(fm[1], -0.5) << P;
    }
    // Above the switch: plain means of the end values.
    Member m(4.0, Pe);
    m.ul[1] = 0.01;
    m.ul[7] = 0.03;
    m.upl[1] = 0.5;
    m.fl[0] = 1.01 * Psw;
    m.balance();
    double um[6], fm[6];
    m.mid(true, um, fm);
    EXPECT_DOUBLE_EQ(um[1], 0.02);
}

TEST(Midstb, PolesOfTheStabilityFunctionsGiveFiniteValues) {
    // ua = 2 pi (P = 4 Pe, symmetric buckling of a fixed-ended member) and tan(ua/2) = ua/2, at the
    // poles and a hair beside them.
    const double Pe = 1000.0;
    const double x = 4.493409457909064; // root of tan x = x
    for (double P :
         {4 * Pe, 4 * Pe * (1 + 1e-9), 4 * Pe * (1 - 1e-9), Pe * (2 * x / pi) * (2 * x / pi),
          Pe * (2 * x / pi) * (2 * x / pi) * (1 + 1e-9), Pe * (2 * x / pi) * (2 * x / pi) * (1 - 1e-9)}) {
        Member m(4.0, Pe);
        m.ul[5] = 0.01;
        m.ul[11] = -0.01;
        m.ul[4] = 0.02;
        m.ul[10] = 0.02;
        m.fl[0] = P;
        m.fl[5] = 1.0;
        m.balance();
        double um[6], fm[6];
        m.mid(true, um, fm);
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(std::isfinite(um[i]) && std::fabs(um[i]) < 1.0)
                << P << " UM" << i + 1 << " " << um[i];
            EXPECT_TRUE(std::isfinite(fm[i]) && std::fabs(fm[i]) < 1e4)
                << P << " FM" << i + 1 << " " << fm[i];
        }
        EXPECT_DOUBLE_EQ(fm[0], -P);
    }
}

// The compressive poles of the stability functions: P = 4 Pe and P = (2 x0 / pi)^2 Pe, tan x0 = x0.
constexpr double kX0 = 4.493409457909064;
const double kPoles[] = {4.0, (2 * kX0 / pi) * (2 * kX0 / pi)};

// A member state that solves the beam-column equation exactly (in long double): in the plane of v,
// EI v'' + P v = -F6 + x F2 + P v1 + q1 x^2/2 + (q2 - q1) x^3/(6L) (the moment of the end-1 forces
// and the linear load about the section), v = A cos kx + B sin kx + particular solution, v(0) = v1.
// With ZPLANE the same state lies in the plane of w (thy = -w', moment about y of opposite sign).
// The truth: midspan deflection, slope and bending moment (the midspan force FM6, or -FM5).
struct ExactState {
    Member m;
    long double vmid = 0, smid = 0, mmid = 0;
    ExactState(double P, double F6, double F2, double q1, double q2, double B, bool zplane) : m(4.0, 1000.0) {
        using LD = long double;
        const LD L = 4.0L, EI = 1000.0L * L * L / (std::numbers::pi_v<LD> * std::numbers::pi_v<LD>);
        const LD v1 = 0.001L, dq = LD(q2) - q1, k2 = LD(P) / EI, k = std::sqrt(std::fabs(k2));
        auto r = [&](LD x) { return -LD(F6) + x * F2 + P * v1 + q1 * x * x / 2 + dq * x * x * x / (6 * L); };
        auto rp = [&](LD x) { return F2 + q1 * x + dq * x * x / (2 * L); };
        auto vp = [&](LD x) { return (r(x) - (q1 + dq * x / L) / k2) / P; };
        auto sp = [&](LD x) { return (rp(x) - dq / (L * k2)) / P; };
        const bool comp = P > 0;
        auto c = [&](LD x) { return comp ? std::cos(k * x) : std::cosh(k * x); };
        auto sn = [&](LD x) { return comp ? std::sin(k * x) : std::sinh(k * x); };
        const LD A = v1 - vp(0);
        auto v = [&](LD x) { return A * c(x) + B * sn(x) + vp(x); };
        auto s = [&](LD x) { return (comp ? -A * k * sn(x) : A * k * sn(x)) + B * k * c(x) + sp(x); };
        vmid = v(L / 2);
        smid = s(L / 2);
        mmid = -F6 + L / 2 * F2 + (v1 - vmid) * P + q1 * L * L / 8 + dq * L * L / 48;
        const int iv = zplane ? 2 : 1;
        const double sg = zplane ? -1.0 : 1.0;
        m.ul[iv] = double(v(0));
        m.ul[6 + iv] = double(v(L));
        m.ul[zplane ? 4 : 5] = sg * double(s(0));
        m.ul[zplane ? 10 : 11] = sg * double(s(L));
        m.fl[0] = P;
        m.fl[iv] = F2;
        m.fl[zplane ? 4 : 5] = sg * F6;
        m.q[iv] = q1;
        m.q[3 + iv] = q2;
    }
};

// Beside each pole, at the band edge and inside the band, on both sides and at the pole: the
// midspan values of an exact beam-column state, with end moments, shear and a linear load.
TEST(Midstb, ExactBeamColumnOnBothSidesOfEachPole) {
    const double offsets[] = {3e-1, 1e-2,  -1e-2, 1e-3,  -1e-3, 2e-4,  -2e-4, 1.0001e-4, -1.0001e-4,
                              1e-4, -1e-4, 5e-5,  -5e-5, 1e-6,  -1e-6, 1e-9,  -1e-9,     0.0};
    for (double pole : kPoles) {
        for (double e : offsets) {
            for (bool z : {false, true}) {
                const double P = 1000.0 * pole * (1 - e);
                ExactState t(P, 2.0, 0.5, 3.0, -1.0, 0.01, z);
                double um[6], fm[6];
                t.m.mid(true, um, fm);
                const double vm = z ? um[2] : um[1], sm = z ? -um[4] : um[5], mm = z ? -fm[4] : fm[5];
                std::ostringstream at;
                at << "P/Pe=" << pole << " e=" << e << (z ? " w" : " v");
                EXPECT_NEAR(vm, double(t.vmid), 1e-12) << at.str();
                EXPECT_NEAR(sm, double(t.smid), 1e-12) << at.str();
                EXPECT_NEAR(mm, double(t.mmid), 1e-9) << at.str();
            }
        }
    }
    // tension has no pole: the hyperbolic functions against the same exact solution
    for (double P : {-300.0, -4000.0, -8000.0}) {
        ExactState t(P, 2.0, 0.5, 3.0, -1.0, 0.01, false);
        double um[6], fm[6];
        t.m.mid(true, um, fm);
        EXPECT_NEAR(um[1], double(t.vmid), 1e-12) << P;
        EXPECT_NEAR(um[5], double(t.smid), 1e-12) << P;
        EXPECT_NEAR(fm[5], double(t.mmid), 1e-9) << P;
    }
}

// End values that no beam-column state of this force matches (an element of another stiffness):
// the midspan values stay bounded inside the band and are continuous at both of its edges.
TEST(Midstb, BoundedInsideThePoleBandAndContinuousAtItsEdges) {
    auto mid = [](double P, double* um, double* fm) {
        Member m(4.0, 1000.0);
        m.ul[5] = 0.01;
        m.ul[11] = -0.01;
        m.ul[4] = 0.02;
        m.ul[10] = 0.02;
        m.ul[8] = 0.003;
        m.fl[0] = P;
        m.fl[5] = 1.0;
        m.fl[4] = -2.0;
        m.balance();
        m.mid(true, um, fm);
    };
    const double band = 1e-4;
    for (double pole : kPoles) {
        double edge[2][6], efm[2][6];
        for (int side = 0; side < 2; ++side) {
            const double e = side == 0 ? band : -band;
            double in[6], out[6], fin[6], fout[6];
            mid(1000.0 * pole * (1 - e * (1 - 1e-9)), in, fin);
            mid(1000.0 * pole * (1 - e * (1 + 1e-9)), out, fout);
            for (int i = 0; i < 6; ++i) {
                EXPECT_NEAR(in[i], out[i], 1e-5 * std::fabs(out[i]) + 1e-12)
                    << pole << " " << e << " UM" << i;
                EXPECT_NEAR(fin[i], fout[i], 1e-5 * std::fabs(fout[i]) + 1e-9)
                    << pole << " " << e << " FM" << i;
                edge[side][i] = out[i];
                efm[side][i] = fout[i];
            }
        }
        for (double e : {5e-5, -5e-5, 1e-6, 1e-9, -1e-9, 0.0}) {
            double um[6], fm[6];
            mid(1000.0 * pole * (1 - e), um, fm);
            for (int i = 0; i < 6; ++i) {
                const double bu = std::max(std::fabs(edge[0][i]), std::fabs(edge[1][i]));
                const double bf = std::max(std::fabs(efm[0][i]), std::fabs(efm[1][i]));
                EXPECT_LE(std::fabs(um[i]), 2 * bu + 1e-3) << pole << " " << e << " UM" << i;
                EXPECT_LE(std::fabs(fm[i]), 2 * bf + 10.0) << pole << " " << e << " FM" << i;
            }
        }
    }
}

TEST(Frmidf, BeamsMidNodeMembersAndOtherElements) {
    // Element 1 beam (cubic), 2 beam with mid node, 3 spring, 4 beam above the option-2 threshold.
    constexpr int NEL = 4, MXELRE = 20;
    int meltyp[NEL] = {15, 15, 18, 15};
    int mmfail[NEL] = {0, -5, 0, 1};
    int mpevec[NEL] = {1, 13, 25, 37};
    int mpxtra[NEL] = {0, 2, 0, 0};
    std::vector<double> ul(12 * NEL), upl(12 * NEL), tfle(12 * NEL), dl(6 * NEL), relpa(MXELRE * NEL),
        rextra(2 * 606), fo(6 * NEL, -7.0), pl(6 * NEL, -7.0);
    Member a, b;
    a.ul[5] = 0.01;
    a.ul[11] = -0.01;
    a.fl[0] = 20.0; // 2 % of Pe: cubic below the 5 % threshold
    a.fl[5] = 1.0;
    a.balance();
    b = a;
    b.fl[0] = 100.0; // 10 %: stability functions
    b.balance();
    for (int e : {0, 3}) {
        const Member& m = e == 0 ? a : b;
        std::copy(m.ul, m.ul + 12, ul.begin() + 12 * e);
        std::copy(m.fl, m.fl + 12, tfle.begin() + 12 * e);
        std::copy(m.relpa, m.relpa + MXELRE, relpa.begin() + MXELRE * e);
    }
    for (int i = 0; i < 6; ++i) {
        rextra[606 + 78 + i] = 10.0 + i;
        rextra[606 + 528 + i] = 20.0 + i;
    }
    FRMIDF(NEL, meltyp, mmfail, mpevec, ul.data(), upl.data(), tfle.data(), dl.data(), relpa.data(), MXELRE,
           mpxtra, rextra.data(), 2, 0.05, fo.data(), pl.data());
    double um[6], fm[6];
    a.mid(false, um, fm);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(fo[i], fm[i]);
    b.mid(true, um, fm);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(fo[18 + i], fm[i]);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pl[i], 0.0);
        EXPECT_EQ(pl[18 + i], 0.0);
        EXPECT_EQ(fo[6 + i], 10.0 + i);
        EXPECT_EQ(pl[6 + i], 20.0 + i);
        EXPECT_EQ(fo[12 + i], -7.0);
        EXPECT_EQ(pl[12 + i], -7.0);
    }
}

struct BoxEnds {
    double code1 = 0, code2 = 0;
    double w1[3] = {5, 6, 7}, w2[3] = {5, 6, 7};
    double upl1[6] = {0, 0, 0, 0, 0.011, 0.012}, upl2[6] = {0, 0, 0, 0, 0.021, 0.022};
    double f1[6] = {}, f2[6] = {};
    double sec[20] = {};
    BoxEnds() {
        sec[0] = 0.04;          // area
        sec[4] = sec[5] = 0.01; // moduli
        sec[9] = 1.0;           // flange width
        sec[10] = 0.5;          // web depth
        sec[11] = 0.01;         // web thickness
        sec[12] = 0.01;         // flange thickness: k1 < k2
    }
    int run(int ipos, int mmfc1, int mmfc2, int& ierr, int lpu = 0) {
        int ires = -9;
        RSCOL2(ires, ipos, code1, code2, mmfc1, mmfc2, w1, w2, upl1, upl2, f1, f2, sec, 355.0, 2.1e5, lpu,
               ierr);
        return ires;
    }
};

TEST(Rscol2, RotationWordsFollowTheCode) {
    struct Case {
        int ipos;
        double c1, c2, w;
    } cases[] = {{1, 1, 0, 0.011}, {1, -2, 0, 0.012}, {2, 0, 1, -0.021}, {2, 0, 2, -0.022}};
    for (const auto& c : cases) {
        BoxEnds b;
        b.code1 = c.c1;
        b.code2 = c.c2;
        int ierr = 0;
        EXPECT_EQ(b.run(c.ipos, 2, 2, ierr), 0);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ((c.ipos == 2 ? b.w2 : b.w1)[2], c.w);
    }
}

TEST(Rscol2, CompressedEndOnTheBoundingSurfaceBuckles) {
    BoxEnds b;
    b.f1[0] = 10.0; // compression at end 1: the flange ratios r1 = r3 are largest, the lower wins
    int ierr = 0;
    EXPECT_EQ(b.run(1, 2, 0, ierr), 1);
    EXPECT_EQ(b.code1, 1.0);
    EXPECT_EQ(b.w1[0], 0.0);
    EXPECT_EQ(b.w1[1], 0.0);
    EXPECT_EQ(b.w1[2], 7.0);
    // Bending about z at end 2 (moment negated there): r4 decides, code 2.
    BoxEnds z;
    z.f2[5] = -1.0;
    EXPECT_EQ(z.run(2, 0, 2, ierr), 2);
    EXPECT_EQ(z.code2, 2.0);
    // Tension, or not on the bounding surface: no buckling.
    BoxEnds t;
    t.f1[0] = -10.0;
    EXPECT_EQ(t.run(1, 2, 0, ierr), 0);
    EXPECT_EQ(t.code1, 0.0);
    BoxEnds s;
    s.f1[0] = 10.0;
    EXPECT_EQ(s.run(1, 1, 0, ierr), 0);
    EXPECT_EQ(ierr, 0);
}

TEST(Rscol2, IllegalCodeIsAnError) {
    BoxEnds b;
    b.code2 = -3.0;
    int ierr = 0;
    Listing out;
    b.run(1, 2, 2, ierr, Listing::LPU);
    EXPECT_EQ(ierr, -1);
    const std::vector<std::string> want = {"*** ERROR IN RSCOL2 ***",
                                           " *** ILLEGAL LOCAL BUCKLING FAILURE MODE FOR BOX  "};
    EXPECT_EQ(out.lines(), want);
}

} // namespace
} // namespace zerin
