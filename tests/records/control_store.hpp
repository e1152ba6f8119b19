// The analysis control record tests on small stores: the in-memory record store, the listing
// capture and a named-value store that creates names on their first write.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/listing.hpp"
#include "../support/record_store_util.hpp"
#include "common/control_blocks.hpp"
#include "platform/errors.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using I = std::vector<std::int32_t>;
using R = std::vector<double>;
using Store = testing::RecordStoreBuilder;
using testing::Listing;
using testing::ListingAndScreen;

// A named-value store that creates names on their first write.
struct NamedValues {
    I s = I(1810, 0);
    NamedValues() {
        int e = 0;
        STROPN(s.data(), 1810, 1, 1, Listing::LPU, e);
    }
    int geti(const char* name) {
        int e = 0;
        return GTSTRU(s.data(), name, Listing::LPU, e);
    }
    double getr(const char* name) {
        int e = 0;
        return GTTSTR(s.data(), name, Listing::LPU, e);
    }
};

} // namespace
} // namespace zerin
