#include "records/fire_check.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/control_blocks.hpp"
#include "model/temperature_curves.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

void FireChk(int IFIRECHK, Ref1<const double> TEMPI, int NELLOA, int NEL, int& NMA, int NMASIZ,
             Ref1<std::int32_t> MELMAT, Ref1<std::int32_t> MATYP, Ref1<double> TMAPA, int MXMAPR, int MXDPPR,
             Ref1<const std::int32_t> MATDEP, Ref1<const double> TMPDEP, int MXTPEL, int MXTHPR,
             Ref1<std::int32_t> MEXMAT, Ref1<double> CHKTMP, int NLDCS, Ref1<std::int32_t> MELPAS, int& NPASS,
             Ref1<const std::int32_t> MELEX, FireThresholds LIMITS, int LPU, int& IERR) {
    if (IFIRECHK == 0) return;
    std::fill(CHKTMP.at(1), CHKTMP.at((static_cast<std::int64_t>(MXTPEL) * NEL) + 1), 0.0);
    const int cases = std::min(std::abs(IFIRECHK), NLDCS);
    const bool positive = IFIRECHK < 0;
    if (LIMITS.Y < 0.001) LIMITS.Y = 0.02;
    if (LIMITS.E < 0.001) LIMITS.E = 0.02;
    if (LIMITS.T < 0.001) LIMITS.T = 1200.0;
    unit_write(LUNITS.LTO, " RedY Threshold: " + ed::E(LIMITS.Y, 12, 4));
    unit_write(LUNITS.LTO, " RedE Threshold: " + ed::E(LIMITS.E, 12, 4));
    unit_write(LUNITS.LTO, " Temp Threshold: " + ed::E(LIMITS.T, 12, 4));
    const std::int64_t block = static_cast<std::int64_t>(MXTPEL) * NELLOA;
    auto row = [&](int m) { return TMAPA.at((static_cast<std::int64_t>(MXMAPR) * (m - 1)) + 1); };
    int nma = NMA;
    for (int e = 1; e <= NEL; ++e) {
        const int src = MELMAT(e);
        if (src < 1 || MATYP(src) != 1) continue;
        double* chk = CHKTMP.at((static_cast<std::int64_t>(MXTPEL) * (e - 1)) + 1);
        for (int l = 1; l <= cases; ++l) {
            const double* t = TEMPI.at((block * (l - 1) + static_cast<std::int64_t>(MXTPEL) * (e - 1)) + 1);
            chk[0] = positive ? std::max(chk[0], chk[0] + t[0]) : chk[0] + t[0];
            for (int i = 1; i < std::min(MXTPEL, 3); ++i) chk[i] += t[i];
        }
        const double T = chk[0];
        if (T < 0.001) continue;
        int ierr = 0;
        const double kE = TMPRED("EMOD", T, src, MXTHPR, MXDPPR, MATDEP.data(), TMPDEP.data(), LPU, ierr);
        const double ky = TMPRED("YIELD", T, src, MXTHPR, MXDPPR, MATDEP.data(), TMPDEP.data(), LPU, ierr);
        if (ierr != 0) {
            IERR = -1;
            return;
        }
        constexpr double kKeep = static_cast<double>(0.99f);
        if (kE > kKeep && ky > kKeep) continue;
        if (T > LIMITS.T || kE < LIMITS.E || ky < LIMITS.Y) {
            // an element made passive before is not counted twice
            if (MELPAS(e) != 1) ++NPASS;
            MELPAS(e) = 1;
            unit_write(LUNITS.LTO, " Melted Element : " + ed::I(MELEX(e), 10));
            continue;
        }
        // the catalogue books one material copy per element when the fire check is asked for
        ZERIN_REQUIRE(nma < NMASIZ, "FireChk: no material slot left for a reduced copy");
        const int m = ++nma;
        MELMAT(e) = m;
        MATYP(m) = MATYP(src);
        MEXMAT(m) = -m;
        std::copy(row(src), row(src) + MXMAPR, row(m));
        row(m)[0] = kE * row(src)[0];
        row(m)[2] = ky * row(src)[2];
    }
    NMA = nma;
}

// -- the model phase's adapter --

namespace {

void a_FireChk(ModelPhase& M) {
    const int mxtpel = SIZCTL.MXTPEL, nelloa = M.geti("NELLOA");
    int nma = M.geti("NMA");
    const int slots = static_cast<int>(ar_len(M.IW, "MEXMAT"));
    FireThresholds lim{M.getr("FIRECHKY"), M.getr("FIRECHKE"), M.getr("FIRECHKT")};
    FireChk(M.geti("IFIRECHK"), M.reals_from("TEMPI", static_cast<std::int64_t>(mxtpel) * nelloa + 1), nelloa,
            M.geti("NEL"), nma, slots, M.ints("MELMAT"), M.ints("MATYP"), M.reals("TMAPA"), MAXDIM.MXMAPR,
            MAXDIM.MXDPPR, M.ints("MATDEP"), M.reals("TMPDEP"), mxtpel, MAXDIM.MXTHPR, M.ints("MEXMAT"),
            M.reals("CHKTMP"), M.geti("NLDCS"), M.ints("MELPAS"), SIZCTL.NPASS, M.ints("MELEX"), lim, M.LPU,
            M.IERR);
    M.puti("NMA", nma);
}

} // namespace

std::vector<InpproService> fire_check_routines() {
    return {{"FireChk", a_FireChk}};
}

} // namespace zerin
