// 1-based views over the work space (or any caller-owned array), so that code reads like the
// formulas: a(i) and m(i, j) with column-major storage.
//
// With ZERIN_CHECKED every access checks 1 <= i <= n and that no array was booked or released
// since the view was made (a position held across a booking or release is stale and must be
// fetched again). Without it the views are plain pointers and the extent and name cost nothing.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/errors.hpp"

namespace zerin {

/// Generation counter of the work-array manager, bumped by every book and release.
inline std::uint64_t booking_generation = 0;

// In a coverage-guided fuzzing build the views' range checks are kept out of the traced code: the
// fuzzer steers by the program's own branches, and tracing the three comparisons of every item read
// cost more than the reading itself. The checks run as always (the accessors are then not inlined,
// as inlining would bring them back under the tracing).
#if defined(__has_feature)
#if __has_feature(coverage_sanitizer)
#define ZERIN_VIEW_ACCESS __attribute__((no_sanitize("coverage"), noinline))
#endif
#endif
#ifndef ZERIN_VIEW_ACCESS
#define ZERIN_VIEW_ACCESS
#endif

#ifdef ZERIN_CHECKED
[[noreturn]] void view_fault(const char* name, std::int64_t i, std::int64_t j, std::int64_t n, std::int64_t m,
                             bool stale);
[[noreturn]] void view_part_fault(const char* name, std::int64_t i, std::int64_t count, std::int64_t n,
                                  bool stale);
#endif

/// 1-based vector view: a(1) is the first item. The view keeps the address of its first item
/// (never one before it), so an empty or default view holds no pointer outside an array.
template <class T> class Ref1 {
public:
    Ref1() = default;
    Ref1(T* first, std::int64_t n, const char* name)
        : p_(first)
#ifdef ZERIN_CHECKED
          ,
          n_(n), name_(name), gen_(booking_generation)
#endif
    {
        (void)n;
        (void)name;
    }
    ZERIN_VIEW_ACCESS T& operator()(std::int64_t i) const {
#ifdef ZERIN_CHECKED
        if (i < 1 || i > n_ || gen_ != booking_generation)
            view_fault(name_, i, 0, n_, 0, gen_ != booking_generation);
#endif
        return p_[i - 1];
    }
    /// Pointer to item i (for handing a sub-array to a kernel); i = n + 1 is the end.
    ZERIN_VIEW_ACCESS T* at(std::int64_t i) const {
#ifdef ZERIN_CHECKED
        if (i < 1 || i > n_ + 1 || gen_ != booking_generation)
            view_fault(name_, i, 0, n_, 0, gen_ != booking_generation);
#endif
        return p_ + (i - 1);
    }
    /// View of the N items from item I on (I .. I + N - 1), for handing a part of an array to a
    /// kernel; N = 0 at I = n + 1 is an empty part at the end. Checked like an item, costs a pointer.
    ZERIN_VIEW_ACCESS Ref1 sub(std::int64_t i, std::int64_t n) const {
#ifdef ZERIN_CHECKED
        if (i < 1 || n < 0 || i - 1 > n_ - n || gen_ != booking_generation)
            view_part_fault(name_, i, n, n_, gen_ != booking_generation);
        return Ref1(p_ + (i - 1), n, name_, gen_);
#else
        return Ref1(p_ + (i - 1), n, nullptr);
#endif
    }
    /// The first N items read as items of type U (the work space is one block read both as integers
    /// and as reals): N * sizeof(T) / sizeof(U) items of U, checked like sub(1, N).
    template <class U> Ref1<U> as(std::int64_t n) const {
        static_assert(sizeof(T) % sizeof(U) == 0, "items of U tile items of T");
        const Ref1 part = sub(1, n);
        constexpr std::int64_t k = sizeof(T) / sizeof(U);
#ifdef ZERIN_CHECKED
        return Ref1<U>(reinterpret_cast<U*>(part.p_), n * k, name_, gen_);
#else
        return Ref1<U>(reinterpret_cast<U*>(part.p_), n * k, nullptr);
#endif
    }
    /// The same items, read only.
    operator Ref1<const T>() const requires(!std::is_const_v<T>) {
#ifdef ZERIN_CHECKED
        return Ref1<const T>(p_, n_, name_, gen_);
#else
        return Ref1<const T>(p_, 0, nullptr);
#endif
    }
#ifdef ZERIN_CHECKED
    /// View of N items from FIRST that keeps the generation GEN of the view it was taken from.
    Ref1(T* first, std::int64_t n, const char* name, std::uint64_t gen)
        : p_(first), n_(n), name_(name), gen_(gen) {}
#endif
    /// Address of the first item, for routines that take the array as a pointer (nullptr for an
    /// empty view).
    ZERIN_VIEW_ACCESS T* data() const {
#ifdef ZERIN_CHECKED
        if (p_ != nullptr && gen_ != booking_generation) view_fault(name_, 1, 0, n_, 0, true);
#endif
        return p_;
    }
    /// False for a default view (an array that is not there).
    explicit operator bool() const {
        return p_ != nullptr;
    }

private:
    T* p_ = nullptr;
#ifdef ZERIN_CHECKED
    std::int64_t n_ = 0;
    const char* name_ = "";
    std::uint64_t gen_ = 0;
#endif
};

/// Pointer to the N items of V from item FIRST on, for a kernel that takes a pointer: both ends of
/// the span are checked in checked builds (the end, one past item FIRST + N - 1, may be one past the
/// view's last item, no further; N = 0 is an empty span at FIRST).
template <class T> T* view_span(const Ref1<T>& v, std::int64_t first, std::int64_t n) {
    (void)v.at(first + n);
    return v.at(first);
}

/// Pointer to the first N items of V for a kernel that reads N items: both ends checked as by
/// view_span; N < 1 reads nothing and gives the view's first address.
template <class T> T* view_head(const Ref1<T>& v, std::int64_t n) {
    return n < 1 ? v.data() : view_span(v, 1, n);
}

/// 1-based column-major matrix view of M rows and N columns: a(i, j) is item i + (j-1)*M.
template <class T> class Ref2 {
public:
    Ref2() = default;
    Ref2(T* first, std::int64_t m, std::int64_t n, const char* name)
        : p_(first), m_(m)
#ifdef ZERIN_CHECKED
          ,
          n_(n), name_(name), gen_(booking_generation)
#endif
    {
        (void)n;
        (void)name;
    }
    ZERIN_VIEW_ACCESS T& operator()(std::int64_t i, std::int64_t j) const {
#ifdef ZERIN_CHECKED
        if (i < 1 || i > m_ || j < 1 || j > n_ || gen_ != booking_generation)
            view_fault(name_, i, j, m_, n_, gen_ != booking_generation);
#endif
        return p_[(i - 1) + (j - 1) * m_];
    }
    /// Pointer to item (i, j), e.g. the start of column j.
    ZERIN_VIEW_ACCESS T* at(std::int64_t i, std::int64_t j) const {
#ifdef ZERIN_CHECKED
        if (i < 1 || i > m_ || j < 1 || j > n_ || gen_ != booking_generation)
            view_fault(name_, i, j, m_, n_, gen_ != booking_generation);
#endif
        return p_ + (i - 1) + (j - 1) * m_;
    }
    std::int64_t rows() const {
        return m_;
    }

private:
    T* p_ = nullptr;
    std::int64_t m_ = 0;
#ifdef ZERIN_CHECKED
    std::int64_t n_ = 0;
    const char* name_ = "";
    std::uint64_t gen_ = 0;
#endif
};

/// Vector view of N items starting at 1-based position POS (>= 1) of BASE (IW or RW, or any array).
template <class T> Ref1<T> view1(T* base, std::int64_t pos, std::int64_t n, const char* name) {
    ZERIN_ASSERT(pos >= 1, std::string("view of ") + name + " at position " + std::to_string(pos));
    return Ref1<T>(base + (pos - 1), n, name);
}

/// M x N column-major matrix view starting at 1-based position POS (>= 1) of BASE.
template <class T>
Ref2<T> view2(T* base, std::int64_t pos, std::int64_t m, std::int64_t n, const char* name) {
    ZERIN_ASSERT(pos >= 1, std::string("view of ") + name + " at position " + std::to_string(pos));
    return Ref2<T>(base + (pos - 1), m, n, name);
}

} // namespace zerin
