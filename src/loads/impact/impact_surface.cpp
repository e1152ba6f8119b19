/*
 * Finds where points have passed through panels and turns each such hit into penalty forces on the
 * nodes involved, and also derives default sizes, stiffnesses and dent curves for tubes. A beam
 * contact starts with SI_Cand_Elems, which picks nearby slave elements, and Si_Mk_SurfMod, which
 * meshes the beam surfaces into panels and points. SI_Main01 then sorts the points into the cells
 * of a grid, tests each panel against the slave points of the cells around it through SI_Chk_Hit,
 * and hands the hit records to SI_Hit_Forces once the search is complete. Node, point, panel and
 * cell numbers count from 1, so 0 is free to mean none or outside. The shell series and the dent
 * formula are apart from that path and meet in SI_Dent_Curve.
 */
#include "loads/impact/impact_surface.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "common/constants.hpp"
#include "common/element_types.hpp"
#include "common/geometry.hpp"
#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "common/transformations.hpp"
#include "model/element_load_transfer.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "surfmesh/body_dispatch.hpp"
#include "surfmesh/section_records.hpp"

namespace zerin {

namespace {

constexpr double kPi = 3.14f;      // single precision, as the section sizes take it
constexpr double kStrain = 0.003f; // single precision
constexpr double kYoung = 2.1e11f; // single precision
// Result for an unknown section type. It is carried through the products of both callers as a huge
// negative number, so a caller can recognise it by its sign.
constexpr double kOutside = -9.9999e23;

// A limit line pair: "   Actual number of <what>" and "   Max    number of <what>" padded to one
// column, each with its count in 10 digits.
void limit_lines(int LPU, std::string_view TITLE, std::string_view WHAT, long ACTUAL, long MAX) {
    const auto pad = [](std::string s) {
        // Pads up to 35 characters but never cuts a longer text.
        s.resize(std::max<std::size_t>(s.size(), 35), ' ');
        return s + ": ";
    };
    unit_write(LPU, TITLE);
    unit_write(LPU, pad("   Actual number of " + std::string(WHAT)) + ed::I(ACTUAL, 10));
    unit_write(LPU, pad("   Max    number of " + std::string(WHAT)) + ed::I(MAX, 10));
}

double outer_size(const double* G, int ITYPE) {
    switch (ITYPE) {
    case 1:
        return G[1];
    case 2:
        return std::max({G[2], G[4], G[0]});
    case 3:
        return std::max(G[0], G[4]);
    case 4:
        // Five times the radius of the circle of area G[0]: an area of 3.14 gives radius 1 and
        // size 5.
        return 5.0 * std::sqrt(G[0] / kPi);
    case 5:
        return std::max(G[0] + G[1], G[4]);
    default:
        return kOutside;
    }
}

const double* xyz_of(const double* X, int NODE) {
    return X + 3LL * (NODE - 1);
}

} // namespace

double SI_CroDiam(const double* TSUGEO, int ITYPE) {
    return 2.0 * outer_size(TSUGEO, ITYPE);
}

double SI_CroStiff(const double* TSUGEO, int ITYPE) {
    // The factors multiply to 3.15E8 per unit of outer size, so a size of 0.5 gives about 1.575E8.
    return outer_size(TSUGEO, ITYPE) * kStrain * kYoung * 0.5;
}

int SI_CellIdx(const double* P, const double* BOX, int NX, int NY, int NZ) {
    const int n[3] = {NX, NY, NZ};
    int ix[3];
    for (int k = 0; k < 3; ++k) {
        const double span = BOX[3 + k] - BOX[k];
        // Written as a negated comparison so that a NaN side is rejected along with a zero or
        // negative one, before the division below.
        if (!(span > 0.0) || n[k] < 1) return 0;
        const double r = (P[k] - BOX[k]) * n[k] / span;
        // The size test must come before the cast, because converting a double that does not fit
        // an int is undefined.
        if (!(std::fabs(r) < 1e9)) return 0;         // far outside (or not a number)
        // With a box side from 0 to 10 and 5 cells, P = 4 gives r = 2 and cell 3, while P = 10
        // gives r = 5 and cell 6, which the next test rejects. Truncation instead of floor would
        // pull points just below the lower face into cell 1.
        ix[k] = static_cast<int>(std::floor(r)) + 1; // below the lower face is outside too
        if (ix[k] < 1 || ix[k] > n[k]) return 0;
    }
    // x runs fastest, then y, then z. SI_Cand_Points numbers its cells by the same formula, so the
    // two must change together.
    return ix[0] + NX * (ix[1] - 1) + NX * NY * (ix[2] - 1);
}

// Counting sort: count per cell, turn the counts into start positions, then place the items. With
// ICELL = 2, 0, 1, 2 and NC = 2, START becomes 1, 2, 4 and ITEMS 3, 1, 4. The items of cell c are
// ITEMS(START(c)) to ITEMS(START(c+1)-1), in ascending order, and an empty cell has two equal
// starts.
void SI_CellList(int N, int NC, const int* ICELL, int* START, int* ITEMS, int* COUNT) {
    for (int c = 0; c < NC; ++c) COUNT[c] = 0;
    for (int i = 0; i < N; ++i)
        if (ICELL[i] >= 1 && ICELL[i] <= NC) ++COUNT[ICELL[i] - 1];
    START[0] = 1;
    for (int c = 0; c < NC; ++c) START[c + 1] = START[c] + COUNT[c];
    // COUNT is cleared to serve as the fill position of each cell, and ends up holding the counts
    // again.
    for (int c = 0; c < NC; ++c) COUNT[c] = 0;
    for (int i = 0; i < N; ++i) {
        const int c = ICELL[i];
        if (c < 1 || c > NC) continue;
        ITEMS[START[c - 1] + COUNT[c - 1] - 1] = i + 1;
        ++COUNT[c - 1];
    }
}

void SI_OneCell(int IC, int, int, int, int& N, int* CELLS) {
    N = 1;
    CELLS[0] = IC;
}

// Linear search, with a new node appended at the end so that entry k belongs to LIST[k]. There is
// no capacity argument: the caller must make sure that both arrays have room, as SI_Hit_Forces
// does before it calls.
void SI_Acc_Force(int* LIST, int& N, int NODE, const double* V, double FAC, double* ENTRY) {
    int k = 0;
    while (k < N && LIST[k] != NODE) ++k;
    if (k == N) {
        LIST[N++] = NODE;
        // All six words are cleared, not just the force, because SI_Sto_xDat later takes a maximum
        // with what word 4 holds.
        for (int j = 0; j < 6; ++j) ENTRY[6 * k + j] = 0.0;
    }
    for (int j = 0; j < 3; ++j) ENTRY[6 * k + j] += FAC * V[j];
}

void SI_Sto_xDat(const int* LIST, int N, int NODE, int K, double VALUE, double* ENTRY, int LPU, int& IERR) {
    for (int k = 0; k < N; ++k)
        if (LIST[k] == NODE) {
            // K counts from 1, so K = 4 is the word after the three force components.
            double& w = ENTRY[6 * k + K - 1];
            w = std::max(w, VALUE);
            return;
        }
    unit_write(LPU, "*** ERROR IN SI_Sto_xDat ***");
    --IERR;
}

void SI_Line_Pts(const double* P1, const double* P2, int N, double* PTS) {
    for (int i = 0; i < N; ++i) {
        // A single point would divide by zero here, so N = 1 yields P1 alone.
        const double s = N > 1 ? double(i) / (N - 1) : 0.0;
        for (int k = 0; k < 3; ++k) PTS[3 * i + k] = P1[k] + s * (P2[k] - P1[k]);
    }
}

int SI_Divisions(double LENGTH, double STEP) {
    // Also catches a NaN step. With a valid step, length 10 and step 3 give 3 divisions, and
    // length 1 with step 3 rounds to 0 and is raised to 1.
    if (!(STEP > 0.0)) return 1;
    return std::max(1, nint_code(LENGTH / STEP));
}

void SI_Seq_From(int* LIST, int N, int START) {
    for (int i = 0; i < N; ++i) LIST[i] = START + i;
}

// The master's box spans its first two nodes. LOUT keeps the order of MSLV and receives an element
// at most once per entry there, so it needs room for NSLV numbers.
void SI_Cand_Elems(int IEL, double S, int NSLV, const int* MSLV, const int* MNPC, const int* MPMNPC,
                   const double* TCOORD, int& NOUT, int* LOUT) {
    NOUT = 0;
    const double* a = xyz_of(TCOORD, MNPC[MPMNPC[IEL - 1] - 1]);
    const double* b = xyz_of(TCOORD, MNPC[MPMNPC[IEL - 1]]);
    double box[6];
    for (int k = 0; k < 3; ++k) {
        // The widening also gives the box its thickness: a master parallel to an axis has no
        // extent in the other two directions, and SI_CellIdx finds nothing in a box with a side of
        // no length.
        box[k] = std::min(a[k], b[k]) - S;
        box[3 + k] = std::max(a[k], b[k]) + S;
    }
    for (int i = 0; i < NSLV; ++i) {
        const int e = MSLV[i];
        const int j0 = MPMNPC[e - 1], nn = MPMNPC[e] - j0;
        std::vector<double> pts;
        if (nn == 2) {
            // Five points of three coordinates: the two ends, the middle and the quarter points,
            // since a long slave can come near the master with both ends far away.
            pts.resize(15);
            SI_Line_Pts(xyz_of(TCOORD, MNPC[j0 - 1]), xyz_of(TCOORD, MNPC[j0]), 5, pts.data());
        } else {
            for (int j = 0; j < nn; ++j) {
                const double* p = xyz_of(TCOORD, MNPC[j0 - 1 + j]);
                pts.insert(pts.end(), p, p + 3);
            }
        }
        for (std::size_t k = 0; k + 2 < pts.size(); k += 3)
            if (SI_CellIdx(&pts[k], box, 1, 1, 1) != 0) {
                LOUT[NOUT++] = e;
                break;
            }
    }
}

namespace {

// Section record and division pair of beam IEL; false after an error line.
bool beam_section(int IEL, const SiBeamModel& M, std::vector<double>& REC, std::int32_t* MESH, int LPU) {
    const int len = std::max(25, 4 + M.MXGEPR);
    REC.assign(len, 0.0);
    // The caller reuses both arrays from beam to beam, so they are cleared to keep the previous
    // beam's values out.
    for (int k = 0; k < 5; ++k) MESH[k] = 0;
    int e = 0;
    SI_get_CroPar(IEL, M.MXGEPR, len, M.MELTYP, M.MELGEO, M.MSUTYP, MESH, M.TSUGEO, REC.data(), LPU, e);
    return e == 0;
}

} // namespace

// Meshes the master first and the candidates after it into the same arrays, so the surface nodes
// of the master form the front part and those of the candidates the rest. A failure in a called
// routine sets IERR to -1, while an exceeded limit decrements it.
void Si_Mk_SurfMod(int IEL, int NCAND, const int* LCAND, const SiBeamModel& M, SiSurface& S, int NDIVM,
                   int NDIVS, int LPU, int& IERR) {
    const auto fail_alone = [&] {
        unit_write(LPU, "*** ERROR IN Si_Mk_SurfMod ***");
        IERR = -1;
    };
    const auto fail_limit = [&](std::string_view TITLE, std::string_view WHAT, long N, long MAX) {
        unit_write(LPU, "*** ERROR IN Si_Mk_SurfMod ***");
        if (WHAT.empty()) {
            unit_write(LPU, TITLE);
            unit_write(LPU, "   Max  available                  : " + ed::I(MAX, 10));
        } else {
            limit_lines(LPU, TITLE, WHAT, N, MAX);
        }
        --IERR;
    };
    // Both hold the next free number, not a count: they start at 1, MOVEX1 advances them, and the
    // counts are taken as value - 1.
    int node = 1, npan = 1;
    S.MPNPC[0] = 1;
    S.npair = 0;
    std::vector<double> rec;
    std::int32_t mesh[5];
    // One beam onto the surface model; false after an error.
    const auto add_beam = [&](int E, int NDIV, bool MASTER) {
        if (!beam_section(E, M, rec, mesh, LPU)) return fail_alone(), false;
        double X[27];
        int e = 0;
        COOELM(E, X, M.MNPC, M.MPMNPC, M.MELECC, M.TCOORD, M.ECC, 9, 9, LPU, e);
        if (e != 0) return fail_alone(), false;
        // A candidate is divided by its length over word 2 of its section record, so length 12 and
        // word 0.5 give 24 divisions. The master keeps the number from its section record. A
        // positive NDIV then overrides either one.
        if (!MASTER) mesh[0] = SI_Divisions(DISTPP(X, X + 3), rec[1]);
        if (NDIV > 0) mesh[0] = NDIV;
        // Checked before anything is built, for this beam alone; the node total over all beams is
        // checked after MOVEX1. The product is formed in long so that large divisions cannot
        // overflow an int.
        const long cells = long(mesh[0]) * std::max(1, int(mesh[1]));
        if (cells > kSiMaxNodes)
            return fail_limit("   Insufficient Scratch for Nodes !", "", 0, kSiMaxNodes), false;
        if (cells > kSiMaxPanels)
            return fail_limit("   Insufficient Scratch for Elem  !", "", 0, kSiMaxPanels), false;
        double T[12];
        // Section type 1 has its axes computed by BTRAN1 from the element's end coordinates, while
        // the other types take the nine stored words of the element in TROT.
        if (nint_code(rec[0]) == 1) {
            BTRAN1(E, M.MLOC, M.ZLOC, X, T, LPU, e);
            if (e != 0) return fail_alone(), false;
        } else {
            for (int k = 0; k < 9; ++k) T[k] = M.TROT[9LL * (E - 1) + k];
        }
        std::vector<double> yz(2LL * kSiMaxNodes);
        double val[1];
        const surf::SurfaceModel model{.NODE = node,
                                       .NPAN = npan,
                                       .MNPC = S.MNPC,
                                       .MPNPC = S.MPNPC,
                                       .XYZ = S.XYZ,
                                       .OWNER = S.OWNER,
                                       .ETA = S.ETA,
                                       .YZ = yz.data(),
                                       .VAL = val,
                                       .NROW = 0,
                                       .MXNOD = kSiMaxNodes,
                                       .MXPNL = 4 * kSiMaxPanels};
        MOVEX1({.IEL = E,
                .ECOORD = X,
                .CROPAR = rec.data(),
                .TRANS = T,
                .MESHPR = mesh,
                .model = model,
                .LPU = LPU},
               {}, e);
        if (e != 0) return fail_alone(), false;
        if (node - 1 > kSiMaxNodes)
            return fail_limit("   Number of nodes ecceded !", "nodes", node - 1, kSiMaxNodes), false;
        return true;
    };
    if (IEL < 1 || M.MELTYP[IEL - 1] != kBeamType) return fail_alone();
    if (!add_beam(IEL, NDIVM, true)) return;
    // Must be read before the candidates are added: their panels go into the same arrays behind
    // the master's, but np and PANELS cover the master's panels alone.
    S.np = npan - 1;
    const int m = node - 1;
    if (S.np > kSiMaxPanels)
        return fail_limit("   Number of elem  ecceded !", "elements", S.np, kSiMaxPanels);
    SI_Seq_From(S.PANELS, S.np, 1);
    const int* mn = M.MNPC + (M.MPMNPC[IEL - 1] - 1);
    for (int i = 0; i < NCAND; ++i) {
        const int c = LCAND[i];
        if (M.MELTYP[c - 1] != kBeamType) continue; // only beams have a surface
        if (!add_beam(c, NDIVS, false)) return;
        const int* cn = M.MNPC + (M.MPMNPC[c - 1] - 1);
        int e = 0;
        double a = std::fabs(SI_VecAngle(xyz_of(M.TCOORD, mn[0]), xyz_of(M.TCOORD, mn[1]),
                                         xyz_of(M.TCOORD, cn[0]), xyz_of(M.TCOORD, cn[1]), e) *
                             kDegPerRad5);
        if (e != 0) return fail_alone();
        // Folds the angle between the beams into 0 to 90 degrees, since the direction in which a
        // beam is numbered does not matter. 150 becomes 30 in one step; 300 needs both, going to
        // 120 and then 60.
        if (a > 90.0) a = std::fabs(a - 180.0);
        if (a > 90.0) a = std::fabs(a - 180.0);
        int* p = S.PAIRS + 3 * S.npair++;
        p[0] = IEL;
        p[1] = c;
        // Stored as whole millionths of a degree so that it fits an integer array: 30 degrees
        // becomes 30000000, and the largest value, 90000000, still fits an int.
        p[2] = nint_code(a * 1.0e6);
    }
    // Reached only when every candidate beam has been added, so nn, nq and POINTS are not updated
    // on an error return.
    S.nn = node - 1;
    S.nq = S.nn - m;
    SI_Seq_From(S.POINTS, S.nq, m + 1);
}

// Solves U = L2 X2 + L3 X3 and V = L3 Y3, with L1 as the remainder so that the weights add up to
// 1. For X2 = 4, X3 = 1, Y3 = 2 the point (2, 1) gives L3 = 0.5, L2 = 0.375 and L1 = 0.125. X2 and
// Y3 must not be zero, which SI_Chk_Hit checks first. A point on an edge counts as inside.
bool SI_Tri_Bary(double U, double V, double X2, double X3, double Y3, double* L) {
    L[2] = V / Y3;
    L[1] = U / X2 - V * X3 / (X2 * Y3);
    L[0] = 1.0 - L[1] - L[2];
    return V >= -1e-6 && L[0] >= 0.0 && L[1] >= 0.0 && L[2] >= 0.0;
}

// Splits a four-corner panel along its diagonal into triangles 1-2-3 and 1-3-4. The second one
// gets just the points left over from the first, so a point on the shared diagonal yields one hit,
// not two.
int SI_Chk_Hit(int IP, int NCORN, const int* CORN, int NC, const int* CAND, const double* PXYZ, double* REC,
               int& NREC, int MXREC, int LPU) {
    const auto fail = [&] {
        unit_write(LPU, "*** ERROR IN SI_Chk_Hit  ***");
        return 1;
    };
    if (NCORN < 3) return fail();
    bool full = false;
    std::vector<int> kept;
    // Tests the points LIST against the triangle of corners A, B, C; KEEP receives the points in the
    // depth range outside the triangle.
    const auto triangle = [&](int ITRI, int A, int B, int C, const std::vector<int>& LIST,
                              std::vector<int>* KEEP) {
        double P[9], T[9], Q[9], w[3];
        const int c[3] = {A, B, C};
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 3; ++j) P[3 * k + j] = PXYZ[3LL * (CORN[c[k] - 1] - 1) + j];
        int e = 0;
        TRITRAN(P, T, Q, LPU, e);
        // A triangle without length or height has no usable local axes, and its sizes are divisors
        // in SI_Tri_Bary.
        if (e != 0 || !(Q[3] > 0.0) || !(Q[7] > 0.0)) return false;
        // h bounds how far behind the panel a point still counts as a hit, scaled to the triangle:
        // with x2 = 4 and y3 = 2 a point at depth -1.5 is taken and one at -2.5 is ignored.
        const double x2 = Q[3], x3 = Q[6], y3 = Q[7], h = std::min(x2, y3);
        for (int q : LIST) {
            double d[3];
            for (int j = 0; j < 3; ++j) d[j] = PXYZ[3LL * (q - 1) + j] - P[j];
            VECTRA(T, d, w, 3, 3, 1, 1, LPU, e);
            // Local z is the signed distance from the panel's plane, and a hit lies at or behind
            // it. A point exactly in the plane has depth 0 and is recorded, but it brings no
            // force. Points outside the depth range are dropped here and do not reach the second
            // triangle.
            if (!(d[2] >= -h && d[2] <= 0.0)) continue;
            double L[3];
            if (SI_Tri_Bary(d[0], d[1], x2, x3, y3, L)) {
                if (NREC >= MXREC) {
                    // The flag tells a full buffer from a geometry failure, as both return false;
                    // the caller turns them into codes 2 and 1.
                    full = true;
                    return false;
                }
                double* r = REC + kSiHitRec * NREC++;
                r[0] = IP;
                r[1] = ITRI;
                r[2] = q;
                r[3] = d[2];
                for (int k = 0; k < 3; ++k) r[4 + k] = L[k];
                for (int k = 0; k < 9; ++k) r[7 + k] = T[k];
            } else if (KEEP) {
                KEEP->push_back(q);
            }
        }
        return true;
    };
    const std::vector<int> all(CAND, CAND + NC);
    if (!triangle(1, 1, 2, 3, all, &kept)) return full ? 2 : fail();
    if (NCORN == 3 || kept.empty()) return 0;
    if (NCORN > 4) return fail();
    if (!triangle(2, 1, 3, 4, kept, nullptr)) return full ? 2 : fail();
    return 0;
}

// Softens shallow hits in steps so that contact does not set in with full stiffness. With K =
// 1.0E5 and TOL = 0.001, W = -0.0025 gives K W = -250, falls below 3 TOL and returns -25. From 5
// TOL on the full force applies. The result keeps the sign of W.
double SI_Pen_Force(double W, double K, double TOL) {
    const double F = K * W, d = std::fabs(W);
    if (d < TOL) return F / 1000.0;
    if (d < 2.0 * TOL) return F / 100.0;
    if (d < 3.0 * TOL) return F / 10.0;
    if (d < 4.0 * TOL) return F / 5.0;
    if (d < 5.0 * TOL) return F / 2.0;
    return F;
}

void SI_Hit_Forces(int NREC, const double* REC, double K, double TOL, const int* PNODE, const int* CORN,
                   const int* PCOR, int* LHIT, int& NHIT, double* HITF, int MXHIT, int LPU, int& IERR) {
    NHIT = 0;
    const auto fail = [&] {
        unit_write(LPU, "*** ERROR IN SI_Hit_Forces  ***");
        IERR = -1;
    };
    for (int i = 0; i < NREC; ++i) {
        const double* r = REC + kSiHitRec * i;
        const int ip = nint_code(r[0]), tri = nint_code(r[1]), q = nint_code(r[2]);
        // The force acts along the panel's local z axis. It is zero or negative for a hit, so it
        // presses the panel corners in the direction of the penetration, and the point, with the
        // opposite sign, back out.
        double f[3] = {0.0, 0.0, SI_Pen_Force(r[3], K, TOL)}, w[3];
        int e = 0;
        VECTRA(r + 7, f, w, 3, 3, 1, 2, LPU, e);
        if (e != 0) return fail();
        const int* c = CORN + (PCOR[ip - 1] - 1);
        // Triangle 2 has panel corners 1, 3 and 4, matching the call in SI_Chk_Hit; the order must
        // agree with the weights L1 to L3 in the record.
        const int pts[3] = {c[0], tri == 2 ? c[2] : c[1], tri == 2 ? c[3] : c[2]};
        const int nodes[4] = {PNODE[pts[0] - 1], PNODE[pts[1] - 1], PNODE[pts[2] - 1], PNODE[q - 1]};
        // a node new to the list must find room
        int fresh = 0;
        for (int k = 0; k < 4; ++k) {
            bool listed = std::find(LHIT, LHIT + NHIT, nodes[k]) != LHIT + NHIT;
            // Also compares with the earlier nodes of the same hit, so a node that occurs twice
            // takes one place. With 7 and 8 listed, a hit on 8, 9, 10 and 7 needs two new places.
            for (int j = 0; j < k && !listed; ++j) listed = nodes[j] == nodes[k];
            fresh += listed ? 0 : 1;
        }
        // Tested before anything of this hit is added, so the lists stay within MXHIT; the entries
        // of earlier hits remain in place.
        if (NHIT + fresh > MXHIT) {
            fail();
            limit_lines(LPU, "   Number of hit nodes exceeded !", "hit nodes", NHIT + fresh, MXHIT);
            return;
        }
        for (int k = 0; k < 3; ++k) SI_Acc_Force(LHIT, NHIT, nodes[k], f, r[4 + k], HITF);
        // The corner weights add up to 1, so the full opposite force on the point balances each
        // hit to zero total force.
        SI_Acc_Force(LHIT, NHIT, nodes[3], f, -1.0, HITF);
        // The depth goes to the first corner of the panel and to the point, not to the other two
        // corners. Both nodes were listed just above, so the lookup finds them.
        SI_Sto_xDat(LHIT, NHIT, nodes[0], 4, std::fabs(r[3]), HITF, LPU, e);
        SI_Sto_xDat(LHIT, NHIT, nodes[3], 4, std::fabs(r[3]), HITF, LPU, e);
        if (e != 0) return fail();
    }
}

namespace {

// Point set of a grid contact: node and marker (1 slave point, 2 panel corner) per point, their
// coordinates, and the panels' corners as point numbers (entries of panel p at PCOR(p)..PCOR(p+1)-1).
struct SiPointSet {
    std::vector<int> node, mark, corn, pcor{1};
    std::vector<double> xyz;
};

// Numbers the points: all entries of LPTS first, then each corner node not yet present. With LPTS
// = 5, 6 and one panel of nodes 6, 7, 8, the nodes 5, 6, 7, 8 become points 1 to 4, corn is 2, 3,
// 4 and pcor is 1, 4. A node that is both slave and corner keeps marker 1, so it is still tested
// as a slave point. P must come in empty.
void SI_Mk_Points(int NP, int NQ, const int* LPAN, const int* LPTS, const int* MNPC, const int* MPMNPC,
                  const double* XYZ, int NNODE, SiPointSet& P) {
    std::vector<int> pof(NNODE + 1, 0);
    for (int i = 0; i < NQ; ++i) {
        P.node.push_back(LPTS[i]);
        P.mark.push_back(1);
        if (LPTS[i] >= 1 && LPTS[i] <= NNODE && pof[LPTS[i]] == 0) pof[LPTS[i]] = int(P.node.size());
    }
    for (int p = 0; p < NP; ++p) {
        const int e = LPAN[p];
        for (int j = MPMNPC[e - 1]; j < MPMNPC[e]; ++j) {
            const int n = MNPC[j - 1];
            if (pof[n] == 0) {
                P.node.push_back(n);
                P.mark.push_back(2);
                pof[n] = int(P.node.size());
            }
            P.corn.push_back(pof[n]);
        }
        P.pcor.push_back(int(P.corn.size()) + 1);
    }
    P.xyz.resize(3 * P.node.size());
    for (std::size_t i = 0; i < P.node.size(); ++i)
        for (int j = 0; j < 3; ++j) P.xyz[3 * i + j] = xyz_of(XYZ, P.node[i])[j];
}

// Slave points (marker 1) in the cells of the box of the panel's NC corners C (point numbers)
// widened by its longest side: every point inside one of its triangles or behind it within the
// depth limit lies there, even when the panel is larger than a cell.
void SI_Cand_Points(int NC, const int* C, const double* PXYZ, const double* KEY, int NX, int NY, int NZ,
                    const int* START, const int* ITEMS, const int* MARK, std::vector<int>& CAND) {
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300}, side = 0.0;
    for (int k = 0; k < NC; ++k) {
        const double* x = PXYZ + 3LL * (C[k] - 1);
        for (int j = 0; j < 3; ++j) {
            lo[j] = std::min(lo[j], x[j]);
            hi[j] = std::max(hi[j], x[j]);
        }
        // The sides include the closing one from the last corner to the first. The depth limit h
        // in SI_Chk_Hit does not exceed the longest side, so this widening reaches every point
        // that can be a hit.
        side = std::max(side, DISTPP(x, PXYZ + 3LL * (C[(k + 1) % NC] - 1)));
    }
    int range[3][2];
    const int n3[3] = {NX, NY, NZ};
    for (int j = 0; j < 3; ++j) {
        const double span = KEY[7 + j] - KEY[4 + j];
        const auto at = [&](double x) {
            // Clamped before the cast so that a distant panel cannot overflow the int. The result
            // runs from 0 to n + 1, which makes the range empty for a panel wholly beyond the box:
            // below it the range is 1 to 0, above it n + 1 to n.
            const double r = std::floor((x - KEY[4 + j]) * n3[j] / span);
            return int(std::clamp(r, -1.0, double(n3[j]))) + 1;
        };
        range[j][0] = std::max(1, at(lo[j] - side));
        range[j][1] = std::min(n3[j], at(hi[j] + side));
    }
    for (int iz = range[2][0]; iz <= range[2][1]; ++iz)
        for (int iy = range[1][0]; iy <= range[1][1]; ++iy)
            for (int ix = range[0][0]; ix <= range[0][1]; ++ix) {
                int n1 = 0, around[1];
                SI_OneCell(ix + NX * (iy - 1) + NX * NY * (iz - 1), NX, NY, NZ, n1, around);
                for (int a = 0; a < n1; ++a)
                    for (int j = START[around[a] - 1]; j < START[around[a]]; ++j)
                        if (MARK[ITEMS[j - 1] - 1] == 1) CAND.push_back(ITEMS[j - 1]);
            }
}

} // namespace

void SI_Main01(int NP, int NQ, int, const int* LPAN, const int* LPTS, const double* KEY, const int* MNPC,
               const int* MPMNPC, const double* XYZ, double* HITF, int& NHIT, int* LHIT, int MXHIT, int NNODE,
               double& PEN, int LPU, int& IERR) {
    const auto limit = [&](std::string_view TITLE, std::string_view WHAT, long N, long MAX) {
        unit_write(LPU, "*** ERROR IN SI_Main01 ***");
        limit_lines(LPU, TITLE, WHAT, N, MAX);
        --IERR;
    };
    NHIT = 0;
    // Early bound from the input counts alone, before any array is sized; the real number of
    // points is checked again once the set is built.
    if (2L * (NP + NQ) > kSiMaxNodes)
        return limit("   Number of nodes ecceded !", "nodes", 2L * (NP + NQ), kSiMaxNodes);
    if (NP > kSiMaxNodes) return limit("   Number of elem  ecceded !", "elements", NP, kSiMaxNodes);
    // Distinct nodes cannot outnumber NNODE, so clearing the smaller of the two limits is enough.
    for (int k = 0; k < 6 * std::min(NNODE, MXHIT); ++k) HITF[k] = 0.0;
    const int nkey = nint_code(KEY[0]), nx = nint_code(KEY[1]), ny = nint_code(KEY[2]),
              nz = nint_code(KEY[3]);
    // nkey is the length of the key record, so a short record leaves out the stiffness or the
    // tolerance and gets the default, as do a stiffness below 1 and a tolerance of zero or less.
    double K = nkey > 10 ? KEY[10] : 1.0e5;
    if (K < 1.0) K = 1.0e5;
    double tol = nkey > 11 ? KEY[11] : 1.0e-6;
    if (tol <= 0.0) tol = 1.0e-6;
    const long ncell = long(nx) * ny * nz;
    if (nx < 1 || ny < 1 || nz < 1 || ncell > kSiMaxCells)
        return limit("   Number of Cells ecceded !", "cells", ncell, kSiMaxCells);
    // -- point set: the slave points, then the panels' corner nodes not yet present --
    SiPointSet P;
    SI_Mk_Points(NP, NQ, LPAN, LPTS, MNPC, MPMNPC, XYZ, NNODE, P);
    std::vector<int>&pnode = P.node, &mark = P.mark, &corn = P.corn, &pcor = P.pcor;
    std::vector<double>& pxyz = P.xyz;
    const int npt = int(pnode.size());
    if (npt > kSiMaxNodes) return limit("   Number of nodes ecceded !", "nodes", npt, kSiMaxNodes);
    // -- cells of the points --
    std::vector<int> cell(npt), start(ncell + 1), items(npt), count(ncell);
    // A slave point outside the key's box gets cell 0, is left out of the lists and therefore
    // takes no part in the contact.
    for (int i = 0; i < npt; ++i) cell[i] = SI_CellIdx(&pxyz[3LL * i], KEY + 4, nx, ny, nz);
    SI_CellList(npt, int(ncell), cell.data(), start.data(), items.data(), count.data());
    // -- panels against the slave points of the cells around them --
    // Every word of a hit record is written when the hit is found. The buffer (2.5 MB at its limit) is
    // kept from call to call: the search runs at every load pass of an impact.
    static std::vector<double> rec(std::size_t(kSiHitRec) * kSiMaxHitRec);
    int nrec = 0;
    for (int p = 1; p <= NP; ++p) {
        const int* c = corn.data() + (pcor[p - 1] - 1);
        const int nc = pcor[p] - pcor[p - 1];
        std::vector<int> cand;
        SI_Cand_Points(nc, c, pxyz.data(), KEY, nx, ny, nz, start.data(), items.data(), mark.data(), cand);
        // Besides saving time, this means that a degenerate panel with no point near it does not
        // stop the contact.
        if (cand.empty()) continue;
        const int code = SI_Chk_Hit(p, nc, c, int(cand.size()), cand.data(), pxyz.data(), rec.data(), nrec,
                                    kSiMaxHitRec, LPU);
        if (code == 2) return limit("   Number of hits  exceeded !", "hits", nrec + 1L, kSiMaxHitRec);
        if (code != 0) {
            unit_write(LPU, "*** ERROR IN SI_Main01 ***");
            --IERR;
            return;
        }
    }
    // PEN is lowered, never reset, so the caller sets its start value and can gather the deepest
    // hit over several calls. Without hits it stays as it was.
    for (int i = 0; i < nrec; ++i) PEN = std::min(PEN, rec[std::size_t(kSiHitRec) * i + 3]);
    SI_Hit_Forces(nrec, rec.data(), K, tol, pnode.data(), corn.data(), pcor.data(), LHIT, NHIT, HITF, MXHIT,
                  LPU, IERR);
}

// k lowers the resistance for the axial load ratio n: it is 1 at n = 1 and sqrt(0.75), about
// 0.866, at n = 0. The root is real for n down to about -0.587, where (1 - n) cubed reaches 4. D,
// T and FY must be positive and DENT not negative.
double SI_Dent_Res(double D, double T, double FY, double DENT, double AXIAL) {
    const double A = 0.7853975 * (D * D - (D - 2.0 * T) * (D - 2.0 * T));
    const double n = AXIAL / (A * FY);
    const double Rc = FY * T * T / 4.0 * std::sqrt(D / T);
    const double k = std::sqrt(1.0 - 0.25 * std::pow(1.0 - n, 3));
    return 22.0 * Rc * std::pow(DENT / D, double(0.55f)) * double(4.0f / 3.0f) * k;
}

void SI_Shell_Patch(int M, int N, const double* PAR, double X, double THETA, double* DISP, double* RES,
                    double* SURF) {
    // Closed shell of unit radius and unit half length (Donnell), radial patch load of unit total
    // intensity over the half length PAR(2) and the half angle PAR(3); PAR(1) = t/a, PAR(4) = nu.
    constexpr double pi = kPi5;
    const double t = PAR[0], c = PAR[1], phi = PAR[2], nu = PAR[3];
    const double beta = t * t / (12.0 * (1.0 - nu * nu));
    for (int k = 0; k < 4; ++k) DISP[k] = 0.0;
    for (int k = 0; k < 6; ++k) RES[k] = SURF[k] = 0.0;
    double sign = 1.0;
    // Runs over the odd axial harmonics: M = 100 gives 50 terms, m = 1 to 99. X is a fraction of
    // the full length measured from the middle, so ax vanishes at X = -0.5 and 0.5 for each of
    // them.
    for (int i = 0, m = 1; i < (M + 1) / 2; ++i, m += 2, sign = -sign) {
        const double lam = m * pi / 2.0;
        const double ax = std::sin(m * pi * X + pi / 2.0), sx = std::cos(m * pi * X + pi / 2.0);
        const double pm = 4.0 / (m * pi) * std::sin(lam * c);
        for (int n = 0; n <= N; ++n) {
            const double weight = n == 0 ? 2.0 * pi : pi;
            // n = 0 needs its own case, as 2 sin(n phi) / n would be 0 / 0; 2 phi is its limit.
            // The weight is the integral of cos squared around the circumference, 2 pi for n = 0
            // and pi otherwise.
            const double pn = n == 0 ? 2.0 * phi : 2.0 * std::sin(n * phi) / n;
            const double p = sign * pm * pn / weight;
            const double s2 = lam * lam + n * n;
            // Stiffness of one harmonic: the first term is membrane action, the second bending.
            // For n = 0 it reduces to (1 - nu^2) + beta lam^4.
            const double k = (1.0 - nu * nu) * std::pow(lam, 4) / (s2 * s2) + beta * s2 * s2;
            const double w = p / k;
            const double cn = std::cos(n * THETA), sn = std::sin(n * THETA);
            // membrane displacements from Donnell's compatibility
            const double u = s2 > 0.0 ? w * lam * (nu * lam * lam - n * n) / (s2 * s2) : 0.0;
            const double v = s2 > 0.0 ? w * n * ((2.0 + nu) * lam * lam + n * n) / (s2 * s2) : 0.0;
            DISP[0] += w * ax * cn;
            DISP[1] += u * sx * cn;
            DISP[2] += v * ax * sn;
            DISP[3] += w * lam * sx * cn;
            const double Nx = -w * std::pow(lam, 2) * n * n / (s2 * s2) * t;
            const double Nt = -w * std::pow(lam, 4) / (s2 * s2) * t;
            const double Nxt = w * std::pow(lam, 3) * n / (s2 * s2) * t;
            const double Mx = beta * t * w * (lam * lam + nu * n * n);
            const double Mt = beta * t * w * (n * n + nu * lam * lam);
            const double Mxt = beta * t * w * (1.0 - nu) * lam * n;
            RES[0] += Nx * ax * cn;
            RES[1] += Nt * ax * cn;
            RES[2] += Nxt * sx * sn;
            RES[3] += Mx * ax * cn;
            RES[4] += Mt * ax * cn;
            RES[5] += Mxt * sx * sn;
        }
    }
    for (int k = 0; k < 3; ++k) {
        // Membrane stress plus and minus bending stress, one pair per component for the two faces.
        // With t = 0.1, N = 1 and M = 0.01 the pair is 10 + 6 = 16 and 10 - 6 = 4.
        SURF[2 * k] = RES[k] / t + 6.0 * RES[3 + k] / (t * t);
        SURF[2 * k + 1] = RES[k] / t - 6.0 * RES[3 + k] / (t * t);
    }
}

// Scales the shell solution to first yield, then sets points at 1.5, 5 and 50 times the
// displacement reached there. MODE 1 takes the forces of the last two points from 0.8 times the
// dent resistance where that is large enough; any other mode uses fixed multiples of the yield
// load.
void SI_Dent_Curve(double* CURVE, int MODE, double E, double FY, double D, double T) {
    const double a = D / 2.0 - T / 2.0;
    const double par[4] = {T / a, 0.1, 0.15, 0.3};
    double disp[4], res[6], surf[6];
    SI_Shell_Patch(100, 100, par, 0.0, 0.0, disp, res, surf);
    // The stress under a unit load grows linearly with the load, so l is the load that brings the
    // hoop stress on one face to FY. Dividing by a squared takes the result from the unit radius
    // to the real one.
    const double l = FY / std::fabs(surf[3] / (a * a));
    const double e = std::fabs(disp[0] / (a * E)) * l;
    CURVE[0] = 1.5 * e;
    CURVE[1] = 1.5 * l;
    double f2 = 3.0 * l;
    if (MODE == 1) {
        const double r = 0.8 * SI_Dent_Res(D, T, FY, 5.0 * e, 0.0);
        // A resistance below the yield load l is not used, and the point keeps 3 l.
        if (r >= l) f2 = r;
    }
    CURVE[2] = 5.0 * e;
    CURVE[3] = f2;
    double f3 = 1.1 * 3.0 * l;
    if (MODE == 1) {
        const double r = 0.8 * SI_Dent_Res(D, T, FY, 50.0 * e, 0.0);
        // Keeps the third force above the second. The resistance at 50 e is 10^0.55, about 3.55,
        // times that at 5 e: if the latter gave 0.5 l, f2 stayed at 3 l, r is about 1.77 l here,
        // and f3 becomes 3.3 l.
        f3 = r < f2 ? 1.1 * f2 : r;
    }
    CURVE[4] = 50.0 * e;
    CURVE[5] = f3;
}

} // namespace zerin
