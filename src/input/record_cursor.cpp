#include "input/record_cursor.hpp"

#include <algorithm>
#include <cmath>

#include "common/record_ids.hpp"
#include "common/text_utils.hpp"
#include "input/record_store.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// An integer word of the store (identifier or count); -1 when it is no 32-bit integer.
int stored_int(const double* RW, int p) {
    std::int32_t n = 0;
    return nint_checked(RW[p - 1], n) ? n : -1;
}

// A value taken as an integer as it stands (an identifier, a count, a switch) whose fraction is more
// than the round-off of a typed or computed whole number: 2.5 meant neither 2 nor 3.
bool has_fraction(double X) {
    return std::abs(X - std::nearbyint(X)) > 1e-9 * std::max(1.0, std::abs(X));
}

void not_an_integer(int LPU, int id, int occurrence, int pos, int item, double x, double scale, int& IERR,
                    bool FRACTION = false) {
    if (LPU > 0) {
        std::string head = "   Error during read of *" + std::string(rtrim(record_keyword(id))) + "*";
        if (occurrence > 0) head += "  record no." + ed::I(occurrence, 6);
        std::string value = ed::cfmt("%.8E", x);
        if (scale != 1.0) value += " times " + ed::cfmt("%.10g", scale);
        unit_write(LPU, "");
        unit_write(LPU, head);
        unit_write(LPU, "   Value no" + ed::I(item, 3) + " = " + value +
                            (FRACTION ? " is not a whole number (an identifier, count or switch)"
                                      : " is not an integer of 32 bits"));
        if (const std::string place = pos > 0 ? record_place(pos) : std::string(); !place.empty())
            unit_write(LPU, place);
    }
    IERR -= 1;
}

} // namespace

std::int32_t stored_int(double X, int ID, int ITEM, int LPU, int& IERR) {
    std::int32_t n = 0;
    if (nint_checked(X, n)) return n;
    not_an_integer(LPU, ID, 0, 0, ITEM, X, 1.0, IERR);
    return 0;
}

std::string record_keyword(int ID) {
    std::string name(8, ' ');
    int ierr = 0; // an unknown identifier leaves the name blank: that is the answer
    if (ID > 0) GTCHID(ID, name, -1, ierr);
    return name;
}

int record_id(std::string_view KEYWORD) {
    int id = 0, e = 0;
    GTIDEN(KEYWORD, id, 0, e);
    return e == 0 && id > 0 ? id : 0;
}

RecordCursor::RecordCursor(const RecordStore& S, int ID, int ISTART, int LPU, int& IERR)
    : S_(S), id_(ID), start_(ISTART), lpu_(LPU), ierr_(IERR) {}

RecordCursor::RecordCursor(const RecordStore& S, std::string_view KEYWORD, int LPU, int& IERR)
    : RecordCursor(S, record_id(KEYWORD), 0, LPU, IERR) {
    if (id_ == 0) id_ = -1; // an unknown keyword walks nothing (0 would walk every record)
}

RecordCursor::RecordCursor(const RecordStore& S, int ID, int LPU, int& IERR)
    : RecordCursor(S, ID >= 1 ? ID : -1, 0, LPU, IERR) {}

RecordCursor RecordCursor::every(const RecordStore& S, int ISTART, int LPU, int& IERR) {
    RecordCursor c(S, 0, ISTART, LPU, IERR);
    c.walks_all_ = true;
    return c;
}

RecordCursor RecordCursor::at(const RecordStore& S, int IPOS, int LPU, int& IERR) {
    RecordCursor c(S, 0, IPOS, LPU, IERR);
    c.pos_ = IPOS > 0 && stored_int(S.RW, IPOS) > 0 ? IPOS : 0;
    note_current_record(c.pos_);
    return c;
}

RecordCursor RecordCursor::first(const RecordStore& S, std::string_view KEYWORD, int LPU, int& IERR) {
    RecordCursor c(S, KEYWORD, LPU, IERR);
    c.next();
    return c;
}

RecordCursor RecordCursor::first(const RecordStore& S, int ID, int LPU, int& IERR) {
    RecordCursor c(S, ID, LPU, IERR);
    c.next();
    return c;
}

int RecordCursor::count(const RecordStore& S, std::string_view KEYWORD) {
    int quiet = 0, n = 0;
    RecordCursor c(S, KEYWORD, 0, quiet);
    while (c.next()) ++n;
    return n;
}

bool RecordCursor::next() {
    if (id_ < 0) return false;
    if (id_ == 0) {
        // every record, up to the end mark (identifier 0)
        const int p = pos_ == 0 ? start_ : pos_ + n() + 2;
        pos_ = p > 0 && stored_int(S_.RW, p) > 0 ? p : 0;
    } else {
        NXIDRC(id_, S_.IDFRST, S_.IDLAST, S_.RW, pos_);
    }
    note_current_record(pos_);
    return pos_ != 0;
}

bool RecordCursor::find(int KEY, int ITEM) {
    while (next()) {
        std::int32_t v = 0;
        if (has(ITEM) && nint_checked(real(ITEM), v) && v == KEY) return true;
    }
    return false;
}

int RecordCursor::id() const {
    if (pos_ > 0) return stored_int(S_.RW, pos_);
    return id_ > 0 ? id_ : 0;
}

std::string RecordCursor::keyword() const {
    return record_keyword(id());
}

int RecordCursor::n() const {
    if (pos_ <= 0) return 0;
    const int n = stored_int(S_.RW, pos_ + 1);
    return n > 0 ? n : 0;
}

std::int32_t RecordCursor::integer(int K) {
    return convert(K, 1.0, false, true);
}

std::int32_t RecordCursor::rounded(int K) {
    return convert(K, 1.0, false);
}

std::int32_t RecordCursor::integer(int K, double SCALE) {
    return convert(K, SCALE, false);
}

std::int32_t RecordCursor::truncated(int K, double SCALE) {
    return convert(K, SCALE, true);
}

std::int32_t RecordCursor::convert(int K, double SCALE, bool TRUNCATE, bool WHOLE) {
    if (!has(K)) return 0;
    const double x = S_.RW[pos_ + K];
    std::int32_t v = 0;
    const bool whole = nint_checked(TRUNCATE ? std::trunc(x * SCALE) : x * SCALE, v);
    // a value scaled first (a time in thousandths), truncated or rounded is so by intent; one taken
    // as it stands must be whole
    const bool fraction = whole && WHOLE && has_fraction(x);
    if (whole && !fraction) return v;
    ++bad_;
    not_an_integer(lpu_, id(), occurrence(), pos_, K, x, SCALE, ierr_, fraction);
    return 0;
}

int RecordCursor::occurrence() const {
    const int id = this->id();
    if (pos_ <= 0 || id <= 0) return 0;
    if (S_.IDFRST == nullptr || S_.IDLAST == nullptr) {
        // no index: a walk over every record counts the records of this kind from its start
        if (!walks_all_ || start_ <= 0) return 0;
        int k = 0;
        for (int p = start_; p > 0 && p <= pos_; p += stored_int(S_.RW, p + 1) + 2) {
            const int q = stored_int(S_.RW, p);
            if (q <= 0 || stored_int(S_.RW, p + 1) < 0) return 0;
            if (q == id) ++k;
        }
        return k;
    }
    int k = 0;
    for (int p = 0;;) {
        NXIDRC(id, S_.IDFRST, S_.IDLAST, S_.RW, p);
        if (p == 0) return 0;
        ++k;
        if (p == pos_) return k;
    }
}

} // namespace zerin
