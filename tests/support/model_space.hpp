// A small model booked in a real work space (MSTRU opened as the driver does it): arrays put in by name,
// named values in MSTRU, messages on the listing unit 17.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin::testing {

inline constexpr int kModelLpu = 17;

struct ModelSpace : ::testing::Test {
    static constexpr int kLpu = kModelLpu;
    MainWork ws{400000};
    Listing out{kModelLpu};
    int ierr = 0;

    /// Books NAME ("RE" or "IN") of LEN items.
    void book(const char* name, const char* type, int len) {
        int pos = 0, e = 0;
        ARBOOK(ws.IW(), name, pos, len, "STRU", type, kModelLpu, e);
        ASSERT_EQ(e, 0) << name;
    }
    double* R(const char* n) { return reals(n); }
    int* I(const char* n) { return ints(n); }
    void put(const char* name, const std::vector<int>& v) {
        int pos = 0, e = 0;
        ARBOOK(ws.IW(), name, pos, static_cast<int>(v.size()), "STRU", "IN", kModelLpu, e);
        ASSERT_EQ(e, 0) << name;
        std::copy(v.begin(), v.end(), ar_ref<std::int32_t>(ws.IW(), ws.RW(), name).data());
    }
    void put(const char* name, const std::vector<double>& v) {
        int pos = 0, e = 0;
        ARBOOK(ws.IW(), name, pos, static_cast<int>(v.size()), "STRU", "RE", kModelLpu, e);
        ASSERT_EQ(e, 0) << name;
        std::copy(v.begin(), v.end(), ar_ref<double>(ws.IW(), ws.RW(), name).data());
    }
    void seti(const char* name, int v) {
        int e = 0;
        PTSTRU(ws.mstru, name, v, kModelLpu, e);
        ASSERT_EQ(e, 0);
    }
    void setr(const char* name, double v) {
        int e = 0;
        PTTSTR(ws.mstru, name, v, kModelLpu, e);
        ASSERT_EQ(e, 0);
    }
    int* ints(const char* name) { return ar_ref<std::int32_t>(ws.IW(), ws.RW(), name).data(); }
    int geti(const char* name) {
        int e = 0;
        return GTSTRU(ws.mstru, name, kModelLpu, e);
    }
    double* reals(const char* name) { return ar_ref<double>(ws.IW(), ws.RW(), name).data(); }
    /// 3 x 3 identity matrices, N of them.
    static std::vector<double> identities(int n) {
        std::vector<double> t(static_cast<std::size_t>(9 * n), 0.0);
        for (int k = 0; k < n; ++k)
            for (int i = 0; i < 3; ++i) t[static_cast<std::size_t>(9 * k + 4 * i)] = 1.0;
        return t;
    }
};

} // namespace zerin::testing
