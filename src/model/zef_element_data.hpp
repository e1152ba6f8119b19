// ZEF element data records: end fixations, flooding, masses, eccentricities, local systems,
// node transformations, and imperfection groups.
// Every reader follows the pattern of model/zef_structure.hpp (ZefRecords): it zeroes what it
// fills, walks its record kinds in a fixed order and stops at the first bad record with its
// "*** ERROR IN <name> ***" line, the detail and IERR = -1.
#pragma once

#include <cstdint>

#include "model/zef_structure.hpp"

namespace zerin {

/// BEAMHING records: six-digit end-fixation codes of beam ends into MELFIX (parallel to MNPC).
void ZEFFIX(const RecordStore& S, int NWMNPC, int NEL, const std::int32_t* MELEX, const std::int32_t* MPMNPC,
            const std::int32_t* MELTYP, std::int32_t* MELFIX, int LPU, int& IERR);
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
void ZEFIMP(const RecordStore& S, int NIMPG, std::int32_t* MEXIMP, std::int32_t* MIMPTY, double* TIMPER,
            const std::int32_t* MELEX, std::int32_t* MELIMP, int NEL, int LPU, int& IERR);

} // namespace zerin
