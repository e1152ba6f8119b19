/*
 * Finds how much the structure slows the current: a factor per beam in the hydrodynamic table, 1
 * meaning unblocked, and for some definitions a value for the whole structure. Beams start at 1,
 * then the CURRBLOC records are applied in order, a later one overwriting an earlier one, with a
 * constant, a profile over depth or a calculation from the members. The calculation projects the
 * members across the current, takes the outline area of each water layer, and turns drag over
 * outline into one factor for all layers or one per layer. These factors become a curve over depth
 * that is read at the middle of each beam. Levels in the calculation are relative to the surface
 * and negative below it.
 */
#include "records/current_blockage.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/geometry.hpp"
#include "common/lists.hpp"
#include "loads/hydro/hydro_tables.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "loads/sea/sea_level.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

constexpr int kLayers = 20;                  // layers of the water column
constexpr int kMaxProfile = 100;             // pairs of a blockage profile
constexpr double kTop = 100.0;               // level of the curve point above the surface
constexpr double kLeast = 0.699999988079071; // least accepted factor (0.7 in single precision)

// The lower bound lies just under 0.7, so a factor of 0.7 passes, while 0.65 and 1.02 are refused.
bool refused(double CJ) {
    return CJ > 1.0 || CJ < kLeast;
}

} // namespace

void Pro_CurrBlock(const RecordStore& RA, const HydroModel& E, int MXHYDP, double* TWLHYD,
                   std::int32_t* MSTRU, int LTO, int& IERR) {
    const RecordFault F{LTO, "*** ERROR IN Pro_CurrBlock***"};
    auto failed = [&] {
        F.error();
        IERR = -1;
    };
    auto record_fault = [&](std::string_view text, long long v) {
        F.error();
        F.starred("CURRBLOC");
        F.line(text, v);
        IERR = -1;
    };
    auto w = [&](int e, int k) -> double& {
        return TWLHYD[static_cast<std::int64_t>(e - 1) * MXHYDP + (k - 1)];
    };
    auto beam = [&](int e) { return E.MELTYP[e - 1] == kHydBeam; };
    int e = 0;
    const double surlev = GTTSTR(MSTRU, key::SurLev, LTO, e);
    // the current record keeps its direction in degrees
    const double dir = GTTSTR(MSTRU, key::CurrDir, LTO, e) * kRadPerDegPi7;
    const double zbot = GTTSTR(MSTRU, key::Z_botm, LTO, e);
    if (e != 0) return failed();
    for (int k = 1; k <= E.NEL; ++k)
        if (beam(k)) w(k, kHydBlockage) = 1.0;
    // -- the layer grid: layer 1 at the top --
    const double dz = (surlev - zbot) / kLayers;
    std::vector<double> levels(kLayers), thick(kLayers, dz);
    // Layer centres count downward from the surface: with SurLev 10 and the bottom at -30, dz is 2
    // and the centres are -1, -3 and so on to -39.
    for (int i = 0; i < kLayers; ++i) levels[i] = -(i + 0.5) * dz;
    // -- element end points relative to the surface, taken once --
    std::vector<double> ends(6 * static_cast<std::size_t>(E.NEL), 0.0);
    ElementCoordinates xyz(E);
    for (int k = 1; k <= E.NEL; ++k) {
        if (!xyz.get(k, LTO)) return failed();
        for (int i = 1; i <= 3; ++i) {
            ends[6 * (k - 1) + (i - 1)] = xyz.x(1, i);
            // An element with one node gets that node as both ends, so its middle level is the
            // level of the node.
            ends[6 * (k - 1) + 2 + i] = xyz.nodes() >= 2 ? xyz.x(2, i) : xyz.x(1, i);
        }
        ends[6 * (k - 1) + 2] -= surlev;
        ends[6 * (k - 1) + 5] -= surlev;
    }
    auto zm = [&](int k) { return (ends[6 * (k - 1) + 2] + ends[6 * (k - 1) + 5]) / 2.0; };
    // The cursor gets a flag of its own; a reading fault is asked for with ok() and reaches IERR
    // through failed().
    int cursor = 0;
    RecordCursor c(RA, "CURRBLOC", LTO, cursor);
    bool any = false;
    while (c.next()) {
        any = true;
        const int n = c.n();
        if (n < 2) return record_fault("   Too few parameters given      : ", n);
        const int def = c.integer(1);
        if (!c.ok()) return failed();
        if (def == 1) {
            for (int k = 1; k <= E.NEL; ++k)
                if (beam(k)) w(k, kHydBlockage) = c.real(2);
            PTTSTR(MSTRU, key::CURRBLOC, c.real(2), LTO, e);
        } else if (def == 3) {
            // The values after the definition number are pairs, and an odd last value is dropped:
            // n = 6 gives two pairs from values 2 to 5.
            const int np = (n - 1) / 2;
            if (np > kMaxProfile) return record_fault("   Actual Blockage Definition not implemented: ", def);
            // one pair has no slope: every element would get the no-value marker of the curve
            if (np < 2) return record_fault("   Too few parameters given      : ", n);
            std::vector<double> curve(2 * static_cast<std::size_t>(np)), work(curve.size());
            for (int j = 0; j < 2 * np; ++j) curve[j] = c.real(2 + j);
            REVCOL(curve.data(), work.data(), 2, np);
            for (int k = 1; k <= E.NEL; ++k) w(k, kHydBlockage) = CRVINT(zm(k), curve.data(), np);
        } else if (def == 2) {
            const int a = c.integer(2), b = n >= 3 ? c.integer(3) : 1, cc = n >= 4 ? c.integer(4) : 0;
            if (!c.ok()) return failed();
            // Method 2 is one factor for all layers, method 3 one factor per layer. The record (2,
            // 1) falls back on b = 1 and gives method 2; (2, 1, 2) gives method 3.
            const int method = a == 1 && b == 1 ? 2 : a == 1 && b == 2 && cc != 1 ? 3 : 0;
            if (method == 0) {
                F.error();
                F.starred("CURRBLOC");
                F.text("   Actual API Combination not implemented");
                IERR = -1;
                return;
            }
            // the layers need a water column
            if (!(dz > 0.0)) {
                F.error();
                F.starred("CURRBLOC");
                F.text("   No water column between Z_Botm and SurLev: " + ed::F(surlev - zbot, 12, 3));
                IERR = -1;
                return;
            }
            // -- the beams with their ends, radii and drag coefficients --
            std::vector<int> members;
            // These lists run in step with members, which leads from position m back to the
            // element that receives the factor.
            std::vector<double> mends, radii, cds;
            for (int k = 1; k <= E.NEL; ++k) {
                if (!beam(k)) continue;
                members.push_back(k);
                mends.insert(mends.end(), ends.begin() + 6 * (k - 1), ends.begin() + 6 * k);
                radii.push_back(w(k, kHydDiameter) / 2.0);
                cds.push_back(w(k, kHydCd));
            }
            const int nmem = static_cast<int>(members.size());
            std::vector<double> factors(kLayers);
            int nerr = 0;
            CurrBlk_Calc(nmem, mends.data(), radii.data(), cds.data(), dir, method, kLayers, levels.data(),
                         thick.data(), factors.data(), LTO, nerr);
            // One refused layer is enough to stop here, before any beam takes a factor from this
            // record.
            if (nerr != 0) return failed();
            // -- the factors as a curve of the layer centres, ascending, held above the surface --
            std::vector<double> curve;
            for (int i = kLayers - 1; i >= 0; --i) {
                curve.push_back(levels[i]);
                curve.push_back(factors[i]);
            }
            curve.push_back(kTop);
            curve.push_back(factors[0]);
            // The value for the structure is the mean weighted by beam length: factors 0.8 and 0.9
            // on lengths 10 and 30 give 35 / 40 = 0.875.
            double sum = 0.0, total = 0.0;
            for (int m = 0; m < nmem; ++m) {
                const int k = members[m];
                const double f = CRVINT(zm(k), curve.data(), kLayers + 1);
                w(k, kHydBlockage) = f;
                const double length = DISTPP(&mends[6 * m], &mends[6 * m + 3]);
                sum += f * length;
                total += length;
            }
            // a model without beam length keeps the unblocked current
            PTTSTR(MSTRU, key::CURRBLOC, total > 0.0 ? sum / total : 1.0, LTO, e);
        } else {
            return record_fault("   Actual Blockage Definition not implemented: ", def);
        }
    }
    if (!any) PTTSTR(MSTRU, key::CURRBLOC, 1.0, LTO, e);
    if (e != 0) failed();
}

void CurrBlk_Calc(int NMEM, const double* ENDS, const double* RADII, const double* CDS, double DIR,
                  int METHOD, int NLEV, const double* LEVELS, const double* THICK, double* FACTORS, int LTO,
                  int& IERR) {
    IERR = 0;
    const double cx = std::cos(DIR), cy = std::sin(DIR);
    const double bottom = LEVELS[NLEV - 1] - THICK[NLEV - 1] / 2.0;
    std::vector<double> proj(NMEM, 0.0), za(NMEM), zb(NMEM), areas(NLEV);
    for (int m = 0; m < NMEM; ++m) {
        const double* p = ENDS + 6 * m;
        za[m] = p[2];
        zb[m] = p[5];
        const double length = DISTPP(p, p + 3);
        // Members without length, which would divide by zero below, and members wholly above the
        // surface or below the grid keep a projected area of 0 and so add no drag.
        if (length <= 0.0 || (za[m] >= 0.0 && zb[m] >= 0.0) || (za[m] < bottom && zb[m] < bottom)) continue;
        const double along = ((p[3] - p[0]) * cx + (p[4] - p[1]) * cy) / length;
        // The root is the sine of the angle between member and current. With radius 0.5 and length
        // 10 a vertical member gives 10, one lying along the current 0. The max keeps rounding of
        // the cosine past 1 from giving a negative root.
        proj[m] = 2.0 * RADII[m] * length * std::sqrt(std::max(0.0, 1.0 - along * along));
    }
    double asum = 0.0;
    int err = 0; // an outline of the levels: CurrBlk_Outline never fails
    CurrBlk_Outline(NMEM, ENDS, RADII, DIR, NLEV, LEVELS, THICK, asum, areas.data(), err);
    int nerr = 0;
    if (METHOD == 2)
        CurrBlk_Uniform(NMEM, CDS, NLEV, proj.data(), asum, FACTORS, nerr, LTO);
    else
        CurrBlk_Layers(NMEM, CDS, NLEV, LEVELS, THICK, za.data(), zb.data(), proj.data(), areas.data(),
                       FACTORS, nerr, LTO);
    IERR = nerr;
}

// The area of a layer is the distance between the outermost member edges at its centre times its
// thickness, so gaps between members count. Two vertical legs 20 apart across the current, with
// radius 0.5, give a width of 21 and, for a thickness of 2, an area of 42.
void CurrBlk_Outline(int NMEM, const double* ENDS, const double* RADII, double DIR, int NLEV,
                     const double* LEVELS, const double* THICK, double& ASUM, double* AREAS, int& ERR) {
    ERR = 0;
    ASUM = 0.0;
    for (int i = 0; i < NLEV; ++i) {
        const double c = LEVELS[i];
        double pmax = 0.0, pmin = 0.0;
        int k = 0;
        for (int m = 0; m < NMEM; ++m) {
            const double* p = ENDS + 6 * m;
            // The upper end belongs to a member and the lower end does not, so of two members
            // stacked at this level only one is taken. A horizontal member never matches, which
            // keeps Z2 - Z1 from being zero in CurrBlk_Width.
            if ((p[2] < c && c <= p[5]) || (p[5] < c && c <= p[2]))
                CurrBlk_Width(p[0], p[3], p[1], p[4], p[2], p[5], RADII[m], DIR, c, pmax, pmin, ++k);
        }
        AREAS[i] = k > 0 ? (pmax - pmin) * THICK[i] : 0.0;
        ASUM += AREAS[i];
    }
}

void CurrBlk_Width(double X1, double X2, double Y1, double Y2, double Z1, double Z2, double R, double DIR,
                   double LEVEL, double& PMAX, double& PMIN, int K) {
    const double t = (LEVEL - Z1) / (Z2 - Z1);
    const double x = X1 + t * (X2 - X1), y = Y1 + t * (Y2 - Y1);
    const double c = std::cos(DIR), s = std::sin(DIR);
    // Position across the current, at the crossing point and at end 1; for direction 0 it is
    // simply y.
    const double p = y * c - x * s, p1 = Y1 * c - X1 * s;
    // cos(arctan((p - p1)/(LEVEL - Z1))), 1 where the member crosses at its own end
    const double dp = p - p1, dh = LEVEL - Z1, hyp = std::hypot(dp, dh);
    // A member leaning 3 sideways over a height of 4 gives 4 / 5 = 0.8, so a radius of 0.5 puts
    // the edges 0.4 to either side of p.
    const double cos_theta = hyp > 0.0 ? std::fabs(dh) / hyp : 1.0;
    const double hi = p + R * cos_theta, lo = p - R * cos_theta;
    // The first member found in a layer starts the extremes and later ones widen them; starting
    // from 0 would stretch the outline to the origin.
    PMAX = K == 1 ? hi : std::max(PMAX, hi);
    PMIN = K == 1 ? lo : std::min(PMIN, lo);
}

void CurrBlk_Uniform(int NMEM, const double* CDS, int NLEV, const double* PROJ, double ASUM, double* FACTORS,
                     int& NERR, int LTO) {
    double s = 0.0;
    for (int m = 0; m < NMEM; ++m) s += PROJ[m] * CDS[m];
    // a structure without outline blocks nothing
    const double cj = ASUM > 0.0 ? 1.0 / (1.0 + s / (4.0 * ASUM)) : 1.0;
    std::fill(FACTORS, FACTORS + NLEV, cj);
    if (refused(cj)) {
        unit_write(LTO, " Error: CJ = " + ed::list(cj));
        ++NERR;
    }
}

void CurrBlk_Layers(int NMEM, const double* CDS, int NLEV, const double* LEVELS, const double* THICK,
                    const double* ZA, const double* ZB, const double* PROJ, const double* AREAS,
                    double* FACTORS, int& NERR, int LTO) {
    const double bottom = LEVELS[NLEV - 1] - THICK[NLEV - 1] / 2.0;
    for (int i = 0; i < NLEV; ++i) {
        const double top = LEVELS[i] + THICK[i] / 2.0, bot = LEVELS[i] - THICK[i] / 2.0;
        double s = 0.0;
        for (int m = 0; m < NMEM; ++m) {
            if ((ZA[m] > top && ZB[m] > top) || (ZA[m] < bot && ZB[m] < bot)) continue;
            const double zhi = std::max(ZA[m], ZB[m]), zlo = std::min(ZA[m], ZB[m]);
            const double a = std::min(zhi, 0.0), b = std::max(zlo, bottom);
            // Share of the member's projected area that falls in this layer, by height within the
            // water column. A member from the surface down to -10 gives a layer 2 thick the share
            // 0.2; one without height there counts in full, as the division would be by zero.
            const double f = a == b ? 1.0 : (std::min(zhi, top) - std::max(zlo, bot)) / (a - b);
            s += CDS[m] * PROJ[m] * f;
        }
        // a layer that no member crosses has no outline: nothing to block there
        FACTORS[i] = AREAS[i] > 0.0 ? 1.0 / (1.0 + s / (4.0 * AREAS[i])) : 1.0;
        // The loop goes on after a refused layer, so the listing shows each of them before the
        // caller stops.
        if (refused(FACTORS[i])) {
            unit_write(LTO, " Error z = " + ed::list(LEVELS[i]));
            unit_write(LTO, " : CJ = " + ed::list(FACTORS[i]));
            ++NERR;
        }
    }
}

} // namespace zerin
