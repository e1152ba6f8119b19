// Plastic interaction functions of the non-tubular beam sections: the polynomial and the
// plastic-neutral-axis models of I-sections, the I-section on the element's own section record,
// the exponent interaction of box sections and the fitted interaction of L-sections.
//
// Every model takes the normalised section forces FN(6) = (N, Qy, Qz, Mx, My, Mz) of the position,
// the section property record SEC (20 words, 1-based: 1 A, 5 Zy, 6 Zz, 7 Avy, 8 Avz, 9 Zt, ...) and
// the element parameter record RELPA (word 6: yield stress), and returns the function value F
// (< 0 inside, 0 on, > 0 outside the surface) and, on request, the gradient G(6) = dF/dFN.
// With MODE = -1 every model returns at once and leaves F and G untouched.
#pragma once

#include <string_view>

namespace zerin {

/// Polynomial interaction of a doubly symmetric I-section (N, Qy, Qz, My, Mz); G when MODE = 1.
void YLDPOL(int LPU,             // in  print unit (not written)
            int MODE,            // in  -1 nothing, 0 value, 1 value and gradient
            const double* FN,    // in  normalised forces (6)
            const double* SEC,   // in  section record (20); 16, 17 shear factors wy, wz
            const double* RELPA, // in  element parameter record; 6 yield stress
            double& F,           // out function value
            double* G);          // out gradient (6), MODE = 1
/// In-plane (N, Qz, My) plastic-neutral-axis interaction of an I-section with unequal flanges.
void YLDSC2(int LPU,             // in  print unit (not written)
            int MODE,            // in  -1 nothing, 0 value, 1 value and gradient
            const double* FN,    // in  normalised forces (6)
            const double* SEC,   // in  section record: 11 depth h, 12 web area, 13 flange-2 area,
                                 //     14 reference axis from flange 1, 16/17 shear factors
            const double* RELPA, // in  element parameter record; 6 yield stress
            double& F,           // out function value
            double* G);          // out gradient (6), MODE = 1
/// I-section evaluated on the element's own section record (section type 2 only).
void TPLSEC(int MODE,            // in  -1 nothing, 0 value, 1 value and gradient
            int ITYPE,           // in  section type (2 = I-section)
            const double* FN,    // in  normalised forces (6)
            int IPRES,           // in  external-pressure option (not used)
            const double* ESEC,  // in  element's own section record (RELPA from word k+2)
            const double* RELPA, // in  element parameter record
            double& F,           // out function value
            double* G,           // out gradient (6)
            int M,               // in  I-section option (1 = unequal flanges)
            int LPU,             // in  print unit
            int& IERR);          // inout error flag (negative after a failure)
/// Model of I-section option M on the element's own section record; options other than 1 do nothing.
void TPLCIR(int ITYPE,           // in  section type
            int MODE,            // in  -1 nothing, 0 value, 1 value and gradient
            int M,               // in  I-section option
            const double* FN,    // in  normalised forces (6)
            const double* ESEC,  // in  element's own section record
            const double* RELPA, // in  element parameter record
            double& F,           // out function value
            double* G,           // out gradient (6)
            int LPU,             // in  print unit
            int& IERR);          // inout error flag (never set here)
/// Exponent interaction of a box section; gradient by forward differences when MODE = 1.
void YLDEXP(int LPU,             // in  print unit (not written)
            int MODE,            // in  -1 nothing, 0 value, 1 value and gradient
            const double* FN,    // in  normalised forces (6)
            const double* SEC,   // in  section record
            const double* RELPA, // in  element parameter record; 6 yield stress
            double& F,           // out function value
            double* G);          // out gradient (6), MODE = 1
/// Box interaction value of the force ratios with the exponents AY, AZ of the axial term.
double BOXFUN(int LPU, double RN, double QY, double QZ, double RMX, double RMY, double RMZ, double AY,
              double AZ);
/// Box value of the ratios R(6) and, when MODE = 1, its forward-difference gradient divided by the
/// capacities CAP(6); shared by the intact and the dented box.
void box_interaction(int MODE,          // in  0 value, 1 value and gradient
                     const double* R,   // in  ratios (n, qy, qz, mx, my, mz)
                     const double* CAP, // in  capacities (Np, Vyp, Vzp, Tp, Myp, Mzp)
                     double AY,         // in  exponent about y
                     double AZ,         // in  exponent about z
                     double& F,         // out function value
                     double* G);        // out gradient (6), MODE = 1
/// Exponent of the axial term of a box from its shear-area ratio, held within [1.1, 2.0].
double box_exponent(double AV, // in  shear area
                    double A); // in  area
/// L-section model (section type 5 only).
void YLDSC5(int ITYPE,           // in  section type (5 = L-section)
            int MODE,            // in  -1 nothing, 0 value, 1 value and gradient
            const double* FN,    // in  normalised forces (6)
            const double* SEC,   // in  section record; 12 angle of the principal axes
            const double* RELPA, // in  element parameter record
            double& F,           // out function value
            double* G,           // out gradient (6)
            int LPU);            // in  print unit
/// Fitted L-section interaction in its principal axes; gradient by forward differences.
void SECL(int LPU,             // in  print unit
          int MODE,            // in  -1 nothing, 0 value, 1 value and gradient
          const double* FN,    // in  normalised forces (6), element axes
          const double* SEC,   // in  section record; 12 angle of the principal axes, radians
          const double* RELPA, // in  element parameter record; 6 yield stress
          double& F,           // out function value
          double* G);          // out gradient (6), element axes, MODE = 1
/// L-section function value of the ratios R(6) (n = R1, my = R5, mz = R6); IERR := 0.
double GAML(int LPU,         // in  print unit (not written)
            const double* R, // in  ratios (6)
            int& IERR);      // out 0
/// dF/d(component) of the L-section function by a forward difference; NAME "Fx" ... "Mz".
double LDGAM(std::string_view NAME, // in  component name
             const double* R,       // in  ratios (6)
             const double* CAP,     // in  capacities (6)
             int LPU,               // in  print unit (not written)
             int& IERR);            // out -1 for an unknown name
/// Forward-difference step of a force ratio X: +STEP up to 0.5 (X >= 0) or up to -0.5 (X < 0),
/// else -STEP.
double ratio_step(double X, double STEP);
/// Component number 1-6 of the names "Fx", "Fy", "Fz", "Mx", "My", "Mz"; 0 for any other name.
int force_component(std::string_view NAME);

} // namespace zerin
