#include "common/files.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/text_utils.hpp"
#include "platform/edit.hpp"
#include "platform/system.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

constexpr std::size_t kPathLength = 255; // work texts of the path routines

// First line of every FILOPN error block, after three blank lines.
void open_error_head(int LPU, int LUNIT) {
    for (int k = 0; k < 3; ++k) unit_write(LPU, "");
    unit_write(LPU, " *** ERROR DURING OPENING OF FILE UNIT" + ed::I(LUNIT, 5));
}

// Position (1-based) of the last "\" or "/" of TEXT; 0 when there is none.
int last_separator(std::string_view TEXT) {
    const std::size_t p = TEXT.find_last_of("\\/");
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

// A word holding the character C followed by three blanks.
std::int32_t char_word(char C) {
    const char bytes[4] = {C, ' ', ' ', ' '};
    std::int32_t w;
    std::memcpy(&w, bytes, sizeof w);
    return w;
}

} // namespace

void FILOPN(std::string_view NAME, int LUNIT, int ISTAT, int IACC, int IFORM, int IBLANK, int LREC,
            int IPRINT, int LPU, int& IERR) {
    IERR = 0;
    if (LUNIT < 1 || LUNIT > 99) {
        IERR = -901;
        if (LPU > 0) {
            open_error_head(LPU, LUNIT);
            unit_write(LPU, "     ILLEGAL FILE UNIT");
        }
        return;
    }

    // -- specifiers from the codes: status, then access, then form --
    UnitOpen spec;
    const char* status = "UNKNOWN";
    switch (ISTAT) {
    case 2:
        spec.status = UnitStatus::Old;
        status = "OLD    ";
        break;
    case 3:
        spec.status = UnitStatus::New;
        status = "NEW    ";
        break;
    case 4:
        spec.status = UnitStatus::Scratch;
        status = "SCRATCH";
        break;
    default:
        spec.status = UnitStatus::Unknown;
        break;
    }
    int recl_words = 0; // record length in 4-byte words; 0 for sequential files
    if (IACC == 20 || IACC == 30) {
        spec.access = UnitAccess::Direct;
        spec.form = UnitForm::Unformatted;
        recl_words = IACC == 20 ? LREC : 128;
    }
    if (IFORM == 1) spec.form = UnitForm::Formatted;
    if (IFORM == 2) spec.form = UnitForm::Unformatted;
    const bool formatted = spec.form == UnitForm::Formatted;
    spec.blank_zero = formatted && IBLANK == 1;

    if (IACC == 20 && LREC < 1) {
        IERR = -902;
        if (LPU > 0) {
            open_error_head(LPU, LUNIT);
            unit_write(LPU, "     ILLEGAL RECORD LENGTH =" + ed::I(LREC, 5));
        }
        return;
    }

    // -- open: a record of LREC words, or 4*LREC characters for a formatted file, is 4*LREC bytes --
    if (spec.access == UnitAccess::Direct) spec.recl_bytes = 4 * static_cast<std::int64_t>(recl_words);
    if (spec.status != UnitStatus::Scratch) spec.file = std::string(NAME);
    // An existing text file is opened to be read (input data, the run's own input files): nothing
    // the run writes can reach it.
    if (spec.status == UnitStatus::Old && spec.access == UnitAccess::Sequential)
        spec.action = UnitAction::Read;
    const int ios = unit_open(LUNIT, spec);
    if (ios != 0) {
        IERR = ios < 0 ? ios : -ios; // minus |status|
        if (LPU > 0) {
            open_error_head(LPU, LUNIT);
            unit_write(LPU, "     ERROR CODE =" + ed::I(ios, 5) + "  (SYSTEM PARAMETER)");
            // which file, and the system's reason in words
            if (ios > 0)
                unit_write(LPU, "     FILE  " + std::string(NAME.substr(0, LENNBL(NAME))) + ": " +
                                    std::strerror(ios));
        }
        return;
    }

    // -- characteristics of the opened file --
    if (IPRINT >= 1 && LPU >= 1) {
        for (int k = 0; k < 3; ++k) unit_write(LPU, "");
        if (spec.status == UnitStatus::Scratch) {
            unit_write(LPU, "     A SCRATCH FILE IS OPENED ON UNIT NO." + ed::I(LUNIT, 4));
        } else {
            unit_write(LPU, "     FILE  " + std::string(NAME));
            unit_write(LPU, "     IS OPENED ON UNIT NO." + ed::I(LUNIT, 4));
        }
        unit_write(LPU, "     FILE CHARACTERISTICS :");
        unit_write(LPU, std::string("          STATUS =") + status);
        unit_write(LPU, std::string("          ACCESS =") +
                            (spec.access == UnitAccess::Direct ? "DIRECT    " : "SEQUENTIAL"));
        unit_write(LPU, std::string("          FORM   =") + (formatted ? "FORMATTED  " : "UNFORMATTED"));
        unit_write(LPU, "          LENGTH =" + ed::I(recl_words, 5) + " WORDS/BYTES PER RECORD (SECTOR)");
        if (formatted)
            unit_write(LPU, std::string("          BLANK  =") + (spec.blank_zero ? "ZERO" : "NULL"));
    }
}

void OPNSEQ(std::string_view NAME, int LUNIT, int ISTAT, int& IERR) {
    const int istat = ISTAT > 0 ? 2 : 1; // an existing file, or old or new
    int ierr = 0;
    FILOPN(NAME.substr(0, LENNBL(NAME)), LUNIT, istat, 0, 1, 0, 0, 0, -1, ierr);
    if (ierr != 0) IERR = -1;
}

namespace {

// DIR with its $(NAME) references expanded; false when a reference is not the program's variable,
// is unset or empty, or is not closed.
bool expand_dir(std::string_view DIR, std::string& OUT) {
    OUT.clear();
    std::size_t i = 0;
    while (i < DIR.size()) {
        if (DIR.compare(i, 2, "$(") != 0) {
            OUT += DIR[i++];
            continue;
        }
        const std::size_t close = DIR.find(')', i + 2);
        if (close == std::string_view::npos) return false;
        // only the program's own variable is read: the environment cannot point other references
        // anywhere
        if (DIR.substr(i + 2, close - i - 2) != "ZERIN_HOME") return false;
        const char* value = std::getenv("ZERIN_HOME");
        if (value == nullptr || *value == '\0') return false;
        OUT += value;
        i = close + 1;
    }
    return true;
}

} // namespace

void OPNENV(std::string_view DIR, std::string_view NAME, int MSGUNIT, int LUNIT, int& IERR) {
    std::string dir, path;
    const bool expanded = expand_dir(DIR.substr(0, LENNBL(DIR)), dir);
    std::string_view name = NAME.substr(0, LENNBL(NAME));
    // one separator between directory and name, whichever slash either side brings
    while (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    while (!name.empty() && (name.front() == '/' || name.front() == '\\')) name.remove_prefix(1);
    path = dir + "/" + std::string(name);
    std::error_code ec;
    bool ok = expanded && !name.empty() && std::filesystem::is_regular_file(path, ec);
    if (ok) {
        int e = 0;
        OPNSEQ(path, LUNIT, 1, e);
        ok = e == 0;
    }
    if (ok) return;
    IERR = -1;
    if (MSGUNIT >= 1) {
        unit_write(MSGUNIT, " -----------------------------------------");
        unit_write(MSGUNIT, " Can not open : " + path);
        unit_write(MSGUNIT, " -----------------------------------------");
    }
}

bool prefix_file(const std::int32_t* ICRPRE, std::int64_t N, std::string_view TAIL, int LPU,
                 std::string& NAME) {
    NAME.assign(256, ' ');
    int e = 0;
    INT2CH(NAME, ICRPRE, static_cast<int>(std::min<std::int64_t>(N, 256)), LPU, e);
    if (e != 0) return false;
    const std::size_t need = static_cast<std::size_t>(LENNBL(NAME)) + TAIL.size();
    TXJOIN(NAME, TAIL);
    NAME.resize(static_cast<std::size_t>(LENNBL(NAME)));
    return need <= 256; // a longer name would be cut
}

bool open_fresh(int LU, const std::string& NAME) {
    UnitOpen spec;
    spec.file = NAME;
    spec.status = UnitStatus::Replace;
    return unit_open(LU, spec) == 0;
}

void OPNPGD(std::string_view /*DIR*/, std::string_view NAME, int LPU, int LUNIT, int& IERR) {
    // -- name part of NAME and the program's directory, in 255-character work texts --
    std::string n(NAME.substr(0, LENNBL(NAME)));
    n.resize(kPathLength, ' ');
    FILNAM(n);
    std::string d(kPathLength, ' ');
    PGMDIR(d);
    const int first = IFNBLK(d);
    std::string p = first == 0 ? std::string() : d.substr(first - 1, LENNBL(d) - first + 1);
    p += n;
    p.resize(kPathLength, ' ');

    OPNSEQ(p, LUNIT, 1, IERR);
    if (IERR < 0 && LPU >= 1) {
        unit_write(LPU, " -----------------------------------------");
        unit_write(LPU, " Can not open : " + p.substr(0, LENNBL(p)));
        unit_write(LPU, " -----------------------------------------");
    }
}

void PGMPTH(std::string& TEXT) {
    std::string path = executable_path();
    if (path.size() > kPathLength) path.resize(kPathLength);
    path.resize(TEXT.size(), ' ');
    TEXT = std::move(path);
}

void DIRPRT(std::string& TEXT) {
    const int p = last_separator(TEXT);
    for (std::size_t k = static_cast<std::size_t>(p); k < TEXT.size(); ++k) TEXT[k] = ' ';
}

void PGMDIR(std::string& TEXT) {
    PGMPTH(TEXT);
    DIRPRT(TEXT);
}

void FILNAM(std::string& TEXT) {
    const int p = last_separator(TEXT);
    if (p == 0 || p == LENNBL(TEXT)) return;
    std::string name = TEXT.substr(static_cast<std::size_t>(p));
    name.resize(TEXT.size(), ' ');
    TEXT = std::move(name);
}

void WRPRMT(int LPU, std::string_view PROMPT) {
    unit_write_open(LPU, " " + std::string(PROMPT.substr(0, 80)));
}

void DATTIM(int& IYEAR, int& IMONTH, int& IDAY, int& IHOUR, int& IMIN, int& ISEC) {
    local_datetime(IYEAR, IMONTH, IDAY, IHOUR, IMIN, ISEC);
}

void datetime_words(int IYEAR, int IMONTH, int IDAY, int IHOUR, int IMIN, int ISEC, bool TIME,
                    std::int32_t* W) {
    const int v[3] = {TIME ? IHOUR : IYEAR % 100, TIME ? IMIN : IMONTH, TIME ? ISEC : IDAY};
    for (int k = 0; k < 3; ++k) {
        const int a = v[k] < 0 ? -v[k] : v[k];
        W[3 * k] = char_word(static_cast<char>('0' + a / 10 % 10));
        W[3 * k + 1] = char_word(static_cast<char>('0' + a % 10));
        if (k < 2) W[3 * k + 2] = char_word(TIME ? ':' : '-');
    }
}

void DATSTR(std::int32_t* W) {
    int y, mo, d, h, mi, s;
    DATTIM(y, mo, d, h, mi, s);
    datetime_words(y, mo, d, h, mi, s, false, W);
}

void TIMSTR(std::int32_t* W) {
    int y, mo, d, h, mi, s;
    DATTIM(y, mo, d, h, mi, s);
    datetime_words(y, mo, d, h, mi, s, true, W);
}

float CPUDIF(float T0) {
    return static_cast<float>(process_cpu_seconds()) - T0;
}

} // namespace zerin
