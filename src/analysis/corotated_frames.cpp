#include "analysis/corotated_frames.hpp"

#include "analysis/restart_element_data.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "analysis/geometry_update.hpp"
#include "analysis/node_systems.hpp"
#include "analysis/rotation_update.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "common/transformations.hpp"
#include "common/vec3.hpp"
#include "elements/beam/beam_arrays.hpp"
#include "elements/beam/line_loads.hpp"
#include "elements/framework/element_transitions.hpp"
#include "elements/section/midspan.hpp"
#include "input/input_value_keys.hpp"
#include "model/model_checks.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

using V3 = std::array<double, 3>;

V3 cross(const V3& a, const V3& b) {
    V3 c;
    cross3(a.data(), b.data(), c.data());
    return c;
}

// How a member of the family differs from the plain update.
struct CorotMode {
    double length_factor = 1.0;    // COTRMD: the whole member is twice the half length
    bool chord_rotation = true;    // remove the chord rotation from the end rotations
    bool surfaces = true;          // turn the surface centres
    bool ul_rotations = true;      // turn the rotation triples of UL
    bool check_axes = true;        // a frame axis of zero length is an error
    bool ahead = false;            // ... and so is a new axis that points back from the old one
    bool keep_end2_axial = true;   // end-2 axial word := remembered value (not turned)
    bool keep_axial_force = false; // the axial forces stay (they are the new chord's already)
    bool first_order_chord = false; // the chord angle as the increment's first-order one
    double* mid = nullptr;         // COTRMD: the member's REXTRA record
};

// Normalises V; reports a zero axis as code -104 with its name, and so an axis AHEAD of the old frame's
// first one whose first component is not positive.
bool unit_axis(V3& v, const char* name, const CorotMode& M, int LPU, int& IERR, bool AHEAD = false) {
    const V3 orig = v;
    int e = 0;
    vec3_unit(v.data(), e);
    if (AHEAD && !(orig[0] > 0.0)) e = 1;
    if (e != 0 && M.check_axes) {
        IERR = -104;
        ZERERR("COTRAN", -104, 3, 0, 0.0, std::span<const double>(orig.data(), 3),
               std::string(" Error in corotated element transformation.  ") + name + "-direction = ", 0, LPU);
        return false;
    }
    return true;
}

void corotate(const CorotEnds& E, const double* RELPA, const CorotMode& M, int LPU, int& IERR) {
    IERR = 0;
    const double L = M.length_factor * RELPA[beam_word::kLength];
    if (L < 1e-10) {
        IERR = -101;
        ZERERR("COTRAN", -101, 0, 0, L, 0.0, " Illegal element length detected  : XLEN = ", 0, LPU);
        return;
    }
    // -- rigid translation: the elastic part of end 1's increment --
    const V3 d = {E.DUL[0][0] - E.DUPL[0][0], E.DUL[0][1] - E.DUPL[0][1], E.DUL[0][2] - E.DUPL[0][2]};
    const double axial2 = E.UL[1][0];
    for (int k = 0; k < 3; ++k) {
        E.DUL[0][k] -= d[k];
        E.DUL[1][k] -= d[k];
        E.UL[0][k] -= d[k];
        E.UL[1][k] -= d[k];
        if (M.mid != nullptr) M.mid[k] -= d[k], M.mid[6 + k] -= d[k];
    }
    const double du = E.DUL[1][0], dv = E.DUL[1][1], dw = E.DUL[1][2];

    // -- chord rotation out of the end rotations --
    if (M.chord_rotation) {
        const double dtx = E.DUL[0][3] - E.DUPL[0][3];
        // The exact angle keeps a rigidly turned beam undeformed at any angle: the state that
        // equilibrium iterations reach. A step without them moves the nodes along its tangent, which
        // turns the chord by atan(a) where the nodes turn by a; where the forces are formed from the
        // total displacements, the first-order angle keeps those the tangent step's own.
        const double phy =
            M.first_order_chord ? (dw - E.DUPL[1][2]) / L : std::atan2(dw - E.DUPL[1][2], L + du);
        const double phz =
            M.first_order_chord ? (dv - E.DUPL[1][1]) / L : std::atan2(dv - E.DUPL[1][1], L + du);
        for (double* u : {E.UL[0], E.UL[1], M.mid != nullptr ? M.mid + 6 : nullptr}) {
            if (u == nullptr) continue;
            u[3] -= dtx;
            u[4] += phy;
            u[5] -= phz;
        }
    }

    // -- the new frame in the old element axes --
    V3 X = {L + du, dv, dw};
    if (!unit_axis(X, "X", M, LPU, IERR, M.ahead)) return;
    const double phi = E.DUL[0][3];
    V3 Z = cross(X, V3{0.0, std::cos(phi), std::sin(phi)});
    if (!unit_axis(Z, "Z", M, LPU, IERR)) return;
    V3 Y = cross(Z, X);
    if (!unit_axis(Y, "Y", M, LPU, IERR)) return;
    // R by columns, rows X, Y, Z.
    const double R[9] = {X[0], Y[0], Z[0], X[1], Y[1], Z[1], X[2], Y[2], Z[2]};

    // -- every 3-vector into the new frame --
    // VECTRA's product of a whole 3-vector, inline (it cannot fail on these dimensions).
    auto turn = [&](double* v) {
        double w[3];
        vec3_turn(R, v, w, 1);
    };
    // The axial force of a beam whose end forces follow the chord (CHORDS) is the new chord's: the
    // turn would lengthen it by the geometric shear of the same force (by sec a, a the chord's
    // turn) and mix in the bending shear.
    const double axial[2] = {E.TFLE[0][0], E.TFLE[1][0]};
    for (int j = 0; j < 2; ++j) {
        turn(E.TFLE[j]);
        turn(E.TFLE[j] + 3);
        if (M.keep_axial_force) E.TFLE[j][0] = axial[j];
    }
    if (M.surfaces)
        for (double* s : {E.YSO[0], E.YSO[1], E.BSO[0], E.BSO[1]}) {
            turn(s);
            turn(s + 3);
            s[1] = s[2] = 0.0;
        }
    for (int j = 0; j < 2; ++j) {
        turn(E.UL[j]);
        if (M.ul_rotations) turn(E.UL[j] + 3);
    }
    if (M.mid != nullptr)
        for (int k : {0, 3, 6, 9}) turn(M.mid + k);
    // -- the axial displacement is kept; the frame now carries the elastic lateral one --
    if (M.mid != nullptr) {
        M.mid[7] -= (E.UL[1][1] - E.UPL[1][1]) / 2.0;
        M.mid[8] -= (E.UL[1][2] - E.UPL[1][2]) / 2.0;
    }
    if (M.keep_end2_axial) E.UL[1][0] = axial2 - d[0];
    E.UL[1][1] = E.UPL[1][1];
    E.UL[1][2] = E.UPL[1][2];
}

// The DTGENC error of element IEL in state S after a failed update.
void frame_failure(std::int32_t* IW, double* RW, int IEL, int S, int LPU, int& IERRPH) {
    ZERERR("DTGENC", -103, IEL, S, 0.0, 0.0, " Error in corotated element transformation", 0, LPU);
    unit_write(LPU, " Element Number :" + ed::I(ar_ref<const std::int32_t>(IW, RW, "MELEX")(IEL), 10));
    IERRPH = -1;
}

// The midspan record of split member IEL (606 words).
double* split_record(std::int32_t* IW, double* RW, int IEL) {
    const int rec = ar_ref<std::int32_t>(IW, RW, "MPXTRA")(IEL);
    ZERIN_REQUIRE(rec >= 1 && MAXDIM.MXELRX >= 606, "split member without its midspan record");
    const auto rextra = ar_ref<double>(IW, RW, "REXTRA");
    const std::int64_t first = static_cast<std::int64_t>(MAXDIM.MXELRX) * (rec - 1) + 1;
    (void)rextra(first + 605);
    return rextra.at(first);
}

// Member IEL in state S = 4..8, split by its mid node X (the midspan record): the whole member is
// moved first (its mid-node words with it), then each half on its own words of the record with the
// member end it shares (plastic words, surface centres) and zeros for the mid-node parts it does not
// keep there. Half 1: increments 13-24, totals 25-36, force increments 61-72, forces 73-84; half 2:
// 37-48, 49-60, 85-96, 97-108. A failed half (state 8) keeps its end rotations.
void split_member(std::int32_t* IW, double* RW, int IEL, int S, const CorotEnds& E, const double* RELPA,
                  int LPU, int& IERR, bool FIRST_ORDER_CHORD) {
    double* X = split_record(IW, RW, IEL);
    auto w = [X](int k) { return X + (k - 1); };
    double none[4][6] = {};
    CorotEnds whole = E;
    whole.DUPL[0] = whole.DUPL[1] = whole.UPL[0] = whole.UPL[1] = none[0];
    COTRMD(whole, RELPA, X, LPU, IERR, FIRST_ORDER_CHORD);
    if (IERR != 0) return;
    for (int h = 0; h < 2; ++h) {
        double zero[4][6] = {};
        const int o = 24 * h, own = h, mid = 1 - h; // the member end a half keeps, its mid-node end
        CorotEnds H;
        H.DUL[0] = w(13 + o), H.DUL[1] = w(19 + o);
        H.UL[0] = w(25 + o), H.UL[1] = w(31 + o);
        H.TDFLE[0] = w(61 + o), H.TDFLE[1] = w(67 + o);
        H.TFLE[0] = w(73 + o), H.TFLE[1] = w(79 + o);
        H.DUPL[own] = E.DUPL[own], H.DUPL[mid] = zero[0];
        H.UPL[own] = E.UPL[own], H.UPL[mid] = zero[1];
        H.YSO[own] = E.YSO[own], H.YSO[mid] = zero[2];
        H.BSO[own] = E.BSO[own], H.BSO[mid] = zero[3];
        if (S == 8) {
            COTRFL(H, RELPA, LPU, IERR);
        } else {
            // A half whose new axis is at 90 degrees or more from its old one (the step shortened it
            // by its whole length, or turned it that far) is no frame its forces can be turned into:
            // the half's axes that its forces are read in again (half_frames, from the mid node's
            // place along the member) keep pointing from end to end, and the forces turned into the
            // reversed frame would read with their axial part of the other sign. The member's end
            // force rebuilt from them then changes sign and leaves its node out of balance by twice
            // the axial force (a half 0.065 m long of a member that folded within one step took a
            // compression of 4.3 MN for a tension of 4.3 MN). It is the error of an axis of no length.
            CorotMode m;
            m.first_order_chord = FIRST_ORDER_CHORD;
            m.ahead = true;
            corotate(H, RELPA, m, LPU, IERR);
        }
        if (IERR != 0) return;
    }
}

// Axes of the two halves of a split member (record words 535-552) from its chord length L, the
// mid-node displacement (record words 7-9) and the member's end displacements U; the mean half length.
double half_frames(double L, double* X, const double* U) {
    return half_member_frames(L, X + 6, U, X + 534);
}

void dtgenc_error(int LPU) {
    unit_write(LPU, "*** Error in DTGENC                   ***");
}

} // namespace

void COTRAN(const CorotEnds& E, const double* RELPA, int LPU, int& IERR, bool CHORD_FORCE,
            bool FIRST_ORDER_CHORD) {
    CorotMode m;
    m.keep_axial_force = CHORD_FORCE;
    m.first_order_chord = FIRST_ORDER_CHORD;
    corotate(E, RELPA, m, LPU, IERR);
}

void COTRMD(const CorotEnds& E, const double* RELPA, double* MID, int LPU, int& IERR,
            bool FIRST_ORDER_CHORD) {
    CorotMode m;
    m.first_order_chord = FIRST_ORDER_CHORD;
    m.length_factor = 2.0;
    m.surfaces = false;
    m.keep_end2_axial = false;
    m.mid = MID;
    corotate(E, RELPA, m, LPU, IERR);
}

void COTRFL(const CorotEnds& E, const double* RELPA, int LPU, int& IERR) {
    CorotMode m;
    m.chord_rotation = false;
    m.ul_rotations = false;
    m.check_axes = false;
    corotate(E, RELPA, m, LPU, IERR);
}

void SPRREL(double* UL, int ITYPE) {
    const int n = ITYPE == kTwoNodeSpringType ? 6 : ITYPE == kBeamSpringType ? 3 : 0;
    for (int k = 0; k < n; ++k) {
        UL[6 + k] -= UL[k];
        UL[k] = 0.0;
    }
}

void SPRTRA(int NEL, const int* MELTYP, const int* MELLOC, const double* DU, double* TROT, int LPU,
            int& IERR) {
    for (int e = 1; e <= NEL; ++e) {
        const int t = MELTYP[e - 1], loc = MELLOC[e - 1];
        if ((t != kNonlinearSpringToGroundType && t != kSpringToGroundType && t != kTwoNodeSpringType) ||
            loc >= 0)
            continue;
        double* T = TROT + 9 * (e - 1);
        // The node's rotation increment in the element axes.
        double ang[3] = {DU[6 * (-loc - 1) + 3], DU[6 * (-loc - 1) + 4], DU[6 * (-loc - 1) + 5]};
        double w[3];
        int e1 = 0;
        VECTRA(T, ang, w, 3, 3, 1, 1, LPU, e1);
        int e2 = 0;
        ROTRA1(ang, T, 1, LPU, e2);
        if (e1 != 0 || e2 != 0) {
            unit_write(LPU, " * ERROR   IN ROUTINE SPRTRA *");
            --IERR;
        }
    }
}

double beam_chord(int IEL, const std::int32_t* MPMNPC, const std::int32_t* MNPC, const std::int32_t* MELECC,
                  const double* TCOORD, const double* ECC, double* D) {
    const int p = MPMNPC[IEL - 1];
    const std::int64_t n1 = 3LL * (MNPC[p - 1] - 1), n2 = 3LL * (MNPC[p] - 1);
    for (int k = 0; k < 3; ++k) D[k] = TCOORD[n2 + k] - TCOORD[n1 + k];
    for (int j = 0; j < 2 && MELECC != nullptr && ECC != nullptr; ++j) {
        const int ie = MELECC[p - 1 + j];
        if (ie <= 0) continue;
        const double sg = j == 0 ? -1.0 : 1.0;
        const std::int64_t b = 9LL * (ie - 1);
        D[0] += sg * ECC[b + 7], D[1] += sg * ECC[b + 2], D[2] += sg * ECC[b + 3];
    }
    return std::sqrt(D[0] * D[0] + D[1] * D[1] + D[2] * D[2]);
}

bool chord_axes(const double* D, double L, const double* V, double* T) {
    const V3 ex = {D[0] / L, D[1] / L, D[2] / L};
    V3 y = {V[0], V[1], V[2]};
    const double vx = y[0] * ex[0] + y[1] * ex[1] + y[2] * ex[2];
    for (int k = 0; k < 3; ++k) y[k] -= vx * ex[k];
    int ne = 0;
    vec3_unit(y.data(), ne);
    if (ne != 0) return false; // V along D: no y-direction left (a zero vector)
    const V3 z = cross(ex, y);
    for (int k = 0; k < 3; ++k) T[3 * k] = ex[k], T[3 * k + 1] = y[k], T[3 * k + 2] = z[k];
    return true;
}

namespace {

// The N vector triples V, components in the spring axes TOLD, turned into the new axes TNEW of the same
// element, which differ by a turn about the element's axis: the twist with which the reference axis
// follows the mean rotation of the two nodes. A spring's totals are sums of increments measured in
// its axes, so they must turn with them; else the bending of a spring whose one node spins (a shaft
// on a tower) is taken in axes that turn under it, and a rotation that does not change reads as one
// that goes round. The turn about the axis alone: a large free twist must not leak into the bending
// through the small change of the axis' direction.
void turn_about_axis(const double* TOLD, const double* TNEW, double* V, int N) {
    // the old y axis in the new y and z axes
    double c = TOLD[1] * TNEW[1] + TOLD[4] * TNEW[4] + TOLD[7] * TNEW[7];
    double s = TOLD[1] * TNEW[2] + TOLD[4] * TNEW[5] + TOLD[7] * TNEW[8];
    const double r = std::hypot(c, s);
    if (!(r > 0.0)) return;
    c /= r, s /= r;
    for (int k = 0; k < N; ++k) {
        double* v = V + 3 * k;
        const double y = c * v[1] - s * v[2], z = s * v[1] + c * v[2];
        v[1] = y, v[2] = z;
    }
}

} // namespace

void DTGENC(std::int32_t* IW, double* RW, int ITER, int LPU, int& IERRPH) {
    IERRPH = 0;
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    auto geti = [&](std::string_view n) { return GTSTRU(mstru, n, LPU, e); };
    const int nel = geti(key::NEL), nnp = geti(key::NNP), nshell = geti(key::NSHELL), nceq = geti(key::NCEQ);
    const int nxelem = geti(key::NXELEM), idispmod = geti(key::iDispMod), ifluint = geti(key::iFluInt);
    const int nmovavg = geti(key::nMovAvg), mxelre = geti(key::MXELRE);
    const int ieqcor = geti(key::IEQCOR), itmax = geti(key::ITMAX);
    if (e != 0) {
        dtgenc_error(LPU);
        IERRPH = -e;
        return;
    }
    BeamArrayViews A; // the arrays the element loop reaches for every element

    // Nothing in the element loop books or releases an array (the transformations work on the
    // words handed to them; the midspan record is only looked up), so the loop's arrays are found
    // once here. An array the loop reads and that is not booked is reported at that read, as a
    // lookup there would.
    const auto meltyp = A.MELTYP.opt(IW, RW), mmfail = A.MMFAIL.opt(IW, RW), mpxtra = A.MPXTRA.opt(IW, RW);
    const auto mpevec = A.MPEVEC.opt(IW, RW), meltrans = A.MELTRANS.opt(IW, RW);
    const auto mnpc = A.MNPC.opt(IW, RW), mpmnpc = A.MPMNPC.opt(IW, RW), melecc = A.MELECC.opt(IW, RW);
    const auto ul = A.UL.opt(IW, RW), dul = A.DUL.opt(IW, RW), upl = A.UPL.opt(IW, RW),
               dupl = A.DUPL.opt(IW, RW);
    const auto tfle = A.TFLE.opt(IW, RW), tdfle = A.TDFLE.opt(IW, RW), yso = A.YSO.opt(IW, RW);
    const auto bso = A.BSO.opt(IW, RW), relpa = A.RELPA.opt(IW, RW), tcoord = A.TCOORD.opt(IW, RW);
    const auto ecc = A.ECC.opt(IW, RW), yloc = A.YLOC.opt(IW, RW), trot = A.TROT.opt(IW, RW);
    auto need = [&](const auto& v, auto& view) -> const auto& {
        if (!v) (void)view.ref(IW, RW); // not booked: an internal fault naming the array
        return v;
    };
    // The members whose line loads are given in global axes in every load case: their total loads
    // (DLOADT, element axes) are turned with the axes, so that they keep their direction in space.
    const auto dloadt = A.DLOADT.opt(IW, RW);
    const auto mlotyp = A.MLOTYP.opt(IW, RW);
    const std::int64_t mlotyp_len = mlotyp ? A.MLOTYP.len(IW, RW) : 0;
    const int nldcs = geti(key::NLDCS);
    auto held = [&](int iel) {
        return dloadt && line_loads_fixed_in_space(mlotyp.data(), mlotyp_len, nldcs, nel, iel);
    };
    auto loads = [](const Ref1<double>& q, int iel) {
        (void)q(6LL * iel); // checked builds: the element's last word
        return q.at(6LL * (iel - 1) + 1);
    };
    // Beams whose axial forces follow their chords through a step (a dynamic run with iterations)
    // keep them through the turn of their frames.
    const bool chord_forces = held_chord_forces(ieqcor, itmax);
    // Beams whose forces are formed from their total displacements in steps without iterations
    // (the equilibrium correction) take the chord's turn and length to first order, as the steps
    // do: the classic beams, which no correction vector of their own brings back to equilibrium.
    const bool first_order_chords = first_order_chord_turn(ieqcor, itmax);
    const auto melmod = A.MELMOD.opt(IW, RW);
    [[maybe_unused]] const std::uint64_t generation = booking_generation;

    // -- element by element --
    for (int iel = 1; iel <= nel; ++iel) {
        const int type = need(meltyp, A.MELTYP)(iel);
        if (!ELTYOK(type) || type == kJointElementType) continue;
        const int s = std::abs(need(mmfail, A.MMFAIL)(iel));
        // A member in state 4 to 8 has a mid node only when it holds a midspan record: a member
        // that failed in tension where no midspan hinge was allowed has none.
        const bool split = type == kBeamType && s >= 4 && has_mid_node(s, need(mpxtra, A.MPXTRA)(iel));
        if (type == kTwoNodeSpringType || type == kBeamSpringType)
            SPRREL(need(ul, A.UL).at(12LL * (iel - 1) + 1), type);
        // The length the member's forces are formed with, to first order: the old one and the
        // increment of its end 2 along the old axis (not the tangent step's chord stretch).
        double first_order_length = 0.0;
        const bool first_order_chord = first_order_chords && (!melmod || melmod(iel) < 1);
        if (type == kBeamType) {
            const std::int64_t r = 12LL * (iel - 1) + 1;
            const int pv = need(mpevec, A.MPEVEC)(iel);
            auto at = [&](const Ref1<double>& a, PassView<double>& view, std::int64_t p) {
                return need(a, view).at(p);
            };
            CorotEnds E{{at(dul, A.DUL, r), at(dul, A.DUL, r + 6)},
                        {at(ul, A.UL, r), at(ul, A.UL, r + 6)},
                        {at(dupl, A.DUPL, r), at(dupl, A.DUPL, r + 6)},
                        {at(upl, A.UPL, r), at(upl, A.UPL, r + 6)},
                        {at(tdfle, A.TDFLE, pv), at(tdfle, A.TDFLE, pv + 6)},
                        {at(tfle, A.TFLE, pv), at(tfle, A.TFLE, pv + 6)},
                        {at(yso, A.YSO, r), at(yso, A.YSO, r + 6)},
                        {at(bso, A.BSO, r), at(bso, A.BSO, r + 6)}};
            (void)tfle(pv + 11);
            const double* prelpa = need(relpa, A.RELPA).at(static_cast<std::int64_t>(mxelre) * (iel - 1) + 1);
            int ierr = 0;
            if (split)
                split_member(IW, RW, iel, s, E, prelpa, LPU, ierr, first_order_chord);
            else if (s == 8) // failed without a mid node: as one failed half
                COTRFL(E, prelpa, LPU, ierr);
            else
                COTRAN(E, prelpa, LPU, ierr, chord_forces, first_order_chord);
            if (first_order_chord && !split && s < 8)
                first_order_length = prelpa[beam_word::kLength] + (E.DUL[1][0] - E.DUL[0][0]);
            if (ierr != 0) return frame_failure(IW, RW, iel, s, LPU, IERRPH);
        }
        if (type == kBeamType || type == kBeamSpringType) {
            // -- length and axes from the updated coordinates and the end offsets --
            need(mnpc, A.MNPC), need(mpmnpc, A.MPMNPC), need(melecc, A.MELECC);
            need(tcoord, A.TCOORD), need(ecc, A.ECC);
            (void)mnpc(mpmnpc(iel + 1) - 1), (void)melecc(mpmnpc(iel + 1) - 1); // the element's entries exist
            V3 d{};
            const double L = beam_chord(iel, mpmnpc.data(), mnpc.data(), melecc.data(), tcoord.data(),
                                        ecc ? ecc.data() : nullptr, d.data());
            need(relpa, A.RELPA)(static_cast<std::int64_t>(mxelre) * (iel - 1) + 1) =
                first_order_length > 0.0 ? first_order_length : L;
            if (need(meltrans, A.MELTRANS)(iel) == 0) {
                if (L < 1e-10) {
                    ZERERR("COTRAN", -101, 0, 0, L, 0.0, " Illegal element length detected  : XLEN = ", 0,
                           LPU);
                    return frame_failure(IW, RW, iel, s, LPU, IERRPH);
                }
                need(yloc, A.YLOC);
                (void)yloc(3LL * iel);
                double* T = need(trot, A.TROT).at(9LL * (iel - 1) + 1);
                (void)trot(9LL * iel);
                double told[9];
                std::copy(T, T + 9, told);
                if (!chord_axes(d.data(), L, yloc.at(3LL * iel - 2), T)) {
                    const double none[3] = {0.0, 0.0, 0.0};
                    ZERERR("COTRAN", -104, 3, 0, 0.0, std::span<const double>(none, 3),
                           " Error in corotated element transformation.  Y-direction = ", 0, LPU);
                    return frame_failure(IW, RW, iel, s, LPU, IERRPH);
                }
                // the member's loads stay where they point in space: their total into the new axes
                if (type == kBeamType && held(iel)) hold_line_loads(told, T, loads(dloadt, iel));
                // the spring's total displacements and forces into the axes turned about its axis
                if (type == kBeamSpringType) {
                    (void)need(ul, A.UL)(12LL * iel); // checked builds: the element's last word
                    turn_about_axis(told, T, ul.at(12LL * (iel - 1) + 1), 4);
                    const int pv = need(mpevec, A.MPEVEC)(iel);
                    if (mpevec(iel + 1) - pv >= 12) {
                        (void)need(tfle, A.TFLE)(pv + 11);
                        turn_about_axis(told, T, tfle.at(pv), 4);
                    }
                }
            }
            if (split)
                relpa(static_cast<std::int64_t>(mxelre) * (iel - 1) + 1) =
                    half_frames(L, split_record(IW, RW, iel), need(ul, A.UL).at(12LL * (iel - 1) + 1));
        }
    }
    ZERIN_ASSERT(booking_generation == generation,
                 "an array was booked or released in DTGENC's element loop");

    // -- nodal systems of joint nodes and node-dependency coefficients --
    if (nshell > 0) {
        int ierr = 0;
        ADDROT(nshell, nel, SIZCTL.NROT, A.MNPC.ref(IW, RW).data(), A.MPMNPC.ref(IW, RW).data(),
               A.MNENOD.ref(IW, RW).data(), A.MCHELM.ref(IW, RW).data(), A.MNT.ref(IW, RW).data(),
               A.TCOORD.ref(IW, RW).data(), A.TROT.ref(IW, RW).data(), 0, LPU, ierr);
        if (ierr != 0) {
            unit_write(LPU, "*** DTGENC : ERROR RETURN FROM ADDROT ***");
            IERRPH = -ierr;
            return;
        }
    }
    if (nceq > 0 && ITER == 0) {
        int ierr = 0;
        LIDPFC(A.MPMCEQ.ref(IW, RW).data(), A.MTCEQ.ref(IW, RW).data(), A.NBOUN.ref(IW, RW).data(),
               A.MELECC.ref(IW, RW).data(), A.MNPC.ref(IW, RW).data(), A.TCOORD.ref(IW, RW).data(),
               A.ECC.ref(IW, RW).data(), A.RELPA.ref(IW, RW).data(), A.TROT.ref(IW, RW).data(),
               A.TTCC.ref(IW, RW).data(), A.MEXECC.ref(IW, RW).data(), A.MPMNPC.ref(IW, RW).data(),
               geti(key::NLDP), static_cast<int>(ar_len(IW, "TTCC")), ierr);
        if (ierr != 0) {
            unit_write(LPU, "*** DTGENC : ERROR RETURN FROM LIDPFC ***");
            IERRPH = -ierr;
            return;
        }
    }

    // -- springs that follow a node --
    if (SIZCTL.ICOROS == 1) {
        int ierr = 0;
        SPRTRA(nel, A.MELTYP.ref(IW, RW).data(), A.MELLOC.ref(IW, RW).data(), A.DU.ref(IW, RW).data(),
               A.TROT.ref(IW, RW).data(), LPU, ierr);
        if (ierr != 0) {
            dtgenc_error(LPU);
            IERRPH = -ierr;
            return;
        }
    }

    // -- nodal rotation matrices --
    auto rotations = [&](const char* name, std::int64_t first) {
        int ierr = 0;
        const auto rot = ar_ref<double>(IW, RW, name);
        if (nnp > 0) (void)rot(first + 9LL * nnp - 1);
        UpdTrotAll(nnp, A.DU.ref(IW, RW).data(), rot.at(first), LPU, ierr);
        if (ierr == 0) return true;
        const int n = -ierr;
        const std::string line = "*** Error for node: " + ed::I(A.MNPEX.ref(IW, RW)(n), 10);
        unit_write(6, line);
        unit_write(LPU, line);
        dtgenc_error(LPU);
        IERRPH = n;
        return false;
    };
    if (nxelem + idispmod > 0 && (!rotations("TNROT", 1) || !rotations("TNROTMNT", 1))) return;
    if (ifluint > 0 && !rotations("TNROT", 9LL * nnp + 1)) return;

    // -- element transitions and moving averages --
    // A beam whose axes follow its nodes keeps its loads in space as well: global across the turn.
    static constexpr double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    auto transition_loads = [&](bool to_global) {
        const auto mtr = A.MELTRANS.ref(IW, RW), mtyp = A.MELTYP.ref(IW, RW);
        const auto tr = A.TROT.ref(IW, RW);
        const auto q = A.DLOADT.opt(IW, RW); // found again: the nodal passes above may book
        for (int iel = 1; iel <= nel; ++iel) {
            if (mtr(iel) == 0 || mtyp(iel) != kBeamType || !held(iel)) continue;
            (void)tr(9LL * iel);
            const double* T = tr.at(9LL * (iel - 1) + 1);
            hold_line_loads(to_global ? T : kIdentity, to_global ? kIdentity : T, loads(q, iel));
        }
    };
    int ierr = 0;
    transition_loads(true);
    Update_ElmTrans00(nel, A.MNPC.ref(IW, RW).data(), A.MPMNPC.ref(IW, RW).data(),
                      A.TROT_INI.ref(IW, RW).data(), A.TNROT.ref(IW, RW).data(), A.TROT.ref(IW, RW).data(),
                      A.MELTRANS.ref(IW, RW).data(), LPU, ierr);
    transition_loads(false);
    if (ierr == 0 && nmovavg > 0) Save_Avg00(IW, RW, LPU, ierr);
    if (ierr != 0) {
        dtgenc_error(LPU);
        IERRPH = -ierr;
    }
}

} // namespace zerin
