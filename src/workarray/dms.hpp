// Data-management layer: a directory of numbered, optionally named data arrays inside one block of
// 32-bit words. The directory (control matrix) lies at the start of the block; arrays are placed
// upward from its end, each aligned to its item size, and a released array's storage is given back
// by moving the arrays above it down. All addresses are 1-based word indices in the block; an
// array's index is counted in units of its item size ((address - 1) / words per item + 1).
//
// Every operation keeps its state in the block itself. Errors are printed on the block's message
// unit and lower the status word (DMSSTA), which callers test after each call.
// Operations that allocate or release storage bump booking_generation (platform/views.hpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin {

/// Opens a directory of |NLA| entries on the block IW of NWIWA words (NLA < 0: no-clear mode).
void DMSOPN(std::int32_t* IW, // out  the block, NWIWA words
            int NWIWA,        // in   size of the block in words
            int NLA,          // in   number of entries (>= 11); negative: clear only the directory
            int NCOLOPT,      // in   non-zero: five columns per entry
            int LPU,          // in   message unit (<= 0: silent)
            int& IERR);       // inout error counter, decreased on failure
/// Creates the name table directly after the directory (implicit numbering when INUMOPT = 1).
void DMSANN(std::int32_t* IW, // inout block
            int INUMOPT,      // in   1 implicit numbering, other explicit
            int ICASE,        // in   1: names are folded to upper case
            int LABEL);       // in   label quoted by messages
/// Control value by code: 1 entries, 2 message unit, 3 no-clear switch, 4 first free address,
/// 5 capacity, 6 high-water mark, 7-9 name-table words 1-3; other codes 0.
int DMSGET(const std::int32_t* IW, int CODE);
/// Sets a control value: 1 status word, 2 message unit, 3 no-clear switch, 4 high-water mark,
/// 5 case option (with a name table only).
void DMSSET(std::int32_t* IW, int VALUE, int CODE);
/// Status word: 0 after opening, one lower for every error since.
int DMSSTA(const std::int32_t* IW);
/// Sets the recorded size of the block to N words. N below the used space (first free word - 1)
/// leaves the size alone, lowers the status word and explains why on the message unit.
void DMSUPD(std::int32_t* IW, int N);
/// Layout mode: 1 implicit names, 2 explicit names, 3 no name table; plus 10 for five columns.
int DMSMOD(std::int32_t* IW);
/// Word I of the array of entry K (K = 6..10: row I of a directory column).
int DMSATT(const std::int32_t* IW, int K, int I);
/// Word 1 of the array of entry K: DMSATT(IW, K, I) is dms_array(IW, K)[I - 1].
const std::int32_t* dms_array(const std::int32_t* IW, int K);
/// Sets word I of the array of entry K.
void DMSPUT(std::int32_t* IW, int K, int I, int VALUE);

/// Defines the named entry NUMBER (0: next implicit number) with DIM items of NWPI words.
void DMSDEF(std::int32_t* IW,      // inout block
            std::string_view NAME, // in   1-8 printable characters, no blanks
            int NUMBER,            // in   0 implicit, else 11..NLA
            int DIM,               // in   number of items (>= 0)
            int NWPI,              // in   words per item, 1..10
            int LABEL);            // in   label quoted by messages
/// Sets dimension and words per item of an unnamed entry that has no storage.
void DMSDIM(std::int32_t* IW, int NUMBER, int DIM, int NWPI, int LABEL, int& IERR);
/// DMSDIM for up to five (number, dimension) pairs of one item size; number 0 is skipped.
void DMSDF5(std::int32_t* IW, int NWPI, int N1, int D1, int N2, int D2, int N3, int D3, int N4, int D4,
            int N5, int D5, int LABEL, int& IERR);

/// Gives entry NUMBER storage at the top; INDEX := its index in units of its item size.
void DMSALC(std::int32_t* IW, int NUMBER, int& INDEX, int LABEL, int& IERR);
/// DMSALC for up to five numbers; -m after a number n stands for n+1..m; 0 is skipped.
void DMSAL5(std::int32_t* IW, int N1, int N2, int N3, int N4, int N5, int LABEL, int& IERR);
/// Index of entry NUMBER (6..NLA) in units of its item size (also the function value; 0 on failure).
int DMSIDX(std::int32_t* IW, int NUMBER, int& INDEX, int LABEL, int& IERR);
/// DMSIDX for up to five numbers (number 0 is skipped).
void DMSIX5(std::int32_t* IW, int N1, int& I1, int N2, int& I2, int N3, int& I3, int N4, int& I4, int N5,
            int& I5, int LABEL, int& IERR);
/// Index of the named entry, allocating a defined entry first; any failure ends the run (RunAbort).
int KP(std::int32_t* IW, std::string_view NAME);
/// Index of the named entry as KP, but a failure lowers the status word and gives 0.
int DMSADR(std::int32_t* IW, std::string_view NAME, int LABEL);
/// Entry number of NAME; 0 when it is not defined.
int DMSNUM(std::int32_t* IW, std::string_view NAME, int LABEL);
/// Silent attribute of a named entry: 1 dimension, 2 words per item, 3 address, 4-5 optional
/// columns; -1 when the name is not defined or not encodable.
int DMSNAT(std::int32_t* IW, std::string_view NAME, int CODE);
/// NAME := the name of entry NUMBER (blank-padded to its size), NCHAR := its length.
void DMSNAM(std::int32_t* IW, int NUMBER, int LABEL, std::string& NAME, int& NCHAR);

/// Releases the storage of the named entry (the arrays above move down).
void DMSREL(std::int32_t* IW, std::string_view NAME, int LABEL);
/// Releases the storage of entry NUMBER, keeping its dimension and item size.
void DMSFRE(std::int32_t* IW, int NUMBER, int LABEL, int& IERR);
/// Shrinks entry NUMBER to NEWDIM items and moves the arrays above it down.
void DMSCMP(std::int32_t* IW, int NUMBER, int NEWDIM, int LABEL, int& IERR);

/// The two keys of a name (characters 1-4 and 5-8, two decimal digits each); false when illegal
/// (message 11 or 12 printed, status lowered).
bool DMSKEY(std::int32_t* IW, std::string_view NAME, int LABEL, int& K1, int& K2);
/// The two keys of NAME as DMSKEY makes them, without a block: 0 when set, else the message code
/// of the fault (11 too long, 12 illegal or no character; keys 0 then). FOLD: lower-case letters
/// count as upper-case, the name table's case option.
int dms_name_keys(std::string_view NAME, bool FOLD, int& K1, int& K2);
/// Entry number of NAME as DMSNUM finds it, but without any message or change of the status
/// word; 0 when the name is not defined or not encodable.
int dms_entry(const std::int32_t* IW, std::string_view NAME);
/// Entry number (11..highest defined) whose name keys are K1, K2; 0 when none. Constant time: a
/// per-block index of the name table answers (see dms.cpp).
int DMSFND(const std::int32_t* IW, int K1, int K2);
/// The words of every block were put back as a whole from an earlier copy (a refused step's state
/// given back): every name index is built again at its next lookup, and every kept position is stale.
void dms_blocks_recalled();
/// Starts watching how high the first free word of block IW rises from now on (one block at a time:
/// watching another block ends the watch).
void dms_watch_top(const std::int32_t* IW);
/// The highest first free word (1-based address) block IW has had since dms_watch_top(IW); 0 when
/// the watch was lost: another block watched, IW opened again, or the blocks put back from a copy.
/// Every word the block's arrays were booked to since lies below it.
std::int64_t dms_watched_top(const std::int32_t* IW);
/// Everything besides the keys that the answers of DMSFND (and of dms_entry, DMSNUM, DMSNAT) in a
/// block depend on. Taken right after lookups in the block, it stays equal for as long as every
/// lookup in the block would give the same entry numbers again, so that a caller may keep the
/// numbers it looked up and compare stamps instead of looking up again.
struct DmsNameStamp {
    std::uint64_t epoch = 0; // changes of any block's name index: built, a name put in, marked stale
    std::int32_t table = 0;  // name-table address (0: no name table, nothing is found)
    std::int32_t nla = 0;    // number of entries
    std::int32_t top = 0;    // highest named entry (name-table word 3)
    std::int32_t fold = 0;   // case option (name-table word 2)
    bool operator==(const DmsNameStamp&) const = default;
};
DmsNameStamp dms_name_stamp(const std::int32_t* IW);
/// Attribute CODE of entry K as DMSNAT gives it for a name found at K: 1 dimension, 2 words per
/// item, 3 address, 4-5 optional columns (0 without them).
int dms_entry_attribute(const std::int32_t* IW, int K, int CODE);
/// Writes the name keys of entry NUMBER.
void DMSPKY(std::int32_t* IW, int NUMBER, int K1, int K2);
/// Reads the name keys of entry NUMBER.
void DMSGKY(const std::int32_t* IW, int NUMBER, int& K1, int& K2);
/// The name table's keys (a block with a name table): those of entry K at [2K - 2] and [2K - 1], as
/// DMSGKY reads them.
const std::int32_t* dms_name_table(const std::int32_t* IW);
/// Name of two keys, blank-padded to 8 characters; false (message 13 printed) on a corrupt pair.
bool DMSK2N(std::int32_t* IW, int K1, int K2, int LABEL, std::string& NAME);
/// Prints message ICODE of the numbered-entry family (codes > 10 lower the status word).
void DMSER1(std::int32_t* IW, int ICODE, int N1, int N2, int N3, int LABEL);
/// Prints message ICODE of the named-entry family (codes 11-29 lower the status word).
void DMSER2(std::int32_t* IW, int ICODE, std::string_view NAME, int N, int LABEL);

} // namespace zerin
