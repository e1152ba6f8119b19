#include "records/unit_detection.hpp"

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/lists.hpp"
#include "input/input_value_keys.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "workarray/array_access.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zerin {

double UNILEN(int NGE, int MXGEPR, Ref1<const double> TCRGEO, Ref1<const std::int32_t> MGETYP, int, int&) {
    if (NGE < 1 || MXGEPR < 1) return 1.0;
    std::vector<int> typ(MGETYP.at(1), MGETYP.at(NGE + 1));
    const double t = MINPRP(typ.data(), view_head(TCRGEO, std::int64_t{NGE} * MXGEPR), NGE, MXGEPR);
    // A wall below 1 is a metre wall (a thick monopile wall of 0.15 m included); no millimetre model
    // has a wall thinner than 1 mm.
    return t < 1.0 ? 1.0 : 1000.0;
}

double UNIFOR(int NMA, int MXMAPR, Ref1<const double> TMAPA, Ref1<const std::int32_t> MATYP, double UnitLen,
              int, int&) {
    double f = 1e20;
    for (int m = 0; m < NMA; ++m)
        if (MATYP(m + 1) == 1) f = std::min(f, TMAPA((std::int64_t(m) * MXMAPR + 2) + 1));
    if (UnitLen > static_cast<double>(0.99f) && UnitLen < static_cast<double>(1.01f)) {
        if (f > 1e7) return 1.0;
        if (f > 1e4) return 1000.0;
        return 1e6;
    }
    if (UnitLen > 0.00099 && UnitLen < 0.00101) return f < 1000.0 ? 1.0 : 0.0;
    // Millimetre models (the unit UNILEN derives) get their force unit from the stress in force per
    // square millimetre: steel yields at about 355 N, 0.355 kN or 3.55e-4 MN per mm2.
    if (UnitLen > 990.0 && UnitLen < 1010.0) {
        if (f > 10.0) return 1.0;
        if (f > 0.01) return 1000.0;
        return 1e6;
    }
    return 0.0;
}

double ENDTIM(Ref1<const double> CTRLOA, int NROW) {
    double r = 0.0;
    // bounded by the rows of the table: a table whose every row is used has no closing row
    for (int i = 0; i < NROW && CTRLOA((std::int64_t(i) * 10) + 1) >= 1e-20; ++i)
        r = CTRLOA((std::int64_t(i) * 10) + 1);
    return r;
}

void SURCPY(int NELLOA, int NLDCS, Ref1<const std::int32_t> MELTYP, Ref1<const double> SURLOA,
            Ref1<double> DISLOA, int, int&) {
    for (int e = 0; e < NELLOA; ++e) {
        const int t = MELTYP(e + 1);
        if (t != kPlateType && t != kQuadShellType && t != kTriShellType) continue;
        for (int c = 0; c < NLDCS; ++c) {
            const std::int64_t at = 6LL * NELLOA * c + 6LL * e;
            std::copy(SURLOA.at(at + 1), SURLOA.at(at + 7), DISLOA.at(at + 1));
        }
    }
}

// -- the model phase's adapters --

namespace {

void a_UNILEN(ModelPhase& M) {
    M.UNITLN = UNILEN(M.geti(key::NGE), MAXDIM.MXGEPR, M.reals("TCRGEO"), M.ints("MGETYP"), M.LPU, M.IERR);
}

void a_UNIFOR(ModelPhase& M) {
    M.UNITFR = UNIFOR(M.NMAINP, MAXDIM.MXMAPR, M.reals("TMAPA"), M.ints("MATYP"), M.UNITLN, M.LPU, M.IERR);
}

void a_ENDTIM(ModelPhase& M) {
    // without a load-control table the end time is 0
    const Ref1<double> ctrloa = ar_opt<double>(M.IW, M.RW, "CTRLOA");
    const int rows = static_cast<int>(ar_len(M.IW, "CTRLOA") / 10);
    M.putr(key::EndTime, ctrloa ? ENDTIM(ctrloa, rows) : 0.0);
}

void a_SURCPY(ModelPhase& M) {
    SURCPY(M.geti(key::NELLOA), M.geti(key::NLDCS), M.ints("MELTYP"), M.reals("SURLOA"), M.reals("DISLOA"),
           M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> unit_detection_routines() {
    return {{"UNILEN", a_UNILEN}, {"UNIFOR", a_UNIFOR}, {"ENDTIM", a_ENDTIM}, {"SURCPY", a_SURCPY}};
}

} // namespace zerin
