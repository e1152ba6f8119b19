// Load cases of the shell FE model of a sub-model: the nodal loads of the load entries (patch loads
// on a tube, with an optional thicker shell under the patch), the load increment of a stiffness
// call from the beam's factor list, the two right-hand sides of the condensation and the
// cumulative load.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis_value_keys.hpp"
#include "common/constants.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "input/input_value_keys.hpp"
#include "model/region_tests.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "results/results_value_keys.hpp"
#include "solver/assembly.hpp"
#include "submodel/submodel_analysis.hpp"
#include "submodel/submodel_codes.hpp"
#include "submodel/submodel_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using I32 = std::int32_t;

// Lowers IERR instead of setting it. Callers pass an error count of their own that starts at 0 and
// test it for non-zero, so each level adds its name and the messages run from the innermost
// routine outwards.
void routine_error(int LPU, const char* NAME, int& IERR) {
    unit_write(LPU, "");
    unit_write(LPU, "");
    unit_write(LPU, std::string(" * ERROR   IN ROUTINE ") + NAME + " *");
    --IERR;
}

} // namespace

// ============================================================================================
// set-up of the load cases
// ============================================================================================

void VRK_Thick(const I32* LIST, int M, double TF, double* TCRGEO, I32* MGETYP, int MXGEPR, int NGE,
               const I32* MNPC, const I32* MPMNPC, I32* MELGEO, int NEL, int /*LPU*/, int& /*IERR*/) {
    // Moves the elements that lie wholly under the patch to one new geometry, whose thickness is
    // TF times that of the first such element. Elements with only some nodes in LIST keep their
    // geometry. k is the new geometry number, and 0 means none.
    int k = 0;
    bool searched = false;
    for (int e = 1; e <= NEL; ++e) {
        const int first = MPMNPC[e - 1], n = MPMNPC[e] - first;
        // An element without nodes would otherwise pass the test with nothing checked.
        bool all = n > 0;
        for (int j = 0; j < n && all; ++j) all = LOCINT(MNPC[first - 1 + j], LIST, M) > 0;
        if (!all) continue;
        if (!searched) {
            // The search for a free geometry runs once, at the first covered element. A geometry
            // is free when its first value is practically zero; if there is none, k stays 0 and
            // the elements keep their geometry.
            searched = true;
            for (int s = 1; s <= NGE && k == 0; ++s)
                if (TCRGEO[static_cast<std::int64_t>(s - 1) * MXGEPR] < 1e-10) k = s;
            if (k > 0) {
                const int g = MELGEO[e - 1];
                const double old = TCRGEO[static_cast<std::int64_t>(g - 1) * MXGEPR];
                MGETYP[k - 1] = 10;
                // A thickness of 20 with TF = 1.5 becomes 30. Filling the value also marks the
                // geometry as taken.
                TCRGEO[static_cast<std::int64_t>(k - 1) * MXGEPR] = old * TF;
                unit_write(kScreenUnit,
                           " NGE & IELGEO & IGENEW:" + ed::I(NGE, 6) + ed::I(g, 6) + ed::I(k, 6));
                unit_write(kScreenUnit, " Thick                :" + ed::F(old, 12, 3));
                unit_write(kScreenUnit, " Thick  New           :" + ed::F(old * TF, 12, 3));
            }
        }
        if (k > 0) {
            MELGEO[e - 1] = k;
            unit_write(kScreenUnit, " New Geo for element:" + ed::I(e, 6));
        }
    }
}

// Adds one load entry R to the nodal loads C of its load case. R[2] to R[4] hold the force, R[5]
// the kind, R[6] and R[7] the patch centre along the axis and as an angle, R[8] and R[9] its axial
// and arc lengths, R[10] the thickness factor. MSCRA needs room for NNP nodes.
void VRK_Loa01(const double* R, double* C, int NNP, const double* TCOORD, I32* MSCRA, const double* TRANS0,
               double* TCRGEO, I32* MGETYP, int MXGEPR, int NGE, const I32* MNPC, const I32* MPMNPC,
               I32* MELGEO, int NEL, int NVRKLOA, int LPU, int& IERR) {
    const int kind = nearest_int(R[5]);
    double F[3] = {R[2], R[3], R[4]};
    if (kind < 100) {
        double w[3];
        int e = 0;
        VECTRA(TRANS0, F, w, 3, 3, 1, 1, LPU, e);
        if (e != 0) return routine_error(LPU, "VRK_Loa01", IERR);
    }
    if (kind != 1) return routine_error(LPU, "VRK_Loa01", IERR);
    // -- a patch on the tube: the nodes in the window share the force --
    unit_write(kScreenUnit, " Thick Fac =" + ed::F(R[10], 12, 3));
    // The tube axis is the first coordinate axis, so the radius comes from the other two
    // coordinates, taken at node 1.
    const double r = std::hypot(TCOORD[1], TCOORD[2]);
    // value 10 is an arc length: its half over the radius is an angle in radians
    const double half = r > 0.0 ? R[9] / (2.0 * r) * kDegPerRad : 0.0;
    // Axial limits, then angular limits in degrees. A centre at 500 with length 100 gives 450 to
    // 550; an arc of 100 on radius 200 gives 100 / 400 = 0.25 radians, about 14.3 degrees to each
    // side.
    const double window[5] = {0.0, R[6] - 0.5 * R[8], R[6] + 0.5 * R[8], R[7] - half, R[7] + half};
    int m = 0;
    for (int n = 1; n <= NNP; ++n)
        if (RegSector(window, TCOORD + 3 * (n - 1))) MSCRA[m++] = n;
    // A patch that catches no node is an error, as its force would vanish from the model and the
    // share below would divide by zero.
    if (m == 0) return routine_error(LPU, "VRK_Loa01", IERR);
    // Each node takes an equal share: a force of 100 on four nodes gives 25 each. The shares are
    // added, so several entries of one load case sum up. Moments are not touched.
    for (int k = 0; k < m; ++k)
        for (int d = 0; d < 3; ++d) C[6 * (MSCRA[k] - 1) + d] += F[d] / m;
    // A factor of 1 or less leaves the shell as it is. A larger one is accepted only for a single
    // load entry and is an error otherwise.
    if (R[10] > 1.0) {
        if (NVRKLOA <= 1) {
            int e = 0;
            VRK_Thick(MSCRA, m, R[10], TCRGEO, MGETYP, MXGEPR, NGE, MNPC, MPMNPC, MELGEO, NEL, LPU, e);
        } else {
            routine_error(LPU, "VRK_Loa01", IERR);
            unit_write(LPU, "");
            unit_write(LPU, " * Rigid Load available if only one vrkloa is specified");
            unit_write(LPU, "   Thickness factor :" + ed::F(R[10], 12, 3));
            unit_write(LPU, "   Number of VRkLoa :" + ed::I(NVRKLOA, 10));
        }
    }
}

// Lists the nodes that case K loads, judged by the length of all six components. It starts where
// case K - 1 ended, so the cases must be handled in rising order with MPLODN[0] = 1. Cases with 4
// and 2 loaded nodes give the pointers 1, 5, 7; an unloaded case gets two equal pointers.
void VRK_Loa03(const double* C, int NNP, I32* MPLODN, I32* MLODNO, int K, int /*LPU*/, int& /*IERR*/) {
    int at = MPLODN[K - 1];
    for (int n = 1; n <= NNP; ++n) {
        double s = 0.0;
        for (int d = 0; d < 6; ++d) s += C[6 * (n - 1) + d] * C[6 * (n - 1) + d];
        if (std::sqrt(s) >= 1e-10) MLODNO[at++ - 1] = n;
    }
    MPLODN[K] = at;
}

// Joins the node lists of all cases without repeats, in order of first appearance: 3, 5 and 5, 8
// give 3, 5, 8. A repeated node would have its load added twice by VRK_Loa05 and VRKCUM.
void VRK_Loa04(int NLDCS, const I32* MPLODN, const I32* MLODNO, int& NLONOTOT, I32* MLOTOT, int /*LPU*/,
               int& /*IERR*/) {
    NLONOTOT = 0;
    for (int k = 1; k <= NLDCS; ++k)
        for (int p = MPLODN[k - 1]; p < MPLODN[k]; ++p)
            if (LOCINT(MLODNO[p - 1], MLOTOT, NLONOTOT) == 0) MLOTOT[NLONOTOT++] = MLODNO[p - 1];
}

// Turns the load table into nodal loads per case, then into node lists per case and one joint
// list. The stiffness calls use these lists to visit loaded nodes only.
void VRK_ini_load(I32* IWL, double* RWL, int LPU, int& IERR) {
    int e = 0;
    auto fail = [&] {
        error_in(LPU, "VRK_ini_load");
        IERR = -1;
    };
    auto S = [&] { return ar_ref<I32>(IWL, RWL, "MSTRU"); };
    const int NNP = GTSTRU(S(), key::NNP, LPU, e), NEL = GTSTRU(S(), key::NEL, LPU, e);
    const int NVRKLOA = GTSTRU(S(), key::NVRKLOA, LPU, e), MXVRKLOA = GTSTRU(S(), key::MXVRKLOA, LPU, e);
    const int NLDCS = GTSTRU(S(), key::NLDCS, LPU, e), NGE = GTSTRU(S(), key::NGE, LPU, e);
    const int MXGEPR = GTSTRU(S(), key::MXGEPR, LPU, e);
    if (e != 0) return fail();
    // the table must hold every entry, the entries the values read from them
    if (NVRKLOA > 0 &&
        (MXVRKLOA < 11 || ar_len(IWL, "VRKLOA") < static_cast<std::int64_t>(NVRKLOA) * MXVRKLOA))
        return fail();
    book_zeroed(IWL, "MSCRA", NNP, "SCRA", "IN", LPU, e);
    if (e != 0) return fail();
    PassArrays A(IWL, RWL);
    int ncases = 0;
    for (int j = 1; j <= NVRKLOA; ++j) {
        const double* R = A.ref<double>("VRKLOA").at(static_cast<std::int64_t>(j - 1) * MXVRKLOA + 1);
        const int lc = nearest_int(R[0]);
        I32* mexloa = A.ref<I32>("MEXLOA").data();
        // Load case numbers get columns in order of first appearance, and only the entries filled
        // so far are searched. Entries for cases 7, 3, 7 go to columns 1, 2, 1.
        int k = LOCINT(lc, mexloa, ncases);
        if (k == 0) {
            // more distinct load cases than CONLOA has columns for
            if (ncases >= NLDCS) return fail();
            mexloa[ncases++] = lc;
            k = ncases;
        }
        VRK_Loa01(R, A.ref<double>("CONLOA").at(6LL * NNP * (k - 1) + 1), NNP, A.ref<double>("TCOORD").data(),
                  A.ref<I32>("MSCRA").data(), A.ref<double>("TRANS0").data(), A.ref<double>("TCRGEO").data(),
                  A.ref<I32>("MGETYP").data(), MXGEPR, NGE, A.ref<I32>("MNPC").data(),
                  A.ref<I32>("MPMNPC").data(), A.ref<I32>("MELGEO").data(), NEL, NVRKLOA, LPU, e);
        if (e != 0) return fail();
    }
    // VRKASM books a scratch array of the same name, so this one is given back here.
    ARFREE(IWL, "MSCRA", "NOCLEAN", LPU, e);
    if (e != 0) return fail();
    I32* mplodn = A.ref<I32>("MPLODN").data();
    mplodn[0] = 1;
    // Runs over all NLDCS columns, not just the used ones, so that every pointer is set; unused
    // columns give empty ranges.
    for (int k = 1; k <= NLDCS; ++k)
        VRK_Loa03(A.ref<double>("CONLOA").at(6LL * NNP * (k - 1) + 1), NNP, mplodn,
                  A.ref<I32>("MLODNO").data(), k, LPU, e);
    int nlonotot = 0;
    VRK_Loa04(NLDCS, mplodn, A.ref<I32>("MLODNO").data(), nlonotot, A.ref<I32>("MLOTOT").data(), LPU, e);
    PTSTRU(S(), key::nLoNoTot, nlonotot, LPU, e);
    if (e != 0) return fail();
}

// ============================================================================================
// load vectors of a stiffness call
// ============================================================================================

void VRKloa10(const double* FACT, const I32* MPLODN, const I32* MLODNO, const double* CONLOA,
              const I32* MEXLOA, double* CLOADI, int NLDCS, int NNP, int LPU, int& IERR) {
    // FACT holds the number of pairs, then a load case and its factor for each: 2, 7, 0.5, 3, 1.2
    // means 0.5 times case 7 plus 1.2 times case 3. The sum is added to CLOADI, which the caller
    // clears first.
    const int n = nearest_int(FACT[0]);
    for (int i = 1; i <= n; ++i) {
        const int lc = nearest_int(FACT[2 * i - 1]);
        // A case number 0 ends the list early. It must not reach the search below, where it would
        // match unused entries of MEXLOA, which are zero.
        if (lc == 0) break;
        const double f = FACT[2 * i];
        const int k = LOCINT(lc, MEXLOA, NLDCS);
        // A load case without entries in this sub-model adds nothing and is no error.
        if (k == 0) continue;
        for (int q = MPLODN[k - 1]; q < MPLODN[k]; ++q) {
            const int p = MLODNO[q - 1];
            if (p < 1 || p > NNP) return routine_error(LPU, "VRKloa10", IERR);
            for (int d = 0; d < 6; ++d)
                CLOADI[6 * (p - 1) + d] += f * CONLOA[6LL * NNP * (k - 1) + 6 * (p - 1) + d];
        }
    }
}

// Adds SIGN times the nodal values of the listed nodes to the equation vector. NVADEQ gets the
// constraint data as well, because a dof on a rigid link has no equation of its own and its load
// goes to the master dofs.
void VRK_Loa05(const double* V6, double* VEC, const I32* MLOTOT, int NLONOTOT, const EquationData& Q,
               double SIGN, int LPU, int& IERR) {
    for (int i = 0; i < NLONOTOT; ++i) {
        const int p = MLOTOT[i];
        double v[6];
        for (int d = 0; d < 6; ++d) v[d] = SIGN * V6[6 * (p - 1) + d];
        int e = 0;
        NVADEQ(v, Q.TTCC, Q.MPAR, Q.MADOF, Q.MEQN, Q.MPMCEQ, Q.MMCEQ, p, LPU, VEC, e);
        if (e != 0) return routine_error(LPU, "VRK_Loa05", IERR);
    }
}

// Builds both right-hand sides in SYSVEC. The second holds the load increment alone; the first
// also gets the out-of-balance forces when FLAG is not 0. With an increment of 2, a cumulative
// load of 10 and element forces of 9.8 they are 2.2 and 2.
void VRKLoa11(double* SYSVEC, int NEQ, int FLAG, const double* CLOADI, const I32* MLOTOT, int NLONOTOT,
              const double* CUMLOA, const EquationData& Q, const I32* MNPC, const I32* MPMNPC,
              const I32* MPEVEC, int NEL, const double* TFLE, int LPU, int& IERR) {
    int e = 0;
    VRK_Loa05(CLOADI, SYSVEC, MLOTOT, NLONOTOT, Q, 1.0, LPU, e);
    if (e != 0) return routine_error(LPU, "VRKLoa11", IERR);
    // The copy has to come before the correction below, or the second column would contain the
    // out-of-balance forces too.
    std::copy(SYSVEC, SYSVEC + NEQ, SYSVEC + NEQ);
    if (FLAG == 0) return;
    VRK_Loa05(CUMLOA, SYSVEC, MLOTOT, NLONOTOT, Q, 1.0, LPU, e);
    if (e != 0) return routine_error(LPU, "VRKLoa11", IERR);
    std::vector<double> neg;
    std::vector<int> work;
    for (int el = 1; el <= NEL; ++el) {
        const int n = MPEVEC[el] - MPEVEC[el - 1];
        // The element forces are subtracted through a negated copy, so TFLE keeps its values.
        neg.assign(TFLE + (MPEVEC[el - 1] - 1), TFLE + (MPEVEC[el] - 1));
        for (double& v : neg) v = -v;
        work.assign(static_cast<std::size_t>(n) + 1, 0);
        ADDEV7(neg.data(), Q.TTCC, Q.MPAR, Q.MADOF, Q.MEQN, MPMNPC, MNPC, Q.MPMCEQ, Q.MMCEQ, el, n, LPU,
               SYSVEC, work.data(), e);
        if (e != 0) return routine_error(LPU, "VRKLoa11", IERR);
    }
}

// Forms the load vectors of a stiffness call from the factor list. It needs the lists of
// VRK_ini_load, the equation data of VRKASM and the vectors booked by the second stage of
// SUPERMAN.
void VRKLOA(I32* IWL, double* RWL, const double* FACT, int LPU, int& IERR) {
    int e = 0;
    auto fail = [&] {
        error_in(LPU, "VRKLOA");
        IERR = -1;
    };
    Ref1<I32> S = ar_ref<I32>(IWL, RWL, "MSTRU");
    const int NNP = GTSTRU(S, key::NNP, LPU, e), NEL = GTSTRU(S, key::NEL, LPU, e),
              NEQ = GTSTRU(S, key::NEQ, LPU, e);
    const int NLDCS = GTSTRU(S, key::NLDCS, LPU, e), nLoNoTot = GTSTRU(S, key::nLoNoTot, LPU, e);
    const int iEqCor = GTSTRU(S, key::IEQCOR, LPU, e), LocItr = GTSTRU(S, key::LocItr, LPU, e);
    const int ITER = GTSTRU(S, key::ITER, LPU, e);
    if (e != 0) return fail();
    // Without local iterations IEQCOR decides on the equilibrium correction. With them the
    // iteration number does, so iteration 0 applies the plain increment and later ones add the
    // correction.
    const int FLAG = LocItr < 1 ? iEqCor : ITER;
    PassArrays A(IWL, RWL);
    double* cloadi = A.ref<double>("CLOADI").data();
    // VRKloa10 only adds, so the increment of the previous call has to be cleared first.
    std::fill(cloadi, cloadi + 6 * NNP, 0.0);
    VRKloa10(FACT, A.ref<I32>("MPLODN").data(), A.ref<I32>("MLODNO").data(), A.ref<double>("CONLOA").data(),
             A.ref<I32>("MEXLOA").data(), cloadi, NLDCS, NNP, LPU, e);
    if (e != 0) return fail();
    const EquationData Q{A.ref<double>("TTCC").data(), A.ref<I32>("MPAR").data(),
                         A.ref<I32>("MADOF").data(),   A.ref<I32>("MEQN").data(),
                         A.ref<I32>("MPMCEQ").data(),  A.ref<I32>("MMCEQ").data()};
    VRKLoa11(A.ref<double>("SYSVEC").data(), NEQ, FLAG, cloadi, A.ref<I32>("MLOTOT").data(), nLoNoTot,
             A.ref<double>("CUMLOA").data(), Q, A.ref<I32>("MNPC").data(), A.ref<I32>("MPMNPC").data(),
             A.ref<I32>("MPEVEC").data(), NEL, A.ref<double>("TFLE").data(), LPU, e);
    if (e != 0) return fail();
}

// Adds FAC times the increment left in CLOADI to the cumulative load. Visiting the listed nodes is
// enough, as the increment is zero at the others.
void VRKCUM(const double* CLOADI, const I32* MLOTOT, int NLONOTOT, double* CUMLOA, double FAC, int /*LPU*/,
            int& /*IERR*/) {
    for (int i = 0; i < NLONOTOT; ++i) {
        const int p = MLOTOT[i];
        for (int d = 0; d < 6; ++d) CUMLOA[6 * (p - 1) + d] += FAC * CLOADI[6 * (p - 1) + d];
    }
}

} // namespace zerin
