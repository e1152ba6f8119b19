// The MAXWAVE, MAXWIND and WINMXSCL records.
#include <gtest/gtest.h>

#include <vector>

#include "records/max_load_records.hpp"
#include "support/listing.hpp"
#include "support/model_space.hpp"
#include "support/record_store_util.hpp"

namespace zerin::test {
namespace {

using testing::ModelSpace;
// A work space made inside a test body rather than by TEST_F, so each case starts with its own
// named values and listing. The empty TestBody is there because gtest leaves it pure virtual, and
// without it the type could not be instantiated.
struct Store : ModelSpace {
    void TestBody() override {}
};

TEST(MaxLoadRecords, MaxwaveFormsAndFaults) {
    struct Case {
        const char* what;
        std::vector<std::vector<double>> recs;
        int ierr, iwavmax, lcsel, nx;
        // Expected time step and end time. In the first case the earlier record carries 8 as its
        // third value, yet 40.0 is expected: the later record {2, 1.0} leaves that value out and
        // gets the default, not what an earlier record gave.
        double dt, et;
        const char* line;
    } cases[] = {
        {"the last positive record holds", {{1, 0.5, 8, 1, -7, 1}, {2, 1.0}}, 0, 2, 0, 0, 1.0, 40.0, nullptr},
        {"-1 alone chooses the case and starts no search", {{-1, 2}}, 0, 0, 2, 0, 0, 0, nullptr},
        {"-2 lists extra cases", {{1, 0.5}, {-2, 3, 4}, {-2, 1}}, 0, 1, 0, 3, 0.5, 40.0, nullptr},
        {"-2 with a case beyond the model",
         {{-2, 3, 5}},
         -1,
         0,
         0,
         0,
         0,
         0,
         "   Error during read of \"MAXWAVE \"  input: \n   Illegal Load Case No                  :          "
         "5\n"},
        {"a first value of 0",
         {{0, 1}},
         -1,
         0,
         0,
         0,
         0,
         0,
         "   Error during read of *MAXWAVE *  input: \n   Illegal Option                :          0\n"},
        {"one value", {{1}}, -1, 0, 0, 0, 0, 0, "   Too few parameters given      :          1\n"},
        {"a step of 0", {{1, 0}}, -1, 0, 0, 0, 0, 0, "   Illegal Time Step             : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store s;
        RecordStoreBuilder b;
        for (const auto& r : c.recs) b.add("MAXWAVE", r);
        // One entry for each of the 4 load cases passed below. The two -2 records add up: cases 3
        // and 4, then 1, give nx = 3.
        std::vector<std::int32_t> list(4, 0);
        int nx = 0, e = 0;
        Pro_MaxWave(b.view(), 4, nx, list.data(), s.ws.mstru, Store::kLpu, e);
        EXPECT_EQ(e, c.ierr);
        // A failing case is judged by its listing alone, so the zeros in its other expected fields
        // are not compared.
        if (c.line != nullptr) {
            EXPECT_TRUE(s.out.has("  *** ERROR IN Pro_MaxWave  ***\n\n\n")) << s.out.text();
            EXPECT_TRUE(s.out.has(c.line)) << s.out.text();
            continue;
        }
        EXPECT_EQ(s.geti("IWAVMAX"), c.iwavmax);
        EXPECT_EQ(s.geti("iWavMxLC"), c.lcsel);
        // The count must agree in both places, the returned argument and the stored named value.
        EXPECT_EQ(nx, c.nx);
        EXPECT_EQ(s.geti("NXWAMXLO"), c.nx);
        int ee = 0;
        EXPECT_NEAR(GTTSTR(s.ws.mstru, "WAVMXDT", 17, ee), c.dt, 1e-7);
        EXPECT_NEAR(GTTSTR(s.ws.mstru, "WAVMXET", 17, ee), c.et, 1e-6);
    }
}

TEST(MaxLoadRecords, WindScaleKeepsItsRealValue) {
    for (const double v : {1.4, 0.4}) {
        Store s;
        RecordStoreBuilder b;
        b.add("MAXWIND", {1, 1, 10}).add("WINMXSCL", {v});
        std::vector<std::int32_t> list(4, 0);
        int nx = 0, e = 0;
        Pro_MaxWind(b.view(), 4, nx, list.data(), s.ws.mstru, Store::kLpu, e);
        ASSERT_EQ(e, 0) << s.out.text();
        int ee = 0;
        EXPECT_NEAR(GTTSTR(s.ws.mstru, "WINSCAL", 17, ee), v, 1e-7);
        EXPECT_EQ(s.geti("IWINMAX"), 1);
        EXPECT_NEAR(GTTSTR(s.ws.mstru, "WinMxEt", 17, ee), 10.0, 1e-7);
    }
    // A scale record with no values is refused even when no MAXWIND record stands beside it.
    Store s;
    RecordStoreBuilder b;
    b.add("WINMXSCL", std::vector<double>{});
    std::vector<std::int32_t> list(4, 0);
    int nx = 0, e = 0;
    Pro_MaxWind(b.view(), 4, nx, list.data(), s.ws.mstru, Store::kLpu, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(s.out.has(
        "   Error during read of *WINMXSCL*  input: \n   Too few parameters given      :          0\n"))
        << s.out.text();
}

} // namespace
} // namespace zerin::test
