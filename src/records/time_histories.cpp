#include "records/time_histories.hpp"

#include <algorithm>
#include <string>

#include "common/control_blocks.hpp"
#include "common/time_history.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

constexpr int kDumpUnit = 40;
constexpr int kDumpType = 999;

// The error line, the read-error header with the keyword in double quotes, then the details.
void history_fault(int LPU, std::initializer_list<std::string> DETAILS, int& IERR) {
    error_in(LPU, "PROTHI");
    if (DETAILS.size() > 0) quoted_read_error(LPU, "TIMEHIST", DETAILS);
    IERR = -1;
}

} // namespace

void PROTHI(const RecordStore& S, int NTHIST, int MXTHST, Ref1<std::int32_t> MEXHST, Ref1<double> TIMHST,
            int LPU, int& IERR) {
    std::fill(MEXHST.at(1), MEXHST.at((std::max(NTHIST, 0)) + 1), 0);
    const int start = IERR;
    bool dump = false;
    RecordCursor c(S, "TIMEHIST", LPU, IERR);
    for (int k = 1; k <= NTHIST && c.next(); ++k) {
        const int n = c.n();
        if (n < 2)
            return history_fault(LPU,
                                 {n < 1 ? "   Value no  1, the time-history ID, is missing"
                                        : "   Value no  2, the time-history type, is missing"},
                                 IERR);
        const int id = c.integer(1), type = c.integer(2);
        if (IERR != start) return; // no 32-bit number: the cursor has written the error
        if (id < 1)
            return history_fault(LPU, {value_line("   Illegal external time-history data no  : ", id)}, IERR);
        if (std::find(MEXHST.at(1), MEXHST.at(((k - 1)) + 1), id) != MEXHST.at(((k - 1)) + 1))
            return history_fault(LPU, {value_line("   Time history ID is doubly defined       : ", id)},
                                 IERR);
        MEXHST(k) = id;
        if (n - 1 > MXTHST)
            return history_fault(LPU, {value_line("   Number of data exceeds limit. Limit is  : ", MXTHST)},
                                 IERR);
        double* col = TIMHST.at((static_cast<std::int64_t>(MXTHST) * (k - 1)) + 1);
        auto copy_from_type = [&] {
            for (int i = 2; i <= n; ++i) col[i - 2] = c.real(i);
        };
        if (type == 1) {
            // pairs after the type: an odd count would take the next record's first word as a factor
            if ((n - 2) % 2 != 0)
                return history_fault(
                    LPU, {value_line("   Time and factor values are not in pairs : ", n - 2)}, IERR);
            const int points = (n - 1) / 2;
            // a factor between two points needs two of them: with fewer every step fails to find one
            if (points < 2)
                return history_fault(LPU,
                                     {value_line("   Fewer than two points (time,fac) given  : ", points),
                                      value_line("   Occured for history ID                : ", id)},
                                     IERR);
            if (2 + 2 * points > MXTHST) return history_fault(LPU, {}, IERR);
            col[0] = 1.0;
            col[1] = points;
            for (int i = 3; i <= n; ++i) col[i - 1] = c.real(i);
            if (c.real(3) > 1e-20)
                return history_fault(LPU,
                                     {"   First point must be zero,zero. ",
                                      "   Specified First Point   (time,fac)    : " +
                                          ed::E(c.real(3), 12, 4, 0, 1) + ed::E(c.real(4), 12, 4, 0, 1),
                                      value_line("   Occured for history ID                : ", id)},
                                     IERR);
            // equal times would divide by zero in the interpolation between them
            if (const int p = THist_Disorder(col))
                return history_fault(LPU,
                                     {value_line("   Time not above the one before, point  : ", p),
                                      value_line("   Occured for history ID                : ", id)},
                                     IERR);
        } else if (type == 4) {
            if (MXTHST >= 4) col[3] = -1e30; // kept when the record ends before it
            copy_from_type();
        } else if (type == 6) {
            if (n > MXTHST) return history_fault(LPU, {}, IERR);
            col[0] = 6.0;
            col[1] = n - 3;
            for (int i = 3; i <= n; ++i) col[i - 1] = c.real(i);
        } else if (type == kDumpType) {
            dump = true;
        } else if (type == kAccelerationHistoryType) {
            // the program's own form of a converted acceleration: as input it would be integrated
            // twice without the user having asked for a prescribed acceleration
            return history_fault(LPU,
                                 {value_line("   Illegal time-history type             : ", type),
                                  value_line("   Occured for history ID                : ", id)},
                                 IERR);
        } else {
            copy_from_type();
        }
    }
    if (!dump) return;
    // the dump is the file "fort.40" of the run folder, opened here: a unit that is not open writes
    // to the listing or the screen
    if (!unit_inquire(kDumpUnit).opened) {
        UnitOpen spec;
        spec.file = "fort.40";
        spec.status = UnitStatus::Replace;
        if (const int ios = unit_open(kDumpUnit, spec); ios != 0)
            return history_fault(
                LPU, {value_line("   Time history dump file fort.40 not opened, error : ", ios)}, IERR);
    }
    ProThi_Dump(NTHIST, MXTHST, MEXHST, TIMHST, kDumpUnit);
    unit_close(kDumpUnit, true);
    unit_write(LUNITS.LTO,
               " Time histories dumped on unit 40 as asked by TIMEHIST type 999: the run stops here");
    throw RunAbort(0, "time histories dumped"); // a stop the input asked for, not a failure
}

void ProThi_Dump(int NTHIST, int MXTHST, Ref1<const std::int32_t> MEXHST, Ref1<const double> TIMHST,
                 int LUN) {
    for (int k = 1; k <= NTHIST; ++k) {
        const double* col = TIMHST.at((static_cast<std::int64_t>(MXTHST) * (k - 1)) + 1);
        if (MEXHST(k) < 1 || col[0] != 1.0) continue;
        const int points = static_cast<int>(col[1]);
        if (points < 2) continue;
        const double d = col[4] - col[2];
        if (!(d > 0.0)) continue;
        unit_write(LUN, " TimeHist " + ed::I(MEXHST(k), 10) + " ConstInc " + ed::E(d, 14, 6, 0, 1));
        for (int p = 1; p <= points; ++p) unit_write(LUN, ed::E(col[2 + 2 * p - 1], 14, 6, 0, 1));
        unit_write(LUN, "' Last Time in current history : " + ed::E((points - 1) * d, 14, 6, 0, 1));
    }
    unit_write(LUN, "  -------- End Dump of TimeHist --------  ");
}

// -- the model phase's adapter --

namespace {

void a_PROTHI(ModelPhase& M) {
    if (MAXDIM.NTHIST < 1) return; // no history counted: no table booked
    PROTHI(M.store(), MAXDIM.NTHIST, MAXDIM.MXTHST, M.ints("MEXHST"), M.reals("TIMHST"), M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> time_history_routines() {
    return {{"PROTHI", a_PROTHI}};
}

} // namespace zerin
