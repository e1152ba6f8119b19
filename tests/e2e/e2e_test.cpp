// End-to-end cases: each folder below tests/e2e/ is one run of the program, registered as one test.
//
// A case folder holds
//   args              the command-line arguments (one line; default "4")
//   stdin.txt         the answers to the start-up prompts (optional)
//   runs              optional: several program runs in one folder, one after the other (a restart
//                     after the run that stored its data): one stdin file name a line, run in order
//                     with the same args, or with the arguments that follow the name on its line
//                     (an analysis and then the dynamic-results mode on its file); the screen is
//                     their screens one after the other, the status the first non-zero one (the
//                     runs after a failed run are not started, but for a line that begins with the
//                     word "always": a run stored and restarted where the uninterrupted run ends in
//                     an error too)
//   example           optional: the name of a folder of examples/ whose files, args and stdin.txt
//                     are used, so that the shipped examples run exactly as the README runs them
//   other files       input files, copied into a fresh run folder
//   expected/         stdout.txt (the screen), status (the exit status, default 0) and every other
//                     file the run must write, compared after masking the volatile fields (dates,
//                     clock times, CPU seconds, the run folder's path; the run's date kept as a
//                     word YYYYMMDD in the control words of a work-space dump stands in a golden
//                     as YYYYMMDD): the text to the letter,
//                     integers exactly and printed reals within the round-off of their row
//                     (golden_compare.hpp), so that a golden holds on every BLAS kernel and CPU
//   repeat            optional: names of files written by the run; the case is run a second time
//                     in a fresh folder and each file must come out the same, byte for byte apart
//                     from the dates, clock times and CPU seconds (a run is deterministic)
//   goldens_optimised_only
//                     optional, empty: the sanitizer build (other optimisation, other rounding)
//                     checks status and anchors but not the goldens, for a path past buckling
//                     whose events follow the rounding
//   numeric           optional: "rel TOL" widens the real comparison by TOL (relative), for a case
//                     that needs more than round-off; the case says why
//   masks             optional: lines "FILE | REGEX | REASON"; the lines of FILE ("stdout" for the
//                     screen) that match REGEX as a whole are left out of its golden comparison, in
//                     the golden and in the run alike: figures that are ratios of round-off by the
//                     program's own definition (iteration norms measured against a load increment
//                     of zero), whose count may differ too. REASON says why; the case anchors the
//                     state those lines stand for instead.
//   anchors.txt       hand-checked facts, one a line, "FILE | KIND | ... | SOURCE" with KIND
//                       contains   | TEXT                           the file holds TEXT
//                       line       | REGEX                          a whole line matches REGEX
//                       value      | REGEX(one group) | X | TOL     the captured number is X within TOL
//                       same-array | FILE2 | NAMES [| rel R]       every array of NAMES (blank-separated)
//                                  has the same values in the work-space dumps FILE and FILE2: the
//                                  same dumped numbers, or with "rel R" numbers that differ by at
//                                  most R times the largest magnitude of the array
//                       same-from  | FILE2 | REGEX                 the lines of FILE from its last line that
//                                  matches REGEX to its end are, one by one, the lines of FILE2 from
//                                  its first such line (dates, clock times and CPU seconds masked),
//                                  compared as a golden is: a restarted run's listing, to which the
//                                  restart appended, against the run it must repeat (the masks
//                                  of FILE leave their lines out of both)
//                       within     | REGEX(one group) | FILE2 | rel R   the lines of FILE and of FILE2 that
//                                  match REGEX are as many, and the number captured from each line of
//                                  FILE is that of the same line of FILE2 within R times the largest
//                                  of FILE2's: a run against another run of the same model
//                       count      | REGEX | MIN | MAX           MIN to MAX lines match REGEX
//                       balance    | LOADS | TOL                   every step results page of the
//                                  listing FILE balances: its total reactions against the load of
//                                  its level, "c: hx hy hz / ux uy uz; ..." giving for load
//                                  combination c the load held from earlier combinations and the
//                                  load per unit level (global forces), within TOL of the largest
//                                  applied component and the rounding of the print; a page after
//                                  the warning of a step that did not converge is exempt
//                     FILE is "stdout" for the screen. Every case needs at least one anchor.
// ZERIN_E2E_WRAP=CMD runs the program as "CMD zerin ARGS" (a checker such as valgrind, whose error
// exit then fails the case on its status).
// The sanitized program's runs are forked from one start of it (program_runs.hpp); ZERIN_E2E_FORK=0
// starts each afresh.
// ZERIN_E2E_ACCEPT=1 writes the actual outputs into expected/ when the case's anchors all hold (a
// failed anchor leaves expected/ as it was); accept a golden only after its diff has been read.
// ZERIN_E2E_ROOT=DIR takes the case folders from DIR instead of tests/e2e/ (the runner's own test).
// ZERIN_E2E_SHARD=I/N runs shard I of the N that the cases are dealt into by their costs
// (case_shards.hpp; the costs in case_costs.txt of the cases' folder); the ctests test_e2e_0 ... do.
// ZERIN_E2E_KERNEL=K runs the cases whose goldens hold iteration tables or events (hinges, yields,
// unloadings, steps not converged: where round-off can decide a line rather than move a digit) with
// OpenBLAS's kernel K (OPENBLAS_CORETYPE=K for the program) against the same goldens and anchors: a
// golden that holds round-off, or an event decided by it, fails under some kernel. Nothing runs when
// the processor cannot execute K's instructions or K is the kernel the run without it already uses;
// the goldens are never written in this mode.
#include "balance_check.hpp"
#include "case_shards.hpp"
#include "golden_compare.hpp"
#include "program_runs.hpp"
#include "run_texts.hpp"

#include "support/test_paths.hpp"

#include "platform/blas_threads.hpp"

#include <gtest/gtest.h>

#include <cblas.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <strings.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kTop = fs::path(ZERIN_TEST_DATA).parent_path().parent_path();

// Whether the cases run under another BLAS kernel than the machine's own (ZERIN_E2E_KERNEL).
bool kernel_mode() {
    const char* k = std::getenv("ZERIN_E2E_KERNEL");
    return k != nullptr && *k != '\0';
}

using zerin::e2e::slurp;
using zerin::e2e::trim;

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep)) out.push_back(trim(cur));
    return out;
}

using zerin::e2e::text_lines;
const auto& lines_of = text_lines;

// The run's date as the program keeps it in its control words (YYYYMMDD, local time, shown by the
// work-space dumps): today's, and yesterday's for a run that began before midnight.
const std::vector<std::string>& run_dates() {
    static const std::vector<std::string> dates = [] {
        std::vector<std::string> d;
        const std::time_t now = std::time(nullptr);
        for (std::time_t t : {now, now - 86400}) {
            std::tm tm{};
            localtime_r(&t, &tm);
            char buf[16];
            std::strftime(buf, sizeof buf, "%Y%m%d", &tm);
            d.emplace_back(buf);
        }
        return d;
    }();
    return dates;
}

// S with the run's date standing as a word of its own written YYYYMMDD.
std::string date_words_masked(std::string s) {
    auto blank = [&](std::size_t i) { return i >= s.size() || s[i] == ' ' || s[i] == '\n' || s[i] == '\r'; };
    for (const std::string& date : run_dates())
        for (std::size_t p = s.find(date); p != std::string::npos; p = s.find(date, p + date.size()))
            if ((p == 0 || blank(p - 1)) && blank(p + date.size())) s.replace(p, date.size(), "YYYYMMDD");
    return s;
}

// S with the run folder's path written <RUN>.
std::string run_dir_masked(std::string s, const std::string& run_dir) {
    for (std::size_t p = s.find(run_dir); !run_dir.empty() && p != std::string::npos; p = s.find(run_dir, p))
        s.replace(p, run_dir.size(), "<RUN>");
    return s;
}

// S with the run folder's path as <RUN>, the run's date standing as a word of its own as YYYYMMDD
// (a golden holds YYYYMMDD there), and the volatile fields of mask_volatile masked.
std::string mask(const std::string& s, const std::string& run_dir) {
    return zerin::e2e::mask_volatile(date_words_masked(run_dir_masked(s, run_dir)));
}

bool as_number(const std::string& tok, double& v) {
    char* end = nullptr;
    v = std::strtod(tok.c_str(), &end);
    return !tok.empty() && end == tok.c_str() + tok.size();
}

// The values of array NAME in a work-space dump: the numbers after its "Array name:" line and its
// three lines of book-keeping (size, number, position), up to the next array. Empty when absent.
std::vector<std::string> dumped_array(const std::string& dump, const std::string& name) {
    std::vector<std::string> values;
    bool in = false;
    int skip = 0;
    for (const std::string& l : lines_of(dump)) {
        if (l.rfind("Array name:", 0) == 0) {
            if (in) break;
            std::istringstream h(l.substr(11));
            std::string n;
            h >> n;
            in = n == name;
            skip = 3;
            continue;
        }
        if (!in) continue;
        if (skip > 0) {
            --skip;
            continue;
        }
        std::istringstream v(l);
        for (std::string t; v >> t;) values.push_back(t);
    }
    return values;
}

// The literal text every match of PATTERN starts with (empty when there is none to rely on): its
// leading characters up to the first special one, an escaped newline, tab or punctuation counted as
// the character itself, less a character that a quantifier allowing none of it follows.
std::string literal_prefix(const std::string& pattern) {
    if (pattern.find('|') != std::string::npos) return {};
    const std::string special = "^$.|?*+()[]{}";
    std::string lit;
    for (std::size_t i = 0; i < pattern.size();) {
        char ch = pattern[i];
        std::size_t next = i + 1;
        if (ch == '\\') {
            if (next >= pattern.size()) break;
            const char e = pattern[next];
            if (e == 'n')
                ch = '\n';
            else if (e == 't')
                ch = '\t';
            else if (std::isalnum(static_cast<unsigned char>(e)) == 0)
                ch = e;
            else
                break; // a class, an assertion or a back reference
            next = i + 2;
        } else if (special.find(ch) != std::string::npos) {
            break;
        }
        if (next < pattern.size() && std::string("?*{").find(pattern[next]) != std::string::npos) break;
        lit += ch;
        i = next;
    }
    return lit;
}

// The text every whole line that PATTERN matches holds: the literal prefix of what follows its
// leading run of any characters or white space (empty when there is none to rely on). A line without
// it is no match, and the backtracking matcher is not run on it.
std::string required_text(const std::string& pattern) {
    if (pattern.find('|') != std::string::npos) return {};
    std::size_t i = 0;
    for (bool more = true; more;) {
        more = false;
        for (const char* lead : {"^", ".*", ".+", "\\s*", "\\s+", "\\s"})
            if (pattern.compare(i, std::strlen(lead), lead) == 0) {
                i += std::strlen(lead);
                more = true;
                break;
            }
    }
    return literal_prefix(pattern.substr(i));
}

// A pattern matched against whole lines, its required text looked for first.
struct LineRegex {
    explicit LineRegex(const std::string& pattern) : re(pattern), need(required_text(pattern)) {}
    bool matches(const std::string& l) const {
        return (need.empty() || l.find(need) != std::string::npos) && std::regex_match(l, re);
    }
    bool matches(const std::string& l, std::smatch& m) const {
        return (need.empty() || l.find(need) != std::string::npos) && std::regex_match(l, m, re);
    }
    std::regex re;
    std::string need;
};

// std::regex_search over TEXT, started only where the pattern's literal prefix occurs: the same
// (leftmost) match, without running the backtracking matcher from every character of a dump of
// megabytes.
bool search_from_prefix(const std::string& text, std::smatch& m, const std::regex& re,
                        const std::string& pattern) {
    const std::string lit = literal_prefix(pattern);
    if (lit.empty()) return std::regex_search(text, m, re);
    for (std::size_t p = text.find(lit); p != std::string::npos; p = text.find(lit, p + 1)) {
        auto flags = std::regex_constants::match_continuous;
        if (p > 0) flags |= std::regex_constants::match_prev_avail;
        if (std::regex_search(text.begin() + static_cast<std::ptrdiff_t>(p), text.end(), m, re, flags))
            return true;
    }
    return false;
}

// Empty when array NAME holds the same values in dumps A and B (within REL of its largest magnitude
// when REL > 0), else where they first differ.
std::string same_array(const std::string& a, const std::string& b, const std::string& name, double rel) {
    const std::vector<std::string> x = dumped_array(a, name), y = dumped_array(b, name);
    if (x.empty() || y.empty()) return "array " + name + " is not in both dumps";
    if (x.size() != y.size()) return "array " + name + " has a different length";
    double top = 0;
    for (const std::string& t : x) {
        double v;
        if (as_number(t, v)) top = std::max(top, std::fabs(v));
    }
    for (std::size_t k = 0; k < x.size(); ++k) {
        if (x[k] == y[k]) continue;
        double u, v;
        if (rel > 0 && as_number(x[k], u) && as_number(y[k], v) && std::fabs(u - v) <= rel * top) continue;
        return "array " + name + " value " + std::to_string(k + 1) + ": " + x[k] + " against " + y[k];
    }
    return {};
}

// With ZERIN_CPU_NOTES set (scripts/test), each case appends "CASE KERNEL SECONDS" to the file
// $ZERIN_CPU_NOTES.cases: the CPU time (user and system) of the program runs it made (every process
// the runner waited for while the case ran), KERNEL "-" when the machine's own BLAS kernel ran them.
// scripts/test lists the costliest cases from these lines: where the minutes of the e2e runs go.
// The runs forked from the sanitized program's fork server (program_runs.hpp) count too.
class CaseCpuNote {
public:
    explicit CaseCpuNote(std::string name) : name_(std::move(name)), start_(children_seconds()) {}
    CaseCpuNote(const CaseCpuNote&) = delete;
    CaseCpuNote& operator=(const CaseCpuNote&) = delete;
    ~CaseCpuNote() {
        const char* notes = std::getenv("ZERIN_CPU_NOTES");
        if (notes == nullptr || *notes == '\0') return;
        const char* k = std::getenv("ZERIN_E2E_KERNEL");
        std::ofstream(std::string(notes) + ".cases", std::ios::app)
            << name_ << ' ' << (kernel_mode() ? k : "-") << ' ' << children_seconds() - start_ << '\n';
    }

private:
    static double children_seconds() {
        rusage u{};
        getrusage(RUSAGE_CHILDREN, &u);
        return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
               1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) +
               zerin::e2e::forked_cpu_seconds();
    }
    std::string name_;
    double start_;
};

class E2ECase : public ::testing::Test {
public:
    explicit E2ECase(fs::path dir) : dir_(std::move(dir)) {}

    /// What one run of the case left: its folder, exit status, screen and error stream.
    struct Run {
        fs::path dir;
        int status = 0;
        std::string out, err;
    };

    /// Lays out a fresh run folder named after the case and TAG and runs the program in it, one
    /// program run after the other (the case's "runs", or its stdin.txt).
    Run run_case(const std::string& tag) {
        Run r;
        fs::path src = dir_;
        if (fs::exists(dir_ / "example")) src = kTop / "examples" / trim(slurp(dir_ / "example"));
        r.dir = fs::temp_directory_path() /
                ("zerin_e2e_" + dir_.filename().string() + tag + "_" + std::to_string(::getpid()));
        fs::remove_all(r.dir);
        fs::create_directories(r.dir);
        for (const fs::path& from : {src, dir_}) {
            for (auto& e : fs::directory_iterator(from)) {
                std::string n = e.path().filename().string();
                if (n == "expected" || n == "anchors.txt" || n == "example" || n == "numeric" ||
                    n == "goldens_optimised_only" || n == "repeat" || n == "masks")
                    continue;
                fs::copy(e.path(), r.dir / n,
                         fs::copy_options::overwrite_existing | fs::copy_options::recursive);
            }
        }
        std::string args = fs::exists(r.dir / "args") ? trim(slurp(r.dir / "args")) : "4";
        // each run: its stdin file and its arguments
        std::vector<std::pair<std::string, std::string>> inputs;
        std::vector<bool> always; // the run is started after a failed run too
        if (fs::exists(dir_ / "runs")) {
            for (const std::string& l : lines_of(slurp(dir_ / "runs"))) {
                std::string t = trim(l);
                const bool any = t.starts_with("always ");
                if (any) t = trim(t.substr(7));
                if (t.empty()) continue;
                always.push_back(any);
                const std::size_t gap = t.find_first_of(" \t");
                if (gap == std::string::npos)
                    inputs.emplace_back(t, args);
                else
                    inputs.emplace_back(t.substr(0, gap), trim(t.substr(gap)));
            }
            EXPECT_FALSE(inputs.empty()) << "the file runs names no run: " << dir_;
        } else {
            inputs.emplace_back(fs::exists(r.dir / "stdin.txt") ? "stdin.txt" : "/dev/null", args);
        }

        // ZERIN_E2E_WRAP runs the program under a tool (scripts/memcheck: valgrind).
        const char* wrap = std::getenv("ZERIN_E2E_WRAP");
        const std::string wrapper =
            wrap != nullptr && *wrap != '\0' ? std::string(wrap) + " " : std::string();
        for (std::size_t k = 0; k < inputs.size(); ++k) {
            if (r.status != 0 && !(k < always.size() && always[k])) break;
            const auto& [in, run_args] = inputs[k];
            const int status = zerin::e2e::run_program(
                {r.dir, run_args, in, "zerin_stdout.txt", "zerin_stderr.txt", 0, wrapper});
            if (r.status == 0) r.status = status;
            r.out += slurp(r.dir / "zerin_stdout.txt");
            r.err += slurp(r.dir / "zerin_stderr.txt");
        }
        std::ofstream(r.dir / "zerin_stdout.txt", std::ios::binary) << r.out;
        return r;
    }

    void TestBody() override {
        const CaseCpuNote note(dir_.filename().string());
        Run first = run_case("");
        if (HasFatalFailure()) return;
        const fs::path run = first.dir;
        const int status = first.status;
        const std::string& out = first.out;
        const std::string& err = first.err;
        const std::string rd = run.string();

        // -- a second run gives the same files (the case's "repeat" names them) --
        if (fs::exists(dir_ / "repeat") && !kernel_mode()) {
            Run again = run_case("_again");
            EXPECT_EQ(again.status, status);
            std::istringstream names(slurp(dir_ / "repeat"));
            for (std::string n; names >> n;) {
                const std::string why =
                    zerin::e2e::same_output(slurp(run / n), slurp(again.dir / n), rd, again.dir.string());
                EXPECT_TRUE(why.empty()) << n << " differs between two runs of the same input: " << why;
            }
            if (!HasFailure()) fs::remove_all(again.dir);
        }

        // -- anchors --
        ASSERT_TRUE(fs::exists(dir_ / "anchors.txt")) << "every case needs anchors.txt: " << dir_;
        int anchors = 0;
        std::map<std::string, std::string> files; // each file read once for all its anchors
        auto file_text = [&](const std::string& name) -> const std::string& {
            auto it = files.find(name);
            if (it == files.end()) it = files.emplace(name, slurp(run / name)).first;
            return it->second;
        };
        for (const std::string& raw : lines_of(slurp(dir_ / "anchors.txt"))) {
            std::string line = trim(raw);
            if (line.empty() || line[0] == '#') continue;
            auto f = split(line, '|');
            ASSERT_GE(f.size(), 4u) << "bad anchor: " << line;
            ++anchors;
            const std::string& text = f[0] == "stdout" ? out : file_text(f[0]);
            auto unescape = [](std::string s) {
                for (std::size_t p = s.find("\\n"); p != std::string::npos; p = s.find("\\n", p))
                    s.replace(p, 2, "\n");
                return s;
            };
            if (f[1] == "contains") {
                EXPECT_NE(text.find(unescape(f[2])), std::string::npos) << "anchor: " << line;
            } else if (f[1] == "line") {
                const LineRegex re(f[2]);
                bool hit = false;
                for (const std::string& l : lines_of(text)) hit = hit || re.matches(l);
                EXPECT_TRUE(hit) << "anchor: " << line;
            } else if (f[1] == "value") {
                ASSERT_GE(f.size(), 6u) << "bad anchor: " << line;
                std::smatch m;
                std::regex re(f[2]);
                ASSERT_TRUE(search_from_prefix(text, m, re, f[2]) && m.size() > 1)
                    << "anchor not found: " << line;
                EXPECT_NEAR(std::atof(m[1].str().c_str()), std::atof(f[3].c_str()), std::atof(f[4].c_str()))
                    << "anchor: " << line;
            } else if (f[1] == "same-array") {
                ASSERT_GE(f.size(), 5u) << "bad anchor: " << line;
                double rel = 0;
                if (f.size() >= 6) {
                    auto t = split(f[4], ' ');
                    ASSERT_TRUE(t.size() == 2 && t[0] == "rel" && as_number(t[1], rel))
                        << "bad anchor: " << line;
                }
                const std::string& other = file_text(f[2]);
                std::istringstream names(f[3]);
                for (std::string name; names >> name;) {
                    const std::string diff = same_array(text, other, name, rel);
                    EXPECT_TRUE(diff.empty()) << "anchor: " << line << "\n  " << diff;
                }
            } else if (f[1] == "same-from") {
                ASSERT_GE(f.size(), 5u) << "bad anchor: " << line;
                const LineRegex re(f[3]);
                // the case's masks of FILE leave the same lines out of both listings
                const std::vector<std::string> mine =
                    lines_of(drop_masked(zerin::e2e::mask_volatile(text), f[0]));
                const std::vector<std::string> theirs =
                    lines_of(drop_masked(zerin::e2e::mask_volatile(file_text(f[2])), f[0]));
                std::size_t from = mine.size(), at = theirs.size();
                for (std::size_t k = 0; k < mine.size(); ++k)
                    if (re.matches(mine[k])) from = k;
                for (std::size_t k = theirs.size(); k-- > 0;)
                    if (re.matches(theirs[k])) at = k;
                ASSERT_TRUE(from < mine.size() && at < theirs.size()) << "anchor line not found: " << line;
                ASSERT_LE(mine.size() - from, theirs.size() - at)
                    << "anchor: " << line << "\n  " << f[0] << " goes on beyond " << f[2];
                // compared as a golden is: the same text, the reals within the round-off of their
                // row (a BLAS kernel that sums in another order may move a near-zero value)
                std::string a, b;
                for (std::size_t k = 0; from + k < mine.size(); ++k) {
                    a += theirs[at + k] + "\n";
                    b += mine[from + k] + "\n";
                }
                const std::string why = zerin::e2e::compare_text(a, b);
                EXPECT_TRUE(why.empty()) << "anchor: " << line << "\n  after the anchor line, " << why;
            } else if (f[1] == "within") {
                // the lines that match the pattern in this file against the same lines of another
                // run's file: as many lines, the value of each within REL of the largest of the other's
                ASSERT_GE(f.size(), 6u) << "bad anchor: " << line;
                double rel = 0;
                auto t = split(f[4], ' ');
                ASSERT_TRUE(t.size() == 2 && t[0] == "rel" && as_number(t[1], rel)) << "bad anchor: " << line;
                const LineRegex re(f[2]);
                auto values = [&](const std::string& txt) {
                    std::vector<double> v;
                    std::smatch m;
                    for (const std::string& l : lines_of(txt))
                        if (re.matches(l, m) && m.size() > 1)
                            v.push_back(std::atof(m[1].str().c_str()));
                    return v;
                };
                const std::vector<double> mine = values(text), theirs = values(file_text(f[3]));
                ASSERT_EQ(mine.size(), theirs.size()) << "anchor: " << line;
                ASSERT_FALSE(mine.empty()) << "anchor not found: " << line;
                double top = 0;
                for (const double v : theirs) top = std::max(top, std::fabs(v));
                for (std::size_t k = 0; k < mine.size(); ++k)
                    EXPECT_NEAR(mine[k], theirs[k], rel * top) << "anchor: " << line << "\n  match " << k + 1;
            } else if (f[1] == "count") {
                ASSERT_GE(f.size(), 6u) << "bad anchor: " << line;
                const LineRegex re(f[2]);
                int n = 0;
                for (const std::string& l : lines_of(text)) n += re.matches(l) ? 1 : 0;
                EXPECT_GE(n, std::atoi(f[3].c_str())) << "anchor: " << line;
                EXPECT_LE(n, std::atoi(f[4].c_str())) << "anchor: " << line;
            } else if (f[1] == "balance") {
                ASSERT_GE(f.size(), 5u) << "bad anchor: " << line;
                int checked = 0;
                const std::string why =
                    zerin::e2e::balance_failure(text, f[2], std::atof(f[3].c_str()), checked);
                EXPECT_TRUE(why.empty()) << "anchor: " << line << "\n  " << why;
            } else {
                ADD_FAILURE() << "unknown anchor kind: " << line;
            }
        }
        EXPECT_GT(anchors, 0) << "every case needs at least one anchor";

        // -- goldens --
        double rel = 0;
        if (fs::exists(dir_ / "numeric")) {
            auto f = split(trim(slurp(dir_ / "numeric")), ' ');
            if (f.size() == 2 && f[0] == "rel") rel = std::atof(f[1].c_str());
        }
        fs::path exp = dir_ / "expected";
        // Accept mode: the goldens take the run's outputs only when every anchor held (the anchors
        // above were checked first); a failed anchor leaves expected/ as it was.
        if (std::getenv("ZERIN_E2E_ACCEPT") != nullptr && !kernel_mode()) {
            if (HasFailure()) {
                ADD_FAILURE() << "expected/ left unchanged: the run failed its anchors";
                return;
            }
            fs::create_directories(exp);
            // the run folder's path goes in as <RUN>, as the comparison masks it: a golden holding
            // the folder of the run that was accepted would fail in any other
            std::ofstream(exp / "stdout.txt", std::ios::binary) << run_dir_masked(out, rd);
            std::ofstream(exp / "status") << status << "\n";
            for (auto& e : fs::directory_iterator(exp)) {
                std::string n = e.path().filename().string();
                // the run's date as a word (a dump's control words) goes in as YYYYMMDD: a golden
                // holding the day it was accepted would fail the day after
                if (n != "stdout.txt" && n != "status" && fs::exists(run / n))
                    std::ofstream(e.path(), std::ios::binary)
                        << date_words_masked(run_dir_masked(slurp(run / n), rd));
            }
        }
        int want_status = fs::exists(exp / "status") ? std::atoi(slurp(exp / "status").c_str()) : 0;
        EXPECT_EQ(status, want_status) << "stderr: " << err;
        ASSERT_TRUE(fs::exists(exp / "stdout.txt")) << "no expected/stdout.txt in " << dir_;
        // A case whose path past an instability follows the optimiser's rounding (other events
        // at other steps) holds its goldens in the optimised build only; its status and anchors
        // hold in both builds.
        if (zerin::testing::program_sanitized() && fs::exists(dir_ / "goldens_optimised_only")) {
            if (!HasFailure()) fs::remove_all(run);
            return;
        }
        for (auto& e : fs::directory_iterator(exp)) {
            std::string n = e.path().filename().string();
            if (n == "status") continue;
            fs::path actual = n == "stdout.txt" ? run / "zerin_stdout.txt" : run / n;
            if (!fs::exists(actual)) {
                ADD_FAILURE() << "the run did not write " << n;
                continue;
            }
            const std::string key = n == "stdout.txt" ? "stdout" : n;
            std::string diff = zerin::e2e::compare_text(drop_masked(mask(slurp(e.path()), rd), key),
                                                        drop_masked(mask(slurp(actual), rd), key), rel);
            EXPECT_TRUE(diff.empty()) << n << ": " << diff;
        }
        if (!HasFailure()) fs::remove_all(run);
    }

private:
    /// TEXT without its lines that a mask of the case names for FILE.
    std::string drop_masked(const std::string& text, const std::string& file) {
        if (!fs::exists(dir_ / "masks")) return text;
        std::vector<LineRegex> res;
        for (const std::string& l : lines_of(slurp(dir_ / "masks"))) {
            const std::string t = trim(l);
            if (t.empty() || t[0] == '#') continue;
            const std::vector<std::string> f = split(t, '|');
            if (f.size() < 3 || f[2].empty()) {
                ADD_FAILURE() << "bad mask (FILE | REGEX | REASON): " << l;
                continue;
            }
            if (f[0] == file) res.emplace_back(f[1]);
        }
        if (res.empty()) return text;
        std::string kept;
        for (const std::string& l : lines_of(text)) {
            if (std::any_of(res.begin(), res.end(),
                            [&](const LineRegex& re) { return re.matches(l); }))
                continue;
            kept += l;
            kept += '\n';
        }
        return kept;
    }

    fs::path dir_;
};

// Whether the goldens of case DIR hold lines that round-off can decide: an iteration table, an event
// line of the step table (element, event, position) or a step that did not converge.
bool holds_decided_lines(const fs::path& DIR) {
    static const std::regex event(" {30,}[0-9]+ +[A-Z][A-Za-z]{3,5} +[A-Z0-9]+ *");
    if (!fs::exists(DIR / "expected")) return false;
    for (auto& e : fs::directory_iterator(DIR / "expected")) {
        const std::string text = slurp(e.path());
        if (text.find("ITER.  LOAD LEVEL") != std::string::npos ||
            text.find("NOT CONVERGED") != std::string::npos)
            return true;
        for (const std::string& l : lines_of(text))
            if (l.size() > 30 && std::regex_match(l, event)) return true;
    }
    return false;
}

// Why OpenBLAS's kernel K cannot give a second opinion here (empty when it can): an unknown name, a
// processor without its instructions (it would stop on an illegal instruction), or the kernel the
// program uses already without OPENBLAS_CORETYPE=K.
std::string kernel_unusable(const std::string& K) {
    struct Kernel {
        const char* name;
        bool usable;
    };
    __builtin_cpu_init();
    const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512cd") &&
                        __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
                        __builtin_cpu_supports("avx512vl");
    const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    const Kernel kernels[] = {{"Prescott", __builtin_cpu_supports("sse3") != 0},
                              {"Nehalem", __builtin_cpu_supports("sse4.2") != 0},
                              {"Sandybridge", __builtin_cpu_supports("avx") != 0},
                              {"Haswell", avx2},
                              {"Zen", avx2},
                              {"SkylakeX", avx2 && avx512}};
    for (const Kernel& k : kernels) {
        if (strcasecmp(k.name, K.c_str()) != 0) continue;
        if (!k.usable) return "this processor lacks its instructions";
        const char* mine = openblas_get_corename();
        if (mine != nullptr && strcasecmp(mine, k.name) == 0)
            return "the cases run with it already (OpenBLAS's own choice here)";
        return {};
    }
    return "not a kernel the runner knows (Prescott, Nehalem, Sandybridge, Haswell, Zen, SkylakeX)";
}

// The anchors' shortcuts never change what a pattern finds: a line without the required text cannot
// match it, and a search from the literal prefix finds the leftmost match the plain search finds. A
// shortcut that asked for text a match does not hold would let a "count ... | 0 | 0" anchor pass.
TEST(E2EPatterns, ShortcutsFindWhatThePlainRegexFinds) {
    const struct {
        const char* pattern;
        const char* prefix; // literal_prefix
        const char* need;   // required_text
    } patterns[] = {
        {R"(\n +1 +15 +14\.346 +\S+ +(\S+))", "\n ", "\n "},
        {R"(.*\*\*\* LOAD STEP +80 GOES ON.*)", "", "*** LOAD STEP "},
        {R"(\s*Peak: highest load level :\s+(\S+)\s*)", "", "Peak: highest load level :"},
        {R"(^\s+\d+\s+10\.000\s.*$)", "", ""},
        {R"(Load step\s+(\d+))", "Load step", "Load step"},
        {R"(ab?c)", "a", "a"},
        {R"(ab{2}c)", "a", "a"},
        {R"(ab+c)", "ab", "ab"},
        {R"(a\.b\(c\))", "a.b(c)", "a.b(c)"},
        {R"(\s?x)", "", ""},
        {R"(.*?x)", "", ""},
        {R"((?:PEAK +\S+; )?THE STRUCTURE)", "", ""},
        {R"(x|y)", "", ""},
        {R"(\bword)", "", ""},
    };
    const char* lines[] = {
        "   1   15   14.346   0.1   -7.7E-03",
        "  *** LOAD STEP   80 GOES ON UNDER LOAD CONTROL ***",
        "  Peak: highest load level :      58.4511",
        "           27     10.000   7.222   0.000E+00",
        "  Load step   12 /  13",
        "ac", "abc", "abbc", "a.b(c)", "x", " x", "zz x", "THE STRUCTURE", "PEAK 1; THE STRUCTURE", "y",
        "word", "a word", "",
    };
    std::string text;
    for (const char* l : lines) text += std::string(l) + "\n";
    for (const auto& p : patterns) {
        EXPECT_EQ(literal_prefix(p.pattern), p.prefix) << p.pattern;
        EXPECT_EQ(required_text(p.pattern), p.need) << p.pattern;
        const std::regex re(p.pattern);
        const LineRegex line_re(p.pattern);
        for (const char* l : lines) {
            const std::string s(l);
            EXPECT_EQ(line_re.matches(s), std::regex_match(s, re)) << p.pattern << " on [" << l << "]";
        }
        std::smatch plain, fast;
        const bool found = std::regex_search(text, plain, re);
        EXPECT_EQ(search_from_prefix(text, fast, re, p.pattern), found) << p.pattern;
        if (found && !fast.empty()) {
            EXPECT_EQ(fast[0].first - text.cbegin(), plain[0].first - text.cbegin()) << p.pattern;
            EXPECT_EQ(fast.str(), plain.str()) << p.pattern;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // The library this runner links narrows each process that has no OPENBLAS_NUM_THREADS to one
    // processor before the libraries start (platform/blas_threads.cpp) and gives them back in
    // blas_default_threads. The program calls it at entry; the runner must as well: its runs inherit
    // its processors, and without it every shard's runs (all the e2e ctests of a ctest -j run) and
    // every run it starts shared the first processor.
    zerin::blas_default_threads();
    ::testing::InitGoogleTest(&argc, argv);
    if (kernel_mode()) {
        const std::string k = std::getenv("ZERIN_E2E_KERNEL");
        const std::string why = kernel_unusable(k);
        if (!why.empty()) {
            std::printf("end-to-end cases under OpenBLAS's %s kernel: not run: %s\n", k.c_str(), why.c_str());
            return why.rfind("not a kernel", 0) == 0 ? 1 : 0;
        }
        ::setenv("OPENBLAS_CORETYPE", k.c_str(), 1);
    }
    const char* other_root = std::getenv("ZERIN_E2E_ROOT");
    const fs::path root =
        other_root != nullptr && *other_root != '\0' ? fs::path(other_root) : kTop / "tests" / "e2e";
    std::vector<fs::path> cases;
    for (auto& e : fs::directory_iterator(root))
        if (e.is_directory()) cases.push_back(e.path());
    std::sort(cases.begin(), cases.end());
    // ZERIN_E2E_SHARD=I/N: the runner takes shard I of the N that the cases are dealt into by their
    // costs (case_shards.hpp, case_costs.txt); without it, every case (GoogleTest's own sharding,
    // GTEST_TOTAL_SHARDS, splits them by their place, as for the runs under other kernels).
    std::vector<int> shard_of(cases.size(), 0);
    int my_shard = 0;
    const char* shard_text = std::getenv("ZERIN_E2E_SHARD");
    if (shard_text != nullptr && *shard_text != '\0') {
        const auto shard = zerin::e2e::parse_case_shard(shard_text);
        if (!shard) {
            std::printf("ZERIN_E2E_SHARD=%s is not I/N with 0 <= I < N\n", shard_text);
            return 1;
        }
        int bad = 0;
        const auto costs = zerin::e2e::read_case_costs(root / "case_costs.txt", bad);
        if (bad != 0) {
            std::printf("%s line %d is not a case name and its CPU seconds\n",
                        (root / "case_costs.txt").c_str(), bad);
            return 1;
        }
        std::vector<std::string> names;
        for (const fs::path& c : cases) names.push_back(c.filename().string());
        shard_of = zerin::e2e::assign_case_shards(names, costs, shard->second);
        my_shard = shard->first;
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const fs::path& c = cases[i];
        if (shard_of[i] != my_shard) continue;
        if (kernel_mode() && !holds_decided_lines(c)) continue;
        ::testing::RegisterTest("E2E", c.filename().string().c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                [c]() -> ::testing::Test* { return new E2ECase(c); });
    }
    return RUN_ALL_TESTS();
}
