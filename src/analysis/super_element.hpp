// Super-element generation: in a super-element run the whole model's linear stiffness is
// assembled, condensed onto the retained degrees of freedom (boundary code 4) and written on the
// listing as a super-element: a table of the super nodes, an "AMATRIX" record and one "AMDSTIFF"
// record per pair of super nodes, which a later run reads as a general matrix element.
#pragma once

#include <cstdint>
#include <vector>

namespace zerin {

/// The most super nodes one super-element holds.
inline constexpr int kMaxSuperNodes = 1000;

/// Super-element generation run: stiffness of every element, condensation onto the retained
/// equations and the super-element written on the listing. Books and releases TSCRA2.
void SUBSTR(std::int32_t* IW, double* RW, int& IERR);

/// Super-node list: the external numbers of the nodes with a 4 among their six NBOUN codes, in node
/// order, into LIST (capacity MAXN); NSUP := their count. IERR := -1 (nothing beyond MAXN written)
/// when there are more than MAXN.
void SUBNOD(int NNP,                   // in    number of nodes
            const std::int32_t* NBOUN, // in  boundary codes, 6 per node
            const std::int32_t* MNPEX, // in  external node numbers
            int MAXN,                  // in    capacity of LIST
            std::int32_t* LIST,        // out   external numbers of the super nodes
            int& NSUP,                 // out   number of super nodes
            int& IERR);                // out   0, or -1 beyond the capacity

/// Matrix print: heading, super-node table, "AMATRIX" record and one "AMDSTIFF" record (SUBW02) per
/// pair of super nodes i <= j of the condensed matrix S (NR x NR, by columns, NR = 6 NSUP).
void SUBW01(int SUPNR,                // in    super-element number
            int NSUP,                 // in    number of super nodes
            const std::int32_t* LIST, // in   their external numbers
            const double* S,          // in    condensed matrix NR x NR
            int NR,                   // in    its order
            int NDPN,                 // in    dofs per node (6)
            int LPU,                  // in    listing unit
            int& IERR);               // inout decremented on a write failure

/// Writes one "AMDSTIFF" record: the record word 41, SUPNR, I, J, NDPN x 1001 and the NDPN x NDPN
/// block B by columns. IERR := -1 on a write failure.
void SUBW02(const double* B, int SUPNR, int I, int J, int NDPN, int LPU, int& IERR);

} // namespace zerin
