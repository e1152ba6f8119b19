/*
 * Spreads element results over tables with one column per result channel and one row per element
 * node, and reads single values back. Sto_ElRes decodes an element's result record into the
 * leading shell columns of TELRES and puts utilisation words into RELPA. Sto_NpRes then averages
 * those columns at the nodes and Sto_IpRes copies the RELPA words to the integration-point rows,
 * so both need Sto_ElRes to have run first. The remaining Sto_Eres routines fill column families
 * located through MPERES, marking elements without such data with kNoResult.
 */
#include "analysis/result_channels.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

// TELRES(row, col), both 1-based.
double& cell(double* T, int NWMNPC, int ROW, int COL) {
    // Columns are stored one after another, NWMNPC words each; the 64-bit product keeps large
    // tables from overflowing int.
    return T[static_cast<std::int64_t>(COL - 1) * NWMNPC + (ROW - 1)];
}

// Rows of element e: MPMNPC(e) .. MPMNPC(e+1) - 1.
int first_row(const int* MPMNPC, int e) {
    return MPMNPC[e - 1];
}
int node_count(const int* MPMNPC, int e) {
    return MPMNPC[e] - MPMNPC[e - 1];
}

// Fills the columns of family FAM (at most MAXCH channels) with VALUE(e, i) in every row of e.
void fill_family(int NEL, const int* MPMNPC, double* TELRES, const int* MPERES, int NWMNPC, int FAM,
                 int MAXCH, const std::function<double(int, int)>& VALUE) {
    // MPERES holds the first column of each family, so the difference to the next entry is the
    // number of channels booked. An empty family gives zero and nothing is written; columns past
    // MAXCH are left untouched.
    const int nch = std::min(MPERES[FAM] - MPERES[FAM - 1], MAXCH);
    for (int i = 1; i <= nch; ++i) {
        const int col = MPERES[FAM - 1] + i - 1;
        for (int e = 1; e <= NEL; ++e) {
            // Evaluated once per element and channel, then repeated in each of the element's rows,
            // so the value cannot differ between nodes.
            const double v = VALUE(e, i);
            for (int r = first_row(MPMNPC, e); r < first_row(MPMNPC, e + 1); ++r)
                cell(TELRES, NWMNPC, r, col) = v;
        }
    }
}

// Word WORD (1-based) of the NW-word record of element e, or kNoResult beyond the record.
double word_of(const double* A, int NW, int e, int WORD) {
    if (WORD < 1 || WORD > NW) return kNoResult;
    return A[static_cast<std::int64_t>(e - 1) * NW + WORD - 1];
}

// Damper and controlled-spring rule: words 20.. when word 1 rounds to a positive number.
void spring_words(int NEL, const int* MPMNPC, const double* SRC, int NW, double* TELRES, const int* MPERES,
                  int NWMNPC, int FAM) {
    // Channels 1 to 18 map to words 20 to 37; where the record is shorter than that, word_of turns
    // the tail into kNoResult.
    fill_family(NEL, MPMNPC, TELRES, MPERES, NWMNPC, FAM, 18, [&](int e, int i) {
        if (NW < 1 || nint_code(SRC[static_cast<std::int64_t>(e - 1) * NW]) < 1) return kNoResult;
        return word_of(SRC, NW, e, 19 + i);
    });
}

} // namespace

// The record starts with the number of items and the item length; each item is a code followed by
// nv values, either one for the whole element or one per node. A record without values returns
// with IERR 0 and leaves both tables as they were.
void Sto_ElRes(int IEL, const double* REC, const int* MELTYP, const int* MPMNPC, double* RELPA, int MXELRE,
               double* TELRES, const int* MELRES, int NWMNPC, int NERESSHL, int LPU, int& IERR) {
    IERR = 0;
    const int m = nint_code(REC[0]);
    const int len = nint_code(REC[1]);
    const int nv = len - 1;
    if (nv < 1) return;
    const int nn = node_count(MPMNPC, IEL);
    const int row0 = first_row(MPMNPC, IEL);
    const double* item1 = REC + 2;
    // Value k (1-based) of an item: its single value, or the value of node k.
    auto value = [&](const double* item, int k) { return nv == 1 ? item[1] : item[k]; };

    // -- utilisation words --
    // Without an item of code 1 the utilisation is 0 (neutral): the words would otherwise keep
    // whatever an earlier element left in them.
    std::array<double, 4> u{};
    // Only the first item of code 1 counts. The words hold the value minus one, so 0.8 is kept as
    // -0.2; a single value fills all four words, while nodes without a value stay at 0.
    for (int i = 0; i < m; ++i) {
        const double* item = item1 + static_cast<std::int64_t>(i) * len;
        if (nint_code(item[0]) != 1) continue;
        for (int k = 1; k <= std::min(4, nv == 1 ? 4 : std::min(nn, nv)); ++k)
            u[k - 1] = value(item, k) - 1.0;
        break;
    }
    double* relpa = RELPA + static_cast<std::int64_t>(IEL - 1) * MXELRE;
    const int type = MELTYP[IEL - 1];
    relpa[0] = 1.0;
    // The node values are written twice in succession: words 8-11 and 12-15 for four nodes, words
    // 8-10 and 11-13 for three. Sto_IpRes reads from word 8 onwards.
    if (type == kQuadShellType) {
        for (int k = 0; k < 4; ++k) relpa[7 + k] = relpa[11 + k] = u[k];
    } else if (type == kTriShellType) {
        for (int k = 0; k < 3; ++k) relpa[7 + k] = relpa[10 + k] = u[k];
    }

    // -- channels --
    for (int i = 0; i < m; ++i) {
        const double* item = item1 + static_cast<std::int64_t>(i) * len;
        const int col = LOCINT(nint_code(item[0]), MELRES, NERESSHL);
        if (col < 1) continue; // a code without a channel is not kept
        if (col > NERESSHL) {
            error_in_at_margin(LPU, "Sto_ElRes");
            IERR = -1;
            return;
        }
        // When the item has fewer values than the element has nodes, the rows of the remaining
        // nodes keep their earlier contents.
        const int nk = nv == 1 ? nn : std::min(nn, nv);
        for (int k = 1; k <= nk; ++k) cell(TELRES, NWMNPC, row0 + k - 1, col) = value(item, k);
    }
}

// Mean of one channel at node N over the NELN elements listed for it. A fault lowers IERR by one
// and returns 0, so a caller looping over nodes can go on and still see the failure.
double AVRGN2(int N, const int* MNPC, const int* MPMNPC, const double* COLUMN, const int* MELNP, int NELN,
              int LPU, int& IERR) {
    auto fault = [&] {
        unit_write(LPU, " *** ERROR   IN ROUTINE AVRGN2 ***");
        --IERR;
        return 0.0;
    };
    if (N < 1) return fault();
    double sum = 0.0, count = 0.0;
    for (int j = 0; j < NELN; ++j) {
        const int e = MELNP[j];
        // Elements with one or two nodes have no part in the average.
        if (node_count(MPMNPC, e) <= 2) continue;
        const int k = LOCPTR(e, N, MNPC, MPMNPC);
        if (k < 1) return fault();
        // COLUMN is zero-based while both the first row and k count from 1: first row 5 and k = 3
        // mean row 7, index 6.
        const double v = COLUMN[first_row(MPMNPC, e) + k - 2];
        // Zero entries are left out of the count as well as the sum: 2, 0 and 4 average to 3, not
        // 2. If nothing remains, the result is 0.
        if (std::fabs(v) < 1e-20) continue;
        sum += v;
        count += 1.0;
    }
    return count > 1e-20 ? sum / count : 0.0;
}

// IERR ends as minus the number of node and channel pairs that failed; their entries are set to 0
// and the loop continues.
void Sto_NpRes(int NNP, const int* MNPC, const int* MPMNPC, const double* TELRES, const int* MELNP,
               const int* MNELNP, int MXELNP, int NWMNPC, double* TNPRES, int NERESSHL, int LPU, int& IERR) {
    IERR = 0;
    for (int c = 1; c <= NERESSHL; ++c) {
        const double* column = TELRES + static_cast<std::int64_t>(c - 1) * NWMNPC;
        for (int n = 1; n <= NNP; ++n)
            TNPRES[static_cast<std::int64_t>(c - 1) * NNP + n - 1] =
                AVRGN2(n, MNPC, MPMNPC, column, MELNP + static_cast<std::int64_t>(n - 1) * MXELNP,
                       MNELNP[n - 1], LPU, IERR);
    }
}

void Sto_IpRes(int NEL, const int*, const int* MPMNPC, const double* RELPA, int MXELRE, double* TIPRES,
               const int* MPTIPRES, int NWTIPRES, int NIPRES, int LPU, int& IERR) {
    (void)MPMNPC;
    IERR = 0;
    // The last word read is 7 + NIPRES; a larger count would run into the next element's words.
    if (NIPRES > 0 && 7 + NIPRES > MXELRE) {
        // The element words hold fewer integration-point values than there are channels.
        error_in_at_margin(LPU, "Sto_IpRes");
        IERR = -1;
        return;
    }
    for (int c = 1; c <= NIPRES; ++c)
        for (int e = 1; e <= NEL; ++e) {
            // Channel c takes word 7 + c, and all integration-point rows of the element receive
            // that same value.
            const double v = RELPA[static_cast<std::int64_t>(e - 1) * MXELRE + 7 + c - 1];
            for (int j = MPTIPRES[e - 1]; j < MPTIPRES[e]; ++j)
                TIPRES[static_cast<std::int64_t>(c - 1) * NWTIPRES + j - 1] = v;
        }
}

void Sto_EresWin(int NEL, const int* MELTYP, const int* MPMNPC, const int* MEL2BLAD, const int* MPTBLADE,
                 const double* TBLADE, double* TELRES, const int* MPERES, int NWMNPC) {
    // Blade words of the 36 channels, in channel order.
    static constexpr std::array<int, 36> kWord = {4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                                  16, 17, 18, 19, 20, 21, 40, 41, 42, 43, 44, 45,
                                                  46, 51, 52, 53, 54, 55, 56, 57, 58, 62, 63, 64};
    fill_family(NEL, MPMNPC, TELRES, MPERES, NWMNPC, kFamBlade, 36, [&](int e, int i) {
        if (MELTYP[e - 1] != kBeamType || MEL2BLAD[e - 1] < 1) return kNoResult;
        // Both the blade number and the record start count from 1, hence the -2: a record starting
        // at 101 gives word 4 at index 103.
        return TBLADE[MPTBLADE[MEL2BLAD[e - 1] - 1] + kWord[i - 1] - 2];
    });
}

void Sto_EresDmp(int NEL, const int*, const int* MPMNPC, const double* SPRDMP, int MXSPRDMP, double* TELRES,
                 const int* MPERES, int NWMNPC) {
    spring_words(NEL, MPMNPC, SPRDMP, MXSPRDMP, TELRES, MPERES, NWMNPC, kFamDamper);
}

void Sto_EresCtr(int NEL, const int*, const int* MPMNPC, const double* SPRFRC, int MXSPRFRC, double* TELRES,
                 const int* MPERES, int NWMNPC) {
    spring_words(NEL, MPMNPC, SPRFRC, MXSPRFRC, TELRES, MPERES, NWMNPC, kFamCtrlSpring);
}

void Sto_EresIce(int NEL, const int*, const int* MPMNPC, const double* ELICEHIT, int MXELICE, double* TELRES,
                 const int* MPERES, int NWMNPC) {
    // Channel 4 takes word 16, out of numerical order; channels 8 to 10 have no source word and
    // get kNoResult.
    static constexpr std::array<int, 7> kWord = {5, 6, 7, 16, 13, 14, 15};
    fill_family(NEL, MPMNPC, TELRES, MPERES, NWMNPC, kFamIce, 10, [&](int e, int i) {
        return i <= 7 ? word_of(ELICEHIT, MXELICE, e, kWord[i - 1]) : kNoResult;
    });
}

// Fills only the first column of its family, and does so row by row because the two end nodes
// carry different values, which fill_family cannot express. Further nodes and other element types
// get kNoResult.
void Sto_EresDent(int NEL, const int* MELTYP, const int* MPMNPC, const double* TDENT, int MXDNPR,
                  double* TELRES, const int* MPERES, int NWMNPC) {
    const int col = MPERES[kFamDent - 1];
    if (MPERES[kFamDent] - col < 1) return;
    for (int e = 1; e <= NEL; ++e) {
        const int r0 = first_row(MPMNPC, e), nn = node_count(MPMNPC, e);
        for (int k = 1; k <= nn; ++k)
            cell(TELRES, NWMNPC, r0 + k - 1, col) =
                MELTYP[e - 1] == kBeamType && k <= 2 ? word_of(TDENT, MXDNPR, e, k) : kNoResult;
    }
}

// Looks up one table value by external element number, local node K and column IC. IERR is set
// only on failure, so the caller must clear it beforehand and test it afterwards, as the 0
// returned on failure can also be a genuine result.
double GTERES(int IEXT, int& K, int IC, const int* MELEX, const int* MPMNPC, const double* TELRES, int NCOL,
              int NEL, int NWMNPC, int LPU, int& IERR) {
    auto fault = [&](std::string_view l1, int v1, std::string_view l2, int v2) {
        error_in_at_margin(LPU, "GTERES");
        unit_write(LPU, std::string(l1) + ed::I(v1, 10));
        if (!l2.empty()) unit_write(LPU, std::string(l2) + ed::I(v2, 10));
        IERR = -1;
        return 0.0;
    };
    if (IC < 1 || IC > NCOL)
        return fault("  Illegal column in TELRES     : ", IC, "  Max number of columns        : ", NCOL);
    // K is passed by reference, so a caller giving 0 or less gets it back as 1, the element's
    // first node.
    K = std::max(K, 1);
    const int e = LOCINT(IEXT, MELEX, NEL);
    if (e < 1) return fault("  Illegal external elem number : ", IEXT, "", 0);
    const int nn = node_count(MPMNPC, e);
    if (K > nn) return fault("  Local node no exceeds total  : ", K, "  Total number of element nodes: ", nn);
    return TELRES[static_cast<std::int64_t>(IC - 1) * NWMNPC + first_row(MPMNPC, e) + K - 2];
}

} // namespace zerin
