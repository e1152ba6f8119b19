// A record store built in memory for tests: records [identifier, n, values] from position 1, ended
// by two zero reals, with the per-identifier index arrays the readers walk.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "input/record_ids.hpp"

namespace zerin::test {

/// Records [id, n, values] from position 1, ended by two zeros, with the per-identifier index.
struct RecordStoreBuilder {
    std::vector<double> rw = std::vector<double>(2, 0.0);
    std::vector<std::int32_t> idnocc = std::vector<std::int32_t>(1000, 0), idfrst = idnocc, idlast = idnocc;

    RecordStoreBuilder& add(const char* kw, std::initializer_list<double> v) {
        return add(kw, std::vector<double>(v));
    }
    RecordStoreBuilder& add(const char* kw, const std::vector<double>& v) {
        int id = 0, e = 0;
        GTIDEN(kw, id, 0, e);
        EXPECT_GT(id, 0) << kw;
        if (id <= 0) return *this;
        rw.resize(rw.size() - 2);
        const int p = static_cast<int>(rw.size()) + 1;
        rw.push_back(id);
        rw.push_back(static_cast<double>(v.size()));
        rw.insert(rw.end(), v.begin(), v.end());
        rw.push_back(0.0);
        rw.push_back(0.0);
        if (idfrst[id - 1] == 0) idfrst[id - 1] = p;
        idlast[id - 1] = p;
        ++idnocc[id - 1];
        return *this;
    }
};

} // namespace zerin::test
