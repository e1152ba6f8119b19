#include "loads/sea/external_fluid/grid_wave.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/files.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/text_utils.hpp"
#include "input/line_reader.hpp"
#include "input/mixed_records.hpp"
#include "loads/sea/external_fluid/grid_interpolation.hpp"
#include "loads/sea/load_types.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

constexpr std::int64_t kMaxGridWords = 6000000; // 3 values at each of at most 2,000,000 grid points

// Block offsets of the special data (an array at offset p begins at S(p + 1)).
constexpr int kGeometry = 21, kCodes = 71, kTrans2 = 79, kElev = 91;

// What the header of the file said, kept from SIZE to INIT.
struct GridHeader {
    int nx = 0, ny = 0, nz = 0, nstep = 0, icode = 0;
    int elev = 0, velo = 0, acc = 0, press = 0;
    bool valid = false;
};
GridHeader g_header;

// Offsets of the data arrays and the length of the special data, in 64 bits.
struct GridLayout {
    std::int64_t pvel, pacc, ppre, ptim, pxc, pyc, pzc, pend, size;
};
GridLayout layout_of(const GridHeader& h) {
    const std::int64_t nxy = std::int64_t{h.nx} * h.ny, nxyz = nxy * h.nz;
    GridLayout l{};
    l.pvel = kElev + nxy * h.nstep * h.elev;
    l.pacc = l.pvel + 3 * nxyz * h.nstep * h.velo;
    l.ppre = l.pacc + 3 * nxyz * h.nstep * h.acc;
    l.ptim = l.ppre + nxyz * h.nstep * h.press;
    const GridTail t = grid_tail(l.ptim, h.nstep, h.nx, h.ny, h.nz);
    l.pxc = t.pxc, l.pyc = t.pyc, l.pzc = t.pzc, l.pend = t.pend, l.size = t.size;
    return l;
}

// The four presence digits of a stored iCode (iElev, iVelo, iAcc, iPress, most significant first).
void split_code(int code, GridHeader& h) {
    int digits[4] = {0, 0, 0, 0}, n = 4;
    DIGINT(digits, code, 2, n);
    h.elev = digits[0];
    h.velo = digits[1];
    h.acc = digits[2];
    h.press = digits[3];
}

bool key_is(const std::string& word, const char* key) {
    for (std::size_t i = 0; key[i] != '\0'; ++i)
        if (i >= word.size() || std::toupper(static_cast<unsigned char>(word[i])) != key[i]) return false;
    return true;
}

// Asks for the grid wave file on the screen and opens it on LUN; false at the end of the answers.
bool open_grid_file(const std::int32_t* LOAUNT, int LPU, int& IERR) {
    std::string name;
    if (ask_open_file(LOAUNT[0], LOAUNT[1], "Give Grid Wave File (GWF)           :  ", LOAUNT[2], name))
        return true;
    load_type_fault(LPU, "LOAI09", "No Grid Wave File given (end of input)");
    --IERR;
    return false;
}

} // namespace

namespace {

// What differs between the grid wave file and the grid wind file.
struct GridFileKind {
    const char* reader;     // the reader's name in its error line
    const char* entering;   // its screen line
    const char* what;       // the file's name in messages
    int format;             // the format type the TYP record must give
    std::int64_t max_words; // 3 nX nY nZ at most
    int max_points;         // the same in grid points, for the message
    bool wind;              // wind vectors (WIN, MEA, COO) instead of wave data (ELE, VEL, ACC, PRE)
};
constexpr GridFileKind kWaveFile{
    "LOAI09a", " Entering Loai09a with IOP=", "Grid Wave File", 132, kMaxGridWords, 2000000, false};
constexpr GridFileKind kWindFile{"LOAI21a", " Entering LOAI21a with IOP=", "Grid Wind File", 33, 30000, 10000,
                                 true};

// The data arrays of the file: ELEV, VELO, ACC, PRESS of a wave file; MEAN, WIND of a wind file.
struct GridArrays {
    double* a[4] = {nullptr, nullptr, nullptr, nullptr};
    double* trans = nullptr; // the twelve transformation words of a wind file's COO record
};

// Reads a grid file open on LUN: IOP 1 up to the size record, IOP 2 all of it (see LOAI09a, LOAI21a).
void read_grid_file(const GridFileKind& F, int IOP, int& iCode, int& nStep, int& nX, int& nY, int& nZ,
                    const GridArrays& D, double* TIMES, int& iGridTyp, double* XC, double* YC, double* ZC,
                    int LUN, int IOUT, int& IERR) {
    const auto reader_fault = [&](int out, const std::string& detail, int& ierr) {
        load_type_fault(out, F.reader, detail);
        --ierr;
    };
    int kind[3] = {0, 0, 0}, it = 0;
    double now = 0.0;
    bool sized = false;
    unit_write(kScreenUnit, F.entering + ed::I(IOP, 3));
    int e = 0;
    INIFII_2(2048, 8, LUN, IOUT, e); // files of outside simulators may write long lines
    if (e != 0)
        return reader_fault(IOUT, std::string("Cannot read the ") + F.what + " on unit  : " + ed::I(LUN, 10),
                            IERR);
    // presence digits: elevation, velocity, acceleration, pressure; or mean field, wind vectors
    GridHeader h;
    if (IOP == 2 && !F.wind) split_code(iCode, h);
    if (IOP == 2 && F.wind) h.elev = iCode / 10, h.velo = iCode % 10;
    const std::int64_t nxyz = IOP == 2 ? std::int64_t{nX} * nY * nZ : 0;
    const std::size_t room = static_cast<std::size_t>(
        std::max<std::int64_t>({3 * nxyz, std::int64_t{nX} * nY, nX, nY, nZ, 64}) + 16);
    std::vector<int> type(room + 1);
    std::vector<double> value(room + 1);
    std::vector<std::string> text(room + 1, std::string(16, ' '));
    std::vector<int> lines(room + 1);
    auto word = [&](int k) { return text[static_cast<std::size_t>(k - 1)]; };
    auto number = [&](int k) { return value[static_cast<std::size_t>(k - 1)]; };
    for (;;) {
        int nchar = 3;
        FNDIDN("GWF", nchar, "Forward", IOUT, e);
        if (e != 0) return reader_fault(IOUT, std::string("Read error in the ") + F.what, IERR);
        if (nchar == 0) break;
        int n = 2;
        std::string next;
        GEN_RDMIX(n, type, value, text, next, IOUT, e, lines);
        if (e != 0) {
            --IERR; // the reader's own lines stand in the listing
            return;
        }
        if (n < 0) break;
        const bool last = next.find_first_not_of(' ') == std::string::npos;
        const std::string key = n >= 2 ? word(2) : std::string();
        const std::string item2 = key.substr(0, std::min<std::size_t>(key.size(), 16));
        // Items FROM .. TO of the record must be numbers: a word there (a slip of the writer, a NaN or
        // an inf) is the file's fault, never a zero. SQUARED values (speeds) enter the loads as
        // squares, which must stay reals.
        auto numbers_at = [&](int from, int to, bool squared = false) {
            for (int k = from; k <= std::min(to, n); ++k) {
                const std::size_t i = static_cast<std::size_t>(k - 1);
                const bool is_word = type[i] == kMixWord;
                if (!is_word && (!squared || std::isfinite(value[i] * value[i]))) continue;
                std::string t = text[i];
                t.resize(static_cast<std::size_t>(std::max(LENNBL(t), 0)));
                reader_fault(IOUT,
                             std::string(is_word ? "Not a number" : "A speed whose square overflows") +
                                 " in " + unit_inquire(LUN).file + ", line " + std::to_string(lines[i]) +
                                 ": " + (is_word ? t : ed::E(value[i], 12, 4, 3, 1)),
                             IERR);
                return false;
            }
            return true;
        };
        // a data record: its place in time, its announcement in iCode and its count
        auto data_ok = [&](int digit, std::int64_t count, bool timed = true, bool squared = false) {
            if (timed && it == 0) {
                reader_fault(IOUT, "Data given before the first TIME record   : " + ed::A(item2, 16), IERR);
                return false;
            }
            if (digit != 1) {
                reader_fault(IOUT, "Data type not announced in iCode          : " + ed::A(item2, 16), IERR);
                return false;
            }
            if (n - 2 != count) {
                load_type_fault(IOUT, F.reader,
                                "Too few/many data specified for data type : " + ed::A(item2, 16));
                unit_write(IOUT, "  Occurs at time                            : " + ed::F(now, 10, 2));
                --IERR;
                return false;
            }
            return numbers_at(3, n, squared);
        };
        // items FROM .. TO of a key record must be numbers
        auto numbers = [&](int from, int to) {
            if (n < to) {
                reader_fault(IOUT, "Too few parameters specified under KeyData: " + ed::I(n, 10), IERR);
                return false;
            }
            for (int k = from; k <= to; ++k)
                if (type[static_cast<std::size_t>(k - 1)] == kMixWord) {
                    reader_fault(IOUT, "Illegal Keydata parameter number          : " + ed::I(k, 10), IERR);
                    return false;
                }
            return true;
        };
        if (n < 2) {
            // a record without a keyword is skipped
        } else if (key_is(key, "TYP")) {
            const double t = n >= 3 ? number(3) : 0.0;
            if (n < 3 || type[2] == kMixWord || nint_code(t) != F.format)
                return reader_fault(IOUT, "Illegal Load Type           : " + ed::I(nint_code(t), 10), IERR);
            unit_write(kScreenUnit, " iGWFTyp = " + ed::I(nint_code(t), 3));
        } else if (key_is(key, "KEY") && n >= 3 && key_is(word(3), "SIZ")) {
            if (!numbers(4, 8)) return;
            const int gx = nint_code(number(4)), gy = nint_code(number(5)), gz = nint_code(number(6));
            const int steps = nint_code(number(7)), code = nint_code(number(8));
            // counts of at least one and a code of presence digits 0 or 1
            const int limit = F.wind ? 11 : 1111;
            int bad = gx < 1 ? 4 : gy < 1 ? 5 : gz < 1 ? 6 : steps < 1 ? 7 : 0;
            if (bad == 0 &&
                (code < 0 || code > limit || code % 10 > 1 || code / 10 % 10 > 1 || code / 100 % 10 > 1))
                bad = 8;
            if (bad != 0)
                return reader_fault(IOUT, "Illegal Keydata parameter number          : " + ed::I(bad, 10),
                                    IERR);
            if (3 * std::int64_t{gx} * gy * gz > F.max_words)
                return reader_fault(
                    IOUT, "Too many gridpoints (nX*nY*nZ). Max is    : " + ed::I(F.max_points, 10), IERR);
            if (IOP == 2 && (gx != nX || gy != nY || gz != nZ || steps != nStep))
                return reader_fault(IOUT, std::string("The ") + F.what + " changed since it was sized", IERR);
            nX = gx, nY = gy, nZ = gz, nStep = steps;
            // a wave file's elevation digit goes first; a wind file's digits stay as written
            iCode = F.wind ? code : (code % 10) * 1000 + code / 10;
            sized = true;
            if (IOP == 1) return;
        } else if (IOP != 2) {
            // other records are read with the whole file only
        } else if (F.wind && key_is(key, "KEY") && n >= 3 && key_is(word(3), "COO")) {
            if (!numbers(4, 15)) return;
            for (int k = 0; k < 12; ++k) D.trans[k] = number(4 + k);
        } else if (key_is(key, "GRI")) {
            const std::string axis = n >= 3 ? word(3) : std::string();
            const int a = key_is(axis, "X") ? 0 : key_is(axis, "Y") ? 1 : key_is(axis, "Z") ? 2 : -1;
            const std::string how = n >= 4 ? word(4) : std::string();
            double* list = a == 0 ? XC : a == 1 ? YC : ZC;
            const int count = a == 0 ? nX : a == 1 ? nY : nZ;
            if (a < 0 || !(key_is(how, "CON") || key_is(how, "FRE")))
                return reader_fault(
                    IOUT, "Illegal Keydata parameter number          : " + ed::I(a < 0 ? 3 : 4, 10), IERR);
            if (!numbers_at(5, n)) return;
            if (key_is(how, "CON")) {
                // a uniform axis of more than one point needs a first coordinate below its last
                if (n < 6 || (count > 1 && !(number(6) > number(5))))
                    return reader_fault(IOUT, "Illegal uniform coords in direction : " + ed::A(axis, 16),
                                        IERR);
                kind[a] = 1;
                list[0] = number(5);
                list[1] = number(6);
            } else {
                kind[a] = 2;
                if (n - 4 != count) {
                    load_type_fault(IOUT, F.reader, "Too few/many coords in direction : " + ed::A(axis, 16));
                    --IERR;
                    load_type_fault(IOUT, F.reader,
                                    "Too few/many data specified for data type : " + ed::A(item2, 16));
                    unit_write(IOUT, "  Occurs at time                            : " + ed::F(now, 10, 2));
                    --IERR;
                    return;
                }
                for (int k = 0; k < count; ++k) list[k] = number(5 + k);
            }
        } else if (key_is(key, "TIM")) {
            if (it >= nStep)
                return reader_fault(IOUT, "More TIME records than nStep              : " + ed::I(nStep, 10),
                                    IERR);
            if (!numbers_at(3, 3)) return;
            now = n >= 3 ? number(3) : 0.0;
            TIMES[it++] = now;
        } else if (F.wind && key_is(key, "WIN")) {
            if (!data_ok(h.velo, 3 * nxyz, true, true)) return;
            GwfStoreVec(it, value.data() + 2, 3, D.a[1], nX, nY, nZ);
        } else if (F.wind && key_is(key, "MEA")) {
            // the mean field belongs to no time instant: stored once, in slot 1
            if (!data_ok(h.elev, 3 * nxyz, false, true)) return;
            GwfStoreVec(1, value.data() + 2, 3, D.a[0], nX, nY, nZ);
        } else if (!F.wind && key_is(key, "ELE")) {
            if (!data_ok(h.elev, std::int64_t{nX} * nY)) return;
            GwfStoreElev(it, value.data() + 2, D.a[0], nX, nY);
        } else if (!F.wind && (key_is(key, "VEL") || key_is(key, "ACC"))) {
            const bool vel = key_is(key, "VEL");
            if (!data_ok(vel ? h.velo : h.acc, 3 * nxyz, true, vel)) return;
            GwfStoreVec(it, value.data() + 2, 3, vel ? D.a[1] : D.a[2], nX, nY, nZ);
        } else if (!F.wind && key_is(key, "PRE")) {
            if (!data_ok(h.press, nxyz)) return;
            GwfStoreVec(it, value.data() + 2, 1, D.a[3], nX, nY, nZ);
        } else if (key_is(key, "END")) {
            break;
        }
        if (last) break;
    }
    if (!sized)
        return reader_fault(IOUT, std::string("No size record (GWF KEY SIZE) in the ") + F.what, IERR);
    if (IOP == 2 && it != nStep)
        return reader_fault(IOUT, "Fewer TIME records than nStep             : " + ed::I(nStep, 10), IERR);
    iGridTyp = 100 * kind[0] + 10 * kind[1] + kind[2];
}

} // namespace

void LOAI09a(int IOP, int& iCode, int& nStep, int& nX, int& nY, int& nZ, double* ELEV, double* VELO,
             double* ACC, double* PRESS, double* TIMES, int& iGridTyp, double* XC, double* YC, double* ZC,
             int LUN, int IOUT, int& IERR) {
    GridArrays d;
    d.a[0] = ELEV, d.a[1] = VELO, d.a[2] = ACC, d.a[3] = PRESS;
    read_grid_file(kWaveFile, IOP, iCode, nStep, nX, nY, nZ, d, TIMES, iGridTyp, XC, YC, ZC, LUN, IOUT, IERR);
}

void LOAI21a(int IOP, int& iCode, int& nStep, int& nX, int& nY, int& nZ, double* MEAN, double* WIND,
             double* TRANS, double* TIMES, int& iGridTyp, double* XC, double* YC, double* ZC, int LUN,
             int IOUT, int& IERR) {
    GridArrays d;
    d.a[0] = MEAN, d.a[1] = WIND, d.trans = TRANS;
    read_grid_file(kWindFile, IOP, iCode, nStep, nX, nY, nZ, d, TIMES, iGridTyp, XC, YC, ZC, LUN, IOUT, IERR);
}

void LOAI09(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR) {
    SIZE = 0;
    const int type = nint_code(R[0]);
    if (type != 9) {
        load_type_fault(LPU, "LOAI09", "Illegal Load Type      : " + ed::I(type, 10));
        --IERR;
        return;
    }
    const char first = MSG.empty() ? ' ' : MSG[0];
    const int lto = LOAUNT[1], lun = LOAUNT[2];
    auto fail = [&] {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN LOAI09 ***");
        --IERR;
    };
    if (first == 'S') {
        g_header = GridHeader{};
        if (!open_grid_file(LOAUNT, LPU, IERR)) return;
        unit_rewind(lun);
        GridHeader h;
        int e = 0, gridtyp = 0;
        LOAI09a(1, h.icode, h.nstep, h.nx, h.ny, h.nz, nullptr, nullptr, nullptr, nullptr, nullptr, gridtyp,
                nullptr, nullptr, nullptr, lun, LPU, e);
        if (e != 0) return fail();
        split_code(h.icode, h);
        const char* labels[9] = {" nStep  : ", " nX     : ", " nY     : ", " nZ     : ", " iCode  : ",
                                 " iElev  : ", " iVelo  : ", " iAcc   : ", " iPress : "};
        const int values[9] = {h.nstep, h.nx, h.ny, h.nz, h.icode, h.elev, h.velo, h.acc, h.press};
        for (int k = 0; k < 9; ++k) unit_write(kScreenUnit, labels[k] + ed::I(values[k], 6));
        const GridLayout l = layout_of(h);
        // the whole file goes into the work space: its length must fit there
        const std::int64_t room = LOAUNT[7] > 0 ? LOAUNT[7] : std::numeric_limits<std::int32_t>::max();
        if (l.size > std::min<std::int64_t>(room, std::numeric_limits<std::int32_t>::max())) {
            load_type_fault(LPU, "LOAI09",
                            "Grid Wave File needs more words than the work space: " + std::to_string(l.size));
            --IERR;
            return;
        }
        h.valid = true;
        g_header = h;
        SIZE = static_cast<int>(l.size);
        load_type_screen(lto,
                         "Required special Data space for Wave Load" + ed::I(9, 4) + ": " + ed::I(SIZE, 8));
        return;
    }
    if (first != 'I') {
        load_type_fault(LPU, "LOAI09", "Illegal Message        : " + ed::A(MSG.substr(0, 4), 4));
        --IERR;
        return;
    }
    GridHeader h = g_header;
    if (!h.valid) {
        load_type_fault(LPU, "LOAI09", "No Grid Wave File was read when the record was sized");
        --IERR;
        return;
    }
    const GridLayout l = layout_of(h);
    SIZE = static_cast<int>(l.size);
    double* s = R + LOASPC(R) - 2; // s[k] is S(k)
    double in[23];
    std::copy(s + 1, s + 23, in + 1);
    auto echo = [&](const char* label, int from, int count) {
        std::string line = label;
        for (int k = 0; k < count; ++k) line += ed::F(in[from + k], 12, 3);
        unit_write(lto, line);
    };
    unit_write(lto, "");
    echo("GridWave T1 and T2:", 1, 2);
    echo("GridWave Min Coord:", 3, 3);
    echo("GridWave Max Coord:", 6, 3);
    echo("GridWave Trans 1  :", 10, 3);
    echo("GridWave Trans 2  :", 13, 3);
    echo("GridWave Trans 3  :", 16, 3);
    echo("GridWave Trans 4  :", 19, 3);
    echo("GridWave TimeZone :", 9, 1);
    echo("GridWave dTMax    :", 22, 1);
    // the file's velocities are turned back with the matrix of Trans 1 to 3 and enter the drag as
    // squares: an entry whose square overflows makes every such force infinite
    for (int k = 10; k <= 18; ++k)
        if (!std::isfinite(in[k] * in[k])) {
            load_type_fault(LPU, "LOAI09",
                            "WAVEDATA Trans " + std::to_string((k - 10) / 3 + 1) + ", value " +
                                std::to_string((k - 10) % 3 + 1) +
                                ", squares beyond the range of reals : " + ed::E(in[k], 12, 4, 3, 1));
            --IERR;
            return;
        }
    std::fill(s + 1, s + l.size + 1, 0.0);
    s[1] = static_cast<double>(l.size);
    const double offsets[14] = {1,
                                kGeometry,
                                kCodes,
                                76,
                                kTrans2,
                                kElev,
                                double(l.pvel),
                                double(l.pacc),
                                double(l.ppre),
                                double(l.ptim),
                                double(l.pxc),
                                double(l.pyc),
                                double(l.pzc),
                                double(l.pend)};
    std::copy(offsets, offsets + 14, s + 2);
    std::copy(in + 1, in + 9, s + 22);   // T1, T2, the box
    s[30] = in[9];                       // TimeZone
    std::copy(in + 10, in + 22, s + 31); // Trans 1 .. 4
    s[72] = h.elev;
    s[73] = h.velo;
    s[74] = h.acc;
    s[75] = h.press;
    std::copy(in + 10, in + 22, s + 80);
    int e = 0, gridtyp = 0;
    LOAI09a(2, h.icode, h.nstep, h.nx, h.ny, h.nz, s + kElev + 1, s + l.pvel + 1, s + l.pacc + 1,
            s + l.ppre + 1, s + l.ptim + 1, gridtyp, s + l.pxc + 1, s + l.pyc + 1, s + l.pzc + 1, lun, LPU,
            e);
    if (e != 0) return fail();
    s[43] = h.nstep;
    s[44] = h.nx;
    s[45] = h.ny;
    s[46] = h.nz;
    s[47] = gridtyp;
    s[48] = 0.0;
    s[49] = in[22];
    load_type_screen(lto, "Special Data generated for GWF Wave");
}

void Load09b(double T, const double* R, const double* X, int& INSIDE, int& nStep, int& nX, int& nY, int& nZ,
             int& IPOS, int& IX, int& IY, int& IZ, int& I1, int& I2, double& W, double* TRANS, int IOUT,
             int& IERR) {
    INSIDE = nStep = nX = nY = nZ = IPOS = IX = IY = IZ = I1 = I2 = 0;
    W = 0.0;
    std::fill(TRANS, TRANS + 12, 0.0);
    const int type = nint_code(R[0]);
    if (type != 9) {
        load_type_fault(IOUT, "Load09b", "Illegal Load Type      : " + ed::I(type, 10));
        --IERR;
        return;
    }
    // the outside flag is the one word of the record that the analysis writes (the record lives in
    // the writable work array)
    double* s = const_cast<double*>(R) + LOASPC(R) - 2;
    const auto outside = [&] {
        INSIDE = 0;
        s[48] = 1.0;
    };
    std::copy(s + 31, s + 43, TRANS);
    // the bounds take a tolerance of 1e-9 of their extent: a point on an outer face (a member end
    // placed there) stays inside after a round-off deflection of the structure
    const auto beyond = [](double x, double lo, double hi) {
        const double tol = 1.0e-9 * std::fabs(hi - lo);
        return x < lo - tol || x > hi + tol;
    };
    for (int k = 0; k < 3; ++k)
        if (beyond(X[k], s[24 + k], s[27 + k])) return outside();
    if (T < s[22] || T > s[23]) return outside();
    nStep = nint_code(s[43]);
    nX = nint_code(s[44]);
    nY = nint_code(s[45]);
    nZ = nint_code(s[46]);
    const int gridtyp = nint_code(s[47]);
    const double dtmax = s[49];
    const double* times = s + nint_code(s[11]) + 1;
    const double t = T + s[30];
    if (t < times[0] || t > times[nStep - 1]) return outside();
    double q[3];
    for (int i = 0; i < 3; ++i) {
        q[i] = 0.0;
        for (int j = 0; j < 3; ++j) q[i] += TRANS[3 * j + i] * (X[j] - TRANS[9 + j]);
    }
    // A point whose grid coordinates overflow (a transformation or a position out of range) lies in
    // no cell: an error, never an index into the grid.
    if (!std::isfinite(q[0]) || !std::isfinite(q[1]) || !std::isfinite(q[2])) {
        load_type_fault(IOUT, "Load09b",
                        "Grid coordinates not finite at point  : " + ed::G(X[0], 12, 4) + ed::G(X[1], 12, 4) +
                            ed::G(X[2], 12, 4));
        unit_write(IOUT, "  Check the WAVEDATA transformation and origin of the grid wave");
        --IERR;
        return;
    }
    const int kind[3] = {gridtyp / 100, gridtyp / 10 % 10, gridtyp % 10};
    const double* lists[3] = {s + nint_code(s[12]) + 1, s + nint_code(s[13]) + 1, s + nint_code(s[14]) + 1};
    const int counts[3] = {nX, nY, nZ};
    for (int i = 0; i < 3; ++i) {
        const double lo = lists[i][0], hi = kind[i] == 1 ? lists[i][1] : lists[i][counts[i] - 1];
        if (beyond(q[i], lo, hi)) return outside();
    }
    TabIntWgt(t, times, nStep, I1, I2, W);
    if (dtmax > 1e-10 && times[I2 - 1] - times[I1 - 1] > dtmax) return outside();
    GridCell3D(q, kind, lists[0], lists[1], lists[2], nX, nY, nZ, IX, IY, IZ, IPOS);
    if (IPOS == 0) return outside();
    INSIDE = 1;
}

double SEAL09(double T, const double* R, const double* X, int IOUT, int& IERR) {
    const int type = nint_code(R[0]);
    if (type != 9) {
        load_type_fault(IOUT, "SEAL09", "Illegal Load Type      : " + ed::I(type, 10));
        --IERR;
        return 0.0;
    }
    int inside = 0, nstep = 0, nx = 0, ny = 0, nz = 0, ipos = 0, ix = 0, iy = 0, iz = 0, i1 = 0, i2 = 0,
        e = 0;
    double w = 0.0, trans[12];
    Load09b(T, R, X, inside, nstep, nx, ny, nz, ipos, ix, iy, iz, i1, i2, w, trans, IOUT, e);
    if (e != 0) {
        unit_write(IOUT, "");
        unit_write(IOUT, "  *** ERROR IN SEAL09 ***");
        --IERR;
        return 0.0;
    }
    if (inside != 1) return 0.0;
    const double* s = R + LOASPC(R) - 2;
    // a file without elevations has none to give
    if (nint_code(s[72]) != 1) return 0.0;
    double E = 0.0;
    GwfElevInt(i1, i2, w, s + kElev + 1, nx, ny, ix, iy, E);
    return E;
}

} // namespace zerin
