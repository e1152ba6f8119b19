// Linear-element, beam-type and section integration records on a five-element model: two tube
// beams, an I-beam, a spring and a shell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/element_formulations.hpp"
#include "support/listing.hpp"
#include "support/record_store_util.hpp"
#include "support/vector_views.hpp"

namespace zerin {
namespace {

using testing::view_of;

using testing::Listing;
using Store = testing::RecordStoreBuilder;
using I = std::vector<std::int32_t>;

// Elements 10, 11 (tube beams, section 8), 12 (I-beam, section 9), 17 (spring) and 20 (shell,
// section 12, a box); materials 1 (beams) and 2 (spring, shell). Sections: 8 tube, 9 I-profile,
// 12 box, 14 general, 15 L-section (no element).
struct ElementFormulationsModel {
    // Parallel arrays by element position. MELMAT and MELGEO hold 1-based indices, not external
    // numbers: element 20 has MELGEO 3, so its section is MEXGEO[2] = 12 with the type MGETYP[2] =
    // 3. The spring's 0 means that it has no section.
    I melex = {10, 11, 12, 17, 20};
    I meltyp = {15, 15, 15, 18, 24};
    I melmat = {1, 1, 1, 2, 2};
    I mexmat = {1, 2};
    I melgeo = {1, 1, 2, 0, 3};
    I mexgeo = {8, 9, 12, 14, 15};
    I mgetyp = {1, 2, 3, 4, 5};
    // Zero stands for "set by no record", which is how the tests tell changed elements from
    // untouched ones.
    I melmod = I(5, 0);
    I melhin = I(15, 0);
    // Starts at 7 rather than 0, so that an expected 0 proves the routine wrote it.
    I melint = I(15, 7);
    int ierr = 0;
    // The counts are written out, so NEL, NMA and NGE have to follow a change in the vector
    // lengths above; intg repeats its own 5 for the elements and 5 for the sections.
    ElementSelection selection() const {
        ElementSelection e;
        e.NEL = 5;
        e.MELEX = view_of(melex);
        e.MELTYP = view_of(meltyp);
        e.MELMAT = view_of(melmat);
        e.MEXMAT = view_of(mexmat);
        e.NMA = 2;
        e.MELGEO = view_of(melgeo);
        e.MEXGEO = view_of(mexgeo);
        e.NGE = 5;
        return e;
    }
    void lin(const Store& s, int lpu) {
        Pro_LoadElem(s.view(), selection(), view_of(melmod), view_of(melhin), lpu, ierr);
    }
    void beam(const Store& s, int lpu) { Pro_BeamType(s.view(), selection(), view_of(melmod), lpu, ierr); }
    // Unlike the other two, ProIntG gets no material and no external section numbers: it can match
    // a record only by element number, element type and section type.
    void intg(const Store& s, int lpu) {
        ProIntG(s.view(), view_of(melint), 5, view_of(melex), view_of(meltyp), view_of(melgeo), 5,
                view_of(mgetyp), view_of(melmod), lpu, ierr);
    }
};

// Builds the entire listing of a refused record, blank lines included. Comparing it with
// out.lines() therefore also catches an extra message or a missing blank line.
std::vector<std::string> failure(const char* routine, const char* keyword, const std::string& detail) {
    return {"",
            std::string("  *** ERROR IN ") + routine + " ***",
            "",
            "",
            std::string("   Error during read of \"") + keyword + "\" input ",
            detail};
}

TEST(ElementFormulations, LinearElementAndBeamTypeSelections) {
    struct Case {
        const char* keyword;
        // First the value to store, then the format type: 1 lists elements, 2 materials, 3
        // sections, and 4 needs no list. {1, 2, 2} thus stores 1 for the elements of material 2,
        // the spring and the shell.
        std::vector<double> values;
        I melmod;
        bool hinges; // MELHIN 1, 1, 1 where MELMOD was set
    } cases[] = {
        {"LIN_ELEM", {1, 4}, {1, 1, 1, 1, 1}, true},      // every element, springs and shells too
        {"BEAMTYPE", {2, 4}, {2, 2, 2, 0, 0}, false},     // beams only
        {"BEAMTYPE", {2, 1, 17}, {0, 0, 0, 2, 0}, false}, // a listed spring is changed
        {"LIN_ELEM", {3, 1, 20, 10}, {3, 0, 0, 0, 3}, true},
        {"LIN_ELEM", {1, 2, 2}, {0, 0, 0, 1, 1}, true}, // by material
        {"BEAMTYPE", {2, 3, 9, 12}, {0, 0, 2, 0, 2}, false},
        {"BEAMTYPE", {2, 3, 15}, {0, 0, 0, 0, 0}, false}, // a section no element uses
    };
    for (const Case& c : cases) {
        Store s;
        s.add(c.keyword, c.values);
        ElementFormulationsModel m;
        Listing out;
        // Pro_BeamType is not handed MELHIN, so after it the hinge words must still be 0.
        if (std::string(c.keyword) == "LIN_ELEM")
            m.lin(s, out.LPU);
        else
            m.beam(s, out.LPU);
        EXPECT_EQ(m.ierr, 0) << out.text();
        EXPECT_EQ(m.melmod, c.melmod) << c.keyword << " " << c.values[1];
        // Three hinge words per element: {3, 1, 20, 10} sets MELMOD at positions 0 and 4, so words
        // 0 to 2 and 12 to 14 must be 1 and the nine between stay 0. The hinge word is 1 whatever
        // value MELMOD received.
        for (int e = 0; e < 5; ++e)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(m.melhin[3 * e + k], c.hinges && c.melmod[e] != 0 ? 1 : 0) << c.keyword << " " << e;
    }
}

TEST(ElementFormulations, LaterRecordOverridesAnEarlierOne) {
    Store s;
    // Records are applied in stored order, so element 11 ends with 5 and the others keep the 1 of
    // the first record.
    s.add("LIN_ELEM", {1, 4}).add("LIN_ELEM", {5, 1, 11});
    ElementFormulationsModel m;
    Listing out;
    m.lin(s, out.LPU);
    EXPECT_EQ(m.ierr, 0);
    EXPECT_EQ(m.melmod, (I{1, 5, 1, 1, 1}));
}

TEST(ElementFormulations, SelectionFaults) {
    struct Case {
        const char* keyword;
        std::vector<double> values;
        // The closing number is counted differently per message. "Too few" counts the values after
        // the first, so {1, 2} reports 1; "too many" counts the IDs, repeats included, so {1, 2,
        // 1, 2, 1} reports 3 against two materials.
        std::string detail;
        // IDs are applied one by one in the order listed, so those before a bad one stay set: {2,
        // 3, 8, 0} marks both tubes of section 8 before 0 is refused. Faults in count, format type
        // or beam type are found before an element is touched.
        I melmod; // what the record changed before its fault
    } cases[] = {
        {"LIN_ELEM", {1, 2}, "   Too few parameters specified          :          1", I(5, 0)},
        {"LIN_ELEM", {1, 5, 3}, "   Illegal Input Format Type             :          5", I(5, 0)},
        {"LIN_ELEM", {1, 0, 3}, "   Illegal Input Format Type             :          0", I(5, 0)},
        {"BEAMTYPE", {2, 3, 8, 0}, "   Illegal external Geometry ID          :          0", {2, 2, 0, 0, 0}},
        {"BEAMTYPE", {2, 3, 13}, "   Nonexsisting external Geometry ID     :         13", I(5, 0)},
        {"LIN_ELEM", {1, 2, -1}, "   Illegal external Material ID          :         -1", I(5, 0)},
        {"LIN_ELEM", {1, 2, 3}, "   Nonexsisting external Material ID     :          3", I(5, 0)},
        {"LIN_ELEM",
         {1, 1, 10, 13},
         "   Illegal external element number       :         13",
         {1, 0, 0, 0, 0}},
        {"BEAMTYPE", {2, 1, 0}, "   Illegal external element number       :          0", I(5, 0)},
        {"LIN_ELEM", {1, 2, 1, 2, 1}, "   Too many elements specified           :          3", I(5, 0)},
        {"BEAMTYPE",
         {2, 1, 10, 11, 12, 17, 20, 10},
         "   Too many elements specified           :          6",
         I(5, 0)},
        // a beam kind the beam element does not have: refused at input, not inside the element
        {"BEAMTYPE", {9, 4}, "   Illegal beam type                     :          9", I(5, 0)},
        {"BEAMTYPE", {4, 1, 11}, "   Illegal beam type                     :          4", I(5, 0)},
    };
    for (const Case& c : cases) {
        Store s;
        s.add(c.keyword, c.values);
        // A new model per case, because a refused record can leave MELMOD partly changed and
        // leaves ierr at -1.
        ElementFormulationsModel m;
        Listing out;
        const bool lin = std::string(c.keyword) == "LIN_ELEM";
        if (lin)
            m.lin(s, out.LPU);
        else
            m.beam(s, out.LPU);
        EXPECT_EQ(m.ierr, -1) << c.detail;
        EXPECT_EQ(out.lines(), failure(lin ? "Pro_LoadElem" : "Pro_BeamType", c.keyword, c.detail));
        EXPECT_EQ(m.melmod, c.melmod) << c.detail;
    }
}

TEST(ElementFormulations, IntegrationDefaultsBySectionType) {
    ElementFormulationsModel m;
    // The 9 is only a placeholder: the loop overwrites this entry before the first call.
    m.mgetyp = {1, 9, 3, 4, 5};
    const struct {
        // Section type given to the I-beam. Types 5, 6 and 13 have no defaults, and their elements
        // get zeros instead of keeping the old words.
        int type;
        I words;
    } cases[] = {{1, {-3, 8, 0}}, {2, {-3, 3, 3}}, {3, {-3, 3, 3}}, {4, {-3, 5, 0}},
                 {9, {-3, 1, 0}}, {5, {0, 0, 0}},  {6, {0, 0, 0}},  {13, {0, 0, 0}}};
    for (const auto& c : cases) {
        m.mgetyp[1] = c.type; // the I-beam's section
        // Refilled per type; otherwise zeros left by one round could pass for zeros written in the
        // next.
        m.melint = I(15, 7);
        ProIntG_Def(view_of(m.melint), 5, view_of(m.meltyp), view_of(m.melgeo), 5, view_of(m.mgetyp));
        // At three words per element, words 6 to 8 belong to position 2, the I-beam.
        EXPECT_EQ(I(m.melint.begin() + 6, m.melint.begin() + 9), c.words) << c.type;
        EXPECT_EQ(I(m.melint.begin(), m.melint.begin() + 3), (I{-3, 8, 0}));
        // Section type 3 gives a beam {-3, 3, 3}, yet the shell with that section gets zeros: the
        // defaults depend on the element type as well.
        EXPECT_EQ(I(m.melint.begin() + 9, m.melint.end()), I(6, 0)); // spring and shell (a box)
    }
    Listing out;
    // The loop left 13 as the I-beam's section type; without this reset its expected -3, 3, 3
    // would come out as zeros.
    m.mgetyp = {1, 2, 3, 4, 5};
    m.intg(Store(), out.LPU); // no records: the defaults, MELMOD untouched
    EXPECT_EQ(m.ierr, 0);
    EXPECT_EQ(m.melint, (I{-3, 8, 0, -3, 8, 0, -3, 3, 3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m.melmod, I(5, 0));
}

TEST(ElementFormulations, IntegrationRecords) {
    struct Case {
        const char* keyword;
        // The model word for MELMOD comes first, then the integration words, two for INTGPIPE and
        // three for INTGIPRO and INTGBOX, then an optional element list. {1, 5, 4, 11} stores 1 in
        // MELMOD and 5, 4, 0 in MELINT for element 11 alone.
        std::vector<double> values;
        // Elements the record does not select show their defaults, since these are written even
        // when records exist.
        I melint;
        I melmod;
    } cases[] = {
        {"INTGPIPE", {1, 5, 16}, {5, 16, 0, 5, 16, 0, -3, 3, 3, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}},
        {"INTGPIPE", {1, -3, 16}, {-3, 16, 0, -3, 16, 0, -3, 3, 3, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}},
        {"INTGPIPE", {1, 5, 4, 11}, {-3, 8, 0, 5, 4, 0, -3, 3, 3, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0}},
        {"INTGIPRO", {3, 5, 2, 2}, {-3, 8, 0, -3, 8, 0, 5, 2, 2, 0, 0, 0, 0, 0, 0}, {0, 0, 3, 0, 0}},
        // a listed element is taken whatever its type, when its section is of the family's kind
        {"INTGBOX", {3, 7, 1, 1, 20}, {-3, 8, 0, -3, 8, 0, -3, 3, 3, 0, 0, 0, 7, 1, 1}, {0, 0, 0, 0, 3}},
        // without a list: beams only, so the shell keeps its words
        {"INTGBOX", {3, 7, 1, 1}, {-3, 8, 0, -3, 8, 0, -3, 3, 3, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Store s;
        s.add(c.keyword, c.values);
        ElementFormulationsModel m;
        Listing out;
        m.intg(s, out.LPU);
        EXPECT_EQ(m.ierr, 0) << out.text();
        EXPECT_EQ(m.melint, c.melint) << c.keyword << " " << c.values[1];
        EXPECT_EQ(m.melmod, c.melmod) << c.keyword << " " << c.values[1];
    }
}

TEST(ElementFormulations, IntegrationFaults) {
    const std::string illegal = "   Illegal integraton parameters specified !!!";
    struct Case {
        const char* keyword;
        // The lower limits show against the accepted records above: INTGPIPE takes 4 as its third
        // value but not 3, and INTGIPRO takes a closing 2, 2 but neither 2, 1 nor 0, 2.
        std::vector<double> values;
        // Here "too few" reports the whole number of values, 2 for {1, 5}, while "too many" counts
        // the element list alone: six IDs exceed the five elements, though only two of them
        // differ.
        std::string detail;
    } cases[] = {
        {"INTGPIPE", {1, 1, 16}, illegal},
        {"INTGPIPE", {1, -1, 16}, illegal},
        // stations without an integration rule: two Lobatto stations, nine stations
        {"INTGPIPE", {1, -2, 16}, illegal},
        {"INTGPIPE", {1, 9, 16}, illegal},
        {"INTGPIPE", {4, 5, 16}, illegal}, // model word 4 is no beam kind
        {"INTGPIPE", {1, 5, 3}, illegal},
        {"INTGIPRO", {3, 5, 2, 1}, illegal},
        {"INTGIPRO", {3, 5, 0, 2}, illegal},
        {"INTGBOX", {3, 5, 1, 0}, illegal},
        {"INTGARBO", {3, 5, 0, 0}, illegal},
        {"INTGEBE", {3, 5, 0}, illegal},
        {"INTGPIPE", {1, 5}, "   Too few parameters given              :          2"},
        {"INTGBOX", {1, 5, 1}, "   Too few parameters given              :          3"},
        {"INTGPIPE",
         {1, 5, 16, 10, 11, 10, 11, 10, 11},
         "   Too many elements specified           :          6"},
        {"INTGBOX", {3, 5, 1, 1, 10}, "   Illegal cross_sect type for element   :         10"},
        {"INTGPIPE", {1, 5, 16, 17}, "   Illegal cross_sect type for element   :         17"}, // no section
        {"INTGPIPE", {1, 5, 16, 0}, "   Illegal external element number       :          0"},
        {"INTGPIPE", {1, 5, 16, 13}, "   Nonexsisting external element number  :         13"},
    };
    for (const Case& c : cases) {
        Store s;
        s.add(c.keyword, c.values);
        ElementFormulationsModel m;
        Listing out;
        m.intg(s, out.LPU);
        EXPECT_EQ(m.ierr, -1) << c.keyword << " " << c.detail;
        // The error line names ProIntG for each keyword of the family, so only the keyword and the
        // detail tell the faults apart.
        EXPECT_EQ(out.lines(), failure("ProIntG", c.keyword, c.detail)) << c.keyword;
    }
}

} // namespace
} // namespace zerin
