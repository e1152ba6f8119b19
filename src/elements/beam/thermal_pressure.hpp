// Direct parts of the thermal and pressure loads of the classic beam at the predictor: the thermal
// axial force and gradient moments with the modulus change, and the Poisson axial force of a
// pressurised tube. Vectors are the 12 local end-force words (u, v, w, thetax, thetay, thetaz at
// end 1, then end 2); KB is the 12 x 12 elastic matrix, column after column.
#pragma once

namespace zerin {

/// Subtracts the thermal loads of temperature words T (uniform, gradient across y, across z) from DQL,
/// with the change of modulus DEE = dE/E acting on the displacements beyond the free thermal ones.
void TMPLOD(double L,              // in   element length
            double EAL,            // in   EA/L
            double GITL,           // in   G*It/L (not used in the arithmetic)
            double EIY,            // in   E*Iy
            double EIZ,            // in   E*Iz
            double ALPHA,          // in   thermal expansion coefficient
            double DEE,            // in   dE/E
            const double* T,       // in   3 temperature words of the load
            const double* T0,      // in   3 current temperature words
            const double* DEL,     // in   12 elastic end displacements
            const double* KB,      // in   12 x 12 elastic matrix
            double* DQL,           // inout 12 words
            const double* RINDEF); // in 12 initial deformation words

/// Adds the Poisson axial force of internal pressure P of a tube to DQL; pressure options 2 and 12
/// take off the end-cap force.
void PRSAXL(int IEL,           // in   element number (not used in the arithmetic)
            double P,          // in   the element's input pressure
            const double* MAT, // in  material words (2 Poisson's ratio)
            const double* SEC, // in  section words (1 A, 10 mean diameter, 11 wall thickness)
            double* DQL,       // inout 12 words
            int IOPT);         // in   pressure option

} // namespace zerin
