#include "foundation/pile_records.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/number_index.hpp"
#include "common/value_ranges.hpp"
#include "foundation/pile_discretisation.hpp"
#include "foundation/pile_model.hpp"
#include "foundation/soil_conversion.hpp"
#include "foundation/soil_layers.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"

namespace zerin {
namespace {

constexpr double kFill = 9.9e36;   // SOILDA words beyond a soil's values: the end of its layer table
constexpr int kGroupRowsUsed = 20; // pile-group parameter rows of a soil

// Layer rows of the soil column SOIL (soil ID ID) that do not meet: the generation takes each layer
// down to the top of the next row, so a gap is filled with the upper layer's soil and an overlap is cut
// from it. Each pair gets a warning on the listing and the screen; the soil is kept as given.
void layer_joins(int ID, const double* SOIL, int MXSOIL, int LPU) {
    const int width = nint_code(SOIL[1]) == 1 ? 5 : 3, rows = PILNPT(SOIL, MXSOIL);
    // The rows are measured upwards from the soil surface (the mudline, 0): a first row that starts
    // below it leaves the pile free over the gap, as when the rows were written as elevations.
    if (rows >= 1 && SOIL[6] < -1e-6 * std::max(1.0, std::fabs(SOIL[6]))) {
        const std::string lines[] = {
            "*** WARNING FROM PROPIL ***",
            "   SOILCHAR" + ed::I(ID, 8) + ": layer row   1 starts below the mudline",
            "   Mudline        :" + ed::F(0.0, 12, 3) + "    Top of row   1 :" + ed::F(SOIL[6], 12, 3),
            "   Gap     :" + ed::F(-SOIL[6], 12, 3) +
                "   no soil between the mudline and the top of row   1"};
        listing_and_screen(LPU, lines);
    }
    for (int r = 1; r < rows; ++r) {
        const double bottom = SOIL[6 + width * (r - 1) + 1], top = SOIL[6 + width * r];
        const double d = bottom - top; // > 0: a gap below row r, < 0: an overlap
        if (std::fabs(d) <= 1e-6 * std::max({1.0, std::fabs(top), std::fabs(bottom)})) continue;
        const std::string rows_rr = "row" + ed::I(r, 4) + " and row" + ed::I(r + 1, 4);
        const std::string lines[] = {
            "*** WARNING FROM PROPIL ***",
            "   SOILCHAR" + ed::I(ID, 8) + ": layer " + rows_rr + (d > 0.0 ? " leave a gap" : " overlap"),
            "   Bottom of row" + ed::I(r, 4) + " :" + ed::F(bottom, 12, 3) + "    Top of row" +
                ed::I(r + 1, 4) + " :" + ed::F(top, 12, 3),
            (d > 0.0 ? "   Gap     :" : "   Overlap :") + ed::F(std::fabs(d), 12, 3) + "   the layer of row" +
                ed::I(r, 4) + (d > 0.0 ? " is taken down to" : " ends at") + " the top of row" +
                ed::I(r + 1, 4)};
        listing_and_screen(LPU, lines);
    }
}

// A read error of PROPIL: its error line, the record's identifier line, the detail lines and the
// record's file and line (the record at IPOS; 0: the one a cursor of KEYWORD stands on).
void read_fault(int LPU, std::string_view KEYWORD, std::initializer_list<std::string> DETAILS, int& IERR,
                int IPOS = 0) {
    error_in(LPU, "PROPIL");
    read_error(LPU, KEYWORD, DETAILS, IPOS);
    IERR = -1;
}

// PROPIL's error line alone (a value that was no integer has been named by the cursor).
void bare_fault(int LPU, int& IERR) {
    error_in(LPU, "PROPIL");
    IERR = -1;
}

// Whole groups of four after the two leading values of a table record of N values.
int whole_groups(int N) {
    return N >= 2 ? (N - 2) / 4 : 0;
}

// Copies the N values of the record into the column (MX words, zeros beyond N).
void copy_record(RecordCursor& c, int N, double* COL, int MX) {
    ZERIN_REQUIRE(N <= MX, "a pile record longer than the counting pass found");
    for (int k = 1; k <= MX; ++k) COL[k - 1] = k <= N ? c.real(k) : 0.0;
}

struct Reader {
    const RecordStore& S;
    PileModel& P;
    int LPU;
    int& IERR;
    std::vector<int> geo_ids, dt_ids, sd_ids, soil_ids, pile_ids;

    int at = 0; // the record being read by each(), whose file and line a fault names

    // The read error of a record of KEY with its detail lines and the record's file and line; false.
    bool fault(std::string_view KEY, std::initializer_list<std::string> DETAILS) {
        read_fault(LPU, KEY, DETAILS, IERR, at);
        return false;
    }
    // BODY(c, n) on every record of KEY, each with FEWEST values or more and its integers taken
    // through the cursor; false at the first fault.
    template <class F> bool each(const char* KEY, int FEWEST, F&& BODY) {
        RecordCursor c(S, KEY, LPU, IERR);
        struct Clear {
            int& at;
            ~Clear() { at = 0; }
        } clear{at};
        while (c.next()) {
            at = c.pos();
            const int n = c.n();
            if (n < FEWEST) return fault(KEY, {indented_value_line("Too few parameters given      :", n)});
            if (!BODY(c, n)) return false;
            if (!c.ok()) return bare_fault(LPU, IERR), false;
        }
        return true;
    }
    static int position(int ID, const std::vector<int>& IDS) {
        return LOCINT(ID, IDS.data(), static_cast<int>(IDS.size()));
    }

    // -- PILEGEO: one column of PILGEO per record --
    bool pilegeo() {
        return each("PILEGEO", 4, [&](RecordCursor& c, int n) {
            const int id = c.integer(1), kind = c.integer(2), pipes = n >= 5 ? c.integer(5) : 0;
            if (!c.ok()) return true; // reported by each
            if (position(id, geo_ids) > 0)
                return fault("PILEGEO", {indented_value_line("Identifier doubly defined    :", id)});
            // a kind other than one pipe or m parallel pipes with their offsets has no pipes to build:
            // kind 2 reads the offsets of pipe i from values 2i+4 and 2i+5
            if (kind != 1 && (kind != 2 || pipes < 1 || n < 5 + 2 * pipes))
                return fault("PILEGEO", {"   Illegal pipe Data",
                                         indented_value_line("Pile_Geo   ID               :", id)});
            const int col = static_cast<int>(geo_ids.size()) + 1;
            ZERIN_REQUIRE(col <= P.room_pilgeo, "more PILEGEO records than PILGEO columns");
            copy_record(c, n, PileModel::col(P.PILGEO, P.MXPILG, col), P.MXPILG);
            geo_ids.push_back(id);
            return true;
        });
    }

    // -- PILE_D-T and SOILDIAM: tables of groups (upper, lower, value 3, value 4) --
    bool table(const char* KEY) {
        const bool dt = std::string_view(KEY) == "PILE_D-T";
        std::vector<int>& ids = dt ? dt_ids : sd_ids;
        if (!dt && RecordCursor::count(S, KEY) > P.nSoilSu) return bare_fault(LPU, IERR), false;
        return each(KEY, 5, [&](RecordCursor& c, int n) {
            const int id = c.integer(1);
            if (!c.ok()) return true;
            if (position(id, ids) > 0)
                return fault(KEY, {indented_value_line("Identifier doubly defined    :", id)});
            if (position(id, geo_ids) == 0)
                return fault(KEY, {indented_value_line("Nonexistent ID                :", id)});
            const int col = static_cast<int>(ids.size()) + 1;
            ZERIN_REQUIRE(col <= (dt ? P.room_pildt : P.room_soilsu),
                          std::string("more ") + KEY + " tables than room");
            double* w = PileModel::col(dt ? P.PIL_DT : P.SOILSU, P.MXPLDT, col);
            // whole groups only: a trailing part of a group would be read as a group of zero wall
            // thickness or diameter by the generation
            const int groups = whole_groups(n);
            copy_record(c, 2 + 4 * groups, w, P.MXPLDT);
            for (int g = 1; g <= groups; ++g) {
                const double d = w[4 * g], t = w[4 * g + 1];
                const bool bad = dt ? (d <= 1e-30 || t <= 1e-30 || d - 2.0 * t <= 0.0) : d <= 1e-30;
                if (bad)
                    return fault(KEY, {"   Illegal pipe Data",
                                       indented_value_line("Pile_Geo   ID               :", id)});
            }
            ids.push_back(id);
            return true;
        });
    }

    // -- SOILCHAR: one column of SOILDA per record --
    bool soilchar() {
        return each("SOILCHAR", 8, [&](RecordCursor& c, int n) {
            const int id = c.integer(1), format = c.integer(2);
            if (!c.ok()) return true;
            if (position(id, soil_ids) > 0)
                return fault("SOILCHAR", {indented_value_line("Soil Char is doubly defined   :", id)});
            // only a curve soil (1) and an API-type soil (2) have layer rows the generation can read
            if (format != 1 && format != 2)
                return fault("SOILCHAR",
                             {"   Illegal Soil Format Type.",
                              indented_value_line("Format  Type                           :", format)});
            // the curves are scaled by D over the reference diameter: none would give infinite springs
            if (!(c.real(4) > 0.0))
                return fault("SOILCHAR",
                             {indented_value_line("Soil Char ID                  :", id),
                              "   Reference diameter not positive:" + ed::E(c.real(4), 14, 5, 0, 1)});
            // the layers' curve or material numbers are whole numbers (21.5 was taken as 22)
            const int per = format == 1 ? 5 : 3;
            for (int row = 7; row + per - 1 <= n; row += per)
                for (int k = row + 2; k < row + per; ++k) c.integer(k);
            if (!c.ok()) return true;
            const int col = static_cast<int>(soil_ids.size()) + 1;
            ZERIN_REQUIRE(col <= P.NSOIL && col <= P.room_soil, "more SOILCHAR records than soil columns");
            copy_record(c, n, PileModel::col(P.SOILDA, P.MXSOIL, col), P.MXSOIL);
            for (int k = n + 1; k <= P.MXSOIL; ++k) P.soil(col, k) = kFill;
            layer_joins(id, PileModel::col(P.SOILDA, P.MXSOIL, col), P.MXSOIL, LPU);
            soil_ids.push_back(id);
            return true;
        });
    }

    // -- API_SOIL and DISCSOIL: soil materials of type 4 and 5 --
    bool soil_materials(const char* KEY, int FEWEST, int TYPE) {
        return each(KEY, FEWEST, [&](RecordCursor& c, int n) {
            // the parameters fill words 1 .. n-1 of the material: more would run into the next one
            if (n - 1 > P.MXMAPR)
                return fault(KEY, {indented_value_line("Too many parameters given     :", n)});
            // the number, the soil and load types and the plug switch are whole numbers
            const int id = c.integer(1);
            for (int k : {2, 3, 5}) c.integer(k);
            if (!c.ok()) return true;
            if (LOCINT(id, P.MEXMAT.data(), P.nma) > 0)
                return fault(KEY, {indented_value_line("Material ID already in use    :", id)});
            // the API soil values in their physical ranges: a unit weight of 1e300 overflows the
            // curves' resistances
            // (a clay's J and residual t-z ratio, values 8 and 9, are factors: below 0 they would turn
            // the resistance they scale around)
            const bool clay = TYPE == 4 && (c.real(2) == 1.0 || c.real(2) == 2.0);
            for (int k = 4; TYPE == 4 && k <= n; ++k)
                if (std::string f = value_range_fault(k, c.real(k),
                                                      k == 4                       ? ValueKind::UnitWeight
                                                      : clay && (k == 8 || k == 9) ? ValueKind::Factor
                                                                                   : ValueKind::Magnitude);
                    !f.empty())
                    return fault(KEY, {f});
            // unit weights below 12000 N/m3 are submerged ones, 15000 or more total ones: between, a
            // submerged weight would be heavier than a soil's and a total one lighter than a soil's, and
            // the two readings give curves a factor of about 3 apart
            if (const double w = c.real(4); w >= 12000.0 && w < 15000.0)
                return fault(
                    KEY, {"   Unit weight (value  4)      :" + ed::F(w, 10, 1) + " N/m3",
                          "   Unit weights below 12000 N/m3 are submerged ones, 15000 or more total ones:",
                          "   between, neither reading is a soil's weight (give the submerged one)"});
            int e = 0;
            const int m = P.add_material(id, TYPE, LPU, e);
            if (m == 0) return bare_fault(LPU, IERR), false;
            for (int k = 2; k <= n; ++k) P.mat(m, k - 1) = c.real(k);
            return true;
        });
    }

    // -- PILGROUP: pile-group parameter rows of the soils --
    bool pilgroup() {
        return each("PILGROUP", 2, [&](RecordCursor& c, int n) {
            const int j = c.integer(1);
            if (!c.ok()) return true;
            // rows 1 to 20 belong to the soil: another row would land in the next soil's column
            if (j < 1 || j > kGroupRowsUsed)
                return fault("PILGROUP", {indented_value_line("Illegal PILGROUP row          :", j)});
            const double value = c.real(2);
            if (n == 2)
                for (int s = 1; s <= P.NSOIL; ++s) PileModel::at(P.PILGRDAT, kGroupRows, s, j) = value;
            for (int k = 3; k <= n; ++k) {
                const int id = c.integer(k);
                if (!c.ok()) return true;
                const int s = position(id, soil_ids);
                if (s == 0)
                    return fault("PILGROUP", {indented_value_line("Illegal Soil ID             :", id)});
                PileModel::at(P.PILGRDAT, kGroupRows, s, j) = value;
            }
            return true;
        });
    }

    // The tubes of a pile of several parallel tubes (PILEGEO kind 2) each end on a tip node of their
    // own, beside the axis: the PILE record's tip node carries none of them, so a control node there
    // would follow nothing and report 0. False after the error naming the pile, the node and CNODES.
    bool tip_not_controlled(int PILE_ID, int TIP, int GEO) {
        const double* g = PileModel::col(P.PILGEO, P.MXPILG, GEO);
        if (nint_code(g[1]) != 2) return true;
        int e = 0;
        RecordCursor c(S, "CNODES", LPU, e);
        while (c.next())
            for (int k = 2; k <= c.n(); k += 3) {
                if (nint_code(c.real(k)) != TIP) continue;
                return fault("PILE", {indented_value_line("Pile number                 :", PILE_ID),
                                      indented_value_line("Tip node                    :", TIP),
                                      indented_value_line("Pile_Geo ID (kind 2)        :", nint_code(g[0])),
                                      "   The pile's" + ed::I(nint_code(g[4]), 3) +
                                          " parallel tubes each end on a tip node of their own, beside the",
                                      "   axis: the PILE record's tip node carries none of them, and CNODES "
                                      "names it as a control node"});
            }
        return true;
    }

    // -- PILE: one column of MPILE per pile --
    bool piles() {
        const NumberIndex elements(P.MELEX.data(), P.nel), nodes(P.MNPEX.data(), P.nnp);
        return each("PILE", 6, [&](RecordCursor& c, int n) {
            int v[9] = {};
            for (int k = 1; k <= std::min(n, 8); ++k) v[k] = c.integer(k);
            if (!c.ok()) return true;
            const int id = v[1];
            auto missing = [&](const char* what, const char* label, int value) {
                return fault("PILE", {std::string("   ") + what,
                                      indented_value_line("Pile number                 :", id),
                                      indented_value_line(label, value)});
            };
            if (id <= 0) return fault("PILE", {indented_value_line("Illegal Pile    ID number    :", id)});
            // piles and the structure's elements are named by numbers of one kind
            if (elements.find(id) > 0)
                return fault("PILE", {indented_value_line("Identifier doubly defined    :", id),
                                      "   Pile number" + ed::I(id, 10) + " is the number of element" +
                                          ed::I(id, 10) + " of the structure (BEAM, SPRNG2GR, ...):",
                                      "   a pile's number may not be an element's number"});
            int ends[2] = {};
            for (int k = 0; k < 2; ++k) {
                ends[k] = v[2 + k] > 0 ? nodes.find(v[2 + k]) : 0;
                if (ends[k] == 0)
                    return missing("Illegal PILE node number", "Node number                 :", v[2 + k]);
            }
            if (position(id, pile_ids) > 0)
                return fault("PILE", {indented_value_line("Pile    is doubly defined    :", id)});
            const int soil = position(v[4], soil_ids);
            if (soil == 0) return missing("Illegal Soil ID", "Soil ID                     :", v[4]);
            const int geo = position(v[6], geo_ids);
            if (geo == 0) return missing("Illegal Pile_Geo ID", "Pile_Geo ID                 :", v[6]);
            if (!tip_not_controlled(id, v[3], geo)) return false;
            const int mat = v[5] >= 1 ? LOCINT(v[5], P.MEXMAT.data(), P.nma) : 0;
            if (mat == 0) return missing("Illegal pile material", "Material ID                 :", v[5]);
            int loc = 0, imp = 0;
            if (n >= 7 && v[7] > 0) {
                loc = LOCINT(v[7], P.MEXLOC.data(), P.NLC);
                if (loc == 0)
                    return missing("Illegal pile local Coord", "Local Coord ID              :", v[7]);
            }
            if (n >= 8) {
                imp = v[8] >= 1 ? LOCINT(v[8], P.MEXIMP.data(), P.NIMPG) : 0;
                if (imp == 0)
                    return missing("Illegal pile Imperfection", "Imperfection Group ID       :", v[8]);
            }
            const int p = static_cast<int>(pile_ids.size()) + 1;
            ZERIN_REQUIRE(p <= P.NPILE && p <= P.room_pile, "more PILE records than the counting pass found");
            // Piles laid end to end would run as separate piles side by side, each with soil and a
            // tip of its own; piles may share their head node only (piles under one cap).
            for (int q = 1; q < p; ++q) {
                const int qhead = P.pile(q, 2), qtip = P.pile(q, 3);
                if (ends[0] != qtip && ends[1] != qhead && ends[1] != qtip) continue;
                const int node = ends[0] == qtip ? ends[0] : ends[1];
                return fault("PILE",
                             {indented_value_line("Pile number                 :", id),
                              indented_value_line("Other pile number           :", P.pile(q, 1)),
                              indented_value_line("Node of both piles          :", P.MNPEX(node)),
                              "   A pile runs from its head node to its tip node in one PILE record, and",
                              "   piles meet only at their heads. To vary the pipe along a pile, give one",
                              "   PILE record with a PILE_D-T table for its PILEGEO (D and t by height)."});
            }
            const int words[10] = {id, ends[0], ends[1], soil, mat, geo, loc, imp, 0, 0};
            for (int k = 1; k <= 10; ++k) P.pile(p, k) = words[k - 1];
            pile_ids.push_back(id);
            double tip[3];
            PILTIP(PileModel::col(P.PILGEO, P.MXPILG, geo), P.PIL_DT.data(), P.MXPLDT,
                   static_cast<int>(dt_ids.size()), tip, &P.x(ends[1], 1));
            P.TIPS.insert(P.TIPS.end(), tip, tip + 3);
            return true;
        });
    }
};

} // namespace

int valid_groups(const double* GROUPS, int NGROUP) {
    int c = 0;
    while (c < NGROUP && GROUPS[4 * c + 2] > 1e-10) ++c;
    return c;
}

void DTLOOK(double& D, double& T, const double* GROUPS, int NGROUP, double HEIGHT) {
    auto upper = [&](int g) { return GROUPS[4 * (g - 1)]; };
    auto lower = [&](int g) { return GROUPS[4 * (g - 1) + 1]; };
    const int c = valid_groups(GROUPS, NGROUP);
    D = T = 0.0;
    if (c == 0) return;
    int take = c;
    if (HEIGHT >= upper(1)) {
        take = 1;
    } else if (HEIGHT > lower(c)) {
        for (int g = 1; g <= c; ++g)
            if (upper(g) > HEIGHT && HEIGHT >= lower(g)) {
                take = g;
                break;
            }
    }
    D = GROUPS[4 * (take - 1) + 2];
    T = GROUPS[4 * (take - 1) + 3];
}

int dt_table(int ID, const double* PIL_DT, int MXPLDT, int NPILDT) {
    for (int k = 1; k <= NPILDT; ++k)
        if (nint_code(PIL_DT[static_cast<std::int64_t>(MXPLDT) * (k - 1)]) == ID) return k;
    return 0;
}

void PILTIP(const double* GEO, const double* PIL_DT, int MXPLDT, int NPILDT, double* TIP,
            const double* XTIP) {
    TIP[2] = XTIP[2];
    const int k = dt_table(nint_code(GEO[0]), PIL_DT, MXPLDT, NPILDT);
    if (k == 0) {
        TIP[0] = GEO[2];
        TIP[1] = GEO[3];
        return;
    }
    const double* table = PIL_DT + static_cast<std::int64_t>(MXPLDT) * (k - 1);
    DTLOOK(TIP[0], TIP[1], table + 2, (MXPLDT - 2) / 4, TIP[2] - table[1]);
}

void PROPIL(const RecordStore& S, PileModel& P, int LPU, int& IERR) {
    int ierr = 0;
    PileRecords counts{
        .nel0 = P.nel, .nnp0 = P.nnp, .nge0 = P.nge, .nma0 = P.nma, .necc0 = P.necc, .ntrans0 = P.ntrans};
    // -- the soil columns start as end marks, the pile-group rows as zeros --
    for (int s = 1; s <= P.NSOIL; ++s) {
        for (int k = 1; k <= P.MXSOIL; ++k) P.soil(s, k) = kFill;
        for (int j = 1; j <= kGroupRowsUsed; ++j) PileModel::at(P.PILGRDAT, kGroupRows, s, j) = 0.0;
    }
    P.TIPS.clear();
    Reader r{S, P, LPU, ierr, {}, {}, {}, {}, {}};
    const bool read = r.pilegeo() && r.table("PILE_D-T") && r.table("SOILDIAM") && r.soilchar() &&
                      r.soil_materials("API_SOIL", 9, 4) && r.soil_materials("DISCSOIL", 5, 5) &&
                      r.pilgroup() && r.piles();
    if (!read) {
        IERR = -1;
        return;
    }
    // -- the API-type soils become curve soils --
    int nsoil = static_cast<int>(r.soil_ids.size());
    PILS08(nsoil, P, static_cast<int>(r.pile_ids.size()), LPU, ierr);
    if (ierr != 0 || nsoil != P.NSOIL) return bare_fault(LPU, IERR);
    counts.npilegeo = static_cast<int>(r.geo_ids.size());
    counts.npildt = static_cast<int>(r.dt_ids.size());
    counts.nsoildiam = static_cast<int>(r.sd_ids.size());
    counts.spring = RecordCursor::count(S, "SOILDISP") + RecordCursor::count(S, "SOILACC") > 0
                        ? kSoilSpring
                        : kGroundSpring;
    generate_piles(P, counts, LPU, ierr);
    if (ierr != 0) IERR = -1;
}

} // namespace zerin
