// Co-rotational update of a beam's element-local state: rigid motions leave the deformation and
// the forces as they were, the shear words of the surface centres are cleared, and a beam of zero
// length is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "analysis/corotated_frames.hpp"
#include "analysis/geometry_update.hpp"
#include "common/control_blocks.hpp"
#include "support/listing.hpp"
#include "support/model_space.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using testing::Listing;

// One element's words, 12 per array (end 1 then end 2).
struct Beam {
    std::array<double, 12> dul{}, ul{}, dupl{}, upl{}, tdfle{}, tfle{}, yso{}, bso{};
    std::array<double, 20> relpa{};
    CorotEnds ends() {
        auto two = [](std::array<double, 12>& a) { return std::array<double*, 2>{a.data(), a.data() + 6}; };
        CorotEnds e;
        const auto d = two(dul), u = two(ul), dp = two(dupl), up = two(upl), df = two(tdfle), f = two(tfle),
                   y = two(yso), b = two(bso);
        for (int j = 0; j < 2; ++j) {
            e.DUL[j] = d[j], e.UL[j] = u[j], e.DUPL[j] = dp[j], e.UPL[j] = up[j];
            e.TDFLE[j] = df[j], e.TFLE[j] = f[j], e.YSO[j] = y[j], e.BSO[j] = b[j];
        }
        return e;
    }
};

// A loaded, deformed beam of length 2 with non-zero state everywhere (shear words of the
// surface centres 0, as every update leaves them).
Beam deformed() {
    Beam b;
    b.relpa[0] = 2.0;
    b.ul = {0, 0, 0, 0.01, -0.02, 0.03, 0.004, 0, 0, -0.01, 0.02, -0.01};
    b.tfle = {-5e3, 300, -200, 40, 900, -700, 5e3, -300, 200, -40, -300, 100};
    b.yso = {100, 0, 0, 3, 4, 5, -100, 0, 0, -3, 2, 1};
    b.bso = {200, 0, 0, 6, 8, 10, -200, 0, 0, -6, 4, 2};
    return b;
}

// The increment of a rigid motion: translation t of end 1, small rotation a (about local x, y,
// z), end 2 at x = L; UL gets the increment added first, as the geometry update does.
void rigid(Beam& b, const std::array<double, 3>& t, const std::array<double, 3>& a) {
    const double L = b.relpa[0];
    const std::array<double, 3> r2 = {0.0, a[2] * L, -a[1] * L}; // a x (L, 0, 0)
    for (int k = 0; k < 3; ++k) {
        b.dul[k] = t[k];
        b.dul[6 + k] = t[k] + r2[k];
        b.dul[3 + k] = b.dul[9 + k] = a[k];
    }
    for (int k = 0; k < 12; ++k) b.ul[k] += b.dul[k];
}

struct RigidCase {
    const char* name;
    std::array<double, 3> t, a;
};

TEST(Corotation, RigidMotionsLeaveTheDeformationAsItWas) {
    // A translation leaves every word exactly as it was. A small rotation leaves an undeformed
    // beam undeformed (the chord rotation is taken out of the end rotations) up to the second
    // order of the angle, and turns forces and surface centres into the new frame without
    // changing their size.
    const RigidCase cases[] = {
        {"translation", {0.3, -0.2, 0.7}, {0, 0, 0}},
        {"about local z", {0, 0, 0}, {0, 0, 1e-4}},
        {"about local y", {0.1, 0, 0.2}, {0, -2e-4, 0}},
        {"about the axis", {0, 0, 0}, {3e-4, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool moved = c.a != std::array<double, 3>{0, 0, 0};
        Beam before = deformed();
        if (moved) before.ul.fill(0.0);
        Beam b = before;
        rigid(b, c.t, c.a);
        int ierr = 9;
        COTRAN(b.ends(), b.relpa.data(), Listing::LPU, ierr);
        ASSERT_EQ(ierr, 0);
        for (int k = 0; k < 12; ++k) EXPECT_NEAR(b.ul[k], before.ul[k], moved ? 1e-7 : 1e-16) << "UL " << k;
        auto norm3 = [](const std::array<double, 12>& v, int i) {
            return std::sqrt(v[i] * v[i] + v[i + 1] * v[i + 1] + v[i + 2] * v[i + 2]);
        };
        for (int i : {0, 3, 6, 9}) {
            if (!moved) {
                for (int k = i; k < i + 3; ++k) {
                    EXPECT_EQ(b.tfle[k], before.tfle[k]);
                    EXPECT_EQ(b.yso[k], before.yso[k]);
                    EXPECT_EQ(b.bso[k], before.bso[k]);
                }
            }
            EXPECT_NEAR(norm3(b.tfle, i), norm3(before.tfle, i), 1e-9 * norm3(before.tfle, i)) << i;
            // The axial word of a centre keeps its size up to the second order: the share the turn
            // moves into the cleared shear words is of the order of the angle.
            if (i % 6 != 0) continue;
            EXPECT_NEAR(std::fabs(b.yso[i]), norm3(before.yso, i), 1e-7 * norm3(before.yso, i)) << i;
        }
    }
}

TEST(Corotation, TangentStepOfARigidTurnLeavesTheChordAngleAsTheFirstOrderOne) {
    // A step without iterations turns a rigid beam along its tangent: both end rotations a, end 2
    // moved a L across the axis and not along it. The chord then turns by atan(a): the exact angle
    // leaves a - atan(a) (about a^3/3) in both end rotations, the first-order angle a L / L none.
    // The chord's stretch of L a^2 / 2 is not an end rotation: none of it enters either.
    struct Case {
        const char* name;
        bool first_order;
        double left; // end rotation left about local z
    };
    const double a = 0.15;
    const Case cases[] = {
        {"exact chord angle", false, a - std::atan(a)},
        {"first-order chord angle", true, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Beam b;
        b.relpa[0] = 2.0;
        rigid(b, {0.0, 0.0, 0.0}, {0.0, 0.0, a});
        int ierr = 9;
        COTRAN(b.ends(), b.relpa.data(), Listing::LPU, ierr, false, c.first_order);
        ASSERT_EQ(ierr, 0);
        EXPECT_NEAR(b.ul[5], c.left, 1e-15);
        EXPECT_NEAR(b.ul[11], c.left, 1e-15);
        EXPECT_EQ(b.ul[6], 0.0); // the axial displacement: no stretch
        EXPECT_EQ(b.ul[7], 0.0); // the lateral one: carried by the frame
    }
}

TEST(Corotation, ShearWordsOfTheSurfaceCentresAreClearedAndForcesTurned) {
    // End 2 moved up by 0.2 on a beam of length 2: the frame turns by atan(0.1) about z.
    Beam b = deformed();
    b.yso = {100, 7, -8, 3, 4, 5, -100, 6, 2, -3, 2, 1};
    b.bso = {200, 1, 1, 6, 8, 10, -200, -1, 4, -6, 4, 2};
    b.tfle = {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    b.dul[7] = 0.2;
    b.ul[7] += 0.2;
    int ierr = 0;
    COTRAN(b.ends(), b.relpa.data(), Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0);
    for (int j : {1, 2, 7, 8}) {
        EXPECT_EQ(b.yso[j], 0.0) << j;
        EXPECT_EQ(b.bso[j], 0.0) << j;
    }
    const double c = 1 / std::sqrt(1.01), s = 0.1 / std::sqrt(1.01);
    EXPECT_NEAR(b.tfle[0], 10 * c, 1e-12);
    EXPECT_NEAR(b.tfle[1], -10 * s, 1e-12);
    // The chord rotation atan(0.1) is taken out of the end rotations about z; end 2 keeps no
    // lateral elastic displacement (the frame carries it).
    EXPECT_NEAR(b.ul[5], 0.03 - std::atan(0.1), 1e-15);
    EXPECT_NEAR(b.ul[7], 0.0, 1e-15);
}

// A finite rigid turn by a about local z (end 2 moves by L (cos a - 1, sin a), both ends turn by
// a): the chord stretch and the frame update together leave an undeformed beam undeformed and
// force-free at any angle. With the first-order chord angle dv/L, the ends kept a - sin a of
// rotation, and without the chord stretch the beam came out L (1 - cos a) shorter.
TEST(Corotation, AFiniteRigidTurnLeavesTheBeamUndeformed) {
    for (double a : {0.05, 0.3, 1.0}) {
        SCOPED_TRACE(a);
        Beam b;
        const double L = 2.0;
        b.relpa[0] = L;
        b.dul = {0, 0, 0, 0, 0, a, L * (std::cos(a) - 1.0), L * std::sin(a), 0, 0, 0, a};
        b.ul = b.dul;
        // axial stiffness EA/L in the axial words; the force of the linearised increment
        std::array<double, 144> K{};
        const double k = 1e6;
        K[0 + 12 * 0] = K[6 + 12 * 6] = k;
        K[0 + 12 * 6] = K[6 + 12 * 0] = -k;
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) b.tdfle[i] += K[i + 12 * j] * b.dul[j];
        const double s = CHORDS(L, b.dul.data(), K.data(), b.ul.data(), b.tdfle.data());
        EXPECT_NEAR(s, L * (1.0 - std::cos(a)), 1e-14);
        EXPECT_NEAR(b.tdfle[0], 0.0, 1e-6);
        EXPECT_NEAR(b.tdfle[6], 0.0, 1e-6);
        int ierr = 0;
        COTRAN(b.ends(), b.relpa.data(), Listing::LPU, ierr);
        ASSERT_EQ(ierr, 0);
        for (int i = 0; i < 12; ++i) EXPECT_NEAR(b.ul[i], 0.0, 1e-14) << "UL " << i;
    }
}

// The stretch's force: DF(i) + EK(i, 7) s for every word, bit for bit (EK and DF of many sizes),
// and UL word 7 plus s; a chord that does not turn changes nothing.
TEST(Corotation, ChordStretchAddsTheSeventhColumnTimesTheStretch) {
    std::array<double, 144> K{};
    std::array<double, 12> df{}, ul{}, dul{};
    for (int i = 0; i < 144; ++i) K[i] = std::ldexp(std::sin(0.37 * i + 0.2), (11 * i) % 29 - 14);
    for (int i = 0; i < 12; ++i) {
        df[i] = std::ldexp(std::cos(1.9 * i + 0.4), (7 * i) % 23 - 11);
        ul[i] = 1e-3 * i;
        dul[i] = 1e-2 * std::sin(2.3 * i + 1.0);
    }
    const double L = 3.0;
    auto df1 = df, ul1 = ul;
    const double s = CHORDS(L, dul.data(), K.data(), ul1.data(), df1.data());
    const double a = L + (dul[6] - dul[0]), dv = dul[7] - dul[1], dw = dul[8] - dul[2];
    const double q = dv * dv + dw * dw;
    const double want_s = q / (std::sqrt(a * a + q) + a);
    EXPECT_EQ(s, want_s);
    EXPECT_EQ(ul1[6], ul[6] + want_s);
    for (int i = 0; i < 12; ++i) {
        const double want = df[i] + K[i + 72] * want_s;
        EXPECT_EQ(std::memcmp(&df1[i], &want, sizeof want), 0) << "word " << i + 1;
    }
    dul[7] = dul[1], dul[8] = dul[2];
    auto df2 = df, ul2 = ul;
    EXPECT_EQ(CHORDS(L, dul.data(), K.data(), ul2.data(), df2.data()), 0.0);
    EXPECT_EQ(df2, df);
    EXPECT_EQ(ul2, ul);
}

// A predictor that carries end 2 along its tangent (du 0, dv = L a, both ends turned by a) stretches
// the chord by s = L (sec a - 1); the force of the stretch, N = k s, comes with the geometric shear
// N tan a of the same force. Turned with the frame, the two give an axial force N sec a: the stretch
// force grown by the turn. Held as the chord's force, the axial words stay N; every other word is
// turned alike.
TEST(Corotation, AChordForceIsKeptThroughTheTurn) {
    const double L = 1.0, a = 0.064, k = 1.5e13;
    Beam turned;
    turned.relpa[0] = L;
    turned.dul = {0, 0, 0, 0, 0, a, 0, L * a, 0, 0, 0, a};
    turned.ul = turned.dul;
    const double s = L * (1.0 / std::cos(std::atan(a)) - 1.0), N = k * s, V = N * a;
    turned.tfle = {-N, -V, 0, 0, 0, 40, N, V, 0, 0, 0, -30};
    Beam held = turned;
    int e1 = 0, e2 = 0;
    COTRAN(turned.ends(), turned.relpa.data(), Listing::LPU, e1);
    COTRAN(held.ends(), held.relpa.data(), Listing::LPU, e2, true);
    ASSERT_EQ(e1, 0);
    ASSERT_EQ(e2, 0);
    const double sec = std::sqrt(1.0 + a * a);
    EXPECT_NEAR(turned.tfle[6], N * sec, 1e-9 * N);
    EXPECT_NEAR(turned.tfle[0], -N * sec, 1e-9 * N);
    EXPECT_EQ(held.tfle[0], -N);
    EXPECT_EQ(held.tfle[6], N);
    for (int i = 0; i < 12; ++i)
        if (i != 0 && i != 6) {
            EXPECT_EQ(held.tfle[i], turned.tfle[i]) << "TFLE " << i;
        }
    EXPECT_EQ(held.ul, turned.ul);
}

// A stretch D of a pass at the stiffness of the step's start length k0 = EA/L0, taken back in the
// next pass whose stiffness was formed at the stretched length (EA/(L0 + D)): with the increment of
// the second pass at the step's stiffness the axial force is back at zero; without it the take-back
// at the softer stiffness leaves k0 D^2 / (L0 + D) of tension, which the iterations work off by
// shortening the member by D^2 / L0.
TEST(Corotation, AStretchTakenBackInTheStepLeavesNoForce) {
    const double EA = 1.5e13, L0 = 1.0, D = 2.0459e-3;
    auto axial_matrix = [](double k) {
        std::array<double, 144> K{};
        K[0 + 12 * 0] = K[6 + 12 * 6] = k;
        K[0 + 12 * 6] = K[6 + 12 * 0] = -k;
        return K;
    };
    const auto K0 = axial_matrix(EA / L0), K1 = axial_matrix(EA / (L0 + D));
    const double first = K0[6 + 12 * 6] * D; // end-2 force of the stretch
    std::array<double, 12> df{};
    df[0] = -K1[6 + 12 * 6] * -D, df[6] = K1[6 + 12 * 6] * -D; // the take-back at the pass's stiffness
    EXPECT_GT(first + df[6], 1e-6 * first);
    axial_at_step_length(L0 + D, -D, D, K1.data(), df.data());
    EXPECT_NEAR(first + df[6], 0.0, 1e-12 * first);
    EXPECT_NEAR(-first + df[0], 0.0, 1e-12 * first);
}

// The step-length increment adds EK column 7 times D ESTEP / (L - ESTEP) to every word (a matrix
// of many sizes); a pass without a change of the chord, or the step's first change, adds nothing.
TEST(Corotation, StepLengthIncrementIsTheSeventhColumnScaled) {
    std::array<double, 144> K{};
    std::array<double, 12> df{};
    for (int i = 0; i < 144; ++i) K[i] = std::ldexp(std::sin(0.37 * i + 0.2), (11 * i) % 29 - 14);
    for (int i = 0; i < 12; ++i) df[i] = std::ldexp(std::cos(1.9 * i + 0.4), (7 * i) % 23 - 11);
    const double L = 3.0, D = -2e-3, E = 5e-3;
    auto d1 = df;
    axial_at_step_length(L, D, E, K.data(), d1.data());
    const double c = D * E / (L - E);
    for (int i = 0; i < 12; ++i) {
        const double want = df[i] + K[i + 72] * c;
        EXPECT_EQ(std::memcmp(&d1[i], &want, sizeof want), 0) << "word " << i + 1;
    }
    for (const auto& [d, e] : {std::pair{0.0, E}, std::pair{D, 0.0}}) {
        auto d2 = df;
        axial_at_step_length(L, d, e, K.data(), d2.data());
        EXPECT_EQ(d2, df);
    }
}

TEST(Corotation, ZeroLengthIsRefused) {
    Listing l(Listing::LPU, "cotran");
    Beam b = deformed();
    b.relpa[0] = 0.0;
    int ierr = 0;
    COTRAN(b.ends(), b.relpa.data(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, -101);
    EXPECT_TRUE(l.has(" Illegal element length detected  : XLEN = "));
    EXPECT_EQ(b.ul, deformed().ul);
}

TEST(Corotation, HalvesOfAFailedMemberKeepTheirEndRotations) {
    // COTRFL: the same frame, but the chord rotation stays in the end rotations and only the
    // translations of UL are turned.
    Beam b = deformed(), c = deformed();
    for (Beam* x : {&b, &c}) {
        x->dul[7] = 0.2;
        x->ul[7] += 0.2;
    }
    int e1 = 0, e2 = 0;
    COTRAN(b.ends(), b.relpa.data(), Listing::LPU, e1);
    COTRFL(c.ends(), c.relpa.data(), Listing::LPU, e2);
    EXPECT_EQ(e1, 0);
    EXPECT_EQ(e2, 0);
    EXPECT_NEAR(b.ul[5], 0.03 - std::atan(0.1), 1e-12);
    EXPECT_EQ(c.ul[5], 0.03); // rotations neither reduced nor turned
    EXPECT_EQ(c.ul[9], -0.01);
    EXPECT_NEAR(c.tfle[0], b.tfle[0], 1e-12); // forces turned alike
    EXPECT_EQ(c.ul[7], 0.0);
}

TEST(Corotation, TwoNodeSpringsKeepTheRelativeDisplacement) {
    std::array<double, 12> ul = {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16};
    auto u49 = ul, u491 = ul, u15 = ul;
    SPRREL(u49.data(), 49);
    SPRREL(u491.data(), 491);
    SPRREL(u15.data(), 15);
    EXPECT_EQ(u49, (std::array<double, 12>{0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 10, 10}));
    EXPECT_EQ(u491, (std::array<double, 12>{0, 0, 0, 4, 5, 6, 10, 10, 10, 14, 15, 16}));
    EXPECT_EQ(u15, ul);
}

// ---------------------------------------------------------------------------------------------
// The per-pass update on a one-beam model: node 2 has moved from (2, 0, 0) to (2, 0.2, 0).

struct Frames : testing::ModelSpace {
    void SetUp() override {
        SIZCTL = SizCtl{};
        const std::pair<const char*, int> reals[] = {
            {"DUL", 12}, {"UL", 12},      {"DUPL", 12},  {"UPL", 12},      {"TDFLE", 12}, {"TFLE", 12},
            {"YSO", 12}, {"BSO", 12},     {"RELPA", 24}, {"TCOORD", 6},    {"ECC", 9},    {"YLOC", 3},
            {"TROT", 9}, {"TROT_INI", 9}, {"TNROT", 18}, {"TNROTMNT", 18}, {"DU", 12}};
        for (const auto& [n, l] : reals) book(n, "RE", l);
        const std::pair<const char*, int> ints[] = {{"MELTYP", 1},   {"MMFAIL", 1}, {"MPEVEC", 2},
                                                    {"MNPC", 2},     {"MPMNPC", 2}, {"MELECC", 2},
                                                    {"MELTRANS", 1}, {"MELEX", 1},  {"MNPEX", 2}};
        for (const auto& [n, l] : ints) book(n, "IN", l);
        const std::pair<const char*, int> named[] = {{"NEL", 1}, {"NNP", 2}, {"MXELRE", 24}, {"iDispMod", 1}};
        for (const auto& [n, v] : named) seti(n, v);
        I("MELTYP")[0] = 15, I("MELEX")[0] = 77;
        I("MNPEX")[0] = 10, I("MNPEX")[1] = 20;
        I("MPEVEC")[0] = 1, I("MPEVEC")[1] = 13;
        I("MNPC")[0] = 1, I("MNPC")[1] = 2;
        I("MPMNPC")[0] = 1, I("MPMNPC")[1] = 3;
        R("RELPA")[0] = 2.0;
        R("YLOC")[1] = 1.0;
        for (const char* n : {"TNROT", "TNROTMNT"})
            for (int k : {0, 4, 8, 9, 13, 17}) R(n)[k] = 1.0;
        // The pass moved node 2 by (0, 0.2, 0): end 2 of the beam by 0.2 along its y axis.
        R("TCOORD")[3] = 2.0, R("TCOORD")[4] = 0.2;
        R("DUL")[7] = 0.2, R("UL")[7] = 0.2;
        R("DU")[7] = 0.2;
    }
};

TEST_F(Frames, LengthAxesAndStateFollowTheUpdatedCoordinates) {
    int ierr = 5;
    DTGENC(ws.IW(), ws.RW(), 0, Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0);
    const double L = std::sqrt(4.04), c = 2.0 / L, s = 0.2 / L;
    EXPECT_DOUBLE_EQ(R("RELPA")[0], L);
    const double* T = R("TROT");
    EXPECT_NEAR(T[0], c, 1e-15); // row 1 (x axis): (c, s, 0)
    EXPECT_NEAR(T[3], s, 1e-15);
    EXPECT_NEAR(T[1], -s, 1e-15); // row 2 (y axis): (-s, c, 0)
    EXPECT_NEAR(T[4], c, 1e-15);
    EXPECT_NEAR(T[8], 1.0, 1e-15);
    // The beam turned rigidly: its end rotations about z lose the chord rotation atan(0.1).
    EXPECT_NEAR(R("UL")[5], -std::atan(0.1), 1e-15);
    EXPECT_NEAR(R("UL")[11], -std::atan(0.1), 1e-15);
    EXPECT_EQ(R("UL")[7], 0.0);
}

// The beam's axial forces through the turn of its frame (atan(0.1) about z): a static run turns
// them with the frame; a dynamic run with equilibrium iterations keeps them, as its axial
// displacement, since they are the forces of the new chord; without iterations they are turned.
TEST_F(Frames, ADynamicRunWithIterationsKeepsTheAxialForces) {
    struct Case {
        const char* name;
        int idynsw, itmax;
        bool kept;
    };
    const Case cases[] = {{"static with iterations", 0, 5, false},
                          {"dynamic with iterations", 1, 5, true},
                          {"dynamic without iterations", 1, 0, false}};
    const double c = 2.0 / std::sqrt(4.04), s = 0.2 / std::sqrt(4.04);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        SIZCTL.IDYNSW = k.idynsw;
        seti("ITMAX", k.itmax);
        double* F = R("TFLE");
        F[0] = -10.0, F[1] = 1.0, F[6] = 10.0, F[7] = -1.0;
        int ierr = 5;
        DTGENC(ws.IW(), ws.RW(), 1, Listing::LPU, ierr);
        ASSERT_EQ(ierr, 0);
        EXPECT_NEAR(F[1], 10.0 * s + 1.0 * c, 1e-14); // the shear words turned in every case
        if (k.kept) {
            EXPECT_EQ(F[0], -10.0);
            EXPECT_EQ(F[6], 10.0);
        } else {
            EXPECT_NEAR(F[0], -10.0 * c + 1.0 * s, 1e-14);
            EXPECT_NEAR(F[6], 10.0 * c - 1.0 * s, 1e-14);
        }
    }
}

// A member that failed in tension without a mid node (no midspan hinge allowed) is updated as one
// failed element: its frame follows the chord, but its end rotations keep the chord rotation (a
// failed member takes none of it out), and the length is the whole chord's.
TEST_F(Frames, AFailedMemberWithoutAMidNodeIsOneFailedElement) {
    book("MPXTRA", "IN", 1);
    I("MMFAIL")[0] = 8;
    int ierr = 5;
    DTGENC(ws.IW(), ws.RW(), 0, Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_DOUBLE_EQ(R("RELPA")[0], std::sqrt(4.04));
    EXPECT_EQ(R("UL")[5], 0.0);
    EXPECT_EQ(R("UL")[11], 0.0);
    EXPECT_EQ(R("UL")[7], 0.0);
}

// The element loop finds its arrays once, before the first element: an array only some elements
// read is looked for at that read, so a model without it runs while no element needs it, and an
// element that needs it reports it by name.
TEST_F(Frames, AnArrayIsMissedOnlyWhereAnElementReadsIt) {
    I("MMFAIL")[0] = 2; // a hinge state: no midspan record read, and MPXTRA is not booked
    int ierr = 5;
    DTGENC(ws.IW(), ws.RW(), 0, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    I("MMFAIL")[0] = 5; // a state with a mid node: its record number is read
    try {
        DTGENC(ws.IW(), ws.RW(), 0, Listing::LPU, ierr);
        ADD_FAILURE() << "no fault for the missing MPXTRA";
    } catch (const InternalFault& f) {
        EXPECT_NE(std::string(f.what()).find("named array MPXTRA is not booked"), std::string::npos)
            << f.what();
    }
}

TEST_F(Frames, OffsetsShortenTheChord) {
    // Offset (0.5, 0, 0) at end 1 (0-based words 7, 2, 3 hold ex, ey, ez).
    I("MELECC")[0] = 1;
    R("ECC")[7] = 0.5;
    int ierr = 0;
    DTGENC(ws.IW(), ws.RW(), 0, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_DOUBLE_EQ(R("RELPA")[0], std::sqrt(1.5 * 1.5 + 0.04));
}

TEST_F(Frames, NodalRotationsTurnAndATooLargeOneNamesItsNode) {
    R("DU")[11] = 0.5;
    int ierr = 0;
    DTGENC(ws.IW(), ws.RW(), 0, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(R("TNROT")[9 + 3], std::sin(0.5), 1e-15); // node 2's x axis row turned about z
    EXPECT_NEAR(R("TNROTMNT")[9 + 3], std::sin(0.5), 1e-15);
    R("DU")[11] = 3.2;
    DTGENC(ws.IW(), ws.RW(), 1, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 2);
    EXPECT_TRUE(out.has("*** Error for node:         20"));
    EXPECT_TRUE(out.has("*** Error in DTGENC                   ***"));
}

TEST_F(Frames, ABeamOfZeroLengthStopsTheUpdateNamingTheElement) {
    R("RELPA")[0] = 0.0;
    int ierr = 0;
    DTGENC(ws.IW(), ws.RW(), 0, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has(" Illegal element length detected  : XLEN = "));
    EXPECT_TRUE(out.has(" Element Number :        77"));
    EXPECT_TRUE(out.has("-DTGENC-"));
}

// ---------------------------------------------------------------------------------------------
// A member of length 2 split by its mid node (mean half length 1 in RELPA, midspan record 1).

struct SplitFrames : Frames {
    void SetUp() override {
        Frames::SetUp();
        book("MPXTRA", "IN", 1);
        book("REXTRA", "RE", 606);
        MAXDIM.MXELRX = 606;
        I("MPXTRA")[0] = 1;
        I("MMFAIL")[0] = 4;
        R("RELPA")[0] = 1.0;
        std::fill_n(R("DUL"), 12, 0.0);
        std::fill_n(R("UL"), 12, 0.0);
        std::fill_n(R("DU"), 12, 0.0);
        R("TCOORD")[3] = 2.0, R("TCOORD")[4] = 0.0;
    }
    // Record word k (1-based).
    double& X(int k) { return R("REXTRA")[k - 1]; }
    // The whole member turned rigidly by A about z (node 2 from (2, 0, 0) to (2 cos A, 2 sin A, 0)),
    // its words in the old member axes (= the old half axes): member ends, mid node, the halves.
    void turn_rigidly(double A) {
        const double c = std::cos(A), s = std::sin(A);
        R("TCOORD")[3] = 2.0 * c, R("TCOORD")[4] = 2.0 * s;
        const double end1[6] = {0, 0, 0, 0, 0, A}, mid[6] = {c - 1, s, 0, 0, 0, A},
                     end2[6] = {2 * c - 2, 2 * s, 0, 0, 0, A};
        for (int k = 0; k < 6; ++k) {
            for (const char* n : {"DUL", "UL"}) R(n)[k] = end1[k], R(n)[6 + k] = end2[k];
            X(1 + k) = X(7 + k) = mid[k];
            for (int o : {12, 24}) X(o + 1 + k) = end1[k], X(o + 7 + k) = mid[k]; // half 1
            for (int o : {36, 48}) X(o + 1 + k) = mid[k], X(o + 7 + k) = end2[k]; // half 2
        }
    }
};

TEST_F(SplitFrames, ARigidlyTurnedSplitMemberStaysUndeformed) {
    // Turned by A about z, everything is undeformed in the new frames: no end or mid-node rotation
    // left, no lateral displacement, both half axes the member axis, the mean half length 1. The
    // surface centres of the member ends are turned once, by their half (axial word 100 cos A). A
    // failed member (state 8) keeps the end rotations of its halves.
    struct Case {
        int state;
        double half_rotation; // about z, at both ends of both halves, in units of A
    };
    for (const Case c : {Case{4, 0.0}, Case{7, 0.0}, Case{8, 1.0}}) {
        SCOPED_TRACE(c.state);
        for (const char* n : {"DUL", "UL", "YSO"}) std::fill_n(R(n), 12, 0.0);
        std::fill_n(R("REXTRA"), 606, 0.0);
        R("RELPA")[0] = 1.0;
        I("MMFAIL")[0] = c.state;
        R("YSO")[0] = 100.0, R("YSO")[6] = -100.0;
        const double A = 0.05, ca = std::cos(A);
        turn_rigidly(A);
        int ierr = 5;
        DTGENC(ws.IW(), ws.RW(), 0, Listing::LPU, ierr);
        ASSERT_EQ(ierr, 0);
        EXPECT_NEAR(R("RELPA")[0], 1.0, 1e-14);
        for (int k : {3, 4, 5, 9, 10, 11}) EXPECT_NEAR(R("UL")[k], 0.0, 1e-15) << "member rotation " << k;
        for (int k : {1, 2, 7, 8}) EXPECT_NEAR(R("UL")[k], 0.0, 1e-15) << "member lateral " << k;
        for (int k = 8; k <= 12; ++k) EXPECT_NEAR(X(k), 0.0, 1e-15) << "mid node word " << k;
        EXPECT_NEAR(X(7), 1.0 - ca, 1e-15); // the mid node's axial word is turned, not removed
        for (int o : {24, 48}) {
            for (int k : {2, 3, 8, 9}) EXPECT_NEAR(X(o + k), 0.0, 1e-15) << "half lateral " << o + k;
            for (int k : {4, 5, 10, 11}) EXPECT_NEAR(X(o + k), 0.0, 1e-15) << "half rotation " << o + k;
            for (int k : {6, 12}) EXPECT_NEAR(X(o + k), c.half_rotation * A, 1e-15) << "half twist " << o + k;
            EXPECT_NEAR(X(o + 1), 0.0, 1e-15);
            EXPECT_NEAR(X(o + 7), ca - 1.0, 1e-15); // the half keeps its chord shortening
        }
        for (int h : {535, 544})
            for (int k = 0; k < 9; ++k) EXPECT_NEAR(X(h + k), k % 4 == 0 ? 1.0 : 0.0, 1e-14) << h + k;
        EXPECT_NEAR(R("YSO")[0], 100.0 * ca, 1e-12);
        EXPECT_NEAR(R("YSO")[6], -100.0 * ca, 1e-12);
        EXPECT_EQ(R("YSO")[1], 0.0);
    }
}

TEST_F(SplitFrames, TheHalvesTurnWithTheirChords) {
    // Mid node 0.1 off the chord (no increment in the pass): half 1 runs along (1, 0.1, 0), half 2
    // along (1, -0.1, 0); rows of each axis matrix: x = h/|h|, y = (-h_y, h_x, 0)/|h|, z = (0, 0, 1),
    // stored by columns; the mean half length is |h| = sqrt(1.01).
    X(8) = 0.1;
    int ierr = 5;
    DTGENC(ws.IW(), ws.RW(), 0, Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0);
    const double n = std::sqrt(1.01);
    EXPECT_NEAR(R("RELPA")[0], n, 1e-15);
    for (const auto& [h, w] : {std::pair{535, 0.1}, std::pair{544, -0.1}}) {
        SCOPED_TRACE(h);
        const double T[9] = {1 / n, -w / n, 0, w / n, 1 / n, 0, 0, 0, 1};
        for (int k = 0; k < 9; ++k) EXPECT_NEAR(X(h + k), T[k], 1e-15) << k;
    }
}

TEST_F(SplitFrames, AHalfShortenedPastItsLengthIsRefused) {
    // Half 1 (length 1) carries a compression of 5e3 N. A pass whose increments take its mid-node end
    // 1.2 back towards its member end would turn its frame round: its force, turned into it, would
    // read as a tension of 5e3 N where the half's axes it is read in again still run from end to end.
    // The update stops naming the member, the force as it was; 0.8 back (or turned 80 degrees) is
    // carried, the compression kept.
    struct Case {
        double du, dv; // increment of half 1's mid-node end along and across its old axis
        int ierr;
    };
    const double a80 = 80.0 * std::acos(-1.0) / 180.0;
    for (const Case c : {Case{-1.2, 0.0, -1}, Case{-1.0, 0.0, -1}, Case{-1.0, 1.0, -1}, Case{-0.8, 0.0, 0},
                         Case{std::cos(a80) - 1.0, std::sin(a80), 0}}) {
        SCOPED_TRACE(c.du);
        std::fill_n(R("REXTRA"), 606, 0.0);
        R("RELPA")[0] = 1.0;
        X(73) = 5e3, X(79) = -5e3;
        X(19) = c.du, X(20) = c.dv; // half 1 increments, end 2 (the mid node)
        X(31) = c.du, X(32) = c.dv; // and its totals
        int ierr = 5;
        DTGENC(ws.IW(), ws.RW(), 0, Listing::LPU, ierr);
        EXPECT_EQ(ierr, c.ierr);
        if (c.ierr == 0) {
            EXPECT_GT(X(73), 0.0);
            continue;
        }
        EXPECT_TRUE(out.has(" Error in corotated element transformation.  X-direction = "));
        EXPECT_TRUE(out.has(" Element Number :        77"));
        EXPECT_EQ(X(73), 5e3);
    }
}

} // namespace
} // namespace zerin
