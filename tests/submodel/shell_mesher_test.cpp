// The shell mesher of a sub-model, on the tube beam of the sub-model fixture (D 1.0, t 0.02: a mid-
// surface radius of 0.49, 10 m long in its own local system along x) and on small hand-made meshes.
// Counts come from hand calculation: MESHPIPE 4 16 gives two sub-cones of three rings of 16 vertices
// (96) and 2 x 2 x 16 = 64 quadrilaterals; the middle ring exists twice (ETA 0.499 and 0.501) and
// merges, leaving 5 rings (80); the end rings (ETA 0 and 1) are tied: 32 vertices, 6 equations and
// 16 entries each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "submodel/shell_mesher.hpp"
#include "submodel/vertex_merge.hpp"
#include "submodel_fixture.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

constexpr int kTied = 333333;

// The sub-model of beam 1 with the mesh words given; IPRINT 1.
struct Meshed {
    SubRun run{"SUBSHELL 1\n"};
    SubSpace s;
    explicit Meshed(const I& mesh = {4, 16, 0, 0, 0}) {
        EXPECT_EQ(run.inppro(), 0) << run.listing();
        EXPECT_EQ(build(run, s, 1, 1, mesh), 0) << run.listing();
        for (int w = 1; w <= 5; ++w) s.i("MESHPR")(w) = mesh[static_cast<std::size_t>(w - 1)];
        put("IPRINT", 1);
    }
    /// The generation and the merge within the element.
    bool generate() {
        int e = 0;
        MKSHL1(s.IWS(), s.RWS(), Listing::LPU, e);
        return e == 0;
    }
    void put(const char* name, int v) {
        int e = 0;
        PTSTRU(s.i("MSTRU").data(), name, v, 0, e);
    }
    void putr(const char* name, double v) {
        int e = 0;
        PTTSTR(s.i("MSTRU").data(), name, v, 0, e);
    }
    double x(int v, int d) { return s.r("EXPCOO")(3 * (v - 1) + d); }
    double dist(int a, int b) {
        double q = 0.0;
        for (int d = 1; d <= 3; ++d) q += (x(a, d) - x(b, d)) * (x(a, d) - x(b, d));
        return std::sqrt(q);
    }
    int count(const char* name, int n, std::int32_t v) {
        int c = 0;
        for (int k = 1; k <= n; ++k) c += s.i(name)(k) == v ? 1 : 0;
        return c;
    }
};

// Chord between neighbouring vertices of a ring: the angular step is 6.28318/16.
const double kChord = 2.0 * 0.49 * std::sin(6.28318 / 32.0);

TEST(ShellMesher, CapacityTableRowByRow) {
    struct Row {
        int type, section;
        I w;
        std::int64_t nv, np;
    };
    const Row rows[] = {
        {15, 1, {2, 8, 0, 0, 0}, 32, 16},       // tube: w2 (w1+2), w1 w2
        {15, 4, {3, 10, 0, 0, 0}, 50, 30},      // type 4 as a tube
        {15, 2, {2, 1, 2, 2, 0}, 24, 10},       // I: l = 5, (l+3)(w1+1) + (l-5)(w1-1)
        {15, 3, {2, 1, 1, 1, 0}, 24, 8},        // box: l = 4, (l+4)(w1+1) + (l-4)(w1-1)
        {15, 5, {2, 1, 1, 0, 0}, 12, 4},        // L: l = 2, (l+2)(w1+1) + (l-2)(w1-1)
        {15, 6, {2, 3, 0, 0, 0}, 180, 120},     // 20 w2 (w1+1), 20 w1 w2
        {15, 9, {3, 2030000, 0, 0, 0}, 34, 15}, // parts 2 and 3, h 3: 14 + 20, 6 + 9
        {15, 9, {0, 0, 0, 0, 0}, 96, 32},       // first part 0: 16 parts of 1, h 2: 16 x 6, 16 x 2
        {15, 13, {2, 3, 2, 0, 0}, 247, 144},    // l 8, m 4: 28 x 4 + 5 x 9 x 3, 3 x 32 + 2 x 2 x 12
        {15, 14, {2, 3, 2, 0, 0}, 988, 576},    // four times type 13
        {15, 10, {2, 8, 0, 0, 0}, 0, 0},        // another section type
        {9, 1, {3, 2, 0, 0, 0}, 12, 6},         // (w1+1)(w2+1), w1 w2
        {25, 1, {0, 0, 0, 0, 0}, 7, 3},         //
        {21, 1, {0, 0, 0, 0, 0}, 24, 6},        //
        {49, 1, {0, 0, 0, 0, 0}, 72, 64},       //
        {480, 1, {0, 0, 0, 0, 0}, 24, 16},      //
        {492, 1, {4, 16, 0, 0, 0}, 80, 50},     // counted with the general estimate
        {1005, 1, {0, 0, 0, 0, 0}, 1000, 1000}, //
    };
    for (const Row& r : rows) {
        const std::int32_t type = r.type, geo = 1, sec = r.section;
        std::int64_t nv = 0, np = 0, nc = 0;
        MSHSIZ(1, 2, r.w.data(), &type, &geo, &sec, 1, nv, np, nc);
        EXPECT_EQ(nv, r.nv) << r.type << " " << r.section;
        EXPECT_EQ(np, r.np) << r.type << " " << r.section;
        EXPECT_EQ(nc, 4 * r.np) << r.type << " " << r.section;
    }
}

TEST(ShellMesher, TubeGeneratedTiedAndMergedWithinTheElement) {
    Meshed m;
    Listing lst(Listing::LPU);
    int e = 0;
    MKSHL1(m.s.IWS(), m.s.RWS(), Listing::LPU, e);
    ASSERT_EQ(e, 0) << lst.text();
    const std::string text = lst.text();
    EXPECT_NE(text.find(" ------------------------------------\n Size before merge       :         96\n"
                        " New size within elements:         80\n ------------------------------------\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(m.s.get("NMOVNP"), 80);
    EXPECT_EQ(m.s.get("NPOLY"), 64);
    EXPECT_EQ(m.s.get("NELTMP"), 64);
    EXPECT_EQ(m.s.get("NPART"), 1);
    EXPECT_EQ(m.s.get("MXELM"), 64);
    EXPECT_EQ(m.s.get("MXVXPR"), 1);
    EXPECT_EQ(m.s.i("MPART")(1), 1);
    EXPECT_EQ(m.s.i("MPART")(2), 64);
    EXPECT_EQ(m.s.i("MPPOLY")(2), 65);
    // RELXCO keeps the two middle rings apart: 16 polygons with two corners on each
    int at499 = 0, at501 = 0;
    for (int k = 1; k <= 256; ++k) {
        at499 += m.s.r("RELXCO")(k) == static_cast<double>(0.499f) ? 1 : 0;
        at501 += m.s.r("RELXCO")(k) == static_cast<double>(0.501f) ? 1 : 0;
    }
    EXPECT_EQ(at499, 32);
    EXPECT_EQ(at501, 32);
    // the end rings are tied; one temporary geometry with the wall and the last polygon's sides
    EXPECT_EQ(m.count("MTBOUN", 80, kTied), 32);
    for (int v = 1; v <= 80; ++v) {
        const double eta = m.s.r("ETA")(v);
        EXPECT_EQ(m.s.i("MTBOUN")(v) == kTied, eta == 0.0 || eta == 1.0) << v << " " << eta;
    }
    EXPECT_EQ(m.s.get("NCEQ"), 192);
    EXPECT_EQ(m.s.get("NMMCEQ"), 512);
    EXPECT_EQ(m.s.get("NTMPGE"), 1);
    EXPECT_DOUBLE_EQ(m.s.r("TMPGEO")(1), 0.02);
    EXPECT_NEAR(m.s.r("TMPGEO")(2), kChord, 1e-5);
    EXPECT_NEAR(m.s.r("TMPGEO")(3), 2.5, 1e-12);
    for (int p = 1; p <= 64; ++p) {
        EXPECT_EQ(m.s.i("MTMPEL")(10 * (p - 1) + 1), 100) << p;
        EXPECT_EQ(m.s.i("MTMPEL")(10 * (p - 1) + 2), 1) << p;
        EXPECT_EQ(m.s.i("MTMPEL")(10 * (p - 1) + 3), 1) << p;
        EXPECT_EQ(m.s.i("MTMPEL")(10 * (p - 1) + 6), 1) << p;
    }
}

TEST(ShellMesher, WholeMesherRenumbersAndListsPolygonsPerVertex) {
    for (const auto& [mesh, nv, np] : {std::tuple<I, int, int>{{4, 16, 0, 0, 0}, 80, 64},
                                       std::tuple<I, int, int>{{20, 16, 0, 0, 0}, 336, 320}}) {
        Meshed m(mesh);
        Listing lst(Listing::LPU);
        int e = 0;
        MKSHLL(m.s.IWS(), m.s.RWS(), Listing::LPU, e);
        ASSERT_EQ(e, 0) << lst.text();
        EXPECT_EQ(m.s.get("NMOVNP"), nv);
        EXPECT_EQ(m.s.get("NPOLY"), np);
        EXPECT_NE(lst.text().find(" New size whole model    : " + ed::I(nv, 10)), std::string::npos);
        EXPECT_NE(lst.text().find("  Bandwith before opt. :      100\n  Bandwith after  opt. : "),
                  std::string::npos);
        // every quadrilateral, whatever the numbering: a ring chord and an axial side of 10/w1
        const Ref1<std::int32_t> mnpc = m.s.i("MNPCEX");
        const Ref1<std::int32_t> mp = m.s.i("MPNPCX");
        for (int p = 1; p <= np; ++p) {
            const int a = mp(p);
            ASSERT_EQ(mp(p + 1) - a, 4);
            EXPECT_NEAR(m.dist(mnpc(a), mnpc(a + 1)), kChord, 1e-5) << p;
            EXPECT_NEAR(m.dist(mnpc(a), mnpc(a + 3)), 10.0 / mesh[0], 1e-9) << p;
        }
        // tied vertices are those at the two ends, also after the renumbering
        for (int v = 1; v <= nv; ++v) {
            const bool end = std::fabs(m.x(v, 1)) < 1e-12 || std::fabs(m.x(v, 1) - 10.0) < 1e-12;
            EXPECT_EQ(m.s.i("MTBOUN")(v) == kTied, end) << v;
        }
        // polygons per vertex: 2 on the end rings, 4 elsewhere
        EXPECT_EQ(m.s.get("MXPONP"), 4);
        EXPECT_EQ(m.count("MNPONP", nv, 2), 32);
        EXPECT_EQ(m.count("MNPONP", nv, 4), nv - 32);
        EXPECT_EQ(ar_len(m.s.IWS(), "MPONP"), 4LL * nv);
        EXPECT_EQ(ar_info(m.s.IWS(), "MSCRA").pos, 0);
    }
}

TEST(ShellMesher, ShortBeamAndGroundSpringGetNoPart) {
    for (int variant = 0; variant < 2; ++variant) {
        Meshed m;
        Listing lst(Listing::LPU);
        if (variant == 0)
            m.s.r("TCOORD")(4) = 0.00005; // shorter than 0.0001
        else
            m.s.i("MELTYP")(1) = 18; // spring to ground
        int e = 0;
        MKSHL1(m.s.IWS(), m.s.RWS(), Listing::LPU, e);
        ASSERT_EQ(e, 0) << lst.text();
        EXPECT_EQ(m.s.get("NPART"), 0);
        EXPECT_EQ(m.s.get("NMOVNP"), 0);
        EXPECT_EQ(m.s.i("MPPOLY")(1), 1);
        EXPECT_EQ(m.s.i("MPPOLY")(2), 1);
        EXPECT_EQ(m.s.get("NCEQ"), 0);
        // the ground spring counts with the general estimate of 50 polygons
        EXPECT_EQ(m.s.get("MXELM"), variant == 0 ? 64 : 50);
    }
}

// Mesh words below what the surface mesher makes (0 x 0: capacity 0, meshed 2 x 8) stop before
// anything is written past the arrays.
TEST(ShellMesher, CapacityOverflowStopsWithTheCapacityLines) {
    Meshed m({0, 0, 0, 0, 0});
    Listing lst(Listing::LPU);
    int e = 0;
    MKSHLL(m.s.IWS(), m.s.RWS(), Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_NE(
        lst.text().find("*** ERROR IN MOVEXP ***\n*** ERROR IN MKSHL1 ***\n*** TOO MANY MOVIE-NODES  ***\n"
                        "***        ERROR IN MKSHLL       ***\n*** ERROR RETURN FROM  *MKSHL1*  ***\n"),
        std::string::npos)
        << lst.text();
}

// Mesh words whose capacity exceeds the 32-bit counters are refused before anything is booked.
TEST(ShellMesher, MeshBeyondTheCountersIsRefused) {
    Meshed m({100000, 100000, 0, 0, 0});
    Listing lst(Listing::LPU);
    EXPECT_FALSE(m.generate());
    EXPECT_NE(
        lst.text().find(" Mesh too large: vertices         10000200000, polygon corners         40000000000\n"
                        "*** ERROR IN MKSHL1 ***\n"),
        std::string::npos)
        << lst.text();
    EXPECT_EQ(ar_info(m.s.IWS(), "EXPCOO").pos, 0);
}

// The element loop on caller arrays: the polygon room short of a sub-cone's 32 quadrilaterals.
TEST(ShellMesher, ElementLoopTellsWhichCapacityIsFull) {
    for (const auto& [mxvrt, mxcor, want] : {std::tuple<int, int, MeshFull>{40, 1000, MeshFull::vertices},
                                             std::tuple<int, int, MeshFull>{1000, 100, MeshFull::polygons}}) {
        Listing lst(Listing::LPU);
        const std::int32_t meltyp = 15, melloc = 0, mnpc[2] = {1, 2}, mpmnpc[2] = {1, 3}, melecc[2] = {0, 0};
        const double tcoord[6] = {0, 0, 0, 10, 0, 0}, zloc[3] = {0, 0, 1};
        std::vector<double> crodat(25, 0.0);
        crodat[0] = 1.0, crodat[1] = crodat[2] = 0.49, crodat[3] = 0.02;
        std::int32_t meshpr[5] = {4, 16, 0, 0, 0};
        std::vector<std::int32_t> mnpcex(mxcor), mpnpcx(mxcor / 2 + 1), mastel(mxvrt), mpart(2), mppoly(2);
        std::vector<double> xyz(3 * mxvrt), eta(mxvrt), yz(2 * mxvrt), vrtx(mxvrt);
        MeshLoop M{&meltyp,
                   &melloc,
                   mnpc,
                   mpmnpc,
                   melecc,
                   tcoord,
                   nullptr,
                   zloc,
                   crodat.data(),
                   25,
                   meshpr,
                   MeshVertices{mnpcex.data(), mpnpcx.data(), xyz.data(), mastel.data(), eta.data(),
                                yz.data(), vrtx.data()},
                   mpart.data(),
                   mppoly.data(),
                   mxvrt,
                   mxcor};
        int node = 1, poly = 1, npart = 0, e = 0;
        MeshFull full = MeshFull::none;
        MOVEXP(1, node, poly, M, npart, full, Listing::LPU, e);
        EXPECT_EQ(e, -1);
        EXPECT_EQ(full, want);
        EXPECT_LE(node - 1, mxvrt);
        EXPECT_LE(mpnpcx[static_cast<std::size_t>(poly - 1)] - 1, mxcor);
        EXPECT_NE(lst.text().find("*** ERROR IN MOVEXP ***"), std::string::npos);
    }
}

TEST(ShellMesher, ImperfectionDataIntoTheSectionRecords) {
    std::vector<double> crodat(2 * 25, 0.0);
    crodat[0] = 4.0;  // composite
    crodat[25] = 1.0; // tube
    const std::int32_t meltyp[2] = {15, 15}, melimp[2] = {1, 2}, mimpty[2] = {3, 5};
    const double timper[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    int e = 0;
    IMPCRO(2, 25, crodat.data(), meltyp, melimp, mimpty, timper, 2, Listing::LPU, e);
    ASSERT_EQ(e, 0);
    EXPECT_DOUBLE_EQ(crodat[0], 4.1);
    EXPECT_EQ(crodat[1], 3.0);
    EXPECT_EQ(crodat[2], 1.0);
    EXPECT_EQ(crodat[3], 2.0);
    EXPECT_EQ(crodat[4], 0.0);
    EXPECT_DOUBLE_EQ(crodat[25], 1.1);
    EXPECT_EQ(crodat[25 + 10], 5.0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(crodat[25 + 11 + i], 6.0 + i);
    EXPECT_EQ(crodat[25 + 1], 0.0);
    // a group beyond the groups is refused
    const std::int32_t bad[2] = {3, 0};
    Listing lst(Listing::LPU);
    IMPCRO(2, 25, crodat.data(), meltyp, bad, mimpty, timper, 2, Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_NE(lst.text().find("*** ERROR IN IMPCRO ***"), std::string::npos);
}

// ---- vertex merge ----

TEST(VertexMerge, MarksOfTheToleranceTests) {
    struct Case {
        std::vector<double> xyz;
        I marks;
    };
    const Case cases[] = {
        {{0, 0, 0, 0.5, 0, 0}, {0, 1}},               // exactly one tolerance on one axis: merged
        {{0, 0, 0, 0.45, 0.45, 0}, {0, 0}},           // 0.9 tolerance on two axes: 0.636 apart
        {{0, 0, 0, 0.4, 0, 0, 0.8, 0, 0}, {0, 1, 2}}, // chain 1-2-3
        {{0, 0, 0, 5, 5, 5, 0, 0, 0.1}, {0, 0, 1}},   // the lowest within the tolerance
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.marks.size());
        I grid(n, -1), pair(n, -1);
        int e = 0;
        MKSKIP(c.xyz.data(), 1, n, 0.5, grid.data(), Listing::LPU, e);
        mkskip_pairwise(c.xyz.data(), 1, n, 0.5, pair.data(), Listing::LPU, e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(grid, c.marks);
        EXPECT_EQ(pair, c.marks);
    }
    // the chain: all three vertices get one new number
    const std::int32_t marks[3] = {0, 1, 2}, mp[2] = {1, 4};
    std::int32_t mnpc[3] = {1, 2, 3}, scra[3] = {};
    UPDNPC(mnpc, mp, 1, 3, marks, scra);
    EXPECT_EQ(I(mnpc, mnpc + 3), I({1, 1, 1}));
}

TEST(VertexMerge, BadToleranceOrRangeIsRefused) {
    const double xyz[6] = {0, 0, 0, 1, 0, 0};
    for (const auto& [first, last, tol] : {std::tuple<int, int, double>{1, 2, 0.0},
                                           {1, 2, -1.0},
                                           {2, 1, 0.5},
                                           std::tuple<int, int, double>{-1, 2, 0.5}}) {
        Listing lst(Listing::LPU);
        std::int32_t marks[2] = {7, 7};
        int e = 0;
        MKSKIP(xyz, first, last, tol, marks, Listing::LPU, e);
        EXPECT_EQ(e, -1);
        EXPECT_EQ(lst.text(), "*** ERROR IN MKSKIP ***\n");
    }
    std::int32_t marks[2] = {7, 7};
    int e = 0;
    MKSKIP(xyz, 0, 0, 0.5, marks, Listing::LPU, e); // nothing to do
    EXPECT_EQ(e, 0);
    EXPECT_EQ(marks[0], 7);
}

// The grid search gives every vertex the mark of the pairwise search: random clusters of points
// with duplicates, near misses just beyond the tolerance and points on cell borders.
TEST(VertexMerge, GridSearchAgreesWithThePairwiseSearch) {
    std::mt19937 rng(20261213);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (const double tol : {0.01, 0.05, 0.25}) {
        const int n = 3000;
        std::vector<double> xyz;
        for (int k = 0; k < n; ++k) {
            if (k > 0 && u(rng) < 0.3) {
                const int j = static_cast<int>(u(rng) * k);
                const double f = u(rng) < 0.5 ? 0.0 : (0.9 + 0.2 * u(rng)) * tol; // on or near the edge
                xyz.push_back(xyz[3 * j] + f);
                xyz.push_back(xyz[3 * j + 1]);
                xyz.push_back(xyz[3 * j + 2] - f * (u(rng) < 0.5 ? 0.0 : 0.5));
            } else {
                for (int d = 0; d < 3; ++d)
                    xyz.push_back(std::round(u(rng) / tol) * tol * (d == 2 ? 0.5 : 1.0));
            }
        }
        I grid(n), pair(n);
        int e = 0;
        MKSKIP(xyz.data(), 1, n, tol, grid.data(), Listing::LPU, e);
        mkskip_pairwise(xyz.data(), 1, n, tol, pair.data(), Listing::LPU, e);
        ASSERT_EQ(e, 0);
        EXPECT_EQ(grid, pair) << tol;
        EXPECT_GT(std::count_if(grid.begin(), grid.end(), [](int m) { return m > 0; }), 100);
    }
}

TEST(VertexMerge, CompactionKeepsOrderAndClearsTheTail) {
    const std::int32_t marks[4] = {0, 1, 0, 3};
    double a[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(UPNORE(a, 2, 4, marks), 2);
    EXPECT_EQ(std::vector<double>(a, a + 8), std::vector<double>({1, 2, 5, 6, 0, 0, 0, 0}));
    std::int32_t b[4] = {9, 8, 7, 6};
    EXPECT_EQ(UPNOIN(b, 1, 4, marks), 2);
    EXPECT_EQ(I(b, b + 4), I({9, 7, 0, 0}));
    int f = 0, r = 0, l = 0;
    const std::int32_t list[6] = {1, 1, 2, 2, 1, 3};
    FNDOCC(list, 6, 1, f, r, l);
    EXPECT_EQ(f, 1);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(l, 5);
    FNDOCC(list, 6, 4, f, r, l);
    EXPECT_EQ(f + r + l, 0);
}

// Vertex 2 moved 0.015 from vertex 1: merged by the thinnest wall (TOLMRG 0: 0.02), not by 0.01.
TEST(VertexMerge, ToleranceFromTheThinnestWallAndTheFreedTail) {
    for (const double tolmrg : {0.0, 0.01}) {
        Meshed m;
        Listing lst(Listing::LPU);
        ASSERT_TRUE(m.generate());
        int e = 0;
        m.putr("TOLMRG", tolmrg);
        for (int d = 1; d <= 3; ++d) m.s.r("EXPCOO")(3 + d) = m.s.r("EXPCOO")(d) + (d == 1 ? 0.015 : 0.0);
        MERGNP(m.s.IWS(), m.s.RWS(), 0, Listing::LPU, e);
        ASSERT_EQ(e, 0) << lst.text();
        const int nv = tolmrg == 0.0 ? 79 : 80;
        EXPECT_EQ(m.s.get("NMOVNP"), nv);
        EXPECT_NE(lst.text().find(" New size whole model    : " + ed::I(nv, 10)), std::string::npos);
        for (int k = 3 * nv + 1; k <= 240; ++k) EXPECT_EQ(m.s.r("EXPCOO")(k), 0.0) << k;
        for (int k = nv + 1; k <= 80; ++k) EXPECT_EQ(m.s.i("MASTEL")(k), 0) << k;
    }
}

TEST(VertexMerge, ElementVerticesOutOfOneRangeFail) {
    Meshed m;
    Listing lst(Listing::LPU);
    ASSERT_TRUE(m.generate());
    int e = 0;
    m.s.i("MASTEL")(40) = 2;
    MERGNP(m.s.IWS(), m.s.RWS(), 1, Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_NE(lst.text().find("*** ERROR IN MERGNP ***"), std::string::npos);
    EXPECT_EQ(m.s.get("NMOVNP"), 80);
}

// ---- renumbering and the polygon mesh file ----

// The merged tube with its vertices numbered 37 v mod 80 + 1 (scattered): the renumbering pays off,
// the vertex arrays follow it and every polygon keeps its geometry and ties.
TEST(MeshRenumbering, ScatteredNumbersAreRenumberedWithTheirArrays) {
    Meshed m;
    Listing lst(Listing::LPU);
    ASSERT_TRUE(m.generate());
    int e = 0;
    const int nv = 80;
    auto perm = [](int v) { return (37 * (v - 1)) % 80 + 1; };
    auto scatter = [&](const char* name, int nw, auto ref) {
        auto a = ref(name);
        std::vector<std::decay_t<decltype(a(1))>> old(a.data(), a.data() + nw * nv);
        for (int v = 1; v <= nv; ++v)
            for (int w = 1; w <= nw; ++w)
                a(nw * (perm(v) - 1) + w) = old[static_cast<std::size_t>(nw * (v - 1) + w - 1)];
    };
    auto reals = [&](const char* n) { return m.s.r(n); };
    auto ints = [&](const char* n) { return m.s.i(n); };
    scatter("EXPCOO", 3, reals);
    scatter("ETA", 1, reals);
    scatter("YZLOC", 2, reals);
    scatter("MTBOUN", 1, ints);
    scatter("MASTEL", 1, ints);
    for (int k = 1; k <= 256; ++k) m.s.i("MNPCEX")(k) = perm(m.s.i("MNPCEX")(k));
    FATOPT(m.s.IWS(), m.s.RWS(), Listing::LPU, e);
    ASSERT_EQ(e, 0) << lst.text();
    const std::string text = lst.text();
    const std::size_t at = text.find("  Bandwith after  opt. : ");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NE(text.find("  Bandwith before opt. :      100\n"), std::string::npos);
    EXPECT_LT(std::stoi(text.substr(at + 25, 8)), 100) << text;
    for (int p = 1; p <= 64; ++p) {
        const int a = m.s.i("MPNPCX")(p);
        const Ref1<std::int32_t> c = m.s.i("MNPCEX");
        EXPECT_NEAR(m.dist(c(a), c(a + 1)), kChord, 1e-5) << p;
        EXPECT_NEAR(m.dist(c(a), c(a + 3)), 2.5, 1e-9) << p;
        for (int k = 0; k < 4; ++k) // ETA and the axial coordinate agree
            EXPECT_NEAR(m.s.r("ETA")(c(a + k)) * 10.0, m.x(c(a + k), 1), 0.02) << p;
    }
    for (int v = 1; v <= nv; ++v) {
        const bool end = std::fabs(m.x(v, 1)) < 1e-12 || std::fabs(m.x(v, 1) - 10.0) < 1e-12;
        EXPECT_EQ(m.s.i("MTBOUN")(v) == kTied, end) << v;
        EXPECT_EQ(m.s.i("MASTEL")(v), 1);
    }
    for (const char* name : {"NODOPT", "TSCRA", "MSCRA"}) EXPECT_EQ(ar_info(m.s.IWS(), name).pos, 0) << name;
}

// IMOVPR 1: the file is named by the run prefix; a blank prefix (as a sub-model store leaves it)
// would name a file ".mg" and is refused.
TEST(MeshRenumbering, PolygonMeshFileByTheRunPrefix) {
    Meshed m;
    ASSERT_TRUE(m.generate());
    int e = 0;
    m.put("IMOVPR", 1);
    {
        Listing lst(Listing::LPU);
        FATOPT(m.s.IWS(), m.s.RWS(), Listing::LPU, e);
        EXPECT_EQ(e, -1);
        EXPECT_NE(lst.text().find("*** ERROR IN FATOPT ***"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(".mg"));
    }
    e = 0;
    const std::string prefix = "  tubemesh";
    for (std::size_t k = 0; k < prefix.size(); ++k)
        m.s.i("ICRPRE")(static_cast<std::int64_t>(k) + 1) = static_cast<unsigned char>(prefix[k]);
    Listing lst(Listing::LPU);
    FATOPT(m.s.IWS(), m.s.RWS(), Listing::LPU, e);
    ASSERT_EQ(e, 0) << lst.text();
    std::ifstream in("tubemesh.mg");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::filesystem::remove("tubemesh.mg");
    // header, one part, 80 vertices, 64 polygons of one line each
    ASSERT_EQ(lines.size(), 1u + 1u + 80u + 64u);
    EXPECT_EQ(lines[0], "       1      80      64     256");
    EXPECT_EQ(lines[1], "       1      64");
    for (int p = 1; p <= 64; ++p) {
        const std::string& l = lines[static_cast<std::size_t>(81 + p)];
        ASSERT_EQ(l.size(), 32u);
        EXPECT_EQ(std::stoi(l.substr(24, 8)), -m.s.i("MNPCEX")(4 * (p - 1) + 1)) << p;
        EXPECT_EQ(std::stoi(l.substr(0, 8)), m.s.i("MNPCEX")(4 * (p - 1) + 4)) << p;
    }
}

// A second renumbering of the renumbered tube does not improve it: both measures 100 and no vertex
// array or polygon changes.
TEST(MeshRenumbering, NoImprovementChangesNothing) {
    Meshed m;
    int e = 0;
    MKSHLL(m.s.IWS(), m.s.RWS(), Listing::LPU, e);
    ASSERT_EQ(e, 0);
    auto snap = [&] {
        std::vector<double> v;
        for (int k = 1; k <= 240; ++k) v.push_back(m.s.r("EXPCOO")(k));
        for (int k = 1; k <= 80; ++k) v.push_back(m.s.r("ETA")(k));
        for (int k = 1; k <= 160; ++k) v.push_back(m.s.r("YZLOC")(k));
        for (int k = 1; k <= 80; ++k) v.push_back(m.s.i("MTBOUN")(k));
        for (int k = 1; k <= 256; ++k) v.push_back(m.s.i("MNPCEX")(k));
        return v;
    };
    const std::vector<double> before = snap();
    Listing lst(Listing::LPU);
    FATOPT(m.s.IWS(), m.s.RWS(), Listing::LPU, e);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(lst.text(), "  Bandwith before opt. :      100\n  Bandwith after  opt. :      100\n");
    EXPECT_EQ(snap(), before);
}

} // namespace
} // namespace zerin
