#include "workarray/raf_library.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/units.hpp"
#include "workarray/raf_format.hpp"
#include "workarray/raf_messages.hpp"

namespace zerin {
namespace {

constexpr int kMaxFiles = 10;
constexpr int kCacheSize = 10;
constexpr int kScratchUnit = 99;

// Directory blocks written at once when a file is initialised, and the zeros they are written from
// (never written to: the transfer takes a buffer it may fill on a read).
constexpr int kZeroRunBlocks = 128;
std::array<std::int32_t, kZeroRunBlocks * kRafBlockWords> zero_blocks{};

// Transfer codes.
constexpr int kAdvance = 0;
constexpr int kWrite = 1;
constexpr int kRead = 2;
constexpr int kLocate = 3;

struct RafCacheBlock {
    int block = 0;        // directory block number, 0 = empty
    int age = kCacheSize; // 1 = most recently used
    bool modified = false;
    std::array<std::int32_t, kRafBlockWords> words{};
};

// One slot of the open-file table.
struct RafSlot {
    int unit = 0;       // 0 free; negated while the header is not yet written or verified
    std::string header; // the 1024-character header block
    int MFPADR = 0, MFPMAX = 0, MFPCUR = 0, MFPNXT = 0, dead = 0, reserved = 0, D = 0;
    bool can_read = false;
    bool can_write = false;
    int change = 0;        // 0..6: 4 read, 5 written, 6 both since the header was last written
    std::string opened;    // opening stamp, "YYYYMMDD  HHMMSS"
    int writer = 0;        // writer's computer type
    bool reversed = false; // numbers are in the other byte order
    int version = 0;
    std::array<RafCacheBlock, kCacheSize> cache{};
};

// The open-file table and the write counter: a named block that reset_run_state() leaves alone.
// It holds the headers and cached directory blocks of files that are still open, which only
// RAFCLS (or RAFCLA at every exit of the program) may write back and forget; a reset clearing it
// would lose those directories, and one clearing the counter would let RAFCLS skip the write-back.
// RAFINI zeroes the counter as its own part; the message units and the current entry, which RAFINI
// and every operation set anew, are the library's run state (raf_messages.cpp).
struct RafFiles {
    std::int64_t writes = 0;                    // write transfers since RAFINI, over all files
    std::array<RafSlot, kMaxFiles + 1> slots{}; // 1-based
};

RafFiles RAFFIL;

RafSlot& raf_slot(int s) {
    return RAFFIL.slots[static_cast<std::size_t>(s)];
}

// True when the file has changes that only a write-back brings to the disk: modified directory
// blocks, or arrays written or deleted since its header was written.
bool unsaved(const RafSlot& f) {
    if (f.change == 5 || f.change == 6) return true;
    return std::any_of(f.cache.begin(), f.cache.end(), [](const RafCacheBlock& c) { return c.modified; });
}

void set_current_file(int s) {
    RafCurrentEntry& c = raf_current();
    c = RafCurrentEntry{};
    c.slot = s;
    c.unit = s > 0 ? std::abs(raf_slot(s).unit) : 0;
}

// Change state after a transfer of array data.
void record_transfer(RafSlot& f, int code) {
    static constexpr int after_write[7] = {5, 6, 5, 6, 6, 5, 6};
    static constexpr int after_read[7] = {4, 4, 6, 6, 4, 6, 6};
    f.change = code == kWrite ? after_write[f.change] : after_read[f.change];
}

// Turns an FFILE code into the caller's message (1041..1045, or 1035/1036 with the system code).
int ffile_message(int ierr, int code, std::string_view routine) {
    switch (ierr) {
    case -991:
        return RFMESS(1041, routine, 0, "");
    case -992:
        return RFMESS(1042, routine, 0, "");
    case -993:
        return RFMESS(1043, routine, 0, "");
    case -995:
        return RFMESS(1045, routine, 0, "");
    default:
        return RFMESS(code == kWrite ? 1035 : 1036, routine, -ierr, "");
    }
}

// Transfers NWORDS words with FFILE and reports a failure as ROUTINE; returns 0 or the code.
int transfer(int unit, int code, int rec, void* buf, std::int64_t nwords, std::string_view routine) {
    int ierr = 0;
    FFILE(unit, code, rec, buf, static_cast<int>(nwords), ierr);
    return ierr == 0 ? 0 : ffile_message(ierr, code, routine);
}

void free_slot(int s) {
    raf_slot(s) = RafSlot{};
}

std::string name_used(const std::string& name, int unit) {
    std::string n = name;
    const std::size_t b = n.find_first_not_of(' ');
    n = b == std::string::npos ? std::string() : n.substr(b);
    if (n.size() > 255) n.resize(255);
    const std::size_t e = n.find_last_not_of(' ');
    n.resize(e == std::string::npos ? 0 : e + 1);
    if (n.empty()) {
        std::string u = std::to_string(unit % 1000);
        n = "raf" + std::string(3 - u.size(), '0') + u + ".raf";
    }
    return n;
}

void copy_name_back(std::string& NAME, const std::string& used) {
    const std::size_t len = NAME.size();
    NAME = used;
    NAME.resize(len, ' ');
}

// -- finding, opening and verifying files --

int RFFINO(int unit, int& s) {
    for (s = 1; s <= kMaxFiles; ++s)
        if (unit > 0 && raf_slot(s).unit == unit) {
            set_current_file(s);
            return 0;
        }
    s = 0;
    set_current_file(0);
    const int rc = RFMESS(1022, "RFFINO", 0, "");
    RFERET("RFFINO");
    return rc;
}

int RFFIOP(int unit, const std::string& name, UnitStatus status, int& s) {
    s = 0;
    set_current_file(0);
    raf_current().unit = unit; // the file being opened is the subject of the messages
    for (int k = 1; k <= kMaxFiles; ++k)
        if (raf_slot(k).unit != 0 && std::abs(raf_slot(k).unit) == unit) return RFMESS(1037, "RFFIOP", 0, "");
    for (int k = 1; k <= kMaxFiles && s == 0; ++k)
        if (raf_slot(k).unit == 0) s = k;
    if (s == 0) return RFMESS(1038, "RFFIOP", kMaxFiles, "");
    UnitOpen spec;
    spec.file = name;
    spec.status = status;
    spec.access = UnitAccess::Direct;
    spec.form = UnitForm::Unformatted;
    spec.recl_bytes = kRafRecordBytes;
    const int rc = unit_open(unit, spec);
    if (rc != 0) {
        const int code = RFMESS(1034, "RFFIOP", rc, "");
        s = 0;
        return code;
    }
    RafSlot& f = raf_slot(s);
    f = RafSlot{};
    f.unit = -unit;
    f.opened = raf_stamp_now();
    set_current_file(s);
    return 0;
}

// Writes the header text to records 1 and 2.
int write_header(RafSlot& f, std::string_view routine) {
    return transfer(std::abs(f.unit), kWrite, 1, f.header.data(), kRafHeaderBytes / 4, routine);
}

int RFINEW(int s) {
    RafSlot& f = raf_slot(s);
    if (f.unit > 0) return RFMESS(1039, "RFINEW", 0, "");
    const int unit = -f.unit;
    f.header = raf_header_new(f.MFPMAX, f.opened);
    f.MFPADR = 3;
    f.D = static_cast<int>(raf_directory_records(f.MFPMAX));
    f.MFPNXT = 3 + f.D;
    f.MFPCUR = f.dead = f.reserved = 0;
    int rc = write_header(f, "RFPKEY");
    if (rc != 0) {
        RFERET("RFPKEY");
        return rc;
    }
    // The empty directory goes out in runs of blocks, one transfer each: a file of a million arrays
    // has a directory of 15,625 blocks, which block by block took as many system calls.
    for (int b = 0; b < f.D / 2; b += kZeroRunBlocks) {
        const int blocks = std::min(kZeroRunBlocks, f.D / 2 - b);
        rc = transfer(unit, kWrite, 3 + 2 * b, zero_blocks.data(), std::int64_t{blocks} * kRafBlockWords, "RFINEW");
        if (rc != 0) return rc;
    }
    f.can_read = f.can_write = true;
    f.change = 0;
    for (RafCacheBlock& c : f.cache) c = RafCacheBlock{};
    f.writer = kRafOwnType;
    f.reversed = false;
    f.version = kRafVersion;
    f.unit = unit;
    ++RAFFIL.writes;
    return 0;
}

// Reads records 1 and 2 into the header text; returns 0 or FFILE's code (reported as RFGKEY).
int RFGKEY(RafSlot& f) {
    f.header.assign(kRafHeaderBytes, ' ');
    int rec = 1;
    int ierr = 0;
    FFILE(std::abs(f.unit), kRead, rec, f.header.data(), kRafHeaderBytes / 4, ierr);
    if (ierr != 0) ffile_message(ierr, kRead, "RFGKEY");
    return ierr;
}

int RFCVER(RafSlot& f) {
    const int unit = f.unit;
    std::array<std::int32_t, 2 * kRafBlockWords> two{};
    for (int k = 1; k <= f.MFPMAX / kRafEntriesPerBlock - 1; ++k) {
        const int rec = f.MFPADR + 2 * (k - 1);
        int rc = transfer(unit, kRead, rec, two.data(), 2 * kRafBlockWords, "RFCVER");
        if (rc == 0) {
            std::copy(two.begin() + kRafBlockWords + 252, two.end(), two.begin() + 252);
            rc = transfer(unit, kWrite, rec, two.data(), kRafBlockWords, "RFCVER");
        }
        if (rc != 0) return rc;
    }
    raf_header_put_version(f.header, kRafVersion, kRafRevision, kRafRecordBytes);
    f.version = kRafVersion;
    return write_header(f, "RFCVER");
}

int RFIOLD(int s) {
    RafSlot& f = raf_slot(s);
    if (f.unit > 0) return RFMESS(1039, "RFIOLD", 0, "");
    const int unit = -f.unit;
    // -- header text --
    // A file shorter than the header block cannot be of this format (a short text file).
    if (unit_record_count(unit) < 2) return RFMESS(1020, "RFIOLD", 0, "");
    int rc = RFGKEY(f);
    if (rc != 0) return RFMESS(1036, "RFIOLD", -rc, "");
    if (f.header.compare(0, 8, "RADIRA  ") != 0) return RFMESS(1020, "RFIOLD", 0, "");
    RafHeader h;
    rc = raf_header_get_version(f.header, h);
    if (rc != 0) return RFMESS(1064, "RFIOLD", rc, "");
    if (h.version > kRafVersion) return RFMESS(1029, "RFIOLD", 0, std::to_string(h.version));
    f.version = h.version;
    // -- access and numbers --
    rc = raf_header_get_numbers(f.header, h);
    if (rc != 0) return RFMESS(1064, "RFIOLD", rc, "");
    f.can_read = h.read_lock == 0;
    f.can_write = h.write_lock == 0;
    if (h.MFPADR <= 1) return RFMESS(1060, "RFIOLD", h.MFPADR, "");
    if (h.MFPMAX < 1) return RFMESS(1061, "RFIOLD", h.MFPMAX, "");
    if (h.MFPCUR < 0 || h.MFPCUR > h.MFPMAX) return RFMESS(1062, "RFIOLD", h.MFPCUR, "");
    if (h.MFPNXT <= h.MFPADR) return RFMESS(1063, "RFIOLD", h.MFPNXT, "");
    // The directory must lie wholly before the arrays, or entries would be read from array data.
    if (static_cast<std::int64_t>(h.MFPNXT) < h.MFPADR + raf_directory_records(h.MFPMAX))
        return RFMESS(1063, "RFIOLD", h.MFPNXT, "");
    f.MFPADR = h.MFPADR;
    f.MFPMAX = h.MFPMAX;
    f.MFPCUR = h.MFPCUR;
    f.MFPNXT = h.MFPNXT;
    f.dead = h.dead;
    f.reserved = h.reserved;
    f.D = h.D;
    // -- from here on the file counts as open --
    for (RafCacheBlock& c : f.cache) c = RafCacheBlock{};
    f.change = 0;
    f.unit = unit;
    // -- writer type and byte order --
    rc = raf_header_get_writer(f.header, h);
    if (rc != 0) return RFMESS(1064, "RFIOLD", rc, "");
    f.writer = h.writer_type;
    if (!raf_readable(f.writer, f.reversed)) {
        rc = RFMESS(1070, "RFCNVD", 0, raf_type_name(f.writer));
        RFERET("RFIOLD");
        return rc;
    }
    if (f.version == 0) {
        rc = RFCVER(f);
        if (rc != 0) RFERET("RFIOLD");
        return rc;
    }
    return 0;
}

// -- directory entries --

int RFCHKW(const RafSlot& f) {
    if (f.writer == kRafOwnType) return 0;
    return RFMESS(1071, "RFCHKW", 0, raf_type_name(f.writer));
}

// Writes cache position P's block to its two records and clears its flag.
int write_block(RafSlot& f, RafCacheBlock& c, std::string_view routine) {
    int rc = RFCHKW(f);
    if (rc != 0) return rc;
    rc = transfer(f.unit, kWrite, f.MFPADR + 2 * (c.block - 1), c.words.data(), kRafBlockWords, routine);
    if (rc == 0) c.modified = false;
    return rc;
}

int RFSMFP(RafSlot& f, int pos, int block) {
    RafCacheBlock& c = f.cache[static_cast<std::size_t>(pos)];
    if (c.block != 0 && c.modified) {
        const int rc = write_block(f, c, "RFSMFP");
        if (rc != 0) return rc;
    }
    c.block = 0;
    const int rc =
        transfer(f.unit, kRead, f.MFPADR + 2 * (block - 1), c.words.data(), kRafBlockWords, "RFSMFP");
    if (rc != 0) return rc;
    if (f.reversed) raf_reverse_bytes(c.words.data(), kRafBlockWords, 4);
    c.block = block;
    c.modified = false;
    for (RafCacheBlock& o : f.cache) o.age = std::min(o.age + 1, kCacheSize);
    c.age = 1;
    return 0;
}

void copy_entry_to_current(const RafSlot& f) {
    RafCurrentEntry& e = raf_current();
    const RafCacheBlock& c = f.cache[static_cast<std::size_t>(e.cachepos - 1)];
    const std::size_t w = static_cast<std::size_t>(4 * (e.entrypos - 1));
    e.first = c.words[w];
    e.type = c.words[w + 1];
    e.allocated = c.words[w + 2];
    e.count = c.words[w + 3];
}

void store_current_entry(RafSlot& f) {
    const RafCurrentEntry& e = raf_current();
    RafCacheBlock& c = f.cache[static_cast<std::size_t>(e.cachepos - 1)];
    const std::size_t w = static_cast<std::size_t>(4 * (e.entrypos - 1));
    c.words[w] = e.first;
    c.words[w + 1] = e.type;
    c.words[w + 2] = e.allocated;
    c.words[w + 3] = e.count;
    c.modified = true;
}

int RFMFPB(int s, int N) {
    RafSlot& f = raf_slot(s);
    RafCurrentEntry& e = raf_current();
    e = RafCurrentEntry{};
    e.slot = s;
    e.unit = f.unit;
    e.array = N;
    if (N < 1 || N > f.MFPMAX) return RFMESS(1069, "RFMFPB", 0, "");
    const int block = (N - 1) / kRafEntriesPerBlock + 1;
    int pos = -1;
    for (int p = 0; p < kCacheSize; ++p)
        if (f.cache[static_cast<std::size_t>(p)].block == block) pos = p;
    if (pos >= 0) {
        const int age = f.cache[static_cast<std::size_t>(pos)].age;
        for (RafCacheBlock& o : f.cache)
            if (o.age < age) ++o.age;
        f.cache[static_cast<std::size_t>(pos)].age = 1;
    } else {
        for (int p = 0; p < kCacheSize && pos < 0; ++p)
            if (f.cache[static_cast<std::size_t>(p)].age == kCacheSize) pos = p;
        const int rc = RFSMFP(f, pos, block);
        if (rc != 0) {
            RFERET("RFMFPB");
            return rc;
        }
    }
    e.block = block;
    e.cachepos = pos + 1;
    e.entrypos = (N - 1) % kRafEntriesPerBlock + 1;
    copy_entry_to_current(f);
    return 0;
}

// Refuses an allocated entry that cannot be right: its records must lie between the directory
// and MFPNXT, its type must be known and its counts must satisfy 0 <= current <= allocated.
// Directory entries come from a file that may be damaged or come from elsewhere; trusting them
// would read or overwrite other arrays' records.
int RFCKEN(const RafSlot& f) {
    const RafCurrentEntry& e = raf_current();
    if (raf_element_size(e.type) == 0) return RFMESS(1032, "RFCKEN", e.type, "");
    if (e.allocated < 0) return RFMESS(1033, "RFCKEN", e.allocated, "");
    if (e.count < 0 || e.count > e.allocated) return RFMESS(1033, "RFCKEN", e.count, "");
    const std::int64_t nrec = raf_records(e.allocated, e.type);
    if (e.first < 1 || (nrec > 0 && (e.first < f.MFPADR + raf_directory_records(f.MFPMAX) ||
                                     e.first + nrec > static_cast<std::int64_t>(f.MFPNXT))))
        return RFMESS(1030, "RFCKEN", 0, "");
    return 0;
}

void RFALL(RafSlot& f, int type, int n) {
    RafCurrentEntry& e = raf_current();
    e.first = f.MFPNXT;
    e.type = type;
    e.allocated = n;
    e.count = n;
    store_current_entry(f);
    f.MFPNXT += static_cast<int>(raf_records(n, type));
    f.MFPCUR = std::max(f.MFPCUR, e.array);
}

int RFFNFP(int unit, int N, int type, int n, int code, int& s) {
    int rc = RFFINO(unit, s);
    if (rc == 0) rc = RFMFPB(s, N);
    if (rc != 0) {
        RFERET("RFFNFP");
        return rc;
    }
    if (code == kLocate) return 0;
    RafSlot& f = raf_slot(s);
    RafCurrentEntry& e = raf_current();
    // A negative count would allocate a negative number of records and pull MFPNXT back over
    // other arrays.
    if (n < 0) return RFMESS(1033, "RFFNFP", n, "");
    if (e.first == 0) {
        if (code == kRead) return RFMESS(1048, "RFFNFP", 0, "");
        RFALL(f, type, n);
        return 0;
    }
    rc = RFCKEN(f);
    if (rc != 0) {
        RFERET("RFFNFP");
        return rc;
    }
    if (code == kWrite && n > e.allocated) return RFMESS(1027, "RFFNFP", 0, "");
    if (type != e.type) return RFMESS(1025, "RFFNFP", 0, "");
    if (code == kRead) {
        if (n < e.count) return RFMESS(1026, "RFFNFP", 0, "");
        if (n > e.allocated) return RFMESS(1027, "RFFNFP", 0, "");
    } else if (e.count != n) {
        e.count = n;
        store_current_entry(f);
    }
    return 0;
}

// -- array transfers --

// Reals rounded and written per round of a narrowed write: 512 records, 256 KB, small enough to stay
// in the cache between the rounding and the copy into the file.
constexpr int kNarrowChunk = 512 * kRafWordsPerRecord;

void round_to_reals(const double* __restrict wide, int n, float* __restrict work) {
    // in blocks of a fixed length, which the compiler rounds several at a time (each real is
    // rounded on its own all the same), then the rest one by one
    constexpr int kBlock = 8;
    int i = 0;
    for (; i + kBlock <= n; i += kBlock)
        for (int j = 0; j < kBlock; ++j) work[i + j] = static_cast<float>(wide[i + j]);
    for (; i < n; ++i) work[i] = static_cast<float>(wide[i]);
}

// Writes N doubles rounded to reals from record REC on: rounded into WORK and written a round of
// kNarrowChunk reals at a time. Every round ends on a record boundary except the last, so the file
// gets the same records as one transfer of all N reals; on a failure the rounds before are kept.
int put_narrowed(int unit, int rec, const double* wide, int n, float* work, std::string_view routine) {
    for (int i = 0; i < n; i += kNarrowChunk) {
        const int m = std::min(kNarrowChunk, n - i);
        round_to_reals(wide + i, m, work);
        const int rc = transfer(unit, kWrite, rec + i / kRafWordsPerRecord, work, m, routine);
        if (rc != 0) return rc;
    }
    return 0;
}

// Writes N items of DATA as array N of TYPE; with WIDE, DATA is a work buffer of reals and the
// items are the doubles of WIDE rounded to reals.
int put_array(std::string_view routine, int unit, int N, int type, int n, const void* data,
              const double* wide = nullptr) {
    int s = 0;
    int rc = RFFINO(unit, s);
    if (rc == 0) rc = RFCHKW(raf_slot(s));
    if (rc != 0) {
        RFERET(routine);
        return rc;
    }
    if (!raf_slot(s).can_write) return RFMESS(1024, routine, 0, "");
    rc = RFFNFP(unit, N, type, n, kWrite, s);
    if (rc != 0) {
        RFERET(routine);
        return rc;
    }
    RafSlot& f = raf_slot(s);
    const std::int64_t nwords = (static_cast<std::int64_t>(n) * raf_element_size(type) + 3) / 4;
    rc = wide == nullptr
             ? transfer(unit, kWrite, raf_current().first, const_cast<void*>(data), nwords, routine)
             : put_narrowed(unit, raf_current().first, wide, n, static_cast<float*>(const_cast<void*>(data)),
                            routine);
    if (rc != 0) return rc;
    ++RAFFIL.writes;
    record_transfer(f, kWrite);
    return 0;
}

int get_array(std::string_view routine, int unit, int N, int type, int n, void* data) {
    int s = 0;
    int rc = RFFNFP(unit, N, type, n, kRead, s);
    if (rc != 0) {
        RFERET(routine);
        return rc;
    }
    RafSlot& f = raf_slot(s);
    if (!f.can_read && f.can_write) return RFMESS(1023, routine, 0, "");
    const int size = raf_element_size(type);
    const std::int64_t nwords = static_cast<std::int64_t>(n) * size / 4;
    rc = transfer(unit, kRead, raf_current().first, data, nwords, routine);
    if (rc != 0) return rc;
    record_transfer(f, kRead);
    if (f.reversed) raf_reverse_bytes(data, n, size);
    return 0;
}

// -- write-back --

int RFPMFP(RafSlot& f) {
    for (RafCacheBlock& c : f.cache) {
        if (c.block == 0 || !c.modified) continue;
        const int rc = write_block(f, c, "RFPMFP");
        if (rc != 0) return rc;
    }
    ++RAFFIL.writes;
    return 0;
}

int RFPKEY(RafSlot& f) {
    if (f.change == 5 || f.change == 6) f.header.replace(76, 16, f.opened);
    if (f.change == 4 || f.change == 6) f.header.replace(92, 16, f.opened);
    raf_header_put_numbers(f.header, f.MFPADR, f.MFPMAX, f.MFPCUR, f.MFPNXT, f.dead, f.reserved, f.D);
    const int rc = write_header(f, "RFPKEY");
    if (rc != 0) return rc;
    if (f.change > 3) f.change -= 3;
    ++RAFFIL.writes;
    return 0;
}

// Copies record FROM to record TO (a record beyond the end of the file reads as zeros: the
// file may end before the last allocated records, which then have no meaning).
int RFCOBL(int unit, int from, int to) {
    std::array<std::int32_t, kRafWordsPerRecord> buf{};
    const int st = unit_read_rec(unit, from, buf.data(), kRafRecordBytes);
    if (st > 0) return RFMESS(1036, "RFCOBL", st, "");
    const int wt = unit_write_rec(unit, to, buf.data(), kRafRecordBytes);
    if (wt != 0) return RFMESS(1035, "RFCOBL", wt, "");
    // A moved record is a write: RAFCLS then writes the moved arrays' entries back.
    ++RAFFIL.writes;
    return 0;
}

// -- compaction --

int compact(int s) {
    RafSlot& f = raf_slot(s);
    const int unit = f.unit;
    // Entries are checked before anything moves: a damaged entry would tag and move the records
    // of other arrays.
    for (int N = 1; N <= f.MFPCUR; ++N) {
        int rc = RFMFPB(s, N);
        if (rc == 0 && raf_current().first != 0) rc = RFCKEN(f);
        if (rc != 0) return rc;
    }
    // The tags go to a private temporary file: a fixed scratch name in the working directory would
    // let two runs compacting in one directory corrupt each other's files.
    if (unit_inquire(kScratchUnit).opened)
        return RFMESS(1065, "RAFSHR", EBUSY, ""); // never close a unit in use
    UnitOpen spec;
    spec.status = UnitStatus::Scratch;
    spec.access = UnitAccess::Direct;
    spec.form = UnitForm::Unformatted;
    spec.recl_bytes = 4;
    int rc = unit_open(kScratchUnit, spec);
    if (rc != 0) return RFMESS(1065, "RAFSHR", rc, "");

    // The tags are gathered in memory and go to the scratch file in one transfer, and come back from
    // it in one: tag by tag, a file of a million arrays took some hundred thousand system calls.
    std::vector<std::int32_t> tags; // tags[r - 1] describes record r; 0 = never tagged
    auto tag = [&](std::int64_t r, std::int32_t v) {
        if (r > static_cast<std::int64_t>(tags.size())) tags.resize(static_cast<std::size_t>(r), 0);
        tags[static_cast<std::size_t>(r - 1)] = v;
    };
    // -- tag the records in use --
    // The directory's extent follows from the capacity (the blocks are addressed by it).
    const std::int64_t D = raf_directory_records(f.MFPMAX);
    std::int64_t last = f.MFPADR + D - 1;
    tag(1, -1);
    tag(2, -1);
    tag(1, -10);
    for (std::int64_t r = f.MFPADR; r < f.MFPADR + D; ++r) tag(r, -1);
    tag(f.MFPADR, -20);
    for (int N = 1; N <= f.MFPCUR && rc == 0; ++N) {
        rc = RFMFPB(s, N);
        if (rc != 0) break;
        const RafCurrentEntry& e = raf_current();
        const std::int64_t nrec = raf_records(e.allocated, e.type);
        if (e.first == 0 || nrec == 0) continue;
        tag(e.first, N);
        for (std::int64_t r = e.first + 1; r < e.first + nrec; ++r) tag(r, -1);
        last = std::max(last, e.first + nrec - 1);
    }
    if (rc == 0) {
        std::int64_t done = 0;
        const int st = unit_write_recs(kScratchUnit, 1, tags.data(), tags.size() * 4, 4, done);
        if (st != 0) rc = RFMESS(1066, "RAFSHR", st, "");
    }
    if (rc == 0) {
        // records beyond the scratch file's end were never tagged
        tags.assign(static_cast<std::size_t>(last), 0);
        std::int64_t done = 0;
        const int st = unit_read_recs(kScratchUnit, 1, tags.data(), tags.size() * 4, 4, done);
        if (st > 0) rc = RFMESS(1067, "RAFSHR", st, "");
    }
    // -- slide the records in use down --
    std::int64_t target = 0;
    for (std::int64_t r = 1; r <= last && rc == 0; ++r) {
        const std::int32_t t = tags[static_cast<std::size_t>(r - 1)];
        if (t == 0) continue;
        ++target;
        if (target == r) continue;
        rc = RFCOBL(unit, static_cast<int>(r), static_cast<int>(target));
        if (rc != 0) break;
        if (t == -20) f.MFPADR = static_cast<int>(target);
        if (t > 0) {
            rc = RFMFPB(s, t);
            if (rc != 0) break;
            raf_current().first = static_cast<int>(target);
            store_current_entry(f);
        }
    }
    unit_close(kScratchUnit, false);
    if (rc != 0) return rc;
    f.MFPNXT = static_cast<int>(target + 1);
    f.dead = 0;
    return 0;
}

} // namespace

// -- public operations --

void RAFINI(int LPU) {
    RAFFIL.writes = 0;
    RFMINI(LPU);
}

void RAFNEW(int IUNIT, std::string& NAME, std::string_view STATUS, int MAXARR, int& IERR) {
    IERR = 0;
    if (MAXARR <= 0) {
        IERR = RFMESS(1046, "RAFNEW", 0, "");
        return;
    }
    const std::size_t b = STATUS.find_first_not_of(' ');
    const char letter = b == std::string_view::npos ? ' ' : static_cast<char>(std::toupper(STATUS[b]));
    UnitStatus status = UnitStatus::Unknown;
    if (letter == 'N')
        status = UnitStatus::New;
    else if (letter == 'O')
        status = UnitStatus::Old;
    else if (letter != 'U') {
        IERR = RFMESS(1040, "RAFNEW", 0, "");
        return;
    }
    const std::string used = name_used(NAME, IUNIT);
    int s = 0;
    IERR = RFFIOP(IUNIT, used, status, s);
    if (IERR == 0) {
        raf_slot(s).MFPMAX = MAXARR;
        IERR = RFINEW(s);
        if (IERR != 0 && raf_slot(s).unit < 0) {
            unit_close(IUNIT, true); // not yet a library file: give the unit and the slot back
            free_slot(s);
        }
    }
    if (IERR != 0) {
        RFERET("RAFNEW");
        return;
    }
    copy_name_back(NAME, used);
}

void RAFOLD(int IUNIT, std::string& NAME, int& IERR) {
    const std::string used = name_used(NAME, IUNIT);
    int s = 0;
    IERR = RFFIOP(IUNIT, used, UnitStatus::Old, s);
    if (IERR == 0) {
        IERR = RFIOLD(s);
        if (IERR != 0 && raf_slot(s).unit < 0) {
            unit_close(IUNIT, true); // refused before it counted as open: give the unit back
            free_slot(s);
        }
    }
    if (IERR != 0) {
        RFERET("RAFOLD");
        return;
    }
    copy_name_back(NAME, used);
}

void RAFUPD(int IUNIT, int& IERR) {
    int s = 0;
    IERR = RFFINO(IUNIT, s);
    if (IERR == 0) IERR = RFCHKW(raf_slot(s));
    if (IERR == 0) IERR = RFPMFP(raf_slot(s));
    if (IERR == 0) IERR = RFPKEY(raf_slot(s));
    if (IERR != 0) RFERET("RAFUPD");
}

void RAFCLS(int IUNIT, int& IERR) {
    IERR = 0;
    int s = 0;
    for (int k = 1; k <= kMaxFiles && s == 0; ++k)
        if (IUNIT > 0 && raf_slot(k).unit == IUNIT) s = k;
    if (s == 0) return;
    // Unsaved changes are written back even when RAFINI zeroed the counter since (CTLDEF and INIRAF
    // call it while files may be open): skipping them would lose the file's directory.
    if (RAFFIL.writes != 0 || unsaved(raf_slot(s))) {
        RAFUPD(IUNIT, IERR);
        if (IERR != 0) {
            RFERET("RAFCLS");
            return;
        }
    }
    unit_close(IUNIT, true);
    free_slot(s);
}

void RAFCLA(int& IERR) {
    IERR = 0;
    for (int k = 1; k <= kMaxFiles; ++k) {
        const int unit = raf_slot(k).unit;
        if (unit == 0) continue;
        int ierr = 0;
        if (unit > 0) RAFCLS(unit, ierr);
        if (IERR == 0) IERR = ierr;
        if (raf_slot(k).unit != 0) { // refused write-back or never verified: release it anyway
            unit_close(std::abs(unit), true);
            free_slot(k);
        }
    }
}

void RAFPIN(const std::int32_t* IDATA, int N, int IARR, int IUNIT, int& IERR) {
    IERR = put_array("RAFPIN", IUNIT, IARR, 1, N, IDATA);
}

void RAFPRE(const float* RDATA, int N, int IARR, int IUNIT, int& IERR) {
    IERR = put_array("RAFPRE", IUNIT, IARR, 2, N, RDATA);
}

void RAFPDP(const double* DDATA, int N, int IARR, int IUNIT, int& IERR) {
    IERR = put_array("RAFPDP", IUNIT, IARR, 3, N, DDATA);
}

void RAFPDW(const double* DDATA, int N, float* RWORK, int IARR, int IUNIT, int& IERR) {
    IERR = put_array("RAFPDW", IUNIT, IARR, 2, N, RWORK, DDATA);
}

void RAFPCH(const std::string* CHARR, int NCHAR, int IARR, int IUNIT, int& IERR) {
    int s = 0;
    IERR = RFFINO(IUNIT, s);
    if (IERR == 0) IERR = RFCHKW(raf_slot(s));
    if (IERR != 0) {
        RFERET("RAFPCH");
        return;
    }
    if (!raf_slot(s).can_write) {
        IERR = RFMESS(1024, "RAFPCH", 0, "");
        return;
    }
    const std::size_t L = NCHAR > 0 ? CHARR[0].size() : 0;
    const std::int64_t total = static_cast<std::int64_t>(std::max(NCHAR, 0)) * static_cast<std::int64_t>(L);
    IERR = RFFNFP(IUNIT, IARR, 5, static_cast<int>(total), kWrite, s);
    if (IERR != 0) {
        RFERET("RAFPCH");
        return;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(total));
    for (int i = 0; i < NCHAR; ++i) {
        std::string e = CHARR[i].substr(0, L);
        e.resize(L, ' ');
        text += e;
    }
    text.resize(static_cast<std::size_t>(raf_records(total, 5)) * kRafRecordBytes, ' ');
    const int first = raf_current().first;
    std::int64_t written = 0;
    const int st = unit_write_recs(IUNIT, first, text.data(), text.size(), kRafRecordBytes, written);
    if (st != 0) {
        IERR = RFMESS(1035, "RAFPCH", st, "");
        return;
    }
    ++RAFFIL.writes;
    record_transfer(raf_slot(s), kWrite);
}

void RAFGIN(std::int32_t* IDATA, int N, int IARR, int IUNIT, int& IERR) {
    IERR = get_array("RAFGIN", IUNIT, IARR, 1, N, IDATA);
}

void RAFGRE(float* RDATA, int N, int IARR, int IUNIT, int& IERR) {
    IERR = get_array("RAFGRE", IUNIT, IARR, 2, N, RDATA);
}

void RAFGDP(double* DDATA, int N, int IARR, int IUNIT, int& IERR) {
    IERR = get_array("RAFGDP", IUNIT, IARR, 3, N, DDATA);
}

int RAFTYP(int IUNIT, int IARR) {
    int s = 0;
    if (RFFNFP(IUNIT, IARR, 0, 0, kLocate, s) != 0 || raf_current().first == 0) return 0;
    return raf_current().type;
}

int RAFLEN(int IUNIT, int IARR) {
    int s = 0;
    if (RFFNFP(IUNIT, IARR, 0, 0, kLocate, s) != 0 || raf_current().first == 0) return -1;
    return raf_current().count;
}

void RAFGRD(double* DDATA, int N, int IARR, int IUNIT, int& IERR) {
    // an array written with its full doubles (restart data) is read as it was written
    if (RAFTYP(IUNIT, IARR) == 3) {
        IERR = get_array("RAFGRD", IUNIT, IARR, 3, N, DDATA);
        return;
    }
    IERR = get_array("RAFGRD", IUNIT, IARR, 2, N, DDATA);
    if (IERR != 0) return;
    // Widen from the last element to the first: the reals fill the start of the buffer.
    auto* bytes = reinterpret_cast<unsigned char*>(DDATA);
    for (int i = N - 1; i >= 0; --i) {
        float r = 0.0f;
        std::memcpy(&r, bytes + 4 * static_cast<std::size_t>(i), 4);
        const double d = r;
        std::memcpy(bytes + 8 * static_cast<std::size_t>(i), &d, 8);
    }
}

void RAFDEL(int IUNIT, int N1, int N2, int& IERR) {
    int s = 0;
    IERR = RFFINO(IUNIT, s);
    if (IERR != 0) {
        RFERET("RAFDEL");
        return;
    }
    RafSlot& f = raf_slot(s);
    if (N1 < 1 || N1 > N2 || N2 > f.MFPMAX) {
        IERR = RFMESS(1049, "RAFDEL", 0, "");
        return;
    }
    for (int N = N1; N <= N2; ++N) {
        IERR = RFMFPB(s, N);
        if (IERR != 0) break;
        RafCurrentEntry& e = raf_current();
        if (e.first == 0) continue;
        f.dead += static_cast<int>(raf_records(e.allocated, e.type));
        e.first = e.type = e.allocated = e.count = 0;
        store_current_entry(f);
        if (N == f.MFPCUR) {
            while (f.MFPCUR > 0) {
                --f.MFPCUR;
                if (f.MFPCUR == 0) break;
                IERR = RFMFPB(s, f.MFPCUR);
                if (IERR != 0 || raf_current().first != 0) break;
            }
            if (IERR != 0) break;
        }
    }
    if (IERR != 0) {
        RFERET("RAFDEL");
        return;
    }
    // Counted as a write so that RAFCLS writes the cleared entries back.
    ++RAFFIL.writes;
    record_transfer(f, kWrite);
}

void RAFSHR(int IUNIT, int& IERR) {
    int s = 0;
    IERR = RFFINO(IUNIT, s);
    if (IERR == 0 && raf_slot(s).dead == 0) return;
    // Compaction rewrites the file: refused like every other write to another computer's file.
    if (IERR == 0) IERR = RFCHKW(raf_slot(s));
    if (IERR == 0) IERR = compact(s);
    if (IERR != 0) RFERET("RAFSHR");
}

void FFILE(int IUNIT, int ICODE, int& IREC, void* BUF, int NWORDS, int& IERR) {
    IERR = 0;
    if (NWORDS == 0) return;
    if (NWORDS < 0) {
        IERR = -995;
        return;
    }
    if (ICODE != kAdvance) {
        if (IUNIT < 1 || IUNIT > 99) {
            IERR = -991;
            return;
        }
        if (ICODE != kWrite && ICODE != kRead) {
            IERR = -992;
            return;
        }
    }
    if (IREC < 1) {
        IERR = -993;
        return;
    }
    if (ICODE == kAdvance) {
        IREC += (NWORDS + kRafWordsPerRecord - 1) / kRafWordsPerRecord;
        return;
    }
    // The records follow each other in the file: all of them in one transfer. On a failure IREC is
    // the first record not transferred.
    const std::size_t nbytes = static_cast<std::size_t>(NWORDS) * 4;
    std::int64_t done = 0;
    int st = ICODE == kWrite ? unit_write_recs(IUNIT, IREC, BUF, nbytes, kRafRecordBytes, done)
                             : unit_read_recs(IUNIT, IREC, BUF, nbytes, kRafRecordBytes, done);
    IREC += static_cast<int>(done);
    if (st < 0) st = ENODATA; // a record beyond the end of the file
    if (st != 0) IERR = -st;
}

} // namespace zerin
