// Load combinations of the structure input: every COMBLOAD record becomes one load case, the sum of
// its input load cases times their factors, and the combinations replace the input load cases.
#pragma once

#include <cstdint>

#include "model/zef_structure.hpp"

namespace zerin {

/// Reads every COMBLOAD record, builds combination k in slice k of the combined tables, and at the
/// end replaces the NLDCS input cases of the tables, MLOTYP and MEXLOA by the combinations; NLDCS
/// := their number. Slices: CLO 6*NNP, DLO and SLO 6*NEL, GLO 3 reals, MLOTYP NEL words. When SLO
/// is DLO (one element table in both roles) the values are combined once and SLOC is not used.
void CMBLOA(const RecordStore& S, // in    record store
            int& NLDCS,           // inout load cases; on return the combinations
            std::int32_t* MEXLOA, // inout external load-case numbers
            std::int32_t* IREC,   // ws    LREC words
            double* FAC,          // ws    LREC reals
            int LREC,             // in    length of the work records
            double* CLO, double* DLO, double* SLO, double* GLO,     // inout load tables
            double* CLOC, double* DLOC, double* SLOC, double* GLOC, // ws    combined tables
            std::int32_t* MEXC,                                     // ws    NLDCS combined numbers
            std::int32_t* MLOTYP,                                   // inout load types
            std::int32_t* MLOTYPC,                                  // ws    combined load types, NEL*NLDCS
            int NNP, int NEL,                                       // in    nodes and elements of a slice
            int LPU,                                                // in    listing unit
            int& IERR);                                             // out   -1 on an error
/// Combination K from the work records (IREC: number, pair count, input indices from word 3).
void CMBLO1(int NLDCS, const std::int32_t* MEXLOA, const std::int32_t* IREC, const double* FAC,
            const double* CLO, const double* DLO, const double* SLO, const double* GLO, double* CLOC,
            double* DLOC, double* SLOC, double* GLOC, std::int32_t* MEXC, int K, const std::int32_t* MLOTYP,
            std::int32_t* MLOTYPC, int NNP, int NEL, int LPU, int& IERR);

} // namespace zerin
