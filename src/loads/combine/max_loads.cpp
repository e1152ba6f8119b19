/*
 * Finds the instant of a time window at which the wave, wind or ice loads of one case give the
 * largest base shear or overturning moment, and makes that instant's loads the case's own. The
 * three entry routines share the state object Search. setup picks the case, the instants are
 * evaluated into a table and one row is selected. Its loads are then evaluated again, because fnod
 * and felm hold only the last evaluation. close_search prints, scales and installs them and, if
 * switched on, writes the load file. Table rows stay unscaled throughout.
 */
#include "loads/combine/max_loads.hpp"

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/files.hpp"
#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "input/input_value_keys.hpp"
#include "input/record_store.hpp"
#include "loads/combine/combine_value_keys.hpp"
#include "loads/combine/environment_combination.hpp"
#include "loads/combine/wave_print.hpp"
#include "loads/common/base_shear.hpp"
#include "loads/common/common_value_keys.hpp"
#include "loads/common/step_load_file.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "loads/hydro/wave_loads.hpp"
#include "loads/ice/ice_loads.hpp"
#include "loads/ice/ice_value_keys.hpp"
#include "loads/wind/wind_loads.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace zerin {

namespace {

// What tells the three searches apart: their named values, arrays, routines and texts.
struct Kind {
    const char* ROUTINE;               // own error line name
    int EXTRA;                         // rows of the instant table beyond NINT(end / step)
    const char *MAP, *LIST, *RECORDS;  // the load records of the cases
    const char* TOTALS;                // totals array zeroed before each evaluation
    // named() reads these back after an evaluation, so the load routine of the kind has to leave
    // its results under these keys.
    ValueKey BS, OM, DIR;              // named reals of the evaluation
    MaxLoadKeys V;                     // named values of the search
    const char* TAIL;                  // file name after the prefix
    const char* WRITING;               // screen line before the file name
    const char* NONE;                  // no case with loads
    // The third text of the ice kind is null. setup prints all three only for a kind whose V has
    // the LCSEL key, so a kind with that key needs three real texts.
    const char* MULTI[3];              // several cases
};

constexpr Kind kWave{"WAVMAX",
                     102,
                     "MPMPWL",
                     "MPWALO",
                     "WALOPR",
                     "WALOTO",
                     key::BSHEAR,
                     key::OVTMOM,
                     key::DIRBSH,
                     kMaxWaveKeys,
                     "_wave_load.fem",
                     " Writing Wave Load to File :   ",
                     "*** No Waves Defined **",
                     {"*** More than one Wave load case defined. ",
                      "*** Use the command MAXWAVE WaveLCase     ",
                      "*** to define the actual wave load case.  "}};
constexpr Kind kWind{"WindMax00",
                     2,
                     "MPMPWILO",
                     "MPWILO",
                     "WILOPR",
                     "WILOTO",
                     key::BSHWinLo,
                     key::OVTWinLo,
                     key::DirWinLo,
                     kMaxWindKeys,
                     "_wind_load.fem",
                     " Writing Wind Load to File :   ",
                     "*** No Winds Defined **",
                     {"*** More than one Wind load case defined. ",
                      "*** Use the command MAXWIND WindLCase     ",
                      "*** to define the actual wind load case.  "}};
constexpr Kind kIce{
    "IceMax00",
    2,
    "MPMPICLO",
    "MPICELOA",
    "TICELOAD",
    "TICELOTO",
    key::BSHIceLo,
    key::OVTIceLo,
    key::DirIceLo,
    kMaxIceKeys,
    "_ice_load.fem",
    " Writing Ice Load to File :   ",
    "*** No Ice Defined **",
    {"*** More than one Ice load case defined. ", "*** Define the Active Ice load case only.", nullptr}};

// 41 characters wide, the width to which the banner texts in summary() are padded; a changed text
// needs the same padding to stay centred.
const std::string kDashes(41, '-');

// The record that asks for the search: its refusals name its file and line.
void write_search_record(const Kind& K, int LPU) {
    // The kind is told by address, so anything that is neither kWave nor kWind counts as ice. The
    // keyword goes in at offset 7, right behind the blanks and "The"; a place text no longer than
    // the 13 characters of "   The record" (an empty one, for example) writes nothing.
    const char* keyword = &K == &kWave ? "MAXWAVE" : &K == &kWind ? "MAXWIND" : "MAXICE";
    // "   The record is in line ..." becomes "   The MAXWAVE record is in line ..."
    if (std::string place = first_record_place(keyword); place.size() > 13)
        unit_write(LPU, place.insert(7, std::string(keyword) + " "));
}

std::string banner(const std::string& text) {
    return "#" + std::string(10, ' ') + text;
}
std::string blank_banner() {
    return "#" + std::string(11, ' ');
}
std::string table_header() {
    return "#" + std::string(14, ' ') + " Time    Dir   BaseShear  Overturn_Mom";
}
// Shear and moment are scaled here, on output, so the row handed in must be unscaled. The
// direction is rounded to a whole number: 44.6 prints as 45.
std::string row_line(const InstantRow& r, double scale) {
    return "#" + std::string(10, ' ') + ed::F(r.T, 10, 3) + ed::I(nint_code(r.DIR), 6) +
           ed::E(scale * r.BS, 12, 3, 0, 1) + ed::E(scale * r.OM, 12, 3, 0, 1);
}

// File lines 14 to 22: the selected maximum under its banner.
std::vector<std::string> summary(const InstantRow& r, int isel, double scale) {
    // The "Max" label is 8 characters plus 3 blanks, the same 11 as the "#" and 10 blanks of
    // row_line, so the selected values stand under the columns of table_header. As in row_line,
    // the row must come in unscaled.
    return {blank_banner(),
            banner(kDashes),
            banner(isel == 1 ? "    Selected Maximum Base Shear          "
                             : " Selected Maximum Overturning Moment     "),
            banner("           Calculated by                 "),
            banner("             Z E R I N                   "),
            banner(kDashes),
            blank_banner(),
            table_header(),
            "#  Max: " + std::string(3, ' ') + ed::F(r.T, 10, 3) + ed::I(nint_code(r.DIR), 6) +
                ed::E(scale * r.BS, 12, 3, 0, 1) + ed::E(scale * r.OM, 12, 3, 0, 1)};
}

// The state of one search: its named values, the chosen case and the loads of the last evaluation.
struct Search {
    Search(const Kind& KIND, std::int32_t* IWV, double* RWV, int LPUV)
        : K(KIND), IW(IWV), RW(RWV), LPU(LPUV) {}
    // Held by reference because write_file and write_search_record compare its address with the
    // kind constants; a copy would no longer be recognised as the wave kind.
    const Kind& K;
    std::int32_t* IW;
    double* RW;
    int LPU;
    std::int32_t* mstru = nullptr;
    // lcase is the case searched and the column that install overwrites. lcfile is only the case
    // number written into the load file.
    int screen = 6, lpuloa = 0, isel = 0, write = 0, form = 1, lcase = 0, lcfile = 0, nnp = 0, nel = 0;
    double dt = 0.0, et = 0.0, scale = 1.0;
    std::vector<int> list;
    // Six values per node in fnod and per element in felm. They stay unscaled until install
    // multiplies them in place.
    std::vector<double> fnod, felm;
    std::vector<InstantRow> table;
    // Set once setup has booked MSORT itself; finish frees the array only then, so a large enough
    // MSORT that was already there survives the search.
    bool own_msort = false;

    void error() const { error_in(LPU, K.ROUTINE); }
    // Named values, the case to search and the written case number; false after the error lines.
    bool setup(int NLDCS) {
        int e = 0;
        mstru = store_words(ar_ref<std::int32_t>(IW, RW, "MSTRU"));
        screen = GTSTRU(mstru, key::LTO, LPU, e);
        lpuloa = GTSTRU(mstru, key::LPULOA, LPU, e);
        isel = GTSTRU(mstru, K.V.SEL, LPU, e);
        write = GTSTRU(mstru, K.V.WRITE, LPU, e);
        form = GTSTRU(mstru, K.V.FORM, LPU, e);
        // A form of 0 means that none was chosen: the file then follows the form of the input,
        // with 1 kept as 1 and everything else taken as 2.
        if (form == 0) form = input_form(ar_ref<std::int32_t>(IW, RW, "MSTRU"), LPU, e) == 1 ? 1 : 2;
        const int lcout = GTSTRU(mstru, K.V.LCOUT, LPU, e);
        const int lcsel = K.V.LCSEL ? GTSTRU(mstru, *K.V.LCSEL, LPU, e) : 0;
        dt = GTTSTR(mstru, K.V.DT, LPU, e);
        et = GTTSTR(mstru, K.V.ET, LPU, e);
        scale = GTTSTR(mstru, K.V.SCALE, LPU, e);
        nnp = SIZCTL.NNP;
        nel = SIZCTL.NEL;
        // a time step of 0 would make the instant count a division by zero and the loop endless
        if (e != 0 || !(dt > 0.0)) {
            error();
            return false;
        }
        // -- the case to search --
        int ncases = 0, only = 0;
        // The map holds start positions: case lc owns the entries map(lc) to map(lc + 1) - 1 of
        // the list array. With 1, 1, 4 case 1 has no loads and case 2 owns entries 1 to 3. Reading
        // lc + 1 is why the loop also stops at the array's length.
        const Ref1<const std::int32_t> map = ar_opt<const std::int32_t>(IW, RW, K.MAP);
        for (int lc = 1; map && lc <= NLDCS && lc + 1 <= ar_len(IW, K.MAP); ++lc)
            if (map(lc + 1) > map(lc)) {
                ++ncases;
                if (only == 0) only = lc;
            }
        if (ncases == 0) {
            error();
            unit_write(LPU, "");
            unit_write(LPU, std::string("  ") + K.NONE);
            write_search_record(K, LPU);
            return false;
        }
        // A case number given by the user wins even when several cases have loads. Without one the
        // search needs exactly one such case, since it has no rule for choosing between them.
        if (lcsel > 0) {
            lcase = lcsel;
        } else if (ncases > 1) {
            error();
            if (K.V.LCSEL) {
                for (int b = 0; b < 3; ++b) unit_write(LPU, "");
                for (const char* t : K.MULTI) unit_write(LPU, std::string("  ") + t);
                unit_write(LPU, "");
                unit_write(LPU, "");
            } else {
                unit_write(LPU, "");
                unit_write(LPU, std::string("  ") + K.MULTI[0]);
                unit_write(LPU, std::string("  ") + K.MULTI[1]);
            }
            write_search_record(K, LPU);
            return false;
        } else {
            lcase = only;
        }
        // Catches a selected number that is out of range or names a case without loads. The range
        // tests come first because the map may only be read once they have passed.
        if (lcase < 1 || lcase > NLDCS || lcase + 1 > ar_len(IW, K.MAP) || map(lcase + 1) <= map(lcase)) {
            error();
            unit_write(LPU, "   No loads in the load case chosen    : " + ed::I(lcase, 10));
            write_search_record(K, LPU);
            return false;
        }
        const Ref1<const std::int32_t> pos = ar_ref<const std::int32_t>(IW, RW, K.LIST);
        for (int k = map(lcase); k < map(lcase + 1); ++k) list.push_back(pos(k));
        // Any nonzero LCOUT gives the number in the file, its sign dropped: -7 writes case 7. With
        // 0 the file carries the number of the searched case.
        lcfile = lcout != 0 ? std::abs(lcout) : lcase;
        fnod.assign(6 * static_cast<std::size_t>(nnp), 0.0);
        felm.assign(6 * static_cast<std::size_t>(nel), 0.0);
        // -- sorting space of the writers --
        const std::int64_t need = 6LL * std::max(nel, nnp);
        // The file writers sort in MSORT, so it must hold six words for each node or element,
        // whichever are more numerous. A shorter one is freed first, because the name is booked
        // again. Errors are tested only after this, so a failed setup may already own the array;
        // callers therefore run finish after a failure too.
        if (ar_len(IW, "MSORT") < need) {
            int p = 0;
            if (ar_len(IW, "MSORT") > 0) ARFREE(IW, "MSORT", "NOCLEAN", LPU, e);
            ARBOOK(IW, "MSORT", p, static_cast<int>(need), "SCRA", "IN", LPU, e);
            own_msort = true;
        }
        if (e != 0) {
            error();
            return false;
        }
        return true;
    }
    // Called before every evaluation, so that no totals of the instant evaluated before reach the
    // next one, whatever the order of the instants. A model without the array is passed over.
    void zero_totals() {
        if (Ref1<double> t = ar_opt<double>(IW, RW, K.TOTALS); t)
            std::fill_n(t.data(), ar_len(IW, K.TOTALS), 0.0);
    }
    // Fetches the results of the evaluation that ran last, so it has to follow the load routine
    // directly, before another evaluation replaces them.
    bool named(double& BS, double& OM, double& DIR) {
        int e = 0;
        BS = GTTSTR(mstru, K.BS, LPU, e);
        OM = GTTSTR(mstru, K.OM, LPU, e);
        DIR = GTTSTR(mstru, K.DIR, LPU, e);
        return e == 0;
    }
    // The instants of the window, their rows on the screen (SHOW).
    bool instants(const InstantLoads& eval, bool show) {
        if (show) unit_write(screen, table_header());
        // Wraps the evaluation so that each row is printed as soon as it is known; if a later
        // instant fails, the rows before it are already on the screen.
        const InstantLoads shown = [&](double t0, double t1, double& bs, double& om, double& dir) {
            if (!eval(t0, t1, bs, om, dir)) return false;
            if (show) unit_write(screen, row_line({t1, bs, om, dir}, scale));
            return true;
        };
        // The row limit is the number of steps plus EXTRA: a window of 2.0 with a step of 0.5 and
        // EXTRA 2 allows 6 rows, of which 5 are used. Running out of rows fails the search like a
        // failed evaluation.
        const int rows = nint_code(et / dt) + K.EXTRA;
        if (!max_load_instants(dt, et, rows, shown, table)) {
            error();
            return false;
        }
        return true;
    }
    // The selected loads scaled and installed as the case's loads (and column 0).
    void install() {
        // Scales in place, so it must run once only, after the last evaluation and before
        // write_file, which writes the same two vectors and expects them scaled.
        for (double& v : fnod) v *= scale;
        for (double& v : felm) v *= scale;
        const std::int64_t nc = 6LL * nnp, nd = 6LL * nel;
        Ref1<double> cl = ar_ref<double>(IW, RW, "CLOADI");
        std::copy(fnod.begin(), fnod.end(), cl.data());
        // Column 0 comes first, so case lc starts at nc * lc + 1: with 100 nodes nc is 600 and
        // case 2 starts at 1201. The case's former column is overwritten.
        std::copy(fnod.begin(), fnod.end(), cl.at(nc * lcase + 1));
        if (Ref1<double> dl = ar_opt<double>(IW, RW, "DLOADI"); dl && nd > 0) {
            std::copy(felm.begin(), felm.end(), dl.data());
            std::copy(felm.begin(), felm.end(), dl.at(nd * lcase + 1));
        }
    }
    // The file: the wave-data comment lines (waves only), the summary and the load records.
    bool write_file(const InstantRow& sel, const LoadFileWriters& WRITE, bool nodal) {
        // The file is used twice. The wave data are first printed into it, read back up to a
        // marker line and kept in memory; then it is opened afresh and gets the same lines as
        // comments, followed by the results and the load records.
        std::string name;
        if (!prefix_file(ar_ref<std::int32_t>(IW, RW, "ICRPRE").data(), ar_len(IW, "ICRPRE"), K.TAIL, LPU,
                         name) ||
            !open_fresh(lpuloa, name)) {
            error();
            return false;
        }
        int e = 0;
        if (&K == &kWave) {
            PriWDa_2(static_cast<int>(list.size()), list.data(),
                     ar_ref<const double>(IW, RW, "WALOPR").data(), lcase, 1, lpuloa, e);
        }
        unit_write(lpuloa, "Zibel");
        unit_write(lpuloa, "#    ");
        // -- the lines before the marker become comments --
        std::vector<std::string> data;
        // Reading stops at the marker line written above. For wind and ice the marker is the first
        // line, so no data lines are collected.
        unit_rewind(lpuloa);
        for (std::string line; unit_read(lpuloa, line) == 0;) {
            if (line.rfind("Zibel", 0) == 0) break;
            // comments beyond 10000 lines are left out: the data of one load case never has so many
            if (data.size() < 10000) data.push_back(line.substr(0, std::min<std::size_t>(line.size(), 80)));
        }
        if (e != 0 || !open_fresh(lpuloa, name)) {
            unit_close(lpuloa, true);
            error();
            return false;
        }
        std::vector<std::string> out = {
            "#", banner(kDashes), banner(" Loads are generated with following data:"), banner(kDashes), "#"};
        // Cut to 79 characters so that the line with its leading "#" stays within 80.
        for (const std::string& d : data)
            out.push_back("#" + d.substr(0, std::min<std::size_t>(d.size(), 79)));
        out.push_back(blank_banner());
        out.push_back(banner(kDashes));
        out.push_back("#" + std::string(10, ' ') + " Results from the " +
                      ed::I(static_cast<long>(table.size()), 3) + " instants :");
        out.push_back(banner(kDashes));
        out.push_back(blank_banner());
        out.push_back(table_header());
        for (const InstantRow& r : table) out.push_back(row_line(r, scale));
        for (const std::string& s : summary(sel, isel, scale)) out.push_back(s);
        for (int b = 0; b < 4; ++b) out.push_back(blank_banner());
        for (const std::string& s : out) unit_write(lpuloa, s);
        // -- the load records --
        const std::int32_t lc = lcfile;
        // Scratch space in which the writers of form 1 sort; setup has made sure that it is long
        // enough.
        std::int32_t* order = ar_ref<std::int32_t>(IW, RW, "MSORT").data();
        // Element loads are written first. Nodal loads follow only if that went well and the
        // caller asked for them. In both forms the writers get a list of one load case, the number
        // in lc.
        if (form == 1) {
            ZERIN_SERVICE(WRITE, ZWRBLO)
            (nel, 1, ar_ref<std::int32_t>(IW, RW, "MELEX").data(), &lc,
             ar_ref<std::int32_t>(IW, RW, "MELTYP").data(), felm.data(), order, lpuloa, e);
            if (e == 0 && nodal) ZERIN_SERVICE(WRITE, ZWRNLO)
            (nnp, 1, ar_ref<std::int32_t>(IW, RW, "MNPEX").data(), &lc, fnod.data(), order, lpuloa, e);
        } else {
            ZERIN_SERVICE(WRITE, SESBEL)(felm.data(), &lc, nel, 1, lpuloa, e);
            if (e == 0 && nodal) {
                const std::int32_t* nodes = ar_opt<std::int32_t>(IW, RW, "MOPTNP").data();
                std::vector<std::int32_t> own;
                // Without a MOPTNP array the nodes go by their internal numbers 1 to nnp. The
                // vector is declared outside this block because nodes points into it until the
                // writer has returned.
                if (nodes == nullptr) {
                    for (int n = 1; n <= nnp; ++n) own.push_back(n);
                    nodes = own.data();
                }
                ZERIN_SERVICE(WRITE, SESBNL)(fnod.data(), &lc, nodes, nnp, 1, lpuloa, e);
            }
        }
        unit_close(lpuloa, true);
        if (e != 0) {
            error();
            return false;
        }
        unit_write(screen, "");
        unit_write(screen, K.WRITING + name);
        unit_write(screen, " Writing Completed ");
        unit_write(screen, "");
        unit_write(screen, "");
        return true;
    }
    // Every way out of a search has to pass here, or a booked MSORT stays in the work array. The
    // length test lets it be called when the booking itself failed.
    void finish() {
        int e = 0;
        if (own_msort && ar_len(IW, "MSORT") > 0) ARFREE(IW, "MSORT", "NOCLEAN", LPU, e);
    }
};

// The selection and the closing of a search after its loads are in fnod/felm.
bool close_search(Search& S, const InstantRow& sel, const LoadFileWriters& WRITE, bool nodal) {
    // The summary scales the row itself, so it is independent of install. install has to come
    // before write_file, and it takes effect even when the file fails or is not wanted. write_file
    // reports its own errors, so callers only decrement IERR.
    for (const std::string& s : summary(sel, S.isel, S.scale)) unit_write(S.screen, s);
    S.install();
    const bool ok = S.write != 1 || S.write_file(sel, WRITE, nodal);
    S.finish();
    return ok;
}

} // namespace

bool max_load_instants(double DT, double ET, int ROWS, const InstantLoads& EVAL,
                       std::vector<InstantRow>& TABLE) {
    // The table is emptied first and filled row by row; after a failure it holds the instants that
    // succeeded.
    TABLE.clear();
    // An instant past this limit is the last one. With DT 0.5 and ET 2.0 the limit is 1.5015, so
    // 0, 0.5, 1.0 and 1.5 go on and 2.0 ends the table with 5 rows. The factor keeps rounding in
    // t1 from ending it a step early. Its slack grows with the window: 2000 steps give 2002 rows,
    // which is why ROWS needs room beyond the step count.
    const double limit = (ET - DT) * static_cast<double>(1.001f);
    for (int k = 1;; ++k) {
        if (k > ROWS) return false;
        const double t1 = (k - 1) * DT;
        InstantRow r;
        r.T = t1;
        // The evaluation covers the step that ends at t1, so the first one runs from -DT to 0. A
        // selected row must be evaluated again over the same step to give the same loads.
        if (!EVAL(t1 - DT, t1, r.BS, r.OM, r.DIR)) return false;
        TABLE.push_back(r);
        if (!(t1 <= limit)) return true;
    }
}

// Returns a row number counted from 1, or 0 for an empty table or an ISEL other than 1 (base
// shear) and 2 (moment). Sizes are compared without sign and a tie keeps the earlier row: shears
// of 2, -5 and 5 select row 2.
int select_instant(const std::vector<InstantRow>& TABLE, int ISEL) {
    if (ISEL != 1 && ISEL != 2) return 0;
    int sel = 0;
    double best = 0.0;
    for (std::size_t k = 0; k < TABLE.size(); ++k) {
        const double v = std::fabs(ISEL == 1 ? TABLE[k].BS : TABLE[k].OM);
        if (v > best) {
            best = v;
            sel = static_cast<int>(k) + 1;
        }
    }
    // no instant with a load: the first one (its loads are the selected ones)
    return sel == 0 && !TABLE.empty() ? 1 : sel;
}

// Runs the window once to find the largest instant, then resets and runs again up to it, so that
// the last call of EVAL leaves the loads of row KMAX. TABLE keeps the rows of the first pass. On
// true KMAX is at least 1; on false it may already be set and must not be used.
bool ice_two_passes(double DT, double ET, int ROWS, int ISEL, const InstantLoads& EVAL,
                    const std::function<bool()>& RESET, std::vector<InstantRow>& TABLE, int& KMAX) {
    KMAX = 0;
    if (!max_load_instants(DT, ET, ROWS, EVAL, TABLE)) return false;
    KMAX = select_instant(TABLE, ISEL);
    if (KMAX == 0 || !RESET()) return false;
    // Replays every step from the first instead of jumping to KMAX: whatever the evaluation
    // carries from step to step is then built up in the same order as in the first pass.
    for (int k = 1; k <= KMAX; ++k) {
        double bs = 0.0, om = 0.0, dir = 0.0;
        const double t1 = (k - 1) * DT;
        if (!EVAL(t1 - DT, t1, bs, om, dir)) return false;
    }
    return true;
}

// Adds the loads of the other cases that act together with the wave at time T: those listed in
// MXWAMXLO and active in the load histories. The arrays handed in already hold the wave loads and
// are added to, not replaced. After a failure they may hold part of the sum.
void WavMax_XLoad(std::int32_t* IW, double* RW, double T, double* CLOADI0, double* DLOADI0, int LPU,
                  int& IERR) {
    const int nnp = SIZCTL.NNP, nel = SIZCTL.NEL;
    int e = 0;
    auto fail = [&] {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN WavMax_XLoad ***");
        --IERR;
    };
    const auto mstru = [&] { return ar_ref<std::int32_t>(IW, RW, "MSTRU"); };
    const int nx = GTSTRU(mstru(), key::NXWAMXLO, LPU, e);
    const int npair = MAXDIM.NLOHST;
    if (e != 0) return fail();
    // With no histories or no listed cases the base shear values stored by the wave evaluation
    // stay as they are.
    if (npair < 1 || nx < 1) return;
    const Ref1<const std::int32_t> mx = ar_ref<const std::int32_t>(IW, RW, "MXWAMXLO");
    std::vector<int> cases(static_cast<std::size_t>(npair));
    std::vector<double> factors(cases.size());
    int nact = 0;
    // The negative step length asks for the history values at T themselves, not their change over
    // a step, so each factor applies to the full load. A case tied to two histories comes twice
    // and is added with both factors.
    GTLVEC(ar_ref<const std::int32_t>(IW, RW, "LOAHST").data(), npair,
           ar_ref<const double>(IW, RW, "TIMHST").data(), MAXDIM.MXTHST, T, -1.0, nact, cases.data(),
           factors.data(), LPU, e);
    if (e != 0) return fail();
    const std::int64_t nc = 6LL * nnp, nd = 6LL * nel;
    std::vector<double> fn(static_cast<std::size_t>(nc)), fe(static_cast<std::size_t>(nd));
    for (int k = 0; k < nact; ++k) {
        const int lc = cases[static_cast<std::size_t>(k)];
        bool listed = false;
        for (int j = 1; j <= nx; ++j) listed = listed || mx(j) == lc;
        if (!listed) continue;
        auto entries = [&](const char* map) {
            const Ref1<const std::int32_t> m = ar_opt<const std::int32_t>(IW, RW, map);
            return m && lc + 1 <= ar_len(IW, map) ? m(lc + 1) - m(lc) : 0;
        };
        std::fill(fn.begin(), fn.end(), 0.0);
        std::fill(fe.begin(), fe.end(), 0.0);
        // The first kind found decides: a case with wind records gives its wind loads, one with
        // ice records its ice loads, and only a case with neither gives its stored column. Wind
        // and ice are evaluated with start and end both at T.
        if (entries("MPMPWILO") > 0) {
            const Ref1<const std::int32_t> m = ar_ref<const std::int32_t>(IW, RW, "MPMPWILO");
            const Ref1<const std::int32_t> p = ar_ref<const std::int32_t>(IW, RW, "MPWILO");
            std::vector<int> list;
            for (int j = m(lc); j < m(lc + 1); ++j) list.push_back(p(j));
            Load_Wind(IW, RW, ar_ref<const double>(IW, RW, "WILOPR").data(), list.data(),
                      static_cast<int>(list.size()), fn.data(), fe.data(), nnp, nel, T, T, 0, LPU, e);
        } else if (entries("MPMPICLO") > 0) {
            Load_Ice(IW, RW, nullptr, nullptr, 0, fn.data(), fe.data(), nnp, nel, T, T, 0, LPU, e);
        } else {
            const Ref1<const double> cl = ar_ref<const double>(IW, RW, "CLOADI");
            std::copy_n(cl.at(nc * lc + 1), nc, fn.begin());
            if (const Ref1<const double> dl = ar_opt<const double>(IW, RW, "DLOADI"); dl && nd > 0)
                std::copy_n(dl.at(nd * lc + 1), nd, fe.begin());
        }
        if (e != 0) return fail();
        const double f = factors[static_cast<std::size_t>(k)];
        for (std::size_t i = 0; i < fn.size(); ++i) CLOADI0[i] += f * fn[i];
        for (std::size_t i = 0; i < fe.size(); ++i) DLOADI0[i] += f * fe[i];
    }
    double bs = 0.0, om = 0.0, dir = 0.0;
    // The stored shear, moment and direction have to belong to the sum, since the search reads
    // them for its table and selects by them. They are therefore formed again from the complete
    // arrays and replace those of the wave alone.
    WavMax_BShear(nel, nnp, CLOADI0, DLOADI0, ar_ref<const std::int32_t>(IW, RW, "MNPC").data(),
                  ar_ref<const std::int32_t>(IW, RW, "MPMNPC").data(),
                  ar_ref<const std::int32_t>(IW, RW, "MELECC").data(),
                  ar_ref<const double>(IW, RW, "TCOORD").data(), GTTSTR(mstru(), key::Z_botm, LPU, e), bs, om,
                  dir, ar_opt<const double>(IW, RW, "ECC").data(), LPU, e);
    PTTSTR(mstru(), key::BSHEAR, bs, LPU, e);
    PTTSTR(mstru(), key::OVTMOM, om, LPU, e);
    PTTSTR(mstru(), key::DIRBSH, dir, LPU, e);
    if (e != 0) return fail();
}

// Wave search. After a failed setup or a failed pass over the instants the error lines are already
// out, so those exits only free and decrement IERR; the fail lambda also writes the error line and
// serves the other exits but the last.
void WAVMAX(std::int32_t* IW, double* RW, int NLDCS, const LoadFileWriters& WRITE, int LPU, int& IERR) {
    Search S{kWave, IW, RW, LPU};
    if (!S.setup(NLDCS)) {
        S.finish();
        --IERR;
        return;
    }
    int e = 0;
    const int nx = GTSTRU(S.mstru, key::NXWAMXLO, LPU, e);
    int lcbuoy = GTSTRU(S.mstru, key::LCBUOY, LPU, e);
    // Without a buoyancy case of its own the buoyancy belongs to the searched case, and the
    // separate pass further down is skipped.
    if (lcbuoy == 0) lcbuoy = S.lcase;
    // GravAcc is otherwise formed by WLCOMB for each big step. The search calls the load routines
    // without it and has to set the value itself.
    PTTSTR(S.mstru, key::GravAcc, -9.81, LPU, e);
    // the evaluations of the search write no step load file
    PTSTRU(S.mstru, key::LC_WAV, 0, LPU, e);
    auto fail = [&] {
        S.error();
        S.finish();
        --IERR;
    };
    if (e != 0) return fail();
    const InstantLoads eval = [&](double t0, double t1, double& bs, double& om, double& dir) {
        int ee = 0;
        S.zero_totals();
        NewLoad00(IW, RW, ar_ref<const double>(IW, RW, "WALOPR").data(), S.list.data(),
                  static_cast<int>(S.list.size()), S.fnod.data(), S.felm.data(), S.nnp, S.nel, t0, t1, 0, LPU,
                  ee);
        // Comes after the wave loads, because it adds to them, and before named(), because it
        // replaces the stored shear and moment by those of the sum.
        if (ee == 0 && nx > 0) WavMax_XLoad(IW, RW, t1, S.fnod.data(), S.felm.data(), LPU, ee);
        return ee == 0 && S.named(bs, om, dir);
    };
    if (!S.instants(eval, true)) {
        S.finish();
        --IERR;
        return;
    }
    const int k = select_instant(S.table, S.isel);
    if (k == 0) return fail();
    const InstantRow sel = S.table[static_cast<std::size_t>(k - 1)];
    // The table ran on to its last instant, while the evaluations below go back to the selected
    // one; T_WavCal is put back to 0 before them.
    PTTSTR(S.mstru, key::T_WavCal, 0.0, LPU, e);
    double bs = 0.0, om = 0.0, dir = 0.0;
    // -- a buoyancy case of its own: the buoyancy loads of the selected instant into their file --
    if (S.lcase != lcbuoy) {
        // The switch is 1 for this evaluation only and goes to -1 before the error test, so that a
        // failure does not leave it on. It stays at -1 for the final evaluation, which also
        // replaces the buoyancy loads now in fnod and felm.
        PTSTRU(S.mstru, key::iBuoySW, 1, LPU, e);
        S.zero_totals();
        NewLoad00(IW, RW, ar_ref<const double>(IW, RW, "WALOPR").data(), S.list.data(),
                  static_cast<int>(S.list.size()), S.fnod.data(), S.felm.data(), S.nnp, S.nel, sel.T - S.dt,
                  sel.T, 0, LPU, e);
        if (e == 0) NewBuoy00(IW, RW, S.fnod.data(), S.felm.data(), S.nnp, S.nel, WRITE, LPU, e);
        PTSTRU(S.mstru, key::iBuoySW, -1, LPU, e);
        if (e != 0) return fail();
    }
    // Evaluates the selected step again with the same bounds as its table row, so that fnod and
    // felm match the row that close_search prints.
    if (!eval(sel.T - S.dt, sel.T, bs, om, dir)) return fail();
    if (!close_search(S, sel, WRITE, true)) --IERR;
}

// Wind search: one pass over the window, then a single evaluation of the selected step, without
// the replay from the first instant that the ice search does.
void WindMax00(std::int32_t* IW, double* RW, int NLDCS, const LoadFileWriters& WRITE, int LPU, int& IERR) {
    Search S{kWind, IW, RW, LPU};
    if (!S.setup(NLDCS)) {
        S.finish();
        --IERR;
        return;
    }
    const InstantLoads eval = [&](double t0, double t1, double& bs, double& om, double& dir) {
        int ee = 0;
        S.zero_totals();
        Load_Wind(IW, RW, ar_ref<const double>(IW, RW, "WILOPR").data(), S.list.data(),
                  static_cast<int>(S.list.size()), S.fnod.data(), S.felm.data(), S.nnp, S.nel, t0, t1, 0, LPU,
                  ee);
        return ee == 0 && S.named(bs, om, dir);
    };
    // Wind and ice put nodal loads into the file only when NPASS is positive; the wave search
    // always does.
    const bool nodal = GTSTRU(S.mstru, key::NPASS, LPU) > 0;
    double bs = 0.0, om = 0.0, dir = 0.0;
    // -1 stands for a failed pass, whose error line is already written, and 0 for a table without
    // a selection, which gets its line here. The test k <= 0 must stay in front of the evaluation,
    // as that reads row k - 1.
    const int k = S.instants(eval, true) ? select_instant(S.table, S.isel) : -1;
    if (k == 0) S.error();
    if (k <= 0 || !eval(S.table[static_cast<std::size_t>(k - 1)].T - S.dt,
                        S.table[static_cast<std::size_t>(k - 1)].T, bs, om, dir)) {
        S.finish();
        --IERR;
        return;
    }
    if (!close_search(S, S.table[static_cast<std::size_t>(k - 1)], WRITE, nodal)) --IERR;
}

// Ice search. It drives ice_two_passes itself instead of using Search::instants, since the
// selected loads are reached only by running the steps again from the start.
void IceMax00(std::int32_t* IW, double* RW, int NLDCS, const LoadFileWriters& WRITE, int LPU, int& IERR) {
    Search S{kIce, IW, RW, LPU};
    if (!S.setup(NLDCS)) {
        S.finish();
        --IERR;
        return;
    }
    // the evaluations of the search write no step load file: the search writes its own (write switch)
    {
        int e = 0;
        PTSTRU(S.mstru, key::LC_ICE, 0, LPU, e);
        if (e != 0) {
            S.error();
            S.finish();
            --IERR;
            return;
        }
    }
    // True during the first pass; reset clears it, so the replayed steps do not print their rows a
    // second time.
    bool first = true;
    const InstantLoads eval = [&](double t0, double t1, double& bs, double& om, double& dir) {
        int ee = 0;
        S.zero_totals();
        Load_Ice(IW, RW, ar_ref<const double>(IW, RW, "TICELOAD").data(), S.list.data(),
                 static_cast<int>(S.list.size()), S.fnod.data(), S.felm.data(), S.nnp, S.nel, t0, t1, 0, LPU,
                 ee);
        if (ee != 0 || !S.named(bs, om, dir)) return false;
        if (first) unit_write(S.screen, row_line({t1, bs, om, dir}, S.scale));
        return true;
    };
    const std::function<bool()> reset = [&] {
        int ee = 0;
        first = false;
        IceMax_Zero(IW, RW, LPU, ee);
        return ee == 0;
    };
    int e = 0;
    const bool nodal = GTSTRU(S.mstru, key::NPASS, LPU, e) > 0;
    unit_write(S.screen, table_header());
    int kmax = 0;
    if (!ice_two_passes(S.dt, S.et, nint_code(S.et / S.dt) + kIce.EXTRA, S.isel, eval, reset, S.table,
                        kmax)) {
        S.error();
        S.finish();
        --IERR;
        return;
    }
    if (!close_search(S, S.table[static_cast<std::size_t>(kmax - 1)], WRITE, nodal)) --IERR;
}

} // namespace zerin
