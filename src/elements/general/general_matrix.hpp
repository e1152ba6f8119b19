// The general matrix element (type 70): any number of nodes joined by a stiffness matrix and nodal
// loads given directly as 6 x 6 blocks (AMDSTIFF rows) and 6-vectors (AMDLOAD rows) of a material of
// type 7. The element stays linear: its stiffness is assembled from the blocks in element axes, its
// forces are the stiffness times the displacements. Element axes are global (MELLOC 0) or the rows
// of the RNTRAN entry MELLOC names.
//
// Data read: MNPC/MPMNPC (nodes), MELMAT, MATYP, TMAPA (word 1 the node count, word 3 the number R of
// matrix parts, words 4..3+R the first MPTAMD entry of each part and word 4+R the entry after the
// last, word 12+4(j-1) the kind of part j: 1 stiffness, 4 loads), MPTAMD, TAMD (rows of MXCATP
// reals: stiffness rows kind, reference, I, J, 6006, 36 values by columns; load rows kind, reference,
// k, load case, count, values), MELPAS, MELLOC, RNTRAN; written: ESKEL (at MPESEL), TDULE, TULE,
// TDFLE, TFLE (at MPEVEC), DREAC, CLOADI. Scratch lives in local buffers (never booked), so nothing
// here books or releases work-space arrays.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Element routine of the general matrix element: answers "**Calculate stiffness**", "**Recall
/// stiffness**", "**Full increment**", "**Transfer nodal loads**", "**Update totals**" and
/// "**Internal forces**"; any other word is reported and ignored.
void GEMAEL(std::int32_t* IW,        // inout work array
            double* RW,              // inout real view of the work array
            std::string_view CINSTR, // in  instruction word (leading characters compared)
            int IEL,                 // in    element number, internal
            int ISW,                 // in    switch of "**Update totals**" (0: add force increments)
            int& NEDOF,              // out   element dofs, 6 per node
            double* A,               // inout stiffness NEDOF x NEDOF (global axes), step factor, or
                                     //       per-node force vector (6 per node), by instruction
            int LPU,                 // in    listing unit
            int& IERR);              // inout error word, decremented on a fault

/// Stiffness: forms the element matrix, keeps it in ESKEL (element axes) and returns it in global
/// axes in EK (NEDOF x NEDOF).
void GEMA01(std::int32_t* IW, double* RW, int IEL, int& NEDOF, double* EK, int LPU, int& IERR);
/// Full increment: element displacement increments from DU into TDULE (element axes), force
/// increments TDFLE := K TDULE, and the force increments added to DREAC in global axes.
void GEMA03(std::int32_t* IW, double* RW, int IEL, int LPU, int& IERR);
/// Nodal loads: adds the element's AMDLOAD vectors (turned to global axes) to CLOADI.
void GELM01(std::int32_t* IW, double* RW, int IEL, int LPU, int& IERR);
/// Update of totals with step factor S: TDULE, TDFLE scaled; TULE += TDULE; TFLE += TDFLE (ISW 0)
/// or TFLE := K TULE (otherwise).
void GEMA05(std::int32_t* IW, double* RW, int IEL, int ISW, double S, int LPU, int& IERR);
/// Internal forces: the element's total forces TFLE in global axes added to FNOD (6 per node).
void GEMAIF(std::int32_t* IW, double* RW, int IEL, double* FNOD, int LPU, int& IERR);

/// Builds the element matrix EK (element axes, NEDOF x NEDOF) from the stiffness rows of material
/// MAT; a later row for the same block replaces the earlier one; a passive element keeps EK.
void GEMA11(std::int32_t* IW, double* RW, int IEL, int MAT, int N, double* EK, int LPU, int& IERR);
/// Adds the load rows of material MAT, turned by TRANS' to global axes, to CLOADI.
void GEMA41(std::int32_t* IW, double* RW, int IEL, int MAT, int N, const double* TRANS, int LPU, int& IERR);
/// T (3 x 3, rows the element axes) of axis system LOC and TRANS = diag(T, T) (6 x 6, by columns);
/// identities when LOC is 0.
void GEMAT1(std::int32_t* IW, double* RW, int LOC, double* T, double* TRANS);
/// EK := Q' EK Q on every node's 6 dofs, Q = TRANS: an element-axes matrix to global axes.
void GEMAT2(int NEDOF, int N, const double* TRANS, double* EK, int LPU, int& IERR);
/// VOUT := VIN, then each node's first 6 values become TRANS v (IOP 1) or TRANS' v (IOP 2).
void GEMATV(int N, int NDPN, const double* TRANS, const double* VIN, double* VOUT, int IOP, int LPU,
            int& IERR);

} // namespace zerin
