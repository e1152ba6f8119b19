// The solver tests' listing capture is the shared one of tests/support.
#pragma once

#include "support/listing.hpp"

namespace zerin::test {
using Listing = zerin::testing::Listing;
} // namespace zerin::test
