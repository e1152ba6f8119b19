#include "analysis/energy_balance.hpp"

#include <algorithm>
#include <vector>

#include "analysis/analysis_value_keys.hpp"
#include "analysis/load_increment.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/element_words.hpp"
#include "common/vec3.hpp"
#include "elements/dispatch/x_dispatch.hpp"
#include "elements/spring/spring_value_keys.hpp"
#include "input/input_value_keys.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "solver/solver_front.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

using I32 = std::int32_t;

// The correction loads of the step's predictor and the run's total of them, in equation order (empty
// in a run without the correction).
struct CorrectionLoads {
    std::vector<double> step, total;
};
RunBlock<CorrectionLoads> EQCLOA{kStepState}; // a refused step gives back what it added

// Whether element IEL's DQL entries hold its equilibrium correction when the correction is on: the
// X-elements the correction is made for, and the curve springs of the element-type path.
bool holds_correction(int TYPE, int MODE) {
    if (MODE > 0) return X_Corrected(TYPE, MODE);
    return TYPE == kNonlinearSpringToGroundType || TYPE == kTwoNodeSpringType;
}

// Whether every load of the unified load table is a nodal load (type code 11).
bool nodal_loads_only(std::int32_t* IW, double* RW) {
    const auto mloadtyp = ar_opt<const I32>(IW, RW, "MLOADTYP");
    if (!mloadtyp) return true;
    for (std::int64_t i = 1; i <= ar_len(IW, "MLOADTYP"); ++i)
        if (mloadtyp(i) != 0 && mloadtyp(i) != 11) return false;
    return true;
}

} // namespace

void correction_loads_at_predictor(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    CorrectionLoads& c = *EQCLOA;
    c.step.clear();
    const int neq = SIZCTL.NEQ, nel = SIZCTL.NEL;
    if (neq < 1 || nel < 1 || SIZCTL.IDYNSW != 0) return;
    int e = 0;
    const auto mstru = ar_ref<I32>(IW, RW, "MSTRU");
    if (GTSTRU(mstru, key::IEQCOR, LPU, e) != -1 || GTTSTR(mstru, key::EqCorFac, LPU, e) < -1e-10 || e != 0)
        return;
    const auto meltyp = ar_ref<const I32>(IW, RW, "MELTYP");
    const auto melmod = ar_opt<const I32>(IW, RW, "MELMOD");
    const auto mpevec = ar_ref<const I32>(IW, RW, "MPEVEC");
    const auto dql = ar_ref<const double>(IW, RW, "DQL");
    // the corrected elements' entries alone, the others' cleared
    std::vector<double> v(static_cast<std::size_t>(std::max<std::int64_t>(mpevec(nel + 1) - 1, 0)), 0.0);
    bool any = false, only = true; // a correction in the entries; only corrected elements have entries
    for (int iel = 1; iel <= nel; ++iel) {
        if (!holds_correction(meltyp(iel), melmod ? melmod(iel) : 0)) {
            only = only && mpevec(iel + 1) == mpevec(iel);
            continue;
        }
        for (int p = mpevec(iel); p < mpevec(iel + 1); ++p) {
            v[static_cast<std::size_t>(p - 1)] = dql(p);
            any = any || dql(p) != 0.0;
        }
    }
    c.step.assign(static_cast<std::size_t>(neq), 0.0);
    if (c.total.size() != c.step.size()) {
        c.total.assign(c.step.size(), 0.0);
        // a restart takes the stored run's total from its loads: R less the applied nodal loads RNO
        // holds the element loads of the stored steps, all corrections when no other element has any
        // (no other element has entries, or the loads are nodal loads of a run of load levels)
        if (SIZCTL.IRESTA != 0 && (only || (MAXDIM.NEWLTY == 0 && nodal_loads_only(IW, RW)))) {
            const auto r = ar_ref<const double>(IW, RW, "R"), rno = ar_ref<const double>(IW, RW, "RNO");
            for (int i = 1; i <= neq; ++i) c.total[static_cast<std::size_t>(i - 1)] = r(i) - rno(i);
        }
    }
    if (!any) return;
    std::vector<double> nodal(6 * static_cast<std::size_t>(SIZCTL.NNP), 0.0);
    std::vector<int> positions(static_cast<std::size_t>(nel) + 1); // the entries' places, MPEVEC
    for (int iel = 1; iel <= nel + 1; ++iel) positions[static_cast<std::size_t>(iel - 1)] = mpevec(iel);
    MKINTF(IW, RW, v.data(), positions.data(), nodal.data(), LPU, e);
    if (e == 0) NodalToEquations(IW, RW, nodal.data(), c.step.data(), 1.0, LPU, e);
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN ENG000 ***");
        c.step.clear();
        --IERR;
    }
}

void correction_loads_accepted(double S) {
    CorrectionLoads& c = *EQCLOA;
    if (c.step.empty() || c.total.size() != c.step.size()) return;
    for (std::size_t i = 0; i < c.step.size(); ++i) c.total[i] += S * c.step[i];
}

double correction_load_work(const double* DUI, double F, int NEQ) {
    const CorrectionLoads& c = *EQCLOA;
    if (DUI == nullptr || NEQ < 1 || c.total.size() != static_cast<std::size_t>(NEQ)) return 0.0;
    double w = 0.0;
    const bool step = c.step.size() == c.total.size();
    for (std::size_t i = 0; i < c.total.size(); ++i)
        w += DUI[i] * (c.total[i] - (step ? F * c.step[i] : 0.0));
    return w;
}

void ENG001(int NEL, const I32* MELTYP, double* DULENG, int MXELRE, const double* RELPA) {
    for (int e = 1; e <= NEL; ++e) {
        if (MELTYP[e - 1] != kBeamType) continue;
        const double L = RELPA[static_cast<std::int64_t>(MXELRE) * (e - 1) + beam_word::kLength];
        double* d = DULENG + 12L * (e - 1) - 1; // d[1..12]
        d[5] += d[3] / L;
        d[6] -= d[2] / L;
        d[11] += d[3] / L;
        d[12] -= d[2] / L;
        d[10] -= d[4];
        d[4] = 0.0;
        for (int i = 1; i <= 3; ++i) {
            d[i] = -d[i + 6] / 2.0;
            d[i + 6] = d[i + 6] / 2.0;
        }
    }
}

double ENG002(int IEL, const I32* MPEVEC, const double* TFLE, const double* D, const double* TDFLE) {
    const int p = MPEVEC[IEL - 1];
    const int n = MPEVEC[IEL] - p;
    const double* F = TFLE + (p - 1);
    const double* dF = TDFLE + (p - 1);
    const double* d = D + 12L * (IEL - 1);
    double e = 0.0;
    if (n <= 12) {
        for (int i = 0; i < n; ++i) e += (F[i] - 0.5 * dF[i]) * d[i];
    } else if (n == 24) {
        static constexpr int kPlate[8] = {1, 2, 7, 8, 13, 14, 19, 20};
        for (int i = 0; i < 8; ++i) e += (F[kPlate[i] - 1] - 0.5 * dF[kPlate[i] - 1]) * d[i];
    }
    return e;
}

void ENG000(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    const auto mstru = [&] { return ar_ref<std::int32_t>(IW, RW, "MSTRU"); };
    int e = 0;
    auto fail = [&] {
        unit_write(LPU, "*** ERROR IN ENG000 ***");
        --IERR;
    };
    if (GTSTRU(mstru(), key::IQUILM, LPU, e) > 0) return;
    const int nel = SIZCTL.NEL, neq = SIZCTL.NEQ, nnp = SIZCTL.NNP;
    const int npdof = GTSTRU(mstru(), key::NPDOF, LPU, e);
    const int mxelre = MAXDIM.MXELRE;
    if (e != 0) return fail();
    // -- deformation increments: a copy of DUL --
    if (!ar_opt<double>(IW, RW, "DULENG")) {
        int pos = 0;
        ARBOOK(IW, "DULENG", pos, 12 * std::max(nel, 1), "SCRA", "RE", LPU, e);
        if (e != 0) return fail();
    }
    {
        const auto dul = ar_ref<const double>(IW, RW, "DUL");
        const auto duleng = ar_ref<double>(IW, RW, "DULENG");
        (void)dul(12L * nel), (void)duleng(12L * nel);
        std::copy(dul.data(), dul.data() + 12L * nel, duleng.data());
    }
    const I32* meltyp = ar_ref<const I32>(IW, RW, "MELTYP").data();
    const I32* mpevec = ar_ref<const I32>(IW, RW, "MPEVEC").data();
    const double* tfle = ar_ref<const double>(IW, RW, "TFLE").data();
    const double* tdfle = ar_ref<const double>(IW, RW, "TDFLE").data();
    double* duleng = ar_ref<double>(IW, RW, "DULENG").data();
    ENG001(nel, meltyp, duleng, mxelre, ar_ref<const double>(IW, RW, "RELPA").data());

    // -- internal and plastic work of the step --
    const double* dupl = ar_ref<const double>(IW, RW, "DUPL").data();
    const auto lambac = ar_opt<const double>(IW, RW, "LAMBAC");
    double dWi = 0.0, Sb = 0.0, Sx = 0.0;
    for (int el = 1; el <= nel; ++el) {
        dWi += ENG002(el, mpevec, tfle, duleng, tdfle);
        if (meltyp[el - 1] == kBeamType) {
            if (lambac)
                for (int k = 1; k <= 3; ++k) Sb += lambac(3L * (el - 1) + k);
        } else {
            Sx += std::max(0.0, ENG002(el, mpevec, tfle, dupl, tdfle));
        }
    }
    const double Wpb = GTTSTR(mstru(), key::Wpb, LPU, e);
    const double dWp = (Sb - Wpb) + Sx;
    const double dWe = dWi - dWp;

    // -- kinetic energy of a dynamic run --
    double dWk = 0.0;
    const double Wk = GTTSTR(mstru(), key::Wk, LPU, e);
    if (SIZCTL.IDYNSW >= 1 && neq > 0) {
        // M v in local buffers: the scratch name of the other phases stays booked with its own length
        std::vector<double> mv(static_cast<std::size_t>(neq)), w(static_cast<std::size_t>(neq));
        const double* v = ar_ref<const double>(IW, RW, "DYNV").data();
        MPRMLT(RUNSTA.ISOLVR, ar_ref<const double>(IW, RW, "SMASS").data(), v, mv.data(), w.data(),
               ar_ref<const I32>(IW, RW, "MSOL").data(), neq, 1, 1, 1, LPU, e);
        if (e != 0) return fail();
        dWk = 0.5 * dot(v, mv.data(), neq) - Wk;
    }

    // -- external work: loads on the equations and reactions at prescribed dofs --
    double dWext = 0.0;
    if (neq > 0) {
        const double* dui = ar_ref<const double>(IW, RW, "DUI").data();
        dWext = dot(dui, ar_ref<const double>(IW, RW, "R").data(), neq) -
                0.5 * dot(dui, ar_ref<const double>(IW, RW, "DR2").data(), neq) -
                correction_load_work(dui, 0.5, neq); // the correction's forces are no load
    }
    {
        const auto reac = ar_ref<const double>(IW, RW, "REAC");
        const auto preac = ar_ref<double>(IW, RW, "PREAC");
        if (npdof > 0) {
            const auto mpdofs = ar_ref<const I32>(IW, RW, "MPDOFS");
            const auto du = ar_ref<const double>(IW, RW, "DU");
            for (int i = 1; i <= npdof; ++i) {
                const int k = mpdofs(i);
                dWext += du(k) * 0.5 * (reac(k) + preac(k));
            }
        }
        std::copy(reac.data(), reac.data() + 6L * nnp, preac.data());
    }

    // -- totals --
    const double W = GTTSTR(mstru(), key::W, LPU, e) + dWe + dWp + dWk;
    const double We = GTTSTR(mstru(), key::We, LPU, e) + dWe;
    const double Wi = GTTSTR(mstru(), key::Wi, LPU, e) + dWi;
    const double Wext = GTTSTR(mstru(), key::Wext, LPU, e) + dWext;
    const double Wp = std::max(GTTSTR(mstru(), key::Wp, LPU, e) + dWp, Sb);
    if (e != 0) return fail();
    const std::pair<ValueKey, double> totals[] = {{key::W, W},         {key::We, We},     {key::Wi, Wi},
                                                  {key::Wk, Wk + dWk}, {key::Wext, Wext}, {key::Wp, Wp},
                                                  {key::Wpb, Sb}};
    for (const auto& [name, v] : totals) PTTSTR(mstru(), name, v, LPU, e);
    if (e != 0) return fail();
}

} // namespace zerin
