// The wave data print of a load case: the heading, the record lines, crest, trough and skewness of
// the regular waves and the block of a spectral sea, with values worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loads/combine/wave_print.hpp"
#include "loads/sea/load_types.hpp"
#include "support/listing.hpp"

namespace zerin::test {
namespace {

using testing::Listing;
using R = std::vector<double>;

constexpr int kWavePrintScreen = 18;
constexpr std::int32_t kWavePrintLoaunt[8] = {5, kWavePrintScreen, 66, 67, 68, 1, 1, 0};

struct Case {
    R walopr;
    std::vector<std::int32_t> pos;
    // appends record R (INIT sent when INIT)
    void add(R r, bool init = true) {
        if (init) {
            r.resize(9 + 42016, 0.0);
            int e = 0;
            LOAINI(r.data(), kWavePrintLoaunt, Listing::LPU, e);
            EXPECT_EQ(e, 0);
        }
        pos.push_back(static_cast<std::int32_t>(walopr.size()) + 1);
        walopr.insert(walopr.end(), r.begin(), r.end());
    }
    int print(int lc, int k) {
        int e = 0;
        PriWDa_2(static_cast<int>(pos.size()), pos.data(), walopr.data(), lc, k, Listing::LPU, e);
        return e;
    }
};

TEST(WavePrint, RegularWavesWithCrestTroughAndSkewness) {
    Listing screen(kWavePrintScreen, "screen");
    Case c;
    c.add({1, 1, 8, 0, 0, 0, 100, 0});          // Airy H 2: crest and trough 1, skewness 1/2
    c.add({2, 6, 12, 0, 0, 0, 50, 0});          // Stokes H 12 in 50 m: 6.79 and -5.17 scaled to H
    c.add({1001, 1, 0, 0, 0, 0, 50, 0}, false); // a current is not in this table
    Listing out;
    ASSERT_EQ(c.print(3, 1), 0) << out.text();
    EXPECT_EQ(out.text(), "\n\n\n"
                          "     --------------  W A V E  &  C U R R E N T      ------------\n"
                          "\n"
                          "            Load   Wave     Wave   Wave   Wave  Phase  Surf    Depth\n"
                          "            Case   Type    Height Period  Dir          Level        \n"
                          "              3   Airy_X     2.0   8.0      0      0    0.00  100.00\n"
                          "\n"
                          "            Wave Crest    :         1.00\n"
                          "            Wave Trough   :        -1.00\n"
                          "            Wave Skewness :         0.50\n"
                          "              3   Stoke5    12.0  12.0      0      0    0.00   50.00\n"
                          "\n"
                          "            Wave Crest    :         6.81\n"
                          "            Wave Trough   :        -5.19\n"
                          "            Wave Skewness :         0.57\n");
    // a later case: no heading
    Listing out2;
    Case d;
    d.add({1001, 1, 0, 0, 0, 0, 50, 0}, false);
    ASSERT_EQ(d.print(4, 2), 0);
    EXPECT_EQ(out2.text(), "");
}

TEST(WavePrint, SpectralSeaBlock) {
    Listing screen(kWavePrintScreen, "screen");
    Case c;
    // PM Hs 10, T 10, 2 .. 50 s in 200 equal steps: sum of A^2 = 2 x 6.2468, repeat after
    // 50 x 2 x 199 / 48 = 414.6 s
    c.add({8, 5, 10, 0, 0, 0, 100, 0, 200, 1, 2, 50, 1});
    Listing out;
    ASSERT_EQ(c.print(1, 2), 0) << out.text();
    const auto L = out.lines();
    EXPECT_TRUE(testing::contains(L, "              1   Spect     10.0  10.0      0      0    0.00  100.00"));
    EXPECT_TRUE(testing::contains(L, "     --------------     Irregular Wave  Data     ---------------"));
    EXPECT_TRUE(testing::contains(L, "            Specter Type                  : PM                    "));
    EXPECT_TRUE(testing::contains(L, "            Number of frequencies         :      200"));
    EXPECT_TRUE(testing::contains(L, "            Grid Type                     : Equal dOmega          "));
    EXPECT_TRUE(testing::contains(L, "            Max SimLen before repeating   :    414.6"));
    EXPECT_TRUE(testing::contains(L, "            Sum of Amplitudes Square      :     12.5"));
    EXPECT_TRUE(testing::contains(L, "------------   Print of Wave Specter, S(w)   --------------"));
    // the first component: phase 332 degrees (seed 17), period 2 pi / w of the first band's centre
    EXPECT_TRUE(testing::contains(L, "              1         0.000   47.170      0    332")) << out.text();
}

TEST(WavePrint, EmptySpectrumAndAFailedSpectrumPrint) {
    Listing screen(kWavePrintScreen, "screen");
    // a spectral record without components: the average phase is 0, nothing divided
    Case c;
    R r{8, 5, 10, 0, 0, 0, 100, 0, 42015, 0, 1, 2, 50, 1, 0, 0, 0, 0};
    r.resize(9 + 42016, 0.0);
    r[18] = 0, r[19] = 1, r[20] = 2, r[21] = 50; // the definition after no components
    c.add(r, false);
    Listing out;
    ASSERT_EQ(c.print(1, 2), 0) << out.text();
    EXPECT_TRUE(out.has("            Average Phase                 :        0\n")) << out.text();
    // a DNMI spectrum has no S(w) to print: the block ends with its components, without a fault
    Case dnmi;
    R d3 = r;
    d3[10] = 3;
    dnmi.add(d3, false);
    Listing out3;
    EXPECT_EQ(dnmi.print(1, 2), 0) << out3.text();
    EXPECT_TRUE(out3.has("            Specter Type                  : DNMI")) << out3.text();
    EXPECT_FALSE(out3.has("Print of Wave Specter"));
    // a spectrum code the print cannot show ends the print with its error line, later records unprinted
    Case d;
    R bad = r;
    bad[19] = 7;
    d.add(bad, false);
    d.add({1, 1, 8, 0, 0, 0, 100, 0});
    Listing out2;
    EXPECT_EQ(d.print(1, 2), -1);
    EXPECT_TRUE(out2.has("  *** ERROR IN LOA_1017 ***")) << out2.text();
    EXPECT_TRUE(out2.has("\n  *** ERROR IN PriWDa_2 ***\n")) << out2.text();
    EXPECT_FALSE(out2.has("Airy_X"));
}

} // namespace
} // namespace zerin::test
