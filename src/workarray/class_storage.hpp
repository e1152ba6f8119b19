// Storing and recalling named arrays on the result database by storage class: whole class groups
// ("**Store structure data **", "**Recall restart data  **", ...), single arrays, the check of the
// stored record layout on a restart, the opening of library files, the rebuilding of the
// book-keeping of a work array from a stored file, and the copying or moving of class groups
// between work arrays.
//
// Record numbers on the file follow the book-keeping records (ARRECN): records 101 to 100 + N4
// hold the structure family, then each storing step one block of N5 result and N6 restart records.
// "RE" arrays of the result classes ("POST", "S+PO") are narrowed to single precision on the file
// when stored as the results of a step, and widened again when recalled. Every other "RE" array, and
// the results stored while an ExactReals guard lives (those of a step that also stores restart
// data), keeps its full doubles: a restart continues exactly as the run would have. A recall reads
// each record in the precision it was written in.
// Routines that book or release (the "MSCRA " scratch buffer, recalled arrays, moved arrays) say
// so: positions held across them must be fetched again.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// While an object of this kind lives, "RE" arrays are stored with their full doubles.
class ExactReals {
public:
    ExactReals();
    ~ExactReals();
    ExactReals(const ExactReals&) = delete;
    ExactReals& operator=(const ExactReals&) = delete;

private:
    bool before_;
};

/// Stores a class group on the file on IUNIT, or with "**Override NUMRAF backup*" fixes the
/// record layout (NUMRAF words 4-6 := words 1-3) and stores nothing. Books and releases "MSCRA ".
void ARSTOR(std::int32_t* IW,      // inout work array
            double* RW,            // inout the same work array as doubles
            std::string_view TEXT, // in    instruction text (25 characters)
            int ISTEP,             // in    storing step (0 for the structure family)
            int IUNIT,             // in    unit of the open result database
            int LPU,               // in    listing unit
            int& IERR);            // out   -1 on failure, else unchanged
/// Stores one named array; a blank, undefined or never-booked name stores nothing. Books and
/// releases "MSCRA " for "RE" arrays. The data-management status word is left as it was found.
void ARSTO1(std::int32_t* IW, double* RW, std::string_view NAME, int ISTEP, int IUNIT, int LPU, int& IERR);
/// Stores the doubles of BUF (the array's recorded length) under the record of the named "RE" or
/// "DP" array. Books and releases "MSCRA " for "RE" arrays.
void ArFool_R(std::int32_t* IW,      // inout work array
              double* RW,            // in    the same work array as doubles
              std::string_view NAME, // in    array name
              const double* BUF,     // in    the array's recorded length of doubles
              int ISTEP,             // in    storing step
              int IUNIT,             // in    unit of the open result database
              int LPU,               // in    listing unit
              int& IERR);            // out   -1 on failure, else unchanged
/// Recalls a class group: books every array of the group that has a record and reads it.
/// May book: fetch positions again.
void ARRECL(std::int32_t* IW, double* RW, std::string_view TEXT, int ISTEP, int IUNIT, int LPU, int& IERR);
/// Books the named array with its recorded length, class and type, reads it and returns its
/// position (in items of its type). May book: fetch other positions again.
void ARREC1(std::int32_t* IW,      // inout work array
            double* RW,            // inout the same work array as doubles
            std::string_view NAME, // in    array name
            int& POS,              // out   1-based position, in items of the array's type
            int ISTEP,             // in    storing step
            int IUNIT,             // in    unit of the open result database
            int LPU,               // in    listing unit
            int& IERR);            // inout error counter
/// On a restart, compares the stored NUMRAF words 1-6 with the current ones.
void ARINI3(std::int32_t* IW, // inout work array (NUMRAF words 4-6 set when all 0)
            int IUNIT,        // in    unit of the open result database
            int LPU,          // in    listing unit
            int& IERR);       // inout error counter
/// Compares two M x N integer matrices (by columns) and reports every differing element.
void CMPARE(std::string_view NAME, // in    array name for the report
            const std::int32_t* A, // in    M x N integers
            const std::int32_t* B, // in    M x N integers
            int M,                 // in    rows
            int N,                 // in    columns
            int LPU,               // in    listing unit
            int& IERR);            // out   0, minus the number of differences
/// Copies ("**Copy ...") or moves ("**Move ...") a class group from IWFROM to IWTO.
/// Books in IWTO and, for a move, releases in IWFROM.
void ArMove_2(std::int32_t* IWFROM,  // inout source work array
              std::int32_t* IWTO,    // inout target work array
              std::string_view TEXT, // in    instruction text (25 characters)
              int LPU,               // in    listing unit
              int& IERR);            // out   -1 on failure, else unchanged
/// Opens a library file on IUNIT: MODE beginning "OLD" an existing file, else a new one of
/// CAPACITY array numbers. Initialises the library with RAFLPU as its message unit.
void INIRAF(std::string_view MODE, // in    "OLD..." or anything else for a new file
            std::string_view NAME, // in    file name
            int CAPACITY,          // in    array numbers of a new file
            int IUNIT,             // in    unit
            int LPU,               // in    listing unit
            int RAFLPU,            // in    message unit of the library
            int& IERR);            // out   -1 on failure, else unchanged
/// Prepares IW as a work array for reading a stored file: DMSOPN with NARR + 3 entries, then ARINI1.
void INIDMS(std::int32_t* IW,              // out   the block
            int NWIWA,                     // in    its size in words
            const std::string_view* NAMES, // in    NARR array names
            int NARR,                      // in    number of list positions
            int NAMLEN,                    // in    name length, at most 8
            int IUNIT,                     // in    unit of the open stored file
            int LPU,                       // in    listing unit
            int& IERR);                    // out   -1 on failure, else unchanged
/// Initialises the manager on IW (explicit numbering) and takes the record layout and the
/// book-keeping records of the arrays of the same names from the file on IUNIT. Books and
/// releases "MSCRA".
void ARINI1(std::int32_t* IW,              // inout work array (opened by DMSOPN)
            const std::string_view* NAMES, // in    NARR array names
            int NAMLEN,                    // in    name length, at most 8
            int NARR,                      // in    number of list positions
            int IUNIT,                     // in    unit of the open stored file
            int LPU,                       // in    listing unit
            int& IERR);                    // out   -1 on failure, else unchanged
/// Reads record IREC of N elements: type 1 into IBUF, type 2 into DBUF as reals, type 3 into
/// DBUF as doubles (IREFLG = 1: reals widened to doubles).
void GTARAF(std::int32_t* IBUF, // out   N integers (type 1)
            double* DBUF,       // out   room for N doubles (types 2 and 3)
            int N,              // in    element count
            int IREC,           // in    array number on the file
            int ITYPE,          // in    1 integer, 2 real, 3 double
            int IREFLG,         // in    1: type 3 stored as reals
            int IUNIT,          // in    unit
            int LPU,            // in    listing unit
            int& IERR);         // out   -1 on failure, else unchanged
/// Copies stored book-keeping record i of SKEY into record j of KEY for every current array j
/// (1..NARR) whose name keys equal those of stored array i (first match, 1..NS).
void KEYMAP(const std::int32_t* SIARR, // in    stored name keys, 2 x NS
            const std::int32_t* SKEY,  // in    stored records, NWREC x NS
            int NS,                    // in    stored array numbers
            int NWREC,                 // in    words per record
            const std::int32_t* IARR,  // in    current name keys, 2 per array number
            std::int32_t* KEY,         // inout current records, NWREC per array number
            int NARR);                 // in    current array numbers to map

} // namespace zerin
