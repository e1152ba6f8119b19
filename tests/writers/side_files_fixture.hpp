// A model space with the run prefix "run1" in ICRPRE and the screen captured on its own unit, for the
// side-file writers; the file a writer produced is read back as lines.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/model_space.hpp"

namespace zerin::testing {

struct SideFiles : ModelSpace {
    static constexpr int kScreen = 61;
    Listing screen{kScreen, "screen"};

    void prefix(const std::string& p) {
        std::vector<int> w(256, ' ');
        for (std::size_t i = 0; i < p.size(); ++i) w[i] = static_cast<unsigned char>(p[i]);
        put("ICRPRE", w);
        seti("LTO", kScreen);
    }
    static std::vector<std::string> file_lines(const std::string& name) {
        std::ifstream in(name);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
};

} // namespace zerin::testing
