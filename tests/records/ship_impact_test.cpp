// Dynamic ship impacts on a cantilever: nodes 1 (origin) and 2 (x = 10), beam 7 between them (material
// 1 of type 1, a pipe of outer diameter 0.5, end 2 with eccentricity 3), spring material 5 (type 2);
// room for four more nodes and elements and two more materials; two impact load cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/ship_impact.hpp"
#include "support/listing.hpp"
#include "support/record_store_util.hpp"
#include "support/vector_views.hpp"

namespace zerin {
namespace {

using testing::view_of;

using testing::Listing;
using Store = testing::RecordStoreBuilder;
using I = std::vector<std::int32_t>;
using D = std::vector<double>;
using Lines = std::vector<std::string>;

struct ShipImpactFrame {
    I melex = {7, 0, 0, 0, 0}, mnpc = I(10, 0), mpmnpc = {1, 3, 0, 0, 0, 0}, melmat = {1, 0, 0, 0, 0};
    I melgeo = {1, 0, 0, 0, 0}, meltyp = {15, 0, 0, 0, 0}, melecc = I(10, 0), melloc = {4, 0, 0, 0, 0};
    I mnpex = {1, 2, 0, 0, 0, 0}, matyp = {1, 2, 0, 0}, mexmat = {1, 5, 0, 0}, mpmass = I(6, 0), mgetyp = {1};
    D tcrgeo = {0.46, 0.5, 0.02, 0}, ecc = D(27, 0.0), tcoord = D(18, 0.0), tmapa = D(48, 7.0),
      timpct = D(21, 0.0); // row 0 the increment block, then one row per load case
    D tnmass = D(36, 0.0);
    ShipModel t;
    int ierr = 0;
    Lines lines;
    ShipImpactFrame() {
        mnpc[0] = 1, mnpc[1] = 2, melecc[1] = 3, tcoord[3] = 10.0;
        t.NEL = 1, t.NNP = 2, t.NMA = 2, t.MXMAPR = 12, t.MXGEPR = 4, t.MXLDCS = 2, t.IDYNSW = 1;
        t.MELEX = view_of(melex), t.MNPC = view_of(mnpc), t.MPMNPC = view_of(mpmnpc),
        t.MELMAT = view_of(melmat);
        t.MELGEO = view_of(melgeo), t.MELTYP = view_of(meltyp), t.MELECC = view_of(melecc),
        t.MELLOC = view_of(melloc);
        t.MNPEX = view_of(mnpex), t.MATYP = view_of(matyp), t.MEXMAT = view_of(mexmat),
        t.MPMASS = view_of(mpmass);
        t.MGETYP = view_of(mgetyp), t.TCRGEO = view_of(tcrgeo), t.ECC = view_of(ecc),
        t.TCOORD = view_of(tcoord);
        t.TMAPA = view_of(tmapa), t.TIMPCT = view_of(timpct), t.TNMASS = view_of(tnmass);
    }
    void run(const Store& s) {
        Listing out;
        PRODSH(s.view(), t, Listing::LPU, ierr);
        lines = out.lines();
    }
    D column(int m) const { return D(tmapa.begin() + 12 * (m - 1), tmapa.begin() + 12 * m); }
    D row(int lc) const { return D(timpct.begin() + 7 * lc, timpct.begin() + 7 * (lc + 1)); }
};

TEST(ShipImpact, MidpointSplitWithDefaultSpring) {
    ShipImpactFrame f;
    f.run(Store{}.add("DYNIMPCT", {1, 7, 3, 0.7, 2.0, 0, 1, 0}));
    ASSERT_EQ(f.ierr, 0);
    EXPECT_TRUE(f.lines.empty());
    EXPECT_EQ(f.t.NNP, 4); // the middle node and the ship node
    EXPECT_EQ(f.t.NEL, 3); // the far half and the spring
    EXPECT_EQ(f.t.NMA, 4); // the reference material and the default spring
    EXPECT_EQ(f.mnpex, (I{1, 2, 99000003, 99000004, 0, 0}));
    EXPECT_EQ(f.melex, (I{7, 99000002, 99000003, 0, 0}));
    EXPECT_EQ(f.mexmat, (I{1, 5, -3, -4}));
    EXPECT_EQ(f.matyp, (I{1, 2, 3, 2}));
    // the middle node at x = 5; the ship node one outer diameter pair (2 x 0.5) away along -y
    EXPECT_EQ(D(f.tcoord.begin() + 6, f.tcoord.begin() + 12), (D{5, 0, 0, 5, -1, 0}));
    EXPECT_EQ(f.mpmnpc, (I{1, 3, 5, 7, 0, 0}));
    EXPECT_EQ(f.mnpc, (I{1, 3, 3, 2, 3, 4, 0, 0, 0, 0}));
    // the member's end-2 eccentricity moves to the far half's end 2
    EXPECT_EQ(f.melecc, (I{0, 0, 0, 3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f.meltyp, (I{15, 15, 15, 0, 0}));
    EXPECT_EQ(f.melmat, (I{1, 1, 3, 0, 0}));
    EXPECT_EQ(f.melloc, (I{4, 4, 0, 0, 0}));
    EXPECT_EQ(f.column(3), (D{4, 4, 4, 4, 4, 4, 0, 0, 0, 1, 0, 0}));
    const double b = 2.0 * 3947.835271177367 * 100.0;
    EXPECT_EQ(f.column(4), (D{2, 0, 0, 0, 0, 0, 0, 2, -b, -100, b, 100}));
    EXPECT_EQ(f.t.NMASND, 1);
    EXPECT_EQ(f.mpmass[0], 4);
    EXPECT_EQ(f.row(1), (D{4, 0.7, 2.0, 0, 1, 0, -9999}));
    EXPECT_EQ(f.tnmass[18], 0.001);
}

TEST(ShipImpact, EndImpactsWithNamedOrNoSpring) {
    ShipImpactFrame f;
    // end 2, spring material 5, mass 100; no spring for degree of freedom 2, material 5 for 3
    f.run(Store{}
              .add("DYNIMPCT", {2, 7, 2, 0, 0, 3, 0, 0, 5, 100, 0, 5})
              .add("DYNIMPCT", {1, 7, 1, 0, 0, 0, 0, 1, -1}));
    ASSERT_EQ(f.ierr, 0);
    EXPECT_EQ(f.t.NNP, 3);
    EXPECT_EQ(f.t.NEL, 2);
    EXPECT_EQ(f.t.NMA, 3);
    EXPECT_EQ(D(f.tcoord.begin() + 6, f.tcoord.begin() + 9), (D{9, 0, 0})); // unit direction x
    EXPECT_EQ(f.mnpc, (I{1, 2, 2, 3, 0, 0, 0, 0, 0, 0}));
    const D ref = f.column(3);
    EXPECT_EQ(D(ref.begin(), ref.begin() + 6), (D{2, 0, 2, 2, 2, 2}));
    EXPECT_EQ(f.row(2), (D{3, 0, 0, 1, 0, 0, -100}));
    EXPECT_EQ(f.row(1), (D{1, 0, 0, 0, 0, 1, -9999})); // no spring: the struck node itself
    EXPECT_EQ(f.t.NMASND, 2);
    EXPECT_EQ((I{f.mpmass[0], f.mpmass[1]}), (I{3, 1}));
}

TEST(ShipImpact, Faults) {
    struct Case {
        std::vector<double> record;
        Lines details;
    };
    const Case cases[] = {
        {{1, 7, 3, 0, 0, 0, 1}, {"   Too few parameters specified    "}},
        {{1, 7, 3, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0},
         {"   Too many parameters specified   :         16"}},
        {{0, 7, 3, 0, 0, 0, 1, 0}, {"   Illegal loadcase number     :          0"}},
        {{3, 7, 3, 0, 0, 0, 1, 0}, {"   Illegal loadcase number     :          3"}},
        {{1, 8, 3, 0, 0, 0, 1, 0}, {"   Illegal external elem number:          8"}},
        {{1, 7, 3, 0, 0, 0, 1, 0, 9}, {"   Illegal spring charact. number         9"}},
        {{1, 7, 3, 0, 0, 0, 1, 0, 1}, {"   Illegal spring charact. type           1"}},
        {{1, 7, 4, 0, 0, 0, 1, 0}, {"   Illegal elemnt position     :          4"}},
        {{1, 7, 1, 0, 0, 0, 1, 0, 5, 1, 1}, {"   Illegal additional spring charact. type           1"}},
        {{1, 7, 1, 0, 0, 0, 1, 0, 5, 1, 6}, {"   Illegal additional spring charact. number         6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.details.front());
        ShipImpactFrame f;
        f.run(Store{}.add("DYNIMPCT", c.record));
        EXPECT_EQ(f.ierr, -1);
        Lines want = {"", "  *** ERROR IN PRODSH ***", "", "", "   Error during read of \"DYNIMPCT\" input "};
        want.insert(want.end(), c.details.begin(), c.details.end());
        EXPECT_EQ(f.lines, want);
    }
}

TEST(ShipImpact, RunFaults) {
    ShipImpactFrame plain;
    plain.t.IDYNSW = 0;
    plain.run(Store{}.add("DYNIMPCT", {1, 7, 3, 0, 0, 0, 1, 0}));
    EXPECT_EQ(plain.ierr, -1);
    EXPECT_EQ(Lines(plain.lines.end() - 2, plain.lines.end()),
              (Lines{"   *CDYNAMIC*       or                   ", "   *DYNAMIC*  has to be defined !!!  "}));
    ShipImpactFrame boat;
    boat.run(Store{}.add("DYNIMPCT", {1, 7, 3, 0, 0, 0, 1, 0}).add("BIMPACT", {1}));
    EXPECT_EQ(boat.lines.back(), "   *BIMPACT* is not allowed !!       ");
    ShipImpactFrame spring; // a split of a member that is no beam: the error line alone
    spring.meltyp[0] = 18;
    spring.run(Store{}.add("DYNIMPCT", {1, 7, 3, 0, 0, 0, 1, 0}));
    EXPECT_EQ(spring.lines, (Lines{"", "  *** ERROR IN PRODSH ***"}));
    ShipImpactFrame taken; // a user node already numbered as the generated middle node
    taken.mnpex[1] = 99000003;
    taken.run(Store{}.add("DYNIMPCT", {1, 7, 3, 0, 0, 0, 1, 0}));
    EXPECT_EQ(taken.ierr, -1);
    EXPECT_EQ(taken.lines.back(), "   Generated node ID already in use:   99000003");
    ShipImpactFrame none; // no records: nothing checked, nothing added
    none.t.IDYNSW = 0;
    none.run(Store{});
    EXPECT_EQ(none.ierr, 0);
    EXPECT_EQ(none.t.NNP, 2);
}

TEST(ShipImpact, DefaultSpringCharacteristic) {
    D col(14, 7.0);
    DSHSPR(col.data(), 1, 2.0);
    const double b = 2.0 * 394783.5271177367; // 2 x 3947.835271177367 x 100
    EXPECT_NEAR(col[8], -b, 1e-9);
    EXPECT_NEAR(col[10], b, 1e-9);
    EXPECT_EQ((D{col[0], col[7], col[9], col[11]}), (D{2, 2, -100, 100}));
    for (int i : {1, 2, 3, 4, 5, 6, 12, 13}) EXPECT_EQ(col[i], 7.0) << i; // the other items stay
    D other(14, 7.0);
    DSHSPR(other.data(), 2, 2.0);
    EXPECT_EQ(other, D(14, 7.0));
}

} // namespace
} // namespace zerin
