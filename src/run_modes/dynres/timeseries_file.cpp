/*
 * Writes indexed data blocks to a sectored direct-access file and keeps the index of one file in
 * memory. The shared state TSF holds the header, the directory and one series' table. OPNTSF
 * connects a file and TSFINI lays out an empty one. WTS calls TSFKEY first to load and check the
 * index, then writes the data, the table and the header. CLSTSF makes the library forget the file,
 * so the next TSFKEY reads again. The inquiry and support routines at the end serve these and can
 * be called on their own.
 */
#include "run_modes/dynres/timeseries_file.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/files.hpp"
#include "common/text_utils.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "run_modes/dynres/sector_records.hpp"

namespace zerin {
namespace {

constexpr int kHeaderWords = 25;
constexpr int kDirWords = kTsfMaxSeries;                   // one word per series number
constexpr int kEntryWords = 5;                             // first sector and four block lengths
// With 128-word sectors the 512 directory words fill exactly four sectors, and the 510 words of a
// table take four as well, with two words left over.
constexpr int kTableWords = kEntryWords * kTsfMaxVersions; // 510
constexpr int kNameLength = 64;

// The four characters of TEXT as one word, in byte order.
std::int32_t word_of(const char (&text)[5]) {
    std::int32_t w = 0;
    std::memcpy(&w, text, 4);
    return w;
}

// The inverse of word_of: both copy raw bytes, so a word written and read on the same machine
// gives back its four characters.
std::string text_of(std::int32_t w) {
    std::string s(4, ' ');
    std::memcpy(s.data(), &w, 4);
    return s;
}

// Gives exactly N characters: a longer text is cut, a shorter one filled with blanks. Callers
// depend on the fixed width, as in a name field.
std::string padded(std::string_view s, std::size_t n) {
    std::string t(s.substr(0, std::min(s.size(), n)));
    t.resize(n, ' ');
    return t;
}

// The library's state: one file and one series at a time.
struct TsfState {
    std::int32_t ident[2] = {word_of("TSF "), word_of(" 2.1")};
    int unit = -1;   // current unit, -1 none
    int series = -1; // current series number, -1 none
    // Words in use, by 1-based number: 1 first sector of the directory, 2 and 3 identification, 4
    // and 5 date and time of creation, 6 and 7 date and time of the last write, 21 and 22 first
    // sector and length of the file text, 25 next free sector. Word 1 being zero is what TSFKEY
    // takes as "no directory".
    std::array<std::int32_t, kHeaderWords> header{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    std::array<std::int32_t, kDirWords> dir{};
    std::array<std::int32_t, kTableWords> table{};
    std::string name = padded(" <unknown> ", kNameLength);
};

RunBlock<TsfState> TSF;

// Header words by their 1-based numbers.
std::int32_t& hdr(int k) {
    return TSF->header[static_cast<std::size_t>(k - 1)];
}

std::string current_name() {
    return std::string(TSF->name.substr(0, static_cast<std::size_t>(LENNBL(TSF->name))));
}

// A blank line and the heading of routine NAME's report (MORE follows the name directly).
void heading(int LPU, std::string_view NAME, std::string_view MORE = "") {
    listing_write(LPU, "");
    listing_write(LPU, " *** ERROR *** KESTRUNES.LIBRARY routine: -" + std::string(NAME) + "-" +
                           std::string(MORE));
}

void name_and_unit(int LPU, int LUN, int width) {
    listing_write(LPU, " File name: " + current_name());
    listing_write(LPU, " File unit:" + ed::I(LUN, width));
}

// Report of a failed sector transfer after the heading: the routine (ROUTINE, "-PUTREC-" ...) and
// LABEL, the file, and the transfer report of code ICODE at sector ISEC.
void record_report(int LPU, std::string_view ROUTINE, int LABEL, int LUN, int ISEC, int ICODE) {
    listing_write(LPU, " Error return from QUR-DMS routine......: " + std::string(ROUTINE) + "  at label" +
                           ed::I(LABEL, 4));
    name_and_unit(LPU, LUN, 4);
    listing_write(LPU, "");
    if (LPU > 0) RECERR(LUN, ISEC, LPU, ICODE);
}

// The current date and time codes.
void stamp(std::int32_t& date, std::int32_t& time) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    DATTIM(y, mo, d, h, mi, s);
    date = DATCOD(y, mo, d);
    time = TIMCOD(h, mi, s);
}

// Clears the series table in memory.
void clear_table() {
    TSF->table.fill(0);
}

} // namespace

// K outside 1 to 6 is moved to the nearest end: 0 gives channel 1 and 9 gives channel 6. The view
// refers to static text and stays valid.
std::string_view tsf_channel_name(int K) {
    static constexpr std::string_view kNames[6] = {"Channel - 1 ", "Channel - 2 ", "Channel - 3 ",
                                                   "Channel - 4 ", "Channel - 5 ", "Channel - 6 "};
    return kNames[std::clamp(K, 1, 6) - 1];
}

// Replaces the whole state at once, so nothing of an earlier file survives. OPNTSF and TSFINI both
// start with it; changes held only in memory are lost.
void TSFRST() {
    *TSF = TsfState{};
}

void OPNTSF(int LUN, std::string& NAME, int ISTAT, int LPU, int& IERR) {
    TSFRST();
    IERR = 0;
    const int report = std::abs(LPU);
    // The 80-character copy is what is opened and reported; NAME itself stays as given until the
    // inquiry below succeeds.
    const std::string name80 = padded(NAME, 80);
    // The open takes the name in an 80-character field: a longer name would open another file.
    if (LENNBL(NAME) > 80) {
        IERR = -ENAMETOOLONG;
    } else {
        FILOPN(name80, LUN, ISTAT, 30, 2, 0, 0, 0, report, IERR);
    }
    if (IERR == 0) {
        int lun = LUN, istat = 0;
        std::string found(name80.substr(0, static_cast<std::size_t>(LENNBL(name80))));
        std::string access, form;
        bool exists = false, opened = false;
        int nextrec = 0, recl = 0;
        // The negative print unit asks for failure messages only; a positive one would also list
        // the results of the inquiry.
        GETFIF(lun, found, access, form, exists, opened, nextrec, recl, -report, istat, IERR);
        if (IERR == -1)
            IERR = -990;
        else if (IERR != 0)
            IERR = -std::abs(istat);
        // The inquiry returns the name without its directories, so NAME can lose its path here. A
        // 12-character field "data/run.tsf" comes back as "run.tsf" and five blanks. The field
        // length never changes, and a name too long for it is not taken over.
        if (IERR == 0 && LENNBL(found) <= static_cast<int>(NAME.size())) NAME = padded(found, NAME.size());
        TSF->name = padded(NAME, kNameLength);
    }
    if (IERR == 0) return;
    heading(LPU, "OPNTSF");
    listing_write(LPU, " File name..........:" + name80);
    listing_write(LPU, " Logical file unit..:" + ed::I(LUN, 5));
    listing_write(LPU, " Error flag value...:" + ed::I(IERR, 5));
    // Codes of -900 and above are negated system statuses and get the system error line; the
    // library's own codes, such as -990, lie below and do not.
    if (IERR >= -900 && LPU > 0) ERRFLG(LPU, std::abs(IERR));
    listing_write(LPU, "");
}

// Lays the file out front to back, relying on PUTREC to move sec to the first sector after each
// block. The header takes sector 1, so the directory starts at SECADR(1, 25) = 2 and fills sectors
// 2 to 5. A text of 300 words then takes sectors 6 to 8 and leaves 9 as the next free sector;
// without text it is 6. The header goes last because only then is its word 25 known.
void TSFINI(int LUN, int NTEXT, const std::int32_t* TEXT, int LPU, int& IERR) {
    TSFRST();
    IERR = 0;
    // Names the step in progress for the error report: 10 directory, 20 file text, 30 header.
    int label = 10;
    int sec = SECADR(1, kHeaderWords);
    hdr(1) = sec;
    PUTREC(LUN, sec, TSF->dir.data(), kDirWords, IERR);
    if (IERR == 0 && NTEXT > 0) {
        label = 20;
        hdr(21) = sec;
        hdr(22) = NTEXT;
        PUTREC(LUN, sec, TEXT, NTEXT, IERR);
    }
    if (IERR == 0) {
        label = 30;
        hdr(2) = TSF->ident[0];
        hdr(3) = TSF->ident[1];
        stamp(hdr(4), hdr(5));
        hdr(25) = sec;
        // sec now holds the next free sector, already saved in word 25, and is set back for the
        // header in sector 1.
        sec = 1;
        PUTREC(LUN, sec, TSF->header.data(), kHeaderWords, IERR);
    }
    TSF->unit = LUN;
    if (IERR == 0) return;
    heading(LPU, "TSFINI", "(/-INITSF-)");
    record_report(LPU, "-PUTREC-", label, LUN, sec, IERR);
}

// Looks only at the header in memory and reads nothing, so the header must have been loaded first.
// The file kind is tested before the version: a foreign file gives -1, not a version conflict.
void TSFVER(int LUN, int LPU, int& IERR) {
    IERR = 0;
    if (hdr(2) != TSF->ident[0]) {
        IERR = -1;
        heading(LPU, "TSFVER");
        listing_write(LPU, " The current file is not initialized as a KESTRUNES.TSFile");
        name_and_unit(LPU, LUN, 5);
    } else if (hdr(3) != TSF->ident[1]) {
        IERR = -2;
        heading(LPU, "TSFVER");
        listing_write(LPU, " File version conflict");
        name_and_unit(LPU, LUN, 5);
        listing_write(LPU, " File created as version:" + text_of(hdr(2)) + text_of(hdr(3)));
        listing_write(LPU, " Current file version is:" + text_of(TSF->ident[0]) + text_of(TSF->ident[1]));
    }
}

// Works in two stages: a change of unit reloads header and directory, then the table of ISER is
// fetched if another series is in memory. Sector codes are multiplied by ten, so code 3 becomes 30
// and cannot be confused with 1 for a new series or with -1, -2 and -5. Failures in the first
// stage reset the current unit to -1, which forces a full reload on the next call.
void TSFKEY(int LUN, int ISER, int LPU, int& ISTAT) {
    ISTAT = 0;
    int code = 0, sec = 0, label = 0;
    // A failed read of the header or the directory: the file does not become current, so that the
    // next call reads it again.
    auto read_failed = [&] {
        ISTAT = 10 * code;
        TSF->unit = -1;
        heading(LPU, "TSFKEY");
        record_report(LPU, "-GETREC-", label, LUN, sec, code);
    };
    if (LUN != TSF->unit) {
        // -- another file: its header and directory --
        TSF->unit = LUN;
        TSF->series = -1;
        TSF->name = padded(" <unknown > ", kNameLength);
        // The header in memory belongs to the file before: it is read again or counts as absent.
        TSF->header.fill(0);
        int lun = LUN, istat = 0, e = 0;
        std::string name;
        GETFNM(lun, name, -std::abs(LPU), istat, e);
        bool initialised = false;
        if (e != 0) {
            ISTAT = -5;
            heading(LPU, "TSFKEY");
            listing_write(LPU, " Error in request for file name.");
            name_and_unit(LPU, LUN, 4);
            listing_write(LPU, "");
            listing_write(LPU, " *** Computer error flag =" + ed::I(istat, 5));
            listing_write(LPU, "");
        } else {
            TSF->name = padded(name, kNameLength);
            // The probe keeps a file without a readable first sector, such as an empty one, out of
            // the read error path. Its header stays zero and it is reported below as not
            // initialised.
            if (RECPRB(LUN, 1)) {
                sec = 1;
                label = 11;
                GETREC(LUN, sec, TSF->header.data(), kHeaderWords, code);
                if (code != 0) return read_failed();
                if (hdr(2) != TSF->ident[0] || hdr(3) != TSF->ident[1]) {
                    int ev = 0;
                    TSFVER(LUN, LPU, ev);
                    if (ev != 0) {
                        // A refused file does not become current: a later call (a write) would
                        // otherwise take it for a checked one.
                        ISTAT = ev;
                        TSF->unit = -1;
                        return;
                    }
                }
            }
            if (hdr(1) != 0) {
                sec = hdr(1);
                label = 12;
                GETREC(LUN, sec, TSF->dir.data(), kDirWords, code);
                if (code != 0) return read_failed();
                // The table still holds a series of the previous file; with series at -1 the
                // second stage loads the right one.
                clear_table();
                initialised = true;
            }
        }
        if (!initialised) {
            // -- not a time-series file: the system's answer to a read of its first word --
            std::int32_t word = 0;
            sec = 1;
            GETREC(LUN, sec, &word, 1, code);
            heading(LPU, "TSFKEY");
            listing_write(LPU, " The current file is probably not initialized as a KESTRUNES.TSFile");
            name_and_unit(LPU, LUN, 5);
            listing_write(LPU, "");
            if (LPU > 0) RECERR(LUN, 1, LPU, code);
            // A readable first word would give 0 and let a write go into a file that is no
            // time-series file: it is refused like one that fails the identification.
            if (ISTAT != -5) ISTAT = code != 0 ? 10 * code : -1;
            TSF->unit = -1;
            return;
        }
    }
    // -- the series --
    if (ISER < 1 || ISER > kTsfMaxSeries) {
        TSF->series = -1;
        clear_table();
        return;
    }
    if (ISER == TSF->series) return;
    TSF->series = ISER;
    const int first = TSF->dir[static_cast<std::size_t>(ISER - 1)];
    // Sector 0 does not exist, so a zero directory word marks a series that has no table yet. The
    // resulting status 1 tells WTS to allocate one.
    if (first == 0) {
        ISTAT = 1;
        clear_table();
        return;
    }
    sec = first;
    GETREC(LUN, sec, TSF->table.data(), kTableWords, code);
    if (code != 0) {
        ISTAT = 10 * code;
        // The table may be partly overwritten, so it must not count as loaded; the next call for
        // this series reads it again.
        TSF->series = -1;
        heading(LPU, "TSFKEY");
        record_report(LPU, "-GETREC-", 31, LUN, sec, code);
    }
}

// Checks the numbers before touching the file, since both are used as array indexes below. Data
// blocks are written before the table that points to them, and the header with the new end of the
// file comes last. Keep this order: a failed data write then leaves the table on disk as it was.
void WTS(int LUN, int ISER, int IVER, int NTEXT, int NVAL, float DT, const std::int32_t* TEXT,
         const float* VALUES, int LPU, int& IERR) {
    IERR = 0;
    if (ISER < 1 || ISER > kTsfMaxSeries || IVER < 1 || IVER > kTsfMaxVersions) {
        heading(LPU, "WTS");
        listing_write(LPU, " File name..............: " + current_name());
        listing_write(LPU, " File number............: " + ed::I(LUN, 5));
        if (ISER < 1 || ISER > kTsfMaxSeries) {
            IERR = -3;
            listing_write(LPU, " Illegal series number..: " + ed::I(ISER, 5));
        } else {
            IERR = -4;
            listing_write(LPU, " Series number..........: " + ed::I(ISER, 5));
            listing_write(LPU, " Illegal version number.: " + ed::I(IVER, 5));
        }
        listing_write(LPU, "");
        return;
    }
    int status = 0;
    TSFKEY(LUN, ISER, LPU, status);
    // Status 1 only means that the series is new; every other nonzero status ends the write.
    if (status != 0 && status != 1) {
        IERR = -1;
        heading(LPU, "WTS");
        listing_write(LPU, "");
        return;
    }
    // Set before each transfer and captured by reference, so failed() reports the step that was
    // under way: 71 directory, 121 to 123 the data blocks, 124 table, 125 header.
    int code = 0, label = 0, sec = 0;
    auto failed = [&] {
        IERR = 10 * code;
        heading(LPU, "WTS");
        record_report(LPU, "-PUTREC-/-GETREC-", label, LUN, sec, code);
    };
    // A reference into the directory in memory: assigning it for a new series changes the
    // directory that is written next, and it later gives the sector of the table.
    std::int32_t& slot = TSF->dir[static_cast<std::size_t>(ISER - 1)];
    if (status == 1) {
        // -- a new series: its table at the end of the file --
        slot = hdr(25);
        // Reserves the table's sectors before any data are placed. With 6 as the next free sector,
        // the table gets 6 to 9 and the data start at 10.
        hdr(25) = SECADR(hdr(25), kTableWords);
        sec = hdr(1);
        label = 71;
        PUTREC(LUN, sec, TSF->dir.data(), kDirWords, code);
        if (code != 0) return failed();
    }
    // -- the version's data: in its old place when it fits, else at the end --
    std::int32_t* entry = TSF->table.data() + static_cast<std::ptrdiff_t>(IVER - 1) * kEntryWords;
    // A version never written has four zero lengths and thus size 0, while new data need at least
    // the sector of the time step, so it goes to the end. The size comes from the stored lengths:
    // a version of 12 sectors rewritten with 5 counts as 5 the next time.
    const int old_size = NSECTS(entry[1], entry[2], entry[3], entry[4]);
    const int new_size = NSECTS(0, 2, NTEXT, NVAL);
    // Equal size still fits the old place. When a version moves, its former sectors are not given
    // back; word 25 only grows.
    const bool at_end = new_size > old_size;
    const int first = at_end ? hdr(25) : entry[0];
    const float block1[2] = {DT, 0.0f};
    sec = first;
    label = 121;
    PUTREC(LUN, sec, block1, 2, code);
    if (code == 0) {
        label = 122;
        PUTREC(LUN, sec, TEXT, NTEXT, code);
    }
    if (code == 0) {
        label = 123;
        PUTREC(LUN, sec, VALUES, NVAL, code);
    }
    if (code != 0) return failed();
    // PUTREC has moved sec past the last value. This is kept because sec is reused for the table
    // and the header.
    const int after = sec;
    entry[0] = first;
    // Block 0 has no words, matching the 0 passed to NSECTS above; the 2 is the length of block1.
    entry[1] = 0;
    entry[2] = 2;
    entry[3] = std::max(NTEXT, 0);
    entry[4] = std::max(NVAL, 0);
    sec = slot;
    label = 124;
    PUTREC(LUN, sec, TSF->table.data(), kTableWords, code);
    if (code != 0) return failed();
    // Data rewritten in place do not move the end of the file.
    if (at_end) hdr(25) = after;
    stamp(hdr(6), hdr(7));
    sec = 1;
    label = 125;
    PUTREC(LUN, sec, TSF->header.data(), kHeaderWords, code);
    if (code != 0) return failed();
}

// Drops the current unit and series even when the close fails. Otherwise another file on the same
// unit number would be served from the old header and directory. The rest of the state is left, as
// TSFKEY replaces it on the next load.
void CLSTSF(int LUN, int ISTAT, int LPU, int& IERR) {
    TSF->unit = -1;
    TSF->series = -1;
    int code = 0;
    CLSFIL(LUN, ISTAT, 0, LPU, code);
    IERR = code;
    if (code == 0) return;
    heading(LPU, "CLSTSF");
    name_and_unit(LPU, LUN, 5);
    if (LPU > 0) ERRFLG(LPU, std::abs(code));
}

// -- inquiries --

namespace {

// What an inquiry found of an open unit: access, form, next record and record length.
void unit_details(const UnitInfo& u, std::string& ACCESS, std::string& FORM, int& NEXTREC, int& RECL) {
    ACCESS = padded(u.access == UnitAccess::Direct ? "DIRECT" : "SEQUENTIAL", 12);
    FORM = padded(u.form == UnitForm::Formatted ? "FORMATTED" : "UNFORMATTED", 12);
    NEXTREC = static_cast<int>(std::max<std::int64_t>(u.next_record, 1));
    // Unformatted lengths are returned in 4-byte words, so 512 bytes give 128; formatted ones stay
    // in bytes.
    const std::int64_t recl = u.form == UnitForm::Unformatted ? u.recl_bytes / 4 : u.recl_bytes;
    // Limited before the conversion, so a length beyond the int range becomes the largest int and
    // not a wrapped value.
    RECL = static_cast<int>(std::clamp<std::int64_t>(recl, 0, INT32_MAX));
}

std::string short_name(const std::string& full) {
    return BASNAM(full).substr(0, 255);
}

// The common body of GETFIF (DETAILS true) and GETFNM.
void inquire(std::string_view ROUTINE, int& LUN, std::string& NAME, std::string& ACCESS, std::string& FORM,
             bool& EXISTS, bool& OPENED, int& NEXTREC, int& RECL, int IPRINT, int& ISTAT, int& IERR) {
    ACCESS = std::string(12, ' ');
    FORM = std::string(12, ' ');
    EXISTS = OPENED = false;
    NEXTREC = RECL = ISTAT = IERR = 0;
    const int report = std::abs(IPRINT);
    // A unit number in range takes precedence and NAME is then output only. For a unit that is not
    // open, NAME keeps its content and IERR stays 0, so callers must look at OPENED. To ask by
    // name, pass a LUN outside 1 to 127.
    if (LUN >= 1 && LUN <= 127) {
        const UnitInfo u = unit_inquire(LUN);
        OPENED = u.opened;
        if (u.opened) {
            EXISTS = true;
            NAME = short_name(u.file);
            unit_details(u, ACCESS, FORM, NEXTREC, RECL);
        }
    } else if (LENNBL(NAME) > 0) {
        const FileInfo f = file_inquire(NAME);
        EXISTS = f.exists;
        OPENED = f.opened;
        if (f.exists) {
            NAME = short_name(f.full_name);
            // Only a connected file has a unit to return; for others LUN, ACCESS and FORM stay as
            // they were set.
            if (f.unit > 0) {
                LUN = f.unit;
                unit_details(unit_inquire(f.unit), ACCESS, FORM, NEXTREC, RECL);
            }
        }
    } else {
        IERR = -1;
        listing_write(report, "*** ERROR RETURN FROM ROUTINE -" + std::string(ROUTINE) +
                                  "-, IERR =" + ed::I(IERR, 5));
        listing_write(report, " ILLEGAL INQUIRE TYPE SPECIFICATION:" + ed::I(LUN, 5) + " " + NAME);
        return;
    }
    if (IPRINT > 0) {
        listing_write(report, "    RETURN PARAMETERS FROM ROUTINE -" + std::string(ROUTINE) + "-");
        listing_write(report, "    UNIT    :" + ed::I(LUN, 5));
        listing_write(report, "    NAME    : " + NAME);
        listing_write(report, "    ACCESS  : " + ACCESS);
        listing_write(report, "    FORM    : " + FORM);
        listing_write(report, "    EXISTS  : " + ed::L(EXISTS, 1));
        listing_write(report, "    OPENED  : " + ed::L(OPENED, 1));
        listing_write(report, "    NEXTREC :" + ed::I(NEXTREC, 10));
        listing_write(report, "    RECL    :" + ed::I(RECL, 10));
        listing_write(report, "    IOSTAT  :" + ed::I(ISTAT, 10));
    }
}

} // namespace

void GETFIF(int& LUN, std::string& NAME, std::string& ACCESS, std::string& FORM, bool& EXISTS, bool& OPENED,
            int& NEXTREC, int& RECL, int IPRINT, int& ISTAT, int& IERR) {
    inquire("GETFIF", LUN, NAME, ACCESS, FORM, EXISTS, OPENED, NEXTREC, RECL, IPRINT, ISTAT, IERR);
}

void GETFNM(int& LUN, std::string& NAME, int IPRINT, int& ISTAT, int& IERR) {
    std::string access, form;
    bool exists = false, opened = false;
    int nextrec = 0, recl = 0;
    inquire("GETFNM", LUN, NAME, access, form, exists, opened, nextrec, recl, IPRINT, ISTAT, IERR);
}

// -- support routines --

std::string BASNAM(std::string_view PATH) {
    // Without a slash the whole PATH is returned; a PATH that ends in a slash gives an empty name.
    const std::size_t k = PATH.find_last_of('/');
    return std::string(k == std::string_view::npos ? PATH : PATH.substr(k + 1));
}

void ERRFLG(int LPU, int ICODE) {
    listing_write(LPU, "");
    listing_write(LPU, " *** Computer error flag =" + ed::I(ICODE, 5));
}

// 7 March 2024 gives 240307. The code is a plain number, so leading zeros vanish: the same day in
// 2005 gives 50307.
int DATCOD(int IYEAR, int IMONTH, int IDAY) {
    return (IYEAR % 100) * 10000 + IMONTH * 100 + IDAY;
}

int TIMCOD(int IHOUR, int IMIN, int ISEC) {
    return IHOUR * 10000 + IMIN * 100 + ISEC;
}

// Chains the four blocks from sector 1, each beginning on a new sector, and subtracts the start.
// With 128-word sectors, lengths 0, 2, 300 and 1000 take 0 + 1 + 3 + 8 = 12 sectors.
int NSECTS(int A, int B, int C, int D) {
    return SECADR(SECADR(SECADR(SECADR(1, A), B), C), D) - 1;
}

void IFILL(std::int32_t* IA, int N, int IVAL) {
    if (N > 0) std::fill(IA, IA + N, IVAL);
}

// ISEC is a copy, so the caller's sector number does not move. The word read is discarded and the
// reason for a failure is not passed on.
bool RECPRB(int LUN, int ISEC) {
    std::int32_t word = 0;
    int code = 0;
    GETREC(LUN, ISEC, &word, 1, code);
    return code == 0;
}

int FNBPOS(std::string_view TEXT) {
    return IFNBLK(TEXT);
}

int LNBPOS(std::string_view TEXT) {
    return LENNBL(TEXT);
}

int LSTNBL(std::string_view TEXT) {
    return LNBPOS(TEXT);
}

} // namespace zerin
