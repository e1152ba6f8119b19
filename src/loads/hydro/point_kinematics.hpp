// Wave kinematics at a point without a force: the fluid velocity and acceleration, in global axes, of
// the records of one load case superposed on the current, for the body and riser loads that need the
// water motion itself. One entry per load type (Airy, Stokes fifth order, stream function, irregular
// and spectral sea) and the Airy kinematics of one record in global axes.
//
// H is the hydrodynamic vector of the element (words 1-based as H(k) = H[k-1]): in H(1) diameter,
// H(7) gravity, H(8) kinematics reduction factor, H(10) sea-level switch of the irregular sea; out
// H(9) dry flag, H(10) distance from the instantaneous surface, H(11) elevation, H(12) R(3),
// H(13..15) velocity, H(16..18) acceleration.
#pragma once

#include <cstdint>

namespace zerin {

/// Kinematics KIN (velocity, acceleration; global axes) at X of the case's records for load type LTYP
/// (1, 2, 4, 7, 8; 0, a case of current records alone, takes the Airy frame without wave records: the
/// still surface and the current); any other type or a fault: "*** ERROR IN WaveKin00 ***", IERR
/// decremented.
void WaveKin00(int LTYP,                   // in    load type of the case
               double TIME,                // in    time, s
               const double* WALOPR,       // in    wave-record array (first record at word 1)
               const int* LIST,            // in    positions (1-based) of the case's records
               int NREC,                   // in    number of records
               const double* X,            // in    point, global axes
               double* KIN,                // out   6 words
               double* H,                  // inout hydrodynamic vector
               const double* C,            // in    current at the point, global axes
               int IEL,                    // in    element (irregular sea)
               int IP,                     // in    point within the element (irregular sea)
               const std::int32_t* MPIRRW, // in    stored-point positions per element, or null
               int LTO,                    // in    listing unit
               int& IERR);                 // inout error counter
/// Airy records (sub-option 0: profile cut at the still-water level, 1: stretched).
void WaveKin01(double TIME, const double* WALOPR, const int* LIST, int NREC, const double* X, double* H,
               const double* C, int LTO, int& IERR);
/// Stokes fifth-order records.
void WaveKin02(double TIME, const double* WALOPR, const int* LIST, int NREC, const double* X, double* H,
               const double* C, int LTO, int& IERR);
/// Stream-function records.
void WaveKin04(double TIME, const double* WALOPR, const int* LIST, int NREC, const double* X, double* H,
               const double* C, int LTO, int& IERR);
/// Spectral record at the start of WALOPR: every component as an Airy record, no ramp.
void WaveKin08(double TIME, const double* WALOPR, const int* LIST, int NREC, const double* X, double* H,
               const double* C, int LTO, int& IERR);
/// Irregular sea: the stored kinematics of point IP of element IEL plus the current; an element without
/// stored points gets zero kinematics.
void WaveKin07(double TIME, const double* WALOPR, int IEL, int IP, const double* X, double* H,
               const double* C, const std::int32_t* MPIRRW, int LTO, int& IERR);
/// Airy velocity VEL and acceleration ACC (global axes) of record R at SP, profile cut at the
/// still-water level.
void WaveKin01a(double TIME, const double* R, const double* SP, double* VEL, double* ACC, double ETA,
                double G, int LTO, int& IERR);
/// As WaveKin01a with the profile stretched to the instantaneous surface.
void WaveKin01b(double TIME, const double* R, const double* SP, double* VEL, double* ACC, double ETA,
                double G, int LTO, int& IERR);
/// One spectral component written as an Airy record: the kinematics of WaveKin01a.
void LOA08A(double TIME, const double* R, const double* SP, double* VEL, double* ACC, double ETA, double G,
            int LTO, int& IERR);

} // namespace zerin
