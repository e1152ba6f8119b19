// Status data: rows placed once per element with the first step, full pages that stay full, the
// buckling row by the Euler formula, utilisation by the threshold, yield and hinge rows with the
// utilisation at the event position, and the failures (unknown element, too small STATUS).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "print/status_data.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

constexpr double kE = 2.1e11, kFy = 3.55e8, kL = 10.0, kA = 0.01, kImax = 2e-4, kWy = 1e-3, kWz = 2e-3;

// Twelve beams (external numbers 101..112) of one section, 10 m long, unloaded.
struct Beams {
    static constexpr int kNel = 12, kRe = 20, kGe = 6;
    testing::MainWork ws;
    int mxsta1 = 10, mxsta2 = 10, mxsta3 = 4;
    std::vector<std::int32_t> melex, melgeo = std::vector<std::int32_t>(kNel, 1), meltyp, mpevec, mpmnpc;
    std::vector<std::int32_t> events;
    std::vector<double> relpa = std::vector<double>(kRe * kNel, 0.0),
                        tfle = std::vector<double>(12 * kNel, 0.0);
    std::vector<double> tgepa = {kA, 0.0, 1e-4, kImax, kWy, kWz}, tmidfo = std::vector<double>(6 * kNel, 0.0);
    std::vector<double> status;
    int ierr = 0;

    Beams() {
        for (int e = 1; e <= kNel; ++e) {
            melex.push_back(100 + e);
            meltyp.push_back(15);
            mpevec.push_back(12 * (e - 1) + 1);
            mpmnpc.push_back(2 * (e - 1) + 1);
            double* r = &relpa[kRe * (e - 1)];
            r[3] = kE, r[5] = kFy, r[13] = kL;
            r[10] = r[11] = r[12] = -1.0; // bounding-surface values: utilisation 0
        }
        mpmnpc.push_back(2 * kNel + 1);
        int e = 0;
        PTSTRU(ws.mstru, "MXUTIL", 1500, 0, e);
    }
    void event(int ext, int pos, int type) { events.insert(events.end(), {ext, pos, type}); }
    // Element E compressed to the Euler load of buckling length factor K.
    void compress(int e, double k) {
        tfle[12 * (e - 1) + 6] = -9.869604110717773 * kE * kImax / std::pow(k * kL, 2);
    }
    void step(int lststo) {
        if (status.empty()) status.assign(static_cast<std::size_t>(mxsta1 * mxsta2 * mxsta3), 0.0);
        const StatusInputs in{.NEL = kNel,
                              .MPMNPC = mpmnpc.data(),
                              .MPEVEC = mpevec.data(),
                              .TFLE = tfle.data(),
                              .NEVENT = static_cast<int>(events.size() / 3),
                              .MEVENT = events.data(),
                              .MELEX = melex.data(),
                              .MELGEO = melgeo.data(),
                              .TGEPA = tgepa.data(),
                              .MXGEPR = kGe,
                              .RELPA = relpa.data(),
                              .MXELRE = kRe,
                              .MELTYP = meltyp.data(),
                              .TMIDFO = tmidfo.data(),
                              .LSTSTO = lststo};
        MKSTAT(in, status.data(), mxsta1, mxsta2, mxsta3, ws.mstru, testing::Listing::LPU, ierr);
        events.clear();
    }
    double at(int page, int row, int word) const {
        return status[static_cast<std::size_t>(mxsta1 * mxsta2 * (page - 1) + mxsta1 * (row - 1) + word - 1)];
    }
    int rows(int page) const {
        int n = 0;
        for (int r = 1; r <= mxsta2; ++r) n += at(page, r, 1) != 0.0;
        return n;
    }
};

TEST(StatusData, BucklingRowByTheEulerFormulaOnceWithItsFirstStep) {
    Beams b;
    b.compress(3, 2.0);
    b.tmidfo[12] = -1e6, b.tmidfo[16] = 1e4, b.tmidfo[17] = -3e4; // N, My, Mz at mid-span of element 3
    b.event(103, 3, 2);
    b.step(12);
    b.compress(3, 1.5);
    b.event(103, 3, 2);
    b.step(15);
    EXPECT_EQ(b.ierr, 0);
    ASSERT_EQ(b.rows(1), 1);
    const double expected[9] = {
        3, 12, 20.0, 2.0, kL, 0.25, 1e6 / (kFy * kA), 1e4 / (kFy * kWy), 3e4 / (kFy * kWz)};
    for (int w = 1; w <= 9; ++w)
        EXPECT_NEAR(b.at(1, 1, w), expected[w - 1], 1e-9 * std::fabs(expected[w - 1])) << w;
}

TEST(StatusData, NoBucklingRowInTensionOrWithoutLength) {
    Beams b;
    b.tfle[6] = 5e5; // element 1 in tension
    b.compress(2, 1.0);
    b.relpa[20 + 13] = 0.0; // element 2 has no length
    b.event(101, 3, 2);
    b.event(102, 3, 2);
    b.step(1);
    EXPECT_EQ(b.ierr, 0);
    EXPECT_EQ(b.rows(1), 0);
}

TEST(StatusData, AFullPageStaysFull) {
    Beams b;
    for (int e = 1; e <= 12; ++e) b.event(100 + e, 1, 5);
    b.step(4);
    EXPECT_EQ(b.rows(3), 10);
    EXPECT_EQ(b.at(3, 10, 1), 10.0);
    b.event(112, 1, 5);
    b.step(5);
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(b.at(3, r, 2), 4.0);
    EXPECT_EQ(b.at(3, 10, 1), 10.0);
    EXPECT_EQ(b.ierr, 0);
}

TEST(StatusData, YieldAndHingeRowsTakeTheUtilisationAtTheirPosition) {
    Beams b;
    b.relpa[20 * 4 + 11] = -0.2; // element 5, end 2: utilisation 0.8
    b.event(105, 2, 5);
    b.event(106, 5, 5); // a joint position: utilisation 0
    b.event(105, 2, 1);
    b.step(7);
    EXPECT_EQ(b.ierr, 0);
    EXPECT_EQ(b.at(3, 1, 1), 5.0);
    EXPECT_NEAR(b.at(3, 1, 3), 0.8, 1e-12);
    EXPECT_EQ(b.at(3, 1, 4), 2.0);
    EXPECT_EQ(b.at(3, 2, 3), 0.0);
    EXPECT_EQ(b.at(3, 2, 4), 5.0);
    EXPECT_EQ(b.rows(4), 1);
    EXPECT_EQ(b.at(4, 1, 2), 7.0);
}

TEST(StatusData, UtilisationAboveTheThreshold) {
    struct Case {
        int mxutil;
        int rows;
    };
    for (const Case c : {Case{1000, 2}, Case{1100, 1}, Case{1500, 0}}) {
        Beams b;
        int e = 0;
        PTSTRU(b.ws.mstru, "MXUTIL", c.mxutil, 0, e);
        b.relpa[20 * 1 + 12] = 0.0; // element 2: Fb 0 at mid-span (utilisation 1.0)
        b.relpa[20 * 7 + 10] = 0.3; // element 8: Fb 0.3 at end 1 and end 2 (the first wins)
        b.relpa[20 * 7 + 11] = 0.3;
        b.step(2);
        EXPECT_EQ(b.rows(2), c.rows) << c.mxutil;
        if (c.rows == 2) {
            EXPECT_EQ(b.at(2, 1, 3), 1.0);
            EXPECT_EQ(b.at(2, 1, 4), 3.0);
            EXPECT_NEAR(b.at(2, 2, 3), 1.3, 1e-12);
            EXPECT_EQ(b.at(2, 2, 4), 1.0);
        }
    }
}

TEST(StatusData, FailuresOfThePagesAndOfTheSize) {
    testing::Listing out(testing::Listing::LPU);
    Beams b;
    b.event(999, 1, 5);
    b.step(1);
    EXPECT_EQ(b.ierr, -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"*** ERROR IN STAT03 ***", "*** ERROR IN MKSTAT ***"}));
    // eight words per row cannot hold a buckling row
    Beams small;
    small.mxsta1 = 8;
    small.compress(1, 1.0);
    small.event(101, 3, 2);
    small.step(1);
    EXPECT_EQ(small.ierr, -1);
    EXPECT_EQ(small.rows(1), 0);
}

} // namespace
} // namespace zerin
