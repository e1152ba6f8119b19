/*
 * Checks one input value against the range of its kind and words the complaint when it falls
 * outside. A single table gives each kind a printed name and a sign rule, and the check, the range
 * text and the name all draw on it. Poisson's ratio has its own test and text. No state is kept,
 * so calls may come in any order.
 */
#include "common/value_ranges.hpp"

#include <cmath>

#include "platform/edit.hpp"

namespace zerin {
namespace {

enum class Sign { Any, NotNegative, Positive };

struct KindRange {
    const char* name;
    Sign sign;
};

KindRange kind_range(ValueKind K) {
    switch (K) {
    case ValueKind::Length:
        return {"length", Sign::Any};
    case ValueKind::PosLength:
        return {"length", Sign::Positive};
    case ValueKind::Size:
        return {"length", Sign::NotNegative};
    case ValueKind::Area:
        return {"area", Sign::Positive};
    case ValueKind::Modulus:
        return {"modulus", Sign::Positive};
    case ValueKind::Density:
        return {"density", Sign::NotNegative};
    case ValueKind::UnitWeight:
        return {"unit weight", Sign::Positive};
    case ValueKind::YieldStress:
        return {"yield stress", Sign::Positive};
    case ValueKind::Stiffness:
        return {"stiffness", Sign::Any};
    case ValueKind::Mass:
        return {"mass", Sign::NotNegative};
    case ValueKind::Gravity:
        return {"gravity", Sign::Positive};
    case ValueKind::Frequency:
        return {"frequency", Sign::Positive};
    case ValueKind::Time:
        return {"time", Sign::NotNegative};
    case ValueKind::TimeStep:
        return {"time step", Sign::Positive};
    case ValueKind::Period:
        return {"period", Sign::Positive};
    case ValueKind::PoissonRatio:
        // Only the name is used from this row; the range functions handle this kind before looking
        // at a sign.
        return {"Poisson's ratio", Sign::Any};
    case ValueKind::Magnitude:
        return {"value", Sign::Any};
    case ValueKind::Scale:
        return {"scale factor", Sign::Positive};
    case ValueKind::Damping:
        return {"damping", Sign::NotNegative};
    case ValueKind::Factor:
        return {"factor", Sign::NotNegative};
    case ValueKind::Coefficient:
        return {"coefficient", Sign::NotNegative};
    case ValueKind::Thickness:
        return {"thickness", Sign::NotNegative};
    }
    // Reached only by a K that is no listed enumerator, such as a cast integer.
    return {"value", Sign::Any};
}

} // namespace

bool value_in_range(ValueKind K, double X) {
    if (!std::isfinite(X)) return false;
    if (K == ValueKind::PoissonRatio) return X > -1.0 && X <= 0.5;
    const Sign s = kind_range(K).sign;
    // Zero is settled before the magnitude test, which would refuse it: a Mass of 0 passes, a
    // Modulus of 0 does not.
    if (X == 0.0) return s != Sign::Positive;
    if (X < 0.0 && s != Sign::Any) return false;
    const double a = std::fabs(X);
    return a >= kValueTiny && a <= kValueHuge;
}

// The bounds are spelled out as text, so they must change together with kValueTiny and kValueHuge.
std::string value_range_text(ValueKind K) {
    if (K == ValueKind::PoissonRatio) return "-1 < x <= 0.5";
    switch (kind_range(K).sign) {
    case Sign::Any:
        return "0 or 1e-100 <= |x| <= 1e100";
    case Sign::NotNegative:
        return "0 or 1e-100 <= x <= 1e100";
    case Sign::Positive:
        break;
    }
    return "1e-100 <= x <= 1e100";
}

std::string value_kind_name(ValueKind K) {
    return kind_range(K).name;
}

std::string value_range_fault(int POS, double X, ValueKind K) {
    if (value_in_range(K, X)) return {};
    std::string line =
        "   Value no" + ed::I(POS, 3) + ", " + value_kind_name(K) + ", is outside " + value_range_text(K);
    // With positions up to three digits the longest text has 65 characters, so padding to 66
    // aligns the colons.
    if (line.size() < 66) line.resize(66, ' ');
    return line + " : " + ed::E(X, 14, 5, 3, 1);
}

} // namespace zerin
