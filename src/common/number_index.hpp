// Index of a list of external numbers: value -> first position, so that turning a number into its
// internal index costs one hash probe instead of a search of the list. It answers exactly as
// LOCINT does on the same list (the first position holding the value, 0 when none), for every
// value including 0 and negatives. Readers build it once per family (or add entries as they
// accept them) and look every reference up in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zerin {

/// External number -> first 1-based position in its list.
class NumberIndex {
public:
    NumberIndex() = default;
    /// Index of LIST(1..N); N <= 0 gives an empty index.
    NumberIndex(const std::int32_t* LIST, // in    N numbers
                int N);                   // in    entries
    /// First position of VALUE; 0 when absent.
    int find(std::int32_t VALUE) const;
    /// Records VALUE at POS (>= 1) unless it is there already (its first position stays); true
    /// when it was new.
    bool add(std::int32_t VALUE, // in    number
             int POS);           // in    its position, 1-based
    /// Room for N entries without growing.
    void reserve(int N);
    /// Empties the index.
    void clear();
    /// Distinct values held.
    int size() const { return count_; }

private:
    // open addressing with linear probing; a slot is (value, position), position 0 = empty
    struct Slot {
        std::int32_t value = 0;
        std::int32_t pos = 0;
    };
    std::vector<Slot> slots_; // a power of two in size, at most half full
    int count_ = 0;
    std::size_t home(std::int32_t VALUE) const;
    void grow(std::size_t CAP);
};

/// An index of a list built on its first lookup: a reader that meets no reference builds nothing.
class LazyNumberIndex {
public:
    /// LIST(1..N), indexed when first searched.
    LazyNumberIndex(const std::int32_t* LIST, int N) : list_(LIST), n_(N) {}
    /// First position of VALUE in the list; 0 when absent.
    int find(std::int32_t VALUE);

private:
    const std::int32_t* list_;
    int n_;
    bool built_ = false;
    NumberIndex index_;
};

} // namespace zerin
