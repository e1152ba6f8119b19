// Stored input records: every input file read once into a store in the real view of the work
// space, [identifier number, n, n values] per record, ended by two zero reals; per identifier the
// first and last record and the count. Positions are 1-based, in reals.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "input/record_cursor.hpp"

namespace zerin {

/// Entries of each per-identifier index array (IDFRST, IDLAST, IDNOCC).
inline constexpr int kRecordIndexSize = 1000;

/// Reads one file into the store, from ISTORE on; ISTORE returns the position of the end mark.
/// Records may not pass LASTRV: running out of room is an error of the input phase.
void READIN(std::string_view FILNAM, // in: file name, for progress lines and messages
            int* IDNOCC,             // inout: records per identifier, 1000 entries
            int* IDFRST,             // inout: first record per identifier, 1-based, in reals (0 none)
            int* IDLAST,             // inout: last record per identifier, 1-based, in reals
            int& ISTORE,             // inout: where the next record goes, 1-based, in reals
            double* RV,              // inout: the real view of the work space (RV[0] is position 1)
            int LASTRV,              // in: last position of the read-in space, 1-based, in reals
            int IPRIN3,              // in: 0 = progress lines on the screen
            int& NLINES,             // inout: stored lines, counted on
            int LPUSCR,              // in: screen unit (<= 0: none)
            int LPU,                 // in: listing unit
            int LUNIT,               // in: unit to read (<= 0: only the end mark is written)
            int& IERR);              // inout: error counter
/// The detail line of the first value of a spring, damper, joint, soil or control record (identifier
/// ID, values V[0..N-1]) outside its physical range (every value the magnitude band, some a narrower
/// range of their kind); empty when all are in range or the record is none of those. READIN
/// checks each record as it is stored.
std::string ranged_record_fault(int ID,           // in: record identifier number
                                int N,            // in: number of values
                                const double* V); // in: the values
/// Where a stored record was read: the file (as READIN was given it, up to its first blank; empty
/// for a file read without a name) and the line of its keyword; line 0 when the position is no
/// record READIN stored.
struct RecordOrigin {
    std::string_view file;
    int line = 0;
    int id = 0; // the record's identifier number
};
/// The file and line of the record at position IPOS (1-based, in reals) of the store READIN filled.
/// READIN keeps one entry per record (its position, line and file) as it stores it.
RecordOrigin record_origin(int IPOS);
/// The line naming where the record at IPOS was read ("   The record is in line    12 of file F");
/// empty when it is not known.
std::string record_place(int IPOS);
/// The record a record cursor stands on now (its moves set it; the end of its walk clears it): the
/// error lines of the record processors name its file and line when it is of their keyword.
void note_current_record(int IPOS); // in: 1-based, in reals (0: none)
/// The line naming where the record a cursor stands on now was read, when it is a record of
/// identifier ID; empty otherwise.
std::string current_record_place(int ID);
/// The lines naming where the records of the keywords KEYWORDS whose first value is KEY were read
/// (an element, node or section by its number), at most MOST of them in the order read; empty when
/// none is known. The checks made on the model's arrays after the read-in name their record by it.
std::vector<std::string> keyed_record_places(const std::vector<std::string_view>& KEYWORDS, // in
                                             int KEY,       // in: the first value
                                             int MOST = 1); // in: most records named
/// The line naming where the first record of KEYWORD was read; empty when none is known. The
/// searches after the read-in that a record asks for name it by this.
std::string first_record_place(std::string_view KEYWORD);
/// Next record of identifier ID after the one at IPOS (the first when IPOS is 0); IPOS := 0 when none.
void NXIDRC(int ID, const int* IDFRST, const int* IDLAST, const double* RV, int& IPOS);
/// Record of identifier ID after the one at IPOS (from the first when 0) whose first value is KEY.
void FNDREC(int ID, int KEY, const int* IDFRST, const int* IDLAST, const double* RV, int& IPOS);
/// As FNDREC on the second value, wrapping once past the identifier's last record.
void FNDRCW(int ID, int KEY, const int* IDFRST, const int* IDLAST, const double* RV, int& IPOS);
/// Writes every stored record from ISTART to the end mark on LPU; IERR := -1 on a bad identifier.
void ECCO(const double* RV, // in: real view
          int ISTART,       // in: first record, 1-based, in reals
          int LPU,          // in: print unit
          int& IERR);       // out: 0 or -1

} // namespace zerin
