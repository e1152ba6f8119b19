#include "writers/record_lines.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin::zef {

std::string e1p(double V, int W, int D) {
    return ed::E_read(V, W, D, 1);
}

namespace {

// Whether the text T of a written value reads back as V (to 1E-10, far above the round-off in the
// value's last bits, so that the value's own digits decide how many are written).
bool reads_back(const std::string& T, double V) {
    const double r = std::strtod(T.c_str(), nullptr);
    return std::fabs(r - V) <= 1.0e-10 * std::fabs(V);
}

// T right-justified in W characters, with at least one blank before it.
std::string field(const std::string& T, int W) {
    const std::size_t w = std::max<std::size_t>(static_cast<std::size_t>(std::max(W, 0)), T.size() + 1);
    return std::string(w - T.size(), ' ') + T;
}

// V in printf's format FORM with D digits after the point.
std::string printed(const char* FORM, int D, double V) {
    char buf[64];
    std::snprintf(buf, sizeof buf, FORM, D, V);
    return buf;
}

} // namespace

std::string fixed(double V, int W, int D) {
    const std::string f = ed::F(V, W, D);
    if (!std::isfinite(V) || reads_back(f, V)) return f;
    // the fewest further decimals that give V back, ten significant digits at most
    const int most = 9 - static_cast<int>(std::floor(std::log10(std::fabs(V))));
    if (most > 15) return field(printed("%.*E", 9, V), W);
    for (int d = D + 1; d <= most; ++d)
        if (const std::string t = printed("%.*f", d, V); reads_back(t, V) || d == most) return field(t, W);
    return f;
}

std::string sci(double V, int W, int D) {
    const std::string f = e1p(V, W, D);
    if (!std::isfinite(V) || reads_back(f, V)) return f;
    for (int d = D + 1; d < 9; ++d)
        if (const std::string t = printed("%.*E", d, V); reads_back(t, V)) return field(t, W);
    return field(printed("%.*E", 9, V), W);
}

bool order_positive(std::vector<int>& MEMBERS, const std::int32_t* EX) {
    for (const int p : MEMBERS)
        if (EX[p - 1] <= 0) return false;
    std::stable_sort(MEMBERS.begin(), MEMBERS.end(), [EX](int a, int b) { return EX[a - 1] < EX[b - 1]; });
    return true;
}

std::vector<int> signed_order(const std::int32_t* EX, int N) {
    std::vector<int> order(static_cast<std::size_t>(std::max(N, 0)));
    for (int i = 0; i < N; ++i) order[static_cast<std::size_t>(i)] = i + 1;
    // key: positives first ascending, then negatives by increasing magnitude, zeros last
    auto key = [EX](int p) {
        const std::int64_t v = EX[p - 1];
        return v > 0   ? std::pair<int, std::int64_t>{0, v}
               : v < 0 ? std::pair<int, std::int64_t>{1, -v}
                       : std::pair<int, std::int64_t>{2, 0};
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    return order;
}

} // namespace zerin::zef
