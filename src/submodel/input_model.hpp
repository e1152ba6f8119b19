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
/// The main model's arrays a one-element sub-model is copied from.
struct MainModelArrays {
    const std::int32_t* MELMAT = nullptr; // material of each element
    const double* TMAPA = nullptr;        // material parameters
    const std::int32_t* MELGEO = nullptr; // section of each element
    const double* TCRGEO = nullptr;       // section values
    const std::int32_t* MNPC = nullptr;   // element nodes
    const std::int32_t* MPMNPC = nullptr; // first MNPC word of each element
    const std::int32_t* MNPEX = nullptr;  // external node numbers
    const std::int32_t* MELEX = nullptr;  // external element numbers
    const std::int32_t* MGETYP = nullptr; // section types
    const double* TCOORD = nullptr;       // 3 coordinates per node
    const std::int32_t* MELTYP = nullptr; // element types
    const std::int32_t* MEXECC = nullptr; // external eccentricity numbers
    const double* ECC = nullptr;          // eccentricities
    const std::int32_t* MELECC = nullptr; // eccentricity of each element node
    const double* ZLOC = nullptr;         // local systems
    const std::int32_t* MEXLOC = nullptr; // external local-system numbers
    const std::int32_t* MELLOC = nullptr; // local system of each element
    const std::int32_t* MELIMP = nullptr; // imperfection group of each element
    const double* TIMPER = nullptr;       // imperfection values
    const std::int32_t* MIMPTY = nullptr; // imperfection shapes
    const std::int32_t* MESHPR = nullptr; // mesh parameters of the sub-models
    const double* TELSUB = nullptr;       // sub-model parameters, MXESUB per sub-model
    int MXESUB = 0;
};

/// Fills the one-element model of main element IEL (sub-model ISUB) from the main arrays M; the
/// arrays of the sub-program work space IWS/RWS are booked (VRKMAN). IERR decreased on failure.
void VRK014(std::int32_t* IWS, double* RWS, std::int32_t* MSTRU, int IEL, const MainModelArrays& M, int ISUB,
            int LPU, int& IERR);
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
