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
/// The model arrays a division of beams reads and extends (room for NELZON more elements and NNPZON
/// more nodes behind the NEL elements and NNP nodes).
struct DivisionArrays {
    int MXELNP = 0;                       // rows of MELNP
    std::int32_t* MPARNT = nullptr;       // out   parent of each element (0: none)
    std::int32_t* MNPC = nullptr;         // element nodes
    std::int32_t* MPMNPC = nullptr;       // first MNPC word of each element
    std::int32_t* MELTYP = nullptr;       // element types
    const std::int32_t* MELLOC = nullptr; // local system of each element
    std::int32_t* MELECC = nullptr;       // internal eccentricity numbers of the element nodes
    std::int32_t* MELIMP = nullptr;       // imperfection group of each element
    std::int32_t* MELEX = nullptr;        // external element numbers
    std::int32_t* MNPEX = nullptr;        // external node numbers
    std::int32_t* MNELNP = nullptr;       // elements per node
    std::int32_t* MELNP = nullptr;        // elements of each node, MXELNP per node
    const std::int32_t* MELDIV = nullptr; // pieces per element
    const double* ZLOC = nullptr;         // local axes
    double* TCOORD = nullptr;             // 3 coordinates per node
    const double* ECC = nullptr;          // eccentricities, NWECC reals each
    int NWECC = 0;
    std::int32_t* MIMPTY = nullptr; // imperfection shapes
    double* TIMPER = nullptr;       // imperfection values
    std::int32_t* MEXIMP = nullptr; // external imperfection group numbers
    int NIMPG = 0;                  // imperfection groups
};

/// Divides every type-15 element with MELDIV > 1; NNP and NEL are raised by at most NNPZON and NELZON.
/// IADDEX is the ID_ADD value the new numbers take.
void REZONE(int& NNP, int& NEL, int NELZON, int NNPZON, const DivisionArrays& D, int IADDEX, int LPU,
            int& IERR);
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
