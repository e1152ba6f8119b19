#include "elements/spring/spring_curves.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/element_types.hpp"
#include "common/element_words.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

constexpr double kStretch = 1.0e6; // the extension point lies this many branch lengths outward
// A step without iterations cut at a curve point ends this far past it, in units of the rounding of the
// displacements it is formed from: so far above that rounding that no BLAS kernel's solution decides
// on which side of the point the step ends, so far below any printed figure that the force the tangent
// carries past the point stays on the curve.
constexpr double kPointPass = 1.0e6 * std::numeric_limits<double>::epsilon();

// Single-precision values of the unconfirmed unloading code and its recognition band.
const double kUnconfirmed = static_cast<double>(-4.1f);
const double kBandLow = static_cast<double>(-4.12f);
const double kBandHigh = static_cast<double>(-4.08f);

bool unconfirmed(double w1) {
    return w1 > kBandLow && w1 < kBandHigh;
}

// State name of the last code 1-4 seen by SPRSTF: a code outside that range keeps it.
RunBlock<std::string> SPRSTF_STATE{std::string("     ")};

const char* state_name(int c, const char* previous) {
    switch (std::abs(c)) {
    case 1:
        return "ELAST";
    case 2:
        return "PLAST";
    case 3:
        return "HYPER";
    case 4:
        return "UNLOD";
    default:
        return previous;
    }
}

bool is(const char* state, std::string_view name) {
    return std::string_view(state, 5) == name;
}

// Scratch of the curve routines, which run for every spring in every iteration and event scan: the
// curve table, the points SPREOR sorts and the point list of a curve force. Sized by the longest curve
// met and kept from call to call, so that a call allocates nothing.
struct CurveScratch {
    std::vector<double> table, d, p, list;
};
RunBlock<CurveScratch> SPRCSC;

// The curve table of one call: built from the curve into the kept scratch, valid until the next call
// builds one (the routines that build one call none that does).
struct Table {
    std::vector<double>& t = SPRCSC->table;
    int nneg = 0, npos = 0;
    double d(int side, int row) const { return row == 0 ? 0.0 : t[4 * (row - 1) + (side < 0 ? 0 : 2)]; }
    double p(int side, int row) const { return row == 0 ? 0.0 : t[4 * (row - 1) + (side < 0 ? 1 : 3)]; }
    bool build(int N, const double* CURVE, int LPU, int& IERR) {
        t.assign(static_cast<std::size_t>(spring_table_size(std::max(N, 0))), 0.0);
        SPREOR(N, nneg, npos, CURVE, t.data(), LPU, IERR);
        if (IERR != 0) return false;
        nneg = first_kink(0, nneg);
        npos = first_kink(2, npos);
        return true;
    }

private:
    // The rule yields a branch at its first kink: points on the line of the first segment are dropped,
    // so that row 1 is the yield point. A branch that is one straight line keeps its extension point
    // alone, far out: it never yields.
    int first_kink(int col, int rows) {
        auto D = [&](int r) -> double& { return t[static_cast<std::size_t>(4 * (r - 1) + col)]; };
        auto P = [&](int r) -> double& { return t[static_cast<std::size_t>(4 * (r - 1) + col + 1)]; };
        while (rows >= 2 && D(2) != D(1)) {
            const double k1 = P(1) / D(1), k2 = (P(2) - P(1)) / (D(2) - D(1));
            if (std::fabs(k2 - k1) > 1e-9 * std::max(std::fabs(k1), std::fabs(k2))) break;
            for (int r = 1; r < rows; ++r) {
                D(r) = D(r + 1);
                P(r) = P(r + 1);
            }
            D(rows) = P(rows) = 0.0;
            --rows;
        }
        return rows;
    }
};

void write_lines(int LPU, std::initializer_list<std::string_view> lines) {
    for (std::string_view l : lines) unit_write(LPU, l);
}

// Deformation X = D - r from a reference set at a reversal, r = D0 - d1: at the reversal point it comes
// back as d1 with the rounding of the two subtractions, a few units of the last place of D and r off,
// on either side of the curve point. Taken as the point itself, so that which segment the reversal
// point lies in (and with it the step scale, the stiffness and the events) is not decided by
// round-off.
double at_reversal_point(const Table& t, double X, double D, double r) {
    if (X == 0.0) return X;
    const double d1 = t.d(X > 0.0 ? 1 : -1, 1);
    const double tol =
        16.0 * std::numeric_limits<double>::epsilon() * std::max({std::fabs(D), std::fabs(r), std::fabs(d1)});
    return std::fabs(X - d1) <= tol ? d1 : X;
}

} // namespace

void SPREOR(int N, int& NNEG, int& NPOS, const double* CURVE, double* TABLE, int LPU, int& IERR) {
    IERR = 0;
    NNEG = NPOS = 0;
    // -- keep the points off the origin, check their quadrant --
    std::vector<double>& d = SPRCSC->d;
    std::vector<double>& p = SPRCSC->p;
    d.clear();
    p.clear();
    for (int i = 0; i < N; ++i) {
        const double pi = CURVE[2 * i], di = CURVE[2 * i + 1];
        if (std::fabs(di) <= 1e-30) continue;
        if (pi * di < 0.0) {
            write_lines(LPU, {"*** ERROR IN SPREOR ***", "DISCRETE POINTS SPECIFIED IN 2. OR 4. QUADRANT",
                              "LEAVING SPREOR"});
            IERR = -1;
            return;
        }
        d.push_back(di);
        p.push_back(pi);
    }
    // A curve without a point off the origin has no branch to extend from.
    if (d.empty()) {
        write_lines(LPU, {"*** ERROR IN SPREOR ***", "NO POINT OFF THE ORIGIN", "LEAVING SPREOR"});
        IERR = -1;
        return;
    }
    const int n = static_cast<int>(d.size());
    int nneg = 0;
    while (nneg < n && d[static_cast<std::size_t>(nneg)] <= 0.0) ++nneg;
    const int npos = n - nneg;
    std::fill(TABLE, TABLE + spring_table_size(N), 0.0);
    auto at = [&](int row, int col) -> double& { return TABLE[4 * (row - 1) + col - 1]; };
    for (int r = 1; r <= nneg; ++r) {
        at(r, 1) = d[static_cast<std::size_t>(nneg - r)];
        at(r, 2) = p[static_cast<std::size_t>(nneg - r)];
    }
    for (int r = 1; r <= npos; ++r) {
        at(r, 3) = d[static_cast<std::size_t>(nneg + r - 1)];
        at(r, 4) = p[static_cast<std::size_t>(nneg + r - 1)];
    }
    // -- one extension point per branch, the negative branch first --
    auto extend = [&](int rows, int cd, int od) {
        if (rows == 0) {
            at(1, cd) = -kStretch * at(1, od);
            at(1, cd + 1) = -kStretch * at(1, od + 1);
            return 1;
        }
        const double dl = at(rows, cd), pl = at(rows, cd + 1);
        const double d0 = rows >= 2 ? at(rows - 1, cd) : 0.0, p0 = rows >= 2 ? at(rows - 1, cd + 1) : 0.0;
        const double s = (pl - p0) / (dl - d0);
        at(rows + 1, cd) = dl + kStretch * dl;
        at(rows + 1, cd + 1) = pl + s * kStretch * dl;
        return rows + 1;
    };
    NNEG = extend(nneg, 1, 3);
    NPOS = extend(npos, 3, 1);
}

void SPRSEG(int NPOS, int NNEG, const double* TABLE, double X, int& LOW, int& HIGH) {
    LOW = 0;
    HIGH = 1;
    if (X > 0.0) {
        if (NPOS == 0) return;
        for (int j = 1; j <= NPOS; ++j)
            if (X <= TABLE[4 * (j - 1) + 2]) {
                LOW = j - 1;
                HIGH = j;
                return;
            }
        LOW = -(NPOS - 1);
        HIGH = -NPOS;
    } else if (X < 0.0) {
        if (NNEG == 0) return;
        for (int j = 1; j <= NNEG; ++j)
            if (TABLE[4 * (j - 1)] <= X) {
                LOW = j - 1;
                HIGH = j;
                return;
            }
        LOW = -(NNEG - 1);
        HIGH = -NNEG;
    }
}

void SPRTAB(int NPOS, int NNEG, const double* TABLE, double X, double& STIFF, const char* STATE, int LPU,
            int& IERR) {
    IERR = 0;
    if (X == 0.0) {
        STIFF = TABLE[3] / TABLE[2];
        return;
    }
    int low = 0, high = 1;
    const bool first = X > 0.0 ? is(STATE, "ELAST") || is(STATE, "UNLOD") : is(STATE, "ELAST");
    if (!first) SPRSEG(NPOS, NNEG, TABLE, X, low, high);
    low = std::abs(low);
    high = std::abs(high);
    const int c = X > 0.0 ? 2 : 0;
    auto dv = [&](int r) { return r == 0 ? 0.0 : TABLE[4 * (r - 1) + c]; };
    auto pv = [&](int r) { return r == 0 ? 0.0 : TABLE[4 * (r - 1) + c + 1]; };
    const double dd = dv(high) - dv(low);
    if (dd == 0.0) {
        unit_write(LPU, "*** ERROR IN SPRTAB ***");
        IERR = -1;
        return;
    }
    STIFF = (pv(high) - pv(low)) / dd;
}

namespace {

// Curve force at total deformation X of curve material column REC: the point list with the origin put
// between two points on opposite sides, a single point mirrored through the origin.
double curve_force(const double* REC, double X) {
    const int n = nint_code(REC[curve_word::kPointCount]);
    const double* pts = REC + curve_word::kPoints;
    std::vector<double>& list = SPRCSC->list; // (deformation, force) pairs, 2n + 1 points at most
    list.clear();
    list.reserve(static_cast<std::size_t>(4 * n + 2));
    if (n == 1) {
        const double p = pts[0], d = pts[1];
        const double a[6] = {-d, -p, 0.0, 0.0, d, p};
        if (d >= 0.0)
            list.assign(a, a + 6);
        else
            list = {d, p, 0.0, 0.0, -d, -p};
    } else {
        for (int i = 0; i < n; ++i) {
            const double d = pts[2 * i + 1], p = pts[2 * i];
            if (i > 0 && list[list.size() - 2] * d < -1e-30) {
                list.push_back(0.0);
                list.push_back(0.0);
            }
            list.push_back(d);
            list.push_back(p);
        }
    }
    double f = CRVINT(X, list.data(), static_cast<int>(list.size() / 2));
    if (REC[curve_word::kFactorSwitch] > 0.1) f *= REC[curve_word::kFactor];
    return std::fabs(f) < 1e-50 ? 0.0 : f;
}

// Force of the curve table at deformation X from the (shifted) origin: piecewise linear through the
// origin, the extension points carrying the last segments outward. Its slope is the tangent SPRTAB
// gives a plastic degree of freedom at X.
double table_force(const Table& t, double X) {
    if (X == 0.0) return 0.0;
    const int side = X > 0.0 ? 1 : -1;
    const int n = side > 0 ? t.npos : t.nneg;
    int j = 1;
    while (j < n && (side > 0 ? X > t.d(side, j) : X < t.d(side, j))) ++j;
    const double d0 = t.d(side, j - 1), p0 = t.p(side, j - 1), d1 = t.d(side, j), p1 = t.p(side, j);
    if (d1 == d0) return p1;
    return p0 + (p1 - p0) * (X - d0) / (d1 - d0);
}

// Side of the plastic branch of a dof in state 2 (1 tension, -1 compression, 0 when the code does
// not say: the side of its deformation). A branch reached after a reversal carries its side in the
// code: -1.9 tension, -2.1 compression.
int plastic_side(double w1) {
    if (nint_code(w1) != -2) return 0;
    if (w1 > -1.95) return 1;
    return w1 < -2.05 ? -1 : 0;
}

double plastic_code(int side) {
    return side > 0 ? -1.9 : -2.1;
}

// Codes of a dof on a shifted origin that carry the side its last reversal came from (1 tension, -1
// compression): unloading -3.9 / -4.2, elastic -0.9 / -1.1. On the shifted origin itself the side of
// its deformation cannot tell it.
double unloading_code(int from) {
    return from > 0 ? -3.9 : -4.2;
}

double shifted_elastic_code(int from) {
    return from > 0 ? -0.9 : -1.1;
}

// The side the last reversal came from when the code carries it (FROM set, true).
bool coded_from(double w1, int& FROM) {
    const int c = nint_code(w1);
    const double hi = c == -4 ? -3.95 : -0.95, lo = c == -4 ? -4.15 : -1.05;
    if ((c != -4 && c != -1) || unconfirmed(w1) || (w1 <= hi && w1 >= lo)) return false;
    FROM = w1 > hi ? 1 : -1;
    return true;
}

// The side the last reversal came from, by the code; a plain code (an older history) by the
// references: the reversal point lies beyond the old reference R1 = S on a branch not carried back.
int reversal_from(double w1, double r, double s) {
    int from = 0;
    return coded_from(w1, from) ? from : (r > s ? 1 : -1);
}

// Slope of the second segment of a branch: the hardening that follows the first point (the first
// segment's slope when the branch is its extension alone).
double hardening(const Table& t, int side) {
    const int n = side > 0 ? t.npos : t.nneg;
    const int r = n >= 2 ? 2 : 1;
    return (t.p(side, r) - t.p(side, r - 1)) / (t.d(side, r) - t.d(side, r - 1));
}

// The plastic branch of one side as a function of the deformation X from its reference: the curve
// beyond the first point, and the line of its second segment carried back over the first segment and
// the origin. A branch reached after a reversal is this branch moved along the deformation so that it
// carries the force the spring has where it joins, and it holds the curve's capacity.
double branch_force(const Table& t, int side, double X) {
    const double x1 = t.d(side, 1), p1 = t.p(side, 1);
    if (side > 0 ? X > x1 : X < x1) return table_force(t, X);
    return p1 + hardening(t, side) * (X - x1);
}

// Deformation on the plastic branch of SIDE where its force is F, walking outward from the line of
// the second segment; the first point when the branch never reaches F.
double branch_deformation(const Table& t, int side, double F) {
    const double x1 = t.d(side, 1), p1 = t.p(side, 1);
    const double k2 = hardening(t, side);
    // The force reached through the elastic range is the reversal's force less the range, a few units
    // of the last place off the yield force where the two are equal: taken as the yield force, so that
    // a flat first segment is joined at its yield point and not at its far end.
    if (std::fabs(F - p1) <= 1e-12 * std::max({std::fabs(F), std::fabs(t.p(1, 1)), std::fabs(t.p(-1, 1))}))
        F = p1;
    if (side * (F - p1) <= 0.0) return k2 > 0.0 ? x1 + (F - p1) / k2 : x1;
    const int n = side > 0 ? t.npos : t.nneg;
    for (int j = 1; j < n; ++j) {
        const double pa = t.p(side, j), pb = t.p(side, j + 1);
        if (side * (F - pa) >= 0.0 && side * (pb - F) >= 0.0 && pb != pa)
            return t.d(side, j) + (t.d(side, j + 1) - t.d(side, j)) * (F - pa) / (pb - pa);
    }
    return x1;
}

// Per element and degree of freedom, the stiffness of the walk of the last SPRFOR from a step's start
// where that walk took a plastic dof back against its flow (0 for every other dof).
RunBlock<std::vector<double>> SPRBWT;

// Stiffness of the walk from D0 to D of a plastic dof that the iterations take back against its flow:
// the first segment it then walks down from the first point of its branch (the elastic range on the
// shifted origin, whose slopes may differ on the two sides) of the curve of N pairs CURVE; 0 when the
// dof is not plastic, goes on with its flow, or has walked past the elastic range. The curve's table
// is formed only for a dof taken back.
double back_walk_stiffness(int N, const double* CURVE, const double* HISTORY, double FACTOR, double D0, double D,
                           int LPU) {
    if (std::abs(nint_code(HISTORY[0])) != 2) return 0.0;
    const double r = nint_code(HISTORY[0]) < 0 ? HISTORY[1] : 0.0;
    const int side = plastic_side(HISTORY[0]);
    const int flow = side != 0 ? side : (D0 - r > 0.0 ? 1 : -1);
    if (flow * (D - D0) >= 0.0) return 0.0;
    Table t;
    int e = 0;
    if (!t.build(N, CURVE, LPU, e)) return 0.0;
    const double X = D - D0 + t.d(flow, 1); // on the origin shifted to the reversal at the step's start
    if (X < t.d(-1, 1) || X > t.d(1, 1)) return 0.0;
    const int at = X != 0.0 ? (X > 0.0 ? 1 : -1) : -flow;
    return FACTOR * t.p(at, 1) / t.d(at, 1);
}

} // namespace

double spring_back_walk_stiffness(int IEL, int K) {
    const std::size_t at = 6 * static_cast<std::size_t>(IEL - 1) + static_cast<std::size_t>(K - 1);
    return at < SPRBWT->size() ? (*SPRBWT)[at] : 0.0;
}

void SPRSTF(int N, const double* CURVE, const double* HISTORY, double DEFORMATION, double& STIFF, int LPU,
            int& IERR) {
    IERR = 0;
    const int c = nint_code(HISTORY[0]);
    const double r = c < 0 ? HISTORY[1] : 0.0;
    if (std::abs(c) >= 1 && std::abs(c) <= 4) *SPRSTF_STATE = state_name(c, "     ");
    Table t;
    const char* failed = nullptr;
    double X = DEFORMATION - r;
    if (!t.build(N, CURVE, LPU, IERR)) {
        failed = "ERROR RETURN FROM SPREOR";
    } else if (const int side = plastic_side(HISTORY[0]); side != 0 && side * (X - t.d(side, 1)) <= 0.0) {
        // on the line of the second segment of a branch joined after a reversal
        STIFF = hardening(t, side);
    } else if (X == 0.0 && HISTORY[3] < 0.0) {
        // At the (shifted) origin the branch is the one the dof is moving onto (word 4, set by the
        // predictor's check): a step in compression starts with the compression branch's stiffness.
        STIFF = t.p(-1, 1) / t.d(-1, 1);
    } else {
        if (unconfirmed(HISTORY[0])) X = at_reversal_point(t, X, DEFORMATION, r);
        SPRTAB(t.npos, t.nneg, t.t.data(), X, STIFF, SPRSTF_STATE->c_str(), LPU, IERR);
        if (IERR != 0) failed = "ERROR RETURN FROM SPRTAB";
    }
    if (failed) {
        write_lines(LPU, {"*** ERROR IN SPRSTF ***", failed, "LEAVING SPRSTF"});
        IERR = -1;
    }
}

double spring_path_force(int N, const double* CURVE, const double* HISTORY, double FACTOR, double D0,
                         double F0, double D, int LPU, int& IERR) {
    IERR = 0;
    Table t;
    if (!t.build(N, CURVE, LPU, IERR)) return F0;
    const int c = std::abs(nint_code(HISTORY[0]));
    const double r = HISTORY[1], s = HISTORY[2];
    auto T = [&](double x) { return FACTOR * table_force(t, x); };
    const double X0 = D0 - r, X = D - r;
    // -- plastic: on its branch, or along the segments of the curve on its reference --
    if (c == 2) {
        const int side = plastic_side(HISTORY[0]);
        const int flow = side != 0 ? side : (X0 > 0.0 ? 1 : -1);
        if (flow * (D - D0) < 0.0) {
            // unloading within the step (an iteration going back): a reversal at the step's start
            const double h[3] = {kUnconfirmed, D0 - t.d(flow, 1), nint_code(HISTORY[0]) < 0 ? r : 0.0};
            return spring_path_force(N, CURVE, h, FACTOR, D0, F0, D, LPU, IERR);
        }
        if (side != 0) return FACTOR * branch_force(t, side, X);
        return F0 + T(X) - T(X0);
    }
    // -- elastic or unloading: the first segments, up to the first point the walk meets --
    const double a = t.d(-1, 1), b = t.d(1, 1);
    double e = X;
    if (X > b)
        e = std::max(b, std::min(X0, X));
    else if (X < a)
        e = std::min(a, std::max(X0, X));
    const double F = F0 + T(e) - T(X0);
    if (e == X) return F;
    // -- past that point: plastic again. The reversal came from the side the unloading state sits on
    // (the elastic state on the other side of the shifted origin): on that side the old branch on
    // its reference, on the other the branch of that side joined at the force reached --
    // The code carries the side; an older history's is that of the position (iterations that end a
    // step within their tolerance of the shifted origin leave it on either side)
    int from = X0 > 0.0 ? 1 : -1;
    if (c == 1) from = -from;
    if (X0 == 0.0 || coded_from(HISTORY[0], from)) from = reversal_from(HISTORY[0], r, s);
    const int side = e > 0.0 ? 1 : -1;
    if (side == from) return FACTOR * branch_force(t, side, D - s);
    const double xe = branch_deformation(t, side, F / FACTOR);
    return FACTOR * branch_force(t, side, xe + X - e);
}

namespace {

// Words of material column M (1-based) of TMAPA for the curve kernels, which take a column from its
// first word.
const double* column_words(const Ref1<const double>& TMAPA, int MXMAPR, int M) {
    return view_span(TMAPA, static_cast<std::int64_t>(M - 1) * MXMAPR + 1, MXMAPR);
}

} // namespace

double spring_dof_value(const Ref1<const double>& V, int IEL, int K, int ITYP) {
    const std::int64_t at = 12LL * (IEL - 1);
    return ITYP == kNonlinearSpringToGroundType ? V(at + K) : V(at + K + 6) - V(at + K);
}

void SPRFOR(int IEL, double* FORCES, Ref1<const std::int32_t> MELMAT, Ref1<const double> TMAPA, int MXMAPR,
            Ref1<const double> ELHIST, Ref1<const std::int32_t> MPELHI, Ref1<const double> UL, int ITYP,
            int ISWTCH, int LPU, int& IERR, const SpringStepStart* START) {
    if (ISWTCH <= 0) return;
    const Ref1<const double> ref = TMAPA.sub(static_cast<std::int64_t>(MELMAT(IEL) - 1) * MXMAPR + 1, MXMAPR);
    // history word W (1-4) of dof K
    const std::int64_t h = MPELHI(IEL);
    auto hist = [&](int K, int W) { return ELHIST(h + 4LL * (K - 1) + W - 1); };
    // -- elasto-plastic and hyperelastic curves are not mixed in one element --
    int nhyper = 0, nother = 0;
    for (int k = 1; k <= 6; ++k) {
        if (nint_code(ref(spring_word::curve_of(k) + 1)) == 0) continue;
        (std::abs(nint_code(hist(k, 1))) == 3 ? nhyper : nother)++;
    }
    if (nhyper >= 1 && nother >= 1) {
        write_lines(LPU, {"*** ERROR  IN SPRFOR  ***", " ElastoPlastic and HyperElastic Material ",
                          " Can NOT be mixed within same *MREF*     ",
                          " Define Two Separate Springs Instead.    "});
        IERR = -1;
        return;
    }
    std::vector<double>& walk = *SPRBWT;
    const std::size_t at = 6 * static_cast<std::size_t>(IEL - 1);
    if (walk.size() < at + 6) walk.resize(at + 6, 0.0);
    for (int k = 1; k <= 6; ++k) {
        const int m = nint_code(ref(spring_word::curve_of(k) + 1));
        const double* rec = m == 0 ? nullptr : column_words(TMAPA, MXMAPR, m);
        double f = 0.0;
        walk[at + static_cast<std::size_t>(k - 1)] = 0.0;
        // the dof's history group: the step's start, or the words it has now
        double now[4] = {};
        if (START == nullptr)
            for (int w = 1; w <= 4; ++w) now[w - 1] = hist(k, w);
        const double* hk = START != nullptr ? START->HISTORY + 4 * (k - 1) : now;
        // a plastic dof is walked from the step's start too: an iteration may take it back
        if (m != 0 && (hk[0] < 0.0 || (START != nullptr && nint_code(hk[0]) == 2))) {
            // A dof on a shifted origin is on its unloading path: its force is the path force walked
            // from the step's start, not the backbone value at the total deformation. Without the
            // start it keeps the force the element carries.
            if (START == nullptr) continue;
            int e = 0;
            const int n = nint_code(rec[curve_word::kPointCount]);
            const double factor = rec[curve_word::kFactorSwitch] > 0.1 ? rec[curve_word::kFactor] : 1.0;
            const double d0 = spring_dof_value(START->ULPRE, IEL, k, ITYP), d = spring_dof_value(UL, IEL, k, ITYP);
            f = spring_path_force(n, rec + curve_word::kPoints, hk, factor, d0,
                                  START->FPRE[ITYP == kNonlinearSpringToGroundType ? k - 1 : k + 5], d, LPU, e);
            if (e != 0) {
                unit_write(LPU, "*** ERROR  IN SPRFOR  ***");
                IERR = -1;
                return;
            }
            // the stiffness of that walk, for the tangent of the next iteration
            walk[at + static_cast<std::size_t>(k - 1)] =
                back_walk_stiffness(n, rec + curve_word::kPoints, hk, factor, d0, d, LPU);
        } else if (m != 0) {
            f = curve_force(rec, spring_dof_value(UL, IEL, k, ITYP));
        }
        if (ITYP == kNonlinearSpringToGroundType) {
            FORCES[k - 1] = f;
        } else {
            FORCES[k - 1] = -f;
            FORCES[k + 5] = f;
        }
    }
}

void SPRFOR_CORR(int IEL, const double* FCUR, Ref1<const std::int32_t> MELMAT, Ref1<const double> TMAPA,
                 int MXMAPR, Ref1<const double> ELHIST, Ref1<const std::int32_t> MPELHI,
                 Ref1<const double> UL, int ITYP, double* CORR, int LPU, int& IERR) {
    const int n = ITYP == kNonlinearSpringToGroundType ? 6 : 12;
    double curve[12];
    std::copy(FCUR, FCUR + n, curve); // dofs on an unloading path keep their force: no correction
    int e = 0;
    SPRFOR(IEL, curve, MELMAT, TMAPA, MXMAPR, ELHIST, MPELHI, UL, ITYP, 1, LPU, e);
    if (e != 0) {
        unit_write(LPU, "*** ERROR  IN SPRFOR_CORR  ***");
        IERR = -1;
        return;
    }
    for (int i = 0; i < n; ++i) CORR[i] = FCUR[i] - curve[i];
}

void SPRRAT(int IEL, const double* FORCES, double* RESULT, int ITYP, Ref1<const std::int32_t> MELMAT,
            int MXMAPR, Ref1<const double> TMAPA, int, int&) {
    if (!is_curve_spring(ITYP)) return;
    const Ref1<const double> ref = TMAPA.sub(static_cast<std::int64_t>(MELMAT(IEL) - 1) * MXMAPR + 1, MXMAPR);
    for (int k = 1; k <= 6; ++k) {
        double& r = RESULT[spring_result_word::ratio_of(k)];
        r = 0.0;
        if (nint_code(ref(spring_word::curve_of(k) + 1)) == 0) continue;
        const double peak = ref(spring_word::peak_of(k) + 1);
        if (std::fabs(peak) < 1e-10) continue;
        r = (ITYP == kBeamSpringType ? std::fabs(FORCES[k - 1]) : FORCES[k - 1]) / peak;
    }
}

void SPUNL1(int N, const double* CURVE, double* HISTORY, double DINC, double DEFORMATION, int& EVENT, int LPU,
            int& IERR) {
    EVENT = 0;
    IERR = 0;
    Table t;
    if (!t.build(N, CURVE, LPU, IERR)) {
        write_lines(LPU, {"*** ERROR IN SPUNL1 ***", "ERROR RETURN FROM SPREOR", "LEAVING SPUNL1"});
        IERR = -1;
        return;
    }
    const int c = nint_code(HISTORY[0]);
    const double r = c < 0 ? HISTORY[1] : 0.0, s = c < 0 ? HISTORY[2] : 0.0;
    const int a = std::abs(c);
    // -- an elastic or unloading dof at its (shifted) origin takes the first segment of the branch the
    // increment moves onto: when that is not the branch its stiffness was taken from (word 4's side, positive
    // when 0), the history says so and the stiffness is built again --
    if ((a == 1 || a == 3 || a == 4) && DEFORMATION - r == 0.0 && DINC != 0.0 &&
        (DINC < 0.0) != (HISTORY[3] < 0.0) && t.p(-1, 1) / t.d(-1, 1) != t.p(1, 1) / t.d(1, 1)) {
        EVENT = 2; // a change of stiffness, not an unloading
        HISTORY[3] = DINC;
        return;
    }
    // -- a reloading in the old direction before the unloading is confirmed: back on the old branch,
    // on the side of the shifted origin the unloading sits on --
    if (a == 4 && unconfirmed(HISTORY[0]) && DINC * HISTORY[3] > 0.0) {
        EVENT = 1;
        HISTORY[0] = plastic_code(DEFORMATION - r > 0.0 || (DEFORMATION == r && r > s) ? 1 : -1);
        HISTORY[1] = s;
        return;
    }
    // -- a reversal from the plastic range: the current point sits at the first point of the branch it
    // comes from, so that the elastic range is walked from the force the spring carries --
    if (a == 2 && DINC * HISTORY[3] < 0.0) {
        int side = plastic_side(HISTORY[0]);
        if (side == 0) side = DINC > 0.0 ? -1 : 1;
        EVENT = 1;
        HISTORY[1] = DEFORMATION - t.d(side, 1);
        HISTORY[0] = kUnconfirmed;
        HISTORY[2] = r;
    }
}

double spring_end_size(const double* UL, const double* DUL, double FACTOR) {
    double size = 0.0;
    for (int k = 0; k < 12; ++k) size = std::max({size, std::fabs(UL[k]), std::fabs(DUL[k] * FACTOR)});
    return size;
}

double curve_point_pass(double SIZE) {
    return kPointPass * SIZE;
}

double past_point_share(double DISTANCE, double MOVE, double PASS) {
    return PASS > 0.0 ? (std::fabs(DISTANCE) + PASS) / std::fabs(MOVE) : std::fabs(DISTANCE / MOVE) * 1.00001;
}

void SPSCAL(int N, const double* CURVE, const double* HISTORY, double DINC, double DEFORMATION, double& SCALE,
            int LPU, int& IERR, double SIZE) {
    Table t;
    if (!t.build(N, CURVE, LPU, IERR)) {
        unit_write(LPU, "*** ERROR IN SPSCAL ***");
        return;
    }
    const bool shifted = nint_code(HISTORY[0]) < 0;
    const double r = shifted ? HISTORY[1] : 0.0;
    double R = DEFORMATION - r;
    if (unconfirmed(HISTORY[0])) R = at_reversal_point(t, R, DEFORMATION, r); // reversed at the start
    const double R1 = R + DINC;
    // A step without iterations ends on the point, a hair past it. The hundred-thousandth share of the
    // increment that a step with iterations passes it by took a step cut on the tangent of a soft
    // segment that far into a stiff one (20 times the force over a hardening of 1/20): nothing took the
    // force back onto the curve, and the next event and the end level came that much early. The hair
    // is measured on the displacements the deformation is formed from (all of the spring's end
    // displacements, turned into its axes), not on the deformation itself, which may be a tiny part of
    // them (the second-order lift of a pile tip). Iterations take the force back onto the curve and
    // keep the margin, so that their state stays past the point.
    const double pass =
        SIZE > 0.0 ? curve_point_pass(std::max({SIZE, std::fabs(DEFORMATION), std::fabs(r), std::fabs(DINC)}))
                   : 0.0;
    auto share = [&](double d) { return past_point_share(d - R, DINC, pass); };
    // -- on the line of the second segment of a branch joined after a reversal: one segment up to the
    // branch's second point outward (inward the step is a reversal) --
    if (const int side = plastic_side(HISTORY[0]); side != 0 && side * (R - t.d(side, 1)) <= 0.0) {
        const int n = side > 0 ? t.npos : t.nneg;
        const double next = t.d(side, std::min(n, 2));
        SCALE = side * DINC > 0.0 && side * (R1 - next) > 0.0 ? share(next) : 1.0;
        return;
    }
    int low0 = 0, high0 = 0;
    SPRSEG(t.npos, t.nneg, t.t.data(), R, low0, high0);
    if (R * R1 < 0.0) {
        // across the origin from the first segment: whole, unless it passes the first point beyond
        const int side1 = R1 < 0.0 ? -1 : 1;
        if (low0 == 0 && t.p(-1, 1) / t.d(-1, 1) != t.p(1, 1) / t.d(1, 1))
            // Across the (shifted) origin where the first segments' slopes differ: the step ends
            // there, so that it is taken with one stiffness (a step without iterations lands on the
            // curve; iterations across the kink swing from one side to the other)
            SCALE = share(0.0);
        else if (low0 == 0)
            SCALE = side1 * (R1 - t.d(side1, 1)) > 0.0 ? share(t.d(side1, 1)) : 1.0;
        else
            SCALE = share(t.d(R < 0.0 ? -1 : 1, std::abs(low0)));
        return;
    }
    int low1 = 0, high1 = 0;
    SPRSEG(t.npos, t.nneg, t.t.data(), R1, low1, high1);
    // a step that ends on the (shifted) origin is on the side it comes from
    const int side = R1 < 0.0 || (R1 == 0.0 && R < 0.0) ? -1 : 1;
    if (low0 == low1) {
        SCALE = 1.0;
    } else if (low1 < 0) {
        if (low0 == -low1)
            SCALE = 1.0;
        else if (low0 < -low1)
            SCALE = share(t.d(side, std::abs(high0)));
    } else if (low0 < low1) {
        SCALE = share(t.d(side, std::abs(high0)));
    } else {
        SCALE = share(t.d(side, std::abs(low0)));
    }
}

void SPSTAT(int N, const double* CURVE, double* HISTORY, double DEFORMATION, double DINC, int& EVENT, int LPU,
            int& IERR) {
    EVENT = 0;
    Table t;
    int e = 0;
    if (!t.build(N, CURVE, LPU, e)) {
        write_lines(LPU, {"*** ERROR IN SPSTAT ***", "ERROR RETURN FROM SPREOR", "LEAVING SPSTAT"});
        --IERR;
        return;
    }
    double w1 = HISTORY[0];
    int c = nint_code(w1);
    double r = c < 0 ? HISTORY[1] : 0.0, s = c < 0 ? HISTORY[2] : 0.0;
    double X = DEFORMATION - r, X0 = X - DINC;
    if (unconfirmed(w1)) X0 = at_reversal_point(t, X0, DEFORMATION, r); // reversed at the step's start
    // -- a plastic dof that went back in the step without a reversal in the predictor (the iterations
    // took it back): reversed at the step's start, as its force was walked --
    if (std::abs(c) == 2) {
        const int side = plastic_side(w1);
        const int flow = side != 0 ? side : (X0 > 0.0 ? 1 : -1);
        if (flow * DINC < 0.0) {
            const double D0 = DEFORMATION - DINC;
            HISTORY[2] = r;
            HISTORY[1] = D0 - t.d(flow, 1);
            HISTORY[0] = w1 = unloading_code(flow);
            c = -4;
            r = HISTORY[1];
            s = HISTORY[2];
            X = DEFORMATION - r;
            X0 = at_reversal_point(t, X - DINC, DEFORMATION, r);
        }
    }
    const char* state = state_name(c, "     ");
    // -- an unloading begun in this step is confirmed; the crossing below may still turn it elastic --
    if (unconfirmed(w1)) HISTORY[0] = unloading_code(X0 > 0.0 ? 1 : -1);
    // -- the shifted origin was crossed. A step that starts on it (to the rounding of D - r) is on
    // the side its state says: unloading on the side the reversal came from, elastic on the other --
    const int from = reversal_from(HISTORY[0], r, s);
    const double on_origin = 16.0 * std::numeric_limits<double>::epsilon() *
                             std::max({std::fabs(DEFORMATION), std::fabs(r), std::fabs(DINC)});
    int side0 = X0 > on_origin ? 1 : (X0 < -on_origin ? -1 : 0);
    if (side0 == 0 && c < 0) side0 = is(state, "UNLOD") ? from : (is(state, "ELAST") ? -from : 0);
    if (c < 0 && X * side0 < 0.0) {
        if (is(state, "ELAST")) {
            state = "UNLOD";
            HISTORY[0] = unloading_code(from);
        } else if (is(state, "UNLOD")) {
            state = "ELAST";
            HISTORY[0] = shifted_elastic_code(from);
        }
    }
    int low0 = 0, high0 = 0, low1 = 0, high1 = 0;
    SPRSEG(t.npos, t.nneg, t.t.data(), X0, low0, high0);
    SPRSEG(t.npos, t.nneg, t.t.data(), X, low1, high1);
    // a branch joined after a reversal: its second segment's line is one segment, whichever side of the
    // shifted origin it runs
    if (const int side = plastic_side(w1); side != 0) {
        auto segment = [&](double x, int high) {
            return side * (x - t.d(side, 1)) <= 0.0 ? 2 : std::abs(high);
        };
        high0 = segment(X0, high0);
        high1 = segment(X, high1);
    }
    if (std::abs(high0) != std::abs(high1)) EVENT = 5;
    if (is(state, "HYPER") && low1 > 0) HISTORY[0] = 3.1;
    if (c >= 0) {
        if (std::abs(high1) >= 2 && c >= 1 && is(state, "ELAST")) {
            EVENT = 5;
            HISTORY[0] = 2.0;
        }
        return;
    }
    if (std::abs(high1) >= 2 && (is(state, "UNLOD") || is(state, "ELAST"))) {
        const int side = X > 0.0 ? 1 : -1;
        // the side of the last reversal: by the code, or (an older history) by the state
        int came = 0;
        if (!coded_from(HISTORY[0], came)) came = is(state, "UNLOD") ? side : -side;
        if (side == came) {
            // back on the old branch, on the side the reversal came from
            HISTORY[0] = plastic_code(side);
            HISTORY[1] = s;
            EVENT = 5;
        } else {
            // through the elastic range from the reversal on the other side: the branch of this side
            // joined at the force reached, the force at the reversal less the elastic range
            const int from = -side;
            const double Frev = branch_force(t, from, r + t.d(from, 1) - s);
            const double Fe = Frev - from * (t.p(1, 1) - t.p(-1, 1));
            HISTORY[0] = plastic_code(side);
            HISTORY[1] = r + t.d(side, 1) - branch_deformation(t, side, Fe);
            EVENT = 5;
        }
    }
}

} // namespace zerin
