// The linear-mode export on hand-built work arrays: the unit load cases of a degree-of-freedom code,
// the solve, the coefficient columns taken from the shell results (a fake end-of-step update fills
// them), the three files with their layouts, the limits of the control file, and a model without hot
// spots.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "eigen/linear_mode.hpp"
#include "named_lists.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using testing::Listing;

// Gives the lines without their line ends. A missing file gives an empty list, so a test sees it
// as a wrong size and not as an error here.
std::vector<std::string> file_lines(const std::string& name) {
    std::ifstream in(name);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(LinearModeFiles, TablesWrapAt99AndEmptyAccelerationTable) {
    Listing f{41, "f2s"};
    std::vector<double> c(150 * 2 * 1, 0.5);
    LIN_1410(150, 2, c.data(), 1, f.lun());
    const std::vector<std::string> L = f.lines();
    // Four heading lines, two rows of two lines each, since 150 = 99 + 51 numbers of 12
    // characters, and the closing "#".
    ASSERT_EQ(L.size(), 4u + 2 * 2 + 1);
    EXPECT_EQ(L[0], "#");
    EXPECT_EQ(L[1], "nHot            2");
    EXPECT_EQ(L[2], "nSumFDof      150");
    EXPECT_EQ(L[3], "#");
    EXPECT_EQ(L[4].size(), 99u * 12);
    EXPECT_EQ(L[5].size(), 51u * 12);
    EXPECT_EQ(L[4].substr(0, 12), "  0.5000E+00");
    EXPECT_EQ(L.back(), "#");
    Listing a{42, "a2s"};
    // With no acceleration case there is no coefficient to read, so the table pointer may be null.
    // The 2 * 3 = 6 rows still appear, as empty lines, which gives 4 + 6 + 1 lines.
    LIN_1420(0, 2, nullptr, 3, a.lun());
    EXPECT_EQ(a.lines(), (std::vector<std::string>{"#", "nHot            6", "nADof           0", "#", "", "",
                                                   "", "", "", "", "#"}));
}

// F2S records: type-1 records (element, code) and type-2 records (code, node).
struct Records {
    std::vector<double> data;
    // One-based start of each record in data: adding one word and then three gives the starts 1
    // and 2, and the next record begins at 5.
    std::vector<int> pos;
    void add(std::vector<double> r) {
        pos.push_back(static_cast<int>(data.size()) + 1);
        data.insert(data.end(), r.begin(), r.end());
    }
};

TEST(LinearModeFiles, ControlFileLayoutAndLimits) {
    Listing f{43, "f31"};
    Listing out;
    // LIN_1500 takes no print unit as an argument, so its messages are led to the test's listing
    // through this global.
    LUNITS.LPU = out.LPU;
    Records R;
    R.add({-1.0});
    R.add({1.0, 2.0, 123.0});
    // The second force record carries code 12 against 123 in the first. The control file has room
    // for one force code, so the mixture is refused before a line is written.
    R.add({1.0, 1.0, 12.0});
    const int melex[7] = {11, 12, 13, 14, 15, 16, 17}, mnpex[2] = {1, 2}, melgeo[7] = {1, 1, 1, 1, 1, 1, 1};
    const int mhot[7] = {1, 2, 3, 4, 5, 6, 7};
    const double tcrgeo[2] = {0.025, 0.0};
    int e = 0;
    LIN_1500(3, R.pos.data(), R.data.data(), 7, melex, mnpex, 7, mhot, 3, melgeo, 2, tcrgeo, "a.f2s", "a.a2s",
             f.lun(), e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(f.lines().empty());
    EXPECT_TRUE(out.has("*** ERROR IN LIN_1500 ***\nForce dof codes differ:     123      12")) << out.text();
    // one force point, no acceleration point, 7 hot spots with 3 attributes
    Records S;
    S.add({1.0, 2.0, 135.0});
    LIN_1500(1, S.pos.data(), S.data.data(), 7, melex, mnpex, 7, mhot, 3, melgeo, 2, tcrgeo, "a.f2s", "a.a2s",
             f.lun(), e);
    EXPECT_EQ(e, 0);
    const std::string t = f.text();
    // 7 hot spots times 3 attributes make 21. The record names element 2, and the file gives its
    // external number 12.
    EXPECT_NE(
        t.find("'\n' BeginFat31_FatigueCheck\n'\n'                nHot  nFDofCode  SubStruID   nForceElem\n"
               "  SubStructure    21       135           7         1\n'\n'                Elem_1    Elem_2 "
               "....\n"
               "                     12\n"),
        std::string::npos)
        << t;
    // Lists break after five numbers, so seven elements take two lines.
    EXPECT_NE(t.find("                     11        12        13        14        15\n"
                     "                     16        17\n"),
              std::string::npos);
    EXPECT_NE(t.find("  HotAttributes         7      21    !  Side of Shell elem \n"), std::string::npos);
    EXPECT_NE(t.find("                      3         3         3         3         3\n"), std::string::npos);
    EXPECT_NE(t.find("  GeneralF2S           7   File   a.f2s\n"), std::string::npos);
    // All seven elements point to geometry 1 and so share the thickness 0.025 of its entry.
    EXPECT_NE(
        t.find("  GeneralThick         7\n                  0.025     0.025     0.025     0.025     0.025\n"),
        std::string::npos);
    // No type-2 record was given, so the acceleration parts are left out altogether.
    EXPECT_EQ(t.find("AccData"), std::string::npos);
    EXPECT_EQ(t.find("BeginFat31_A2S"), std::string::npos);
    // more than 100 type-1 records, more than 1000 hot spots: refused before a line is written
    Listing g{44, "f31b"};
    Records M;
    for (int i = 0; i < 101; ++i) M.add({1.0, 1.0, 1.0});
    LIN_1500(101, M.pos.data(), M.data.data(), 7, melex, mnpex, 7, mhot, 3, melgeo, 2, tcrgeo, "a", "b",
             g.lun(), e);
    EXPECT_EQ(e, -1);
    // mhot holds 7 entries, so the count of 1001 has to be refused before the list is read.
    LIN_1500(1, S.pos.data(), S.data.data(), 7, melex, mnpex, 1001, mhot, 3, melgeo, 2, tcrgeo, "a", "b",
             g.lun(), e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(g.lines().empty());
    EXPECT_TRUE(out.has("More than 100 force points")) << out.text();
    EXPECT_TRUE(out.has("More than 1000 hot spots:    1001")) << out.text();
}

// What the fakes saw.
std::vector<std::string> calls;
void fake_xelem(std::int32_t*, double*, int&, int*, double, int, int, int&) {
    calls.emplace_back("X_ELEM");
}
// K is recorded to show that the weld-line step runs once for each load case, numbered from 1.
void fake_wld(std::int32_t*, double*, int K, double, int, int&) {
    calls.push_back("WldLin00 " + std::to_string(K));
}
// The shell results of the displacement: column 20 + a of the hot element's first node (row 1) is
// a times the sum of the translations of node 2.
void fake_final(std::int32_t* IW, double* RW, int, int&) {
    calls.emplace_back("Final_Update");
    const Ref1<double> du = ar_ref<double>(IW, RW, "DU");
    Ref1<double> telres = ar_ref<double>(IW, RW, "TELRES");
    // Four rows to a column: a = 1 writes place 20 * 4 + 1 = 81 and a = 3 place 89. Freedoms 7 to
    // 9 are the translations of node 2, so a pure rotation gives 0.
    for (int a = 1; a <= 3; ++a) telres((20 + a - 1) * 4 + 1) = a * (du(7) + du(8) + du(9));
}

// Two nodes, node 1 fixed, node 2 with six free dofs (equations 1-6) and the stiffness diag(1..6);
// element 1 a quadrilateral shell on a weld line with node 2 first, element 2 a beam.
struct Export {
    testing::MainWork W{400000};
    Listing out;
    Listing screen{45, "screen"};
    // Taken before the constructor body replaces the table, and put back by the destructor.
    LinearModeServices keep = LINSV;
    int e = 0;
    // rec is the one F2S record of the case. nfor and nacc are what the control values announce;
    // they can disagree with the cases that rec forms, which one test uses.
    Export(int weld, std::vector<double> rec, int nfor, int nacc) {
        calls.clear();
        LINSV = {.X_ELEM = fake_xelem, .Final_Update = fake_final, .WldLin00 = fake_wld};
        LUNITS.LTO = screen.lun();
        LUNITS.LPU = out.LPU;
        ints("MELTYP", {24, 2});
        ints("MELWELD", {weld, 0});
        ints("MELEX", {7001, 7002});
        ints("MELGEO", {1, 1});
        reals("TCRGEO", {0.02});
        ints("MNPEX", {1, 2});
        // Element 1 owns entries 1 and 2, element 2 entries 3 and 4; MPMNPC holds these starts and
        // one past the end.
        ints("MNPC", {2, 1, 1, 2});
        ints("MPMNPC", {1, 3, 5});
        // two records (a dummy word, then the case's record) and the end pointer
        ints("MPF2SDAT", {1, 2, 2 + static_cast<int>(rec.size())});
        std::vector<double> data{-1.0};
        data.insert(data.end(), rec.begin(), rec.end());
        reals("F2SDATA", data);
        reals("TELRES", std::vector<double>(4 * 30, 0.0));
        std::vector<int> prefix(256, ' ');
        const std::string p = "f2srun";
        for (std::size_t i = 0; i < p.size(); ++i) prefix[i] = static_cast<unsigned char>(p[i]);
        ints("ICRPRE", prefix);
        ints("MPELHI", {1, 2, 2});
        // Starts negative; a finished run leaves it at 3, which the code 135 test checks.
        reals("ELHIST", {-3.0});
        // Each column of the skyline holds its diagonal alone, so MSOL counts from 1 to 6 and
        // equation i solves to its load divided by i.
        reals("TK", {1, 2, 3, 4, 5, 6});
        ints("MSOL", {1, 2, 3, 4, 5, 6});
        std::vector<int> mpar(25, 0);
        mpar[0] = 2;
        ints("MPAR", mpar);
        ints("MADOF", {1, 7, 13});
        // Zero marks a fixed freedom: the six of node 1 have no equation, and freedom 7 is
        // equation 1.
        ints("MEQN", {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6});
        reals("TTCC", {0.0});
        ints("MPMCEQ", {1});
        ints("MMCEQ", {0});
        ints("MNT", {0, 0});
        // One 3 x 3 unit matrix per element, so local and global directions coincide and direction
        // 1 is x.
        reals("TROT", {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1});
        reals("TNMASS", {0, 0, 0, 0, 0, 0, 2, 2, 2, 0, 0, 0});
        ints("MELNP", {1, 2});
        ints("MNELNP", {1, 2});
        reals("DU", std::vector<double>(12, 0.0));
        reals("U", std::vector<double>(12, 0.0));
        reals("TFLE", std::vector<double>(24, 0.0));
        reals("TNROT", {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1});
        ints("MEVENT", std::vector<int>(10, 0));
        for (auto [n, v] : {std::pair{"NEL", 2},
                            {"NNP", 2},
                            {"NEQ", 6},
                            {"nForRHS", nfor},
                            {"nAccRHS", nacc},
                            {"nRHside", nfor + nacc},
                            {"nF2SData", 2},
                            {"iF2S_ID", 7},
                            {"ISOLVR", 1},
                            {"MXELNP", 1},
                            {"MXGEPR", 1},
                            {"nF2S_Att", 5},
                            {"nEResShl", 30},
                            {"NWMNPC", 4},
                            {"LPUF2S", 74},
                            {"LPUA2S", 75},
                            {"LPUF31", 76},
                            {"iF2S_SW", 1}})
            PTSTRU(W.mstru, n, v, 0, e);
        PTTSTR(W.mstru, "EPSSOL", 1.0e-10, 0, e);
        EXPECT_EQ(e, 0);
        // The file names follow from the prefix and iF2S_ID = 7. Files left from another run would
        // spoil the tests that expect none.
        for (const char* x : {".f2s", ".a2s", ".f31"}) std::remove((std::string("f2srun_elm_7") + x).c_str());
    }
    ~Export() {
        LINSV = keep;
        for (const char* x : {".f2s", ".a2s", ".f31"}) std::remove((std::string("f2srun_elm_7") + x).c_str());
    }
    void ints(const char* n, const std::vector<int>& v) { testing::put_ints(W, n, v, e); }
    void reals(const char* n, const std::vector<double>& v) { testing::put_reals(W, n, v, e); }
    int run() {
        int ierr = 0;
        Linear_Mode(W.IW(), W.RW(), out.LPU, ierr);
        return ierr;
    }
    int geti(const char* n) {
        int x = 0;
        return GTSTRU(W.mstru, n, 0, x);
    }
};

TEST(LinearMode, Code135GivesThreeForceCasesAndTheirCoefficients) {
    Export x(1, {1.0, 1.0, 135.0}, 3, 0);
    ASSERT_EQ(x.run(), 0) << x.out.text();
    // unit loads in directions 1, 3 and 5 of node 2 on diag(1..6): x 1, z 1/3, a rotation only
    const std::vector<std::string> f2s = file_lines("f2srun_elm_7.f2s");
    ASSERT_EQ(f2s.size(), 8u) << x.out.text();
    EXPECT_EQ(f2s[1], "nHot            3");
    EXPECT_EQ(f2s[2], "nSumFDof        3");
    // Rows are attributes, columns load cases. Case 2 loads z with stiffness 3, which moves the
    // node by 1/3, and the row for attribute 2 has 2 / 3 = 0.6667. Case 3 turns the node without
    // moving it, hence 0.
    EXPECT_EQ(f2s[4], "  0.1000E+01  0.3333E+00  0.0000E+00");
    EXPECT_EQ(f2s[5], "  0.2000E+01  0.6667E+00  0.0000E+00");
    EXPECT_EQ(f2s[6], "  0.3000E+01  0.1000E+01  0.0000E+00");
    EXPECT_EQ(
        file_lines("f2srun_elm_7.a2s"),
        (std::vector<std::string>{"#", "nHot            3", "nADof           0", "#", "", "", "", "#"}));
    EXPECT_FALSE(file_lines("f2srun_elm_7.f31").empty());
    // Each case passes through all three steps before the next begins. The cases share DU and
    // TELRES, so the coefficients of one must be taken before the next overwrites them.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"X_ELEM", "Final_Update", "WldLin00 1", "X_ELEM", "Final_Update",
                                        "WldLin00 2", "X_ELEM", "Final_Update", "WldLin00 3"}));
    EXPECT_EQ(x.geti("iF2S_SW"), 0);
    EXPECT_EQ(x.geti("nHot"), 1);
    EXPECT_EQ(ar_ref<double>(x.W.IW(), x.W.RW(), "ELHIST")(1), 3.0);
    const std::string s = x.screen.text();
    EXPECT_NE(s.find("-----            Z E P A - F2S            ------\n"), std::string::npos) << s;
    EXPECT_NE(s.find(" NEQ      :     6\n nRHside  :     3\n nForRHS  :     3\n"), std::string::npos) << s;
    EXPECT_NE(s.find(" EPSSOL   :   0.100E-09\n"), std::string::npos) << s;
    EXPECT_NE(s.find("\n\n\n  ======    Z E P A       A N A L Y S I S         C O M P L E T E D    ======\n"),
              std::string::npos);
    for (const std::string& l : x.screen.lines())
        if (!l.empty() && l[0] == '-') {
            EXPECT_EQ(l.size(), 48u) << l;
        }
}

TEST(LinearMode, AccelerationCaseAndMismatchedCaseCount) {
    // unit acceleration in y: the masses 2 of node 2 as a load, solution 2/2 = 1
    Export x(1, {2.0, 2.0, 2.0}, 0, 1);
    ASSERT_EQ(x.run(), 0) << x.out.text();
    const std::vector<std::string> a2s = file_lines("f2srun_elm_7.a2s");
    ASSERT_GE(a2s.size(), 5u);
    // Attribute 1 is 1 * (0 + 1 + 0), as y is the translation that the load moves.
    EXPECT_EQ(a2s[4], "  0.1000E+01");
    EXPECT_NE(std::ifstream("f2srun_elm_7.f31").peek(), EOF);
    // two cases announced, one formed
    Export y(1, {1.0, 1.0, 1.0}, 2, 0);
    EXPECT_EQ(y.run(), -1);
    EXPECT_TRUE(y.out.has("*** ERROR IN LIN_1000 ***")) << y.out.text();
    EXPECT_TRUE(y.out.has("*** ERROR IN Linear_Mode ***"));
}

TEST(LinearMode, UnitForceAtAnElementWithoutAxesIsRefused) {
    // the quadrilateral shell keeps no axes in TROT: its unit load would be a silent zero column
    Export x(1, {1.0, 1.0, 1.0}, 1, 0);
    Ref1<double> trot = ar_ref<double>(x.W.IW(), x.W.RW(), "TROT");
    // Places 1 to 9 are the axes of element 1; those of element 2 stay.
    for (int k = 1; k <= 9; ++k) trot(k) = 0.0;
    EXPECT_EQ(x.run(), -1);
    EXPECT_TRUE(x.out.has(" Unit load at an element without local axes:    7001")) << x.out.text();
    EXPECT_TRUE(x.out.has("*** ERROR IN Linear_Mode ***"));
    EXPECT_FALSE(std::ifstream("f2srun_elm_7.f2s").good());
    // The refusal comes before the first case is evaluated, so none of the three steps has run.
    EXPECT_TRUE(calls.empty());
    // the same refusal in the unit-load routine itself
    Listing out;
    int e = 0;
    double rhs[6] = {};
    const int mpar[25] = {2}, madof[3] = {1, 7, 13}, meqn[12] = {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6},
              mpmceq[1] = {1}, mmceq[1] = {0}, mnt[2] = {0, 0};
    const double ttcc[1] = {0.0}, none[9] = {};
    // LIN_1010 gets no table of external numbers, so its message names element 1, where
    // Linear_Mode printed 7001.
    LIN_1010(1, 1, 2, 6, mpar, madof, meqn, ttcc, mpmceq, mmceq, mnt, none, rhs, out.LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has(" Element without local axes:       1")) << out.text();
    EXPECT_EQ(rhs[0], 0.0);
}

TEST(LinearMode, NoWeldLineShellGivesTheBannerOnly) {
    Export x(0, {1.0, 1.0, 1.0}, 1, 0);
    // No shell on a weld line means no hot spot. That is a normal end with code 0, reached before
    // a case is evaluated or a coefficient file is left behind.
    EXPECT_EQ(x.run(), 0);
    EXPECT_TRUE(x.screen.has("-----            Z E P A - F2S            ------"));
    EXPECT_FALSE(x.screen.has("C O M P L E T E D"));
    EXPECT_FALSE(std::ifstream("f2srun_elm_7.f2s").good());
    EXPECT_TRUE(calls.empty());
}

TEST(LinearMode, SolveFailsOnASingularStiffness) {
    // one equation with a zero pivot: the solver's negative code is the error of LIN_1100
    Listing out;
    // The single pivot is 0 while the load is 1, so no solution exists and the solver has to
    // report this instead of dividing.
    double tk[1] = {0.0}, rhs[1] = {1.0}, scra[8] = {};
    int msol[1] = {1};
    const int madof[2] = {1, 7}, meqn[6] = {1, 0, 0, 0, 0, 0}, mnpex[1] = {5}, melex[1] = {9}, melnp[1] = {1},
              mnelnp[1] = {1};
    int e = 0;
    LIN_1100(1, 1.0e-10, 1, 1, msol, tk, rhs, scra, madof, meqn, 1, 1, mnpex, melex, melnp, mnelnp, out.LPU,
             e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has("*** ERROR IN LIN_1100 ***")) << out.text();
}

} // namespace
} // namespace zerin
