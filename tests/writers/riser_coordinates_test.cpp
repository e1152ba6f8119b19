// The riser coordinate file: positions along a riser, the section data stored back and the exact
// lines of the file for one and two risers, with and without a current.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "writers/riser_coordinates.hpp"
#include "writers/side_files_fixture.hpp"

namespace zerin {
namespace {

using Lines = std::vector<std::string>;
constexpr const char* kFile = "run1.hyi";

TEST(RiserLength, PositionsRunToTheLastNode) {
    // nodes 11..15, 1 m apart on a line (3-4-0 direction: each step 0.6, 0.8, 0)
    std::vector<double> coord(3 * 15, 0.0);
    for (int i = 11; i <= 15; ++i) {
        coord[3 * (i - 1)] = 0.6 * (i - 11);
        coord[3 * (i - 1) + 1] = 0.8 * (i - 11);
    }
    struct Case {
        double send;
        double want[5];
    } const cases[] = {{0.0, {-4, -3, -2, -1, 0}}, {10.0, {6, 7, 8, 9, 10}}};
    for (const Case& c : cases) {
        std::vector<double> s(15, -99.0);
        int ierr = 0;
        RISLEN(11, 15, coord.data(), c.send, s.data(), 17, ierr);
        for (int i = 11; i <= 15; ++i) EXPECT_NEAR(s[i - 1], c.want[i - 11], 1e-12) << i;
        EXPECT_EQ(s[9], -99.0); // nodes outside the riser untouched
        EXPECT_EQ(ierr, 0);
    }
}

// 15 nodes: riser 1 on nodes 11..15 at x = 0, z = -4..0; riser 2 on nodes 6..10 at x = 10, z = -4..0.
// Elements 1 (section 1, diameter 0.5) at riser 1, element 2 (section 2, diameter 0.25) at riser 2.
struct RiserFile : testing::SideFiles {
    void model(int nriser, const std::vector<double>& walopr) {
        prefix("run1");
        seti("nCFDSect", 2);
        seti("nRiser", nriser);
        seti("MXGEPR", 3);
        seti("MXELNP", 2);
        seti("LWAVE3", 68);
        seti("NNP", 15);
        seti("NLDCS", 1);
        std::vector<double> coord(45, 0.0);
        std::vector<int> melnp(30, 0), mnpex(15);
        for (int i = 1; i <= 15; ++i) {
            mnpex[i - 1] = 100 + i;
            if (i >= 6 && i <= 10) {
                coord[3 * (i - 1)] = 10.0;
                coord[3 * (i - 1) + 2] = i - 10.0;
                melnp[2 * (i - 1)] = 2;
            } else if (i >= 11) {
                coord[3 * (i - 1) + 2] = i - 15.0;
                melnp[2 * (i - 1)] = 1;
            }
        }
        put("TCOORD", coord);
        put("MNPEX", mnpex);
        put("MELNP", melnp);
        put("MELGEO", std::vector<int>{1, 2});
        put("TSUGEO", std::vector<double>{0.0, 0.5, 0.0, 0.0, 0.25, 0.0});
        std::vector<int> mris(10 * nriser, 0);
        mris[0] = 11, mris[1] = 15;
        if (nriser == 2) mris[10] = 6, mris[11] = 10;
        put("MRISNODE", mris);
        // section 1 at nodes 11 / 6, section 2 at nodes 13 / 8
        std::vector<double> cfd(20, 0.0);
        cfd[0] = 11, cfd[1] = 6, cfd[10] = 13, cfd[11] = 8;
        put("CFDSECT", cfd);
        put("WALOPR", walopr);
        std::vector<int> mpwalo;
        for (std::size_t k = 0; k < walopr.size(); k += 13) mpwalo.push_back(static_cast<int>(k) + 1);
        put("MPMPWL", std::vector<int>{1, static_cast<int>(mpwalo.size()) + 1});
        put("MPWALO", mpwalo.empty() ? std::vector<int>{0} : mpwalo);
    }
    void TearDown() override { std::remove(kFile); }
};

// A wave record (type 1) and two uniform currents (type 1001): 1.0 along x, then 2.0 at 30 degrees.
const std::vector<double> kWaveOnly{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// The speed stands in word 2; one profile pair gives no profile factor.
const std::vector<double> kCurrents{1,    0,   0, 0,  0, 0, 0, 0, 0, 0,   0, 0, 0, //
                                    1001, 1.0, 0, 0,  0, 0, 0, 1, 0, 1.0, 0, 0, 0, //
                                    1001, 2.0, 0, 30, 0, 0, 0, 1, 0, 1.0, 0, 0, 0};

Lines head(int nriser) {
    return {"#----------------------------------------",
            "# Intermediate results from ZERIN. ",
            "#----------------------------------------",
            "# ",
            " BeginNAVSIMIni  ",
            "# ",
            " NumberOfRisers" + std::string(7, ' ') + std::to_string(nriser),
            " NumberOfNAVSIM       2",
            "# ",
            "# ",
            "# ",
            "# "};
}

Lines tail(bool two) {
    Lines l{"# ", "# ", " RiserNodes        1      11      15"};
    if (two) l.push_back(" RiserNodes        2       6      10");
    for (const char* s :
         {"# ", "# ", " EndNAVSIMIni  ", "#----------------------------------------",
          "# Coordinates after initialization       ", "#----------------------------------------", "# ",
          " BeginCoordinates ", " NumberOfNodes         15", "# "})
        l.push_back(s);
    return l;
}

TEST_F(RiserFile, OneRiserWithoutCurrent) {
    model(1, kWaveOnly);
    Pri_CFDSect(ws.IW(), ws.RW(), kLpu, ierr);
    ASSERT_EQ(ierr, 0);
    const double* w = reals("CFDSECT");
    // words 3..8 of section 2: node 13 lies 2 m of riser before the last node
    EXPECT_DOUBLE_EQ(w[12], -2.0);
    EXPECT_EQ(w[13], 0.0);
    EXPECT_EQ(w[14], 0.0);
    EXPECT_DOUBLE_EQ(w[15], 0.5);
    EXPECT_EQ(w[16], 0.0);
    EXPECT_EQ(w[17], 0.0);
    const Lines l = file_lines(kFile);
    Lines want = head(1);
    want.push_back(" NAVSIM    1    -4.0   0.000   0.000   0.500   11");
    want.push_back(" NAVSIM    2    -2.0   0.000   0.000   0.500   13");
    for (const std::string& s : tail(false)) want.push_back(s);
    ASSERT_GE(l.size(), want.size() + 3);
    EXPECT_EQ(Lines(l.begin(), l.begin() + static_cast<long>(want.size())), want);
    // every node in internal order with its external ID, then the end lines
    EXPECT_EQ(l[want.size()], " Coord     101        0.000        0.000        0.000");
    EXPECT_EQ(l[want.size() + 5], " Coord     106       10.000        0.000       -4.000");
    EXPECT_EQ(l[want.size() + 14], " Coord     115        0.000        0.000        0.000");
    EXPECT_EQ(Lines(l.end() - 3, l.end()), (Lines{"# ", " EndCoordinates  ", "# "}));
    EXPECT_EQ(l.size(), want.size() + 15 + 3);
}

TEST_F(RiserFile, TwoRisersWithTheLastCurrent) {
    model(2, kCurrents);
    Pri_CFDSect(ws.IW(), ws.RW(), kLpu, ierr);
    ASSERT_EQ(ierr, 0);
    // the last current counts: 2.0 at 30 degrees = (1.732, 1.000); distance between the risers 10 m
    const Lines l = file_lines(kFile);
    Lines want = head(2);
    want.push_back(" NAVSIM    1    -4.0   1.732   1.000   0.500   0.250   11    6  10.000");
    want.push_back(" NAVSIM    2    -2.0   1.732   1.000   0.500   0.250   13    8  10.000");
    for (const std::string& s : tail(true)) want.push_back(s);
    ASSERT_GE(l.size(), want.size());
    EXPECT_EQ(Lines(l.begin(), l.begin() + static_cast<long>(want.size())), want);
    const double* w = reals("CFDSECT");
    // directions turn into radians with 3.1415927/180: 30 degrees is 7.7e-9 rad too large
    EXPECT_NEAR(w[3], 2.0 * std::sqrt(3.0) / 2.0, 1e-7);
    EXPECT_NEAR(w[4], 1.0, 1e-7);
    EXPECT_DOUBLE_EQ(w[6], 0.25);
    EXPECT_DOUBLE_EQ(w[7], 10.0);
}

TEST_F(RiserFile, NodesBeyondTheModelAreAnErrorNotAWriteOutOfBounds) {
    struct Case {
        const char* what;
        int riser_last, section_node;
    } const cases[] = {{"riser end beyond NNP", 1500, 11}, {"section node beyond NNP", 15, 1200}};
    for (const Case& c : cases) {
        model(1, kWaveOnly);
        ints("MRISNODE")[1] = c.riser_last;
        reals("CFDSECT")[0] = c.section_node;
        int e = 0;
        Pri_CFDSect(ws.IW(), ws.RW(), kLpu, e);
        EXPECT_EQ(e, -1) << c.what;
        EXPECT_TRUE(out.has("  *** ERROR IN Pri_CFDSect ***")) << c.what;
        for (const char* n : {"ICRPRE", "TCOORD", "MNPEX", "MELNP", "MELGEO", "TSUGEO", "MRISNODE", "CFDSECT",
                              "WALOPR", "MPMPWL", "MPWALO"}) {
            int f = 0;
            ARFREE(ws.IW(), n, "NOCLEAN", kLpu, f);
        }
    }
}

} // namespace
} // namespace zerin
