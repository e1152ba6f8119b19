/*
 * Fills the tables that make material properties vary with temperature or time, from input records
 * and six built-in curves. Temperature curves lie one per row in TMPDEP with their IDs in MEXDEP:
 * PRODEP stores the user's curves in the first NDEPCY rows, DEFTDP puts the built-in ones behind
 * them, and PROTDP writes row numbers, not IDs, into the materials' items in MATDEP. PRIDEP lists
 * the curves given by points. Pro_TimDepMat works apart from these and puts history indices into
 * the material rows of TMAPA. A faulty record ends its routine at once with IERR = -1, so the
 * tables may then be partly filled.
 */
#include "records/material_dependencies.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "common/control_blocks.hpp"
#include "common/lists.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

// The routine's error line, the read-error header with the keyword in double quotes, one detail line.
void dependency_fault(int LPU, std::string_view NAME, std::string_view KEY, std::string_view TEXT, int V,
                      int& IERR) {
    error_in(LPU, NAME);
    quoted_read_error(LPU, KEY, {value_line(TEXT, V)});
    IERR = -1;
}

// One curve point: temperature t and factor f, stored as neighbouring words of a TMPDEP row. The
// constants below are initialised in the order they are defined, so the shared steel curve has to
// stay ahead of the table that copies it.
struct Point {
    double t, f;
};

// Steel items 2 and 3 share one curve.
const std::vector<Point> kSteelItems2And3 = {{0, 1},       {400, 1},      {500, 0.78},  {600, 0.47},
                                             {700, 0.23},  {800, 0.11},   {900, 0.06},  {1000, 0.04},
                                             {1100, 0.02}, {1200, 0.005}, {2000, 0.001}};

// The built-in curves: steel items 1 to 3, then aluminium items 1 to 3.
const std::vector<Point> kBuiltIn[6] = {
    {{0, 1},
     {100, 1},
     {200, 0.9},
     {300, 0.8},
     {400, 0.7},
     {500, 0.6},
     {600, 0.31},
     {700, 0.13},
     {800, 0.09},
     {900, 0.0675},
     {1000, 0.045},
     {1100, 0.0225},
     {1200, 0.005},
     {2000, 0.001}},
    kSteelItems2And3,
    kSteelItems2And3,
    {{0, 1},
     {20, 1},
     {50, 0.99},
     {100, 0.97},
     {150, 0.93},
     {200, 0.86},
     {250, 0.78},
     {300, 0.68},
     {350, 0.54},
     {400, 0.48},
     {550, 0.005},
     {1000, 0.001}},
    {{0, 1},
     {20, 1},
     {100, 1},
     {150, 0.92},
     {200, 0.79},
     {250, 0.62},
     {300, 0.32},
     {350, 0.1},
     {550, 0.005},
     {1000, 0.001}},
    {{0, 1},
     {20, 1},
     {100, 1},
     {150, 0.96},
     {200, 0.82},
     {250, 0.68},
     {300, 0.48},
     {350, 0.23},
     {550, 0.005},
     {1000, 0.001}},
};

} // namespace

// Each record becomes one row: word 1 is the function type (0 for a curve given by points), word 2
// the number of points or parameters, and the values follow from word 3. TEMPDEPY records fill the
// first rows and TDEPFUNC records continue behind them, with one set of IDs for both. Reading
// stops once NDEPCY rows are filled.
void PRODEP(const RecordStore& S, int NDEPCY, int MXDPPR, Ref1<std::int32_t> MEXDEP, Ref1<double> TMPDEP,
            int LPU, int& IERR) {
    std::fill(MEXDEP.at(1), MEXDEP.at((std::max(NDEPCY, 0)) + 1), 0);
    if (NDEPCY < 1) return;
    const int start = IERR;
    int r = 0; // rows filled
    auto store = [&](RecordCursor& c, std::string_view KEY, bool FUNC) {
        const int n = c.n();
        const int id = c.integer(1), type = FUNC ? c.integer(2) : 0;
        if (IERR != start) {
            IERR = -1;
            return false;
        }
        // User IDs start at 1, because 0 marks an unused entry of MEXDEP and negative numbers
        // belong to the built-in curves.
        if (id < 1 || (FUNC && type < 1))
            return dependency_fault(LPU, "PRODEP", KEY, "   Illegal external temp-depend data no  : ", id,
                                    IERR),
                   false;
        // Only the r rows filled so far are searched; at(r + 1) is the end of that range and
        // therefore also the result for an ID not yet used.
        if (std::find(MEXDEP.at(1), MEXDEP.at(r + 1), id) != MEXDEP.at(r + 1))
            return dependency_fault(LPU, "PRODEP", KEY, "   Temp dependency doubly defined        : ", id,
                                    IERR),
                   false;
        ++r;
        MEXDEP(r) = id;
        double* row = table_row(TMPDEP, MXDPPR, r);
        std::fill(row, row + MXDPPR, 0.0);
        if (FUNC) {
            // the values fill the row from word 3: more would run into the next curve's row
            const int v = n - 2;
            if (v + 2 > MXDPPR)
                return dependency_fault(LPU, "PRODEP", KEY,
                                        "   No of points exceeds limit. Limit is  : ", MXDPPR - 2, IERR),
                       false;
            row[0] = type;
            row[1] = v;
            for (int i = 3; i <= n; ++i) row[i - 1] = c.real(i);
        } else {
            // Value 1 is the ID and the rest are pairs of temperature and factor; a last value
            // without a partner is dropped. Seven values give k = 3 and fill words 3 to 8, and
            // eight values give the same.
            const int k = (n - 1) / 2;
            if (k > (MXDPPR - 2) / 2)
                return dependency_fault(LPU, "PRODEP", KEY,
                                        "   No of points exceeds limit. Limit is  : ", (MXDPPR - 2) / 2,
                                        IERR),
                       false;
            row[1] = k;
            for (int i = 1; i <= 2 * k; ++i) row[i + 1] = c.real(i + 1);
        }
        return true;
    };
    RecordCursor t(S, "TEMPDEPY", LPU, IERR);
    while (r < NDEPCY && t.next())
        if (!store(t, "TEMPDEPY", false)) return;
    RecordCursor f(S, "TDEPFUNC", LPU, IERR);
    while (r < NDEPCY && f.next())
        if (!store(f, "TDEPFUNC", true)) return;
}

// Writes the built-in curves behind the user's, so both arrays need NDEPCY + 6 rows. They are
// curves given by points, with word 1 at 0, and their IDs -1 to -6 cannot meet a user ID, which
// PRODEP holds at 1 or more. The longest has 14 points, so MXDPPR must be at least 2 + 28 = 30.
void DEFTDP(int NDEPCY, int MXDPPR, Ref1<double> TMPDEP, Ref1<std::int32_t> MEXDEP) {
    for (int j = 0; j < 6; ++j) {
        const std::vector<Point>& pts = kBuiltIn[j];
        ZERIN_REQUIRE(2 + 2 * static_cast<int>(pts.size()) <= MXDPPR,
                      "curve rows too short for the built-in curves");
        double* row = table_row(TMPDEP, MXDPPR, NDEPCY + j + 1);
        std::fill(row, row + MXDPPR, 0.0);
        row[1] = static_cast<double>(pts.size());
        for (std::size_t p = 0; p < pts.size(); ++p) row[2 + 2 * p] = pts[p].t, row[3 + 2 * p] = pts[p].f;
        MEXDEP(NDEPCY + j + 1) = -(j + 1);
    }
}

// The order of the steps sets the precedence: first a default set for all materials, then sets for
// listed materials, then single user curves, each overwriting what came before. PRODEP must have
// filled MEXDEP already, because the user curves are looked up there. Items that no record touches
// stay 0.
void PROTDP(const RecordStore& S, int NMA, int MXTHPR, int MXDPPR, int NDEPCY, Ref1<double> TMPDEP,
            Ref1<std::int32_t> MATDEP, Ref1<std::int32_t> MEXDEP, Ref1<const std::int32_t> MEXMAT,
            Ref1<std::int32_t> MSCRA, int LPU, int& IERR) {
    DEFTDP(NDEPCY, MXDPPR, TMPDEP, MEXDEP);
    std::fill(MATDEP.at(1), MATDEP.at((static_cast<std::int64_t>(MXTHPR) * NMA) + 1), 0);
    const int start = IERR;
    auto bad = [&](std::string_view KEY, std::string_view TEXT, int V) {
        dependency_fault(LPU, "PROTDP", KEY, TEXT, V, IERR);
        return false;
    };
    auto bad_line = [&](std::string_view KEY, std::string_view LINE) {
        error_in(LPU, "PROTDP");
        quoted_read_error(LPU, KEY, {std::string(LINE)});
        IERR = -1;
        return false;
    };
    // the set's three curves for material M
    auto assign = [&](int M, bool STEEL) {
        std::int32_t* items = table_row(MATDEP, MXTHPR, M);
        // Steel takes the first three built-in rows and aluminium the next three: with NDEPCY = 5
        // a steel material gets rows 6, 7 and 8, an aluminium one 9, 10 and 11.
        for (int i = 0; i < 3; ++i) items[i] = NDEPCY + (STEEL ? 1 : 4) + i;
    };
    constexpr std::string_view kSets[2] = {"STEELTDE", "ALUMTDEP"};
    // the set number of the record: 1 when it has none, 0 taken as 1
    auto set_number = [&](RecordCursor& c, int& SET) {
        SET = c.n() == 0 ? 1 : c.integer(1);
        if (SET == 0) SET = 1;
        if (IERR != start) return IERR = -1, false;
        if (SET != 1) return bad_line(c.keyword(), "   Illegal curve-set no. specified !");
        return true;
    };
    // global sets
    int global = 0;
    for (std::string_view key : kSets) {
        RecordCursor c(S, key, LPU, IERR);
        while (c.next()) {
            // A record with at most a set number is a default for all materials; longer ones name
            // their materials and are handled in the next pass, so they win wherever they stand in
            // the input.
            if (c.n() > 1) continue;
            int set = 0;
            if (!set_number(c, set)) return;
            // The counter runs across both keywords, so one steel default together with one
            // aluminium default is refused too.
            if (++global > 1) return (void)bad_line(key, "   Multiple definition of default curve-set !");
            for (int m = 1; m <= NMA; ++m) assign(m, key == kSets[0]);
        }
    }
    // listed materials
    std::fill(MSCRA.at(1), MSCRA.at(NMA + 1), 0);
    for (std::string_view key : kSets) {
        RecordCursor c(S, key, LPU, IERR);
        while (c.next()) {
            const int n = c.n();
            if (n < 2) continue;
            if (n - 1 > NMA) return (void)bad(key, "   Too many materials specified          : ", n - 1);
            int set = 0;
            if (!set_number(c, set)) return;
            for (int j = 2; j <= n; ++j) {
                const int mat = c.integer(j);
                if (IERR != start) return (void)(IERR = -1);
                const int m = find_external(mat, MEXMAT, NMA);
                if (m == 0) return (void)bad(key, "   Nonexsisting external material number  : ", mat);
                // The marks in MSCRA cover both keywords and repeats within one record, so a
                // second mention is an error and not a silent override. They are cleared again
                // before the user curves, which may replace a set but only once per material.
                if (MSCRA(m) != 0) return (void)bad(key, "   Multiple curve-set defined for mat.no. : ", mat);
                MSCRA(m) = 1;
                assign(m, key == kSets[0]);
            }
        }
    }
    // user curves, which may override a set
    std::fill(MSCRA.at(1), MSCRA.at(NMA + 1), 0);
    RecordCursor c(S, "USERTDEP", LPU, IERR);
    while (c.next()) {
        const int n = c.n();
        if (n < 3) return (void)bad("USERTDEP", "   Too few parameters given              : ", n);
        // Curves beyond the MXTHPR items of a material are ignored without a message.
        const int count = std::min(n - 1, MXTHPR);
        const int mat = c.integer(1);
        if (IERR != start) return (void)(IERR = -1);
        const int m = find_external(mat, MEXMAT, NMA);
        if (m != 0 && MSCRA(m) != 0)
            return (void)bad("USERTDEP", "   Multiple curve-set defined for mat.no. : ", mat);
        if (m == 0) return (void)bad("USERTDEP", "   Nonexsisting external material number  : ", mat);
        MSCRA(m) = 1;
        std::int32_t* items = table_row(MATDEP, MXTHPR, m);
        for (int j = 1; j <= count; ++j) {
            const int curve = c.integer(j + 1);
            if (IERR != start) return (void)(IERR = -1);
            // A positive value is a curve ID, looked up among the first NDEPCY entries only, so
            // the built-in curves cannot be named here. A negative value clears the item, and 0
            // keeps what a set has given it.
            if (curve > 0) {
                const int k = find_external(curve, MEXDEP, NDEPCY);
                if (k == 0)
                    return (void)bad("USERTDEP", "   Reference to nonexisting depend no     : ", curve);
                items[j - 1] = k;
            } else if (curve < 0) {
                items[j - 1] = 0;
            }
        }
        // two curves: the second serves item 3 as well; a second value of 0 leaves items 2 and 3
        if (count == 2 && MXTHPR >= 3 && c.integer(3) != 0) items[2] = items[1];
    }
}

// Lists the curves in the order KTHPOS gives, which need not be that of the rows; a position of 0
// is taken as a failure and ends the listing.
void PRIDEP(int NCURV, int MXDPPR, Ref1<const std::int32_t> MEXDEP, Ref1<const double> TMPDEP, int LPU,
            int& IERR) {
    if (NCURV < 1) return;
    unit_write(LPU, "");
    unit_write(LPU, "");
    unit_write(LPU, "     -----     T E M P.   D E P E N D E N C Y   P A R A M E T E R S    -----");
    for (int k = 1; k <= NCURV; ++k) {
        const int pos = KTHPOS(view_head(MEXDEP, NCURV), NCURV, k);
        if (pos == 0) {
            error_in(LPU, "PRIDEP");
            IERR = -1;
            return;
        }
        const double* row = table_row(TMPDEP, MXDPPR, pos);
        // Rows with a function type hold parameters and not pairs, so they cannot be printed as
        // points.
        if (nint_code(row[0]) > 0) continue;
        const int points = nint_code(row[1]);
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "               Temp_dep    Number of ");
        unit_write(LPU, "                  no        points   ");
        unit_write(LPU, "");
        unit_write(LPU, "           " + ed::I(MEXDEP(pos), 10) + ed::I(points, 10));
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "                 Temp       Factor   ");
        unit_write(LPU, "");
        // The second condition keeps the last pair inside the row whatever number word 2 holds:
        // with MXDPPR = 30 the last p is 14, which prints words 29 and 30.
        for (int p = 1; p <= points && 2 * p + 2 <= MXDPPR; ++p)
            unit_write(LPU, "           " + ed::F(row[2 * p], 12, 3) + ed::F(row[2 * p + 1], 12, 3));
    }
}

// First resets words 2 to 5 of the type 2 materials, so that one no record names is left with
// history index 0, then applies the TIMDEPMA records in input order. A record gives a history ID
// and a list of materials, or has the force-dependent form. Naming a material twice is no error:
// the later history index replaces the earlier one.
void Pro_TimDepMat(const RecordStore& S, int NMA, Ref1<const std::int32_t> MATYP,
                   Ref1<const std::int32_t> MEXMAT, Ref1<double> TMAPA, int MXMAPR,
                   Ref1<const std::int32_t> MELEX, int NEL, int NTHIST, Ref1<const std::int32_t> MEXHST,
                   int LPU, int& IERR) {
    for (int m = 1; m <= NMA; ++m) {
        if (MATYP(m) != 2) continue;
        double* row = table_row(TMAPA, MXMAPR, m);
        row[1] = 0.0, row[2] = 1.0, row[3] = 0.0, row[4] = 0.0;
    }
    const int start = IERR;
    auto bad = [&](std::string_view TEXT, int V) {
        dependency_fault(LPU, "Pro_TimDepMat", "TIMDEPMA", TEXT, V, IERR);
    };
    RecordCursor c(S, "TIMDEPMA", LPU, IERR);
    while (c.next()) {
        const int n = c.n();
        const int hist = c.integer(1);
        // The force-dependent form has exactly six values with -987 in third place: history,
        // material, marker, element, a number k and a real value. Any other six values are a
        // history with five materials.
        const bool forced = n == 6 && c.integer(3) == -987;
        if (IERR != start) return (void)(IERR = -1);
        // the limit counts the materials of a list: the force-dependent form names one material
        if (!forced && n - 1 > NMA) return bad("   Too many materials specified          : ", n - 1);
        if (hist < 1) return bad("   Illegal external History  ID          : ", hist);
        const int h = find_external(hist, MEXHST, NTHIST);
        if (h == 0) return bad("   Nonexsisting external History  ID     : ", hist);
        if (forced) {
            const int mat = c.integer(2), el = c.integer(4), k = c.integer(5);
            if (IERR != start) return (void)(IERR = -1);
            const int m = find_external(mat, MEXMAT, NMA);
            if (m == 0) return bad("   Nonexsisting Material                 : ", mat);
            const int e = find_external(el, MELEX, NEL);
            if (e == 0) return bad("   Nonexsisting Element                  : ", el);
            if (MATYP(m) != 2) return bad("   Wrong material type for Fric. Mat ID  : ", mat);
            double* row = table_row(TMAPA, MXMAPR, m);
            row[1] = h;
            // The internal element number and k share one word: element 12 with k = 2 gives 122.
            // The two can be told apart again only while k lies between 0 and 9.
            row[3] = 10.0 * e + k;
            row[4] = c.real(6);
            unit_write(LUNITS.LTO, "");
            unit_write(LUNITS.LTO, " P_d Curve with ID:" + ed::I(mat, 9) +
                                       " is dependent on forces in elememt" + ed::I(el, 9));
            unit_write(LUNITS.LTO, "");
            continue;
        }
        for (int j = 2; j <= n; ++j) {
            const int mat = c.integer(j);
            if (IERR != start) return (void)(IERR = -1);
            if (mat < 1) return bad("   Illegal external Material ID          : ", mat);
            const int m = find_external(mat, MEXMAT, NMA);
            if (m == 0) return bad("   Nonexsisting Material                 : ", mat);
            double* row = table_row(TMAPA, MXMAPR, m);
            if (MATYP(m) == 2) {
                row[1] = h;
            } else if (MATYP(m) == 3) {
                // A type 3 material keeps no history of its own: the first six words of its row
                // are read as internal material numbers, and the index goes into word 2 of those
                // rows. With 4, 0, 5, 0, 0, 0 materials 4 and 5 receive it, and the zeros are
                // passed over.
                for (int i = 0; i < 6; ++i) {
                    const int q = nint_code(row[i]);
                    if (q >= 1 && q <= NMA) table_row(TMAPA, MXMAPR, q)[1] = h;
                }
            } else {
                return bad("   Time Dependency not available for     : ", mat);
            }
        }
    }
}

// -- the model phase's adapters --

namespace {

void a_PRODEP(ModelPhase& M) {
    const int ndepcy = SIZCTL.NDEPCY;
    PRODEP(M.store(), ndepcy, MAXDIM.MXDPPR, M.ints("MEXDEP"), M.reals("TMPDEP"), M.LPU, M.IERR);
}

// NMAINP is the material count for MATDEP, MEXMAT and the marks in MSCRA alike, so all three need
// room for that many materials.
void a_PROTDP(ModelPhase& M) {
    PROTDP(M.store(), M.NMAINP, MAXDIM.MXTHPR, MAXDIM.MXDPPR, SIZCTL.NDEPCY, M.reals("TMPDEP"),
           M.ints("MATDEP"), M.ints("MEXDEP"), M.ints("MEXMAT"), M.ints("MSCRA"), M.LPU, M.IERR);
}

// MEXHST may be absent. The history count is then passed as 0, whatever MAXDIM holds, so that the
// ID search does not read an array that is not there.
void a_Pro_TimDepMat(ModelPhase& M) {
    const Ref1<std::int32_t> mexhst = ar_opt<std::int32_t>(M.IW, M.RW, "MEXHST");
    const int nthist = mexhst ? MAXDIM.NTHIST : 0;
    Pro_TimDepMat(M.store(), M.NMAINP, M.ints("MATYP"), M.ints("MEXMAT"), M.reals("TMAPA"), MAXDIM.MXMAPR,
                  M.ints("MELEX"), M.geti(key::NEL), nthist, mexhst, M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> material_dependency_routines() {
    return {{"PRODEP", a_PRODEP}, {"PROTDP", a_PROTDP}, {"Pro_TimDepMat", a_Pro_TimDepMat}};
}

} // namespace zerin
