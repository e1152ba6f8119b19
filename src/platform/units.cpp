#include "platform/units.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace zerin {
namespace {

constexpr int kMaxUnit = 99;

struct Unit {
    std::FILE* fp = nullptr;
    bool opened = false;
    bool standard = false;                  // stdin/stdout/stderr: never closed
    bool scratch = false;
    std::string file;                       // absolute path
    UnitAccess access = UnitAccess::Sequential;
    UnitForm form = UnitForm::Formatted;
    std::int64_t recl = 0;
    std::vector<long long> line_starts;     // offsets of lines read or written, for BACKSPACE
    bool last_was_write = false;
};

std::array<Unit, kMaxUnit + 1>& table() {
    static std::array<Unit, kMaxUnit + 1> units = [] {
        std::array<Unit, kMaxUnit + 1> t{};
        t[5].fp = stdin;
        t[5].opened = t[5].standard = true;
        t[6].fp = stdout;
        t[6].opened = t[6].standard = true;
        return t;
    }();
    return units;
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

// The stream of unit LUN, opening "fort.N" for a never-opened unit; unit 0 is STD0 (stderr for
// writing, stdin for reading); nullptr for units whose traffic is dropped.
std::FILE* connected(int lun, std::FILE* std0) {
    if (lun == 0) return std0;
    if (lun < 0 || lun > kMaxUnit) return nullptr;
    Unit& u = table()[lun];
    if (!u.opened) {
        UnitOpen spec;
        spec.file = "fort." + std::to_string(lun);
        if (unit_open(lun, spec) != 0) return nullptr;
    }
    return u.fp;
}

std::FILE* writer(int lun) { return connected(lun, stderr); }
std::FILE* reader(int lun) { return connected(lun, stdin); }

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
    if (spec.status == UnitStatus::Old && !exists) return ENOENT;
    if (spec.status == UnitStatus::New && exists) return EEXIST;

    const char* mode = nullptr;
    if (spec.status == UnitStatus::Replace || spec.status == UnitStatus::Scratch) {
        mode = "w+b";
    } else if (exists) {
        mode = "r+b";
    } else {
        mode = "w+b";
    }
    std::FILE* fp = std::fopen(path.c_str(), mode);
    if (fp == nullptr && std::strcmp(mode, "r+b") == 0) {
        // A read-only input file is still readable.
        fp = std::fopen(path.c_str(), "rb");
    }
    if (fp == nullptr) return errno != 0 ? errno : EIO;

    u = Unit{};
    u.fp = fp;
    u.opened = true;
    u.scratch = spec.status == UnitStatus::Scratch;
    u.file = absolute_of(path);
    u.access = spec.access;
    u.form = spec.form;
    u.recl = spec.recl_bytes;
    if (spec.append) std::fseek(fp, 0, SEEK_END);
    return 0;
}

int unit_close(int lun, bool keep) {
    if (lun < 1 || lun > kMaxUnit) return 0;
    Unit& u = table()[lun];
    if (!u.opened) return 0;
    if (u.standard) {
        std::fflush(u.fp);
        return 0;
    }
    int rc = std::fclose(u.fp) == 0 ? 0 : EIO;
    if (!keep || u.scratch) std::remove(u.file.c_str());
    u = Unit{};
    return rc;
}

void units_close_all() {
    for (int lun = 1; lun <= kMaxUnit; ++lun) unit_close(lun, true);
    std::fflush(stdout);
    std::fflush(stderr);
}

void unit_flush(int lun) {
    if (lun == 0) {
        for (Unit& u : table())
            if (u.opened) std::fflush(u.fp);
        std::fflush(stderr);
        return;
    }
    if (lun < 1 || lun > kMaxUnit) return;
    Unit& u = table()[lun];
    if (u.opened) std::fflush(u.fp);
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

int unit_write(int lun, std::string_view line) {
    std::FILE* fp = writer(lun);
    if (fp == nullptr) return 0;
    if (lun >= 1 && lun <= kMaxUnit) {
        Unit& u = table()[lun];
        if (!u.standard) {
            if (!u.last_was_write) std::fseek(fp, 0, SEEK_CUR); // C streams switch from reading here
            u.line_starts.push_back(std::ftell(fp));
        }
        u.last_was_write = true;
    }
    if (!line.empty() && std::fwrite(line.data(), 1, line.size(), fp) != line.size()) return EIO;
    if (std::fputc('\n', fp) == EOF) return EIO;
    return 0;
}

int unit_write_open(int lun, std::string_view text) {
    std::FILE* fp = writer(lun);
    if (fp == nullptr) return 0;
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), fp) != text.size()) return EIO;
    std::fflush(fp);
    return 0;
}

int unit_read(int lun, std::string& line) {
    line.clear();
    std::FILE* fp = reader(lun);
    if (fp == nullptr) return EBADF;
    if (lun == 6) return EBADF;
    Unit* u = (lun >= 1 && lun <= kMaxUnit) ? &table()[lun] : nullptr;
    if (u != nullptr && u->last_was_write && !u->standard) std::fseek(fp, 0, SEEK_CUR);
    if (u != nullptr) u->last_was_write = false;
    if (lun == 5 || lun == 0) std::fflush(stdout); // a prompt is on the screen before the answer
    long long start = (u != nullptr && !u->standard) ? std::ftell(fp) : 0;
    int c = std::fgetc(fp);
    if (c == EOF) return std::ferror(fp) ? EIO : -1;
    while (c != EOF && c != '\n') {
        line.push_back(static_cast<char>(c));
        c = std::fgetc(fp);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (u != nullptr && !u->standard) u->line_starts.push_back(start);
    return 0;
}

int unit_rewind(int lun) {
    if (lun < 1 || lun > kMaxUnit) return EBADF;
    Unit& u = table()[lun];
    if (!u.opened || u.standard) return 0;
    std::rewind(u.fp);
    u.line_starts.clear();
    return 0;
}

int unit_backspace(int lun) {
    if (lun < 1 || lun > kMaxUnit) return EBADF;
    Unit& u = table()[lun];
    if (!u.opened || u.standard) return 0;
    if (u.line_starts.empty()) return 0; // at the start already
    long long pos = u.line_starts.back();
    u.line_starts.pop_back();
    std::fflush(u.fp);
    return std::fseek(u.fp, pos, SEEK_SET) == 0 ? 0 : EIO;
}

int unit_write_rec(int lun, std::int64_t rec, const void* data, std::size_t nbytes) {
    if (lun < 1 || lun > kMaxUnit) return EBADF;
    Unit& u = table()[lun];
    if (!u.opened || u.access != UnitAccess::Direct || u.recl <= 0) return EBADF;
    if (rec < 1) return EINVAL;
    if (static_cast<std::int64_t>(nbytes) > u.recl) return EINVAL; // longer than a record
    if (std::fseek(u.fp, static_cast<long>((rec - 1) * u.recl), SEEK_SET) != 0) return EIO;
    if (nbytes > 0 && std::fwrite(data, 1, nbytes, u.fp) != nbytes) return EIO;
    const std::size_t rest = static_cast<std::size_t>(u.recl) - nbytes;
    if (rest > 0) {
        static const std::array<char, 4096> zeros{};
        std::size_t left = rest;
        while (left > 0) {
            std::size_t k = left < zeros.size() ? left : zeros.size();
            if (std::fwrite(zeros.data(), 1, k, u.fp) != k) return EIO;
            left -= k;
        }
    }
    u.last_was_write = true;
    return 0;
}

int unit_read_rec(int lun, std::int64_t rec, void* data, std::size_t nbytes) {
    if (lun < 1 || lun > kMaxUnit) return EBADF;
    Unit& u = table()[lun];
    if (!u.opened || u.access != UnitAccess::Direct || u.recl <= 0) return EBADF;
    if (rec < 1) return EINVAL;
    if (static_cast<std::int64_t>(nbytes) > u.recl) return EINVAL;
    if (rec > unit_record_count(lun)) return -1;
    if (std::fseek(u.fp, static_cast<long>((rec - 1) * u.recl), SEEK_SET) != 0) return EIO;
    if (nbytes > 0 && std::fread(data, 1, nbytes, u.fp) != nbytes) return std::ferror(u.fp) ? EIO : -1;
    u.last_was_write = false;
    return 0;
}

std::int64_t unit_record_count(int lun) {
    if (lun < 1 || lun > kMaxUnit) return 0;
    Unit& u = table()[lun];
    if (!u.opened || u.recl <= 0) return 0;
    std::fflush(u.fp);
    long here = std::ftell(u.fp);
    std::fseek(u.fp, 0, SEEK_END);
    long end = std::ftell(u.fp);
    std::fseek(u.fp, here, SEEK_SET);
    return end / u.recl;
}

} // namespace zerin
