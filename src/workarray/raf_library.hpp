// RADIRA random-access file library: up to 10 open files of typed, numbered arrays on numbered
// units, with a 10-block directory cache per file, byte reversal for files of the other byte
// order, deletion and compaction. Every operation ends with IERR: 0 on success, else the negated
// number of the message it printed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin {

/// Sets the library settings and the message unit; resets the write counter (open files stay).
void RAFINI(int LPU // in: unit of WARNING, ERROR and FATAL ERROR messages (<= 0: none)
);

/// Creates (or re-creates) an empty file of capacity MAXARR on IUNIT; NAME returns the name used.
void RAFNEW(int IUNIT,               // in: unit 1..99
            std::string& NAME,       // inout: file name (blank: "rafNNN.raf"), kept at its length
            std::string_view STATUS, // in: "N" new, "U" unknown, "O" old (first letter, either case)
            int MAXARR,              // in: capacity, highest array number
            int& IERR                // out: 0 or -message number
);

/// Opens an existing file on IUNIT and verifies its header; NAME returns the name used.
void RAFOLD(int IUNIT,         // in: unit 1..99
            std::string& NAME, // inout: file name (blank: "rafNNN.raf"), kept at its length
            int& IERR          // out: 0 or -message number
);

/// Writes back and closes the file on IUNIT; a unit not open is ignored without message. The
/// write-back runs when anything was written since RAFINI or the file has unsaved changes.
void RAFCLS(int IUNIT, // in: unit
            int& IERR  // out: 0 or -message number (the file stays open on failure)
);

/// Closes every open library file, writing back what can be written; for the end of a run that
/// stops early (RunAbort, error exit) so that headers and directories reach the disk.
void RAFCLA(int& IERR // out: 0 or the first failure met (every file is closed regardless)
);

/// Writes the modified directory blocks and the header of the file on IUNIT; it stays open.
void RAFUPD(int IUNIT, // in: unit
            int& IERR  // out: 0 or -message number
);

/// Writes N integers as array IARR (type 1).
void RAFPIN(const std::int32_t* IDATA, // in: N integers
            int N,                     // in: element count
            int IARR,                  // in: array number 1..capacity
            int IUNIT,                 // in: unit
            int& IERR                  // out: 0 or -message number
);

/// Writes N reals as array IARR (type 2).
void RAFPRE(const float* RDATA, // in: N reals
            int N,              // in: element count
            int IARR,           // in: array number
            int IUNIT,          // in: unit
            int& IERR           // out: 0 or -message number
);

/// Writes N doubles as array IARR (type 3).
void RAFPDP(const double* DDATA, // in: N doubles
            int N,               // in: element count
            int IARR,            // in: array number
            int IUNIT,           // in: unit
            int& IERR            // out: 0 or -message number
);

/// Rounds N doubles to reals in RWORK and writes them as a real array IARR (type 2). The rounding
/// goes in rounds of 65,536 reals: RWORK holds N reals but only the first 65,536 are used.
void RAFPDW(const double* DDATA, // in: N doubles
            int N,               // in: element count
            float* RWORK,        // ws: N reals (at most the first 65,536 used)
            int IARR,            // in: array number
            int IUNIT,           // in: unit
            int& IERR            // out: 0 or -message number
);

/// Writes NCHAR elements of L characters each (L = length of the first, the others cut or
/// blank-filled to it) as a character array IARR (type 5) of NCHAR*L characters.
void RAFPCH(const std::string* CHARR, // in: NCHAR texts
            int NCHAR,                // in: element count
            int IARR,                 // in: array number
            int IUNIT,                // in: unit
            int& IERR                 // out: 0 or -message number
);

/// Reads N integers of integer array IARR.
void RAFGIN(std::int32_t* IDATA, // out: N integers
            int N,               // in: element count
            int IARR,            // in: array number
            int IUNIT,           // in: unit
            int& IERR            // out: 0 or -message number
);

/// Reads N reals of real array IARR.
void RAFGRE(float* RDATA, // out: N reals
            int N,        // in: element count
            int IARR,     // in: array number
            int IUNIT,    // in: unit
            int& IERR     // out: 0 or -message number
);

/// Reads N doubles of double array IARR.
void RAFGDP(double* DDATA, // out: N doubles
            int N,         // in: element count
            int IARR,      // in: array number
            int IUNIT,     // in: unit
            int& IERR      // out: 0 or -message number
);

/// Type of array IARR on the file on IUNIT as written (1 integer, 2 real, 3 double, ...); 0 when it
/// holds no such array or the file cannot be read. No message.
int RAFTYP(int IUNIT, // in: unit
           int IARR); // in: array number

/// Number of elements of array IARR on the file on IUNIT as written; -1 when it holds no such array
/// or the file cannot be read. No message.
int RAFLEN(int IUNIT, // in: unit
           int IARR); // in: array number

/// Reads N reals of real array IARR and widens them in place to N doubles; an array that was
/// written as doubles (type 3) is read as it is.
void RAFGRD(double* DDATA, // out: N doubles
            int N,         // in: element count
            int IARR,      // in: array number
            int IUNIT,     // in: unit
            int& IERR      // out: 0 or -message number
);

/// Deletes arrays N1 to N2 (1 <= N1 <= N2 <= capacity); their records become dead records.
void RAFDEL(int IUNIT, // in: unit
            int N1,    // in: first array number
            int N2,    // in: last array number
            int& IERR  // out: 0 or -message number
);

/// Compacts the file on IUNIT, moving the records in use down over the dead ones.
/// Uses unit 99 for a private temporary file while it runs.
void RAFSHR(int IUNIT, // in: unit
            int& IERR  // out: 0 or -message number
);

/// Moves NWORDS words between BUF and consecutive 128-word records from IREC (advanced):
/// ICODE 0 advance only, 1 write, 2 read. IERR 0, -991 bad unit, -992 bad code, -993 record
/// below 1, -995 negative count, or the negated system error code.
void FFILE(int IUNIT,  // in: unit 1..99
           int ICODE,  // in: transfer code
           int& IREC,  // inout: record number
           void* BUF,  // inout: NWORDS 4-byte words
           int NWORDS, // in: word count
           int& IERR   // out: 0 or error code
);

} // namespace zerin
