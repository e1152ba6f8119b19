// The shell sub-model records of the main input: SUBSHELL (an element that gets a sub-model, with
// its parameters), VRK_LOAD (a load on a sub-model) and the eight mesh records that set the mesh
// divisions of each element (MESHPR, five words per element), with the model phase's entries.
#pragma once

#include <cstdint>

#include "input/record_cursor.hpp"
#include "platform/views.hpp"

namespace zerin {

struct ModelPhase;

/// Local iterations a sub-model makes in each update by default under the main analysis's
/// equilibrium iterations (none without them).
inline constexpr int kSubmodelLocalIterations = 2;

/// Reads the SUBSHELL and VRK_LOAD records into MELSUB, TELSUB and VRKLOA (after the research
/// warning on the screen). Records beyond the booked rows or columns, an unknown element, an
/// element type without a sub-model form and a load on an element without SUBSHELL are refused.
/// When the main analysis iterates, a sub-model makes its local iterations by default and one
/// given none is refused (it cannot follow the iterations). IERR := -1 on failure.
void PROVRK(const RecordStore& R,            // in    stored input records
            int NEL,                         // in    elements of the main model
            Ref1<std::int32_t> MELSUB,       // out   NELSUB internal element numbers
            Ref1<const std::int32_t> MELEX,  // in    NEL external element numbers
            Ref1<const std::int32_t> MELTYP, // in    NEL element types
            int ITMAX,                       // in    equilibrium iterations of the main analysis a step
            int NELSUB,                      // in    sub-models booked
            int MxVRKLoa,                    // in    doubles per load entry
            int nVRKLoa,                     // in    load entries booked
            Ref1<double> VRKLOA,             // out   nVRKLoa entries of MxVRKLoa doubles (empty without)
            int MXESUB,                      // in    parameters per sub-model
            Ref1<double> TELSUB,             // out   NELSUB rows of MXESUB parameters
            int LPU,                         // in    listing unit
            int& IERR);                      // out   -1 on failure
/// Mesh parameters of every element: PRMESH, then ZONPR2 when elements were generated from parents.
/// Reads NEL, NELZON and the arrays by name. IERR decreased on failure.
void VRKPAR(std::int32_t* IW, double* RW, const RecordStore& R, std::int32_t* MSTRU, int LPU, int& IERR);
/// Defaults of MESHPR (A tube divisions, B - 1 beam divisions, C and D plate divisions), then the
/// mesh records in their fixed order. IERR := -1 at the first bad record.
void PRMESH(const RecordStore& R,       // in    stored input records
            std::int32_t* MESHPR,       // out   5 words per element
            int NEL,                    // in    elements
            const std::int32_t* MELEX,  // in    external element numbers
            const std::int32_t* MELTYP, // in    element types
            const std::int32_t* MELGEO, // in    cross-section of each element (0: none)
            int A, int B, int C, int D, // in    default divisions
            const std::int32_t* MGETYP, // in    section type of each cross-section
            int LPU,                    // in    listing unit
            int& IERR);                 // out   -1 on failure
/// Elements generated from a parent (MPARNT not 0) take the NW words of their parent's MESHPR.
void ZONPR2(int NEL, const std::int32_t* MPARNT, std::int32_t* MESHPR, int NW);

/// The model phase's entries.
void PROVRK_phase(ModelPhase& M);
void VRKPAR_phase(ModelPhase& M);

} // namespace zerin
