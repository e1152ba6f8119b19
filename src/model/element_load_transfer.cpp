/*
 * Turns line and surface loads on elements into end intensities, consistent end values and nodal
 * forces. Line loads are integrated by LDCONV, set from a zone line by LOA_0114 and sent to the
 * nodes by LDTNOD_2. Surface loads go through LDCON1, which takes an element's axes and corners
 * from QTRANS and its area from POLYAR. Element, node and eccentricity numbers count from 1, so
 * lookups subtract 1. Faults come back through IERR, which some routines decrement and others set
 * to -1, so only a test against zero covers both.
 */
#include "model/element_load_transfer.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "common/transformations.hpp"
#include "model/loads_to_nodes.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// One line on the error trace, with the print unit as the trace's unit word.
void TRCSTR_LINE(int LPU, const char* text) {
    std::int32_t unit[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    TRCSTR(unit, -1, std::string_view(text), "Store");
}

} // namespace

// Works in x / L, so the integrals carry no factor L: a uniform load of 1 over the whole beam
// gives end forces 0.5 and end moments 1/12 for any length. Each gap between neighbouring stations
// adds its own part, and nothing is added outside the first and last station. Stations must
// ascend, since a backward gap integrates with the opposite sign. Both checks come before any
// output, so a fault leaves FINT and FEND untouched.
void LDCONV(double L, int N, const double* POS, const double* VAL, int MODE, double* FINT, double* FEND,
            int LPU, int& IERR) {
    if (L <= 0.0) {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN LDCONV ***");
        unit_write(LPU, "   Illegal beam length: " + ed::E(L, 12, 5));
        IERR -= 1;
        return;
    }
    for (int i = 0; i < N; ++i) {
        const double x = POS[i] / L;
        // A station up to 5 % of the length beyond either end passes and is integrated where it
        // stands, without clamping.
        if (x < -0.05000000074505806 || x > 1.050000000745058) {
            unit_write(LPU, "");
            unit_write(LPU, "  *** ERROR IN LDCONV ***");
            unit_write(LPU, "   Distance from beam_end to load       ");
            unit_write(LPU, "   is greater than the beam_length      ");
            unit_write(LPU, "   or negative !!!                      ");
            unit_write(LPU, "   Beam length            :  " + ed::E(L, 12, 5));
            unit_write(LPU, "   Distance from beam end :  " + ed::E(POS[i], 12, 5));
            IERR -= 1;
            return;
        }
    }
    // exact integrals of a linear load q = a + b x against the cubic shape functions over [x1, x2]
    auto prim = [](double a, double b, double x, int k) {
        const double x2 = x * x, x3 = x2 * x, x4 = x3 * x, x5 = x4 * x;
        // The functions behind the four cases are 1 - 3 x2 + 2 x3, 3 x2 - 2 x3, x - 2 x2 + x3 and
        // x2 - x3. The last is taken positive, so a uniform load gives both end moments the same
        // sign.
        switch (k) {
        case 1:
            return a * (x - x3 + x4 / 2.0) + b * (x2 / 2.0 - 0.75 * x4 + 0.4 * x5);
        case 2:
            return a * (x3 - x4 / 2.0) + b * (0.75 * x4 - 0.4 * x5);
        case 3:
            return a * (x2 / 2.0 - 2.0 * x3 / 3.0 + x4 / 4.0) + b * (x3 / 3.0 - x4 / 2.0 + 0.2 * x5);
        default:
            return a * (x3 / 3.0 - x4 / 4.0) + b * (x4 / 4.0 - 0.2 * x5);
        }
    };
    for (int k = 0; k < 3; ++k) {
        double I[5] = {};
        for (int i = 0; i + 1 < N; ++i) {
            const double x1 = POS[i] / L, x2 = POS[i + 1] / L;
            const double q1 = VAL[3 * i + k], q2 = VAL[3 * (i + 1) + k];
            // Two stations at the same place describe a step in the load; the zero slope avoids
            // dividing by their distance.
            const double b = std::abs(x2 - x1) < 1e-5 ? 0.0 : (q2 - q1) / (x2 - x1);
            const double a = q1 - b * x1;
            for (int m = 1; m <= 4; ++m) I[m] += prim(a, b, x2, m) - prim(a, b, x1, m);
        }
        FINT[k] = I[1];
        FINT[k + 3] = I[3];
        FINT[k + 6] = I[2];
        FINT[k + 9] = I[4];
        if (MODE != 2) {
            // Inverts I1 = (7 q1 + 3 q2) / 20 and I2 = (3 q1 + 7 q2) / 20. For q1 = 20, q2 = 0 the
            // integrals are 7 and 3, giving (49 - 9) / 2 = 20 and (21 - 21) / 2 = 0.
            FEND[k] = (7.0 * I[1] - 3.0 * I[2]) / 2.0;
            FEND[k + 3] = (7.0 * I[2] - 3.0 * I[1]) / 2.0;
        } else {
            // Inverts I3 = q1 / 20 + q2 / 30 and I4 = q1 / 30 + q2 / 20. For q1 = 60, q2 = 0 they
            // are 3 and 2, giving 12 (9 - 4) = 60 and 12 (6 - 6) = 0.
            FEND[k] = 12.0 * (3.0 * I[3] - 2.0 * I[4]);
            FEND[k + 3] = 12.0 * (3.0 * I[4] - 2.0 * I[3]);
        }
    }
}

double LINIPL(double T, double A, double B) {
    if (T <= 0.0) return A;
    if (T >= 1.0) return B;
    return A + T * (B - A);
}

// ELOAD must point at the slice of one load case, as only the element number enters the offset. A
// fault stops the loop, and the elements before it in the list keep their new loads.
void LOA_0114(const double* ZP, const double* ZV, int NZ, const int* ELIST, const int* MNPC,
              const int* MPMNPC, const int* MELECC, const double* COORD, const double* ECC, int NW,
              double* ELOAD, int MODE, int LPU, int& IERR) {
    const double Lz = DISTPP(ZP, ZP + 3);
    auto fault = [&] {
        TRCSTR_LINE(LPU, "*** ERROR IN LOA_0114 ***");
        IERR = -1;
    };
    if (Lz < 1e-30) return fault();
    for (int i = 0; i < NZ; ++i) {
        const int e = ELIST[i];
        double xyz[6];
        int ierr = 0;
        COOELM(e, xyz, MNPC, MPMNPC, MELECC, COORD, ECC, NW, 2, LPU, ierr);
        if (ierr != 0) return fault();
        // Positions are plain distances from the first zone point, not projections, so the beam
        // should lie along the zone line. With a zone of length 10 and values 0 to 100, ends at
        // distances 2 and 5 get 20 and 50; an end past the zone gets the end value.
        const double x1 = DISTPP(ZP, xyz) / Lz, x2 = DISTPP(ZP, xyz + 3) / Lz;
        double* w = ELOAD + 6 * (e - 1);
        for (int k = 0; k < 3; ++k) {
            const double a = LINIPL(x1, ZV[k], ZV[k + 3]), b = LINIPL(x2, ZV[k], ZV[k + 3]);
            w[k] = MODE == 1 ? w[k] + a : a;
            w[k + 3] = MODE == 1 ? w[k + 3] + b : b;
        }
    }
}

void LDTNOD_2(int NEL, int NNP, int NLDCS, int NNONS, const int* MELECC, const int* FLAG, const int* MELTYP,
              const int* MNPC, const int* MPMNPC, const double* COORD, const double* ECC, double* ELOAD,
              double* NLOAD, int IOFF, int LPU, int& IERR) {
    for (int l = 1; l <= NLDCS; ++l) {
        const int count = FlaggedBeamsToNodes(l, NNP, NEL, MELECC, FLAG, MELTYP, MNPC, MPMNPC, COORD, ECC,
                                              ELOAD, NLOAD, IOFF, LPU, IERR);
        // A negative count ends the run without a message here, and IERR stays as the call left
        // it.
        if (count < 0) return;
        if (count != NNONS) {
            IERR = -1;
            ZERERR("LDTNOD_2", -103, NNONS, count, 0.0, 0.0, "ILLEGAL NO. OF NONSTRU ELEMENTS ", 0, LPU);
            return;
        }
    }
}

// T is read column by column but E1 and E2 row by row. FOUT must not overlap F, because each
// output word is written while the same three input words are still needed.
void ECCTRF(int K1, int K2, const double* T, const double* E1, const double* E2, const double* F,
            double* FOUT) {
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 3; ++i)
            FOUT[3 * j + i] = T[i] * F[3 * j] + T[i + 3] * F[3 * j + 1] + T[i + 6] * F[3 * j + 2];
    auto add = [&](const double* E, int force, int moment) {
        for (int i = 0; i < 3; ++i)
            FOUT[moment + i] +=
                E[3 * i] * FOUT[force] + E[3 * i + 1] * FOUT[force + 1] + E[3 * i + 2] * FOUT[force + 2];
    };
    // The forces added here are the rotated ones in FOUT, so the loop above must have finished
    // first.
    if (K1 > 0) add(E1, 0, 3);
    if (K2 > 0) add(E2, 6, 9);
}

void GTELNP(int IEL, const int* MNPC, const int* MPMNPC, int& NN, int* NODES, int NMAX, int LPU, int& IERR) {
    NN = 0;
    if (IEL < 1) {
        unit_write(LPU, " *** ERROR   IN ROUTINE GTELNP ***");
        --IERR;
        return;
    }
    // MPMNPC holds 1-based starts and needs one entry more than there are elements. With starts 1,
    // 5, 8 element 2 has 8 - 5 = 3 nodes, at MNPC[4] to MNPC[6].
    const int n = MPMNPC[IEL] - MPMNPC[IEL - 1];
    if (n > NMAX) {
        unit_write(LPU, " *** ERROR   IN ROUTINE GTELNP ***");
        unit_write(LPU, "   Number of nodes per element ecceded !");
        unit_write(LPU, "   Actual element number, (internal) : " + ed::I(IEL, 10));
        unit_write(LPU, "   Actual number of element nodes    : " + ed::I(n, 10));
        unit_write(LPU, "   Max number of element nodes       : " + ed::I(NMAX, 10));
        --IERR;
        return;
    }
    NN = n;
    for (int k = 0; k < n; ++k) NODES[k] = MNPC[MPMNPC[IEL - 1] - 1 + k];
}

// Collects faults in a local ierr, so an error the caller already holds does not block the work
// and a failure here lowers IERR just once.
void QTRANS(int IEL, const int* MELECC, const double* COORD, const double* ECC, const int* MPMNPC,
            const int* MNPC, double* T, double* XLOC, int LPU, int& IERR) {
    int nodes[20], n = 0, ierr = 0;
    GTELNP(IEL, MNPC, MPMNPC, n, nodes, 20, LPU, ierr);
    // Fewer than three nodes span no plane, so no axes could be formed.
    if (ierr == 0 && n < 3) ierr = -1;
    double P[60];
    if (ierr == 0) {
        const int p0 = MPMNPC[IEL - 1];
        for (int k = 0; k < n; ++k) {
            for (int i = 0; i < 3; ++i) P[3 * k + i] = COORD[3 * (nodes[k] - 1) + i];
            const int ke = MELECC[p0 - 1 + k];
            if (ke > 0) {
                double off[3];
                EccOffset(ECC + 9 * (ke - 1), off);
                for (int i = 0; i < 3; ++i) P[3 * k + i] += off[i];
            }
        }
        // The plane goes through the first, second and last corner, with offsets already added.
        // Other corners may lie off it and then keep a nonzero third coordinate in XLOC.
        TRAN3P(P, P + 3, P + 3 * (n - 1), T, LPU, ierr);
    }
    if (ierr != 0) {
        unit_write(LPU, "*** ERROR IN QTRANS ***");
        --IERR;
        return;
    }
    for (int k = 0; k < n; ++k) {
        double v[3] = {P[3 * k] - P[0], P[3 * k + 1] - P[1], P[3 * k + 2] - P[2]};
        VECTRN(v, T, 3, 1, LPU, ierr);
        for (int i = 0; i < 3; ++i) XLOC[3 * k + i] = v[i];
    }
}

// Side lengths carry no orientation, so each triangle counts as positive; the fan from corner 1
// must cover the polygon without overlap, as it does for a convex one. Four corners give triangles
// 1-2-3 and 1-3-4, and fewer than three give 0.
double POLYAR(int NN, const double* XLOC) {
    double A = 0.0;
    for (int k = 1; k + 1 < NN; ++k) {
        const double* a = XLOC;
        const double* b = XLOC + 3 * k;
        const double* c = XLOC + 3 * (k + 1);
        A += TRIAR3(DISTPP(a, b), DISTPP(b, c), DISTPP(c, a));
    }
    return A;
}

// Takes the corners as given, without the eccentricities QTRANS adds. When no axes can be formed,
// Q is left unwritten.
void TRITRAN(const double* P, double* T, double* Q, int LPU, int& IERR) {
    int ierr = 0;
    TRAN3P(P, P + 3, P + 6, T, LPU, ierr);
    if (ierr != 0) {
        IERR = -1;
        return;
    }
    for (int k = 0; k < 3; ++k) {
        double v[3] = {P[3 * k] - P[0], P[3 * k + 1] - P[1], P[3 * k + 2] - P[2]};
        VECTRN(v, T, 3, 1, LPU, ierr);
        for (int i = 0; i < 3; ++i) Q[3 * k + i] = v[i];
    }
}

void LDCON1(int NLDCS, double* NLOAD, double* ELOAD, const int* MNPC, const int* MPMNPC, const int* MELECC,
            const int* FLAG, const double* COORD, const double* ECC, int NNP, int NEL, const int* MLOTYP,
            int LPU, int& IERR) {
    for (int l = 1; l <= NLDCS; ++l) {
        double* slice = NLOAD + 6L * NNP * (l - 1);
        for (int e = 1; e <= NEL; ++e) {
            const int f = FLAG[e - 1];
            if (f != 9 && f != 24 && f != 25) continue;
            double* w = ELOAD + 6L * NEL * (l - 1) + 6L * (e - 1);
            // Four words cover both load forms, corner pressures and a global vector; an unloaded
            // element is skipped before its geometry is needed.
            if (std::fabs(w[0]) + std::fabs(w[1]) + std::fabs(w[2]) + std::fabs(w[3]) < 1e-20) continue;
            double T[9], X[60];
            int nodes[20], n = 0, ierr = 0;
            QTRANS(e, MELECC, COORD, ECC, MPMNPC, MNPC, T, X, LPU, ierr);
            if (ierr == 0) GTELNP(e, MNPC, MPMNPC, n, nodes, 20, LPU, ierr);
            if (ierr != 0) {
                unit_write(LPU, "*** ERROR IN LDCON1 ***");
                IERR = -1;
                return;
            }
            // Each node stands for an equal part of the area. A 2 by 3 plate with four nodes has
            // share 6 / 4 = 1.5, so a pressure of 10 puts 15 on each node along the normal.
            const double share = POLYAR(n, X) / n;
            const bool pressure = MLOTYP[static_cast<long>(NEL) * (l - 1) + (e - 1)] != 0;
            for (int k = 0; k < n; ++k) {
                double v[3];
                if (pressure) {
                    // local (0, 0, share p_k) into global axes: the third axis times the force
                    const double fz = k < 4 ? share * w[k] : 0.0;
                    for (int i = 0; i < 3; ++i) v[i] = fz * T[2 + 3 * i];
                } else {
                    for (int i = 0; i < 3; ++i) v[i] = share * w[i];
                }
                double* r = slice + 6L * (nodes[k] - 1);
                for (int i = 0; i < 3; ++i) r[i] += v[i];
            }
            // Clearing the words keeps the load from being counted again, both as element load and
            // in a second call.
            for (int i = 0; i < 6; ++i) w[i] = 0.0;
        }
    }
}

} // namespace zerin
