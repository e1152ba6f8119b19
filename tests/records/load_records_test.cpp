// The load record processors: external pressure and sea data.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "records/external_pressure.hpp"
#include "support/listing.hpp"
#include "support/record_store_util.hpp"

namespace zerin {
namespace {

constexpr int kLpu = 62;
using Store = testing::RecordStoreBuilder;
using I = std::vector<std::int32_t>;

struct Pressure {
    I melex{101, 102, 103}, melprs = I(3, 7);
    std::vector<double> tseada = std::vector<double>(5, -1.0);
    int ierr = 0;
    explicit Pressure(const Store& s) {
        PROEPR(s.view(), 3, melex.data(), melprs.data(), tseada.data(), kLpu, ierr);
    }
};

TEST(ExternalPressure, ElementsMarkedByTheRecords) {
    struct Case {
        std::vector<std::vector<double>> records;
        I marked;
    } cases[] = {
        {{}, {0, 0, 0}},
        {{{}}, {1, 1, 1}}, // a record without values marks every element
        {{{103}}, {0, 0, 1}},
        {{{101}, {103, 101}}, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        Store s;
        for (const auto& r : c.records) s.add("EXTPRES", r);
        testing::Listing out(kLpu);
        const Pressure p(s);
        EXPECT_EQ(p.ierr, 0);
        EXPECT_EQ(p.melprs, c.marked);
    }
}

TEST(ExternalPressure, SeaDataFromTheLastSurfaceRecord) {
    struct Case {
        std::vector<std::vector<double>> records;
        std::vector<double> sea;
    } cases[] = {
        {{}, {-9.9e19, -9.9e19, 1024.0, 9.81}},
        // a missing lowest surface is -9.9e19 in single precision, not the default
        {{{10.0}}, {10.0, -9.900000057667197e19, 1024.0, 9.81}},
        {{{8.0, 5.0, 1025, -9.81}}, {8.0, 5.0, 1025.0, 9.81}},
        {{{8.0, 5.0, 1025, -9.81}, {3.0, 3.0}}, {3.0, 3.0, 1025.0, 9.81}},
    };
    for (const Case& c : cases) {
        Store s;
        for (const auto& r : c.records) s.add("SURFLEV", r);
        testing::Listing out(kLpu);
        const Pressure p(s);
        EXPECT_EQ(p.ierr, 0);
        EXPECT_EQ(std::vector<double>(p.tseada.begin(), p.tseada.begin() + 4), c.sea);
    }
}

TEST(ExternalPressure, FaultsEndTheReading) {
    struct Case {
        const char* keyword;
        std::vector<double> values;
        std::string detail;
    } cases[] = {
        {"SURFLEV", {5.0, 8.0}, "   Illegal HISURF / LOSURF                 : "},
        {"SURFLEV", {8.0, 5.0, 1025, 0.0}, "   Illegal accelleration of gravity      : "},
        {"SURFLEV", {8.0, 5.0, -1.0}, "   Illegal DENSIT                        : "},
        {"SURFLEV", {}, "   Illegal HISURF / LOSURF                 : "},
        {"EXTPRES", {101, 104}, "   Illegal external element number       :        104"},
        {"EXTPRES", {101, 102, 103, 101}, "   Too many elements specified           :          4"},
    };
    for (const Case& c : cases) {
        Store s;
        s.add(c.keyword, c.values);
        testing::Listing out(kLpu);
        const Pressure p(s);
        EXPECT_EQ(p.ierr, -1) << c.detail;
        EXPECT_TRUE(out.has("*** ERROR IN PROEPR ***")) << c.detail;
        const std::string head = std::string(c.keyword) == "SURFLEV"
                                     ? "   Error during read of \"SURFLEV  \" input \n"
                                     : "   Error during read of \"EXTPRES \" input \n";
        EXPECT_TRUE(out.has(head + c.detail)) << out.text();
    }
}

} // namespace
} // namespace zerin
