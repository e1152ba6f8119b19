// The one way to reach a named array of the work space from outside the work-array manager: a
// checked 1-based view carrying the array's name and booked length, typed by what the array holds
// (std::int32_t for "IN", float for "SP", double for "RE"/"DP"). A missing array or a view of the
// wrong type is an internal fault naming the array, in every build: it can only be a bug.
//
// A view is a position: after any call that may book or release, take a new one (the checked
// build reports a stale view at its first use).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/errors.hpp"
#include "platform/views.hpp"
#include "workarray/named_arrays.hpp"

namespace zerin {

namespace detail {

template <class T> constexpr int kArrayType = 0;
template <> inline constexpr int kArrayType<std::int32_t> = 1;
template <> inline constexpr int kArrayType<float> = 2;
template <> inline constexpr int kArrayType<double> = 3;

/// Reports a missing array or a type mismatch; never returns.
[[noreturn]] void array_fault(const char* name, const ArrayInfo& info, int want);

template <class T> Ref1<T> make_view(std::int32_t* IW, double* RW, const char* NAME, const ArrayInfo& a) {
    using U = std::remove_const_t<T>;
    constexpr int want = kArrayType<U>;
    static_assert(want != 0, "named arrays hold std::int32_t, float or double");
    if (a.wpi != (want == 3 ? 2 : 1) || (a.type != 0 && a.type != want)) array_fault(NAME, a, want);
    T* first;
    if constexpr (want == 3)
        first = RW + (a.pos - 1);
    else if constexpr (want == 2)
        first = reinterpret_cast<T*>(IW) + (a.pos - 1);
    else
        first = IW + (a.pos - 1);
    return Ref1<T>(first, a.len, NAME);
}

} // namespace detail

/// Checked view of the booked array NAME (NAME must outlive the view: a literal).
template <class T> Ref1<T> ar_ref(std::int32_t* IW, double* RW, const char* NAME) {
    const ArrayInfo a = ar_info(IW, NAME);
    if (a.pos <= 0) detail::array_fault(NAME, a, detail::kArrayType<std::remove_const_t<T>>);
    return detail::make_view<T>(IW, RW, NAME, a);
}

/// As ar_ref, but an array that is not booked gives an empty view (false, data() nullptr).
template <class T> Ref1<T> ar_opt(std::int32_t* IW, double* RW, const char* NAME) {
    const ArrayInfo a = ar_info(IW, NAME);
    if (a.pos <= 0) return Ref1<T>();
    return detail::make_view<T>(IW, RW, NAME, a);
}

/// Checked M x N column-major view of the first M * N items of NAME; an array shorter than that is
/// an internal fault like a missing one.
template <class T>
Ref2<T> ar_mat(std::int32_t* IW, double* RW, const char* NAME, std::int64_t M, std::int64_t N) {
    const ArrayInfo a = ar_info(IW, NAME);
    if (a.pos <= 0) detail::array_fault(NAME, a, detail::kArrayType<std::remove_const_t<T>>);
    const Ref1<T> v = detail::make_view<T>(IW, RW, NAME, a);
    ZERIN_REQUIRE(M >= 0 && N >= 0 && M * N <= a.len, std::string("named array ") + NAME + " holds " +
                                                          std::to_string(a.len) + " items, fewer than " +
                                                          std::to_string(M) + " x " + std::to_string(N));
    return Ref2<T>(v.data(), M, N, NAME);
}

/// Booked length of NAME in items (0 when it is not booked).
inline std::int64_t ar_len(std::int32_t* IW, std::string_view NAME) {
    return ar_info(IW, NAME).len;
}

} // namespace zerin
