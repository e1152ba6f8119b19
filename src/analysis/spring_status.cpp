#include "analysis/spring_status.hpp"

#include <algorithm>
#include <cmath>

#include "common/element_types.hpp"
#include "common/event_list.hpp"
#include "common/nearest_integer.hpp"
#include "elements/spring/spring_curves.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// Column of material M (1-based) in TMAPA.
const double* column(const double* TMAPA, int MXMAPR, int M) {
    return TMAPA + static_cast<std::int64_t>(M - 1) * MXMAPR;
}

// Curve material of degree of freedom K (1-6) of spring IEL, 0 when the dof has none.
int spring_curve(int IEL, int K, const std::int32_t* MELMAT, const double* TMAPA, int MXMAPR) {
    return nint_code(column(TMAPA, MXMAPR, MELMAT[IEL - 1])[K - 1]);
}

// Deformation (or its increment) of dof K from the element's 12 local end values V: end 2 - end 1
// for a two-node spring, end 1 for a spring to ground.
double dof_value(const double* V, int IEL, int K, int ITYP) {
    const double* v = V + 12LL * (IEL - 1);
    return ITYP == kNonlinearSpringToGroundType ? v[K - 1] : v[K + 5] - v[K - 1];
}

} // namespace

void SPRCH2(int IEL, const std::int32_t* MELMAT, const double* TMAPA, int MXMAPR, double* ELHIST,
            const std::int32_t* MPELHI, const double* UL, const double* DUL, int ITYP, int& NEVENT,
            std::int32_t* MEVENT, int MAXEV, const std::int32_t* MELEX, int LPU, int& IERR) {
    IERR = 0;
    double* h = ELHIST + (MPELHI[IEL - 1] - 1);
    bool changed = false;
    for (int k = 1; k <= 6; ++k) {
        const int c = spring_curve(IEL, k, MELMAT, TMAPA, MXMAPR);
        if (c == 0) continue;
        const double* curve = column(TMAPA, MXMAPR, c);
        int event = 0, e = 0;
        SPSTAT(nint_code(curve[7]), curve + 8, h + 4 * (k - 1), dof_value(UL, IEL, k, ITYP),
               dof_value(DUL, IEL, k, ITYP), event, LPU, e);
        if (e < 0) {
            unit_write(LPU, "*** SPRCH2 : ERROR RETURN FROM SPSTAT *** ");
            IERR = -1;
            return;
        }
        changed = changed || event == 5;
    }
    if (!changed) return;
    int e = 0;
    UPEVEN(NEVENT, MEVENT, MELEX[IEL - 1], 5, 1, MAXEV, LPU, e);
    if (e != 0) {
        unit_write(LPU, "*** SPRCH2 : ERROR RETURN FROM UPEVEN *** ");
        IERR = -1;
    }
}

bool SPREND(int IEL, const std::int32_t* MELMAT, const double* TMAPA, int MXMAPR, double* ELHIST,
            const std::int32_t* MPELHI, const double* H0, const double* UL, const double* ULPRE, int ITYP,
            int LPU, int& IERR) {
    IERR = 0;
    double* h = ELHIST + (MPELHI[IEL - 1] - 1);
    bool at_end = false, in_predictor = false;
    for (int k = 1; k <= 6; ++k) {
        const int c = spring_curve(IEL, k, MELMAT, TMAPA, MXMAPR);
        if (c == 0) continue;
        const double* curve = column(TMAPA, MXMAPR, c);
        const int n = nint_code(curve[7]);
        double* hk = h + 4 * (k - 1);
        const double* h0 = H0 + 4 * (k - 1);
        const double d0 = dof_value(ULPRE, IEL, k, ITYP), d1 = dof_value(UL, IEL, k, ITYP);
        // the predictor's judgment again (its increment is word 4), and the judgment of the end
        double wp[4] = {h0[0], h0[1], h0[2], h0[3]}, we[4] = {h0[0], h0[1], h0[2], h0[3]};
        int evp = 0, eve = 0, e = 0;
        SPSTAT(n, curve + 8, wp, d0 + hk[3], hk[3], evp, LPU, e);
        if (e == 0) SPSTAT(n, curve + 8, we, d1, d1 - d0, eve, LPU, e);
        if (e < 0) {
            unit_write(LPU, "*** SPREND : ERROR RETURN FROM SPSTAT *** ");
            IERR = -1;
            return false;
        }
        in_predictor = in_predictor || evp == 5;
        at_end = at_end || eve == 5;
        if (!(evp == 5 && eve != 5)) std::copy(we, we + 3, hk);
        hk[3] = d1 - d0;
    }
    return at_end && !in_predictor;
}

void SPRHIS(int IEL, const std::int32_t* MELMAT, const double* TMAPA, int MXMAPR, double* ELHIST,
            const std::int32_t* MPELHI, const double* DUL, int ITYP) {
    double* h = ELHIST + (MPELHI[IEL - 1] - 1);
    for (int k = 1; k <= 6; ++k)
        if (spring_curve(IEL, k, MELMAT, TMAPA, MXMAPR) != 0)
            h[4 * (k - 1) + 3] = dof_value(DUL, IEL, k, ITYP);
}

} // namespace zerin
