#include "loads/combine/wave_print.hpp"

#include <cmath>
#include <string>

#include "common/constants.hpp"
#include "common/nearest_integer.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_level.hpp"
#include "loads/sea/spectral_sea.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

void put(int LPU, const std::string& line) {
    unit_write(LPU, line);
}
void blank(int LPU, int n) {
    for (int i = 0; i < n; ++i) unit_write(LPU, "");
}
std::string x10(const std::string& s) {
    return ed::X(10) + s;
}
// NAME left-justified in 22 columns; blanks for a code without a name.
std::string name22(const char* const* names, int count, int code) {
    std::string name = code >= 0 && code < count ? names[code] : "";
    name.resize(22, ' '); // the names are texts of 22 characters, padded with blanks
    return name;
}

// Record name by load type (6 characters); empty for a record the table does not show.
std::string record_name(const double* r) {
    switch (nint_code(r[0])) {
    case 1: {
        const int variant = nint_code((r[0] - 1.0) * 10.0);
        return variant == 0 ? "Airy_X" : variant == 1 ? "Airy_S" : "Airy  ";
    }
    case 2:
        return "Stoke5";
    case 3:
        return "User  ";
    case 4:
        return "Stream";
    case 8:
        return "Spect ";
    default:
        return "";
    }
}

// The settings, components and sums of a spectral record; false when its spectrum print fails.
bool spectral_block(const double* r, int LPU) {
    static constexpr const char* kSpectra[] = {" .... Vac ....", "PM", "Jonswap", "DNMI", "User Defined"};
    static constexpr const char* kGrids[] = {"", "Equal dOmega", "Geom Series from Tp",
                                             "Equal Area under S(w)"};
    const int is = LOASPC(r);
    const double* s = r + is; // s[k - 1] = R(is + k)
    const int m = nint_code(s[0]), spec = nint_code(s[1]), grid = nint_code(s[4]);
    const double tmin = s[2], tmax = s[3];
    blank(LPU, 3);
    put(LPU, ed::X(5) + "--------------     Irregular Wave  Data     ---------------");
    blank(LPU, 1);
    put(LPU, x10("  Specter Type                  : " + name22(kSpectra, 5, spec)));
    put(LPU, x10("  Number of frequencies         : " + ed::I(m, 8)));
    put(LPU, x10("  Lowest Period                 : " + ed::F(tmin, 8, 1)));
    put(LPU, x10("  Upper  Period                 : " + ed::F(tmax, 8, 1)));
    put(LPU, x10("  Grid Type                     : " + name22(kGrids, 4, grid)));
    if (grid == 1 && tmax > tmin) // equal steps repeat after 2 pi/dw
        put(LPU,
            x10("  Max SimLen before repeating   : " + ed::F(tmax * tmin * (m - 1) / (tmax - tmin), 8, 1)));
    if (spec == 2 && s[5] > 0.009999999776482582)
        put(LPU, x10("  Gamma Paramter                : " + ed::F(s[5], 8, 1)));
    if (spec == 4) put(LPU, x10("  Number of Points in User Spect: " + ed::I(nint_code(s[5]), 8)));
    blank(LPU, 2);
    put(LPU, ed::X(5) + "------------   W a v e  C o m p o n e n t s  --------------");
    blank(LPU, 1);
    put(LPU, x10("  Comp     Amplitude   Period   Dir   Phase       "));
    double sq = 0.0, sinsum = 0.0, sqw2 = 0.0;
    long phases = 0;
    for (int j = 1; j <= m; ++j) {
        const double* c = s + 9 + 4 * (j - 1);
        const int dir = nint_code(kDegPerRadPi7 * c[3]), ph = nint_code(kDegPerRadPi7 * c[2]);
        put(LPU, x10(ed::I(j, 5) + ed::X(5) + ed::F(c[0], 9, 3) + ed::F(6.2831854 / c[1], 9, 3) +
                     ed::I(dir, 7) + ed::I(ph, 7)));
        sq += c[0] * c[0];
        sqw2 += c[0] * c[0] * c[1] * c[1];
        sinsum += c[0] * std::sin(c[2]);
        phases += ph;
    }
    const double half = r[1]; // H/2
    blank(LPU, 2);
    put(LPU, x10("  Sum of Amplitudes Square      : " + ed::F(sq, 8, 1)));
    // the sea the components make: its spectral moments m0 = sum A^2 / 2 and m2 = sum A^2 w^2 / 2
    // give its significant height and its mean zero up-crossing period
    put(LPU, x10("  Realised Hs = 4 sqrt(m0)      : " + ed::F(2.0 * std::sqrt(2.0 * sq), 8, 3)));
    if (sqw2 > 0.0)
        put(LPU, x10("  Realised Tz = 2 pi sqrt(m0/m2): " + ed::F(2.0 * kPi * std::sqrt(sq / sqw2), 8, 3)));
    // no height or no components: nothing to divide by, the ratio and the mean are 0
    put(LPU, x10("  Amplitude at Time=0 / H/2     : " + ed::F(half > 0.0 ? sinsum / half : 0.0, 8, 3)));
    put(LPU, x10("  Average Phase                 : " + ed::I(m > 0 ? phases / m : 0, 8)));
    // a DNMI spectrum has no S(w) of its own to print: the print ends with its components
    if (spec == 3) return true;
    int e = 0;
    LOA_1017(s + 9 + 4 * m, 2.0 * r[1], r[2], LPU, e);
    return e == 0;
}

} // namespace

void PriWav01(const double* R, double& H, double& CREST, double& TROUGH, double& SKEW, int LPU, int& IERR) {
    const double point[4] = {0.0, 0.0, 0.0, 9.81};
    CREST = TROUGH = SKEW = 0.0;
    H = 2.0 * R[1];
    const double dt = R[2] / 1000.0;
    double t = 0.0;
    for (int i = 0; i < 5000; ++i, t += dt) {
        int e = 0;
        const double eta = SEALEV(t, R, point, LPU, e);
        if (e != 0) {
            blank(LPU, 1);
            put(LPU, "  *** ERROR IN PriWav01 ***");
            --IERR;
            return;
        }
        if (eta > CREST) CREST = eta;
        if (eta < TROUGH) TROUGH = eta;
    }
    if (H < 1e-6) return;
    const double d = (CREST - TROUGH) / H;
    if (d >= 0.9900000095367432 && d <= 1.0099999904632568) {
        CREST /= d;
        TROUGH /= d;
    } else if (nint_code(R[7]) == 0) {
        unit_write(6, " Wave Elevation vs height error ");
    }
    SKEW = CREST / H;
}

void PriWDa_2(int N, const std::int32_t* POS, const double* WALOPR, int LC, int K, int LPU, int& IERR) {
    auto failed = [&] {
        blank(LPU, 1);
        put(LPU, "  *** ERROR IN PriWDa_2 ***");
        --IERR;
    };
    if (K == 1) {
        blank(LPU, 3);
        put(LPU, ed::X(5) + "--------------  W A V E  &  C U R R E N T      ------------");
        blank(LPU, 1);
        put(LPU, x10("  Load   Wave     Wave   Wave   Wave  Phase  Surf    Depth"));
        put(LPU, x10("  Case   Type    Height Period  Dir          Level        "));
    }
    for (int i = 0; i < N; ++i) {
        const double* r = WALOPR + (POS[i] - 1);
        const std::string name = record_name(r);
        if (name.empty()) continue; // currents, files, couplings: not in this table
        const int type = nint_code(r[0]);
        // the phase as the record gave it: the Airy INIT has turned the stored one by a quarter turn
        const double phase = type == 1 ? r[4] + kAiryPhaseTurn : r[4];
        put(LPU, x10(ed::I(LC, 5) + ed::X(3) + ed::A(name, 6) + ed::X(2) + ed::F(2.0 * r[1], 6, 1) +
                     ed::F(r[2], 6, 1) + ed::I(nint_code(r[3]), 7) +
                     ed::I(nint_code(kDegPerRadPi7 * phase), 7) + ed::F(r[5], 8, 2) + ed::F(r[6], 8, 2)));
        if (type == 8) {
            if (!spectral_block(r, LPU)) return failed();
            continue;
        }
        double h = 0, crest = 0, trough = 0, skew = 0;
        int e = 0;
        PriWav01(r, h, crest, trough, skew, LPU, e);
        if (e != 0) return failed();
        blank(LPU, 1);
        put(LPU, x10("  Wave Crest    : " + ed::F(crest, 12, 2)));
        put(LPU, x10("  Wave Trough   : " + ed::F(trough, 12, 2)));
        put(LPU, x10("  Wave Skewness : " + ed::F(skew, 12, 2)));
    }
}

} // namespace zerin
