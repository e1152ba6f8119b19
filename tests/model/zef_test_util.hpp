// A record store built in memory for the ZEF reader tests, and the listing captured on a unit.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "input/record_ids.hpp"
#include "model/zef_structure.hpp"
#include "platform/units.hpp"

namespace zerin::zeftest {

/// Records [id, n, values] from position 1, ended by two zeros, with the per-identifier index.
struct Store {
    std::vector<double> rw = std::vector<double>(2, 0.0);
    std::vector<std::int32_t> idfrst = std::vector<std::int32_t>(1000, 0), idlast = idfrst;
    Store& add(const char* kw, std::initializer_list<double> v) { return add(kw, std::vector<double>(v)); }
    Store& add(const char* kw, const std::vector<double>& v) {
        int id = 0, e = 0;
        GTIDEN(kw, id, 0, e);
        EXPECT_GT(id, 0) << kw;
        rw.resize(rw.size() - 2);
        const int p = static_cast<int>(rw.size()) + 1;
        rw.push_back(id);
        rw.push_back(static_cast<double>(v.size()));
        rw.insert(rw.end(), v.begin(), v.end());
        rw.push_back(0.0);
        rw.push_back(0.0);
        if (idfrst[id - 1] == 0) idfrst[id - 1] = p;
        idlast[id - 1] = p;
        return *this;
    }
    RecordStore view() const { return RecordStore{rw.data(), idfrst.data(), idlast.data()}; }
};

/// Unit 17 connected to a temporary file; text() reads back what was written.
struct Listing {
    std::string path;
    Listing() {
        char name[] = "/tmp/zef_listing_XXXXXX";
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
