// How an end-to-end case compares a written file with its golden: the text to the letter, the printed
// reals as numbers within the round-off of their row.
//
// A listing printed on another machine differs from its golden only where the BLAS kernel or the
// CPU rounds differently: values near zero beside large ones in the same row (3.085E-11 beside
// 1.000E+05) or the same table (a reaction total of -2.328E-10 under reactions of 1.927E+06, all of
// its row round-off), and the last digit of a sum. So a printed real equals its golden when
//     |a - b| <= 1e-6 |b| + 1e-9 S,
// S being the largest magnitude of the reals in the table the golden's row stands in: the run of
// adjacent lines that hold reals (a row alone is its own table). Integers (node and
// element numbers, counts, codes) must be the same digits; everything else is compared to the letter,
// and each number must keep its column (start or end where the golden has it), so a shifted field or
// a changed word still fails.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace zerin::e2e {

/// One piece of a printed line: a number (integer or real) or the text between numbers.
struct LineToken {
    enum Kind { kText, kInteger, kReal } kind = kText;
    std::string text;      // the characters as printed
    double value = 0;      // the number, for kInteger and kReal
    std::size_t begin = 0; // column of the first character (0-based)
};

namespace detail {

inline bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
inline bool is_word(char c) {
    return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

/// Length of a number starting at S[i] (sign, digits with at most one point, an exponent E/D with
/// digits), 0 when none starts there. REAL is set when it has a point or an exponent.
inline std::size_t number_at(const std::string& s, std::size_t i, bool& real) {
    const std::size_t n = s.size();
    std::size_t j = i;
    if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t digits = 0;
    real = false;
    while (j < n && is_digit(s[j])) ++j, ++digits;
    if (j < n && s[j] == '.') {
        real = true;
        ++j;
        while (j < n && is_digit(s[j])) ++j, ++digits;
    }
    if (digits == 0) return 0;
    if (j < n && (s[j] == 'E' || s[j] == 'e' || s[j] == 'D' || s[j] == 'd')) {
        std::size_t k = j + 1;
        if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
        if (k < n && is_digit(s[k])) {
            while (k < n && is_digit(s[k])) ++k;
            j = k;
            real = true;
        }
    }
    // A number runs into a word ("12abc", "1.5E"): the whole is text.
    if (j < n && (is_word(s[j]) || (s[j] == '.' && !real))) return 0;
    return j - i;
}

} // namespace detail

/// LINE cut into numbers and the text around them. A number starts at a word boundary (not inside
/// "E2E", "fort.12" or "A8"); a sign right after a digit or point starts a new number
/// ("1.000E+05-1.000E+04" is two).
inline std::vector<LineToken> tokens_of(const std::string& line) {
    using detail::is_digit;
    using detail::is_word;
    std::vector<LineToken> out;
    auto add_text = [&](char c, std::size_t col) {
        if (out.empty() || out.back().kind != LineToken::kText) out.push_back({LineToken::kText, "", 0, col});
        out.back().text += c;
    };
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        const char prev = i > 0 ? line[i - 1] : ' ';
        const bool sign = c == '+' || c == '-';
        const bool boundary = !(is_word(prev) || prev == '.') || (sign && (is_digit(prev) || prev == '.'));
        bool real = false;
        const std::size_t len = boundary ? detail::number_at(line, i, real) : 0;
        if (len == 0) {
            add_text(c, i);
            ++i;
            continue;
        }
        // Two numbers without a blank between them get an empty text between them, so that the
        // same row printed with a blank there cuts into the same pieces.
        if (!out.empty() && out.back().kind != LineToken::kText) out.push_back({LineToken::kText, "", 0, i});
        std::string t = line.substr(i, len);
        std::string parse = t;
        std::replace(parse.begin(), parse.end(), 'D', 'E');
        std::replace(parse.begin(), parse.end(), 'd', 'e');
        out.push_back(
            {real ? LineToken::kReal : LineToken::kInteger, t, std::strtod(parse.c_str(), nullptr), i});
        i += len;
    }
    return out;
}

/// TEXT without the blanks at an end that touches a number (BEFORE: a number precedes it; AFTER: one
/// follows): a sign or a wider number may take a blank's place there.
inline std::string inner_text(const std::string& text, bool before, bool after) {
    std::size_t b = 0, e = text.size();
    if (before)
        while (b < e && text[b] == ' ') ++b;
    if (after)
        while (e > b && text[e - 1] == ' ') --e;
    return text.substr(b, e - b);
}

/// Largest magnitude of the reals in TOKENS (0 when none), and their count in NREALS.
inline double largest_real(const std::vector<LineToken>& tokens, int& nreals) {
    double top = 0;
    nreals = 0;
    for (const LineToken& t : tokens) {
        if (t.kind != LineToken::kReal) continue;
        ++nreals;
        top = std::max(top, std::fabs(t.value));
    }
    return top;
}

/// Empty when the line GOT equals its golden WANT as described above, S being SCALE; else why not.
/// EXTRA_REL > 0 widens the real comparison by EXTRA_REL times the larger of the two values (a case
/// that needs more than round-off says why in its own "numeric" file).
inline std::string compare_line(const std::string& want, const std::string& got, double scale,
                                double extra_rel = 0) {
    if (want == got) return {};
    // A blank in front, so that a line starting with a signed number and one starting with a blank
    // before the unsigned number cut alike.
    const std::vector<LineToken> a = tokens_of(" " + want), b = tokens_of(" " + got);
    if (a.size() != b.size()) return "a different number of fields";
    for (std::size_t k = 0; k < a.size(); ++k) {
        const LineToken &x = a[k], &y = b[k];
        if (x.kind != y.kind) return "\"" + y.text + "\" where \"" + x.text + "\" was printed";
        if (x.kind == LineToken::kText) {
            // The text must be the same; only its blanks next to a number may differ, where the
            // number's sign or width changed (the number's own column is checked below).
            const bool before = k > 0, after = k + 1 < a.size();
            if (inner_text(x.text, before, after) != inner_text(y.text, before, after))
                return "text \"" + y.text + "\" against \"" + x.text + "\"";
            continue;
        }
        if (x.begin != y.begin && x.begin + x.text.size() != y.begin + y.text.size())
            return "number " + y.text + " out of the column of " + x.text;
        if (x.kind == LineToken::kInteger) {
            if (x.text != y.text && !(x.value == 0 && y.value == 0))
                return "integer " + y.text + " against " + x.text;
            continue;
        }
        const double d = std::fabs(x.value - y.value);
        const double tol = 1e-6 * std::fabs(x.value) + 1e-9 * scale +
                           extra_rel * std::max(std::fabs(x.value), std::fabs(y.value));
        if (!(d <= tol)) return "value " + y.text + " against " + x.text;
    }
    return {};
}

inline std::vector<std::string> text_lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

/// Empty when the text GOT equals its golden WANT line by line as described above, else the first
/// line that differs and why.
inline std::string compare_text(const std::string& want, const std::string& got, double extra_rel = 0) {
    if (want == got) return {};
    const std::vector<std::string> a = text_lines(want), b = text_lines(got);
    // -- the scale of each golden line: the largest real of its table --
    std::vector<double> scale(a.size(), 0.0);
    std::vector<int> nreals(a.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) scale[i] = largest_real(tokens_of(a[i]), nreals[i]);
    for (std::size_t i = 0; i < a.size();) {
        if (nreals[i] == 0) {
            ++i;
            continue;
        }
        std::size_t j = i;
        double top = 0;
        while (j < a.size() && nreals[j] > 0) top = std::max(top, scale[j++]);
        for (std::size_t k = i; k < j; ++k) scale[k] = top;
        i = j;
    }
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "<missing>", y = i < b.size() ? b[i] : "<missing>";
        const std::string why = i < a.size() && i < b.size() ? compare_line(x, y, scale[i], extra_rel)
                                                             : std::string("a line more or less");
        if (why.empty()) continue;
        return "first difference at line " + std::to_string(i + 1) + " (" + why + "):\n  expected: [" + x +
               "]\n  actual:   [" + y + "]";
    }
    const char end_a = want.empty() ? '\0' : want.back(), end_b = got.empty() ? '\0' : got.back();
    if ((end_a == '\n') != (end_b == '\n')) return "texts differ in their last line end";
    return {};
}

} // namespace zerin::e2e
