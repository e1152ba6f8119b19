// The general matrix element: blocks placed and mirrored, a later row replacing an earlier one, the
// element axes, loads, increments and totals against hand values, and the failure lines.
#include "elements/general/general_matrix.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "elements/framework/instruction_words.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

using testing::ModelSpace;

constexpr int kMapr = 20; // reals per material row
constexpr int kCatp = 41; // reals per TAMD row

// One element of two nodes (global nodes 3 and 1 of three) and one general-matrix material whose
// rows are given per test: a stiffness part (kind 1) and a load part (kind 4).
struct GeneralMatrix : ModelSpace {
    struct Row {
        int kind, a, b, c;          // stiffness: kind 1, I, J, 6006; load: kind 4, k, lc, count
        std::vector<double> values; // 36 by columns, or the load components
    };
    void model(const std::vector<Row>& rows, int nodes_of_material = 2, int loc = 0) {
        MAXDIM.MXMAPR = kMapr;
        MAXDIM.MXCATP = kCatp;
        SIZCTL.NNP = 3;
        SIZCTL.NLDCS = 2;
        put("MPMNPC", std::vector<int>{1, 3});
        put("MNPC", std::vector<int>{3, 1});
        put("MELMAT", std::vector<int>{1});
        put("MATYP", std::vector<int>{7});
        put("MELPAS", std::vector<int>{0});
        put("MELLOC", std::vector<int>{loc});
        put("MELEX", std::vector<int>{1});
        // local x = global y, local y = -global x, local z = global z (rows of T, kept by columns)
        put("RNTRAN", std::vector<double>{0, -1, 0, 1, 0, 0, 0, 0, 1});
        put("MPEVEC", std::vector<int>{1, 13});
        put("MPESEL", std::vector<int>{1, 145});
        put("MADOF", std::vector<int>{1, 7, 13, 19});
        for (const char* n : {"TDULE", "TULE", "TDFLE", "TFLE"}) put(n, std::vector<double>(12, 0.0));
        put("ESKEL", std::vector<double>(144, 0.0));
        put("DU", std::vector<double>(18, 0.0));
        put("DREAC", std::vector<double>(18, 0.0));
        put("CLOADI", std::vector<double>(18 * 3, 0.0));
        // -- rows: stiffness rows first, then load rows; the material lists both parts --
        std::vector<double> tamd;
        std::vector<int> list;
        int nstiff = 0;
        for (int kind : {1, 4})
            for (const Row& r : rows) {
                if (r.kind != kind) continue;
                std::vector<double> row(kCatp, 0.0);
                row[0] = kind;
                row[1] = kind == 1 ? 11 : 21;
                row[2] = r.a;
                row[3] = r.b;
                row[4] = r.c;
                for (std::size_t i = 0; i < r.values.size(); ++i) row[5 + i] = r.values[i];
                tamd.insert(tamd.end(), row.begin(), row.end());
                list.push_back(static_cast<int>(list.size()) + 1);
                if (kind == 1) ++nstiff;
            }
        if (tamd.empty()) tamd.assign(kCatp, 0.0), list.push_back(0);
        put("TAMD", tamd);
        put("MPTAMD", list);
        std::vector<double> mat(kMapr, 0.0);
        mat[0] = nodes_of_material;
        mat[2] = 2;                                    // two parts
        mat[3] = 1;                                    // stiffness rows from list entry 1
        mat[4] = 1 + nstiff;                           // load rows after them
        mat[5] = static_cast<double>(rows.size()) + 1; // end of the list
        mat[11] = 1, mat[12] = 11, mat[13] = 1;        // part 1: stiffness, reference 11
        mat[15] = 4, mat[16] = 21, mat[17] = 1;        // part 2: loads, reference 21
        put("TMAPA", mat);
    }
    static std::vector<double> diag(double d1, double d2, double d3, double d4, double d5, double d6) {
        std::vector<double> v(36, 0.0);
        const double d[6] = {d1, d2, d3, d4, d5, d6};
        for (int i = 0; i < 6; ++i) v[static_cast<std::size_t>(7 * i)] = d[i];
        return v;
    }
    std::vector<double> stiffness(const char* word = "**Calculate stiffness**") {
        std::vector<double> ek(144, -1.0);
        int nedof = 0;
        GEMAEL(ws.IW(), ws.RW(), instr_word(word), 1, 0, nedof, ek.data(), kLpu, ierr);
        EXPECT_EQ(nedof, 12);
        return ek;
    }
    static double at(const std::vector<double>& k, int i, int j) {
        return k[static_cast<std::size_t>(i - 1 + 12 * (j - 1))];
    }
};

TEST_F(GeneralMatrix, BlocksArePlacedMirroredAndALaterRowReplacesAnEarlierOne) {
    std::vector<double> k12(36, 0.0);
    k12[1 + 6 * 5] = 60.0; // block (1, 2): row 2, column 6
    model({{1, 1, 1, 6006, diag(9, 9, 9, 9, 9, 9)},
           {1, 2, 2, 6006, diag(7, 8, 9, 10, 11, 12)},
           {1, 1, 2, 6006, k12},
           {1, 1, 1, 6006, diag(1, 2, 3, 4, 5, 6)}});
    const auto ek = stiffness();
    EXPECT_EQ(ierr, 0);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(at(ek, i, i), i) << "the later (1,1) row replaces the earlier, dof " << i;
        EXPECT_EQ(at(ek, 6 + i, 6 + i), 6 + i);
    }
    EXPECT_EQ(at(ek, 2, 12), 60.0);
    EXPECT_EQ(at(ek, 12, 2), 60.0) << "the lower triangle mirrors the upper";
    EXPECT_EQ(ar_ref<double>(ws.IW(), ws.RW(), "ESKEL")(2 + 12 * 11), 60.0) << "kept in ESKEL";
    // the recall word recomputes exactly the same matrix
    EXPECT_EQ(stiffness("**Recall stiffness**"), ek);
    EXPECT_TRUE(out.lines().empty());
}

TEST_F(GeneralMatrix, AMaterialWithoutStiffnessRowsGivesAZeroMatrixAndAPassiveElementKeepsItsOwn) {
    model({});
    EXPECT_EQ(stiffness(), std::vector<double>(144, 0.0));
    model({{1, 1, 1, 6006, diag(1, 2, 3, 4, 5, 6)}});
    ints("MELPAS")[0] = 1;
    reals("ESKEL")[0] = 42.0;
    const auto ek = stiffness();
    EXPECT_EQ(at(ek, 1, 1), 42.0) << "the previous matrix stays";
    EXPECT_EQ(at(ek, 2, 2), 0.0);
    EXPECT_EQ(ierr, 0);
}

TEST_F(GeneralMatrix, ElementAxesTurnTheMatrixLoadsAndIncrementsToGlobalAxes) {
    // local stiffness: k_xx = 100 at node 1, coupling -100 to node 2 (a bar along local x)
    std::vector<double> k11(36, 0.0), k12(36, 0.0), k22(36, 0.0);
    k11[0] = 100.0, k12[0] = -100.0, k22[0] = 100.0;
    model({{1, 1, 1, 6006, k11},
           {1, 1, 2, 6006, k12},
           {1, 2, 2, 6006, k22},
           {4, 2, 2, 6, {5.0, 0, 0, 0, 0, 0}}},
          2, 1);
    const auto ek = stiffness();
    EXPECT_EQ(at(ek, 2, 2), 100.0) << "local x is global y: T' K T puts k_xx at (y, y)";
    EXPECT_EQ(at(ek, 2, 8), -100.0);
    EXPECT_EQ(at(ek, 1, 1), 0.0);
    EXPECT_EQ(reals("ESKEL")[0], 100.0) << "ESKEL keeps element axes";

    // the load 5 along local x at element node 2 (global node 1), load case 2: global y
    int nedof = 0;
    GEMAEL(ws.IW(), ws.RW(), instr_word("**Transfer nodal loads**"), 1, 0, nedof, nullptr, kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    const double* cl = reals("CLOADI");
    EXPECT_EQ(cl[18 * 2 + 1], 5.0) << "case 2, node 1, y";
    EXPECT_EQ(cl[18 * 2 + 0], 0.0);

    // a global y displacement 0.01 of global node 3 (element node 1): local x stretch of the bar
    reals("DU")[12 + 1] = 0.01;
    GEMAEL(ws.IW(), ws.RW(), instr_word("**Full increment**"), 1, 0, nedof, nullptr, kLpu, ierr);
    EXPECT_NEAR(reals("TDULE")[0], 0.01, 1e-15) << "increment in element axes";
    EXPECT_NEAR(reals("TDFLE")[0], 1.0, 1e-12);
    EXPECT_NEAR(reals("TDFLE")[6], -1.0, 1e-12);
    EXPECT_NEAR(reals("DREAC")[12 + 1], 1.0, 1e-12) << "node 3 y";
    EXPECT_NEAR(reals("DREAC")[0 + 1], -1.0, 1e-12) << "node 1 y";

    // totals with step factor 0.5: increments halved, added to the totals
    double s = 0.5;
    GEMAEL(ws.IW(), ws.RW(), instr_word("**Update totals**"), 1, 0, nedof, &s, kLpu, ierr);
    EXPECT_NEAR(reals("TULE")[0], 0.005, 1e-15);
    EXPECT_NEAR(reals("TFLE")[0], 0.5, 1e-12);
    // switch 1: the totals recomputed from the matrix, K TULE
    reals("TFLE")[0] = 99.0;
    s = 1.0;
    GEMAEL(ws.IW(), ws.RW(), instr_word("**Update totals**"), 1, 1, nedof, &s, kLpu, ierr);
    EXPECT_NEAR(reals("TFLE")[0], 1.0, 1e-12) << "100 x (0.005 + 0.005)";

    // internal forces: the totals in global axes, added per node
    std::vector<double> f(18, 0.0);
    GEMAEL(ws.IW(), ws.RW(), instr_word("**Internal forces**"), 1, 0, nedof, f.data(), kLpu, ierr);
    EXPECT_NEAR(f[12 + 1], 1.0, 1e-12);
    EXPECT_NEAR(f[0 + 1], -1.0, 1e-12);
    EXPECT_EQ(ierr, 0);
}

TEST_F(GeneralMatrix, FailuresWriteTheirLines) {
    struct Case {
        const char* what;
        int nodes; // node count of the material
        std::vector<Row> rows;
        const char* word;
        std::vector<std::string> lines;
    };
    const std::string nenod = " NODE NUMBERS  -  NENOD =     2";
    const std::vector<Case> cases = {
        {"node count",
         3,
         {},
         "**Calculate stiffness**",
         {"*** ERROR IN ROUTINE : GEMA01 ***", " MISMATCH IN NUMBER OF GENERAL MATRIX ELEMENT ", nenod,
          "*** ERROR IN ROUTINE GEMAEL (Eltyp 70)   ***",
          " Occured during execution of instruction :", instr_word("**Calculate stiffness**")}},
        {"load case beyond NLDCS",
         2,
         {{4, 1, 3, 6, {1, 0, 0, 0, 0, 0}}},
         "**Transfer nodal loads**",
         {"*** ERROR IN GEMA41 ***", "   Illegal load data , General element node:     1",
          "                       Load case number    :     3",
          "                       Nodal dofs          :     6", "*** ERROR IN ROUTINE : GELM01 ***",
          " Error return from: GELM41", "*** ERROR IN ROUTINE GEMAEL (Eltyp 70)   ***",
          " Occured during execution of instruction :", instr_word("**Transfer nodal loads**")}},
    };
    for (const Case& c : cases) {
        testing::Listing l(kLpu, c.what);
        model(c.rows, c.nodes);
        ierr = 0;
        std::vector<double> ek(144, 0.0);
        int nedof = 0;
        GEMAEL(ws.IW(), ws.RW(), instr_word(c.word), 1, 0, nedof, ek.data(), kLpu, ierr);
        EXPECT_EQ(ierr, -2) << c.what << ": the routine's -1 and GEMAEL's own";
        EXPECT_EQ(l.lines(), c.lines) << c.what;
    }
    // an unknown word is reported and is no error
    testing::Listing l(kLpu, "unknown");
    ierr = 0;
    int nedof = 0;
    GEMAEL(ws.IW(), ws.RW(), instr_word("**Jump**"), 1, 0, nedof, nullptr, kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(l.lines(), (std::vector<std::string>{"** UNKNOWN INSTRUCTION: **", instr_word("**Jump**")}));
}

} // namespace
} // namespace zerin
