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
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin::ed {

std::string I(std::int64_t v, int w, int m = -1);
std::string F(double v, int w, int d, int k = 0);
std::string E(double v, int w, int d, int e = 0, int k = 0);
std::string ES(double v, int w, int d, int e = 0);
std::string D(double v, int w, int d, int k = 0);
std::string G(double v, int w, int d, int e = 0, int k = 0);
std::string A(std::string_view s, int w);
std::string A(std::string_view s);
std::string X(int n);
std::string L(bool v, int w);

/// List-directed output of one item as gfortran writes it (WRITE(*,*)): leading blank included.
std::string list(std::int32_t v);
std::string list(double v);
std::string list(float v);

/// printf-style formatting into a string, for the places that print with a C format.
std::string cfmt(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

} // namespace zerin::ed
