// Prescribed dofs in the solution: PDi000 with and without a sea surface to follow, GTPDOF, the
// pointer-map look-ups and PDICEQ.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "listing.hpp"
#include "loads/sea/load_types.hpp"
#include "solver/prescribed_dofs.hpp"

namespace zerin::test {
namespace {

// Twelve nodes of six dofs; load case 1 prescribes dofs 1 and 3 of node 12 (dofs 67 and 69).
struct Case {
    std::vector<int> madof, mpmppd = {1, 2, 2}, mpprdi = {1, 5}, mpdofs = {5, 67, 69, 70};
    std::vector<double> predis = {12, 101000100, 0.1, 0.3}, tcoord;
    std::vector<int> mpmpwl = {1, 1, 1}, mpwalo = {1};
    std::vector<double> walopr;
    std::vector<double> v = {1, 1, 1, 1};
    Case() {
        for (int n = 0; n <= 12; ++n) madof.push_back(1 + 6 * n);
        for (int n = 1; n <= 12; ++n) tcoord.insert(tcoord.end(), {10.0 * n, 0.0, -5.0});
        tcoord[33] = 0.0; // node 12 at x = 0
    }
    // load-type records of load case 1
    void add_record(const std::vector<double>& r) {
        walopr.insert(walopr.end(), r.begin(), r.end());
        mpwalo.push_back(static_cast<int>(walopr.size()) + 1);
        ++mpmpwl[1];
        ++mpmpwl[2];
    }
    PrescribedValues values() const {
        return {.MPMPPD = mpmppd.data(),
                .MPPRDI = mpprdi.data(),
                .PREDIS = predis.data(),
                .MADOF = madof.data(),
                .MPMPWL = mpmpwl.data(),
                .MPWALO = mpwalo.data(),
                .WALOPR = walopr.data(),
                .MPDOFS = mpdofs.data(),
                .NPDOF = 4,
                .NNOD = 12,
                .TCOORD = tcoord.data()};
    }
    int run(double t1, double t2, double f, int mode, int lpu = 0) {
        std::vector<int> idof(8);
        std::vector<double> val(8);
        int ierr = 0;
        PDi000(t1, t2, 1, f, values(), v.data(), idof.data(), val.data(), mode, lpu, ierr);
        return ierr;
    }
};

constexpr double kPeriod = 8.0;
// Airy wave of amplitude 2 along x in 100 m of water, as the record processor leaves it after INIT:
// elevation 2 cos(w T - k x) (the phase turn of INIT, 1.570796, is pi/2 within 3.3e-7)
std::vector<double> airy_wave() {
    std::vector<double> r = {1, 2.0, kPeriod, 0.0, 0.0, 0.0, 100.0, 0, 0};
    const std::int32_t loaunt[8] = {5, -1, 66, 67, 68, 12, 12, 0}; // progress lines dropped
    int ierr = 0;
    LOAINI(r.data(), loaunt, 0, ierr);
    EXPECT_EQ(ierr, 0);
    return r;
}

TEST(PDi000, AddsScaledValuesAtTheirPlaces) {
    Case c;
    EXPECT_EQ(c.run(0.0, 1.0, 2.0, 1), 0);
    EXPECT_EQ(c.v, (std::vector<double>{1.0, 1.2, 1.6, 1.0}));
    // load case 2 has no entries: nothing happens
    std::vector<int> idof(1);
    std::vector<double> val(1);
    int ierr = 0;
    PDi000(0, 1, 2, 2.0, c.values(), c.v.data(), idof.data(), val.data(), 1, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(c.v, (std::vector<double>{1.0, 1.2, 1.6, 1.0}));
}

TEST(PDi000, VerticalTranslationFollowsTheSeaSurface) {
    const double w = 2.0 * std::numbers::pi / kPeriod;
    const double t2 = kPeriod, t1 = kPeriod - std::acos(0.75) / w; // elevations 2.0 and 1.5
    struct Row {
        const char* name;
        double t1, t2;
        int mode;
        double z; // expected factor of the vertical value
    };
    for (const Row& r : {Row{"total", t1, t2, 1, 2.0}, Row{"increment", t1, t2, 0, 0.5},
                         Row{"no time step", t2, t2, 0, 0.0}}) {
        Case c;
        c.add_record(airy_wave());
        c.v.assign(4, 0.0);
        EXPECT_EQ(c.run(r.t1, r.t2, 3.0, r.mode), 0) << r.name;
        EXPECT_DOUBLE_EQ(c.v[1], 0.1 * 3.0) << r.name; // horizontal: not scaled
        EXPECT_NEAR(c.v[2], 0.3 * 3.0 * r.z, 1e-5) << r.name;
    }
}

TEST(PDi000, CurrentCarriesTheSurfacePoint) {
    // a current of 1.2 m/s along x (speed in word 2, one profile pair: no profile factor): at T = 2.5 s
    // the node at x = 3 takes the elevation of x = 3 - 1.2 T = 0, that is 2 cos(w T) whatever k is
    const double w = 2.0 * std::numbers::pi / kPeriod, T = 2.5;
    for (const bool current : {true, false}) {
        Case c;
        c.tcoord[33] = 3.0;
        c.add_record(airy_wave());
        if (current) c.add_record({1001, 1.2, 0, 0.0, 0, 0.0, 100.0, 1, 0.0, 1.0, 0, 0, 0});
        c.v.assign(4, 0.0);
        ASSERT_EQ(c.run(0.0, T, 1.0, 1), 0);
        // without the current: 2 cos(w T - 3 k), k = 0.062880 in deep water (tanh(kd) = 1 - 7e-6)
        const double want = current ? 2.0 * std::cos(w * T) : 2.0 * std::cos(w * T - 3.0 * 0.0628802);
        EXPECT_NEAR(c.v[2], 0.3 * want, 2e-5) << current;
    }
}

TEST(PDi000, FaultsEndTheRoutine) {
    {
        // three flagged dofs, two values
        Case c;
        c.predis = {12, 111000100, 0.1, 0.3};
        Listing out;
        EXPECT_EQ(c.run(0, 1, 1, 1, Listing::LPU), -1);
        EXPECT_EQ(out.text(), "\n  *** ERROR IN GTPDOF ***\n  Number of data in *PREDIS* missing ! \n"
                              "  Number of data              :       2\n"
                              "  6 Digit Code                :  111000\n"
                              "\n  *** ERROR IN PDi000 ***\n");
        EXPECT_EQ(c.v, std::vector<double>(4, 1.0));
    }
    {
        // a dof that MPDOFS does not list: the entries before it keep their addition
        Case c;
        c.mpdofs = {5, 67, 68, 70};
        Listing out;
        EXPECT_EQ(c.run(0, 1, 1, 1, Listing::LPU), -1);
        EXPECT_EQ(out.text(), "\n  *** ERROR IN PDi000 ***\n");
        EXPECT_DOUBLE_EQ(c.v[1], 1.1);
    }
    {
        // a wave theory the build lacks is reported, not replaced by another
        Case c;
        std::vector<double> grid = airy_wave();
        grid[0] = 6;
        c.add_record(grid);
        Listing out;
        EXPECT_EQ(c.run(0, 1, 1, 1, Listing::LPU), -1);
        EXPECT_TRUE(out.text().find("*** ERROR IN PDi000 ***") != std::string::npos);
    }
}

TEST(Gtpitm, FindsTheItemAndLocalIndex) {
    const std::vector<int> mp = {1, 7, 13, 16}; // three items of 6, 6 and 3 entries
    struct Row {
        int pos, item, loc;
    };
    for (const Row& r : {Row{1, 1, 1}, Row{6, 1, 6}, Row{7, 2, 1}, Row{15, 3, 3}, Row{16, 0, 0}, Row{0, 0, 0},
                         Row{-3, 0, 0}}) {
        EXPECT_EQ(GTPITM(r.pos, mp.data(), 3), r.item) << r.pos;
        EXPECT_EQ(GTPLOC(r.pos, mp.data(), 3), r.loc) << r.pos;
    }
}

TEST(Pdiceq, CopiesIntoAndOutOfTheConstantTerms) {
    // equations: dof 67 alone, dof 10 with master 11, dof 69 alone
    const std::vector<int> mpmceq = {1, 2, 4, 5};
    std::vector<int> mmceq = {67, 10, 11, 69};
    const std::vector<int> mpdofs = {5, 67, 69, 70};
    std::vector<double> ttcc = {0, 0.5, 0.7, 0}, v = {9, 2, 3, 9};
    int ierr = 0;
    PDICEQ(v.data(), ttcc.data(), 3, 4, mpmceq.data(), mmceq.data(), mpdofs.data(), 1, 0, ierr);
    EXPECT_EQ(ttcc, (std::vector<double>{2, 0.5, 0.7, 3}));
    std::vector<double> back(4, 0.0);
    PDICEQ(back.data(), ttcc.data(), 3, 4, mpmceq.data(), mmceq.data(), mpdofs.data(), -1, 0, ierr);
    EXPECT_EQ(back, (std::vector<double>{0, 2, 3, 0}));
    EXPECT_EQ(ierr, 0);
    // a changed model between calls is followed: equation 3 now holds dof 70
    mmceq[3] = 70;
    PDICEQ(back.data(), ttcc.data(), 3, 4, mpmceq.data(), mmceq.data(), mpdofs.data(), -1, 0, ierr);
    EXPECT_EQ(back, (std::vector<double>{0, 2, 3, 3}));
    // another option
    Listing out;
    PDICEQ(v.data(), ttcc.data(), 3, 4, mpmceq.data(), mmceq.data(), mpdofs.data(), 0, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.text(), "\n  *** ERROR IN PDICEQ AT LABEL   900 ***\n   Illegal option flag \n");
    // no prescribed dofs: nothing at all
    ierr = 0;
    PDICEQ(v.data(), ttcc.data(), 3, 0, mpmceq.data(), mmceq.data(), mpdofs.data(), 0, 0, ierr);
    EXPECT_EQ(ierr, 0);
}

TEST(Pdiceq, AListNotAscendingIsSearchedInFull) {
    // as above, with MPDOFS (and V with it) in another order
    const std::vector<int> mpmceq = {1, 2, 4, 5}, mmceq = {67, 10, 11, 69}, mpdofs = {69, 5, 67};
    std::vector<double> ttcc = {0, 0.5, 0.7, 0}, v = {3, 9, 2};
    int ierr = 0;
    PDICEQ(v.data(), ttcc.data(), 3, 3, mpmceq.data(), mmceq.data(), mpdofs.data(), 1, 0, ierr);
    EXPECT_EQ(ttcc, (std::vector<double>{2, 0.5, 0.7, 3}));
    EXPECT_EQ(ierr, 0);
}

} // namespace
} // namespace zerin::test
