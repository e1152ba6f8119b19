/*
 * Turns the weight packages of the work array into load increments and a list of active masses for
 * one time. Load_Weight walks the packages and hands those of kind 1 to LOA_4101, which appends
 * node and masses at the shared counter and adds to F. Words 11-16 of a package carry the applied
 * load from call to call, so the same records must come back at the next step. The count reaches
 * the store only after the last package has succeeded.
 */
#include "loads/mass/moving_masses.hpp"

#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "common/time_history.hpp"
#include "input/input_value_keys.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "loads/mass/mass_value_keys.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

#include <cmath>

namespace zerin {

void LOA_4101(double* REC, const double* TIMHST, int MXTHST, double TIME, int& NMOVMASS, int* MMOVMASS,
              double* TMOVMASS, double GRAVACC, double* F, int LPU, int& IERR) {
    auto fail = [&] {
        std::int32_t unit[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        TRCSTR(unit, -1, "*** ERROR IN LOA_4101 ***", "Store");
        IERR = -1;
    };
    const long code = std::lround(REC[2]);
    if (std::lround(REC[0]) != 1 || code < 10 || code > 13) return fail();
    double f = 0.0;
    const long h = std::lround(REC[4]);
    // Without a history f stays 0: the package is still listed, with zero mass, and a weight
    // applied earlier is taken off again.
    if (h >= 1) {
        int e = 0;
        f = TimHist_Val(TIME, TIMHST + static_cast<std::int64_t>(MXTHST) * (h - 1), e);
        if (e != 0) return fail();
    }
    const double mf = REC[3] * f;
    double m[6] = {};
    for (int k = 0; k < 3; ++k)
        if (code == 10 || code == 11 + k) m[k] = mf;
    const int node = nint_code(REC[1]);
    MMOVMASS[NMOVMASS] = node;
    for (int j = 0; j < 6; ++j) TMOVMASS[6 * NMOVMASS + j] = m[j];
    ++NMOVMASS;
    // only the vertical weight is a load; the horizontal components act through the mass matrix
    const double load[6] = {0.0, 0.0, m[2] * GRAVACC, 0.0, 0.0, 0.0};
    // With m3 = 2, GRAVACC = 10 and 15 already in word 13, F gets 20 - 15 = 5 and word 13 becomes
    // 20; a second call at the same TIME adds 0.
    for (int j = 0; j < 6; ++j) {
        F[6LL * (node - 1) + j] += load[j] - REC[10 + j];
        REC[10 + j] = load[j];
    }
}

void Load_Weight(std::int32_t* IW, double* RW, double* F, double TIME, double DT, int LPU, int& IERR) {
    (void)DT;
    auto fail = [&] {
        unit_write(LPU, "*** ERROR IN Load_Weight ***");
        --IERR;
    };
    const Ref1<std::int32_t> mstru = ar_opt<std::int32_t>(IW, RW, "MSTRU");
    if (!mstru) return fail();
    int e = 0;
    const int npack = GTSTRU(mstru.data(), key::nWghPack, LPU, e);
    const int mxwght = GTSTRU(mstru.data(), key::MxWghtPr, LPU, e);
    const int mxthst = GTSTRU(mstru.data(), key::MXTHST, LPU, e);
    const double grav = GTTSTR(mstru.data(), key::GravAcc, LPU, e);
    // Starts from 0 at every call and is stored even without packages, so a list from an earlier
    // step does not stay active.
    int nmov = 0;
    if (npack >= 1) {
        const Ref1<double> w = ar_opt<double>(IW, RW, "WGHTDATA");
        const Ref1<std::int32_t> mm = ar_opt<std::int32_t>(IW, RW, "MMOVMASS");
        const Ref1<double> tm = ar_opt<double>(IW, RW, "TMOVMASS");
        // words 11-16 of every package hold its applied load
        if (e != 0 || !w || !mm || !tm || mxwght < 16) return fail();
        const double* timhst = ar_opt<const double>(IW, RW, "TIMHST").data();
        for (int p = 1; p <= npack; ++p) {
            double* rec = w.at(static_cast<std::int64_t>(mxwght) * (p - 1) + 1);
            if (std::lround(rec[0]) != 1) continue;
            if (std::lround(rec[4]) >= 1 && timhst == nullptr) return fail();
            int ep = 0;
            LOA_4101(rec, timhst, mxthst, TIME, nmov, mm.data(), tm.data(), grav, F, LPU, ep);
            // a package that fails stops the load: its weight would otherwise be silently left out
            if (ep != 0) return fail();
        }
    }
    PTSTRU(mstru.data(), key::nMovMass, nmov, LPU, e);
}

} // namespace zerin
