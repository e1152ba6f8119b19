// ZEF structure readers on small in-memory stores: the records' arrays, the exact message texts,
// and the mended faults (rows overrun, short records, lost errors, 32-bit overflow).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <vector>

#include "input/record_store.hpp"
#include "model/cross_sections.hpp"
#include "model/element_division.hpp"
#include "model/node_element_lists.hpp"
#include "model/section_constants.hpp"
#include "model/sesam_common.hpp"
#include "model/structure_loads.hpp"
#include "model/zef_element_data.hpp"
#include "model/zef_elements.hpp"
#include "model/zef_nodes_materials.hpp"
#include "model/zef_sections.hpp"
#include "platform/edit.hpp"
#include "support/listing.hpp"
#include "support/record_store_util.hpp"
#include "support/vector_views.hpp"

namespace zerin {
namespace {

using testing::view_of;

using testing::Listing;
using Store = testing::RecordStoreBuilder;
using I = std::vector<std::int32_t>;
using D = std::vector<double>;

// ZEFLOA of one load case in a ZEF run (one material) into the tables given, one load row per node and
// element of NNP nodes and NEL elements.
struct ZefLoadTables {
    // The members are references, so a test reads the results from its own vectors after the call.
    // The callers size con at 6 words per node, dis and sur at 6 words per element, mlotyp at one
    // word per element and vol at 3 words for the single load case.
    I& mexloa;
    I& mlotyp;
    D& con;
    D& dis;
    D& sur;
    D& vol;
};
struct ZefLoadModel {
    // These members are references too, so the vectors must outlive the call. Element e has its
    // nodes in mnpc from place mpm[e-1] up to the place before mpm[e], counted from 1: mpm = {1,
    // 4} gives one element the places 1 to 3. For that reason mpm has one entry more than there
    // are elements.
    const I& mnpex;
    const I& melex;
    const I& melmat;
    const I& meltyp;
    const I& mexmat;
    const I& mnpc;
    const I& mpm;
    const D& xyz;
};
// ierr is passed on without being reset, so callers start it at 0. Unit 17 is the one whose output
// the tests read back through Listing.
void zefloa(const RecordStore& S, const ZefLoadTables& t, const ZefLoadModel& m, int nnp, int nel,
            int& ierr) {
    // With NLDCS = 1 there is room for a single load case, so a second load case number in the
    // store finds no row. The row counts equal nnp and nel, which lets a test find a load by the
    // internal number of the node or element: node 2 starts at con[6].
    const LoadCaseTables tables{.NLDCS = 1,
                                .MEXLOA = t.mexloa.data(),
                                .MLOTYP = t.mlotyp.data(),
                                .NNPLOA = nnp,
                                .NELLOA = nel,
                                .NODE = t.con.data(),
                                .LINE = t.dis.data(),
                                .SURFACE = t.sur.data(),
                                .VOLUME = t.vol.data()};
    const LoadedStructure structure{.NNP = nnp,
                                    .NEL = nel,
                                    .MELTYP = m.meltyp.data(),
                                    .MNPC = m.mnpc.data(),
                                    .MPMNPC = m.mpm.data(),
                                    .TCOORD = m.xyz.data(),
                                    .MNPEX = m.mnpex.data(),
                                    .MELEX = m.melex.data(),
                                    .MELMAT = m.melmat.data(),
                                    .MEXMAT = m.mexmat.data(),
                                    .NMA = 1};
    ZEFLOA(S, tables, structure, 0, 17, ierr);
}

// The tube arrives without its first word: GEO2CR computes the inner diameter 0.5 - 2 * 0.02 =
// 0.46 into g[0] and takes the area from both diameters. Section type 4 has no constants computed
// here, so the 9.0 already in p4 must survive the call.
TEST(Sections, TubeAndDoublySymmetricI) {
    double g[20] = {0, 0.5, 0.02}, p[20] = {};
    int ierr = 0;
    GEO2CR(g, p, 1, 17, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(g[0], 0.46, 1e-15);
    EXPECT_NEAR(p[0], M_PI / 4 * (0.25 - 0.46 * 0.46), 1e-7);
    // doubly symmetric I: e = 0, Iy = (hw^3 TY + 2 BT TT^3)/12 + 2 At (hw/2 + TT/2)^2
    double gi[20] = {1.0, 0.02, 0.4, 0.03, 0.4, 0.03}, pi[20] = {};
    // The six words are the height, the web thickness and then width and thickness of each flange.
    // The expected values follow from them: the web height is 1.0 - 2 * 0.03 = 0.94 and one flange
    // has the area 0.4 * 0.03 = 0.012, which makes Iy about 0.00703.
    ICROSS(gi, pi, 17, ierr);
    const double hw = 0.94, At = 0.012;
    EXPECT_NEAR(pi[2],
                (hw * hw * hw * 0.02 + 2 * 0.4 * std::pow(0.03, 3)) / 12 +
                    2 * At * std::pow(hw / 2 + 0.015, 2),
                1e-12);
    EXPECT_NEAR(pi[13], hw / 2, 1e-12); // s: the neutral axis at mid web
    EXPECT_EQ(pi[14], 0.0);
    double g4[20] = {1, 2, 3}, p4[20] = {9};
    GEO2CR(g4, p4, 4, 17, ierr);
    EXPECT_EQ(p4[0], 9.0);
}

// The second word, the web thickness, is 0. The message has to repeat the dimensions as they were
// given, so the expected text runs on into the line with 1.000 and 0.000.
TEST(Sections, IWithoutWebIsRejectedWithItsDimensions) {
    Listing out;
    double g[20] = {1.0, 0.0, 0.4, 0.03, 0.4, 0.03}, p[20] = {};
    int ierr = 0;
    ICROSS(g, p, 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(
        out.has(" * ERROR   IN ROUTINE ICROSS - INCORRECT GEOMETRY DATA\n    CDT =      1.000     0.000"));
}

// Rows 1 and 2 hold tubes and row 3, of type 14, is the composite that starts at zero. Each
// CompAddGeo call adds one tube to row 3, so both calls must come before GEO2CR is asked for the
// constants of that row.
TEST(Sections, CompositeOfTwoTubesSumsThem) {
    std::vector<double> t(3 * 20, 0.0);
    t[0] = 0.46, t[1] = 0.5, t[2] = 0.02;
    t[20] = 0.9, t[21] = 1.0, t[22] = 0.05;
    I typ = {1, 1, 14};
    int ierr = 0;
    CompAddGeo(3, 1, 1, typ.data(), t.data(), 20, 17, ierr);
    CompAddGeo(3, 2, 1, typ.data(), t.data(), 20, 17, ierr);
    ASSERT_EQ(ierr, 0);
    // pc has no starting values, so the comparison below relies on the composite case of GEO2CR
    // writing all 20 words. p1 and p2 start at zero, and words that the tube case leaves alone
    // count as zero in the sum.
    double pc[20], p1[20] = {}, p2[20] = {};
    GEO2CR(&t[40], pc, 14, 17, ierr);
    GEO2CR(&t[0], p1, 1, 17, ierr);
    GEO2CR(&t[20], p2, 1, 17, ierr);
    ASSERT_EQ(ierr, 0);
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(pc[i], p1[i] + p2[i], 1e-12) << i;
}

// Two records with number 5 are accepted when their points differ by only 1e-11. The second
// becomes a node of its own with minus its position, -2, as its number, so that a search for 5
// finds the first. A distance of 0.1 makes the same repetition an error.
TEST(ZefNodes, CoincidentRepeatIsASecondNodeOtherwiseAnError) {
    Listing out;
    Store s;
    s.add("NODE", {5, 1, 2, 3}).add("NODE", {5, 1 + 1e-11, 2, 3});
    I mnpex(2), nboun(12);
    D xyz(6);
    int ierr = 0;
    ZEFNOD(s.view(), 2, mnpex.data(), xyz.data(), nboun.data(), 1, 17, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(mnpex, (I{5, -2}));
    EXPECT_TRUE(out.has("   *** WARNING **  Doubly defined node  :          5"));
    Store t;
    t.add("NODE", {5, 1, 2, 3}).add("NODE", {5, 1.1, 2, 3});
    ZEFNOD(t.view(), 2, mnpex.data(), xyz.data(), nboun.data(), 1, 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("  *** ERROR IN ZEFNOD ***\n\n\n   Error during read of \"NODE\" input \n"
                        "   Doubly defined node                :          5"));
}

// ELASTIC is stored as material type 10. The record has no yield stress, so parameter 3 stays 0
// and the values behind it move up one place: density 7850 becomes parameter 4 and the expansion
// coefficient 1.2e-5 parameter 5.
TEST(ZefMaterials, ElasticLayoutAndCurvesThatDoNotFitAreRejected) {
    Listing out;
    Store s;
    s.add("ELASTIC", {5, 2.1e11, 0.3, 7850, 1.2e-5});
    I mex(2), typ(2);
    D par(2 * 12);
    int ierr = 0;
    ZEFMAT(s.view(), 2, 12, mex.data(), typ.data(), par.data(), 17, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(typ[0], 10);
    EXPECT_EQ((D(par.begin(), par.begin() + 5)), (D{2.1e11, 0.3, 0, 7850, 1.2e-5}));
    // 6 point values (n - 1 = 6 <= 12) reach parameter 8 + 6 = 14: past the row of 12
    Store c;
    c.add("HYPELAST", {3, 0, 0, 1, 1, 2, 2});
    ZEFMAT(c.view(), 2, 12, mex.data(), typ.data(), par.data(), 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has(
        "   Error during read of *HYPELAST*  input: \n   Too many parameters given     :          7"));
    // MREF with more references than parameters
    Store m;
    // The MREF record has 14 values, its material number and 13 more, against rows of 12
    // parameters. ZEFMAT runs first and fills the row of material 1; PROMAT then works on the same
    // tables with the MREF records.
    m.add("ELASTIC", {1, 1, 0.3}).add("MREF", {2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // The previous refusal left -1 here, and the final check must see only what this store causes.
    ierr = 0;
    ZEFMAT(m.view(), 2, 12, mex.data(), typ.data(), par.data(), 17, ierr);
    PROMAT(m.view(), 2, 12, mex.data(), typ.data(), par.data(), 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("*MREF    *  input: \n   Too many parameters given     :         14"));
}

// Material values an analysis cannot use are refused where they are read, with the value named.
TEST(ZefMaterials, UnusableValuesAreRefused) {
    // Positions in the messages count the material number as value 1. The NaN in the MATERIAL case
    // is therefore value 6, the density, and the one in SPRIDIAG is value 2.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* kw;
        D v;
        std::string detail; // "" = accepted
    } cases[] = {
        {"MATERIAL", {1, 1, 0.0, 0.3, 3.55e8, 7850}, "   Young's modulus not positive  :    0.00000E+00"},
        {"MATERIAL", {1, 1, -2.1e11, 0.3, 3.55e8, 7850}, "   Young's modulus not positive  :   -2.10000E+11"},
        {"MATERIAL", {1, 1, 2.1e11, 0.3, -3.55e8, 7850}, "   Yield stress not positive     :   -3.55000E+08"},
        {"MATERIAL", {1, 1, 2.1e11, 0.3, 0.0, 7850}, "   Yield stress not positive     :    0.00000E+00"},
        {"MATERIAL", {1, 1, 2.1e11, -1.0, 3.55e8, 7850}, "   Poisson's ratio not above -1  :   -1.00000E+00"},
        {"MATERIAL", {1, 1, 2.1e11, 0.3, 3.55e8, nan}, "   Value is not a finite number  : value no  6"},
        {"ELASTIC", {1, 0.0, 0.3, 7850}, "   Young's modulus not positive  :    0.00000E+00"},
        {"ELASTIC", {1, 2.1e11, 0.3, 7850}, ""}, // no yield stress: the elastic material needs none
        {"MATERIAL", {1, 5, 0.0, 0.0}, ""},      // another material type: E is not its first value
        {"SPRIDIAG", {1, nan, 1.0}, "   Value is not a finite number  : value no  2"},
        // the physical ranges by kind, at the value's own position in the record
        {"MATERIAL",
         {1, 1, 2.1e11, 2.0, 3.55e8, 7850},
         "   Value no  4, Poisson's ratio, is outside -1 < x <= 0.5          :   2.00000E+000"},
        {"MATERIAL", {1, 10, 2.1e11, 0.5, 0.0, 7850}, ""}, // 0.5: incompressible, still in range
        {"MATERIAL",
         {1, 1, 2.1e11, 0.3, 1.0e-300, 7850},
         "   Value no  5, yield stress, is outside 1e-100 <= x <= 1e100      :   1.00000E-300"},
        {"MATERIAL",
         {1, 1, 1.0e150, 0.3, 3.55e8, 7850},
         "   Value no  3, modulus, is outside 1e-100 <= x <= 1e100           :   1.00000E+150"},
        {"ELASTIC",
         {1, 2.1e11, 1.0, 7850},
         "   Value no  3, Poisson's ratio, is outside -1 < x <= 0.5          :   1.00000E+000"},
        {"ELASTIC",
         {1, 2.1e11, 0.3, 1.0e120},
         "   Value no  4, density, is outside 0 or 1e-100 <= x <= 1e100      :   1.00000E+120"},
        {"SPRIDIAG",
         {8, 0.0, 1.0e-200, 0.0},
         "   Value no  3, stiffness, is outside 0 or 1e-100 <= |x| <= 1e100  "
         ":   1.00000E-200"},
        {"SPRIDIAG", {8, 0.0, -1.0e7, 0.0}, ""}, // a negative spring term is the record's own business
    };
    // Each case gets its own listing, so a message left by an earlier case cannot satisfy the
    // check of a later one.
    for (const Case& c : cases) {
        Listing out;
        Store s;
        s.add(c.kw, c.v);
        I mex(2), typ(2);
        D par(2 * 40); // rows long enough for a spring matrix (36 values)
        int ierr = 0;
        ZEFMAT(s.view(), 2, 40, mex.data(), typ.data(), par.data(), Listing::LPU, ierr);
        if (c.detail.empty()) {
            EXPECT_EQ(ierr, 0) << c.kw << out.text();
            continue;
        }
        EXPECT_EQ(ierr, -1) << c.detail;
        // Messages print the keyword in a field of eight characters, so it is filled with blanks:
        // ELASTIC is expected as "*ELASTIC *". The expected text ends with a line break, which
        // makes the detail match to the end of its line.
        const std::string kw = std::string(c.kw) + std::string(8 - std::string(c.kw).size(), ' ');
        EXPECT_TRUE(out.has("   Error during read of *" + kw + "*  input: \n" + c.detail + "\n"))
            << out.text();
    }
}

struct GeoCase {
    const char* kw;
    std::vector<double> v;
    const char* text;
};

// The first store shows the layout of an accepted pipe: the record gives D = 0.5 and T = 0.02,
// which go to words 2 and 3, and word 1 receives the inner diameter 0.5 - 2 * 0.02 = 0.46. The
// records refused afterwards are each judged by the text they leave in the listing.
TEST(ZefSections, PipeSlotsAndRejectedRecords) {
    Listing out;
    Store s;
    s.add("PIPE", {7, 0.5, 0.02});
    I mex(1), typ(1), mexmat = {1};
    D g(20);
    int ierr = 0;
    ZEFGEO(s.view(), 1, 20, mex.data(), typ.data(), g.data(), 1, mexmat.data(), 17, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(typ[0], 1);
    EXPECT_NEAR(g[0], 0.46, 1e-15);
    EXPECT_EQ(g[1], 0.5);
    EXPECT_EQ(g[2], 0.02);
    const GeoCase cases[] = {
        {"PIPE", {7, 0.5, 0.02, 0, 0, 0, 0}, ""},
        // an LSBEAM of 19 values needs slots up to 21: it would write into the next section
        {"LSBEAM", std::vector<double>{8, 1, 0.5, 0.02, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         "   Too many parameters given     :         19"},
        {"COMPOSIT", {9, 2, 1, 7}, "   Too few parameters given      :          4"},
        {"BAR", {9, 2, 0.1}, "   Too few parameters given      :          3"},
        {"BAR", {9, 3, 0.1}, "   Illegal type:        3 for   geometry number:          9"},
        {"PIPE", {9, 0.04, 0.02}, "   Illegal geometry parameter(s) for   geometry number:          9"},
        // a plate has stiffness only with a positive thickness
        {"PLTHICK",
         {9, -0.01},
         "   Thickness, value 2, not positive :  -1.00000E-002\n"
         "   For geometry ID               :          9"},
        {"PLTHICK", {9, 0.0}, "   Thickness, value 2, not positive :   0.00000E+000\n"},
    };
    // Section numbers must be unique even when the dimensions differ: both records carry number 7.
    // This is stricter than for nodes, where a coincident repetition is accepted.
    Store two;
    two.add("PIPE", {7, 0.5, 0.02}).add("PIPE", {7, 0.6, 0.02});
    ierr = 0;
    I mex2(2), typ2(2);
    D g2(40);
    ZEFGEO(two.view(), 2, 20, mex2.data(), typ2.data(), g2.data(), 1, mexmat.data(), 17, ierr);
    EXPECT_TRUE(out.has("  *** ERROR IN ZEFGEO ***\n\n\n   Error during read of *PIPE    *  input: \n"
                        "   Geometry is doubly defined    :          7"));
    // Each record is read behind a sound pipe, so it is the second section and the fault must be
    // found there. The pipe with D = 0.04 and T = 0.02 is refused because its inner diameter is
    // 0.04 - 2 * 0.02 = 0, which is no tube.
    for (const auto& c : cases) {
        if (*c.text == '\0') continue;
        Store t;
        t.add("PIPE", {7, 0.5, 0.02}).add(c.kw, c.v);
        ierr = 0;
        ZEFGEO(t.view(), 2, 20, mex2.data(), typ2.data(), g2.data(), 1, mexmat.data(), 17, ierr);
        EXPECT_EQ(ierr, -1) << c.kw;
        EXPECT_TRUE(out.has(c.text)) << c.text;
    }
    // ARBITOPN with 100 points fits MXGEPR 1000 but not the collection buffers
    std::vector<double> arb = {3, 100, 0};
    // The values are the section number, 100 points, 0 lines and two coordinates for each point: 3
    // + 200 = 203, the count that the message reports.
    arb.resize(3 + 200, 0.0);
    Store a;
    a.add("ARBITOPN", arb);
    ierr = 0;
    D g3(1000);
    ZEFGEO(a.view(), 1, 1000, mex.data(), typ.data(), g3.data(), 1, mexmat.data(), 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("   Too many parameters given     :        203"));
}

// The model has three nodes with external numbers 1, 2 and 12; node 12 serves as a local system
// and as the third node of a superelement.
struct ZefReadersModel {
    I mnpex = {1, 2, 12}, meltyp, melmat, melgeo, melecc, melloc, mnpc, mpmnpc, melex;
    // All result arrays are made anew on each call, so nothing from an earlier record remains. nw
    // is the number of node places of all elements together, 2 for one beam and 3 for the
    // superelement, and melecc runs parallel to mnpc. ierr is handed on as it comes, so the caller
    // has to clear it.
    void elements(const Store& s, int nel, int nw, int& ierr) {
        meltyp = melmat = melgeo = melloc = melex = I(nel);
        mpmnpc = I(nel + 1);
        melecc = mnpc = I(nw);
        ZEFELM(s.view(), nel, meltyp.data(), melmat.data(), melgeo.data(), melecc.data(), melloc.data(),
               mnpc.data(), mpmnpc.data(), melex.data(), mnpex.data(), 3, nw, 17, ierr);
    }
};

TEST(ZefElements, BeamNamingANodeTurnsType49AndBadRecordsFail) {
    Listing out;
    Store s;
    // Behind the element, its two nodes, the material and the geometry 7 stand the local system
    // -12 and the eccentricity 3. The minus sign makes 12 a node number and not a local system
    // number. This is what changes the beam's type to 49 and brings up the hint about ELMTRANS.
    s.add("BEAM", {101, 1, 2, 1, 7, -12, 3});
    ZefReadersModel m;
    int ierr = 0;
    m.elements(s, 1, 2, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(m.meltyp[0], 49);
    EXPECT_EQ(m.melloc[0], -12);
    EXPECT_EQ(m.melecc, (I{3, 0}));
    EXPECT_TRUE(out.has("   Consider the ELMTRANS  option. "));
    Store b;
    // Node 4 is not among the model's nodes 1, 2 and 12, so the reader cannot turn it into an
    // internal number.
    b.add("BEAM", {101, 1, 4, 1, 7});
    // The assignment yields ierr itself, so it is cleared and bound to the reference parameter in
    // one step.
    m.elements(b, 1, 2, ierr = 0);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("  *** ERROR IN ZEFELM ***\n\n\n   Error during read of *BEAM    *  input: \n"
                        "   Illegal element node number\n"));
    // m = 3 nodes need 6 values; five would take the material from the next record
    Store se;
    se.add("SUPERELM", {70, 3, 1, 2, 12});
    m.elements(se, 1, 3, ierr = 0);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("*SUPERELM*  input: \n   Too few parameters given      :          5"));
}

// The listing prints node, element and material numbers side by side in 8 columns and alone in 7:
// seven digits are read, eight are refused naming the record, the number and the limit.
TEST(ZefIdentifiers, WiderThanTheListingColumnsAreRefused) {
    Listing out;
    I mnpex(1), nboun(6), mex(1), typ(1);
    D xyz(3), par(12);
    int ierr = 0;
    // The numbers sit on the two sides of the limit: 9999999 must be read and 10000000 refused.
    // The element test uses nine digits for its refusal, which also shows that a wider number is
    // printed in full in the message.
    Store n7, n8;
    n7.add("NODE", {9999999, 0, 0, 0});
    n8.add("NODE", {10000000, 0, 0, 0});
    ZEFNOD(n7.view(), 1, mnpex.data(), xyz.data(), nboun.data(), 0, 17, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(mnpex[0], 9999999);
    ZEFNOD(n8.view(), 1, mnpex.data(), xyz.data(), nboun.data(), 0, 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("   Error during read of \"NODE\" input \n"
                        "   Node number wider than the listing's columns :   10000000\n"
                        "   Largest node number allowed                  :    9999999\n"));
    ZefReadersModel m;
    m.mnpex = {1, 2, 12};
    Store e7, e9;
    e7.add("BEAM", {9999999, 1, 2, 1, 7});
    e9.add("BEAM", {123456789, 1, 2, 1, 7});
    m.elements(e7, 1, 2, ierr = 0);
    EXPECT_EQ(ierr, 0);
    m.elements(e9, 1, 2, ierr = 0);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("   Error during read of *BEAM    *  input: \n"
                        "   Element number wider than the listing's columns :  123456789\n"
                        "   Largest element number allowed                  :    9999999\n"));
    Store m7, m8, r8;
    m7.add("MATERIAL", {9999999, 1, 2.1e11, 0.3, 3.55e8, 7850});
    m8.add("MATERIAL", {10000000, 1, 2.1e11, 0.3, 3.55e8, 7850});
    ZEFMAT(m7.view(), 1, 12, mex.data(), typ.data(), par.data(), 17, ierr = 0);
    EXPECT_EQ(ierr, 0);
    ZEFMAT(m8.view(), 1, 12, mex.data(), typ.data(), par.data(), 17, ierr = 0);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("   Error during read of *MATERIAL*  input: \n"
                        "   Material number wider than the listing's columns :   10000000\n"
                        "   Largest material number allowed                  :    9999999\n"));
    // PROMAT applies the limit as well, because an MREF record brings in a material number that
    // ZEFMAT has not necessarily tested.
    r8.add("MREF", {10000000, 1});
    PROMAT(r8.view(), 1, 12, mex.data(), typ.data(), par.data(), 17, ierr = 0);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("*MREF    *  input: \n   Material number wider than the listing's columns"));
}

// The BEAMHING record ends after its twelve flags and lists no elements, so it applies to both
// beams. The six flags of one beam end are packed as decimal digits: 0 0 0 1 1 1 becomes 111. fix
// has one word for each node place of mnpc, here two ends for each of two beams.
TEST(ZefData, HingesMassesAndNodeTransformations) {
    Store s;
    s.add("BEAMHING", {0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1})
        .add("NODEMASS", {2, 2, 3})
        .add("NODTRANS", {4, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    I melex = {10, 11}, mpm = {1, 3, 5}, typ = {15, 15}, fix(4), mnpex = {1, 2};
    int ierr = 0;
    ZEFFIX(s.view(), 4, 2, view_of(melex), view_of(mpm), view_of(typ), view_of(fix), 17, ierr);
    EXPECT_EQ(fix, (I{111, 111, 111, 111}));
    D mass(12), adma(6);
    ZEFMAS(s.view(), 2, mnpex.data(), mass.data(), 2, adma.data(), melex.data(), 17, ierr);
    // Node 2 has words 7 to 12 of the mass table. Its record gives only the values 2 and 3; the
    // third direction takes the first value, which gives 2, 3, 2.
    EXPECT_EQ((D(mass.begin() + 6, mass.begin() + 9)), (D{2, 3, 2}));
    I mexloc(0), mextra(1);
    D zloc(0), rn(9);
    ZEFTRA(s.view(), 0, mexloc.data(), zloc.data(), 1, rn.data(), mextra.data(), 17, ierr);
    EXPECT_EQ(ierr, 0);
    // The record lists the matrix row by row and the array holds it column by column, so 1, 4, 7
    // come first. Reading rn in the order of the record would give the transposed matrix, which
    // for a rotation is the inverse one.
    EXPECT_EQ(rn, (D{1, 4, 7, 2, 5, 8, 3, 6, 9}));
}

// Zero and negative masses are handled apart because 0 is a meaningful entry, a node without mass.
// Positions in the messages count the node number as value 1, so the -0.5 at the end of the second
// record is value 7.
TEST(ZefData, NegativeMassesAreRefusedAndZeroIsNone) {
    I mnpex = {1, 2}, melex = {10, 11};
    D mass(12), adma(6);
    {
        Listing out;
        Store s;
        s.add("NODEMASS", {2, 0.0}); // no mass at all is allowed
        int ierr = 0;
        ZEFMAS(s.view(), 2, mnpex.data(), mass.data(), 2, adma.data(), melex.data(), 17, ierr);
        EXPECT_EQ(ierr, 0) << out.text();
    }
    // a negative mass or inertia turns the inertia forces against the motion
    for (const auto& [values, text] :
         {std::pair{std::vector<double>{2, -1000.0},
                    "   Mass or inertia, value 2, below zero :  -1.00000E+003\n"
                    "   For node number               :          2\n"},
          std::pair{std::vector<double>{1, 5.0, 5.0, 5.0, 1.0, 1.0, -0.5},
                    "   Mass or inertia, value 7, below zero :  -5.00000E-001\n"}}) {
        // The listing is created inside the loop, so the text for one record cannot be found while
        // the next is checked.
        Listing out;
        Store s;
        s.add("NODEMASS", values);
        int ierr = 0;
        ZEFMAS(s.view(), 2, mnpex.data(), mass.data(), 2, adma.data(), melex.data(), 17, ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_TRUE(out.has(std::string("   Error during read of *NODEMASS*  input: \n") + text))
            << out.text();
    }
}

// Element 200 refers to material 5 but the model has only material 1. EXTINT reports the number it
// could not find and ELMX2I adds which element asked for it, so the expected text spans both
// messages. The empty Ref1 arguments go with the counts of 0: no sections and no eccentricities
// exist, and no element refers to one.
TEST(References, ElementWithUnknownMaterialIsNamed) {
    Listing out;
    I melmat = {1, 5}, mexmat = {1}, melgeo = {0, 0}, melecc = {0, 0, 0, 0}, melex = {100, 200},
      mpm = {1, 3, 5};
    int ierr = 0;
    ELMX2I(view_of(melmat), view_of(mexmat), view_of(melgeo), Ref1<const std::int32_t>(), view_of(melecc),
           Ref1<const std::int32_t>(), view_of(melex), view_of(mpm), 4, 1, 0, 0, 2, 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has(" ***     Error in EXTINT       ***\n External number not found :          5\n\n\n"
                        "   Error return from  *EXTINT*         \n"
                        "   Incorrect material number for element       :        200\n"));
}

// Node 1 belongs to all three elements, but the lists have room for two elements per node: lst has
// 4 * 2 = 8 words. With the first two elements the list of node 1 is exactly full and is accepted.
// The third overflows it, and the message gives the node's external number 71 and not its position
// 1.
TEST(NodeLists, LimitNamesTheExternalNode) {
    Listing out;
    I mnpc = {1, 2, 1, 3, 1, 4}, mpm = {1, 3, 5, 7}, melex = {1, 2, 3}, mnpex = {71, 72, 73, 74};
    I cnt(4), lst(8);
    int ierr = 0;
    MKELNP(mnpc.data(), mpm.data(), 2, 4, 2, cnt.data(), lst.data(), melex.data(), mnpex.data(), -17, ierr);
    EXPECT_EQ(ierr, 0);
    MKELNP(mnpc.data(), mpm.data(), 3, 4, 2, cnt.data(), lst.data(), melex.data(), mnpex.data(), -17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("   Node causing the error             71"));
}

// A beam 101 from (0,0,0) to (3,0,0), with room for two more nodes and elements.
struct Beam {
    // REZONE counts nel up as it appends, so it tells how many of the places in the arrays are in
    // use. The arrays are sized for the finished division into three elements and four nodes, with
    // zeros in the places still free.
    int nnp = 2, nel = 1, ierr = 0;
    I mparnt = I(3), mnpc = {1, 2, 0, 0, 0, 0}, mpm = {1, 3, 0, 0}, typ = {15, 0, 0}, loc = I(3), ecc = I(6),
      imp = I(3), melex = {101, 0, 0}, mnpex = {1, 2, 0, 0}, cnt = {1, 1, 0, 0},
      lst = {1, 0, 1, 0, 0, 0, 0, 0}, div = {3}, impty = I(1), meximp = I(1);
    // The first six words are the ends of the beam; the two nodes to be generated take words 7 to
    // 12.
    D xyz = {0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0}, timper = D(5);
    // nelzon and nnpzon are the numbers of elements and nodes to be added. A beam cut into three
    // keeps its own entry for the first piece and adds two elements and two nodes, hence the calls
    // with 2, 2. The pointers in DivisionArrays lead into this fixture, so the results are read
    // from its vectors.
    void rezone(int nelzon, int nnpzon, int iaddex = 0) {
        const DivisionArrays d{.MXELNP = 2,
                               .MPARNT = mparnt.data(),
                               .MNPC = mnpc.data(),
                               .MPMNPC = mpm.data(),
                               .MELTYP = typ.data(),
                               .MELLOC = loc.data(),
                               .MELECC = ecc.data(),
                               .MELIMP = imp.data(),
                               .MELEX = melex.data(),
                               .MNPEX = mnpex.data(),
                               .MNELNP = cnt.data(),
                               .MELNP = lst.data(),
                               .MELDIV = div.data(),
                               .TCOORD = xyz.data(),
                               .NWECC = 9,
                               .MIMPTY = impty.data(),
                               .TIMPER = timper.data(),
                               .MEXIMP = meximp.data(),
                               .NIMPG = 0};
        REZONE(nnp, nel, nelzon, nnpzon, d, iaddex, 17, ierr);
    }
};

// The first piece keeps the number 101. New numbers are built as 100 times the parent's number
// plus a counter: pieces 10102 and 10103, nodes 10101 and 10102. An element and a node may share
// such a number because they are held in separate lists.
TEST(Division, BeamInThreeAndItsLoadOnTheParentsLine) {
    Beam b;
    b.rezone(2, 2);
    ASSERT_EQ(b.ierr, 0);
    EXPECT_EQ(b.nel, 3);
    EXPECT_EQ(b.melex, (I{101, 10102, 10103}));
    EXPECT_EQ(b.mnpex, (I{1, 2, 10101, 10102}));
    // The connectivity holds internal numbers, and node 10101 is the third entry of mnpex.
    EXPECT_EQ(b.mnpc[1], 3); // beam 101 ends at node 10101
    EXPECT_NEAR(b.xyz[6], 1.0, 1e-14);
    EXPECT_NEAR(b.xyz[9], 2.0, 1e-14);
    // a load from 3 to 6 along the parent: the pieces carry 3-4, 4-5, 5-6
    D load = {3, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const D tscra = {0, 0, 0, 3, 0, 0};
    I flag(3);
    // ZonLoa2 relies on mparnt as rezone left it, so the division has to come first. tscra holds
    // the end points of the undivided parent, since the beam's own second node now lies at x = 1.
    // The value follows the position on the parent: the second piece starts at x = 1 and gets 3 +
    // 3 * 1/3 = 4.
    ZonLoa2(3, 1, b.mparnt.data(), load.data(), 3, tscra.data(), flag.data(), b.mnpc.data(), b.mpm.data(),
            b.ecc.data(), b.xyz.data(), nullptr, 9, 17, b.ierr);
    EXPECT_EQ(b.ierr, 0);
    const double want[3][2] = {{3, 4}, {4, 5}, {5, 6}};
    for (int e = 0; e < 3; ++e) {
        EXPECT_NEAR(load[6 * e], want[e][0], 1e-12) << e;
        EXPECT_NEAR(load[6 * e + 3], want[e][1], 1e-12) << e;
    }
}

TEST(Division, FaultsEndWithAnError) {
    {
        Listing out;
        Beam b;
        // Moving the second node to 1e-6 makes the beam shorter than the division accepts. The
        // element count has to stay at 1 after the refusal.
        b.xyz[3] = 1e-6; // a zero-length beam stops the division: an error, not a warning
        b.rezone(2, 2);
        EXPECT_EQ(b.ierr, -1);
        EXPECT_EQ(b.nel, 1);
        EXPECT_TRUE(out.has("ZERO ELEMENT LENGTH FOR ELEMENT          1       101"));
    }
    // For 21474837 the first generated number is 2147483701, just above the largest 32-bit value
    // 2147483647. For 100000 it is 10000001, which fits in 32 bits but has eight digits. Both must
    // give the same message with the number printed correctly.
    for (int parent : {21474837, 100000}) { // times 100: beyond 32 bits; eight digits
        Listing out;
        Beam b;
        b.melex[0] = parent;
        b.rezone(2, 2);
        EXPECT_EQ(b.ierr, -1);
        // The expected number is computed in 64 bits, as a 32-bit product would already overflow
        // in the test for the first parent.
        EXPECT_TRUE(out.has("   REFINE: the number" + ed::I(100LL * parent + 1, 12) +
                            " generated in element" + ed::I(parent, 12) +
                            " is wider than the listing's columns\n"
                            "   Largest node or element number allowed :     9999999"))
            << parent;
    }
    {
        Beam b; // the largest parent whose pieces fit in seven digits
        // The pieces of 99999 are numbered up to 9999903, still seven digits, whereas the next
        // parent, 100000, is refused above.
        b.melex[0] = 99999;
        b.rezone(2, 2);
        EXPECT_EQ(b.ierr, 0);
    }
    {
        // the counting pass reserves pieces for every BEAM; one turned type 49 is not divided
        Listing out;
        Beam b;
        // Two elements and two nodes are announced to REZONE, but a beam of type 49 yields none.
        // The mismatch between announced and generated counts must end in an error code below 0.
        b.typ[0] = 49;
        b.rezone(2, 2);
        EXPECT_LT(b.ierr, 0);
        EXPECT_TRUE(out.has(" * Wrong number of generated elements  *"));
    }
}

// The tables have room for one load case. The first record is stored before the second, with load
// case 2, is refused, so con[0] holds 5.0 although the call as a whole fails.
TEST(Loads, LoadCaseBeyondTheTablesIsRejected) {
    Listing out;
    Store s;
    s.add("NODELOAD", {1, 1, 5}).add("NODELOAD", {2, 1, 5});
    I mexloa(1), mnpex = {1}, melex = {1}, mlotyp(1), melmat = {1}, meltyp = {15}, mexmat = {1},
                 mnpc = {1, 1}, mpm = {1, 3};
    D con(6), dis(6), sur(6), vol(3), xyz(3);
    int ierr = 0;
    zefloa(s.view(), {mexloa, mlotyp, con, dis, sur, vol},
           {mnpex, melex, melmat, meltyp, mexmat, mnpc, mpm, xyz}, 1, 1, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(con[0], 5.0);
    EXPECT_TRUE(out.has("   Illegal Loadcase ID number :          2"));
}

// Every record that reads a physical value refuses, at that value, the bad values of its family:
// not finite, beyond the magnitude band (1e150, whose square is still a real, and 1e-300), and 0 or
// a negative value where the value divides or weighs. The refusal names the record and the value's
// place; the legitimate 0 and negative values of the same fields stay accepted. The spring, damper,
// joint, soil and control records are checked as the file is read into the store: their rows read a
// file (which cannot hold a NaN or an infinity: the reader takes such a word as an unknown parameter).
TEST(ValueRanges, EveryRecordFamilyRefusesItsBadValues) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    // Selects the routine that run calls for a record. Stored records go through a text file and
    // READIN; the others are put into a store in memory and read by the ZEF reader of their
    // family.
    enum class Reader { Sections, Masses, Loads, Nodes, Stored };
    struct Field {
        Reader reader;
        const char* kw;
        // The unchanged record must itself be accepted, because each bad record is this one with a
        // single value replaced.
        std::vector<double> good; // a sound record
        // Counted from 1 with the record's first value included, which is the way the messages
        // count.
        int pos;                  // the value set bad
        // For values that divide or weigh, such as a diameter or a plate thickness.
        bool positive;            // 0 and -1 refused as well
        // For values where 0 means that the thing is absent, such as a node without mass or a zero
        // flange width. When both flags are false, as for loads and coordinates, 0 and -1 are both
        // accepted.
        bool not_negative;        // -1 refused as well
    };
    // The position can depend on counts within the record. In ARBITOPN two points and one line
    // follow the number, then four coordinates and the line's two end points, so the line's
    // thickness is value 10.
    const Field fields[] = {
        {Reader::Sections, "PIPE", {1, 0.5, 0.02}, 2, true, true},
        {Reader::Sections, "PIPE", {1, 0.5, 0.02}, 3, true, true},
        {Reader::Sections, "PIPE", {1, 0.5, 0.02, 1000, 1000}, 4, false, false},
        {Reader::Sections, "IHPROFIL", {1, 0.5, 0.01, 0.3, 0.02, 0.3, 0.02}, 2, true, true},
        {Reader::Sections, "IHPROFIL", {1, 0.5, 0.01, 0.3, 0.02, 0.3, 0.02}, 3, true, true},
        {Reader::Sections, "IHPROFIL", {1, 0.5, 0.01, 0.3, 0.02, 0.3, 0.02}, 6, false, true},
        {Reader::Sections, "BOX", {1, 0.6, 0.02, 0.03, 0.03, 0.4}, 2, true, true},
        {Reader::Sections, "BOX", {1, 0.6, 0.02, 0.03, 0.03, 0.4}, 6, true, true},
        {Reader::Sections,
         "GENBEAM",
         {1, 0.01, 1e-4, 1e-4, 1e-4, 1e-3, 1e-3, 1e-3, 5e-3, 5e-3},
         2,
         true,
         true},
        {Reader::Sections,
         "GENBEAM",
         {1, 0.01, 1e-4, 1e-4, 1e-4, 1e-3, 1e-3, 1e-3, 5e-3, 5e-3},
         4,
         false,
         false},
        {Reader::Sections, "PLTHICK", {1, 0.01}, 2, true, true},
        {Reader::Sections, "ARBITOPN", {1, 2, 1, 0, 0, 0, 0.3, 1, 2, 0.02}, 10, true, true},
        {Reader::Masses, "NODEMASS", {1, 500.0}, 2, false, true},
        {Reader::Masses, "NODEMASS", {1, 500.0, 500, 500, 10, 10, 10}, 7, false, true},
        {Reader::Masses, "ADDMBEAM", {0, 236.75, 236.75}, 2, false, false},
        {Reader::Loads, "NODELOAD", {1, 1, 1e5, 0, 0, 0, 0, 2e4}, 8, false, false},
        {Reader::Loads, "BEAMLOAD", {1, 1, 0, 0, -1e5}, 5, false, false},
        {Reader::Loads, "GRAVITY", {1, 0, 0, -9.81}, 4, false, false},
        {Reader::Nodes, "NODE", {1, 0, 0, 0}, 3, false, false},
        // springs, dampers, joints, soil
        {Reader::Stored, "SPRIDAMP", {1, 628.3185}, 2, false, true},
        {Reader::Stored, "DAMPDATA", {1, 11, 0.0, 0.015915}, 4, false, true},
        {Reader::Stored, "DAMPDATA", {1, 1, 10, 10, 10, 1, 1, 1}, 3, false, true},
        {Reader::Stored, "JOINTGAP", {25.0, 6, 21, 22}, 1, false, false},
        {Reader::Stored, "MSPUD", {2, 5.0, 90.0, 1e4, 30.0, 0.0, 0.3, 1.0, 1e7, 1e7, 1e7}, 9, false, false},
        {Reader::Stored,
         "SPUDMAT",
         {2, 1, 1.0, 5.0, 90.0, 1e7, 1e7, 1e7, 0.3, 30.0, 0.0, 1e4},
         6,
         false,
         false},
        {Reader::Stored, "SPRIFORC", {3, 1000.0, 1, 2}, 2, false, false},
        {Reader::Stored, "CHJOINT", {2, 1, 2, 0, -3, 1.0, 2.0, 3.0, 4.0, 5.0}, 7, false, false},
        {Reader::Stored,
         "SOILCHAR",
         {1, 1, -10.0, 0.0, 0.0, 0.0, -20.0, 2e4, 1e7, 1e4, 0.5},
         9,
         false,
         false},
        // control records
        {Reader::Stored, "CPROPAR", {0.001, 0.1}, 1, false, false},
        {Reader::Stored, "CZERIN", {1, 0, 0, 0, 1, 1.0, 1.0, 10, 0.1}, 6, false, false},
        {Reader::Stored, "CNODES", {1, 21, 2, 1.0}, 4, false, false},
        {Reader::Stored, "CITER", {0.01, -2.0, 10, 1, 1e-4}, 5, false, false},
        {Reader::Stored, "CDYNPAR", {0.0, 0.25, 0.5}, 2, false, false},
        {Reader::Stored, "RAYLDAMP", {0.2513274, 0.006366198}, 2, false, false},
        {Reader::Stored, "EIGENVAL", {1.0, 5}, 1, false, false},
        {Reader::Stored, "CRESTART", {2.5}, 1, false, false},
        {Reader::Stored, "POSTCOLL", {10, 1.0, 0.01}, 3, false, false},
        {Reader::Stored, "TIMEHIST", {1, 1, 0.0, 0.0, 10.0, 1.0}, 6, false, false},
        {Reader::Stored, "MAXWAVE", {1, 0.5, 40.0}, 2, false, false},
    };
    // Reads one record with the reader of its family and returns that reader's error code. Tables
    // are created on each call, so no case sees what an earlier one stored.
    const auto run = [&](const Field& f, const std::vector<double>& v) {
        if (f.reader == Reader::Stored) {
            const std::string path = "ranges_" + std::string(f.kw) + ".fem";
            {
                // The stream lives in its own block so that the file is written out and closed
                // before unit 43 opens it.
                std::ofstream file(path);
                file << f.kw;
                char text[32];
                // Seventeen significant digits bring a double back unchanged from text, so the
                // values at the edges of the range reach the reader as they are listed.
                for (const double x : v) std::snprintf(text, sizeof text, " %.17g", x), file << text;
                file << "\n";
            }
            UnitOpen spec;
            spec.file = path;
            spec.status = UnitStatus::Old;
            EXPECT_EQ(unit_open(43, spec), 0);
            // The size must agree with the 400 passed to READIN as the length of the store.
            std::vector<double> rv(400, 0.0);
            std::vector<int> nocc(kRecordIndexSize), frst(kRecordIndexSize), last(kRecordIndexSize);
            int istore = 1, nlines = 0, ierr = 0;
            READIN(path, nocc.data(), frst.data(), last.data(), istore, rv.data(), 400, 1, nlines, 0,
                   Listing::LPU, 43, ierr);
            // The unit is released before the file is removed, since some systems do not delete an
            // open file.
            unit_close(43);
            std::remove(path.c_str());
            return ierr;
        }
        Store s;
        // ZEFNOD is given room for one node, so the NODE record under test has to stand alone. The
        // other families get a sound node in front of their record.
        if (f.reader == Reader::Nodes) {
            s.add(f.kw, v);
        } else {
            s.add("NODE", {1, 0, 0, 0}).add(f.kw, v);
        }
        int ierr = 0;
        I mex(2), typ(2), mexmat = {1}, mnpex = {1}, melex = {1};
        if (f.reader == Reader::Sections) {
            D g(2 * 20);
            ZEFGEO(s.view(), 1, 20, mex.data(), typ.data(), g.data(), 1, mexmat.data(), 17, ierr);
        } else if (f.reader == Reader::Masses) {
            D mass(6), adma(3);
            ZEFMAS(s.view(), 1, mnpex.data(), mass.data(), 1, adma.data(), melex.data(), 17, ierr);
        } else if (f.reader == Reader::Loads) {
            // The smallest model a load record can refer to: one node, one element of type 15 and
            // one material, all numbered 1. Both ends of the element name the same node, which is
            // enough because only the loads are examined.
            I mexloa(1), mlotyp(1), melmat = {1}, meltyp = {15}, mnpc = {1, 1}, mpm = {1, 3};
            D con(6), dis(6), sur(6), vol(3), xyz(3);
            zefloa(s.view(), {mexloa, mlotyp, con, dis, sur, vol},
                   {mnpex, melex, melmat, meltyp, mexmat, mnpc, mpm, xyz}, 1, 1, ierr);
        } else {
            I nboun(6);
            D xyz(3);
            ZEFNOD(s.view(), 1, mnpex.data(), xyz.data(), nboun.data(), 1, 17, ierr);
        }
        return ierr;
    };
    for (const Field& f : fields) {
        {
            Listing out;
            // Without this check a record refused for some other reason would pass all the refusal
            // checks below.
            ASSERT_EQ(run(f, f.good), 0) << f.kw << " " << out.text();
        }
        for (const double bad : {0.0, -1.0, 1e150, -1e150, 1e-300, 1e-200, nan, inf, -inf}) {
            if (f.reader == Reader::Stored && !std::isfinite(bad)) continue;
            std::vector<double> v = f.good;
            if (static_cast<int>(v.size()) < f.pos) v.resize(static_cast<std::size_t>(f.pos), 0.0);
            v[static_cast<std::size_t>(f.pos - 1)] = bad;
            // Among the values tried only 0, 1 and -1 lie inside the range by size; 1e150, 1e-300,
            // 1e-200 and the values that are not finite are refused for every field. The second
            // part adds the sign rules. For -1, a node mass is refused through not_negative and a
            // load accepted; for 0, a pipe diameter is refused through positive and a node mass
            // accepted.
            const bool refused = !(std::isfinite(bad) && (bad == 0.0 || std::fabs(bad) == 1.0)) ||
                                 (bad == 0.0 && f.positive) || (bad < 0.0 && (f.positive || f.not_negative));
            Listing out;
            const int ierr = run(f, v);
            // The check works in both directions: a bad value that is accepted fails the test, and
            // so does a legitimate 0 or negative value that is refused.
            EXPECT_EQ(ierr != 0, refused) << f.kw << " value " << f.pos << " = " << bad << "\n" << out.text();
            if (ierr != 0 && refused) {
                // the record is named, and the value by its place or its own message
                EXPECT_TRUE(out.has(std::string(f.kw))) << out.text();
                // Some messages print the position in three columns, so value 2 appears as "Value
                // no  2" and value 10 as "Value no 10". Others write it without filling, as in
                // "value 2". The message about illegal geometry parameters gives no position and
                // is accepted for itself.
                const std::string no = (f.pos < 10 ? "  " : " ") + std::to_string(f.pos);
                EXPECT_TRUE(out.has("Value no" + no) || out.has("value no" + no) ||
                            out.has("value " + std::to_string(f.pos)) || out.has("value" + no.substr(1)) ||
                            out.has("Illegal geometry parameter"))
                    << f.kw << " value " << f.pos << " = " << bad << "\n"
                    << out.text();
            }
        }
    }
}

// A one-element model for the surface-load records: element 7 of type TYPE on three nodes, material
// 1, one load case; the record's surface-load row and load type word after ZEFLOA.
struct OneElementLoads {
    // The results a test reads after construction: the load type word and the element's surface
    // row of six words, which starts at zero.
    I mlotyp;
    D sur = D(6);
    int ierr = 0;
    // The constructor does all the work; the other tables are local and are dropped when it
    // returns. mlotyp0 presets the load type word, so that a test can tell whether ZEFLOA wrote to
    // it. The sizes follow from three nodes: 18 words of nodal load and 9 coordinates.
    OneElementLoads(const Store& s, int type, int mlotyp0) : mlotyp(1, mlotyp0) {
        I mexloa(1), mnpex = {1, 2, 3}, melex = {7}, melmat = {1}, meltyp = {type}, mexmat = {1},
                     mnpc = {1, 2, 3}, mpm = {1, 4};
        D con(18), dis(6), vol(3), xyz(9);
        zefloa(s.view(), {mexloa, mlotyp, con, dis, sur, vol},
               {mnpex, melex, melmat, meltyp, mexmat, mnpc, mpm, xyz}, 3, 1, ierr);
    }
};

TEST(Loads, ShellPressureTakesLoadTypesZeroToTwo) {
    struct Case {
        int type, ierr;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, -1}, {-1, -1}};
    for (const Case& c : cases) {
        Listing out;
        Store s;
        // The load type is the record's second value, after the load case; the element number 7
        // comes last.
        s.add("SHELPRES", {1, double(c.type), 2.5, 1, 7});
        // The start value 9 is none of the types tried, so finding it afterwards proves that a
        // refused record left the word alone, while an accepted type 0 is seen to be written.
        const OneElementLoads m(s, 24, 9);
        EXPECT_EQ(m.ierr, c.ierr) << c.type << out.text();
        EXPECT_EQ(m.mlotyp[0], c.ierr == 0 ? c.type : 9);
        EXPECT_EQ(out.has("   Illegal Load Type number : " +
                          std::string(c.type == 3 ? "         3" : "        -1")),
                  c.ierr != 0)
            << out.text();
    }
}

// PRESSURE fills the corner pressures of a plate (load type 1) or a shell (2); on any other element
// the pressure would be stored and never used, so it is an input error naming the element.
TEST(Loads, PressureTakesPlatesAndShellsOnly) {
    struct Case {
        int type, ierr, mlotyp;
    } cases[] = {{9, 0, 1}, {24, 0, 2}, {25, 0, 2}, {15, -1, 0}, {18, -1, 0}};
    for (const Case& c : cases) {
        Listing out;
        Store s;
        // Load case 1, element 7 and two corner pressures; the missing corners are for the reader
        // to fill.
        s.add("PRESSURE", {1, 7, 1.5, 2.5});
        const OneElementLoads m(s, c.type, 0);
        EXPECT_EQ(m.ierr, c.ierr) << c.type << out.text();
        // A refused element keeps both its load type 0 and a surface row of zeros, so no part of
        // the pressure may have been stored before the element type was examined.
        EXPECT_EQ(m.mlotyp[0], c.mlotyp) << c.type;
        // p1 given, p2 given, p3 and p4 take p1
        EXPECT_EQ(m.sur, c.ierr == 0 ? (D{1.5, 2.5, 1.5, 1.5, 0, 0}) : D(6)) << c.type;
        EXPECT_EQ(
            out.has(
                "   Error during read of *PRESSURE*  input: \n   Element is no plate or shell :          7"),
            c.ierr != 0)
            << out.text();
    }
}

// Every reference names the first object that carries its number, as a search of the number list
// from its start finds it: numbers out of order, a coincident node given twice (its second entry
// holds minus its position) and an element kind read after another. One small model, every reader
// that turns node, element, group or local-system numbers into internal numbers.
TEST(References, EveryReaderFindsTheFirstObjectOfANumber) {
    // One listing collects the output of every reader below, so the last check can ask that the
    // word ERROR appears nowhere. The warning about the coincident node does not contain it.
    Listing out;
    // The readers run in the order of their dependencies: nodes first, because elements refer to
    // them, then elements, whose number list and node places serve all that follow.
    Store s;
    s.add("NODE", {30, 0, 0, 0})
        .add("NODE", {10, 1, 0, 0})
        .add("NODE", {30, 0, 0, 0}) // coincident: a second node, found by no reference
        .add("NODE", {20, 3, 0, 0})
        .add("BEAM", {300, 30, 10, 1, 1})
        .add("BEAM", {100, 10, 20, 1, 1})
        .add("BEAM", {200, 20, 30, 1, 1})
        .add("SPRNG2GR", {400, 20, 1, -30}) // a negative local system names node 30
        .add("BEAMHING", {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 200})
        .add("FLOODED", {200, 400, -1, 300})
        .add("NODEMASS", {30, 2})
        .add("NODEMASS", {20, 5})
        .add("ADDMBEAM", {1, 2, 3, 100})
        .add("GIMPER", {7, 0, 0.1, 0.002})
        .add("GIMPER", {5, 0, 0.2, 0.003})
        .add("GELIMP", {200, 5})
        .add("REFINE", {3, 300})
        .add("NODELOAD", {1, 30, 0, 0, -5})
        .add("BEAMLOAD", {1, 100, 0, 0, -2});
    int ierr = 0;
    I mnpex(4), nboun(24);
    D xyz(12);
    ZEFNOD(s.view(), 4, mnpex.data(), xyz.data(), nboun.data(), 1, -17, ierr);
    ASSERT_EQ(ierr, 0);
    // The third entry is -3, minus its own position, so the search for 30 can stop only at the
    // first entry.
    EXPECT_EQ(mnpex, (I{30, 10, -3, 20}));

    // Three beams with two nodes each and one spring with a single node take 3 * 2 + 1 = 7 places.
    const int nel = 4, nw = 7;
    I meltyp(nel), melmat(nel), melgeo(nel), melecc(nw), melloc(nel), mnpc(nw), mpm(nel + 1), melex(nel);
    ZEFELM(s.view(), nel, meltyp.data(), melmat.data(), melgeo.data(), melecc.data(), melloc.data(),
           mnpc.data(), mpm.data(), melex.data(), mnpex.data(), 4, nw, 17, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(melex, (I{300, 100, 200, 400}));
    // Read in pairs: beam 300 joins nodes 1 and 2, beam 100 nodes 2 and 4, beam 200 nodes 4 and 1.
    // Node 30 resolves to 1 and not to the coincident 3. The last place is node 20 of the spring.
    EXPECT_EQ(mnpc, (I{1, 2, 2, 4, 4, 1, 4}));
    // The sign is kept while the number is converted: -30 becomes -1, the internal number of node
    // 30.
    EXPECT_EQ(melloc[3], -1);

    I fix(nw);
    ZEFFIX(s.view(), nw, nel, view_of(melex), view_of(mpm), view_of(meltyp), view_of(fix), 17, ierr);
    // The record names element 200 alone. It is the third element and has places 5 and 6; its
    // flags 000111 and 000001 become 111 and 1.
    EXPECT_EQ(fix, (I{0, 0, 0, 0, 111, 1, 0}));
    I fld(nel);
    ZEFFLD(s.view(), nel, melex.data(), fld.data(), 17, ierr);
    EXPECT_EQ(fld, (I{0, 0, 1, 1})); // the list ends at -1: 300 is not flooded
    D mass(24), adma(3 * nel);
    ZEFMAS(s.view(), 4, mnpex.data(), mass.data(), nel, adma.data(), melex.data(), 17, ierr);
    EXPECT_EQ(mass[0], 2.0); // node 30 is the first node, not the coincident third
    EXPECT_EQ(mass[12], 0.0);
    // Node 20 is the fourth node, so its six words start at 3 * 6 = 18.
    EXPECT_EQ(mass[18], 5.0);
    // Added masses take three words per element, and element 100 is the second, so they stand in
    // words 4 to 6.
    EXPECT_EQ(adma, (D{0, 0, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0}));
    I meximp(3), mimpty(3), melimp(nel);
    D timper(15);
    ZEFIMP(s.view(), 3, view_of(meximp), view_of(mimpty), view_of(timper), view_of(melex), view_of(melimp),
           nel, 17, ierr);
    EXPECT_EQ(meximp, (I{7, 5, 0}));
    // Group 5 comes second among the GIMPER records, so element 200 refers to 2. The elements
    // without a group have 0.
    EXPECT_EQ(melimp, (I{0, 0, 2, 0}));
    I meldiv(nel);
    ZEFZON(s.view(), nel, meldiv.data(), melex.data(), 17, ierr);
    // Elements that no REFINE record names are set to 1, one undivided piece.
    EXPECT_EQ(meldiv, (I{3, 1, 1, 1}));
    I mexloa(1), mlotyp(nel), mexmat = {1};
    D con(6 * 4), dis(6 * nel), sur(6 * nel), vol(3);
    zefloa(s.view(), {mexloa, mlotyp, con, dis, sur, vol},
           {mnpex, melex, melmat, meltyp, mexmat, mnpc, mpm, xyz}, 4, nel, ierr);
    EXPECT_EQ(con[2], -5.0);
    EXPECT_EQ(dis[6 + 2], -2.0); // element 100 is the second element
    // The record gives one set of three components, which applies to both ends, so the value is
    // found again three words further on.
    EXPECT_EQ(dis[6 + 5], -2.0);
    EXPECT_EQ(ierr, 0);

    // -- external to internal numbers of stored lists: the first match, repeats included --
    I list = {0, 5, 7, -1, 5}, mex = {7, 5, 7};
    int ipos = 0;
    // Entries 0 and -1 are no references and stay as they are. 7 becomes 1 although it also stands
    // third in mex, and both entries of 5 become 2.
    EXTINT(5, list.data(), mex.data(), 3, ipos, 17, ierr);
    EXPECT_EQ(list, (I{0, 2, 1, -1, 2}));
    I typ = {15, 18, 15}, loc = {9, 9, 0}, mexloc = {4, 9}, mextra = {9, 9};
    // The element type decides which list is searched. For type 15 the number 9 is found second in
    // mexloc; for type 18 it is looked up in mextra, where the first of two equal entries gives 1.
    // A 0 means no reference and stays 0.
    TRAX2I(3, typ.data(), loc.data(), mexloc.data(), 2, mextra.data(), 2, 17, ierr);
    EXPECT_EQ(loc, (I{2, 1, 0}));
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(out.text().find("ERROR"), std::string::npos) << out.text();
}

} // namespace
} // namespace zerin
