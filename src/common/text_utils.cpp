#include "common/text_utils.hpp"

#include <cmath>
#include <cstring>

#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

constexpr int kMaxDigits = 99; // digits BASDIG writes at most (IDIG holds 99 words)

// TEXT := HEAD followed by TAIL, cut or blank-padded to TEXT's own length.
void put_fixed(std::string& TEXT, std::string_view HEAD, std::string_view TAIL) {
    const std::size_t len = TEXT.size();
    std::string s;
    s.reserve(HEAD.size() + TAIL.size());
    s.append(HEAD).append(TAIL);
    s.resize(len, ' ');
    TEXT = std::move(s);
}

// TEXT without its leading and trailing blanks.
std::string_view trimmed(std::string_view TEXT) {
    const int first = IFNBLK(TEXT);
    if (first == 0) return {};
    return TEXT.substr(first - 1, LENNBL(TEXT) - first + 1);
}

// Digits of VALUE in base IBASE (>= 2), most significant first; none for 0.
int digits_of(std::uint32_t value, std::uint32_t base, int* IDIG) {
    int buf[32];
    int n = 0;
    while (value > 0) {
        buf[n++] = static_cast<int>(value % base);
        value /= base;
    }
    for (int k = 0; k < n; ++k) IDIG[k] = buf[n - 1 - k];
    return n;
}

// Sum of IDIG(k)*IBASE^(NDIG-k) by Horner's rule; wraps like 32-bit integer arithmetic.
int digits_value(const int* IDIG, int NDIG, int IBASE) {
    std::uint32_t v = 0;
    for (int k = 0; k < NDIG; ++k)
        v = v * static_cast<std::uint32_t>(IBASE) + static_cast<std::uint32_t>(IDIG[k]);
    return static_cast<int>(v);
}

// The error block of CHARIN and CHARIU: name line, then the value line.
void label_error(int LPU, const char* name, std::string_view label, int INUM) {
    error_in(LPU, name);
    unit_write(LPU, "");
    unit_write(LPU, "");
    unit_write(LPU, std::string(label) + ed::I(INUM, 12));
}

// The checks CHARIN and CHARIU share, in order: a negative number, then one too big.
bool label_number_ok(const char* name, int INUM, bool too_big, int LPU, int& IERR) {
    if (INUM < 0) {
        label_error(LPU, name, "   Negative integer input         : ", INUM);
    } else if (too_big) {
        label_error(LPU, name, "   Too big integer number         : ", INUM);
    } else {
        return true;
    }
    IERR = -1;
    return false;
}

} // namespace

int LENNBL(std::string_view TEXT) {
    // A plain backward scan: skipping a blank tail costs no more than first testing it.
    const std::size_t p = TEXT.find_last_not_of(' ');
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

std::string_view rtrim(std::string_view TEXT) {
    return TEXT.substr(0, static_cast<std::size_t>(LENNBL(TEXT)));
}

int IFNBLK(std::string_view TEXT) {
    const std::size_t p = TEXT.find_first_not_of(' ');
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

void UPCASE(std::string& TEXT) {
    for (char& c : TEXT)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

bool NOTDIG(char C) {
    return C < '0' || C > '9';
}

void TXJOIN(std::string& TEXT1, std::string_view TEXT2) {
    const std::string head(trimmed(TEXT1));
    put_fixed(TEXT1, head, TEXT2);
}

void INT2CH(std::string& TEXT, const std::int32_t* ICH, int N, int LPU, int& IERR) {
    TEXT.assign(TEXT.size(), ' ');
    // N beyond the text's length is refused like N < 1: nothing is written past the text.
    if (N < 1 || N > static_cast<int>(TEXT.size())) {
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "   Error in routine *INT2CH*");
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "   Inpus string has illegal length            :" + ed::I(N, 10));
        --IERR;
        return;
    }
    for (int k = 0; k < N && ICH[k] != 0; ++k) TEXT[k] = static_cast<char>(ICH[k] & 0xFF);
}

void CHARIN(std::string& RESULT, std::string_view TEXT, int INUM, int NDIG, int LPU, int& IERR) {
    if (!label_number_ok("CHARIN", INUM, NDIG > 9, LPU, IERR)) return;
    std::string digits;
    if (NDIG >= 1) {
        digits = std::to_string(INUM);
        if (static_cast<int>(digits.size()) > NDIG) {
            label_error(LPU, "CHARIN", "   Actual integer number          : ", INUM);
            unit_write(LPU, "   has more digits than specified : " + ed::I(NDIG, 10));
            IERR = -1;
            return;
        }
        digits.insert(0, static_cast<std::size_t>(NDIG) - digits.size(), '0');
    }
    put_fixed(RESULT, trimmed(TEXT), digits);
}

void CHARIU(std::string& RESULT, std::string_view TEXT, int INUM, int LPU, int& IERR) {
    if (!label_number_ok("CHARIU", INUM, INUM > 999999999, LPU, IERR)) return;
    put_fixed(RESULT, trimmed(TEXT), std::to_string(INUM));
}

void BASNCV(int& INUM, std::string& TEXT, int MODE, int IBASE) {
    if (MODE == 1) {
        const int L = LENNBL(TEXT);
        int k = 0;
        const bool negative = L > 0 && TEXT[0] == '-';
        if (negative) k = 1;
        // The digits are combined as BASDIG's MODE 1 does, without a digit buffer.
        std::uint32_t v = 0;
        for (; k < L; ++k)
            v = v * static_cast<std::uint32_t>(IBASE) + static_cast<std::uint32_t>(DIGVAL(TEXT[k]));
        if (negative) v = 0u - v;
        INUM = static_cast<int>(v);
    } else if (MODE == 2) {
        int IDIG[kMaxDigits];
        int NDIG = 0;
        // |INUM| as unsigned: the most negative integer has no positive counterpart.
        const std::uint32_t mag =
            INUM < 0 ? 0u - static_cast<std::uint32_t>(INUM) : static_cast<std::uint32_t>(INUM);
        if (IBASE >= 2) NDIG = digits_of(mag, static_cast<std::uint32_t>(IBASE), IDIG);
        std::string s = INUM < 0 ? "-" : "";
        for (int k = 0; k < NDIG; ++k) s.push_back(VALDIG(IDIG[k]));
        put_fixed(TEXT, s, {});
    }
}

int DIGVAL(char C) {
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'A' && C <= 'Z') return C - 'A' + 10;
    if (C >= 'a' && C <= 'z') return C - 'a' + 10;
    return -999;
}

char VALDIG(int IVAL) {
    if (IVAL >= 0 && IVAL <= 9) return static_cast<char>('0' + IVAL);
    if (IVAL >= 10 && IVAL <= 35) return static_cast<char>('A' + IVAL - 10);
    return ' ';
}

void BASDIG(int& IVAL, int* IDIG, int MODE, int& NDIG, int IBASE) {
    if (MODE == 1) {
        IVAL = digits_value(IDIG, NDIG, IBASE);
    } else if (MODE == 2) {
        ZERIN_ASSERT(IBASE >= 2, "BASDIG base " + std::to_string(IBASE));
        // A base below 2 has no digits (it would loop for ever or divide by zero).
        NDIG = (IBASE >= 2 && IVAL > 0)
                   ? digits_of(static_cast<std::uint32_t>(IVAL), static_cast<std::uint32_t>(IBASE), IDIG)
                   : 0;
    }
}

void RND6SD(double& X) {
    const double a = std::fabs(X);
    if (a <= 1.0e-30) {
        X = 0.0;
        return;
    }
    if (!std::isfinite(X)) return; // no decimal exponent to round to
    const double s = X < 0.0 ? -1.0 : 1.0;
    const int e = nint_code(std::log10(a));
    const double m = std::round(a * std::pow(10.0, -e) * 1.0e6);
    X = s * (m / 1.0e6) * std::pow(10.0, e);
}

void PK2REA(double& W, double& A, double& B, int MODE) {
    float half[2];
    if (MODE == 1) {
        half[0] = static_cast<float>(A);
        half[1] = static_cast<float>(B);
        std::memcpy(&W, half, sizeof W);
    } else if (MODE == 2) {
        std::memcpy(half, &W, sizeof W);
        A = half[0];
        B = half[1];
    }
}

} // namespace zerin
