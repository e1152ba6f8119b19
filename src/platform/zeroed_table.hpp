// A table of a fixed number of zero items whose memory the system hands over already zero.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace zerin {

/// N items of a plain type T, all zero, for the large fixed-size tables a pass sizes for the most it
/// could hold (200,000 nodes) and of which a run uses the first few. The memory comes from calloc:
/// a large table takes its pages fresh from the system, already zero, so a page the run never
/// writes costs nothing, where a vector of N zeros writes every page (a fault and a clearing each).
template <class T> class ZeroedTable {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>,
                  "a plain type, whose zero bytes are its zero");

public:
    explicit ZeroedTable(std::size_t N)
        : items_(static_cast<T*>(std::calloc(N > 0 ? N : 1, sizeof(T)))), size_(N) {
        if (items_ == nullptr) throw std::bad_alloc();
    }
    ZeroedTable(ZeroedTable&& OTHER) noexcept
        : items_(std::exchange(OTHER.items_, nullptr)), size_(std::exchange(OTHER.size_, 0)) {}
    ZeroedTable& operator=(ZeroedTable&& OTHER) noexcept {
        std::swap(items_, OTHER.items_);
        std::swap(size_, OTHER.size_);
        return *this;
    }
    ZeroedTable(const ZeroedTable&) = delete;
    ZeroedTable& operator=(const ZeroedTable&) = delete;
    ~ZeroedTable() { std::free(items_); }

    T* data() { return items_; }
    const T* data() const { return items_; }
    std::size_t size() const { return size_; }
    T& operator[](std::size_t I) { return items_[I]; }
    const T& operator[](std::size_t I) const { return items_[I]; }

private:
    T* items_;
    std::size_t size_;
};

} // namespace zerin
