/*
 * Lists the wind input of each load case and, in a set-up pass, rewrites stored field type codes.
 * Pri_Wind walks the load cases through the pointer table and hands each non-empty one to
 * Pri_Wind_2, which picks out the wind field entries, maps the code and lets field_values write
 * the words that belong to it. Printing and checking share one path: without printing, the same
 * functions run with unit -1, so a type without a value list is still found. The table of
 * histories comes last, in a printing pass that met at least one entry.
 */
#include "print/wind_echo.hpp"

#include <string>

#include "common/nearest_integer.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "print/echo_lines.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using echo::put;
using echo::skip;

constexpr int kWindField = 21;
constexpr int kProfile = -2, kEWP = -11;

// Name of a field type code, 14 characters (blank for a code without a name).
std::string field_name(int code) {
    const char* name = "";
    switch (code) {
    case -1:
        name = "Constant";
        break;
    case -2:
        name = "Z_Profile";
        break;
    case -3:
        name = "GWF_3";
        break;
    case -21:
        name = "NWP";
        break;
    case -11:
        name = "EWP";
        break;
    case -23:
        name = "RWP";
        break;
    case -31:
        name = "Mexican Hat";
        break;
    case -32:
        name = "EDC (extr dir)";
        break;
    case -33:
        name = "ECD (gust+dir)";
        break;
    case -34:
        name = "EWS (XtrShear)";
        break;
    default:
        break;
    }
    // Pads to the fixed width: "Constant" gets six blanks, while "EDC (extr dir)" fills the 14
    // characters exactly.
    std::string s(name);
    s.resize(14, ' ');
    return s;
}

// The labelled values of one wind field entry R (R[j - 1] is word j) with the code CODE (already
// remapped); false for a code without a value list.
bool field_values(int CODE, const double* R, int OUT) {
    auto v = [&](const char* label, int w) { put(OUT, label + ed::F(R[w - 1], 12, 3)); };
    // Shows the direction only, not the size of the word; zero counts as positive.
    auto sign = [&](const char* label, int w) {
        put(OUT, std::string(label) + (R[w - 1] >= 0.0 ? "Positive      " : "Negative      "));
    };
    auto site = [&] {
        v(" Origo of wind coordsys:", 6);
        v(" Lowest Z for windcalc :", 7);
        put(OUT, " (wind coord sys)       ");
        v(" Air Density           :", 8);
    };
    auto profile = [&] {
        // Word 11 is the height above the wind origin, so the global height adds word 6: 80 above
        // an origin at 10 prints 90.
        put(OUT, " Ref. Height, Glob Coo :" + ed::F(R[10] + R[5], 12, 3));
        v("     ....     Loc  Coo :", 11);
        put(OUT, " Wind Speed at zRef    :");
        v("            X-comp.    :", 3);
        v("            Y-comp.    :", 4);
        v("            Z-comp.    :", 5);
        site();
        v(" Power for Z_Variation :", 9);
    };
    switch (CODE) {
    case -1:
        v(" Wind Speed X-comp.    :", 3);
        v("            Y-comp.    :", 4);
        v("            Z-comp.    :", 5);
        site();
        return true;
    case kProfile:
        profile();
        return true;
    case -3:
        put(OUT, " Wind Speed is taken from tables");
        site();
        return true;
    case -31:
        // From word 12 on the meaning depends on the code: word 15 is a wind speed for -31 and
        // -32, a direction sign for -33 and Beta for -34.
        profile();
        v(" Turb Intensity Ref.   :", 12);
        v(" Start of Gust         :", 13);
        v(" Gust Duration         :", 14);
        v(" Extreme Hub WindSpeed :", 15);
        v(" Rotor Diameter        :", 16);
        return true;
    case -32:
        profile();
        v(" Turb Intensity Ref.   :", 12);
        v(" Start of Dir Change   :", 13);
        v(" Duration of Change    :", 14);
        v(" Extreme Hub WindSpeed :", 15);
        v(" Rotor Diameter        :", 16);
        sign(" Rotation Direction    :", 17);
        return true;
    case -33:
        profile();
        v(" Extreme Gust          :", 12);
        v(" Start of Coherent Gust:", 13);
        v(" Gust Duration         :", 14);
        sign(" Rotation Direction    :", 15);
        return true;
    case -34:
        profile();
        v(" Turb Intensity Ref.   :", 12);
        v(" Start of Extreme Shear:", 13);
        v(" Duration of XtrShear  :", 14);
        v(" Beta                  :", 15);
        v(" Rotor Diameter        :", 16);
        sign(" Shear Direction       :", 17);
        return true;
    default:
        return false;
    }
}

} // namespace

void Pri_Wind_2(int N, const std::int32_t* POS, double* WILOPR, int LC, int K, EchoPass PASS, int LPU,
                int& IERR) {
    // Error lines below go to LPU directly, so they appear in a pass that does not print too.
    const int out = PASS.print ? LPU : -1;
    if (K == 1) {
        skip(out, 2);
        put(out, "     --------------  G L O B A L   W I N D         ------------");
    }
    for (int i = 0; i < N; ++i) {
        double* r = WILOPR + (POS[i] - 1);
        if (nint_code(r[0]) != kWindField) continue;
        const int code = nint_code(r[1]);
        skip(out, 1);
        put(out, " Load Case no          :" + ed::I(LC, 6));
        // The name comes from the code as stored now: -21 prints as NWP, but once a set-up pass
        // has rewritten it, a later print shows Z_Profile.
        put(out, " Wind Field Type       : " + field_name(code));
        // the profile winds compute as one profile
        const int used = code == -21 || code == -22 || code == -23 ? kProfile : code;
        if (PASS.setup) r[1] = used;
        if (!field_values(used, r, out)) {
            put(LPU, "*** ERROR IN Pri_Wind_2 ***");
            // EWP has a name but no value list, so it ends here with its own explanation.
            if (used == kEWP) put(LPU, "   Wind field type EWP (-11) is not supported by the wind loads");
            --IERR;
            return;
        }
    }
}

void Pri_Wind(const WindEchoData& D, std::int32_t* MSTRU, EchoPass PASS, int LPU, int& IERR) {
    if (!PASS.print && !PASS.setup) return;
    auto failed = [&] {
        put(LPU, "*** ERROR IN Pri_Wind ***");
        IERR = -1;
    };
    int printed = 0;
    for (int lc = 1; lc <= D.NLDCS; ++lc) {
        // The pointers are running starts: 1, 3, 3, 4 give two entries for load case 1, none for 2
        // and one for 3.
        const int n = D.MPMPWILO[lc] - D.MPMPWILO[lc - 1];
        if (n < 1) continue;
        // A local count keeps an IERR that is already nonzero on entry from looking like a failure
        // of this load case.
        int e = 0;
        // The running number counts load cases with any entry, so the title can appear before an
        // entry of type 21 is met.
        Pri_Wind_2(n, D.MPWILO + (D.MPMPWILO[lc - 1] - 1), D.WILOPR, lc, ++printed, PASS, LPU, e);
        if (e != 0) return failed();
    }
    if (printed == 0 || !PASS.print) return;
    int e = 0;
    // The three look-ups share one error count, tested once before any of the numbers is used.
    int hist[3] = {GTSTRU(MSTRU, key::iWinXHst, LPU, e), GTSTRU(MSTRU, key::iWinYHst, LPU, e),
                   GTSTRU(MSTRU, key::iWinZHst, LPU, e)};
    if (e != 0) return failed();
    for (int& h : hist) {
        if (h < 1) continue; // 0 or negative: printed as it stands
        // The number table is needed only when some component has a history; h = 2 is then
        // replaced by MEXHST[1].
        ZERIN_REQUIRE(D.MEXHST != nullptr, "wind echo: the time-history numbers are not booked");
        h = D.MEXHST[h - 1];
    }
    skip(LPU, 2);
    put(LPU, "     --------------  W i n d   H i s t o r i e s   ------------");
    skip(LPU, 1);
    put(LPU, "                           Hist ID");
    put(LPU, "   X component of wind  :" + ed::I(hist[0], 8));
    put(LPU, "   Y component of wind  :" + ed::I(hist[1], 8));
    put(LPU, "   Z component of wind  :" + ed::I(hist[2], 8));
}

} // namespace zerin
