// A small analysis work space for the equilibrium-loop tests: the main work array with its structure
// record (open: names are created on first write), the listing and the screen captured, the control
// blocks at zero, and helpers that book named arrays with given contents.
#pragma once

#include "common/control_blocks.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace zerin::test {

struct AnalysisRig {
    testing::MainWork W{400000};
    testing::ListingAndScreen cap{"analysis"};
    AnalysisRig() {
        SIZCTL = SizCtl{};
        RUNSTA = RunSta{};
        MAXDIM = MaxDim{};
    }
    std::int32_t* IW() { return W.IW(); }
    double* RW() { return W.RW(); }
    std::int32_t* mstru() { return ar_ref<std::int32_t>(IW(), RW(), "MSTRU").data(); }
    void put(const char* name, int v) {
        int e = 0;
        PTSTRU(mstru(), name, v, 0, e);
        ASSERT_EQ(e, 0) << name;
    }
    void putr(const char* name, double v) {
        int e = 0;
        PTTSTR(mstru(), name, v, 0, e);
        ASSERT_EQ(e, 0) << name;
    }
    int geti(const char* name) {
        int e = 0;
        return GTSTRU(mstru(), name, 0, e);
    }
    double getr(const char* name) {
        int e = 0;
        return GTTSTR(mstru(), name, 0, e);
    }
    /// Releases NAME when it is booked (so that it can be booked again with other contents).
    void drop(const char* name) {
        int e = 0;
        if (ar_info(IW(), name).pos > 0) ARFREE(IW(), name, "NOCLEAN", 0, e);
        ASSERT_EQ(e, 0) << name;
    }
    /// Books the integer array NAME with the values V (at least one word).
    void ints(const char* name, std::vector<std::int32_t> v) {
        if (v.empty()) v.push_back(0);
        drop(name);
        int pos = 0, e = 0;
        ARBOOK(IW(), name, pos, static_cast<int>(v.size()), "SKIP", "IN", 0, e);
        ASSERT_EQ(e, 0) << name;
        Ref1<std::int32_t> a = ar_ref<std::int32_t>(IW(), RW(), name);
        for (std::size_t i = 0; i < v.size(); ++i) a(static_cast<std::int64_t>(i) + 1) = v[i];
    }
    /// Books the real array NAME with the values V (at least one word).
    void reals(const char* name, std::vector<double> v) {
        if (v.empty()) v.push_back(0.0);
        drop(name);
        int pos = 0, e = 0;
        ARBOOK(IW(), name, pos, static_cast<int>(v.size()), "SKIP", "RE", 0, e);
        ASSERT_EQ(e, 0) << name;
        Ref1<double> a = ar_ref<double>(IW(), RW(), name);
        for (std::size_t i = 0; i < v.size(); ++i) a(static_cast<std::int64_t>(i) + 1) = v[i];
    }
    /// The real array NAME as a vector.
    std::vector<double> real(const char* name) {
        const Ref1<const double> a = ar_ref<const double>(IW(), RW(), name);
        std::vector<double> v(static_cast<std::size_t>(ar_len(IW(), name)));
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = a(static_cast<std::int64_t>(i) + 1);
        return v;
    }
    std::vector<std::int32_t> integer(const char* name) {
        const Ref1<const std::int32_t> a = ar_ref<const std::int32_t>(IW(), RW(), name);
        std::vector<std::int32_t> v(static_cast<std::size_t>(ar_len(IW(), name)));
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = a(static_cast<std::int64_t>(i) + 1);
        return v;
    }
};

} // namespace zerin::test
