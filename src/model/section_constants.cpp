/*
 * Turns a section's dimension row G into its row P of constants. The dispatcher picks a routine by
 * section type and leaves the reporting of bad dimensions to it. The I/H routine classes the
 * profile as equal- or unequal-flanged, derives areas, centroid, inertias and first moments, and
 * writes P only after its last check, so a refused profile leaves P as it was.
 */
#include "model/section_constants.hpp"

#include <cmath>
#include <string>

#include "model/cross_sections.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

void GEO2CR(double* G, double* P, int ITYPE, int LPU, int& IERR) {
    // ICROSS sets its flag to -1 outright; given the caller's IERR it would wipe a count such as
    // -3, which here becomes -4.
    int ierr = 0;
    switch (ITYPE) {
    case 1:
        TUBCRO(G, P, LPU, ierr);
        break;
    case 2:
        ICROSS(G, P, LPU, ierr);
        break;
    case 3:
        BOXCRO(G, P, LPU, ierr);
        break;
    case 5:
        CROUSI(G, P, LPU, ierr);
        break;
    case 6:
        GENCRO(G, P, LPU, ierr);
        break;
    case 9:
        SEGCRO(G, P, LPU, ierr);
        break;
    case 13:
        SOLCRO(G, P, LPU, ierr);
        break;
    case 14:
        Comp_StoGeo(G, P, LPU, ierr);
        break;
    default:
        return;
    }
    if (ierr != 0) {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN GEO2CR ***");
        IERR -= 1;
    }
}

void ICROSS(const double* G, double* P, int LPU, int& IERR) {
    const double HZ = G[0], TY = G[1], BT = G[2], TT = G[3];
    double BB = G[4], TB = G[5];
    const double SFY = G[6] < 0.01 ? 1.0 : G[6];
    const double SFZ = G[7] < 0.01 ? 1.0 : G[7];
    bool ok = true;
    const double hw = HZ - TT - TB;
    // Widths 200 and 197 pass, as 3/397 is under 0.01; otherwise flange areas may differ by 1% of
    // the total area.
    const bool symmetric = std::abs(BB - BT) / (BB + BT) <= 0.01 ||
                           std::abs(BB * TB - BT * TT) / (BB * TB + BT * TT + hw * TY) <= 0.01;
    if (symmetric) {
        // the top flange stands in for a missing bottom flange in every constant, areas included
        if (BB <= 0.0) BB = BT;
        if (TB <= 0.0) TB = TT;
        ok = TT > 0.0 && BT > 0.0 && hw > 0.0 && TY > 0.0;
    } else {
        ok = TB > 0.0 && BB > 0.0 && hw > 0.0 && TY > 0.0;
    }
    // Taken again since TB may just have been filled in: HZ 300, TT 10, TB 0 give hw 290 but hwe
    // 280.
    const double hwe = HZ - TT - TB;
    const double Ab = BB * TB, At = BT * TT, Aw = hwe * TY;
    const double A = Aw + At + Ab;
    // Centroid offset from mid-web, positive towards the top flange: web 200 x 10, At 2000, Ab
    // 1000, flanges 10 thick give 210 * 1000 / 10000 = 21.
    const double e = ok ? ((hwe + TT) * At - (hwe + TB) * Ab) / (2.0 * A) : 0.0;
    if (ok && std::abs(e) > hwe / 2.0) ok = false;
    const double db = TB / 2.0 + hwe / 2.0 + e, dt = TT / 2.0 + hwe / 2.0 - e;
    const double Iy = (hwe * hwe * hwe * TY + BB * TB * TB * TB + BT * TT * TT * TT) / 12.0 + At * dt * dt +
                      Aw * e * e + Ab * db * db;
    const double Iz = (TT * BT * BT * BT + TB * BB * BB * BB + hwe * TY * TY * TY) / 12.0;
    const double Qz = (TT * BT * BT + TB * BB * BB + hwe * TY * TY) / 8.0;
    const double Qy = ((hwe / 2.0 - e) * (hwe / 2.0 - e) * TY / 2.0 + At * dt + Ab * db +
                       (hwe / 2.0 + e) * (hwe / 2.0 + e) * TY / 2.0) /
                      2.0;
    if (ok && !(std::abs(Qz) >= 1e-20 && std::abs(Qy) >= 1e-20)) ok = false;
    if (!ok) {
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, " * ERROR   IN ROUTINE ICROSS - INCORRECT GEOMETRY DATA");
        std::string line = "    CDT = ";
        for (int i = 0; i < 15; ++i) line += ed::F(G[i], 10, 3);
        unit_write(LPU, line);
        IERR = -1;
        return;
    }
    const double kIt = static_cast<double>(static_cast<float>(1.3 / 3.0));
    P[0] = A;
    P[1] = kIt * (BT * TT * TT * TT + hwe * TY * TY * TY + BB * TB * TB * TB);
    P[2] = Iy;
    P[3] = Iz;
    if (symmetric) {
        P[4] = Ab * db + At * dt + TY * (hwe * hwe / 4.0 + e * e);
    } else {
        // Height of the equal-area axis above the web's lower end, held within the web. The
        // profile with e = 21 gives 150: 1000 + 150 * 10 is half of A = 5000.
        const double sp = std::min(std::max((1.0 - (Ab - At) / Aw) * hwe / 2.0, 0.0), hwe);
        const double xi = sp / hwe;
        P[4] = hwe * (Ab * xi + At * (1.0 - xi) + Aw / 2.0 * (1.0 - xi) * (1.0 - xi) + Aw / 2.0 * xi * xi);
        // Set for unequal flanges only; otherwise the caller's value stays.
        P[14] = -1.0;
    }
    P[5] = (hwe * TY * TY + TT * BT * BT + TB * BB * BB) / 4.0;
    P[6] = (TT + TB) * Iz / Qz * SFY;
    P[7] = TY * Iy / Qy * SFZ;
    P[8] = Aw;
    P[9] = 2.0 * (BB + BT + HZ - TY);
    P[10] = hwe;
    P[11] = Aw;
    P[12] = At;
    P[13] = (1.0 - (Ab - At) / A) * hwe / 2.0;
    P[15] = G[9];
    P[16] = G[10];
}

} // namespace zerin
