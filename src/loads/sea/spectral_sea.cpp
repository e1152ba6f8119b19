/*
 * Turns a wave energy spectrum into a list of regular waves kept in the load record, then sums
 * that list to give the surface elevation. At INIT, LOAI08 copies the definition out of the
 * record; LOAI08a checks it, gets band limits from Loai08c, and turns the energy of each band into
 * a group of four words. The full directional case goes through Spect_Num2 instead. SeaL08 and
 * Loai08g read those groups, so INIT must have run first. Errors show as a changed IERR, which
 * callers compare with its starting value or a fresh zero.
 */
#include "loads/sea/spectral_sea.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/constants.hpp"
#include "common/error_report.hpp"
#include "common/files.hpp"
#include "common/geometry.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "input/line_reader.hpp"
#include "input/mixed_records.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_level.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

constexpr double kTwoPiBand = 6.28318; // two pi of the band limits
constexpr int kEnergySteps = 1000;     // trapezoids of a band energy
constexpr int kDnmiItems = 2048;       // room for items of a DNMI line
constexpr int kDnmiColumns = 2048;     // characters of a DNMI line (the reader's most)

// Elevation from the latest SeaL08 call that passed its type check; SeaL08 hands it back when the
// record has the wrong type.
struct SpectralLast {
    double seal08 = 0.0;
};
RunBlock<SpectralLast> SPECLS;

// Error line of NAME and one detail line, IERR decremented.
void fault(int LPU, std::string_view name, const std::string& detail, int& IERR) {
    error_in(LPU, name);
    unit_write(LPU, detail);
    --IERR;
}

const char* spectrum_name(int code) {
    switch (code) {
    case 1:
        return "P-M";
    case 2:
        return "Jonswap";
    case 3:
        return "DNMI";
    case 4:
        return "User";
    default:
        return "";
    }
}

// Value of spectrum S(2) = 1, 2 or 4 at W; false for another spectrum.
bool spectrum_value(double W, double HS, double TP, const double* S, double& V) {
    switch (nint_code(S[1])) {
    case 1:
        V = SpecPM(W, HS, TP);
        return true;
    case 2:
        // A gamma of 0.01 or less, such as a word left at 0, means that gamma is computed from Hs
        // and Tp.
        V = S[5] <= 0.01 ? SpecJonswap0(W, HS, TP) : SpecJonswap(W, HS, TP, S[5]);
        return true;
    case 4:
        V = SpecUser(W, nint_code(S[5]), S + 6);
        return true;
    default:
        V = 0.0;
        return false;
    }
}

bool starts_with_wind(const std::string& t) {
    if (t.size() < 4) return false;
    for (int i = 0; i < 4; ++i)
        if (std::toupper(static_cast<unsigned char>(t[static_cast<std::size_t>(i)])) != "WIND"[i])
            return false;
    return true;
}

// Asks for the DNMI file and reads it into DS; false (with the error lines) when it cannot.
bool read_dnmi(DnmiSpectrum& DS, const std::int32_t* LOAUNT, int LPU, int& IERR) {
    const int lti = LOAUNT[0], lto = LOAUNT[1], lun = LOAUNT[2];
    std::string name;
    for (;;) {
        unit_write_open(lto, "Give Wave Energy Spectrum File      :  ");
        // no answer at the prompt: the set-up fails instead of asking for ever
        if (unit_read(lti, name) != 0) {
            fault(LPU, "LOAI08a", "  No Wave Energy Spectrum File given (end of input)", IERR);
            return false;
        }
        while (!name.empty() && name.back() == ' ') name.pop_back();
        while (!name.empty() && name.front() == ' ') name.erase(0, 1);
        int e = 0;
        if (!name.empty()) OPNSEQ(name, lun, 1, e);
        if (!name.empty() && e == 0) break;
        unit_write(lto, "*** ERROR Opening File:" + name);
        unit_write(lto, "      Try once more !");
    }
    // Size counts the directions and frequencies, then Init fills the tables with the counted nf
    // as the stride of E. The rewind is needed because the first pass has consumed the lines.
    // LOAI08b counts its faults in the local e, so the caller's IERR drops by one whichever pass
    // fails.
    int e = 0;
    LOAI08b("Size", lun, DS, LPU, e);
    if (e == 0) {
        unit_rewind(lun);
        LOAI08b("Init", lun, DS, LPU, e);
    }
    unit_close(lun);
    if (e != 0) {
        --IERR;
        return false;
    }
    return true;
}

} // namespace

// -- spectra --

double SpecPM(double W, double HS, double T) {
    const double t4 = T * T * T * T, w4 = W * W * W * W;
    return 124.0 * HS * HS / (t4 * w4 * W) * std::exp(-496.0 / (t4 * w4));
}

double SpecJonswap(double W, double HS, double TP, double GAMMA) {
    // The width sigma is 0.07 below the peak frequency and 0.09 from it upward. At W = wp the
    // exponent of GAMMA is 1, so the peak gets the full factor; far from it the exponent tends to
    // 0 and the factor to 1.
    const double wp = 6.2831853 / TP, sigma = W < wp ? 0.07 : 0.09, t4 = TP * TP * TP * TP;
    const double r = W / wp - 1.0, q = wp / W;
    return 5.061 * 96.2361 * (1.0 - 0.287 * std::log(GAMMA)) * HS * HS / (t4 * std::pow(W, 5)) *
           std::exp(-1.25 * q * q * q * q) * std::pow(GAMMA, std::exp(-r * r / (2.0 * sigma * sigma)));
}

double SpecJonswap0(double W, double HS, double TP) {
    // Hs divides here, so LOAI08a first checks that it is positive. For Hs = 4 and Tp = 10 the
    // inner bracket is 0.036 - 0.028 = 0.008, then 0.1975 * 0.008 * 625 = 0.9875, and gamma =
    // exp(3.483 * 0.0125), about 1.04.
    const double g = std::exp(
        3.483 * (1.0 - 0.1975 * (0.036 - 0.0056 * TP / std::sqrt(HS)) * (TP * TP * TP * TP) / (HS * HS)));
    return SpecJonswap(W, HS, TP, g);
}

double SpecUser(double W, int M, const double* TABLE) {
    return M < 2 ? 0.0 : CRVINT(W, TABLE, M);
}

double SpecEnergy(double W1, double W2, double HS, double TP, const double* S, int LPU, int& IERR) {
    double v1 = 0;
    if (!spectrum_value(W1, HS, TP, S, v1)) {
        fault(LPU, "SpecEnergy", "  Spectrum without an energy function: " + ed::I(nint_code(S[1]), 6), IERR);
        IERR = -1;
        return 0.0;
    }
    // With W2 below W1, h is negative, the first loop test fails and the energy is 0; W1 = W2
    // gives 0 as well. Because x is built up by addition, rounding can leave out the last
    // sub-interval.
    const double h = (W2 - W1) / kEnergySteps;
    double e = 0.0, x = W1;
    // the sub-intervals whose upper end does not pass W2 (at most 1000, also for an empty band)
    for (int i = 0; i < kEnergySteps && x + h <= W2; ++i) {
        double v2 = 0;
        spectrum_value(x + h, HS, TP, S, v2);
        e += (v1 + v2) * h / 2.0;
        x += h;
        v1 = v2;
    }
    return e;
}

// -- band limits --

double SpecBandEnd(double W1, double TARGET, double STEP, double HS, double TP, const double* S, int LPU,
                   int& IERR) {
    // Marches up while the band holds too little; at an overshoot it goes back 0.9 of the step and
    // halves the step. With W1 = 0.5 and STEP = 0.1, a first trial at 0.6 that overshoots
    // continues at 0.51 with step 0.05. Should w2 fall below W1, the energy is 0 and the march
    // resumes upward. The search ends within 0.1 percent of TARGET, at the 51st overshoot or after
    // 1000 trials, and returns the last w2 without an error. TARGET must not be zero, since it
    // divides.
    double w2 = W1 + STEP, step = STEP;
    int overshoots = 0;
    for (int trial = 1; trial <= 1000; ++trial) {
        const double r = (SpecEnergy(W1, w2, HS, TP, S, LPU, IERR) - TARGET) / TARGET;
        if (std::fabs(r) < 0.001) break;
        if (r >= 0.0) {
            if (++overshoots > 50) break;
            w2 -= 0.9 * step;
            step /= 2.0;
        } else {
            w2 += step;
        }
    }
    return w2;
}

void SpecEqualE(double TMIN, double TMAX, double HS, double TP, int N, double* F, const double* S, int LPU,
                int& IERR) {
    const int start = IERR;
    const double lo = kTwoPiBand / TMAX, hi = kTwoPiBand / TMIN;
    // An unsupported spectrum has to stop here: SpecBandEnd would go on searching and repeat the
    // error lines in each of its trials.
    const double total = SpecEnergy(lo, hi, HS, TP, S, LPU, IERR);
    if (IERR != start) return;
    // without energy in the range no band could ever be filled
    if (!(total > 0.0)) {
        fault(LPU, "SpecEqualE",
              "  No wave energy between the periods" + ed::F(TMIN, 8, 2) + ed::F(TMAX, 8, 2), IERR);
        return;
    }
    // The search step is a tenth of the mean band width. Each band starts where the last one
    // ended, so small errors add up and F[N] lands near the upper limit instead of being set to
    // it.
    const double step = (hi - lo) / N / 10.0;
    F[0] = lo;
    for (int j = 1; j <= N && IERR == start; ++j)
        F[j] = SpecBandEnd(F[j - 1], total / N, step, HS, TP, S, LPU, IERR);
}

void Loai08c(double TMIN, double TMAX, double TP, int& N, double* F, const double* S, double HS, int LPU,
             int& IERR) {
    if (TMAX < TP) return fault(LPU, "Loai08c ", "   T_Max is smaller than Tp ", IERR);
    if (TP < TMIN) return fault(LPU, "Loai08c ", "   T_Min is greater than Tp ", IERR);
    // Below 0.1 the word counts as not given and becomes 2, the graded case. For spectrum 3 the
    // same word holds the sector, so a sector of 30 degrees also ends in the graded branch.
    double div = S[4];
    if (div < 0.1) div = 2.0;
    const int option = nint_code(div);
    if (option == 1) {
        const double lo = kTwoPiBand / TMAX, dw = (kTwoPiBand / TMIN - lo) / N;
        for (int i = 1; i <= N + 1; ++i) F[i - 1] = lo + (i - 1) * dw;
        return;
    }
    if (option == 3) return SpecEqualE(TMIN, TMAX, HS, TP, N, F, S, LPU, IERR);
    // -- graded: h period steps on each side of Tp, growing by 1.2 outward --
    const int h = N / 2;
    // An odd N loses one band, and N = 1 becomes 0 with only F[0] set, so the caller must go on
    // with the N it gets back.
    N = 2 * h;
    F[h] = kTwoPiBand / TP;
    if (h == 0) return;
    // The sum 1 + 1.2 + ... over h steps is (1.2^h - 1) / 0.2, so the scaled steps end on TMAX and
    // TMIN. With h = 2, Tp = 10 and TMAX = 20, a_up is 0.2 * 10 / 0.44 = 4.545 and the periods run
    // 10, 14.545, 20. Long periods go to low indices, which keeps F rising.
    const double r = 1.2, rh = std::pow(r, h);
    const double a_up = (r - 1.0) * (TMAX - TP) / (rh - 1.0), a_dn = (r - 1.0) * (TP - TMIN) / (rh - 1.0);
    for (int i = 1; i <= h; ++i) {
        const double grow = (std::pow(r, i) - 1.0) / (r - 1.0);
        F[h - i] = kTwoPiBand / (TP + a_up * grow);
        F[h + i] = kTwoPiBand / (TP - a_dn * grow);
    }
}

// -- directional spectra from a DNMI file --

void LOAI08b(std::string_view MSG, int LUNIT, DnmiSpectrum& DS, int LPU, int& IERR) {
    const bool init = !MSG.empty() && MSG[0] == 'I';
    int e = 0;
    INIFII_2(kDnmiColumns, 8, LUNIT, LPU, e);
    if (e != 0) return fault(LPU, "LOAI08b", "  The spectrum file cannot be read", IERR);
    std::vector<int> type(kDnmiItems);
    std::vector<double> value(kDnmiItems);
    std::vector<std::string> text(kDnmiItems, std::string(16, ' '));
    // The count left by the Size pass, used by Init as the stride of E and the limit for storing.
    // Init without Size before it on a fresh DS would store no frequency.
    const int nf_sized = DS.nf;
    bool block = false, dirs = false;
    int nd = 0, nf = 0;
    for (;;) {
        int n = 0;
        e = 0;
        FIIPRM(0, 13);
        RDMIX(n, type, value, text, LUNIT, -1, e);
        if (e != 0 || n < 0) break; // a fault of the reader or the end of the file ends the reading
        if (n == 0) continue;
        // A word line either opens a block or is skipped. Within the block the first line of
        // numbers gives the directions, and later ones give a frequency, its factor and one energy
        // per direction; numbers before the block are passed over.
        if (type[0] == kMixWord) {
            if (!starts_with_wind(text[0])) continue;
            if (block) break; // the next spectrum begins: this one is complete
            block = true;
            nd = nf = 0;
            dirs = false;
            continue;
        }
        if (!block) continue;
        if (!dirs) {
            // more directions than the tables hold would be written past them
            if (n > kDnmiMax)
                return fault(LPU, "LOAI08b", "  Number of Directions : " + ed::I(n, 6) + " exceeds 48", IERR);
            nd = n;
            dirs = true;
            for (int i = 0; init && i < nd; ++i) {
                // Turns the direction by half a circle: 30 becomes 210, and 200 becomes 380 and
                // then 20. An input of 180 stays at 360, since only values above 360 wrap.
                double d = value[static_cast<std::size_t>(i)] + 180.0;
                if (d > 360.0) d -= 360.0;
                DS.dir[i] = d;
            }
            continue;
        }
        if (n != nd + 2)
            return fault(LPU, "LOAI08b",
                         "  Frequency line with" + ed::I(n, 6) + " items, expected" + ed::I(nd + 2, 6), IERR);
        if (++nf > kDnmiMax) return fault(LPU, "LOAI08b", "  Number of Frequencies exceeds 48", IERR);
        if (!init) continue;
        if (nf > nf_sized) break; // the file changed between the two passes
        DS.freq[nf - 1] = value[0];
        DS.fac[nf - 1] = value[1];
        for (int i = 1; i <= nd; ++i)
            DS.E[(i - 1) * nf_sized + nf - 1] = value[static_cast<std::size_t>(i + 1)];
    }
    DS.nd = nd;
    DS.nf = init ? std::min(nf, nf_sized) : nf;
}

double SpecSectFrac(double DIR, double DDIR, double CENTRE, double SECTOR) {
    const double turn = 6.28318;
    auto into_turn = [turn](double a) { return a < 0.0 ? a + turn : (a > turn ? a - turn : a); };
    const double c = into_turn(CENTRE * kRadPerDegPi5), half = SECTOR / 2.0 * kRadPerDegPi5;
    int count = 0;
    // Samples the bin at 1000 evenly spaced angles and counts those in the sector. A 15-degree bin
    // at 90 spans 82.5 to 97.5; a 10-degree sector round 90 covers 85 to 95 of it, which gives
    // about 0.67.
    for (int q = 1; q <= 1000; ++q) {
        const double a = into_turn((DIR - DDIR / 2.0 + q * DDIR / 1000.0) * kRadPerDegPi5);
        if (ANGEQL(a, c, half)) ++count;
    }
    return count / 1000.0;
}

bool SpecSector(const DnmiSpectrum& DS, double CENTRE, double SECTOR, double* CURVE) {
    // The spacing of the first two directions serves as the width of every bin, which presumes
    // equal spacing in the file. A single direction gives width 0 and with it zero energy.
    const double dth = DS.nd >= 2 ? DS.dir[1] - DS.dir[0] : 0.0;
    std::vector<double> p(static_cast<std::size_t>(DS.nd));
    for (int i = 0; i < DS.nd; ++i)
        p[static_cast<std::size_t>(i)] = SpecSectFrac(DS.dir[i], dth, CENTRE, SECTOR);
    for (int k = 0; k < DS.nf; ++k) {
        // S1(k) / (c_k 2 pi): the factor c_k cancels (and a zero factor divides nothing)
        double s = 0.0;
        for (int i = 0; i < DS.nd; ++i)
            if (p[static_cast<std::size_t>(i)] > 0.05)
                s += DS.E[i * DS.nf + k] * dth * kRadPerDegPi5 * p[static_cast<std::size_t>(i)];
        // The frequency goes from Hz to rad/s and the density is divided by the same factor, so
        // the area under the curve is unchanged.
        CURVE[2 * k] = 6.28319 * DS.freq[k];
        CURVE[2 * k + 1] = s / 6.28319;
    }
    return DS.nf > 0 && DS.fac[0] >= 1e-6;
}

double SpecRandom(std::int32_t S) {
    // The logarithm of 0 does not exist, hence the substitute. For other integers |S| is at least
    // 1, so a is not negative and its root is real.
    const double x = S == 0 ? 12345678.0 : std::fabs(static_cast<double>(S));
    const double a = std::log(x);
    return std::sin(a * std::sqrt(a));
}

void Spect_Num2(const DnmiSpectrum& DS, const double* S, double SEED, double* C, int MAXC, int& NC, int LPU,
                int& IERR) {
    NC = 0;
    const double dth = DS.nd >= 2 ? DS.dir[1] - DS.dir[0] : 0.0;
    const double ampf = S[7] < 1e-6 ? 1.0 : S[7];
    // the seed product wraps in 32 bits: formed unsigned, where wrapping is defined
    const double s1000 = std::trunc(1000.0 * SEED);
    // A seed that is not finite or too large becomes 0, because converting it to an integer would
    // be undefined. SEED = 1.5 gives 1500, and the third component then gets the argument 9 * 1500
    // - 6 = 13494.
    const std::uint32_t seed = std::isfinite(s1000) && std::fabs(s1000) < 9.2e18
                                   ? static_cast<std::uint32_t>(static_cast<std::int64_t>(s1000))
                                   : 0u;
    double sum = 0.0;
    std::vector<std::string> lines;
    for (int i = 0; i < DS.nd; ++i) {
        for (int k = 0; k < DS.nf; ++k) {
            const double e = DS.E[i * DS.nf + k] * DS.fac[k] * dth * kRadPerDegPi5;
            if (e < S[6] || e < 0.0) continue;
            // Tested before the group is written, so C is not overrun. LOAI08 offers room for
            // 10000 groups, more than the 48 * 48 = 2304 cells of the largest table.
            if (NC == MAXC) return fault(LPU, "Spect_Num2", "  More components than" + ed::I(MAXC, 7), IERR);
            // The number counts kept cells, not table cells, so a changed threshold can also
            // change the phases of later cells.
            const std::uint32_t q = static_cast<std::uint32_t>(NC + 1);
            const auto arg = static_cast<std::int32_t>(q * q * seed - 2u * q);
            double* c = C + 4 * NC;
            c[0] = std::sqrt(2.0 * e * ampf);
            c[1] = 6.2831853 * DS.freq[k]; // angular frequency, as every reader of the components takes it
            c[2] = 6.28318 * SpecRandom(arg);
            c[3] = (DS.dir[i] + S[8]) * kRadPerDegPi7; // radians, as every reader takes it
            sum += c[0];
            lines.push_back(ed::F(c[0], 11, 4) + ed::F(DS.freq[k] > 0 ? 1.0 / DS.freq[k] : 0.0, 11, 4) +
                            ed::F(c[2], 11, 4) + ed::F(DS.dir[i] + S[8], 11, 2));
            ++NC;
        }
    }
    const std::string rule(46, '=');
    unit_write(LPU, "");
    unit_write(LPU, " " + rule);
    unit_write(LPU, " ==  Full Numerical DNMI Wave Energy Spect. ==");
    unit_write(LPU, " " + rule);
    unit_write(LPU, " Number of Freqs in Energy Spect :" + ed::I(DS.nf, 8));
    unit_write(LPU, " Number of Directions            :" + ed::I(DS.nd, 8));
    unit_write(LPU, " Direction Increment             :" + ed::F(dth, 8, 2));
    unit_write(LPU, " Threshold value for Energy      :" + ed::ES(S[6], 12, 4));
    unit_write(LPU, " Total Number of Used Components :" + ed::I(NC, 8));
    unit_write(LPU, " (of max possible)               :" + ed::I(DS.nf * DS.nd, 8));
    unit_write(LPU, "");
    unit_write(LPU, "       Amp        Per        Phase      Dir");
    for (const std::string& l : lines) unit_write(LPU, l);
    unit_write(LPU, " Sum of Amplitudes               :" + ed::F(sum, 12, 4));
}

// -- components --

void PhaseGen(int SEED, int M, int* IPH) {
    // 64-bit products: a seed from a large input phase would overflow 343 s in 32 bits
    std::int64_t s = SEED;
    // For a seed that is not negative the results lie from 0 to 359. A record phase of 0 gives
    // seed 17: p = a = 5831, q = 2000377, s = 15937, and 360 * 15937 / 17256 truncates to 332
    // degrees.
    for (int j = 0; j < M; ++j) {
        const std::int64_t p = 343 * s;
        const std::int64_t a = p - ((p + 1) / 17256) * 17256;
        const std::int64_t q = 343 * a + 344;
        s = q - (q / 17256) * 17256;
        IPH[j] = static_cast<int>((360 * s) / 17256);
    }
}

void LOAI08a(double* S, double* C, int MAXC, double THETA, double HS, double TP, double PHI,
             const std::int32_t* LOAUNT, int LPU, int& IERR) {
    const int spec = nint_code(S[1]);
    const int start = IERR;
    auto failed = [&] { return IERR != start; };
    // This case returns before the checks on component number and periods, which it does not use;
    // PHI serves directly as the random seed.
    if (spec == 3 && nint_code(S[5]) == 1) {
        // -- the full numerical directional spectrum: one component per cell --
        auto ds = std::make_unique<DnmiSpectrum>();
        if (!read_dnmi(*ds, LOAUNT, LPU, IERR)) return;
        int nc = 0;
        Spect_Num2(*ds, S, PHI, C, MAXC, nc, LPU, IERR);
        S[0] = nc;
        return;
    }
    const double wanted = S[0];
    if (wanted > MAXC || wanted > kSpecMaxWanted) {
        const int limit = wanted > MAXC ? MAXC : kSpecMaxWanted;
        error_in(LPU, "LOAI08a");
        unit_write(LPU, "  *** Too Many frequencies  : " + ed::I(std::llround(std::min(wanted, 2e9)), 10));
        unit_write(LPU, "      Limit                 : " + ed::I(limit, 10));
        --IERR;
        return;
    }
    int n = nint_code(wanted);
    const double tmin = S[2], tmax = S[3];
    // the band limits divide by both periods and by the number of components
    if (n < 1) return fault(LPU, "LOAI08a", "  Number of frequencies : " + ed::I(n, 10), IERR);
    // The comparisons are negated so that NaN is refused as well.
    if (!(tmin > 0.0) || !(tmax > 0.0) || !std::isfinite(tmin) || !std::isfinite(tmax) || !(TP > 0.0))
        return fault(LPU, "LOAI08a",
                     "  Illegal Periods (Tmin, Tmax, Tp) : " + ed::G(tmin, 12, 4) + ed::G(tmax, 12, 4) +
                         ed::G(TP, 12, 4),
                     IERR);
    if (spec < 1 || spec > 4)
        return fault(LPU, "LOAI08a", "  Illegal Spectrum Type : " + ed::I(spec, 10), IERR);
    // the computed peak enhancement divides by Hs
    if (spec == 2 && S[5] <= 0.01 && !(HS > 0.0))
        return fault(LPU, "LOAI08a", "  Hs must be positive for a computed Gamma : " + ed::G(HS, 12, 4),
                     IERR);
    std::unique_ptr<DnmiSpectrum> ds;
    std::vector<double> curve;
    bool sector_energy = false;
    if (spec == 3) {
        ds = std::make_unique<DnmiSpectrum>();
        if (!read_dnmi(*ds, LOAUNT, LPU, IERR)) return;
        curve.assign(static_cast<std::size_t>(2 * std::max(ds->nf, 1)), 0.0);
        sector_energy = SpecSector(*ds, THETA, S[4], curve.data());
        unit_write(LOAUNT[1], " Number of Freqs      : " + ed::I(ds->nf, 8));
        unit_write(LOAUNT[1], " Number of Directions : " + ed::I(ds->nd, 8));
        unit_write(LOAUNT[1], " Selected Sector      : " + ed::F(S[4], 8, 1));
        unit_write(LOAUNT[1], "> IOPdnmi              : " + ed::I(nint_code(S[5]), 8));
    }
    // -- band limits --
    std::vector<double> F(static_cast<std::size_t>(n + 1), 0.0);
    // F was sized for the number asked for; Loai08c may lower n, and the code below uses the
    // lowered value.
    Loai08c(tmin, tmax, TP, n, F.data(), S, HS, LPU, IERR);
    if (failed()) return;
    const std::string name = spectrum_name(spec);
    unit_write(LOAUNT[1], " Selected Specter     : " + std::string(10 - name.size(), ' ') + name);
    auto sector = [&](double w) {
        return sector_energy ? std::max(0.0, CRVINT(w, curve.data(), ds->nf)) : 0.0;
    };
    // -- one component per band --
    std::vector<int> iph(static_cast<std::size_t>(std::max(n, 1)));
    // The phase in degrees plus 17 seeds the generator, so equal input repeats the same phases.
    // The limit keeps the seed within a 32-bit int.
    const double seed = PHI * kDegPerRadPi5 + 17.0;
    if (!(std::fabs(seed) < 2.0e9))
        return fault(LPU, "LOAI08a", "  Illegal Phase : " + ed::G(PHI, 14, 6), IERR);
    PhaseGen(nint_code(seed), n, iph.data());
    for (int j = 1; j <= n; ++j) {
        double w1 = F[static_cast<std::size_t>(j - 1)];
        const double w2 = F[static_cast<std::size_t>(j)];
        double* c = C + 4 * (j - 1);
        // The component sits at the middle of its band, taken before w1 may be raised to 0.01,
        // which keeps the spectrum formulas from dividing by zero.
        c[1] = (w1 + w2) / 2.0;
        if (w1 <= 0.0) w1 = 0.01;
        const double e = spec == 3 ? (sector(w1) + sector(w2)) * (w2 - w1) / 2.0
                                   : SpecEnergy(w1, w2, HS, TP, S, LPU, IERR);
        if (failed()) return;
        // a user table extrapolated below zero has no amplitude to give
        if (!(e >= 0.0))
            return fault(LPU, "LOAI08a", "  Negative or undefined energy in band" + ed::I(j, 6), IERR);
        // A regular wave of amplitude A carries A^2 / 2 in the units of the spectrum, so a band
        // energy of 0.5 gives amplitude 1.
        c[0] = std::sqrt(2.0 * e);
        c[2] = iph[static_cast<std::size_t>(j - 1)] * kPi5 / 180.0;
        c[3] = THETA * kRadPerDegPi5;
    }
    S[0] = n;
}

void LOAI08(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR) {
    if (load_type_message(R, MSG, 8, kSpecSize, "LOAI08", SIZE, LOAUNT, LPU, IERR) != LoadTypeStep::init)
        return;
    const int is = LOASPC(R);
    double* in = R + is - 1; // S(1) = R(is)
    int words = 10;
    if (nint_code(in[1]) == 4) {
        const int m = nint_code(in[5]);
        if (m < 0 || 2 * static_cast<std::int64_t>(m) + 6 > kSpecDefWords)
            return fault(LPU, "LOAI08",
                         "  Number of Points in User Spect: " + ed::I(m, 10) + " (at most 999)", IERR);
        words = std::max(2 * m + 6, 10); // never shorter than the nine words stored again below
    }
    // Copied out first because the components are written over the place of the definition. One
    // size word, 9 definition words, 4 * 10000 component words and 2005 words for the full
    // definition make up the 42015 of kSpecSize.
    std::vector<double> def(in, in + words);
    R[is - 1] = kSpecSize;
    std::copy(def.begin(), def.begin() + 9, R + is);
    int e = 0;
    // Hs is twice the record's amplitude, so 3 gives 6. The fresh e makes a failure count as one
    // decrement of IERR, whatever was counted inside.
    LOAI08a(def.data(), R + is + 9, kSpecMaxComp, R[3], 2.0 * R[1], R[2], R[4], LOAUNT, LPU, e);
    if (e != 0) {
        error_in(LPU, "LOAI08");
        --IERR;
        return;
    }
    // Stored again because S(1) now holds the number of components made. The full copy follows the
    // last group, so its position depends on m.
    std::copy(def.begin(), def.begin() + 9, R + is);
    const int m = nint_code(def[0]);
    std::copy(def.begin(), def.end(), R + is + 9 + 4 * m);
    load_type_screen(LOAUNT[1], "Special Data generated for Spectr Wave     ");
}

void Loai08g(double DT, double* R, int LPU, int& IERR) {
    const int type = nint_code(R[0]);
    if (type != 8) return fault(LPU, "Loai08g", "  Illegal Load Type      : " + ed::I(type, 10), IERR);
    // After the shift the components have at time T the values they had at T + DT: with w = 0.5
    // and DT = 10 the phase drops by 5 rad. Repeated calls add up, and the ramp in SeaL08 still
    // sees the unshifted T.
    const int is = LOASPC(R), m = nint_code(R[is]);
    for (int j = 0; j < m; ++j) {
        double* c = R + is + 9 + 4 * j;
        c[2] -= c[1] * DT;
    }
}

void LOA_1017(const double* S, double HS, double TP, int LPU, int& IERR) {
    const int spec = nint_code(S[1]);
    static constexpr const char* kNames[] = {"PM", "Jonswap", "DNMI", "User Defined"};
    if (spec < 1 || spec > 4 || spec == 3)
        return fault(LPU, "LOA_1017", "  Spectrum" + ed::I(spec, 4) + " cannot be printed as S(w)", IERR);
    unit_write(LPU, "");
    unit_write(LPU, "------------   Print of Wave Specter, S(w)   --------------");
    unit_write(LPU, "");
    unit_write(LPU, "  Specter Type                  : " + std::string(kNames[spec - 1]));
    unit_write(LPU, "");
    unit_write(LPU, "  Frq [rad/s]      S(w)       Period [s] ");
    const int n = nint_code(S[0]);
    const double tmin = S[2], tmax = S[3];
    // Steps evenly in period from the longest down, so the frequencies rise: 4 points between 5
    // and 20 s give 20, 15, 10 and 5. Fewer than two points print the longest period alone, which
    // avoids dividing by zero.
    for (int i = 0; i < std::max(n, 1); ++i) {
        const double t = n > 1 ? tmax - i * (tmax - tmin) / (n - 1) : tmax;
        const double w = 6.28319 / t;
        double v = 0;
        spectrum_value(w, HS, TP, S, v);
        unit_write(LPU, ed::F(w, 12, 4) + ed::ES(v, 14, 4) + ed::F(t, 12, 3));
    }
}

double SeaL08(double T, const double* R, const double* P, int LPU, int& IERR) {
    if (!elevation_type_ok(R, 8, "SeaL08", LPU, IERR)) return SPECLS->seal08;
    const int is = LOASPC(R), m = nint_code(R[is]);
    double eta = 0.0;
    for (int j = 0; j < m; ++j) {
        const double* c = R + is + 9 + 4 * j;
        if (c[0] < 1e-10) continue;
        // The call takes direction before phase, the reverse of their order in the group.
        eta += SeaL08a(T, P, c[0], c[1], c[3], c[2], R[6]);
    }
    SPECLS->seal08 = eta * WavRampFac(T, R[2], projected_coordinate(R, P), R + 7);
    return SPECLS->seal08;
}

} // namespace zerin
