#include "model/surface_geometry_standins.hpp"

#include <algorithm>

#include "common/lists.hpp"
#include "common/not_available.hpp"
#include "platform/units.hpp"

namespace zerin::standin {

// Stand-in until the surface geometry reader lands: only SURFPIPE records, as its summary gives them.
void ZEFSUR(const RecordStore& S, int NGE, int MXGEPR, const std::int32_t* MEXGEO, std::int32_t* MSUTYP,
            double* TSUGEO, int LPU, int& IERR) {
    ZefRecords r(S, "ZEFSUR", LPU, IERR);
    if (!r.kind("SURFPIPE")) return;
    while (r.next()) {
        if (r.n() < 3) return (void)r.too_few();
        const int g = LOCINT(r.iv(1), MEXGEO, NGE);
        if (g == 0) return (void)r.fail({"   Nonexisting geometry ID       : " + ZefRecords::num(r.iv(1))});
        const double D = r.v(2), T = r.v(3);
        if (!(D > 1e-30 && T > 1e-30 && D - 2.0 * T > 0.0))
            return (void)r.fail(
                {"   Illegal geometry parameter(s) for   geometry number: " + ZefRecords::num(r.iv(1))});
        double* row = TSUGEO + static_cast<std::int64_t>(g - 1) * MXGEPR;
        std::fill(row, row + MXGEPR, 0.0);
        const double v[5] = {D - 2.0 * T, D, T, r.v(4), r.v(5)};
        std::copy(v, v + std::min(5, MXGEPR), row);
        MSUTYP[g - 1] = 1;
    }
    // the other surface shapes, in the order the reader takes them: refused, so that a model
    // carrying them fails instead of being loaded as if its members had their structural shape
    for (const char* kind : {"SURFIH", "SURFBOX", "SURFLSEC", "SURFARBI"})
        if (const int n = RecordCursor::count(S, kind); n > 0) not_yet_available(LPU, kind, n, IERR);
}

} // namespace zerin::standin
