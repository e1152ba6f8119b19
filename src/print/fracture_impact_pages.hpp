// Pages of the input echo with per-element and per-load-case special data: user-defined fracture
// criteria, external pressure, dynamic impact and prescribed nodes. The pages read only; stored
// words that would send a page outside its arrays are reported as errors instead of being read.
#pragma once

#include <cstdint>

namespace zerin {

/// User-defined fracture criteria: one block per stored record (criterion, its parameters and its
/// elements by external number). A record whose element list runs beyond the record length or names
/// an element outside 1..NEL is an error (IERR decremented) and the page goes on with the next.
void PRIUFR(int NUFRAC,                // in    records
            int NEL,                   // in    elements
            const std::int32_t* MELEX, // in    external element numbers
            const double* TZERRA,      // in    NUFRAC records of L reals
            int L,                     // in    record length
            int LPU,                   // in    listing unit
            int& IERR);                // inout error count
/// External pressure: elements with a non-zero MELPRS word in external order, with the mean of
/// RELPA words 15 and 16; nothing (not even the title) without such an element.
void PRIEPR(int NEL,                    // in    elements
            const std::int32_t* MELPRS, // in    pressure flag per element
            const std::int32_t* MELEX,  // in    external element numbers
            const std::int32_t* MELSO,  // in    rank -> internal element
            int MXELRE,                 // in    reals per element in RELPA
            const double* RELPA,        // in    element results
            int LPU,                    // in    listing unit
            int& IERR);                 // inout error count (never changed)
/// The model arrays the dynamic impact page reads.
struct ImpactModel {
    int NLDCS = 0, NNP = 0, NEL = 0, MXELNP = 0;
    const double* TIMPCT = nullptr;       // 7 reals per load case, from block 0
    const std::int32_t* MOPTNP = nullptr; // new number per node (nullptr: identity)
    const std::int32_t* MNPEX = nullptr;  // external node numbers
    const std::int32_t* MNELNP = nullptr; // connected elements per node
    const std::int32_t* MELNP = nullptr;  // MXELNP connected elements per node
    const std::int32_t* MELTYP = nullptr; // element type code
    const std::int32_t* MELMAT = nullptr; // internal material per element
    const std::int32_t* MEXMAT = nullptr; // external material numbers
};
/// Dynamic impact: one row per load case with an impacted node; the first row decides the header.
/// A +-9999 rebound word at a node whose one element is not of type 491: "*** ERROR IN PRIDSH ***",
/// IERR := -1, page ended. A node number outside 1..NNP is an error as well.
void PRIDSH(const ImpactModel& M, // in    model arrays
            int LPU,              // in    listing unit
            int& IERR);           // inout error count
/// Prescribed nodes: PRIPDI_2 for every load case with entries; a count mismatch ends the page with
/// "*** ERROR IN PRIPDI ***" and IERR decremented.
void PRIPDI(int NLDCS,                  // in    load cases
            const std::int32_t* MPMPPD, // in    NLDCS + 1 first entries per load case
            const std::int32_t* MPPRDI, // in    first PREDIS word per entry, plus an end word
            const double* PREDIS,       // in    entries
            const std::int32_t* MADOF,  // in    NNP + 1 first dof per node
            int NNP,                    // in    nodes
            const std::int32_t* MNPEX,  // in    external node numbers
            int LPU,                    // in    listing unit
            int& IERR);                 // inout error count
/// The N entries of load case LC (MPPRDI from its first entry); K: number of the load case among
/// those printed (1 prints the title). IERR := -1 when prescribed digits and stored values differ.
void PRIPDI_2(int N, const std::int32_t* MPPRDI, const double* PREDIS, const std::int32_t* MADOF, int NNP,
              int LC, const std::int32_t* MNPEX, int K, int LPU, int& IERR);

} // namespace zerin
