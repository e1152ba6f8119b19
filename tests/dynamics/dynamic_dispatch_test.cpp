// The dynamics dispatcher (every word to its operation, refused words), the start of the dynamic
// state, timed initial velocities and the time-dependent material values.
#include "../analysis/analysis_rig.hpp"
#include "dynamics/dynamic_dispatch.hpp"

#include <string>
#include <vector>

namespace zerin {
namespace {

// What the fakes were called with: operation name, word, iteration.
std::vector<std::string> CALLS;

void record(const char* name, std::string_view word = "", int iter = -1) {
    word = word.substr(0, word.find_last_not_of(' ') + 1);
    CALLS.push_back(std::string(name) + (word.empty() ? "" : ":" + std::string(word)) +
                    (iter >= 0 ? ":" + std::to_string(iter) : ""));
}
void f_init(std::int32_t*, double*, int, int&) {
    record("INIT");
}
void f_100(std::int32_t*, double*, int, int, int&) {
    record("DYN100");
}
void f_150(std::int32_t*, double*, int, int&) {
    record("Dyn150");
}
void f_200(std::int32_t*, double*, int, int, int&) {
    record("DYN200");
}
void f_250(std::int32_t*, double*, int, int&) {
    record("Dyn250");
}
void f_300(std::int32_t*, double*, std::string_view w, int, int it, int, int&) {
    record("DYN300", w, it);
}
void f_400(std::int32_t*, double*, std::string_view w, int, int it, int, int&) {
    record("DYN400", w, it);
}
void f_600(std::int32_t*, double*, std::string_view w, int, int it, int, int& e) {
    record("DYN600", w, it);
    e = -1; // a failing operation
}
void f_700(std::int32_t*, double*, int, int&) {
    record("DYN700");
}

std::string word(std::string_view w) {
    std::string s(w);
    s.resize(72, ' ');
    return s;
}

TEST(DynamicDispatch, EveryWordReachesItsOperation) {
    testing::Listing out;
    DynamicServices& s = dynamic_services();
    s = DynamicServices{f_init, f_100, f_150, f_200, f_250, f_300, f_400, f_600, f_700};
    CALLS.clear();
    SIZCTL.IDYNSW = 1;
    const char* words[] = {
        "INITIALIZE DYNAMIC",  "ELEMENT MASS",   "ELEMENT DAMP",        "SYSTEM MASS",    "SYSTEM DAMP",
        "EFFECTIVE STIFFNESS", "EFFECTIVE LOAD", "PREDICTOR INCREMENT", "DYNAMIC TOTALS", "DYNAMIC IMPACT"};
    for (const char* w : words) {
        int e = 0;
        DYN000(nullptr, nullptr, word(w), 0, 3, out.LPU, e);
        EXPECT_EQ(e, 0) << w;
    }
    EXPECT_EQ(CALLS, (std::vector<std::string>{"INIT", "DYN100", "Dyn150", "DYN200", "Dyn250",
                                               "DYN300:EFFECTIVE STIFFNESS:3", "DYN300:EFFECTIVE LOAD:3",
                                               "DYN400:PREDICTOR INCREMENT:3", "DYN300:DYNAMIC TOTALS:3",
                                               "DYN700"}));
    EXPECT_TRUE(out.lines().empty());

    // the predictor-corrector form: its predictor pass updates by DYN400, later passes by DYN300
    CALLS.clear();
    SIZCTL.IDYNSW = 2;
    int e = 0;
    DYN000(nullptr, nullptr, word("DYNAMIC TOTALS"), 0, 0, out.LPU, e);
    DYN000(nullptr, nullptr, word("DYNAMIC TOTALS"), 0, 1, out.LPU, e);
    EXPECT_EQ(CALLS, (std::vector<std::string>{"DYN400:DYNAMIC TOTALS:0", "DYN300:DYNAMIC TOTALS:1"}));

    // a failing operation is closed by the dispatcher's line
    DYN000(nullptr, nullptr, word("DYNAMIC RN"), 0, 0, out.LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{" *** ERROR in routine DYN000 "}));
}

TEST(DynamicDispatch, UnknownWordsAreRefused) {
    for (const char* w : {"DYNAMIC", "SYSTEM MAS", "EFFECTIVE LAOD"}) {
        testing::Listing out;
        int e = 0;
        DYN000(nullptr, nullptr, word(w), 0, 0, out.LPU, e);
        EXPECT_EQ(e, -1) << w;
        EXPECT_EQ(out.lines(), (std::vector<std::string>{" DEBUG ERROR CHMSG NOT LEGAL: " + word(w),
                                                         " *** ERROR in routine DYN000 "}))
            << w;
    }
    testing::Listing out;
    int e = 0;
    SIZCTL.TDELTA = 0.05;
    dynamic_services().DYN300 = [](std::int32_t*, double*, std::string_view, int, int, int, int&) {};
    DYN000(nullptr, nullptr, word("EFFECTIVE STIFFNESS"), 2, 0, out.LPU, e);
    const std::vector<std::string> l = out.lines();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0], "Entering routine DYN000");
    EXPECT_EQ(l[2].substr(0, 9), "TDELTA = ");
}

// One node of the solver renumbered: input node 1 is solver node 2 and the reverse; node 1 (input)
// free in x and z, node 2 (input) free in all six dofs except its y translation.
struct Nodes : test::AnalysisRig {
    Nodes() {
        SIZCTL.NNP = 2;
        SIZCTL.NEQ = 7;
        SIZCTL.IDYNSW = 1;
        ints("MOPTNP", {2, 1});
        ints("MADOF", {1, 7, 13});
        // solver node 1 (input node 2): equations 1..5 on dofs 1, 3, 4, 5, 6; solver node 2: 6, 7
        ints("MEQN", {1, 0, 2, 3, 4, 5, 6, 0, 7, 0, 0, 0});
        reals("DYNV", std::vector<double>(7, 9.0));
        reals("DYNA", std::vector<double>(7, 9.0));
        reals("TOTLOA", std::vector<double>(7, 9.0));
    }
};

TEST(DynamicState, InitialVelocitiesGoToTheirEquationsOnce) {
    Nodes n;
    // input node 1 moves (1, 2, 3, 4, 5, 6): dofs 1 and 3 have equations 6 and 7; input node 2 (10..60)
    n.reals("DYNWA", {1, 2, 3, 4, 5, 6, 10, 20, 30, 40, 50, 60});
    int e = 0;
    DynInitialize(n.IW(), n.RW(), 0, e);
    EXPECT_EQ(n.real("DYNV"), (std::vector<double>{10, 30, 40, 50, 60, 1, 3})); // y of node 2 dropped
    EXPECT_EQ(n.real("DYNA"), std::vector<double>(7, 0.0));
    EXPECT_EQ(n.real("TOTLOA"), std::vector<double>(7, 0.0));
    EXPECT_EQ(n.real("DYNWA"), std::vector<double>(12, 0.0));
    DynInitialize(n.IW(), n.RW(), 0, e); // a second start finds DYNWA cleared
    EXPECT_EQ(n.real("DYNV"), std::vector<double>(7, 0.0));
}

TEST(DynamicState, TimedVelocitiesApplyOnceWhenDue) {
    Nodes n;
    // input node 1 starts at 2.0; input node 2 has start time 0 (never)
    n.reals("VELINI", {2.0, 1, 2, 3, 4, 5, 6, 0.0, 10, 20, 30, 40, 50, 60});
    int e = 0;
    Dyn720(n.IW(), n.RW(), 1.5, 0, e);
    EXPECT_EQ(n.real("DYNV"), std::vector<double>(7, 9.0)); // not due yet
    Dyn720(n.IW(), n.RW(), 2.0, 0, e);
    EXPECT_EQ(n.real("DYNV"), (std::vector<double>{9, 9, 9, 9, 9, 1, 3})); // replaced, not added
    EXPECT_EQ(n.real("VELINI")[0], -2.0);
    n.reals("DYNV", std::vector<double>(7, 0.0));
    Dyn720(n.IW(), n.RW(), 3.0, 0, e); // applied once only
    EXPECT_EQ(n.real("DYNV"), std::vector<double>(7, 0.0));
    EXPECT_EQ(e, 0);
}

TEST(DynamicState, TimeDependentMaterials) {
    // two histories of 8 words: history 1 the points (0, 0), (10, 1)
    const std::vector<double> timhst = {1, 2, 0.0, 0.0, 10.0, 1.0, 0, 0, 1, 2, 0.0, 5.0, 1.0, 5.0, 0, 0};
    // materials of 6 words: 1 of type 2 with history 1, 2 of type 2 scaled by element 12's
    // component 3 (r = 123) and 4.0, 3 of type 1, 4 of type 2 without a history
    std::vector<double> tmapa = {0, 1, 7, 0, 0, 0, 0, 1, 7, 123, 4.0, 0, 0, 1, 7, 0, 0, 0, 0, 0, 7, 0, 0, 0};
    const std::vector<int> matyp = {2, 2, 1, 2};
    std::vector<int> mpevec(13);
    for (int k = 0; k < 13; ++k) mpevec[k] = 12 * k + 1; // 12 forces per element
    std::vector<double> tfle(12 * 12, 0.0);
    tfle[12 * 11 + 2] = -2.5; // component 3 of element 12
    testing::Listing out;
    int e = 0;
    TimDepMat01(4, matyp.data(), tmapa.data(), 6, 2, timhst.data(), 8, mpevec.data(), tfle.data(), 12, 5.0,
                out.LPU, e);
    EXPECT_EQ(e, 0);
    EXPECT_DOUBLE_EQ(tmapa[2], 0.5);
    EXPECT_DOUBLE_EQ(tmapa[8], 0.5 * 2.5 * 4.0);
    EXPECT_EQ(tmapa[14], 7.0); // not of type 2
    EXPECT_EQ(tmapa[20], 7.0); // no history
    std::vector<double> none = tmapa;
    TimDepMat01(4, matyp.data(), none.data(), 6, 0, timhst.data(), 8, mpevec.data(), tfle.data(), 12, 5.0,
                out.LPU, e);
    EXPECT_EQ(none, tmapa); // no histories: nothing happens

    // references outside the model are refused and leave the material as it was
    struct Case {
        double h, r;
    } bad[] = {{3, 0}, {1, 133}, {1, 120}, {1, 5}};
    for (const Case& c : bad) {
        testing::Listing l;
        std::vector<double> t = {0, c.h, 7, c.r, 1.0, 0};
        const int type2 = 2;
        int eb = 0;
        TimDepMat01(1, &type2, t.data(), 6, 2, timhst.data(), 8, mpevec.data(), tfle.data(), 12, 5.0, l.LPU,
                    eb);
        EXPECT_EQ(eb, -1) << c.h << " " << c.r;
        EXPECT_EQ(t[2], 7.0);
        ASSERT_FALSE(l.lines().empty());
        EXPECT_EQ(l.lines()[0], "*** ERROR IN TimDepMat01 ***");
    }
}

} // namespace
} // namespace zerin
