/*
 * Turns whole text lines fetched by unit_read into numbers, for a list of reals or for one
 * integer. Both readers fetch lines until they have what they need, so input may run over several
 * lines. Whatever follows the last item taken on its line is dropped, because the next call starts
 * with a fresh line. Caller variables are written only as values are accepted, so items stored
 * before a failure stay.
 */
#include "platform/list_input.hpp"

#include <algorithm>
#include <cstdlib>

#include "platform/console.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

bool separator(char C) {
    return C == ' ' || C == '\t' || C == ',' || C == '/';
}

// The repeat count of "r*..." when WORD has that form (r a positive integer), else 0.
int repeat_count(const std::string& WORD, std::size_t STAR) {
    if (STAR == 0 || STAR == std::string::npos) return 0;
    int r = 0;
    for (std::size_t i = 0; i < STAR; ++i) {
        // The bound is tested before the multiplication: r is at most 100000000 here, so the
        // result is at most 1000000009 and fits an int.
        if (WORD[i] < '0' || WORD[i] > '9' || r > 100000000) return 0;
        r = 10 * r + (WORD[i] - '0');
    }
    return r;
}

} // namespace

ListRead read_list_reals(int LUN, double* V, int N) {
    ListRead out;
    bool after_value = false; // a value was read and no comma has followed it yet
    std::string line;
    bool first_line = true;
    while (out.count < N) {
        const int rc = unit_read(LUN, line);
        if (rc != 0) {
            // Only a positive code on the very first line means NoFile; an empty file gives -1 and
            // so TooFew.
            out.status = (rc > 0 && first_line) ? ListRead::NoFile : ListRead::TooFew;
            return out;
        }
        first_line = false;
        std::size_t i = 0;
        while (i < line.size() && out.count < N) {
            const char c = line[i];
            if (c == ' ' || c == '\t') {
                ++i;
            } else if (c == ',') {
                if (!after_value) ++out.count; // an empty value: the item keeps its value
                // In "1,,3" the first comma only closes the 1, and the second counts an empty
                // item. The flag outlives the line, so a comma opening the next line still closes
                // the previous value.
                after_value = false;
                ++i;
            } else if (c == '/') {
                // The status stays Ok although count may be below N.
                return out;
            } else {
                std::size_t j = i;
                while (j < line.size() && !separator(line[j])) ++j;
                const std::string word = line.substr(i, j - i);
                i = j;
                const std::size_t star = word.find('*');
                const int r = repeat_count(word, star);
                const std::string value = r > 0 ? word.substr(star + 1) : word;
                double x = 0.0;
                if (!value.empty() && !list_read_real(value, x)) {
                    out.status = ListRead::NotANumber;
                    out.word = word;
                    return out;
                }
                const int times = r > 0 ? r : 1;
                // "5*2.0" with two items left fills those two and drops the other copies.
                for (int k = 0; k < times && out.count < N; ++k, ++out.count)
                    if (!value.empty()) V[out.count] = x;
                after_value = true;
            }
        }
    }
    return out;
}

ListRead read_list_integer(int LUN, std::int64_t& V) {
    ListRead out;
    std::string line;
    for (bool first_line = true;; first_line = false) {
        const int rc = unit_read(LUN, line);
        if (rc != 0) {
            out.status = (rc > 0 && first_line) ? ListRead::NoFile : ListRead::TooFew;
            return out;
        }
        std::size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos) continue; // a blank line: the value is still to come
        std::size_t j = i;
        while (j < line.size() && !separator(line[j]) && line[j] != '\t') ++j;
        // A line starting with a comma or slash would give an empty word; taking one character
        // keeps w[0] valid and gives the caller something to report.
        out.word = line.substr(i, std::max<std::size_t>(j - i, 1));
        const std::string& w = out.word;
        const std::size_t d0 = (w[0] == '+' || w[0] == '-') ? 1 : 0;
        const std::size_t nd = w.size() - d0;
        // Eighteen digits stay below the 64-bit limit, so the sum below cannot overflow; a lone
        // sign has nd 0 and is refused.
        bool digits = nd >= 1 && nd <= 18;
        for (std::size_t k = d0; digits && k < w.size(); ++k) digits = w[k] >= '0' && w[k] <= '9';
        if (!digits) {
            out.status = ListRead::NotANumber;
            return out;
        }
        std::int64_t v = 0;
        for (std::size_t k = d0; k < w.size(); ++k) v = 10 * v + (w[k] - '0');
        V = w[0] == '-' ? -v : v;
        out.count = 1;
        return out;
    }
}

} // namespace zerin
