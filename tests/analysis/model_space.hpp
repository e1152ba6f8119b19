// A main work space with MSTRU in which a test books a small model's arrays by name, fills them
// and sets its named values; messages go to a listing captured on unit 17.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin::testing {

struct ModelSpace : ::testing::Test {
    static constexpr int kLpu = 17;
    MainWork ws{400000};
    Listing out{kLpu};

    /// Books NAME ("RE" or "IN") of LEN items.
    void book(const char* name, const char* type, int len) {
        int pos = 0, e = 0;
        ARBOOK(ws.IW(), name, pos, len, "STRU", type, kLpu, e);
        ASSERT_EQ(e, 0) << name;
    }
    double* R(const char* n) { return ar_ref<double>(ws.IW(), ws.RW(), n).data(); }
    int* I(const char* n) { return ar_ref<std::int32_t>(ws.IW(), ws.RW(), n).data(); }
    void seti(const char* n, int v) {
        int e = 0;
        PTSTRU(ws.mstru, n, v, kLpu, e);
    }
    int geti(const char* n) {
        int e = 0;
        return GTSTRU(ws.mstru, n, kLpu, e);
    }
};

} // namespace zerin::testing
