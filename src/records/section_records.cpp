/*
 * Fills the section tables of the model phase: the rows of general sections are re-laid, TZYB gets
 * its factors from type defaults and then from GBOUND records, and WINDPAR records are copied into
 * WINPAR. Section i starts at word (i - 1) * width + 1 of its table, and the record readers turn
 * an external number into i with LOCINT on MEXGEO. Defaults must be in place before GBOUND is
 * read, because a record may replace only some of them. Both readers stop at the first bad record,
 * and what earlier records stored stays in the tables. The adapters at the end take arrays and
 * sizes from the ModelPhase.
 */
#include "records/section_records.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/control_blocks.hpp"
#include "common/lists.hpp"
#include "input/input_value_keys.hpp"
#include "model/surface_geometry.hpp"
#include "model/zef_structure.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"

namespace zerin {
namespace {

constexpr int kGbound = 39; // fixed slot of GBOUND in the record identifier table

// Items 2, 3, 5, 6 of a TZYB column: the two (yield ratio, bounding extension) pairs.
struct Factors {
    double y1, e1, y2, e2;
};

// The defaults of a section type under the one-surface switch.
Factors type_defaults(int type, int ISURF1) {
    // Under the one-surface switch types 1 to 5 get ratio 1 in both pairs; any other type still
    // falls through to the default branch with ratios of 0.
    if (type >= 1 && type <= 5 && ISURF1 == 1) return {1.0, 1.0, 1.0, 1.0};
    switch (type) {
    case 1:
        return {0.79, 1.0, 0.6, 1.0};
    case 2:
        return {0.87, 1.0, 0.6, 1.0};
    case 3:
    case 5:
        return {0.83, 1.0, 0.6, 1.0};
    case 4:
        // The zero first ratio makes item 1 of the column 0 as well, which is how PROGE2 later
        // recognises a general section that no GBOUND record has set.
        return {0.0, 1.0, 0.6, 1.0};
    default:
        return {0.0, 1.0, 0.0, 1.0};
    }
}

// Items 1 and 4 are derived, so a column must be changed through here to keep them in step with
// the pairs. Both extensions must be nonzero: the defaults use 1.0, and PROGE2 checks the values
// it reads.
void store(double* col, const Factors& f) {
    col[1] = f.y1;
    col[2] = f.e1;
    col[4] = f.y2;
    col[5] = f.e2;
    col[0] = f.y1 / f.e1;
    col[3] = f.y2 / f.e2;
}

} // namespace

// Not repeatable: a second run would shift the words of a row again, since word 5 takes word 7
// each time.
void Geo_Reorder(int NGE, int MXGEPR, Ref1<const std::int32_t> MGETYP, Ref1<double> TCRGEO) {
    ZERIN_REQUIRE(MXGEPR >= 10, "general section needs 10 words a row");
    for (int i = 1; i <= NGE; ++i)
        if (MGETYP(i) == 4)
            general_section_layout(TCRGEO.at((static_cast<std::int64_t>(i - 1) * MXGEPR) + 1));
}

void ZYBDEF(int FIRST, int LAST, Ref1<const std::int32_t> MGETYP, int MXZYB, Ref1<double> TZYB,
            Ref1<const double>, int, int ISURF1) {
    ZERIN_REQUIRE(MXZYB >= 6, "TZYB needs 6 reals a section");
    for (int i = FIRST; i <= LAST; ++i)
        store(TZYB.at((static_cast<std::int64_t>(i - 1) * MXZYB) + 1), type_defaults(MGETYP(i), ISURF1));
}

void PROGE2(const RecordStore& S, int NGE, int ISURF1, Ref1<const std::int32_t> MEXGEO,
            Ref1<const std::int32_t> MGETYP, int MXZYB, Ref1<double> TZYB, int LPU, int& IERR) {
    ZYBDEF(1, NGE, MGETYP, MXZYB, TZYB, Ref1<const double>(), 0, ISURF1);
    auto column = [&](int i) { return TZYB.at((static_cast<std::int64_t>(i - 1) * MXZYB) + 1); };
    RecordCursor c(S, kGbound, LPU, IERR);
    // The record count is limited too: once NGE records are read, further ones are ignored.
    for (int k = 1; k <= NGE && c.next(); ++k) {
        const int ID = c.integer(1);
        if (!c.ok()) return;
        const int g = ID >= 1 ? LOCINT(ID, MEXGEO, NGE) : 0;
        if (g < 1 || g > NGE) {
            blank_lines(LPU, 2);
            unit_write(LPU, "***ERROR   IN ROUTINE PROGE2 during read of GBOUND.");
            unit_write(LPU, "   Illegal Geometry number specified : " + ed::I(ID, 10));
            IERR = -1;
            return;
        }
        // The number is checked before this point, so a bad one is a fault even here. The first
        // good record gives the warning once and ends the reading, leaving the defaults and IERR
        // as they are.
        if (ISURF1 == 1) {
            blank_lines(LPU, 2);
            unit_write(LPU, " * WARNING IN ROUTINE PROGE2 - INPUT CARD 'GBOUND'");
            unit_write(LPU, "   IS ONLY RELEVANT IF ELASTO-PLASTIC TRANSITION IS");
            unit_write(LPU, "   PERFORMED");
            break;
        }
        double* col = column(g);
        // Starting from the stored column lets a short record keep the rest. For a type 1 section,
        // values 0.7 and 1.2 after the number give the pairs (0.7, 1.2) and (0.6, 1.0), so item 1
        // becomes 0.7 / 1.2 = 0.583.
        Factors f{col[1], col[2], col[4], col[5]};
        double* given[4] = {&f.y1, &f.e1, &f.y2, &f.e2};
        for (int v = 2; v <= std::min(c.n(), 5); ++v) *given[v - 2] = c.real(v);
        // Written as a negated condition so that a NaN is refused too. A general section starts
        // with y1 = 0, so its record must give at least value 2 to pass.
        if (!(f.y1 > 0.0 && f.y1 <= f.e1 && f.y2 > 0.0 && f.y2 <= f.e2)) {
            blank_lines(LPU, 2);
            unit_write(LPU, " * ERROR   IN ROUTINE PROGE2 - RATIO OF YIELD AND ");
            unit_write(LPU, "   BOUNDING SURFACE EXTENSION PARAMETER IS OUT OF ");
            unit_write(LPU,
                       "   RANGE: Z-yield =" + ed::F(f.y1, 10, 4) + " FOR GEOMETRY NUMBER" + ed::I(ID, 10));
            IERR = -1;
            return;
        }
        store(col, f);
    }
    if (ISURF1 != 0) return;
    // The single-precision constants are widened, so y is about 0.80000001 and not the double 0.8;
    // writing 0.8 here would change results slightly.
    const double y = static_cast<double>(0.8f), z = static_cast<double>(0.6f);
    for (int i = 1; i <= NGE; ++i) {
        double* col = column(i);
        // An accepted record has y1 above 0, so a zero quotient means the type default is still
        // there.
        if (MGETYP(i) != 4 || std::abs(col[0]) >= 1e-20) continue;
        blank_lines(LPU, 1);
        unit_write(LPU, " * Warning. GBOUND input not specified");
        unit_write(LPU, " for General Beam:" + ed::I(MEXGEO(i), 10));
        unit_write(LPU, " Default used");
        const double d[6] = {y, y, 1.0, z, z, 1.0};
        std::copy(d, d + 6, col);
    }
}

void PROWIP(const RecordStore& S, int NGE, int MXWIPR, Ref1<const std::int32_t> MEXGEO, Ref1<double> WINPAR,
            int LPU, int& IERR) {
    std::fill(WINPAR.at(1), WINPAR.at((static_cast<std::int64_t>(NGE) * MXWIPR) + 1), 0.0);
    ZefRecords r(S, "PROWIP", LPU, IERR);
    if (!r.kind("WINDPAR")) return;
    while (r.next()) {
        // Conversion faults show up as a change of IERR, so the value on entry to the record is
        // kept for comparison.
        const int start = IERR;
        const int n = r.n();
        const int ID = r.iv(1);
        if (IERR != start) return (void)r.fail_line();
        const std::string geo = "   For geometry ID               : " + ZefRecords::num(ID);
        if (n < 8) return (void)r.fail({"   Too few parameters given      : " + ZefRecords::num(n), geo});
        if (n > MXWIPR + 1)
            return (void)r.fail({"   Too many parameters given     : " + ZefRecords::num(n), geo});
        const int g = ID >= 1 ? LOCINT(ID, MEXGEO, NGE) : 0;
        if (g < 1 || g > NGE)
            return (void)r.fail({"   Illegal geometry ID number    : " + ZefRecords::num(ID)});
        const int kind = r.iv(2);
        const int points = r.iv(5) + r.iv(6) + r.iv(7) + r.iv(8);
        if (IERR != start) return (void)r.fail_line();
        // After the 8 head values come two reals per point: counts 3, 0, 2 and 0 make 5 points and
        // need n = 18. Kinds outside 0 to 10 are stored without this check.
        if (kind >= 0 && kind <= 10 && 2LL * points != n - 8)
            return (void)r.fail({"   Number of Points Specified inconsistent",
                                 "   with number of data given              ",
                                 "   Occured for  geometry number  : " + ZefRecords::num(ID)});
        double* col = WINPAR.at((static_cast<std::int64_t>(g - 1) * MXWIPR) + 1);
        // The column is not cleared again here, so a second, shorter record for the same section
        // leaves the tail of the first.
        for (int v = 2; v <= n; ++v) col[v - 2] = r.v(v);
    }
}

namespace {

void a_Geo_Reorder(ModelPhase& M) {
    Geo_Reorder(M.NGEINP, MAXDIM.MXGEPR, M.ints("MGETYP"), M.reals("TCRGEO"));
}

void a_PROGE2(ModelPhase& M) {
    PROGE2(M.store(), M.NGEINP, SIZCTL.ISURF1, M.ints("MEXGEO"), M.ints("MGETYP"), MAXDIM.MXZYB,
           M.reals("TZYB"), M.LPU, M.IERR);
}

void a_ZefSu2Ge(ModelPhase& M) {
    ZefSu2Ge(M.geti(key::NGE), MAXDIM.MXGEPR, M.ints("MEXGEO"), M.ints("MGETYP"), M.reals("TCRGEO"),
             M.ints("MSUTYP"), M.reals("TSUGEO"), MAXDIM.MXZYB, M.reals("TZYB"), M.reals("TGEPA"), 1, M.LPU,
             M.IERR);
}

void a_PROWIP(ModelPhase& M) {
    PROWIP(M.store(), M.geti(key::NGE), M.geti(key::MXWIPR), M.ints("MEXGEO"), M.reals("WINPAR"), M.LPU,
           M.IERR);
}

} // namespace

std::vector<InpproService> section_record_routines() {
    return {
        {"Geo_Reorder", a_Geo_Reorder}, {"PROGE2", a_PROGE2}, {"ZefSu2Ge", a_ZefSu2Ge}, {"PROWIP", a_PROWIP}};
}

} // namespace zerin
