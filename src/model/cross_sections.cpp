/*
 * Computes the property row P of a cross section from its geometry row G, with one routine per
 * kind of section. The first nine slots of P have a common meaning, which GeoSmall relies on:
 * area, torsional, y and z stiffness, y and z capacity, y and z shear area, torsional capacity;
 * later slots differ by section. Composite sections are lists of parts packed into one geometry
 * row by CompAddGeo and summed by Comp_StoGeo. Sections made of thin segments are stored as packed
 * words, which SecPtPk decodes and SEGIPT turns into area points for SEGCRO to sum.
 */
#include "model/cross_sections.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/constants.hpp"
#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "common/text_utils.hpp"
#include "model/section_constants.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// " * ERROR   IN ROUTINE <name> - INCORRECT GEOMETRY DATA" and the first 15 words of the row.
void geometry_fault(const char* head, const double* G, int LPU, int& IERR) {
    // The row must have at least 15 readable values, even for a section that uses fewer. TUBCRO
    // completes its row before it checks it, so the values printed for a tube include the derived
    // ones.
    unit_write(LPU, "");
    unit_write(LPU, "");
    unit_write(LPU, std::string(head) + "DATA");
    std::string line = "    CDT = ";
    for (int i = 0; i < 15; ++i) line += ed::E(G[i], 15, 6);
    unit_write(LPU, line);
    IERR = -1;
}

} // namespace

// Two of inner diameter, outer diameter and thickness are enough: the missing one is derived and,
// as the names are references, written back into G. With DO = 1, T = 0.05 and DI = 0, DI becomes
// 0.9. All three may be given if the thickness agrees with the diameters within 1 percent. A shear
// factor below 0.01, such as an omitted one, counts as 1.
void TUBCRO(double* G, double* P, int LPU, int& IERR) {
    // circle constants as the single-precision values of the section tables
    constexpr double kPi4 = 0.7853981852531433, kPi32 = 0.09817477315664291, kSixth = 0.1666666716337204;
    double& DI = G[0];
    double& DO = G[1];
    double& T = G[2];
    const double SFY = G[3] < 0.01 ? 1.0 : G[3];
    const double SFZ = G[4] < 0.01 ? 1.0 : G[4];
    if (T > 0.0) {
        if (std::abs(DI) < 1e-20) DI = DO - 2.0 * T;
        if (std::abs(DO) < 1e-20) DO = DI + 2.0 * T;
    }
    if (std::abs(T) < 1e-20) T = (DO - DI) / 2.0;
    // Equal diameters with no thickness give 0/0 here; the range test below is negated so that a
    // NaN ratio is refused too.
    const double ratio = T / ((DO - DI) / 2.0);
    if (DO <= 0.0 || DI < 0.0 || DI > DO || !(ratio >= 0.99 && ratio <= 1.01)) {
        geometry_fault(" * ERROR   IN ROUTINE TUBCRO - INCORRECT GEOMETRY ", G, LPU, IERR);
        return;
    }
    P[0] = (DO * DO - DI * DI) * kPi4;
    P[1] = (std::pow(DO, 4) - std::pow(DI, 4)) * kPi32;
    P[2] = P[3] = P[1] / 2.0;
    const double wp = (DO * DO * DO - DI * DI * DI) * kSixth;
    P[4] = P[5] = wp;
    P[6] = SFY * 2.0 * T * P[2] / (wp / 2.0);
    P[7] = SFZ * 2.0 * T * P[2] / (wp / 2.0);
    P[8] = (DO - T) * P[0] / 2.0;
    P[9] = DO - T;
    P[10] = T;
    // -- dent and buckling parameters of the tube wall from its slenderness --
    const double r = P[9] / T;
    // H turns negative for thick walls: r = 10 gives about -0.0083, stored as 0 in P[11] and
    // P[12]. K is computed from the unclipped H, so clipping earlier would change it.
    const double H = 5.093000072520226e-05 * r * r + 0.0025400000158697367 * r -
                     3.4650000202418596e-07 * r * r * r - 0.03847000002861023;
    const double K = 8.02400016784668 * H - 29.239999771118164 * H * H + 34.119998931884766 * H * H * H -
                     0.8525000214576721;
    P[11] = P[12] = std::max(H, 0.0);
    P[13] = P[14] = K;
    P[15] = 109000.0 / std::pow(r, 3.6500000953674316) + 0.18;
    P[16] = 43000.0 / std::pow(r, 3.509999990463257) + 0.15;
    P[17] = kPiSp * DO;
}

// Both flanges are given the mean thickness tf, so a box with unequal flanges is treated as
// symmetric. Qy and Qz are first moments of half the section, used for the shear areas. For h =
// 10, b = 6 and walls of 1, Qy is 43 and the plastic modulus P[4] is 86, twice that.
void BOXCRO(const double* G, double* P, int LPU, int& IERR) {
    const double h = G[0], tw = G[1], tf1 = G[2], tf2 = G[3], b = G[4];
    const double SFY = G[5] < 0.01 ? 1.0 : G[5];
    const double SFZ = G[6] < 0.01 ? 1.0 : G[6];
    const double tf = (tf1 + tf2) / 2.0;
    const double hi = h - 2.0 * tf, bi = b - 2.0 * tw;
    const double hm = h - tf, bm = b - tw;
    const double Qy = tw * (hi / 2.0) * (hi / 2.0) + tf * b * hm / 2.0;
    const double Qz = tf * (bi / 2.0) * (bi / 2.0) + tw * h * bm / 2.0;
    // Written as negated positive conditions so that a NaN dimension fails as well; P is still
    // untouched at this point.
    if (!(b > 0.0 && tf2 > 0.0 && tf1 > 0.0 && h > 0.0 && tw > 0.0 && hi > 0.0 && bi > 0.0) ||
        !(std::abs(Qz) >= 1e-20 && std::abs(Qy) >= 1e-20)) {
        geometry_fault(" * ERROR   IN ROUTINE BOXCRO  - INCORRECT GEOMETRY ", G, LPU, IERR);
        return;
    }
    P[0] = b * h - hi * bi;
    // Closed-cell torsion from the area enclosed by the wall midlines. With midlines of 9 by 5 and
    // walls of 1 it is 2 * 45 * 45 / 14, about 289.
    P[1] = 2.0 * (hm * bm) * (hm * bm) / (hm / tw + bm / tf);
    P[2] = (b * h * h * h - bi * hi * hi * hi) / 12.0;
    P[3] = (h * b * b * b - hi * bi * bi * bi) / 12.0;
    P[4] = (b * h * h - bi * hi * hi) / 4.0;
    P[5] = (h * b * b - hi * bi * bi) / 4.0;
    P[6] = SFY * 2.0 * tf * P[3] / Qz;
    P[7] = SFZ * 2.0 * tw * P[2] / Qy;
    P[8] = (h - tf1 / 2.0 - tf2 / 2.0) * bi * tf + h * bm * tw;
    P[9] = bm;
    P[10] = hm;
    P[11] = tw;
    P[12] = tf;
    P[13] = 2.0 * (b + h);
}

// Copies properties that were given directly, moving the torsional capacity from its place in the
// input block to P[8]. For k = 9, G[8] to G[11] go to P[0] to P[3], G[13] to P[8] and G[14] to
// G[17] to P[4] to P[7]; G[12] is not used.
void GENCRO(const double* G, double* P, int /*LPU*/, int& /*IERR*/) {
    const int k = nint_code(G[0]);
    // the block position is written by the section reader (9 or 11); it never comes from input
    ZERIN_ASSERT(k >= 1 && k + 9 <= kPropRow, "given-property block outside the geometry row");
    std::fill(P, P + kPropRow, 0.0);
    for (int i = 0; i < 4; ++i) P[i] = G[k - 1 + i];
    for (int i = 0; i < 4; ++i) P[4 + i] = G[k + 5 + i];
    P[8] = G[k + 4];
}

// G[0] selects a round (1) or rectangular (2) solid; any other value leaves P as it was and
// reports nothing. Slots not assigned here keep the caller's values, so the row should arrive
// cleared, as it does from Comp_StoGeo.
void SOLCRO(const double* G, double* P, int /*LPU*/, int& /*IERR*/) {
    const int kind = nint_code(G[0]);
    if (kind == 1) {
        const double D = G[1];
        P[0] = 0.785398163375 * D * D;
        P[1] = P[2] = P[3] = 0.098174770421875 * std::pow(D, 4);
        P[4] = P[5] = D * D * D / 6.0;
        P[6] = P[7] = 12.0 * P[1] / (D * D);
        P[13] = kPi10 * D;
    } else if (kind == 2) {
        const double b = G[1], h = G[2];
        P[0] = b * h;
        P[1] = (b * h) * (b * h) * 0.03125;
        P[2] = b * b * b * h / 12.0;
        P[3] = b * h * h * h / 12.0;
        P[4] = b * b * h / 6.0;
        P[5] = b * h * h / 6.0;
        P[6] = P[7] = P[0] / 2.0;
        P[13] = 2.0 * (b + h);
    }
}

// Reads the list that CompAddGeo builds: G[0] is the number of parts, G[1] onward their 1-based
// start positions, with one more entry for the end of the last part. A part holds a reference, its
// type and then its data. With s = 7 and e = 12 the type is G[7] and the three data words are G[8]
// to G[10]. An empty list gives a zero row without a fault.
void Comp_StoGeo(const double* G, double* P, int LPU, int& IERR) {
    std::fill(P, P + kPropRow, 0.0);
    const int n = nint_code(G[0]);
    for (int k = 1; k <= n; ++k) {
        const int s = nint_code(G[k]), e = nint_code(G[k + 1]);
        const int type = s >= 1 ? nint_code(G[s]) : 0;
        const int c = e - s - 2;
        // a part list that does not fit its scratch row is as much a fault as a nested composite
        if (type == 14 || s < 1 || c < 0 || c > 99) {
            error_in(LPU, "Comp_StoGeo");
            IERR = -1;
            return;
        }
        // Each part is evaluated from a zero-filled copy, so data words it does not have read as
        // 0, and values completed by a section routine do not reach the composite's own row.
        double g[99] = {}, p[99] = {};
        std::copy(G + s + 1, G + s + 1 + c, g);
        int ierr = 0;
        GEO2CR(g, p, type, LPU, ierr);
        if (ierr != 0) {
            error_in(LPU, "Comp_StoGeo");
            IERR = -1;
            return;
        }
        // A plain sum slot by slot: the distance between parts does not enter the stiffness terms.
        for (int i = 0; i < kPropRow; ++i) P[i] += p[i];
    }
}

// Appends part IPART to the list of composite ICOMP; both are 1-based rows of TCRGEO. The type
// decides how many data words are copied, and a type without a count, which includes a composite
// (14), is refused.
void CompAddGeo(int ICOMP, int IPART, int IREF, const std::int32_t* MGETYP, double* TCRGEO, int MXGEPR,
                int LPU, int& IERR) {
    double* G = TCRGEO + static_cast<std::int64_t>(ICOMP - 1) * MXGEPR;
    const double* part = TCRGEO + static_cast<std::int64_t>(IPART - 1) * MXGEPR;
    const int n = nint_code(G[0]) + 1;
    const int type = MGETYP[IPART - 1];
    int c = 0;
    switch (type) {
    case 1:
        c = 3;
        break;
    case 2:
        c = 6;
        break;
    case 3:
        c = 5;
        break;
    case 5:
        c = 7;
        break;
    case 13:
        c = 3;
        break;
    default:
        c = 0;
    }
    if (n > 4 || c == 0) {
        error_in(LPU, "Comp_StoGeo"); // the composite's own line: the part list is one routine family
        IERR = -1;
        return;
    }
    G[0] = n;
    // The count and at most five positions (four starts and an end) fill G[0] to G[5], so the
    // first part starts at position 7, which is G[6]. With three data words the next start is 7 +
    // 3 + 2 = 12.
    if (n == 1) G[1] = 7;
    const int e = nint_code(G[n]);
    if (e + c + 1 > MXGEPR) {
        error_in(LPU, "Comp_StoGeo"); // the composite's own line: the part list is one routine family
        IERR = -1;
        return;
    }
    G[n + 1] = e + c + 2;
    G[e - 1] = IREF;
    G[e] = type;
    for (int i = 0; i < c; ++i) G[e + 1 + i] = part[i];
}

// MODE 1 reads a computed row P; any other mode reads the block as GENCRO receives it, where the
// torsional capacity comes before the other capacities and one word is skipped. IERR is left alone
// when the section passes.
void GeoSmall(const double* P, std::string& TEXT, int MODE, int /*LPU*/, int& IERR) {
    static const int common[9] = {1, 2, 3, 4, 9, 5, 6, 7, 8};
    static const int given[9] = {1, 2, 3, 4, 6, 7, 8, 9, 10};
    static const char* names[8] = {
        " Torsional Stiffness  / Area too small  ", " Y - Rot.  Stiffness  / Area too small  ",
        " Z - Rot.  Stiffness  / Area too small  ", " Torsional Capacity   / Area too small  ",
        " Y - Rot.  Capacity   / Area too small  ", " Z - Rot.  Capacity   / Area too small  ",
        " Shear Area in Y-Dir  / Area too small  ", " Shear Area in Z-Dir  / Area too small  "};
    const int* slot = MODE == 1 ? common : given;
    TEXT = std::string("OK") + std::string(38, ' ');
    double v[9];
    for (int i = 0; i < 9; ++i) v[i] = P[slot[i] - 1];
    // The ratios to the area are examined only if some value is below 1e-10, so a very small
    // section still passes when its properties are in proportion to its area.
    if (std::all_of(v, v + 9, [](double x) { return x >= 1e-10; })) return;
    for (int i = 1; i < 9; ++i) {
        // a zero area makes every ratio fail: the first property is named
        if (!(v[i] / v[0] >= 1e-10)) {
            TEXT = names[i - 1];
            IERR = -1;
            return;
        }
    }
}

// Puts the centroid in S[0], S[1], measured from the left edge and underside of the bottom flange.
// If the top plate is hardly wider than the web, the section is an L and S[2], S[3] give the
// corner where the plate midlines meet; otherwise they repeat the centroid. For G = 1, 9, 1, 1,
// 12, 2, 2, 2 the areas are 20, 16 and 4, the centroid is (3, 4) and the corner (1, 1).
void LSECSC(const double* G, double* S, int /*LPU*/, int& /*IERR*/) {
    const double bB = G[0] + G[1], bT = G[2] + G[3], hw = G[4] - G[5] - G[7];
    const double Ab = bB * G[5], Aw = hw * G[6], At = bT * G[7];
    const double A = Ab + Aw + At;
    S[1] = G[5] / 2.0 + (Aw * (hw + G[5]) / 2.0 + At * (G[4] - G[7] / 2.0 - G[5] / 2.0)) / A;
    S[0] = (At * (bT / 2.0 + G[0] - G[2]) + Ab * bB / 2.0 + Aw * G[0]) / A;
    if (bT < 1.100000023841858 * G[6]) {
        S[3] = G[5] / 2.0;
        S[2] = G[0] > G[1] ? G[0] : G[6] / 2.0;
    } else {
        S[2] = S[0];
        S[3] = S[1];
    }
}

// Thin-plate torsion constant, length times thickness cubed over 3; the smaller side is taken as
// the thickness, so the argument order does not matter. A negative side contributes 0.
double PLTORS(double B, double T) {
    if (B < 0.0 || T < 0.0) return 0.0;
    const double lo = std::min(B, T);
    return std::max(B, T) * lo * lo * lo / 3.0;
}

namespace {

// First moment of a plate (centre c, extent w across the axis, d along the cut direction) about the
// axis at a: the two parts when the axis cuts the plate, else area times distance.
double plate_moment(double area, double centre, double lo, double hi, double width, double axis, bool cut) {
    // When cut, both sides of the axis count as positive: a plate from 0 to 2 of width 10 cut at
    // 0.5 gives 10 * (0.25 + 2.25) / 2 = 12.5, where area times distance would give only 10.
    if (cut) return width * ((axis - lo) * (axis - lo) + (hi - axis) * (hi - axis)) / 2.0;
    return area * std::abs(centre - axis);
}

} // namespace

// Needs the centroid in G[8], G[9], in the reference that LSECSC uses, and writes the axis
// rotation back to G[12]. P[2] and P[3] are principal stiffnesses, while P[12], P[13] and P[15]
// keep the values about the unrotated axes.
void CROUSI(double* G, double* P, int LPU, int& IERR) {
    const double bB = G[0] + G[1], bT = G[2] + G[3], hw = G[4] - G[5] - G[7];
    const double Ab = bB * G[5], Aw = hw * G[6], At = bT * G[7];
    const double A = Ab + Aw + At;
    if (bT > 1.100000023841858 * G[6]) {
        error_in(LPU, "CROUSI");
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "   Illegal Cross section                ");
        unit_write(LPU, "   Only L_section available             ");
        IERR = -1;
        return;
    }
    P[0] = A;
    P[1] = PLTORS(bB, G[5]) + PLTORS(hw, G[6]) + PLTORS(bT, G[7]);
    const double yc = G[8], zc = G[9];
    // dy runs from plate to centroid but dz from centroid to plate, so Iyz has the opposite sign
    // to the usual product of inertia, and the angle derived from it follows that sign.
    const double dy[3] = {yc - bB / 2.0, yc - G[0], yc - G[0] - (G[3] - G[2]) / 2.0};
    const double dz[3] = {G[5] / 2.0 - zc, G[5] + hw / 2.0 - zc, G[4] - G[7] / 2.0 - zc};
    const double a[3] = {Ab, Aw, At};
    constexpr double k12 = 0.08333333333333333;
    double Iy = (bB * std::pow(G[5], 3) + G[6] * std::pow(hw, 3) + bT * std::pow(G[7], 3)) * k12;
    double Iz = (G[5] * std::pow(bB, 3) + hw * std::pow(G[6], 3) + G[7] * std::pow(bT, 3)) * k12;
    double Iyz = 0.0;
    for (int i = 0; i < 3; ++i) {
        Iy += a[i] * dz[i] * dz[i];
        Iz += a[i] * dy[i] * dy[i];
        Iyz += a[i] * dy[i] * dz[i];
    }
    double th = 0.0;
    if (std::abs(Iyz) < 1e-30)
        th = 0.0;
    else if (std::abs(Iy - Iz) < 1e-30)
        th = Iyz > 0.0 ? 0.7854 : -0.7854;
    else
        th = 0.5 * std::atan2(2.0 * Iyz, Iy - Iz);
    // Equals (Iy - Iz) squared plus 4 Iyz squared, so only rounding can make it negative. For the
    // L section in LSECSC, Iy = 533.3, Iz = 333.3 and Iyz = 240 give a root of 520 and principal
    // values of 693.3 and 173.3.
    const double D = (Iy + Iz) * (Iy + Iz) - 4.0 * (Iy * Iz - Iyz * Iyz);
    if (D < 0.0) {
        error_in(LPU, "CROUSI");
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "   Attempt to take a root of            ");
        unit_write(LPU, "   a negative number       : " + ed::E(D, 12, 5));
        IERR = -1;
        return;
    }
    P[2] = (Iy + Iz + std::sqrt(D)) / 2.0;
    P[3] = (Iy + Iz - std::sqrt(D)) / 2.0;
    // -- plastic neutral axes: half the area below zp and left of yp --
    const double h2 = A / 2.0;
    double zp = 0.0;
    if (Ab >= h2)
        zp = h2 / bB;
    else if (Ab + Aw >= h2)
        zp = G[5] + (h2 - Ab) / G[6];
    else
        zp = G[4] - h2 / bT;
    // Flange area left of the web. Within the web's thickness the section is solid over the full
    // height G[4], which is why the middle case divides by it.
    const double Al = G[5] * (G[0] - G[6] / 2.0) + G[7] * (G[2] - G[6] / 2.0);
    double yp = 0.0;
    if (Al >= h2)
        yp = (h2 - G[7] * std::max(G[2] - G[0], 0.0)) / (G[5] + G[7]);
    else if (Al + G[4] * G[6] >= h2)
        yp = G[0] - G[6] / 2.0 + (h2 - Al) / G[4];
    else
        yp = bB - (h2 - G[7] * std::max(G[3] - G[1], 0.0)) / (G[5] + G[7]);
    // about z = zp: plates as horizontal strips of width bB, tw, bT
    const double zb0 = 0.0, zb1 = G[5], zw1 = G[5] + hw, zt1 = G[4];
    P[4] = plate_moment(Ab, G[5] / 2.0, zb0, zb1, bB, zp, zp < G[5]) +
           plate_moment(Aw, G[5] + hw / 2.0, zb1, zw1, G[6], zp, G[5] < zp && zp < G[4] - G[7]) +
           plate_moment(At, G[4] - G[7] / 2.0, zw1, zt1, bT, zp, G[4] - G[7] < zp && zp < G[4]);
    // about y = yp: the flanges are cut along their widths, the web across its thickness
    const double ytl = G[0] - G[2];
    P[5] = plate_moment(Ab, bB / 2.0, 0.0, bB, G[5], yp, 0.0 <= yp && yp <= bB) +
           plate_moment(Aw, G[0], G[0] - G[6] / 2.0, G[0] + G[6] / 2.0, hw, yp,
                        G[0] - G[6] / 2.0 < yp && yp < G[0] + G[6] / 2.0) +
           plate_moment(At, ytl + bT / 2.0, ytl, G[0] + G[3], G[7], yp, ytl < yp && yp < G[0] + G[3]);
    P[6] = Ab + At;
    P[7] = Aw;
    P[8] = 0.0;
    P[9] = yp;
    P[10] = zp;
    P[11] = -th;
    P[12] = Iy;
    P[13] = Iz;
    P[15] = Iyz;
    P[16] = 2.0 * (G[4] + G[0] + G[1] + G[2] + G[3] - G[6]);
    G[12] = -th;
}

// Word 0 holds the two counts, the next NPT words the point coordinates, and the last NSEG words a
// thickness with the end points coded as 1000 i + j. Points 3 and 12 become 3012, so a point
// number must stay below 1000 to decode. In MODE 2 the arrays must already have room for the
// stored counts.
void SecPtPk(double* W, double* XY, double* T, std::int32_t* IJ, int& NPT, int& NSEG, int MODE) {
    if (MODE == 1) {
        double a = NPT, b = NSEG;
        PK2REA(W[0], a, b, 1);
        for (int k = 0; k < NPT; ++k) PK2REA(W[1 + k], XY[2 * k], XY[2 * k + 1], 1);
        for (int s = 0; s < NSEG; ++s) {
            double c = 1000.0 * IJ[2 * s] + IJ[2 * s + 1];
            PK2REA(W[1 + NPT + s], T[s], c, 1);
        }
        return;
    }
    double a = 0.0, b = 0.0;
    PK2REA(W[0], a, b, 2);
    NPT = nint_code(a);
    NSEG = nint_code(b);
    for (int k = 0; k < NPT; ++k) PK2REA(W[1 + k], XY[2 * k], XY[2 * k + 1], 2);
    for (int s = 0; s < NSEG; ++s) {
        double c = 0.0;
        PK2REA(W[1 + NPT + s], T[s], c, 2);
        const int code = nint_code(c);
        IJ[2 * s] = code / 1000;
        IJ[2 * s + 1] = code % 1000;
    }
}

// The counts are unpacked first to size the arrays that SecPtPk fills. PTS receives y, z and area
// for each point and needs room for 3 * NP values per segment. A segment from (0, 0) to (4, 3) of
// thickness 0.1 with NP = 10 gives areas of 0.05, the first at (0.2, 0.15).
void SEGIPT(const double* W, int& NOUT, int NP, double* PTS) {
    double a = 0.0, b = 0.0, w0 = W[0];
    PK2REA(w0, a, b, 2);
    int npt = nint_code(a), nseg = nint_code(b);
    std::vector<double> xy(2 * static_cast<std::size_t>(std::max(npt, 0)) + 2), t(std::max(nseg, 0) + 1);
    std::vector<std::int32_t> ij(2 * static_cast<std::size_t>(std::max(nseg, 0)) + 2);
    SecPtPk(const_cast<double*>(W), xy.data(), t.data(), ij.data(), npt, nseg, 2);
    NOUT = 0;
    for (int s = 0; s < nseg; ++s) {
        const int i = ij[2 * s], j = ij[2 * s + 1];
        if (i < 1 || i > npt || j < 1 || j > npt) continue; // a segment naming no point has no area
        const double yi = xy[2 * (i - 1)], zi = xy[2 * (i - 1) + 1];
        const double dy = xy[2 * (j - 1)] - yi, dz = xy[2 * (j - 1) + 1] - zi;
        const double area = std::sqrt(dy * dy + dz * dz) * t[s] / NP;
        for (int k = 0; k < NP; ++k) {
            const double f = (k + 0.5) / NP; // the middle of each of the NP equal parts
            PTS[3 * NOUT] = yi + f * dy;
            PTS[3 * NOUT + 1] = zi + f * dz;
            PTS[3 * NOUT + 2] = area;
            ++NOUT;
        }
    }
}

// Sums ten points per segment about the origin of the stored coordinates, without a shift to the
// centroid. Treating each tenth as a point gives a straight segment 99 percent of its length-cubed
// term about its own middle, and the bending across the wall thickness is not counted.
void SEGCRO(const double* G, double* P, int /*LPU*/, int& /*IERR*/) {
    double a = 0.0, b = 0.0, w0 = G[0];
    PK2REA(w0, a, b, 2);
    const int nseg = std::max(nint_code(b), 0);
    std::vector<double> pts(3 * 10 * static_cast<std::size_t>(nseg) + 3);
    int nout = 0;
    SEGIPT(G, nout, 10, pts.data());
    double s[7] = {};
    for (int k = 0; k < nout; ++k) {
        const double y = pts[3 * k], z = pts[3 * k + 1], ar = pts[3 * k + 2];
        s[0] += ar;
        s[1] += ar * z * z;
        s[2] += ar * y * y;
        s[3] += ar * std::abs(y);
        s[4] += ar * std::abs(z);
    }
    P[0] = s[0];
    P[2] = s[1];
    P[3] = s[2];
    P[1] = std::min(P[2], P[3]) / 10.0;
    P[4] = s[3];
    P[5] = s[4];
    P[6] = P[7] = P[0] / 2.0;
    P[8] = std::min(P[4], P[5]) / 10.0;
}

} // namespace zerin
