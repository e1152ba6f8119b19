// The joint classification table of a step on joints filled by hand (hand_joint.hpp), its look-ups, its
// faults, and the whole classification step of a model (connections, records and table) in a work space.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "elements/joint/connection_class.hpp"
#include "elements/joint/joint_class_print.hpp"
#include "elements/joint/joint_classification.hpp"
#include "hand_joint.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

using testing::HandJoints;
using testing::Listing;

constexpr int kFile = 65;

void classify_all(HandJoints& H) {
    for (int c = 1; c <= H.nconn; ++c) {
        int e = 0;
        Jnt_Class(c, 1, H.mjcd.data(), H.tjpd.data(), H.mpmjcd.data(), H.mptjpd.data(), H.mpevec.data(),
                  H.tfle.data(), H.melmat.data(), H.tmapa.data(), H.mptjcr.data(), H.tjcr.data(),
                  H.mpmnpc.data(), H.mnpc.data(), HandJoints::kMapr, Listing::LPU, e);
        ASSERT_EQ(e, 0) << c;
    }
}

std::vector<std::string> table(HandJoints& H, int COMB = 1, int STEP = 5, double LEVEL = 0.5) {
    Listing file(kFile, "jntclass");
    int e = -9;
    jntMSLpri(H.nconn, H.mjcd.data(), H.tjpd.data(), H.mpmjcd.data(), H.mptjpd.data(), H.mptjcr.data(),
              H.tjcr.data(), H.mnpex.data(), H.melex.data(), H.melmat.data(), H.tmapa.data(),
              HandJoints::kMapr, COMB, STEP, LEVEL, 0.0, "", kFile, e);
    EXPECT_EQ(e, 0);
    return file.lines();
}

const std::vector<std::string> kHead = {
    "",
    "",
    "     -----     J O I N T   C L A S S I F I C A T I O N      -----",
    "",
    "               ZERIN load combination no              =        1",
    "               Load step no                           =        5",
    "               Load level                             =    0.500",
};

std::vector<std::string> joint_lines(const std::string& JOINT_LINE) {
    return {"",
            "",
            "",
            "",
            "     NODE          Capacity                     Chord       Chord       Chord",
            "      ID             rule                     diameter   thickness   yield str.",
            JOINT_LINE,
            "",
            "",
            "   Brace   Angle   Conn    Facing   Gap         Axial       MipB        MopB",
            "      ID   (deg)   Type     brace              Cap/Qf      Cap/Qf      Cap/Qf",
            ""};
}

std::vector<std::string> cat(std::vector<std::string> A, const std::vector<std::string>& B) {
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

const std::string kQfOnes = std::string(43, ' ') + "        1.00        1.00        1.00";

// The Y joint at node 101: chord D 1000, T 25, fy 355; brace 201 at 90 degrees in compression.
std::vector<std::string> y_joint_table(int CODE) {
    const bool msl = CODE == -4;
    return cat(
        cat(kHead,
            joint_lines(
                msl ? "      101          MSL mean                   1.000E+03   2.500E+01   3.550E+02"
                    : "      101       Norsok N-004 Rev2             1.000E+03   2.500E+01   3.550E+02")),
        {msl ? "      201    90       T                       3.212E+06   1.364E+09   6.776E+08"
             : "      201    90       T                       2.529E+06   1.116E+09   5.162E+08",
         kQfOnes});
}

TEST(JointClassPrint, YJointOfTheMslAndNorsokRules) {
    for (int code : {-4, -6}) {
        SCOPED_TRACE(code);
        HandJoints H;
        H.add(101, code, {{201, 90, 0, 90, -1e5}});
        classify_all(H);
        EXPECT_EQ(table(H), y_joint_table(code));
    }
}

TEST(JointClassPrint, OnlyApiJointsPrintTheTitleAndTheLoad) {
    HandJoints H;
    H.add(101, -1, {{201, 90, 0, 90, -1e5}});
    H.add(102, -2, {{301, 90, 0, 90, -1e5}});
    classify_all(H);
    EXPECT_EQ(table(H), kHead);
}

TEST(JointClassPrint, TensionBraceShowsTheCurveValueAtItsPeakDeformation) {
    // MSL mean Y tension: Qu = (17.6 + 42.3*0.5)*fy*T^2 = 8.598E+06 at the function's peak 171.8, but the
    // given peak deformation 0.076 D = 76 comes first: P(76) = Qu*(1 - c*(1 - A*exp(-k*76/(fy*D)))^2)
    // with c = 0.001, A = 1 + 1/sqrt(c), k = 1200 + 12000*0.5 = 8.290E+06
    HandJoints H;
    H.add(101, -4, {{201, 90, 0, 90, 1e5}});
    classify_all(H);
    const std::vector<std::string> l = table(H);
    ASSERT_EQ(l.size(), 21u);
    EXPECT_EQ(l[19], "      201    90       T                       8.290E+06   1.364E+09   6.776E+08");
}

TEST(JointClassPrint, JointsAndBracesInExternalOrderWithSharesAndTheCombinedLine) {
    HandJoints H;
    // joint 1 at node 300, characteristic level: brace 302 (index 1) at 45 degrees in compression, brace
    // 301 (index 2) at 135 degrees in tension; same side of the chord, gap 1200 - 2*250/sin 45 = 492.893
    H.add(300, -4, {{302, 45, -600, 90, -1e6}, {301, 135, 600, 90, 0.4e6}}, -2.0);
    // joint 2 at node 101, a user level factor 0.8
    H.add(101, -4, {{201, 90, 0, 90, -1e5}}, 0.8);
    classify_all(H);
    const std::vector<std::string> l = table(H);
    ASSERT_EQ(l.size(), 7u + 14u + 12u + 2u + 4u);
    // node 101 first, with its level factor
    EXPECT_EQ(l[13], "      101          MSL   0.800                1.000E+03   2.500E+01   3.550E+02");
    EXPECT_EQ(l[27], "      300          MSL characteristic" + std::string(6, ' ') +
                         "   1.000E+03   2.500E+01   3.550E+02");
    // brace 301: one K entry (its normal load 0.283E6 balanced by 0.4 of brace 302's 0.707E6)
    const std::vector<std::string> tail(l.begin() + 33, l.end());
    ASSERT_EQ(tail.size(), 6u);
    EXPECT_EQ(tail[0].substr(0, 43), "      301    45       K       302 492.893  ");
    EXPECT_EQ(tail[1].substr(0, 43), std::string(43, ' '));
    // brace 302: 40 % K against 301, 60 % Y, the combined line
    EXPECT_EQ(tail[2].substr(0, 43), "      302    45   40% K       301 492.893  ");
    EXPECT_EQ(tail[3].substr(0, 43), "                  60% Y                    ");
    EXPECT_EQ(tail[4].substr(0, 43), "                 100% =>                   ");
    for (const std::string& s : tail) EXPECT_EQ(s.size(), 79u) << s;
    // the combined axial capacity is the share-weighted sum of the two entries' compression capacities
    const double* rec = H.tjcr.data(); // connection 1 (brace 302): 2 entries, blocks from word 10
    ASSERT_EQ(rec[0], 2.0);
    const double k = rec[9 + 24], y = rec[9 + 48];
    EXPECT_EQ(tail[4].substr(43, 12), ed::E(rec[5] * k + rec[7] * y, 12, 3, 0, 1));
    EXPECT_EQ(tail[2].substr(43, 12), ed::E(k, 12, 3, 0, 1));
    EXPECT_EQ(tail[3].substr(43, 12), ed::E(y, 12, 3, 0, 1));
}

TEST(JointClassPrint, LevelTexts) {
    struct Case {
        int code;
        double sel;
        const char* text;
    } cases[] = {{-4, -1, " mean          "}, {-4, -2, " characteristic"},   {-4, -3, " first crack   "},
                 {-4, -5, " mean          "}, {-4, 1.25, "   1.250       "}, {-6, -2, " N-004 Rev2    "}};
    for (const Case& c : cases) {
        HandJoints H;
        H.add(101, c.code, {{201, 120, 0, 90, -1e5}}, c.sel);
        classify_all(H);
        const std::vector<std::string> l = table(H);
        ASSERT_EQ(l.size(), 21u);
        EXPECT_EQ(l[13].substr(22, 15), c.text) << c.sel;
        EXPECT_EQ(l[19].substr(0, 26), "      201    60       Y   ") << "120 degrees print as 60";
    }
}

TEST(JointClassPrint, NextJointAndNextBrace) {
    // connections at nodes with external numbers 50, 20, 20 (joint 3 after joint 2), an empty record
    const std::vector<std::int32_t> mjcd{1, 1, 0, 1, -4, 0, 0, 0, 0, 0,  2, 2, 0, 1, -6,
                                         0, 0, 0, 0, 0,  3, 3, 0, 1, -1, 0, 0, 0, 0, 0};
    const std::vector<std::int32_t> mpmjcd{1, 11, 21, 21, 31};
    const std::vector<std::int32_t> mnpex{50, 20, 20};
    std::vector<int> order;
    int prev = 0, joint = 0, node = 0, code = 0;
    for (;;) {
        Jnt_NextJoint(prev, mjcd.data(), mpmjcd.data(), mnpex.data(), 4, joint, node, code);
        if (node == 0) break;
        order.push_back(joint);
        order.push_back(code);
        prev = node;
    }
    // node 20 of joint 2 wins over joint 3's node of the same number, which is never reached
    EXPECT_EQ(order, (std::vector<int>{2, -6, 1, -4}));

    HandJoints H;
    H.add(101, -4, {{30, 90, 0, 90, 1}, {-5, 90, 900, 90, 1}, {12, 90, -900, 90, 1}});
    std::vector<int> braces;
    int ib = 0, elem = 0, pe = 0;
    for (;;) {
        Jnt_NextBrace(1, pe, H.tjpd.data(), H.mptjpd.data(), H.melex.data(), ib, elem);
        if (elem == 0) break;
        braces.push_back(ib);
        pe = elem;
    }
    EXPECT_EQ(braces, (std::vector<int>{2, 3, 1}));
}

std::string stopped_screen(const std::function<void()>& F) {
    ::testing::internal::CaptureStdout();
    bool stopped = false;
    try {
        F();
    } catch (const RunAbort& a) {
        stopped = a.code() != 0;
    }
    unit_flush(6);
    const std::string s = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(stopped) << "the run stops with a failure code";
    return s;
}

TEST(JointClassPrint, BrokenRecordsStopTheRun) {
    HandJoints H;
    H.add(101, -4, {{201, 90, -600, 90, -1e6}, {202, 90, 600, 90, 1e6}});
    classify_all(H);
    JointExtract x;
    int e2 = 0;
    EXPECT_EQ(stopped_screen([&] { Jnt_Extr1(1, H.tjpd.data(), H.mptjpd.data(), 0, 1, e2, x); }),
              " *** Error in JNT_EXTR11 *** \n Illegal Input  \n iBrace2                 1\n"
              " iCuBrace                0\n");
    EXPECT_EQ(stopped_screen([&] { Jnt_Extr1(1, H.tjpd.data(), H.mptjpd.data(), 1, 3, e2, x); }),
              " *** Error in JNT_EXTR11 *** \n Illegal Input  \n iBrace2                 3\n"
              " iCuBrace                1\n");
    const double list[2] = {3.0, 0.0};
    EXPECT_EQ(
        stopped_screen([&] { JNT_EXTR11(1, 2, e2, H.tjpd.data() + 45, H.tjpd.data() + 5, list, 20, x); }),
        " *** Error in JNT_EXTR11 *** \n Illegal Element found:\n iBrace2                        2\n"
        " iCuBrace                       1\n");
    const double cls[2] = {1.0, 0.0}, val[2] = {1.0, 0.0};
    int c = 0, p = 0;
    double f = 0, g = 0;
    JointEntryValues v;
    EXPECT_EQ(
        stopped_screen([&] { JNT_EXTR21(1, cls, val, H.tjcr.data() + 5, -1, 1000, 355, c, p, f, g, v); }),
        " Rotten Brace2 :                 0\n iMatch        =                 1\n");

    // a partner whose element is gone: the screen lines, and the values all the same
    H.tjpd[4] = 0.0;
    ::testing::internal::CaptureStdout();
    int ncls = 0, ib = 1, el = -1;
    Jnt_Extr2(1, ncls, 1, H.tjcr.data(), H.mptjcr.data(), 1, H.tjpd.data(), H.mptjpd.data(), -1, c, f, g, ib,
              el, v);
    unit_flush(6);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\n\n *** Error in Jnt_Extr2 *** \n"
                                                        " Rotten iElm2  :                 0\n"
                                                        " Brace2        :                 2\n"
                                                        " iMatch        =                 1\n"
                                                        " Connection no =                 1\n");
    EXPECT_EQ(ncls, 1);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(ib, 2);
    EXPECT_EQ(el, 0);
    EXPECT_EQ(g, 700.0);
}

// ---- the classification step of a model ----

struct ClassificationStep : testing::ModelSpace {
    testing::Listing file{kFile, "jntclass"};
    HandJoints H;

    // An API joint of formulation 0 at node 90 (connection 1, left out of the classification) and the Y
    // joint at node 101 of formulation FORM.
    void model(int FORM) {
        H.add(90, -1, {{101, 90, 0, 90, -1e5}});
        H.add(101, -4, {{201, 90, 0, 90, -1e5}});
        seti("nConnect", H.nconn);
        seti("JntClass", 1);
        seti("MXMAPR", HandJoints::kMapr);
        put("MJCD", H.mjcd);
        put("MPMJCD", H.mpmjcd);
        put("MJNTFORM", std::vector<int>{0, FORM});
        put("MPTJCR", std::vector<int>{0, 77, 99}); // positions of an earlier step
        put("MELMAT", H.melmat);
        put("MPEVEC", H.mpevec);
        put("MPTJPD", H.mptjpd);
        put("MNPEX", H.mnpex);
        put("MELEX", H.melex);
        put("MNPC", H.mnpc);
        put("MPMNPC", H.mpmnpc);
        put("TFLE", H.tfle);
        put("TJPD", H.tjpd);
        put("TMAPA", H.tmapa);
    }
    void run() {
        const std::string title = "Y joint";
        Jnt_Class00(ws.IW(), ws.RW(), kFile, ierr, 1, 5, 0.5, 1.0, &title);
    }
};

TEST_F(ClassificationStep, ClassifiesAndPrintsTheYJoint) {
    model(3);
    run();
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(file.lines(), y_joint_table(-4));
    // connection 1 keeps an empty record: the Y joint's record starts at word 1
    const int* mp = ints("MPTJCR");
    EXPECT_EQ(std::vector<int>(mp, mp + 3), (std::vector<int>{1, 1, 54}));
    EXPECT_LE(ar_info(ws.IW(), "TJCR").pos, 0) << "scratch table left booked";
    EXPECT_EQ(reals("TJPD")[H.mptjpd[1] - 1 + 3 + 1 + 6], -1e5) << "brace force of the step";
    EXPECT_EQ(reals("TMAPA")[HandJoints::kMapr * 7], 4.0) << "axial spring material rewritten";
}

TEST_F(ClassificationStep, AJointLeftOutPrintsNoBraces) {
    model(2);
    run();
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(
        file.lines(),
        cat(kHead,
            joint_lines("      101          MSL mean                   1.000E+03   2.500E+01   3.550E+02")));
    EXPECT_EQ(reals("TMAPA")[HandJoints::kMapr * 7], -7.0);
}

} // namespace
} // namespace zerin
