/*
 * Turns the sea state at the load points of a buoyancy element into vertical node forces by one of
 * two models. Pontoon00 drives both: it settles the load points, asks WaveKin00 for the water
 * motion and surface distance at them, then applies a time-history factor. In the point model
 * PontoonPtLoad turns a distance into the submerged volume of a sphere or prism. In the rigid
 * model PONTOONLOAD01 runs twice, with Init to place two points on the box and with Load once
 * their kinematics and the surface elevation are known.
 */
#include "loads/hydro/pontoon_loads.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/constants.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/time_history.hpp"
#include "common/transformations.hpp"
#include "loads/common/load_terms.hpp"
#include "loads/hydro/point_kinematics.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

constexpr int kMaxLoadPoints = 4;   // load points of one pontoon element
constexpr int kMaxCurvePairs = 500; // pairs of a buoyancy-factor curve

bool word_is(std::string_view W, std::string_view A, std::string_view B, std::string_view C) {
    return W == A || W == B || W == C;
}

// V(3) := T*V (IOP 1) or T^T*V (IOP 2); false on a fault.
bool turn(const double* T, double* V, int IOP, int LTO) {
    double w[3];
    int e = 0;
    VECTRA(T, V, w, 3, 3, 1, IOP, LTO, e);
    return e == 0;
}

} // namespace

double SphereSubVol(double B, double S) {
    const double c = B / 2.0;
    if (c <= 0.0 || S <= 0.0) return 0.0;
    const double V = c * c * (c * 12.5663708) / 3.0;
    if (S >= B) return V;
    // the slices between the centre and the distance g from it
    const double g = S <= c ? c - S : S - c;
    // Slices are about a hundredth of the radius thick, so n is at most 100. A water plane very
    // close to the centre gives n = 0, which skips the division and returns half the volume.
    const int n = nint_code(100.0 * g / c);
    double I = 0.0;
    if (n >= 1) {
        const double e = g / n;
        for (int i = 1; i <= n; ++i) {
            const double z = (i - 0.5) * e;
            const double r = c * std::cos(std::asin(z / c));
            I += e * kPi7 * r * r;
        }
    }
    return S <= c ? V / 2.0 - I : V / 2.0 + I;
}

double BoxSubVol(double H, double S, double A) {
    if (S <= 0.0) return 0.0;
    if (S > H) return A * H;
    return A * S;
}

void PontoonPtLoad(double D, const double* HYD, const double* CURVE, double RHO, double G, double* F,
                   int KIND) {
    F[0] = F[1] = F[2] = 0.0;
    const double h = HYD[4];
    // D is taken at mid-height of the body and is negative under water, so a is the distance of
    // its lowest point from the surface. With h = 2 and D = -0.5, a = -1.5 and s = 1.5.
    const double a = D - 0.5 * h;
    if (a > 0.0) return;
    const double s = -a;
    double f = 1.0;
    const int n = CURVE != nullptr ? std::min(nint_code(CURVE[0]), kMaxCurvePairs) : 0;
    if (n >= 2) {
        double crv[2 * kMaxCurvePairs];
        // The curve stores the factor before the submergence; the words are swapped because CRVINT
        // is entered with the submergence s.
        for (int i = 0; i < n; ++i) {
            crv[2 * i] = CURVE[1 + 2 * i + 1];
            crv[2 * i + 1] = CURVE[1 + 2 * i];
        }
        f = CRVINT(s, crv, n);
    }
    double V = 0.0;
    if (KIND == 1) V = SphereSubVol(h, s);
    if (KIND == 4) V = BoxSubVol(h, s, HYD[3]);
    F[2] = f * RHO * G * V;
}

void DefHydroCoeff(double* C) {
    static const double kDefault[9] = {0.72, 0.58, 2.0, 1.0, 1.0, 1.0, 1.2, 1.2, 1.2};
    std::copy(kDefault, kDefault + 9, C);
}

// Word 1 of TAB must match the kind that KEY asks for, and word 2 is the number p of words skipped
// before the first coefficient: p = 3 starts the copy at TAB[5]. OUT stays untouched on a fault.
void Gt_HydroCoeff(std::string_view KEY, const double* TAB, double* OUT, int LTO, int& IERR) {
    const int kind = TAB != nullptr ? nint_code(TAB[0]) : 0;
    const int p = TAB != nullptr ? nint_code(TAB[1]) : 0;
    int n = 0;
    if (KEY == "2DFixed" && kind == 2) n = 9;
    if (KEY == "3DFixed" && kind == 3) n = 18;
    if (n == 0 || p < 1) {
        error_in(LTO, "Gt_HydroCoeff");
        --IERR;
        return;
    }
    std::copy(TAB + p + 2, TAB + p + 2 + n, OUT);
}

void PONTOONLOAD01(std::string_view OPER, double* XOUT, const double* P, const double* X, const double* VN,
                   const double* AN, const double* W, double* AMASS, double* FOUT, const double* HYCOTB,
                   int NwHydCof, int LTO, int& IERR) {
    const bool init = word_is(OPER, "Init", "init", "INIT");
    const bool load = word_is(OPER, "Load", "load", "LOAD");
    if (!init && !load) return;
    auto fail = [&] {
        error_in(LTO, "PONTOONLOAD01");
        IERR = -1;
    };
    // -- pontoon axes: x from corner 1 to 2, y towards corner 4 --
    double T[9], xl[12];
    int e = 0;
    TRAN3P(X, X + 3, X + 9, T, LTO, e);
    if (e != 0) return fail();
    std::copy(X, X + 12, xl);
    for (int k = 0; k < 4; ++k)
        if (!turn(T, xl + 3 * k, 1, LTO)) return fail();
    const double L = xl[3] - xl[0], B = xl[10] - xl[1];
    const double h = P[1], rho = P[4], g = P[5];
    const double zc = (X[2] + X[5] + X[8] + X[11]) / 4.0;
    // Depth of the box bottom under the surface, the box hanging h below the mean corner height
    // zc. With level 0, elevation 1, zc = 2 and h = 4 the bottom is at -2 and s = 3.
    const double s = (P[2] + P[3]) - (zc - h);
    if (init) {
        std::fill(XOUT, XOUT + 6, 0.0);
        // Offsets from corner 1 in pontoon axes: the first point sits halfway between the box
        // bottom and the surface, the second at the centre of the bottom.
        double p1[3] = {L / 2.0, B / 2.0, s / 2.0 - h}, p2[3] = {L / 2.0, B / 2.0, -h};
        if (!turn(T, p1, 2, LTO) || !turn(T, p2, 2, LTO)) return fail();
        for (int i = 0; i < 3; ++i) {
            XOUT[i] = p1[i] + X[i];
            XOUT[3 + i] = p2[i] + X[i];
        }
        return;
    }
    std::fill(AMASS, AMASS + 24, 0.0);
    std::fill(FOUT, FOUT + 12, 0.0);
    double Cf[9];
    if (NwHydCof > 0 && HYCOTB != nullptr) {
        Gt_HydroCoeff("2DFixed", HYCOTB, Cf, LTO, e);
        if (e != 0) return fail();
    } else {
        DefHydroCoeff(Cf);
    }
    // -- relative motion in pontoon axes: mean node motion against the water at the two points --
    double vn[3] = {0.0, 0.0, 0.0}, an[3] = {0.0, 0.0, 0.0};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 3; ++i) {
            vn[i] += VN[6 * k + i] / 4.0;
            an[i] += AN[6 * k + i] / 4.0;
        }
    double w1[3] = {W[0], W[1], W[2]}, w2[3] = {W[6], W[7], W[8]}, a1[3] = {W[3], W[4], W[5]};
    if (!turn(T, vn, 1, LTO) || !turn(T, an, 1, LTO) || !turn(T, w1, 1, LTO) || !turn(T, w2, 1, LTO) ||
        !turn(T, a1, 1, LTO))
        return fail();
    // Horizontal motion is compared with the water at the first point, vertical motion with the
    // water at the bottom point.
    const double vr[3] = {w1[0] - vn[0], w1[1] - vn[1], w2[2] - vn[2]};
    const double ar[3] = {a1[0] - an[0], a1[1] - an[1], a1[2] - an[2]};
    const double vabs = std::sqrt(vr[0] * vr[0] + vr[1] * vr[1] + vr[2] * vr[2]);
    // a box that just touches the surface (s = 0) displaces nothing: the damping 1/sqrt(s) is not
    // evaluated there
    if (s <= 0.0) return;
    const double d = std::min(h, s);
    const double M = L * B * d * rho;
    const double g2 = 2.0 * g;
    double F[3] = {
        M * Cf[3] * std::sqrt(g2 / s) * vr[0] + M * Cf[0] * ar[0] + B * s * Cf[6] * rho * vr[0] * vabs,
        M * Cf[4] * std::sqrt(g2 / s) * vr[1] + M * Cf[1] * ar[1] + L * s * Cf[7] * rho * vr[1] * vabs,
        M * Cf[5] * std::sqrt(g2 / B) * vr[2] + M * Cf[2] * ar[2] + B * L * Cf[8] * rho * vr[2] * vabs};
    if (!turn(T, F, 2, LTO)) return fail();
    for (int k = 0; k < 4; ++k) {
        FOUT[3 * k] = F[0] / 4.0;
        FOUT[3 * k + 1] = F[1] / 4.0;
        // Buoyancy M*g acts along global z, so it is added after F has left the pontoon axes. L =
        // 10, B = 5, d = 3, rho = 1000 and g = 9.81 give 367875 per node.
        FOUT[3 * k + 2] = F[2] / 4.0 + M * g / 4.0;
        for (int i = 0; i < 3; ++i) AMASS[6 * k + i] = M * Cf[i] / 4.0;
    }
}

// XP is changed in place, so each call needs the node coordinates afresh; otherwise the points
// would be lowered again or load points taken for corners. A refused load or element type returns
// before the blocks are cleared and leaves them as they were.
void Pontoon00(double TIME, double* H, const PontoonElement& E, const PontoonSea& S,
               const ElementLoadBlocks& B, double& FZTOT, double* CENTRE, int& IMASS, double* AMASS, int LTO,
               int& IERR) {
    // The body reads the fields under their own short names.
    const int ELTYPE = E.ELTYPE, IHIST = E.IHIST, IMAT = E.IMAT;
    const double *GEO = E.GEO, *HYD = E.HYD, *VN = E.VN, *AN = E.AN, *C = E.C;
    double* XP = E.XP;
    const int WTYPE = S.WTYPE, NLIST = S.NLIST, MXTHST = S.MXTHST, MXMAPR = S.MXMAPR, NwHydCof = S.NwHydCof;
    const double *WALOPR = S.WALOPR, *TIMHST = S.TIMHST, *TMAPA = S.TMAPA, *HYCOTB = S.HYCOTB;
    const int* LIST = S.LIST;
    double *ELD = B.ELD, *NB1 = B.NB1, *BL = B.BL, *FN = B.FN;
    int &F_ELD = B.F_ELD, &F_NB1 = B.F_NB1, &F_BL = B.F_BL, &F_FN = B.F_FN;
    auto fail = [&] {
        error_in(LTO, "Pontoon00");
        IERR = -1;
    };
    IMASS = 0;
    if (WTYPE == 7 || (ELTYPE != kBuoyancyElementType && ELTYPE != kBuoyancyElement4Type)) return fail();
    // a user-defined sea (type 3) gives no force, like its point loads on members
    const bool none = WTYPE == 3;
    const double h = HYD[4];
    int nis = nint_code(HYD[6]);
    const int model = nint_code(HYD[12]);
    const int kind = GEO != nullptr ? nint_code(GEO[0]) : 0;
    // -- reference point and cleared blocks --
    if (ELTYPE == kBuoyancyElementType)
        std::copy(XP, XP + 3, CENTRE);
    else
        AvgPoints(XP, 4, CENTRE);
    FZTOT = 0.0;
    F_ELD = F_NB1 = F_BL = F_FN = 0;
    std::fill(FN, FN + 24, 0.0);
    std::fill(NB1, NB1 + 24, 0.0);
    std::fill(ELD, ELD + 6, 0.0);
    std::fill(BL, BL + 6, 0.0);
    std::fill(AMASS, AMASS + 24, 0.0);
    const bool rigid = ELTYPE == kBuoyancyElement4Type && model > 0;
    // P follows the word order of PONTOONLOAD01. Its elevation word is 0 here, so Init places the
    // points for still water; the instantaneous elevation goes in before Load.
    double corners[12], P[6] = {0.0, h, WALOPR[5], 0.0, H[5], H[6]};
    int e = 0;
    // PontoonPtLoad measures from mid-height, so the points of the four-node point model move down
    // by half the height; CENTRE keeps the position before this shift.
    if (ELTYPE == kBuoyancyElement4Type && !rigid)
        for (int k = 0; k < 4; ++k) XP[3 * k + 2] -= 0.5 * h;
    if (rigid) {
        std::copy(XP, XP + 12, corners);
        double xout[6];
        PONTOONLOAD01("Init", xout, P, corners, VN, AN, nullptr, nullptr, nullptr, HYCOTB, NwHydCof, LTO, e);
        if (e != 0) return fail();
        std::copy(xout, xout + 6, XP);
        nis = 2;
    }
    if (none) {
        F_FN = 1;
        return;
    }
    if (nis > kMaxLoadPoints) {
        fail();
        unit_write(LTO, " NIS     : " + ed::I(nis, 6));
        unit_write(LTO, " MxNIS   : " + ed::I(kMaxLoadPoints, 6));
        return;
    }
    // -- kinematics and distance from the surface of every load point --
    double W[6 * kMaxLoadPoints] = {}, d[kMaxLoadPoints] = {};
    for (int k = 0; k < nis; ++k) {
        WaveKin00(WTYPE, TIME, WALOPR, LIST, NLIST, XP + 3 * k, W + 6 * k, H, C, 0, k + 1, nullptr, LTO, e);
        if (e != 0) return fail();
        // The call for the next point overwrites H, so the distance is taken at once; after the
        // loop H[10] holds the elevation at the last point.
        d[k] = H[9];
    }
    const double eta = H[10];
    double ft = 1.0;
    if (IHIST > 0 && TIMHST != nullptr) {
        ft = TimHist_Val(TIME, TIMHST + static_cast<long long>(IHIST - 1) * MXTHST, e);
        if (e != 0) return fail();
    }
    // the factor curve of a point-curve material: its count in word 8, its pairs from word 9 (the
    // caller passes IMAT 0 for any other material, whose words 8 on are not a curve)
    const double* curve = nullptr;
    if (IMAT > 0 && TMAPA != nullptr) {
        const double* row = TMAPA + static_cast<long long>(IMAT - 1) * MXMAPR;
        const int n = MXMAPR >= 8 ? nint_code(row[7]) : 0;
        // The count and its n pairs must fit in the row: n = 3 needs 8 + 6 = 14 words. Otherwise
        // the factor stays 1.
        if (n >= 2 && 8 + 2LL * n <= MXMAPR) curve = row + 7;
    }
    if (rigid) {
        P[3] = eta;
        // Load gets zero node accelerations, so its inertia term holds the water's share only; the
        // structure's added mass leaves through AMASS.
        double fout[12], zero[24] = {};
        PONTOONLOAD01("Load", nullptr, P, corners, VN, zero, W, AMASS, fout, HYCOTB, NwHydCof, LTO, e);
        if (e != 0) return fail();
        for (int k = 0; k < 4; ++k) FN[6 * k + 2] = ft * fout[3 * k + 2];
        IMASS = 1;
    } else {
        for (int k = 0; k < nis; ++k) {
            double f[3];
            PontoonPtLoad(d[k], HYD, curve, H[5], H[6], f, kind);
            FN[6 * k + 2] = ft * f[2];
        }
    }
    for (int k = 0; k < 4; ++k) FZTOT += FN[6 * k + 2];
    F_FN = 1;
}

} // namespace zerin
