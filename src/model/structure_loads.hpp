// Structure load records of the ZEF format: nodal loads, beam line loads, gravity, pressures and
// shell loads into the input load tables, one row per load case; the load-case names of the TDLOAD
// lines of the load files.
#pragma once

#include <cstdint>

#include "model/zef_structure.hpp"

namespace zerin {

/// The input load tables the structure's load records fill, one row per load case.
struct LoadCaseTables {
    int NLDCS;                 // load-case rows
    std::int32_t* MEXLOA;      // external load-case numbers
    std::int32_t* MLOTYP;      // element load types, NELLOA words a row
    int NNPLOA;                // nodes of a node-load row
    int NELLOA;                // elements of an element-load row
    double* NODE;              // node loads, 6*NNPLOA reals a row (CONLOA, CLOADI)
    double* LINE;              // element line loads, 6*NELLOA reals a row (DISLOA, DLOADI)
    double* SURFACE = nullptr; // element surface loads, 6*NELLOA reals a row (SURLOA; ZEF only)
    double* VOLUME;            // gravity and volume loads, 3 reals a row (VOLMLO, GLOADI)
    int MXTPEL = 0;            // temperature words per element (SESAM only)
    double* TEMPI = nullptr;   // element temperatures, MXTPEL*NELLOA reals a row (SESAM only)
};

/// The structure the load records refer to.
struct LoadedStructure {
    int NNP;                              // nodes
    int NEL;                              // elements
    const std::int32_t* MELTYP;           // element types
    const std::int32_t* MNPC;             // element nodes
    const std::int32_t* MPMNPC;           // first MNPC position of each element
    const double* TCOORD;                 // node coordinates, 3 each
    const std::int32_t* MNPEX = nullptr;  // external node numbers (ZEF)
    const std::int32_t* MELEX = nullptr;  // external element numbers (ZEF)
    const std::int32_t* MELMAT = nullptr; // material of each element (ZEF)
    const std::int32_t* MEXMAT = nullptr; // external material numbers (ZEF)
    int NMA = 0;                          // materials (ZEF)
    const std::int32_t* MELECC = nullptr; // eccentricity positions per element node, 0: none (SESAM)
    const double* ECC = nullptr;          // eccentricities (SESAM)
};

/// ZEF load records into MEXLOA and the load tables: CONLOA 6*NNPLOA, DISLOA and SURLOA 6*NELLOA,
/// VOLMLO 3 and MLOTYP NELLOA words per load-case row. ISES 1: rows by load-case number, after
/// the cases already in MEXLOA; otherwise rows in order of first appearance, tables zeroed first.
void ZEFLOA(const RecordStore& S,     // in    the stored records
            const LoadCaseTables& T,  // inout the load tables
            const LoadedStructure& M, // in    the structure
            int ISES,                 // in    1: rows by load-case number after the cases in MEXLOA
            int LPU,                  // in    listing unit
            int& IERR);               // inout error counter

/// Load-case names from the TDLOAD lines of the ".fem" files among the first three rows of ICFILE:
/// each name goes, LABLEN characters one per word, to the ICLOTY row of the position of its load
/// case in MEXLOA; a case not in MEXLOA is passed over. Opens and closes unit LRUFEM.
void Pro_TDLOAD(int NLDCS,                  // in    load-case count (rows of ICLOTY)
                const std::int32_t* MEXLOA, // in    NLDCS external load-case numbers
                std::int32_t* ICLOTY,       // inout LABLEN x NLDCS name characters
                int LABLEN,                 // in    characters of a name
                const std::int32_t* ICFILE, // in    run file names, rows of 256 words
                int LRUFEM,                 // in    unit to read the files on
                int LPU,                    // in    listing unit
                int& IERR);                 // inout error counter; -1 on failure

} // namespace zerin
