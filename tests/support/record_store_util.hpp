// A record store built in memory for tests: records [identifier, n, values] from position 1, ended
// by two zero reals, with the per-identifier index arrays the readers walk.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_ids.hpp"
#include "model/zef_structure.hpp"

namespace zerin::testing {

/// Records [id, n, values] from position 1, ended by two zeros, with the per-identifier index.
struct RecordStoreBuilder {
    std::vector<double> rw = std::vector<double>(2, 0.0);
    std::vector<std::int32_t> idnocc = std::vector<std::int32_t>(1000, 0), idfrst = idnocc, idlast = idnocc;

    RecordStoreBuilder& add(std::string_view kw, std::initializer_list<double> v) {
        return add(kw, std::vector<double>(v));
    }
    RecordStoreBuilder& add(std::string_view kw, const std::vector<double>& v) {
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
    /// Every line "KEYWORD v1 v2 ..." of a fixture file ('#' starts a comment line).
    RecordStoreBuilder& load(const std::string& path) {
        std::ifstream in(path);
        EXPECT_TRUE(in.good()) << path;
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream ls(line);
            std::string kw;
            ls >> kw;
            std::vector<double> v;
            for (double x; ls >> x;) v.push_back(x);
            add(kw, v);
        }
        return *this;
    }
    /// The store as the readers see it.
    RecordStore view() const { return RecordStore{rw.data(), idfrst.data(), idlast.data()}; }
};

} // namespace zerin::testing

// Earlier name of the builder, still used by tests written before it moved here.
namespace zerin::test {
using testing::RecordStoreBuilder;
} // namespace zerin::test
