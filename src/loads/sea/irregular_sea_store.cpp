#include "loads/sea/irregular_sea_store.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/constants.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/files.hpp"
#include "common/geometry.hpp"
#include "common/nearest_integer.hpp"
#include "input/input_value_keys.hpp"
#include "loads/common/load_terms.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "loads/sea/wave_kinematics_generator.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/work_checks.hpp"

namespace zerin {

namespace {

constexpr int kScreen = 6;     // progress lines and the prompt of the parameter file
constexpr int kKeyboard = 5;   // its answer
constexpr int kMaxPoints = 99; // integration points of one element
constexpr int kPrefixChars = 72;

// The file name: the run prefix (its first 72 characters, blanks around it dropped) and TAIL.
bool irregular_file_name(const std::int32_t* ICRPRE, int NPRE, const char* TAIL, int LTO, std::string& NAME) {
    if (!prefix_file(ICRPRE, std::min(NPRE, kPrefixChars), TAIL, LTO, NAME)) return false;
    const auto first = NAME.find_first_not_of(' ');
    NAME.erase(0, first == std::string::npos ? NAME.size() : first);
    return NAME.size() > std::string(TAIL).size();
}

// A unit for a file of the irregular sea: LU itself when nothing is open on it, else the highest free
// unit (another load type keeps its own file open on the shared wave units), 0 when none is free.
int own_unit(int LU, int TAKEN) {
    if (LU >= 1 && LU <= 99 && LU != TAKEN && !unit_inquire(LU).opened) return LU;
    return unit_free_highest(TAKEN);
}

// The sea the generator simulates, on the listing: the spectrum type and the parameters it takes
// (from the parameter file, or the WAVEDATA height and period where the file gives none), the number
// of components, and a warning where the WAVEDATA height or period is not the one used.
void echo_spectrum(Ref1<std::int32_t> ST, double WavH, double WavPer, int LPU) {
    struct Kind {
        const char* what;
        std::vector<const char*> names;
    };
    static const Kind kKinds[] = {
        {"spectrum from HS and TP", {"HS", "TP"}},
        {"spectrum from HS", {"HS"}},
        {"JONSWAP spectrum from OMEGA_P and ALFA", {"OMEGA_P", "ALFA", "BETA", "GAMA", "SIGMA_1", "SIGMA_2"}},
        {"spectrum from ALFA, BETA, DELTA, HS",
         {"ALFA", "BETA", "DELTA", "HS", "OMEGA_P", "OMEGA_L", "OMEGA_U"}},
        {"user spectrum (SINP, WINP)", {}},
        {"regular wave", {"WPER", "AMPL", "PHASE"}},
        {"wind sea and swell",
         {"HS", "RH", "TPW", "GAMAW", "WinSlopU", "WinSlopL", "TPS", "GAMAS", "SwlSlopU", "SwlSlopL"}}};
    int e = 0;
    const int its = GTSTRU(ST, key::ITS, LPU, e), nw = GTSTRU(ST, key::NW, LPU, e);
    if (e != 0 || its < 1 || its > 7) return; // the generator's set-up names a bad type itself
    const Kind& k = kKinds[its - 1];
    unit_write(LPU, "");
    unit_write(LPU, "  Irregular sea simulated by the wave kinematics generator");
    unit_write(LPU, "     Spectrum type ITS         :" + ed::I(its, 6) + "  (" + k.what + ")");
    bool uses_height = false, uses_period = false;
    for (const char* n : k.names) {
        std::string name(n);
        name.resize(22, ' ');
        unit_write(LPU, "     " + name + "    :" + ed::ES(GTTSTR(ST, n, LPU, e), 14, 5));
        uses_height = uses_height || std::string_view(n) == "HS";
        uses_period = uses_period || std::string_view(n) == "TP";
    }
    unit_write(LPU, "     Components NW             :" + ed::I(nw, 6));
    const double hs = GTTSTR(ST, key::HS, LPU, e), tp = GTTSTR(ST, key::TP, LPU, e);
    auto differs = [](double a, double b) {
        return std::fabs(a - b) > 1.0e-6 * std::max(std::fabs(a), std::fabs(b));
    };
    // a warning goes to the screen as well
    auto warn = [&](const std::string& line) {
        unit_write(LPU, line);
        unit_write(kScreen, ""); // after the prompt of the parameter file, which ends no line
        unit_write(kScreen, line);
    };
    if (!uses_height)
        warn("  *** WARNING: the WAVEDATA wave height" + ed::F(WavH, 10, 3) +
             " m is not used: spectrum type" + ed::I(its, 2) + " sets the sea");
    else if (differs(hs, WavH))
        warn("  *** WARNING: the WAVEDATA wave height" + ed::F(WavH, 10, 3) +
             " m is replaced by HS of the parameter file:" + ed::F(hs, 10, 3) + " m");
    if (uses_period && differs(tp, WavPer))
        warn("  *** WARNING: the period TP" + ed::F(WavPer, 10, 3) +
             " s from the WAVEDATA period is replaced by TP of the parameter file:" + ed::F(tp, 10, 3) +
             " s");
}

// Hs = 4 sqrt(m0) and the mean zero up-crossing period Tz = 2 pi sqrt(m0 / m2) of the surface
// elevation series ETA (N values at the step DT), m0 and m2 from the series itself.
void echo_realised_sea(const float* ETA, int N, double DT, int LPU) {
    if (N < 3 || !(DT > 0.0)) return;
    double mean = 0.0;
    for (int i = 0; i < N; ++i) mean += ETA[i];
    mean /= N;
    double m0 = 0.0, m2 = 0.0;
    for (int i = 0; i < N; ++i) m0 += (ETA[i] - mean) * (ETA[i] - mean);
    for (int i = 0; i + 1 < N; ++i) m2 += (ETA[i + 1] - ETA[i]) * (ETA[i + 1] - ETA[i]) / (DT * DT);
    m0 /= N;
    m2 /= N - 1;
    unit_write(LPU, "     Realised Hs = 4 sqrt(m0)  :" + ed::F(4.0 * std::sqrt(m0), 14, 3) + " m");
    if (m2 > 0.0)
        unit_write(LPU, "     Realised Tz               :" + ed::F(2.0 * kPi * std::sqrt(m0 / m2), 14, 3) +
                            " s   (of the simulated surface)");
}

} // namespace

void LoaI07_Restart(const std::int32_t* ICRPRE, int NPRE, std::int32_t* W, double* WR, int LTO, int& IERR) {
    auto fail = [&](const std::string& file) {
        fail_in(LTO, "LoaI07_Restart", IERR);
        if (!file.empty()) unit_write(LTO, "   Cannot open the stored sea's file: " + file);
    };
    int e = 0;
    Ref1<std::int32_t> st = ar_ref<std::int32_t>(W, WR, "MSTRU");
    const int lwave2 = own_unit(GTSTRU(st, key::LWAVE2, LTO, e), 0);
    std::string file;
    if (e != 0 || lwave2 == 0 || !irregular_file_name(ICRPRE, NPRE, ".irrwav2", LTO, file)) return fail("");
    INIRAF("OLD", file, 0, lwave2, LTO, LTO, e);
    if (e != 0) return fail(file);
    PTSTRU(st, key::LWAVE2, lwave2, LTO, e);
    // no block in the record's arrays yet: the lookups read theirs from the file
    PTSTRU(st, key::iWavSto, 0, LTO, e);
    PTSTRU(st, key::iWavStoS, 0, LTO, e);
    if (e != 0) fail("");
}

void LOAI07c(int NEL, std::int32_t* MPIRRW, float* COOIRR, const double* TWLHYD, int MXHYDP,
             const double* TCOORD, const double* ECC, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
             const std::int32_t* MELECC, const std::int32_t* MELTYP, int LTO, int& IERR) {
    MPIRRW[0] = 1;
    double xp[3 * kMaxPoints];
    for (int e = 1; e <= NEL; ++e) {
        const double* hyd = TWLHYD + static_cast<std::int64_t>(e - 1) * MXHYDP;
        int n = 0;
        if (MELTYP[e - 1] == kBeamType && hyd[0] >= 1e-6) {
            n = nint_code(hyd[6]);
            int err = 0;
            if (n > kMaxPoints) err = -1;
            if (n > 0 && err == 0) COOELM(e, xp, MNPC, MPMNPC, MELECC, TCOORD, ECC, 9, kMaxPoints, LTO, err);
            if (err != 0) {
                unit_write(LTO, "");
                unit_write(LTO, "  *** ERROR IN LOAI07c ***");
                --IERR;
                return;
            }
            if (n > 0) EndVal2Int(n, xp, 3);
            for (int j = 0; j < n; ++j)
                for (int c = 0; c < 3; ++c)
                    COOIRR[3 * (static_cast<std::int64_t>(MPIRRW[e - 1]) + j - 1) + c] =
                        static_cast<float>(xp[3 * j + c]);
        }
        MPIRRW[e] = MPIRRW[e - 1] + std::max(n, 0);
    }
}

void LoaI07b(std::int32_t* WG, double* WGR, const SeaStoreRequest& R, int& nKinBlk, int& nGridLoc, int LWAVE1,
             int LTO, int& IERR) {
    const std::int32_t* ICRPRE = R.ICRPRE;
    const int NPRE = R.NPRE, iPrompt = R.iPrompt, MxWavSto = R.MxWavSto, NipTot = R.NipTot, NipLoc = R.NipLoc,
              nWKstep = R.nWKstep, nGridTot = R.nGridTot;
    const double WavH = R.WavH, WavPer = R.WavPer, Phase = R.Phase, dT = R.dT, WavDir = R.WavDir,
                 SurLev = R.SurLev, Depth = R.Depth;
    const float *WAVDAT = R.WAVDAT, *COOIRR = R.COOIRR;
    const double* XC = R.XC;
    auto fail = [&] { fail_in(LTO, "LoaI07b", IERR); };
    int e = 0;
    // -- the generator's store and its parameters --
    book_zeroed(WG, "MSTRU", 310, "STRU", "IN", LTO, e);
    book_zeroed(WG, "SCRA", static_cast<std::int64_t>(nWKstep) * NipLoc * 6, "POST", "SP", LTO, e);
    book_zeroed(WG, "ELVSCR", 10, "POST", "SP", LTO, e);
    if (e != 0) return fail();
    Ref1<std::int32_t> st = ar_ref<std::int32_t>(WG, WGR, "MSTRU");
    STROPN(st, 310, 1, 1, LTO, e);
    PTTSTR(st, key::HS, WavH, LTO, e);
    PTTSTR(st, key::TP, WavPer, LTO, e);
    PTSTRU(st, key::IRAN, static_cast<int>(std::clamp(Phase * 1000.0, -2.0e9, 2.0e9)), LTO, e);
    if (e != 0) return fail();
    int unit = 0;
    std::string file_name;
    if (iPrompt == 1) {
        WRPRMT(kScreen, "Give IrrWave Input File Name      :  ");
        std::string name;
        // no answer at the prompt: the set-up fails rather than simulating a sea nobody asked for
        if (unit_read(kKeyboard, name) != 0) {
            unit_write(LTO, "");
            unit_write(LTO, "  No IrrWave Input File Name given (end of input)");
            return fail();
        }
        if (name.size() > 256) name.resize(256);
        const auto a = name.find_first_not_of(' '), b = name.find_last_not_of(' ');
        name = a == std::string::npos ? std::string() : name.substr(a, b - a + 1);
        if (!name.empty()) {
            // an existing file only: a mistyped name must not quietly give the default sea
            OPNSEQ(name, LWAVE1, 1, e);
            if (e != 0) {
                unit_write(LTO, "");
                unit_write(LTO, "  *** ERROR Opening File:" + name);
                return fail();
            }
            unit = LWAVE1;
            file_name = name;
        }
    }
    WavKin_Input(st, unit, LTO, e, file_name);
    if (unit != 0) unit_close(LWAVE1);
    if (e == 0) echo_spectrum(st, WavH, WavPer, LTO);
    PTSTRU(st, key::NP, nWKstep, LTO, e);
    PTTSTR(st, key::DEP, Depth, LTO, e);
    PTTSTR(st, key::dT, dT, LTO, e);
    PTTSTR(st, key::THETA, WavDir, LTO, e);
    PTTSTR(st, key::SurLev, SurLev, LTO, e);
    if (e != 0 || WAVKIN(WG, WGR, 0, 1) != 0) return fail();
    // -- the temporary file --
    std::string file;
    if (!irregular_file_name(ICRPRE, NPRE, ".irrwav1", LTO, file)) return fail();
    unit_write(kScreen, "");
    unit_write(kScreen, "Opening temporary file                : " + file);
    INIRAF("NEW", file, 2 * MxWavSto + 110, LWAVE1, kScreen, kScreen, e);
    if (e == 0) ARSTOR(WG, WGR, "**Overwrite control data*", 0, LWAVE1, LTO, e);
    if (e == 0) ARSTOR(WG, WGR, "**Store structure data **", 0, LWAVE1, LTO, e);
    if (e != 0) return fail();
    // -- the kinematics of the stored points, NipLoc points per group --
    const float surlev = static_cast<float>(SurLev);
    nKinBlk = 0;
    int done = 0;
    do {
        ++nKinBlk;
        float* scra = ar_ref<float>(WG, WGR, "SCRA").data();
        st = ar_ref<std::int32_t>(WG, WGR, "MSTRU");
        for (int j = 1; j <= NipLoc && done < NipTot; ++j) {
            LoaI07b1(j, ++done, scra, st, nWKstep, COOIRR, WG, WGR, surlev, LTO, e);
            if (e != 0) return fail();
        }
        ARSTO1(WG, WGR, "SCRA", nKinBlk, LWAVE1, LTO, e);
        if (e != 0) return fail();
    } while (done < NipTot);
    ARFREE(WG, "W", "NOCLEAN", LTO, e);
    // -- the grid elevations, nGridLoc points per group --
    const double a = WAVDAT[3];
    const int ns = nint_code(std::sqrt(static_cast<double>(nGridTot)));
    if (ns < 2) return fail();
    const double x0 = XC[0] - a / 2.0, y0 = XC[1] - a / 2.0, d = a / (ns - 1);
    nGridLoc = nGridTot / nKinBlk + 1;
    ARFREE(WG, "ELVSCR", "NOCLEAN", LTO, e);
    book_zeroed(WG, "ELVSCR", static_cast<std::int64_t>(nWKstep) * nGridLoc, "POST", "SP", LTO, e);
    if (e != 0 || WAVKIN(WG, WGR, 0, 1) != 0) return fail();
    for (int ig0 = 0, m = 1; ig0 < nGridTot; ig0 += nGridLoc, ++m) {
        float* elv = ar_ref<float>(WG, WGR, "ELVSCR").data();
        st = ar_ref<std::int32_t>(WG, WGR, "MSTRU");
        for (int j = 1; j <= nGridLoc && ig0 + j <= nGridTot; ++j) {
            const int ig = ig0 + j, c = (ig - 1) % ns, r = (ig - 1) / ns;
            LoaI07b2(j, elv, st, nWKstep, WG, WGR, surlev, static_cast<float>(x0 + c * d),
                     static_cast<float>(y0 + r * d), LTO, e);
            if (e != 0) return fail();
            if (ig == 1) echo_realised_sea(elv, nWKstep, dT, LTO);
        }
        ARSTO1(WG, WGR, "ELVSCR", m, LWAVE1, LTO, e);
        if (e != 0) return fail();
    }
    ARFREE(WG, "W", "NOCLEAN", LTO, e);
    if (e != 0) return fail();
    unit_write(kScreen, "Creating Temporary Wave Kinematics completed ");
}

namespace {

// Time blocks from the point-ordered groups: NAME groups 1 .. NGROUP of NLOC points of NQ values per
// step (all nWKstep steps) into the block array BLOCK (NQ values, NTOT points, nWKstepL steps).
bool reorder(std::int32_t* WG, double* WGR, std::int32_t* W, double* WR, const char* NAME, const char* BLOCK,
             int NQ, int nWavSto, int NTOT, int NLOC, int NGROUP, int nWKstep, int nWKstepL, int LWAVE1,
             int LWAVE2, int LTO) {
    int e = 0;
    for (int b = 1; b <= nWavSto; ++b) {
        const Ref1<std::int32_t> mststp = ar_ref<std::int32_t>(W, WR, "MSTSTP");
        const int k0 = mststp(2 * b - 1), k1 = mststp(2 * b);
        if (k0 < 1 || k1 > nWKstep || k1 - k0 + 1 > nWKstepL) return false;
        int p = 0;
        for (int m = 1; m <= NGROUP && p < NTOT; ++m) {
            int pos = 0;
            ARREC1(WG, WGR, NAME, pos, m, LWAVE1, LTO, e);
            if (e != 0) return false;
            const float* g = ar_ref<float>(WG, WGR, NAME).data();
            float* out = ar_ref<float>(W, WR, BLOCK).data();
            for (int j = 1; j <= NLOC && p < NTOT; ++j) {
                ++p;
                for (int k = k0; k <= k1; ++k)
                    for (int c = 0; c < NQ; ++c)
                        out[(static_cast<std::int64_t>(k - k0) * NTOT + (p - 1)) * NQ + c] =
                            g[(static_cast<std::int64_t>(j - 1) * nWKstep + (k - 1)) * NQ + c];
            }
        }
        if (p < NTOT) return false; // a group is missing on the temporary file
        ARSTO1(W, WR, BLOCK, b, LWAVE2, LTO, e);
        if (e != 0) return false;
    }
    return true;
}

} // namespace

void Loai07d(std::int32_t* WG, double* WGR, std::int32_t* W, double* WR, int nWavSto, int NipTot, int NipLoc,
             int nWKstep, int nWKstepL, int nKinBlk, int LWAVE1, int LWAVE2, int LTO, int& IERR) {
    if (!reorder(WG, WGR, W, WR, "SCRA", "WAVKIN", 6, nWavSto, NipTot, NipLoc, nKinBlk, nWKstep, nWKstepL,
                 LWAVE1, LWAVE2, LTO))
        fail_in(LTO, "Loai07d", IERR);
}

void Loai07e(std::int32_t* WG, double* WGR, std::int32_t* W, double* WR, int nWavSto, int nGridTot,
             int nGridLoc, int nWKstep, int nWKstepL, int nKinBlk, int LWAVE1, int LWAVE2, int LTO,
             int& IERR) {
    // the elevation groups can be fewer than the kinematics groups: only those written are read
    const int ngroup = nGridLoc > 0 ? std::min(nKinBlk, (nGridTot + nGridLoc - 1) / nGridLoc) : 0;
    if (!reorder(WG, WGR, W, WR, "ELVSCR", "SEAELV", 1, nWavSto, nGridTot, nGridLoc, ngroup, nWKstep,
                 nWKstepL, LWAVE1, LWAVE2, LTO))
        fail_in(LTO, "Loai07e", IERR);
}

void LoaI07_00(std::int32_t* IW, double* RW, const std::int32_t* ICRPRE, int NPRE, std::int32_t* W,
               double* WR, int NEL, std::int32_t* MPIRRW, const double* TWLHYD, int MXHYDP,
               const double* TCOORD, const double* ECC, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
               const std::int32_t* MELECC, const std::int32_t* MELTYP, int NNP, int LTO, int& IERR) {
    auto fail = [&] { fail_in(LTO, "LoaI07_00", IERR); };
    int e = 0;
    // -- the record's values and the analysis end time --
    Ref1<std::int32_t> st = ar_ref<std::int32_t>(W, WR, "MSTRU");
    const int nwk = GTSTRU(st, key::nWKstep, LTO, e), ns = GTSTRU(st, key::nSeaSurf, LTO, e);
    const int lto = GTSTRU(st, key::LTO, LTO, e), iprompt = GTSTRU(st, key::iPrompt, LTO, e);
    const double dt = GTTSTR(st, key::dT, LTO, e), wavh = GTTSTR(st, key::WavH, LTO, e);
    const double wavper = GTTSTR(st, key::WavPer, LTO, e), wavdir = GTTSTR(st, key::WavDir, LTO, e);
    const double phase = GTTSTR(st, key::Phase, LTO, e), surlev = GTTSTR(st, key::SurLev, LTO, e);
    const double depth = GTTSTR(st, key::Depth, LTO, e), asea = GTTSTR(st, key::aSeaSurf, LTO, e);
    const double simmax = GTTSTR(st, key::WKSimMax, LTO, e);
    const double endtime = GTTSTR(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::EndTime, LTO, e);
    if (e != 0) return fail();
    // each file of the sea on a unit of its own (another load type may hold the wave units)
    const int lwave1 = own_unit(GTSTRU(st, key::LWAVE1, LTO, e), 0);
    if (lwave1 == 0) return fail();
    PTSTRU(st, key::LWAVE1, lwave1, LTO, e);
    if (e != 0) return fail();
    // -- the table must cover the analysis --
    if (endtime > simmax - 2.0 * dt) {
        // on the screen and on the listing, where the error line alone did not say why
        for (const int u : {lto, LTO}) {
            unit_write(u, "");
            unit_write(u, " *** Irregular Wave Table Shorter than Specified Simulation");
            unit_write(u, "");
            unit_write(u, "     Simulation Time : " + ed::F(endtime, 15, 3) + " s");
            unit_write(u, "     Irrwave Table   : " + ed::F(simmax - 2.0 * dt, 15, 3) + " s");
        }
        return fail();
    }
    if (nwk < 1 || ns < 2) return fail();
    // -- the stored points --
    std::int64_t niptot = 0;
    for (int el = 1; el <= NEL; ++el) {
        const double* hyd = TWLHYD + static_cast<std::int64_t>(el - 1) * MXHYDP;
        if (MELTYP[el - 1] == kBeamType && hyd[0] >= 1e-6) niptot += std::max(nint_code(hyd[6]), 0);
    }
    if (niptot > 100000000) return fail();
    book_zeroed(W, "COOIRR", 3 * niptot, "STRU", "SP", LTO, e);
    if (e != 0) return fail();
    LOAI07c(NEL, MPIRRW, ar_ref<float>(W, WR, "COOIRR").data(), TWLHYD, MXHYDP, TCOORD, ECC, MNPC, MPMNPC,
            MELECC, MELTYP, LTO, e);
    if (e != 0 || niptot != MPIRRW[NEL] - 1) return fail();
    const int NipTot = static_cast<int>(niptot);
    // -- time blocks: the kinematics of one block take at most a third of the free space --
    const std::int64_t F = IWFREE(W);
    if (F < 3) {
        unit_write(LTO, "");
        unit_write(LTO, "  No free space for the irregular wave kinematics: " + ed::I(F, 10));
        return fail();
    }
    // in 64 bits: steps x points x 6 overflows 32 bits for long simulations of large models
    const std::int64_t x = static_cast<std::int64_t>(nwk) * NipTot * 6 / (F / 3);
    const std::int64_t nipl = NipTot / (x + 1), nwkl = nwk / (x + 1);
    if ((NipTot > 0 && nipl < 1) || nwkl < 2) {
        unit_write(LTO, "");
        unit_write(LTO, "  Special data space too small for the irregular wave kinematics");
        unit_write(LTO, "  Points per block, steps per block: " + ed::I(nipl, 10) + ed::I(nwkl, 10));
        return fail();
    }
    const int MxWavSto = static_cast<int>(x + 3), NipLoc = static_cast<int>(nipl),
              nWKstepL = static_cast<int>(nwkl);
    book_zeroed(W, "WAVKIN", 6LL * NipTot * nWKstepL, "POST", "SP", LTO, e);
    book_zeroed(W, "MSTSTP", 2LL * MxWavSto, "STRU", "IN", LTO, e);
    book_zeroed(W, "SEAELV", static_cast<std::int64_t>(ns) * ns * nWKstepL, "POST", "SP", LTO, e);
    if (e != 0) return fail();
    int nWavSto = 0;
    {
        const Ref1<std::int32_t> mststp = ar_ref<std::int32_t>(W, WR, "MSTSTP");
        for (int b = 1, k0 = 1;; ++b) {
            if (b > MxWavSto) return fail();
            const int k1 = std::min(k0 + nWKstepL - 1, nwk);
            mststp(2 * b - 1) = k0;
            mststp(2 * b) = k1;
            if (k1 >= nwk) {
                nWavSto = b;
                break;
            }
            k0 = k1; // consecutive blocks share a step
        }
    }
    // -- the grid around the mean of the nodes --
    double xc[3] = {0.0, 0.0, 0.0};
    AvgPoints(TCOORD, NNP, xc);
    const double x1 = xc[0] - asea / 2.0, y1 = xc[1] - asea / 2.0, dxs = asea / (ns - 1);
    st = ar_ref<std::int32_t>(W, WR, "MSTRU");
    for (const auto& [name, v] : {std::pair<ValueKey, int>{key::NipTot, NipTot},
                                  {key::NipLoc, NipLoc},
                                  {key::MxWavSto, MxWavSto},
                                  {key::nWavSto, nWavSto},
                                  {key::nWKstepL, nWKstepL}})
        PTSTRU(st, name, v, LTO, e);
    for (const auto& [name, v] : {std::pair<ValueKey, double>{key::X1Surf, x1},
                                  {key::X2Surf, x1 + asea},
                                  {key::Y1Surf, y1},
                                  {key::Y2Surf, y1 + asea},
                                  {key::dXSurf, dxs},
                                  {key::dYSurf, dxs}})
        PTTSTR(st, name, v, LTO, e);
    if (e != 0) return fail();
    // -- the permanent file, with the record's control and structure arrays as step 0 --
    const int LWAVE2 = own_unit(GTSTRU(st, key::LWAVE2, LTO, e), lwave1);
    if (LWAVE2 == 0) return fail();
    PTSTRU(st, key::LWAVE2, LWAVE2, LTO, e);
    std::string file;
    if (e != 0 || !irregular_file_name(ICRPRE, NPRE, ".irrwav2", LTO, file)) return fail();
    INIRAF("NEW", file, 2 * MxWavSto + 110, LWAVE2, LTO, lto, e);
    if (e == 0) ARSTOR(W, WR, "**Overwrite control data*", 0, LWAVE2, LTO, e);
    if (e == 0) ARSTOR(W, WR, "**Store structure data **", 0, LWAVE2, LTO, e);
    if (e != 0) return fail();
    // -- the generator's work array in the main work array --
    const std::int64_t words =
        static_cast<std::int64_t>(ns) * ns * nwk / (MxWavSto - 2) + 6LL * nwk * NipLoc + 1000000;
    // one word more, so that the generator's array can begin on a double; a work space too small
    // for it is told how much it lacks
    if (words + 1 > IWFREE(IW)) {
        fail_in(LTO, "LoaI07_00", IERR);
        unit_write(LTO, "   Insufficient space for the wave kinematics generator (array MSCRA)");
        unit_write(LTO, "   Words needed   : " + ed::I(words + 1, 14));
        unit_write(LTO, "   Words free     : " + ed::I(IWFREE(IW), 14));
        return;
    }
    book_zeroed(IW, "MSCRA", words + 1, "SKIP", "IN", LTO, e);
    if (e != 0) return fail();
    std::int32_t* mscra = ar_ref<std::int32_t>(IW, RW, "MSCRA").data();
    if (reinterpret_cast<std::uintptr_t>(mscra) % alignof(double) != 0) ++mscra;
    std::int32_t* WG = mscra;
    double* WGR = reinterpret_cast<double*>(mscra);
    AROPEN(WG, static_cast<int>(words), nullptr, 8, 30, 1, LTO, e);
    if (e != 0) return fail();
    ar_ref<float>(W, WR, "WAVDAT")(4) = static_cast<float>(asea);
    // -- the temporary file, then its reordering into time blocks --
    int nKinBlk = 0, nGridLoc = 0;
    const int nGridTot = ns * ns;
    const SeaStoreRequest req{.ICRPRE = ICRPRE,
                              .NPRE = NPRE,
                              .iPrompt = iprompt,
                              .MxWavSto = MxWavSto,
                              .NipTot = NipTot,
                              .NipLoc = NipLoc,
                              .nWKstep = nwk,
                              .WavH = wavh,
                              .WavPer = wavper,
                              .Phase = phase,
                              .dT = dt,
                              .WavDir = wavdir,
                              .SurLev = surlev,
                              .Depth = depth,
                              .WAVDAT = ar_ref<float>(W, WR, "WAVDAT").data(),
                              .COOIRR = ar_ref<float>(W, WR, "COOIRR").data(),
                              .nGridTot = nGridTot,
                              .XC = xc};
    LoaI07b(WG, WGR, req, nKinBlk, nGridLoc, lwave1, LTO, e);
    if (e != 0) return fail();
    st = ar_ref<std::int32_t>(W, WR, "MSTRU");
    PTSTRU(st, key::nGridTot, nGridTot, LTO, e);
    PTSTRU(st, key::nGridLoc, nGridLoc, LTO, e);
    if (e != 0) return fail();
    unit_write(lto, "");
    unit_write(lto, "Opening Permanent Wave Kinematics file: " + file);
    Loai07d(WG, WGR, W, WR, nWavSto, NipTot, NipLoc, nwk, nWKstepL, nKinBlk, lwave1, LWAVE2, LTO, e);
    if (e == 0)
        Loai07e(WG, WGR, W, WR, nWavSto, nGridTot, nGridLoc, nwk, nWKstepL, nKinBlk, lwave1, LWAVE2, LTO, e);
    if (e != 0) return fail();
    unit_write(lto, "Creating Wave Kinematics completed ");
}

} // namespace zerin
