// Model consistency checks on a small model booked in a real work space.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "model/model_checks.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/array_names.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// Runs the node, element and section checks of a model against a small beam model that is booked
// by name in a work space. A test edits a default Model, the fixture copies its vectors into named
// arrays and sets the global sizes, and the check then reports through ierr and the captured
// listing. The arrays, the global control blocks, ierr and the listing are shared state, so a loop
// over cases renews the work space and calls SetUp before it installs the next model. The listing
// keeps growing across such rounds, which is why tests cut off the earlier text.
const std::string kStars = " " + std::string(57, '*');

// A model written into the work space by name: three nodes, beams 1-2 and 2-3 by default.
struct Model {
    // Six boundary codes are held per node, hence 18 for three nodes. The code of freedom f (0 to
    // 5) at internal node n (from 1) is at index 6 * (n - 1) + f.
    std::vector<int> mnpex{101, 102, 103}, nboun = std::vector<int>(18, 0);
    // Coordinates are x, y, z triples in node order, so index 5 is the z of node 2 and index 7 the
    // y of node 3.
    std::vector<double> tcoord{0, 0, 0, 1, 0, 0, 2, 0, 0};
    // MPMNPC holds 1-based starts into MNPC with one closing entry: beam 2 starts at 3 and ends
    // before 5, giving nodes 2 and 3. MELECC runs parallel to MNPC, one eccentricity reference per
    // element end, with 0 for none.
    std::vector<int> melex{11, 12}, meltyp{15, 15}, melmat{1, 1}, melgeo{1, 1}, melloc{0, 0}, melmod{0, 0},
        melpas{0, 0}, mpmnpc{1, 3, 5}, mnpc{1, 2, 2, 3}, melecc{0, 0, 0, 0};
    // Room for three eccentricity vectors of three words; reference 1 in MELECC means words 0 to
    // 2.
    std::vector<double> ecc = std::vector<double>(9, 0.0);
    std::vector<int> matyp{1}, mexmat{7};
    std::vector<double> tmapa = std::vector<double>(4, 0.0); // MXMAPR 4
    std::vector<int> mgetyp{1}, mexgeo{5};
    std::vector<double> tcrgeo = std::vector<double>(20, 1.0); // MXGEPR 20
    int inpzef = 1;                                            // 1: ZEF node records, 0: SESAM
};

struct Checks : testing::MainWorkArray<testing::Listing::LPU, 4000000> {
    void SetUp() override {
        // The control blocks are globals and would otherwise carry sizes over from the previous
        // test or the previous round of a loop.
        SIZCTL = SizCtl{};
        MAXDIM = MaxDim{};
        MainWorkArray::SetUp();
    }
    // The element size of T picks the view that is filled: four-byte values go in as integers,
    // others as doubles. The type word handed to ARBOOK must agree with that choice; both RE and
    // DP are used here for double data.
    template <class T> void put(const char* name, const std::vector<T>& v, const char* type) {
        int pos = 0, e = 0;
        ARBOOK(ws.IW(), name, pos, static_cast<int>(v.size()), "STRU", type, testing::Listing::LPU, e);
        // A fatal assertion leaves put only. The install that called it carries on with the next
        // array, so the first failure named in the output is the one to look at.
        ASSERT_EQ(e, 0) << name;
        if constexpr (sizeof(T) == 4)
            std::copy(v.begin(), v.end(), ar_ref<std::int32_t>(ws.IW(), ws.RW(), name).data());
        else
            std::copy(v.begin(), v.end(), ar_ref<double>(ws.IW(), ws.RW(), name).data());
    }
    // Sizes are taken from the vector lengths, so a test that adds a node, element or section must
    // lengthen the companion vectors as well: three sections need 60 words of tcrgeo, three nodes
    // 18 of nboun.
    void install(const Model& m) {
        SIZCTL.NNP = static_cast<int>(m.mnpex.size());
        SIZCTL.NEL = static_cast<int>(m.melex.size());
        SIZCTL.NMA = static_cast<int>(m.matyp.size());
        SIZCTL.NGE = static_cast<int>(m.mgetyp.size());
        // These strides must match the way the tests index the property tables: word k of material
        // m is tmapa[4 * (m - 1) + k], and sections use 20 in the same way.
        MAXDIM.MXMAPR = 4;
        MAXDIM.MXGEPR = 20;
        // MSTRU opened as the driver does it, with the form of the structure input
        int pos = 0, e = 0;
        ARBOOK(ws.IW(), "MSTRU", pos, 1810, "CTRL", "IN", testing::Listing::LPU, e);
        std::int32_t* mstru = ar_ref<std::int32_t>(ws.IW(), ws.RW(), "MSTRU").data();
        STROPN(mstru, 1810, 1, 1, testing::Listing::LPU, e);
        PTSTRU(mstru, "INPZEF", m.inpzef, testing::Listing::LPU, e);
        ASSERT_EQ(e, 0);
        put("MNPEX", m.mnpex, "IN");
        put("NBOUN", m.nboun, "IN");
        put("TCOORD", m.tcoord, "RE");
        put("MELEX", m.melex, "IN");
        put("MELTYP", m.meltyp, "IN");
        put("MELMAT", m.melmat, "IN");
        put("MELGEO", m.melgeo, "IN");
        put("MELLOC", m.melloc, "IN");
        put("MELMOD", m.melmod, "IN");
        put("MELPAS", m.melpas, "IN");
        put("MPMNPC", m.mpmnpc, "IN");
        put("MNPC", m.mnpc, "IN");
        put("MELECC", m.melecc, "IN");
        put("ECC", m.ecc, "RE");
        put("MATYP", m.matyp, "IN");
        put("MEXMAT", m.mexmat, "IN");
        put("TMAPA", m.tmapa, "RE");
        put("MGETYP", m.mgetyp, "IN");
        put("MEXGEO", m.mexgeo, "IN");
        put("TCRGEO", m.tcrgeo, "DP");
    }
    // Points straight into the work space, so a test that calls this after a check sees what the
    // check has changed there, not the values in its Model.
    const std::int32_t* ints(const char* name) { return ar_ref<std::int32_t>(ws.IW(), ws.RW(), name).data(); }
    // Returns the whole listing gathered so far, not just the text of this run. A caller that
    // loops must remember the length beforehand and take the rest.
    std::string run_nod(const Model& m) {
        install(m);
        CHKNOD(ws.IW(), ws.RW(), SIZCTL.NNP, testing::Listing::LPU, ierr);
        return out.text();
    }
    std::string run_elm(const Model& m) {
        install(m);
        // The 0 after the element count leaves no local coordinate system to refer to, which is
        // what makes a MELLOC entry of 1 illegal in the spring to ground case.
        CHKELM(ws.IW(), ws.RW(), SIZCTL.NEL, 0, testing::Listing::LPU, ierr);
        return out.text();
    }
};

TEST_F(Checks, CoordinateBeyondLimitPrintsTheNodeUnderTheBanner) {
    Model m;
    // Index 5 is 3 * 1 + 2, the z coordinate of internal node 2, whose external number is 102.
    m.tcoord[5] = 2.0e10;
    run_nod(m);
    EXPECT_EQ(ierr, -1);
    const auto l = out.lines();
    const std::vector<std::string> want = {" ",
                                           " ",
                                           " ",
                                           kStars,
                                           " ERROR  print from  ZERIN  error handling routine: ERRNOD",
                                           kStars,
                                           "",
                                           "  Error detected by the routine: CHKNOD",
                                           "    ",
                                           kStars,
                                           " *Coordinate value exceed limit*" + std::string(9, ' '),
                                           kStars,
                                           "    ",
                                           " Internal node number        :         2",
                                           " External node number        :       102",
                                           " X- coordinate               : 0.10000000E+01",
                                           " Y- coordinate               : 0.00000000E+00",
                                           " Z- coordinate               : 0.20000000E+11",
                                           " Boundary conditions         :  0  0  0  0  0  0"};
    // The size must stop the test here, since the loop below indexes l by the length of want.
    ASSERT_EQ(l.size(), want.size()) << out.text();
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(l[i], want[i]) << i;
}

TEST_F(Checks, NodeFaultsInOrder) {
    struct Case {
        void (*edit)(Model&);
        const char* message; // empty: passes
        const char* node;    // internal node described
        bool coordinates;    // print level above 0
    };
    // The first case shows that codes 0, 1, 4 and 5 pass. A coordinate of 1e21 counts as not
    // given, a different fault from the 2e10 that exceeds the limit. For a repeated external
    // number the first holder is described: node 3 takes 101 from node 1, and node 1 is printed.
    const Case cases[] = {
        {[](Model& m) { m.nboun = {1, 1, 1, 0, 0, 4, 0, 0, 0, 0, 0, 0, 5, 5, 5, 5, 5, 5}; }, "", "", false},
        {[](Model& m) { m.tcoord[7] = 1.0e21; }, "*Coordinate not specified*", "3", false},
        {[](Model& m) { m.nboun[9] = 2; }, "*Illegal boundary condition*", "2", true},
        // a SESAM model's code 2 is a prescribed freedom (BNBCD), whose value BNDISPL gives
        {[](Model& m) {
             // Index 9 is 6 * 1 + 3, the fourth freedom of node 2. The same code 2 is refused in
             // the case above, where INPZEF keeps its default of 1.
             m.nboun[9] = 2;
             m.inpzef = 0;
         },
         "", "", false},
        {[](Model& m) {
             m.nboun[9] = 3;
             m.inpzef = 0;
         },
         "*Illegal boundary condition*", "2", true},
        {[](Model& m) { m.mnpex[2] = 101; }, " Multiple occurence of EXT. NODE NUMBER", "1", false},
        {[](Model& m) { m.mnpex[1] = 0; }, "*Illegal external node number*", "2", false},
    };
    for (const Case& c : cases) {
        Model m;
        c.edit(m);
        ierr = 0;
        // The model arrays are booked again under the same names, so they need an empty work
        // space.
        ws = testing::WorkSpace{4000000};
        SetUp();
        const std::string before = out.text();
        run_nod(m);
        const std::string t = out.text().substr(before.size());
        if (*c.message == 0) {
            EXPECT_EQ(ierr, 0) << t;
            // A passing model must print nothing at all, not merely leave ierr at 0.
            EXPECT_EQ(t, "");
            continue;
        }
        EXPECT_EQ(ierr, -1) << c.message;
        EXPECT_NE(t.find(" " + std::string(c.message)), std::string::npos) << t;
        EXPECT_NE(t.find(" Internal node number        :         " + std::string(c.node)), std::string::npos)
            << t;
        EXPECT_EQ(t.find(" X- coordinate") != std::string::npos, c.coordinates) << t;
    }
}

TEST_F(Checks, ElementRulesByType) {
    struct Case {
        const char* name;
        void (*edit)(Model&);
        const char* message; // empty: passes
    };
    const Case cases[] = {
        {"plain beams", [](Model&) {}, ""},
        {"zero eccentricity dropped, coincident nodes",
         [](Model& m) {
             // Moves node 2 onto node 1. The reference at the second end of beam 1 points to a
             // vector of zeros, so it adds no length and the beam is still refused.
             m.tcoord[3] = 0.0;
             m.melecc[1] = 1;
         },
         " Beam element has zero length"},
        {"non-zero eccentricity makes the length",
         [](Model& m) {
             m.tcoord[3] = 0.0;
             m.melecc[1] = 1;
             // The end of beam 1 now lies 0.5 away from its coincident node, and the length is
             // taken between the offset ends: 0.5 instead of 0.
             m.ecc[2] = 0.5;
         },
         ""},
        {"spring material, zero length",
         [](Model& m) {
             // Material type 3 turns the two-node element of type 15 into a spring, so the same
             // zero length is reported with the spring's message and not the beam's.
             m.matyp[0] = 3;
             m.tcoord[3] = 0.0;
         },
         " 2 nod. N.L. spring has zero length"},
        {"unknown type 20", [](Model& m) { m.meltyp[1] = 20; }, " Unknown element type"},
        {"type 99 passed over", [](Model& m) { m.meltyp[1] = 99; }, ""},
        {"beam material type 2", [](Model& m) { m.matyp[0] = 2; }, " Illegal material type for beam element"},
        {"beam without geometry", [](Model& m) { m.melgeo[0] = 0; }, " Illegal geometry definition"},
        {"beam geometry type 20", [](Model& m) { m.mgetyp[0] = 20; },
         " Illegal geometry type for beam element"},
        {"missing material", [](Model& m) { m.melmat[0] = 0; }, " Illegal material definition"},
        {"spring to ground local system above NTRANS",
         [](Model& m) {
             m.meltyp[0] = 18;
             m.matyp[0] = 3;
             m.melloc[0] = 1;
         },
         " Illegal local coordinate definition"},
        {"repeated element number", [](Model& m) { m.melex[1] = 11; },
         " Multiple occurence of ext. elem. number"},
    };
    for (const Case& c : cases) {
        Model m;
        c.edit(m);
        ierr = 0;
        ws = testing::WorkSpace{4000000};
        SetUp();
        const std::string before = out.text();
        run_elm(m);
        const std::string t = out.text().substr(before.size());
        if (*c.message == 0) {
            EXPECT_EQ(ierr, 0) << c.name << "\n" << t;
            continue;
        }
        EXPECT_EQ(ierr, -1) << c.name;
        EXPECT_NE(t.find(" " + std::string(c.message)), std::string::npos) << c.name << "\n" << t;
        EXPECT_NE(t.find("routine: ERRELM"), std::string::npos);
    }
}

TEST_F(Checks, ZeroEccentricityReferencesAreDropped) {
    Model m;
    // Both references point to vector 1, which is all zeros. CHKELM is expected to clear them in
    // the booked array, which is why MELECC is read back from the work space.
    m.melecc = {1, 0, 0, 1};
    m.ecc = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    run_elm(m);
    const std::int32_t* melecc = ints("MELECC");
    EXPECT_EQ(std::vector<int>(melecc, melecc + 4), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(Checks, GeneralMatrixElementNodeCountTruncatesTheProperty) {
    // The node count is the property cut to a whole number: 8.7 gives 8 and agrees with the eight
    // nodes, while 7.9 gives 7 and fails. Rounding would turn 7.9 into 8 and let it pass.
    for (double prop : {8.7, 7.9}) {
        Model m;
        m.mnpex = {1, 2, 3, 4, 5, 6, 7, 8};
        m.nboun.assign(48, 0);
        m.tcoord.assign(24, 0.0);
        m.melex = {1};
        m.meltyp = {70};
        m.melmat = {1};
        m.melgeo = {0};
        m.melloc = {0};
        m.melmod = {0};
        m.melpas = {0};
        // One element with eight nodes: its list starts at 1 and the closing entry is 9.
        m.mpmnpc = {1, 9};
        m.mnpc = {1, 2, 3, 4, 5, 6, 7, 8};
        m.melecc.assign(8, 0);
        m.matyp = {7};
        m.tmapa[0] = prop;
        ws = testing::WorkSpace{4000000};
        ierr = 0;
        SetUp();
        const std::string before = out.text();
        const std::string t = run_elm(m).substr(before.size());
        EXPECT_EQ(ierr, prop == 8.7 ? 0 : -1) << t;
        if (prop != 8.7) {
            EXPECT_NE(t.find(" NNOD on AMATRIX card mismatches GELMNT1"), std::string::npos);
        }
    }
}

TEST_F(Checks, ElementDescriptionListsTheNodes) {
    Model m;
    // Material type 2 is illegal for a beam and serves only to make the check print its
    // description of element 11.
    m.matyp[0] = 2;
    const std::string t = run_elm(m);
    for (const std::string& line :
         std::vector<std::string>{" Element type                      :   Beam" + std::string(15, ' '),
                                  " External elem number              :        11",
                                  " Material reference ( external )   :         7",
                                  " Geometry reference ( external )   :         5",
                                  " Element is connected to    2 node(s)", " Element node 2   :        102"})
        EXPECT_NE(t.find(line + "\n"), std::string::npos) << line << "\n" << t;
}

TEST_F(Checks, GeneralSectionTooSmallIsReportedAndTheCheckGoesOn) {
    Model m;
    m.mgetyp = {4, 4, 4};
    m.mexgeo = {5, 6, 8};
    m.tcrgeo.assign(60, 1.0);
    // Word 2 of section 2, at 20 * 1 + 2. Beam 1 is active and uses this section, so the fault
    // must be reported.
    m.tcrgeo[20 + 2] = 1e-12; // section 2: Y stiffness
    m.tcrgeo[40 + 1] = 1e-12; // section 3: torsion, but used only by a passive element
    m.melgeo = {2, 3};
    m.melpas = {0, 1};
    install(m);
    // The free space is compared before and after, so scratch space left booked on the error path
    // would show up.
    const int free0 = IWFREE(ws.IW());
    CHKGEO(ws.IW(), ws.RW(), 3, 1, testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    const std::string t = out.text();
    EXPECT_NE(t.find("\n  *** ERROR IN GeoCheck ***\n"), std::string::npos) << t;
    EXPECT_NE(t.find("  Y - Rot.  Stiffness  / Area too small  \n"), std::string::npos);
    EXPECT_NE(t.find(" External Geometry number          :         6"), std::string::npos);
    EXPECT_NE(t.find(" Y - Rot.  Stiffness :   1.000E-12"), std::string::npos);
    EXPECT_EQ(t.find("Torsional Stiffness  / Area"), std::string::npos); // the passive one
    EXPECT_EQ(IWFREE(ws.IW()), free0);                                   // MSCRA released
    const std::int32_t* t3 = ints("MGETYP");
    EXPECT_EQ(std::vector<int>(t3, t3 + 3), (std::vector<int>{4, 4, 4}));
}

TEST_F(Checks, SectionTypesRestoredWhenTheCheckEndsEarly) {
    // Sections 2 and 3 are unused and get their type negated while the check runs; a fault of the
    // external numbers ends it at once and must not leave them negated.
    for (const std::vector<int>& ext : {std::vector<int>{5, 0, 7}, std::vector<int>{5, 7, 7}}) {
        // Both beams keep their default reference to section 1, which leaves sections 2 and 3
        // unused.
        Model m;
        m.mgetyp = {1, 3, 4};
        m.mexgeo = ext;
        m.tcrgeo.assign(60, 1.0);
        ws = testing::WorkSpace{4000000};
        ierr = 0;
        SetUp();
        install(m);
        CHKGEO(ws.IW(), ws.RW(), 3, 1, testing::Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1);
        const std::int32_t* t = ints("MGETYP");
        EXPECT_EQ(std::vector<int>(t, t + 3), (std::vector<int>{1, 3, 4}));
    }
    EXPECT_NE(out.text().find(" Multiple occurence of geometry ID"), std::string::npos);
    EXPECT_NE(out.text().find(" *Illegal external geometry number*"), std::string::npos);
}

TEST_F(Checks, SecondElementCheckBeamMaterial) {
    Model m;
    m.matyp = {10};
    install(m);
    CHKEL2(ws.IW(), ws.RW(), testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_NE(out.text().find("  Error detected by the routine: CHKEL2"), std::string::npos);
}

TEST(ModelCheckHelpers, ElementTypesAndOccurrences) {
    for (int t : {15, 18, 9, 24, 25, 70, 48, 49, 491, 181, 20, 241, 494}) EXPECT_TRUE(ELTYOK(t)) << t;
    for (int t : {0, 1, 99, 16}) EXPECT_FALSE(ELTYOK(t)) << t;
    const int list[] = {4, 0, 7, 4, 0};
    int n = 0, v = 0, pos = 0, ierr = 0;
    // The first value that occurs again is 4: it stands at position 1 and is found twice.
    // Positions count from 1, and the shorter call below, with no repeats, ends at 4, one past its
    // three entries.
    CHKOCC(list, 5, 1, n, v, pos, -1, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(v, 4);
    EXPECT_EQ(n, 2);
    ierr = 0;
    CHKOCC(list, 3, 1, n, v, pos, -1, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(pos, 4);
    int flags[4], used = 0;
    const int geo[] = {2, 0, 2, 4};
    // A flag of 1 marks a section without a reference. The references 2, 0, 2, 4 clear sections 2
    // and 4 and leave 1 and 3 marked; the 0 belongs to no section.
    GEOUSE(geo, 4, 4, flags, used);
    EXPECT_EQ(std::vector<int>(flags, flags + 4), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(used, 2);
}

} // namespace
} // namespace zerin
