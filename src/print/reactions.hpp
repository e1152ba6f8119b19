// Support reactions of the current state: the reaction 6-vector of every support node, their
// totals (also per pile and pile tip), the base shear and overturning moment of the applied loads
// and the direction of the base shear, printed on the listing and kept as named values of MSTRU
// ("ReacXdir", "ReacYdir", "ReacZdir", "BShearGL", "OVTMOMGL", "AppXdir", "AppYdir", "AppZdir",
// "iDirBSGL"); and the table of support nodes with their offsets from the supports' mean position.
// A support node has a boundary code 1, 2 or 5 (5: held by a spring to ground or a spudcan).
#pragma once

#include <cstdint>

namespace zerin {

/// The model and state arrays the support reactions are formed from.
struct ReactionState {
    const double* CLOADT = nullptr;       // 6 applied loads per node
    const double* REAC = nullptr;         // 6 nodal forces per node
    int NNP = 0;                          // nodes
    const std::int32_t* MNPEX = nullptr;  // external node numbers
    const double* CUMDLO = nullptr;       // 6 distributed load intensities per element
    int NEL = 0;                          // elements
    const std::int32_t* MNPC = nullptr;   // element nodes
    const std::int32_t* NPSO = nullptr;   // nodes in the order of their external numbers
    int NPILE = 0;                        // piles
    const std::int32_t* MPILEX = nullptr; // external pile numbers (NPILE)
    const std::int32_t* MNP2PI = nullptr; // pile number per node (negative at a tip); may be null
    const std::int32_t* MELECC = nullptr; // eccentricity number per element node
    const std::int32_t* MELNP = nullptr;  // elements of each node, MXELNP per node
    const std::int32_t* MELTYP = nullptr; // element types
    const std::int32_t* MNELNP = nullptr; // elements per node
    const std::int32_t* MPEVEC = nullptr; // first TFLE word of each element
    const std::int32_t* MPMNPC = nullptr; // first MNPC word of each element (NEL + 1)
    int MXELNP = 0;                       // rows of MELNP
    const std::int32_t* NBOUN = nullptr;  // 6 boundary codes per node
    const double* ECC = nullptr;          // eccentricity matrices, 9 per entry
    int NECC = 0;                         // eccentricities
    const double* TFLE = nullptr;         // element end forces
    const double* TROT = nullptr;         // element axes, 9 per element
    const double* TCOORD = nullptr;       // 3 coordinates per node
};

/// Computes, prints (LUNIT > 5 only) and stores the support reactions, base shear and overturning
/// moment of state S: the named values into the structure record MSTRU, the sums per pile into PILREA
/// (6 per pile, cleared by the caller). IERR := -1 when "Z_OVTMOM" cannot be read or the applied-load
/// sum fails.
void Pri_Reac(const ReactionState& S, std::int32_t* MSTRU, double* PILREA, int LUNIT, int& IERR);
/// Reaction 6-vector R of support node N: REAC - CLOADT on its held degrees of freedom, less the
/// forces of its springs to ground (types 18, 48) and spudcans (181) on the code-5 ones.
void Reac_ElmEnd(int N, const std::int32_t* MNELNP, const std::int32_t* MELNP, const std::int32_t* MELTYP,
                 const std::int32_t* MELECC, const double* TFLE, const std::int32_t* MPEVEC,
                 const std::int32_t* NBOUN, const double* CLOADT, const double* ECC, const double* TROT,
                 const double* REAC, double* R, int NECC, int MXELNP, const std::int32_t* MPMNPC, int LUNIT,
                 int& IERR);
/// Sums of the applied loads (nodal loads and beam distributed loads at their midpoints): the
/// shear pair, the moment pair about horizontal axes at level ZREF and the applied triple.
void Reac_Util01(const double* CLOADT, int NNP, const double* CUMDLO, int NEL, const std::int32_t* MELTYP,
                 const std::int32_t* MPMNPC, const std::int32_t* MNPC, const double* TCOORD,
                 const std::int32_t* MELECC, const double* ECC, double ZREF, double* SHEAR, double* MOMENT,
                 double* APPLIED, int LUNIT, int& IERR);
/// Adds N point loads (first three of 6 per point) at points XYZ (3 per point) to the sums.
void Reac_PtLoads(int N, const double* XYZ, const double* LOADS, double ZREF, double* SHEAR, double* MOMENT,
                  double* APPLIED);
/// Support nodes: NPREAC := their number. MODE 0 adds their coordinates to X, Y, Z and, with at
/// least two, divides by the number (the caller sets X, Y, Z to 0.0 first); MODE 1 fills REACNP with
/// 4 reals per support node: the node number and its coordinates minus (X, Y, Z).
void Reac_Nodes(int NNP, const std::int32_t* NBOUN, int& NPREAC, double* REACNP, const double* TCOORD,
                int MODE, double& X, double& Y, double& Z);
/// True when one of the six codes is 1, 2 or 5.
bool is_support(const std::int32_t* CODES);

/// Pri_Reac on the arrays of the work space (the piles' arrays when there are piles).
void Pri_Reac_Work(std::int32_t* IW, double* RW, int LUNIT, int& IERR);

} // namespace zerin
