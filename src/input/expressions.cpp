#include "input/expressions.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "input/line_reader.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

constexpr double kPi = 3.141592653589793;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Exact match of WORD at the position (no blanks passed: a blank ends a real item).
bool at(std::string_view word) {
    for (std::size_t k = 0; k < word.size(); ++k)
        if (RDRCTL.pos + static_cast<int>(k) > RDRCTL.sig_length ||
            reader_char(RDRCTL.pos + static_cast<int>(k)) != word[k])
            return false;
    return true;
}

// Operator at the position: '+', '-', '*', '/' or 'P' for "**"; 0 when none.
char take_operator() {
    const char c = reader_char(RDRCTL.pos);
    if (RDRCTL.pos > RDRCTL.sig_length) return 0;
    if (c == '+' || c == '-' || c == '/') {
        ++RDRCTL.pos;
        return c;
    }
    if (c == '*') {
        ++RDRCTL.pos;
        if (RDRCTL.pos <= RDRCTL.sig_length && reader_char(RDRCTL.pos) == '*') {
            ++RDRCTL.pos;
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
double take_sign() {
    const char c = reader_char(RDRCTL.pos);
    if (c != '+' && c != '-') return 1.0;
    ++RDRCTL.pos;
    return c == '-' ? -1.0 : 1.0;
}

// Unsigned number: digits [. [digits]] [exponent], . digits [exponent], or PI.
bool unsigned_number(double& v) {
    if (at("PI")) {
        RDRCTL.pos += 2;
        v = kPi;
        return true;
    }
    // The integer part accumulates in double precision: an integer accumulator overflows on long digit
    // strings.
    double value = 0.0;
    int ndig = 0;
    while (RDRCTL.pos <= RDRCTL.sig_length && is_digit(reader_char(RDRCTL.pos))) {
        RDRCTL.digit = reader_char(RDRCTL.pos) - '0';
        value = value * 10.0 + RDRCTL.digit;
        ++ndig;
        ++RDRCTL.pos;
    }
    if (RDRCTL.pos <= RDRCTL.sig_length && reader_char(RDRCTL.pos) == '.') {
        const int after = RDRCTL.pos + 1;
        if (ndig == 0 && !(after <= RDRCTL.sig_length && is_digit(reader_char(after)))) return false;
        ++RDRCTL.pos;
        double scale = 0.1;
        while (RDRCTL.pos <= RDRCTL.sig_length && is_digit(reader_char(RDRCTL.pos))) {
            RDRCTL.digit = reader_char(RDRCTL.pos) - '0';
            value += RDRCTL.digit * scale;
            scale *= 0.1;
            ++ndig;
            ++RDRCTL.pos;
        }
    }
    if (ndig == 0) return false;
    if (RDRCTL.pos <= RDRCTL.sig_length && reader_char(RDRCTL.pos) == 'E') {
        ++RDRCTL.pos;
        int esign = 1;
        if (reader_char(RDRCTL.pos) == '+' && RDRCTL.pos <= RDRCTL.sig_length) {
            ++RDRCTL.pos;
        } else if (reader_char(RDRCTL.pos) == '-' && RDRCTL.pos <= RDRCTL.sig_length) {
            esign = -1;
            ++RDRCTL.pos;
        }
        int nexp = 0;
        RDRCTL.exponent = 0;
        while (RDRCTL.pos <= RDRCTL.sig_length && is_digit(reader_char(RDRCTL.pos))) {
            if (++nexp > 4) return false; // a fifth exponent digit fails the item
            RDRCTL.exponent = RDRCTL.exponent * 10 + (reader_char(RDRCTL.pos) - '0');
            ++RDRCTL.pos;
        }
        if (nexp == 0) return false;
        value *= std::pow(10.0, esign * RDRCTL.exponent);
    }
    v = value;
    return true;
}

// Operand: an unsigned number, or SIN( / COS( of a signed chain of unsigned numbers.
bool operand(double& v) {
    const bool is_sin = at("SIN(");
    if (is_sin || at("COS(")) {
        RDRCTL.pos += 4;
        const double sign = take_sign();
        double arg = 0.0;
        if (!unsigned_number(arg)) return false;
        for (;;) {
            if (RDRCTL.pos > RDRCTL.sig_length) return false;
            if (reader_char(RDRCTL.pos) == ')') {
                ++RDRCTL.pos;
                break;
            }
            const char op = take_operator();
            double w = 0.0;
            if (op == 0 || !unsigned_number(w)) return false;
            apply(arg, op, w);
        }
        arg *= sign;
        v = is_sin ? std::sin(arg) : std::cos(arg);
        return true;
    }
    return unsigned_number(v);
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

bool FIITKR() {
    const RdrCtl saved = RDRCTL;
    auto fail = [&saved]() {
        RDRCTL = saved;
        return false;
    };
    while (RDRCTL.pos <= RDRCTL.sig_length && reader_char(RDRCTL.pos) == ' ') ++RDRCTL.pos;
    if (RDRCTL.pos > RDRCTL.sig_length) return fail();
    const double sign = take_sign();
    double v = 0.0;
    if (!operand(v)) return fail();
    while (!reader_item_end(RDRCTL.pos)) {
        const char op = take_operator();
        double w = 0.0;
        if (op == 0 || !operand(w)) return fail();
        apply(v, op, w);
    }
    v *= sign;
    // An overflowing number or power is not a value: the item is not taken.
    if (!std::isfinite(v)) return fail();
    RDRCTL.last_real = v;
    reader_skip_separator();
    return true;
}

double FIIVLR() {
    return RDRCTL.last_real;
}

const NamedParameterTable& named_parameter_table() {
    return *g_table;
}

void set_named_parameter_table(const NamedParameterTable* table) {
    g_table = table != nullptr ? table : &kOwnTable;
}

int CPar2N(int ID, std::string_view NAME, int ITEM, int& IERR) {
    // -- the name: at most 8 characters, upper case, printable --
    std::string name(NAME.substr(0, NAME.size() < 8 ? NAME.size() : 8));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty()) return unresolved(IERR);
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 33 || c > 126) return unresolved(IERR);
    }
    const NamedParameterTable& t = *g_table;
    auto mpmp = [&t](int i) { return t.MPMP[i - 1]; };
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
        screen("   Ambiguous Parameter : " + name + " . Add more characters.");
        screen("   Select among the following parameters:");
        for (int e : candidates) screen(std::string(20, ' ') + key_name(mc2n(e), mc2n(e + 1)));
        return unresolved(IERR);
    }
    // -- not found: list what the item accepts --
    screen("");
    screen("  *** ERROR IN CPar2N  ***");
    screen("");
    screen("   Parameter not found : " + name);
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
