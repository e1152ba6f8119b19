// Load combinations of the structure input: every COMBLOAD record becomes one load case, the sum of
// its input load cases times their factors, and the combinations replace the input load cases.
#pragma once

#include <cstdint>

#include "model/zef_structure.hpp"

namespace zerin {

/// Load tables of a set of load cases, one slice per case: node loads CLO 6*NNP, element loads DLO
/// and SLO 6*NEL, gravity GLO 3 reals, load types MLOTYP NEL words.
struct LoadCaseSlices {
    double* CLO;          // node loads
    double* DLO;          // element line loads
    double* SLO;          // element surface loads (may be DLO: one element table in both roles)
    double* GLO;          // gravity loads
    std::int32_t* MLOTYP; // element load types
};

/// Reads every COMBLOAD record, builds combination k in slice k of the combined tables, and at the
/// end replaces the NLDCS input cases of the tables, MLOTYP and MEXLOA by the combinations; NLDCS
/// := their number. When SLO is DLO (one element table in both roles) the values are combined once
/// and the combined SLO is not used.
void CMBLOA(const RecordStore& S,       // in    record store
            int& NLDCS,                 // inout load cases; on return the combinations
            std::int32_t* MEXLOA,       // inout external load-case numbers
            std::int32_t* IREC,         // ws    LREC words
            double* FAC,                // ws    LREC reals
            int LREC,                   // in    length of the work records
            const LoadCaseSlices& IN,   // inout the input load tables; on return the combinations
            const LoadCaseSlices& COMB, // ws    the combined tables, NLDCS slices
            std::int32_t* MEXC,         // ws    NLDCS combined numbers
            int NNP, int NEL,           // in    nodes and elements of a slice
            int LPU,                    // in    listing unit
            int& IERR);                 // out   -1 on an error
/// Combination K from the work records (IREC: number, pair count, input indices from word 3) into
/// slice K of COMB and word K of MEXC.
void CMBLO1(int NLDCS, const std::int32_t* MEXLOA, const std::int32_t* IREC, const double* FAC,
            const LoadCaseSlices& IN, const LoadCaseSlices& COMB, std::int32_t* MEXC, int K, int NNP, int NEL,
            int LPU, int& IERR);

} // namespace zerin
