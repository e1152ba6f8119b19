// A main work array with MSTRU booked and opened as the driver does it, the listing captured on
// unit 17 and a new result database open on the control block's result unit.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/control_blocks.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/raf_library.hpp"

namespace zerin::testing {

struct RafRun : ::testing::Test {
    static constexpr int kLpu = 17;
    static constexpr int kRaf = 43;
    MainWork ws{400000};
    Listing out{kLpu};
    std::string file;
    int ierr = 0;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        file = std::string("res_") + info->test_suite_name() + "_" + info->name() + ".raf";
        std::filesystem::remove(file);
        RAFINI(kLpu);
        std::string name = file;
        int e = 0;
        RAFNEW(kRaf, name, "U", 3000, e);
        ASSERT_EQ(e, 0);
        LUNITS.LPU = kLpu;
        LUNITS.LUNRAF = kRaf;
    }
    void TearDown() override {
        int e = 0;
        RAFCLA(e);
        std::filesystem::remove(file);
    }
    std::int32_t* IW() { return ws.IW(); }
    double* RW() { return ws.RW(); }
    /// Books NAME (LEN items of TYPE in class CLS).
    void book(const char* name, int len, const char* cls, const char* type) {
        int pos = 0;
        ARBOOK(ws.IW(), name, pos, len, cls, type, kLpu, ierr);
        ASSERT_EQ(ierr, 0) << name;
    }
    template <class T> Ref1<T> ref(const char* name) { return ar_ref<T>(ws.IW(), ws.RW(), name); }
    /// The array number of NAME's record of step ISTEP on the file.
    int record_of(const char* name, int istep) {
        int n = 0, e = 0;
        ARNUMB(ws.IW(), name, n, kLpu, e);
        std::int32_t* IW = ws.IW();
        return ARRECN(n, istep, IW + (DMSNAT(IW, "NUMRAF", 3) - 1), IW + (DMSNAT(IW, "KEYRAF", 3) - 1));
    }
    /// True when array IREC of N reals is on the file (in single precision, or with its doubles as
    /// the data of a restart step are).
    bool stored_reals(int irec, int n) {
        const int type = RAFTYP(kRaf, irec);
        if (type != 2 && type != 3) return false;
        std::vector<double> v(static_cast<std::size_t>(n));
        int e = 0;
        RAFGRD(v.data(), n, irec, kRaf, e);
        return e == 0;
    }
};

} // namespace zerin::testing
