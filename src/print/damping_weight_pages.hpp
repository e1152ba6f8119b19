// Short pages of the input echo: element dampers, weight packages, magnets, acceleration fields and
// the occurrences (timed events) of the turbine controls. Codes without a text are skipped; stored
// references that would reach outside their arrays are errors naming the record and the value.
#pragma once

#include <cstdint>

namespace zerin {

/// Element dampers in external order: type text, damped dofs and, when any is set, the dependency
/// flags. An undefined damping type prints "*** ERROR IN PRIEDA ***" with the type, decrements IERR
/// and ends the page.
void PRIEDA(int NEL,                   // in    elements
            const std::int32_t* MELEX, // in    external element numbers
            const std::int32_t* MELSO, // in    rank -> internal element
            int MxSprDmp,              // in    reals per element in SPRDMP
            const double* SPRDMP,      // in    damper record per element
            int LPU,                   // in    listing unit
            int& IERR);                // inout error count
/// Weight packages of kind 1 and weight type 10 to 13, activated or not. The title is printed even
/// without such a package.
void PRIWGT(int nWghPack,               // in    packages
            int MxWghtPr,               // in    reals per package
            const double* WGHTDATA,     // in    packages
            const std::int32_t* MNPEX,  // in    external node numbers
            int NNP,                    // in    nodes
            const std::int32_t* MEXHST, // in    external history numbers
            int NTHIST,                 // in    histories
            int LPU,                    // in    listing unit
            int& IERR);                 // inout error count
/// The arrays the magnet page reads.
struct MagnetModel {
    int nMag = 0;
    const std::int32_t* MPMAGDAT = nullptr; // magnet -> first word of its entry in TMAGDAT
    const double* TMAGDAT = nullptr;
    int NwMagDat = 0;                     // words of TMAGDAT
    const std::int32_t* MEXMAG = nullptr; // external magnet numbers
    const std::int32_t* MNPEX = nullptr;  // external node numbers
    int NNP = 0;
    int nControl = 0, MxCtrlPr = 0;
    const double* CTRLDATA = nullptr;     // control records
    const std::int32_t* MEXHST = nullptr; // external history numbers
    int NTHIST = 0;
};
/// Magnets in stored order: the wheels of a dual wheel magnet (type 11), then the dependency (fixed
/// torque or controlled; a controlled magnet whose control has sub-type 2 prints its load scenario).
/// A position outside TMAGDAT or a reference outside its list is an error (IERR decremented, the
/// magnet left out).
void PRIMAG(const MagnetModel& M, int LPU, int& IERR);
/// Acceleration fields: title always; one row per load case whose field is of type 2.
void PRIAFL(int nAccFld,                  // in    fields
            const std::int32_t* MACCF_LC, // in    field per load case (0 none)
            const double* ACCFIELD,       // in    fields
            int MxAccFld,                 // in    reals per field
            int NLDCS,                    // in    load cases
            int LPU,                      // in    listing unit
            int& IERR);                   // inout error count
/// Occurrences of the active occurrence number IACTOC whose type is 2 (nothing when IACTOC < 1).
void PRIOCC(int nOccurs,          // in    records
            int IACTOC,           // in    active occurrence number
            const double* OCCURS, // in    records
            int MxOccPr,          // in    reals per record
            int LPU,              // in    listing unit
            int& IERR);           // inout error count (never changed)

} // namespace zerin
