/*
 * Computes a horizontal current velocity from a record's speed profile, optional time history and
 * direction. CURR01 first steps over the counted parts to see which are present, refuses a field
 * or direction profile, and then reads the remaining curves with pairs_at. U is zeroed first, so a
 * refused record yields no current.
 */
#include "loads/hydro/current_standins.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "common/nearest_integer.hpp"
#include "common/not_available.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin::standin {

namespace {

// Piecewise-linear value of N pairs (x, y), stored in ascending or descending x, at X; held
// constant beyond the end points.
double pairs_at(const double* P, int N, double X) {
    if (N < 1) return 0.0;
    const double* lo = P[0] <= P[2 * (N - 1)] ? P : P + 2 * (N - 1);
    const double* hi = lo == P ? P + 2 * (N - 1) : P;
    if (X <= lo[0]) return lo[1];
    if (X >= hi[0]) return hi[1];
    for (int i = 0; i + 1 < N; ++i) {
        const double *p = P + 2 * i, *q = p + 2;
        // The product is zero or negative when X lies between the two points in either order;
        // pairs of equal x are passed over to avoid dividing by zero. Pairs (0, 1) and (-10, 0.5)
        // give 0.8 at -4.
        if ((X - p[0]) * (X - q[0]) <= 0.0 && q[0] != p[0])
            return p[1] + (q[1] - p[1]) * (X - p[0]) / (q[0] - p[0]);
    }
    return hi[1];
}

// A unit of zero or less silences the listing, but the error still counts.
void fault(int lpu, const std::string& line, int& ierr) {
    if (lpu > 0) {
        unit_write(lpu, "");
        unit_write(lpu, "  *** ERROR IN CURR01 ***");
        unit_write(lpu, line);
    }
    --ierr;
}

} // namespace

void CURR01(const double* RECORD, const double* POINT, double T, double* U, int LPU, int& IERR) {
    U[0] = U[1] = U[2] = 0.0;
    const int type = nint_code(RECORD[0]);
    if (type != 1001) {
        fault(LPU, "  Illegal Load Type      : " + ed::I(type, 6), IERR);
        return;
    }
    const int np = nint_code(RECORD[7]);
    const int p2 = 9 + 2 * np; // 1-based positions of the counted parts
    const int nh = nint_code(RECORD[p2 - 1]);
    const int p3 = p2 + 2 * nh + 1;
    const int nf = nint_code(RECORD[p3 - 1]);
    const int nd = nint_code(RECORD[p3 + nf]);
    if (nf > 0 || nd > 0) {
        if (LPU > 0)
            not_yet_available(LPU, nf > 0 ? "CURRENT field" : "CURRENT direction profile", 0, IERR);
        else
            --IERR;
        return;
    }
    double speed = pairs_at(RECORD + 8, np, POINT[2]);
    if (nh > 0) speed *= pairs_at(RECORD + p2, nh, T);
    const double dir = RECORD[3] * std::numbers::pi / 180.0;
    U[0] = speed * std::cos(dir);
    U[1] = speed * std::sin(dir);
}

} // namespace zerin::standin
