#include "results/restart_recall.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "eigen/eigen_value_keys.hpp"
#include "eigen/natural_modes.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "results/global_results.hpp"
#include "results/numbered_messages.hpp"
#include "results/recalled_indices.hpp"
#include "results/results_value_keys.hpp"
#include "results/step_storage.hpp"
#include "results/structure_store.hpp"
#include "workarray/array_access.hpp"
#include "workarray/catalogue.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/raf_library.hpp"

namespace zerin {

namespace {

// Names the result file on the screen and the listing when a restart cannot read it back, and the
// array that came back damaged (its length or a pointer it holds does not fit), when there is one.
void name_result_file(int lpu, std::string_view damaged_array = {}) {
    const std::string file = unit_inquire(LUNITS.LUNRAF).file;
    for (int lun : {LUNITS.LTO, lpu}) {
        unit_write(lun,
                   "    Result file : " + (file.empty() ? "unit " + std::to_string(LUNITS.LUNRAF) : file));
        if (!damaged_array.empty())
            unit_write(lun, "    The file is damaged: array " + std::string(damaged_array) +
                                " does not hold what was stored");
    }
}

// A recalled index array that does not fit what it indexes: the restart stops, naming the file
// and the array with what it holds (message 48 of ROUTINE at LABEL, error word -48).
void refuse_damaged(const char* ROUTINE, const std::string& DAMAGE, int LABEL, int& IERR) {
    const int lpu = LUNITS.LPU;
    storage_failed(ROUTINE, "Check recalled numbers", LABEL, lpu, IERR);
    name_result_file(lpu, DAMAGE.substr(0, DAMAGE.find(' ')));
    for (int lun : {LUNITS.LTO, lpu}) unit_write(lun, "    " + DAMAGE);
}

} // namespace

void RECSTR(std::int32_t* IW, double* RW, const std::string*, const std::string*, const std::string*, int,
            int, int, const std::int32_t* IDNOCC, int& IERR) {
    IERR = 0;
    const int lpu = LUNITS.LPU, lunraf = LUNITS.LUNRAF;
    const auto fail = [&](const char* text, int label) {
        storage_failed("RECSTR", text, label, lpu, IERR);
        name_result_file(lpu);
    };
    int ierr = 0;
    ARSTOR(IW, RW, "**Override NUMRAF backup*", 0, lunraf, lpu, ierr);
    int pos = 0;
    if (ierr == 0) ARREC1(IW, RW, "MSTRU", pos, 0, lunraf, lpu, ierr);
    if (ierr != 0) return fail("Restore storage size parameters", 901);
    // the named values hold their own directory: every name looked up goes through it
    const std::int64_t len = ar_len(IW, "MSTRU");
    if (const Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
        !store_intact(view_span(mstru, 1, len), len)) {
        storage_failed("RECSTR", "Restore storage size parameters", 901, lpu, IERR);
        name_result_file(lpu, "MSTRU");
        // the close-down looks up names in it: an empty store answers them
        STROPN(mstru, static_cast<int>(len), 1, 1, lpu, ierr);
        return;
    }
    // -- size words into their control-block words --
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int asked_modes = MAXDIM.MXEIG; // what the restart's own EIGENVAL records need
    for (const SizeWord& w : size_words())
        if (w.restored) *w.word = GTSTRU(mstru, w.name, lpu, ierr);
    if (ierr != 0) return fail("Restore storage size parameters", 901);
    // the mode arrays are booked for the larger of the stored run's count and the restart's
    if (asked_modes > MAXDIM.MXEIG) {
        MAXDIM.MXEIG = asked_modes;
        PTSTRU(mstru, key::MXEIG, asked_modes, lpu, ierr);
        if (ierr != 0) return fail("Restore storage size parameters", 901);
    }
    // -- every array of the model and the analysis, then the stored data --
    // (the constraint tables booked as the stored run booked them, for as many equations as its input
    // counted; the run's own counts stay)
    const int nceq = SIZCTL.NCEQ, nmmceq = SIZCTL.NMMCEQ, npdof = GTSTRU(mstru, key::NPDOF, lpu, ierr);
    int eb = 0;
    const int nceq_booked = GTSTRU(mstru, key::NCEQBK, 0, eb),
              nmmceq_booked = GTSTRU(mstru, key::NMMCEQBK, 0, eb),
              npdof_booked = GTSTRU(mstru, key::NPDOFBK, 0, eb);
    if (eb == 0) {
        SIZCTL.NCEQ = std::max(nceq, nceq_booked);
        SIZCTL.NMMCEQ = std::max(nmmceq, nmmceq_booked);
        PTSTRU(mstru, key::NPDOF, std::max(npdof, npdof_booked), lpu, ierr);
    }
    NEWMAN(IW, RW, IDNOCC, 11, ierr);
    SIZCTL.NCEQ = nceq;
    SIZCTL.NMMCEQ = nmmceq;
    int ep = 0;
    PTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::NPDOF, npdof, lpu, ep);
    if (ierr != 0) {
        IERR = -48;
        return; // the catalogue has written its own message
    }
    ARINI3(IW, lunraf, lpu, ierr);
    if (ierr != 0) return fail("Restore storage size parameters", 901);
    ARRECL(IW, RW, "**Recall structure data**", 0, lunraf, lpu, ierr);
    if (ierr != 0) return fail("Store structure data", 903);
    ARRECL(IW, RW, "**Recall control data  **", 0, lunraf, lpu, ierr);
    if (ierr != 0) return fail("Store control data", 904);
    if (const std::string damage = recalled_structure_damage(IW, RW); !damage.empty())
        return refuse_damaged("RECSTR", damage, 903, IERR);
}

namespace {

// The natural-mode analysis asked at a time runs once per run and marks itself done in the structure
// record. The record comes back as the stored run left it, so an analysis that the stored run did
// after the restart step would count as done, and the restarted run, which takes those steps again,
// would never do it: it is pending again when its time lies after the restart step.
void recall_pending_modes(std::int32_t* IW, double* RW) {
    const Ref1<const double> eigenpar = ar_opt<const double>(IW, RW, "EIGENPAR");
    if (!eigenpar || ar_len(IW, "EIGENPAR") < 1) return;
    const Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    int e = 0;
    if (GTSTRU(mstru, key::iEigenSW, LUNITS.LPU, e) != -1 || e != 0) return;
    if (eigenpar(1) < -1.0 || eigen_time_reached(&eigenpar(1), RUNSTA.TIME)) return;
    PTSTRU(mstru, key::iEigenSW, 1, LUNITS.LPU, e);
}

} // namespace

void restart_modes(std::int32_t* IW, double* RW, bool ASKED) {
    const int lpu = LUNITS.LPU;
    const Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    int e = 0;
    if (GTSTRU(mstru, key::iEigenSW, lpu, e) <= 0 || e != 0) return;
    const Ref1<const double> eigenpar = ar_ref<const double>(IW, RW, "EIGENPAR");
    // a time the restart has passed: the continued run never reaches it, which is said
    if (ASKED && eigen_time_reached(&eigenpar(1), RUNSTA.TIME)) {
        for (const int unit : {lpu, LUNITS.LTO}) {
            unit_write(unit, "");
            unit_write(unit, " *** WARNING: natural modes asked at time" + ed::F(eigenpar(1), 14, 4) +
                                 " not computed: the restart starts at time" + ed::F(RUNSTA.TIME, 14, 4));
        }
        PTSTRU(mstru, key::iEigenSW, 0, lpu, e);
        PTSTRU(mstru, key::EigWarn, GTSTRU(mstru, key::EigWarn, lpu, e) + 1, lpu, e);
        return;
    }
    // The analysis will run and store its modes. A stored run that asked for fewer modes left
    // shorter mode records on the file than this run books; the file cannot lengthen a record, so
    // they go, and the analysis writes them anew.
    for (const char* name : {"EIGMOD", "EIGPER"}) {
        int irec = 0, itype = 0, iwpi = 0, ilen = 0, icls = 0, s1 = 0, s2 = 0, s3 = 0, iref = 0;
        std::string type, cls;
        ARKEYS(IW, name, 0, irec, itype, iwpi, ilen, icls, s1, s2, s3, iref, type, cls, lpu, e);
        if (e != 0 || irec < 1) continue;
        const int stored = RAFLEN(LUNITS.LUNRAF, irec);
        if (stored >= 0 && stored < ilen) RAFDEL(LUNITS.LUNRAF, irec, irec, e);
    }
}

int first_array_after(std::int32_t* IW, double* RW, int LSTSTO) {
    // the record layout in use: the locked family counts (words 4-6) and the fixed numbers (word 10)
    const Ref1<const std::int32_t> numraf = ar_ref<const std::int32_t>(IW, RW, "NUMRAF");
    return (numraf(5) + numraf(6)) * LSTSTO + numraf(10) + numraf(4) + 1;
}

void RECRES(std::int32_t* IW, double* RW, int& IRSTST, int& IRSTLC, double& CSP, double& ENRGY1, double& TOL,
            int& IGOVEL, int& IGOVCD, int& ISTEP, int& NZSTF, int& IERR) {
    IERR = 0;
    const int lpu = LUNITS.LPU, lunraf = LUNITS.LUNRAF;
    const auto fail = [&](const char* text, int label) {
        storage_failed("RECRES", text, label, lpu, IERR);
        name_result_file(lpu);
    };
    int ierr = 0;
    ARRECL(IW, RW, "**Recall global data   **", 0, lunraf, lpu, ierr);
    if (ierr != 0) return fail("Restore global data", 901);
    // -- the restart step and its run state --
    // the continued run is the next run of the history: one above every run the rows record
    int last_run = 0;
    {
        const Ref1<const std::int32_t> mglres = ar_ref<const std::int32_t>(IW, RW, "MGLRES");
        for (int k = 1; k <= MAXDIM.MXSTEP; ++k)
            if (mglres(std::int64_t{MAXDIM.MXGLPR} * (k - 1) + 2) != 0)
                last_run = std::max(last_run, mglres(std::int64_t{MAXDIM.MXGLPR} * (k - 1) + 1));
    }
    int ires = 0, irst = 0;
    GLORES_Work(IW, RW, 2, IRSTST, IRSTLC, ires, CSP, ENRGY1, TOL, irst, IGOVEL, IGOVCD, ISTEP, NZSTF, ierr);
    if (ierr != 0) {
        IERR = -51;
        ZERERR("RECRES", -51, 0, 0, 0.0, 0.0, "", 910, lpu);
        if (ierr == 2) name_result_file(lpu, "MGLRES");
        return;
    }
    SIZCTL.IRSREC = last_run + 1;
    const int s = RUNSTA.LSTSTO;
    Glo_RecallRunChecks(IW, RW, s);
    if (s > 0) {
        ARRECL(IW, RW, "**Recall result data   **", s, lunraf, lpu, ierr);
        if (ierr != 0) return fail("Restore result data", 902);
        ARFREE(IW, "THIRES", "CLEAN", lpu, ierr);
        int pos = 0;
        const std::int64_t len = std::int64_t{MAXDIM.MXHIPR} * RUNSTA.IRUNW1;
        if (ierr == 0)
            ARBOOK(IW, "THIRES", pos, len > 0 ? static_cast<int>(len) : 1, "REST", "RE", lpu, ierr);
        // the array may come back elsewhere (arrays booked since the last store move down)
        record_position("THIRES", pos);
        if (ierr != 0) {
            IERR = -48;
            return; // the manager has written its own message
        }
        ARRECL(IW, RW, "**Recall restart data  **", s, lunraf, lpu, ierr);
        if (ierr != 0) return fail("Restore restart data", 903);
        if (const std::string damage = recalled_step_damage(IW, RW); !damage.empty())
            return refuse_damaged("RECRES", damage, 903, IERR);
        if (!pack_hinge_records(IW, RW, 2)) return fail("Create temp. hinge result data", 904);
    }
    recall_impact_state(IW, RW);
    if (s > 0) recall_surface_impact_state(IW, RW);
    recall_energy_totals(IW, RW, s);
    if (s > 0) recall_wave_calculation_time(IW, RW);
    recall_pending_modes(IW, RW);
    // -- nothing after the restart step stays on the file --
    const int first = first_array_after(IW, RW, s);
    if (first <= MAXDIM.MXFARR) RAFDEL(lunraf, first, MAXDIM.MXFARR, ierr);
    if (ierr != 0) return fail("Clear RAF file", 905);
    RAFSHR(lunraf, ierr);
    if (ierr != 0) return fail("Shrink RAF file", 906);
    RAFUPD(lunraf, ierr);
    if (ierr != 0) return fail("Update file control data", 907);
}

} // namespace zerin
