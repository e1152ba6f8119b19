// Morison loads at one point of a member in a regular or spectral sea: the point routines of the Airy
// (load type 1), Stokes fifth-order (2), stream-function (4) and spectral (8) records, and the wave
// kinematics they need that the hydrodynamic records do not share: the Stokes and stream-function
// kinematics of a record and one spectral component with and without the diffraction correction.
//
// A point routine finds the instantaneous surface at the point, how far the member section is
// submerged, the fluid velocity and acceleration (wave kinematics of its records on top of the
// current) and the Morison force per unit length, scaled by the submerged fraction.
//
// H is the element's hydrodynamic vector (HYDVEC, 1-based words H(k)): in H(1) D, H(2) Cd, H(3) Cm,
// H(6) water density, H(7) gravity, H(8) wave kinematics reduction factor, H(29) buoyancy formulation
// (> 0: inertia with Cm - 1), H(30) 1: Cd from the coefficient row H(51 ...), H(31) 1: diffraction
// correction, H(32) 1: partial-submergence options, H(33) axial drag coefficient; out H(9) 1.0 when
// the point is dry, H(10) its distance z - (R(6) + eta) from the surface (-1e6 when not reached),
// H(11) eta, H(12) R(3) of the first record, H(13-15) fluid velocity and H(16-18) fluid acceleration
// in element axes. X is the point, VS its structure velocity (global, words 1-3 used), A0 the
// structure acceleration (global), T the element rotation (local = T * global, by columns), C the
// current at the point (words 1-3) and at the Doppler level (words 4-6), F the force per unit length
// (global axes, out).
#pragma once

namespace zerin {

/// The point's place against the surface: H(10) := DS (its height above the surface, negative
/// under water), H(11) := ETA; SUB the submerged height of the section and SF its submerged share.
/// False (H(9) := 1.0) when the section is dry there.
bool PointSubmergence(double DS, double ETA, double D, const double* T, double* H, double& SUB, double& SF);
/// Point routine of the Airy records (type 1.0 cut profile, 1.1 stretched): the records
/// WALOPR(LIST(k)), k = 1..NREC (current records skipped); the first gives R(3), R(6) and R(7). With
/// the diffraction switch the inertia is MacCamy-Fuchs corrected; within 2D of the surface the current
/// pulls the member down. A case of current records alone loads the member with the current. A
/// failing callee writes "*** ERROR IN LOAD01 ***" and decrements IERR.
void LOAD01(double TIME,          // in    time, s
            const double* WALOPR, // in    wave-record array
            const int* LIST,      // in    positions (1-based) of the case's records in WALOPR
            int NREC,             // in    number of records
            const double* X,      // in    point, 3 words
            const double* VS,     // in    structure velocity, global, 6 words
            const double* A0,     // in    structure acceleration, global, 3 words
            double* H,            // inout hydrodynamic vector
            const double* T,      // in    element rotation, 9 words
            const double* C,      // in    current at the point and at the Doppler level, 6 words
            double* F,            // out   force per unit length, global, 3 words
            int LTO,              // in    listing unit
            int& IERR);           // inout error counter
/// Point routine of the Stokes fifth-order records (no surface-zone force, no diffraction).
void LOAD02(double TIME, const double* WALOPR, const int* LIST, int NREC, const double* X, const double* VS,
            const double* A0, double* H, const double* T, const double* C, double* F, int LTO, int& IERR);
/// Point routine of the stream-function records (no surface-zone force, no diffraction).
void LOAD04(double TIME, const double* WALOPR, const int* LIST, int NREC, const double* X, const double* VS,
            const double* A0, double* H, const double* T, const double* C, double* F, int LTO, int& IERR);
/// Point routine of the spectral record R: the sum of its components of amplitude 1e-10 or more,
/// ramped, with the diffraction correction and the surface-zone force as LOAD01.
void LOAD08(double TIME, const double* R, const double* X, const double* VS, const double* A0, double* H,
            const double* T, const double* C, double* F, int LTO, int& IERR);

/// Stokes fifth-order velocity VEL and acceleration ACC (element axes) of record R at SP (x, y, z, g),
/// ramped, with no stretching; a point above the surface during the ramp is evaluated once more
/// (1 - ramp) amplitudes lower, else it gets none. ETA and G are not used. A record of another type:
/// "Illegal Load Type" and IERR decremented.
void LOA02A(double TIME, const double* R, const double* SP, const double* T, double* VEL, double* ACC,
            double ETA, double G, int LTO, int& IERR);
/// Stream-function velocity and acceleration (element axes) of record R at SP, ramped.
void LOA04A(double TIME, const double* R, const double* SP, const double* T, double* VEL, double* ACC,
            double ETA, double G, int LTO, int& IERR);
/// Stream-function velocity V(2) and acceleration A(2) (horizontal, vertical; metres) at XP along the
/// wave and ZP above the sea bed, from the special data SD of a record of period TW and phase PHI.
void StrmPtKin(double TIME, double TW, double PHI, const double* SD, double XP, double ZP, double* V,
               double* A);
/// Velocity VEL and acceleration ACC (global axes) of one spectral component of amplitude A, angular
/// frequency W, direction THETA (radians) and phase PHI at SP (x, y, z): zero at or above the
/// instantaneous surface SL + ETA, below it the linear profiles of depth D with the depth measured from
/// that surface.
void SpecCompKin(double TIME, const double* SP, double SL, double D, double A, double W, double THETA,
                 double PHI, double* VEL, double* ACC, double ETA, int LTO, int& IERR);
/// Inertia acceleration ACC (global axes) of one spectral component on a member of diameter DIAM,
/// scaled and shifted by the MacCamy-Fuchs correction; as SpecCompKin otherwise.
void Loa08b_McCamy(double TIME, const double* SP, double SL, double D, double A, double W, double THETA,
                   double PHI, double DIAM, double* ACC, double ETA, int LTO, int& IERR);

} // namespace zerin
