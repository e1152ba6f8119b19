/*
 * Adds element matrices, element vectors and nodal vectors into an equation system whose dofs may
 * be free, suppressed or tied to masters. Each adder validates its numbers, then reads the MEQN
 * value of each dof: a positive one is the target equation, a negative one leads through CEQMAS to
 * the masters, weighted by TTCC. ADDEM places the free entries itself and leaves constrained
 * columns to add_constrained_columns, which calls back into PRDORD and CEQMAS. Further routines
 * gather element values or move the trailing N equations. Checks reported through ASMERR, which
 * lowers the caller's IERR, come before any write to the output arrays.
 */
#include "solver/assembly.hpp"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "solver/constrained_columns.hpp"

namespace zerin {

namespace {

// Number of dofs of element IEL, counted from MADOF without touching the equation numbers.
int element_dofs(const int* MADOF, const int* MPMNPC, const int* MNPC, int IEL) {
    int n = 0;
    // A node's dof count is the difference of two neighbouring MADOF words, so MADOF needs one
    // word past the last node, just as MPMNPC needs one past the last element.
    for (int p = MPMNPC[IEL - 1]; p < MPMNPC[IEL]; ++p) {
        const int node = MNPC[p - 1];
        n += MADOF[node] - MADOF[node - 1];
    }
    return n;
}

// Master count of constraint equation c.
inline int masters_of(const int* MPMCEQ, int c) {
    // The 1 taken off is the slave's own entry: MPMCEQ words 4 and 7 span three positions, hence 2
    // masters; a prescribed dof spans one and gives 0.
    return MPMCEQ[c] - MPMCEQ[c - 1] - 1;
}

// True when every constrained dof of the list has at most MAXMAS masters (the master lists are
// kept in fixed arrays of that length).
bool masters_fit(const int* list, int n, const int* MPMCEQ) {
    // Only a negative entry names a constraint equation, so free and suppressed dofs pass without
    // a lookup.
    for (int i = 0; i < n; ++i)
        if (list[i] < 0 && masters_of(MPMCEQ, -list[i]) > MAXMAS) return false;
    return true;
}

// Position of entry (i, j), i <= j, of a skyline matrix; 1-based.
inline int skypos(const int* MSKY, int i, int j) {
    // MSKY(j) is the position of diagonal (j, j) and the column is stored contiguously up to it,
    // so row i lies j - i words earlier: with MSKY(5) = 12, entry (3, 5) is at 10. The result
    // holds only for rows inside the stored column height.
    return MSKY[j - 1] - j + i;
}

} // namespace

// Nodes are walked in element order and dofs in MADOF order, which ties LIST to the rows of the
// element matrix. Suppressed dofs keep their 0 in the list so that later entries stay aligned.
// LIST is filled without a bound, so ADDEM and ADDEV compare the dof count with NEDOF first.
void ELMEQN(const int* MADOF, const int* NODES, const int* MPMCEQ, const int* MEQN, int NNODE, int* LIST,
            int& NDOF, int& NCMAS, int& NPRES) {
    NDOF = 0;
    NCMAS = 0;
    NPRES = 0;
    for (int k = 0; k < NNODE; ++k) {
        const int n = NODES[k];
        for (int d = MADOF[n - 1]; d < MADOF[n]; ++d) {
            const int e = MEQN[d - 1];
            LIST[NDOF++] = e;
            if (e < 0) {
                if (masters_of(MPMCEQ, -e) == 0)
                    ++NPRES;
                else
                    ++NCMAS;
            }
        }
    }
}

// Rescans from equation 1 at each call, so the cost grows with C. If equations 1 and 3 have no
// masters and equation 2 has one, C = 3 gives 2. add_constrained_columns turns the ordinal into a
// right-hand side column, and 0 means there is no such column.
int PRDORD(const int* MPMCEQ, int C) {
    if (C < 1 || masters_of(MPMCEQ, C) != 0) return 0;
    int k = 0;
    for (int c = 1; c <= C; ++c)
        if (masters_of(MPMCEQ, c) == 0) ++k;
    return k;
}

void CEQMAS(const int* MPMCEQ, const int* MMCEQ, const int* MEQN, int ICEQ, int* LIST, int& N) {
    const int first = MPMCEQ[ICEQ - 1];
    N = MPMCEQ[ICEQ] - first - 1;
    // Position first holds the slave, so master i sits at 1-based position first + i. The list
    // holds equation numbers, not dofs, and callers index system arrays with them directly; the
    // masters must therefore be free dofs. LIST needs room for N words.
    for (int i = 1; i <= N; ++i) LIST[i - 1] = MEQN[MMCEQ[first + i - 1] - 1];
}

void ADDEM(const double* EM, const double* TTCC, const int* MPAR, const int* MADOF, const int* MEQN,
           const int* MPMNPC, const int* MNPC, const int* MPMCEQ, const int* MMCEQ, const int* MSKY, int IEL,
           int NEDOF, int LPU, int NSV, double* A, double* B, int* IWORK, int& IERR) {
    IERR = 0;
    if (IEL < 1 || IEL > MPAR[1]) {
        ASMERR(11, IEL, 0, LPU, IERR);
        return;
    }
    const int nsv = std::abs(NSV);
    // 0, 1 and -1 need no match; a larger magnitude must equal the number of prescribed dofs,
    // because each of them then owns one column of B. With MPAR(9) = 3, both 3 and -3 pass and 2
    // is refused.
    if (nsv >= 2 && nsv != MPAR[8]) {
        ASMERR(17, NSV, IEL, LPU, IERR);
        return;
    }
    // the dof count is checked before the list is built: a wrong NEDOF must not overrun the work list
    if (element_dofs(MADOF, MPMNPC, MNPC, IEL) != NEDOF) {
        ASMERR(11, IEL, 0, LPU, IERR);
        return;
    }
    int ndof = 0, ncmas = 0, npres = 0;
    const int p0 = MPMNPC[IEL - 1];
    ELMEQN(MADOF, &MNPC[p0 - 1], MPMCEQ, MEQN, MPMNPC[IEL] - p0, IWORK, ndof, ncmas, npres);
    // add_constrained_columns collects masters in arrays of MAXMAS words, so a longer list has to
    // be refused here, before A or B changes.
    if (!masters_fit(IWORK, ndof, MPMCEQ)) {
        ASMERR(11, IEL, 0, LPU, IERR);
        return;
    }
    const int* eq = IWORK;
    auto K = [&](int i, int j) { return EM[static_cast<long>(j) * NEDOF + i]; }; // 0-based i, j

    // -- free rows and columns: the upper triangle of the element matrix --
    if (NSV >= 0) {
        for (int j = 0; j < NEDOF; ++j) {
            const int ej = eq[j];
            if (ej <= 0) continue;
            for (int i = 0; i <= j; ++i) {
                const int ei = eq[i];
                if (ei <= 0) continue;
                // Equation order need not follow element order, and only the upper triangle is
                // stored: equations 7 and 3 at element positions 0 and 1 go to entry (3, 7).
                const int lo = ei < ej ? ei : ej, hi = ei < ej ? ej : ei;
                A[skypos(MSKY, lo, hi) - 1] += K(i, j);
            }
        }
    }
    if (ncmas + npres == 0) return;
    // With one column per prescribed dof, constants of equations that have masters produce no
    // load, so nothing is left to add. NSV = -1 must go on, since there those constants count too.
    if (NSV < -1 && npres == 0) return;

    // -- constrained columns: load terms of the constants, then the master couplings --
    add_constrained_columns(
        K, eq, NEDOF, NSV, nsv, MPAR[10], TTCC, MPMCEQ, MMCEQ, MEQN, B,
        [&](int a, int b, double v) { A[skypos(MSKY, a < b ? a : b, a < b ? b : a) - 1] += v; });
}

void ADDEV(const double* EV, const double* TTCC, const int* MPAR, const int* MADOF, const int* MEQN,
           const int* MPMNPC, const int* MNPC, const int* MPMCEQ, const int* MMCEQ, int IEL, int NEDOF,
           int LPU, double* SV, int* IWORK, int& IERR) {
    IERR = 0;
    // The range test must stay first, as element_dofs indexes MPMNPC with IEL.
    if (IEL < 1 || IEL > MPAR[1] || element_dofs(MADOF, MPMNPC, MNPC, IEL) != NEDOF) {
        ASMERR(12, IEL, 0, LPU, IERR);
        return;
    }
    int ndof = 0, ncmas = 0, npres = 0;
    const int p0 = MPMNPC[IEL - 1];
    ELMEQN(MADOF, &MNPC[p0 - 1], MPMCEQ, MEQN, MPMNPC[IEL] - p0, IWORK, ndof, ncmas, npres);
    if (!masters_fit(IWORK, ndof, MPMCEQ)) {
        ASMERR(12, IEL, 0, LPU, IERR);
        return;
    }
    int mi[MAXMAS];
    for (int i = 0; i < NEDOF; ++i) {
        const int ei = IWORK[i];
        if (ei > 0) {
            SV[ei - 1] += EV[i];
        } else if (ei < 0) {
            int n = 0;
            CEQMAS(MPMCEQ, MMCEQ, MEQN, -ei, mi, n);
            const int pi = MPMCEQ[-ei - 1];
            // The slave's value goes to its masters by coefficient: 4 with coefficient 0.5 adds 2.
            // The 1-based position pi is that of the constant, so 0-based index pi is already the
            // first coefficient. A prescribed dof has n = 0 and its value is dropped.
            for (int k = 0; k < n; ++k) SV[mi[k] - 1] += TTCC[pi + k] * EV[i];
        }
    }
}

void ADDNV7(const double* VN, const double* TTCC, int NNP, const int* MADOF, const int* MEQN,
            const int* MPMCEQ, const int* MMCEQ, int INODE, int LPU, double* VEQ, int& IERR) {
    IERR = 0;
    if (INODE < 1 || INODE > NNP) {
        ASMERR(18, INODE, 0, LPU, IERR);
        return;
    }
    const int first = MADOF[INODE - 1];
    const int ndof = MADOF[INODE] - first;
    // The node's dofs are consecutive in MEQN, so that slice serves as the list, and no work array
    // is needed.
    if (!masters_fit(&MEQN[first - 1], ndof, MPMCEQ)) {
        ASMERR(18, INODE, 0, LPU, IERR);
        return;
    }
    int mi[MAXMAS];
    for (int k = 1; k <= ndof; ++k) {
        const int e = MEQN[first + k - 2];
        if (e > 0) {
            VEQ[e - 1] += VN[k - 1];
        } else if (e < 0) {
            const int c = -e;
            int nm = 0;
            CEQMAS(MPMCEQ, MMCEQ, MEQN, c, mi, nm);
            for (int m = 1; m <= nm; ++m) {
                const int eq = mi[m - 1];
                // The equation number becomes an index on the next statement, so a master that is
                // suppressed or itself constrained cannot be used.
                ZERIN_ASSERT(eq > 0,
                             "master of constraint equation " + std::to_string(c) + " has no equation");
                VEQ[eq - 1] += VN[k - 1] * TTCC[MPMCEQ[c - 1] + m - 1];
            }
        }
    }
}

// V is indexed by dof, not by equation, so constrained and suppressed dofs are copied as well. The
// order equals that of ELMEQN's list, and EV needs room for the full element dof count.
void GATNOD(const double* V, const int* MADOF, const int* MPMNPC, const int* MNPC, int IEL, double* EV,
            int& N) {
    N = 0;
    for (int p = MPMNPC[IEL - 1]; p < MPMNPC[IEL]; ++p) {
        const int node = MNPC[p - 1];
        for (int d = MADOF[node - 1]; d < MADOF[node]; ++d) EV[N++] = V[d - 1];
    }
}

void EXSEM(const double* A, const int* MSKY, int NEQ, int N, int LPU, double* S, int& IERR) {
    IERR = 0;
    if (N < 1 || N > NEQ) {
        ASMERR(13, N, 0, LPU, IERR);
        return;
    }
    const int first = NEQ - N; // equation of row/column 0 of S, minus one
    for (int b = 1; b <= N; ++b) {
        const int j = first + b;
        // Column height is the distance between neighbouring diagonals: MSKY words 5 and 7 for
        // columns 3 and 4 give height 2 and top row 3. Column 1 has no predecessor to subtract.
        const int top = j == 1 ? 1 : j - (MSKY[j - 1] - MSKY[j - 2]) + 1;
        for (int a = 1; a <= b; ++a) {
            const int i = first + a;
            // Above the top row skypos would point into an earlier column, so the profile test
            // must precede the read.
            const double v = i >= top ? A[skypos(MSKY, i, j) - 1] : 0.0;
            S[static_cast<long>(b - 1) * N + (a - 1)] = v;
            S[static_cast<long>(a - 1) * N + (b - 1)] = v;
        }
    }
}

void EXSEV(const double* V, int NEQ, int N, int LPU, double* VN, int& IERR) {
    IERR = 0;
    if (N < 1 || N > NEQ) {
        ASMERR(13, N, 0, LPU, IERR);
        return;
    }
    // With NEQ = 10 and N = 3 this copies equations 8 to 10, the same ones EXSEM extracts.
    for (int k = 0; k < N; ++k) VN[k] = V[NEQ - N + k];
}

void INSEV(const double* VN, int NEQ, int N, int LPU, double* V, int& IERR) {
    IERR = 0;
    if (N < 1 || N > NEQ) {
        ASMERR(13, N, 0, LPU, IERR);
        return;
    }
    // Overwrites the trailing entries instead of adding to them; the leading NEQ - N stay as they
    // were.
    for (int k = 0; k < N; ++k) V[NEQ - N + k] = VN[k];
}

void ASMERR(int ICODE, int V1, int V2, int LPU, int& IERR) {
    // Lowered before the unit is tested, so a caller with LPU <= 0 gets no text but still sees the
    // failure. Callers here start from 0 and end at -1.
    --IERR;
    if (LPU <= 0) return;
    // The meaning of V1 and V2 depends on the code: for 17 they are NSV and the element, for 21 a
    // dof of a node and the node. The narrow form l3 suits such local dof numbers.
    const std::string a = ed::I(V1, 8), b = ed::I(V2, 8), l3 = ed::I(V1, 3);
    std::vector<std::string> msg;
    std::string last;
    const std::string prass = "Detected by subroutine PRASS, directly or indirectly";
    const std::string prassx = "Detected by subroutine PRASSX, directly or indirectly";
    switch (ICODE) {
    case 1:
        msg = {"Illegal status code encountered for  d o f  no." + a};
        break;
    case 2:
        msg = {"D o f  no." + a + " is coupled to too many (=" + ed::I(V2, 4) + " master  d o f s"};
        break;
    case 3:
        msg = {"Illegal  d o f  (no.=" + a + " ) is constrained"};
        break;
    case 4:
        msg = {"D o f  no." + a + " is constrained but not specified (in MSC)"};
        break;
    case 5:
        msg = {"Control matrix  MPMCEQ  in error"};
        break;
    case 6:
        msg = {"D o f  no." + a + " is coupled to a specified  d o f"};
        break;
    case 7:
        msg = {"Illegal or inconsistent no. of  d o f s (=" + a + " )"};
        break;
    case 11:
    case 12:
        msg = {"Inconsistent control information encountered", "during assembly of element no." + a};
        last = ICODE == 11 ? "Detected by subroutine ADDEM" : "Detected by subroutine ADDEV";
        break;
    case 13:
        msg = {"Incorrect superelement dimension  (=" + a + " )"};
        last = "Detected by subroutine  EXSEM, EXSEV or INSEV";
        break;
    case 14:
        msg = {"Incorrect dimension (NEQ =" + a + "  or  NDOF2 =" + b + ")"};
        last = "Detected by subroutine GETS22";
        break;
    case 15:
        msg = {"Incorrect profile definition  (MSKY in error)"};
        last = "Detected by subroutine GETS22 OR GETS12";
        break;
    case 16:
        msg = {"Incorrect dimension parameter(s)", "NEQ  and/or  NDOF1 =" + a + "  and/or  NDOF2 =" + b};
        last = "Detected by subroutine GETS12";
        break;
    case 17:
        msg = {"Incorrect value of argument NSV (=" + a + ")", "when calling  ADDEM  for element " + b};
        break;
    case 18:
        msg = {"Illegal node number (=" + a + " ) or inconsistent",
               "control information encountered during assembly"};
        last = "Detected by subroutine ADDNV";
        break;
    case 21:
        msg = {"Illegal status code encontered for  d o f  no." + l3 + " of node" + b};
        break;
    case 22:
        msg = {"D o f  no." + l3 + " of node" + b + " is coupled to too many master  d o f s"};
        break;
    case 23:
        msg = {"Nonexisting  d o f (no." + a + ") is constrained"};
        break;
    case 24:
        msg = {"D o f  no." + l3 + " of node" + b + " is constrained,", "but not specified (in MSC)"};
        break;
    case 25:
        msg = {"Control matrix MPMCEQ appears to be in error"};
        break;
    case 26:
        msg = {"D o f  no." + l3 + " of node" + b + " is coupled to a specified  d o f"};
        break;
    case 27:
        msg = {"Illegal or inconsistent number of  d o f s (=" + a + ")"};
        break;
    case 28:
        // a number below 1 is not too large: the second line says which bound it broke
        msg = {"Active node" + a + " has been assigned to an internal",
               "number (=" + b + (V2 < 1 ? " ) which is below 1" : " ) which is too large")};
        break;
    case 29:
        msg = {"Control matrix MNNN (new node numbers) appears", "to be incorrect/corrupt"};
        break;
    default:
        break;
    }
    // These ranges share one origin line, set after the switch, so their cases need not assign it.
    if (ICODE >= 1 && ICODE <= 10) last = prass;
    if (ICODE >= 21 && ICODE <= 30) last = prassx;
    for (int i = 0; i < 3; ++i) unit_write(LPU, "");
    unit_write(LPU, " *** ERROR return from a QUR library routine");
    // A code without a case still prints the header, though no message lines.
    if (!msg.empty()) {
        unit_write(LPU, "");
        for (const auto& line : msg) unit_write(LPU, "     " + line);
    }
    if (!last.empty()) {
        unit_write(LPU, "");
        unit_write(LPU, "     " + last);
    }
}

} // namespace zerin
