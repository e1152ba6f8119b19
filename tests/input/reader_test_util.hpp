// Helpers of the input tests: small files on units and the items of a line as words.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "input/expressions.hpp"
#include "input/line_reader.hpp"
#include "platform/units.hpp"

namespace zerin::testing_input {

/// ctest runs every case as a process of its own, several at once, all in one folder: each process
/// works in a folder of its own, so that cases sharing a scratch file name never read each other's.
struct PrivateFolder {
    std::filesystem::path dir;
    PrivateFolder() {
        dir = std::filesystem::current_path() / ("run." + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
    }
    ~PrivateFolder() {
        std::error_code ec;
        std::filesystem::current_path(dir.parent_path(), ec);
        std::filesystem::remove_all(dir, ec);
    }
};
inline PrivateFolder private_folder;

inline void write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Writes TEXT to PATH and connects it to unit LUN.
inline void open_text(int lun, const std::string& path, const std::string& text) {
    write_file(path, text);
    UnitOpen spec;
    spec.file = path;
    spec.status = UnitStatus::Old;
    unit_open(lun, spec);
}

/// A unit that collects messages; returns what was written once closed.
inline void open_log(int lun, const std::string& path) {
    UnitOpen spec;
    spec.file = path;
    spec.status = UnitStatus::Replace;
    unit_open(lun, spec);
}

inline std::string close_log(int lun, const std::string& path) {
    unit_close(lun, true);
    return slurp(path);
}

/// The items of the current line, tried as integer, name, real, text: "I:1 N:NODE R:1.5 T:,2".
inline std::string items() {
    std::string out;
    for (int guard = 0; guard < 100 && !FIIATL(); ++guard) {
        if (!out.empty()) out += ' ';
        if (FIITKI()) {
            out += "I:" + std::to_string(FIIVLI());
        } else if (FIITKN()) {
            std::string n(32, ' ');
            FIIVLN(n);
            out += "N:" + n.substr(0, n.find_last_not_of(' ') + 1);
        } else if (FIITKR()) {
            std::ostringstream s;
            s.precision(17);
            s << FIIVLR();
            out += "R:" + s.str();
        } else if (FIITKT()) {
            std::string t(40, ' ');
            FIIVLT(t);
            out += "T:" + t.substr(0, t.find_last_not_of(' ') + 1);
        } else {
            out += "?";
            break;
        }
    }
    return out;
}

} // namespace zerin::testing_input
