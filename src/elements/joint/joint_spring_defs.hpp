// The characteristic curves of the joint springs of the spring joint model (one two-node spring per
// brace between the chord and the brace end): by the capacities a user gives for the brace ("USR"), by
// the curves of a spring material the user gives for the brace ("USP"), or by the joint classification
// and the ISO/NORSOK capacity rules ("ISO", "NOR"). The spring's material row and its empty curve rows
// exist beforehand (JNT_MkMref).
//
// Joint spring material row (MXMAPR words): words 1-6 the curve rows of the deformation components
// (1 axial, 2 and 3 shear, 4 torsion, 5 and 6 bending), word 10 1.0 once the curves are defined, words
// 41-45 the five interaction exponents. Point curve row: word 1 the curve kind, word 8 the number of
// points n, words 9 .. 8 + 2n the pairs (force, deformation); the largest force (at least 0) is the
// curve's capacity.
//
// Normalised branch (one side of a point curve; the layout of a source curve record): 1 the initial
// stiffness |F1|/|d1|, 2 the first force |F1|, 3 the number of points np, then np pairs (|d|, |F|/|F1|)
// from the origin outward.
//
// User brace record (10 reals per brace): 1 the brace element, 2-6 the five interaction exponents
// ("USR") or 2 the spring model (3) and 3 the user spring material ("USP"), 7-10 the brace values.
#pragma once

#include <cstdint>
#include <string>

namespace zerin {

/// Words of a normalised branch buffer (its source record and a reserve).
inline constexpr int kBranchWords = 100;

/// Capacities of the curves of one joint spring (force units, yield stress included).
struct JointSpringCapacity {
    double in_plane = 0.0;     // component 5
    double out_of_plane = 0.0; // component 6
    double axial = 0.0;        // component 1
};

/// The joint curve parameters R (fraction of the capacity at the end of the linear branch) and S
/// (capacity factor): a value of at most 1e-8 takes its default, 0.6 (single precision) and 1.0.
void joint_curve_parameters(double& R, double& S);
/// Standard joint spring curve into ROW: word 1 = 2.0, word 8 = 10 and ten points (force, deformation)
/// over the deformation scale A: linear to F*U, up to U, a plateau, a drop to 0 and a zero tail, the
/// knees at the ratios E1..E4 of A (each below 1e-10 takes 0.001, 0.01, 0.05, 0.1). Other words are
/// left as they are.
void Jnt_StdCurve(double* ROW, double A, double U, double F, double E1, double E2, double E3, double E4);
/// The standard curve with capacity UP on the positive side (points 6-8) and UM on the negative side
/// (points 3-5).
void Jnt_StdCurve2(double* ROW, double A, double UP, double UM, double F, double E1, double E2, double E3,
                   double E4);
/// Normalised branch of the point curve ROW: CODE 'C' the compression (negative) side, 'T' the tension
/// side, from the curve table of the points (the table's extension point not taken). A curve the table
/// refuses, or a branch whose first force is 0: "*** ERROR IN Jnt_UsrSpri_3 ***"; BRANCH and IERR are
/// left as they are.
void Jnt_UsrSpri_3(const double* ROW, double* BRANCH, char CODE, int LPU, int& IERR);
/// Curves of the spring of connection IC from user capacities: axial over the deformation scale D with
/// capacity S*C (compression branch), bending over 1.0 with S*A and S*B (tension branches), shear and
/// torsion linear at 100 times the initial stiffness of the axial and the first bending curve; F = R/S.
void Jnt_UsrSpri_2(int IC, double A, double B, double C, double D, double R, double S,
                   const std::int32_t* MJCD, const std::int32_t* MPMJCD, const std::int32_t* MELMAT,
                   double* TMAPA, int MXMAPR, int LPU, int& IERR);
/// Curves of the spring of connection IC from the user spring material of its word 6: the axial
/// compression branch and the two bending tension branches; shear and torsion linear at the initial
/// stiffness of the user's shear and torsion curves. A user row outside 1..NMA: error (IERR := -1).
void Jnt_UspSpri(int IC, const std::int32_t* MJCD, const std::int32_t* MPMJCD, const std::int32_t* MELMAT,
                 double* TMAPA, int MXMAPR, int NMA, int LPU, int& IERR);
/// User spring material of brace K: the value 3 of the one user record (of NREC) whose brace element
/// is BRACES(K) and whose spring model is 3; 0 and the error lines (IERR := -1) for two such records
/// ("USER-JOINT braces doubly defined"), none or another model ("Illegal definition of BRACE spring
/// model").
int JNTBMT(int K, int NREC, const double* RECORDS, const int* BRACES, int LPU, int& IERR);
/// Springs of brace K of a user-defined joint J: the user exponents (when they add up to more than
/// 1e-6) and the curves of Jnt_UsrSpri_2 (R, S at most 1e-8 take 0.6, 1.0). On entry A, B, C are the
/// user's in-plane, out-of-plane and axial capacities (record values 9, 10, 7), on return the
/// capacities of the spring's curves of components 5, 6 and 1. NCONN connections in MJCD.
void JNTUSR(int J, int K, double& A, double& B, double& C, const double* EXPS, const std::int32_t* MJCD,
            const std::int32_t* MPMJCD, int NCONN, int MXMAPR, const std::int32_t* MELMAT, double* TMAPA,
            double D, double R, double S, int LPU, int& IERR);
/// Springs of brace K of joint J by the joint classification with zero forces (ISO, MSL, NORSOK); TYPE
/// := "Y ". The classification record goes into TJCR at the connection's own 361 words.
void JntIso(std::string& TYPE, int J, int K, JointSpringCapacity& CAP, const std::int32_t* MJCD, double* TJPD,
            const std::int32_t* MPMJCD, int NCONN, const std::int32_t* MPTJPD, std::int32_t* MPTJCR,
            double* TJCR, const std::int32_t* MPMNPC, const std::int32_t* MNPC, int MXMAPR,
            const std::int32_t* MELMAT, double* TMAPA, int LPU, int& IERR);
/// Springs of brace K of joint J from the user spring material of its record (of NREC) in RECORDS; the
/// material (which must be a spring material, type 3 of MATYP, within 1..NMA) goes into word 6 of the
/// connection.
void JNTUSP(int J, int K, int NREC, JointSpringCapacity& CAP, std::int32_t* MJCD, const std::int32_t* MPMJCD,
            int NCONN, int MXMAPR, const std::int32_t* MELMAT, double* TMAPA, const std::int32_t* MATYP,
            int NMA, const int* BRACES, const double* RECORDS, int LPU, int& IERR);

} // namespace zerin
