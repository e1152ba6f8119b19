// The joint capacity page on joints expanded by hand (chord D 1000, T 25; brace 11 of D 500, T 20;
// strength 355; beta 0.5, gamma 20): rows with capacities worked out by hand, the T/Y/K texts, the
// angle folded at 90 degrees, and the brace locator behind a joint element.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../elements/joint/joint_fixture.hpp"
#include "../support/listing.hpp"
#include "print/joint_print.hpp"

namespace zerin {
namespace {

using testing::JointFixture;
using testing::Listing;

// View of the fixture's arrays for the print routines. The counts are copied and the arrays are
// passed as raw pointers, so F must outlive the result, and a view taken before a change to the
// counts or a reallocation is stale.
EchoModel echo_of(const JointFixture& F) {
    EchoModel m;
    m.NEL = F.M.NEL;
    m.NNP = F.M.NNP;
    m.MXELNP = JointFixture::kElnp;
    m.MXGEPR = JointFixture::kGepr;
    m.MXMAPR = JointFixture::kMapr;
    m.MNPEX = F.mnpex.data();
    m.MELEX = F.melex.data();
    m.MNPC = F.mnpc.data();
    m.MPMNPC = F.mpmnpc.data();
    m.MNELNP = F.mnelnp.data();
    m.MELNP = F.melnp.data();
    m.MELTYP = F.meltyp.data();
    m.MELMAT = F.melmat.data();
    m.MELGEO = F.melgeo.data();
    m.MEXGEO = F.mexgeo.data();
    m.TGEPA = F.tgepa.data();
    m.TMAPA = F.tmapa.data();
    return m;
}

// The page of the one joint of F, expanded.
std::string page(JointFixture& F) {
    int e = 0, last = 0;
    {
        // The expansion writes to a listing of its own, closed before the next one opens, so the
        // returned text holds the output of PRIJNT alone.
        Listing quiet;
        JNTEXP(F.M, last, Listing::LPU, e);
        EXPECT_EQ(e, 0) << quiet.text();
    }
    Listing out;
    // The view is built here, after JNTEXP, so that it shows the expanded model.
    PRIJNT(1, F.mjntda.data(), F.usjoin.data(), F.mjntform.data(), echo_of(F), Listing::LPU, e);
    EXPECT_EQ(e, 0);
    return out.text();
}

// Fits a joint with one brace only, as the count is part of the text.
const std::string kBraceHead = "\n     -------------------------   \n     Data for the   1 braces :\n"
                               "     -------------------------   \n\n"
                               "     Brace  Conn   Angle    Gap      Axial       MipB        MopB   \n"
                               "      ID    Type   (deg)             Cap.        Cap.        Cap.   \n\n";

// With T^2 fy = 625 * 355 = 221875, the axial value is 10.965 * 221875 = 2.433E+06. The Gap column
// stays blank for a lone brace.
TEST(JointPrint, TeeJointPage) {
    JointFixture F({{0, 0, 3000}}, {11});
    // axial 10.965 T^2 fy, in-plane 0.8 Db T^2 12.9 0.775 fy, out-of-plane 0.8 Db T^2 6.9 0.895 fy
    EXPECT_EQ(page(F), "\n\n     -----     J O I N T   C A P A C I T Y   C H E C K              -----\n"
                       "\n\n\n\n"
                       "     NODE         Chord      Chord      Chord     Capacity     Element \n"
                       "      ID          elem 1     elem 2      geo        rule     Formulation \n"
                       "       1            1          2        200         API          Old     \n" +
                           kBraceHead +
                           "      11      T      90            2.433E+06   8.873E+08   5.481E+08\n");
}

TEST(JointPrint, BraceRows) {
    // Each far entry is a brace's far end, which sets its angle: (1500, 2598) rises at 60 degrees
    // and (3000, 3000) at 45. At 45 degrees the axial value of the T joint becomes 2.433E+06 /
    // 0.7071 = 3.441E+06.
    struct Case {
        const char* what;
        std::vector<std::array<double, 3>> far;
        int rule;
        std::vector<std::string> rows;
    } cases[] = {
        // gap 1000 - 2 * 250 / cos 45; Qg 1; the API values over s = 0.7071
        {"K at 45 degrees",
         {{3000, 0, 3000}, {-3000, 0, 3000}},
         -1,
         {"      11      K      45  292.893   3.441E+06   1.255E+09   7.751E+08",
          "      12      K      45  292.893   3.441E+06   1.255E+09   7.751E+08"}},
        // DoE: T^2 fy 12 (1 - 0.2457), Db T^2 fy 5 0.5 sqrt 20 (1 - 0.36855), Db T^2 fy 5.1 (1 - 0.17199)
        {"DoE T",
         {{0, 0, 3000}},
         -2,
         {"      11      T      90            2.008E+06   7.832E+08   4.685E+08"}},
        {"brace at 120 degrees", {{1500, 0, 3000 * std::sqrt(0.75)}}, -1, {"      11      Y      60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> ids;
        for (std::size_t k = 0; k < c.far.size(); ++k) ids.push_back(11 + static_cast<int>(k));
        JointFixture F(c.far, ids, c.rule);
        const std::string text = page(F);
        // The leading newline ties the row to the start of a line, while its end stays open. The
        // 120 degree case uses this to check just the number, type and folded angle.
        for (const std::string& row : c.rows) EXPECT_NE(text.find("\n" + row), std::string::npos) << text;
        if (c.rule == -2) {
            EXPECT_NE(text.find("         DoE   "), std::string::npos);
        }
    }
}

TEST(JointPrint, UserJointHasNoBraceList) {
    JointFixture F({{0, 0, 3000}}, {11}, -3);
    const double row[10] = {3, 1, 2, 3, 4, 5, 355, 355, 355, 355};
    // The capacities of a rule -3 joint come from this row, so it has to be in place before page()
    // runs.
    std::copy(row, row + 10, F.usjoin.begin());
    const std::string text = page(F);
    EXPECT_NE(text.find("        0         USER         Old     \n"), std::string::npos) << text;
    EXPECT_EQ(text.find("braces"), std::string::npos);
}

TEST(JointPrint, BraceLocator) {
    JointFixture F({{0, 0, 3000}}, {123});
    (void)page(F);
    // Taken after page(), which is called just to expand the joint.
    const EchoModel m = echo_of(F);
    struct Case {
        // A joint element carries minus ten times the brace number, less the end: -1232 is end 2
        // of brace 123, found as element 3. A positive number, or a brace that is not in the model
        // such as 99 from -999, gives 0 and 0.
        int element, brace, end;
    } cases[] = {{-1232, 3, 2}, {123, 0, 0}, {-999, 0, 0}};
    for (const Case& c : cases) {
        // Starting from -1 shows that the zeros are written by JNTBRC and not left over.
        int brace = -1, end = -1;
        JNTBRC(c.element, m, brace, end);
        EXPECT_EQ(brace, c.brace) << c.element;
        EXPECT_EQ(end, c.end) << c.element;
    }
}

} // namespace
} // namespace zerin
