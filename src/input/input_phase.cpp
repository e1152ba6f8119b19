#include "input/input_phase.hpp"

#include "common/control_blocks.hpp"
#include "common/files.hpp"
#include "input/banners.hpp"
#include "input/control_records.hpp"
#include "input/input_value_keys.hpp"
#include "input/line_reader.hpp"
#include "input/record_store.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_dump.hpp"
#include "workarray/named_values.hpp"
#include "workarray/raf_library.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace zerin {
namespace {

// Four-letter words that end the run at any prompt, in lower and in upper case.
constexpr std::array<std::string_view, 10> kQuitWords = {"quit", "QUIT", "exit", "EXIT", "stop",
                                                         "STOP", "halt", "HALT", "kill", "KILL"};

std::string stripped(std::string_view s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

std::string padded(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

// The two lines of a file that could not be opened, on the screen.
void open_error_lines(int lto, std::string_view name, int iostat) {
    const std::string indent(21, ' ');
    unit_write(lto, indent + "Error  opening  file    : " + stripped(name));
    unit_write(lto, indent + "IOSTAT (file system)    : " + ed::I(iostat, 10));
}

UnitStatus status_of(std::string_view s) {
    if (s.substr(0, 3) == "OLD") return UnitStatus::Old;
    if (s.substr(0, 3) == "REP") return UnitStatus::Replace;
    return UnitStatus::Unknown;
}

// The fatal-error line of the input phase; on the screen while the listing is not yet open.
void fatal_line(std::string_view tag) {
    // The listing is not connected before its prompt: writing there would create a stray fort.17.
    const int lun = unit_inquire(LUNITS.LPU).opened ? LUNITS.LPU : LUNITS.LTO;
    for (int i = 0; i < 3; ++i) unit_write(lun, "");
    unit_write(lun, std::string(6, ' ') + "------   F A T A L    E R R O R   I N   \"" +
                        padded(std::string(tag), 8) + "\"  ------");
}

// One "LOAD STEP lc / step" line of an old listing: its combination and step, and the position
// after the line that follows it (-1: none followed).
struct PageLine {
    int lc = 0;
    int step = 0;
    std::int64_t after_next = -1;
};

// What the search of the old listing on a restart by time keeps for the cut made once the restart
// step is known: every "LOAD STEP" line and the old listing's end (-1: not reached).
struct RestartPages {
    std::vector<PageLine> lines;
    std::int64_t old_end = -1;
};
RunBlock<RestartPages> RSTPAG;

// True when the line just read by the free-format reader is "LOAD STEP lc / step" (only the first
// four characters of the two names count), with its combination and step.
bool load_step_line(int& lc, int& step) {
    std::string w1(8, ' '), w2(8, ' '), slash(8, ' ');
    if (!FIITKN()) return false;
    FIIVLN(w1);
    if (w1.substr(0, 4) != "LOAD" || !FIITKN()) return false;
    FIIVLN(w2);
    if (w2.substr(0, 4) != "STEP" || !FIITKI()) return false;
    lc = FIIVLI();
    if (!FIITKT()) return false;
    FIIVLT(slash);
    if (slash[0] != '/' || stripped(slash) != "/" || !FIITKI()) return false;
    step = FIIVLI();
    return true;
}

} // namespace

void FILEOP(std::string_view PROMPT, std::string_view EXT, std::string_view STATUS, int IOPT, int LTI,
            int LTO, int& LUNIT, std::string& FILNAM, int& IERR, UnitAction ACTION) {
    int failed = 0;
    for (;;) {
        // -- ask --
        WRPRMT(LTO, PROMPT);
        unit_flush(LTO);
        std::string answer;
        // An end of input (or a read failure) is taken as a blank answer, so it cannot loop.
        if (unit_read(LTI, answer) != 0) answer.clear();
        unit_write(LTO, "");

        // -- blank: skip an optional file, count a failed try of a required one --
        const std::string prefix = stripped(answer);
        if (prefix.empty()) {
            if (IOPT != 0) {
                LUNIT = 0;
                return;
            }
            if (++failed >= 5) {
                IERR = -1;
                return;
            }
            continue;
        }

        // -- a quit word ends the run --
        const std::string_view first = std::string_view(answer).substr(answer.find_first_not_of(' '), 4);
        for (std::string_view q : kQuitWords) {
            if (first == q) {
                unit_write(LTO, " " + answer);
                throw RunAbort(0, "quit word at a prompt"); // the user asked to stop: not a failure
            }
        }
        if (failed >= 5) {
            IERR = -1;
            return;
        }

        // -- the file name --
        std::string name = prefix + "." + std::string(EXT.substr(0, 3));
        // A longer answer or name would be cut where it is kept and name another file: refused.
        if (answer.size() > static_cast<std::size_t>(kAnswerLength) ||
            name.size() > static_cast<std::size_t>(kFileNameLength)) {
            unit_write(LTO, std::string(21, ' ') + "File name too long      : " +
                                ed::I(static_cast<std::int64_t>(name.size()), 10) + " characters, at most " +
                                std::to_string(kFileNameLength));
            ++failed;
            continue;
        }

        // -- open --
        UnitOpen spec;
        spec.file = name;
        spec.status = status_of(STATUS);
        spec.action = ACTION;
        const int ios = unit_open(LUNIT, spec);
        if (ios == 0) {
            FILNAM = padded(name, kAnswerLength);
            return;
        }
        open_error_lines(LTO, name, ios);
        if (!unit_is_terminal(LTI)) {
            // Answers from a file or a pipe: asking again would take the next answer, meant for the
            // next prompt, as this file's name and open the wrong files from there on.
            unit_write(LTO, std::string(21, ' ') + "Standard input is not a terminal: the run stops here.");
            IERR = -1;
            return;
        }
        ++failed;
    }
}

void FILRAF(std::string_view EXT, std::string_view STATUS, int MXFARR, int /*LTI*/, int LTO, int LUNIT,
            std::string& FILNAM, int& IERR) {
    std::string base = stripped(FILNAM);
    base.resize(base.size() >= 4 ? base.size() - 4 : 0);
    std::string name = padded(base + "." + std::string(EXT.substr(0, 3)), kAnswerLength);
    int code = 0;
    if (STATUS.substr(0, 3) == "OLD")
        RAFOLD(LUNIT, name, code);
    else
        RAFNEW(LUNIT, name, "U", MXFARR, code);
    FILNAM = padded(name, kAnswerLength);
    if (code < 0) {
        open_error_lines(LTO, name, code);
        IERR = 1;
    }
}

void FILSCH(std::string_view FILNAM, int IRSTLC, int IRSTST, int LTO, int LPU, int LUNIT, int& IERR) {
    IERR = 0;
    if (LUNIT <= 0) return;
    int e = 0;
    FIIOPN(80, 8, LUNIT, LPU, -1, e);
    if (e != 0) return;
    FIIPRM(1, 12);
    // the page ends of every step are noted on the way to the end of the file, for
    // restart_listing_cut once the result database has given the restart step (a restart by time
    // learns its step only there) and accepted it: a refused restart leaves the listing whole
    RestartPages& pages = *RSTPAG;
    pages = RestartPages{};
    const std::string fname = std::string(FILNAM.substr(0, FILNAM.find(' ')));
    int count = 0;
    for (;;) {
        FIINXL();
        if (!pages.lines.empty() && pages.lines.back().after_next < 0)
            pages.lines.back().after_next = FIIATE() ? -1 : unit_position(LUNIT);
        if (FIIATE()) {
            // end of file: the new output is appended
            pages.old_end = unit_position(LUNIT);
            return;
        }
        const int st = FIISTS();
        if (st != 0) {
            pages = RestartPages{};
            const int lto = LTO < 0 ? -LTO : LTO;
            std::string line = std::string(20, ' ') + "Error in file           : " + fname;
            WRSTLN(lto, padded(line, 72));
            unit_write(lto, std::string(21, ' ') + "Cannot locate step      : " + ed::I(IRSTLC, 3) + " /" +
                                ed::I(IRSTST, 3));
            return;
        }
        ++count;
        int lc = 0, step = 0;
        const bool page_line = load_step_line(lc, step);
        if (page_line) pages.lines.push_back({lc, step, -1});
        if ((count == 1 || count % 100 == 0) && LTO > 0) {
            WRSTLN(LTO, padded(std::string(16, ' ') + "Reading  file  " + fname + "  line " + ed::I(count, 5),
                               72));
        }
    }
}

void restart_listing_cut(int IRSTLC, int IRSTST, int LUNIT) {
    RestartPages& pages = *RSTPAG;
    const std::int64_t old_end = pages.old_end;
    std::int64_t cut = -1;
    int matches = 0;
    for (const PageLine& p : pages.lines) {
        if (p.lc == IRSTLC && p.step >= IRSTST && ++matches == 2) {
            // the line after the page's end line, or the old listing's end when none followed
            cut = p.after_next >= 0 ? p.after_next : old_end;
            break;
        }
    }
    pages = RestartPages{};
    if (LUNIT <= 0 || old_end < 0 || cut < 0 || cut > old_end) return;
    // what this run has written since the old listing's end closes up to the restart step's page,
    // as if it had been written there: the old run's later steps are not left in between
    unit_close_up(LUNIT, cut, old_end);
}

void STOTXT(std::int32_t* ICTEXT, const std::string* TITLE, const std::string* FILES,
            std::string_view VERSION, std::string_view RELEASE, int LPU, int& IERR) {
    const int nchar = ICTEXT[0], nrow = ICTEXT[1];
    // -- directory: the row before each group's first row, then the last row --
    const int dir[5] = {1, 4, 9, 10, 11};
    for (int k = 0; k < 5; ++k) ICTEXT[3 + k] = dir[k];
    std::array<std::string, 10> texts;
    for (int i = 0; i < 3; ++i) texts[static_cast<std::size_t>(i)] = TITLE[i];
    for (int i = 0; i < 5; ++i) texts[static_cast<std::size_t>(3 + i)] = FILES[i];
    texts[8] = std::string(VERSION);
    texts[9] = std::string(RELEASE);
    for (int k = 0; k < 10; ++k) {
        const int row = k + 2;
        int e = 0;
        if (row <= nrow && nchar > 0) {
            const std::string t = padded(texts[static_cast<std::size_t>(k)], static_cast<std::size_t>(nchar));
            const std::string_view tv = t;
            CH2INT(&tv, ICTEXT + static_cast<std::ptrdiff_t>(row - 1) * nchar, nchar, 1, LPU, e);
        }
        if (row > nrow || nchar <= 0 || e != 0) {
            unit_write(LPU, "");
            unit_write(LPU, "  *** ERROR IN STOTXT ***");
            IERR = -1;
            return;
        }
    }
}

void INPUT(const InputTexts& X, const InputStore& S, std::int32_t* MSTRU, double* SURFPL, int& IRSTLC,
           int& IRSTST, int LPUDMP, int& IERR, int* NLINES) {
    // The body reads the fields under their own short names.
    const std::string* EXTENS = X.EXTENS;
    const std::string_view RELEASE = X.RELEASE, VERSION = X.VERSION;
    const std::int32_t *IDATE = X.IDATE, *ITIME = X.ITIME;
    std::string *TITLE = X.TITLE, *FILES = X.FILES;
    int* IUNITS = X.IUNITS;
    std::int32_t *ICRPRE = X.ICRPRE, *IDNOCC = S.IDNOCC, *IDLAST = S.IDLAST, *IDFRST = S.IDFRST;
    double* RW = S.RW;
    const int IRVFST = S.IRVFST, LASTRV = S.LASTRV;
    int& IRVLST = S.IRVLST;
    const int lti = LUNITS.LTI, lto = LUNITS.LTO, lpu = LUNITS.LPU;
    const int bif = LUNITS.LPUBIF;
    int istore = IRVFST, nlines = 0;
    IERR = 0;
    const char* tag = "";
    auto ext = [&](int unit) {
        return unit >= 1 && unit <= kExtensionUnits ? EXTENS[unit - 1] : std::string("   ");
    };
    auto failed = [&](const char* t) {
        tag = t;
        return IERR != 0;
    };
    auto read_file = [&](int k) {
        if (IUNITS[k] > 0) {
            READIN(FILES[k], IDNOCC, IDFRST, IDLAST, istore, RW, LASTRV, SIZCTL.IPRIN3, nlines, lto, lpu,
                   IUNITS[k], IERR);
            unit_close(IUNITS[k]);
        }
    };
    for (int k = 0; k < 5; ++k) IUNITS[k] = 0;

    do {
        // -- first banner, control file, its records --
        HEADIN(0, lto, RELEASE, VERSION, IDATE, ITIME, MSTRU);
        if (failed("HEADIN")) break;
        int u = LUNITS.LRUFEM;
        FILEOP("                    Control   file  prefix  : ", ext(u), "OLD", 0, lti, lto, u, FILES[0],
               IERR);
        IUNITS[0] = u;
        if (failed("FILEOP")) break;
        read_file(0);
        if (failed("READIN")) break;
        CTRPAR(IDNOCC, IDFRST, IDLAST, RW, SURFPL, MSTRU, IRSTLC, IRSTST, TITLE, IERR);
        if (failed("CTRPAR")) break;

        // -- structure, additional and bifurcation files, listing, result database --
        u = LUNITS.LRUSTR;
        FILEOP("                    Structure file  prefix  : ", ext(u), "OLD", 1, lti, lto, u, FILES[1],
               IERR);
        IUNITS[1] = u;
        if (failed("FILEOP")) break;
        u = LUNITS.LRUADD;
        FILEOP("                    Additional file (Opt)   : ", ext(u), "OLD", 1, lti, lto, u, FILES[2],
               IERR);
        IUNITS[2] = u;
        if (failed("FILEOP")) break;
        int ubif = 0;
        if (SIZCTL.IBIFUR > 0) {
            std::string bifname(kAnswerLength, ' ');
            ubif = bif;
            // read as input, and the bifurcation analysis writes its load cases to it
            FILEOP("                    Bifurc    file  prefix  : ", ext(bif), "UNKNOWN", 1, lti, lto, ubif,
                   bifname, IERR, UnitAction::ReadWrite);
            if (failed("FILEOP")) break;
        }
        const bool restart = SIZCTL.IRESTA != 0;
        u = lpu;
        // A new listing replaces an older one whole: opened in place, a longer old listing kept its tail.
        FILEOP("                    Result    file  prefix  : ", ext(u), restart ? "OLD" : "REPLACE", 0, lti,
               lto, u, FILES[3], IERR, UnitAction::ReadWrite);
        IUNITS[3] = u;
        if (failed("FILEOP")) break;
        FILES[4] = FILES[3];
        FILRAF("raf", restart ? "OLD" : "UNKNOWN", MAXDIM.MXFARR, lti, lto, LUNITS.LUNRAF, FILES[4], IERR);
        IUNITS[4] = LUNITS.LUNRAF;
        if (failed("FILRAF")) break;

        // -- the result prefix --
        {
            std::string prefix = stripped(FILES[3]);
            prefix.resize(prefix.size() >= 4 ? prefix.size() - 4 : 0);
            prefix = padded(prefix, kFileNameLength);
            const std::string_view pv = prefix;
            int e = 0;
            CH2INT(&pv, ICRPRE, kFileNameLength, 1, lpu, e);
        }
        HEADIN(1, lto, RELEASE, VERSION, IDATE, ITIME, MSTRU);
        if (failed("HEADIN")) break;

        // -- read the other files, or find the restart step in the old listing --
        if (!restart) {
            read_file(1);
            if (failed("READIN")) break;
            read_file(2);
            if (failed("READIN")) break;
        } else {
            FILSCH(FILES[3], IRSTLC, IRSTST, SIZCTL.IPRIN3 != 0 ? -lto : lto, lpu, IUNITS[3], IERR);
            if (failed("FILSCH")) break;
            // the additional file's control records (CITER ...) act in a restart as in the run it
            // continues; the restart goes on with the stored model, whatever structure it holds
            read_file(2);
            if (failed("READIN")) break;
        }
        if (SIZCTL.IBIFUR > 0 && ubif > 0) {
            READIN(std::string(kAnswerLength, ' '), IDNOCC, IDFRST, IDLAST, istore, RW, LASTRV, SIZCTL.IPRIN3,
                   nlines, lto, lpu, ubif, IERR);
            if (failed("READIN")) break;
        }
        if (SIZCTL.IDUMPW != 0) {
            OPNDMP(LPUDMP, lto, IERR);
            if (failed("OPNDMP")) break;
        }

        // -- program label, motto, listing banner, echo, control records over all files --
        int e = 0;
        TITLE[3] = padded(program_label(GTSTRU(MSTRU, key::ICFORH, 0, e)), TITLE[3].size());
        if (SIZCTL.IPRIN3 == 0) {
            WRMESS(lto, IERR);
            if (failed("WRMESS")) break;
        }
        HEADIN(2, lpu, RELEASE, VERSION, IDATE, ITIME, MSTRU);
        if (failed("HEADIN")) break;
        if (SIZCTL.IPRIN1 > 5) {
            ECCO(RW, IRVFST, lpu, IERR);
            if (failed("ECCO")) break;
        }
        CTRPAR(IDNOCC, IDFRST, IDLAST, RW, SURFPL, MSTRU, IRSTLC, IRSTST, TITLE, IERR);
        if (failed("CTRPAR")) break;
    } while (false);

    if (IERR != 0) fatal_line(tag);
    IRVLST = istore;
    if (NLINES != nullptr) *NLINES = nlines;
}

} // namespace zerin
