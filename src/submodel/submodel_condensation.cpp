// Stiffness assembly of the shell FE model of a sub-model, its static condensation onto the
// support points, the back-substitution of a prescribed support-point motion and the support-point
// forces; the link beams that tie the shell edge to the support points.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis_value_keys.hpp"
#include "common/element_types.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/transformations.hpp"
#include "eigen/eigen_value_keys.hpp"
#include "elements/framework/instruction_words.hpp"
#include "elements/shell/corot/corot_numerics.hpp"
#include "elements/shell/corot_shell.hpp"
#include "elements/spring/spring_family.hpp"
#include "elements/transform/element_transforms.hpp"
#include "input/input_value_keys.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "results/results_value_keys.hpp"
#include "solver/assembly.hpp"
#include "solver/pivot_report.hpp"
#include "solver/skyline_solver.hpp"
#include "solver/solver_front.hpp"
#include "submodel/submodel_analysis.hpp"
#include "submodel/submodel_element_loop.hpp"
#include "submodel/submodel_value_keys.hpp"
#include "surfmesh/surfmesh_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using I32 = std::int32_t;

// VRKL2S and factor_held_supports refuse a system whose NEQ2 differs from this. VRKS2L only asks
// for six equations per support point.
constexpr int kBeamDofs = 12; // the retained dofs of a beam's sub-model: two support points

// The counts of the shell model's equation system and its pivot tolerance (not positive: 1e-20).
struct SystemCounts {
    // The equations are ordered with the NEQ2 retained ones of the support points last, behind the
    // leading NEQ1 that the condensation eliminates. The solver calls and the extraction of the
    // condensed terms both rest on this order.
    int NEQ, NEQ1, NEQ2, NNPSUP, ISOLVR, NDOF, nLoNoTot;
    double TOL;
};
// Errors of the lookups gather in e, and the counts mean nothing once it is set, so e has to be
// tested before any of them sizes an array or bounds a loop.
SystemCounts system_counts(I32* IWL, double* RWL, int LPU, int& e) {
    Ref1<I32> S = ar_ref<I32>(IWL, RWL, "MSTRU");
    SystemCounts c{};
    c.NEQ = GTSTRU(S, key::NEQ, LPU, e), c.NEQ1 = GTSTRU(S, key::NEQ1, LPU, e),
    c.NEQ2 = GTSTRU(S, key::NEQ2, LPU, e);
    c.NNPSUP = GTSTRU(S, key::NNPSUP, LPU, e), c.ISOLVR = GTSTRU(S, key::ISOLVR, LPU, e);
    c.NDOF = GTSTRU(S, key::NDOF, LPU, e), c.nLoNoTot = GTSTRU(S, key::nLoNoTot, LPU, e);
    const double tol = GTTSTR(S, key::TOL, LPU, e);
    // Written as a test for a positive value, so a NaN also ends up at 1e-20.
    c.TOL = tol > 0.0 ? tol : 1e-20;
    return c;
}

// Scratch of the solver: the length MSOLSC gives (at least one value).
bool book_solver_scratch(I32* IWL, double* RWL, int ISOLVR, int LPU, int& e) {
    const int len = MSOLSC(ISOLVR, ar_ref<I32>(IWL, RWL, "MSOL").data());
    // A negative length is refused without touching e, so callers have to go by the returned flag
    // and not by e alone.
    if (len < 0) return false;
    book_zeroed(IWL, "TSCRA", std::max(len, 1), "SKIP", "RE", LPU, e);
    return e == 0;
}

// One skyline operation on the shell model's system: IFLAG 2 condense, 6 back-substitute.
void solve(I32* IWL, double* RWL, int IFLAG, double* A, double* B, double TOL, int NEQ, int NEQ1, int NRHS,
           int ISOLVR, int LPU, int& e) {
    // e must be 0 on entry: the pivot test below reads its value, and an older error of -2 to -4
    // would be reported as a failed pivot. A and B are overwritten in place; the pivot count,
    // ratio and determinant are dropped.
    int ieqerr = 0, nneg = 0;
    double pivrat = 0.0, detlog = 0.0;
    MSOLVE(ISOLVR, IFLAG, ar_ref<I32>(IWL, RWL, "MSOL").data(), ieqerr, A, B,
           ar_ref<double>(IWL, RWL, "TSCRA").data(), TOL, NEQ, NEQ1, NRHS, nneg, pivrat, detlog, LPU, e);
    // a failed pivot named by its node of the shell model, its dof and the shells at that node
    if (e <= -2 && e >= -4) pivot_report(IWL, RWL, e == -2 ? -ieqerr : ieqerr, LPU);
}

} // namespace

// Counts IERR down by one, whereas most routines here set it to -1, so errors the caller had
// already counted are kept.
void framed_error(int LPU, const char* NAME, int& IERR) {
    unit_write(LPU, "");
    unit_write(LPU, "");
    unit_write(LPU, std::string("  *** ERROR IN ") + NAME + " ***");
    unit_write(LPU, "");
    unit_write(LPU, "");
    --IERR;
}

// ============================================================================================
// element loop
// ============================================================================================

SubElementLoop::SubElementLoop(I32* IWL, double* RWL, int LPU, int& E) : iw_(IWL), rw_(RWL), lpu_(LPU) {
    // Failures are collected in a local counter, so the caller's E drops by one at the end however
    // many calls below went wrong.
    int e = 0;
    Ref1<I32> S = ar_ref<I32>(IWL, RWL, "MSTRU");
    NEL = GTSTRU(S, key::NEL, LPU, e);
    nSpring = GTSTRU(S, key::nSpring, LPU, e);
    // At least 1, so that ELK is never booked empty. With a largest element vector of 24 values
    // ELK takes 24 * 24 = 576.
    const int mxwelk = std::max(GTSTRU(S, key::MXWELK, LPU, e), 1);
    // ELK takes the element matrix: the square of the largest element vector
    book_zeroed(IWL, "ELK", static_cast<std::int64_t>(mxwelk) * mxwelk, "SCRA", "RE", LPU, e);
    svec_.assign(static_cast<std::size_t>(mxwelk), 0.0);
    if (e == 0) {
        // The element families get this instruction once, with element number 0, before any call
        // for a real element. Springs are left out when the model has none.
        const std::string w = instr_word("**Pointers**");
        double* ek = elk();
        TRISH(IWL, RWL, w, 0, ek, svec_.data(), svec_.data(), LPU, e);
        QuadSh(IWL, RWL, w, 0, ek, svec_.data(), svec_.data(), LPU, e);
        if (nSpring > 0) {
            int a = 0, b = 0;
            Spring00(IWL, RWL, w, 0, a, b, ek, svec_.data(), LPU, e);
        }
    }
    if (e != 0) --E;
}

// Looked up by name on each call instead of being stored, so a booking or release between two
// calls cannot leave the caller with an old address.
double* SubElementLoop::elk() {
    return ar_ref<double>(iw_, rw_, "ELK").data();
}

// Computes one shell or spring into ELK and a force vector. With FVEC null the force goes to the
// element's own slice of the shell model's TFLE, whose start MPEVEC gives; a caller that passes
// FVEC leaves that slice alone. Other types fall through without a result or an error, and link
// beams are therefore handled by VRKSTF itself.
void SubElementLoop::element(int TYPE, const std::string& WORD, int IEL, int ITER, int& E, double* FVEC) {
    double* f = FVEC;
    if (f == nullptr) f = ar_ref<double>(iw_, rw_, "TFLE").at(ar_ref<I32>(iw_, rw_, "MPEVEC")(IEL));
    std::fill(svec_.begin(), svec_.end(), 0.0);
    if (TYPE == kQuadShellType) {
        QuadSh(iw_, rw_, WORD, IEL, elk(), f, svec_.data(), lpu_, E);
    } else if (TYPE == kTriShellType) {
        TRISH(iw_, rw_, WORD, IEL, elk(), f, svec_.data(), lpu_, E);
    } else if (TYPE == kLineSpringType) {
        const Ref1<I32> mp = ar_ref<I32>(iw_, rw_, "MPMNPC");
        // Six dofs per node: with MPMNPC entries 9 and 11 the spring has two nodes and b is 12.
        int a = ITER, b = 6 * (mp(IEL + 1) - mp(IEL));
        Spring00(iw_, rw_, WORD, IEL, a, b, elk(), f, lpu_, E);
    }
}

// To be called after the last element: elk() and element() need ELK to be booked.
void SubElementLoop::release(int& E) {
    ARFREE(iw_, "ELK", "NOCLEAN", lpu_, E);
}

// ============================================================================================
// link beams
// ============================================================================================

void Mk_CoRo_T(const double* X1, const double* X2, double* T, int LPU, int& IERR) {
    // Only the chord matters, so the link is moved to the origin: o is its start, d its end and p
    // the third point that NODTRA needs to fix the cross axes.
    const double d[3] = {X2[0] - X1[0], X2[1] - X1[1], X2[2] - X1[2]};
    double p[3] = {0.0, 0.0, 1.0};
    // A chord along z would be in line with the point (0, 0, 1) and leave the cross axes
    // undetermined, so p becomes (0, 1, 0). For a chord (0, 0, 5) that swap applies; for (0, 0, 0)
    // there is no direction at all and the call fails. The bound 1e-10 is an absolute length.
    if (std::fabs(d[0]) <= 1e-10 && std::fabs(d[1]) <= 1e-10) {
        if (std::fabs(d[2]) <= 1e-10) {
            error_in(LPU, "Mk_CoRo_T");
            IERR = -1;
            return;
        }
        p[1] = 1.0, p[2] = 0.0;
    }
    const double o[3] = {0.0, 0.0, 0.0};
    int e = 0;
    NODTRA(o, d, p, T, 0, LPU, e);
    if (e != 0) {
        error_in(LPU, "Mk_CoRo_T");
        IERR = -1;
    }
}

// Gives the motion of node 2 relative to node 1 in global axes: three translations, then a
// rotation vector. X1 and X2 must be the current coordinates, since the displacements are taken
// off to recover the undeformed chord. Example: a chord (2, 0, 0) whose two nodes both turn 90
// degrees about z now lies along (0, 2, 0); node 1's rotation carries the old chord to the same
// place, so d is zero.
void link_deformation(const double* X1, const double* X2, const double* U1, const double* U2,
                      const double* T1, const double* T2, double* d) {
    // Q(i, j) of a node = T(j, i): T's rows are the node's turned axes, stored by columns.
    auto Q = [](const double* T, int i, int j) { return T[j + 3 * i]; };
    double x0[3];
    for (int k = 0; k < 3; ++k) x0[k] = (X2[k] - U2[k]) - (X1[k] - U1[k]);
    for (int k = 0; k < 3; ++k) {
        double q = 0.0;
        for (int c = 0; c < 3; ++c) q += Q(T1, k, c) * x0[c];
        d[k] = X2[k] - X1[k] - q;
    }
    // Relative rotation R = Q2 Q1^T (by rows) and its rotation vector.
    double R[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            double q = 0.0;
            for (int k = 0; k < 3; ++k) q += Q(T2, r, k) * Q(T1, c, k);
            R[3 * r + c] = q;
        }
    corot::rotvec_from_matrix(R, d + 3);
}

// Fills K and the end forces F of one link. MPMNPC and MNPC hold numbers counted from 1: an MPMNPC
// entry of 7 picks MNPC[6] and MNPC[7] as the two nodes. If the ends coincide, K and F are left
// unwritten and IERR is decremented.
void VRK_Beam(int IEL, double* K, const double* HIST, const I32* MNPC, const I32* MPMNPC,
              const double* TCOORD, double* F, const double* U, const double* TNROT, int LPU, int& IERR) {
    const int n1 = MNPC[MPMNPC[IEL - 1] - 1], n2 = MNPC[MPMNPC[IEL - 1]];
    const double *X1 = TCOORD + 3 * (n1 - 1), *X2 = TCOORD + 3 * (n2 - 1);
    double T[9] = {};
    int e = 0;
    Mk_CoRo_T(X1, X2, T, LPU, e);
    if (e != 0) return framed_error(LPU, "VRK_Beam", IERR);
    const double none[9] = {};
    TRAK12(0, 0, T, none, none, HIST + 1, K);
    // The force comes from the link's deformation: node 2's motion less the rigid motion that node
    // 1's translation and rotation give it. Total end displacements would load the link under a
    // rigid rotation of its ends, by the chord's turn and its (1 - cos) shortening.
    double u[12] = {};
    link_deformation(X1, X2, U + 6 * (n1 - 1), U + 6 * (n2 - 1), TNROT + 9 * (n1 - 1), TNROT + 9 * (n2 - 1),
                     u + 6);
    // The first six values of u stay zero, so the forces at both ends come from the last six
    // columns of K alone.
    MATPRD(K, u, F, 12, 12, 1, 0);
}

// ============================================================================================
// VRKSTF
// ============================================================================================

void VRKSTF(I32* IWL, double* RWL, int LPU, int& IERR) {
    int e = 0;
    auto fail = [&] {
        error_in(LPU, "VRKSTF");
        IERR = -1;
    };
    Ref1<I32> S = ar_ref<I32>(IWL, RWL, "MSTRU");
    const int ISOLVR = GTSTRU(S, key::ISOLVR, LPU, e);
    const int ITER = GTSTRU(S, key::ITER, LPU, e);
    int q = 0;
    // Read with its own error counter and listing unit 0, so a missing entry is neither listed nor
    // taken as a failure of the assembly.
    const int NSV = GTSTRU(S, key::NSV, 0, q); // absent: the stiffness alone
    if (e != 0) return fail();
    SubElementLoop loop(IWL, RWL, LPU, e);
    if (e != 0) return fail();
    // MADDEM adds element by element, so the system has to start from zero or the last assembly
    // would remain in it.
    for (const char* name : {"SYSSTF", "SYSVEC", "SuSint"}) ARZERO(IWL, name, LPU, e);
    if (e != 0) return fail();
    const std::string calc = instr_word("**Calculate stiffness**");
    PassArrays A(IWL, RWL);
    for (int iel = 1; iel <= loop.NEL; ++iel) {
        const int type = A.ref<I32>("MELTYP")(iel);
        if (type == kLinkBeamType) {
            // The link beam writes to the same places as loop.element does, ELK and its slice of
            // TFLE, so that one MADDEM call below serves all the types.
            const int h = A.ref<I32>("MPELHI")(iel);
            VRK_Beam(iel, loop.elk(), A.ref<double>("ELHIST").at(h), A.ref<I32>("MNPC").data(),
                     A.ref<I32>("MPMNPC").data(), A.ref<double>("TCOORD").data(),
                     A.ref<double>("TFLE").at(A.ref<I32>("MPEVEC")(iel)), A.ref<double>("U").data(),
                     A.ref<double>("TNROT").data(), LPU, e);
        } else if (type == kQuadShellType || type == kTriShellType || type == kLineSpringType) {
            loop.element(type, calc, iel, ITER, e);
        } else {
            // MADDEM must be skipped too: ELK still holds the matrix of an earlier element, which
            // would be added a second time.
            continue; // no stiffness and no force
        }
        if (e != 0) return fail();
        const Ref1<I32> mp = A.ref<I32>("MPMNPC");
        const int ndof = 6 * (mp(iel + 1) - mp(iel));
        MADDEM(ISOLVR, loop.elk(), A.ref<double>("TTCC").data(), A.ref<I32>("MPAR").data(),
               A.ref<I32>("MADOF").data(), A.ref<I32>("MEQN").data(), mp.data(), A.ref<I32>("MNPC").data(),
               A.ref<I32>("MPMCEQ").data(), A.ref<I32>("MMCEQ").data(), A.ref<I32>("MSOL").data(), iel, ndof,
               LPU, NSV, A.ref<double>("SYSSTF").data(), A.ref<double>("SYSVEC").data(), e);
        if (e != 0) return fail();
    }
    loop.release(e);
    if (e != 0) return fail();
}

// ============================================================================================
// condensation and back-substitution
// ============================================================================================

void VRKL2S(I32* IWL, double* RWL, I32* IWX, double* RWX, int LPU, int& IERR) {
    // Expects the system as VRKSTF assembled it. Condenses it onto the support points, extracts
    // the matrix and both right-hand sides, and hands them to the main model through IWX/RWX.
    // SYSSTF and SYSVEC are left in reduced form, which is what VRKS2L later back-substitutes
    // from.
    int e = 0;
    auto fail = [&] {
        error_in(LPU, "VRKL2S");
        IERR = -1;
    };
    const SystemCounts c = system_counts(IWL, RWL, LPU, e);
    if (e != 0) return fail();
    const int NEQ = c.NEQ, NEQ1 = c.NEQ1, NEQ2 = c.NEQ2, NNPSUP = c.NNPSUP, ISOLVR = c.ISOLVR;
    const double TOL = c.TOL;
    // the exchange array of a beam takes two support points: 12 condensed dofs
    if (NNPSUP > 10 || NEQ2 != kBeamDofs || NEQ2 != 6 * NNPSUP) return fail();
    if (!book_solver_scratch(IWL, RWL, ISOLVR, LPU, e)) return fail();
    double* sysstf = ar_ref<double>(IWL, RWL, "SYSSTF").data();
    double* sysvec = ar_ref<double>(IWL, RWL, "SYSVEC").data();
    // SYSVEC holds two right-hand sides one after the other, NEQ values each, and both are reduced
    // here. The second is the load increment.
    solve(IWL, RWL, 2, sysstf, sysvec, TOL, NEQ, NEQ1, 2, ISOLVR, LPU, e);
    ARFREE(IWL, "TSCRA", "NOCLEAN", LPU, e);
    if (e != 0) return fail();
    const std::size_t n2 = static_cast<std::size_t>(NEQ2);
    std::vector<double> kc(n2 * n2), a(n2), b(n2);
    sysstf = ar_ref<double>(IWL, RWL, "SYSSTF").data();
    sysvec = ar_ref<double>(IWL, RWL, "SYSVEC").data();
    EXSEM(sysstf, ar_ref<I32>(IWL, RWL, "MSOL").data(), NEQ, NEQ2, LPU, kc.data(), e);
    EXSEV(sysvec, NEQ, NEQ2, LPU, a.data(), e);
    EXSEV(sysvec + NEQ, NEQ, NEQ2, LPU, b.data(), e);
    if (e != 0) return fail();
    // The load increment is taken out of the first vector: 10 with an increment of 3 leaves 7.
    // This has to happen before the loop below turns b, while both vectors are still in the same
    // axes.
    for (std::size_t k = 0; k < n2; ++k) a[k] -= b[k];
    std::copy(a.begin(), a.end(), ar_ref<double>(IWL, RWL, "SuSint").data());
    // the condensed load increment back in the axes of the main model
    const double* t0 = ar_ref<double>(IWL, RWL, "TRANS0").data();
    double w[3];
    // Steps through b in triples starting at 1, 4, 7 and 10: translations, then rotations, of the
    // two support points. The matrix and the difference vector are not turned here.
    for (int ir = 1; ir <= NEQ2; ir += 3) VECTRA(t0, b.data(), w, NEQ2, 3, ir, 2, LPU, e);
    if (e != 0) return fail();
    // -- into the exchange work array --
    Ref1<double> s0 = ar_ref<double>(IWX, RWX, "S0"), tfle = ar_ref<double>(IWX, RWX, "TFLE"),
                 eskel = ar_ref<double>(IWX, RWX, "ESKEL");
    // The lengths are checked before anything is copied, so a short exchange array fails with none
    // of the three results written. ESKEL needs 12 * 12 = 144 values.
    if (ar_len(IWX, "S0") < NEQ2 || ar_len(IWX, "TFLE") < NEQ2 || ar_len(IWX, "ESKEL") < NEQ2 * NEQ2)
        return fail();
    std::copy(b.begin(), b.end(), s0.data());
    std::copy(a.begin(), a.end(), tfle.data());
    std::copy(kc.begin(), kc.end(), eskel.data());
}

// Factorises the shell model with its support points held and hands nothing to the exchange array.
// complete_condensation can add the remaining part later, if the condensed matrix is needed after
// all.
void factor_held_supports(I32* IWL, double* RWL, int LPU, int& IERR) {
    int e = 0;
    auto fail = [&] {
        error_in(LPU, "VRKL2S"); // reported as the condensation it stands in for
        IERR = -1;
    };
    const SystemCounts c = system_counts(IWL, RWL, LPU, e);
    if (e != 0) return fail();
    const int NEQ1 = c.NEQ1, NEQ2 = c.NEQ2, NNPSUP = c.NNPSUP, ISOLVR = c.ISOLVR;
    if (NNPSUP > 10 || NEQ2 != kBeamDofs || NEQ2 != 6 * NNPSUP) return fail();
    if (!book_solver_scratch(IWL, RWL, ISOLVR, LPU, e)) return fail();
    // The support points' equations come last: the leading NEQ1 equations of the profile are a
    // system of their own, factorised and reduced exactly as the condensation does it. The columns of
    // the support points, their condensed matrix and the second right-hand side are left alone.
    PassArrays A(IWL, RWL);
    solve(IWL, RWL, 2, A.ref<double>("SYSSTF").data(), A.ref<double>("SYSVEC").data(), c.TOL, NEQ1, NEQ1, 1,
          ISOLVR, LPU, e);
    ARFREE(IWL, "TSCRA", "NOCLEAN", LPU, e);
    if (e != 0) return fail();
}

// Takes up SYSSTF as factor_held_supports left it and treats the support points' columns that were
// skipped there. This works for solver 1 only; another ISOLVR is reported as an error before
// SKYCND is reached. SYSVEC and the exchange array are not touched.
void complete_condensation(I32* IWL, double* RWL, int LPU, int& IERR) {
    int e = 0;
    const SystemCounts c = system_counts(IWL, RWL, LPU, e);
    PassArrays A(IWL, RWL);
    if (e != 0 || c.ISOLVR != 1 ||
        SKYCND(A.ref<double>("SYSSTF").data(), A.ref<I32>("MSOL").data(), c.NEQ, c.NEQ1) != 0) {
        error_in(LPU, "VRKL2S");
        IERR = -1;
    }
}

// Turns the support-point motion PRESC into the displacement increment DU of the whole shell
// model, with the load part scaled by FAC. SYSVEC must hold the reduced right-hand side of a
// condensation; it is replaced by the solution, so a second call needs a fresh one.
void VRKS2L(I32* IWL, double* RWL, const double* PRESC, double FAC, int LPU, int& IERR) {
    int e = 0;
    auto fail = [&] {
        error_in(LPU, "VRKL2S"); // the back-substitution reports under the condensation's name
        IERR = -1;
    };
    const SystemCounts c = system_counts(IWL, RWL, LPU, e);
    if (e != 0) return fail();
    const int NEQ = c.NEQ, NEQ1 = c.NEQ1, NEQ2 = c.NEQ2, NNPSUP = c.NNPSUP, ISOLVR = c.ISOLVR;
    const int NDOF = c.NDOF, nLoNoTot = c.nLoNoTot;
    const double TOL = c.TOL;
    if (NEQ2 != 6 * NNPSUP) return fail(); // PRESC holds six values per support point
    if (!book_solver_scratch(IWL, RWL, ISOLVR, LPU, e)) return fail();
    // the single-precision bounds of a load factor taken as 1
    constexpr double kLow = 0.9990000128746033, kHigh = 1.0010000467300415;
    // A factor such as 1.0005 counts as 1 and saves the second back-substitution, as does a model
    // with nLoNoTot 0. A factor of 0.5 on a loaded model needs the split.
    const bool scale = (FAC <= kLow || FAC >= kHigh) && nLoNoTot != 0;
    const std::vector<double> zeros(static_cast<std::size_t>(NEQ2), 0.0);
    if (scale) {
        // The load part is solved on copies, so that the main solution below still finds SYSSTF
        // and SYSVEC as the condensation left them. With zeros at the support points, the result
        // in vb is the answer to the loads alone.
        arcopy_2(IWL, "SYSSTF", "STFBCK", LPU, e);
        double* vb = ar_ref<double>(IWL, RWL, "VECBCK").data();
        const double* v1 = ar_ref<double>(IWL, RWL, "SYSVEC").data();
        std::copy(v1, v1 + NEQ, vb);
        INSEV(zeros.data(), NEQ, NEQ2, LPU, vb, e);
        if (e != 0) return fail();
        solve(IWL, RWL, 6, ar_ref<double>(IWL, RWL, "STFBCK").data(), vb, TOL, NEQ, NEQ1, 1, ISOLVR, LPU, e);
        if (e != 0) return fail();
    }
    double* v1 = ar_ref<double>(IWL, RWL, "SYSVEC").data();
    INSEV(PRESC, NEQ, NEQ2, LPU, v1, e);
    if (e != 0) return fail();
    solve(IWL, RWL, 6, ar_ref<double>(IWL, RWL, "SYSSTF").data(), v1, TOL, NEQ, NEQ1, 1, ISOLVR, LPU, e);
    ARFREE(IWL, "TSCRA", "NOCLEAN", LPU, e);
    if (e != 0) return fail();
    v1 = ar_ref<double>(IWL, RWL, "SYSVEC").data();
    if (scale) {
        double* vb = ar_ref<double>(IWL, RWL, "VECBCK").data();
        // The system is linear, so the full solution less the load part is the part due to PRESC,
        // kept in the second half of VECBCK. With a full value of 5, a load part of 2 and FAC 0.5,
        // that part is 3 and the result 3 + 0.5 * 2 = 4.
        for (int i = 0; i < NEQ; ++i) {
            vb[NEQ + i] = v1[i] - vb[i];
            v1[i] = vb[NEQ + i] + FAC * vb[i];
        }
    }
    double* du = ar_ref<double>(IWL, RWL, "DU").data();
    // Cleared first, so that a dof which EXPSYS does not write reads 0 and not the value of an
    // earlier increment.
    std::fill(du, du + NDOF, 0.0);
    EXPSYS(v1, ar_ref<double>(IWL, RWL, "TTCC").data(), ar_ref<I32>(IWL, RWL, "MPMCEQ").data(),
           ar_ref<I32>(IWL, RWL, "MMCEQ").data(), ar_ref<I32>(IWL, RWL, "MEQN").data(), 1.0, 1.0, NDOF, du);
}

// ============================================================================================
// support-point forces
// ============================================================================================

void vrk_mksint(double* SUSINT, const double* TFLE, const I32* MPEVEC, const I32* MNPC, const I32* MPMNPC,
                int NNPSUP, int NNP, const I32* MELNP, const I32* MNELNP, int MXELNP) {
    // Sums, for each support point, the end forces of the elements that meet there, so TFLE must
    // already hold the forces of the current state.
    std::fill(SUSINT, SUSINT + 6 * NNPSUP, 0.0);
    for (int k = 1; k <= NNPSUP; ++k) {
        // The support points are the last nodes of the shell model: with 120 nodes and two support
        // points, k = 1 and 2 give nodes 119 and 120.
        const int s = NNP - NNPSUP + k;
        for (int i = 1; i <= MNELNP[s - 1]; ++i) {
            const int e = MELNP[static_cast<std::int64_t>(s - 1) * MXELNP + i - 1];
            // The place of the node within the element selects its six forces. With MPEVEC 25 and
            // j = 2 they start at index 24 + 6 = 30. An element that does not list the node adds
            // nothing.
            const int j = LOCPTR(e, s, MNPC, MPMNPC);
            if (j < 1) continue;
            const double* f = TFLE + (MPEVEC[e - 1] - 1) + 6 * (j - 1);
            for (int d = 0; d < 6; ++d) SUSINT[6 * (k - 1) + d] += f[d];
        }
    }
}

// Two arrays named TFLE are in play: the shell model's element forces in IWL/RWL are the input,
// and the one in IWX/RWX takes the support-point forces. Its length is checked first, 12 values
// for two support points. The sums also stay in SuSint.
void VRK_Sint(I32* IWL, double* RWL, I32* IWX, double* RWX, int LPU, int& IERR) {
    int e = 0;
    Ref1<I32> S = ar_ref<I32>(IWL, RWL, "MSTRU");
    const int NNPSUP = GTSTRU(S, key::NNPSUP, LPU, e), NNP = GTSTRU(S, key::NNP, LPU, e);
    const int MXELNP = GTSTRU(S, key::MXELNP, LPU, e);
    Ref1<double> tx = ar_opt<double>(IWX, RWX, "TFLE");
    if (e != 0 || ar_len(IWX, "TFLE") < 6LL * NNPSUP) {
        error_in(LPU, "VRK_Sint");
        IERR = -1;
        return;
    }
    double* sus = ar_ref<double>(IWL, RWL, "SuSint").data();
    vrk_mksint(sus, ar_ref<double>(IWL, RWL, "TFLE").data(), ar_ref<I32>(IWL, RWL, "MPEVEC").data(),
               ar_ref<I32>(IWL, RWL, "MNPC").data(), ar_ref<I32>(IWL, RWL, "MPMNPC").data(), NNPSUP, NNP,
               ar_ref<I32>(IWL, RWL, "MELNP").data(), ar_ref<I32>(IWL, RWL, "MNELNP").data(), MXELNP);
    std::copy(sus, sus + 6 * NNPSUP, tx.data());
}

} // namespace zerin
