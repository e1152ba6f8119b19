/*
 * Loads the general matrix records into TAMD and links them to the materials of type 7. PROAMD has
 * three passes that must keep their order: stiffness records, load records, then a search of the
 * finished rows by kind and reference for each matrix part. Hits are stored in MPTAMD as row
 * numbers, and the material row keeps where each part's list starts. Codes are held as reals, so
 * nint_code turns them back before they are compared. AMATRIX_codes only checks the codes of a
 * record and stores nothing.
 */
#include "model/general_matrix.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

// The values read are dropped, because the read itself makes the cursor count a bad code in ERR.
// ERR must be that live counter, not a copy, and comparing it with its value at entry keeps
// earlier errors out of the result. With G = 4 the second part is read at values 13 and 14.
bool AMATRIX_codes(ZefRecords& R, int BLOCKS, int G, const int& ERR) {
    const int before = ERR;
    for (int j = 0; j < BLOCKS; ++j) {
        R.iv(9 + j * G);  // the part's kind: 1 stiffness, 4 load
        R.iv(10 + j * G); // its reference number
    }
    return ERR == before;
}

void PROAMD(int NAMD, const RecordStore& S, int NEL70, int NMA, Ref1<const std::int32_t> MEXMAT,
            Ref1<const std::int32_t> MATYP, int LTAMD, int MXMAPR, Ref1<std::int32_t> MPTAMD,
            Ref1<double> TMAPA, Ref1<double> TAMD, int LPU, int& IERR) {
    IERR = 0;
    auto fail = [&](std::initializer_list<std::string> lines) {
        unit_write(LPU, " *** ERROR DETECTED IN ROUTINE PROAMD ***");
        for (const auto& l : lines) unit_write(LPU, l);
        IERR = -1;
    };
    const std::int64_t nlist = static_cast<std::int64_t>(NAMD) * NEL70;
    std::fill(TAMD.at(1), TAMD.at((static_cast<std::int64_t>(LTAMD) * NAMD) + 1), 0.0);
    // the list is booked with NAMD*NEL70 words; zeroing 10*NEL70 words overran it for NAMD < 10
    std::fill(MPTAMD.at(1), MPTAMD.at(nlist + 1), 0);
    // The cursor gets its own counter, apart from IERR, so the faults it counts do not stop the
    // passes by themselves.
    int e = 0;
    ZefRecords r(S, "PROAMD", LPU, e);
    int rows = 0;
    auto next_row = [&]() -> double* {
        // Null means more records than the NAMD rows booked; the count after both passes catches
        // too few.
        if (rows >= NAMD) return nullptr;
        return TAMD.at((static_cast<std::int64_t>(LTAMD) * rows++) + 1);
    };
    // -- stiffness sub-matrices --
    if (!r.kind("AMDSTIFF")) {
        IERR = -1;
        return;
    }
    while (r.next()) {
        const int ref = r.iv(2), ni = r.iv(3), nj = r.iv(4), dim = r.iv(5);
        if (ref < 1 || ni < 1 || nj < 1 || dim != 6006)
            return fail({"   Error during read of  AMDSTIFF - input: ",
                         "    - Reference number          : " + ed::I(ref, 10),
                         "    - Internal node no. I       : " + ed::I(ni, 10),
                         "    - Internal node no. J       : " + ed::I(nj, 10),
                         "    - Submatr. dimension        : " + ed::I(dim, 10)});
        // a row holds the kind and the record's n-1 values from value 2
        if (r.n() > LTAMD)
            return fail({"   Error during read of  AMDSTIFF - input: ",
                         "   Too many parameters given      : " + ed::I(r.n(), 10)});
        double* row = next_row();
        if (row == nullptr) return fail({"   Incorrect number of AMDxxx cards"});
        row[0] = 1.0;
        // Value k goes to row[k - 1], which puts the reference in row[1] as in the load rows; the
        // search below relies on that.
        for (int k = 2; k <= r.n(); ++k) row[k - 1] = r.v(k);
    }
    // -- load vectors --
    if (!r.kind("AMDLOAD")) {
        IERR = -1;
        return;
    }
    while (r.next()) {
        const int n = r.n(), ref = r.iv(2), node = r.iv(3), lc = r.iv(4);
        if (ref < 1 || node < 1 || lc < 1)
            return fail({"   Error during read of  AMDLOAD  - INPUT:  " + ed::I(ref, 10),
                         "    - Internal node no. I       : " + ed::I(node, 10),
                         "    - Load case no    llc       : " + ed::I(lc, 10)});
        const double v5 = r.v(5);
        // Value 5 is either the count itself or an extra value standing before the count. With 11
        // values and value 5 = 6, 6 values follow, so it is the count. With 12 values and value 5
        // = 0, the count is value 6 and the data start at 7. A count of 1 with just one value
        // after it fails 1 < 6 - 5 and is still read as a count.
        const bool flagged = v5 < n - 5 && v5 < 2;
        const int k = flagged ? r.iv(6) : r.iv(5);
        const int first = flagged ? 7 : 6;
        // the k values must lie in the record and the row must hold them after its five words
        if (k < 0 || first - 1 + k > n || 5 + k > LTAMD)
            return fail({"   Error during read of  AMDLOAD  - INPUT:  " + ed::I(ref, 10),
                         "   Too many parameters given      : " + ed::I(k, 10)});
        double* row = next_row();
        if (row == nullptr) return fail({"   Incorrect number of AMDxxx cards"});
        row[0] = 4.0;
        row[1] = ref;
        row[2] = node;
        row[3] = lc;
        row[4] = k;
        for (int i = 0; i < k; ++i) row[5 + i] = r.v(first + i);
    }
    if (rows != NAMD) return fail({"   Incorrect number of AMDxxx cards"});
    // -- row lists of the matrix parts of every general-matrix material --
    std::int64_t list = 1;
    for (int m = 1; m <= NMA; ++m) {
        if (MATYP(m) != 7) continue;
        double* mp = TMAPA.at((static_cast<std::int64_t>(m - 1) * MXMAPR) + 1);
        const int nodes = nint_code(mp[0]);
        const int parts = nint_code(mp[2]);
        for (int j = 1; j <= parts; ++j) {
            const int typ = nint_code(mp[11 + 4 * (j - 1)]);
            const int ref = nint_code(mp[12 + 4 * (j - 1)]);
            if (typ != 1 && typ != 4)
                return fail({"   Error during processing of AMATRIX  record",
                             "   Illegal matrtyp : " + ed::I(typ, 10)});
            // Starts are 1-based positions in MPTAMD. If part 1 finds 3 rows and part 2 finds 1,
            // slots 3 and 4 get 1 and 4, and the end slot gets 5. The codes begin at slot 11, so
            // pointers and codes stay apart for up to 7 parts.
            mp[3 + j - 1] = static_cast<double>(list);
            int found = 0;
            for (int row = 1; row <= NAMD; ++row) {
                const double* t = TAMD.at((static_cast<std::int64_t>(LTAMD) * (row - 1)) + 1);
                if (nint_code(t[0]) != typ || nint_code(t[1]) != ref) continue;
                if (list + found > nlist) // the list holds NAMD*NEL70 entries
                    return fail({"   Error during processing of AMATRIX  record",
                                 "    - Material reference number :" + ed::I(MEXMAT(m), 10),
                                 "      Too many matrix rows, the list holds :" + ed::I(nlist, 10)});
                MPTAMD(list + found) = row;
                ++found;
            }
            if (found == 0)
                return fail({"   Error during processing of AMATRIX  record",
                             "    - Material reference number :" + ed::I(MEXMAT(m), 10),
                             "    - Not valid MATRTYP         :" + ed::I(typ, 10),
                             "      or        MATRREF         :" + ed::I(ref, 10)});
            if (typ == 1 && found > std::lround(nodes * (nodes + 1) / 2.0))
                return fail({"   Error during processing of AMDSTIFF data",
                             "    - Reference number          : " + ed::I(ref, 10),
                             "    - No. super element nodes   :" + ed::I(nodes, 10),
                             "      Too many AMDSTIFF cards   :" + ed::I(found, 10)});
            list += found;
        }
        // One past the last entry, so the last part's length follows from a difference like the
        // others.
        mp[3 + parts] = static_cast<double>(list);
    }
    // Faults counted by the cursor become the error flag only here, after the whole input has been
    // gone through.
    if (e != 0) IERR = -1;
}

} // namespace zerin
