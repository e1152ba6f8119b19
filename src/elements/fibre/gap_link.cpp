/*
 * Forms the axial force and stiffness of a one-way link and keeps the record words that tie its
 * stiffness and update passes together. Beam51 and Beam52 each screen the record, copy the
 * material words and reach GAPBAR through one shared helper, in element axes. For a link that
 * follows a history, Beam51 stores the scaled stiffness and length or gap and Beam52 reads them
 * back, so Beam51 has to run first. The end forces that Beam52 stores are what Beam51 later
 * compares with its own.
 */
#include "elements/fibre/gap_link.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/nearest_integer.hpp"
#include "common/time_history.hpp"
#include "elements/fibre/beam_record.hpp"
#include "elements/fibre/corotated_beam.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

FibreBeamMember link_member(const BeamRecord& REC) {
    // Word 14 is read at this moment, so a changed reference length must be in the record before
    // the call.
    return {.NIP = 0,
            .NIS = 0,
            .AL = REC.w(14),
            .RIT = 0.0,
            .STAT = nullptr,
            .SECT = nullptr,
            .ECCIN1 = REC.at(23),
            .ECCIN2 = REC.at(26),
            .TC0 = REC.at(29),
            .XIN1 = REC.at(17),
            .XIN2 = REC.at(20)};
}

void GAPBAR(int IPRINT, int LPU, int, int LSTIFF, int MTYP, const FibreBeamMember& M, const double* PMAT,
            const FibreBeamNodes& N, double* K, double* FVEC, int GLOBAL, int, int& IERR) {
    // The body reads the fields under their own short names.
    const double L = M.AL;
    const double *ECCIN1 = M.ECCIN1, *ECCIN2 = M.ECCIN2, *T0 = M.TC0, *XIN1 = M.XIN1, *XIN2 = M.XIN2;
    const double *TNOD1 = N.TNOD1, *TNOD2 = N.TNOD2, *UT1 = N.UT1, *UT2 = N.UT2;
    IERR = 0;
    const int mode = nint_code(PMAT[0]);
    if ((MTYP != 12 && MTYP != 13) || (mode != 1 && mode != 2)) {
        IERR = -1;
        return;
    }
    std::fill(FVEC, FVEC + 12, 0.0);
    std::fill(K, K + 144, 0.0);
    int iecc[2];
    double eccd1[3], eccd2[3], d[7], tn[9];
    BECO3D(IPRINT, LPU, L, ECCIN1, ECCIN2, T0, TNOD1, TNOD2, XIN1, XIN2, UT1, UT2, iecc, eccd1, eccd2, d, tn,
           IERR);
    if (IERR != 0) return;
    // Current length between the end points of the frame (node position plus turned offset).
    const double Lc = d[3] + L;
    const double k = PMAT[1], g = PMAT[2];
    double open;
    // A positive opening means the link bears. With L = 10 and g = 0.1 in mode 1, a type 13 link
    // at Lc = 10.3 gives 0.2, and so does a type 12 link at Lc = 9.7.
    if (MTYP == 13)
        open = mode == 1 ? Lc - L - g : Lc - g;
    else
        open = mode == 1 ? -((Lc - L) + g) : g - Lc;
    // K and FVEC were cleared above, so an inactive link returns zeros and no error.
    if (open <= 0.0) return;
    // Softens first contact: with Lc = 10 and k = 1000, h is 0.1 and an opening of 0.05 gives ke =
    // 250 and F = 12.5; at 0.1 the ramp meets k without a jump. The floor on h keeps the divisor
    // above zero.
    const double h = std::max(Lc / 100.0, 1e-5);
    const double ke = open < Lc / 100.0 ? (open / h) * (open / h) * k : k;
    const double F = ke * open;
    K[0] = K[6 + 12 * 6] = ke;
    K[6] = K[12 * 6] = -ke;
    FVEC[0] = MTYP == 13 ? -F : F;
    FVEC[6] = -FVEC[0];
    if (GLOBAL == 1) {
        TBEF3D(iecc, IPRINT, LPU, eccd1, eccd2, tn, FVEC, IERR);
        if (LSTIFF == 1) TBES3D(iecc, IPRINT, LPU, eccd1, eccd2, tn, K, IERR);
    }
}

namespace {

// Force (and stiffness with LSTIFF 1) of the link in the element frame; a failure writes the error
// line of routine NAME and sets IERR -1.
bool link_forces(const char* NAME, const LinkElement& E, BeamRecord r, const double* PMAT, int MTYP,
                 double* K, double* FVEC, int LSTIFF, int LPU, int& IERR) {
    int e = 0;
    const int n1 = E.MNPC(E.MPMNPC(E.IEL)), n2 = E.MNPC(E.MPMNPC(E.IEL) + 1);
    const FibreBeamNodes nodes{.TNOD1 = node_axes(E.TNROT, n1),
                               .TNOD2 = node_axes(E.TNROT, n2),
                               .UT1 = node_dofs(E.U, n1),
                               .UT2 = node_dofs(E.U, n2)};
    GAPBAR(0, LPU, 1, LSTIFF, MTYP, link_member(r), PMAT, nodes, K, FVEC, 0, 0, e);
    if (e == 0) return true;
    unit_write(LPU, std::string("*** ERROR IN ") + NAME + " ***");
    IERR = -1;
    return false;
}

bool usable(const double* H, const char* NAME, int LPU, int& IERR) {
    if (H[0] >= 0.0) return true;
    unit_write(LPU, std::string("*** ERROR IN ") + NAME + " ***");
    IERR = -1;
    return false;
}

} // namespace

void Beam51(const LinkElement& E, double* K, double* SVEC, double* H, double* FVEC, int ITER, int LPU,
            int& IERR) {
    if (!usable(H, "Beam51", LPU, IERR)) return;
    const BeamRecord r{H};
    double p[10];
    std::copy(E.PMAT, E.PMAT + 10, p);
    const int hist = r.iw(39);
    if (hist > 0) {
        int e = 0;
        // Records are numbered from 1: number 3 with 100 words each starts at word 201. The cast
        // widens the product before it can overflow.
        const double f = TimHist_Val(
            E.TIME, view_span(E.TIMHST, static_cast<std::int64_t>(hist - 1) * E.MXTHST + 1, E.MXTHST), e);
        // A factor of -1 or below leaves no length and no finite stiffness.
        if (e != 0 || !(f > -1.0)) {
            unit_write(LPU, "*** ERROR IN Beam51 ***");
            if (e == 0) unit_write(LPU, "*** Length-history factor not above -1 : " + ed::E(f, 14, 6));
            IERR = -1;
            return;
        }
        if (std::lround(p[0]) == 1) {
            // Scaled from the initial length in word 40, not from word 14, so repeated calls do
            // not compound: 2.0 with f = 0.1 gives 2.2 each time.
            r.w(14) = (1.0 + f) * r.w(40);
        } else {
            p[2] = (1.0 + f) * p[2];
            r.w(16) = p[2];
        }
        p[1] = p[1] / (1.0 + f);
        r.w(15) = p[1];
    }
    if (!link_forces("Beam51", E, r, p, r.iw(38), K, FVEC, 1, LPU, IERR)) return;
    if (ITER == 0) {
        const double* f = r.forces();
        for (int i = 0; i < 12; ++i) SVEC[i] = f[i] - FVEC[i];
    }
}

void Beam52(const LinkElement& E, double* FVEC, int& EVENT, double* H, int LPU, int& IERR) {
    EVENT = 0;
    if (!usable(H, "Beam52", LPU, IERR)) return;
    const BeamRecord r{H};
    double p[10];
    std::copy(E.PMAT, E.PMAT + 10, p);
    // A link that follows a history uses the stiffness and gap of its last stiffness in either mode.
    if (r.iw(39) > 0) {
        p[1] = r.w(15);
        if (std::lround(p[0]) == 2) p[2] = r.w(16);
    }
    // GAPBAR clears and fills K even with LSTIFF 0, so the room is needed although the matrix is
    // dropped here.
    double K[144];
    if (!link_forces("Beam52", E, r, p, r.iw(38), K, FVEC, 0, LPU, IERR)) return;
    std::copy(FVEC, FVEC + 12, r.forces());
}

} // namespace zerin
