/*
 * Turns lines taken from the shared line reader into parallel arrays of item types, numbers and
 * texts, and moves that reader to a line whose first item matches an identifier. The two
 * single-line readers share one routine and differ only in the leading characters they refuse in a
 * text. The multi-line reader takes items the same way, but goes on over further lines until a
 * word opening a line ends the record. These routines work on the reader's one global state, so it
 * must be started first, and each reported error lowers the caller's counter by one.
 */
#include "input/mixed_records.hpp"

#include <algorithm>

#include "common/text_utils.hpp"
#include "input/expressions.hpp"
#include "input/line_reader.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

constexpr std::string_view kNoText = "!%*'#";  // not the start of a text item
constexpr std::string_view kNoVtfText = "!'#"; // VTF keywords begin with "*" or "%"

// The size of OUT on entry is the field width and is kept; an empty string gets 16. At size 4,
// "ABCDEF" becomes "ABCD" and "AB" gains two blanks.
void fit_padded(std::string& out, std::string_view text) {
    const std::size_t n = out.empty() ? 16 : out.size();
    out.assign(text.substr(0, std::min(n, text.size())));
    out.resize(n, ' ');
}

// Takes the next item of the line: a name, an integer, a real item or a text. False when the item
// is of none of these kinds (the rest of the line is then ignored).
bool take_item(std::string_view no_text, int& type, double& value, std::string& word16) {
    // The reader cuts or pads a word to the size of its argument, so these 16 blanks set the
    // width; a number leaves them blank.
    word16.assign(16, ' ');
    value = 0.0;
    if (FIITKN()) {
        FIIVLN(word16);
        type = kMixWord;
    } else if (FIITKI()) {
        value = FIIVLI();
        type = kMixInteger;
    } else if (FIITKR()) {
        value = FIIVLR();
        type = kMixReal;
    } else if (reader_take_text(no_text)) {
        FIIVLT(word16);
        type = kMixWord;
    } else {
        return false;
    }
    return true;
}

// The shortest array sets the limit, so one index is valid in all three.
std::size_t room(std::span<int> t, std::span<double> v, std::span<std::string> x) {
    return std::min({t.size(), v.size(), x.size()});
}

void store(std::size_t k, int type, double value, const std::string& word16, std::span<int> t,
           std::span<double> v, std::span<std::string> x) {
    t[k] = type;
    v[k] = value;
    fit_padded(x[k], type == kMixWord ? std::string_view(word16) : std::string_view());
}

// The caller's arrays bound a record: an item beyond them is reported, never written.
void too_many(std::string_view name, std::size_t cap, int LPU, int& IERR) {
    unit_write(LPU, "");
    unit_write(LPU, "  *** ERROR IN " + std::string(name) + " ***");
    unit_write(LPU, "   Too many items in line" + ed::I(RDRCTL.line_count, 6) + " of unit" +
                        ed::I(RDRCTL.read_unit, 4) + ": room for" + ed::I(static_cast<std::int64_t>(cap), 5));
    IERR -= 1;
}

void read_failure(std::string_view name, int LPU, int& IERR) {
    unit_write(LPU, "");
    unit_write(LPU, "  *** ERROR IN " + std::string(name));
    unit_write(LPU, "");
    IERR -= 1;
}

// Reads the next line; 1 a line, 0 end of file, -1 a read failure.
int next_line() {
    // An allowed end of file returns quietly and shows only as a change of this counter. The
    // status is tested first: a nonzero one gives -1 whether or not the counter moved.
    const int before = RDRCTL.eof_count;
    FIINXL();
    if (FIISTS() != 0) return -1;
    return RDRCTL.eof_count != before ? 0 : 1;
}

// NITEMS keeps its old value when LUNIT is not positive or the read fails; an end of file sets -1
// and leaves IERR alone.
void read_mixed(std::string_view name, std::string_view no_text, int& NITEMS, std::span<int> ITYPE,
                std::span<double> VALUES, std::span<std::string> TEXTS, int LUNIT, int LPU, int& IERR) {
    if (LUNIT <= 0) return;
    const int got = next_line();
    if (got < 0) {
        read_failure(name, LPU, IERR);
        return;
    }
    if (got == 0) {
        NITEMS = -1;
        return;
    }
    const std::size_t cap = room(ITYPE, VALUES, TEXTS);
    std::size_t n = 0;
    int type = 0;
    double value = 0.0;
    std::string word;
    while (!FIIATL() && take_item(no_text, type, value, word)) {
        // Tested after an item is taken, so a line that exactly fills the arrays is no error. With
        // room for 3 and 4 items on the line, NITEMS ends as 3.
        if (n == cap) {
            too_many(name, cap, LPU, IERR);
            break;
        }
        store(n++, type, value, word, ITYPE, VALUES, TEXTS);
    }
    NITEMS = static_cast<int>(n);
}

} // namespace

void RDMIX(int& NITEMS, std::span<int> ITYPE, std::span<double> VALUES, std::span<std::string> TEXTS,
           int LUNIT, int LPU, int& IERR) {
    read_mixed("RDMIX", kNoText, NITEMS, ITYPE, VALUES, TEXTS, LUNIT, LPU, IERR);
}

void Vtf_RdMix(int& NITEMS, std::span<int> ITYPE, std::span<double> VALUES, std::span<std::string> TEXTS,
               int LUNIT, int LPU, int& IERR) {
    read_mixed("Vtf_RdMix", kNoVtfText, NITEMS, ITYPE, VALUES, TEXTS, LUNIT, LPU, IERR);
}

void GEN_RDMIX(int& NITEMS, std::span<int> ITYPE, std::span<double> VALUES, std::span<std::string> TEXTS,
               std::string& NEXTID, int LPU, int& IERR, std::span<int> LINES) {
    // Saved because NITEMS also returns the count; after a failed read it still holds this
    // minimum.
    const int least = NITEMS;
    fit_padded(NEXTID, "");
    const std::size_t cap = room(ITYPE, VALUES, TEXTS);
    std::size_t n = 0;
    bool first_line = true;
    for (;;) {
        const int got = next_line();
        if (got < 0) {
            read_failure("GEN_RDMIX", LPU, IERR);
            return;
        }
        if (got == 0) break;
        bool first_item = true;
        int type = 0;
        double value = 0.0;
        std::string word;
        while (!FIIATL()) {
            // An item of no accepted kind ends the whole record, not just its line, and NEXTID
            // stays blank.
            if (!take_item(kNoText, type, value, word)) {
                NITEMS = static_cast<int>(n);
                return;
            }
            if (n == cap) {
                too_many("GEN_RDMIX", cap, LPU, IERR);
                NITEMS = static_cast<int>(n);
                return;
            }
            if (n < LINES.size()) LINES[n] = RDRCTL.line_count;
            store(n++, type, value, word, ITYPE, VALUES, TEXTS);
            // Here n already counts the item just stored. With a minimum of 3, "A 1 2" followed by
            // a line opening with "B" gives n = 4, so NITEMS is 3 and "B" sits in the fourth slot.
            // With a minimum of 4, "B" would belong to the record.
            if (static_cast<int>(n) > least && !first_line && first_item && type == kMixWord) {
                // A later line that begins with a word starts the next record; its line has been read.
                fit_padded(NEXTID, word);
                NITEMS = static_cast<int>(n) - 1;
                return;
            }
            first_item = false;
        }
        first_line = false;
    }
    NITEMS = static_cast<int>(n);
}

void FNDIDN(std::string_view IDENT, int& NCHAR, std::string_view MODE, int LPU, int& IERR) {
    // Puts the line read last back in front of the reader, so a forward search examines it too.
    FIIBSP();
    FIIPRM(0, 13);
    const bool back = MODE.substr(0, 4) == "Back";
    std::string ident(IDENT.substr(0, std::min<std::size_t>(IDENT.size(), NCHAR > 0 ? NCHAR : 0)));
    ident.resize(static_cast<std::size_t>(NCHAR > 0 ? NCHAR : 0), ' ');
    for (int tries = 0;; ++tries) {
        if (back) {
            if (tries == 5) {
                NCHAR = 0;
                return;
            }
            // Two steps back and one line read move the search up by one line per try.
            FIIBSP();
            FIIBSP();
        }
        const int got = next_line();
        if (got < 0) {
            IERR -= 1;
            if (LPU > 0) {
                unit_write(LPU, "");
                unit_write(LPU, "  *** Unknown identificator: " + std::string(rtrim(IDENT)));
            }
            return;
        }
        if (got == 0) {
            NCHAR = 0;
            return;
        }
        // Sized like the padded identifier, so both sides compare on NCHAR characters: at 4, "AB"
        // matches the item "AB" but not "ABC".
        std::string word(ident.size(), ' ');
        const bool name = FIITKN();
        if (!name && !FIITKT()) continue;
        if (name)
            FIIVLN(word);
        else
            FIIVLT(word);
        if (word == ident) {
            // Steps back over the match so that the caller's next read returns that line.
            FIIBSP();
            return;
        }
    }
}

// Characters after the first N stay as they are, and the freed columns become blanks before them:
// "A   B C" with N = 7 becomes "A B C  ". A leading run also keeps one blank.
void CMPBLK(std::string& TEXT, int N) {
    const std::size_t n = std::min(TEXT.size(), static_cast<std::size_t>(N > 0 ? N : 0));
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        if (TEXT[i] != ' ' || out.empty() || out.back() != ' ') out.push_back(TEXT[i]);
    out.resize(n, ' ');
    TEXT.replace(0, n, out);
}

} // namespace zerin
