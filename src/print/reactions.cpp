/*
 * Forms support reactions from nodal forces, prints them and stores their totals. Pri_Reac_Work
 * gathers the arrays and calls Pri_Reac, which takes the nodes in external-number order, lets
 * Reac_ElmEnd form each reaction and adds it to the global and pile sums. Reac_Util01 then sums
 * the applied loads independently, through Reac_PtLoads, for base shear and overturning moment. A
 * unit of 5 or below silences the printing but not the computing or storing. Reac_Nodes is a
 * separate service, called first in MODE 0 and then in MODE 1.
 */
#include "print/reactions.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "common/constants.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/geometry.hpp"
#include "common/nearest_integer.hpp"
#include "elements/transform/element_transforms.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "print/echo_lines.hpp"
#include "print/print_value_keys.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// (1X,I8,4X,6(1P,E11.3)): a number and N values.
void row(int LUNIT, int number, const double* v, int n) {
    std::string line = " " + ed::I(number, 8) + "    ";
    for (int k = 0; k < n; ++k) line += echo::e1p(v[k], 11, 3);
    unit_write(LUNIT, line);
}

// The TOTAL line of a table: the three force totals and their horizontal vector sum.
void total_line(int LUNIT, const double* s) {
    // The vector sum joins the first two totals only: 3 and 4 give 5, whatever the third is.
    unit_write(LUNIT, "   TOTAL:    " + echo::e1p(s[0], 11, 3) + echo::e1p(s[1], 11, 3) +
                          echo::e1p(s[2], 11, 3) +
                          "    , Vector_Sum XY :" + echo::e1p(std::sqrt(s[0] * s[0] + s[1] * s[1]), 11, 3));
}

void forces_title(int LUNIT, const char* words, const char* columns) {
    for (int k = 0; k < 3; ++k) unit_write(LUNIT, "");
    unit_write(LUNIT, std::string("  --------     ") + words + "     F O R C E S         --------");
    unit_write(LUNIT, "");
    unit_write(LUNIT, columns);
    unit_write(LUNIT, "");
}

// The pile or pile-tip table: words OFF+1..OFF+3 of each pile's PILREA row.
void pile_table(int LUNIT, const char* words, int NPILE, const std::int32_t* MPILEX, const double* PILREA,
                int OFF) {
    forces_title(LUNIT, words, "     Pile        X-for      Y-for      Z-for");
    double sum[3] = {};
    for (int k = 1; k <= NPILE; ++k) {
        // Each pile has six words: OFF 0 selects the sums over the whole pile, OFF 3 those of its
        // tip.
        const double* p = PILREA + 6 * (k - 1) + OFF;
        row(LUNIT, MPILEX[k - 1], p, 3);
        for (int d = 0; d < 3; ++d) sum[d] += p[d];
    }
    total_line(LUNIT, sum);
}

} // namespace

bool is_support(const std::int32_t* CODES) {
    // Other nonzero codes do not make a node a support, although Reac_ElmEnd still gives a
    // reaction on such a component once the node counts as one.
    for (int k = 0; k < 6; ++k)
        if (CODES[k] == 1 || CODES[k] == 2 || CODES[k] == 5) return true;
    return false;
}

void Reac_PtLoads(int N, const double* XYZ, const double* LOADS, double ZREF, double* SHEAR, double* MOMENT,
                  double* APPLIED) {
    for (int i = 0; i < N; ++i) {
        // Only the height above ZREF serves as lever arm, so vertical forces and the load moments
        // in words 4 to 6 add nothing to MOMENT. A force of 10 along X at height 20 with ZREF 5
        // adds 150 to MOMENT[1]. The sums are added to, not set; the caller clears them.
        const double z = XYZ[3 * i + 2] - ZREF;
        const double* f = LOADS + 6 * i;
        SHEAR[0] += f[0];
        SHEAR[1] += f[1];
        MOMENT[0] -= z * f[1];
        MOMENT[1] += z * f[0];
        for (int d = 0; d < 3; ++d) APPLIED[d] += f[d];
    }
}

void Reac_Util01(const double* CLOADT, int NNP, const double* CUMDLO, int NEL, const std::int32_t* MELTYP,
                 const std::int32_t* MPMNPC, const std::int32_t* MNPC, const double* TCOORD,
                 const std::int32_t* MELECC, const double* ECC, double ZREF, double* SHEAR, double* MOMENT,
                 double* APPLIED, int LUNIT, int& IERR) {
    // Cleared here because Reac_PtLoads only accumulates, first over the nodes and then once per
    // beam.
    SHEAR[0] = SHEAR[1] = MOMENT[0] = MOMENT[1] = 0.0;
    APPLIED[0] = APPLIED[1] = APPLIED[2] = 0.0;
    Reac_PtLoads(NNP, TCOORD, CLOADT, ZREF, SHEAR, MOMENT, APPLIED);
    for (int e = 1; e <= NEL; ++e) {
        // Distributed loads of other element types do not enter the sums.
        if (MELTYP[e - 1] != kBeamType) continue;
        double xyz[6] = {};
        int ierr = 0;
        COOELM(e, xyz, MNPC, MPMNPC, MELECC, TCOORD, ECC, 9, 2, LUNIT > 5 ? LUNIT : 0, ierr);
        // The sums are incomplete after a failure here, so a caller must not use them once IERR is
        // set.
        if (ierr != 0) {
            if (LUNIT > 5) unit_write(LUNIT, "*** ERROR IN Reac_Util01 ***");
            IERR = -1;
            return;
        }
        const double L = DISTPP(xyz, xyz + 3);
        const double mid[3] = {(xyz[0] + xyz[3]) / 2, (xyz[1] + xyz[4]) / 2, (xyz[2] + xyz[5]) / 2};
        const double* q = CUMDLO + 6LL * (e - 1);
        // The mean of the two end intensities times the length gives the resultant: 2 and 4 over a
        // length of 10 make 30. It is placed at the midpoint however much the ends differ; the
        // three zeros fill the six words per point that Reac_PtLoads steps over.
        const double p[6] = {(q[0] + q[3]) / 2 * L, (q[1] + q[4]) / 2 * L, (q[2] + q[5]) / 2 * L, 0, 0, 0};
        Reac_PtLoads(1, mid, p, ZREF, SHEAR, MOMENT, APPLIED);
    }
}

void Reac_ElmEnd(int N, const std::int32_t* MNELNP, const std::int32_t* MELNP, const std::int32_t* MELTYP,
                 const std::int32_t* MELECC, const double* TFLE, const std::int32_t* MPEVEC,
                 const std::int32_t* NBOUN, const double* CLOADT, const double* ECC, const double* TROT,
                 const double* REAC, double* R, int /*NECC*/, int MXELNP, const std::int32_t* MPMNPC,
                 int LUNIT, int& IERR) {
    const std::int32_t* code = NBOUN + 6LL * (N - 1);
    const double* reac = REAC + 6LL * (N - 1);
    const double* load = CLOADT + 6LL * (N - 1);
    bool spring_held = false;
    for (int d = 0; d < 6; ++d) {
        // The applied load is part of the nodal force and has to come off: 120 with a load of 20
        // leaves a reaction of 100. Free components are 0. A code 5 component restarts from 0,
        // since its reaction is built from the spring elements below.
        R[d] = code[d] != 0 ? reac[d] - load[d] : 0.0;
        if (code[d] == 5) R[d] = 0.0, spring_held = true;
    }
    const int nel = MNELNP[N - 1];
    if (spring_held && nel > 0) {
        for (int k = 1; k <= nel; ++k) {
            // MELNP holds MXELNP places per node, of which only the first MNELNP[N - 1] are used.
            const int e = MELNP[std::int64_t{MXELNP} * (N - 1) + (k - 1)];
            const int type = MELTYP[e - 1];
            if (type != kSpringToGroundType && type != kNonlinearSpringToGroundType && type != kSpudcanType)
                continue;
            // The difference works for the last element too, because MPMNPC has NEL + 1 entries.
            // At least one node is allowed for, so the six words read from g below exist.
            const int nnod = MPMNPC[e] - MPMNPC[e - 1];
            std::vector<double> g(6 * static_cast<std::size_t>(std::max(nnod, 1)), 0.0);
            const double* f = TFLE + (MPEVEC[e - 1] - 1);
            int ierr = 0;
            // The two routines take their arguments differently: TRAVLG gets the eccentricity and
            // axes entries of this element, TLGVEC the whole lists and the element number. Either
            // way the first six words of g are what is used.
            if (type == kSpudcanType)
                TRAVLG(1, 6, MELECC + (MPMNPC[e - 1] - 1), TROT + 9LL * (e - 1), ECC, f, g.data(), LUNIT,
                       ierr);
            else
                TLGVEC(e, MPMNPC, MELECC, ECC, TROT, f, g.data(), LUNIT, ierr);
            if (ierr != 0) IERR = -1;
            // Subtracting inside the loop lets several springs on one node add up: global forces
            // of -30 and -20 give a reaction of 50. Components with other codes keep the value
            // from the first loop.
            for (int d = 0; d < 6; ++d)
                if (code[d] == 5) R[d] -= g[static_cast<std::size_t>(d)];
        }
    }
    // Components below 1e-35 in size become a plain 0, in the table as well as in the sums formed
    // from R.
    for (int d = 0; d < 6; ++d)
        if (std::fabs(R[d]) < 1e-35) R[d] = 0.0;
}

void Pri_Reac(const ReactionState& S, std::int32_t* MSTRU, double* PILREA, int LUNIT, int& IERR) {
    const double *CLOADT = S.CLOADT, *REAC = S.REAC, *CUMDLO = S.CUMDLO, *ECC = S.ECC, *TFLE = S.TFLE,
                 *TROT = S.TROT, *TCOORD = S.TCOORD;
    const std::int32_t *MNPEX = S.MNPEX, *MNPC = S.MNPC, *NPSO = S.NPSO, *MPILEX = S.MPILEX,
                       *MNP2PI = S.MNP2PI, *MELECC = S.MELECC, *MELNP = S.MELNP, *MELTYP = S.MELTYP,
                       *MNELNP = S.MNELNP, *MPEVEC = S.MPEVEC, *MPMNPC = S.MPMNPC, *NBOUN = S.NBOUN;
    const int NNP = S.NNP, NEL = S.NEL, NPILE = S.NPILE, MXELNP = S.MXELNP, NECC = S.NECC;
    const bool print = LUNIT > 5;
    const int msg = print ? LUNIT : 0;
    int ierr = 0;
    // The moment level is read before anything is printed, so a missing value leaves no partial
    // table.
    const double zref = GTTSTR(MSTRU, key::Z_OVTMOM, msg, ierr);
    if (ierr != 0) {
        if (print) unit_write(LUNIT, "*** ERROR IN Pri_Reac ***");
        IERR = -1;
        return;
    }
    // -- the global reaction table --
    if (print)
        forces_title(LUNIT, "G L O B A L     R E A C T I O N",
                     "     NODE        X-for      Y-for      Z-for      X-mom      Y-mom      Z-mom");
    double sum[6] = {};
    for (int k = 1; k <= NNP; ++k) {
        // NPSO turns the rank into an internal node number, which gives the table its
        // external-number order.
        const int i = NPSO[k - 1];
        const int nel = MNELNP[i - 1];
        // This test has to come first: the next one reads the node's first MELNP entry, which
        // means something only when an element is attached. A node whose sole element is of type
        // 45 is left out of the rows and of the totals.
        if (nel == 0) continue;
        if (nel == 1 && MELTYP[MELNP[std::int64_t{MXELNP} * (i - 1)] - 1] == 45) continue;
        if (!is_support(NBOUN + 6LL * (i - 1))) continue;
        double r[6];
        Reac_ElmEnd(i, MNELNP, MELNP, MELTYP, MELECC, TFLE, MPEVEC, NBOUN, CLOADT, ECC, TROT, REAC, r, NECC,
                    MXELNP, MPMNPC, msg, IERR);
        const int pile = MNP2PI != nullptr ? MNP2PI[i - 1] : 0;
        // Pile nodes get no row of their own but still count in the sums, so with piles the
        // printed rows need not add up to the TOTAL line.
        if (pile == 0 && print) row(LUNIT, MNPEX[i - 1], r, 6);
        for (int d = 0; d < 6; ++d) sum[d] += r[d];
        if (NPILE >= 1 && pile != 0) {
            // The sign marks a tip and the size is the pile number: -3 adds to the words of pile 3
            // starting at PILREA[12], and also to its tip words starting at PILREA[15]. A tip
            // therefore counts in both pile tables.
            double* p = PILREA + 6LL * (std::abs(pile) - 1);
            for (int d = 0; d < 3; ++d) p[d] += r[d];
            if (pile < 0)
                for (int d = 0; d < 3; ++d) p[3 + d] += r[d];
        }
    }
    if (print) total_line(LUNIT, sum);
    // -- pile and pile-tip tables --
    if (NPILE >= 1 && print) {
        pile_table(LUNIT, "P I L E         R E A C T I O N", NPILE, MPILEX, PILREA, 0);
        pile_table(LUNIT, "P I L E  - T I P               ", NPILE, MPILEX, PILREA, 3);
    }
    // -- base shear and overturning moment of the applied loads --
    double shear[2], moment[2], applied[3];
    ierr = 0;
    // A failure here returns before any named value is stored, although the reaction tables are
    // already printed and PILREA is already filled.
    Reac_Util01(CLOADT, NNP, CUMDLO, NEL, MELTYP, MPMNPC, MNPC, TCOORD, MELECC, ECC, zref, shear, moment,
                applied, LUNIT, ierr);
    if (ierr != 0) {
        IERR = -1;
        return;
    }
    const double bshear = std::sqrt(shear[0] * shear[0] + shear[1] * shear[1]);
    const double otm = std::sqrt(moment[0] * moment[0] + moment[1] * moment[1]);
    int dir = 0;
    // With practically no shear the angle has no meaning, so the direction stays 0.
    if (std::fabs(shear[0]) + std::fabs(shear[1]) >= 1e-9) {
        const float deg = static_cast<float>(std::atan2(shear[1], shear[0])) * kDegPerRad3F;
        // atan2 gives -180 to 180 degrees; negative whole degrees are moved up by 360. A shear of
        // (0, -5) gives -90 and is kept as 270. Rounding comes first, so -0.3 becomes 0 and not
        // 360.
        dir = nint_code(deg);
        if (dir < 0) dir += 360;
        if (dir >= 360) dir -= 360;
    }
    if (print) {
        unit_write(LUNIT, "");
        unit_write(LUNIT, "   ShearDir   BaseShear  M_Center    Overturn_Mom");
        unit_write(LUNIT, "     " + ed::I(dir, 6) + ed::E(bshear, 12, 3, 0, 1) + ed::E(zref, 12, 3, 0, 1) +
                              ed::E(otm, 12, 3, 0, 1));
    }
    // -- named values --
    ierr = 0;
    // One ierr serves all nine stores and is tested after the last. Shear and moment are kept as
    // magnitudes, the reaction and applied sums with their signs.
    PTTSTR(MSTRU, key::ReacXdir, sum[0], msg, ierr);
    PTTSTR(MSTRU, key::ReacYdir, sum[1], msg, ierr);
    PTTSTR(MSTRU, key::ReacZdir, sum[2], msg, ierr);
    PTTSTR(MSTRU, key::BShearGL, bshear, msg, ierr);
    PTTSTR(MSTRU, key::OVTMOMGL, otm, msg, ierr);
    PTTSTR(MSTRU, key::AppXdir, applied[0], msg, ierr);
    PTTSTR(MSTRU, key::AppYdir, applied[1], msg, ierr);
    PTTSTR(MSTRU, key::AppZdir, applied[2], msg, ierr);
    PTSTRU(MSTRU, key::iDirBSGL, dir, msg, ierr);
    if (ierr != 0) IERR = -1;
}

void Reac_Nodes(int NNP, const std::int32_t* NBOUN, int& NPREAC, double* REACNP, const double* TCOORD,
                int MODE, double& X, double& Y, double& Z) {
    // MODE 0 leaves REACNP untouched, so its call can supply the count needed to size the table, 4
    // reals per support. MODE 1 then needs the same X, Y, Z: supports at x = 0 and 10 have the
    // mean 5 and the offsets -5 and 5.
    NPREAC = 0;
    for (int i = 1; i <= NNP; ++i) {
        if (!is_support(NBOUN + 6LL * (i - 1))) continue;
        const double* x = TCOORD + 3LL * (i - 1);
        if (MODE == 0) {
            X += x[0], Y += x[1], Z += x[2];
        } else {
            // NPREAC still counts the supports before this one, so the third support fills r from
            // REACNP[8]. The node number stored is the internal one.
            double* r = REACNP + 4LL * NPREAC;
            r[0] = i, r[1] = x[0] - X, r[2] = x[1] - Y, r[3] = x[2] - Z;
        }
        ++NPREAC;
    }
    // A single support needs no division, and with none X, Y, Z stay as the caller set them.
    if (MODE == 0 && NPREAC >= 2) X /= NPREAC, Y /= NPREAC, Z /= NPREAC;
}

void Pri_Reac_Work(std::int32_t* IW, double* RW, int LUNIT, int& IERR) {
    const auto ip = [&](const char* n) { return ar_ref<const std::int32_t>(IW, RW, n).data(); };
    const auto rp = [&](const char* n) { return ar_ref<const double>(IW, RW, n).data(); };
    // The pile count comes first because it decides whether the pile arrays are asked for; without
    // piles they are passed as null, and Pri_Reac uses them only when NPILE is at least 1.
    const int npile = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::NPILE, 0, IERR);
    const bool piles = npile >= 1;
    const ReactionState st{.CLOADT = rp("CLOADT"),
                           .REAC = rp("REAC"),
                           .NNP = SIZCTL.NNP,
                           .MNPEX = ip("MNPEX"),
                           .CUMDLO = rp("CUMDLO"),
                           .NEL = SIZCTL.NEL,
                           .MNPC = ip("MNPC"),
                           .NPSO = ip("NPSO"),
                           .NPILE = npile,
                           .MPILEX = piles ? ip("MPILEX") : nullptr,
                           .MNP2PI = ar_opt<const std::int32_t>(IW, RW, "MNP2PI").data(),
                           .MELECC = ip("MELECC"),
                           .MELNP = ip("MELNP"),
                           .MELTYP = ip("MELTYP"),
                           .MNELNP = ip("MNELNP"),
                           .MPEVEC = ip("MPEVEC"),
                           .MPMNPC = ip("MPMNPC"),
                           .MXELNP = SIZCTL.MXELNP,
                           .NBOUN = ip("NBOUN"),
                           .ECC = ar_opt<const double>(IW, RW, "ECC").data(),
                           .NECC = SIZCTL.NECC,
                           .TFLE = rp("TFLE"),
                           .TROT = ar_opt<const double>(IW, RW, "TROT").data(),
                           .TCOORD = rp("TCOORD")};
    // Neither this routine nor Pri_Reac clears PILREA: a second call without clearing it in
    // between would add the new reactions to the old sums.
    Pri_Reac(st, ar_ref<std::int32_t>(IW, RW, "MSTRU").data(),
             piles ? ar_ref<double>(IW, RW, "PILREA").data() : nullptr, LUNIT, IERR);
}

} // namespace zerin
