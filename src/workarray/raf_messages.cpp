/*
 * Turns a message number into printed lines and a return code. The number's range fixes the level,
 * the level picks a mark and up to two output units, and a table supplies the text and says how
 * much file context goes with it. RFMINI has to set the units before RFMESS or RFERET can print,
 * and the library has to fill the entry behind raf_current() before it raises a message, because
 * the context line is read from it at that moment. The returned code does not depend on whether
 * anything was printed.
 */
#include "workarray/raf_messages.hpp"

#include <array>
#include <cstdlib>

#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/system.hpp"
#include "platform/units.hpp"
#include "workarray/raf_format.hpp"

namespace zerin {
namespace {

// The table below is indexed directly by level, so its first row is an empty filler for level 0,
// which level_of never returns.
struct Level {
    const char* name; // 11 characters
    const char* mark;
};

constexpr std::array<Level, 5> kLevels = {{
    {"", ""},
    {"INFO       ", "---"},
    {"WARNING    ", "==="},
    {"ERROR      ", "***"},
    {"FATAL ERROR", "!!!"},
}};

// Output units of levels 1 to 4, two slots each (0 = none). Run state: set by RAFINI, which CTLDEF
// calls right after the reset; until then nothing is printed.
struct RafMessageUnits {
    // First index is the level, second the slot; row 0 stays unused so that levels index directly.
    int units[5][2] = {};
};

RunBlock<RafMessageUnits> RAFMSU;

struct Message {
    int number;
    // Selects the context line in RFMESS: 1 prints unit and message number, 4 adds array, address
    // and element count, and 0 leaves the line out.
    int kind; // context: 0 none, 1 file, 4 file and array
    const char* text;
};

// Numbers must be unique, since find takes the first match. Gaps such as 1044 are allowed and
// print as "NOT YET DEFINED". A text can hold one <I> and one <A>, as only the first of each is
// replaced.
constexpr Message kMessages[] = {
    {1000, 0, "RADIRA version 1.0 - Random Access File LIBrary"},
    {1001, 1, "RADIRA file opened"},
    {1002, 1, "RADIRA file initialized"},
    {1003, 4, "Array read from file"},
    {1004, 4, "Array written to file"},
    {1010, 1, "File converted from RADIRA revision <A>"},
    {1011, 1, "File converted from computer type <A>"},
    {1012, 1, "No RADIRA file open with this number"},
    {1020, 1, "File is not a RADIRA file"},
    {1021, 1, "RADIRA file generated on another computer (<A>)"},
    {1022, 1, "No RADIRA open/initialize routine called for this file"},
    {1023, 1, "File is read locked"},
    {1024, 1, "File is write locked"},
    {1025, 4, "Array type mismatch"},
    {1026, 4, "Array length mismatch (too few elements specified)"},
    {1027, 4, "Array length mismatch (too many elements specified)"},
    {1028, 1, "Too old RADIRA file (version <A>)"},
    {1029, 1, "Too new RADIRA file (version <A>) - update program"},
    {1030, 4, "Corrupt MFP: Negative file address"},
    {1031, 4, "Corrupt MFP: Negative file address"},
    {1032, 4, "Corrupt MFP: Unknown datatype no (<I>)"},
    {1033, 4, "Corrupt MFP: Negative no of elements (<I>)"},
    {1034, 1, "Cannot open file - Computer's error flag = <I>"},
    {1035, 4, "Cannot write to file - Computer's error flag = <I>"},
    {1036, 4, "Cannot read from file - Computer's error flag = <I>"},
    {1037, 0, "File no already in use for another RADIRA file"},
    {1038, 0, "Attempt to open more than <I> RADIRA files simultanously"},
    {1039, 0, "Attempt to reinitialize the file without close and reopen"},
    {1040, 0, "Illegal file status code (Not NEW, OLD or UNKNOWN)"},
    {1041, 4, "Illegal file no in FFILE"},
    {1042, 4, "Illegal operation code in FFILE"},
    {1043, 4, "Negative file address in FFILE"},
    {1045, 4, "Negative word count in FFILE"},
    {1046, 0, "Attempt to define max no of arrays in file as zero or negative"},
    {1047, 4, "Attempt to allocate an already allocated array"},
    {1048, 4, "Attempt to read a non-allocated array"},
    {1049, 0, "Illegal array numbers (or wrong order) specified for delete"},
    {1050, 1, "Core copy of CHKEY corrupted (overwritten) during execution"},
    {1060, 1, "Inconsistent CHKEY: MFPADR = <I> is illegal"},
    {1061, 1, "Inconsistent CHKEY: MFPMAX = <I> is illegal"},
    {1062, 1, "Inconsistent CHKEY: MFPCUR = <I> is illegal"},
    {1063, 1, "Inconsistent CHKEY: MFPNXT = <I> is illegal"},
    {1064, 0, "Inconsistent CHKEY: Decode error - Computer's error flag=<I>"},
    {1065, 0, "Cannot open internal scratchfile - Computer's error flag=<I>"},
    {1066, 0, "Cannot write internal scratchfile - Computer's error flag=<I>"},
    {1067, 0, "Cannot read internal scratchfile - Computer's error flag=<I>"},
    {1069, 4, "Attempt to access an array outside allocated MFP range"},
    {1070, 1, "Cannot read files generated on <A>"},
    {1071, 1, "Cannot generate files for <A>"},
};

// Level of a message number by its range; numbers outside 1000..1079 are ERROR.
int level_of(int number) {
    if (number >= 1000 && number <= 1009) return 1;
    if (number >= 1010 && number <= 1019) return 2;
    if (number >= 1050 && number <= 1059) return 4;
    // Covers 1020 to 1049 and 1060 to 1079 as well as numbers outside the range, so 1034 and 2000
    // both give 3.
    return 3;
}

// Returns a pointer into the constant table, or null for a number without an entry, which callers
// must test.
const Message* find(int number) {
    for (const Message& m : kMessages)
        if (m.number == number) return &m;
    return nullptr;
}

// Reduces every run of two or more blanks between non-blank characters to one blank.
std::string squeeze(const std::string& s) {
    std::string out;
    const std::size_t last = s.find_last_not_of(' ');
    if (last == std::string::npos) return out;
    for (std::size_t i = 0; i <= last; ++i) {
        // Leading blanks are kept: while the output holds nothing but blanks, a further blank is
        // still copied. Trailing ones are already excluded by the loop bound.
        if (s[i] == ' ' && !out.empty() && out.back() == ' ' &&
            out.find_first_not_of(' ') != std::string::npos)
            continue;
        out.push_back(s[i]);
    }
    return out;
}

// A blank followed by the first 79 characters of LINE (trailing blanks dropped).
std::string cut79(const std::string& line) {
    // The result is at most 80 characters long; an entirely blank line becomes empty.
    std::string s = " " + line.substr(0, 79);
    const std::size_t last = s.find_last_not_of(' ');
    s.resize(last == std::string::npos ? 0 : last + 1);
    return s;
}

std::string clock_text() {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    local_datetime(y, mo, d, h, mi, s);
    // The hour has width 3 for its two digits, which leaves the blank between date and time, as in
    // "24-03-07 09:05:02".
    return ed::I(y % 100, 2, 2) + "-" + ed::I(mo, 2, 2) + "-" + ed::I(d, 2, 2) + ed::I(h, 3, 2) + ":" +
           ed::I(mi, 2, 2) + ":" + ed::I(s, 2, 2);
}

std::string trim_left(const std::string& s) {
    const std::size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b);
}

// The entry the library touched last: made anew by every operation, so a reset loses nothing.
RunBlock<RafCurrentEntry> RAFCUR;

} // namespace

RafCurrentEntry& raf_current() {
    return *RAFCUR;
}

void RFMINI(int LPU) {
    RafMessageUnits& m = *RAFMSU;
    // Clears both slots of every level first, so a repeated call leaves no unit from an earlier
    // one. INFO and each second slot then stay 0.
    m = RafMessageUnits{};
    for (int level = 2; level <= 4; ++level) m.units[level][0] = LPU > 0 ? LPU : 0;
}

std::string rfmess_text(int NUMBER, int IVALUE, std::string_view AVALUE) {
    const int number = std::abs(NUMBER);
    std::string text;
    if (number < 1000 || number > 1079) {
        text = "Error no" + ed::I(number, 10) + " (No text defined for this error number)";
    } else {
        const Message* m = find(number);
        text = m != nullptr ? m->text : "NOT YET DEFINED";
        // <I> is replaced before <A>, so an "<I>" inside AVALUE is printed as it stands. With
        // IVALUE 7, message 1034 ends in "error flag = 7".
        const std::size_t pi = text.find("<I>");
        if (pi != std::string::npos)
            text.replace(pi, 3,
                         IVALUE == kRafNoValue ? std::string("<UNKNOWN>") : trim_left(ed::I(IVALUE, 10)));
        const std::size_t pa = text.find("<A>");
        if (pa != std::string::npos) {
            std::string a(AVALUE);
            const std::size_t last = a.find_last_not_of(' ');
            a.resize(last == std::string::npos ? 0 : last + 1);
            text.replace(pa, 3, a);
        }
    }
    // Pads a short text and cuts a long one, so an overlong AVALUE can lose its end here.
    text.resize(70, ' ');
    return text;
}

int RFMESS(int NUMBER, std::string_view ROUTIN, int IVALUE, std::string_view AVALUE) {
    const int number = std::abs(NUMBER);
    const bool known = number >= 1000 && number <= 1079;
    const int level = level_of(number);
    const Message* m = known ? find(number) : nullptr;
    const int kind = m != nullptr ? m->kind : 0;
    // 1034 (ERROR) returns -1034, while 1010 (WARNING) returns 1010, so callers can test the sign
    // for failure.
    const int code = level >= 3 ? -number : number;

    const RafMessageUnits& mu = *RAFMSU;
    // Leaves before the clock is read or any line is built when the level has no unit.
    if (mu.units[level][0] <= 0 && mu.units[level][1] <= 0) return code;

    const Level& lv = kLevels[static_cast<std::size_t>(level)];
    // squeeze removes the padding of the level name, giving for example "*** RADIRA ERROR -
    // 24-03-07 09:05:02 - Routine X:".
    const std::string head = squeeze(std::string(lv.mark) + " RADIRA " + lv.name + " - " + clock_text() +
                                     " - Routine " + std::string(ROUTIN) + ":");
    std::string context;
    if (kind == 1 || kind == 4) {
        const RafCurrentEntry& c = raf_current();
        std::string s = std::string(lv.mark) + " File " + ed::I(c.unit, 3);
        if (kind == 4)
            s += " / Array " + ed::I(c.array, 8) + " / Address " + ed::I(c.first, 8) + " / Elements " +
                 ed::I(c.count, 8);
        s += " / Msg_no " + ed::I(number, 5) + ":";
        // The fixed-width numbers collapse to single blanks, as in "*** File 12 / Array 15 /
        // Address 200 / Elements 50 / Msg_no 1025:".
        context = squeeze(s);
    }
    // Needs no cut79: blank, three-character mark, blank and 70 characters of text always make 75.
    const std::string text = " " + std::string(lv.mark) + " " + rfmess_text(number, IVALUE, AVALUE);

    for (int slot = 0; slot < 2; ++slot) {
        const int lun = mu.units[level][slot];
        if (lun <= 0) continue;
        unit_write(lun, cut79(head));
        if (!context.empty()) unit_write(lun, cut79(context));
        unit_write(lun, text);
    }
    return code;
}

void RFERET(std::string_view ROUTIN) {
    const RafMessageUnits& mu = *RAFMSU;
    for (int slot = 0; slot < 2; ++slot) {
        // Uses the ERROR units even when the failure passed on was a FATAL ERROR; RFMINI gives
        // both levels the same unit.
        const int lun = mu.units[3][slot];
        if (lun <= 0) continue;
        unit_write(lun, "");
        unit_write(lun, " *** Error return from " + std::string(ROUTIN));
    }
}

} // namespace zerin
