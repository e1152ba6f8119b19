// The one way to reach a named array of the work space from outside the work-array manager: a
// checked 1-based view carrying the array's name and booked length, typed by what the array holds
// (std::int32_t for "IN", float for "SP", double for "RE"/"DP"). A missing array or a view of the
// wrong type is an internal fault naming the array, in every build: it can only be a bug.
//
// A view is a position: after any call that may book or release, take a new one (the checked
// build reports a stale view at its first use).
#pragma once

#include <cstdint>
#include <initializer_list>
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

/// The named arrays of a routine that reaches the same arrays for every element: each name is looked
/// up at its first use and again only after some array has been booked or released (the booking
/// generation moved), so a view costs one probe of a small table instead of a directory lookup. A
/// routine makes one before its element loop, or keeps one in a named block when it is itself called
/// once per element. The views answer as ar_ref, ar_opt and ar_len do at the moment of the call.
/// NAME must be a literal, as for ar_ref: the table knows a name by its address.
class PassArrays {
public:
    PassArrays() = default;
    PassArrays(std::int32_t* IW, double* RW) { bind(IW, RW); }
    /// Works on the work array IW, RW from now on (what was found in another one is dropped).
    PassArrays& bind(std::int32_t* IW, double* RW) {
        if (IW != iw_) {
            for (Slot& s : slots_) s = Slot{};
            iw_ = IW;
        }
        rw_ = RW;
        return *this;
    }
    template <class T> Ref1<T> ref(const char* NAME) {
        const ArrayInfo& a = info(NAME);
        if (a.pos <= 0) detail::array_fault(NAME, a, detail::kArrayType<std::remove_const_t<T>>);
        return detail::make_view<T>(iw_, rw_, NAME, a);
    }
    template <class T> Ref1<T> opt(const char* NAME) {
        const ArrayInfo& a = info(NAME);
        if (a.pos <= 0) return Ref1<T>();
        return detail::make_view<T>(iw_, rw_, NAME, a);
    }
    std::int64_t len(const char* NAME) { return info(NAME).len; }

private:
    struct Slot {
        const char* name = nullptr;
        std::uint64_t generation = 0;
        ArrayInfo info;
    };
    static constexpr std::size_t kSlots = 64; // a power of two, more than any routine's arrays
    Slot slots_[kSlots];
    std::int32_t* iw_ = nullptr;
    double* rw_ = nullptr;

    const ArrayInfo& info(const char* NAME) {
        std::size_t k = (reinterpret_cast<std::uintptr_t>(NAME) >> 2) & (kSlots - 1);
        for (std::size_t probe = 0; probe < kSlots; ++probe, k = (k + 1) & (kSlots - 1)) {
            Slot& s = slots_[k];
            if (s.name != NAME && s.name != nullptr) continue;
            if (s.name == nullptr || s.generation != booking_generation) {
                s.name = NAME;
                s.generation = booking_generation;
                s.info = ar_info(iw_, NAME);
            }
            ZERIN_ASSERT(s.info.pos == ar_info(iw_, NAME).pos, "pass array table out of date");
            return s.info;
        }
        slots_[0] = Slot{}; // full: a table of more names than slots starts again
        return info(NAME);
    }
};

/// One named array of a routine called for every element: resolved at its first use and again only
/// after some array was booked or released (the booking generation moved) or another work array is
/// used, so a view then costs one comparison. A routine keeps a struct of these in a named block, one
/// member per array it reads; an array a path never reads is never looked up, and an optional one
/// counts as missing only where it is read. The views answer as ar_ref, ar_opt and ar_len do at the
/// moment of the call. NAME must outlive the view: a literal.
template <class T> class PassView {
public:
    explicit PassView(const char* NAME) : name_(NAME) {}
    Ref1<T> ref(std::int32_t* IW, double* RW) {
        resolve(IW, RW);
        if (info_.pos <= 0) detail::array_fault(name_, info_, detail::kArrayType<std::remove_const_t<T>>);
        return view_;
    }
    Ref1<T> opt(std::int32_t* IW, double* RW) {
        resolve(IW, RW);
        return view_;
    }
    std::int64_t len(std::int32_t* IW, double* RW) {
        resolve(IW, RW);
        return info_.len;
    }

private:
    const char* name_;
    std::int32_t* iw_ = nullptr;
    double* rw_ = nullptr;
    std::uint64_t generation_ = 0;
    bool found_ = false; // info_ and view_ hold a lookup (of iw_, rw_ at generation_)
    ArrayInfo info_;
    Ref1<T> view_;

    void resolve(std::int32_t* IW, double* RW) {
        if (found_ && generation_ == booking_generation && iw_ == IW && rw_ == RW) {
            ZERIN_ASSERT(info_.pos == ar_info(IW, name_).pos, "pass view out of date");
            return;
        }
        info_ = ar_info(IW, name_);
        view_ = info_.pos > 0 ? detail::make_view<T>(IW, RW, name_, info_) : Ref1<T>();
        iw_ = IW;
        rw_ = RW;
        generation_ = booking_generation;
        found_ = true;
    }
};

/// A kept view held for one call of a routine with an element loop (as GEONEW's): the array as found,
/// found again only after some array was booked or released since, so a read costs one comparison.
/// The routine's IW and RW must be the same for every read (they are its arguments). An array that
/// is not booked is reported at its first read, as the lookup there would.
template <class T> class HeldView {
public:
    explicit HeldView(PassView<T>& view) : view_(view) {}
    Ref1<T> ref(std::int32_t* IW, double* RW) {
        if (generation_ != booking_generation) find(IW, RW);
        return v_;
    }

private:
    PassView<T>& view_;
    std::uint64_t generation_ = ~std::uint64_t{0}; // never a generation: found at the first read
    Ref1<T> v_;
    [[gnu::noinline]] void find(std::int32_t* IW, double* RW) {
        v_ = view_.ref(IW, RW);
        generation_ = booking_generation;
    }
};

/// Copies the first N items of V into ST from item AT + 1 on (KEEP) or back from there, and moves AT
/// past them; nothing for N < 1. Both spans are checked in checked builds.
void copy_state_block(const Ref1<double>& ST, std::int64_t& AT, const Ref1<double>& V, std::int64_t N,
                      bool KEEP);

/// Keeps a state in the restart array NAME: word 1 is the kept mark (1 once kept), word 2 the count
/// of words that COPY(view, length) wrote after them, or -1 when they did not fit (nothing kept then).
template <class Copy> void keep_state_words(std::int32_t* IW, double* RW, const char* NAME, Copy COPY) {
    const Ref1<double> st = ar_opt<double>(IW, RW, NAME);
    const std::int64_t len = ar_len(IW, NAME);
    if (!st || len < 2) return;
    st(1) = 0.0;
    const std::int64_t words = COPY(st, len);
    if (words < 0) return;
    st(2) = static_cast<double>(words);
    st(1) = 1.0;
}

/// Takes back a state kept by keep_state_words when it was kept and holds WORDS words, this run's
/// own count: true when COPY(view, length) put back as many.
template <class Copy>
bool resume_state_words(std::int32_t* IW, double* RW, const char* NAME, std::int64_t WORDS, Copy COPY) {
    const Ref1<double> st = ar_opt<double>(IW, RW, NAME);
    const std::int64_t len = ar_len(IW, NAME);
    if (!st || len < 2 || st(1) != 1.0 || st(2) != static_cast<double>(WORDS)) return false;
    return COPY(st, len) == WORDS;
}

/// Keeps the real arrays ARRAYS (each whole, in order; an unbooked one takes no words) in the restart
/// array NAME after its two header words (keep_state_words); nothing when they do not fit.
void keep_state_arrays(std::int32_t* IW, double* RW, const char* NAME,
                       std::initializer_list<const char*> ARRAYS);
/// Puts back the arrays kept by keep_state_arrays when NAME holds exactly as many words as they
/// take in this run; false (nothing changed) otherwise.
bool resume_state_arrays(std::int32_t* IW, double* RW, const char* NAME,
                         std::initializer_list<const char*> ARRAYS);

} // namespace zerin
