#include "dynamics/hht_alpha.hpp"

#include <algorithm>

#include "analysis/load_increment.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/kernels.hpp"
#include "dynamics/damper_forces.hpp"
#include "dynamics/damping_matrices.hpp"
#include "dynamics/dynamic_common.hpp"
#include "dynamics/dynamics_value_keys.hpp"
#include "elements/dispatch/x_dispatch.hpp"
#include "elements/fibre/fibre_beam.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "solver/prescribed_dofs.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"
#include "workarray/workarray_value_keys.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace zerin {

namespace {

// The prescribed dofs' velocities at the start of the step (the iterations weight them with -alpha).
RunBlock<std::vector<double>> SUPVEL0;
// Set once the run has taken its first step with prescribed dofs.
RunBlock<bool> SUPSTARTED;
// The stiffness of the stressed beams' rigid motions (storage of TK) that the predictor of the pass
// took out of the integration's stiffness damping; the effective stiffness of the same pass takes it
// out too. Empty when no element has one.
RunBlock<std::vector<double>> RIGIDK;
RunBlock<bool> RIGIDK_PASS;

// The bound below which a time step or beta is refused (held in single precision).
const double kTiny = static_cast<double>(1.0e-20f);

// The increment scale of the step: 1 in a dynamic step (a zero scale would divide by zero).
double step_scale() {
    return std::fabs(RUNSTA.RDITOT) > kTiny ? RUNSTA.RDITOT : 1.0;
}

std::string ierr_text(int e) {
    return ed::I(e, 6);
}

// y := a x + b z over N values.
void lin2(const Ref1<double>& y, double a, const Ref1<const double>& x, double b, const Ref1<const double>& z,
          int N) {
    for (int i = 1; i <= N; ++i) y(i) = a * x(i) + b * z(i);
}

// The solver's tables of S for the matrix products: the whole booked MSOL (checked where taken).
const std::int32_t* solver_tables(const HhtState& S) {
    return opt_head(S.MSOL, S.NWSOL);
}

// The views of S looked up again from the work space for its NEQ and NPDOF (after a call that may book
// or release); a missing array gives an empty view.
void hht_views(std::int32_t* IW, double* RW, HhtState& S);

// Q := Q - A P (IOP < 0) or Q + A P (IOP > 0): A is NEQ x NPDOF by columns.
void couple(const double* A, const double* P, double* Q, int NEQ, int NPDOF, int IOP) {
    if (A != nullptr && NEQ > 0 && NPDOF > 0) MATPRD(A, P, Q, NEQ, NPDOF, 1, IOP);
}

// One table row per equation: the equation number and the listed values.
void print_columns(int LPU, std::string_view HEAD, int N, std::initializer_list<const double*> COLS) {
    unit_write(LPU, HEAD);
    for (int i = 0; i < N; ++i) {
        std::string row = ed::I(i + 1, 6);
        for (const double* c : COLS) row += ed::E(c[i], 15, 6);
        unit_write(LPU, row);
    }
}

} // namespace

HhtCoefficients hht_coefficients(double ALFA, double BETA, double GAMMA, double ALFA1, double ALFA2,
                                 double DT) {
    const double a = 1.0 + ALFA;
    HhtCoefficients h;
    h.A0 = 1.0 / (BETA * DT * DT) + a * GAMMA * ALFA1 / (BETA * DT);
    h.B0 = a * (1.0 + GAMMA * ALFA2 / (BETA * DT));
    h.Cd = a * GAMMA / (BETA * DT);
    h.c1 = 1.0 / (BETA * DT) + a * ALFA1 * GAMMA / BETA - ALFA1;
    h.c3 = (1.0 / (2.0 * BETA) - 1.0) + a * ALFA1 * DT * (GAMMA / (2.0 * BETA) - 1.0);
    h.k1 = a * ALFA2 * GAMMA / BETA - ALFA2;
    h.k3 = a * ALFA2 * DT * (GAMMA / (2.0 * BETA) - 1.0);
    h.d1 = a * GAMMA / BETA - 1.0;
    h.d3 = a * DT * (GAMMA / (2.0 * BETA) - 1.0);
    return h;
}

// -- FORINT: nodal forces into an equation vector --

void FORINT(std::int32_t* IW, double* RW, double* E, double SCALE, int MODE, int& IERR) {
    const int lpu = LUNITS.LPU, nnp = SIZCTL.NNP, nel = SIZCTL.NEL;
    auto fail = [&] {
        unit_write(lpu, "*** ERROR  IN  FORINT               ***");
        --IERR;
    };
    std::vector<double> f(static_cast<std::size_t>(6 * std::max(nnp, 1)), 0.0);
    int e = 0;
    if (MODE == -2) {
        if (nel > 0) {
            // the split members of the element framework refresh their end forces first
            const Ref1<const std::int32_t> meltyp = ar_ref<const std::int32_t>(IW, RW, "MELTYP");
            const Ref1<const std::int32_t> melmod = ar_opt<const std::int32_t>(IW, RW, "MELMOD");
            bool xbeams = false;
            for (int i = 1; melmod && i <= nel; ++i)
                xbeams = xbeams || (meltyp(i) == kBeamType && melmod(i) > 0);
            if (xbeams) {
                int iter = 0, ndof = 0;
                BEAM(IW, RW, "**Update TFLE due to midnode**", 0, iter, ndof, nullptr, nullptr, nullptr,
                     nullptr, lpu, e);
            }
            if (e == 0) {
                // the force vectors of the NEL elements, each from its word of MPEVEC
                const Ref1<const std::int32_t> mpevec = ar_ref<const std::int32_t>(IW, RW, "MPEVEC");
                MKINTF(IW, RW, view_head(ar_ref<const double>(IW, RW, "TFLE"), mpevec(nel + 1) - 1LL),
                       view_head(mpevec, nel + 1LL), f.data(), lpu, e);
            }
        }
    } else if (MODE == -3) {
        Load_Damp(IW, RW, f.data(), nel, 1, lpu, e);
        if (e != 0) e = -1;
    } else {
        return fail();
    }
    if (e != 0) return fail();
    RVSCAL(f.data(), f.data(), 6 * nnp, 1, SCALE);
    if (SIZCTL.NEQ > 0) NodalToEquations(IW, RW, f.data(), E, 1.0, lpu, e);
    if (e != 0) fail();
}

// -- effective stiffness --

void DYN310(const double* C0DAMP, int ISYSDAMP, const double* SMASS, double* TK, int NTK, double ALFA,
            double ALFA1, double ALFA2, double BETA, double GAMMA, double DT, int NEL, int IPRINT, int LPU,
            int& IERR) {
    (void)NEL;
    (void)IERR;
    const HhtCoefficients h = hht_coefficients(ALFA, BETA, GAMMA, ALFA1, ALFA2, DT);
    RVSCAL(TK, TK, NTK, 1, h.B0);
    RVLINC(TK, SMASS, TK, NTK, 1, h.A0);
    if (ISYSDAMP > 0) RVLINC(TK, C0DAMP, TK, NTK, 1, h.Cd);
    if (IPRINT >= 5) {
        unit_write(LPU, " A0 " + ed::E(h.A0, 14, 6) + "  B0 " + ed::E(h.B0, 14, 6) + "  ALFA " +
                            ed::E(ALFA, 14, 6) + "  BETA " + ed::E(BETA, 14, 6) + "  GAMMA " +
                            ed::E(GAMMA, 14, 6));
        unit_write(LPU, " ALFA1 " + ed::E(ALFA1, 14, 6) + "  ALFA2 " + ed::E(ALFA2, 14, 6) + "  TDELTA " +
                            ed::E(DT, 14, 6));
        print_columns(LPU, " DOF   STIFFK ", NTK, {TK});
    }
}

// -- effective load --

void DYN320(std::int32_t* IW, double* RW, const HhtState& S, const HhtCoefficients& H, double ALFA, int LPU,
            int& IERR) {
    const int n = S.NEQ;
    auto fail = [&] {
        unit_write(LPU, "***ERROR in DYN320 ***");
        unit_write(LPU, " *** ERROR in routine HHTA  ");
        IERR = -1;
    };
    if (S.ISYSDAMP == 3 || S.ISYSDAMP > 4) return fail();
    SystemProduct P(S.ISOLVR, solver_tables(S), n);
    int e = 0;
    lin2(S.DYNAN, H.c1, S.DYNV, H.c3, S.DYNA, n);
    if (!P.mul(view_head(S.SMASS, SIZCTL.NTK), view_head(S.DYNAN, n), view_head(S.DREFF, n), 1, LPU, e))
        return fail();
    lin2(S.DYNAN, H.k1, S.DYNV, H.k3, S.DYNA, n);
    if (!P.mul(view_head(S.TK, SIZCTL.NTK), view_head(S.DYNAN, n), view_head(S.DREFF, n), 2, LPU, e))
        return fail();
    HhtState T = S; // looked up again after each force evaluation (it may book and release)
    if (S.ISYSDAMP == 1 || S.ISYSDAMP == 4) {
        RVSCAL(view_head(S.DYNV, n), view_head(S.DYNAN, n), n, 1, H.d1);
        if (!P.mul(view_head(S.C0DAMP, SIZCTL.NTK), view_head(S.DYNAN, n), view_head(S.DREFF, n), 2, LPU, e))
            return fail();
        RVSCAL(view_head(S.DYNA, n), view_head(S.DYNAN, n), n, 1, H.d3);
        if (!P.mul(view_head(S.C0DAMP, SIZCTL.NTK), view_head(S.DYNAN, n), view_head(S.DREFF, n), 2, LPU, e))
            return fail();
    } else if (S.ISYSDAMP == 2) {
        // the dampers as forces of the current velocities: DRDAMP holds minus their damping forces
        RVFILL(view_head(ar_ref<double>(IW, RW, "DRDAMP"), n), n, 1, 0.0);
        FORINT(IW, RW, view_head(ar_ref<double>(IW, RW, "DRDAMP"), n), 1.0, -3, e);
        if (e != 0) return fail();
        hht_views(IW, RW, T);
        P.MSOL = solver_tables(T); // the solver's tables may have moved with the arrays
        RVLINC(view_head(T.DREFF, n), view_head(ar_ref<const double>(IW, RW, "DRDAMP"), n),
               view_head(T.DREFF, n), n, 1, -H.d1);
        RVSCAL(view_head(T.DYNA, n), view_head(T.DYNAN, n), n, 1, H.d3);
        if (!P.mul(view_head(T.C0DAMP, SIZCTL.NTK), view_head(T.DYNAN, n), view_head(T.DREFF, n), 2, LPU, e))
            return fail();
    }
    RVLINC(view_head(T.DREFF, n), view_head(T.DR, n), view_head(T.DREFF, n), n, 1, 1.0 + ALFA);
    RVLINC(view_head(T.DREFF, n), view_head(T.RNO, n), view_head(T.DREFF, n), n, 1, 1.0);
    FORINT(IW, RW, view_head(T.DREFF, n), -1.0, -2, e);
    if (e != 0) return fail();
    hht_views(IW, RW, T);
    RVCOPY(view_head(T.DREFF, n), view_head(T.DR, n), n, 1, 1);
}

void DYN330(const HhtState& S, double ALFA, double ALFA1, double ALFA2, int IPRINT, int LPU, int& IERR) {
    const int n = S.NEQ;
    const double a = 1.0 + ALFA;
    SystemProduct P(S.ISOLVR, solver_tables(S), n);
    int e = 0;
    auto fail = [&] {
        unit_write(LPU, "***ERROR returned from library routine PRESKY, ierr :" + ierr_text(e));
        IERR = -1;
    };
    double* dynan = view_head(S.DYNAN, n);
    double* dreff = view_head(S.DREFF, n);
    if (IPRINT >= 5)
        print_columns(LPU, " DOF     DR          DREFF          RN", n,
                      {view_head(S.DR, n), dreff, view_head(S.RNO, n)});
    for (int i = 1; i <= n; ++i) S.DYNAN(i) = a * ALFA1 * S.DYNV(i) + S.DYNA(i) - ALFA * ALFA1 * S.DYNVPRE(i);
    if (!P.mul(view_head(S.SMASS, SIZCTL.NTK), dynan, dreff, -1, LPU, e)) return fail();
    RVSCAL(view_head(S.DYNV, n), dynan, n, 1, a * ALFA2);
    if (!P.mul(view_head(S.TK, SIZCTL.NTK), dynan, dreff, -2, LPU, e)) return fail();
    RVSCAL(view_head(S.DYNVPRE, n), dynan, n, 1, -ALFA * ALFA2);
    if (!P.mul(view_head(S.TKPRE, SIZCTL.NTK), dynan, dreff, -2, LPU, e)) return fail();
    if (S.ISYSDAMP > 0) {
        RVSCAL(view_head(S.DYNV, n), dynan, n, 1, a);
        if (!P.mul(view_head(S.C0DAMP, SIZCTL.NTK), dynan, dreff, -2, LPU, e)) return fail();
        RVSCAL(view_head(S.DYNVPRE, n), dynan, n, 1, -ALFA);
        if (!P.mul(view_head(S.C0DMPPRE, SIZCTL.NTK), dynan, dreff, -2, LPU, e)) return fail();
    }
    RVLINC(dreff, view_head(S.DR, n), dreff, n, 1, a);
    RVLINC(dreff, view_head(S.TOTLOA, n), dreff, n, 1, -ALFA);
    RVCOPY(dreff, view_head(S.DR, n), n, 1, 1);
    if (IPRINT >= 1)
        print_columns(LPU, " DOF        A           V  ", n, {view_head(S.DYNA, n), view_head(S.DYNV, n)});
}

// -- prescribed dofs: P (NPDOF values) times the coupling columns into Q (NEQ values) --

namespace {

// Q := IOP (SMIE PM(k) + SKIE PK(k)) over the prescribed dofs k = 1 .. NPDOF, the mass part left out when
// MDFLT is 1; false after a failed lookup of MDFLT (the lines of routine NAME written, IERR -1).
// SMIE and SKIE hold minus the coupling of the equations to the prescribed dofs (the load that a unit
// prescribed motion puts on the equations): IOP +1 takes off the coupling forces M P and K P.
template <class FM, class FK>
bool coupling_terms(std::int32_t* IW, double* RW, const HhtState& S, std::string_view NAME, FM PM, FK PK,
                    int IOP, std::vector<double>& Q, int LPU, int& IERR) {
    int e = 0;
    const int mdflt = GTSTRU(dyn_mstru(IW, RW), key::MDFLT, LPU, e);
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN " + std::string(NAME) + " AT LABEL " + ed::I(900, 5) + " ***");
        unit_write(LPU, "   Error allocating scratch array ");
        IERR = -1;
        return false;
    }
    const int np = S.NPDOF;
    std::vector<double> p(static_cast<std::size_t>(np));
    Q.assign(static_cast<std::size_t>(S.NEQ), 0.0);
    if (mdflt != 1) {
        for (int k = 1; k <= np; ++k) p[k - 1] = PM(k);
        couple(view_head(S.SMIE, S.NEQ * np), p.data(), Q.data(), S.NEQ, np, IOP);
    }
    for (int k = 1; k <= np; ++k) p[k - 1] = PK(k);
    couple(view_head(S.SKIE, S.NEQ * np), p.data(), Q.data(), S.NEQ, np, IOP);
    return true;
}

// The Rayleigh coefficients (mass, stiffness) that couple the prescribed dofs to the equations: those
// of the integration, ALFA1 and ALFA2, and, when the damping matrix of the equations carries the
// Rayleigh damping (system damping, always so with iterations), the coefficients it was formed with.
// The coupling then damps as the matrix does, so that the rigid motion of the supports makes no
// damping force. False after a failed lookup (IERR -1).
bool coupling_coefficients(std::int32_t* IW, double* RW, const HhtState& S, double ALFA1, double ALFA2,
                           double& A1, double& A2, int LPU, int& IERR) {
    A1 = ALFA1;
    A2 = ALFA2;
    if (S.ISYSDAMP < 1) return true;
    int e = 0;
    const Ref1<std::int32_t> mstru = dyn_mstru(IW, RW);
    A1 += GTTSTR(mstru, key::C0ALFA1, LPU, e);
    A2 += GTTSTR(mstru, key::C0ALFA2, LPU, e);
    if (e == 0) return true;
    IERR = -1;
    return false;
}

// The lines of a refused time step: HEAD (when not empty), the time step and beta; IERR -1.
void refuse_step(int LPU, std::string_view HEAD, double DT, double BETA, int& IERR) {
    if (!HEAD.empty()) unit_write(LPU, HEAD);
    unit_write(LPU, "   TDELAT = " + ed::E(DT, 14, 6));
    unit_write(LPU, "   BETA   = " + ed::E(BETA, 14, 6));
    IERR = -1;
}

// The Newmark velocity and acceleration that the prescribed dofs reach at the end of the step from
// V and A at its start and their increment D of the step (the relations the equations' own dofs
// follow), so that the supports and a structure moving rigidly with them share one velocity.
void newmark_prescribed(const Ref1<const double>& V, const Ref1<const double>& A, const Ref1<const double>& D,
                        double S, int NPDOF, std::vector<double>& V1, std::vector<double>& A1) {
    const SizCtl& c = SIZCTL;
    const double bdt = c.BETA * c.TDELTA, bdt2 = bdt * c.TDELTA;
    V1.assign(static_cast<std::size_t>(NPDOF), 0.0);
    A1.assign(static_cast<std::size_t>(NPDOF), 0.0);
    for (int k = 1; k <= NPDOF; ++k) {
        const double a = D(k) / (S * bdt2) - V(k) / bdt - (0.5 / c.BETA - 1.0) * A(k);
        V1[k - 1] = V(k) + c.TDELTA * ((1.0 - c.GAMMA) * A(k) + c.GAMMA * a);
        A1[k - 1] = a;
    }
}

// The supports' common translation velocity G (global x, y, z) from the velocities VP of the
// prescribed dofs: per direction, the velocity that every supported translation shares (a fixed
// one shares 0); 0 in a direction where the supports move apart or none is supported. None (false)
// when a prescribed rotation turns or a moving support has axes of its own.
bool common_support_velocity(std::int32_t* IW, double* RW, const double* VP, int NPDOF, double G[3]) {
    G[0] = G[1] = G[2] = 0.0;
    const Ref1<const std::int32_t> madof = ar_opt<const std::int32_t>(IW, RW, "MADOF");
    const Ref1<const std::int32_t> meqn = ar_opt<const std::int32_t>(IW, RW, "MEQN");
    const Ref1<const std::int32_t> mpmceq = ar_opt<const std::int32_t>(IW, RW, "MPMCEQ");
    const Ref1<const std::int32_t> mpdofs = ar_opt<const std::int32_t>(IW, RW, "MPDOFS");
    const Ref1<const std::int32_t> mnt = ar_opt<const std::int32_t>(IW, RW, "MNT");
    if (!madof || !meqn || !mpdofs || NPDOF < 1) return false;
    double vmax = 0.0;
    for (int k = 0; k < NPDOF; ++k) vmax = std::max(vmax, std::fabs(VP[k]));
    if (vmax == 0.0) return false;
    const double tol = 1.0e-9 * vmax;
    const std::int32_t* first = view_head(mpdofs, NPDOF);
    // the velocity of global dof D when it is prescribed, else nullptr
    auto prescribed = [&](int D) -> const double* {
        const std::int32_t* it = std::lower_bound(first, first + NPDOF, D);
        return it != first + NPDOF && *it == D ? VP + (it - first) : nullptr;
    };
    bool set[3] = {false, false, false}, apart[3] = {false, false, false};
    for (int n = 1; n <= SIZCTL.NNP; ++n) {
        const int d0 = madof(n), nd = std::min(6, madof(n + 1) - d0);
        for (int j = 0; j < nd; ++j) {
            const int e = meqn(d0 + j);
            // a support: a fixed dof (no equation) or one held by a constraint without masters
            if (e > 0 || (e < 0 && (!mpmceq || mpmceq(-e + 1) - mpmceq(-e) - 1 != 0))) continue;
            const double* v = prescribed(d0 + j);
            const double w = v ? *v : 0.0;
            if (v && w != 0.0 && (j >= 3 || (mnt && mnt(n) > 0))) return false;
            if (j >= 3) continue;
            if (!set[j]) {
                G[j] = w;
                set[j] = true;
            } else if (std::fabs(w - G[j]) > tol) {
                apart[j] = true;
            }
        }
    }
    bool any = false;
    for (int j = 0; j < 3; ++j) {
        if (apart[j]) G[j] = 0.0;
        any = any || G[j] != 0.0;
    }
    return any;
}

// E := the velocities, by equation, of the structure moving rigidly with the translation G (global
// axes; turned into a node's own axes where it has them). Tied dofs follow their masters.
void rigid_translation(std::int32_t* IW, double* RW, const double G[3], double* E, int NEQ) {
    std::fill(E, E + NEQ, 0.0);
    const Ref1<const std::int32_t> madof = ar_ref<const std::int32_t>(IW, RW, "MADOF");
    const Ref1<const std::int32_t> meqn = ar_ref<const std::int32_t>(IW, RW, "MEQN");
    const Ref1<const std::int32_t> mnt = ar_opt<const std::int32_t>(IW, RW, "MNT");
    const Ref1<const double> trot = ar_opt<const double>(IW, RW, "TROT");
    for (int n = 1; n <= SIZCTL.NNP; ++n) {
        const int d0 = madof(n), nd = std::min(6, madof(n + 1) - d0);
        if (nd < 3) continue;
        double v[3] = {G[0], G[1], G[2]}, w[3];
        if (mnt && trot && mnt(n) > 0) {
            int e = 0;
            VECTRA(trot.at(9LL * (mnt(n) - 1) + 1), v, w, 3, 3, 1, 1, LUNITS.LPU, e);
        }
        for (int j = 0; j < 3; ++j) {
            const int e = meqn(d0 + j);
            if (e > 0 && e <= NEQ) E[e - 1] = v[j];
        }
    }
}

// The mass-proportional damping acts on velocities relative to the supports' common motion: F :=
// M (W1 r1 + W0 r0), r1 and r0 the rigid motions with the supports' velocities VP1 and VP0 (either
// may be nullptr). False (F untouched) when the supports share no motion; IERR -1 after a failed
// product.
bool support_mass_force(std::int32_t* IW, double* RW, const HhtState& S, double W1, const double* VP1,
                        double W0, const double* VP0, std::vector<double>& F, int LPU, int& IERR) {
    const int n = S.NEQ;
    if (n < 1 || S.NPDOF < 1 || SIZCTL.IDYNSW != 1 || (W1 == 0.0 && W0 == 0.0)) return false;
    double g1[3], g0[3];
    const bool m1 = VP1 != nullptr && W1 != 0.0 && common_support_velocity(IW, RW, VP1, S.NPDOF, g1);
    const bool m0 = VP0 != nullptr && W0 != 0.0 && common_support_velocity(IW, RW, VP0, S.NPDOF, g0);
    if (!m1 && !m0) return false;
    double g[3];
    for (int j = 0; j < 3; ++j) g[j] = (m1 ? W1 * g1[j] : 0.0) + (m0 ? W0 * g0[j] : 0.0);
    std::vector<double> r(static_cast<std::size_t>(n));
    rigid_translation(IW, RW, g, r.data(), n);
    F.assign(static_cast<std::size_t>(n), 0.0);
    SystemProduct P(S.ISOLVR, solver_tables(S), n);
    int e = 0;
    if (P.mul(view_head(S.SMASS, SIZCTL.NTK), r.data(), F.data(), 1, LPU, e)) return true;
    IERR = -1;
    return false;
}

// Adds to DR (and DREFF) the mass damping A0 M ((1+alpha) r1 - alpha r0) of the supports' common
// motion, which the damping of the equations' absolute velocities holds: with it the mass term acts
// on velocities relative to the supports. False after a failed product.
bool support_mass_damping(std::int32_t* IW, double* RW, const HhtState& S, double A0, const double* VP1,
                          const double* VP0, bool DREFF, int LPU, int& IERR) {
    std::vector<double> f;
    const double a = SIZCTL.ALFA;
    if (A0 == 0.0 || !support_mass_force(IW, RW, S, A0 * (1.0 + a), VP1, -A0 * a, VP0, f, LPU, IERR))
        return IERR != -1;
    const int n = S.NEQ;
    RVLINC(view_head(S.DR, n), f.data(), view_head(S.DR, n), n, 1, 1.0);
    if (DREFF) RVLINC(view_head(S.DREFF, n), f.data(), view_head(S.DREFF, n), n, 1, 1.0);
    return true;
}

// The equations with no stiffness at all (a zero row of the tangent stiffness: a node's spin that no
// element holds, as a rotor's inertia on a shaft spring free in twist): their motion is a rigid one.
// Found once a run from two products of the stiffness with unlike vectors (a zero row gives 0 in
// both, whatever the vector); false when the model has none.
RunBlock<std::vector<char>> FREEROWS;
RunBlock<int> FREEROWS_N; // equations the rows were found for (0: not yet)

bool free_rows(const HhtState& S, int LPU) {
    const int n = S.NEQ;
    if (*FREEROWS_N != n) {
        *FREEROWS_N = n;
        FREEROWS->assign(static_cast<std::size_t>(n), 0);
        std::vector<double> probe(static_cast<std::size_t>(n)), y1(static_cast<std::size_t>(n)),
            y2(static_cast<std::size_t>(n));
        SystemProduct P(S.ISOLVR, solver_tables(S), n);
        int e = 0;
        for (int i = 0; i < n; ++i) probe[i] = 1.0 + 0.1234567 * (i % 7);
        bool ok = P.mul(view_head(S.TK, SIZCTL.NTK), probe.data(), y1.data(), 1, LPU, e);
        for (int i = 0; i < n; ++i) probe[i] = 1.0 - 0.0765432 * (i % 11);
        ok = ok && P.mul(view_head(S.TK, SIZCTL.NTK), probe.data(), y2.data(), 1, LPU, e);
        double big = 0.0;
        for (int i = 0; ok && i < n; ++i) big = std::max({big, std::fabs(y1[i]), std::fabs(y2[i])});
        const double tol = 1.0e-14 * big;
        for (int i = 0; ok && big > 0.0 && i < n; ++i)
            (*FREEROWS)[i] = std::fabs(y1[i]) <= tol && std::fabs(y2[i]) <= tol ? 1 : 0;
        // each such equation's mass must stand alone (a lumped mass), so that its row of the effective
        // stiffness is its own: else none is taken as free
        for (int i = 0; i < n; ++i) probe[i] = (*FREEROWS)[i] ? 1.0 : 0.0;
        ok = ok && P.mul(view_head(S.SMASS, SIZCTL.NTK), probe.data(), y1.data(), 1, LPU, e);
        for (int i = 0; i < n; ++i)
            if (!ok || (!(*FREEROWS)[i] && y1[i] != 0.0)) {
                std::fill(FREEROWS->begin(), FREEROWS->end(), 0);
                break;
            }
    }
    return std::any_of(FREEROWS->begin(), FREEROWS->end(), [](char c) { return c != 0; });
}

// The damping matrix's mass term on the equations without stiffness is taken back: a rigid motion
// (a rotor's free spin) makes no damping force. DR += -SIGN A0 M (W1 w1 + W0 w0) over those equations
// (w0 may be nullptr); with iterations the converged step has no such force, the effective stiffness
// keeping the term only as a help to convergence. False after a failed product (IERR -1).
bool free_spin_mass_damping(const HhtState& S, double A0, double W1, const double* V1, double W0,
                            const double* V0, std::initializer_list<double*> OUT, int LPU, int& IERR) {
    const int n = S.NEQ;
    if (A0 == 0.0 || n < 1 || SIZCTL.IDYNSW != 1 || !free_rows(S, LPU)) return true;
    std::vector<double> w(static_cast<std::size_t>(n), 0.0), f(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < n; ++i)
        if ((*FREEROWS)[i]) w[i] = A0 * (W1 * V1[i] + (V0 ? W0 * V0[i] : 0.0));
    SystemProduct P(S.ISOLVR, solver_tables(S), n);
    int e = 0;
    if (!P.mul(view_head(S.SMASS, SIZCTL.NTK), w.data(), f.data(), 1, LPU, e)) {
        IERR = -1;
        return false;
    }
    for (double* o : OUT) RVLINC(o, f.data(), o, n, 1, 1.0);
    return true;
}

// The effective stiffness of an equation without stiffness is its mass times A0 (the integration's,
// with its Rayleigh mass factor) plus Cd times the damping matrix's mass factor A0C: scaled by that
// over the mass's own 1/(beta dt^2), the load of the pass solves as though the mass term were not
// there, so that a run without iterations keeps the free spin too.
void free_spin_scale(const HhtState& S, double A0C, int LPU) {
    const SizCtl& c = SIZCTL;
    const int n = S.NEQ;
    if (n < 1 || c.IDYNSW != 1 || (c.C0ALF1 == 0.0 && A0C == 0.0) || !free_rows(S, LPU)) return;
    const HhtCoefficients h = hht_coefficients(c.ALFA, c.BETA, c.GAMMA, c.C0ALF1, c.C0ALF2, c.TDELTA);
    const double own = 1.0 / (c.BETA * c.TDELTA * c.TDELTA);
    const double ratio = (h.A0 + (S.ISYSDAMP > 0 ? h.Cd * A0C : 0.0)) / own;
    for (int i = 1; i <= n; ++i)
        if ((*FREEROWS)[i - 1]) S.DR(i) *= ratio;
}

// The integration's stiffness damping (ALFA2 K, without iterations) acts on the elements' own
// deformation rates: the predictor's load takes off DK (k1 v + k3 a), DK the stiffness of the stressed
// beams' rigid motions, and the pass's effective stiffness Cd ALFA2 DK (EFFECTIVE STIFFNESS), so that
// a rigid motion (a rotor turning its stressed blades) makes no damping force. False after a failure.
bool rigid_stiffness_damping(std::int32_t* IW, double* RW, HhtState& S, const HhtCoefficients& H, int LPU,
                             int& IERR) {
    *RIGIDK_PASS = false;
    const int n = S.NEQ;
    if (SIZCTL.C0ALF2 == 0.0 || n < 1) return true;
    int e = 0;
    if (!rigid_motion_stiffness_matrix(IW, RW, *RIGIDK, LPU, e)) {
        if (e != 0) IERR = -1;
        return e == 0;
    }
    hht_views(IW, RW, S); // the assembly booked and released its constraint copy
    std::vector<double> w(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) w[i - 1] = H.k1 * S.DYNV(i) + H.k3 * S.DYNA(i);
    SystemProduct P(S.ISOLVR, solver_tables(S), n);
    if (!P.mul(RIGIDK->data(), w.data(), view_head(S.DR, n), -2, LPU, e)) {
        IERR = -1;
        return false;
    }
    *RIGIDK_PASS = true;
    return true;
}

// The stiffness term of the damping acts on the stressed beams' own deformation rates also where
// they meet the prescribed dofs: Q := IOP DKP P, DKP the coupling of their rigid-motion stiffness to
// the prescribed dofs (as SKIE holds the stiffness's) and P (NPDOF values) the damping's share of the
// prescribed motion, so that supports carrying a stressed structure rigidly make no damping force.
// Q is left empty when no beam has such a stiffness. The views of S are taken again (the assembly
// books and releases its scratch). False after a failure (IERR -1).
bool rigid_coupling_terms(std::int32_t* IW, double* RW, HhtState& S, const std::vector<double>& P, int IOP,
                          std::vector<double>& Q, int LPU, int& IERR) {
    Q.clear();
    const int n = S.NEQ, np = S.NPDOF;
    if (n < 1 || np < 1 || static_cast<int>(P.size()) != np) return true;
    std::vector<double> dk, dkp;
    int e = 0;
    const bool any = rigid_motion_stiffness_matrix(IW, RW, dk, LPU, e, &dkp);
    hht_views(IW, RW, S);
    if (e != 0) {
        IERR = -1;
        return false;
    }
    if (!any || dkp.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(np)) return true;
    Q.assign(static_cast<std::size_t>(n), 0.0);
    couple(dkp.data(), P.data(), Q.data(), n, np, IOP);
    return true;
}

// The mass factor of the damping matrix (0 when it has none).
double matrix_mass_factor(std::int32_t* IW, double* RW) {
    int e = 0;
    const double a = GTTSTR(dyn_mstru(IW, RW), key::C0ALFA1, LUNITS.LPU, e);
    return e == 0 ? a : 0.0;
}

// The mass factor of the damping: that of the integration and that of the damping matrix.
double mass_damping_factor(std::int32_t* IW, double* RW, const HhtState& S) {
    int e = 0;
    const double c0 = S.ISYSDAMP >= 1 ? GTTSTR(dyn_mstru(IW, RW), key::C0ALFA1, LUNITS.LPU, e) : 0.0;
    return SIZCTL.C0ALF1 + (e == 0 ? c0 : 0.0);
}

} // namespace

void DYN350(std::int32_t* IW, double* RW, const HhtState& S, const HhtCoefficients& H, int LPU, int& IERR) {
    std::vector<double> q;
    if (!coupling_terms(
            IW, RW, S, "DYN350",
            [&](int k) { return -H.A0 * S.DRPD(k) + H.c3 * S.RPACC(k) + H.c1 * S.RPVEL(k); },
            [&](int k) { return -H.B0 * S.DRPD(k) + H.k3 * S.RPACC(k) + H.k1 * S.RPVEL(k); }, -1, q, LPU,
            IERR))
        return;
    RVLINC(view_head(S.DR, S.NEQ), q.data(), view_head(S.DR, S.NEQ), S.NEQ, 1, 1.0);
}

void DYN360(std::int32_t* IW, double* RW, const HhtState& S, double ALFA, double ALFA1, double ALFA2, int LPU,
            int& IERR) {
    const double a = 1.0 + ALFA;
    std::vector<double> q;
    if (!coupling_terms(
            IW, RW, S, "DYN360", [&](int k) { return S.RPACC(k) + a * ALFA1 * S.RPVEL(k); },
            [&](int k) { return a * ALFA2 * S.RPVEL(k); }, 1, q, LPU, IERR))
        return;
    RVLINC(view_head(S.DR, S.NEQ), q.data(), view_head(S.DR, S.NEQ), S.NEQ, 1, 1.0);
    RVLINC(view_head(S.DREFF, S.NEQ), q.data(), view_head(S.DREFF, S.NEQ), S.NEQ, 1, 1.0);
}

// -- corrector update --

void DYN340(double* DYNWA, const double* DR, double* DYNV, double* DYNA, double ALFA, double ALFA1,
            double ALFA2, double BETA, double GAMMA, double FACT, double DT, double TIME, int NEQ, int ITER,
            int LPU, int IPRINT, int& IERR) {
    (void)ALFA, (void)ALFA1, (void)ALFA2, (void)FACT;
    if (DT < kTiny || BETA < kTiny)
        return refuse_step(LPU, "***ERROR in routine DYN340 , illegal input : ", DT, BETA, IERR);
    if (IPRINT >= 2) {
        unit_write(LPU, " DYN340 entry: iteration" + ed::I(ITER, 5) + "  error counter" + ed::I(IERR, 6) +
                            "  time " + ed::E(TIME, 14, 6));
        print_columns(LPU, " DOF        DR             V              A", NEQ, {DR, DYNV, DYNA});
    }
    const double bdt = BETA * DT, bdt2 = BETA * DT * DT;
    for (int i = 0; i < NEQ; ++i) {
        const double aold = DYNA[i];
        DYNWA[i] = aold;
        double a = aold + DR[i] / bdt2;
        if (ITER == 0) {
            a -= DYNV[i] / bdt + (0.5 / BETA) * aold;
            DYNV[i] = DYNV[i] * (1.0 - GAMMA / BETA) + DT * (1.0 - GAMMA / (2.0 * BETA)) * aold;
        }
        DYNA[i] = a;
        DYNV[i] += GAMMA * DR[i] / bdt;
    }
    if (IPRINT >= 2) print_columns(LPU, " DOF        DR             V              A", NEQ, {DR, DYNV, DYNA});
}

void DYN341(int ITER, const double* DRPD, double* RPVEL, double* RPACC, double S, double DT, int NPDOF) {
    if (ITER != 0 || NPDOF < 1) return;
    // the prescribed dofs move by the Newmark relations of the equations' own dofs: a structure
    // moving rigidly with its supports then has their velocity at every step
    const double beta = SIZCTL.BETA, gamma = SIZCTL.GAMMA, bdt = beta * DT, bdt2 = bdt * DT;
    for (int k = 0; k < NPDOF; ++k) {
        const double a = DRPD[k] / (S * bdt2) - RPVEL[k] / bdt - (0.5 / beta - 1.0) * RPACC[k];
        RPVEL[k] += DT * ((1.0 - gamma) * RPACC[k] + gamma * a);
        RPACC[k] = a;
    }
}

// -- the step's dispatcher of the effective matrices, loads and the corrector --

namespace {

void hht_views(std::int32_t* IW, double* RW, HhtState& S) {
    S.MSOL = ar_opt<const std::int32_t>(IW, RW, "MSOL");
    S.NWSOL = ar_len(IW, "MSOL");
    auto rv = [&](const char* n) { return ar_opt<double>(IW, RW, n); };
    // a vector of the equations (or the prescribed dofs): its first N items, checked to be there
    auto vec = [&](const char* n, int N) -> Ref1<double> {
        const Ref1<double> v = ar_opt<double>(IW, RW, n);
        return v ? v.sub(1, std::max(N, 0)) : v;
    };
    const int n = S.NEQ;
    S.DR = vec("DR", n), S.DYNV = vec("DYNV", n), S.DYNA = vec("DYNA", n), S.DYNAN = vec("DYNAN", n),
    S.DREFF = vec("DREFF", n);
    S.RNO = vec("RNO", n), S.TOTLOA = vec("TOTLOA", n), S.TK = rv("TK"), S.SMASS = rv("SMASS");
    S.C0DAMP = rv("C0DAMP"), S.DYNVPRE = rv("DYNVPRE"), S.TKPRE = rv("TKPRE"), S.C0DMPPRE = rv("C0DMPPRE");
    if (S.NPDOF > 0) {
        S.SMIE = rv("SMIE"), S.SKIE = rv("SKIE"), S.DRPD = vec("DRPD", S.NPDOF),
        S.RPVEL = vec("RPVEL", S.NPDOF), S.RPACC = vec("RPACC", S.NPDOF);
    }
}

// The vectors and matrices of DYN300 and DYN600; false (and the message) after a missing array.
bool hht_state(std::int32_t* IW, double* RW, HhtState& S, bool ITERATION, int LPU, std::string_view WHO,
               int& IERR) {
    const Ref1<std::int32_t> mstru = dyn_mstru(IW, RW);
    int e = 0;
    S.ISYSDAMP = GTSTRU(mstru, key::iSysDamp, LPU, e);
    S.NPDOF = GTSTRU(mstru, key::NPDOF, LPU, e);
    S.NEQ = SIZCTL.NEQ;
    S.ISOLVR = RUNSTA.ISOLVR;
    hht_views(IW, RW, S);
    bool ok = e == 0 && S.MSOL && S.DR && S.DYNV && S.DYNA && S.DYNAN && S.DREFF && S.RNO && S.TOTLOA &&
              S.TK && S.SMASS && (S.ISYSDAMP < 1 || S.C0DAMP);
    if (ITERATION) ok = ok && S.DYNVPRE && S.TKPRE && (S.ISYSDAMP < 1 || S.C0DMPPRE);
    if (S.NPDOF > 0) ok = ok && S.SMIE && S.SKIE && S.DRPD && S.RPVEL && S.RPACC;
    if (S.NEQ < 1) ok = e == 0; // a model without equations has nothing to integrate
    if (ok) return true;
    unit_write(LPU, "***ERROR in " + std::string(WHO) + " , pointer allocation: IERR=" + ierr_text(-1));
    IERR = -1;
    return false;
}

void part_failed(int LPU, std::string_view NAME, int e, int& IERR) {
    unit_write(LPU, "***ERROR in DYN300 , return from " + std::string(NAME) + ": IERR=" + ierr_text(e));
    IERR = -1;
}

} // namespace

void DYN300(std::int32_t* IW, double* RW, std::string_view OPER, int IPRINT, int ITER, int LPU, int& IERR) {
    const SizCtl& c = SIZCTL;
    HhtState S;
    if (!hht_state(IW, RW, S, ITER >= 1, LPU, "DYN300", IERR)) return;
    if (S.NEQ < 1) return;
    const HhtCoefficients H = hht_coefficients(c.ALFA, c.BETA, c.GAMMA, c.C0ALF1, c.C0ALF2, c.TDELTA);
    int e = 0;
    if (OPER.substr(0, 19) == "EFFECTIVE STIFFNESS") {
        DYN310(S.ISYSDAMP > 0 ? view_head(S.C0DAMP, c.NTK) : nullptr, S.ISYSDAMP, view_head(S.SMASS, c.NTK),
               view_head(S.TK, c.NTK), c.NTK, c.ALFA, c.C0ALF1, c.C0ALF2, c.BETA, c.GAMMA, c.TDELTA, c.NEL,
               IPRINT, LPU, e);
        if (e != 0) part_failed(LPU, "DYN310", e, IERR);
        // the stiffness damping of the pass's predictor left the stressed beams' rigid motions out
        if (e == 0 && *RIGIDK_PASS && static_cast<int>(RIGIDK->size()) == c.NTK)
            RVLINC(view_head(S.TK, c.NTK), RIGIDK->data(), view_head(S.TK, c.NTK), c.NTK, 1, -H.Cd * c.C0ALF2);
        *RIGIDK_PASS = false;
        return;
    }
    if (OPER.substr(0, 14) == "EFFECTIVE LOAD") {
        if (ITER == 0) {
            DYN320(IW, RW, S, H, c.ALFA, LPU, e);
            if (e != 0) return part_failed(LPU, "DYN320", e, IERR);
            hht_views(IW, RW, S);
            if (!rigid_stiffness_damping(IW, RW, S, H, LPU, e)) return part_failed(LPU, "DYN320", e, IERR);
            hht_views(IW, RW, S); // the product with the stiffness may book and release its scratch
            const double a0c = S.ISYSDAMP == 1 || S.ISYSDAMP == 4 ? matrix_mass_factor(IW, RW) : 0.0;
            {
                const int n = S.NEQ;
                if (!free_spin_mass_damping(S, c.C0ALF1 + a0c, -H.d1, view_head(S.DYNV, n), -H.d3,
                                            view_head(S.DYNA, n), {view_head(S.DR, n)}, LPU, e))
                    return part_failed(LPU, "DYN320", e, IERR);
            }
            if (S.NPDOF < 1) return free_spin_scale(S, a0c, LPU);
            hht_views(IW, RW, S); // DYN320 evaluated the internal forces, which may book and release
            // In the first step the prescribed dofs start from rest: a start velocity of 0.1 (as the
            // description has it) would set a structure held by zero displacements moving. A restart
            // goes on with the velocities it recalled.
            if (!*SUPSTARTED && SIZCTL.IRESTA == 0) {
                RVFILL(view_head(S.RPVEL, S.NPDOF), S.NPDOF, 1, 0.0);
                RVFILL(view_head(S.RPACC, S.NPDOF), S.NPDOF, 1, 0.0);
            }
            *SUPSTARTED = true;
            pdiceq_named(IW, RW, S.DRPD, ar_ref<double>(IW, RW, "TTCC"), S.NPDOF, -1, LPU, e);
            if (e != 0) return part_failed(LPU, "PDICEQ", e, IERR);
            {
                // the supports' velocities at the start and the end of the step
                std::vector<double> v1, a1n;
                newmark_prescribed(S.RPVEL, S.RPACC, S.DRPD, 1.0, S.NPDOF, v1, a1n); // the whole increment
                const double* rpvel = view_head(S.RPVEL, S.NPDOF);
                SUPVEL0->assign(rpvel, rpvel + S.NPDOF);
                if (!support_mass_damping(IW, RW, S, mass_damping_factor(IW, RW, S), v1.data(), rpvel, false,
                                          LPU, e))
                    return part_failed(LPU, "DYN350", e, IERR);
            }
            double a1 = 0.0, a2 = 0.0;
            if (coupling_coefficients(IW, RW, S, c.C0ALF1, c.C0ALF2, a1, a2, LPU, e))
                DYN350(IW, RW, S, hht_coefficients(c.ALFA, c.BETA, c.GAMMA, a1, a2, c.TDELTA), LPU, e);
            if (e != 0) return part_failed(LPU, "DYN350", e, IERR);
            if (a2 != 0.0) {
                // the damping's share of DYN350's stiffness coupling (its effective stiffness Cd a2
                // and k1, k3) without the stressed beams' rigid motions
                const HhtCoefficients h = hht_coefficients(c.ALFA, c.BETA, c.GAMMA, a1, a2, c.TDELTA);
                std::vector<double> p(static_cast<std::size_t>(S.NPDOF)), q;
                for (int k = 1; k <= S.NPDOF; ++k)
                    p[k - 1] = -h.Cd * a2 * S.DRPD(k) + h.k3 * S.RPACC(k) + h.k1 * S.RPVEL(k);
                if (!rigid_coupling_terms(IW, RW, S, p, 1, q, LPU, e)) return part_failed(LPU, "DYN350", e, IERR);
                for (std::size_t i = 0; i < q.size(); ++i) S.DR(static_cast<int>(i) + 1) += q[i];
            }
            return free_spin_scale(S, a0c, LPU);
        }
        DYN330(S, c.ALFA, c.C0ALF1, c.C0ALF2, IPRINT, LPU, e);
        if (e != 0) return part_failed(LPU, "DYN330", e, IERR);
        const double a0c = S.ISYSDAMP > 0 ? matrix_mass_factor(IW, RW) : 0.0;
        if (a0c != 0.0) {
            const int n = S.NEQ;
            if (!free_spin_mass_damping(S, a0c, 1.0 + c.ALFA, view_head(S.DYNV, n), -c.ALFA,
                                        view_head(S.DYNVPRE, n), {view_head(S.DR, n), view_head(S.DREFF, n)},
                                        LPU, e))
                return part_failed(LPU, "DYN330", e, IERR);
        }
        double a1 = 0.0, a2 = 0.0;
        if (S.NPDOF > 0 && coupling_coefficients(IW, RW, S, c.C0ALF1, c.C0ALF2, a1, a2, LPU, e))
            DYN360(IW, RW, S, c.ALFA, a1, a2, LPU, e);
        if (e == 0 && S.NPDOF > 0 && a2 != 0.0) {
            // DYN360's stiffness coupling without the stressed beams' rigid motions
            std::vector<double> p(static_cast<std::size_t>(S.NPDOF)), q;
            for (int k = 1; k <= S.NPDOF; ++k) p[k - 1] = (1.0 + c.ALFA) * a2 * S.RPVEL(k);
            if (rigid_coupling_terms(IW, RW, S, p, -1, q, LPU, e))
                for (std::size_t i = 0; i < q.size(); ++i) {
                    S.DR(static_cast<int>(i) + 1) += q[i];
                    S.DREFF(static_cast<int>(i) + 1) += q[i];
                }
        }
        if (e == 0 && S.NPDOF > 0) {
            if (static_cast<int>(SUPVEL0->size()) == S.NPDOF)
                support_mass_damping(IW, RW, S, mass_damping_factor(IW, RW, S), view_head(S.RPVEL, S.NPDOF),
                                     SUPVEL0->data(), true, LPU, e);
        }
        if (e != 0) IERR = -1;
        if (e == 0) free_spin_scale(S, a0c, LPU);
        return;
    }
    // "DYNAMIC TOTALS": the corrector update
    double* dynwa = view_head(ar_ref<double>(IW, RW, "DYNWA"), S.NEQ);
    DYN340(dynwa, view_head(S.DR, S.NEQ), view_head(S.DYNV, S.NEQ), view_head(S.DYNA, S.NEQ), c.ALFA,
           c.C0ALF1, c.C0ALF2, c.BETA, c.GAMMA, 1.0, c.TDELTA, RUNSTA.TIME, S.NEQ, ITER, LPU, IPRINT, e);
    if (e != 0) return part_failed(LPU, "DYN340", e, IERR);
    DYN341(ITER, view_head(S.DRPD, S.NPDOF), view_head(S.RPVEL, S.NPDOF), view_head(S.RPACC, S.NPDOF),
           step_scale(), c.TDELTA, S.NPDOF);
}

// -- predictor-corrector form --

void DYN410(const double* DYNV, const double* DYNA, double* DR, double BETA, double DT, int NEQ, int ITER,
            int LPU, int& IERR) {
    if (ITER > 0 || DT < kTiny || BETA < kTiny)
        return refuse_step(LPU, "   IERR   = " + ierr_text(IERR), DT, BETA, IERR);
    for (int i = 0; i < NEQ; ++i) DR[i] = DT * DYNV[i] + 0.5 * DT * DT * (1.0 - 2.0 * BETA) * DYNA[i];
}

void DYN420(double* DYNV, double* DYNA, double* RPVEL, double* RPACC, double BETA, double GAMMA, double DT,
            int NEQ, int NPDOF, int ITER, int LPU, int& IERR) {
    if (ITER > 0 || DT < kTiny || BETA < kTiny)
        return refuse_step(LPU, "   IERR   = " + ierr_text(IERR), DT, BETA, IERR);
    for (int i = 0; i < NEQ; ++i) {
        DYNV[i] += (1.0 - GAMMA) * DT * DYNA[i];
        DYNA[i] = 0.0;
    }
    for (int k = 0; k < NPDOF; ++k) {
        RPVEL[k] += (1.0 - GAMMA) * DT * RPACC[k];
        RPACC[k] = 0.0;
    }
}

void DYN400(std::int32_t* IW, double* RW, std::string_view OPER, int IPRINT, int ITER, int LPU, int& IERR) {
    (void)IPRINT;
    const SizCtl& c = SIZCTL;
    const bool predictor = OPER.substr(0, 19) == "PREDICTOR INCREMENT";
    if (!predictor && OPER.substr(0, 14) != "DYNAMIC TOTALS") {
        unit_write(LPU, "***ERROR in routine DYN400 , illegal input : ");
        unit_write(LPU, "    CHMSG = " + std::string(OPER));
        IERR = -9999;
        return;
    }
    const int neq = c.NEQ;
    if (neq < 1) return;
    double* dynv = view_head(ar_ref<double>(IW, RW, "DYNV"), neq);
    double* dyna = view_head(ar_ref<double>(IW, RW, "DYNA"), neq);
    int e = 0;
    if (predictor) {
        DYN410(dynv, dyna, view_head(ar_ref<double>(IW, RW, "DR"), neq), c.BETA, c.TDELTA, neq, ITER, LPU, e);
    } else {
        const int npdof = GTSTRU(dyn_mstru(IW, RW), key::NPDOF, LPU);
        DYN420(dynv, dyna, npdof > 0 ? view_head(ar_ref<double>(IW, RW, "RPVEL"), npdof) : nullptr,
               npdof > 0 ? view_head(ar_ref<double>(IW, RW, "RPACC"), npdof) : nullptr, c.BETA, c.GAMMA,
               c.TDELTA, neq, npdof, ITER, LPU, e);
    }
    if (e != 0) {
        unit_write(LPU, std::string("***ERROR in DYN400 , return from ") + (predictor ? "DYN410" : "DYN420") +
                            ": IERR=" + ierr_text(e));
        IERR = -1;
    }
}

// -- the out-of-balance term of the converged step --

void DYN630(std::int32_t* IW, double* RW, const HhtState& S, double ALFA1, double ALFA2, double* TOTLOA,
            int LPU, int& IERR) {
    std::vector<double> q;
    if (!coupling_terms(
            IW, RW, S, "DYN630", [&](int k) { return -ALFA1 * S.RPVEL(k); },
            [&](int k) { return -ALFA2 * S.RPVEL(k); }, -1, q, LPU, IERR))
        return;
    RVLINC(TOTLOA, q.data(), TOTLOA, S.NEQ, 1, 1.0);
}

void DYN600(std::int32_t* IW, double* RW, std::string_view OPER, int IPRINT, int ITER, int LPU, int& IERR) {
    (void)ITER;
    if (OPER.substr(0, 10) != "DYNAMIC RN") {
        unit_write(LPU, "***ERROR in routine DYN600 , illegal input : ");
        unit_write(LPU, "    CHMSG = " + std::string(OPER));
        IERR = -9999;
        return;
    }
    const SizCtl& c = SIZCTL;
    HhtState S;
    if (!hht_state(IW, RW, S, false, LPU, "DYN600", IERR) || S.NEQ < 1) return;
    const int n = S.NEQ;
    auto failed = [&](std::string_view what, int e) {
        unit_write(LPU, std::string(what) + ierr_text(e));
        unit_write(LPU, "***ERROR in DYN600 , return from DYN620: IERR=" + ierr_text(e));
        IERR = -1;
    };
    SystemProduct P(S.ISOLVR, solver_tables(S), n);
    int e = 0;
    RVSCAL(view_head(S.DYNV, n), view_head(S.DYNAN, n), n, 1, -c.C0ALF1);
    if (!P.mul(view_head(S.SMASS, SIZCTL.NTK), view_head(S.DYNAN, n), view_head(S.TOTLOA, n), 1, LPU, e))
        return failed("***ERROR returned from library routine PRESKY, ierr :", e);
    // The stiffness term takes the tangent stiffness: the kept copy when the step iterates (TK then
    // holds the factor of the last solution); without iterations TOTLOA is never read.
    if (c.C0ALF2 != 0.0) {
        const double* k =
            c.ITMAX > 0 ? view_head(ar_ref<const double>(IW, RW, "TKBCK"), c.NTK) : view_head(S.TK, c.NTK);
        RVSCAL(view_head(S.DYNV, n), view_head(S.DYNAN, n), n, 1, -c.C0ALF2);
        if (!P.mul(k, view_head(S.DYNAN, n), view_head(S.TOTLOA, n), 2, LPU, e))
            return failed("***ERROR returned from library routine PRESKY, ierr :", e);
    }
    RVLINC(view_head(S.TOTLOA, n), view_head(S.RNO, n), view_head(S.TOTLOA, n), n, 1, 1.0);
    FORINT(IW, RW, view_head(S.TOTLOA, n), -1.0, -2, e);
    if (e != 0) return failed("***ERROR returned from routine FORINT, ierr :", e);
    hht_views(IW, RW, S); // the internal forces may book and release
    double a1 = 0.0, a2 = 0.0;
    if (S.NPDOF > 0 && coupling_coefficients(IW, RW, S, c.C0ALF1, c.C0ALF2, a1, a2, LPU, e))
        DYN630(IW, RW, S, a1, a2, view_head(S.TOTLOA, n), LPU, e);
    if (e == 0 && S.NPDOF > 0 && a2 != 0.0) {
        // DYN630's stiffness coupling without the stressed beams' rigid motions
        std::vector<double> p(static_cast<std::size_t>(S.NPDOF)), q;
        for (int k = 1; k <= S.NPDOF; ++k) p[k - 1] = -a2 * S.RPVEL(k);
        if (rigid_coupling_terms(IW, RW, S, p, 1, q, LPU, e))
            for (std::size_t i = 0; i < q.size(); ++i) S.TOTLOA(static_cast<int>(i) + 1) += q[i];
    }
    // the mass term of the integration on velocities relative to the supports' common motion
    std::vector<double> f;
    if (e == 0 && c.C0ALF1 != 0.0 &&
        support_mass_force(IW, RW, S, c.C0ALF1, S.NPDOF > 0 ? view_head(S.RPVEL, S.NPDOF) : nullptr, 0.0,
                           nullptr, f, LPU, e))
        RVLINC(view_head(S.TOTLOA, n), f.data(), view_head(S.TOTLOA, n), n, 1, 1.0);
    if (e != 0) {
        IERR = -1;
        return;
    }
    if (IPRINT >= 1) {
        unit_write(LPU, " ALFA1 " + ed::E(c.C0ALF1, 14, 6) + "  ALFA2 " + ed::E(c.C0ALF2, 14, 6));
        print_columns(LPU, " VECTOR RN     ", n, {view_head(S.TOTLOA, n)});
    }
}

} // namespace zerin
