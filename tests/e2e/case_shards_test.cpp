// The split of the end-to-end cases into their ctests by cost: dealt out by hand on small tables,
// and the runner's own shards of the real case folders, which together run every case exactly once.
#include "case_shards.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zerin::e2e::assign_case_shards;
using zerin::e2e::default_case_cost;
using zerin::e2e::parse_case_shard;
using zerin::e2e::read_case_costs;

const fs::path kCaseFolders = fs::path(ZERIN_TEST_DATA).parent_path() / "e2e";

struct ShardDeal {
    const char* what;
    std::vector<std::string> cases;
    std::map<std::string, double> costs;
    int shards;
    std::vector<int> want; // the shard of each case, dealt by hand
};

// By hand: the costliest case first, each to the shard with the least cost so far (the lowest of
// equal ones).
const ShardDeal kShardDeals[] = {
    // a5 -> 0 (5), b4 -> 1 (4), c3 -> 1 (7), d3 -> 0 (8), e2 -> 1 (9): loads 8 and 9, where case i
    // in shard i mod 2 gives 10 (a, c, e) and 7 (b, d)
    {"five cases in two shards",
     {"a", "b", "c", "d", "e"},
     {{"a", 5.0}, {"b", 4.0}, {"c", 3.0}, {"d", 3.0}, {"e", 2.0}},
     2,
     {0, 1, 1, 0, 1}},
    // one costly case alone; the rest share the other shards: z9 -> 0, x2 -> 1, y2 -> 2, w1 -> 1
    // (x before y: equal costs go by the alphabet)
    {"one costly case alone",
     {"w", "x", "y", "z"},
     {{"w", 1.0}, {"x", 2.0}, {"y", 2.0}, {"z", 9.0}},
     3,
     {1, 1, 2, 0}},
    // a case without a row costs the median of the rows (2): c3 -> 0, b2 -> 1, new2 -> 2, a1 -> 1
    {"a new case costs the median",
     {"a", "b", "c", "new"},
     {{"a", 1.0}, {"b", 2.0}, {"c", 3.0}},
     3,
     {1, 1, 0, 2}},
    {"one shard takes every case", {"a", "b"}, {{"a", 1.0}}, 1, {0, 0}},
    {"more shards than cases", {"a", "b"}, {{"a", 1.0}, {"b", 4.0}}, 4, {1, 0}},
};

TEST(CaseShards, DealtByCostAsByHand) {
    for (const ShardDeal& d : kShardDeals)
        EXPECT_EQ(assign_case_shards(d.cases, d.costs, d.shards), d.want) << d.what;
}

TEST(CaseShards, DefaultCostIsTheMedian) {
    EXPECT_DOUBLE_EQ(default_case_cost({{"a", 1.0}, {"b", 7.0}, {"c", 3.0}}), 3.0);
    EXPECT_DOUBLE_EQ(default_case_cost({{"a", 1.0}, {"b", 7.0}, {"c", 3.0}, {"d", 5.0}}), 4.0);
    EXPECT_DOUBLE_EQ(default_case_cost({}), 1.0);
}

TEST(CaseShards, ShardWordIsIOfN) {
    const struct {
        const char* text;
        bool ok;
        int i, n;
    } words[] = {{"0/8", true, 0, 8},   {"7/8", true, 7, 8}, {"0/1", true, 0, 1},  {"8/8", false, 0, 0},
                 {"-1/8", false, 0, 0}, {"3", false, 0, 0},  {"a/b", false, 0, 0}, {"1/0", false, 0, 0},
                 {"1/8x", false, 0, 0}, {"/8", false, 0, 0}, {"", false, 0, 0}};
    for (const auto& c : words) {
        const auto s = parse_case_shard(c.text);
        ASSERT_EQ(s.has_value(), c.ok) << c.text;
        if (s) {
            EXPECT_EQ(*s, std::make_pair(c.i, c.n)) << c.text;
        }
    }
    EXPECT_FALSE(parse_case_shard(nullptr).has_value());
}

TEST(CaseShards, CostTableRowsAndErrors) {
    const fs::path f =
        fs::temp_directory_path() / ("zerin_case_costs_" + std::to_string(::getpid()) + ".txt");
    std::ofstream(f) << "# a comment\n\nalpha 12.5\n  beta 0\n";
    int bad = -1;
    auto costs = read_case_costs(f, bad);
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(costs, (std::map<std::string, double>{{"alpha", 12.5}, {"beta", 0.0}}));
    // a row without its seconds, with negative seconds or with more words is an error: its line
    for (const char* row : {"gamma", "gamma -1", "gamma 3 4", "gamma x"}) {
        std::ofstream(f) << "alpha 1\n" << row << "\n";
        read_case_costs(f, bad);
        EXPECT_EQ(bad, 2) << row;
    }
    fs::remove(f);
    costs = read_case_costs(f, bad); // no table: every case costs the default
    EXPECT_TRUE(costs.empty());
    EXPECT_EQ(bad, 0);
}

// The repository's table reads without an error.
TEST(CaseShards, RepositoryTableReads) {
    ASSERT_TRUE(fs::exists(kCaseFolders / "case_costs.txt"));
    int bad = -1;
    const auto costs = read_case_costs(kCaseFolders / "case_costs.txt", bad);
    EXPECT_EQ(bad, 0) << "case_costs.txt line " << bad;
    EXPECT_FALSE(costs.empty());
}

// The E2E cases the runner (this executable) registers with ZERIN_E2E_SHARD=SHARD, as it lists them.
std::vector<std::string> listed_cases(const std::string& SHARD) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const fs::path out =
        fs::temp_directory_path() / ("zerin_case_list_" + std::to_string(::getpid()) + ".txt");
    const std::string cmd =
        "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u ZERIN_E2E_KERNEL -u ZERIN_E2E_ROOT "
        "ZERIN_E2E_SHARD=" +
        SHARD + " \"" + self + "\" --gtest_list_tests --gtest_filter=E2E.* >\"" + out.string() + "\" 2>&1";
    const int st = std::system(cmd.c_str());
    std::vector<std::string> names;
    std::ifstream in(out);
    for (std::string l; std::getline(in, l);)
        if (l.size() > 2 && l[0] == ' ' && l[1] == ' ' && l[2] != ' ') names.push_back(l.substr(2));
    fs::remove(out);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << cmd;
    return names;
}

// The runner's shards of the real case folders, in the ctests' count and in others, run every case
// folder exactly once.
TEST(CaseShards, ShardsRunEveryCaseOnce) {
    std::set<std::string> folders;
    for (const auto& e : fs::directory_iterator(kCaseFolders))
        if (e.is_directory()) folders.insert(e.path().filename().string());
    ASSERT_FALSE(folders.empty());
    for (const int n : {8, 3}) {
        std::map<std::string, int> runs;
        for (int i = 0; i < n; ++i) {
            const std::vector<std::string> cases = listed_cases(std::to_string(i) + "/" + std::to_string(n));
            EXPECT_FALSE(cases.empty()) << "shard " << i << " of " << n << " runs no case";
            for (const std::string& c : cases) ++runs[c];
        }
        for (const std::string& f : folders) EXPECT_EQ(runs[f], 1) << f << " in shards of " << n;
        EXPECT_EQ(runs.size(), folders.size()) << "shards of " << n << " run a case that is no folder";
    }
}

} // namespace
