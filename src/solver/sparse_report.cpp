/*
 * Turns the numeric message codes of the sparse solver's routines into text on a print unit and
 * keeps the two small protocols those routines share: the phase word MSPAR[0] and the checked
 * narrowing of 64-bit sizes. A routine enters through spr_stale, which either refuses to run or
 * marks the phase as reached. When a later test fails, the routine sets its status and IERR and
 * then calls SPRERR. Nothing here stops the program, so the caller must return by itself.
 */
#include "solver/sparse_report.hpp"

#include <string>

#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// "     DOF number" + dof within node + " of node" + node.
std::string dof_line(int pos, int node) {
    return "     DOF number" + ed::I(pos, 4) + " of node" + ed::I(node, 8);
}

} // namespace

// Q, R and S have no fixed meaning: each code reads its own choice of them, so a caller must match
// the order used in that case. A code without a case prints its header alone.
void SPRERR(int ICODE, std::string_view NAME, int Q, int R, int S, int LPU, int IERR) {
    // IERR must be set before the call, since a zero flag suppresses the message just as a print
    // unit of zero or less does.
    if (LPU <= 0 || IERR == 0) return;
    auto w = [&](const std::string& line) { unit_write(LPU, line); };
    const std::string name(NAME);
    // -- header by code and flag --
    w("");
    w("");
    w("");
    // Up to code 20 the sign of IERR chooses between warning and error; above that the code alone
    // decides, and IERR = -2 with code 35 is simply printed as the flag.
    if (ICODE <= 20) {
        w(IERR > 0 ? " *** WARNING from QUR library routine " + name
                   : " *** ERROR return from QUR library routine " + name);
    } else if (ICODE < 60) {
        w(" *** ERROR RETURN FROM  Q U R / SPR  LIBRARY ROUTINE : " + name);
        w("     WITH ERROR FLAG : " + ed::I(IERR, 4));
        w("");
    } else {
        w(" ** WARNING FROM  Q U R / SPR  LIBRARY ROUTINE" + name);
        w("");
    }
    // -- body --
    const std::string in4 = "    ";
    switch (ICODE) {
    case 1:
        // This code takes the dof and node from R and S, whereas codes 2, 4 and 6 take them from Q
        // and R.
        w("     Illegal status code encountered for");
        w(dof_line(R, S));
        break;
    case 2:
        w(dof_line(Q, R));
        w("     is coupled to too many (=" + ed::I(S, 4) + ") master DOFs");
        break;
    case 3:
        w("     Illegal DOF (number" + ed::I(Q, 8) + ") is constrained");
        break;
    case 4:
        w(dof_line(Q, R));
        w("     is constrained but not specified (in MSC)");
        break;
    case 5:
        w("     Control matrix MPMCEQ is in error (corrupt?)");
        break;
    case 6:
        w(dof_line(Q, R));
        w("     is coupled to a specified DOF");
        break;
    case 7:
        w("     Illegal or inconsistent number of DOFs (=" + ed::I(Q, 8) + ")");
        break;
    case 21:
        w(in4 + " INCONSISTENCY IN CONTROL DATA, CHECK MPAR AND MSPAR");
        break;
    case 22:
        w(in4 + " INCONSISTENCY IN CONTROL DATA, CHECK QUR CONTROL STRUCTURES");
        break;
    case 23:
        w(in4 + " INCONSISTENCY IN CONTROL DATA, CHECK SPR CONTROL STRUCTURES");
        break;
    case 24:
        w(in4 + " INCONSISTENCY IN CONTROL DATA");
        w(in4 + " ORDER OF B, C IS GIVEN AS : " + ed::I(S, 12));
        w(in4 + " ORDER OF A IS GIVEN AS    : " + ed::I(R, 12));
        w(" ORDER OF B,C MUST BE GREATER THAN OR EQUAL TO ORDER OF A");
        break;
    case 25:
        w(in4 + " OPTION IFLAG IS SET TO AN ILLEGAL VALUE");
        w(in4 + " THE VALUE IS : " + ed::I(Q, 12));
        w(in4 + " NUMBER OF COLUMNS IN RECTANGULAR MATRIX :" + ed::I(R, 12));
        break;
    case 26:
        w(in4 + " OPTION KSA IS SET TO AN ILLEGAL VALUE");
        w(in4 + " THE VALUE IS : " + ed::I(Q, 12));
        break;
    case 30:
        w(in4 + " ERROR FROM PRECEEDING  Q U R / SPR  ROUTINE IS NOT CLEARED");
        break;
    case 31:
        w(in4 + " MSICA, AND/OR IWORK: NOT GREAT ENOUGH");
        break;
    case 32:
        w(in4 + " MSICA: NOT GREAT ENOUGH, PROBABLY CAUSED BY CORRUPTED");
        w(in4 + " QUR CONTROL STRUCTURES");
        break;
    case 33:
        w(in4 + " MTREES, AND/OR IWORK: NOT GREAT ENOUGH");
        break;
    case 34:
        w(in4 + " IWORK: NOT GREAT ENOUGH");
        break;
    case 35:
        w(in4 + " MSICA/MTREES/MSIFA, AND/OR IWORK: NOT GREAT ENOUGH");
        break;
    case 36:
        w(in4 + " MTREES/MSIFA/SM, AND/OR IWORK/RWORK: NOT GREAT ENOUGH");
        break;
    case 37:
        w(in4 + " MTREES/MSIFA/SM/B, AND/OR IWORK/RWORK: NOT GREAT ENOUGH");
        break;
    case SPR_OVERFLOW:
        // not an array that is too short: the sizes themselves pass what 4-byte positions hold
        w(in4 + " THE MODEL NEEDS MORE THAN 2**31-1 FACTOR ENTRIES: TOO LARGE FOR 4-BYTE POSITIONS");
        break;
    case 40:
        // S carries the reason and R the equation. With any other S, only the equation line
        // follows the header.
        if (S == -10 || S == -40) {
            w(in4 + " INSUFFICIENT REAL WORKSPACE, CHECK SPR CONTROL STRUCTURES");
        } else if (S == -20) {
            w(in4 + " INSUFFICIENT SPACE FOR FACTORS,");
            w(in4 + " CHECK SPR CONTROL STRUCTURES");
        } else if (S == -30) {
            w(in4 + " ABSOLUTE PIVOT VALUE REDUCED TO SIZE LESS THAN");
            w(in4 + " OR EQUAL TO THE THRESHOLD VALUE GIVEN BY TOL(1)");
        }
        w(in4 + " OCCURED IN EQUATION:" + ed::I(R, 12));
        break;
    case 57:
        w(in4 + " INCORRECT VALUE OF ARGUMENT NSV (=" + ed::I(S, 6) + ")");
        w(in4 + " FOR ELEMENT " + ed::I(R, 12));
        break;
    default:
        break; // header only
    }
}

// Leaves IERR and MSPAR alone, so a caller can list several short arrays before reporting one
// error, as SPRSMB does.
void spr_too_small(int LPU, std::string_view TEXT, std::int64_t HELD, std::int64_t NEEDED) {
    if (LPU <= 0) return;
    unit_write(LPU, "");
    unit_write(LPU, std::string(TEXT) + ed::I(HELD, 8) + ed::I(NEEDED, 8));
    unit_write(LPU, "");
}

// STATUS is the caller's negative phase code. With -4, as SPRSMB passes, a stale structure is left
// at -4 and a usable one at 4.
bool spr_stale(int* MSPAR, int STATUS, std::string_view NAME, int LPU, int& IERR) {
    if (MSPAR[0] < 0) {
        MSPAR[0] = STATUS;
        IERR = -1;
        SPRERR(30, NAME, 0, 0, 0, LPU, IERR);
        return true;
    }
    // The positive phase is set before the caller has done its work, so a later failure has to
    // overwrite it, as SPRDG1 does with -2.
    MSPAR[0] = -STATUS;
    IERR = 0;
    return false;
}

bool spr_store(int& WORD, std::int64_t V) {
    // The range is tested before the cast, which could otherwise change the value: 2147483647 is
    // stored, 2147483648 is refused. The lower bound is symmetric, so -2147483648 is refused too.
    if (V > SPR_MAXLEN || V < -SPR_MAXLEN) return false;
    WORD = static_cast<int>(V);
    return true;
}

} // namespace zerin
