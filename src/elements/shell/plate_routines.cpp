#include "elements/shell/plate_routines.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/kernels.hpp"
#include "common/transformations.hpp"
#include "elements/shell/plate_membrane.hpp"
#include "model/temperature_curves.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "solver/assembly.hpp"

namespace zerin {

namespace {

using I32 = std::int32_t;

// Single-precision constants of the plate, carried in double precision.
constexpr double kTiny = static_cast<double>(1.0e-20f);     // a diagonal below it has no stiffness
constexpr double kHuge = static_cast<double>(1.0e35f);      // reference stiffness when none has any
constexpr double kDrill = static_cast<double>(1.0e-6f);     // coupled z-translation stiffness factor
constexpr double kRotCap = static_cast<double>(1.0e-4f);    // cap of t^2/12 for the rotations
constexpr double kYieldCut = 9.999999747378752e-05;         // stiffness factor of a yielded plate
constexpr double kTempWord = static_cast<double>(1.0e-10f); // a temperature word that counts
constexpr double kTempStep = static_cast<double>(1.0e-5f);  // a temperature change that loads
constexpr int kZdof[4] = {3, 9, 15, 21};                    // global z translations of the nodes

// Material and section values of the element.
struct Props {
    int m = 0, g = 0;
    double E = 0.0, nu = 0.0, fy = 0.0, alpha = 0.0, t = 0.0;
};

Props props(int IEL, const PlateArrays& A) {
    Props p;
    p.m = A.MELMAT(IEL);
    p.g = A.MELGEO(IEL);
    const double* mat = view_span(A.TMAPA, std::int64_t{A.MXMAPR} * (p.m - 1) + 1, 5);
    p.E = mat[0];
    p.nu = mat[1];
    p.fy = mat[2];
    p.alpha = mat[4];
    p.t = A.TGEPA(std::int64_t{A.MXGEPR} * (p.g - 1) + 1);
    return p;
}

double temperature(int IEL, const PlateArrays& A) {
    return A.TEMPT(std::int64_t{A.MXTPEL} * (IEL - 1) + 1);
}

// Temperature reduction factor of WORD ("EMOD" or "YIELD") at T; IERR set by the curves.
double reduce(const char* WORD, double T, const Props& p, const PlateArrays& A, int LPU, int& IERR) {
    return TMPRED(WORD, T, p.m, A.MXTHPR, A.MXDPPR, A.MATDEP.data(), A.TMPDEP.data(), LPU, IERR);
}

// Plane-stress elasticity matrix (3 x 3, by columns).
void plane_stress(double E, double nu, double* D) {
    const double c = E / (1.0 - nu * nu);
    std::fill(D, D + 9, 0.0);
    D[0] = D[4] = c;
    D[1] = D[3] = nu * c;
    D[8] = (1.0 - nu) * c / 2.0;
}

// Local x, y of the nodes from XL (3 x 4).
void local_xy(const double* XL, double* X, double* Y) {
    for (int i = 0; i < 4; ++i) {
        X[i] = XL[3 * i];
        Y[i] = XL[3 * i + 1];
    }
}

// Flat local system shared by PLATR1 and PLATR2: R, XL and the eccentricity offset of each node
// (D, 3 x 4). False after a failure (IERR -1, reported).
bool frame(int IEL, const PlateArrays& A, double* R, double* XL, double* D, int LPU, int& IERR) {
    const int first = A.MPMNPC(IEL);
    double P[12];
    for (int i = 0; i < 4; ++i) {
        const int n = A.MNPC(first + i);
        const double* c = view_span(A.TCOORD, 3LL * (n - 1) + 1, 3);
        const int k = A.MELECC ? A.MELECC(first + i) : 0;
        double* d = D + 3 * i;
        d[0] = d[1] = d[2] = 0.0;
        if (k > 0) { // the offset read back from the skew matrix of the eccentricity
            const double* s = view_span(A.ECC, 9LL * (k - 1) + 1, 9);
            d[0] = s[7];
            d[1] = s[2];
            d[2] = s[3];
        }
        for (int j = 0; j < 3; ++j) P[3 * i + j] = c[j] + d[j];
    }
    // -- offsets from node 3; normal along (P4 - P3) x (P2 - P3) --
    double off[12], nrm[3];
    for (int j = 0; j < 3; ++j) {
        off[j] = P[j] - P[6 + j];
        off[3 + j] = P[3 + j] - P[6 + j];
        off[6 + j] = 0.0;
        off[9 + j] = P[9 + j] - P[6 + j];
    }
    const double* a = off + 3;
    const double* b = off + 9;
    nrm[0] = b[1] * a[2] - b[2] * a[1];
    nrm[1] = b[2] * a[0] - b[0] * a[2];
    nrm[2] = b[0] * a[1] - b[1] * a[0];
    const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    const double lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    const double ln = std::sqrt(nrm[0] * nrm[0] + nrm[1] * nrm[1] + nrm[2] * nrm[2]);
    // Nodes 2, 3 and 4 on one line leave no plane: the local y axis would be a division by zero.
    if (lb > 0.0 && !(ln > 1.0e-10 * la * lb)) {
        unit_write(LPU, "*** ERROR IN PLATR1 ***");
        unit_write(LPU, "     Nodes 2, 3 and 4 of element" + ed::I(IEL, 8) + " lie on one line");
        IERR = -1;
        return false;
    }
    const double zero[3] = {};
    int e = 0;
    NODTRA(zero, b, nrm, R, 0, LPU, e);
    if (e != 0) {
        IERR = -1;
        return false;
    }
    double w[3];
    for (int i = 0; i < 4; ++i) {
        double v[3] = {off[3 * i], off[3 * i + 1], off[3 * i + 2]};
        VECTRA(R, v, w, 3, 3, 1, 1, LPU, e);
        if (e != 0) {
            IERR = -1;
            return false;
        }
        std::copy_n(v, 3, XL + 3 * i);
    }
    return true;
}

// Rows of T (NR x 24) for the first NR / 4 local axes of every node: R rows in the translation
// columns, R S(d) in the rotation columns.
void fill_transformation(const double* R, const double* D, int NR, double* T) {
    const int na = NR / 4;
    std::fill(T, T + NR * 24, 0.0);
    for (int i = 0; i < 4; ++i) {
        const double* d = D + 3 * i;
        // S(d) by columns: rows (0, dz, -dy), (-dz, 0, dx), (dy, -dx, 0)
        const double S[9] = {0.0, -d[2], d[1], d[2], 0.0, -d[0], -d[1], d[0], 0.0};
        for (int r = 0; r < na; ++r) {
            const int row = na * i + r;
            for (int j = 0; j < 3; ++j) {
                T[row + NR * (6 * i + j)] = R[r + 3 * j];
                double rs = 0.0;
                for (int k = 0; k < 3; ++k) rs += R[r + 3 * k] * S[k + 3 * j];
                T[row + NR * (6 * i + 3 + j)] = rs;
            }
        }
    }
}

// EK (24 x 24) := T' K T with T 8 x 24.
void congruent(const double* T, const double* K, double* EK) {
    double kt[8 * 24];
    for (int j = 0; j < 24; ++j)
        for (int i = 0; i < 8; ++i) {
            double s = 0.0;
            for (int k = 0; k < 8; ++k) s += K[i + 8 * k] * T[k + 8 * j];
            kt[i + 8 * j] = s;
        }
    for (int j = 0; j < 24; ++j)
        for (int i = 0; i < 24; ++i) {
            double s = 0.0;
            for (int k = 0; k < 8; ++k) s += T[k + 8 * i] * kt[k + 8 * j];
            EK[i + 24 * j] = s;
        }
}

// Y (NC) := M' X with M NR x NC.
void transpose_times(const double* M, const double* X, int NR, int NC, double* Y) {
    for (int j = 0; j < NC; ++j) {
        double s = 0.0;
        for (int i = 0; i < NR; ++i) s += M[i + NR * j] * X[i];
        Y[j] = s;
    }
}

// Spreads the 12 staging words (three per node) of an element vector to 24 (six per node).
void spread(double* V) {
    for (int i = 3; i >= 0; --i) {
        const double w[3] = {V[3 * i], V[3 * i + 1], V[3 * i + 2]};
        std::fill(V + 6 * i, V + 6 * i + 6, 0.0);
        std::copy_n(w, 3, V + 6 * i);
    }
}

double* element_vector(const Ref1<double>& V, const PlateArrays& A, int IEL) {
    return view_span(V, A.MPEVEC(IEL), 24);
}

// Stresses of the five stress points (15) from UL and the utilisation of each (5).
struct StressState {
    double sig[15] = {};
    double u[5] = {};
    double E = 0.0, fy = 0.0;
    int skipped = 0;
};

// Elastic stiffness at the element's temperature and the stresses of UL with their utilisations.
// IERR set by a failed reduction or QUAD31 (which stop it).
void stress_state(int IEL, const PlateArrays& A, const double* XL, double* K, StressState& s, int LPU,
                  int& IERR) {
    const Props p = props(IEL, A);
    const double T0 = temperature(IEL, A);
    int e = 0;
    const double fE = reduce("EMOD", T0, p, A, LPU, e);
    if (e == 0) {
        const double fY = reduce("YIELD", T0, p, A, LPU, e);
        s.fy = p.fy * fY;
    }
    // A failed reduction stops here: a later status must not hide it.
    if (e != 0) {
        IERR = e;
        return;
    }
    s.E = p.E * fE;
    double D[9], X[4], Y[4], H[32], KI[16], S[120], SI[60];
    const double TH[4] = {p.t, p.t, p.t, p.t};
    plane_stress(s.E, p.nu, D);
    local_xy(XL, X, Y);
    QUAD31(D, X, Y, TH, IEL, LPU, K, H, KI, IERR);
    if (IERR != 0) return;
    QUADSM(H, KI, D, X, Y, S, SI, s.skipped);
    const double* ul = view_span(A.UL, 12LL * (IEL - 1) + 1, 8);
    for (int r = 0; r < 15; ++r) {
        double v = 0.0;
        for (int j = 0; j < 8; ++j) v += S[r + 15 * j] * ul[j];
        s.sig[r] = v;
    }
    const double sT = s.E * p.alpha * T0 / (1.0 - p.nu);
    for (int q = 0; q < 5; ++q) {
        const double sx = s.sig[3 * q] - sT, sy = s.sig[3 * q + 1] - sT, txy = s.sig[3 * q + 2];
        const double v = std::sqrt(sx * sx + sy * sy + 3.0 * txy * txy);
        // a yield stress reduced to nothing leaves no capacity: fully used, not 0/0
        s.u[q] = s.fy > 0.0 ? v / s.fy : 1.0e30;
    }
}

void skipped_points(std::string_view ROUTINE, int IEL, int N, int LPU, int& IERR) {
    unit_write(LPU, "*** ERROR IN " + std::string(ROUTINE) + " ***");
    unit_write(LPU,
               "     Element" + ed::I(IEL, 8) + ": Jacobian near zero at" + ed::I(N, 2) + " stress points");
    IERR = -1;
}

} // namespace

// -- local system, transformations, pressure --

void PLATR1(int IEL, const PlateArrays& A, double* R, double* XL, double* T, int LPU, int& IERR) {
    std::fill(T, T + 8 * 24, 0.0);
    double D[12];
    if (!frame(IEL, A, R, XL, D, LPU, IERR)) return;
    fill_transformation(R, D, 8, T);
}

void PLATR2(int IEL, const PlateArrays& A, double* R, double* XL, double* T3, int LPU, int& IERR) {
    std::fill(T3, T3 + 12 * 24, 0.0);
    double D[12];
    if (!frame(IEL, A, R, XL, D, LPU, IERR)) return;
    fill_transformation(R, D, 12, T3);
}

void PLTRNS(int IEL, PlateArrays& A, double* DQL12, const double* R, const double* XL, int LPU, int& IERR) {
    const double x1 = XL[0], y1 = XL[1], x2 = XL[3], y2 = XL[4], x4 = XL[9], y4 = XL[10];
    const double area = 0.5 * (std::fabs(x1 * y2 - x2 * y1) + std::fabs(x4 * y1 - x1 * y4));
    std::fill(DQL12, DQL12 + 12, 0.0);
    double* dl = view_span(A.DLOADI, 6LL * (IEL - 1) + 1, 6);
    const double p = (dl[0] + dl[1] + dl[2] + dl[3]) / 4.0;
    double f[3] = {0.0, 0.0, area * p / 4.0}, w[3];
    int e = 0;
    VECTRA(R, f, w, 3, 3, 1, 2, LPU, e);
    if (e != 0) {
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN PLTRNS ***");
        unit_write(LPU, "      Pressure on element" + ed::I(IEL, 8) + " not turned into nodal loads:");
        unit_write(LPU, "      the transformation to global axes failed");
        --IERR;
        return;
    }
    const int first = A.MPMNPC(IEL);
    for (int i = 0; i < 4; ++i) {
        double* c = view_span(A.CLOADI, 6LL * (A.MNPC(first + i) - 1) + 1, 3);
        for (int j = 0; j < 3; ++j) c[j] += f[j];
    }
    std::fill(dl, dl + 6, 0.0);
}

// -- material state --

void PLATKE(int IEL, const PlateArrays& A, const double* XL, double* K, double* H, double* KIINV, int LPU,
            int& IERR) {
    const Props p = props(IEL, A);
    int e = 0;
    const double fE = reduce("EMOD", temperature(IEL, A), p, A, LPU, e);
    if (e != 0) {
        IERR = e;
        return;
    }
    double D[9], X[4], Y[4];
    const double TH[4] = {p.t, p.t, p.t, p.t};
    plane_stress(p.E * fE, p.nu, D);
    local_xy(XL, X, Y);
    QUAD31(D, X, Y, TH, IEL, LPU, K, H, KIINV, IERR);
}

void PLATKY(int IEL, const PlateArrays& A, double* K, int& IYIELD, int LPU, int& IERR) {
    IYIELD = 0;
    double R[9], XL[12], T[8 * 24];
    PLATR1(IEL, A, R, XL, T, LPU, IERR);
    if (IERR != 0) return;
    StressState s;
    stress_state(IEL, A, XL, K, s, LPU, IERR);
    if (IERR != 0) return;
    for (const double u : s.u)
        if (u >= 1.0) IYIELD = 1;
    if (IYIELD == 1)
        for (int i = 0; i < 64; ++i) K[i] *= kYieldCut;
    // the count of skipped points is a failure, not a positive status that callers would miss
    if (s.skipped > 0) skipped_points("PLATKY", IEL, s.skipped, LPU, IERR);
}

void PLAT1D(int IEL, const PlateArrays& A, const double* XL, const double* H, double* DQL12, int MODE,
            int IYIELD, int LPU, int& IERR) {
    const Props p = props(IEL, A);
    const double T0 = temperature(IEL, A);
    int e = 0;
    const double E0 = p.E * reduce("EMOD", T0, p, A, LPU, e);
    const double fy0 = e == 0 ? p.fy * reduce("YIELD", T0, p, A, LPU, e) : 0.0;
    if (e != 0) {
        IERR = e;
        return;
    }
    const double dT = A.TEMPI(std::int64_t{A.MXTPEL} * (IEL - 1) + 1);
    if (std::fabs(dT) < kTempStep) return;
    const double T1 = T0 + dT;
    const double E1 = p.E * reduce("EMOD", T1, p, A, LPU, e);
    const double fy1 = e == 0 ? p.fy * reduce("YIELD", T1, p, A, LPU, e) : 0.0;
    if (e != 0) {
        IERR = e;
        return;
    }
    const bool scale = MODE == 0 && std::fabs(dT) > kTempWord;
    // A property reduced to nothing at T0 has no relative change: the loads would be infinite.
    if (scale && ((IYIELD != 1 && !(E0 > 0.0)) || (IYIELD == 1 && !(fy0 > 0.0)))) {
        unit_write(LPU, "*** ERROR IN PLAT1D ***");
        unit_write(LPU, std::string(IYIELD == 1 ? "     Yield stress" : "     Modulus") + " of element" +
                            ed::I(IEL, 8) + " reduced to zero at temperature" + ed::E(T0, 12, 4));
        IERR = -1;
        return;
    }
    double s = 0.0;
    if (IYIELD != 1) {
        double D[9], X[4], Y[4], eps[12] = {}, F[8], FI[4];
        const double TH[4] = {p.t, p.t, p.t, p.t};
        plane_stress(E0, p.nu, D);
        local_xy(XL, X, Y);
        for (int i = 0; i < 4; ++i) eps[3 * i] = eps[3 * i + 1] = p.alpha * dT;
        QUADTL(H, D, X, Y, eps, TH, F, FI);
        for (int i = 0; i < 4; ++i) {
            DQL12[3 * i] += F[2 * i];
            DQL12[3 * i + 1] += F[2 * i + 1];
        }
        if (scale) s = (E1 - E0) / E0;
    } else if (scale) {
        s = (fy1 - fy0) / fy0;
    }
    if (s == 0.0) return;
    const double* tfle = element_vector(A.TFLE, A, IEL);
    for (int i = 0; i < 4; ++i) {
        DQL12[3 * i] -= s * tfle[6 * i];
        DQL12[3 * i + 1] -= s * tfle[6 * i + 1];
    }
}

// -- instruction routines --

void PLAT01(int IEL, PlateArrays& A, int MODE, double* EK, int& NDOF, int LPU, int& IERR) {
    NDOF = 24;
    std::fill(EK, EK + 576, 0.0);
    double R[9], XL[12], T[8 * 24], K[64], H[32], KI[16];
    PLATR1(IEL, A, R, XL, T, LPU, IERR);
    if (IERR != 0) return;
    std::copy_n(R, 9, view_span(A.TROT, 9LL * (IEL - 1) + 1, 9));
    PLATKE(IEL, A, XL, K, H, KI, LPU, IERR);
    if (IERR != 0) return;
    int iyield = 0;
    PLATKY(IEL, A, K, iyield, LPU, IERR);
    if (IERR != 0) return;
    double* dql = element_vector(A.DQL, A, IEL);
    PLTRNS(IEL, A, dql, R, XL, LPU, IERR);
    const double* tempi = view_span(A.TEMPI, std::int64_t{A.MXTPEL} * (IEL - 1) + 1, std::min(A.MXTPEL, 3));
    bool thermal = false;
    for (int i = 0; i < std::min(A.MXTPEL, 3); ++i) thermal = thermal || std::fabs(tempi[i]) > kTempWord;
    // The step's temperature change loads the step once, at its predictor: an iteration that forms
    // the stiffness again balances the internal forces against the loads already applied (its own
    // staging was cleared), and a thermal load added again would stretch a free plate twice.
    if (thermal && MODE == 0) {
        PLAT1D(IEL, A, XL, H, dql, MODE, iyield, LPU, IERR);
        if (IERR != 0) return;
    }
    std::copy_n(K, 64, view_span(A.ESKEL, A.MPESEL(IEL), 64));
    congruent(T, K, EK);
    spread(dql);
}

void PLAT02(int IEL, PlateArrays& A, double* EK, int& NDOF, int LPU, int& IERR) {
    NDOF = 24;
    std::fill(EK, EK + 576, 0.0);
    double R[9], XL[12], T[8 * 24];
    PLATR1(IEL, A, R, XL, T, LPU, IERR);
    if (IERR != 0) return;
    double* dql = element_vector(A.DQL, A, IEL);
    PLTRNS(IEL, A, dql, R, XL, LPU, IERR);
    // The stored vector has six words per node: all of it goes, not only the twelve staging words,
    // or half an initial load would be taken off the next full increment.
    std::fill(dql, dql + 24, 0.0);
    congruent(T, view_span(A.ESKEL, A.MPESEL(IEL), 64), EK);
}

void PLAT03(int, PlateArrays&, int, int&) {}

void PLAT04(int, PlateArrays&, int, int&) {}

void PLAT05(int IEL, PlateArrays& A, int LPU, int& IERR) {
    const int first = A.MPMNPC(IEL);
    double d[24];
    for (int i = 0; i < 4; ++i)
        std::copy_n(view_span(A.DU, 6LL * (A.MNPC(first + i) - 1) + 1, 6), 6, d + 6 * i);
    double R[9], XL[12], T[8 * 24];
    PLATR1(IEL, A, R, XL, T, LPU, IERR);
    if (IERR != 0) return;
    double* dul = view_span(A.DUL, 12LL * (IEL - 1) + 1, 8);
    for (int i = 0; i < 8; ++i) {
        double s = 0.0;
        for (int j = 0; j < 24; ++j) s += T[i + 8 * j] * d[j];
        dul[i] = s;
    }
    const double* K = view_span(A.ESKEL, A.MPESEL(IEL), 64);
    const double* dql = element_vector(A.DQL, A, IEL);
    double* tdfle = element_vector(A.TDFLE, A, IEL);
    for (int i = 0; i < 4; ++i) {
        double f[2] = {};
        for (int r = 0; r < 2; ++r)
            for (int j = 0; j < 8; ++j) f[r] += K[(2 * i + r) + 8 * j] * dul[j];
        tdfle[3 * i] = f[0] - dql[6 * i];
        tdfle[3 * i + 1] = f[1] - dql[6 * i + 1];
        tdfle[3 * i + 2] = 0.0;
    }
    double T3[12 * 24];
    int e = 0;
    PLATR2(IEL, A, R, XL, T3, LPU, e);
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN PLAT05 ***");
        --IERR;
    } else {
        double g[24];
        transpose_times(T3, tdfle, 12, 24, g);
        for (int i = 0; i < 4; ++i) {
            double* r = view_span(A.DREAC, 6LL * (A.MNPC(first + i) - 1) + 1, 6);
            for (int j = 0; j < 6; ++j) r[j] += g[6 * i + j];
        }
    }
    spread(tdfle);
}

void PLAT06(int IEL, PlateArrays& A, int& IYIELD, int LPU, int& IERR) {
    IYIELD = 0;
    double R[9], XL[12], T[8 * 24], K[64];
    PLATR1(IEL, A, R, XL, T, LPU, IERR);
    if (IERR != 0) return;
    StressState s;
    stress_state(IEL, A, XL, K, s, LPU, IERR);
    if (IERR != 0) return;
    double* hist = view_span(A.ELHIST, A.MPELHI(IEL), 5);
    double* relpa = view_span(A.RELPA, std::int64_t{A.MXELRE} * (IEL - 1) + 1, 12);
    bool was = false, now = false;
    for (int j = 0; j < 5; ++j) {
        was = was || hist[j] >= 1.0;
        now = now || s.u[j] >= 1.0;
        hist[j] = s.u[j];
        relpa[7 + j] = std::min(s.u[j], 1.0) - 1.0;
    }
    relpa[3] = s.E;
    relpa[5] = s.fy;
    IYIELD = !was && now ? 1 : 0;
    if (s.skipped > 0) skipped_points("PLAT06", IEL, s.skipped, LPU, IERR);
}

void PLAT07(int IEL, PlateArrays& A, int LPU, int& IERR) {
    double R[9], XL[12], T3[12 * 24], g[24] = {};
    int e = 0;
    PLATR2(IEL, A, R, XL, T3, LPU, e);
    if (e != 0) {
        IERR += e;
        return;
    }
    transpose_times(T3, element_vector(A.DQL, A, IEL), 12, 24, g);
    int iwork[24];
    ADDEV(g, A.TTCC.data(), A.MPAR.data(), A.MADOF.data(), A.MEQN.data(), A.MPMNPC.data(), A.MNPC.data(),
          A.MPMCEQ.data(), A.MMCEQ.data(), IEL, 24, LPU, A.DR.data(), iwork, IERR);
}

void PLAT08(int IEL, PlateArrays& A, const double* LOC, double* GLOB, int LPU, int& IERR) {
    double R[9], XL[12], T3[12 * 24];
    PLATR2(IEL, A, R, XL, T3, LPU, IERR);
    if (IERR != 0) return;
    transpose_times(T3, LOC, 12, 24, GLOB);
}

void PLAT09(int, PlateArrays&, int, int&) {}

void PLATDR(int IEL, double* EK, const std::int32_t* MELGEO, int MXGEPR, const double* TCRGEO) {
    auto ek = [EK](int i, int j) -> double& { return EK[(i - 1) + 24 * (j - 1)]; };
    double c = kHuge;
    bool any = false;
    for (int i = 1; i <= 24; ++i)
        if (ek(i, i) > kTiny && (!any || ek(i, i) < c)) {
            c = ek(i, i);
            any = true;
        }
    const double f = c * kDrill;
    // -- z translations of a plate in the x-y plane: coupled so that a rigid z motion stays free --
    for (const int d : kZdof) {
        if (!(ek(d, d) < kTiny)) continue;
        ek(d, d) = f;
        for (const int o : kZdof)
            if (o != d) ek(d, o) = -f / 3.0;
    }
    // -- every other diagonal without stiffness --
    const double t = TCRGEO[std::int64_t{MXGEPR} * (MELGEO[IEL - 1] - 1)];
    const double add = c * std::min(t * t / 12.0, kRotCap);
    for (int i = 1; i <= 24; ++i)
        if (ek(i, i) < kTiny) ek(i, i) += add;
}

} // namespace zerin
