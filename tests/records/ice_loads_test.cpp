// Ice load records on a model of two nodes, one element and one section, with three slots of
// each reserved for the ice features; material 5 is the ice.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "records/ice_loads.hpp"
#include "support/listing.hpp"
#include "support/record_store_util.hpp"
#include "support/vector_views.hpp"

namespace zerin {
namespace {

constexpr int kIceLoadsLpu = 64;
using Store = testing::RecordStoreBuilder;
using I = std::vector<std::int32_t>;
using R = std::vector<double>;

struct Ice {
    int nice, ierr = 0;
    I mpmpiclo = I(4, -7), mpiceloa, mnpex{10, 20, 0, 0, 0}, melex{1, 0, 0, 0}, mexgeo{3, 0, 0, 0},
      mgetyp{1, 0, 0, 0}, mnpc{1, 2, 0, 0, 0}, mpmnpc{1, 3, 0, 0, 0}, nboun = I(30, 0), meltyp{15, 0, 0, 0},
      melgeo{1, 0, 0, 0}, melmat{1, 0, 0, 0}, mexmat{5};
    R ticeload, elicehit = R(4 * 2, 3.0), tcrgeo = R(4 * 6, 0.0), tcoord = R(15, 0.0);
    Ice(const Store& s, int n, int words = -1)
        : nice(n), mpiceloa(n + 1, -7), ticeload((words < 0 ? 100 * n : words) + 1, -7.0) {
        IceLoadArrays A;
        A.NLDCS = 3;
        A.NEL = 4;
        A.NNP = 5;
        A.NGE = 4;
        A.NMA = 1;
        A.nIceLoad = n;
        A.MxElIce = 2;
        A.MXGEPR = 6;
        A.NWMNPC = 5;
        A.NwIceLoa = static_cast<std::int64_t>(ticeload.size()) - 1;
        A.MPMPICLO = view_of(mpmpiclo, "MPMPICLO");
        A.MPICELOA = view_of(mpiceloa, "MPICELOA");
        A.TICELOAD = view_of(ticeload, "TICELOAD");
        A.ELICEHIT = view_of(elicehit, "ELICEHIT");
        A.MGETYP = view_of(mgetyp, "MGETYP");
        A.MNPEX = view_of(mnpex, "MNPEX");
        A.MELEX = view_of(melex, "MELEX");
        A.MEXGEO = view_of(mexgeo, "MEXGEO");
        A.MNPC = view_of(mnpc, "MNPC");
        A.MPMNPC = view_of(mpmnpc, "MPMNPC");
        A.NBOUN = view_of(nboun, "NBOUN");
        A.MELTYP = view_of(meltyp, "MELTYP");
        A.MELGEO = view_of(melgeo, "MELGEO");
        A.MELMAT = view_of(melmat, "MELMAT");
        A.MEXMAT = view_of(mexmat, "MEXMAT");
        A.TCRGEO = view_of(tcrgeo, "TCRGEO");
        A.TCOORD = view_of(tcoord, "TCOORD");
        Pro_IceLoad(s.view(), A, kIceLoadsLpu, ierr);
    }
    R row(int k) const {
        return {ticeload.begin() + mpiceloa[k - 1] - 1, ticeload.begin() + mpiceloa[k] - 1};
    }
};

// An ICELOAD record of load case L, load type 1, shape 1, the node at (x, 0, -1).
R record(int L, double x) {
    return {double(L), 1, 5, 0.9, 1, x, 0, -1, 2.5, 4.0};
}

TEST(IceLoads, FeaturesOfThreeIceLoads) {
    Store s;
    s.add("ICELOAD", record(3, 30))
        .add("ICELOAD", record(1, 10))
        .add("ICELOAD", record(4, 99))
        .add("ICELOAD", record(1, 20));
    testing::Listing out(kIceLoadsLpu);
    const Ice t(s, 3);
    EXPECT_EQ(t.ierr, 0) << out.text();
    EXPECT_EQ(t.elicehit, R(8, 0.0));
    EXPECT_EQ(t.mpmpiclo, (I{1, 3, 3, 4})); // two in case 1, none in 2, one in 3; case 4 is ignored
    EXPECT_EQ(t.mpiceloa, (I{1, 27, 53, 79}));
    EXPECT_EQ(t.mnpex, (I{10, 20, -330001, -330002, -330003}));
    EXPECT_EQ(t.melex, (I{1, -330001, -330002, -330003}));
    EXPECT_EQ(t.mexgeo, (I{3, -330001, -330002, -330003}));
    EXPECT_EQ(t.meltyp, (I{15, 301, 301, 301}));
    EXPECT_EQ(t.melmat, (I{1, 1, 1, 1}));
    EXPECT_EQ(t.melgeo, (I{1, 2, 3, 4}));
    EXPECT_EQ(t.mgetyp, (I{1, 15, 15, 15}));
    EXPECT_EQ(t.mpmnpc, (I{1, 3, 4, 5, 6}));
    EXPECT_EQ(t.mnpc, (I{1, 2, 3, 4, 5}));
    EXPECT_EQ(I(t.nboun.begin() + 12, t.nboun.end()), I(18, 1)); // the new nodes fixed in all six
    EXPECT_EQ(I(t.nboun.begin(), t.nboun.begin() + 12), I(12, 0));
    EXPECT_EQ(R(t.tcoord.begin() + 6, t.tcoord.end()), (R{10, 0, -1, 20, 0, -1, 30, 0, -1})); // case order
    EXPECT_EQ(R(t.tcrgeo.begin() + 6, t.tcrgeo.begin() + 12), (R{1, 2.5, 4.0, 0, 0, 0}));
    // row 2 (the second ice load of case 1): values 2 .. 10, material index, its ice element 3,
    // position copy
    R want(26, 0.0);
    const R head{1, 1, 0.9, 1, 20, 0, -1, 2.5, 4.0};
    std::copy(head.begin(), head.end(), want.begin());
    want[14] = 3;
    want[20] = 20;
    want[22] = -1;
    EXPECT_EQ(t.row(2), want);
}

TEST(IceLoads, LoadTypeOneStartsAtItsDrift) {
    Store s;
    // values 12 .. 14 the free drift, 15 the floe's mass
    s.add("ICELOAD", R{1, 1, 5, 0.9, 1, 7, 8, 9, 100, 0.5, 0, 0.5, 0.25, 0, 1e12});
    testing::Listing out(kIceLoadsLpu);
    const Ice t(s, 1);
    EXPECT_EQ(t.ierr, 0) << out.text();
    const R row = t.row(1);
    EXPECT_EQ(row[8], 0.5);                                              // thickness, word 9
    EXPECT_EQ(R(row.begin() + 10, row.begin() + 13), (R{0.5, 0.25, 0})); // drift, words 11 .. 13
    EXPECT_EQ(row[13], 1e12);                                            // mass, word 14
    EXPECT_EQ(R(row.begin() + 23, row.begin() + 26), (R{0.5, 0.25, 0})); // velocity, words 24 .. 26
}

TEST(IceLoads, LoadTypeTwoMovesAndCopiesWords) {
    Store s;
    R v{1, 2, 5, 0.9, 1, 7, 8, 9, 2.5, 10, 11, 12, 13, 14, 15, 16, 17};
    s.add("ICELOAD", v);
    testing::Listing out(kIceLoadsLpu);
    const Ice t(s, 1);
    EXPECT_EQ(t.ierr, 0) << out.text();
    // w[j] = value j + 2; the thickness (value 10) stays in w[8], the drift and mass (values 11 .. 14)
    // one word up, w[9] cleared, w[15] and w[16] = values 15 and 16, w[14] = the ice element 2,
    // w[20 .. 22] = the position w[4 .. 6], the floe's velocity w[23 .. 25] = its drift w[10 .. 12]
    const R want{2, 1, 0.9, 1, 7, 8, 9, 2.5, 10, 0, 11, 12, 13, 14, 2, 15, 16, 0, 0, 0, 7, 8, 9, 11, 12, 13};
    EXPECT_EQ(t.row(1), want);
    EXPECT_EQ(t.ticeload.back(), -7.0);
}

TEST(IceLoads, Faults) {
    struct Case {
        R values;
        int words;
        std::string lines;
    } cases[] = {
        {{1, 2, 5, 0.9, 2, 0, 0, 0, 1, 1, 1, 0, 0, 0},
         100,
         "   Error during read of *ICELOAD *  input: \n   Too few parameters given      :         14"},
        {{1, 1, 5, 0.9, 1, 0, 0, 0, 1}, 100, "   Too few parameters given      :          9"},
        {{1, 1, 6, 0.9, 1, 0, 0, 0, 1, 1},
         100,
         "   Error during read of \"ICELOAD\" input \n   Nonexsisting Material ID              :          6"},
        {{1, 3, 5, 0.9, 1, 0, 0, 0, 1, 1}, 100, "   Illegal Load Type                     :          3"},
        {{1, 1, 5, 0.9, 3, 0, 0, 0, 1, 1}, 100, "   Illegal Ice Shape                     :          3"},
        // a row of 26 words does not fit into 25
        {{1, 1, 5, 0.9, 1, 0, 0, 0, 1, 1}, 25, "   Ice load table full at ice load       :          1"},
    };
    for (const Case& c : cases) {
        Store s;
        s.add("ICELOAD", c.values);
        testing::Listing out(kIceLoadsLpu);
        const Ice t(s, 1, c.words);
        EXPECT_EQ(t.ierr, -1) << c.lines;
        EXPECT_TRUE(out.has("  *** ERROR IN Pro_IceLoad ***\n")) << out.text();
        EXPECT_TRUE(out.has(c.lines)) << out.text();
        EXPECT_EQ(t.ticeload.back(), -7.0);
    }
}

} // namespace
} // namespace zerin
