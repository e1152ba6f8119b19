// The shell sub-model records: SUBSHELL and VRK_LOAD into MELSUB, TELSUB and VRKLOA, and the mesh
// records into MESHPR, on a small table of elements: 1 beam with a tube, 2 beam with a tube,
// 3 beam with an I-section, 4 plate (type 24), 5 beam with section type 9, 6 spring (type 18).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "submodel/submodel_records.hpp"
#include "support/listing.hpp"
#include "support/record_store_util.hpp"
#include "support/vector_views.hpp"

namespace zerin {
namespace {

using testing::capture_text;
using testing::Listing;
using testing::RecordStoreBuilder;
using testing::view_of;
using I = std::vector<std::int32_t>;

// Both harnesses open a Listing on this unit and pass the same number to the routine under test,
// so the two must agree for the error text to be captured.
constexpr int kSubmodelRecordsLpu = 41;
// External numbers of the elements; the position, counted from 1, is the internal number. A record
// that names 102 therefore ends up as element 2 in the tables.
const I kMelex = {101, 102, 103, 104, 105, 106};
const I kMeltyp = {15, 15, 15, 24, 15, 18};
// Cross-section number of each element, counted from 1 into kMgetyp, with 0 on the plate and the
// spring. Element 5 has section 3 and so section type 9; element 3 has section 2 and so section
// type 2.
const I kMelgeo = {1, 1, 2, 0, 3, 0};
const I kMgetyp = {1, 2, 9};

// PROVRK on the records of B with NELSUB rows of MXESUB parameters and NLOA load entries of 12
// values; a guard word after each table catches a write past it.
struct Provrk {
    int nelsub, mxesub, nloa;
    // Holds one word per sub-model plus a guard. The tables start out at -7, so a guard that still
    // reads -7 after the call has not been overwritten.
    I melsub;
    std::vector<double> telsub, vrkloa;
    int ierr = 0;
    std::string listing, screen;
    // Runs PROVRK once and keeps its tables, error code and texts, so that a test only has to
    // compare members. ITMAX is handed over directly: a CITER or LITER record in B does not set
    // it, and a test that wants iterations must pass it as well.
    Provrk(const RecordStoreBuilder& B, int NELSUB, int MXESUB = 10, int NLOA = 2, int itmax = 0)
        : nelsub(NELSUB), mxesub(MXESUB), nloa(NLOA), melsub(NELSUB + 1, -7),
          telsub(NELSUB * MXESUB + 1, -7.0), vrkloa(12 * NLOA + 1, -7.0) {
        // Opened before the call and read before the constructor ends, because the error text is
        // written during the call. Output on unit 6 is captured separately, which keeps the
        // warning box out of the listing comparisons.
        Listing out(kSubmodelRecordsLpu);
        screen = capture_text(6, [&] {
            // the views end before the guard words: a write past a table is a checked fault
            PROVRK(B.view(), 6, Ref1<std::int32_t>(melsub.data(), nelsub, "MELSUB"), view_of(kMelex, "MELEX"),
                   view_of(kMeltyp, "MELTYP"), itmax, nelsub, 12, nloa,
                   Ref1<double>(vrkloa.data(), 12LL * nloa, "VRKLOA"), mxesub,
                   Ref1<double>(telsub.data(), std::int64_t{nelsub} * mxesub, "TELSUB"), kSubmodelRecordsLpu,
                   ierr);
        });
        listing = out.text();
    }
    // Row k and parameter p both count from 1, and the parameters of one sub-model lie next to
    // each other. With 11 columns, param(2, 2) reads telsub[12]. Parameter p is value p + 1 of the
    // record, since value 1 is the element number.
    double param(int k, int p) const { return telsub[(k - 1) * mxesub + p - 1]; }
    bool guards() const { return melsub.back() == -7 && telsub.back() == -7.0 && vrkloa.back() == -7.0; }
};

// Values of a VRK_LOAD record: load case, external element number, then 0.5 as filler with 1.0 as
// value 6. The default length 10 is the shortest that PROVRK accepts, as 9 values are refused
// below. N must be at least 6 because v[5] is written unconditionally.
std::vector<double> load(double lc, double el, int n = 10) {
    std::vector<double> v(n, 0.5);
    v[0] = lc, v[1] = el, v[5] = 1.0;
    return v;
}

// The box is expected on unit 6 even for a valid record. The whole text is compared, so the blank
// lines before and after it count too.
TEST(SubmodelRecords, ProvrkWritesTheResearchWarningBox) {
    const Provrk p(RecordStoreBuilder().add("SUBSHELL", {101}), 1);
    const std::string dash = std::string(15, ' ') + "---------------------------------------------\n";
    const std::string want = "\n\n" + dash + dash + std::string(15, ' ') +
                             "---       ****  W A R N I N G  ****       ---\n" + std::string(15, ' ') +
                             "---  Shell Substructure Analysis is still ---\n" + std::string(15, ' ') +
                             "---  a research activity, and this version---\n" + std::string(15, ' ') +
                             "---  of ZERIN should be used for with care---\n" + dash + dash + "\n\n";
    EXPECT_EQ(p.screen, want);
}

TEST(SubmodelRecords, SubshellDefaultsAndGivenParameters) {
    {
        // A record with nothing but the element number, so the ten parameters all come from the
        // defaults.
        const Provrk p(RecordStoreBuilder().add("SUBSHELL", {102}), 1);
        EXPECT_EQ(p.ierr, 0) << p.listing;
        EXPECT_EQ(p.melsub[0], 2);
        // Parameter 8 is 0.02 rounded to single precision and widened to double. The comparison is
        // exact, so a default stored as the double 0.02 would fail here.
        const std::vector<double> want = {1, 30, 6, 0, 4, 0, 0, 0.019999999552965164, 0, 0};
        for (int j = 1; j <= 10; ++j) EXPECT_EQ(p.param(1, j), want[j - 1]) << j;
    }
    {
        // one more value changes parameter 1 only; a load on the element sets parameter 6
        const Provrk p(RecordStoreBuilder().add("SUBSHELL", {101, 3}).add("VRK_LOAD", load(1, 101)), 1);
        EXPECT_EQ(p.ierr, 0) << p.listing;
        const std::vector<double> want = {3, 30, 6, 0, 4, 1, 0, 0.019999999552965164, 0, 0};
        for (int j = 1; j <= 10; ++j) EXPECT_EQ(p.param(1, j), want[j - 1]) << j;
        // The record carried 101; the table must hold 1, the position of 101 in kMelex.
        EXPECT_EQ(p.vrkloa[1], 1.0); // value 2 the internal element number
        EXPECT_EQ(p.vrkloa[5], 1.0);
    }
}

// Under equilibrium iterations (CITER or LITER: ITMAX > 0) a sub-model without local iterations
// diverges even in a linear step: the local iterations default to 2 there, and a record that asks
// for none is refused with the records named. Without iterations nothing changes.
TEST(SubmodelRecords, LocalIterationsFollowTheMainIterations) {
    // Each triple is ITMAX, the given value 8 (-1 leaves it out) and the expected parameter 7.
    // With {20, -1, 2} the record stops at value 7 and the default 2 applies; with {0, 0, 0} an
    // explicit zero is accepted because there are no main iterations.
    for (const auto& [itmax, given, want] :
         {std::array{0, -1, 0}, std::array{20, -1, 2}, std::array{20, 3, 3}, std::array{0, 0, 0},
          std::array{1, 1, 1}}) {
        // Exactly seven values, so that the optional push_back lands on value 8, which is stored
        // as parameter 7.
        std::vector<double> v = {101, 1, 30, 6, 0, 4, 0};
        if (given >= 0) v.push_back(given);
        const Provrk p(RecordStoreBuilder().add("SUBSHELL", v), 1, 10, 2, itmax);
        EXPECT_EQ(p.ierr, 0) << p.listing;
        EXPECT_EQ(p.param(1, 7), want) << itmax << " " << given;
    }
    // The iteration record is stored in addition to passing ITMAX = 5, because the message has to
    // name whichever of the two records is present.
    for (const char* itrec : {"CITER", "LITER"}) {
        const Provrk p(RecordStoreBuilder().add(itrec, {5}).add("SUBSHELL", {101, 1, 30, 6, 0, 4, 0, 0}), 1,
                       10, 2, 5);
        EXPECT_EQ(p.ierr, -1);
        EXPECT_EQ(p.listing, "\n  *** ERROR IN PROVRK ***\n\n\n   Error during read of *SUBSHELL*  input: \n"
                             "   Element ID number             :        101\n"
                             "   Local iterations (value 8)    :          0\n"
                             "   The equilibrium iterations of " +
                                 std::string(itrec) +
                                 " need local iterations of the\n"
                                 "   sub-model: give value 8 at least 1, or leave it out (default 2)\n");
    }
}

// Formulation 0 (value 2 = 0) is the flat linear triangle: it needs the triangle mesh (value 6 = 3),
// and, leaving stress resultants where the others leave their forces, it cannot follow iterations,
// local iterations, an equilibrium correction or VRK_LOAD loads. Each refusal says why.
TEST(SubmodelRecords, FlatTriangleSubmodelsNeedTheTriangleMeshAndNoIterations) {
    // The accepted form: mesh type 3, no ITMAX, no load, and values 7 and 8 left out. The refused
    // cases after the first keep this record and add one thing to it, so each message can be
    // traced to a single cause.
    const Provrk ok(RecordStoreBuilder().add("SUBSHELL", {101, 0, 30, 1, 0, 3}), 1);
    EXPECT_EQ(ok.ierr, 0) << ok.listing;
    // An explicit 0 must survive as the formulation and not be taken for a value left out, which
    // would give the default 1.
    EXPECT_EQ(ok.param(1, 1), 0.0);
    struct Case {
        RecordStoreBuilder records;
        int itmax;
        std::vector<std::string> lines;
    };
    const std::string formulation = "   Shell formulation (value 2)   :          0";
    const std::string flat = "   Flat linear triangles give stress resultants, not element forces: the";
    std::vector<Case> cases;
    // Value 6 is left out, so the refusal prints the default mesh type 4 and not a value from the
    // record.
    cases.push_back({RecordStoreBuilder().add("SUBSHELL", {101, 0}),
                     0,
                     {formulation, "   Mesh type (value 6)           :          4",
                      "   Formulation 0 is the flat linear triangle; four-node shells have",
                      "   none: give mesh type 3, which splits the mesh into triangles"}});
    cases.push_back(
        {RecordStoreBuilder().add("CITER", {0, -2, 5}).add("SUBSHELL", {101, 0, 30, 1, 0, 3}),
         5,
         {formulation, flat, "   sub-model cannot follow the equilibrium iterations of CITER with them"}});
    cases.push_back(
        {RecordStoreBuilder().add("SUBSHELL", {101, 0, 30, 1, 0, 3, 0, 2}),
         0,
         {formulation, flat, "   sub-model cannot follow its local iterations (value 8) with them"}});
    cases.push_back(
        {RecordStoreBuilder().add("SUBSHELL", {101, 0, 30, 1, 0, 3, 1}),
         0,
         {formulation, flat, "   sub-model cannot follow its equilibrium correction (value 7) with them"}});
    // A load also sets parameter 6, which is value 7 of the record. The message must still name
    // VRK_LOAD, since the user never gave value 7.
    cases.push_back(
        {RecordStoreBuilder().add("SUBSHELL", {101, 0, 30, 1, 0, 3}).add("VRK_LOAD", load(1, 101)),
         0,
         {formulation, flat, "   sub-model cannot follow the loads of VRK_LOAD with them"}});
    for (const Case& c : cases) {
        const Provrk p(c.records, 1, 10, 2, c.itmax);
        EXPECT_EQ(p.ierr, -1) << c.lines.back();
        // The head is common to the refusals, and the full listing is compared, so a second
        // message after the first would fail the test.
        std::string want = "\n  *** ERROR IN PROVRK ***\n\n\n   Error during read of *SUBSHELL*  input: \n"
                           "   Element ID number             :        101\n";
        for (const std::string& l : c.lines) want += l + "\n";
        EXPECT_EQ(p.listing, want);
    }
}

// Two sub-models fill exactly their two booked rows (the parameter count of the counting pass).
TEST(SubmodelRecords, TwoSubmodelsStayWithinTheirBooking) {
    // The first record has twelve values, the element number and 11 parameters, hence the 11
    // columns. The second gives only its element number, so row 2 is filled with defaults right up
    // to the guard word at telsub[22].
    const Provrk p(RecordStoreBuilder()
                       .add("SUBSHELL", {101, 2, 31, 7, 0.001, 3, 0, 5, 0.05, 1, 1, 9})
                       .add("SUBSHELL", {104}),
                   2, 11);
    EXPECT_EQ(p.ierr, 0) << p.listing;
    EXPECT_TRUE(p.guards());
    // Internal numbers in record order: 104 is the plate, element 4, so a sub-model is not limited
    // to beams.
    EXPECT_EQ((I{p.melsub[0], p.melsub[1]}), (I{1, 4}));
    EXPECT_EQ(p.param(1, 11), 9.0);
    EXPECT_EQ(p.param(2, 2), 30.0);
}

// Each case breaks one rule and expects error -1, a single message and untouched guard words. The
// limits come from the harness defaults: 10 parameter columns, 2 load entries and 12 values per
// entry.
TEST(SubmodelRecords, ProvrkRefusesBadRecords) {
    struct Case {
        RecordStoreBuilder records;
        int nelsub;
        std::string keyword, line;
    };
    auto rec = [] { return RecordStoreBuilder(); };
    std::vector<Case> cases;
    cases.push_back({rec().add("SUBSHELL", {101}).add("VRK_LOAD", load(1, 101, 9)), 1, "VRK_LOAD",
                     "   Too few parameters given      :          9"});
    cases.push_back(
        {rec().add("SUBSHELL", {999}), 1, "SUBSHELL", "   Illegal element ID number    :        999"});
    // a load on an element without a sub-model
    cases.push_back({rec().add("SUBSHELL", {101}).add("VRK_LOAD", load(1, 102)), 1, "VRK_LOAD",
                     "   Illegal element ID number    :        102"});
    // records beyond the booked rows and columns
    cases.push_back({rec().add("SUBSHELL", {101}).add("SUBSHELL", {102}), 1, "SUBSHELL",
                     "   Too many records given        :          2"});
    // Twelve values are the element number and 11 parameters, one more than the 10 columns. The
    // message counts the values of the record, not the parameters.
    cases.push_back({rec().add("SUBSHELL", {101, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), 1, "SUBSHELL",
                     "   Too many parameters given     :         12"});
    cases.push_back({rec().add("SUBSHELL", {101}).add("VRK_LOAD", load(1, 101, 13)), 1, "VRK_LOAD",
                     "   Too many parameters given     :         13"});
    // Three loads on a valid element against room for two entries; the load cases differ, so the
    // count alone is at fault.
    cases.push_back({rec()
                         .add("SUBSHELL", {101})
                         .add("VRK_LOAD", load(1, 101))
                         .add("VRK_LOAD", load(2, 101))
                         .add("VRK_LOAD", load(3, 101)),
                     1, "VRK_LOAD", "   Too many records given        :          3"});
    // an element type without a sub-model form (a spring)
    cases.push_back(
        {rec().add("SUBSHELL", {106}), 1, "SUBSHELL", "   Illegal element type          :         18"});
    for (const Case& c : cases) {
        const Provrk p(c.records, c.nelsub);
        EXPECT_EQ(p.ierr, -1) << c.line;
        // Checked on refusals as well, since a record that is too long or one too many must be
        // caught before it is copied into the tables.
        EXPECT_TRUE(p.guards()) << c.line;
        const std::string want = "\n  *** ERROR IN PROVRK ***\n\n\n   Error during read of *" + c.keyword +
                                 "*  input: \n" + c.line + "\n";
        EXPECT_EQ(p.listing, want);
    }
}

// -- mesh parameters --

struct Prmesh {
    // Five words for each of the six elements. The fill of -1 shows whether a word was written:
    // the zeros expected for the spring must come from PRMESH, not from the initial state.
    I meshpr = I(30, -1);
    int ierr = 0;
    std::string listing;
    explicit Prmesh(const RecordStoreBuilder& B) {
        Listing out(kSubmodelRecordsLpu);
        PRMESH(B.view(), meshpr.data(), 6, kMelex.data(), kMeltyp.data(), kMelgeo.data(), 8, 3, 2, 2,
               kMgetyp.data(), kSubmodelRecordsLpu, ierr);
        listing = out.text();
    }
    // The five words of element e, counted from 1; words(3) is the range from meshpr[10] up to,
    // but not including, meshpr[15].
    I words(int e) const { return I(meshpr.begin() + 5 * (e - 1), meshpr.begin() + 5 * e); }
};

// With no mesh record at all, the defaults depend on element type and, for beams, on section type.
// The spring gets five zeros, and the beam with section type 9 gets a first word but no second
// one.
TEST(SubmodelRecords, MeshDefaultsByElementAndSection) {
    const Prmesh m{RecordStoreBuilder()};
    EXPECT_EQ(m.ierr, 0);
    EXPECT_EQ(m.words(1), (I{2, 8, 0, 0, 0}));
    EXPECT_EQ(m.words(3), (I{2, 1, 2, 2, 0}));
    EXPECT_EQ(m.words(4), (I{2, 2, 0, 0, 0}));
    EXPECT_EQ(m.words(5), (I{2, 0, 0, 0, 0}));
    EXPECT_EQ(m.words(6), (I{0, 0, 0, 0, 0}));
}

TEST(SubmodelRecords, MeshRecordsSetTheirElements) {
    {
        // Without element numbers the record applies to both tubes, while the I-section beam keeps
        // its defaults.
        const Prmesh m{RecordStoreBuilder().add("MESHPIPE", {4, 16})};
        EXPECT_EQ(m.words(1), (I{4, 16, 0, 0, 0}));
        EXPECT_EQ(m.words(2), (I{4, 16, 0, 0, 0}));
        EXPECT_EQ(m.words(3), (I{2, 1, 2, 2, 0}));
    }
    {
        // With an element number after the two mesh values, only that element changes; the other
        // tube stays at 2 and 8.
        const Prmesh m{RecordStoreBuilder().add("MESHPIPE", {4, 16, 102})};
        EXPECT_EQ(m.words(1), (I{2, 8, 0, 0, 0}));
        EXPECT_EQ(m.words(2), (I{4, 16, 0, 0, 0}));
    }
    {
        // Value 2 is the number of zone values that follow. They are packed four to a word with
        // two decimal digits each: 1, 2, 3, 4 become 01 02 03 04 = 1020304, and the fifth fills
        // the leading pair of the next word, 05 00 00 00 = 5000000.
        const Prmesh m{RecordStoreBuilder().add("MESHARBO", {3, 5, 1, 2, 3, 4, 5})};
        EXPECT_EQ(m.ierr, 0) << m.listing;
        EXPECT_EQ(m.words(5), (I{3, 1020304, 5000000, 0, 0}));
    }
    {
        const Prmesh m{RecordStoreBuilder().add("MESHQUAD", {3, 4, 104})};
        EXPECT_EQ(m.words(4), (I{3, 4, 0, 0, 0}));
    }
}

// One refusal per rule, each stopping with -1 and a single message. The cases separate an element
// that does not exist, one of the wrong type and one with the wrong cross-section.
TEST(SubmodelRecords, MeshRecordsRefused) {
    struct Case {
        RecordStoreBuilder records;
        std::string keyword, line;
    };
    auto rec = [] { return RecordStoreBuilder(); };
    std::vector<Case> cases;
    cases.push_back({rec().add("MESHPIPE", {4, 6}), "MESHPIPE", "   Illegal mesh parameters specified !!!"});
    cases.push_back(
        {rec().add("MESHPIPE", {4}), "MESHPIPE", "   Too few parameters given              :          1"});
    cases.push_back({rec().add("MESHPIPE", {4, 16, 999}), "MESHPIPE",
                     "   Nonexsisting extenral element number  :        999"});
    // Zero gets a message of its own, unlike 999, which is a possible number that no element has.
    cases.push_back({rec().add("MESHPIPE", {4, 16, 0}), "MESHPIPE",
                     "   Illegal external element number       :          0"});
    // Element 103 is a beam, so it passes the element type check and fails on its I-section.
    cases.push_back({rec().add("MESHPIPE", {4, 16, 103}), "MESHPIPE",
                     "   Illegal cross_sect type for element   :        103"});
    cases.push_back({rec().add("MESHQUAD", {2, 2, 101}), "MESHQUAD",
                     "   Illegal element    type for element   :        101"});
    // Seven numbers for a model of six elements. The entries are counted as given, so repeating
    // 101 does not reduce the count to one.
    cases.push_back({rec().add("MESHPIPE", {4, 16, 101, 101, 101, 101, 101, 101, 101}), "MESHPIPE",
                     "   Too many elements specified           :          7"});
    // more than 16 zone values would pack past the four zone words
    std::vector<double> arbo = {3, 17};
    for (int z = 1; z <= 17; ++z) arbo.push_back(z);
    cases.push_back({rec().add("MESHARBO", arbo), "MESHARBO", "   Illegal mesh parameters specified !!!"});
    for (const Case& c : cases) {
        const Prmesh m{c.records};
        EXPECT_EQ(m.ierr, -1) << c.line;
        const std::string want = "\n  *** ERROR IN PRMESH ***\n\n\n   Error during read of \"" + c.keyword +
                                 "\" input \n" + c.line + "\n";
        EXPECT_EQ(m.listing, want);
    }
}

TEST(SubmodelRecords, GeneratedElementsTakeTheirParentsMeshWords) {
    // Three elements of five words: the first two already have theirs, and the third starts at
    // zero.
    I meshpr = {4, 16, 0, 0, 0, 2, 8, 0, 0, 0, 0, 0, 0, 0, 0};
    // Parent of each element, with 0 for none. Element 3 comes from element 1 and must take its
    // words 4 and 16; element 2 has no parent and must keep 2 and 8.
    const I mparnt = {0, 0, 1};
    ZONPR2(3, mparnt.data(), meshpr.data(), 5);
    EXPECT_EQ(I(meshpr.begin() + 10, meshpr.end()), (I{4, 16, 0, 0, 0}));
    EXPECT_EQ(I(meshpr.begin() + 5, meshpr.begin() + 10), (I{2, 8, 0, 0, 0}));
}

} // namespace
} // namespace zerin
