#include "input/line_reader.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "input/expressions.hpp"
#include "platform/console.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {

RdrChr RDRCHR;
RdrCtl RDRCTL;
RdrTok RDRTOK;
std::uint64_t reader_line_generation = 0;

namespace {

constexpr int kEndOfFile = -999;

// Character classes of the item scanners, one table look-up (and one test) per character.
constexpr unsigned char kDigit = 1;
constexpr unsigned char kUpper = 2;
constexpr std::array<unsigned char, 256> kCharClass = [] {
    std::array<unsigned char, 256> t{};
    for (int c = '0'; c <= '9'; ++c) t[static_cast<std::size_t>(c)] = kDigit;
    for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<std::size_t>(c)] = kUpper;
    return t;
}();

// Each of 'a' to 'z' to its capital, every other byte as it is.
constexpr std::array<unsigned char, 256> kRaised = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return t;
}();

bool is_class(char c, unsigned char cls) {
    return (item_at(kCharClass.data(), static_cast<unsigned char>(c)) & cls) != 0;
}
bool is_upper(char c) {
    return is_class(c, kUpper);
}
bool is_digit(char c) {
    return is_class(c, kDigit);
}

int screen_or(int lpu) {
    return lpu == 0 ? 6 : lpu;
}

// First column from P on that is not a blank; P itself when P is past the significant length, and
// column SIG at the latest otherwise (it holds no blank).
int after_blanks(const ReaderLine& v, int p) {
    if (p > v.sig) return p;
    while (v.col(p) == ' ') ++p;
    return p;
}

void pass_blanks() {
    RDRCTL.pos = after_blanks(reader_line(), RDRCTL.pos);
}

// Blanks columns 1 to USED of LINE (the rest is blank already); USED := 0.
void blank_used(std::string& line, int& used) {
    if (used > 0) std::memset(line.data(), ' ', static_cast<std::size_t>(used));
    used = 0;
}

// Blanks the processed line so that it holds no item (after an end of file or an error).
void clear_line() {
    ++reader_line_generation;
    blank_used(RDRCHR.line, RDRCHR.line_used);
    RDRCTL.sig_length = 0;
    RDRCTL.pos = 1;
}

// True when a reader message for LPU goes nowhere (LPU < 0) or to a unit that drops its lines
// unread (the null device): the caller then builds none. On such a unit one empty line is written
// in the message's stead, so that the unit's state and error check are those of the message's
// writes.
bool message_dropped(int LPU) {
    if (LPU < 0) return true;
    const int lun = screen_or(LPU);
    if (!unit_discards(lun)) return false;
    unit_write(lun, {});
    return true;
}

void read_failure_header() {
    reader_message(RDRCTL.print_unit, "");
    reader_message(RDRCTL.print_unit, " *** ERROR DURING READING OF LINE" + ed::I(RDRCTL.line_count, 6) +
                                          "  ON UNIT" + ed::I(RDRCTL.read_unit, 4));
}

// Integer at the position: optional sign, digits, item end. REPORT: write a message when the
// digits do not fit in 32 bits. TAKE: take the integer (else only say whether one is there). The
// state is written only when the integer is taken.
bool scan_integer(bool report, bool take = true) {
    const ReaderLine v = reader_line();
    const int start = after_blanks(v, RDRCTL.pos);
    if (start > v.sig) return false; // no item left
    // From here on the scan stops at column SIG + 1 by itself (no digit there).
    int p = start;
    int sign = 1;
    const char first = v.col(p);
    if (first == '-' || first == '+') {
        if (first == '-') sign = -1;
        ++p;
    }
    // 64-bit accumulation that stops growing past 2**31: a 32-bit accumulator overflows silently on
    // long digit strings, and a longer string stays out of range.
    const int digits = p;
    std::int64_t value = 0;
    while (is_digit(v.col(p))) {
        if (value <= 2147483648LL) value = value * 10 + (v.col(p) - '0');
        ++p;
    }
    if (p == digits || !v.item_end(p)) return false;
    const int digit = v.col(p - 1) - '0'; // the last one
    value *= sign;
    if (value > INT32_MAX || value < INT32_MIN) {
        // Too many digits for a 32-bit integer: not an integer item, and the line is named.
        if (report && !message_dropped(RDRCTL.print_unit)) {
            read_failure_header();
            reader_message(RDRCTL.print_unit, "     INTEGER OUT OF RANGE : " +
                                                  RDRCHR.line.substr(static_cast<std::size_t>(start - 1),
                                                                     static_cast<std::size_t>(p - start)));
        }
        return false;
    }
    if (!take) return true;
    RDRCTL.digit = digit;
    RDRCTL.int_acc = static_cast<int>(value);
    RDRCTL.last_int = static_cast<int>(value);
    RDRCTL.pos = p;
    reader_skip_separator();
    return true;
}

// Column after the name that starts at column P (a letter, then letters and digits, 32 at most,
// then an item end), or 0 when no name starts there.
int name_end(const ReaderLine& v, int p) {
    if (p > v.sig || !is_upper(v.col(p))) return 0;
    // stops at column SIG + 1 by itself (no letter or digit there)
    const int most = p + 32;
    int e = p + 1;
    while (e < most && is_class(v.col(e), kUpper | kDigit)) ++e;
    return v.item_end(e) ? e : 0;
}

// Name at the position: a letter, then letters and digits, 32 at most, then an item end.
bool scan_name() {
    const ReaderLine v = reader_line();
    const int p = after_blanks(v, RDRCTL.pos);
    const int e = name_end(v, p);
    if (e == 0) return false;
    const std::size_t n = static_cast<std::size_t>(e - p);
    RDRCHR.last_name.resize(32);
    char* name = RDRCHR.last_name.data();
    std::memcpy(name, &item_at(v.text, static_cast<unsigned>(p - 1)), n);
    std::memset(&item_at(name, static_cast<unsigned>(n)), ' ', 32 - n);
    for (int i = e - 1; i >= p; --i)
        if (is_upper(v.col(i))) {
            RDRCHR.current = v.col(i);
            break;
        }
    RDRCTL.name_length = static_cast<int>(n);
    RDRCTL.pos = e;
    reader_skip_separator();
    return true;
}

std::size_t last_fit = 0; // characters of the item the last fit put in its argument

// OUT := TEXT cut or blank-padded to OUT's length.
void fit(std::string& out, std::string_view text) {
    const std::size_t n = out.size();
    const std::size_t k = n < text.size() ? n : text.size();
    last_fit = k;
    if (k > 0) std::memmove(out.data(), text.data(), k);
    if (n > k) std::memset(&item_at(out.data(), static_cast<unsigned>(k)), ' ', n - k);
}

} // namespace

std::size_t reader_last_fit() {
    return last_fit;
}

void reader_skip_separator() {
    const ReaderLine v = reader_line();
    int p = after_blanks(v, RDRCTL.pos);
    if (p <= v.sig && v.col(p) == v.separator) p = after_blanks(v, p + 1);
    RDRCTL.pos = p;
}

void reader_message(int LPU, std::string_view TEXT) {
    if (LPU < 0) return;
    unit_write(screen_or(LPU), TEXT);
}

void reset_reader_state() {
    // copied from blocks made once: the copy keeps the line buffers already allocated
    static const RdrChr fresh_chr{};
    static const RdrCtl fresh_ctl{};
    static const RdrTok fresh_tok{};
    RDRCHR = fresh_chr;
    ++reader_line_generation;
    RDRCTL = fresh_ctl;
    RDRTOK = fresh_tok;
}

void FIIOPN(int NCHLIN, int NCMTCH, int LUNRD, int LPU, int LUNECH, int& IERR) {
    IERR = 0;
    if (NCHLIN < 1 || NCHLIN > kReaderMaxLine || NCMTCH < 1 || LUNRD < 0) {
        reader_message(LPU, "");
        reader_message(LPU, "");
        reader_message(LPU, "");
        reader_message(LPU, " *** ERROR RETURN FROM  Q U R  LIBRARY ROUTINE FIIOPN");
        reader_message(LPU, "     ILLEGAL PARAMETER(S) :  NCHLIN =" + ed::I(NCHLIN, 5));
        reader_message(LPU, std::string(29, ' ') + "NCMTCH =" + ed::I(NCMTCH, 5));
        reader_message(LPU, std::string(29, ' ') + "LUNRD  =" + ed::I(LUNRD, 5));
        IERR = -1;
        return;
    }
    reset_reader_state();
    RDRCTL.line_length = NCHLIN;
    RDRCTL.match_length = NCMTCH;
    RDRCTL.read_unit = LUNRD;
    RDRCTL.print_unit = LPU;
    RDRCTL.echo_unit = LUNECH;
}

void INIFII_2(int NCHLIN, int NCMTCH, int LUNRD, int LPU, int& IERR) {
    if (LUNRD <= 0) {
        reader_message(LPU, "");
        reader_message(LPU, "  *** ERROR IN INIFII_2 ***");
        IERR -= 1;
        return;
    }
    int ierr = 0;
    FIIOPN(NCHLIN, NCMTCH, LUNRD, LPU, -1, ierr);
    if (ierr != 0) return;
    RDRCTL.eof_allowance = 1;
    RDRCHR.comment = '\'';
    FIIRWD();
}

void INIFII(int LUNRD, int LPU, int& IERR) {
    if (LUNRD <= 0) {
        reader_message(LPU, "");
        reader_message(LPU, "  *** ERROR IN INIFII ***");
        IERR -= 1;
        return;
    }
    INIFII_2(132, 8, LUNRD, LPU, IERR);
}

void FIIPRM(int IVAL, int KEY) {
    switch (KEY) {
    case 1:
        RDRCTL.read_unit = IVAL;
        break;
    case 2:
        RDRCTL.print_unit = IVAL;
        break;
    case 3:
        RDRCTL.echo_unit = IVAL;
        break;
    case 11:
        RDRCTL.upcase = IVAL;
        break;
    case 12:
        RDRCTL.eof_allowance = IVAL;
        break;
    case 13:
        RDRCTL.eof_count = IVAL;
        break;
    case 21:
        RDRCTL.line_length = IVAL > kReaderMaxLine ? kReaderMaxLine : (IVAL < 1 ? 1 : IVAL);
        break;
    case 22:
        RDRCTL.match_length = IVAL < 1 ? 1 : IVAL;
        break;
    default:
        break;
    }
}

int FIIGPR(int KEY) {
    switch (KEY) {
    case 1:
        return RDRCTL.pos;
    case 2:
        return RDRCTL.line_length;
    case 3:
        return RDRCTL.match_length;
    case 4:
        return RDRCTL.upcase;
    case 5:
        return RDRCTL.read_unit;
    case 6:
        return RDRCTL.print_unit;
    case 7:
        return RDRCTL.echo_unit;
    case 8:
        return RDRCTL.eof_allowance;
    case 9:
        return RDRCTL.line_count;
    case 10:
        return RDRCTL.sig_length;
    default:
        return 0;
    }
}

void FIICMT(char CH) {
    RDRCHR.comment = CH;
}

// Characters of the processed line: a TAB becomes a blank; [1] also raises lower-case letters.
constexpr std::array<std::array<unsigned char, 256>, 2> kLineMap = [] {
    std::array<std::array<unsigned char, 256>, 2> m{};
    for (int up = 0; up < 2; ++up) {
        for (int c = 0; c < 256; ++c) {
            int d = c == '\t' ? ' ' : c;
            if (up == 1 && d >= 'a' && d <= 'z') d = d - 'a' + 'A';
            m[static_cast<std::size_t>(up)][static_cast<std::size_t>(c)] = static_cast<unsigned char>(d);
        }
    }
    return m;
}();

namespace {

// Eight characters of a line at once, as the table above maps them: each TAB becomes a blank and,
// when RAISE, each of 'a' to 'z' its capital; every other byte stays. Bit tricks on the word (no
// test per character): a byte of W ^ 0x09.. is zero exactly where W holds a TAB, and a byte below
// 0x80 is a small letter exactly when adding 0x1F sets its top bit and adding 0x05 does not.
std::uint64_t processed_word(std::uint64_t w, bool raise) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kLow7 = 0x7F * kOnes;
    constexpr std::uint64_t kTop = 0x80 * kOnes;
    const std::uint64_t x = w ^ (0x09 * kOnes);
    const std::uint64_t tabs = ~(((x & kLow7) + kLow7) | x | kLow7); // 0x80 where W holds a TAB
    w ^= (tabs >> 7) * (0x09 ^ 0x20);                                // TAB to blank
    if (raise) {
        const std::uint64_t h = w & kLow7;
        const std::uint64_t small = (h + 0x1F * kOnes) & ~(h + 0x05 * kOnes) & ~w & kTop;
        w ^= small >> 2; // 0x20: the case bit
    }
    return w;
}

} // namespace

void FIINXL() {
    const int L = RDRCTL.line_length;
    std::string& input = RDRCHR.input;
    for (;;) {
        // -- read one line --
        RDRCTL.status = 0;
        RDRCTL.line_count += 1;
        RDRCTL.cut_column = 0;
        const int ios = unit_read(RDRCTL.read_unit, input);
        if (ios == -1) {
            // -- end of file --
            RDRCTL.eof_count += 1;
            clear_line();
            if (RDRCTL.eof_allowance > 0 && RDRCTL.eof_count <= RDRCTL.eof_allowance) return;
            RDRCTL.status = kEndOfFile;
            read_failure_header();
            reader_message(RDRCTL.print_unit, "     ATTEMPT TO READ THROUGH AN END OF FILE");
            if (RDRCTL.eof_allowance > 0) {
                unit_write(6, "     (" + ed::I(RDRCTL.eof_allowance, 5) + " TIMES )");
                // Ends the run through the entry function, which closes every unit.
                throw RunAbort(-1, "read through an end of file");
            }
            return;
        }
        if (ios != 0) {
            // -- read error --
            RDRCTL.status = -ios;
            clear_line();
            read_failure_header();
            reader_message(RDRCTL.print_unit, "     IOSTAT =" + ed::I(ios, 4));
            return;
        }
        // Only the columns the line fills are written; the rest of the raw line is blank already
        // or blanked here, so a line costs its own length, not the line length.
        const int n = static_cast<int>(input.size() < static_cast<std::size_t>(L) ? input.size() : L);
        blank_used(RDRCHR.raw_line, RDRCHR.raw_used);
        std::memcpy(RDRCHR.raw_line.data(), input.data(), static_cast<std::size_t>(n));
        RDRCHR.raw_used = n;
        if (RDRCTL.echo_unit >= 0) {
            // the echo line in a buffer kept from line to line
            static std::string echo;
            echo.assign(1, ' ').append(RDRCHR.raw_line, 0, static_cast<std::size_t>(L));
            reader_message(RDRCTL.echo_unit, echo);
        }

        // -- comment and blank lines --
        const char* raw = RDRCHR.raw_line.data();
        const char trailing = RDRCHR.trailing_comment;
        if (raw[0] == RDRCHR.comment) continue;
        // the first column that is neither a blank nor a TAB (the raw line is blank beyond N, and
        // a NUL byte in the line is no blank: strspn stops there as the column scan did)
        const int lead = static_cast<int>(std::strspn(raw, " \t"));
        if (lead >= n) continue; // a blank line
        const int first = lead + 1;
        if (item_at(raw, static_cast<unsigned>(lead)) == trailing) continue;

        // -- processed line: TABs to blanks, case raised, trailing comment cut --
        ++reader_line_generation;
        blank_used(RDRCHR.line, RDRCHR.line_used);
        char* out = RDRCHR.line.data();
        const unsigned char* map = kLineMap[RDRCTL.upcase == 1 ? 1 : 0].data();
        const void* cut = std::memchr(&item_at(raw, static_cast<unsigned>(first)), trailing,
                                      static_cast<std::size_t>(n - first));
        const bool comment_met = cut != nullptr;
        const int last = comment_met ? static_cast<int>(static_cast<const char*>(cut) - raw) : n;
        // offsets FIRST - 1 to LAST - 1: eight characters a step as one word, the rest one by one
        const unsigned end = static_cast<unsigned>(last);
        unsigned j = static_cast<unsigned>(first) - 1u;
        const bool raise = RDRCTL.upcase == 1;
        for (; j + 8u <= end; j += 8u) {
            std::uint64_t w = 0;
            std::memcpy(&w, &item_at(raw, j), 8);
            w = processed_word(w, raise);
            std::memcpy(&item_at(out, j), &w, 8);
        }
        for (; j < end; ++j)
            item_at(out, j) = static_cast<char>(item_at(map, static_cast<unsigned char>(item_at(raw, j))));
        unsigned sig_off = end;                              // one past the last significant offset
        while (item_at(out, sig_off - 1u) == ' ') --sig_off; // stops at FIRST, which is significant
        const int sig = static_cast<int>(sig_off);
        RDRCHR.line_used = sig;
        RDRCTL.sig_length = sig;
        RDRCTL.pos = first;
        // Text beyond the line length is not read; remember where it starts so callers can say so.
        // The first character there that is no blank, TAB or CR decides: a trailing comment is
        // no text (the string's terminating NUL, like a NUL byte in the line, stops the span).
        if (!comment_met && input.size() > static_cast<std::size_t>(L)) {
            const std::size_t i = static_cast<std::size_t>(L) + std::strspn(input.c_str() + L, " \t\r");
            if (i < input.size() && input[i] != trailing) RDRCTL.cut_column = static_cast<int>(i) + 1;
        }
        return;
    }
}

int FIISTS() {
    return RDRCTL.status;
}

bool FIIATE() {
    return RDRCTL.eof_count > 0;
}

bool FIIATL() {
    pass_blanks();
    return RDRCTL.pos > RDRCTL.sig_length;
}

bool FIITKC(std::string_view TEXT, int N) {
    pass_blanks();
    const ReaderLine v = reader_line();
    int p = RDRCTL.pos;
    if (p > v.sig) return false;
    int k = 0;
    while (k < N && k < static_cast<int>(TEXT.size()) && p + k <= v.sig &&
           v.col(p + k) == TEXT[static_cast<std::size_t>(k)])
        ++k;
    if (k < RDRCTL.match_length && k != N) return false;
    p += k;
    if (k < N) {
        while (p <= v.sig && v.col(p) != ' ') ++p;
    }
    RDRCTL.pos = p;
    return true;
}

bool FIITKI() {
    return scan_integer(true);
}

int FIIVLI() {
    return RDRCTL.last_int;
}

bool FIITKN() {
    return scan_name();
}

void FIIVLN(std::string& NAME) {
    fit(NAME, std::string_view(RDRCHR.last_name).substr(0, RDRCTL.name_length));
}

namespace {

// Takes a text item whose first raw character is none of EXCLUDED. KINDS: look whether an integer,
// a real or a name stands at the position (false when the caller's takes of those have just been
// refused there, the state unchanged since: the looks would say no again).
bool take_text(std::string_view excluded, bool kinds) {
    // Until the text is taken only the position moves (the looks at the item below change nothing):
    // it is all a refusal puts back.
    const int entry_pos = RDRCTL.pos;
    pass_blanks();
    if (RDRCTL.status != 0 || RDRCTL.pos > RDRCTL.sig_length) {
        RDRCTL.pos = entry_pos;
        return false;
    }
    const int start = RDRCTL.pos; // >= 1
    // A text does not start with an excluded character (looked at first: it is the cheaper test).
    const char c = item_at(RDRCHR.raw_line.data(), static_cast<unsigned>(start - 1));
    // An integer, a real or a name at the position is not a text.
    if (excluded.find(c) != std::string_view::npos ||
        (kinds &&
         (scan_integer(false, false) || reader_real_ahead() || name_end(reader_line(), start) != 0))) {
        RDRCTL.pos = entry_pos;
        return false;
    }
    // the text runs to the next blank, or to the end of the line
    const ReaderLine v = reader_line();
    const void* blank = std::memchr(&item_at(v.text, static_cast<unsigned>(start - 1)), ' ',
                                    static_cast<std::size_t>(v.sig - start + 1));
    const int p =
        blank != nullptr ? static_cast<int>(static_cast<const char*>(blank) - v.text) + 1 : v.sig + 1;
    RDRTOK.start = start;
    RDRTOK.end = p;
    RDRCTL.pos = p;
    reader_skip_separator();
    return true;
}

constexpr std::string_view kTextExcluded = "!%*'#"; // no text item starts with one of these

} // namespace

bool reader_take_text(std::string_view excluded) {
    return take_text(excluded, true);
}

bool FIITKT() {
    return take_text(kTextExcluded, true);
}

bool reader_take_text_after_refusals() {
    return take_text(kTextExcluded, false);
}

void FIIVLT(std::string& TEXT) {
    std::string_view t;
    if (RDRTOK.start > 0 && RDRTOK.end > RDRTOK.start)
        t = std::string_view(RDRCHR.raw_line)
                .substr(static_cast<std::size_t>(RDRTOK.start - 1),
                        static_cast<std::size_t>(RDRTOK.end - RDRTOK.start));
    fit(TEXT, t);
    // raised in place, one table look-up a character: the blanks of the padding stay as they are
    if (RDRCTL.upcase == 1) {
        char* text = TEXT.data();
        const auto k = static_cast<unsigned>(t.size() < TEXT.size() ? t.size() : TEXT.size()); // <= 2048
        for (unsigned i = 0; i < k; ++i)
            item_at(text, i) =
                static_cast<char>(item_at(kRaised.data(), static_cast<unsigned char>(item_at(text, i))));
    }
}

void FIIRWD() {
    unit_rewind(RDRCTL.read_unit);
    RDRCTL.line_count = 0;
}

void FIIBSP() {
    // the count stays the number of the line read last, which messages name
    if (unit_backspace(RDRCTL.read_unit) == 0 && RDRCTL.line_count > 0) --RDRCTL.line_count;
}

int reader_next_raw(std::string& LINE, int NCHAR) {
    RDRCTL.line_count += 1;
    std::string full;
    const int ios = unit_read(RDRCTL.read_unit, full);
    LINE.assign(static_cast<std::size_t>(NCHAR > 0 ? NCHAR : 0), ' ');
    if (ios != 0) return ios;
    LINE.replace(0, full.size() < LINE.size() ? full.size() : LINE.size(), full.substr(0, LINE.size()));
    return 0;
}

void WRSTLN(int LPU, std::string_view TEXT) {
    console_status_line(LPU, TEXT.substr(0, 79));
}

} // namespace zerin
