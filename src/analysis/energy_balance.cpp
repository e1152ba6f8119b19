#include "analysis/energy_balance.hpp"

#include <algorithm>
#include <vector>

#include "analysis/analysis_value_keys.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/element_words.hpp"
#include "common/vec3.hpp"
#include "input/input_value_keys.hpp"
#include "platform/units.hpp"
#include "solver/solver_front.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

using I32 = std::int32_t;

} // namespace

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
                0.5 * dot(dui, ar_ref<const double>(IW, RW, "DR2").data(), neq);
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
