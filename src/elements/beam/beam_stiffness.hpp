// Local stiffness of the classic two-node beam: the Timoshenko beam whose bending terms are scaled
// by the stability functions of the axial force, the almost slack stiffness of a failed member, and
// the fixed-end loads of a linearly varying distributed load.
//
// Matrices are 12 x 12, column after column (entry (i, j) at K[(i-1) + 12*(j-1)]); the degrees of
// freedom are u, v, w, thetax, thetay, thetaz at end 1, then the same at end 2, in local axes.
// Word arrays are handed in from their first word: ELP the element parameters (1 L, 2 Euler load of
// the x-z plane PEy, 3 Euler load of the x-y plane PEz, 4 E, 5 its temperature change, 6 fy, 7 its
// temperature change), SEC the section (1 A, 2 It, 3 Iy, 4 Iz, 7 shear area along y, 8 along z,
// 10 mean tube diameter, 11 wall thickness), MAT the material (2 Poisson's ratio, 5 expansion
// coefficient). Axial force F(1) is positive in compression.
#pragma once

namespace zerin {

/// Twelve end-force terms to a local end-force vector: V = (a1..a4, -a5, a6, a7..a9, -a10, a11, -a12).
void FILV12(double a1, double a2, double a3, double a4, double a5, double a6, double a7, double a8, double a9,
            double a10, double a11, double a12,
            double* V); // out  12 words

/// The six stability functions of axial force P (compression positive) for the Euler load PE.
/// Series within |P/PE| <= THR, closed forms beyond; the determinant is kept away from zero so that
/// the fixed-fixed buckling load (P/PE = 4) gives finite terms.
void STABFN(double P,    // in   axial force, compression positive
            double PE,   // in   Euler load of the plane (> 0)
            double THR,  // in   series threshold on |P/PE|
            double& S1,  // out  scale of 12EI/L**3
            double& S2,  // out  scale of 6EI/L**2
            double& S3,  // out  scale of 4EI/L
            double& S4,  // out  scale of 2EI/L
            double& S5,  // out  scale of the near-end fixed-end moment (L**2/20)
            double& S6); // out scale of the far-end fixed-end moment (L**2/30)

/// Fills the 12 x 12 beam matrix K from the axial, torsion and the two planes' bending terms.
void KASM12(double EAL,                                     // in   EA/L
            double GITL,                                    // in   G*It/L
            double K1Y, double K2Y, double K3Y, double K4Y, // in   12EIy/L3, 6EIy/L2, 4EIy/L, 2EIy/L terms
            double K1Z, double K2Z, double K3Z, double K4Z, // in   the same for Iz
            double* K);                                     // out  12 x 12

/// The ten terms from which KASM12 assembles the elastic beam matrix of BEAMKL.
struct BeamTerms {
    double EAL, GITL, K1Y, K2Y, K3Y, K4Y, K1Z, K2Z, K3Z, K4Z;
};

/// BEAMKL's terms without the matrix (the same values; BEAMKL is KASM12 of them); MODE 2 also
/// overwrites DQL with the fixed-end loads of DL, as BEAMKL does.
BeamTerms beam_terms(int MODE, const double* ELP, const double* SEC, const double* MAT, const double* F,
                     const double* DL, double* DQL);

/// Elastic beam matrix with shear deformation and stability functions; MODE 2 also overwrites DQL
/// with the fixed-end loads of the linearly varying load DL.
void BEAMKL(int IEL,           // in   element number (not used in the arithmetic)
            int MODE,          // in   0 no stability functions, 1 matrix, 2 matrix and loads
            const double* ELP, // in   element parameters, words 1-7
            const double* SEC, // in   section words 1-11
            const double* MAT, // in   material words 1-5
            const double* F,   // in   12 end forces (F(1) axial, compression positive)
            const double* DL,  // in   6 load intensities: end 1 x, y, z, end 2 x, y, z
            double* K,         // out  12 x 12
            double* DQL);      // out  12 words when MODE = 2

/// Stiffness and (ITER = 0) load vector of a failed member: hardening axial term, lateral term
/// -fy*A/L in compression (+ in tension), bending and torsion at one thousandth.
void FMSTIF(int IEL,             // in   element number (not used in the arithmetic)
            int ITER,            // in   iteration, 0 at the predictor
            const double* ELP,   // in   element parameters, words 1-7
            const double* SEC,   // in   section words 1-4
            const double* MAT,   // in   material words 1-2
            double H,            // in   material hardening word
            const double* DL,    // in   6 load intensities
            const double* TEMPI, // in  3 temperature words of the load
            const double* F,     // in   12 end forces
            const double* DEL,   // in   12 elastic end displacements
            double* EK,          // out  12 x 12
            double* DQL);        // out  12 words at ITER = 0

/// Local matrix EK = KB + KG of a beam element (or half member) at the end forces F, and at the
/// predictor (ITER = 0) its load vector DQL: fixed-end loads of DL, thermal and pressure loads.
/// SHAPSW: 1 sine/cosine shapes, 2 combined (beam-column shapes above SHAPLV * PE), 3 cubic.
void EL01S1(int IEL,              // in   element number
            int ITYPE,            // in   section type (1 tube)
            int ITER,             // in   iteration, 0 at the predictor
            const double* ELP,    // in   element parameters, words 1-7
            const double* SEC,    // in   section words 1-11
            const double* MAT,    // in   material words 1-5
            const double* DL,     // in   6 load intensities
            const double* TEMPI,  // in   3 temperature words of the load
            const double* TEMPT,  // in   3 current temperature words
            double PRESSI,        // in   the element's input pressure
            double PRESST,        // in   current pressure
            const double* F,      // in   12 end forces
            const double* DEL,    // in   12 elastic end displacements
            double* EK,           // out  12 x 12
            double* DQL,          // inout 12 words (set at ITER = 0)
            const double* RINDEF, // in  12 initial deformation words
            int SHAPSW,           // in   shape function switch
            double SHAPLV,        // in   load level of the combined shapes
            int IOPT);            // in   pressure option of the element

} // namespace zerin
