// QAL joint tables: joint 1 at node 1, where two type-491 springs and a beam meet; joint 2 at node 2
// with the beam alone. The 2 x 2 matrix of joint 1 comes from unit 45.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/units.hpp"
#include "records/qal_tables.hpp"
#include "support/listing.hpp"
#include "support/vector_views.hpp"

namespace zerin {
namespace {

using testing::view_of;

using testing::Listing;
using I = std::vector<std::int32_t>;
using Lines = std::vector<std::string>;

constexpr int kQalUnit = 45;

struct Joints {
    I mjntda = {1, 2, 0, 0, 0, 0, 0, 0, 0, 0}, mnelnp = {3, 1}, melnp = {1, 2, 3, 3, 0, 0},
      meltyp = {491, 491, 15};
    I mpqal = I(3, -9), mpdiv = I(3, -9);
    std::vector<double> tqal = std::vector<double>(6, -1.0);
    int ierr = 0;
    Lines lines;
    // With FILE holding TEXT on the unit (no file when TEXT is null) and ROOM words of TQAL.
    Joints(const char* text, std::int64_t room) {
        if (text != nullptr) {
            std::ofstream("qal_values.dat") << text;
            UnitOpen spec;
            spec.file = "qal_values.dat";
            spec.status = UnitStatus::Old;
            spec.action = UnitAction::Read;
            EXPECT_EQ(unit_open(kQalUnit, spec), 0);
        } else {
            std::remove(("fort." + std::to_string(kQalUnit)).c_str());
        }
        Listing out;
        Qal_Joints(2, view_of(mjntda), view_of(mpqal), view_of(tqal), room, view_of(mpdiv), 3,
                   view_of(mnelnp), view_of(melnp), view_of(meltyp), kQalUnit, Listing::LPU, ierr);
        lines = out.lines();
        unit_close(kQalUnit, false);
        std::remove("qal_values.dat");
    }
};

TEST(QalTables, MapsAndMatrixValues) {
    const Joints j("1.0 0.5\n0.5, 2.0\n", 6);
    EXPECT_EQ(j.ierr, 0);
    EXPECT_TRUE(j.lines.empty());
    EXPECT_EQ(j.mpdiv, (I{1, 3, 3}));
    EXPECT_EQ(j.mpqal, (I{1, 5, 5}));
    EXPECT_EQ(j.tqal, (std::vector<double>{1.0, 0.5, 0.5, 2.0, -1.0, -1.0}));
}

TEST(QalTables, Faults) {
    struct Case {
        const char* text;
        std::int64_t room;
        std::string detail;
    };
    const Case cases[] = {
        {nullptr, 6, "   No QAL file on unit 45"},
        {"1.0 0.5 0.5\n", 6, "   Too few QAL values, found           :          3"},
        {"1.0 0.5 half 2\n", 6, "   Not a number in the QAL values      : half"},
        {"1.0 0.5 0.5 2.0\n", 3, "   QAL values exceed the room of TQAL  :          4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        const Joints j(c.text, c.room);
        EXPECT_EQ(j.ierr, -1);
        EXPECT_EQ(j.lines, (Lines{"", "  *** ERROR IN Qal_Joints ***", c.detail}));
    }
}

} // namespace
} // namespace zerin
