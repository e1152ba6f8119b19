// A small ZEF frame taken through the input side of a new analysis and its model phase, ready for the
// element data generation, with read access to the arrays it writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/element_data.hpp"
#include "analysis/initial_element_data.hpp"
#include "records/load_table.hpp"
#include "support/phase_run.hpp"
#include "workarray/array_access.hpp"
#include "workarray/catalogue.hpp"

namespace zerin::testing {

/// One beam from node 1 (fixed, at the origin) to node 2 at NODE2 ("x y z"); BEAM_TAIL follows the
/// beam's section number (local system, eccentricities); MORE is appended.
inline std::string one_beam(const std::string& node2, const std::string& beam_tail = "",
                            const std::string& more = "") {
    return "CZERIN   1 0 0 0  0 1.0 1.0 1 0.1\n"
           "NODE     1   0.0  0.0  0.0  1 1 1 1 1 1\n"
           "NODE     2   " +
           node2 +
           "\n"
           "PIPE     1   0.5  0.02\n"
           "MATERIAL 1   1  2.1E11  0.3  3.55E8  7850.0\n"
           "ELASTIC  2   2.1E11  0.3  7850.0\n"
           "BEAM     1   1  2  1  1" +
           beam_tail + "\nNODELOAD 1   2  0.0  0.0  -1.0E5\n" + more;
}

/// The model TEXT after its model phase (which must succeed).
struct ElementRun : ModelRun {
    explicit ElementRun(const std::string& text) : ModelRun(text) { EXPECT_EQ(inppro(), 0) << listing(); }

    /// The element data after read-in; its error counter.
    int dtgend() {
        int e = -99;
        DTGEND(IW(), RW(), e);
        return e;
    }
    /// DTGEND, the analysis arrays and the load table as the driver books them, then DTGENI; DTGENI's
    /// error counter (DTGEND must succeed).
    int dtgeni() {
        EXPECT_EQ(dtgend(), 0) << listing();
        int e = 0;
        NEWMAN(IW(), RW(), idnocc.data(), kStageAnalysis, e);
        EXPECT_EQ(e, 0) << "NEWMAN";
        Inp_2050(IW(), RW(), kLpu, e);
        EXPECT_EQ(e, 0) << "Inp_2050";
        e = -99;
        DTGENI(IW(), RW(), kLpu, e, nullptr);
        return e;
    }
    /// Item I (1-based) of the real array NAME.
    double r(const char* name, std::int64_t i) { return ar_ref<double>(IW(), RW(), name)(i); }
    /// Item I (1-based) of the integer array NAME.
    int n(const char* name, std::int64_t i) { return ar_ref<std::int32_t>(IW(), RW(), name)(i); }
    /// Word K of element E's row of RELPA.
    double relpa(int e, int k) { return r("RELPA", static_cast<std::int64_t>(MAXDIM.MXELRE) * (e - 1) + k); }
};

} // namespace zerin::testing
