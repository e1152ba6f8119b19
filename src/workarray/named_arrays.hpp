// Work-array manager: named arrays of up to 8 characters with a type word ("IN", "SP", "RE",
// "DP"), a storage class word ("SKIP", "STRU", "POST", ...) and a length, booked in the work array
// through the data-management layer, with one book-keeping record per array (KEYRAF) from which
// the storing routines know what to write where.
//
// Positions are 1-based indices in units of the array's type: into the integer view IW for "IN"
// and "SP" arrays, into the double view RW for "RE" and "DP" arrays. ARBOOK and ARFREE book and
// release storage; releasing moves every array above the released one, so positions held across
// either call must be fetched again (ARGTIP).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin {

/// Initialises the manager on an opened work array with the list NAMES of NARR array names.
void ARINIT(std::int32_t* IW,              // inout work array (opened by DMSOPN)
            const std::string_view* NAMES, // in   NARR names; name k is array number k (explicit mode)
            int NAMLEN,                    // in   name length, at most 8
            int NARR,                      // in   number of list positions
            int INAMOPT,                   // in   0 explicit numbering by the list, 1 implicit
            int LPU,                       // in   message unit
            int& IERR);                    // inout error counter (-1 on failure)
/// Books NAME with LEN items of TYPE in CLASS (may book: fetch other positions again).
void ARBOOK(std::int32_t* IW,       // inout work array
            std::string_view NAME,  // in   array name
            int& POS,               // out  1-based position, in items of TYPE
            int LEN,                // in   number of items (>= 0)
            std::string_view CLASS, // in   storage class word (4 characters)
            std::string_view TYPE,  // in   type word ("IN", "SP", "RE", "DP")
            int LPU,                // in   message unit
            int& IERR);             // inout error counter
/// POS := position of a booked array.
void ARPOIN(std::int32_t* IW, std::string_view NAME, int& POS, int LPU, int& IERR);
/// Position of a booked array as the function value; messages only when LPU > 5.
int ARGTIP(std::int32_t* IW, std::string_view NAME, int LPU, int& IERR);
/// Sets every word of a booked array to 0.
void ARZERO(std::int32_t* IW, std::string_view NAME, int LPU, int& IERR);
/// Books NAME with LEN items and zeroes it; does nothing once IERR is non-zero, so that a run of
/// bookings stops at the first failure. A length beyond 32 bits fails with its own line.
void book_zeroed(std::int32_t* IW, std::string_view NAME, std::int64_t LEN, std::string_view CLASS,
                 std::string_view TYPE, int LPU, int& IERR);
/// Releases an array ("CLEAN..." zeroes it first, "NOCLEAN..." not); the arrays above move.
void ARFREE(std::int32_t* IW, std::string_view NAME, std::string_view MSG, int LPU, int& IERR);
/// Copies min(length of FROM, length of TO) items from FROM to TO (same item size).
void arcopy_2(std::int32_t* IW, std::string_view FROM, std::string_view TO, int LPU, int& IERR);
/// Length in items of the array, as last booked.
int ARSIZE(std::int32_t* IW, std::string_view NAME, int LPU, int& IERR);
/// N := array number of NAME (0 when not defined).
void ARNUMB(std::int32_t* IW, std::string_view NAME, int& N, int LPU, int& IERR);
/// Records the shape N1 x N2 of the array (word 9 of its record: N1*10000 + N2).
void ARDIM(std::int32_t* IW, std::string_view NAME, int N1, int N2, int LPU, int& IERR);
/// Everything the book-keeping record of NAME holds, its result-database record number for
/// storing step ISTEP, its type word (2 characters) and class word (4 characters).
void ARKEYS(std::int32_t* IW, std::string_view NAME, int ISTEP, int& IREC, int& ITYPE, int& IWPI, int& ILEN,
            int& ICLASS, int& ISEQ1, int& ISEQ2, int& ISEQ3, int& IREFLG, std::string& TYPEWORD,
            std::string& CLASSWORD, int LPU, int& IERR);
/// Writes the complete record of array N at its first booking.
void ARINFO(std::int32_t* KEYRAF,         // inout book-keeping records
            int N,                        // in   array number
            std::string_view CLASS,       // in   class word
            std::string_view TYPE,        // in   type word
            int LEN,                      // in   length in items
            int NWPI,                     // in   words per item
            int NWREC,                    // in   words per record (10)
            const std::int32_t* COUNTERS, // in   the three family counters (NUMRAF words 1-3)
            int POS,                      // in   position
            int LPU,                      // in   message unit
            int& IERR);                   // inout error counter
/// Updates the record of array N at a re-booking.
void ARUPDA(std::int32_t* KEYRAF, int N, std::string_view CLASS, std::string_view TYPE, int LEN, int NWPI,
            int NWREC, int POS, int LPU, int& IERR);
/// Words 1, 2, 3, 4 and 8 of record N.
void ARKREC(int N, const std::int32_t* NUMRAF, const std::int32_t* KEYRAF, int& ITYPE, int& IWPI, int& ILEN,
            int& ICLASS, int& IREFLG);
/// Words 5, 6, 7 (sequence numbers) of record N.
void ARKSEQ(int N, const std::int32_t* NUMRAF, const std::int32_t* KEYRAF, int& ISEQ1, int& ISEQ2,
            int& ISEQ3);
/// Record number of array N on the result database for storing step ISTEP (0: none).
int ARRECN(int N, int ISTEP, const std::int32_t* NUMRAF, const std::int32_t* KEYRAF);
/// NUMRAF(K) := VALUE for K = 11..20 (the callers' words); other K are ignored.
void ARNUMP(std::int32_t* IW, int K, int VALUE);
/// Number of free words of the work array.
int IWFREE(const std::int32_t* IW);

/// Where a booked array stands, found without messages and without touching any status word.
struct ArrayInfo {
    int pos = 0;          // 1-based position in items of its type; 0: not booked or released
    std::int64_t len = 0; // booked length in items
    int wpi = 0;          // words per item: 1 ("IN", "SP") or 2 ("RE", "DP")
    int type = 0;         // 1 "IN", 2 "SP", 3 "RE"/"DP"; 0 when the array has no book-keeping record
};
/// Position, length and type of NAME (pos 0 when it is not booked).
ArrayInfo ar_info(std::int32_t* IW, std::string_view NAME);
/// The same for a NUL-terminated NAME, answered from a table of the last names asked for, known by
/// their address and checked against their text (the routines ask with literals).
ArrayInfo ar_info(std::int32_t* IW, const char* NAME);

} // namespace zerin
