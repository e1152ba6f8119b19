#include "analysis/spring_status.hpp"

#include <algorithm>
#include <cmath>

#include "common/element_words.hpp"
#include "common/event_list.hpp"
#include "common/nearest_integer.hpp"
#include "elements/spring/spring_curves.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// Word W (0-based offset, as the word names give it) of a material column.
double word(const Ref1<const double>& COLUMN, int W) {
    return COLUMN(W + 1);
}

// Column of material M (1-based) in TMAPA.
Ref1<const double> column(const Ref1<const double>& TMAPA, int MXMAPR, int M) {
    return TMAPA.sub(static_cast<std::int64_t>(M - 1) * MXMAPR + 1, MXMAPR);
}

// Curve material of degree of freedom K (1-6) of spring IEL, 0 when the dof has none.
int spring_curve(int IEL, int K, const Ref1<const std::int32_t>& MELMAT, const Ref1<const double>& TMAPA,
                 int MXMAPR) {
    return nint_code(word(column(TMAPA, MXMAPR, MELMAT(IEL)), spring_word::curve_of(K)));
}

// The points of a curve material for the curve kernels: the column from its first point on (the
// kernels read the count of pairs the column gives, within it).
const double* curve_points(const Ref1<const double>& CURVE, int MXMAPR) {
    return view_span(CURVE, curve_word::kPoints + 1, MXMAPR - curve_word::kPoints);
}

// Position in ELHIST (1-based) of history word 1 of dof K of spring IEL (4 words per dof).
std::int64_t history_at(const Ref1<const std::int32_t>& MPELHI, int IEL, int K) {
    return MPELHI(IEL) + 4LL * (K - 1);
}

} // namespace

void SPRCH2(int IEL, Ref1<const std::int32_t> MELMAT, Ref1<const double> TMAPA, int MXMAPR,
            Ref1<double> ELHIST, Ref1<const std::int32_t> MPELHI, Ref1<const double> UL,
            Ref1<const double> DUL, int ITYP, int& NEVENT, Ref1<std::int32_t> MEVENT, int MAXEV,
            Ref1<const std::int32_t> MELEX, int LPU, int& IERR) {
    IERR = 0;
    bool changed = false;
    for (int k = 1; k <= 6; ++k) {
        const int c = spring_curve(IEL, k, MELMAT, TMAPA, MXMAPR);
        if (c == 0) continue;
        const Ref1<const double> curve = column(TMAPA, MXMAPR, c);
        // the dof's history group, read and written back through the view
        const std::int64_t at = history_at(MPELHI, IEL, k);
        double h[4] = {ELHIST(at), ELHIST(at + 1), ELHIST(at + 2), ELHIST(at + 3)};
        int event = 0, e = 0;
        SPSTAT(nint_code(word(curve, curve_word::kPointCount)), curve_points(curve, MXMAPR), h,
               spring_dof_value(UL, IEL, k, ITYP), spring_dof_value(DUL, IEL, k, ITYP), event, LPU, e);
        for (int w = 0; w < 4; ++w) ELHIST(at + w) = h[w];
        if (e < 0) {
            unit_write(LPU, "*** SPRCH2 : ERROR RETURN FROM SPSTAT *** ");
            IERR = -1;
            return;
        }
        changed = changed || event == 5;
    }
    if (!changed) return;
    int e = 0;
    UPEVEN(NEVENT, view_head(MEVENT, 3LL * MAXEV), MELEX(IEL), 5, 1, MAXEV, LPU, e);
    if (e != 0) {
        unit_write(LPU, "*** SPRCH2 : ERROR RETURN FROM UPEVEN *** ");
        IERR = -1;
    }
}

bool SPREND(int IEL, Ref1<const std::int32_t> MELMAT, Ref1<const double> TMAPA, int MXMAPR,
            Ref1<double> ELHIST, Ref1<const std::int32_t> MPELHI, const double* H0, Ref1<const double> UL,
            Ref1<const double> ULPRE, int ITYP, int LPU, int& IERR) {
    IERR = 0;
    bool at_end = false, in_predictor = false;
    for (int k = 1; k <= 6; ++k) {
        const int c = spring_curve(IEL, k, MELMAT, TMAPA, MXMAPR);
        if (c == 0) continue;
        const Ref1<const double> curve = column(TMAPA, MXMAPR, c);
        const int n = nint_code(word(curve, curve_word::kPointCount));
        const double* points = curve_points(curve, MXMAPR);
        const std::int64_t at = history_at(MPELHI, IEL, k);
        const double* h0 = H0 + 4 * (k - 1);
        const double inc = ELHIST(at + 3); // the predictor's increment
        const double d0 = spring_dof_value(ULPRE, IEL, k, ITYP), d1 = spring_dof_value(UL, IEL, k, ITYP);
        // the predictor's judgment again (its increment is word 4), and the judgment of the end
        double wp[4] = {h0[0], h0[1], h0[2], h0[3]}, we[4] = {h0[0], h0[1], h0[2], h0[3]};
        int evp = 0, eve = 0, e = 0;
        SPSTAT(n, points, wp, d0 + inc, inc, evp, LPU, e);
        if (e == 0) SPSTAT(n, points, we, d1, d1 - d0, eve, LPU, e);
        if (e < 0) {
            unit_write(LPU, "*** SPREND : ERROR RETURN FROM SPSTAT *** ");
            IERR = -1;
            return false;
        }
        in_predictor = in_predictor || evp == 5;
        at_end = at_end || eve == 5;
        if (!(evp == 5 && eve != 5))
            for (int w = 0; w < 3; ++w) ELHIST(at + w) = we[w];
        ELHIST(at + 3) = d1 - d0;
    }
    return at_end && !in_predictor;
}

void SPRHIS(int IEL, Ref1<const std::int32_t> MELMAT, Ref1<const double> TMAPA, int MXMAPR,
            Ref1<double> ELHIST, Ref1<const std::int32_t> MPELHI, Ref1<const double> DUL, int ITYP) {
    for (int k = 1; k <= 6; ++k)
        if (spring_curve(IEL, k, MELMAT, TMAPA, MXMAPR) != 0)
            ELHIST(history_at(MPELHI, IEL, k) + 3) = spring_dof_value(DUL, IEL, k, ITYP);
}

} // namespace zerin
