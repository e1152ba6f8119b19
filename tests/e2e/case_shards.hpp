// The split of the end-to-end cases into the ctests that run them side by side (test_e2e_0 ...): by
// cost, not by place in the alphabet. Each case's cost is its row in case_costs.txt (the CPU seconds
// of its program runs in the sanitizer build, where the shards take longest); a case without a row
// costs the median of the rows. The cases are dealt out greedily, the costliest first, each to the
// shard with the least cost so far: every case lands in exactly one shard, and no shard runs longer
// than an even share plus its costliest case.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zerin::e2e {

/// The costs of FILE's rows "CASE SECONDS" (lines starting with # and blank lines are comments);
/// empty when FILE does not exist. A row that is not a name and a number that is not negative is
/// an error: its line number in ERROR (0: none).
inline std::map<std::string, double> read_case_costs(const std::filesystem::path& FILE, int& ERROR) {
    ERROR = 0;
    std::map<std::string, double> costs;
    std::ifstream in(FILE);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::istringstream row(line);
        std::string name, rest;
        double seconds = 0.0;
        if (!(row >> name) || name[0] == '#') continue;
        if (!(row >> seconds) || seconds < 0.0 || (row >> rest)) {
            if (ERROR == 0) ERROR = n;
            continue;
        }
        costs[name] = seconds;
    }
    return costs;
}

/// The cost of a case without a row: the median of the rows (1 s when there are none).
inline double default_case_cost(const std::map<std::string, double>& COSTS) {
    std::vector<double> v;
    for (const auto& [name, seconds] : COSTS) v.push_back(seconds);
    if (v.empty()) return 1.0;
    std::sort(v.begin(), v.end());
    const std::size_t h = v.size() / 2;
    return v.size() % 2 == 1 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}

/// The shard (0 .. SHARDS-1) of each of CASES, dealt out by cost: the costliest case first (the
/// alphabet decides between equal costs), each to the shard whose cases cost least so far (the
/// lowest such shard). The same cases and costs give the same split on every run.
inline std::vector<int> assign_case_shards(const std::vector<std::string>& CASES,
                                           const std::map<std::string, double>& COSTS, int SHARDS) {
    std::vector<int> shard(CASES.size(), 0);
    if (SHARDS <= 1) return shard;
    const double fallback = default_case_cost(COSTS);
    std::vector<double> cost(CASES.size());
    for (std::size_t i = 0; i < CASES.size(); ++i) {
        const auto it = COSTS.find(CASES[i]);
        cost[i] = it != COSTS.end() ? it->second : fallback;
    }
    std::vector<std::size_t> order(CASES.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return cost[a] != cost[b] ? cost[a] > cost[b] : CASES[a] < CASES[b];
    });
    std::vector<double> load(static_cast<std::size_t>(SHARDS), 0.0);
    for (const std::size_t i : order) {
        const auto least = std::min_element(load.begin(), load.end()); // the first of equal loads
        *least += cost[i];
        shard[i] = static_cast<int>(least - load.begin());
    }
    return shard;
}

/// The shard this run of the runner takes from TEXT, "I/N" (ZERIN_E2E_SHARD): shard I of N, with
/// 0 <= I < N; nothing for an empty or malformed text.
inline std::optional<std::pair<int, int>> parse_case_shard(const char* TEXT) {
    if (TEXT == nullptr || *TEXT == '\0') return std::nullopt;
    char* end = nullptr;
    const long i = std::strtol(TEXT, &end, 10);
    if (end == TEXT || *end != '/') return std::nullopt;
    const char* second = end + 1;
    const long n = std::strtol(second, &end, 10);
    if (end == second || *end != '\0' || n < 1 || i < 0 || i >= n || n > 10000) return std::nullopt;
    return std::make_pair(static_cast<int>(i), static_cast<int>(n));
}

} // namespace zerin::e2e
