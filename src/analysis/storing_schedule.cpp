#include "analysis/storing_schedule.hpp"

#include "analysis/analysis_value_keys.hpp"
#include "common/control_blocks.hpp"
#include "common/nearest_integer.hpp"
#include "common/text_utils.hpp"
#include "elements/dispatch/dispatch_value_keys.hpp"
#include "input/input_value_keys.hpp"
#include "loads/combine/combine_value_keys.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "platform/units.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace zerin {

namespace {

// 1.0e-9 as a single-precision constant, the tolerance of the time comparisons.
const double kTimeTol = static_cast<double>(1.0e-9f);

// The last place of a value held in the structure record, which keeps its reals to 6 significant
// digits (one place more when the leading digit is below 3).
double held_place(double x) {
    const double a = std::fabs(x);
    return a <= 1.0e-30 ? 0.0 : 1.0e-6 * std::pow(10.0, nint_code(std::log10(a)));
}

std::string_view trimmed(std::string_view w) {
    const std::size_t e = w.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string_view{} : w.substr(0, e + 1);
}

} // namespace

void SCyUpd(std::int32_t* MSTRU, int& LSTSTO, int LPU, int& IERR, double TIME, double TDELTA) {
    int e = 0;
    const int newlty = GTSTRU(MSTRU, key::NEWLTY, LPU, e);
    double dtres = GTTSTR(MSTRU, key::DtRes, LPU, e);
    double dtpri = GTTSTR(MSTRU, key::DtPri, LPU, e);
    double restim = GTTSTR(MSTRU, key::ResTim, LPU, e);
    double pritim = GTTSTR(MSTRU, key::PriTim, LPU, e);
    double time = GTTSTR(MSTRU, key::Time, LPU, e);
    double tdelta = GTTSTR(MSTRU, key::TDELTA, LPU, e);
    const int idynsw = GTSTRU(MSTRU, key::IDYNSW, LPU, e);
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN SCyUpd ***");
        --IERR;
        return;
    }
    // the end time of the current time record (0: none known)
    int er = 0;
    double recend = GTTSTR(MSTRU, key::RecEnd, LPU, er);
    if (er != 0) recend = 0.0;
    for (double* v : {&dtres, &dtpri, &restim, &pritim, &time, &tdelta, &recend}) RND6SD(*v);
    if (newlty == 0) {
        ++LSTSTO;
        return;
    }
    // The step's end time, and the tolerance of comparing it with a time the schedule holds. The
    // held times are rounded to their last place, so a sum of two of them is off by up to that
    // place: summed from the rounded start and length, the end of a step that ends on a time record
    // (9.58333 + 0.416667 = 9.999997) would miss it and the record's last step would be lost to the
    // results. The end is summed from the step loop's own times where it gives them, rounded as
    // a held time is, and compared within two places of it, never within a quarter of the step.
    double t = time + tdelta;
    if (std::isfinite(TIME) && std::isfinite(TDELTA)) {
        t = TIME + TDELTA;
        RND6SD(t);
    }
    const double tol = std::max(kTimeTol, std::min(2.0 * held_place(t), 0.25 * std::fabs(tdelta)));
    int istfil = 0, isttrm = 0;
    if (time <= kTimeTol) {
        istfil = 1;
        isttrm = 1;
        ++LSTSTO;
    } else {
        // a static step that starts short of the time an earlier step was stored or printed for
        // (that step was cut short by an event or a step limit) and goes on to it is stored and
        // printed for that time as well
        const bool rest = idynsw == 0;
        const bool rest_res = rest && time + tol < restim && t + tol >= restim;
        const bool rest_pri = rest && time + tol < pritim && t + tol >= pritim;
        // the step that ends a time record (no step passes one; a static step may be cut short
        // of it by an event and the next one ends it) is stored and printed, and the record's
        // intervals count from its end on
        const bool at_end = recend > kTimeTol && time + tol < recend && t + tol >= recend;
        if (at_end) {
            istfil = isttrm = 1;
            ++LSTSTO;
            restim = pritim = recend;
        } else if (rest_res || t + tol >= restim + dtres) {
            istfil = 1;
            ++LSTSTO;
            if (!rest_res) restim = t;
        }
        if (rest_pri || t + tol >= pritim + dtpri) {
            isttrm = 1;
            if (!rest_pri) pritim = t;
        }
    }
    PTSTRU(MSTRU, key::ISTFIL, istfil, LPU, e);
    PTSTRU(MSTRU, key::ISTTRM, isttrm, LPU, e);
    PTTSTR(MSTRU, key::ResTim, restim, LPU, e);
    PTTSTR(MSTRU, key::PriTim, pritim, LPU, e);
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN SCyUpd ***");
        --IERR;
    }
}

int SCySto(std::int32_t* MSTRU, std::string_view WORD, int LPU, int& IERR) {
    int e = 0;
    const int newlty = GTSTRU(MSTRU, key::NEWLTY, LPU, e);
    const int istfil = GTSTRU(MSTRU, key::ISTFIL, LPU, e);
    const int isttrm = GTSTRU(MSTRU, key::ISTTRM, LPU, e);
    if (e != 0) {
        --IERR;
        return 0;
    }
    if (newlty == 0) return 1;
    const std::string_view w = trimmed(WORD);
    if (w == "File") return istfil == 1 ? 1 : 0;
    if (w == "TermPri") return isttrm == 1 ? 1 : 0;
    const char* item = w == "OutFile"   ? "INCPRI"
                       : w == "RafFile" ? "INCRES"
                       : w == "Restart" ? "INCRST"
                                        : nullptr;
    if (item == nullptr) {
        unit_write(LPU, "*** Unknown instruction:" + std::string(WORD));
        --IERR;
        return 0;
    }
    if (istfil != 1) return 0;
    return SCyDue(MSTRU, item, 0, 99999999) == 1 ? 1 : 0;
}

int SCyDue(std::int32_t* MSTRU, std::string_view NAME, int IGOVCD, int ILIMIT) {
    int e = 0;
    const int n = GTSTRU(MSTRU, trimmed(NAME), 0, e);
    if (e != 0) return -1;
    if (RUNSTA.LSTSTO == 1) return 1;
    const int step = RUNSTA.ISTEPC;
    if (n >= 1) return step % n == 0 ? 1 : 0;
    if (n == 0) return 0;
    if (IGOVCD == 7 || RUNSTA.NSTROW == ILIMIT) return 1;
    return step % std::abs(n) == 0 ? 1 : 0;
}

void UPTIME(double& TIME, double TDELTA, double ALEVEL, int IDYNSW, int NEWLTY) {
    if (IDYNSW != 0)
        TIME += TDELTA;
    else if (NEWLTY > 0)
        TIME = ALEVEL;
}

} // namespace zerin
