#include "elements/joint/joint_spring_materials.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "elements/section/section_geometry.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

void error_lines(int LPU, const char* NAME, const std::string& WHAT, int& IERR) {
    error_in(LPU, NAME);
    unit_write(LPU, "      " + WHAT);
    IERR = -1;
}

} // namespace

void JntCurvMat(const double* CURVE, double* ROW, double S, int MXMAPR, int LPU, int& IERR) {
    const double F = CURVE[joint_branch_word::kFirstForce];
    const int n = nint_code(CURVE[joint_branch_word::kRowCount]);
    // a curve longer than the material record would run into the next material
    if (n < 0 || 6 * n + 11 > MXMAPR)
        return error_lines(LPU, "JntCurvMat",
                           "Curve of" + ed::I(n, 6) + " points needs" + ed::I(6 * n + 11, 6) +
                               " words, the material record holds" + ed::I(MXMAPR, 6),
                           IERR);
    // the 2n points (both sides), then the branch record behind them
    ROW[curve_word::kKind] = 4.0;
    ROW[curve_word::kPointCount] = 2 * n;
    ROW[curve_word::kBehind] = curve_word::kPoints + 1 + 2 * (2 * n);
    std::copy(CURVE, CURVE + joint_branch_word::kRows + 2 * n, ROW + curve_word::kPoints + 2 * (2 * n));
    const double* u = CURVE + joint_branch_word::kRows; // u(i) = u[2(i-1)], q(i) = u[2(i-1)+1]
    double* points = ROW + curve_word::kPoints;
    for (int i = 1; i <= n; ++i) {
        const int k = n + 1 - i;
        points[2 * (i - 1)] = -(F * S * u[2 * (k - 1) + 1]);
        points[2 * (i - 1) + 1] = -u[2 * (k - 1)];
        points[2 * n + 2 * (i - 1)] = F * S * u[2 * (i - 1) + 1];
        points[2 * n + 2 * (i - 1) + 1] = u[2 * (i - 1)];
    }
}

void JntLinMat(double K, double* ROW, double S) {
    // two points, then the branch record behind them (stiffness K, first force 1E30, one row)
    ROW[curve_word::kKind] = 4.0;
    ROW[curve_word::kPointCount] = 2.0;
    ROW[curve_word::kBehind] = curve_word::kPoints + 1 + 2 * 2;
    const double w[9] = {-K * S, -1.0, K * S, 1.0, K, 1.0e30, 1.0, K, 1.0};
    std::copy(w, w + 9, ROW + curve_word::kPoints);
}

void JntBeamStf(const double*, const double* BRACES, int JBRACE, int M, double& GJL, double& EI12,
                double& EI6, int LPU, int& IERR) {
    const double* w = BRACES + static_cast<std::ptrdiff_t>(M) * (JBRACE - 1);
    const double d = w[0], t = w[1], E = w[8];
    const double G = E * 0.5 / 1.300000011920929; // G = E/(2 (1 + 0.3))
    const double L = std::sqrt(w[3] * w[3] + w[4] * w[4] + w[5] * w[5]);
    // a joint node on the chord node would make every term infinite
    if (!(L > 1.0e-6 * d))
        return error_lines(
            LPU, "JntBeamStf",
            "Joint element of brace" + ed::I(JBRACE, 4) + " has the length" + ed::E(L, 12, 4, 0, 1), IERR);
    const double I = RingInert(d, d - 2.0 * t);
    GJL = 2.0 * G * I / L;
    EI12 = 12.0 * E * I / (L * L * L);
    EI6 = 6.0 * E * I / (L * L);
}

} // namespace zerin
