// The ice load page of the input echo: one block of labelled values per ice load of every load
// case, with the parameters of the ice material's pressure model.
#pragma once

#include <cstdint>

namespace zerin {

/// What the page reads: the ice-load table and the materials.
struct IceEchoData {
    int NLDCS = 0, nIceLoad = 0, NMA = 0, MXMAPR = 0;
    const std::int32_t* MPMPICLO = nullptr; // NLDCS + 1 first ice loads per load case
    const std::int32_t* MPICELOA = nullptr; // first word of every ice load in TICELOAD
    const double* TICELOAD = nullptr;
    const std::int32_t* MEXMAT = nullptr; // external material numbers
    const double* TMAPA = nullptr;        // MXMAPR words per material
};

/// Prints the ice load page. A block that cannot be printed ends the page: IERR := -1 and
/// "*** ERROR IN Pri_IceLoad ***" on the error trace.
void Pri_IceLoad(const IceEchoData& D, // in    ice loads and materials
                 int LPU,              // in    listing unit
                 int& IERR);           // inout -1 on failure
/// Block of one ice load RECORD of load case LC. An ice load type or shape other than 1 and 2 prints
/// nothing; an ice material of an unknown model prints the block up to its material line; both set
/// IERR := -1.
void Pri_IceLoad_2(int LC,               // in    load case number
                   const double* RECORD, // in    the ice load's row of TICELOAD
                   const IceEchoData& D, // in    materials
                   int LPU,              // in    listing unit
                   int& IERR);           // out   -1 on failure

} // namespace zerin
