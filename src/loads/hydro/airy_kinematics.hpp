// Water particle kinematics of a linear (Airy) wave record at one point and time: the profile cut at
// the still-water level (type 1.0) or stretched to the instantaneous surface (type 1.1), the inertia
// acceleration with the MacCamy-Fuchs diffraction correction, and the diffraction factor itself.
// Velocities and accelerations are returned in element axes (local = T * global, T by columns).
#pragma once

namespace zerin {

/// Velocity and acceleration of the Airy record R at SP, with the profile cut at the still-water
/// level (above it the kinematics of the level itself); zero at or above the instantaneous surface
/// R(6) + ETA. A record of another type or a failing elevation or transformation: the error line and
/// IERR decremented.
void LOA01A(double TIME,      // in    time, s
            const double* R,  // in    Airy load record
            const double* SP, // in    point x, y, z and gravity
            const double* T,  // in    element rotation, 9 words by columns
            double* VEL,      // out   velocity, element axes, 3 words
            double* ACC,      // out   acceleration, element axes, 3 words
            double ETA,       // in    total surface elevation of the load case at the point
            double G,         // in    acceleration of gravity
            int LTO,          // in    listing unit for faults
            int& IERR);       // inout error counter
/// As LOA01A with the profile stretched to the instantaneous surface: depth R(7) + ETA, ZETA measured
/// from the surface.
void LOA01B(double TIME, const double* R, const double* SP, const double* T, double* VEL, double* ACC,
            double ETA, double G, int LTO, int& IERR);
/// Inertia acceleration of LOA01A for a member of diameter D, scaled by the MacCamy-Fuchs factor and
/// shifted by its phase lag; no velocity.
void Loa01a_McCamy(double TIME, const double* R, const double* SP, const double* T, double D, double* ACC,
                   double ETA, double G, int LTO, int& IERR);
/// MacCamy-Fuchs inertia factor FAC (at most 1) and phase lag PH (radians) for wave length L, depth D
/// and member diameter DIAM.
void McCamy(double L, double D, double DIAM, double& FAC, double& PH, int LTO, int& IERR);

} // namespace zerin
