#include "elements/beam/shape_stiffness.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/constants.hpp"
#include "common/double_pairs.hpp"
#include "common/element_words.hpp"
#include "elements/section/section_math.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"

namespace zerin {

namespace {

using cplx = std::complex<double>;

constexpr double kMaxRatio = 250.0; // tension: |N|/PE limit that keeps exp(u) finite

// Shape families: 0 cubic, 1 compression (cosine, sine), 2 tension (exponentials).
enum Family { kCubic = 0, kCompression = 1, kTension = 2 };

// The complex coefficients of an expansion, shared by the two kinds below (each adds how it knows
// a term's power and lambda).
struct Coefficients {
    static constexpr int kMax = 48;
    int n = 0;
    double cr[kMax], ci[kMax]; // c
    cplx c(int i) const { return {cr[i], ci[i]}; }
    void merge(int i, cplx cc) {
        cplx sum = c(i);
        sum += cc;
        cr[i] = sum.real();
        ci[i] = sum.imag();
    }
    // A new last term of coefficient cc; its index.
    int append(cplx cc) {
        ZERIN_REQUIRE(n < kMax, "shape function expansion too long");
        cr[n] = cc.real();
        ci[n] = cc.imag();
        return n++;
    }
    // Copies of the n terms of o (n already o.n) into the arrays given, pairwise.
    template <class... A> void copy_terms(const Coefficients& o, A... arrays) {
        std::copy_n(o.cr, n, cr);
        std::copy_n(o.ci, n, ci);
        (std::copy_n(arrays.first, n, arrays.second), ...);
    }
};

struct Moments;
// A function of xi on [0, 1] as a sum of terms c * xi^n * exp(lambda xi). Integrals of products of
// the shape functions are then exact closed forms. The terms stand in plain arrays that are not
// cleared: a matrix of an element makes and drops dozens of expansions, and only the first n terms
// of one are ever read.
struct Expo : Coefficients {
    using Context = Moments;
    int pw[kMax];              // n
    double lr[kMax], li[kMax]; // lambda
    Expo() = default;
    Expo(const Expo& o) { *this = o; }
    Expo& operator=(const Expo& o) {
        n = o.n;
        copy_terms(o, std::pair(o.pw, pw), std::pair(o.lr, lr), std::pair(o.li, li));
        return *this;
    }
    cplx lam(int i) const { return {lr[i], li[i]}; }
    void add(cplx cc, int p, cplx l) {
        if (cc == 0.0) return;
        for (int i = 0; i < n; ++i)
            if (pw[i] == p && lr[i] == l.real() && li[i] == l.imag()) return merge(i, cc);
        const int k = append(cc);
        pw[k] = p;
        lr[k] = l.real();
        li[k] = l.imag();
    }
};

// The series of moment below, sum_k lambda^k / (k! (n + k + 1)), for a general (Kind 0), real (1)
// or imaginary (2) lambda. With a real lambda the term lambda^k / k! is real; with an imaginary one
// it is real at even k and imaginary at odd k. Its other part is a zero, and so are those parts of
// the complex products that form it, which leaves the part that is not a zero exactly as the one
// real product: t (lr / (k + 1)), t (li / (k + 1)), or -(t (li / (k + 1))) from odd to even k (a
// zero less a nonzero y is -y). Where that product underflows, the term is a zero from then on in
// either form. A zero part, whatever its sign, changes nothing: the sum's parts start at +0 and so
// are never -0, and adding a zero to such a part leaves it; the end test reads magnitudes only
// (hypot(x, -y) is hypot(x, y)). So the zero parts are left out, with their divisions.
template <int Kind> cplx series(int n, cplx lam) {
    cplx sum = 0.0, term = 1.0; // lambda^k / k!
    double t = 1.0;             // its part that is not a zero (Kind 1, 2)
    for (int k = 0; k < 80; ++k) {
        const double d = double(n + k + 1);
        cplx add;
        if constexpr (Kind == 0)
            add = cplx(term.real() / d, term.imag() / d);
        else if constexpr (Kind == 1)
            add = cplx(t / d, 0.0);
        else
            add = (k & 1) != 0 ? cplx(0.0, t / d) : cplx(t / d, 0.0);
        sum += add;
        // hypot(x, y) lies between max(|x|, |y|) and sqrt(2) max(|x|, |y|) (one rounding up at
        // most), so while add's larger part is at least 3e-18 times sum's the test below is
        // false: the two hypots are formed only near the end of the series.
        const double am = std::max(std::fabs(add.real()), std::fabs(add.imag()));
        const double sm = std::max(std::fabs(sum.real()), std::fabs(sum.imag()));
        if (!(am >= 3e-18 * sm) && std::abs(add) < 1e-18 * std::abs(sum)) break;
        const double dk = double(k + 1);
        if constexpr (Kind == 1)
            t *= lam.real() / dk;
        else if constexpr (Kind == 2)
            t = (k & 1) != 0 ? -(t * (lam.imag() / dk)) : t * (lam.imag() / dk);
        else
            term *= lam / dk;
    }
    return sum;
}

// int_0^1 xi^n exp(lambda xi) d xi: the series for |lambda| up to 2, beyond it the recursion
// I_k = (e^lambda - k I_{k-1}) / lambda (the shape families need k > 0 only with lambda = 0).
cplx moment(int n, cplx lam) {
    // |lambda| of a real or imaginary lambda is exact without hypot (the cases of every family)
    const double m = lam.imag() == 0.0   ? std::fabs(lam.real())
                     : lam.real() == 0.0 ? std::fabs(lam.imag())
                                         : std::abs(lam);
    if (m == 0.0) return 1.0 / (n + 1);
    if (m <= 2.0)
        return lam.imag() == 0.0 ? series<1>(n, lam) : lam.real() == 0.0 ? series<2>(n, lam) : series<0>(n, lam);
    const cplx el = std::exp(lam);
    cplx I = (el - 1.0) / lam;
    for (int k = 1; k <= n; ++k) I = (el - double(k) * I) / lam;
    return I;
}

// One step of a recorded evaluation (see Plan below): where a term went (t: -1 a zero coefficient
// skipped, n a new last term, below n merged into that term), its key k (a key number of Keys) and
// how the key was found.
enum KeyMode : unsigned char {
    kKnown = 0, // the key is known without a lambda: a term copied, or a product of a key pair met before
    kSame = 1,  // the lambda's bits were those of key k, met before
    kNew = 2,   // the lambda made key k
    kHead = 3,  // a product's start: t terms times k terms
};
struct Step {
    signed char t;
    unsigned char k;
    unsigned char mode;
};
using Tape = std::vector<Step>;
inline Step step(int t, int k, KeyMode m) {
    return {static_cast<signed char>(t), static_cast<unsigned char>(k), static_cast<unsigned char>(m)};
}

// Equal bit for bit (a signed zero is not the other zero).
inline bool same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The moments met in one evaluation: an element's matrices integrate the same few (n, lambda)
// again and again, and a moment is a series of up to 80 terms.
struct Moments {
    static constexpr int kSlots = 128; // a power of two
    int stamp[kSlots] = {};            // 1 = slot used
    int pw[kSlots];
    double lr[kSlots], li[kSlots], vr[kSlots], vi[kSlots];
    cplx get(int n, cplx lam) {
        if (lam.real() == 0.0 && lam.imag() == 0.0) return 1.0 / (n + 1);
        std::uint64_t h = static_cast<std::uint64_t>(n) * 0x9E3779B97F4A7C15ull;
        h ^= std::bit_cast<std::uint64_t>(lam.real()) * 0xC2B2AE3D27D4EB4Full;
        h ^= std::bit_cast<std::uint64_t>(lam.imag()) * 0x165667B19E3779F9ull;
        for (std::size_t s = (h >> 40) & (kSlots - 1), k = 0; k < kSlots; s = (s + 1) & (kSlots - 1), ++k) {
            if (stamp[s] == 0) {
                const cplx v = moment(n, lam);
                stamp[s] = 1;
                pw[s] = n;
                lr[s] = lam.real();
                li[s] = lam.imag();
                vr[s] = v.real();
                vi[s] = v.imag();
                return v;
            }
            if (pw[s] == n && same(lr[s], lam.real()) && same(li[s], lam.imag())) return {vr[s], vi[s]};
        }
        return moment(n, lam); // full: computed each time
    }
};

double integral(const Expo& a, Moments& mo) {
    cplx s = 0.0;
    for (int i = 0; i < a.n; ++i) s += a.c(i) * mo.get(a.pw[i], a.lam(i));
    return s.real();
}

// r = a * b, the terms in the order of the products (a's terms outer, b's inner).
void multiply(const Expo& a, const Expo& b, Expo& r, Moments&) {
    r.n = 0;
    for (int i = 0; i < a.n; ++i)
        for (int j = 0; j < b.n; ++j) r.add(a.c(i) * b.c(j), a.pw[i] + b.pw[j], a.lam(i) + b.lam(j));
}

// e += f * (term i of src).
void add_scaled(Expo& e, double f, const Expo& src, int i, Moments&) {
    e.add(f * src.c(i), src.pw[i], src.lam(i));
}

// The moments of an evaluation's keys (key k: power p, lambda r + i i), each formed when first
// asked for.
template <int K> struct KeyMoments {
    bool have[K];
    double mr[K], mi[K];
    cplx get(int k, int p, double r, double i) {
        if (!have[k]) {
            const cplx v = r == 0.0 && i == 0.0 ? cplx(1.0 / (p + 1)) : moment(p, {r, i});
            mr[k] = v.real();
            mi[k] = v.imag();
            have[k] = true;
        }
        return {mr[k], mi[k]};
    }
};

// The terms of the shape expansions keyed: every (power, lambda) met in one evaluation gets a small
// number once, with its moment, and the sum of two keys' exponents is found in a table of key
// pairs. Adding a term then compares key classes (equal powers and lambdas equal as values, as
// Expo's search compares them) instead of three numbers, and an integral reads each term's moment
// by its key. The keys stand for the exact bits of the lambdas, so every lambda, sum and moment is
// the one Expo forms: the results are Expo's bit for bit. An evaluation that meets more keys than
// the table holds marks it full; its caller then evaluates with Expo instead.
struct Keys {
    static constexpr int K = 128;
    int n = 0;
    bool full = false;
    Tape* rec = nullptr;    // the steps of the expansions are recorded here
    KeyMode last = kKnown;  // how the last intern or sum found its key
    int pw[K];
    double lr[K], li[K];
    int cls[K];      // class: the first key equal as a value (powers equal, lambdas ==)
    bool lone[K];    // a NaN lambda equals nothing, not even itself
    KeyMoments<K> mom;
    std::uint64_t known[K][K / 64]; // the pair (a, b) has its sum in prod
    unsigned char prod[K][K];

    int intern(int p, double r, double i) {
        last = kSame;
        for (int k = 0; k < n; ++k)
            if (pw[k] == p && same(lr[k], r) && same(li[k], i)) return k;
        last = kNew;
        if (n == K) {
            full = true;
            return 0;
        }
        const int k = n++;
        pw[k] = p;
        lr[k] = r;
        li[k] = i;
        lone[k] = std::isnan(r) || std::isnan(i);
        cls[k] = k;
        if (!lone[k])
            for (int j = 0; j < k; ++j)
                if (pw[j] == p && lr[j] == r && li[j] == i) {
                    cls[k] = cls[j];
                    break;
                }
        mom.have[k] = false;
        for (auto& w : known[k]) w = 0;
        return k;
    }
    int sum(int a, int b) {
        std::uint64_t& w = known[a][b >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (b & 63);
        if (w & bit) {
            last = kKnown;
            return prod[a][b];
        }
        const int k = intern(pw[a] + pw[b], lr[a] + lr[b], li[a] + li[b]);
        if (full) return 0;
        prod[a][b] = static_cast<unsigned char>(k);
        w |= bit;
        return k;
    }
    cplx moment_of(int k) { return mom.get(k, pw[k], lr[k], li[k]); }
};

// Expo with keyed terms (see Keys).
struct KeyedExpo : Coefficients {
    using Context = Keys;
    int key[kMax], cls[kMax];
    KeyedExpo() = default;
    KeyedExpo(const KeyedExpo& o) { *this = o; }
    KeyedExpo& operator=(const KeyedExpo& o) {
        n = o.n;
        copy_terms(o, std::pair(o.key, key), std::pair(o.cls, cls));
        return *this;
    }
    // Adds cc to the term of key k's class (a new last term if none); the term's index, -1 when cc
    // is zero and nothing was added.
    [[gnu::always_inline]] int add(cplx cc, int k, const Keys& keys) {
        if (cc == 0.0) return -1;
        const int kc = keys.cls[k];
        if (!keys.lone[k])
            for (int i = 0; i < n; ++i)
                if (cls[i] == kc) {
                    merge(i, cc);
                    return i;
                }
        const int t = append(cc);
        key[t] = k;
        cls[t] = kc;
        return t;
    }
    void add(cplx cc, int p, cplx l, Keys& keys) {
        const int k = keys.intern(p, l.real(), l.imag());
        const int t = add(cc, k, keys);
        if (keys.rec) keys.rec->push_back(step(t, k, keys.last));
    }
};

double integral(const KeyedExpo& a, Keys& keys) {
    cplx s = 0.0;
    for (int i = 0; i < a.n; ++i) s += a.c(i) * keys.moment_of(a.key[i]);
    return s.real();
}

// The exponential shapes' expansions in real numbers. Every lambda and coefficient of that family
// is real: the imaginary parts of KeyedExpo's coefficients and moments are signed zeros, so the real
// part of a complex product is the product of the real parts (a zero product is zero either way,
// and left out), the sums of real parts are these same sums, and an integral's real part gets each
// term's real product (a zero one adds nothing to its sum, which starts at +0 and so is never -0).
// Only while nothing can overflow (see second_order): an infinite part makes NaNs in KeyedExpo.
// The moments are KeyedExpo's, formed in complex numbers.
struct RealKeyedExpo {
    using Context = Keys;
    static constexpr int kMax = Coefficients::kMax;
    int n = 0;
    double cr[kMax];
    int key[kMax], cls[kMax];
    RealKeyedExpo() = default;
    RealKeyedExpo(const RealKeyedExpo& o) { *this = o; }
    RealKeyedExpo& operator=(const RealKeyedExpo& o) {
        n = o.n;
        std::copy_n(o.cr, n, cr);
        std::copy_n(o.key, n, key);
        std::copy_n(o.cls, n, cls);
        return *this;
    }
    double c(int i) const { return cr[i]; }
    // Adds cc to the term of key k's class (a new last term if none); the term's index, -1 when cc
    // is zero and nothing was added (as KeyedExpo).
    [[gnu::always_inline]] int add(double cc, int k, const Keys& keys) {
        if (cc == 0.0) return -1;
        const int kc = keys.cls[k];
        if (!keys.lone[k])
            for (int i = 0; i < n; ++i)
                if (cls[i] == kc) {
                    cr[i] += cc;
                    return i;
                }
        ZERIN_REQUIRE(n < kMax, "shape function expansion too long");
        cr[n] = cc;
        key[n] = k;
        cls[n] = kc;
        return n++;
    }
    // A term of a basis function (real: the family's coefficients and lambdas).
    void add(cplx cc, int p, cplx l, Keys& keys) {
        const int k = keys.intern(p, l.real(), l.imag());
        const int t = add(cc.real(), k, keys);
        if (keys.rec) keys.rec->push_back(step(t, k, keys.last));
    }
};

double integral(const RealKeyedExpo& a, Keys& keys) {
    double s = 0.0;
    for (int i = 0; i < a.n; ++i) s += a.cr[i] * keys.moment_of(a.key[i]).real();
    return s;
}

// The keyed expansions, complex and real: the products and copies of their terms the same, each
// step recorded when the keys record them.
template <class E>
concept KeyedTerms = std::is_same_v<E, KeyedExpo> || std::is_same_v<E, RealKeyedExpo>;

template <KeyedTerms E> void multiply(const E& a, const E& b, E& r, Keys& keys) {
    r.n = 0;
    if (keys.rec) {
        keys.rec->push_back(step(a.n, b.n, kHead));
        for (int i = 0; i < a.n; ++i)
            for (int j = 0; j < b.n; ++j) {
                const int k = keys.sum(a.key[i], b.key[j]);
                const KeyMode m = keys.last;
                keys.rec->push_back(step(r.add(a.c(i) * b.c(j), k, keys), k, m));
            }
        return;
    }
    for (int i = 0; i < a.n; ++i)
        for (int j = 0; j < b.n; ++j) r.add(a.c(i) * b.c(j), keys.sum(a.key[i], b.key[j]), keys);
}

template <KeyedTerms E> void add_scaled(E& e, double f, const E& src, int i, Keys& keys) {
    const int t = e.add(f * src.c(i), src.key[i], keys);
    if (keys.rec) keys.rec->push_back(step(t, src.key[i], kKnown));
}

// phi_k'(xi) of the family with parameter u.
template <class E> void basis(int fam, double u, int k, E& e, typename E::Context& cx) {
    e.n = 0;
    const auto add = [&](cplx c, int p, cplx l) {
        if constexpr (std::is_same_v<E, Expo>)
            e.add(c, p, l);
        else
            e.add(c, p, l, cx);
    };
    if (k == 2) {
        add(1.0, 0, 0.0);
        return;
    }
    const cplx iu(0.0, u);
    switch (fam) {
    case kCubic:
        add(k == 0 ? 3.0 : 2.0, k == 0 ? 2 : 1, 0.0);
        break;
    case kCompression:
        if (k == 0) { // -u sin(u xi)
            add(iu / 2.0, 0, iu);
            add(-iu / 2.0, 0, -iu);
        } else { // u cos(u xi)
            add(u / 2.0, 0, iu);
            add(u / 2.0, 0, -iu);
        }
        break;
    default:
        if (k == 0)
            add(u, 0, u); // u exp(u xi)
        else
            add(-u, 0, -u); // -u exp(-u xi)
    }
}

// The cubic family's expansions in real numbers: every lambda is 0 and every coefficient real, so
// the real parts of Expo's complex sums and products are these same real operations in the same
// order (the imaginary parts are signed zeros that no real part reads). The terms are found by
// their power (at most 8: four factors of degree 2 at most). Only for finite coefficients well
// inside the range of doubles (see second_order): an overflow makes the imaginary parts NaN in Expo.
struct CubicExpo {
    using Context = Moments;
    static constexpr int kMaxPower = 8;
    int n = 0;
    double cr[kMaxPower + 1];
    int pw[kMaxPower + 1];
    signed char at[kMaxPower + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1}; // term of each power
    CubicExpo() = default;
    CubicExpo(const CubicExpo& o) : n(o.n) { copy_terms(o); }
    CubicExpo& operator=(const CubicExpo& o) {
        n = o.n;
        copy_terms(o);
        return *this;
    }
    double c(int i) const { return cr[i]; }
    double lam(int) const { return 0.0; }
    void clear() {
        for (int i = 0; i < n; ++i) at[pw[i]] = -1;
        n = 0;
    }
    void add(double cc, int p, double) {
        if (cc == 0.0) return;
        ZERIN_REQUIRE(p >= 0 && p <= kMaxPower, "cubic shape expansion of too high a power");
        if (at[p] >= 0) {
            cr[at[p]] += cc;
            return;
        }
        at[p] = static_cast<signed char>(n);
        cr[n] = cc;
        pw[n] = p;
        ++n;
    }

private:
    void copy_terms(const CubicExpo& o) {
        std::copy_n(o.cr, n, cr);
        std::copy_n(o.pw, n, pw);
        std::copy_n(o.at, kMaxPower + 1, at);
    }
};

void multiply(const CubicExpo& a, const CubicExpo& b, CubicExpo& r, Moments&) {
    r.clear();
    for (int i = 0; i < a.n; ++i)
        for (int j = 0; j < b.n; ++j) r.add(a.c(i) * b.c(j), a.pw[i] + b.pw[j], 0.0);
}

// 1 / (n + 1) for the powers of the cubic expansions, as the division gives them.
constexpr double kInvPower[CubicExpo::kMaxPower + 1] = {1.0 / 1, 1.0 / 2, 1.0 / 3, 1.0 / 4, 1.0 / 5,
                                                        1.0 / 6, 1.0 / 7, 1.0 / 8, 1.0 / 9};

double integral(const CubicExpo& a, Moments&) {
    double s = 0.0;
    for (int i = 0; i < a.n; ++i) s += a.c(i) * kInvPower[a.pw[i]];
    return s;
}

void add_scaled(CubicExpo& e, double f, const CubicExpo& src, int i, Moments&) {
    e.add(f * src.c(i), src.pw[i], 0.0);
}

void basis(int, double, int k, CubicExpo& e, Moments&) {
    e.clear();
    if (k == 2)
        e.add(1.0, 0, 0.0);
    else
        e.add(k == 0 ? 3.0 : 2.0, k == 0 ? 2 : 1, 0.0);
}

// The cubic expansions while every expansion's terms are consecutive powers hi, hi - 1, ..., lo in
// this order: a basis function is one power, a slope 2, 1, 0 (or its lower part, or nothing when its
// parameters are zero), and a product of two runs without a zero product is the run of the sums,
// its powers met first in descending order. A term is then found by its power without a search, and
// the sums, terms and order are CubicExpo's. A zero product (CubicExpo would leave it out) or a
// power off the run marks the evaluation failed; its caller evaluates with CubicExpo instead.
struct CubicRun {
    bool fail = false;
};
struct RunCubic {
    using Context = CubicRun;
    static constexpr int kMaxPower = CubicExpo::kMaxPower;
    int n = 0, hi = 0;
    double cr[kMaxPower + 1]; // by power
    RunCubic() = default;
    RunCubic(const RunCubic& o) { *this = o; }
    RunCubic& operator=(const RunCubic& o) {
        n = o.n;
        hi = o.hi;
        std::copy_n(o.cr + (hi - n + 1), n, cr + (hi - n + 1));
        return *this;
    }
    // Adds cc as a term of power p (nothing when cc is zero, as CubicExpo).
    void add(double cc, int p, CubicRun& cx) {
        if (cc == 0.0) {
            return;
        } else if (n == 0) {
            hi = p;
            n = 1;
            cr[p] = cc;
        } else if (p <= hi && p > hi - n) {
            cr[p] += cc;
        } else if (p == hi - n && p >= 0) {
            cr[p] = cc;
            ++n;
        } else {
            cx.fail = true;
        }
    }
};

void multiply(const RunCubic& a, const RunCubic& b, RunCubic& r, CubicRun& cx) {
    r.n = 0;
    if (cx.fail || a.n == 0 || b.n == 0) return;
    const int hi = a.hi + b.hi, lo = a.hi - a.n + 1 + b.hi - b.n + 1;
    if (hi > RunCubic::kMaxPower) {
        cx.fail = true;
        return;
    }
    // The first row of products makes the powers a.hi + b's, each later row one more, its last.
    const int ahi = a.hi, alo = a.hi - a.n + 1, bhi = b.hi, blo = b.hi - b.n + 1;
    const double* ac = a.cr;
    const double* bc = b.cr;
    double* rc = r.cr;
    bool zero = false;
    if (blo == bhi) { // b one term (a basis function): every product a new power
        const double bb = bc[bhi];
        for (int pa = ahi; pa >= alo; --pa) {
            const double cc = ac[pa] * bb;
            zero |= cc == 0.0;
            rc[pa + bhi] = cc;
        }
        if (zero) cx.fail = true;
        r.hi = hi;
        r.n = a.n;
        return;
    }
    for (int pb = bhi; pb >= blo; --pb) {
        const double cc = ac[ahi] * bc[pb];
        zero |= cc == 0.0;
        rc[ahi + pb] = cc;
    }
    for (int pa = ahi - 1; pa >= alo; --pa) {
        for (int pb = bhi; pb > blo; --pb) {
            const double cc = ac[pa] * bc[pb];
            zero |= cc == 0.0;
            rc[pa + pb] += cc;
        }
        const double cc = ac[pa] * bc[blo];
        zero |= cc == 0.0;
        rc[pa + blo] = cc;
    }
    if (zero) cx.fail = true;
    r.hi = hi;
    r.n = hi - lo + 1;
}

double integral(const RunCubic& a, CubicRun&) {
    double s = 0.0;
    for (int p = a.hi; p > a.hi - a.n; --p) s += a.cr[p] * kInvPower[p];
    return s;
}

void add_scaled(RunCubic& e, double f, const RunCubic& src, int i, CubicRun& cx) {
    const int p = src.hi - i;
    e.add(f * src.cr[p], p, cx);
}

void basis(int, double, int k, RunCubic& e, CubicRun& cx) {
    e.n = 0;
    if (k == 2)
        e.add(1.0, 0, cx);
    else
        e.add(k == 0 ? 3.0 : 2.0, k == 0 ? 2 : 1, cx);
}

// A plan: the steps of one evaluation of an element's tables, recorded by the keyed expansions
// (KeyedExpo, or RealKeyedExpo in real numbers) and replayed with another element's numbers by
// ReplayExpo (RealReplayExpo). Which terms an
// evaluation merges depends on which coefficients are zero and which lambdas are equal, so a replay
// checks both as it goes: every coefficient zero exactly where the recording's was, every lambda
// with the bits of the key it stands for (or new, equal by value to the members of its class and
// to no other class). The replay then forms the same products, sums and moments in the same order
// as the keyed expansions, bit for bit; at the first difference it stops and the caller
// evaluates with the keyed expansions instead. Plans are kept per family and pattern of equal
// parameters (see second_order), which fixes the order of the tables' steps.
struct Plan {
    std::uint64_t pattern = 0;
    Tape tape;
    int pw[Keys::K];            // power of each key
    unsigned char cls[Keys::K]; // class of each key: its first key equal by value
};

// The state of one replay.
struct Replay {
    const Plan* plan = nullptr;
    const Step* at = nullptr;
    const Step* end = nullptr;
    bool fail = false;
    // the keys met so far, their lambdas, moments and the first key of each class
    int nk = 0, nreps = 0;
    double lr[Keys::K], li[Keys::K];
    KeyMoments<Keys::K> mom;
    unsigned char reps[Keys::K];

    void start(const Plan& p) {
        plan = &p;
        at = p.tape.data();
        end = at + p.tape.size();
    }
    bool done() const { return !fail && at == end; }
    const Step& next() {
        static constexpr Step kStop{-1, 0, kHead};
        if (at == end) {
            fail = true;
            return kStop;
        }
        return *at++;
    }
    // Key x.k for a lambda (r, i) of power p, as Keys::intern would find it.
    void key(const Step& x, int p, double r, double i) {
        const int k = x.k;
        if (x.mode == kSame) {
            if (k >= nk || plan->pw[k] != p || !same(lr[k], r) || !same(li[k], i)) fail = true;
            return;
        }
        if (x.mode != kNew || k != nk || plan->pw[k] != p || std::isnan(r) || std::isnan(i)) {
            fail = true;
            return;
        }
        ++nk;
        lr[k] = r;
        li[k] = i;
        mom.have[k] = false;
        const int c = plan->cls[k];
        if (c != k) {
            if (!(lr[c] == r && li[c] == i)) fail = true;
            return;
        }
        for (int m = 0; m < nreps; ++m) { // the parts most likely to differ compared first
            const int j = reps[m];
            if (li[j] == i && lr[j] == r && plan->pw[j] == p) {
                fail = true;
                return;
            }
        }
        reps[nreps++] = static_cast<unsigned char>(k);
    }
    cplx moment_of(int k) { return mom.get(k, plan->pw[k], lr[k], li[k]); }
};

// Adds cc to the expansion E of a replay as the step x says, with key k: dropped where the recording
// dropped a zero, else the same merge or new last term as the recording.
template <class E, class C> [[gnu::always_inline]] inline void place(E& e, C cc, const Step& x, int k, Replay& cx) {
    if (x.t < 0) {
        if (!(cc == 0.0)) cx.fail = true;
    } else if (cc == 0.0 || x.t > e.n) {
        cx.fail = true;
    } else if (x.t == e.n) {
        e.append(cc, k);
    } else {
        e.merge(x.t, cc);
    }
}

// An expansion of a replay: its coefficients and each term's key.
struct ReplayExpo : Coefficients {
    using Context = Replay;
    unsigned char key[kMax];
    ReplayExpo() = default;
    ReplayExpo(const ReplayExpo& o) { *this = o; }
    ReplayExpo& operator=(const ReplayExpo& o) {
        n = o.n;
        copy_terms(o, std::pair(o.key, key));
        return *this;
    }
    [[gnu::always_inline]] void append(cplx cc, int k) {
        cr[n] = cc.real();
        ci[n] = cc.imag();
        key[n++] = static_cast<unsigned char>(k);
    }
    // A term of a basis function (complex families).
    void add(cplx cc, int p, cplx l, Replay& cx) {
        const Step& x = cx.next();
        cx.key(x, p, l.real(), l.imag());
        place(*this, cc, x, x.k, cx);
    }
};

// ReplayExpo in real numbers, replaying a plan recorded by RealKeyedExpo: the real coefficients
// of that family's expansions placed, merged and integrated as the recording's steps say, with the
// checks of ReplayExpo (a zero coefficient exactly where the recording's was, every lambda's key),
// so the sums are RealKeyedExpo's in the same order.
struct RealReplayExpo {
    using Context = Replay;
    static constexpr int kMax = Coefficients::kMax;
    int n = 0;
    double cr[kMax];
    unsigned char key[kMax];
    RealReplayExpo() = default;
    RealReplayExpo(const RealReplayExpo& o) { *this = o; }
    RealReplayExpo& operator=(const RealReplayExpo& o) {
        n = o.n;
        std::copy_n(o.cr, n, cr);
        std::copy_n(o.key, n, key);
        return *this;
    }
    double c(int i) const { return cr[i]; }
    [[gnu::always_inline]] void append(double cc, int k) {
        cr[n] = cc;
        key[n++] = static_cast<unsigned char>(k);
    }
    void merge(int i, double cc) { cr[i] += cc; }
    // A term of a basis function (real: the family's coefficients and lambdas).
    void add(cplx cc, int p, cplx l, Replay& cx) {
        const Step& x = cx.next();
        cx.key(x, p, l.real(), l.imag());
        place(*this, cc.real(), x, x.k, cx);
    }
};

// The expansions of a replay, complex and real: the products and copies of their terms the same.
template <class E>
concept ReplayTerms = std::is_same_v<E, ReplayExpo> || std::is_same_v<E, RealReplayExpo>;

// One step of a replayed product: the product CC of the terms of keys KA and KB placed as place()
// does, dropped where the recording dropped a zero, else the same merge or new last term (the step's
// t is the recording's term count then, which the replay's follows step for step); false, the replay
// failed, when the step does not fit.
template <ReplayTerms E, class C>
[[gnu::always_inline]] inline bool replay_step(C cc, int ka, int kb, E& r, const Step& x, Replay& cx) {
    if (x.mode != kKnown) {
        cx.key(x, cx.plan->pw[ka] + cx.plan->pw[kb], cx.lr[ka] + cx.lr[kb], cx.li[ka] + cx.li[kb]);
        if (cx.fail) return false;
    }
    const int t = x.t;
    if (t < 0 ? !(cc == 0.0) : cc == 0.0 || t > r.n) {
        cx.fail = true;
        return false;
    }
    if (t == r.n)
        r.append(cc, x.k);
    else if (t >= 0)
        r.merge(t, cc);
    return true;
}

// The product's a.n b.n steps are taken from the tape at once, a's terms outer, b's inner, as the
// recording went; a product by a basis function (one or two terms) has b's terms at hand. At the
// first step that does not fit, the replay fails and the product is dropped.
template <ReplayTerms E> void multiply(const E& a, const E& b, E& r, Replay& cx) {
    r.n = 0;
    if (cx.fail) return;
    const Step& h = cx.next();
    const int na = a.n, nb = b.n;
    if (h.mode != kHead || h.t != na || h.k != nb || cx.end - cx.at < na * nb) {
        cx.fail = true;
        return;
    }
    const Step* x = cx.at;
    cx.at += na * nb;
    bool ok = true;
    if (nb == 1) {
        const auto b0 = b.c(0);
        const int k0 = b.key[0];
        for (int i = 0; ok && i < na; ++i, ++x) ok = replay_step(a.c(i) * b0, a.key[i], k0, r, *x, cx);
    } else if (nb == 2) {
        const auto b0 = b.c(0), b1 = b.c(1);
        const int k0 = b.key[0], k1 = b.key[1];
        for (int i = 0; ok && i < na; ++i, x += 2) {
            const auto ai = a.c(i);
            ok = replay_step(ai * b0, a.key[i], k0, r, x[0], cx) &&
                 replay_step(ai * b1, a.key[i], k1, r, x[1], cx);
        }
    } else {
        for (int i = 0; ok && i < na; ++i)
            for (int j = 0; ok && j < nb; ++j, ++x)
                ok = replay_step(a.c(i) * b.c(j), a.key[i], b.key[j], r, *x, cx);
    }
    if (!ok) r.n = 0;
}

template <ReplayTerms E> void add_scaled(E& e, double f, const E& src, int i, Replay& cx) {
    if (cx.fail) return;
    const Step& x = cx.next();
    if (x.mode != kKnown || x.k != src.key[i]) cx.fail = true;
    place(e, f * src.c(i), x, src.key[i], cx);
}

// The real part of sum c_i m_i, as the complex sum forms it: its imaginary part is not read, and a
// product's imaginary part only where the product's real part is a NaN (both NaN make the complex
// product recover what infinities it can).
double integral(const ReplayExpo& a, Replay& cx) {
    if (cx.fail) return 0.0;
    double s = 0.0;
    for (int i = 0; i < a.n; ++i) {
        const cplx c = a.c(i), m = cx.moment_of(a.key[i]);
        const double re = c.real() * m.real() - c.imag() * m.imag();
        s += std::isnan(re) ? (c * m).real() : re;
    }
    return s;
}

double integral(const RealReplayExpo& a, Replay& cx) {
    if (cx.fail) return 0.0;
    double s = 0.0;
    for (int i = 0; i < a.n; ++i) s += a.cr[i] * cx.moment_of(a.key[i]).real();
    return s;
}

// The functions of one family at one parameter u, with their mean slopes int phi_m'.
template <class E> struct Shapes {
    double u = 0.0;
    E b[3];
    double mean[2];
    void make(int fam, double uu, typename E::Context& mo) {
        u = uu;
        for (int k = 0; k < 3; ++k) basis(fam, u, k, b[k], mo);
        for (int m = 0; m < 2; ++m) mean[m] = integral(b[m], mo);
    }
};

// The slope s_p = sum p_k phi_k' of shape parameters P at one parameter, with its products s phi_i'.
template <class E> struct Slope {
    const Shapes<E>* sh = nullptr;
    const double* p = nullptr;
    E s, sb[3];
    bool have_c = false; // the integrals of sb, int s_p phi_k', are known
    double ic[3];
    bool have_b = false; // B(u; p) of table_b below is known
    double g = 0.0;      // ... for this factor
    double B[6];
    void make(const Shapes<E>& shapes, const double* P, typename E::Context& mo) {
        sh = &shapes;
        p = P;
        s = E();
        for (int k = 0; k < 3; ++k) {
            const E& b = shapes.b[k];
            for (int i = 0; i < b.n; ++i) add_scaled(s, P[k], b, i, mo);
        }
        for (int i = 0; i < 3; ++i) multiply(s, shapes.b[i], sb[i], mo);
        have_c = false;
        have_b = false;
    }
};

// Inverse of the internal mode table K_I (2 x 2), its determinant kept away from zero.
void invert_internal(const double* k, double* inv) {
    double det = k[0] * k[3] - k[1] * k[2];
    if (std::fabs(det) < kClosedFormTiny) det = kClosedFormTiny;
    inv[0] = k[3] / det;
    inv[3] = k[0] / det;
    inv[1] = -k[1] / det;
    inv[2] = -k[2] / det;
}

// MATPR2 with its sizes known when compiled: the same sums in the same order, the loops unrolled.
// The rows go two at a time, side by side (the last one alone when M is odd): each lane's sum is the
// scalar one.
template <int M, int N, int K> [[gnu::always_inline]] inline void matpr(const double* A, const double* B, double* C) {
#pragma GCC unroll 4
    for (int j = 0; j < N; ++j) {
#pragma GCC unroll 2
        for (int i = 0; i + 1 < M; i += 2) {
            V2 s = splat(0.0);
#pragma GCC unroll 4
            for (int k = 0; k < K; ++k) s += load2(A + i + M * k) * splat(B[k + K * j]);
            store2(C + i + M * j, s);
        }
        if constexpr (M % 2 != 0) {
            double s = 0.0;
#pragma GCC unroll 4
            for (int k = 0; k < K; ++k) s += A[M - 1 + M * k] * B[k + K * j];
            C[M - 1 + M * j] = s;
        }
    }
}

// The tables of one element evaluation, with the shapes and slopes each needs made once: the
// values are those of making them anew for every table, bit for bit, since each is always made
// from the same numbers by the same operations.
template <class E> struct Tables {
    int fam;
    typename E::Context mo;
    static constexpr int kMaxShapes = 6, kMaxSlopes = 6;
    Shapes<E> shapes[kMaxShapes];
    Slope<E> slopes[kMaxSlopes];
    int nshapes = 0, nslopes = 0;
    explicit Tables(int family) : fam(family) {}

    const Shapes<E>& at(double u) {
        for (int i = 0; i < nshapes; ++i)
            if (same(shapes[i].u, u)) return shapes[i];
        ZERIN_REQUIRE(nshapes < kMaxShapes, "more shape parameters than one element evaluation has");
        Shapes<E>& x = shapes[nshapes++];
        x.make(fam, u, mo);
        return x;
    }
    Slope<E>& slope(double u, const double* p) {
        const Shapes<E>& sh = at(u);
        for (int i = 0; i < nslopes; ++i)
            if (slopes[i].sh == &sh && slopes[i].p == p) return slopes[i];
        ZERIN_REQUIRE(nslopes < kMaxSlopes, "more slopes than one element evaluation has");
        Slope<E>& x = slopes[nslopes++];
        x.make(sh, p, mo);
        return x;
    }

    // C_k = g int s_p phi_k'.
    void table_c(double u, const double* p, double g, double* C) {
        Slope<E>& sl = slope(u, p);
        if (!sl.have_c) {
            for (int k = 0; k < 3; ++k) sl.ic[k] = integral(sl.sb[k], mo);
            sl.have_c = true;
        }
        for (int k = 0; k < 3; ++k) C[k] = g * sl.ic[k];
    }
    // T_ij = g int s_p phi_i' phi_j' (3 x 3).
    void table_t(double u, const double* p, double g, double* T) {
        Slope<E>& sl = slope(u, p);
        E sbb;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i <= j; ++i) {
                multiply(sl.sb[i], sl.sh->b[j], sbb, mo);
                T[i + 3 * j] = T[j + 3 * i] = g * integral(sbb, mo);
            }
    }
    // M_ij = e int s_p s_q phi_i' phi_j' (3 x 3).
    void table_m(double u, const double* p, const double* q, double e, double* M) {
        const E& sp = slope(u, p).s;
        const Slope<E>& slq = slope(u, q);
        const Shapes<E>& sh = *slq.sh;
        E sq, sqb[3], sqbb;
        multiply(sp, slq.s, sq, mo);
        for (int i = 0; i < 3; ++i) multiply(sq, sh.b[i], sqb[i], mo);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i <= j; ++i) {
                multiply(sqb[i], sh.b[j], sqbb, mo);
                M[i + 3 * j] = M[j + 3 * i] = e * integral(sqbb, mo);
            }
    }
    // B_km = T_km - C_k int phi_m' (3 x 2).
    void table_b(double u, const double* p, double g, double* B) {
        Slope<E>& sl = slope(u, p);
        if (!sl.have_b || sl.g != g) {
            double T[9], C[3];
            table_t(u, p, g, T);
            table_c(u, p, g, C);
#pragma GCC unroll 2
            for (int m = 0; m < 2; ++m)
#pragma GCC unroll 3
                for (int k = 0; k < 3; ++k) sl.B[k + 3 * m] = T[k + 3 * m] - C[k] * sl.sh->mean[m];
            sl.have_b = true;
            sl.g = g;
        }
        std::copy_n(sl.B, 6, B);
    }
    // Inverse of K_I = a int psi_m' psi_n' (2 x 2), its determinant kept away from zero. The three
    // condensations of an element mostly ask for the same one (the cubic shapes always, a tube's
    // planes alike): the last is kept.
    bool have_kiinv = false;
    double kiinv_u = 0.0, kiinv_a = 0.0, kiinv[4];
    void table_kiinv(double u, double a, double* inv) {
        if (have_kiinv && same(kiinv_u, u) && same(kiinv_a, a)) {
            std::copy_n(kiinv, 4, inv);
            return;
        }
        kiinv_inverse(u, a, inv);
        have_kiinv = true;
        kiinv_u = u;
        kiinv_a = a;
        std::copy_n(inv, 4, kiinv);
    }
    void kiinv_inverse(double u, double a, double* inv) {
        const Shapes<E>& sh = at(u);
        double k[4];
        E bb;
        for (int n = 0; n < 2; ++n)
            for (int m = 0; m < 2; ++m) {
                multiply(sh.b[m], sh.b[n], bb, mo);
                k[m + 2 * n] = a * (integral(bb, mo) - sh.mean[m] * sh.mean[n]);
            }
        invert_internal(k, inv);
    }
    // M' = M(u; p, q) - B(up; p) K_I(r)^-1 B(uq; q)^T.
    void condensed(double u, double up, double uq, double r, const double* p, const double* q, double a,
                   double g, double e, double* Mc) {
        double Bp[6], Bq[6], inv[4], BK[6];
        table_m(u, p, q, e, Mc);
        table_b(up, p, g, Bp);
        table_b(uq, q, g, Bq);
        table_kiinv(r, a, inv);
        matpr<3, 2, 2>(Bp, inv, BK);
#pragma GCC unroll 3
        for (int j = 0; j < 3; ++j)
#pragma GCC unroll 3
            for (int i = 0; i < 3; ++i) Mc[i + 3 * j] -= BK[i] * Bq[j] + BK[i + 3] * Bq[j + 3];
    }
};

// The cubic tables of an element whose every expansion is a full run (CubicExpo's terms, see
// RunCubic) with the sizes fixed when compiled: each slope's parameters all nonzero, or all zero
// (an empty slope, whose integrals are 0.0), and no product zero. The same products, sums and
// integrals as Tables<RunCubic>, in the same order; false (nothing written) when an element is not
// of this kind.
namespace full_cubic {

constexpr double kB[3] = {3.0, 2.0, 1.0}; // phi_k' = kB[k] xi^kD[k]
constexpr int kD[3] = {2, 1, 0};

// r = a * b for runs of NA and NB terms from their top powers down: each power's products in the
// order of the rows (a's terms outer); zero is set when a product is zero.
template <int NA, int NB> [[gnu::always_inline]] inline void product(const double* a, const double* b, double* r, bool& zero) {
#pragma GCC unroll 8
    for (int j = 0; j < NB; ++j) {
        r[j] = a[0] * b[j];
        zero |= r[j] == 0.0;
    }
#pragma GCC unroll 8
    for (int i = 1; i < NA; ++i) {
#pragma GCC unroll 8
        for (int j = 0; j < NB - 1; ++j) {
            const double cc = a[i] * b[j];
            zero |= cc == 0.0;
            r[i + j] += cc;
        }
        const double cc = a[i] * b[NB - 1];
        zero |= cc == 0.0;
        r[i + NB - 1] = cc;
    }
}

// r = a * c, N terms times one of phi_k' (c = kB[k], that is 3, 2 or 1): the products of product<N, 1>.
// Such a product is zero exactly when its term is (|x c| >= |x| for c >= 1, and a zero times c is a
// zero), so its zero test is the caller's, made once on a's terms.
template <int N> [[gnu::always_inline]] inline void scaled(const double* a, double c, double* r) {
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i) r[i] = a[i] * c;
}

// int of a run of N terms from the top power hi down.
template <int N> [[gnu::always_inline]] inline double integral(const double* c, int hi) {
    double s = 0.0;
#pragma GCC unroll 8
    for (int i = 0; i < N; ++i) s += c[i] * kInvPower[hi - i];
    return s;
}

struct Slope {
    bool empty = true;
    double s[3];       // powers 2, 1, 0
    double sb[3][3];   // s phi_k', powers 2 + kD[k] down
    double ic[3];      // int s phi_k'
    double B[6];       // table_b
};

// The slope of P with its tables; false when P has zero and nonzero parameters (no product of
// nonzero terms is then zero, see scaled).
bool make(const double* P, double g, const double* mean, Slope& sl) {
    int zeros = 0;
    for (int k = 0; k < 3; ++k) {
        sl.s[k] = P[k] * kB[k];
        zeros += sl.s[k] == 0.0;
    }
    if (zeros == 3) { // an empty run: every integral 0.0
        sl.empty = true;
        for (int k = 0; k < 3; ++k) sl.ic[k] = 0.0;
        double T[9], C[3];
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i <= j; ++i) T[i + 3 * j] = T[j + 3 * i] = g * 0.0;
        for (int k = 0; k < 3; ++k) C[k] = g * sl.ic[k];
        for (int m = 0; m < 2; ++m)
            for (int k = 0; k < 3; ++k) sl.B[k + 3 * m] = T[k + 3 * m] - C[k] * mean[m];
        return true;
    }
    if (zeros != 0) return false;
    sl.empty = false;
    // every term of s nonzero: so are those of s phi_k' and s phi_i' phi_j' (see scaled)
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k) {
        scaled<3>(sl.s, kB[k], sl.sb[k]);
        sl.ic[k] = integral<3>(sl.sb[k], 2 + kD[k]);
    }
    double T[9], C[3], sbb[3];
#pragma GCC unroll 3
    for (int j = 0; j < 3; ++j)
#pragma GCC unroll 3
        for (int i = 0; i <= j; ++i) {
            scaled<3>(sl.sb[i], kB[j], sbb);
            T[i + 3 * j] = T[j + 3 * i] = g * integral<3>(sbb, 2 + kD[i] + kD[j]);
        }
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k) C[k] = g * sl.ic[k];
#pragma GCC unroll 2
    for (int m = 0; m < 2; ++m)
#pragma GCC unroll 3
        for (int k = 0; k < 3; ++k) sl.B[k + 3 * m] = T[k + 3 * m] - C[k] * mean[m];
    return true;
}

// M(p, q) condensed: e int s_p s_q phi_i' phi_j' - B_p K_I^-1 B_q^T.
void condensed(const Slope& p, const Slope& q, const double* inv, double e, double* Mc, bool& zero) {
    if (p.empty || q.empty) {
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i <= j; ++i) Mc[i + 3 * j] = Mc[j + 3 * i] = e * 0.0;
    } else {
        double sq[5], sqb[3][5], sqbb[5];
        product<3, 3>(p.s, q.s, sq, zero);
        // a product of s_p s_q by the phi_k' is zero exactly where a term of s_p s_q is (see scaled)
        bool z = false;
#pragma GCC unroll 5
        for (int k = 0; k < 5; ++k) z |= sq[k] == 0.0;
        zero |= z;
#pragma GCC unroll 3
        for (int i = 0; i < 3; ++i) scaled<5>(sq, kB[i], sqb[i]);
#pragma GCC unroll 3
        for (int j = 0; j < 3; ++j)
#pragma GCC unroll 3
            for (int i = 0; i <= j; ++i) {
                scaled<5>(sqb[i], kB[j], sqbb);
                Mc[i + 3 * j] = Mc[j + 3 * i] = e * integral<5>(sqbb, 4 + kD[i] + kD[j]);
            }
    }
    double BK[6];
    matpr<3, 2, 2>(p.B, inv, BK);
#pragma GCC unroll 3
    for (int j = 0; j < 3; ++j)
#pragma GCC unroll 3
        for (int i = 0; i < 3; ++i) Mc[i + 3 * j] -= BK[i] * q.B[j] + BK[i + 3] * q.B[j + 3];
}

bool tables(const double* PV, const double* PW, double a, double g, double e, double* Cv, double* Cw,
            double* Mvv, double* Mww, double* Mvw) {
    double mean[2];
    for (int m = 0; m < 2; ++m) mean[m] = integral<1>(&kB[m], kD[m]);
    bool zero = false;
    Slope v, w;
    if (!make(PV, g, mean, v) || !make(PW, g, mean, w)) return false;
    // K_I^-1 as Tables::kiinv_inverse forms it
    double k[4], inv[4], bb[1];
    for (int n = 0; n < 2; ++n)
        for (int m = 0; m < 2; ++m) {
            product<1, 1>(&kB[m], &kB[n], bb, zero);
            k[m + 2 * n] = a * (integral<1>(bb, kD[m] + kD[n]) - mean[m] * mean[n]);
        }
    invert_internal(k, inv);
    double M[3][9];
    condensed(v, v, inv, e, M[0], zero);
    condensed(w, w, inv, e, M[1], zero);
    condensed(v, w, inv, e, M[2], zero);
    if (zero) return false;
    for (int k3 = 0; k3 < 3; ++k3) {
        Cv[k3] = g * v.ic[k3];
        Cw[k3] = g * w.ic[k3];
    }
    std::copy_n(M[0], 9, Mvv);
    std::copy_n(M[1], 9, Mww);
    std::copy_n(M[2], 9, Mvw);
    return true;
}

} // namespace full_cubic

// One table of the family for the callers that want a single one.
void table_c(int fam, double u, const double* p, double g, double* C) {
    Tables<Expo> t(fam);
    t.table_c(u, p, g, C);
}

// Plane parameter of the compression shapes: u = pi sqrt(max(N, SHAPLV PE) / PE).
double u_compression(double N, double PE, double shaplv) {
    return kPiSp * std::sqrt(std::max(N, shaplv * PE) / PE);
}

// Plane parameter of the exponential shapes: u = pi sqrt(min(max(|N|, PE/100) / PE, 250)).
double u_tension(double N, double PE) {
    return kPiSp * std::sqrt(std::min(std::max(std::fabs(N), PE / 100.0) / PE, kMaxRatio));
}

// Rows of H (3 x 4) for the compression shapes with parameter u and length L.
void h_compression(double u, double L, double* H) {
    double s = 0.0, c = 1.0;
    SINCOS(u, s, c);
    double d = 2.0 * (1.0 - c) - u * s;
    if (std::fabs(d) < kClosedFormTiny) d = d < 0.0 ? -kClosedFormTiny : kClosedFormTiny;
    const double K = L / (u * d);
    const double rows[3][4] = {
        {(1.0 - c) / d, (s - u * c) * K, -(1.0 - c) / d, -(s - u) * K},
        {-s / d, (1.0 - c - u * s) * K, s / d, -(1.0 - c) * K},
        {u * s / d, (1.0 - c) * u * K, -u * s / d, (1.0 - c) * u * K},
    };
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) H[i + 3 * j] = rows[i][j];
}

// Rows of H (3 x 4) for the exponential shapes.
void h_tension(double u, double L, double* H) {
    const double ep = std::exp(u), em = std::exp(-u);
    double A = 2.0 * (u * (ep - em) / 2.0 + 2.0 - (ep + em));
    if (std::fabs(A) < kClosedFormTiny) A = A < 0.0 ? -kClosedFormTiny : kClosedFormTiny;
    const double Hp = L / (u * A);
    const double rows[3][4] = {
        {(1.0 - em) / A, (1.0 - em * (u + 1.0)) * Hp, -(1.0 - em) / A, -(1.0 - em - u) * Hp},
        {(1.0 - ep) / A, -(1.0 - ep * (1.0 - u)) * Hp, -(1.0 - ep) / A, (u + 1.0 - ep) * Hp},
        {-(ep - em) * u / A, L * (2.0 - ep - em) / A, (ep - em) * u / A, L * (2.0 - ep - em) / A},
    };
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) H[i + 3 * j] = rows[i][j];
}

// H_w from a plane's H: the rotation columns negated.
void negate_rotations(double* H) {
    for (int i = 0; i < 3; ++i) {
        H[i + 3] = -H[i + 3];
        H[i + 9] = -H[i + 9];
    }
}

// p = H q for both planes: q_v = DEL 2, 6, 8, 12 and q_w = DEL 3, 5, 9, 11.
void apply_h(const double* DEL, const double* HV, const double* HW, double* PV, double* PW) {
    const double qv[4] = {DEL[1], DEL[5], DEL[7], DEL[11]};
    const double qw[4] = {DEL[2], DEL[4], DEL[8], DEL[10]};
    matpr<3, 1, 4>(HV, qv, PV);
    matpr<3, 1, 4>(HW, qw, PW);
}

// The plans kept between elements (see Plan): at most kVariants per pattern (the lambdas' bits
// make a few kinds of element per pattern), at most kMaxPlans in all, the one that served longest
// ago giving way to a new one; counts of the matrices formed by a replay and by the general
// expansions, and of the replays begun that did not fit.
struct ShapePlans {
    static constexpr std::size_t kMaxPlans = 64;
    static constexpr int kVariants = 4;
    std::vector<Plan> plans;
    std::vector<int> order; // plans, the one that served last first
    long replayed = 0, general = 0, missed = 0;
    // The plan of ORDER's position at, moved to the front.
    void promote(std::size_t at) {
        const int k = order[at];
        std::copy_backward(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(at),
                           order.begin() + static_cast<std::ptrdiff_t>(at) + 1);
        order[0] = k;
    }
    // Keeps the steps of TAPE and the keys of its recording as a plan of PATTERN, in place of the
    // pattern's plan that served longest ago when it has kVariants, or of any pattern's when
    // kMaxPlans are kept (a key with a NaN lambda makes
    // no plan: it equals nothing).
    void keep(std::uint64_t pattern, Tape& tape, const Keys& keys) {
        if (keys.full) return;
        for (int k = 0; k < keys.n; ++k)
            if (keys.lone[k]) return;
        int count = 0;
        std::size_t last = 0;
        for (std::size_t at = 0; at < order.size(); ++at)
            if (plans[order[at]].pattern == pattern) {
                ++count;
                last = at;
            }
        if (count < kVariants) {
            last = order.size() - 1; // all kept: in place of the plan that served longest ago
            if (plans.size() < kMaxPlans) {
                plans.emplace_back();
                order.push_back(static_cast<int>(plans.size() - 1));
                last = order.size() - 1;
            }
        }
        Plan& p = plans[order[last]];
        p.pattern = pattern;
        p.tape = std::move(tape);
        for (int k = 0; k < keys.n; ++k) {
            p.pw[k] = keys.pw[k];
            p.cls[k] = static_cast<unsigned char>(keys.cls[k]);
        }
        promote(last);
    }
};
RunBlock<ShapePlans> SHPPLN;

// The tables of a beam-column family (TABLES called with the expansions' Tables): a plan of PATTERN
// replayed by the REPLAYED expansions, or the KEYED expansions recording a new one.
template <class Replayed, class Keyed, class F> void keyed_tables(int fam, std::uint64_t pattern, F& tables) {
    ShapePlans& store = *SHPPLN;
    for (std::size_t at = 0; at < store.order.size(); ++at) {
        const Plan& plan = store.plans[store.order[at]];
        if (plan.pattern != pattern) continue;
        Tables<Replayed> t(fam);
        t.mo.start(plan);
        tables(t);
        if (t.mo.done()) {
            ++store.replayed;
            store.promote(at);
            return;
        }
        ++store.missed;
    }
    ++store.general;
    Tape tape;
    tape.reserve(1024);
    // Keyed terms; an evaluation with more distinct terms than their table holds is done again
    // with the plain expansions (the same numbers).
    Tables<Keyed> t(fam);
    t.mo.rec = &tape;
    tables(t);
    if (t.mo.full) {
        Tables<Expo> again(fam);
        tables(again);
    } else {
        store.keep(pattern, tape, t.mo);
    }
}

// Two bits of a shape parameter u: the rounded 3u less u is 2u, the rounded 3u plus u is 4u.
unsigned lambda_sums(double u) {
    const double u2 = u + u, u3 = u2 + u;
    return (u3 - u == u2 ? 1u : 0u) | (u3 + u == u2 + u2 ? 2u : 0u);
}

// The common assembly of the second-order matrix: shape family FAM, plane parameters UV, UW, the
// parameters RV, RW of the internal-mode tables of the own-plane terms, and UC of the cross term.
// PLAIN forms the tables with the plain expansions alone.
void second_order(int fam, double uv, double uw, double rv, double rw, double uc, const double* ELP,
                  const double* SEC, const double* PV, const double* PW, const double* HV, const double* HW,
                  double* KG, bool plain = false) {
    const double L = ELP[beam_word::kLength];
    const double a = ELP[beam_word::kYoung] * SEC[0] / L, g = a / L, e = g / L;
    double Cv[3], Cw[3], Mvv[9], Mww[9], Mvw[9];
    auto tables = [&](auto& t) {
        t.table_c(uv, PV, g, Cv);
        t.table_c(uw, PW, g, Cw);
        t.condensed(uv, uv, uv, rv, PV, PV, a, g, e, Mvv);
        t.condensed(uw, uw, uw, rw, PW, PW, a, g, e, Mww);
        // The cross table takes the common parameter for all its functions.
        t.condensed(uc, uc, uc, uc, PV, PW, a, g, e, Mvw);
    };
    // The cubic shapes in real numbers when no product of two parameters (times the constants of
    // the shapes, at most 9 x 3 x 3) can leave the range of doubles.
    auto moderate = [](const double* p) {
        for (int k = 0; k < 3; ++k)
            if (!(std::fabs(p[k]) < 1e100)) return false;
        return true;
    };
    const bool cubic = fam == kCubic && moderate(PV) && moderate(PW);
    if (plain) {
        Tables<Expo> t(fam);
        tables(t);
    } else if (cubic) {
        if (!full_cubic::tables(PV, PW, a, g, e, Cv, Cw, Mvv, Mww, Mvw)) {
            Tables<RunCubic> run(fam);
            tables(run);
            if (run.mo.fail) {
                Tables<CubicExpo> t(fam);
                tables(t);
            }
        }
    } else {
        // What fixes the order of the tables' steps: the family and its expansions, which parameters
        // are the same (bit for bit, as the tables find their shapes and condensation inverses), the
        // two planes' parameters one array, a NaN factor g (table_b forms its table again), and which
        // shape parameters are zero. An element of a pattern met before replays its plan.
        std::uint64_t pattern = static_cast<unsigned>(fam);
        const double us[5] = {uv, uw, rv, rw, uc};
        for (int i = 1; i < 5; ++i) {
            unsigned j = 0;
            while (!same(us[j], us[i])) ++j;
            pattern |= std::uint64_t{j} << (3 * i);
            // Whether the rounded sums of three and four lambdas of a parameter meet the exact ones
            // (3u - u against 2u, 3u + u against 4u) decides which terms merge, and so the plan's
            // variant: that is kept with the pattern, so the fitting variant is the one tried.
            if (j == static_cast<unsigned>(i)) pattern |= std::uint64_t{lambda_sums(us[i])} << (23 + 2 * i);
        }
        pattern |= std::uint64_t{lambda_sums(us[0])} << 23;
        pattern |= (PV == PW ? 1u : 0u) << 15 | (std::isnan(g) ? 1u : 0u) << 16;
        for (int k = 0; k < 3; ++k)
            pattern |= (PV[k] == 0.0 ? 1u : 0u) << (17 + k) | (PW[k] == 0.0 ? 1u : 0u) << (20 + k);
        if (fam == kTension && moderate(PV) && moderate(PW) && uv <= 50.0 && uw <= 50.0) {
            // In real numbers (the tension parameters stay below pi sqrt(250)): the coefficients stay
            // below 1e100^2 times 50^4 times a few hundred, their integrals below that times
            // e^(4 * 50) / 200, far inside the range of doubles.
            keyed_tables<RealReplayExpo, RealKeyedExpo>(fam, pattern | std::uint64_t{1} << 33, tables);
        } else {
            keyed_tables<ReplayExpo, KeyedExpo>(fam, pattern, tables);
        }
    }

    double Ev[6], Ew[6]; // (-C; +C), 2 x 3
    for (int k = 0; k < 3; ++k) {
        Ev[2 * k] = -Cv[k];
        Ev[2 * k + 1] = Cv[k];
        Ew[2 * k] = -Cw[k];
        Ew[2 * k + 1] = Cw[k];
    }
    double Kuv[8], Kuw[8], Kvv[16], Kww[16], Kvw[16], tmp[12], HvT[12];
    matpr<2, 4, 3>(Ev, HV, Kuv);
    matpr<2, 4, 3>(Ew, HW, Kuw);
    double HwT[12];
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i)
#pragma GCC unroll 3
        for (int k = 0; k < 3; ++k) {
            HvT[i + 4 * k] = HV[k + 3 * i];
            HwT[i + 4 * k] = HW[k + 3 * i];
        }
    matpr<3, 4, 3>(Mvv, HV, tmp);
    matpr<4, 4, 3>(HvT, tmp, Kvv);
    matpr<3, 4, 3>(Mww, HW, tmp);
    matpr<4, 4, 3>(HwT, tmp, Kww);
    matpr<3, 4, 3>(Mvw, HW, tmp);
    matpr<4, 4, 3>(HvT, tmp, Kvw);
    KGASM(Kuv, Kvv, Kuw, Kvw, Kww, KG);
}

// H^T F of both planes on their words of V (x-y plane 2, 6, 8, 12; x-z plane 3, 5, 9, 11).
void place_loads(const double* FV, const double* FW, const double* HV, const double* HW, double* V) {
    const int v[4] = {1, 5, 7, 11}, w[4] = {2, 4, 8, 10};
    for (int k = 0; k < 12; ++k) V[k] = 0.0;
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 3; ++k) {
            V[v[j]] += HV[k + 3 * j] * FV[k];
            V[w[j]] += HW[k + 3 * j] * FW[k];
        }
}

// F = -h (p2 + 1.5 p1 + 1.8 p0, p2 + 4/3 p1 + 1.5 p0, p0 + p1 + p2): -h int s phi_k' of the cubic
// shapes with the single-precision weights.
void cubic_loads(const double* p, double h, double* F) {
    F[0] = -h * (p[2] + 1.5 * p[1] + sp(1.8f) * p[0]);
    F[1] = -h * (p[2] + sp(1.3333334f) * p[1] + 1.5 * p[0]);
    F[2] = -h * (p[0] + p[1] + p[2]);
}

// h = (EA/L) alpha T(1), the thermal axial force per unit length.
double thermal_force(const double* ELP, const double* SEC, const double* MAT, const double* T) {
    return ELP[beam_word::kYoung] * SEC[0] / ELP[beam_word::kLength] * MAT[4] * T[0];
}

// Shape part of the thermal load for the beam-column families.
void thermal_shape(int fam, double uv, double uw, double h, const double* PV, const double* PW,
                   const double* HV, const double* HW, double* V) {
    double FV[3], FW[3];
    table_c(fam, uv, PV, -h, FV);
    table_c(fam, uw, PW, -h, FW);
    place_loads(FV, FW, HV, HW, V);
}

} // namespace

void TLDCUB(const double* ELP, const double* SEC, const double* MAT, const double* /*S*/, const double* T,
            const double* /*T0*/, const double* PV, const double* PW, const double* HV, const double* HW,
            const double* /*DEL*/, double* V) {
    const double h = thermal_force(ELP, SEC, MAT, T);
    double FV[3], FW[3];
    cubic_loads(PV, h, FV);
    cubic_loads(PW, h, FW);
    place_loads(FV, FW, HV, HW, V);
}

void TLDTEN(const double* ELP, const double* SEC, const double* MAT, const double* S, const double* T,
            const double* /*T0*/, const double* PV, const double* PW, const double* HV, const double* HW,
            const double* /*DEL*/, double* V) {
    thermal_shape(kTension, u_tension(S[0], ELP[beam_word::kEulerZ]),
                  u_tension(S[0], ELP[beam_word::kEulerY]), thermal_force(ELP, SEC, MAT, T), PV, PW, HV, HW,
                  V);
}

void TLDCOM(const double* ELP, const double* SEC, const double* MAT, const double* S, const double* T,
            const double* /*T0*/, const double* PV, const double* PW, const double* HV, const double* HW,
            const double* /*DEL*/, double* V, double SHAPLV) {
    thermal_shape(kCompression, u_compression(S[0], ELP[beam_word::kEulerZ], SHAPLV),
                  u_compression(S[0], ELP[beam_word::kEulerY], SHAPLV), thermal_force(ELP, SEC, MAT, T), PV,
                  PW, HV, HW, V);
}

void TLCEND(double U, const double* P, double H, double* F) {
    table_c(kCompression, U, P, -H, F);
}

void PRSLOD(const double* ELP, const double* SEC, const double* MAT, const double* /*S*/, double P,
            double /*PCUR*/, const double* PV, const double* PW, const double* HV, const double* HW,
            const double* /*DEL*/, double* V) {
    const double g = MAT[1] * P * SEC[0] / ELP[beam_word::kLength];
    double FV[3], FW[3];
    cubic_loads(PV, g, FV);
    cubic_loads(PW, g, FW);
    place_loads(FV, FW, HV, HW, V);
}

void SHPCUB(const double* ELP, const double* /*S*/, const double* DEL, double* PV, double* PW, double* HV,
            double* HW) {
    const double L = ELP[beam_word::kLength];
    const double rows[3][4] = {{2.0, L, -2.0, L}, {-3.0, -2.0 * L, 3.0, -L}, {0.0, L, 0.0, 0.0}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) HV[i + 3 * j] = HW[i + 3 * j] = rows[i][j];
    negate_rotations(HW);
    apply_h(DEL, HV, HW, PV, PW);
}

void SHPTRG(const double* ELP, const double* S, const double* DEL, double* PV, double* PW, double* HV,
            double* HW, double SHAPLV) {
    const double L = ELP[beam_word::kLength], PEy = ELP[beam_word::kEulerY], PEz = ELP[beam_word::kEulerZ];
    if (S[0] >= 0.0) {
        h_compression(u_compression(S[0], PEz, SHAPLV), L, HV);
        h_compression(u_compression(S[0], PEy, SHAPLV), L, HW);
    } else {
        // The ratio is limited as for the stiffness integrals: the shape and its integrals use the
        // same u, and exp(u) stays finite for short stiff members in strong tension.
        h_tension(u_tension(S[0], PEz), L, HV);
        h_tension(u_tension(S[0], PEy), L, HW);
    }
    negate_rotations(HW);
    apply_h(DEL, HV, HW, PV, PW);
}

void KSHCUB(const double* ELP, const double* SEC, const double* /*MAT*/, const double* /*S*/,
            const double* PV, const double* PW, const double* HV, const double* HW, const double* /*DEL*/,
            double* KG) {
    second_order(kCubic, 0.0, 0.0, 0.0, 0.0, 0.0, ELP, SEC, PV, PW, HV, HW, KG);
}

void KSHTEN(const double* ELP, const double* SEC, const double* /*MAT*/, const double* S, const double* PV,
            const double* PW, const double* HV, const double* HW, const double* /*DEL*/, double* KG) {
    const double uv = u_tension(S[0], ELP[beam_word::kEulerZ]), uw = u_tension(S[0], ELP[beam_word::kEulerY]);
    const double uc = std::sqrt(uv * uw);
    second_order(kTension, uv, uw, uc, uc, uc, ELP, SEC, PV, PW, HV, HW, KG);
}

void KSHCOM(const double* ELP, const double* SEC, const double* /*MAT*/, const double* S, const double* PV,
            const double* PW, const double* HV, const double* HW, const double* /*DEL*/, double* KG,
            double SHAPLV) {
    const double uv = u_compression(S[0], ELP[beam_word::kEulerZ], SHAPLV),
                 uw = u_compression(S[0], ELP[beam_word::kEulerY], SHAPLV);
    second_order(kCompression, uv, uw, uv, uw, std::sqrt(uv * uw), ELP, SEC, PV, PW, HV, HW, KG);
}

void KSHREF(int FAM, const double* ELP, const double* SEC, const double* S, const double* PV, const double* PW,
            const double* HV, const double* HW, double* KG, double SHAPLV) {
    if (FAM == kCubic) {
        second_order(kCubic, 0.0, 0.0, 0.0, 0.0, 0.0, ELP, SEC, PV, PW, HV, HW, KG, true);
    } else if (FAM == kCompression) {
        const double uv = u_compression(S[0], ELP[beam_word::kEulerZ], SHAPLV),
                     uw = u_compression(S[0], ELP[beam_word::kEulerY], SHAPLV);
        second_order(kCompression, uv, uw, uv, uw, std::sqrt(uv * uw), ELP, SEC, PV, PW, HV, HW, KG, true);
    } else {
        const double uv = u_tension(S[0], ELP[beam_word::kEulerZ]),
                     uw = u_tension(S[0], ELP[beam_word::kEulerY]);
        const double uc = std::sqrt(uv * uw);
        second_order(kTension, uv, uw, uc, uc, uc, ELP, SEC, PV, PW, HV, HW, KG, true);
    }
}

void SHPMOM(int N, double LR, double LI, double* M) {
    const cplx v = moment(N, {LR, LI});
    M[0] = v.real();
    M[1] = v.imag();
}

void KSHCNT(long& REPLAYED, long& GENERAL, long& MISSED) {
    REPLAYED = SHPPLN->replayed;
    GENERAL = SHPPLN->general;
    MISSED = SHPPLN->missed;
}

void KGASM(const double* KUV, const double* KVV, const double* KUW, const double* KVW, const double* KWW,
           double* KG) {
    for (int i = 0; i < 144; ++i) KG[i] = 0.0;
    const int ax[2] = {0, 6}, v[4] = {1, 5, 7, 11}, w[4] = {2, 4, 8, 10};
    auto put = [KG](int i, int j, double x) {
        KG[i + 12 * j] = x;
        KG[j + 12 * i] = x;
    };
#pragma GCC unroll 4
    for (int j = 0; j < 4; ++j) {
#pragma GCC unroll 2
        for (int i = 0; i < 2; ++i) {
            put(ax[i], v[j], KUV[i + 2 * j]);
            put(ax[i], w[j], KUW[i + 2 * j]);
        }
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) {
            if (i <= j) put(v[i], v[j], KVV[i + 4 * j]);
            if (i <= j) put(w[i], w[j], KWW[i + 4 * j]);
            put(v[i], w[j], KVW[i + 4 * j]);
        }
    }
}

void MATPR2(int M, int N, int K, const double* A, const double* B, double* C) {
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < M; ++i) {
            double s = 0.0;
            for (int k = 0; k < K; ++k) s += A[i + M * k] * B[k + K * j];
            C[i + M * j] = s;
        }
}

void KCEND(double U, const double* P, double G, double* CE) {
    double C[3];
    table_c(kCompression, U, P, G, C);
    for (int k = 0; k < 3; ++k) {
        CE[2 * k] = -C[k];
        CE[2 * k + 1] = C[k];
    }
}

void KCINT1(double U, const double* P, const double* Q, double E3, double* M) {
    Tables<Expo>(kCompression).table_m(U, P, Q, E3, M);
}

void KCINT2(double U, const double* P, double G, double* T) {
    Tables<Expo>(kCompression).table_t(U, P, G, T);
}

void KCINV2(double U, double A1, double* KIINV) {
    Tables<Expo>(kCompression).table_kiinv(U, A1, KIINV);
}

} // namespace zerin
