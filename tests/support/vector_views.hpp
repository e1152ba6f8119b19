// Checked 1-based views over a test's own vectors, for handing them to routines that take views:
// the view knows the vector's length, so a routine reading past it fails in a checked build.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/views.hpp"

namespace zerin::testing {

template <class T> Ref1<T> view_of(std::vector<T>& v, const char* name = "test vector") {
    return Ref1<T>(v.data(), static_cast<std::int64_t>(v.size()), name);
}
template <class T> Ref1<const T> view_of(const std::vector<T>& v, const char* name = "test vector") {
    return Ref1<const T>(v.data(), static_cast<std::int64_t>(v.size()), name);
}

template <class T, std::size_t N> Ref1<T> view_of(T (&a)[N], const char* name = "test array") {
    return Ref1<T>(a, static_cast<std::int64_t>(N), name);
}
template <class T, std::size_t N> Ref1<T> view_of(std::array<T, N>& a, const char* name = "test array") {
    return Ref1<T>(a.data(), static_cast<std::int64_t>(N), name);
}

} // namespace zerin::testing
