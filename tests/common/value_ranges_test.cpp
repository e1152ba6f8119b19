#include <gtest/gtest.h>

#include <limits>

#include "common/value_ranges.hpp"

namespace zerin {
namespace {

// Each kind at and beyond the ends of its range: the magnitude band 1e-100 .. 1e100 keeps products and
// squares of two values finite (1e100 * 1e100 = 1e200, 1e-100 * 1e-100 = 1e-200, neither under- nor
// overflowing), the sign rule follows what the value divides or weighs.
TEST(ValueRanges, EachKindAtAndBeyondItsEnds) {
    struct Case {
        ValueKind kind;
        double x;
        bool in;
    };
    const Case cases[] = {
        {ValueKind::Modulus, 2.1e11, true},
        {ValueKind::Modulus, 0.0, false},
        {ValueKind::Modulus, -2.1e11, false},
        {ValueKind::Modulus, 1.0e100, true},
        {ValueKind::Modulus, 1.0e101, false},
        {ValueKind::YieldStress, 1.0e-100, true},
        {ValueKind::YieldStress, 1.0e-300, false},
        {ValueKind::Density, 0.0, true},
        {ValueKind::Density, -7850.0, false},
        {ValueKind::Density, 1.0e150, false},
        {ValueKind::Mass, 0.0, true},
        {ValueKind::Mass, 1.0e150, false},
        {ValueKind::Stiffness, -1.0e7, true},
        {ValueKind::Stiffness, 0.0, true},
        {ValueKind::Stiffness, 1.0e-200, false},
        {ValueKind::Stiffness, -1.0e-200, false},
        {ValueKind::Length, -12.5, true},
        {ValueKind::PosLength, 0.0, false},
        {ValueKind::Area, 1.0e-4, true},
        {ValueKind::Gravity, 9.81, true},
        {ValueKind::Gravity, 1.0e-200, false},
        {ValueKind::Frequency, -0.5, false},
        {ValueKind::Frequency, 2.0, true},
        {ValueKind::Time, 0.0, true},
        {ValueKind::TimeStep, 0.0, false},
        {ValueKind::UnitWeight, 1.0e300, false},
        {ValueKind::Magnitude, -1.0e99, true},
        {ValueKind::Magnitude, 1.0e150, false},
        {ValueKind::PoissonRatio, 0.3, true},
        {ValueKind::PoissonRatio, 0.5, true},
        {ValueKind::PoissonRatio, 0.5000001, false},
        {ValueKind::PoissonRatio, 2.0, false},
        {ValueKind::PoissonRatio, 1.0, false},
        {ValueKind::PoissonRatio, -0.999, true},
        {ValueKind::PoissonRatio, -1.0, false},
        {ValueKind::PoissonRatio, 0.0, true},
        {ValueKind::Damping, 0.0, true},
        {ValueKind::Damping, 628.3, true},
        {ValueKind::Damping, -0.5, false},
        {ValueKind::Damping, 1.0e-200, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(value_in_range(c.kind, c.x), c.in) << value_kind_name(c.kind) << " " << c.x;
    // no NaN or infinity is in any range
    for (ValueKind k :
         {ValueKind::Length, ValueKind::Stiffness, ValueKind::Magnitude, ValueKind::PoissonRatio})
        for (double x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()})
            EXPECT_FALSE(value_in_range(k, x)) << value_kind_name(k);
}

// The detail line names the value's position, its kind and the range, then the value.
TEST(ValueRanges, DetailLineNamesPositionKindAndRange) {
    EXPECT_EQ(value_range_fault(4, 0.3, ValueKind::PoissonRatio), "");
    EXPECT_EQ(value_range_fault(4, 2.0, ValueKind::PoissonRatio),
              "   Value no  4, Poisson's ratio, is outside -1 < x <= 0.5          :   2.00000E+000");
    EXPECT_EQ(value_range_fault(12, -0.5, ValueKind::Frequency),
              "   Value no 12, frequency, is outside 1e-100 <= x <= 1e100         :  -5.00000E-001");
    EXPECT_EQ(value_range_fault(3, 1.0e-200, ValueKind::Stiffness),
              "   Value no  3, stiffness, is outside 0 or 1e-100 <= |x| <= 1e100  :   1.00000E-200");
}

} // namespace
} // namespace zerin
