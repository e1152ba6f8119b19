// The input side of a new analysis on a real work space, as the driver runs it: a model file (control
// and structure records in one ZEF file) read into the record store inside the work array, the
// control records, the counting pass and the model stage of the catalogue. The model phase itself
// (INPPRO) and what follows it are left to the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/record_ids.hpp"
#include "driver/program_services.hpp"
#include "input/control_records.hpp"
#include "input/counting.hpp"
#include "input/record_store.hpp"
#include "platform/units.hpp"
#include "records/model_phase.hpp"
#include "support/work_space.hpp"
#include "workarray/catalogue.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin::testing {

/// A new analysis of the model TEXT up to the model stage of the catalogue; messages on the
/// listing "listing.txt" (unit 17).
struct ModelRun : WorkSpace {
    using I = std::vector<std::int32_t>;
    static constexpr int kLpu = 17;
    static constexpr int kWords = 4000000;
    static constexpr int kStore = 1600001; // record store position in reals, well above the model arrays

    I idnocc = I(kRecordIndexSize), idfrst = I(kRecordIndexSize), idlast = I(kRecordIndexSize);
    std::int32_t* mstru = nullptr;

    explicit ModelRun(const std::string& text) : WorkSpace(kWords) {
        std::ofstream("model.fem") << text;
        UnitOpen lst;
        lst.file = "listing.txt";
        lst.status = UnitStatus::Replace;
        unit_open(kLpu, lst);
        int e = 0;
        mstru = driver_set_up(*this, kLpu, kRecordIndexSize, idnocc.data(), idfrst.data(), idlast.data(), e);
        std::vector<std::string> title(3);
        UnitOpen in;
        in.file = "model.fem";
        in.status = UnitStatus::Old;
        EXPECT_EQ(unit_open(43, in), 0);
        int istore = kStore, nlines = 0, ierr = 0;
        READIN("model.fem", idnocc.data(), idfrst.data(), idlast.data(), istore, RW(), kWords / 2, 1, nlines,
               -1, kLpu, 43, ierr);
        unit_close(43, true);
        EXPECT_EQ(ierr, 0) << "READIN";
        double surfpl[20] = {};
        int irstlc = 0, irstst = 0;
        CTRPAR(idnocc.data(), idfrst.data(), idlast.data(), RW(), surfpl, mstru, irstlc, irstst, title.data(),
               ierr);
        PROPAR(idnocc.data(), idfrst.data(), idlast.data(), mstru, IW(), RW(), kStore, ierr,
               program_counting_services());
        EXPECT_EQ(ierr, 0) << "PROPAR";
        NEWMAN(IW(), RW(), idnocc.data(), kStageModel, ierr);
        EXPECT_EQ(ierr, 0) << "NEWMAN";
        mstru = IW() + (ARGTIP(IW(), "MSTRU", 0, e) - 1);
    }
    ~ModelRun() {
        reset_inppro_services();
        unit_close(kLpu, false);
    }
    ModelRun(const ModelRun&) = delete;
    ModelRun& operator=(const ModelRun&) = delete;

    /// The model phase with the program's routines; its failure flag.
    int inppro() {
        int flag = -99;
        INPPRO(IW(), RW(), idfrst.data(), idlast.data(), idnocc.data(), flag, program_phase_services());
        return flag;
    }
    /// Everything written on the listing so far.
    std::string listing() {
        unit_flush(kLpu);
        std::ifstream in("listing.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    /// Named integer value NAME of MSTRU.
    int get(const char* name) {
        int e = 0;
        return GTSTRU(IW() + (ARGTIP(IW(), "MSTRU", 0, e) - 1), name, 0, e);
    }
    /// Sets the named integer value NAME of MSTRU.
    void put(const char* name, int v) {
        int e = 0;
        PTSTRU(IW() + (ARGTIP(IW(), "MSTRU", 0, e) - 1), name, v, 0, e);
    }
    /// The first N words of the integer array NAME.
    I ints(const char* name, int n) {
        int e = 0;
        const std::int32_t* p = IW() + (ARGTIP(IW(), name, 0, e) - 1);
        return I(p, p + n);
    }
};

/// The text of the model file FILE of the test data, with EXTRA appended.
inline std::string model_text(const std::string& file, const std::string& extra = "") {
    std::ifstream in(std::string(ZERIN_TEST_DATA) + "/" + file);
    std::stringstream model;
    model << in.rdbuf();
    return model.str() + extra;
}

} // namespace zerin::testing
