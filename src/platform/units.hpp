// Numbered units 1 to 99: the program's only way to files, the screen and the keyboard.
//
// Unit 5 is the keyboard (stdin) and unit 6 the screen (stdout), both connected from the start.
// Writing to unit 0 goes to stderr and reading from unit 0 reads stdin; writes to a negative unit
// are dropped. Writing to a unit that is not open goes to the listing once it is open (the unit
// named by unit_set_listing), else to the screen: it never creates a file "fort.N" that nobody
// reads. Reading a unit that was never opened reads an existing "fort.N" and never creates it.
//
// A unit is opened for reading only or for reading and writing, never silently the one in place of
// the other: a file that cannot be opened as asked fails to open. A write to a unit that is open
// for reading only, or to a unit number above 99, is a write failure like a full disk's.
//
// Formatted sequential units hold lines ("records"); direct-access units hold fixed-length records
// numbered from 1. Every routine returns an I/O status: 0 success, -1 end of file (reads), or a
// positive error number (the C library's errno where there is one).
//
// A write failure is sticky: the first failed write, flush or close of a unit's connection is
// remembered with the file name and the error number, and later writes to that connection are not
// tried but return the same error. Output is buffered, so a full disk may show only at a later
// write, a flush or the close. The entry function collects the failures at the end of the run
// (units_take_failures) so that a lost listing never ends as a successful run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zerin {

enum class UnitStatus { Unknown, Old, New, Scratch, Replace };
enum class UnitAccess { Sequential, Direct };
enum class UnitForm { Formatted, Unformatted };
enum class UnitAction { ReadWrite, Read };

/// How a unit is to be opened (the specifiers of an OPEN statement).
struct UnitOpen {
    std::string file;                        // path, used up to its last non-blank; ignored for Scratch
    UnitStatus status = UnitStatus::Unknown; // Old: must exist; New: must not exist
    UnitAccess access = UnitAccess::Sequential;
    UnitForm form = UnitForm::Formatted;
    std::int64_t recl_bytes = 0;               // record length of a direct-access unit, in bytes
    bool blank_zero = false;                   // BLANK='ZERO' (kept for inquiry only)
    bool append = false;                       // sequential: position at the end of an existing file
    UnitAction action = UnitAction::ReadWrite; // Read: the file must exist and is never written
};

/// What is known of a unit.
struct UnitInfo {
    bool opened = false;
    std::string file; // full path of the connected file ("" for stdin/stdout)
    UnitAccess access = UnitAccess::Sequential;
    UnitForm form = UnitForm::Formatted;
    std::int64_t recl_bytes = 0;
    bool scratch = false;
    bool read_only = false;       // opened with UnitAction::Read
    std::int64_t next_record = 0; // direct access: the record after the last one read or written (1 at first)
};

/// A write failure of one unit connection: the first one met on it.
struct UnitFailure {
    int unit = 0;     // unit number (0 = standard error, 6 = standard output)
    std::string file; // full path of the connected file, or "standard output" / "standard error"
    int error = 0;    // the C library's error number
};

/// What is known of a file by name.
struct FileInfo {
    bool exists = false;
    bool opened = false;
    int unit = 0;          // unit it is connected to, 0 if none
    std::string full_name; // absolute path
};

/// Connects unit LUN (1..99) to a file; an open unit is closed first. Returns the I/O status.
int unit_open(int lun, const UnitOpen& spec);
/// Connects unit LUN (1..99) for reading to SIZE bytes at DATA, read in place as a formatted
/// sequential file of those bytes; DATA must stay unchanged until the unit is closed or opened again.
/// A unit connected to bytes already moves to the new bytes (the same stream, nothing allocated).
/// Returns the I/O status.
int unit_open_buffer(int lun, const void* data, std::size_t size);
/// Disconnects unit LUN, keeping the file or deleting it (scratch files are always deleted);
/// returns the connection's write failure, if it had one, or the close's own.
int unit_close(int lun, bool keep = true);
/// Closes every unit and flushes standard output and standard error (the end of every run, normal
/// or aborted); failures are remembered for units_take_failures.
void units_close_all();
/// Flushes the output of unit LUN (0 = all units and standard error); returns its write status.
int unit_flush(int lun);
/// Names the listing's unit (0: none): writes to units that are not open go there while it is open.
void unit_set_listing(int lun);
/// The write failures met since the last call, in the order met, one per unit connection; the
/// list is emptied.
std::vector<UnitFailure> units_take_failures();

/// What is known of unit LUN.
UnitInfo unit_inquire(int lun);
/// A unit for a file kept open beside the program's numbered units: the highest unit from 93 down
/// to 70 that no file holds, passing over the units with a fixed use (73, 88, 89) and EXCEPT; 0
/// when none is free.
int unit_free_highest(int except = 0);
/// What is known of the file PATH (trailing blanks ignored), and the unit it is connected to.
FileInfo file_inquire(std::string_view path);

/// Connects every one of the standard descriptors 0, 1 and 2 that is closed to the null device, so
/// that no file the run opens can take its place and receive what is meant for the screen.
void keep_standard_descriptors();

/// The unit of the screen (standard output).
inline constexpr int kScreenUnit = 6;

/// Writes one line (a newline is added) on a formatted sequential unit.
int unit_write(int lun, std::string_view line);
/// The last line given to unit_write that holds a field edited as NaN or an infinity (ed::E and its
/// kin); empty before any.
std::string last_nonfinite_line();
/// True once a line holding "ERROR" has been written on the screen (standard output).
bool screen_had_error();
/// unit_write of each line in turn.
void unit_write_lines(int lun, std::initializer_list<std::string> lines);
/// unit_write on a listing unit that may be absent: a unit below 1 means no listing, nothing is written.
void listing_write(int lun, std::string_view line);
/// True when a line written on LUN now would be dropped unread: the unit its writes go to is open
/// for writing on the null device and has not failed. Changes nothing. A caller may then skip
/// building its lines, but still writes one (an empty one does) so that the unit's state is that
/// of a write.
bool unit_discards(int lun);
/// Writes text without ending the line (a prompt: the answer follows on the same line).
int unit_write_open(int lun, std::string_view text);
/// Reads one line without its line end (a trailing CR is dropped). 0, -1 at end of file, or error.
int unit_read(int lun, std::string& line);
/// True when the last line unit_read took from LUN ended at the end of the file without a line end
/// (a file cut while it was written, or an editor that left the end off).
bool unit_line_unended(int lun);
/// True when unit LUN is open on a terminal (unit 0 and the keyboard unit 5: standard input is
/// one): someone types its answers. Opens nothing.
bool unit_is_terminal(int lun);
/// Positions a sequential unit at its start.
int unit_rewind(int lun);
/// The byte position in the file of a sequential unit where its next read or write starts (what
/// was written is flushed first); -1 for a unit that is not open or has no file position.
std::int64_t unit_position(int lun);
/// Moves what the file of a sequential unit holds from byte FROM to its end back to byte TO
/// (TO <= FROM) and ends the file there: the bytes from TO to FROM are gone and what followed them
/// closes up. The unit is positioned at the new end. 0, or the error number of the failed move.
int unit_close_up(int lun, std::int64_t TO, std::int64_t FROM);
/// Positions a sequential unit one line back (the line last read or written is read again); at the
/// start of the file it stays there. The line start is found by looking back in the file.
int unit_backspace(int lun);

/// Writes NBYTES (at most the record length; the rest of the record is zero-filled) as record REC.
int unit_write_rec(int lun, std::int64_t rec, const void* data, std::size_t nbytes);
/// Reads the first NBYTES of record REC. A record beyond the end of the file gives -1.
int unit_read_rec(int lun, std::int64_t rec, void* data, std::size_t nbytes);
/// Writes NBYTES as consecutive records from REC on, CHUNK bytes to a record (at most the record
/// length; the last record takes what is left; each record zero-filled after its bytes), with as
/// few transfers as the layout allows (one when CHUNK is the record length). Every record is in the
/// file when the call returns; a failure is that of the first record not written whole, and DONE
/// counts the records written whole before it.
int unit_write_recs(int lun, std::int64_t rec, const void* data, std::size_t nbytes, std::size_t chunk,
                    std::int64_t& done);
/// Reads NBYTES from consecutive records from REC on, CHUNK bytes from each (the last one what is
/// left), in one transfer when CHUNK is the record length. -1 when a record lies beyond the end of
/// the file: the records before it are read, and DONE counts the records read.
int unit_read_recs(int lun, std::int64_t rec, void* data, std::size_t nbytes, std::size_t chunk,
                   std::int64_t& done);
/// Number of whole records in the file of a direct-access unit.
std::int64_t unit_record_count(int lun);

/// Opens unit LUN on the file "fort.LUN" (created or rewritten) unless it is open already: for the
/// units whose messages a mode writes to the run time's default file of that name. 0, or the error
/// of the opening.
int unit_open_default(int lun);

} // namespace zerin
