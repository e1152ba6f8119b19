#include "dynamics/mass_matrices.hpp"

#include "analysis/analysis_value_keys.hpp"
#include "analysis/element_data.hpp"
#include "analysis/load_increment.hpp"
#include "common/control_blocks.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "dynamics/dynamic_common.hpp"
#include "elements/transform/element_transforms.hpp"
#include "input/input_value_keys.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "loads/mass/mass_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "solver/solver_front.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace zerin {

namespace {

constexpr int kBeam = 15;

// The mass M of a dof tied by constraint C (u = c0 + sum of f_k u_k over its master dofs k) as an
// element matrix of an element whose nodes hold every master: entry (a, b) = f_a f_b M, so that
// the kinetic energy of the tied dof, 1/2 M (sum f_k v_k)^2, reaches the masters. The matrix goes
// to TIED (element-sized); returns that element, or 0 when no element holds all the masters.
int tied_master_mass(const MassAssembly& S, const double* TTCC, int C, double M,
                     Ref1<const std::int32_t> MELNP, Ref1<const std::int32_t> MNELNP, int NNP,
                     std::vector<double>& TIED) {
    if (!MELNP || !MNELNP || C < 1) return 0;
    const int first = S.MPMCEQ[C - 1], next = S.MPMCEQ[C];
    if (next - first < 2) return 0; // a prescribed dof: no masters
    auto node_of = [&](int dof) {
        int n = 1;
        while (n <= NNP && S.MADOF[n] <= dof) ++n;
        return n <= NNP ? n : 0;
    };
    const int n0 = node_of(S.MMCEQ[first]);
    if (n0 < 1) return 0;
    for (int k = 1; k <= MNELNP(n0); ++k) {
        const int e = MELNP(static_cast<std::int64_t>(SIZCTL.MXELNP) * (n0 - 1) + k);
        if (e < 1) continue;
        bool all = true;
        for (int p = first + 1; p < next && all; ++p) {
            const int n = node_of(S.MMCEQ[p - 1]);
            all = n >= 1 && LOCPTR(e, n, S.MNPC, S.MPMNPC) > 0;
        }
        if (!all) continue;
        const int nd = 6 * (S.MPMNPC[e] - S.MPMNPC[e - 1]);
        TIED.assign(static_cast<std::size_t>(nd) * nd, 0.0);
        auto place = [&](int dof) {
            const int n = node_of(dof);
            return 6 * (LOCPTR(e, n, S.MNPC, S.MPMNPC) - 1) + dof - S.MADOF[n - 1] + 1;
        };
        for (int a = first + 1; a < next; ++a)
            for (int b = first + 1; b < next; ++b)
                TIED[static_cast<std::size_t>(nd) * (place(S.MMCEQ[a - 1]) - 1) + place(S.MMCEQ[b - 1]) -
                     1] += TTCC[a - 1] * TTCC[b - 1] * M;
        return e;
    }
    return 0;
}

void label_error(int LPU, std::string_view NAME, int LABEL, std::string_view TEXT) {
    unit_write(LPU, "*** ERROR IN " + std::string(NAME) + " AT LABEL " + ed::I(LABEL, 5) + " ***");
    unit_write(LPU, TEXT);
}

// The 12 x 12 matrix as a listing block of 12 rows.
void print_matrix(int LPU, const double* EM) {
    for (int i = 0; i < 12; ++i) {
        std::string row;
        for (int j = 0; j < 12; ++j) row += ed::E(EM[12 * j + i], 11, 3);
        unit_write(LPU, row);
    }
}

} // namespace

void DYN110(double* EM, const double* ADM, double L, double A, double IY, double IZ, double IX, double RHO,
            int ISWTCH, double CROT, int IPRINT, int IEL, int LPU, int& IERR) {
    (void)IX;
    if (IPRINT >= 5)
        unit_write(LPU, "Mass status kode " + ed::I(ISWTCH, 5) + " for element nr " + ed::I(IEL, 8));
    std::fill(EM, EM + 144, 0.0);
    auto M = [&](int i, int j, double v) { // symmetric entry (i, j), 1-based
        EM[12 * (j - 1) + i - 1] = v;
        EM[12 * (i - 1) + j - 1] = v;
    };
    const double m = RHO * A;
    const double D = (m + ADM[0]) * L, E = (m + ADM[1]) * L, F = (m + ADM[2]) * L;
    const double G = RHO * (IY + IZ) * L;
    if (ISWTCH == 1) {
        // The rotary inertias of the lumped ends, in units of inertia (mass times length squared):
        // CROT times the square of the length times half the mass about the bending axes, CROT times
        // half the polar inertia about the member's axis. The same model in metres and millimetres
        // has the same modes, and a member split in two carries a fourth of the bending inertia, as
        // the rotary inertia of a lumped mass vanishes with the length of the members.
        for (int k = 0; k <= 6; k += 6) {
            M(1 + k, 1 + k, D / 2.0);
            M(2 + k, 2 + k, E / 2.0);
            M(3 + k, 3 + k, F / 2.0);
            M(4 + k, 4 + k, CROT * G / 2.0);
            M(5 + k, 5 + k, CROT * L * L * F / 2.0);
            M(6 + k, 6 + k, CROT * L * L * E / 2.0);
        }
    } else if (ISWTCH == 2) {
        M(1, 1, D / 3.0), M(7, 7, D / 3.0), M(7, 1, D / 6.0);
        M(2, 2, 13.0 * E / 35.0), M(8, 8, 13.0 * E / 35.0), M(8, 2, 9.0 * E / 70.0);
        M(6, 2, 11.0 * E * L / 210.0), M(12, 8, -11.0 * E * L / 210.0);
        M(12, 2, -13.0 * E * L / 420.0), M(8, 6, 13.0 * E * L / 420.0);
        M(6, 6, E * L * L / 105.0), M(12, 12, E * L * L / 105.0), M(12, 6, -E * L * L / 140.0);
        M(3, 3, 13.0 * F / 35.0), M(9, 9, 13.0 * F / 35.0), M(9, 3, 9.0 * F / 70.0);
        M(5, 3, -11.0 * F * L / 210.0), M(11, 9, 11.0 * F * L / 210.0);
        M(11, 3, 13.0 * F * L / 420.0), M(9, 5, -13.0 * F * L / 420.0);
        M(5, 5, F * L * L / 105.0), M(11, 11, F * L * L / 105.0), M(11, 5, -F * L * L / 140.0);
        M(4, 4, G / 3.0), M(10, 10, G / 3.0), M(10, 4, G / 6.0);
    } else {
        unit_write(LPU, "***ERROR: elementmass type " + ed::I(ISWTCH, 5) + " not implemented");
        unit_write(LPU, " *** ERROR in routine DYN110");
        IERR = -1;
        return;
    }
    if (IPRINT >= 1) {
        unit_write(LPU, " EXIT DYN110");
        print_matrix(LPU, EM);
    }
}

void DYN100(std::int32_t* IW, double* RW, int IPRINT, int LPU, int& IERR) {
    const int nel = SIZCTL.NEL;
    const int mxelre = MAXDIM.MXELRE, mxgepr = MAXDIM.MXGEPR, mxmapr = MAXDIM.MXMAPR, mxadpr = MAXDIM.MXADPR;
    auto iv = [&](const char* n) { return ar_ref<const std::int32_t>(IW, RW, n); };
    const Ref1<const std::int32_t> meltyp = iv("MELTYP"), melgeo = iv("MELGEO"), melmat = iv("MELMAT"),
                                   mpesel = iv("MPESEL");
    const Ref1<const std::int32_t> melact = ar_opt<const std::int32_t>(IW, RW, "MELACT");
    const Ref1<const std::int32_t> melpas = ar_opt<const std::int32_t>(IW, RW, "MELPAS");
    const Ref1<const std::int32_t> melmod = ar_opt<const std::int32_t>(IW, RW, "MELMOD");
    const Ref1<const std::int32_t> mmfail = ar_opt<const std::int32_t>(IW, RW, "MMFAIL");
    const Ref1<const double> relpa = ar_ref<const double>(IW, RW, "RELPA");
    const Ref1<const double> tgepa = ar_ref<const double>(IW, RW, "TGEPA");
    const Ref1<const double> tmapa = ar_ref<const double>(IW, RW, "TMAPA");
    const Ref1<const double> adma = ar_opt<const double>(IW, RW, "ADMA");
    const std::int64_t nadma = adma ? ar_len(IW, "ADMA") : 0;
    const Ref1<double> rmass = ar_ref<double>(IW, RW, "RMASS");
    const std::int64_t nrmass = ar_len(IW, "RMASS");
    for (int e = 1; e <= nel; ++e) {
        if (meltyp(e) != kBeam || (melact && melact(e) != 0) || (melpas && melpas(e) == 1) ||
            (melmod && melmod(e) == 5))
            continue;
        double L = relpa(static_cast<std::int64_t>(mxelre) * (e - 1) + 1);
        if (mmfail && std::abs(mmfail(e)) > 3) L *= 2.0;
        const std::int64_t g = static_cast<std::int64_t>(mxgepr) * (melgeo(e) - 1);
        const double A = tgepa(g + 1), IX = tgepa(g + 2), IY = tgepa(g + 3), IZ = tgepa(g + 4);
        const double rho = tmapa(static_cast<std::int64_t>(mxmapr) * (melmat(e) - 1) + 4);
        if (rho == 0.0) ZeroDensityNote(LPU, ar_ref<const std::int32_t>(IW, RW, "MEXMAT")(melmat(e)), true);
        // The added masses of the water: zero until the hydrodynamic loads write them.
        double adm[3] = {0.0, 0.0, 0.0};
        const std::int64_t a0 = static_cast<std::int64_t>(mxadpr) * (e - 1);
        for (int k = 0; k < 3 && k < mxadpr; ++k)
            if (a0 + k + 1 <= nadma) adm[k] = adma(a0 + k + 1);
        if (IPRINT >= 5)
            unit_write(LPU, "DYN100: ELEMENT NR" + ed::I(e, 8) + "LENGDE  " + ed::E(L, 12, 4) + "  AREA " +
                                ed::E(A, 12, 4) + " IXX " + ed::E(IX, 12, 4) + "  RHO " + ed::E(rho, 12, 4));
        const int p = mpesel(e);
        ZERIN_REQUIRE(p >= 1 && p + 143 <= nrmass,
                      "RMASS has no room for the mass matrix of element " + std::to_string(e));
        int ee = 0;
        DYN110(rmass.at(p), adm, L, A, IY, IZ, IX, rho, SIZCTL.IDYNPR, SIZCTL.DYNPR4, IPRINT, e, LPU, ee);
        if (ee != 0) IERR = ee; // the next beams are still formed; the dispatcher reports the failure
    }
    if (IPRINT >= 1) unit_write(LPU, " EXIT DYN100");
}

void DYN210(const double* EM, const double* TTCC, const MassAssembly& S, int IEL, int LPU, int& IERR) {
    double ekg[144];
    const int p = S.MPMNPC[IEL - 1];
    const int n1 = S.MNPC[p - 1], n2 = S.MNPC[p];
    const int k1 = S.MELECC != nullptr ? S.MELECC[p - 1] : 0, k2 = S.MELECC != nullptr ? S.MELECC[p] : 0;
    static constexpr double kNoOffset[9] = {};
    const double* e1 = k1 > 0 ? S.ECC + 9L * (k1 - 1) : kNoOffset;
    const double* e2 = k2 > 0 ? S.ECC + 9L * (k2 - 1) : kNoOffset;
    TRAK12(k1, k2, S.TROT + 9L * (IEL - 1), e1, e2, EM, ekg);
    const int m1 = S.MNT != nullptr ? S.MNT[n1 - 1] : 0, m2 = S.MNT != nullptr ? S.MNT[n2 - 1] : 0;
    if (m1 > 0 || m2 > 0) {
        int e = 0;
        TGSM01(m1, m2, ekg, m1 > 0 ? S.TROT + 9L * (m1 - 1) : kNoOffset,
               m2 > 0 ? S.TROT + 9L * (m2 - 1) : kNoOffset, e);
        if (e != 0) {
            unit_write(LPU, "*** DYN210 : ERROR RETURN FROM TGSM01 ***");
            IERR = e;
            return;
        }
    }
    int e = 0;
    MADDEM(S.ISOLVR, ekg, TTCC, S.MPAR, S.MADOF, S.MEQN, S.MPMNPC, S.MNPC, S.MPMCEQ, S.MMCEQ, S.MSOL, IEL, 12,
           LPU, S.NPDOF, S.SMASS, S.SMIE, e);
    if (e != 0) {
        unit_write(LPU, "*** DYN210 : ERROR RETURN FROM ADDEM ***");
        IERR = e;
    }
}

void DYN200(std::int32_t* IW, double* RW, int IPRINT, int LPU, int& IERR) {
    (void)IPRINT;
    const int nel = SIZCTL.NEL, neq = SIZCTL.NEQ, ntk = SIZCTL.NTK, nnp = SIZCTL.NNP;
    if (ntk > 0) RVFILL(view_head(ar_ref<double>(IW, RW, "SMASS"), ntk), ntk, 1, 0.0);
    int e = 0;
    int npdof = 0, nhyd = 0, nmov = 0, nmass = 0;
    {
        const Ref1<std::int32_t> mstru = dyn_mstru(IW, RW);
        npdof = GTSTRU(mstru, key::NPDOF, LPU, e);
        nhyd = GTSTRU(mstru, key::nNpHydMa, LPU, e);
        nmov = GTSTRU(mstru, key::nMovMass, LPU, e);
        nmass = GTSTRU(mstru, key::NMASND, LPU, e);
    }
    // -- the constraint copy with a unit constant on every prescribed dof: with the constant 0 that
    // the description gives, MADDEM would leave SMIE empty and a moving support would carry no mass --
    const int cc = book_constraint_copy(IW, RW, npdof, LPU);
    if (cc != 0) {
        if (cc == 1)
            label_error(LPU, "DYN200", 901, "   Error allocating scratch array ");
        else
            label_error(LPU, "DYN200", 902, "   Error return from PDICEQ ");
        IERR = -1;
        return;
    }
    const std::int64_t ncouple = std::int64_t{neq} * npdof;
    if (npdof > 0 && neq > 0) RVFILL(view_head(ar_ref<double>(IW, RW, "SMIE"), ncouple), neq * npdof, 1, 0.0);
    const Ref1<double> tscra = ar_ref<double>(IW, RW, "TSCRA");
    MassAssembly S;
    S.ISOLVR = RUNSTA.ISOLVR;
    S.NPDOF = npdof;
    S.NEQ = neq;
    const AssemblyTables t = assembly_tables(IW, RW);
    S.MPAR = t.MPAR;
    S.MADOF = t.MADOF;
    S.MEQN = t.MEQN;
    S.MPMNPC = t.MPMNPC;
    S.MNPC = t.MNPC;
    S.MPMCEQ = t.MPMCEQ;
    S.MMCEQ = t.MMCEQ;
    S.MELECC = t.MELECC;
    S.MNT = t.MNT;
    S.MSOL = view_head(ar_ref<std::int32_t>(IW, RW, "MSOL"), ar_len(IW, "MSOL"));
    S.TROT = t.TROT;
    S.ECC = t.ECC;
    S.SMASS = view_head(ar_ref<double>(IW, RW, "SMASS"), ntk);
    S.SMIE = npdof > 0 ? view_head(ar_ref<double>(IW, RW, "SMIE"), ncouple) : nullptr;
    const double* ttcc = tscra.at(npdof + 1); // the constraint copy: NMMCEQ constant terms and factors

    // -- beams: every beam's RMASS, whatever its state --
    if (nel > 0) {
        const Ref1<const std::int32_t> meltyp = ar_ref<const std::int32_t>(IW, RW, "MELTYP");
        const Ref1<const std::int32_t> mpesel = ar_ref<const std::int32_t>(IW, RW, "MPESEL");
        const Ref1<const double> rmass = ar_ref<const double>(IW, RW, "RMASS");
        for (int iel = 1; iel <= nel; ++iel) {
            if (meltyp(iel) != kBeam) continue;
            int ee = 0;
            DYN210(rmass.at(mpesel(iel)), ttcc, S, iel, LPU, ee);
            if (ee != 0) IERR = ee; // left in the counter; the next beams are still added
        }
    }

    // -- nodal masses --
    const Ref1<const std::int32_t> mpmass = ar_opt<const std::int32_t>(IW, RW, "MPMASS");
    const Ref1<const double> tnmass = ar_opt<const double>(IW, RW, "TNMASS");
    const Ref1<const std::int32_t> mlocnmas = ar_opt<const std::int32_t>(IW, RW, "MLOCNMAS");
    std::vector<double> tied; // element-sized matrix of a tied nodal mass, sized by the element
    const Ref1<const std::int32_t> mnelnp = ar_opt<const std::int32_t>(IW, RW, "MNELNP");
    const Ref1<const std::int32_t> melnp = ar_opt<const std::int32_t>(IW, RW, "MELNP");
    const Ref1<const std::int32_t> mnpex = ar_opt<const std::int32_t>(IW, RW, "MNPEX");
    for (int k = 1; mpmass && tnmass && k <= nmass; ++k) {
        const int L = mpmass(k);
        double m[6], w[3];
        for (int j = 0; j < 6; ++j) m[j] = tnmass(6LL * (L - 1) + j + 1);
        const int R = mlocnmas ? mlocnmas(L) : 0;
        if (R > 0 && S.TROT != nullptr) {
            int ev = 0; // both halves of six values: VECTRA's dimension check cannot fail
            VECTRA(S.TROT + 9L * (R - 1), m, w, 6, 3, 1, 2, LPU, ev);
            VECTRA(S.TROT + 9L * (R - 1), m, w, 6, 3, 4, 2, LPU, ev);
            for (double& v : m) v = std::fabs(v);
        }
        for (int j = 1; j <= 6; ++j) {
            const int q = PTRVAL(L, j, S.MADOF, S.MEQN);
            if (q > 0 && q <= neq) {
                ADDEQV(S.MSOL, m[j - 1], q, S.SMASS, S.ISOLVR);
            } else if (q < 0) {
                // -- a tied dof: the mass goes through the constraint as a term of the node's first element
                // --
                int iel = mnelnp && melnp && mnelnp(L) >= 1
                              ? melnp(static_cast<std::int64_t>(SIZCTL.MXELNP) * (L - 1) + 1)
                              : 0;
                if (iel < 1 || iel > nel) {
                    // a node without an element (a slave of a dependency on an element): the mass
                    // goes through the dependency as a matrix of the element that holds its masters
                    iel = tied_master_mass(S, ttcc, -q, m[j - 1], melnp, mnelnp, nnp, tied);
                    if (iel < 1) {
                        // nothing carries the mass into the equations: said, not dropped silently
                        unit_write(LPU, " *** WARNING IN DYN200 ***  node" + ed::I(mnpex ? mnpex(L) : L, 10) +
                                            " has no element: its nodal mass on tied dofs is not in the mass "
                                            "matrix");
                        break;
                    }
                } else {
                    const int nn = S.MPMNPC[iel] - S.MPMNPC[iel - 1];
                    const int nd = 6 * nn;
                    tied.assign(static_cast<std::size_t>(nd) * nd, 0.0);
                    const int place = LOCPTR(iel, L, S.MNPC, S.MPMNPC);
                    const int d = 6 * (place - 1) + j;
                    tied[static_cast<std::size_t>(nd) * (d - 1) + d - 1] = m[j - 1];
                }
                const int nd = 6 * (S.MPMNPC[iel] - S.MPMNPC[iel - 1]);
                int ea = 0;
                MADDEM(S.ISOLVR, tied.data(), ttcc, S.MPAR, S.MADOF, S.MEQN, S.MPMNPC, S.MNPC, S.MPMCEQ,
                       S.MMCEQ, S.MSOL, iel, nd, LPU, npdof, S.SMASS, S.SMIE, ea);
                if (ea != 0) {
                    label_error(LPU, "DYN200", 902, "   Error return from PDICEQ ");
                    ARFREE(IW, "TSCRA", "NOCLEAN", LPU, e);
                    IERR = -1;
                    return;
                }
            }
        }
    }

    // -- hydrodynamic nodal masses and moving masses: free dofs only --
    auto lumped = [&](const char* nodes, const char* masses, int count, bool by_node) {
        const Ref1<const std::int32_t> mn = ar_opt<const std::int32_t>(IW, RW, nodes);
        const Ref1<const double> tm = ar_opt<const double>(IW, RW, masses);
        for (int k = 1; mn && tm && k <= count; ++k) {
            const int P = mn(k);
            if (P < 1 || P > nnp) continue;
            const std::int64_t row = by_node ? P : k;
            for (int j = 1; j <= 6; ++j) {
                const int q = PTRVAL(P, j, S.MADOF, S.MEQN);
                if (q > 0 && q <= neq) ADDEQV(S.MSOL, tm(6 * (row - 1) + j), q, S.SMASS, S.ISOLVR);
            }
        }
    };
    lumped("MHYDMA", "THYDMA", nhyd, true);
    lumped("MMOVMASS", "TMOVMASS", nmov, false);
    ARFREE(IW, "TSCRA", "NOCLEAN", LPU, e);
    if (e != 0) IERR = -1;
}

} // namespace zerin
