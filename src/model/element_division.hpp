// Division of ZEF beams into pieces (REFINE records): new nodes and elements with their external
// numbers, imperfection shape and groups of the pieces, and the per-element data and distributed
// loads handed from each parent to its children.
#pragma once

#include <cstdint>

#include "model/zef_structure.hpp"
#include "platform/views.hpp"

namespace zerin {

/// REFINE records: MELDIV := pieces per element (1 when not divided).
void ZEFZON(const RecordStore& S, int NEL, std::int32_t* MELDIV, const std::int32_t* MELEX, int LPU,
            int& IERR);
/// Divides every type-15 element with MELDIV > 1; NNP and NEL are raised by NNPZON and NELZON.
/// MELECC holds internal eccentricity numbers; ECC has NWECC reals per eccentricity.
void REZONE(int& NNP, int& NEL, int MXELNP, std::int32_t* MPARNT, std::int32_t* MNPC, std::int32_t* MPMNPC,
            std::int32_t* MELTYP, const std::int32_t* MELLOC, std::int32_t* MELECC, std::int32_t* MELIMP,
            std::int32_t* MELEX, std::int32_t* MNPEX, std::int32_t* MNELNP, std::int32_t* MELNP,
            const std::int32_t* MELDIV, const double* ZLOC, double* TCOORD, const double* ECC, int NWECC,
            int NELZON, int NNPZON, std::int32_t* MIMPTY, double* TIMPER, int IADDEX, std::int32_t* MEXIMP,
            int NIMPG, int LPU, int& IERR);
/// Every entry >= 1 of LIST(1..N) becomes MAP(entry); entries below 1 become 0.
void INDMAP(int N, std::int32_t* LIST, const std::int32_t* MAP);
/// From the last element down, every element with a parent gets a copy of its parent's NV reals.
void ZONPRR(int NEL, const std::int32_t* MPARNT, double* A, int NV);
/// From the last element down, every element with a parent (MPARNT > 0) takes its parent's IARR.
void ZONPRP(int NEL, Ref1<const std::int32_t> MPARNT, Ref1<std::int32_t> IARR, int LPU, int& IERR);
/// Spreads each divided beam's line loads over its pieces (linear load along the parent);
/// DLOAD has rows of 6*NELLOA reals per load case, TSCRA the parents' end points, IFLAG NEL words.
void ZonLoa2(int NEL, int NLDCS, const std::int32_t* MPARNT, double* DLOAD, int NELLOA, const double* TSCRA,
             std::int32_t* IFLAG, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
             const std::int32_t* MELECC, const double* TCOORD, const double* ECC, int NWECC, int LPU,
             int& IERR);
/// Copies every parent's six load values to its children in every load case.
void ZONDLC(int NEL, int NLDCS, const std::int32_t* MPARNT, double* DLOAD, int NELLOA);

} // namespace zerin
