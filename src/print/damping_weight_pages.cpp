/*
 * Prints short listing pages from records packed into flat arrays of reals. Most tables have a
 * fixed number of words per record, so a record is found by multiplication; TMAGDAT is instead
 * followed through word positions stored in it. Codes and references are rounded to integers with
 * nint_code, and internal node, element and history indices are translated to external numbers for
 * the listing. A reference found out of range goes to echo::page_fault together with IERR, after
 * which the loop moves on to the next record. The five page functions are independent of each
 * other and share the title helper.
 */
#include "print/damping_weight_pages.hpp"

#include <string>

#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "print/echo_lines.hpp"
#include "print/load_scenario_print.hpp"

namespace zerin {

using echo::e1p;
using echo::padded;
using echo::put;
using echo::skip;

namespace {

// TEXT brings its own leading dashes and spacing; the closing dashes are added here, so texts of
// equal length keep the page heads aligned.
void title(int LPU, const char* TEXT) {
    skip(LPU, 2);
    put(LPU, ed::X(5) + TEXT + "         -----");
}

} // namespace

// Works in two passes: the first finds out whether there is anything to print, the second writes
// the rows in external order.
void PRIEDA(int NEL, const std::int32_t* MELEX, const std::int32_t* MELSO, int MxSprDmp, const double* SPRDMP,
            int LPU, int& IERR) {
    // Element numbers are one-based, so with 20 words per record element 3 starts at word 40. The
    // product is formed in 64 bits because it can exceed an int in a large model.
    auto rec = [&](int e) { return SPRDMP + static_cast<std::int64_t>(MxSprDmp) * (e - 1); };
    // Counting first lets a model without dampers return before the title, leaving no empty page.
    int n = 0;
    for (int e = 1; e <= NEL; ++e)
        if (nint_code(rec(e)[0]) >= 1) ++n;
    if (n == 0) return;
    title(LPU, "----      E L E M E N T     D A M P I N G ");
    skip(LPU, 1);
    put(LPU, ed::X(5) + "    ElemID       Type                     " + " Damped Dofs    (Dependency)");
    for (int k = 1; k <= NEL; ++k) {
        // k is a rank in external order and e the internal element; the damper record and MELEX
        // must both be indexed by e.
        const int e = echo::ranked(MELSO, k);
        const double* w = rec(e);
        const int type = nint_code(w[0]);
        // Type 0 means no damper, and types above 25 are passed over silently. Other values
        // without a case below, such as 5 or a negative one, reach the default branch.
        if (type == 0 || type > 25) continue;
        int damped[6] = {}, dep[6] = {}, deps = 0;
        // One statement stores each dependency flag and adds it to the sum: flags 0 0 1 0 0 1 give
        // deps = 2, which later adds the dependency columns to the row.
        for (int d = 0; d < 6; ++d) deps += dep[d] = nint_code(w[13 + d]);
        // Stays null on the default path alone, which returns before the text is used.
        const char* text = nullptr;
        switch (type) {
        case 1:
            text = " Specified Cs";
            // One coefficient per dof in words 1 to 6; the tiny limit treats a stored zero as
            // undamped.
            for (int d = 0; d < 6; ++d) damped[d] = w[1 + d] > 1e-20 ? 1 : 0;
            break;
        case 11:
        case 21:
            text = type == 11 ? " Old Rayleigh. Same for 6 dofs" : " Rayleigh. Same for all 6 dofs";
            // A single pair of coefficients serves all six dofs, so the six flags are equal.
            for (int d = 0; d < 6; ++d) damped[d] = w[1] + w[2] > 1e-20 ? 1 : 0;
            break;
        case 12:
        case 22:
            text = type == 12 ? " Old Rayleigh. Indvid for dofs" : " Rayleigh. Individual for dofs";
            // Each dof has its own pair: dof 1 uses words 1 and 2, dof 6 words 11 and 12, which
            // ends right before the dependency flags at word 13.
            for (int d = 1; d <= 6; ++d) damped[d - 1] = w[2 * d - 1] + w[2 * d] > 1e-20 ? 1 : 0;
            break;
        default:
            // Ends the whole page, not this row alone; rows already written stay in the listing.
            echo::page_fault(LPU, "PRIEDA", "SPRDMP: undefined damping type              :", type, IERR);
            return;
        }
        std::string row = ed::X(5) + ed::I(MELEX[e - 1], 8) + ed::X(4) + padded(text, 30);
        for (int f : damped) row += ed::I(f, 2);
        // The flags follow the damped dofs after a gap of four, in the same dof order. Without a
        // dependency the row stops after the damped columns.
        if (deps >= 1) {
            row += ed::X(4);
            for (int f : dep) row += ed::I(f, 2);
        }
        put(LPU, row);
    }
}

void PRIWGT(int nWghPack, int MxWghtPr, const double* WGHTDATA, const std::int32_t* MNPEX, int NNP,
            const std::int32_t* MEXHST, int NTHIST, int LPU, int& IERR) {
    // The order is tied to the type codes: the table is indexed by type - 10, so 12 gives the
    // Y-mass text.
    static const char* const types[] = {" Concentrated. XYZ mass", " Concentrated. X-mass only",
                                        " Concentrated. Y-mass only", " Concentrated. Z-mass only"};
    title(LPU, "----      W E I G H T       D A T A       ");
    skip(LPU, 1);
    put(LPU,
        std::string("      Weight Type                ID    ") + "  Weight    Option        Hist    LCase");
    for (int k = 0; k < nWghPack; ++k) {
        const double* w = WGHTDATA + static_cast<std::int64_t>(MxWghtPr) * k;
        const int type = nint_code(w[2]);
        // Also guards the text table, since a type outside 10 to 13 would index past its four
        // entries.
        if (nint_code(w[0]) != 1 || type < 10 || type > 13) continue;
        const int node = nint_code(w[1]), hist = nint_code(w[4]);
        // Must come before the row is built, where node - 1 indexes MNPEX.
        if (node < 1 || node > NNP) {
            echo::page_fault(LPU, "PRIWGT", "WGHTDATA: node index out of range           :", node, IERR);
            continue;
        }
        // The upper end alone is an error; zero or a negative value means no history and is
        // printed as 0.
        if (hist > NTHIST) {
            echo::page_fault(LPU, "PRIWGT", "WGHTDATA: history reference out of range    :", hist, IERR);
            continue;
        }
        // The history and load case words are added, so either can activate the package: history 0
        // with load case 3 is active and prints 0 and 3. When both are zero the row ends after the
        // option text.
        const bool active = w[4] + w[5] != 0.0;
        std::string row = ed::X(1) + padded(types[type - 10], 26) + ed::I(MNPEX[node - 1], 8) +
                          ed::F(w[3], 13, 2) + (active ? "  Activated. " : "  Not Active!");
        if (active) row += ed::I(hist > 0 ? MEXHST[hist - 1] : 0, 8) + ed::I(nint_code(w[5]), 6);
        put(LPU, row);
    }
}

// Each entry in TMAGDAT holds the type, then the positions of the wheel data, the dependency and
// the two wheel node lists. A position must pass inside before word reads through it. A failed
// check goes on to the next magnet, so one bad entry does not stop the page.
void PRIMAG(const MagnetModel& M, int LPU, int& IERR) {
    const double* T = M.TMAGDAT;
    // Given to CTR_4210 in place of IERR, so the scenario print does not touch the caller's count.
    int scenario_error = 0;
    auto fault = [&](const char* WHAT, long long V) { echo::page_fault(LPU, "PRIMAG", WHAT, V, IERR); };
    // words P .. P + N - 1 of TMAGDAT exist
    auto inside = [&](long long p, long long n) { return p >= 1 && n >= 0 && p + n - 1 <= M.NwMagDat; };
    // Positions are one-based and not checked here; the caller must have tested the range with
    // inside.
    auto word = [&](int p) { return T[p - 1]; };
    // Serves as both range test and translation: -1 marks an index outside 1 to NNP, which is why
    // the checks below look for a negative result.
    auto ext_node = [&](int n) { return n >= 1 && n <= M.NNP ? M.MNPEX[n - 1] : -1; };
    title(LPU, "----      M A G N E T       D A T A       ");
    for (int m = 1; m <= M.nMag; ++m) {
        const int p = M.MPMAGDAT[m - 1];
        // Five words are required for every type, because type 11 reads up to p + 4. With 12 words
        // in TMAGDAT, p = 8 is the last position accepted.
        if (!inside(p, 5)) {
            fault("TMAGDAT: magnet entry position out of range :", p);
            continue;
        }
        const int type = nint_code(word(p));
        const int q1 = nint_code(word(p + 1)), q2 = nint_code(word(p + 2));
        if (type == 11) {
            const int q3 = nint_code(word(p + 3)), q4 = nint_code(word(p + 4));
            // The five words are the two centre nodes, the two node counts and the initial gap;
            // the counts are needed before the lists can be checked.
            if (!inside(q1, 5)) {
                fault("TMAGDAT: wheel data position out of range   :", q1);
                continue;
            }
            const int n1 = nint_code(word(q1 + 2)), n2 = nint_code(word(q1 + 3));
            // A negative count fails here too, while an empty list passes. The value reported is
            // the position of the list that failed, the first one if both did.
            if (!inside(q3, n1) || !inside(q4, n2)) {
                fault("TMAGDAT: wheel node list out of range       :", inside(q3, n1) ? q4 : q3);
                continue;
            }
            int bad = 0;
            for (int k = 0; k < n1 && bad == 0; ++k)
                if (ext_node(nint_code(word(q3 + k))) < 0) bad = nint_code(word(q3 + k));
            for (int k = 0; k < n2 && bad == 0; ++k)
                if (ext_node(nint_code(word(q4 + k))) < 0) bad = nint_code(word(q4 + k));
            for (int k = 0; k < 2 && bad == 0; ++k)
                if (ext_node(nint_code(word(q1 + k))) < 0) bad = nint_code(word(q1 + k));
            if (bad != 0) {
                fault("TMAGDAT: node index out of range            :", bad);
                continue;
            }
            skip(LPU, 1);
            put(LPU, std::string("  Magnet Type                    ID    ") +
                         "                                       ");
            put(LPU, ed::X(1) + " Dual Wheel Magnet        " + ed::I(M.MEXMAG[m - 1], 8));
            put(LPU, " ");
            put(LPU, ed::X(1) + " Center Node,     Wheel-1:" + ed::I(ext_node(nint_code(word(q1))), 8));
            put(LPU, ed::X(1) + " Center Node,     Wheel-2:" + ed::I(ext_node(nint_code(word(q1 + 1))), 8));
            put(LPU, ed::X(1) + " Number of points Wheel-1:" + ed::I(n1, 8));
            put(LPU, ed::X(1) + " Number of points Wheel-2:" + ed::I(n2, 8));
            // Writes five nodes per line, so 7 nodes give lines of 5 and 2. An empty wheel still
            // gets one blank line under its label.
            auto wheel = [&](const char* LABEL, int q, int n) {
                put(LPU, " ");
                put(LPU, ed::X(1) + LABEL);
                if (n == 0) put(LPU, ed::X(20));
                for (int k = 0; k < n; k += 5) {
                    std::string line = ed::X(20);
                    for (int j = k; j < n && j < k + 5; ++j)
                        line += ed::I(ext_node(nint_code(word(q + j))), 8);
                    put(LPU, line);
                }
            };
            wheel(" Wheel-1  Nodes          :", q3, n1);
            wheel(" Wheel-2  Nodes          :", q4, n2);
            put(LPU, " ");
            put(LPU, ed::X(1) + " Initial Magnet Gap      :" + ed::F(word(q1 + 4), 10, 3));
        }
        // Runs for every magnet type, after any wheel block has been written. The three words are
        // the dependency type, the torque and the history or control reference.
        if (!inside(q2, 3)) {
            fault("TMAGDAT: dependency position out of range   :", q2);
            continue;
        }
        const int dep = nint_code(word(q2));
        if (dep == 21) {
            const int h = nint_code(word(q2 + 2));
            // As on the weight page, zero or less means no history and prints as 0.
            if (h > M.NTHIST) {
                fault("TMAGDAT: history reference out of range     :", h);
                continue;
            }
            skip(LPU, 1);
            put(LPU, "  Dependency Type             Torque     History ");
            put(LPU, ed::X(1) + " Fixed Torque             " + e1p(word(q2 + 1), 12, 3) +
                         ed::I(h > 0 ? M.MEXHST[h - 1] : 0, 8));
            put(LPU, " ");
        } else if (dep == 22) {
            // the control record number is the third word; the second holds the torque that the
            // control writes during the analysis (0 at input)
            const int r = nint_code(word(q2 + 2));
            // Unlike a history, a control is required: r - 1 locates the record in CTRLDATA, so
            // zero is an error as well.
            if (r < 1 || r > M.nControl) {
                fault("TMAGDAT: control reference out of range     :", r);
                continue;
            }
            skip(LPU, 1);
            put(LPU, "  Dependency Type             ControlRef         ");
            put(LPU, ed::X(1) + " Controlled               " + ed::I(r, 12));
            put(LPU, " ");
            const double* c = M.CTRLDATA + static_cast<std::int64_t>(M.MxCtrlPr) * (r - 1);
            // These offsets are zero-based and count from the start of this control record, not
            // from the start of CTRLDATA.
            const int o1 = nint_code(c[1]), o3 = nint_code(c[3]);
            // The highest word read is o1 + 21, which must lie inside the record: with 100 words
            // per record, o1 may be at most 78.
            if (o1 < 1 || o1 + 22 > M.MxCtrlPr) {
                fault("CTRLDATA: turbine block offset out of range  :", o1);
                continue;
            }
            if (nint_code(c[o1 + 21]) == 2) {
                // Tested for sub-type 2 alone, where the offset is used. The bound leaves at least
                // 21 words of the record from o3 + 50 on, where the scenario print starts.
                if (o3 < 0 || o3 + 71 > M.MxCtrlPr) {
                    fault("CTRLDATA: scenario block offset out of range :", o3);
                    continue;
                }
                CTR_4210(c + o3 + 50, LPU, scenario_error);
            }
        }
    }
    // A negative value left by the scenario print adds one empty line at the end of the page.
    if (scenario_error < 0) put(LPU, "");
}

// Goes through the load cases rather than the fields, so a field shared by two load cases is
// printed twice and an unused field not at all.
void PRIAFL(int nAccFld, const std::int32_t* MACCF_LC, const double* ACCFIELD, int MxAccFld, int NLDCS,
            int LPU, int& IERR) {
    title(LPU, "----      A C C       F I E L D           ");
    skip(LPU, 1);
    put(LPU,
        std::string(" Load Case  AccType  Load     arX   ") + " arY    arZ       Xc        Yc        Zc ");
    for (int lc = 1; lc <= NLDCS; ++lc) {
        const int f = MACCF_LC[lc - 1];
        if (f < 1) continue;
        if (f > nAccFld) {
            echo::page_fault(LPU, "PRIAFL", "MACCF_LC: field number out of range         :", f, IERR);
            continue;
        }
        const double* w = ACCFIELD + static_cast<std::int64_t>(MxAccFld) * (f - 1);
        // Fields of another type are left out without an error; the type and load texts in the row
        // are therefore fixed.
        if (nint_code(w[0]) != 2) continue;
        std::string row = ed::I(lc, 6) + "      RotAcc  Static ";
        // Words 2 to 4 fill the three ar columns and words 5 to 7 the centre coordinates, which
        // get wider columns.
        for (int k = 2; k < 5; ++k) row += ed::F(w[k], 7, 3);
        for (int k = 5; k < 8; ++k) row += ed::F(w[k], 10, 3);
        put(LPU, row);
    }
}

void PRIOCC(int nOccurs, int IACTOC, const double* OCCURS, int MxOccPr, int LPU, int& /*IERR*/) {
    // Returns before the title, so an inactive occurrence number leaves no heading. If records
    // exist but none matches, the heading stands alone.
    if (nOccurs < 1 || IACTOC < 1) return;
    static const char* const sub1[] = {" Start of Extreme Wind",
                                       " Grid Loss",
                                       " Torque Loss",
                                       " Power",
                                       " Generator Speed",
                                       " Brake",
                                       " Stuck",
                                       " ShutDown",
                                       " After",
                                       " RunAway"};
    static const char* const sub2[] = {" .. Undef ..", " Time",  " dTime",       " Minimum",
                                       " Maximum",     " ON",    " OFF",         " Blade",
                                       " Angle",       " Speed", " .. UnDef ..", " Azimuth"};
    // Codes 11 to 20 map to entries 0 to 9, so 11 is the start of extreme wind and 20 the runaway.
    // Any other code gets the undefined text, padded alike to keep the columns.
    auto text1 = [&](int s) {
        return padded(s >= 11 && s <= 20 ? sub1[s - 11] : " ---- Undefined -----", 25);
    };
    // Code 31 lies outside the table and is handled first. The table is indexed by the code
    // itself, so its undefined entries at 0 and 10 must stay to keep the others in place.
    auto text2 = [&](int s) {
        if (s == 31) return padded(" Torque", 12);
        return padded(s >= 0 && s <= 11 ? sub2[s] : " .. UnDef ..", 12);
    };
    title(LPU, "----      O C C U R R E N C E             ");
    skip(LPU, 1);
    put(LPU, std::string("  Occur_ID  OccType     Sub-1         ") + "           Sub-2            Value ");
    for (int k = 0; k < nOccurs; ++k) {
        const double* w = OCCURS + static_cast<std::int64_t>(MxOccPr) * k;
        // Several records may carry the active number, and each turbine record among them gets its
        // own row. The match makes IACTOC the right number to print for the record.
        if (nint_code(w[0]) != IACTOC || nint_code(w[1]) != 2) continue;
        put(LPU, ed::I(IACTOC, 8) + ed::X(3) + padded(" Turbine", 12) + text1(nint_code(w[2])) +
                     text2(nint_code(w[3])) + ed::F(w[4], 12, 3));
    }
}

} // namespace zerin
