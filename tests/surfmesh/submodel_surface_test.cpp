// The surface of an element with a shell sub-model: a small sub-model work array built here by hand
// (a 20 x 10 grid of nodes, 150 shells alternately quadrilateral and triangular), placed inside the
// caller's sub-model data at a real position other than 1, copied through the dispatcher.
#include "surfmesh/submodel_surface.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "surfmesh/mesh_util.hpp"

namespace zerin {
namespace {

using testing::Listing;
using testing::Mesh;
using testing::V3;

constexpr int kOffset = 1000; // the sub-model's work array begins at real position kOffset + 1

// Grid node n (1-based) at (i, j, 0), i = (n - 1) % 20, j = (n - 1) / 20.
int gi(int n) {
    return (n - 1) % 20;
}
int gj(int n) {
    return (n - 1) / 20;
}

struct SubModel {
    testing::WorkSpace ws{60000};
    std::int32_t* IW() { return reinterpret_cast<std::int32_t*>(ws.RW() + kOffset); }
    double* RW() { return ws.RW() + kOffset; }
    std::vector<std::int32_t> mnpc, mpmnpc{1};

    // NEL elements (cell e of the grid; even e a quadrilateral, odd e its first three corners) and
    // NNP nodes, of which NELSUP and NNPSUP are the super-element part; SKIP names an array not
    // booked. NODE_FIX, when positive, replaces the first node of the last own element.
    SubModel(int NEL, int NNP, int NELSUP, int NNPSUP, const std::string& SKIP = "", int NODE_FIX = 0) {
        int e = 0, p = 0;
        std::int32_t* iw = IW();
        DMSOPN(iw, ws.n - 2 * kOffset, 40, 0, 0, e);
        ARINIT(iw, nullptr, 8, 20, 1, 0, e);
        ARBOOK(iw, "MSTRU", p, 1810, "CTRL", "IN", 0, e);
        std::int32_t* mstru = iw + (p - 1);
        STROPN(mstru, 1810, 1, 1, 0, e);
        PTSTRU(mstru, "NEL", NEL, 0, e);
        PTSTRU(mstru, "NNP", NNP, 0, e);
        PTSTRU(mstru, "NELSUP", NELSUP, 0, e);
        PTSTRU(mstru, "NNPSUP", NNPSUP, 0, e);
        for (int el = 0; el < NEL; ++el) {
            const int c = el % 171, ci = c % 19, cj = c / 19, n1 = 20 * cj + ci + 1;
            const int corners[4] = {n1, n1 + 1, n1 + 21, n1 + 20};
            for (int k = 0; k < (el % 2 == 0 ? 4 : 3); ++k) mnpc.push_back(corners[k]);
            mpmnpc.push_back(static_cast<std::int32_t>(mnpc.size()) + 1);
        }
        if (NODE_FIX > 0) mnpc[static_cast<std::size_t>(mpmnpc[NEL - NELSUP - 1] - 1)] = NODE_FIX;
        auto book_i = [&](const char* name, const std::vector<std::int32_t>& v) {
            if (SKIP == name) return;
            ARBOOK(iw, name, p, static_cast<int>(v.size()), "STRU", "IN", 0, e);
            std::copy(v.begin(), v.end(), iw + (p - 1));
        };
        auto book_r = [&](const char* name, const std::vector<double>& v) {
            if (SKIP == name) return;
            ARBOOK(iw, name, p, static_cast<int>(v.size()), "STRU", "DP", 0, e);
            std::copy(v.begin(), v.end(), RW() + (p - 1));
        };
        book_i("MNPC", mnpc);
        book_i("MPMNPC", mpmnpc);
        std::vector<double> x, loc;
        for (int n = 1; n <= NNP; ++n) {
            x.insert(x.end(), {double(gi(n)), double(gj(n)), 0.0});
            loc.insert(loc.end(), {0.01 * n, 0.1 * gi(n), 0.1 * gj(n)});
        }
        book_r("TCOORD", x);
        book_r("TCOLOC", loc);
        // local x along global y, local y along global -x; then moved by (100, 200, 300)
        book_r("TRANS0", {0, -1, 0, 1, 0, 0, 0, 0, 1, 100, 200, 300});
        EXPECT_EQ(e, 0);
    }

    // MOVEX1 for element IEL, listed with this sub-model, into M (whatever its section record says).
    int surface(Mesh& M, int IEL = 9) {
        const auto sec = testing::record(3.0);
        const auto T = testing::axes_x();
        const double E[6] = {0, 0, 0, 1, 0, 0};
        std::int32_t D[5] = {0, 0, 0, 0, 0};
        const std::int32_t list[2] = {4, IEL}, pos[2] = {1, kOffset + 1};
        int ierr = 0;
        MOVEX1(M.surface(IEL, E, sec.data(), T.data(), D),
               {.SUBDAT = ws.RW(), .SUBLST = list, .NSUBM = 2, .SUBPOS = pos}, ierr);
        return ierr;
    }
};

// A mesh holding one triangle face already: the sub-model's nodes start at 4, its panels at 2.
void one_face(Mesh& m) {
    const auto sec = testing::record(25.0);
    const auto T = testing::axes_x();
    const double X[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    std::int32_t D[5] = {1, 1, 0, 0, 0};
    int ierr = 0;
    m.movex1(2, X, sec.data(), T.data(), D, ierr);
    ASSERT_EQ(m.nodes(), 3);
}

TEST(SubModelSurface, OwnShellsAndNodesAreCopiedShiftedAndMoved) {
    for (auto [nelsup, nnpsup] : {std::pair{0, 0}, std::pair{7, 20}}) {
        SubModel s(150 + nelsup, 200 + nnpsup, nelsup, nnpsup);
        Mesh m;
        one_face(m);
        Listing lis;
        ASSERT_EQ(s.surface(m), 0);
        EXPECT_TRUE(lis.lines().empty());
        ASSERT_EQ(m.nodes(), 3 + 200);
        ASSERT_EQ(m.panels(), 1 + 150);
        for (int n = 1; n <= 200; ++n) {
            const int k = n + 3;
            EXPECT_EQ(m.x(k), (V3{100.0 - gj(n), 200.0 + gi(n), 300.0})) << n;
            EXPECT_EQ(m.eta[k - 1], 0.01 * n);
            EXPECT_EQ(m.yz[2 * (k - 1)], 0.1 * gi(n));
            EXPECT_EQ(m.yz[2 * (k - 1) + 1], 0.1 * gj(n));
            EXPECT_EQ(m.tag(k), 3.0);
            EXPECT_EQ(m.owner[k - 1], 9);
        }
        for (int el = 1; el <= 150; ++el) {
            std::vector<int> want;
            for (int p = s.mpmnpc[el - 1]; p < s.mpmnpc[el]; ++p) want.push_back(s.mnpc[p - 1] + 3);
            EXPECT_EQ(m.panel(el + 1), want) << el;
            EXPECT_EQ(m.mpnpc[el + 1], 3 + s.mpmnpc[el]) << el; // shifted by p0 - 1 = 3
        }
        // 75 unit squares and 75 half squares, turned and moved
        EXPECT_NEAR(testing::total_area(m, 2), 75 * 1.5, 1e-9);
        EXPECT_TRUE(m.guards_intact());
    }
}

TEST(SubModelSurface, AllElementsInTheSuperElementPartGiveNodesOnly) {
    SubModel s(150, 200, 150, 0);
    Mesh m;
    ASSERT_EQ(s.surface(m), 0);
    EXPECT_EQ(m.nodes(), 200);
    EXPECT_EQ(m.panels(), 0);
    EXPECT_EQ(m.mpnpc[0], 1);
}

TEST(SubModelSurface, ListedElementsTakeTheirSubModelOthersTheirBody) {
    SubModel s(150, 200, 0, 0);
    Mesh m;
    ASSERT_EQ(s.surface(m), 0); // a box record, listed: the sub-model's surface
    EXPECT_EQ(m.nodes(), 200);
    auto box = testing::record(3.0);
    box[1] = box[2] = box[4] = box[5] = 1.0, box[3] = box[6] = 2.0;
    const auto T = testing::axes_x();
    const double E[6] = {0, 0, 0, 10, 0, 0};
    std::int32_t D[5] = {0, 0, 0, 0, 0};
    const std::int32_t list[2] = {4, 9}, pos[2] = {1, kOffset + 1};
    int ierr = 0;
    MOVEX1(m.surface(5, E, box.data(), T.data(), D),
           {.SUBDAT = s.ws.RW(), .SUBLST = list, .NSUBM = 2, .SUBPOS = pos}, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(m.nodes(), 200 + 24);
    EXPECT_EQ(m.panels(), 150 + 8);
}

TEST(SubModelSurface, FaultsCopyNothing) {
    struct Case {
        std::string skip;
        int node_fix, mxnod;
        std::string line; // the line after the first error line of MOVSSH or MOVSS1 (empty: none)
    };
    const Case cases[] = {
        {"TCOLOC", 0, 4000, ""},
        {"TRANS0", 0, 4000, ""},
        // a super-element node named by an element of the sub-model's own part
        {"", 205, 4000, "   Sub-model element     150 names node     205, not one of its own     200 nodes"},
        {"", 0, 150, "   Surface model full, node capacity:       150"},
    };
    for (const Case& c : cases) {
        SubModel s(150, 210, 0, 10, c.skip, c.node_fix);
        Mesh m(c.mxnod);
        Listing lis;
        EXPECT_EQ(s.surface(m), -1) << c.skip << c.node_fix;
        EXPECT_EQ(m.nodes(), 0);
        EXPECT_EQ(m.panels(), 0);
        EXPECT_TRUE(m.guards_intact());
        const auto l = lis.lines();
        ASSERT_GE(l.size(), 2u);
        EXPECT_NE(std::find(l.begin(), l.end(), "*** ERROR IN MOVSSH  ***"), l.end());
        EXPECT_EQ(l.back(), "*** ERROR IN MOVEX1 ***");
        if (!c.line.empty()) {
            EXPECT_NE(std::find(l.begin(), l.end(), c.line), l.end()) << c.line;
        }
        if (!c.skip.empty()) {
            EXPECT_NE(std::find(l.begin(), l.end(), "   Sub-model arrays missing: " + c.skip), l.end())
                << c.skip;
        }
    }
}

} // namespace
} // namespace zerin
