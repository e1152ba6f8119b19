/*
 * Replaces the input load cases by their factored combinations. CMBLOA reads each COMBLOAD record
 * into IREC and FAC, and CMBLO1 sums the listed cases into one slice of the separate COMB tables.
 * The input tables must stay whole until the last record is done, since a later record may use the
 * same cases; only then are they cleared and overwritten. IREC holds the combination's number, the
 * pair count and, from index 2, the positions of the cases, with each factor at the same index in
 * FAC.
 */
#include "model/load_combinations.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/control_blocks.hpp"
#include "common/lists.hpp"
#include "input/record_cursor.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

// Slice K is cleared before the sum, so COMB must not share storage with IN. Loads of 10 and 4
// with factors 1.2 and 1.5 give 12 + 6 = 18.
void CMBLO1(int NLDCS, const std::int32_t* MEXLOA, const std::int32_t* IREC, const double* FAC,
            const LoadCaseSlices& IN, const LoadCaseSlices& COMB, std::int32_t* MEXC, int K, int NNP, int NEL,
            int LPU, int& IERR) {
    // The body reads the fields under their own short names.
    const double *CLO = IN.CLO, *DLO = IN.DLO, *SLO = IN.SLO, *GLO = IN.GLO;
    const std::int32_t* MLOTYP = IN.MLOTYP;
    double *CLOC = COMB.CLO, *DLOC = COMB.DLO, *SLOC = COMB.SLO, *GLOC = COMB.GLO;
    std::int32_t* MLOTYPC = COMB.MLOTYP;
    (void)NLDCS, (void)MEXLOA;
    // One table may serve as both element and surface loads; it must then be summed once only, or
    // its first four words would count double.
    const bool shared = SLO == DLO;
    const std::int64_t rn = 6LL * NNP, re = 6LL * NEL, k0 = K - 1;
    std::fill(CLOC + rn * k0, CLOC + rn * K, 0.0);
    std::fill(DLOC + re * k0, DLOC + re * K, 0.0);
    if (!shared) std::fill(SLOC + re * k0, SLOC + re * K, 0.0);
    std::fill(GLOC + 3 * k0, GLOC + 3 * K, 0.0);
    for (int j = 1; j <= IREC[1]; ++j) {
        const int i = IREC[j + 1];
        const double f = FAC[j + 1];
        // CMBLOA leaves 0 for a case that does not exist or was merged into an earlier pair.
        if (i == 0) continue;
        if (i < 0) {
            unit_write(LPU, "");
            unit_write(LPU, "  *** ERROR IN CMBLO1 ***");
            IERR = -1;
            return;
        }
        const std::int64_t i0 = i - 1;
        for (std::int64_t w = 0; w < rn; ++w) CLOC[rn * k0 + w] += f * CLO[rn * i0 + w];
        if (NEL >= 1)
            for (std::int64_t w = 0; w < re; ++w) DLOC[re * k0 + w] += f * DLO[re * i0 + w];
        for (int e = 0; e < NEL; ++e) {
            const double* s = SLO + re * i0 + 6 * e;
            if (!shared)
                for (int w = 0; w < 4; ++w) SLOC[re * k0 + 6 * e + w] += f * s[w];
            // Load types cannot be summed, so the last case with a noticeable scaled load on the
            // element decides. Cases that leave the element unloaded do not change its type, and
            // with none at all the entry stays as it was.
            if (std::abs(f * s[0]) + std::abs(f * s[1]) + std::abs(f * s[2]) + std::abs(f * s[3]) > 1e-9)
                MLOTYPC[static_cast<std::int64_t>(NEL) * k0 + e] =
                    MLOTYP[static_cast<std::int64_t>(NEL) * i0 + e];
        }
        for (int w = 0; w < 3; ++w) GLOC[3 * k0 + w] += f * GLO[3 * i0 + w];
    }
    MEXC[K - 1] = IREC[0];
}

void CMBLOA(const RecordStore& S, int& NLDCS, std::int32_t* MEXLOA, std::int32_t* IREC, double* FAC, int LREC,
            const LoadCaseSlices& IN, const LoadCaseSlices& COMB, std::int32_t* MEXC, int NNP, int NEL,
            int LPU, int& IERR) {
    // The body reads the fields under their own short names.
    double *CLO = IN.CLO, *DLO = IN.DLO, *SLO = IN.SLO, *GLO = IN.GLO;
    std::int32_t* MLOTYP = IN.MLOTYP;
    double *CLOC = COMB.CLO, *DLOC = COMB.DLO, *SLOC = COMB.SLO, *GLOC = COMB.GLO;
    std::int32_t* MLOTYPC = COMB.MLOTYP;
    const bool shared = SLO == DLO;
    auto error_line = [&]() {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN CMBLOA ***");
        IERR = -1;
    };
    if (record_id("COMBLOAD") <= 0) return error_line();
    auto fail = [&](std::initializer_list<std::string> lines) {
        error_line();
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "   Error during read of *COMBLOAD*  input: ");
        for (const auto& l : lines) unit_write(LPU, l);
    };
    const std::string warn = "  Warning !  Loadcase";
    int k = 0;
    RecordCursor c(S, "COMBLOAD", LPU, IERR);
    while (c.next()) {
        const int n = c.n();
        ++k;
        // The results are copied back over the input slices, so there can be no more combinations
        // than load cases.
        if (k > NLDCS)
            return fail({"   Number of Combinations Exceeds maximum  ",
                         "   Max Comb is Number of loadcases : " + ed::I(NLDCS, 10)});
        std::fill(IREC, IREC + LREC, 0);
        if (n < 3) return fail({"   Too few parameters given      : " + ed::I(n, 10)});
        const int lc = c.integer(1);
        if (lc < 1) return fail({"   Illegal Loadcase ID number : " + ed::I(lc, 10)});
        // Value 1 is the combination's number and pairs follow: 5 values make 2 pairs, with cases
        // at 2 and 4 and factors at 3 and 5. A last value without a partner is not read.
        const int pairs = (n - 1) / 2;
        // Pair j uses index j + 1, so the last pair needs pairs + 2 words.
        if (pairs + 2 > LREC) return fail({"   Too many parameters given      : " + ed::I(n, 10)});
        IREC[0] = lc;
        IREC[1] = pairs;
        for (int j = 1; j <= pairs; ++j) {
            const int lcj = c.integer(2 * j);
            const double f = c.real(2 * j + 1);
            if (lcj < 1) return fail({"   Illegal Loadcase ID number : " + ed::I(lcj, 10)});
            const int i = LOCINT(lcj, MEXLOA, NLDCS);
            IREC[j + 1] = 0;
            FAC[j + 1] = 0.0;
            if (i == 0) {
                // Also on the listing: a mistyped case silently leaves a design combination short.
                unit_write(LUNITS.LTO, warn + ed::I(lcj, 10) + " does not exist");
                unit_write(LPU, warn + ed::I(lcj, 10) + " does not exist");
                continue;
            }
            int earlier = 0;
            for (int q = 1; q < j && earlier == 0; ++q)
                if (IREC[q + 1] == i) earlier = q;
            if (earlier > 0) {
                unit_write(LUNITS.LTO, warn + ed::I(lcj, 10) + " specified more than once ");
                // A repeated case adds its factor to the first mention and its own slot stays 0.
                // Case 1 with 1.2 and again with 0.3 is thus summed once with 1.5.
                FAC[earlier + 1] += f;
                continue;
            }
            IREC[j + 1] = i;
            FAC[j + 1] = f;
        }
        CMBLO1(NLDCS, MEXLOA, IREC, FAC, IN, COMB, MEXC, k, NNP, NEL, LPU, IERR);
        // CMBLO1 does not reset IERR, so a nonzero value from the caller also ends the run here.
        if (IERR != 0) return error_line();
    }
    // -- the combinations replace every input load case --
    const std::int64_t rn = 6LL * NNP, re = 6LL * NEL;
    std::fill(MEXLOA, MEXLOA + NLDCS, 0);
    std::fill(CLO, CLO + rn * NLDCS, 0.0);
    std::fill(DLO, DLO + re * NLDCS, 0.0);
    if (!shared) std::fill(SLO, SLO + re * NLDCS, 0.0);
    std::fill(GLO, GLO + 3LL * NLDCS, 0.0);
    // The clearing above needs the old count and the copies below use the new one. With 5 cases
    // and 2 combinations, load slices 3 to 5 are left zero.
    NLDCS = k;
    std::copy(MEXC, MEXC + k, MEXLOA);
    std::copy(MLOTYPC, MLOTYPC + static_cast<std::int64_t>(NEL) * k, MLOTYP);
    std::copy(CLOC, CLOC + rn * k, CLO);
    std::copy(DLOC, DLOC + re * k, DLO);
    // one element table in both roles: its surface copy holds only four of the six words of each
    // element and would overwrite the beam loads' second-end components
    if (!shared) std::copy(SLOC, SLOC + re * k, SLO);
    std::copy(GLOC, GLOC + 3LL * k, GLO);
}

} // namespace zerin
