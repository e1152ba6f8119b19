// Wind load types 20 and 21: the special-data length and layout of a pre-generated wind field (with a
// small binary wind file written here), the answers to its questions, the rotation matrix, and the
// defaults of the wind profile sub-types, and a hand-written grid wind file read and interpolated.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "loads/sea/answer_unit.hpp"
#include "loads/wind/wind_load_types.hpp"
#include "loads/wind/wind_models.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"

namespace zerin::test {
namespace {

using testing::Listing;

constexpr int kWindFieldScreen = 18, kWindFieldAnswers = 43;
constexpr std::int32_t kWindFieldLoaunt[8] = {
    kWindFieldAnswers, kWindFieldScreen, 66, 67, 68, 10, 20, 1000000};

// A wind file of NY x NZ grid points (two records of 12 NY NZ bytes) and the answers on kAnswers.
std::string wind_file_bytes(int ny, int nz) {
    std::vector<float> rec(static_cast<std::size_t>(6 * ny * nz), 0.0f);
    rec[0] = 12.5f; // Umean
    rec[15] = float(ny), rec[16] = float(nz), rec[17] = 2.0f, rec[18] = 3.0f;
    rec[19] = 0.01f, rec[20] = 0.51f, rec[21] = 64.0f;
    return std::string(reinterpret_cast<const char*>(rec.data()), rec.size() * sizeof(float));
}
struct WindFiles : AnswerUnit {
    WindFiles(int ny, int nz, const std::string& answer)
        : AnswerUnit(kWindFieldAnswers, "wind_test_field.bin", wind_file_bytes(ny, nz),
                     "wind_test_answers.txt", answer) {}
    ~WindFiles() {
        // the set-up keeps both files open on units of its own
        for (const char* name : {"wind_test_field.bin", "winnodes.bin"}) {
            const FileInfo f = file_inquire(name);
            if (f.opened) unit_close(f.unit);
        }
        std::remove("winnodes.bin");
    }
};

// LOAI20 sized on R, which is then rebuilt with room for the special data and set up; false (the
// listing holding why) when either message fails.
bool size_and_init(std::vector<double>& r, std::vector<double> (*rebuild)(int), int& size) {
    int ierr = 0;
    LOAI20(r.data(), "SIZE", size, kWindFieldLoaunt, Listing::LPU, ierr);
    if (ierr != 0) return false;
    r = rebuild(size);
    int init = 0;
    LOAI20(r.data(), "INIT", init, kWindFieldLoaunt, Listing::LPU, ierr);
    return ierr == 0;
}

// A type-20 record for M = 10 elements with the twelve parameters 1 .. 12 and one pair (13, 14).
std::vector<double> wind_record(int size) {
    std::vector<double> r(8 + 2 + static_cast<std::size_t>(std::max(size, 10)), 0.0);
    r[0] = 20, r[1] = 10, r[2] = 20, r[3] = 14;
    for (int k = 1; k <= 14; ++k) r[3 + k] = k;
    return r;
}

TEST(WindField, LengthsAndLayout) {
    {
        Listing listing, screen(kWindFieldScreen, "screen");
        WindFiles f(10, 10, "n\n");
        std::vector<double> r = wind_record(0);
        int size = 0;
        ASSERT_TRUE(size_and_init(r, wind_record, size)) << listing.text();
        EXPECT_EQ(size, 96 * 10 + 15 + 65); // h = (3 * 10 + 1) / 2 = 15
        EXPECT_TRUE(screen.has("Required special Data space for Wind Load  20:   1040"));
        // one pair: js = 11; the record keeps X(1), X(2), no ramp and the pair
        const double* s = r.data() + 9; // s[k] is S(k)
        EXPECT_EQ(r[3], 2.0);
        EXPECT_EQ(r[6], -1.0);
        EXPECT_EQ(r[7], 1.0);
        EXPECT_EQ(r[8], 13.0);
        EXPECT_EQ(r[9], 14.0);
        EXPECT_EQ(s[1], 1040.0);
        EXPECT_EQ(s[2], 11 + 11);
        EXPECT_EQ(s[4], 11 + 65);
        EXPECT_EQ(s[9], 11 + 65 + 15 + 60 + 140 + 700);
        EXPECT_EQ(s[16], 3.0);
        EXPECT_EQ(s[29], 8.0);
        EXPECT_EQ(s[22], 1.0); // no dynamics: fmin 0, fmax 1
        EXPECT_EQ(s[23], -1.0);
        EXPECT_EQ(s[65], 0.0);
    }
    {
        Listing listing, screen(kWindFieldScreen, "screen");
        WindFiles f(10, 10, "yes\nwind_test_field.bin\nyes\n");
        std::vector<double> r = wind_record(0);
        int size = 0;
        ASSERT_TRUE(size_and_init(r, wind_record, size)) << listing.text();
        EXPECT_EQ(size, 1040 + 360); // the larger of 12 M = 120 and 3 (100 + 20)
        const double* s = r.data() + 9;
        EXPECT_EQ(s[61], 0.0); // "yes" is not "y"
        EXPECT_EQ(s[65], 1.0);
        EXPECT_EQ(s[43], 10.0);
        EXPECT_EQ(s[56], 1200.0);
        EXPECT_EQ(s[57], 12.5);
        EXPECT_NEAR(s[22], 1.0 / 0.5, 1e-5);
        EXPECT_NEAR(s[23], 63.0 / 0.5, 1e-4);
        // both files stay open on units of their own, not on the wave units, kept in S(58), S(59)
        const FileInfo field = file_inquire("wind_test_field.bin"), nodes = file_inquire("winnodes.bin");
        EXPECT_TRUE(field.opened && nodes.opened);
        EXPECT_EQ(s[58], field.unit);
        EXPECT_EQ(s[59], nodes.unit);
        EXPECT_NE(field.unit, 66);
        EXPECT_NE(nodes.unit, 67);
        EXPECT_NE(field.unit, nodes.unit);
    }
}

TEST(WindField, GridPointLimitsAndAnswers) {
    struct Case {
        int ny, nz;
        std::string answers;
        bool size_ok, init_ok;
        double acc;
        std::string want;
    } const cases[] = {
        {2, 4, "y\nwind_test_field.bin\ny\n", true, true, 1.0, ""},
        {7, 1, "y\nwind_test_field.bin\ny\n", false, false, 0.0,
         "  WINDFIELD requier that ny*nz in the pregenerated          wind file is equal to or greater than "
         "8."},
        {70, 10, "Y\nwind_test_field.bin\nY  \n", true, true, 1.0, ""},
        {701, 1, "y\nwind_test_field.bin\nn\n", true, false, 0.0,
         "  WINDFIELD requier that ny*nz in the pregenerated          wind file is less than 700."},
        {2, 4, "", false, false, 0.0, "  No answer to the dynamic wind question (end of input)"},
    };
    for (const Case& c : cases) {
        Listing listing, screen(kWindFieldScreen, "screen");
        WindFiles f(c.ny, c.nz, c.answers);
        std::vector<double> r = wind_record(0);
        int size = 0;
        const bool ok = size_and_init(r, wind_record, size);
        EXPECT_EQ(size > 0, c.size_ok) << c.ny << listing.text();
        EXPECT_EQ(ok, c.init_ok) << c.ny << listing.text();
        if (ok) {
            EXPECT_EQ(r[9 + 61], c.acc) << c.ny;
        }
        if (!c.want.empty()) {
            EXPECT_TRUE(listing.has("  *** ERROR IN LOAI20 ***\n" + c.want)) << listing.text();
        }
    }
}

TEST(WindField, RotationMatrix) {
    double t[9];
    ROTMAT(0.0, 0.0, 90.0, t);
    // x turns into y: the first column is (0, 1, 0)
    EXPECT_NEAR(t[0], 0.0, 1e-7);
    EXPECT_NEAR(t[1], 1.0, 1e-12);
    EXPECT_NEAR(t[3], -1.0, 1e-12);
    EXPECT_NEAR(t[8], 1.0, 1e-12);
    ROTMAT(0.005, 0.0, 0.005, t);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(t[k], identity[k]);
    // 120 degrees about (1, 1, 1) carries x to y
    const double a = 120.0 / std::sqrt(3.0);
    ROTMAT(a, a, a, t);
    EXPECT_NEAR(t[0], 0.0, 1e-6);
    EXPECT_NEAR(t[1], 1.0, 1e-6);
    EXPECT_NEAR(t[2], 0.0, 1e-6);
}

TEST(WindProfiles, DefaultsOfTheSubTypes) {
    // R(1) 21, R(2) the sub-type, R(3) on the input values V(3) ...
    auto record = [](double t, std::initializer_list<std::pair<int, double>> v) {
        std::vector<double> r(20, 0.0);
        r[0] = 21, r[1] = t;
        for (const auto& [k, x] : v) r[static_cast<std::size_t>(k - 1)] = x;
        return r;
    };
    Listing listing, screen(kWindFieldScreen, "screen");
    int size = 0, ierr = 0;
    std::vector<double> r = record(-2, {{6, 5.0}, {8, 1.2}, {10, 5.0}});
    LOAI21(r.data(), "SIZE", size, kWindFieldLoaunt, nullptr, Listing::LPU, ierr);
    EXPECT_EQ(size, 11);
    LOAI21(r.data(), "INIT", size, kWindFieldLoaunt, nullptr, Listing::LPU, ierr);
    EXPECT_EQ(r[8], 0.14000000059604645);
    EXPECT_EQ(r[10], 10.0); // E = V(10) - V(6) = 0: 10
    EXPECT_EQ(r[9], 11.0);
    EXPECT_EQ(r[7], 1.2);
    r = record(-2, {{6, 5.0}, {9, 0.2}, {10, -2000000.0}});
    LOAI21(r.data(), "INIT", size, kWindFieldLoaunt, nullptr, Listing::LPU, ierr);
    EXPECT_EQ(r[10], 10.0);
    EXPECT_EQ(r[8], 0.2);
    EXPECT_EQ(r[7], 1.2929999828338623); // no density: the four-byte 1.293
    r = record(-33, {{6, 2.0}, {10, 32.0}, {12, 7.0}, {13, 8.0}, {14, 9.0}});
    LOAI21(r.data(), "SIZE", size, kWindFieldLoaunt, nullptr, Listing::LPU, ierr);
    EXPECT_EQ(size, 15);
    LOAI21(r.data(), "INIT", size, kWindFieldLoaunt, nullptr, Listing::LPU, ierr);
    EXPECT_EQ(r[10], 30.0);
    EXPECT_EQ(r[11], 15.0);
    EXPECT_EQ(r[12], 7.0);
    EXPECT_EQ(r[14], 9.0);
    r = record(-31, {{11, 4.0}, {15, 5.0}});
    LOAI21(r.data(), "INIT", size, kWindFieldLoaunt, nullptr, Listing::LPU, ierr);
    EXPECT_EQ(size, 16);
    EXPECT_EQ(r[11], 4.0);
    EXPECT_EQ(r[15], 5.0);
    r = record(-22, {});
    LOAI21(r.data(), "INIT", size, kWindFieldLoaunt, nullptr, Listing::LPU, ierr);
    EXPECT_EQ(r[8], 0.10999999940395355);
    EXPECT_EQ(ierr, 0) << listing.text();
    // a sub-type without a layout is refused
    r = record(-5, {});
    LOAI21(r.data(), "SIZE", size, kWindFieldLoaunt, nullptr, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(listing.has("  *** ERROR IN LOAI21 ***\n  Illegal Wind Profile Type :         -5\n"));
}

// A 2 x 2 x 2 grid wind file: x uniform 0 .. 10, y listed (0, 10), z uniform 0 .. 20; instants 0 and
// 10; a mean field (5, 0, 0) everywhere and wind vectors: node (1, 1, 1) (1, 2, 3) at 0 and (5, 6, 7)
// at 10, node (2, 2, 2) (-1, 0, 0) then (-3, 0, 0), the others 0. EXTRA goes before the data.
std::string grid_wind_text(const std::string& code = "11", const std::string& extra = "") {
    auto field = [](const std::string& first, const std::string& last) {
        std::string t = first;
        for (int k = 0; k < 6; ++k) t += " 0 0 0";
        return t + " " + last + "\n";
    };
    std::string mean;
    for (int k = 0; k < 8; ++k) mean += " 5 0 0";
    std::string t =
        "' grid wind file for the tests\nGWF TYPE 33\nGWF KEY SIZE 2 2 2 2 " + code + "\n" + extra;
    t += "GWF GRID X CONST 0 10\nGWF GRID Y FREE 0 10\nGWF GRID Z CONST 0 20\n";
    if (code.size() == 2 && code[0] == '1') t += "GWF MEAN\n" + mean + "\n";
    t += "GWF TIME 0\n";
    if (code.back() == '1') t += "GWF WIND " + field("1 2 3", "-1 0 0");
    t += "GWF TIME 10\n";
    if (code.back() == '1') t += "GWF WIND " + field("5 6 7", "-3 0 0");
    return t + "GWF END\n";
}

// A grid wind record (sub-type -3, no mean direction, origin and lowest level 0, air 1.25) read from
// TEXT through SIZE and INIT.
struct GridWind {
    Listing listing, screen{kWindFieldScreen, "screen"}, tty{6, "tty"};
    std::vector<double> r;
    int size = 0, ierr = 0;
    explicit GridWind(const std::string& text) {
        AnswerUnit f(kWindFieldAnswers, "gwf_wind_test.txt", text, "gwf_wind_answers.txt",
                     "gwf_wind_test.txt\n");
        r = record(0);
        LOAI21(r.data(), "SIZE", size, kWindFieldLoaunt, nullptr, Listing::LPU, ierr);
        if (ierr != 0) return;
        r = record(size);
        int init = 0;
        LOAI21(r.data(), "INIT", init, kWindFieldLoaunt, nullptr, Listing::LPU, ierr);
    }
    static std::vector<double> record(int size) {
        std::vector<double> r(10 + static_cast<std::size_t>(std::max(size, 11)), 0.0);
        r[0] = 21, r[1] = -3, r[7] = 1.25;
        return r;
    }
    double S(int k) const { return r[static_cast<std::size_t>(8 + k)]; }
};

TEST(GridWindFile, ReadsTheFileAndInterpolatesTheWindInTime) {
    GridWind g(grid_wind_text());
    ASSERT_EQ(g.ierr, 0) << g.listing.text();
    // 3*8 mean words, 3*8*2 wind words, 2 times, 3 + 3 + 3 coordinate words, 182 more
    EXPECT_EQ(g.size, 24 + 48 + 2 + 2 + 2 + 2 + 182);
    EXPECT_EQ(g.S(1), g.size);
    EXPECT_EQ(g.r[9], g.size);
    EXPECT_EQ(g.S(7), 79 + 24);
    EXPECT_EQ(g.S(8), 79 + 24 + 48);
    EXPECT_EQ(g.S(22), 0.0);
    EXPECT_EQ(g.S(23), 10.0);
    EXPECT_EQ(g.S(43), 2);
    EXPECT_EQ(g.S(47), 121); // x and z uniform, y listed
    EXPECT_EQ(g.S(49), 0);   // no COO record: identity
    EXPECT_EQ(g.S(72), 1);
    EXPECT_EQ(g.S(73), 1);
    EXPECT_EQ(g.r[7], 1.25); // the input values stay
    EXPECT_TRUE(g.tty.has(" iMean  :      1\n iWinVec:      1\n iGridTy:    121\n T1     :      0.0\n"))
        << g.tty.text();
    // node (1, 1, 1) at t 2.5: a quarter of the way from (1, 2, 3) to (5, 6, 7)
    const double p1[3] = {0.0, 0.0, 1.0}, p2[3] = {10.0, 10.0, 20.0};
    double u[3] = {0.0, 0.0, 0.0};
    int e = 0;
    LOA_2110(2.5, p1, g.r.data(), "TOTAL ", u, 0.0, 0, e);
    EXPECT_EQ(e, 0);
    EXPECT_DOUBLE_EQ(u[0], 2.0);
    EXPECT_DOUBLE_EQ(u[1], 3.0);
    EXPECT_DOUBLE_EQ(u[2], 4.0);
    // the far corner at t 7.5: -1 + 0.75 (-3 + 1) = -2.5; its mean field (5, 0, 0)
    LOA_2110(7.5, p2, g.r.data(), "TOTAL ", u, 0.0, 0, e);
    EXPECT_DOUBLE_EQ(u[0], -2.5);
    LOA_2110(7.5, p2, g.r.data(), "MEAN  ", u, 0.0, 0, e);
    EXPECT_DOUBLE_EQ(u[0], 5.0);
    EXPECT_EQ(e, 0);
}

TEST(GridWindFile, LayoutByCodeTransformationAndLimits) {
    // a mean field only: 3*8 words for it, none for wind vectors
    GridWind mean(grid_wind_text("10"));
    ASSERT_EQ(mean.ierr, 0) << mean.listing.text();
    EXPECT_EQ(mean.S(7), 79 + 24);
    EXPECT_EQ(mean.S(8), 79 + 24);
    // wind vectors only (iCode 1): none for the mean field
    GridWind wind(grid_wind_text("1"));
    ASSERT_EQ(wind.ierr, 0) << wind.listing.text();
    EXPECT_EQ(wind.S(7), 79);
    EXPECT_EQ(wind.S(8), 79 + 48);
    EXPECT_EQ(wind.S(72), 0);
    // COO: the identity with zero origin is no transformation; an origin 1e-5 off is one
    GridWind same(grid_wind_text("11", "GWF KEY COO 1 0 0 0 1 0 0 0 1 0 0 0\n"));
    EXPECT_EQ(same.S(49), 0) << same.listing.text();
    GridWind moved(grid_wind_text("11", "GWF KEY COO 1 0 0 0 1 0 0 0 1 0 1e-5 0\n"));
    EXPECT_EQ(moved.S(49), 1) << moved.listing.text();
    EXPECT_EQ(moved.S(41), 1e-5);
    GridWind few(grid_wind_text("11", "GWF KEY COO 1 0 0 0 1 0 0 0 1 0 0\n"));
    EXPECT_EQ(few.ierr, -1);
    EXPECT_TRUE(few.listing.has(
        "  *** ERROR IN LOAI21a ***\n\n  Too few parameters specified under KeyData:         14\n"))
        << few.listing.text();
    // 10 000 grid points accepted, 10 001 refused
    const std::string head = "GWF TYPE 33\nGWF KEY SIZE ";
    {
        Listing listing, tty(6, "tty"), screen(kWindFieldScreen, "screen");
        AnswerUnit f(kWindFieldAnswers, "gwf_wind_big.txt", head + "100 100 1 1 1\n", "gwf_wind_answers.txt",
                     "gwf_wind_big.txt\n");
        std::vector<double> r = GridWind::record(0);
        int size = 0, ierr = 0;
        LOAI21(r.data(), "SIZE", size, kWindFieldLoaunt, nullptr, Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0) << listing.text();
        EXPECT_EQ(size, 30000 + 1 + 100 + 100 + 1 + 182);
    }
    GridWind big(head + "73 137 1 1 1\n"); // 10 001 points
    EXPECT_EQ(big.ierr, -1);
    EXPECT_TRUE(big.listing.has(
        "  *** ERROR IN LOAI21a ***\n\n  Too many gridpoints (nX*nY*nZ). Max is    :      10000\n"))
        << big.listing.text();
    // a wrong format type, and no answer at the prompt: errors, no loop
    GridWind wave(std::string("GWF TYPE 132\n"));
    EXPECT_EQ(wave.ierr, -1);
    EXPECT_TRUE(wave.listing.has("  *** ERROR IN LOAI21 ***")) << wave.listing.text();
    {
        Listing listing, screen(kWindFieldScreen, "screen");
        AnswerUnit f(kWindFieldAnswers, "gwf_wind_none.txt", "", "gwf_wind_answers.txt", "");
        std::vector<double> r = GridWind::record(0);
        int size = 0, ierr = 0;
        LOAI21(r.data(), "SIZE", size, kWindFieldLoaunt, nullptr, Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_TRUE(listing.has("  No Grid Wind File given (end of input)")) << listing.text();
    }
}

} // namespace
} // namespace zerin::test
