// Free-format line reader: one line at a time from a unit, comments and TABs removed, letters
// raised to upper case, then taken item by item (integers, names, texts, reals, keywords).
//
// The reader keeps one state (RDRCHR, RDRCTL, RDRTOK): one file is read through it at a time.
// Positions in a line are 1-based columns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin {

/// Longest line the reader holds.
inline constexpr int kReaderMaxLine = 2048;

/// Character state of the reader.
struct RdrChr {
    std::string raw_line = std::string(kReaderMaxLine, ' '); // the line as read, blank-padded
    std::string line = std::string(kReaderMaxLine, ' ');     // after comment, TAB and case treatment
    std::string lower = "abcdefghijklmnopqrstuvwxyz";
    std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string last_name = std::string(32, ' '); // last name item, blank-padded
    std::string input;                            // the line as the unit gave it, any length
    int raw_used = 0;            // columns of raw_line that may hold non-blanks (the rest are blank)
    int line_used = 0;           // columns of line that may hold non-blanks
    char comment = '*';          // in column 1: a comment line
    char trailing_comment = '!'; // the rest of the line is a comment
    char blank = ' ';
    char current = ' '; // last letter taken in a name
    char separator = ',';
};

/// Numeric state of the reader.
struct RdrCtl {
    double last_real = 0.0; // value of the last real item
    int line_length = 0;    // columns read per line, 1 to 2048
    int sig_length = 0;     // last significant column of the processed line
    int match_length = 1;   // fewest characters of a keyword that must match
    int eof_allowance = 0;  // ends of file that return quietly
    int upcase = 1;         // 1: raise letters to upper case
    int read_unit = 0;      // 0 reads standard input
    int print_unit = 0;     // messages: 0 the screen, > 0 that unit, < 0 none
    int echo_unit = -1;     // every raw line: 0 the screen, > 0 that unit, < 0 none
    int status = 0;         // 0, minus the read status, or -999 at an end of file
    int line_count = 0;     // number in the file of the line read last (comment and blank lines count)
    int digit = 0;          // scratch of the number scanning
    int exponent = 0;
    int int_acc = 0;
    int last_int = 0;    // value of the last integer item
    int name_length = 0; // length of the last name item
    int eof_count = 0;   // ends of file met since the last reset
    int pos = 1;         // scanning position in the processed line
    int cut_column = 0;  // first column beyond the line length that held text (0: none)
};

/// Bounds of the last text item: its first column and the column after it (0, 0 when none).
struct RdrTok {
    int start = 0;
    int end = 0;
};

extern RdrChr RDRCHR;
extern RdrCtl RDRCTL;
extern RdrTok RDRTOK;
/// Counts the processed lines made (a new line, a cleared line, a reset): equal counts mean the
/// processed line has not changed in between. Never reset.
extern std::uint64_t reader_line_generation;
/// Puts the reader's state back to its defaults, keeping the line buffers already allocated.
void reset_reader_state();

/// Starts the reader on a unit with its defaults; IERR := -1 (with a message) on illegal parameters.
void FIIOPN(int NCHLIN, // in: columns per line, 1 to 2048
            int NCMTCH, // in: fewest keyword characters that must match, >= 1
            int LUNRD,  // in: unit to read, >= 0 (0 = standard input)
            int LPU,    // in: message unit (0 screen, < 0 none)
            int LUNECH, // in: echo unit (0 screen, < 0 none)
            int& IERR); // out: 0 or -1
/// Starts the reader for an input file: 132 columns, match 8, one end of file allowed, comment "'".
void INIFII(int LUNRD,  // in: unit to read, > 0
            int LPU,    // in: message unit
            int& IERR); // inout: error counter
/// As INIFII with the caller's line length and match length.
void INIFII_2(int NCHLIN, int NCMTCH, int LUNRD, int LPU, int& IERR);
/// Sets one reader parameter by key (1 read unit, 2 print, 3 echo, 11 upper case, 12 EOF allowance,
/// 13 EOF counter, 21 line length, 22 match length).
void FIIPRM(int IVAL, int KEY);
/// One reader parameter by key (1 position, 2 line length, 3 match length, 4 upper case, 5 read unit,
/// 6 print unit, 7 echo unit, 8 EOF allowance, 9 line counter, 10 significant length); else 0.
int FIIGPR(int KEY);
/// Sets the comment character of column 1.
void FIICMT(char CH);
/// Reads the next significant line; an end of file beyond the allowance ends the run (RunAbort).
void FIINXL();
/// Status of the last read: 0, minus the read status, or -999 at an end of file.
int FIISTS();
/// True when an end of file was met since the last reset of the end-of-file counter.
bool FIIATE();
/// Passes over blanks; true when no item is left on the line.
bool FIIATL();
/// Takes an integer item (too many digits for 32 bits: reported, not an integer).
bool FIITKI();
/// Value of the last integer item.
int FIIVLI();
/// Takes a name item (a letter, then up to 31 letters and digits).
bool FIITKN();
/// NAME := the last name, cut or blank-padded to NAME's length.
void FIIVLN(std::string& NAME);
/// Takes a text item (any other run of non-blank characters).
bool FIITKT();
/// TEXT := the last text as written (upper case when the switch is 1), cut or blank-padded.
void FIIVLT(std::string& TEXT);
/// Takes the keyword TEXT, or an abbreviation of at least the match length.
bool FIITKC(std::string_view TEXT, int N);
/// Rewinds the read unit; the line count starts again.
void FIIRWD();
/// Steps the read unit back one line, and the line count with it.
void FIIBSP();
/// Writes the first 79 characters of TEXT as an overprinting status line ("+" carriage control).
void WRSTLN(int LPU, std::string_view TEXT);

// -- shared with the other readers of this folder --

/// Takes a text item whose first raw character is none of EXCLUDED.
bool reader_take_text(std::string_view excluded);
/// FIITKT where FIITKI, FIITKR and FIITKN have just been refused the item at the position, the state
/// unchanged since: the same outcome, without looking at the item as an integer, a real or a name
/// again.
bool reader_take_text_after_refusals();
/// Reads the next line of the read unit as it stands (no comment handling), cut or padded to NCHAR
/// columns; counts it. 0, -1 at end of file, or the read status.
int reader_next_raw(std::string& LINE, int NCHAR);
/// Characters of the item the last FIIVLN or FIIVLT put in its argument (the rest of it is blank).
std::size_t reader_last_fit();
/// Passes over blanks, at most one comma and the blanks after it.
void reader_skip_separator();
/// BASE[OFF], without the undefined-behaviour sanitizer's wrap test of the pointer: in a fuzzing
/// build that test is traced as several comparisons on every read, which the input's bytes never
/// steer. An offset below 2**32 items of a few bytes above a live block cannot wrap; a read or
/// write outside the block is still reported by the address sanitizer.
template <class T>
[[gnu::always_inline]] __attribute__((no_sanitize("pointer-overflow"))) inline T& item_at(T* base,
                                                                                          unsigned off) {
    static_assert(sizeof(T) <= 64, "items of a few bytes");
    return base[off];
}

/// The processed line as the item scanners read it: columns 1 to the significant length, blank
/// beyond. A copy of the state's pointer and length, so that scanning loops keep them in registers;
/// take a new one after FIINXL.
///
/// What the scanners may rely on: column SIG holds no blank (when SIG > 0), and column SIG + 1 holds
/// a blank, or the buffer's terminating NUL when the line fills all 2048 columns. A scan for digits
/// or letters that starts at or before column SIG + 1 therefore stops by itself at SIG + 1 at the
/// latest, and a scan over blanks that starts at or before SIG stops at SIG at the latest: such
/// loops need no bound test per character.
struct ReaderLine {
    const char* text; // column 1 at text[0]
    int sig;          // significant length
    char separator;   // the item separator
    /// Character at column I, for 1 <= I <= SIG + 1 (no test: the scanners stay within that).
    /// The offset is below 2**32, so TEXT plus the offset cannot wrap: the undefined-behaviour
    /// sanitizer's wrap test of the pointer is left out here (in a fuzzing build it is traced as a
    /// comparison on every character). A read outside the line's block is still reported by the
    /// address sanitizer.
    [[gnu::always_inline]] __attribute__((no_sanitize("pointer-overflow"))) char col(int i) const {
        return text[static_cast<unsigned>(i) - 1u];
    }
    /// Character at column I (blank outside columns 1 to SIG); one unsigned test covers both ends.
    [[gnu::always_inline]] char operator()(int i) const {
        return static_cast<unsigned>(i) - 1u < static_cast<unsigned>(sig) ? col(i) : ' ';
    }
    /// True when column I ends an item (blank, separator, end of the line: beyond the line the
    /// character is a blank).
    [[gnu::always_inline]] bool item_end(int i) const {
        const char c = (*this)(i);
        return c == ' ' || c == separator;
    }
};
/// The current processed line.
inline ReaderLine reader_line() {
    return ReaderLine{RDRCHR.line.data(), RDRCTL.sig_length, RDRCHR.separator};
}
/// Writes a line to a reader message unit (0 the screen, < 0 nowhere).
void reader_message(int LPU, std::string_view TEXT);

} // namespace zerin
