/*
 * Reduces a shell element's point resultants and strains to one output record, then fills three
 * RELPA words from that record and the material block. Both element shapes run the same pass:
 * surface strains and stresses are evaluated per point, their maxima kept, and the two stress
 * maxima limited through the hardening curve. Membrane, bending and principal stresses come from
 * the first point alone. Thickness is a divisor and must be nonzero; SHRLPA needs a record that is
 * already filled.
 */
#include "elements/shell/shell_result.hpp"

#include <algorithm>
#include <cmath>

#include "common/constants.hpp"
#include "common/lists.hpp"

namespace zerin {

namespace {

// The record of TriSh13a and QuadSh13a (one computation for both element shapes).
void shell_record(int NG, int NP, int NH, const double* HY, const double* RES, const double* STR, double* REC,
                  double T, const double* MAT) {
    // -- extremes over all points; a value replaces the extreme only when strictly larger --
    double elo = 0.0, eup = 0.0, slo = 0.0, sup = 0.0, yield = -1.0;
    for (int i = 0; i < NG; ++i)
        for (int j = 0; j < NP; ++j) {
            const int k = i * NP + j;
            double e1, e2, s1, s2;
            SHEQST(STR + 8 * k, T, e1, e2);
            SHVMST(RES + 6 * k, T, s1, s2);
            if (e1 > elo) elo = e1;
            if (e2 > eup) eup = e2;
            if (s1 > slo) slo = s1;
            if (s2 > sup) sup = s2;
            if (HY[NH * k + 2] > yield) yield = HY[NH * k + 2];
        }
    double v[23];
    // The search starts at -1, so this channel is 0 when no point exceeds that; a largest value of
    // -0.2 gives 0.8.
    v[0] = yield + 1.0;
    v[1] = elo;
    v[2] = eup;
    // Peak stress and peak strain are found independently, so the pair may come from different
    // points.
    v[3] = SHCRVS(slo, elo, MAT);
    v[4] = SHCRVS(sup, eup, MAT);
    // -- stresses of the first point (the element's mean state) --
    SHSTRS(RES, T, v + 5);
    PRINC2(RES[1] / T, RES[0] / T, RES[2] / T, v[17], v[18], v[19]);
    v[20] = v[21] = v[22] = kNoChannelValue;
    REC[0] = 23.0;
    REC[1] = 2.0;
    for (int c = 0; c < 23; ++c) REC[2 + 2 * c] = c + 1, REC[3 + 2 * c] = v[c];
}

} // namespace

void TriSh13a(int NG, int NP, int NH, const double* HY, const double* RES, const double* STR, double* REC,
              double T, const double* MAT, int, int&) {
    shell_record(NG, NP, NH, HY, RES, STR, REC, T, MAT);
}

void QuadSh13a(int NG, int NP, int NH, const double* HY, const double* RES, const double* STR, double* REC,
               double T, const double* MAT, int, int&) {
    shell_record(NG, NP, NH, HY, RES, STR, REC, T, MAT);
}

void SHRLPA(const double* MAT, double* RELPA, const double* REC) {
    RELPA[1] = REC[9]; // channel 4 is the fourth pair
    RELPA[3] = MAT[0] * MAT[10];
    RELPA[5] = MAT[9] * MAT[2] * 1.12;
}

void SHEQST(const double* S, double T, double& E1, double& E2) {
    auto eq = [&](double z) {
        // The shear strain is halved to its tensor component, which therefore counts twice in the
        // sum below.
        const double ex = S[0] + z * S[3], ey = S[1] + z * S[4], exy = (S[2] + z * S[5]) / 2;
        return std::sqrt(0.66 * (ex * ex + ey * ey + 2 * exy * exy));
    };
    E1 = eq(-T / 2);
    E2 = eq(T / 2);
}

void SHVMST(const double* R, double T, double& S1, double& S2) {
    // Section modulus per unit width: T = 6 gives w = 6, so a moment of 12 adds 2 at the surface.
    const double w = T * T / 6;
    auto vm = [&](double sgn) {
        const double sx = R[0] / T + sgn * R[3] / w, sy = R[1] / T + sgn * R[4] / w,
                     txy = R[2] / T + sgn * R[5] / w;
        return std::sqrt(sx * sx + sy * sy - sx * sy + 3 * txy * txy);
    };
    S1 = vm(-1.0);
    S2 = vm(1.0);
}

void SHSTRS(const double* R, double T, double* S) {
    const double w = T * T / 6;
    for (int i = 0; i < 3; ++i) {
        S[i] = R[i] / T;
        S[3 + i] = R[3 + i] / w;
        S[6 + i] = R[i] / T - R[3 + i] / w;
        S[9 + i] = R[i] / T + R[3 + i] / w;
    }
}

double SHCRVS(double S, double E, const double* MAT) {
    const double sy = MAT[9] * MAT[2] * 1.12;
    if (S <= sy) return S;
    if (E <= 0.0) return sy;
    const double Er = MAT[0] * MAT[10];
    // A modulus reduced to nothing leaves no yield strain to build the curve from: the stress stays
    // at the reduced yield stress instead of becoming a non-finite value.
    if (!(Er > 0.0)) return sy;
    const double ey = sy / Er;
    // Four (strain, stress) pairs: level at the reduced yield stress up to ey, then two hardening
    // points with strains shifted down by ey and stresses scaled by the yield factor.
    const double curve[8] = {
        0.0, sy, ey, sy, MAT[6] - ey, MAT[9] * MAT[5] * 1.12, MAT[8] - ey, MAT[9] * MAT[7] * 1.12};
    return std::max(CRVINT(E, curve, 4), 0.0);
}

void PRINC2(double S1, double S2, double S3, double& P1, double& P2, double& ANG) {
    P1 = P2 = ANG = 0.0;
    if (std::fabs(S1) + std::fabs(S2) + std::fabs(S3) < 1e-30) return;
    if (std::fabs(S1 - S2) < 1e-30) {
        P1 = S1 + std::fabs(S3);
        P2 = S1 - std::fabs(S3);
        if (std::fabs(S3) > 1e-30) ANG = std::copysign(45.0, S3);
        return;
    }
    // r is the diameter of Mohr's circle: normal stresses 50 and 10 with shear 15 give m = 30, r =
    // 50, hence 55 and 5.
    const double m = (S1 + S2) / 2, r = std::sqrt((S1 - S2) * (S1 - S2) + 4 * S3 * S3);
    P1 = m + r / 2;
    P2 = m - r / 2;
    ANG = 0.5 * std::atan2(2 * S3, S1 - S2) * 180.0 / kPi5; // the program's constant, not pi
    if (ANG > 90.0) ANG = 180.0 - ANG;
}

} // namespace zerin
