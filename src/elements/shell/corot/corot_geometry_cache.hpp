// Co-rotational shell library: the geometry a shell kernel forms from its initial local coordinates
// alone (basic matrices, higher-order matrices at the stress points, area measures), kept per
// element shape so that the element's later calls skip it. The key is the exact bit pattern of the
// coordinates the geometry is formed from and of the formulation record: an entry is the result of
// the same operations on the same values, so a kept geometry and a fresh one agree to the last bit.
// Nothing of it is state: a cleared cache (a new run, a restart) forms each entry again from the
// initial coordinates. A full cache keeps what it holds and the shapes beyond it are formed at
// every call.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "elements/shell/corot/shell_tri_kernels.hpp"

namespace zerin::corot {

/// Key of a kept geometry: the node count, the record (its kinds and parameters) and the bits of
/// up to 12 coordinates.
using GeometryKey = std::array<std::uint64_t, 22>;

/// Key of the geometry of rec formed from the n coordinates c.
inline GeometryKey geometry_key(const ShellRecord& rec, int nodes, const double* c, int n) {
    GeometryKey k{};
    k[0] = static_cast<std::uint64_t>(nodes);
    for (int i = 0; i < 4; ++i) {
        k[1 + 2 * i] = static_cast<std::uint64_t>(static_cast<std::uint32_t>(rec.pair[i].kind));
        k[2 + 2 * i] = std::bit_cast<std::uint64_t>(rec.pair[i].par);
    }
    for (int i = 0; i < n && i < 12; ++i) k[10 + i] = std::bit_cast<std::uint64_t>(c[i]);
    return k;
}

/// Kept geometries G of one element shape family, at most kMaxShapes of them.
template <class G> class GeometryCache {
public:
    static constexpr std::size_t kMaxShapes = 16384;
    /// The kept geometry of key, or nullptr.
    const G* find(const GeometryKey& key) const {
        const auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    /// Keeps geometry under key and returns the kept copy; nullptr when the cache is full.
    const G* keep(const GeometryKey& key, const G& geometry) {
        if (map_.size() >= kMaxShapes) return nullptr;
        return &map_.emplace(key, geometry).first->second;
    }
    void clear() { map_.clear(); }
    std::size_t size() const { return map_.size(); }

private:
    struct Hash {
        std::size_t operator()(const GeometryKey& k) const {
            std::uint64_t h = 0x9e3779b97f4a7c15ULL;
            for (const std::uint64_t w : k) h = (h ^ w) * 0x100000001b3ULL, h ^= h >> 29;
            return static_cast<std::size_t>(h);
        }
    };
    std::unordered_map<GeometryKey, G, Hash> map_;
};

} // namespace zerin::corot
