// ZEF element data records: end fixations, flooding, masses, eccentricities, local systems,
// node transformations, and imperfection groups.
// Every reader follows the pattern of model/zef_structure.hpp (ZefRecords): it zeroes what it
// fills, walks its record kinds in a fixed order and stops at the first bad record with its
// "*** ERROR IN <name> ***" line, the detail and IERR = -1.
#pragma once

#include <cstdint>

#include "model/zef_structure.hpp"
#include "platform/views.hpp"

namespace zerin {

/// BEAMHING records: six-digit end-fixation codes of beam ends into MELFIX (parallel to MNPC).
void ZEFFIX(const RecordStore& S, int NWMNPC, int NEL, Ref1<const std::int32_t> MELEX,
            Ref1<const std::int32_t> MPMNPC, Ref1<const std::int32_t> MELTYP, Ref1<std::int32_t> MELFIX,
            int LPU, int& IERR);
/// FLOODED records into MELFLD (1 flooded).
void ZEFFLD(const RecordStore& S, int NEL, const std::int32_t* MELEX, std::int32_t* MELFLD, int LPU,
            int& IERR);
/// NODEMASS records into TNMASS (6 per node, added up) and ADDMBEAM records into ADMA (3 per element).
void ZEFMAS(const RecordStore& S, int NNP, const std::int32_t* MNPEX, double* TNMASS, int NEL, double* ADMA,
            const std::int32_t* MELEX, int LPU, int& IERR);
/// NECC ECCENT records into MEXECC and ECC (NW reals each, offset in 1-3).
void ZEFECC(const RecordStore& S, int NECC, std::int32_t* MEXECC, double* ECC, int NW, int LPU, int& IERR);
/// NLC UNITVEC records into MEXLOC, ZLOC and NTRANS NODTRANS records into MEXTRA, RNTRAN.
void ZEFTRA(const RecordStore& S, int NLC, std::int32_t* MEXLOC, double* ZLOC, int NTRANS, double* RNTRAN,
            std::int32_t* MEXTRA, int LPU, int& IERR);
/// GIMPER groups into MEXIMP, MIMPTY, TIMPER (5 each) and GELIMP assignments into MELIMP.
void ZEFIMP(const RecordStore& S, int NIMPG, Ref1<std::int32_t> MEXIMP, Ref1<std::int32_t> MIMPTY,
            Ref1<double> TIMPER, Ref1<const std::int32_t> MELEX, Ref1<std::int32_t> MELIMP, int NEL, int LPU,
            int& IERR);

/// The imperfection groups: external numbers, shapes and parameters of NIMPG group slots.
struct ImperfectionGroups {
    int NIMPG;            // group slots
    std::int32_t* MEXIMP; // external group numbers
    std::int32_t* MIMPTY; // shape per group
    double* TIMPER;       // 5 parameters per group
};

/// The structure whose members PROBAN bows: elements, nodes, their connectivity and axes.
struct BowStructure {
    int NEL;                    // elements
    int NNP;                    // nodes
    const std::int32_t* MELLOC; // internal local system per element
    int MXELNP;                 // slots per node of MELNP
    const std::int32_t* MNPC;   // element nodes
    const std::int32_t* MPMNPC; // first MNPC position of each element
    const double* ZLOC;         // local-system vectors, 3 each
    const std::int32_t* MELTYP; // element types
    const std::int32_t* MELECC; // internal eccentricity per element node
    double* TCOORD;             // node coordinates (bowed nodes move)
    const double* ECC;          // eccentricities, 9 reals each
    const std::int32_t* MNELNP; // elements per node
    const std::int32_t* MELNP;  // elements of each node, MXELNP slots
    const std::int32_t* MELEX;  // external element numbers, for messages
};

/// BANANA record (the first only): the member-bow group 1000001 in the first free group slot; the
/// nodes of every multi-element member are moved onto a half-sine bow, and single straight beams
/// without a group get the bow group. MELECC holds internal eccentricity numbers.
void PROBAN(const RecordStore& S,
            const ImperfectionGroups& G, // inout the group slots
            const BowStructure& M,       // inout the structure (TCOORD: bowed nodes move)
            std::int32_t* MELIMP,        // inout group per element
            std::int32_t* IFLAG,         // ws    NEL element flags
            std::int32_t* IWORK,         // ws    NNP + 2*NEL words
            int LPU, int& IERR);

} // namespace zerin
