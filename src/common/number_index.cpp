/*
 * Maps numbers to first positions through one of two stores: a table addressed by number minus
 * lo_, or a probed hash table. Entries go through add, which lets cover widen the direct table
 * and, when the numbers prove too scattered, has to_hash move them over; find reads whichever
 * store hashed_ selects. Position 0 marks an empty place in both stores, so recorded positions
 * must start at 1.
 */
#include "common/number_index.hpp"

#include <algorithm>

#include "platform/errors.hpp"

namespace zerin {

namespace {

// Entries a directly addressed index may span beyond kSpread per number: small lists of widely
// spaced numbers stay direct.
constexpr std::int64_t kSlack = 1024;

} // namespace

NumberIndex::NumberIndex(const std::int32_t* LIST, int N) {
    if (N <= 0) return;
    reserved_ = N;
    const auto [lo, hi] = std::minmax_element(LIST, LIST + N);
    // The 64-bit difference holds even the full 32-bit range, whose span of 2^32 would overflow an
    // int.
    const std::int64_t span = std::int64_t{*hi} - *lo + 1;
    if (direct_span(span, N)) {
        lo_ = *lo;
        direct_.assign(static_cast<std::size_t>(span), 0);
    } else {
        hashed_ = true;
        reserve(N);
    }
    for (int i = 1; i <= N; ++i) add(LIST[i - 1], i);
}

void NumberIndex::expect(std::int64_t LO, std::int64_t HI, int N) {
    // Does nothing once a number or a table is present, since replacing the table would lose
    // recorded positions.
    if (N <= 0 || LO > HI || count_ > 0 || hashed_ || !direct_.empty()) return;
    reserved_ = std::max(reserved_, N);
    const std::int64_t span = HI - LO + 1;
    if (direct_span(span, N)) {
        lo_ = LO;
        direct_.assign(static_cast<std::size_t>(span), 0);
    } else {
        hashed_ = true;
        reserve(N);
    }
}

bool NumberIndex::direct_span(std::int64_t SPAN, int N) {
    // Ten numbers may span up to 16 * 10 + 1024 = 1184 values.
    return SPAN <= kSpread * N + kSlack;
}

std::size_t NumberIndex::home(std::int32_t VALUE) const {
    // a full 32-bit mix: numbers in strides (10, 100, 1000 ...) spread over the table as well as
    // consecutive ones
    std::uint32_t h = static_cast<std::uint32_t>(VALUE);
    h ^= h >> 16;
    h *= 0x85ebca6bU;
    h ^= h >> 13;
    h *= 0xc2b2ae35U;
    h ^= h >> 16;
    return h & (slots_.size() - 1);
}

void NumberIndex::grow_hash(std::size_t CAP) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(CAP, Slot{});
    count_ = 0;
    for (const Slot& s : old)
        if (s.pos != 0) add_hashed(s.value, s.pos);
}

void NumberIndex::reserve(int N) {
    reserved_ = std::max(reserved_, N);
    if (!hashed_) return;
    // Ends at the smallest power of two that is at least 16 and twice the numbers: 100 numbers
    // give 256 slots.
    std::size_t cap = 16;
    while (cap < 2 * static_cast<std::size_t>(std::max(N, count_))) cap *= 2;
    if (cap > slots_.size()) grow_hash(cap);
}

int NumberIndex::find(std::int32_t VALUE) const {
    if (!hashed_) {
        const std::int64_t i = VALUE - lo_;
        return i >= 0 && i < static_cast<std::int64_t>(direct_.size()) ? direct_[static_cast<std::size_t>(i)]
                                                                       : 0;
    }
    if (count_ == 0) return 0;
    const std::size_t mask = slots_.size() - 1;
    // Ends even for an absent number: the table is at most half full, so the probe meets an empty
    // slot.
    for (std::size_t i = home(VALUE);; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.pos == 0) return 0;
        if (s.value == VALUE) return s.pos;
    }
}

bool NumberIndex::add_hashed(std::int32_t VALUE, int POS) {
    // With 16 slots and eight numbers held, 2 * 9 > 16 doubles the table to 32 first, even when
    // VALUE proves a repeat.
    if (2 * static_cast<std::size_t>(count_ + 1) > slots_.size())
        grow_hash(slots_.empty() ? 16 : 2 * slots_.size());
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home(VALUE);; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.pos == 0) {
            s = Slot{VALUE, POS};
            ++count_;
            return true;
        }
        if (s.value == VALUE) return false;
    }
}

bool NumberIndex::cover(std::int64_t VALUE) {
    // the numbers held so far decide: a count said in advance would let a table of scattered
    // numbers grow far before it gives up
    const std::int64_t limit = kSpread * (std::int64_t{count_} + 1) + kSlack;
    const std::int64_t size = static_cast<std::int64_t>(direct_.size());
    if (size == 0) {
        lo_ = VALUE;
        direct_.assign(static_cast<std::size_t>(std::min<std::int64_t>(64, limit)), 0);
        return true;
    }
    const std::int64_t hi = lo_ + size - 1;
    if (VALUE >= lo_ && VALUE <= hi) return true;
    const std::int64_t needed = std::max(hi, VALUE) - std::min(lo_, VALUE) + 1;
    if (needed > limit) return false;
    // doubling keeps the copies to a constant per number; the new room lies on the side of VALUE
    const std::int64_t grown = std::max(needed, std::min(2 * size, limit));
    // Growing downward keeps the upper end: a table of 64 covering 100 to 163 that must take 90
    // grows to 128 and starts at 163 + 1 - 128 = 36.
    const std::int64_t lo = VALUE > hi ? lo_ : hi + 1 - grown;
    std::vector<std::int32_t> table(static_cast<std::size_t>(grown), 0);
    std::copy(direct_.begin(), direct_.end(), table.begin() + (lo_ - lo));
    direct_.swap(table);
    lo_ = lo;
    return true;
}

void NumberIndex::to_hash() {
    std::vector<std::int32_t> direct;
    direct.swap(direct_);
    const std::int64_t lo = lo_;
    // Set before reserve, which allocates no slots while hashed_ is false.
    hashed_ = true;
    count_ = 0;
    slots_.clear();
    reserve(std::max(reserved_, 1));
    for (std::size_t i = 0; i < direct.size(); ++i)
        if (direct[i] != 0)
            add_hashed(static_cast<std::int32_t>(lo + static_cast<std::int64_t>(i)), direct[i]);
}

bool NumberIndex::add(std::int32_t VALUE, int POS) {
    ZERIN_ASSERT(POS >= 1, "a position of a number index starts at 1");
    if (hashed_) return add_hashed(VALUE, POS);
    if (!cover(VALUE)) {
        to_hash();
        return add_hashed(VALUE, POS);
    }
    std::int32_t& slot = direct_[static_cast<std::size_t>(VALUE - lo_)];
    if (slot != 0) return false;
    slot = POS;
    ++count_;
    return true;
}

// Also forgets the reserved room and the hashed state, so the index starts direct again.
void NumberIndex::clear() {
    *this = NumberIndex();
}

int LazyNumberIndex::find(std::int32_t VALUE) {
    // The list is read here, not at construction, so it must still exist, and changes made after
    // this first lookup go unseen.
    if (!built_) {
        index_ = NumberIndex(list_, n_);
        built_ = true;
    }
    return index_.find(VALUE);
}

} // namespace zerin
