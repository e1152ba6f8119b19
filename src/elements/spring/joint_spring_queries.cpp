/*
 * Reads the stiffness of linear spring components through one shared walk over the component
 * table, which both the matrix and the force routine use, and picks points from a joint curve row.
 */
#include "elements/spring/joint_spring_queries.hpp"

#include <cstdint>

#include "common/element_words.hpp"
#include "common/nearest_integer.hpp"

namespace zerin {

namespace {

// Calls F(c, k0) for every linear component c of BLOCK that has a curve material.
template <class F>
void each_linear(const double* SPRING, const double* BLOCK, const double* TMAPA, int MXMAPR, F f) {
    const int nd = nint_code(BLOCK[1]);
    // The linear count follows the joint list: with nd = 2 it is BLOCK[4] and the components start
    // at BLOCK[5].
    const int nl = nint_code(BLOCK[2 + nd]);
    for (int i = 0; i < nl; ++i) {
        const int c = nint_code(BLOCK[3 + nd + i]);
        const int m = nint_code(SPRING[c - 1]);
        if (m < 1) continue;
        // Widened before multiplying, so a large material table cannot overflow int.
        const double* row = TMAPA + static_cast<std::int64_t>(m - 1) * MXMAPR;
        f(c, row[nint_code(row[curve_word::kBehind]) - 1 + joint_branch_word::kStiffness]);
    }
}

} // namespace

void SPRLNK(const double* SPRING, const double* BLOCK, const double* TMAPA, int MXMAPR, double* SK) {
    // Step 7 walks the diagonal of a 6 x 6 matrix: c = 3 gives index 14.
    each_linear(SPRING, BLOCK, TMAPA, MXMAPR, [&](int c, double k0) { SK[(c - 1) * 7] = k0; });
}

void SPRLNF(const double* SPRING, const double* BLOCK, const double* TMAPA, int MXMAPR, const double* DEF,
            double* FORCE) {
    each_linear(SPRING, BLOCK, TMAPA, MXMAPR, [&](int c, double k0) { FORCE[c - 1] = k0 * DEF[c - 1]; });
}

double CRVDPK(const double* ROW) {
    const int n = nint_code(ROW[curve_word::kPointCount]);
    const double* points = ROW + curve_word::kPoints;
    double best = 0.0, d = ROW[curve_word::kKind]; // word 1 when no force is positive
    for (int i = 0; i < n; ++i)
        if (points[2 * i] > best) {
            // The strict test keeps the first of equal peaks: forces 5, 8, 8 select the second
            // point.
            best = points[2 * i];
            d = points[2 * i + 1];
        }
    return d;
}

double CRVDLS(const double* ROW) {
    // Needs at least one point; three points give offset 5.
    return ROW[curve_word::kPoints + 2 * (nint_code(ROW[curve_word::kPointCount]) - 1) + 1];
}

} // namespace zerin
