// Dented and impacted tube sections.
#include "elements/section/dented_tubes.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

#include "common/constants.hpp"
#include "common/element_words.hpp"
#include "elements/section/section_math.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "platform/views.hpp"

namespace zerin {

namespace {

// Constants of one model family: the force-history and impact models hold them in single
// precision, the rotation model in double precision.
struct Consts {
    double pi, tol, e7, e20, e30, p9999, p999999, lam_max, c157, c18, c28, c3056, step, snap;
};

constexpr Consts kSingle{kPiSp,       sp(1e-5f),     sp(1e-7f),   sp(1e-20f), sp(1e-30f),
                         sp(0.9999f), sp(0.999999f), sp(79.999f), sp(1.57f),  sp(1.8f),
                         sp(2.8f),    sp(3.056f),    sp(0.01f),   sp(0.001f)};
constexpr Consts kDouble{kPi,    1e-5, 1e-7, 1e-20, 1e-30, 0.9999, 0.999999,
                         79.999, 1.57, 1.8,  2.8,   3.056, 0.01,   0.001};

// Ratios shared by the local deformation and the section: W from torsion, U = n/W, psi the angle of
// the moment about the dent axes.
struct Ratios {
    double W, U, V, an, ah, psi;
};

double moment_angle(double md, double mp);

Ratios ratios(const Consts& k, double n, double nh, double mx, double md, double mp) {
    Ratios r{};
    const double t = std::min(std::fabs(mx), k.p999999);
    r.W = std::sqrt(1.0 - t * t);
    r.U = n / r.W;
    r.V = nh / r.W;
    // |n|/W is |n/W| bit for bit (W > 0, and rounding is the same for either sign): U and V serve
    r.an = std::min(std::fabs(r.U), k.p999999);
    r.ah = std::clamp(std::fabs(r.V), k.e7, k.p999999);
    r.psi = (std::fabs(mp) >= k.e20 || std::fabs(md) >= k.e20) ? moment_angle(md, mp) : 0.0;
    return r;
}

// ---------------------------------------------------------------------------------------------
// What the evaluations reuse: the dent geometry of a depth, and a repeated evaluation whole
// ---------------------------------------------------------------------------------------------

// Dent geometry of a depth d in a tube of mean diameter Dm and wall t: the half angle phi =
// acos(1 - d/R) of the flattened sector, its sine and cosine, the offset Y0 = R (sin phi/phi -
// cos phi) of the flattened wall (0 without a dent angle) and the wall eccentricity e.
struct DentGeometry {
    double phi, sphi, cphi, Y0, e;
};

DentGeometry dent_geometry(double Dm, double t, double d, bool plain) {
    const double R = Dm / 2.0;
    const double c = 1.0 - d / R;
    DentGeometry g{};
    if (plain && c == 1.0) {
        // No dent: acos(1) = 0, sin 0 = 0 and cos 0 = 1 exactly, without the angle functions.
        g = {0.0, 0.0, 1.0, 0.0, 0.0};
    } else {
        g.phi = std::acos(c);
        g.sphi = std::sin(g.phi);
        g.cphi = std::cos(g.phi);
        // A dent angle is 0 or at least about 1e-8 (the step of acos next to 1), so the threshold
        // 1e-30 of either precision decides alike.
        g.Y0 = g.phi < 1e-30 ? 0.0 : R * (g.sphi / g.phi - g.cphi);
    }
    g.e = std::sqrt(t * t + 4.0 * g.Y0 * g.Y0) - 2.0 * g.Y0;
    return g;
}

// What a position's evaluation forms from the words that do not move with its forces (the section,
// the material, the dent coefficient, the dent orientation and the dent depth it starts from): the
// dent axes, the full plastic capacities, the dent growth coefficient and the reduced yield stress of
// the dented wall.
struct PositionValues {
    double ca, sa; // dent axes (snapped)
    double Np, Mp, Tp;
    double uc;  // growth coefficient u of the force-history model (0 for the others)
    double fyd; // reduced yield stress of the wall at the dent depth
};

// A wrapper's evaluation kept whole: its inputs bit for bit (the first word names the wrapper), its
// outputs, the count of the warnings it wrote, and the values it formed from its fixed words.
// Aligned to whole cache lines, none shared with a neighbour's, and laid out so that what every call
// reads (the count of words, the fixed values and the key) comes first: the lines kLeadLines, which
// dent_position asks for ahead of the call; the outputs, read only by a call given them again, follow.
struct alignas(64) KeptEvaluation {
    static constexpr int kKey = 24, kOut = 13;
    int words = 0; // words of the key; 0: nothing kept
    int warnings = 0;
    PositionValues fixed{};
    double key[kKey] = {};
    double out[kOut] = {};
};
constexpr std::size_t kLeadLines = (offsetof(KeptEvaluation, out) + 63) / 64;

// Kept between calls. The evaluations of a tube position read one dent depth again and again: the
// reduced wall stress and the section at that depth, the perturbed evaluations of the gradient,
// the next position search of the same element. The geometry of the last few depths is kept, keyed
// by the bits of (Dm, t, d). The last evaluation of each position is kept whole: the yield and the
// bounding surface of a one-surface model are one surface, so a position is often asked twice in a
// row with the same inputs, and the state a step ends at is the one the step's event search tried
// first at every position the step did not cut, so the positions' update asks again what the search
// asked before. A kept evaluation whose inputs are the same bits is given again, its warnings written
// again. None of this changes a result by a bit.
struct DentReuse {
    bool on = true; // off: everything computed afresh, as written (the tests compare both)
    static constexpr int kDepths = 4;
    std::uint64_t depth_key[kDepths][3] = {};
    DentGeometry depth[kDepths] = {};
    int depths = 0, next = 0;
    // the dent axes of the last few orientation angles, keyed by the bits of (angle, snap limit)
    static constexpr int kAngles = 4;
    std::uint64_t angle_key[kAngles][2] = {};
    double axes[kAngles][2] = {}; // cosine, sine (snapped)
    int angles = 0, next_angle = 0;
    // the angle functions of the last evaluation's ratios: the perturbed evaluations of a gradient
    // change one ratio each, and the others' functions are those of the evaluation before
    std::uint64_t psi_key[2] = {}; // bits of (mp, md)
    double psi = 0.0, cos_psi = 0.0;
    bool psi_kept = false, cos_kept = false;
    std::uint64_t growth_key[3] = {}; // bits of (an, ah) and of the model's constants
    double growth[3] = {};            // (1 - an)^2.8, (1 - an)^1.8, sin(1.57 (1 - an/ah))
    bool growth_kept = false;
    // The values the last evaluation formed from its fixed words, with its key: the evaluations of
    // one position come in runs (an event search asks a position at one share after another), and
    // members of one section, material and dent share them, so most calls find them here, in a
    // line of their own, without reading their position's kept evaluation from further out.
    KeptEvaluation last_fixed;
    // the last evaluation of each position slot (0: of the calls that name no position); a model of
    // more positions than kSlots shares the slots round
    static constexpr int kSlots = 16384;
    std::vector<KeptEvaluation> kept;
    // a digest of each kept evaluation's inputs, slot by slot: most calls differ from their
    // position's kept evaluation, and the digests (a few words each, read together) tell so without
    // reading the kept evaluations themselves; equal digests are confirmed on the inputs
    std::vector<std::uint64_t> digest;
    int slot = 0;      // the position of the evaluations asked now
    bool keeping = true; // the evaluations asked now are kept for their position
    long warnings = 0; // search warnings written so far
};
RunBlock<DentReuse> DNTRUS;

// The dent geometry of depth d (from the kept depths when it is among them).
DentGeometry geometry_at(double Dm, double t, double d) {
    DentReuse& z = *DNTRUS;
    if (!z.on) return dent_geometry(Dm, t, d, false);
    const std::uint64_t key[3] = {std::bit_cast<std::uint64_t>(Dm), std::bit_cast<std::uint64_t>(t),
                                  std::bit_cast<std::uint64_t>(d)};
    for (int i = 0; i < z.depths; ++i)
        if (z.depth_key[i][0] == key[0] && z.depth_key[i][1] == key[1] && z.depth_key[i][2] == key[2])
            return z.depth[i];
    const int i = z.next;
    z.next = (z.next + 1) % DentReuse::kDepths;
    z.depths = std::max(z.depths, i + 1);
    std::copy(key, key + 3, z.depth_key[i]);
    z.depth[i] = dent_geometry(Dm, t, d, true);
    return z.depth[i];
}

// Cosine and sine of the dent orientation ALPHA, each snapped to 0 and the other to +-1 when below
// the snap limit.
void snapped_axes(double ALPHA, double snap, double& ca, double& sa) {
    ca = std::cos(ALPHA);
    sa = std::sin(ALPHA);
    if (std::fabs(sa) < snap) {
        sa = 0.0;
        ca = ca >= 0.0 ? 1.0 : -1.0;
    } else if (std::fabs(ca) < snap) {
        ca = 0.0;
        sa = sa >= 0.0 ? 1.0 : -1.0;
    }
}

// The dent axes of ALPHA (from the kept angles when it is among them): a position keeps its dent
// orientation, and its evaluations ask for the same axes call after call.
void axes_at(double ALPHA, double snap, double& ca, double& sa) {
    DentReuse& z = *DNTRUS;
    if (!z.on) return snapped_axes(ALPHA, snap, ca, sa);
    const std::uint64_t key[2] = {std::bit_cast<std::uint64_t>(ALPHA), std::bit_cast<std::uint64_t>(snap)};
    for (int i = 0; i < z.angles; ++i)
        if (z.angle_key[i][0] == key[0] && z.angle_key[i][1] == key[1]) {
            ca = z.axes[i][0], sa = z.axes[i][1];
            return;
        }
    const int i = z.next_angle;
    z.next_angle = (z.next_angle + 1) % DentReuse::kAngles;
    z.angles = std::max(z.angles, i + 1);
    std::copy(key, key + 2, z.angle_key[i]);
    snapped_axes(ALPHA, snap, ca, sa);
    z.axes[i][0] = ca, z.axes[i][1] = sa;
}

// atan2(mp, md), kept from the evaluation before when it had the same moments.
double moment_angle(double md, double mp) {
    DentReuse& z = *DNTRUS;
    if (!z.on) return std::atan2(mp, md);
    const std::uint64_t key[2] = {std::bit_cast<std::uint64_t>(mp), std::bit_cast<std::uint64_t>(md)};
    if (!z.psi_kept || key[0] != z.psi_key[0] || key[1] != z.psi_key[1]) {
        std::copy(key, key + 2, z.psi_key);
        z.psi = std::atan2(mp, md);
        z.psi_kept = true;
        z.cos_kept = false;
    }
    return z.psi;
}

// cos(psi), kept with the angle it belongs to.
double moment_angle_cosine(double psi) {
    DentReuse& z = *DNTRUS;
    if (!z.on || !z.psi_kept || std::bit_cast<std::uint64_t>(psi) != std::bit_cast<std::uint64_t>(z.psi))
        return std::cos(psi);
    if (!z.cos_kept) {
        z.cos_psi = std::cos(psi);
        z.cos_kept = true;
    }
    return z.cos_psi;
}

// The power and sine terms of the dent growth at the ratios (an, ah): G[0] = (1 - an)^c28,
// G[1] = (1 - an)^c18, G[2] = sin(c157 (1 - an/ah)); kept from the evaluation before when it had
// the same ratios and constants.
void growth_terms(const Consts& k, double an, double ah, double* G) {
    auto form = [&](double* g) {
        g[0] = std::pow(1.0 - an, k.c28);
        g[1] = std::pow(1.0 - an, k.c18);
        g[2] = std::sin(k.c157 * (1.0 - an / ah));
    };
    DentReuse& z = *DNTRUS;
    if (!z.on) return form(G);
    const std::uint64_t key[3] = {std::bit_cast<std::uint64_t>(an), std::bit_cast<std::uint64_t>(ah),
                                  std::bit_cast<std::uint64_t>(k.c28)};
    if (!z.growth_kept || !std::equal(key, key + 3, z.growth_key)) {
        std::copy(key, key + 3, z.growth_key);
        form(z.growth);
        z.growth_kept = true;
    }
    std::copy(z.growth, z.growth + 3, G);
}

// The warning of a search stopped by its third region entry.
void search_warning(int LPU, const char* routine) {
    unit_write(LPU, "*** W A R N I N G ***");
    unit_write(LPU, "Some inaccuracies may have been introduced !");
    unit_write(LPU, std::string("The element did not converge in routine ") + routine);
    ++DNTRUS->warnings;
}

// One wrapper call's side of the kept evaluations: its inputs (given with <<, the wrapper's number
// first) and its real outputs, the result word IC apart.
class Repeat {
public:
    // The first N of OUT are the outputs of this call (all when N < 0).
    Repeat(std::initializer_list<double*> out, int& IC, int n = -1) : IC_(IC), warnings0_(DNTRUS->warnings) {
        outs_ = n < 0 ? static_cast<int>(out.size()) : std::min(n, static_cast<int>(out.size()));
        ZERIN_ASSERT(outs_ < KeptEvaluation::kOut, "dent evaluation outputs beyond their room");
        std::copy(out.begin(), out.begin() + outs_, out_);
    }
    Repeat& operator<<(double v) {
        ZERIN_ASSERT(words_ < KeptEvaluation::kKey, "dent evaluation inputs beyond their room");
        key_[words_++] = v;
        return *this;
    }
    // True when the position's kept evaluation had these inputs: its outputs and warnings are given
    // again.
    bool replay(int LPU, const char* routine) {
        const DentReuse& z = *DNTRUS;
        const std::size_t slot = static_cast<std::size_t>(z.slot % DentReuse::kSlots);
        if (!z.on || slot >= z.kept.size() || z.digest[slot] != digest()) return false;
        const KeptEvaluation& k = z.kept[slot];
        if (k.words != words_ || std::memcmp(k.key, key_, sizeof(double) * words_) != 0) return false;
        for (int w = 0; w < k.warnings; ++w) search_warning(LPU, routine);
        for (int i = 0; i < outs_; ++i) *out_[i] = k.out[i];
        IC_ = static_cast<int>(k.out[outs_]);
        return true;
    }
    // The values the position's kept evaluation formed from its fixed words, when it was an evaluation
    // of the same wrapper and the words FIXED of its key (those the values follow from) are the same
    // bits as this call's: a position's section and dent orientation stay, and its dent depth
    // changes only when the dent grows, so most calls find them. Null otherwise: the caller forms them.
    // The words FIRST to LAST of the key are compared as one block (a word among them that the values do
    // not follow from, such as a dent parameter, is one a position keeps), the words MORE one by one.
    // The last evaluation's values are looked at first.
    const PositionValues* fixed(int FIRST, int LAST, std::initializer_list<int> MORE) const {
        const DentReuse& z = *DNTRUS;
        if (!z.on) return nullptr;
        if (same_fixed(z.last_fixed, FIRST, LAST, MORE)) return &z.last_fixed.fixed;
        const std::size_t slot = static_cast<std::size_t>(z.slot % DentReuse::kSlots);
        if (slot >= z.kept.size() || !same_fixed(z.kept[slot], FIRST, LAST, MORE)) return nullptr;
        return &z.kept[slot].fixed;
    }
    // Keeps this evaluation (after it ran) for its position, with the values FIXED it formed; they
    // are the last evaluation's values either way.
    void keep(const PositionValues& FIXED) {
        DentReuse& z = *DNTRUS;
        if (!z.on) return;
        KeptEvaluation& last = z.last_fixed;
        last.words = words_;
        std::copy(key_, key_ + words_, last.key);
        last.fixed = FIXED;
        if (!z.keeping) return;
        keep();
        z.kept[static_cast<std::size_t>(z.slot % DentReuse::kSlots)].fixed = FIXED;
    }
    // Keeps this evaluation (after it ran) for its position.
    void keep() {
        DentReuse& z = *DNTRUS;
        if (!z.on || !z.keeping) return;
        const std::size_t slot = static_cast<std::size_t>(z.slot % DentReuse::kSlots);
        if (slot >= z.kept.size()) {
            // Room for every slot is asked for at once: the slots then grow in place, without copying
            // the kept ones at each doubling and faulting in fresh pages for the copies; the pages of
            // slots a model does not use are never touched.
            if (z.kept.capacity() == 0) {
                z.kept.reserve(DentReuse::kSlots);
                z.digest.reserve(DentReuse::kSlots);
            }
            z.kept.resize(std::min<std::size_t>(DentReuse::kSlots, std::bit_ceil(slot + 1)));
            z.digest.resize(z.kept.size(), 0);
        }
        z.digest[slot] = digest();
        KeptEvaluation& k = z.kept[slot];
        k.words = words_;
        std::copy(key_, key_ + words_, k.key);
        for (int i = 0; i < outs_; ++i) k.out[i] = *out_[i];
        k.out[outs_] = IC_;
        k.warnings = static_cast<int>(z.warnings - warnings0_);
    }

private:
    static bool same_bits(double a, double b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    }
    // True when K is an evaluation of the same wrapper whose words FIRST to LAST and MORE are the
    // same bits as this call's.
    bool same_fixed(const KeptEvaluation& K, int FIRST, int LAST, std::initializer_list<int> MORE) const {
        if (K.words != words_ || !same_bits(K.key[0], key_[0])) return false;
        bool same = true;
        for (int i = FIRST; i <= LAST; ++i) same &= same_bits(K.key[i], key_[i]);
        for (int i : MORE) same &= same_bits(K.key[i], key_[i]);
        return same;
    }
    // The digest of the inputs: the four forces (words 6 to 9 of every wrapper's key: the words
    // that tell one call of a position from the next) and the count of the words, mixed (formed
    // once). Equal digests are confirmed on every word.
    std::uint64_t digest() {
        if (!digested_) {
            std::uint64_t h = static_cast<std::uint64_t>(words_);
            for (int i = kForces; i < std::min(words_, kForces + 4); ++i)
                h = (h ^ std::bit_cast<std::uint64_t>(key_[i])) * 0x9E3779B97F4A7C15ull;
            digest_ = h ^ (h >> 29);
            digested_ = true;
        }
        return digest_;
    }
    static constexpr int kForces = 5; // the first force word of the key, 0-based

    double key_[KeptEvaluation::kKey];
    std::uint64_t digest_ = 0;
    bool digested_ = false;
    double* out_[KeptEvaluation::kOut];
    int words_ = 0, outs_ = 0;
    int& IC_;
    long warnings0_;
};

// ---------------------------------------------------------------------------------------------
// The dented section: capacity of the section in the direction of the moment
// ---------------------------------------------------------------------------------------------

// Sine and cosine of one angle in one call, the same bits as std::sin and std::cos apart.
inline void sin_cos(double a, double& s, double& c) {
    ::sincos(a, &s, &c);
}

enum class Region { A, B, C, D };
enum class Sub { A1, A2, A3, B0, B1, B2, C1, C2, C3, D0, D1, D2 };

// One evaluation of the dented section. The capacity components (ap, g) belong to this evaluation:
// a search ended by its third region entry uses the components of this evaluation, not those of
// whichever position or element was evaluated before.
class DentedSection {
public:
    // RS is sigma / S.
    DentedSection(const Consts& k, bool impact, bool reuse, double phi, double sphi, double sigma, double S,
                  double rs, double U, double psi, double p4)
        : k_(k), impact_(impact), reuse_(reuse), phi_(phi), sphi_(sphi), sig_(sigma), S_(S), U_(U),
          apsi_(std::fabs(psi)), p4_(p4), rs_(rs), flat_ap_((rs_ - 1.0) * sphi), flat_b_((sigma - S) * sphi),
          flat_g_((S - sigma) * sphi), two_S_(2.0 * S), four_S_(4.0 * S), S_sig_(S - sigma),
          sig_S_minus_(sigma - S), sig_S_(sigma + S), phi_pi_(phi + k.pi), pi_phi_(k.pi - phi),
          two_pi_US_(2.0 * k.pi * U * S), three_S_sig_(3.0 * S + sigma) {}

    // Region search from the first region; false when the third entry stopped it.
    bool search(Region first, double md, double mp) {
        Region reg = first;
        for (int count = 1;; ++count) {
            if (count == 3) return false;
            if (run_region(reg)) return true;
            if (reg == Region::A || reg == Region::B)
                reg = mp >= 0.0 ? Region::C : Region::D;
            else
                reg = md >= p4_ ? Region::A : Region::B;
        }
    }

    double ap = 0.0, g = 0.0;
    bool overload = false;

private:
    enum class Act { None, Restart, Switch, Done };

    // The moment angle within its quadrant (formed at its first use: most evaluations search the
    // regions off the dent axis only, which do not read it).
    double psim() {
        if (!psim_known_) {
            const double half = k_.pi / 2.0;
            psim_ = apsi_ - half * std::trunc(apsi_ / half);
            if (impact_ && psim_ < k_.e20) psim_ = k_.tol;
            psim_known_ = true;
        }
        return psim_;
    }

    static bool flat(Sub s) { return s == Sub::A1 || s == Sub::C1 || s == Sub::D2 || s == Sub::B2; }

    // Angle of a sub-model at its angle x (beta of the flat part, gamma of the arc): theta_max,
    // omega, omega_B, omega_D, ...; only the arc sub-models' angle depends on x, the others' is found
    // once per evaluation.
    double angle(Sub s, double x) {
        switch (s) {
        case Sub::A2:
        case Sub::C2:
            return ((phi_pi_ - x) * sig_ + (x + k_.pi - phi_) * S_ - two_pi_US_) / three_S_sig_;
        case Sub::B1:
        case Sub::D1:
            return ((pi_phi_ - x) * sig_ + (phi_pi_ + x) * S_ + two_pi_US_) / three_S_sig_;
        default:
            break;
        }
        const unsigned bit = 1u << static_cast<unsigned>(s);
        if ((fixed_known_ & bit) == 0) {
            fixed_[static_cast<int>(s)] = fixed_angle(s);
            fixed_known_ |= bit;
        }
        return fixed_[static_cast<int>(s)];
    }

    // Angle of a sub-model whose angle does not depend on x.
    double fixed_angle(Sub s) const {
        const double pi = k_.pi, phi = phi_, sig = sig_, S = S_, U = U_, rs = rs_;
        switch (s) {
        case Sub::A1:
        case Sub::C1:
            return (pi - (1.0 - rs) * phi - U * pi) / 2.0;
        case Sub::D2:
            return ((1.0 - rs) * phi + pi + U * pi) / 2.0;
        case Sub::B2:
            return (sig * (pi - phi) + (U * pi + phi) * S) / (S + sig);
        case Sub::A3:
            return (sig - S * U) * pi / (S + sig);
        case Sub::C3:
            return (1.0 - U) * pi / 2.0;
        case Sub::B0:
        case Sub::D0:
            return (1.0 + U) * pi / 2.0;
        default:
            return 0.0;
        }
    }

    // Sine of a sub-model's angle: the angle of a flat or closed sub-model stays the same through the
    // passes of its iteration, so its sine is taken once (the last angle's, matched bit for bit).
    double sin_of(double om) {
        if (!reuse_ || std::bit_cast<std::uint64_t>(om) != std::bit_cast<std::uint64_t>(om_kept_)) {
            om_kept_ = om;
            sin_kept_ = std::sin(om);
        }
        return sin_kept_;
    }

    // Capacity components of a sub-model at its angle x; om receives the sub-model's own angle. The
    // factors that do not change with x are formed once per evaluation (the leading factors of the
    // same products, so the same bits).
    void capacity(Sub s, double x, double& om) {
        om = angle(s, x);
        double sx, cx, so, co;
        switch (s) {
        case Sub::A1:
        case Sub::C1:
            sin_cos(x, sx, cx);
            ap = flat_ap_ * cx / 2.0 + sin_of(om);
            g = flat_g_ * sx / two_S_;
            break;
        case Sub::D2:
            sin_cos(x, sx, cx);
            ap = flat_ap_ * cx / 2.0 - sin_of(om);
            g = flat_g_ * sx / two_S_;
            break;
        case Sub::B2:
            sin_cos(x, sx, cx);
            ap = (flat_b_ * cx - sig_S_ * sin_of(om)) / two_S_;
            g = flat_g_ * sx / two_S_;
            break;
        case Sub::A2:
        case Sub::C2:
            sin_cos(om, so, co);
            sin_cos(phi_ - x, sx, cx);
            ap = ((so + sx) * rs_ + 3.0 * so - sx) / 4.0;
            g = S_sig_ * (cx + co) / four_S_;
            break;
        case Sub::B1:
        case Sub::D1:
            sin_cos(om, so, co);
            sin_cos(phi_ + x, sx, cx);
            ap = ((sx - so) * rs_ - 3.0 * so - sx) / 4.0;
            g = sig_S_minus_ * (cx + co) / four_S_;
            break;
        case Sub::A3:
            ap = sin_of(om) * sig_S_ / two_S_;
            g = 0.0;
            break;
        case Sub::C3:
            ap = sin_of(om);
            g = 0.0;
            break;
        case Sub::B0:
        case Sub::D0:
            ap = -sin_of(om);
            g = 0.0;
            break;
        }
    }

    // Checks of a pass (after the convergence test); x is beta or gamma of the pass.
    Act pass_check(Sub& s, int pass, double th, double r, double x, double om) {
        const double pi = k_.pi, phi = phi_;
        const bool up = th > r;
        switch (s) {
        case Sub::A1:
            if (up && pi - phi - x <= om) return s = Sub::A2, Act::Restart;
            if (up && x >= phi) return Act::Switch;
            break;
        case Sub::A2:
            if (om > pi) return s = Sub::A3, Act::Restart;
            if (!up && x + pi - phi <= om) return s = Sub::A3, Act::Restart;
            if (up && x >= phi) return Act::Switch;
            break;
        case Sub::B1:
            if (om >= psim() + pi - phi) return s = Sub::B2, Act::Restart;
            if (!up && x + pi - phi <= om) return s = Sub::B2, Act::Restart;
            if (up && x >= phi) return Act::Switch;
            break;
        case Sub::B2:
            if (up && x >= phi) return Act::Switch;
            break;
        case Sub::C1:
            if (!up && (pass == 1 || x < phi)) return Act::Switch;
            if (up && pi - phi - x <= om) return s = Sub::C2, Act::Restart;
            break;
        case Sub::C2:
            if (om > pi) return s = Sub::C3, Act::Restart;
            if (!up && (pass == 1 || x < phi)) return Act::Switch;
            if (up && phi + pi - x <= om) return s = Sub::C3, Act::Restart;
            break;
        case Sub::D1:
            if (om > pi) return s = Sub::D2, Act::Restart;
            if (!up && (pass == 1 || x < phi)) return Act::Switch;
            if (up && phi + pi - x <= om) return s = Sub::D2, Act::Restart;
            break;
        case Sub::D2:
            if (!up && (pass == 1 || x < phi)) return Act::Switch;
            break;
        default:
            break;
        }
        return Act::None;
    }

    // Checks at the end of an iteration, and the single evaluation of the closed sub-models.
    Act end_check(Sub& s, double x, double om) {
        const double pi = k_.pi, phi = phi_;
        switch (s) {
        case Sub::A1:
        case Sub::C1:
            if (pi - phi - x < om) return s = (s == Sub::A1 ? Sub::A2 : Sub::C2), Act::Restart;
            if (om < 0.0 && ap < 0.0) overload = true; // test 1
            return Act::Done;
        case Sub::A2:
        case Sub::C2: {
            const Sub closed = s == Sub::A2 ? Sub::A3 : Sub::C3;
            const double lhs = s == Sub::A2 ? x + pi - phi : phi + pi - x;
            if (lhs < om) return s = closed, Act::Restart;
            if (pi - phi - x <= om) return Act::Done;
            return s = closed, Act::Restart;
        }
        case Sub::B1:
        case Sub::D1: {
            const Sub flat_part = s == Sub::B1 ? Sub::B2 : Sub::D2;
            const double lhs = s == Sub::B1 ? x + pi - phi : phi + pi - x;
            if (lhs < om) return s = flat_part, Act::Restart;
            if (pi - phi - x <= om) return Act::Done;
            return s = flat_part, Act::Restart;
        }
        case Sub::A3:
            if (psim() > phi || om < psim() + pi - phi) return Act::Switch;
            if (ap < 0.0 && om > pi) overload = true; // test 2
            return Act::Done;
        case Sub::C3:
            if (om < phi + pi - apsi_) return Act::Switch;
            if (ap < 0.0 && om > pi) overload = true; // test 2
            return Act::Done;
        case Sub::B2:
        case Sub::D2: {
            const double lhs = s == Sub::B2 ? x + pi - phi : phi + pi - x;
            if (lhs <= om) {
                if (ap > 0.0 && om > pi) overload = true; // test 4
                return Act::Done;
            }
            return Act::Switch;
        }
        case Sub::B0:
        case Sub::D0:
            if (om < 0.0 && ap > 0.0) overload = true; // test 3
            return Act::Done;
        }
        return Act::Done;
    }

    // Angle iteration of one sub-model: theta such that the capacity direction atan(g/ap) matches it.
    Act iterate(Sub& s, Region reg) {
        const bool ab = reg == Region::A || reg == Region::B;
        const double base = ab ? psim() : apsi_;
        const double base0 = ab ? psim() : apsi_ - phi_;
        double d0 = base0 / 4.0;
        if (!impact_ && d0 == 0.0) d0 = k_.tol;
        double th = base0 + d0, dt = d0, rprev = 0.0, x = 0.0, om = 0.0;
        for (int pass = 1; pass <= 51; ++pass) {
            th -= dt;
            x = base - th;
            capacity(s, x, om);
            const double r = std::atan(g / ap);
            if (std::fabs(th - r) < k_.tol) break;
            const Act a = pass_check(s, pass, th, r, x, om);
            if (a != Act::None) return a;
            if (pass >= 2) dt = (th - r) * dt / ((r - rprev) + dt);
            rprev = r;
        }
        return end_check(s, x, om);
    }

    // Search within one region; true when the evaluation is done, false to switch region.
    bool run_region(Region reg) {
        const double pi = k_.pi, phi = phi_;
        double om = 0.0;
        Sub s = Sub::A1;
        // The entry tests read only the angle of the sub-model (theta_max, theta_B: not the angle x).
        switch (reg) {
        case Region::A:
            s = pi - phi <= angle(Sub::A1, 0.0) ? Sub::A2 : Sub::A1;
            break;
        case Region::C:
            s = pi - 2.0 * phi <= angle(Sub::C1, 0.0) ? Sub::C2 : Sub::C1;
            break;
        case Region::B:
            s = pi - phi - psim() >= angle(Sub::B0, 0.0) ? Sub::B0 : Sub::B1;
            break;
        case Region::D:
            s = pi - phi - apsi_ >= angle(Sub::D0, 0.0) ? Sub::D0 : Sub::D1;
            break;
        }
        for (;;) {
            Act a;
            if (s == Sub::A3 || s == Sub::C3 || s == Sub::B0 || s == Sub::D0) {
                capacity(s, 0.0, om);
                a = end_check(s, 0.0, om);
            } else {
                a = iterate(s, reg);
            }
            if (a == Act::Done) return true;
            if (a == Act::Switch) return false;
        }
    }

    const Consts& k_;
    bool impact_, reuse_;
    double phi_, sphi_, sig_, S_, U_, apsi_, p4_;
    // the moment angle within its quadrant, read by the regions about the dent axis (A, B) alone
    double psim_ = 0.0;
    bool psim_known_ = false;
    // factors of the capacity and the arc angles that do not change with x
    double rs_, flat_ap_, flat_b_, flat_g_, two_S_, four_S_, S_sig_, sig_S_minus_, sig_S_, phi_pi_, pi_phi_,
        two_pi_US_, three_S_sig_;
    double fixed_[12]; // written before it is read: fixed_known_ says which
    unsigned fixed_known_ = 0;
    double om_kept_ = std::numeric_limits<double>::quiet_NaN(), sin_kept_ = 0.0;
};

// Dented section common to the three section routines: dent value, region search and function value.
void dented_section(const Consts& k, bool impact, int LPU, bool warn, const char* routine, double DM,
                    double T, double FY, double& LAMBDA, double FYD, double md, double mp, const Ratios& r,
                    double delta, double& F, double& S, int& IC, double* P4) {
    const DentGeometry geo = geometry_at(DM, T, delta);
    const double phi = geo.phi, e = geo.e;
    const double Sw = r.W * FY;
    double sigma;
    if (LAMBDA <= k.lam_max) {
        const double a = 80.0 * Sw * e / DM;
        LAMBDA = a <= FYD ? 80.0 : 80.0 * FYD / a;
        // with the dent value 80 the stress below is a itself: (Sw 80) e / DM, the same operations
        sigma = LAMBDA == 80.0 ? a : Sw * LAMBDA * e / DM;
    } else {
        sigma = Sw * LAMBDA * e / DM;
    }
    const double rs = sigma / Sw; // the stress ratio of the dented wall, formed once for both uses
    const double p4 = r.U > 0.0 ? (rs - 1.0) * geo.sphi / 2.0 : 0.0;
    if (P4) *P4 = p4;

    IC = 0;
    DentedSection sec(k, impact, DNTRUS->on, phi, geo.sphi, sigma, Sw, rs, r.U, r.psi, p4);
    const double apsi = std::fabs(r.psi);
    Region first;
    if (phi < apsi && apsi < k.pi - phi)
        first = mp >= 0.0 ? Region::C : Region::D;
    else
        first = md >= p4 ? Region::A : Region::B;
    if (!sec.search(first, md, mp) && warn) search_warning(LPU, routine);
    const double cap = r.W * std::sqrt(sec.g * sec.g + (sec.ap - p4) * (sec.ap - p4));
    double Y = 0.0;
    if (sec.overload) {
        Y = 2.0 * cap;
        IC = 1;
    }
    S = cap - Y;
    F = std::sqrt((md - p4) * (md - p4) + mp * mp) - S;
}

// ---------------------------------------------------------------------------------------------
// Wrapper support: dent axes, dimensionless forces, reduced wall stress, forward differences
// ---------------------------------------------------------------------------------------------

struct Prepared {
    double ca, sa, Nq, Md, Mq; // dent axes, axial force (compression positive), dent-axis moments
    double Np, Mp, Tp, fy, E, A, Dm, t;
    double n, mx, md, mp;
};

double dented_wall_stress(double pi, double e30, double fy, double Dm, double t, double d);

// The values of a position that follow from its fixed words: the section record SEC, the element
// record RELPA, the dent orientation ALPHA and the dent depth D, and (GROWTH) the dent coefficient J
// of the force-history model; PI is the constant of the wall stress.
PositionValues position_values(const Consts& k, double sqrt3, double pi, const double* SEC,
                               const double* RELPA, double ALPHA, double D, bool GROWTH, double J) {
    const Ref1<const double> s(SEC, 20, "TGEPA");
    PositionValues v{};
    axes_at(ALPHA, k.snap, v.ca, v.sa);
    const double fy = RELPA[beam_word::kYield], E = RELPA[beam_word::kYoung];
    v.Np = fy * s(1);
    v.Mp = fy * s(5);
    v.Tp = fy * s(9) / sqrt3;
    v.uc = GROWTH ? std::max(k.c3056 * fy * s(10) / (E * s(11)) + J, 0.0) : 0.0;
    v.fyd = dented_wall_stress(pi, k.e30, fy, s(10), s(11), D);
    return v;
}

// A force ratio below this is no force: the sum that forms a section force which is zero by hand (the
// moment at a free or pinned end, the axial force of a member without one) leaves round-off of some
// 1E-16 of the forces it sums, and those are of the order of the capacities; no structure carries a
// moment or an axial force of a billionth of its capacity. The dented section's function and gradient
// turn on the sign of a moment about the dent axis (the side of the surface's centre, toward the dent or
// away from it: a capacity of 0.957 or 1.000 for a tube dented 1.6 % of its diameter) and on the sign of
// the axial force (whether the centre moves); a ratio of round-off taken as it came made them follow the
// sign of the round-off, which the machine and the order of the sums decide, not the structure. Such a
// ratio is taken as the zero it stands for, whose side is fixed: no moment searches from the dent's side
// of the centre (the first region) and has no slope across the dent axis, and no axial force takes its
// axial difference toward compression and keeps the force history it has.
constexpr double kNoForceRatio = 1e-9;

// Zero for a force ratio of round-off (below kNoForceRatio), the ratio otherwise.
double no_round_off(double ratio) {
    return std::fabs(ratio) < kNoForceRatio ? 0.0 : ratio;
}

// The forces of the position over its capacities, with the position's fixed values V. The moments about
// the dent axes and the axial force count as zero where their ratios are round-off (kNoForceRatio).
Prepared prepare(int IEND, const double* FN, const double* SEC, const double* RELPA, const PositionValues& V) {
    const Ref1<const double> s(SEC, 20, "TGEPA");
    Prepared p{};
    p.ca = V.ca;
    p.sa = V.sa;
    p.Nq = -FN[0];
    p.Md = static_cast<float>(p.ca * FN[4] - p.sa * FN[5]);
    const double mq = p.ca * FN[5] + p.sa * FN[4];
    p.Mq = static_cast<float>(IEND == 1 ? -mq : mq);
    p.fy = RELPA[beam_word::kYield];
    p.E = RELPA[beam_word::kYoung];
    p.A = s(1);
    p.Dm = s(10);
    p.t = s(11);
    p.Np = V.Np;
    p.Mp = V.Mp;
    p.Tp = V.Tp;
    p.n = no_round_off(p.Nq / p.Np);
    if (p.n == 0.0) p.Nq = 0.0; // the history of the axial force reads the force itself
    p.mx = -FN[3] / p.Tp;
    p.md = no_round_off(p.Md / p.Mp);
    p.mp = no_round_off(p.Mq / p.Mp);
    return p;
}

// Reduced yield stress of the dented wall at the dent depth d (wall t).
double dented_wall_stress(double pi, double e30, double fy, double Dm, double t, double d) {
    const double R = Dm / 2.0;
    const DentGeometry geo = geometry_at(Dm, t, d);
    const double Z1 = R * geo.sphi / (pi - geo.phi);
    const double Z2 = geo.phi >= e30 ? geo.Y0 : 0.0;
    return fy * ((R - d) + Z1) / ((R - d) + Z2 + Z1);
}

// History value of the force-history models (h already in compression-positive sign).
double history_force(double e30, double& h, double Nq) {
    if (std::fabs(h) < std::fabs(Nq) * e30) h = std::copysign(std::fabs(Nq) * e30, h);
    return (std::fabs(h) >= std::fabs(Nq) && Nq * h >= 0.0) ? h : Nq;
}

struct FdRule {
    int first;      // pattern tried first (1 or 2)
    bool impact;    // impact variant: small |n| accepts pattern 1, g5 needs md^2 >= 1e-30
    double step;    // 0.01
    double small_n; // 1e-5 of the impact variant
    double e30;
};

// EVAL(n, nh, mx, md, mp, q) is the function value of the section routine at perturbed ratios; F0 the
// function value and P4 the centre of the surface along md of the evaluation at the position's ratios.
template <class Eval>
void dent_gradient(const FdRule& rule, const Prepared& p, int IEND, double nh, double q, double dq, double F0,
                   double P4, const Eval& eval, double* G, double* RESP) {
    const double n = p.n, st = rule.step;
    // -- step pattern: 1 steps n away from zero and the moments toward zero, 2 the reverse --
    int pat = rule.first;
    double dn = 0.0;
    for (int tries = 0; tries < 2; ++tries) {
        dn = pat == 1 ? (n >= 0.0 ? st : -st) : (n <= 0.0 ? st : -st);
        // (n + dn) n >= 0 is the sign test (n + dn)/n >= 0 without its division: a zero axial ratio
        // of either sign accepts the step instead of rejecting both patterns.
        const bool sign_ok = (n + dn) * n >= 0.0 || (rule.impact && pat == 1 && std::fabs(n) <= rule.small_n);
        if (sign_ok && (std::fabs(n + dn) <= 1.0 || std::fabs(n) >= 1.0)) break;
        if (tries == 0) pat = 3 - pat;
    }
    auto mstep = [&](double m) { return pat == 1 ? (m <= 0.0 ? st : -st) : (m >= 0.0 ? st : -st); };
    const double nhp = pat == 1 ? n + dn : nh;
    const double dmx = mstep(p.mx), dmd = mstep(p.md), dmp = mstep(p.mp);

    if (RESP) *RESP = eval(n + dn, nhp, p.mx, p.md, p.mp, q + dq) - F0;
    const double g1 = (eval(n + dn, nhp, p.mx, p.md, p.mp, q) - F0) / (dn * p.Np);
    const double g4 =
        p.mx * p.mx >= rule.e30 ? (eval(n, nh, p.mx + dmx, p.md, p.mp, q) - F0) / (dmx * p.Tp) : 0.0;
    // -- moment about the dent axis --
    // F = sqrt((md - p4)^2 + mp^2) - S is a cone in the moments with its apex at the centre (p4, 0) of the
    // surface, which a dent moves off md = 0 (a barely dented tube's by about -1.4E-6 under compression).
    // A straight member's moment md is round-off on either side of zero: stepped toward zero from above,
    // it crossed the apex and the difference was the slope of the far flank, -1 where the member's own
    // flank has +1 (against an axial 1.57), so its hinges flowed in rotation one way or the other as the
    // round-off fell. A step that would cross the centre goes the other way: the difference stays on the
    // flank of the point.
    const double dmc = (p.md - P4 >= 0.0) == (p.md + dmd - P4 >= 0.0) ? dmd : -dmd;
    const double g5 = (!rule.impact || p.md * p.md >= rule.e30)
                          ? (eval(n, nh, p.mx, p.md + dmc, p.mp, q) - F0) / (dmc * p.Mp)
                          : 0.0;
    // -- moment about the perpendicular axis --
    // A moment of zero (or of round-off, taken as zero) has no side of mp = 0: its slope is 0.
    const double g6 =
        p.mp * p.mp >= rule.e30 ? (eval(n, nh, p.mx, p.md, p.mp + dmp, q) - F0) / (dmp * p.Mp) : 0.0;
    G[0] = -g1;
    G[1] = 0.0;
    G[2] = 0.0;
    G[3] = -g4;
    if (IEND == 1) {
        G[4] = static_cast<float>(p.ca * g5 - p.sa * g6);
        G[5] = static_cast<float>(-(p.ca * g6 + p.sa * g5));
    } else {
        G[4] = static_cast<float>(p.ca * g5 + p.sa * g6);
        G[5] = static_cast<float>(p.ca * g6 - p.sa * g5);
    }
}

constexpr double kSqrt3Single = 1.7320507764816284;
constexpr double kSqrt3Double = 1.7320508075688772;

// Local deformation of the force-history model; false when the dent does not grow (D clamped).
double history_deformation(const Consts& k, double DM, double UC, double HC, double& D, const Ratios& r) {
    auto no_growth = [&] {
        D = std::clamp(D, k.e7 * DM, k.p9999 * DM);
        return D;
    };
    if (std::fabs(r.U - r.V) < k.e30 || (UC < k.e30 && HC < k.e30)) return no_growth();
    const double cf = std::max(moment_angle_cosine(r.psi) * (1.0 - std::fabs(r.U) / 2.0) + r.U / 2.0, 0.0);
    const double hH = cf * HC, hu = cf * UC;
    if (hH < k.e30 && hu < k.e30) return no_growth();
    const double an = r.an, ah = r.ah;
    double g[3];
    growth_terms(k, an, ah, g);
    const double delta = D + hH * DM * (g[0] - (1.0 - ah) * g[1]) + hu * DM * (0.25 - an / (4.0 * ah)) * g[2];
    return std::clamp(delta, k.e7 * DM, k.p9999 * DM);
}

} // namespace

void dent_reuse(bool ON) {
    *DNTRUS = DentReuse{};
    DNTRUS->on = ON;
}

void dent_position(int SLOT, bool KEEP) {
    DentReuse& z = *DNTRUS;
    z.slot = std::max(SLOT, 0);
    z.keeping = KEEP || SLOT <= 0;
    // The position's kept evaluation is read by its next evaluation, a few hundred instructions on: a
    // pass over the model reads each position's once, from beyond the nearer caches. The lines every
    // call reads (the kept evaluation's leading lines and its digest) are asked for now, this
    // position's and the next one's, which a pass asks next.
    if (SLOT <= 0 || !z.on) return;
    for (std::size_t ahead = 0; ahead < 2; ++ahead) {
        const std::size_t slot = (static_cast<std::size_t>(z.slot) + ahead) % DentReuse::kSlots;
        if (slot >= z.kept.size()) break;
        // (through a void pointer: a prefetch reads nothing, so no cast to another object type)
        const void* entry = &z.kept[slot];
        for (std::size_t b = 0; b < kLeadLines; ++b)
            __builtin_prefetch(static_cast<const unsigned char*>(entry) + 64 * b);
        __builtin_prefetch(static_cast<const void*>(&z.digest[slot]));
    }
}

long dent_warnings() {
    return DNTRUS->warnings;
}

// ---------------------------------------------------------------------------------------------
// Section routines
// ---------------------------------------------------------------------------------------------

void DENTUB(int LPU, int MODE, const DentedWall& TUBE, double UC, double HC, double& D, double& LAMBDA,
            const DentRatios& R, const DentOutcome& OUT) {
    const Ratios r = ratios(kSingle, R.RN, R.RNH, R.RMX, R.RMD, R.RMP);
    OUT.DELTA = history_deformation(kSingle, TUBE.DM, UC, HC, D, r);
    if (MODE == -1) return;
    dented_section(kSingle, false, LPU, LPU > 0, "DENTUB", TUBE.DM, TUBE.T, TUBE.FY, LAMBDA, TUBE.FYD, R.RMD,
                   R.RMP, r, OUT.DELTA, OUT.F, OUT.S, OUT.IC, OUT.P4);
}

void DENTU1(int LPU, int MODE, const DentedWall& TUBE, double D, double& LAMBDA, const DentRatios& R,
            double KAPPA, double& HIST, const DentOutcome& OUT) {
    const double DM = TUBE.DM;
    double& DELTA = OUT.DELTA;
    const Consts& k = kDouble;
    const Ratios r = ratios(k, R.RN, R.RNH, R.RMX, R.RMD, R.RMP);
    const double l0 = 0.6 * DM * std::sin(k.pi / 2.0 - KAPPA - std::asin(1.0 - std::sin(KAPPA) / 0.6));
    double delta;
    if (std::fabs(l0) < k.e20) {
        // No plastic rotation yet: the mechanism length is 0 and the history word d/l0 would divide
        // by zero; the word stays unset until a rotation exists and the dent keeps its depth.
        delta = D;
    } else {
        if (std::fabs(HIST) < k.e20) HIST = D / l0;
        delta = l0 * HIST;
    }
    DELTA = std::clamp(delta, k.e7 * DM, k.p9999 * DM);
    if (MODE == -1) return;
    dented_section(k, false, LPU, LPU > 0, "DENTUB", DM, TUBE.T, TUBE.FY, LAMBDA, TUBE.FYD, R.RMD, R.RMP, r,
                   DELTA, OUT.F, OUT.S, OUT.IC, OUT.P4);
}

void IMPTUB(int LPU, int MODE, const DentedWall& TUBE, double Q, double W, const DentRatios& R, double& D,
            double& LAMBDA, double V, double EXPO, const DentOutcome& OUT) {
    const double DM = TUBE.DM, T = TUBE.T;
    double& DELTA = OUT.DELTA;
    const Consts& k = kSingle;
    const Ratios r = ratios(k, R.RN, R.RNH, R.RMX, R.RMD, R.RMP);
    D = std::clamp(D, k.e7 * DM, k.p9999 * DM);
    double delta = D;
    if (r.U < sp(0.58f) && Q > 0.0) {
        const double onep = 1.0 + r.U;
        const double kw = (sp(1.2f) * W + 22.0) * std::sqrt(sp(1.333f) * (1.0 - onep * onep * onep / 4.0));
        delta = DM * std::pow(Q / ((1.0 + std::pow(V / T, EXPO)) * kw), (W + 3.5) / sp(1.925f));
    }
    delta = std::max(delta, D);
    DELTA = std::clamp(delta, k.e7 * DM, 0.75 * DM);
    if (MODE == -1) return;
    OUT.S = 0.0;
    dented_section(k, true, LPU, true, "IMPTUB", DM, T, TUBE.FY, LAMBDA, TUBE.FYD, R.RMD, R.RMP, r, DELTA,
                   OUT.F, OUT.S, OUT.IC, OUT.P4);
}

// ---------------------------------------------------------------------------------------------
// Wrappers
// ---------------------------------------------------------------------------------------------

void YLDDT2(int LPU, int IEND, int IB, int MODE, const double* FN, const double* SEC, const double* RELPA,
            double& D, double& H, double& LAMBDA, double ALPHA, double& DELTA, double& F, double* G,
            int& IC) {
    const Ref1<const double> w(SEC, 20, "TGEPA");
    Repeat again({&D, &H, &LAMBDA, &DELTA, &F, G, G + 1, G + 2, G + 3, G + 4, G + 5}, IC);
    again << 2 << LPU << IEND << IB << MODE << FN[0] << FN[3] << FN[4] << FN[5] << w(1) << w(5) << w(9)
          << w(10) << w(11) << w(13 - IB) << w(15 - IB) << RELPA[beam_word::kYoung]
          << RELPA[beam_word::kYield] << D << H << LAMBDA << ALPHA;
    if (again.replay(LPU, "DENTUB")) return;
    const Consts& k = kSingle;
    IC = 0;
    F = 0.0;
    DELTA = 0.0;
    std::fill(G, G + 6, 0.0);
    const Ref1<const double> s(SEC, 20, "TGEPA");
    const double HC = s(13 - IB), J = s(15 - IB);
    // the key's words 0, 9 to 18 and 21: the wrapper, section, dent parameter and coefficient, material,
    // depth, angle
    const PositionValues* kept = again.fixed(9, 18, {21});
    const PositionValues fixed =
        kept ? *kept : position_values(k, kSqrt3Single, k.pi, SEC, RELPA, ALPHA, D, true, J);
    const Prepared p = prepare(IEND, FN, SEC, RELPA, fixed);
    H = -H;
    const double uc = fixed.uc;
    const double Nh = history_force(k.e30, H, p.Nq);
    const double nh = Nh / p.Np;
    const double fyd = fixed.fyd;
    const double lam_in = LAMBDA;
    double S = 0.0;
    const DentedWall tube{.DM = p.Dm, .T = p.t, .FY = p.fy, .FYD = fyd};
    double p4 = 0.0;
    DENTUB(LPU, MODE, tube, uc, HC, D, LAMBDA, {.RN = p.n, .RNH = nh, .RMX = p.mx, .RMD = p.md, .RMP = p.mp},
           {.DELTA = DELTA, .F = F, .S = S, .IC = IC, .P4 = &p4});
    if (MODE == 1) {
        // Perturbed evaluations work on copies: they must not move the dent state of the position.
        const auto eval = [&](double n, double nhx, double mx, double md, double mp, double) {
            double d = D, lam = lam_in, del, f, sc;
            int c;
            DENTUB(LPU, MODE, tube, uc, HC, d, lam, {.RN = n, .RNH = nhx, .RMX = mx, .RMD = md, .RMP = mp},
                   {.DELTA = del, .F = f, .S = sc, .IC = c});
            return f;
        };
        const FdRule rule{std::fabs(H) > std::fabs(p.Nq) ? 2 : 1, false, k.step, k.tol, k.e30};
        dent_gradient(rule, p, IEND, nh, 0.0, 0.0, F, p4, eval, G, nullptr);
    }
    H = -Nh;
    again.keep(fixed);
}

void YLDDT1(int LPU, int IEND, int IB, int MODE, const double* FN, const double* SEC, const double* RELPA,
            double& D, double& H, double& LAMBDA, double ALPHA, const double* UPL, double& HIST,
            double& DELTA, double& F, double* G, int& IC) {
    const Ref1<const double> s(SEC, 20, "TGEPA");
    // Mode -1 leaves F, g and c as they were, mode 0 g: those are no outputs to give again.
    Repeat again({&D, &H, &LAMBDA, &HIST, &DELTA, &F, G, G + 1, G + 2, G + 3, G + 4, G + 5}, IC,
                 MODE == 1 ? 12 : 6);
    again << 1 << LPU << IEND << IB << MODE << FN[0] << FN[3] << FN[4] << FN[5] << s(1) << s(5) << s(9)
          << s(10) << s(11) << s(13 - IB) << s(15 - IB) << RELPA[beam_word::kYoung]
          << RELPA[beam_word::kYield] << D << LAMBDA << ALPHA << UPL[4] << UPL[5] << HIST;
    if (MODE >= 0 && again.replay(LPU, "DENTUB")) return;
    const Consts& k = kDouble;
    // the key's words 0, 9 to 18 and 20: the wrapper, section (with its dent words), material, depth, angle
    const PositionValues* kept = again.fixed(9, 18, {20});
    const PositionValues fixed =
        kept ? *kept : position_values(k, kSqrt3Double, kPi9, SEC, RELPA, ALPHA, D, false, 0.0);
    const Prepared p = prepare(IEND, FN, SEC, RELPA, fixed);
    H = p.Nq;
    // the rotation model grows the dent from the plastic rotation, not from the dent coefficients
    const double kappa = static_cast<float>(std::fabs(p.ca * UPL[4] - p.sa * UPL[5]));
    const double fyd = fixed.fyd;
    const double lam_in = LAMBDA;
    double S = 0.0;
    const DentedWall tube{.DM = p.Dm, .T = p.t, .FY = p.fy, .FYD = fyd};
    double p4 = 0.0;
    DENTU1(LPU, MODE, tube, D, LAMBDA, {.RN = p.n, .RNH = p.n, .RMX = p.mx, .RMD = p.md, .RMP = p.mp}, kappa,
           HIST, {.DELTA = DELTA, .F = F, .S = S, .IC = IC, .P4 = &p4});
    if (MODE == 1) {
        const auto eval = [&](double n, double nhx, double mx, double md, double mp, double) {
            double lam = lam_in, hist = HIST, del, f, sc;
            int c;
            DENTU1(LPU, MODE, tube, D, lam, {.RN = n, .RNH = nhx, .RMX = mx, .RMD = md, .RMP = mp}, kappa,
                   hist, {.DELTA = del, .F = f, .S = sc, .IC = c});
            return f;
        };
        const FdRule rule{1, false, k.step, k.tol, k.e30};
        dent_gradient(rule, p, IEND, p.n, 0.0, 0.0, F, p4, eval, G, nullptr);
    }
    H = -p.Nq;
    if (MODE >= 0) again.keep(fixed);
}

void YLDIMP(int LPU, int IEND, int IENDF, int MODE, const double* FN, const double* SEC, const double* RELPA,
            double P, double DP, double W, double& D, double& H, double& LAMBDA, double ALPHA, double& DELTA,
            double& F, double* G, double& RESP, int& IC) {
    const Consts& k = kSingle;
    const double t = SEC[10]; // wall

    // -- backing of the wall: grout fill or a given thickness from the section-option block --
    const int kb = nint(RELPA[beam_word::kOptionBlock]);
    double v = 0.0;
    // Without an option block (k = 0) the words k+2 ... k+4 would be the element's Euler loads.
    if (kb >= 1) {
        const int e = nint(RELPA[kb + 1]), q3 = nint(RELPA[kb + 2]);
        if (q3 == 1)
            v = RELPA[kb + 3];
        else if (e == 1)
            v = 10.0 * t;
    }

    const Ref1<const double> s(SEC, 20, "TGEPA");
    // Mode -1 leaves F, g, c and the response as they were, mode 0 g and the response: those are no
    // outputs to give again.
    Repeat again({&D, &H, &LAMBDA, &DELTA, &F, &RESP, G, G + 1, G + 2, G + 3, G + 4, G + 5}, IC,
                 MODE == 1 ? 12 : 5);
    again << 3 << LPU << IEND << IENDF << MODE << FN[0] << FN[3] << FN[4] << FN[5] << s(1) << s(5) << s(9)
          << s(10) << s(11) << RELPA[beam_word::kYoung] << RELPA[beam_word::kYield] << v << P << DP << W << D
          << H << LAMBDA << ALPHA;
    if (MODE >= 0 && again.replay(LPU, "IMPTUB")) return;
    // the key's words 0, 9 to 15, 20 and 23: the wrapper, section, material, depth, angle
    const PositionValues* kept = again.fixed(9, 15, {20, 23});
    const PositionValues fixed =
        kept ? *kept : position_values(k, kSqrt3Single, k.pi, SEC, RELPA, ALPHA, D, false, 0.0);
    const Prepared p = prepare(IEND, FN, SEC, RELPA, fixed);
    H = -H;
    const double Nh = history_force(k.e30, H, p.Nq);
    const double nh = Nh / p.Np;
    const double P0 = (p.fy * p.t * p.t / 4.0) * std::sqrt((p.Dm + p.t) / p.t);
    const double q = P / P0;
    const double fyd = fixed.fyd;
    const double lam_in = LAMBDA;
    const DentedWall tube{.DM = p.Dm, .T = p.t, .FY = p.fy, .FYD = fyd};
    double S = 0.0;
    double p4 = 0.0;
    IMPTUB(LPU, MODE, tube, q, W, {.RN = p.n, .RNH = nh, .RMX = p.mx, .RMD = p.md, .RMP = p.mp}, D, LAMBDA, v,
           1.5, {.DELTA = DELTA, .F = F, .S = S, .IC = IC, .P4 = &p4});
    if (MODE == 1) {
        const auto eval = [&](double n, double nhx, double mx, double md, double mp, double qq) {
            double d = D, lam = lam_in, del, f, sc;
            int c;
            IMPTUB(LPU, MODE, tube, qq, W, {.RN = n, .RNH = nhx, .RMX = mx, .RMD = md, .RMP = mp}, d, lam, v,
                   1.5, {.DELTA = del, .F = f, .S = sc, .IC = c});
            return f;
        };
        const FdRule rule{std::fabs(H) > std::fabs(p.Nq) ? 2 : 1, true, k.step, k.tol, k.e30};
        dent_gradient(rule, p, IEND, nh, q, DP / P0, F, p4, eval, G, &RESP);
    }
    H = -Nh;
    if (MODE >= 0) again.keep(fixed);
}

} // namespace zerin
