/*
 * Puts the run's sizes, texts and load history on the result database, and builds the names of the
 * global result quantities. STOSTR drives the main path: it copies control-block words into the
 * structure record MSTRU, writes this run's line into CHHIST, appends its loads to MLSPEC and
 * TLSPEC, and then stores the text arrays, the structure data of a new run and the control data.
 * The memory copies are filled before the store calls, and the first failing step ends the
 * routine, so later pieces are not written. STGRES, with global_result_name, and INIFIN work apart
 * from that path and are called on their own.
 */
#include "results/structure_store.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/analysis_value_keys.hpp"
#include "common/control_blocks.hpp"
#include "common/nearest_integer.hpp"
#include "eigen/eigen_value_keys.hpp"
#include "elements/fibre/fibre_value_keys.hpp"
#include "input/input_value_keys.hpp"
#include "loads/combine/combine_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "print/print_value_keys.hpp"
#include "records/records_value_keys.hpp"
#include "results/numbered_messages.hpp"
#include "results/results_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/named_values.hpp"
#include "workarray/raf_library.hpp"

namespace zerin {
namespace {

// Each entry holds the address of a control-block word, not its value, so STOSTR stores whatever
// the block contains at the time of the call. The third field does not affect storing: words
// marked false are put into MSTRU like the others, and the flag only tells a reader of the list
// which ones to take back.
constexpr SizeWord kSizeWords[] = {
    {key::NNP, &SIZCTL.NNP, true},        {key::NEL, &SIZCTL.NEL, true},
    {key::NBEAM, &SIZCTL.NBEAM, true},    {key::NSPRNG, &SIZCTL.NSPRNG, true},
    {key::NSHELL, &SIZCTL.NSHELL, true},  {key::NDAMEL, &SIZCTL.NDAMEL, true},
    {key::NDEL, &SIZCTL.NDEL, true},      {key::NIMPG, &SIZCTL.NIMPG, true},
    {key::NMA, &SIZCTL.NMA, true},        {key::NGE, &SIZCTL.NGE, true},
    {key::NLDCS, &SIZCTL.NLDCS, true},    {key::NLC, &SIZCTL.NLC, true},
    {key::NTRANS, &SIZCTL.NTRANS, true},  {key::NROT, &SIZCTL.NROT, true},
    {key::NECC, &SIZCTL.NECC, true},      {key::NLDP, &SIZCTL.NLDP, true},
    {key::NCEQ, &SIZCTL.NCEQ, true},      {key::NMMCEQ, &SIZCTL.NMMCEQ, true},
    {key::NTOTBR, &SIZCTL.NTOTBR, true},  {key::NOLGRP, &SIZCTL.NOLGRP, true},
    {key::NOLBRA, &SIZCTL.NOLBRA, true},  {key::NSURNP, &SIZCTL.NSURNP, true},
    {key::NLOADS, &SIZCTL.NLOADS, false}, {key::NCNODS, &SIZCTL.NCNODS, true},
    {key::NLCOMB, &SIZCTL.NLCOMB, true},  {key::NEQ, &SIZCTL.NEQ, true},
    {key::NTK, &SIZCTL.NTK, true},        {key::NBW, &SIZCTL.NBW, true},
    {key::NSHSIZ, &SIZCTL.NSHSIZ, true},  {key::MXELNP, &SIZCTL.MXELNP, true},
    {key::MXLDCS, &SIZCTL.MXLDCS, true},  {key::MX2DEL, &SIZCTL.MX2DEL, true},
    {key::NEWFRA, &SIZCTL.NEWFRA, true},  {key::NFRACT, &SIZCTL.NFRACT, true},
    {key::NEWSTR, &SIZCTL.NEWSTR, true},  {key::NJOINT, &SIZCTL.NJOINT, true},
    {key::NJNTNP, &SIZCTL.NJNTNP, true},  {key::NWMNPC, &SIZCTL.NWMNPC, true},
    {key::NQUAD, &SIZCTL.NQUAD, true},    {key::NSHIP, &SIZCTL.NSHIP, true},
    {key::NSHPCH, &SIZCTL.NSHPCH, true},  {key::MXARPR, &MAXDIM.MXARPR, true},
    {key::MXNAMS, &MAXDIM.MXNAMS, true},  {key::NTRAN1, &SIZCTL.NTRAN1, true},
    {key::NLDCS1, &SIZCTL.NLDCS1, true},  {key::NTEMP1, &SIZCTL.NTEMP1, true},
    {key::NLC1, &SIZCTL.NLC1, true},      {key::MXNPEL, &MAXDIM.MXNPEL, true},
    {key::MXELIE, &MAXDIM.MXELIE, true},  {key::MXMAPR, &MAXDIM.MXMAPR, true},
    {key::MXHAPR, &MAXDIM.MXHAPR, true},  {key::MXGEPR, &MAXDIM.MXGEPR, true},
    {key::MXELRE, &MAXDIM.MXELRE, true},  {key::MXELRX, &MAXDIM.MXELRX, true},
    {key::MXSTEP, &MAXDIM.MXSTEP, true},  {key::MXLSPC, &MAXDIM.MXLSPC, true},
    {key::MXGLPR, &MAXDIM.MXGLPR, true},  {key::MXLDPR, &MAXDIM.MXLDPR, true},
    {key::MXHIPR, &MAXDIM.MXHIPR, true},  {key::MXFARR, &MAXDIM.MXFARR, true},
    {key::MXELHI, &MAXDIM.MXELHI, true},  {key::MXRSCP, &MAXDIM.MXRSCP, true},
    {key::MXZYB, &MAXDIM.MXZYB, true},    {key::MXEIG, &MAXDIM.MXEIG, true},
    {key::MXTPEL, &SIZCTL.MXTPEL, true},  {key::MXLDS, &MAXDIM.MXLDS, true},
    {key::MXCNDS, &MAXDIM.MXCNDS, true},  {key::MXLCMB, &MAXDIM.MXLCMB, true},
    {key::ISOLVR, &RUNSTA.ISOLVR, true},  {key::NWSOL, &RUNSTA.NWSOL, true},
    {key::NEIG, &MAXDIM.NEIG, false},     {key::MXTHPR, &MAXDIM.MXTHPR, false},
    {key::MXDPPR, &MAXDIM.MXDPPR, false}, {key::MXSTA1, &MAXDIM.MXSTA1, false},
    {key::MXSTA2, &MAXDIM.MXSTA2, false}, {key::MXSTA3, &MAXDIM.MXSTA3, false},
    {key::ITMAX, &SIZCTL.ITMAX, false},
};
// After "IEPSIT": the rest, "MXTHST" twice as the record has it.
constexpr SizeWord kSizeWordsAfterTolerance[] = {
    {key::MXWLPR, &MAXDIM.MXWLPR, false}, {key::NEWLTY, &MAXDIM.NEWLTY, false},
    {key::DENTSW, &SIZCTL.DENTSW, false}, {key::MXTHST, &MAXDIM.MXTHST, true},
    {key::NPASS, &SIZCTL.NPASS, false},   {key::NDEPCY, &SIZCTL.NDEPCY, true},
    {key::NTHIST, &MAXDIM.NTHIST, true},  {key::MXTHST, &MAXDIM.MXTHST, true},
    {key::NLOHST, &MAXDIM.NLOHST, true},
};

// The whole list for the restart recall: both parts (the second "MXTHST" read twice does no harm).
const std::vector<SizeWord>& all_size_words() {
    // Built on the first call and not changed afterwards, so the span handed out by size_words
    // stays valid for the rest of the run. Changing this vector later could move its storage and
    // leave such spans dangling.
    static const std::vector<SizeWord> all = [] {
        std::vector<SizeWord> v(std::begin(kSizeWords), std::end(kSizeWords));
        v.insert(v.end(), std::begin(kSizeWordsAfterTolerance), std::end(kSizeWordsAfterTolerance));
        return v;
    }();
    return all;
}

// Each work-array word holds one character code, so N words give N characters. W must have at
// least N words; there is no terminator to stop at.
std::string chars(const std::int32_t* W, int N) {
    std::string s;
    for (int k = 0; k < N; ++k) s += static_cast<char>(W[k]);
    return s;
}

// The sum of the name groups in global_result_name: 20 fixed, 10 buoyancy, 3 ice and 4
// applied-load slots. A new group has to raise this limit too, or STGRES refuses the longer row.
constexpr int kGlobalSlots = 37;

} // namespace

// The booked table sizes NCEQBK, NMMCEQBK and NPDOFBK are not in this list either, because they
// come from array lengths and have no control-block word to point to. A restart that needs them
// must read them from MSTRU by key.
std::span<const SizeWord> size_words() {
    return all_size_words();
}

std::string run_history_line(int IRUN, const std::int32_t* IDATE, const std::int32_t* ITIME, float CPU,
                             std::string_view RUNTXT) {
    // Hours and minutes are cut down to whole numbers and the remainder goes to the next smaller
    // unit. For example, 3725 s gives h = 1, then 62.08 - 60 = 2.08 and m = 2, then 3725 - 3600 -
    // 120 = 5 s.
    const int h = static_cast<int>(CPU / 3600.0f);
    const int m = static_cast<int>(CPU / 60.0f - 60.0f * static_cast<float>(h));
    const int s = nint_code(CPU - 3600.0f * static_cast<float>(h) - 60.0f * static_cast<float>(m));
    // The text is cut or blank-filled to exactly 48 characters, which keeps the line's layout
    // fixed: 2 + 8 + 5 + 3 + 1 + 2 + 1 + 2 + 48 = 72.
    std::string text(RUNTXT.substr(0, 48));
    text.resize(48, ' ');
    std::string line = ed::I(IRUN, 2) + chars(IDATE, 8) + chars(ITIME, 5) + ed::I(h, 3, 3) + ":" +
                       ed::I(m, 2, 2) + ":" + ed::I(s, 2, 2) + text;
    line.resize(76, ' '); // 72 characters of fields in a line of 76
    return line;
}

// IERR is written only on failure, so the caller must set it to 0 beforehand. All checks come
// before the first write: either every load of the run gets its row or the history stays as it
// was.
void Add_LoadSpec(int IRUN, int NLOADS, const std::int32_t* MLOADI, const double* MLOADR, int MXLDPR,
                  int MXLSPC, std::int32_t* MLSPEC, double* TLSPEC, int& IERR) {
    // A run without loads is no error, even when the history is already full.
    if (NLOADS <= 0) return;
    // a row holds four reals: a shorter row would spill into the next one
    if (MXLDPR < 4) {
        IERR = -48;
        return;
    }
    // a row is in use when any of its first three words is set: the first run's rows carry run number
    // 0 in word 1, and a restart taking them for free rows would overwrite the first run's history
    const auto used = [&](int r) {
        // Rows count from 1. The product is formed in 64 bits so that a large table cannot
        // overflow the offset.
        const std::int32_t* w = MLSPEC + std::int64_t{MXLDPR} * (r - 1);
        return w[0] != 0 || w[1] != 0 || w[2] != 0;
    };
    // The search stops at the first free row and the new rows are taken from there on without
    // testing them, so used rows must lie together at the start of the table. With 10 rows and
    // first = 8, three loads end at row 10 and fit, while four would end at row 11 and are
    // refused. In a full table first becomes MXLSPC + 1, which fails for a single load too.
    int first = 1;
    while (first <= MXLSPC && used(first)) ++first;
    // the history is full: rows past MXLSPC would overwrite what follows the arrays
    if (first + NLOADS - 1 > MXLSPC) {
        IERR = -48;
        return;
    }
    for (int l = 1; l <= NLOADS; ++l) {
        // With first = 3 the first load has offset (3 + 1 - 2) = 2 rows, which is row 3 counted
        // from 1.
        std::int32_t* mrow = MLSPEC + std::int64_t{MXLDPR} * (first + l - 2);
        double* trow = TLSPEC + std::int64_t{MXLDPR} * (first + l - 2);
        // The whole row is cleared first, so words beyond the three integers and four reals set
        // below are 0 and not left over from earlier use.
        std::fill(mrow, mrow + MXLDPR, 0);
        std::fill(trow, trow + MXLDPR, 0.0);
        mrow[0] = IRUN;
        mrow[1] = MLOADI[2 * (l - 1)];
        mrow[2] = MLOADI[2 * (l - 1) + 1];
        // MLOADR has five reals per load, hence the stride of 5, but only the first four go into
        // the history.
        for (int k = 0; k < 4; ++k) trow[k] = MLOADR[5 * (l - 1) + k];
    }
}

void PUTFIX(const std::string* CHEAD, const std::string* CFILES, const std::string* CHHIST, int NHEAD,
            int NFILES, int NHIST, int LUNRAF, int LPU, int& IERR) {
    struct Piece {
        const std::string* text;
        int n;
        int number;
        const char* what;
        int label;
    };
    const Piece pieces[] = {{CHEAD, NHEAD, 3, "Store subarray CHEAD", 903},
                            {CFILES, NFILES, 4, "Store subarray CFILES", 904},
                            {CHHIST, NHIST, 5, "Store subarray CHHIST", 905}};
    // The arrays go out in the order 3, 4, 5, and the first failure leaves the remaining ones
    // unwritten. IERR is not touched on success, so the caller passes it in as 0.
    for (const Piece& p : pieces) {
        int ierr = 0;
        RAFPCH(p.text, p.n, p.number, LUNRAF, ierr);
        if (ierr != 0) return storage_failed("PUTFIX", p.what, p.label, LPU, IERR);
    }
}

void STOSTR(std::int32_t* IW, double* RW, const std::string* CHEAD, const std::string* CFILES,
            std::string* CHHIST, int NHEAD, int NFILES, int NHIST, std::string_view RUNTXT,
            const std::int32_t* IDATE, const std::int32_t* ITIME, int& IERR) {
    IERR = 0;
    const int lpu = LUNITS.LPU, lunraf = LUNITS.LUNRAF;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    // -- size words of the structure record --
    int ierr = 0;
    for (const SizeWord& w : kSizeWords) PTSTRU(mstru, w.name, *w.word, lpu, ierr);
    // The record keeps integers, so the tolerance is scaled by 1e8: 0.001 is stored as 100000. A
    // reader has to divide by the same factor.
    PTSTRU(mstru, key::IEPSIT, nint_code(SIZCTL.EPSIT * 100000000.0), lpu, ierr);
    // the constraint and prescribed-motion tables as booked: for the equations and degrees of
    // freedom counted from the input (a SESAM model's prescribed nodes whole), which may be more than
    // the run formed; a restart books them as the file holds them
    if (ar_opt<std::int32_t>(IW, RW, "MPMCEQ"))
        PTSTRU(mstru, key::NCEQBK, static_cast<int>(ar_len(IW, "MPMCEQ") - 1), lpu, ierr);
    // Without the table its key is not put at all. The length is stored as it stands, whereas for
    // MPMCEQ above one entry is taken off.
    if (ar_opt<std::int32_t>(IW, RW, "MMCEQ"))
        PTSTRU(mstru, key::NMMCEQBK, static_cast<int>(ar_len(IW, "MMCEQ")), lpu, ierr);
    if (ar_opt<std::int32_t>(IW, RW, "MPDOFS"))
        PTSTRU(mstru, key::NPDOFBK, static_cast<int>(ar_len(IW, "MPDOFS")), lpu, ierr);
    for (const SizeWord& w : kSizeWordsAfterTolerance) PTSTRU(mstru, w.name, *w.word, lpu, ierr);
    // One status variable runs through all the puts above and is tested here, before anything is
    // written to the database.
    if (ierr != 0) return storage_failed("STOSTR", "Assign load spec. parameters", 901, lpu, IERR);
    // -- the run history line --
    const int irun = SIZCTL.IRSREC;
    // the history holds NHIST lines: a later run has no line to go to
    if (irun < 0 || irun >= NHIST) return storage_failed("STOSTR", "Assign run history line", 902, lpu, IERR);
    // Runs count from 0, so run 0 takes the first line. The line must be in place before PUTFIX,
    // which writes CHHIST to the database.
    CHHIST[irun] = run_history_line(irun, IDATE, ITIME, TIMACC.TACCUM, RUNTXT);
    // -- load specifications of this run --
    if (SIZCTL.NLOADS > 0) {
        const Ref1<std::int32_t> mlspec = ar_ref<std::int32_t>(IW, RW, "MLSPEC");
        const Ref1<double> tlspec = ar_ref<double>(IW, RW, "TLSPEC");
        // The row limit is the smaller of MXLSPC and what MLSPEC was really booked for: 600 words
        // at 6 per row give 100 rows. The max avoids a division by zero; Add_LoadSpec then refuses
        // such a row length itself. TLSPEC must have at least as many rows.
        const std::int64_t rows = ar_info(IW, "MLSPEC").len / std::max(MAXDIM.MXLDPR, 1);
        Add_LoadSpec(irun, SIZCTL.NLOADS, ar_ref<std::int32_t>(IW, RW, "MLOADI").data(),
                     ar_ref<double>(IW, RW, "MLOADR").data(), MAXDIM.MXLDPR,
                     static_cast<int>(std::min<std::int64_t>(rows, MAXDIM.MXLSPC)), mlspec.data(),
                     tlspec.data(), ierr);
        if (ierr != 0) return storage_failed("STOSTR", "Assign load spec. parameters", 901, lpu, IERR);
    }
    // -- identification texts --
    PUTFIX(CHEAD, CFILES, CHHIST, NHEAD, NFILES, NHIST, lunraf, lpu, ierr);
    if (ierr != 0) return storage_failed("STOSTR", "Store global ident. arrays", 905, lpu, IERR);
    // -- structure data of a new run --
    if (SIZCTL.IRESTA == 0) {
        // A restart skips this block, since the structure data belong to the new run that began
        // the database. The control data below are stored in both cases.
        ARSTOR(IW, RW, "**Store structure data **", 0, lunraf, lpu, ierr);
        const Ref1<double> usermass = ar_opt<double>(IW, RW, "USERMASS");
        if (ierr == 0 && usermass && ar_opt<double>(IW, RW, "TNMASS"))
            ArFool_R(IW, RW, "TNMASS", usermass.data(), 0, lunraf, lpu, ierr);
        if (ierr != 0) return storage_failed("STOSTR", "Store structure data", 903, lpu, IERR);
    }
    ARSTOR(IW, RW, "**Overwrite control data*", 0, lunraf, lpu, ierr);
    if (ierr != 0) return storage_failed("STOSTR", "Store control data", 904, lpu, IERR);
}

std::string global_result_name(int SLOT, int ICOB, int IICE) {
    static constexpr std::string_view kFixed[] = {"Current Load Level",
                                                  "Current Stiffness",
                                                  "RDITOT",
                                                  "Energy Absorbed",
                                                  "TOL",
                                                  "Determinant of Tangential Matrix",
                                                  "ENRGY1",
                                                  "CDISP1",
                                                  "DINRM1",
                                                  "LONRM1",
                                                  "DITEST",
                                                  "LOTEST",
                                                  "Time",
                                                  "X-Reaction",
                                                  "Y-Reaction",
                                                  "Z-Reaction",
                                                  "Base Shear",
                                                  "Overturning Moment",
                                                  "Load Direction",
                                                  "Impact Energy"};
    static constexpr std::string_view kBuoyancy[] = {
        "Total Buoyancy Force",          "Center of Buoyancy, X-coord:",  "Center of Buoyancy, Y-coord:",
        "Center of Buoyancy, Z-coord:",  "COB relative to GOG, X-coord:", "COB relative to GOG, Y-coord:",
        "COB relative to GOG, Z-coord:", "Center of Gravity , X-coord:",  "Center of Gravity , Y-coord:",
        "Center of Gravity , Z-coord:"};
    static constexpr std::string_view kIce[] = {"Total Ice Force, X-Comp.", "Total Ice Force, Y-Comp.",
                                                "Total Ice Force, Z-Comp."};
    static constexpr std::string_view kApplied[] = {"X-Applied Load", "Y-Applied Load", "Z-Applied Load",
                                                    "TLC Original"};
    std::string_view name;
    // The ice names follow the buoyancy names when those are present, otherwise they move up into
    // their place. Slot 22 is thus "Center of Buoyancy, X-coord:" with ICOB 1, but "Total Ice
    // Force, Y-Comp." with ICOB 0 and IICE 1. Slots 34 to 37 do not shift.
    const int ice_first = ICOB == 1 ? 31 : 21;
    if (SLOT >= 1 && SLOT <= 20)
        name = kFixed[SLOT - 1];
    else if (ICOB == 1 && SLOT >= 21 && SLOT <= 30)
        name = kBuoyancy[SLOT - 21];
    else if (IICE == 1 && SLOT >= ice_first && SLOT < ice_first + 3)
        name = kIce[SLOT - ice_first];
    else if (SLOT >= 34 && SLOT <= 37)
        name = kApplied[SLOT - 34];
    // A slot that matched no group has an empty name and becomes 40 blanks. STGRES relies on this
    // fixed width when it converts the names.
    std::string s(name);
    s.resize(40, ' ');
    return s;
}

void STGRES(std::int32_t* ICGRES, int MXGLPR, int ICOB, int IICE, int LPU, int& IERR) {
    const auto fail = [&] {
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, " * ERROR   IN ROUTINE STGRES *");
        // Counts down from the caller's value and does not set a fixed code, so earlier errors
        // stay visible.
        --IERR;
    };
    if (MXGLPR > kGlobalSlots) return fail();
    if (MXGLPR <= 0) return;
    std::vector<std::string> names;
    for (int s = 1; s <= MXGLPR; ++s) names.push_back(global_result_name(s, ICOB, IICE));
    // The views are taken only after the last name is added, because a growing vector may move its
    // strings and leave earlier views dangling.
    std::vector<std::string_view> views(names.begin(), names.end());
    int ierr = 0;
    CH2INT(views.data(), ICGRES, 40, MXGLPR, LPU, ierr);
    if (ierr != 0) fail();
}

// IERR is set only on failure, to -1 and not to the -48 of STOSTR; on success the caller's value
// stays.
void INIFIN(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    int ierr = 0;
    // the result database's unit is the control block's: the structure record does not carry it
    ARSTO1(IW, RW, "TCOORD", 0, LUNITS.LUNRAF, LPU, ierr);
    if (ierr == 0) return;
    unit_write(LPU, "");
    unit_write(LPU, "  *** ERROR IN INIFIN ***");
    IERR = -1;
}

} // namespace zerin
