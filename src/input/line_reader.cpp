#include "input/line_reader.hpp"

#include <cstdint>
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

namespace {

constexpr int kEndOfFile = -999;

bool is_upper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

int screen_or(int lpu) {
    return lpu == 0 ? 6 : lpu;
}

// Everything a failed "take" must put back.
struct Snapshot {
    RdrCtl ctl;
    RdrTok tok;
    std::string last_name;
    char current;
};

Snapshot save() {
    return Snapshot{RDRCTL, RDRTOK, RDRCHR.last_name, RDRCHR.current};
}

void restore(const Snapshot& s) {
    RDRCTL = s.ctl;
    RDRTOK = s.tok;
    RDRCHR.last_name = s.last_name;
    RDRCHR.current = s.current;
}

void pass_blanks() {
    while (RDRCTL.pos <= RDRCTL.sig_length && reader_char(RDRCTL.pos) == ' ') ++RDRCTL.pos;
}

// Blanks the processed line so that it holds no item (after an end of file or an error).
void clear_line() {
    RDRCHR.line.assign(kReaderMaxLine, ' ');
    RDRCTL.sig_length = 0;
    RDRCTL.pos = 1;
}

void read_failure_header() {
    reader_message(RDRCTL.print_unit, "");
    reader_message(RDRCTL.print_unit, " *** ERROR DURING READING OF LINE" + ed::I(RDRCTL.line_count, 6) +
                                          "  ON UNIT" + ed::I(RDRCTL.read_unit, 4));
}

// Integer at the position: optional sign, digits, item end. REPORT: write a message when the
// digits do not fit in 32 bits.
bool scan_integer(bool report) {
    const Snapshot s = save();
    pass_blanks();
    const int start = RDRCTL.pos;
    int sign = 1;
    if (FIITKC("+", 1)) {
    } else if (FIITKC("-", 1)) {
        sign = -1;
    }
    // 64-bit accumulation: a 32-bit accumulator overflows silently on long digit strings.
    std::int64_t value = 0;
    bool overflow = false;
    int ndig = 0;
    while (RDRCTL.pos <= RDRCTL.sig_length && is_digit(reader_char(RDRCTL.pos))) {
        RDRCTL.digit = reader_char(RDRCTL.pos) - '0';
        if (!overflow) value = value * 10 + RDRCTL.digit;
        if (value > 2147483648LL) overflow = true;
        ++ndig;
        ++RDRCTL.pos;
    }
    if (ndig == 0 || !reader_item_end(RDRCTL.pos)) {
        restore(s);
        return false;
    }
    value *= sign;
    if (overflow || value > INT32_MAX || value < INT32_MIN) {
        // Too many digits for a 32-bit integer: not an integer item, and the line is named.
        const std::string item = RDRCHR.line.substr(start - 1, RDRCTL.pos - start);
        restore(s);
        if (report) {
            read_failure_header();
            reader_message(RDRCTL.print_unit, "     INTEGER OUT OF RANGE : " + item);
        }
        return false;
    }
    RDRCTL.int_acc = static_cast<int>(value);
    RDRCTL.last_int = static_cast<int>(value);
    reader_skip_separator();
    return true;
}

// Name at the position: a letter, then letters and digits, 32 at most, then an item end.
bool scan_name() {
    const Snapshot s = save();
    pass_blanks();
    int p = RDRCTL.pos;
    if (p > RDRCTL.sig_length || !is_upper(reader_char(p))) {
        restore(s);
        return false;
    }
    std::string name;
    while (p <= RDRCTL.sig_length && (is_upper(reader_char(p)) || is_digit(reader_char(p))) &&
           name.size() < 32) {
        if (is_upper(reader_char(p))) RDRCHR.current = reader_char(p);
        name.push_back(reader_char(p));
        ++p;
    }
    if (!reader_item_end(p)) {
        restore(s);
        return false;
    }
    RDRCHR.last_name = name;
    RDRCHR.last_name.resize(32, ' ');
    RDRCTL.name_length = static_cast<int>(name.size());
    RDRCTL.pos = p;
    reader_skip_separator();
    return true;
}

void fit(std::string& out, std::string_view text) {
    const std::size_t n = out.size();
    out.assign(text.substr(0, n < text.size() ? n : text.size()));
    out.resize(n, ' ');
}

} // namespace

char reader_char(int I) {
    if (I < 1 || I > RDRCTL.sig_length) return ' ';
    return RDRCHR.line[static_cast<std::size_t>(I - 1)];
}

bool reader_item_end(int I) {
    if (I > RDRCTL.sig_length) return true;
    const char c = reader_char(I);
    return c == ' ' || c == RDRCHR.separator;
}

void reader_skip_separator() {
    pass_blanks();
    if (RDRCTL.pos <= RDRCTL.sig_length && reader_char(RDRCTL.pos) == RDRCHR.separator) {
        ++RDRCTL.pos;
        pass_blanks();
    }
}

void reader_message(int LPU, std::string_view TEXT) {
    if (LPU < 0) return;
    unit_write(screen_or(LPU), TEXT);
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
    RDRCHR = RdrChr{};
    RDRCTL = RdrCtl{};
    RDRTOK = RdrTok{};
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

void FIINXL() {
    const int L = RDRCTL.line_length;
    for (;;) {
        // -- read one line --
        RDRCTL.status = 0;
        RDRCTL.line_count += 1;
        RDRCTL.cut_column = 0;
        std::string full;
        const int ios = unit_read(RDRCTL.read_unit, full);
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
        RDRCHR.raw_line.assign(kReaderMaxLine, ' ');
        RDRCHR.raw_line.replace(0, full.size() < static_cast<std::size_t>(L) ? full.size() : L,
                                full.substr(0, static_cast<std::size_t>(L)));
        if (RDRCTL.echo_unit >= 0) reader_message(RDRCTL.echo_unit, " " + RDRCHR.raw_line.substr(0, L));

        // -- comment and blank lines --
        if (RDRCHR.raw_line[0] == RDRCHR.comment) continue;
        int first = 0;
        for (int i = 1; i <= L; ++i) {
            const char c = RDRCHR.raw_line[i - 1];
            if (c != ' ' && c != '\t') {
                first = i;
                break;
            }
        }
        if (first == 0 || RDRCHR.raw_line[first - 1] == RDRCHR.trailing_comment) continue;

        // -- processed line: TABs to blanks, case raised, trailing comment cut --
        RDRCHR.line.assign(kReaderMaxLine, ' ');
        int sig = 0;
        bool comment_met = false;
        for (int i = first; i <= L; ++i) {
            char c = RDRCHR.raw_line[i - 1];
            if (c == RDRCHR.trailing_comment) {
                comment_met = true;
                break;
            }
            if (c == '\t') c = ' ';
            if (RDRCTL.upcase == 1 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            RDRCHR.line[i - 1] = c;
            if (c != ' ') sig = i;
        }
        RDRCTL.sig_length = sig;
        RDRCTL.pos = first;
        // Text beyond the line length is not read; remember where it starts so callers can say so.
        if (!comment_met && full.size() > static_cast<std::size_t>(L)) {
            for (std::size_t i = static_cast<std::size_t>(L); i < full.size(); ++i) {
                if (full[i] == RDRCHR.trailing_comment) break;
                if (full[i] != ' ' && full[i] != '\t' && full[i] != '\r') {
                    RDRCTL.cut_column = static_cast<int>(i) + 1;
                    break;
                }
            }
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
    if (RDRCTL.pos > RDRCTL.sig_length) return false;
    int k = 0;
    while (k < N && k < static_cast<int>(TEXT.size()) && RDRCTL.pos + k <= RDRCTL.sig_length &&
           reader_char(RDRCTL.pos + k) == TEXT[static_cast<std::size_t>(k)])
        ++k;
    if (k < RDRCTL.match_length && k != N) return false;
    RDRCTL.pos += k;
    if (k < N) {
        while (RDRCTL.pos <= RDRCTL.sig_length && reader_char(RDRCTL.pos) != ' ') ++RDRCTL.pos;
    }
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

bool reader_take_text(std::string_view excluded) {
    const Snapshot s = save();
    pass_blanks();
    if (RDRCTL.status != 0 || RDRCTL.pos > RDRCTL.sig_length) {
        restore(s);
        return false;
    }
    const int start = RDRCTL.pos;
    // An integer, a real or a name at the position is not a text.
    const bool other = scan_integer(false) || FIITKR() || scan_name();
    restore(s);
    if (other) return false;
    const char c = RDRCHR.raw_line[static_cast<std::size_t>(start - 1)];
    if (excluded.find(c) != std::string_view::npos) return false;
    int p = start;
    while (p <= RDRCTL.sig_length && reader_char(p) != ' ') ++p;
    RDRTOK.start = start;
    RDRTOK.end = p;
    RDRCTL.pos = p;
    reader_skip_separator();
    return true;
}

bool FIITKT() {
    return reader_take_text("!%*'#");
}

void FIIVLT(std::string& TEXT) {
    std::string t;
    if (RDRTOK.start > 0 && RDRTOK.end > RDRTOK.start)
        t = RDRCHR.raw_line.substr(static_cast<std::size_t>(RDRTOK.start - 1),
                                   static_cast<std::size_t>(RDRTOK.end - RDRTOK.start));
    if (RDRCTL.upcase == 1)
        for (char& c : t)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    fit(TEXT, t);
}

void FIIRWD() {
    unit_rewind(RDRCTL.read_unit);
}

void FIIBSP() {
    unit_backspace(RDRCTL.read_unit);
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
