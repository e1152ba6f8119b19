// Qirel risers: the pairing of two vertical risers 3 m apart in a current along x by both methods, the
// empty definition, a neighbour projecting onto the master's end node, and the point force against
// its closed form (mean coefficients times the fixed 512 D Vn^2, damping rho cdamp D Vn times the
// riser's own velocity), the dry surface point, the drift filter threshold and a still point.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "loads/hydro/qirel_loads.hpp"
#include "support/listing.hpp"

namespace zerin::test {
namespace {

using testing::Listing;

// Local x = global z, local y = global x, local z = global y (by columns).
constexpr double kQirelLoadsVertical[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};

// Two (or three) vertical two-node risers; element 1 is the master, the others its slaves.
struct Risers {
    std::vector<double> coord, trot, tsugeo{0.0, 0.5, 0.0, 0.8}, klv;
    std::vector<std::int32_t> mnpc, mpmnpc, meltyp, melgeo, melex, msi, mst{1}, slv;
    std::vector<double> rec = std::vector<double>(400, 0.0), cr = std::vector<double>(40, 0.0);
    QirelModel md;
    explicit Risers(const std::vector<double>& xz) { // pairs (x, z bottom) per riser, 10 m tall
        const int n = static_cast<int>(xz.size()) / 2;
        for (int e = 0; e < n; ++e) {
            coord.insert(coord.end(), {xz[2 * e], 0.0, xz[2 * e + 1], xz[2 * e], 0.0, xz[2 * e + 1] + 10.0});
            mnpc.insert(mnpc.end(), {2 * e + 1, 2 * e + 2});
            mpmnpc.push_back(2 * e + 1);
            trot.insert(trot.end(), kQirelLoadsVertical, kQirelLoadsVertical + 9);
            meltyp.push_back(15);
            melgeo.push_back(e == 0 ? 1 : 2);
            melex.push_back(100 + e);
            if (e > 0) slv.push_back(e + 1);
        }
        mpmnpc.push_back(2 * n + 1);
        klv.assign(n, 1e20);
        msi = {1, 1, 1, 1, 0, 2, 1 + (n - 1), 11};
        // the special data: M = n elements, blocks at 21, lists of A = (10 n + 1)/2 + 1 words each
        rec[0] = 5.0;
        double* S = rec.data() + 8;
        const int A = (10 * n + 1) / 2 + 1;
        S[3] = 21;
        S[4] = 21 + 30 * n;
        S[5] = S[4] + A;
        S[6] = S[5] + A;
        S[13] = n;
        cr[0] = 1001.0; // a current along x
        cr[1] = 1.0;
        md.NEL = n;
        md.NSI = 1;
        md.MXGEPR = 2;
        md.MSI = msi.data();
        md.MMMST = mst.data();
        md.MMSLV = slv.data();
        md.MNPC = mnpc.data();
        md.MPMNPC = mpmnpc.data();
        md.MELTYP = meltyp.data();
        md.MELGEO = melgeo.data();
        md.MELEX = melex.data();
        md.TCOORD = coord.data();
        md.TROT = trot.data();
        md.TSUGEO = tsugeo.data();
        md.KLV_RDIS = klv.data();
    }
    double word(int e, int w) const { return rec[8 + 20 + 30 * (e - 1) + (w - 1)]; }
};

TEST(QirelPairing, TwoVerticalRisersByBothMethods) {
    for (const int slope : {0, 1}) { // 0: decided here (steep, 3), 1: by the master's axis
        Listing lis, screen(6, "screen");
        Risers r({0.0, -10.0, 3.0, -10.0});
        int s = slope, ierr = 0;
        Load05c(r.md, r.rec.data(), r.cr.data(), s, Listing::LPU, ierr);
        ASSERT_EQ(ierr, 0) << lis.text();
        EXPECT_EQ(s, slope == 0 ? 3 : 1);
        // upstream (smaller x) role 1, the other role 2; 3 m along the current, 0 across
        const double want1[5] = {1.0, 3.0, 0.0, 2.0, 0.8}, want2[5] = {2.0, 3.0, 0.0, 1.0, 0.5};
        for (int w = 1; w <= 5; ++w) {
            EXPECT_NEAR(r.word(1, w), want1[w - 1], 1e-12) << slope << " word " << w;
            EXPECT_NEAR(r.word(2, w), want2[w - 1], 1e-12) << slope << " word " << w;
        }
        EXPECT_NEAR(r.klv[0], 3.0, 1e-12);
    }
}

TEST(QirelPairing, NoDefinitionAndEndNodeNeighbour) {
    Listing lis, screen(6, "screen");
    Risers r({0.0, -10.0, 3.0, -10.0});
    r.rec[28] = 1.0; // an old role
    r.md.NSI = 0;
    int s = 0, ierr = 0;
    Load05c(r.md, r.rec.data(), r.cr.data(), s, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(r.word(1, 1), 0.0);
    EXPECT_EQ(r.word(2, 1), 0.0);
    // a slave whose midpoint lies level with the master's node A (m(1) = 0) is a neighbour
    Risers q({0.0, -10.0, 3.0, -15.0});
    int nf = 0;
    std::int32_t found[4];
    Si_Fnd_Neighbour(1, 1, q.slv.data(), q.md, nf, found, 4, Listing::LPU, ierr);
    EXPECT_EQ(nf, 1);
    // a definition whose third list spans 9 entries is refused
    Risers t({0.0, -10.0, 3.0, -10.0});
    t.msi[7] = 10;
    Load05c(t.md, t.rec.data(), t.cr.data(), s, Listing::LPU, ierr);
    EXPECT_LT(ierr, 0);
    EXPECT_TRUE(lis.has("  *** ERROR IN SI_Qirel ***"));
    EXPECT_TRUE(lis.has("  *** ERROR IN Load05c ***"));
}

TEST(QirelPairing, MasterAloneStaysUnpaired) {
    Listing lis, screen(6, "screen");
    // groups: (1, 2) then 3 alone; element 3 must not keep a partner
    Risers r({0.0, -10.0, 3.0, -10.0, 50.0, -10.0});
    const std::int32_t P[4] = {1, 3, 4, 4}, L[3] = {1, 2, 3};
    double* blk = r.rec.data() + 28;
    blk[60] = 2.0; // a role left from an earlier step
    int ierr = 0;
    Load05d(r.md, P, L, blk, r.cr.data(), Listing::LPU, ierr);
    EXPECT_EQ(r.word(1, 1), 1.0);
    EXPECT_EQ(r.word(3, 1), 0.0);
}

// A Qirel record with one table of one point (CF3 1 mean in-line, CF6 0.5 mean cross-flow, no
// oscillation), one row of the diameter table, no wake curve.
struct Record {
    std::vector<double> r = std::vector<double>(200, 0.0);
    Record() {
        r[0] = 5.0;
        r[2] = 8.0;   // period
        r[6] = 100.0; // depth
        double* S = r.data() + 8;
        S[2] = 21; // table
        S[3] = 29; // element blocks (one element)
        S[4] = 59;
        S[5] = 66;
        S[6] = 73; // diameter-ratio rows
        S[7] = 83; // wake curve
        S[14] = 1; // points
        S[15] = 8; // values
        S[16] = 1; // tables
        S[17] = 0.1;
        S[18] = 1;
        const double cf[8] = {0, 0, 1.0, 0.2, 0.0, 0.5, 0.2, 0.0};
        for (int j = 0; j < 8; ++j) S[20 + j] = cf[j];
        S[72] = 1.0; // ratio 1
        S[74] = 1.0; // one point
    }
};

struct Point {
    Record rec;
    int list[1] = {1};
    double H[50] = {}, vs[3] = {0.2, 0.0, 0.0}, as[3] = {}, c[3] = {1.0, 0.0, 0.0}, f[3] = {};
    int ierr = 0;
    Point(double rho, double z, double cut = 0.0) {
        H[0] = 1.0;
        H[2] = 2.0;
        H[5] = rho;
        H[6] = 9.81;
        H[18] = cut;
        H[22] = 0.1; // time step
        const double x[3] = {0.0, 0.0, z};
        LOAD05(0.0, rec.r.data(), list, 1, x, vs, as, H, kQirelLoadsVertical, c, f, 1, 1, Listing::LPU, ierr);
    }
};

TEST(QirelPointLoad, FixedFactorAndDampingByHand) {
    Listing lis;
    // Vn 1, D 1: FIN = 1 * 512 - 0.1 rho 0.2, FCR = 0.5 * 512; local y is global x, local z global y
    for (const double rho : {1025.0, 2050.0}) {
        const Point p(rho, -20.0);
        ASSERT_EQ(p.ierr, 0) << lis.text();
        EXPECT_NEAR(p.f[0], 512.0 - 0.1 * rho * 0.2, 1e-9) << rho;
        EXPECT_NEAR(p.f[1], 256.0, 1e-9);
        EXPECT_NEAR(p.f[2], 0.0, 1e-9);
    }
    // the point exactly at the surface is dry
    const Point dry(1025.0, 0.0);
    EXPECT_EQ(dry.H[8], 1.0);
    EXPECT_EQ(dry.f[0], 0.0);
    // a filter frequency of 0.001 leaves the drift in; above it the riser's drift comes off
    const Point keep(1025.0, -20.0, static_cast<double>(0.001f));
    EXPECT_NEAR(keep.f[0], 512.0 - 0.1 * 1025.0 * 0.2, 1e-9);
    const Point cut(1025.0, -20.0, 1.0); // state 0.1 x 0.2: V 0.98, VS 0.18
    EXPECT_NEAR(cut.f[0], 512.0 * 0.98 * 0.98 - 0.1 * 1025.0 * 0.98 * 0.18, 1e-9);
}

TEST(QirelPointLoad, StillWaterGivesNoForce) {
    Listing lis;
    Record rec;
    int list[1] = {1};
    double H[50] = {}, vs[3] = {}, as[3] = {}, c[3] = {}, f[3] = {9, 9, 9};
    H[0] = 1.0;
    H[5] = 1025.0;
    H[6] = 9.81;
    int ierr = 0;
    const double x[3] = {0.0, 0.0, -20.0};
    LOAD05(0.0, rec.r.data(), list, 1, x, vs, as, H, kQirelLoadsVertical, c, f, 1, 1, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    for (double v : f) EXPECT_EQ(v, 0.0);
}

TEST(QirelTables, RowAndInverseDistance) {
    // rows: ratio 1 key 0, ratio 2 key 0, ratio 1.5 key 1
    double tab6[30] = {1, 0, 4, 0, 0, 0, 0, 0, 0, 0, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 1.5, 1, 4};
    EXPECT_EQ(Load05_Row(tab6, 3, 1.0, 0.55, 0), 2); // ratio 1.82: nearest 2
    EXPECT_EQ(Load05_Row(tab6, 3, 0.5, 0.55, 0), 1); // 1.1: nearest 1
    EXPECT_EQ(Load05_Row(tab6, 3, 1.5, 1.0, 1), 3);
    EXPECT_EQ(Load05_Row(tab6, 3, 1.0, 0.0, 0), 1);
    // four points (0,0), (2,0), (0,2), (2,2) with value 3 = x + y: at (1, 1) the mean 2; at a point
    // its own value
    const double table[12] = {0, 2, 0, 2, 0, 0, 2, 2, 0, 2, 2, 4};
    double cf[3];
    Load05b(1.0, 1.0, cf, table, 4, 3);
    EXPECT_NEAR(cf[2], 2.0, 1e-12);
    Load05b(2.0, 2.0, cf, table, 4, 3);
    EXPECT_EQ(cf[2], 4.0);
    double out = 5.0;
    LowPass(1.0, 0.0, out, 0.0, 0.1);
    EXPECT_EQ(out, 5.0);
    LowPass(1.0, 0.0, out, 2.0, 0.1);
    EXPECT_NEAR(out, 0.2, 1e-15);
}

} // namespace
} // namespace zerin::test
