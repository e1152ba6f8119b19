// The control-record and counting tests: the in-memory record store, the structure record, the
// listing and screen capture and the main work space, all from tests/support.
#pragma once

#include "driver/control_defaults.hpp"
#include "input/counting.hpp"
#include "platform/units.hpp"
#include "workarray/named_values.hpp"

#include "support/listing.hpp"
#include "support/record_store_util.hpp"
#include "support/work_space.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace zerin::test {

using Store = testing::RecordStoreBuilder;

/// Checks tables of named integers and reals of the structure record MSTRU: each name is there and
/// holds its value.
inline void expect_named(std::int32_t* MSTRU, std::initializer_list<std::pair<const char*, int>> INTS,
                         std::initializer_list<std::pair<const char*, double>> REALS = {}) {
    for (const auto& [name, value] : INTS) {
        int e = 0;
        EXPECT_EQ(GTSTRU(MSTRU, name, 0, e), value) << name;
        EXPECT_EQ(e, 0) << name;
    }
    for (const auto& [name, value] : REALS) {
        int e = 0;
        EXPECT_DOUBLE_EQ(GTTSTR(MSTRU, name, 0, e), value) << name;
        EXPECT_EQ(e, 0) << name;
    }
}

/// Structure record of the analysis (1810 words, open option).
struct Mstru {
    std::vector<std::int32_t> w = std::vector<std::int32_t>(1810, 0);
    Mstru() {
        int ierr = 0;
        STROPN(w.data(), 1810, 1, 1, 0, ierr);
    }
    int geti(const char* n) {
        int e = 0;
        return GTSTRU(w.data(), n, 0, e);
    }
    double getr(const char* n) {
        int e = 0;
        return GTTSTR(w.data(), n, 0, e);
    }
    void put(const char* n, int v) {
        int e = 0;
        PTSTRU(w.data(), n, v, 0, e);
    }
    std::int32_t* data() { return w.data(); }
    /// Checks tables of named integers and reals against the record (expect_named).
    void expect(std::initializer_list<std::pair<const char*, int>> INTS,
                std::initializer_list<std::pair<const char*, double>> REALS = {}) {
        expect_named(w.data(), INTS, REALS);
    }
};

/// The listing (17) and the screen (18) captured for one test.
using Capture = testing::ListingAndScreen;

inline int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

using testing::MainWork;

/// CTLDEF on the work space W (its MSTRU receives the named defaults).
inline void ctldef_on(MainWork& W) {
    std::vector<std::int32_t> ix(510);
    std::vector<std::string> ext(kExtensionUnits), hist(128), title(3), files(5);
    std::string runid;
    std::int32_t d[8], t[8];
    CTLDEF(W.IW(), nullptr, 510, 5, 3, 128, ix.data(), ix.data(), ix.data(), ext.data(), hist.data(),
           title.data(), files.data(), runid, d, t);
}

/// Control blocks at their defaults (CTLDEF without the work space).
void reset_blocks();

} // namespace zerin::test
