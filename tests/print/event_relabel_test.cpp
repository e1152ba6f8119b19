// Events of joint and pile elements told as events of the member and of the pile, and the listing
// of negative diagonal terms with node, degree of freedom and elements.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "print/event_relabel.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

constexpr int kUnit = 30;

// A brace (element 1, external 10) from chord node 1 to the generated joint node 3 (external -3),
// or the other way round, and the joint element (2, external -5) from chord node 2 to node 3.
struct Joint {
    std::vector<std::int32_t> mnpc, mpmnpc = {1, 3, 5}, melex = {10, -5}, mnpex = {1, 2, -3};
    std::vector<std::int32_t> melnp = {1, 0, 2, 0, 1, 2}; // two rows per node: node 3 has the brace first
    explicit Joint(bool brace_ends_at_joint) {
        mnpc = brace_ends_at_joint ? std::vector<std::int32_t>{1, 3, 2, 3}
                                   : std::vector<std::int32_t>{3, 1, 2, 3};
    }
    int run(std::vector<std::int32_t>& ev) {
        int e = 0;
        JNINFO(static_cast<int>(ev.size()) / 3, ev.data(), mnpc.data(), mpmnpc.data(), melex.data(),
               melnp.data(), 2, mnpex.data(), 2, kUnit, e);
        return e;
    }
};

TEST(JointEvents, BecomeEventsOfTheBraceAtTheJoint) {
    struct Case {
        bool brace_ends_at_joint;
        std::vector<std::int32_t> before, after;
    };
    const Case cases[] = {
        // an axial failure of the joint element is a joint event of the brace at its second node
        {true, {-5, 4, 3}, {10, 6, 7}},
        {false, {-5, 4, 3}, {10, 5, 7}},
        // other types keep their type; events of members pass untouched
        {true, {-5, 4, 5, 10, 1, 1}, {10, 6, 5, 10, 1, 1}},
    };
    for (const Case& c : cases) {
        Joint J(c.brace_ends_at_joint);
        std::vector<std::int32_t> ev = c.before;
        std::vector<std::string> lines;
        int e = 0;
        lines = testing::capture_unit(kUnit, [&] { e = J.run(ev); });
        EXPECT_EQ(e, 0);
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(ev, c.after);
    }
}

TEST(JointEvents, UnresolvedEventStopsWithTheError) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> before, after;
        int second_at_joint; // MELNP entry 2 of node 3
    };
    const Case cases[] = {
        {"element not in the model", {-5, 4, 3, -9, 4, 3, -5, 4, 3}, {10, 6, 7, -9, 4, 3, -5, 4, 3}, 2},
        {"joint element not second at the joint node", {-5, 4, 3}, {-5, 4, 3}, 1},
    };
    for (const Case& c : cases) {
        Joint J(true);
        J.melnp[5] = c.second_at_joint;
        std::vector<std::int32_t> ev = c.before;
        int e = 0;
        const auto lines = testing::capture_unit(kUnit, [&] { e = J.run(ev); });
        EXPECT_EQ(e, -1) << c.what;
        EXPECT_EQ(lines, std::vector<std::string>{"*** ERROR IN JNINFO ***"}) << c.what;
        EXPECT_EQ(ev, c.after) << c.what; // the events before it stay rewritten
    }
}

TEST(PileEvents, BecomeEventsOfThePileAtTheTipOrInTheLayer) {
    // 1 a pile beam in layer 3, 2 a soil spring in layer 3, 3 the tip spring, 4 a member of the frame
    const std::vector<std::int32_t> melex = {10, 20, 30, 40}, meltyp = {15, 18, 18, 15};
    const std::vector<std::int32_t> mel2pi = {4, 3, 4, 3, 4, -5, 0, 0};
    std::vector<std::int32_t> ev = {10, 1, 1, 20, 1, 5, 30, 1, 5, 40, 2, 1, -7, 5, 7};
    int e = 0;
    const auto lines = testing::capture_unit(
        kUnit, [&] { PileInfo(5, ev.data(), 4, melex.data(), meltyp.data(), mel2pi.data(), kUnit, e); });
    EXPECT_EQ(e, 0);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(ev, (std::vector<std::int32_t>{4, -3, 13, 4, -3, 14, 4, 8, 14, 40, 2, 1, -7, 5, 7}));
    // an element number the model does not have
    std::vector<std::int32_t> bad = {20, 1, 5, 99, 1, 5, 30, 1, 5};
    const auto msg = testing::capture_unit(
        kUnit, [&] { PileInfo(3, bad.data(), 4, melex.data(), meltyp.data(), mel2pi.data(), kUnit, e); });
    EXPECT_EQ(e, -1);
    EXPECT_EQ(msg, std::vector<std::string>{"*** ERROR IN PileInfo ***"});
    EXPECT_EQ(bad, (std::vector<std::int32_t>{4, -3, 14, 99, 1, 5, 30, 1, 5}));
}

TEST(NegativeDiagonals, OneBlockPerListedEquation) {
    // node 1 (external 7) fixed, node 2 (external 8) free with equations 1-6, elements 11 and 12 at it
    const std::vector<std::int32_t> meqn = {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6}, madof = {1, 7, 13};
    const std::vector<std::int32_t> mnpex = {7, 8}, melex = {11, 12}, mnelnp = {1, 2}, melnp = {1, 0, 1, 2};
    const std::vector<std::int32_t> list = {2, 6};
    int e = 0;
    const auto lines = testing::capture_unit(kUnit, [&] {
        WRINND(2, 12, meqn.data(), 2, list.data(), madof.data(), mnpex.data(), melex.data(), mnelnp.data(),
               melnp.data(), 2, kUnit, e);
    });
    EXPECT_EQ(e, 0);
    const auto block = [](int eq, int dof) {
        return std::vector<std::string>{
            "",
            "  Negative Diagonal Term in Equation number  : " + std::string(9, ' ') + std::to_string(eq),
            "  Corresponding node number                  :          8",
            "  Corresponding degree of freedom            : " + std::string(9, ' ') + std::to_string(dof),
            "  Number of element(s) connected to the node :          2",
            "",
            "  Element number(s) follows ",
            "",
            "  Element     1                              :         11",
            "  Element     2                              :         12"};
    };
    std::vector<std::string> want = block(2, 2);
    const auto b6 = block(6, 6);
    want.insert(want.end(), b6.begin(), b6.end());
    EXPECT_EQ(lines, want);
}

} // namespace
} // namespace zerin
