// Services around the booking core of the work-array manager: the check that the array-position
// tables still agree with the book-keeping records and with the arrays' actual places, the warning
// when the input phase has used too much of the work array, the refresh of recorded positions, the
// opening of a second work array and the transfer of a named array between two work arrays.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Compares the expected position of every listed array with word 10 of its book-keeping record
/// (and, for arrays with a position-table slot, with its actual place); reports the first
/// difference and sets IERR := -1. Books and releases nothing.
void ARCHCK(std::int32_t* IW,           // in    main work array
            const std::int32_t* KEYRAF, // in    the book-keeping records (10 words per array number)
            int LPU,                    // in    listing unit
            int& IERR);                 // out   -1 on a difference, else unchanged
/// First position of the stored input records in a work space of NWORDS words whose permanent
/// arrays may fill FRAC per cent during read-in: (N/2)/100 x FRAC, 1-based, in reals.
std::int64_t read_in_first_real(std::int64_t NWORDS, // in  size of the work space, in words
                                std::int64_t FRAC);  // in  read-in fraction, per cent
/// Returns 1 after printing a warning when the high-water mark reaches into the stored input
/// records that the read-in fraction "iIWfrac" of the work array leaves above the permanent
/// arrays, else 0.
int IWUCHK(std::int32_t* IW, // in  main work array (with MSTRU)
           int LPU);         // in  listing unit
/// Refreshes word 10 (position) of the record of NAME, or of every booked array with "*ALL*".
void ARUPSP(std::int32_t* IW,      // inout work array
            std::string_view NAME, // in    array name, or "*ALL*"
            int LPU,               // in    listing unit
            int& IERR);            // inout error counter
/// Prepares the block IW of NWIWA words as a second work array with the manager on it.
void AROPEN(std::int32_t* IW,              // out   the block
            int NWIWA,                     // in    its size in words
            const std::string_view* NAMES, // in    NARR array names (explicit numbering)
            int NAMLEN,                    // in    name length, at most 8
            int NARR,                      // in    number of list positions
            int INAMOPT,                   // in    0 explicit numbering, 1 implicit
            int LPU,                       // in    message unit
            int& IERR);                    // out   -1 on failure, else unchanged
/// Books NAME in IWTO with its length, class and type in IWFROM and copies its contents
/// (may book and release in IWTO: fetch positions there again).
void ARTRAN(std::int32_t* IWFROM,  // in    source work array
            std::int32_t* IWTO,    // inout target work array
            std::string_view NAME, // in    array name
            int LPU,               // in    message unit
            int& IERR);            // inout error counter

} // namespace zerin
