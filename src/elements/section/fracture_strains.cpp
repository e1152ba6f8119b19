/*
 * Turns the plastic end displacements and end forces of beams into strains. STRA00 loops over the
 * elements; for each position set STRSEL picks forces and displacements, STRDNT may reduce the
 * latter, and GTSTRA forms two strain triples, through STRAN1 and STRAN2 for tubes and through
 * curvatures over plastic lengths for the other two types. FIBSIG then condenses each triple into
 * one fibre value. Data pass through the arguments and the caller's arrays, and a failure travels
 * upwards as a negative error word until STRA00 leaves the loop.
 */
#include "elements/section/fracture_strains.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/element_types.hpp"
#include "elements/section/fracture_criteria.hpp"
#include "elements/section/section_math.hpp"
#include "model/section_constants.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// Curvature of a plastic rotation over length l, moved towards 0 by 2 e_y.
double curvature(double rot, double l, double ey) {
    const double k = rot / l;
    // A dead band of 2 ey is taken off on either side, so the result leaves 0 without a jump. With
    // ey = 0.002, k = 0.01 becomes 0.006 and k = -0.003 becomes 0.
    if (std::fabs(k) < 2.0 * ey) return 0.0;
    return k > 0.0 ? k - 2.0 * ey : k + 2.0 * ey;
}

// Plastic length from end moment M1 (this end) and M2 (the other end).
double plastic_length(double M1, double M2, double Mp, double L, double half) {
    double c = 9.0;
    // An M1 below 1% of Mp keeps c = 9, the full length L, which also avoids dividing by a
    // vanishing M1. Otherwise M2 = 0 gives c = 1 and L/9, M2 = M1 gives 0.5 and L/18, and M2 = -M1
    // gives an infinite quotient that the clamp brings back to 9.
    if (std::fabs(M1 / Mp) >= 0.01) c = std::clamp(std::fabs(1.0 / (M2 / M1 + 1.0)), 0.5, 9.0);
    return std::max(c * L / 9.0, half);
}

double larger(double a, double b) {
    return std::fabs(a) >= std::fabs(b) ? a : b;
}

} // namespace

void STRSEL(const double* TFLE, const double* UPL, const double* UMID, const double* FMID, int K, int S,
            double* F, double* U) {
    std::fill_n(F, 12, 0.0);
    std::fill_n(U, 12, 0.0);
    if (K < 4) {
        std::copy_n(TFLE, 12, F);
        std::copy_n(UPL, 12, U);
    } else if (S == 1) {
        std::copy_n(TFLE, 6, F);
        std::copy_n(UPL, 6, U);
        for (int i = 0; i < 6; ++i) F[6 + i] = 0.5 * FMID[i], U[6 + i] = UMID[i];
    } else if (S == 2) {
        // At midspan the second half has its first end where the first half has its second, hence
        // the changed sign. Each half takes half the midspan force: FMID = 10 gives 5 in set 1 and
        // -5 in set 2.
        for (int i = 0; i < 6; ++i) F[i] = -0.5 * FMID[i], U[i] = -UMID[i];
        std::copy_n(TFLE + 6, 6, F + 6);
        std::copy_n(UPL + 6, 6, U + 6);
    }
}

double STRAN2(double X, double EY, double EH, double EREF, double SU, double SUMFY, double L, double R,
              int LPU, int& IERR) {
    if (std::fabs(X) < 1.0e-20) return 0.0;
    // The cap of 0.999 keeps 1 - c positive. c = 0.5 gives e = 2 EY; this closed form holds up to
    // e = 5 EY, that is c = 0.8, and beyond it hardening_strain supplies e.
    const double c = std::min(0.999, 2.33 * std::fabs(X) * R / (EY * L));
    double e = EY / (1.0 - c);
    if (std::fabs(e) <= 5.0 * EY) return std::max(e, 0.0);
    if (!hardening_strain(X, EY, EH, EREF, SU - SUMFY, SUMFY, L, R, e)) {
        if (LPU > 0) {
            unit_write(LPU, "*** ERROR IN STRAN2 ***");
            unit_write(LPU, "ATTEMPT TO CALCULATE SQUARE ROOT OF A NEGATIVE NUMBER");
        }
        // the failure stands whatever the unit: a strain that could not be formed is no zero strain
        IERR = -1;
        return 0.0;
    }
    return std::fabs(e);
}

void STRAN1(const double* U1, const double* U2, const double* F1, const double* F2, double A, double R,
            double L, double FY, double E, double& S1, double& S2, double LMAX, int LPU, int& IERR) {
    const double su = 1.3 * FY, eref = 0.15, ey = FY / E, eh = 20.0 * ey, lambda = 0.15;
    // moment gradient
    const double m[4] = {F1[4], F1[5], F2[4], F2[5]};
    int k = 0;
    for (int i = 1; i < 4; ++i)
        if (std::fabs(m[i]) > std::fabs(m[k])) k = i;
    double beta = 1.0;
    if (m[k] != 0.0) {
        // (k + 2) % 4 is the moment about the same axis at the other end. It is no larger than
        // m[k], so d lies between 0 and 2: equal moments give beta = 0.5, a zero far moment gives
        // 1, and equal moments of opposite sign, where d vanishes, get 1000.
        const double d = m[(k + 2) % 4] / m[k] + 1.0;
        beta = std::fabs(d) < 1.0e-10 ? 1000.0 : 1.0 / d;
        beta = std::max(beta, 0.5);
    }
    // axial force
    const double n = std::min(0.98, std::fabs(F1[0]) / (FY * A));
    // Without axial force numerator and denominator agree and g is 1; n = 0.5 gives about 0.517 /
    // 0.317 = 1.63. The cap of 0.98 on n keeps the cosine away from zero.
    const double g = std::max(1.0, (1.0 - 0.785 * (1.0 - n) / ((1.0 + lambda) * std::cos(1.571 * n))) /
                                       (1.0 - 0.785 / (1.0 + lambda)));
    // plastic lengths between the radius and the length cap
    auto limited = [&](double b) {
        // LMAX is applied last, so a positive cap below R wins over the radius; 0 or less means no
        // cap.
        double l = std::max(b * L, R);
        if (LMAX > 0.0) l = std::min(l, LMAX);
        return l / L;
    };
    const double b1 = limited(beta), b2 = limited(beta * g);
    S1 = S2 = 0.0;
    const double* U[2] = {U1, U2};
    double* S[2] = {&S1, &S2};
    for (int p = 0; p < 2; ++p) {
        const double x = std::hypot(U[p][4], U[p][5]) / b1 + std::fabs(U[p][0] / R) / b2;
        if (x < 0.0) continue;
        // Each position gets its own error word. A failure at the first one returns at once and
        // leaves S2 at 0.
        int e = 0;
        *S[p] = STRAN2(x, ey, eh, eref, su, su - FY, L, R, LPU, e);
        if (e != 0) {
            unit_write(LPU, "*** ERROR IN STRAN1 ***");
            unit_write(LPU, "ERROR RETURN FROM *STRAN2* ");
            unit_write(LPU, "LEAVING STRAN1");
            --IERR;
            return;
        }
    }
}

void STRDNT(const double* TDENT, double D, int K, int S, double* U, int, int&) {
    const double R = 0.5 * D;
    if (TDENT[22] != 0.0 || TDENT[23] != 0.0) {
        // the dented node; neither flag 1 names none
        const int node = nint(TDENT[22]) == 1 ? 1 : (nint(TDENT[23]) == 1 ? 2 : 0);
        if (node != 0 && (K < 4 || node == S))
            for (int i = 0; i < 6; ++i) U[6 * (node - 1) + i] *= 0.5;
    }
    double d1 = TDENT[0], d2 = TDENT[1];
    if (K >= 4) {
        d1 = S == 1 ? TDENT[0] : TDENT[2];
        d2 = S == 1 ? TDENT[2] : TDENT[1];
    }
    // A dent as deep as the radius removes the rotation altogether. A depth of 0.1 D gives (1 -
    // 0.2)^3 = 0.512, and on an end already halved above the two factors multiply to 0.256.
    const double f1 = std::pow(1.0 - std::min(1.0, d1 / R), 3), f2 = std::pow(1.0 - std::min(1.0, d2 / R), 3);
    for (int i = 3; i < 6; ++i) U[i] *= f1, U[6 + i] *= f2;
}

void GTSTRA(const double* U, const double* F, double L, int TYPE, const double* GEO, double FY, double E,
            double LMAX, double* STR, int LPU, int& IERR) {
    std::fill_n(STR, 6, 0.0);
    if (TYPE != 1 && TYPE != 2 && TYPE != 3) return;
    double g[20], p[20] = {};
    std::copy_n(GEO, 20, g);
    int e = 0;
    GEO2CR(g, p, TYPE, LPU, e);
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN GTSTRA ***");
        --IERR;
        return;
    }
    const double ey = FY / E;
    if (TYPE == 1) {
        // STRAN1 has already folded the rotations into its strain, so the curvature words stay 0
        // and FIBSIG adds no second bending part.
        STRAN1(U, U + 6, F, F + 6, p[0], 0.5 * GEO[1], L, FY, E, STR[0], STR[3], LMAX, LPU, IERR);
        STR[1] = STR[2] = STR[4] = STR[5] = 0.0;
        return;
    }
    const double Mpy = FY * p[4], Mpz = FY * p[5];
    // end 1
    double ly = plastic_length(F[4], F[10], Mpy, L, 0.5 * GEO[0]);
    double lz = plastic_length(F[5], F[11], Mpz, L, 0.5 * GEO[4]);
    // A positive displacement shortens the beam at end 1 and lengthens it at end 2, hence the
    // minus sign here only. Both quotients share the numerator, so the shorter plastic length
    // decides.
    STR[0] = larger(-U[0] / ly, -U[0] / lz);
    STR[1] = curvature(U[5], lz, ey);
    STR[2] = -curvature(U[4], ly, ey);
    // end 2
    ly = plastic_length(F[10], F[4], Mpy, L, 0.5 * GEO[0]);
    lz = plastic_length(F[11], F[5], Mpz, L, 0.5 * GEO[4]);
    STR[3] = larger(U[6] / ly, U[6] / lz);
    // Signs are opposite to those of end 1 so that both triples describe bending in one sense; the
    // midspan mean in STRA00 depends on this.
    STR[4] = -curvature(U[11], lz, ey);
    STR[5] = curvature(U[10], ly, ey);
}

double FIBSIG(const double* T, int TYPE, const double* GEO, int MODE) {
    double d1 = 0.0, d2 = 0.0;
    if (TYPE == 1) {
        d1 = d2 = GEO[1];
    } else if (TYPE == 2 || TYPE == 3) {
        d1 = GEO[4];
        d2 = GEO[0];
    }
    // Each fibre adds the bending of one axis only; the two are not superposed at a corner. T =
    // {0.001, 0, 0.02} with d2 = 0.3 gives 0.004, -0.002, 0.001 and 0.001, so MODE 0 returns
    // 0.004.
    const double f[4] = {T[0] + 0.5 * d2 * T[2], T[0] - 0.5 * d2 * T[2], T[0] + 0.5 * d1 * T[1],
                         T[0] - 0.5 * d1 * T[1]};
    if (MODE == 0) return std::max({f[0], f[1], f[2], f[3], -999.0});
    if (MODE == 1) {
        double m = -999.0;
        for (double v : f) m = std::max(m, std::fabs(v));
        return m;
    }
    return 0.0;
}

void STRA00(const StrainArrays& A, int IEL, double* STRA, int ISTORE, int IDENT, int LPU, int& IERR) {
    const int first = IEL < 0 ? -IEL : 1, last = IEL < 0 ? -IEL : IEL;
    for (int e = first; e <= last; ++e) {
        if (A.MELTYP[e - 1] != kBeamType || (A.MELMOD && A.MELMOD[e - 1] >= 1)) continue;
        const int geo = A.MELGEO[e - 1], type = A.MGETYP[geo - 1];
        const double* g = A.TCRGEO + static_cast<std::int64_t>(A.MXGEPR) * (geo - 1);
        const double* rel = A.RELPA + static_cast<std::int64_t>(A.MXELRE) * (e - 1);
        const double* tfle = A.TFLE + (A.MPEVEC[e - 1] - 1);
        const double* upl = A.UPL + 12LL * (e - 1);
        const double* um = A.TMIDPL + 6LL * (e - 1);
        const double* fm = A.TMIDFO + 6LL * (e - 1);
        const double* td = A.TDENT ? A.TDENT + static_cast<std::int64_t>(A.MXDNPR) * (e - 1) : nullptr;
        const int k = std::abs(A.MMFAIL[e - 1]);
        double set[2][6] = {};
        const int nsets = k < 4 ? 1 : 2;
        if (type >= 1 && type <= 3) {
            for (int s = 1; s <= nsets; ++s) {
                double F[12], U[12];
                STRSEL(tfle, upl, um, fm, k, s, F, U);
                if (type == 1 && IDENT == 1 && td) STRDNT(td, g[1], k, s, U, LPU, IERR);
                int err = 0;
                GTSTRA(U, F, rel[0], type, g, rel[5], rel[3], rel[13], set[s - 1], LPU, err);
                // A fault ends the whole loop: rows of earlier elements stay written, and this
                // element's row is left untouched.
                if (err != 0) {
                    unit_write(LPU, "*** ERROR IN STRA00 ***");
                    IERR = -1;
                    return;
                }
            }
        }
        double tr[9] = {}; // end 1, midspan, end 2
        std::copy_n(set[0], 3, tr);
        if (k < 4) {
            std::copy_n(set[0] + 3, 3, tr + 6);
        } else {
            std::copy_n(set[1] + 3, 3, tr + 6);
            // Midspan is seen from both halves, as the second triple of set 1 and the first of set
            // 2. For k < 4 it stays 0.
            for (int i = 0; i < 3; ++i) tr[3 + i] = 0.5 * (set[0][3 + i] + set[1][i]);
        }
        double* out = STRA + (A.MPSTRA[e - 1] - 1);
        // The stored strains replace those just computed, so only the three fibre values are
        // refreshed.
        if (ISTORE == 0) std::copy_n(out + 3, 9, tr);
        for (int j = 0; j < 3; ++j) out[j] = FIBSIG(tr + 3 * j, type, g, 0);
        if (ISTORE != 0) std::copy_n(tr, 9, out + 3);
    }
}

} // namespace zerin
