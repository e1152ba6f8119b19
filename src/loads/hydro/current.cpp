/*
 * Evaluates a current record at one point and time. CurrRecPos finds the four counted parts by
 * stepping over the counts before them, and CURR01 multiplies the base speed by the factors of the
 * parts present, with CurrFieldFac supplying the field factor. The direction profile turns the
 * result before it is split into x and y.
 */
#include "loads/hydro/current.hpp"

#include <cmath>
#include <string>

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "loads/sea/sea_level.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

constexpr int kCurrent = 1001;
constexpr double kFar = 1.0000000200408773e20;  // an empty slot's distance (1e20 in single precision)
constexpr double kSame = 1.000000013351432e-10; // a field point this close is the point itself

} // namespace

// Positions are 1-based, so R[p - 1] is a count word and R + p its first data word. With counts 2,
// 3 and 0 the parts start at words 8, 13, 20 and 21.
int CurrRecPos(const double* R, int K) {
    if (nint_code(R[0]) != kCurrent || K < 1 || K > 4) return 0;
    int p = 8;
    for (int part = 1; part < K; ++part) {
        const int n = nint_code(R[p - 1]);
        p += part == 3 ? n + 1 : 2 * n + 1; // the field counts words, the other parts pairs
    }
    return p;
}

void CURR01(const double* R, const double* P, double T, double* U, int LPU, int& IERR) {
    const int type = nint_code(R[0]);
    if (type != kCurrent) {
        error_in(LPU, "CURR01");
        unit_write(LPU, "");
        unit_write(LPU, "  Illegal Load Type      : " + ed::I(type, 10));
        --IERR;
        return;
    }
    double speed = R[1];
    const double zr = P[2] - R[5];
    double theta = R[3] * kRadPerDegPi7;
    const int p2 = CurrRecPos(R, 2), p3 = CurrRecPos(R, 3), p4 = CurrRecPos(R, 4);
    const int n1 = nint_code(R[7]), n2 = nint_code(R[p2 - 1]), n3 = nint_code(R[p3 - 1]),
              n4 = nint_code(R[p4 - 1]);
    // A profile or history of fewer than two pairs is ignored and leaves the speed unscaled.
    if (n1 >= 2) speed *= CRVINT(zr, R + 8, n1);
    if (n2 >= 2) speed *= CRVINT(T, R + p2, n2);
    if (n3 >= 7) {
        const int plane = nint_code(R[p3]), w = nint_code(R[p3 + 1]), c = nint_code(R[p3 + 2]);
        if (plane < 1 || plane > 3) {
            error_in(LPU, "CURR01");
            --IERR;
            return;
        }
        // every field point must hold its two coordinates and its factor inside the block
        if (w < 3 || c < 1 || 3 + static_cast<long long>(w) * c > n3) {
            error_in(LPU, "CURR01");
            unit_write(LPU, "  Current field of" + ed::I(c, 6) + " points of" + ed::I(w, 6) +
                                " words does not fit in" + ed::I(n3, 8) + " words");
            --IERR;
            return;
        }
        // Plane 1 interpolates over x and y, plane 2 over x and z, plane 3 over y and z, with z
        // measured from the still-water level.
        const double a = plane == 3 ? P[1] : P[0], b = plane == 1 ? P[1] : zr;
        double f = 1.0;
        CurrFieldFac(a, b, f, R + p3 + 3, w, c, LPU, IERR);
        speed *= f;
    }
    if (n4 > 0) theta += CRVINT(zr, R + p4, n4);
    double cs = std::cos(theta), sn = std::sin(theta);
    // A direction that is not finite falls back to the x axis.
    if (!std::isfinite(cs) || !std::isfinite(sn)) cs = 1.0, sn = 0.0;
    U[0] = speed * cs;
    U[1] = speed * sn;
    U[2] = 0.0;
}

void CurrFieldFac(double A, double B, double& FAC, const double* TABLE, int W, int C, int, int&) {
    double dist[4] = {kFar, kFar, kFar, kFar};
    int point[4] = {0, 0, 0, 0};
    auto at = [&](int p, int j) { return TABLE[static_cast<long long>(p - 1) * W + j - 1]; };
    for (int p = 1; p <= C; ++p) {
        const double d = std::hypot(A - at(p, 1), B - at(p, 2));
        int far = 0;
        // Replacing the farthest of the four slots keeps the four nearest points without sorting.
        for (int s = 1; s < 4; ++s)
            if (dist[s] > dist[far]) far = s;
        if (d < dist[far]) dist[far] = d, point[far] = p;
    }
    // An exact hit has to return here, since its inverse distance would divide by zero or swamp
    // the sum.
    for (int s = 0; s < 4; ++s)
        if (dist[s] < kSame) {
            FAC = at(point[s], 3);
            return;
        }
    double sum = 0.0, weights = 0.0;
    // Distances 1, 1, 2, 2 with factors 1, 1, 2, 2 give 4 / 3. An empty slot weighs about 1e-20,
    // so it hardly shifts the mean.
    for (int s = 0; s < 4; ++s) {
        const double wt = 1.0 / dist[s];
        weights += wt;
        if (point[s] > 0)
            sum += wt * at(point[s], 3);
        else
            unit_write(LUNITS.LTO, " Imin : " + ed::I(s + 1, 3));
    }
    FAC = sum / weights;
}

} // namespace zerin
