// Load-deformation curves of a tubular joint: the closed-form curve function of the MSL and NORSOK
// rules with its inverse and its initial stiffness, the peak look-ups, and the three generators that
// turn a capacity block into the piecewise-linear curve record of one degree of freedom.
//
// Capacity block (one block of the capacity table, 24 reals): four groups of six words for the
// degrees of freedom axC (axial compression), axT (axial tension), ipb (in-plane bending) and opb
// (out-of-plane bending). Group words: 1 capacity Qu (force or moment, yield stress included),
// 2 post-peak drop parameter c, 3 stiffness coefficient k (model stress unit), 4 chord-load factor Qf,
// 5 initial stiffness, 6 deformation at peak upk.
//
// Curve record (kJointCurveWords reals): 1 initial stiffness F/(deformation of point 1), 2 load scale
// F, 3 number of points n, then n pairs (deformation, load/F) in increasing deformation.
//
// Degree-of-freedom words: "axc", "axt", "ipb", "opb", compared without regard to case (the capacity
// drivers name the axial ones "axC" and "axT").
#pragma once

#include <string_view>

namespace zerin {

constexpr int kJointCapWords = 24;    // words of one capacity block
constexpr int kJointCapBlocks = 12;   // blocks of the capacity table: block 0 combined, 1..11 entries
constexpr int kJointCurveWords = 100; // words of one curve record

/// Group 1..4 of a degree-of-freedom word (axc, axt, ipb, opb in any case), 0 for another word.
int jntDofGroup(std::string_view DOF);

/// Peak load Qu*Qf of the group of DOF in capacity block CAP. An unknown word takes the group of the
/// previous call (0 when there was none).
double jntMSLpeak(std::string_view DOF, // in  degree-of-freedom word
                  const double* CAP,    // in  capacity block (24)
                  int LPU,              // in  listing unit (not written)
                  int& IERR);           // inout not changed
/// Deformation at peak upk (group word 6) of the group of DOF; an unknown word as jntMSLpeak.
double jntMSLupeak(std::string_view DOF, const double* CAP, int LPU, int& IERR);
/// Load of the curve function at deformation DELTA:
///   P = Qu*Qf*(1 - c*(1 - A*exp(-k*DELTA/S))^2), A = 1 + 1/sqrt(c), S = Qf*FY*D (axial) or Qf*FY.
/// An unknown word writes its lines, takes the group of the previous call (0 when none) and sets
/// IERR := -1.
double jntMSLPdelta(std::string_view DOF, // in  degree-of-freedom word
                    double DELTA,         // in  deformation (displacement or rotation)
                    double D,             // in  chord diameter
                    double FY,            // in  chord yield stress
                    const double* CAP,    // in  capacity block (24)
                    int LPU,              // in  listing unit
                    int& IERR);           // inout -1 for an unknown word
/// Deformation on the rising branch of the curve function where the load is P; a load above the
/// peak gives the peak deformation (S/k)*ln A. Unknown word as jntMSLPdelta.
double jntMSLdeltaP(std::string_view DOF, double P, double D, double FY, const double* CAP, int LPU,
                    int& IERR);
/// Initial stiffness of the curve function: 2*Qu*k*(1 + sqrt c)/(D*FY*SCALE) for the axial words,
/// 2*Qu*k*(1 + sqrt c)/(FY*SCALE) for the bending ones. An unknown word writes its lines, returns 0
/// and sets IERR := -1.
double jntMSLstiff(std::string_view DOF, // in  "axC", "axT", "ipb" or "opb"
                   double D,             // in  chord diameter
                   double FY,            // in  chord yield stress
                   double SCALE,         // in  divisor (1.0 from the capacity drivers)
                   double QU,            // in  capacity
                   double C,             // in  drop parameter
                   double K,             // in  stiffness coefficient
                   int LPU,              // in  listing unit
                   int& IERR);           // inout -1 for an unknown word

/// MSL curve of DOF from capacity block CAP into CURVE; LEVEL "mean", "char", "fcra" or "cust" decides
/// how a given peak deformation below the function's peak ends the rising branch. More than 12 points
/// (or more than the record holds) write the error lines and set IERR := -1; the points that fit are
/// written all the same. G and UNIT are not used.
void jntMSLcurv(std::string_view DOF,   // in  "axc", "axt", "ipb" or "opb"
                double D,               // in  chord diameter
                double FY,              // in  chord yield stress
                double G,               // in  gap (not used)
                const double* CAP,      // in  capacity block (24)
                double* CURVE,          // out curve record (kJointCurveWords)
                double UNIT,            // in  unit factor of stresses (not used)
                std::string_view LEVEL, // in  capacity level
                int LPU,                // in  listing unit
                int& IERR);             // inout -1 on too many points or an unknown word
/// NORSOK curve: the MSL curve at level "fcra", the tension curve ending at 1 % of the peak.
void jntNORcurv(std::string_view DOF, double D, double FY, double G, const double* CAP, double* CURVE,
                double UNIT, std::string_view LEVEL, int LPU, int& IERR);
/// API curve of five points: (0.001 D, 1), (0.01 D, Qpk/F), (upk, Qpk/F) and two by degree of freedom,
/// F = 0.75 Qpk. FY, G and UNIT are not used.
void jntAPIcurv(std::string_view DOF, double D, double FY, double G, const double* CAP, double* CURVE,
                double UNIT, int LPU, int& IERR);

} // namespace zerin
