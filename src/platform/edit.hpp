// Fortran edit descriptors for printed columns, reproducing Fortran's formatted output exactly:
// right-justified fields, asterisks when a value does not fit, "0." before the digits in E form.
//
//   ed::I(42, 5)            "   42"        Iw, Iw.m
//   ed::F(3.14159, 8, 3)    "   3.142"     Fw.d (optional scale factor kP)
//   ed::E(0.5, 12, 4)       "  0.5000E+00" Ew.d, Ew.dEe (optional scale factor: 1PE12.3 = E(v,12,3,0,1))
//   ed::ES(0.5, 12, 3)      "   5.000E-01" ESw.d
//   ed::D(0.5, 12, 4)       "  0.5000D+00" Dw.d
//   ed::G(0.5, 12, 4)       Gw.d
//   ed::A("AB", 4)          "  AB"         Aw (longer texts keep their leftmost w characters)
//   ed::X(3)                "   "          nX
//   ed::L(true, 2)          " T"           Lw
//
// Rounding follows the exact binary value, ties to even (0.125 in F7.2 is "   0.12"). NaN prints as
// "NaN", infinities as "Infinity", "-Infinity", "Inf" or "-Inf" as the width allows. A scale factor
// outside what E allows (-d < k < d+2) gives asterisks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin::ed {

/// Iw.m: integer right-justified in w columns, at least m digits (Iw.0 prints zero blank, I0 minimal).
std::string I(std::int64_t v, int w, int m = -1);
/// Fw.d with scale factor kP (the value times 10**k); "0." only where the width leaves room.
std::string F(double v, int w, int d, int k = 0);
/// Fw.d when the value fits the field, else 1PEw.d with as many digits after the point as the
/// width leaves (a one-digit exponent when nothing else fits, three digits with the letter kept):
/// a printed number never turns into asterisks nor loses its exponent letter. A width that holds no
/// E form either keeps the asterisks.
std::string F_fit(double v, int w, int d);
/// As F_fit, and a value other than zero that Fw.d would print as zero takes the E form too; the E
/// form is one column narrower after a blank, so that it stands apart from a field before it.
std::string F_shown(double v, int w, int d);
/// Ew.dEe with scale factor kP; e = 0 is Ew.d, whose three-digit exponents drop the letter.
std::string E(double v, int w, int d, int e = 0, int k = 0);
/// Ew.d with scale factor kP for files that are read back: a value whose exponent takes three digits
/// keeps its letter (Ew.dE3, "0.100E-119"), which Ew.d drops ("0.100-119") and a free-format reader
/// would take as a sum.
std::string E_read(double v, int w, int d, int k = 0);
/// Ew.dEe as above, written into the caller's OUT: exactly w characters (none when w <= 0), no
/// terminating NUL. For lines built in a buffer of their own.
void E(char* out, double v, int w, int d, int e = 0, int k = 0);
/// ESw.dEe: one nonzero digit before the point.
std::string ES(double v, int w, int d, int e = 0);
/// Dw.d with scale factor kP: E editing with the letter D.
std::string D(double v, int w, int d, int k = 0);
/// Gw.dEe with scale factor kP: F form with d significant digits in [0.1, 10**d), else E form.
std::string G(double v, int w, int d, int e = 0, int k = 0);
/// Aw: text right-justified in w columns; longer texts keep their leftmost w characters.
std::string A(std::string_view s, int w);
/// A: the text as it is.
std::string A(std::string_view s);
/// nX: n blanks.
std::string X(int n);
/// Lw: T or F right-justified in w columns.
std::string L(bool v, int w);

/// List-directed output (WRITE(*,*)) of one integer: the whole record, " " + I11.
std::string list(std::int32_t v);
/// List-directed output of one REAL(8): " " + 1PG25.17E3, 17 significant digits, trailing blanks kept.
std::string list(double v);
/// List-directed output of one REAL(4): " " + 1PG16.9E2, 9 significant digits, trailing blanks kept.
std::string list(float v);

/// Number of fields written so far as NaN or an infinity (it only grows): a printed figure that is no
/// number, which the step loop checks for after each step's prints.
std::int64_t nonfinite_fields();
/// The last value written as NaN or an infinity (0 before any).
double last_nonfinite();

/// printf-style formatting into a string, for the places that print with a C format.
std::string cfmt(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

} // namespace zerin::ed
