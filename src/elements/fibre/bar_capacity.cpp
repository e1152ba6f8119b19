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
// The share by which a fibre beam's end moment passes the most its section holds before the step is
// said to ask more than it can carry (the round-off of the end forces' sums stays far below it).
constexpr double kBeyondCapacity = 1.0e-3;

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

// A fibre beam (beam kind 1) that has not fractured, with its history record.
bool is_fibre(const BarViews& V, int IEL) {
    return V.meltyp(IEL) == kBeamType && V.melmod(IEL) == 1 && V.mfract(IEL) == 0 &&
           V.mpelhi(IEL + 1) > V.mpelhi(IEL);
}

// Whether the point state S holds the material PMAT's largest stress in the sense SENSE (1 tension,
// -1 compression), the hardening words of the converged state SB as they stand: the yield stress,
// the isotropic terms and the second back stress (a return keeps them at their converged values)
// and the first back stress at its saturation. A point whose temperature reduces its yield stress
// is not judged.
bool stress_at_capacity(const double* S, const double* SB, const double* PMAT, double SENSE = 1.0) {
    if (S[kBarTemp] >= 20.0) return false;
    const double cap = PMAT[2] + SB[kBarR1] + SB[kBarR2] + SENSE * SB[kBarAlpha2] + std::fabs(PMAT[7]);
    return cap > 0.0 && SENSE * S[kBarStress] >= cap * (1.0 - kAtCapacity);
}

// The sense of the stress of station S's first point in BLOCK (1 tension, -1 compression), which every
// point of a section at its axial capacity shares; a bar's is tension (TENSION).
double station_sense(const BeamRecord& R, double* BLOCK, int S, bool TENSION) {
    return TENSION || R.state(BLOCK, S, 1)[kBarStress] >= 0.0 ? 1.0 : -1.0;
}

// Whether every point of station S of record R holds its capacity in its converged state (block B),
// all in one sense: the section carries its largest axial force (a bar: in tension, TENSION). (A
// section bent to its capacity keeps points of both senses, and its axial force is free.)
bool station_holds(const BeamRecord& R, int S, const double* PMAT, bool TENSION) {
    const double sense = station_sense(R, R.blockB(), S, TENSION);
    for (int p = 1; p <= R.nip(); ++p) {
        const double* sb = R.state(R.blockB(), S, p);
        if (!stress_at_capacity(sb, sb, PMAT, sense)) return false;
    }
    return true;
}

// Whether every point of station S of record R, in its current state (block A), is strained further
// than its converged state in one sense and holds the capacity there, as station_holds.
bool station_reaches(const BeamRecord& R, int S, const double* PMAT, bool TENSION) {
    const double sense = station_sense(R, R.blockA(), S, TENSION);
    for (int p = 1; p <= R.nip(); ++p) {
        const double *sa = R.state(R.blockA(), S, p), *sb = R.state(R.blockB(), S, p);
        if (!(sense * (sa[kBarStrain] - sb[kBarStrain]) > 0.0 && stress_at_capacity(sa, sb, PMAT, sense)))
            return false;
    }
    return true;
}

// The first WORDS material words (8 or 14) of element IEL's elasto-plastic material (MATYP 1, the
// point model -1) into PMAT: false for a beam of another material, a linear beam (its first hinge
// word 1), or a record too short.
bool elastoplastic_words(const BarViews& V, int IEL, int MXMAPR, int WORDS, double* PMAT) {
    const int mat = V.melmat(IEL);
    if (mat < 1 || V.matyp(mat) != 1 || V.melhin(3 * (IEL - 1) + 1) == 1 || MXMAPR < WORDS) return false;
    const std::int64_t m0 = static_cast<std::int64_t>(mat - 1) * MXMAPR;
    for (int k = 0; k < WORDS; ++k) PMAT[k] = V.tmapa(m0 + k + 1);
    return nint_code(PMAT[5]) == -1;
}

// The largest stress the point state S can reach with the material PMAT (words as Mat_Point_01 reads
// them): the yield stress, the first back stress at its saturation C1, and the second back stress and
// the two isotropic terms at their saturations C2, Q1, Q2 or as they stand, whichever is larger.
double largest_stress(const double* S, const double* PMAT) {
    return PMAT[2] + std::fabs(PMAT[7]) + std::max(std::fabs(PMAT[9]), std::fabs(S[kBarAlpha2])) +
           std::max(std::fabs(PMAT[11]), std::fabs(S[kBarR1])) + std::max(std::fabs(PMAT[13]), std::fabs(S[kBarR2]));
}

// Whether the record R of a bar of material PMAT has the elasto-plastic point states the capacity is
// read from.
bool judged(const BeamRecord& R, std::size_t LENGTH, const double* PMAT) {
    return nint_code(PMAT[5]) == -1 && LENGTH >= 13 && R.ncomp() >= 20 && R.nip() >= 1;
}

// The first tension-only bar or fibre beam of the model for which TEST(record, material words, bar)
// holds (internal element number; 0 when none), over the members of an elasto-plastic material that
// are not linear.
template <class Test> int first_member(std::int32_t* IW, double* RW, int LPU, bool FIBRES, Test TEST) {
    const BarViews v = views(IW, RW);
    if (!v.ok()) return 0;
    int e = 0;
    const int mxmapr = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::MXMAPR, LPU, e);
    if (e != 0 || mxmapr < 8) return 0;
    const int nel = static_cast<int>(std::min(ar_len(IW, "MELTYP"), ar_len(IW, "MELMOD")));
    for (int iel = 1; iel <= nel && iel + 1 <= ar_len(IW, "MPELHI"); ++iel) {
        const bool bar = is_bar(v, iel);
        if (!bar && !(FIBRES && is_fibre(v, iel))) continue;
        // a linear bar (its first hinge word 1) or one of another material has no such capacity
        double pmat[14] = {};
        if (!elastoplastic_words(v, iel, mxmapr, 8, pmat)) continue;
        std::vector<double> h(static_cast<std::size_t>(v.mpelhi(iel + 1) - v.mpelhi(iel)));
        for (std::size_t k = 0; k < h.size(); ++k) h[k] = v.elhist(v.mpelhi(iel) + static_cast<std::int64_t>(k));
        const BeamRecord r{h.data()};
        if (judged(r, h.size(), pmat) && TEST(r, pmat, bar)) return iel;
    }
    return 0;
}

} // namespace

bool has_capacity_members(std::int32_t* IW, double* RW, int LPU) {
    const BarViews v = views(IW, RW);
    if (!v.ok()) return false;
    int e = 0;
    const int mxmapr = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::MXMAPR, LPU, e);
    const int nel = static_cast<int>(std::min(ar_len(IW, "MELTYP"), ar_len(IW, "MELMOD")));
    double pmat[14] = {};
    for (int iel = 1; iel <= nel && iel + 1 <= ar_len(IW, "MPELHI"); ++iel) {
        if (is_bar(v, iel)) return true;
        // (a fibre beam only of an elasto-plastic material, not linear: the others have no capacity)
        if (is_fibre(v, iel) && e == 0 && mxmapr >= 8 && elastoplastic_words(v, iel, mxmapr, 8, pmat))
            return true;
    }
    return false;
}

bool capacity_member_is_bar(std::int32_t* IW, double* RW, int IEL) {
    const BarViews v = views(IW, RW);
    return v.ok() && IEL >= 1 && IEL + 1 <= ar_len(IW, "MPELHI") && is_bar(v, IEL);
}

int member_at_capacity(std::int32_t* IW, double* RW, bool REACHED, bool FIBRES, int LPU) {
    return first_member(IW, RW, LPU, FIBRES, [REACHED](const BeamRecord& R, const double* PMAT, bool BAR) {
        for (int s = 1; s <= R.nis(); ++s)
            if (station_reaches(R, s, PMAT, BAR) && !(REACHED && station_holds(R, s, PMAT, BAR))) return true;
        return false;
    });
}

int fibre_pulled_to_capacity(std::int32_t* IW, double* RW, int LPU) {
    return first_member(IW, RW, LPU, true, [](const BeamRecord& R, const double* PMAT, bool BAR) {
        if (BAR) return false;
        for (int s = 1; s <= R.nis(); ++s) {
            if (!station_reaches(R, s, PMAT, false)) continue;
            const double sense = station_sense(R, R.blockA(), s, false);
            bool one_sense = true;
            for (int p = 1; p <= R.nip() && one_sense; ++p)
                one_sense = sense * R.state(R.blockB(), s, p)[kBarStress] >= 0.0;
            if (one_sense) return true;
        }
        return false;
    });
}

int member_holding_capacity(std::int32_t* IW, double* RW, int LPU) {
    return first_member(IW, RW, LPU, true, [](const BeamRecord& R, const double* PMAT, bool BAR) {
        // a bar at every station (they are strained alike), a fibre beam at one
        int held = 0;
        for (int s = 1; s <= R.nis(); ++s) held += station_holds(R, s, PMAT, BAR) ? 1 : 0;
        return BAR ? R.nis() >= 1 && held == R.nis() : held >= 1;
    });
}

bool point_holds_capacity(const double* SA, const double* SB, const double* PMAT) {
    const double sense = SB[kBarStress] < 0.0 ? -1.0 : 1.0;
    return stress_at_capacity(SB, SB, PMAT, sense) && stress_at_capacity(SA, SB, PMAT, sense);
}

FibreMomentAsked fibre_moment_beyond_capacity(std::int32_t* IW, double* RW, int LPU) {
    FibreMomentAsked found;
    const BarViews v = views(IW, RW);
    const Ref1<const double> tfle = ar_opt<const double>(IW, RW, "TFLE");
    const Ref1<const std::int32_t> mpevec = ar_opt<const std::int32_t>(IW, RW, "MPEVEC");
    if (!v.ok() || !tfle || !mpevec) return found;
    int e = 0;
    const int mxmapr = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::MXMAPR, LPU, e);
    if (e != 0) return found;
    const int nel = static_cast<int>(
        std::min({ar_len(IW, "MELTYP"), ar_len(IW, "MELMOD"), ar_len(IW, "MPELHI") - 1, ar_len(IW, "MPEVEC") - 1}));
    for (int iel = 1; iel <= nel; ++iel) {
        if (v.meltyp(iel) != kBeamType || v.melmod(iel) != 1 || v.mfract(iel) != 0) continue;
        if (v.mpelhi(iel + 1) <= v.mpelhi(iel) || mpevec(iel + 1) - mpevec(iel) < 12) continue;
        double pmat[14] = {};
        if (!elastoplastic_words(v, iel, mxmapr, 14, pmat)) continue;
        std::vector<double> h(static_cast<std::size_t>(v.mpelhi(iel + 1) - v.mpelhi(iel)));
        for (std::size_t k = 0; k < h.size(); ++k) h[k] = v.elhist(v.mpelhi(iel) + static_cast<std::int64_t>(k));
        const BeamRecord r{h.data()};
        if (h.size() < 40 || r.ncomp() < 20 || r.nip() < 1 || r.iw(4) < 1 || r.iw(5) < 1 || r.iw(7) < 1 ||
            r.iw(4) + 3 * r.nip() - 1 > static_cast<int>(h.size()) || r.iw(8) - 1 > static_cast<int>(h.size()))
            continue;
        // (end forces in global axes, or about offset ends, are not the section's moments)
        bool plain = r.iw(38) != 1;
        for (int k = 23; k <= 28 && plain; ++k) plain = r.w(k) == 0.0;
        if (!plain) continue;
        // each point's largest stress over the stations (a heated point is not judged: its yield
        // stress follows the temperature)
        const int nip = r.nip();
        std::vector<double> top(static_cast<std::size_t>(nip), 0.0);
        bool heated = false;
        for (int s = 1; s <= r.nis() && !heated; ++s)
            for (int p = 1; p <= nip && !heated; ++p) {
                const double* sa = r.state(r.blockA(), s, p);
                const double* sb = r.state(r.blockB(), s, p);
                heated = sa[kBarTemp] >= 20.0 || sb[kBarTemp] >= 20.0;
                double& t = top[static_cast<std::size_t>(p - 1)];
                t = std::max({t, largest_stress(sa, pmat), largest_stress(sb, pmat)});
            }
        if (heated) continue;
        const double* pts = r.points();
        // the end moments about the element's y and z axes (words 5, 6 and 11, 12 of its 12 forces)
        for (int end = 1; end <= 2; ++end) {
            const double my = tfle(mpevec(iel) + 6 * (end - 1) + 4), mz = tfle(mpevec(iel) + 6 * (end - 1) + 5);
            const double m = std::hypot(my, mz);
            if (!(m > 0.0)) continue;
            const double uy = my / m, uz = mz / m;
            // a point at (y, z) with stress s adds s a z to one moment and s a y to the other, their
            // signs as the element's convention has them: both pairings are summed, the larger kept
            double plus = 0.0, minus = 0.0;
            for (int p = 0; p < nip; ++p) {
                const double y = pts[3 * p], z = pts[3 * p + 1], a = std::fabs(pts[3 * p + 2]);
                plus += top[static_cast<std::size_t>(p)] * a * std::fabs(z * uy + y * uz);
                minus += top[static_cast<std::size_t>(p)] * a * std::fabs(z * uy - y * uz);
            }
            const double holds = std::max(plus, minus);
            if (m > holds * (1.0 + kBeyondCapacity)) return {iel, end, m, holds};
        }
    }
    return found;
}
} // namespace zerin
