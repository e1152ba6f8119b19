// The entry of the shell sub-model program (VORKEL) and the compaction of a sub-model's work arrays
// at the end of its set-up (IniDMS2, VRK_Shrink_IW).
//
// A sub-model works in three blocks of 4-byte words, each seen as integers and, from the same first
// word, as doubles, each with its own index, array manager and store MSTRU: the sub-program work
// space (the input model at set-up, the exchange array of the calling beam later), the shell model
// work array and the result work array. The last two are slices of the main arrays RWL and RWL2.
#pragma once

#include <cstdint>

namespace zerin {

/// Runs task IDPROG of a sub-model: up to 100 set-up, 101-200 stiffness, 201-300 update. Returns 0,
/// or -1 after a failure (a stiffness call returns the error count its step left). Set-up returns
/// NIWL and NIWL2 reduced to the compacted sizes. A task code above 300 has no task: -1 with the
/// failure banner.
int VORKEL(std::int32_t* IW,   // inout sub-program work space (or exchange array), NIW words
           double* RW,         // inout the same, double view
           int NIW,            // in    its size in words
           std::int32_t* IWL,  // inout shell model work array
           double* RWL,        // inout the same, double view
           int& NIWL,          // inout its size in words
           std::int32_t* IWL2, // inout result work array
           double* RWL2,       // inout the same, double view
           int& NIWL2,         // inout its size in words
           int IDPROG);        // in    task code (100, 200, 300)
/// Opens the result work array: an index of NARR + 3 named entries and a manager for NARR array
/// numbers without predefined names. IERR := -1 on failure.
void IniDMS2(std::int32_t* IWL2, int NIWL2, int NARR, int LPU, int& IERR);
/// The words of the main work array that the exchange work array of the last sub-model call left
/// zero, for the opening at the next call. The array is booked afresh at every call and opened as
/// IniDMS2 opens a block, which clears every word of it, though a call writes only the words up to
/// its manager's high-water mark: the words above it stay zero until an array of the main work
/// array is booked over them.
struct ExchangeMark {
    const std::int32_t* block = nullptr; // main work array; null: no word known zero
    std::int64_t zero_from = 0;          // words zero_from .. zero_to - 1 (1-based) were left zero
    std::int64_t zero_to = 0;
    int openings = 0; // openings that trusted the mark (checked builds hold every 8th against the words)
};
/// Opens the exchange work array IWX (NWX words, booked at POS of IW, in doubles) as IniDMS2 does,
/// clearing only its words that MARK does not know to be zero: those the last call left zero and no
/// array of IW was booked over since (below TOP). MARK knows nothing more until exchange_closed.
void open_exchange(ExchangeMark& MARK,     // inout the last call's mark
                   const std::int32_t* IW, // in    main work array
                   std::int64_t TOP,       // in    dms_watched_top(IW) before the array was booked
                   int POS,                // in    position of the exchange array, in doubles
                   std::int32_t* IWX,      // inout exchange array, NWX words
                   int NWX,                // in    its size in words
                   int NARR,               // in    array numbers of its manager
                   int LPU,                // in    message unit
                   int& IERR);             // out   -1 on failure
/// Records the words of the opened exchange array IWX (at POS of IW, NWX words) above its manager's
/// high-water mark as zero, just before its release.
void exchange_closed(ExchangeMark& MARK, const std::int32_t* IW, int POS, const std::int32_t* IWX, int NWX);
/// Begins to watch IW's first free word right after the exchange array's release (RELEASED false:
/// the release failed, and MARK knows no word zero).
void exchange_released(ExchangeMark& MARK, const std::int32_t* IW, bool RELEASED);
/// Copies the result arrays of the shell model work array into the result work array and cuts both
/// down to their used space, rounded down to a thousand words, plus 9,000 and 2,000 words. NIWL and
/// NIWL2 := the new sizes. IERR := -1 on failure.
void VRK_Shrink_IW(std::int32_t* IWL, int& NIWL, std::int32_t* IWL2, int& NIWL2, int LPU, int& IERR);

} // namespace zerin
