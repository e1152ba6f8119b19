/*
 * Walks the chain of load records for the keywords each sizing entry refuses and answers 0 words
 * whether or not one is found, so only IERR tells a refusal apart.
 */
#include "loads/sea/load_sizing.hpp"

#include "input/counting.hpp"
#include "platform/units.hpp"

#include <initializer_list>
#include <string>

namespace zerin {
namespace {

// The first match in store order ends the search, so one call lowers IERR by at most one.
int refuse(const double* RW, int ISTART, std::initializer_list<const char*> kws, const char* name, int LPU,
           int& IERR) {
    // A record takes its count plus two words: count 6 at position 1 puts the next at 9.
    // Identifier 0 ends the chain.
    for (int p = ISTART; p > 0 && recid(RW, p) != 0; p += reccnt(RW, p) + 2) {
        for (const char* kw : kws) {
            if (recid(RW, p) != idnum(kw)) continue;
            unit_write(LPU, "");
            unit_write(LPU, std::string("  *** ERROR IN ") + name + " ***");
            unit_write(LPU, std::string("  Load records of type ") + kw + " are not yet available");
            --IERR;
            return 0;
        }
    }
    return 0;
}

} // namespace

int LOASIZ(const double* RW, int ISTART, int LPU, const std::int32_t*, int& IERR) {
    return refuse(RW, ISTART, {"WAVEDATA", "CURRENT", "FLUIDINT"}, "LOASIZ", LPU, IERR);
}
int LoaSiz_Wind(const double* RW, const std::int32_t*, int ISTART, int LPU, const std::int32_t*, int& IERR) {
    return refuse(RW, ISTART, {"WINDFIEL"}, "LoaSiz_Wind", LPU, IERR);
}
int LoaSiz_Ice(const double* RW, int ISTART, int LPU, int& IERR) {
    return refuse(RW, ISTART, {"ICELOAD"}, "LoaSiz_Ice", LPU, IERR);
}

} // namespace zerin
