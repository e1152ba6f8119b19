// The one way to read stored input records. A stored record is [identifier, n, value 1 .. value n],
// all reals, at a 1-based position (in reals) of its identifier word; the store ends with two zero
// reals. A cursor walks the records of one identifier (or every record) in store order and hands
// out their values.
//
// Stored reals used as integers follow one rule: a whole number (within the round-off of a typed or
// computed one, 1e-9 of its size) is taken as its nearest integer. NaN, a value outside 32 bits or a
// value with a fraction (2.5: an identifier, count or switch meant neither 2 nor 3) is an input
// error: the cursor writes
//     (empty line)
//     "   Error during read of *KEYWORD*  record no.  K"     (K: the record's number among its kind)
//     "   Value no  I = 3.00000000E+09 is not an integer of 32 bits"
//     ("   Value no  I = 2.50000000E+00 is not a whole number (an identifier, count or switch)")
//     "   The record is in line    12 of file F"            (when the line is known)
// on its listing unit, decrements its error counter and answers 0. A value scaled before it is
// taken as an integer (a time in thousandths) is rounded to the nearest integer, halves away from
// zero, a value whose fraction is dropped is truncated, and a type code whose fraction names a
// variant (wave type 1.1) is rounded: all by intent, so only NaN and results beyond 32 bits are
// refused, and the error line of a scaled value also names the scale:
//     "   Value no  1 = 3.00000000E+06 times 1000 is not an integer of 32 bits"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/nearest_integer.hpp"

namespace zerin {

/// The record store as the readers see it: the real view and the per-identifier index arrays.
struct RecordStore {
    const double* RW = nullptr;           // real view; RW[0] is position 1
    const std::int32_t* IDFRST = nullptr; // first record per identifier, 1-based, in reals (0: none)
    const std::int32_t* IDLAST = nullptr; // last record per identifier
};

/// Value ITEM of a record of identifier ID as an integer by the rule above (without the record
/// number); 0 and IERR decremented when it is no 32-bit integer.
std::int32_t stored_int(double X, int ID, int ITEM, int LPU, int& IERR);
/// Identifier number of an 8-character keyword (0 when it is not in the table); no message.
int record_id(std::string_view KEYWORD);
/// The 8-character keyword of identifier ID (blanks when it has none); no message.
std::string record_keyword(int ID);

class RecordCursor {
public:
    /// Cursor over the records of KEYWORD (an unknown keyword: no records); stands before the
    /// first record until next().
    RecordCursor(const RecordStore& S, std::string_view KEYWORD, int LPU, int& IERR);
    /// Cursor over the records of identifier ID.
    RecordCursor(const RecordStore& S, int ID, int LPU, int& IERR);
    /// Cursor over every record from ISTART up to the end mark, whatever its identifier.
    static RecordCursor every(const RecordStore& S, int ISTART, int LPU, int& IERR);
    /// Cursor standing on the record at IPOS.
    static RecordCursor at(const RecordStore& S, int IPOS, int LPU, int& IERR);
    /// Cursor standing on the first record of KEYWORD (on none, pos() 0, when it has no records).
    static RecordCursor first(const RecordStore& S, std::string_view KEYWORD, int LPU, int& IERR);
    /// Cursor standing on the first record of identifier ID.
    static RecordCursor first(const RecordStore& S, int ID, int LPU, int& IERR);
    /// Number of stored records of KEYWORD (0 for an unknown keyword); reads no value.
    static int count(const RecordStore& S, std::string_view KEYWORD);

    /// Moves to the next record; false (and pos() 0) when none is left.
    bool next();
    /// Moves to the next record whose value ITEM is the integer KEY; false when none is left.
    bool find(int KEY, int ITEM = 1);
    /// Starts again before the first record.
    void rewind() { pos_ = 0; }

    /// Position of the current record (0 before the first or after the last).
    int pos() const { return pos_; }
    /// Identifier number of the current record (of the walk before the first record).
    int id() const;
    /// The 8-character keyword of id().
    std::string keyword() const;
    /// Number of values n of the current record (0 when it stands on none).
    int n() const;
    /// True when the current record has a value K (1 <= K <= n).
    bool has(int K) const { return K >= 1 && K <= n(); }
    /// Value K of the current record; 0.0 beyond n.
    double real(int K) const { return has(K) ? S_.RW[pos_ + K] : 0.0; }
    /// Value K as an integer by the rule above; 0 beyond n.
    std::int32_t integer(int K);
    /// Value K rounded to the nearest integer, halves away from zero, a fraction allowed: a type code
    /// whose fraction names a variant of its whole part (wave type 1.1, an Airy wave); NaN and values
    /// beyond 32 bits refused as above; 0 beyond n.
    std::int32_t rounded(int K);
    /// SCALE times value K as an integer by the rule above; 0 beyond n.
    std::int32_t integer(int K, double SCALE);
    /// SCALE times value K with its fraction dropped (toward zero), checked for 32 bits as above;
    /// 0 beyond n.
    std::int32_t truncated(int K, double SCALE);
    /// True while no value taken through this cursor as an integer broke the rule above.
    bool ok() const { return bad_ == 0; }
    /// Number of records of this identifier from its first up to the current one (1 for the first);
    /// without the index, counted from the start of a walk over every record (else 0).
    int occurrence() const;

private:
    RecordCursor(const RecordStore& S, int ID, int ISTART, int LPU, int& IERR);
    // The checked conversion of SCALE times value K: rounded, or truncated when TRUNCATE.
    std::int32_t convert(int K, double SCALE, bool TRUNCATE, bool WHOLE = false);
    RecordStore S_;
    int id_;    // identifier walked; 0: every record from start_
    int start_; // first position of an every-record walk
    int pos_ = 0;
    int lpu_;
    int& ierr_;
    int bad_ = 0;            // values of this cursor that were no 32-bit integers
    bool walks_all_ = false; // made by every(): a walk over every record from start_
};

} // namespace zerin
