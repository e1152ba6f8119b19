#include "analysis/spring_curve_walk.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zerin {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

int at(int S) {
    return S > 0 ? 1 : 0;
}

// Slope of segment J (from point J - 1 to point J) of side S of B; beyond the last point the last.
double slope(const SpringBackbone& B, int S, int J) {
    const std::vector<double>& d = B.d[at(S)];
    const std::vector<double>& p = B.p[at(S)];
    const int n = static_cast<int>(d.size()) - 1;
    J = std::min(J, n);
    return (p[J] - p[J - 1]) / (d[J] - d[J - 1]);
}

} // namespace

bool SpringBackbone::build(int N, const double* CURVE, double FACTOR, bool PLASTIC) {
    plastic = PLASTIC;
    for (int s = 0; s < 2; ++s) {
        d[s].assign(1, 0.0);
        p[s].assign(1, 0.0);
        yield[s] = 0;
    }
    // -- the points off the origin, each side from the origin outward --
    std::vector<double> nd, np;
    for (int i = 0; i < N; ++i) {
        const double pi = CURVE[2 * i] * FACTOR, di = CURVE[2 * i + 1];
        if (std::fabs(di) <= 1e-30) continue;
        if (pi * di < 0.0) return false;
        if (di < 0.0) {
            nd.push_back(di);
            np.push_back(pi);
        } else {
            d[1].push_back(di);
            p[1].push_back(pi);
        }
    }
    for (std::size_t i = nd.size(); i-- > 0;) {
        d[0].push_back(nd[i]);
        p[0].push_back(np[i]);
    }
    if (d[0].size() == 1 && d[1].size() == 1) return false;
    // a side without a point: the other side's first segment, mirrored
    for (int s = 0; s < 2; ++s)
        if (d[s].size() == 1) {
            const double dm = -d[1 - s][1], pm = -p[1 - s][1];
            d[s] = {0.0, dm};
            p[s] = {0.0, pm};
        }
    // -- the yield point of each side: the first point after which the slope changes --
    for (int s = 0; s < 2; ++s) {
        const int side = s == 1 ? 1 : -1;
        const int n = static_cast<int>(d[s].size()) - 1;
        const double k1 = slope(*this, side, 1);
        for (int i = 1; i < n; ++i) {
            if (d[s][i + 1] == d[s][i]) {
                yield[s] = i;
                break;
            }
            const double k = slope(*this, side, i + 1);
            if (std::fabs(k - k1) > 1e-9 * std::max(std::fabs(k), std::fabs(k1))) {
                yield[s] = i;
                break;
            }
        }
    }
    return true;
}

double SpringBackbone::force(double X) const {
    if (X == 0.0) return 0.0;
    const int S = X < 0.0 ? -1 : 1;
    const std::vector<double>& dd = d[at(S)];
    const std::vector<double>& pp = p[at(S)];
    const int n = static_cast<int>(dd.size()) - 1;
    int j = 1;
    while (j < n && S * (X - dd[j]) > 0.0) ++j;
    return pp[j - 1] + (pp[j] - pp[j - 1]) * (X - dd[j - 1]) / (dd[j] - dd[j - 1]);
}

double SpringBackbone::first_slope(int S) const {
    return slope(*this, S, 1);
}

double SpringBackbone::yield_d(int S) const {
    const int y = yield[at(S)];
    return y == 0 ? S * kInf : d[at(S)][y];
}

double SpringBackbone::yield_p(int S) const {
    const int y = yield[at(S)];
    return y == 0 ? S * kInf : p[at(S)][y];
}

double SpringBackbone::branch(int S, double X) const {
    const int y = yield[at(S)];
    if (y == 0 || S * (X - d[at(S)][y]) >= 0.0) return force(X);
    return p[at(S)][y] + slope(*this, S, y + 1) * (X - d[at(S)][y]);
}

double SpringBackbone::branch_at(int S, double F) const {
    const int y = yield[at(S)];
    const std::vector<double>& dd = d[at(S)];
    const std::vector<double>& pp = p[at(S)];
    const double dy = dd[y], py = pp[y];
    if (S * (F - py) <= 0.0) {
        const double k2 = slope(*this, S, y + 1);
        return k2 > 0.0 ? dy + (F - py) / k2 : dy;
    }
    const int n = static_cast<int>(dd.size()) - 1;
    for (int j = y + 1; j <= n; ++j)
        if (S * (F - pp[j - 1]) >= 0.0 && S * (pp[j] - F) >= 0.0 && pp[j] != pp[j - 1])
            return dd[j - 1] + (dd[j] - dd[j - 1]) * (F - pp[j - 1]) / (pp[j] - pp[j - 1]);
    const double kl = slope(*this, S, n);
    if (kl > 0.0) return dd[n] + (F - pp[n]) / kl;
    return dy;
}

double walk_spring_curve(const SpringBackbone& B, SpringWalk& W, double D1) {
    if (!B.plastic) {
        W.D = D1;
        W.F = B.force(D1);
        return W.F;
    }
    // a branch, a reversal, the elastic range and the branch it leaves to: four legs at most
    for (int leg = 0; leg < 4; ++leg) {
        if (W.on != 0) {
            const int s = W.on;
            if (s * (D1 - W.D) >= 0.0) {
                W.F = B.branch(s, D1 - W.c[at(s)]);
                W.D = D1;
                return W.F;
            }
            // reversed: the point sits at the yield point of the branch it leaves
            W.from = s;
            W.r = W.D - B.yield_d(s);
            W.alpha = W.F - B.yield_p(s);
            W.on = 0;
        }
        const double X1 = D1 - W.r;
        if (X1 >= B.yield_d(-1) && X1 <= B.yield_d(1)) {
            W.F = W.alpha + B.elastic(X1);
            W.D = D1;
            return W.F;
        }
        // out of the elastic range: back on the branch it left, or onto the other one
        const int s = X1 > 0.0 ? 1 : -1;
        const double De = W.r + B.yield_d(s), Fe = W.alpha + B.yield_p(s);
        if (s != W.from) W.c[at(s)] = De - B.branch_at(s, Fe);
        W.on = s;
        W.D = De;
        W.F = B.branch(s, De - W.c[at(s)]);
    }
    return W.F;
}

} // namespace zerin
