#include "platform/units.hpp"
#include "platform/edit.hpp"
#include "platform/unit_records.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace zerin {
namespace {

constexpr int kMaxUnit = 99;

// Bytes read at a time when BACKSPACE looks back for the start of a line.
constexpr long kLookBack = 4096;

struct Unit {
    std::FILE* fp = nullptr;
    bool opened = false;
    bool standard = false; // stdin/stdout/stderr: never closed
    bool scratch = false;
    std::string file; // absolute path
    UnitAccess access = UnitAccess::Sequential;
    UnitForm form = UnitForm::Formatted;
    std::int64_t recl = 0;
    std::int64_t next_rec = 1; // direct access: the record after the last one read or written
    bool last_was_write = false;
    bool unended = false;     // the last line read ended at the end of the file without a line end
    bool read_only = false;   // opened for reading only: every write is refused
    bool memory = false;      // reads bytes held in memory (unit_open_buffer): no file behind it
    void* cookie = nullptr;   // ... the bytes' place, owned by the stream
    int failed = 0;           // errno of the connection's first write failure, 0 none
    bool null_device = false; // connected to the null device: what is written there is gone
    // direct access: the file's size in bytes as this unit knows it (taken at the opening, grown by
    // its writes), and room for one record to be zero-filled before it is written
    std::int64_t size_bytes = 0;
    std::vector<char> record;
};

// The connection table (index = unit; index 0 is standard error for writing) and the write
// failures met so far. Like the C library's own table of open streams it belongs to the process,
// not to one run: forgetting it would lose open files, so no run-state reset clears it.
struct UnitTable {
    std::array<Unit, kMaxUnit + 1> units{};
    std::vector<UnitFailure> failures;
    std::vector<int> bad_units; // unit numbers above 99 written to (each reported once)
    int listing = 0;            // the listing's unit: stray writes go there once it is open (0: none)
    // the line buffer of getline, shared by every unit (a line is copied out before the next read)
    char* line = nullptr;
    std::size_t line_room = 0;
    UnitTable() = default;
    UnitTable(const UnitTable&) = delete;
    UnitTable& operator=(const UnitTable&) = delete;
    UnitTable(UnitTable&& o) noexcept
        : units(o.units), failures(std::move(o.failures)), bad_units(std::move(o.bad_units)), line(o.line),
          line_room(o.line_room) {
        o.line = nullptr;
        o.line_room = 0;
    }
    ~UnitTable() { std::free(line); }
};

// Unit 0, 5 or 6 connected to its standard stream.
Unit standard_unit(int lun) {
    Unit u;
    u.fp = lun == 0 ? stderr : lun == 5 ? stdin : stdout;
    u.opened = u.standard = true;
    return u;
}

UnitTable& state() {
    static UnitTable t = [] {
        UnitTable s;
        for (int lun : {0, 5, 6}) s.units[static_cast<std::size_t>(lun)] = standard_unit(lun);
        return s;
    }();
    return t;
}

std::array<Unit, kMaxUnit + 1>& table() {
    return state().units;
}

// True when ST describes the null device (the character device behind /dev/null).
bool is_null_device(const struct stat& st) {
    static const struct stat null_st = [] {
        struct stat n {};
        if (::stat("/dev/null", &n) != 0) n.st_mode = 0;
        return n;
    }();
    return S_ISCHR(st.st_mode) && S_ISCHR(null_st.st_mode) && st.st_rdev == null_st.st_rdev;
}

// Remembers the first write failure of unit LUN's connection (ERR 0 stands for EIO); returns
// the connection's error.
int note_failure(int lun, Unit& u, int err) {
    if (u.failed != 0) return u.failed;
    u.failed = err != 0 ? err : EIO;
    std::string file = u.file;
    if (u.standard) file = lun == 0 ? "standard error" : lun == 5 ? "standard input" : "standard output";
    state().failures.push_back(UnitFailure{lun, file, u.failed});
    return u.failed;
}

// Status of an output operation whose own result was OK (errno cleared before it): its failure, or
// one that an earlier buffered write left on the stream, is remembered.
int checked(int lun, Unit& u, bool ok) {
    if (ok && !std::ferror(u.fp)) return 0;
    return note_failure(lun, u, errno);
}

// Flushes the output of an open unit, remembering a failure.
int flush_checked(int lun, Unit& u) {
    errno = 0;
    const bool ok = std::fflush(u.fp) == 0;
    return checked(lun, u, ok);
}

std::string trimmed(std::string_view s) {
    std::size_t e = s.find_last_not_of(' ');
    if (e == std::string_view::npos) return {};
    std::size_t b = s.find_first_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

std::string absolute_of(const std::string& path) {
    std::error_code ec;
    auto p = std::filesystem::absolute(path, ec);
    if (ec) return path;
    return p.lexically_normal().string();
}

// The stream unit LUN reads from, opening an existing "fort.N" for reading on a never-opened unit
// (a read never creates a file); unit 0 reads stdin; nullptr for units that cannot be read.
std::FILE* reader(int lun) {
    if (lun == 0) return stdin;
    if (lun < 0 || lun > kMaxUnit) return nullptr;
    Unit& u = table()[lun];
    if (!u.opened) {
        UnitOpen spec;
        spec.file = "fort." + std::to_string(lun);
        spec.status = UnitStatus::Old;
        spec.action = UnitAction::Read;
        if (unit_open(lun, spec) != 0) return nullptr;
    }
    return u.fp;
}

// Remembers a write to unit LUN above 99, which has no connection: once per unit number.
int note_bad_unit(int lun) {
    std::vector<int>& seen = state().bad_units;
    for (int b : seen)
        if (b == lun) return EBADF;
    seen.push_back(lun);
    state().failures.push_back(UnitFailure{lun, "no such unit", EBADF});
    return EBADF;
}

// The unit that a write on LUN (0..99) goes to: LUN itself when it is open, else the listing when
// it is open and sound, else the screen.
int written_unit(int lun) {
    if (table()[lun].opened) return lun;
    const int listing = state().listing;
    const bool to_listing = listing > 0 && listing != lun && table()[listing].opened &&
                            !table()[listing].read_only && table()[listing].failed == 0;
    return to_listing ? listing : 6;
}

// The unit LUN writes to (unit 0 is standard error). A never-opened unit writes to the listing when
// it is open, else to the screen, and LUN becomes the unit written to: a file "fort.N" would hold
// what nobody reads. nullptr with STATUS 0 for a negative unit, whose output is dropped; with
// STATUS the error for a unit above 99, a unit open for reading only or a unit that failed before
// (its writes are not tried again).
Unit* writer(int& lun, int& status) {
    status = 0;
    if (lun < 0) return nullptr;
    if (lun > kMaxUnit) {
        status = note_bad_unit(lun);
        return nullptr;
    }
    lun = written_unit(lun);
    Unit& u = table()[lun];
    if (u.opened && u.read_only && u.failed == 0) note_failure(lun, u, EBADF);
    if (u.failed != 0) {
        status = u.failed;
        return nullptr;
    }
    return &u;
}

// Start of the line that ends at byte offset POS (its line end, when it has one, at POS - 1),
// found by reading back from POS in pieces; 0 for the first line. -1 when the file cannot be read.
long long previous_line_start(std::FILE* fp, long long pos) {
    std::array<char, kLookBack> buf;
    bool own_end = true; // the first byte looked at may be the line's own line end
    for (long long end = pos; end > 0;) {
        const long long begin = end > kLookBack ? end - kLookBack : 0;
        const auto n = static_cast<std::size_t>(end - begin);
        if (std::fseek(fp, static_cast<long>(begin), SEEK_SET) != 0 || std::fread(buf.data(), 1, n, fp) != n)
            return -1;
        for (std::size_t i = n; i-- > 0;) {
            const bool newline = buf[i] == '\n';
            if (own_end) {
                own_end = false;
                if (newline) continue;
            }
            if (newline) return begin + static_cast<long long>(i) + 1;
        }
        end = begin;
    }
    return 0;
}

} // namespace

int unit_open(int lun, const UnitOpen& spec) {
    if (lun < 1 || lun > kMaxUnit) return EBADF;
    Unit& u = table()[lun];
    if (u.opened) unit_close(lun, true);

    std::string path;
    if (spec.status == UnitStatus::Scratch) {
        char tmpl[] = "/tmp/zerin_scratchXXXXXX";
        int fd = mkstemp(tmpl);
        if (fd < 0) return errno;
        ::close(fd);
        path = tmpl;
    } else {
        path = trimmed(spec.file);
        if (path.empty()) path = "fort." + std::to_string(lun);
    }

    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    const bool read_only = spec.action == UnitAction::Read;
    if ((spec.status == UnitStatus::Old || read_only) && !exists) return ENOENT;
    if (spec.status == UnitStatus::New && exists) return EEXIST;
    if (read_only && (spec.status == UnitStatus::Replace || spec.status == UnitStatus::Scratch))
        return EINVAL;

    // A file that cannot be opened as asked is not opened at all: falling back to reading only
    // would lose everything written to it without a word.
    const char* mode = "w+b";
    if (read_only)
        mode = "rb";
    else if (exists && spec.status != UnitStatus::Replace && spec.status != UnitStatus::Scratch)
        mode = "r+b";
    errno = 0;
    std::FILE* fp = std::fopen(path.c_str(), mode);
    if (fp == nullptr) return errno != 0 ? errno : EIO;
    // A directory opens for reading on some systems: it is not a file a unit can be connected to.
    struct stat st {};
    if (::fstat(::fileno(fp), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(fp);
        return EISDIR;
    }

    u = Unit{};
    u.fp = fp;
    u.opened = true;
    u.scratch = spec.status == UnitStatus::Scratch;
    u.read_only = read_only;
    u.file = absolute_of(path);
    u.access = spec.access;
    u.form = spec.form;
    u.recl = spec.recl_bytes;
    u.size_bytes = S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : 0;
    u.null_device = is_null_device(st);
    if (spec.append) std::fseek(fp, 0, SEEK_END);
    return 0;
}

int unit_close(int lun, bool keep) {
    if (lun < 1 || lun > kMaxUnit) return 0;
    Unit& u = table()[lun];
    if (!u.opened) return 0;
    if (u.standard) return u.failed != 0 ? u.failed : flush_checked(lun, u);
    errno = 0;
    const bool had_error = std::ferror(u.fp) != 0;
    const bool closed = std::fclose(u.fp) == 0; // flushes what is left in the buffer
    if (had_error || !closed) note_failure(lun, u, errno);
    const int rc = u.failed;
    if ((!keep || u.scratch) && !u.memory) std::remove(u.file.c_str());
    // the keyboard and the screen come back when a file that took their unit is closed
    u = lun == 5 || lun == 6 ? standard_unit(lun) : Unit{};
    return rc;
}

namespace {

// The bytes a memory unit reads: its stream reads and seeks through these functions, so that one
// stream serves every buffer given to the unit (a new buffer is a new position of the same stream).
struct MemoryBytes {
    const char* data = nullptr;
    std::size_t size = 0, pos = 0;
};

ssize_t memory_read(void* cookie, char* buf, std::size_t n) {
    auto* m = static_cast<MemoryBytes*>(cookie);
    const std::size_t k = std::min(n, m->size - m->pos);
    if (k > 0) std::memcpy(buf, m->data + m->pos, k);
    m->pos += k;
    return static_cast<ssize_t>(k);
}

int memory_seek(void* cookie, off64_t* offset, int whence) {
    auto* m = static_cast<MemoryBytes*>(cookie);
    const off64_t base = whence == SEEK_SET   ? 0
                         : whence == SEEK_CUR ? static_cast<off64_t>(m->pos)
                                              : static_cast<off64_t>(m->size);
    const off64_t to = base + *offset;
    if (to < 0 || to > static_cast<off64_t>(m->size)) return -1;
    m->pos = static_cast<std::size_t>(to);
    *offset = to;
    return 0;
}

int memory_close(void* cookie) {
    delete static_cast<MemoryBytes*>(cookie);
    return 0;
}

} // namespace

int unit_open_buffer(int lun, const void* data, std::size_t size) {
    if (lun < 1 || lun > kMaxUnit) return EBADF;
    Unit& u = table()[lun];
    if (u.opened && u.memory) {
        // the same stream on the new bytes, from their start
        auto* m = static_cast<MemoryBytes*>(u.cookie);
        m->data = static_cast<const char*>(data);
        m->size = size;
        m->pos = 0;
        u.failed = 0; // a new connection starts without the old one's failure
        u.last_was_write = false;
        std::clearerr(u.fp);
        return std::fseek(u.fp, 0, SEEK_SET) == 0 ? 0 : EIO;
    }
    if (u.opened) unit_close(lun, true);
    auto* m = new MemoryBytes{static_cast<const char*>(data), size, 0};
    errno = 0;
    std::FILE* fp =
        ::fopencookie(m, "r", cookie_io_functions_t{memory_read, nullptr, memory_seek, memory_close});
    if (fp == nullptr) {
        delete m;
        return errno != 0 ? errno : EIO;
    }
    u = Unit{};
    u.fp = fp;
    u.opened = true;
    u.read_only = true;
    u.memory = true;
    u.cookie = m;
    return 0;
}

void units_close_all() {
    for (int lun = 1; lun <= kMaxUnit; ++lun) unit_close(lun, true);
    Unit& err = table()[0];
    if (err.failed == 0) flush_checked(0, err);
}

int unit_flush(int lun) {
    if (lun == 0) {
        int rc = 0;
        for (int k = 0; k <= kMaxUnit; ++k) {
            Unit& u = table()[k];
            if (!u.opened || k == 5 || u.failed != 0) continue;
            const int r = flush_checked(k, u);
            if (rc == 0) rc = r;
        }
        return rc;
    }
    if (lun < 1 || lun > kMaxUnit) return 0;
    Unit& u = table()[lun];
    if (!u.opened || (lun == 5 && u.standard)) return 0;
    return u.failed != 0 ? u.failed : flush_checked(lun, u);
}

void unit_set_listing(int lun) {
    state().listing = lun >= 1 && lun <= kMaxUnit ? lun : 0;
}

std::vector<UnitFailure> units_take_failures() {
    std::vector<UnitFailure> out;
    out.swap(state().failures);
    return out;
}

UnitInfo unit_inquire(int lun) {
    UnitInfo info;
    if (lun < 1 || lun > kMaxUnit) return info;
    const Unit& u = table()[lun];
    info.opened = u.opened;
    info.file = u.file;
    info.access = u.access;
    info.form = u.form;
    info.recl_bytes = u.recl;
    info.scratch = u.scratch;
    info.read_only = u.read_only;
    if (u.opened && u.access == UnitAccess::Direct) info.next_record = u.next_rec;
    return info;
}

FileInfo file_inquire(std::string_view path) {
    FileInfo info;
    std::string p = trimmed(path);
    if (p.empty()) return info;
    std::error_code ec;
    info.exists = std::filesystem::exists(p, ec);
    info.full_name = absolute_of(p);
    for (int lun = 1; lun <= kMaxUnit; ++lun) {
        const Unit& u = table()[lun];
        if (u.opened && !u.standard && u.file == info.full_name) {
            info.opened = true;
            info.unit = lun;
            break;
        }
    }
    return info;
}

void keep_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // the lower descriptors are open, so the lowest free one is FD itself
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
}

int unit_open_default(int lun) {
    if (unit_inquire(lun).opened) return 0;
    UnitOpen spec;
    spec.file = "fort." + std::to_string(lun);
    return unit_open(lun, spec);
}

namespace {
// The last line written whose text took a field edited as NaN or an infinity: the count of such
// fields seen at the line before, and the line.
struct NonFiniteLine {
    std::int64_t seen = 0;
    std::string line;
};
NonFiniteLine& nonfinite_line() {
    static NonFiniteLine n;
    return n;
}
} // namespace

std::string last_nonfinite_line() {
    return nonfinite_line().line;
}

namespace {
bool& screen_error_seen() {
    static bool seen = false;
    return seen;
}
} // namespace

bool screen_had_error() {
    return screen_error_seen();
}

int unit_write(int lun, std::string_view line) {
    if (NonFiniteLine& nf = nonfinite_line(); nf.seen != ed::nonfinite_fields()) {
        nf.seen = ed::nonfinite_fields();
        nf.line = line;
    }
    int status = 0;
    Unit* u = writer(lun, status); // LUN becomes the unit written to
    if (u == nullptr) return status;
    if (u->null_device) {
        // The null device takes every line and keeps nothing: reading it gives an end of file and
        // its position stays at 0 whatever was written, so the line is dropped here instead of
        // going through the stream. The unit's state and its error check stay those of a write.
        // The stream's error flag is read without its lock: the unit table is not shared between
        // threads either, so no other thread works on this stream.
        u->last_was_write = true;
        errno = 0;
        return ferror_unlocked(u->fp) ? note_failure(lun, *u, errno) : 0;
    }
    std::FILE* fp = u->fp;
    if (fp == stdout && line.find("ERROR") != std::string_view::npos) screen_error_seen() = true;
    if (!u->standard && !u->last_was_write) std::fseek(fp, 0, SEEK_CUR); // C streams switch from reading here
    u->last_was_write = true;
    errno = 0;
    const bool ok = (line.empty() || std::fwrite(line.data(), 1, line.size(), fp) == line.size()) &&
                    std::fputc('\n', fp) != EOF;
    return checked(lun, *u, ok);
}

void unit_write_lines(int lun, std::initializer_list<std::string> lines) {
    for (const std::string& s : lines) unit_write(lun, s);
}

void listing_write(int lun, std::string_view line) {
    if (lun >= 1) unit_write(lun, line);
}

bool unit_discards(int lun) {
    if (lun < 0 || lun > kMaxUnit) return false;
    const Unit& u = table()[written_unit(lun)];
    return u.opened && u.null_device && !u.read_only && u.failed == 0;
}

bool unit_is_terminal(int lun) {
    if (lun < 0 || lun > kMaxUnit) return false;
    std::FILE* fp = lun == 0 ? stdin : table()[lun].opened ? table()[lun].fp : nullptr;
    if (fp == nullptr) return false;
    const int fd = ::fileno(fp);
    return fd >= 0 && ::isatty(fd) == 1;
}

int unit_write_open(int lun, std::string_view text) {
    int status = 0;
    Unit* u = writer(lun, status); // LUN becomes the unit written to
    if (u == nullptr) return status;
    errno = 0;
    const bool ok = (text.empty() || std::fwrite(text.data(), 1, text.size(), u->fp) == text.size()) &&
                    std::fflush(u->fp) == 0;
    return checked(lun, *u, ok);
}

int unit_read(int lun, std::string& line) {
    line.clear();
    std::FILE* fp = reader(lun);
    if (fp == nullptr) return EBADF;
    if (lun == 6) return EBADF;
    Unit* u = (lun >= 1 && lun <= kMaxUnit) ? &table()[lun] : nullptr;
    if (u != nullptr && u->last_was_write && !u->standard) {
        // the switch from writing flushes what was written
        errno = 0;
        const bool ok = std::fseek(fp, 0, SEEK_CUR) == 0;
        if (u->failed == 0) checked(lun, *u, ok);
    }
    if (u != nullptr) u->last_was_write = false;
    if (lun == 5 || lun == 0) unit_flush(6); // a prompt is on the screen before the answer
    // a whole line at a time (input decks run to millions of lines); NUL bytes are kept
    UnitTable& t = state();
    const ssize_t n = ::getline(&t.line, &t.line_room, fp);
    if (n < 0) return std::ferror(fp) ? EIO : -1;
    line.assign(t.line, static_cast<std::size_t>(n));
    if (u != nullptr) u->unended = line.empty() || line.back() != '\n';
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return 0;
}

bool unit_line_unended(int lun) {
    return lun >= 1 && lun <= kMaxUnit && table()[lun].unended;
}

int unit_rewind(int lun) {
    if (lun < 1 || lun > kMaxUnit) return EBADF;
    Unit& u = table()[lun];
    if (!u.opened || u.standard) return 0;
    if (u.failed == 0) flush_checked(lun, u); // rewind would clear a failure's trace on the stream
    std::rewind(u.fp);
    return 0;
}

std::int64_t unit_position(int lun) {
    if (lun < 1 || lun > kMaxUnit) return -1;
    Unit& u = table()[lun];
    if (!u.opened || u.standard || u.memory || u.null_device) return -1;
    if (u.failed == 0 && u.last_was_write) flush_checked(lun, u);
    const off_t here = ::ftello(u.fp);
    return here < 0 ? -1 : static_cast<std::int64_t>(here);
}

int unit_close_up(int lun, std::int64_t TO, std::int64_t FROM) {
    if (lun < 1 || lun > kMaxUnit) return EBADF;
    Unit& u = table()[lun];
    if (!u.opened || u.standard || u.read_only || u.memory || u.null_device) return 0;
    if (TO < 0 || FROM < TO) return EINVAL;
    if (u.failed == 0) flush_checked(lun, u);
    if (u.failed != 0) return u.failed;
    const int fd = ::fileno(u.fp);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return errno != 0 ? errno : EIO;
    const std::int64_t end = static_cast<std::int64_t>(st.st_size);
    if (FROM > end) return EINVAL;
    // front to back in pieces: the target lies before the source, so no piece is overwritten
    // before it has been moved
    std::vector<char> piece(static_cast<std::size_t>(std::min<std::int64_t>(end - FROM, 1 << 20)) + 1);
    std::int64_t done = 0;
    while (FROM + done < end) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::int64_t>(end - FROM - done, piece.size()));
        const ssize_t got = ::pread(fd, piece.data(), want, static_cast<off_t>(FROM + done));
        if (got <= 0) return got < 0 && errno != 0 ? errno : EIO;
        for (ssize_t put = 0; put < got;) {
            const ssize_t n = ::pwrite(fd, piece.data() + put, static_cast<std::size_t>(got - put),
                                       static_cast<off_t>(TO + done + put));
            if (n < 0) return note_failure(lun, u, errno != 0 ? errno : EIO);
            put += n;
        }
        done += got;
    }
    if (::ftruncate(fd, static_cast<off_t>(TO + done)) != 0) return errno != 0 ? errno : EIO;
    // the stream forgets what it had buffered and goes on at the new end
    if (std::fseek(u.fp, 0, SEEK_END) != 0) return EIO;
    u.size_bytes = TO + done;
    u.last_was_write = false;
    return 0;
}

int unit_backspace(int lun) {
    if (lun < 1 || lun > kMaxUnit) return EBADF;
    Unit& u = table()[lun];
    if (!u.opened || u.standard) return 0;
    if (u.failed == 0) flush_checked(lun, u);
    const long long here = std::ftell(u.fp);
    if (here < 0) return EIO;
    const long long start = previous_line_start(u.fp, here);
    if (start < 0) {
        std::clearerr(u.fp);
        std::fseek(u.fp, static_cast<long>(here), SEEK_SET);
        return EIO;
    }
    u.last_was_write = false;
    return std::fseek(u.fp, static_cast<long>(start), SEEK_SET) == 0 ? 0 : EIO;
}

int unit_read_record(int lun, std::vector<unsigned char>& record) {
    record.clear();
    if (lun < 1 || lun > kMaxUnit) return EBADF;
    Unit& u = table()[lun];
    if (!u.opened || u.standard || u.access != UnitAccess::Sequential || u.form != UnitForm::Unformatted)
        return EBADF;
    std::FILE* fp = u.fp;
    if (u.last_was_write && std::fseek(fp, 0, SEEK_CUR) != 0) return EIO;
    u.last_was_write = false;
    // a length word as the file holds it: 4 bytes, little-endian whatever the machine
    auto marker = [fp](std::uint32_t& n) {
        unsigned char b[4];
        const std::size_t got = std::fread(b, 1, 4, fp);
        n = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        return got;
    };
    std::uint32_t head = 0, tail = 0;
    const std::size_t got = marker(head);
    if (got == 0) return std::ferror(fp) ? EIO : -1;
    if (got < 4) return std::ferror(fp) ? EIO : EBADMSG;
    // The length is checked against what is left of the file before anything is allocated: a
    // damaged length word must not ask for gigabytes. The top bit marks a record split into
    // pieces, which these files never hold.
    const long here = std::ftell(fp);
    struct stat st {};
    if (here < 0 || ::fstat(::fileno(fp), &st) != 0) return EIO;
    if ((head & 0x80000000u) != 0 || static_cast<long long>(head) + 4 > st.st_size - here) return EBADMSG;
    record.resize(head);
    if (head > 0 && std::fread(record.data(), 1, head, fp) != head) {
        record.clear();
        return std::ferror(fp) ? EIO : EBADMSG;
    }
    if (marker(tail) < 4 || tail != head) {
        record.clear();
        return std::ferror(fp) ? EIO : EBADMSG;
    }
    return 0;
}

namespace {

// The descriptor behind a direct-access unit, ready for positioned transfers: output that a
// sequential write left in the stream's buffer goes to the file first, so that the records and the
// stream never disagree. -1 when the stream has no descriptor (bytes in memory).
int direct_descriptor(int lun, Unit& u, int& status) {
    status = 0;
    if (u.last_was_write && u.failed == 0) {
        status = flush_checked(lun, u);
        u.last_was_write = false;
    }
    return ::fileno(u.fp);
}

// Refreshes the unit's idea of its file's size from the file itself (another unit on the same
// file may have written to it). False when the size cannot be taken.
bool refresh_size(Unit& u) {
    struct stat st {};
    if (::fstat(::fileno(u.fp), &st) != 0) return false;
    u.size_bytes = static_cast<std::int64_t>(st.st_size);
    return true;
}

// True for a unit open for direct access with a record length.
bool direct_unit(int lun) {
    if (lun < 1 || lun > kMaxUnit) return false;
    const Unit& u = table()[lun];
    return u.opened && u.access == UnitAccess::Direct && u.recl > 0;
}

// Writes NBYTES (at most NREC record lengths) as the NREC records from REC on of the direct unit
// U, the last record zero-filled after the bytes: one positioned write straight to the file of the
// caller's bytes for the records they fill and a zero-filled copy of a record they fill in part
// (nothing is held back in a buffer). DONE counts the records written whole; a failure is
// remembered and sticky.
int put_records(int lun, Unit& u, std::int64_t rec, const char* bytes, std::size_t nbytes, std::int64_t nrec,
                std::int64_t& done) {
    done = 0;
    if (u.read_only && u.failed == 0) note_failure(lun, u, EBADF);
    if (u.failed != 0) return u.failed;
    int status = 0;
    const int fd = direct_descriptor(lun, u, status);
    if (status != 0) return status;
    if (fd < 0) return note_failure(lun, u, EBADF);
    const auto recl = static_cast<std::size_t>(u.recl);
    const std::size_t whole = nbytes / recl * recl;
    const std::size_t total = static_cast<std::size_t>(nrec) * recl;
    if (whole < total) {
        u.record.assign(recl, 0);
        if (nbytes > whole) std::memcpy(u.record.data(), bytes + whole, nbytes - whole);
    }
    const off_t start = static_cast<off_t>((rec - 1) * u.recl);
    std::size_t put = 0;
    int err = 0;
    while (put < total) {
        iovec iov[2];
        int n = 0;
        if (put < whole) {
            iov[n++] = iovec{const_cast<char*>(bytes + put), whole - put};
            if (whole < total) iov[n++] = iovec{u.record.data(), recl};
        } else {
            iov[n++] = iovec{u.record.data() + (put - whole), total - put};
        }
        errno = 0;
        const ssize_t k = ::pwritev(fd, iov, n, start + static_cast<off_t>(put));
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) {
            err = k < 0 ? errno : 0; // 0 stands for EIO
            break;
        }
        put += static_cast<std::size_t>(k);
    }
    done = static_cast<std::int64_t>(put / recl);
    if (done > 0) {
        u.size_bytes = std::max(u.size_bytes, (rec - 1 + done) * u.recl);
        u.next_rec = rec + done;
    }
    return put < total ? note_failure(lun, u, err) : 0;
}

// Reads NBYTES from the NREC records from REC on of the direct unit U, a record length from each
// (the last one what is left), in one positioned read. -1 when a record lies beyond the end of the
// file: the records before it are read. DONE counts the records read.
int get_records(int lun, Unit& u, std::int64_t rec, char* out, std::size_t nbytes, std::int64_t nrec,
                std::int64_t& done) {
    done = 0;
    int status = 0;
    const int fd = direct_descriptor(lun, u, status);
    if (fd < 0) return EBADF;
    // The records the file holds whole from REC on: the size known from the writes answers most
    // reads; one beyond it asks the file, which another unit may have lengthened.
    const std::int64_t end = (rec - 1 + nrec) * u.recl;
    std::int64_t have = nrec;
    if (end > u.size_bytes && (!refresh_size(u) || end > u.size_bytes))
        have = std::max<std::int64_t>(0, u.size_bytes / u.recl - (rec - 1));
    const std::size_t want = have < nrec ? static_cast<std::size_t>(have * u.recl) : nbytes;
    const off_t start = static_cast<off_t>((rec - 1) * u.recl);
    std::size_t got = 0;
    int rc = have < nrec ? -1 : 0;
    while (got < want) {
        const ssize_t k = ::pread(fd, out + got, want - got, start + static_cast<off_t>(got));
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) { // an error, or the file ended early (shortened by someone else)
            rc = k < 0 ? (errno != 0 ? errno : EIO) : -1;
            break;
        }
        got += static_cast<std::size_t>(k);
    }
    done = got == want ? have : static_cast<std::int64_t>(got) / u.recl;
    if (done > 0) u.next_rec = rec + done;
    return rc;
}

} // namespace

int unit_write_rec(int lun, std::int64_t rec, const void* data, std::size_t nbytes) {
    if (!direct_unit(lun)) return EBADF;
    Unit& u = table()[lun];
    if (rec < 1) return EINVAL;
    if (static_cast<std::int64_t>(nbytes) > u.recl) return EINVAL; // longer than a record
    std::int64_t done = 0;
    return put_records(lun, u, rec, static_cast<const char*>(data), nbytes, 1, done);
}

int unit_read_rec(int lun, std::int64_t rec, void* data, std::size_t nbytes) {
    if (!direct_unit(lun)) return EBADF;
    Unit& u = table()[lun];
    if (rec < 1) return EINVAL;
    if (static_cast<std::int64_t>(nbytes) > u.recl) return EINVAL;
    std::int64_t done = 0;
    return get_records(lun, u, rec, static_cast<char*>(data), nbytes, 1, done);
}

int unit_write_recs(int lun, std::int64_t rec, const void* data, std::size_t nbytes, std::size_t chunk,
                    std::int64_t& done) {
    done = 0;
    if (nbytes == 0) return 0;
    if (chunk == 0) return EINVAL;
    const char* bytes = static_cast<const char*>(data);
    const auto nrec = static_cast<std::int64_t>((nbytes + chunk - 1) / chunk);
    if (direct_unit(lun) && rec >= 1 && static_cast<std::int64_t>(chunk) == table()[lun].recl)
        return put_records(lun, table()[lun], rec, bytes, nbytes, nrec, done);
    // one record at a time, each checked and zero-filled as a single record is
    for (; done < nrec; ++done) {
        const std::size_t off = static_cast<std::size_t>(done) * chunk;
        const int st = unit_write_rec(lun, rec + done, bytes + off, std::min(chunk, nbytes - off));
        if (st != 0) return st;
    }
    return 0;
}

int unit_read_recs(int lun, std::int64_t rec, void* data, std::size_t nbytes, std::size_t chunk,
                   std::int64_t& done) {
    done = 0;
    if (nbytes == 0) return 0;
    if (chunk == 0) return EINVAL;
    char* out = static_cast<char*>(data);
    const auto nrec = static_cast<std::int64_t>((nbytes + chunk - 1) / chunk);
    if (direct_unit(lun) && rec >= 1 && static_cast<std::int64_t>(chunk) == table()[lun].recl)
        return get_records(lun, table()[lun], rec, out, nbytes, nrec, done);
    for (; done < nrec; ++done) {
        const std::size_t off = static_cast<std::size_t>(done) * chunk;
        const int st = unit_read_rec(lun, rec + done, out + off, std::min(chunk, nbytes - off));
        if (st != 0) return st;
    }
    return 0;
}

int unit_free_highest(int except) {
    constexpr int kFixed[] = {73, 88, 89};
    for (int lun = 93; lun >= 70; --lun)
        if (lun != except && std::find(std::begin(kFixed), std::end(kFixed), lun) == std::end(kFixed) &&
            !unit_inquire(lun).opened)
            return lun;
    return 0;
}

std::int64_t unit_record_count(int lun) {
    if (lun < 1 || lun > kMaxUnit) return 0;
    Unit& u = table()[lun];
    if (!u.opened || u.recl <= 0) return 0;
    if (u.last_was_write && u.failed == 0) flush_checked(lun, u);
    if (u.memory || !refresh_size(u)) return 0;
    return u.size_bytes / u.recl;
}

} // namespace zerin
