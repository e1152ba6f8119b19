#include "input/expressions.hpp"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/constants.hpp"
#include "input/line_reader.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// One test per character: the unsigned difference is below 10 for the digits only.
bool is_decimal_digit(char c) {
    return static_cast<unsigned char>(c - '0') < 10u;
}

// A real item being scanned: the line, the position and the scratch fields of the number
// scanning. The reader state is written only when the item is taken.
struct Scan {
    ReaderLine v;
    int p;        // scanning position, a column of the processed line
    int digit;    // the last digit taken
    int exponent; // the last exponent taken
    [[gnu::always_inline]] char at() const { return v(p); } // blank beyond the line
};

// Exact match of WORD at the position (no blanks passed: a blank ends a real item).
bool at(const Scan& s, std::string_view word) {
    for (std::size_t k = 0; k < word.size(); ++k)
        if (s.p + static_cast<int>(k) > s.v.sig || s.v.col(s.p + static_cast<int>(k)) != word[k])
            return false;
    return true;
}

// Operator at the position: '+', '-', '*', '/' or 'P' for "**"; 0 when none.
char take_operator(Scan& s) {
    if (s.p > s.v.sig) return 0;
    const char c = s.at();
    if (c == '+' || c == '-' || c == '/') {
        ++s.p;
        return c;
    }
    if (c == '*') {
        ++s.p;
        if (s.p <= s.v.sig && s.at() == '*') {
            ++s.p;
            return 'P';
        }
        return '*';
    }
    return 0;
}

void apply(double& v, char op, double w) {
    switch (op) {
    case '+':
        v += w;
        break;
    case '-':
        v -= w;
        break;
    case '*':
        v *= w;
        break;
    case '/':
        v = (w == 0.0) ? 0.0 : v / w;
        break; // division by zero gives 0 by convention of the input
    default:
        v = std::pow(v, w);
        break;
    }
}

// Optional sign at the position: -1.0 after "-", else 1.0.
double take_sign(Scan& s) {
    const char c = s.at();
    if (c != '+' && c != '-') return 1.0;
    ++s.p;
    return c == '-' ? -1.0 : 1.0;
}

// Unsigned number: digits [. [digits]] [exponent], . digits [exponent], or PI.
bool unsigned_number(Scan& s, double& v) {
    if (s.at() == 'P' && at(s, "PI")) {
        s.p += 2;
        v = kPi;
        return true;
    }
    // The integer part accumulates in double precision: an integer accumulator overflows on long digit
    // strings.
    double value = 0.0;
    int ndig = 0;
    while (is_decimal_digit(s.at())) {
        s.digit = s.at() - '0';
        value = value * 10.0 + s.digit;
        ++ndig;
        ++s.p;
    }
    if (s.at() == '.') {
        const int after = s.p + 1;
        if (ndig == 0 && !is_decimal_digit(s.v(after))) return false;
        ++s.p;
        double scale = 0.1;
        while (is_decimal_digit(s.at())) {
            s.digit = s.at() - '0';
            value += s.digit * scale;
            scale *= 0.1;
            ++ndig;
            ++s.p;
        }
    }
    if (ndig == 0) return false;
    if (s.at() == 'E') {
        ++s.p;
        int esign = 1;
        if (s.at() == '+') {
            ++s.p;
        } else if (s.at() == '-') {
            esign = -1;
            ++s.p;
        }
        int nexp = 0;
        s.exponent = 0;
        while (is_decimal_digit(s.at())) {
            if (++nexp > 4) return false; // a fifth exponent digit fails the item
            s.exponent = s.exponent * 10 + (s.at() - '0');
            ++s.p;
        }
        if (nexp == 0) return false;
        value *= std::pow(10.0, esign * s.exponent);
    }
    v = value;
    return true;
}

// Operand: an unsigned number, or SIN( / COS( of a signed chain of unsigned numbers.
bool operand(Scan& s, double& v) {
    const char c = s.at();
    const bool is_sin = c == 'S' && at(s, "SIN(");
    if (is_sin || (c == 'C' && at(s, "COS("))) {
        s.p += 4;
        const double sign = take_sign(s);
        double arg = 0.0;
        if (!unsigned_number(s, arg)) return false;
        for (;;) {
            if (s.p > s.v.sig) return false;
            if (s.at() == ')') {
                ++s.p;
                break;
            }
            const char op = take_operator(s);
            double w = 0.0;
            if (op == 0 || !unsigned_number(s, w)) return false;
            apply(arg, op, w);
        }
        arg *= sign;
        v = is_sin ? std::sin(arg) : std::cos(arg);
        return true;
    }
    return unsigned_number(s, v);
}

// The program's own table: no record accepts named parameters yet (every identifier's
// pointer list is empty, so every word in a numeric position is reported).
std::vector<std::int32_t> empty_mpmp() {
    return std::vector<std::int32_t>(512, 1);
}
const std::vector<std::int32_t> kMPMP = empty_mpmp();
const std::int32_t kMPMC2N[2] = {1, 1};
const std::int32_t kMC2N[3] = {0, 0, 0};
const NamedParameterTable kOwnTable{kMPMP.data(), kMPMC2N, kMC2N};
const NamedParameterTable* g_table = &kOwnTable;

// Name of a key pair: two decimal digits per character (code - 30) from the high end, 00 ends.
std::string key_name(std::int32_t k1, std::int32_t k2) {
    std::string name;
    for (std::int32_t key : {k1, k2}) {
        if (key <= 0) break;
        for (int div = 1000000; div >= 1; div /= 100) {
            const int pair = (key / div) % 100;
            if (pair == 0) return name;
            name.push_back(static_cast<char>(pair + 30));
        }
    }
    return name;
}

void screen(std::string_view text) {
    unit_write(6, text);
}

int unresolved(int& IERR) {
    screen("");
    screen("  *** ERROR IN CPar2N  ***");
    IERR -= 1;
    return 0;
}

} // namespace

namespace {

// The real item at the scan's position, or false; the scan ends after it.
bool scan_real(Scan& s, double& v) {
    while (s.p <= s.v.sig && s.at() == ' ') ++s.p;
    if (s.p > s.v.sig) return false;
    const double sign = take_sign(s);
    if (!operand(s, v)) return false;
    while (!s.v.item_end(s.p)) {
        const char op = take_operator(s);
        double w = 0.0;
        if (op == 0 || !operand(s, w)) return false;
        apply(v, op, w);
    }
    v *= sign;
    // An overflowing number or power is not a value: the item is not taken.
    return std::isfinite(v);
}

} // namespace

namespace {

// The input reader looks at an item as a real more than once (is it a text? does the line
// continue a record? then its value): the outcome of the last scan is kept. It depends only on
// the processed line, the position, the separator and the scratch fields the scan starts from.
// The fields are written one by one: a copy of the whole record would go through the address
// sanitizer's checked memcpy on every look.
struct RealOutcome {
    std::uint64_t line = ~std::uint64_t{0};
    int pos = 0, digit = 0, exponent = 0;
    char separator = 0;
    // a byte rather than a bool: a bool read back from memory is range-checked by the
    // undefined-behaviour sanitizer, a comparison the fuzzer would trace on every look
    unsigned char taken = 0;
    int end_pos = 0, end_digit = 0, end_exponent = 0; // the scan's state after the item
    double v = 0.0;
};
RealOutcome last_real_scan;

// The outcome of a real item at the reader's position; the reader's state is not changed.
const RealOutcome& real_outcome() {
    RealOutcome& last = last_real_scan;
    if (last.line != reader_line_generation || last.pos != RDRCTL.pos || last.digit != RDRCTL.digit ||
        last.exponent != RDRCTL.exponent || last.separator != RDRCHR.separator) {
        Scan s{reader_line(), RDRCTL.pos, RDRCTL.digit, RDRCTL.exponent};
        double v = 0.0;
        const bool taken = scan_real(s, v);
        last.line = reader_line_generation;
        last.pos = RDRCTL.pos;
        last.digit = RDRCTL.digit;
        last.exponent = RDRCTL.exponent;
        last.separator = RDRCHR.separator;
        last.taken = taken ? 1 : 0;
        last.end_pos = s.p;
        last.end_digit = s.digit;
        last.end_exponent = s.exponent;
        last.v = v;
    }
    return last;
}

} // namespace

bool reader_real_ahead() {
    return real_outcome().taken != 0;
}

bool FIITKR() {
    const RealOutcome& last = real_outcome();
    if (last.taken == 0) return false;
    RDRCTL.pos = last.end_pos;
    RDRCTL.digit = last.end_digit;
    RDRCTL.exponent = last.end_exponent;
    RDRCTL.last_real = last.v;
    reader_skip_separator();
    return true;
}

double FIIVLR() {
    return RDRCTL.last_real;
}

void set_named_parameter_table(const NamedParameterTable* table) {
    g_table = table != nullptr ? table : &kOwnTable;
}

int CPar2N(int ID, std::string_view NAME, int ITEM, int& IERR) {
    // -- the name: at most 8 characters, upper case, printable --
    // (in a buffer of its own: no string is made for it)
    char buffer[8];
    unsigned n = NAME.size() < 8 ? static_cast<unsigned>(NAME.size()) : 8u;
    if (n > 0) std::memcpy(buffer, NAME.data(), n);
    while (n > 0 && item_at(buffer, n - 1u) == ' ') --n;
    if (n == 0) return unresolved(IERR);
    for (unsigned i = 0; i < n; ++i) {
        char& c = item_at(buffer, i);
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 33 || c > 126) return unresolved(IERR);
    }
    const std::string_view name(buffer, n);
    const NamedParameterTable& t = *g_table;
    // (an identifier is tested to be 1 to 510 before its entries are read)
    auto mpmp = [&t](int i) { return item_at(t.MPMP, static_cast<unsigned>(i - 1)); };
    auto mpmc2n = [&t](int i) { return t.MPMC2N[i - 1]; };
    auto mc2n = [&t](int i) { return t.MC2N[i - 1]; };
    if (ID < 1 || ID > 510 || mpmp(ID) == mpmp(ID + 1)) return unresolved(IERR);

    // -- the item's triples --
    int first = 0;
    int last = -1;
    const int slot = mpmp(ID) + ITEM;
    if (ITEM >= 1 && slot + 1 < mpmp(ID + 1)) {
        first = mpmc2n(slot);
        last = mpmc2n(slot + 1) - 1;
    }
    std::vector<int> candidates;
    for (int e = first; e + 2 <= last; e += 3) {
        const std::string entry = key_name(mc2n(e), mc2n(e + 1));
        if (entry.compare(0, name.size(), name) == 0 && entry.size() >= name.size()) candidates.push_back(e);
    }
    if (candidates.size() == 1) return mc2n(candidates[0] + 2);
    if (candidates.size() > 1) {
        screen("");
        screen("   Ambiguous Parameter : " + std::string(name) + " . Add more characters.");
        screen("   Select among the following parameters:");
        for (int e : candidates) screen(std::string(20, ' ') + key_name(mc2n(e), mc2n(e + 1)));
        return unresolved(IERR);
    }
    // -- not found: list what the item accepts --
    screen("");
    screen("  *** ERROR IN CPar2N  ***");
    screen("");
    screen("   Parameter not found : " + std::string(name));
    screen("   Available parameters for item number " + ed::I(ITEM, 3) + " :");
    screen("");
    for (int e = first; e + 2 <= last; e += 3) {
        std::string entry = key_name(mc2n(e), mc2n(e + 1));
        if (entry.empty()) continue;
        entry.resize(8, ' ');
        screen("   " + entry + ", with corresponding value: " + ed::I(mc2n(e + 2), 3));
    }
    IERR -= 1;
    return 0;
}

} // namespace zerin
