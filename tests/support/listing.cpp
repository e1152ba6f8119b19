// The file behind a Listing: opened on its unit, read back, deleted at the end. Compiled once into the
// test main library, so that a test source that captures a unit reads no file-system headers.
#include "support/listing.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace zerin::testing {

Listing::Listing(int lun, std::string_view tag) : lun_(lun) {
    path_ = std::string(tag) + "_" + std::to_string(lun) + "_" + std::to_string(counter_++) + ".lis";
    UnitOpen spec;
    spec.file = path_;
    spec.status = UnitStatus::Replace;
    EXPECT_EQ(unit_open(lun_, spec), 0) << path_;
}

Listing::~Listing() {
    unit_close(lun_, false);
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

std::vector<std::string> Listing::lines() const {
    unit_flush(lun_);
    std::ifstream in(path_);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::string Listing::text() const {
    unit_flush(lun_);
    std::ifstream in(path_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace zerin::testing
