/*
 * Computes the wind velocity at a point and time from a wind record, a flat array of doubles whose
 * second word picks the model. LOA_2110 dispatches on that word. The gust, direction-change and
 * shear models take the power-law mean from WindProfile and then change its speed or direction
 * with the small formula functions. The grid model shifts the point along the mean wind, finds its
 * cell and time steps, interpolates, and turns the result back to global axes. Points below the
 * lowest wind level get zero velocity without an error. Failures travel as a negative error code,
 * and no state is kept between calls.
 */
#include "loads/wind/wind_models.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/constants.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/vec3.hpp"
#include "loads/sea/external_fluid/grid_interpolation.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
void wind_error_line(int LUNIT, std::string_view NAME) {
    if (LUNIT > 0) unit_write(LUNIT, " *** ERROR IN " + std::string(NAME) + " ***");
}

namespace {

// Word k (counted from 1) of a wind record.
double wd(const double* W, int k) {
    return W[k - 1];
}

void fail(const char* NAME, int IOCTL, int& IERR) {
    wind_error_line(IOCTL, NAME);
    IERR = -1;
}

// Height of POINT in wind coordinates, and whether it lies below the wind.
bool below_wind(const double* POINT, const double* W, double& ZW) {
    // ZW is set even when the answer is true. Callers go on to use it as the height above the wind
    // origin, not the global z.
    ZW = POINT[2] - wd(W, windrec::kOrigZ);
    return below_lowest_level(ZW, wd(W, windrec::kLowZ));
}

// The mean wind of the gust and shear models: the power-law profile of words 1 to 11.
void mean_profile(double TIME, const double* POINT, const double* W, double* VM, int IOCTL, int& IERR) {
    // WindProfile branches on the kind word, so a gust record passed as it is would give zero
    // wind. The copy carries kind -2 instead, and 11 words suffice because the profile reads
    // nothing beyond kZref.
    double copy[11];
    std::copy(W, W + 11, copy);
    copy[windrec::kKind - 1] = -2.0;
    WindProfile(TIME, POINT, copy, VM, IOCTL, IERR);
}

constexpr double kTenth = static_cast<float>(0.1); // single-precision constant of the gust

} // namespace

bool below_lowest_level(double Z, double LOW) {
    // The tolerance grows with the level: LOW = 50 accepts heights down to 50 - 5e-8, while LOW =
    // 0 accepts them down to -1e-9.
    return Z < LOW - 1.0e-9 * std::max(1.0, std::fabs(LOW));
}

void LOA_2110(double TIME, const double* POINT, const double* WINREC, std::string_view MODE, double* UVW,
              double WFAC, int IOCTL, int& IERR) {
    const int type = nint_code(wd(WINREC, windrec::kType)), kind = nint_code(wd(WINREC, windrec::kKind));
    if (type != 21) return fail("LOA_2110", IOCTL, IERR);
    // A local code keeps a failure already stored in IERR by an earlier call from being taken for
    // a failure of this one.
    int e = 0;
    switch (kind) {
    case -1:
    case -2:
        WindProfile(TIME, POINT, WINREC, UVW, IOCTL, e);
        break;
    case -31:
        LOA_2123(TIME, POINT, WINREC, UVW, IOCTL, e);
        break;
    case -32:
        LOA_2124(TIME, POINT, WINREC, UVW, IOCTL, e);
        break;
    case -33:
        LOA_2140(TIME, POINT, WINREC, UVW, IOCTL, e);
        break;
    case -34:
        LOA_2145(TIME, POINT, WINREC, UVW, IOCTL, e);
        break;
    case -3: {
        const double w = WFAC;
        // LOA_2130 zeroes UVW on entry, so the caller's previous velocity must be saved first.
        // With WFAC = 0.25 the result is 0.75 of the new wind plus 0.25 of the kept one.
        const double kept[3] = {UVW[0], UVW[1], UVW[2]};
        LOA_2130(TIME, POINT, WINREC, MODE, UVW, IOCTL, e);
        if (w > 1e-8)
            for (int i = 0; i < 3; ++i) UVW[i] = (1.0 - w) * UVW[i] + w * kept[i];
        break;
    }
    default:
        return fail("LOA_2110", IOCTL, IERR);
    }
    if (e < 0) return fail("LOA_2110", IOCTL, IERR);
    // A component at or below -1e20 counts as a failed evaluation even though the model returned
    // no error. The height is printed on unit 6 whatever IOCTL is.
    if (UVW[0] <= -1e20 || UVW[1] <= -1e20 || UVW[2] <= -1e20) {
        unit_write(6, " Rotten param ");
        unit_write(6, " Z Coord : " + ed::F(POINT[2], 12, 3));
        fail("LOA_2110", IOCTL, IERR);
    }
}

void WindProfile(double, const double* POINT, const double* W, double* UVW, int, int& IERR) {
    UVW[0] = UVW[1] = UVW[2] = 0.0;
    double zw = 0.0;
    if (below_wind(POINT, W, zw)) return;
    if (nint_code(wd(W, windrec::kType)) != 21) {
        IERR = -1;
        return;
    }
    const int kind = nint_code(wd(W, windrec::kKind));
    // The factor is 1 at zw = kZref. For example, zw = 40, kZref = 10 and kAlpha = 0.5 give f = 2.
    // A kind other than -1 or -2 leaves the velocity zero and raises no error.
    double f = 1.0;
    if (kind == -2)
        f = std::pow(zw / wd(W, windrec::kZref), wd(W, windrec::kAlpha));
    else if (kind != -1)
        return;
    for (int i = 0; i < 3; ++i) UVW[i] = wd(W, windrec::kU + i) * f;
}

void LOA_2123(double TIME, const double* POINT, const double* W, double* UVW, int IOCTL, int& IERR) {
    UVW[0] = UVW[1] = UVW[2] = 0.0;
    double zw = 0.0;
    if (below_wind(POINT, W, zw)) return;
    if (nint_code(wd(W, windrec::kType)) != 21) return fail("LOA_2123", IOCTL, IERR);
    double t0 = wd(W, windrec::kP13);
    // A negative start time puts the gust off to t = 1000000, so that earlier times see the mean
    // wind only.
    if (t0 < -1e-20) t0 = 1000000.0;
    double vm[3];
    int e = 0;
    mean_profile(TIME, POINT, W, vm, IOCTL, e);
    if (e != 0) return fail("LOA_2123", IOCTL, IERR);
    const double T = wd(W, windrec::kP14);
    if (TIME < t0 || TIME > t0 + T) {
        std::copy(vm, vm + 3, UVW);
        return;
    }
    const double m = norm3(vm);
    if (m < 1e-20) return;
    const double vg =
        GustEOG(m, wd(W, windrec::kP15), wd(W, windrec::kZref), wd(W, windrec::kP16), wd(W, windrec::kP12));
    const double tau = TIME - t0;
    // The product of sine and cosine terms vanishes at tau = 0 and tau = T, so the speed joins the
    // mean wind smoothly. It dips first, to about m - 0.26 vg at T/4, and peaks at m + 0.74 vg at
    // T/2.
    const double v = m - 0.37 * vg * std::sin(9.42477 * tau / T) * (1.0 - std::cos(6.28318 * tau / T));
    for (int i = 0; i < 3; ++i) UVW[i] = v * vm[i] / m;
}

void LOA_2124(double TIME, const double* POINT, const double* W, double* UVW, int IOCTL, int& IERR) {
    UVW[0] = UVW[1] = UVW[2] = 0.0;
    double zw = 0.0;
    if (below_wind(POINT, W, zw)) return;
    // this model reports under the name of the operating gust
    if (nint_code(wd(W, windrec::kType)) != 21 || nint_code(wd(W, windrec::kKind)) != -32)
        return fail("LOA_2123", IOCTL, IERR);
    double vm[3];
    int e = 0;
    mean_profile(TIME, POINT, W, vm, IOCTL, e);
    if (e != 0) return fail("LOA_2123", IOCTL, IERR);
    // There is no upper time limit here, unlike in LOA_2123: once the change is complete, the wind
    // keeps its new direction.
    if (TIME < wd(W, windrec::kP13)) {
        std::copy(vm, vm + 3, UVW);
        return;
    }
    const double vh = std::hypot(vm[0], vm[1]);
    if (vh < 1e-20) return;
    const double te = DirChangeEDC(vh, wd(W, windrec::kZref), wd(W, windrec::kP16), wd(W, windrec::kP12),
                                   wd(W, windrec::kP17));
    const double th = DirChangeTime(TIME - wd(W, windrec::kP13), wd(W, windrec::kP14), te);
    // th is in degrees and is added to the mean direction. Only the horizontal part turns, with
    // its speed kept: a mean of (10, 0) and th = 30 give about (8.66, 5).
    const double psi = std::atan2(vm[1], vm[0]) + th * kPi5 / 180.0;
    UVW[0] = vh * std::cos(psi);
    UVW[1] = vh * std::sin(psi);
    UVW[2] = vm[2];
}

void LOA_2140(double TIME, const double* POINT, const double* W, double* UVW, int IOCTL, int& IERR) {
    UVW[0] = UVW[1] = UVW[2] = 0.0;
    double zw = 0.0;
    if (below_wind(POINT, W, zw)) return;
    if (nint_code(wd(W, windrec::kType)) != 21 || nint_code(wd(W, windrec::kKind)) != -33)
        return fail("LOA_2140", IOCTL, IERR);
    double vm[3], vhub[3];
    int e = 0;
    mean_profile(TIME, POINT, W, vm, IOCTL, e);
    if (e != 0) return fail("LOA_2140", IOCTL, IERR);
    if (TIME < wd(W, windrec::kP13)) {
        std::copy(vm, vm + 3, UVW);
        return;
    }
    // kZref is counted from the wind origin, so the origin height is added to get a global point.
    // mean_profile subtracts it again, which makes the power-law factor 1 at this height.
    const double hub[3] = {POINT[0], POINT[1], wd(W, windrec::kZref) + wd(W, windrec::kOrigZ)};
    mean_profile(TIME, hub, W, vhub, IOCTL, e);
    if (e != 0) return fail("LOA_2140", IOCTL, IERR);
    const double vh = std::hypot(vm[0], vm[1]), vhh = std::hypot(vhub[0], vhub[1]);
    if (vh < 1e-20 || vhh < 1e-20) return;
    const double tau = TIME - wd(W, windrec::kP13);
    // The speed rise starts from the local speed vh, but the turn below uses the hub speed vhh, so
    // points at different heights turn by the same angle. Word 12 is the speed rise in this model,
    // whereas the other gust models pass it on as IREF.
    const double v = GustECD(vh, wd(W, windrec::kP12), tau, wd(W, windrec::kP14));
    const double th = DirChangeECD(vhh, tau, wd(W, windrec::kP14), wd(W, windrec::kP15));
    const double psi = std::atan2(vm[1], vm[0]) + th * kPi5 / 180.0;
    UVW[0] = v * std::cos(psi);
    UVW[1] = v * std::sin(psi);
    UVW[2] = vm[2];
}

void LOA_2145(double TIME, const double* POINT, const double* W, double* UVW, int IOCTL, int& IERR) {
    UVW[0] = UVW[1] = UVW[2] = 0.0;
    double zw = 0.0;
    if (below_wind(POINT, W, zw)) return;
    if (nint_code(wd(W, windrec::kType)) != 21) return fail("LOA_2145", IOCTL, IERR);
    double vm[3];
    int e = 0;
    mean_profile(TIME, POINT, W, vm, IOCTL, e);
    if (e != 0) return fail("LOA_2145", IOCTL, IERR);
    // The shear is transient: outside the window from kP13 to kP13 + kP14 the plain mean wind is
    // returned.
    if (TIME < wd(W, windrec::kP13) || TIME > wd(W, windrec::kP13) + wd(W, windrec::kP14)) {
        std::copy(vm, vm + 3, UVW);
        return;
    }
    const double m = norm3(vm);
    if (m < 1e-20) return;
    const double dv = ShearEWS(zw, wd(W, windrec::kZref), wd(W, windrec::kP16), wd(W, windrec::kP15),
                               wd(W, windrec::kP12), m, TIME - wd(W, windrec::kP13), wd(W, windrec::kP14));
    // dv already carries the sign of the height above kZref. With kP17 >= 0 the wind rises above
    // that height and falls below it; a negative kP17 swaps the two.
    const double v = wd(W, windrec::kP17) < 0.0 ? m - dv : m + dv;
    for (int i = 0; i < 3; ++i) UVW[i] = v * vm[i] / m;
}

// Both branches meet at Z = 60, where 5.67 * 60 = 340.2, so the length has no jump.
double TurbLength(double Z) {
    return Z < 60.0 ? 5.67 * Z : 340.2;
}

// From Z = 60 upwards this is constant at 340.2 / 8.1 = 42.
double TurbScale(double Z) {
    return TurbLength(Z) / 8.1;
}

// Callers multiply the result by V again to get IREF * (0.75 V + 5.6). IREF = 0.16 and V = 10 give
// 0.2096, hence 2.096 after that product. The guard avoids dividing by a vanishing speed.
double TurbIntens(double IREF, double V) {
    return V < 1e-20 ? 0.0 : IREF * (0.75 * V + 5.6) / V;
}

// Takes the smaller of a turbulence-based amplitude and one based on VE - V. With V = 10, VE = 14,
// ZHUB = 80, D = 100 and IREF = 0.16, a is about 5.59 and b is 5.4, so 5.4 is returned.
double GustEOG(double V, double VE, double ZHUB, double D, double IREF) {
    if (V < 1e-20 || VE < 1e-20) return 0.0;
    const double s1 = TurbIntens(IREF, V) * V;
    const double a = 3.3 * s1 / (1.0 + kTenth * D / TurbScale(ZHUB)), b = 1.35 * (VE - V);
    return a <= b ? a : b;
}

// Returns the full turn in degrees, with the sign of SIGN and zero counted as positive. V = 10,
// ZHUB = 80, D = 100 and IREF = 0.16 give about 38 degrees.
double DirChangeEDC(double V, double ZHUB, double D, double IREF, double SIGN) {
    if (V < 1e-20) return 0.0;
    const double t = 4.0 * std::atan(TurbIntens(IREF, V) / (1.0 + 0.1 * D / TurbScale(ZHUB))) * 180.0 / kPi5;
    return SIGN < 0.0 ? -t : t;
}

double DirChangeTime(double TAU, double T, double THETAE) {
    if (TAU < 1e-20 || T < 1e-20) return 0.0;
    // A half-cosine ramp: zero at the start, half of THETAE at T/2, and the full angle held from T
    // onwards.
    return TAU <= T ? 0.5 * THETAE * (1.0 - std::cos(kPi5 * TAU / T)) : THETAE;
}

// Speed rises from V to V + VCG along a half cosine and stays there. V = 10, VCG = 15 and TAU =
// T/2 give 17.5.
double GustECD(double V, double VCG, double TAU, double T) {
    if (V + VCG < 1e-20 || T < 1e-20) return 0.0;
    if (TAU < 0.0) return V;
    if (TAU > T) return V + VCG;
    return V + 0.5 * VCG * (1.0 - std::cos(kPi5 * TAU / T));
}

double DirChangeECD(double VHUB, double TAU, double T, double SIGN) {
    if (VHUB < 1e-20 || TAU < 1e-20 || T < 1e-20) return 0.0;
    // The two branches meet at VHUB = 4, where 720 / 4 = 180 degrees. A hub speed of 12 gives a
    // full turn of 60 degrees.
    const double tcg = VHUB < 4.0 ? 180.0 : 720.0 / VHUB;
    double f = TAU >= T ? 1.0 : 0.5 * (1.0 - std::cos(kPi5 * TAU / T));
    if (SIGN < 0.0) f = -f;
    return f * tcg;
}

// The result is a speed difference, linear in the height above ZREF and zero at ZREF itself. Its
// time factor runs from 0 through 2 at T/2 and back to 0, so the mean wind is rejoined without a
// step.
double ShearEWS(double ZW, double ZREF, double D, double BETA, double IREF, double V, double TAU, double T) {
    if (V < 1e-20 || TAU < 0.0 || TAU > T) return 0.0;
    const double s1 = TurbIntens(IREF, V) * V;
    return ((ZW - ZREF) / D) * (2.5 + 0.2 * BETA * s1 * std::pow(D / TurbScale(ZREF), 0.25)) *
           (1.0 - std::cos(6.28318 * TAU / T));
}

double TowerWake(double X, double R, double D, double CD, double U) {
    if (X < 0.0) return U;
    // The offset 4 D / CD keeps s above zero at the tower itself, for positive D and CD. At X = 0
    // the half-width b is D/2 and the centreline speed is U (1 - CD/2), so CD = 1 halves the wind
    // there. At R = b the deficit is about half its centreline value.
    const double s = X + 4.0 * D / CD, b = 0.25 * std::sqrt(s * D * CD);
    const double k = static_cast<float>(0.693);
    return U - U * std::sqrt(D * CD / s) * std::exp(-k * (R / b) * (R / b));
}

namespace {

// Direction of the mean wind U0 off the x axis, when it is turned at all.
bool turned(const double* U0, double& TH) {
    // TH is left untouched on this return, so callers set it beforehand. A true result also
    // guarantees a nonzero horizontal speed, which GwfPointShift divides by.
    if (std::abs(U0[0]) + std::abs(U0[1]) < 1e-10) return false;
    TH = std::atan2(U0[1], U0[0]);
    return std::abs(TH) >= 1e-10;
}

} // namespace

void GwfPointShift(double TIME, const double* P, const double* U0, double* P2, double& T2, int, int&) {
    T2 = TIME;
    std::copy(P, P + 3, P2);
    double th = 0.0;
    if (!turned(U0, th)) return;
    const double uh = std::hypot(U0[0], U0[1]);
    // The lateral offset becomes a time shift, floored at zero. For U0 = (0, 10) and y = 20, the
    // look-up time is TIME - 2 and the shifted y is 0. The x and z coordinates stay as they are.
    T2 = std::max(TIME - P[1] * std::sin(th) / uh, 0.0);
    P2[1] = P[1] * std::cos(th);
}

void GwfLocate(double T, const double* P, const double* W, double* Q, int& IT1, int& IT2, double& WT, int& IX,
               int& IY, int& IZ, int IOCTL, int& IERR) {
    // In grid records words 12 and 17 to 20 are positions of blocks within the same record. Block
    // h holds the scalars used here; the others hold the time steps and the grid coordinates,
    // whose values start at their tenth word.
    const int h = nint_code(wd(W, windrec::kP12)), a5 = nint_code(wd(W, 17)), a6 = nint_code(wd(W, 18)),
              a7 = nint_code(wd(W, 19)), a8 = nint_code(wd(W, 20));
    const double tg = T + wd(W, h + 18);
    std::copy(P, P + 3, Q);
    int e = 0;
    if (nint_code(wd(W, h + 37)) == 1) {
        double work[3];
        // The origin in words h+28 to h+30 is subtracted before the turn into grid axes. Without
        // the flag neither step is done and P is used directly.
        for (int i = 0; i < 3; ++i) Q[i] = P[i] - wd(W, h + 28 + i);
        VECTRA(W + (h + 19 - 1), Q, work, 3, 3, 1, 1, IOCTL, e);
    }
    int digits[3] = {0, 0, 0}, code = nint_code(wd(W, h + 35)), nd = 3;
    DIGINT(digits, code, 2, nd);
    IT1 = IT2 = 0;
    WT = 0.5;
    const int nstep = nint_code(wd(W, h + 31));
    TabIntWgt(tg, W + (a5 + 10 - 1), nstep, IT1, IT2, WT);
    int ipos = 0;
    GridCell3D(Q, digits, W + (a6 + 10 - 1), W + (a7 + 10 - 1), W + (a8 + 10 - 1), nint_code(wd(W, h + 32)),
               nint_code(wd(W, h + 33)), nint_code(wd(W, h + 34)), IX, IY, IZ, ipos);
    // A point in no cell of the grid (its coordinates not finite: an overflow upstream) has no node
    // to take the wind from: a failure, which the caller reports before any look-up in the field.
    if (ipos == 0) e = -1;
    // Covers both a failed turn into grid axes and a point in no cell.
    if (e != 0) {
        if (IOCTL > 0) unit_write(IOCTL, " *** ERROR IN GwfLocate ***");
        IERR = -1;
    }
}

// Turns by plus the mean-wind angle: for U0 along y, the grid wind (10, 0) becomes (0, 10). U and
// U2 must be different arrays, because U2 is overwritten before U is last read.
void GwfRotate(const double* U0, const double* U, double* U2, int, int&) {
    std::copy(U, U + 3, U2);
    double th = 0.0;
    if (!turned(U0, th)) return;
    U2[0] = U[0] * std::cos(th) - U[1] * std::sin(th);
    U2[1] = U[0] * std::sin(th) + U[1] * std::cos(th);
}

void LOA_2130(double TIME, const double* POINT, const double* W, std::string_view MODE, double* UVW,
              int IOCTL, int& IERR) {
    UVW[0] = UVW[1] = UVW[2] = 0.0;
    if (nint_code(wd(W, windrec::kType)) != 21 || nint_code(wd(W, windrec::kKind)) != -3)
        return fail("LOA_2130", IOCTL, IERR);
    double zw = 0.0;
    if (below_wind(POINT, W, zw)) return;
    // The grid look-up works with the height above the wind origin, while x and y stay global.
    const double p1[3] = {POINT[0], POINT[1], zw},
                 u0[3] = {wd(W, windrec::kU), wd(W, windrec::kU + 1), wd(W, windrec::kU + 2)};
    double p2[3], t2 = TIME, q[3], wt = 0.5;
    int e = 0;
    GwfPointShift(TIME, p1, u0, p2, t2, IOCTL, e);
    int it1 = 0, it2 = 0, ix = 1, iy = 1, iz = 1;
    const int h = nint_code(wd(W, windrec::kP12)), f = nint_code(wd(W, windrec::kP13)),
              a3 = nint_code(wd(W, 15)), a4 = nint_code(wd(W, 16));
    // Only the first three characters count, so the blank-padded mode names match.
    const std::string_view m3 = MODE.substr(0, 3);
    if (m3 != "MEA" && m3 != "TOT") return; // no look-up: the value stays zero
    const int nx = nint_code(wd(W, h + 32)), ny = nint_code(wd(W, h + 33)), nz = nint_code(wd(W, h + 34));
    double u[3] = {0.0, 0.0, 0.0};
    if (m3 == "MEA") {
        if (nint_code(wd(W, f + 10)) == 0) return fail("LOA_2130", IOCTL, IERR);
        GwfLocate(t2, p2, W, q, it1, it2, wt, ix, iy, iz, IOCTL, e);
        if (e != 0) return fail("LOA_2130", IOCTL, IERR);
        // The mean field is read as a single time step: both step indices are 1, and the steps
        // found by GwfLocate are not used. Hence t2 needs no range test in this branch.
        GwfTimeInt(1, 1, 0.5, W + (a3 + 10 - 1), nx, ny, nz, ix, iy, iz, u);
    } else {
        if (nint_code(wd(W, f + 11)) == 0) return fail("LOA_2130", IOCTL, IERR);
        // The test uses the shifted time t2, before GwfLocate adds its own time offset. A point
        // far off to the side can therefore leave the time range while TIME is still inside it.
        if (t2 < wd(W, h + 10) || t2 > wd(W, h + 11)) return; // outside the file: no wind, no failure
        GwfLocate(t2, p2, W, q, it1, it2, wt, ix, iy, iz, IOCTL, e);
        if (e != 0) return fail("LOA_2130", IOCTL, IERR);
        GwfTimeInt(it1, it2, wt, W + (a4 + 10 - 1), nx, ny, nz, ix, iy, iz, u);
    }
    if (e != 0) return fail("LOA_2130", IOCTL, IERR);
    // The last argument of VECTRA is 2 here and 1 in GwfLocate: the velocity goes from grid axes
    // back to the axes of the point. This must precede GwfRotate, which then applies the mean-wind
    // direction.
    if (nint_code(wd(W, h + 37)) == 1) {
        double work[3];
        VECTRA(W + (h + 19 - 1), u, work, 3, 3, 1, 2, IOCTL, e);
    }
    GwfRotate(u0, u, UVW, IOCTL, e);
}

} // namespace zerin
