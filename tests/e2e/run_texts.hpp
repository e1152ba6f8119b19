// What the end-to-end cases and the in-process driver runs compare: a file's bytes, with the fields
// that differ between two runs of the same input masked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

namespace zerin::e2e {

/// S without its leading and trailing blanks, tabs and line ends.
inline std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

/// The whole file, byte for byte (empty when it cannot be read). Read straight into a string of the
/// file's size: through a string stream a dump of megabytes was copied three times over as the
/// stream's buffer grew and the text was taken out of it, each copy in fresh pages.
inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string s;
    if (!in) return s;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(p, ec);
    if (!ec && size > 0) {
        s.resize(static_cast<std::size_t>(size));
        in.read(s.data(), static_cast<std::streamsize>(size));
        s.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (in) { // what lies beyond that size (a file that grew, or one without a size)
        std::ostringstream rest;
        rest << in.rdbuf();
        s += rest.str();
    }
    return s;
}

/// S with its dates and clock times (two digits, '-' or ':', two digits, the same mark, two digits,
/// standing as a word of their own) written as YY-MM-DD and HH:MM:SS, and the CPU seconds after
/// "cpu =" and blanks (digits, a point, digits) as "cpu = <cpu>".
inline std::string mask_volatile(const std::string& S) {
    const std::size_t n = S.size();
    auto digit = [&](std::size_t i) { return i < n && S[i] >= '0' && S[i] <= '9'; };
    auto word = [&](std::size_t i) {
        const char c = i < n ? S[i] : ' ';
        return digit(i) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    auto digits = [&](std::size_t i) {
        while (digit(i)) ++i;
        return i;
    };
    std::string out;
    out.reserve(n);
    for (std::size_t i = 0; i < n;) {
        const char mark = i + 2 < n ? S[i + 2] : ' ';
        if ((mark == '-' || mark == ':') && (i == 0 || !word(i - 1)) && i + 8 <= n && digit(i) &&
            digit(i + 1) && digit(i + 3) && digit(i + 4) && S[i + 5] == mark && digit(i + 6) &&
            digit(i + 7) && !word(i + 8)) {
            out += mark == '-' ? "YY-MM-DD" : "HH:MM:SS";
            i += 8;
            continue;
        }
        if (S.compare(i, 5, "cpu =") == 0) {
            std::size_t j = i + 5;
            while (j < n && S[j] == ' ') ++j;
            const std::size_t point = digits(j);
            if (j > i + 5 && point > j && point < n && S[point] == '.' && digits(point + 1) > point + 1) {
                out += "cpu = <cpu>";
                i = digits(point + 1);
                continue;
            }
        }
        out += S[i++];
    }
    return out;
}

/// S with every run of characters of the form SHAPE (9: any digit, another character: itself)
/// written as MARK.
inline std::string mask_shape(const std::string& S, std::string_view SHAPE, std::string_view MARK) {
    auto fits = [&](std::size_t i) {
        if (i + SHAPE.size() > S.size()) return false;
        for (std::size_t k = 0; k < SHAPE.size(); ++k) {
            const char c = S[i + k];
            if (SHAPE[k] == '9' ? (c < '0' || c > '9') : c != SHAPE[k]) return false;
        }
        return true;
    };
    std::string out;
    out.reserve(S.size());
    for (std::size_t i = 0; i < S.size();) {
        if (fits(i)) {
            out += MARK;
            i += SHAPE.size();
            continue;
        }
        out += S[i++];
    }
    return out;
}

/// S with every date-time stamp of a result-database header (YYYYMMDD  HHMMSS) written as "<STAMP>".
inline std::string mask_stamps(const std::string& S) {
    return mask_shape(S, "99999999  999999", "<STAMP>");
}

/// S with the date, clock time and CPU time of each run history line of a result database
/// (YY-MM-DD, HH:MM and HHH:MM:SS written one after the other) as "<HISTORY STAMP>". The fields run
/// into their neighbours there, so mask_volatile's word rule does not see them.
inline std::string mask_history(const std::string& S) {
    return mask_shape(S, "99-99-9999:99999:99:99", "<HISTORY STAMP>");
}

/// Empty when A and B (the same file written by two runs of one input, in the folders DIR_A and
/// DIR_B) are the same apart from the run folder, dates, clock times, CPU seconds, the stamps of a
/// result-database header and its run history lines' times; else the first byte where they differ.
inline std::string same_output(std::string A, std::string B, const std::string& DIR_A,
                               const std::string& DIR_B) {
    auto unfold = [](std::string s, const std::string& dir) {
        for (std::size_t p = s.find(dir); !dir.empty() && p != std::string::npos; p = s.find(dir, p))
            s.replace(p, dir.size(), "<RUN>");
        return mask_stamps(mask_volatile(mask_history(s)));
    };
    A = unfold(A, DIR_A);
    B = unfold(B, DIR_B);
    if (A == B) return {};
    std::size_t k = 0;
    while (k < A.size() && k < B.size() && A[k] == B[k]) ++k;
    return "at byte " + std::to_string(k + 1) + " (of " + std::to_string(A.size()) + " and " +
           std::to_string(B.size()) + " after masking)";
}

} // namespace zerin::e2e
