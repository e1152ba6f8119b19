/*
 * Appends a step's events to run-long tables of fixed capacity: the outer routine finds the arrays
 * and counters by name and checks their sizes, and the inner one relies on those checks as it
 * writes through raw pointers.
 */
#include "analysis/event_records.hpp"

#include <string>

#include "analysis/analysis_value_keys.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

void Event_Record(std::int32_t* MEVREC, double* TEVREC, int& NEVREC, int MXEVREC, int NEVENT,
                  const std::int32_t* MEVENT, int NSTEP, double TIME, int NEWLTY, int MXEVTPR, int LPU,
                  int& IERR) {
    IERR = 0;
    for (int k = 0; k < NEVENT; ++k) {
        const std::int32_t* ev = MEVENT + 3 * k;
        if (ev[2] == kSleepEvent) continue;
        // A table already full on entry, or one of capacity 0, ends the call here without a
        // message, so later steps do not repeat the warning.
        if (NEVREC >= MXEVREC) return;
        // Both tables share this zero-based offset: with 4 records used and 3 words each, the next
        // starts at 12. TEVREC fills only the first word of its row.
        const std::int64_t r = static_cast<std::int64_t>(NEVREC) * MXEVTPR;
        ++NEVREC;
        MEVREC[r] = ev[0];
        MEVREC[r + 1] = ev[1];
        MEVREC[r + 2] = ev[2];
        TEVREC[r] = NEWLTY == 1 ? TIME : static_cast<double>(NSTEP);
        // A full table drops every later event; the run goes on, but the user is told once, when
        // the table fills, that the stored event history ends here.
        if (NEVREC == MXEVREC)
            unit_write(LPU, " *** WARNING: EVENT RECORD TABLE FULL (" + std::to_string(MXEVREC) +
                                " RECORDS); LATER EVENTS ARE NOT RECORDED");
    }
}

void Event_Record00(std::int32_t* IW, double* RW, int NEVENT, int NSTEP, double TIME, int LPU, int& IERR) {
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int newlty = GTSTRU(mstru, key::NEWLTY, LPU, e);
    int nevrec = GTSTRU(mstru, key::NEVREC, LPU, e);
    const int mxevrec = GTSTRU(mstru, key::MXEVREC, LPU, e);
    const int mxevtpr = GTSTRU(mstru, key::MXEVTPR, LPU, e);
    const auto mevent = ar_ref<const std::int32_t>(IW, RW, "MEVENT");
    const auto mevrec = ar_ref<std::int32_t>(IW, RW, "MEVREC");
    const auto tevrec = ar_ref<double>(IW, RW, "TEVREC");
    // Without record capacity the table sizes don't matter, as nothing is written; 200 records of
    // 3 words need 600 in each table.
    const bool fits = NEVENT >= 0 && ar_len(IW, "MEVENT") >= 3LL * NEVENT &&
                      (mxevrec < 1 || (mxevtpr >= 3 && ar_len(IW, "MEVREC") >= 1LL * mxevrec * mxevtpr &&
                                       ar_len(IW, "TEVREC") >= 1LL * mxevrec * mxevtpr));
    if (e != 0 || !fits) {
        unit_write(LPU, "*** ERROR IN Event_Record00 ***");
        --IERR;
        return;
    }
    const int before = nevrec;
    int ierr = 0;
    Event_Record(mevrec.data(), tevrec.data(), nevrec, mxevrec, NEVENT, mevent.data(), NSTEP, TIME, newlty,
                 mxevtpr, LPU, ierr);
    // The count was advanced in a local copy; unless stored, the next step would overwrite these
    // records.
    if (nevrec != before) PTSTRU(mstru, key::NEVREC, nevrec, LPU, e);
    if (e != 0 || ierr != 0) {
        unit_write(LPU, "*** ERROR IN Event_Record00 ***");
        --IERR;
    }
}

} // namespace zerin
