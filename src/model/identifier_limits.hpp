// The largest node, element and material numbers a model may give, and the lines that refuse a
// wider one.
#pragma once

#include <cstdint>
#include <string>

namespace zerin {

/// Kinds of the identifiers a model record gives its object.
enum class IdentKind { node, element, material };
/// The largest node, element or material number: seven digits. The listing's tables print these
/// numbers in 8 columns side by side (the element table's section, material and node columns: an
/// eighth digit runs into the number before it) and in 7 (the material table, the activated
/// elements, the joint check), so a wider one would run together or print as asterisks.
inline constexpr int kLargestIdentifier = 9'999'999;
/// The two detail lines of identifier ID of kind K when it is wider than the listing prints it
/// (the identifier, then the largest allowed); empty strings when it fits.
struct IdentifierFault {
    std::string line, limit;
    explicit operator bool() const { return !line.empty(); }
};
IdentifierFault identifier_fault(std::int64_t ID, IdentKind K);

} // namespace zerin
