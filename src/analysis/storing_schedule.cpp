#include "analysis/storing_schedule.hpp"

#include "analysis/analysis_value_keys.hpp"
#include "common/control_blocks.hpp"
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

std::string_view trimmed(std::string_view w) {
    const std::size_t e = w.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string_view{} : w.substr(0, e + 1);
}

} // namespace

void SCyUpd(std::int32_t* MSTRU, int& LSTSTO, int LPU, int& IERR) {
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
    const double t = time + tdelta;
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
        const bool rest_res = rest && time + kTimeTol < restim && t + kTimeTol >= restim;
        const bool rest_pri = rest && time + kTimeTol < pritim && t + kTimeTol >= pritim;
        // the step that ends a time record (no step passes one; a static step may be cut short
        // of it by an event and the next one ends it) is stored and printed, and the record's
        // intervals count from its end on
        const double tol = std::max(kTimeTol, 1.0e-6 * std::fabs(tdelta));
        const bool at_end = recend > kTimeTol && time + tol < recend && t + tol >= recend;
        if (at_end) {
            istfil = isttrm = 1;
            ++LSTSTO;
            restim = pritim = recend;
        } else if (rest_res || t + kTimeTol >= restim + dtres) {
            istfil = 1;
            ++LSTSTO;
            if (!rest_res) restim = t;
        }
        if (rest_pri || t + kTimeTol >= pritim + dtpri) {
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
