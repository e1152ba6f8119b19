#include "elements/fibre/bar_capacity.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "common/element_types.hpp"
#include "common/nearest_integer.hpp"
#include "elements/fibre/beam_record.hpp"
#include "input/input_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

// Point-state words (0-based) of the elasto-plastic material: temperature, strain, stress, the two
// back stresses and the two isotropic hardening terms.
constexpr int kBarTemp = 4, kBarStrain = 5, kBarStress = 15, kBarAlpha2 = 17, kBarR1 = 18, kBarR2 = 19;
// The share of the capacity within which a point's stress is at it (the return holds the saturated
// first back stress within a few millionths of its limit; a step stopped short of the capacity by a
// cut of the load step stays a tenth of a per cent or more below it).
constexpr double kAtCapacity = 1.0e-4;

struct BarViews {
    Ref1<const std::int32_t> meltyp, melmod, mfract, mpelhi, melmat, matyp, melhin;
    Ref1<const double> elhist, tmapa;
    bool ok() const { return meltyp && melmod && mfract && mpelhi && melmat && matyp && melhin && elhist && tmapa; }
};

BarViews views(std::int32_t* IW, double* RW) {
    return {ar_opt<const std::int32_t>(IW, RW, "MELTYP"), ar_opt<const std::int32_t>(IW, RW, "MELMOD"),
            ar_opt<const std::int32_t>(IW, RW, "MFRACT"), ar_opt<const std::int32_t>(IW, RW, "MPELHI"),
            ar_opt<const std::int32_t>(IW, RW, "MELMAT"), ar_opt<const std::int32_t>(IW, RW, "MATYP"),
            ar_opt<const std::int32_t>(IW, RW, "MELHIN"), ar_opt<const double>(IW, RW, "ELHIST"),
            ar_opt<const double>(IW, RW, "TMAPA")};
}

bool is_bar(const BarViews& V, int IEL) {
    return V.meltyp(IEL) == kBeamType && V.melmod(IEL) == 3 && V.mfract(IEL) == 0 &&
           V.mpelhi(IEL + 1) > V.mpelhi(IEL);
}

// Whether the point state S holds the material PMAT's largest tensile stress, the hardening words of
// the converged state SB as they stand: the yield stress, the isotropic terms and the second back
// stress (a return keeps them at their converged values) and the first back stress at its
// saturation. A point whose temperature reduces its yield stress is not judged.
bool stress_at_capacity(const double* S, const double* SB, const double* PMAT) {
    if (S[kBarTemp] >= 20.0) return false;
    const double cap = PMAT[2] + SB[kBarR1] + SB[kBarR2] + SB[kBarAlpha2] + std::fabs(PMAT[7]);
    return cap > 0.0 && S[kBarStress] >= cap * (1.0 - kAtCapacity);
}

// Whether the point state SA (block A), against its converged state SB, is stretched further and
// holds the capacity.
bool point_at_capacity(const double* SA, const double* SB, const double* PMAT) {
    return SA[kBarStrain] > SB[kBarStrain] && stress_at_capacity(SA, SB, PMAT);
}

// Whether the record R of a bar of material PMAT has the elasto-plastic point states the capacity is
// read from.
bool judged(const BeamRecord& R, std::size_t LENGTH, const double* PMAT) {
    return nint_code(PMAT[5]) == -1 && LENGTH >= 13 && R.ncomp() >= 20 && R.nip() >= 1;
}

// The first tension-only bar of the model for which TEST(record, material words) holds (internal
// element number; 0 when none), over the bars of an elasto-plastic material that are not linear.
template <class Test> int first_bar(std::int32_t* IW, double* RW, int LPU, Test TEST) {
    const BarViews v = views(IW, RW);
    if (!v.ok()) return 0;
    int e = 0;
    const int mxmapr = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::MXMAPR, LPU, e);
    if (e != 0 || mxmapr < 8) return 0;
    const int nel = static_cast<int>(std::min(ar_len(IW, "MELTYP"), ar_len(IW, "MELMOD")));
    for (int iel = 1; iel <= nel && iel + 1 <= ar_len(IW, "MPELHI"); ++iel) {
        if (!is_bar(v, iel)) continue;
        const int mat = v.melmat(iel);
        // a linear bar (its first hinge word 1) or one of another material has no such capacity
        if (mat < 1 || v.matyp(mat) != 1 || v.melhin(3 * (iel - 1) + 1) == 1) continue;
        // the material's words up to its first back stress's saturation, and a copy of the record
        double pmat[8];
        const std::int64_t m0 = static_cast<std::int64_t>(mat - 1) * mxmapr;
        for (int k = 0; k < 8; ++k) pmat[k] = v.tmapa(m0 + k + 1);
        std::vector<double> h(static_cast<std::size_t>(v.mpelhi(iel + 1) - v.mpelhi(iel)));
        for (std::size_t k = 0; k < h.size(); ++k) h[k] = v.elhist(v.mpelhi(iel) + static_cast<std::int64_t>(k));
        const BeamRecord r{h.data()};
        if (judged(r, h.size(), pmat) && TEST(r, pmat)) return iel;
    }
    return 0;
}

} // namespace

bool has_tension_bars(std::int32_t* IW, double* RW) {
    const BarViews v = views(IW, RW);
    if (!v.ok()) return false;
    const int nel = static_cast<int>(std::min(ar_len(IW, "MELTYP"), ar_len(IW, "MELMOD")));
    for (int iel = 1; iel <= nel && iel + 1 <= ar_len(IW, "MPELHI"); ++iel)
        if (is_bar(v, iel)) return true;
    return false;
}

int bar_at_capacity(std::int32_t* IW, double* RW, bool REACHED, int LPU) {
    return first_bar(IW, RW, LPU, [REACHED](const BeamRecord& R, const double* PMAT) {
        for (int s = 1; s <= R.nis(); ++s)
            for (int p = 1; p <= R.nip(); ++p) {
                const double *sa = R.state(R.blockA(), s, p), *sb = R.state(R.blockB(), s, p);
                if (point_at_capacity(sa, sb, PMAT) && !(REACHED && stress_at_capacity(sb, sb, PMAT)))
                    return true;
            }
        return false;
    });
}

int bar_holding_capacity(std::int32_t* IW, double* RW, int LPU) {
    return first_bar(IW, RW, LPU, [](const BeamRecord& R, const double* PMAT) {
        for (int s = 1; s <= R.nis(); ++s)
            for (int p = 1; p <= R.nip(); ++p) {
                const double* sb = R.state(R.blockB(), s, p);
                if (!stress_at_capacity(sb, sb, PMAT)) return false;
            }
        return R.nis() >= 1;
    });
}

bool bar_holds_capacity(double* H, const double* PMAT, int MTYP) {
    const BeamRecord r{H};
    const double length = std::fabs(H[0]);
    if (MTYP != 1 || !judged(r, length >= 13.0 ? 13 : 0, PMAT) || r.nis() < 1) return false;
    for (int s = 1; s <= r.nis(); ++s)
        for (int p = 1; p <= r.nip(); ++p) {
            const double *sa = r.state(r.blockA(), s, p), *sb = r.state(r.blockB(), s, p);
            if (!stress_at_capacity(sb, sb, PMAT) || !stress_at_capacity(sa, sb, PMAT)) return false;
        }
    return true;
}

} // namespace zerin
