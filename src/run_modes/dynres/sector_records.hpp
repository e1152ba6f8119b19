// Sector-addressed records: blocks of 4-byte words moved to and from direct-access files whose
// records ("sectors") hold 128 words, each block starting on a new sector; the transfer report and
// the closing of a unit with a keep or delete status. The time-series file library stands on it.
//
// Codes: 0 success, -991 illegal unit (outside 1 to 99), -992 illegal sector address (below 1),
// otherwise the negated system status of the failed transfer.
#pragma once

#include <cstdint>

namespace zerin {

constexpr int kSectorWords = 128; // 4-byte words per sector (a record of 512 bytes)

/// The sector after a block of N words that starts at sector A (N <= 0: A itself).
int SECADR(int A, // in    first sector of the block
           int N  // in    words of the block
);

/// Writes N words from sector ISEC on, one sector per 128 words; ISEC ends past the sectors
/// written (at the failed sector after a failure). N <= 0 writes nothing and gives 0.
void PUTREC(int LUN,           // in    unit
            int& ISEC,         // inout sector address
            const void* WORDS, // in    N 4-byte words
            int N,             // in    word count
            int& ICODE         // out   0 or a code (see above)
);

/// Reads N words from sector ISEC on, as PUTREC writes them.
void GETREC(int LUN,     // in    unit
            int& ISEC,   // inout sector address
            void* WORDS, // out   N 4-byte words
            int N,       // in    word count
            int& ICODE   // out   0 or a code (see above)
);

/// One record transfer of NW (at most 128) words at sector ISEC: IOP 1 write, 2 read.
void SECRW(int LUN,     // in    unit
           int ISEC,    // in    sector address
           void* WORDS, // inout NW 4-byte words
           int NW,      // in    word count, 1 to 128
           int IOP,     // in    1 write, 2 read
           int& ISTAT   // out   0, or the positive system status of the failure
);

/// The transfer report of code ICODE on LPU (nothing for code 0 or LPU <= 0).
void RECERR(int LUN,  // in    unit of the transfer
            int ISEC, // in    sector address of the transfer
            int LPU,  // in    message unit
            int ICODE // in    code of the transfer
);

/// Closes unit LUN: ISTAT 1 keep, 2 delete, other values a plain close (the file stays). On
/// failure a report on LPU and ICODE := -|system status|; on success, with INOTE >= 1 and
/// LPU >= 0, the closing notice.
void CLSFIL(int LUN,   // in    unit
            int ISTAT, // in    1 keep, 2 delete, other plain
            int INOTE, // in    >= 1: write the closing notice
            int LPU,   // in    message unit
            int& ICODE // out   0 or -|system status|
);

} // namespace zerin
