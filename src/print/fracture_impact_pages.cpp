/*
 * Prints four echo pages from packed real records: user-defined fracture, external pressure,
 * dynamic impact and prescribed displacements. Numbers, codes and values share one array of reals,
 * so the integers are decoded with nint_code and checked against the model before they are used as
 * indices. PRIEPR and PRIDSH hold their heading back until the first row. After a bad record
 * PRIUFR goes on with the next one, while PRIDSH and PRIPDI end their page; PRIPDI walks the load
 * cases and leaves the rows of each to PRIPDI_2.
 */
#include "print/fracture_impact_pages.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "common/element_types.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "print/echo_lines.hpp"

namespace zerin {

using echo::e1p;
using echo::put;
using echo::skip;

namespace {

// A criterion: its 15-character text and its parameter lines (label, word, form).
enum class Form { F93, I9, E124 };
// word counts from 1 within the record, so word 3 is w[2].
struct Param {
    const char* label;
    int word;
    Form form;
};
struct Criterion {
    int code;
    const char* text;
    std::vector<Param> params;
};

// The table is static, so the returned reference stays valid. It is searched rather than indexed
// because the codes jump from 7 to 104; a code not listed gives the entry without parameters.
const Criterion& criterion(int c) {
    static const Criterion table[] = {
        {0, " JustCut       ", {}},
        {1, " Time          ", {{" Actual Time      :", 3, Form::F93}}},
        {2, " LoadComb/Level", {{" Load Case        :", 3, Form::I9}, {" Load Level       :", 4, Form::F93}}},
        {3, " Utilization   ", {{" Utilization      :", 3, Form::F93}}},
        {4, " Strain        ", {{" Strain Threshold :", 3, Form::F93}}},
        {104, " Strain Stop   ", {{" Strain Threshold :", 3, Form::F93}}},
        {5, " LoadComb/Step ", {{" Load Case        :", 3, Form::I9}, {" Load Step        :", 4, Form::I9}}},
        {6, " Axial Force   ", {{" Force  Threshold :", 3, Form::E124}}},
        {7, " Axial Stress  ", {{" Stress Threshold :", 3, Form::E124}}},
    };
    static const Criterion unknown{-1, " UnKnown       ", {}};
    for (const Criterion& t : table)
        if (t.code == c) return t;
    return unknown;
}

std::string number(double v, Form f) {
    switch (f) {
    case Form::F93:
        return ed::F(v, 9, 3);
    case Form::I9:
        return ed::I(nint_code(v), 9);
    case Form::E124:
        return e1p(v, 12, 4);
    }
    return {};
}

// Integers in lines of PREFIX followed by PER_LINE fields of width W.
void int_lines(int LPU, const std::string& PREFIX, const std::vector<int>& V, int PER_LINE, int W) {
    // 12 numbers at 5 a line give lines of 5, 5 and 2, and an empty list prints nothing. PER_LINE
    // must be above 0, or the loop would not advance.
    for (std::size_t i = 0; i < V.size(); i += PER_LINE) {
        std::string line = PREFIX;
        for (std::size_t j = i; j < V.size() && j < i + PER_LINE; ++j) line += ed::I(V[j], W);
        put(LPU, line);
    }
}

} // namespace

void PRIUFR(int NUFRAC, int NEL, const std::int32_t* MELEX, const double* TZERRA, int L, int LPU, int& IERR) {
    for (int r = 0; r < NUFRAC; ++r) {
        const double* w = TZERRA + static_cast<std::int64_t>(L) * r;
        const int m = nint_code(w[0]);
        const int c = nint_code(w[1]);
        const Criterion& crit = criterion(c);
        // the element list, collected anew for each record
        std::vector<int> elements;
        // A first word of 0 or more is itself the element; a negative one is minus the number of
        // elements listed further on. 0 is taken as an element here and then fails the range check
        // below.
        if (m >= 0) {
            elements.push_back(m);
        } else {
            // Criteria 2 and 5 have parameters in words 3 and 4, so their list starts at word 5;
            // for the others it starts at word 4.
            const int first = c == 2 || c == 5 ? 5 : 4;
            // The left side is the last word the list needs: m = -3 with first = 4 needs word 6.
            if (first - 1 - static_cast<long long>(m) > L) {
                echo::page_fault(LPU, "PRIUFR", "USERFRAC: element list beyond the record, elements :", -m,
                                 IERR);
                continue;
            }
            for (int k = 0; k < -m; ++k) elements.push_back(nint_code(w[first - 1 + k]));
        }
        bool bad = false;
        // The list is checked to its end before a line is printed, so a bad index drops the whole
        // record. The loop that turns the indices into external numbers relies on this check.
        for (int e : elements)
            if (e < 1 || e > NEL) {
                echo::page_fault(LPU, "PRIUFR", "USERFRAC: element index out of range         :", e, IERR);
                bad = true;
                break;
            }
        if (bad) continue;
        put(LPU, std::string(" Fracture Criteria: ") + crit.text);
        // A parameter whose word lies beyond the record length is left out.
        for (const Param& p : crit.params)
            if (p.word <= L) put(LPU, p.label + number(w[p.word - 1], p.form));
        put(LPU, " For following element(s):");
        for (int& e : elements) e = MELEX[e - 1];
        int_lines(LPU, ed::X(30), elements, 5, 10);
    }
}

void PRIEPR(int NEL, const std::int32_t* MELPRS, const std::int32_t* MELEX, const std::int32_t* MELSO,
            int MXELRE, const double* RELPA, int LPU, int& /*IERR*/) {
    bool titled = false;
    for (int k = 1; k <= NEL; ++k) {
        const int e = echo::ranked(MELSO, k);
        // MELPRS serves only as a flag here; the pressure record is found by the element's
        // internal number.
        if (MELPRS[e - 1] == 0) continue;
        if (!titled) {
            skip(LPU, 2);
            put(LPU,
                ed::X(5) + "-----     E X T E R N A L   P R E S S U R E   " + "  D A T A          -----");
            skip(LPU, 2);
            put(LPU, ed::X(5) + "    Element      Mean pressure/ ");
            put(LPU, ed::X(5) + "     ID          critial pressure");
            skip(LPU, 1);
            titled = true;
        }
        // The mean is taken over words 15 and 16 of the element's column: 2.0 and 3.0 print as
        // 2.5.
        const double* r = RELPA + static_cast<std::int64_t>(MXELRE) * (e - 1);
        put(LPU, ed::X(5) + ed::I(MELEX[e - 1], 7) + ed::X(5) + e1p(0.5 * (r[14] + r[15]), 15, 3));
    }
}

void PRIDSH(const ImpactModel& M, int LPU, int& IERR) {
    bool titled = false;
    for (int lc = 1; lc <= M.NLDCS; ++lc) {
        // The column is lc, not lc - 1: load case 1 starts at index 7 and the first seven words
        // are passed over. TIMPCT must therefore hold NLDCS + 1 columns.
        const double* w = M.TIMPCT + 7 * static_cast<std::int64_t>(lc);
        const int n = nint_code(w[0]);
        if (n < 1) continue;
        if (n > M.NNP) {
            echo::page_fault(LPU, "PRIDSH", "DYNIMPCT: impacted node out of range        :", n, IERR);
            return;
        }
        // n had to be checked before it could index MOPTNP, and the result is checked again
        // because it indexes the node arrays below. Without a renumbering table the node stands as
        // given.
        const int node = M.MOPTNP != nullptr ? M.MOPTNP[n - 1] : n;
        if (node < 1 || node > M.NNP) {
            echo::page_fault(LPU, "PRIDSH", "DYNIMPCT: renumbered node out of range      :", node, IERR);
            return;
        }
        const int rebound = nint_code(w[6]);
        const bool spring_word = rebound == 9999 || rebound == -9999;
        // 9999 or -9999 in the seventh word stands in place of a rebound time and asks for a
        // spring, but it takes effect only when exactly one element meets at the node. That
        // element must be of the beam spring type, and its external material number goes into the
        // last column.
        const bool spring = spring_word && M.MNELNP[node - 1] == 1;
        int material = 0;
        if (spring) {
            const int e = M.MELNP[static_cast<std::int64_t>(M.MXELNP) * (node - 1)];
            if (e < 1 || e > M.NEL || M.MELTYP[e - 1] != kBeamSpringType) {
                skip(LPU, 1);
                put(LPU, "  *** ERROR IN PRIDSH ***");
                IERR = -1;
                return;
            }
            material = M.MEXMAT[M.MELMAT[e - 1] - 1];
        }
        if (!titled) {
            skip(LPU, 2);
            put(LPU, ed::X(5) + "-----     D Y N A M I C   I M P A C T " + "   -----");
            skip(LPU, 2);
            // The first impact printed settles the heading of the last column for the page.
            if (spring) {
                put(LPU, ed::X(5) + "Load    Node    V_Speed      Mass     X_dir   Y_dir" +
                             "   Z_dir   NL_Spring ");
                put(LPU, ed::X(5) + "Case     ID                                        " +
                             "            Material  ");
            } else {
                put(LPU, ed::X(5) + "Load    Node    V_Speed      Mass     X_dir   Y_dir" +
                             "   Z_dir    Rebound  ");
                put(LPU, ed::X(5) + "Case     ID                                        " +
                             "             Time    ");
            }
            skip(LPU, 1);
            titled = true;
        }
        std::string row = ed::X(2) + ed::I(lc, 6) + ed::X(2) + ed::I(M.MNPEX[node - 1], 9) +
                          ed::F(w[1], 9, 3) + ed::E(w[2], 12, 3);
        for (int d = 3; d < 6; ++d) row += ed::F(w[d], 8, 3);
        // A spring marker that did not take effect prints as -1. An ordinary rebound time loses
        // its sign, so -0.25 shows as 0.250.
        row += spring ? ed::I(material, 8) : ed::F(spring_word ? -1.0 : std::fabs(w[6]), 10, 3);
        put(LPU, row);
    }
}

void PRIPDI(int NLDCS, const std::int32_t* MPMPPD, const std::int32_t* MPPRDI, const double* PREDIS,
            const std::int32_t* MADOF, int NNP, const std::int32_t* MNPEX, int LPU, int& IERR) {
    int k = 0;
    for (int lc = 1; lc <= NLDCS; ++lc) {
        const int n = LENPTR(lc, MPMPPD);
        if (n < 1) continue;
        // k counts the load cases that have data, because PRIPDI_2 prints the heading at K = 1.
        // With lc in its place the heading would be lost whenever load case 1 is empty.
        ++k;
        int e = 0;
        PRIPDI_2(n, MPPRDI + (MPMPPD[lc - 1] - 1), PREDIS, MADOF, NNP, lc, MNPEX, k, LPU, e);
        // PRIPDI_2 reports into a word of its own, so a failure lowers the caller's IERR by
        // exactly one, whatever value came back.
        if (e != 0) {
            skip(LPU, 1);
            put(LPU, "  *** ERROR IN PRIPDI ***");
            --IERR;
            return;
        }
    }
}

void PRIPDI_2(int N, const std::int32_t* MPPRDI, const double* PREDIS, const std::int32_t* MADOF, int NNP,
              int LC, const std::int32_t* MNPEX, int K, int LPU, int& IERR) {
    static const char* const kind_text[] = {"   ", "Dis", "Vel", "Acc"};
    if (K == 1) {
        echo::heading(LPU, 3, ed::X(5) + "------    P R E S C R I B E D    N O D E S        ------",
                      {ed::X(10) + "  Load    Node Prescr  Dof   Prescribed Values        ",
                       ed::X(10) + "  Case     ID   Type   Code    Dof1    Dof2  .....    "});
    }
    for (int j = 0; j < N; ++j) {
        // p and q are positions counted from 1, and the last round reads MPPRDI[N], so the list
        // needs a start beyond its last record. A record is node, code, then values: p = 1 and q =
        // 6 give nval = 3, stored in PREDIS[2] to PREDIS[4].
        const int p = MPPRDI[j], q = MPPRDI[j + 1];
        const int nval = q - p - 2;
        const int node = nint_code(PREDIS[p - 1]);
        if (node < 1 || node > NNP) {
            echo::page_fault(LPU, "PRIPDI_2", "PREDIS: node index out of range             :", node, IERR);
            IERR = -1;
            return;
        }
        int code = nint_code(PREDIS[p]), ndig = 9, dig[9] = {};
        // Of the digits, the first six mark a prescribed degree of freedom with a 1 and the
        // seventh gives the kind, 1 to 3.
        DIGINT(dig, code, 2, ndig);
        // A node may have fewer than six degrees of freedom. Digits beyond ndof claim no value and
        // print as blanks, which keeps the value columns in line.
        const int ndof = std::min(MADOF[node] - MADOF[node - 1], 6);
        std::vector<double> values;
        bool short_of_values = false;
        for (int d = 0; d < ndof; ++d) {
            if (dig[d] != 1) continue;
            if (static_cast<int>(values.size()) >= nval) {
                short_of_values = true;
                break;
            }
            values.push_back(PREDIS[p + 1 + values.size()]);
        }
        // Digits and values must agree both ways. The loop stops when the values run out, and the
        // comparison catches a surplus: digits 101000 with 3 stored values collect only 2.
        if (short_of_values || static_cast<int>(values.size()) != nval) {
            skip(LPU, 1);
            put(LPU, "  *** ERROR IN PRIPDI_2 ***");
            put(LPU, "    Number of data in *PREDIS* missing ! ");
            put(LPU, "    Number of data              :  " + ed::I(nval, 6));
            std::string six;
            for (int d = 0; d < 6; ++d) six += ed::I(dig[d], 1);
            put(LPU, "    6 Digit Code                :  " + six);
            IERR = -1;
            return;
        }
        // nval is 0 here as well, so a record that prescribes nothing prints no row.
        if (values.empty()) continue;
        const int kind = dig[6] >= 1 && dig[6] <= 3 ? dig[6] : 0;
        std::string row =
            ed::X(10) + ed::I(LC, 5) + ed::I(MNPEX[node - 1], 8) + ed::X(3) + kind_text[kind] + ed::X(2);
        for (int d = 0; d < 6; ++d) row += d < ndof ? ed::I(dig[d], 1) : std::string(" ");
        for (double v : values) row += ed::F(v, 8, 3);
        put(LPU, row);
    }
}

} // namespace zerin
