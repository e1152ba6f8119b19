/*
 * Traces an equation number of the solver back to a node and dof, then has ERRSOL write the full
 * report. The arrays are fetched by name from the work array, and the node and element tables are
 * measured against the counts in MSTRU before they are read. Whatever is lacking or does not fit
 * leads to the bare line and false, so the listing names the equation in either case.
 */
#include "solver/pivot_report.hpp"

#include <cstdlib>
#include <string>

#include "common/error_report.hpp"
#include "input/input_value_keys.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

bool pivot_report(std::int32_t* IW, double* RW, int IEQ, int LPU) {
    auto bare = [&] {
        unit_write(LPU, "  *** ERROR IN MSOLVE ***  equation " + std::to_string(IEQ));
        return false;
    };
    if (IEQ == 0) return bare();
    auto ints = [&](const char* n) { return ar_opt<const std::int32_t>(IW, RW, n); };
    const auto mstru = ar_opt<std::int32_t>(IW, RW, "MSTRU");
    const auto meqn = ints("MEQN"), madof = ints("MADOF"), mnpex = ints("MNPEX"), melex = ints("MELEX");
    const auto mnelnp = ints("MNELNP"), melnp = ints("MELNP");
    if (!mstru.data() || !meqn.data() || !madof.data() || !mnpex.data() || !melex.data() || !mnelnp.data() ||
        !melnp.data())
        return bare();
    int e = 0;
    const int nnp = GTSTRU(mstru.data(), key::NNP, 0, e), mxelnp = GTSTRU(mstru.data(), key::MXELNP, 0, e);
    // every table read below must hold what the node and its element list ask for
    if (e != 0 || nnp < 1 || mxelnp < 1 || ar_len(IW, "MADOF") < nnp + 1 || ar_len(IW, "MNPEX") < nnp ||
        ar_len(IW, "MNELNP") < nnp || ar_len(IW, "MELNP") < static_cast<std::int64_t>(nnp) * mxelnp)
        return bare();
    const int npos = static_cast<int>(ar_len(IW, "MEQN"));
    int node = 0, idof = 0;
    // The sign only tells a negative pivot from a failed one, so the search uses the absolute
    // value while ERRSOL gets the signed number.
    EQNODE(std::abs(IEQ), node, idof, nnp, npos, meqn.data(), madof.data());
    if (node == 0 || idof == 0) return bare();
    const std::int64_t nel = ar_len(IW, "MELEX");
    // An element number beyond MELEX gives the bare line instead of the full report; the scan
    // stays within the node's row of MXELNP words even if MNELNP holds a larger count.
    for (int k = 0; k < mxelnp && k < mnelnp.data()[node - 1]; ++k)
        if (melnp.data()[static_cast<std::int64_t>(node - 1) * mxelnp + k] > nel) return bare();
    ERRSOL(IEQ, nnp, npos, meqn.data(), madof.data(), mnpex.data(), melex.data(), mnelnp.data(), melnp.data(),
           mxelnp, LPU, e);
    return true;
}

} // namespace zerin
