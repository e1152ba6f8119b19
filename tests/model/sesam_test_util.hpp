// SESAM reader tests: a model written as SESAM records in a small text file, counted by the counting
// pass and read into a work space booked by the catalogue's model stage.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "driver/control_defaults.hpp"
#include "driver/program_services.hpp"
#include "input/counting.hpp"
#include "model/zef_structure.hpp"
#include "workarray/array_access.hpp"
#include "workarray/array_names.hpp"
#include "workarray/catalogue.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

#include "support/listing.hpp"
#include "support/record_store_util.hpp"
#include "support/work_space.hpp"

namespace zerin::sesamtest {

/// A work space of 4 million words at the driver's defaults, with the counting pass run on a store
/// and the catalogue's model stage booked.
struct Work : testing::WorkSpace {
    std::int32_t* mstru = nullptr;
    int ierr = 0;
    Work() : WorkSpace(4000000) {
        mstru = testing::open_driver_work(*this, 3 * 256, ierr); // three file-name rows
        std::vector<std::int32_t> ix(510);
        std::vector<std::string> ext(kExtensionUnits), hist(128), title(3), files(5);
        std::string runid;
        std::int32_t d[8], t[8];
        CTLDEF(IW(), RW(), 510, 5, 3, 128, ix.data(), ix.data(), ix.data(), ext.data(), hist.data(),
               title.data(), files.data(), runid, d, t);
        LUNITS.LPU = 17;
        LUNITS.LTO = 18;
        PTSTRU(mstru, "LTO", 18, 0, ierr);
    }
    /// The counting pass and the model stage of the catalogue; 0 when both succeed.
    int prepare(testing::RecordStoreBuilder& s) {
        PROPAR(s.idnocc.data(), s.idfrst.data(), s.idlast.data(), mstru, IW(), s.rw.data(), 1, ierr,
               program_counting_services());
        if (ierr != 0) return ierr;
        NEWMAN(IW(), RW(), s.idnocc.data(), kStageModel, ierr);
        return ierr;
    }
    std::int32_t* ia(const char* name) { return ar_ref<std::int32_t>(IW(), RW(), name).data(); }
    double* ra(const char* name) { return ar_ref<double>(IW(), RW(), name).data(); }
    int named(const char* name) {
        int e = 0;
        mstru = ia("MSTRU");
        return GTSTRU(mstru, name, 0, e);
    }
};

} // namespace zerin::sesamtest
