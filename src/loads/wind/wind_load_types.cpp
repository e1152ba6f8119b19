/*
 * Sizes and fills the type 20 and type 21 wind load records before the analysis. Each type is
 * handled in two passes: SIZE finds the words a record needs, asking for and opening wind files on
 * the way, and INIT writes the special data into the record. What SIZE learns from the files waits
 * in g_wind and g_grid, so INIT depends on an earlier SIZE call. LoaSiz_Wind runs the SIZE pass
 * over the WINDFIEL input records and adds up the words; LoaIni_Wind runs INIT on one record. The
 * words of a type 20 record are later read by position in LOAD20, so both sides must keep the same
 * numbering.
 */
#include "loads/wind/wind_load_types.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/constants.hpp"
#include "common/error_report.hpp"
#include "common/files.hpp"
#include "common/nearest_integer.hpp"
#include "common/not_available.hpp"
#include "common/text_utils.hpp"
#include "input/file_names.hpp"
#include "input/record_cursor.hpp"
#include "loads/sea/external_fluid/grid_interpolation.hpp"
#include "loads/sea/external_fluid/grid_wave.hpp"
#include "loads/sea/load_types.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

// What SIZE of type 20 found, kept for INIT.
struct WindFieldState {
    // length is the word count SIZE worked out; INIT returns it unchanged and uses it to find the
    // end of the area it clears.
    int ny = 0, nz = 0, length = 0, dynamic = 0;
    int file_unit = 0, nodes_unit = 0; // the units of the wind file and of winnodes.bin
    double acc = 0.0;
    double umean = 0.0; // left from an earlier set-up when the wind is not dynamic
};
// There is one slot, not one per record: INIT sees what the latest SIZE of type 20 left here.
WindFieldState g_wind;

// The answer to PROMPT, trailing blanks dropped; false at the end of the answers (no answer can come).
bool ask(const std::int32_t* LOAUNT, const char* PROMPT, std::string& ANSWER) {
    // The prompt goes to the screen unit LOAUNT[1] and the answer comes from the input unit
    // LOAUNT[0].
    unit_write_open(LOAUNT[1], PROMPT);
    if (unit_read(LOAUNT[0], ANSWER) != 0) return false;
    ANSWER.resize(static_cast<std::size_t>(std::max(LENNBL(ANSWER), 0)));
    return true;
}

// What SIZE of a grid wind file found, kept for INIT; the file stays open on UNIT in between.
struct GridWindState {
    int nx = 0, ny = 0, nz = 0, nstep = 0, icode = 0, unit = 0;
    bool valid = false;
    // icode packs two digits: the tens give the number of mean fields, the units the number of
    // fields stored per time step. For example, 11 means one of each.
    int mean() const { return icode / 10; }
    int wind() const { return icode % 10; }
};
// Reset at the start of each SIZE, filled only once the file has passed every check, and marked
// invalid again by INIT after reading. One SIZE therefore serves one INIT.
GridWindState g_grid;

// Offsets of the stored grid wind field (an array at offset p begins at S(p + 1)), in 64 bits.
struct GridWindLayout {
    std::int64_t pwin, ptim, pxc, pyc, pzc, pend, size;
};
// The mean fields start after 79 fixed words, then come the fields per step, then the times and
// grid coordinates. With nx, ny, nz = 2, 3, 4, nstep = 5 and icode = 11 there are 24 points, so
// pwin = 79 + 72 = 151 and ptim = 151 + 360 = 511. The products start from a 64-bit factor, so a
// large grid does not overflow before its size is checked.
GridWindLayout grid_layout(const GridWindState& g) {
    const std::int64_t nxyz = std::int64_t{g.nx} * g.ny * g.nz;
    GridWindLayout l{};
    l.pwin = 79 + 3 * nxyz * g.mean();
    l.ptim = l.pwin + 3 * nxyz * g.nstep * g.wind();
    const GridTail t = grid_tail(l.ptim, g.nstep, g.nx, g.ny, g.nz);
    l.pxc = t.pxc, l.pyc = t.pyc, l.pzc = t.pzc, l.pend = t.pend, l.size = t.size;
    return l;
}

void grid_counts(const GridWindState& g) {
    const char* labels[7] = {
        " nStep  : ", " nX     : ", " nY     : ", " nZ     : ", " iCode  : ", " iMean  : ", " iWinVec: "};
    const int values[7] = {g.nstep, g.nx, g.ny, g.nz, g.icode, g.mean(), g.wind()};
    for (int k = 0; k < 7; ++k) unit_write(6, labels[k] + ed::I(values[k], 6));
}

// SIZE of a grid wind file: finds the file (a FILENAME record of kind "Wind", else the screen), opens
// it on a unit of its own and reads its size record. False after an error line.
bool grid_wind_size(const std::int32_t* LOAUNT, const std::int32_t* ICFILE, int LPU, int& NSIZE) {
    g_grid = GridWindState{};
    const int lti = LOAUNT[0], lto = LOAUNT[1];
    // Unit 0 means that no unit is free.
    const int lun = unit_free_highest();
    if (lun == 0) {
        unit_write(LPU, "  No free unit for the Grid Wind File");
        return false;
    }
    std::string name;
    int e = 0;
    if (ICFILE != nullptr) {
        INP_0200(ICFILE, lun, "Wind", name, LPU, e);
        // The search was given the same unit, so it is released here before OPNSEQ opens the wind
        // file on it.
        unit_close(lun);
        if (e != 0) return false;
    }
    name.resize(static_cast<std::size_t>(std::max(LENNBL(name), 0)));
    // The screen is asked only when the input named no file. An empty answer ends in the opening
    // error below.
    if (name.empty()) {
        unit_write_open(lto, "Give Grid Wind File (GWF)           : ");
        // no answer can come at the end of the input: an error, not a loop
        if (unit_read(lti, name) != 0) {
            unit_write(LPU, "  No Grid Wind File given (end of input)");
            return false;
        }
        name.resize(static_cast<std::size_t>(std::max(LENNBL(name), 0)));
    }
    if (!name.empty()) OPNSEQ(name, lun, 1, e);
    if (name.empty() || e != 0) {
        unit_write(lto, "*** ERROR Opening File:" + name);
        return false;
    }
    unit_rewind(lun);
    GridWindState g;
    int gridtyp = 0;
    e = 0;
    // Mode 1 with null arrays fetches only the counts; the data can be read only when INIT has
    // storage laid out from these counts.
    LOAI21a(1, g.icode, g.nstep, g.nx, g.ny, g.nz, nullptr, nullptr, nullptr, nullptr, gridtyp, nullptr,
            nullptr, nullptr, lun, LPU, e);
    if (e != 0) {
        unit_close(lun);
        return false;
    }
    grid_counts(g);
    const GridWindLayout l = grid_layout(g);
    // the whole file goes into the wind records: its length must fit the work space
    const std::int64_t room = LOAUNT[7] > 0 ? LOAUNT[7] : 2147483647LL;
    // A positive LOAUNT[7] is the limit; otherwise the 32-bit maximum is. This check is also what
    // makes the cast of l.size to int below valid.
    if (l.size > std::min<std::int64_t>(room, 2147483647LL)) {
        unit_write(LPU, "  Grid Wind File needs more words than the work space: " + std::to_string(l.size));
        unit_close(lun);
        return false;
    }
    g.unit = lun;
    g.valid = true;
    g_grid = g;
    NSIZE = static_cast<int>(l.size);
    return true;
}

// INIT of a grid wind file: reads it all into the special data S(k) = R(9 + k). False after an error
// line.
bool grid_wind_init(double* R, int LPU, int& NSIZE) {
    GridWindState g = g_grid;
    const GridWindLayout l = grid_layout(g);
    NSIZE = static_cast<int>(l.size);
    // S(1) is R(10), the same word LOAI21 later sets to SIZE, and S(2) is R(11), so the first
    // offset replaces the value LOAI21 put there.
    double* s = R + 8; // s[k] is S(k)
    s[1] = NSIZE;
    const double offsets[11] = {1,
                                21,
                                71,
                                76,
                                79,
                                double(l.pwin),
                                double(l.ptim),
                                double(l.pxc),
                                double(l.pyc),
                                double(l.pzc),
                                double(l.pend)};
    // The eleven offsets fill S(2) to S(12). Each is one less than the first word of its block: 21
    // leads to s[22], 71 to s[72] and 79 to s + 80, which is why the calls below add 1 to pwin,
    // ptim and the others.
    std::copy(offsets, offsets + 11, s + 2);
    // Twelve words: a 3 x 3 matrix in S(31) to S(39) and an origin in S(40) to S(42). They must be
    // preset before the read, which may replace them.
    std::fill(s + 31, s + 43, 0.0);
    s[31] = s[35] = s[39] = 1.0; // the identity, zero origin, unless the file gives its own
    std::fill(s + 80, s + l.pend + 1, 0.0);
    int e = 0, gridtyp = 0;
    unit_rewind(g.unit);
    // Mode 2 reads the counts again together with the data. The arrays were placed with the counts
    // from SIZE, so the file must not change between the two passes.
    LOAI21a(2, g.icode, g.nstep, g.nx, g.ny, g.nz, s + 80, s + l.pwin + 1, s + 31, s + l.ptim + 1, gridtyp,
            s + l.pxc + 1, s + l.pyc + 1, s + l.pzc + 1, g.unit, LPU, e);
    // All data is now in the record, so the unit is given back and the state is marked used,
    // whether or not the read succeeded.
    unit_close(g.unit);
    g_grid.valid = false;
    if (e != 0) return false;
    const double t1 = s[l.ptim + 1], t2 = s[l.ptim + g.nstep];
    const double* G = s + 31;
    // The trace of a rotation matrix is 1 + 2 cos(angle), which is 3 for no turn. The limit lets
    // turns below about 0.57 degrees count as none; an origin shift counts when its absolute
    // components add up to more than 1e-6.
    const bool moved =
        std::abs(s[40]) + std::abs(s[41]) + std::abs(s[42]) > 1e-6 || G[0] + G[4] + G[8] < 2.9999001026153564;
    grid_counts(g);
    unit_write(6, " iGridTy: " + ed::I(gridtyp, 6));
    unit_write(6, " T1     : " + ed::F(t1, 8, 1));
    unit_write(6, " T2     : " + ed::F(t2, 8, 1));
    unit_write(6, " iTrans : " + ed::I(moved ? 1 : 0, 6));
    s[22] = t1;
    s[23] = t2;
    s[30] = 0.0;
    s[43] = g.nstep;
    s[44] = g.nx;
    s[45] = g.ny;
    s[46] = g.nz;
    s[47] = gridtyp;
    s[48] = 0.0;
    s[49] = moved ? 1.0 : 0.0;
    s[72] = g.mean();
    s[73] = g.wind();
    return true;
}

// RECL is in bytes: the 22 floats of the wind file header are opened with 88.
bool open_direct(int LUN, const std::string& NAME, UnitStatus STATUS, std::int64_t RECL) {
    return unit_open(LUN, UnitOpen{NAME, STATUS, UnitAccess::Direct, UnitForm::Unformatted, RECL}) == 0;
}

} // namespace

// Turns the rotation vector (A, B, C), in degrees, into a matrix stored column by column: its
// length is the angle, its direction the axis, and the terms are those of Rodrigues' formula. For
// (0, 0, 90) the first column is (0, 1, 0), so the field's x axis points along global y.
void ROTMAT(double A, double B, double C, double* T) {
    const double theta = std::sqrt(A * A + B * B + C * C);
    std::fill(T, T + 9, 0.0);
    // Below 0.01 degrees the result is the identity, which also keeps the division by theta away
    // from zero.
    if (theta < 0.01) {
        T[0] = T[4] = T[8] = 1.0;
        return;
    }
    const double n[3] = {A / theta, B / theta, C / theta};
    const double phi = theta * kRadPerDegPi7, c = std::cos(phi), s = std::sin(phi);
    const double cross[9] = {0, n[2], -n[1], -n[2], 0, n[0], n[1], -n[0], 0}; // [n]x by columns
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            T[3 * col + row] =
                (row == col ? c : 0.0) + (1.0 - c) * n[row] * n[col] + s * cross[3 * col + row];
}

// Rebuilds a type 20 record in place: it saves the input values, clears the special data, writes
// positions and parameters, and last rewrites the leading words. NEND comes in as the length of
// the special data and becomes the position of its last word; JS comes in as the position of its
// first.
void LOAD20inib(double* R, int& NEND, int& JS, int N1, int K, int N2, int N3, int N4, int NY, int NZ,
                float* BUF, double USEACC, int IDYN, const std::int32_t* LOAUNT, int LPU, int& IERR) {
    NEND = JS + NEND - 1;
    const int M = nint_code(R[1]);
    // With no dynamic wind these values stay, and the band of 1 keeps the divisions for S(22) and
    // S(23) finite.
    double dy = 0.0, dz = 0.0, fmin = 0.0, fmax = 1.0;
    int nf = 0;
    if (IDYN == 1) {
        if (unit_read_rec(LOAUNT[2], 1, BUF, 12 * static_cast<std::size_t>(NY) * NZ) != 0) {
            error_in(LPU, "LOAD20inib");
            unit_write(LPU, "  The pre-generated wind file cannot be read");
            --IERR;
            return;
        }
        // LOAD20 divides the fluctuations by this mean speed when it scales them to the record's
        // own wind profile.
        g_wind.umean = BUF[0];
        dy = BUF[17];
        dz = BUF[18];
        fmin = BUF[19];
        fmax = BUF[20];
        nf = nint_code(BUF[21]);
    }
    const int NR = nint_code(R[3]);
    if (NR > 100) {
        error_in(LPU, "LOAD20inib");
        --IERR;
        return;
    }
    // The values must be copied out first because the special data overlaps them. With K = 2 there
    // are 16 values in R(5) to R(20), while the special data starts at R(13).
    std::vector<double> x(static_cast<std::size_t>(NR) + 1, 0.0); // x[k] is X(k)
    std::copy(R + 4, R + 4 + NR, x.begin() + 1);
    const int js = JS;
    JS = JS + 1;
    double* s = R + js - 2; // s[k] is S(k)
    std::fill(s + 2, R + NEND, 0.0);
    // Half of 3 M, rounded up: M = 3 gives 5.
    const int h = (3 * M + 1) / 2;
    // S(2) to S(9) hold positions in R, not in S. From js on the blocks take 15, 50, h, 6 M, 14 M
    // and 70 M words, and 6 M more follow S(9). Together that is the 96 M + h + 65 words counted
    // by SIZE, so a change here needs the same change there.
    s[2] = js + N1 + 1;
    s[3] = js + 15;
    s[4] = js + 15 + N3;
    s[5] = s[4] + h;
    s[6] = s[5] + 6.0 * M;
    s[7] = s[6] + 14.0 * M;
    s[8] = 0.0;
    s[9] = s[7] + 70.0 * M;
    s[12] = 0.0;
    s[13] = s[14] = s[15] = 1.0;
    // S(16) is word 0 of the parameter block that LOAD20 finds through S(3): its word n is S(16 +
    // n). The matrix at S(30) is thus word 14 there, and NY at S(43) is word 27.
    s[16] = x[3];
    s[17] = x[4];
    s[19] = x[5];
    // LOAD20 reads S(22) as the time step of the field, S(23) as its duration and S(24) as the
    // number of steps. A band from 0 to 2 with nf = 101 gives steps of 0.5 and a duration of 50.
    s[22] = 1.0 / (fmax - fmin);
    s[23] = (nf - 1) / (fmax - fmin);
    s[24] = nf;
    s[25] = fmin;
    s[26] = fmax;
    s[27] = x[6];
    s[28] = x[7];
    s[29] = x[8];
    ROTMAT(x[9], x[10], x[11], s + 30);
    s[40] = x[9];
    s[41] = x[10];
    s[42] = x[11];
    s[43] = NY;
    s[44] = NZ;
    s[45] = dy;
    s[46] = dz;
    s[53] = N4;
    s[55] = 24.0 * M;
    s[56] = 12.0 * NY * NZ;
    // Record lengths in bytes: three floats for both ends of M elements in winnodes.bin, and three
    // floats per grid point in the wind file.
    s[57] = g_wind.umean;
    s[61] = USEACC;
    s[65] = IDYN;
    // the record's own words: the two first parameters, no ramp, and the pairs in the ramp's place
    R[3] = N2;
    // These overwrite the value count and the first values, so INIT cannot run twice on one
    // record: the second run would find a count of 2 and refuse it. LOAD20 takes the negative R(7)
    // as the sign of its first call. The K history pairs, X(13) onwards, move to R(9) and end just
    // before the special data.
    R[4] = x[1];
    R[5] = x[2];
    R[6] = -1.0;
    R[7] = K;
    std::copy(x.begin() + 13, x.begin() + 13 + 2 * K, R + 8);
}

void LOAI20(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR) {
    SIZE = 0;
    auto fail = [&](const std::string& detail) {
        error_in(LPU, "LOAI20");
        if (!detail.empty()) unit_write(LPU, "  " + detail);
        --IERR;
    };
    if (nint_code(R[0]) != 20) return fail("Illegal Load Type      :");
    const int M = nint_code(R[1]);
    const int h = (3 * M + 1) / 2;
    const char first = MSG.empty() ? ' ' : MSG[0];
    const int lto = LOAUNT[1];
    if (first == 'S') {
        g_wind.length = 0;
        std::string answer;
        if (!ask(LOAUNT, "Dynamic Wind Analysis,      (y/n)   :  ", answer))
            return fail("No answer to the dynamic wind question (end of input)");
        const bool dynamic = !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
        // Computed in 64 bits and compared with the 32-bit limit before it is stored as an int.
        std::int64_t length = 96LL * M + h + 65;
        if (dynamic) {
            std::string name;
            if (!ask(LOAUNT, "Give Pre_Generated Wind File Name   :  ", name))
                return fail("No Pre_Generated Wind File given (end of input)");
            // the two files stay open for the analysis, each on a unit of its own
            const int lw1 = unit_free_highest();
            float head[22] = {};
            // The true record length depends on ny and nz, which stand in the header. The file is
            // therefore opened with 88-byte records first, closed, and opened again below with 12
            // ny nz bytes.
            const bool read = lw1 != 0 && open_direct(lw1, name, UnitStatus::Old, 88) &&
                              unit_read_rec(lw1, 1, head, 88) == 0;
            if (lw1 != 0) unit_close(lw1);
            if (!read) return fail("Cannot read the Pre_Generated Wind File: " + name);
            const int ny = nint_code(head[15]), nz = nint_code(head[16]), nf = nint_code(head[21]);
            // INIT reads the 22 header floats as one record of 3 ny nz floats, so at least 8
            // points are needed: 7 give 21 floats, 8 give 24.
            if (3LL * ny * nz < 22)
                return fail(
                    "WINDFIELD requier that ny*nz in the pregenerated          wind file is equal to or "
                    "greater than 8.");
            // the frequency step divides by the band: an empty band has no frequencies
            if (!(head[20] > head[19]))
                return fail(
                    "WINDFIELD requier that fmax is greater than fmin in the pregenerated wind file.");
            unit_write(lto, " Some characteristic data from the file  :");
            unit_write(lto, " Umean : " + ed::F(head[0], 8, 5));
            unit_write(lto, " ny    : " + ed::I(ny, 8));
            unit_write(lto, " nz    : " + ed::I(nz, 8));
            unit_write(lto, " dy    : " + ed::F(head[17], 8, 5));
            unit_write(lto, " dz    : " + ed::F(head[18], 8, 5));
            unit_write(lto, " fmin  : " + ed::F(head[19], 8, 5));
            unit_write(lto, " fmax  : " + ed::F(head[20], 8, 5));
            unit_write(lto, " N     : " + ed::I(nf, 8));
            if (!ask(LOAUNT, "Use Acc. to predict wind load ? (y/n)  ", answer))
                return fail("No answer to the acceleration question (end of input)");
            // Only a single y or Y counts as yes here, while the first question looks at just the
            // first letter.
            g_wind.acc = answer == "y" || answer == "Y" ? 1.0 : 0.0;
            // With ny nz = 100 and M = 10 this adds max(120, 3 x 120) = 360 words.
            length += std::max(12LL * M, 3LL * (std::int64_t{ny} * nz + 2LL * M));
            if (!open_direct(lw1, name, UnitStatus::Old, 12LL * ny * nz))
                return fail("Cannot open the wind files: " + name + " and winnodes.bin");
            const int lw2 = unit_free_highest();
            // One record holds one time step, 3 floats at 2 ends of each element, or 24 bytes per
            // element. At least one element is assumed so that the record length is not zero.
            if (lw2 == 0 || !open_direct(lw2, "winnodes.bin", UnitStatus::Unknown, 24LL * std::max(M, 1))) {
                unit_close(lw1);
                return fail("Cannot open the wind files: " + name + " and winnodes.bin");
            }
            // The state is set only after both files are open, so a failure above does not leave
            // new units in it.
            g_wind.file_unit = lw1;
            g_wind.nodes_unit = lw2;
            g_wind.ny = ny;
            g_wind.nz = nz;
            g_wind.dynamic = 1;
        } else {
            g_wind.ny = g_wind.nz = g_wind.dynamic = 0;
            g_wind.file_unit = g_wind.nodes_unit = 0;
            g_wind.acc = 0.0;
        }
        if (length > 2147483647LL) return fail("Special data space too large: " + std::to_string(length));
        g_wind.length = static_cast<int>(length);
        SIZE = g_wind.length;
        load_type_screen(lto,
                         "Required special Data space for Wind Load" + ed::I(20, 4) + ": " + ed::I(SIZE, 6));
        return;
    }
    if (first != 'I') return;
    SIZE = g_wind.length;
    const int NR = nint_code(R[3]);
    // Twelve fixed values come first, then pairs. NR = 16 gives K = 2 and js = 13, the first word
    // after the eight leading words and the two pairs.
    if (NR < 12 || (NR - 12) % 2 != 0)
        return fail(NR < 12 ? "Too few values given   : " + ed::I(NR, 10) : "");
    const int K = (NR - 12) / 2, js = 2 * K + 9;
    if (3LL * g_wind.ny * g_wind.nz > 2100)
        return fail("WINDFIELD requier that ny*nz in the pregenerated          wind file is less than 700.");
    std::vector<float> buf(static_cast<std::size_t>(3 * std::max(g_wind.ny * g_wind.nz, 1)));
    int nend = SIZE, jsv = js, e = 0;
    // the set-up reads the header from the wind file's own unit
    std::int32_t units[8];
    // LOAUNT belongs to the caller, so the file units go into a copy.
    std::copy(LOAUNT, LOAUNT + 8, units);
    units[2] = g_wind.file_unit;
    units[3] = g_wind.nodes_unit;
    LOAD20inib(R, nend, jsv, 10, K, 2, 50, 4, g_wind.ny, g_wind.nz, buf.data(), g_wind.acc, g_wind.dynamic,
               units, LPU, e);
    if (e != 0) return fail("");
    // S(1) is not cleared by the set-up and held an input value until that was saved, so the
    // length is written only now.
    R[js - 1] = SIZE;
    // the analysis finds the two files on the units kept after the acceleration switch
    R[js + 57 - 1] = g_wind.file_unit;
    R[js + 58 - 1] = g_wind.nodes_unit;
}

void LOAI21(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT,
            const std::int32_t* ICFILE, int LPU, int& IERR) {
    auto fail = [&](const std::string& detail) {
        error_in(LPU, "LOAI21");
        unit_write(LPU, "  " + detail);
        --IERR;
    };
    const int type = nint_code(R[0]);
    if (type != 21) return fail("Illegal Load Type      : " + ed::I(type, 10));
    const int t = nint_code(R[1]);
    const char first = MSG.empty() ? ' ' : MSG[0];
    if (first != 'S' && first != 'I') return fail("Illegal Message        : " + ed::A(MSG.substr(0, 4), 4));
    int length = 0;
    switch (t) {
    case -1:
    case -2:
    case -21:
    case -22:
    case -23:
        length = 11;
        break;
    case -31:
        length = 16;
        break;
    case -32:
    case -34:
        length = 17;
        break;
    case -33:
        length = 15;
        break;
    case -3:
        break;
    default:
        // a sub-type the program does not know has no layout: refused rather than left unsized
        return fail("Illegal Wind Profile Type : " + ed::I(t, 10));
    }
    const int lto = LOAUNT[1];
    // Adds the error heading only, since the failing step has already written its own detail line.
    const auto grid_fault = [&] {
        error_in(LPU, "LOAI21");
        --IERR;
    };
    if (t == -3 && first == 'S' && !grid_wind_size(LOAUNT, ICFILE, LPU, length)) return grid_fault();
    SIZE = length;
    const auto needed = [&] {
        return "Required special Data space for GWF Type" + ed::I(t, 4) + ": " + ed::I(SIZE, 9);
    };
    if (first == 'S') return load_type_screen(lto, needed());
    if (t == -3 && !g_grid.valid) {
        // the record is left as it came
        unit_write(LPU, "  No Grid Wind File was read when the record was sized");
        return grid_fault();
    }
    // INIT moves values up by one place to free R(10) for the length, so it must read from a copy.
    // For -31, V(11) to V(15) go to R(12) to R(16); moving them inside R would overwrite values
    // not yet read.
    double v[17] = {};                            // v[k - 1] is V(k), the values found when INIT arrives
    std::copy(R, R + (t == -3 ? 11 : length), v); // a grid record holds at least the 11 profile words
    double* r = R - 1;                            // r[k] is R(k)
    const double* V = v - 1;
    if (V[8] < 1e-9) r[8] = 1.2929999828338623;
    // A V(10) below -1000000 counts as not given. Otherwise the difference to V(6) is used, and a
    // difference that is not positive falls back to 10: V(10) = 25 with V(6) = 5 gives 20, V(10) =
    // 5 gives 10.
    double E = V[10] < -1000000.0 ? 10.0 : V[10] - V[6];
    if (E < 1e-9) E = 10.0;
    constexpr double k014 = 0.14000000059604645, k011 = 0.10999999940395355;
    // Sub-types -21, -22 and -23 get fixed values whatever the input holds, -1 keeps its R(9) and
    // R(11), and the others take defaults only where a value is missing.
    if (t == -21) {
        r[9] = k014;
        r[11] = 10.0;
    } else if (t == -22 || t == -23) {
        r[9] = k011;
        r[11] = 10.0;
    } else if (t != -1) {
        if (V[9] < 1e-9) r[9] = k014;
        r[11] = E;
        if (t == -31 || t == -32 || t == -34) std::copy(V + 11, V + 16, r + 12);
        if (t == -32 || t == -34) r[17] = V[16];
        if (t == -33) {
            r[12] = V[11] < 1e-9 ? 15.0 : V[11];
            std::copy(V + 12, V + 15, r + 13);
        }
    }
    if (t == -3) {
        if (!grid_wind_init(R, LPU, SIZE)) return grid_fault();
        load_type_screen(lto, needed());
    }
    r[10] = SIZE;
    if (t == -1) load_type_screen(lto, "No Special Data generated   for GWF Type" + ed::I(t, 4));
}

// This pass prompts the user and opens files, so it should run once, before LoaIni_Wind; a repeat
// would ask and open again. It stops at the first failing record.
int LoaSiz_Wind(const double* RW, const std::int32_t* ICFILE, int ISTART, int LPU, const std::int32_t* LOAUNT,
                int& IERR) {
    const RecordStore store{RW, nullptr, nullptr};
    const int start = IERR, gwf = record_id("GWF"), windfiel = record_id("WINDFIEL");
    // -- the grid counts of the last two-dimensional grid wind file --
    int nx = 0, ny = 0;
    // Later records overwrite earlier ones, so the last GWF record of kind 2 wins.
    for (RecordCursor c = RecordCursor::every(store, ISTART, LPU, IERR); c.next();)
        if (c.id() == gwf && c.integer(1) == 2) nx = c.integer(2), ny = c.integer(3);
    std::int64_t sum = 0;
    for (RecordCursor c = RecordCursor::every(store, ISTART, LPU, IERR); IERR == start && c.next();) {
        if (c.id() != windfiel) continue;
        // The sign picks the type: zero or more is type 20, a negative number is the sub-type of
        // type 21.
        const int k = c.integer(2);
        if (IERR != start) break;
        int words = 0, e = 0;
        if (k >= 0) {
            // A short stand-alone record is enough because SIZE reads only the type and the second
            // word, here the element count M from LOAUNT[5].
            double R[3] = {20, double(LOAUNT[5]), double(LOAUNT[6])};
            LOAI20(R, "SIZE", words, LOAUNT, LPU, e);
        } else {
            double R[4] = {21, double(k), double(nx), double(ny)};
            LOAI21(R, "SIZE", words, LOAUNT, ICFILE, LPU, e);
        }
        if (e != 0) {
            --IERR;
            break;
        }
        sum += words;
        // a type-20 record keeps its own words before the special data: the type, M, the node
        // count, the value count, the first two values, the ramp and pair words and the length word
        if (k >= 0) sum += std::max(c.n() - 4, 11);
    }
    if (IERR == start && sum > std::numeric_limits<std::int32_t>::max()) --IERR;
    if (IERR != start) {
        error_in(LPU, "LoaSiz_Wind");
        // On failure the sum is only partial or cut to the 32-bit limit, so the caller must look
        // at IERR before using it.
        return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
    }
    return static_cast<int>(sum);
}

void LoaIni_Wind(double* R, const std::int32_t* LOAUNT, int LPU, int& IERR) {
    const int type = nint_code(R[0]);
    int size = 0, e = 0;
    if (type == 20) {
        LOAI20(R, "INIT", size, LOAUNT, LPU, e);
    } else if (type == 21) {
        // No FILENAME records are needed here: a grid wind file was already opened by SIZE.
        LOAI21(R, "INIT", size, LOAUNT, nullptr, LPU, e);
    } else {
        load_type_fault(LPU, "LoaIni_Wind", illegal_load_type(type));
        --IERR;
        return;
    }
    if (e != 0) {
        error_in(LPU, "LoaIni_Wind");
        // A failed set-up sets IERR to -1 whatever it was, while an unknown type lowers it by one.
        IERR = -1;
    }
}

} // namespace zerin
