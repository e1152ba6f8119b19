/*
 * Walks the records from ISTART on and adds a fixed room per ICELOAD record, so without one the
 * result is 0.
 */
#include "loads/ice/ice_load_sizing.hpp"

#include "input/record_cursor.hpp"

namespace zerin {

int LoaSiz_Ice(const double* RW, int ISTART, int LPU, int& IERR) {
    const int id = record_id("ICELOAD");
    int words = 0;
    for (RecordCursor c = RecordCursor::every(RecordStore{RW, nullptr, nullptr}, ISTART, LPU, IERR);
         c.next();)
        if (c.id() == id) words += 100;
    return words;
}

} // namespace zerin
