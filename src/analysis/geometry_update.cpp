#include "analysis/geometry_update.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis_value_keys.hpp"
#include "common/control_blocks.hpp"
#include "common/double_pairs.hpp"
#include "common/element_types.hpp"
#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "elements/beam/beam_arrays.hpp"
#include "elements/beam/beam_stiffness.hpp"
#include "elements/beam/end_releases.hpp"
#include "elements/beam/line_loads.hpp"
#include "elements/dispatch/x_dispatch.hpp"
#include "elements/fibre/fibre_value_keys.hpp"
#include "elements/framework/instruction_words.hpp"
#include "elements/general/general_matrix.hpp"
#include "elements/joint/flex_element.hpp"
#include "elements/section/dented_tubes.hpp"
#include "elements/section/external_pressure.hpp"
#include "elements/section/midspan.hpp"
#include "elements/spring/spring_curves.hpp"
#include "foundation/spudcan_element.hpp"
#include "input/input_value_keys.hpp"
#include "loads/combine/centre_of_gravity.hpp"
#include "loads/wind/control/magnets.hpp"
#include "loads/wind/turbine_control.hpp"
#include "model/model_checks.hpp"
#include "model/temperature_curves.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

constexpr double kRigidCode = 111111.0; // release code of an end with every dof connected

bool is_spring(int t) {
    return is_curve_spring(t) || t == kSpringToGroundType || t == kBeamCurveSpringType;
}

// History words of the curve springs as the step's first pass found them (4 per dof, 24 per element
// at element position 24 (e - 1)): the state of the step's start, from which the iterations walk
// the path forces again after the first pass has judged the state at its own end.
RunBlock<std::vector<double>> SPRH0{kStepState}; // (a refused step starts again from them)

// First-order turn v := v + r x v.
void turn_first_order(const double* r, double* v) {
    const double w[3] = {r[1] * v[2] - r[2] * v[1], r[2] * v[0] - r[0] * v[2], r[0] * v[1] - r[1] * v[0]};
    for (int k = 0; k < 3; ++k) v[k] += w[k];
}

// The update's loops over words of distinct arrays, two words at a time: each lane the scalar
// operation on its word (the totals of every node and element, every pass).

// V(k) := V(k) * S for N words.
void scale_words(double* V, std::int64_t N, double S) {
    const V2 s = {S, S};
    std::int64_t k = 0;
    for (; k + 2 <= N; k += 2) store2(V + k, load2(V + k) * s);
    for (; k < N; ++k) V[k] *= S;
}

// V(k) := V(k) + S * D(k) for N words; D another array than V.
void add_words(double* V, const double* D, std::int64_t N, double S) {
    const V2 s = {S, S};
    std::int64_t k = 0;
    for (; k + 2 <= N; k += 2) store2(V + k, load2(V + k) + s * load2(D + k));
    for (; k < N; ++k) V[k] += S * D[k];
}

// V(k) := V(k) + D(k) for N words; D another array than V.
void add_words(double* V, const double* D, std::int64_t N) {
    std::int64_t k = 0;
    for (; k + 2 <= N; k += 2) store2(V + k, load2(V + k) + load2(D + k));
    for (; k < N; ++k) V[k] += D[k];
}

// scale_words and add_words without a factor for N words known at compile time (N even): the same
// pairs, unrolled in full, for the 12 words of a beam (with a factor: add_scaled_pairs).
template <int N> [[gnu::always_inline]] inline void scale_fixed(double* V, double S) {
    static_assert(N % 2 == 0);
    const V2 s = {S, S};
#pragma GCC unroll 6
    for (int k = 0; k < N; k += 2) store2(V + k, load2(V + k) * s);
}
template <int N> [[gnu::always_inline]] inline void add_fixed(double* V, const double* D) {
    static_assert(N % 2 == 0);
#pragma GCC unroll 6
    for (int k = 0; k < N; k += 2) store2(V + k, load2(V + k) + load2(D + k));
}

// Stiffness K (12 x 12) of a beam, with the fixed-end forces Q of DL, condensed for the releases of
// words 18 and 19 when either is stored.
void beam_matrix(int MODE, const double* ELP, const double* SEC, const double* MAT, const double* F,
                 const double* DL, double* K, double* Q, int LPU, int& IERR) {
    std::fill(Q, Q + 12, 0.0);
    BEAMKL(0, MODE == 0 ? 0 : 2, ELP, SEC, MAT, F, DL, K, Q);
    // Both codes are tested: a stored pair with end 1 fully released (code 0) has word 18 = 0.
    if (ELP[beam_word::kReleaseEnd1] > 0.001 || ELP[beam_word::kReleaseEnd2] > 0.001) {
        const int codes[2] = {nint_code(ELP[beam_word::kReleaseEnd1]),
                              nint_code(ELP[beam_word::kReleaseEnd2])};
        RELCON(codes, K, Q, 2, 12, LPU, IERR);
    }
}

// A word of a row of the beam matrix: its column and value.
struct Stored {
    int col;
    double k;
};

// The words that KASM12 stores in row I (0-based) of the matrix of the terms T, by column (four in
// the bending rows, two in the torsion rows); every other word of the row is zero. Returns the count.
[[gnu::always_inline]] inline int stored_words(const BeamTerms& t, int i, Stored* w) {
    auto four = [w](int a, double ka, int b, double kb, int c, double kc, int e, double ke) {
        w[0] = {a, ka}, w[1] = {b, kb}, w[2] = {c, kc}, w[3] = {e, ke};
        return 4;
    };
    switch (i) {
    case 1:
        return four(1, t.K1Z, 5, t.K2Z, 7, -t.K1Z, 11, t.K2Z);
    case 2:
        return four(2, t.K1Y, 4, -t.K2Y, 8, -t.K1Y, 10, -t.K2Y);
    case 4:
        return four(2, -t.K2Y, 4, t.K3Y, 8, t.K2Y, 10, t.K4Y);
    case 5:
        return four(1, t.K2Z, 5, t.K3Z, 7, -t.K2Z, 11, t.K4Z);
    case 7:
        return four(1, -t.K1Z, 5, -t.K2Z, 7, t.K1Z, 11, -t.K2Z);
    case 8:
        return four(2, -t.K1Y, 4, t.K2Y, 8, t.K1Y, 10, t.K2Y);
    case 10:
        return four(2, -t.K2Y, 4, t.K4Y, 8, t.K2Y, 10, t.K3Y);
    case 11:
        return four(1, t.K2Z, 5, t.K4Z, 7, -t.K2Z, 11, t.K3Z);
    case 3:
        w[0] = {3, t.GITL}, w[1] = {9, -t.GITL};
        return 2;
    case 9:
        w[0] = {3, -t.GITL}, w[1] = {9, t.GITL};
        return 2;
    default:
        return 0; // the axial rows, not formed here
    }
}

// K d - q for the ten rows that ENDFOR keeps, K being KASM12's matrix of the terms T (no end
// releases), each row from -q(i) with its products in column order, as the full product forms it.
// The full product also adds 0 * d(j) for every column the row does not store; with d(j) finite
// that is a zero, and a zero added leaves a nonzero sum as it is and a zero sum a zero (only its
// sign may differ). So a row is summed over its stored words alone, and over all twelve (zeros
// where nothing is stored) where it comes out zero or a displacement is not finite.
// Where the row comes out zero with every displacement finite, the full sum is a zero too, and its
// sign is known without it: a sum of zeros (or of words that cancel) is -0 only where every word
// added is -0, and 0 * d(j) is +0 for a d(j) without its sign bit. So a row with such a d(j) in a
// column it does not store is +0 (the out-of-plane rows of a planar frame); the others are summed.
void stored_rows(const BeamTerms& t, const double* q, const double* d, double* s) {
    // d(j) * 0 is NaN for a word that is not finite, else a zero; their sum a NaN or a zero
    V2 z = splat(0.0);
#pragma GCC unroll 6
    for (int j = 0; j < 12; j += 2) z += load2(d + j) * splat(0.0);
    const double nan_or_zero = z[0] + z[1];
    const bool finite = nan_or_zero == nan_or_zero;
    // the sign bits of d, bit j for d(j), formed at the first row that comes out zero
    unsigned negative = 0;
    bool have_signs = false;
    // Row I, its words found by a constant row number (each call below is laid out on its own).
    auto one = [&](int i) __attribute__((always_inline)) {
        Stored w[4];
        const int n = stored_words(t, i, w);
        double r = -q[i];
        if (finite) {
            unsigned unstored = 0xFFFu;
#pragma GCC unroll 4
            for (int m = 0; m < n; ++m) {
                r += d[w[m].col] * w[m].k;
                unstored &= ~(1u << w[m].col);
            }
            if (r == 0.0) {
                if (!have_signs) {
#pragma GCC unroll 12
                    for (int j = 0; j < 12; ++j) negative |= static_cast<unsigned>(std::signbit(d[j])) << j;
                    have_signs = true;
                }
                if ((unstored & ~negative) != 0) {
                    s[i] = 0.0; // + 0 * d(j) with d(j) >= +0 among the words: the full sum is +0
                    return;
                }
            }
        }
        if (!finite || r == 0.0) {
            double k[12] = {};
#pragma GCC unroll 4
            for (int m = 0; m < n; ++m) k[w[m].col] = w[m].k;
            r = -q[i];
#pragma GCC unroll 12
            for (int c = 0; c < 12; ++c) r += d[c] * k[c];
        }
        s[i] = r;
    };
    one(1), one(2), one(3), one(4), one(5), one(7), one(8), one(9), one(10), one(11);
}

// Adds F times a beam's line-load increment DLOADI (6 words, global axes unless the current load
// case gives it in element axes) to its total DLOADT in element axes.
void add_line_load(const double* DLOADI, const std::int32_t* MLOTYP, std::int64_t MLOTYP_LEN, int NEL,
                   int IEL, const double* T, double F, double* DLOADT) {
    double dl[6];
    std::copy_n(DLOADI, 6, dl);
    // the load case's words of MLOTYP, NEL per load case, as the element routine reads them
    const int lotyp = RUNSTA.ILDCMB >= 1 ? line_load_type(MLOTYP, MLOTYP_LEN, RUNSTA.ILDCMB, NEL, IEL) : 0;
    if (lotyp < 1) {
#pragma GCC unroll 2
        for (int j = 0; j < 2; ++j) {
            double w[3];
#pragma GCC unroll 3
            for (int i = 0; i < 3; ++i)
                w[i] = T[i] * dl[3 * j] + T[i + 3] * dl[3 * j + 1] + T[i + 6] * dl[3 * j + 2];
            std::copy_n(w, 3, dl + 3 * j);
        }
    }
    add_words(DLOADT, dl, 6, F);
}

} // namespace

const double* spring_start_history(int IEL) {
    const std::vector<double>& h0 = *SPRH0;
    const std::size_t at = 24 * static_cast<std::size_t>(IEL - 1);
    return IEL >= 1 && h0.size() >= at + 24 ? h0.data() + at : nullptr;
}

void rotate_by(const double* R, double* V) {
    const double th = std::sqrt(R[0] * R[0] + R[1] * R[1] + R[2] * R[2]);
    if (th < 1e-14) return;
    const double n[3] = {R[0] / th, R[1] / th, R[2] / th};
    const double c = std::cos(th), s = std::sin(th);
    const double nv = n[0] * V[0] + n[1] * V[1] + n[2] * V[2];
    const double x[3] = {n[1] * V[2] - n[2] * V[1], n[2] * V[0] - n[0] * V[2], n[0] * V[1] - n[1] * V[0]};
    for (int k = 0; k < 3; ++k) V[k] = V[k] * c + x[k] * s + n[k] * nv * (1.0 - c);
}

void ELVSCL(int IEL, const int* MPMNPC, double* V, double FACTOR) {
    const int n = 6 * (MPMNPC[IEL] - MPMNPC[IEL - 1]);
    if (n == 12)
        scale_fixed<12>(V, FACTOR);
    else
        scale_words(V, n, FACTOR);
}

double CHORDS(double L, const double* DUL, const double* EK, double* UL, double* DF) {
    const double a = L + (DUL[6] - DUL[0]), dv = DUL[7] - DUL[1], dw = DUL[8] - DUL[2];
    const double q = dv * dv + dw * dw;
    if (q == 0.0) return 0.0;
    // |(a, dv, dw)| - a without the cancellation of two nearly equal numbers
    const double s = q / (std::sqrt(a * a + q) + a);
    UL[6] += s;
    // two words at a time (DF another array than EK), each lane DF(i) + EK(i, 7) s
#pragma GCC unroll 6
    for (int i = 0; i < 12; i += 2) store2(DF + i, load2(DF + i) + load2(EK + 12 * 6 + i) * splat(s));
    return s;
}

bool chord_stretch_worked_off(int IEQCOR, int ITMAX) {
    // IEQCOR = 0 whenever iterations are asked for, so the iterations alone decide
    return IEQCOR + ITMAX >= 1 && ITMAX >= 1;
}

bool first_order_chord_turn(int IEQCOR, int ITMAX) {
    return ITMAX < 1 && IEQCOR >= 1;
}

bool held_chord_forces(int IEQCOR, int ITMAX) {
    return SIZCTL.IDYNSW > 0 && IEQCOR + ITMAX >= 1;
}

void axial_at_step_length(double L, double D, double ESTEP, const double* EK, double* DF) {
    if (D == 0.0 || ESTEP == 0.0) return;
    const double c = D * ESTEP / (L - ESTEP);
#pragma GCC unroll 6
    for (int i = 0; i < 12; i += 2) store2(DF + i, load2(DF + i) + load2(EK + 12 * 6 + i) * splat(c));
}

void ELVADD(int IEL, const int* MPMNPC, double* V, const double* DV) {
    const int n = 6 * (MPMNPC[IEL] - MPMNPC[IEL - 1]);
    if (n == 12)
        add_fixed<12>(V, DV);
    else
        add_words(V, DV, n);
}

void ENDFOR(int LPU, int MELIMP, int, double, const double* ELP, const double* SEC, const double* MAT,
            const double* DL, const double* TEMP, const double*, const double* U, const double* RINDEF,
            const double*, const double* UPL, const double* DF, const double* F0, double* F, int& IERR) {
    IERR = 0;
    std::array<double, 12> f{};
    f[0] = F0[0] + DF[0];
    f[6] = F0[6] + DF[6];
    double d[12]; // elastic end displacements, formed once for every row
#pragma GCC unroll 6
    for (int j = 0; j < 12; j += 2) store2(d + j, load2(U + j) - load2(UPL + j));
    // Every word of q is written below, and of K where it is read (the matrix assembled in full).
    std::array<double, 144> K;
    std::array<double, 12> q;
    double s[12];
    const bool released = ELP[beam_word::kReleaseEnd1] > 0.001 || ELP[beam_word::kReleaseEnd2] > 0.001;
    if (released) {
        beam_matrix(2, ELP, SEC, MAT, f.data(), DL, K.data(), q.data(), LPU, IERR); // with its releases
        if (IERR != 0) return;
    } else {
        // beam_matrix without releases: the loads cleared, then BEAMKL, the matrix KASM12's of its
        // terms; the rows from the terms without the matrix
        std::fill(q.begin(), q.end(), 0.0);
        const BeamTerms t = beam_terms(2, ELP, SEC, MAT, f.data(), DL, q.data());
        stored_rows(t, q.data(), d, s);
    }
    if (released) {
        // Each row from -q(i), its products added in the order of the columns; all rows are formed
        // side by side, those of the axial forces (kept above) are not used.
        double s0[12];
#pragma GCC unroll 6
        for (int i = 0; i < 12; i += 2) store2(s0 + i, -load2(q.data() + i));
        matvec_fixed<12, 12>(K.data(), d, s, s0);
    }
#pragma GCC unroll 12
    for (int i = 0; i < 12; ++i)
        if (i != 0 && i != 6) f[i] = s[i];
    // -- moments of the thermal gradients --
    const double g1 = TEMP[1], g2 = TEMP[2];
    if (std::fabs(g1) > 0.001 || std::fabs(g2) > 0.001) {
        const double m1 = MAT[4] * ELP[beam_word::kYoung] * SEC[2] * g2,
                     m2 = MAT[4] * ELP[beam_word::kYoung] * SEC[3] * g1;
        f[4] += m1;
        f[5] -= m2;
        f[10] -= m1;
        f[11] += m2;
    }
    // -- the initial imperfection shape carries no force --
    if (MELIMP != 0) {
        std::array<double, 144> K0;
        std::array<double, 12> q0;
        beam_matrix(0, ELP, SEC, MAT, f.data(), DL, K0.data(), q0.data(), LPU, IERR);
        if (IERR != 0) return;
        for (int i = 0; i < 12; ++i) {
            if (i == 0 || i == 6) continue;
            for (int j = 0; j < 12; ++j) f[i] -= K0[i + 12 * j] * RINDEF[j];
        }
    }
    std::copy(f.begin(), f.end(), F);
}

bool split_halves_update(int LPU, int MODE, bool RECOVER, int MELIMP, double DRMIN, const double* ELP,
                         int MXELRE, const double* SEC, const double* MAT, const double* DL,
                         const double* TEMP, int MXTPEL, const double* UPL, double* X) {
    // -- mid node: increment (member axes) into its total --
    for (int k = 0; k < 6; ++k) {
        X[k] *= DRMIN;
        X[6 + k] += X[k];
    }
    double temp[3] = {};
    std::copy_n(TEMP, std::min(MXTPEL, 3), temp);
    const double zero6[6] = {}, zero12[12] = {};
    for (int h = 0; h < 2; ++h) {
        double* du = X + 12 + 24 * h; // increments and totals of the half (its own axes)
        double* u = du + 12;
        double* dF = X + 60 + 24 * h; // force increments and forces of the half
        double* F = dF + 12;
        for (int k = 0; k < 12; ++k) {
            du[k] *= DRMIN;
            u[k] += du[k];
            dF[k] *= DRMIN;
        }
        if (!RECOVER || MODE == 8) {
            for (int k = 0; k < 12; ++k) F[k] += dF[k];
            continue;
        }
        // Plastic displacements of the half: its member end, and the mid node's for the left half.
        double upl[12];
        const double* a = h == 0 ? UPL : zero6;
        const double* b = h == 0 ? X + 528 : UPL + 6;
        std::copy_n(a, 6, upl);
        std::copy_n(b, 6, upl + 6);
        // The half's element words: its own end release, half the length's Euler loads.
        std::vector<double> H(ELP, ELP + std::max(MXELRE, 19));
        RELSEL(MODE, h == 0 ? "Left" : "Right", ELP, H.data());
        H[beam_word::kEulerY] = 4.0 * ELP[beam_word::kEulerY];
        H[beam_word::kEulerZ] = 4.0 * ELP[beam_word::kEulerZ];
        double out[12];
        int ierr = 0;
        ENDFOR(LPU, MELIMP, 0, 0.0, H.data(), SEC, MAT, DL, temp, du, u, X + 552 + 12 * h, zero12, upl, dF, F,
               out, ierr);
        if (ierr != 0) return false;
        std::copy_n(out, 12, F);
    }
    return true;
}

void RELSEL(int, std::string_view SIDE, const double* ELP, double* H) {
    std::copy(ELP, ELP + 19, H);
    if (!(ELP[beam_word::kReleaseEnd1] > 0.001 || ELP[beam_word::kReleaseEnd2] > 0.001))
        return; // no releases stored
    // The mid node is a rigid joint of the two halves.
    if (SIDE.substr(0, 4) == "Left")
        H[18] = kRigidCode;
    else
        H[17] = kRigidCode;
}

void SUROF(const double* F, double DRMIN, const double* ZYB, int MODE, int ISTATE, double* DBSO, double* DYSO,
           int ITYPE, double* BSO, double* YSO, int& IERR) {
    IERR = 0;
    if (ISTATE == 0) return;
    const bool one_surface = SIZCTL.ISURF1 == 1;
    if (one_surface && ISTATE == 1) {
        IERR = -2;
        ZERERR("SUROF", -100, 0, 0, 0.0, 0.0, " ILLEGAL CROSS SECTION FAILURE MODE", 0, LUNITS.LPU);
        return;
    }
    if (MODE == 8) {
        DYSO[0] *= DRMIN;
        YSO[0] += DYSO[0];
        DBSO[0] *= DRMIN;
        BSO[0] += DBSO[0];
        return;
    }
    for (int k = 0; k < 6; ++k) {
        DBSO[k] *= DRMIN;
        BSO[k] += DBSO[k];
    }
    if (!one_surface) {
        if (ISTATE == 1) {
            for (int k = 0; k < 6; ++k) {
                DYSO[k] *= DRMIN;
                YSO[k] += DYSO[k];
            }
        } else {
            const double r = ZYB[0];
            if (r < 1e-20) {
                IERR = -1;
                ZERERR("SUROF", -101, 0, 0, r, 0.0, " ILLEGAL RZYB ", 0, LUNITS.LPU);
                return;
            }
            for (int k = 0; k < 6; ++k) YSO[k] = (1.0 - r) * F[k] + r * BSO[k];
        }
    } else {
        std::copy(BSO, BSO + 6, YSO);
    }
    if (ITYPE == 1 || ITYPE == 4) YSO[1] = YSO[2] = 0.0;
    if (ITYPE == 2) YSO[1] = YSO[2] = YSO[3] = 0.0;
}

double ShipCurve::w(double F) const {
    if (F <= F1) return 0.0;
    if (F3 - F1 <= 0.0 || ex == 0.0) return wmax;
    return std::min(wmax, wmax * std::pow((F - F1) / (F3 - F1), 1.0 / ex));
}

double impact_dent_depth(const double* F, const double* ELP, const double* SEC, const double* TDENT,
                         const double* ORIGIN, double SIZE, int IPOS, double P, double DP, double W,
                         int LPU) {
    // Normalised forces of the end, N and Mx with the sign of end 1 turned (tension positive),
    // Qy, Qz, My, Mz with the sign of end 2 turned.
    double fn[6];
    const double s = SIZE != 0.0 ? SIZE : 1.0;
    for (int k = 0; k < 6; ++k) fn[k] = (F[k] - ORIGIN[k]) / s;
    if (IPOS == 1)
        fn[0] = -fn[0], fn[3] = -fn[3];
    else
        fn[1] = -fn[1], fn[2] = -fn[2], fn[4] = -fn[4], fn[5] = -fn[5];
    // The dent words of the position (depth k, dent value 3+k, history 6+k, angle 9+k) are copies:
    // the status update keeps the position's own. The indentation under the load depends on the
    // depth and the axial ratio only; the history and dent value go in as the hinge routine keeps them.
    double D = TDENT[IPOS - 1], LAMBDA = TDENT[3 + IPOS - 1], H = TDENT[6 + IPOS - 1];
    const double ALPHA = TDENT[9 + IPOS - 1];
    double DELTA = 0, FV = 0, G[6] = {}, RESP = 0;
    int IC = 0;
    YLDIMP(LPU, IPOS, IPOS, -1, fn, SEC, ELP, P, DP, W, D, H, LAMBDA, ALPHA, DELTA, FV, G, RESP, IC);
    return DELTA; // the indentation under the load; never below the dent already made
}

ImpactEnd impact_end(std::int32_t* IW, double* RW, int IEL, int IPOS) {
    using I32 = std::int32_t;
    // N words of the named array from word FIRST, checked against its booked length
    auto words = [&](const char* name, std::int64_t first, std::int64_t n) {
        const Ref1<double> v = ar_ref<double>(IW, RW, name);
        (void)v.at(first + n - 1);
        return static_cast<const double*>(v.at(first));
    };
    const std::int64_t r12 = 12LL * (IEL - 1) + 1 + 6 * (IPOS - 1);
    const int geo = ar_ref<I32>(IW, RW, "MELGEO")(IEL);
    const int state = ar_ref<I32>(IW, RW, "MMFC")(3LL * (IEL - 1) + IPOS);
    const int m = ar_ref<I32>(IW, RW, "MCYCL")(6LL * (IEL - 1) + 2 * IPOS - 1);
    const double* zyb = words("TZYB", static_cast<std::int64_t>(MAXDIM.MXZYB) * (geo - 1) + m, 3);
    const int pv = ar_ref<I32>(IW, RW, "MPEVEC")(IEL) + 6 * (IPOS - 1);
    ImpactEnd x;
    x.F = words("TFLE", pv, 6);
    x.DF = words("TDFLE", pv, 6);
    x.O = words(state == 0 ? "YSO" : "BSO", r12, 6);
    x.DO = words(state == 0 ? "DYSO" : "DBSO", r12, 6);
    x.SIZE = state == 0 ? zyb[0] : zyb[1];
    x.ELP = words("RELPA", static_cast<std::int64_t>(MAXDIM.MXELRE) * (IEL - 1) + 1, MAXDIM.MXELRE);
    x.SEC = words("TGEPA", static_cast<std::int64_t>(MAXDIM.MXGEPR) * (geo - 1) + 1, MAXDIM.MXGEPR);
    x.TDENT = words("TDENT", static_cast<std::int64_t>(MAXDIM.MXDNPR) * (IEL - 1) + 1, MAXDIM.MXDNPR);
    x.ITYPE = ar_ref<I32>(IW, RW, "MGETYP")(geo);
    return x;
}

void IMNRGY(const double* F, const double* ELP, const double* SEC, const double* TDENT, const double* ORIGIN,
            double SIZE, double DRMIN, int ITYPE, const int* MIMPCT, const double* TIMPCT,
            const double* TSHPCH, double* TIMPFO, int LPU, int& IERR) {
    IERR = 0;
    const double P = TIMPFO[0], d0 = TIMPFO[1], w0 = TIMPFO[2];
    const double dP = DRMIN * TIMPCT[0], P1 = P + dP;
    const int ipos = MIMPCT[1];
    if (ipos != 1 && ipos != 2) {
        IERR = -115;
        ZERERR("IMNRGY", -115, ipos, 0, 0.0, 0.0, "Impact specified at illegal position : IPOS = ", 0, LPU);
        return;
    }
    // -- dent of an impacted tube: its depth under the load at the end of the step --
    double d1 = d0, dEd = 0.0;
    if (ITYPE == 1) {
        d1 = impact_dent_depth(F, ELP, SEC, TDENT, ORIGIN, SIZE, ipos, P1, dP, TIMPCT[1], LPU);
        dEd = (P + dP / 2.0) * (d1 - d0);
    }
    // -- deformation of the ship along its load curve --
    double w1 = 0.0, dEs = 0.0;
    if (TSHPCH != nullptr) {
        const ShipCurve c(TSHPCH);
        if (P1 <= c.F1) {
            w1 = 0.0, dEs = 0.0;
        } else if (P < c.F1) {
            w1 = c.w(P1), dEs = (c.F1 + P1) / 2.0 * w1;
        } else if (P1 < c.F3) {
            w1 = c.w(P1), dEs = (P + dP / 2.0) * (w1 - w0);
        } else if (P < c.F3) {
            w1 = c.wmax, dEs = (P + c.F3) / 2.0 * (c.wmax - w0);
        } else {
            w1 = w0, dEs = 0.0;
        }
    }
    TIMPFO[0] = P1;
    TIMPFO[1] = d1;
    TIMPFO[2] = w1;
    TIMPFO[3] += dEd;
    TIMPFO[4] += dEs;
    TIMPFO[5] = dEd;
    TIMPFO[6] = dEs;
}

void PRSTMP(int, const double* PRESSI, const double* PRESST, int NEL, double* RELPA, int MXELRE,
            const int* MELTYP, const int* MELGEO, const int* MGETYP, const int* MELMAT, int MXTHPR,
            int MXDPPR, const int* MATDEP, const double* TMPDEP, const double* TEMPT, int MXTPEL, int LPU,
            int& IERR) {
    for (int e = 1; e <= NEL; ++e) {
        if (MELTYP[e - 1] != kBeamType || MELGEO[e - 1] < 1 || MGETYP[MELGEO[e - 1] - 1] != 1) continue;
        double* w = RELPA + static_cast<std::int64_t>(e - 1) * MXELRE;
        const int n = nint_code(w[16]);
        if (n < 1 || n + 7 > MXELRE) continue; // no pressure block in this row
        const double a = w[n + 5 - 1] / 2.0;
        const double* t = TEMPT + static_cast<std::int64_t>(e - 1) * MXTPEL;
        const double T0 = t[0], g1 = MXTPEL > 1 ? t[1] : 0.0, g2 = MXTPEL > 2 ? t[2] : 0.0;
        const double T1 = T0 + std::sqrt((a * g1) * (a * g1) + (a * g2) * (a * g2));
        int ierr = 0;
        const int mat = MELMAT[e - 1];
        const double y0 = TMPRED("YIELD", T0, mat, MXTHPR, MXDPPR, MATDEP, TMPDEP, LPU, ierr);
        const double y1 = TMPRED("YIELD", T1, mat, MXTHPR, MXDPPR, MATDEP, TMPDEP, LPU, ierr);
        if (ierr != 0 || y0 == 0.0) {
            --IERR;
            continue;
        }
        w[n + 3 - 1] = PRESSI[e - 1];
        w[n + 4 - 1] = PRESST[e - 1];
        w[n + 7 - 1] = y1 * w[5] / y0;
    }
}

void COG000(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int flag = GTSTRU(mstru, key::iCOGflag, LPU, e);
    if (e == 0 && flag == 0) return;
    PTSTRU(mstru, key::iCOGflag, flag + 1, LPU, e);
    auto I = [&](const char* n) { return ar_ref<const std::int32_t>(IW, RW, n).data(); };
    auto R = [&](const char* n) { return ar_ref<const double>(IW, RW, n).data(); };
    double cog[3] = {}, mass = 0.0;
    int ierr = 0;
    if (e == 0) {
        const MassTables tables{.MNPC = I("MNPC"),
                                .MPMNPC = I("MPMNPC"),
                                .MELECC = I("MELECC"),
                                .MELMAT = I("MELMAT"),
                                .TMAPA = R("TMAPA"),
                                .MATYP = I("MATYP"),
                                .MXMAPR = GTSTRU(mstru, key::MXMAPR, LPU, e),
                                .MELGEO = I("MELGEO"),
                                .TCRGEO = R("TCRGEO"),
                                .MGETYP = I("MGETYP"),
                                .MXGEPR = GTSTRU(mstru, key::MXGEPR, LPU, e),
                                .TCOORD = R("TCOORD"),
                                .ECC = R("ECC")};
        Get_COG_Main(flag == 1 ? 0 : 1, ar_ref<double>(IW, RW, "COGMASS").data(), cog, mass,
                     GTSTRU(mstru, key::NNP, LPU, e), GTSTRU(mstru, key::NEL, LPU, e), I("MELTYP"), tables,
                     R("TNMASS"), LPU, ierr);
    }
    static constexpr const char* kAxes[3] = {"X", "Y", "Z"};
    for (int k = 0; k < 3 && e == 0 && ierr == 0; ++k) {
        const double cob = GTTSTR(mstru, std::string("COBabs") + kAxes[k], LPU, e);
        PTTSTR(mstru, std::string("COBrel") + kAxes[k], cob - cog[k], LPU, e);
        PTTSTR(mstru, std::string("COGabs") + kAxes[k], cog[k], LPU, e);
    }
    if (e != 0 || ierr != 0) {
        unit_write(LPU, "*** ERROR IN COG000  ***");
        IERR = -1;
    }
}

void book_load_correction(std::int32_t* IW, double* RW, double F) {
    if (F == 0.0) return;
    const int nnp = SIZCTL.NNP, nel = SIZCTL.NEL;
    add_words(ar_ref<double>(IW, RW, "CLOADT").at(1), ar_ref<const double>(IW, RW, "CLOADI").at(1), 6LL * nnp,
              F);
    if (nel <= 0) return;
    add_words(ar_ref<double>(IW, RW, "CUMDLO").at(1), ar_ref<const double>(IW, RW, "DLOADI").at(1), 6LL * nel,
              F);
    const auto meltyp = ar_ref<const std::int32_t>(IW, RW, "MELTYP");
    const auto melpas = ar_ref<const std::int32_t>(IW, RW, "MELPAS");
    const auto mfract = ar_ref<const std::int32_t>(IW, RW, "MFRACT");
    const auto melact = ar_ref<const std::int32_t>(IW, RW, "MELACT");
    const auto melmod = ar_ref<const std::int32_t>(IW, RW, "MELMOD");
    const auto mlotyp = ar_opt<const std::int32_t>(IW, RW, "MLOTYP");
    const auto dloadi = ar_ref<const double>(IW, RW, "DLOADI");
    const auto trot = ar_opt<const double>(IW, RW, "TROT");
    const auto pressi = ar_opt<const double>(IW, RW, "PRESSI");
    auto dloadt = ar_opt<double>(IW, RW, "DLOADT");
    auto presst = ar_opt<double>(IW, RW, "PRESST");
    const std::int64_t mlotyp_len = ar_len(IW, "MLOTYP");
    for (int iel = 1; iel <= nel; ++iel) {
        const int type = meltyp(iel);
        if (!ELTYOK(type) || melpas(iel) >= 1 || mfract(iel) > 0 || melact(iel) != 0) continue;
        const bool pressure = pressi && presst;
        if (type == kBeamType && trot && dloadt) {
            (void)dloadi(6LL * iel), (void)trot(9LL * iel), (void)dloadt(6LL * iel);
            add_line_load(dloadi.at(6LL * (iel - 1) + 1), mlotyp.data(), mlotyp_len, nel, iel,
                          trot.at(9LL * (iel - 1) + 1), F, dloadt.at(6LL * (iel - 1) + 1));
            if (pressure) presst(iel) += F * pressi(iel);
        } else if ((type == kQuadShellType || type == kTriShellType || type == kLineSpringType) &&
                   melmod(iel) >= 1 && pressure) {
            presst(iel) += F * pressi(iel);
        }
    }
}

namespace {

// The arrays of the element loop, each found at its first read and kept while nothing is booked or
// released.
struct ElementLoopViews {
    explicit ElementLoopViews(BeamArrayViews& A)
        : MATDEP(A.MATDEP), MCYCL(A.MCYCL), MELACT(A.MELACT), MELGEO(A.MELGEO), MELGROUT(A.MELGROUT),
          MELIMP(A.MELIMP), MELMAT(A.MELMAT), MELMOD(A.MELMOD), MELPAS(A.MELPAS), MELTYP(A.MELTYP),
          MFRACT(A.MFRACT), MGETYP(A.MGETYP), MLOTYP(A.MLOTYP), MMFAIL(A.MMFAIL), MMFC(A.MMFC), MNPC(A.MNPC),
          MPELHI(A.MPELHI), MPESEL(A.MPESEL), MPEVEC(A.MPEVEC), MPMNPC(A.MPMNPC), MPXTRA(A.MPXTRA),
          BSO(A.BSO), DBSO(A.DBSO), DLOADI(A.DLOADI), DLOADT(A.DLOADT), DUL(A.DUL), DUPL(A.DUPL),
          DYSO(A.DYSO), ELHIST(A.ELHIST), ESKEL(A.ESKEL), LAMBAC(A.LAMBAC), PRESSI(A.PRESSI),
          PRESST(A.PRESST), RELPA(A.RELPA), REXTRA(A.REXTRA), RINDEF(A.RINDEF), TDFLE(A.TDFLE),
          TEMPI(A.TEMPI), TEMPT(A.TEMPT), TFLE(A.TFLE), TFLPRE(A.TFLPRE), TGEPA(A.TGEPA), TMAPA(A.TMAPA),
          TMPDEP(A.TMPDEP), TRLA(A.TRLA), TROT(A.TROT), TZYB(A.TZYB), UL(A.UL), ULPRE(A.ULPRE), UPL(A.UPL),
          YLOC(A.YLOC), YSO(A.YSO) {}
    HeldView<std::int32_t> MATDEP, MCYCL, MELACT, MELGEO, MELGROUT, MELIMP, MELMAT, MELMOD, MELPAS, MELTYP,
        MFRACT, MGETYP, MLOTYP, MMFAIL, MMFC, MNPC, MPELHI, MPESEL, MPEVEC, MPMNPC, MPXTRA;
    HeldView<double> BSO, DBSO, DLOADI, DLOADT, DUL, DUPL, DYSO, ELHIST, ESKEL, LAMBAC, PRESSI, PRESST, RELPA,
        REXTRA, RINDEF, TDFLE, TEMPI, TEMPT, TFLE, TFLPRE, TGEPA, TMAPA, TMPDEP, TRLA, TROT, TZYB, UL, ULPRE,
        UPL, YLOC, YSO;
};

// One element of the loop: its kind, its words and the arrays found for it.
struct LoopElement {
    int iel = 0, type = 0, kind = 0, pv = 0, nv = 0, geo = 0, mat = 0, sectype = 0, mode = 0;
    std::int64_t r12 = 0;
    bool beam = false;
    double* relpa = nullptr;
    const int* mpmnpc = nullptr;
    const double* tmapa = nullptr;
    const double* sec = nullptr;
    double *dfl = nullptr, *dul = nullptr, *dupl = nullptr, *ul = nullptr, *upl = nullptr, *fl = nullptr;
};

// One pass of GEONEW over a state object: the run's sizes, the pass's step factors and the arrays
// it reaches, with its phases in the order they run (see GEONEW).
class GeometryPass {
public:
    GeometryPass(std::int32_t* IW, double* RW, int& IERR, int ITER)
        : IW(IW), RW(RW), IERR(IERR), ITER(ITER), LPU(LUNITS.LPU), H(A) {
        IERR = 0;
    }

    // The sizes the pass reads; false (label 7000 written) when one cannot be read.
    bool sizes() {
        int e = 0;
        Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
        auto geti = [&](std::string_view n) { return GTSTRU(mstru, n, LPU, e); };
        ieqcor = geti(key::IEQCOR), ini_time = geti(key::INI_TIME), iquilm = geti(key::IQUILM);
        npdof = geti(key::NPDOF), itmax = geti(key::ITMAX), nnp = geti(key::NNP), nel = geti(key::NEL);
        neq = geti(key::NEQ), mxelre = geti(key::MXELRE), mxgepr = geti(key::MXGEPR),
        mxmapr = geti(key::MXMAPR);
        mxtpel = geti(key::MXTPEL), mxthpr = geti(key::MXTHPR), mxdppr = geti(key::MXDPPR);
        mxzyb = geti(key::MXZYB);
        if (e != 0) {
            pointers_failed();
            return false;
        }
        drmin = RUNSTA.RDITOT;
        // Load factor of the pass: the step factor in the predictor, later the arc-length correction
        // of this iteration times the predictor's step factor (the loads grow by each correction
        // once).
        f = ITER == 0 ? drmin : RUNSTA.RITCTL * RUNSTA.SCLITR;
        return true;
    }

    // Nodal displacements, prescribed displacements, equation totals and coordinates.
    void node_totals() {
        const std::int64_t n6 = 6LL * nnp;
        du = span(A.DU, 1, n6);
        scale_words(du, n6, drmin);
        if (iquilm < 1) {
            add_words(span(A.U, 1, n6), du, n6, 1.0);
            if (ini_time == 2) add_words(span(A.URES, 1, n6), du, n6, 1.0);
        }
        if (npdof >= 1) {
            double* drpd = span(A.DRPD, 1, npdof);
            scale_words(drpd, npdof, drmin);
            add_words(span(A.RPDIS, 1, npdof), drpd, npdof, 1.0);
        }
        if (neq > 0) add_words(span(A.DUI, 1, neq), span(A.DR, 1, neq), neq, drmin);
        if (iquilm < 1) {
            double* x = span(A.TCOORD, 1, 3LL * nnp);
            for (int n = 0; n < nnp; ++n)
                for (int k = 0; k < 3; ++k) x[3 * n + k] += du[6 * n + k];
        }
    }

    // Loads and reactions.
    void loads_and_reactions() {
        const std::int64_t n6 = 6LL * nnp;
        add_words(span(A.CLOADT, 1, n6), span(A.CLOADI, 1, n6), n6, f);
        add_words(span(A.CUMDLO, 1, 6LL * nel), span(A.DLOADI, 1, 6LL * nel), 6LL * nel, f);
        double* dreac = span(A.DREAC, 1, n6);
        scale_words(dreac, n6, drmin);
        add_words(span(A.REAC, 1, n6), dreac, n6, 1.0);
    }

    // Eccentricities follow the rotation of their nodes.
    void eccentricities() {
        const auto iexnp = A.IEXNP.ref(IW, RW);
        const std::int64_t necc = std::min<std::int64_t>(ar_len(IW, "IEXNP"), ar_len(IW, "ECC") / 9);
        for (std::int64_t i = 1; i <= necc; ++i) {
            const int node = iexnp(i);
            if (node <= 0 || node > nnp) continue;
            double* E = span(A.ECC, 9 * (i - 1) + 1, 9);
            // The offset is turned exactly and its skew matrix rebuilt: a first-order turn of the
            // entry's vectors lengthens every offset by sqrt(1 + |r|^2) per update.
            double off[3] = {E[7], E[2], E[3]};
            rotate_by(du + 6 * (node - 1) + 3, off);
            const double ex = off[0], ey = off[1], ez = off[2];
            const double skew[9] = {0, -ez, ey, ez, 0, -ex, -ey, ex, 0};
            std::copy(skew, skew + 9, E);
        }
    }

    // The elements, one after the other; false (label 7000 written) when a reference axis cannot be
    // normed, which ends the pass.
    bool elements() {
        update_word = instr_word("**Update totals**");
        // Axial forces held as chord forces (dynamic runs with iterations); this pass's stiffness was
        // formed in this pass unless the iterations keep it (every NITSTF-th pass forms it).
        chord_forces = held_chord_forces(ieqcor, itmax);
        stiffness_formed = SIZCTL.NITSTF <= 1 || ITER % SIZCTL.NITSTF == 0;
        mlotyp_len = ar_len(IW, "MLOTYP");
        for (int iel = 1; iel <= nel; ++iel) {
            LoopElement el;
            if (!active(iel, el) || own_update(el)) continue;
            el.beam = el.type == kBeamType;
            if (!(el.beam || el.type == kLinkBeamType || el.type == kSpringToGroundType ||
                  el.type == kPlateType || is_spring(el.type)))
                continue;
            if (!element_loads(el)) continue;
            increments(el);
            if (el.kind > 0) {
                ELVADD(iel, el.mpmnpc, el.fl, el.dfl);
                continue;
            }
            if (!end_forces(el) || !curve_spring_forces(el)) continue;
            if (el.type == kNonlinearSpringToGroundType || el.type == kSpringToGroundType ||
                el.type == kPlateType)
                continue;
            if (el.beam && !beam_surfaces(el)) continue;
            if (!reference_axis(el)) {
                pointers_failed();
                return false;
            }
        }
        return true;
    }

    // The ship impact's energy (predictor only).
    void ship_impact() {
        if (SIZCTL.IMPCSW != 1 || ITER != 0) return;
        const int* mimp = A.MIMPCT.ref(IW, RW).at(1);
        const int iel = mimp[0], ipos = mimp[1], ship = mimp[2];
        if (iel < 1 || iel > nel) return;
        // an illegal position is IMNRGY's to report: the words of end 2 stand in meanwhile
        const ImpactEnd x = impact_end(IW, RW, iel, ipos == 1 ? 1 : 2);
        const double* shp = ship >= 1 ? span(A.TSHPCH, 5LL * (ship - 1) + 1, 5) : nullptr;
        int ierr = 0;
        IMNRGY(x.F, x.ELP, x.SEC, x.TDENT, x.O, x.SIZE, drmin, x.ITYPE, mimp, span(A.TIMPCT, 1, 7), shp,
               span(A.TIMPFO, 1, 7), LPU, ierr);
        if (ierr != 0) {
            unit_write(LPU, "*** GEONEW : ERROR RETURN FROM  IMNRGY ***");
            IERR = 1;
        }
    }

    // Pressures, centre of gravity, control systems and magnets.
    void pressures_and_controls() {
        if (SIZCTL.IBPRES > 0) {
            int ierr = 0;
            PRSTMP(SIZCTL.IBPRES, A.PRESSI.ref(IW, RW).data(), A.PRESST.ref(IW, RW).data(), nel,
                   A.RELPA.ref(IW, RW).data(), mxelre, A.MELTYP.ref(IW, RW).data(),
                   A.MELGEO.ref(IW, RW).data(), A.MGETYP.ref(IW, RW).data(), A.MELMAT.ref(IW, RW).data(),
                   mxthpr, mxdppr, A.MATDEP.ref(IW, RW).data(), A.TMPDEP.ref(IW, RW).data(),
                   A.TEMPT.ref(IW, RW).data(), mxtpel, LPU, ierr);
            if (ierr != 0) IERR = 1;
        }
        int ierr = 0;
        COG000(IW, RW, LPU, ierr);
        if (ierr == 0) CTR_0100(IW, RW, "UPD", LPU, ierr, TurbineServices{SPRSTF});
        if (ierr == 0) LOA_4200(IW, RW, "UPD", LPU, ierr);
        if (ierr != 0) pointers_failed();
    }

private:
    std::int32_t* IW;
    double* RW;
    int& IERR;
    const int ITER;
    const int LPU;
    int ieqcor = 0, ini_time = 0, iquilm = 0, npdof = 0, itmax = 0, nnp = 0, nel = 0, neq = 0, mxelre = 0;
    int mxgepr = 0, mxmapr = 0, mxtpel = 0, mxthpr = 0, mxdppr = 0, mxzyb = 0;
    double drmin = 0.0, f = 0.0;
    double* du = nullptr;
    std::vector<double> step_start_ul; // curve springs' end displacements at the step's start
    BeamArrayViews A; // the arrays the pass reaches for every element
    ElementLoopViews H;
    std::string update_word;
    bool chord_forces = false, stiffness_formed = false;
    std::int64_t mlotyp_len = 0;

    void pointers_failed() {
        unit_write(LPU, "*** ERROR IN GEONEW AT LABEL " + ed::I(7000, 5) + " ***");
        unit_write(LPU, "   Error fetching array pointers");
        IERR = 1;
    }

    // N values of an array from word FIRST (checked builds check the whole range).
    template <class V>
    auto span(V& a, std::int64_t first, std::int64_t len) -> decltype(a.ref(IW, RW).at(first)) {
        const auto v = a.ref(IW, RW);
        if (len > 0) (void)v(first + len - 1);
        return v.at(first);
    }

    double* tdfle(const LoopElement& el) { return span(H.TDFLE, el.pv, el.nv); }
    double* tfle(const LoopElement& el) { return span(H.TFLE, el.pv, el.nv); }
    double* tempt(int iel) {
        return span(H.TEMPT, static_cast<std::int64_t>(mxtpel) * (iel - 1) + 1, mxtpel);
    }
    void temps(int iel, double s) {
        add_words(tempt(iel), span(H.TEMPI, static_cast<std::int64_t>(mxtpel) * (iel - 1) + 1, mxtpel),
                  mxtpel, s);
    }
    void pressure(int iel, double s) { H.PRESST.ref(IW, RW)(iel) += s * H.PRESSI.ref(IW, RW)(iel); }

    // False for an element the pass leaves alone (no kind, passive, fractured or removed); else its
    // kind and words in EL.
    bool active(int iel, LoopElement& el) {
        const int type = H.MELTYP.ref(IW, RW)(iel);
        if (!ELTYOK(type) || H.MELPAS.ref(IW, RW)(iel) >= 1 || H.MFRACT.ref(IW, RW)(iel) > 0 ||
            H.MELACT.ref(IW, RW)(iel) != 0)
            return false;
        el.iel = iel;
        el.type = type;
        el.kind = H.MELMOD.ref(IW, RW)(iel);
        el.pv = H.MPEVEC.ref(IW, RW)(iel);
        el.nv = H.MPEVEC.ref(IW, RW)(iel + 1) - el.pv;
        el.r12 = 12LL * (iel - 1) + 1;
        el.relpa = span(H.RELPA, static_cast<std::int64_t>(mxelre) * (iel - 1) + 1, mxelre);
        el.mpmnpc = H.MPMNPC.ref(IW, RW).data();
        return true;
    }

    // The kinds that update themselves (joint flexibility, spudcan, general matrix, shells): true when
    // EL was one of them and is done.
    bool own_update(LoopElement& el) {
        const int iel = el.iel;
        int ierr = 0;
        if (el.type == kJointElementType) {
            // the joint flexibility element: its nodal forces from the total displacements
            const int nodes = el.mpmnpc[iel] - el.mpmnpc[iel - 1];
            ZERIN_REQUIRE(el.nv >= 6 * nodes, "joint element force vector shorter than its nodes");
            SHELL(IW, RW, instr_word("**Return Transformed Data**"), iel, tfle(el), LPU, ierr);
        } else if (el.type == kSpudcanType) {
            // The spudcan's displacements follow its node: its increments are scaled like DU.
            int iter = ITER;
            double s = drmin;
            SPUCEL(IW, RW, update_word, iel, iter, 0, &s, nullptr, LPU, ierr);
        } else if (el.type == kGeneralMatrixType) {
            int nedof = 0;
            double s = drmin; // the step factor scales the increments
            GEMAEL(IW, RW, update_word, iel, itmax, nedof, &s, LPU, ierr);
        } else if (el.type == kQuadShellType || el.type == kTriShellType || el.type == kLineSpringType) {
            if (el.kind < 1) {
                ELDUMY(update_word, LPU, ierr);
            } else if (ITER == 0) {
                ELVSCL(iel, el.mpmnpc, tdfle(el), drmin);
                ELVADD(iel, el.mpmnpc, tfle(el), tdfle(el));
                pressure(iel, drmin);
                temps(iel, drmin);
            } else {
                pressure(iel, f);
            }
        } else {
            return false;
        }
        if (ierr != 0) IERR = 1;
        return true;
    }

    // Element loads, temperatures, pressures and the temperature-reduced properties; false (IERR
    // set) when a temperature curve cannot be read.
    bool element_loads(LoopElement& el) {
        const int iel = el.iel;
        double* relpa = el.relpa;
        el.geo = H.MELGEO.ref(IW, RW)(iel), el.mat = H.MELMAT.ref(IW, RW)(iel);
        el.sectype = el.geo >= 1 ? H.MGETYP.ref(IW, RW)(el.geo) : 0;
        if (el.beam) {
            add_line_load(span(H.DLOADI, 6LL * (iel - 1) + 1, 6), H.MLOTYP.ref(IW, RW).data(), mlotyp_len,
                          nel, iel, span(H.TROT, 9LL * (iel - 1) + 1, 9), f,
                          span(H.DLOADT, 6LL * (iel - 1) + 1, 6));
            if (ITER == 0) temps(iel, drmin);
            pressure(iel, f);
            // An I-section whose properties follow its temperature keeps them in the element's block
            // (word k+2 on) with the change the element formed for the step's temperature increment
            // behind them: the step's share of that change. Only in the predictor, as the
            // temperatures: the iterations of the step leave them as they are.
            const int k = nint_code(relpa[beam_word::kOptionBlock]);
            if (ITER == 0 && el.sectype == 2 && k >= 1 && k + 1 + 2 * mxgepr <= mxelre && relpa[k - 1] > 0.0)
                add_words(relpa + (k + 1), relpa + (k + 1 + mxgepr), mxgepr, drmin);
        } else if (el.type == kPlateType && ITER == 0) {
            temps(iel, drmin);
        }
        el.tmapa = el.mat >= 1 ? span(H.TMAPA, static_cast<std::int64_t>(mxmapr) * (el.mat - 1) + 1, mxmapr)
                               : nullptr;
        el.sec = el.geo >= 1 ? span(H.TGEPA, static_cast<std::int64_t>(mxgepr) * (el.geo - 1) + 1, mxgepr)
                             : nullptr;
        if (el.beam && H.MELGROUT.ref(IW, RW)(iel) > 0) {
            const int k = nint_code(relpa[beam_word::kOptionBlock]);
            if (k >= 1 && k + 14 + mxgepr - 1 <= mxelre) el.sec = relpa + (k + 14 - 1);
        }
        if (!el.beam || el.tmapa == nullptr) return true;
        const double T = H.TEMPT.ref(IW, RW)(static_cast<std::int64_t>(mxtpel) * (iel - 1) + 1);
        int terr = 0;
        const double rE = TMPRED("EMOD", T, el.mat, mxthpr, mxdppr, H.MATDEP.ref(IW, RW).data(),
                                 H.TMPDEP.ref(IW, RW).data(), LPU, terr);
        const double rY = TMPRED("YIELD", T, el.mat, mxthpr, mxdppr, H.MATDEP.ref(IW, RW).data(),
                                 H.TMPDEP.ref(IW, RW).data(), LPU, terr);
        if (terr != 0) {
            IERR = 1;
            return false;
        }
        const double E = rE * el.tmapa[0];
        if (relpa[beam_word::kYoung] != 0.0) { // Euler loads are proportional to the modulus
            relpa[beam_word::kEulerY] *= E / relpa[beam_word::kYoung];
            relpa[beam_word::kEulerZ] *= E / relpa[beam_word::kYoung];
        }
        relpa[beam_word::kYoung] = E;
        relpa[beam_word::kYield] = rY * el.tmapa[2];
        if (SIZCTL.IBPRES > 10 && el.sec != nullptr)
            PRSYLD(iel, H.MELGEO.ref(IW, RW).data(), H.MGETYP.ref(IW, RW).data(), 0,
                   H.PRESSI.ref(IW, RW).data(), H.PRESST.ref(IW, RW).data(), SIZCTL.IBPRES, el.sec, relpa,
                   LPU, terr);
        return true;
    }

    // The element's increments times the step factor, into the totals. No call from here to the end
    // of the element takes the work space, so none books or releases an array: the element's words
    // are found once and kept to its end.
    void increments(LoopElement& el) {
        el.dfl = tdfle(el);
        ELVSCL(el.iel, el.mpmnpc, el.dfl, drmin);
        el.dul = span(H.DUL, el.r12, 12);
        el.dupl = span(H.DUPL, el.r12, 12);
        scale_fixed<12>(el.dul, drmin);
        scale_fixed<12>(el.dupl, drmin);
        el.ul = span(H.UL, el.r12, 12);
        add_scaled_pairs<12>(el.ul, el.ul, 1.0, el.dul);
        el.upl = span(H.UPL, el.r12, 12);
        add_scaled_pairs<12>(el.upl, el.upl, 1.0, el.dupl);
        el.fl = tfle(el);
    }

    // The end forces: chord forces, the plastic work, the end forces from the increments; false (IERR
    // set) when ENDFOR fails.
    bool end_forces(LoopElement& el) {
        const int iel = el.iel;
        const double* relpa = el.relpa;
        double *dul = el.dul, *dupl = el.dupl, *ul = el.ul, *dfl = el.dfl, *fl = el.fl;
        el.mode = std::abs(H.MMFAIL.ref(IW, RW)(iel));
        // The stretch force is a residual that only the equilibrium iterations work off: a run
        // without them keeps the first-order increments, with or without the equilibrium correction.
        // The correction forms its members' forces from their total displacements, but no load of a
        // later step takes a classic beam's residual back: a turning member's tangent step stretched
        // its chord by L a^2 / 2 in every step, a force that grew without end (a cantilever bent by
        // an end moment carried 7E7 N of axial force at its free end after one step, dynamic runs
        // showed it in their reactions).
        if (el.beam && el.mode < 4 && el.nv >= 12 && chord_stretch_worked_off(ieqcor, itmax)) {
            const double* ek = H.ESKEL.ref(IW, RW).at(H.MPESEL.ref(IW, RW)(iel));
            const double s = CHORDS(relpa[beam_word::kLength], dul, ek, ul, dfl);
            // A dynamic step's iterations take the chord's changes at the stiffness of the step's
            // start length, where this pass's stiffness was formed at the pass's length (a kept
            // stiffness is the predictor's). The total axial displacement follows the chord, so the
            // step's change before this pass is UL's less the previous step's and this pass's.
            if (chord_forces && ITER >= 1 && stiffness_formed) {
                const double D = (dul[6] - dul[0]) + s;
                const double* pre = span(H.ULPRE, el.r12, 12);
                axial_at_step_length(relpa[beam_word::kLength], D, (ul[6] - ul[0]) - D - (pre[6] - pre[0]),
                                     ek, dfl);
            }
        }
        if (el.beam && el.nv >= 12) { // plastic work at mid-increment forces
            const double* F = fl;
            const double* dF = dfl;
            double* lam = span(H.LAMBAC, 3LL * (iel - 1) + 1, 3);
            // summed in a register (LAMBAC is another array than the forces and DUPL), each term added
            // in turn as before
            for (int j = 0; j < 2; ++j) {
                double a = lam[j];
#pragma GCC unroll 6
                for (int k = 0; k < 6; ++k) a += (F[6 * j + k] + 0.5 * dF[6 * j + k]) * dupl[6 * j + k];
                lam[j] = a;
            }
        }
        if (ieqcor + itmax < 1 || el.mode > 3 || !el.beam) {
            ELVADD(iel, el.mpmnpc, fl, dfl);
            return true;
        }
        double temp[3] = {};
        std::copy_n(tempt(iel), std::min(mxtpel, 3), temp);
        double F[12];
        int ierr = 0;
        ENDFOR(LPU, H.MELIMP.ref(IW, RW)(iel), 0, 0.0, relpa, el.sec, el.tmapa,
               span(H.DLOADT, 6LL * (iel - 1) + 1, 6), temp, dul, ul, span(H.RINDEF, el.r12, 12), dupl,
               el.upl, dfl, fl, F, ierr);
        if (ierr != 0) {
            IERR = 1;
            return false;
        }
        std::copy_n(F, 12, fl);
        return true;
    }

    // The curve forces of a curve spring at the total deformation, and the path forces of dofs on a
    // shifted origin walked from the step's start: its displacements and forces are the
    // previous-step copies (kept when the step iterates), its history words those the first pass
    // finds, saved here before the first pass judges the state at its own end. SPRFOR finds the
    // element's end displacements in UL and ULPRE by its number, so it is handed the whole arrays.
    // False (IERR set) when SPRFOR fails.
    bool curve_spring_forces(LoopElement& el) {
        if (!is_curve_spring(el.type)) return true;
        const int iel = el.iel;
        SpringStepStart start{{}, nullptr, nullptr};
        double fpre[12] = {}, hpre[24] = {};
        if (itmax < 1 && SIZCTL.IDYNSW > 0) {
            // A dynamic step without iterations takes its one pass along the tangent of its start:
            // the forces are put on the curve at the step's end, and dofs on their unloading paths
            // walk those paths from the step's start, which this pass's increments give (its history
            // words are still the step's start's). The difference from the tangent's forces stays
            // out of balance and the next step's load takes it up, so the spring follows its curve
            // as it does with iterations.
            const std::size_t at = 12 * static_cast<std::size_t>(iel - 1);
            if (step_start_ul.size() < 12 * static_cast<std::size_t>(nel))
                step_start_ul.resize(12 * static_cast<std::size_t>(nel));
            for (int i = 0; i < 12; ++i) step_start_ul[at + static_cast<std::size_t>(i)] = el.ul[i] - el.dul[i];
            for (int i = 0; i < std::min(el.nv, 12); ++i) fpre[i] = el.fl[i] - el.dfl[i];
            std::copy_n(span(H.ELHIST, H.MPELHI.ref(IW, RW)(iel), 24), 24, hpre);
            start = {Ref1<const double>(step_start_ul.data(), static_cast<std::int64_t>(step_start_ul.size()),
                                        "ULPRE of the dynamic step"),
                     fpre, hpre};
        } else if (itmax >= 1) {
            std::vector<double>& h0 = *SPRH0;
            const std::size_t at = 24 * static_cast<std::size_t>(iel - 1);
            if (ITER == 0) {
                const std::size_t words = 24 * static_cast<std::size_t>(nel);
                if (h0.size() < words) h0.resize(words); // once a run: kept from step to step
                std::copy_n(span(H.ELHIST, H.MPELHI.ref(IW, RW)(iel), 24), 24, h0.data() + at);
            }
            if (h0.size() >= at + 24)
                start = {H.ULPRE.ref(IW, RW), span(H.TFLPRE, el.pv, el.nv), h0.data() + at};
        }
        int ierr = 0;
        SPRFOR(iel, el.fl, H.MELMAT.ref(IW, RW), H.TMAPA.ref(IW, RW), mxmapr, H.ELHIST.ref(IW, RW),
               H.MPELHI.ref(IW, RW), H.UL.ref(IW, RW), el.type,
               ieqcor + itmax >= 1 || SIZCTL.IDYNSW > 0 ? 1 : 0, LPU, ierr,
               start.HISTORY != nullptr ? &start : nullptr);
        if (ierr == 0) return true;
        IERR = 1;
        return false;
    }

    // Surface centres of hinge position j (1 end 1, 2 end 2, 3 the mid node) of beam EL at forces F.
    void surfaces(const LoopElement& el, int j, const double* F, double* dbso, double* dyso, double* bso,
                  double* yso) {
        const int m = H.MCYCL.ref(IW, RW)(6LL * (el.iel - 1) + 2 * j - 1);
        if (el.geo < 1 || m < 1 || m + 2 > mxzyb) return;
        const double* zyb = span(H.TZYB, static_cast<std::int64_t>(mxzyb) * (el.geo - 1) + m, 3);
        int serr = 0;
        SUROF(F, drmin, zyb, el.mode, H.MMFC.ref(IW, RW)(3LL * (el.iel - 1) + j), dbso, dyso, el.sectype, bso,
              yso, serr);
        if (serr != 0) {
            unit_write(LPU, "*** GEONEW : ERROR RETURN FROM  SUROF ***");
            IERR = 1;
        }
    }

    // The surface centres of the two ends of a beam (and of its mid node when a failed member is
    // split); false (IERR set) when the halves of a split member cannot be updated.
    bool beam_surfaces(LoopElement& el) {
        const int iel = el.iel;
        // the surface words of both ends, 6 per end
        double* const dbso = span(H.DBSO, el.r12, 12);
        double* const dyso = span(H.DYSO, el.r12, 12);
        double* const bso = span(H.BSO, el.r12, 12);
        double* const yso = span(H.YSO, el.r12, 12);
        auto end_surfaces = [&](int j, const double* F) {
            const int p = 6 * (j - 1);
            surfaces(el, j, F, dbso + p, dyso + p, bso + p, yso + p);
        };
        // A failed member without a mid node (no midspan hinge allowed) has its ends only.
        if (el.mode < 4 || !has_mid_node(el.mode, H.MPXTRA.ref(IW, RW)(iel))) {
            end_surfaces(1, el.fl);
            end_surfaces(2, el.fl + 6);
            return true;
        }
        // -- member split by a mid node: the halves in their midspan record --
        const int rec = H.MPXTRA.ref(IW, RW)(iel);
        ZERIN_REQUIRE(rec >= 1 && MAXDIM.MXELRX >= 606, "split member without its midspan record");
        double* X = span(H.REXTRA, static_cast<std::int64_t>(MAXDIM.MXELRX) * (rec - 1) + 1, 606);
        // The mid node's plastic displacement increments, its multiplier times its surface gradient
        // (first half's axes), into its total; their work at mid-increment forces.
        const Ref1<double> laminc = ar_opt<double>(IW, RW, "LAMINC");
        const double lam3 = laminc ? drmin * laminc(3LL * (iel - 1) + 3) : 0.0;
        if (lam3 != 0.0) {
            const double* a3 = span(H.TRLA, 54LL * (iel - 1) + 37, 6);
            double* lamac = span(H.LAMBAC, 3LL * (iel - 1) + 1, 3);
            for (int k = 0; k < 6; ++k) {
                X[528 + k] += lam3 * a3[k];
                lamac[2] += (X[78 + k] + 0.5 * drmin * X[66 + k]) * lam3 * a3[k];
            }
        }
        if (!split_halves_update(LPU, el.mode, ieqcor + itmax >= 1, H.MELIMP.ref(IW, RW)(iel), drmin,
                                 el.relpa, mxelre, el.sec, el.tmapa, span(H.DLOADT, 6LL * (iel - 1) + 1, 6),
                                 tempt(iel), mxtpel, el.upl, X)) {
            IERR = 1;
            return false;
        }
        end_surfaces(1, X + 72);
        surfaces(el, 3, X + 78, X + 582, X + 594, X + 576, X + 588);
        end_surfaces(2, X + 102);
        return true;
    }

    // The reference axis turned with the mean rotation of the end nodes; false when it cannot be
    // normed.
    bool reference_axis(const LoopElement& el) {
        const int iel = el.iel;
        const auto mnpc = H.MNPC.ref(IW, RW);
        const int p = el.mpmnpc[iel - 1];
        if (el.mpmnpc[iel] - p < 2) return true;
        const int n1 = mnpc(p), n2 = mnpc(p + 1);
        double r[3];
        for (int k = 0; k < 3; ++k) r[k] = 0.5 * (du[6 * (n1 - 1) + 3 + k] + du[6 * (n2 - 1) + 3 + k]);
        double* y = span(H.YLOC, 3LL * (iel - 1) + 1, 3);
        turn_first_order(r, y);
        if (el.type == kTwoNodeSpringType) return true;
        int nerr = 0;
        RVNORM(y, 3, 1, nerr);
        return nerr == 0;
    }
};

} // namespace

void GEONEW(std::int32_t* IW, double* RW, int& IERR, int ITER) {
    GeometryPass pass(IW, RW, IERR, ITER);
    if (!pass.sizes()) return;
    pass.node_totals();
    pass.loads_and_reactions();
    pass.eccentricities();
    if (!pass.elements()) return;
    pass.ship_impact();
    pass.pressures_and_controls();
}

} // namespace zerin
