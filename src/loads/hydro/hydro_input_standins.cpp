/*
 * Gathers the distinct load cases named by wave, fluid and wind records into the caller's list,
 * and lets the depth and level check pass with IERR as it was.
 */
#include "loads/hydro/hydro_input_standins.hpp"

#include <string>

#include "common/nearest_integer.hpp"

namespace zerin::standin {

void WALOEX(const RecordStore& S, int START, std::int32_t* LIST, int& NLIST, int LTO, int& IERR) {
    const int room = NLIST;
    // Entries already there are kept: with LIST 3, 7, 0 the count starts at 2, and a record of
    // case 7 adds nothing.
    int count = 0;
    while (count < room && LIST[count] != 0) ++count;
    RecordCursor c = RecordCursor::every(S, START, LTO, IERR);
    while (c.next()) {
        const std::string kw = c.keyword();
        if (kw != "WAVEDATA" && kw != "FLUIDINT" && kw != "WINDDATA" && kw != "WINDFIEL") continue;
        const int lc = c.integer(1);
        bool known = false;
        for (int j = 0; j < count && !known; ++j) known = LIST[j] == lc;
        if (!known && count < room) LIST[count++] = lc;
    }
    NLIST = count;
}

void Pro_Wave_Chk(const std::int32_t*, const std::int32_t*, const double*, int, int, int&) {}

} // namespace zerin::standin
