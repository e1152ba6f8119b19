// Second-order stiffness of the classic beam from its bending shape. Each bending plane's shape is a
// cubic or the exact beam-column deflection under the axial force (cosine/sine in compression,
// exponentials in tension); three shape parameters p = H * q per plane, q the plane's end values
// (x-y plane: v1, thetaz1, v2, thetaz2 from DEL 2, 6, 8, 12; x-z plane: w1, thetay1, w2, thetay2 from
// DEL 3, 5, 9, 11). The slope of a plane is s(xi) = sum p_k phi_k'(xi) with the family's functions
// phi_0, phi_1, phi_2: cubic (xi^3, xi^2, xi), compression (cos u xi, sin u xi, xi), tension
// (exp(u xi), exp(-u xi), xi). The axial strain u' + (v'^2 + w'^2)/2 couples the axial and bending
// degrees of freedom; two internal axial modes are condensed out.
//
// Matrices are column after column: H is 3 x 4, KG 12 x 12. Word arrays as in beam_stiffness.hpp.
#pragma once

namespace zerin {

/// Shape parameters of both planes and their H matrices for the cubic shapes.
void SHPCUB(const double* ELP, // in   element parameters (1 L)
            const double* S,   // in   12 end forces (not used by the cubic shapes)
            const double* DEL, // in   12 end displacements
            double* PV,        // out  3 parameters of the x-y plane (p0, p1, p2)
            double* PW,        // out  3 parameters of the x-z plane
            double* HV,        // out  3 x 4
            double* HW);       // out  3 x 4

/// Shape parameters and H matrices for the beam-column shapes of the end-1 axial force S(1).
void SHPTRG(const double* ELP,      // in   element parameters (1 L, 2 PEy, 3 PEz)
            const double* S,        // in   12 end forces, S(1) compression positive
            const double* DEL,      // in   12 end displacements
            double* PV, double* PW, // out  3 parameters per plane
            double* HV, double* HW, // out  3 x 4 per plane
            double SHAPLV);         // in   lowest compression used for the shape, as a fraction of PE

/// Second-order matrix KG of the cubic shapes.
void KSHCUB(const double* ELP, const double* SEC, const double* MAT, const double* S, // in
            const double* PV, const double* PW, const double* HV, const double* HW,   // in  shapes
            const double* DEL, // in   12 end displacements (not used)
            double* KG);       // out  12 x 12

/// Second-order matrix KG of the exponential shapes (S(1) < 0).
void KSHTEN(const double* ELP, const double* SEC, const double* MAT, const double* S, // in
            const double* PV, const double* PW, const double* HV, const double* HW,   // in  shapes
            const double* DEL,                                                        // in   (not used)
            double* KG);                                                              // out  12 x 12

/// Second-order matrix KG of the cosine/sine shapes (S(1) >= 0).
void KSHCOM(const double* ELP, const double* SEC, const double* MAT, const double* S, // in
            const double* PV, const double* PW, const double* HV, const double* HW,   // in  shapes
            const double* DEL,                                                        // in   (not used)
            double* KG,                                                               // out  12 x 12
            double SHAPLV);                                                           // in   as for SHPTRG

/// The second-order matrix of KSHCUB (FAM 0), KSHCOM (1) or KSHTEN (2) formed by the plain term
/// expansions alone: the reference that the faster evaluations of those routines reproduce bit for bit.
void KSHREF(int FAM,                                                                // in   family
            const double* ELP, const double* SEC, const double* S,                  // in
            const double* PV, const double* PW, const double* HV, const double* HW, // in   shapes
            double* KG,                                                             // out  12 x 12
            double SHAPLV);                                                         // in   as for SHPTRG

/// M = int_0^1 xi^N exp(lambda xi) d xi (M(1) real, M(2) imaginary part) for lambda = LR + i LI:
/// the moment every expansion's integral is formed from.
void SHPMOM(int N, double LR, double LI, double* M);

/// Counts of the second-order matrices formed since the run started: by replaying the steps kept
/// from an earlier element of the same pattern, and by the general term expansions; and the replays
/// begun that did not fit the element (its matrix then formed by another plan or the expansions).
void KSHCNT(long& REPLAYED, // out
            long& GENERAL,  // out
            long& MISSED);  // out

/// Places the coupling blocks into KG (torsion and the axial-axial entries stay zero).
void KGASM(const double* KUV, // in   2 x 4 axial (ends 1, 2) against v, thetaz
           const double* KVV, // in   4 x 4
           const double* KUW, // in   2 x 4 axial against w, thetay
           const double* KVW, // in   4 x 4, rows v, thetaz, columns w, thetay
           const double* KWW, // in   4 x 4
           double* KG);       // out  12 x 12

/// C(M,N) = A(M,K) * B(K,N), all column after column.
void MATPR2(int M, int N, int K, const double* A, const double* B, double* C);

/// Axial coupling block (-C; +C) (2 x 3) of the compression shapes, C_k = g * int s_p phi_k'.
void KCEND(double U, const double* P, double G, double* CE);
/// Table M_ij = e * int s_p s_q phi_i' phi_j' (3 x 3) of the compression shapes.
void KCINT1(double U, const double* P, const double* Q, double E3, double* M);
/// Table T_ij = g * int s_p phi_i' phi_j' (3 x 3) of the compression shapes.
void KCINT2(double U, const double* P, double G, double* T);
/// Inverse of the internal axial mode table K_I (2 x 2) of the compression shapes, EA/L = A1.
void KCINV2(double U, double A1, double* KIINV);

/// Shape part of the thermal load, cubic shapes: the thermal axial force h = (EA/L) alpha T(1) acting
/// through each plane's slope, F_k = -h int s phi_k', placed as H^T F on the plane's words of V.
void TLDCUB(const double* ELP, const double* SEC, const double* MAT, const double* S, // in
            const double* T,  // in   3 temperature words of the load
            const double* T0, // in   3 current temperature words (not used)
            const double* PV, const double* PW, const double* HV, const double* HW, // in  shapes
            const double* DEL,                                                      // in   (not used)
            double* V);                                                             // out  12 words

/// Shape part of the thermal load, exponential shapes (u from S(1), as the shapes were formed).
void TLDTEN(const double* ELP, const double* SEC, const double* MAT, const double* S, const double* T,
            const double* T0, const double* PV, const double* PW, const double* HV, const double* HW,
            const double* DEL, double* V); // out  12 words

/// Shape part of the thermal load, cosine/sine shapes (u from S(1), as the shapes were formed).
void TLDCOM(const double* ELP, const double* SEC, const double* MAT, const double* S, const double* T,
            const double* T0, const double* PV, const double* PW, const double* HV, const double* HW,
            const double* DEL, double* V, // out  12 words
            double SHAPLV);               // in   as for SHPTRG

/// F_k = -H * int s_p phi_k' (k = 0, 1, 2) of the cosine/sine shapes with parameter U.
void TLCEND(double U, const double* P, double H, double* F);

/// Shape part of the pressure load of a tube: the Poisson force nu p A acting through each plane's
/// shape with the cubic weights, placed as H^T F on V.
void PRSLOD(const double* ELP, const double* SEC, const double* MAT, const double* S, // in
            double P,    // in   the element's input pressure
            double PCUR, // in   current pressure (not used)
            const double* PV, const double* PW, const double* HV, const double* HW, // in  shapes
            const double* DEL,                                                      // in   (not used)
            double* V);                                                             // out  12 words

/// Smallest magnitude of a determinant of the closed forms: a smaller one is kept at it, with its sign.
inline constexpr double kClosedFormTiny = 1e-10;

/// Item (I, J) of a 12 x 12 element matrix stored by columns.
template <class T> T& k12(T* K, int I, int J) {
    return K[(I - 1) + 12 * (J - 1)];
}

} // namespace zerin
