// State of nonlinear springs after a step against hand values: curve C (force, deformation)
// (-150,-1.1) (-100,-0.1) (100,0.1) (150,1.1) on the dofs of a spring; a step that carries a dof over a
// curve point is one YIELD event at END1 of the element, however many dofs change.
#include "analysis/spring_status.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "support/listing.hpp"

namespace zerin {
namespace {

// A checked view over a whole test array.
template <class T> Ref1<T> all(std::vector<T>& V, const char* NAME) {
    return Ref1<T>(V.data(), static_cast<std::int64_t>(V.size()), NAME);
}

constexpr int kMx = 20; // words per material column

// Two materials: 1 the curve C (elasto-plastic), 2 the spring's reference material naming curve 1 on
// the dofs listed.
struct Spring {
    std::vector<double> tmapa = std::vector<double>(2 * kMx, 0.0);
    std::vector<std::int32_t> melmat{2};
    std::vector<std::int32_t> mpelhi{1, 25};
    std::vector<std::int32_t> melex{7};
    std::vector<double> elhist = std::vector<double>(24, 0.0);
    std::vector<double> ul = std::vector<double>(12, 0.0), dul = std::vector<double>(12, 0.0);
    std::vector<std::int32_t> mevent = std::vector<std::int32_t>(12, 0);
    int nevent = 0;

    explicit Spring(std::initializer_list<int> dofs) {
        const double c[8] = {-150.0, -1.1, -100.0, -0.1, 100.0, 0.1, 150.0, 1.1};
        tmapa[0] = 4.0;
        tmapa[7] = 4.0;
        for (int i = 0; i < 8; ++i) tmapa[8 + i] = c[i];
        for (int k : dofs) {
            tmapa[kMx + k - 1] = 1.0;
            elhist[4 * (k - 1)] = 1.0; // elastic
        }
    }
    int status(int ITYP, int MAXEV = 4) {
        int e = 0;
        SPRCH2(1, all(melmat, "MELMAT"), all(tmapa, "TMAPA"), kMx, all(elhist, "ELHIST"),
               all(mpelhi, "MPELHI"), all(ul, "UL"), all(dul, "DUL"), ITYP, nevent, all(mevent, "MEVENT"),
               MAXEV, all(melex, "MELEX"), testing::Listing::LPU, e);
        return e;
    }
};

TEST(SPRCH2, AStepOverACurvePointIsOneYieldEventOfTheElement) {
    struct Case {
        const char* what;
        int type;
        std::vector<int> dofs;      // dofs with the curve
        std::vector<double> d0, dd; // per dof: start deformation, increment (end 1 of a type-48)
        int events;                 // events appended
        std::vector<double> state;  // history word 1 of each dof afterwards
    };
    const Case cases[] = {
        {"to ground, 0.09 -> 0.12 passes the yield point 0.1", 48, {1}, {0.09}, {0.03}, 1, {2.0}},
        {"to ground, 0.04 -> 0.05 stays elastic", 48, {1}, {0.04}, {0.01}, 0, {1.0}},
        {"to ground, dofs 1 and 3 both yield: one event",
         48,
         {1, 3},
         {0.09, -0.09},
         {0.03, -0.03},
         1,
         {2.0, 2.0}},
        {"two nodes, end 2 - end 1 passes the point", 49, {2}, {0.09}, {0.03}, 1, {2.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Spring s({});
        for (std::size_t i = 0; i < c.dofs.size(); ++i) {
            const int k = c.dofs[i];
            s.tmapa[kMx + k - 1] = 1.0;
            s.elhist[4 * (k - 1)] = 1.0;
            const double d = c.d0[i] + c.dd[i];
            if (c.type == 48) {
                s.ul[k - 1] = d;
                s.dul[k - 1] = c.dd[i];
            } else { // end 1 moves by 0.02, end 2 by the deformation more
                s.ul[k - 1] = 0.02;
                s.ul[k + 5] = 0.02 + d;
                s.dul[k - 1] = 0.01;
                s.dul[k + 5] = 0.01 + c.dd[i];
            }
        }
        EXPECT_EQ(s.status(c.type), 0);
        EXPECT_EQ(s.nevent, c.events);
        if (c.events == 1) {
            EXPECT_EQ((std::array{s.mevent[0], s.mevent[1], s.mevent[2]}), (std::array{7, 1, 5}));
        }
        for (std::size_t i = 0; i < c.dofs.size(); ++i)
            EXPECT_EQ(s.elhist[4 * (c.dofs[i] - 1)], c.state[i]) << "dof " << c.dofs[i];
    }
}

TEST(SPRCH2, AFullEventListIsAnErrorNotAWriteBeyondIt) {
    testing::Listing out(testing::Listing::LPU);
    Spring s({1});
    s.ul[0] = 0.12;
    s.dul[0] = 0.03;
    s.nevent = 4;
    EXPECT_EQ(s.status(48, 4), -1);
    EXPECT_TRUE(out.has("*** SPRCH2 : ERROR RETURN FROM UPEVEN *** "));
    EXPECT_EQ(s.nevent, 4);
}

TEST(SPRHIS, TheStepIncrementOfEachCurveDofGoesToHistoryWord4) {
    // Two-node spring with the curve on dofs 1 and 4: word 4 := end 2 - end 1 of the step's increment;
    // the dofs without a curve keep their words.
    Spring s({1, 4});
    for (int k = 1; k <= 6; ++k) {
        s.dul[k - 1] = 0.01 * k;
        s.dul[k + 5] = 0.05 * k;
        s.elhist[4 * (k - 1) + 3] = -9.0;
    }
    SPRHIS(1, all(s.melmat, "MELMAT"), all(s.tmapa, "TMAPA"), kMx, all(s.elhist, "ELHIST"),
           all(s.mpelhi, "MPELHI"), all(s.dul, "DUL"), 49);
    EXPECT_DOUBLE_EQ(s.elhist[3], 0.04);
    EXPECT_DOUBLE_EQ(s.elhist[15], 0.16);
    EXPECT_EQ(s.elhist[7], -9.0);
    // To ground: the end-1 increment itself.
    SPRHIS(1, all(s.melmat, "MELMAT"), all(s.tmapa, "TMAPA"), kMx, all(s.elhist, "ELHIST"),
           all(s.mpelhi, "MPELHI"), all(s.dul, "DUL"), 48);
    EXPECT_DOUBLE_EQ(s.elhist[3], 0.01);
    EXPECT_DOUBLE_EQ(s.elhist[15], 0.04);
}

TEST(SPREND, AStepWithIterationsJudgesItsSpringsFromTheStartToWhereTheIterationsEnd) {
    // A spring to ground with curve C on dof 1, elastic at the step's start (0.05). The predictor's
    // increment is history word 4 (as the status update after the predictor leaves it); the end is UL.
    struct Case {
        const char* what;
        double pred, end;      // deformation after the predictor and at the step's end
        double predictor_word; // history word 1 as the predictor's judgment left it
        bool event;            // an event still to be appended
        double state;          // history word 1 afterwards
    };
    const Case cases[] = {
        {"the iterations carry it over the point 0.1 the predictor stopped short of", 0.09, 0.12, 1.0, true,
         2.0},
        {"the predictor passed it: its event is in the list already", 0.12, 0.13, 2.0, false, 2.0},
        {"the predictor passed it, the iterations took it back: the predictor's state stays", 0.1001, 0.0999,
         2.0, false, 2.0},
        {"neither passes it", 0.07, 0.08, 1.0, false, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Spring s({1});
        const double h0[24] = {1.0};
        std::vector<double> ulpre(12, 0.0);
        ulpre[0] = 0.05;
        s.elhist[0] = c.predictor_word;
        s.elhist[3] = c.pred - 0.05;
        s.ul[0] = c.end;
        int e = 0;
        EXPECT_EQ(SPREND(1, all(s.melmat, "MELMAT"), all(s.tmapa, "TMAPA"), kMx, all(s.elhist, "ELHIST"),
                         all(s.mpelhi, "MPELHI"), h0, all(s.ul, "UL"), all(ulpre, "ULPRE"), 48,
                         testing::Listing::LPU, e),
                  c.event);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(s.elhist[0], c.state);
        EXPECT_DOUBLE_EQ(s.elhist[3],
                         c.end - 0.05); // the step's whole increment, for the next reversal check
    }
}

} // namespace
} // namespace zerin
