/*
 * Applies each magnet's torque as nodal forces and measures the gap between its rings. Load_Magnet
 * goes through LOA_4201 and LOA_4202 to the load vector F; LOA_4200 goes through LOA_4204,
 * LOA_4203 and MSC_0020 to the gap words, which DynRes_MAG then publishes. Both paths work on
 * TMAGDAT and have magnet_block check a block before they use its nodes. F receives only force
 * changes, so the force memories in TMAGDAT and the applied loads must be carried on or reset
 * together.
 */
#include "loads/wind/control/magnets.hpp"

#include "common/geometry.hpp"
#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "common/time_history.hpp"
#include "common/transformations.hpp"
#include "input/input_value_keys.hpp"
#include "loads/wind/control/control_common.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

#include <cmath>
#include <string>

namespace zerin {

namespace {

constexpr int kRingMax = 200; // nodes per ring that the gap search holds

const double* node_xyz(const double* TCOORD, int n) {
    return TCOORD + 3 * static_cast<std::int64_t>(n - 1);
}

// The words of magnet K's block, read once.
struct Magnet {
    // The members of this line are 1-based word positions in TMAGDAT; on the next, A and B are
    // node numbers, N1 and N2 node counts.
    int j = 0, g = 0, p = 0, l1 = 0, l2 = 0, m1 = 0, m2 = 0;
    int A = 0, B = 0, N1 = 0, N2 = 0;
};

// Reads magnet K's block; false with a detail line in WHY when a position, node or ring size does not
// fit (the ring sizes bound the gap search).
bool magnet_block(const double* TM, int K, const std::int32_t* MP, int NNP, Magnet& m, std::string& why) {
    auto w = [&](std::int64_t i) { return TM[i - 1]; };
    m.j = MP[K - 1];
    m.g = nint_code(w(m.j + 1));
    m.p = nint_code(w(m.j + 2));
    m.l1 = nint_code(w(m.j + 3));
    m.l2 = nint_code(w(m.j + 4));
    m.m1 = nint_code(w(m.j + 5));
    m.m2 = nint_code(w(m.j + 6));
    m.A = nint_code(w(m.g));
    m.B = nint_code(w(m.g + 1));
    m.N1 = nint_code(w(m.g + 2));
    m.N2 = nint_code(w(m.g + 3));
    const std::string id = "\n*** Magnet number        :" + ed::I(K, 6);
    // The sizes are tested first because the node loops below run to N1 and N2. A node number
    // outside 1 to NNP would make node_xyz point outside TCOORD.
    if (m.N1 < 1 || m.N1 > kRingMax || m.N2 < 1 || m.N2 > kRingMax) {
        why = "*** Ring sizes not 1 to" + ed::I(kRingMax, 4) + ":" + ed::I(m.N1, 6) + ed::I(m.N2, 6) + id;
        return false;
    }
    auto bad_node = [&](int n) { return n < 1 || n > NNP; };
    bool ok = !bad_node(m.A) && !bad_node(m.B);
    for (int i = 0; ok && i < m.N1; ++i) ok = !bad_node(nint_code(w(m.l1 + i)));
    for (int i = 0; ok && i < m.N2; ++i) ok = !bad_node(nint_code(w(m.l2 + i)));
    if (!ok) why = "*** Node outside the model" + id;
    return ok;
}

} // namespace

// A segment of no length returns normally with XI = 1000 and V zero, so LOA_4203 passes over it
// instead of failing.
void MSC_0020(const double* P1, const double* P2, const double* R, const double* Q, double& XI, double* V,
              int LPU, int& IERR) {
    const double L = DISTPP(P1, P2);
    V[0] = V[1] = V[2] = 0.0;
    if (L < 1e-30) {
        XI = 1000.0; // outside every segment
        return;
    }
    double T[9], W[3];
    int e = 0;
    TRAN3P(P1, P2, R, T, LPU, e);
    for (int i = 0; i < 3; ++i) V[i] = Q[i] - P1[i];
    if (e == 0) VECTRA(T, V, W, 3, 3, 1, 1, LPU, e);
    if (e != 0) return ctr_fail(LPU, "*** ERROR IN MSC_0020         ***", IERR);
    XI = V[0] / L;
}

// When no ring-1 node qualifies, D stays 0, which LOA_4204 turns into the full nominal gap. A
// ring-1 node that is also an end of the segment is an error.
void LOA_4203(const double* P1, const double* P2, int IREFB, int N1, const double* LIST1,
              const double* TCOORD, int NP1, int NP2, double& D, int LPU, int& IERR) {
    D = 0.0;
    const double tol = 0.1 * DISTPP(P1, P2);
    const double* R = node_xyz(TCOORD, IREFB);
    for (int i = 0; i < N1; ++i) {
        const int q = nint_code(LIST1[i]);
        if (q == NP1 || q == NP2)
            return ctr_fail(LPU, "*** ERROR IN LOA_4203 ***\n*** Ring-1 node on ring 2:" + ed::I(q, 8), IERR);
        double xi = 0.0, v[3];
        int e = 0;
        MSC_0020(P1, P2, R, node_xyz(TCOORD, q), xi, v, LPU, e);
        if (e != 0) return ctr_fail(LPU, "*** ERROR IN LOA_4203 ***", IERR);
        // Both ends of the segment count as over it. With a length of 0.5 the second coordinate
        // must stay below 0.05.
        if (xi >= 0.0 && xi <= 1.0 && std::abs(v[1]) < tol && std::abs(v[2]) > D) D = std::abs(v[2]);
    }
}

void LOA_4204(double* TMAGDAT, int K, const std::int32_t* MPMAGDAT, const std::int32_t*, const double* TCOORD,
              int NNP, int LPU, int& IERR) {
    const std::string head = "*** ERROR IN LOA_4204 ***";
    auto w = [&](std::int64_t i) -> double& { return TMAGDAT[i - 1]; };
    if (nint_code(w(MPMAGDAT[K - 1])) != 11) return;
    Magnet m;
    std::string why;
    if (!magnet_block(TMAGDAT, K, MPMAGDAT, NNP, m, why)) return ctr_fail(LPU, head + "\n" + why, IERR);
    double gmin = 1e10;
    int imin = 0;
    for (int i = 1; i <= m.N2; ++i) {
        // The modulo closes the ring: for i = N2 the second node is the first of the list.
        const int a = nint_code(w(m.l2 + i - 1)), b = nint_code(w(m.l2 + (i % m.N2)));
        double d = 0.0;
        int e = 0;
        LOA_4203(node_xyz(TCOORD, a), node_xyz(TCOORD, b), m.B, m.N1, &w(m.l1), TCOORD, a, b, d, LPU, e);
        if (e != 0) return ctr_fail(LPU, head, IERR);
        const double gap = w(m.g + 4) - d;
        // Strictly smaller, so the first of several equal gaps gives the sector.
        if (gap < gmin) {
            gmin = gap;
            imin = i;
        }
    }
    w(m.p + 3) = gmin;
    // Middle of segment imin: with 36 segments and imin = 10 this is 100 - 5 = 95 degrees.
    w(m.p + 4) = 360.0 * imin / m.N2 - 0.5 * 360.0 / m.N2;
}

void LOA_4202(int I, int N, const double* LIST, double Q, int IREF, const double* TCOORD, double* MEM,
              double* DF, int LPU, int& IERR) {
    const int node = nint_code(LIST[I - 1]), next = nint_code(LIST[I % N]);
    double T[9], v[3] = {0.0, Q, 0.0}, W[3];
    int e = 0;
    TRAN3P(node_xyz(TCOORD, IREF), node_xyz(TCOORD, node), node_xyz(TCOORD, next), T, LPU, e);
    if (e == 0) VECTRA(T, v, W, 3, 3, 1, 2, LPU, e);
    if (e != 0) {
        IERR = -1;
        return;
    }
    for (int c = 0; c < 3; ++c) {
        // Only the change is handed on. If a component in the memory is 120 and the new one 150,
        // DF gets 30 and the memory 150. As the tangent turns with the nodes, even a constant
        // torque gives changes.
        DF[c] = v[c] - MEM[c];
        MEM[c] = v[c];
    }
}

void LOA_4201(double* TMAGDAT, int K, const std::int32_t* MPMAGDAT, const double* TCOORD, int NNP,
              double TIME, const double* TIMHST, int MXTHST, int NTHIST, double* F, int LPU, int& IERR) {
    const std::string head = "*** ERROR IN LOA_4201 ***";
    auto w = [&](std::int64_t i) -> double& { return TMAGDAT[i - 1]; };
    Magnet m;
    std::string why;
    if (!magnet_block(TMAGDAT, K, MPMAGDAT, NNP, m, why)) return ctr_fail(LPU, head + "\n" + why, IERR);
    // -- the torque --
    const int kind = nint_code(w(m.p));
    // T stays T0 for kind 22 and for kind 21 without a history; a history number multiplies it by
    // that history's value at TIME.
    double T = w(m.p + 1);
    if (kind == 21) {
        const int h = nint_code(w(m.p + 2));
        if (h >= 1) {
            if (h > NTHIST || TIMHST == nullptr)
                return ctr_fail(LPU, head + "\n*** Illegal time history :" + ed::I(h, 6), IERR);
            int e = 0;
            T *= TimHist_Val(TIME, TIMHST + static_cast<std::int64_t>(MXTHST) * (h - 1), e);
            if (e != 0) return ctr_fail(LPU, head, IERR);
        }
    } else if (kind != 22) {
        return ctr_fail(LPU, head + "\n*** Illegal torque kind  :" + ed::I(kind, 6), IERR);
    }
    // -- ring 1 gets +T about A, ring 2 -T about B --
    for (int ring = 1; ring <= 2; ++ring) {
        const int n = ring == 1 ? m.N1 : m.N2, ref = ring == 1 ? m.A : m.B;
        const double* list = &w(ring == 1 ? m.l1 : m.l2);
        double* mem = &w(ring == 1 ? m.m1 : m.m2);
        // The radius is taken from the first ring node alone and used for all of them, so the ring
        // is treated as circular.
        const double r = DISTPP(node_xyz(TCOORD, nint_code(list[0])), node_xyz(TCOORD, ref));
        // a first ring node on the centre gives no lever arm
        if (!(r > 0.0))
            return ctr_fail(
                LPU, head + "\n*** Ring" + ed::I(ring, 2) + " radius is zero, magnet number:" + ed::I(K, 6),
                IERR);
        // The n tangential forces q at radius r add up to T: 12000 over 40 nodes at radius 3 gives
        // q = 100, and 40 times 100 times 3 is 12000 again.
        const double q = T / (r * n);
        for (int i = 1; i <= n; ++i) {
            double df[3];
            int e = 0;
            LOA_4202(i, n, list, q, ref, TCOORD, mem + 3 * (i - 1), df, LPU, e);
            if (e != 0) return ctr_fail(LPU, head, IERR);
            double* f = F + 6 * static_cast<std::int64_t>(nint_code(list[i - 1]) - 1);
            // Ring 2's memory holds the force before the sign change, so the minus belongs here
            // and not in LOA_4202. F and the memories advance node by node, so a failure part-way
            // leaves the earlier nodes already loaded.
            for (int c = 0; c < 3; ++c) f[c] += ring == 1 ? df[c] : -df[c];
        }
    }
}

void Load_Magnet(std::int32_t* IW, double* RW, double* F, double TIME, int LPU, int& IERR) {
    auto fail = [&] {
        unit_write(LPU, "*** ERROR IN Load_Magnet ***");
        --IERR;
    };
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int nmag = GTSTRU(mstru, key::nMag, LPU, e);
    const int nnp = GTSTRU(mstru, key::NNP, LPU, e);
    const int mxthst = GTSTRU(mstru, key::MXTHST, LPU, e);
    if (e != 0) return fail();
    // A model without magnets returns before the arrays are looked for; with magnets, only the
    // time histories may be absent.
    if (nmag < 1) return;
    const Ref1<double> tm = ar_opt<double>(IW, RW, "TMAGDAT");
    const Ref1<const std::int32_t> mp = ar_opt<const std::int32_t>(IW, RW, "MPMAGDAT");
    const Ref1<const double> coord = ar_opt<const double>(IW, RW, "TCOORD");
    const Ref1<const double> timhst = ar_opt<const double>(IW, RW, "TIMHST");
    if (!tm || !mp || !coord) return fail();
    // Without histories the count is 0, and LOA_4201 then rejects a magnet of kind 21 that names
    // one. The test on mxthst also avoids a division by zero.
    const int nthist = timhst && mxthst > 0 ? static_cast<int>(ar_len(IW, "TIMHST") / mxthst) : 0;
    for (int k = 1; k <= nmag; ++k) {
        if (nint_code(tm(mp(k))) != 11) continue;
        LOA_4201(tm.data(), k, mp.data(), coord.data(), nnp, TIME, timhst ? timhst.data() : nullptr, mxthst,
                 nthist, F, LPU, e);
        if (e != 0) return fail();
    }
}

void DynRes_MAG(int K, const double* TMAGDAT, const std::int32_t* MPMAGDAT, Ref1<std::int32_t> MSTRU, int LPU,
                int& IERR) {
    int e = 0;
    if (GTSTRU(MSTRU, key::INI_TIME, LPU, e) == 1) return;
    const int j = MPMAGDAT[K - 1];
    if (nint_code(TMAGDAT[j - 1]) == 11) {
        // The raw array is indexed from 0 here: TMAGDAT[j + 1] is word j+2, and TMAGDAT[p + 2]
        // below is word p+3, the gap.
        const int p = nint_code(TMAGDAT[j + 1]);
        PTTSTR(MSTRU, key::ClearMag, TMAGDAT[p + 2], LPU, e);
        PTTSTR(MSTRU, key::Sect_Mag, TMAGDAT[p + 3], LPU, e);
    }
    if (e != 0) ctr_fail(LPU, "*** ERROR IN DynRes_MAG       ***", IERR);
}

void LOA_4200(std::int32_t* IW, double* RW, std::string_view OP, int LPU, int& IERR) {
    if (!OP.empty() && OP[0] == 'I') return;
    const std::string head = "*** ERROR IN LOA_4200 ***";
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int nmag = GTSTRU(mstru, key::nMag, LPU, e);
    const int nnp = GTSTRU(mstru, key::NNP, LPU, e);
    if (e != 0) return ctr_fail(LPU, head, IERR);
    if (nmag < 1) return;
    const Ref1<double> tm = ar_opt<double>(IW, RW, "TMAGDAT");
    const Ref1<const std::int32_t> mp = ar_opt<const std::int32_t>(IW, RW, "MPMAGDAT");
    const Ref1<const std::int32_t> mnpex = ar_opt<const std::int32_t>(IW, RW, "MNPEX");
    const Ref1<const double> coord = ar_opt<const double>(IW, RW, "TCOORD");
    if (!tm || !mp || !coord) return ctr_fail(LPU, head, IERR);
    for (int k = 1; k <= nmag; ++k) {
        LOA_4204(tm.data(), k, mp.data(), mnpex ? mnpex.data() : nullptr, coord.data(), nnp, LPU, e);
        if (e != 0) return ctr_fail(LPU, head, IERR);
    }
    // Publishing follows the loop so that magnet 1's values are those just measured.
    DynRes_MAG(1, tm.data(), mp.data(), mstru, LPU, e);
    if (e != 0) ctr_fail(LPU, head, IERR);
}

} // namespace zerin
