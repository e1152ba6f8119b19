/*
 * Turns loads and masses given on elements into six-component nodal values, and carries loads of
 * skipped nodes over to kept ones. For beams, NSLMOV steps through the load cases,
 * FlaggedBeamsToNodes through the elements of one case, and BeamLoadToNodes combines the fixed-end
 * values of LDTNOD_3 with the moments of the end offsets. Plates and shells go through dMas2Nmas
 * and Surlo2Nlo, which both split an element total evenly over its corners. GRV2LO uses the nodal
 * masses as they stand, so they must be complete before it runs. Results are added to what the
 * nodal tables already hold, and beam loads are zeroed once moved so that they do not count twice.
 */
#include "model/loads_to_nodes.hpp"

#include <cmath>

#include "common/element_types.hpp"
#include "common/geometry.hpp"
#include "model/element_load_transfer.hpp"
#include "model/region_tests.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// Node numbers count from 1: node 1 starts at word 0 of the slice and node 3 at word 12.
double* node_row(double* slice, int n) {
    return slice + 6 * static_cast<long>(n - 1);
}

// The nodes of element IEL into NODES (at most MAXN); the count, or -1 when there are more.
int element_nodes(int IEL, Ref1<const std::int32_t> MNPC, Ref1<const std::int32_t> MPMNPC, int* NODES,
                  int MAXN) {
    const int p0 = MPMNPC(IEL), n = MPMNPC(IEL + 1) - p0;
    // The count is tested before the copy, so NODES is never filled past MAXN. The callers let -1
    // fall into their test for 3 or 4 nodes, which reports it as a fault.
    if (n > MAXN) return -1;
    for (int k = 0; k < n; ++k) NODES[k] = MNPC(p0 + k);
    return n;
}

// Area of the plane triangle or quadrilateral of the N corner points in P (3 each).
double corner_area(const double* P, int N) {
    return N == 3 ? TRIARE(P, P + 3, P + 6) : QUADAR(P, P + 3, P + 6, P + 9);
}

} // namespace

// Tells the two forms of a row apart by its last six words: exact zeros there mean a plain vector.
// For the offset (1, 2, 3) the matrix form is 0 -3 2, 3 0 -1, -2 1 0, and words 8, 3 and 4 give
// back 1, 2 and 3. A zero offset gives zeros in either form.
void EccOffset(const double* E, double* OFF) {
    double s = 0.0;
    for (int i = 3; i < 9; ++i) s += std::fabs(E[i]);
    if (s == 0.0) {
        OFF[0] = E[0], OFF[1] = E[1], OFF[2] = E[2];
    } else {
        OFF[0] = E[7], OFF[1] = E[2], OFF[2] = E[3];
    }
}

void EccSkew(const double* E, double* S) {
    double e[3];
    EccOffset(E, e);
    S[0] = 0.0, S[1] = -e[2], S[2] = e[1];
    S[3] = e[2], S[4] = 0.0, S[5] = -e[0];
    S[6] = -e[1], S[7] = e[0], S[8] = 0.0;
}

void BeamLoadToNodes(int IEL, const int* MELECC, const int* MNPC, const int* MPMNPC, const double* COORD,
                     const double* ECC, double* EROW, double* NLCASE, int LPU, int& IERR) {
    // p is a position counted from 1. MELECC is indexed by the same positions as MNPC, so an
    // eccentricity belongs to an element end, not to the node, and beams sharing a node may have
    // different offsets.
    const int p = MPMNPC[IEL - 1];
    const int n1 = MNPC[p - 1], n2 = MNPC[p];
    const int k1 = MELECC[p - 1], k2 = MELECC[p];
    double d[3];
    // d becomes the vector between the real beam ends, (x2 + e2) - (x1 + e1). The offset of end 1
    // is therefore subtracted and that of end 2 added.
    for (int i = 0; i < 3; ++i) d[i] = COORD[3 * (n2 - 1) + i] - COORD[3 * (n1 - 1) + i];
    double e[3];
    if (k1 > 0) {
        EccOffset(ECC + 9 * (k1 - 1), e);
        for (int i = 0; i < 3; ++i) d[i] -= e[i];
    }
    if (k2 > 0) {
        EccOffset(ECC + 9 * (k2 - 1), e);
        for (int i = 0; i < 3; ++i) d[i] += e[i];
    }
    double F[12];
    LDTNOD_3(d[0], d[1], d[2], EROW, F, LPU, IERR);
    // The row may be cleared only after LDTNOD_3 has read it. Clearing it makes a repeated call
    // add nothing.
    for (int i = 0; i < 6; ++i) EROW[i] = 0.0;
    // The end moment gains e x F from the skew matrix of the offset: a row still in vector form,
    // read as a matrix, would give a meaningless moment.
    double S1[9], S2[9];
    // A matrix is filled only for an end with an eccentricity number; k1 and k2 are passed along
    // to tell which ends have one.
    if (k1 > 0) EccSkew(ECC + 9 * (k1 - 1), S1);
    if (k2 > 0) EccSkew(ECC + 9 * (k2 - 1), S2);
    double out[12];
    static constexpr double kUnit[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ECCTRF(k1, k2, kUnit, S1, S2, F, out);
    double* r1 = node_row(NLCASE, n1);
    double* r2 = node_row(NLCASE, n2);
    // Both ends are added to, since other beams and direct nodal loads may share the nodes.
    for (int i = 0; i < 6; ++i) {
        r1[i] += out[i];
        r2[i] += out[6 + i];
    }
}

// N counts every flagged element after the merge, including those already flagged in B, so it can
// serve as a total for the merged flags. Entries of B where neither flag is 1 keep their value.
void MRGFLG(int NEL, const int* A, int* B, int& N) {
    N = 0;
    for (int e = 0; e < NEL; ++e) {
        if (A[e] == 1 || B[e] == 1) {
            B[e] = 1;
            ++N;
        }
    }
}

void FLGBEM(int NEL, const int* MELTYP, const int* MELMOD, int* FLAG, int& N) {
    N = 0;
    for (int e = 0; e < NEL; ++e) {
        const int m = MELMOD[e];
        FLAG[e] = MELTYP[e] == kBeamType && (m == 1 || m == 3 || m == 5) ? 1 : 0;
        N += FLAG[e];
    }
}

int FlaggedBeamsToNodes(int L, int NNP, int NEL, const int* MELECC, const int* FLAG, const int* MELTYP,
                        const int* MNPC, const int* MPMNPC, const double* COORD, const double* ECC,
                        double* ELOAD, double* NLOAD, int IOFF, int LPU, int& IERR) {
    // IOFF shifts only the nodal table. With L = 1 and IOFF = 2 the loads come from the first
    // element slice and go to the third nodal slice.
    double* slice = NLOAD + 6L * NNP * (L - 1 + IOFF);
    int moved = 0;
    for (int e = 1; e <= NEL; ++e) {
        // The type is tested as well as the flag, because merged flags may also mark elements that
        // are not beams.
        if (MELTYP[e - 1] != kBeamType || FLAG[e - 1] != 1) continue;
        ++moved;
        int ierr = 0;
        BeamLoadToNodes(e, MELECC, MNPC, MPMNPC, COORD, ECC, ELOAD + 6L * NEL * (L - 1) + 6L * (e - 1), slice,
                        LPU, ierr);
        if (ierr != 0) {
            IERR = ierr;
            return -1;
        }
    }
    return moved;
}

void NSLMOV(int NNP, int NEL, int NLDCS, int NEXP, const int* MELECC, const int* FLAG, const int* MELTYP,
            const int* MNPC, const int* MPMNPC, const double* COORD, const double* ECC, double* ELOAD,
            double* NLOAD, int IOFF, int LPU, int& IERR) {
    // The flags do not depend on the load case, so each case gives the same count and the last one
    // can stand for all. Summing over the cases would not compare with NEXP, which counts
    // elements.
    int moved = 0; // of the last load case
    for (int l = 1; l <= NLDCS; ++l) {
        moved = FlaggedBeamsToNodes(l, NNP, NEL, MELECC, FLAG, MELTYP, MNPC, MPMNPC, COORD, ECC, ELOAD, NLOAD,
                                    IOFF, LPU, IERR);
        if (moved < 0) return;
    }
    // Without load cases the loop above has counted nothing; counting the flagged beams here
    // avoids a false warning.
    if (NLDCS < 1)
        for (int e = 0; e < NEL; ++e) moved += MELTYP[e] == kBeamType && FLAG[e] == 1;
    if (moved != NEXP) {
        const std::string line = "***Warning. Only " + ed::I(moved, 6) + " of " + ed::I(NEXP, 6) +
                                 " nonstructural element loads moved to nodes.";
        unit_write(LPU, line);
        unit_write(6, line);
    }
}

void LDTNOD_3(double DX, double DY, double DZ, const double* Q, double* F, int /*LPU*/, int& /*IERR*/) {
    const double L = std::sqrt(DX * DX + DY * DY + DZ * DZ);
    const double x2 = DX * DX, y2 = DY * DY, z2 = DZ * DZ;
    const double* q1 = Q;
    const double* q2 = Q + 3;
    double a[3], b[3];
    for (int i = 0; i < 3; ++i) {
        // Each end takes 7/20 of its own intensity and 3/20 of the other one, times the length,
        // and the two ends together carry L (q1 + q2) / 2. With L = 10, q1 = 0 and q2 = 6 the ends
        // get 9 and 21, in total 30.
        F[i] = L * (0.35 * q1[i] + 0.15 * q2[i]);
        F[6 + i] = L * (0.15 * q1[i] + 0.35 * q2[i]);
        a[i] = q1[i] / 20.0 + q2[i] / 30.0;
        b[i] = q1[i] / 30.0 + q2[i] / 20.0;
    }
    F[3] = y2 * a[2] - z2 * a[1];
    F[4] = z2 * a[0] - x2 * a[2];
    F[5] = x2 * a[1] - y2 * a[0];
    F[9] = z2 * b[1] - y2 * b[2];
    F[10] = x2 * b[2] - z2 * b[0];
    F[11] = y2 * b[0] - x2 * b[1];
}

// The forces are added on every call, so a second call with the same gravity would count the
// weight twice. Only the three translational masses take part, and the moments stay as they are.
void GRV2LO(int NNP, int NLDCS, const double* GLOADI, double* NLOAD, const double* TNMASS) {
    for (int l = 1; l <= NLDCS; ++l) {
        const double* g = GLOADI + 3 * (l - 1);
        // Exact zeros only: a threshold would drop small loads of a model in other units.
        if (g[0] == 0.0 && g[1] == 0.0 && g[2] == 0.0) continue;
        double* slice = NLOAD + 6L * NNP * (l - 1);
        for (int n = 1; n <= NNP; ++n) {
            const double* m = TNMASS + 6L * (n - 1);
            if (m[0] == 0.0 && m[1] == 0.0 && m[2] == 0.0) continue;
            double* r = node_row(slice, n);
            for (int i = 0; i < 3; ++i) r[i] += g[i] * m[i];
        }
    }
}

void dMas2Nmas(int IEL, Ref1<double> TNMASS, Ref1<const std::int32_t> MNPC, Ref1<const std::int32_t> MPMNPC,
               Ref1<const double> COORD, Ref1<const std::int32_t> MELMAT, Ref1<const double> TMAPA,
               int MXMAPR, Ref1<const std::int32_t> MATYP, Ref1<const std::int32_t> MELGEO,
               Ref1<const double> TCRGEO, int MXGEPR, Ref1<const std::int32_t> MGETYP, int LPU, int& IERR) {
    auto fault = [&] {
        unit_write(LPU, "*** ERROR IN dMas2Nmas ***");
        --IERR;
    };
    int nodes[6];
    int n = element_nodes(IEL, MNPC, MPMNPC, nodes, 6);
    // The six-node triangle's midside nodes carry rotations only: its mass goes to its corners.
    if (n == 6) n = 3;
    const int g = MELGEO(IEL);
    // All fault tests come before the first write to TNMASS, so a faulty element leaves the masses
    // unchanged. The index tests also come before the tables they guard are read.
    if (n != 3 && n != 4) return fault();
    if (g < 1 || MGETYP(g) != 10) return fault();
    const int m = MELMAT(IEL);
    if (m < 1) return fault();
    // Other material types are skipped without an error, and IERR stays as it is.
    if (MATYP(m) != 1 && MATYP(m) != 10) return;
    double P[12];
    for (int k = 0; k < n; ++k) {
        if (nodes[k] < 1) return fault();
        for (int i = 0; i < 3; ++i) P[3 * k + i] = COORD(3LL * (nodes[k] - 1) + i + 1);
    }
    const double A = corner_area(P, n);
    const double rho = TMAPA(static_cast<std::int64_t>(m - 1) * MXMAPR + 4);
    const double t = TCRGEO(static_cast<std::int64_t>(g - 1) * MXGEPR + 1);
    // With density 7850, thickness 0.01, area 2 and four corners, each corner gets 7850 * 0.01 * 2
    // / 4 = 39.25, and 3.925e-5 on each rotation.
    const double mass = rho * t * A / n;
    for (int k = 0; k < n; ++k) {
        const std::int64_t r = 6LL * (nodes[k] - 1);
        for (int i = 1; i <= 3; ++i) {
            TNMASS(r + i) += mass;
            TNMASS(r + 3 + i) += 1e-6 * mass;
        }
    }
}

void Surlo2Nlo(int IEL, int MODE, Ref1<double> NLOAD, Ref1<double> EVLOAD, Ref1<const std::int32_t> MNPC,
               Ref1<const std::int32_t> MPMNPC, Ref1<const double> COORD, Ref1<double> HIST, Ref1<double> PA,
               Ref1<const double> PB, int LPU, int& IERR) {
    auto fault = [&] {
        unit_write(LPU, "*** ERROR IN Surlo2Nlo ***");
        --IERR;
    };
    int nodes[6];
    int n = element_nodes(IEL, MNPC, MPMNPC, nodes, 6);
    if (n == 6) n = 3; // the six-node triangle's surface load goes to its corners, as its mass
    if (n != 3 && n != 4) return fault();
    double P[12];
    for (int k = 0; k < n; ++k)
        for (int i = 0; i < 3; ++i) P[3 * k + i] = COORD(3LL * (nodes[k] - 1) + i + 1);
    double load[3] = {0.0, 0.0, 0.0};
    bool any = false;
    const std::int64_t row = 6LL * (IEL - 1); // the element's row of EVLOAD follows item ROW
    if (MODE == 0) {
        // Exact zeros only: a threshold would drop the small pressures of a model in other units.
        any = EVLOAD(row + 1) != 0.0 || EVLOAD(row + 2) != 0.0 || EVLOAD(row + 3) != 0.0;
        if (any)
            for (int i = 0; i < 3; ++i) load[i] = EVLOAD(row + i + 1);
        // The vector is cleared once it is held in load, so a later call in this mode adds nothing
        // more for it.
        for (int i = 1; i <= 3; ++i) EVLOAD(row + i) = 0.0;
    } else if (MODE == 1 || MODE == 2) {
        const double p = MODE == 1 ? PA(IEL) + PB(IEL) : PA(IEL);
        // In mode 1 the two pressures are tested one by one, so opposite values that cancel still
        // pass and give a zero load.
        any = MODE == 1 ? PA(IEL) != 0.0 || PB(IEL) != 0.0 : p != 0.0;
        if (any) {
            double T[9], Q[9];
            int ierr = 0;
            TRITRAN(P, T, Q, LPU, ierr);
            if (ierr != 0) return fault();
            // (0, 0, p) in the element's axes turned into global axes: p times the third axis
            for (int i = 0; i < 3; ++i) load[i] = p * T[2 + 3 * i];
        }
        // p already holds the pressure, so clearing it here does not affect the load applied
        // below.
        if (MODE == 2) PA(IEL) = 0.0;
    } else {
        return fault();
    }
    const double A = corner_area(P, n);
    double share[3];
    for (int i = 0; i < 3; ++i) share[i] = load[i] * A / n;
    const int p0 = MPMNPC(IEL);
    for (int k = 0; k < n; ++k) {
        const std::int64_t r = 6LL * (nodes[k] - 1); // the node's row of NLOAD follows item R
        if (MODE == 2) {
            if (any)
                for (int i = 0; i < 3; ++i) NLOAD(r + i + 1) += share[i];
            continue;
        }
        const std::int64_t h = 6LL * (p0 - 1 + k); // the element node's record follows item H
        // With the record cleared, the formula below adds the whole share instead of a change.
        if (MODE == 0)
            for (int i = 1; i <= 6; ++i) HIST(h + i) = 0.0;
        for (int i = 1; i <= 3; ++i) {
            // Takes back the change added by the previous call and adds the new one, so NLOAD, if
            // kept between calls, holds only the latest change. With shares 10 and then 15, the
            // first call adds 10 and the second 15 - 10 - 10 = -5, which leaves 5. This must also
            // run for a zero pressure, to undo the earlier change. NLOAD is updated first and the
            // last share stored last, because each line needs the old record.
            NLOAD(r + i) += share[i - 1] - HIST(h + i) - HIST(h + 3 + i);
            HIST(h + 3 + i) = share[i - 1] - HIST(h + i);
            HIST(h + i) = share[i - 1];
        }
    }
}

// IFLAG is only ever raised here, so the caller has to clear it before the first call. The limit
// 1e-6 is absolute, in the units of the load.
void ElLo2Nod(const int* ISTAT, int& IFLAG, const double* LOAD, double* SUM) {
    for (int i = 0; i < 6; ++i) {
        if (ISTAT[i] == 1 && std::fabs(LOAD[i]) > 1e-6) {
            SUM[i] += LOAD[i];
            IFLAG = 1;
        }
    }
}

void LdCon2(int NLDCS, double* NLOAD, const double* COORD, int NNP, const int* MNKEEP, int& NPAIR, int* PAIRS,
            int MODE, int LPU, int& IERR) {
    // In other modes NPAIR and PAIRS must still hold the pairs of an earlier call.
    if (MODE == 0) {
        NPAIR = 0;
        for (int s = 1; s <= NNP; ++s) {
            if (MNKEEP[s - 1] == 1) continue;
            const int t = NEARND(COORD + 3 * (s - 1), COORD, NNP, MNKEEP);
            // Stops before any load is moved, so NLOAD is unchanged on this fault.
            if (t == 0) {
                unit_write(LPU, "*** ERROR IN LdCon2 ***");
                IERR = -1;
                return;
            }
            PAIRS[2 * NPAIR] = s;
            PAIRS[2 * NPAIR + 1] = t;
            ++NPAIR;
        }
    }
    for (int l = 1; l <= NLDCS; ++l) {
        double* slice = NLOAD + 6L * NNP * (l - 1);
        for (int k = 0; k < NPAIR; ++k) {
            const int s = PAIRS[2 * k], t = PAIRS[2 * k + 1];
            double* rs = node_row(slice, s);
            double* rt = node_row(slice, t);
            double d[3];
            for (int i = 0; i < 3; ++i) d[i] = COORD[3 * (s - 1) + i] - COORD[3 * (t - 1) + i];
            // A force Fz = 10 at a node lying 2 further along x than its kept node gives d = (2,
            // 0, 0) and the moment (0, -20, 0).
            const double m[3] = {d[1] * rs[2] - d[2] * rs[1], d[2] * rs[0] - d[0] * rs[2],
                                 d[0] * rs[1] - d[1] * rs[0]};
            for (int i = 0; i < 3; ++i) {
                rt[i] += rs[i];
                rt[3 + i] += rs[3 + i] + m[i];
            }
            // Cleared only after both the forces and the moment have been taken over; repeating
            // the call then moves nothing a second time.
            for (int i = 0; i < 6; ++i) rs[i] = 0.0;
        }
    }
}

} // namespace zerin
