#include "platform/list_input.hpp"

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
                after_value = false;
                ++i;
            } else if (c == '/') {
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
                for (int k = 0; k < times && out.count < N; ++k, ++out.count)
                    if (!value.empty()) V[out.count] = x;
                after_value = true;
            }
        }
    }
    return out;
}

} // namespace zerin
