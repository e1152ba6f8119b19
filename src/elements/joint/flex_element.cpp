// Joint flexibility element (see the header).
#include "elements/joint/flex_element.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/kernels.hpp"
#include "common/transformations.hpp"
#include "elements/joint/flex_matrix.hpp"
#include "elements/joint/flex_tables.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

namespace {

using I32 = std::int32_t;

// Column C (1-based) of row I of an NSHELL-row array.
template <class T> T col(Ref1<const T> A, int NSHELL, int I, int C) {
    // Columns lie one after another: with NSHELL = 3, row 2 of column 3 is item 2 * 3 + 2 = 8.
    return A(std::int64_t{C - 1} * NSHELL + I);
}

// What the stiffness and the force routine both check: the joint row of the element, its node
// count, and the far chord node. Lines after HEAD ("*** ERROR IN <routine> ***"); false on a fault.
struct Joint {
    // row stays 0 until the element is found; n is the order of the element matrix, six per node.
    int row = 0, curves = 0, centre = 0, far = 0, brace = 0, n = 0;
    std::int64_t first = 0; // position of the element's node list in MNPC
};

// Fills J step by step and stops at the first fault, so J is complete only when true is returned.
bool find_joint(const ShellJointData& D, int IEL, std::string_view HEAD, int LPU, Joint& J) {
    for (int i = 1; i <= D.NSHELL && J.row == 0; ++i)
        if (col(D.MSHPAR, D.NSHELL, i, 1) == IEL) J.row = i;
    if (J.row == 0) {
        unit_write(LPU, HEAD);
        unit_write(LPU, "ELEMENT IS NOT THE FLEXIBILITY ELEMENT OF ANY SHELL JOINT:");
        unit_write(LPU, "ELEMENT = " + ed::I(IEL, 8));
        return false;
    }
    J.curves = col(D.MSHPAR, D.NSHELL, J.row, 3);
    // The node list's length is the gap between successive pointers; a joint of 3 curves must have
    // 4 nodes, the centre first.
    const int itest = D.MPMNPC(IEL + 1) - D.MPMNPC(IEL), nenod = J.curves + 1;
    if (itest != nenod) {
        unit_write(LPU, HEAD);
        unit_write(LPU, "CALCULATED NENOD AND NENOD FROM MPMNPC NOT EQUAL:");
        unit_write(LPU, "ITEST  = " + ed::I(itest, 8));
        unit_write(LPU, "NENOD  = " + ed::I(nenod, 8));
        return false;
    }
    J.first = D.MPMNPC(IEL);
    J.centre = D.MNPC(J.first);
    J.brace = D.MNPC(J.first + 1);
    const int chord = col(D.MCHELM, D.NSHELL, J.row, 2);
    // The first chord element must end at the centre node; its other end is the far node that
    // fixes the chord direction.
    const int n1 = D.MNPC(D.MPMNPC(chord)), n2 = D.MNPC(D.MPMNPC(chord) + 1);
    if (n1 == J.centre) {
        J.far = n2;
    } else if (n2 == J.centre) {
        J.far = n1;
    } else {
        unit_write(LPU, HEAD);
        unit_write(LPU, "CHORD CENTER NODE MIS-MATCH WITH NODES OF CHORD-ELEM:");
        unit_write(LPU, "CHORD CENTER NODE       = " + ed::I(J.centre, 5));
        unit_write(LPU, "NODE 1 OF CHORD ELEMENT = " + ed::I(n1, 5));
        unit_write(LPU, "NODE 2 OF CHORD ELEMENT = " + ed::I(n2, 5));
        return false;
    }
    J.n = 6 * (J.curves + 1);
    return true;
}

// Coordinates are stored three per node, so node 4 starts at item 10.
const double* xyz(const ShellJointData& D, int NODE) {
    return view_span(D.TCOORD, 3 * std::int64_t{NODE - 1} + 1, 3);
}

// Both the stiffness and the force routine rotate through here, so they use the same node triple
// and their axes agree.
void rotate(const ShellJointData& D, const Joint& J, double* K, int LPU, int& IERR) {
    TRAFLX(K, J.n, xyz(D, J.centre), xyz(D, J.far), xyz(D, J.brace), 0, LPU, IERR);
}

} // namespace

ShellJointData shell_joint_data(std::int32_t* IW, double* RW) {
    ShellJointData d;
    auto ints = [&](const char* name) { return ar_ref<const I32>(IW, RW, name); };
    auto reals = [&](const char* name) { return ar_ref<const double>(IW, RW, name); };
    d.NSHELL = SIZCTL.NSHELL;
    d.MSHPAR = ints("MSHPAR");
    d.MCHELM = ints("MCHELM");
    d.SHEDAT = reals("SHEDAT");
    d.MPBRDA = ints("MPBRDA");
    d.BRDATA = reals("BRDATA");
    d.MBRGRP = ints("MBRGRP");
    d.MNPC = ints("MNPC");
    d.MPMNPC = ints("MPMNPC");
    d.TCOORD = reals("TCOORD");
    d.ESKEL = ar_ref<double>(IW, RW, "ESKEL");
    d.MPESEL = ints("MPESEL");
    return d;
}

// Builds the 3 x 3 system from the three points, then applies it to the centre node's translations
// (from 1) and rotations (from 4); the curve nodes' own blocks are not addressed.
void TRAFLX(double* K, int N, const double* C1, const double* C2, const double* C3, int IPRINT, int LPU,
            int& IERR) {
    IERR = 0;
    double t[9], w[6];
    NODTRA(C1, C2, C3, t, IPRINT, LPU, IERR);
    if (IERR != 0) return; // a degenerate triple has no system to rotate from
    MATTRA(t, K, w, N, 3, 1, LPU, IERR);
    if (IERR == 0) MATTRA(t, K, w, N, 3, 4, LPU, IERR);
}

void EL03ST(const ShellJointData& D, int IEL, double* WORK, std::int64_t LFREE, int LSTSTO, int RSTFLG,
            int IPRINT, double* ELK, int& N, int LPU, int& IERR) {
    IERR = 0;
    const std::string head = "*** ERROR IN EL03ST ***";
    auto fail = [&] { IERR = 1; };
    if (LSTSTO <= 0) {
        unit_write(LPU, " *** STEP NUMBER = 0 **");
        return fail();
    }
    Joint J;
    if (!find_joint(D, IEL, head, LPU, J)) return fail();
    N = J.n;
    const std::int64_t nn = std::int64_t{N} * N;
    // Points into ESKEL itself, so what is copied here in the first step is what later calls and
    // SHEL02 find.
    double* store = view_span(D.ESKEL, D.MPESEL(IEL), nn);
    // a block never computed (a restart that went back to step 0) is computed as in a first step
    const bool empty = std::all_of(store, store + nn, [](double v) { return v == 0.0; });
    // A restarted run at step 1 still recalls its block, provided that block holds a non-zero
    // value.
    if ((LSTSTO == 1 && RSTFLG == 0) || empty) {
        if (flex_tables() == nullptr) {
            unit_write(LPU, head);
            unit_write(LPU, "THE JOINT FLEXIBILITY COEFFICIENT TABLES ARE NOT AVAILABLE IN THIS PROGRAM");
            return fail();
        }
        // Brace records of a joint are consecutive: with first = 4 and nb = 2, the reals are items
        // 16 to 25 of BRDATA and the groups items 4 and 5 of MBRGRP.
        const int r = J.row, nb = col(D.MSHPAR, D.NSHELL, r, 2), first = D.MPBRDA(r);
        int e = 0;
        // the joint's NB brace records: five reals and a group number each
        FLXMAT(col(D.SHEDAT, D.NSHELL, r, 3), 0.5 * col(D.SHEDAT, D.NSHELL, r, 1),
               col(D.SHEDAT, D.NSHELL, r, 2), view_span(D.BRDATA, 5 * std::int64_t{first - 1} + 1, 5LL * nb),
               view_span(D.MBRGRP, first, nb), nb, J.curves, WORK, LFREE, ELK, N, LPU, e);
        if (e != 0) return fail(); // nothing is stored
        // Stored before the rotation, because every request rotates its own copy; a rotated block
        // in the store would be turned twice on recall.
        std::copy(ELK, ELK + nn, store);
    } else {
        std::copy(store, store + nn, ELK);
    }
    (void)IPRINT;
    // A code of its own keeps TRAFLX's -1 out of IERR, which this routine returns as 0 or 1 only.
    int e = 0;
    rotate(D, J, ELK, LPU, e);
    if (e != 0) {
        unit_write(LPU, " **** ERROR IN TRAFLX*******");
        return fail();
    }
}

void EL03ST(std::int32_t* IW, double* RW, int IEL, double* ELK, int& N, int LPU, int& IERR) {
    const ShellJointData d = shell_joint_data(IW, RW);
    // the work area of the largest joint the element can have: all its braces in one curve
    std::int64_t lfree = 0;
    for (int i = 1; i <= d.NSHELL; ++i) {
        if (col(d.MSHPAR, d.NSHELL, i, 1) != IEL) continue;
        const int nb = col(d.MSHPAR, d.NSHELL, i, 2), nc = col(d.MSHPAR, d.NSHELL, i, 3);
        // flxmat_need counts two units per real, as FLXMAT compares it with 2 * LFREE, hence the
        // halving. One curve holding all braces gives 12 * nb points, the largest that count can
        // be. An element without a joint row keeps length 0, and find_joint reports it.
        if (nb >= 1 && nc >= 1) lfree = flxmat_need(nb, nc, 12 * nb) / 2;
    }
    std::vector<double> work(static_cast<std::size_t>(lfree));
    EL03ST(d, IEL, work.data(), lfree, RUNSTA.LSTSTO, SIZCTL.IRESTA, 0, ELK, N, LPU, IERR);
}

// Uses the stored block as it stands and never computes one, so EL03ST must have filled it first.
// A failure lowers IERR by 1 rather than setting it, so earlier counts survive.
void SHEL02(const ShellJointData& D, int IEL, Ref1<const std::int32_t> MNT, Ref1<const double> TROT,
            Ref1<const double> U, double* OUT, int LPU, int& IERR) {
    const std::string head = "*** ERROR IN SHEL02 ***";
    Joint J;
    if (!find_joint(D, IEL, head, LPU, J)) {
        IERR -= 1;
        return;
    }
    const int n = J.n, nodes = J.curves + 1;
    const std::int64_t nn = std::int64_t{n} * n;
    const double* store = view_span(D.ESKEL, D.MPESEL(IEL), nn);
    // Works on a copy: the rotation below is done in place and must not reach the store.
    std::vector<double> k(store, store + nn), u(n), w(6);
    int e = 0;
    rotate(D, J, k.data(), LPU, e);
    if (e != 0) {
        unit_write(LPU, " *** ERROR IN TRAFLX   ***");
        unit_write(LPU, head);
        IERR -= 1;
        return;
    }
    // node systems: T*v into, T'*v out of the node's own axes, translation and rotation triples alike
    auto node_sys = [&](double* v, int IOP) {
        for (int a = 0; a < nodes; ++a) {
            // An empty MNT view, or an entry of 0 or less, leaves the node's values in global
            // axes.
            const int m = MNT ? MNT(D.MNPC(J.first + a)) : 0;
            if (m <= 0) continue;
            // Each node system takes nine reals, so system 2 starts at item 10 of TROT.
            const double* t = view_span(TROT, 9 * std::int64_t{m - 1} + 1, 9);
            for (int ir = 1; ir <= 4 && e == 0; ir += 3)
                VECTRA(t, v + 6 * a, w.data(), 6, 3, ir, IOP, LPU, e);
        }
    };
    // Gathers the element's displacements in node-list order, six per node: node 5 of the model is
    // read from item 25 of U.
    for (int a = 0; a < nodes; ++a)
        std::copy_n(view_span(U, 6 * std::int64_t{D.MNPC(J.first + a) - 1} + 1, 6), 6, u.begin() + 6 * a);
    // The matrix is in global axes, so displacements are turned into them before the product and
    // the forces turned back afterwards; the order matters.
    node_sys(u.data(), 1);
    MATPRD(k.data(), u.data(), OUT, n, n, 1, 0);
    node_sys(OUT, 2);
    // One check serves both passes, since a failed VECTRA stops the later ones; OUT has been
    // written by then and holds no valid forces.
    if (e != 0) {
        unit_write(LPU, head);
        IERR -= 1;
    }
}

// Compares only the leading characters, so text after the known instruction is accepted.
void SHELL(std::int32_t* IW, double* RW, std::string_view INSTR, int IEL, double* OUT, int LPU, int& IERR) {
    constexpr std::string_view kReturn = "**Return Transformed Data**";
    if (INSTR.substr(0, kReturn.size()) != kReturn) {
        unit_write(LPU, "** UNKNOWN INSTRUCTION: **");
        // The echoed instruction is cut or padded to 40 characters: one of 10 gets 30 blanks.
        unit_write(LPU, ed::A(std::string(INSTR.substr(0, 40)) +
                              std::string(40 - std::min<std::size_t>(40, INSTR.size()), ' ')));
        // IERR is left as it came, and OUT is not touched.
        return;
    }
    const ShellJointData d = shell_joint_data(IW, RW);
    // IERR may arrive non-zero from earlier work, so a failure is recognised by its change and not
    // by its value.
    const int before = IERR;
    SHEL02(d, IEL, ar_opt<const std::int32_t>(IW, RW, "MNT"), ar_opt<const double>(IW, RW, "TROT"),
           ar_ref<const double>(IW, RW, "U"), OUT, LPU, IERR);
    if (IERR != before) {
        unit_write(LPU, "*** ERROR IN SHELL  ***");
        unit_write(LPU, "    The joint flexibility element could not return its nodal forces;");
        unit_write(LPU, "    the lines above name the cause.");
        // Together with SHEL02's own count, a failed call lowers IERR by 2.
        IERR -= 1;
    }
}

} // namespace zerin
