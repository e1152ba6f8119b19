#include "common/number_index.hpp"

#include "platform/errors.hpp"

namespace zerin {

NumberIndex::NumberIndex(const std::int32_t* LIST, int N) {
    if (N <= 0) return;
    reserve(N);
    for (int i = 1; i <= N; ++i) add(LIST[i - 1], i);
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

void NumberIndex::grow(std::size_t CAP) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(CAP, Slot{});
    count_ = 0;
    for (const Slot& s : old)
        if (s.pos != 0) add(s.value, s.pos);
}

void NumberIndex::reserve(int N) {
    std::size_t cap = 16;
    while (cap < 2 * static_cast<std::size_t>(N > 0 ? N : 0)) cap *= 2;
    if (cap > slots_.size()) grow(cap);
}

int NumberIndex::find(std::int32_t VALUE) const {
    if (count_ == 0) return 0;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home(VALUE);; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.pos == 0) return 0;
        if (s.value == VALUE) return s.pos;
    }
}

bool NumberIndex::add(std::int32_t VALUE, int POS) {
    ZERIN_ASSERT(POS >= 1, "a position of a number index starts at 1");
    if (2 * static_cast<std::size_t>(count_ + 1) > slots_.size())
        grow(slots_.empty() ? 16 : 2 * slots_.size());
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

void NumberIndex::clear() {
    slots_.clear();
    count_ = 0;
}

int LazyNumberIndex::find(std::int32_t VALUE) {
    if (!built_) {
        index_ = NumberIndex(list_, n_);
        built_ = true;
    }
    return index_.find(VALUE);
}

} // namespace zerin
