// A small work space aligned for doubles, and its set-up as the main work array the way the driver
// does it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "driver/control_defaults.hpp"
#include "support/listing.hpp"
#include "workarray/array_names.hpp"
#include "workarray/catalogue.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin::testing {

/// A work space of NWORDS 32-bit words, aligned for doubles, all zero.
struct WorkSpace {
    explicit WorkSpace(int nwords = 200000) : block(static_cast<std::size_t>(nwords + 1) / 2), n(nwords) {}
    std::int32_t* IW() { return reinterpret_cast<std::int32_t*>(block.data()); }
    double* RW() { return block.data(); }
    std::vector<double> block;
    int n;
};

/// Opens WS as the main work array: 1000 entries, no-clear switch on, the predefined array names,
/// messages on LPU.
inline void open_main_work_array(WorkSpace& ws, int lpu, int& ierr) {
    DMSOPN(ws.IW(), ws.n, -1000, 0, lpu, ierr);
    ARINIT(ws.IW(), ARRAY_NAME_LIST(), 8, kArrayListLength, 0, lpu, ierr);
}

/// Opens WS as the main work array (no messages), books MSTRU and opens it, then books ICFILE of
/// ICFILE_WORDS words, as the driver does; returns MSTRU's first word.
inline std::int32_t* open_driver_work(WorkSpace& ws, int icfile_words, int& ierr) {
    int pos = 0, posf = 0;
    open_main_work_array(ws, 0, ierr);
    ARBOOK(ws.IW(), "MSTRU", pos, 1810, "CTRL", "IN", 0, ierr);
    ARBOOK(ws.IW(), "ICFILE", posf, icfile_words, "SKIP", "IN", 0, ierr);
    std::int32_t* mstru = ws.IW() + (pos - 1);
    STROPN(mstru, 1810, 1, 1, 0, ierr);
    return mstru;
}

/// The driver's set-up before the input phase, all messages on LPU: WS opened as the main work
/// array, MSTRU booked, opened and entered in the position table, ICFILE booked (3 names), the
/// control blocks set by CTLDEF over the record index IDNOCC/IDFRST/IDLAST of NIDS identifiers, and
/// the listing and screen units of LUNITS both set to LPU. Returns MSTRU's first word.
inline std::int32_t* driver_set_up(WorkSpace& ws, int lpu, int nids, std::int32_t* idnocc,
                                   std::int32_t* idfrst, std::int32_t* idlast, int& ierr) {
    int pos = 0, posf = 0;
    open_main_work_array(ws, lpu, ierr);
    ARBOOK(ws.IW(), "MSTRU", pos, 1810, "CTRL", "IN", lpu, ierr);
    std::int32_t* mstru = ws.IW() + (pos - 1);
    STROPN(mstru, 1810, 1, 1, lpu, ierr);
    ANAPTR[74 - 1] = pos;
    ARBOOK(ws.IW(), "ICFILE", posf, 3 * 256, "SKIP", "IN", lpu, ierr);
    std::vector<std::string> ext(kExtensionUnits), hist(128), title(3), files(5);
    std::string runid;
    std::int32_t d[8], t[8];
    CTLDEF(ws.IW(), ws.RW(), nids, 5, 3, 128, idnocc, idlast, idfrst, ext.data(), hist.data(), title.data(),
           files.data(), runid, d, t);
    LUNITS.LPU = lpu;
    LUNITS.LTO = lpu;
    return mstru;
}

/// Fixture: a main work array of NWORDS words with its messages on a listing captured on unit LPU.
template <int LPU, int NWORDS = 200000> struct MainWorkArray : ::testing::Test {
    WorkSpace ws{NWORDS};
    Listing out{LPU};
    int ierr = 0;
    void SetUp() override {
        open_main_work_array(ws, LPU, ierr);
        ASSERT_EQ(ierr, 0);
    }
    /// Books NAME and returns its position.
    int book(const char* name, int len, const char* cls, const char* type) {
        int pos = 0;
        ARBOOK(ws.IW(), name, pos, len, cls, type, LPU, ierr);
        return pos;
    }
};

/// A main work space of NWORDS words with MSTRU booked and opened as the driver does it.
struct MainWork : WorkSpace {
    std::int32_t* mstru = nullptr;
    explicit MainWork(int nwords = 200000, int icfile_words = 64) : WorkSpace(nwords) {
        int ierr = 0;
        mstru = open_driver_work(*this, icfile_words, ierr);
        EXPECT_EQ(ierr, 0);
    }
};

} // namespace zerin::testing
