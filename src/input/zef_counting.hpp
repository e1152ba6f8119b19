// Counting of a structure written in ZEF records: the element, material, geometry and load counts,
// the node table and the element count per node, put as named values of the structure record for
// the counting pass and the array catalogue. Nothing here builds model data. Record positions are
// 1-based, in reals; index arrays have one word per identifier number. A stored value that is no
// 32-bit integer is named by the record cursor and fails the routine with its error line.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/number_index.hpp"

namespace zerin {

/// Entries of the node table and of the element count per node.
inline constexpr int kZefNodeTable = 200000;
/// Entries of the load-case list: room for 1000 load cases, then a zero.
inline constexpr int kZefLoadCases = 1001;

/// ZEF counting: record counts, node table, element count per node and load cases, put as named
/// values of MSTRU. IERR is decreased by one on failure.
void ZEFKEY(std::int32_t* MSTRU,        // inout structure record
            const std::int32_t* IDNOCC, // in    records per identifier
            const double* RW,           // in    record store
            const std::int32_t* IDFRST, // in    first record per identifier
            const std::int32_t* IDLAST, // in    last record per identifier
            int ISTART,                 // in    first stored record, 1-based, in reals
            int LPU,                    // in    listing unit
            int& IERR);                 // inout error counter
/// Checks that every record of KEYWORD has a value and a number k(x1) >= 1; IERR := -1 otherwise.
void ZEFMXX(std::string_view KEYWORD, const double* RW, const std::int32_t* IDFRST,
            const std::int32_t* IDLAST, int LPU, int& IERR);
/// Node table of the M NODE records: entry j the external number of the j-th record (-j for an
/// accepted double definition); IERR := -1 on failure.
void ZEFNPX(const double* RW,           // in    record store
            const std::int32_t* IDFRST, // in    first record per identifier
            const std::int32_t* IDLAST, // in    last record per identifier
            int M,                      // in    NODE records to read
            std::int32_t* NODTAB,       // out   M entries
            int IDOUB,                  // in    double-node switch (0: a double definition fails)
            int LPU,                    // in    listing unit
            int& IERR);                 // out   -1 on failure
/// ZEFNPX that also returns the index external number -> first table entry (1-based).
void ZEFNPX(const double* RW, const std::int32_t* IDFRST, const std::int32_t* IDLAST, int M,
            std::int32_t* NODTAB, int IDOUB, int LPU, int& IERR, NumberIndex& INDEX);
/// Element count per node of the ZEF elements (first NTAB entries of MELCNT cleared and filled);
/// IERR := -1 when there are more nodes than NTAB, decreased by one on other failures.
void ZEFMEL(std::int32_t* MELCNT,       // out   element count per internal node, NTAB entries
            const std::int32_t* IDNOCC, // in    records per identifier
            const double* RW,           // in    record store
            const std::int32_t* IDFRST, // in    first record per identifier
            const std::int32_t* IDLAST, // in    last record per identifier
            int ISTART,                 // in    first stored record, 1-based, in reals
            int NTAB,                   // in    entries of MELCNT
            int IDOUB,                  // in    double-node switch
            int LPU,                    // in    listing unit
            int& IERR);                 // inout error flag

} // namespace zerin
