#include "records/hydro_stage.hpp"

#include <algorithm>

#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "input/input_value_keys.hpp"
#include "loads/combine/environment_combination.hpp"
#include "loads/combine/max_loads.hpp"
#include "loads/common/common_value_keys.hpp"
#include "loads/hydro/buoyancy_records.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "loads/sea/irregular_sea_store.hpp"
#include "loads/sea/load_types.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/element_coefficients.hpp"
#include "records/groups.hpp"
#include "records/hydro_completion.hpp"
#include "records/hydro_data.hpp"
#include "records/ice_loads.hpp"
#include "records/load_control.hpp"
#include "records/max_load_records.hpp"
#include "records/record_conventions.hpp"
#include "records/record_standins.hpp"
#include "records/records_value_keys.hpp"
#include "records/wave_record_checks.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/work_checks.hpp"

namespace zerin {
namespace {

// The group conversion in the form the hydrodynamic records call it.
void grup_to_elements(const double* VALUES, int N, std::string_view KEYWORD, const std::int32_t* MMGRUP,
                      const std::int32_t* MPMGRP, const std::int32_t* MPMEGR, const std::int32_t* MEGR,
                      int NELGRP, int, int& NOUT, std::int32_t* LIST, int MXOUT, int LPU, int& IERR) {
    // read only: the conversion writes no group array; the lists end where the last group's ends
    GroupArrays G;
    const int ng = std::max(NELGRP, 0);
    G.MPMGRP = Ref1<std::int32_t>(const_cast<std::int32_t*>(MPMGRP), ng + 1, "MPMGRP");
    G.MMGRUP = Ref1<std::int32_t>(const_cast<std::int32_t*>(MMGRUP), ng > 0 ? MPMGRP[ng] - 1 : 0, "MMGRUP");
    G.MPMEGR = Ref1<std::int32_t>(const_cast<std::int32_t*>(MPMEGR), ng + 1, "MPMEGR");
    G.MEGR = Ref1<std::int32_t>(const_cast<std::int32_t*>(MEGR), ng > 0 ? MPMEGR[ng] - 1 : 0, "MEGR");
    Pro_Grup2ElmNo(VALUES, N, KEYWORD, G, NELGRP, NOUT, LIST, MXOUT, LPU, IERR);
}

// The model tables of the phase; taken again after every booking or release.
HydroModel hydro_model(const ModelPhase& M) {
    auto in = [&](const char* n) { return ar_opt<std::int32_t>(M.IW, M.RW, n).data(); };
    auto re = [&](const char* n) { return ar_opt<double>(M.IW, M.RW, n).data(); };
    HydroModel E;
    E.NEL = M.geti(key::NEL);
    E.NNP = M.geti(key::NNP);
    E.NGE = M.geti(key::NGE);
    E.NMA = M.geti(key::NMA);
    E.NELGRP = M.geti(key::NELGRP);
    E.MXGEPR = M.geti(key::MXGEPR);
    E.MELTYP = in("MELTYP");
    E.MELEX = in("MELEX");
    E.MNPC = in("MNPC");
    E.MPMNPC = in("MPMNPC");
    E.MELECC = in("MELECC");
    E.MELGEO = in("MELGEO");
    E.MEXGEO = in("MEXGEO");
    E.MSUTYP = in("MSUTYP");
    E.MELMAT = in("MELMAT");
    E.MEXMAT = in("MEXMAT");
    E.MPMEGR = in("MPMEGR");
    E.MEGR = in("MEGR");
    E.MPMGRP = in("MPMGRP");
    E.MMGRUP = in("MMGRUP");
    E.TCOORD = re("TCOORD");
    E.ECC = re("ECC");
    E.TSUGEO = re("TSUGEO");
    return E;
}

// The words of an element's coefficient row that give its wind section's width and height.
constexpr int kWindWidth = 2, kWindHeight = 3;

} // namespace

void warn_windless_wind_field(ModelPhase& M) {
    if (RecordCursor::count(M.store(), "WINDFIEL") == 0 || M.geti(key::nBladElm) > 0) return;
    // a member catches the wind by the width or the height of its wind section (WINDPAR)
    const int mx = M.geti(key::MxCoefPr), nel = M.geti(key::NEL);
    const double* coef = ar_opt<const double>(M.IW, M.RW, "ELMCOEFF").data();
    for (int e = 1; coef != nullptr && mx >= kWindHeight && e <= nel; ++e) {
        const double* c = coef + static_cast<std::int64_t>(e - 1) * mx;
        if (c[kWindWidth - 1] != 0.0 || c[kWindHeight - 1] != 0.0) return;
    }
    int e = 0;
    const int lc = RecordCursor::first(M.store(), "WINDFIEL", M.LPU, e).integer(1);
    listing_and_screen(M.LPU,
                       std::vector<std::string>{
                           "",
                           "  *** WARNING: load case" + ed::I(lc, 6) +
                               " of WINDFIEL finds no member with a wind section: no",
                           "      WINDPAR record gives a section of the model its wind width or height,",
                           "      so the wind field loads nothing."});
}

void refuse_level_run_environment(ModelPhase& M, int& IERR) {
    auto search = [&](const MaxLoadKeys& K) {
        if (M.geti(K.SEL) < 1) return 0;
        const int lc = K.LCSEL ? M.geti(*K.LCSEL) : 0;
        return lc > 0 ? lc : -1;
    };
    const LoadSearches X{search(kMaxWaveKeys), search(kMaxWindKeys), search(kMaxIceKeys)};
    // the entries and combinations the arrays hold (none booked: no record of load levels)
    if (!ar_opt<const std::int32_t>(M.IW, M.RW, "MLOADI") || !ar_opt<const double>(M.IW, M.RW, "MLOADR"))
        return;
    const std::int64_t entries = std::min(ar_len(M.IW, "MLOADI") / 2, ar_len(M.IW, "MLOADR") / 5);
    const int nloads = static_cast<int>(std::clamp<std::int64_t>(SIZCTL.NLOADS, 0, entries));
    const Ref1<const std::int32_t> mcomb = ar_opt<const std::int32_t>(M.IW, M.RW, "MCOMB");
    const int nlcomb =
        mcomb ? static_cast<int>(std::clamp<std::int64_t>(SIZCTL.NLCOMB, 0, ar_len(M.IW, "MCOMB") / 4)) : 0;
    Chk_EnvRunKind(M.store(), MAXDIM.NEWLTY, M.ints("MLOADI"), M.reals("MLOADR"), nloads, mcomb, nlcomb, X,
                   M.LPU, IERR);
}

HydroServices hydro_services(const ModelPhaseServices& S) {
    return {
        .GEODIM = S.GEODIM,
        .Pro_Elm2ElmNo = Pro_Elm2ElmNo,
        .Pro_Mat2ElmNo = Pro_Mat2ElmNo,
        .Pro_Geo2ElmNo = Pro_Geo2ElmNo,
        .Pro_Grup2ElmNo = grup_to_elements,
        .Get_Group02 = Get_Group02,
    };
}

void Pro_Hydro_and_Aero(ModelPhase& M) {
    // the maximum-load records are not read yet: refused before any processor runs
    standin::refuse_records(M, "Pro_Hydro_and_Aero");
    if (M.IERR != 0) return;
    auto failed = [&] {
        error_in(M.LPU, "Pro_Hydro_and_Aero");
        M.IERR = -1;
    };
    const HydroServices SV = hydro_services(*M.SERVICES);
    const int nel = M.geti(key::NEL), mxhydp = M.geti(key::MXHYDP), nldcs = M.geti(key::NLDCS);
    std::int32_t* mstru = M.mstru().data();
    auto ints = [&](const char* n) { return ar_opt<std::int32_t>(M.IW, M.RW, n).data(); };
    auto reals = [&](const char* n) { return ar_opt<double>(M.IW, M.RW, n).data(); };
    // the entries of the wave-load list (the first one feeds the KC tables and the riser keys)
    const std::int32_t* mpmpwl = ints("MPMPWL");
    const int nwave = nldcs >= 1 && mpmpwl != nullptr ? mpmpwl[nldcs] - 1 : 0;
    int ierr = 0;
    // -- the element data and the coefficient sets, with a scratch list of NEL integers --
    if (!M.book("MSCRA", nel, "SKIP", "IN")) return failed();
    const HydroModel E = hydro_model(M);
    std::int32_t* mscra = ints("MSCRA");
    Pro_HydroData(M.store(), reals("WALOPR"), nwave, mstru, E, SV, reals("TWLHYD"), M.geti(key::nHydCof),
                  M.geti(key::NwHydCof), ints("MEXHYC"), reals("HYCOTB"), mscra, mxhydp, M.LPU, ierr);
    if (ierr == 0) Pro_SpoolWav(M.store(), mstru, M.LPU, ierr);
    int nxwave = 0, nxwind = 0;
    if (ierr == 0) Pro_MaxWave(M.store(), nldcs, nxwave, ints("MXWAMXLO"), mstru, M.LPU, ierr);
    if (ierr == 0) Pro_MaxWind(M.store(), nldcs, nxwind, ints("MXWIMXLO"), mstru, M.LPU, ierr);
    // wave, current, wind and ice cases in a run of load levels: only a maximum-load search gives
    // them loads there
    if (ierr == 0) refuse_level_run_environment(M, ierr);
    // wave, wind and ice cases on a history of another type than 3: the factor is the history's value
    if (ierr == 0) warn_increment_histories(M.IW, M.RW, M.LPU);
    // an ice case of a time run whose floe cannot drift onto the structure
    if (ierr == 0) IceLoad_TimeCheck(M.IW, M.RW, M.LPU, ierr);
    if (ierr == 0) {
        const BladeTables B{M.geti(key::nBladElm), ints("MEL2BLAD"), ints("MPTBLADE"), reals("TBLADE")};
        Pro_Coeffs(M.store(), E, SV, reals("WINPAR"), M.geti(key::MXWIPR), reals("COEFFS"),
                   M.geti(key::MxCoefPr), M.geti(key::nCoeff), reals("ELMCOEFF"), mscra, B, M.LPU, ierr);
    }
    M.release("MSCRA", "CLEAN");
    if (ierr == 0) warn_windless_wind_field(M);
    if (ierr != 0 || M.IERR != 0) return failed();
    if (M.geti(key::IRRWSW) == 1) {
        // the stored sea is the first record of WALOPR; its special data are its work array
        const int ip = M.geti(key::IPIRRWIW);
        double* walopr = reals("WALOPR");
        std::int32_t* mpirrw = ints("MPIRRW");
        if (walopr == nullptr || mpirrw == nullptr || ip < 9 || ar_len(M.IW, "WALOPR") <= ip ||
            nint_code(walopr[0]) != 7 || LOASPC(walopr) != ip) {
            error_in(M.LPU, "Pro_Hydro_and_Aero");
            unit_write(M.LPU, "   The Irregular Wave Record (type 7) must be the first Wave Record");
            M.IERR = -1;
            return;
        }
        const HydroModel G = hydro_model(M);
        double* w = walopr + ip;
        LoaI07_00(M.IW, M.RW, ints("ICRPRE"), ar_len(M.IW, "ICRPRE"), reinterpret_cast<std::int32_t*>(w), w,
                  nel, mpirrw, reals("TWLHYD"), mxhydp, G.TCOORD, G.ECC, G.MNPC, G.MPMNPC, G.MELECC, G.MELTYP,
                  G.NNP, M.LPU, ierr);
        const bool full = ierr == 0 && IWUCHK(M.IW, M.LPU) == 1;
        // the generator's work array is booked by the storage and released here
        if (ar_info(M.IW, "MSCRA").pos > 0) M.release("MSCRA", "CLEAN");
        if (ierr != 0 || full) return failed();
    }
    // -- the side records, the buoyancy records, the completion and the added mass --
    const HydroModel F = hydro_model(M);
    double* twlhyd = reals("TWLHYD");
    int ipanbufo = 1;
    Pro_vtfp(M.store(), F, SV, twlhyd, mxhydp, M.LPU, ierr);
    if (ierr == 0) Pro_NetDrag(M.store(), F, SV, twlhyd, mxhydp, M.LPU, ierr);
    if (ierr == 0)
        Pro_BuoyHist(M.store(), F, SV, twlhyd, mxhydp, ints("MEXHST"), M.geti(key::NTHIST), M.LPU, ierr);
    if (ierr == 0) Pro_BuoyForm(M.store(), F, SV, twlhyd, mxhydp, ipanbufo, M.LPU, ierr);
    if (ierr == 0) M.puti(key::iPanBuFo, ipanbufo);
    if (ierr == 0 && M.IERR == 0)
        Pro_HydroData_2(F, mxhydp, twlhyd, M.geti(key::MxCoefPr), reals("ELMCOEFF"), M.LPU, ierr);
    if (ierr == 0) ADD_MASS(mstru, reals("ADMA"), M.geti(key::MXADPR), F, twlhyd, mxhydp, M.LPU, ierr);
    if (ierr != 0 || M.IERR != 0) failed();
}

std::vector<InpproService> hydro_stage_routines() {
    return {{"Pro_Hydro_and_Aero", Pro_Hydro_and_Aero}};
}

} // namespace zerin
