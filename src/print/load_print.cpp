/*
 * Lists the input loads that are large enough to count, with one walk over load cases 1 to NLDCS
 * for each table. The loops only build row text and hand it to a CaseTable, which calls back for
 * the title at the first row and for the column head when the load case changes. Beam temperatures
 * and distributed loads share beam_rows, while gravity, ship impact and nodal loads have loops of
 * their own. The ship impact page also reads the nodal loads, because the force of an impact is
 * stored there. The model is only read, and the output goes straight to the listing unit.
 */
#include "print/load_print.hpp"

#include <cmath>
#include <functional>
#include <string>

#include "common/element_types.hpp"
#include "platform/edit.hpp"
#include "print/echo_lines.hpp"

namespace zerin {
namespace {

using namespace echo;

constexpr double kPresent = 1e-10; // a load value counts when its magnitude exceeds this

// The test is strict, so a value of exactly 1e-10 counts as absent. The sign does not matter, and
// N = 0 gives false.
bool any(const double* V, int N) {
    for (int i = 0; i < N; ++i)
        if (std::fabs(V[i]) > kPresent) return true;
    return false;
}

// A table of rows per load case: its title before the first row of all, the column head before
// the first row of each load case.
struct CaseTable {
    int LPU;
    std::function<void()> title, head;
    bool titled = false;
    // Load cases count from 1, so the starting 0 makes the first row print a head whatever its
    // case is.
    int last_case = 0;
    // Rows must arrive grouped by load case, because only the previous case is remembered: cases
    // 1, 1, 3 give two heads, while 1, 3, 1 would give three.
    void row(int c, const std::string& text) {
        if (!titled) title();
        titled = true;
        if (c != last_case) head();
        last_case = c;
        put(LPU, text);
    }
};

// Loads of the beams (type 15) in external order, WORDS words each from block C of BLOCK words per
// element: one row per beam with a value present.
void beam_rows(const EchoModel& m, const double* A, int NW, int WORDS, CaseTable& t,
               const std::function<std::string(int, int, const double*)>& text) {
    for (int c = 1; c <= m.NLDCS; ++c) {
        for (int k = 1; k <= m.NEL; ++k) {
            const int e = ranked(m.MELSO, k);
            if (m.MELTYP[e - 1] != kBeamType) continue;
            // The factor is c and not c - 1, so a leading block of the array is passed over. With
            // NEL = 10, NW = 3, c = 2 and e = 4 the offset is 60 + 9 = 69. The casts form the
            // products as long instead of int.
            const double* v = A + static_cast<long>(m.NEL) * NW * c + static_cast<long>(NW) * (e - 1);
            if (any(v, WORDS)) t.row(c, text(c, e, v));
        }
    }
}

} // namespace

void print_input_loads(const EchoModel& m, int LPU) {
    // -- gravity --
    CaseTable grav{LPU,
                   [&] {
                       // The column heads go out together with the title here, so the head
                       // callback is empty and they are not repeated for each load case.
                       heading(LPU, 2,
                               ed::X(5) + "-----     G R A V I T Y     L O A D" + "     D A T A     -----",
                               {ed::X(11) + "LDCS" + ed::X(16) + "GX" + ed::X(10) + "GY" + ed::X(10) + "GZ"});
                   },
                   [] {}};
    for (int c = 1; c <= m.NLDCS; ++c) {
        // Gravity has three reals per case and no leading block, hence c - 1 here against c in the
        // other tables.
        const double* g = m.GLOADI + 3 * (c - 1);
        if (any(g, 3))
            grav.row(c, ed::X(11) + ed::I(c, 3) + ed::X(9) + e1p(g[0], 11, 3) + e1p(g[1], 11, 3) +
                            e1p(g[2], 11, 3));
    }

    // -- ship impact: the impacted node's nodal load gives orientation and size of the impact --
    CaseTable ship{LPU,
                   [&] {
                       heading(LPU, 2,
                               ed::X(5) + "-----     S H I P      I M P A C T " + "     D A T A     -----",
                               {ed::X(1) + "LDCS   ELNO    NODE   SHIPNO   ENERGY    " +
                                "EXTENT         ORIENT.    IMPACT LOAD"});
                   },
                   [] {}};
    for (int c = 1; c <= m.NLDCS; ++c) {
        if (m.MIMPCT == nullptr) break;
        const std::int32_t* mi = m.MIMPCT + 3 * c;
        const double* ti = m.TIMPCT + 7 * c;
        const int e = mi[0];
        // An element number below 1 means that the case has no impact. Leaving here also keeps the
        // e - 1 indexing below within the arrays.
        if (e < 1) continue;
        const int count = m.MPMNPC[e] - m.MPMNPC[e - 1];
        // MPMNPC holds 1-based starts into MNPC and mi[1] is a 1-based position within the
        // element, so 2 is subtracted: start 5 and position 2 read MNPC[5]. A position outside the
        // element's nodes gives node 0, which prints as 0 and leaves the force at zero.
        const int node = mi[1] >= 1 && mi[1] <= count ? m.MNPC[m.MPMNPC[e - 1] + mi[1] - 2] : 0;
        const int geo = m.MELGEO[e - 1];
        // The extent is a stored factor times the tenth real of the element's geometry. An element
        // without a geometry gets 0.
        const double extent = geo >= 1 ? ti[1] * m.TGEPA[static_cast<long>(m.MXGEPR) * (geo - 1) + 9] : 0.0;
        double f[3] = {0.0, 0.0, 0.0};
        if (node >= 1)
            for (int d = 0; d < 3; ++d)
                f[d] = m.CLOADI[static_cast<long>(m.NNP) * 6 * c + 6 * (node - 1) + d];
        // The length of the force is the impact load, and the components divided by it are the
        // orientation: a force (3, 0, 4) prints 0.6, 0, 0.8 and load 5.
        const double len = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        std::string row = ed::X(1) + ed::I(c, 3) + ed::I(m.MELEX[e - 1], 8) +
                          ed::I(node >= 1 ? m.MNPEX[node - 1] : 0, 8) +
                          ed::I(mi[2] >= 1 ? m.MEXSHP[mi[2] - 1] : 0, 7) + e1p(ti[3], 11, 3) +
                          e1p(extent, 10, 2) + ed::X(1);
        // a node without a nodal load has no direction: 0 in the three columns, not 0/0
        for (int d = 0; d < 3; ++d) row += ed::F(len > 0.0 ? f[d] / len : 0.0, 6, 3);
        ship.row(c, row + e1p(len, 11, 3));
    }

    // -- temperature increments of beams --
    CaseTable temp{LPU,
                   [&] {
                       skip(LPU, 2);
                       put(LPU, ed::X(5) + "-----     T E M P E R A T U R E" +
                                    "      I N C R E M E N T S     -----");
                       skip(LPU, 1);
                   },
                   [&] {
                       skip(LPU, 2);
                       put(LPU, ed::X(11) + "LDCS" + ed::X(3) + "ELEX" + ed::X(4) + "MID TEMP" + ed::X(4) +
                                    "GRAD Y" + ed::X(5) + "GRAD Z");
                       skip(LPU, 1);
                   }};
    // Elements lie MXTPEL reals apart, but only the first three are tested and printed.
    beam_rows(m, m.TEMPI, m.MXTPEL, 3, temp, [&](int c, int e, const double* v) {
        return ed::X(11) + ed::I(c, 3) + ed::I(m.MELEX[e - 1], 8) + ed::X(1) + e1p(v[0], 11, 3) +
               e1p(v[1], 11, 3) + e1p(v[2], 11, 3);
    });

    // -- concentrated loads --
    CaseTable conc{LPU,
                   [&] {
                       skip(LPU, 2);
                       put(LPU, ed::X(5) + "-----     C O N C E N T R A T E D " +
                                    "    L O A D     D A T A     -----");
                       skip(LPU, 1);
                   },
                   [&] {
                       skip(LPU, 2);
                       put(LPU, ed::X(1) + "LDCS" + ed::X(5) + "NP" + ed::X(6) + "FX" + ed::X(9) + "FY" +
                                    ed::X(9) + "FZ" + ed::X(9) + "MX" + ed::X(9) + "MY" + ed::X(9) + "MZ");
                       skip(LPU, 1);
                   }};
    for (int c = 1; c <= m.NLDCS; ++c) {
        for (int k = 1; k <= m.NNP; ++k) {
            const int n = ranked(m.NPSO, k);
            const double* f = m.CLOADI + static_cast<long>(m.NNP) * 6 * c + 6 * (n - 1);
            // One component above the limit is enough to list the node, and then all six are
            // printed, including those below it.
            if (!any(f, 6)) continue;
            std::string row = ed::X(1) + ed::I(c, 3) + ed::I(m.MNPEX[n - 1], 8);
            for (int d = 0; d < 6; ++d) row += e1p(f[d], 11, 3);
            conc.row(c, row);
        }
    }
}

void print_distributed_loads(const EchoModel& m, int LPU) {
    CaseTable dist{LPU,
                   [&] {
                       skip(LPU, 2);
                       put(LPU, ed::X(5) + "-----     D I S T R I B U T E D     L O A D" +
                                    "     D A T A   ( GLOBAL SYSTEM  )   ----- ");
                       skip(LPU, 1);
                   },
                   [&] {
                       skip(LPU, 2);
                       put(LPU, ed::X(24) + "NODE 1" + ed::X(27) + "NODE 2");
                       put(LPU, ed::X(1) + "LDCS" + ed::X(5) + "EL" + ed::X(5) + "DLX" + ed::X(8) + "DLY" +
                                    ed::X(8) + "DLZ" + ed::X(8) + "DLX" + ed::X(8) + "DLY" + ed::X(8) +
                                    "DLZ");
                       skip(LPU, 1);
                   }};
    beam_rows(m, m.DLOADI, 6, 6, dist, [&](int c, int e, const double* v) {
        std::string row = ed::X(1) + ed::I(c, 3) + ed::X(1) + ed::I(m.MELEX[e - 1], 8);
        for (int d = 0; d < 6; ++d) row += e1p(v[d], 11, 3);
        return row;
    });
}

} // namespace zerin
