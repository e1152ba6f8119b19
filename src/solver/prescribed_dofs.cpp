/*
 * Gathers the prescribed displacements of a load case into a vector ordered like MPDOFS and
 * exchanges that vector with the constant terms of the constraint equations. PDi000 lets GTPDOF
 * expand the packed entries into global dofs and values, scales the vertical ones by the sea
 * surface elevation when the load case has wave or current records, and adds the result at the
 * place of the dof in MPDOFS. GTPITM and GTPLOC turn a global dof into its node and local index
 * through MADOF. V is added to, so the caller sets its starting values.
 */
#include "solver/prescribed_dofs.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "loads/hydro/current.hpp"
#include "loads/sea/sea_level.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

void error_line(int lpu, const std::string& name) {
    if (lpu > 0) error_in(lpu, name);
}

// Position of dof D in the ascending list MPDOFS(1..N); 0 when absent.
int pdof_position(int D, const int* MPDOFS, int N) {
    // The binary search needs MPDOFS ascending; an unsorted list could miss a dof that is present.
    const int* it = std::lower_bound(MPDOFS, MPDOFS + N, D);
    return it != MPDOFS + N && *it == D ? static_cast<int>(it - MPDOFS) + 1 : 0;
}

} // namespace

// Searches the range ends MP(2..N+1) for the first one above IPOS, which passes over empty items.
// With MP 1, 4, 7 position 4 gives item 2, and position 7 lies behind the last item and gives 0.
// The final comparison matters only for a position before MP(1).
int GTPITM(int IPOS, const int* MP, int N) {
    if (IPOS < 1 || N < 1) return 0;
    const int* it = std::upper_bound(MP + 1, MP + N + 1, IPOS);
    if (it == MP + N + 1) return 0;
    const int item = static_cast<int>(it - MP);
    return MP[item - 1] <= IPOS ? item : 0;
}

int GTPLOC(int IPOS, const int* MP, int N) {
    const int item = GTPITM(IPOS, MP, N);
    return item > 0 ? IPOS - MP[item - 1] + 1 : 0;
}

void GTPDOF(int NENT, const int* MPPRDI, const double* PREDIS, const int* MADOF, int& NCOUNT, int* IDOF,
            double* VAL, int LPU, int& IERR) {
    NCOUNT = 0;
    for (int k = 1; k <= NENT; ++k) {
        const int p = MPPRDI[k - 1];
        // The node and the code take the first two words of an entry, so pointers 1 and 5 leave
        // two values.
        const int nval = MPPRDI[k] - p - 2;
        const int node = nint_code(PREDIS[p - 1]);
        int code = nint_code(PREDIS[p]);
        int dig[9], ndig = 9;
        DIGINT(dig, code, 2, ndig);
        ZERIN_ASSERT(node >= 1, "prescribed entry without a node: " + std::to_string(node));
        const int ndof = MADOF[node] - MADOF[node - 1];
        int nflag = 0;
        // Only digits that belong to a dof of the node count, so a value given for a dof the node
        // does not have shows up as a mismatch.
        for (int j = 1; j <= std::min(ndof, 9); ++j) nflag += dig[j - 1] == 1;
        // counted before any value is taken: the values of one entry never reach into the next
        if (nflag != nval) {
            if (LPU > 0) {
                error_line(LPU, "GTPDOF");
                unit_write(LPU, "  Number of data in *PREDIS* missing ! ");
                unit_write(LPU, "  Number of data              :  " + ed::I(nval, 6));
                std::string six;
                for (int j = 0; j < 6; ++j) six += ed::I(dig[j], 1);
                unit_write(LPU, "  6 Digit Code                :  " + six);
            }
            IERR = -1;
            return;
        }
        int next = p + 2;
        for (int j = 1; j <= std::min(ndof, 9); ++j)
            if (dig[j - 1] == 1) {
                // Digit j stands for local dof j: a node whose first dof is 7 gives global dof 9
                // for digit 3.
                IDOF[NCOUNT] = MADOF[node - 1] + j - 1;
                VAL[NCOUNT] = PREDIS[next++ - 1];
                ++NCOUNT;
            }
    }
}

void PDi000(double T1, double T2, int L, double F, const PrescribedValues& P, double* V, int* IDOF,
            double* VAL, int MODE, int LPU, int& IERR) {
    const int *MPMPPD = P.MPMPPD, *MPPRDI = P.MPPRDI, *MADOF = P.MADOF, *MPMPWL = P.MPMPWL,
              *MPWALO = P.MPWALO, *MPDOFS = P.MPDOFS;
    const double *PREDIS = P.PREDIS, *WALOPR = P.WALOPR, *TCOORD = P.TCOORD;
    const int NPDOF = P.NPDOF, NNOD = P.NNOD;
    const int nent = MPMPPD[L] - MPMPPD[L - 1];
    const int k0 = MPMPWL[L - 1], nwl = MPMPWL[L] - k0;
    // Without prescribed entries V stays as it is, and neither the current nor the sea surface is
    // evaluated.
    if (nent < 1) return;
    auto fail = [&] {
        error_line(LPU, "PDi000");
        --IERR;
    };
    // MPMPWL and MPWALO both hold 1-based positions, hence the two subtractions on the way to the
    // first word of record i.
    auto record = [&](int i) { return WALOPR + MPWALO[k0 + i - 1] - 1; };
    // -- the current that carries the wave surface (the last current record counts) --
    double u[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < nwl; ++i) {
        const double* r = record(i);
        if (nint_code(r[0]) != 1001) continue;
        const double point[3] = {0.0, 0.0, r[5]};
        int ierr = 0;
        CURR01(r, point, T2, u, LPU, ierr);
        if (ierr != 0) return fail();
    }
    // -- the load case's dofs and values --
    int ncount = 0, ierr = 0;
    // Only MPPRDI is moved on to the load case; its entries are positions in the whole of PREDIS,
    // which is therefore passed from its start. The local ierr turns a failure into a single
    // decrement of IERR.
    GTPDOF(nent, MPPRDI + MPMPPD[L - 1] - 1, PREDIS, MADOF, ncount, IDOF, VAL, LPU, ierr);
    if (ierr != 0) return fail();
    for (int i = 0; i < ncount; ++i) {
        const int d = IDOF[i];
        double v = VAL[i];
        if (nwl > 0 && GTPLOC(d, MADOF, NNOD) == 3) {
            // -- a vertical translation follows the sea surface --
            const int n = GTPITM(d, MADOF, NNOD);
            const double* x = TCOORD + 3 * (n - 1);
            double s[2] = {0.0, 0.0};
            const double times[2] = {T1, T2};
            for (int t = 0; t < 2; ++t) {
                const double T = times[t];
                // Subtracting the drift u*T evaluates the waves in a frame that moves with the
                // current; without a current record u is zero and the node's own coordinates are
                // used.
                const double point[4] = {x[0] - u[0] * T, x[1] - u[1] * T, x[2] - u[2] * T, 9.81};
                for (int k = 0; k < nwl; ++k) s[t] += SEALEV(T, record(k), point, LPU, ierr);
                if (ierr != 0) return fail();
            }
            // With elevations 0.5 at T1 and 0.8 at T2, MODE 1 scales the value by 0.8 and any
            // other mode by 0.3.
            v *= MODE == 1 ? s[1] : s[1] - s[0];
        }
        v *= F;
        const int p = pdof_position(d, MPDOFS, NPDOF);
        // A dof missing from MPDOFS has no place in V, so the load case fails here.
        if (p == 0) return fail();
        V[p - 1] += v;
    }
}

void PDICEQ(double* V, double* TTCC, int NCEQ, int NPDOF, const int* MPMCEQ, const int* MMCEQ,
            const int* MPDOFS, int IOPT, int LPU, int& IERR) {
    if (NPDOF < 1) return;
    if (IOPT != 1 && IOPT != -1) {
        if (LPU > 0) {
            unit_write(LPU, "");
            unit_write(LPU, "  *** ERROR IN PDICEQ AT LABEL " + ed::I(900, 5) + " ***");
            unit_write(LPU, "   Illegal option flag ");
        }
        IERR = -1;
        return;
    }
    // Searched on every call, nothing kept: a binary search per equation in the ascending MPDOFS
    // (a linear one should it not be ascending) costs what checking a kept map against the arrays
    // would, within a logarithm, and leaves no state to go stale, to reset or to allocate.
    const bool ascending = std::is_sorted(MPDOFS, MPDOFS + NPDOF);
    for (int c = 1; c <= NCEQ; ++c) {
        const int s = MMCEQ[MPMCEQ[c - 1] - 1];
        const int p = ascending ? pdof_position(s, MPDOFS, NPDOF) : LOCINT(s, MPDOFS, NPDOF);
        // An equation whose dependent dof is not prescribed keeps its constant term, and V is not
        // changed for it.
        if (p < 1) continue;
        // TTCC runs parallel to MMCEQ, and the constant term sits at the position of the dependent
        // dof.
        double& t = TTCC[MPMCEQ[c - 1] - 1];
        if (IOPT == 1)
            t = V[p - 1];
        else
            V[p - 1] = t;
    }
}

} // namespace zerin
