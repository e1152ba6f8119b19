// A record store built in memory for the ZEF reader tests, and the listing captured on a unit.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "../support/record_store_util.hpp"
#include "model/zef_structure.hpp"
#include "platform/units.hpp"

namespace zerin::zeftest {

/// The shared in-memory store, seen as the readers' record store.
struct Store : test::RecordStoreBuilder {
    RecordStore view() const { return RecordStore{rw.data(), idfrst.data(), idlast.data()}; }
};

/// Unit 17 connected to a temporary file; text() reads back what was written.
struct Listing {
    std::string path;
    Listing() {
        char name[] = "zef_listing_XXXXXX"; // in the test process's own folder
        const int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        path = name;
        UnitOpen o;
        o.file = path;
        o.status = UnitStatus::Replace;
        unit_open(17, o);
    }
    ~Listing() {
        unit_close(17, false);
        std::remove(path.c_str());
    }
    std::string text() const {
        unit_flush(17);
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool has(const std::string& s) const { return text().find(s) != std::string::npos; }
};

} // namespace zerin::zeftest
