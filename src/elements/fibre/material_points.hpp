// One-dimensional material points of the co-rotated fibre beam: given the total strain (and the
// temperature) of a cross-section point they return its stress and tangent modulus and keep the
// point's state words. Three models: elasto-plastic steel with two kinematic and two isotropic
// hardening terms (model code -1), a multilinear curve with rupture (model code -3), and linear
// elastic (material kind 10).
//
// Point state of the elasto-plastic kind (20 reals): 1 utilisation, 2 rupture flag (model -3),
// 5 temperature, 6 total strain, 8 plastic strain, 9 thermal strain, 14 plastic multiplier
// increment of the last plastic step, 15 accumulated plastic strain, 16 stress, 17 and 18 back
// stresses, 19 and 20 isotropic terms. The elastic kind keeps 2 words: strain and stress.
//
// Material words (the element's TMAPA row): 1 E, 2 Poisson's ratio, 3 yield stress, 5 thermal
// expansion, 6 model code; model -1: 7 gamma1, 8 C1, 9 gamma2, 10 C2, 11 b1, 12 Q1, 13 b2, 14 Q2;
// model -3: 7 sigma2, 8 eps2, 9 sigma3, 10 eps3.
#pragma once

namespace zerin {

/// Elasto-plastic point (model -1). SA is the current state (written), SB the last converged one.
/// Below 20 degrees nothing is reduced with temperature. A plastic return that does not converge in
/// 20 secant steps is an error (IERR -1, state untouched) instead of an undefined stress.
void Mat_Point_01(double* SA,           // inout current point state (NCOMP words)
                  int NCOMP,            // in    state words per point (20)
                  const double* PMAT,   // in    material words
                  double T,             // in    point temperature
                  double EPS,           // in    total mechanical strain
                  double& ET,           // out   tangent modulus
                  double& SIG,          // out   stress
                  int MXDPPR,           // in    words per temperature curve
                  const int* MATDEP,    // in    the material's temperature-curve references
                  const double* TMPDEP, // in   temperature curves
                  int ISTAT, int IPNT,  // in    station and point number (for messages)
                  int ITER,             // in    iteration number (0 in the predictor)
                  const double* SB,     // in    converged point state
                  int LPU, int& IERR);  // in listing unit, out 0 or -1
/// Multilinear point with rupture (model -3): elastic to (eps1, sigma1), then straight lines to
/// (eps2, sigma2) and (eps3, sigma3); at eps3 the point ruptures. Compressive strains follow the
/// same curve with the sign of the strain. Strains eps1 < eps2 < eps3 are required (IERR -1).
void Mat_Point_03(double* SA, int NCOMP, const double* PMAT, double T, int MXDPPR, const int* MATDEP,
                  const double* TMPDEP,
                  double EPS,          // in    total mechanical strain
                  double& ET,          // out   tangent modulus
                  double& SIG,         // out   stress
                  int LPU, int& IERR); // in listing unit, out 0 or -1
/// Elastic point of material kind MTYP (only 10): CT = E, SF = E EF through ELAS1D; another kind
/// gives IERR -2 with the error trace.
void CONS1D(int IPRINT, int LPU,
            int MADDR,          // in    position of the material words (for the trace)
            int MTYP,           // in    material kind
            double EF,          // in    strain
            const double* PMAT, // in    material words
            double* RWMAT,      // inout point state (NRWMAT words)
            int NRWMAT,         // in    state words per point
            double& CT,         // out   tangent
            double& SF,         // out   stress
            int& IERR);         // out   0, -1 or -2
/// Linear elastic point: E = PMAT(1) must be positive (else IERR -1 with the error trace); CT = E,
/// SF = E EF, RWMAT = (EF, SF).
void ELAS1D(int IPRINT, int LPU, double EF, const double* PMAT, double* RWMAT, int NRWMAT, double& CT,
            double& SF, int& IERR);

} // namespace zerin
