// Time series of a single regular wave at a point, and the first- and second-order parts of the
// second-order (Stokes) wave that also serve the component sum.
//
// Every RWAVnn fills W(1..NP) with the requested quantity at the times (i-1)*DT and, for velocities
// and accelerations, W(NP+1..2NP) with the elevation at the point. They differ in how the height of
// the point enters the depth factors: as it is (RWAV01), Wheeler-stretched (RWAV06), shifted with the
// surface (RWAV07), second order (RWAV12), with the denominator over the instantaneous depth (RWAV15)
// or from the Stokes fifth-order wave (RWAV16). A step whose elevation is below the point gives 0
// velocity and acceleration (all but model 1 of RWAV01).
//
// Single precision; W holds at least 2*NP words; nothing is allocated.
#pragma once

namespace zerin {

/// Regular wave of period WPER, amplitude AMPL and phase PHASE (degrees) in direction THETA (degrees),
/// linear depth factors at the point (IEXCOD 1: no point above the mean level, error word 1; 3: the
/// factors frozen at the mean level above it; others: the point as it is). Q 1 elevation, 2 velocity,
/// 3 acceleration; J 1 x, 2 y, 3 z; P the point (z from the mean level, up).
void RWAV01(float* W,            // out   2*NP values
            float WPER,          // in    s
            float AMPL,          // in    m
            float PHASE,         // in    degrees
            float THETA,         // in    degrees
            float DT,            // in    s
            int NP,              // in
            int Q,               // in    1..3
            int J,               // in    1..3
            const float* P,      // in    x, y, z, m
            float DEP,           // in    m
            int IEXCOD,          // in    wave model
            int& IERR,           // out   0, or 1 for a point above the mean level in model 1
            int IWACUR,          // in    1: wave-current interaction
            const float* SURCUR, // in    current data (see WAVNCU)
            int NSPCP);          // in

/// As RWAV01 with Wheeler stretching of the point's height at every step (model 6).
void RWAV06(float* W, float WPER, float AMPL, float PHASE, float THETA, float DT, int NP, int Q, int J,
            const float* P, float DEP, int LTO, int IWACUR, const float* SURCUR, int NSPCP);

/// As RWAV01 with the point's height shifted by the elevation at every step (model 7).
void RWAV07(float* W, float WPER, float AMPL, float PHASE, float THETA, float DT, int NP, int Q, int J,
            const float* P, float DEP, int LTO, int IWACUR, const float* SURCUR, int NSPCP);

/// As RWAV01 with the depth of the factors' denominator following the surface (model 15).
void RWAV15(float* W, float WPER, float AMPL, float PHASE, float THETA, float DT, int NP, int Q, int J,
            const float* P, float DEP, int IWACUR, const float* SURCUR, int NSPCP);

/// Second-order regular wave (model 12) through RWKIN2. A trough at or below the sea bed writes its
/// lines on LTO and sets IERR -1 (W is then incomplete).
void RWAV12(float* W, float WPER, float AMPL, float PHASE, float THETA, float DT, int NP, int Q, int J,
            const float* P, float DEP, int IWACUR, const float* SURCUR, int NSPCP,
            int LTO,    // in    listing unit
            int& IERR); // out   0, -1 trough at the bed

/// Stokes fifth-order regular wave (model 16) from the constants in AUXS(1..24) and the deep-water
/// flag in AUXS(29); Q 1 elevation, 2 velocity, 3 acceleration.
void RWAV16(float* W,          // out   2*NP values
            float THETA,       // in    degrees
            float DT,          // in    s
            int NP,            // in
            int Q,             // in
            int J,             // in
            const float* P,    // in    point, m
            float DEP,         // in    m
            const float* AUXS, // in    29 values
            int LTO);          // in    listing unit (not written)

/// First-order part R1 and second-order part R2 of quantity Q (1 elevation, 2 velocity, 3
/// acceleration; J 3 vertical, else horizontal along the wave) of a second-order wave of amplitude A,
/// wave number K and frequency WE at phase PHI (first-order elevation A cos PHI), height Z, depth DEP,
/// with the water column bounded by the elevation ETA. Deep-water forms when K*DEP > 19. Returns false
/// (R1, R2 untouched) when DEP + ETA <= 0: the trough reaches the bed and the factors have no value.
bool RWKIN2(int Q, float PHI, float Z, float K, float DEP, float A, float ETA, float WE, float& R1, float& R2,
            int J);

/// Writes the refusal of a trough at or below the sea bed (ROUTINE the caller) on LTO.
void rwkin2_bed_message(int LTO, const char* ROUTINE, float DEP, float ETA);

} // namespace zerin
