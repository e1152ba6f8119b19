// NODELOAD, BEAMLOAD, shell pressure and gravity records, and the SESAM BELOAD1 and BNLOAD records.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/listing.hpp"
#include "writers/load_records.hpp"

namespace zerin {
namespace {

using testing::capture_unit;
using Lines = std::vector<std::string>;
// The same unit number goes to capture_unit and to the writer called inside it; if the two
// differed, the comparison would not see the writer's lines.
constexpr int kLu = 34;
// Compared as a whole line, so the spacing and the trailing blank count.
const std::string kBeamHeader = "'            Load Case  Elem ID        L O A D   I N T E N S I T Y ";

// One beam element in one load case: w holds three components at the first end, then three at the
// second. An empty records list means that only the two heading lines are expected.
struct BeamLoadCase {
    const char* what;
    std::vector<double> w;
    Lines records;
};

TEST(BeamLoadRecords, UniformWithinOneTenthPercent) {
    // The ends are compared relative to their size: 0.5 in 1000 is 0.05 %, below the 0.1 % limit,
    // so one record with the first end's values stands for both. 10 in 1000 is 1 %, so the second
    // end gets its own line, indented by 30 blanks in place of the keyword and the numbers.
    const BeamLoadCase cases[] = {
        {"ends 0.05 % apart: uniform",
         {0, 0, -1000, 0, 0, -1000.5},
         {" BEAMLOAD          3         7    0.00000E+00    0.00000E+00   -1.00000E+03"}},
        {"ends 1 % apart: two lines",
         {0, 0, -1000, 0, 0, -1010},
         {" BEAMLOAD          3         7    0.00000E+00    0.00000E+00   -1.00000E+03",
          std::string(30, ' ') + "    0.00000E+00    0.00000E+00   -1.01000E+03"}},
        {"no load", {0, 0, 0, 0, 0, 0}, {}},
    };
    for (const BeamLoadCase& c : cases) {
        const std::vector<int> melex{7}, meltyp{15}, mexloa{3};
        std::vector<int> order(1);
        int ierr = 0;
        const Lines l = capture_unit(kLu, [&] {
            ZWRBLO(1, 1, melex.data(), mexloa.data(), meltyp.data(), c.w.data(), order.data(), kLu, ierr);
        });
        // The heading is written even when no beam carries load, so it stands in front of each
        // case's records.
        Lines want{"'", kBeamHeader};
        want.insert(want.end(), c.records.begin(), c.records.end());
        EXPECT_EQ(l, want) << c.what;
    }
}

TEST(BeamLoadRecords, ElementsAfterAZeroIdAndNonBeamsAreLeftOut) {
    // element list 5, 7, 0, 3: loads of 5 and 7 only; element 9 is a spring
    const std::vector<int> melex{7, 5, 0, 3, 9}, meltyp{15, 15, 15, 15, 18}, mexloa{1};
    // 5 elements x 6 components, all nonzero, so that a missing record can't be put down to a zero
    // load.
    const std::vector<double> w(30, 1.0);
    // The writer gets this as writable space, with one entry per element here. The records come
    // out by ascending element number, 5 before 7, although melex lists 7 first.
    std::vector<int> order(5);
    int ierr = 0;
    const Lines l = capture_unit(kLu, [&] {
        ZWRBLO(5, 1, melex.data(), mexloa.data(), meltyp.data(), w.data(), order.data(), kLu, ierr);
    });
    EXPECT_EQ(l, (Lines{"'", kBeamHeader,
                        " BEAMLOAD          1         5    1.00000E+00    1.00000E+00    1.00000E+00",
                        " BEAMLOAD          1         7    1.00000E+00    1.00000E+00    1.00000E+00"}));
}

TEST(NodeLoadRecords, CasesAscendingMomentsOnASecondLine) {
    // two nodes, two load cases numbered 20 and 10; node 8 carries a moment only in case 10
    const std::vector<int> mnpex{8, 4}, mexloa{20, 10};
    // 2 cases x 2 nodes x 6 components, with the component running fastest, then the node, then
    // the case: index 12 * case + 6 * node + component, all counted from 0.
    std::vector<double> f(24, 0.0);
    f[2] = -5.0;     // case 20 (first), node 8: Fz
    f[12 + 3] = 7.0; // case 10 (second), node 8: Mx
    std::vector<int> order(2);
    int ierr = 0;
    const Lines l = capture_unit(
        kLu, [&] { ZWRNLO(2, 2, mnpex.data(), mexloa.data(), f.data(), order.data(), kLu, ierr); });
    // Case 10 comes first although it is stored second. Its forces are zero, but their line is
    // still written because it carries the case and node numbers that the moment line leaves
    // blank. Node 4 has no load and gets no record.
    EXPECT_EQ(l, (Lines{"'", "'            Load Case  Node ID        L O A D   I N T E N S I T Y ",
                        " NODELOAD         10         8    0.00000E+00    0.00000E+00    0.00000E+00",
                        std::string(30, ' ') + "    7.00000E+00    0.00000E+00    0.00000E+00",
                        " NODELOAD         20         8    0.00000E+00    0.00000E+00   -5.00000E+00"}));
}

// The load type of each element selects the record: 0 gives ShelLoad with the first three
// pressures, 1 gives PRESSURE with all four, and 2 gives ShelPres with their mean, (1 + 2 + 3 + 4)
// / 4 = 2.5.
TEST(LoadRecords, ShellPressuresByLoadTypeAndGravity) {
    // three shell elements with pressures (1, 2, 3, 4) and load types 0, 1 and 2; gravity in z
    const std::vector<int> mnpex{1}, melex{31, 32, 33}, meltyp{24, 24, 24}, mexloa{6}, mlotyp{0, 1, 2};
    const std::vector<double> conloa(6, 0.0), disloa(18, 0.0), volmlo{0, 0, -9.81};
    std::vector<double> surloa(18, 0.0);
    // Each element owns six values in surloa; only the first four are set, and the last two stay
    // zero.
    for (int e = 0; e < 3; ++e)
        for (int k = 0; k < 4; ++k) surloa[static_cast<std::size_t>(6 * e + k)] = k + 1;
    std::vector<int> order(3);
    int ierr = 0;
    const Lines l = capture_unit(kLu, [&] {
        ZWRLOA(1, 3, 1, mnpex.data(), melex.data(), mexloa.data(), meltyp.data(), conloa.data(),
               disloa.data(), surloa.data(), volmlo.data(), mlotyp.data(), order.data(), kLu, ierr);
    });
    EXPECT_EQ(ierr, 0);
    // conloa and disloa are zero, so no node or beam records come before the shell part, which
    // starts at the fifth line.
    const Lines tail(l.begin() + 4, l.end());
    EXPECT_EQ(tail,
              (Lines{"'", "'            Load Case  Elem ID    Press1      Press2      Press3      Press4",
                     " ShelLoad          6  1.0000E+00  2.0000E+00  3.0000E+00 Elem         31",
                     " PRESSURE          6        32  1.0000E+00  2.0000E+00  3.0000E+00  4.0000E+00", "'",
                     "'", "'            Load Case   Type      Press     ListTyp     Elem ... ",
                     " ShelPres          6     Cons   2.5000E+00    Elem         33", "'",
                     "'            Load Case   Acc_X       Acc_Y       Acc_Z          ",
                     " GRAVITY           6  0.0000E+00  0.0000E+00 -9.8100E+00"}));
}

TEST(LoadRecords, NoLoadCasesCommentLinesOnly) {
    const std::vector<int> mnpex{1}, melex{1}, meltyp{15}, mlotyp{1};
    const std::vector<double> none(6, 0.0);
    std::vector<int> order(1);
    int ierr = 0;
    // With a load case count of 0, the null load case list must never be read.
    const Lines l = capture_unit(kLu, [&] {
        ZWRLOA(1, 1, 0, mnpex.data(), melex.data(), nullptr, meltyp.data(), none.data(), none.data(),
               none.data(), none.data(), mlotyp.data(), order.data(), kLu, ierr);
    });
    EXPECT_EQ(l.size(), 8u);
    // substr(0, 1) of an empty line yields an empty string, so a blank line fails the comparison
    // instead of throwing.
    for (const std::string& s : l) EXPECT_EQ(s.substr(0, 1), "'");
}

// The second node has id 0. Unlike a zero in the beam element list above, which just ends the
// list, this is an error: ZWRNLO reports it, then ZWRLOA adds its own message and returns -1.
TEST(LoadRecords, AnIdWithoutPlaceStopsWithBothLines) {
    const std::vector<int> mnpex{3, 0}, melex{1}, meltyp{15}, mexloa{1}, mlotyp{1};
    const std::vector<double> loads(12, 1.0);
    std::vector<int> order(2);
    int ierr = 0;
    const Lines l = capture_unit(kLu, [&] {
        ZWRLOA(2, 1, 1, mnpex.data(), melex.data(), mexloa.data(), meltyp.data(), loads.data(), loads.data(),
               loads.data(), loads.data(), mlotyp.data(), order.data(), kLu, ierr);
    });
    // The exact match also shows that no heading or record is written before the failure, and that
    // the beam, shell and gravity parts are not reached.
    EXPECT_EQ(l, (Lines{"", "  *** ERROR IN ZWRNLO ***", "", "  *** ERROR IN ZWRLOA ***"}));
    EXPECT_EQ(ierr, -1);
}

TEST(SesamLoadRecords, InternalElementNumberAndNodePositions) {
    // element 2 of 2 (internal number) carries (1, 0, 0 | 0, 0, 0) in load case 1
    const std::vector<double> d{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    const std::vector<int> lc{1};
    int ierr = 0;
    // SESBEL is given no list of element ids, so the number it writes is the element's position
    // counted from 1: the load at d[6] belongs to element 2.
    Lines l = capture_unit(kLu, [&] { SESBEL(d.data(), lc.data(), 2, 1, kLu, ierr); });
    EXPECT_EQ(l, (Lines{"BELOAD1   0.10000000E+01  0.00000000E+00  0.00000000E+00  0.00000000E+00",
                        "          0.20000000E+01  0.00000000E+00  0.00000000E+00  0.60000000E+01",
                        "          0.00000000E+00  0.10000000E+01  0.00000000E+00  0.00000000E+00",
                        "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00"}));
    // load entry 1 stands at position 3 of the node list
    const std::vector<double> c{1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The value 1 is the third item of nodlst, hence the 3 that opens the record's second line.
    // Entries 2 and 3 carry zero loads and get no record.
    const std::vector<int> nodlst{2, 3, 1}, lc7{7};
    l = capture_unit(kLu, [&] { SESBNL(c.data(), lc7.data(), nodlst.data(), 3, 1, kLu, ierr); });
    EXPECT_EQ(l, (Lines{"BNLOAD    0.70000000E+01  0.10000000E+01  0.00000000E+00  0.00000000E+00",
                        "          0.30000000E+01  0.60000000E+01  0.10000000E+01  0.20000000E+01",
                        "          0.30000000E+01  0.40000000E+01  0.50000000E+01  0.60000000E+01"}));
}

} // namespace
} // namespace zerin
