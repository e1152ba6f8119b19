/*
 * Computes the bow given to a member and finds the straight run of beams that forms the member.
 * The shape function yields offset, rotation and axial shift in the plane of the bow; IMPCO1 turns
 * them by a direction angle, IMPCOO passes the offset through the member transformation and adds
 * it to a point, and IMPAMP reduces the shape to a relative sagitta over one piece. GTEBUC walks
 * outwards from both ends of a beam, with MEMCHN packing plain arrays for it. IMPCO2, IMPAMP and
 * IMPCOO write IERR only on a fault, so the caller clears it first.
 */
#include "model/member_imperfections.hpp"

#include <algorithm>
#include <cmath>

#include "common/element_types.hpp"
#include "common/geometry.hpp"
#include "common/kernels.hpp"

#include "common/constants.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

constexpr double kTwoPi = 6.283180236816406;      // 6.28318 in single precision
constexpr double kMinRadius = 0.5009999871253967; // 0.501 in single precision, times L

// Evaluates shape TYPE; false for an unknown type (all results 0).
bool shape(int type, double a, double l, double xi, double& w, double& th, double& ax) {
    w = th = ax = 0.0;
    switch (type) {
    case 0:
        w = a * l * std::sin(kPi5Sp * xi);
        th = std::atan(a * std::cos(kPi5Sp * xi));
        return true;
    case 1:
        w = a * l * (std::sin(kPi5Sp * xi) - std::sin(kTwoPi * xi));
        th = std::atan(a * (std::cos(kPi5Sp * xi) - 2.0 * std::cos(kTwoPi * xi)));
        return true;
    case 2:
        w = a * l * (std::sin(kPi5Sp * xi) + std::sin(kTwoPi * xi));
        th = std::atan(a * (std::cos(kPi5Sp * xi) + 2.0 * std::cos(kTwoPi * xi)));
        return true;
    case 10:
    case 11: {
        // A radius below half the length cannot span the chord, so 0.501 L replaces it and the
        // root in sag stays real: 0.501² - 0.5² = 0.001001 gives sag = 0.0316 L and a bow of 0.469
        // L at the middle.
        const double r = (a < l / 2.0) ? kMinRadius * l : a;
        const double u = xi * l - l / 2.0;
        const double sag = std::sqrt(r * r - (l / 2.0) * (l / 2.0));
        if (type == 10) {
            w = std::sqrt(r * r - u * u) - sag;
            th = -std::asin(u / r);
        } else {
            // Equal steps of xi become equal steps of angle, hence of arc length, and ax is the
            // shift away from the even chord position. With l = r = 10 and xi = 0.25, alpha is 30
            // degrees and v = 10 sin(-15 degrees) = -2.588 against u = -2.5, so ax = -0.088.
            const double alpha = std::asin(l / (2.0 * r));
            const double v = r * std::sin(alpha * (2.0 * xi - 1.0));
            w = std::sqrt(r * r - v * v) - sag;
            th = -std::asin(v / r);
            ax = v - u;
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace

void IMPCO2(int TYPE, double A, double L, double XI, double& W, double& TH, double& AX, int LPU, int& IERR) {
    if (!shape(TYPE, A, L, XI, W, TH, AX)) {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN IMPCO2 ***");
        IERR = -1;
    }
}

void IMPCO1(int TYPE, double ANG, double A, double L, double XI, double* OFF, double& RY, double& RZ) {
    double w, th, ax;
    shape(TYPE, A, L, XI, w, th, ax); // an unknown type leaves all three 0
    // The angle counts from 180 degrees: at ANG = 180 beta is 0 and the whole offset goes to
    // OFF[2], while at ANG = 270 beta is a quarter turn and OFF[1] becomes -w.
    const double beta = (ANG - 180.0) * kPi5Sp / 180.0;
    OFF[0] = ax;
    OFF[1] = -w * std::sin(beta);
    OFF[2] = w * std::cos(beta);
    RY = -th * std::sin(beta);
    RZ = th * std::cos(beta);
}

double IMPAMP(int TYPE, double A, const double* REC, double X1, double X2, double LE, int LPU, int& IERR) {
    const double L = REC[0];
    double w[3], th = 0.0, ax = 0.0;
    const double xi[3] = {X1 / L, X2 / L, (X1 + X2) / (2.0 * L)};
    int ierr = 0;
    for (int i = 0; i < 3; ++i) IMPCO2(TYPE, A, L, xi[i], w[i], th, ax, LPU, ierr);
    if (ierr != 0) {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN IMPAMP ***");
        IERR = -1;
        return 0.0;
    }
    // Offset at the middle of the piece above the chord between its ends. For type 0 with A =
    // 0.01, X1 = 0 and X2 = L = LE = 10 this is 0.1 / 10 = 0.01, so a whole half sine returns its
    // own amplitude. REC[0] and LE must not be 0.
    return (w[2] - (w[0] + w[1]) / 2.0) / LE;
}

void GTEBUC(int IEL, const ChainModel& M, const MemberChain& C, int LPU, int& IERR) {
    // The body reads the fields under their own short names.
    const int NW = M.NW, NWECC = M.NWECC, NMAX = C.NMAX;
    const std::int32_t *MNPC = M.MNPC, *MPMNPC = M.MPMNPC, *MELTYP = M.MELTYP, *MELECC = M.MELECC,
                       *NCONN = M.NCONN, *NODEL = M.NODEL;
    const double *COORD = M.COORD, *ECC = M.ECC;
    std::int32_t *LIST1 = C.LIST1, *LIST2 = C.LIST2;
    int &N1 = C.N1, &N2 = C.N2, &END1 = C.END1, &END2 = C.END2;
    double& DIST = C.DIST;
    std::fill(LIST1, LIST1 + NMAX, 0);
    std::fill(LIST2, LIST2 + NMAX, 0);
    N1 = N2 = 0;
    END1 = END2 = 0;
    DIST = 0.0;
    // The outputs are already cleared, so this return leaves an empty chain; IEL is tested first
    // because it indexes MELTYP.
    if (IEL < 1 || MELTYP[IEL - 1] != kBeamType) return;
    constexpr double kStraight = 0.9980000257492065; // 0.998 in single precision
    const int n1 = MNPC[MPMNPC[IEL - 1] - 1], n2 = MNPC[MPMNPC[IEL - 1]];
    // -- walk from one end while the node joins exactly two elements in line --
    auto walk = [&](int start, std::int32_t* list, int& count) {
        int node = start, prev = IEL;
        while (NCONN[node - 1] == 2) {
            const std::int32_t* at = NODEL + static_cast<std::int64_t>(NW) * (node - 1);
            // The node's row holds the two elements that meet there, so the one that is not prev
            // leads onwards.
            const int next = at[0] == prev ? at[1] : at[0];
            // a closed ring of nearly straight beams would lead back here: stop instead of looping
            if (next < 1 || next == prev || next == IEL || count >= NMAX) break;
            if (std::find(LIST1, LIST1 + N1, next) != LIST1 + N1) break;
            // Only neighbours are compared, not next with IEL, so many small bends can add up
            // along one chain.
            if (!COLTST(prev, next, MNPC, MPMNPC, MELTYP, MELECC, COORD, ECC, NWECC, kStraight, LPU, IERR))
                break;
            list[count++] = next;
            const int a = MNPC[MPMNPC[next - 1] - 1], b = MNPC[MPMNPC[next - 1]];
            node = a == node ? b : a;
            prev = next;
        }
        return node;
    };
    const bool inner1 = NCONN[n1 - 1] == 2, inner2 = NCONN[n2 - 1] == 2;
    END1 = inner1 ? walk(n1, LIST1, N1) : n1;
    END2 = inner2 ? walk(n2, LIST2, N2) : n2;
    DIST = DISTPP(COORD + 3 * (END1 - 1), COORD + 3 * (END2 - 1));
}

void MEMCHN(int IEL, int MXELNP, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
            const std::int32_t* MELTYP, const std::int32_t* MELECC, const double* TCOORD, const double* ECC,
            const std::int32_t* MNELNP, const std::int32_t* MELNP, std::int32_t* LIST1, std::int32_t* LIST2,
            int& N1, int& N2, int NEL, int& END1, int& END2, double& DIST, int LPU, int& IERR) {
    const ChainModel model{.NW = MXELNP,
                           .MNPC = MNPC,
                           .MPMNPC = MPMNPC,
                           .MELTYP = MELTYP,
                           .MELECC = MELECC,
                           .COORD = TCOORD,
                           .ECC = ECC,
                           .NWECC = 9,
                           .NCONN = MNELNP,
                           .NODEL = MELNP};
    // With NEL as the capacity both lists need room for NEL entries, since GTEBUC clears them over
    // that whole length.
    GTEBUC(IEL, model,
           {.LIST1 = LIST1,
            .LIST2 = LIST2,
            .N1 = N1,
            .N2 = N2,
            .NMAX = NEL,
            .END1 = END1,
            .END2 = END2,
            .DIST = DIST},
           LPU, IERR);
}

void IMPCOO(int ISHAPE, double ANGLE, double AMP, double LEN, double X, double* XYZ, const double* T, int LPU,
            int& IERR) {
    double off[3], w[3], ry = 0.0, rz = 0.0;
    IMPCO1(ISHAPE, ANGLE, AMP, LEN, X, off, ry, rz);
    int ierr = 0;
    VECTRA(T, off, w, 3, 3, 1, 2, LPU, ierr);
    // The local code keeps an earlier fault in IERR from being taken for one of VECTRA; on failure
    // XYZ stays as it came.
    if (ierr != 0) {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN IMPCOO ***");
        IERR = -1;
        return;
    }
    for (int i = 0; i < 3; ++i) XYZ[i] += off[i];
}

} // namespace zerin
