// What the element data generation reads on its way: named values of MSTRU, named arrays (some of
// which a model may not have), and the end points of a two-node element moved by its eccentricities
// once those are held as skew matrices.
#pragma once

#include <cstdint>
#include <string_view>

#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin::setup {

/// The work space with the listing unit, as the set-up routines reach it.
struct Work {
    std::int32_t* IW;
    double* RW;
    int LPU;

    /// First word of MSTRU.
    std::int32_t* mstru() const { return ar_ref<std::int32_t>(IW, RW, "MSTRU").data(); }
    /// Named integer NAME (0 when it was never put).
    int geti(std::string_view name) const {
        int e = 0;
        return GTSTRU(mstru(), name, LPU, e);
    }
    /// Named real NAME (0 when it was never put).
    double getr(std::string_view name) const {
        int e = 0;
        return GTTSTR(mstru(), name, LPU, e);
    }
    /// Puts the named integer NAME.
    void puti(std::string_view name, int v) const {
        int e = 0;
        PTSTRU(mstru(), name, v, LPU, e);
    }
    /// First item of the booked array NAME (an internal fault when it is missing).
    template <class T> T* at(const char* name) const { return ar_ref<T>(IW, RW, name).data(); }
    /// Checked view of the booked array NAME (an internal fault when it is missing).
    template <class T> Ref1<T> view(const char* name) const { return ar_ref<T>(IW, RW, name); }
    /// First item of an array that may be absent or empty (nullptr then).
    template <class T> T* opt(const char* name) const {
        const Ref1<T> v = ar_opt<T>(IW, RW, name);
        return v ? v.data() : nullptr;
    }
};

/// Offset vector of eccentricity entry K once the entry holds its skew matrix (words 8, 3, 4).
inline void skew_offset(const double* ECC, int K, double* OFF) {
    const double* r = ECC + 9L * (K - 1);
    OFF[0] = r[7];
    OFF[1] = r[2];
    OFF[2] = r[3];
}

/// End points X (6) of two-node element E, each moved by its end's eccentricity (skew form).
inline void eccentric_ends(int E, const int* MPMNPC, const int* MNPC, const int* MELECC, const double* TCOORD,
                           const double* ECC, double* X) {
    const int p = MPMNPC[E - 1];
    for (int end = 0; end < 2; ++end) {
        const int n = MNPC[p - 1 + end];
        for (int i = 0; i < 3; ++i) X[3 * end + i] = TCOORD[3L * (n - 1) + i];
        const int k = MELECC != nullptr ? MELECC[p - 1 + end] : 0;
        if (k > 0) {
            double off[3];
            skew_offset(ECC, k, off);
            for (int i = 0; i < 3; ++i) X[3 * end + i] += off[i];
        }
    }
}

} // namespace zerin::setup
