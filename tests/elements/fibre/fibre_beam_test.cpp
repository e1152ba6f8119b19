// The beam element routine of the X path on a small model in a work space: one 2 m tube beam with
// its arrays booked by name, sent the instruction words the solution phases send.
#include "elements/fibre/fibre_beam.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "elements/fibre/bar_capacity.hpp"
#include "elements/fibre/beam_record.hpp"
#include "elements/framework/history_sizes.hpp"
#include "elements/framework/instruction_words.hpp"
#include "fibre_fixture.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

constexpr double kFibreBeamE = 2.1e11;

struct OneBeam : testing::ModelSpace {
    double A = M_PI / 4 * (0.25 - 0.46 * 0.46), It = M_PI / 32 * (std::pow(0.5, 4) - std::pow(0.46, 4));
    std::array<double, 144> ek{};
    std::array<double, 48> f{}, s{}, aux{};

    /// Books the model: beam kind KIND along DIR (length 2), material type MTYP, history length LEN
    /// (0: the length booked at input), integration words W.
    void model(int KIND, int MTYP, std::array<double, 3> DIR = {1, 0, 0}, int LEN = 0,
               std::vector<int> W = {0, 0, 0}) {
        const int mxgepr = 20, mxmapr = 14, mxelre = 20;
        seti("NEL", 1);
        seti("MXGEPR", mxgepr);
        seti("MXMAPR", mxmapr);
        seti("MXELRE", mxelre);
        seti("MXTHPR", 4);
        seti("MXDPPR", 1);
        seti("MXTPEL", 3);
        seti("MXTHST", 6);
        seti("NTHIST", 1);
        seti("MXELRX", 606);
        setr("Time", 1.0);
        put("MELMOD", std::vector<int>{KIND});
        put("MELTYP", std::vector<int>{15});
        put("MELEX", std::vector<int>{7});
        put("MNPC", std::vector<int>{1, 2});
        put("MPMNPC", std::vector<int>{1, 3});
        put("MELMAT", std::vector<int>{1});
        put("MATYP", std::vector<int>{MTYP});
        put("MELGEO", std::vector<int>{1});
        put("MGETYP", std::vector<int>{1});
        put("MELINT", W);
        put("MELECC", std::vector<int>{0, 0});
        put("MNT", std::vector<int>{0, 0});
        put("MFRACT", std::vector<int>{0});
        put("MELHIN", std::vector<int>{0, 0, 0});
        put("MATDEP", std::vector<int>{0, 0, 0, 0});
        put("MEXHST", std::vector<int>{3});
        const std::int32_t w3[3] = {W[0], W[1], W[2]};
        const int len = LEN > 0 ? LEN : EHIPSZ(w3, 1, MTYP, KIND);
        put("MPELHI", std::vector<int>{1, 1 + len});
        put("ELHIST", std::vector<double>(len, 0.0));
        put("MPESEL", std::vector<int>{1, 145});
        put("ESKEL", std::vector<double>(144, 0.0));
        put("MPEVEC", std::vector<int>{1, 13});
        put("MPSTRA", std::vector<int>{1, 13});
        for (const char* n : {"TFLE", "DQL", "DUL", "DUPL", "TDFLE", "UL", "UPL", "U", "ELSTRA"})
            put(n, std::vector<double>(12, 0.0));
        std::vector<double> geo(mxgepr, 0.0);
        geo[0] = 0.46, geo[1] = 0.5, geo[2] = 0.02;
        put("TCRGEO", geo);
        std::vector<double> prop(mxgepr, 0.0);
        prop[0] = A, prop[1] = It;
        put("TGEPA", prop);
        std::vector<double> mat = {kFibreBeamE, 0.3, 3.55e8, 7850, 1.2e-5, -1, 0, 0, 0, 0, 0, 0, 0, 0};
        if (KIND == 5) mat = {1, 1e6, 0.01, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        put("TMAPA", mat);
        put("TCOORD", std::vector<double>{0, 0, 0, 2 * DIR[0], 2 * DIR[1], 2 * DIR[2]});
        put("ECC", std::vector<double>{0, 0, 0.3, 0, 0, 0, 0, 0, 0});
        put("TROT", std::vector<double>(9, 0.0));
        put("TNROT", identities(2));
        put("RELPA", std::vector<double>(mxelre, 0.0));
        put("TMPDEP", std::vector<double>{0.0});
        put("TEMPT", std::vector<double>{0, 0, 0});
        put("TEMPI", std::vector<double>{0, 0, 0});
        put("TIMHST", std::vector<double>{1, 2, 0, 0, 10, 1});
    }
    void send(const char* WORD, int& ITER, int& NDOF) {
        BEAM(ws.IW(), ws.RW(), instr_word(WORD), 1, ITER, NDOF, ek.data(), f.data(), s.data(), aux.data(),
             kLpu, ierr);
    }
    void send(const char* WORD) {
        int it = 0, nd = 0;
        send(WORD, it, nd);
    }
    BeamRecord rec() { return BeamRecord{reals("ELHIST")}; }
};

TEST_F(OneBeam, InitiationLaysOutTheTubeRecord) {
    model(1, 1);
    send("**Pointers**");
    send("**Initiate**");
    ASSERT_EQ(ierr, 0);
    EXPECT_TRUE(out.lines().empty());
    const BeamRecord r = rec();
    EXPECT_EQ(r.w(1), -1138.0); // not used yet
    const double words[13] = {-1138, 11,   41, 41 + 66, 107 + 24, 131 + 18 + 480, 629 + 12, 1139,
                              1139,  1139, 3,  8,       20};
    for (int k = 1; k <= 13; ++k) EXPECT_EQ(r.w(k), words[k - 1]) << k;
    EXPECT_DOUBLE_EQ(r.w(14), 2.0);
    EXPECT_DOUBLE_EQ(r.w(15), A);
    EXPECT_DOUBLE_EQ(r.w(16), It);
    // The axes from the default orientation: x along the beam, z up.
    const double T[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(r.w(29 + k), T[k], 1e-15) << k;
    // Point 1 at the top (z = r), point 5 at the bottom, 3 at y = r, 7 at y = -r.
    EXPECT_EQ(r.iw(39), 7030501);
    EXPECT_EQ(r.iw(38), 0);
}

TEST_F(OneBeam, InitiationRefusesALengthOtherThanTheLayout) {
    model(1, 1, {1, 0, 0}, 1000);
    send("**Initiate**");
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(
        out.has("*** ERROR IN Beam10 ***\n*** ERROR IN ROUTINE BEAM ***\n    Element No :          7\n"));
}

// Kind K initiated with an offset at end 1; the lines written on the screen.
std::vector<std::string> offset_run(OneBeam& B, int K) {
    B.model(K, 10);
    B.ints("MELECC")[0] = 1;
    return testing::capture_unit(6, [&] { B.send("**Initiate**"); });
}

TEST_F(OneBeam, AFibreBeamLosesItsOffsets) {
    EXPECT_EQ(offset_run(*this, 1),
              (std::vector<std::string>{" Member Offset Removed for Riser Element..."}));
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ints("MELECC")[0], 0);
    EXPECT_EQ(rec().w(25), 0.0);
}

TEST_F(OneBeam, ABarKeepsItsOffsets) {
    EXPECT_TRUE(offset_run(*this, 3).empty());
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ints("MELECC")[0], 1);
    EXPECT_DOUBLE_EQ(rec().w(25), 0.3); // the end offset kept in the record
    EXPECT_DOUBLE_EQ(rec().w(19), 0.3); // and in the end point
}

TEST_F(OneBeam, StiffnessIsKeptInElementAxesAndRecalledInGlobalAxes) {
    // A beam along global y: element x is global y.
    model(1, 10, {0, 1, 0});
    send("**Initiate**");
    int iter = 0, ndof = 0;
    send("**Calculate stiffness**", iter, ndof);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(ndof, 12);
    EXPECT_GT(rec().w(1), 0.0); // in use
    const double* kl = reals("ESKEL");
    EXPECT_NEAR(kl[0], kFibreBeamE * A / 2, 1e-6 * kFibreBeamE * A);
    // Global dof 2 (y translation of node 1) is the axial dof.
    EXPECT_NEAR(ek[1 + 12 * 1], kFibreBeamE * A / 2, 1e-6 * kFibreBeamE * A);
    EXPECT_NEAR(ek[0], kl[1 + 12 * 1], 1e-6 * kFibreBeamE * A);
    const auto first = ek;
    ek.fill(0.0);
    send("**Recall stiffness**", iter, ndof);
    EXPECT_EQ(ierr, 0);
    for (int i = 0; i < 144; ++i) EXPECT_EQ(ek[i], first[i]) << i;
}

TEST_F(OneBeam, AGlobalAxesBeamKeepsItsGlobalMatrixForTheRecall) {
    // Third integration word 1: the stiffness comes from the element in global axes.
    model(1, 10, {0, 1, 0}, 0, {0, 0, 1});
    send("**Initiate**");
    EXPECT_EQ(rec().iw(38), 1);
    int iter = 0, ndof = 0;
    send("**Calculate stiffness**", iter, ndof);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(ek[1 + 12 * 1], kFibreBeamE * A / 2, 1e-6 * kFibreBeamE * A); // global y is the axial dof
    EXPECT_NEAR(ek[1 + 12 * 7], -kFibreBeamE * A / 2, 1e-6 * kFibreBeamE * A);
    EXPECT_EQ(reals("ESKEL")[1 + 12 * 1], ek[1 + 12 * 1]); // kept as it came
    const auto first = ek;
    ek.fill(0.0);
    send("**Recall stiffness**", iter, ndof);
    for (int i = 0; i < 144; ++i) EXPECT_EQ(ek[i], first[i]) << i;
}

TEST_F(OneBeam, AFracturedBeamCarriesNothing) {
    model(1, 10);
    send("**Initiate**");
    ints("MFRACT")[0] = 1;
    reals("ESKEL")[0] = 5.0;
    int iter = 0, ndof = 0;
    for (const char* w : {"**Calculate stiffness**", "**Recall stiffness**"}) {
        ek.fill(3.0);
        ndof = 0;
        send(w, iter, ndof);
        EXPECT_EQ(ndof, 12) << w;
        for (int i = 0; i < 144; ++i) ASSERT_EQ(ek[i], 0.0) << w;
    }
    EXPECT_EQ(reals("ESKEL")[0], 0.0);
    f.fill(4.0);
    ndof = 1;
    send("**Update**", iter, ndof);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(f[i], 0.0);
    EXPECT_EQ(f[12], 4.0);
    EXPECT_EQ(ierr, 0);
}

TEST_F(OneBeam, UnknownWordsAreReportedWithoutError) {
    model(1, 10);
    send("**Update totals**");
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"** Unknown instruction: **", "**Update totals**"}));
}

TEST_F(OneBeam, FinalUpdateOfAnElasticBeam) {
    model(1, 10);
    send("**Initiate**");
    send("**Calculate stiffness**");
    send("**Final Update**");
    EXPECT_EQ(ierr, 0);
    for (int k = 8; k <= 13; ++k) EXPECT_EQ(reals("RELPA")[k - 1], -1.0) << k;
}

TEST_F(OneBeam, BarWithoutStationWordTakesThreeStations) {
    // The length booked at input counts three stations for a word of 0.
    model(3, 10);
    EXPECT_EQ(ar_len(ws.IW(), "ELHIST"), 169);
    send("**Initiate**");
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(rec().iw(11), 3);
    EXPECT_EQ(rec().iw(12), 1);
}

TEST_F(OneBeam, LinkWithAMissingLengthHistory) {
    model(5, 13);
    send("**Initiate**");
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("*** ERROR IN Beam50 ***\n*** Nonexistent History :        4\n"));
    // With history 3 known as the first history the link starts from it.
    reals("TMAPA")[4] = 3;
    ierr = 0;
    send("**Initiate**");
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(rec().iw(38), 13);
    EXPECT_EQ(rec().iw(39), 1);
    EXPECT_DOUBLE_EQ(rec().w(40), 2.0);
}

// Word I of a symmetric 12 x 12 with distinct terms above the diagonal.
double sym(int I) {
    const int r = I % 12, c = I / 12;
    return 1000.0 + 12 * std::min(r, c) + std::max(r, c);
}

// A sub-model program that records what the beam hands over and answers with known arrays.
struct FakeSubmodel {
    std::string instr;
    int iel = 0, calls = 0, fail = 0;
    std::vector<double> lc;
    std::array<double, 9> bpr_in{};
    double third = 1.0; // value 3 of the parameters handed back
    bool out3_given = false;
    int refreshes = 0;      // calls of the families' position refresh
    int refresh_fails = 0;  // 1: the refresh reports a failure
};
FakeSubmodel FAKE;

// The dispatcher's refresh of every family's positions, counted.
void fake_pointers(std::int32_t*, double*, int LPU, int& IERR) {
    ++FAKE.refreshes;
    if (FAKE.refresh_fails) {
        unit_write(LPU, "*** ERROR IN X_Pointers ***");
        IERR = -1;
    }
}

void fake_vrk100(std::int32_t*, double*, int IEL, std::string_view INSTR, double* OUT1, double* OUT2,
                 double* OUT3, const double* LC, double* BPR, int LPU, int& IERR) {
    ++FAKE.calls;
    FAKE.instr = std::string(INSTR);
    FAKE.iel = IEL;
    FAKE.lc.assign(LC, LC + 1 + 2 * std::lround(LC[0]));
    std::copy(BPR, BPR + 9, FAKE.bpr_in.begin());
    FAKE.out3_given = OUT3 != nullptr;
    if (FAKE.fail) {
        unit_write(LPU, "*** ERROR IN VRK100 ***");
        --IERR;
        return;
    }
    const bool stiffness = INSTR.substr(0, 23) == "**Calculate stiffness**";
    for (int i = 0; i < (stiffness ? 144 : 9); ++i) OUT1[i] = stiffness ? sym(i) : (i % 4 == 0 ? 1.0 : 0.0);
    for (int i = 0; i < 12; ++i) OUT2[i] = 10.0 + i;
    if (stiffness)
        for (int i = 0; i < 12; ++i) OUT3[i] = -20.0 - i;
    BPR[1] = 1.0, BPR[2] = FAKE.third;
}

struct SubmodelBeam : OneBeam {
    SubmodelBeamServices saved = SUBBSV;
    void SetUp() override {
        FAKE = {};
        SUBBSV.VRK100 = fake_vrk100;
        SUBBSV.X_Pointers = fake_pointers;
        model(2, 10);
        reals("TROT")[0] = reals("TROT")[4] = reals("TROT")[8] = 1.0;
    }
    void TearDown() override { SUBBSV = saved; }
};

TEST_F(SubmodelBeam, StiffnessCallDeliversMatrixOutOfBalanceForceAndLoadIncrement) {
    send("**Initiate**");
    EXPECT_EQ(FAKE.calls, 0); // nothing to initiate for a sub-model beam
    put("VRKLC", std::vector<double>{1.0, 3.0, 0.25, 0.0, 0.0});
    int iter = 0, ndof = 0;
    send("**Calculate stiffness**", iter, ndof);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(ndof, 12);
    EXPECT_EQ(FAKE.iel, 1);
    EXPECT_EQ(FAKE.instr, instr_word("**Calculate stiffness**"));
    EXPECT_EQ(FAKE.lc, (std::vector<double>{1.0, 3.0, 0.25}));
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(f[i], 10.0 + i) << i;  // the condensed out-of-balance force, as returned
        EXPECT_EQ(s[i], -20.0 - i) << i; // the condensed load increment, as returned
    }
    // kept in element axes, turned to global axes by the element's (here unit) axes
    for (int i = 0; i < 144; ++i) {
        EXPECT_EQ(reals("ESKEL")[i], sym(i)) << i;
        EXPECT_NEAR(ek[i], sym(i), 1e-9) << i;
    }
}

TEST_F(SubmodelBeam, UpdateDeliversAxesAndEndForcesAndLeavesTheCallersWords) {
    send("**Initiate**");
    reals("TROT")[1] = 0.5; // overwritten by the new axes
    aux[0] = 0.7, aux[1] = -2.0;
    int event = 5, ndof = 1;
    send("**Update**", event, ndof);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(event, 0);
    EXPECT_EQ(FAKE.instr, instr_word("**Update**"));
    EXPECT_EQ(FAKE.lc, std::vector<double>{0.0}); // no factor list booked: no sub-model load
    EXPECT_FALSE(FAKE.out3_given);
    EXPECT_EQ(FAKE.bpr_in[0], 0.7);
    EXPECT_EQ(FAKE.bpr_in[1], 9.999999747378752e-05); // a negative load factor goes as 1.0e-4 (single)
    EXPECT_EQ(aux[0], 0.7);
    EXPECT_EQ(aux[1], -2.0); // the caller's words serve the next element unchanged
    for (int i = 0; i < 9; ++i) EXPECT_EQ(reals("TROT")[i], i % 4 == 0 ? 1.0 : 0.0) << i;
    for (int i = 0; i < 12; ++i) EXPECT_EQ(f[i], 10.0 + i) << i;
}

TEST_F(SubmodelBeam, AGlobalMatrixIsKeptAsItCame) {
    FAKE.third = 2.0;
    reals("TROT")[0] = 0.0, reals("TROT")[1] = 1.0, reals("TROT")[3] = -1.0, reals("TROT")[4] = 0.0;
    int iter = 0, ndof = 0;
    send("**Calculate stiffness**", iter, ndof);
    ASSERT_EQ(ierr, 0);
    for (int i = 0; i < 144; ++i) EXPECT_EQ(ek[i], sym(i)) << i;
    ek.fill(0.0);
    send("**Recall stiffness**", iter, ndof);
    for (int i = 0; i < 144; ++i) EXPECT_EQ(ek[i], sym(i)) << i;
}

TEST_F(SubmodelBeam, AFailingSubmodelCallIsTheBeamsFailure) {
    FAKE.fail = 1;
    for (const char* w : {"**Calculate stiffness**", "**Update**"}) {
        ierr = 0;
        reals("TROT")[2] = 0.0;
        send(w);
        EXPECT_EQ(ierr, -1) << w;
        const std::string who = std::string(w) == "**Update**" ? "Beam22" : "Beam21";
        EXPECT_TRUE(out.has("*** ERROR IN VRK100 ***\n*** ERROR IN " + who +
                            " ***\n*** ERROR IN ROUTINE BEAM ***\n    Element No :          7\n"))
            << out.text();
        EXPECT_EQ(reals("TROT")[2], 0.0) << w; // no half answer kept
    }
}

// The sub-model program may move arrays: after every word of a kind-2 beam each family looks its
// positions up again, a failed look-up fails the beam, and a refresh nobody put in is a programming
// fault, never a skipped refresh.
TEST_F(SubmodelBeam, EveryWordEndsWithTheFamiliesLookingTheirArraysUpAgain) {
    int n = 0;
    for (const char* w : {"**Initiate**", "**Calculate stiffness**", "**Update**"}) {
        send(w);
        ASSERT_EQ(ierr, 0) << w;
        EXPECT_EQ(FAKE.refreshes, ++n) << w;
    }
    FAKE.refresh_fails = 1;
    send("**Update**");
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("*** ERROR IN X_Pointers ***\n*** ERROR IN ROUTINE BEAM ***\n")) << out.text();
    SUBBSV.X_Pointers = nullptr;
    EXPECT_THROW(send("**Update**"), InternalFault);
}

TEST_F(OneBeam, MidNodeRefreshWithoutSplitMembersLeavesTheForces) {
    model(1, 10);
    reals("TFLE")[0] = 9.0;
    BEAM(ws.IW(), ws.RW(), instr_word("**Update TFLE due to midnode**"), 0, *ints("MELEX"), *ints("MELEX"),
         ek.data(), f.data(), s.data(), aux.data(), kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(reals("TFLE")[0], 9.0);
}

// A fibre beam's station at its axial capacity: every point of its current state (block A) strained
// further in one sense and at the largest stress of that sense (fy here, the material without
// hardening), from a converged state (block B) of that sense or unloaded, is a section taken along its
// axis to its capacity; a converged state bent (points of both senses) that the current state finds
// at the capacity of one sense everywhere is an iteration run away, which member_at_capacity counts
// but fibre_pulled_to_capacity does not; a station short of the capacity is neither.
TEST_F(OneBeam, AStationPulledAlongItsAxisToItsCapacityIsToldFromABentOne) {
    constexpr double fy = 3.55e8;
    const struct {
        const char* name;
        double sense;        // 1 tension, -1 compression: the current state's sense
        double now;          // the current stress of every point, over fy
        double before[2];    // the converged stress of the odd and even points, over fy
        int at, pulled;      // member_at_capacity (judging fibre beams), fibre_pulled_to_capacity
    } cases[] = {
        {"pulled from tension", 1.0, 1.0, {0.6, 0.6}, 1, 1},
        {"pulled from unloaded", 1.0, 1.0, {0.0, 0.0}, 1, 1},
        {"pushed from compression", -1.0, 1.0, {0.3, 0.3}, 1, 1},
        {"bent before, one sense now", 1.0, 1.0, {0.6, -0.6}, 1, 0},
        {"short of the capacity", 1.0, 0.9, {0.6, 0.6}, 0, 0},
    };
    model(1, 1);
    send("**Pointers**");
    send("**Initiate**");
    ASSERT_EQ(ierr, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BeamRecord r = rec();
        for (int p = 1; p <= r.nip(); ++p) {
            double* a = r.state(r.blockA(), 2, p);
            double* b = r.state(r.blockB(), 2, p);
            // point-state words: 5 the strain, 15 the stress
            b[15] = c.sense * c.before[(p - 1) % 2] * fy, b[5] = c.sense * 1.0e-3;
            a[15] = c.sense * c.now * fy, a[5] = c.sense * 2.0e-3;
        }
        EXPECT_EQ(member_at_capacity(ws.IW(), ws.RW(), false, true, kLpu), c.at);
        EXPECT_EQ(fibre_pulled_to_capacity(ws.IW(), ws.RW(), kLpu), c.pulled);
    }
}

} // namespace
} // namespace zerin
