// Index of a list of external numbers: value -> first position, so that turning a number into its
// internal index costs one table read instead of a search of the list. It answers exactly as
// LOCINT does on the same list (the first position holding the value, 0 when none), for every
// value including 0 and negatives. Readers build it once per family (or add entries as they
// accept them) and look every reference up in it.
//
// Numbers that lie close together (1, 2, 3 ... or 1010, 1020 ...: at most kSpread apart on
// average) are held in a table addressed by the number itself, which sequential references read
// in memory order; scattered numbers go to a hash table. An index that starts close and becomes
// scattered moves to the hash table once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/views.hpp"

namespace zerin {

/// External number -> first 1-based position in its list.
class NumberIndex {
public:
    /// Largest average distance between the numbers of a directly addressed index.
    static constexpr std::int64_t kSpread = 16;

    NumberIndex() = default;
    /// Index of LIST(1..N); N <= 0 gives an empty index.
    NumberIndex(const std::int32_t* LIST, // in    N numbers
                int N);                   // in    entries
    /// Index of the first N items of a view, which must hold them.
    NumberIndex(Ref1<const std::int32_t> LIST, int N) : NumberIndex(view_head(LIST, N), N) {}
    /// First position of VALUE; 0 when absent.
    int find(std::int32_t VALUE) const;
    /// Records VALUE at POS (>= 1) unless it is there already (its first position stays); true
    /// when it was new.
    bool add(std::int32_t VALUE, // in    number
             int POS);           // in    its position, 1-based
    /// Room for N numbers in the hash table, when the index is or becomes one.
    void reserve(int N);
    /// Sizes an empty index once for N numbers that lie in LO..HI (as the constructor from a list
    /// does), so that adding them does not regrow it; numbers outside the range are still taken.
    void expect(std::int64_t LO, std::int64_t HI, int N);
    /// True when N numbers spanning SPAN values are held in the directly addressed table.
    static bool direct_span(std::int64_t SPAN, int N);
    /// Empties the index.
    void clear();
    /// Distinct values held.
    int size() const { return count_; }
    /// True when the numbers are held in the hash table.
    bool hashed() const { return hashed_; }

private:
    // hash table: open addressing with linear probing; a slot is (value, position), position 0 =
    // empty; a power of two in size, at most half full
    struct Slot {
        std::int32_t value = 0;
        std::int32_t pos = 0;
    };
    bool hashed_ = false;
    int count_ = 0;
    int reserved_ = 0;
    std::int64_t lo_ = 0;              // number held by direct_[0]
    std::vector<std::int32_t> direct_; // position of number lo_ + i, 0 = absent
    std::vector<Slot> slots_;
    std::size_t home(std::int32_t VALUE) const;
    void grow_hash(std::size_t CAP);
    bool add_hashed(std::int32_t VALUE, int POS);
    void to_hash();
    bool cover(std::int64_t VALUE);
};

/// An index of a list built on its first lookup: a reader that meets no reference builds nothing.
class LazyNumberIndex {
public:
    /// LIST(1..N), indexed when first searched.
    LazyNumberIndex(const std::int32_t* LIST, int N) : list_(LIST), n_(N) {}
    /// The first N items of a view, which must hold them.
    LazyNumberIndex(Ref1<const std::int32_t> LIST, int N) : LazyNumberIndex(view_head(LIST, N), N) {}
    /// First position of VALUE in the list; 0 when absent.
    int find(std::int32_t VALUE);

private:
    const std::int32_t* list_;
    int n_;
    bool built_ = false;
    NumberIndex index_;
};

} // namespace zerin
