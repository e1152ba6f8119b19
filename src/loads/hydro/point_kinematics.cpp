/*
 * Finds the fluid velocity and acceleration at one member point by adding wave contributions to
 * the current. WaveKin00 picks the routine by load type and copies H(13-18) to KIN. The routines
 * reset H, stop below the sea bed, shift the point for the Doppler effect, find the surface
 * elevation, stop if the section is dry, and then evaluate the waves. The elevation must come
 * first because the dry test and the wave theories both take it. An early stop leaves the zeros
 * set by start_point, without even the current.
 */
#include "loads/hydro/point_kinematics.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "loads/common/load_terms.hpp"
#include "loads/hydro/irregular_point_loads.hpp"
#include "loads/hydro/member_point_loads.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_level.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

// U += the reduction factor H(8) times the record's velocity V, A += its acceleration.
void add_record(const double* H, const double* V, const double* AC, double* U, double* A) {
    // The reduction factor applies to the wave velocity alone; the acceleration is added in full,
    // and the current already in U is not reduced.
    for (int i = 0; i < 3; ++i) {
        U[i] += H[7] * V[i];
        A[i] += AC[i];
    }
}

// The regular theories a listed record is evaluated with.
enum class PointTheory { airy, stokes, stream };

// Start of every kinematics routine: dry flag off, distance far below, zero kinematics. True when the
// point lies on or above the sea bed of record R and is to be evaluated.
bool start_point(const double* R, const double* X, double* H) {
    H[8] = 0.0;
    H[9] = -1e6;
    H[11] = R[2];
    std::fill(H + 12, H + 18, 0.0);
    // The bed level is the surface level R(6) less the depth R(7): levels of 0 and 50 put it at z
    // = -50, and a point exactly there is still evaluated.
    return R[5] - R[6] <= X[2];
}

// The point moved against the current (Doppler) with gravity as word 4.
void doppler_point(double TIME, const double* X, const double* C, const double* H, double* SP) {
    // A wave riding on the current is met at the place it would have without it: with a current of
    // 1 m/s, x = 50 at 10 s is evaluated as x = 40.
    for (int i = 0; i < 3; ++i) SP[i] = X[i] - C[i] * TIME;
    SP[3] = H[6];
}

// Distance from the surface of elevation ETA; true when the section reaches above it (dry).
bool dry_point(const double* R, const double* X, double ETA, double* H) {
    const double ds = X[2] - (R[5] + ETA);
    H[9] = ds;
    H[10] = ETA;
    // Dry means the centre is at least half a diameter above the surface, whatever the member's
    // tilt. With D = 2, ds = 1.0 is dry, while ds = 0.9 is still evaluated.
    if (H[0] / 2.0 - ds <= 0.0) {
        H[8] = 1.0;
        return true;
    }
    return false;
}

void regular_kinematics(PointTheory TH, const char* NAME, double TIME, const double* WALOPR, const int* LIST,
                        int NREC, const double* X, double* H, const double* C, int LTO, int& IERR) {
    const double* R = WALOPR;
    if (!start_point(R, X, H)) return;
    double SP[4];
    doppler_point(TIME, X, C, H, SP);
    double eta = 0.0;
    int e = 0;
    // The elevations of the wave records are summed before any kinematics, since each record is
    // then evaluated under the combined surface. Types above 1000 are current records and add
    // nothing here; with those alone eta stays 0 and the result is the bare current.
    for (int k = 0; k < NREC; ++k) {
        const double* r = WALOPR + (LIST[k] - 1);
        if (nint_code(r[0]) <= 1000) eta += SEALEV(TIME, r, SP, LTO, e);
    }
    if (e != 0) {
        error_in(LTO, NAME);
        --IERR;
        return;
    }
    if (dry_point(R, X, eta, H)) return;
    // LOA02A and LOA04A return element axes, so an identity rotation makes them deliver global
    // axes, in which the current is added.
    static const double kUnit[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
    double U[3] = {C[0], C[1], C[2]}, A[3] = {0.0, 0.0, 0.0};
    for (int k = 0; k < NREC; ++k) {
        const double* r = WALOPR + (LIST[k] - 1);
        if (nint_code(r[0]) > 1000) continue;
        double v[3] = {0.0, 0.0, 0.0}, a[3] = {0.0, 0.0, 0.0};
        switch (TH) {
        case PointTheory::airy: {
            // The first decimal of the type selects the profile: 1.0 gives 0 and 1.1 gives 1.
            // Another decimal, such as 1.2, is an error.
            const int s = nint_code(10.0 * (r[0] - nint_code(r[0])));
            if (s == 0)
                WaveKin01a(TIME, r, SP, v, a, eta, H[6], LTO, e);
            else if (s == 1)
                WaveKin01b(TIME, r, SP, v, a, eta, H[6], LTO, e);
            else
                e = -1;
            break;
        }
        case PointTheory::stokes:
            LOA02A(TIME, r, SP, kUnit, v, a, eta, H[6], LTO, e);
            break;
        case PointTheory::stream:
            LOA04A(TIME, r, SP, kUnit, v, a, eta, H[6], LTO, e);
            break;
        }
        if (e != 0) {
            error_in(LTO, NAME);
            --IERR;
            return;
        }
        add_record(H, v, a, U, A);
    }
    // Written only after the last record has succeeded, so a failure leaves the zeros of
    // start_point rather than a partial sum.
    std::copy(U, U + 3, H + 12);
    std::copy(A, A + 3, H + 15);
}

} // namespace

void WaveKin00(int LTYP, double TIME, const double* WALOPR, const int* LIST, int NREC, const double* X,
               double* KIN, double* H, const double* C, int IEL, int IP, const std::int32_t* MPIRRW, int LTO,
               int& IERR) {
    // The routines count their errors in this local, so the caller's IERR drops by exactly one per
    // failed call, although both the routine and WaveKin00 write a message.
    int e = 0;
    switch (LTYP) {
    case 0: // a case of current records alone: the Airy frame without wave records, as the members take it
    case 1:
        WaveKin01(TIME, WALOPR, LIST, NREC, X, H, C, LTO, e);
        break;
    case 2:
        WaveKin02(TIME, WALOPR, LIST, NREC, X, H, C, LTO, e);
        break;
    case 4:
        WaveKin04(TIME, WALOPR, LIST, NREC, X, H, C, LTO, e);
        break;
    case 7:
        WaveKin07(TIME, WALOPR, IEL, IP, X, H, C, MPIRRW, LTO, e);
        break;
    case 8:
        WaveKin08(TIME, WALOPR, LIST, NREC, X, H, C, LTO, e);
        break;
    default:
        error_in(LTO, "WaveKin00");
        unit_write(LTO, "Illegal Load Type      : " + ed::I(LTYP, 10));
        --IERR;
        return;
    }
    if (e != 0) {
        error_in(LTO, "WaveKin00");
        --IERR;
        return;
    }
    // Dry points and points below the bed arrive here too and give zero KIN; after an error KIN
    // keeps its former contents.
    std::copy(H + 12, H + 18, KIN);
}

void WaveKin01(double TIME, const double* WALOPR, const int* LIST, int NREC, const double* X, double* H,
               const double* C, int LTO, int& IERR) {
    regular_kinematics(PointTheory::airy, "WaveKin01", TIME, WALOPR, LIST, NREC, X, H, C, LTO, IERR);
}

void WaveKin02(double TIME, const double* WALOPR, const int* LIST, int NREC, const double* X, double* H,
               const double* C, int LTO, int& IERR) {
    regular_kinematics(PointTheory::stokes, "WaveKin02", TIME, WALOPR, LIST, NREC, X, H, C, LTO, IERR);
}

void WaveKin04(double TIME, const double* WALOPR, const int* LIST, int NREC, const double* X, double* H,
               const double* C, int LTO, int& IERR) {
    regular_kinematics(PointTheory::stream, "WaveKin04", TIME, WALOPR, LIST, NREC, X, H, C, LTO, IERR);
}

void WaveKin08(double TIME, const double* WALOPR, const int*, int, const double* X, double* H,
               const double* C, int LTO, int& IERR) {
    const double* R = WALOPR;
    if (!start_point(R, X, H)) return;
    double SP[4];
    doppler_point(TIME, X, C, H, SP);
    int e = 0;
    const double eta = SEALEV(TIME, R, SP, LTO, e);
    if (e != 0) {
        error_in(LTO, "WaveKin08");
        --IERR;
        return;
    }
    if (dry_point(R, X, eta, H)) return;
    double U[3] = {C[0], C[1], C[2]}, A[3] = {0.0, 0.0, 0.0};
    // each component as an Airy record of the same levels, without a ramp
    double Q[8] = {1.0, 0.0, 0.0, 0.0, 0.0, R[5], R[6], 0.0};
    const int is = LOASPC(R);
    const int nc = nint_code(R[is]);
    const double* comp = R + is + 9; // component k: amplitude, frequency, phase, direction (radians)
    for (int k = 0; k < nc; ++k) {
        const double* c = comp + 4LL * k;
        Q[1] = c[0];
        // The component stores an angular frequency, which must not be zero, but the Airy record
        // wants a period: 0.5 rad/s becomes about 12.57 s. Direction goes from radians to degrees,
        // and phase and direction change places between the two layouts.
        Q[2] = kTwoPi / c[1];
        Q[3] = c[3] / kRadPerDegPi7;
        Q[4] = c[2];
        double v[3], a[3];
        LOA08A(TIME, Q, SP, v, a, eta, H[6], LTO, e);
        if (e != 0) {
            error_in(LTO, "WaveKin08");
            --IERR;
            return;
        }
        add_record(H, v, a, U, A);
    }
    std::copy(U, U + 3, H + 12);
    std::copy(A, A + 3, H + 15);
}

void WaveKin07(double TIME, const double* WALOPR, int IEL, int IP, const double* X, double* H,
               const double* C, const std::int32_t* MPIRRW, int LTO, int& IERR) {
    const double* R = WALOPR;
    // On entry H(10) is a switch, and it must be read before start_point overwrites it. Zero means
    // no surface elevation and no dry test. Since H(10) leaves as a distance, the caller has to
    // set the switch again before the next call.
    const int s = nint_code(H[9]);
    if (!start_point(R, X, H)) return;
    double SP[4];
    doppler_point(TIME, X, C, H, SP);
    int e = 0;
    const double eta = s != 0 ? SEALEV(TIME, R, SP, LTO, e) : 0.0;
    if (e != 0) {
        error_in(LTO, "WaveKin07");
        --IERR;
        return;
    }
    const double ds = X[2] - (R[5] + eta);
    H[9] = ds;
    H[10] = eta;
    if (s != 0 && H[0] / 2.0 - ds <= 0.0) {
        H[8] = 1.0;
        return;
    }
    // An element without points in the irregular-wave table keeps zero kinematics, and the current
    // is not added either.
    if (MPIRRW == nullptr || IEL < 1) return;
    const int n = MPIRRW[IEL] - MPIRRW[IEL - 1];
    if (n <= 0) return;
    double v[3] = {0.0, 0.0, 0.0}, a[3] = {0.0, 0.0, 0.0};
    double* a2 = const_cast<double*>(R) + LOASPC(R); // the record's work array keeps its block there
    // IP counts from 1 within the element: a pointer of 7 and IP = 3 address entry 9. IP is not
    // checked against n.
    LOAD07A(reinterpret_cast<std::int32_t*>(a2), a2, MPIRRW[IEL - 1] + IP - 1, TIME, v, a, LTO, e);
    if (e != 0) {
        error_in(LTO, "WaveKin07");
        --IERR;
        return;
    }
    for (int i = 0; i < 3; ++i) {
        H[12 + i] = v[i] + C[i];
        H[15 + i] = a[i];
    }
}

} // namespace zerin
