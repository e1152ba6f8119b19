// Numbered units 1 to 99: the program's only way to files, the screen and the keyboard.
//
// Unit 5 is the keyboard (stdin) and unit 6 the screen (stdout), both connected from the start.
// Writing to unit 0 goes to stderr and reading from unit 0 reads stdin; writes to a negative unit
// are dropped. Writing to a unit that was never opened creates the file "fort.N" (N the unit).
//
// Formatted sequential units hold lines ("records"); direct-access units hold fixed-length records
// numbered from 1. Every routine returns an I/O status: 0 success, -1 end of file (reads), or a
// positive error number (the C library's errno where there is one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zerin {

enum class UnitStatus { Unknown, Old, New, Scratch, Replace };
enum class UnitAccess { Sequential, Direct };
enum class UnitForm { Formatted, Unformatted };

/// How a unit is to be opened (the specifiers of an OPEN statement).
struct UnitOpen {
    std::string file;                            // path, used up to its last non-blank; ignored for Scratch
    UnitStatus status = UnitStatus::Unknown;     // Old: must exist; New: must not exist
    UnitAccess access = UnitAccess::Sequential;
    UnitForm form = UnitForm::Formatted;
    std::int64_t recl_bytes = 0;                 // record length of a direct-access unit, in bytes
    bool blank_zero = false;                     // BLANK='ZERO' (kept for inquiry only)
    bool append = false;                         // sequential: position at the end of an existing file
};

/// What is known of a unit.
struct UnitInfo {
    bool opened = false;
    std::string file;                            // full path of the connected file ("" for stdin/stdout)
    UnitAccess access = UnitAccess::Sequential;
    UnitForm form = UnitForm::Formatted;
    std::int64_t recl_bytes = 0;
    bool scratch = false;
};

/// What is known of a file by name.
struct FileInfo {
    bool exists = false;
    bool opened = false;
    int unit = 0;                                // unit it is connected to, 0 if none
    std::string full_name;                       // absolute path
};

/// Connects unit LUN (1..99) to a file; an open unit is closed first. Returns the I/O status.
int unit_open(int lun, const UnitOpen& spec);
/// Disconnects unit LUN, keeping the file or deleting it (scratch files are always deleted).
int unit_close(int lun, bool keep = true);
/// Closes every unit, flushing all output (the end of every run, normal or aborted).
void units_close_all();
/// Flushes the output of unit LUN (0 = all units).
void unit_flush(int lun);

UnitInfo unit_inquire(int lun);
FileInfo file_inquire(std::string_view path);

/// Writes one line (a newline is added) on a formatted sequential unit.
int unit_write(int lun, std::string_view line);
/// Writes text without ending the line (a prompt: the answer follows on the same line).
int unit_write_open(int lun, std::string_view text);
/// Reads one line without its line end (a trailing CR is dropped). 0, -1 at end of file, or error.
int unit_read(int lun, std::string& line);
/// Positions a sequential unit at its start.
int unit_rewind(int lun);
/// Positions a sequential unit one line back (the line last read or written is read again).
int unit_backspace(int lun);

/// Writes NBYTES (at most the record length; the rest of the record is zero-filled) as record REC.
int unit_write_rec(int lun, std::int64_t rec, const void* data, std::size_t nbytes);
/// Reads the first NBYTES of record REC. A record beyond the end of the file gives -1.
int unit_read_rec(int lun, std::int64_t rec, void* data, std::size_t nbytes);
/// Number of whole records in the file of a direct-access unit.
std::int64_t unit_record_count(int lun);

} // namespace zerin
