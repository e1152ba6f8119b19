// Element transitions: master beams of springs and the axes that follow a reference rotation.
#include "elements/framework/element_transitions.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;
using V = std::vector<double>;

// Rotation by A about the global z axis, stored by columns.
V rotz(double a) {
    return {std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a), 0, 0, 0, 1};
}
V fill9(double base) {
    V m(9);
    for (int k = 0; k < 9; ++k) m[k] = base + k;
    return m;
}

// Nodes 1-4. Element 1: beam 1-2; element 2: spring 2-3; element 3: spring 3-4; element 4: beam 4-1.
struct ElementTransitionsChain {
    std::vector<int> mnpc = {1, 2, 2, 3, 3, 4, 4, 1};
    std::vector<int> mpmnpc = {1, 3, 5, 7, 9};
    std::vector<int> meltyp = {15, 49, 494, 15};
    std::vector<int> melex = {101, 102, 103, 104};
    std::vector<int> mnpex = {11, 12, 13, 14};
    V trot_ini;
    ElementTransitionsChain() {
        for (int e = 0; e < 4; ++e) {
            const V m = fill9(10.0 * (e + 1));
            trot_ini.insert(trot_ini.end(), m.begin(), m.end());
        }
    }
    V entry(int e) const { return V(trot_ini.begin() + 9 * (e - 1), trot_ini.begin() + 9 * e); }
};

TEST(InitElmTrans, MasterBeamsOfTheSprings) {
    struct Case {
        int code2, code3; // codes of the springs 2 and 3
        int from2, from3; // element whose initial axes each spring ends with
    };
    const Case cases[] = {
        {1, 0, 1, 3},    // spring 2 at end 1 (node 2) finds beam 1
        {0, 1, 2, 4},    // spring 3: end 1 (node 3) joins only springs, so end 2 (node 4) gives beam 4
        {-2, 0, 2, 3},   // spring 2, end 2 is node 3: only springs there -> error (below)
        {0, -2, 2, 4},   // spring 3, end 2 node 4: beam 4
        {-999, 0, 1, 3}, // mean of the nodes: end 1 first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code2 << " " << c.code3);
        ElementTransitionsChain f;
        const std::vector<int> meltrans = {0, c.code2, c.code3, 0};
        Listing lis;
        int ierr = 0;
        Init_ElmTrans(4, f.mnpc.data(), f.mpmnpc.data(), f.trot_ini.data(), meltrans.data(), f.meltyp.data(),
                      f.melex.data(), f.mnpex.data(), Listing::LPU, ierr);
        const ElementTransitionsChain orig;
        if (c.code2 == -2) {
            EXPECT_EQ(ierr, -1);
            const std::vector<std::string> want = {"*** ERROR IN Init_ElmTrans        ***",
                                                   " No Master Elements Found For Elem :      102",
                                                   " Specified Local Spring Element End:        2",
                                                   " Found  Node                       :       13"};
            EXPECT_EQ(lis.lines(), want);
            EXPECT_EQ(f.entry(2), orig.entry(2));
            continue;
        }
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(f.entry(2), orig.entry(c.from2));
        EXPECT_EQ(f.entry(3), orig.entry(c.from3));
        EXPECT_EQ(f.entry(1), orig.entry(1));
        EXPECT_TRUE(lis.lines().empty());
    }
}

// One spring over nodes 1, 2 with initial axes A; the nodes carry the rotations R1, R2.
struct Turn {
    std::vector<int> mnpc = {1, 2}, mpmnpc = {1, 3};
    V a = {0, 0, 1, 1, 0, 0, 0, 1, 0}; // a rotation with no zero-free structure of its own
    V trot = V(9, -7.0);
    V out(const V& r1, const V& r2, int code) {
        V rot = r1;
        rot.insert(rot.end(), r2.begin(), r2.end());
        REFTRN(1, mnpc.data(), mpmnpc.data(), a.data(), rot.data(), trot.data(), code);
        return trot;
    }
};

// A x R by hand.
V product(const V& a, const V& r) {
    V c(9, 0.0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) c[i + 3 * j] += a[i + 3 * k] * r[k + 3 * j];
    return c;
}

TEST(Reftrn, ReferenceRotations) {
    const V r1 = rotz(0.3), r2 = rotz(-1.1);
    Turn t;
    const struct {
        int code;
        V r;
    } cases[] = {{1, r1}, {2, r2}, {-1, r1}, {-2, r2}};
    for (const auto& c : cases) {
        const V got = t.out(r1, r2, c.code), want = product(t.a, c.r);
        for (int k = 0; k < 9; ++k) EXPECT_DOUBLE_EQ(got[k], want[k]) << c.code << " " << k;
    }
}

TEST(Reftrn, MeanOfEqualRotationsIsThatRotation) {
    Turn t;
    const V r = rotz(0.8);
    const V got = t.out(r, r, -999), want = product(t.a, r);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(got[k], want[k], 1e-15) << k;
}

TEST(Reftrn, MeanOfDifferentRotationsIsARotation) {
    // Turns of +0.4 and -0.4 about z average to no turn at all; the plain entry mean would shrink the
    // axes by cos 0.4 and the spring's stiffness with them.
    Turn t;
    const V got = t.out(rotz(0.4), rotz(-0.4), -999);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(got[k], t.a[k], 1e-14) << k;
    // Turns of 0.2 and 0.6 average to 0.4.
    const V mid = t.out(rotz(0.2), rotz(0.6), -999), want = product(t.a, rotz(0.4));
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(mid[k], want[k], 1e-14) << k;
}

TEST(UpdateElmTrans00, OnlyElementsWithATransition) {
    Turn t;
    std::vector<int> mnpc = {1, 2, 1, 2}, mpmnpc = {1, 3, 5}, meltrans = {0, 2};
    V ini = t.a;
    ini.insert(ini.end(), t.a.begin(), t.a.end());
    V rot = rotz(0.1);
    const V r2 = rotz(0.5);
    rot.insert(rot.end(), r2.begin(), r2.end());
    V trot(18, -7.0);
    int ierr = 0;
    Update_ElmTrans00(2, mnpc.data(), mpmnpc.data(), ini.data(), rot.data(), trot.data(), meltrans.data(),
                      Listing::LPU, ierr);
    const V want = product(t.a, r2);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(trot[k], -7.0);
        EXPECT_DOUBLE_EQ(trot[9 + k], want[k]);
    }
    EXPECT_EQ(ierr, 0);
}

} // namespace
} // namespace zerin
