/*
 * Sets up a type 5 load record from a coefficient text file, in two passes over one open unit.
 * LOAI05 with "S" opens the file, has LOAI05a count it and answers the space needed; with "I" it
 * writes the layout words, has LOAI05a read the file again to fill the tables, and closes the
 * unit. Counts and open flag pass between the two calls in QIRSAV, which holds a single set, so a
 * successful "S" must come before each "I". Within LOAI05a, lines starting with a word set the
 * context and other lines are table rows.
 */
#include "loads/sea/qirel_file.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "common/error_report.hpp"
#include "common/files.hpp"
#include "common/nearest_integer.hpp"
#include "input/line_reader.hpp"
#include "input/mixed_records.hpp"
#include "loads/sea/load_types.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

// What SIZE found, kept for INIT: the counts and whether the file is open on LWAVE1.
struct QirelFileSaved {
    int NA = 0, NB = 0, NC = 0, ND = 0, NE = 0;
    // True from a successful SIZE until the next INIT has read the file; INIT refuses to run
    // without it.
    bool open = false;
};
RunBlock<QirelFileSaved> QIRSAV;

constexpr int kMaxItems = 200; // items of one line of the coefficient file

// Only W is raised to upper case, so P must be given in capitals: "coeff" and "Coefficients" both
// match "COEFF". The cast to unsigned char is needed because toupper is undefined for negative
// values.
bool starts_with(const std::string& W, std::string_view P) {
    return W.size() >= P.size() && std::equal(P.begin(), P.end(), W.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == b;
           });
}

// Finds the coefficient file and opens it on LUN: the home data file, else the name asked on the
// screen until one opens; false at the end of the answers.
bool open_coefficients(const std::int32_t* LOAUNT, int LUN, int LPU, int& IERR) {
    int e = 0;
    OPNENV("$(ZERIN_HOME)", "/etc/Kolve.hdb", 0, LUN, e);
    if (e == 0) return true;
    const int lti = LOAUNT[0], lto = LOAUNT[1];
    for (;;) {
        WRPRMT(lto, "Give Qirel Coefficients File Name   :  ");
        std::string name;
        // no answer at the prompt: the set-up fails instead of asking for ever
        if (unit_read(lti, name) != 0) {
            load_type_fault(LPU, "LOAI05", "No Qirel Coefficients File given (end of input)");
            --IERR;
            return false;
        }
        while (!name.empty() && name.back() == ' ') name.pop_back();
        while (!name.empty() && name.front() == ' ') name.erase(0, 1);
        e = 0;
        // An empty answer is not tried as a name; it gets the same error lines as a failed open
        // and the question is put again.
        if (!name.empty()) OPNSEQ(name, LUN, 1, e);
        if (!name.empty() && e == 0) return true;
        unit_write(lto, "*** ERROR Opening File:" + name);
        unit_write(lto, "      Try once more !");
    }
}

} // namespace

void LOAI05a(int& NA, double* S, std::string_view MSG, int& NB, int& NC, int& ND, int& NE, int LUN, int IOUT,
             int& IERR) {
    // An empty message becomes a blank and is refused like an unknown letter.
    const char m = MSG.empty() ? ' ' : MSG[0];
    if (m != 'S' && m != 'I') {
        error_in(IOUT, "LOAI05a");
        unit_write(IOUT, "Illegal Message        : " + std::string(MSG.substr(0, 4)));
        --IERR;
        return;
    }
    const bool store = m == 'I';
    int e = 0;
    INIFII(LUN, IOUT, e);
    if (e != 0) {
        error_in(IOUT, "LOAI05a");
        --IERR;
        return;
    }
    // the room laid out at INIT, from the counts of SIZE
    const int nc0 = store ? nint_code(S[14]) : 0, nb0 = store ? nint_code(S[15]) : 0;
    const int nd0 = store ? nint_code(S[16]) : 0, na0 = store ? nint_code(S[18]) : 0;
    // The layout words hold positions counted from 1, hence the - 1: position 21 is S + 20. With
    // "S" the pointers stay null and the store tests below keep them from being used.
    double* table = store ? S + nint_code(S[2]) - 1 : nullptr;
    double* blocks = store ? S + nint_code(S[6]) - 1 : nullptr;
    double* bound = store ? S + nint_code(S[7]) - 1 : nullptr;
    // Recovers the pair count from two neighbouring positions, the curve being one count word and
    // then the pairs: positions 9 apart give (9 - 1) / 2 = 4 pairs.
    const int ne0 = store ? (nint_code(S[8]) - nint_code(S[7]) - 1) / 2 : 0;
    int na = 0, nb = 0, nc = 0, nd = 0, ne = 0, rows = 0, prev_rows = -1, line = 0, block_cyl = 0;
    std::array<int, kMaxItems> type{};
    std::array<double, kMaxItems> value{};
    std::array<std::string, kMaxItems> text;
    for (auto& t : text) t.assign(16, ' ');
    // Reports the cylinder and line reached. Returning through it leaves NA to NE as the caller
    // passed them, since they are assigned only after the whole file has passed.
    auto inconsistent = [&] {
        error_in(IOUT, "LOAI05a");
        unit_write(IOUT, "Inconsistent Data ");
        unit_write(IOUT, " Cylinder no    : " + ed::I(nd, 6));
        unit_write(IOUT, " Line     no    : " + ed::I(line, 6));
        --IERR;
    };
    for (;;) {
        int n = 0;
        RDMIX(n, type, value, text, LUN, IOUT, e);
        if (e != 0) {
            error_in(IOUT, "LOAI05a");
            --IERR;
            return;
        }
        if (n < 0) break;
        // Empty lines are counted too, so that the number in a fault message agrees with the lines
        // read.
        ++line;
        if (n == 0) continue;
        if (type[0] == kMixWord) {
            if (starts_with(text[0], "COEFF")) {
                ++na;
                block_cyl = 0;
                // The factor is 1.0 when the second item is absent or a word; the STRAK switch is
                // recognised only as the third item.
                const double factor = n >= 2 && type[1] != kMixWord ? value[1] : 1.0;
                const double sw = n >= 3 && type[2] == kMixWord && starts_with(text[2], "STRAK") ? 1.0 : 0.0;
                if (store && na <= na0) {
                    blocks[10 * (na - 1)] = factor;
                    blocks[10 * (na - 1) + 1] = sw;
                }
            } else if (starts_with(text[0], "CYL")) {
                // the cylinder before must have as many rows as the one before it
                if (nd >= 2 && rows != prev_rows) return inconsistent();
                // Cylinders must be numbered 1, 2, 3 and so on through the whole file, not afresh
                // in each block. The count is raised before the report so that the message names
                // the cylinder being started.
                if (n < 2 || type[1] == kMixWord || nint_code(value[1]) != nd + 1) {
                    ++nd;
                    return inconsistent();
                }
                if (nd >= 1) prev_rows = rows;
                ++nd;
                ++block_cyl;
                rows = 0;
                if (store && nd > nd0) return inconsistent();
            } else if (starts_with(text[0], "BOU")) {
                // Items after the keyword are taken in pairs: 5 items give (5 - 1) / 2 = 2 pairs,
                // and a sixth would be ignored. Pairs from several such lines join one curve.
                for (int p = 0; p < (n - 1) / 2; ++p) {
                    ++ne;
                    if (store && ne <= ne0) {
                        bound[1 + 2 * (ne - 1)] = value[1 + 2 * p];
                        bound[2 + 2 * (ne - 1)] = value[2 + 2 * p];
                    }
                }
            }
            continue;
        }
        // a table row of the current cylinder
        if (nb == 0) nb = n;
        if (n != nb || nd < 1) return inconsistent();
        ++rows;
        nc = std::max(nc, rows);
        if (store) {
            if (rows > nc0 || nb > nb0 || nd > nd0) return inconsistent();
            // Rows run fastest, then values, then cylinders. With 10 rows and 5 values per row,
            // row 3, value 2 of cylinder 2 lands at 2 + 10 + 50 = 62 from the table's start.
            for (int c = 1; c <= nb; ++c)
                table[(rows - 1) + nc0 * (c - 1) + static_cast<long long>(nc0) * nb0 * (nd - 1)] =
                    value[c - 1];
            if (na >= 1 && na <= na0) {
                // Rewritten at each row, so the block ends with the row count of its last cylinder
                // and the number of cylinders it holds.
                blocks[10 * (na - 1) + 2] = rows;
                blocks[10 * (na - 1) + 3] = block_cyl;
            }
        }
    }
    // The last cylinder has no following cylinder line to trigger the row comparison, so it is
    // made here.
    if (nd >= 2 && rows != prev_rows) return inconsistent();
    if (store) {
        bound[0] = std::min(ne, ne0);
        for (int k = 0; k < na0; ++k) {
            double* b = blocks + 10 * k;
            if (b[0] < 0.999) {
                b[0] = 1.0;
                b[1] = 0.0;
                b[2] = nb;
                b[3] = nd;
            }
        }
    }
    NA = na;
    NB = nb;
    NC = nc;
    ND = nd;
    NE = ne;
}

void LOAI05(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR) {
    SIZE = 0;
    const int type = nint_code(R[0]);
    const char m = MSG.empty() ? ' ' : MSG[0];
    if (type != 5) {
        load_type_fault(LPU, "LOAI05", "Illegal Load Type      : " + ed::I(type, 10));
        --IERR;
        return;
    }
    if (m != 'S' && m != 'I') {
        load_type_fault(LPU, "LOAI05", "Illegal Message        : " + ed::A(MSG.substr(0, 4), 4));
        --IERR;
        return;
    }
    QirelFileSaved& q = *QIRSAV;
    const int lun = LOAUNT[2], M = LOAUNT[5];
    const long long half = (10LL * M + 1) / 2;
    // Evaluated at each call from the current counts, so it is meaningful only after the file has
    // been counted. M comes from LOAUNT every time and must be the same at INIT as at SIZE, or the
    // layout will not fit the space reserved.
    auto length = [&] {
        return 30LL * M + static_cast<long long>(q.NB) * q.NC * q.ND + 2 * half + 10LL * q.NA + 2LL * q.NE +
               22;
    };
    if (m == 'S') {
        q = QirelFileSaved{};
        if (!open_coefficients(LOAUNT, lun, LPU, IERR)) return;
        q.open = true;
        int e = 0;
        // The count needs no storage, hence the null pointer. Faults go to the local e, so IERR
        // drops by one here however many were counted inside.
        LOAI05a(q.NA, nullptr, "S", q.NB, q.NC, q.ND, q.NE, lun, LPU, e);
        if (e != 0) {
            unit_close(lun);
            q.open = false;
            error_in(LPU, "LOAI05");
            --IERR;
            return;
        }
        const long long nsize = length();
        // One word more than the length stored in the first word. For M = 10, NB = 5, NC = 10, ND
        // = 2, NA = 1, NE = 4 the length is 300 + 100 + 100 + 10 + 8 + 22 = 540 and SIZE is 541.
        SIZE = static_cast<int>(nsize) + 1;
        load_type_screen(LOAUNT[1],
                         "Required special Data space for Wave Load" + ed::I(5, 4) + ": " + ed::I(nsize, 6));
        return;
    }
    // -- INIT: the layout of the special data, then the tables from the file found at SIZE --
    if (!q.open) {
        load_type_fault(LPU, "LOAI05", "No Qirel Coefficients File read at SIZE");
        --IERR;
        return;
    }
    // LOASPC depends on the ramp count in R(8), so the ramp must be in the record before INIT.
    double* S = R + (LOASPC(R) - 1);
    const long long A = half + 1, tab = static_cast<long long>(q.NB) * q.NC * q.ND;
    std::fill(S, S + length() + 1, 0.0);
    S[0] = static_cast<double>(length());
    S[1] = 11;
    S[2] = 21;
    // Each position is the one before plus the room of its section. With the numbers used for SIZE
    // these are 121, 421, 472, 523, 533 and 542, the last being one past the 541 words.
    S[3] = 21 + tab;
    S[4] = S[3] + 30.0 * M;
    S[5] = S[4] + A;
    S[6] = S[5] + A;
    S[7] = S[6] + 10.0 * q.NA;
    S[8] = S[9] = S[7] + 1 + 2.0 * q.NE;
    S[10] = LOAUNT[2];
    S[11] = LOAUNT[3];
    S[12] = LOAUNT[4];
    S[13] = M;
    // These counts and the positions above must be set before LOAI05a is called with "I", which
    // takes its array bounds from them.
    S[14] = q.NC;
    S[15] = q.NB;
    S[16] = q.ND;
    S[17] = 0.1;
    S[18] = q.NA;
    S[19] = 0;
    int na = 0, nb = 0, nc = 0, nd = 0, ne = 0, e = 0;
    // The second pass counts into locals, leaving the saved counts that shaped the layout
    // untouched.
    LOAI05a(na, S, "I", nb, nc, nd, ne, lun, LPU, e);
    // the file is read: its unit is free for the next load type that reads one
    unit_close(lun);
    q.open = false;
    if (e != 0) {
        error_in(LPU, "LOAI05");
        --IERR;
        return;
    }
    load_type_screen(LOAUNT[1], "Special Data generated for Qirel Loading");
}

} // namespace zerin
