// Element activation, hinge control, initial conditions and velocities, initial deformation and
// user fracture records on a four-element model: three beams (101, 102, 103) and a spring (205)
// joining nodes 5, 6, 7, 8 (positions 1..4, the spring from node 8 to ground). Expected values are
// worked by hand from the records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/listing.hpp"
#include "../support/record_store_util.hpp"
#include "../support/vector_views.hpp"
#include "records/activation_hinges.hpp"
#include "records/initial_state.hpp"
#include "records/user_fracture.hpp"

namespace zerin {
namespace {

using testing::view_of;

using I = std::vector<std::int32_t>;
using R = std::vector<double>;
using Store = testing::RecordStoreBuilder;
using testing::Listing;

struct Model {
    // ierr starts at 0 and is handed to the routines by the wrappers below, so a test that wants a
    // clean flag builds a new Model.
    int nel = 4, nnp = 4, nma = 2, nge = 2, ierr = 0;
    // Type 15 marks the beams and 18 the spring. The hinge routine treats them differently: the
    // spring is passed over by records for all beams and refused when PLASTHIN names it.
    I melex{101, 102, 103, 205}, meltyp{15, 15, 15, 18}, mnpex{5, 6, 7, 8};
    // melmat and melgeo hold positions in mexmat and mexgeo. Material 7 thus belongs to elements
    // 101 and 103, material 9 to 102 and 205; cross-section 3 to 101 and 102, cross-section 4 to
    // 103 and 205.
    I mexmat{7, 9}, melmat{1, 2, 1, 2}, mexgeo{3, 4}, melgeo{1, 1, 2, 2};
    // The node positions of element e run from mpmnpc[e] to just before mpmnpc[e + 1], counted
    // from 1. Element 102 has entries 3 and 4, nodes 2 and 3; the spring has entry 7 alone, node
    // 4. The closing 8 is one past the end.
    I mnpc{1, 2, 2, 3, 3, 4, 4}, mpmnpc{1, 3, 5, 7, 8};
    // Filled with -9, a value none of the expected results store, so an entry left alone can be
    // told from one cleared to 0 or -1.
    I melact = I(4, -9), melhin = I(12, -9), mxafnp = I(4, -9);
    // Six values per node in dynwa; seven in velini, the start time followed by six velocities.
    R dynwa = R(24, 0.0), velini = R(28, 0.0);

    // With newlty 1 the second value of a record is read as a time instead of a load case. mxwake
    // caps the load case: 4 is accepted when it is 0 and refused when it is 3.
    void proact(const Store& s, int iresta = 0, int newlty = 0, int mxwake = 0) {
        PROACT(s.view(), nel, view_of(melex), view_of(melact), iresta, newlty, mxwake, Listing::LPU, ierr);
    }
    // The literal 4 is the highest value a CNOHINX record may give a node in these tests.
    void prohin(const Store& s, int iresta = 0) {
        PROHIN(s.view(), nel, nnp, view_of(melex), view_of(mnpex), view_of(meltyp), view_of(melhin),
               view_of(mxafnp), 4, iresta, Listing::LPU, ierr);
    }
    void zefive(const Store& s) {
        ZEFIVE(s.view(), view_of(dynwa), nnp, nel, nma, view_of(melmat), view_of(mexmat), view_of(mnpex),
               view_of(mnpc), view_of(mpmnpc), view_of(velini), Listing::LPU, ierr);
    }
    // These three helpers take a position counted from 1. switches(2), for example, copies entries
    // 3 to 5, the three switches of element 102.
    I switches(int e) const { return I(melhin.begin() + 3 * (e - 1), melhin.begin() + 3 * e); }
    R dyn(int k) const { return R(dynwa.begin() + 6 * (k - 1), dynwa.begin() + 6 * k); }
    R vel(int k) const { return R(velini.begin() + 7 * (k - 1), velini.begin() + 7 * k); }
};

// ---- element activation ----

TEST(Activation, WakeUpCaseOrTime) {
    // After the leading 1 a record holds the load case or time, then external element numbers.
    // Elements not named end at 0 rather than -9, so the array is cleared first. The last case
    // tells truncation from rounding: 1.234567 times 100000 is 123456.7, stored as 123456.
    struct Case {
        const char* what;
        R record;
        int newlty;
        I melact;
    } cases[] = {
        {"load case 3 for two elements", {1, 3, 101, 102}, 0, {3, 3, 0, 0}},
        {"time 2.5 stored times 100000", {1, 2.5, 101}, 1, {250000, 0, 0, 0}},
        {"time 1.234567 truncated", {1, 1.234567, 103}, 1, {0, 0, 123456, 0}},
    };
    for (const Case& c : cases) {
        Listing out;
        Model m;
        m.proact(Store().add("ACTIVELM", c.record), 0, c.newlty);
        EXPECT_EQ(m.ierr, 0) << c.what << out.text();
        EXPECT_EQ(m.melact, c.melact) << c.what;
        EXPECT_EQ(out.text(), "") << c.what;
    }
}

TEST(Activation, ElementTwiceFailsInANewAnalysisAndOverwritesOnARestart) {
    // Two records for element 101 with different load cases. A new analysis refuses the second; a
    // restart has to accept it, because the recalled array may already hold a load case for that
    // element.
    const Store s = Store().add("ACTIVELM", {1, 1, 101}).add("ACTIVELM", {1, 4, 101});
    {
        Listing out;
        Model m;
        m.proact(s);
        EXPECT_EQ(m.ierr, -1);
        EXPECT_EQ(out.lines(),
                  (std::vector<std::string>{"", "  *** ERROR IN PROACT ***", "", "",
                                            "   Error during read of \"ACTIVELM\" input ",
                                            "   \"Wake up\" load case defined twice for   ",
                                            "   element number                        :        101"}));
    }
    {
        Listing out;
        Model m;
        m.melact = {2, 0, 5, 0}; // recalled from the earlier run
        m.proact(s, 1);
        EXPECT_EQ(m.ierr, 0) << out.text();
        // The later record wins, so 101 goes from the recalled 2 through 1 to 4, and the recalled
        // 5 of element 103 survives.
        EXPECT_EQ(m.melact, (I{4, 0, 5, 0}));
    }
    {
        Listing out;
        Model m;
        m.proact(s, 2); // no such mode: nothing read, nothing cleared
        EXPECT_EQ(m.ierr, 0);
        EXPECT_EQ(m.melact, (I(4, -9)));
    }
}

TEST(Activation, RecordFaults) {
    // The number at the end of a detail line is either the offending value or a count. Five
    // elements named in a four-element model are refused by count, before the repeated 101 is
    // reported as a duplicate. A bad element number adds a second line with the load case it was
    // meant for.
    struct Case {
        R record;
        std::vector<std::string> details;
        int mxwake = 0;
    } cases[] = {
        {{1, 0, 101}, {"   Illegal load-case number for \"wake-up\" :          0"}},
        // beyond the three load combinations: the element would never wake up
        {{1, 4, 101}, {"   Illegal load-case number for \"wake-up\" :          4"}, 3},
        {{1, 1, 101, 102, 103, 205, 101}, {"   Too many elements specified           :          5"}},
        {{1, 2, 999},
         {"   Illegal external element number       :        999",
          "   The elem is assigned to load-case  no.:          2"}},
        {{1, 2, -4},
         {"   Illegal external element number       :         -4",
          "   The elem is assigned to load-case  no.:          2"}},
    };
    for (const Case& c : cases) {
        Listing out;
        Model m;
        // newlty stays 0, so the second value is checked as a load case.
        m.proact(Store().add("ACTIVELM", c.record), 0, 0, c.mxwake);
        EXPECT_EQ(m.ierr, -1);
        std::vector<std::string> want{"", "  *** ERROR IN PROACT ***", "", "",
                                      "   Error during read of \"ACTIVELM\" input "};
        want.insert(want.end(), c.details.begin(), c.details.end());
        EXPECT_EQ(out.lines(), want);
    }
}

// A load case or element number with a fraction is refused by the value (load case 2.5 was case 3);
// a time of activation keeps its fraction.
TEST(Activation, FractionOfACaseOrElementIsRefused) {
    // Positions in the message count from 1 and include the leading 1, so the load case is value 2
    // and the first element value 3.
    struct Case {
        R record;
        std::string line;
    } cases[] = {
        {{1, 2.5, 205}, "   Value no  2 = 2.50000000E+00 is not a whole number (an identifier, count or switch)"},
        {{1, 2, 101.5}, "   Value no  3 = 1.01500000E+02 is not a whole number (an identifier, count or switch)"},
    };
    for (const Case& c : cases) {
        Listing out;
        Model m;
        m.proact(Store().add("ACTIVELM", c.record));
        EXPECT_EQ(m.ierr, -1);
        EXPECT_EQ(out.lines(), (std::vector<std::string>{"", "   Error during read of *ACTIVELM*  record no.     1",
                                                         c.line}));
        // The array was cleared before the record was refused: the -9 entries are gone, and no
        // load case was stored.
        EXPECT_EQ(m.melact, I(4, 0));
    }
}

// ---- hinge control ----

TEST(Hinges, SwitchesOfBeamsAndElements) {
    Listing out;
    Model m;
    // A PLASTHIN record without elements sets the three switches of all beams, and the one naming
    // 102 replaces them for that beam. Its third switch ends at 0 although NO_MNODE is present.
    // CELHINX puts the element first and its switches after it.
    m.prohin(Store()
                 .add("NO_MNODE", {})
                 .add("PLASTHIN", {1, 0, 1})
                 .add("PLASTHIN", {0, 1, 0, 102})
                 .add("CELHINX", {205, 1, 1, 0})
                 .add("CNOHINX", {6, 3}));
    EXPECT_EQ(m.ierr, 0) << out.text();
    EXPECT_EQ(m.switches(1), (I{1, 0, 1}));
    EXPECT_EQ(m.switches(2), (I{0, 1, 0}));
    EXPECT_EQ(m.switches(3), (I{1, 0, 1}));
    EXPECT_EQ(m.switches(4), (I{1, 1, 0})); // CELHINX takes any element type
    // Node 6 is position 2 and takes the value 3; nodes without a record get -1, not 0.
    EXPECT_EQ(m.mxafnp, (I{-1, 3, -1, -1}));
}

TEST(Hinges, NoRecordsClearInANewAnalysisAndKeepOnARestart) {
    Listing out;
    Model m;
    // With no records at all the routine must still write both arrays, or a new analysis would
    // start from whatever they held.
    m.prohin(Store());
    EXPECT_EQ(m.mxafnp, (I(4, -1)));
    EXPECT_EQ(m.melhin, (I(12, 0)));
    Model r;
    // On a restart the -9 entries play the recalled values. NO_MNODE sets only the third switch of
    // the beams, so the first two and the node array must come through unchanged.
    r.prohin(Store().add("NO_MNODE", {}), 1);
    EXPECT_EQ(r.mxafnp, (I(4, -9)));
    EXPECT_EQ(r.switches(1), (I{-9, -9, 1}));
    EXPECT_EQ(r.switches(4), (I{-9, -9, -9})); // a spring takes no NO_MNODE
}

TEST(Hinges, RecordFaults) {
    // What the number in the detail means depends on the fault. For a wrong length it is a count,
    // as 3 for the CNOHINX record 6, 1, 1. For a CNOHINX value outside 1 to 4 it is the node, 7,
    // and not the bad 0 or 5, whereas CELHINX shows the bad switch -1 itself.
    struct Case {
        const char* keyword;
        R record;
        std::string detail;
    } cases[] = {
        {"PLASTHIN", {1, 0, 1, 205}, "   Illegal element    type for element   :        205"},
        {"PLASTHIN", {2, 0, 0}, "   Illegal parameters for ID             :          2"},
        {"PLASTHIN", {1, 0}, "   Too few parameters given for ID       :          2"},
        {"PLASTHIN", {1, 0, 1, 999}, "   Nonexsisting external number          :        999"},
        {"CNOHINX", {7, 0}, "   Illegal parameters for ID             :          7"},
        {"CNOHINX", {7, 5}, "   Illegal parameters for ID             :          7"}, // above MXELNP 4
        {"CNOHINX", {9, 1}, "   Nonexsisting external number          :          9"},
        {"CNOHINX", {0, 1}, "   Illegal external number               :          0"},
        {"CNOHINX", {6, 1, 1}, "   Too many elements specified for ID    :          3"},
        {"CELHINX", {101, 0, 0}, "   Too few parameters given for ID       :          3"},
        {"CELHINX", {101, 0, -1, 0}, "   Illegal parameters for ID             :         -1"},
        {"NO_MNODE", {1}, "   Too many elements specified for ID    :          1"},
    };
    for (const Case& c : cases) {
        Listing out;
        Model m;
        // One record per model, so the heading and a single detail line are the whole listing.
        m.prohin(Store().add(c.keyword, c.record));
        EXPECT_EQ(m.ierr, -1) << c.keyword << c.detail;
        EXPECT_EQ(out.lines(),
                  (std::vector<std::string>{
                      "", "  *** ERROR IN PROHIN ***", "", "",
                      "   Error during read of \"" + std::string(c.keyword) + "\" input ", c.detail}));
    }
}

// ---- initial conditions and initial deformation ----

TEST(InitialConditions, ValuesOfTypeTwoIntoTheNode) {
    Listing out;
    Model m;
    m.dynwa.resize(6 * 5); // room for node 5
    // The third value is a node position, not an external number. Node number 5 exists in the
    // model at position 1, but the values go to position 5, entries 24 to 29, which is why the
    // array was enlarged.
    PROICO(Store().add("BNINCO", {0, 2, 5, 0, 1, 2, 3, 4, 5, 6}).view(), 5, view_of(m.dynwa), Listing::LPU,
           m.ierr);
    EXPECT_EQ(m.ierr, 0);
    EXPECT_EQ(m.dyn(5), (R{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(m.dyn(4), (R(6, 0.0)));
}

TEST(InitialConditions, Faults) {
    // Type 2 is the accepted one, so type 1 fails although its node is valid. In the second case
    // the same node 5 that is accepted above fails, because the node count passed is 4.
    struct Case {
        R record;
        std::vector<std::string> lines;
    } cases[] = {
        {{0, 1, 2, 0, 1, 2, 3, 4, 5, 6},
         {" * ERROR   IN ROUTINE PROICO - ILLEGAL INITIAL ", "CONDITION TYPE GIVEN"}},
        {{0, 2, 5, 0, 1, 2, 3, 4, 5, 6}, {" * ERROR   IN ROUTINE PROICO - INCORRECT NP NO."}},
    };
    for (const Case& c : cases) {
        Listing out;
        Model m;
        PROICO(Store().add("BNINCO", c.record).view(), 4, view_of(m.dynwa), Listing::LPU, m.ierr);
        EXPECT_EQ(m.ierr, -1);
        std::vector<std::string> want{"", "  *** ERROR IN PROICO ***", "", ""};
        want.insert(want.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(out.lines(), want);
        // Both checks come before the store, so a refused record leaves the array as it was.
        EXPECT_EQ(m.dynwa, (R(24, 0.0)));
    }
}

TEST(InitialDeformation, AcceptedValues) {
    // The first value has two meanings: a small number such as 0.0015 is the imperfection size
    // itself, while 23 is the code of a column curve. Pattern and load may be left off and then
    // come back as 0.
    struct Case {
        R record;
        int nlcomb, nldcs;
        double size;
        int pat, loa;
    } cases[] = {
        {{0.0015, 1, 3}, 3, 1, 0.0015, 1, 3},
        {{23}, 0, 0, 23.0, 0, 0},
        {{0.1}, 0, 0, 0.1, 0, 0},
        {{0.001, 2, 2}, 0, 2, 0.001, 2, 2}, // no combinations: a load case
    };
    for (const Case& c : cases) {
        Listing out;
        // Starting from -1 shows that the routine sets the three results itself, also for values
        // the record leaves out.
        double size = -1;
        int pat = -1, loa = -1, ierr = 0;
        PROIND(Store().add("CINIDEF", c.record).view(), size, pat, loa, c.nlcomb, c.nldcs, Listing::LPU,
               ierr);
        EXPECT_EQ(ierr, 0) << out.text();
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(pat, c.pat);
        EXPECT_EQ(loa, c.loa);
        EXPECT_EQ(out.text(), "");
    }
    // Without a CINIDEF record the results are zeros rather than the caller's old values.
    double size = -1;
    int pat = -1, loa = -1, ierr = 0;
    PROIND(Store().view(), size, pat, loa, 0, 0, Listing::LPU, ierr);
    EXPECT_EQ(size, 0.0);
    EXPECT_EQ(pat, 0);
    EXPECT_EQ(loa, 0);
}

TEST(InitialDeformation, Faults) {
    // 0.5 is judged as a size and 1.0 as a curve code, so the two fail with different messages.
    // Load 4 is refused although the call below passes 5 load cases: with 3 load combinations
    // given, the combinations set the limit.
    struct Case {
        R record;
        std::string text, value;
    } cases[] = {
        {{0.5}, "Unreasonable intitial def. magnitude in CINIDEF : e/L =", "  5.0000E-01"},
        {{-0.01}, "Illegal intial deformation magnintude in CINIDEF record : ", " -1.0000E-02"},
        {{26}, "Illegal column curve specified in CINIDEF record : Code =", "26"},
        {{1.0}, "Illegal column curve specified in CINIDEF record : Code =", "1"},
        {{0.001, 3}, "Illegal imperfection pattern in CINIDEF record : Code =", "3"},
        {{0.001, 1, 4}, "Illegal load specified in CINIDEF record : Load =", "4"},
        {{0.001, 1, -1}, "Illegal load specified in CINIDEF record : Load =", "-1"},
    };
    for (const Case& c : cases) {
        Listing out;
        double size = 0;
        int pat = 0, loa = 0, ierr = 0;
        PROIND(Store().add("CINIDEF", c.record).view(), size, pat, loa, 3, 5, Listing::LPU, ierr);
        // the flag is negative, as every record processor's: the phase stops on it
        EXPECT_EQ(ierr, -1) << c.text;
        EXPECT_TRUE(out.has("PROIND")) << out.text();
        EXPECT_TRUE(out.has(c.text)) << out.text();
        const std::vector<std::string> lines = out.lines();
        // back() on an empty vector is undefined, so the test must stop here if nothing was
        // written.
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(lines.back().ends_with(c.value)) << lines.back();
    }
}

// ---- initial velocities ----

TEST(InitialVelocity, AtOnceOrLater) {
    // A record holds the type, the start time and six velocities; with no list after them it
    // applies to all nodes. Time zero puts the velocities into dynwa, a later time puts them into
    // velini behind that time. The last two cases pin the limit for zero between 1e-21 and 1e-19.
    struct Case {
        const char* what;
        R record;
        R dyn1, vel1;
    } cases[] = {
        {"from the start", {1, 0.0, 1.0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, R(7, 0.0)},
        {"from 0.5 on", {1, 0.5, 1.0, 0, 0, 0, 0, 0}, R(6, 0.0), {0.5, 1, 0, 0, 0, 0, 0}},
        {"1e-21 counts as zero", {1, 1e-21, 0, 2.0, 0, 0, 0, 0}, {0, 2, 0, 0, 0, 0}, R(7, 0.0)},
        {"1e-19 does not", {1, 1e-19, 0, 2.0, 0, 0, 0, 0}, R(6, 0.0), {1e-19, 0, 2, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Listing out;
        Model m;
        m.zefive(Store().add("INI_VELO", c.record));
        EXPECT_EQ(m.ierr, 0) << c.what;
        // The four nodes are compared with the same values, since the records name none.
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(m.dyn(k), c.dyn1) << c.what << " node " << k;
            EXPECT_EQ(m.vel(k), c.vel1) << c.what << " node " << k;
        }
    }
}

TEST(InitialVelocity, ListsOfNodesAndMaterials) {
    Listing out;
    Model m;
    // material 9: elements 102 (nodes 2, 3) and 205 (node 4); then node 5 (position 1) alone
    m.zefive(
        Store().add("INI_VELO", {2, 0, 0, 0, 3, 0, 0, 0, 9}).add("INI_VELO", {1, 0, 0, 0, 0, 0, 0, 7, 5}));
    EXPECT_EQ(m.ierr, 0) << out.text();
    EXPECT_EQ(m.dyn(1), (R{0, 0, 0, 0, 0, 7}));
    EXPECT_EQ(m.dyn(2), (R{0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(m.dyn(3), (R{0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(m.dyn(4), (R{0, 0, 3, 0, 0, 0}));
}

TEST(InitialVelocity, Faults) {
    // Eight values are the least a record may have, so seven fail with their count. In the node
    // lists 6 is valid and comes first, which shows that the later entries are checked too and
    // that the message names the bad one.
    struct Case {
        R record;
        std::string detail;
    } cases[] = {
        {{3, 0, 1, 0, 0, 0, 0, 0}, "   Illegal Init-Velocity  Type :          3"},
        {{1, 0, 1, 0, 0, 0, 0}, "   Too few parameters given      :          7"},
        {{1, 0, 1, 0, 0, 0, 0, 0, 6, 0}, "   Illegal Node  ID number :          0"},
        {{1, 0, 1, 0, 0, 0, 0, 0, 6, 99}, "   Nonexisiting  Node ID number :         99"},
        {{2, 0, 1, 0, 0, 0, 0, 0, -2}, "   Illegal Material ID number :         -2"},
        {{2, 0, 1, 0, 0, 0, 0, 0, 8}, "   Nonexisiting  Material ID number :          8"},
    };
    for (const Case& c : cases) {
        Listing out;
        Model m;
        m.zefive(Store().add("INI_VELO", c.record));
        EXPECT_EQ(m.ierr, -1) << c.detail;
        EXPECT_EQ(out.lines(),
                  (std::vector<std::string>{"", "  *** ERROR IN ZEFIVE ***", "", "",
                                            "   Error during read of *INI_VELO*  input: ", c.detail}));
    }
    Listing out;
    Model m;
    // A failed record is not undone: external node 6 is position 2 and keeps its velocity. A
    // caller must therefore stop on ierr and not go on with dynwa.
    m.zefive(Store().add("INI_VELO", {1, 0, 1, 0, 0, 0, 0, 0, 6, 99}));
    EXPECT_EQ(m.dyn(2), (R{1, 0, 0, 0, 0, 0})); // written before the unknown node
}

// ---- user fracture ----

struct Fracture : Model {
    // nufrac is the number of records the table has room for and expects, L the number of values
    // in each entry. Both must be set before run, which sizes the table from them.
    int nufrac = 1, L = 10;
    R tusfra;
    void run(const Store& s, int iresta = 0) {
        // The -9 fill shows that the unused tail of an entry is written: the entries expected
        // below end in 0.
        tusfra.assign(static_cast<std::size_t>(nufrac * L), -9.0);
        // T holds views into this object's vectors and is built after the table is assigned,
        // because a view taken earlier could point at released storage.
        const FractureTables T{
            nufrac,          nel, view_of(melex),  view_of(tusfra), L, nma, view_of(mexmat),
            view_of(melmat), nge, view_of(mexgeo), view_of(melgeo)};
        PROUFR(s.view(), T, iresta, Listing::LPU, ierr);
    }
    R entry(int r) const { return R(tusfra.begin() + L * (r - 1), tusfra.begin() + L * r); }
};

TEST(UserFracture, Entries) {
    // A group entry starts with minus the number of elements, then the criterion code, its
    // parameters and the element positions. Material 7 covers positions 1 and 3, giving -2, 2,
    // 0.1, 0.3, 1, 3 and a filling 0. Listed elements keep the record's order, so 205, 101 becomes
    // 4, 1. A single element starts with its positive position and its values follow as given.
    struct Case {
        const char* what;
        R record;
        int L;
        R entry;
    } cases[] = {
        {"all elements", {-1, 1, 0.2}, 7, {-4, 1, 0.2, 1, 2, 3, 4}},
        {"listed elements", {-1, 1, 0.2, 205, 101}, 7, {-2, 1, 0.2, 4, 1, 0, 0}},
        {"material 7, code 2 has two parameters", {-2, 2, 0.1, 0.3, 7}, 7, {-2, 2, 0.1, 0.3, 1, 3, 0}},
        {"cross-section 4", {-3, 5, 0.1, 0.3, 4}, 7, {-2, 5, 0.1, 0.3, 3, 4, 0}},
        {"single element", {102, 1, 0.5, 0.25}, 5, {2, 1, 0.5, 0.25, 0}},
    };
    for (const Case& c : cases) {
        Listing out;
        Fracture f;
        // Seven is the exact length for the all-elements case: count, code, one parameter and four
        // positions.
        f.L = c.L;
        f.run(Store().add("USERFRAC", c.record));
        EXPECT_EQ(f.ierr, 0) << c.what << out.text();
        EXPECT_EQ(f.entry(1), c.entry) << c.what;
    }
}

TEST(UserFracture, Faults) {
    // The 0 counts the material numbers after the criterion. Leaving out the list means all
    // elements for -1, but is an error for -2.
    const std::string too_few = "   Too few  parameters specified         :          0";
    // With L at 6, code 1 and its one parameter take three places with the count, which leaves 3
    // for four elements. The case with five listed elements would fit into L 10 and fails because
    // the model has only four. The single-element case has 4 values after the number, one more
    // than L 4 can hold beside it.
    struct Case {
        R record;
        int L;
        std::vector<std::string> details;
    } cases[] = {
        {{-1, 1, 0.2},
         6,
         {"   Number of elements exeeds limit of    :          3",
          "   Spread input over several UserFrac records.    "}},
        {{-2, 1, 0.1}, 10, {too_few}},
        {{0}, 10, {"   Illegal Element   ID                  :          0"}},
        {{999, 1, 0.1}, 10, {"   Illegal Element   ID                  :        999"}},
        {{101, 1, 2, 3, 4}, 4, {"   Too many parameters specified         :          4"}},
        {{-2, 1, 0.1, 8}, 10, {"   Illegal material ID                   :          8"}},
        {{-3, 1, 0.1, 8}, 10, {"   Illegal geometry ID                   :          8"}},
        {{-1, 1, 0.1, 101, 102, 103, 205, 101},
         10,
         {"   Too many parameters specified         :          5"}},
        {{}, 10, {"   No parameters specified           "}},
    };
    for (const Case& c : cases) {
        Listing out;
        Fracture f;
        f.L = c.L;
        f.run(Store().add("USERFRAC", c.record));
        EXPECT_EQ(f.ierr, -1) << c.details[0];
        std::vector<std::string> want{"", "  *** ERROR IN PROUFR ***", "", "",
                                      "   Error during read of \"USERFRAC\" input "};
        want.insert(want.end(), c.details.begin(), c.details.end());
        EXPECT_EQ(out.lines(), want);
    }
}

TEST(UserFracture, RestartReadsTheSingleElementFormOnly) {
    {
        Listing out;
        Fracture f;
        f.L = 3;
        // A new analysis refuses a record that is too long for L, but a restart cuts it: with L 3,
        // element 103 keeps its position 3, the code 1 and 0.5, and drops 0.25 and 9.
        f.run(Store().add("USERFRAC", {103, 1, 0.5, 0.25, 9}), 1); // cut to L - 1 values
        EXPECT_EQ(f.ierr, 0);
        EXPECT_EQ(f.entry(1), (R{3, 1, 0.5}));
    }
    {
        Listing out;
        Fracture f;
        // On a restart -1 is not taken as the mark of a list but looked up as an element number,
        // so it fails as an unknown element.
        f.run(Store().add("USERFRAC", {-1, 1, 0.2}), 1);
        EXPECT_EQ(f.ierr, -1);
        EXPECT_TRUE(out.has("   Illegal Element   ID                  :         -1")) << out.text();
    }
}

// The criterion code (value 2) names a criterion: with a fraction it is refused in every form, on a
// restart too; the criterion's parameters are reals and keep theirs.
TEST(UserFracture, CriterionCodeWithAFractionRefused) {
    // Pairs of refused and accepted records: the same forms pass once the code is whole, even with
    // a fraction such as 0.25 in the parameter. A record with the element number alone has no code
    // to check and is accepted.
    struct Case {
        R record;
        int iresta;
        bool refused;
    } cases[] = {
        {{102, 6.5, 3.0e5}, 0, true},     // single element
        {{102, 6.5, 3.0e5}, 1, true},     // the restart's single-element form
        {{-1, 1.5, 0.2, 101}, 0, true},   // listed elements
        {{-2, 2.5, 0.1, 0.3, 7}, 0, true}, // materials
        {{102, 6, 2.5e5}, 0, false},
        {{102, 6, 0.5}, 1, false},
        {{-1, 1, 0.25, 101}, 0, false},
        {{102}, 0, false}, // no criterion values: nothing to read
    };
    for (const Case& c : cases) {
        Listing out;
        Fracture f;
        f.run(Store().add("USERFRAC", c.record), c.iresta);
        EXPECT_EQ(f.ierr != 0, c.refused) << c.record[1] << " restart " << c.iresta << out.text();
        EXPECT_EQ(out.has(" is not a whole number (an identifier, count or switch)"), c.refused) << out.text();
        if (c.refused) {
            // The code is value 2 in each refused form, since the element number or list kind
            // before it counts as value 1.
            EXPECT_TRUE(out.has("   Value no  2 =")) << out.text();
        }
    }
}

TEST(UserFracture, UnknownListKindWritesTheErrorLineAlone) {
    Listing out;
    Fracture f;
    // Only -1, -2 and -3 are list kinds in a record. The -4 that opens a stored entry is an
    // element count and has no meaning here. No detail line follows, unlike for 0 or 999.
    f.run(Store().add("USERFRAC", {-4, 1, 0.2, 101}));
    EXPECT_EQ(f.ierr, -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"", "  *** ERROR IN PROUFR ***"}));
}

TEST(UserFracture, FewerRecordsThanCountedFail) {
    Listing out;
    Fracture f;
    // Two entries are expected and one valid record is given, so the fault lies in the number of
    // records and not in their content.
    f.nufrac = 2;
    f.run(Store().add("USERFRAC", {101, 1, 0.5}));
    EXPECT_EQ(f.ierr, -1);
    EXPECT_TRUE(out.has("   \"USERFRAC\" input missing ")) << out.text();
}

} // namespace
} // namespace zerin
