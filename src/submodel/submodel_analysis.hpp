// Analysis of the shell FE model of a sub-model: its analysis arrays, equation structure and
// element initiation; its load cases and the two right-hand sides of a stiffness call; the
// assembly, the static condensation onto the support points and the back-substitution; and the
// result arrays filled after an update. Everything lives in the shell model work array IWL/RWL;
// the exchange work array IWX/RWX of a beam call receives the condensed matrix and vectors.
#pragma once

#include <cstdint>

namespace zerin {

// ---- analysis arrays, equation structure, element initiation ----

/// Books the analysis arrays of the shell FE model: STAGE 2 the solution arrays, any other value
/// the result, state and load arrays. "*** ERROR IN SUPERMAN ***", IERR := -1.
void SUPERMAN(std::int32_t* IWL, double* RWL, int STAGE, int LPU, int& IERR);
/// Equation structure: dof status, constraint equations of the tied nodes, equation numbers with
/// the support points' dofs last, skyline profile, element pointers, nodal frames.
/// "*** ERROR IN VRKASM ***", IERR := -1.
void VRKASM(std::int32_t* IWL, double* RWL, int LPU, int& IERR);
/// MADOF, the dof status MSC from NBOUN and the rigid-link equations of the tied nodes; NCEQ the
/// capacity on entry, the number of equations on return. "*** ERROR IN VRKCEQ ***", IERR := -1.
void VRKCEQ(int& NCEQ, std::int32_t* MMCEQ, std::int32_t* MPMCEQ, double* TTCC, std::int32_t* MSC,
            std::int32_t* MADOF, int NNP, const std::int32_t* NBOUN, const double* CEQDAT, int LPU,
            int& IERR);
/// Appends the six equations that tie node N rigidly to node M with the lever arm (0, Y, Z);
/// NCEQ counts the equations, MPMCEQ(NCEQ + 1) is the next free entry.
void VRK_RigCeq(int N, int M, int& NCEQ, std::int32_t* MPMCEQ, std::int32_t* MMCEQ, double* TTCC,
                const std::int32_t* MADOF, double Y, double Z);
/// "**Initiate**" of every element; link beams by VRK_Ini_Beam. "*** ERROR IN VRK_Ini_Elhi ***".
void VRK_Ini_Elhi(std::int32_t* IWL, double* RWL, int LPU, int& IERR);
/// History of link beam IEL: word 1 NWORDS, words 2-145 its 12 x 12 local stiffness by columns
/// (no torsion). A section that is not a tube: "*** ERROR IN VRK_Ini_Beam ***", IERR - 1.
void VRK_Ini_Beam(int IEL, double* HIST, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
                  const std::int32_t* MELMAT, const std::int32_t* MELGEO, const double* TMAPA, int MXMAPR,
                  const double* TCRGEO, int MXGEPR, const std::int32_t* MGETYP, const double* TCOORD,
                  int NWORDS, int LPU, int& IERR);

// ---- load cases and load vectors ----

/// Nodal loads of every load entry by load case, the loaded-node lists and nLoNoTot.
/// "*** ERROR IN VRK_ini_load ***", IERR := -1.
void VRK_ini_load(std::int32_t* IWL, double* RWL, int LPU, int& IERR);
/// Adds load entry R (a patch on a tube) into the case vector C (6 per node); may thicken the shell
/// under the patch. " * ERROR   IN ROUTINE VRK_Loa01 *", IERR - 1.
void VRK_Loa01(const double* R, double* C, int NNP, const double* TCOORD, std::int32_t* MSCRA,
               const double* TRANS0, double* TCRGEO, std::int32_t* MGETYP, int MXGEPR, int NGE,
               const std::int32_t* MNPC, const std::int32_t* MPMNPC, std::int32_t* MELGEO, int NEL,
               int NVRKLOA, int LPU, int& IERR);
/// Appends the nodes of case vector C with a load (norm >= 1e-10) to MLODNO from MPLODN(K) on.
void VRK_Loa03(const double* C, int NNP, std::int32_t* MPLODN, std::int32_t* MLODNO, int K, int LPU,
               int& IERR);
/// MLOTOT := the nodes of all case lists, each once; NLONOTOT their number.
void VRK_Loa04(int NLDCS, const std::int32_t* MPLODN, const std::int32_t* MLODNO, int& NLONOTOT,
               std::int32_t* MLOTOT, int LPU, int& IERR);
/// Moves every element whose nodes all lie in LIST(1..M) onto a new section of thickness x TF.
void VRK_Thick(const std::int32_t* LIST, int M, double TF, double* TCRGEO, std::int32_t* MGETYP, int MXGEPR,
               int NGE, const std::int32_t* MNPC, const std::int32_t* MPMNPC, std::int32_t* MELGEO, int NEL,
               int LPU, int& IERR);
/// Load increment of a stiffness call from the factor list FACT and the two right-hand sides.
/// "*** ERROR IN VRKLOA ***", IERR := -1.
void VRKLOA(std::int32_t* IWL, double* RWL, const double* FACT, int LPU, int& IERR);
/// CLOADI += factor x CONLOA of each (case, factor) pair of FACT. " * ERROR   IN ROUTINE VRKloa10 *".
void VRKloa10(const double* FACT, const std::int32_t* MPLODN, const std::int32_t* MLODNO,
              const double* CONLOA, const std::int32_t* MEXLOA, double* CLOADI, int NLDCS, int NNP, int LPU,
              int& IERR);
/// The equation system's data that the load vectors are assembled with.
struct EquationData {
    const double* TTCC;
    const std::int32_t *MPAR, *MADOF, *MEQN, *MPMCEQ, *MMCEQ;
};
/// Vector 1 := increment (+ cumulative load - element forces when FLAG != 0), vector 2 := increment.
/// " * ERROR   IN ROUTINE VRKLoa11 *", IERR - 1.
void VRKLoa11(double* SYSVEC, int NEQ, int FLAG, const double* CLOADI, const std::int32_t* MLOTOT,
              int NLONOTOT, const double* CUMLOA, const EquationData& Q, const std::int32_t* MNPC,
              const std::int32_t* MPMNPC, const std::int32_t* MPEVEC, int NEL, const double* TFLE, int LPU,
              int& IERR);
/// Adds SIGN x the nodal values V6 of the nodes of MLOTOT into the equation vector VEC.
/// " * ERROR   IN ROUTINE VRK_Loa05 *", IERR - 1.
void VRK_Loa05(const double* V6, double* VEC, const std::int32_t* MLOTOT, int NLONOTOT, const EquationData& Q,
               double SIGN, int LPU, int& IERR);
/// CUMLOA += FAC x CLOADI at the loaded nodes.
void VRKCUM(const double* CLOADI, const std::int32_t* MLOTOT, int NLONOTOT, double* CUMLOA, double FAC,
            int LPU, int& IERR);

// ---- stiffness, condensation, back-substitution ----

/// Assembles the tangent stiffness into SYSSTF; element forces into TFLE. "*** ERROR IN VRKSTF ***".
void VRKSTF(std::int32_t* IWL, double* RWL, int LPU, int& IERR);
/// Link beam IEL: K (144) its matrix in global axes, F (12) K times its deformation (node 2's
/// motion relative to node 1 carried rigidly, TNROT the nodal rotations, 9 per node).
/// "*** ERROR IN VRK_Beam ***", IERR - 1.
void VRK_Beam(int IEL, double* K, const double* HIST, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
              const double* TCOORD, double* F, const double* U, const double* TNROT, int LPU, int& IERR);
/// D (6): the deformation of a link from X1 to X2 (current positions, U1 and U2 their total
/// displacements, T1 and T2 the nodes' rotation matrices): node 2's translation less node 1's
/// translation and the turn of the initial chord by node 1's rotation, and the rotation vector of
/// node 2 relative to node 1.
void link_deformation(const double* X1, const double* X2, const double* U1, const double* U2,
                      const double* T1, const double* T2, double* D);
/// T (3 x 3, rows the unit axes) of the segment X1-X2. "*** ERROR IN Mk_CoRo_T ***", IERR := -1.
void Mk_CoRo_T(const double* X1, const double* X2, double* T, int LPU, int& IERR);
/// Condenses the system onto the retained dofs; ESKEL, TFLE and S0 of the exchange work array.
/// "*** ERROR IN VRKL2S ***", IERR := -1.
void VRKL2S(std::int32_t* IWL, double* RWL, std::int32_t* IWX, double* RWX, int LPU, int& IERR);
/// The factorisation and reduction of the load vector that VRKL2S makes, for the interior equations
/// only: what a back-substitution with the support points held reads (skyline solver). No
/// condensed matrix or vectors, nothing into an exchange work array. "*** ERROR IN VRKL2S ***".
void factor_held_supports(std::int32_t* IWL, double* RWL, int LPU, int& IERR);
/// After factor_held_supports: the support points' columns of SYSSTF condensed as VRKL2S leaves
/// them, so that a later back-substitution with moving support points finds the whole factor.
/// "*** ERROR IN VRKL2S ***", IERR := -1.
void complete_condensation(std::int32_t* IWL, double* RWL, int LPU, int& IERR);
/// Displacement increments DU from the prescribed support-point increments PRESC, the part of the
/// sub-model's own load scaled by FAC. "*** ERROR IN VRKL2S ***", IERR := -1.
void VRKS2L(std::int32_t* IWL, double* RWL, const double* PRESC, double FAC, int LPU, int& IERR);
/// Support-point forces into SuSint and the exchange array's TFLE. "*** ERROR IN VRK_Sint ***".
void VRK_Sint(std::int32_t* IWL, double* RWL, std::int32_t* IWX, double* RWX, int LPU, int& IERR);
/// SUSINT := the sums of the element end forces TFLE at each support point.
void vrk_mksint(double* SUSINT, const double* TFLE, const std::int32_t* MPEVEC, const std::int32_t* MNPC,
                const std::int32_t* MPMNPC, int NNPSUP, int NNP, const std::int32_t* MELNP,
                const std::int32_t* MNELNP, int MXELNP);

// ---- co-rotated frame and state update ----

/// Every 3-vector of NG groups of N values of V := T v (IOP 1) or T' v (IOP 2).
/// Framed "*** ERROR IN VRK_Trans1 ***", IERR decremented.
void VRK_Trans1(double* V, const double* T, int N, int NG, int IOP, int LPU, int& IERR);
/// Deformational increments of the support points: USUP := USUPPR + TRANSI DU without the rigid-body
/// part, DUSUP := USUP - USUPPR, USUPPR := USUP. Framed "*** ERROR IN VRK_Trans2 ***", IERR - 1.
void VRK_Trans2(const double* DU, const double* TRANSI, double* USUPPR, double* USUP, double* DUSUP, double L,
                int NNPSUP, int LPU, int& IERR);
/// Removes the translation and rigid rotation of the chord (length L) from the increments D1, D2
/// and the totals U1, U2 of the two support points and turns the totals into the new chord frame.
/// L below 1e-10 or a degenerate frame: "*** ERROR IN VRK_CoTran ***", IERR := -1.
void VRK_CoTran(double* D1, double* D2, double* U1, double* U2, double L, int LPU, int& IERR);
/// T := the current frame of the co-rotated beam from its initial frame TRANS0, initial ends X1, X2,
/// end rotations TROT1, TROT2 and total end displacements U1, U2. Framed "VRK_Trans1" error.
void VRK_NewFrame(const double* TRANS0, const double* X1, const double* X2, const double* TROT1,
                  const double* TROT2, const double* U1, const double* U2, double* T, int LPU, int& IERR);
/// U += DU, TCOORD += the translations of DU, nodal rotations advanced by DU.
/// "*** ERROR IN VRKUpdSys ***", IERR := -1.
void VRKUpdSys(std::int32_t* IWL, double* RWL, int LPU, int& IERR);
/// "**Update**" of every shell and line spring; link-beam forces from the totals.
/// "*** ERROR IN VRKELM ***", IERR := -1.
void VRKELM(std::int32_t* IWL, double* RWL, std::int32_t* IWX, double* RWX, int LPU, int& IERR);
/// Initial element frames of the co-rotated formulation: none needed.
void VRK_Ini_LocCoo(std::int32_t* IWL, double* RWL, int LPU, int& IERR);

// ---- stiffness and update calls of a beam ----

/// Condensed stiffness, out-of-balance force and load increment into the exchange work array.
/// "*** ERROR IN VRKGlStf ***", IERR := -1 (also for a sub-model without exactly two support points).
void VRKGlStf(std::int32_t* IWL, double* RWL, std::int32_t* IWX, double* RWX, int LPU, int& IERR);
/// The history record of shell IEL of a sub-model's own model (IWL/RWL), null for an element that is
/// no shell or has no record.
const double* submodel_shell_history(std::int32_t* IWL, double* RWL, int IEL);
/// Update: increment pass with the deformational support-point increments, LocItr local
/// iterations, new frame and support forces into the exchange work array.
/// "*** ERROR IN VRK_Retrack ***", IERR := -1.
void VRK_Retrack(std::int32_t* IWL, double* RWL, std::int32_t* IWX, double* RWX, int LPU, int& IERR);
/// One increment with the support-point increments PRESC. "*** ERROR IN VRKINC ***", IERR := -1.
void VRKINC(std::int32_t* IWL, double* RWL, std::int32_t* IWX, double* RWX, const double* PRESC, int LPU,
            int& IERR);
/// One local iteration with the support points held. "*** ERROR IN VRKITR ***", IERR := -1.
void VRKITR(std::int32_t* IWL, double* RWL, std::int32_t* IWX, double* RWX, int LPU, int& IERR);

// ---- result arrays ----

/// "**Final Update**" of every shell and line spring, into TNPRES, TELRES and TELRES2.
/// "*** ERROR IN VRK_RESULT ***", IERR := -1.
void VRK_RESULT(std::int32_t* IWL, double* RWL, int LPU, int& IERR);
/// The columns of TNPRES of channels 1 .. NNPRES := 0.
void Clr_NpRes(double* TNPRES, const std::int32_t* MNPRES, int NNP, int NNPRES);
/// Nodal maxima of the result records R of element IEL.
void Elres2Nod(int IEL, const double* R, const std::int32_t* MNPC, const std::int32_t* MPMNPC, double* TNPRES,
               const std::int32_t* MNPRES, int NNP, int NNPRES, int LPU, int& IERR);
/// Element results of the channels listed in MELRES, per connectivity position.
void Sto_ElRes3(int IEL, const double* R, const std::int32_t* MELTYP, const std::int32_t* MPMNPC,
                double* TELRES, const std::int32_t* MELRES, int NWMNPC, int NELRES, int LPU, int& IERR);
/// Crack results of line spring IEL from its history HIST into TELRES2.
void LS_ElmRes(int IEL, const double* HIST, const std::int32_t* MPMNPC, int NWMNPC, double* TELRES2,
               int NELRES2);

} // namespace zerin
