// Random elasto-plastic and hyperelastic spring curves under random deformation paths, against a
// reference model of the curve rule written here on its own: the spring's force after every step, taken
// as the solution takes it with and without equilibrium iterations, must be the model's. A hyperelastic
// spring follows its curve both ways.
//
// The rule: each side of the curve yields at its first kink (points on the line of the first segment
// are no yield points; a side that is one straight line never yields). Loading from the virgin state
// follows the curve. A reversal from a branch opens an elastic range on the first segments of both
// sides whose origin puts the reversal point at the yield point of the branch it left, with the force
// shifted to match. Leaving that range on the side it came from, the spring is back on its old branch;
// on the other side it joins that side's branch where the branch carries the force reached (the
// branch before its yield point is the line of the segment after it; a flat line is joined at the
// yield point, keeping the curve's capacity).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "elements/spring/spring_curves.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

// One side of the curve, from the origin outward: |deformation| and |force| of its points.
struct Side {
    std::vector<double> x, f;                                // x[0] = f[0] = 0
    double yx = INFINITY, yf = INFINITY, k1 = 0.0, k2 = 0.0; // yield point, first slope, slope after it
    std::size_t y = 0;

    void finish() {
        k1 = f[1] / x[1];
        for (std::size_t i = 1; i + 1 < x.size(); ++i) {
            const double k = (f[i + 1] - f[i]) / (x[i + 1] - x[i]);
            if (std::fabs(k - k1) > 1e-7 * k1) {
                y = i, yx = x[i], yf = f[i], k2 = k;
                return;
            }
        }
    }
    // the curve at |deformation| a, the last slope going on
    double at(double a) const {
        std::size_t j = 1;
        while (j + 1 < x.size() && a > x[j]) ++j;
        return f[j - 1] + (f[j] - f[j - 1]) / (x[j] - x[j - 1]) * (a - x[j - 1]);
    }
    // the branch at a (beyond the yield point the curve, before it the line of the next segment)
    double branch(double a) const { return a >= yx ? at(a) : yf + k2 * (a - yx); }
    // where the branch carries force q
    double branch_at(double q) const {
        if (q <= yf) return k2 > 0.0 ? yx + (q - yf) / k2 : yx;
        for (std::size_t j = y + 1; j < x.size(); ++j)
            if (q <= f[j] && f[j] > f[j - 1])
                return x[j - 1] + (x[j] - x[j - 1]) * (q - f[j - 1]) / (f[j] - f[j - 1]);
        const double kl = (f.back() - f[f.size() - 2]) / (x.back() - x[x.size() - 2]);
        return kl > 0.0 ? x.back() + (q - f.back()) / kl : yx;
    }
};

// The reference model: the state in its own terms.
struct Model {
    Side s[2];                  // 0 compression, 1 tension
    bool elastic_curve = false; // hyperelastic: the curve both ways, no reversal rule
    int on = 0, from = 0;
    double D = 0.0, F = 0.0, r = 0.0, alpha = 0.0, c[2] = {0.0, 0.0};
    int jumps = 0; // branches joined at their yield point, the force jumping to their capacity

    // force of side k's branch at deformation d
    double branch(int k, double d) const {
        const double sg = k == 1 ? 1.0 : -1.0;
        return sg * s[k].branch(sg * (d - c[k]));
    }
    double elastic(double d) const { return alpha + (d >= r ? s[1].k1 : s[0].k1) * (d - r); }
    double lo() const { return r - s[0].yx; }
    double hi() const { return r + s[1].yx; }

    void go(double D1) {
        if (elastic_curve) {
            D = D1, F = D1 >= 0.0 ? s[1].at(D1) : -s[0].at(-D1);
            return;
        }
        for (int leg = 0; leg < 6; ++leg) {
            if (on != 0) {
                const int k = on > 0 ? 1 : 0;
                if (on * (D1 - D) >= 0.0) {
                    D = D1, F = branch(k, D1);
                    return;
                }
                // reversal: the point goes to the yield point of the branch it leaves
                from = on;
                r = D - on * s[k].yx;
                alpha = F - on * s[k].yf;
                on = 0;
            }
            if (D1 >= lo() && D1 <= hi()) {
                D = D1, F = elastic(D1);
                return;
            }
            const int side = D1 > hi() ? 1 : -1, k = side > 0 ? 1 : 0;
            const double De = side > 0 ? hi() : lo(), Fe = alpha + side * s[k].yf;
            if (side != from) c[k] = De - side * s[k].branch_at(side * Fe);
            on = side, D = De, F = branch(k, De);
            if (std::fabs(F - Fe) > 1e-9 * (std::fabs(Fe) + 1.0)) ++jumps;
        }
    }
};

// The spring as the solution drives it, one degree of freedom: in a run without iterations each step
// is cut at the curve points and carries the tangent of its start; with iterations each step's force
// is the curve's walk from the step's start.
struct Engine {
    std::vector<double> c; // pairs (force, deformation)
    bool iterated = false;
    double h[4] = {1.0, 0.0, 0.0, 0.0}; // an elasto-plastic dof starts elastic, a hyperelastic one at 3
    double D = 0.0, F = 0.0;
    int ierr = 0, cuts = 0;
    // What the cuts may leave off the curve without iterations: each goes a hundred-thousandth of the
    // rest of its step past its point on the tangent before it, at most the stiffest slope KMAX off
    double kmax = 0.0, allowance = 0.0;
    int n() const { return static_cast<int>(c.size() / 2); }
    double curve(double X) const { // the curve force at X, the last slopes going on
        std::vector<std::pair<double, double>> p = {{0.0, 0.0}};
        for (int i = 0; i < n(); ++i) p.emplace_back(c[2 * i + 1], c[2 * i]);
        std::sort(p.begin(), p.end());
        std::size_t j = 1;
        while (j + 1 < p.size() && p[j].first < X) ++j;
        return p[j - 1].second +
               (p[j].second - p[j - 1].second) * (X - p[j - 1].first) / (p[j].first - p[j - 1].first);
    }
    void step(double dD) {
        double rest = dD;
        for (int sub = 0; sub < 64 && rest != 0.0; ++sub) {
            int ev = 0;
            SPUNL1(n(), c.data(), h, rest, D, ev, Listing::LPU, ierr);
            double share = 1.0;
            SPSCAL(n(), c.data(), h, rest, D, share, Listing::LPU, ierr);
            // a point the step starts on gives no share: the solution moves the least step it takes
            share = std::max(share, 1e-5);
            const double d = share < 1.0 ? rest * share : rest;
            if (share < 1.0) ++cuts, allowance += 2e-5 * std::fabs(rest) * kmax;
            const double D1 = D + d;
            if (iterated) {
                F = h[0] < 0.0 || std::lround(h[0]) == 2
                        ? spring_path_force(n(), c.data(), h, 1.0, D, F, D1, Listing::LPU, ierr)
                        : curve(D1);
            } else {
                double k = 0.0;
                SPRSTF(n(), c.data(), h, D, k, Listing::LPU, ierr);
                F += k * d;
            }
            SPSTAT(n(), c.data(), h, D1, d, ev, Listing::LPU, ierr);
            h[3] = d;
            D = D1;
            rest = share < 1.0 ? rest - d : 0.0;
        }
    }
};

// A random curve: 1-8 points a side (the first anywhere from 0.5 to 5 mm), rising or flat outward,
// sometimes a second point on the first segment's line or a side that is one straight line.
std::vector<double> random_curve(std::mt19937_64& g) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<double> c;
    std::vector<double> side[2];
    for (int k = 0; k < 2; ++k) {
        const int np = 1 + static_cast<int>(u(g) * 8.0);
        double x = 5e-4 + u(g) * 4.5e-3, f = (0.5 + u(g) * 4.5) * 1e4;
        const double k1 = f / x;
        double slope = k1;
        std::vector<double>& v = side[k];
        v.insert(v.end(), {x, f});
        for (int i = 1; i < np; ++i) {
            const double dx = (0.5 + u(g) * 4.0) * 1e-3;
            if (i == 1 && u(g) < 0.15) {
                slope = k1; // on the first segment's line: not a yield point
            } else {
                slope = u(g) < 0.25 ? 0.0 : slope * (0.05 + 0.8 * u(g));
            }
            x += dx, f += slope * dx;
            v.insert(v.end(), {x, f});
        }
    }
    for (std::size_t i = side[0].size(); i >= 2; i -= 2)
        c.insert(c.end(), {-side[0][i - 1], -side[0][i - 2]});
    for (std::size_t i = 0; i < side[1].size(); i += 2) c.insert(c.end(), {side[1][i + 1], side[1][i]});
    return c;
}

Model model_of(const std::vector<double>& c) {
    Model m;
    for (auto& s : m.s) s.x = {0.0}, s.f = {0.0};
    for (std::size_t i = 0; i < c.size(); i += 2) {
        const double p = c[i], d = c[i + 1];
        Side& s = m.s[d > 0.0 ? 1 : 0];
        if (d > 0.0) {
            s.x.push_back(d), s.f.push_back(p);
        } else {
            s.x.insert(s.x.begin() + 1, -d), s.f.insert(s.f.begin() + 1, -p);
        }
    }
    for (auto& s : m.s) {
        // the last slope going on, far out
        const std::size_t n = s.x.size();
        const double kl = (s.f[n - 1] - s.f[n - 2]) / (s.x[n - 1] - s.x[n - 2]), a = s.x.back() * 1e6;
        s.x.push_back(s.x.back() + a);
        s.f.push_back(s.f.back() + kl * a);
        s.finish();
    }
    return m;
}

// A random path: legs of random length and sign, each in steps of 0.1 to 3 times a typical segment;
// a third of the paths in steps of a half, one or two times the curve's first deformation UNIT, whole
// numbers of them a leg, so that steps end on curve points and on shifted origins (or next to them).
std::vector<double> random_path(std::mt19937_64& g, double unit, bool on_points = false) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<double> steps;
    const int legs = 2 + static_cast<int>(u(g) * 4.0);
    const bool exact = u(g) < 1.0 / 3.0 || on_points;
    double sign = u(g) < 0.5 ? 1.0 : -1.0;
    for (int l = 0; l < legs; ++l, sign = -sign) {
        if (exact) {
            // half of them a millionth off, as iterations end a step within their tolerance
            const double h = unit * (u(g) < 1.0 / 3.0 ? 0.5 : (u(g) < 0.5 ? 1.0 : 2.0));
            const double off = u(g) < 0.5 ? 0.0 : 1e-6 * unit;
            for (int i = 0, k = 2 + static_cast<int>(u(g) * 12.0); i < k; ++i)
                steps.push_back(sign * h + off * (u(g) - 0.5));
            continue;
        }
        const double len = (1.0 + u(g) * 20.0) * 1e-3, h = (0.1 + u(g) * 2.9) * 1e-3;
        for (double done = 0.0; done < len; done += h) steps.push_back(sign * std::min(h, len - done));
    }
    return steps;
}

// A wide curve: 2-8 points a side, the sides drawn apart (unequal counts, sizes and stiffnesses); the
// first point anywhere from 10 micrometres to 50 mm, the segments after it from 30 micrometres to
// 50 mm; each later segment flat, softer, on the first segment's line (the second point only) or, on a
// hyperelastic curve, stiffer; a flat segment may be followed by a rising one; the end flat or rising.
std::vector<double> random_curve_wide(std::mt19937_64& g, bool hyperelastic) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    auto decades = [&](double lo, double hi) { return std::pow(10.0, lo + (hi - lo) * u(g)); };
    std::vector<double> side[2];
    for (int k = 0; k < 2; ++k) {
        const int np = 2 + static_cast<int>(u(g) * 7.0);
        double x = decades(-5.0, -1.3), f = decades(3.0, 6.5);
        const double k1 = f / x;
        double rising = k1; // the slope the next rising segment softens from
        std::vector<double>& v = side[k];
        v.insert(v.end(), {x, f});
        for (int i = 1; i < np; ++i) {
            const double dx = decades(-4.5, -1.3), w = u(g);
            double slope = 0.0;
            if (i == 1 && w < 0.1) {
                slope = k1; // not a yield point
            } else if (w < 0.3) {
                slope = 0.0;
            } else if (hyperelastic && w < 0.45) {
                slope = rising * (1.2 + 3.0 * u(g));
            } else {
                slope = rising * (0.05 + 0.8 * u(g));
            }
            if (slope > 0.0) rising = slope;
            x += dx, f += slope * dx;
            v.insert(v.end(), {x, f});
        }
    }
    std::vector<double> c;
    for (std::size_t i = side[0].size(); i >= 2; i -= 2)
        c.insert(c.end(), {-side[0][i - 1], -side[0][i - 2]});
    for (std::size_t i = 0; i < side[1].size(); i += 2) c.insert(c.end(), {side[1][i + 1], side[1][i]});
    return c;
}

// A path over a wide curve: 2-6 legs of alternating sign, each from a third to twice the reach of the
// side it heads for, in steps of a tenth to three times one of the curve's segments (drawn per leg,
// at most 300 steps a leg); a quarter of the legs turn back within the first segments.
std::vector<double> random_path_wide(std::mt19937_64& g, const std::vector<double>& c) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<double> seg, reach(2, 0.0); // segment lengths; the last point of each side
    double prev = 0.0;
    bool crossed = false;
    for (std::size_t i = 1; i < c.size(); i += 2) {
        if (!crossed && c[i] > 0.0) crossed = true, seg.push_back(std::fabs(prev)), prev = 0.0;
        seg.push_back(std::fabs(c[i] - prev));
        prev = c[i];
    }
    reach[0] = -c[1], reach[1] = c[c.size() - 1];
    double first[2] = {0.0, 0.0}; // first point of each side
    for (std::size_t i = 1; i < c.size(); i += 2)
        if (c[i] > 0.0) {
            first[1] = c[i], first[0] = -c[i - 2];
            break;
        }
    std::vector<double> steps;
    const int legs = 2 + static_cast<int>(u(g) * 5.0);
    double sign = u(g) < 0.5 ? 1.0 : -1.0;
    for (int l = 0; l < legs; ++l, sign = -sign) {
        const int k = sign > 0.0 ? 1 : 0;
        const double len = u(g) < 0.25 ? first[k] * (0.2 + 2.0 * u(g)) : reach[k] * (0.3 + 1.7 * u(g));
        double h = seg[static_cast<std::size_t>(u(g) * static_cast<double>(seg.size()))] * (0.1 + 2.9 * u(g));
        h = std::max(h, len / 300.0);
        for (double done = 0.0; done < len; done += h) steps.push_back(sign * std::min(h, len - done));
    }
    return steps;
}

// How a case draws its curve and path: the first draw above (elasto-plastic curves in millimetre
// segments, paths in millimetre steps); WIDE elasto-plastic curves whose points lie anywhere over four
// decades, under paths in steps of a tenth to three times one of the curve's own segments; the same
// curves and paths on a hyperelastic spring, which follows its curve both ways. ON_POINTS: the wide
// curves under paths in steps of a half, one or two times their first point of the tension side, so
// that steps start and end on that point and on the shifted origins of the reversals.
enum class Draw { mm, wide, hyperelastic };

struct Case {
    std::uint64_t seed;
    bool iterated;
    Draw draw = Draw::mm;
    bool on_points = false;
};

// The first point of the tension side of curve C.
double first_tension_point(const std::vector<double>& c) {
    for (std::size_t i = 1; i < c.size(); i += 2)
        if (c[i] > 0.0) return c[i];
    return 0.0;
}

// Runs one case; empty when the engine stayed on the model, else where it left it.
std::string run_case(const Case& k) {
    std::mt19937_64 g(k.seed);
    std::vector<double> c, path;
    if (k.draw == Draw::mm) {
        c = random_curve(g);
        path = random_path(g, first_tension_point(c));
    } else {
        c = random_curve_wide(g, k.draw == Draw::hyperelastic);
        path = k.on_points ? random_path(g, first_tension_point(c), true) : random_path_wide(g, c);
    }
    Model m = model_of(c);
    Engine e{c, k.iterated};
    if (k.draw == Draw::hyperelastic) m.elastic_curve = true, e.h[0] = 3.0;
    for (const Side& s : m.s)
        for (std::size_t i = 1; i < s.x.size(); ++i)
            e.kmax = std::max(e.kmax, (s.f[i] - s.f[i - 1]) / (s.x[i] - s.x[i - 1]));
    double cap = 0.0, side_cap[2];
    for (int j = 0; j < 2; ++j) side_cap[j] = m.s[j].f[m.s[j].f.size() - 2], cap = std::max(cap, side_cap[j]);
    for (std::size_t i = 0; i < path.size(); ++i) {
        e.step(path[i]);
        m.go(m.D + path[i]);
        // a jump of the force is no tangent's: a run without iterations leaves the curve there (its
        // guard names the step); the walk of an iterated one follows it
        if (!k.iterated && m.jumps > 0) return {};
        // a step without iterations is cut a hundred-thousandth past each point, on the tangent before it
        // (the wide curves' sides lie decades apart: measured on the side the force is on)
        const double tol =
            (k.iterated ? 1e-6 : 1e-4) * (k.draw == Draw::mm ? cap : side_cap[m.F < 0.0 ? 0 : 1]);
        if (std::fabs(e.F - m.F) > tol + (k.draw == Draw::mm ? 0.0 : e.allowance) || e.ierr != 0) {
            std::ostringstream o;
            o << "seed " << k.seed << (k.iterated ? " iterated" : " not iterated") << ": step " << i + 1
              << " at " << m.D << " force " << e.F << " against " << m.F;
            return o.str();
        }
    }
    return {};
}

// Cases that failed before the curve rule was mended, kept: each seed draws its curve and path again.
// Of the 4000 millimetre cases, 1524 failed then: points on the first segment's line taken for yield
// points, a straight side yielding, steps starting on a point or on the shifted origin (the side of the
// last reversal lost, the unloading tangent taken from the wrong side).
// Of 10000 wide cases (seeds 1 to 2500), 12 failed (elasto-plastic, with and without iterations): a
// branch joined through the elastic range at its yield force, whose first segment is flat, was joined
// at the flat's far end when the force reached came out a rounding below the yield force.
// Of the 4000 wide cases in steps on points, 2 failed (hyperelastic, without iterations): a step from
// beyond the last point of the compression side that ended on the origin was not cut at the points it
// passed, its side taken from its end (0) as the tension side.
const Case kFound[] = {
    {2, false},
    {2, true},
    {5, false},
    {5, true},
    {6, false},
    {6, true},
    {7, false},
    {7, true},
    {10, false},
    {305, false, Draw::wide},
    {305, true, Draw::wide},
    {1033, false, Draw::wide},
    {1033, true, Draw::wide},
    {1674, false, Draw::wide},
    {1674, true, Draw::wide},
    {2209, false, Draw::wide},
    {2209, true, Draw::wide},
    {2273, false, Draw::wide},
    {2273, true, Draw::wide},
    {2322, false, Draw::wide},
    {2322, true, Draw::wide},
    {500, false, Draw::hyperelastic, true},
    {653, false, Draw::hyperelastic, true},
};

TEST(SpringCurveProperty, RandomCurvesAndPathsStayOnTheRule) {
    Listing out(Listing::LPU);
    for (const Case& k : kFound) EXPECT_EQ(run_case(k), "");
    int failed = 0, cases = 0;
    for (std::uint64_t seed = 1; seed <= 2000; ++seed)
        for (bool it : {false, true}) {
            ++cases;
            const std::string why = run_case({seed, it});
            if (!why.empty() && ++failed <= 10) ADD_FAILURE() << why;
        }
    EXPECT_EQ(failed, 0) << "of " << cases;
    EXPECT_TRUE(out.lines().empty());
}

TEST(SpringCurveProperty, WideCurvesStayOnTheRuleBothKinds) {
    Listing out(Listing::LPU);
    for (bool on_points : {false, true})
        for (Draw d : {Draw::wide, Draw::hyperelastic}) {
            const std::string kind = std::string(d == Draw::wide ? "elasto-plastic" : "hyperelastic") +
                                     (on_points ? ", steps on points" : "");
            int failed = 0, cases = 0;
            for (std::uint64_t seed = 1; seed <= (on_points ? 1000 : 1500); ++seed)
                for (bool it : {false, true}) {
                    ++cases;
                    const std::string why = run_case({seed, it, d, on_points});
                    if (!why.empty() && ++failed <= 10) ADD_FAILURE() << kind << ": " << why;
                }
            EXPECT_EQ(failed, 0) << "of " << cases << " " << kind;
        }
    EXPECT_TRUE(out.lines().empty());
}

} // namespace
} // namespace zerin
