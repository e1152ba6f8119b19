// Member chains through straight runs of beams and the member bow of the BANANA record.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/member_imperfections.hpp"
#include "model/node_element_lists.hpp"
#include "model/zef_element_data.hpp"
#include "support/listing.hpp"
#include "support/record_store_util.hpp"

namespace zerin {
namespace {

using testing::Listing;
using Store = testing::RecordStoreBuilder;
using I = std::vector<std::int32_t>;
using D = std::vector<double>;

// Beams as node pairs over the given coordinates, with their node-to-element lists.
struct Frame {
    int nnp, nel, mxelnp = 4;
    D xyz;
    I mnpc, mpm, typ, ecc, loc, cnt, lst, melex, mnpex;
    Frame(D coords, const std::vector<std::pair<int, int>>& beams)
        : nnp(static_cast<int>(coords.size() / 3)), nel(static_cast<int>(beams.size())),
          xyz(std::move(coords)) {
        mpm.push_back(1);
        for (const auto& [a, b] : beams) {
            mnpc.push_back(a);
            mnpc.push_back(b);
            mpm.push_back(mpm.back() + 2);
            melex.push_back(static_cast<int>(melex.size()) + 1);
        }
        typ = I(nel, 15), ecc = I(2 * nel), loc = I(nel), cnt = I(nnp), lst = I(mxelnp * nnp), mnpex = I(nnp);
        for (int n = 0; n < nnp; ++n) mnpex[n] = n + 1;
        int ierr = 0;
        MKELNP(mnpc.data(), mpm.data(), nel, nnp, mxelnp, cnt.data(), lst.data(), melex.data(), mnpex.data(),
               -17, ierr);
        EXPECT_EQ(ierr, 0);
    }
    struct Chain {
        I l1, l2;
        int n1 = 0, n2 = 0, e1 = 0, e2 = 0;
        double dist = 0.0;
    };
    Chain chain(int e) {
        Chain c;
        c.l1 = c.l2 = I(nel);
        int ierr = 0;
        MEMCHN(e, mxelnp, mnpc.data(), mpm.data(), typ.data(), ecc.data(), xyz.data(), nullptr, cnt.data(),
               lst.data(), c.l1.data(), c.l2.data(), c.n1, c.n2, nel, c.e1, c.e2, c.dist, 17, ierr);
        EXPECT_EQ(ierr, 0);
        return c;
    }
    // The frame as PROBAN reads it, counted as NEL elements and NNP nodes.
    BowStructure structure(int NEL, int NNP, D& zloc) {
        return {.NEL = NEL,
                .NNP = NNP,
                .MELLOC = loc.data(),
                .MXELNP = mxelnp,
                .MNPC = mnpc.data(),
                .MPMNPC = mpm.data(),
                .ZLOC = zloc.data(),
                .MELTYP = typ.data(),
                .MELECC = ecc.data(),
                .TCOORD = xyz.data(),
                .ECC = nullptr,
                .MNELNP = cnt.data(),
                .MELNP = lst.data(),
                .MELEX = melex.data()};
    }
};

TEST(MemberChain, StraightRunStopsAtKinksAndJoints) {
    // 1-2-3-4 straight along x, 4-5 turns up; 6-7 alone
    Frame f({0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 3, 0, 1, 9, 9, 0, 9, 9, 1},
            {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {6, 7}});
    const auto c = f.chain(2);
    EXPECT_EQ(c.n1, 1);
    EXPECT_EQ(c.l1[0], 1);
    EXPECT_EQ(c.n2, 1);
    EXPECT_EQ(c.l2[0], 3);
    EXPECT_EQ(c.e1, 1);
    EXPECT_EQ(c.e2, 4); // the bend at node 4 ends the member
    EXPECT_DOUBLE_EQ(c.dist, 3.0);
    const auto lone = f.chain(5);
    EXPECT_EQ(lone.n1 + lone.n2, 0);
    EXPECT_EQ(lone.e1, 6);
    EXPECT_EQ(lone.e2, 7);
    EXPECT_DOUBLE_EQ(lone.dist, 1.0);
}

TEST(MemberChain, ClosedRingOfNearlyStraightBeamsEnds) {
    // 200 beams around a circle: every neighbour pair passes the straightness test, every node
    // joins two elements; the walk must stop when it comes round instead of looping for ever
    const int n = 200;
    D xyz;
    std::vector<std::pair<int, int>> beams;
    for (int k = 0; k < n; ++k) {
        xyz.insert(xyz.end(), {std::cos(2 * M_PI * k / n), std::sin(2 * M_PI * k / n), 0.0});
        beams.emplace_back(k + 1, (k + 1) % n + 1);
    }
    Frame f(xyz, beams);
    const auto c = f.chain(1);
    EXPECT_EQ(c.n1 + c.n2, n - 1);
}

TEST(MemberBow, MultiBeamMembersBowAndLoneBeamsTakeTheGroup) {
    // beams 1-2, 2-3 along x (member of 20 m); beam 4-5 alone
    Frame f({0, 0, 0, 10, 0, 0, 20, 0, 0, 0, 5, 0, 3, 5, 0}, {{1, 2}, {2, 3}, {4, 5}});
    Store s;
    s.add("BANANA", {});
    I meximp = {7, 0}, mimpty = {2, 0}, melimp(3), flags(3), work(f.nnp + 2 * f.nel);
    D timper(10), zloc;
    int ierr = 0;
    PROBAN(s.view(), {.NIMPG = 2, .MEXIMP = meximp.data(), .MIMPTY = mimpty.data(), .TIMPER = timper.data()},
           f.structure(f.nel, f.nnp, zloc), melimp.data(), flags.data(), work.data(), 17, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(meximp, (I{7, 1000001}));
    EXPECT_EQ((D(timper.begin() + 5, timper.end())), (D{0, 0.0015, 0.001, 0.001, 0.001}));
    // the middle node moves by 0.0015 * 20 * sin(pi/2) against the beam's local z (angle 0)
    EXPECT_NEAR(f.xyz[3], 10.0, 1e-12);
    EXPECT_NEAR(f.xyz[4], 0.0, 1e-7); // the shape's pi is single precision: sin(pi~) = 2.5e-6
    EXPECT_NEAR(f.xyz[5], -0.03, 1e-9);
    EXPECT_NEAR(f.xyz[8], 0.0, 1e-12); // the second end stays
    EXPECT_EQ(melimp, (I{0, 0, 2}));
}

TEST(MemberBow, GroupTakenOrNoSlotLeftIsAnError) {
    Frame f({0, 0, 0, 1, 0, 0}, {{1, 2}});
    Store s;
    s.add("BANANA", {0.002});
    struct Case {
        I meximp;
        const char* text;
    };
    const Case cases[] = {{{1000001, 0}, "   Imperfection is doubly defined    :    1000001"},
                          {{3, 4}, "  *** ERROR IN PROBAN ***"}};
    for (const Case& c : cases) {
        Listing out;
        I meximp = c.meximp, mimpty(2), melimp(1), flags(1), work(4);
        D timper(10), zloc;
        int ierr = 0;
        PROBAN(s.view(),
               {.NIMPG = 2, .MEXIMP = meximp.data(), .MIMPTY = mimpty.data(), .TIMPER = timper.data()},
               f.structure(1, 2, zloc), melimp.data(), flags.data(), work.data(), 17, ierr);
        EXPECT_EQ(ierr, -1) << c.text;
        EXPECT_TRUE(out.has(c.text)) << out.text();
    }
}

} // namespace
} // namespace zerin
