// Capacities of one brace of a tubular joint by the API, MSL and NORSOK N-004 rules, per load-path
// entry of the brace (K, X or Y share): strength, curve shape, chord-load factor and deformation at
// peak, the combination of the entries and the drivers that fill the capacity table and the curve
// records of the joint classification.
//
// Symbols: chord D, T, FY; brace DB (d), TB (t), FYB, angle TH to the chord (radians); partner brace
// DP, TP, FYBP, THP; gap G of the entry (negative: overlap). Joint type TYPE "K", "X" or "Y" (first
// character); capacity level LEVEL "mean", "char" (characteristic), "fcra" (first crack) or "cust"
// (user factor FACTOR). Capacities include the chord yield stress: axial ones are forces
// Qu*FY*T^2/sin TH, bending ones moments Qu*FY*T^2*d/sin TH (API: 0.8*d). A type other than K, X
// or Y writes the routine's lines and sets IERR := -1; the outputs are then left as they were.
//
// The chord-load factors take the chord forces of the two chord elements at the joint (N1, MY1, MZ1
// and N2, MY2, MZ2), the chord squash load PY and plastic moment MP (both nonzero) and the brace force
// P; the API and MSL factors also a divisor DIV (joint word 14, assumed positive).
//
// Capacity table CAPS: kJointCapBlocks blocks of kJointCapWords reals (joint_curves.hpp), block 0 the
// combined capacities, block e those of entry e. Class list ICLS: per entry the pair (class code 1 K,
// 2 X, 3 Y; partner brace index, 1-based); value list VCLS: per entry (fraction, gap).
#pragma once

#include <cstdint>
#include <string_view>

#include "elements/joint/joint_curves.hpp"

namespace zerin {

/// The forces a chord-load factor is taken from (the chord-load factors' QF holds three reals).
struct ChordForces {
    double N1, MY1, MZ1; // first chord element at the joint: axial force, moments
    double N2, MY2, MZ2; // second chord element
    double PY;           // chord squash load (nonzero)
    double MP;           // chord plastic moment (nonzero)
    double P;            // brace force
};

// ---- MSL formulas ----

/// Mean strengths (axC, axT, ipb, opb); level "fcra" gives the first-crack strengths of JNTMSLFC.
void JNTMSL(std::string_view TYPE, std::string_view LEVEL, double D, double T, double FY, double DB,
            double TB, double FYB, double TH, double G, double DP, double TP, double FYBP, double THP,
            double& QAXC, double& QAXT, double& QIPB, double& QOPB, int LPU, int& IERR);
/// First-crack strengths: the NORSOK factors, the K axial ones times the first-crack angle factor.
void JNTMSLFC(std::string_view TYPE, std::string_view LEVEL, double D, double T, double FY, double DB,
              double TB, double FYB, double TH, double G, double DP, double TP, double FYBP, double THP,
              double& QAXC, double& QAXT, double& QIPB, double& QOPB, int LPU, int& IERR);
/// Curve shape: drop parameters C(4) and stiffness coefficients K(4, in MPa), order axC, axT, ipb, opb.
void JNTMSLPAR(std::string_view TYPE, double D, double T, double FY, double DB, double TB, double FYB,
               double TH, double G, double DP, double TP, double FYBP, double THP, double* C, double* K,
               int LPU, int& IERR);
/// Level factors: capacities CAP(4) multiplied and stiffness coefficients K(4) divided by the factors of
/// LEVEL, so that the initial stiffness stays that of the mean joint.
void JNTMSLLEV(std::string_view TYPE, double G, std::string_view LEVEL, double FACTOR, double* CAP, double* K,
               int LPU, int& IERR);
/// Chord-load factors QF (axial, in-plane, out-of-plane), each at least 0.25; 1 for a chord in tension
/// with small moments (not for X joints with d/D > 0.9).
void JNTMSLQF(std::string_view TYPE, double DIV, double D, double DB, const ChordForces& F, double* QF,
              int LPU, int& IERR);
/// Deformations at peak DEF(4) (displacements, then rotations in radians) of LEVEL; CAP(4) not used.
/// Another level leaves DEF as it was.
void JNTMSLDEF(std::string_view TYPE, std::string_view LEVEL, double FACTOR, double D, double T, double FY,
               double DB, double TB, double FYB, double TH, double G, double DP, double TP, double FYBP,
               double THP, const double* CAP, double* DEF, int LPU, int& IERR);

// ---- NORSOK N-004 formulas ----

/// Characteristic strengths (axC, axT, ipb, opb).
void JNTNORCAP(std::string_view TYPE, double D, double T, double FY, double DB, double TB, double FYB,
               double TH, double G, double DP, double TP, double FYBP, double THP, double& QAXC, double& QAXT,
               double& QIPB, double& QOPB, int LPU, int& IERR);
/// Curve shape: that of JNTMSLPAR with three times the X-joint tension stiffness coefficient.
void JNTNORPAR(std::string_view TYPE, double D, double T, double FY, double DB, double TB, double FYB,
               double TH, double G, double DP, double TP, double FYBP, double THP, double* C, double* K,
               int LPU, int& IERR);
/// Chord-load factors QF (axial, in-plane, out-of-plane), between 0.25 and 1, no tension exemption.
void JNTNORQF(std::string_view TYPE, const ChordForces& F, double* QF, int LPU, int& IERR);

// ---- API formulas ----

/// Strengths (axC, axT, ipb, opb), with the overlap rule of K joints with G < 0.
void JNTAPI(std::string_view TYPE, double D, double T, double FY, double DB, double TB, double FYB, double TH,
            double G, double DP, double TP, double FYBP, double THP, double& PAXC, double& PAXT, double& MIPB,
            double& MOPB, int LPU, int& IERR);
/// Chord-load factors QF (axial, in-plane, out-of-plane) 1 - lambda*gamma*A^2/DIV, each at least 0.25;
/// 1 for a chord in tension with small moments.
void JNTAPIQF(std::string_view TYPE, double DIV, double D, double T, const ChordForces& F, double* QF,
              int LPU, int& IERR);
/// Deformations at peak DEF(4): 0.05 D axially, 0.2 rad in bending; CAP(4) not used.
void JNTAPIDEF(std::string_view TYPE, std::string_view LEVEL, double FACTOR, double D, double T, double FY,
               double DB, double TB, double FYB, double TH, double G, double DP, double TP, double FYBP,
               double THP, const double* CAP, double* DEF, int LPU, int& IERR);

// ---- combination of the entries and the drivers ----

/// Block 0 of CAPS from the NCLS entries: axial capacities and deformations weighted by the fractions,
/// chord-load factors capacity-weighted, stiffnesses in series; bending groups from entry 1. J12 is
/// not used.
void JNTMSLCOMB(double J12, int NCLS, double D, double T, double FY, const std::int32_t* ICLS,
                const double* VCLS, double* CAPS, int LPU, int& IERR);
/// Block 0 of an API joint: capacity, chord-load factor and deformation of the axial groups as
/// JNTMSLCOMB; bending groups from entry 1. J12 is not used.
void JNTAPICOMB(double J12, int NCLS, double D, double T, double FY, const std::int32_t* ICLS,
                const double* VCLS, double* CAPS, int LPU, int& IERR);

/// MSL capacities of brace JBRACE (1-based) of a joint: one CAPS block per entry, block 0, and the
/// four curve records axc, axt, ipb, opb (LCURVE >= kJointCurveWords words apart in CURVES).
/// J: the joint words (J(1) first); BRACES: the brace records, M words each, which hold every partner
/// index of ICLS. ISIGN is not used.
/// A failure writes the routine's lines and sets IERR := -1.
void jntMSL00(const double* J, const double* BRACES, int JBRACE, int ISIGN, int NCLS,
              const std::int32_t* ICLS, const double* VCLS, double* CAPS, double* CURVES, int LCURVE, int M,
              int LPU, int& IERR);
/// NORSOK capacities, arguments as jntMSL00: first-crack level, stiffness of the MSL mean joint.
void jntNOR00(const double* J, const double* BRACES, int JBRACE, int ISIGN, int NCLS,
              const std::int32_t* ICLS, const double* VCLS, double* CAPS, double* CURVES, int LCURVE, int M,
              int LPU, int& IERR);
/// API capacities, arguments as jntMSL00: words 1, 4 and 6 of each group and the API curves.
void jntAPI00(const double* J, const double* BRACES, int JBRACE, int ISIGN, int NCLS,
              const std::int32_t* ICLS, const double* VCLS, double* CAPS, double* CURVES, int LCURVE, int M,
              int LPU, int& IERR);

} // namespace zerin
