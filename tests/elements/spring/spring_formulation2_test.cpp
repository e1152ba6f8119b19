// Joint springs (formulation 2) with a scripted local return: the sub-stepping, the events, the
// disconnection and ovalisation checks and the final update against hand values. Joint curve of
// every joint component: (force, deformation) = (50, 0.005), (100, 0.02), (80, 0.05), so the peak
// force is 100 at 0.02 and the last deformation 0.05; joint stiffness 2000; linear stiffness 1000.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "elements/spring/spring_formulation2.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

// Checks the joint spring routines on one shared fixture. SetUp fills five material columns of 50
// words and has Spring20 write the 80-word history, which has to come first because the other
// routines work on that history. A test then writes a previous state into it, runs Spring22 on new
// deformations and reads back the current state, the event and the listing. Two functions in
// kScripted stand in for the joint mechanics; the global SCRIPT steers them and records their
// input, so the expected numbers follow from simple arithmetic. Spring21, Spring2_Aux1 and
// Spring23 are run on the same history.
constexpr int kSpringFormulation2Mx = 50;
constexpr double kPmax = 100.0, kDend = 0.05, kJointK = 2000.0, kLinearK = 1000.0;
using testing::Listing;

// What the scripted local return does and what it was handed.
struct Script {
    std::vector<int> cuts; // cut-back factor returned by call k (0 beyond the list)
    int state_out = -1;    // yield flag it sets (-1 leaves it)
    double lam = 0.0, phi = 0.125;
    bool fail = false;
    int calls = 0;
    std::vector<int> state_in;
    std::vector<double> du;
};
// Global because the services are plain function pointers and carry no state of their own. SetUp
// resets it, so a test sets its fields after SetUp.
Script SCRIPT;

// Records its input before anything else, so failed and cut-back calls count too. The yield flag
// is set before the cut-back return, which lets an abandoned pass leave a changed flag behind; a
// cut-back call writes no force, plastic part, multiplier or PHI.
void scripted_return(int, const JointReturnCurves& C, const JointReturnStep& S, int, int& IERR) {
    const int N = C.N;
    const double *DU = S.DU, *KD = C.KD;
    double *DP = S.DP, *DF = S.DF;
    int &ISTATE = S.ISTATE, &NCUT = S.NCUT;
    Script& s = SCRIPT;
    s.state_in.push_back(ISTATE);
    s.du.push_back(DU[0]);
    const int k = s.calls++;
    if (s.fail) return (void)(IERR = -1);
    if (s.state_out >= 0) ISTATE = s.state_out;
    NCUT = k < static_cast<int>(s.cuts.size()) ? s.cuts[static_cast<std::size_t>(k)] : 0;
    if (NCUT > 0) return;
    for (int i = 0; i < N; ++i) {
        // Diagonal entry of the N x N stiffness: elastic force increment, so 0.002 at 2000 gives
        // 4.
        DF[i] = KD[i * (N + 1)] * DU[i];
        DP[i] = 0.1 * DU[i];
    }
    S.DLAM = s.lam;
    S.PHI = s.phi;
}

// Writes just the diagonal entries of components 1, 5 and 6 in the 6 x 6 matrix. Whatever a test
// finds elsewhere in S comes from Spring21.
void scripted_tangent(int, int, int, const double*, const double*, double* S, int, int& IERR) {
    if (SCRIPT.fail) return (void)(IERR = -1);
    S[0] = 11.0;
    S[4 * 6 + 4] = 55.0;
    S[5 * 6 + 5] = 66.0;
}

const JointSpringServices kScripted{.Spring21d = scripted_tangent, .CUTPLAN2 = scripted_return};

// Material 1 the spring: components 1, 5, 6 on the joint materials 2, 3, 4, components 2-4 on the
// linear material 5, interaction parameters (2, 2, 2, 2, 0.5). Element 1 at joint node 3 (external
// 103), external element number -1234.
struct JointSpring : ::testing::Test {
    std::vector<double> tmapa = std::vector<double>(5 * kSpringFormulation2Mx, 0.0);
    std::vector<double> h = std::vector<double>(kJointSpringHistory, 0.0);
    std::int32_t melmat[2] = {1, 1}, mfract[2] = {0, 0}, melex[2] = {-1234, 7},
                 mnpex[4] = {101, 102, 103, 104};
    std::int32_t mjcd[10] = {1, 3, 1, 1, -1, 0, 0, 0, 0, 0}, mpmjcd[2] = {1, 11};
    double row[20] = {};
    Listing out{Listing::LPU};
    int ierr = 0;

    double* col(int m) { return tmapa.data() + (m - 1) * kSpringFormulation2Mx; }
    // Writes one material column: word 7 holds 30, the 1-based word of the stiffness k0, word 8
    // the number of points and words 9 onwards the (force, deformation) pairs. Ten pairs fit; an
    // eleventh would overwrite k0, since the points are copied last.
    void curve(int m, std::vector<double> pts, double k0) {
        col(m)[6] = 30;
        col(m)[29] = k0;
        col(m)[30] = 0.25;
        col(m)[31] = 7;
        col(m)[7] = static_cast<double>(pts.size() / 2);
        std::copy(pts.begin(), pts.end(), col(m) + 8);
    }
    // Also called by tests in mid-run to start a new case. It renews the script, the material
    // columns and the history head, but does not clear the listing or ierr.
    void SetUp() override {
        SCRIPT = Script{};
        const double spring[6] = {2, 5, 5, 5, 3, 4};
        std::copy(spring, spring + 6, col(1));
        const double alpha[5] = {2, 2, 2, 2, 0.5};
        std::copy(alpha, alpha + 5, col(1) + 40);
        for (int m : {2, 3, 4}) curve(m, {50, 0.005, 100, 0.02, 80, 0.05}, kJointK);
        curve(5, {1, 1}, kLinearK);
        Spring20(1, h.data(), kJointSpringHistory, tmapa.data(), kSpringFormulation2Mx, melmat, Listing::LPU,
                 ierr);
        ASSERT_EQ(ierr, 0);
    }
    // Previous state of joint component i (1-3): deformation, force; and the yield flag.
    void previous(std::vector<double>& H, int i, double D, double F, int yield = 0) {
        // The previous state starts at index 45 (word 46) with four shared words, then eight words
        // per joint component. For i = 3 the deformation is at 65 and the force at 68, the last
        // word before the interaction parameters at word 70.
        H[45 + 4 + 8 * (i - 1)] = D;
        H[45 + 7 + 8 * (i - 1)] = F;
        // One yield flag serves the whole joint, so the component passed does not matter for it.
        H[45 + 3] = yield;
    }
    int update(std::vector<double>& H, const std::vector<double>& def, int iter = 0) {
        // Starts at a value that no test expects, so an event left unwritten shows up.
        int ev = 9;
        Spring22(1, 1, iter, def.data(), kSpringFormulation2Mx, tmapa.data(), H.data(), row, melex, mnpex,
                 mjcd, mpmjcd, 1, ev, Listing::LPU, ierr, kScripted);
        return ev;
    }
    // Reads the current state of the member h, whichever history was handed to update.
    double cur(int off) const { return h[21 + off]; }
};

TEST_F(JointSpring, InitiateWritesTheLayoutAndTheInteractionParameters) {
    // Words 3-6 are the 1-based starts of the current state, previous state, interaction
    // parameters and element forces: 22, 46, 70, 75. They match the offsets 21, 45 and 74 used in
    // the other tests; six forces from word 75 end at word 80.
    const double head[16] = {80, 7, 22, 46, 70, 75, 8, 3, 1, 5, 6, 3, 2, 3, 4, 0};
    for (int w = 1; w <= 16; ++w) EXPECT_EQ(h[w - 1], head[w - 1]) << "word " << w;
    for (int w = 70; w <= 74; ++w) EXPECT_EQ(h[w - 1], col(1)[40 + w - 70]) << "word " << w;
}

TEST_F(JointSpring, InitiateRefusesAWrongLengthOrLongMaterialColumnsAndWritesNothing) {
    struct Case {
        int nh, mxmapr;
    } cases[] = {{79, kSpringFormulation2Mx}, {81, kSpringFormulation2Mx}, {80, 101}};
    for (const Case& c : cases) {
        // One word longer than the valid history, so the case with length 81 stays inside the
        // vector and all its words can be checked.
        std::vector<double> H(81, 7.0);
        int e = 0;
        Spring20(1, H.data(), c.nh, tmapa.data(), c.mxmapr, melmat, Listing::LPU, e);
        EXPECT_EQ(e, -1) << c.nh << " " << c.mxmapr;
        EXPECT_TRUE(std::all_of(H.begin(), H.end(), [](double v) { return v == 7.0; }));
    }
    const std::vector<std::string> lines = out.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "*** Error in Spring20 ***"), 3);
}

TEST_F(JointSpring, StiffnessTakesTheJointTangentAndTheLinearStiffness) {
    double S[36];
    // Filled with a non-zero value to show that Spring21 clears the entries that neither the
    // tangent nor the linear stiffness sets.
    std::fill(S, S + 36, 9.0);
    Spring21(1, 1, kSpringFormulation2Mx, tmapa.data(), h.data(), S, row, Listing::LPU, ierr, kScripted);
    ASSERT_EQ(ierr, 0);
    const double diag[6] = {11, kLinearK, kLinearK, kLinearK, 55, 66};
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 6; ++i) EXPECT_EQ(S[i + 6 * j], i == j ? diag[i] : 0.0) << i << "," << j;
    SCRIPT.fail = true;
    Spring21(1, 1, kSpringFormulation2Mx, tmapa.data(), h.data(), S, row, Listing::LPU, ierr, kScripted);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("**** ERROR IN ROUTINE - Spring21    \n"));
}

TEST_F(JointSpring, EndForcesTakeTheLinearComponentsFromTheIncomingForces) {
    const double stored[6] = {1, 2, 3, 4, 5, 6};
    // Element forces, words 75-80. The values at 2-4 must not reach the result, as the linear
    // components come from the incoming forces.
    std::copy(stored, stored + 6, h.begin() + 74);
    double in[12] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, ef[12] = {};
    Spring2_Aux1(h.data(), in, 2, ef, Listing::LPU, ierr);
    // linear components 2-4 from slots 8-10; joint components 1, 5, 6 from the history
    const double F[6] = {1, 80, 90, 100, 5, 6};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ef[i], -F[i]) << i;
        EXPECT_EQ(ef[6 + i], F[i]) << i;
    }
    // For end 1 the linear components come from slots 2-4 and the first six end forces keep their
    // sign: 20, where end 2 gave -80.
    Spring2_Aux1(h.data(), in, 1, ef, Listing::LPU, ierr);
    const double F1[6] = {1, 20, 30, 40, 5, 6};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ef[i], F1[i]) << i;
    EXPECT_EQ(ierr, 0);
    Spring2_Aux1(h.data(), in, 3, ef, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("*** ERROR IN Spring2_Aux1 ***"));
}

TEST_F(JointSpring, UpdateIntegratesTheStepIncrementFromThePreviousState) {
    // The increment is 0.003 - 0.001 = 0.002, so the force becomes 2 + 2000 x 0.002 = 6. The other
    // two joint components start from zero.
    previous(h, 1, 0.001, 2.0);
    const std::vector<double> def = {0.003, 0.01, 0.02, 0.03, 0.002, -0.004};
    EXPECT_EQ(update(h, def), 0);
    EXPECT_EQ(SCRIPT.calls, 1);
    // joint: F = F0 + 2000 dD, P = 0.1 dD; linear: 1000 x deformation
    EXPECT_DOUBLE_EQ(cur(4), 0.003);
    EXPECT_DOUBLE_EQ(cur(7), 2.0 + kJointK * 0.002);
    EXPECT_DOUBLE_EQ(cur(6), 0.1 * 0.002);
    EXPECT_DOUBLE_EQ(cur(7 + 8), kJointK * 0.002);
    EXPECT_DOUBLE_EQ(cur(7 + 16), kJointK * -0.004);
    EXPECT_DOUBLE_EQ(cur(2), 0.125);
    const double sf[6] = {6.0, 10.0, 20.0, 30.0, 4.0, -8.0};
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(h[74 + i], sf[i]) << i;
}

TEST_F(JointSpring, CutBacksMultiplyTheSubIncrementsUpTo1024) {
    const std::vector<double> def = {0.001024, 0, 0, 0, 0, 0};
    // Ten factors of 2 multiply to 1024. Each cut-back uses up a call without progress, then 1024
    // sub-increments follow, hence 10 + 1024 calls of 0.001024 / 1024 = 1e-6 each at the end.
    SCRIPT.cuts = std::vector<int>(10, 2);
    EXPECT_EQ(update(h, def), 0);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(SCRIPT.calls, 10 + 1024);
    EXPECT_DOUBLE_EQ(SCRIPT.du.back(), 0.001024 / 1024);
    EXPECT_NEAR(cur(7), kJointK * 0.001024, 1e-12);

    SetUp();
    // An eleventh factor would make 2048 sub-increments, beyond the limit, so the update ends with
    // an error.
    SCRIPT.cuts = std::vector<int>(11, 2);
    update(h, def);
    EXPECT_EQ(ierr, -1);
    const std::vector<std::string> expected = {
        "**** ERROR IN ROUTINE - Spring22   ", "     Divergence in tubular joint element",
        "     Load increment too large to achieve local equilibrium.",
        "     Reduce load increment (at this load level) and try again"};
    EXPECT_EQ(out.lines(), expected);
}

TEST_F(JointSpring, ACutBackRestartsFromThePreviousYieldFlag) {
    SCRIPT.cuts = {2};
    SCRIPT.state_out = 1; // the abandoned pass yields
    update(h, {0.001, 0, 0, 0, 0, 0});
    // One abandoned call plus two half increments. The second entry is the first call after the
    // restart, and the flag there must be the 0 of the previous state.
    ASSERT_EQ(SCRIPT.state_in.size(), 3u);
    EXPECT_EQ(SCRIPT.state_in[1], 0) << "restarted pass handed the abandoned pass's yield flag";
}

TEST_F(JointSpring, PredictorEventsFromTheMultiplier) {
    struct Case {
        int iter, yield0;
        double lam;
        int event;
    } cases[] = {{0, 0, 2e-9, 5}, {0, 0, -2e-9, -1}, {0, 1, 2e-9, 0}, {1, 0, 2e-9, 0}, {0, 0, 5e-10, 0}};
    for (const Case& c : cases) {
        SetUp();
        // Called for the yield flag; the zero deformation and force keep the increment at zero.
        previous(h, 2, 0.0, 0.0, c.yield0);
        SCRIPT.lam = c.lam;
        SCRIPT.state_out = 0;
        EXPECT_EQ(update(h, {0, 0, 0, 0, 0, 0}, c.iter), c.event)
            << c.iter << " " << c.yield0 << " " << c.lam;
        // The multiplier is stored in the current state even when no event is reported.
        EXPECT_DOUBLE_EQ(cur(0), c.lam);
    }
}

TEST_F(JointSpring, AnUnloadedJointAtLargeDeformationDisconnectsSilently) {
    struct Case {
        double f0, d0;
        int yield, event;
    } cases[] = {
        {0.05 * kPmax, 0.6 * kDend, 1, 6}, // low force at large deformation
        {0.05 * kPmax, 0.6 * kDend, 0, 0}, // not yielded: not checked
        {0.15 * kPmax, 0.6 * kDend, 1, 0}, // force above 10 %
        {0.05 * kPmax, 0.4 * kDend, 1, 0}, // deformation below half
    };
    for (const Case& c : cases) {
        SetUp();
        // Previous and new deformation are equal, so the increment is zero and the force stays at
        // f0. In the first case 5 is below 10 % of 100, and 0.03 is above half of 0.05.
        previous(h, 1, c.d0, c.f0);
        SCRIPT.state_out = c.yield;
        EXPECT_EQ(update(h, {c.d0, 0, 0, 0, 0, 0}, 1), c.event) << c.f0 << " " << c.d0;
        // Disconnection overwrites the stored PHI with -1; otherwise the scripted 0.125 stays.
        EXPECT_EQ(cur(2), c.event == 6 ? -1.0 : 0.125);
        EXPECT_TRUE(out.lines().empty());
        EXPECT_EQ(ierr, 0);
    }
}

TEST_F(JointSpring, EveryJointKeepsItsOwnDisconnection) {
    // Copied before either joint is updated. The mark of a disconnection has to live in each
    // joint's own history: a shared one would suppress the event for the second joint.
    std::vector<double> other = h;
    previous(h, 1, 0.03, 5.0);
    previous(other, 1, 0.03, 5.0);
    SCRIPT.state_out = 1;
    EXPECT_EQ(update(h, {0.03, 0, 0, 0, 0, 0}, 1), 6);
    EXPECT_EQ(update(other, {0.03, 0, 0, 0, 0, 0}, 1), 6) << "a second joint lost its check";
    EXPECT_EQ(update(h, {0.03, 0, 0, 0, 0, 0}, 1), 0) << "a disconnected joint is not checked again";
}

TEST_F(JointSpring, ChordShorteningBeyondTheLimitStopsOnListingAndScreen) {
    // The shortening 0.0475 exceeds 0.9 x 0.05 = 0.045. The force of 50 is well above 10 % of the
    // peak, so the disconnection check does not apply.
    previous(h, 1, -0.95 * kDend, 0.5 * kPmax);
    SCRIPT.state_out = 1;
    ::testing::internal::CaptureStdout();
    update(h, {-0.0475, 0, 0, 0, 0, 0}, 1);
    // Unit 6 is flushed before the capture ends, so that buffered text is part of the captured
    // screen output.
    unit_flush(6);
    const std::string screen = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ierr, -1);
    // The joint is printed by its external number 103, the brace as 123 for the external element
    // number -1234.
    const std::vector<std::string> block = {"-----     JOINT ALGORITHM LIMIT      -----",
                                            "Excessive chord ovalisation.",
                                            "Joint element shortening exceeds chord radius",
                                            "Joint     103Brace     123DOF1",
                                            "Joint deformation =  -4.750E-02",
                                            "Max   deformation =   5.000E-02 x 0.9",
                                            "Use different joint formulation (JNT_FORM) ",
                                            "if results are required beyond this point"};
    EXPECT_EQ(out.lines(), block);
    std::string text;
    for (const std::string& l : block) text += l + "\n";
    EXPECT_EQ(screen, text);
}

TEST_F(JointSpring, ACurveWithoutLastDeformationOrPeakSkipsTheChecks) {
    // With a last deformation of 0 the limit would be 0.9 x 0, and the shortening of 0.04 below
    // would exceed it if the check were not skipped.
    curve(2, {100, 0.02, 80, 0.0}, kJointK);   // last deformation 0
    curve(3, {-10, 0.01, -20, 0.04}, kJointK); // no positive force: peak 0
    previous(h, 1, -0.04, 50.0);
    previous(h, 2, 0.03, 0.0);
    SCRIPT.state_out = 1;
    EXPECT_EQ(update(h, {-0.04, 0, 0, 0, 0.03, 0}, 1), 0);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(out.lines().empty());
}

TEST_F(JointSpring, FinalUpdateCopiesTheStateAndRatesTheJoint) {
    struct Case {
        double f1, f5, f6, d1, phi;
        int fract;
        double value;
    } cases[] = {
        // 0.5^2 + (0.3^2 + 0.4^2)^0.5 - 1 = -0.25
        {50, 30, 40, 0.01, 0.7, 0, 0.75},
        // |0.03| beyond the deformation 0.02 at the peak: the joint value
        {50, 30, 40, 0.03, 0.7, 0, 1.7},
        // fractured
        {50, 30, 40, 0.01, 0.7, 1, 0.0},
    };
    for (const Case& c : cases) {
        SetUp();
        // The state goes straight into the current block, since Spring23 takes it from there
        // without an update before it.
        h[21 + 2] = c.phi;
        h[21 + 4] = c.d1;
        h[21 + 7] = c.f1;
        h[21 + 7 + 8] = c.f5;
        h[21 + 7 + 16] = c.f6;
        mfract[0] = c.fract;
        int ev = 9;
        Spring23(1, h.data(), row, tmapa.data(), kSpringFormulation2Mx, melmat, mfract, ev, Listing::LPU,
                 ierr);
        ASSERT_EQ(ierr, 0);
        for (int w = 8; w <= 13; ++w) EXPECT_NEAR(row[w - 1], c.value, 1e-12) << "word " << w;
        // All 24 words of the current state become the previous state from which the next step
        // starts.
        EXPECT_TRUE(std::equal(h.begin() + 21, h.begin() + 45, h.begin() + 45));
    }
    // A negated length in word 1 makes Spring23 refuse the history.
    h[0] = -80;
    int ev = 0;
    Spring23(1, h.data(), row, tmapa.data(), kSpringFormulation2Mx, melmat, mfract, ev, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("*** ERROR IN Spring23 ***"));
}

} // namespace
} // namespace zerin
