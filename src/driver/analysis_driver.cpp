#include "driver/analysis_driver.hpp"

#include "analysis/balance_checks.hpp"
#include "analysis/element_data.hpp"
#include "analysis/initial_element_data.hpp"
#include "analysis/load_combination.hpp"
#include "analysis/restart_element_data.hpp"
#include "analysis/super_element.hpp"
#include "common/error_report.hpp"
#include "common/files.hpp"
#include "common/kernels.hpp"
#include "common/text_utils.hpp"
#include "driver/control_defaults.hpp"
#include "driver/driver_value_keys.hpp"
#include "driver/program_services.hpp"
#include "driver/step_loop.hpp"
#include "dynamics/damper_forces.hpp"
#include "dynamics/dynamic_dispatch.hpp"
#include "eigen/eigen_value_keys.hpp"
#include "input/counting.hpp"
#include "input/input_phase.hpp"
#include "input/input_value_keys.hpp"
#include "input/record_store.hpp"
#include "input/skipped_records.hpp"
#include "loads/combine/max_loads.hpp"
#include "loads/common/common_value_keys.hpp"
#include "loads/common/step_load_file.hpp"
#include "loads/sea/irregular_sea_store.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "platform/views.hpp"
#include "print/echo_driver.hpp"
#include "print/print_value_keys.hpp"
#include "print/run_ending.hpp"
#include "print/status_report.hpp"
#include "records/load_table.hpp"
#include "records/model_phase.hpp"
#include "records/records_value_keys.hpp"
#include "records/restart_input.hpp"
#include "results/dynamic_series.hpp"
#include "results/restart_recall.hpp"
#include "results/results_value_keys.hpp"
#include "results/structure_store.hpp"
#include "submodel/submodel_beam.hpp"
#include "submodel/submodel_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/array_names.hpp"
#include "workarray/catalogue.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/raf_library.hpp"
#include "workarray/work_checks.hpp"
#include "workarray/workarray_value_keys.hpp"
#include "writers/load_records.hpp"
#include "writers/model_dump.hpp"
#include "writers/riser_coordinates.hpp"
#include "writers/updated_coordinates.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace zerin {
namespace {

template <std::size_t N> std::array<std::string, N> blanks(std::size_t LENGTH) {
    std::array<std::string, N> a;
    a.fill(std::string(LENGTH, ' '));
    return a;
}

// -- the driver's saved texts and tables: kept between calls, put back by reset_run_state() (the set-up
// fills some of them before the control defaults reset them: they start as it leaves them) --
struct DriverTexts {
    std::string VERSION = "8-5";
    std::string RELEASE = "10-01-01";
    std::array<std::string, kExtensionUnits> EXTENS = blanks<kExtensionUnits>(3);
    std::array<std::string, 128> HISTRY = blanks<128>(76);
    std::array<std::string, 5> FILES = blanks<5>(kAnswerLength);
    std::string RUNID = std::string(48, ' ');
    std::int32_t IDATE[8] = {}, ITIME[8] = {};
    std::array<std::string, 10> LINES = blanks<10>(80); // ten 80-character lines
    double SURFPL[20] = {};
    std::int32_t IDFRST[kRecordIndexSize] = {}, IDLAST[kRecordIndexSize] = {}, IDNOCC[kRecordIndexSize] = {};
    int IUNITS[5] = {};
    std::string LABEL = std::string(15, ' '); // completion label
    int LABLEN = 0;
    int IRVFST = 0, IRVLST = 0; // read-in space bounds, 1-based, in reals
    int NLINES = 0;             // input lines read, for the echo
    bool WAVNOT = true;         // IWAVMAX <= 0
};
RunBlock<DriverTexts> DRVTXT;

// Outcome of a stage of the set-up and of the whole phase sequence.
enum class Outcome {
    Next,        // the next stage of the set-up
    StepLoop,    // the set-up is done: the step loop follows
    Completed,   // completion line, then the normal close-down
    CloseNormal, // normal close-down without completion line
    PhaseError,  // phase error with the tag in ZERSTA
    CloseError,  // error path of the close-down with the service's own count
    ReturnNow,   // return at once, without the close-down
};

// The listing unit copy of the set-up.
constexpr int kSetUpUnit = 17;

// The structure record, or nullptr before it is booked.
std::int32_t* mstru_of(std::int32_t* IW, double* RW) {
    return ar_opt<std::int32_t>(IW, RW, "MSTRU").data();
}

std::int32_t* iarr(std::int32_t* IW, double* RW, const char* NAME) {
    return ar_ref<std::int32_t>(IW, RW, NAME).data();
}

// A restart of a run with a stored irregular sea: its permanent file opened again for the lookups.
// The sea's record is the first of WALOPR, its special data (from word IPIRRWIW on) its work array.
void reopen_stored_sea(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    std::int32_t* mstru = mstru_of(IW, RW);
    if (GTSTRU(mstru, key::IRRWSW, LPU) != 1) return;
    const int ip = GTSTRU(mstru, key::IPIRRWIW, LPU);
    const Ref1<double> walopr = ar_opt<double>(IW, RW, "WALOPR");
    const Ref1<const std::int32_t> icrpre = ar_opt<const std::int32_t>(IW, RW, "ICRPRE");
    if (!walopr || !icrpre || ip < 9 || ar_len(IW, "WALOPR") <= ip) {
        fail_in(LPU, "LoaI07_Restart", IERR);
        return;
    }
    // the record's work array as integer words: word 2 ip + 1 on of WALOPR's
    const Ref1<std::int32_t> words = walopr.as<std::int32_t>(ar_len(IW, "WALOPR"));
    LoaI07_Restart(icrpre.data(), static_cast<int>(ar_len(IW, "ICRPRE")), words.at(2LL * ip + 1),
                   walopr.at(ip + 1), LPU, IERR);
}

// The driver's copies of the named values that the steps read: the dynamic-result channels, the
// damping switches, the reaction points, the load-control and arc-length words.
void copy_named_values(std::int32_t* mstru, ZerSta& z, int LPU, int& IERR) {
    z.ITLOCO = GTSTRU(mstru, key::ITLOCO, LPU, IERR);
    z.NDYNRES = GTSTRU(mstru, key::nDynRes, LPU, IERR);
    z.IWRUPC = GTSTRU(mstru, key::IWRUPC, LPU, IERR);
    z.INI_TIME = GTSTRU(mstru, key::INI_TIME, LPU, IERR);
    z.IHYDMASS = GTSTRU(mstru, key::IHYDMASS, LPU, IERR);
    z.IBUCMODE = GTSTRU(mstru, key::IBUCMODE, LPU, IERR);
    z.NPREAC = GTSTRU(mstru, key::NPREAC, LPU, IERR);
    z.nCFDSect = GTSTRU(mstru, key::nCFDSect, LPU, IERR);
    z.isysDamp = GTSTRU(mstru, key::iSysDamp, LPU, IERR);
    z.iDampSW = GTSTRU(mstru, key::IDAMPSW, LPU, IERR);
    z.NwElDamp = GTSTRU(mstru, key::NwElDamp, LPU, IERR);
    z.ARCLIM = GTTSTR(mstru, key::ARCLIM, LPU, IERR);
}

// A sum of the structure file's bytes (32-bit FNV-1a), kept with the stored run so that a restart can
// tell a changed file; 0 when there is no file to read.
std::int32_t structure_file_sum(const std::string& name) {
    const std::string file = name.substr(0, name.find_last_not_of(' ') + 1);
    std::ifstream in(file, std::ios::binary);
    if (file.empty() || !in) return 0;
    std::uint32_t h = 2166136261u;
    for (char c; in.get(c);) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    const auto sum = static_cast<std::int32_t>(h);
    return sum == 0 ? 1 : sum; // 0 stands for none
}

// A restart goes on with the stored model and does not read the structure file: a file that
// differs from the one the stored run read is said on the listing and the screen.
void structure_file_changed(std::int32_t* IW, double* RW, const std::string& name, int LPU) {
    int e = 0;
    const int stored = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::StruSum, LPU, e);
    const int now = structure_file_sum(name);
    if (stored == 0 || now == 0 || now == stored) return;
    for (const int unit : {LPU, LUNITS.LTO}) {
        unit_write(unit, "");
        unit_write(unit, " *** WARNING: the structure file " +
                             name.substr(0, name.find_last_not_of(' ') + 1) +
                             " differs from the one the stored run read:");
        unit_write(unit,
                   "     the restart goes on with the stored model; the changes in the file are not read");
    }
}

// Checks the array positions against the manager's records; true after a failure.
bool archck(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    ARCHCK(IW, ar_opt<const std::int32_t>(IW, RW, "KEYRAF").data(), LPU, IERR);
    return IERR != 0;
}

// The updated coordinates are written as ZEF NODE records, which a structure given in SESAM records
// cannot take: refused before the analysis rather than an empty file after it. True when refused.
bool updated_coordinates_refused(std::int32_t* mstru, const ZerSta& z, int LPU) {
    int e = 0;
    if (z.IWRUPC <= 0 || GTSTRU(mstru, key::INPZEF, LPU, e) == 1) return false;
    for (int lun : {LPU, LUNITS.LTO}) {
        unit_write(lun, "");
        unit_write(lun, " *** ERROR: WRUPDCOO writes the updated coordinates as ZEF NODE records; this structure");
        unit_write(lun, "     is given in SESAM records: remove WRUPDCOO or give the structure in ZEF records");
    }
    return true;
}

// A WRUPDCOO step the run never reached: no updated coordinates were written, which the run says
// at its end rather than leaving the user to look for a file that is not there. The run's last step
// is the last pass that ended a step: the pass that finds the history used up takes none.
void updated_coordinates_missed(const ZerSta& z) {
    if (z.IWRUPC > 0 && z.WRUPRS && z.IWRUPC <= z.STARTPS) {
        // a restart's own request for a step before the one it goes on from
        for (int lun : {LUNITS.LPU, LUNITS.LTO}) {
            unit_write(lun, "");
            unit_write(lun, " *** WARNING: WRUPDCOO asked for the coordinates after step" + ed::I(z.IWRUPC, 8) +
                                "; the restart goes on after step" + ed::I(z.STARTPS, 8) +
                                ": no updated coordinates written");
        }
        return;
    }
    if (z.IWRUPC <= 0 || z.LASTPS >= z.IWRUPC) return;
    for (int lun : {LUNITS.LPU, LUNITS.LTO}) {
        unit_write(lun, "");
        unit_write(lun, " *** WARNING: WRUPDCOO asked for the coordinates after step" + ed::I(z.IWRUPC, 8) +
                            "; the run ended after step" + ed::I(z.LASTPS, 8) + ": no updated coordinates written");
    }
}

// What the run reached against what it was asked, on the listing and the screen, after a blank line.
void ending_lines(std::int32_t* IW, double* RW) {
    const std::vector<std::string> lines = run_ending(IW, RW);
    if (lines.empty()) return;
    for (int lun : {LUNITS.LPU, LUNITS.LTO}) {
        unit_write(lun, "");
        for (const std::string& l : lines) unit_write(lun, l);
    }
}

// How a run that ended normally falls short of what it was asked: not at all, stopped at the step
// limit before its end time, or without a step where its input asked for steps.
enum class Unfinished { No, StepLimit, NoStep };

// The last line of a run that ended normally; an unfinished run, whose results stop short of what was
// asked, says so and why instead of "completed".
void completion_line(Unfinished UNFINISHED) {
    const DriverTexts& T = *DRVTXT;
    const std::string line =
        " ========    " + T.LABEL.substr(0, static_cast<std::size_t>(std::max(T.LABLEN, 0))) +
        "    A N A L Y S I S" +
        (UNFINISHED == Unfinished::StepLimit
             ? "    N O T    F I N I S H E D :    S T E P    L I M I T    ========"
         : UNFINISHED == Unfinished::NoStep ? "    N O T    F I N I S H E D :    N O    S T E P    ========"
                                            : "    C O M P L E T E D    ========");
    // records the reader skipped are input the analysis did not use: said again at the end
    const std::string skipped = skipped_record_summary(kUnknownKeywords);
    for (int lun : {LUNITS.LPU, LUNITS.LTO}) {
        if (!skipped.empty()) {
            unit_write(lun, "");
            unit_write(lun, " *** WARNING: " + skipped);
        }
        for (int i = 0; i < 3; ++i) unit_write(lun, "");
        unit_write(lun, line);
    }
}

void phase_error() {
    ZERSTA->IERR = -200;
    ZERERR("ZERIN ", -200, 0, 0, 0.0, 0.0, ZERSTA->PHTAG, 7900, driver_message_unit());
}

// Stores the phase tag; the phase error follows.
Outcome phase(const char* TAG) {
    ZERSTA->PHTAG = TAG;
    ZERSTA->PHTAG.resize(8, ' ');
    return Outcome::PhaseError;
}

void memory_box(int frac) {
    const int lto = 6;
    const std::string stars = " ***************************************";
    unit_write(lto, "");
    unit_write(lto, "");
    unit_write(lto, stars);
    unit_write(lto, "   Memory Use Specified by the User    ");
    unit_write(lto, " - Scratch   during Read-In: " + ed::I(100 - frac, 4) + "%");
    unit_write(lto, " - Permanent during Read-In: " + ed::I(frac, 4) + "%");
    unit_write(lto, stars);
    unit_write(lto, "");
    unit_write(lto, "");
}

// One set-up of the driver: the work space, the driver's saved state, and one routine per stage in
// the order of the phase sequence. Each stage sets the phase tag before a phase error.
struct SetUp {
    std::int32_t* IW;
    double* RW;
    std::int32_t N;    // words of the work space
    std::int32_t IOPT; // option word
    ZerSta& z = *ZERSTA;
    DriverTexts& T = *DRVTXT;
    int& ierr = z.IERR;
    const int lpu = kSetUpUnit; // the listing unit copy

    Outcome open_work_space(); // work-array manager, structure record, text arrays, defaults
    Outcome read_input();      // read-in space, input phase, text arrays, global result names
    Outcome new_analysis();    // counting, catalogue, input processing, element data
    Outcome restart();         // recall of the structure, restart control input, results
    bool continue_joint_classification(); // a restart of a run that classified its joints
    Outcome prepare_steps();   // maximum-load files, load table, element data, print, storing
    Outcome enter_analysis();  // units of the analysis phase; a super-element run
};

// -- work-array manager, structure record, text arrays, defaults --
Outcome SetUp::open_work_space() {
    RUNSTA.EIMPTO = RUNSTA.EIMPIN = RUNSTA.EIMPEX = 0.0;
    z.ALVMAX = 0.0;
    T.LINES.fill(std::string(80, ' '));
    z.LPUCPY = kSetUpUnit;
    ierr = 0;
    z.IERRPH = 0;
    z.MSGLIN = 19;
    DMSOPN(IW, N, -1000, 0, lpu, ierr);
    if (ierr != 0) return Outcome::CloseError;
    ARINIT(IW, ARRAY_NAME_LIST(), 8, kArrayListLength, 0, lpu, ierr);
    if (ierr != 0) return Outcome::CloseError;
    MAXDIM.MXNAMS = kArrayListLength;
    int pos = 0;
    ARPOIN(IW, "NUMRAF", pos, lpu, ierr);
    ARPOIN(IW, "KEYRAF", pos, lpu, ierr);
    int pm = 0, pt = 0, pr = 0, pf = 0;
    ARBOOK(IW, "MSTRU", pm, 1810, "CTRL", "IN", lpu, ierr);
    ARBOOK(IW, "ICTEXT", pt, 5120, "CTRL", "IN", lpu, ierr);
    ARBOOK(IW, "ICRPRE", pr, 256, "STRU", "IN", lpu, ierr);
    ARBOOK(IW, "ICFILE", pf, 2560, "STRU", "IN", lpu, ierr);
    ARZERO(IW, "ICTEXT", lpu, ierr);
    ARZERO(IW, "ICRPRE", lpu, ierr);
    // ICFILE holds ten names and the driver fills five: cleared, so that the other five read as
    // blank names (a name ends at its first zero word) and are stored as zeros, not as whatever the
    // words held before
    ARZERO(IW, "ICFILE", lpu, ierr);
    if (ierr != 0) return Outcome::CloseError;
    record_position("MSTRU", pm);
    record_position("ICTEXT", pt);
    const Ref1<std::int32_t> ictext = ar_ref<std::int32_t>(IW, RW, "ICTEXT");
    ictext(1) = 256;
    ictext(2) = 20;
    std::int32_t* mstru = iarr(IW, RW, "MSTRU");
    STROPN(mstru, 1810, 1, 1, lpu, ierr);
    PTSTRU(mstru, key::NIWORK, N, lpu, ierr);
    if (ierr != 0) return Outcome::CloseError;
    RVFILL(T.SURFPL, 20, 1, 0.0);
    std::fill(std::begin(T.IDNOCC), std::end(T.IDNOCC), 0);
    std::fill(std::begin(T.IDLAST), std::end(T.IDLAST), 0);
    std::fill(std::begin(T.IDFRST), std::end(T.IDFRST), 0);
    for (auto& s : T.EXTENS) s.assign(3, ' ');
    for (auto& s : T.HISTRY) s.assign(76, ' ');
    for (auto& s : T.FILES) s.assign(kAnswerLength, ' ');
    for (auto& s : z.TITLE) s.assign(72, ' ');
    CTLDEF(IW, RW, 510, 5, 3, 128, T.IDNOCC, T.IDLAST, T.IDFRST, T.EXTENS.data(), T.HISTRY.data(), z.TITLE,
           T.FILES.data(), T.RUNID, T.IDATE, T.ITIME);
    return Outcome::Next;
}

// -- read-in fraction and bounds, input phase, text arrays, names of the global results --
Outcome SetUp::read_input() {
    const int frac = read_in_fraction(IOPT);
    if (IOPT > 5) memory_box(frac);
    PTSTRU(iarr(IW, RW, "MSTRU"), key::iIWFrac, frac, lpu, ierr);
    if (ierr != 0) return Outcome::CloseError;
    T.IRVFST = T.IRVLST = static_cast<int>(read_in_first_real(N, frac));
    const int lpudmp = GTSTRU(iarr(IW, RW, "MSTRU"), key::LPUDMP, lpu, ierr);

    INPUT({.EXTENS = T.EXTENS.data(),
           .RELEASE = T.RELEASE,
           .VERSION = T.VERSION,
           .IDATE = T.IDATE,
           .ITIME = T.ITIME,
           .TITLE = z.TITLE,
           .FILES = T.FILES.data(),
           .IUNITS = T.IUNITS,
           .ICRPRE = iarr(IW, RW, "ICRPRE")},
          {.IDNOCC = T.IDNOCC,
           .IDLAST = T.IDLAST,
           .IDFRST = T.IDFRST,
           .RW = RW,
           .IRVFST = T.IRVFST,
           .IRVLST = T.IRVLST,
           .LASTRV = N / 2},
          iarr(IW, RW, "MSTRU"), T.SURFPL, z.IRSTLC, z.IRSTST, lpudmp, z.IERRPH, &T.NLINES);
    if (z.IERRPH != 0) return phase("INPUT");
    std::array<std::string_view, 5> names;
    for (int k = 0; k < 5; ++k) names[static_cast<std::size_t>(k)] = T.FILES[static_cast<std::size_t>(k)];
    CH2INT(names.data(), iarr(IW, RW, "ICFILE"), 256, 5, lpu, ierr);
    STOTXT(iarr(IW, RW, "ICTEXT"), z.TITLE, T.FILES.data(), T.VERSION, T.RELEASE, lpu, ierr);
    if (ierr != 0) return Outcome::CloseError;

    int pg = 0;
    ARBOOK(IW, "ICGRES", pg, 40 * MAXDIM.MXGLPR, "STRU", "IN", lpu, ierr);
    std::int32_t* mstru = iarr(IW, RW, "MSTRU");
    const int icob = GTSTRU(mstru, key::iCOBflag, lpu, ierr);
    const int iice = GTSTRU(mstru, key::iICEflag, lpu, ierr);
    if (ierr != 0) return Outcome::CloseError;
    STGRES(iarr(IW, RW, "ICGRES"), MAXDIM.MXGLPR, icob, iice, lpu, ierr);
    if (ierr != 0) return Outcome::CloseError;
    T.LABEL = z.TITLE[3].substr(0, 15);
    T.LABLEN = LENNBL(T.LABEL);
    return Outcome::Next;
}

// -- new analysis: counting, catalogue, input processing, element data --
Outcome SetUp::new_analysis() {
    PROPAR(T.IDNOCC, T.IDFRST, T.IDLAST, iarr(IW, RW, "MSTRU"), IW, RW, T.IRVFST, ierr,
           program_counting_services());
    if (ierr != 0) return phase("PROPAR");
    NEWMAN(IW, RW, T.IDNOCC, 1, z.IERRPH);
    if (z.IERRPH != 0) return phase("NEWMAN");
    int ierrin = 0;
    INPPRO(IW, RW, T.IDFRST, T.IDLAST, T.IDNOCC, ierrin, program_phase_services());
    std::int32_t* mstru = iarr(IW, RW, "MSTRU");
    ITSKDF(mstru, lpu, ierr);
    if (ierr != 0) return Outcome::CloseError;
    copy_named_values(mstru, z, lpu, ierr);
    if (const std::int32_t sum = structure_file_sum(T.FILES[1]); sum != 0)
        PTSTRU(mstru, key::StruSum, sum, lpu, ierr);
    if (ierrin == 0 && updated_coordinates_refused(mstru, z, lpu)) return phase("WRUPDCOO");
    z.JNTCLASS = GTSTRU(mstru, key::JntClass, lpu, ierr);
    z.LPUJNTCL = GTSTRU(mstru, key::LPUJNTCL, lpu, ierr);
    GTSTRU(mstru, key::ITERSKIP, lpu, ierr);
    int irlf = GTSTRU(mstru, key::iRLFCalc, lpu, ierr);
    const int iwri = GTSTRU(mstru, key::iWriStru, lpu, ierr);
    if (ierr != 0) return Outcome::CloseError;
    if (iwri > 0) {
        // a model whose input failed is not written: its file would read back as another model
        if (ierrin != 0) return phase("INPPRO");
        Wri_Stru00(IW, RW, z.TITLE, lpu, ierr);
        if (ierr != 0) return Outcome::CloseError; // no model file written: the run failed
        CLSUNT(mstru, lpu, ierr);
        return Outcome::ReturnNow;
    }
    if (z.JNTCLASS > 0) {
        OPRFIL_Work(IW, RW, "_jntclass.jnt", z.LPUJNTCL, ierr); // named after the listing
        if (ierr != 0) return Outcome::CloseError;
    }
    // the first pass keeps the initial element stiffnesses that dampers of types 21 and 22 use
    z.IDMPFL = -1;
    if (irlf == 0 && MAXDIM.NEWLTY == 0 && SIZCTL.ITMAX > 0) {
        PTSTRU(mstru, key::iRLFCalc, 1, lpu, ierr);
        if (ierr != 0) return Outcome::CloseError;
    }
    if (ierrin != 0) return phase("INPPRO");
    ZERORV(IW, RW, T.IRVFST, T.IRVLST);
    DTGEND(IW, RW, z.IERRPH);
    if (z.IERRPH != 0) return phase("DTGEND");
    NEWMAN(IW, RW, T.IDNOCC, 4, z.IERRPH);
    if (z.IERRPH != 0) return phase("NEWMAN-4");
    if (archck(IW, RW, lpu, ierr)) return Outcome::CloseError;
    RUNSTA.LSTSTO = 0;
    return Outcome::Next;
}

// -- restart: recall sizes, structure and control data, then results --
Outcome SetUp::restart() {
    // the restart's EIGENVAL records may ask for more modes than the stored run booked room for
    MAXDIM.MXEIG = restart_mode_capacity(IW, RW, T.IDFRST, T.IDLAST);
    RECSTR(IW, RW, z.TITLE, T.FILES.data(), T.HISTRY.data(), 4, static_cast<int>(T.FILES.size()),
           static_cast<int>(T.HISTRY.size()), T.IDNOCC, z.IERRPH);
    if (z.IERRPH != 0) return phase("RECSTR");
    if (archck(IW, RW, lpu, ierr)) return Outcome::CloseError;
    keep_stored_history(IW, RW); // the restart's load history is found in it
    INPRES(IW, RW, T.IDFRST, T.IDLAST, z.IRSTLC, z.IRSTST, z.IERRPH);
    if (z.IERRPH != 0) return phase("INPRES");
    if (archck(IW, RW, lpu, ierr)) return Outcome::CloseError;
    int istep = 0;
    RECRES(IW, RW, z.IRSTST, z.IRSTLC, z.CSP, RUNSTA.RLCIT[0], RUNSTA.PRTVAL, z.IGOVEL, z.IGOVCD, istep,
           z.NBADST, z.IERRPH);
    // (a restart step the file does not hold is refused before anything is cut)
    z.RSCUT = z.IERRPH != -51;
    if (z.IERRPH != 0) return phase("RECRES");
    // the old listing ends after the restart step's page (a refused restart point leaves it whole)
    restart_listing_cut(z.IRSTLC, z.IRSTST, T.IUNITS[3]);
    // natural modes asked by the restart's own records, read over the recalled request
    const bool modes_asked = restart_eigen_records(IW, RW, T.IDFRST, T.IDLAST, z.IERRPH);
    if (z.IERRPH != 0) return phase("INPRES");
    restart_modes(IW, RW, modes_asked);
    restart_history_entry(IW, RW, z.IRSTST);
    structure_file_changed(IW, RW, T.FILES[1], lpu);
    if (archck(IW, RW, lpu, ierr)) return Outcome::CloseError;
    reopen_stored_sea(IW, RW, lpu, ierr);
    if (ierr != 0) return Outcome::CloseError;
    // the copies a new analysis takes after its input: a restart goes on with the stored run's
    // (without them it printed another energy and dropped the system damping after the restart)
    copy_named_values(iarr(IW, RW, "MSTRU"), z, lpu, ierr);
    if (ierr != 0) return Outcome::CloseError;
    // the recalled coordinates hold the buckling-mode imperfection already, added in the stored run's
    // first step: the restart does not add it again
    z.IBUCMODE = -std::abs(z.IBUCMODE);
    // a WRUPDCOO record of the restart asks for the coordinates after that step of the run, as the
    // uninterrupted run counts its steps; without one the stored run's request stands
    if (const int w = restart_updated_coordinates(IW, RW, T.IDFRST, T.IDLAST); w >= 0) {
        z.IWRUPC = w;
        z.WRUPRS = true;
        PTSTRU(iarr(IW, RW, "MSTRU"), key::IWRUPC, w, lpu, ierr);
        if (ierr != 0) return Outcome::CloseError;
    }
    if (updated_coordinates_refused(iarr(IW, RW, "MSTRU"), z, lpu)) return phase("WRUPDCOO");
    // the joints are classified on as in the stored run, on the end of its classification file
    if (!continue_joint_classification()) return Outcome::CloseError;
    // the channels go on in the stored run's dynamic-result file, from the restart step's time
    z.NDYNRES = DynRes_Restart(IW, RW, MAXDIM.NEWLTY > 0 ? z.NDYNRES : 0, RUNSTA.TIME, lpu, ierr);
    if (ierr != 0) return Outcome::CloseError;
    return Outcome::Next;
}

// A restart of a run that classified its joints goes on classifying them at the stored interval and
// appends to the classification file of the listing's prefix. false when the file cannot be opened.
bool SetUp::continue_joint_classification() {
    std::int32_t* mstru = iarr(IW, RW, "MSTRU");
    z.JNTCLASS = GTSTRU(mstru, key::JntClass, lpu, ierr);
    z.LPUJNTCL = GTSTRU(mstru, key::LPUJNTCL, lpu, ierr);
    if (ierr != 0) return false;
    if (z.JNTCLASS <= 0 || unit_inquire(z.LPUJNTCL).opened) return true;
    // named after this run's listing, as a new analysis names it (the recalled prefix is the stored
    // run's)
    const std::string& listing = T.FILES[3];
    const int n = LENNBL(listing);
    UnitOpen spec;
    spec.file = listing.substr(0, static_cast<std::size_t>(std::max(n - 4, 0))) + "_jntclass.jnt";
    spec.append = true;
    if (n <= 4 || unit_open(z.LPUJNTCL, spec) != 0) {
        unit_write(lpu, "*** ERROR IN OPRFIL ***");
        --ierr;
        return false;
    }
    return true;
}

// -- maximum-load files, load table, initial element data, input print, structure storing --
Outcome SetUp::prepare_steps() {
    std::int32_t* mstru = iarr(IW, RW, "MSTRU");
    static constexpr LoadFileWriters kWriters{ZWRNLO, ZWRBLO, SESBEL, SESBNL};
    install_step_file_writers(kWriters);
    // a maximum-load search that cannot be made (no case of its kind, several without the one chosen,
    // a bad window) refuses the input: a phase error, whose message names the search and the cause
    const int iwav = GTSTRU(mstru, key::IWAVMAX, lpu, ierr);
    if (ierr != 0) return Outcome::CloseError;
    if (iwav > 0) WAVMAX(IW, RW, SIZCTL.NLDCS, kWriters, lpu, ierr);
    if (ierr != 0) return phase("WAVMAX");
    const int iwin = GTSTRU(mstru, key::iWinMax, lpu, ierr);
    if (ierr != 0) return Outcome::CloseError;
    if (iwin > 0) WindMax00(IW, RW, SIZCTL.NLDCS, kWriters, lpu, ierr);
    if (ierr != 0) return phase("WINDMAX");
    const int iice = GTSTRU(mstru, key::ICEMAX, lpu, ierr);
    if (ierr != 0) return Outcome::CloseError;
    if (iice > 0) IceMax00(IW, RW, SIZCTL.NLDCS, kWriters, lpu, ierr);
    if (ierr != 0) return phase("ICEMAX");
    T.WAVNOT = iwav <= 0;
    Inp_2050(IW, RW, lpu, ierr);
    if (ierr != 0) return Outcome::CloseError;
    if (RUNSTA.LSTSTO == 0) {
        z.NBADST = 0;
        SIZCTL.ILDROW = 0;
        z.LCPHAS = 0;
        RUNSTA.Wi = 0.0;
        DTGENI(IW, RW, lpu, z.IERRPH, DYN000);
        if (z.IERRPH != 0) return phase("DTGENI");
    } else {
        DTGENR(IW, RW, z.IERRPH);
        if (z.IERRPH != 0) return phase("DTGENR");
        resume_damper_state(IW, RW); // set up by the model phase, which a restart skips
        // a beam on a shell sub-model has the axes its sub-model's last update gave it, not its
        // chord's: the run goes on from those (the chord's differ by 1E-10, which the iterations
        // on a yielded sub-model's plateau grow into another path)
        submodel_frames_to_beams(IW, RW);
        // ... and the balance check of the next step measures its increment from the stored step
        balance_keep_state(IW, RW, lpu);
        if (archck(IW, RW, lpu, ierr)) return Outcome::CloseError;
    }
    PRIINP(IW, RW, lpu, T.NLINES, z.IRSTLC, z.IRSTST, z.TITLE, T.IDNOCC, z.IERRPH);
    if (z.IERRPH != 0) return phase("PRIINP");
    STOSTR(IW, RW, z.TITLE, T.FILES.data(), T.HISTRY.data(), 4, static_cast<int>(T.FILES.size()),
           static_cast<int>(T.HISTRY.size()), T.RUNID, T.IDATE, T.ITIME, z.IERRPH);
    if (z.IERRPH != 0) return phase("STOSTR");
    CPULIN(1);
    if (MAXDIM.NEWLTY == 1 && iwav > 0) return Outcome::Completed;
    return Outcome::Next;
}

// -- units of the analysis phase; a super-element run instead of the step loop --
Outcome SetUp::enter_analysis() {
    LUNITS.LTO = 6;
    LUNITS.LPU = 17;
    LUNITS.LRUFEM = 13;
    LUNITS.LRUSTR = 16;
    LUNITS.LRUADD = 12;
    LUNITS.LTI = 18;
    LUNITS.LUNSPR = 15;
    z.NPASS = 0;
    z.NPASS0 = RUNSTA.LSTSTO > 0 ? RUNSTA.IPASS : 0; // a restart counts on from its step's pass
    z.ITSAVE = SIZCTL.ITMAX;
    z.SETUP = true;
    if (SIZCTL.ISUPEL > 0) {
        SUBSTR(IW, RW, ierr);
        if (ierr != 0) {
            z.IERRPH = ierr < 0 ? -ierr : ierr;
            ierr = 0;
            return phase("SUBSTR");
        }
        return Outcome::Completed;
    }
    return Outcome::StepLoop;
}

// Set-up and the phases up to the step loop, in their order; each stage sets the phase tag
// before a phase error.
Outcome set_up_and_phases(std::int32_t* IW, double* RW, std::int32_t N, std::int32_t IOPT) {
    SetUp S{IW, RW, N, IOPT};
    Outcome out = S.open_work_space();
    if (out == Outcome::Next) out = S.read_input();
    if (out == Outcome::Next) out = SIZCTL.IRESTA == 0 ? S.new_analysis() : S.restart();
    if (out == Outcome::Next) out = S.prepare_steps();
    if (out == Outcome::Next) out = S.enter_analysis();
    return out;
}

// Close-down: the normal path stores and reports; both paths close every unit.
std::int32_t close_down(std::int32_t* IW, double* RW, bool normal) {
    ZerSta& z = *ZERSTA;
    int& ierr = z.IERR;
    const int lpu = LUNITS.LPU;
    std::int32_t* mstru = mstru_of(IW, RW);
    const bool series = z.NDYNRES > 0 && MAXDIM.NEWLTY > 0 && mstru != nullptr;
    const double* disp = series ? ar_opt<const double>(IW, RW, "U").data() : nullptr;
    const bool reported = normal && z.IERRPH == 0 && ierr == 0 && mstru != nullptr;
    if (reported) {
        if (series) DynRes_Flush(IW, RW, z.NDYNRES, disp, lpu, ierr);
        if (z.nCFDSect > 0) Pri_CFDSect(IW, RW, lpu, ierr);
        PTSTRU(mstru, key::LSTSTO, RUNSTA.LSTSTO, lpu, ierr);
        ARSTO1(IW, RW, "MSTRU", 0, LUNITS.LUNRAF, lpu, ierr);
        unit_close(lpu);
        PRISTA_Work(IW, RW, 2, lpu, ierr);
    } else if (series) {
        // a failed run keeps the steps of its last partial pack too (the error stays the run's own)
        int e = 0;
        DynRes_Flush(IW, RW, z.NDYNRES, disp, lpu, e);
    }
    for (int u = 39; u <= 42; ++u) unit_close(u);
    if (mstru != nullptr) {
        int e = 0;
        CLSUNT(mstru, lpu, e);
        // a reported run whose result files could not be written back has lost them: it failed
        if (reported && e != 0) ierr = e;
    } else {
        unit_close(lpu);
    }
    // A failed run writes no status report; one left by an earlier run of the same name would be
    // taken for this run's, so it is removed (opened on the listing's unit, now closed, and deleted).
    // A restart refused before it changed the stored run (its input, its restart step) leaves that
    // run's report.
    if (!reported && listing_was_opened() && (SIZCTL.IRESTA == 0 || z.RSCUT))
        remove_report_file(IW, RW, "_status.text", lpu);
    return ierr;
}

} // namespace

int read_in_fraction(std::int32_t IOPT) {
    if (IOPT <= 5) return 90;
    return IOPT > 99 ? 99 : IOPT;
}

namespace {

// A first error report opens at its banner ("*** ERROR IN X ***") or, for readers that write the
// refused record, its line and value before that banner, at the detail line that names them
// ("   Error during read of *X*  input:", "Error: ...", "Error in ..."). Echo lines that merely hold
// the word (an eigenvalue "error" limit) open none: the word must start the line.
bool opens_error_report(const std::string& line) {
    if (line.find("ERROR") != std::string::npos) return true;
    const std::size_t first = line.find_first_not_of(' ');
    return first != std::string::npos && line.compare(first, 5, "Error") == 0;
}

} // namespace

std::vector<std::string> listing_first_error() {
    std::vector<std::string> lines;
    std::string name = DRVTXT->FILES[3];
    while (!name.empty() && name.back() == ' ') name.pop_back();
    std::ifstream in(name);
    constexpr std::size_t kMost = 12;
    for (std::string line; std::getline(in, line) && lines.size() < kMost;) {
        // a run that failed in its steps has shown them on the screen; its iteration figures are
        // round-off, which the screen does not repeat
        if (lines.empty() && line.rfind("  Load step", 0) == 0) return {};
        if (lines.empty() && !opens_error_report(line)) continue;
        if (!lines.empty() && line.find("ERROR FROM THE") != std::string::npos) break;
        if (!lines.empty() && line.find("F A T A L") != std::string::npos) break;
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos) lines.pop_back();
    return lines;
}

bool listing_was_opened() {
    // the input phase names the listing only when it opened it
    return DRVTXT->FILES[3].find_first_not_of(' ') != std::string::npos;
}

int driver_message_unit() {
    return unit_inquire(LUNITS.LPU).opened ? LUNITS.LPU : LUNITS.LTO;
}

void ZERORV(std::int32_t*, double* RW, int I1, int I2) {
    if (I2 < I1) return;
    const std::int64_t n = std::int64_t{I2} - I1 + 1;
    const Ref1<double> range = view1(RW, I1, n, "read-in space");
    std::fill(range.at(1), range.at(n + 1), 0.0);
}

void CLSUNT(std::int32_t* MSTRU, int LPU, int& IERR) {
    static constexpr ValueKey kNames[] = {key::LUNRAF, key::LWAVE1, key::LWAVE2,   key::LWAVE3,
                                          key::LPULOA, key::LPUDYN, key::LPUJNTCL, key::LPUWeld};
    int u[8] = {};
    for (int k = 0; k < 8; ++k) u[k] = GTSTRU(MSTRU, kNames[k], LPU, IERR);
    // a file whose write-back failed (the library writes its lines) is lost: counted as an error
    auto close_file = [&](int unit) {
        int e = 0;
        RAFCLS(unit, e);
        if (e != 0) --IERR;
    };
    close_file(u[0]); // the result database writes back its header and directory
    close_file(u[5]); // so does the dynamic-result file (a unit not open as one is ignored)
    close_file(u[1]); // and the files of a stored irregular sea on the wave units
    close_file(u[2]);
    unit_close(u[0]);
    for (int k = 1; k < 6; ++k) unit_close(u[k]);
    unit_close(LPU);
    unit_close(u[6]);
    unit_close(u[7]);
}

void CPULIN(int ISWTCH) {
    if (ISWTCH == 0) {
        TIMACC.TSTART = TIMACC.TLAST = CPUDIF(0.0f);
        return;
    }
    const float now = CPUDIF(0.0f);
    const float step = now - TIMACC.TLAST, total = now - TIMACC.TSTART;
    TIMACC.TLAST = now;
    TIMACC.TACCUM = total;
    const int lpu = LUNITS.LPU;
    unit_write(lpu, "");
    unit_write(lpu, "");
    unit_write(lpu, "  Load step " + ed::I(RUNSTA.ILDCMB, 3) + " /" + ed::I(RUNSTA.ISTEPC, 8) +
                        " cpu = " + ed::F(step, 7, 2) + " sec,  " +
                        "Total accumul. cpu = " + ed::F(total, 9, 2) + " sec");
    unit_write(lpu, "\f");
}

std::int32_t ZERIN(std::int32_t* IW, double* RW, std::int32_t NWIWA, std::int32_t& IOPT) {
    ZerSta& z = *ZERSTA;
    DRVTXT->VERSION = "8-5";
    DRVTXT->RELEASE = "10-01-01";
    RUNSTA.NIWORK = NWIWA;
    RUNSTA.NRWORK = NWIWA / 2;
    // Re-entry needs the state of an earlier set-up; without one the option is taken as 0.
    const bool reenter = IOPT >= 1 && IOPT <= 5 && z.SETUP;
    if (IOPT >= 1 && IOPT <= 5 && !z.SETUP) IOPT = 0;

    Outcome out = Outcome::StepLoop;
    Unfinished unfinished = Unfinished::No; // a run that ended short of what it was asked
    if (!reenter) {
        z.SETUP = false;
        out = set_up_and_phases(IW, RW, NWIWA, IOPT);
        if (out == Outcome::ReturnNow) return z.IERR;
    }
    if (out == Outcome::StepLoop) {
        // -- the step loop --
        const StepEnd end = ZERSTP(IW, RW, IOPT);
        if (end != StepEnd::SingleStep && end != StepEnd::CloseNormal) ending_lines(IW, RW);
        switch (end) {
        case StepEnd::NoStep:
            unfinished = Unfinished::NoStep;
            out = Outcome::Completed;
            break;
        case StepEnd::Unfinished:
            unfinished = Unfinished::StepLimit;
            [[fallthrough]];
        case StepEnd::Completed:
        case StepEnd::MaxSteps:
            out = Outcome::Completed;
            break;
        case StepEnd::CloseNormal:
            out = Outcome::CloseNormal;
            break;
        case StepEnd::PhaseError:
            out = Outcome::PhaseError;
            break;
        case StepEnd::CloseError:
            out = Outcome::CloseError;
            break;
        case StepEnd::SingleStep:
            return z.IERR;
        }
    }
    if (out == Outcome::Completed || out == Outcome::CloseNormal) updated_coordinates_missed(z);
    switch (out) {
    case Outcome::Completed: {
        completion_line(unfinished);
        const std::int32_t result = close_down(IW, RW, true);
        return result == 0 && unfinished != Unfinished::No ? kUnfinishedRun : result;
    }
    case Outcome::CloseNormal:
        return close_down(IW, RW, true);
    case Outcome::PhaseError:
        phase_error();
        return close_down(IW, RW, false);
    default: {
        // A failed service that left no count still fails the run.
        if (z.IERR == 0) z.IERR = -1;
        return close_down(IW, RW, false);
    }
    }
}

} // namespace zerin
