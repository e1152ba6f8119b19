// The status report of a run: its file name after the listing, the main page of a quiet static run
// line by line, the first occurrences and element pages after yielding, hinges, buckling and
// exceedance, the dynamic layout, the convergence record and a failing main page.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "input/input_phase.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "print/status_report.hpp"
#include "support/listing.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

constexpr int kStatusReportUnit = 31;
constexpr int kW = 13;     // words per global-results row
constexpr int kSteps = 12; // MXSTEP

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// LINE continued at column COL.
std::string at(std::string line, int col, const std::string& more) {
    line.resize(static_cast<std::size_t>(col - 1), ' ');
    return line + more;
}

// The columns of step data of mode 1: combination, step and load level.
std::string comb_step_level(const std::string& text, int comb, int step, double level) {
    return at(at(at(text, 59, ed::I(comb, 5)), 65, ed::I(step, 5)), 71, ed::F(level, 8, 2));
}

struct Report : testing::ModelSpace {
    std::vector<std::int32_t> ictext = std::vector<std::int32_t>(256 * 20, 0);
    std::vector<std::int32_t> mglres = std::vector<std::int32_t>(kW * kSteps, 0);
    std::vector<double> tglres = std::vector<double>(kW * kSteps, 0.0);
    std::vector<double> status = std::vector<double>(10 * 10 * 4, 0.0);
    std::vector<std::int32_t> melex = {101, 102, 103, 104};
    std::string listing = "run1.out";

    void SetUp() override {
        seti("MXSTEP", kSteps);
        seti("NNP", 3);
        seti("NEL", 4);
        seti("ITMAX", 0);
        seti("IEPSIT", 100000); // 1e-3
        seti("MXUTIL", 1100);
        store_texts();
        for (int s = 1; s <= 3; ++s) step(s, 1, s, 0.5 * s);
    }
    void store_texts() {
        ictext[0] = 256, ictext[1] = 20;
        const std::string titles[3] = {"Title one", "", ""};
        const std::string files[5] = {"ctrl.fem", "frame.fem", "", listing, "run1.raf"};
        int e = 0;
        STOTXT(ictext.data(), titles, files, "1.0", "13-12-26", kLpu, e);
        ASSERT_EQ(e, 0);
    }
    void step(int s, int comb, int istep, double level, double time = 0.0) {
        mglres[kW * (s - 1) + 1] = comb, mglres[kW * (s - 1) + 2] = istep;
        tglres[kW * (s - 1)] = level, tglres[kW * (s - 1) + 12] = time;
    }
    int& word(int s, int w) { return mglres[static_cast<std::size_t>(kW * (s - 1) + w - 1)]; }
    // Row K of status page P: element, step and the values from word 3 on.
    void entry(int page, int k, int e, int s, std::vector<double> rest) {
        double* r = status.data() + ((page - 1) * 10 + (k - 1)) * 10;
        r[0] = e, r[1] = s;
        for (std::size_t i = 0; i < rest.size(); ++i) r[2 + i] = rest[i];
    }
    // The report written with option IOPT, read back from its file, which is then removed.
    std::string report(int iopt, int& ierr, const char* file = "run1_status.text") {
        PRISTA(4, melex.data(), mglres.data(), tglres.data(), kW, ws.mstru, ictext.data(), 256, status.data(),
               10, 10, 4, iopt, kStatusReportUnit, ierr);
        const std::string text = slurp(file);
        std::filesystem::remove(file);
        return text;
    }
};

TEST_F(Report, FileNamedAfterTheListing) {
    struct Case {
        const char* listing;
        const char* suffix;
        const char* file; // nullptr: no file, an error
    };
    const Case cases[] = {
        {"run1.out", "_status.text", "run1_status.text"},
        {"run1.out", "_jntclass.jnt", "run1_jntclass.jnt"},
        {"run1.out", "_status.ps  ", "run1_status.ps"},
        // no name before an extension: refused instead of cutting before the first character
        {"out", "_status.text", nullptr},
        {"a.ou", "_status.text", nullptr},
        {"", "_status.text", nullptr},
    };
    for (const Case& c : cases) {
        listing = c.listing;
        store_texts();
        int e = 0;
        if (c.file != nullptr) {
            OPRFIL(ictext.data(), 256, c.suffix, kStatusReportUnit, e);
            EXPECT_EQ(e, 0) << c.listing;
            unit_write(kStatusReportUnit, "x");
            unit_close(kStatusReportUnit);
            EXPECT_EQ(slurp(c.file), "x\n") << c.file;
            std::filesystem::remove(c.file);
        } else {
            const auto lines = testing::capture_unit(
                kStatusReportUnit, [&] { OPRFIL(ictext.data(), 256, c.suffix, kStatusReportUnit, e); });
            EXPECT_EQ(e, -1) << c.listing;
            EXPECT_EQ(lines, std::vector<std::string>{"*** ERROR IN OPRFIL ***"}) << c.listing;
        }
    }
}

// The report is written whole: a longer file of its name (an earlier run's, or the stored run's
// that a restart ending sooner reports after) is replaced, and none of its tail stays behind. A file
// opened as it is keeps what it held beyond the lines written over it.
TEST_F(Report, ReportReplacesAnEarlierFileOfItsName) {
    listing = "run1.out";
    store_texts();
    for (const bool fresh : {true, false}) {
        std::ofstream("run1_status.text") << "an earlier report, longer than this one\n";
        int e = 0;
        OPRFIL(ictext.data(), 256, "_status.text", kStatusReportUnit, e, fresh);
        EXPECT_EQ(e, 0);
        unit_write(kStatusReportUnit, "x");
        unit_close(kStatusReportUnit);
        EXPECT_EQ(slurp("run1_status.text") == "x\n", fresh);
        std::filesystem::remove("run1_status.text");
    }
    int e = 0;
    std::ofstream("run1_status.text") << std::string(5000, '@') << "\n";
    const std::string text = report(2, e);
    EXPECT_EQ(text.find('@'), std::string::npos);
}

TEST_F(Report, QuietStaticRunLineByLine) {
    int e = 0;
    const std::string text = report(2, e);
    EXPECT_EQ(e, 0);
    const std::vector<std::string> want = {
        "",
        "          --- Z E R I N    A N A L Y S I S   S T A T U S ---",
        "",
        "                      Version 1.0 / Release 13-12-26",
        "                    ZERIN - nonlinear analysis of offshore frame structures",
        "",
        "        Title one",
        "",
        "                            Input files: ",
        "                                         ctrl.fem",
        "                                         frame.fem",
        "",
        "",
        at("    Number of nodal points                : ", 65, "    3"),
        at("    Number of elements                    : ", 65, "    4"),
        "    No yielding detected",
        "    No plastic hinges detected",
        "    No buckling detected",
        "    Utilization threshold of :  1.10 not ecceded",
        "    No negative pivot element detected",
        comb_step_level("    Analysis terminated at                :", 1, 3, 1.5),
        "",
        "",
        "          ----- E N D   A N A L Y S I S   S T A T U S -----",
        "",
    };
    std::string joined;
    for (const auto& l : want) joined += l + "\n";
    EXPECT_EQ(text, joined);
}

TEST_F(Report, FirstOccurrencesAndElementPages) {
    for (int s = 4; s <= 6; ++s) step(s, 2, s - 3, 1.5 + 0.25 * (s - 3));
    word(2, 8) = 1, word(5, 8) = 3, word(6, 8) = 3; // negative pivots: 3 first at step 5
    word(1, 7) = 1, word(2, 7) = 1, word(3, 7) = 4; // elements with hinge blocks: 3 new at step 3
    entry(3, 1, 2, 2, {1.0, 1});                    // yield at end 1 of element 2 in step 2
    entry(3, 2, 1, 3, {0.0, 5});                    // a yield at a joint: no name for it
    entry(3, 3, 3, 4, {1.02, 3});
    entry(4, 1, 2, 3, {1.0, 2});
    entry(4, 2, 4, 4, {0.0, 6}); // a hinge at a joint, then one at midspan of element 3
    entry(4, 3, 3, 5, {1.0, 3});
    entry(1, 1, 4, 5, {8.0, 2.0, 4.0, 0.25, 0.5, 0.125, 0.0}); // k = 2: P/P_ref = 1/k^2 = 25 %
    entry(2, 1, 1, 6, {1.15, 3});
    int e = 0;
    const std::string text = report(2, e);
    EXPECT_EQ(e, 0);
    std::vector<std::string> lines;
    for (std::stringstream ss(text); !ss.eof();) {
        std::string l;
        std::getline(ss, l);
        lines.push_back(l);
    }
    const auto has = [&](const std::string& l) { return testing::contains(lines, l); };
    EXPECT_TRUE(has(at("", 59, "  Comb  Step    Load      ")));
    EXPECT_TRUE(has(at("", 59, "   No    No     level")));
    EXPECT_TRUE(has(comb_step_level("    First yield, (elasto-plastic hinge) at:", 1, 2, 1.0)));
    EXPECT_TRUE(has(comb_step_level("    First fully developed plastic hinge at:", 1, 3, 1.5)));
    EXPECT_TRUE(has(comb_step_level("    First buckling at                     :", 2, 2, 2.0)));
    EXPECT_TRUE(has(
        comb_step_level(at("    Ecceeding utilization threshold of    :", 47, "  1.10 at :"), 2, 3, 2.25)));
    EXPECT_TRUE(has(
        comb_step_level(at("    Max number of negative pivot element  :", 47, "     3 at :"), 2, 2, 2.0)));
    EXPECT_TRUE(has(
        comb_step_level(at("    Max number of new hinges in one step  :", 47, "     3 at :"), 1, 3, 1.5)));
    // yield page: the joint row is left out, the page goes on
    EXPECT_TRUE(has("                    --    Yielding Status (hinge introduced)   --"));
    EXPECT_TRUE(has(comb_step_level("      102     node 1       1.00", 1, 2, 1.0)));
    EXPECT_TRUE(has(comb_step_level("      103      mid         1.02", 2, 1, 1.75)));
    // plastic-hinge page: the hinge after the joint row is still reported
    EXPECT_TRUE(has(comb_step_level("      102     node 2       1.00", 1, 3, 1.5)));
    EXPECT_TRUE(has(comb_step_level("      103      mid         1.00", 2, 2, 2.0)));
    EXPECT_EQ(text.find("      104     node"), std::string::npos);
    EXPECT_EQ(text.find("      104      mid"), std::string::npos);
    // buckling page
    EXPECT_TRUE(has("                    --    Buckling Status    --"));
    EXPECT_TRUE(has(std::string(14, ' ') + "NOTE !" + std::string(49, ' ')));
    EXPECT_TRUE(has(at("    Elem ID   Member     Buckling  P/P_ref  N/   My/   Mz/", 59,
                       "  Comb  Step    Load                        ")));
    EXPECT_TRUE(
        has(comb_step_level("      104       4.000      2.00      25%  0.50  0.12  0.00", 2, 2, 2.0)));
    // utilisation page
    EXPECT_TRUE(has("                    -- Elements Ecceeding utilization of   1.10  --"));
    EXPECT_TRUE(has(at("                        utilization", 59, "   No    No    level")));
    EXPECT_TRUE(has(comb_step_level("      101      mid         1.15", 2, 3, 2.25)));
}

TEST_F(Report, DynamicRunPrintsTimes) {
    for (int s = 1; s <= 3; ++s) step(s, 1, s, 0.5 * s, 0.1 * s);
    entry(1, 1, 4, 2, {8.0, 2.0, 4.0, 0.25, 0.5, 0.125, 0.0});
    int e = 0;
    const std::string text = report(2, e);
    EXPECT_EQ(e, 0);
    EXPECT_NE(text.find(at("    First buckling at                     :", 65, ed::F(0.2, 12, 3)) + "\n"),
              std::string::npos);
    EXPECT_NE(text.find(at("    Analysis terminated at                :", 65, ed::F(0.3, 12, 3)) + "\n"),
              std::string::npos);
    EXPECT_NE(
        text.find(at("    Elem ID   Member     Buckling  P/P_eul  N/   My/   Mz/ ", 65, "      Time\n")),
        std::string::npos);
    EXPECT_NE(
        text.find(at("      104       4.000      2.00      25%  0.50  0.12  0.00", 65, ed::F(0.2, 12, 3))),
        std::string::npos);
    EXPECT_EQ(text.find("P/P_ref"), std::string::npos);
}

TEST_F(Report, ConvergenceRecord) {
    seti("ITMAX", 5);
    for (int s = 1; s <= 10; ++s) step(s, 1, s, 0.1 * s);
    for (int s = 1; s <= 10; ++s) word(s, 11) = 3;
    struct Case {
        std::vector<std::pair<int, int>> iterations; // (step, count)
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {{{7, 8}, {9, 8}},
         {at(at(at(at("    Number of steps without convergence   :", 47, "     2 first"), 60, "   1"), 65,
                "    7"),
             71, "    0.70"),
          at("    Convergence tolerance                 :", 44, " 1.00E-03"),
          at("    Max iterations specified              :", 47, "     5")}},
        {{{4, 5}},
         {comb_step_level(at("    Max number of iterations in one step  :", 47, "     5 at :"), 1, 4, 0.4),
          "    Convergence before max iterations",
          at("    Convergence tolerance                 :", 44, " 1.00E-03"),
          at("    Max iterations specified              :", 47, "     5")}},
    };
    for (const Case& c : cases) {
        for (const auto& [s, n] : c.iterations) word(s, 11) = n;
        int e = 0;
        const std::string text = report(2, e);
        EXPECT_EQ(e, 0);
        std::string block;
        for (const auto& l : c.lines) block += l + "\n";
        EXPECT_NE(
            text.find(block + comb_step_level("    Analysis terminated at                :", 1, 10, 1.0)),
            std::string::npos)
            << text;
        for (int s = 1; s <= 10; ++s) word(s, 11) = 3;
    }
}

// A run that ends at a limit names the last accepted step; the step after it did not converge in a
// run with iterations, and was no equilibrium in one without (no step of it iterates).
TEST_F(Report, LimitLoadSaysWhyTheNextStepWasNotAccepted) {
    struct Case {
        int itmax;
        const char* why;
        const char* never; // a word the report must not use
    };
    const Case cases[] = {
        {0, "    Limit load: the next step is no equilibrium:", "converge"},
        {5, "    Limit load: the next step did not converge:", "no equilibrium"},
        {-3, "    Limit load: the next step did not converge:", "no equilibrium"},
    };
    for (const Case& c : cases) {
        seti("ITMAX", c.itmax);
        seti("LimPass", 2);
        setr("LimLev", 1.25);
        int e = 0;
        const std::string text = report(2, e);
        EXPECT_EQ(e, 0);
        EXPECT_NE(text.find(comb_step_level(c.why, 1, 2, 1.0) + "\n" +
                            "    Highest load level reached            :" + ed::F(1.25, 12, 4) + "\n" +
                            "    The next step was not accepted: the analysis ended at the limit\n"),
                  std::string::npos)
            << text;
        if (c.itmax == 0) {
            EXPECT_EQ(text.find(c.never), std::string::npos) << text;
        }
        EXPECT_EQ(text.find(c.never, text.find("Limit load")), std::string::npos) << text;
    }
}

TEST_F(Report, UnreadableStoredTextEndsTheReportWithItsErrors) {
    ictext[5] = 30; // the version text's row lies beyond the table
    int e = 0;
    const std::string text = report(2, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(text, "*** ERROR IN PSTA00 ***\n*** ERROR IN PRISTA ***\n");
}

} // namespace
} // namespace zerin
