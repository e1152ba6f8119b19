// Test helpers: a small work space aligned for doubles and a unit connected to a temporary file
// whose lines can be read back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/units.hpp"
#include "workarray/array_names.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"

namespace zerin::testing {

/// A work space of NWORDS 32-bit words, aligned for doubles.
struct WorkSpace {
    explicit WorkSpace(int nwords = 200000) : block(static_cast<std::size_t>(nwords + 1) / 2), n(nwords) {}
    std::int32_t* IW() { return reinterpret_cast<std::int32_t*>(block.data()); }
    double* RW() { return block.data(); }
    std::vector<double> block;
    int n;
};

/// True when one of LINES is S.
inline bool contains(const std::vector<std::string>& lines, const std::string& s) {
    for (const auto& l : lines)
        if (l == s) return true;
    return false;
}

/// Unit LUN connected to a fresh temporary file for the life of the object.
class Listing {
public:
    explicit Listing(int lun) : lun_(lun) {
        char name[] = "/tmp/zerin_listing_XXXXXX";
        int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        path_ = name;
        UnitOpen spec;
        spec.file = path_;
        unit_open(lun_, spec);
    }
    ~Listing() {
        unit_close(lun_, false);
        std::remove(path_.c_str());
    }
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;

    /// Every line written so far.
    std::vector<std::string> lines() const {
        unit_flush(lun_);
        std::ifstream in(path_);
        std::vector<std::string> out;
        std::string line;
        while (std::getline(in, line)) out.push_back(line);
        return out;
    }
    /// Everything written so far, lines joined with "\n".
    std::string text() const {
        std::string t;
        for (const auto& l : lines()) t += l + "\n";
        return t;
    }
    const std::string& path() const { return path_; }
    int lun() const { return lun_; }

private:
    int lun_;
    std::string path_;
};

/// A main work array of 200,000 words: 1000 entries, no-clear switch on, the predefined list,
/// messages on unit LPU.
template <int LPU> struct MainWorkArray : ::testing::Test {
    WorkSpace ws{200000};
    Listing out{LPU};
    int ierr = 0;
    void SetUp() override {
        DMSOPN(ws.IW(), ws.n, -1000, 0, LPU, ierr);
        ARINIT(ws.IW(), ARRAY_NAME_LIST(), 8, 480, 0, LPU, ierr);
        ASSERT_EQ(ierr, 0);
    }
    /// Books NAME and returns its position.
    int book(const char* name, int len, const char* cls, const char* type) {
        int pos = 0;
        ARBOOK(ws.IW(), name, pos, len, cls, type, LPU, ierr);
        return pos;
    }
};

} // namespace zerin::testing
