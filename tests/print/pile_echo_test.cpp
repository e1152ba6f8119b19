// The pile pages of the input echo on hand-built pile, soil and material tables: the pile rows with
// their external numbers and pipe counts, the soil heads in both number forms with their layers, the
// soil without layers, and the API soil table.
#include "echo_test_model.hpp"
#include "print/pile_echo.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zerin {
namespace {

using namespace echo_test;

// These are strides: kGeo is the number of words per entry of pilgeo, kSoil the number per soil
// record. They reach the printer as MXPILG and MXSOIL, so the tables built here must keep to them.
constexpr int kGeo = 6, kSoil = 40;

// Soil record: id, type, mudline -50, reference diameter 2, F_Fac, L_Fac, then LAYERS and the end mark.
R soil(int id, int type, double f, double l, const R& layers) {
    // The head takes words 0 to 5, so the first layer's top lies at word 6.
    R s{static_cast<double>(id), static_cast<double>(type), -50.0, 2.0, f, l};
    s.insert(s.end(), layers.begin(), layers.end());
    // The mark goes in even when there are no layers; it then stands at word 6, where the first
    // layer's top would be.
    s.push_back(1e30);
    // Padding to the full stride lets records be laid end to end. With the six head words and the
    // mark, 33 words are left for layers; a longer record would be cut here and lose its mark.
    s.resize(kSoil, 0.0);
    return s;
}

// SetUp lays out the model, three geometries and two soils; a test then adds its piles, or
// replaces the soils, and calls page() to get the printed lines.
struct PilePage : ::testing::Test {
    Model M;
    I mpile;
    R pilgeo, soilda;
    // External numbers by 1-based position: material 2 prints as 6, local system 1 as 21,
    // imperfection 1 as 31.
    I mexmat{5, 6}, mexloc{21, 22}, meximp{31};
    void SetUp() override {
        // Nodes 101 to 105 go straight down, from z = -10 to z = -50.
        for (int n = 1; n <= 5; ++n) M.node(100 + n, 0, 0, -10.0 * n);
        // Elements 11 to 14 each join two successive nodes, given by internal number: element 12
        // joins nodes 2 and 3, printed as 102 and 103.
        for (int e = 1; e <= 4; ++e) M.element(10 + e, 15, {e, e + 1});
        // geometries: id, pipe kind, three words, number of pipes
        pilgeo = {901, 1, 0, 0, 0, 1, 902, 2, 0, 0, 0, 4, 903, 3, 0, 0, 0, 9};
        // Two layers of five words: top, bottom, then the P-Y, T-Z and Q-Z numbers.
        const R layers{-50, -60, 1, 2, 3, -60, -80, 4, 5, 6};
        for (const R& s : {soil(71, 1, 1.0, 1.0, layers), soil(72, 1, 1.0, 1.0, layers)}) soil_append(s);
    }
    // A record must be exactly kSoil long, since page() gets the number of soils by dividing the
    // total length by it.
    void soil_append(const R& s) { soilda.insert(soilda.end(), s.begin(), s.end()); }
    // a pile on the element of external number EL
    void pile(int el, int soil_no, int mat, int geo, int loc, int imp) {
        // Ten words per pile, the same 10 by which page() divides to get NPILE. Soil, material,
        // geometry and local system are 1-based positions in their tables, not external numbers;
        // the element alone is given by its external number.
        const I w{el, 0, 0, soil_no, mat, geo, loc, imp, 0, 0};
        mpile.insert(mpile.end(), w.begin(), w.end());
    }
    // The data block holds bare pointers into the fixture's vectors, so it is built anew on every
    // call, after the test has added its rows: an insertion may move a vector's storage. The error
    // code comes back through ierr beside the lines.
    std::vector<std::string> page(int& ierr) {
        const EchoModel& m = M.view();
        const PileEchoData D{.NPILE = static_cast<int>(mpile.size() / 10),
                             .NSOIL = static_cast<int>(soilda.size() / kSoil),
                             .MXPILG = kGeo,
                             .MXSOIL = kSoil,
                             .NEL = m.NEL,
                             .MPILE = mpile.data(),
                             .PILGEO = pilgeo.data(),
                             .SOILDA = soilda.data(),
                             .MNPEX = m.MNPEX,
                             .MEXMAT = mexmat.data(),
                             .MEXLOC = mexloc.data(),
                             .MEXIMP = meximp.data(),
                             .MELEX = m.MELEX,
                             .MNPC = m.MNPC,
                             .MPMNPC = m.MPMNPC};
        return lines_of([&] { PRIPIL(D, Listing::LPU, ierr); });
    }
};

TEST_F(PilePage, PileRowsWithExternalNumbersAndPipeCounts) {
    pile(12, 1, 1, 3, 2, 1);  // pipe kind 3 on the first pile: no previous pile, one pipe
    pile(13, 2, 2, 2, 0, -1); // kind 2 with 4 pipes; no local system, imperfection -1 as it stands
    // The 4 is carried over from the row above; the 9 that geometry 903 holds in its own pipe word
    // is not printed.
    pile(14, 1, 1, 3, 1, 0);  // kind 3: the previous pile's 4
    // The lowest element number is added last and its row is expected last: rows keep the order of
    // the pile table.
    pile(11, 2, 2, 1, 0, 0);  // kind 1: one pipe
    int ierr = 0;
    const auto L = page(ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(has_block(L, "-------------------------  P I L E    D A T A ------------------------------\n"
                             "\n"
                             "    Pile   Pile Top Pile Tip   Soil   Pile    Pile     Loc   Pile    Number \n"
                             "     ID      Node     Node      ID    Matr    Geom     Coo  Imperf  of pipes\n"
                             "\n"
                             "       12      102      103      71       5     903      22      31       1\n"
                             "       13      103      104      72       6     902       0      -1       4\n"
                             "       14      104      105      71       5     903      21       0       4\n"
                             "       11      101      102      72       6     901       0       0       1"))
        << text_of(L);
}

TEST(PileSoil, HeadInFixedOrExponentFormAndTheLayers) {
    // The four reals of the head change form together. A factor of 0.001 still prints as fixed,
    // while 0.0005 or 0 turns the whole row to exponents, mudline and diameter included.
    const struct {
        double f, l;
        const char* head;
    } cases[] = {
        {1.0, 1.0, "       71      1   -50.000     2.000     1.000     1.000"},
        {0.0, 1.0, "       71      1  -0.500E+02   0.200E+01   0.000E+00   0.100E+01"},
        {1.0, 0.0005, "       71      1  -0.500E+02   0.200E+01   0.100E+01   0.500E-03"},
        {0.001, 0.001, "       71      1   -50.000     2.000     0.001     0.001"},
    };
    for (const auto& c : cases) {
        const R s = soil(71, 1, c.f, c.l, {-50, -60, 1, 2, 3, -60, -80, 4, 5, 6});
        int ierr = 0;
        // Soil number 2 gives the page without its S O I L  D A T A title, which goes with soil
        // number 1; the expected lines therefore start at the column heading.
        const auto L = lines_of([&] { PRIPIL_1(2, s.data(), kSoil, Listing::LPU, ierr); });
        EXPECT_EQ(ierr, 0);
        // a layer ends at the next one's top; the last at its own bottom
        const std::vector<std::string> want{
            "",
            "     Soil_ID  Type  Z_mud      D_ref     F_Fac     L_Fac ",
            c.head,
            "",
            "                    Z_top      Z_bott    P-Y       T-Z       Q-Z ",
            "                  -50.00      -60.00       1         2         3",
            "                  -60.00      -80.00       4         5         6"};
        EXPECT_EQ(L, want);
    }
}

TEST(PileSoil, ApiSoilLayersAndTheTitleOfTheFirstSoil) {
    // With soil type 2 a layer has three words instead of five: top, bottom and one API soil
    // number.
    const R s = soil(72, 2, 1.0, 1.0, {-50, -70, 31, -70, -90, 32});
    int ierr = 0;
    const auto L = lines_of([&] { PRIPIL_1(1, s.data(), kSoil, Listing::LPU, ierr); });
    EXPECT_EQ(L.at(2), "-------------------------  S O I L    D A T A ------------------------------");
    EXPECT_TRUE(has_block(L, "                    Z_top      Z_bott API_SOIL \n"
                             "                  -50.00      -70.00      31\n"
                             "                  -70.00      -90.00      32"))
        << text_of(L);
}

TEST_F(PilePage, SoilWithoutLayersEndsThePage) {
    pile(12, 1, 1, 1, 0, 0);
    // Drops the two layered soils from SetUp, so that the soil without layers becomes number 1,
    // the one the pile refers to.
    soilda.clear();
    soil_append(soil(71, 1, 1.0, 1.0, {}));
    soil_append(soil(72, 1, 1.0, 1.0, {-50, -60, 1, 2, 3}));
    int ierr = 0;
    const auto L = page(ierr);
    EXPECT_EQ(ierr, -1);
    // The inner routine reports first and its caller after it, and nothing follows these two
    // lines.
    EXPECT_EQ(std::vector<std::string>(L.end() - 2, L.end()),
              (std::vector<std::string>{"*** ERROR IN PRIPIL_1 ***", "*** ERROR IN PRIPIL ***"}));
    // The pile uses soil 71, so a 72 in this column could come only from the head of the second
    // soil.
    EXPECT_EQ(text_of(L).find("     72"), std::string::npos); // the second soil is not printed
}

// -- API soil table --

struct ApiTable {
    // One entry per material in matyp and mexmat, and kWords reals per material in tmapa. masort
    // is derived from mexmat when printing.
    I matyp, mexmat, masort;
    R tmapa;
    static constexpr int kWords = 10;
    void material(int type, int ext, const R& w) {
        matyp.push_back(type);
        mexmat.push_back(ext);
        // A material may be given with its leading words only; the rest become zero, which keeps
        // the column stride of tmapa.
        R col = w;
        col.resize(kWords, 0.0);
        tmapa.insert(tmapa.end(), col.begin(), col.end());
    }
    std::vector<std::string> print() {
        // ranks in ascending external number
        masort.clear();
        // Positions are 1-based, hence the a - 1 in the comparison. External numbers 33, 5, 32, 31
        // give the order 2, 4, 3, 1.
        for (int m = 1; m <= static_cast<int>(mexmat.size()); ++m) masort.push_back(m);
        std::sort(masort.begin(), masort.end(), [&](int a, int b) { return mexmat[a - 1] < mexmat[b - 1]; });
        return lines_of([&] {
            Pri_APISoil(kWords, static_cast<int>(mexmat.size()), matyp.data(), mexmat.data(), tmapa.data(),
                        masort.data(), Listing::LPU);
        });
    }
};

// The first word picks the soil (1 soft clay, 2 stiff clay, 3 sand) and the second the load type
// (1 static, 2 cyclic, while 3 leaves the column blank). Clays form one table and sands another,
// so 33 is printed before 32 although the external order alone would put it after.
TEST(ApiSoil, ClaysThenSandsInExternalOrder) {
    ApiTable T;
    T.material(4, 33, {2, 3, 19, 0, 100, 0.005, 0.25, 0.5, 2e6}); // stiff clay, load type 3
    T.material(1, 5, {1, 1, 18});                                 // not an API soil
    // A sand has one word fewer than a clay: after the plug word come Phi, Delta, Nq and QpLim, so
    // its limit is word 8 where a clay's is word 9.
    T.material(4, 32, {3, 2, 20, 0, 30, 25, 20, 1e7});            // sand, cyclic
    T.material(4, 31, {1, 1, 18, 1, 50, 0.02, 0.5, 0.25, 1e6});   // soft clay, static
    const auto L = T.print();
    EXPECT_EQ(L, (std::vector<std::string>{
                     "",
                     "",
                     "-------------------------  A P I  _  S O I L  ------------------------------",
                     "",
                     " Unit weights Gam, N/m3: below 12000 submerged ones, 15000 or more total ones (12000 to",
                     " 15000 refused); a total one's curves use its submerged weight Gam - 9810",
                     "",
                     " API_Soil_ID    Soil   LoadType    Gam   Plug    Su    Eps50   J  TresF   QpLim ",
                     "",
                     "       31     SoftClay  Static       18    1       50. 0.020 0.50 0.25  1.00E+06",
                     "       33     StifClay               19    0      100. 0.005 0.25 0.50  2.00E+06",
                     "",
                     " API_Soil_ID    Soil   LoadType    Gam   Plug    Phi   Delta   Nq         QpLim ",
                     "",
                     "       32       Sand    Cyclic       20    0      30      25   20       1.00E+07",
                     // the tip takes Nq = 0.065 x 25^2 - 1.1886 x 25 + 9.4286 = 20.34, not the 20 given
                     "          Nq   20.00 is replaced by the API fit of Delta:   20.34",
                 }));
}

TEST(ApiSoil, SandsOnlyPrintNoClayHeadingAndTheTitleOnce) {
    ApiTable T;
    // External number 2 is entered before 1, so the expected row order can come only from the
    // ranks.
    T.material(4, 2, {3, 1, 20, 1, 35, 30, 40, 1e7});
    T.material(4, 1, {3, 2, 19, 0, 30, 25, 20, 5e6});
    const auto L = T.print();
    const std::string t = text_of(L);
    EXPECT_EQ(std::count(L.begin(), L.end(),
                         "-------------------------  A P I  _  S O I L  ------------------------------"),
              1);
    // This pair of headings belongs to the clay table alone.
    EXPECT_EQ(t.find("Su    Eps50"), std::string::npos);
    // If the row of soil 1 were absent, find would give npos, the largest value, and the
    // comparison would fail as well.
    EXPECT_LT(t.find("        1       Sand    Cyclic  "), t.find("        2       Sand    Static  "));
    // With no material of type 4 nothing at all is printed, not even the title or the note on unit
    // weights.
    ApiTable none;
    none.material(1, 1, {1});
    EXPECT_TRUE(none.print().empty());
}

} // namespace
} // namespace zerin
