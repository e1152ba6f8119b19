/*
 * Prints the material pages of spudcans (material types 8 and 9) and of the general matrix element
 * (type 7), reading the material records in TMAPA and, for the latter, the matrix records in TAMD.
 * For spudcans, spudcan_type gathers materials as columns and print_block lays them out beside a
 * table of labelled rows, so the content of a page is changed in the tables kSand and kClay.
 * PRIAMD lists the matrix references of the materials and then hands over to PRIAMD_2, which
 * prints the stiffness records before the load records. Records are found by internal number,
 * while the material numbers shown by PRISPC and PRIAMD are external.
 */
#include "print/spudcan_matrix_pages.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "common/element_words.hpp"
#include "common/nearest_integer.hpp"
#include "foundation/spudcan_soil.hpp"
#include "platform/edit.hpp"
#include "print/echo_lines.hpp"

namespace zerin {

using echo::e1p;
using echo::put;
using echo::skip;

namespace {

// One row of a spudcan block: its label and where its value comes from.
enum class Src { External, Type, Word, WordInt, Radius, Capacity };
// A row carries no value itself: src selects the branch of print_block that fetches and formats
// it, so a new kind of source needs a case there too.
struct SpudRow {
    const char* label;
    Src src;
    int word; // the material word, as a 0-based offset (not read for the other sources)
};

namespace sand = spudcan_word::sand;
namespace clay = spudcan_word::clay;

// Effective radius and capacity are taken from the Column, where spudcan_type put what GETRE left,
// and not from the stored record. The other numeric rows show the record as it is.
const SpudRow kSand[] = {
    {"Material number               : ", Src::External, 0},
    {"Material type (8=SAND, 9=CLAY): ", Src::Type, 0},
    {"Vertical capacity (preload)   : ", Src::Capacity, spudcan_word::kPreload},
    {"Total radius                  : ", Src::Word, spudcan_word::kRadius},
    {"Effective radius              : ", Src::Radius, 0},
    {"Apex angle                    : ", Src::Word, sand::kApexAngle},
    {"Shear module (vertical)       : ", Src::Word, sand::kShearVertical},
    {"Shear module (horisontal)     : ", Src::Word, sand::kShearHorizontal},
    {"Shear module (rotational)     : ", Src::Word, sand::kShearRotational},
    {"Poissons number (soil)        : ", Src::Word, sand::kPoisson},
    {"Friction angle (soil)         : ", Src::Word, sand::kFrictionAngle},
    {"Cohesion (soil)               : ", Src::Word, sand::kCohesion},
    {"Effective unit weight (soil)  : ", Src::Word, sand::kUnitWeight},
    {"C8, Flow param (1.0-2.0) [1.0]: ", Src::Word, sand::kFlowC8},
    {"C1, Inner surface param  [0.3]: ", Src::Word, sand::kInnerC1},
    {"C7, Plastic rot.  param  [1.4]: ", Src::Word, sand::kRotationC7},
    {"Y.F.sw (0=SNAME, 1=G.S)  [ 0 ]: ", Src::WordInt, sand::kSurfaceSwitch},
};

// Nothing is computed for clay: the radius word that sand lists as total radius is printed here
// directly as the effective one, and the capacity is the stored preload word.
const SpudRow kClay[] = {
    {"Material number               : ", Src::External, 0},
    {"Material type (8=SAND, 9=CLAY): ", Src::Type, 0},
    {"Vertical capacity (preload)   : ", Src::Word, spudcan_word::kPreload},
    {"Effective radius              : ", Src::Word, spudcan_word::kRadius},
    {"Embedment Depth               : ", Src::Word, clay::kEmbedment},
    {"Lat. Proj. Embedded Area      : ", Src::Word, clay::kLateralArea},
    {"Shear module (vertical)       : ", Src::Word, clay::kShearVertical},
    {"Shear module (horisontal)     : ", Src::Word, clay::kShearHorizontal},
    {"Shear module (rotational)     : ", Src::Word, clay::kShearRotational},
    {"Poissons number (soil)        : ", Src::Word, clay::kPoisson},
    {"Undr. cohe. Shear Strength    : ", Src::Word, clay::kShearStrength},
    {"Adhesion factor (0.5-1.0)     : ", Src::Word, clay::kAdhesion},
    {"Backfill flag(0=off,1=on)[ 0 ]: ", Src::WordInt, clay::kBackfill},
    {"Suction flag (0=no suction)   : ", Src::WordInt, clay::kSuction},
    {"C8, Flow param (1.0-2.0) [1.0]: ", Src::Word, clay::kFlowC8},
    {"C1, Inner surface param  [0.5]: ", Src::Word, clay::kInnerC1},
    {"C7, Plastic rot.  param  [1.0]: ", Src::Word, clay::kRotationC7},
};

// A column of a block: the material and, for sand, its effective radius and its vertical capacity
// (a flat footing's computed from the soil).
struct Column {
    // Internal material number, from 1; it locates both the record and the external number.
    int mat;
    // Stays 0 for clay, whose table has no row that reads it.
    double radius;
    // Filled for clay as well, but only the sand table has a Capacity row.
    double capacity;
};

// The row count N is deduced from the array, so both tables share this code and a row can be added
// without adjusting a count. One line is written per row, with one cell per material in cols.
template <std::size_t N>
void print_block(const SpudRow (&rows)[N], int TYPE, const std::vector<Column>& cols,
                 const std::int32_t* MEXMAT, const double* TMAPA, int MXMAPR, int LPU) {
    for (const SpudRow& r : rows) {
        std::string line = ed::X(5) + r.label;
        for (const Column& c : cols) {
            // Records are MXMAPR words apart; widening before the multiplication keeps the offset
            // from overflowing an int.
            const double* w = TMAPA + static_cast<std::int64_t>(MXMAPR) * (c.mat - 1);
            switch (r.src) {
            case Src::External:
                line += ed::I(MEXMAT[c.mat - 1], 7) + ed::X(3);
                break;
            case Src::Type:
                line += ed::I(TYPE, 7) + ed::X(3);
                break;
            case Src::WordInt:
                // Switches and flags are stored as doubles like the rest of the record, so they
                // are rounded to an integer for printing.
                line += ed::I(nint_code(w[r.word]), 7) + ed::X(3);
                break;
            case Src::Word:
                line += e1p(w[r.word], 10, 3) + ed::X(1);
                break;
            case Src::Radius:
                line += e1p(c.radius, 10, 3) + ed::X(1);
                break;
            case Src::Capacity:
                line += e1p(c.capacity, 10, 3) + ed::X(1);
                break;
            }
        }
        put(LPU, line);
    }
    skip(LPU, 1);
}

// Collects the materials of one TYPE in rank order and prints them four to a block. The title
// waits for the first match, so a type that does not occur leaves no trace on the listing.
template <std::size_t N>
void spudcan_type(const SpudRow (&rows)[N], int TYPE, int NMA, const std::int32_t* MATYP,
                  const std::int32_t* MEXMAT, const std::int32_t* MASORT, const double* TMAPA, int MXMAPR,
                  int LPU, int& IERR) {
    std::vector<Column> cols;
    bool titled = false;
    for (int k = 1; k <= NMA; ++k) {
        const int i = echo::ranked(MASORT, k);
        if (MATYP[i - 1] != TYPE) continue;
        if (!titled) {
            skip(LPU, 2);
            put(LPU, ed::X(5) + "-----   S P U D C A N " + "   P A R A M E T E R S  (ELTYP=181)  ------");
            skip(LPU, 1);
            titled = true;
        }
        // The page reads only: the radius (and a flat footing's capacity) come from a copy of the record.
        const double* rec = TMAPA + static_cast<std::int64_t>(MXMAPR) * (i - 1);
        // The copy has at least kSoilCode + 1 words, the extra ones zero, so the offset kSoilCode
        // exists in it even when MXMAPR is smaller. Taking the larger of the two also guarantees
        // room for the whole record.
        std::vector<double> copy(static_cast<std::size_t>(std::max(MXMAPR, spudcan_word::kSoilCode + 1)),
                                 0.0);
        std::copy(rec, rec + MXMAPR, copy.begin());
        double re = 0.0;
        // This must run before copy[0] is read below, since the capacity shown is the one in the
        // copy after the call. Working on the copy leaves TMAPA, which is const here, untouched.
        if (TYPE == 8) GETRE(copy.data(), re, LPU, IERR);
        cols.push_back({i, re, copy[0]});
        // A full block is printed at once and the columns start afresh. Six sand materials give a
        // block of four here and one of two after the loop.
        if (cols.size() == 4) {
            print_block(rows, TYPE, cols, MEXMAT, TMAPA, MXMAPR, LPU);
            cols.clear();
        }
    }
    if (!cols.empty()) print_block(rows, TYPE, cols, MEXMAT, TMAPA, MXMAPR, LPU);
}

} // namespace

void PRISPC(int NMA, const std::int32_t* MATYP, const std::int32_t* MEXMAT, const std::int32_t* MASORT,
            const double* TMAPA, int MXMAPR, int LPU, int& IERR) {
    // Two full passes over the materials keep sand and clay on separate pages, each with its own
    // title, however the two are mixed in the sorted order.
    spudcan_type(kSand, 8, NMA, MATYP, MEXMAT, MASORT, TMAPA, MXMAPR, LPU, IERR);
    spudcan_type(kClay, 9, NMA, MATYP, MEXMAT, MASORT, TMAPA, MXMAPR, LPU, IERR);
}

void PRIAMD(int NMA, int NAMD, int LTAMD, const std::int32_t* MATYP, const std::int32_t* MEXMAT,
            const std::int32_t* MASORT, const double* TMAPA, int MXMAPR, const double* TAMD, int LPU,
            int& IERR) {
    // Without matrix records nothing is printed, not even the references of type 7 materials.
    if (NAMD == 0) return;
    bool titled = false;
    for (int k = 1; k <= NMA; ++k) {
        const int i = echo::ranked(MASORT, k);
        if (MATYP[i - 1] != 7) continue;
        if (!titled) {
            skip(LPU, 2);
            put(LPU,
                ed::X(5) + "-----     G E N E R A L " + "  M A T R I X   E L E M E N T   (ELTYP=70)  ------");
            skip(LPU, 1);
            put(LPU,
                ed::X(5) + "MAT  NNOD    matrtyp    matrref    " + "matrform                               ");
            titled = true;
        }
        const double* w = TMAPA + static_cast<std::int64_t>(MXMAPR) * (i - 1);
        // The third word counts the matrix references; they follow in groups of four words from
        // offset 11. A count of 0 or less yields no rows.
        const int nr = nint_code(w[2]);
        // The last word read is number 14 + 4 * (nr - 1), counted from 1: three references need a
        // record of at least 22 words. A larger count is reported and ends the routine, so the
        // pages of PRIAMD_2 are then left out as well.
        if (nr >= 1 && 14 + 4 * (nr - 1) > MXMAPR) {
            echo::page_fault(LPU, "PRIAMD", "AMATRIX: matrix references beyond the record:", nr, IERR);
            return;
        }
        for (int j = 0; j < nr; ++j) {
            std::string row =
                ed::X(1) + ed::I(MEXMAT[i - 1], 7) + ed::X(1) + ed::I(nint_code(w[0]), 3) + ed::X(2);
            // Three words of each group are shown, offsets 11 to 13 for the first and 15 to 17 for
            // the second; the fourth is passed over.
            for (int t = 0; t < 3; ++t) row += ed::I(nint_code(w[11 + 4 * j + t]), 11);
            put(LPU, row);
        }
    }
    // Called once after the loop, whether or not a type 7 material was found, because the records
    // are listed by their own order and not by material.
    PRIAMD_2(NAMD, LTAMD, TAMD, LPU, IERR);
}

// Goes through the records twice, picking those whose first word is 1 (stiffness) and then those
// with 4 (load), so the two kinds are grouped even if they alternate in TAMD.
void PRIAMD_2(int NAMD, int LTAMD, const double* TAMD, int LPU, int& IERR) {
    // Declared outside the loops because the error message prints both. A failure among the
    // stiffness records therefore shows idof as 0, no load record having been read yet.
    int coddof = 0, idof = 0; // the last dof code and number of dofs read
    // Reports an unusable record and lowers IERR by one. It is used as "return bad()", so the
    // first such record ends the whole routine, and what was printed before it stays on the
    // listing.
    auto bad = [&] {
        skip(LPU, 2);
        put(LPU, "   Error during read of  AMD  - input: ");
        put(LPU, "   AMDSTIFF: Number of dofs code CODDOF        : " + ed::I(coddof, 10));
        put(LPU, "   AMDLOAD : Number of dofs      IDOF          : " + ed::I(idof, 10));
        --IERR;
    };
    // Here r counts from 0, unlike the material numbers above.
    auto record = [&](int r) { return TAMD + static_cast<std::int64_t>(LTAMD) * r; };
    bool titled = false;
    for (int r = 0; r < NAMD; ++r) {
        const double* w = record(r);
        if (nint_code(w[0]) != 1) continue;
        if (!titled) {
            skip(LPU, 2);
            put(LPU, ed::X(5) + "-------   S T I F F N E S S    " +
                         "C H A R A C T E R I S T I C S  ELTYP=70  -----");
            titled = true;
        }
        coddof = nint_code(w[4]);
        // Only code 6006 goes with the 6 by 6 block printed below, which takes 36 words at offsets
        // 5 to 40; the check comes before any of them is read.
        if (coddof != 6006) return bad();
        skip(LPU, 1);
        put(LPU, ed::X(5) + "MAT  TYP");
        put(LPU, ed::X(5) + ed::I(nint_code(w[1]), 3) + ed::X(2) + ed::I(1, 3));
        skip(LPU, 1);
        put(LPU, ed::X(5) + "nodI nodJ");
        put(LPU, ed::X(1) + ed::I(nint_code(w[2]), 6) + ed::I(nint_code(w[3]), 6) + ed::X(2) +
                     "     Ki1        Ki2        Ki3" + "        Ki4        Ki5        Ki6");
        skip(LPU, 1);
        for (int i = 0; i < 6; ++i) {
            std::string line = ed::X(14);
            // The matrix is stored column by column: row i = 1, column j = 2 is at offset 5 + 1 +
            // 12 = 18.
            for (int j = 0; j < 6; ++j) line += e1p(w[5 + i + 6 * j], 11, 3);
            put(LPU, line);
        }
    }
    // The load pages need a title of their own, so the flag is reset. This pass is reached only
    // when no stiffness record was refused.
    titled = false;
    for (int r = 0; r < NAMD; ++r) {
        const double* w = record(r);
        if (nint_code(w[0]) != 4) continue;
        if (!titled) {
            skip(LPU, 2);
            put(LPU,
                ed::X(5) + "-----     C O N C E N T R A T E D " + "   L O A D   D A T A   ELTYP=70 ----");
            titled = true;
        }
        idof = nint_code(w[4]);
        // The row below reads exactly six components, offsets 5 to 10, so another count is
        // refused.
        if (idof != 6) return bad();
        skip(LPU, 1);
        put(LPU, ed::X(5) + "MAT TYP ");
        put(LPU, ed::X(5) + ed::I(nint_code(w[1]), 3) + ed::X(1) + ed::I(4, 3));
        skip(LPU, 2);
        put(LPU, ed::X(5) + "LLC" + ed::X(1) + "NP" + ed::X(9) + "FX" + ed::X(9) + "FY" + ed::X(9) + "FZ" +
                     ed::X(9) + "MX" + ed::X(9) + "MY" + ed::X(9) + "MZ");
        skip(LPU, 1);
        // The heading puts LLC before NP, the reverse of the stored order, so offset 3 is printed
        // ahead of offset 2.
        std::string row = ed::X(1) + ed::I(nint_code(w[3]), 5) + ed::I(nint_code(w[2]), 5) + ed::X(3);
        for (int j = 0; j < 6; ++j) row += e1p(w[5 + j], 11, 3);
        put(LPU, row);
    }
}

} // namespace zerin
