// The re-laid general sections, the yield and bounding-surface factors and the wind parameters of
// the sections, on three or four sections and small in-memory stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/section_records.hpp"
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

// A float 0.8 widened to double is about 0.800000012, not 0.8. The exact comparisons of whole
// columns below would fail against plain 0.8 and 0.6 literals, so keep the cast.
const double kY = static_cast<double>(0.8f), kZ = static_cast<double>(0.6f); // single-precision factors

TEST(SectionRecords, GeneralSectionsAreReLaid) {
    constexpr int kRow = 12;
    const I typ = {4, 1, 4};
    D t(3 * kRow);
    // Each word holds its own 1-based position, so a re-laid row reads directly as the list of
    // source positions.
    for (int i = 0; i < 3 * kRow; ++i) t[i] = i % kRow + 1; // words 1 .. 12 of every section
    Geo_Reorder(3, kRow, view_of(typ), view_of(t));
    // Words 7 to 10 move up to places 5 to 8, word 6 goes to place 9, place 10 becomes zero and
    // the old word 5 is dropped. Only the rows of type 4 change; the type 1 row between them must
    // stay as read.
    const D general = {1, 2, 3, 4, 7, 8, 9, 10, 6, 0, 11, 12};
    const D as_read = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(D(t.begin(), t.begin() + kRow), general);
    EXPECT_EQ(D(t.begin() + kRow, t.begin() + 2 * kRow), as_read);
    EXPECT_EQ(D(t.begin() + 2 * kRow, t.end()), general);
}

// Sections 11 .. 17 of types 1, 2, 3, 4, 5, 7 and another general section 12.
struct Bounds {
    // The internal number is the position in this list, not the ID less 10: ID 17 comes sixth and
    // ID 16 seventh. The two type 4 sections are therefore internal 2 and 7.
    I mexgeo = {11, 12, 13, 14, 15, 17, 16};
    I mgetyp = {1, 4, 2, 3, 5, 7, 4};
    // Six factors a section, in two triples of ratio, yield and extension. The -1.0 fill makes a
    // factor that was never written show up in the comparisons.
    D tzyb = D(7 * 6, -1.0);
    int ierr = 0;
    // A switch1 of 0 asks for the elasto-plastic transition with its separate yield factors; 1
    // asks for a single surface. ierr is not reset here, so each case takes a fresh Bounds.
    void run(const Store& s, int switch1, int lpu) {
        PROGE2(s.view(), 7, switch1, view_of(mexgeo), view_of(mgetyp), 6, view_of(tzyb), lpu, ierr);
    }
    // Takes the 1-based internal number and returns a copy of that section's six factors.
    D column(int i) const { return D(tzyb.begin() + 6 * (i - 1), tzyb.begin() + 6 * i); }
};

TEST(SectionRecords, FactorDefaultsBySectionTypeAndSwitch) {
    const std::vector<std::string> warn12 = {"", " * Warning. GBOUND input not specified",
                                             " for General Beam:        12", " Default used"};
    const std::vector<std::string> warn16 = {"", " * Warning. GBOUND input not specified",
                                             " for General Beam:        16", " Default used"};
    {
        Bounds b;
        Listing out;
        b.run(Store(), 0, out.LPU);
        EXPECT_EQ(b.ierr, 0);
        EXPECT_EQ(b.column(1), (D{0.79, 0.79, 1.0, 0.6, 0.6, 1.0}));
        EXPECT_EQ(b.column(2), (D{kY, kY, 1.0, kZ, kZ, 1.0}));
        EXPECT_EQ(b.column(3), (D{0.87, 0.87, 1.0, 0.6, 0.6, 1.0}));
        EXPECT_EQ(b.column(4), (D{0.83, 0.83, 1.0, 0.6, 0.6, 1.0}));
        EXPECT_EQ(b.column(5), (D{0.83, 0.83, 1.0, 0.6, 0.6, 1.0}));
        EXPECT_EQ(b.column(6), (D{0.0, 0.0, 1.0, 0.0, 0.0, 1.0}));
        EXPECT_EQ(b.column(7), b.column(2));
        // The warnings follow internal order, so section 12 (internal 2) comes before section 16
        // (internal 7).
        std::vector<std::string> want = warn12;
        want.insert(want.end(), warn16.begin(), warn16.end());
        EXPECT_EQ(out.lines(), want);
    }
    {
        Bounds b;
        Listing out;
        b.run(Store(), 1, out.LPU);
        EXPECT_EQ(b.ierr, 0);
        // Stops at 5 because section 6, of type 7, keeps its zero yields under either switch.
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(b.column(i), D(6, 1.0)) << i;
        EXPECT_EQ(b.column(6), (D{0.0, 0.0, 1.0, 0.0, 0.0, 1.0}));
        EXPECT_TRUE(out.text().empty()); // one surface: no transition, no warning
    }
}

TEST(SectionRecords, GboundRecords) {
    struct Case {
        // Section ID, then yield and extension of the first triple, then of the second. Values
        // left off the end keep their defaults, so a lone yield of 1.1 in the second pair is
        // refused against the default extension 1.0.
        D values;
        int section;  // internal number of the section the record names
        // The first factor of a triple is yield over extension: 0.9 with 1.2 gives 0.75, and 0.4
        // with 0.8 gives 0.5.
        D want;       // its factors afterwards (empty: failure)
        bool warns12; // the general-beam warning for section 12 is written
    } cases[] = {
        {{11, 0.9}, 1, {0.9, 0.9, 1.0, 0.6, 0.6, 1.0}, true}, // the first extension stays 1.0
        {{11, 0.9, 1.2}, 1, {0.75, 0.9, 1.2, 0.6, 0.6, 1.0}, true},
        {{11, 0.5, 1.0, 0.4, 0.8}, 1, {0.5, 0.5, 1.0, 0.5, 0.4, 0.8}, true},
        {{12, 0.7, 1.0, 0.5, 1.0}, 2, {0.7, 0.7, 1.0, 0.5, 0.5, 1.0}, false}, // given: no warning
        {{12, 0.9, 0.8}, 2, {}, false},                                       // yield above extension
        {{11, 0.5, 1.0, 1.1}, 1, {}, false},
        {{11, 0.0}, 1, {}, false},
    };
    for (const Case& c : cases) {
        Store s;
        s.add("GBOUND", c.values);
        Bounds b;
        Listing out;
        b.run(s, 0, out.LPU);
        const std::string t = out.text();
        if (c.want.empty()) {
            EXPECT_EQ(b.ierr, -1) << c.values[1];
            // The cast to int makes the text "11"; to_string of the double would give "11.000000".
            std::string ext = std::to_string(static_cast<int>(c.values[0]));
            EXPECT_NE(t.find("\n\n * ERROR   IN ROUTINE PROGE2 - RATIO OF YIELD AND \n"
                             "   BOUNDING SURFACE EXTENSION PARAMETER IS OUT OF \n"
                             "   RANGE: Z-yield ="),
                      std::string::npos)
                << t;
            EXPECT_NE(t.find(" FOR GEOMETRY NUMBER        " + ext + "\n"), std::string::npos) << t;
            // A refused record must end the run before the general sections get their default
            // warnings.
            EXPECT_EQ(t.find("Warning"), std::string::npos) << t;
            continue;
        }
        EXPECT_EQ(b.ierr, 0) << t;
        const D got = b.column(c.section);
        // The ratios come from a division, so the last bit may differ from the literal.
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(got[k], c.want[k], 1e-15) << c.values[0] << " item " << k + 1;
        EXPECT_EQ(t.find("for General Beam:        12") != std::string::npos, c.warns12) << t;
    }
}

TEST(SectionRecords, GboundUnderOneSurfaceOnlyWarns) {
    Store s;
    // 0.9 above 0.8 is refused when the transition is on. Here the values are not judged, and two
    // records still give only one warning.
    s.add("GBOUND", {11, 0.9, 0.8}).add("GBOUND", {13, 0.5});
    Bounds b;
    Listing out;
    b.run(s, 1, out.LPU);
    EXPECT_EQ(b.ierr, 0);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{
                               "", "", " * WARNING IN ROUTINE PROGE2 - INPUT CARD 'GBOUND'",
                               "   IS ONLY RELEVANT IF ELASTO-PLASTIC TRANSITION IS", "   PERFORMED"}));
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(b.column(i), D(6, 1.0)) << i;
}

TEST(SectionRecords, GboundOfAnUnknownSection) {
    // -11 checks that the sign counts: it must not be matched to section 11.
    for (double id : {99.0, 0.0, -11.0}) {
        Store s;
        s.add("GBOUND", {id, 0.5});
        Bounds b;
        Listing out;
        b.run(s, 0, out.LPU);
        EXPECT_EQ(b.ierr, -1);
        // Right-justifies the ID in ten columns: eight blanks before 99, seven before -11.
        const std::string num = std::string(10 - std::to_string(static_cast<int>(id)).size(), ' ') +
                                std::to_string(static_cast<int>(id));
        EXPECT_EQ(out.lines(),
                  (std::vector<std::string>{"", "", "***ERROR   IN ROUTINE PROGE2 during read of GBOUND.",
                                            "   Illegal Geometry number specified : " + num}));
    }
}

// Sections 7 and 9, five wind parameters a section.
struct SectionRecordsWind {
    static constexpr int kWipr = 12;
    I mexgeo = {7, 9};
    // Filled with 5.0 so that the clearing of section 7, which gets no record, can be seen.
    D winpar = D(2 * kWipr, 5.0);
    int ierr = 0;
    void run(const Store& s, int lpu) {
        PROWIP(s.view(), 2, kWipr, view_of(mexgeo), view_of(winpar), lpu, ierr);
    }
};

TEST(SectionRecords, WindParametersAreStored) {
    Store s;
    // Values 5 to 8 are point counts, here 1 + 1 + 0 + 0 = 2, and two points take the four values
    // that follow: 8 + 4 = 12. The ID is not stored, so eleven words are filled and the twelfth
    // stays zero.
    s.add("WINDPAR", {9, 0, 1.0, 2.0, 1, 1, 0, 0, 0.1, 0.2, 0.3, 0.4});
    SectionRecordsWind w;
    Listing out;
    w.run(s, out.LPU);
    EXPECT_EQ(w.ierr, 0) << out.text();
    EXPECT_EQ(D(w.winpar.begin(), w.winpar.begin() + 12), D(12, 0.0)); // cleared first
    EXPECT_EQ(D(w.winpar.begin() + 12, w.winpar.end()), (D{0, 1.0, 2.0, 1, 1, 0, 0, 0.1, 0.2, 0.3, 0.4, 0}));
}

TEST(SectionRecords, WindParameterFaults) {
    const std::string geo9 = "   For geometry ID               :          9";
    struct Case {
        D values;
        std::vector<std::string> detail;
    } cases[] = {
        {{9, 0, 1.0, 2.0, 1, 1, 0, 0, 0.1, 0.2, 0.3},
         {"   Number of Points Specified inconsistent", "   with number of data given              ",
          "   Occured for  geometry number  :          9"}},
        {{9, 0, 1.0, 2.0, 1, 1, 0}, {"   Too few parameters given      :          7", geo9}},
        {{9, 0, 1.0, 2.0, 1, 1, 0, 0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6},
         {"   Too many parameters given     :         14", geo9}},
        {{8, 0, 1.0, 2.0, 0, 0, 0, 0}, {"   Illegal geometry ID number    :          8"}},
        {{0, 0, 1.0, 2.0, 0, 0, 0, 0}, {"   Illegal geometry ID number    :          0"}},
        {{},
         {"   Too few parameters given      :          0", "   For geometry ID               :          0"}},
    };
    // The length is judged before the counts: 14 values also disagree with two points, yet are
    // reported as too many. An empty record is reported with ID 0.
    for (const Case& c : cases) {
        Store s;
        s.add("WINDPAR", c.values);
        SectionRecordsWind w;
        Listing out;
        w.run(s, out.LPU);
        EXPECT_EQ(w.ierr, -1) << c.detail[0];
        std::vector<std::string> want = {"", "  *** ERROR IN PROWIP ***", "", "",
                                         "   Error during read of *WINDPAR *  input: "};
        want.insert(want.end(), c.detail.begin(), c.detail.end());
        EXPECT_EQ(out.lines(), want) << c.detail[0];
    }
    // a kind above 10 carries no points: its count is not tested
    Store s;
    // The four counts of 3 would call for far more than the single value given, yet the record
    // passes.
    s.add("WINDPAR", {7, 11, 1.0, 2.0, 3, 3, 3, 3, 0.5});
    SectionRecordsWind w;
    Listing out;
    w.run(s, out.LPU);
    EXPECT_EQ(w.ierr, 0);
    EXPECT_EQ(w.winpar[7], 0.5);
}

} // namespace
} // namespace zerin
