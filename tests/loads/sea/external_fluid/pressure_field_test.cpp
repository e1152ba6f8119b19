// Pressure fields from files (load type 6): the table interval and the packing helpers on hand-made
// arrays, a small old-format surface and pressure file pair and a small VTF file read by the load type
// (counts, stored faces and values checked by hand), the elevation between two steps, and the faults
// of the files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loads/sea/answer_unit.hpp"
#include "loads/sea/external_fluid/pressure_field.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_level.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin::test {
namespace {

using testing::Listing;

// Drives the pressure-file load through LOAI06 and SEALEV on files written on the spot, and checks
// what lands in the record. PressureFieldLoaded carries the file tests: it writes the files and
// the prompt answers, calls SIZE with a bare record, makes a new record of the returned size and
// calls INIT on that, stopping early if SIZE fails. The tests then look up arrays and values by
// name in the record's special data, while two listings hold the messages and the prompts. The
// table and packing helpers are called directly, without a record.
constexpr int kPressureFieldScreen = 18, kPressureFieldAnswers = 42;
// The first two words have to match the unit that Files answers on and the unit that the screen
// listing captures. Units 66 and 67 are closed by number in ~Files, so a change here has to be
// made there too.
constexpr std::int32_t kPressureFieldLoaunt[8] = {
    kPressureFieldAnswers, kPressureFieldScreen, 66, 67, 68, 1, 1, 1000000};

// At or below the first row the interval is -1, at or beyond the last it is minus the row count,
// here -4, and the weight is 0 in both cases. Inside the table, a value equal to a row belongs to
// the interval that ends there: 1.0 gives interval 1 with weight 1, not interval 2 with weight 0.
TEST(PressureTables, ColumnIntervalAndWeight) {
    // column 2 of a 2 x 4 table: 0, 1, 3, 7
    const double tab[8] = {9, 0, 9, 1, 9, 3, 9, 7};
    struct Case {
        double x;
        int k;
        double w;
    };
    // The weight is the share of the upper row: 2.5 lies between 1 and 3, so (2.5 - 1) / 2 = 0.75,
    // and 6.0 lies between 3 and 7, so (6 - 3) / 4 = 0.75.
    for (const Case c : {Case{-1.0, -1, 0.0}, Case{0.0, -1, 0.0}, Case{0.5, 1, 0.5}, Case{1.0, 1, 1.0},
                         Case{2.5, 2, 0.75}, Case{6.0, 3, 0.75}, Case{7.0, -4, 0.0}, Case{9.0, -4, 0.0}}) {
        // Neither preset occurs among the expected results, so an output left unset fails the
        // check.
        int k = 99;
        double w = 99.0;
        // The two columns of a row lie side by side, so the stride is 2; the 9s in column 1 would
        // show up a read from the wrong column.
        ColIntWgt(c.x, tab, 2, 4, 2, k, w);
        EXPECT_EQ(k, c.k) << c.x;
        EXPECT_DOUBLE_EQ(w, c.w) << c.x;
    }
    // Nonzero presets, so that the zeros expected below prove both outputs are written even when
    // there are no rows.
    int k = 5;
    double w = 5.0;
    ColIntWgt(1.0, tab, 2, 0, 2, k, w); // an empty table
    EXPECT_EQ(k, 0);
    EXPECT_EQ(w, 0.0);
    const double flat[2] = {1.0, 1.0 + 1e-36}; // rows closer than 1e-35: weight 0
    ColIntWgt(1.0 + 0.5e-36, flat, 1, 2, 1, k, w);
    EXPECT_EQ(w, 0.0);
}

TEST(PressureTables, PackingInPlace) {
    double p[9] = {1, 2, 3, -1, -1, -1, -1, -1, -1};
    // The scalars occupy the words of the first vector: storing point 1 as 0, 0, 1 first would
    // destroy 2 and 3 before they were read. The result has to be as if they had been copied out
    // beforehand.
    PressVec(p, 3);
    EXPECT_EQ(std::vector<double>(p, p + 9), (std::vector<double>{0, 0, 1, 0, 0, 2, 0, 0, 3}));
    // two points, one step: vector then the scalar in word 6
    double q[12] = {1, 2, 3, 0, 0, 10, 4, 5, 6, 0, 0, 20};
    double e[2] = {};
    // Each point shrinks from six words to three, so the vector of point 2 moves from word 7 to
    // word 4 and its scalar, word 12, goes to the second word of e. The fourth and fifth words of
    // a point are dropped.
    PressSplit(q, e, 2, 1);
    EXPECT_EQ(std::vector<double>(q, q + 6), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(e[0], 10.0);
    EXPECT_EQ(e[1], 20.0);
}

// The files of a test: FILES are (name, text) pairs written for the test, ANSWER the prompt answers.
struct Files : AnswerUnit {
    std::vector<std::string> extra;
    Files(const std::vector<std::pair<std::string, std::string>>& files, const std::string& answer)
        : AnswerUnit(kPressureFieldAnswers, files[0].first, files[0].second, "p06_answers.txt", answer) {
        // Starts at 1 because the base class has been given the first file; the list must
        // therefore not be empty.
        for (std::size_t k = 1; k < files.size(); ++k) {
            std::ofstream(files[k].first, std::ios::binary) << files[k].second;
            extra.push_back(files[k].first);
        }
    }
    // Runs before the base destructor. The units are closed first, so that no file is removed
    // while still connected and the next test can use the same unit numbers.
    ~Files() {
        unit_close(66);
        unit_close(67);
        for (const std::string& f : extra) std::remove(f.c_str());
    }
};

// A type-6 record without ramp pairs and room for SIZE words of special data.
std::vector<double> record(int size) {
    // At least one word follows the eight header words, because r[8] holds the data size after
    // INIT. The SIZE call thus gets a record of 9 words.
    std::vector<double> r(8 + static_cast<std::size_t>(std::max(size, 1)), 0.0);
    r[0] = 6;
    r[2] = 10;
    r[6] = 20;
    return r;
}

// SIZE and INIT of a type-6 record on FILES and ANSWER.
struct PressureFieldLoaded {
    Listing listing, screen{kPressureFieldScreen, "screen"};
    std::vector<double> r;
    int size = 0, ierr = 0;
    PressureFieldLoaded(const std::vector<std::pair<std::string, std::string>>& files,
                        const std::string& answer) {
        // Local to the constructor: its destructor runs on the early return as well, so later
        // checks rest on the record and the listings, not on open files.
        Files f(files, answer);
        r = record(0);
        LOAI06(r.data(), "SIZE", size, kPressureFieldLoaunt, Listing::LPU, ierr);
        if (ierr != 0) return;
        r = record(size);
        // A separate variable, so that size keeps the value returned by SIZE for the checks.
        int init = 0;
        LOAI06(r.data(), "INIT", init, kPressureFieldLoaunt, Listing::LPU, ierr);
    }
    // The same storage is seen here as 32-bit words and by rw() as doubles. Both views start at
    // r[9], after the header and the size word, and have to keep a common start for the lookups by
    // name.
    std::int32_t* iw() { return reinterpret_cast<std::int32_t*>(r.data() + 9); }
    double* rw() { return r.data() + 9; }
    template <class T> std::vector<T> array(const char* name) {
        const Ref1<T> a = ar_ref<T>(iw(), rw(), name);
        return std::vector<T>(a.data(), a.data() + ar_len(iw(), name));
    }
    int value(const char* name) {
        int e = 0;
        return GTSTRU(ar_ref<std::int32_t>(iw(), rw(), "MSTRU").data(), name, Listing::LPU, e);
    }
};

// After the leading 1 come 7 points, 2 faces and 7 face entries, then one number per face, the
// coordinates and the face list. A negative entry closes its face: 1 2 -3 is a triangle, 4 5 6 -7
// a quadrilateral.
const std::string kSurface =
    "1 7 2 7\n1 2\n0 0 0  1 0 0  1 1 0  0 1 0\n2 0 0  2 1 0  3 0 0\n1 2 -3 4 5 6 -7\n";
const std::string kPressure = "2\n0.0 10.0\n1 2 3 4 5 6 7\n11 12 13 14 15 16 17\n";

TEST(PressureFiles, OldFormatSurfaceAndPressures) {
    PressureFieldLoaded g({{"p06_surface.txt", kSurface}, {"p06_pressure.txt", kPressure}},
                          "1\np06_surface.txt\np06_pressure.txt\n");
    ASSERT_EQ(g.ierr, 0) << g.listing.text();
    // 7*2*7 + 2 + 5*2 + 7 + 2*1 + 4*7 + 10001
    EXPECT_EQ(g.size, 10148);
    EXPECT_TRUE(g.screen.has("Give Format. (1: Old, 2: New)       :  Give Surface Geometry File Name     :  "
                             "Give Pressure File Name             :  "));
    EXPECT_TRUE(g.screen.has("\n\nRequired special Data space for Wave Load   6:    10148\n\n\n"));
    EXPECT_TRUE(g.screen.has("\n\nSpecial Data generated for FSI Pressure Loading\n\n\n"));
    EXPECT_EQ(g.r[8], 10148.0);
    // Start of each face in MMENC, with one word more for the end: face 1 has entries 1 to 3, face
    // 2 entries 4 to 7.
    EXPECT_EQ(g.array<std::int32_t>("MPMENC"), (std::vector<std::int32_t>{1, 4, 8}));
    EXPECT_EQ(g.array<std::int32_t>("MMENC"), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(g.array<std::int32_t>("MPART"), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(g.value("NSEL"), 2);
    EXPECT_EQ(g.value("NWMENC"), 7);
    EXPECT_EQ(g.value("NSTEP"), 2);
    EXPECT_EQ(g.value("NSNP"), 7);
    EXPECT_EQ(g.value("LWAVE2"), 67);
    EXPECT_EQ(g.array<double>("TIMS"), (std::vector<double>{0.0, 10.0}));
    // Components run fastest, then points, then steps: point p of step s starts at 3 * (7 * (s -
    // 1) + p - 1), which is 27 for point 3 of step 2.
    const std::vector<double> p = g.array<double>("PRESS");
    // point 3 of step 2 and point 7 of step 1 as vertical vectors
    EXPECT_EQ(std::vector<double>(p.begin() + 3 * (7 + 2), p.begin() + 3 * (7 + 3)),
              (std::vector<double>{0, 0, 13}));
    EXPECT_EQ(std::vector<double>(p.begin() + 18, p.begin() + 21), (std::vector<double>{0, 0, 7}));
    EXPECT_EQ(g.array<double>("TCOORD")[3 * 6], 3.0);
    // the old format has no elevations
    int e = 0;
    const double x[4] = {0.1, 0.1, 0.0, 9.81};
    EXPECT_EQ(SEALEV(5.0, g.r.data(), x, Listing::LPU, e), 0.0);
    EXPECT_EQ(e, 0);
}

// Point 6 gives only two coordinates, and the third is stored as 0. The times come from the names
// of the vector steps; the scalar steps carry none and are matched by step.
const std::string kVtf = "*VTF-1.00\n"
                         "*NODES 1\n4 0 0 0\n5 10 0 0\n6 0 10\n"
                         "*INDEXEDFACESET 1\n%NODES #1\n10 4 5 6\n"
                         "*GLVIEWGEOMETRY 1\n%ELEMENTS 1\n"
                         "*RESULTS 2\n%DIM 3\n%PER_NODE #1\n4 0 0 100\n5 0 0 200\n6 1 2 300\n"
                         "*RESULTS 3\n%DIM 3\n4 0 0 500\n5 0 0 600\n6 0 0 700\n"
                         "*RESULTS 12\n%DIM 1\n4 0.5\n5 1.0\n6 1.5\n"
                         "*RESULTS 13\n%DIM 1\n4 2.5\n5 3.0\n6 3.5\n"
                         "*GLVIEWVECTOR 1\n%NAME \"Pressure\"\n%STEP 1\n2\n%STEPNAME \"TIME 0.0\"\n"
                         "%STEP 2\n3\n%STEPNAME \"TIME 4.0\"\n"
                         "*GLVIEWSCALAR 2\n%NAME \"Elevation\"\n%STEP 1\n12\n%STEP 2\n13\n*END\n";

TEST(PressureFiles, VtfGeometryResultsAndElevation) {
    PressureFieldLoaded g({{"p06_field.vtf", kVtf}},
                          "3\np06_field.vtf\n"); // any answer but 1 is the VTF format
    ASSERT_EQ(g.ierr, 0) << g.listing.text();
    // 7*2*3 + 2 + 5*1 + 3 + 2*1 + 4*3 + 10001
    EXPECT_EQ(g.size, 10067);
    EXPECT_TRUE(g.screen.has("Give VTF Geometry & Pressure File   :  "));
    EXPECT_EQ(g.array<std::int32_t>("MNPEX"), (std::vector<std::int32_t>{4, 5, 6}));
    EXPECT_EQ(g.array<std::int32_t>("MELEX"), (std::vector<std::int32_t>{10}));
    // face 10 with points 4, 5, 6 is stored as 6, 5, 4 (internal 3, 2, 1)
    EXPECT_EQ(g.array<std::int32_t>("MMENC"), (std::vector<std::int32_t>{3, 2, 1}));
    EXPECT_EQ(g.array<std::int32_t>("MPMENC"), (std::vector<std::int32_t>{1, 4}));
    EXPECT_EQ(g.array<double>("TCOORD"), (std::vector<double>{0, 0, 0, 10, 0, 0, 0, 10, 0}));
    EXPECT_EQ(g.array<double>("TIMS"), (std::vector<double>{0.0, 4.0}));
    const std::vector<double> p = g.array<double>("PRESS");
    EXPECT_EQ(std::vector<double>(p.begin() + 6, p.begin() + 9), (std::vector<double>{1, 2, 300}));
    EXPECT_EQ(std::vector<double>(p.begin() + 15, p.begin() + 18), (std::vector<double>{0, 0, 700}));
    EXPECT_EQ(g.array<double>("ELV").size(), 6u);
    // Offset 4 is past the three points of step 1 and one more, hence point 5 of step 2.
    EXPECT_EQ(g.array<double>("ELV")[4], 3.0);
    int e = 0;
    // t 1 lies a quarter into the steps 0 .. 4: point 4 (nearest to the origin) 0.75*0.5 + 0.25*2.5
    const double near4[4] = {0.1, 0.2, -3.0, 9.81}, near5[4] = {9.0, 0.1, 0.0, 9.81};
    EXPECT_DOUBLE_EQ(SEALEV(1.0, g.r.data(), near4, Listing::LPU, e), 1.0);
    EXPECT_DOUBLE_EQ(SEALEV(1.0, g.r.data(), near5, Listing::LPU, e), 0.75 * 1.0 + 0.25 * 3.0);
    // exactly at the first or the last stored time, and outside them: no elevation
    for (const double t : {0.0, 4.0, -1.0, 5.0})
        EXPECT_EQ(SEALEV(t, g.r.data(), near4, Listing::LPU, e), 0.0);
    // A time without an elevation is an ordinary result and leaves the error code at 0.
    EXPECT_EQ(e, 0);
}

TEST(PressureFiles, FaultsOfTheFiles) {
    struct Case {
        const char* what;
        std::string text, answer;
        const char* line;
    };
    // Breaks off inside the face set, so that each case continues with its own face lines.
    const std::string vtf_head = "*VTF-1.00\n*NODES 1\n4 0 0 0\n5 10 0 0\n6 0 10 0\n*INDEXEDFACESET 1\n";
    const std::string vtf_tail = "*GLVIEWVECTOR 1\n%STEP 1\n2\n%STEPNAME \"TIME 0.0\"\n"
                                 "*GLVIEWSCALAR 1\n%STEP 1\n3\n";
    // The counts can be traced by hand: in "face list runs out", 4 header words, 9 coordinates and
    // 3 entries make 16 values, while the header's 4 entries call for 17. In "face walk beyond the
    // count", -3 has already closed the only face, so entry 4 is refused.
    const Case cases[] = {
        {"heading", "*VTF-2.00\n", "2\np06_bad.txt\n", "   Illegal File Heading: *VTF-2.00"},
        {"face of one point", vtf_head + "10 4\n" + vtf_tail, "2\np06_bad.txt\n",
         "   Illegal Elemet Type specified under part:       1"},
        {"parts out of order", vtf_head + "10 4 5 6\n*INDEXEDFACESET 3\n" + vtf_tail, "2\np06_bad.txt\n",
         "   Part ID vs counted parts conflict for ID:       3"},
        {"unknown face point", vtf_head + "10 4 5 9\n" + vtf_tail, "2\np06_bad.txt\n",
         "   Illegal Node Number specified under part:       1"},
        {"step 1001", vtf_head + "10 4 5 6\n*GLVIEWVECTOR 1\n%STEP 1001\n2\n", "2\np06_bad.txt\n",
         "   Max number of Steps Exceeded ! Limit is :    1000"},
        {"vector steps only", vtf_head + "10 4 5 6\n*GLVIEWVECTOR 1\n%STEP 1\n2\n%STEPNAME \"TIME 0\"\n",
         "2\np06_bad.txt\n", "   No of steps specified for scalar     :       0"},
        {"times falling",
         vtf_head + "10 4 5 6\n*GLVIEWVECTOR 1\n%STEP 1\n2\n%STEPNAME \"TIME 2\"\n%STEP 2\n2\n"
                    "%STEPNAME \"TIME 1\"\n*GLVIEWSCALAR 1\n%STEP 1\n3\n%STEP 2\n3\n",
         "2\np06_bad.txt\n", "   Step times missing or not rising at step:        2"},
        {"unknown result point", vtf_head + "10 4 5 6\n*RESULTS 2\n%DIM 3\n7 0 0 1\n" + vtf_tail,
         "2\np06_bad.txt\n", "   Nonexisting Node no Speficied:    7.00000    "},
        {"face walk beyond the count", "0 3 1 4\n0 0 0 1 0 0 0 1 0\n1 2 -3 -1\n",
         "1\np06_bad.txt\np06_pressure.txt\n", "   Illegal face entry        4:   -1.00000    "},
        {"point beyond the surface", "0 3 1 3\n0 0 0 1 0 0 0 1 0\n1 2 -4\n",
         "1\np06_bad.txt\np06_pressure.txt\n", "   Illegal face entry        3:   -4.00000    "},
        {"faces short of the count", "0 3 2 3\n0 0 0 1 0 0 0 1 0\n1 2 -3\n",
         "1\np06_bad.txt\np06_pressure.txt\n", "   Faces found:        1, given:        2"},
        {"face list runs out", "0 3 1 4\n0 0 0 1 0 0 0 1 0\n1 2 3\n", "1\np06_bad.txt\np06_pressure.txt\n",
         "   Too few values in the surface file: 16 of 17"},
        {"no answers", "", "", "  No format given (end of input)"},
        {"no file name", "", "1\n", "  No file name given (end of input)"},
    };
    for (const Case& c : cases) {
        PressureFieldLoaded g({{"p06_bad.txt", c.text}, {"p06_pressure.txt", kPressure}}, c.answer);
        EXPECT_LT(g.ierr, 0) << c.what;
        EXPECT_TRUE(g.listing.has(std::string(c.line) + "\n")) << c.what << "\n" << g.listing.text();
    }
    // a pressure file whose times do not rise is refused at INIT
    PressureFieldLoaded g(
        {{"p06_surface.txt", kSurface}, {"p06_pressure.txt", "2\n5.0 5.0\n1 2 3 4 5 6 7\n1 2 3 4 5 6 7\n"}},
        "1\np06_surface.txt\np06_pressure.txt\n");
    EXPECT_LT(g.ierr, 0);
    EXPECT_TRUE(g.listing.has("  Pressure file times not rising at step:        2\n")) << g.listing.text();
    // an unopenable name is asked for again
    PressureFieldLoaded h({{"p06_surface.txt", kSurface}, {"p06_pressure.txt", kPressure}},
                          "1\nno_such_file.txt\np06_surface.txt\np06_pressure.txt\n");
    EXPECT_EQ(h.ierr, 0) << h.listing.text();
    EXPECT_TRUE(h.screen.has("*** ERROR Opening File:no_such_file.txt\n      Try once more !\n"));
}

} // namespace
} // namespace zerin::test
