// A record store built in memory for the control-record and counting tests, and capture of the
// listing and screen units.
#pragma once

#include "driver/control_blocks.hpp"
#include "input/counting.hpp"
#include "platform/units.hpp"
#include "workarray/array_names.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

#include "../support/record_store_util.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zerin::test {

using Store = RecordStoreBuilder;

/// Structure record of the analysis (1810 words, open option).
struct Mstru {
    std::vector<std::int32_t> w = std::vector<std::int32_t>(1810, 0);
    Mstru() {
        int ierr = 0;
        STROPN(w.data(), 1810, 1, 1, 0, ierr);
    }
    int geti(const char* n) {
        int e = 0;
        return GTSTRU(w.data(), n, 0, e);
    }
    double getr(const char* n) {
        int e = 0;
        return GTTSTR(w.data(), n, 0, e);
    }
    void put(const char* n, int v) {
        int e = 0;
        PTSTRU(w.data(), n, v, 0, e);
    }
    std::int32_t* data() { return w.data(); }
};

/// Connects the listing (17) and screen (6) to files for one test; text() reads them back.
struct Capture {
    std::string lis, scr;
    int lto_saved;
    explicit Capture(const std::string& tag) {
        lis = std::string("cnt_") + tag + ".lis";
        scr = std::string("cnt_") + tag + ".scr";
        UnitOpen o;
        o.file = lis;
        o.status = UnitStatus::Replace;
        unit_open(17, o);
        o.file = scr;
        unit_open(18, o);
        lto_saved = LUNITS.LTO;
        LUNITS.LPU = 17;
        LUNITS.LTO = 18;
    }
    ~Capture() {
        unit_close(17);
        unit_close(18);
        LUNITS.LTO = lto_saved;
        std::remove(lis.c_str());
        std::remove(scr.c_str());
    }
    static std::string read(int lun, const std::string& path) {
        unit_flush(lun);
        std::ifstream f(path);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    std::string listing() { return read(17, lis); }
    std::string screen() { return read(18, scr); }
};

inline int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

/// A main work space of 200,000 words with MSTRU booked and opened as the driver does it.
struct MainWork {
    std::vector<double> block = std::vector<double>(100000, 0.0);
    std::int32_t* IW() { return reinterpret_cast<std::int32_t*>(block.data()); }
    std::int32_t* mstru = nullptr;
    MainWork() {
        int ierr = 0, pos = 0;
        DMSOPN(IW(), 200000, -1000, 0, 0, ierr);
        ARINIT(IW(), ARRAY_NAME_LIST(), 8, 480, 0, 0, ierr);
        ARBOOK(IW(), "MSTRU", pos, 1810, "CTRL", "IN", 0, ierr);
        int posf = 0;
        ARBOOK(IW(), "ICFILE", posf, 64, "SKIP", "IN", 0, ierr);
        mstru = IW() + (pos - 1);
        STROPN(mstru, 1810, 1, 1, 0, ierr);
        EXPECT_EQ(ierr, 0);
    }
};

/// CTLDEF on the work space W (its MSTRU receives the named defaults).
inline void ctldef_on(MainWork& W) {
    std::vector<std::int32_t> ix(510);
    std::vector<std::string> ext(kExtensionUnits), hist(128), title(3), files(5);
    std::string runid;
    std::int32_t d[8], t[8];
    CTLDEF(W.IW(), nullptr, 510, 5, 3, 128, ix.data(), ix.data(), ix.data(), ext.data(), hist.data(),
           title.data(), files.data(), runid, d, t);
}

/// Control blocks at their defaults (CTLDEF without the work space).
void reset_blocks();

} // namespace zerin::test
