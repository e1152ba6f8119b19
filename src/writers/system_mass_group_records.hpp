// ZEF records of the local systems (UNITVEC), node transformations (NODTRANS), eccentricities
// (ECCENT), node masses and added masses (NODEMASS, AddmBeam) and element groups (GroupDef).
#pragma once

#include <cstdint>

namespace zerin {

/// UNITVEC records in ascending ID, then NODTRANS records in internal order (ORDER: NLC words).
void ZWRTRA(int NLC, const std::int32_t* MEXLOC, const double* ZLOC, int NTRANS, const std::int32_t* MEXTRA,
            const double* RNTRAN, std::int32_t* ORDER, int LU, int& IERR);
/// ECCENT records of the eccentricities with a non-zero offset, in ascending ID.
void ZWRECC(int NECC, const std::int32_t* MEXECC, const double* ECC, int NWECC, int LU, int& IERR);
/// NODEMASS and AddmBeam records in ascending node and element ID (ORDER: NNP + NEL words).
void ZWRMAS(int NNP, int NEL, const std::int32_t* MNPEX, const std::int32_t* MELEX, const double* TNMASS,
            const double* ADMA, int MXADPR, std::int32_t* ORDER, int LU, int& IERR);
/// Group name and GroupDef records of the groups that have an entry, in internal order.
void ZWrGrup(int NELGRP, const std::int32_t* MPMGRP, const std::int32_t* MMGRUP, const std::int32_t* MPMEGR,
             const std::int32_t* MEGR, const std::int32_t* ICEGR, int MXICEGPR, const std::int32_t* MELEX,
             int LU, int& IERR);
/// Squeezes every run of blanks of TEXT (N <= 256 characters, one per word) to one blank; the freed
/// words at the end become blanks.
void SQZBLK(std::int32_t* TEXT, int N);

} // namespace zerin
