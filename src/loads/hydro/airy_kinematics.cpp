#include "loads/hydro/airy_kinematics.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/constants.hpp"
#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "loads/hydro/point_kinematics.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_level.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

// The profile forms of the Airy routines.
enum class Profile { cut, stretched };

// The inertia acceleration alone, corrected for diffraction around a member of this diameter.
struct Diffraction {
    bool on = false;
    double diameter = 0.0;
};

// Linear kinematics of record R at SP in global axes: velocity V, acceleration A. False (error line
// written, IERR decremented) on a fault. With diffraction only the acceleration, scaled and shifted
// by the MacCamy-Fuchs correction.
bool airy_global(double TIME, const double* R, const double* SP, double ETA, double G, Profile FORM,
                 Diffraction DIFF, const char* NAME, double* V, double* A, int LTO, int& IERR) {
    auto fail = [&] {
        error_in(LTO, NAME);
        --IERR;
        return false;
    };
    const int type = nint_code(R[0]);
    if (type != 1) {
        load_type_fault(LTO, NAME, "Illegal Load Type      : " + ed::I(type, 10));
        --IERR;
        return false;
    }
    double c = 1.0, s = 0.0;
    wave_direction(R[3], c, s);
    const double xp = SP[0] * c + SP[1] * s;
    // -- where the point lies: at or above the instantaneous surface it is dry --
    int e = 0;
    const double own = SEALEV(TIME, R, SP, LTO, e);
    if (e != 0) return fail();
    const double surface = R[5] + ETA;
    std::fill(V, V + 3, 0.0);
    std::fill(A, A + 3, 0.0);
    if (SP[2] - surface >= 0.0) return true;
    double depth = R[6], zeta = 0.0;
    if (FORM == Profile::cut) {
        // above the still-water level of this record (raised by the other records) the kinematics of
        // that level
        zeta = std::min(SP[2] - (surface - own), 0.0);
    } else {
        depth = R[6] + ETA;
        zeta = SP[2] - surface;
        // a trough below the sea bed leaves no water above the point
        if (!(depth > 0.0)) return true;
    }
    // -- amplitude, wave number and the depth factors --
    const double period = R[2], w = kTwoPi / period;
    const double amp = WavRampFac(TIME, period, xp, R + 7) * R[1];
    const double k = linear_wave_number(w, depth, G);
    double fh = 0.0, fv = 0.0;
    linear_wave_profile(k, depth, zeta, fh, fv);
    double phase = w * TIME - R[4] - k * xp, scale = 1.0;
    if (DIFF.on) {
        double ph = 0.0;
        McCamy(kTwoPi / k, R[6], DIFF.diameter, scale, ph, LTO, e);
        phase -= ph;
    }
    const double sn = std::sin(phase), cs = std::cos(phase);
    if (!DIFF.on) {
        V[0] = w * amp * fh * sn * c;
        V[1] = w * amp * fh * sn * s;
        V[2] = w * amp * fv * cs;
    }
    const double w2 = scale * w * w * amp;
    A[0] = w2 * fh * cs * c;
    A[1] = w2 * fh * cs * s;
    A[2] = -w2 * fv * sn;
    return true;
}

// Turns V (3 words) into element axes; false on a fault of the transformation.
bool turned_to_element(const double* T, double* V, int LTO) {
    double work[3];
    int e = 0;
    VECTRA(T, V, work, 3, 3, 1, 1, LTO, e);
    return e == 0;
}

void airy_local(double TIME, const double* R, const double* SP, const double* T, double* VEL, double* ACC,
                double ETA, double G, Profile FORM, Diffraction DIFF, const char* NAME, int LTO, int& IERR) {
    if (!airy_global(TIME, R, SP, ETA, G, FORM, DIFF, NAME, VEL, ACC, LTO, IERR)) return;
    if ((!DIFF.on && !turned_to_element(T, VEL, LTO)) || !turned_to_element(T, ACC, LTO)) {
        error_in(LTO, NAME);
        --IERR;
    }
}

} // namespace

void LOA01A(double TIME, const double* R, const double* SP, const double* T, double* VEL, double* ACC,
            double ETA, double G, int LTO, int& IERR) {
    airy_local(TIME, R, SP, T, VEL, ACC, ETA, G, Profile::cut, {}, "LOA01A", LTO, IERR);
}

void LOA01B(double TIME, const double* R, const double* SP, const double* T, double* VEL, double* ACC,
            double ETA, double G, int LTO, int& IERR) {
    airy_local(TIME, R, SP, T, VEL, ACC, ETA, G, Profile::stretched, {}, "LOA01B", LTO, IERR);
}

void Loa01a_McCamy(double TIME, const double* R, const double* SP, const double* T, double D, double* ACC,
                   double ETA, double G, int LTO, int& IERR) {
    double vel[3];
    airy_local(TIME, R, SP, T, vel, ACC, ETA, G, Profile::cut, {true, D}, "Loa01a_McCamy", LTO, IERR);
}

void WaveKin01a(double TIME, const double* R, const double* SP, double* VEL, double* ACC, double ETA,
                double G, int LTO, int& IERR) {
    airy_global(TIME, R, SP, ETA, G, Profile::cut, {}, "WaveKin01a", VEL, ACC, LTO, IERR);
}

void WaveKin01b(double TIME, const double* R, const double* SP, double* VEL, double* ACC, double ETA,
                double G, int LTO, int& IERR) {
    airy_global(TIME, R, SP, ETA, G, Profile::stretched, {}, "WaveKin01b", VEL, ACC, LTO, IERR);
}

void LOA08A(double TIME, const double* R, const double* SP, double* VEL, double* ACC, double ETA, double G,
            int LTO, int& IERR) {
    airy_global(TIME, R, SP, ETA, G, Profile::cut, {}, "LOA08A", VEL, ACC, LTO, IERR);
}

void McCamy(double L, double D, double DIAM, double& FAC, double& PH, int, int&) {
    const double x = kPi7 * DIAM / L;
    FAC = std::min(1.0, 1.05 * std::tanh(kTwoPi * D / L) /
                            std::pow(1.0 + std::pow(std::fabs(x - 0.2), 2.2), 0.85));
    PH = FAC >= 0.99 ? 0.0 : -((x - 2.0) * 56.25 + 75.0 / ((x + 0.5) * (x + 0.5))) * kRadPerDegPi7;
}

} // namespace zerin
