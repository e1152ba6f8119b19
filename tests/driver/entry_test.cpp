// The entry function as a user meets it: command lines, messages, exit codes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

struct RunResult {
    std::string out;
    int status;
};

// Runs the program through the shell with stdin from /dev/null; returns stdout and exit status.
RunResult run(const std::string& args, const std::string& prefix = "") {
    std::string cmd = prefix + "\"" + std::string(ZERIN_EXE) + "\" " + args + " </dev/null 2>/dev/null";
    RunResult r{{}, -1};
    std::FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

struct EntryCase {
    const char* args;
    std::string expected; // whole stdout
    int status;           // exit status as the shell sees it (8 bits)
};

void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << "zerin " << c.args;
}

// Exit status of an analysis whose input ends before the control file is named: -200 in 8 bits.
constexpr int kNoInput = 56;

// The dynamic-results mode without answers: the banner, the prompt for the prefix and the end of
// the input named.
std::string dynres_without_answers() {
    const std::string dashes = std::string(48, '-') + "\n";
    return "\n\n" + dashes + dashes + dashes + "-----            D Y N R E S              ------\n" +
           "-----      Extracts Time Histories        ------\n" +
           "-----               from                  ------\n" +
           "-----           ZERIN.dyn  files.         ------\n" +
           "-----   Version 1.6 / Dec 04, 2009        ------\n" + dashes + dashes + dashes +
           " Give DYN File Name Prefix         :  \n" +
           "  *** ERROR: end of input, no answer to : Give DYN File Name Prefix\n" +
           "\n Return value from ZERIN: -1 \n";
}
const std::string kDynresNoAnswers = dynres_without_answers();
// The soil-data converter without answers: its first prompt, the end of the input named, and the
// entry's report of the -1 it returns (no analysis listing was opened, so no pointer to one).
const std::string kSoilNoAnswers = " New or Old KALDUN data  /New/ ? \n"
                                   "***Error: No answer (end of input) to: New or Old KALDUN data  /New/\n"
                                   "\n Return value from ZERIN: -1 \n";

const std::string kUsageLines =
    "\n Usage: zerin [size]            analysis; size = work space in million 4-byte words (default "
    "100)"
    "\n        zerin dynres [size]      results of a dynamic run (the \".dyn\" file)"
    "\n        zerin soil [size]        converts a KALDUN soil data file"
    "\n        zerin convert [size]     model conversion (not built) \n";

std::string usage(const std::string& arg) {
    return "\n Unknown first argument: " + arg + " \n" + kUsageLines;
}

// A size that gives no work space: what is wrong, what the size is, the command lines; no run.
std::string bad_size(const std::string& arg, const std::string& why) {
    return "\n The work-space size (" + arg + ") " + why +
           "! \n"
           "\n The size is the work space in million 4-byte words: a positive number such as 8 (32 MB)"
           " or 0.5. \n" +
           kUsageLines;
}
const char* const kNotPositive = "is not a positive number";
// A size below one word: the program's own line with the word count, then what a size is.
std::string below_one(const std::string& words) {
    return "\n The nwiwa value (" + words +
           ") is zero or negative! \n"
           "\n The size is the work space in million 4-byte words: a positive number such as 8 (32 MB)"
           " or 0.5. \n" +
           kUsageLines;
}

class EntryTable : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryTable, PrintsExactlyAndExits) {
    const EntryCase& c = GetParam();
    RunResult r = run(c.args);
    if (c.status == kNoInput)
        // the analysis driver runs after the allocation and, without answers, ends its input phase
        EXPECT_EQ(r.out.substr(0, c.expected.size()), c.expected) << "args: " << c.args;
    else
        EXPECT_EQ(r.out, c.expected) << "args: " << c.args;
    EXPECT_EQ(r.status, c.status) << "args: " << c.args;
}

const std::string kHyphen = " -----------------------------------------------\n";

INSTANTIATE_TEST_SUITE_P(
    CommandLines, EntryTable,
    ::testing::Values(
        EntryCase{"0.5", "\n\n 0.50 million words successfully allocated \n\n", kNoInput},
        EntryCase{"4", "\n\n 4 million words successfully allocated \n\n", kNoInput},
        EntryCase{"4 95", "\n\n 4 million words successfully allocated \n\n", kNoInput},
        EntryCase{"1e0", "\n\n 1 million words successfully allocated \n\n", kNoInput},
        EntryCase{" 2 ", "\n\n 2 million words successfully allocated \n\n", kNoInput},
        // a size that is no positive number, or has text after the number, runs nothing
        EntryCase{"2abc", bad_size("2abc", kNotPositive), 255},
        EntryCase{"12abc", bad_size("12abc", kNotPositive), 255},
        EntryCase{"1e", bad_size("1e", kNotPositive), 255}, EntryCase{"0", below_one("0"), 255},
        EntryCase{"-3", below_one("-3000000"), 255},
        EntryCase{"-5", below_one("-5000000"), 255},
        // a first argument that is neither a number nor a mode word gets the usage lines
        EntryCase{"con", usage("con"), 255}, EntryCase{"--help", usage("--help"), 255},
        EntryCase{"-h", usage("-h"), 255}, EntryCase{"abc 4", usage("abc"), 255},
        EntryCase{"0.0000001", below_one("0"), 255},
        EntryCase{"nan", usage("nan"), 255}, EntryCase{"-.5", below_one("-500000"), 255},
        EntryCase{"convert 0", below_one("0"), 255},
        EntryCase{"dynamite 0", below_one("0"), 255},
        EntryCase{"dyn 3x", bad_size("3x", kNotPositive), 255},
        EntryCase{"soil abc", bad_size("abc", kNotPositive), 255},
        EntryCase{"dyn 3", "\n\n 3 million words successfully allocated \n\n" + kDynresNoAnswers, 255},
        EntryCase{"soil 2", "\n\n 2 million words successfully allocated \n\n" + kSoilNoAnswers, 255},
        EntryCase{"4 99999999999", "\n The option value (99999999999) is out of range! \n", 255},
        // a size whose word count does not fit in 64 bits is refused as given, not allocated
        EntryCase{"1e300", bad_size("1e300", "is out of range"), 255},
        EntryCase{"-1e300", below_one("-2147483648"), 255},
        EntryCase{"9.3e12", bad_size("9.3e12", "is out of range"), 255},
        // 1e12 megawords = 1e18 words fit in 64 bits: the box gives the size asked for
        EntryCase{"1e12",
                  "\a\n\n ***************************************************** "
                  "\n ******  Allocating 1000000000000 million words failed!  ****** "
                  "\n ***************************************************** \n\n",
                  255}));

TEST(Entry, DefaultSizeIsOneHundredMillionWords) {
    RunResult r = run("");
    const std::string allocated = "\n\n 100 million words successfully allocated \n\n";
    EXPECT_EQ(r.out.substr(0, allocated.size()), allocated);
    EXPECT_EQ(r.status, kNoInput);
    r = run("soil");
    EXPECT_EQ(r.out, "\n\n 100 million words successfully allocated \n\n" + kSoilNoAnswers);
}

TEST(Entry, ModeWordsSelectTheirMode) {
    const std::string vandor = "\n\n 1 million words successfully allocated \n\n" + kHyphen +
                               " --              Empty Program.               --\n" + kHyphen +
                               "\n Return value from VANDOR: 1 \n";
    for (const char* word : {"convert 1", "conv 1", "conversion 1"}) {
        RunResult r = run(word);
        EXPECT_EQ(r.out, vandor) << word;
        EXPECT_EQ(r.status, 255) << word;
    }
    RunResult r = run("dynamite 50");
    EXPECT_EQ(r.out, "\n\n 50 million words successfully allocated \n\n" + kDynresNoAnswers);
    EXPECT_EQ(r.status, 255);
}

TEST(Entry, FailedAllocationPrintsTheBox) {
#ifdef ZERIN_SANITIZE
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit this test sets";
#endif
    const std::string box = "\a\n\n ***************************************************** "
                            "\n ******  Allocating  200 million words failed!  ****** "
                            "\n ***************************************************** \n\n";
    RunResult r = run("200", "ulimit -v 300000; ");
    EXPECT_EQ(r.out, box);
    EXPECT_EQ(r.status, 255);
}

TEST(Entry, SizesBeyondA32BitWordCountAreRefusedNotWrapped) {
    // 3000 megawords do not fit a signed 32-bit word count; before the mend they wrapped.
    RunResult r = run("3000");
    EXPECT_EQ(r.out, "\a\n\n ***************************************************** "
                     "\n ******  Allocating 3000 million words failed!  ****** "
                     "\n ***************************************************** \n\n");
    EXPECT_EQ(r.status, 255);
}

// -- output lost on a full device: every lost unit is named on stderr, and a run that succeeded
// otherwise exits 74 while a run that failed keeps its own code --

struct LostOutputCase {
    const char* name;
    const char* args;
    const char* answers;  // standard input
    bool listing_on_full; // the result prefix's listing run1.out is a link to /dev/full
    const char* stderr_line;
};

void PrintTo(const LostOutputCase& c, std::ostream* os) {
    *os << c.name;
}

// The shipped small frame example.
std::filesystem::path example_dir() {
    return std::filesystem::path(ZERIN_TEST_DATA).parent_path().parent_path() / "examples" / "small_frame";
}

struct Finished {
    int status = -1;
    std::string errors; // standard error
};

// Runs the program in FOLDER with ANSWERS on standard input and standard output to OUT.
Finished run_in(const std::filesystem::path& folder, const std::string& args, const std::string& answers,
                const std::string& out) {
    std::ofstream(folder / "answers.txt", std::ios::binary) << answers;
    const std::string cmd = "cd \"" + folder.string() + "\" && \"" + std::string(ZERIN_EXE) + "\" " + args +
                            " <answers.txt >" + out + " 2>errors.txt";
    const int st = std::system(cmd.c_str());
    Finished f;
    if (WIFEXITED(st)) f.status = WEXITSTATUS(st);
    std::ifstream in(folder / "errors.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    f.errors = ss.str();
    return f;
}

// The small frame example's input files in a fresh folder NAME of the test's folder.
std::filesystem::path example_folder(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path example = example_dir();
    const fs::path run = fs::current_path() / name;
    fs::remove_all(run);
    fs::create_directories(run);
    for (const char* f : {"ctrl.fem", "frame.fem"}) fs::copy_file(example / f, run / f);
    return run;
}

class LostOutput : public ::testing::TestWithParam<LostOutputCase> {};

TEST_P(LostOutput, IsReportedAndNeverEndsAsASuccess) {
    namespace fs = std::filesystem;
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    const LostOutputCase& c = GetParam();
    // the input files of the small frame example in a scratch folder
    const fs::path run = example_folder(std::string("lost_") + c.name);

    // -- the same run with nothing lost: its own exit code, nothing on stderr --
    const Finished whole = run_in(run, c.args, c.answers, "screen.txt");
    EXPECT_EQ(whole.errors, "");

    // -- listing or screen on a full device --
    if (c.listing_on_full) {
        fs::remove(run / "run1.out");
        fs::create_symlink("/dev/full", run / "run1.out");
    }
    const Finished lost = run_in(run, c.args, c.answers, c.listing_on_full ? "screen.txt" : "/dev/full");
    EXPECT_EQ(lost.status, whole.status == 0 ? 74 : whole.status) << "own exit code " << whole.status;
    std::string want = c.stderr_line;
    const std::string here = "<RUN>";
    if (const auto p = want.find(here); p != std::string::npos) want.replace(p, here.size(), run.string());
    EXPECT_EQ(lost.errors, want + "\n");
    fs::remove_all(run);
}

const char* const kScreenFull = " *** Write failure on unit 6, file standard output: No space left on device";

INSTANTIATE_TEST_SUITE_P(
    Cases, LostOutput,
    ::testing::Values(
        LostOutputCase{"ListingOnAFullDevice", "4", "ctrl\nframe\n\nrun1\n", true,
                       " *** Write failure on unit 17, file <RUN>/run1.out: No space left on device"},
        LostOutputCase{"ScreenOfAModeOnAFullDevice", "soil 1", "", false, kScreenFull},
        LostOutputCase{"ScreenOfARunEndedByAQuitWord", "4", "ctrl\n  quit now\n", false, kScreenFull},
        LostOutputCase{"ScreenOfARunWithoutInput", "4", "", false, kScreenFull}));

// A run started with standard output closed: the null device holds descriptor 1, so no file the
// run opens takes its number; the input files stay as they were, and a screen the user closed on
// purpose is not reported as lost output.
TEST(Entry, ClosedStandardOutputIsTheNullDevice) {
    const std::filesystem::path run = example_folder("closed_stdout");
    const Finished f = run_in(run, "4", "ctrl\nframe\n\nrun1\n", "&-");
    EXPECT_EQ(f.status, 0); // the example's own end: the analysis completes
    EXPECT_EQ(f.errors, "");
    for (const char* name : {"ctrl.fem", "frame.fem"}) {
        std::ifstream a(example_dir() / name), b(run / name);
        std::stringstream sa, sb;
        sa << a.rdbuf();
        sb << b.rdbuf();
        EXPECT_EQ(sb.str(), sa.str()) << name;
    }
    std::filesystem::remove_all(run);
}

// The exit codes the cases above lean on: a quit word succeeds, a mode without answers fails with -1,
// a run without input fails with its phase error (-200 in 8 bits).
TEST(Entry, OwnExitCodesOfTheLostOutputCases) {
    namespace fs = std::filesystem;
    const fs::path run = example_folder("own_codes");
    EXPECT_EQ(run_in(run, "soil 1", "", "screen.txt").status, 255);
    EXPECT_EQ(run_in(run, "4", "ctrl\n  quit now\n", "screen.txt").status, 0);
    EXPECT_EQ(run_in(run, "4", "", "screen.txt").status, kNoInput);
    fs::remove_all(run);
}

} // namespace
