#include "platform/edit.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace zerin::ed {

namespace {

// Decimal digits of a rounded magnitude in a stack buffer (a heap buffer only for very wide fields or
// very long F expansions). std::to_chars with a precision gives the text of printf's "%.*f" and
// "%.*e" in the C locale (both round the exact binary value), without printf's parsing and
// multi-precision path; snprintf remains for what does not fit the stack buffer.
class DigitBuffer {
public:
    /// The magnitude in fixed ('f') or scientific ('e') notation with `prec` digits after the point.
    char* print(char conv, int prec, double m) {
        const std::chars_format form = conv == 'f' ? std::chars_format::fixed : std::chars_format::scientific;
        const std::to_chars_result r = std::to_chars(stack_, stack_ + sizeof stack_ - 1, m, form, prec);
        if (r.ec == std::errc{}) {
            *r.ptr = '\0';
            return stack_;
        }
        const char* fmt = conv == 'f' ? "%.*f" : "%.*e";
        const int n = std::snprintf(nullptr, 0, fmt, prec, m);
        heap_.assign(static_cast<std::size_t>(n) + 1, '\0');
        std::snprintf(heap_.data(), heap_.size(), fmt, prec, m);
        return heap_.data();
    }
    /// The stack buffer, for text built by hand.
    char* scratch() { return stack_; }

private:
    char stack_[512];
    std::string heap_;
};

std::string stars(int w) {
    return std::string(w > 0 ? static_cast<std::size_t>(w) : 0u, '*');
}

// The fields are built in the caller's buffer OUT of W characters (none when W <= 0); the forms
// that return a string make one of that width and fill it.
void stars_into(char* out, int w) {
    if (w > 0) std::memset(out, '*', static_cast<std::size_t>(w));
}

// NaN and Infinity: "NaN" right-justified; "Infinity" where it fits, else "Inf"; a negative infinity
// needs its sign ("-Infinity" from width 9, "-Inf" from width 4).
// The fields written as NaN or an infinity, and the last such value (see nonfinite_fields).
struct NonFinite {
    std::int64_t fields = 0;
    double last = 0.0;
};
NonFinite& nonfinite() {
    static NonFinite n;
    return n;
}

void infnan_into(char* out, bool nan, bool neg, int w) {
    NonFinite& nf = nonfinite();
    ++nf.fields;
    nf.last =
        nan ? std::numeric_limits<double>::quiet_NaN()
            : (neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity());
    if (w < 3 || (!nan && neg && w == 3)) return stars_into(out, w);
    std::memset(out, ' ', static_cast<std::size_t>(w));
    if (nan) {
        std::memcpy(out + w - 3, "NaN", 3);
        return;
    }
    const int mark = neg ? 8 : 7;
    if (w > mark) {
        std::memcpy(out + w - 8, "Infinity", 8);
        if (neg) out[w - 9] = '-';
    } else {
        std::memcpy(out + w - 3, "Inf", 3);
        if (neg) out[w - 4] = '-';
    }
}

std::string infnan(bool nan, bool neg, int w) {
    std::string out(w > 0 ? static_cast<std::size_t>(w) : 0u, ' ');
    infnan_into(out.data(), nan, neg, w);
    return out;
}

// One field laid out as: blanks, sign, optional "0", nbefore digits, ".", nzero zeros, nafter digits,
// exponent, trailing blanks (npad, used by G). Digits beyond the supplied ones are zeros.
struct Layout {
    const char* digits = ""; // significant digits, no point
    int ndigits = 0;
    int nbefore = 0;
    int nzero = 0;
    int nafter = 0;
    char expchar = 0; // 0 = no exponent, 'E' or 'D'
    int e = 0;        // exponent value
    int ewidth = -1;  // exponent digits asked for; -1 = Ew.d (two digits, three without the letter)
};

// The field in OUT, W + NPAD characters.
void assemble_into(char* out, const Layout& L, bool neg, int w, int npad) {
    // -- exponent field: letter, sign and digits --
    int edigits = 0; // letter + sign + digits
    char expchar = L.expchar;
    if (expchar) {
        int ae = std::abs(L.e);
        int need = 1;
        for (int i = ae; i >= 10; i /= 10) ++need;
        if (L.ewidth < 0) {
            if (ae > 999)
                edigits = -1;
            else {
                edigits = 4;
                if (ae > 99) expchar = ' '; // "0.1000-100": the letter gives way to the third digit
            }
        } else {
            edigits = need > L.ewidth ? -1 : L.ewidth + 2;
        }
    }

    int nblanks = w - (L.nbefore + L.nzero + L.nafter + edigits + 1) - (neg ? 1 : 0);
    bool leadzero = L.nbefore == 0 && nblanks > 0;
    if (leadzero) --nblanks;
    if (nblanks < 0 || edigits == -1 || w == 1 || (w == 2 && neg)) return stars_into(out, w + npad);

    std::memset(out, ' ', static_cast<std::size_t>(w + npad));
    char* put = out + nblanks;
    if (neg) *put++ = '-';
    if (leadzero) *put++ = '0';
    int used = 0;
    auto take = [&](int n) {
        for (int i = 0; i < n; ++i) *put++ = used < L.ndigits ? L.digits[used++] : '0';
    };
    take(L.nbefore);
    *put++ = '.';
    for (int i = 0; i < L.nzero; ++i) *put++ = '0';
    take(L.nafter);
    if (expchar) {
        int n = edigits;
        if (expchar != ' ') {
            *put++ = expchar;
            --n;
        }
        *put++ = L.e < 0 ? '-' : '+';
        --n;
        int ae = std::abs(L.e);
        for (int i = n - 1; i >= 0; --i) {
            put[i] = static_cast<char>('0' + ae % 10);
            ae /= 10;
        }
    }
}

std::string assemble(const Layout& L, bool neg, int w, int npad) {
    std::string out(w + npad > 0 ? static_cast<std::size_t>(w + npad) : 0u, ' ');
    assemble_into(out.data(), L, neg, w, npad);
    return out;
}

// Round-half-away-from-zero of m / 10^r (r > 0) to an integer, written as digits into out (at least
// 320 chars, "0" for zero). Used where a negative scale factor in F puts the rounding position left
// of the units digit.
void round_left_of_point(double m, int r, char* out) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.40e", m);
    char sig[48];
    int ns = 0;
    for (const char* c = buf; *c && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') sig[ns++] = *c;
    int keep = std::atoi(std::strchr(buf, 'e') + 1) + 1 - r; // digits with place value >= 10^r
    if (keep < 0 || (keep == 0 && sig[0] < '5')) {
        std::strcpy(out, "0");
        return;
    }
    out[0] = '0';
    for (int i = 0; i < keep; ++i) out[1 + i] = i < ns ? sig[i] : '0'; // keep <= 309
    if (keep < ns && sig[keep] >= '5') {
        int i = keep;
        while (out[i] == '9') out[i--] = '0';
        out[i] = static_cast<char>(out[i] + 1);
    }
    out[keep + 1] = '\0';
}

// Fw.d with scale factor k: the magnitude times 10^k rounded to d decimals (ties to even on the exact
// binary value, as the C library rounds), then laid out. npad trailing blanks belong to G editing.
std::string f_field(double v, int w, int d, int k, int npad) {
    bool neg = std::signbit(v);
    if (std::isnan(v) || std::isinf(v)) return infnan(std::isnan(v), neg, w + npad);
    if (w <= 0 || d < 0) return stars(w + npad);
    double m = std::fabs(v);
    if (m == 0.0 && w == 1) return "0" + std::string(static_cast<std::size_t>(npad), ' ');

    // -- digits of the integer round(m * 10^(d+k)), without leading zeros --
    DigitBuffer db;
    char* digits;
    int prec = d + k;
    if (prec >= 0) {
        digits = db.print('f', prec, m); // "int[.frac]": drop the point
        char* dst = digits;
        for (const char* c = digits; *c; ++c)
            if (*c != '.') *dst++ = *c;
        *dst = '\0';
    } else {
        digits = db.scratch();
        round_left_of_point(m, -prec, digits);
    }
    while (digits[0] == '0' && digits[1] != '\0') ++digits;
    int nd = static_cast<int>(std::strlen(digits));
    if (nd == 1 && digits[0] == '0') nd = 0; // a zero integer part prints as "0." or "."

    // -- place the point d digits from the right --
    Layout L;
    L.digits = digits;
    L.ndigits = nd;
    if (nd > d) {
        L.nbefore = nd - d;
        L.nafter = d;
    } else {
        L.nzero = d - nd;
        L.nafter = nd;
    }
    return assemble(L, neg, w, npad);
}

// Ew.dEe / Dw.dEe with scale factor k, or ESw.dEe (es = true), in OUT (W characters).
void e_into(char* out, double v, int w, int d, int e, int k, char letter, bool es) {
    bool neg = std::signbit(v);
    if (std::isnan(v) || std::isinf(v)) return infnan_into(out, std::isnan(v), neg, w);
    if (w <= 0 || d < 0) return stars_into(out, w);
    if (!es && (k <= -d || k >= d + 2)) return stars_into(out, w); // scale factor outside what E allows
    double m = std::fabs(v);

    // -- significant digits: d+k (k <= 0) or d+1 (k > 0, ES) --
    int prec = es ? d : (k <= 0 ? d + k - 1 : d);
    DigitBuffer db;
    char* t = db.print('e', prec, m); // "d.ddde+xx", or "de+xx" without decimals
    char* digits = t;
    if (prec > 0) {
        t[1] = t[0]; // close the gap left by the point
        digits = t + 1;
    }
    int nd = prec + 1;
    int x = std::atoi(std::strchr(t, 'e') + 1) + 1; // exponent of the 0.ddd form

    Layout L;
    L.digits = digits;
    L.ndigits = nd;
    L.expchar = letter;
    L.ewidth = e > 0 ? e : -1;
    if (m == 0.0) x = 0;
    if (es) {
        L.e = m == 0.0 ? 0 : x - 1;
        L.nbefore = 1;
        L.nafter = d;
    } else {
        L.e = m == 0.0 ? 0 : x - k;
        if (k < 0) {
            L.nzero = -k;
            L.nafter = d + k;
        } else if (k > 0) {
            L.nbefore = k;
            L.nafter = d - k + 1;
        } else {
            L.nafter = d;
        }
    }
    assemble_into(out, L, neg, w, 0);
}

std::string e_field(double v, int w, int d, int e, int k, char letter, bool es) {
    std::string out(w > 0 ? static_cast<std::size_t>(w) : 0u, ' ');
    e_into(out.data(), v, w, d, e, k, letter, es);
    return out;
}

// 10^n by repeated multiplication in the value's own precision, as the Fortran run time computes it
// for the G range tests.
template <class T> T pow10_by_steps(int n) {
    T r = 1;
    for (int i = 0; i < (n >= 0 ? n : -n); ++i) r *= 10;
    return n >= 0 ? r : T(1) / r;
}

// Gw.dEe: F editing with d significant digits when the rounded magnitude lies in [0.1, 10^d),
// followed by blanks where the exponent would stand; E editing otherwise. The range tests run in
// the value's own precision T (list-directed REAL(4) output depends on it). comp_d = 1 for
// list-directed output, whose E form carries one digit fewer after the point.
template <class T> std::string g_field(T vt, int w, int d, int e, int k, int comp_d) {
    double v = static_cast<double>(vt);
    bool neg = std::signbit(v);
    if (std::isnan(v) || std::isinf(v)) return infnan(std::isnan(v), neg, w);
    if (w <= 0 || d < 0) return stars(w);
    T m = neg ? -vt : vt;
    const T r = T(0.5);
    T exp_d = pow10_by_steps<T>(d);
    T r_sc = T(1) - r / exp_d;
    volatile T temp = T(0.1) * r_sc;
    if ((m > 0 && (m < temp || r >= exp_d - m)) || d == 0) return e_field(v, w, d - comp_d, e, k, 'E', false);

    // -- smallest mid with m < 10^(mid-1) * r_sc: the number of digits before the point is mid-1 --
    int mid = 0, low = 0, high = d + 1, lbound = 0, ubound = d + 1;
    while (low <= high) {
        mid = (low + high) / 2;
        temp = pow10_by_steps<T>(mid - 1) * r_sc;
        if (m < temp) {
            ubound = mid;
            if (ubound == lbound + 1) break;
            high = mid - 1;
        } else if (m > temp) {
            lbound = mid;
            if (ubound == lbound + 1) {
                ++mid;
                break;
            }
            low = mid + 1;
        } else {
            ++mid;
            break;
        }
    }
    int npad = e <= 0 ? 4 : e + 2;
    if (npad >= w) npad = w - 1;
    int fd = m == 0 ? d - 1 : d + 1 - mid;
    return f_field(v, w - npad, fd, 0, npad);
}

} // namespace

std::string I(std::int64_t v, int w, int m) {
    // -- magnitude digits, least significant first (unsigned: the most negative value has no negation) --
    char rev[24];
    int nr = 0;
    std::uint64_t u = v < 0 ? 0ULL - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    do {
        rev[nr++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (m == 0 && v == 0) nr = 0; // Iw.0 prints zero as blanks
    int nzero = m > nr ? m - nr : 0;
    int n = (v < 0 ? 1 : 0) + nzero + nr;
    if (w > 0 && n > w) return stars(w);
    int width = w > 0 ? w : n; // I0: minimal width

    std::string out(static_cast<std::size_t>(width), ' ');
    char* put = out.data() + (width - n);
    if (v < 0) *put++ = '-';
    for (int i = 0; i < nzero; ++i) *put++ = '0';
    while (nr > 0) *put++ = rev[--nr];
    return out;
}

std::string F(double v, int w, int d, int k) {
    return f_field(v, w, d, k, 0);
}

namespace {

// 1PEw.d with as many digits after the point as the width leaves and an exponent that keeps its
// letter (two digits, one where nothing else fits, three for a three-digit exponent); F when none fits.
std::string e_fit(double v, int w, const std::string& F) {
    for (int e : {0, 1, 3})
        for (int dd = w - 5; dd >= 0; --dd) {
            std::string s = E(v, w, dd, e, 1);
            if (s.find('*') == std::string::npos && s.find('E') != std::string::npos) return s;
        }
    return F;
}

} // namespace

std::string F_fit(double v, int w, int d) {
    const std::string f = F(v, w, d);
    return f.find('*') == std::string::npos ? f : e_fit(v, w, f);
}

std::string F_shown(double v, int w, int d) {
    const std::string f = F(v, w, d);
    const bool zero_shown = v != 0.0 && std::abs(v) < 0.5 * std::pow(10.0, -d);
    if (f.find('*') == std::string::npos && !zero_shown) return f;
    const std::string e = e_fit(v, w - 1, f);
    return e == f ? f : " " + e;
}

std::string E(double v, int w, int d, int e, int k) {
    return e_field(v, w, d, e, k, 'E', false);
}

void E(char* out, double v, int w, int d, int e, int k) {
    e_into(out, v, w, d, e, k, 'E', false);
}

std::string ES(double v, int w, int d, int e) {
    return e_field(v, w, d, e, 0, 'E', true);
}

std::string D(double v, int w, int d, int k) {
    return e_field(v, w, d, 0, k, 'D', false);
}

std::string G(double v, int w, int d, int e, int k) {
    return g_field<double>(v, w, d, e, k, 0);
}

std::string A(std::string_view s, int w) {
    if (w <= 0) return {};
    if (static_cast<int>(s.size()) >= w) return std::string(s.substr(0, static_cast<std::size_t>(w)));
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + std::string(s);
}

std::string A(std::string_view s) {
    return std::string(s);
}

std::string X(int n) {
    return std::string(n > 0 ? static_cast<std::size_t>(n) : 0u, ' ');
}

std::string L(bool v, int w) {
    return w <= 0 ? std::string() : X(w - 1) + (v ? "T" : "F");
}

// List-directed output: a leading blank, then integers as I11, REAL(8) as 1PG25.17E3 and REAL(4) as
// 1PG16.9E2 (E form with one digit fewer after the point).
std::string list(std::int32_t v) {
    return I(v, 12);
} // I12: an int32 takes at most 11 columns

std::string list(double v) {
    return " " + g_field<double>(v, 25, 17, 3, 1, 1);
}

std::string list(float v) {
    return " " + g_field<float>(v, 16, 9, 2, 1, 1);
}

std::string cfmt(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    va_list ap2;
    va_copy(ap2, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string out(n > 0 ? static_cast<std::size_t>(n) : 0u, '\0');
    if (n > 0) std::vsnprintf(out.data(), out.size() + 1, fmt, ap2);
    va_end(ap2);
    return out;
}

std::string E_read(double v, int w, int d, int k) {
    const std::string plain = E(v, w, d, 0, k);
    // Ew.d writes a three-digit exponent as its sign and digits right after the mantissa
    const std::size_t n = plain.size();
    const bool three = n >= 4 && (plain[n - 4] == '+' || plain[n - 4] == '-') &&
                       std::isdigit(static_cast<unsigned char>(plain[n - 5])) != 0;
    return three ? E(v, w, d, 3, k) : plain;
}

std::int64_t nonfinite_fields() {
    return nonfinite().fields;
}

double last_nonfinite() {
    return nonfinite().last;
}

} // namespace zerin::ed
