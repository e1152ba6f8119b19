// Captures what a routine writes on a numbered unit, as lines.
#pragma once

#include <string>
#include <vector>

#include "platform/units.hpp"

namespace zerin::testing {

/// Connects unit LUN to FILE, runs WRITE, and returns the lines written (the file is deleted).
template <class F> std::vector<std::string> capture_unit(int lun, const std::string& file, F&& write) {
    UnitOpen spec;
    spec.file = file;
    spec.status = UnitStatus::Replace;
    std::vector<std::string> lines;
    if (unit_open(lun, spec) != 0) return lines;
    write();
    unit_rewind(lun);
    std::string line;
    while (unit_read(lun, line) == 0) lines.push_back(line);
    unit_close(lun, false);
    return lines;
}

} // namespace zerin::testing
