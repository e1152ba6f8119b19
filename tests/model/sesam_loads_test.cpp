// SESAM model input beyond the frame: every material record kind counted and read through the counting
// pass, the catalogue and REDSES; the SESAM load records into their table rows against hand values;
// the load-case names of the TDLOAD lines of the load files.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cmath>
#include <fstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/text_utils.hpp"
#include "model/sesam_structure.hpp"
#include "model/structure_loads.hpp"
#include "platform/edit.hpp"
#include "sesam_test_util.hpp"

namespace zerin {
namespace {

using Store = testing::RecordStoreBuilder;
using sesamtest::Work;
using testing::Listing;
using I = std::vector<std::int32_t>;
using D = std::vector<double>;

const std::string kData = std::string(ZERIN_TEST_DATA) + "/sesam/";

// -- materials --------------------------------------------------------------------------------------

TEST(SesamMaterialCount, EveryKindTheReaderReadsHasARow) {
    Listing lis;
    Work w;
    Store s;
    s.load(kData + "frame.txt").load(kData + "materials.txt");
    ASSERT_EQ(w.prepare(s), 0) << lis.text();
    // MISOSEL, MGSPRNG, AMATRIX, MGDAMP, MATERIAL, the shim and its two curve materials
    EXPECT_EQ(SIZCTL.NMA, 8);
    EXPECT_EQ(w.named("NMA"), 8);
    int ierr = 0, nmass = 0;
    REDSES(w.IW(), w.RW(), s.view(), 0, 0, 0, nmass, 17, ierr);
    ASSERT_EQ(ierr, 0) << lis.text();
    const I mex = {1, 2, 30, 40, 50, 5001, 5003, 60}, typ = {1, 5, 7, 25, 3, 2, 2, 10};
    for (int m = 0; m < 8; ++m) {
        EXPECT_EQ(w.ia("MEXMAT")[m], mex[m]) << m;
        EXPECT_EQ(w.ia("MATYP")[m], typ[m]) << m;
    }
    const int mx = MAXDIM.MXMAPR;
    const double* t = w.ra("TMAPA");
    // AMATRIX: node count, row count, the row's four values from slot 12
    EXPECT_EQ(t[2 * mx + 0], 2.0);
    EXPECT_EQ(t[2 * mx + 2], 1.0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t[2 * mx + 11 + i], i + 1.0) << i;
    // MGDAMP: the diagonal of the full matrix
    for (int j = 0; j < 6; ++j) EXPECT_EQ(t[3 * mx + 7 * j], j < 3 ? 100.0 : 200.0) << j;
    // the shim points at its curves (materials 6 and 7), the second curve runs through (1, 7e5)
    EXPECT_EQ(t[4 * mx + 0], 6.0);
    EXPECT_EQ(t[4 * mx + 1], 0.0);
    EXPECT_EQ(t[4 * mx + 2], 7.0);
    EXPECT_EQ(t[6 * mx + 10], 7e5);
    // MATERIAL: the parameters after the type code
    EXPECT_EQ(t[7 * mx + 0], 2.0e11);
    EXPECT_EQ(t[7 * mx + 3], 7850.0);
}

// An AMATRIX part's kind and reference (its first two values) name a kind of matrix part and the
// AMDSTIFF or AMDLOAD records of that number: with a fraction (1.4 was taken as kind 1) the record is
// refused naming the value; the part's third and fourth values are read by nothing and kept as given.
TEST(SesamMaterialCount, GeneralMatrixPartCodesAreWholeNumbers) {
    struct Case {
        D part;
        int value; // the value refused (0: none)
    } cases[] = {
        {{1.4, 2, 3, 4}, 9},
        {{1, 2.5, 3, 4}, 10},
        {{1, 2, 3.5, 4.25}, 0},
    };
    for (const Case& c : cases) {
        Listing lis;
        Work w;
        Store s;
        D rec = {1, 30, 0, 2, 4, 0, 0, 0};
        rec.insert(rec.end(), c.part.begin(), c.part.end());
        s.load(kData + "frame.txt").add("AMATRIX", rec);
        ASSERT_EQ(w.prepare(s), 0) << lis.text();
        int ierr = 0, nmass = 0;
        REDSES(w.IW(), w.RW(), s.view(), 0, 0, 0, nmass, 17, ierr);
        if (c.value == 0) {
            ASSERT_EQ(ierr, 0) << lis.text();
            const double* t = w.ra("TMAPA") + 2 * MAXDIM.MXMAPR;
            EXPECT_EQ(w.ia("MATYP")[2], 7);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(t[11 + i], c.part[i]) << i;
            continue;
        }
        EXPECT_NE(ierr, 0);
        char want[80];
        std::snprintf(want, sizeof want, "   Value no%3d = %.8E is not a whole number", c.value, c.part[c.value - 9]);
        EXPECT_TRUE(lis.has(want)) << want << "\n" << lis.text();
    }
}

TEST(SesamMaterialCount, ShimWithoutStiffnessNeedsOneRow) {
    Listing lis;
    Work w;
    Store s;
    D shim(82, 0.0);
    shim[0] = 9, shim[2] = 6, shim[3] = 6;
    s.load(kData + "frame.txt").add("MSHGLSP", shim);
    ASSERT_EQ(w.prepare(s), 0) << lis.text();
    EXPECT_EQ(SIZCTL.NMA, 3);
    int ierr = 0, nmass = 0;
    REDSES(w.IW(), w.RW(), s.view(), 0, 0, 0, nmass, 17, ierr);
    ASSERT_EQ(ierr, 0) << lis.text();
    EXPECT_EQ(w.ia("MATYP")[2], 3);
}

// -- SESAM load records -----------------------------------------------------------------------------

// Four elements on five nodes: beam 1 from node 1 (0,0,0) to node 2 (10,0,0) with an eccentricity of
// -5 in x at its second end (a 5 long beam between its end points), quadrilateral shell 2 and plate 3
// on nodes 1 2 3 4, triangular shell 4 on nodes 1 2 5; two load cases.
struct LoadModel {
    Listing lis;
    Store s;
    static constexpr int NN = 5, NE = 4, NL = 2, MXT = 2;
    I meltyp = {15, 24, 9, 25};
    I mpmnpc = {1, 3, 7, 11, 14};
    I mnpc = {1, 2, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 5};
    I melecc = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    D tcoord = {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0, 5, 5, 0};
    D ecc = {-5, 0, 0, 0, 0, 0, 0, 0, 0};
    I mexloa = I(NL), mlotyp = I(NL * NE);
    D cloadi = D(6 * NN * NL), dloadi = D(6 * NE * NL), gloadi = D(3 * NL), tempi = D(MXT * NE * NL);
    int ierr = 0;
    int run() {
        const LoadCaseTables tables{.NLDCS = NL,
                                    .MEXLOA = mexloa.data(),
                                    .MLOTYP = mlotyp.data(),
                                    .NNPLOA = NN,
                                    .NELLOA = NE,
                                    .NODE = cloadi.data(),
                                    .LINE = dloadi.data(),
                                    .VOLUME = gloadi.data(),
                                    .MXTPEL = MXT,
                                    .TEMPI = tempi.data()};
        const LoadedStructure structure{.NNP = NN,
                                        .NEL = NE,
                                        .MELTYP = meltyp.data(),
                                        .MNPC = mnpc.data(),
                                        .MPMNPC = mpmnpc.data(),
                                        .TCOORD = tcoord.data(),
                                        .MELECC = melecc.data(),
                                        .ECC = ecc.data()};
        SESLOA(s.view(), tables, structure, 17, ierr);
        return ierr;
    }
};

enum Table { kNodal, kElement, kGravity, kTemp, kType };

struct LoadCase {
    const char* name;
    std::vector<std::pair<std::string, D>> records;
    Table table;
    int lc, item; // load case and node or element (1-based)
    D want;       // the row's first values
};

// End intensities of a uniform load q over the first half of a beam, as a linear load over the whole
// beam with the same fixed-end forces: q (7 I1 - 3 I2) / 2 and q (7 I2 - 3 I1) / 2 with the integrals
// I1 = 0.40625, I2 = 0.09375 of the cubic end shapes over [0, 1/2].
constexpr double kHalf1 = 10 * (7 * 0.40625 - 3 * 0.09375) / 2; // 12.8125
constexpr double kHalf2 = 10 * (7 * 0.09375 - 3 * 0.40625) / 2; // -2.8125

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class SesloaRows : public ::testing::TestWithParam<LoadCase> {};

TEST_P(SesloaRows, RowHoldsTheHandValues) {
    const LoadCase& c = GetParam();
    LoadModel m;
    for (const auto& [kw, v] : c.records) m.s.add(kw, v);
    ASSERT_EQ(m.run(), 0) << m.lis.text();
    for (std::size_t j = 0; j < c.want.size(); ++j) {
        const int lc = c.lc - 1, it = c.item - 1, k = static_cast<int>(j);
        double got = 0.0;
        switch (c.table) {
        case kNodal:
            got = m.cloadi[6 * LoadModel::NN * lc + 6 * it + k];
            break;
        case kElement:
            got = m.dloadi[6 * LoadModel::NE * lc + 6 * it + k];
            break;
        case kGravity:
            got = m.gloadi[3 * lc + k];
            break;
        case kTemp:
            got = m.tempi[LoadModel::MXT * (LoadModel::NE * lc + it) + k];
            break;
        case kType:
            got = m.mlotyp[LoadModel::NE * lc + it + k];
            break;
        }
        EXPECT_NEAR(got, c.want[j], 1e-9) << c.name << " value " << j + 1;
    }
}

D beuslo(int lotyp, int el, int ndof, D values) {
    D v = {1, double(lotyp), 0, 0, double(el), double(ndof), 0, 0};
    v.insert(v.end(), values.begin(), values.end());
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Sesam, SesloaRows,
    ::testing::Values(
        LoadCase{"beam load over the whole beam",
                 {{"BELOAD1", {2, 0, 0, 1, 1, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6}}},
                 kElement,
                 2,
                 1,
                 {1, 2, 3, 4, 5, 6}},
        LoadCase{"half beam, length between the nodes",
                 {{"BELOAD1", {1, 0, 0, 1, 1, 0, 5, 0, 0, 0, 0, 10, 0, 0, 10}}},
                 kElement,
                 1,
                 1,
                 {0, 0, kHalf1, 0, 0, kHalf2}},
        LoadCase{"half beam, length between the offset ends",
                 {{"BELOAD1", {1, 0, 0, 0, 1, 0, 2.5, 0, 0, 0, 0, 10, 0, 0, 10}}},
                 kElement,
                 1,
                 1,
                 {0, 0, kHalf1, 0, 0, kHalf2}},
        LoadCase{"two records of one case add",
                 {{"BGRAV", {1, 0, 0, 0, 0, 0, -9.81}}, {"BGRAV", {1, 0, 0, 0, 1, 0, 0}}},
                 kGravity,
                 1,
                 1,
                 {1, 0, -9.81}},
        LoadCase{"four corner pressures",
                 {{"BEUSLO", beuslo(-1, 2, 4, {1, 2, 3, 4})}},
                 kElement,
                 1,
                 2,
                 {1, 2, 3, 4}},
        LoadCase{"shell pressure type", {{"BEUSLO", beuslo(-1, 2, 4, {1, 2, 3, 4})}}, kType, 1, 2, {2}},
        LoadCase{"eight values, every second",
                 {{"BEUSLO", beuslo(1, 3, 8, {1, 2, 3, 4, 5, 6, 7, 8})}},
                 kElement,
                 1,
                 3,
                 {1, 3, 5, 7}},
        LoadCase{
            "plate pressure type", {{"BEUSLO", beuslo(1, 3, 8, {1, 2, 3, 4, 5, 6, 7, 8})}}, kType, 1, 3, {1}},
        LoadCase{"triangle, three and their mean",
                 {{"BEUSLO", beuslo(-1, 4, 3, {3, 6, 12})}},
                 kElement,
                 1,
                 4,
                 {3, 6, 12, 7}},
        LoadCase{"six values, three and their mean",
                 {{"BEUSLO", beuslo(-1, 4, 6, {1, 2, 4, 5, 7, 8})}},
                 kElement,
                 1,
                 4,
                 {1, 4, 7, 4}},
        LoadCase{"load type 2, every third of twelve",
                 {{"BEUSLO", beuslo(-2, 2, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})}},
                 kElement,
                 1,
                 2,
                 {3, 6, 9, 12}},
        LoadCase{
            "wave load on a node", {{"BNWALO", {2, 5, 0, 3, 7, 8, 9}}}, kNodal, 2, 5, {7, 8, 9, 0, 0, 0}},
        LoadCase{"wave load count capped at six",
                 {{"BNWALO", {1, 3, 1, 8, 1, 2, 3, 4, 5, 6, 7, 8}}},
                 kNodal,
                 1,
                 3,
                 {1, 2, 3, 4, 5, 6}},
        LoadCase{"linear station load over the whole beam is kept",
                 {{"BEWALO1", {1, 1, 0, 2, 10, 0, 10, 0, 0, 0, 0, 0, 6}}},
                 kElement,
                 1,
                 1,
                 {0, 0, 0, 0, 0, 6}},
        LoadCase{"station load over half the beam agrees with BELOAD1",
                 {{"BEWALO1", {1, 1, 0, 2, 10, 0, 5, 0, 0, 10, 0, 0, 10}}},
                 kElement,
                 1,
                 1,
                 {0, 0, kHalf1, 0, 0, kHalf2}},
        LoadCase{"temperature", {{"BEISTE", {1, 0, 0, 1, 3, 0, 0, 25}}}, kTemp, 1, 3, {25, 0}},
        LoadCase{
            "mean of two temperatures", {{"BEISTE", {2, 0, 0, 2, 3, 1, 0, 20, 30}}}, kTemp, 2, 3, {25, 0}},
        LoadCase{"third layer is skipped", {{"BEISTE", {1, 0, 0, 1, 3, 3, 0, 25}}}, kTemp, 1, 3, {0, 0}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) {
        // the case's words run together, each capitalised
        std::string id;
        bool up = true;
        for (const char* c = info.param.name; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) {
                id += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
                up = false;
            } else {
                up = true;
            }
        }
        return id;
    });

TEST(Sesloa, LoadCasesListedInOrderOfFirstAppearance) {
    LoadModel m;
    m.s.add("BNLOAD", {2, 0, 0, 0, 1, 6, 1, 0, 0, 0, 0, 0}).add("BGRAV", {1, 0, 0, 0, 0, 0, 1});
    ASSERT_EQ(m.run(), 0);
    EXPECT_EQ(m.mexloa, (I{2, 1}));
}

struct BadLoad {
    std::string kw;
    D v;
    std::string text; // the detail line after the record line
};

TEST(Sesloa, BadRecordsAreRejectedWithTheirMessage) {
    const std::vector<BadLoad> cases = {
        {"BELOAD1",
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1},
         "   Nonexisiting  Element ID number :          0"},
        {"BELOAD1",
         {1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1},
         "   Too few parameters given      :         14\n"
         "   Load Case Number                   :          1\n"
         "   Element Number (internal)          :          1"},
        {"BELOAD1",
         {3, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1},
         "   Illegal Loadcase ID number :          3"},
        {"BGRAV", {1, 0, 0, 0, 0, 0}, "   Too few parameters given      :          6"},
        {"BEUSLO", beuslo(-1, 5, 4, {1, 1, 1, 1}), "   Illegal Element ID number :          5"},
        {"BEUSLO", beuslo(-3, 2, 4, {1, 1, 1, 1}),
         "    Only lotyp=-1, non-conservative     \n      normal pressure available         "},
        {"BEUSLO", beuslo(-1, 2, 4, {1, 1, 1}), "   Too few parameters given      :         11"},
        {"BNWALO", {1, 0, 0, 1, 5}, "   Illegal Node  ID number :          0"},
        {"BNWALO", {1, 2, 0, 3, 5, 5}, "   Too few parameters given      :          6"},
        {"BEWALO1", {1, 1, 0, 2, 10, 0, 10, 0, 0, 0, 0, 0}, "   Too few parameters given      :         12"},
        {"BEISTE", {1, 0, 0, 1, 9, 0, 0, 25}, "   Nonexisiting  Element ID number :          9"},
        {"BEISTE", {1, 0, 0, 1, 3, 0, 0}, "   Too few parameters given      :          7"},
        // mended: counts of pressures the corners cannot be taken from were added as zeros
        {"BEUSLO", beuslo(-1, 2, 5, {1, 1, 1, 1, 1}), "   Illegal number of load values NDOF :          5"},
        {"BEUSLO", beuslo(-2, 2, 4, {1, 1, 1, 1}), "   Illegal number of load values NDOF :          4"},
        // mended: the mean of two temperatures read a second one the record does not hold
        {"BEISTE", {1, 0, 0, 2, 3, 0, 0, 20}, "   Too few parameters given      :          8"},
        // mended: pressures on a beam (element 1) became its line load
        {"BEUSLO", beuslo(-1, 1, 4, {1, 1, 1, 1}), "   Element is no plate or shell :          1"},
        // mended: the length of a one-node element was taken from the next element's node
        {"BELOAD1", {1, 0, 0, 1, 4, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1}, ""},
        // mended: a nodal load of another count of freedoms was read as the node's six components
        {"BNLOAD",
         {1, 0, 0, 0, 2, 3, 1, 2, 3, 0, 0, 0},
         "   Number of degrees of freedom must be 6 :          3\n"
         "   Load Case Number                   :          1\n"
         "   Node    Number (internal)          :          2"},
    };
    for (const auto& c : cases) {
        LoadModel m;
        if (c.kw == "BELOAD1" && c.v[4] == 4) m.mpmnpc = {1, 3, 7, 11, 12}; // element 4: one node
        m.s.add(c.kw, c.v);
        EXPECT_EQ(m.run(), -1) << c.kw << " " << c.text;
        std::string kw8 = c.kw;
        kw8.resize(8, ' ');
        const std::string want =
            "  *** ERROR IN SESLOA ***\n\n\n   Error during read of *" + kw8 + "*  input: \n" +
            (c.text.empty() ? "   Partial line load on an element without two nodes :          4" : c.text);
        EXPECT_NE(m.lis.text().find(want), std::string::npos) << c.kw << "\n" << m.lis.text();
    }
}

TEST(Sesloa, ComplexWaveLoadWarnsAndReadsTheRealPart) {
    // a wave load, and a nodal load whose six real parts come before its six imaginary ones
    for (const auto& [kw, v, at] :
         {std::tuple{"BNWALO", D{1, 2, 1, 1, 4}, 6},
          std::tuple{"BNLOAD", D{1, 0, 1, 0, 2, 6, 4, 0, 0, 0, 0, 0, 9, 9, 9, 9, 9, 9}, 6}}) {
        LoadModel m;
        m.s.add(kw, v);
        ASSERT_EQ(m.run(), 0) << kw;
        EXPECT_EQ(m.cloadi[at], 4.0) << kw;
        for (int j = 1; j < 6; ++j) EXPECT_EQ(m.cloadi[at + j], 0.0) << kw << j;
        EXPECT_TRUE(m.lis.has(" * Warning in routine SESLOA - complex loadspecified\n"
                              "   only real component of forces are read"))
            << m.lis.text();
    }
}

// The load type of a nodal load has no use: 0 and 1 (the program's own load files) pass quietly,
// any other value is named; the load acts alike.
TEST(Sesloa, NodalLoadTypeOtherThanZeroOrOneIsNamed) {
    for (const double lotyp : {0.0, 1.0, -1.0, 7.0}) {
        LoadModel m;
        m.s.add("BNLOAD", {1, lotyp, 0, 0, 2, 6, 0, 0, -5, 0, 0, 0});
        ASSERT_EQ(m.run(), 0) << lotyp;
        EXPECT_EQ(m.cloadi[8], -5.0) << lotyp;
        const bool named = m.lis.has(" * Warning in routine SESLOA - load type" + ed::E(lotyp, 14, 5, 3, 1) +
                                     " of a BNLOAD is not used:\n"
                                     "   the load keeps its direction (load types 0 and 1 alike)");
        EXPECT_EQ(named, lotyp != 0.0 && lotyp != 1.0) << lotyp << "\n" << m.lis.text();
    }
}

// -- load-case names of TDLOAD lines --------------------------------------------------------------------

void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// ICFILE rows of 256 words for the given names.
I icfile(const std::vector<std::string>& names) {
    I ic(3 * 256, 0);
    for (std::size_t r = 0; r < names.size(); ++r) {
        const std::string_view sv = names[r];
        int e = 0;
        CH2INT(&sv, ic.data() + 256 * r, 256, 1, 0, e);
    }
    return ic;
}

std::string row(const std::int32_t* icloty, int k, int lablen = 80) {
    std::string s(static_cast<std::size_t>(lablen), ' ');
    int e = 0;
    INT2CH(s, icloty + lablen * (k - 1), lablen, 0, e);
    s.resize(static_cast<std::size_t>(std::max(LENNBL(s), 0)));
    return s;
}

const char* kLoadFile = "TDLOAD   4.00000000E+00  1.00000000E+00  1.00000000E+02  0.00000000E+00\n"
                        "         WAVE     0 DEG\n"
                        "TDLOAD   4  7  100  0\n"
                        "         NOT USED\n"
                        "BNLOAD   1 0 0 0 2 6 1000 0 0 0 0 0\n"
                        "TDLOAD   4  2  100  0\n"
                        "         storm 1.5\n";

TEST(ProTdload, NamesGoToTheRowsOfTheirLoadCases) {
    Listing lis;
    write_file("loads.fem", kLoadFile);
    write_file("other.txt", "TDLOAD   4  1  100  0\n         WRONG FILE\n");
    const I ic = icfile({"other.txt", "", "loads.fem"});
    const I mexloa = {2, 1, 0};
    I icloty(80 * 3, 0);
    int ierr = 0;
    Pro_TDLOAD(3, mexloa.data(), icloty.data(), 80, ic.data(), 41, 17, ierr);
    ASSERT_EQ(ierr, 0) << lis.text();
    // each item in its field after one blank, runs of blanks made one; words come upper case
    EXPECT_EQ(row(icloty.data(), 2), " WAVE 0 DEG");
    EXPECT_EQ(row(icloty.data(), 1), " STORM 1.50");
    EXPECT_EQ(row(icloty.data(), 3), "");
}

// A TDLOAD record that ends its file, its name on its own line: read once, and the reading ends (the
// search for the next record stepped back onto it and found it again, for ever).
TEST(ProTdload, RecordAtTheEndOfItsFileIsReadOnce) {
    Listing lis;
    for (const char* text : {"TDLOAD   4  1  100  0\n  DEAD LOAD\n", "TDLOAD   4  1  100  0  DEAD LOAD"}) {
        write_file("last.fem", text);
        const I ic = icfile({"last.fem"});
        const I mexloa = {1};
        I icloty(80, 0);
        int ierr = 0;
        Pro_TDLOAD(1, mexloa.data(), icloty.data(), 80, ic.data(), 41, 17, ierr);
        ASSERT_EQ(ierr, 0) << lis.text();
        EXPECT_EQ(row(icloty.data(), 1), " DEAD LOAD");
    }
}

TEST(ProTdload, UnreadableLoadFileIsAnError) {
    Listing lis;
    const I ic = icfile({"missing.fem"});
    const I mexloa = {1};
    I icloty(80, 0);
    int ierr = 0;
    Pro_TDLOAD(1, mexloa.data(), icloty.data(), 80, ic.data(), 41, 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(lis.has("  *** ERROR IN Pro_TDLOAD ***")) << lis.text();
}

TEST(ProTdload, ReadByRedsesIntoTheRowsOfTheLoadCaseNumbers) {
    Listing lis;
    write_file("frame_loads.fem", "TDLOAD 4 1 100 0\n  DEAD LOAD\nTDLOAD 4 4 100 0\n  GRAVITY ONLY\n");
    Work w;
    Store s;
    // load case 4 is met third: its name is read into row 3 and moved to row 4
    s.load(kData + "frame.txt").add("BGRAV", {4, 0, 0, 0, 0, 0, -9.81}).add("TDLOAD", {4, 1, 100, 0});
    ASSERT_EQ(w.prepare(s), 0) << lis.text();
    const I ic = icfile({"", "frame_loads.fem"});
    std::copy(ic.begin(), ic.end(), w.ia("ICFILE"));
    int ierr = 0, nmass = 0;
    REDSES(w.IW(), w.RW(), s.view(), 0, 0, 0, nmass, 17, ierr);
    ASSERT_EQ(ierr, 0) << lis.text();
    const std::int32_t* icloty = w.ia("ICLOTY");
    EXPECT_EQ(row(icloty, 1), " DEAD LOAD");
    EXPECT_EQ(row(icloty, 3), "");
    EXPECT_EQ(row(icloty, 4), " GRAVITY ONLY");
    EXPECT_EQ(w.ra("GLOADI")[3 * 3 + 2], -9.81);
}

} // namespace
} // namespace zerin
