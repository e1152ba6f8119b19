// The full increment of a pass: the solution turned into nodal displacement increments DU, element
// end displacement increments DUL (element axes), end force increments TDFLE and reaction
// increments DREAC, element by element.
#pragma once

#include <cstdint>

namespace zerin {

/// Element increments of pass ITER from the solution DR. IUNREP is the driver's repetition count,
/// IUNLFL is set to -1 when a yielding point unloaded (a repetition is asked for), else 0.
/// IERR receives the absolute value of a failed child's error.
void DFUL(std::int32_t* IW, double* RW, int ITER, int IUNREP, int& IUNLFL, int& IERR);
/// Turns the nodal 6-vector V (and W when not null) between the node's own axes T (3 x 3, rows the
/// node's axes in global components) and global axes: IOP 1 global to node axes, 2 node to global.
void TSGV01(const double* T, double* V, double* W, int IOP, int LPU, int& IERR);
/// Global to local element vector of element IEL, 6 per node: the node eccentricities are added
/// (translation + E * rotation) and every 3-vector is turned into the element axes.
void TGLVEC(int IEL, const int* MPMNPC, const int* MELECC, const double* ECC, const double* TROT,
            const double* VIN, double* VOUT, int LPU, int& IERR);

/// Unloading check of nonlinear spring IEL (types 48, 49, 491) in the predictor: every dof with a
/// curve material is tested (SPUNL1) with its increment of DUL (end 2 minus end 1 for a two-node
/// spring) times DRMIN and its total deformation from UL; IUNLO := 1 when one unloads.
void SPUNLO(int IEL, int ITYP, const double* DUL, double DRMIN, const int* MELMAT, const int* MATYP,
            const double* TMAPA, int MXMAPR, double* ELHIST, const int* MPELHI, const double* UL, int& IUNLO,
            int LPU, int& IERR);
/// Passes the reaction increments of the NLDP dependent nodes (MTCEQ: slave node, master element,
/// six dof flags) to their master dofs: each flagged dof takes the next constraint equation and
/// adds its value times the equation's coefficients to DREAC at the masters. More flagged dofs than
/// NCEQ equations are reported; IERR -1.
void REACSL(int NLDP, const int* MTCEQ, int NNP, const int* MADOF, int NCEQ, const int* MPMCEQ,
            const int* MMCEQ, const double* TTCC, const int* MNT, const double* TROT, double* DREAC, int LPU,
            int& IERR);

} // namespace zerin
