/*
 * Completes the table of riser sections and writes it, together with the node coordinates, to a
 * fresh text file with the suffix .hyi. Pri_CFDSect first gets the positions along the risers from
 * RISLEN, then works out position, current, diameters and spacing for each section and stores them
 * in CFDSECT, and only then prints the section lines from that table. Riser ends and section nodes
 * are internal node numbers that index the tables directly, so they are checked against NNP before
 * use.
 */
#include "writers/riser_coordinates.hpp"

#include <string>
#include <vector>

#include "common/files.hpp"
#include "common/geometry.hpp"
#include "common/nearest_integer.hpp"
#include "input/input_value_keys.hpp"
#include "loads/hydro/current.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"
#include "writers/record_lines.hpp"

namespace zerin {

// The nodes of a riser must have consecutive internal numbers with N1 <= N2. Lengths add up from 0
// at N1, and the shift then puts the last node at SEND: three nodes 10 apart with SEND = 0 go from
// 0, 10, 20 to -20, -10, 0. Entries of S outside N1..N2 are not touched, so two risers can share
// one table.
void RISLEN(int N1, int N2, const double* TCOORD, double SEND, double* S, int, int&) {
    S[N1 - 1] = 0.0;
    for (int i = N1 + 1; i <= N2; ++i)
        S[i - 1] = S[i - 2] + DISTPP(TCOORD + 3 * (i - 2), TCOORD + 3 * (i - 1));
    const double shift = SEND - S[N2 - 1];
    for (int i = N1; i <= N2; ++i) S[i - 1] += shift;
}

namespace {

using I32 = std::int32_t;
constexpr const char* kRule = "#----------------------------------------";

// The last current entry (first word above 1000) among the wave-load records of all load cases, or
// nullptr.
const double* last_current(std::int32_t* IW, double* RW, int NLDCS) {
    const Ref1<const I32> mpmpwl = ar_opt<const I32>(IW, RW, "MPMPWL");
    const Ref1<const I32> mpwalo = ar_opt<const I32>(IW, RW, "MPWALO");
    const Ref1<const double> walopr = ar_opt<const double>(IW, RW, "WALOPR");
    if (!mpmpwl || !mpwalo || !walopr) return nullptr;
    const double* found = nullptr;
    // The records of load case c are mpmpwl(c) up to mpmpwl(c + 1) - 1, so mpmpwl needs NLDCS + 1
    // entries; mpwalo gives the place in walopr where each record starts.
    for (int c = 1; c <= NLDCS; ++c)
        for (int k = mpmpwl(c); k < mpmpwl(c + 1); ++k) {
            const double* r = &walopr(mpwalo(k));
            if (nint_code(r[0]) > 1000) found = r;
        }
    return found;
}

} // namespace

void Pri_CFDSect(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    auto fail = [&] {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN Pri_CFDSect ***");
        IERR = -1;
    };
    int e = 0;
    Ref1<I32> mstru = ar_ref<I32>(IW, RW, "MSTRU");
    const int nsect = GTSTRU(mstru, key::nCFDSect, LPU, e), nriser = GTSTRU(mstru, key::nRiser, LPU, e);
    const int MXGEPR = GTSTRU(mstru, key::MXGEPR, LPU, e), MXELNP = GTSTRU(mstru, key::MXELNP, LPU, e);
    const int LWAVE3 = GTSTRU(mstru, key::LWAVE3, LPU, e), NNP = GTSTRU(mstru, key::NNP, LPU, e);
    const int NLDCS = GTSTRU(mstru, key::NLDCS, LPU, e);
    if (e != 0) return fail();
    const Ref1<double> cfd = ar_ref<double>(IW, RW, "CFDSECT");
    const Ref1<const I32> mris = ar_opt<const I32>(IW, RW, "MRISNODE");
    const Ref1<const double> tcoord = ar_ref<const double>(IW, RW, "TCOORD");
    const Ref1<const I32> mnpex = ar_ref<const I32>(IW, RW, "MNPEX");
    const Ref1<const I32> melnp = ar_ref<const I32>(IW, RW, "MELNP");
    const Ref1<const I32> melgeo = ar_ref<const I32>(IW, RW, "MELGEO");
    const Ref1<const double> tsugeo = ar_opt<const double>(IW, RW, "TSUGEO");
    // -- positions along the risers, one per internal node number (sized from NNP, so that no riser
    //    node can fall outside the table) --
    std::vector<double> S(static_cast<std::size_t>(NNP > 0 ? NNP : 1), 0.0);
    // Positions are worked out for one or two risers only; with another count S stays at zero, and
    // no section lines are printed further down.
    const int nris = nriser == 2 ? 2 : nriser == 1 ? 1 : 0;
    // MRISNODE has ten words per riser, the first two being its end nodes. It was fetched as
    // optional, so its length is tested before the first read.
    if (nriser > 0 && ar_len(IW, "MRISNODE") < 10LL * nriser) return fail();
    for (int r = 1; r <= nris; ++r) {
        const int n1 = mris(10 * (r - 1) + 1), n2 = mris(10 * (r - 1) + 2);
        // RISLEN does no range checks of its own and would write outside S and read outside TCOORD
        // with such numbers.
        if (n1 < 1 || n2 > NNP || n1 > n2) {
            unit_write(LPU, "   Riser" + ed::I(r, 3) +
                                " runs over nodes outside the model :" + ed::I(n1, 10) + ed::I(n2, 10));
            return fail();
        }
        RISLEN(n1, n2, tcoord.data(), 0.0, S.data(), LPU, e);
    }
    std::string name;
    if (!prefix_file(ar_ref<I32>(IW, RW, "ICRPRE").data(), ar_len(IW, "ICRPRE"), ".hyi", LPU, name) ||
        !open_fresh(LWAVE3, name))
        return fail();
    // -- the current, and the section data --
    const double* current = last_current(IW, RW, NLDCS);
    // outer diameter of the first element at internal node K (0 when none is connected)
    auto diameter = [&](int k) {
        const int el = MXELNP > 0 ? melnp(MXELNP * (k - 1) + 1) : 0;
        const int g = el > 0 ? melgeo(el) : 0;
        return g > 0 && tsugeo ? tsugeo(MXGEPR * (g - 1) + 2) : 0.0;
    };
    auto node_of = [&](int j, int w, int& k) {
        k = nint_code(cfd(10 * (j - 1) + w));
        return k >= 1 && k <= NNP;
    };
    for (int j = 1; j <= nsect; ++j) {
        // The second node is looked up only with two risers. Otherwise k2 stays 0, and the
        // statements below do not use it as an index.
        int k1 = 0, k2 = 0;
        // a node number beyond the model would read coordinates and positions that do not exist
        if (!node_of(j, 1, k1) || (nriser == 2 && !node_of(j, 2, k2))) {
            unit_write(LPU, "   Section " + ed::I(j, 6) + " refers to no node of the model");
            return fail();
        }
        double u[3] = {0.0, 0.0, 0.0};
        if (current != nullptr) {
            int ce = 0;
            CURR01(current, &tcoord(3 * k1 - 2), 0.0, u, LPU, ce);
            if (ce != 0) return fail();
        }
        // Words 1 and 2 of the ten are node numbers present on entry; words 3 to 8 are overwritten
        // here and stay in the work array after the return. Without a current, words 4 and 5
        // become 0, and with one riser so do words 7 and 8.
        const int b = 10 * (j - 1);
        cfd(b + 3) = S[static_cast<std::size_t>(k1 - 1)];
        cfd(b + 4) = u[0];
        cfd(b + 5) = u[1];
        cfd(b + 6) = diameter(k1);
        cfd(b + 7) = nriser == 2 ? diameter(k2) : 0.0;
        cfd(b + 8) = nriser == 2 ? DISTPP(&tcoord(3 * k1 - 2), &tcoord(3 * k2 - 2)) : 0.0;
    }
    // -- the file --
    auto put = [&](const std::string& line) { unit_write(LWAVE3, line); };
    for (const char* l :
         {kRule, "# Intermediate results from ZERIN. ", kRule, "# ", " BeginNAVSIMIni  ", "# "})
        put(l);
    put(" NumberOfRisers" + ed::I(nriser, 8));
    put(" NumberOfNAVSIM" + ed::I(nsect, 8));
    for (int i = 0; i < 4; ++i) put("# ");
    for (int j = 1; j <= nsect; ++j) {
        auto w = [&](int k) { return cfd(10 * (j - 1) + k); };
        std::string line = " NAVSIM " + ed::I(j, 4) + ed::F(w(3), 8, 1);
        // One riser prints words 4 to 6 and one node; two risers add the second diameter, the
        // second node and the distance between the two nodes.
        if (nriser == 1) {
            for (int k : {4, 5, 6}) line += ed::F(w(k), 8, 3);
            put(line + ed::I(nint_code(w(1)), 5));
        } else if (nriser == 2) {
            for (int k : {4, 5, 6, 7}) line += ed::F(w(k), 8, 3);
            put(line + ed::I(nint_code(w(1)), 5) + ed::I(nint_code(w(2)), 5) + ed::F(w(8), 8, 3));
        }
    }
    put("# ");
    put("# ");
    for (int r = 1; r <= nriser; ++r)
        put(" RiserNodes " + ed::I(r, 8) + ed::I(mris(10 * (r - 1) + 1), 8) +
            ed::I(mris(10 * (r - 1) + 2), 8));
    for (const char* l : {"# ", "# ", " EndNAVSIMIni  ", kRule, "# Coordinates after initialization       ",
                          kRule, "# ", " BeginCoordinates "})
        put(l);
    put(" NumberOfNodes   " + ed::I(NNP, 8));
    put("# ");
    for (int i = 1; i <= NNP; ++i) {
        std::string line = " Coord" + ed::I(mnpex(i), 8);
        for (int k = 0; k < 3; ++k) line += ed::F(tcoord(3 * (i - 1) + 1 + k), 13, 3);
        put(line);
    }
    for (const char* l : {"# ", " EndCoordinates  ", "# "}) put(l);
    // The close is tested as well, because buffered output can fail as late as this and the file
    // would then be incomplete.
    if (unit_close(LWAVE3) != 0) return fail();
}

} // namespace zerin
