/*
 * Checks and lists the wind-turbine input. WMILNP looks up the node words of the mill record
 * without printing a page. PRIMIL repeats the range checks it needs for its own indexing, prints
 * the mill data and then, independently of that record, the blade elements grouped by blade.
 * PRICOE goes through the elements in ranked order and tabulates interpolated coefficients for
 * those with curve points. Faults in the first two go through echo::page_fault with the caller's
 * IERR, whereas PRICOE keeps its interpolation errors in a local count.
 */
#include "print/windmill_pages.hpp"

#include <string>
#include <vector>

#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "loads/wind/section_loads.hpp"
#include "platform/edit.hpp"
#include "print/echo_lines.hpp"

namespace zerin {

using echo::put;
using echo::skip;

namespace {

// A labelled line of the wind-mill page.
void line(int LPU, const char* LABEL, const std::string& VALUES) {
    put(LPU, ed::X(5) + LABEL + VALUES);
}

} // namespace

namespace {

// A node word of the wind-mill record that holds a node: positive and below the reader's no-value
// marker (3.402823466e38).
bool node_given(double W) {
    return W >= 1.0 && W < 1e38;
}

} // namespace

void WMILNP(const double* WMILLDAT, int MxMillPr, const std::int32_t* MNPEX, int NNP, int LPU, int& IERR) {
    // The null test and the length test come before the first read; 23 is the highest word looked
    // at here.
    if (WMILLDAT == nullptr || MxMillPr < 23 || WMILLDAT[0] < 1.0) return;
    auto check = [&](int word) {
        const double v = WMILLDAT[word - 1];
        // The no-value marker is far too large for an integer, so it becomes 0 instead of being
        // converted.
        const int ext = v < 1e38 ? nint_code(v) : 0;
        if (LOCINT(ext, MNPEX, NNP) < 1)
            echo::page_fault(LPU, "WMILNP", "WMILLDAT: wind-mill node does not exist     :", ext, IERR);
    };
    check(13);
    // With only one tower node given, neither is checked; PRIMIL applies the same test and then
    // uses the coordinates stored in the record.
    if (node_given(WMILLDAT[21]) && node_given(WMILLDAT[22])) {
        check(22);
        check(23);
    }
}

void PRIMIL(const MillModel& M, int LPU, int& IERR) {
    const double* w = M.WMILLDAT;
    // The pointer tables hold word positions counted from 1, hence both subtractions: a first word
    // of 9 gives the address MBLADE + 8.
    auto blade_element = [&](int j) { return M.MBLADE + (M.MPMBLADE[j - 1] - 1); };
    auto blade_reals = [&](int j) { return M.TBLADE + (M.MPTBLADE[j - 1] - 1); };
    // An element number outside 1 to NEL prints as 0 instead of reading outside MELEX.
    auto ext_element = [&](int e) { return e >= 1 && e <= M.NEL ? M.MELEX[e - 1] : 0; };
    auto fault = [&](const char* WHAT, long long V) { echo::page_fault(LPU, "PRIMIL", WHAT, V, IERR); };

    // One word more than WMILNP asks for, because the page also prints word 24. A missing, short
    // or inactive record skips only the mill part; the blade page below still runs.
    if (w != nullptr && M.MxMillPr >= 24 && w[0] >= 1.0) {
        // Unlike the node words, this one is already an internal element number; MELEX turns it
        // into the external number for printing.
        const int vane = nint_code(w[11]);
        // the node words hold external numbers
        auto internal = [&](double v) { return v < 1e38 ? LOCINT(nint_code(v), M.MNPEX, M.NNP) : 0; };
        const int hub = internal(w[12]);
        const bool wake = node_given(w[21]) && node_given(w[22]);
        // Without the wake nodes both stay 0, and the range tests below are skipped for them.
        const int lo = wake ? internal(w[21]) : 0, up = wake ? internal(w[22]) : 0;
        const bool induced = nint_code(w[16]) == 1;
        // All checks come before the first printed line, so a refused record leaves no
        // half-written page. A fault also returns before the blade element page.
        if (vane < 1 || vane > M.NEL) return fault("WMILLDAT: wind-vane element out of range    :", vane);
        if (hub < 1 || hub > M.NNP) return fault("WMILLDAT: hub node out of range             :", hub);
        if (wake && (lo < 1 || lo > M.NNP)) return fault("WMILLDAT: lower tower node out of range     :", lo);
        if (wake && (up < 1 || up > M.NNP)) return fault("WMILLDAT: upper tower node out of range     :", up);
        // The skew-angle elements of blades 1 to 3 are words 14 to 16. A fourth blade would read
        // word 17, which is the induced-wind switch itself.
        if (induced && M.nBlade > 3) return fault("WMILLDAT: blades with induced wind, above 3  :", M.nBlade);
        std::vector<int> skew;
        // With induced wind off the loop does not run, so leftover words for these elements cannot
        // cause a fault.
        for (int b = 1; induced && b <= M.nBlade; ++b) {
            const int j = nint_code(w[12 + b]);
            if (j < 1 || j > M.nBladElm) return fault("WMILLDAT: skew-angle blade element out of range:", j);
            skew.push_back(j);
        }

        skip(LPU, 2);
        put(LPU, ed::X(5) + "----         W I N D - M I L L   D A T A    ------");
        skip(LPU, 1);
        // The record's own coordinates, words 2 to 4 and 5 to 7, hold unless both wake nodes are
        // given; then the node positions replace them.
        double bottom[3] = {w[1], w[2], w[3]}, top[3] = {w[4], w[5], w[6]};
        if (wake) {
            for (int d = 0; d < 3; ++d) {
                // Three reals per node: node 4 starts at TCOORD[9].
                bottom[d] = M.TCOORD[3 * (lo - 1) + d];
                top[d] = M.TCOORD[3 * (up - 1) + d];
            }
            line(LPU, "Wake Calc Lower TowerNode:", ed::I(M.MNPEX[lo - 1], 12));
            line(LPU, "Wake Calc Upper TowerNode:", ed::I(M.MNPEX[up - 1], 12));
        }
        auto three = [](const double* v) {
            return ed::F(v[0], 12, 3) + ed::F(v[1], 12, 3) + ed::F(v[2], 12, 3);
        };
        line(LPU, "Tower Coordinates Bottom :", three(bottom));
        line(LPU, "Tower Coordinates Top    :", three(top));
        line(LPU, "Diameter   of Tower      :", ed::F(w[9], 12, 3));
        line(LPU, "Drag Coeff of Tower      :", ed::F(w[8], 12, 3));
        line(LPU, "Cone Angle               :", ed::F(w[10], 12, 3));
        line(LPU, "HUB Node                 :", ed::I(M.MNPEX[hub - 1], 12));
        line(LPU, "Wind Vane Element        :", ed::I(M.MELEX[vane - 1], 12));
        line(LPU, "Syrup Factor for Alfa    :", ed::F(w[17], 12, 3));
        line(LPU, "Syrup Factor for Lift    :", ed::F(w[18], 12, 3));
        line(LPU, "Syrup Factor for Drag    :", ed::F(w[19], 12, 3));
        line(LPU, "Syrup Factor for GWF     :", ed::F(w[23], 12, 3));
        skip(LPU, 1);
        if (induced) {
            line(LPU, "Induced Wind Calculation :  ON ", "");
            skip(LPU, 1);
            std::string elems, radii, xi;
            // Each number was checked against nBladElm above, so the blade tables can be indexed
            // directly. The three strings grow by one 12-character column per blade.
            for (int j : skew) {
                elems += ed::I(ext_element(blade_element(j)[1]), 12);
                radii += ed::F(blade_reals(j)[1], 12, 2);
                xi += ed::F(blade_reals(j)[2], 12, 2);
            }
            line(LPU, "Elements for SkewAng Calc:", elems);
            line(LPU, "Radius to these elemens  :", radii);
            line(LPU, "Xi-Coordinates           :", xi);
        } else {
            line(LPU, "Induced Wind Calculation :  OFF", "");
        }
        skip(LPU, 1);
        line(LPU,
             nint_code(w[20]) == 1 ? "Dynamic Stall Calculation:  ON " : "Dynamic Stall Calculation:  OFF",
             "");
    }

    if (M.nBladElm >= 1) {
        skip(LPU, 2);
        put(LPU, ed::X(5) + "----         B L A D E   E L E M E N T S    ------");
        skip(LPU, 1);
        line(LPU, "Number of Blades         :", ed::I(M.nBlade, 12));
        line(LPU, "Total Number of Blade Elm:", ed::I(M.nBladElm, 12));
        // The rotor radius is taken from the first word of blade element 1, which exists because
        // of the test on nBladElm.
        line(LPU, "Radius of Rotor          :", ed::F(blade_reals(1)[0], 12, 2));
        for (int b = 1; b <= M.nBlade; ++b) {
            skip(LPU, 2);
            put(LPU, ed::X(5) + "Data for Blade no :" + ed::I(b, 3));
            skip(LPU, 1);
            put(LPU, ed::X(5) + " No   ElemID   PitchElm   Radius      Xi       Twist");
            // The number restarts for every blade and counts only its own elements: with blade
            // words 1, 2, 1, 2 the second and fourth elements are listed as 1 and 2 of blade 2.
            int no = 0;
            for (int j = 1; j <= M.nBladElm; ++j) {
                const std::int32_t* mb = blade_element(j);
                // An element whose blade word lies outside 1 to nBlade matches no pass and is not
                // listed.
                if (mb[0] != b) continue;
                const double* tb = blade_reals(j);
                put(LPU, ed::X(5) + ed::I(++no, 3) + ed::I(ext_element(mb[1]), 9) +
                             ed::I(ext_element(mb[2]), 9) + ed::F(tb[1], 10, 2) + ed::F(tb[2], 10, 2) +
                             ed::F(tb[3], 10, 2));
            }
        }
    }
}

namespace {

// The names of the cross-section codes 1 to 14 (10 characters).
std::string profile_name(int code) {
    static const char* const names[] = {"Pipe",     "IProfile", "Box",     "Genbeam",    "LSection",
                                        "WingProf", "TSection", "USymm_I", "Arbitarily", "Plate",
                                        "Buoygeo",  "LSgeo",    "Bar",     "Composit"};
    // The guard keeps the code inside the table; the fallback has the same ten characters as a
    // padded name.
    if (code < 1 || code > 14) return " UnKnown  ";
    return echo::padded(names[code - 1], 10);
}

// The 51 angles of attack of the coefficient table, in degrees.
std::vector<double> angles() {
    // Steps of 10 degrees outside and a finer, uneven list in the middle: 17 + 18 + 16 = 51
    // angles.
    std::vector<double> a;
    for (int d = -180; d <= -20; d += 10) a.push_back(d);
    for (int d : {-14, -12, -10, -6, -4, -2, 0, 4, 6, 8, 10, 12, 13, 14, 16, 20, 24, 26}) a.push_back(d);
    for (int d = 30; d <= 180; d += 10) a.push_back(d);
    return a;
}

} // namespace

void PRICOE(int NEL, const std::int32_t* MELEX, const std::int32_t* MELSO, const double* ELMCOEFF,
            int MxCoefPr, int LPU, int& /*IERR*/) {
    int local = 0;
    bool titled = false;
    const std::vector<double> alfa = angles();
    for (int k = 1; k <= NEL; ++k) {
        const int e = echo::ranked(MELSO, k);
        // The product is formed in 64 bits: 500 reals for each of 5,000,000 elements would exceed
        // a 32-bit int.
        const double* w = ELMCOEFF + static_cast<std::int64_t>(MxCoefPr) * (e - 1);
        int points = 0;
        // Words 4 to 7 give the number of points of the four curves. An element is skipped only
        // when they add up to less than 1, so a single curve is enough to list it.
        for (int c = 3; c < 7; ++c) points += nint_code(w[c]);
        if (points < 1) continue;
        // The title waits for the first element with curves, so a model without any prints
        // nothing.
        if (!titled) {
            skip(LPU, 2);
            put(LPU, ed::X(5) + "----      E L E M E N T     C O E F F I C I E N T S" + "         -----");
            titled = true;
        }
        skip(LPU, 2);
        put(LPU, ed::X(5) + " Element_ID   :" + ed::I(MELEX[e - 1], 9));
        put(LPU, ed::X(5) + " Cross Section:" + ed::X(5) + profile_name(nint_code(w[0])));
        put(LPU, ed::X(5) + " Width        :" + ed::F(w[2], 9, 3));
        put(LPU, ed::X(5) + " Height       :" + ed::F(w[1], 9, 3));
        skip(LPU, 1);
        put(LPU, ed::X(5) + " Alfa [deg]    Cl         Cd         Cm         Ct");
        for (double a : alfa) {
            // Cleared for every angle, so no value is carried over from the angle before.
            double v[4] = {}, v2[4] = {};
            LOA_2013(a, w, v, v2, LPU, local);
            // The columns do not follow the order of the array: Cl is v[2], Cd v[1], Cm v[3] and
            // Ct v[0].
            put(LPU, ed::X(1) + ed::F(a, 11, 1) + ed::F(v[2], 11, 3) + ed::F(v[1], 11, 3) +
                         ed::F(v[3], 11, 3) + ed::F(v[0], 11, 3));
        }
    }
    if (local < 0) put(LPU, "");
}

} // namespace zerin
