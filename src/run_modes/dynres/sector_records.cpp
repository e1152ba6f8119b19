/*
 * Moves blocks of 4-byte words to and from direct-access units, one sector at a time, and reports
 * failed transfers and closes. PUTREC and GETREC share one loop, transfer, which cuts the block
 * into sector-sized pieces and hands each to SECRW. The caller's sector address advances with the
 * loop, so consecutive calls can continue where the last one stopped. The code a transfer returns
 * is the one RECERR expects.
 */
#include "run_modes/dynres/sector_records.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

constexpr int kIllegalUnit = -991;
constexpr int kIllegalSector = -992;

// Status of a read of a sector beyond the end of the file: "no data available", so that the code
// of the transfer stays negative like every other system failure.
constexpr int kNoSuchSector = ENODATA;

// The common body of PUTREC (IOP 1) and GETREC (IOP 2).
void transfer(int LUN, int& ISEC, void* WORDS, int N, int IOP, int& ICODE) {
    ICODE = 0;
    // Tested before the unit and the address, so an empty block succeeds even with an illegal
    // unit.
    if (N <= 0) return;
    if (LUN < 1 || LUN > 99) {
        ICODE = kIllegalUnit;
        return;
    }
    if (ISEC < 1) {
        ICODE = kIllegalSector;
        return;
    }
    auto* w = static_cast<std::int32_t*>(WORDS);
    for (int done = 0; done < N;) {
        const int piece = std::min(N - done, kSectorWords);
        int status = 0;
        SECRW(LUN, ISEC, w + done, piece, IOP, status);
        // ISEC is advanced only after a good piece, so here it still names the failed sector for
        // RECERR.
        if (status != 0) {
            ICODE = -status;
            return;
        }
        done += piece;
        ++ISEC;
    }
}

} // namespace

int SECADR(int A, int N) {
    if (N <= 0) return A;
    // Rounds up to whole sectors: from A = 5, 128 words give 6 and 129 words give 7, the same
    // address ISEC reaches after a full transfer.
    return A + (N - 1) / kSectorWords + 1;
}

void PUTREC(int LUN, int& ISEC, const void* WORDS, int N, int& ICODE) {
    // The words are only read: the common body takes them as the read's destination type.
    transfer(LUN, ISEC, const_cast<void*>(WORDS), N, 1, ICODE);
}

void GETREC(int LUN, int& ISEC, void* WORDS, int N, int& ICODE) {
    transfer(LUN, ISEC, WORDS, N, 2, ICODE);
}

void SECRW(int LUN, int ISEC, void* WORDS, int NW, int IOP, int& ISTAT) {
    // The clamp bounds the transfer to one sector; the last piece of a block may be shorter, e.g.
    // 300 words go as 128, 128 and 44.
    const auto nbytes = static_cast<std::size_t>(std::clamp(NW, 0, kSectorWords)) * 4u;
    int rc;
    if (IOP == 1)
        rc = unit_write_rec(LUN, ISEC, WORDS, nbytes);
    else
        rc = unit_read_rec(LUN, ISEC, WORDS, nbytes);
    ISTAT = rc == -1 ? kNoSuchSector : rc;
}

void RECERR(int LUN, int ISEC, int LPU, int ICODE) {
    if (ICODE == 0 || LPU <= 0) return;
    for (int k = 0; k < 3; ++k) unit_write(LPU, "");
    unit_write(LPU, " *** ERROR DURING DATA TRANSFER TO/FROM :");
    unit_write(LPU, "     FILE UNIT" + ed::I(LUN, 5) + "  (AT ADDRESS" + ed::I(ISEC, 6) + "  )");
    if (ICODE == kIllegalUnit)
        unit_write(LPU, "     ILLEGAL FILE UNIT");
    else if (ICODE == kIllegalSector)
        unit_write(LPU, "     ILLEGAL FILE ADDRESS");
    else
        unit_write(LPU, "     ERROR CODE =" + ed::I(-ICODE, 5) + "   (SYSTEM PARAMETER)");
}

void CLSFIL(int LUN, int ISTAT, int INOTE, int LPU, int& ICODE) {
    ICODE = 0;
    const int status = unit_close(LUN, ISTAT != 2);
    if (status != 0) {
        for (int k = 0; k < 3; ++k) listing_write(LPU, "");
        listing_write(LPU, " *** ERROR DURING CLOSING OF FILE UNIT" + ed::I(LUN, 5));
        listing_write(LPU, "     ERROR CODE =" + ed::I(status, 5) + "  (SYSTEM PARAMETER)");
        // The sign of the status is dropped first, so the code is negative whichever sign the
        // close returned.
        ICODE = -std::abs(status);
        return;
    }
    if (INOTE >= 1 && LPU >= 0) {
        for (int k = 0; k < 3; ++k) unit_write(LPU, "");
        unit_write(LPU, "     FILE CONNECTED TO UNIT NO." + ed::I(LUN, 5) + "  IS CLOSED");
    }
}

} // namespace zerin
