// A test's search for a line in the text a routine wrote.
#pragma once

#include <string>

namespace zerin::testing {

/// True when LINE stands somewhere in TEXT.
inline bool has(const std::string& text, const std::string& line) {
    return text.find(line) != std::string::npos;
}

} // namespace zerin::testing
