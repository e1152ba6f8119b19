// Layout on disk of RADIRA random-access files: 512-byte records, a 1024-character text header,
// directory blocks of 64 four-word entries, typed array data, writer computer types and byte order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zerin {

constexpr int kRafWordsPerRecord = 128; // 4-byte words per record
constexpr int kRafRecordBytes = 512;    // bytes per record
constexpr int kRafHeaderBytes = 1024;   // header block: records 1 and 2
constexpr int kRafBlockWords = 256;     // directory block: two records
constexpr int kRafEntriesPerBlock = 64; // four-word entries per directory block
constexpr int kRafVersion = 2;          // format version written
constexpr int kRafRevision = 1;         // format revision written
constexpr int kRafOwnType = 14;         // computer type code of this system
constexpr int kRafNoValue = -12345;     // no-value marker, printed as "<UNKNOWN>"

/// Element size in bytes of data type code TYPE (1 integer, 2 real, 3 double, 4 reserved,
/// 5 character); 0 for an unknown code.
int raf_element_size(int type);

/// Whole records owned by COUNT elements of data type TYPE (0 for an unknown type).
std::int64_t raf_records(std::int64_t count, int type);

/// Directory records of a file of capacity MFPMAX: two per started block of 64 entries.
std::int64_t raf_directory_records(std::int64_t MFPMAX);

/// Name of computer type CODE, 40 characters blank-padded (blank for unused or unknown codes).
std::string raf_type_name(int code);

/// Byte-order class of computer type CODE: 0 none, 1 little-endian, 2 big-endian.
int raf_byte_class(int code);

/// Whether this system can read a file of writer type CODE; REVERSED tells whether every
/// numeric element must be byte-reversed.
bool raf_readable(int code, bool& reversed);

/// Decoded contents of a header block.
struct RafHeader {
    std::string ident; // "RADIRA  " for a file of this format
    int version = 0;
    int revision = 0;
    int writer_type = 0;
    int read_lock = 0;  // 0 = not locked
    int write_lock = 0; // 0 = not locked
    int MFPADR = 0;     // first directory record
    int MFPMAX = 0;     // capacity
    int MFPCUR = 0;     // highest allocated array number
    int MFPNXT = 0;     // record of the next array
    int dead = 0;       // records of deleted arrays not yet reclaimed
    int reserved = 0;
    int D = 0; // directory records
};

/// The 1024-character header of a new, empty file of capacity MFPMAX created at stamp CREATED.
std::string raf_header_new(int MFPMAX, std::string_view CREATED);

/// Rewrites the number fields of offsets 116 to 167 of header HDR (the record length stays).
void raf_header_put_numbers(std::string& HDR, int MFPADR, int MFPMAX, int MFPCUR, int MFPNXT, int dead,
                            int reserved, int D);

/// Writes version and revision into offsets 8 to 15 and the record length into 168 to 175.
void raf_header_put_version(std::string& HDR, int version, int revision, int recl);

/// Decodes the version fields (offsets 8 and 12); returns 0 or the decoder's error code.
int raf_header_get_version(std::string_view HDR, RafHeader& H);

/// Decodes the lock flags and the seven numbers from offset 116 (the record length, absent from
/// version-0 files, is not read); returns 0 or the decoder's error code.
int raf_header_get_numbers(std::string_view HDR, RafHeader& H);

/// Decodes the writer type at offset 56; returns 0 or the decoder's error code.
int raf_header_get_writer(std::string_view HDR, RafHeader& H);

/// Reads a right-justified decimal integer field (all blanks read as 0); returns 0 or an error code.
int raf_decode_int(std::string_view field, int& value);

/// The current date and time as "YYYYMMDD  HHMMSS" (16 characters).
std::string raf_stamp_now();

/// Reverses the bytes of N consecutive elements of SIZE bytes (4 or 8) in place.
void raf_reverse_bytes(void* data, std::int64_t n, int size);

} // namespace zerin
