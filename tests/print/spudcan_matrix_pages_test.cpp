// The spudcan and general matrix element pages on hand-filled material rows and matrix records:
// column blocks of four, sand before clay, the stored matrix printed row by row, and the read error
// of a bad dof code.
#include "print/spudcan_matrix_pages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "echo_test_model.hpp"

namespace zerin {
namespace {

using namespace echo_test;
using V = std::vector<std::string>;

TEST(SpudcanPage, FiveSandsGiveBlocksOfFourAndOneAndClayFollows) {
    // materials by internal index: a clay (external 5), five sands (10 .. 50), a steel
    const I matyp{9, 8, 8, 8, 8, 8, 1}, mexmat{5, 10, 20, 30, 40, 50, 60}, masort{1, 2, 3, 4, 5, 6, 7};
    const int MX = 50;
    R tmapa(7 * MX, 0.0);
    for (int i = 1; i <= 5; ++i) {
        double* w = &tmapa[static_cast<std::size_t>(MX * i)];
        w[0] = 1.0e6 * i; // vertical capacity
        w[1] = 5.0;       // total radius
        w[2] = 90.0;      // a flat footing
        w[7] = 30.0;      // friction angle
        w[9] = 1.0e4;     // effective unit weight
        w[49] = 8.0;      // sand
    }
    tmapa[1] = 3.5; // the clay's effective radius
    tmapa[0] = 2.5e6;
    tmapa[49] = 9.0;
    tmapa[MX * 1 + 13] = 1.0; // yield switch of the first sand
    tmapa[MX * 2 + 2] = 77.0; // the second sand a cone, with cohesion 5 kPa and 3e7 N capacity
    tmapa[MX * 2 + 8] = 5.0e3;
    tmapa[MX * 2 + 0] = 3.0e7;
    int ierr = 0;
    const V L = lines_of(
        [&] { PRISPC(7, matyp.data(), mexmat.data(), masort.data(), tmapa.data(), MX, Listing::LPU, ierr); });
    EXPECT_EQ(ierr, 0);
    const std::string title = "     -----   S P U D C A N    P A R A M E T E R S  (ELTYP=181)  ------";
    // sand title (two empty lines before it, one after), block of 4 (17 rows and an empty line), block of 1;
    // clay title, block of 1
    ASSERT_EQ(L.size(), 4u + 18 + 18 + 4 + 18);
    EXPECT_EQ(L[2], title);
    EXPECT_EQ(L[4], "     Material number               :      10        20        30        40   ");
    EXPECT_EQ(L[5], "     Material type (8=SAND, 9=CLAY):       8         8         8         8   ");
    // a flat footing shows the bearing capacity of its soil, gamma' (Nq - 1) 2.50575 tan(phi) R^3 with
    // Nq = 18.40112 at 30 degrees: 3.147E+07; the cone keeps its input capacity
    EXPECT_EQ(L[6], "     Vertical capacity (preload)   :  3.147E+07  3.000E+07  3.147E+07  3.147E+07 ");
    // effective radius: the flat footings' total radius; the cone's from its penetration, 3.905 m
    EXPECT_EQ(L[8], "     Effective radius              :  5.000E+00  3.905E+00  5.000E+00  5.000E+00 ");
    EXPECT_EQ(L[20], "     Y.F.sw (0=SNAME, 1=G.S)  [ 0 ]:       1         0         0         0   ");
    EXPECT_EQ(L[21], "");
    EXPECT_EQ(L[22], "     Material number               :      50   ");
    EXPECT_EQ(L[42], title);
    EXPECT_EQ(L[44], "     Material number               :       5   ");
    EXPECT_EQ(L[45], "     Material type (8=SAND, 9=CLAY):       9   ");
    EXPECT_EQ(L[46], "     Vertical capacity (preload)   :  2.500E+06 ");
    EXPECT_EQ(L[47], "     Effective radius              :  3.500E+00 ");
    // the page reads only: the flat footings' records keep their input capacity
    EXPECT_EQ(tmapa[MX * 1 + 0], 1.0e6);
}

TEST(SpudcanPage, NoSpudcanMaterialPrintsNothing) {
    const I matyp{1, 7}, mexmat{1, 2}, masort{1, 2};
    const R tmapa(40, 0.0);
    int ierr = 0;
    EXPECT_TRUE(lines_of([&] {
                    PRISPC(2, matyp.data(), mexmat.data(), masort.data(), tmapa.data(), 20, Listing::LPU,
                           ierr);
                }).empty());
    EXPECT_EQ(ierr, 0);
}

// A general matrix material (external 70, two nodes, two references) and its records.
struct Matrix {
    I matyp{7}, mexmat{70}, masort{1};
    R tmapa = R(20, 0.0);
    static constexpr int LT = 50;
    R tamd;
    Matrix() {
        tmapa[0] = 2;
        tmapa[2] = 2;
        const double refs[8] = {1, 100, 2, 0, 4, 200, 1, 0};
        for (int k = 0; k < 8; ++k) tmapa[11 + k] = refs[k]; // from word 12, as the material is stored
    }
    void stiffness(int code) {
        R r(LT, 0.0);
        r[0] = 1, r[1] = 70, r[2] = 3, r[3] = 4, r[4] = code;
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 6; ++j) r[5 + (i - 1) + 6 * (j - 1)] = 10 * i + j; // K(i,j), by columns
        tamd.insert(tamd.end(), r.begin(), r.end());
    }
    void load(int ndof) {
        R r(LT, 0.0);
        r[0] = 4, r[1] = 70, r[2] = 3, r[3] = 2, r[4] = ndof;
        for (int k = 0; k < 6; ++k) r[5 + k] = k + 1;
        tamd.insert(tamd.end(), r.begin(), r.end());
    }
    V run(int namd, int& ierr) {
        return lines_of([&] {
            PRIAMD(1, namd, LT, matyp.data(), mexmat.data(), masort.data(), tmapa.data(), 20, tamd.data(),
                   Listing::LPU, ierr);
        });
    }
};

TEST(GeneralMatrixPage, ReferencesStiffnessRowsAndLoads) {
    Matrix M;
    M.load(6); // stored first, printed after the stiffness pass
    M.stiffness(6006);
    int ierr = 0;
    const V L = M.run(2, ierr);
    EXPECT_EQ(ierr, 0);
    const V want = {
        "",
        "",
        "     -----     G E N E R A L   M A T R I X   E L E M E N T   (ELTYP=70)  ------",
        "",
        "     MAT  NNOD    matrtyp    matrref    matrform                               ",
        "      70   2            1        100          2",
        "      70   2            4        200          1",
        "",
        "",
        "     -------   S T I F F N E S S    C H A R A C T E R I S T I C S  ELTYP=70  -----",
        "",
        "     MAT  TYP",
        "      70    1",
        "",
        "     nodI nodJ",
        "      3     4       Ki1        Ki2        Ki3        Ki4        Ki5        Ki6",
        "",
        "                1.100E+01  1.200E+01  1.300E+01  1.400E+01  1.500E+01  1.600E+01",
        "                2.100E+01  2.200E+01  2.300E+01  2.400E+01  2.500E+01  2.600E+01",
        "                3.100E+01  3.200E+01  3.300E+01  3.400E+01  3.500E+01  3.600E+01",
        "                4.100E+01  4.200E+01  4.300E+01  4.400E+01  4.500E+01  4.600E+01",
        "                5.100E+01  5.200E+01  5.300E+01  5.400E+01  5.500E+01  5.600E+01",
        "                6.100E+01  6.200E+01  6.300E+01  6.400E+01  6.500E+01  6.600E+01",
        "",
        "",
        "     -----     C O N C E N T R A T E D    L O A D   D A T A   ELTYP=70 ----",
        "",
        "     MAT TYP ",
        "      70   4",
        "",
        "",
        "     LLC NP         FX         FY         FZ         MX         MY         MZ",
        "",
        "     2    3     1.000E+00  2.000E+00  3.000E+00  4.000E+00  5.000E+00  6.000E+00",
    };
    EXPECT_EQ(L, want);
}

TEST(GeneralMatrixPage, BadCodesStopThePageAndNoRecordsPrintNothing) {
    struct Case {
        const char* what;
        int code, ndof;
        const char* coddof;
        const char* idof;
    } cases[] = {
        {"stiffness code 6005: the load pass is never reached", 6005, 7, "      6005", "         0"},
        {"load record of five dofs", 6006, 5, "      6006", "         5"},
    };
    for (const Case& c : cases) {
        Matrix M;
        M.stiffness(c.code);
        M.load(c.ndof);
        int ierr = 0;
        const V L = M.run(2, ierr);
        EXPECT_EQ(ierr, -1) << c.what;
        ASSERT_GE(L.size(), 5u);
        EXPECT_EQ(V(L.end() - 5, L.end()),
                  (V{"", "", "   Error during read of  AMD  - input: ",
                     std::string("   AMDSTIFF: Number of dofs code CODDOF        : ") + c.coddof,
                     std::string("   AMDLOAD : Number of dofs      IDOF          : ") + c.idof}))
            << c.what;
    }
    Matrix M;
    int ierr = 0;
    EXPECT_TRUE(M.run(0, ierr).empty());
    EXPECT_EQ(ierr, 0);
}

} // namespace
} // namespace zerin
