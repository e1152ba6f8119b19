/*
 * Prints the sea state and hydrodynamic element data, and can also spool a spectral sea forward to
 * a chosen peak or trough. PRIWDA reads the named values, prints the wave tables of all load
 * cases, then takes currents and spooling case by case and ends with the element tables. The wave
 * tables therefore come out before any spooling of this call. Printing and setup are separate
 * switches: with setup alone the search still runs. Sea functions are called through a SeaServices
 * table, whose standard entries sea_services supplies.
 */
#include "print/hydro_echo.hpp"

#include <cstdlib>
#include <string>

#include "common/nearest_integer.hpp"
#include "input/input_value_keys.hpp"
#include "loads/combine/wave_print.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "loads/sea/crest_search.hpp"
#include "loads/sea/sea_level.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "loads/sea/spectral_sea.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "print/echo_lines.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

const SeaServices& sea_services() {
    // Built on the first call and kept for the whole run, so callers may hold on to the reference.
    static const SeaServices table{
        .SEALEV = SEALEV,
        .GtMxElev = GtMxElev,
        .GtMinElev = GtMinElev,
        .Loai08g = Loai08g,
        .PriWDa_2 = PriWDa_2,
    };
    return table;
}

namespace {

using echo::put;
using echo::skip;

constexpr int kCurrent = 1001, kSpectral = 8;
constexpr const char* kStars = "***********************************************";

// Words of an element's hydrodynamic parameters (TWLHYD) that the tables show.
enum HydroWord {
    // Word numbers count from 1, and Tables::h takes the 1 off. PRIWDA checks the record length
    // against kSlamming, the highest word here, so a higher word would need that check raised too.
    kDiameter = 1,    // hydrodynamic diameter; minus the element's own number: not hydrodynamic
    kDrag = 2,        // drag coefficient
    kMass = 3,        // mass coefficient
    kBuoyDiam = 5,    // buoyancy diameter
    kIntPoints = 7,   // integration points
    kBlockage = 14,   // current blockage factor
    kFluidDens = 16,  // density of the contents
    kGrowth = 19,     // marine growth thickness
    kGrowthDens = 20, // marine growth density
    kFlooding = 23,   // flooding switch
    kDirection = 24,  // direction-dependence code
    kFillRatio = 25,  // fill ratio
    kKinematics = 26, // wave kinematics reduction factor
    kBuoyLevel = 27,  // buoyancy level
    kMacCamy = 28,    // MacCamy-Fuchs switch
    kSlamming = 29,   // slamming switch
};

// A value above this means "not given"; it is shown as 0.
constexpr double kNotGiven = 3.402823466e37;

double shown(double v) {
    return v > kNotGiven ? 0.0 : v;
}

// The not-given marker has to be replaced before rounding, because a value of that size does not
// fit an integer.
int shown_int(double v) {
    return nint_code(shown(v));
}

std::string x10(const std::string& s) {
    return ed::X(10) + s;
}

void framed(int LPU, const std::string& line) {
    skip(LPU, 1);
    put(LPU, x10(kStars));
    put(LPU, x10(line));
    put(LPU, x10(kStars));
}

// -- currents --

// The current entries of one load case with their profiles; the blockage factor after them.
void print_currents(int N, const std::int32_t* POS, const double* WALOPR, int LC, double CurrBloc, int LPU) {
    bool any = false;
    for (int i = 0; i < N; ++i) {
        // POS counts words of WALOPR from 1, and the first word of the record is its type code.
        const double* r = WALOPR + (POS[i] - 1);
        if (nint_code(r[0]) != kCurrent) continue;
        any = true;
        skip(LPU, 1);
        put(LPU, x10("  Load                                       Surf    Depth"));
        put(LPU, x10("  Case   Type    Speed          Dir          Level        "));
        put(LPU, x10(ed::I(LC, 5) + ed::X(3) + "Currnt" + ed::X(2) + ed::F(r[1], 6, 1) + ed::X(6) +
                     ed::I(nint_code(r[3]), 7) + ed::X(7) + ed::F(r[5], 8, 2) + ed::F(r[6], 8, 2)));
        // Pairs of depth and factor start at word 8. With np = 3 the rows are read from r[12],
        // r[10] and r[8], in that order. Fewer than two pairs make no profile and print nothing
        // more.
        const int np = nint_code(r[7]);
        if (np < 2) continue;
        put(LPU, ed::X(54) + "   [Profile]");
        put(LPU, ed::X(54) + "Depth   Factor ");
        // the pairs are kept in the reverse of their input order: printed from the last one
        for (int j = np; j >= 1; --j)
            put(LPU, ed::X(52) + ed::F(r[8 + 2 * (j - 1)], 8, 2) + ed::F(r[9 + 2 * (j - 1)], 8, 2));
    }
    // The factor belongs to the load case, not to one entry, so it follows once after all
    // currents, and only if there was one.
    if (any && CurrBloc > 0.01)
        framed(LPU, "****** Current Blockage Factor     =" + ed::F(CurrBloc, 5, 2) + " *****");
}

// -- element hydrodynamic parameters --

struct Tables {
    // Holds a reference to the echo data, so a Tables must not outlive the data it was made from.
    const HydroEchoData& D;
    double SurLev;
    // Element and word both count from 1; the offset is formed in long rather than int because it
    // grows with elements times words.
    double h(int e, int w) const { return D.TWLHYD[static_cast<long>(D.MXHYDP) * (e - 1) + (w - 1)]; }
    int nodes(int e) const { return D.MPMNPC[e] - D.MPMNPC[e - 1]; }
    // The mark is the negative internal number: element 12 carries -12. An element with another
    // negative value is neither marked nor listed.
    bool user_non_hydro(int e) const { return h(e, kDiameter) < 0.0 && nint_code(h(e, kDiameter)) == -e; }
    // two-node elements with a diameter, and those the user declared non-hydrodynamic
    bool listed(int e) const { return nodes(e) == 2 && (h(e, kDiameter) >= 1e-9 || user_non_hydro(e)); }
    // Mean height of the two end nodes above the surface level, negative below it. Ends at z = -10
    // and -20 with the surface at 5 give -20. Valid for two-node elements, which listed() ensures.
    double position(int e) const {
        const int n1 = D.MNPC[D.MPMNPC[e - 1] - 1], n2 = D.MNPC[D.MPMNPC[e - 1]];
        return (D.TCOORD[3 * (n1 - 1) + 2] + D.TCOORD[3 * (n2 - 1) + 2]) / 2.0 - SurLev;
    }
    // Flooding switch 1 alone does not bring an element into the third table; it takes a value
    // above 1, or one of the other two switches.
    bool third_table(int e) const {
        return shown_int(h(e, kMacCamy)) > 0 || shown_int(h(e, kFlooding)) > 1 ||
               shown_int(h(e, kSlamming)) > 0;
    }
    // Gives the tables the same choice of elements in the same external order, so their rows can
    // be matched.
    template <class F> void each(F&& fn) const {
        for (int k = 1; k <= D.NEL; ++k) {
            const int e = echo::ranked(D.MELSO, k);
            if (listed(e)) fn(e);
        }
    }
};

constexpr const char* kNonHydro = "Non Hydro (defined by User) ";
constexpr const char* kCont = "     ----  H y d r o   P a r a m e t e r s  Cont ....       ---";

// Text of the flooding switch F and buoyancy level B; LAST for a pair without a text of its own.
std::string mode_text(int F, int B, const std::string& LAST) {
    // Both switches must match: 2 with 1 is the new flooding at level 1, while 3 with 0 matches no
    // line and returns LAST.
    if (F == 1 && B == 0) return "Flooded (old formulation)   ";
    if (F == 1 && B == 1) return "Old Flood & Buoyancy Level 1";
    if (F == 2 && B == 1) return "New Flood & Buoyancy Level 1";
    if (F == 2 && B == 0) return "New Flood & Buoyancy Level 0";
    if (F == 0 && B == 0) return "Buoyant (Old Formulation)   ";
    if (F == 0 && B == 1) return "Buoyant, Accuracy Level 1   ";
    return LAST;
}

void print_tables(const Tables& T, int LPU) {
    echo::heading(LPU, 2, "     ----  E L E M E N T   H Y D R O   P A R A M E T E R S  ---",
                  {x10("    Elem   Position   Hydro      Drag  Mass  Curr    Buoy"),
                   x10("     No    relative  Diameter    Coef  Coef  Block   Diam"),
                   x10("           to Surf. (net+mgrw)    Cd    Cm               ")});
    // Kept outside the row function because a pair without its own text repeats that of the last
    // hydrodynamic row. It starts as 28 blanks, the width of the fixed texts; user-declared
    // non-hydrodynamic rows leave it unchanged.
    std::string text(28, ' ');
    T.each([&](int e) {
        const std::string head = x10(ed::I(T.D.MELEX[e - 1], 8) + ed::X(3) + ed::F(T.position(e), 7, 1));
        // The 42 blanks equal the columns passed over (2 + 8 + 3 + 6 + 6 + 6 + 8 + 3), so this
        // text lines up with the mode texts of other rows.
        if (T.user_non_hydro(e)) return put(LPU, head + ed::X(42) + kNonHydro);
        text = mode_text(shown_int(T.h(e, kFlooding)), shown_int(T.h(e, kBuoyLevel)), text);
        put(LPU, head + ed::X(2) + ed::F(shown(T.h(e, kDiameter)), 8, 3) + ed::X(3) +
                     ed::F(shown(T.h(e, kDrag)), 6, 2) + ed::F(shown(T.h(e, kMass)), 6, 2) +
                     ed::F(shown(T.h(e, kBlockage)), 6, 2) + ed::F(shown(T.h(e, kBuoyDiam)), 8, 3) +
                     ed::X(3) + text);
    });
    echo::heading(LPU, 2, kCont,
                  {x10("    Elem     Wave     Integr   Marine  Marine Int   Dir  "),
                   x10("     No      Kinem    Points   Growth  Growth Fluid Dep  "),
                   x10("             Reduct.           Thickn. Dens.  Dens  Coeff")});
    T.each([&](int e) {
        const std::string head = x10(ed::I(T.D.MELEX[e - 1], 8));
        // Such an element gets no numbers here either, as its diameter word holds the mark instead
        // of a diameter.
        if (T.user_non_hydro(e)) return put(LPU, head + ed::X(52) + kNonHydro);
        put(LPU, head + ed::X(3) + ed::F(shown(T.h(e, kKinematics)), 7, 2) + ed::X(2) +
                     ed::I(shown_int(T.h(e, kIntPoints)), 8) + ed::X(3) +
                     ed::F(shown(T.h(e, kGrowth)), 6, 2) + ed::I(shown_int(T.h(e, kGrowthDens)), 7) +
                     ed::I(shown_int(T.h(e, kFluidDens)), 6) + ed::I(shown_int(T.h(e, kDirection)), 6));
    });
    // The heading waits for the first element that qualifies, so without one the third table is
    // absent altogether.
    bool first = true;
    T.each([&](int e) {
        if (!T.third_table(e)) return;
        if (first)
            echo::heading(LPU, 2, kCont,
                          {x10("    Elem     Fill     MacCamy-   Slamm                   "),
                           x10("     No      Ratio     Fuchs     Calc                    "),
                           x10("            (fixed)   Switch     Switch                  ")});
        first = false;
        const int F = shown_int(T.h(e, kFlooding));
        auto sw = [&](int w) { return shown_int(T.h(e, w)) == 1 ? "   ON     " : "   OFF    "; };
        std::string buf = ed::I(T.D.MELEX[e - 1], 8) + ed::X(4);
        // The stored ratio counts only for flooding switches other than 0 and 1: switch 0 shows
        // N/A, switch 1 shows 1.000 whatever is stored, and switch 2 with 0.35 shows 0.350.
        buf += F == 0 ? std::string("  N/A ") : ed::F(F == 1 ? 1.0 : shown(T.h(e, kFillRatio)), 6, 3);
        buf += ed::X(3) + sw(kMacCamy) + sw(kSlamming);
        buf.resize(80, ' ');
        put(LPU, x10(buf));
    });
}

// Reads the named reals and integers of the page; false when the structure record fails.
struct PageValues {
    double SurLev = 0.0, CurrBloc = 0.0, dTWavCal = 0.0;
    SpoolInput spool;
};

bool read_values(std::int32_t* MSTRU, PageValues& V, int LPU) {
    // One counter goes through all the reads and is tested once at the end, so a single failure
    // rejects the whole set.
    int e = 0;
    V.SurLev = GTTSTR(MSTRU, key::SurLev, LPU, e);
    V.CurrBloc = GTTSTR(MSTRU, key::CURRBLOC, LPU, e);
    V.dTWavCal = GTTSTR(MSTRU, key::dTWavCal, LPU, e);
    SpoolInput& s = V.spool;
    s.SpoBefor = GTTSTR(MSTRU, key::SpoBefor, LPU, e);
    s.SpooldT = GTTSTR(MSTRU, key::SpooldT, LPU, e);
    s.SpoolET = GTTSTR(MSTRU, key::SpoolET, LPU, e);
    s.ReacXCoo = GTTSTR(MSTRU, key::ReacXCoo, LPU, e);
    s.ReacYCoo = GTTSTR(MSTRU, key::ReacYCoo, LPU, e);
    s.iSpoolCr = GTSTRU(MSTRU, key::iSpoolCr, LPU, e);
    s.iSpoolOr = GTSTRU(MSTRU, key::iSpoolOr, LPU, e);
    return e == 0;
}

// Criterion words of the spool search (the search itself always follows the surface elevation).
constexpr const char* kCriteria[] = {"BaseShear", "OverTurn", "Elevation"};

// TEXT left-justified in W columns.
std::string left(std::string TEXT, int W) {
    // A text longer than W is cut, not only a shorter one padded.
    TEXT.resize(static_cast<std::size_t>(W), ' ');
    return TEXT;
}

// Target of the spool search: " largest peak", "  2'nd largest peak", " -3'rd lowest trough" ...
std::string spool_target(int order) {
    const char* what = order > 0 ? "largest peak" : "lowest trough";
    // The sign of the order picks peak or trough and its size the rank. Order 0 does not get here,
    // because PriWDA_4 returns before.
    const int n = std::abs(order);
    if (n == 1) return std::string(" ") + what;
    const char* suffix = n == 2 ? "'nd " : n == 3 ? "'rd " : "'th ";
    return ed::I(order, 3) + suffix + what;
}

} // namespace

// Looks through the spectral entries of one load case for the wanted peak or trough and shifts the
// first one where it lies late enough. IERR stays as it was when the search is not asked for or no
// entry can be shifted.
void PriWDA_4(int N, const std::int32_t* POS, double* WALOPR, const SpoolInput& S, const SeaServices& SEA,
              bool PRINT, int LPU, int& IERR) {
    // Only criterion 3, the surface elevation, is searched; the other criteria and order 0 leave
    // the records untouched.
    if (S.iSpoolCr != 3 || S.iSpoolOr == 0) return;
    // Without PRINT these lines go to unit -1, but the error line and the sea functions still get
    // the real listing unit.
    const int out = PRINT ? LPU : -1; // the search's own lines
    auto failed = [&] {
        put(LPU, "*** ERROR IN PriWDA_4 ***");
        --IERR;
    };
    // The same point serves the search and the elevation afterwards, so the printed elevation
    // belongs to the peak that was found.
    const double point[4] = {S.ReacXCoo, S.ReacYCoo, 0.0, 9.81};
    for (int i = 0; i < N; ++i) {
        double* r = WALOPR + (POS[i] - 1);
        if (nint_code(r[0]) != kSpectral) continue;
        skip(out, 1);
        put(out, "---------  S P O O L   W A W E   T O   P E A K  ----------");
        skip(out, 1);
        put(out, "  Spool to" + ed::F(S.SpoBefor, 8, 1) + "s before" + spool_target(S.iSpoolOr));
        put(out, "  Time Increment during search  : " + ed::F(S.SpooldT, 8, 2));
        put(out, "  Wave Simulation Length        : " + ed::F(S.SpoolET, 8, 2));
        put(out, "  Search Criterion              : " + left(kCriteria[S.iSpoolCr - 1], 22));
        put(out, "  X-Coordinate for search point : " + ed::F(S.ReacXCoo, 8, 2));
        put(out, "  Y-Coordinate for search point : " + ed::F(S.ReacYCoo, 8, 2));
        // n carries the rank into the search and brings back 0 when that rank was not found, so it
        // has to be set anew for each entry.
        int e = 0, n = std::abs(S.iSpoolOr);
        const bool crest = S.iSpoolOr > 0;
        const double t = crest ? ZERIN_SERVICE(SEA, GtMxElev)(0.0, S.SpoolET, S.SpooldT, r, point, LPU, n)
                               : ZERIN_SERVICE(SEA, GtMinElev)(0.0, S.SpoolET, S.SpooldT, r, point, LPU, n);
        // no crest (or trough) of that rank in the window: nothing to spool to
        if (n == 0) return failed();
        const double elevation = ZERIN_SERVICE(SEA, SEALEV)(t, r, point, LPU, e);
        if (e != 0) return failed();
        put(out, (crest ? "  Actual Peak found at time     : " : "  Actual trough found at time   : ") +
                     ed::F(t, 8, 2));
        put(out, (crest ? "  Peak Elevation                : " : "  Extreme Trough                : ") +
                     ed::F(elevation, 8, 2));
        // The sea is moved so that the peak comes SpoBefor seconds after the start: a peak at 340
        // s with 60 s before it gives a shift of 280 s, while a peak at 50 s gives -10 and is
        // passed over.
        const double shift = t - S.SpoBefor;
        if (shift <= 0.0) continue; // too early in the simulation: the next spectral sea is searched
        put(out, "  Selected time to spool forward: " + ed::F(shift, 8, 2));
        ZERIN_SERVICE(SEA, Loai08g)(shift, r, LPU, e);
        if (e != 0) return failed();
        put(out, "  Spooling Completed...           ");
        // One spooled sea ends the work for the load case; later spectral entries keep their
        // state.
        return;
    }
}

void PRIWDA(const HydroEchoData& D, std::int32_t* MSTRU, const SeaServices& SEA, EchoPass PASS, int LPU,
            int& IERR) {
    // With neither switch set, or no load case, the structure record is not even read.
    if (D.NLDCS < 1 || (!PASS.print && !PASS.setup)) return;
    auto failed = [&] {
        put(LPU, "*** ERROR IN PRIWDA ***");
        // Sets the count instead of lowering it, so whatever stood in IERR before is replaced.
        IERR = -1;
    };
    PageValues V;
    if (!read_values(MSTRU, V, LPU)) return failed();
    // MPMPWL holds the first entry of each load case and one end value. The values 1, 3, 3, 4 mean
    // two entries for case 1, none for case 2 and one for case 3.
    auto entries = [&](int lc) { return D.MPMPWL[lc] - D.MPMPWL[lc - 1]; };
    auto first = [&](int lc) { return D.MPWALO + (D.MPMPWL[lc - 1] - 1); };
    // -- pass 1: the wave table of every load case with entries --
    int printed = 0;
    for (int lc = 1; PASS.print && lc <= D.NLDCS; ++lc) {
        if (entries(lc) < 1) continue;
        int e = 0;
        // The running number rises only for load cases with entries, so the first table printed
        // gets 1 even if load case 1 is empty.
        ZERIN_SERVICE(SEA, PriWDa_2)(entries(lc), first(lc), D.WALOPR, lc, ++printed, LPU, e);
        if (e != 0) return failed();
    }
    // -- pass 2: currents and the spooling, load case by load case --
    bool any = false;
    for (int lc = 1; lc <= D.NLDCS; ++lc) {
        if (entries(lc) < 1) continue;
        any = true;
        if (PASS.print) print_currents(entries(lc), first(lc), D.WALOPR, lc, V.CurrBloc, LPU);
        if (PASS.setup && V.spool.iSpoolCr >= 1) {
            // A fresh counter per load case keeps an error count brought in by the caller from
            // looking like a failed search.
            int e = 0;
            PriWDA_4(entries(lc), first(lc), D.WALOPR, V.spool, SEA, PASS.print, LPU, e);
            if (e != 0) return failed();
        }
    }
    // Element tables need at least one load case with sea entries; a setup-only call ends here.
    if (!any || !PASS.print) return;
    // An interval of practically zero means the waves are calculated at every step, and the frame
    // says so instead of showing 0.
    if (V.dTWavCal > 1e-8)
        framed(LPU, "**** Time Between Wave Calculation: " + ed::F(V.dTWavCal, 6, 4) + " ****");
    else
        framed(LPU, "**** Wave Calculation Every Analysis Step *****");
    // A model without elements may leave these arrays null, since no row would read them.
    ZERIN_REQUIRE(D.NEL == 0 || (D.MELSO && D.MELEX && D.MNPC && D.MPMNPC && D.TCOORD && D.TWLHYD),
                  "hydrodynamic echo: an element array is not booked");
    // Tables::h does not check its word number; with a shorter record it would read into the words
    // of the next element.
    ZERIN_REQUIRE(D.MXHYDP >= kSlamming,
                  "hydrodynamic echo: fewer hydrodynamic words per element than shown");
    print_tables(Tables{D, V.SurLev}, LPU);
}

} // namespace zerin
