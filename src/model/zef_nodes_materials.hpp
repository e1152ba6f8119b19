// ZEF node and material records: nodes with their boundary codes, the material table.
// Every reader follows the pattern of model/zef_structure.hpp (ZefRecords): it zeroes what it
// fills, walks its record kinds in a fixed order and stops at the first bad record with its
// "*** ERROR IN <name> ***" line, the detail and IERR = -1.
#pragma once

#include <array>

#include <cstdint>
#include <string>

#include "model/zef_structure.hpp"

namespace zerin {

/// NODE records into MNPEX, TCOORD (3 per node) and NBOUN (6 per node). IDOUB 1: a repeated number
/// with the same coordinates (within 1e-10) is a separate node with MNPEX = -position.
void ZEFNOD(const RecordStore& S, int NNP, std::int32_t* MNPEX, double* TCOORD, std::int32_t* NBOUN,
            int IDOUB, int LPU, int& IERR);
/// Value positions in a MATERIAL record of the parameters E, Poisson's ratio, yield stress, density.
inline constexpr std::array<int, 4> kMaterialValues{3, 4, 5, 6};
/// The first reason why the current material record of R cannot be used, "" when it can: a value
/// that is no finite number, a Young's modulus not above 0 or a Poisson's ratio not above -1 (no
/// positive shear modulus) of an elastic or elastic-plastic material (types 10 and 1), a yield
/// stress not above 0 of an elastic-plastic one, whose hinges and fibres yield at it, a negative
/// density; then any of them outside the physical range of its kind (common/value_ranges.hpp).
std::string
material_fault(ZefRecords& r,     // in    the reader at the material's record
               int TYPE,          // in    material type
               const double* PAR, // in    parameters: 1 E, 2 Poisson's ratio, 3 yield stress,
                                  //       4 density
               std::array<int, 4> POS = kMaterialValues); // in  their value positions in the record
/// ZEF material records (ELASTIC, SPRIDIAG, SPRIFULL, HYPELAST, ELPLCURV, AMATRIX, LSMAT, MATERIAL)
/// into MEXMAT, MATYP and TMAPA (MXMAPR per material).
void ZEFMAT(const RecordStore& S, int NMA, int MXMAPR, std::int32_t* MEXMAT, std::int32_t* MATYP,
            double* TMAPA, int LPU, int& IERR);
/// SESAM material records MISOIEP and MREF of a ZEF model, after the materials already read.
void PROMAT(const RecordStore& S, int NMA, int MXMAPR, std::int32_t* MEXMAT, std::int32_t* MATYP,
            double* TMAPA, int LPU, int& IERR);
/// MEXMAT(1..NTHERM) := the numbers of the THERMPAR records.
void GTEXMA(const RecordStore& S, int NTHERM, std::int32_t* MEXMAT, int LPU, int& IERR);

} // namespace zerin
