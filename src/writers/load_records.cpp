/*
 * Turns the dense load tables of the model into text records on a listing unit, one table block of
 * 6 (gravity: 3) values per item and load case. The ZEF writers sort items and load cases by
 * external ID first, then skip blocks that are practically zero, so a record appears only where a
 * load acts. ZWRLOA runs the nodal and beam writers and then reuses the element ordering that the
 * beam writer left in ORDER for the pressures, so the order of those calls matters. The SESAM
 * writers stand apart: they keep the internal order and share only their line format.
 */
#include "writers/load_records.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "common/lists.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "writers/record_lines.hpp"

namespace zerin {

using zef::e1p;

namespace {

// The ordering of IDS(1..N) with negative IDs after the positive ones; false when an ID is 0.
bool load_order(const std::int32_t* IDS, int N, std::vector<int>& order) {
    // The order holds 1-based positions in IDS, not IDs, and is filled even when the check below
    // fails.
    order = zef::signed_order(IDS, N);
    return std::none_of(IDS, IDS + std::max(N, 0), [](std::int32_t v) { return v == 0; });
}

// Absolute values keep opposite components from cancelling: 5 and -5 give 10, not 0, and the load
// is written.
double abs_sum(const double* v, int n) {
    double s = 0.0;
    for (int i = 0; i < n; ++i) s += std::abs(v[i]);
    return s;
}

std::string three_e(const double* v) {
    return e1p(v[0], 15, 5) + e1p(v[1], 15, 5) + e1p(v[2], 15, 5);
}

// The elements of ZWRBLO: those before the first ID of 0.
int leading_ids(const std::int32_t* IDS, int N) {
    // With IDs 5, 7, 0, 9 the result is 2: the 9 behind the 0 is not counted.
    int n = 0;
    while (n < N && IDS[n] != 0) ++n;
    return n;
}

// The orderings of the items and the load cases of a NODELOAD or BEAMLOAD family (the item ordering
// also in ORDER) and the family's comment lines; false when an ID is 0.
bool load_family(const std::int32_t* IDS, int N, const std::int32_t* MEXLOA, int NLDCS, const char* COLUMN,
                 std::vector<int>& items, std::vector<int>& cases, std::int32_t* ORDER, int LU) {
    // Both lists are checked before the first write, so on an ID of 0 neither ORDER nor the
    // listing has changed.
    if (!load_order(IDS, N, items) || !load_order(MEXLOA, NLDCS, cases)) return false;
    std::copy(items.begin(), items.end(), ORDER);
    unit_write(LU, "'");
    unit_write(LU, std::string("'            Load Case  ") + COLUMN + "        L O A D   I N T E N S I T Y ");
    return true;
}

} // namespace

void ZWRNLO(int NNP, int NLDCS, const std::int32_t* MNPEX, const std::int32_t* MEXLOA, const double* CONLOA,
            std::int32_t* ORDER, int LU, int& IERR) {
    std::vector<int> nodes, cases;
    if (!load_family(MNPEX, NNP, MEXLOA, NLDCS, "Node ID", nodes, cases, ORDER, LU))
        return fail_in(LU, "ZWRNLO", IERR);
    for (const int c : cases)
        for (const int n : nodes) {
            // Blocks run over the nodes first, then the load cases: with NNP = 100, case 2 and
            // node 3 start at 6 x (100 + 2) = 612. The cast makes the product 64 bits wide before
            // it can overflow.
            const double* f = CONLOA + 6 * (static_cast<std::int64_t>(NNP) * (c - 1) + (n - 1));
            if (abs_sum(f, 6) < 1.0e-20) continue;
            unit_write(LU, " NODELOAD " + ed::I(MEXLOA[c - 1], 10) + ed::I(MNPEX[n - 1], 10) + three_e(f));
            // The 30 blanks equal the keyword and the two ID fields (10 + 10 + 10), so the last
            // three components stand under the first three.
            if (abs_sum(f + 3, 3) > 1.0e-20) unit_write(LU, ed::X(30) + three_e(f + 3));
        }
}

void ZWRBLO(int NEL, int NLDCS, const std::int32_t* MELEX, const std::int32_t* MEXLOA,
            const std::int32_t* MELTYP, const double* DISLOA, std::int32_t* ORDER, int LU, int& IERR) {
    const int n = leading_ids(MELEX, NEL);
    std::vector<int> elems, cases;
    if (!load_family(MELEX, n, MEXLOA, NLDCS, "Elem ID", elems, cases, ORDER, LU))
        return fail_in(LU, "ZWRBLO", IERR);
    for (const int c : cases)
        for (const int e : elems) {
            // Only the exact beam code passes; a beam that BEAZLN has marked with the negative
            // code gets no load record.
            if (MELTYP[e - 1] != kBeamType) continue;
            // The stride stays NEL although only n elements are ordered, because the table has a
            // block for the elements behind the first 0 too.
            const double* w = DISLOA + 6 * (static_cast<std::int64_t>(NEL) * (c - 1) + (e - 1));
            if (abs_sum(w, 6) < 1.0e-20) continue;
            // When both ends agree within the tolerance, the first line alone stands for the whole
            // beam; otherwise the values of the second end follow on a line of their own.
            const bool uniform =
                EQLREL(w[0], w[3], 0.001) && EQLREL(w[1], w[4], 0.001) && EQLREL(w[2], w[5], 0.001);
            unit_write(LU, " BEAMLOAD " + ed::I(MEXLOA[c - 1], 10) + ed::I(MELEX[e - 1], 10) + three_e(w));
            if (!uniform) unit_write(LU, ed::X(30) + three_e(w + 3));
        }
}

void ZWRLOA(int NNP, int NEL, int NLDCS, const std::int32_t* MNPEX, const std::int32_t* MELEX,
            const std::int32_t* MEXLOA, const std::int32_t* MELTYP, const double* CONLOA,
            const double* DISLOA, const double* SURLOA, const double* VOLMLO, const std::int32_t* MLOTYP,
            std::int32_t* ORDER, int LU, int& IERR) {
    // A counter starting at 0 shows failures of these two calls alone, whatever IERR held on
    // entry.
    int e1 = 0;
    ZWRNLO(NNP, NLDCS, MNPEX, MEXLOA, CONLOA, ORDER, LU, e1);
    if (e1 == 0) ZWRBLO(NEL, NLDCS, MELEX, MEXLOA, MELTYP, DISLOA, ORDER, LU, e1);
    if (e1 != 0) return fail_in(LU, "ZWRLOA", IERR);
    const int n = leading_ids(MELEX, NEL); // the elements ZWRBLO ordered
    std::vector<int> cases;
    // The result needs no test: ZWRNLO has already refused a 0 in this same list.
    load_order(MEXLOA, NLDCS, cases);
    unit_write(LU, "'");
    unit_write(LU, "'            Load Case  Elem ID    Press1      Press2      Press3      Press4");
    bool first_listed = true;
    for (const int c : cases)
        for (int i = 0; i < n; ++i) {
            // ZWRNLO filled ORDER with nodes first; ZWRBLO then overwrote the first n words with
            // elements, which are read here.
            const int e = ORDER[i];
            const std::int64_t at = static_cast<std::int64_t>(NEL) * (c - 1) + (e - 1);
            // The stride is 6 as for the other tables, but only the first four values are tested
            // and written.
            const double* p = SURLOA + 6 * at;
            if (abs_sum(p, 4) < 1.0e-20) continue;
            const std::string lc = ed::I(MEXLOA[c - 1], 10), id = ed::I(MELEX[e - 1], 10);
            switch (MLOTYP[at]) {
            case 0:
                unit_write(LU, " ShelLoad " + lc + e1p(p[0], 12, 4) + e1p(p[1], 12, 4) + e1p(p[2], 12, 4) +
                                   " Elem " + id);
                break;
            case 1:
                unit_write(LU, " PRESSURE " + lc + id + e1p(p[0], 12, 4) + e1p(p[1], 12, 4) +
                                   e1p(p[2], 12, 4) + e1p(p[3], 12, 4));
                break;
            case 2:
                if (first_listed) {
                    unit_write(LU, "'");
                    unit_write(LU, "'");
                    unit_write(LU, "'            Load Case   Type      Press     ListTyp     Elem ... ");
                    first_listed = false;
                }
                // This form carries one pressure, the mean of the four: 1000, 1000, 2000 and 2000
                // give 1500.
                unit_write(LU, " ShelPres " + lc + "     Cons " +
                                   e1p((p[0] + p[1] + p[2] + p[3]) / 4.0, 12, 4) + "    Elem " + id);
                break;
            default:
                break;
            }
        }
    unit_write(LU, "'");
    unit_write(LU, "'            Load Case   Acc_X       Acc_Y       Acc_Z          ");
    for (const int c : cases) {
        const double* a = VOLMLO + 3 * (c - 1);
        if (abs_sum(a, 3) < 1.0e-20) continue;
        unit_write(LU, " GRAVITY  " + ed::I(MEXLOA[c - 1], 10) + e1p(a[0], 12, 4) + e1p(a[1], 12, 4) +
                           e1p(a[2], 12, 4));
    }
}

namespace {

// The limit 1.0e-30 on this sum of squares corresponds to a vector length of 1.0e-15.
double square_sum(const double* v) {
    double s = 0.0;
    for (int i = 0; i < 6; ++i) s += v[i] * v[i];
    return s;
}

// Numbers such as load cases and node positions also pass through as reals, since the four fields
// share one format.
void sesam_line(int LU, const char* name, double a, double b, double c, double d) {
    unit_write(LU, ed::A(name, 8) + ed::E(a, 16, 8) + ed::E(b, 16, 8) + ed::E(c, 16, 8) + ed::E(d, 16, 8));
}

} // namespace

void SESBEL(const double* DLOAD, const std::int32_t* LCNO, int NEL, int NLC, int LU, int& IERR) {
    (void)IERR;
    for (int l = 1; l <= NLC; ++l)
        for (int i = 1; i <= NEL; ++i) {
            const double* w = DLOAD + 6 * (static_cast<std::int64_t>(NEL) * (l - 1) + (i - 1));
            if (square_sum(w) < 1.0e-30) continue;
            sesam_line(LU, "BELOAD1 ", LCNO[l - 1], 0, 0, 0);
            sesam_line(LU, "        ", i, 0, 0, 6);
            sesam_line(LU, "        ", 0, w[0], w[1], w[2]);
            sesam_line(LU, "        ", w[3], w[4], w[5], 0);
        }
}

void SESBNL(const double* CLOAD, const std::int32_t* LCNO, const std::int32_t* NODLST, int NNP, int NLC,
            int LU, int& IERR) {
    (void)IERR;
    for (int l = 1; l <= NLC; ++l)
        for (int e = 1; e <= NNP; ++e) {
            const double* w = CLOAD + 6 * (static_cast<std::int64_t>(NNP) * (l - 1) + (e - 1));
            if (square_sum(w) < 1.0e-30) continue;
            // The load is taken at e, but the record names the place of e in NODLST: with the list
            // 3, 1, 2, entry 3 is written as node 1.
            const int k = LOCINT(e, NODLST, NNP);
            sesam_line(LU, "BNLOAD  ", LCNO[l - 1], 1, 0, 0);
            sesam_line(LU, "        ", k, 6, w[0], w[1]);
            sesam_line(LU, "        ", w[2], w[3], w[4], w[5]);
        }
}

} // namespace zerin
