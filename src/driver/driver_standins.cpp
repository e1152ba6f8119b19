/*
 * Supplies simple bodies for the procedures in zerin::standin, so that the phases of an analysis
 * can be called in sequence. Those with a named IERRPH set it to 0, which reports a phase without
 * error, while an unnamed reference argument is left as the caller had it. A few do real work:
 * SCySto answers from switches in the structure record, UPTIME moves the time, OPRFIL opens a file
 * and STGRES fills a table. SCySto and OPRFIL lower IERR by 1 on failure and otherwise leave it
 * alone, so earlier errors stay counted.
 */
#include "driver/driver_standins.hpp"

#include "common/control_blocks.hpp"
#include "platform/units.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>

namespace zerin::standin {

// Model and analysis input processing are not yet in the program: stand-ins.
void Inp_2050(std::int32_t*, double*, int, int&) {}
// IERRPH is assigned, not added to, so whatever the caller held in it is lost; the two constant
// arrays are not read.
void INPRES(std::int32_t*, double*, const std::int32_t*, const std::int32_t*, int, int, int& IERRPH) {
    IERRPH = 0;
}

// The nonlinear solution is not yet in the program: stand-ins.
void DTGEND(std::int32_t*, double*, int& IERRPH) {
    IERRPH = 0;
}
void DTGENI(std::int32_t*, double*, int, int& IERRPH) {
    IERRPH = 0;
}
void DTGENR(std::int32_t*, double*, int& IERRPH) {
    IERRPH = 0;
}
// Clears LDACT in the shared RUNSTA block; its three reference arguments come back unchanged.
void LDCOMB(std::int32_t*, double*, int&, int&, int&) {
    RUNSTA.LDACT = 0;
}
void TimDepMat(std::int32_t*, double*, double, int, int&) {}
void SCyUpd(std::int32_t*, int, int, int&) {}
void IMPIEQ(std::int32_t*, double*, int& IMPEQ, int, int&) {
    IMPEQ = 0;
}
void WAKELM(std::int32_t*, double*, int, int, int, double, int, int&) {}
// Writes none of its three reference arguments, so the caller must give them values before the
// call.
void BIFTIM(int, double, int&, int&, int&) {}
void EQLMSW(std::int32_t*, int, double, int, int&) {}
void CHKOPT(std::int32_t*, int, int&) {}
void ItrCtr(std::int32_t*, double*, int, int, int&) {}
void STIFMA(std::int32_t*, double*, int, int, int& IERRPH) {
    IERRPH = 0;
}
void LOAD(std::int32_t*, double*, int, int, int&) {}
void FRSING(std::int32_t*, double*, int, int, int&) {}
// Clears ITSTOP on each call, so a caller never gets a stop from here, whatever it passed in.
void Iter_Control(std::string_view, std::int32_t*, double*, int, double, int& ITSTOP, int, int&) {
    ITSTOP = 0;
}
void DFUL(std::int32_t*, double*, int, int, int& IUNLFL, int& IERRPH) {
    IUNLFL = 0;
    IERRPH = 0;
}

// The storing schedule is not yet in the program: a stand-in answering from the two switches.
int SCySto(std::int32_t* MSTRU, std::string_view WORD, int LPU, int& IERR) {
    // A local count keeps errors already in IERR from being taken for a failed read here. However
    // many of the three reads fail, IERR drops by 1 only.
    int e = 0;
    const int newlty = GTSTRU(MSTRU, "NEWLTY", LPU, e);
    const int istfil = GTSTRU(MSTRU, "ISTFIL", LPU, e);
    const int isttrm = GTSTRU(MSTRU, "ISTTRM", LPU, e);
    if (e != 0) {
        IERR -= 1;
        return 0;
    }
    // With NEWLTY at 0 the answer is 1 for any word, even an unknown one, because the word has not
    // been looked at yet.
    if (newlty == 0) return 1;
    // Cuts trailing blanks, so "File   " matches "File". For an all-blank word find_last_not_of
    // gives npos, npos + 1 wraps to 0, and the empty result ends in the unknown-word branch.
    const std::string_view w = WORD.substr(0, WORD.find_last_not_of(' ') + 1);
    // Only a switch equal to 1 counts as on. With NEWLTY 1, ISTFIL 1 and ISTTRM 0, "File" and
    // "Restart" give 1 and "TermPri" gives 0.
    if (w == "File") return istfil == 1 ? 1 : 0;
    if (w == "TermPri") return isttrm == 1 ? 1 : 0;
    if (w == "OutFile" || w == "RafFile" || w == "Restart") return istfil == 1 ? 1 : 0;
    unit_write(LPU, "*** Unknown instruction:" + std::string(WORD));
    IERR -= 1;
    return 0;
}
int SCyDue(std::int32_t*, std::string_view, int, int) {
    return 1;
}

void FMINI(std::int32_t*, double*, double, int&, int&, int& IERRPH) {
    IERRPH = 0;
}
void GEONEW(std::int32_t*, double*, int& IERRPH, int) {
    IERRPH = 0;
}
void STRNEW(std::int32_t*, double*, int, int& IERRPH) {
    IERRPH = 0;
}
void DTGENC(std::int32_t*, double*, int, int, int& IERRPH) {
    IERRPH = 0;
}
void X_ELEM(std::int32_t*, double*, int&, int, int, int&) {}
void UNBAL(std::int32_t*, double*, int& IERRPH) {
    IERRPH = 0;
}

// The time update is not yet in the program: a stand-in doing the two cases its callers rely on.
void UPTIME(double& TIME, double TDELTA, double ALEVEL, int IDYNSW, int NEWLTY, int, int, int, int, int&) {
    // The dynamic case wins when both switches are positive. From TIME 2.0 a TDELTA of 0.5 gives
    // 2.5, and each further call adds again; in the other case TIME becomes ALEVEL, so repeating
    // the call changes nothing. With neither switch positive TIME stays as it is.
    if (IDYNSW > 0)
        TIME += TDELTA;
    else if (NEWLTY > 0)
        TIME = ALEVEL;
}

void TMPCON(std::int32_t*, double*, int, int&) {}
void Final_Update(std::int32_t*, double*, int, int&) {}
void Event_Record00(std::int32_t*, double*, int, int, double, int, int&) {}
void ENG000(std::int32_t*, double*, int, int&) {}
void FRANEW(std::int32_t*, double*, int& IFRFAL, int& IERRPH) {
    IFRFAL = 0;
    IERRPH = 0;
}
void Event_Si(std::int32_t*, double*, int&, double, int, int&) {}
void SUBSTR(std::int32_t*, double*, int&) {}

// Printing is not yet in the program: stand-ins.
void PRIINP(std::int32_t*, double*, int, int, int, int, const std::string*, const std::int32_t*,
            int& IERRPH) {
    IERRPH = 0;
}
void PRIINT(const std::string*, double, double, double) {}
void OUTPT1(std::int32_t*, double*, const std::string*, int, int, int, int& IERRPH) {
    IERRPH = 0;
}
void PRISUM(const std::string*, double, int, int, double, double, double, double, int, int, int, int, int&) {}

// The report-file opener is not yet in the program: a stand-in that opens the file.
void OPRFIL(std::string_view FILE1, std::string_view SUFFIX, int LUNIT, int& IERR) {
    std::string name(FILE1.substr(0, FILE1.find_last_not_of(' ') + 1));
    // Drops the last four characters, whatever they are: "beam.fem" becomes "beam", and the suffix
    // ".out" then gives "beam.out". The suffix must bring its own dot. A name shorter than four
    // characters becomes empty, leaving the suffix alone as file name.
    name = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
    name += SUFFIX;
    UnitOpen spec;
    spec.file = name;
    spec.status = UnitStatus::Unknown;
    if (unit_open(LUNIT, spec) != 0) IERR -= 1;
}

void PRISTA(std::int32_t*, double*, int, int, int, int, int, int, int, int&) {}

// Result storage is not yet in the program: stand-ins.
void STGRES(std::int32_t* ICGRES, int MXGLPR, int, int, int, int&) {
    // Fills 40 words for each of MXGLPR columns, so ICGRES must hold that many: 1480 when MXGLPR
    // is 37. The max turns a negative MXGLPR into an empty range.
    std::fill(ICGRES, ICGRES + 40 * std::max(MXGLPR, 0), 32);
}
// Neither reads nor writes the work space; the 0 reports only that no phase error arose, not that
// anything was stored.
void RECSTR(std::int32_t*, double*, int& IERRPH) {
    IERRPH = 0;
}
void RECRES(std::int32_t*, double*, int, int, int& IERRPH) {
    IERRPH = 0;
}
void STOSTR(std::int32_t*, double*, int& IERRPH) {
    IERRPH = 0;
}
void INIFIN(std::int32_t*, double*, int, int&) {}
void STORES(std::int32_t*, double*, double, int, int, int& IERRPH) {
    IERRPH = 0;
}
void DynRes_Reac(std::int32_t*, double*, int, int, int, int&) {}
void WriDynRes3(std::int32_t*, double*, int, const double*, int, int&) {}

// Writers, joints, sea state and wave loads are not yet in the program: stand-ins.
void Wri_Stru00(std::int32_t*, double*, const std::string*, int, int&) {}
void WriUpdCoo(std::int32_t*, double*, int, int&) {}
void Pri_CFDSect(std::int32_t*, double*, int, int&) {}
void Jnt_Class00(std::int32_t*, double*, int, int&, int, int, double, double, const std::string*) {}
void FSID00(std::int32_t*, double*, int, int&) {}
void WAVMAX(std::int32_t*, double*, int, int, int&) {}
void WindMax00(std::int32_t*, double*, int, int, int&) {}
void IceMax00(std::int32_t*, double*, int, int, int&) {}

// Dynamics and eigenvalue analyses are not yet in the program: stand-ins.
void DYN000(std::int32_t*, double*, std::string_view, int&, int, int, int&) {}
void Dyn720(std::int32_t*, double*, double, int, int&) {}
// Sets both coefficients to 0.0 whatever the other arguments hold; the array passed in is not
// read.
void Damp00(double& ALPHA1, double& ALPHA2, std::int32_t*, const double*, int, double) {
    ALPHA1 = ALPHA2 = 0.0;
}
void BuckMode(std::int32_t*, double*, int, int&) {}
void EIG_1000(std::int32_t*, double*, double, int, int, int&) {}
// Reports zero modes on each call, so the count a caller passed in does not survive.
void BIFURC(std::int32_t*, double*, int, int& NMODES, int, int&) {
    NMODES = 0;
}
void Linear_Mode(std::int32_t*, double*, int, int&) {}

} // namespace zerin::standin
