// The ZEF structure readers: the reading pattern every ZEF record reader shares (ZefRecords), the conversion
// of element references from external to internal numbers and the spring-to-ground boundary rule.
//
// A stored record is [identifier, n, value 1 .. value n], all reals; positions are 1-based, in
// reals, of the identifier word. A value used as an integer is its nearest integer.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "common/value_ranges.hpp"
#include "model/identifier_limits.hpp"
#include <string_view>

#include "input/record_cursor.hpp"
#include "platform/views.hpp"

namespace zerin {

/// One ZEF record reader's walk over the records of one kind (a RecordCursor), with the reader's
/// error lines. Failures write the error line "*** ERROR IN <reader> ***" first, then the detail,
/// and set the caller's error counter to -1 (or decrement it, where the record kind says so).
class ZefRecords {
public:
    ZefRecords(const RecordStore& S, std::string_view reader, int LPU, int& IERR);
    /// Starts the walk over the records of IDENT; false (error line alone, IERR = -1) when the
    /// identifier is unknown.
    bool kind(std::string_view IDENT);
    /// Moves to the next record of the kind; false when none is left.
    bool next() { return cur_ && cur_->next(); }
    /// Number of values of the current record.
    int n() const { return cur_ ? cur_->n() : 0; }
    /// Value K of the current record (0.0 beyond n).
    double v(int K) const { return cur_ ? cur_->real(K) : 0.0; }
    /// Value K as its nearest integer (0 beyond n); a value outside 32 bits is an input error of the
    /// record (the cursor's lines, IERR decremented).
    int iv(int K) { return cur_ ? cur_->integer(K) : 0; }
    /// The 8-character identifier of the kind being read.
    const std::string& ident() const { return ident8_; }
    /// Writes the error line, then, after two empty lines, "   Error during read of *IDENT*  input: ",
    /// the lines given and the line naming the record's file and line; IERR := -1 (or decremented
    /// when DECREMENT). Returns false.
    bool fail(std::initializer_list<std::string> lines, bool DECREMENT = false);
    /// As fail, with the detail header written by the caller (first of LINES).
    bool fail_plain(std::initializer_list<std::string> lines, bool DECREMENT = false);
    /// The line naming the file and line of the current record (none when it stands on none).
    void write_place() const;
    /// The error line alone ("" then "  *** ERROR IN <reader> ***"); IERR := -1.
    bool fail_line();
    /// The detail line of the first of values FIRST..min(LAST, n) of the current record that is not
    /// finite or whose square overflows (loads and moduli multiply into energies and reactions);
    /// empty when all are fine.
    std::string value_fault(int FIRST, int LAST) const;
    /// The detail line of the first of values FIRST..min(LAST, n) of the current record outside the
    /// physical range of kind K (common/value_ranges.hpp); empty when all are in it.
    std::string range_fault(int FIRST, int LAST, ValueKind K) const;
    /// As range_fault, failing the record with the line and FOR after it (when not empty); true
    /// when all are in the range.
    bool in_range(int FIRST, int LAST, ValueKind K, const std::string& FOR = {});
    /// As value_fault, then the magnitude band every value keeps (a value whose square is a real
    /// may still overflow in the products of the model), failing the record with the line; true when
    /// all are fine.
    bool values_fine(int FIRST, int LAST) {
        std::string f = value_fault(FIRST, LAST);
        if (f.empty()) f = range_fault(FIRST, LAST, ValueKind::Magnitude);
        return f.empty() || fail({f});
    }
    /// "   Too few parameters given      : " with n.
    bool too_few() { return fail({"   Too few parameters given      : " + num(n())}); }
    /// Integer in 10 columns.
    static std::string num(std::int64_t v);
    /// Position of the current record (0 before the first or after the last).
    int pos() const { return cur_ ? cur_->pos() : 0; }

private:
    RecordStore s_;
    std::string reader_;
    std::string ident8_;
    int lpu_;
    int& ierr_;
    std::optional<RecordCursor> cur_; // the walk of the kind; none before kind()
};

/// Converts the material and section numbers of NEL elements and the eccentricity numbers of
/// NWMNPC element nodes from external to internal numbers; entries <= 0 stay.
void ELMX2I(Ref1<std::int32_t> MELMAT,       // inout material per element
            Ref1<const std::int32_t> MEXMAT, // in    NMA external material numbers
            Ref1<std::int32_t> MELGEO,       // inout section per element
            Ref1<const std::int32_t> MEXGEO, // in    NGE external section numbers
            Ref1<std::int32_t> MELECC,       // inout eccentricity per element node
            Ref1<const std::int32_t> MEXECC, // in    NECC external eccentricity numbers
            Ref1<const std::int32_t> MELEX,  // in    external element numbers
            Ref1<const std::int32_t> MPMNPC, // in    NEL+1 node positions per element
            int NWMNPC, int NMA, int NGE, int NECC, int NEL,
            int LPU,    // in    listing unit
            int& IERR); // inout error counter
/// Every zero boundary code of the node of a spring-to-ground element (type 18) becomes 5.
void SPGBOU(int NEL, Ref1<const std::int32_t> MELTYP, Ref1<const std::int32_t> MNPC,
            Ref1<const std::int32_t> MPMNPC, Ref1<std::int32_t> NBOUN);

/// The ZEF structure reader: nodes, materials, sections, surface geometries, elements, element
/// data, node-element lists, member bow, loads and element division, in that order, into the
/// catalogued model arrays and the load tables CONLOA, DISLOA, SURLOA, VOLMLO booked by the caller.
/// ICONV 1 also converts material, section and eccentricity references to internal numbers.
/// Books and releases scratch arrays: fetch every held position again afterwards.
void ZEFSTR(std::int32_t* IW,           // inout work array, integer view
            double* RW,                 // inout the same work array, double view
            const std::int32_t* IDFRST, // in    first record per identifier, 1-based, in reals
            const std::int32_t* IDLAST, // in    last record per identifier
            const double* RV,           // in    record store (RV[0] is position 1); must not move
            std::int32_t* MSTRU,        // inout structure record (NMA, NNP, NEL written back)
            int ICONV,                  // in    1: convert references (ELMX2I) here
            int LPU,                    // in    listing unit
            int& IERR);                 // out   0, or -1 after the first failing step

} // namespace zerin
