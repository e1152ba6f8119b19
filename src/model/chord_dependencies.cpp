/*
 * Turns each shell joint into rows of a shared constraint table, looping over joints, wall nodes
 * and three equations per wall node. One set of joint axes T serves a whole joint: wall node
 * offsets are measured in it, and the link coefficients are turned back through T before they are
 * stored. The pointer table carries the write position from one equation to the next, so equations
 * that come earlier must already be in place.
 */
#include "model/chord_dependencies.hpp"

#include <cmath>
#include <string>

#include "common/geometry.hpp"
#include "common/transformations.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {

void INLDEP(const int* MSHELL, const int* MNPC, const int* MPMNPC, int* MMCEQ, int* MPMCEQ, double* TTCC,
            const double* TCOORD, const int* NDTRAN, int NSHELL, int NSURNP, int NCEQ, int NNP,
            const int* MCHORD, int NMMCEQ, int LPU, int& IERR) {
    IERR = 0;
    auto fail = [&](std::initializer_list<std::string> lines) {
        unit_write(LPU, "*** ERROR IN INLDEP ***");
        for (const std::string& l : lines) unit_write(LPU, l);
        --IERR;
    };
    auto X = [&](int n) { return TCOORD + 3 * (n - 1); };
    // These equations close the table: with NCEQ = 20 and NSURNP = 4 they start at 9, and
    // MPMCEQ[8] must already hold the position that follows equation 8. Only when nothing precedes
    // them is the first pointer set here.
    int ieq = NCEQ - 3 * NSURNP + 1;
    if (ieq == 1) MPMCEQ[0] = 1;
    for (int j = 1; j <= NSHELL; ++j) {
        const int e = MSHELL[j - 1];
        const int c = MSHELL[2 * NSHELL + j - 1];
        const int p0 = MPMNPC[e - 1];
        const int nenod = MPMNPC[e] - p0;
        // The node list holds the centre node first and then the c wall nodes, hence c + 1.
        if (nenod != c + 1)
            return fail({"CALCULATED NENOD AND NENOD FROM MPMNPC NOT EQUAL:", "ITEST  = " + ed::I(nenod, 5),
                         "NENOD  = " + ed::I(c + 1, 5)});
        // -- centre node C on one end of the chord, O the other end --
        const int C = MNPC[p0 - 1];
        const int ch = MCHORD[NSHELL + j - 1];
        const int n1 = MNPC[MPMNPC[ch - 1] - 1], n2 = MNPC[MPMNPC[ch - 1]];
        if (C != n1 && C != n2)
            return fail({"CHORD CENTER NODE MIS-MATCH WITH NODES OF CHORD-ELEM:",
                         "CHORD CENTER NODE       = " + ed::I(C, 10),
                         "NODE 1 OF CHORD ELEMENT = " + ed::I(n1, 10),
                         "NODE 2 OF CHORD ELEMENT = " + ed::I(n2, 10)});
        const int O = C == n1 ? n2 : n1;
        if (c < 1) continue;
        // -- joint axes from C, O and the first wall node; C in those axes --
        double T[9];
        int ierr = 0;
        NODTRA(X(C), X(O), X(MNPC[p0]), T, 0, LPU, ierr);
        if (ierr != 0) return fail({"CHORD CENTER NODE       = " + ed::I(C, 10)});
        double xc[3] = {X(C)[0], X(C)[1], X(C)[2]};
        VECTRN(xc, T, 3, 1, LPU, ierr);
        const double chord = DISTPP(X(C), X(O));
        for (int k = 1; k <= c; ++k) {
            const int S = MNPC[p0 - 1 + k];
            double xs[3] = {X(S)[0], X(S)[1], X(S)[2]};
            VECTRN(xs, T, 3, 1, LPU, ierr);
            const double dy = xs[1] - xc[1], dz = xs[2] - xc[2];
            const double r = std::sqrt(dy * dy + dz * dz);
            // A wall node on the centre line has no direction across the chord: its link would be NaN.
            if (!(r > 1e-9 * chord))
                return fail(
                    {"WALL NODE LIES ON THE CHORD CENTRE LINE:", "CHORD CENTER NODE       = " + ed::I(C, 10),
                     "WALL NODE               = " + ed::I(S, 10)});
            if (NDTRAN[C - 1] != 0)
                return fail({"CHORD CENTER NODE IS FLAGGED WITH SPECIAL COORD SYST:",
                             "CHORD CENTER NODE       = " + ed::I(C, 10)});
            const double ny = dy / r, nz = dz / r;
            // Rigid motion of a wall node at offset (dy, dz): along the chord, around it, and
            // rotation about the radial direction. For dy = 3, dz = 4, r is 5 and the rows are (1,
            // 0, 0, 0, 4, -3), (0, 0.8, -0.6, -5, 0, 0) and (0, 0, 0, 0, 0.6, 0.8).
            const double B[3][6] = {
                {1, 0, 0, 0, r * nz, -r * ny}, {0, nz, -ny, -r, 0, 0}, {0, 0, 0, 0, ny, nz}};
            static constexpr int kDof[3] = {1, 2, 6};
            for (int row = 0; row < 3; ++row, ++ieq) {
                const int p = MPMCEQ[ieq - 1];
                ZERIN_ASSERT(ieq <= NCEQ && p + 6 <= NMMCEQ && S <= NNP && C <= NNP,
                             "INLDEP: constraint tables smaller than the shell joints need");
                // An equation takes seven entries, so one at p = 1 puts the next at 8; the next
                // row reads this pointer as its own start.
                MPMCEQ[ieq] = p + 7;
                MMCEQ[p - 1] = 6 * (S - 1) + kDof[row];
                TTCC[p - 1] = 0.0;
                // coefficients B diag(T, T): T(i, m) = T[i + 3 m]
                for (int m = 0; m < 3; ++m) {
                    double a = 0.0, b = 0.0;
                    for (int i = 0; i < 3; ++i) {
                        a += B[row][i] * T[i + 3 * m];
                        b += B[row][3 + i] * T[i + 3 * m];
                    }
                    MMCEQ[p + m] = 6 * (C - 1) + 1 + m;
                    TTCC[p + m] = a;
                    MMCEQ[p + 3 + m] = 6 * (C - 1) + 4 + m;
                    TTCC[p + 3 + m] = b;
                }
            }
        }
    }
}

} // namespace zerin
