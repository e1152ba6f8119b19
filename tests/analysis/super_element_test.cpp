// Super-element pieces: the super-node list and its capacity, and the records written on the listing.
#include "analysis/super_element.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "support/listing.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

using testing::Listing;

TEST(SuperElement, NodesWithACode4AreListedByTheirExternalNumbers) {
    struct Case {
        std::vector<int> nboun; // 6 codes per node
        int maxn;
        std::vector<int> list; // expected list (the rest of the buffer stays -1)
        int nsup, ierr;
    };
    const std::vector<int> ext = {11, 12, 13};
    const Case cases[] = {
        {{1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4}, 3, {13, -1, -1}, 1, 0},
        {{0, 0, 4, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 4}, 3, {11, 13, -1}, 2, 0},
        {{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}, 3, {-1, -1, -1}, 0, 0},
        // more super nodes than the list holds: the list is not overrun and the count says so
        {{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 2, {11, 12, -1}, 3, -1},
    };
    for (const Case& c : cases) {
        std::vector<int> list(3, -1);
        int nsup = -5, ierr = 7;
        SUBNOD(3, c.nboun.data(), ext.data(), c.maxn, list.data(), nsup, ierr);
        EXPECT_EQ(list, c.list);
        EXPECT_EQ(nsup, c.nsup);
        EXPECT_EQ(ierr, c.ierr);
    }
}

TEST(SuperElement, TheMatrixIsWrittenAsTheRecordsOfAGeneralMatrixElement) {
    Listing l;
    // two super nodes, a 12 x 12 matrix with S(i, j) = 100 i + j
    std::vector<double> s(144);
    for (int j = 1; j <= 12; ++j)
        for (int i = 1; i <= 12; ++i) s[static_cast<std::size_t>(i - 1 + 12 * (j - 1))] = 100.0 * i + j;
    const std::vector<int> list = {7, 9};
    int ierr = 0;
    SUBW01(3, 2, list.data(), s.data(), 12, 6, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    const auto lines = l.lines();
    ASSERT_EQ(lines.size(), 9u + 3 * 7);
    EXPECT_EQ(lines[1], "--------  S U P E R    E L E M E N T    S T I F F N E S S   ---------");
    EXPECT_EQ(lines[3], "Super node       External");
    EXPECT_EQ(lines[4], "sequence no      node  no");
    EXPECT_EQ(lines[5], "       1                7");
    EXPECT_EQ(lines[6], "       2                9");
    EXPECT_EQ(
        lines[8],
        "AMATRIX        3       0       2       4       0       0       0       1       3       1       0");
    // blocks (1,1), (1,2), (2,2): the block's column k is its k-th line of values
    EXPECT_EQ(lines[9], "AMDSTIFF      41       3       1       1    6006");
    EXPECT_EQ(lines[16], "AMDSTIFF      41       3       1       2    6006");
    EXPECT_EQ(lines[17],
              "          1.0700000E+02  2.0700000E+02  3.0700000E+02  4.0700000E+02  5.0700000E+02  "
              "6.0700000E+02");
    EXPECT_EQ(lines[23], "AMDSTIFF      41       3       2       2    6006");
    EXPECT_EQ(lines[29].substr(10 + 15 * 5), "1.2120000E+03") << "S(12, 12)";
}

struct SuperRun : testing::ModelSpace {};

TEST_F(SuperRun, MoreSuperNodesThanTheListHoldsEndTheRunWithItsErrorLines) {
    // 1001 nodes, all super nodes: the list of 1000 would overflow before any stiffness is formed
    const int nnp = kMaxSuperNodes + 1;
    SIZCTL.NNP = nnp;
    LUNITS.LPU = kLpu;
    std::vector<int> mpar(25, 0);
    mpar[4] = 6 * nnp, mpar[10] = 6 * nnp;
    put("MPAR", mpar);
    put("NBOUN", std::vector<int>(6 * static_cast<std::size_t>(nnp), 4));
    std::vector<int> ext(static_cast<std::size_t>(nnp));
    for (int i = 0; i < nnp; ++i) ext[static_cast<std::size_t>(i)] = i + 1;
    put("MNPEX", ext);
    SUBSTR(ws.IW(), ws.RW(), ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines(),
              (std::vector<std::string>{"**** ERROR IN ROUTINE - SUBSTR ****",
                                        "   More super nodes than the list holds:    1001 >  1000"}));
}

} // namespace
} // namespace zerin
