/*
 * Turns named sea parameters into time series of water motion at a point. WavKin_Input fills the
 * store with defaults and then file values. WAVKIN in mode 1 derives the spectrum vector, copies
 * the parameters into WAVSAV and books the work arrays. Its other modes read the point from the
 * store, run SIMKIN and leave each series in SCRTCH. LoaI07b1 and LoaI07b2 write a point to the
 * store, call WAVKIN and copy SCRTCH into the caller's layout. Mode 1 must therefore succeed
 * first, and must be repeated before a changed parameter kept in WAVSAV takes effect.
 */
#include "loads/sea/wave_kinematics_generator.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/constants.hpp"
#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "common/text_utils.hpp"
#include "input/line_reader.hpp"
#include "input/mixed_records.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "loads/sea/stokes5.hpp"
#include "loads/sea/wave_simulation_front.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

constexpr int kListing = 17; // the generator writes its messages to the listing
constexpr int kScreen = 6;   // warnings about the parameter file go to the screen as well

// Parameters of the generator fixed by its set-up; PARSUR and IOPADD are lists whose first word is
// the named value and whose other words are 0.
struct WavkinSaved {
    int IAMP = 0, IEXCOD = 0, ITD = 0, ITS = 0, ND = 0, NINP = 0, NP = 0, NW = 0, ILOAD = 0, IMCFCM = 0,
        ISOW = 0, ISURCH = 0, IWACUR = 0, NSPCP = 0, NTSNO = 0;
    int IOPADD[5] = {0, 0, 0, 0, 0};
    float DEP = 0, DT = 0, EXPON = 0, FHIGH = 0, FLOW = 0, PM = 0, THETA = 0, DIA = 0, SEACOR = 0, ZCUT = 0,
          SURLEV = 0;
    float PARSUR[3] = {0, 0, 0};
    // The set-up stores only the first word here too, from the named value SURCUR.
    float SURCUR[3] = {0, 0, 0};
};
// Modes 2 and 3 of WAVKIN depend on what mode 1 left here. There is one block, so a set-up from
// another store replaces the parameters of the earlier one.
RunBlock<WavkinSaved> WAVSAV;

constexpr ValueKey kIntNames[] = {key::IAMP,   key::IDIR,   key::IEXCOD, key::IKIN, key::IOU,    key::ITD,
                                  key::ITS,    key::ND,     key::NINP,   key::NP,   key::NW,     key::NWORK,
                                  key::ILOAD,  key::IMCFCM, key::IOPADD, key::ISOW, key::ISURCH, key::ISURF,
                                  key::IWACUR, key::NSPCP,  key::NTSNO};
// Paired with kIntNames by position, so a name and its default must be added or removed together:
// IEXCOD gets 6, NP 1024, NTSNO 1. Names outside the two lists, such as IRAN, HS or TP, get no
// default here.
constexpr int kIntDefaults[] = {0, 1, 6, 1, 0, 0, 1, 100, 0, 1024, 500, 1234567, 0, 0, 0, 0, 0, 0, 0, 0, 1};
constexpr ValueKey kRealNames[] = {
    key::DEP,     key::dT,      key::EXPON, key::FHIGH,  key::FLOW,   key::PM,     key::THETA,  key::X_Coord,
    key::Y_Coord, key::Z_Coord, key::DIA,   key::PARSUR, key::SEACOR, key::SURCUR, key::SurLev, key::ZCUT};
constexpr double kRealDefaults[] = {100.0, 0.5, 2.0, 0.5, 0.03, 0.0, 0.0, 0.0,
                                    0.0,   0.0, 1.0, 0.0, 1.0,  0.0, 0.0, 100.0};

} // namespace

// Defaults go in first, so a line of the file overrides them and a skipped line leaves them
// standing; of two lines with the same name the later is stored last. With UNIT below 1 only the
// defaults are written.
void WavKin_Input(Ref1<std::int32_t> STORE, int UNIT, int LTO, int& IERR, std::string_view FILE) {
    int e = 0;
    for (std::size_t i = 0; i < std::size(kIntNames); ++i)
        PTSTRU(STORE, kIntNames[i], kIntDefaults[i], LTO, e);
    for (std::size_t i = 0; i < std::size(kRealNames); ++i)
        PTTSTR(STORE, kRealNames[i], kRealDefaults[i], LTO, e);
    if (e == 0 && UNIT >= 1) {
        INIFII(UNIT, LTO, e);
        FIICMT('\'');
        std::vector<int> type(40);
        std::vector<double> value(40);
        std::vector<std::string> text(40, std::string(16, ' '));
        const std::string file = FILE.empty() ? std::string("(no name)") : std::string(FILE);
        // A line the generator cannot take as "name value" is skipped, as the file's grammar has it,
        // but said on the listing and the screen: a parameter lost without a word gives another sea.
        auto warn = [&](int line, const std::string& what) {
            const std::string head =
                "  *** WARNING: the sea parameter file " + file + ", line " + std::to_string(line);
            for (int u : {LTO, kScreen}) {
                unit_write(u, "");
                unit_write(u, head);
                unit_write(u, "      " + what);
            }
        };
        auto number_text = [](double v) {
            std::string t = ed::E_read(v, 14, 5, 1);
            // The min covers an all-blank text: find_first_not_of then gives npos, which substr
            // would answer with an exception, while the size gives an empty string.
            return t.substr(std::min(t.find_first_not_of(' '), t.size()));
        };
        while (e == 0) {
            int n = 0, re = 0;
            FIIPRM(0, 13);
            RDMIX(n, type, value, text, UNIT, -1, re);
            if (re != 0 || n < 0) break; // the end of the file ends the reading
            const int line = RDRCTL.line_count;
            if (n < 1) continue;
            auto item = [&](int k) {
                if (type[k] == 3) {
                    std::string t = text[k];
                    while (!t.empty() && t.back() == ' ') t.pop_back();
                    return t;
                }
                return number_text(value[k]);
            };
            if (type[0] != 3) {
                warn(line, "begins with the number " + item(0) + ", not a name: the line is skipped");
                continue;
            }
            std::string name = text[0].substr(0, 8);
            while (!name.empty() && name.back() == ' ') name.pop_back();
            // Must come before the test of the first letter below, which compares with capitals
            // only.
            UPCASE(name);
            if (name.empty()) continue;
            if (n < 2) {
                warn(line, name + " has no value: the line is skipped and " + name + " keeps its default");
                continue;
            }
            // Field types 1 and 2 are both taken as numbers, and the value is read from the same
            // array for either; type 3 is text.
            if (type[1] != 1 && type[1] != 2) {
                warn(line, name + " is followed by " + item(1) + ", not a number: the line is skipped and " +
                               name + " keeps its default");
                continue;
            }
            // The first letter alone decides the kind, whatever the file wrote: NP = 512.0 is
            // stored as an integer, HS = 3 as a real. A new parameter's name must follow this
            // rule.
            const bool integer = name[0] >= 'I' && name[0] <= 'N';
            const double v = value[1], a = std::fabs(v);
            // The negated form also refuses a NaN, for which every comparison is false. The
            // integer limit 1e9 stays below 2147483647, so the rounding cannot overflow 32 bits.
            // The real limits lie inside the normal range of a float: 1e-35 is refused, 0 is
            // accepted by the separate test. An integer name may carry a small fraction, so 0.4
            // passes and is rounded to 0 with a warning.
            if (!(v == 0.0 || (integer ? a <= 1.0e9 : a >= 1.0e-30 && a <= 1.0e30))) {
                error_in(LTO, " WavKin_Input");
                unit_write(LTO, "   Error during read of the sea parameter file " + file + ", line " +
                                    std::to_string(line));
                unit_write(LTO, "   " + name + " =" + ed::E(v, 14, 5, 3, 1) + " is outside " +
                                    (integer ? "|x| <= 1e9" : "0 or 1e-30 <= |x| <= 1e30") +
                                    ": the sea generator computes in single precision");
                --IERR;
                // Leaves at once, so IERR drops by one only; values stored from earlier lines
                // remain in the store.
                return;
            }
            if (n > 2)
                warn(line, name + " takes one value: " + number_text(v) + " is taken, " + item(2) +
                               (n > 3 ? " and what follows are" : " is") + " not read");
            // a name of I to N holds a whole number (a type, a count, a switch): a fraction is rounded
            if (integer && v != std::nearbyint(v))
                warn(line, name + " takes a whole number: " + number_text(v) + " is read as " +
                               std::to_string(nint_code(v)));
            if (integer)
                PTSTRU(STORE, name, nint_code(value[1]), LTO, e);
            else
                PTTSTR(STORE, name, value[1], LTO, e);
        }
    }
    if (e != 0) {
        error_in(LTO, " WavKin_Input");
        --IERR;
    }
}

// Clears all 1000 words, then fills the leading ones with the named reals of the spectrum type.
// Store failures collect in e and are judged once at the end, so several missing values still
// lower IERR by one.
void WavKin_Mk_Auxs(float* AUXS, Ref1<std::int32_t> STORE, int LTO, int& IERR) {
    int e = 0;
    const int iexcod = GTSTRU(STORE, key::IEXCOD, LTO, e), its = GTSTRU(STORE, key::ITS, LTO, e);
    auto r = [&](std::string_view name) { return static_cast<float>(GTTSTR(STORE, name, LTO, e)); };
    // The position in the list is the position in AUXS: for type 3, GAMA is fourth and lands in
    // AUXS[3]. Reordering names changes the meaning of the vector.
    auto fill = [&](std::initializer_list<const char*> names) {
        int k = 0;
        for (const char* n : names) AUXS[k++] = r(n);
    };
    std::fill(AUXS, AUXS + 1000, 0.0f);
    // Type 5 is within the range but reads no named value, so its vector stays zero.
    bool bad = its < 1 || its > 7;
    switch (its) {
    case 1:
        AUXS[0] = r(key::HS);
        AUXS[1] = 1.0864f * r(key::TP);
        break;
    case 2:
        AUXS[0] = r(key::HS);
        break;
    case 3:
        fill({"OMEGA_P", "ALFA", "BETA", "GAMA", "SIGMA_1", "SIGMA_2"});
        break;
    case 4:
        fill({"ALFA", "BETA", "DELTA", "HS", "OMEGA_P", "OMEGA_L", "OMEGA_U"});
        break;
    case 6: {
        fill({"WPER", "AMPL", "PHASE"});
        if (!(AUXS[0] > 0.0f)) { // a regular wave without a period is undefined
            unit_write(LTO, "");
            unit_write(LTO, "  Regular wave (ITS 6) without a positive period WPER");
            bad = true;
            break;
        }
        if (iexcod == 16) {
            // Period, amplitude and phase are copied to words 26 to 28 before Stoke5Set is handed
            // the same vector to fill. The copied phase stays in degrees, while the argument is in
            // radians: 90 becomes about 1.5708.
            AUXS[25] = AUXS[0];
            AUXS[26] = AUXS[1];
            AUXS[27] = AUXS[2];
            int flag = 0, ierr = 0;
            Stoke5Set(r(key::DEP), AUXS[0], AUXS[1], AUXS[2] * kPi5F / 180.0f, flag, AUXS, ierr);
            if (ierr != 0) bad = true;
            AUXS[28] = static_cast<float>(flag);
        }
        break;
    }
    case 7:
        fill({"HS", "RH", "TPW", "GAMAW", "WinSlopU", "WinSlopL", "TPS", "GAMAS", "SwlSlopU", "SwlSlopL"});
        break;
    default:
        break;
    }
    if (bad || e != 0) {
        error_in(LTO, " WavKin_Mk_Auxs");
        --IERR;
    }
}

// The store is looked up anew through st at each access, because booking arrays in mode 1 can
// change positions in the work array. Any MODE other than 1 or 2 gives the elevation.
int WAVKIN(std::int32_t* IW, double* RW, int, int MODE) {
    WavkinSaved& s = *WAVSAV;
    int e = 0;
    const auto st = [&] { return ar_ref<std::int32_t>(IW, RW, "MSTRU"); };
    auto gi = [&](std::string_view n) { return GTSTRU(st(), n, kListing, e); };
    auto gr = [&](std::string_view n) { return static_cast<float>(GTTSTR(st(), n, kListing, e)); };
    if (MODE == 1) {
        auto fail = [&] {
            error_in(kListing, "WAVKIN  ");
            return -1;
        };
        book_zeroed(IW, "AUXS", 1000, "STRU", "SP", kListing, e);
        if (e != 0) return fail();
        // e serves as the error counter here: a failure makes it nonzero, and the check after the
        // parameters are copied ends the set-up.
        WavKin_Mk_Auxs(ar_ref<float>(IW, RW, "AUXS").data(), st(), kListing, e);
        const std::pair<const char*, int*> ints[] = {
            {"IAMP", &s.IAMP},     {"IEXCOD", &s.IEXCOD}, {"ITD", &s.ITD},      {"ITS", &s.ITS},
            {"ND", &s.ND},         {"NINP", &s.NINP},     {"NP", &s.NP},        {"NW", &s.NW},
            {"ILOAD", &s.ILOAD},   {"IMCFCM", &s.IMCFCM}, {"IOPADD", s.IOPADD}, {"ISOW", &s.ISOW},
            {"ISURCH", &s.ISURCH}, {"IWACUR", &s.IWACUR}, {"NSPCP", &s.NSPCP},  {"NTSNO", &s.NTSNO}};
        const std::pair<const char*, float*> reals[] = {
            {"DEP", &s.DEP},      {"DT", &s.DT},         {"EXPON", &s.EXPON},  {"FHIGH", &s.FHIGH},
            {"FLOW", &s.FLOW},    {"PM", &s.PM},         {"THETA", &s.THETA},  {"DIA", &s.DIA},
            {"PARSUR", s.PARSUR}, {"SEACOR", &s.SEACOR}, {"SURCUR", s.SURCUR}, {"ZCUT", &s.ZCUT},
            {"SURLEV", &s.SURLEV}};
        for (const auto& [name, v] : ints) *v = gi(name);
        for (const auto& [name, v] : reals) *v = gr(name);
        if (e != 0) return fail();
        if (s.IEXCOD == -14) { // the component sum has no model 14: every series would fail
            unit_write(kListing, "");
            unit_write(kListing, "  Wave model IEXCOD -14 is not available for the component sum");
            return fail();
        }
        // Checked before the bookings because NP and NINP set their lengths. The negated
        // comparisons refuse a NaN as well.
        if (s.NP < 1 || s.NINP < 0 || !(s.DT > 0.0f) || !(s.DEP > 0.0f)) {
            unit_write(kListing, "");
            unit_write(kListing, "  Generator parameters NP, NINP, DT or DEP out of range");
            return fail();
        }
        book_zeroed(IW, "COORD", 3, "SCRA", "SP", kListing, e);
        book_zeroed(IW, "SINP", s.NINP, "SCRA", "SP", kListing, e);
        book_zeroed(IW, "WINP", s.NINP, "SCRA", "SP", kListing, e);
        // Eight series of NP + 1 words, 8200 for NP = 1024. The 64-bit product matters because the
        // parameter file admits NP up to 1e9, and eight times that exceeds 32 bits.
        book_zeroed(IW, "SCRTCH", 8 * (static_cast<std::int64_t>(s.NP) + 1), "SCRA", "SP", kListing, e);
        if (e != 0) return fail();
        // W is booked last since it takes all the free space but 10000 words: 500000 free words
        // give it 490000. With 10000 or fewer the set-up fails.
        const int free = IWFREE(IW) - 10000;
        if (free < 1) return fail();
        book_zeroed(IW, "W", free, "SCRA", "SP", kListing, e);
        if (e != 0) return fail();
        return 0;
    }
    // -- a series at the point of the store --
    const Ref1<float> coord = ar_ref<float>(IW, RW, "COORD"), w = ar_ref<float>(IW, RW, "W");
    const Ref1<float> scr = ar_ref<float>(IW, RW, "SCRTCH");
    coord(1) = gr(key::X_Coord);
    coord(2) = gr(key::Y_Coord);
    // Heights are passed on relative to the surface level: Z_Coord = -5 with SURLEV = 2 gives -7.
    coord(3) = gr(key::Z_Coord) - s.SURLEV;
    const float* aux = ar_ref<float>(IW, RW, "AUXS").data();
    const float* sinp = s.NINP > 0 ? ar_ref<float>(IW, RW, "SINP").data() : nullptr;
    const float* winp = s.NINP > 0 ? ar_ref<float>(IW, RW, "WINP").data() : nullptr;
    const int np = s.NP;
    int ierr = 0;
    const SimulatedSea sea{.NP = np,
                           .DT = s.DT,
                           .IEXCOD = s.IEXCOD,
                           .ITS = s.ITS,
                           .NW = s.NW,
                           .FLOW = s.FLOW,
                           .FHIGH = s.FHIGH,
                           .AUXS = aux,
                           .ITD = s.ITD,
                           .ND = s.ND,
                           .EXPON = s.EXPON,
                           .THETA = s.THETA,
                           .DEP = s.DEP,
                           .SINP = sinp,
                           .WINP = winp,
                           .NINP = s.NINP,
                           .IAMP = s.IAMP,
                           .PM = s.PM,
                           .IWACUR = s.IWACUR,
                           .SURCUR = s.SURCUR,
                           .NSPCP = s.NSPCP,
                           .NTSNO = s.NTSNO,
                           .DIA = s.DIA,
                           .ILOAD = s.ILOAD,
                           .ISURCH = s.ISURCH,
                           .PARSUR = s.PARSUR,
                           .SEACOR = s.SEACOR,
                           .IOPADD = s.IOPADD,
                           .ZCUT = s.ZCUT,
                           .ISOW = s.ISOW};
    // Runs SIMKIN for component j of quantity q and copies np samples from W into series n of
    // SCRTCH. On an error SCRTCH is left as it was.
    auto series = [&](int j, int q, int n) {
        std::int32_t iran = gi(key::IRAN); // every series of the run takes the same random components
        int isurf = 0;
        SIMKIN(w.data(), ar_len(IW, "W"), sea, coord.data(), j, q, iran, isurf, s.IMCFCM, ierr, kListing);
        if (ierr != 0) return false;
        // Only the elevation (q = 1) starts at the word SIMKIN returns in isurf; the others start
        // at word 1 of W.
        const int from = q == 1 ? isurf : 1;
        // Word 0 of each series is left unused. For np = 1024, sample 1 of series 2 is scr(2052),
        // which is offset 2051 in the zero-based reads of LoaI07b1.
        for (int k = 1; k <= np; ++k) scr(static_cast<std::int64_t>(n) * (np + 1) + 1 + k) = w(from + k - 1);
        return true;
    };
    if (MODE == 2) {
        // q = 2 fills series 2 to 4 with the velocity components, q = 3 series 5 to 7 with the
        // accelerations. The first failure ends the loop.
        for (int q = 2; q <= 3; ++q)
            for (int j = 1; j <= 3; ++j)
                if (!series(j, q, j + 1 + 3 * (q - 2))) return ierr;
        return 0;
    }
    series(1, 1, 1);
    return ierr;
}

// NSTEP must equal the generator's NP, since it also serves as the spacing of the series in
// SCRTCH. K and IP count from 1.
void LoaI07b1(int K, int IP, float* SCRA, Ref1<std::int32_t> STORE, int NSTEP, const float* COOIRR,
              std::int32_t* IW, double* RW, float, int LTO, int& IERR) {
    int e = 0;
    PTTSTR(STORE, key::X_Coord, COOIRR[3 * (IP - 1)], LTO, e);
    PTTSTR(STORE, key::Y_Coord, COOIRR[3 * (IP - 1) + 1], LTO, e);
    PTTSTR(STORE, key::Z_Coord, COOIRR[3 * (IP - 1) + 2], LTO, e);
    // A failed store write skips the run, which would otherwise use the coordinates of another
    // point.
    if (e != 0 || WAVKIN(IW, RW, 0, 2) != 0) {
        --IERR;
        error_in(LTO, " LoaI07b1");
        return;
    }
    const float* scr = ar_ref<float>(IW, RW, "SCRTCH").data();
    const std::int64_t col = static_cast<std::int64_t>(K - 1) * NSTEP * 6;
    // Turns six separate series into groups of six values per time step. For t = 1, c = 4 takes
    // the first acceleration, series 5, into SCRA[col + 3].
    for (int t = 1; t <= NSTEP; ++t)
        for (int c = 1; c <= 6; ++c)
            SCRA[col + static_cast<std::int64_t>(t - 1) * 6 + c - 1] =
                scr[static_cast<std::int64_t>(c + 1) * (NSTEP + 1) + t];
}

// As in LoaI07b1, NSTEP must equal NP. ZS goes through Z_Coord, so WAVKIN subtracts the surface
// level from it.
void LoaI07b2(int K, float* ELVSCR, Ref1<std::int32_t> STORE, int NSTEP, std::int32_t* IW, double* RW,
              float ZS, float X, float Y, int LTO, int& IERR) {
    int e = 0;
    PTTSTR(STORE, key::X_Coord, X, LTO, e);
    PTTSTR(STORE, key::Y_Coord, Y, LTO, e);
    PTTSTR(STORE, key::Z_Coord, ZS, LTO, e);
    if (e != 0 || WAVKIN(IW, RW, 0, 3) != 0) {
        --IERR;
        error_in(LTO, " LoaI07b2");
        return;
    }
    const float* scr = ar_ref<float>(IW, RW, "SCRTCH").data();
    // Reads series 1, past the unused series 0. With NSTEP = 1024, column K = 2 starts at
    // ELVSCR[1024] and takes scr[1026] first.
    for (int t = 1; t <= NSTEP; ++t)
        ELVSCR[static_cast<std::int64_t>(K - 1) * NSTEP + t - 1] = scr[(NSTEP + 1) + t];
}

} // namespace zerin
