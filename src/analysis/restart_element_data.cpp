#include "analysis/restart_element_data.hpp"

#include <algorithm>
#include <cmath>

#include "analysis/corotated_frames.hpp"
#include "analysis/fracture_release.hpp"
#include "analysis/geometry_update.hpp"
#include "analysis/imperfections.hpp"
#include "analysis/node_systems.hpp"
#include "analysis/setup_access.hpp"
#include "common/constants.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/nearest_integer.hpp"
#include "elements/beam/beam_element.hpp"
#include "elements/dispatch/x_dispatch.hpp"
#include "elements/framework/imperfections.hpp"
#include "elements/joint/joint_classification.hpp"
#include "elements/section/midspan.hpp"
#include "elements/spring/spring_formulation3.hpp"
#include "foundation/pile_generation.hpp"
#include "foundation/spudcan_element.hpp"
#include "loads/wind/control/controller_restart.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

using I32 = std::int32_t;

// Member states with a failure at end 1 and at end 2 (hinges, mid-node states, fracture).
bool fails_end1(int s) {
    return s == 1 || s == 3 || s == 5 || s == 7 || s == 8;
}
bool fails_end2(int s) {
    return s == 2 || s == 3 || s == 6 || s == 7 || s == 8;
}

} // namespace

double half_member_frames(double L, const double* M, const double* U, double* AXES) {
    const double h1[3] = {(M[0] - U[0] - U[6] + L) / 2.0, M[1] - U[1], M[2] - U[2]};
    const double h2[3] = {L - h1[0], U[7] - M[1], U[8] - M[2]};
    double len = 0.0;
    double* T = AXES;
    for (const double* h : {h1, h2}) {
        const double rho = std::hypot(h[0], h[1]), n = std::sqrt(rho * rho + h[2] * h[2]);
        const double x[3] = {h[0] / n, h[1] / n, h[2] / n}, y[3] = {-h[1] / rho, h[0] / rho, 0.0},
                     z[3] = {-h[0] * h[2] / (rho * n), -h[1] * h[2] / (rho * n), rho / n};
        // by columns, the half's axes as rows: as the beam's stiffness and the frame update read them
        for (int j = 0; j < 3; ++j) T[3 * j] = x[j], T[3 * j + 1] = y[j], T[3 * j + 2] = z[j];
        T += 9;
        len += n / 2.0;
    }
    return len;
}

void DTGENR(std::int32_t* IW, double* RW, int& IERRPH) {
    IERRPH = 0;
    int e = 0;
    X_Pointers(IW, RW, LUNITS.LPU, e);
    if (e != 0) {
        IERRPH = -e;
        return;
    }
    Restart_ElmData(IW, RW, LUNITS.LPU, IERRPH);
    // the turbine controllers, the classified joint springs and the members' shares of the load
    // vector go on as the stored run left them (the structure data hold them as they were set up
    // before the first step; the shares are kept in run memory)
    if (IERRPH == 0) resume_controller_state(IW, RW, LUNITS.LPU);
    if (IERRPH == 0) resume_joint_state(IW, RW);
    if (IERRPH == 0) resume_load_shares(IW, RW);
    if (IERRPH == 0) resume_member_state_loads(IW, RW);
    if (IERRPH == 0) {
        Pile_Nodes_restart(IW, RW, LUNITS.LPU, e);
        if (e != 0) IERRPH = 1;
    }
}

void Restart_ElmData(std::int32_t* IW, double* RW, int LPU, int& IERRPH) {
    IERRPH = 0;
    int e = 0;
    const setup::Work w{IW, RW, LPU};
    const int nel = SIZCTL.NEL, nnp = SIZCTL.NNP, nimpg = SIZCTL.NIMPG, mxelre = MAXDIM.MXELRE;
    const I32* meltyp = w.at<I32>("MELTYP");
    const I32* melmat = w.at<I32>("MELMAT");
    const I32* matyp = w.at<I32>("MATYP");
    const I32* mpmnpc = w.at<I32>("MPMNPC");
    const I32* mnpc = w.at<I32>("MNPC");
    const I32* mmfail = w.at<I32>("MMFAIL");
    const I32* melimp = w.opt<I32>("MELIMP");
    const I32* mimpty = w.opt<I32>("MIMPTY");
    const double* timper = w.opt<double>("TIMPER");
    const double* tcoord = w.at<double>("TCOORD");
    const double* yloc = w.at<double>("YLOC");
    double* relpa = w.at<double>("RELPA");
    double* trot = w.at<double>("TROT");
    double* rindef = w.at<double>("RINDEF");
    // The counts are rebuilt from the recalled member states: the recalled counts already hold them.
    I32* mnfnp = w.at<I32>("MNFNP");
    std::fill(mnfnp, mnfnp + nnp, 0);

    // -- beams: length, axes, failures at their nodes, imperfection shapes, half-member frames --
    const I32* melecc = w.opt<I32>("MELECC");
    const double* ecc = w.opt<double>("ECC");
    const I32* meltrans = w.opt<I32>("MELTRANS");
    const I32* melmod_all = w.opt<I32>("MELMOD");
    int eq = 0; // a structure record without the value: no correction
    const int ieqcor = GTSTRU(w.at<I32>("MSTRU"), key::IEQCOR, LPU, eq);
    const bool first_order = eq == 0 && first_order_chord_turn(ieqcor, SIZCTL.ITMAX);
    for (int iel = 1; iel <= nel; ++iel) {
        const int t = meltyp[iel - 1], m = melmat[iel - 1];
        if (!(t == kBeamSpringType || (t == kBeamType && m >= 1 && is_beam_material(matyp[m - 1])))) continue;
        // length and axes as the frame update of every pass forms them, so that a restart goes on
        // from the very numbers the run had
        double d[3];
        const double L = beam_chord(iel, mpmnpc, mnpc, melecc, tcoord, ecc, d);
        double* r = relpa + static_cast<std::int64_t>(mxelre) * (iel - 1);
        // the classic members of a run whose steps take their chords to first order keep the
        // stored length those steps gave them, which their chords' stretch has left behind
        const bool kept_length = first_order && t == kBeamType && r[0] > 0.0 &&
                                 (melmod_all == nullptr || melmod_all[iel - 1] < 1) &&
                                 std::abs(mmfail[iel - 1]) < 4;
        if (!kept_length) r[0] = L;
        // a member whose axes an element transformation gives keeps them, as in the frame update
        if (meltrans == nullptr || meltrans[iel - 1] == 0)
            chord_axes(d, L, yloc + 3L * (iel - 1), trot + 9L * (iel - 1));
        const int s = std::abs(mmfail[iel - 1]);
        const int p = mpmnpc[iel - 1];
        if (fails_end1(s)) ++mnfnp[mnpc[p - 1] - 1];
        if (fails_end2(s)) ++mnfnp[mnpc[p] - 1];
        const int j = melimp != nullptr ? melimp[iel - 1] : 0;
        if (j > 0 && nimpg > 0) {
            const double* rec = timper + 5L * (j - 1);
            int ie = 0;
            INITDEF(LPU, mimpty[j - 1], kPiSp * rec[0] / 180.0, L * rec[1], L, kPiSp,
                    rindef + 12L * (iel - 1), ie);
            if (ie != 0) {
                IERRPH = 1;
                return;
            }
        }
        if (has_mid_node(s, ar_ref<const I32>(IW, RW, "MPXTRA")(iel))) {
            const auto rextra = ar_ref<double>(IW, RW, "REXTRA");
            const std::int64_t row =
                static_cast<std::int64_t>(MAXDIM.MXELRX) * (ar_ref<const I32>(IW, RW, "MPXTRA")(iel) - 1);
            (void)rextra(row + 552);
            r[0] = half_member_frames(L, rextra.at(row + 7), w.at<double>("UL") + 12L * (iel - 1),
                                      rextra.at(row + 535));
        }
    }

    // -- spring axes: the element's local system, or global axes --
    const I32* melloc = w.at<I32>("MELLOC");
    const double* rntran = w.opt<double>("RNTRAN");
    for (int iel = 1; iel <= nel; ++iel) {
        const int t = meltyp[iel - 1];
        if (t != kNonlinearSpringToGroundType && t != kSpringToGroundType && t != kTwoNodeSpringType)
            continue; // 181 and 494 keep their recalled axes
        double* T = trot + 9L * (iel - 1);
        const int loc = melloc[iel - 1];
        if (loc < 1) {
            std::fill(T, T + 9, 0.0);
            T[0] = T[4] = T[8] = 1.0;
        } else {
            std::copy(rntran + 9L * (loc - 1), rntran + 9L * loc, T);
        }
    }

    // -- line springs: the axes their first stiffness call built are rebuilt from the recalled
    // coordinates, as every update of the run rebuilds them (the stored axes are those of the start) --
    {
        const auto melmod = ar_opt<const I32>(IW, RW, "MELMOD");
        const auto mpelhi = ar_opt<const I32>(IW, RW, "MPELHI");
        for (int iel = 1; melmod && mpelhi && iel <= nel; ++iel) {
            if (meltyp[iel - 1] != kLineSpringType || melmod(iel) != 3 ||
                mpelhi(iel + 1) - mpelhi(iel) != kJointElementHistory)
                continue;
            const double* h = ar_ref<const double>(IW, RW, "ELHIST").at(mpelhi(iel));
            if (nint_code(h[0]) != kJointElementHistory) continue; // axes not built yet
            int ea = 0;
            Spring3_Axes(iel, h, tcoord, trot, LPU, ea);
            if (ea != 0) {
                unit_write(LPU, "*** DTGENR : ERROR RETURN FROM Spring3_Axes ***");
                IERRPH = 1;
                return;
            }
        }
    }

    // -- spudcans of a run without iterations: the forces their last return carried into the next
    // step's load, which the stored step keeps in their result records --
    spudcan_carried_forces_at_restart(IW, RW);

    // -- automatic imperfections: their deformations only --
    if (std::fabs(w.getr(key::SizIndef)) >= 1e-10) {
        INDEF0_Restart(IW, RW, e);
        if (e != 0) IERRPH = 1;
        e = 0;
    }

    // -- nodal systems of joint nodes and node-dependency coefficients --
    if (SIZCTL.NSHELL > 0) {
        ADDROT(SIZCTL.NSHELL, nel, SIZCTL.NROT, w.at<I32>("MNPC"), w.at<I32>("MPMNPC"), w.at<I32>("MNENOD"),
               w.at<I32>("MCHELM"), w.at<I32>("MNT"), w.at<double>("TCOORD"), w.at<double>("TROT"), 0, LPU,
               e);
        if (e != 0) {
            unit_write(LPU, "*** DTGENR : ERROR RETURN FROM ADDROT ***");
            IERRPH = -e;
            return;
        }
    }
    if (SIZCTL.NCEQ > 0 && SIZCTL.NLDP > 0) {
        LIDPFC(w.at<I32>("MPMCEQ"), w.at<I32>("MTCEQ"), w.at<I32>("NBOUN"), w.at<I32>("MELECC"),
               w.at<I32>("MNPC"), w.at<double>("TCOORD"), w.opt<double>("ECC"), w.at<double>("RELPA"),
               w.at<double>("TROT"), w.at<double>("TTCC"), w.opt<I32>("MEXECC"), w.at<I32>("MPMNPC"),
               SIZCTL.NLDP, SIZCTL.NMMCEQ, e);
        if (e != 0) {
            unit_write(LPU, "*** DTGENR : ERROR RETURN FROM LIDPFC ***");
            IERRPH = -e;
        }
    }
}

} // namespace zerin
