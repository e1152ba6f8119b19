/*
 * Turns the facts of a random-access file into its fixed-offset text header and back, and does the
 * record arithmetic that places directory and arrays. A new header is one blank string into which
 * each number is edited at its own offset, and the decoders read the same offsets, so both sides
 * must change together. Decoding stops at the first bad field and hands back an errno-style code.
 * No state is kept here: callers hold the header text and the decoded numbers.
 */
#include "workarray/raf_format.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>

#include "platform/edit.hpp"
#include "platform/system.hpp"

namespace zerin {

// Files are written in the byte order of computer type 14 (little-endian) without conversion.
static_assert(std::endian::native == std::endian::little, "RADIRA files are written little-endian");

namespace {

// Class 0 marks a type whose files are refused, unless its code is this system's own.
struct ComputerType {
    const char* name;
    int byte_class; // 0 none, 1 little-endian, 2 big-endian
};

// Computer types 1 to 15 by code.
constexpr std::array<ComputerType, 16> kComputerTypes = {{
    {"", 0},
    {"", 0},
    {"", 0},
    {"", 0},
    {"Apollo / UNIX", 0},
    {"DECstation / Ultrix", 1},
    {"VAXstation / Ultrix", 0},
    {"HP MC-68xxx / HP-UX", 0},
    {"HP PA-Risc / HP-UX", 2},
    {"CRAY / Unicos", 0},
    {"IBM Powerstation / AIX", 0},
    {"Sun SPARC / SunOS", 0},
    {"Silicon Graphics / IRIX", 2},
    {"CRAY T3E / UnicosMk", 0},
    {"PC i386 / Windows", 1},
    {"LINUX i386", 1},
}};

// Overwrites w characters in place; the fields behind keep their offsets only while the edited
// text is exactly w long.
void put_field(std::string& hdr, std::size_t offset, std::int64_t v, int w) {
    hdr.replace(offset, static_cast<std::size_t>(w), ed::I(v, w));
}

int get_field(std::string_view hdr, std::size_t offset, std::size_t w, int& v) {
    // A header cut short is an error here, before substr could throw or return a shortened field.
    if (hdr.size() < offset + w) return EINVAL;
    return raf_decode_int(hdr.substr(offset, w), v);
}

} // namespace

int raf_element_size(int type) {
    switch (type) {
    case 1:
    case 2:
    case 4:
        return 4;
    case 3:
        return 8;
    case 5:
        return 1;
    default:
        return 0;
    }
}

std::int64_t raf_records(std::int64_t count, int type) {
    const std::int64_t bytes = count * raf_element_size(type);
    if (bytes <= 0) return 0;
    // Rounds up to whole records: 100 doubles are 800 bytes, (800 + 511) / 512 = 2 records.
    return (bytes + kRafRecordBytes - 1) / kRafRecordBytes;
}

std::int64_t raf_directory_records(std::int64_t MFPMAX) {
    if (MFPMAX <= 0) return 0;
    // Capacity 65 needs (65 + 63) / 64 = 2 blocks, hence 4 records.
    return 2 * ((MFPMAX + kRafEntriesPerBlock - 1) / kRafEntriesPerBlock);
}

std::string raf_type_name(int code) {
    std::string name = (code >= 1 && code <= 15) ? kComputerTypes[static_cast<std::size_t>(code)].name : "";
    name.resize(40, ' ');
    return name;
}

int raf_byte_class(int code) {
    return (code >= 1 && code <= 15) ? kComputerTypes[static_cast<std::size_t>(code)].byte_class : 0;
}

bool raf_readable(int code, bool& reversed) {
    reversed = false;
    if (code == kRafOwnType) return true;
    const int own = raf_byte_class(kRafOwnType);
    const int other = raf_byte_class(code);
    if (other == 0) return false;
    // Code 12 has class 2 against our 1, so its numbers are reversed; code 5 shares class 1 and is
    // read as it stands.
    reversed = other != own;
    return true;
}

std::string raf_header_new(int MFPMAX, std::string_view CREATED) {
    // Starting from blanks matters: a number field left unwritten decodes as 0.
    std::string hdr(kRafHeaderBytes, ' ');
    hdr.replace(0, 8, "RADIRA  ");
    raf_header_put_version(hdr, kRafVersion, kRafRevision, kRafRecordBytes);
    hdr.replace(16, 40, raf_type_name(kRafOwnType));
    put_field(hdr, 56, kRafOwnType, 4);
    std::string created(CREATED.substr(0, 16));
    created.resize(16, ' ');
    hdr.replace(60, 16, created);
    // Placeholders for the last-write and last-read stamps, which RFPKEY later replaces with the
    // opening stamp.
    hdr.replace(76, 16, "  000000  000000");
    hdr.replace(92, 16, "  000000  000000");
    put_field(hdr, 108, 0, 4);
    put_field(hdr, 112, 0, 4);
    const int D = static_cast<int>(raf_directory_records(MFPMAX));
    // The directory starts at record 3, behind the two header records, and arrays follow it:
    // capacity 100 gives D = 4 and a first free record of 7.
    raf_header_put_numbers(hdr, 3, MFPMAX, 0, 3 + D, 0, 0, D);
    return hdr;
}

void raf_header_put_numbers(std::string& HDR, int MFPADR, int MFPMAX, int MFPCUR, int MFPNXT, int dead,
                            int reserved, int D) {
    put_field(HDR, 116, MFPADR, 8);
    put_field(HDR, 124, MFPMAX, 8);
    put_field(HDR, 132, MFPCUR, 8);
    put_field(HDR, 140, MFPNXT, 8);
    put_field(HDR, 148, dead, 8);
    put_field(HDR, 156, reserved, 4);
    put_field(HDR, 160, D, 8);
}

void raf_header_put_version(std::string& HDR, int version, int revision, int recl) {
    put_field(HDR, 8, version, 4);
    put_field(HDR, 12, revision, 4);
    put_field(HDR, 168, recl, 8);
}

int raf_header_get_version(std::string_view HDR, RafHeader& H) {
    H.ident = std::string(HDR.substr(0, std::min<std::size_t>(8, HDR.size())));
    int rc = get_field(HDR, 8, 4, H.version);
    if (rc == 0) rc = get_field(HDR, 12, 4, H.revision);
    return rc;
}

// Fields decoded before a failure stay set in H, so the numbers count only when 0 is returned.
int raf_header_get_numbers(std::string_view HDR, RafHeader& H) {
    int rc = get_field(HDR, 108, 4, H.read_lock);
    if (rc == 0) rc = get_field(HDR, 112, 4, H.write_lock);
    if (rc == 0) rc = get_field(HDR, 116, 8, H.MFPADR);
    if (rc == 0) rc = get_field(HDR, 124, 8, H.MFPMAX);
    if (rc == 0) rc = get_field(HDR, 132, 8, H.MFPCUR);
    if (rc == 0) rc = get_field(HDR, 140, 8, H.MFPNXT);
    if (rc == 0) rc = get_field(HDR, 148, 8, H.dead);
    if (rc == 0) rc = get_field(HDR, 156, 4, H.reserved);
    if (rc == 0) rc = get_field(HDR, 160, 8, H.D);
    return rc;
}

int raf_header_get_writer(std::string_view HDR, RafHeader& H) {
    return get_field(HDR, 56, 4, H.writer_type);
}

// Accepts blanks, an optional sign, digits, then blanks: "  -12 " gives -12, while "1 2" and a
// lone "-" give EINVAL. After an error value is 0.
int raf_decode_int(std::string_view field, int& value) {
    std::size_t i = 0;
    const std::size_t n = field.size();
    while (i < n && field[i] == ' ') ++i;
    value = 0;
    if (i == n) return 0; // an all-blank field reads as zero
    bool negative = false;
    if (field[i] == '+' || field[i] == '-') {
        negative = field[i] == '-';
        ++i;
    }
    std::int64_t v = 0;
    bool digits = false;
    for (; i < n && field[i] != ' '; ++i) {
        if (field[i] < '0' || field[i] > '9') return EINVAL;
        v = 10 * v + (field[i] - '0');
        // Testing after each digit keeps v far from 64-bit overflow; the limit is the same for
        // both signs, so -2147483648 is refused too.
        if (v > 2147483647LL) return ERANGE;
        digits = true;
    }
    for (; i < n; ++i)
        if (field[i] != ' ') return EINVAL; // blanks inside a number
    if (!digits) return EINVAL;
    value = static_cast<int>(negative ? -v : v);
    return 0;
}

std::string raf_stamp_now() {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    local_datetime(y, mo, d, h, mi, s);
    return ed::I(y, 4, 4) + ed::I(mo, 2, 2) + ed::I(d, 2, 2) + "  " + ed::I(h, 2, 2) + ed::I(mi, 2, 2) +
           ed::I(s, 2, 2);
}

// Each element is reversed as a unit, so a double needs size 8; two reversals of 4 would leave its
// halves swapped.
void raf_reverse_bytes(void* data, std::int64_t n, int size) {
    auto* p = static_cast<unsigned char*>(data);
    for (std::int64_t i = 0; i < n; ++i, p += size) std::reverse(p, p + size);
}

} // namespace zerin
