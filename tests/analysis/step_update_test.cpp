// Nodal rotation update, moving averages, event records and result channels of a step, against
// hand-worked values.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/event_records.hpp"
#include "analysis/result_channels.hpp"
#include "analysis/rotation_update.hpp"
#include "analysis/step_close.hpp"
#include "common/control_blocks.hpp"
#include "support/listing.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

using testing::Listing;

// ---------------------------------------------------------------------------------------------
// UpdateTrot, UpdTrotAll

// Rows of a 3 x 3 matrix stored by columns.
std::array<double, 3> row(const double* T, int i) {
    return {T[i], T[i + 3], T[i + 6]};
}

TEST(UpdateTrot, QuarterTurnAboutZTurnsTheNodeXAxisOntoGlobalY) {
    double T[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double d[3] = {0, 0, std::numbers::pi / 2};
    int ierr = 5;
    UpdateTrot(0, Listing::LPU, d, T, ierr);
    EXPECT_EQ(ierr, 0);
    const std::array<std::array<double, 3>, 3> want = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(row(T, i)[j], want[i][j], 1e-15) << i << "," << j;
}

TEST(UpdateTrot, TwoIncrementsAddUpLikeOneAboutTheSameAxis) {
    // Turning by a about an axis twice equals turning by 2a: a rotation about a fixed axis.
    const double n[3] = {1 / std::sqrt(3.0), 1 / std::sqrt(3.0), -1 / std::sqrt(3.0)};
    const double a = 0.7;
    double T1[9] = {0, 0, 1, 1, 0, 0, 0, 1, 0}, T2[9];
    std::copy(T1, T1 + 9, T2);
    const double h[3] = {a * n[0], a * n[1], a * n[2]}, f[3] = {2 * a * n[0], 2 * a * n[1], 2 * a * n[2]};
    int e = 0;
    UpdateTrot(0, Listing::LPU, h, T1, e);
    UpdateTrot(0, Listing::LPU, h, T1, e);
    UpdateTrot(0, Listing::LPU, f, T2, e);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(T1[k], T2[k], 1e-14);
}

// Every entry of the turned matrix is T(i,1) R(1,j) + T(i,2) R(2,j) + T(i,3) R(3,j), summed from
// zero in that order, R the transpose of the rotation matrix of the increment (Rodrigues: v n n' +
// c I + s [n]x, v = 1 - c); written out here and compared bit for bit on matrices that are not
// rotations (entries of many sizes), where a sum taken in another order rounds otherwise.
TEST(UpdateTrot, EveryEntryTheThreeProductsSummedInOrder) {
    std::uint64_t seed = 987654321;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / 9007199254740992.0 - 0.5; // in [-0.5, 0.5)
    };
    for (int c = 0; c < 100; ++c) {
        double T[9], d[3];
        for (double& t : T) t = std::ldexp(next(), static_cast<int>(20 * next()));
        for (double& x : d) x = std::ldexp(next(), static_cast<int>(8 * next()) - 3);
        const double th = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        const double n[3] = {d[0] / th, d[1] / th, d[2] / th};
        const double co = std::cos(th), si = std::sin(th), v = 1.0 - co;
        // R(k, j): (n_k n_j) v + c where k = j, else v n_k n_j + s e_kjm n_m
        double R[3][3];
        for (int k = 0; k < 3; ++k) R[k][k] = v * n[k] * n[k] + co;
        R[0][1] = v * n[0] * n[1] + si * n[2], R[1][0] = v * n[0] * n[1] - si * n[2];
        R[0][2] = v * n[0] * n[2] - si * n[1], R[2][0] = v * n[0] * n[2] + si * n[1];
        R[1][2] = v * n[1] * n[2] + si * n[0], R[2][1] = v * n[1] * n[2] - si * n[0];
        double want[9];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double sum = 0.0;
                sum += T[i] * R[0][j];
                sum += T[i + 3] * R[1][j];
                sum += T[i + 6] * R[2][j];
                want[i + 3 * j] = sum;
            }
        int ierr = 5;
        UpdateTrot(0, Listing::LPU, d, T, ierr);
        ASSERT_EQ(ierr, 0);
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(std::memcmp(&T[k], &want[k], sizeof(double)), 0)
                << "case " << c << ", entry " << k << ": " << T[k] << " against " << want[k];
    }
}

struct LimitCase {
    double theta; // magnitude of the increment
    int ierr;     // expected error word
    bool changed; // matrix changed
};

TEST(UpdateTrot, LimitOfTheIncrementAndTheDeadBand) {
    const LimitCase cases[] = {{3.1416, 0, true}, {3.1417, -1, false}, {1e-13, 0, false}, {2e-12, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theta);
        Listing l(Listing::LPU, "trot");
        // Along a skew axis so that every component takes part.
        const double d[3] = {c.theta * 0.6, 0.0, c.theta * 0.8};
        const double T0[9] = {0.36, 0.48, -0.8, -0.8, 0.6, 0.0, 0.48, 0.64, 0.6};
        double T[9];
        std::copy(T0, T0 + 9, T);
        int ierr = 7;
        UpdateTrot(0, Listing::LPU, d, T, ierr);
        EXPECT_EQ(ierr, c.ierr);
        bool same = true;
        for (int k = 0; k < 9; ++k) same = same && T[k] == T0[k];
        EXPECT_EQ(!same, c.changed);
        EXPECT_EQ(l.has("     INCREMENTAL ROTATIONS TOO LARGE "), c.ierr != 0);
    }
}

TEST(UpdateTrot, AllNodesStopAtTheFirstNodeWithAnIncrementTooLarge) {
    Listing l(Listing::LPU, "trotall");
    std::vector<double> du(18, 0.0);
    du[5] = 0.5;  // node 1: 0.5 about z
    du[9] = 3.2;  // node 2: too large
    du[17] = 0.3; // node 3: never reached
    std::vector<double> t(27, 0.0);
    for (int n = 0; n < 3; ++n) t[9 * n] = t[9 * n + 4] = t[9 * n + 8] = 1.0;
    int ierr = 0;
    UpdTrotAll(3, du.data(), t.data(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_NEAR(t[1], -std::sin(0.5), 1e-15); // node 1 turned: its y axis row 2 = (-sin, cos, 0)
    EXPECT_EQ(t[18 + 1], 0.0);                // node 3 untouched
    EXPECT_EQ(t[18], 1.0);
}

// ---------------------------------------------------------------------------------------------
// Moving averages

TEST(MovingAverage, SlotsRunRoundTheRingOldestFirst) {
    int mswap[3] = {0, 0, 0};
    const int want_slot[] = {1, 2, 3, 1, 2, 3, 1};
    const std::array<int, 3> want_ring[] = {{1, 0, 0}, {1, 2, 0}, {1, 2, 3}, {2, 3, 1},
                                            {3, 1, 2}, {1, 2, 3}, {2, 3, 1}};
    for (int call = 0; call < 7; ++call) {
        int slot = 0;
        Slot_Avg00(mswap, 3, slot);
        EXPECT_EQ(slot, want_slot[call]) << call;
        EXPECT_EQ((std::array<int, 3>{mswap[0], mswap[1], mswap[2]}), want_ring[call]) << call;
    }
}

TEST(MovingAverage, VelocityIsTheDifferenceQuotientBetweenOldestAndNewest) {
    // Two nodes; the ring is full after the fourth snapshot: oldest slot 2, newest slot 1.
    const int nnp = 2, nw = 12;
    int mswap[3] = {0, 0, 0};
    std::vector<double> umv(3 * nw, 0.0), tmv(3, 0.0), vel(nw, -9.0);
    double dt = -1.0;
    const double times[] = {0.0, 0.5, 1.0, 1.5};
    for (int call = 0; call < 4; ++call) {
        int slot = 0;
        Slot_Avg00(mswap, 3, slot);
        for (int k = 0; k < nw; ++k) umv[(slot - 1) * nw + k] = (k + 1) * times[call] * times[call];
        tmv[slot - 1] = times[call];
        Vel_Avg00(mswap, 3, dt, nnp, tmv.data(), umv.data(), vel.data());
        if (call == 0) {
            EXPECT_EQ(dt, 0.0);
            for (double v : vel) EXPECT_EQ(v, 0.0);
        }
        if (call == 1) {
            EXPECT_DOUBLE_EQ(dt, 0.5);
            EXPECT_DOUBLE_EQ(vel[0], 0.25 / 0.5);
        }
    }
    // Between t = 0.5 (slot 2) and t = 1.5 (slot 1): (k+1)(2.25 - 0.25)/1.0.
    EXPECT_DOUBLE_EQ(dt, 1.0);
    for (int k = 0; k < nw; ++k) EXPECT_DOUBLE_EQ(vel[k], (k + 1) * 2.0) << k;
}

TEST(MovingAverage, SnapshotsOfOneInstantGiveNoVelocityInsteadOfInfinity) {
    // Every iteration of a step keeps a snapshot, but the time moves only once per step.
    int mswap[2] = {1, 2};
    const std::vector<double> umv = {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6};
    const std::vector<double> tmv = {2.0, 2.0};
    std::vector<double> vel(6, -9.0);
    double dt = -1.0;
    Vel_Avg00(mswap, 2, dt, 1, tmv.data(), umv.data(), vel.data());
    EXPECT_EQ(dt, 0.0);
    for (double v : vel) EXPECT_EQ(v, 0.0);
}

// A riser node moving at 1 m/s, its snapshots kept by the geometry update at 5000.0125 s and
// 5000.0375 s (steps of 0.025 s): the window spans 0.025 s and the average velocity is 1. The structure
// record holds those times as 5000.01 and 5000.04, a span of 0.03 (the velocity 0.833).
struct MovingAverageRecord : testing::ModelSpace {};

TEST_F(MovingAverageRecord, SpanIsTheStepLoopsOwnTimeNotTheRecordsRounding) {
    const RunSta keep = RUNSTA;
    seti("nMovAvg", 2);
    seti("NNP", 1);
    put("MSWAP", std::vector<int>(2, 0));
    put("UMVAVG", std::vector<double>(12, 0.0));
    put("TMVAVG", std::vector<double>(2, 0.0));
    put("AVGVEL", std::vector<double>(6, 0.0));
    put("U", std::vector<double>(6, 0.0));
    for (const double t : {5000.0125, 5000.0375}) {
        RUNSTA.TIME = t;
        setr("Time", t);
        reals("U")[0] = t - 5000.0;
        int e = 0;
        Save_Avg00(ws.IW(), ws.RW(), kLpu, e);
        ASSERT_EQ(e, 0) << out.text();
    }
    EXPECT_NEAR(reals("AVGVEL")[0], 1.0, 1e-9);
    int f = 0;
    EXPECT_NEAR(GTTSTR(ws.mstru, "dTmvavg", kLpu, f), 0.025, 1e-6);
    // a time the step loop does not hold (the record written by another path) is read from the record
    RUNSTA.TIME = 7.0;
    setr("Time", 5000.0625);
    reals("U")[0] = 0.0625;
    int e = 0;
    Save_Avg00(ws.IW(), ws.RW(), kLpu, e);
    EXPECT_NEAR(reals("AVGVEL")[0], 0.025 / (5000.06 - 5000.0375), 1e-6);
    RUNSTA = keep;
}

// ---------------------------------------------------------------------------------------------
// Event records

struct EventCase {
    const char* name;
    std::vector<int> events; // triples of the step
    int nevrec0, mxevrec, newlty;
    int nevrec1;               // records used afterwards
    std::vector<int> recorded; // triples of the new records
    double real;               // real word of the first new record
    bool warned;               // the table-full warning is written
};

TEST(EventRecords, SleepEventsCapacityAndTheRealWord) {
    const std::vector<EventCase> cases = {
        {"sleep only", {7, 1, 9, 8, 2, 9}, 0, 10, 0, 0, {}, 0, false},
        {"step number", {7, 1, 1, 8, 2, 9, 9, 3, 6}, 0, 10, 0, 2, {7, 1, 1, 9, 3, 6}, 4.0, false},
        {"time", {5, 2, 4}, 1, 10, 1, 2, {5, 2, 4}, 12.5, false},
        {"full on entry", {5, 2, 4}, 3, 3, 0, 3, {}, 0, false},
        {"fills now", {5, 1, 1, 6, 2, 1, 7, 3, 1}, 1, 3, 0, 3, {5, 1, 1, 6, 2, 1}, 4.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Listing l(Listing::LPU, "events");
        const int mxevtpr = 4;
        std::vector<int> mevrec(c.mxevrec * mxevtpr, -1);
        std::vector<double> tevrec(c.mxevrec * mxevtpr, -1.0);
        int nevrec = c.nevrec0, ierr = 3;
        Event_Record(mevrec.data(), tevrec.data(), nevrec, c.mxevrec, static_cast<int>(c.events.size() / 3),
                     c.events.data(), 4, 12.5, c.newlty, mxevtpr, Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(nevrec, c.nevrec1);
        for (std::size_t k = 0; k < c.recorded.size() / 3; ++k) {
            const std::size_t r = (c.nevrec0 + k) * mxevtpr;
            EXPECT_EQ((std::vector<int>{mevrec[r], mevrec[r + 1], mevrec[r + 2]}),
                      (std::vector<int>{c.recorded[3 * k], c.recorded[3 * k + 1], c.recorded[3 * k + 2]}));
            EXPECT_EQ(mevrec[r + 3], -1); // words after the triple are left alone
            EXPECT_EQ(tevrec[r], c.real);
        }
        EXPECT_EQ(l.has("EVENT RECORD TABLE FULL"), c.warned);
    }
}

// ---------------------------------------------------------------------------------------------
// Result channels

// Three elements: a beam (nodes 1, 2), a triangle (2, 3, 4) and a quadrilateral (2, 4, 5, 6).
struct Channels : ::testing::Test {
    std::vector<int> mnpc = {1, 2, 2, 3, 4, 2, 4, 5, 6};
    std::vector<int> mpmnpc = {1, 3, 6, 10};
    std::vector<int> meltyp = {15, 25, 24};
    std::vector<int> melex = {101, 102, 103};
    int nwmnpc = 9;
};

TEST_F(Channels, NodalAverageIgnoresZerosAndTwoNodeElements) {
    Listing l(Listing::LPU, "avr");
    // Column: beam rows 1-2, triangle rows 3-5, quadrilateral rows 6-9.
    std::vector<double> col = {50, 60, 5.0, 0, 0, -3.0, 0.0, 0, 0};
    // Node 2 in the beam (value 60, not counted), the triangle (5.0) and the quadrilateral (-3.0).
    const int list2[3] = {1, 2, 3};
    int ierr = 0;
    EXPECT_DOUBLE_EQ(AVRGN2(2, mnpc.data(), mpmnpc.data(), col.data(), list2, 3, Listing::LPU, ierr), 1.0);
    // Node 4: triangle 0.0 and quadrilateral 0.0: no value.
    const int list4[2] = {2, 3};
    EXPECT_EQ(AVRGN2(4, mnpc.data(), mpmnpc.data(), col.data(), list4, 2, Listing::LPU, ierr), 0.0);
    // Node 1: only the beam.
    const int list1[1] = {1};
    EXPECT_EQ(AVRGN2(1, mnpc.data(), mpmnpc.data(), col.data(), list1, 1, Listing::LPU, ierr), 0.0);
    EXPECT_EQ(ierr, 0);
    // Node 3 listed with the quadrilateral, which does not hold it: an error.
    const int bad[1] = {3};
    EXPECT_EQ(AVRGN2(3, mnpc.data(), mpmnpc.data(), col.data(), bad, 1, Listing::LPU, ierr), 0.0);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(l.has(" *** ERROR   IN ROUTINE AVRGN2 ***"));
}

TEST_F(Channels, ValueAtALocalNodeOfAnExternalElement) {
    std::vector<double> telres(2 * nwmnpc);
    for (int i = 0; i < 2 * nwmnpc; ++i) telres[i] = 100.0 + i;
    struct Case {
        int ext, k, col;
        int k_after;
        double value;
        int ierr;
        const char* line;
    };
    const Case cases[] = {
        {102, 0, 1, 1, 102.0, 0, nullptr},
        {103, 4, 2, 4, 100.0 + 9 + 8, 0, nullptr},
        {103, 5, 1, 5, 0, -1, "  Local node no exceeds total  :          5"},
        {104, 1, 1, 1, 0, -1, "  Illegal external elem number :        104"},
        {101, 1, 3, 1, 0, -1, "  Illegal column in TELRES     :          3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ext);
        Listing l(Listing::LPU, "gteres");
        int k = c.k, ierr = 0;
        const double v = GTERES(c.ext, k, c.col, melex.data(), mpmnpc.data(), telres.data(), 2, 3, nwmnpc,
                                Listing::LPU, ierr);
        EXPECT_EQ(ierr, c.ierr);
        EXPECT_EQ(k, c.k_after);
        if (c.ierr == 0) {
            EXPECT_EQ(v, c.value);
        }
        if (c.line != nullptr) {
            EXPECT_TRUE(l.has("*** ERROR IN GTERES ***"));
            EXPECT_TRUE(l.has(c.line));
        }
    }
}

TEST_F(Channels, FamilyChannelsOfElementsWithoutDataHoldTheNoValueMark) {
    // Families 1 (none), 2 blade (36), 3 dampers (6), 4 (none), 5 ice (7), 6 dent (1).
    const std::vector<int> mperes = {1, 1, 37, 43, 43, 50, 51};
    std::vector<double> telres(50 * nwmnpc, 0.0);
    const std::vector<int> mel2blad = {0, 0, 0}, mptblade = {1};
    Sto_EresWin(3, meltyp.data(), mpmnpc.data(), mel2blad.data(), mptblade.data(), nullptr, telres.data(),
                mperes.data(), nwmnpc);
    for (int c = 1; c <= 36; ++c)
        for (int r = 1; r <= nwmnpc; ++r) EXPECT_EQ(telres[(c - 1) * nwmnpc + r - 1], kNoResult);
    // Dampers: element 2 active (word 1 = 1), its words 20-25 in its three rows.
    std::vector<double> sprdmp(3 * 25, 0.0);
    sprdmp[25] = 1.0;
    for (int w = 20; w <= 25; ++w) sprdmp[25 + w - 1] = w * 10.0;
    Sto_EresDmp(3, meltyp.data(), mpmnpc.data(), sprdmp.data(), 25, telres.data(), mperes.data(), nwmnpc);
    EXPECT_EQ(telres[36 * nwmnpc + 0], kNoResult); // beam, channel 1
    EXPECT_EQ(telres[36 * nwmnpc + 3], 200.0);     // triangle row 4, channel 1 = word 20
    EXPECT_EQ(telres[41 * nwmnpc + 4], 250.0);     // triangle row 5, channel 6 = word 25
    // Dent: the beam's two rows get TDENT 1 and 2, the shells the mark.
    std::vector<double> tdent(3 * 25, 0.0);
    tdent[0] = 0.012, tdent[1] = 0.034;
    Sto_EresDent(3, meltyp.data(), mpmnpc.data(), tdent.data(), 25, telres.data(), mperes.data(), nwmnpc);
    EXPECT_EQ(telres[49 * nwmnpc + 0], 0.012);
    EXPECT_EQ(telres[49 * nwmnpc + 1], 0.034);
    for (int r = 3; r <= 9; ++r) EXPECT_EQ(telres[49 * nwmnpc + r - 1], kNoResult);
}

TEST_F(Channels, ShellRecordFillsItsChannelsAndUtilisation) {
    const int mxelre = 20;
    std::vector<double> relpa(3 * mxelre, 7.0), telres(2 * nwmnpc, -1.0);
    const std::vector<int> melres = {40, 41};
    // Quadrilateral: items of length 5 (code + 4 node values): code 41, code 1, code 99 (no channel).
    const std::vector<double> rec = {3, 5, 41, 1, 2, 3, 4, 1, 1.5, 0.5, 1.0, 2.0, 99, 9, 9, 9, 9};
    int ierr = 0;
    Sto_ElRes(3, rec.data(), meltyp.data(), mpmnpc.data(), relpa.data(), mxelre, telres.data(), melres.data(),
              nwmnpc, 2, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(telres[nwmnpc + 5 + k], 1.0 + k); // column 2, rows 6-9
    EXPECT_EQ(telres[5], -1.0);                                             // column 1 untouched
    const double* q = relpa.data() + 2 * mxelre;
    EXPECT_EQ(q[0], 1.0);
    const double u[4] = {0.5, -0.5, 0.0, 1.0};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(q[7 + k], u[k]) << k;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(q[11 + k], u[k]) << k;
    // A triangle without a utilisation item: neutral 0, not what an earlier element left.
    const std::vector<double> rec2 = {1, 2, 40, 3.5};
    Sto_ElRes(2, rec2.data(), meltyp.data(), mpmnpc.data(), relpa.data(), mxelre, telres.data(),
              melres.data(), nwmnpc, 2, Listing::LPU, ierr);
    const double* t = relpa.data() + mxelre;
    for (int k = 7; k <= 12; ++k) EXPECT_EQ(t[k], 0.0) << k;
    for (int r = 3; r <= 5; ++r) EXPECT_EQ(telres[r - 1], 3.5);
}

TEST(HotSpots, StressInADirection) {
    // sa sin^2 + sb cos^2 + sab sin cos with pi taken as 3.14159.
    // At 90 degrees cos is 1.33e-6, not 0: the shear term adds 20 * 1.33e-6.
    EXPECT_NEAR(SIGANG(100, 50, 20, 90), 100.0 + 20 * 1.3267949e-6, 1e-9);
    EXPECT_DOUBLE_EQ(SIGANG(100, 50, 20, 0), 50.0);
    EXPECT_NEAR(SIGANG(100, 50, 20, 45), 75.0 + 10.0, 1e-4);
}

TEST(HotSpots, ExtrapolationFromTheWeldLineNeighbour) {
    // Two quadrilaterals (rows 1-4, 5-8), 23 columns; element 1 on a weld line with neighbour 2.
    const int nw = 8;
    std::vector<double> telres(23 * nw, 0.0);
    auto at = [&](int r, int c) -> double& { return telres[(c - 1) * nw + r - 1]; };
    at(1, 7) = 100, at(1, 13) = 40, at(1, 16) = -10;
    at(5, 7) = 80, at(5, 13) = 30, at(5, 16) = -20;
    const std::vector<int> mpmnpc = {1, 5, 9}, melweld = {1, 0}, mpmwlelm = {1, 2, 2}, mwlelm = {2};
    int ierr = 0;
    MOD_4033(2, nullptr, mpmnpc.data(), telres.data(), nullptr, nw, mwlelm.data(), mpmwlelm.data(), 23,
             melweld.data(), 11, 1.3, 0, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(at(r, 23), 110.0);
        EXPECT_EQ(at(r, 21), 45.0);
        EXPECT_EQ(at(r, 22), -5.0);
    }
    EXPECT_EQ(at(5, 23), 0.0);
    MOD_4033(2, nullptr, mpmnpc.data(), telres.data(), nullptr, nw, mwlelm.data(), mpmwlelm.data(), 23,
             melweld.data(), 12, 1.5, 0, Listing::LPU, ierr);
    EXPECT_EQ(at(2, 23), 150.0);
    MOD_4033(2, nullptr, mpmnpc.data(), telres.data(), nullptr, nw, mwlelm.data(), mpmwlelm.data(), 23,
             melweld.data(), 7, 1.5, 0, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
}

} // namespace
} // namespace zerin
