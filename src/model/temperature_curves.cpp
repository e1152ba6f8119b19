#include "model/temperature_curves.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// A single-precision constant widened to double, as the curve coefficients are kept.
constexpr double sp(float v) {
    return static_cast<double>(v);
}

void say(int lpu, const std::string& line) {
    if (lpu > 0) unit_write(lpu, line);
}

// The point-table curves whose end value has been held for a temperature outside their points (each
// is said once a run).
struct CurveEnds {
    std::vector<int> held;
};
RunBlock<CurveEnds> TMPSAV;

bool starts(std::string_view s, std::string_view w) {
    return s.substr(0, w.size()) == w;
}

// Factor of property I from its curve reference R; the shared body of TMPRED and TMPRED_2.
// PREFUN errors go to IPRE; the caller decides how they are reported.
double curve_factor(std::string_view name, std::string_view ident, int i, int r, double T,
                    const double* TMPDEP, int MXDPPR, int LPU, int& IERR, int& IPRE) {
    auto fail = [&](const std::string& detail) {
        say(LPU, "*** ERROR IN " + std::string(name) + " ***");
        say(LPU, "   Error during read of \"" + std::string(ident) + "\" reduction");
        say(LPU, detail);
        IERR = -1;
        return 1.0;
    };
    double f = 1.0;
    if (r == 0) {
        if (i == 1)
            TMPEMD(T, f);
        else if (i == 4)
            f = 1.0;
        else
            TMPYLD(T, f);
        return f;
    }
    if (r < 0) return fail("   curve , illegal curve number" + ed::I(r, 8));
    const double* rec = TMPDEP + static_cast<long>(r - 1) * MXDPPR;
    const int type = nint_code(rec[0]);
    const int n = nint_code(rec[1]);
    if (n <= 0) return fail("   curve, too few parameters specified : " + ed::I(n, 8));
    if (type == 0) {
        // A point table needs two points: one point gives no line and the interpolation's
        // "no value" marker would become the factor.
        if (n < 2) return fail("   curve, too few parameters specified : " + ed::I(n, 8));
        // outside its points a curve holds its end value: a line drawn on past them turns the factors
        // negative (a negative modulus, energy and flange width)
        const double first = rec[2], last = rec[2 + 2 * (n - 1)];
        if (T < first || T > last) {
            const double end = T < first ? rec[3] : rec[3 + 2 * (n - 1)];
            std::vector<int>& held = TMPSAV->held;
            if (std::find(held.begin(), held.end(), r) == held.end()) {
                held.push_back(r);
                say(LPU, "");
                say(LPU, "   *** WARNING **  Temperature" + ed::E(T, 14, 5, 3, 1) + " outside the points" +
                             ed::E(first, 14, 5, 3, 1) + " to" + ed::E(last, 14, 5, 3, 1) +
                             " of temperature curve" + ed::I(r, 4));
                say(LPU, "   its end factor" + ed::E(end, 14, 5, 3, 1) + " is held");
            }
            return end;
        }
        return CRVINT(T, rec + 2, n);
    }
    return PREFUN(type, T, rec + 2, n, LPU, IPRE);
}

// Property index of IDENT (1-based place in NAMES, each compared on its own length); 0 after the
// error lines of ROUTINE for an unknown identifier.
int property_index(std::string_view routine, std::string_view IDENT,
                   std::initializer_list<std::string_view> names, int LPU, int& IERR) {
    int i = 1;
    for (std::string_view w : names) {
        if (starts(IDENT, w)) return i;
        ++i;
    }
    say(LPU, "*** ERROR IN " + std::string(routine) + " ***");
    say(LPU, "   \"" + std::string(IDENT) + "\" identificator not recogniced");
    IERR = -1;
    return 0;
}

} // namespace

double TMPRED(std::string_view IDENT, double T, int MAT, int MXTHPR, int MXDPPR, const int* MATDEP,
              const double* TMPDEP, int LPU, int& IERR) {
    IERR = 0;
    if (T <= 0.0) return 1.0;
    const int i = property_index("TMPRED", IDENT, {"EMOD", "YIELD", "PLAST"}, LPU, IERR);
    if (i == 0) return 1.0;
    const int r = MATDEP[static_cast<long>(MAT - 1) * MXTHPR + i - 1];
    return curve_factor("TMPRED", IDENT, i, r, T, TMPDEP, MXDPPR, LPU, IERR, IERR);
}

double TMPRED_2(std::string_view IDENT, double T, const int* MATDEP, const double* TMPDEP, int MXDPPR,
                int LPU, int& IERR) {
    IERR = 0;
    if (T <= 0.0) return 1.0;
    const int i = property_index("TMPRED_2", IDENT, {"EMO", "YIE", "PLA", "EXP"}, LPU, IERR);
    if (i == 0) return 1.0;
    int ipre = 0;
    const double f = curve_factor("TMPRED_2", IDENT, i, MATDEP[i - 1], T, TMPDEP, MXDPPR, LPU, IERR, ipre);
    if (ipre != 0) {
        say(LPU, "*** ERROR IN TMPRED_2 ***");
        IERR = -1;
    }
    return f;
}

void TMPEMD(double& T, double& FACT) {
    if (T < 0.0) T = 0.0;
    if (T <= 0.0) {
        FACT = 1.0;
    } else if (T <= 600.0) {
        FACT = 1.0 + sp(1.59e-4f) * T - sp(3.45e-6f) * T * T + sp(1.18e-8f) * T * T * T -
               sp(1.72e-11f) * T * T * T * T;
    } else {
        FACT = std::max(69.0 * (1.0 - sp(0.001f) * T) / (T - 440.0), sp(0.001f));
    }
}

void TMPYLD(double T, double& FACT) {
    if (T <= 0.0) {
        FACT = 1.0;
    } else if (T <= 600.0) {
        FACT = 1.0 + T / (767.0 * std::log(T / 1750.0));
    } else {
        FACT = std::max(108.0 * (1.0 - sp(0.001f) * T) / (T - 440.0), sp(0.001f));
    }
}

double PREFUN(int IFUNC, double T, const double* C, int N, int LPU, int& IERR) {
    // Only type 1 has a formula; a higher type would give a zero modulus or yield stress.
    if (IFUNC != 1) {
        say(LPU, "*** ERROR IN PREFUN ***");
        say(LPU, " Illegal temperature dependency curve , IFUNC = " + ed::I(IFUNC, 6));
        IERR = -1;
        return 0.0;
    }
    double v = C[0];
    for (int j = 1; j < N; ++j) v += C[j] * std::pow(T, static_cast<double>(j));
    return v;
}

} // namespace zerin
