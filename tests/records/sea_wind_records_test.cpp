// Sea-state, wind, CFD-section and riser records and the fluid-coupling set-up, on hand-built
// record stores.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/listing.hpp"
#include "../support/record_store_util.hpp"
#include "../support/vector_views.hpp"
#include "records/fluid_coupling.hpp"
#include "records/sea_records.hpp"
#include "records/wind_records.hpp"

namespace zerin {
namespace {

using testing::view_of;

using testing::Listing;
using testing::ListingAndScreen;
using testing::RecordStoreBuilder;
using I = std::vector<std::int32_t>;
using R = std::vector<double>;
using Records = std::vector<std::pair<std::string, R>>;

constexpr int kNel = 4, kNnp = 3;
constexpr int kUnits[7] = {5, 6, 66, 67, 68, kNel, kNnp};

// The wave-load list of NLDCS cases from RECORDS, with room for ROOM words.
struct Sea {
    I mexloa{1, 2, 3}, mpmpwl = I(4, 0), mpwalo = I(20, 0);
    R walopr;
    R tcoord{0, 0, -30, 0, 0, -80, 0, 0, 5}; // lowest node at z = -80
    SeaState out;
    int ierr = 0;
    int run(const Records& records, int nldcs = 2, double zmud = -1e7, std::size_t room = 4000) {
        RecordStoreBuilder s;
        for (const auto& [kw, v] : records) s.add(kw, v);
        walopr.assign(room, -1.0);
        ierr = 0;
        Pro_Wave(s.view(), nldcs, mexloa.data(), mpmpwl.data(), mpwalo.data(),
                 static_cast<int>(mpwalo.size()), walopr.data(), static_cast<std::int64_t>(walopr.size()), 1,
                 kUnits, tcoord.data(), zmud, out, Listing::LPU, ierr);
        return ierr;
    }
    // Words FROM .. TO (1-based) of entry K.
    R entry(int k, int from, int to) const {
        const double* r = walopr.data() + mpwalo[k - 1] - 1;
        return R(r + from - 1, r + to);
    }
};

R wave(double lc, double type, double height, double period, double phase = 0.0) {
    return {lc, type, height, period, 30.0, phase, 0.0, 100.0};
}

TEST(SeaRecords, WaveAmplitudesAndEntries) {
    Listing out;
    Sea s;
    ASSERT_EQ(s.run({{"WAVEDATA", wave(1, 1, 10, 9, 90)},
                     {"WAVEDATA", wave(1, 1, 4, 12)},
                     {"WAVEDATA", wave(2, 1, 12, 11)}}),
              0)
        << out.text();
    // case 1: 5 + 2 = 7 is the largest sum; case 2: 6
    EXPECT_DOUBLE_EQ(s.out.AmpMax, 7.0);
    EXPECT_DOUBLE_EQ(s.out.CrestMax, 14.0);
    EXPECT_DOUBLE_EQ(s.out.WavPerMx, 12.0);
    EXPECT_DOUBLE_EQ(s.out.SurLev, 0.0);
    EXPECT_DOUBLE_EQ(s.out.Z_botm, -100.0);
    EXPECT_DOUBLE_EQ(s.out.Z_OVTMOM, -100.0); // no mud level: the sea bottom
    // entries of 2 np + 9 + ns = 9 words; case 1 holds entries 1, 2 and case 2 entry 3
    EXPECT_EQ(I(s.mpmpwl.begin(), s.mpmpwl.begin() + 3), (I{1, 3, 4}));
    EXPECT_EQ(I(s.mpwalo.begin(), s.mpwalo.begin() + 4), (I{1, 10, 19, 28}));
    // type, amplitude (half the height), period, direction, phase 90 degrees = pi/2 radians turned by
    // the Airy INIT's -1.570796 into the phase of the sine form, level, depth
    const R head = s.entry(1, 1, 9);
    EXPECT_EQ(R(head.begin(), head.begin() + 4), (R{1, 5, 9, 30}));
    EXPECT_NEAR(head[4], std::acos(0.0) - 1.570796, 1e-6);
    EXPECT_EQ(R(head.begin() + 5, head.end()), (R{0, 100, 0, 0})); // np 0, special count 0
}

TEST(SeaRecords, SpectralWaveCountsTwoPointTwoAmplitudes) {
    // the sum of amplitudes counts 2.2 for a spectral sea before its INIT, which refuses a spectrum
    // without components
    Listing out;
    Sea s;
    EXPECT_EQ(s.run({{"WAVEDATA", wave(1, 8, 10, 15)}}, 1), -1);
    EXPECT_NEAR(s.out.AmpMax, 11.0, 1e-12);
    EXPECT_EQ(s.out.IpIrrwIW, 0);
    EXPECT_TRUE(
        out.has("  *** ERROR IN LOAI08a ***\n  Number of frequencies :          0\n\n"
                "  *** ERROR IN LOAI08 ***\n\n  *** ERROR IN LOAINI ***\n\n  *** ERROR IN Pro_Wave ***\n"))
        << out.text();
    // an irregular wave (type 7) with one pair: the record is copied with its special data at
    // 2 x 1 + 9 = 11, then refused by the INIT (it was never sized: no special-data space)
    Sea t;
    R irregular = wave(1, 7, 6, 10);
    irregular.insert(irregular.end(), {1, 0.5, 2.0});
    EXPECT_EQ(t.run({{"WAVEDATA", irregular}}, 1), -1);
    EXPECT_EQ(t.entry(1, 8, 11), (R{1, 0.5, 2.0, 0}));
    EXPECT_TRUE(out.has("  *** ERROR IN LOAI07 ***\n\n  Special Data Space     :          0\n"))
        << out.text();
}

TEST(SeaRecords, NoSeaRecords) {
    struct Case {
        double zmud, zovt;
    } cases[] = {{-50.0, -50.0}, {-2e6, -80.0}}; // the mud level, else the lowest node
    for (const Case& c : cases) {
        Listing out;
        Sea s;
        ASSERT_EQ(s.run({}, 2, c.zmud), 0);
        EXPECT_EQ(s.out.SurLev, -9.9e35);
        EXPECT_EQ(s.out.AmpMax, -9.9e35);
        EXPECT_EQ(s.out.WavPerMx, -9.9e35);
        EXPECT_EQ(s.out.Z_botm, 0.0);
        EXPECT_EQ(s.out.CurrDir, 0.0);
        EXPECT_EQ(s.out.IpIrrwIW, 0);
        EXPECT_EQ(s.out.Z_OVTMOM, c.zovt);
        EXPECT_EQ(I(s.mpmpwl.begin(), s.mpmpwl.begin() + 3), (I{1, 1, 1}));
        EXPECT_EQ(s.mpwalo[0], 1);
    }
}

TEST(SeaRecords, CurrentProfileReversed) {
    Listing out;
    Sea s;
    ASSERT_EQ(s.run({{"CURRENT", {1, 7, 30, 2, 100, 0, 1, -50, 0.5}}}, 1), 0) << out.text();
    // head, the two pairs reversed, then empty history, field and direction parts: 2*2 + 11 words
    EXPECT_EQ(s.entry(1, 1, 15), (R{1001, 7, 0, 30, 0, 2, 100, 2, -50, 0.5, 0, 1, 0, 0, 0}));
    EXPECT_EQ(s.mpwalo[1], 16);
    EXPECT_DOUBLE_EQ(s.out.CurrDir, 30.0);
    EXPECT_DOUBLE_EQ(s.out.Z_botm, -98.0);
}

TEST(SeaRecords, CurrentWithSharedParts) {
    Listing out;
    Sea s;
    ASSERT_EQ(s.run({{"CURRHIST", {0, 0, 10, 1}},
                     {"CURDIROF", {0, 90, -50, 45}},
                     {"CURFIELD", {7, 1, 2, 0.3, 0.4, 99}},
                     {"CURRENT", {1, 7, 30, 0, 100, 0, 1}}},
                    1),
              0)
        << out.text();
    // np 1, nh 2, nf 1 x 2 + 3 = 5, nd 2: 2 + 4 + 5 + 4 + 11 = 26 words
    EXPECT_EQ(s.mpwalo[1], 27);
    const double deg = 57.29578;
    const R want{1001, 7,   0,        30, 0,       0,   100, 1, 0, 1, // head, profile
                 2,    0,   0,        10, 1,                          // history of CURRHIST
                 5,    7,   1,        2,  0.3,     0.4,               // the field, its first 1 x 2 + 3 values
                 2,    -50, 45 / deg, 0,  90 / deg};                  // directions reversed, radians
    const R got = s.entry(1, 1, 26);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << "word " << i + 1;
}

TEST(SeaRecords, RefusedRecords) {
    const R hist1999(1999, 1.0), hist2000(2000, 1.0);
    R wave12 = wave(1, 1, 10, 9), wave13;
    wave12.insert(wave12.end(), {2, 1, 1, 2}); // np 2 and three of its four pair values: 12 values
    wave13 = wave12;
    wave13.push_back(2); // 13 = 2 np + 9 values
    struct Case {
        Records records;
        std::string lines; // "" for a record that passes
    } cases[] = {
        {{{"CURRHIST", hist1999}}, ""},
        {{{"CURRHIST", hist2000}},
         "   Error during read of *CURRHIST*  input: \n   Number of points exceeds max of  :        999\n"},
        {{{"CURRHIST", {0, 0, 10, 1}}, {"CURRENT", {1, 7, 30, 0, 100, 0, 1, 99999, 0, 1}}},
         "   Error during read of \"CURRENT \" input \n   Current History Doubly Defined !\n"},
        {{{"CURRENT", {1, 7, 30, 0}}}, "   Too few parameters given      :          4\n"},
        {{{"WAVEDATA", wave12}},
         "   Error during read of *WAVEDATA*  input: \n   Too few parameters given      :         12\n"},
        {{{"WAVEDATA", wave13}}, ""},
        {{{"FLUIDINT", {1, 2, 3, 4}}}, "   Too few parameters given      :          4\n"},
        {{{"CURFIELD", {7, 2, 2, 1, 1, 1}}},
         "   Too few parameters given      :          6\n"}, // needs 2 x 2 + 3
    };
    for (const Case& c : cases) {
        Listing out;
        Sea s;
        const int ierr = s.run(c.records, 1);
        if (c.lines.empty()) {
            EXPECT_EQ(ierr, 0) << out.text();
            continue;
        }
        EXPECT_EQ(ierr, -1) << c.lines;
        EXPECT_TRUE(out.has("  *** ERROR IN Pro_Wave ***\n")) << out.text();
        EXPECT_TRUE(out.has(c.lines)) << out.text();
    }
}

TEST(SeaRecords, ListStaysInsideItsBooking) {
    Listing out;
    Sea s;
    // two entries of 9 words do not fit in 17
    EXPECT_EQ(s.run({{"WAVEDATA", wave(1, 1, 10, 9)}, {"WAVEDATA", wave(1, 1, 4, 9)}}, 1, -1e7, 17), -1);
    EXPECT_TRUE(out.has("  *** ERROR IN Pro_Wave ***\n")) << out.text();
}

TEST(SeaRecords, FluidInteractionEntry) {
    Listing out;
    Sea s;
    // the direct option: the entry's head, then the length and the three wave-file units
    ASSERT_EQ(s.run({{"FLUIDINT", {2, 1, 3, 4, 5}}}, 2), 0) << out.text();
    EXPECT_EQ(s.entry(1, 1, 12), (R{10, kNel, kNnp, 1, 3, 4, 5, 0, 10, double(kUnits[2]), double(kUnits[3]),
                                    double(kUnits[4])}));
    // a surface option needs the surface file that the sizing pass reads: refused without it
    EXPECT_EQ(s.run({{"FLUIDINT", {2, 2, 3, 4, 5}}}, 2), -1);
    EXPECT_EQ(s.entry(1, 1, 8), (R{10, kNel, kNnp, 2, 3, 4, 5, 0}));
    EXPECT_TRUE(out.has("  No Surface Geometry File read for the coupling\n")) << out.text();
}

// -- wind --

struct Wind {
    I mexloa{1, 2}, mpmpwilo = I(3, 0), mpwilo = I(10, 0), mexhst{3, 7, 9};
    R wilopr = R(200, -1.0);
    WindSwitches out;
    int run(const Records& records, int nldcs = 1) {
        RecordStoreBuilder s;
        for (const auto& [kw, v] : records) s.add(kw, v);
        int ierr = 0;
        Pro_Wind(s.view(), nldcs, view_of(mexloa), view_of(mpmpwilo), view_of(mpwilo),
                 static_cast<int>(mpwilo.size()), view_of(wilopr), static_cast<std::int64_t>(wilopr.size()),
                 1, Ref1<const std::int32_t>(kUnits, 7, "IUNITS"), view_of(mexhst), 3, out, Listing::LPU,
                 ierr);
        return ierr;
    }
};

TEST(WindRecords, FieldEntries) {
    {
        ListingAndScreen units;
        Wind w;
        EXPECT_EQ(w.run({{"WINDFIEL", {1, -2, 1, 2, 3, 4, 5, 6}}}), -1);
        EXPECT_NE(units.listing().find("   Error during read of *WINDFIEL*  input: \n"
                                       "   Too few parameters given      :          8\n"),
                  std::string::npos)
            << units.listing();
    }
    {
        ListingAndScreen units;
        Wind w;
        // the entry of a grid wind field is built, then its INIT refuses it: no file was sized
        EXPECT_EQ(w.run({{"WINDFIEL", {1, -3, 1, 2, 3, 4, 5, 6, 7}}}), -1);
        EXPECT_EQ(R(w.wilopr.begin(), w.wilopr.begin() + 11), (R{21, -3, 1, 2, 3, 4, 5, 6, 7, 0, 0}));
        EXPECT_NE(units.listing().find("  No Grid Wind File was read when the record was sized\n\n"
                                       "  *** ERROR IN LOAI21 ***\n\n  *** ERROR IN LoaIni_Wind ***\n\n"
                                       "  *** ERROR IN Pro_Wind ***\n"),
                  std::string::npos)
            << units.listing();
        EXPECT_EQ(w.out.iWindDef, 1);
    }
    {
        ListingAndScreen units;
        Wind w;
        // 20, NEL, NNP, n - 1, values 2 .. 5, then the INIT of the wind field refuses it: fewer than the
        // twelve parameters
        EXPECT_EQ(w.run({{"WINDFIEL", {1, 0, 20, 0.1, 0}}}), -1);
        EXPECT_EQ(R(w.wilopr.begin(), w.wilopr.begin() + 8), (R{20, kNel, kNnp, 4, 0, 20, 0.1, 0}));
        EXPECT_NE(units.listing().find("  *** ERROR IN LOAI20 ***\n  Too few values given   :          4\n"),
                  std::string::npos)
            << units.listing();
        EXPECT_EQ(units.screen(), "");
    }
}

TEST(WindRecords, Histories) {
    struct Case {
        Records records;
        int x, y, z;
    } cases[] = {
        {{{"WINDHIST", {1, 7}}, {"WINDHIST", {6, 9}}}, 3, 3, 3}, // the later record wins
        {{{"WINDHIST", {2, 7}}, {"WINDHIST", {3, 9}}}, 0, 2, 3},
        {{}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Listing out;
        Wind w;
        ASSERT_EQ(w.run(c.records, 2), 0) << out.text();
        EXPECT_EQ((I{w.out.iWinXHst, w.out.iWinYHst, w.out.iWinZHst, w.out.iWindDef}), (I{c.x, c.y, c.z, 0}));
        EXPECT_EQ(I(w.mpmpwilo.begin(), w.mpmpwilo.end()), (I{1, 1, 1}));
    }
    struct Bad {
        R record;
        std::string line;
    } bad[] = {
        {{1}, "   Too few parameters given      :          1\n"}, // no history number
        {{1, 8}, "   Nonexsisting TimeHist ID              :          8\n"},
        // a direction code other than 1, 2, 3 or 6 would leave the wind without its history
        {{4, 9}, "   Illegal direction code (1, 2, 3 or 6) :          4\n"},
        {{0, 9}, "   Illegal direction code (1, 2, 3 or 6) :          0\n"},
    };
    for (const Bad& b : bad) {
        Listing out;
        Wind w;
        EXPECT_EQ(w.run({{"WINDHIST", b.record}}), -1);
        EXPECT_TRUE(out.has("  *** ERROR IN Pro_Wind ***\n")) << out.text();
        EXPECT_TRUE(out.has(b.line)) << out.text();
    }
}

TEST(WindRecords, HubHeightOfGridWindFiles) {
    ListingAndScreen units;
    const int mx = 30;
    R ctrl(2 * mx, 0.0);
    ctrl[mx] = 4;       // controller 2 of type 4
    ctrl[mx + 1] = 10;  // offset m
    ctrl[mx + 17] = 12; // word m + 8: the hub node
    const I mnpex{11, 12};
    const R tcoord{0, 0, 0, 0, 0, 90};
    R wilopr(11, 0.0);
    wilopr[0] = 21;
    wilopr[1] = -21;
    wilopr[5] = 10;
    const I mpmpwilo{1, 2}, mpwilo{1, 12};
    Pro_WinCtr(1, view_of(mpmpwilo), view_of(mpwilo), view_of(wilopr), mx, view_of(ctrl), 2, 2,
               view_of(tcoord), view_of(mnpex));
    EXPECT_DOUBLE_EQ(wilopr[10], 80.0);
    EXPECT_EQ(units.screen().rfind(" HUB Coordinate defined to:", 0), 0u) << units.screen();
}

// -- CFD sections, risers, coupling --

TEST(CfdSections, NodesOfSectionsAndRisers) {
    const I mnpex{5, 101, 7};
    struct Case {
        Records records;
        std::string line; // "" when it passes
    } cases[] = {
        {{{"CFD_SECT", {3, 101}}, {"RISERNOD", {1, 5, 7}}}, ""},
        {{{"RISERNOD", {1, 5, 999}}}, "   Nonexsisting Node ID     :        999\n"},
        {{{"RISERNOD", {1}}}, "   Too few parameters specified          :          1\n"},
        {{{"RISERNOD", {3, 5}}}, "   Illegal Riser Number     :          3\n"}, // only two risers
        {{{"CFD_SECT", {0, 5}}}, "   Illegal Section Number   :          0\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        RecordStoreBuilder s;
        for (const auto& [kw, v] : c.records) s.add(kw, v);
        I mris(20, -1);
        R cfd(30, -1.0);
        int ierr = 0;
        Pro_CFDSect(s.view(), 2, 3, 3, view_of(mnpex), view_of(mris), view_of(cfd), Listing::LPU, ierr);
        if (!c.line.empty()) {
            EXPECT_EQ(ierr, -1);
            EXPECT_TRUE(out.has("  *** ERROR IN Pro_CFDSect ***\n")) << out.text();
            EXPECT_TRUE(out.has(c.line)) << out.text();
            continue;
        }
        ASSERT_EQ(ierr, 0) << out.text();
        EXPECT_EQ(R(cfd.begin() + 20, cfd.begin() + 23), (R{2, 0, -1})); // section 3: node 101, no second
        EXPECT_EQ(I(mris.begin(), mris.begin() + 3), (I{1, 3, -1}));
        EXPECT_EQ(cfd[0], -1.0);
    }
}

TEST(FluidCoupling, SetUpFromTheFluidEntry) {
    // one wave entry (direction 30 in R(4)) before the fluid entry: the fluid entry decides; the direct
    // option builds no maps, a surface option builds them in the entry's own work array (none here)
    struct Case {
        double option; // R(4) of the fluid entry
        bool built;    // the coupling builders are called
    } cases[] = {{1.0, false}, {2.0, true}};
    for (const Case& c : cases) {
        Listing out;
        R walopr{1, 5, 9, 30, 0, 0, 100, 0, 0, 10, kNel, kNnp, c.option, 0, 0, 0, 0, 0};
        walopr.resize(400, 0.0);
        const I mpwalo{1, 10, 19};
        CouplingElements E; // a model without beams
        const I meltyp{4, 4};
        E.NEL = 2;
        E.MELTYP = meltyp.data();
        int ierr = 0;
        FSII10(E, view_of(mpwalo), 2, view_of(walopr), Listing::LPU, ierr);
        EXPECT_EQ(ierr, c.built ? -1 : 0) << out.text();
        EXPECT_EQ(out.has("  *** ERROR IN FSII11 ***\n  The coupling has no surface\n"), c.built)
            << out.text();
        EXPECT_EQ(out.has("  *** ERROR IN FSII10 ***\n"), c.built) << out.text();
    }
}

} // namespace
} // namespace zerin
