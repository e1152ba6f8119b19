/*
 * Turns stored pressure vectors on a surface mesh into loads on the nodes of shell elements.
 * LOAD06 checks the record and finds its work array, LOAD06A handles one element, and LOAD06B
 * supplies the pressure at the nodes. The mean pressure kept in WALOTO links successive calls:
 * increments are taken against it, so a repeated call at the same time adds no increment.
 */
#include "loads/hydro/pressure_loads.hpp"

#include <string>

#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "common/nearest_integer.hpp"
#include "common/transformations.hpp"
#include "loads/sea/external_fluid/pressure_field.hpp"
#include "loads/sea/load_types.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
void LOAD06B(const double* TCOORD, double TIME, const double* TIMS, const double* PRESS, int NSTEP, int NSNP,
             const double* XN, int N, double* P) {
    for (int k = 0; k < 3 * N; ++k) P[k] = 0.0;
    int i = 0;
    double w = 0.0;
    ColIntWgt(TIME, TIMS, 1, NSTEP, 1, i, w);
    if (i == -1 || i == -NSTEP || i <= 0) return; // outside the stored times: no pressure
    int i2 = i + 1;
    double w1 = 1.0 - w, w2 = w;
    // At the last stored time there is no following step to read; two halves of the same step give
    // its value.
    if (i == NSTEP) i2 = NSTEP, w1 = w2 = 0.5;
    for (int k = 0; k < N; ++k) {
        const int j = NearestPt(XN + 3 * k, TCOORD, NSNP);
        if (j < 1) continue;
        // A step holds NSNP points of 3 words. With NSNP = 100, step 2 and point 3 start at 3 *
        // (100 + 2) = 306.
        const double* p1 = PRESS + 3 * (std::int64_t{i - 1} * NSNP + (j - 1));
        const double* p2 = PRESS + 3 * (std::int64_t{i2 - 1} * NSNP + (j - 1));
        for (int c = 0; c < 3; ++c) P[3 * k + c] = w1 * p1[c] + w2 * p2[c];
    }
}

void LOAD06A(std::int32_t* IA2, double* A2, int IEL, const double* XN, double TIME, double* DLOAD,
             double* TLOAD, double* WALOTO, const std::int32_t* MNPC, const std::int32_t* MPMNPC, int LTO,
             int& IERR) {
    const auto fail = [&](const std::string& detail) {
        error_in(LTO, "LOAD06A");
        if (!detail.empty()) unit_write(LTO, detail);
        --IERR;
    };
    const PressureField f = pressure_field(IA2, A2, LTO);
    if (!f.ok) return fail("");
    // the tributary area is defined for triangles and quadrilaterals only
    const int n = MPMNPC[IEL] - MPMNPC[IEL - 1];
    if (n != 3 && n != 4) return fail("  Pressure load needs an element of 3 or 4 nodes: " + ed::I(n, 6));
    double P[12];
    LOAD06B(f.TCOORD, TIME, f.TIMS, f.PRESS, f.NSTEP, f.NSNP, XN, n, P);
    const double* x1 = XN;
    const double* x2 = XN + 3;
    const double* x3 = XN + 6;
    const double a = n == 3 ? TRIARE(x1, x2, x3) / 3.0 : QUADAR(x1, x2, x3, XN + 9) * 0.25;
    double T[9];
    int e = 0;
    // Corners that span no plane end the call here, before the stored pressure or the node loads
    // have changed.
    TRAN3P(x1, x2, n == 3 ? x3 : XN + 9, T, LTO, e);
    if (e != 0) return fail("");
    double pm[3] = {0.0, 0.0, 0.0};
    for (int k = 0; k < n; ++k)
        for (int c = 0; c < 3; ++c) pm[c] += P[3 * k + c] / n;
    double* old = WALOTO + 6 * std::int64_t{IEL - 1};
    double dp[3];
    for (int c = 0; c < 3; ++c) {
        // A stored 5 and a new 8 give an increment of 3 and a total of 8, both then multiplied by
        // the node's area share a.
        dp[c] = pm[c] - old[c];
        old[c] = pm[c];
    }
    for (int k = 0; k < n; ++k) {
        const std::int64_t node = MNPC[MPMNPC[IEL - 1] - 1 + k];
        for (int c = 0; c < 3; ++c) {
            // Elements sharing a node add to the same words, so clearing the sums is left to the
            // caller.
            DLOAD[6 * (node - 1) + c] += dp[c] * a;
            TLOAD[6 * (node - 1) + c] += pm[c] * a;
        }
    }
}

void LOAD06(double TIME, const double* R, double* DLOAD, double* TLOAD, int IEL, const double* XN,
            const std::int32_t* MNPC, const std::int32_t* MPMNPC, double* WALOTO, int LTO, int& IERR) {
    const int type = nint_code(R[0]);
    if (type != 6) {
        load_type_fault(LTO, "LOAD06", "Illegal Load Type      : " + ed::I(type, 10));
        --IERR;
        return;
    }
    double* a = const_cast<double*>(R) + LOASPC(R);
    int e = 0;
    if (a[-1] < 1.0) {
        // a record whose special data were never built holds no work array to look into
        error_in(LTO, "LOAD06A");
        e = -1;
    } else
        LOAD06A(reinterpret_cast<std::int32_t*>(a), a, IEL, XN, TIME, DLOAD, TLOAD, WALOTO, MNPC, MPMNPC, LTO,
                e);
    if (e != 0) {
        error_in(LTO, "LOAD06");
        --IERR;
    }
}

} // namespace zerin
