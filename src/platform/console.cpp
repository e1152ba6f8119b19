/*
 * Writes overprinting status lines through unit_write and converts one word to a double. The
 * conversion checks the word by hand while copying it into a normalised form, and strtod sees only
 * that copy, so forms that strtod alone would accept, such as hexadecimal or "nan", are refused.
 */
#include "platform/console.hpp"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/units.hpp"

namespace zerin {

void console_status_line(int lun, std::string_view text) {
    if (lun < 0) return;
    std::string line = "+";
    line.append(text);
    unit_write(lun == 0 ? 6 : lun, line);
}

bool list_read_real(std::string_view word, double& value) {
    std::size_t b = word.find_first_not_of(' ');
    if (b == std::string_view::npos) return false;
    std::size_t e = word.find_last_not_of(' ');
    const std::string_view w = word.substr(b, e - b + 1);

    // -- mantissa: [sign] digits [. digits], at least one digit --
    std::size_t i = 0;
    std::string norm;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) norm.push_back(w[i++]);
    int ndig = 0;
    bool point = false;
    while (i < w.size()) {
        const char c = w[i];
        if (c >= '0' && c <= '9') {
            ++ndig;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        norm.push_back(c);
        ++i;
    }
    if (ndig == 0) return false;

    // -- exponent: E or D [sign] digits, or sign digits --
    if (i < w.size()) {
        // The E goes in whatever letter the word has, or none, since strtod knows no D and no bare
        // sign: "1.5D3" becomes "1.5E3" and "1.5+3" becomes "1.5E+3".
        norm.push_back('E');
        const char c = w[i];
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
            ++i;
            if (i < w.size() && (w[i] == '+' || w[i] == '-')) norm.push_back(w[i++]);
        } else if (c == '+' || c == '-') {
            norm.push_back(w[i++]);
        } else {
            return false;
        }
        int nexp = 0;
        while (i < w.size() && w[i] >= '0' && w[i] <= '9') {
            norm.push_back(w[i++]);
            ++nexp;
        }
        // Refuses an exponent without digits ("1E") and anything left after it ("1E5x").
        if (nexp == 0 || i != w.size()) return false;
    }
    char* end = nullptr;
    const double v = std::strtod(norm.c_str(), &end);
    // An overflow such as "1E999" comes back from strtod as infinity and is refused here.
    if (end == nullptr || *end != '\0' || !std::isfinite(v)) return false;
    value = v;
    return true;
}

} // namespace zerin
