/*
 * Sums the load-case temperatures of each element and lets the sum decide whether the element
 * stays as it is, turns passive or moves to a reduced copy of its material. The adapter a_FireChk
 * collects arrays and counters from the model phase, FireChk works on them in one pass over the
 * elements, and the adapter stores the raised material count. Changes reach the caller through the
 * views and references inside the parameter structs, although the structs themselves are passed as
 * const.
 */
#include "records/fire_check.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/control_blocks.hpp"
#include "input/input_value_keys.hpp"
#include "model/temperature_curves.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

void FireChk(int IFIRECHK, const FireTemperatures& T, const FireElements& E, const FireMaterials& M,
             FireThresholds LIMITS, int LPU, int& IERR) {
    // The body reads the fields under their own short names.
    const Ref1<const double> TEMPI = T.TEMPI, TMPDEP = M.TMPDEP;
    const Ref1<double> CHKTMP = T.CHKTMP, TMAPA = M.TMAPA;
    const int NELLOA = T.NELLOA, MXTPEL = T.MXTPEL, NLDCS = T.NLDCS, NEL = E.NEL;
    const Ref1<std::int32_t> MELMAT = E.MELMAT, MELPAS = E.MELPAS, MATYP = M.MATYP, MEXMAT = M.MEXMAT;
    const Ref1<const std::int32_t> MELEX = E.MELEX, MATDEP = M.MATDEP;
    int &NPASS = E.NPASS, &NMA = M.NMA;
    const int NMASIZ = M.NMASIZ, MXMAPR = M.MXMAPR, MXDPPR = M.MXDPPR, MXTHPR = M.MXTHPR;
    if (IFIRECHK == 0) return;
    std::fill(CHKTMP.at(1), CHKTMP.at((static_cast<std::int64_t>(MXTPEL) * NEL) + 1), 0.0);
    // The sign only selects the summing rule; the size is capped by the load cases present, so -5
    // with NLDCS = 3 takes three cases.
    const int cases = std::min(std::abs(IFIRECHK), NLDCS);
    const bool positive = IFIRECHK < 0;
    if (LIMITS.Y < 0.001) LIMITS.Y = 0.02;
    if (LIMITS.E < 0.001) LIMITS.E = 0.02;
    if (LIMITS.T < 0.001) LIMITS.T = 1200.0;
    unit_write(LUNITS.LTO, " RedY Threshold: " + ed::E(LIMITS.Y, 12, 4));
    unit_write(LUNITS.LTO, " RedE Threshold: " + ed::E(LIMITS.E, 12, 4));
    unit_write(LUNITS.LTO, " Temp Threshold: " + ed::E(LIMITS.T, 12, 4));
    // Load cases in TEMPI are NELLOA elements apart, while CHKTMP is packed by NEL. With MXTPEL =
    // 3 and NELLOA = 10, element 4 of case 2 starts at word 30 + 9 + 1 = 40.
    const std::int64_t block = static_cast<std::int64_t>(MXTPEL) * NELLOA;
    auto row = [&](int m) { return TMAPA.at((static_cast<std::int64_t>(MXMAPR) * (m - 1)) + 1); };
    int nma = NMA;
    for (int e = 1; e <= NEL; ++e) {
        const int src = MELMAT(e);
        if (src < 1 || MATYP(src) != 1) continue;
        double* chk = CHKTMP.at((static_cast<std::int64_t>(MXTPEL) * (e - 1)) + 1);
        for (int l = 1; l <= cases; ++l) {
            const double* t = TEMPI.at((block * (l - 1) + static_cast<std::int64_t>(MXTPEL) * (e - 1)) + 1);
            // The maximum drops a negative contribution: 300, -50 and 200 add up to 500 here,
            // against 450 in the plain sum. Items 2 and 3 are summed with their sign in both
            // modes.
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
        // The single-precision 0.99 is slightly above the double 0.99, so a factor of exactly 0.99
        // still leads to a reduced copy. Both factors must exceed the limit for the element to
        // keep its shared material.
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
        // The copy's external number is its own slot number negated: with 7 materials before, the
        // first copy is slot 8 and gets -8.
        MEXMAT(m) = -m;
        // The whole row is copied before items 1 and 3 are overwritten, so the other parameters
        // stay those of the source. Scaling starts from the source row, which other elements may
        // still use: 2.1E11 with kE = 0.6 gives 1.26E11 in the copy only.
        std::copy(row(src), row(src) + MXMAPR, row(m));
        row(m)[0] = kE * row(src)[0];
        row(m)[2] = ky * row(src)[2];
    }
    NMA = nma;
}

// -- the model phase's adapter --

namespace {

void a_FireChk(ModelPhase& M) {
    const int mxtpel = SIZCTL.MXTPEL, nelloa = M.geti(key::NELLOA);
    int nma = M.geti(key::NMA);
    const int slots = static_cast<int>(ar_len(M.IW, "MEXMAT"));
    FireThresholds lim{M.getr(key::FIRECHKY), M.getr(key::FIRECHKE), M.getr(key::FIRECHKT)};
    // The TEMPI view starts one block of MXTPEL * NELLOA reals into the array, which puts load
    // case 1 at word 1 as FireChk's indexing expects.
    const FireTemperatures temperatures{
        .TEMPI = M.reals_from("TEMPI", static_cast<std::int64_t>(mxtpel) * nelloa + 1),
        .NELLOA = nelloa,
        .MXTPEL = mxtpel,
        .NLDCS = M.geti(key::NLDCS),
        .CHKTMP = M.reals("CHKTMP")};
    const FireElements elements{.NEL = M.geti(key::NEL),
                                .MELMAT = M.ints("MELMAT"),
                                .MELPAS = M.ints("MELPAS"),
                                .NPASS = SIZCTL.NPASS,
                                .MELEX = M.ints("MELEX")};
    // NMA is bound to the local nma, so the raised count has to be put back after the call; NPASS
    // refers to SIZCTL directly and needs no such step.
    const FireMaterials materials{.NMA = nma,
                                  .NMASIZ = slots,
                                  .MATYP = M.ints("MATYP"),
                                  .TMAPA = M.reals("TMAPA"),
                                  .MXMAPR = MAXDIM.MXMAPR,
                                  .MEXMAT = M.ints("MEXMAT"),
                                  .MATDEP = M.ints("MATDEP"),
                                  .TMPDEP = M.reals("TMPDEP"),
                                  .MXDPPR = MAXDIM.MXDPPR,
                                  .MXTHPR = MAXDIM.MXTHPR};
    FireChk(M.geti(key::IFIRECHK), temperatures, elements, materials, lim, M.LPU, M.IERR);
    M.puti(key::NMA, nma);
}

} // namespace

std::vector<InpproService> fire_check_routines() {
    return {{"FireChk", a_FireChk}};
}

} // namespace zerin
