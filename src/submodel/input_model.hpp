// The one-element input model of a shell sub-model: the main-model element copied into the
// sub-program work space with its nodes (all six degrees of freedom prescribed), material,
// mid-surface cross-section, eccentricities, local system, imperfection, mesh parameters, sub-model
// parameters and its own VRK_LOAD entries. Arrays of the sub-program work space are reached by name.
#pragma once

#include <cstdint>

namespace zerin {

/// Counts of a one-element model of element type ITYPE in the sub-model store (zero counts for a
/// type without a sub-model form). IERR decreased when a value cannot be stored.
void VRK012(std::int32_t* MSTRU, int ITYPE, int LPU, int& IERR);
/// Fills the one-element model of main element IEL (sub-model ISUB) from the main arrays; the
/// arrays of the sub-program work space IWS/RWS are booked (VRKMAN). IERR decreased on failure.
void VRK014(std::int32_t* IWS, double* RWS, std::int32_t* MSTRU, int IEL, const std::int32_t* MELMAT,
            const double* TMAPA, const std::int32_t* MELGEO, const double* TCRGEO, const std::int32_t* MNPC,
            const std::int32_t* MPMNPC, const std::int32_t* MNPEX, const std::int32_t* MELEX,
            const std::int32_t* MGETYP, const double* TCOORD, const std::int32_t* MELTYP,
            const std::int32_t* MEXECC, const double* ECC, const std::int32_t* MELECC, const double* ZLOC,
            const std::int32_t* MEXLOC, const std::int32_t* MELLOC, const std::int32_t* MELIMP,
            const double* TIMPER, const std::int32_t* MIMPTY, const std::int32_t* MESHPR,
            const double* TELSUB, int MXESUB, int ISUB, int LPU, int& IERR);
/// Cross-section dimensions P of section type ITYPE to mid-surface dimensions, in place: tube
/// (D, D, t) to (D - t, D - t, t); I-section height less half the two flange thicknesses; box height
/// less half the two flange thicknesses and width less the web thickness; others unchanged.
void GEOMID(double* P, int ITYPE);
/// Initial coordinates X_INI and transformation TRANS0 of the sub-model; a beam is moved into its own
/// local system with node 1 at the origin. IERR decreased on failure.
void VRK015(std::int32_t* IWS, double* RWS, int LPU, int& IERR);
/// The VRK_LOAD entries of main element IEL into the sub-model's VRKLOA; NLDCS := the distinct load
/// cases of the whole main table. IERR decreased on failure.
void VRK016(std::int32_t* IWS, double* RWS, std::int32_t* MSTRU, int IEL, int MXVRKLOA,
            const std::int32_t* MELGEO, const std::int32_t* MGETYP, const double* VRKLOA, int NVRKLOA,
            int LPU, int& IERR);

} // namespace zerin
