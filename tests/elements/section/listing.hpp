// Captures what the routines under test write to the listing unit.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/units.hpp"

namespace zerin::test {

/// Unit 17 connected to a fresh file for one test; lines() closes it and returns what was written.
class Listing {
public:
    static constexpr int LPU = 17;
    Listing() {
        path_ = std::filesystem::temp_directory_path() /
                ("zerin_section_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++) + ".out");
        UnitOpen spec;
        spec.file = path_.string();
        spec.status = UnitStatus::Replace;
        unit_open(LPU, spec);
    }
    ~Listing() {
        unit_close(LPU);
        std::filesystem::remove(path_);
    }
    std::vector<std::string> lines() {
        unit_close(LPU);
        std::ifstream in(path_);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

} // namespace zerin::test
