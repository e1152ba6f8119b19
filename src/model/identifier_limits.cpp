/*
 * Builds two aligned message lines for a number above the limit and returns empty ones otherwise;
 * zero and negative numbers pass, as only the upper bound is tested.
 */
#include "model/identifier_limits.hpp"

#include <algorithm>

#include "platform/edit.hpp"

namespace zerin {

IdentifierFault identifier_fault(std::int64_t ID, IdentKind K) {
    if (ID <= kLargestIdentifier) return {};
    const char* what = K == IdentKind::node ? "node" : K == IdentKind::element ? "element" : "material";
    std::string a = std::string("   ") + what + " number wider than the listing's columns";
    std::string b = std::string("   Largest ") + what + " number allowed";
    // Three leading blanks put the word's first letter at index 3.
    a[3] = static_cast<char>(a[3] - 'a' + 'A'); // "Node", "Element", "Material"
    const std::size_t w = std::max(a.size(), b.size());
    a.resize(w, ' ');
    b.resize(w, ' ');
    return {a + " : " + ed::I(ID, 10), b + " : " + ed::I(kLargestIdentifier, 10)};
}

} // namespace zerin
