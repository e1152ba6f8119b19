// The physical ranges of input values, by kind. Every real read from input that stands for a length,
// an area, a modulus, a density, a yield stress, a stiffness, a mass, a gravity, a frequency, a time
// or a Poisson's ratio is checked where it is read against the range of its kind, so that no value is
// taken that makes the arithmetic of the model overflow, divide by zero or reverse a load:
//   - a magnitude (any value but 0) lies within 1e-100 <= |x| <= 1e100 (in the model's units): its
//     products and squares with the other values of the model stay finite reals;
//   - the kinds that divide or weigh (modulus, yield stress, gravity, frequency, time step) are
//     positive; masses and densities are not negative; lengths and stiffnesses may take any sign
//     where the record says so (coordinates, eccentricities, coupling terms);
//   - Poisson's ratio lies in -1 < nu <= 0.5 (beyond it the elastic energy is not positive).
// A value outside its range gives one detail line that names its position in the record, its kind,
// the range and the value:
//   "   Value no  3, Poisson's ratio, is outside -1 < x <= 0.5          :    2.00000E+00"
// The caller writes it under its own error head, which names the record.
#pragma once

#include <string>

namespace zerin {

/// The kinds of input value that have a physical range.
enum class ValueKind {
    Length,       // signed, 0 allowed
    PosLength,    // a length that divides (a diameter, a thickness, a depth): positive
    Size,         // a section dimension that may be left out (a missing flange): not negative
    Area,         // positive
    Modulus,      // positive (Young's or shear modulus)
    Density,      // not negative (0: no mass)
    UnitWeight,   // positive (weight per volume of soil)
    YieldStress,  // positive
    Stiffness,    // signed, 0 allowed (a spring term)
    Mass,         // not negative
    Gravity,      // positive
    Frequency,    // positive
    Time,         // not negative (a time of a record)
    TimeStep,     // positive
    Period,       // positive (a wave period)
    PoissonRatio, // -1 < x <= 0.5
    Magnitude,    // a value of no one family (an impact parameter, a scale): signed, 0 allowed
    Scale,        // a scale factor of units: positive
    Damping,      // a damping coefficient or factor: not negative (below 0 it feeds energy into the motion)
    Factor,       // a strength or stiffness factor: not negative (below 0 it turns a resistance around)
    Coefficient,  // a drag or inertia coefficient: not negative (below 0 the sea pushes against the flow)
    Thickness,    // a layer thickness that may be 0 (marine growth): not negative
};

/// Smallest and largest magnitude a value other than 0 may have.
inline constexpr double kValueTiny = 1.0e-100;
inline constexpr double kValueHuge = 1.0e100;

/// True when X lies in the range of kind K (NaN and infinities never do).
bool value_in_range(ValueKind K, double X);
/// The range of kind K as the detail line states it ("0 or 1e-100 <= |x| <= 1e100" ...).
std::string value_range_text(ValueKind K);
/// The name of kind K as the detail line states it ("Poisson's ratio" ...).
std::string value_kind_name(ValueKind K);
/// Empty when X, value no POS of its record, lies in the range of kind K; else the detail line above.
std::string value_range_fault(int POS, double X, ValueKind K);

} // namespace zerin
