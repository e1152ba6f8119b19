// The surface geometry reader and the conversion of given-property surfaces into general sections,
// on two or three sections and small in-memory stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/cross_sections.hpp"
#include "model/surface_geometry.hpp"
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

constexpr int kRow = 50; // MXGEPR: room for 20 points and 21 lines

// Sections 7 and 8 (a general section and a box) with rows of 9.0, as copied from the structure.
struct Surfaces {
    I mexgeo = {7, 8};
    I msutyp = {4, 3};
    D tsugeo = D(2 * kRow, 9.0);
    int ierr = 0;
    void read(const Store& s, int lpu) {
        ZEFSUR(s.view(), 2, kRow, view_of(mexgeo), view_of(msutyp), view_of(tsugeo), lpu, ierr);
    }
    D column(int i, int words) const {
        return D(tsugeo.begin() + (i - 1) * kRow, tsugeo.begin() + (i - 1) * kRow + words);
    }
};

TEST(SurfaceGeometry, EachShapeFillsItsColumn) {
    struct Case {
        const char* keyword;
        D values;
        int code;
        D words; // the column's first words; the rest of the column is 0 unless said below
    } cases[] = {
        {"SURFPIPE", {7, 0.5, 0.02}, 1, {0.46, 0.5, 0.02, 0, 0, 0}},
        {"SURFPIPE", {7, 1.0, 0.49}, 1, {0.02, 1.0, 0.49}},
        {"SURFPIPE", {7, 0.5, 0.02, 1.2, 1.3}, 1, {0.46, 0.5, 0.02, 1.2, 1.3, 0}},
        {"SURFIH", {7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 2, {1, 2, 3, 4, 5, 6, 7, 8, 0, 0}},
        {"SURFIH", {7, 1, 2, 3, 4, 5, 6}, 2, {1, 2, 3, 4, 5, 6, 0}},
        {"SURFBOX", {7, 1, 2, 3, 4, 5, 6, 7, 8}, 3, {1, 2, 3, 4, 5, 6, 7, 0}},
        // L-section H 0.4, T 0.02: B = H, TF = T, h = T/2; side 1 swaps words 1 and 2
        {"SURFLSEC", {7, 0.4, 0.02}, 5, {0.39, 0.01, 0.01, 0.01, 0.4, 0.02, 0.02, 0}},
        {"SURFLSEC", {7, 0.4, 0.02, 0.4, 0.02, 1}, 5, {0.01, 0.39, 0.01, 0.01, 0.4, 0.02, 0.02, 0}},
    };
    for (const Case& c : cases) {
        Store s;
        s.add(c.keyword, c.values);
        Surfaces f;
        Listing out;
        f.read(s, out.LPU);
        const std::string what = std::string(c.keyword) + " " + std::to_string(c.values.size());
        EXPECT_EQ(f.ierr, 0) << what << out.text();
        EXPECT_EQ(f.msutyp, (I{c.code, 3})) << what;
        const D col = f.column(1, kRow);
        for (std::size_t w = 0; w < c.words.size(); ++w)
            EXPECT_NEAR(col[w], c.words[w], 1e-15) << what << " " << w;
        if (c.code != 5) {
            for (int w = static_cast<int>(c.words.size()); w < kRow; ++w)
                EXPECT_EQ(col[w], 0.0) << what << " " << w;
        }
        EXPECT_EQ(f.column(2, kRow), D(kRow, 9.0)) << what; // the other section keeps its copy
    }
}

// The L-section's positions and angle come from the plate-section routines on the same words.
TEST(SurfaceGeometry, LSectionPositionsFromThePlateRoutines) {
    Store s;
    s.add("SURFLSEC", {8, 0.4, 0.02});
    Surfaces f;
    Listing out;
    f.read(s, out.LPU);
    ASSERT_EQ(f.ierr, 0);
    D g(kRow, 0.0);
    const D head = {0.39, 0.01, 0.01, 0.01, 0.4, 0.02, 0.02, 0};
    std::copy(head.begin(), head.end(), g.begin());
    int ierr = 0;
    LSECSC(g.data(), g.data() + 8, out.LPU, ierr);
    double p[kPropRow] = {};
    CROUSI(g.data(), p, out.LPU, ierr);
    ASSERT_EQ(ierr, 0);
    const D col = f.column(2, kRow);
    for (int w = 0; w < 13; ++w) EXPECT_NEAR(col[w], g[w], 1e-15) << w;
    EXPECT_NE(col[8], 0.0); // the positions are there
}

// The points and lines of an arbitrary surface are packed as a segment section packs them.
TEST(SurfaceGeometry, ArbitrarySectionIsPacked) {
    Store s;
    s.add("SURFARBI", {8, 2, 1, 0.0, 0.0, 1.0, 0.5, 1, 2, 0.01});
    Surfaces f;
    Listing out;
    f.read(s, out.LPU);
    ASSERT_EQ(f.ierr, 0) << out.text();
    EXPECT_EQ(f.msutyp, (I{4, 9}));
    D col = f.column(2, kRow);
    double xy[4], t[1];
    std::int32_t ij[2];
    int np = 0, nl = 0;
    SecPtPk(col.data(), xy, t, ij, np, nl, 2);
    EXPECT_EQ(np, 2);
    EXPECT_EQ(nl, 1);
    EXPECT_EQ((D{xy[0], xy[1], xy[2], xy[3]}), (D{0.0, 0.0, 1.0, 0.5}));
    EXPECT_EQ(ij[0], 1);
    EXPECT_EQ(ij[1], 2);
    EXPECT_NEAR(t[0], 0.01, 1e-9);
    for (int w = 4; w < kRow; ++w) EXPECT_EQ(col[w], 0.0) << w;
}

// Every fault: the reader's error line, the keyword's header, the detail lines; IERR -1.
TEST(SurfaceGeometry, FaultsAreReportedWithTheirDetail) {
    const std::string num7 = "         7";
    auto arbi = [](int np, int nl) {
        D v = {7, static_cast<double>(np), static_cast<double>(nl)};
        for (int i = 0; i < np; ++i) v.push_back(i), v.push_back(0.0);
        for (int i = 0; i < nl; ++i) v.push_back(1), v.push_back(2), v.push_back(0.01);
        return v;
    };
    struct Case {
        const char* keyword;
        D values;
        std::vector<std::string> detail;
    } cases[] = {
        {"SURFPIPE", {7, 1.0, 0.5}, {"   Illegal geometry parameter(s) for   geometry number: " + num7}},
        {"SURFPIPE", {7, 0.0, 0.01}, {"   Illegal geometry parameter(s) for   geometry number: " + num7}},
        {"SURFPIPE",
         {7, 0.5},
         {"   Too few parameters given      :          2", "   For geometry ID               : " + num7}},
        {"SURFPIPE", {0, 0.5, 0.02}, {"   Illegal geometry ID number    :          0"}},
        {"SURFPIPE", {9, 0.5, 0.02}, {"   Nonexisting Geo ID            :          9"}},
        {"SURFIH",
         {7, 1, 2, 3, 4, 5},
         {"   Too few parameters given      :          6", "   For geometry ID               : " + num7}},
        {"SURFBOX",
         {7, 1, 2, 3, 4},
         {"   Too few parameters given      :          5", "   For geometry ID               : " + num7}},
        {"SURFLSEC", {9, 0.4, 0.02}, {"   Nonexisting Geo ID            :          9"}},
        // an arbitrary section with too few values to hold its two counts
        {"SURFARBI",
         {7, 2},
         {"   Too few parameters given      :          2", "   For geometry ID               : " + num7}},
        {"SURFARBI",
         {7},
         {"   Too few parameters given      :          1", "   For geometry ID               : " + num7}},
        {"SURFARBI",
         {7, 2, 1, 0, 0, 1, 0},
         {"   Too few parameters given      :          7", "   For geometry ID               : " + num7}},
        {"SURFARBI",
         arbi(21, 1),
         {"   Too many nodes specified      :         21", "   Max number avaialble          :         20",
          "   For geometry ID               : " + num7}},
        {"SURFARBI",
         arbi(20, 21),
         {"   Too many lines specified      :         21", "   Max number avaialble          :         20",
          "   For geometry ID               : " + num7}},
        {"SURFARBI",
         arbi(25, 25),
         {"   Too many parameters given     :        128", "   For geometry ID               : " + num7}},
    };
    for (const Case& c : cases) {
        Store s;
        s.add(c.keyword, c.values);
        Surfaces f;
        Listing out;
        f.read(s, out.LPU);
        std::string key = c.keyword;
        key.resize(8, ' ');
        std::vector<std::string> want = {"", "  *** ERROR IN ZEFSUR ***", "", "",
                                         "   Error during read of *" + key + "*  input: "};
        want.insert(want.end(), c.detail.begin(), c.detail.end());
        EXPECT_EQ(f.ierr, -1) << c.detail[0];
        EXPECT_EQ(out.lines(), want) << c.detail[0];
    }
}

// The families are read in a fixed order, so a section named by two families ends with the later
// family's shape whatever the order of the records; within a family the later record holds. Of one
// family no more records are read than there are sections.
TEST(SurfaceGeometry, LaterFamilyAndLaterRecordHold) {
    Store s;
    s.add("SURFBOX", {8, 1, 2, 3, 4, 5})
        .add("SURFIH", {8, 1, 2, 3, 4, 5, 6})
        .add("SURFBOX", {8, 6, 7, 8, 9, 10});
    s.add("SURFBOX", {7, 1, 2, 3, 4, 5}).add("SURFPIPE", {7, 0.5, 0.02});
    Surfaces f;
    Listing out;
    f.read(s, out.LPU);
    ASSERT_EQ(f.ierr, 0);
    EXPECT_EQ(f.msutyp, (I{1, 3}));
    EXPECT_EQ(f.column(2, 6), (D{6, 7, 8, 9, 10, 0}));
    EXPECT_NEAR(f.column(1, 1)[0], 0.46, 1e-15); // the third box record is beyond the two sections
}

// Sections 1 and 2 of given properties: word 1 names the start word k, word k-1 the section whose
// factors are taken (0: the defaults).
struct Given {
    static constexpr int kGe = 20, kZyb = 6;
    I mexgeo = {7, 8, 9};
    I mgetyp = {6, 6, 1};
    I msutyp = {6, 6, 1};
    D tcrgeo = D(3 * kGe, 5.0), tgepa = D(3 * kGe, 5.0), tsugeo = D(3 * kGe, 0.0);
    D tzyb = D(3 * kZyb, 0.5);
    int ierr = 0;
    Given() {
        for (int i = 0; i < 3; ++i)
            for (int w = 1; w <= kGe; ++w)
                tsugeo[i * kGe + w - 1] = 100 * (i + 1) + w; // word w of section i+1
        tsugeo[0] = 5, tsugeo[3] = 0;                        // section 1: k = 5, m = 0
        tsugeo[kGe] = 3, tsugeo[kGe + 1] = 3;                // section 2: k = 3, m = 3 (the tube's factors)
        for (int j = 0; j < kZyb; ++j) tzyb[2 * kZyb + j] = j + 1;
    }
    void run(int lpu, int iswtch = 1) {
        ZefSu2Ge(3, kGe, view_of(mexgeo), view_of(mgetyp), view_of(tcrgeo), view_of(msutyp), view_of(tsugeo),
                 kZyb, view_of(tzyb), view_of(tgepa), iswtch, lpu, ierr);
    }
};

TEST(SurfaceGeometry, GivenPropertiesBecomeGeneralSections) {
    Given g;
    Listing out;
    g.run(out.LPU);
    ASSERT_EQ(g.ierr, 0);
    EXPECT_TRUE(out.text().empty());
    EXPECT_EQ(g.mgetyp, (I{4, 4, 1}));
    // section 1: words 5 .. 20 moved to the front (105 .. 120), then re-laid
    D want1 = {105, 106, 107, 108, 111, 112, 113, 114, 110, 0, 115, 116, 117, 118, 119, 120, 0, 0, 0, 0};
    EXPECT_EQ(D(g.tcrgeo.begin(), g.tcrgeo.begin() + 20), want1);
    EXPECT_EQ(D(g.tgepa.begin(), g.tgepa.begin() + 20), want1);
    const double y = static_cast<double>(0.8f), z = static_cast<double>(0.6f);
    EXPECT_EQ(D(g.tzyb.begin(), g.tzyb.begin() + 6), (D{y, y, 1.0, z, z, 1.0}));
    EXPECT_EQ(y, 0.800000011920929);
    // section 2: words 3 .. 20, the factors of section 3
    D want2 = {203, 204, 205, 206, 209, 210, 211, 212, 208, 0, 213, 214, 215, 216, 217, 218, 219, 220, 0, 0};
    EXPECT_EQ(D(g.tcrgeo.begin() + 20, g.tcrgeo.begin() + 40), want2);
    EXPECT_EQ(D(g.tzyb.begin() + 6, g.tzyb.begin() + 12), (D{1, 2, 3, 4, 5, 6}));
    // the tube is left alone
    EXPECT_EQ(D(g.tcrgeo.begin() + 40, g.tcrgeo.end()), D(20, 5.0));
    EXPECT_EQ(D(g.tzyb.begin() + 12, g.tzyb.end()), (D{1, 2, 3, 4, 5, 6}));
}

// Without the completing switch the constants are only moved: TGEPA is cleared, TZYB untouched.
TEST(SurfaceGeometry, WithoutTheSwitchTheConstantsAreOnlyMoved) {
    Given g;
    Listing out;
    g.run(out.LPU, 0);
    ASSERT_EQ(g.ierr, 0);
    EXPECT_EQ(g.tcrgeo[4], 109.0);
    EXPECT_EQ(D(g.tgepa.begin(), g.tgepa.begin() + 20), D(20, 0.0));
    EXPECT_EQ(D(g.tzyb.begin(), g.tzyb.begin() + 6), D(6, 0.5));
}

// A start word outside the column or a factor section outside the model would read another
// section's words or past the array: an error naming the section, nothing converted.
TEST(SurfaceGeometry, StartWordAndFactorSectionAreChecked) {
    const struct {
        double k, m; // word 1 and word k-1 of section 1 (m ignored when k is bad)
    } cases[] = {{1, 0}, {0, 0}, {21, 0}, {-3, 0}, {5, 4}, {5, -1}, {1e12, 0}};
    for (const auto& c : cases) {
        Given g;
        g.tsugeo[0] = c.k;
        if (c.k >= 2 && c.k <= 20) g.tsugeo[static_cast<int>(c.k) - 2] = c.m;
        Listing out;
        g.run(out.LPU);
        EXPECT_EQ(g.ierr, -1) << c.k << " " << c.m;
        EXPECT_EQ(out.lines(), (std::vector<std::string>{
                                   "", "  *** ERROR IN ZefSu2Ge ***",
                                   "   Illegal start word or factor section for geometry ID:          7"}))
            << c.k << " " << c.m;
        EXPECT_EQ(g.mgetyp, (I{6, 6, 1}));
        EXPECT_EQ(g.tcrgeo, D(60, 5.0));
    }
}

// A GENBEAM record written from section constants reads back as the same constants: the record's
// values 2 to 10 fill slots 1 to 4 and 6 to 10 of the section row (slot 5 stays 0), which the
// reader then re-lays.
TEST(SurfaceGeometry, GeneralBeamRecordReadsBackAsItsConstants) {
    const D constants{1.5e6, 1.5e4, 1.5e4, 7.2e6, 2.5e6,
                      1.5e6, 1.1e4, 1.2e4, 7.24e6}; // A It Iy Iz Wy Wz Ay Az Wx
    D v(9, 0.0);
    general_section_record(constants.data(), v.data());
    EXPECT_EQ(
        v, (D{1.5e6, 1.5e4, 1.5e4, 7.2e6, 7.24e6, 2.5e6, 1.5e6, 1.1e4, 1.2e4})); // A It Iy Iz Wx Wy Wz Ay Az
    D row(10, 0.0);
    for (int k = 0; k < 4; ++k) row[static_cast<std::size_t>(k)] = v[static_cast<std::size_t>(k)];
    for (int k = 4; k < 9; ++k) row[static_cast<std::size_t>(k + 1)] = v[static_cast<std::size_t>(k)];
    general_section_layout(row.data());
    EXPECT_EQ(D(row.begin(), row.begin() + 9), constants);
    EXPECT_EQ(row[9], 0.0);
}

} // namespace
} // namespace zerin
