#include "analysis/imperfections.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/constants.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "elements/framework/buckling.hpp"
#include "input/input_value_keys.hpp"
#include "platform/errors.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"
#include "workarray/work_checks.hpp"

namespace zerin {
namespace {

// Local y and z components of the global vector V under the axis matrix T (by columns, rows the
// local axes).
void local_yz(const double* T, const double* V, double& Y, double& Z) {
    Y = T[1] * V[0] + T[4] * V[1] + T[7] * V[2];
    Z = T[2] * V[0] + T[5] * V[1] + T[8] * V[2];
}

// Relative amplitude of one tube from column buckling curve CURVE; false (IERR set by the curve)
// for an unknown curve.
bool curve_amplitude(int CURVE, const double* RELPA_E, const double* TGEPA_G, int LPU, int& IERR, double& E) {
    const double L = RELPA_E[0], EMOD = RELPA_E[3], FY = RELPA_E[5];
    const double A = TGEPA_G[0], I = TGEPA_G[3], Z = TGEPA_G[5];
    int ierr = 0;
    const double chi = BUCCOD(CURVE, L, FY, EMOD, A, I, Z, LPU, ierr);
    if (ierr != 0) {
        IERR = -1;
        return false;
    }
    const double np = FY * A, ncr = kPi * kPi * EMOD * I / (L * L);
    E = std::max((1.0 / chi - 1.0) * (1.0 - chi * np / ncr) * (Z / A) / L, 0.0015);
    return true;
}

} // namespace

void IDFLOA(double* CLOADI, double* DLOADI, const int* MCOMB, int NLCOMB, int NNP, int NEL, int LOAD, int LPU,
            int& IERR) {
    (void)LPU;
    (void)IERR;
    const std::int64_t nc = 6LL * NNP, nd = 6LL * NEL;
    std::fill(CLOADI, CLOADI + nc, 0.0);
    std::fill(DLOADI, DLOADI + nd, 0.0);
    // load "0" names no load in either form (a combination 0 would read before the table)
    if (LOAD < 1) return;
    const auto add = [&](int c) {
        for (std::int64_t i = 0; i < nc; ++i) CLOADI[i] += CLOADI[nc * c + i];
        for (std::int64_t i = 0; i < nd; ++i) DLOADI[i] += DLOADI[nd * c + i];
    };
    if (NLCOMB < 1 || LOAD > NLCOMB) {
        add(LOAD);
        return;
    }
    for (int k = 0; k < 3; ++k) {
        const int c = MCOMB[4LL * (LOAD - 1) + k];
        if (c > 0) add(c);
    }
}

void INDEF1(double SIZIND, int INDPAT, int NNP, const ImperfectionElements& E, int* MELIMP,
            const double* CLOADI, const double* DLOADI, double* RINDEF, int LPU, int& IERR) {
    // The body reads the fields under their own short names.
    const int NEL = E.NEL, MXELRE = E.MXELRE, MXGEPR = E.MXGEPR;
    const int *MELTYP = E.MELTYP, *MELGEO = E.MELGEO, *MGETYP = E.MGETYP, *MELPAS = E.MELPAS,
              *MFRACT = E.MFRACT, *MELEX = E.MELEX;
    const double *RELPA = E.RELPA, *TGEPA = E.TGEPA, *TROT = E.TROT;
    // -- resultant of the reference load: nodal forces plus length times mean line load --
    double res[3] = {0.0, 0.0, 0.0};
    for (int n = 0; n < NNP; ++n)
        for (int k = 0; k < 3; ++k) res[k] += CLOADI[6LL * n + k];
    for (int e = 0; e < NEL; ++e) {
        const double L = RELPA[static_cast<std::int64_t>(MXELRE) * e];
        const double* q = DLOADI + 6LL * e;
        for (int k = 0; k < 3; ++k) res[k] += L * 0.5 * (q[k] + q[3 + k]);
    }
    const bool relative = SIZIND <= 0.5;
    const int curve = relative ? 0 : nint_code(SIZIND);
    // Direction kept when the resultant has no transverse part: local y until an element gives one
    // (an element before any other has nothing to keep).
    double dy = 1.0, dz = 0.0;
    for (int e = 0; e < NEL; ++e) {
        if (MELTYP[e] != kBeamType || MELEX[e] < 1 || MELIMP[e] >= 1 || MELPAS[e] >= 1 || MFRACT[e] != 0)
            continue;
        const int g = MELGEO[e];
        if (g < 1 || MGETYP[g - 1] != 1) continue;
        const double* T = TROT + 9LL * e;
        const double* relpa = RELPA + static_cast<std::int64_t>(MXELRE) * e;
        const double* tgepa = TGEPA + static_cast<std::int64_t>(MXGEPR) * (g - 1);
        // -- direction: the more loaded end of the element's own line load, else the resultant --
        double y1 = 0.0, z1 = 0.0, y2 = 0.0, z2 = 0.0;
        local_yz(T, DLOADI + 6LL * e, y1, z1);
        local_yz(T, DLOADI + 6LL * e + 3, y2, z2);
        const double a = std::hypot(y1, z1), b = std::hypot(y2, z2);
        int flag = 1; // 1: shape towards the load of end 1 (or the resultant), 2: of end 2
        if (a + b < 1e-10 || (INDPAT != 0 && INDPAT != 1)) {
            double ry = 0.0, rz = 0.0;
            local_yz(T, res, ry, rz);
            const double m = std::hypot(ry, rz);
            if (m >= 1e-10) dy = ry / m, dz = rz / m;
        } else if (b > a) {
            dy = y2 / b, dz = z2 / b;
            flag = 2;
        } else {
            dy = y1 / a, dz = z1 / a;
        }
        // -- relative amplitude --
        double amp = SIZIND;
        if (!relative && !curve_amplitude(curve, relpa, tgepa, LPU, IERR, amp)) return;
        // -- end rotations of the half sine --
        const double p = (flag == 1 ? 1.0 : -1.0) * amp * kPi;
        double* r = RINDEF + 12LL * e;
        std::fill(r, r + 12, 0.0);
        r[4] = -dz * p;
        r[5] = dy * p;
        r[10] = dz * p;
        r[11] = -dy * p;
        MELIMP[e] = -1;
    }
}

namespace {

// Automatic imperfections; a restart (RESTART) keeps the recalled element displacements and the
// increment blocks of CLOADI and DLOADI, which the reference load passes through.
void indef0(std::int32_t* IW, double* RW, bool RESTART, int& IERR) {
    const int LPU = LUNITS.LPU;
    std::string tag = "INDEF0  ";
    int e = 0;
    const auto failed = [&] {
        IERR = -200;
        ZERERR("INDEF0", -200, 0, 0, 0.0, 0.0, tag, 0, LPU);
    };
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int indpat = GTSTRU(mstru, key::IndefPat, LPU, e), indloa = GTSTRU(mstru, key::IndefLoa, LPU, e);
    const double sizind = GTTSTR(mstru, key::SizIndef, LPU, e);
    const int nnp = GTSTRU(mstru, key::NNP, LPU, e), nel = GTSTRU(mstru, key::NEL, LPU, e);
    const int mxelre = GTSTRU(mstru, key::MXELRE, LPU, e), mxgepr = GTSTRU(mstru, key::MXGEPR, LPU, e);
    if (e != 0) return failed();

    // -- reference load into the increment blocks (kept aside on a restart) --
    const auto cloadi = ar_ref<double>(IW, RW, "CLOADI"), dloadi = ar_ref<double>(IW, RW, "DLOADI");
    (void)cloadi(6LL * nnp), (void)dloadi(6LL * nel);
    std::vector<double> kept_c, kept_d;
    if (RESTART) {
        kept_c.assign(cloadi.data(), cloadi.data() + 6LL * nnp);
        kept_d.assign(dloadi.data(), dloadi.data() + 6LL * nel);
    }
    const auto restore = [&] {
        if (!RESTART) return;
        std::copy(kept_c.begin(), kept_c.end(), ar_ref<double>(IW, RW, "CLOADI").data());
        std::copy(kept_d.begin(), kept_d.end(), ar_ref<double>(IW, RW, "DLOADI").data());
    };
    IDFLOA(cloadi.data(), dloadi.data(), ar_opt<std::int32_t>(IW, RW, "MCOMB").data(), SIZCTL.NLCOMB, nnp,
           nel, indloa, LPU, e);
    if (e != 0) return failed();

    // -- imperfections --
    tag = "INDEF1  ";
    ARCHCK(IW, ar_opt<const std::int32_t>(IW, RW, "KEYRAF").data(), LPU, e);
    if (e != 0) return failed();
    const auto i = [&](const char* name) { return ar_ref<std::int32_t>(IW, RW, name).data(); };
    const auto r = [&](const char* name) { return ar_ref<double>(IW, RW, name).data(); };
    const ImperfectionElements elements{.NEL = nel,
                                        .MXELRE = mxelre,
                                        .MXGEPR = mxgepr,
                                        .MELTYP = i("MELTYP"),
                                        .MELGEO = i("MELGEO"),
                                        .MGETYP = i("MGETYP"),
                                        .MELPAS = i("MELPAS"),
                                        .MFRACT = i("MFRACT"),
                                        .RELPA = r("RELPA"),
                                        .TGEPA = r("TGEPA"),
                                        .MELEX = i("MELEX"),
                                        .TROT = r("TROT")};
    INDEF1(sizind, indpat, nnp, elements, i("MELIMP"), r("CLOADI"), r("DLOADI"), r("RINDEF"), LPU, e);
    restore();
    if (e != 0) return failed();
    if (RESTART) return; // the recalled displacements already hold the shape and what followed it

    // -- the element displacements start from the imperfection shape --
    const auto rindef = ar_ref<const double>(IW, RW, "RINDEF");
    const auto ul = ar_ref<double>(IW, RW, "UL");
    for (std::int64_t k = 1; k <= 12LL * nel; ++k) ul(k) = rindef(k);
}

} // namespace

void INDEF0(std::int32_t* IW, double* RW, int& IERR) {
    indef0(IW, RW, false, IERR);
}

void INDEF0_Restart(std::int32_t* IW, double* RW, int& IERR) {
    indef0(IW, RW, true, IERR);
}

void IMPLOA(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    const auto mimpct = ar_opt<std::int32_t>(IW, RW, "MIMPCT");
    if (!mimpct) return;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    int e = 0;
    const int nnp = GTSTRU(mstru, key::NNP, LPU, e), nel = GTSTRU(mstru, key::NEL, LPU, e);
    const int nldcs = GTSTRU(mstru, key::NLDCS, LPU, e);
    const int mxgepr = GTSTRU(mstru, key::MXGEPR, LPU, e), mxmapr = GTSTRU(mstru, key::MXMAPR, LPU, e);
    const int mxelre = GTSTRU(mstru, key::MXELRE, LPU, e);
    if (e != 0) {
        IERR = e;
        return;
    }
    for (int c = 1; c <= nldcs; ++c) {
        const int iel = mimpct(3LL * c + 1), ipos = mimpct(3LL * c + 2);
        if (iel < 1) continue;
        ZERIN_REQUIRE(iel <= nel, "impact record of load case " + std::to_string(c) + " names element " +
                                      std::to_string(iel) + " of " + std::to_string(nel));
        if (ipos != 1 && ipos != 2) {
            ZERERR("IMPLOA", -115, ipos, 0, 0.0, 0.0, " Impact specified at illegal position : IPOS = ", 0,
                   LPU);
            IERR = -115;
            return;
        }
        const auto timpct = ar_ref<double>(IW, RW, "TIMPCT");
        double* rec = timpct.at(7LL * c + 1); // words 1-7 of load case c
        // -- unit impact direction, in element axes --
        double* d = rec + 4;
        const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        double dy = 0.0, dz = 0.0;
        if (len > 0.0) {
            for (int k = 0; k < 3; ++k) d[k] /= len;
            local_yz(ar_ref<double>(IW, RW, "TROT").at(9LL * (iel - 1) + 1), d, dy, dz);
        }
        const double across = std::hypot(dy, dz);
        if (across < 1e-10) { // no direction, or one along the member: no lateral impact load
            ZERERR("IMPLOA", -111, c, 0, 0.0, 0.0, " Impact direction is along the member : ILDCS = ", 0,
                   LPU);
            IERR = -111;
            return;
        }
        // -- the angle of the struck side in the cross-section plane, 0 to 2 pi --
        double angle = std::atan2(dy, dz) + kPi;
        if (angle >= 2.0 * kPi) angle -= 2.0 * kPi;
        // -- initial impact load: the smaller of the local denting and the member bending estimate --
        const int g = ar_ref<std::int32_t>(IW, RW, "MELGEO")(iel);
        const int m = ar_ref<std::int32_t>(IW, RW, "MELMAT")(iel);
        ZERIN_REQUIRE(g >= 1 && m >= 1,
                      "impacted element " + std::to_string(iel) + " has no section or material");
        const auto tgepa = ar_ref<const double>(IW, RW, "TGEPA");
        const auto relpa = ar_ref<const double>(IW, RW, "RELPA");
        const std::int64_t pg = static_cast<std::int64_t>(mxgepr) * (g - 1);
        const std::int64_t pe = static_cast<std::int64_t>(mxelre) * (iel - 1);
        const double dm = tgepa(pg + 10), t = tgepa(pg + 11), mp_per_fy = tgepa(pg + 5);
        const double fy =
            ar_ref<const double>(IW, RW, "TMAPA")(static_cast<std::int64_t>(mxmapr) * (m - 1) + 3);
        const double L = std::max(relpa(pe + 1), relpa(pe + 14));
        const double dent = 0.25 * fy * t * t * std::sqrt((dm + t) / t);
        const double bend = 0.1 * 8.0 * fy * mp_per_fy / (2.0 * L);
        const double load = std::min(dent, bend) / across;
        rec[0] = load;
        rec[1] /= dm; // the extent is kept relative to the mean diameter
        rec[2] = angle;
        // -- the load on the struck end's node --
        const auto mpmnpc = ar_ref<const std::int32_t>(IW, RW, "MPMNPC");
        const int node = ar_ref<const std::int32_t>(IW, RW, "MNPC")(mpmnpc(iel) + ipos - 1);
        const auto cloadi = ar_ref<double>(IW, RW, "CLOADI");
        const std::int64_t pn = 6LL * nnp * c + 6LL * (node - 1);
        for (int k = 1; k <= 3; ++k) cloadi(pn + k) += load * d[k - 1];
    }
}

} // namespace zerin
