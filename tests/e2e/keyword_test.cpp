// Every record keyword of the identifier table, each in one small deck (tests/data/keyword_decks/
// keywords.txt): a deck that uses the keyword either does its work (status 0 and a listing, screen or
// file that differs from the same deck without it) or ends with the "NOT YET AVAILABLE IN THIS
// PROGRAM" line - never status 0 with the work skipped without a word. The table's header says how
// a row builds its deck and what it expects. The rows are split into parts, each part a test of its
// own (so that the shards of the ctest run share them out); a part runs its decks four at a time.
#include "run_texts.hpp"

#include "support/test_paths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "common/record_ids.hpp"

namespace fs = std::filesystem;

namespace {

using zerin::e2e::slurp;
using zerin::e2e::trim;

const fs::path kDecks = fs::path(ZERIN_TEST_DATA) / "keyword_decks";
const fs::path kKeywordCases = fs::path(ZERIN_TEST_DATA).parent_path() / "e2e";

std::vector<std::string> split_on(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    std::size_t a = 0;
    for (std::size_t b = s.find(sep); b != std::string::npos; a = b + sep.size(), b = s.find(sep, a))
        out.push_back(trim(s.substr(a, b - a)));
    out.push_back(trim(s.substr(a)));
    return out;
}

struct Row {
    std::string keyword, deck, where, records, expect, note;
};

std::vector<Row> table() {
    std::vector<Row> rows;
    std::istringstream in(slurp(kDecks / "keywords.txt"));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = split_on(line, "|");
        if (f.size() != 6) {
            ADD_FAILURE() << "a row of keywords.txt needs six fields: " << line;
            continue;
        }
        rows.push_back({f[0], f[1], f[2], f[3], f[4], f[5]});
    }
    return rows;
}

// What one run left: status, screen, the listing(s) and the other files it wrote.
struct Outcome {
    int status = 0;
    std::string screen, listing;
    std::map<std::string, std::string> files;
};

// Dates, clock times, CPU seconds, the count of input lines and the run folder do not count.
std::string masked(const std::string& text, const std::string& dir) {
    std::string s = zerin::e2e::mask_volatile(text);
    for (std::size_t p = s.find(dir); !dir.empty() && p != std::string::npos; p = s.find(dir, p))
        s.replace(p, dir.size(), "<RUN>");
    std::string out;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);)
        if (l.find("input lines read") == std::string::npos && l.find("cpu") == std::string::npos &&
            l.find("CPU") == std::string::npos)
            out += l + "\n";
    return out;
}

// The deck of ROW (its own records when OWN, else only its context records "+..."), run in DIR.
Outcome run_deck(const Row& row, bool own, const fs::path& dir) {
    std::string files[2] = {slurp(kDecks / "zef_ctrl.fem"),
                            slurp(kDecks / (row.deck == "sesam" ? "sesam_frame.fem" : "zef_frame.fem"))};
    const bool to_ctrl = row.where.rfind("ctrl", 0) == 0;
    std::string& file = files[to_ctrl ? 0 : 1];
    std::vector<std::string> drop, add;
    if (own && row.where.back() == '!') drop.push_back(row.keyword);
    for (const std::string& part : split_on(row.records, " ; ")) {
        if (part.empty()) continue;
        if (part[0] == '+') {
            add.push_back(trim(part.substr(1)));
        } else if (own && part[0] == '-') {
            drop.push_back(trim(part.substr(1)));
        } else if (own) {
            add.push_back(part);
        }
    }
    std::string kept;
    std::istringstream in(file);
    for (std::string l; std::getline(in, l);) {
        std::istringstream w(l);
        std::string first;
        w >> first;
        if (std::find(drop.begin(), drop.end(), first) == drop.end()) kept += l + "\n";
    }
    for (const std::string& a : add) kept += a + "\n";
    file = kept;
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "ctrl.fem") << files[0];
    std::ofstream(dir / "frame.fem") << files[1];
    // the fifth answer serves the decks that ask one more question (dump file, bifurcation file)
    std::ofstream(dir / "stdin.txt") << "ctrl\nframe\n\nrun\nextra.txt\n";
    Outcome o;
    o.status = zerin::e2e::run_program({dir, "4", "stdin.txt", "zerin_stdout.txt", "", 120, ""});
    o.screen = masked(slurp(dir / "zerin_stdout.txt"), dir.string());
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (n == "ctrl.fem" || n == "frame.fem" || n == "stdin.txt" || n == "zerin_stdout.txt") continue;
        if (e.path().extension() == ".raf") continue; // binary; what it holds shows in the listing
        const std::string text = masked(slurp(e.path()), dir.string());
        if (e.path().extension() == ".out")
            o.listing += text;
        else
            o.files[n] = text;
    }
    return o;
}

// Empty when the row behaves as its table says, else why not.
std::string check(const Row& row, const Outcome& got, const Outcome& base) {
    const std::string all = got.listing + got.screen;
    const bool refused = std::regex_search(all, std::regex("NOT (YET )?AVAILABLE IN THIS PROGRAM"));
    if (row.expect == "work") {
        if (got.status != 0) return "status " + std::to_string(got.status) + " instead of 0";
        if (got.listing == base.listing && got.screen == base.screen && got.files == base.files)
            return "status 0, but the run is the same as without the record: its work was skipped";
        // a note ending in "printed: REGEX" names what the record's work prints, which the run
        // without the record does not
        const std::size_t at = row.note.find("printed: ");
        if (at != std::string::npos) {
            const std::regex shows(row.note.substr(at + 9));
            auto printed = [&](const Outcome& o) {
                if (std::regex_search(o.listing + o.screen, shows)) return true;
                for (const auto& [name, text] : o.files)
                    if (std::regex_search(text, shows)) return true;
                return false;
            };
            if (!printed(got)) return "its printed value \"" + row.note.substr(at + 9) + "\" is not in the run";
            if (printed(base)) return "\"" + row.note.substr(at + 9) + "\" is printed without the record too";
        }
        return {};
    }
    if (row.expect == "nya") {
        if (got.status == 0) return "status 0 instead of a refusal";
        if (!refused) return "refused without the NOT YET AVAILABLE line";
        return {};
    }
    if (row.expect == "input") {
        if (got.status == 0) return "status 0 instead of an input error";
        if (all.find("ERROR") == std::string::npos) return "failed without an error line";
        return {};
    }
    if (row.expect == "none") {
        if (got.status != 0) return "status " + std::to_string(got.status) + " instead of 0";
        if (refused) return "refused, but the table says the record has nothing to do here";
        return {};
    }
    return "unknown expectation \"" + row.expect + "\"";
}

TEST(Keywords, EveryKeywordOfTheTableHasOneDeck) {
    const std::vector<Row> rows = table();
    std::map<std::string, int> seen;
    for (const Row& r : rows) ++seen[r.keyword];
    for (int id = 1; id <= zerin::NUMIDS(); ++id) {
        std::string name;
        int e = 0;
        zerin::GTCHID(id, name, -1, e);
        const std::string k = trim(name);
        if (k.empty() || k.find('\0') != std::string::npos) continue;
        EXPECT_EQ(seen[k], 1) << k << " needs exactly one row in keywords.txt";
    }
    for (const auto& [k, n] : seen) {
        int id = 0, e = 0;
        zerin::GTIDEN(k, id, -1, e);
        EXPECT_GT(id, 0) << k << " is no keyword of the identifier table";
    }
}

// The run a row of "work" is compared with: its deck with only the row's context records ("+...",
// placed where the row says), the same run for every row of the same deck and context (a part makes
// each such run once, before its rows).
std::string base_key(const Row& r) {
    if (r.expect != "work") return {};
    if (r.records.find('+') == std::string::npos) return r.deck;
    return r.deck + "|" + r.where + "|" + r.records;
}

// Parts of the table: part k takes the rows k, k + kParts, k + 2 kParts ... (as many parts as the
// ctest run has shards of the keyword decks, tests/e2e/CMakeLists.txt).
constexpr int kParts = 6;

// Runs JOB(i) for i = 0 .. N-1, four at a time.
template <class Job> void four_at_a_time(std::size_t n, Job job) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (int w = 0; w < 4; ++w)
        pool.emplace_back([&] {
            for (std::size_t i = next++; i < n; i = next++) job(i);
        });
    for (std::thread& t : pool) t.join();
}

class KeywordDecks : public ::testing::TestWithParam<int> {};

TEST_P(KeywordDecks, EveryDeckDoesItsWorkOrSaysItCannot) {
    const std::vector<Row> all = table();
    ASSERT_FALSE(all.empty());
    std::vector<Row> rows;
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < all.size(); i += kParts)
        rows.push_back(all[i]);
    const fs::path top = fs::temp_directory_path() /
                         ("zerin_keywords_" + std::to_string(::getpid()) + "_" + std::to_string(GetParam()));
    // e2e rows: the case that runs the keyword exists and its deck uses it
    std::vector<const Row*> decks;
    for (const Row& r : rows) {
        if (r.expect != "e2e") {
            decks.push_back(&r);
            continue;
        }
        std::smatch m;
        ASSERT_TRUE(std::regex_search(r.note, m, std::regex("tests/e2e/([a-z0-9_]+)"))) << r.keyword;
        bool used = false;
        for (const auto& e : fs::directory_iterator(kKeywordCases / m[1].str()))
            if (e.path().extension() == ".fem" && slurp(e.path()).find(r.keyword) != std::string::npos)
                used = true;
        EXPECT_TRUE(used) << r.keyword << ": no deck of " << m[1].str() << " uses it";
    }
    // the base runs first, each once; then the rows
    std::map<std::string, const Row*> wanted;
    for (const Row* r : decks)
        if (r->expect == "work") wanted.emplace(base_key(*r), r);
    std::vector<std::pair<const std::string*, const Row*>> jobs;
    for (const auto& [key, r] : wanted) jobs.emplace_back(&key, r);
    std::map<std::string, Outcome> bases;
    std::mutex lock;
    four_at_a_time(jobs.size(), [&](std::size_t i) {
        const Outcome base = run_deck(*jobs[i].second, false, top / ("base_" + std::to_string(i)));
        std::lock_guard<std::mutex> g(lock);
        bases[*jobs[i].first] = base;
    });
    std::vector<std::string> verdicts(decks.size());
    four_at_a_time(decks.size(), [&](std::size_t i) {
        const Row& r = *decks[i];
        const Outcome none;
        const Outcome& base = r.expect == "work" ? bases.at(base_key(r)) : none;
        const Outcome got = run_deck(r, true, top / r.keyword);
        const std::string why = check(r, got, base);
        verdicts[i] = why;
        if (why.empty()) fs::remove_all(top / r.keyword);
    });
    for (std::size_t i = 0; i < decks.size(); ++i)
        EXPECT_TRUE(verdicts[i].empty())
            << decks[i]->keyword << " (" << decks[i]->expect << "): " << verdicts[i] << "; run folder "
            << (top / decks[i]->keyword).string();
    if (!HasFailure()) fs::remove_all(top);
}

INSTANTIATE_TEST_SUITE_P(Keywords, KeywordDecks, ::testing::Range(0, kParts));

} // namespace
