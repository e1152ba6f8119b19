// Temporary shell elements, member-end ties, polygon counts per vertex and the polygon mesh file, on
// hand-made meshes: one quadrilateral (0,0,0) (2,0,0) (2,3,0) (0,3,0) with sides 2 and 3, sections
// whose dimensions T(i) are 10 + i, temporary geometries of the section from G = 5.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/files.hpp"
#include "common/text_utils.hpp"
#include "platform/units.hpp"
#include "submodel/shell_mesher.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;
using I = std::vector<std::int32_t>;

// One quadrilateral of element 1 on a section of type ST; vertex codes K and second local
// coordinate Y of corner 1.
struct Quad {
    std::int32_t meltyp[1] = {15}, melgeo[1] = {1}, mgetyp[1], mnpc[2] = {1, 2}, mpmnpc[2] = {1, 3};
    std::int32_t mnelnp[1] = {0}, melnp[1] = {0}, mpgeo[2] = {5, 25};
    std::int32_t mnpcex[4] = {1, 2, 3, 4}, mpnpcx[2] = {1, 5}, mastel[4] = {1, 1, 1, 1};
    std::vector<double> tcrgeo = std::vector<double>(13);
    double expcoo[12] = {0, 0, 0, 2, 0, 0, 2, 3, 0, 0, 3, 0};
    double eta[4] = {0, 0, 1, 1}, yzloc[8] = {}, vrtxpr[4] = {};
    std::vector<std::int32_t> mtmpel = std::vector<std::int32_t>(10);
    std::vector<double> tmpgeo = std::vector<double>(5 * 20);
    std::int32_t mtboun[4] = {};
    TieModel T;
    Quad(int ST, const std::vector<double>& CODES, double Y) {
        mgetyp[0] = ST;
        for (int i = 0; i < 13; ++i) tcrgeo[static_cast<std::size_t>(i)] = 11.0 + i;
        for (int k = 0; k < 4; ++k) vrtxpr[k] = CODES[static_cast<std::size_t>(k)];
        yzloc[1] = Y;
        T = TieModel{0,
                     1,
                     4,
                     13,
                     1,
                     10,
                     5,
                     20,
                     1,
                     meltyp,
                     melgeo,
                     mgetyp,
                     tcrgeo.data(),
                     mnpc,
                     mpmnpc,
                     mnelnp,
                     melnp,
                     mpgeo,
                     MeshVertices{mnpcex, mpnpcx, expcoo, mastel, eta, yzloc, vrtxpr},
                     mtmpel.data(),
                     tmpgeo.data(),
                     mtboun};
    }
};

TEST(MeshTies, ElementTypeGeometryAndThicknessOfAPolygon) {
    double packed = 0.0, t = 0.015, part = 2.0;
    PK2REA(packed, t, part, 1);
    const double tube4 = 11.0 / (6.28 * std::sqrt(11.0 / 3.14));
    struct Case {
        int st;
        std::vector<double> codes;
        double y;
        int type, geo, cls;
        double thick;
    };
    const Case cases[] = {
        {2, {3, 3, 3, 3}, -0.1, 100, 6, 2, 16.0},   // I, lower flange: G+1, T(6)
        {2, {3, 3, 3, 3}, 0.0, 100, 5, 2, 14.0},    // I, upper flange: G, T(4)
        {2, {2, 2, 2, 2}, 0.3, 100, 7, 2, 12.0},    // I, web: G+2, T(2)
        {2, {7, 7, 7, 7}, 0.3, 100, 7, 2, 12.0},    // I, another code: the web values
        {2, {-1, -1, 5, -1}, 0.3, 241, 7, 2, 12.0}, // corners 1, 2, 4 negative: line spring
        {2, {-3, 2, 2, -2}, -0.1, 100, 6, 2, 16.0}, // corner 2 positive: a shell
        {3, {2, 2, 2, 2}, 0.0, 100, 7, 1, 12.0},    // box, web: G+2, T(2)
        {3, {3, 3, 3, 3}, -0.1, 100, 6, 1, 13.0},   // box, lower flange: G+1, T(3)
        {3, {3, 3, 3, 3}, 0.1, 100, 5, 1, 14.0},    // box, upper flange: G, T(4)
        {5, {2, 2, 2, 2}, 0.0, 100, 6, 2, 17.0},    // L, code 2: G+1, T(7)
        {5, {3, 3, 3, 3}, -0.1, 100, 5, 2, 16.0},   // L, code 3: G, T(6)
        {1, {0, 0, 0, 0}, 0.0, 100, 5, 1, 13.0},    // tube: G, T(3)
        {4, {0, 0, 0, 0}, 0.0, 100, 5, 1, tube4},   // wall of a tube of area T(1)
        {9, {packed, 0, 0, 0}, 0.0, 100, 6, 2, static_cast<double>(0.015f)}, // composite part 2
        {10, {0, 0, 0, 0}, 0.0, 100, 5, 2, 11.0}, // shell thickness, not a type-28 element
        {7, {0, 0, 0, 0}, 0.0, 100, 5, 0, 0.0},   // another section type
    };
    for (const Case& c : cases) {
        Quad q(c.st, c.codes, c.y);
        int nceq = -1, nmmceq = -1, e = 0;
        MKSHL3(q.T, nceq, nmmceq, Listing::LPU, e);
        ASSERT_EQ(e, 0) << c.st;
        EXPECT_EQ(I(q.mtmpel.begin(), q.mtmpel.begin() + 8), I({c.type, 1, c.geo, 0, 0, c.cls, 0, 0}))
            << c.st;
        const double* g = q.tmpgeo.data() + 5 * (c.geo - 1);
        EXPECT_NEAR(g[0], c.thick, 1e-12) << c.st << " " << c.codes[0];
        EXPECT_EQ(g[1], 2.0);
        EXPECT_EQ(g[2], 3.0);
        EXPECT_EQ(nceq, 0);
        EXPECT_EQ(nmmceq, 0);
    }
    // shell thickness on a type-28 element: class 1
    Quad q(10, {0, 0, 0, 0}, 0.0);
    q.meltyp[0] = 28;
    int nceq = 0, nmmceq = 0, e = 0;
    MKSHL3(q.T, nceq, nmmceq, Listing::LPU, e);
    EXPECT_EQ(q.mtmpel[5], 1);
}

TEST(MeshTies, CompositePartBeyondTheGeometriesIsRefused) {
    double packed = 0.0, t = 0.015, part = 30.0;
    PK2REA(packed, t, part, 1);
    Quad q(9, {packed, 0, 0, 0}, 0.0);
    Listing lst(Listing::LPU);
    int nceq = 0, nmmceq = 0, e = 0;
    MKSHL3(q.T, nceq, nmmceq, Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_NE(lst.text().find("*** ERROR IN MKSHL3 ***"), std::string::npos);
}

TEST(MeshTies, TemporaryGeometriesPerSection) {
    double packed = 0.0, a = 0.01, b = 3.0;
    PK2REA(packed, a, b, 1);
    const I types = {1, 2, 3, 4, 5, 9, 10, 13, 14, 7};
    std::vector<double> tcrgeo(types.size() * 2, 0.0);
    tcrgeo[2 * 5] = packed;
    I mpgeo(types.size() + 1);
    MKPGEO(types.data(), static_cast<int>(types.size()), tcrgeo.data(), 2, mpgeo.data());
    EXPECT_EQ(mpgeo, I({1, 2, 5, 8, 9, 11, 14, 15, 18, 30, 31}));
}

TEST(MeshTies, VerticesAtTheElementEnds) {
    // the bounds are the single-precision 0.99 and 1.01: 1.01 itself lies beyond the upper one
    const std::int32_t mastel[7] = {1, 1, 1, 1, 2, 1, 1};
    const double eta[7] = {0.0, static_cast<double>(0.99f), 0.98, static_cast<double>(1.01f), 1.0, 2.0, 1.01};
    struct Case {
        int pos, type;
        I want;
    };
    const Case cases[] = {
        {1, 15, {1}},    // first end: ETA exactly 0
        {2, 15, {2, 4}}, // second end: 0.99 .. 1.01, another element's vertex not
        {2, 9, {6}},     // plate position 2
        {3, 28, {6}},    // type 28, positions 3 and 4 are side 2
        {9, 28, {}},     // beyond 8
        {1, 24, {}},     // other types
    };
    for (const Case& c : cases) {
        I list(7, 0);
        int n = -1;
        ENDVTX(1, c.pos, c.type, 7, mastel, eta, n, list.data(), 7);
        EXPECT_EQ(I(list.begin(), list.begin() + n), c.want) << c.pos << " " << c.type;
    }
}

TEST(MeshTies, EndSearchLimitsAndMissingNode) {
    // node 1 with 21 elements, each a beam 1-2
    Quad q(1, {0, 0, 0, 0}, 0.0);
    I mnelnp = {21}, melnp(21), mnpc, mpmnpc = {1};
    for (int j = 1; j <= 21; ++j) {
        melnp[static_cast<std::size_t>(j - 1)] = j;
        mnpc.push_back(1);
        mnpc.push_back(2);
        mpmnpc.push_back(2 * j + 1);
    }
    I meltyp(21, 15);
    q.T.NNP = 1;
    q.T.MXELNP = 21;
    q.T.MNELNP = mnelnp.data();
    q.T.MELNP = melnp.data();
    q.T.MNPC = mnpc.data();
    q.T.MPMNPC = mpmnpc.data();
    q.T.MELTYP = meltyp.data();
    {
        Listing lst(Listing::LPU);
        int nceq = 0, nmmceq = 0, e = 0;
        MKSHL3(q.T, nceq, nmmceq, Listing::LPU, e);
        EXPECT_EQ(e, -1);
        EXPECT_NE(
            lst.text().find("*** ERROR IN JNTNOD ***\n Elements at node       1:      21, more than    20\n"
                            "*** ERROR IN MKSHL3 ***\n"),
            std::string::npos)
            << lst.text();
    }
    // the node missing from an element's list
    mnelnp[0] = 1;
    mnpc[0] = 3;
    {
        Listing lst(Listing::LPU);
        int nceq = 0, nmmceq = 0, e = 0;
        MKSHL3(q.T, nceq, nmmceq, Listing::LPU, e);
        EXPECT_EQ(e, -1);
        EXPECT_NE(lst.text().find("*** ERROR IN JNTNOD ***"), std::string::npos);
    }
    // 10001 vertices at the first end of element 1
    mnpc[0] = 1;
    std::vector<std::int32_t> mastel(10001, 1);
    std::vector<double> eta(10001, 0.0);
    q.T.NMOVNP = 10001;
    q.T.V.MASTEL = mastel.data();
    q.T.V.ETA = eta.data();
    q.T.NPOLY = 0;
    std::vector<std::int32_t> mtboun(10001);
    q.T.MTBOUN = mtboun.data();
    {
        Listing lst(Listing::LPU);
        int nceq = 0, nmmceq = 0, e = 0;
        MKSHL3(q.T, nceq, nmmceq, Listing::LPU, e);
        EXPECT_EQ(e, -1);
        EXPECT_NE(lst.text().find(" Vertices tied at node       1:   10001, more than 10000"),
                  std::string::npos)
            << lst.text();
    }
    // a node where no element has vertices ties nothing
    mastel.assign(10001, 2);
    int nceq = -1, nmmceq = -1, e = 0;
    MKSHL3(q.T, nceq, nmmceq, Listing::LPU, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(nceq, 0);
    EXPECT_EQ(nmmceq, 0);
}

TEST(MeshCounts, PolygonsPerVertex) {
    // two quadrilaterals sharing the edge 2-3, vertex 7 unused
    const I mnpc = {1, 2, 3, 4, 2, 5, 6, 3}, mp = {1, 5, 9};
    I count(7);
    {
        Listing lst(Listing::LPU);
        EXPECT_EQ(GTMXNP(mnpc.data(), mp.data(), 2, 7, count.data(), -Listing::LPU), 2);
        EXPECT_EQ(count, I({1, 2, 2, 1, 1, 1, 0}));
        EXPECT_EQ(lst.text(), "");
    }
    {
        Listing lst(Listing::LPU);
        EXPECT_EQ(GTMXNP(mnpc.data(), mp.data(), 2, 7, count.data(), Listing::LPU), 0);
        EXPECT_EQ(lst.text(), "\n\n   No elements connected to node:          7\n");
    }
    const I bad = {1, 2, 0, 4};
    Listing lst(Listing::LPU);
    EXPECT_EQ(GTMXNP(bad.data(), mp.data(), 1, 4, count.data(), Listing::LPU), 0);
    EXPECT_EQ(lst.text(),
              "*** ERROR IN GTMXNP ***\n\n\n   Element          1 connected to illegal node:          0\n");
}

TEST(MeshCounts, PolygonMeshFileLines) {
    // a quadrilateral 1-2-3-4 and a polygon of twelve corners
    const std::int32_t mpart[2] = {1, 2};
    std::vector<double> xyz(3 * 12, 0.0);
    xyz[0] = 1.5, xyz[1] = -0.25, xyz[2] = 12345.678;
    I mnpc = {1, 2, 3, 4};
    for (int k = 1; k <= 12; ++k) mnpc.push_back(k);
    const I mp = {1, 5, 17};
    const std::string path = "wrmovg_test.mg";
    ASSERT_TRUE(open_fresh(88, path));
    int e = 0;
    WRMOVG(1, mpart, 12, 2, xyz.data(), mnpc.data(), mp.data(), 3, 88, Listing::LPU, e);
    unit_close(88);
    EXPECT_EQ(e, 0);
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::filesystem::remove(path);
    ASSERT_EQ(lines.size(), 1u + 1u + 12u + 1u + 2u);
    EXPECT_EQ(lines[0], "       1      12       2      16");
    EXPECT_EQ(lines[1], "       1       2");
    EXPECT_EQ(lines[2], " 0.15000E+01-0.25000E+00 0.12346E+05");
    EXPECT_EQ(lines[3], " 0.00000E+00 0.00000E+00 0.00000E+00");
    EXPECT_EQ(lines[14], "       4       3       2      -1");
    EXPECT_EQ(lines[15], "      12      11      10       9       8       7       6       5       4       3");
    EXPECT_EQ(lines[16], "       2      -1");
    // only form 3 is written
    Listing lst(Listing::LPU);
    WRMOVG(1, mpart, 12, 2, xyz.data(), mnpc.data(), mp.data(), 2, 88, Listing::LPU, e);
    EXPECT_EQ(e, -1);
}

} // namespace
} // namespace zerin
