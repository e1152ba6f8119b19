// The model of the sub-model tests: beam 1 from (0, 0, 0) to (0, 10, 0) along global y and beam 2
// from (0, 10, 0) to (10, 10, 0), both tubes D 1.0, t 0.02, run through the model phase; and a
// sub-program work space of its own holding the one-element input model of one of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "submodel/submodel_setup.hpp"
#include "support/phase_run.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using I = std::vector<std::int32_t>;

const std::string kModel = R"(CZERIN   1 0 0 0  0 1.0 1.0 1 0.1
NODE     1   0.0   0.0  0.0  1 1 1 1 1 1
NODE     2   0.0  10.0  0.0
NODE     3  10.0  10.0  0.0
PIPE     1   1.0  0.02
MATERIAL 1   1  2.1E11  0.3  3.55E8  7850.0
BEAM     1   1  2  1  1
BEAM     2   2  3  1  1
NODELOAD 1   3  0.0  0.0  -1.0E4
MESHPIPE 4  16
)";

struct SubRun : testing::ModelRun {
    explicit SubRun(const std::string& extra) : ModelRun(kModel + extra) {}
    Ref1<std::int32_t> i(const char* name) { return ar_ref<std::int32_t>(IW(), RW(), name); }
};

// A sub-program work space of its own, built from the main arrays after the model phase.
struct SubSpace {
    std::vector<double> block = std::vector<double>(200000);
    std::int32_t* IWS() { return reinterpret_cast<std::int32_t*>(block.data()); }
    double* RWS() { return block.data(); }
    int nws() const { return 2 * static_cast<int>(block.size()); }
    Ref1<double> r(const char* name) { return ar_ref<double>(IWS(), RWS(), name); }
    Ref1<std::int32_t> i(const char* name) { return ar_ref<std::int32_t>(IWS(), RWS(), name); }
    int get(const char* name) {
        int e = 0;
        return GTSTRU(i("MSTRU").data(), name, 0, e);
    }
    double getr(const char* name) {
        int e = 0;
        return GTTSTR(i("MSTRU").data(), name, 0, e);
    }
};

// Builds the input model of sub-model ISUB (element IEL) of RUN after its model phase; MESHPR,
// released by the phase, is booked again with the given words of every element.
int build(SubRun& run, SubSpace& s, int IEL, int ISUB, const I& mesh = {4, 16, 0, 0, 0}) {
    int e = 0;
    if (ar_info(run.IW(), "MESHPR").pos <= 0) {
        const int nel = run.get("NEL");
        book_zeroed(run.IW(), "MESHPR", 5LL * nel, "SCRA", "IN", 0, e);
        for (int k = 0; k < 5 * nel; ++k) run.i("MESHPR")(k + 1) = mesh[k % 5];
    }
    VRK010(IEL, run.IW(), run.RW(), s.IWS(), s.RWS(), s.nws(), ISUB, 17, e);
    return e;
}

} // namespace
} // namespace zerin
