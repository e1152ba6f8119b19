#include "writers/record_lines.hpp"

#include <algorithm>

#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin::zef {

std::string e1p(double V, int W, int D) {
    return ed::E_read(V, W, D, 1);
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
