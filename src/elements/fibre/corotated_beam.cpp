#include "elements/fibre/corotated_beam.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/nearest_integer.hpp"
#include "common/vec3.hpp"
#include "elements/fibre/bar_capacity.hpp"
#include "elements/fibre/beam_record.hpp"
#include "elements/fibre/fibre_trace.hpp"
#include "elements/fibre/material_points.hpp"
#include "elements/transform/element_transforms.hpp"
#include "model/temperature_curves.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// 3 x 3 matrices by columns: M(i, j) = M[i + 3 j], 0-based.
double m3(const double* M, int i, int j) {
    return M[i + 3 * j];
}

std::vector<double> vec(const double* V, int N) {
    return std::vector<double>(V, V + N);
}

TraceItem mat(const char* NAME, const double* M, int R, int C) {
    return TraceItem{NAME, vec(M, R * C), R, C};
}

// Eccentricity matrix of offset e (E theta = theta x e), by columns.
void ecc_matrix(const double* e, double* E) {
    const double v[9] = {0.0, -e[2], e[1], e[2], 0.0, -e[0], -e[1], e[0], 0.0};
    std::copy(v, v + 9, E);
}

// Scales V to unit length; false when its length is below TINY (no direction) or no number.
bool normalise(double* v, double TINY = 0.0) {
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(n > TINY) || !std::isfinite(n)) return false;
    for (int i = 0; i < 3; ++i) v[i] /= n;
    return true;
}

// End point of a member end: the node's position XU - EIN + UT (XU the initial end point, holding
// the initial offset EIN) and the offset turned with the node, ED = EIN TNOD.
void end_point(const double* EIN, const double* TNOD, const double* XU, const double* UT, double* ED,
               double* P) {
    for (int j = 0; j < 3; ++j) {
        ED[j] = 0.0;
        for (int i = 0; i < 3; ++i) ED[j] += EIN[i] * m3(TNOD, i, j);
        P[j] = XU[j] - EIN[j] + UT[j] + ED[j];
    }
}

} // namespace

void LNOROT(int IPRINT, int LPU, const double* TC0, const double* TC0N, const double* TNOD, double* ROT,
            int& IERR) {
    IERR = 0;
    trace_enter(IPRINT, LPU, "LNOROT",
                {mat("TC0", TC0, 3, 3), mat("TC0N", TC0N, 3, 3), mat("TNOD", TNOD, 3, 3)});
    // R = T0 TNOD TC0N'
    double A[9] = {}, R[9] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) A[i + 3 * j] += m3(TC0, i, k) * m3(TNOD, k, j);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) R[i + 3 * j] += A[i + 3 * k] * m3(TC0N, j, k);
    // Rounding can put the cosine just outside [-1, 1]: clamp it so that a half turn gives pi.
    const double c = std::clamp((m3(R, 0, 0) + m3(R, 1, 1) + m3(R, 2, 2) - 1.0) / 2.0, -1.0, 1.0);
    const double th = c < 1.0 ? std::acos(c) : 0.0;
    const double sn = std::sin(th);
    const double f = sn == 0.0 ? 0.5 : th / (2.0 * sn);
    ROT[0] = f * (m3(R, 1, 2) - m3(R, 2, 1));
    ROT[1] = f * (m3(R, 2, 0) - m3(R, 0, 2));
    ROT[2] = f * (m3(R, 0, 1) - m3(R, 1, 0));
    trace_leave(IPRINT, LPU, "LNOROT", {{"ROT", vec(ROT, 3)}});
}

void BECO3D(int IPRINT, int LPU, double AL, const double* ECCIN1, const double* ECCIN2, const double* TC0,
            const double* TNOD1, const double* TNOD2, const double* XU1, const double* XU2, const double* UT1,
            const double* UT2, int* IECC, double* ECCD1, double* ECCD2, double* ELDISP, double* TC0N,
            int& IERR) {
    IERR = 0;
    auto inputs = [&] {
        return std::vector<TraceItem>{
            {"AL", {AL}},          {"ECCIN1", vec(ECCIN1, 3)}, {"ECCIN2", vec(ECCIN2, 3)},
            mat("TC0", TC0, 3, 3), mat("TNOD1", TNOD1, 3, 3),  mat("TNOD2", TNOD2, 3, 3),
            {"XU1", vec(XU1, 3)},  {"XU2", vec(XU2, 3)},       {"UT1", vec(UT1, 6)},
            {"UT2", vec(UT2, 6)}};
    };
    trace_enter(IPRINT, LPU, "BECO3D", IPRINT > 3 ? inputs() : std::vector<TraceItem>{});
    const double* ein[2] = {ECCIN1, ECCIN2};
    const double* tn[2] = {TNOD1, TNOD2};
    const double* xu[2] = {XU1, XU2};
    const double* ut[2] = {UT1, UT2};
    double* ed[2] = {ECCD1, ECCD2};
    double P[2][3];
    for (int k = 0; k < 2; ++k) {
        IECC[k] = (ein[k][0] != 0.0 || ein[k][1] != 0.0 || ein[k][2] != 0.0) ? 1 : 0;
        end_point(ein[k], tn[k], xu[k], ut[k], ed[k], P[k]);
    }
    double e1[3] = {P[1][0] - P[0][0], P[1][1] - P[0][1], P[1][2] - P[0][2]};
    const double Lc = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
    // Mean of the turned local z axes of the two nodes.
    double m[3] = {};
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 3; ++j) {
            double q = 0.0;
            for (int i = 0; i < 3; ++i) q += m3(TC0, 2, i) * m3(tn[k], i, j);
            m[j] += q / 2.0;
        }
    // Local z stays in the plane of the chord and the mean turned z axis: y = m x e1, z = e1 x y.
    double r2[3], r3[3];
    bool ok = normalise(e1);
    if (ok) {
        // m and e1 are of about unit length: a cross product this short has no direction.
        cross3(m, e1, r2);
        ok = normalise(r2, 1e-10);
    }
    if (ok) {
        cross3(e1, r2, r3);
        ok = normalise(r3);
    }
    if (!ok) {
        // No frame: the element's ends coincide or its axis lies along the mean z direction.
        IERR = -1;
        trace_error(LPU, "BECO3D", IERR, inputs(), {{"IECC", {double(IECC[0]), double(IECC[1])}}});
        return;
    }
    for (int j = 0; j < 3; ++j) {
        TC0N[3 * j] = e1[j];
        TC0N[1 + 3 * j] = r2[j];
        TC0N[2 + 3 * j] = r3[j];
    }
    int e = 0; // the rotation of an orthonormal frame: LNOROT never fails
    LNOROT(IPRINT, LPU, TC0, TC0N, TNOD1, ELDISP, e);
    ELDISP[3] = Lc - AL;
    LNOROT(IPRINT, LPU, TC0, TC0N, TNOD2, ELDISP + 4, e);
    trace_leave(IPRINT, LPU, "BECO3D",
                {{"IECC", {double(IECC[0]), double(IECC[1])}},
                 {"ECCD1", vec(ECCD1, 3)},
                 {"ECCD2", vec(ECCD2, 3)},
                 {"ELDISP", vec(ELDISP, 7)},
                 mat("TC0N", TC0N, 3, 3)});
}

void TBEF3D(const int* IECC, int IPRINT, int LPU, const double* ECCD1, const double* ECCD2, const double* T,
            double* F, int& IERR) {
    IERR = 0;
    trace_enter(IPRINT, LPU, "TBEF3D", {{"F", vec(F, 12)}, mat("T", T, 3, 3)});
    for (int b = 0; b < 4; ++b) {
        double v[3] = {};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) v[j] += m3(T, i, j) * F[3 * b + i];
        std::copy(v, v + 3, F + 3 * b);
    }
    const double* e[2] = {ECCD1, ECCD2};
    for (int k = 0; k < 2; ++k) {
        if (IECC[k] != 1) continue;
        double m[3];
        cross3(e[k], F + 6 * k, m);
        for (int j = 0; j < 3; ++j) F[6 * k + 3 + j] += m[j];
    }
    trace_leave(IPRINT, LPU, "TBEF3D", {{"F", vec(F, 12)}});
}

void TBES3D(const int* IECC, int IPRINT, int LPU, const double* ECCD1, const double* ECCD2, const double* T,
            double* S, int& IERR) {
    IERR = 0;
    trace_enter(IPRINT, LPU, "TBES3D", {mat("S", S, 12, 12), mat("T", T, 3, 3)});
    double E1[9], E2[9], G[144];
    ecc_matrix(ECCD1, E1);
    ecc_matrix(ECCD2, E2);
    TRAK12(IECC[0] == 1, IECC[1] == 1, T, E1, E2, S, G);
    for (int j = 0; j < 12; ++j)
        for (int i = 0; i < j; ++i) G[j + 12 * i] = G[i + 12 * j] = (G[i + 12 * j] + G[j + 12 * i]) / 2.0;
    std::copy(G, G + 144, S);
    trace_leave(IPRINT, LPU, "TBES3D", {mat("S", S, 12, 12)});
}

bool station_shears(int NIS, const double* X, const double* M, double Lt, double* V) {
    const int ns = std::abs(NIS);
    if (ns != 3 && ns != 4) return false;
    if (NIS < 0 && ns == 3) {
        // Lobatto stations 0, 1/2, 1
        const double h = Lt / 2.0, q1 = (M[0] - M[1]) / h, q2 = (M[1] - M[2]) / h;
        V[0] = 1.5 * q1 - 0.5 * q2;
        V[1] = (q1 + q2) / 2.0;
        V[2] = 1.5 * q2 - 0.5 * q1;
    } else if (NIS < 0) {
        // Lobatto stations 0, (5 - sqrt 5)/10, (5 + sqrt 5)/10, 1
        const double q1 = (M[0] - M[1]) / (0.2763932 * Lt), q2 = (M[1] - M[2]) / (0.4472136 * Lt);
        const double q3 = (M[2] - M[3]) / (0.2763932 * Lt);
        V[0] = q1 + 0.381966 * (q1 - q2);
        V[1] = 0.618034 * q1 + 0.381966 * q2;
        V[2] = 0.618034 * q3 + 0.381966 * q2;
        V[3] = q3 + 0.381966 * (q3 - q2);
    } else {
        // Gauss-Legendre stations lie inside the element, closer together than the Lobatto ones:
        // each difference is the slope at the middle of its two stations, and a station's shear is
        // the straight line through the nearest two of those middles (the Lobatto constants above
        // are this line at the Lobatto positions).
        double q[kMaxStations - 1], m[kMaxStations - 1];
        for (int i = 0; i + 1 < ns; ++i) {
            q[i] = (M[i] - M[i + 1]) / ((X[i + 1] - X[i]) * Lt);
            m[i] = (X[i] + X[i + 1]) / 2.0;
        }
        for (int s = 0; s < ns; ++s) {
            const int a = std::clamp(s - 1, 0, ns - 3); // station s lies between middles s - 1 and s
            const double t = (X[s] - m[a]) / (m[a + 1] - m[a]);
            V[s] = q[a] + t * (q[a + 1] - q[a]);
        }
    }
    return true;
}

void BEAM3D(int IPRINT, int LPU, int LFORCE, int LSTIFF, const FibreMaterial& MAT, const FibreBeamMember& M,
            const FibreBeamNodes& N, const double* TEMDAT, double* SA, int NRWMAT, double* EKT, double* FORCE,
            int GLOBAL, int ITER, const double* SB, int& IERR) {
    // The body reads the fields under their own short names.
    const int NIP = M.NIP, NIS = M.NIS;
    const double AL = M.AL, RIT = M.RIT;
    const double *STAT = M.STAT, *SECT = M.SECT, *ECCIN1 = M.ECCIN1, *ECCIN2 = M.ECCIN2, *TC0 = M.TC0,
                 *XIN1 = M.XIN1, *XIN2 = M.XIN2;
    const double *TNOD1 = N.TNOD1, *TNOD2 = N.TNOD2, *UT1 = N.UT1, *UT2 = N.UT2;
    IERR = 0;
    trace_enter(IPRINT, LPU, "BEAM3D",
                {{"LFORCE", {double(LFORCE)}},
                 {"LSTIFF", {double(LSTIFF)}},
                 {"MTYP", {double(MAT.MTYP)}},
                 {"NIP", {double(NIP)}},
                 {"NIS", {double(NIS)}},
                 {"AL", {AL}},
                 {"RIT", {RIT}},
                 {"TEMDAT", vec(TEMDAT, 4)}});
    std::fill(FORCE, FORCE + 12, 0.0);
    std::fill(EKT, EKT + 144, 0.0);
    const double* P = MAT.PMAT;
    const double GIt = P[0] / (2.0 * (1.0 + P[1])) * RIT;
    const int model = nint_code(P[5]);
    const int ns = std::abs(NIS), nc = NRWMAT;
    const double L = AL, Lt = AL + M.STRETCH;
    auto fail = [&](const char* what) {
        IERR = -1;
        trace_error(LPU, "BEAM3D", IERR,
                    {{"MTYP", {double(MAT.MTYP)}},
                     {"MODEL", {double(model)}},
                     {"NIS", {double(NIS)}},
                     {"NIP", {double(NIP)}},
                     {"AL", {AL}}},
                    {{what, {}}});
    };

    int iecc[2];
    double eccd1[3], eccd2[3], d[7], tn[9];
    int e = 0;
    BECO3D(IPRINT, LPU, AL, ECCIN1, ECCIN2, TC0, TNOD1, TNOD2, XIN1, XIN2, UT1, UT2, iecc, eccd1, eccd2, d,
           tn, e);
    if (e != 0) return fail("BECO3D");
    // the elongation of the first-order length where the run keeps the chord stretch out
    d[3] -= M.STRETCH;

    const double T0 = TEMDAT[0], gy = TEMDAT[2], gz = TEMDAT[3];
    const double alpha = P[4];
    std::vector<double> moments(2 * ns); // Mz, My per station
    for (int s = 1; s <= ns; ++s) {
        const double xi = STAT[2 * (s - 1)], ws = STAT[2 * (s - 1) + 1];
        const double* D = STAT + 2 * ns + 20 * (s - 1); // D[k - 1] is the k-th value
        const double eps0 = d[3] * D[1] / L;
        const double kz = (d[2] * D[9] + d[6] * D[11]) / L;
        const double ky = (d[1] * D[17] + d[5] * D[19]) / L;
        const double chi = (d[0] * D[2] + d[4] * D[3]) / L;
        (void)xi;
        double N = 0, Mz = 0, My = 0, EA = 0, Sz = 0, Sy = 0, Izz = 0, Iyy = 0, Iyz = 0;
        for (int p = 1; p <= NIP; ++p) {
            const double y = SECT[3 * (p - 1)], z = SECT[3 * (p - 1) + 1], a = SECT[3 * (p - 1) + 2];
            double* sa = SA + 6 * ns + ((s - 1) * NIP + (p - 1)) * nc;
            const double* sb = SB + 6 * ns + ((s - 1) * NIP + (p - 1)) * nc;
            const double T = T0 + gy * y + gz * z;
            double eth = 0.0;
            if (nc >= 20) {
                if (ITER == 0) {
                    const double dT = T - sa[4];
                    const double r =
                        TMPRED_2("EXP", T - dT / 2.0, MAT.MATDEP, MAT.TMPDEP, MAT.MXDPPR, LPU, e);
                    if (e != 0) return fail("TMPRED_2");
                    sa[8] += r * alpha * dT;
                    sa[4] = T;
                }
                eth = sa[8];
            }
            const double eps = eps0 - y * kz - z * ky - eth;
            double sig = 0.0, et = 0.0;
            if (MAT.MTYP == 1) {
                if (model == -1)
                    Mat_Point_01(sa, nc, P, T, eps, et, sig, MAT.MXDPPR, MAT.MATDEP, MAT.TMPDEP, s, p, ITER,
                                 sb, LPU, e);
                else if (model == -3)
                    Mat_Point_03(sa, nc, P, T, MAT.MXDPPR, MAT.MATDEP, MAT.TMPDEP, eps, et, sig, LPU, e);
                else
                    return fail("MODEL");
            } else {
                CONS1D(0, LPU, 1, MAT.MTYP, eps, P, sa, nc, et, sig, e);
            }
            if (e != 0) return fail("MATPNT");
            // A point that holds its capacity carries no more however far it is strained: its tangent
            // is none, the E H/(E + H) of a saturated back stress and of hardening terms the return
            // never moves. The material's own is the instant slope of the first back stress, left
            // short of its saturation by the return's tolerance (a Pa or less, which its slope of
            // some 1E9 turns into a tangent of a hundredth of the elastic one, or more).
            if (MAT.MTYP == 1 && model == -1 && nc >= 20 && point_holds_capacity(sa, sb, P)) et = 0.0;
            N += sig * a;
            Mz -= y * sig * a;
            My -= z * sig * a;
            EA += et * a;
            Sz -= y * et * a;
            Sy -= z * et * a;
            Izz += y * y * et * a;
            Iyy += z * z * et * a;
            Iyz += y * z * et * a;
        }
        double* sw = SA + 6 * (s - 1);
        sw[0] = N;
        sw[1] = GIt * chi;
        sw[2] = Mz;
        sw[3] = My;
        sw[4] = sw[5] = 0.0;
        moments[2 * (s - 1)] = Mz;
        moments[2 * (s - 1) + 1] = My;

        // Strain-displacement rows (eps0, kz, ky, chi) and the slopes of the geometric stiffness.
        // The end translations across the element turn its chord, and so bend it against its end
        // rotations, by their difference over the chord's length Lt: the length plus the stretch
        // kept out of the elongation (the chord of a run without iterations is that much longer
        // than its first-order length). Strains and curvatures stay per unit of the length L, and
        // so does the axial force's geometric stiffness (its slopes G, of the element's length).
        double B[4][12] = {}, Gv[12] = {}, Gw[12] = {};
        B[0][0] = D[0] / L, B[0][6] = D[1] / L;
        B[1][1] = D[8] / (L * Lt), B[1][5] = D[9] / L, B[1][7] = D[10] / (L * Lt), B[1][11] = D[11] / L;
        B[2][2] = D[16] / (L * Lt), B[2][4] = D[17] / L, B[2][8] = D[18] / (L * Lt), B[2][10] = D[19] / L;
        B[3][3] = D[2] / L, B[3][9] = D[3] / L;
        Gv[1] = D[4] / L, Gv[5] = D[5], Gv[7] = D[6] / L, Gv[11] = D[7];
        Gw[2] = D[12] / L, Gw[4] = D[13], Gw[8] = D[14] / L, Gw[10] = D[15];
        const double f = L * ws / 2.0;
        const double S[4] = {N, Mz, My, sw[1]};
        if (LFORCE == 1)
            for (int i = 0; i < 12; ++i)
                for (int r = 0; r < 4; ++r) FORCE[i] += f * B[r][i] * S[r];
        if (LSTIFF == 1) {
            const double Dm[4][4] = {{EA, Sz, Sy, 0}, {Sz, Izz, Iyz, 0}, {Sy, Iyz, Iyy, 0}, {0, 0, 0, GIt}};
            double DB[4][12] = {};
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    for (int j = 0; j < 12; ++j) DB[r][j] += Dm[r][c] * B[c][j];
            for (int j = 0; j < 12; ++j)
                for (int i = 0; i < 12; ++i) {
                    double k = N * (Gv[i] * Gv[j] + Gw[i] * Gw[j]);
                    for (int r = 0; r < 4; ++r) k += B[r][i] * DB[r][j];
                    EKT[i + 12 * j] += f * k;
                }
        }
    }
    // Shear forces from the moment differences between stations, which lie along the chord's length
    // as the end shears do.
    auto shear = [&](int s, int plane) -> double& { return SA[6 * (s - 1) + 4 + plane]; };
    double xs[kMaxStations];
    for (int s = 0; s < ns; ++s) xs[s] = STAT[2 * s];
    for (int plane = 0; plane < 2; ++plane) {
        // Vy from Mz (plane 0), Vz from My (plane 1).
        double Ms[kMaxStations], V[kMaxStations];
        for (int s = 0; s < ns; ++s) Ms[s] = moments[2 * s + plane];
        if (!station_shears(NIS, xs, Ms, Lt, V)) continue;
        for (int s = 1; s <= ns; ++s) shear(s, plane) = V[s - 1];
    }
    if (GLOBAL == 1) TBEF3D(iecc, IPRINT, LPU, eccd1, eccd2, tn, FORCE, e);
    if (LSTIFF == 1) {
        for (int j = 0; j < 12; ++j)
            for (int i = 0; i < j; ++i) EKT[j + 12 * i] = EKT[i + 12 * j];
        if (GLOBAL == 1) TBES3D(iecc, IPRINT, LPU, eccd1, eccd2, tn, EKT, e);
    }
    trace_leave(IPRINT, LPU, "BEAM3D", {{"FORCE", vec(FORCE, 12)}});
}

double step_chord_stretch(const FibreBeamMember& M, const FibreBeamNodes& N, const double* DUL) {
    double P[2][3], ed[3];
    end_point(M.ECCIN1, N.TNOD1, M.XIN1, N.UT1, ed, P[0]);
    end_point(M.ECCIN2, N.TNOD2, M.XIN2, N.UT2, ed, P[1]);
    const double c2 = (P[1][0] - P[0][0]) * (P[1][0] - P[0][0]) + (P[1][1] - P[0][1]) * (P[1][1] - P[0][1]) +
                      (P[1][2] - P[0][2]) * (P[1][2] - P[0][2]);
    const double dv = DUL[7] - DUL[1], dw = DUL[8] - DUL[2];
    const double q = dv * dv + dw * dw;
    if (q == 0.0 || !(c2 > q)) return 0.0;
    // |c| - sqrt(|c|^2 - q) without the cancellation of two nearly equal numbers
    return q / (std::sqrt(c2) + std::sqrt(c2 - q));
}

namespace {

// The current state of the element's two nodes.
FibreBeamNodes nodes_of(const FibreElement& E) {
    const int n1 = E.MNPC(E.MPMNPC(E.IEL)), n2 = E.MNPC(E.MPMNPC(E.IEL) + 1);
    return {.TNOD1 = node_axes(E.TNROT, n1),
            .TNOD2 = node_axes(E.TNROT, n2),
            .UT1 = node_dofs(E.U, n1),
            .UT2 = node_dofs(E.U, n2)};
}

} // namespace

void keep_chord_stretch(const FibreElement& E, double* H) {
    if (!E.KEEPS_STRETCH || !E.HAS_STEP_DUL) return;
    const BeamRecord r{H};
    r.w(kChordStretchWord) += step_chord_stretch(member_of(r), nodes_of(E), E.STEP_DUL.data());
}

namespace {

enum class SectionKind { Fibre, Bar };

// The section integration of one element for the kind routines: forces (and the stiffness when K is
// given) from the record and the element's nodes; the temperature increments count at ITER 0 of a
// stiffness.
void fibre_call(const FibreElement& E, double* H, double* K, double* FVEC, int ITER, bool WITH_INCR,
                int GLOBAL, int LPU, int& e) {
    const BeamRecord r{H};
    double tem[4] = {E.TEMPT[0], 0.0, E.TEMPT[1], E.TEMPT[2]};
    if (WITH_INCR && ITER == 0 && E.TEMPI != nullptr) {
        tem[0] += E.TEMPI[0];
        tem[2] += E.TEMPI[1];
        tem[3] += E.TEMPI[2];
    }
    double kdummy[144];
    const FibreBeamNodes nodes = nodes_of(E);
    FibreBeamMember m = member_of(r);
    if (E.KEEPS_STRETCH) {
        // The stiffness of a step is formed at its start, where the stretch of the steps before is
        // kept out; the update of a step without iterations adds the stretch of the step it ends. A
        // run whose steps are iterated from some step on keeps out what the steps before left out.
        m.STRETCH = r.w(kChordStretchWord);
        if (!WITH_INCR && E.HAS_STEP_DUL) m.STRETCH += step_chord_stretch(m, nodes, E.STEP_DUL.data());
    }
    BEAM3D(0, LPU, 1, K != nullptr ? 1 : 0, E.MAT, m, nodes, tem, r.blockA(), r.ncomp(),
           K != nullptr ? K : kdummy, FVEC, GLOBAL, ITER, r.blockB(), e);
}

// Tension-only trimming of a bar: in tension only the axial forces stay, in compression nothing.
void tension_only(double* FVEC, double* K) {
    if (FVEC[0] <= 0.0) {
        for (int i = 1; i < 12; ++i)
            if (i != 6) FVEC[i] = 0.0;
    } else {
        std::fill(FVEC, FVEC + 12, 0.0);
        if (K != nullptr) std::fill(K, K + 144, 0.0);
    }
}

bool active(double* H, const char* NAME, int LPU, int& IERR) {
    if (H[0] >= 0.0) return true;
    unit_write(LPU, std::string("*** ERROR IN ") + NAME + " ***");
    IERR = -1;
    return false;
}

void stiffness(SectionKind KIND, const FibreElement& E, double* K, double* SVEC, double* H, double* FVEC,
               int ITER, int GLOBAL, int LPU, int& IERR) {
    int e = 0;
    fibre_call(E, H, K, FVEC, ITER, true, GLOBAL, LPU, e);
    if (e != 0) {
        IERR = -1;
        return;
    }
    // (a bar at its capacity has no axial tangent: its one point, on the centroid, has none)
    if (KIND == SectionKind::Bar) tension_only(FVEC, K);
    if (ITER == 0) {
        const double* f = BeamRecord{H}.forces();
        for (int i = 0; i < 12; ++i) SVEC[i] = f[i] - FVEC[i];
    }
}

void update(SectionKind KIND, const FibreElement& E, double* H, double* FVEC, int ITER, int GLOBAL, int LPU,
            int& IERR) {
    int e = 0;
    fibre_call(E, H, nullptr, FVEC, ITER, false, GLOBAL, LPU, e);
    if (e != 0) {
        IERR = -1;
        return;
    }
    if (KIND == SectionKind::Bar) tension_only(FVEC, nullptr);
    std::copy(FVEC, FVEC + 12, BeamRecord{H}.forces());
}

} // namespace

void Beam11(const FibreElement& E, double* K, double* SVEC, double* H, double* FVEC, int ITER, int& GLOBAL,
            int LPU, int& IERR) {
    if (!active(H, "Beam11", LPU, IERR)) return;
    GLOBAL = BeamRecord{H}.iw(38);
    stiffness(SectionKind::Fibre, E, K, SVEC, H, FVEC, ITER, GLOBAL, LPU, IERR);
}

void Beam31(const FibreElement& E, double* K, double* SVEC, double* H, double* FVEC, int ITER, int LPU,
            int& IERR) {
    if (!active(H, "Beam31", LPU, IERR)) return;
    stiffness(SectionKind::Bar, E, K, SVEC, H, FVEC, ITER, 0, LPU, IERR);
}

void Beam12(const FibreElement& E, double* H, double* FVEC, int& GLOBAL, int ITER, int LPU, int& IERR) {
    if (!active(H, "Beam12", LPU, IERR)) return;
    GLOBAL = BeamRecord{H}.iw(38);
    update(SectionKind::Fibre, E, H, FVEC, ITER, GLOBAL, LPU, IERR);
}

void Beam32(const FibreElement& E, double* H, double* FVEC, int& EVENT, int ITER, int LPU, int& IERR) {
    EVENT = 0;
    if (!active(H, "Beam32", LPU, IERR)) return;
    update(SectionKind::Bar, E, H, FVEC, ITER, 0, LPU, IERR);
}

} // namespace zerin
