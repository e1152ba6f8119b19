#include "run_modes/dynres/dynres_mode.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/files.hpp"
#include "common/text_utils.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/list_input.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "results/results_value_keys.hpp"
#include "run_modes/dynres/series_export.hpp"
#include "run_modes/dynres/time_series.hpp"
#include "run_modes/run_modes_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/raf_library.hpp"
#include "writers/writers_value_keys.hpp"

namespace zerin {
namespace {

constexpr int kKeyboard = 5;
constexpr int kDynUnit = 22; // the ".dyn" file
constexpr int kMsgUnit = 17; // messages of the operations: the run time's default file fort.17
constexpr int kOutUnit = 32; // series, time-series and plot files
constexpr int kTextLength = 256;

// Operation codes of DYNRES2.
constexpr int kStoreFlag = -1;
constexpr int kOpen = 137;
constexpr int kSeries = 138;
constexpr int kExport = 139;
constexpr int kPlotOptions = 140;

// The array names given to the data-management layer when a file's work array is rebuilt: a
// name's position is its array number; the scratch names are listed so that releasing one that
// was never booked is harmless.
constexpr std::array<std::string_view, 40> kDynNames = {
    "",       "",       "",       "",       "",       "",       "",       "",       "",      "",
    "MSTRU",  "MPDYNR", "MDYNR",  "DYNRES", "ICDYNR", "MSCRA",  "ALL_TS", "TSCRA",  "WR",    "FMX",
    "SMX",    "CON",    "WC",     "TSCRA2", "MELEX",  "MELGEO", "MGETYP", "TCRGEO", "TGEPA", "MNPEX",
    "MPMNPC", "MNPC",   "TCOORD", "",       "",       "",       "",       "",       "",      ""};

const std::string kDashes(48, '-');
const std::string kBlanks48(48, ' ');

// "*** ERROR IN DYNRES2   ***" (on LPU > 5) and the lines that say why; IERR := -1.
void fail2(int LPU, std::initializer_list<std::string> WHY, int& IERR) {
    dynres_failure(LPU > 5 ? LPU : 0, "DYNRES2", WHY, IERR);
}

std::string trimmed(std::string_view s) {
    return std::string(s.substr(0, static_cast<std::size_t>(LENNBL(s))));
}

// A box of the dialogue: a line of 48 blanks, then one blank and each 48-character text.
void box(std::initializer_list<std::string_view> TEXTS) {
    unit_write(kScreenUnit, kBlanks48);
    for (std::string_view t : TEXTS) unit_write(kScreenUnit, " " + std::string(t));
}

void banner() {
    unit_write(kScreenUnit, "");
    unit_write(kScreenUnit, "");
    for (int k = 0; k < 3; ++k) unit_write(kScreenUnit, kDashes);
    for (const char* l : {"-----            D Y N R E S              ------",
                          "-----      Extracts Time Histories        ------",
                          "-----               from                  ------",
                          "-----           ZERIN.dyn  files.         ------",
                          "-----   Version 1.6 / Dec 04, 2009        ------"})
        unit_write(kScreenUnit, l);
    for (int k = 0; k < 3; ++k) unit_write(kScreenUnit, kDashes);
}

// -- answers --

enum class Answer { Ok, End, Bad };

// One answer line; the end of input is End.
Answer read_name(std::string& NAME) {
    std::string line;
    if (unit_read(kKeyboard, line) != 0) {
        NAME.clear();
        return Answer::End;
    }
    NAME = line.substr(0, std::min<std::size_t>(line.size(), kTextLength));
    return Answer::Ok;
}

void not_a_number(std::string_view WORD) {
    unit_write(kScreenUnit, "");
    unit_write(kScreenUnit, "  *** Illegal answer, not a whole number : " + std::string(WORD));
}

// The answers end before the mode does: an error, whatever the prompt (a cut answers file must not
// end the mode as if the user had chosen to).
void no_answer(std::string_view PROMPT) {
    std::string p(PROMPT);
    p.resize(static_cast<std::size_t>(std::max(LENNBL(p), 0)));
    while (!p.empty() && (p.back() == ':' || p.back() == ' ')) p.pop_back();
    unit_write(kScreenUnit, "");
    unit_write(kScreenUnit, "  *** ERROR: end of input, no answer to : " + p);
}

// A whole number read free-form; the end of input is End, anything else but a number Bad.
Answer read_number(int& V) {
    std::int64_t v = 0;
    const ListRead r = read_list_integer(kKeyboard, v);
    if (r.status == ListRead::TooFew || r.status == ListRead::NoFile) return Answer::End;
    if (r.status != ListRead::Ok || v < INT32_MIN || v > INT32_MAX) {
        not_a_number(r.word);
        return Answer::Bad;
    }
    V = static_cast<int>(v);
    return Answer::Ok;
}

// The print step: the answer's first 8 characters; 1 when its first two are blank.
Answer read_print_step(int& N) {
    std::string line;
    if (unit_read(kKeyboard, line) != 0) return Answer::End;
    line = line.substr(0, std::min<std::size_t>(line.size(), 8));
    line.resize(8, ' ');
    if (line[0] == ' ' && line[1] == ' ') {
        N = 1;
        return Answer::Ok;
    }
    const std::size_t b = line.find_first_not_of(' ');
    const std::string word = line.substr(b, line.find_first_of(" ,", b) - b);
    const std::size_t d0 = (word[0] == '+' || word[0] == '-') ? 1 : 0;
    bool digits = word.size() > d0;
    for (std::size_t k = d0; digits && k < word.size(); ++k) digits = word[k] >= '0' && word[k] <= '9';
    if (!digits) {
        not_a_number(word);
        return Answer::Bad;
    }
    N = std::stoi(word); // at most 8 characters: within 32 bits
    return Answer::Ok;
}

// -- the file's arrays --

// The structure record, or nullptr when no file has been opened.
std::int32_t* structure_record(std::int32_t* IW, double* RW) {
    return ar_opt<std::int32_t>(IW, RW, "MSTRU").data();
}

// Characters per label: nCol, or when it is 0 the length of ICDYNR over nDynRes. 0 when the
// labels do not fit ICDYNR.
int label_width(std::int32_t* IW, int NCOL, int NDYNRES) {
    const std::int64_t len = ar_len(IW, "ICDYNR");
    if (NDYNRES < 1) return 0;
    const std::int64_t ncol = NCOL != 0 ? NCOL : len / NDYNRES;
    if (ncol < 1 || ncol > kTextLength || ncol * NDYNRES > len) return 0;
    return static_cast<int>(ncol);
}

// The squeezed label K of NCOL words without trailing blanks; false when it cannot be converted.
bool label_text(std::int32_t* LABEL, int NCOL, std::string& TEXT, int LPU) {
    if (NCOL >= 1 && NCOL <= kTextLength) squeeze_label(LABEL, NCOL);
    TEXT.assign(kTextLength, ' ');
    int e = 0;
    INT2CH(TEXT, LABEL, NCOL, LPU, e);
    TEXT = trimmed(TEXT);
    return e == 0;
}

// The common body of the label lists: NUMBERED the list of XWRI04_B, else the block of XWRI04_A.
void label_list(std::int32_t* ICHAR, int NCOL, int NLAB, int LPU, int& IERR, bool NUMBERED) {
    if (LPU < 6) return;
    int longest = 0, count = 0;
    std::string lines;
    for (int k = 1; k <= NLAB; ++k) {
        std::string t;
        if (!label_text(ICHAR + static_cast<std::ptrdiff_t>(k - 1) * NCOL, NCOL, t, LPU)) {
            unit_write(LPU, NUMBERED ? "*** ERROR IN XWRI04_B ***" : "*** ERROR IN XWRI04_A ***");
            IERR -= 1;
            NLAB = k - 1;
            break;
        }
        longest = std::max(longest, static_cast<int>(t.size()));
        if (NUMBERED) {
            unit_write(LPU, ed::I(k, 6) + " :  " + t);
        } else {
            lines += t + '\n';
            ++count;
        }
    }
    if (NUMBERED) return;
    unit_write(LPU, "$DATA" + ed::I(count, 3) + " CHARACTER*" + ed::I(longest, 3));
    for (std::size_t b = 0, e; (e = lines.find('\n', b)) != std::string::npos; b = e + 1)
        unit_write(LPU, lines.substr(b, e - b));
}

// -- operations --

void open_file(std::int32_t* IW, double* RW, std::int32_t NWIWA, const std::string& TEXT,
               const std::int32_t* IOPT, int LUDYN, int LPU, int& IERR) {
    const std::string prefix = trimmed(TEXT);
    if (prefix.empty()) return fail2(LPU, {"   No file name prefix given"}, IERR);
    const std::string name = prefix + ".dyn";
    // A file opened before on the unit is closed first: the library keeps one file per unit.
    int ec = 0; // a file this mode only reads has nothing to write back: its close cannot fail
    RAFCLS(LUDYN, ec);
    int e = 0;
    INIRAF("OLD", name, 0, LUDYN, LPU, LPU, e);
    if (e != 0) return fail2(LPU, {"   Cannot open the file           : " + name}, IERR);
    INIDMS(IW, NWIWA, kDynNames.data(), static_cast<int>(kDynNames.size()), 6, LUDYN, LPU, e);
    if (e == 0) ARRECL(IW, RW, "**Recall control data  **", 0, LUDYN, LPU, e);
    if (e == 0) ARRECL(IW, RW, "**Recall structure data**", 0, LUDYN, LPU, e);
    if (e == 0) ARRECL(IW, RW, "**Recall result data   **", 0, LUDYN, LPU, e);
    if (e != 0) return fail2(LPU, {"   Cannot rebuild the work array of : " + name}, IERR);
    for (const char* a : {"MSTRU", "MPDYNR", "MDYNR", "ICDYNR"})
        if (ar_len(IW, a) <= 0)
            return fail2(LPU, {"   Array not on the file          : " + std::string(a)}, IERR);
    std::int32_t* mstru = structure_record(IW, RW);
    const int loadst = GTSTRU(mstru, key::LOADST, LPU, e);
    const int ndynres = GTSTRU(mstru, key::nDynRes, LPU, e);
    const int ncol = GTSTRU(mstru, key::nCol, LPU, e);
    PTSTRU(mstru, key::LSTSTO, loadst, LPU, e);
    if (e != 0) return fail2(LPU, {}, IERR);
    // A run without channels stores no label and no series: there is nothing to collect.
    if (ndynres < 1) return fail2(LPU, {"   No result channels on the file :" + ed::I(ndynres, 10)}, IERR);
    const int width = label_width(IW, ncol, ndynres);
    if (width == 0) return fail2(LPU, {"   Channel labels do not fit, nCol :" + ed::I(ncol, 10)}, IERR);
    int e20 = 0;
    DynRes20(IW, RW, LUDYN, LPU, e20);
    if (e20 != 0) return fail2(LPU, {}, IERR);
    std::int32_t* labels = ar_ref<std::int32_t>(IW, RW, "ICDYNR").data();
    int el = 0;
    if (IOPT[0] == 1)
        XWRI04_B(labels, width, ndynres, LPU, el);
    else
        XWRI04_A(labels, width, ndynres, LPU, el);
    if (el != 0) fail2(LPU, {}, IERR);
}

// The checked sizes of the collected series, for the operations on it.
struct Series {
    int ndynres = 0, nstep = 0, ncol = 0, keep = 0, dynrmod = 0;
};

bool series_of(std::int32_t* IW, double* RW, int LPU, Series& S) {
    std::int32_t* mstru = structure_record(IW, RW);
    if (mstru == nullptr || ar_len(IW, "ALL_TS") <= 0) {
        if (LPU > 5) unit_write(LPU, "   No dyn file is open");
        return false;
    }
    int e = 0;
    S.ndynres = GTSTRU(mstru, key::nDynRes, LPU, e);
    S.nstep = GTSTRU(mstru, key::nDRstep, LPU, e);
    S.keep = GTSTRU(mstru, key::iKeepSer, LPU, e);
    S.dynrmod = GTSTRU(mstru, key::iDynrMod, LPU, e);
    S.ncol = label_width(IW, GTSTRU(mstru, key::nCol, LPU, e), S.ndynres);
    return e == 0 && S.ncol > 0 && S.nstep >= 0 &&
           static_cast<std::int64_t>(S.ndynres + 1) * S.nstep <= ar_len(IW, "ALL_TS");
}

void write_series(std::int32_t* IW, double* RW, const std::string& TEXT, std::int32_t* IOPT, int LUDYN,
                  int LPU, int& IERR) {
    Series s;
    if (!series_of(IW, RW, LPU, s)) return fail2(LPU, {}, IERR);
    const std::string name = trimmed(TEXT);
    if (name.empty()) return fail2(LPU, {"   No output file name given"}, IERR);
    const int r = IOPT[0];
    if (r < 1 || r > s.ndynres) {
        const std::string stars(34, '*');
        const std::string box[] = {"", stars, "** Illegal Result no Specified !**", stars};
        if (LPU > 5) {
            for (const std::string& l : box) unit_write(LPU, l);
            unit_write(LPU, "");
        }
        // on the screen too, with the number and the results there are: the one who answered the
        // prompt is told, not only the message file
        if (LPU != kScreenUnit) {
            for (const std::string& l : box) unit_write(kScreenUnit, l);
            unit_write(kScreenUnit, "   Result number" + ed::I(r, 10) + " is not among results 1 to" +
                                        ed::I(s.ndynres, 10));
            unit_write(kScreenUnit, "");
        }
        return;
    }
    int e = 0;
    if (s.keep == 0) {
        OPNSEQ(name, kOutUnit, 0, e);
        if (e != 0) {
            std::string field = TEXT;
            field.resize(kTextLength, ' ');
            unit_write(kScreenUnit, "*** ERROR Opening file: " + field);
            return fail2(LPU, {}, IERR);
        }
    }
    DynRes21(IW, RW, r, IOPT[1], s.dynrmod, IOPT[3], LUDYN, kOutUnit, LPU, e);
    if (s.keep == 0) {
        // a failed series leaves no file behind
        const int rc = unit_close(kOutUnit, e == 0);
        if (e == 0 && rc != 0) return fail2(LPU, {"   Cannot write the file          : " + name}, IERR);
    }
    if (e != 0) fail2(LPU, {}, IERR);
}

void export_all(std::int32_t* IW, double* RW, const std::string& TEXT, const std::int32_t* IOPT, int LPU,
                int& IERR) {
    Series s;
    if (!series_of(IW, RW, LPU, s)) return fail2(LPU, {}, IERR);
    if (trimmed(TEXT).empty()) return fail2(LPU, {"   No file prefix given"}, IERR);
    const float* all = ar_ref<float>(IW, RW, "ALL_TS").data();
    std::int32_t* labels = ar_ref<std::int32_t>(IW, RW, "ICDYNR").data();
    int e = 0;
    if (IOPT[0] == 1)
        DynRes22(s.ndynres, s.nstep, all, labels, s.ncol, TEXT, kOutUnit, LPU, e);
    else if (IOPT[0] == 2)
        DynRes23(s.ndynres, s.nstep, all, labels, s.ncol, TEXT, kOutUnit, LPU, e);
    if (e != 0) return fail2(LPU, {}, IERR);
    if (unit_close(kOutUnit) != 0)
        fail2(LPU, {"   Cannot write the files of prefix: " + trimmed(TEXT)}, IERR);
}

void plot_options(int LPU, int& IERR) {
    std::array<std::string, 5> lines = {" Plot Unprocessd Time Series", " Plot Frequency Distribution",
                                        " Plot ????", " Plot ????", " Plot ????"};
    std::array<std::string_view, 5> views;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        lines[k].resize(80, ' ');
        views[k] = lines[k];
    }
    std::array<std::int32_t, 5 * 80> words{};
    int e = 0;
    CH2INT(views.data(), words.data(), 80, 5, LPU, e);
    if (e == 0) XWRI04_A(words.data(), 80, 5, LPU, e);
    if (e != 0) fail2(LPU, {}, IERR);
}

} // namespace

void XWRI04_A(std::int32_t* ICHAR, int NCOL, int NLAB, int LPU, int& IERR) {
    label_list(ICHAR, NCOL, NLAB, LPU, IERR, false);
}

void XWRI04_B(std::int32_t* ICHAR, int NCOL, int NLAB, int LPU, int& IERR) {
    label_list(ICHAR, NCOL, NLAB, LPU, IERR, true);
}

void DynRes20a(const float* DYNRES, int NDYNRES, int NCAP, int NDRPACK, float* ALL_TS, int& NSTEP, int LPU,
               int& IERR) {
    (void)LPU;
    (void)IERR;
    const std::ptrdiff_t w = NDYNRES + 1;
    for (int i = 1; i <= NDRPACK; ++i) {
        const float* slot = DYNRES + (i - 1) * w;
        if (i > 1 && slot[0] < 1.0e-10f) return; // the empty slots of the last record
        if (NSTEP >= NCAP) return;               // the series matrix is full
        ++NSTEP;
        for (std::ptrdiff_t c = 0; c < w; ++c) ALL_TS[c * NCAP + (NSTEP - 1)] = slot[c];
    }
}

void DynRes20(std::int32_t* IW, double* RW, int LUDYN, int LPU, int& IERR) {
    auto fail = [&](std::initializer_list<std::string> WHY) { dynres_failure(LPU, "DynRes20", WHY, IERR); };
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int loadst = GTSTRU(mstru, key::LSTSTO, LPU, e);
    const int ndynres = GTSTRU(mstru, key::nDynRes, LPU, e);
    int npack = GTSTRU(mstru, key::nDRpack, LPU, e);
    int nstep = GTSTRU(mstru, key::nDRstep, LPU, e);
    if (e != 0) return fail({});
    if (npack == 0) { // one step per record
        nstep = loadst;
        npack = 1;
    }
    // -- sizes from the file, checked in 64 bits before anything is booked --
    if (loadst < 0 || nstep < 0 || npack < 0 || ndynres < 1)
        return fail({"   Illegal sizes on the file, LOADST, nDRStep, nDRpack, nDynRes:" + ed::I(loadst, 10) +
                     ed::I(nstep, 10) + ed::I(npack, 10) + ed::I(ndynres, 10)});
    const std::int64_t words = static_cast<std::int64_t>(ndynres + 1) * nstep;
    if (words > INT32_MAX) return fail({"   Series too large for the work space, steps:" + ed::I(nstep, 10)});
    int pos = 0;
    ARBOOK(IW, "ALL_TS", pos, static_cast<int>(std::max<std::int64_t>(words, 1)), "SCRA", "SP", LPU, e);
    if (e != 0) return fail({});
    int count = 0;
    for (int k = 1; k <= loadst; ++k) {
        ARREC1(IW, RW, "DYNRES", pos, k, LUDYN, LPU, e);
        if (e != 0 || ar_len(IW, "DYNRES") <= 0)
            return fail({"   Cannot recall stored record   :" + ed::I(k, 10)});
        // A record shorter than its slots would be read beyond its end.
        if (static_cast<std::int64_t>(npack) * (ndynres + 1) > ar_len(IW, "DYNRES"))
            return fail({"   Stored record shorter than nDRpack steps:" + ed::I(npack, 10)});
        DynRes20a(ar_ref<float>(IW, RW, "DYNRES").data(), ndynres, nstep, npack,
                  ar_ref<float>(IW, RW, "ALL_TS").data(), count, LPU, e);
    }
    PTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::nDRstep, count, LPU, e);
    if (e != 0) fail({});
}

void DYNRES2(std::int32_t* IW, double* RW, std::int32_t NWIWA, const std::string& TEXT, int IOP,
             std::int32_t* IOPT, int LUDYN, int LPU, int& IERR) {
    switch (IOP) {
    case kStoreFlag: {
        std::int32_t* mstru = structure_record(IW, RW);
        if (mstru == nullptr) return fail2(LPU, {"   No dyn file is open"}, IERR);
        int e = 0;
        PTSTRU(mstru, trimmed(std::string_view(TEXT).substr(0, std::min<std::size_t>(TEXT.size(), 8))),
               IOPT[0], LPU, e);
        if (e != 0) fail2(LPU, {}, IERR);
        return;
    }
    case kOpen:
        return open_file(IW, RW, NWIWA, TEXT, IOPT, LUDYN, LPU, IERR);
    case kSeries:
        return write_series(IW, RW, TEXT, IOPT, LUDYN, LPU, IERR);
    case kExport:
        return export_all(IW, RW, TEXT, IOPT, LPU, IERR);
    case kPlotOptions:
        return plot_options(LPU, IERR);
    default:
        return;
    }
}

std::int32_t DYNRES00(std::int32_t* IW, double* RW, std::int32_t NWIWA) {
    std::int32_t iopt[4] = {0, 0, 0, 1};
    int ierr = 0;
    std::string text;
    // The prompts: false (the mode ends with -1, the reason on the screen) when the answers end or
    // an answer that must be a whole number is none.
    const auto ask_number = [&](std::string_view PROMPT, int& V) {
        WRPRMT(kScreenUnit, PROMPT);
        const Answer a = read_number(V);
        if (a == Answer::Ok) return true;
        if (a == Answer::End) no_answer(PROMPT);
        ierr = -1;
        return false;
    };
    const auto ask_name = [&](std::string_view PROMPT, std::string& NAME) {
        WRPRMT(kScreenUnit, PROMPT);
        if (read_name(NAME) == Answer::Ok) return true;
        no_answer(PROMPT);
        ierr = -1;
        return false;
    };
    // -- the dialogue; every way out passes the closing below --
    [&] {
        for (;;) { // a new file
            banner();
            if (!ask_name("Give DYN File Name Prefix         :  ", text)) return;
            box({std::string(47, ' ') + " ", "              ----------------------            ",
                 "              --  C O N T E N T S --            ",
                 "              ----------------------            ", kBlanks48, kBlanks48});
            iopt[0] = 1;
            DYNRES2(IW, RW, NWIWA, text, kOpen, iopt, kDynUnit, kScreenUnit, ierr);
            if (ierr != 0) return;
            iopt[0] = 1;
            DYNRES2(IW, RW, NWIWA, "IDYNRMOD", kStoreFlag, iopt, kDynUnit, kScreenUnit, ierr);
            if (ierr != 0) return;
            for (;;) { // the menu
                unit_write(kScreenUnit, "");
                box({"        -------------------------------------   ",
                     "        -- S E L E C T   O P E R A T I O N --   ",
                     "        -------------------------------------   ", kBlanks48,
                     "         Terminate           :   0              ",
                     "         Open New dyn file   :   1              ",
                     "         Print Time History  :   2              ",
                     "         Export Dynamic Res  :   3              ",
                     "         Print Plorax Options:   4              ", kBlanks48, kBlanks48});
                int code = 0;
                if (!ask_number("Select Operation Code                    : ", code)) return;
                if (code == 0) return;
                if (code == 1) break;
                if (code == 4) {
                    DYNRES2(IW, RW, NWIWA, text, kPlotOptions, iopt, kDynUnit, kScreenUnit, ierr);
                    if (ierr != 0) return;
                    continue;
                }
                if (code == 2) {
                    const char* step_prompt = "print every n\"th step. Give n  /1/       : ";
                    WRPRMT(kScreenUnit, step_prompt);
                    int n = 1;
                    const Answer b = read_print_step(n);
                    if (b != Answer::Ok) {
                        if (b == Answer::End) no_answer(step_prompt);
                        ierr = -1;
                        return;
                    }
                    unit_write(kScreenUnit, "  ..prints every" + ed::I(n, 3) + "'th step");
                    iopt[3] = n;
                    if (!ask_number("Select how to process the time series    : ", iopt[1])) return;
                    for (;;) { // the results
                        int r = 0;
                        if (!ask_number("Select Result number. ( 0 => Quit )      : ", r)) return;
                        if (r == 0) break;
                        if (!ask_name("Give output file name                    : ", text)) return;
                        iopt[0] = r;
                        unit_open_default(kMsgUnit);
                        DYNRES2(IW, RW, NWIWA, text, kSeries, iopt, kDynUnit, kMsgUnit, ierr);
                        if (ierr != 0) return;
                    }
                    continue;
                }
                if (code == 3) {
                    box({"        -------------------------------------   ",
                         "        -- E X P O R T   F O R M A T S ------   ",
                         "        -------------------------------------   ", kBlanks48,
                         "         Kestrunes           :   1              ",
                         "         ASCII Plot Files    :   2              ", kBlanks48, kBlanks48});
                    int format = 0;
                    if (!ask_number("Select Output Format                     : ", format)) return;
                    if (!ask_name("Give File Prefix                         : ", text)) return;
                    iopt[0] = format;
                    unit_open_default(kMsgUnit);
                    DYNRES2(IW, RW, NWIWA, text, kExport, iopt, kDynUnit, kMsgUnit, ierr);
                    return;
                }
                return; // any other code ends the mode
            }
        }
    }();
    int ec = 0; // read only: nothing to write back, so the close cannot fail
    RAFCLS(kDynUnit, ec);
    // the message file is opened before each operation; one that no operation wrote to is not left
    // behind in the folder
    const UnitInfo msg = unit_inquire(kMsgUnit);
    unit_close(kMsgUnit);
    std::error_code fe;
    if (msg.opened && !msg.file.empty() && std::filesystem::file_size(msg.file, fe) == 0 && !fe)
        std::filesystem::remove(msg.file, fe);
    return ierr;
}

} // namespace zerin
