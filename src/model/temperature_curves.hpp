// Temperature reduction factors of Young's modulus, yield stress, plastic parameter and thermal
// expansion: the built-in steel curves and the user curves of the input (point tables and
// polynomials). A material refers per property to a curve in MATDEP (0 built-in, n > 0 user curve
// n of TMPDEP, whose record holds the type, the count and the data from word 3).
#pragma once

#include <string_view>

namespace zerin {

/// Factor of property IDENT ("EMOD", "YIELD", "PLAST") of material MAT at temperature T.
double TMPRED(std::string_view IDENT, // in   property identifier
              double T,               // in   temperature
              int MAT,                // in   material number, 1-based
              int MXTHPR,             // in   words per material in MATDEP
              int MXDPPR,             // in   words per curve in TMPDEP
              const int* MATDEP,      // in   curve references per material
              const double* TMPDEP,   // in   user curves
              int LPU,                // in   output unit
              int& IERR);             // out  0, or -1 on a bad curve reference or identifier
/// TMPRED on the material's own reference row; identifiers "EMO", "YIE", "PLA", "EXP".
double TMPRED_2(std::string_view IDENT, // in   property identifier (first 3 characters)
                double T,               // in   temperature
                const int* MATDEP,      // in   the material's curve references (4 words)
                const double* TMPDEP,   // in   user curves
                int MXDPPR,             // in   words per curve in TMPDEP
                int LPU,                // in   output unit
                int& IERR);             // out  0, or -1
/// Built-in reduction curve of Young's modulus; a negative T is set to 0.
void TMPEMD(double& T, double& FACT);
/// Built-in reduction curve of the yield stress and the plastic parameter.
void TMPYLD(double T, double& FACT);
/// Value of a user polynomial curve (type 1) with coefficients C(1..N) at T; other types are errors.
double PREFUN(int IFUNC,       // in   curve type
              double T,        // in   temperature
              const double* C, // in   N coefficients, constant first
              int N,           // in   number of coefficients
              int LPU,         // in   output unit
              int& IERR);      // out  -1 on a type other than 1

} // namespace zerin
