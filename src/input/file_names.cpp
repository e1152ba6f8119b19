#include "input/file_names.hpp"

#include "common/error_report.hpp"

#include <algorithm>
#include <array>

#include "common/files.hpp"
#include "common/text_utils.hpp"
#include "input/line_reader.hpp"
#include "input/mixed_records.hpp"
#include "input/record_store.hpp"
#include "platform/console.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

constexpr int kNameLength = 256;
constexpr int kWordLength = 80;

std::string upper(std::string_view s) {
    std::string u(s);
    UPCASE(u);
    return u;
}

// Hands a failure line to the error trace on the print unit. The trace routine is not linked
// yet: until it is, its unit-word behaviour (write the line without trailing blanks) stands in.
// Reports TEXT through the error trace, with the print unit as the trace's unit word.
void trace_error(int LPU, std::string_view text) {
    std::int32_t trace[101] = {};
    trace[0] = LPU;
    trace[1] = 101;
    TRCSTR(trace, -1, text, "Store");
}

bool only_digits(std::string_view w) {
    return std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

void WRDTYP(std::string_view WORD, int LEN, int& ITYPE, double& VALUE) {
    std::string_view w = WORD.substr(0, std::min<std::size_t>(WORD.size(), LEN > 0 ? LEN : 0));
    const std::size_t b = w.find_first_not_of(' ');
    ITYPE = 0;
    if (b == std::string_view::npos) return;
    w = w.substr(b, w.find_last_not_of(' ') - b + 1);
    const std::string u = upper(w);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };

    if (only_digits(u)) {
        ITYPE = 1;
        double v = 0.0;
        list_read_real(u, v);
        VALUE = v;
        std::int32_t n = 0;
        // Too many digits for a 32-bit integer: kept as the real number it is.
        if (!nint_checked(v, n)) ITYPE = 2;
        return;
    }
    if (u.find_first_not_of("0123456789.+E-") != std::string::npos) {
        ITYPE = 3;
        return;
    }
    const bool has_point = u.find('.') != std::string::npos;
    const std::size_t e = u.find('E');
    bool real = true;
    if (u[0] == '+' || u[0] == '-' || (u[0] == '.' && u.size() > 1 && digit(u[1]))) {
        real = true;
    } else if (!digit(u[0])) {
        real = false;
    } else if (!has_point && e == std::string::npos) {
        real = false;
    } else if (e != std::string::npos && !has_point) {
        real = e + 1 < u.size() && (u[e + 1] == '+' || u[e + 1] == '-' || digit(u[e + 1]));
    }
    if (!real) {
        ITYPE = 3;
        return;
    }
    // A word of number characters that no conversion reads (such as 1.2.3) is flagged, not guessed.
    double v = 0.0;
    if (!list_read_real(u, v)) {
        ITYPE = kUnreadableNumber;
        return;
    }
    ITYPE = 2;
    VALUE = v;
}

void WRDLST(int& NWORD, std::span<int> ITYPE, std::span<double> VALUES, std::span<std::string> TEXTS,
            int LTEXT, std::string_view LINE, int LLINE) {
    const std::string_view line = LINE.substr(0, std::min<std::size_t>(LINE.size(), LLINE > 0 ? LLINE : 0));
    const std::size_t cap = std::min({ITYPE.size(), VALUES.size(), TEXTS.size()});
    NWORD = 0;
    std::size_t i = 0;
    while (static_cast<std::size_t>(NWORD) < cap) {
        i = line.find_first_not_of(' ', i);
        if (i == std::string_view::npos) break;
        std::size_t j = line.find(' ', i);
        if (j == std::string_view::npos) j = line.size();
        const std::string_view w = line.substr(i, j - i);
        const auto k = static_cast<std::size_t>(NWORD);
        int type = 0;
        double v = 0.0;
        WRDTYP(w, static_cast<int>(w.size()), type, v);
        ITYPE[k] = type;
        VALUES[k] = 0.0;
        TEXTS[k].assign(static_cast<std::size_t>(LTEXT > 0 ? LTEXT : 0), ' ');
        std::int32_t n = 0;
        if (type == 1 && nint_checked(v, n)) VALUES[k] = n;
        if (type == 2) VALUES[k] = v;
        if (type == 3 || type == kUnreadableNumber)
            TEXTS[k].replace(0, std::min(w.size(), TEXTS[k].size()), w.substr(0, TEXTS[k].size()));
        ++NWORD;
        i = j;
    }
}

void INP_0200(const std::int32_t* ICFILE, int LUNIT, std::string_view KIND, std::string& FILNAM, int LPU,
              int& IERR) {
    FILNAM.assign(kNameLength, ' ');
    std::string key = upper(KIND.substr(0, std::min<std::size_t>(KIND.size(), 4)));
    key.resize(4, ' ');
    const std::string failure = "*** ERROR IN INP_0200 ***";

    for (int row = 1; row <= 3; ++row) {
        // -- the file of this row: only ZEF input files (".fem") are searched --
        std::string name(kNameLength, ' ');
        int ierr = 0;
        INT2CH(name, ICFILE + static_cast<std::ptrdiff_t>(row - 1) * kNameLength, kNameLength, LPU, ierr);
        const int len = LENNBL(name);
        if (len == 0 || len < 3 || name.substr(static_cast<std::size_t>(len - 3), 3) != "fem") continue;

        OPNSEQ(name, LUNIT, 1, ierr);
        if (ierr == 0) INIFII(LUNIT, LPU, ierr);
        if (ierr != 0) {
            IERR = -1;
            trace_error(LPU, failure);
            return;
        }

        // -- the first FILENAME line, then every line as it stands --
        int nchar = 8;
        const int before = IERR;
        FNDIDN("FILENAME", nchar, "Forward", LPU, IERR);
        if (IERR != before) {
            // A file that cannot be read to its end: the search stops with the failure counted.
            trace_error(LPU, failure);
            return;
        }
        if (nchar == 0) continue;
        std::array<int, 3> type{};
        std::array<double, 3> value{};
        std::array<std::string, 3> text;
        for (;;) {
            std::string line;
            const int ios = reader_next_raw(line, kNameLength);
            if (ios == -1) break;
            if (ios != 0) {
                IERR -= 1;
                trace_error(LPU, failure);
                return;
            }
            int n = 0;
            WRDLST(n, type, value, text, kWordLength, line, kNameLength);
            if (n >= 3 && type[1] == kMixWord && upper(text[1].substr(0, 4)) == key && type[2] == kMixWord) {
                FILNAM.replace(0, text[2].size(), text[2]);
                return;
            }
        }
    }
}

} // namespace zerin
