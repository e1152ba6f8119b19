#include "elements/beam/section_temperature.hpp"

#include <cmath>

#include "model/section_constants.hpp"
#include "model/temperature_curves.hpp"

namespace zerin {

namespace {
constexpr int kIType = 2; // I or H section
constexpr int kPoints = 7;
} // namespace

void ISECTT(int MAT, int MXTHPR, int MXDPPR, const int* MATDEP, const double* TMPDEP, int ITYPE,
            const double* T, const double* DIM, double* PROP, int LPU, int& IERR) {
    IERR = 0;
    double pts[2 * kPoints], tp[kPoints], fac[kPoints];
    int npt = 0;
    ISECPT(DIM, pts, ITYPE, npt, LPU, IERR);
    if (npt == 0) return;
    ISECTF(T, pts, tp, npt);
    ISECPL(MAT, MXTHPR, MXDPPR, MATDEP, TMPDEP, tp, fac, npt, LPU, IERR);
    // A failed curve lookup leaves PROP as the caller passed it.
    if (IERR != 0) return;
    ISECPR(ITYPE, DIM, fac, PROP, LPU, IERR);
}

void ISECPT(const double* DIM, double* PTS, int ITYPE, int& NPT, int /*LPU*/, int& IERR) {
    IERR = 0;
    NPT = 0;
    if (ITYPE != kIType) return;
    const double e = DIM[4] / 2.0;
    // Height 300 with DIM[3] = 20 gives a = 140, the mid-thickness level of the flanges.
    const double a = (DIM[0] - DIM[3]) / 2.0;
    const double c[kPoints][2] = {{-e, -a}, {0, -a}, {e, -a}, {0, 0}, {-e, a}, {0, a}, {e, a}};
    for (int i = 0; i < kPoints; ++i) {
        PTS[2 * i] = c[i][0];
        PTS[2 * i + 1] = c[i][1];
    }
    NPT = kPoints;
}

void ISECTF(const double* T, const double* PTS, double* TP, int NPT) {
    for (int i = 0; i < NPT; ++i) TP[i] = T[0] + PTS[2 * i] * T[1] + PTS[2 * i + 1] * T[2];
}

void ISECPL(int MAT, int MXTHPR, int MXDPPR, const int* MATDEP, const double* TMPDEP, const double* TP,
            double* FAC, int NPT, int LPU, int& IERR) {
    IERR = 0;
    for (int i = 0; i < NPT; ++i) {
        FAC[i] = TMPRED("PLAST", TP[i], MAT, MXTHPR, MXDPPR, MATDEP, TMPDEP, LPU, IERR);
        if (IERR != 0) return;
    }
}

void ISECPR(int ITYPE, const double* DIM, const double* FAC, double* PROP, int LPU, int& IERR) {
    IERR = 0;
    if (ITYPE != kIType) return;
    // Only the centre points count, not the tips. Flange 0.6 against web 0.8 gives 0.75, so a
    // width of 200 becomes 150; equal factors leave the section unchanged.
    const double rb = FAC[1] / FAC[3]; // flange centre at -a against the web centre
    const double rt = FAC[5] / FAC[3]; // flange centre at +a
    double g[20] = {};
    for (int i = 0; i < 8; ++i) g[i] = DIM[i];
    // Both flanges (nearly) gone: the unreduced section properties are kept rather than whatever
    // the output held before.
    if (std::fabs(rt) + std::fabs(rb) >= 0.001) {
        g[2] *= rt;
        g[4] *= rb;
    }
    ICROSS(g, PROP, LPU, IERR);
}

} // namespace zerin
