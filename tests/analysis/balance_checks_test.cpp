// The out-of-balance of an accepted step: the applied nodal loads against the elements' internal
// forces on the free equations, on a hand-built bar whose residual is known.
#include "analysis/balance_checks.hpp"
#include "analysis/check_value_keys.hpp"
#include "analysis/surface_checks.hpp"

#include "analysis_rig.hpp"
#include "platform/run_state.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zerin {
namespace {

// A bar from node 1 (held) to node 2 (free along x: equation 1, and about z: equation 2), carried as
// one element whose end forces stand in global axes (a shell's kind, which the assembly copies as
// they are). Its end forces -N, +N along x and -M, +M about z; the load P along x and the moment C
// about z at node 2.
struct Bar : test::AnalysisRig {
    Bar() {
        reset_run_state();
        SIZCTL.NNP = 2;
        SIZCTL.NEL = 1;
        SIZCTL.NEQ = 2;
        put("NEL", 1);
        ints("MELTYP", {24});
        ints("MPMNPC", {1, 3});
        ints("MNPC", {1, 2});
        ints("MPEVEC", {1, 13});
        ints("MPAR", {2});
        ints("MADOF", {1, 7, 13});
        ints("MEQN", {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2});
        ints("MNPEX", {10, 20});
    }
    // The state of a step: end forces N, M; loads P, C; returns the figure of step STEP.
    double step(int STEP, double N, double M, double P, double C) {
        set(N, M, P, C);
        return step_out_of_balance(IW(), RW(), STEP, kBalanceTolerance, 17, 18);
    }
    // The figure of the same state measured before its step is accepted (nothing booked).
    double state(double N, double M, double P, double C) {
        set(N, M, P, C);
        return state_out_of_balance(IW(), RW(), 17);
    }
    void set(double N, double M, double P, double C) {
        std::vector<double> f(12, 0.0);
        f[0] = -N, f[5] = -M, f[6] = N, f[11] = M;
        reals("TFLE", f);
        reals("RNO", {P, C});
        reals("R", {P, C});
    }
};

// A key declared in the source tree: its identifier, its text, and whether it is one of the keys
// spelled as the name they store (namespace key).
struct DeclaredKey {
    std::string ident, text;
    bool named_as_text;
};

// The keys declared in the source tree, read from its text, so that a key added later is checked
// without being listed here: every "ValueKey IDENT{"TEXT"}".
std::vector<DeclaredKey> declared_value_keys() {
    std::vector<DeclaredKey> keys;
    const std::filesystem::path src = std::filesystem::path(ZERIN_TEST_DATA) / ".." / ".." / "src";
    auto ident_char = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (const auto& f : std::filesystem::recursive_directory_iterator(src)) {
        const std::string ext = f.path().extension().string();
        if (ext != ".hpp" && ext != ".cpp") continue;
        std::ifstream in(f.path());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const bool in_key = text.find("namespace zerin::key") != std::string::npos;
        for (std::size_t at = text.find("ValueKey "); at != std::string::npos;
             at = text.find("ValueKey ", at + 1)) {
            if (at > 0 && ident_char(text[at - 1])) continue;
            std::size_t i = at + 9, j = i;
            while (j < text.size() && ident_char(text[j])) ++j;
            if (j == i || text.compare(j, 2, "{\"") != 0) continue; // not a declaration by a text
            const std::size_t end = text.find('"', j + 2);
            if (end == std::string::npos || text.compare(end, 2, "\"}") != 0) continue;
            keys.push_back({text.substr(i, j - i), text.substr(j + 2, end - j - 2), in_key});
        }
    }
    return keys;
}

std::string folded(std::string_view name) {
    std::string s(name);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// The store folds names to upper case: every value the run's checks keep for the status report must
// still have a name of its own, or two checks would count into one value.
TEST(CheckValueKeys, EveryCheckKeepsItsOwnValues) {
    std::vector<ValueKey> keys = {kBalanceDofKey, kBalanceReferenceKey, kBalanceStepKey, kBalanceLargestKey};
    std::vector<CheckValueKeys> checks = {kSurfaceCheckKeys, kSpringCurveCheckKeys, kBalanceCheckKeys};
    for (const StateCheckKind& k : kStateCheckKinds) checks.push_back(k.keys);
    for (const CheckValueKeys& c : checks) keys.insert(keys.end(), {c.OFF, c.STP, c.EL, c.ND, c.VAL});
    std::set<std::string> names;
    for (const ValueKey& k : keys) EXPECT_TRUE(names.insert(folded(k.name())).second) << k.name();
    EXPECT_EQ(names.size(), 4 + 5 * (3 + std::size(kStateCheckKinds)));

    // So must every key declared anywhere: two keys of one folded name would be one value under two
    // spellings, which the routines of one family could overwrite meaning the other's. The keys of
    // the named values are spelled as the names they store.
    const std::vector<DeclaredKey> declared = declared_value_keys();
    EXPECT_GT(declared.size(), 500U) << "the keys of the source tree were not found";
    std::map<std::string, std::string> owner; // folded name -> the identifier of its key
    for (const ValueKey& k : keys) owner[folded(k.name())] = "the run checks' " + std::string(k.name());
    for (const DeclaredKey& k : declared) {
        EXPECT_TRUE(legal_value_name(k.text)) << k.ident;
        if (k.named_as_text) {
            EXPECT_EQ(k.ident, k.text);
        }
        const auto [at, fresh] = owner.emplace(folded(k.text), k.ident);
        // a check key declared on its own is met again here, as itself
        const bool itself = at->second == "the run checks' " + k.text;
        EXPECT_TRUE(fresh || itself) << k.ident << " (" << k.text << ") folds to the name of " << at->second;
    }
}

TEST(StepBalance, FiguresOfAResidual) {
    // residual (3, -4): norm 5, the largest in equation 2
    const std::vector<double> res = {3.0, -4.0};
    const StepBalance b = balance_of(res.data(), 2, 50.0, 10.0, {});
    EXPECT_DOUBLE_EQ(b.load, 0.1);
    EXPECT_DOUBLE_EQ(b.step, 0.5);
    EXPECT_DOUBLE_EQ(b.largest, 4.0);
    EXPECT_EQ(b.equation, 2);
    // no increment known: no step figure; no residual: nothing at all
    EXPECT_DOUBLE_EQ(balance_of(res.data(), 2, 50.0, 0.0, {}).step, 0.0);
    const std::vector<double> none = {0.0, 0.0};
    const StepBalance z = balance_of(none.data(), 2, 50.0, 10.0, {});
    EXPECT_EQ(z.equation, 0);
    EXPECT_DOUBLE_EQ(z.load, 0.0);
}

TEST(StepBalance, TheBarInAndOutOfBalance) {
    // The load measure is the larger of |(P, C)| and the nodal forces |(-N, -M, N, M)| = sqrt(2) |(N, M)|.
    struct Case {
        const char* what;
        double N, M, P, C, figure;
        bool named;
        const char* where; // the freedom named with the largest residual
    };
    const double r2 = std::sqrt(2.0);
    const Case cases[] = {
        {"in balance", 1.0e6, 2.0e5, 1.0e6, 2.0e5, 0.0, false, ""},
        {"round-off of a converged state", 1.0e6 * (1.0 - 1.0e-6), 2.0e5, 1.0e6, 2.0e5, -1.0, false, ""},
        {"the axial force 5 % short", 0.95e6, 0.0, 1.0e6, 0.0, 0.05e6 / (r2 * 0.95e6), true,
         "node       20 dof 1"},
        {"the end moment short", 1.0e6, 1.0e5, 1.0e6, 2.0e5, 1.0e5 / (r2 * std::hypot(1.0e6, 1.0e5)), true,
         "node       20 dof 6"},
        {"a force the load does not ask (a member pushed by nothing)", 2.0e4, 0.0, 0.0, 0.0, 1.0 / r2, true,
         "node       20 dof 1"},
    };
    for (const Case& c : cases) {
        Bar b;
        const double got = b.step(3, c.N, c.M, c.P, c.C);
        if (c.figure >= 0.0) {
            EXPECT_NEAR(got, c.figure, 1.0e-12 + 1.0e-9 * c.figure) << c.what;
        }
        EXPECT_EQ(got > kBalanceTolerance, c.named) << c.what;
        const std::string listing = b.cap.listing();
        EXPECT_EQ(listing.find("ACCEPTED OUT OF BALANCE") != std::string::npos, c.named) << c.what << listing;
        EXPECT_EQ(b.geti("BalOff"), c.named ? 1 : 0) << c.what;
        if (!c.named) continue;
        EXPECT_NE(listing.find(c.where), std::string::npos) << c.what << listing;
        EXPECT_EQ(b.geti("BalStp"), 3) << c.what;
        EXPECT_EQ(b.geti("BalNd"), 20) << c.what;
        EXPECT_NEAR(b.getr("BalVal"), got, 2.0e-6 * got) << c.what; // kept to six digits
    }
}

TEST(StepBalance, MomentsCountAsTheirForcesOverTheStructuresLength) {
    // The bar 10 m long: a moment residual counts as the force that gives it over 10 m. The same
    // states in millimetres and kN (forces / 1000, moments as they are) give the same figures and
    // name the same freedom; unweighted, the moment's share grew a thousandfold.
    struct Case {
        const char* what;
        double N, M, P, C, figure; // in metres and N
        const char* where;
    };
    const double r2 = std::sqrt(2.0);
    const Case cases[] = {
        {"the end moment missing", 1.0e6, 0.0, 1.0e6, 2.0e5, 2.0e4 / (r2 * 1.0e6), "node       20 dof 6"},
        // residual 5E4 N along x and 2E5 N m about z (2E4 N over the length): the force is the larger
        {"both short", 0.95e6, 0.0, 1.0e6, 2.0e5, std::hypot(5.0e4, 2.0e4) / std::max(std::hypot(1.0e6, 2.0e4),
                                                                                       r2 * 0.95e6),
         "node       20 dof 1"},
    };
    for (const Case& c : cases) {
        for (const bool mm : {false, true}) {
            Bar b;
            const double f = mm ? 1.0e-3 : 1.0, x = mm ? 1.0e3 : 1.0;
            b.reals("TCOORD", {0.0, 0.0, 0.0, 10.0 * x, 0.0, 0.0});
            const double got = b.step(3, f * c.N, c.M, f * c.P, c.C);
            EXPECT_NEAR(got, c.figure, 1.0e-9 * c.figure) << c.what << (mm ? " in mm" : " in m");
            EXPECT_NE(b.cap.listing().find(c.where), std::string::npos) << c.what << b.cap.listing();
        }
    }
}

TEST(StepBalance, NamedOnTheScreenOnceAndCountedEveryStep) {
    Bar b;
    EXPECT_GT(b.step(1, 0.5e6, 0.0, 1.0e6, 0.0), kBalanceTolerance);
    EXPECT_GT(b.step(2, 0.6e6, 0.0, 1.1e6, 0.0), kBalanceTolerance);
    EXPECT_EQ(b.geti("BalOff"), 2);
    EXPECT_EQ(b.geti("BalStp"), 1);
    const std::string screen = b.cap.screen(), listing = b.cap.listing();
    EXPECT_NE(screen.find("STEP      1 "), std::string::npos) << screen;
    EXPECT_EQ(screen.find("STEP      2 "), std::string::npos) << screen;
    EXPECT_NE(listing.find("STEP      2 "), std::string::npos) << listing;
    // the step's increment: load 1.0E6 -> 1.1E6 and nodal forces sqrt(2) 0.5E6 -> sqrt(2) 0.6E6;
    // residual 0.5E6 over the larger, sqrt(2) 0.1E6
    EXPECT_NE(listing.find("over the step's increment of the load:   353.55 %"), std::string::npos)
        << listing;
}

TEST(StepBalance, ALoadTurnedBackThroughZeroIsMeasuredAgainstTheLargestLoadOfTheRun) {
    Bar b;
    EXPECT_LT(b.step(1, 1.0e6, 0.0, 1.0e6, 0.0), 1.0e-12);
    // unloaded to a thousandth of a newton, with a residual of round-off size against the run's load
    const double got = b.step(2, 0.0, 0.0, 1.0e-3, 0.0);
    EXPECT_NEAR(got, 1.0e-3 / (std::sqrt(2.0) * 1.0e6), 1.0e-12);
    EXPECT_EQ(b.geti("BalOff"), 0);
}

TEST(StepBalance, TheLargestFigureIsNamedFromTheFirstStepOnEvenAtZero) {
    // A first step in balance to the last bit and one that leaves a last bit of round-off keep the
    // same names in the store, in the same order: the store's layout (a dump, the restart file) does
    // not follow the rounding of the solve. Before, the largest figure was named only once it was
    // above 0, and a name written after it took another place.
    Bar exact, rounded;
    EXPECT_EQ(exact.step(1, 1.0e6, 2.0e5, 1.0e6, 2.0e5), 0.0);
    EXPECT_GT(rounded.step(1, std::nextafter(1.0e6, 0.0), 2.0e5, 1.0e6, 2.0e5), 0.0);
    for (Bar* b : {&exact, &rounded}) b->put("Later", 7);
    const std::vector<std::int32_t> a = exact.integer("MSTRU"), r = rounded.integer("MSTRU");
    ASSERT_EQ(a.size(), r.size());
    const std::ptrdiff_t values = a.at(1); // the values' words, then the directory of names
    EXPECT_TRUE(std::equal(a.begin() + values, a.end(), r.begin() + values));
    EXPECT_EQ(exact.getr("BalMax"), 0.0);
    EXPECT_EQ(exact.geti("Later"), 7);
}

// The measure a static step with iterations is refused on (a tenth of its load or more out of balance)
// is the accepted step's measure of the same state, taken before the step is accepted: it names,
// counts and keeps nothing, so a refused step leaves the run's figures as its last accepted step left
// them.
TEST(StepBalance, AStateMeasuredBeforeItsStepIsAccepted) {
    struct Case {
        const char* what;
        double N, P; // the bar's axial force and its load
        double figure;
    };
    const double r2 = std::sqrt(2.0);
    const Case cases[] = {
        {"in balance", 1.0e6, 1.0e6, 0.0},
        {"a tenth of the bar's own forces short of its load", 1.0e6 / (1.0 + 0.1 * r2), 1.0e6, 0.1},
        {"the force a third short", 2.0e6 / 3.0, 1.0e6, (1.0e6 / 3.0) / 1.0e6},
        {"a load the bar does not carry at all (a member whose capacity is passed)", 0.0, 1.0e6, 1.0},
    };
    for (const Case& c : cases) {
        Bar b;
        const double before = b.state(c.N, 0.0, c.P, 0.0);
        EXPECT_NEAR(before, c.figure, 1.0e-12 + 1.0e-9 * c.figure) << c.what;
        // nothing named or counted, and no load kept as the run's reference
        EXPECT_EQ(b.cap.listing().find("OUT OF BALANCE"), std::string::npos) << c.what;
        EXPECT_EQ(b.geti("BalOff"), 0) << c.what;
        EXPECT_DOUBLE_EQ(b.getr("OutBal"), 0.0) << c.what;
        // the accepted step's check of the same state gives the same figure
        EXPECT_NEAR(b.step(1, c.N, 0.0, c.P, 0.0), before, 1.0e-15) << c.what;
    }
    // a state measured with a large load keeps no reference: the next accepted step is measured
    // against its own load
    Bar b;
    EXPECT_NEAR(b.state(0.0, 0.0, 1.0e9, 0.0), 1.0, 1.0e-12);
    EXPECT_NEAR(b.step(1, 0.9e3, 0.0, 1.0e3, 0.0), 0.1e3 / (r2 * 0.9e3), 1.0e-12);
    // a state it does not measure: a dynamic step
    SIZCTL.IDYNSW = 1;
    EXPECT_DOUBLE_EQ(b.state(0.0, 0.0, 1.0e6, 0.0), -1.0);
    SIZCTL.IDYNSW = 0;
}

TEST(StepBalance, StatesItDoesNotMeasure) {
    {
        Bar b; // a dynamic step: inertia and damping forces belong to its balance
        SIZCTL.IDYNSW = 1;
        EXPECT_DOUBLE_EQ(b.step(1, 0.0, 0.0, 1.0e6, 0.0), -1.0);
        SIZCTL.IDYNSW = 0;
    }
    {
        Bar b; // a fractured member's forces carried over by release loads, without iterations
        b.ints("MFRACT", {1});
        SIZCTL.ITMAX = 0;
        EXPECT_DOUBLE_EQ(b.step(1, 0.0, 0.0, 1.0e6, 0.0), -1.0);
        // with iterations the fractured member's forces are simply dropped: its state is measured
        SIZCTL.ITMAX = 10;
        EXPECT_GT(b.step(2, 0.0, 0.0, 1.0e6, 0.0), kBalanceTolerance);
        SIZCTL.ITMAX = 0;
    }
}

} // namespace
} // namespace zerin
