/*
 * Turns the element connectivity of a shell model into numbered edge lines and, from those, finds
 * the neighbour of certain weld-line elements. Edge_MkEdgeTab numbers the lines into scratch,
 * copies them to an array of exact length, counts the elements per line and then lists them; the
 * later lengths come from the earlier counts, which fixes the order. MOD_4030 runs it first, reads
 * NLIN and MXELLI back from MSTRU and passes the arrays to MOD_4032. LineIndex serves both passes
 * with a hash of the unordered node pair.
 */
#include "elements/joint/edge_tables.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "elements/joint/joint_value_keys.hpp"
#include "input/input_value_keys.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

constexpr const char* kEdgeArrays[] = {"MPMEDC", "MEDC", "MLINP", "MNELED", "MELED"};

bool booked(std::int32_t* IW, const char* NAME) {
    return ar_info(IW, NAME).pos > 0;
}

// Address of the named integer array for the routines that index it themselves (its booked length
// the extent), or nullptr after the look-up's own lines. The tables are booked one after another
// while the earlier ones are read, so every use looks its array up again after a booking.
std::int32_t* find_ints(std::int32_t* IW, const char* NAME, int LPU, int& IERR) {
    if (booked(IW, NAME)) return view_head(ar_ref<std::int32_t>(IW, nullptr, NAME), ar_len(IW, NAME));
    int e = 0; // the look-up only writes its lines: the array is known to be missing
    ARGTIP(IW, NAME, LPU, e);
    IERR = -1;
    return nullptr;
}

// Does nothing once IERR is nonzero, so a run of bookings needs one test at its end. The length is
// checked in 64 bits before it is narrowed, because a product of counts can exceed an int.
void book(std::int32_t* IW, const char* NAME, std::int64_t LEN, int LPU, int& IERR) {
    if (IERR != 0) return;
    if (LEN < 0 || LEN > 0x7fffffff) {
        IERR = -1;
        return;
    }
    int pos = 0;
    ARBOOK(IW, NAME, pos, static_cast<int>(LEN), "SCRA", "IN", LPU, IERR);
}

} // namespace

// The smaller node goes in the low half and the larger in the high half, so (7, 3) and (3, 7) both
// give 7 * 2^32 + 3.
std::uint64_t LineIndex::key(int A, int B) {
    const auto lo = static_cast<std::uint32_t>(std::min(A, B)),
               hi = static_cast<std::uint32_t>(std::max(A, B));
    return (std::uint64_t{hi} << 32) | lo;
}

int LineIndex::find(int A, int B, const std::int32_t* LINES) const {
    const auto at = lines_.find(key(A, B));
    if (at == lines_.end()) return 0;
    const int i = at->second;
    return LINES[2 * (i - 1)] == A ? i : -i;
}

// J runs from 1 to the element's node count; for the last edge J < n fails and the second node
// wraps to the first, so edge 4 of a quadrilateral joins nodes 4 and 1.
void ElmEdgeNodes(int IEL, int J, const std::int32_t* MNPC, const std::int32_t* MPMNPC, int& A, int& B) {
    const int n = LENPTR(IEL, MPMNPC);
    const std::int32_t* nodes = MNPC + MPMNPC[IEL - 1] - 1;
    A = nodes[J - 1];
    B = nodes[J < n ? J : 0];
}

int EdgeLinFind(int A, int B, const std::int32_t* LINES, int NLIN) {
    // With equal sums one node comparison is enough: if p = A, q must be B. For the pair (3, 8) a
    // line (4, 7) passes the sum but matches neither node.
    const int sum = A + B;
    for (int i = 1; i <= NLIN; ++i) {
        const int p = LINES[2 * (i - 1)], q = LINES[2 * i - 1];
        if (p + q != sum) continue;
        if (p == A) return i;
        if (p == B) return -i;
    }
    return 0;
}

int LinFind(const int* NODES, const std::int32_t* MLINP, int NLIN, int, int&) {
    return EdgeLinFind(NODES[0], NODES[1], MLINP, NLIN);
}

// The lines are found in one pass; the search of each edge among the lines found so far goes
// through a hash of the node pair, so a model of 10^5 shells is not 10^10 comparisons.
void Edge_MkLines(int NEL, const std::int32_t* MNPC, const std::int32_t* MPMNPC, int& NLIN,
                  std::int32_t* MEDC, std::int32_t* MPMEDC, std::int32_t* LINES) {
    // MPMEDC holds one-based starts. Elements with other than three or four nodes get an empty
    // range, so the pointers stay defined for every element.
    MPMEDC[0] = 1;
    NLIN = 0;
    LineIndex index;
    for (int e = 1; e <= NEL; ++e) {
        MPMEDC[e] = MPMEDC[e - 1];
        const int n = LENPTR(e, MPMNPC);
        if (n != 3 && n != 4) continue;
        for (int j = 1; j <= n; ++j) {
            int a = 0, b = 0;
            ElmEdgeNodes(e, j, MNPC, MPMNPC, a, b);
            int i = index.find(a, b, LINES);
            if (i == 0) {
                ++NLIN;
                LINES[2 * (NLIN - 1)] = a;
                LINES[2 * NLIN - 1] = b;
                index.add(a, b, NLIN);
                i = NLIN;
            }
            ++MPMEDC[e];
            MEDC[MPMEDC[e - 1] + j - 2] = i;
        }
    }
}

// The sign is dropped because edges running either way lie on the same line. The result is the
// column height MELED needs in MKELLI; without lines it is 0.
int GtMxElLi(const std::int32_t* MEDC, const std::int32_t* MPMEDC, int NEL, int NLIN, std::int32_t* COUNT,
             int) {
    std::fill(COUNT, COUNT + NLIN, 0);
    for (int k = 1; k < MPMEDC[NEL]; ++k) ++COUNT[std::abs(MEDC[k - 1]) - 1];
    return NLIN > 0 ? *std::max_element(COUNT, COUNT + NLIN) : 0;
}

// MNELED doubles as the fill counter of each MELED column. MXELLI must be at least the maximum
// from GtMxElLi, or a column would run into the next. Elements stand in ascending order, unused
// places stay 0.
void MKELLI(const std::int32_t* MEDC, const std::int32_t* MPMEDC, int NEL, int NLIN, int MXELLI,
            std::int32_t* MNELED, std::int32_t* MELED, int, int&) {
    std::fill(MNELED, MNELED + NLIN, 0);
    std::fill(MELED, MELED + std::int64_t{MXELLI} * NLIN, 0);
    for (int e = 1; e <= NEL; ++e)
        for (int k = MPMEDC[e - 1]; k < MPMEDC[e]; ++k) {
            const int L = std::abs(MEDC[k - 1]);
            const int c = ++MNELED[L - 1];
            MELED[std::int64_t{MXELLI} * (L - 1) + c - 1] = e;
        }
}

void Edge_MkEdgeTab(std::int32_t* IW, double*, int LPU, int& IERR) {
    int e = 0;
    auto fail = [&] {
        unit_write(LPU, " * ERROR   IN ROUTINE Edge_MkEdgeTab *");
        --IERR;
    };
    for (const char* name : kEdgeArrays)
        if (booked(IW, name)) ARFREE(IW, name, "NOCLEAN", LPU, e);
    std::int32_t* mstru = find_ints(IW, "MSTRU", LPU, e);
    if (e != 0) return fail();
    const int nel = GTSTRU(mstru, key::NEL, LPU, e), nwmnpc = GTSTRU(mstru, key::NWMNPC, LPU, e);
    book(IW, "MPMEDC", nel + 1LL, LPU, e);
    book(IW, "MEDC", nwmnpc, LPU, e);
    // Worst case of the numbering: four edges per element, none shared, two nodes each.
    book(IW, "MSCRA", 8LL * nel, LPU, e);
    const std::int32_t* mnpc = find_ints(IW, "MNPC", LPU, e);
    const std::int32_t* mpmnpc = find_ints(IW, "MPMNPC", LPU, e);
    if (e != 0) return fail();
    int nlin = 0;
    Edge_MkLines(nel, mnpc, mpmnpc, nlin, find_ints(IW, "MEDC", LPU, e), find_ints(IW, "MPMEDC", LPU, e),
                 find_ints(IW, "MSCRA", LPU, e));
    book(IW, "MLINP", 2LL * nlin, LPU, e);
    if (e != 0) return fail();
    const std::int32_t* lines = find_ints(IW, "MSCRA", LPU, e);
    std::copy(lines, lines + 2LL * nlin, find_ints(IW, "MLINP", LPU, e));
    ARFREE(IW, "MSCRA", "CLEAN", LPU, e);
    book(IW, "MSCRA", nlin, LPU, e);
    if (e != 0) return fail();
    const int mxelli = GtMxElLi(find_ints(IW, "MEDC", LPU, e), find_ints(IW, "MPMEDC", LPU, e), nel, nlin,
                                find_ints(IW, "MSCRA", LPU, e), LPU);
    ARFREE(IW, "MSCRA", "CLEAN", LPU, e);
    book(IW, "MELED", std::int64_t{nlin} * mxelli, LPU, e);
    book(IW, "MNELED", nlin, LPU, e);
    if (e != 0) return fail();
    MKELLI(find_ints(IW, "MEDC", LPU, e), find_ints(IW, "MPMEDC", LPU, e), nel, nlin, mxelli,
           find_ints(IW, "MNELED", LPU, e), find_ints(IW, "MELED", LPU, e), LPU, e);
    // NLIN and MXELLI are stored only after the tables are filled, so an earlier failure leaves
    // the previous values in MSTRU.
    mstru = find_ints(IW, "MSTRU", LPU, e);
    if (e == 0) PTSTRU(mstru, key::NLIN, nlin, LPU, e);
    if (e == 0) PTSTRU(mstru, key::MXELLI, mxelli, LPU, e);
    if (e != 0) return fail();
}

void MOD_4032(int NEL, const std::int32_t* MLINP, int NLIN, const std::int32_t* MEDC,
              const std::int32_t* MPMEDC, const std::int32_t* MELED, int MXWLDLIN,
              const std::int32_t* MWELDLIN, const std::int32_t* MNELED, const std::int32_t* MELWELD,
              std::int32_t* MWLELM, std::int32_t* MPMWLELM, int NWMWLELM, int MXELLI, int LPU, int& IERR) {
    LineIndex index;
    for (int i = 1; i <= NLIN; ++i) index.add(MLINP[2 * (i - 1)], MLINP[2 * i - 1], i);
    MPMWLELM[0] = 1;
    for (int e = 1; e <= NEL; ++e) {
        int k = 0;
        const int w = MELWELD[e - 1];
        // a weld-line element has three or four edges, its weld line the first of them
        if (w > 0 && MPMEDC[e] - MPMEDC[e - 1] >= 3) {
            const std::int32_t* pair = MWELDLIN + std::int64_t{MXWLDLIN} * (w - 1);
            const int L = std::abs(index.find(pair[0], pair[1], MLINP));
            if (L > 0 && MNELED[L - 1] >= 3) {
                // MPMEDC is one-based, so this offset is the third entry of e, which the test for
                // at least three edges guarantees. In a quadrilateral it is the edge opposite the
                // weld edge.
                const int L3 = std::abs(MEDC[MPMEDC[e - 1] + 1]);
                if (MNELED[L3 - 1] == 2) {
                    // The pointer is the next free place, so with NWMWLELM = 5 the fifth entry is
                    // still written and the sixth stops the run before it lands outside the array.
                    if (MPMWLELM[e - 1] > NWMWLELM) {
                        IERR = -1;
                        return;
                    }
                    const std::int32_t* on = MELED + std::int64_t{MXELLI} * (L3 - 1);
                    MWLELM[MPMWLELM[e - 1] - 1] = on[0] == e ? on[1] : on[0];
                    k = 1;
                }
            }
        }
        MPMWLELM[e] = MPMWLELM[e - 1] + k;
    }
    (void)LPU;
}

void MOD_4030(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    auto fail = [&] {
        std::int32_t unit[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        TRCSTR(unit, -1, "*** ERROR IN MOD_4030 ***", "Store");
        IERR = -1;
    };
    int e = 0;
    Edge_MkEdgeTab(IW, RW, LPU, e);
    if (e != 0) return fail();
    std::int32_t* mstru = find_ints(IW, "MSTRU", LPU, e);
    if (e != 0) return fail();
    const int nel = GTSTRU(mstru, key::NEL, LPU, e), nlin = GTSTRU(mstru, key::NLIN, LPU, e);
    const int mxelli = GTSTRU(mstru, key::MXELLI, LPU, e), mxwld = GTSTRU(mstru, key::MXWLDLIN, LPU, e);
    const int nwmwlelm = GTSTRU(mstru, key::NWMWLELM, LPU, e);
    // No array is booked from here on, so these addresses hold through MOD_4032. The weld-line
    // arrays must exist before the call.
    const std::int32_t* mlinp = find_ints(IW, "MLINP", LPU, e);
    const std::int32_t* medc = find_ints(IW, "MEDC", LPU, e);
    const std::int32_t* mpmedc = find_ints(IW, "MPMEDC", LPU, e);
    const std::int32_t* meled = find_ints(IW, "MELED", LPU, e);
    const std::int32_t* mneled = find_ints(IW, "MNELED", LPU, e);
    const std::int32_t* mweldlin = find_ints(IW, "MWELDLIN", LPU, e);
    const std::int32_t* melweld = find_ints(IW, "MELWELD", LPU, e);
    std::int32_t* mwlelm = find_ints(IW, "MWLELM", LPU, e);
    std::int32_t* mpmwlelm = find_ints(IW, "MPMWLELM", LPU, e);
    if (e != 0) return fail();
    MOD_4032(nel, mlinp, nlin, medc, mpmedc, meled, mxwld, mweldlin, mneled, melweld, mwlelm, mpmwlelm,
             nwmwlelm, mxelli, LPU, e);
    if (e != 0) return fail();
}

} // namespace zerin
