/*
 * Computes the force on riser points that may stand in the wake of a neighbouring riser. Load05c
 * prepares the record: it groups masters with the candidates beside them, pairs risers by a method
 * that depends on slope, and writes partner and distances into a block per element. LOAD05 reads
 * that block at a point, gathers the water motion from the other wave records and lets Load05a
 * form the forces from coefficient tables. The blocks also carry filter values and phase angles
 * between calls, so pairing must come first and the calls must follow the time steps.
 */
#include "loads/hydro/qirel_loads.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "loads/common/load_terms.hpp"
#include "loads/hydro/current.hpp"
#include "loads/hydro/member_force_terms.hpp"
#include "loads/hydro/member_point_loads.hpp"
#include "loads/hydro/point_kinematics.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_level.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

constexpr double kNoPartner = 3.402823466e38; // partner distance of an unpaired riser
constexpr double kTwoPiS = 6.28319;           // single-precision constants of the model
constexpr double kSqrt2S = 1.41421;
constexpr double kFixedRho = 512.0; // the coefficients are scaled with this fixed half density
constexpr int kBlock = 30;          // words per element block

const double* node(const QirelModel& MD, int e, int k) {
    return MD.TCOORD + 3LL * (MD.MNPC[MD.MPMNPC[e - 1] - 1 + k] - 1);
}

void midpoint(const QirelModel& MD, int e, double* M) {
    const double *a = node(MD, e, 0), *b = node(MD, e, 1);
    for (int i = 0; i < 3; ++i) M[i] = 0.5 * (a[i] + b[i]);
}

double diameter_of(const QirelModel& MD, int e) {
    const int g = MD.MELGEO[e - 1];
    return g > 0 && MD.TSUGEO != nullptr ? MD.TSUGEO[static_cast<long long>(g - 1) * MD.MXGEPR + 1] : 0.0;
}

// Writes the pair words of the upstream element U and its partner W.
void write_pair(const QirelModel& MD, double* BLK, int U, int W, double along, double across) {
    double* u = BLK + kBlock * (U - 1LL);
    double* w = BLK + kBlock * (W - 1LL);
    // State 1 marks the upstream element, 2 the downstream one. Words 6 to 30 are left alone, so
    // the running values of the points survive a new pairing.
    u[0] = 1.0;
    u[1] = along;
    u[2] = across;
    u[3] = W;
    u[4] = diameter_of(MD, W);
    w[0] = 2.0;
    w[1] = along;
    w[2] = across;
    w[3] = U;
    w[4] = diameter_of(MD, U);
}

} // namespace

// The result is in radians; a null record or one not of type 1001 gives 0, the global x direction.
// A profile value is added after the conversion from degrees, so it counts as radians.
double CurrDirAt(const double* CR, const double* X) {
    if (CR == nullptr || nint_code(CR[0]) != 1001) return 0.0;
    double th = CR[3] * kRadPerDegPi7;
    const int pos = CurrRecPos(CR, 4);
    if (pos > 0) {
        const int n = nint_code(CR[pos - 1]);
        if (n > 0) th += CRVINT(X[2] - CR[5], CR + pos, n);
    }
    return th;
}

// -- pairing --

void Si_Fnd_Neighbour(int E, int NS, const std::int32_t* SLV, const QirelModel& MD, int& NFOUND,
                      std::int32_t* FOUND, int CAP, int LTO, int& IERR) {
    // A candidate is a neighbour when its midpoint lies between the ends of E along the local x
    // axis; the sideways distance plays no part. With le = 5 a midpoint at 5.2 is left out, one at
    // exactly 5 kept.
    NFOUND = 0;
    const double *a = node(MD, E, 0), *b = node(MD, E, 1);
    const double le = DISTPP(a, b);
    const double* T = MD.TROT + 9LL * (E - 1);
    for (int k = 0; k < NS; ++k) {
        const int c = SLV[k];
        if (c < 1 || c > MD.NEL || MD.MPMNPC[c] - MD.MPMNPC[c - 1] != 2) continue;
        double m[3], w[3];
        midpoint(MD, c, m);
        for (int i = 0; i < 3; ++i) m[i] -= a[i];
        int e = 0;
        VECTRA(T, m, w, 3, 3, 1, 1, LTO, e);
        if (e != 0) {
            error_in(LTO, "Si_Fnd_Neighbour");
            --IERR;
            return;
        }
        if (m[0] >= 0.0 && m[0] <= le) {
            // CAP is the room left behind the master in the shared list; without this stop the
            // entries would run past it.
            if (NFOUND >= CAP) {
                error_in(LTO, "Si_Fnd_Neighbour");
                unit_write(LTO, "Too many Neighbours    : " + ed::I(NFOUND + 1, 10));
                --IERR;
                return;
            }
            FOUND[NFOUND++] = c;
        }
    }
}

void SI_Qirel01(int NM, int NS, const std::int32_t* MST, const std::int32_t* SLV, const QirelModel& MD,
                std::int32_t* P, std::int32_t* L, int CAP, int LTO, int& IERR) {
    // The zeros end the lists: behind the last group the difference P[g] - P[g - 1] turns
    // negative, which stops the loops of the pairing routines.
    std::fill(P, P + CAP, 0);
    P[0] = 1;
    for (int g = 1; g <= NM; ++g) {
        // the group's master and its neighbours must fit, with the next group's pointer
        if (g + 1 > CAP || P[g - 1] > CAP) {
            error_in(LTO, "SI_Qirel01");
            unit_write(LTO, "Riser group lists full, room for : " + ed::I(CAP, 10));
            --IERR;
            return;
        }
        const int E = MST[g - 1];
        L[P[g - 1] - 1] = E;
        int nf = 0, e = 0;
        Si_Fnd_Neighbour(E, NS, SLV, MD, nf, L + P[g - 1], CAP - P[g - 1], LTO, e);
        if (e != 0) {
            error_in(LTO, "SI_Qirel01");
            --IERR;
            return;
        }
        // The master stands first in its group with the neighbours directly behind it. A first
        // group with 2 neighbours fills places 1 to 3 of L, and P[1] becomes 4.
        P[g] = P[g - 1] + 1 + nf;
    }
}

void SI_Qirel(const QirelModel& MD, std::int32_t* P, std::int32_t* L, int CAP, int LTO, int& IERR) {
    const std::int32_t* s = MD.MSI;
    const int NM = s[5] - s[1], NS = s[6] - s[2];
    if (s[7] - s[3] <= 9) {
        error_in(LTO, "SI_Qirel");
        --IERR;
        return;
    }
    if (s[0] != 1) return;
    int e = 0;
    SI_Qirel01(NM, NS, MD.MMMST + (s[1] - 1), MD.MMSLV + (s[2] - 1), MD, P, L, CAP, LTO, e);
    if (e != 0) {
        error_in(LTO, "SI_Qirel");
        --IERR;
    }
}

// One flat element is enough to choose 1. At RATIO 0.5 a run of 10 across and 4 up gives 5 > 4 and
// hence 1. Without any group SLOPE keeps its value.
void Load05m(const QirelModel& MD, const std::int32_t* P, const std::int32_t* L, int& SLOPE, double RATIO,
             int, int&) {
    for (int g = 1; g <= MD.NEL; ++g) {
        const int n = P[g] - P[g - 1];
        if (n <= 0) return;
        for (int v = 0; v < n; ++v) {
            const int e = L[P[g - 1] - 1 + v];
            const double *a = node(MD, e, 0), *b = node(MD, e, 1);
            const double dh = std::fabs(b[0] - a[0]) + std::fabs(b[1] - a[1]), dv = std::fabs(b[2] - a[2]);
            unit_write(6, "IEL,dHoriz,dVert:" + ed::I(e, 4) + ed::F(dh, 9, 3) + ed::F(dv, 9, 3));
            SLOPE = 3;
            if (dh * RATIO > dv) {
                SLOPE = 1;
                return;
            }
        }
    }
}

// Pairs a master with the neighbour nearest to its axis line and measures the offset in axes built
// from the master and the current. The blocks are first set to unpaired, so pairs of an earlier
// call do not linger.
void Load05n(const QirelModel& MD, const std::int32_t* P, const std::int32_t* L, double* BLK,
             const double* CR, int LTO, int& IERR) {
    for (int e = 1; e <= MD.NEL; ++e) {
        double* b = BLK + kBlock * (e - 1LL);
        b[0] = 0.0;
        b[1] = kNoPartner;
        b[2] = 0.0;
    }
    for (int g = 1; g <= MD.NEL; ++g) {
        const int n = P[g] - P[g - 1] - 1;
        if (n <= 0) return;
        const int E = L[P[g - 1] - 1];
        const double *a = node(MD, E, 0), *b = node(MD, E, 1);
        double best = kNoPartner;
        int C = 0;
        for (int v = 1; v <= n; ++v) {
            const int c = L[P[g - 1] - 1 + v];
            double m[3];
            midpoint(MD, c, m);
            const double d = DistPtLine(a, b, m);
            if (d < best) {
                best = d;
                C = c;
            }
        }
        if (C == 0) {
            unit_write(6, " No neighbours to element:" + ed::I(MD.MELEX[E - 1], 8));
            continue;
        }
        double mc[3];
        midpoint(MD, C, mc);
        const double th = CurrDirAt(CR, mc);
        // axes: x along the master, y across the current, z in the plane of the axis and the current
        double x[3], r[3] = {std::cos(th), std::sin(th), 0.0}, y[3], z[3], m[3];
        for (int i = 0; i < 3; ++i) {
            x[i] = b[i] - a[i];
            m[i] = mc[i] - a[i];
        }
        const double lx = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
        y[0] = r[1] * x[2] - r[2] * x[1];
        y[1] = r[2] * x[0] - r[0] * x[2];
        y[2] = r[0] * x[1] - r[1] * x[0];
        const double ly = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
        // A master of no length or parallel to the current has no cross direction. The tests are
        // negated so that a NaN fails them too.
        if (!(lx > 1e-30) || !(ly > 1e-30 * lx)) {
            error_in(LTO, "Load05n");
            --IERR;
            return;
        }
        for (int i = 0; i < 3; ++i) {
            x[i] /= lx;
            y[i] /= ly;
        }
        // z is the part of the current direction normal to the master and points downstream. For a
        // vertical master and a current along x it is (1, 0, 0), so a partner 3 further along x
        // gives along = 3.
        z[0] = x[1] * y[2] - x[2] * y[1];
        z[1] = x[2] * y[0] - x[0] * y[2];
        z[2] = x[0] * y[1] - x[1] * y[0];
        const double across = y[0] * m[0] + y[1] * m[1] + y[2] * m[2];
        double along = z[0] * m[0] + z[1] * m[1] + z[2] * m[2];
        // A partner on the downstream side makes the master the upstream element; otherwise the
        // roles are exchanged and the distance along is turned positive.
        if (along >= 0.0)
            write_pair(MD, BLK, E, C, along, across);
        else
            write_pair(MD, BLK, C, E, -along, across);
    }
}

// Pairs the most upstream member of a group with the member closest to it, so the master itself
// may have no part in the pair. Other members keep the blocks they had.
void Load05d(const QirelModel& MD, const std::int32_t* P, const std::int32_t* L, double* BLK,
             const double* CR, int, int&) {
    for (int g = 1; g <= MD.NEL; ++g) {
        const int k = P[g] - P[g - 1];
        if (k <= 0) return;
        // a master without neighbours has no partner: left unpaired, never given an earlier one
        if (k == 1) {
            BLK[kBlock * (L[P[g - 1] - 1] - 1LL)] = 0.0;
            continue;
        }
        int iu = 0;
        double umin = 1.0e6;
        double along[64], across[64];
        const int kk = std::min(k, 64);
        for (int v = 0; v < kk; ++v) {
            const int e = L[P[g - 1] - 1 + v];
            const double *a = node(MD, e, 0), *b = node(MD, e, 1);
            double m[3];
            midpoint(MD, e, m);
            if (std::fabs(b[0] - a[0]) + std::fabs(b[1] - a[1]) > 2.0 * std::fabs(b[2] - a[2])) {
                along[v] = m[0];
                across[v] = m[2];
            } else {
                const double th = CurrDirAt(CR, m);
                // The midpoint is turned into the axes of the current: with th at 90 degrees, (2,
                // 3) gives along = 3 and across = -2.
                along[v] = std::sin(th) * m[1] + std::cos(th) * m[0];
                across[v] = std::cos(th) * m[1] - std::sin(th) * m[0];
            }
            if (along[v] < umin) {
                umin = along[v];
                iu = v;
            }
        }
        const double a0 = along[iu], c0 = across[iu];
        int iw = -1;
        double best = 1.0e6;
        for (int v = 0; v < kk; ++v) {
            // Offsets now count from the upstream member, so write_pair receives the position of
            // the partner relative to it.
            along[v] -= a0;
            across[v] -= c0;
            if (v == iu) continue;
            const double d = std::sqrt(along[v] * along[v] + across[v] * across[v]);
            if (d < best) {
                best = d;
                iw = v;
            }
        }
        if (iw < 0) continue;
        write_pair(MD, BLK, L[P[g - 1] - 1 + iu], L[P[g - 1] - 1 + iw], along[iw], across[iw]);
    }
}

// Keeps the smallest partner distance seen so far for a beam master: along 3 and across 4 give 5,
// stored only if below the old value. An unpaired master gets kNoPartner, whatever was stored.
void Load05k(const QirelModel& MD, const double* BLK, int NM, int, int&) {
    if (MD.KLV_RDIS == nullptr) return;
    for (int k = 0; k < NM; ++k) {
        const int e = MD.MMMST[k];
        if (e < 1 || e > MD.NEL || MD.MELTYP[e - 1] != kBeamType) continue;
        const double* b = BLK + kBlock * (e - 1LL);
        if (b[1] > 1e38)
            MD.KLV_RDIS[e - 1] = kNoPartner;
        else
            MD.KLV_RDIS[e - 1] = std::min(MD.KLV_RDIS[e - 1], std::sqrt(b[1] * b[1] + b[2] * b[2]));
    }
}

// The order is fixed: groups, slope, pairs, then distances, as each step reads what earlier ones
// wrote. SLOPE is worked out only when it comes in as 0 and is handed back, so a caller that keeps
// it skips that step later.
void Load05c(const QirelModel& MD, double* R, const double* CR, int& SLOPE, int LTO, int& IERR) {
    double* S = R + (LOASPC(R) - 1);
    double* BLK = S + nint_code(S[3]) - 1;
    auto fail = [&] {
        error_in(LTO, "Load05c");
        --IERR;
    };
    const int nel_room = nint_code(S[13]);
    if (MD.NEL > nel_room) return fail();
    // Without interactions, state 0 sends the elements through the unpaired branch of LOAD05.
    if (MD.NSI == 0) {
        for (int e = 1; e <= MD.NEL; ++e) BLK[kBlock * (e - 1LL)] = 0.0;
        return;
    }
    // the group lists are integers laid over the reals of the special data, two to a word
    const int cap = 2 * (nint_code(S[5]) - nint_code(S[4]));
    std::int32_t* P = reinterpret_cast<std::int32_t*>(S + nint_code(S[4]) - 1);
    std::int32_t* L = reinterpret_cast<std::int32_t*>(S + nint_code(S[5]) - 1);
    int e = 0;
    SI_Qirel(MD, P, L, cap, LTO, e);
    if (e != 0) return fail();
    if (SLOPE == 0) {
        Load05m(MD, P, L, SLOPE, 0.5, LTO, e);
        for (int i = 0; i < 2; ++i) unit_write(6, "");
        unit_write(6, " Riser Slope   " + ed::I(SLOPE, 4));
        for (int i = 0; i < 2; ++i) unit_write(6, "");
    }
    if (SLOPE == 1)
        Load05n(MD, P, L, BLK, CR, LTO, e);
    else
        Load05d(MD, P, L, BLK, CR, LTO, e);
    if (e == 0) Load05k(MD, BLK, MD.MSI[5] - MD.MSI[1], LTO, e);
    if (e != 0) return fail();
}

// -- point loads --

void LowPass(double X, double OLD, double& OUT, double CUT, double DT) {
    // One step of a first-order filter in which the new value has the weight CUT * DT. CUT = 0.5,
    // DT = 0.1, X = 2 and OLD = 1 give 1.05. A cut-off of 0 or less leaves OUT alone.
    if (CUT > 0.0) OUT = CUT * DT * X + (1.0 - CUT * DT) * OLD;
}

// The slow part of the structure's velocity is kept in point words 1 and 2 and taken from both
// water and structure. Their difference is unchanged, while VS comes back holding only the fast
// part.
void Load05_Filt(int, int J, double* ELM, double CUT, double DT, double, double* V, double* VS) {
    double& s1 = ELM[10 * J];
    double& s2 = ELM[10 * J + 1];
    LowPass(VS[0], s1, s1, CUT, DT);
    LowPass(VS[1], s2, s2, CUT, DT);
    V[0] -= s1;
    V[1] -= s2;
    VS[0] -= s1;
    VS[1] -= s2;
}

// Finds the row with the closest diameter ratio, larger over smaller. D = 0.25 and B5 = 0.5 give c
// = 2, and a row with 1.8 is off by 0.1. Row 1 results when the partner has no diameter or no row
// with KEY is off by less than 1.
int Load05_Row(const double* TAB6, int N7, double D, double B5, int KEY) {
    if (B5 <= 0.0) return 1;
    const double r = D / B5, c = r >= 1.0 ? r : 1.0 / r;
    int row = 1;
    double best = 1.0;
    for (int k = 1; k <= N7; ++k) {
        const double* t = TAB6 + 10LL * (k - 1);
        if (nint_code(t[1]) != KEY) continue;
        const double g = std::fabs(t[0] / c - 1.0);
        if (g < best) {
            best = g;
            row = k;
        }
    }
    return row;
}

// Interpolates among the four table points nearest to (X, Y), weighted by inverse distance. TABLE
// is stored by columns of N points, the first two holding the coordinates. Distances 1, 1, 2, 2
// give weights 1/3, 1/3, 1/6, 1/6.
void Load05b(double X, double Y, double* CF, const double* TABLE, int N, int N4) {
    double dist[4] = {1.0000000200408773e20, 1.0000000200408773e20, 1.0000000200408773e20,
                      1.0000000200408773e20};
    int idx[4] = {0, 0, 0, 0};
    for (int i = 1; i <= N; ++i) {
        const double x = TABLE[i - 1], y = TABLE[N + i - 1];
        const double d = std::sqrt((X - x) * (X - x) + (Y - y) * (Y - y));
        int worst = 0;
        for (int s = 1; s < 4; ++s)
            if (dist[s] > dist[worst]) worst = s;
        if (d < dist[worst]) {
            dist[worst] = d;
            idx[worst] = i;
        }
    }
    for (int s = 0; s < 4; ++s)
        if (idx[s] > 0 && dist[s] < 1e-10) {
            for (int j = 1; j <= N4; ++j) CF[j - 1] = TABLE[(j - 1LL) * N + idx[s] - 1];
            return;
        }
    double wsum = 0.0;
    for (int s = 0; s < 4; ++s)
        if (idx[s] > 0) wsum += 1.0 / dist[s];
    for (int j = 1; j <= N4; ++j) {
        double v = 0.0;
        for (int s = 0; s < 4; ++s) {
            if (idx[s] == 0) {
                unit_write(6, " Imin : " + ed::I(s + 1, 3));
                continue;
            }
            v += (1.0 / dist[s]) / wsum * TABLE[(j - 1LL) * N + idx[s] - 1];
        }
        CF[j - 1] = v;
    }
}

// STATE is a running mean of the cross-flow speed and b an amplitude derived from it, capped at 1.
// STATE = 0.628319 and CF4 = 0.2 give b = 0.5; with VIVDRAG = 1 and D = 0.5, CF3 is tripled.
void Load05_VivDrag(double& CF3, double CF4, double VIVDRAG, double D, double VCR, double& STATE, double DT) {
    LowPass(std::fabs(VCR), STATE, STATE, CF4 * 0.5, DT);
    const double b = STATE / (CF4 * kTwoPiS);
    if (b > 0.0) CF3 = CF3 * (1.0 + 2.0 * VIVDRAG * std::min(b, 1.0) / D);
}

// W[4] is the mean speed that Load05_VivDrag updates, so that call comes first. A W[6] clearly
// different from 0 fixes the factor outright. Otherwise W[3] = 0, W[4] = 0.5 and VCR = 0.2 give
// -1: VCR exceeds a tenth of the mean and has the sign of the shifted sine.
void Load05_LiftSign(double, double* W, double VCR, double& AMP) {
    AMP = 1.0;
    if (std::fabs(W[6]) > 0.0001) {
        AMP = W[6];
    } else if (std::fabs(W[4]) >= 0.0001 && std::fabs(VCR / W[4]) >= static_cast<double>(0.1f) &&
               std::sin(W[3] + static_cast<double>(1.5708f)) * VCR > 0.0) {
        AMP = -1.0;
    }
    W[5] = AMP;
}

// Table coefficients and two running phases give the forces FIN and FCR. The phases live in the
// block, so a repeated call for the same point is not neutral: it advances them by another step.
void Load05a(int IEL, int J, double* ELM, const QirelTables& TB, const QirelSwitches& SW, double D,
             const QirelFlow& FL, double& FIN, double& FCR) {
    // The body reads the fields under their own short names.
    const int N3 = TB.N3, N4 = TB.N4, N5 = TB.N5, N7 = TB.N7;
    const double *TAB2 = TB.TAB2, *TAB6 = TB.TAB6, *TAB7 = TB.TAB7;
    const int IDAMP = SW.IDAMP;
    const double AODCF = SW.AODCF, AODIL = SW.AODIL, DT = SW.DT, VIVDRAG = SW.VIVDRAG;
    const double VN = FL.VN, VIN = FL.VIN, VCR = FL.VCR;
    FIN = FCR = 0.0;
    double AMP = 1.0;
    double* blk = ELM + kBlock * (IEL - 1LL);
    int h = nint_code(blk[0]);
    const double b2 = blk[1], b3 = blk[2], b5 = blk[4];
    int K = nint_code(blk[6]);
    if (K < 1) {
        K = Load05_Row(TAB6, N7, D, b5, 0);
        blk[6] = K;
    }
    const double* row = TAB6 + 10LL * (K - 1);
    // -- wake test: a partner outside the wake boundary does not count --
    const int m = TAB7 != nullptr ? nint_code(TAB7[0]) : 0;
    // Only the local h is cleared; the pair stays in the block and the wake test is made anew at
    // the next call.
    if (m >= 2 && std::fabs(b3 / D) > CRVINT(std::fabs(b2 / D), TAB7 + 1, m)) h = 0;
    double CF[32] = {};
    const int n4 = std::min(N4, 32), n = nint_code(row[2]);
    const long long tsize = static_cast<long long>(N3) * N4;
    if (h == 0) {
        // Without a partner the coefficients come from a single point of the first table, numbered
        // in word 3 of the row and held within 1..N3.
        const int Lp = std::max(1, std::min(n, N3));
        for (int j = 1; j <= n4; ++j) CF[j - 1] = TAB2[(j - 1LL) * N3 + Lp - 1];
    } else {
        double Q = b2 / D;
        const double Y = std::fabs(b3 / D);
        // When the diameters differ, tables go by size and not by position: the larger riser uses
        // h = 1, the smaller h = 2, and Q changes sign with an exchange. D = 0.2, b5 = 0.5, h = 1
        // and b2 = 1 give h = 2 and Q = -5.
        if (row[0] > 1.1) {
            if (D < b5 && h == 1) {
                h = 2;
                Q = -Q;
            } else if (D >= b5 && h == 2) {
                h = 1;
                Q = -Q;
            }
        }
        // A row K owns two consecutive tables: K = 3 and h = 2 give table 6, held to at most N5.
        const int table = std::min(h + 2 * (K - 1), std::max(N5, 1));
        Load05b(Q, Y, CF, TAB2 + (table - 1) * tsize, N3, n4); // the tables are stored N3 points a column
    }
    // The tables are entered with the absolute cross distance, so the partner's side returns
    // through the sign of this steady term.
    const double CF6s = b3 < 0.0 ? -CF[5] : CF[5];
    double* pw = blk + 10 * J; // point words 10 J + 1 onward
    if (VIVDRAG > 0.001) {
        Load05_VivDrag(CF[2], CF[3], VIVDRAG, D, VCR, pw[4], DT);
        Load05_LiftSign(0.0, pw, VCR, AMP);
    }
    // Phases are summed step by step, so a change of VN alters their rate without a jump. VN = 1,
    // DT = 0.1, D = 0.5 and CF[3] = 0.4 add about 0.503.
    const double dP = kTwoPiS * VN * DT / D;
    pw[2] += dP * CF[3];
    pw[3] += dP * CF[6];
    const double q = kFixedRho * D * VN * VN;
    FIN = (CF[2] + kSqrt2S * CF[4] * std::sin(pw[2])) * q;
    FCR = (AMP * kSqrt2S * CF[7] * std::sin(pw[3]) + CF6s) * q;
    if (IDAMP == 2) {
        // a zero divisor leaves that damping term out
        const double w = kTwoPiS * VN / D;
        const double din = w * AODIL * CF[3], dcr = w * AODCF * CF[6];
        if (din != 0.0) FIN -= kSqrt2S * CF[4] * kFixedRho * VN * VN * VIN / din;
        if (dcr != 0.0) FCR -= kSqrt2S * CF[7] * kFixedRho * VN * VN * VCR / dcr;
    }
}

// MODE 2 fills F with a complete member force, any other mode fills KIN with the water motion, and
// the one not asked for stays zero. The list {1} makes R itself the single record of the call.
void Lad05L(double TIME, const double* R, int TYPE, int MODE, const double* X, const double* VS,
            const double* AS, double* H, const double* T, const double* V, double* F, double* KIN, int LTO,
            int& IERR) {
    std::fill(F, F + 3, 0.0);
    std::fill(KIN, KIN + 6, 0.0);
    const int one[1] = {1};
    int e = 0;
    if (MODE == 2) {
        switch (TYPE) {
        case 1:
            LOAD01(TIME, R, one, 1, X, VS, AS, H, T, V, F, LTO, e);
            break;
        case 2:
            LOAD02(TIME, R, one, 1, X, VS, AS, H, T, V, F, LTO, e);
            break;
        case 4:
            LOAD04(TIME, R, one, 1, X, VS, AS, H, T, V, F, LTO, e);
            break;
        case 8:
            LOAD08(TIME, R, X, VS, AS, H, T, V, F, LTO, e);
            break;
        default:
            break;
        }
    } else if (TYPE != 7) {
        WaveKin00(TYPE, TIME, R, one, 1, X, KIN, H, V, 0, 1, nullptr, LTO, e);
    }
    if (e != 0) {
        error_in(LTO, "Lad05L");
        --IERR;
    }
}

// An unpaired element takes the whole force from the first other wave record and returns; if there
// is none, it goes on to Load05a like a paired one. There the result is the table force plus the
// inertia FI. VS may come back with its slow part removed.
void LOAD05(double TIME, const double* WALOPR, const int* LIST, int NLIST, const double* X, double* VS,
            const double* AS, double* H, const double* T, const double* C, double* F, int IEL, int J, int LTO,
            int& IERR) {
    auto fail = [&] {
        error_in(LTO, "LOAD05");
        --IERR;
    };
    const double* R = WALOPR;
    std::fill(F, F + 3, 0.0);
    H[8] = 0.0;
    H[9] = -1.0e6;
    H[11] = R[2];
    if (X[2] < R[5] - R[6]) return; // below the sea bed (a point on the bed is in the water)
    double V[3] = {C[0], C[1], C[2]};
    // -- the special data of the Qirel record --
    const double* S = R + (LOASPC(R) - 1);
    const int N3 = nint_code(S[14]), N4 = nint_code(S[15]), N5 = nint_code(S[16]), N7 = nint_code(S[18]);
    const double cdamp = S[17];
    double* blocks = const_cast<double*>(S) + nint_code(S[3]) - 1; // the blocks are the record's state
    const double* TAB2 = S + nint_code(S[2]) - 1;
    const double* TAB6 = S + nint_code(S[6]) - 1;
    const double* TAB7 = S + nint_code(S[7]) - 1;
    const int h = nint_code(blocks[kBlock * (IEL - 1LL)]);
    const int MODE = h > 0 ? 1 : 2;
    const double D = H[0], Cm = H[2], rho = H[5];
    double FI[3] = {0.0, 0.0, 0.0};
    int e = 0;
    // -- the other records: the whole Morison force (no partner) or the velocity and inertia --
    for (int k = 0; k < NLIST; ++k) {
        const double* r = WALOPR + (LIST[k] - 1);
        const int t = nint_code(r[0]);
        if (t > 1000 || t == 5) continue;
        double kin[6];
        Lad05L(TIME, r, t, MODE, X, VS, AS, H, T, V, F, kin, LTO, e);
        if (e != 0) return fail();
        if (MODE == 2) return;
        std::copy(kin, kin + 6, H + 12);
        // V went in as the current and comes back with the wave velocity added, so the next record
        // builds on it.
        std::copy(kin, kin + 3, V);
        double ua[6] = {0.0, 0.0, 0.0, kin[3], kin[4], kin[5]}, w[3];
        VECTRA(T, ua + 3, w, 3, 3, 1, 1, LTO, e);
        const double zero[3] = {0.0, 0.0, 0.0};
        if (e == 0) LOA_1003(TIME, ua, zero, zero, D, 0.0, Cm, rho, T, FI, LTO, e);
        if (e != 0) return fail();
    }
    if (H[18] > static_cast<double>(0.001f))
        Load05_Filt(IEL, J, blocks + kBlock * (IEL - 1LL), H[18], H[22], TIME, V, VS);
    // -- local fluid velocity and the surface --
    double v[3] = {V[0], V[1], V[2]}, w[3];
    VECTRA(T, v, w, 3, 3, 1, 1, LTO, e);
    if (e != 0) return fail();
    // The surface is evaluated in a frame carried along by the current: with C[0] = 1 and TIME =
    // 10 a point at x = 50 is looked up at 40.
    double P[4] = {X[0] - C[0] * TIME, X[1] - C[1] * TIME, X[2] - C[2] * TIME, H[6]};
    double eta = 0.0;
    for (int k = 0; k < NLIST; ++k) {
        const double* r = WALOPR + (LIST[k] - 1);
        if (nint_code(r[0]) <= 1000) eta += SEALEV(TIME, r, P, LTO, e);
    }
    if (e != 0) return fail();
    const double d = X[2] - (R[5] + eta);
    H[9] = d;
    H[10] = eta;
    if (d >= 0.0) {
        H[8] = 1.0;
        return;
    }
    double u[3] = {VS[0], VS[1], VS[2]};
    VECTRA(T, u, w, 3, 3, 1, 1, LTO, e);
    if (e != 0) return fail();
    const double Vn = std::sqrt(v[1] * v[1] + v[2] * v[2]);
    if (Vn < static_cast<double>(1e-9f)) return;
    const double th = std::atan2(v[2], v[1]), c = std::cos(th), s = std::sin(th);
    // Splits the structure's velocity along and across the normal flow. v[1] = 3 and v[2] = 4 give
    // c = 0.6 and s = 0.8; u = (0, 1, 0) then gives VIN = 0.6 and VCR = -0.8.
    const double VIN = c * u[1] + s * u[2], VCR = c * u[2] - s * u[1];
    double FIN = 0.0, FCR = 0.0;
    const QirelTables tables{
        .N3 = N3, .N4 = N4, .N5 = N5, .TAB2 = TAB2, .N7 = N7, .TAB6 = TAB6, .TAB7 = TAB7};
    const QirelSwitches switches{
        .IDAMP = nint_code(H[19]), .AODCF = H[20], .AODIL = H[21], .DT = H[22], .VIVDRAG = H[23]};
    Load05a(IEL, J, blocks, tables, switches, D, QirelFlow{.VN = Vn, .VIN = VIN, .VCR = VCR}, FIN, FCR);
    // Linear damping applies for switches 0 and 1; with 2 Load05a has already put in its own, and
    // adding both would damp twice.
    if (nint_code(H[19]) <= 1) {
        const double Y = cdamp * rho * D * Vn;
        FIN -= Y * VIN;
        FCR -= Y * VCR;
    }
    double f[3] = {0.0, c * FIN - s * FCR, s * FIN + c * FCR};
    // The forces go back to global axes first; FI is added afterwards, untouched by this turn.
    VECTRA(T, f, w, 3, 3, 1, 2, LTO, e);
    if (e != 0) return fail();
    for (int i = 0; i < 3; ++i) F[i] = f[i] + FI[i];
}

} // namespace zerin
