/*
 * Tallies the refused record kinds in one pass over the store, and only after it hands each kind
 * found to not_yet_available with its tally and IERR.
 */
#include "loads/sea/load_sizing_standins.hpp"

#include <initializer_list>
#include <vector>

#include "common/not_available.hpp"
#include "input/record_cursor.hpp"

namespace zerin::standin {
namespace {

// Each record kind of KWS present in the store is one input error; the answer is 0 words.
int refuse(const double* RW, int ISTART, std::initializer_list<const char*> kws, int LPU, int& IERR) {
    // ids and counts share the index order of kws, so reports follow that order, not the store's:
    // two CURRENT records ahead of one WAVEDATA give WAVEDATA with 1, then CURRENT with 2.
    std::vector<int> ids, counts(kws.size(), 0);
    for (const char* kw : kws) ids.push_back(record_id(kw));
    for (RecordCursor c = RecordCursor::every(RecordStore{RW, nullptr, nullptr}, ISTART, LPU, IERR);
         c.next();)
        for (std::size_t k = 0; k < ids.size(); ++k) counts[k] += c.id() == ids[k] ? 1 : 0;
    std::size_t k = 0;
    for (const char* kw : kws) {
        if (counts[k] > 0) not_yet_available(LPU, kw, counts[k], IERR);
        ++k;
    }
    return 0;
}

} // namespace

int LOASIZ(const double* RW, int ISTART, int LPU, const std::int32_t*, int& IERR) {
    return refuse(RW, ISTART, {"WAVEDATA", "CURRENT", "FLUIDINT"}, LPU, IERR);
}
int LoaSiz_Wind(const double* RW, const std::int32_t*, int ISTART, int LPU, const std::int32_t*, int& IERR) {
    return refuse(RW, ISTART, {"WINDFIEL"}, LPU, IERR);
}

} // namespace zerin::standin
