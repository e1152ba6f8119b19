// Captures what the routines under test write to a listing unit.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "platform/units.hpp"

namespace zerin::test {

class Listing {
public:
    static constexpr int LPU = 17;
    Listing()
        : path_("solver_listing_" + std::to_string(counter_++) + ".out") { // in the test process's own folder
        UnitOpen spec;
        spec.file = path_;
        spec.status = UnitStatus::Replace;
        unit_open(LPU, spec);
    }
    ~Listing() { unit_close(LPU, false); }
    /// Everything written so far.
    std::string text() const {
        unit_flush(LPU);
        std::ifstream in(path_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    static inline int counter_ = 0;
    std::string path_;
};

} // namespace zerin::test
