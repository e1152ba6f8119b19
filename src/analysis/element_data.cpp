/*
 * Builds the starting data of an analysis from the input model: dof status and equation structure,
 * allowed hinges, parameter rows and axes of the elements, nodal loads and masses. DTGEND drives
 * the sequence; PRESTF, RLPINI, RSINIT, EXTPR1, FIXRLP and the local helpers do the separate
 * steps. They share the named arrays in the work space (IW, RW) and the sizes in SIZCTL and
 * MAXDIM, so a step can depend on what an earlier one wrote. Thus the eccentricities become skew
 * matrices before the beam axes are formed, and self-weight is added before element loads go to
 * the nodes. Failures come back through an error argument, and DTGEND stops at the first one it
 * sees.
 */
#include "analysis/element_data.hpp"

#include "analysis/analysis_value_keys.hpp"
#include "analysis/setup_access.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <set>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/lists.hpp"
#include "common/transformations.hpp"
#include "common/vec3.hpp"
#include "elements/framework/nodal_rotations.hpp"
#include "elements/dispatch/x_dispatch.hpp"
#include "elements/general/general_matrix.hpp"
#include "elements/section/dented_boxes.hpp"
#include "elements/section/external_pressure.hpp"
#include "elements/section/grouted_sections.hpp"
#include "input/input_value_keys.hpp"
#include "loads/common/common_value_keys.hpp"
#include "loads/mass/acceleration_field.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "model/chord_dependencies.hpp"
#include "model/loads_to_nodes.hpp"
#include "model/mass_records.hpp"
#include "model/model_checks.hpp"
#include "model/node_element_lists.hpp"
#include "model/section_constants.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "solver/solver_setup.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

constexpr int kGeneral = 70; // general matrix element
constexpr int kISection = 2; // section type codes
constexpr int kBox = 3;
constexpr int kLSection = 5;
// Lengths, axis products and limit rotations below this count as zero in beam_axes and RSINIT.
constexpr double kTiny = 1e-20;
// A beam axis whose x and y components are both below this is vertical: rounding of the node
// coordinates leaves components near 1e-17, which a 1e-20 test takes for a tilted leg and turns the
// section axes by 90 degrees.
constexpr double kVertical = 1e-10;

using setup::eccentric_ends;
using setup::Work;

void error_mark(int LPU, const char* routine) {
    unit_write(LPU, std::string("*** ERROR IN ") + routine + " ***");
}

// -- allowed plastic hinges per node --
void hinge_limits(const Work& w, int NNP) {
    // MXAFNP gets its default from the number of members at the node, then the yield model may
    // raise it to that full number. Array rows follow the 1-based node number, hence the n - 1
    // throughout.
    std::int32_t* mxafnp = w.at<std::int32_t>("MXAFNP");
    const std::int32_t* mnelnp = w.at<std::int32_t>("MNELNP");
    const std::int32_t* nboun = w.at<std::int32_t>("NBOUN");
    for (int n = 1; n <= NNP; ++n) {
        // Here -1 marks a node without a limit of its own; other values pass this loop unchanged.
        if (mxafnp[n - 1] != -1) continue;
        // Six boundary codes per node; words 4 to 6 belong to the rotations. With code 1 on all
        // three the node cannot turn, so each member end may form its hinge.
        const std::int32_t* b = nboun + 6L * (n - 1);
        // one fewer than the members at a node that can turn: the last member end's moment is held by
        // the hinges of the others. A node holding one member has no other to hold it: the moment at
        // its end (a moment on the node, a partly fixed rotation) forms its hinge at the full plastic
        // moment like any other member end.
        const int held = std::max(mnelnp[n - 1] - 1, std::min(mnelnp[n - 1], 1));
        // For a node that can turn, 4 members give max(3, 1) = 3, one member gives max(0, 1) = 1
        // and no member gives max(-1, 0) = 0.
        mxafnp[n - 1] = (b[3] == 1 && b[4] == 1 && b[5] == 1) ? mnelnp[n - 1] : held;
    }
    // This overwrites limits that the loop above left alone, so a value other than -1 has no
    // effect in the two-surface model.
    if (SIZCTL.ISURF1 != 1) { // the two-surface model: every element end at a node may yield
        for (int n = 1; n <= NNP; ++n) mxafnp[n - 1] = mnelnp[n - 1];
        return;
    }
    // One-surface model: nodes with a hardening material at one of their elements.
    const int mxelnp = SIZCTL.MXELNP, mxhapr = MAXDIM.MXHAPR;
    const std::int32_t* melnp = w.at<std::int32_t>("MELNP");
    const std::int32_t* melmat = w.at<std::int32_t>("MELMAT");
    const double* thapa = w.opt<double>("THAPA");
    // The test below reads up to word 11 of a hardening row, so shorter rows, or no hardening data
    // at all, leave the limits as they are.
    if (thapa == nullptr || mxhapr < 11) return;
    for (int n = 1; n <= NNP; ++n) {
        bool hardening = false;
        for (int k = 1; k <= mnelnp[n - 1] && !hardening; ++k) {
            // MELNP holds MXELNP element numbers per node. An element number or a material number
            // below 1 is passed over.
            const int e = melnp[static_cast<long>(mxelnp) * (n - 1) + k - 1];
            const int m = e >= 1 ? melmat[e - 1] : 0;
            if (m < 1) continue;
            const double* h = thapa + static_cast<long>(mxhapr) * (m - 1);
            // Words 1, 3, 5, 7, 9 and 11 are summed, so one positive word among zeros is enough.
            // The first hardening element ends the search for this node.
            hardening = h[0] + h[2] + h[4] + h[6] + h[8] + h[10] > 1e-20;
        }
        if (hardening) mxafnp[n - 1] = mnelnp[n - 1];
    }
}

// -- length and axes of the beams; false after the first bad beam (reported through ERRELM) --
bool beam_axes(const Work& w, int NEL, int& IERR) {
    // For each beam the unit axis ex comes from its ends, offsets included, and a reference vector
    // r completes the set: y = r x ex, then z = ex x y. The result goes to TROT (9 words per
    // element) and its y axis again to YLOC (3 words). ECC must already hold the skew matrices
    // that DTGEND forms.
    const std::int32_t* melso = w.at<std::int32_t>("MELSO");
    const std::int32_t* meltyp = w.at<std::int32_t>("MELTYP");
    const std::int32_t* mpmnpc = w.at<std::int32_t>("MPMNPC");
    const std::int32_t* mnpc = w.at<std::int32_t>("MNPC");
    const std::int32_t* melecc = w.at<std::int32_t>("MELECC");
    const std::int32_t* melloc = w.at<std::int32_t>("MELLOC");
    const std::int32_t* melgeo = w.at<std::int32_t>("MELGEO");
    const std::int32_t* mgetyp = w.at<std::int32_t>("MGETYP");
    const double* tcoord = w.at<double>("TCOORD");
    const double* ecc = w.opt<double>("ECC");
    const double* zloc = w.opt<double>("ZLOC");
    const double* tgepa = w.at<double>("TGEPA");
    double* yloc = w.at<double>("YLOC");
    double* trot = w.at<double>("TROT");
    const int mxgepr = MAXDIM.MXGEPR;
    // Reports the element, sets IERR and returns false, so that a check can leave the function in
    // one statement.
    auto bad = [&](int e, const char* text) {
        ERRELM("DTGEND", text, w.IW, w.RW, e, 1, w.LPU);
        IERR = 1;
        return false;
    };
    for (int i = 1; i <= NEL; ++i) {
        const int e = melso[i - 1];
        ZERIN_REQUIRE(e >= 1 && e <= NEL, "MELSO holds an element number out of range");
        if (meltyp[e - 1] != kBeamType && meltyp[e - 1] != kBeamSpringType) continue;
        double x[6], d[3];
        eccentric_ends(e, mpmnpc, mnpc, melecc, tcoord, ecc, x);
        for (int k = 0; k < 3; ++k) d[k] = x[3 + k] - x[k];
        const double L = norm3(d);
        if (L < kTiny) return bad(e, " Element has zero length                ");
        const double ex[3] = {d[0] / L, d[1] / L, d[2] / L};
        // The reference is global z unless the element names a local system. For a vertical beam
        // that would be parallel to ex, so global y takes its place: ex = (0, 0, 1) with r = (0,
        // 1, 0) gives y = (1, 0, 0) and z = (0, 1, 0).
        double r[3] = {0.0, 0.0, 1.0};
        const int loc = melloc[e - 1];
        if (loc < 1) {
            if (std::fabs(ex[0]) < kVertical && std::fabs(ex[1]) < kVertical) r[1] = 1.0, r[2] = 0.0;
        } else {
            ZERIN_REQUIRE(zloc != nullptr, "an element refers to a local system but ZLOC is absent");
            const double* z = zloc + 3L * (loc - 1);
            // The vector in ZLOC may have any length but zero; it is scaled to a unit vector here.
            const double lz = norm3(z);
            if (lz < kTiny) return bad(e, " Element has illegal Z-axis definition  ");
            for (int k = 0; k < 3; ++k) r[k] = z[k] / lz;
        }
        double y[3], z[3];
        cross3(r, ex, y);
        const double ly = norm3(y);
        // The product vanishes when the reference vector lies along the beam, and then no section
        // axis can be derived from it.
        if (ly < kTiny) return bad(e, " Element has illegal Z-axis definition  ");
        for (double& v : y) v /= ly;
        cross3(ex, y, z);
        const double lz = norm3(z);
        if (lz < kTiny) return bad(e, " Element has illegal Z-axis definition  ");
        for (double& v : z) v /= lz;
        // The axes are the rows of T, but the nine words are stored by columns: ex is in words 1,
        // 4 and 7, y in words 2, 5 and 8, z in words 3, 6 and 9.
        double* T = trot + 9L * (e - 1);
        for (int j = 0; j < 3; ++j) {
            T[3 * j] = ex[j];
            T[3 * j + 1] = y[j];
            T[3 * j + 2] = z[j];
        }
        const int g = melgeo[e - 1];
        if (g >= 1 && mgetyp[g - 1] == kLSection) {
            // Angle sections carry a turn about the beam axis in word 12 of their section row; it
            // is applied to the finished axes.
            const double ang[3] = {tgepa[static_cast<long>(mxgepr) * (g - 1) + 11], 0.0, 0.0};
            int ie = 0;
            ROTRA1(ang, T, 1, w.LPU, ie);
        }
        // Copied after the turn of the angle section, so that YLOC agrees with the y axis in TROT.
        for (int j = 0; j < 3; ++j) yloc[3L * (e - 1) + j] = T[3 * j + 1];
    }
    return true;
}

// Materials already named for a zero density this run: (external number, 1 mass / 0 weight).
RunBlock<std::set<std::pair<int, int>>> ZERO_DENSITY;

// -- self-weight of the beams as line loads of every load case --
void self_weight(const Work& w, int NEL, int NLDCS) {
    // The load per length is area (section word 1) times density (material word 4) times the
    // acceleration of the load case. An area of 0.01, a density of 7850 and g = -9.81 give
    // -770.085. It is added to what DLOADI already holds, so a second call would count the weight
    // twice.
    const std::int32_t* melso = w.at<std::int32_t>("MELSO");
    const std::int32_t* meltyp = w.at<std::int32_t>("MELTYP");
    const std::int32_t* melgeo = w.at<std::int32_t>("MELGEO");
    const std::int32_t* melmat = w.at<std::int32_t>("MELMAT");
    const double* tgepa = w.at<double>("TGEPA");
    const double* tmapa = w.at<double>("TMAPA");
    const double* gloadi = w.at<double>("GLOADI");
    double* dloadi = w.at<double>("DLOADI");
    const int mxgepr = MAXDIM.MXGEPR, mxmapr = MAXDIM.MXMAPR;
    for (int lc = 1; lc <= NLDCS; ++lc) {
        const double* g = gloadi + 3L * (lc - 1);
        for (int i = 1; i <= NEL; ++i) {
            const int e = melso[i - 1];
            if (meltyp[e - 1] != kBeamType || melgeo[e - 1] < 1 || melmat[e - 1] < 1) continue;
            const double a = tgepa[static_cast<long>(mxgepr) * (melgeo[e - 1] - 1)];
            const double rho = tmapa[static_cast<long>(mxmapr) * (melmat[e - 1] - 1) + 3];
            // The note is given when the load case has an acceleration. This point is reached once
            // per beam and load case, and ZeroDensityNote drops the repeats.
            if (rho == 0.0 && (g[0] != 0.0 || g[1] != 0.0 || g[2] != 0.0))
                ZeroDensityNote(w.LPU, w.at<std::int32_t>("MEXMAT")[melmat[e - 1] - 1], false);
            // DLOADI has a leading block of 6 NEL words ahead of load case 1, hence the factor lc
            // and not lc - 1. The two triples of an element's six words get the same value because
            // the weight is uniform.
            double* q = dloadi + 6L * NEL * lc + 6L * (e - 1);
            for (int k = 0; k < 3; ++k) {
                q[k] += a * rho * g[k];
                q[3 + k] += a * rho * g[k];
            }
        }
    }
}

// The section whose dimensions give no cross-section, by its geometry number and the record kind
// that gave it (each value may be in its range while together they leave no web or no wall).
void section_fault(int LPU, int GEONO, int TYPE) {
    const char* kind = TYPE == 1    ? "PIPE"
                       : TYPE == 2  ? "IHPROFIL"
                       : TYPE == 3  ? "BOX"
                       : TYPE == 5  ? "LSECTION"
                       : TYPE == 6  ? "WINGPROF"
                       : TYPE == 9  ? "ARBITOPN"
                       : TYPE == 13 ? "BAR"
                       : TYPE == 14 ? "COMPOSIT"
                                    : "section";
    unit_write(LPU, "   Geometry ID" + ed::I(GEONO, 10) + " (" + kind +
                        "): its dimensions together give no cross-section (the values are listed above)");
}

// The added masses of the beams (ADDMBEAM, per metre along local x, y, z) may take off some of a
// beam's own mass rho A, not more: a negative mass turns the inertia forces along the motion and the
// run blows up far from the cause. False after the error naming the element and the masses.
bool net_beam_masses(const Work& w, int NEL, int LPU) {
    // Without added-mass rows of at least three words there is nothing to check.
    const double* adma = w.opt<double>("ADMA");
    const int mxadpr = MAXDIM.MXADPR, mxgepr = MAXDIM.MXGEPR, mxmapr = MAXDIM.MXMAPR;
    if (adma == nullptr || mxadpr < 3) return true;
    const std::int32_t* meltyp = w.at<std::int32_t>("MELTYP");
    const std::int32_t* melgeo = w.at<std::int32_t>("MELGEO");
    const std::int32_t* melmat = w.at<std::int32_t>("MELMAT");
    const double* tgepa = w.at<double>("TGEPA");
    const double* tmapa = w.at<double>("TMAPA");
    for (int e = 1; e <= NEL; ++e) {
        if (meltyp[e - 1] != kBeamType || melgeo[e - 1] < 1 || melmat[e - 1] < 1) continue;
        const double own = tgepa[static_cast<long>(mxgepr) * (melgeo[e - 1] - 1)] *
                           tmapa[static_cast<long>(mxmapr) * (melmat[e - 1] - 1) + 3];
        for (int k = 0; k < 3; ++k) {
            const double added = adma[static_cast<long>(mxadpr) * (e - 1) + k];
            // Each local direction is tested by itself, and a net mass of exactly zero is
            // accepted. An own mass of 78.5 with -80 added gives -1.5 and stops the run; -78.5
            // added does not.
            if (!(own + added < 0.0)) continue;
            unit_write(LPU, "");
            unit_write(LPU, "");
            unit_write(LPU, " * ERROR   IN ROUTINE DTGEND - NEGATIVE MASS PER LENGTH OF A BEAM");
            // Indexing the literal with k picks the letter of the direction, so k = 1 prints y.
            // The element is named by its external number from MELEX.
            unit_write(LPU, "   Element" + ed::I(w.at<std::int32_t>("MELEX")[e - 1], 10) + ", local " +
                                "xyz"[k] + ": added mass (ADDMBEAM)" + ed::E(added, 14, 5, 3, 1) +
                                " kg/m, own mass rho A" + ed::E(own, 14, 5, 3, 1) + " kg/m");
            unit_write(LPU, "   The net mass per metre" + ed::E(own + added, 14, 5, 3, 1) +
                                " kg/m is negative: an added mass may take off no more than the beam's own");
            return false;
        }
    }
    return true;
}

// " * ERROR   IN ROUTINE DTGEND *" and the callee's error value (1 when it left none).
void dtgend_fault(int LPU, int callee, int& IERR) {
    unit_write(LPU, " * ERROR   IN ROUTINE DTGEND *");
    IERR = callee != 0 ? std::abs(callee) : 1;
}

} // namespace

// ---------------------------------------------------------------------------------------------

void ZeroDensityNote(int LPU, int MATEXT, bool MASS) {
    // The insertion fails when the pair is already in the set, which keeps each message to one per
    // material. Mass and weight are separate entries, so one material can give both messages.
    if (!ZERO_DENSITY->insert({MATEXT, MASS ? 1 : 0}).second) return;
    unit_write(LPU, "");
    unit_write(LPU, "   *** WARNING **  Density is zero  : material " + ed::I(MATEXT, 8) +
                        (MASS ? ", its beams have no mass" : ", its beams have no weight under GRAVITY"));
}

// Turns boundary codes into dof status, writes the constraint equations and has MPRASS number the
// equations and build the solver structure. The arrays for constraints and prescribed dofs were
// sized by an earlier count; their actual use is checked against it and then replaces the stored
// counts. On failure IERR is -1 and the remaining steps are left undone.
void PRESTF(const int* MPMNPC, const int* MTCEQ, const int* NBOUN, const int* MNPC, int* MEQN, int* MADOF,
            int* MMCEQ, int* MNT, int* MPAR, int* MPMCEQ, int& IERR, const int* MSHPAR, double* TTCC,
            const double* TCOORD, const int* MCHELM, std::int32_t* IW, double* RW, int* MSC,
            const int* MNPEX) {
    const Work w{IW, RW, LUNITS.LPU};
    const int LPU = w.LPU;
    IERR = 0;
    // Prints the error heading with the given lines and sets IERR. An empty list prints the
    // heading alone.
    auto fail = [&](std::initializer_list<std::string> lines) {
        error_mark(LPU, "PRESTF");
        for (const std::string& l : lines) unit_write(LPU, l);
        IERR = -1;
    };
    const int nnp = SIZCTL.NNP, nel = SIZCTL.NEL, nshell = SIZCTL.NSHELL, nldp = SIZCTL.NLDP,
              nsurnp = SIZCTL.NSURNP, nmmceq = SIZCTL.NMMCEQ;
    // Taken before NCEQ is overwritten further down: on entry it is the room for equations, on
    // leaving the number in use.
    const int nceq_room = SIZCTL.NCEQ;

    // -- status of every dof from its boundary code --
    std::fill(MNT, MNT + nnp, 0);
    // MPMCEQ and MADOF are 1-based pointer arrays with one closing entry. Equation q owns entries
    // MPMCEQ[q-1] to MPMCEQ[q]-1 of MMCEQ, and the dofs of node n start at 6(n-1)+1, so node 3
    // starts at 13.
    MPMCEQ[0] = 1;
    MADOF[0] = 1;
    for (int n = 1; n <= nnp; ++n) {
        MADOF[n] = MADOF[n - 1] + 6;
        for (int k = 0; k < 6; ++k) {
            const int code = NBOUN[6L * (n - 1) + k];
            // Code 2 gets status 0 like codes 1 and 3, but also a constraint equation of its own
            // below. A code outside 0 to 5 stops the setup with the node's external number.
            int s = 0;
            if (code == 0 || code == 5)
                s = 1;
            else if (code == 1 || code == 2 || code == 3)
                s = 0;
            else if (code == 4)
                s = 2;
            else
                return fail({"Illegal status code for node       no  : " + ed::I(MNPEX[n - 1], 10)});
            MSC[6L * (n - 1) + k] = s;
        }
    }
    if (nshell >= 1) {
        // UPMSC receives the finished status table, so it has to run after the loop over the nodes
        // and before the table goes to MPRASS.
        UPMSC(MSHPAR, MNPC, MPMNPC, MSC, nshell, LPU, IERR);
        if (IERR != 0) return fail({});
    }

    // -- constraint equations of the node dependencies and of boundary code 2 --
    int neq = 0;  // equations built
    int fill = 0; // entries of MMCEQ used
    // Adds one dof number to the open equation. Its coefficient in TTCC, when that array exists,
    // starts at zero; this function determines no other value for it itself.
    auto append = [&](int dof) {
        ZERIN_REQUIRE(fill < nmmceq, "MMCEQ holds fewer entries than the counting pass allowed for");
        MMCEQ[fill] = dof;
        if (TTCC != nullptr) TTCC[fill] = 0.0;
        ++fill;
    };
    // Ends the open equation by pointing at the entry after it. A first equation with one
    // dependent dof and 12 master dofs leaves fill = 13 and MPMCEQ[1] = 14.
    auto close = [&] {
        ++neq;
        ZERIN_REQUIRE(neq <= nceq_room, "MPMCEQ holds fewer equations than the counting pass allowed for");
        MPMCEQ[neq] = fill + 1;
    };
    if (nceq_room > 0) {
        for (int r = 1; r <= nldp; ++r) {
            // A record has 8 words: the dependent node, the element it depends on and six flags,
            // one per dof, where zero means that the dof is not tied.
            const int* rec = MTCEQ + 8L * (r - 1);
            const int node = rec[0], e = rec[1];
            // Holds one element per node, so with several records for the same node the last one
            // stays. DTGEND hands this array to ROTINI and counts its non-zero entries.
            MNT[node - 1] = e;
            const int p = MPMNPC[e - 1], nn = MPMNPC[e] - p;
            // The masters are the first two nodes of the element; an element with one node leaves
            // the second as 0, which the loop passes over.
            const int masters[2] = {MNPC[p - 1], nn > 1 ? MNPC[p] : 0};
            for (int k = 1; k <= 6; ++k) {
                if (rec[1 + k] == 0) continue;
                // The dependent dof comes first in its equation and the master dofs follow, at
                // most 12 of them.
                append(MADOF[node - 1] + k - 1);
                int terms = 0;
                for (int m : masters) {
                    if (m == 0) continue;
                    for (int j = 1; j <= 6; ++j) {
                        const int code = NBOUN[6L * (m - 1) + j - 1];
                        // Master dofs with code 1 or 3 add no term. If none is left for either
                        // master, the dependent dof has nothing to follow and the setup stops.
                        if (code == 1 || code == 3) continue;
                        append(MADOF[m - 1] + j - 1);
                        ++terms;
                    }
                }
                if (terms == 0)
                    return fail({"Node                                   : " + ed::I(MNPEX[node - 1], 10),
                                 "is dependent on nodes with NO FREE degrees of freedom"});
                close();
            }
        }
    }
    for (int n = 1; n <= nnp; ++n)
        for (int k = 1; k <= 6; ++k)
            if (NBOUN[6L * (n - 1) + k - 1] == 2) {
                // An equation with this single dof and no masters. These follow the node
                // dependencies and also run when there was no room for equations, in which case
                // close raises its error.
                append(MADOF[n - 1] + k - 1);
                close();
            }
    // Three equations per surface node count on top of those built above: 4 surface nodes and 5
    // built equations give 17. The total is stored in both places because other steps read either
    // one, and it must be final before INLDEP and MPRASS receive it.
    const int nceq = 3 * nsurnp + neq;
    w.puti(key::NCEQ, nceq);
    SIZCTL.NCEQ = nceq;
    if (nshell >= 1) {
        INLDEP(MSHPAR, MNPC, MPMNPC, MMCEQ, MPMCEQ, TTCC, TCOORD, MNT, nshell, nsurnp, nceq, nnp, MCHELM,
               nmmceq, LPU, IERR);
        if (IERR != 0) return fail({});
    }

    // -- equation numbers and the solver structure, built in all free words --
    MPAR[0] = nnp;
    // MPAR carries values both ways: words 1, 2, 3 and 7 are set here for MPRASS, and words 9, 11,
    // 12 and 13 are read after it.
    MPAR[1] = nel;
    MPAR[2] = 6 * nnp;
    MPAR[6] = nceq;
    int pos = 0, e = 0;
    // The length of the solver structure is not known beforehand, so the scratch array takes all
    // free words but one.
    ARBOOK(IW, "MSCRA", pos, IWFREE(IW) - 1, "SKIP", "IN", LPU, e);
    if (e != 0) return fail({});
    // Goes into MPRASS as the available room; afterwards it is used as the length of the
    // structure.
    int nwsol = static_cast<int>(ar_len(IW, "MSCRA"));
    MPRASS(RUNSTA.ISOLVR, ar_ref<std::int32_t>(IW, RW, "MSCRA").data(), nwsol, MNPEX, MADOF, MPMNPC, MNPC,
           MSC, MPMCEQ, MMCEQ, MPAR, MEQN, LPU, e);
    if (e != 0) {
        int f = 0;
        ARFREE(IW, "MSCRA", "CLEAN", LPU, f);
        return fail({});
    }
    // The structure stays where MPRASS built it: MSOL takes the released words in place.
    ARFREE(IW, "MSCRA", "NOCLEAN", LPU, e);
    int msol = 0;
    ARBOOK(IW, "MSOL", msol, nwsol, "STRU", "IN", LPU, e);
    if (e != 0) return fail({});
    // Nothing is copied between the two bookings. If MSOL began elsewhere, it would not cover the
    // words that MPRASS wrote.
    ZERIN_REQUIRE(msol == pos, "MSOL was not booked where the solver structure was built");
    RUNSTA.NWSOL = nwsol;

    // -- counts and prescribed dofs --
    SIZCTL.NTK = MPAR[11];
    SIZCTL.NEQ = MPAR[10];
    SIZCTL.NBW = MPAR[12];
    w.puti(key::NTK, MPAR[11]);
    w.puti(key::NEQ, MPAR[10]);
    w.puti(key::NBW, MPAR[12]);
    // The stored number is the room booked for prescribed dofs. More than that is an error;
    // otherwise the actual number replaces it.
    const int npdof = w.geti(key::NPDOF);
    if (MPAR[8] > npdof) return fail({});
    w.puti(key::NPDOF, MPAR[8]);
    if (MPAR[8] > 0) {
        MKPDOF(MEQN, MPMCEQ, MPAR, ar_ref<std::int32_t>(IW, RW, "MPDOFS").data(), LPU, e);
        if (e != 0) return fail({});
    }
}

// ---------------------------------------------------------------------------------------------

void RLPINI(int ITPCAP, int NXRELP, int MXELRE, int MXGEPR, int NEL, const int* MELGEO, double* RELPA,
            const double* TGEPA, int* MELGROUT, int MXMAPR, const double* TMAPA, const int* MELMAT,
            int IBPRES, const int* MGETYP, const double* BOIMPDAT, std::int64_t NBOIMP, int LPU, int& IERR) {
    // Fills the starting words of each RELPA row by section type. Comments count words from 1, so
    // r[19] is word 20. Elements without a section get words 17 and 20 and nothing else in this
    // loop.
    for (int e = 1; e <= NEL; ++e) {
        double* r = RELPA + static_cast<long>(MXELRE) * (e - 1); // r[k - 1] is word k
        r[16] = 20.0;
        const int g = MELGEO[e - 1];
        if (g < 1) {
            r[19] = 0.0;
            continue;
        }
        const int type = MGETYP[g - 1];
        const double* sec = TGEPA + static_cast<long>(MXGEPR) * (g - 1);
        r[19] = 0.0;
        if (type == kISection) {
            r[19] = ITPCAP;
            if (ITPCAP > 0) {
                // The whole section row is copied to word 22 onwards, so a row needs 21 + MXGEPR
                // words: with MXGEPR = 20 the copy fills words 22 to 41.
                ZERIN_REQUIRE(21 + MXGEPR <= MXELRE, "RELPA rows too short for the I-section copy");
                r[20] = NXRELP;
                std::copy(sec, sec + MXGEPR, r + 21);
            }
        } else if (type == kTubeSection && IBPRES != 0) {
            ZERIN_REQUIRE(MXELRE >= 27, "RELPA rows too short for the pressure words");
            r[20] = IBPRES;
            r[21] = 5.0;
            r[22] = 0.0;
            r[23] = 0.0;
            // EXTPR1 uses section words 10 and 11 as diameter and wall thickness. Word 25 is their
            // sum, so 1.0 and 0.02 give 1.02, and word 26 is the thickness alone.
            r[24] = sec[9] + sec[10];
            r[25] = sec[10];
            r[26] = -1.0;
        }
        const int grout = MELGROUT != nullptr ? MELGROUT[e - 1] : 0;
        if (grout > 0) {
            if (type != kTubeSection) {
                // Grout is meant for tubes; on another section the entry is cleared so that later
                // readers of MELGROUT find none.
                MELGROUT[e - 1] = 0;
                continue;
            }
            ZERIN_REQUIRE(MXELRE >= 53, "RELPA rows too short for the grout words");
            // The grout entry is itself a material number: mat is the row of the element's own
            // material, gm that of the grout.
            const double* mat = TMAPA + static_cast<long>(MXMAPR) * (MELMAT[e - 1] - 1);
            const double* gm = TMAPA + static_cast<long>(MXMAPR) * (grout - 1);
            r[3] = mat[0];
            r[5] = mat[2];
            r[20] = 0.0;
            r[21] = 1.0;
            r[22] = 30.0;
            // Ten words of the grout material go to words 24 to 33. They and the steel values in
            // words 4 and 6 must be in place before SecGrout, which receives both the row and the
            // block from word 23.
            std::copy(gm, gm + 10, r + 23);
            double fn[6] = {}, gr[6] = {}, f = 0.0;
            SecGrout(0, fn, sec, r, f, gr, r + 22, 1, LPU, IERR);
        }
    }
    // -- elements named in the boat-impact data --
    if (BOIMPDAT == nullptr || NBOIMP < 3 || !(BOIMPDAT[0] > 3.0) || std::lround(BOIMPDAT[1]) != 1) return;
    // Word 1 is the used length of the record, three leading words included, and the element
    // numbers start at word 4. A length of 5 gives n = 2, read from words 4 and 5. The loop also
    // stops at the end of the array.
    const long n = std::lround(BOIMPDAT[0]) - 3;
    for (long i = 1; i <= n && 3 + i <= NBOIMP; ++i) {
        const long e = std::lround(BOIMPDAT[2 + i]);
        ZERIN_REQUIRE(e >= 1 && e <= NEL, "boat-impact data name an element out of range");
        double* r = RELPA + static_cast<long>(MXELRE) * (e - 1);
        r[17] = 20.0;
        r[20] = r[21] = r[22] = 0.0;
        r[23] = 1.0;
        r[24] = BOIMPDAT[2];
    }
}

// ---------------------------------------------------------------------------------------------

namespace {

// Moment modulus and secant of one axis of a dented box: words W, W+1, W+2 of RSCPAR.
// A is the width of the buckled plate, B the side height; TT the buckled plate, TW the sides.
bool box_axis(int LPU, double M0, double A, double B, double TT, double TW, double THETA1, double* W) {
    // Samples RSECOL at 101 rotations from 0 to THETA1 and fits one straight line from M0 at zero
    // rotation. The slope is the steepest secant before the secants first begin to fall. When
    // RSECOL fails, W is left unwritten.
    const double delta = THETA1 / 100.0;
    double c[101];
    for (int k = 0; k <= 100; ++k) {
        int e = 0;
        RSECOL(LPU, A, B, TT, TT, TW, k * delta, c[k], e);
        if (e != 0) return false;
    }
    // Secant from the start to rotation (j-1) delta, with the slope of the work as the modulus.
    auto secant = [&](int j) { return (M0 - (c[j] - c[j - 2]) / (2.0 * delta)) / ((j - 1) * delta); };
    // Starts at 2, the first j with a sample on both sides. The search ends at the first peak, or
    // at j = 99 when the secants never fall.
    int j = 2;
    while (j < 99 && !(secant(j + 1) < secant(j))) ++j;
    W[0] = M0;
    // Stored as a negative slope, so that W[0] + W[1] W[2] gives the modulus at the chosen
    // rotation: 100 - 1000 * 0.04 = 60.
    W[1] = -secant(j);
    W[2] = (j - 1) * delta;
    return true;
}

// Effective width of a plate of width B and thickness T (the reduced width once it buckles elastically).
double effective_width(double B, double T, double E, double FY) {
    // With E = 210000 and T/B = 0.01 the limit sb is 98.91. A yield stress of 355 lies above it,
    // and the width becomes (0.7 * 98.91 / 355 + 0.37) B, about 0.565 B.
    const double sb = 4.71 * E * (T / B) * (T / B);
    return FY <= sb ? B : (0.7 * sb / FY + 0.37) * B;
}

} // namespace

// Computes the twelve capacity words of a dented box: words 1 to 3 and 4 to 6 are the bending
// lines of the two axes from box_axis, words 7 to 9 and 10 to 12 the axial lines, each with start
// value, slope and rotation. The results depend on the section and material rows alone, which lets
// DTGEND reuse them.
void RSINIT(int LPU, const double* TGEPA, const double* TMAPA, double* RSCPAR, int& IERR) {
    std::fill(RSCPAR, RSCPAR + 12, 0.0);
    const double b = TGEPA[9], h = TGEPA[10], tw = TGEPA[11], tf = TGEPA[12];
    const double E = TMAPA[0], fy = TMAPA[2];
    const double r = std::min(b, h) / 2.0;
    // Limit rotation of the first axis from half the smaller side less half the plate thickness.
    // For b = 0.4, h = 0.6 and tf = 0.02 the ratio is 0.19 / 0.6 and th1 about 0.644. The clamp
    // keeps the argument inside the domain of asin.
    const double th1 = 2.0 * std::asin(std::clamp((r - tf / 2.0) / h, -1.0, 1.0));
    const double th2 = 2.0 * std::asin(std::clamp((r - tw / 2.0) / b, -1.0, 1.0));
    // Reached when a wall is as thick as the smaller side or thicker. Word 1 = -1 marks the
    // section as having no such data, and IERR stays unchanged, so the caller carries on.
    if (!(th1 >= kTiny) || !(th2 >= kTiny)) {
        RSCPAR[0] = -1.0;
        return;
    }
    // -- first axis: flange buckled --
    double m0 = TGEPA[4];
    // Buckling stress of the flange. With E = 210000, b/h = 2/3 and tf/b = 0.01 it is about 100.9;
    // below the yield stress, the modulus from the section row gives way to one with a reduced
    // flange width.
    double s = 0.9 * E * (5.23 + 0.16 * b / h) * (tf / b) * (tf / b);
    if (s < fy) m0 = tf * h * h * (2 * b + h + (3 * b / h + 2) * (0.7 * s / fy + 0.37) * b) / (3 * (b + h));
    if (!box_axis(LPU, m0, b, h, tf, tw, th1, RSCPAR)) {
        IERR = -1;
        return;
    }
    // -- second axis: web buckled --
    m0 = TGEPA[5];
    s = 0.9 * E * (5.23 + 0.16 * h / b) * (tw / h) * (tw / h);
    if (s < fy) m0 = tw * b * b * (2 * h + b + (3 * h / b + 2) * (0.7 * s / fy + 0.37) * h) / (3 * (b + h));
    // The same steps with the roles exchanged: h is now the plate width, tw its thickness, and the
    // results go three words further on.
    if (!box_axis(LPU, m0, h, b, tw, tf, th2, RSCPAR + 3)) {
        IERR = -1;
        return;
    }
    // -- axial capacity with effective widths, both ways --
    const double be = effective_width(b, tf, E, fy), he = effective_width(h, tw, E, fy);
    // Two flanges and two webs, each with its effective width; both axial lines start from this
    // area.
    const double ae = 2.0 * (be * tf + he * tw);
    RSCPAR[6] = RSCPAR[9] = ae;
    const struct {
        double a, bb, tt, tw, theta;
        int word;
    } axes[2] = {{be, he, tf, tw, th1, 7}, {he, be, tw, tf, th2, 10}};
    for (const auto& x : axes) {
        const double fac[3] = {ae, 0.0, 0.0};
        double theta = x.theta, n = 0.0, dn = 0.0, ecc = 0.0;
        int e = 0;
        // The rotation is passed as a local copy. Its value after the call is what the last word
        // stores, while the slope uses the limit rotation of the axis.
        RSNCAP(LPU, x.a, x.bb, x.tt, x.tt, x.tw, fac, theta, 0, n, dn, ecc, e);
        if (e != 0) {
            IERR = -1;
            return;
        }
        // Slope of the line from the effective area at zero rotation to n at the limit rotation:
        // 0.02 falling to 0.014 over 0.6 gives -0.01.
        RSCPAR[x.word] = -(ae - n) / x.theta;
        RSCPAR[x.word + 1] = theta;
    }
}

// ---------------------------------------------------------------------------------------------

void EXTPR1(const int* MELTYP, const int* MELGEO, const int* MGETYP, const int* MELECC, const int* MELMAT,
            int* MELPRS, const int* MPMNPC, const int* MNPC, int MXELRE, int MXMAPR, int MXGEPR,
            const double* ECC, const double* TCOORD, double* RELPA, const double* TMAPA, const double* TGEPA,
            const double* TSEADA, int NEL, int LPU, int& IERR) {
    // Words 15 and 16 of the RELPA row receive the pressure values p1 and p2 from EXTPR2 as
    // fractions of the tube's elastic ring-buckling pressure.
    for (int e = 1; e <= NEL; ++e) {
        const int g = MELGEO[e - 1];
        if (g < 1) continue;
        double* r = RELPA + static_cast<long>(MXELRE) * (e - 1);
        r[14] = r[15] = 0.0;
        // Pressure needs a beam with a tube section whose flag is 1. For the others the flag is
        // cleared and both fractions stay zero.
        if (MGETYP[g - 1] != kTubeSection || MELTYP[e - 1] != kBeamType || MELPRS[e - 1] != 1) {
            MELPRS[e - 1] = 0;
            continue;
        }
        // The offsets are read in their skew form: the eccentricities were turned before this runs.
        double x[6];
        eccentric_ends(e, MPMNPC, MNPC, MELECC, TCOORD, ECC, x);
        double p1 = 0.0, p2 = 0.0;
        int ie = 0;
        EXTPR2(e, x, TSEADA[0], TSEADA[1], TSEADA[2], TSEADA[3], 3, p1, p2, LPU, ie);
        if (ie != 0) {
            error_mark(LPU, "EXTPR1");
            unit_write(LPU, "   Detected in return from EXTPR2        " + ed::I(e, 10));
            IERR = -1;
            return;
        }
        const double* sec = TGEPA + static_cast<long>(MXGEPR) * (g - 1);
        const double* mat = TMAPA + static_cast<long>(MXMAPR) * (MELMAT[e - 1] - 1);
        const double td = sec[10] / sec[9];
        // Ring buckling pressure 2 E (t/D)^3 / (1 - nu^2). E = 2.1e11, nu = 0.3 and t/D = 0.02
        // give about 3.69e6, so a pressure of 1e6 is stored as about 0.27. The fractions are
        // capped at 1.
        const double pcr = 2.0 * mat[0] * td * td * td / (1.0 - mat[1] * mat[1]);
        r[14] = std::min(p1 / pcr, 1.0);
        r[15] = std::min(p2 / pcr, 1.0);
        // A beam with practically no pressure on it loses its flag.
        if (p1 + p2 < 1e-6) MELPRS[e - 1] = 0;
    }
}

// ---------------------------------------------------------------------------------------------

void FIXRLP(int NEL, const int* MPMNPC, const int* MELFIX, double* RELPA, int MXELRE, int /*LPU*/,
            int& /*IERR*/) {
    constexpr int kFixed = 111111; // all six dofs connected
    for (int e = 1; e <= NEL; ++e) {
        const int p = MPMNPC[e - 1];
        // End codes are defined for two-node elements; the words of other elements are not
        // touched. MELFIX runs parallel to MNPC, so p finds both codes.
        if (MPMNPC[e] - p != 2) continue;
        const int c1 = MELFIX[p - 1], c2 = MELFIX[p];
        double* r = RELPA + static_cast<long>(MXELRE) * (e - 1);
        // Both codes are kept when either end releases anything, end code 0 (all six released)
        // included: the force recovery tests both words.
        const bool released = c1 != kFixed || c2 != kFixed;
        // Codes 111111 and 111000 are both stored, while two fully connected ends give 0 and 0,
        // the mark for no release.
        r[17] = released ? c1 : 0.0;
        r[18] = released ? c2 : 0.0;
    }
}

// ---------------------------------------------------------------------------------------------

void DTGEND(std::int32_t* IW, double* RW, int& IERR) {
    const Work w{IW, RW, LUNITS.LPU};
    const int LPU = w.LPU;
    IERR = 0;
    const int nnp = SIZCTL.NNP, nel = SIZCTL.NEL, nge = SIZCTL.NGE, nldcs = SIZCTL.NLDCS, necc = SIZCTL.NECC;
    // A provisional value, one equation per dof; PRESTF replaces it with the solver's number.
    w.puti(key::NEQ, 6 * nnp);

    // -- dof status, constraint equations and equation structure --
    int e = 0;
    PRESTF(w.at<std::int32_t>("MPMNPC"), w.opt<std::int32_t>("MTCEQ"), w.at<std::int32_t>("NBOUN"),
           w.at<std::int32_t>("MNPC"), w.at<std::int32_t>("MEQN"), w.at<std::int32_t>("MADOF"),
           w.opt<std::int32_t>("MMCEQ"), w.at<std::int32_t>("MNT"), w.at<std::int32_t>("MPAR"),
           w.at<std::int32_t>("MPMCEQ"), e, w.opt<std::int32_t>("MSHPAR"), w.opt<double>("TTCC"),
           w.at<double>("TCOORD"), w.opt<std::int32_t>("MCHELM"), IW, RW, w.at<std::int32_t>("MSC"),
           w.at<std::int32_t>("MNPEX"));
    if (e != 0) {
        unit_write(LPU, "*** DTGEND: ERROR RETURN FROM PRESTF ***");
        IERR = std::abs(e);
        return;
    }

    // Changes nothing but MXAFNP, and its inputs are not written by the steps above.
    hinge_limits(w, nnp);

    // -- section constants --
    {
        const int mxgepr = MAXDIM.MXGEPR;
        const std::int32_t* mgetyp = w.at<std::int32_t>("MGETYP");
        double* tcrgeo = w.at<double>("TCRGEO");
        double* tgepa = w.at<double>("TGEPA");
        for (int g = 1; g <= nge; ++g) {
            const int t = mgetyp[g - 1];
            if (t == 0 || t == 10) continue;
            GEO2CR(tcrgeo + static_cast<long>(mxgepr) * (g - 1), tgepa + static_cast<long>(mxgepr) * (g - 1),
                   t, LPU, e);
            if (e != 0) {
                section_fault(LPU, w.at<std::int32_t>("MEXGEO")[g - 1], t);
                return dtgend_fault(LPU, e, IERR);
            }
        }
    }
    // Comes after the section constants because the own mass is formed from the first word of the
    // section row.
    if (!net_beam_masses(w, nel, LPU)) return dtgend_fault(LPU, -1, IERR);

    // -- starting words of the element parameter rows --
    const int mxelre = MAXDIM.MXELRE, mxgepr = MAXDIM.MXGEPR, mxmapr = MAXDIM.MXMAPR;
    RLPINI(w.geti(key::ITPCAP), w.geti(key::NXRELP), mxelre, mxgepr, nel, w.at<std::int32_t>("MELGEO"),
           w.at<double>("RELPA"), w.at<double>("TGEPA"), w.opt<std::int32_t>("MELGROUT"), mxmapr,
           w.at<double>("TMAPA"), w.at<std::int32_t>("MELMAT"), SIZCTL.IBPRES, w.at<std::int32_t>("MGETYP"),
           w.opt<double>("BOIMPDAT"), ar_len(IW, "BOIMPDAT"), LPU, e);
    if (e != 0) return dtgend_fault(LPU, e, IERR);
    {
        std::int32_t* mcycl = w.at<std::int32_t>("MCYCL");
        std::fill(mcycl, mcycl + 6L * nel, 1);
    }

    // -- dented boxes --
    if (SIZCTL.DENTSW != 0) {
        const std::int32_t* meltyp = w.at<std::int32_t>("MELTYP");
        const std::int32_t* melgeo = w.at<std::int32_t>("MELGEO");
        const std::int32_t* melmat = w.at<std::int32_t>("MELMAT");
        const std::int32_t* mgetyp = w.at<std::int32_t>("MGETYP");
        const double* tgepa = w.at<double>("TGEPA");
        const double* tmapa = w.at<double>("TMAPA");
        double* rscpar = w.at<double>("RSCPAR");
        const int mxrscp = MAXDIM.MXRSCP;
        // the capacities depend on the section and the material alone: the beams that share both
        // take the twelve words of the first such beam instead of computing them again
        std::unordered_map<std::int64_t, int> done; // (section, material) -> first beam
        for (int iel = 1; iel <= nel; ++iel) {
            const int g = melgeo[iel - 1];
            if (meltyp[iel - 1] != kBeamType || g < 1 || mgetyp[g - 1] != kBox) continue;
            double* row = rscpar + static_cast<long>(mxrscp) * (iel - 1);
            // The key puts the section number in the upper 32 bits and the material in the lower
            // ones. The cast to unsigned keeps a negative material number from spreading into the
            // upper half. A row marked -1 is shared in the same way.
            const auto [at, first] = done.try_emplace(
                static_cast<std::int64_t>(g) << 32 | static_cast<std::uint32_t>(melmat[iel - 1]), iel);
            if (!first) {
                const double* from = rscpar + static_cast<long>(mxrscp) * (at->second - 1);
                std::copy(from, from + 12, row);
                continue;
            }
            RSINIT(LPU, tgepa + static_cast<long>(mxgepr) * (g - 1),
                   tmapa + static_cast<long>(mxmapr) * (melmat[iel - 1] - 1), row, e);
            if (e != 0) {
                unit_write(LPU, "*** DTGEND: ERROR RETURN FROM RSINIT ***");
                IERR = 1;
                return;
            }
        }
    }

    // -- eccentricities as skew matrices: E theta = theta x e --
    if (necc > 0) {
        double* ecc = w.at<double>("ECC");
        for (int k = 1; k <= necc; ++k) {
            double* r = ecc + 9L * (k - 1);
            // The three offsets are read before the nine words overwrite them in place. The matrix
            // is stored by columns, so its first row is 0, ez, -ey. The step must run once: a
            // second pass would read 0, -ez and ey as offsets.
            const double ex = r[0], ey = r[1], ez = r[2];
            const double skew[9] = {0.0, -ez, ey, ez, 0.0, -ex, -ey, ex, 0.0};
            std::copy(skew, skew + 9, r);
        }
    }

    // Needs the skew form from the step above. The helper has set IERR and reported the element
    // itself.
    if (!beam_axes(w, nel, IERR)) return;

    // -- nodal rotation matrices --
    {
        const std::int32_t* mnt = w.at<std::int32_t>("MNT");
        // ROTINI takes the element axes from TROT and the dependencies from MNT, so beam_axes and
        // PRESTF must both have run.
        ROTINI(nnp, mnt, w.at<double>("TROT"), w.at<double>("TNROT"));
        ROTIDN(nnp, w.at<double>("TNROTMNT"));
        w.puti(key::nMntNod, static_cast<int>(std::count_if(mnt, mnt + nnp, [](int v) { return v != 0; })));
    }

    // Placed before the transfer to the nodes below, so that the weight of beams whose loads are
    // moved goes with them.
    self_weight(w, nel, nldcs);

    // -- general matrix elements hand their loads to the nodes --
    {
        const std::int32_t* melso = w.at<std::int32_t>("MELSO");
        for (int i = 1; i <= nel; ++i) {
            const int iel = melso[i - 1];
            if (w.at<std::int32_t>("MELTYP")[iel - 1] != kGeneral) continue;
            int nedof = 0;
            double dummy[1] = {};
            GEMAEL(IW, RW, "**Transfer nodal loads**", iel, 0, nedof, dummy, LPU, e);
            if (e != 0) return dtgend_fault(LPU, e, IERR);
            // The array is looked up again after GEMAEL, which works on the same work space, so
            // the loop does not rely on a pointer taken before the call.
            melso = w.at<std::int32_t>("MELSO");
        }
    }

    // -- element loads that go to the nodes: passive elements and beams of models 1, 3, 5 --
    {
        int count = 0;
        MRGFLG(nel, w.at<std::int32_t>("MELPAS"), w.at<std::int32_t>("MDL2NL"), count);
        if (w.geti(key::NXELEM) > 0) {
            int pos = 0;
            // Scratch flags, one per element, for the beam models. They are merged with the
            // passive flags already in MDL2NL, and the space is released at once.
            ARBOOK(IW, "MSCRA", pos, nel, "SKIP", "IN", LPU, e);
            if (e != 0) return dtgend_fault(LPU, e, IERR);
            int nkmm = 0;
            std::int32_t* flags = w.at<std::int32_t>("MSCRA");
            FLGBEM(nel, w.at<std::int32_t>("MELTYP"), w.at<std::int32_t>("MELMOD"), flags, nkmm);
            w.puti(key::NKMM, nkmm);
            MRGFLG(nel, flags, w.at<std::int32_t>("MDL2NL"), count);
            ARFREE(IW, "MSCRA", "CLEAN", LPU, e);
            if (e != 0) return dtgend_fault(LPU, e, IERR);
        }
        w.puti(key::NDL2NL, count);
        if (count > 0) {
            // The offset of 6 NEL skips the leading block of DLOADI, so the transfer starts at
            // load case 1, just as self_weight does.
            NSLMOV(nnp, nel, nldcs, count, w.at<std::int32_t>("MELECC"), w.at<std::int32_t>("MDL2NL"),
                   w.at<std::int32_t>("MELTYP"), w.at<std::int32_t>("MNPC"), w.at<std::int32_t>("MPMNPC"),
                   w.at<double>("TCOORD"), w.opt<double>("ECC"), w.at<double>("DLOADI") + 6L * nel,
                   w.at<double>("CLOADI"), 1, LPU, e);
            if (e != 0) return dtgend_fault(LPU, e, IERR);
        }
    }

    // -- surface level of the sea data --
    {
        const double surlev = w.getr(key::SurLev);
        double* tseada = w.opt<double>("TSEADA");
        // Values below -9e19 mean that no level is given. The named level fills the first sea word
        // if that is unset; a level of 85 already there stays. This has to come before EXTPR1,
        // which reads that word.
        if (tseada != nullptr && surlev > -9e19 && tseada[0] < -9e19) tseada[0] = surlev;
    }

    // -- external pressure of tube beams --
    EXTPR1(w.at<std::int32_t>("MELTYP"), w.at<std::int32_t>("MELGEO"), w.at<std::int32_t>("MGETYP"),
           w.at<std::int32_t>("MELECC"), w.at<std::int32_t>("MELMAT"), w.at<std::int32_t>("MELPRS"),
           w.at<std::int32_t>("MPMNPC"), w.at<std::int32_t>("MNPC"), mxelre, mxmapr, mxgepr,
           w.opt<double>("ECC"), w.at<double>("TCOORD"), w.at<double>("RELPA"), w.at<double>("TMAPA"),
           w.at<double>("TGEPA"), w.at<double>("TSEADA"), nel, LPU, e);
    if (e != 0) {
        IERR = 1;
        return;
    }

    FIXRLP(nel, w.at<std::int32_t>("MPMNPC"), w.at<std::int32_t>("MELFIX"), w.at<double>("RELPA"), mxelre,
           LPU, e);

    // -- nodal masses and the nodal loads they and the fields give --
    X_Mass(IW, RW, LPU, e);
    if (e != 0) {
        IERR = std::abs(e);
        return;
    }
    int nmass = 0;
    MKNMAS(w.view<double>("TNMASS"), nnp, w.view<std::int32_t>("MPMASS"), nmass);
    w.puti(key::NMASND, nmass);
    GRV2LO(nnp, nldcs, w.at<double>("GLOADI"), w.at<double>("CLOADI") + 6L * nnp, w.at<double>("TNMASS"));
    LOA_0117(IW, RW, w.at<double>("CLOADI"), nnp, LPU, e);
    if (e != 0) {
        IERR = std::abs(e);
        return;
    }
    int nskip = w.geti(key::nSkipNod);
    if (nskip > 0) {
        // Runs last because it works on the nodal loads, which are complete once the gravity and
        // field loads are in.
        LdCon2(nldcs, w.at<double>("CLOADI") + 6L * nnp, w.at<double>("TCOORD"), nnp,
               w.opt<std::int32_t>("MNKEEP"), nskip, w.at<std::int32_t>("MSN2KN"), 1, LPU, e);
        if (e != 0) {
            IERR = std::abs(e);
            return;
        }
    }
}

} // namespace zerin
