/*
 * Shared steps between raw environmental loads and the element and nodal load arrays. Values given
 * at member ends can be spread over stations, and station loads reduced again to two end
 * intensities. Element loads are turned into increments against stored totals, which each call
 * renews. Loads can then be moved to kept nodes and cleared on fixed dofs; motion is expanded from
 * system vectors into work-array blocks the caller reads through pointers.
 */
#include "loads/common/load_terms.hpp"

#include <algorithm>

#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "common/kernels.hpp"
#include "model/element_load_transfer.hpp"
#include "model/loads_to_nodes.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

// Most integration points (and element nodes) of one element, and most stations of its load: the
// points and two at each place where the surface or the sea bed crosses between them.
constexpr int kMaxPoints = 99;
// With 99 points there are 98 gaps; two crossings in each, at two stations apiece, add 392 and
// make 491, which fits in 495.
constexpr int kMaxStations = 5 * kMaxPoints;

} // namespace

// V must hold at least two stations of N values even for K = 1, since both ends are read.
void EndVal2Int(int K, double* V, int N) {
    ZERIN_ASSERT(K >= 1, "EndVal2Int needs one station or more");
    if (K == 2) return;
    if (K == 1) {
        for (int i = 0; i < N; ++i) V[i] = 0.5 * (V[i] + V[N + i]);
        return;
    }
    // End 2 moves to station K first, because the loop below overwrites station 2. Ends 0 and 6
    // with K = 4 become 0, 2, 4, 6.
    for (int i = 0; i < N; ++i) V[static_cast<long long>(K - 1) * N + i] = V[N + i];
    for (int j = 2; j <= K - 1; ++j)
        for (int i = 0; i < N; ++i)
            V[static_cast<long long>(j - 1) * N + i] =
                V[i] +
                static_cast<double>(j - 1) / (K - 1) * (V[static_cast<long long>(K - 1) * N + i] - V[i]);
}

// C is zeroed before P is read, so the two must not overlap.
void AvgPoints(const double* P, int N, double* C) {
    C[0] = C[1] = C[2] = 0.0;
    if (N < 1) return;
    for (int k = 0; k < N; ++k)
        for (int i = 0; i < 3; ++i) C[i] += P[3 * k + i];
    for (int i = 0; i < 3; ++i) C[i] /= N;
}

void SubAvgVel(int NODE, const double* AVGVEL, double* C, double* VS) {
    const double* a = AVGVEL + 6LL * (NODE - 1);
    for (int i = 0; i < 3; ++i) {
        C[i] -= a[i];
        VS[i] -= a[i];
    }
}

// V needs room for six values even when K = 1, where the single station's value is copied to end
// 2. For more than two stations the result replaces stations 1 and 2, and the later ones keep
// their old values.
void Int2EndVal(const double* P, int K, double* V, int LTO, int& IERR) {
    if (K == 2) return;
    if (K == 1) {
        std::copy(V, V + 3, V + 3);
        return;
    }
    const double L = DISTPP(P, P + 3 * (K - 1));
    if (L < 1e-30) {
        error_in(LTO, "Int2EndVal");
        unit_write(LTO, "Zero Length              ");
        --IERR;
        return;
    }
    double s[kMaxStations];
    ZERIN_ASSERT(K <= kMaxStations, "Int2EndVal: more stations than an element's points and crossings");
    s[0] = 0.0;
    // Stations are measured straight from the first point, not summed along the path, so the
    // points are expected to lie in order on one line.
    for (int j = 1; j < K - 1; ++j) s[j] = DISTPP(P, P + 3 * j);
    s[K - 1] = L;
    double fint[12], fend[6];
    int e = 0;
    LDCONV(L, K, s, V, 1, fint, fend, LTO, e);
    if (e != 0) {
        error_in(LTO, "Int2EndVal");
        --IERR;
        return;
    }
    std::copy(fend, fend + 6, V);
}

// Dofs with any other boundary code keep their loads.
void ZeroFixLoad(int NNP, double* F, const std::int32_t* NBOUN) {
    for (long long i = 0; i < 6LL * NNP; ++i)
        if (NBOUN[i] == 1) F[i] = 0.0;
}

// Works on new totals: the flagged blocks are summed, the stored total is subtracted, and the new
// total is stored for the next call. A stored 10 and a new 12 give an increment of 2.
void WaveLoadIncr(int IEL, int, const std::int32_t* MNPC, const std::int32_t* MPMNPC, const double* ELD,
                  const double* NB1, const double* BL, const double* NB2, int F_ELD, int F_NB1, int F_BL,
                  int F_NB2, double* FELM, double* FNOD, double* WTE, double* WTN, int NMAX, int FIRST, int,
                  int&) {
    // The local node block holds four nodes, so this count must not exceed 4.
    const int n = std::min(MPMNPC[IEL] - MPMNPC[IEL - 1], NMAX);
    double el[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, nl[6 * 4] = {};
    if (F_ELD == 1) std::copy(ELD, ELD + 6, el);
    if (F_BL == 1)
        for (int i = 0; i < 6; ++i) el[i] += BL[i];
    if (F_NB1 == 1) std::copy(NB1, NB1 + 6 * n, nl);
    if (F_NB2 == 1)
        for (int i = 0; i < 6 * n; ++i) nl[i] += NB2[i];
    // With neither flag set, this element's FELM and its stored totals stay untouched.
    if (F_ELD + F_BL > 0) {
        double* wte = WTE + 6LL * (IEL - 1);
        double* fe = FELM + 6LL * (IEL - 1);
        for (int i = 0; i < 6; ++i) {
            // The increment is taken before the total is overwritten on the next line; FELM is
            // replaced, not added to.
            fe[i] = FIRST == 1 ? el[i] : el[i] - wte[i];
            wte[i] = el[i];
        }
    }
    if (F_NB1 + F_NB2 > 0) {
        double* wtn = WTN + 6LL * NMAX * (IEL - 1);
        for (int k = 0; k < n; ++k) {
            double* fn = FNOD + 6LL * (MNPC[MPMNPC[IEL - 1] - 1 + k] - 1);
            for (int i = 0; i < 6; ++i) {
                const int w = 6 * k + i;
                // Nodes are shared between elements, so increments accumulate here and FNOD must
                // hold its starting values on entry.
                fn[i] += FIRST == 1 ? nl[w] : nl[w] - wtn[w];
                wtn[w] = nl[w];
            }
        }
    }
}

// The returned pointers refer to the work array itself, so writing through them changes the stored
// motion.
void ExpandMotion(std::int32_t* IA, double* RA, int NNP, double*& VELNP, double*& ACCNP) {
    VELNP = ar_ref<double>(IA, RA, "VELNP").data();
    ACCNP = ar_ref<double>(IA, RA, "ACCNP").data();
    std::fill(VELNP, VELNP + 6LL * NNP, 0.0);
    std::fill(ACCNP, ACCNP + 6LL * NNP, 0.0);
    const double* ttcc = ar_opt<const double>(IA, RA, "TTCC").data();
    const std::int32_t* mpmceq = ar_opt<const std::int32_t>(IA, RA, "MPMCEQ").data();
    const std::int32_t* mmceq = ar_opt<const std::int32_t>(IA, RA, "MMCEQ").data();
    const std::int32_t* meqn = ar_ref<const std::int32_t>(IA, RA, "MEQN").data();
    EXPSYS(ar_ref<const double>(IA, RA, "DYNV").data(), ttcc, mpmceq, mmceq, meqn, 1.0, 1.0, 6 * NNP, VELNP);
    EXPSYS(ar_ref<const double>(IA, RA, "DYNA").data(), ttcc, mpmceq, mmceq, meqn, 1.0, 1.0, 6 * NNP, ACCNP);
}

void LoadsToKeptNodes(std::int32_t* IA, double* RA, int NNP, int NEL, int NDL2NL, int nSkipNod, double* FELM,
                      double* FNOD, int LTO, int& IERR) {
    if (NDL2NL <= 0) return;
    int e = 0;
    const double* ECC = ar_opt<const double>(IA, RA, "ECC").data();
    static const double kNoEcc[9] = {};
    const double* TCOORD = ar_ref<const double>(IA, RA, "TCOORD").data();
    NSLMOV(NNP, NEL, 1, NDL2NL, ar_ref<const std::int32_t>(IA, RA, "MELECC").data(),
           ar_ref<const std::int32_t>(IA, RA, "MDL2NL").data(),
           ar_ref<const std::int32_t>(IA, RA, "MELTYP").data(),
           ar_ref<const std::int32_t>(IA, RA, "MNPC").data(),
           ar_ref<const std::int32_t>(IA, RA, "MPMNPC").data(), TCOORD, ECC != nullptr ? ECC : kNoEcc, FELM,
           FNOD, 0, LTO, e);
    // Runs after the element loads have reached the nodes, so that those landing on skipped nodes
    // are passed on too.
    if (e == 0 && nSkipNod > 0) {
        int npair = nSkipNod;
        LdCon2(1, FNOD, TCOORD, NNP, ar_opt<const std::int32_t>(IA, RA, "MNKEEP").data(), npair,
               ar_ref<std::int32_t>(IA, RA, "MSN2KN").data(), 1, LTO, e);
    }
    if (e != 0) {
        --IERR;
        return;
    }
    // Clearing comes last, so loads just moved onto fixed dofs are removed as well; a failure
    // above returns before it.
    ZeroFixLoad(NNP, FNOD, ar_ref<const std::int32_t>(IA, RA, "NBOUN").data());
}
} // namespace zerin
