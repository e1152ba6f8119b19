/*
 * Passes values to and from an external turbine controller through one run-wide array of 1000
 * single-precision cells, and holds the delay and step arithmetic for controller outputs. CTR_3010
 * stores its inputs in the array, then either prepares a run (NOUT <= 0) or calls DISCON and picks
 * the requested cells out again. The set-up call belongs before the first controller call, since
 * it decides on the dump and clears the logging cells. Cells that nobody overwrites keep their
 * values from one call to the next. CTR_3011 and the two closing routines leave the array alone
 * and work on the caller's storage.
 */
#include "loads/wind/control/controller_exchange.hpp"

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/files.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/text_utils.hpp"
#include "input/line_reader.hpp"
#include "input/mixed_records.hpp"
#include "loads/wind/control/control_common.hpp"
#include "platform/console.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/turbine_controller.hpp"
#include "platform/units.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

namespace zerin {

namespace {

constexpr int kSwap = 1000;
constexpr int kMaxDump = 200;
// Unit 40 serves first the dump parameter file and then swap.dump, so the first must be closed
// before the second is opened.
constexpr int kDumpUnit = 40, kContentsUnit = 41;

// The exchange array and the dump state of the run.
struct Exchange {
    std::array<float, kSwap> swap{};
    bool dump = false;
    int dumped = 0; // calls dumped so far
    // Number of valid entries in list. Each of them is a cell number from 1 to 1000, checked on
    // reading, so the dump code indexes with them unchecked.
    int ndump = 0;
    std::array<int, kMaxDump> list{};
};

// The first number of each pair is a cell number counted from 1, so {63, 122.0f} lands in
// swap[62]. Cells not named here start at zero.
Exchange initial_exchange() {
    Exchange x;
    const std::pair<int, float> init[] = {
        {6, -0.0175f},  {7, 1.5708f},   {8, -0.1571f},    {9, 0.1571f}, {16, 1.29f},  {17, 68.068f},
        {18, 125.664f}, {19, 125.664f}, {22, 41882.898f}, {25, 116.0f}, {28, 1.0f},   {50, 9.0f},
        {51, 10.0f},    {61, 3.0f},     {62, 70.0f},      {63, 122.0f}, {64, 1024.0f}};
    for (auto [i, v] : init) x.swap[i - 1] = v;
    return x;
}

RunBlock<Exchange> EXCHNG(initial_exchange());

// Only trailing blanks are dropped; an all-blank or empty text has length 0.
int trimmed_length(std::string_view s) {
    const std::size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? 0 : static_cast<int>(e + 1);
}

// Reads the dump parameter file: NDUMP, then NDUMP indices (or -n: indices 1 to n). False with a
// message line in WHY.
bool read_dump_list(const std::string& name, std::string& why) {
    UnitOpen spec;
    spec.file = name;
    spec.status = UnitStatus::Old;
    spec.action = UnitAction::Read;
    if (unit_open(kDumpUnit, spec) != 0) {
        why = "*** Cannot open file     : " + name;
        return false;
    }
    std::vector<double> v;
    for (std::string line; unit_read(kDumpUnit, line) == 0;) {
        // Commas become blanks and all lines feed one list, so "3, 10 20" followed by a line "30"
        // reads as a count of 3 and three indices.
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream in(line);
        for (std::string w; in >> w;) {
            double x = 0.0;
            if (!list_read_real(w, x)) {
                unit_close(kDumpUnit);
                why = "*** Illegal dump entry   : " + w;
                return false;
            }
            v.push_back(x);
        }
    }
    unit_close(kDumpUnit);
    if (v.empty()) {
        why = "*** No dump count given";
        return false;
    }
    Exchange& x = *EXCHNG;
    int n = nint_code(v[0]);
    if (n > kMaxDump) {
        // the dump list holds 200 indices
        unit_write(LUNITS.LTO, " *** WARNING: dump list cut to" + ed::I(kMaxDump, 6) + " entries");
        n = kMaxDump;
    }
    if (n > 0) {
        // The test uses the count after the cut: a file announcing 250 needs only 200 indices.
        // Numbers beyond the needed ones are ignored.
        if (static_cast<int>(v.size()) < n + 1) {
            why = "*** Too few dump indices :" + ed::I(static_cast<int>(v.size()) - 1, 6);
            return false;
        }
        for (int k = 1; k <= n; ++k) {
            const int i = nint_code(v[k]);
            if (i < 1 || i > kSwap) {
                why = "*** Param. out of bounds:" + ed::I(i, 6);
                return false;
            }
            x.list[k - 1] = i;
        }
    } else {
        // A count of -5 selects cells 1 to 5, one of -300 only 1 to 200, and 0 selects none.
        n = std::min(-n, kMaxDump);
        for (int k = 1; k <= n; ++k) x.list[k - 1] = k;
        unit_write(LUNITS.LTO, " Dump all all param up to cell:" + ed::I(n, 6));
    }
    x.ndump = n;
    return true;
}

// Each heading takes 13 characters, the width of the values written per call, so the columns line
// up. With no cells selected the heading is empty, hence the test before its first blank becomes
// '#'.
void dump_header() {
    const Exchange& x = *EXCHNG;
    std::string title = "  ----- Contents of avrSWAP After  Call to DISCON";
    title.resize(72, ' ');
    unit_write(kDumpUnit, "#");
    unit_write(kDumpUnit, "#  " + title);
    unit_write(kDumpUnit, "#");
    std::string heads, idx;
    for (int k = 0; k < x.ndump; ++k) {
        heads += "    Swap(" + ed::I(x.list[k], 3) + ")";
        idx += ed::I(x.list[k], 13);
    }
    if (!heads.empty()) heads[0] = '#';
    unit_write(kDumpUnit, heads);
    unit_write(kDumpUnit, idx);
}

// Numbers the names in OUTNAM upwards from the value in cell 63: with 122 there, "A;B;" lists 122
// A and 123 B. Text after the last semicolon is not listed as a name. If the listing can't be
// opened, the run goes on without it.
void write_contents(std::string_view OUTNAM) {
    const Exchange& x = *EXCHNG;
    UnitOpen spec;
    spec.file = "swap.contents";
    spec.status = UnitStatus::Replace;
    if (unit_open(kContentsUnit, spec) != 0) return;
    unit_write(kContentsUnit, " Index         Log Variable  ");
    int number = nint_code(x.swap[62]);
    std::string_view rest = OUTNAM;
    for (std::size_t semi; (semi = rest.find(';')) != std::string_view::npos; rest.remove_prefix(semi + 1)) {
        std::string_view name = rest.substr(0, std::min<std::size_t>(semi, 100));
        name = name.substr(0, static_cast<std::size_t>(trimmed_length(name)));
        unit_write(kContentsUnit, ed::I(number++, 6) + "    " + std::string(name));
    }
    unit_write(kContentsUnit, "");
    unit_write(kContentsUnit, " Length of ChOutName " + ed::I(trimmed_length(OUTNAM), 5));
    unit_write(kContentsUnit, "");
    unit_write(kContentsUnit, " ---------------- e o f --------------------");
    unit_close(kContentsUnit);
}

} // namespace

// Cell i is element i - 1 of the returned pointer. Writing through it changes what the next DISCON
// call receives.
float* exchange_array() {
    return EXCHNG->swap.data();
}

// Takes the first two numbers of each line as a pair and ignores further entries. IERR is written
// only on failure, and pairs read before a bad line remain in the lists with NPAR counting them.
void CTR_3011(int& NPAR, int* INDEX, double* VAL, int MAXPAR, int LUNIT, int LPU, int& IERR) {
    NPAR = 0;
    int e = 0;
    INIFII(LUNIT, 6, e);
    if (e != 0) {
        IERR = -1;
        ctr_trace(LPU, "*** ERROR IN CTR_3011 ***");
        return;
    }
    std::vector<int> type(20);
    std::vector<double> value(20);
    std::vector<std::string> text(20, std::string(80, ' '));
    for (;;) {
        int n = 0;
        e = 0;
        FIIPRM(0, 13);
        RDMIX(n, type, value, text, LUNIT, 6, e);
        if (e != 0 || n < 0) break; // end of the file ends the list
        // Lines with fewer than two entries are skipped, not treated as errors.
        if (n < 2) continue;
        if (type[0] == kMixWord || type[1] == kMixWord) {
            auto shown = [&](int k) {
                return type[k] == kMixWord
                           ? text[k].substr(0, static_cast<std::size_t>(trimmed_length(text[k])))
                           : std::string();
            };
            IERR = -1;
            ctr_trace(LPU, "*** ERROR IN CTR_3011 ***\n*** Illegal Parameter 1 :" + shown(0) +
                               "\n*** Illegal Parameter 2 :" + shown(1));
            return;
        }
        if (NPAR == MAXPAR) {
            // the caller's lists are full: more pairs would be written past them
            IERR = -1;
            ctr_trace(LPU, "*** ERROR IN CTR_3011 ***\n*** Too many parameters :" + ed::I(MAXPAR, 6));
            return;
        }
        // The index is rounded to the nearest integer but not checked against the array's range
        // here.
        INDEX[NPAR] = nint_code(value[0]);
        VAL[NPAR] = value[1];
        ++NPAR;
    }
}

void CTR_3010(int NIN, const int* INIDX, const double* INVAL, int NOUT, const int* OUTIDX, double* OUTVAL,
              std::string_view INFILE, std::string& MSG, std::string_view OUTNAM, int LPU, int& IERR) {
    // Blanking keeps the caller's length, which is the length of the text DISCON is given. An
    // error text assigned below changes that length.
    MSG.assign(MSG.size(), ' ');
    if (NIN < 1) return;
    Exchange& x = *EXCHNG;
    auto out_of_bounds = [&](int i) {
        MSG = "*** ERROR IN CTR_3010 ***\n*** Param. out of bounds:" + ed::I(i, 6);
        ctr_trace(LPU, MSG);
        IERR = -1;
    };
    // -- inputs into the exchange array --
    x.swap[49] = static_cast<float>(trimmed_length(INFILE));
    // The lengths go in before the input pairs, so a pair for cell 50, 51 or 64 overrides them.
    // Cell 51 gets the length without trailing blanks, cell 64 the full length up to 1024.
    x.swap[50] = static_cast<float>(trimmed_length(OUTNAM));
    x.swap[63] = static_cast<float>(std::min<std::size_t>(OUTNAM.size(), 1024));
    // Inputs stored before an out-of-range index stay in the array.
    for (int k = 0; k < NIN; ++k) {
        if (INIDX[k] < 1 || INIDX[k] > kSwap) return out_of_bounds(INIDX[k]);
        x.swap[INIDX[k] - 1] = static_cast<float>(INVAL[k]);
    }
    // OUTVAL needs room for one value even when NOUT is 0. Cell 3 is read after the inputs, so a
    // value supplied for it is returned, and before the clearing, which could reach it.
    if (NOUT <= 0) {
        // -- set-up --
        OUTVAL[0] = x.swap[2];
        WRPRMT(LUNITS.LTO, "Dump SWAP Data?              /n/    :  ");
        std::string answer;
        if (unit_read(5, answer) != 0) answer.clear(); // end of input: no dump
        // Switched off first, so that a failure further down leaves no dump active. Only a
        // lower-case y in the first column asks for one.
        x.dump = false;
        if (!answer.empty() && answer[0] == 'y') {
            WRPRMT(LUNITS.LTO, "Give File containing dump param.    :  ");
            std::string name;
            std::string why = "*** No file name given";
            const bool got = unit_read(5, name) == 0 && trimmed_length(name) > 0;
            if (!got ||
                !read_dump_list(name.substr(0, static_cast<std::size_t>(trimmed_length(name))), why)) {
                MSG = "*** ERROR IN CTR_3010 ***\n" + why;
                ctr_trace(LPU, MSG);
                IERR = -1;
                return;
            }
            UnitOpen spec;
            spec.file = "swap.dump";
            spec.status = UnitStatus::Replace;
            if (unit_open(kDumpUnit, spec) != 0) {
                MSG = "*** ERROR IN CTR_3010 ***\n*** Cannot open file     : swap.dump";
                ctr_trace(LPU, MSG);
                IERR = -1;
                return;
            }
            x.dump = true;
            x.dumped = 0;
        }
        // -- logging area cleared; an index below 1 starts at the array's first entry --
        const int first = std::max(1, nint_code(x.swap[62]));
        // With 122 in cell 63, cells 122 to 1000 are zeroed, including inputs stored there by this
        // same call. A start above 1000 clears nothing.
        for (int i = first; i <= kSwap; ++i) x.swap[i - 1] = 0.0f;
        if (x.dump) dump_header();
        return;
    }
    // -- one controller call --
    int fail = 0;
    DISCON(x.swap.data(), fail, INFILE, OUTNAM, MSG);
    if (fail != 0) {
        // The controller's own text is written out now because MSG is replaced by the trace text
        // next.
        unit_write(LUNITS.LTO, MSG.substr(0, static_cast<std::size_t>(trimmed_length(MSG))));
        MSG = "*** ERROR IN CTR_3010 ***";
        ctr_trace(LPU, MSG);
        IERR = -1;
        return;
    }
    // Dumping precedes the check of the outputs, so the values of a call that is then rejected
    // have already been written to swap.dump.
    if (x.dump) {
        if (++x.dumped == 1) write_contents(OUTNAM);
        std::string line;
        for (int k = 0; k < x.ndump; ++k) line += ed::E(x.swap[x.list[k] - 1], 13, 5);
        unit_write(kDumpUnit, line);
    }
    for (int k = 0; k < NOUT; ++k) {
        const int i = OUTIDX[k];
        if (i < 1 || i > kSwap) return out_of_bounds(i);
        const float v = x.swap[i - 1];
        // The negated form also catches NaN, for which both comparisons are false. This case ends
        // in an exception, not in IERR.
        if (!(v > -1.0e20f && v < 1.0e20f)) {
            unit_write(LUNITS.LTO, " Rotten Param:" + ed::I(i, 4) + ed::E(v, 12, 4));
            throw RunAbort(-1, "controller returned a value beyond 1e20");
        }
        OUTVAL[k] = v;
    }
}

// MRING and HIST must persist between calls. The new outputs are stored before OUT is overwritten
// with the oldest record; until the last ring entry holds a slot, OUT is returned undelayed. Slots
// count from 1: with NOUT = 2, slot 3 starts at HIST[4].
void Ctr_LagBuf00(int NLAG, int* MRING, double* HIST, int NOUT, double* OUT, int, int&) {
    if (NLAG < 2) return;
    int slot = 0;
    Slot_Avg00(MRING, NLAG, slot);
    std::copy(OUT, OUT + NOUT, HIST + static_cast<std::int64_t>(slot - 1) * NOUT);
    if (MRING[NLAG - 1] >= 1) {
        const double* oldest = HIST + static_cast<std::int64_t>(MRING[0] - 1) * NOUT;
        std::copy(oldest, oldest + NOUT, OUT);
    }
}

// With P = 0.10, Q = 0.02, F = 0.10, K = 0.5 and RMAX = 0.05, e = -0.08 is cut to -0.05 and FNEW =
// 0.125. RMAX bounds the difference per call, with no time step involved, so one call moves F by
// at most |K| * RMAX for RMAX >= 0.
void Ctr_RateLim00(double& FNEW, double P, double Q, double F, double, double, double K, double RMAX, int,
                   int&) {
    double e = Q - P;
    if (std::abs(e) > RMAX) e = std::copysign(RMAX, e);
    FNEW = F - K * e;
}

} // namespace zerin
