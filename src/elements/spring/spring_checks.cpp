/*
 * Screens the curve materials, builds the hardening records of soil springs behind their points,
 * and finds springs without capacity. All routines work in place on the material columns of TMAPA,
 * where a curve holds its count, its (force, deformation) pairs and then its record. Spr2SoilAll
 * relies on the count and the point order that Spring_Check tests, because SPREOR splits the
 * branches by position. Spring_is_ZeroCap reads through the record position that Spr2SoilAll
 * stores, so it needs that conversion done first.
 */
#include "elements/spring/spring_checks.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/element_words.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "elements/spring/spring_curves.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// The error block of a curve that Spring_Check refuses: the curve, the point, what is wrong (two
// lines) and a sketch of a correctly numbered curve.
void curve_block(int LPU, int matno, int point, const std::string& what1, const std::string& what2) {
    const std::string lines[] = {
        "    Illegal definition of P-d curve",
        "    for material ID : " + ed::I(matno, 8),
        "    Point number    : " + ed::I(point, 8),
        what1,
        what2,
        "",
        "    A curve is numbered from its most negative Delta upward:",
        "",
        "                         P",
        "                         |                 7       8",
        "                         |         5   6",
        "                         |     4",
        "    ---------------------0-------------------------- Delta",
        "                   3     |",
        "             2           |",
        "       1                 |",
        "",
        " NOTE !",
        " Values outside the defined curve are Extrapolated!",
    };
    unit_write(LPU, "*** ERROR IN Spring_Check ***");
    for (const std::string& l : lines) unit_write(LPU, "  " + l);
}

} // namespace

int Spr2SoilAll(int FIRST, int LAST, const std::int32_t* MATYP, double* TMAPA, int MXMAPR, int LPU) {
    constexpr int kCurveType = 2; // material type of a curve
    for (int m = FIRST; m <= LAST; ++m) {
        if (MATYP[m - 1] != kCurveType) continue;
        double* w = TMAPA + std::int64_t{MXMAPR} * (m - 1);
        const int n = nint_code(w[curve_word::kPointCount]);
        // Word number counted from 1: three points fill words 9 to 14, so the record starts at
        // word 15. In a column of 50 words that leaves 50 - 15 + 1 = 36 for it. The position is
        // stored before the conversion, so a material whose record fails has it too.
        const int behind = curve_word::kPoints + 1 + 2 * n;
        w[curve_word::kBehind] = behind;
        int e = 0;
        Spr2Soil(n, w + curve_word::kPoints, w + behind - 1, MXMAPR - behind + 1, LPU, e);
        if (e != 0) return m;
    }
    return 0;
}

double CRVMIN(const double* REC) {
    const int n = nint_code(REC[curve_word::kPointCount]);
    const double* points = REC + curve_word::kPoints;
    // Starting from 0 gives 0 for an empty curve and for one with positive forces only.
    double small = 0.0;
    for (int i = 0; i < n; ++i) small = std::min(small, points[2 * i]);
    return small;
}

// IERR is written only when a curve is refused; otherwise it keeps the value the caller passed in.
void Spring_Check(int NMA, const std::int32_t* MATYP, const double* TMAPA, int MXMAPR,
                  const std::int32_t* MEXMAT, int LPU, int& IERR) {
    std::vector<double> d;
    std::vector<int> idx;
    for (int m = 1; m <= NMA; ++m) {
        if (MATYP[m - 1] != 2) continue;
        const double* rec = table_row(TMAPA, MXMAPR, m);
        const int n = std::max(nint_code(rec[curve_word::kPointCount]), 0);
        // A count that the column cannot hold (a material given by type code) would read the next
        // material's words as points.
        const int room = std::max((MXMAPR - curve_word::kPoints) / 2, 0);
        // With 8 words ahead of the pairs, a column of 50 words has room for (50 - 8) / 2 = 21
        // points.
        if (n > room) {
            curve_block(LPU, MEXMAT[m - 1], n, "    More points than the material column holds:",
                        "    Max number of points : " + ed::I(room, 8));
            IERR = -1;
            return;
        }
        d.resize(static_cast<std::size_t>(n));
        const double* points = rec + curve_word::kPoints;
        for (int i = 0; i < n; ++i) d[static_cast<std::size_t>(i)] = points[2 * i + 1];
        // -- equal neighbours --
        for (int i = 2; i <= n; ++i) {
            const double di = d[static_cast<std::size_t>(i - 1)];
            // Compares neighbours only; equal values further apart, as in 1, 2, 1, are left to the
            // order test below.
            if (std::fabs(di - d[static_cast<std::size_t>(i - 2)]) < 1e-30) {
                curve_block(LPU, MEXMAT[m - 1], i, "    Two identical \"Delta\"  values detected:",
                            "    Delta Value : " + ed::E(di, 12, 5));
                IERR = -1;
                return;
            }
        }
        // -- ascending order --
        idx.assign(static_cast<std::size_t>(n), 0);
        if (n > 0) ORDIDX(d.data(), idx.data(), n, n, -1);
        // Sorting must leave each point in its place. Deformations -2, 1, 0 sort as points 1, 3,
        // 2, so point 2 is reported.
        for (int i = 1; i <= n; ++i)
            if (idx[static_cast<std::size_t>(i - 1)] != i) {
                curve_block(LPU, MEXMAT[m - 1], i, "    The \"Delta\"-values must be defined",
                            "    from the very negative side.");
                IERR = -1;
                return;
            }
        // A curve whose points all sit at the origin gives no stiffness to build a table from.
        if (std::none_of(d.begin(), d.end(), [](double v) { return std::fabs(v) > 1e-30; })) {
            // A curve with no points ends here too, since none_of holds for an empty range. The
            // point number printed is the count.
            curve_block(LPU, MEXMAT[m - 1], n, "    No point off the origin is defined:",
                        "    at least one \"Delta\" value must differ from 0.");
            IERR = -1;
            return;
        }
    }
}

void Spr2Soil(int N, const double* CURVE, double* SOIL, int NAVAIL, int LPU, int& IERR) {
    std::vector<double> table(static_cast<std::size_t>(spring_table_size(std::max(N, 0))));
    int nneg = 0, npos = 0, e = 0;
    // The last row of each branch is SPREOR's extension point, so npos is at least 1 and the
    // curve's own points are rows 1 to npos - 1. A curve without positive deformations gets its
    // one positive row mirrored from the negative side, and its record then has a stiffness but no
    // pairs.
    SPREOR(N, nneg, npos, CURVE, table.data(), LPU, e);
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN Spr2Soil ***");
        IERR = -1;
        return;
    }
    // An upper bound, tested before SOIL is touched: three points give npos = 4 and need = 10,
    // while Ke, M and three pairs fill 8 words.
    const int need = 2 * npos + 2;
    if (need > NAVAIL) {
        unit_write(LPU, "*** ERROR IN Spr2Soil ***");
        unit_write(LPU, "   Reqired soil data space     : " + ed::I(need, 10));
        unit_write(LPU, "   Max available     space     : " + ed::I(NAVAIL, 10));
        IERR = -1;
        return;
    }
    auto dpos = [&](int j) { return table[static_cast<std::size_t>(4 * (j - 1) + 2)]; };
    auto ppos = [&](int j) { return table[static_cast<std::size_t>(4 * (j - 1) + 3)]; };
    const double d1 = dpos(1);
    // The floor keeps Ke above zero, since the loop below divides by it.
    const double ke = d1 <= 1e-20 ? 1e-20 : std::max(ppos(1) / d1, 1e-20);
    SOIL[0] = ke;
    int kept = 0, dropped = 0;
    for (int j = 1; j <= npos - 1; ++j) {
        // Plastic part of the deformation, the total less the elastic part. For (force,
        // deformation) points (10, 1) and (15, 2), Ke is 10 and the pairs are (0, 10) and (0.5,
        // 15). A second point (30, 2) would give -1 and be dropped. The measure is the elastic
        // line through the origin, not the slope of the previous segment. The first point lies on
        // that line and is kept regardless.
        const double upl = dpos(j) - ppos(j) / ke;
        if (j > 1 && upl < 1e-20) {
            dropped = j;
            continue;
        }
        // Indexed by kept rather than j, so that a dropped point leaves no gap between the pairs.
        SOIL[2 + 2 * kept] = upl;
        SOIL[3 + 2 * kept] = ppos(j);
        ++kept;
    }
    SOIL[1] = kept;
    // Dropping points is a warning only and leaves IERR alone; dropped names the last point
    // removed.
    if (dropped == 0) return;
    std::vector<std::string> lines = {
        "*** Warning from Spr2Soil ***",
        "   Illegal Shaped P_d Curve for Soil.   ",
        "   Straight Line or Increasing Slope    ",
        "   through DataPoint no : " + ed::I(dropped, 10),
        "   Elastic Stiffness                  : " + ed::E(ke, 12, 4, 0, 1),
        "   Print of Points in 1st  quadrant:   ",
        "   Illegal point(s) removed. Analysis Continue.",
    };
    // Lists the branch as it was given, removed points included, force before deformation.
    for (int j = 1; j <= npos - 1; ++j)
        lines.push_back(ed::E(ppos(j), 12, 4, 0, 1) + ed::E(dpos(j), 12, 4, 0, 1));
    for (int unit : {LPU, static_cast<int>(LUNITS.LTO)})
        for (const std::string& l : lines) unit_write(unit, l);
}

void Spring_rm_ZeroCap(int MAT, const std::int32_t* MATYP, double* TMAPA, int MXMAPR, int LPU, int& IERR) {
    if (MATYP[MAT - 1] != 3) return;
    double* ref = TMAPA + static_cast<std::int64_t>(MAT - 1) * MXMAPR;
    for (int k = 1; k <= 6; ++k) {
        const int m = nint_code(ref[spring_word::curve_of(k)]);
        if (m <= 0) continue;
        // References cleared for earlier degrees of freedom stay cleared when this error returns.
        if (MATYP[m - 1] != 2) {
            unit_write(LPU, "*** ERROR IN Spring_rm_ZeroCap ***");
            IERR = -1;
            return;
        }
        const double* rec = table_row(TMAPA, MXMAPR, m);
        // Magnitudes are added so that equal capacities of opposite sign do not cancel; a curve
        // with capacity on one side only keeps its reference.
        if (std::fabs(CRVMAX(rec)) + std::fabs(CRVMIN(rec)) >= 1e-12) continue;
        unit_write(LUNITS.LTO,
                   " Clearing reference for ima,jma,idof:" + ed::I(MAT, 5) + ed::I(m, 5) + ed::I(k, 5));
        // SPRFOR takes a zero reference as a degree of freedom without a curve and gives it no
        // force.
        ref[spring_word::curve_of(k)] = 0.0;
    }
}

// No material types are passed in, so the caller must make sure that MAT is a formulation-1
// spring.
bool Spring_is_ZeroCap(int MAT, const double* TMAPA, int MXMAPR) {
    const double* spring = table_row(TMAPA, MXMAPR, MAT);
    for (int g = 1; g <= 2; ++g) {
        const int m = nint_code(spring[spring_word::curve_of(g)]);
        if (m <= 0) continue;
        const double* comp = table_row(TMAPA, MXMAPR, m);
        const double* hard = comp + (nint_code(comp[curve_word::kBehind]) - 1); // its hardening record
        if (std::fabs(hard[hardening_word::force_of(1)]) < 1e-20) return true;
    }
    return false;
}

} // namespace zerin
