#include "elements/joint/weld_lines.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

void screen(const std::string& LINE) {
    unit_write(LUNITS.LTO, LINE);
}

// A shell that can carry a weld line or a hot spot: a quadrilateral or triangle of three or four
// corner nodes. The six-node triangle has no straight edges to turn the weld onto, and turning its
// list over corners and midside nodes together would scramble its geometry.
bool flat_shell(const std::int32_t* MELTYP, const std::int32_t* MPMNPC, int E) {
    const int t = MELTYP[E - 1], n = LENPTR(E, MPMNPC);
    return (t == kQuadShellType || t == kTriShellType) && (n == 3 || n == 4);
}
bool shell(const std::int32_t* MELTYP, int E) {
    return MELTYP[E - 1] == kQuadShellType || MELTYP[E - 1] == kTriShellType;
}

// Address of the named array for the routines that index it themselves (its booked length the
// extent), or nullptr after the look-up's own lines.
std::int32_t* weld_ints(std::int32_t* IW, const char* NAME, int LPU, int& IERR) {
    if (ar_info(IW, NAME).pos > 0)
        return view_head(ar_ref<std::int32_t>(IW, nullptr, NAME), ar_len(IW, NAME));
    int e = 0; // the look-up only writes its lines: the array is known to be missing
    ARGTIP(IW, NAME, LPU, e);
    IERR = -1;
    return nullptr;
}

struct WeldArrays {
    int NEL = 0, NWELD = 0, MXWLD = 0;
    std::int32_t *MWELDLIN = nullptr, *MELWELD = nullptr, *MELTYP = nullptr, *MNPC = nullptr;
    std::int32_t *MPMNPC = nullptr, *MELECC = nullptr, *MELEX = nullptr;
};

// Turns element E onto the edge PAIR and moves its eccentricity entries with its nodes.
void turn_element(const WeldArrays& A, int E, const int* PAIR, int LPU, int& IERR) {
    const int n = LENPTR(E, A.MPMNPC);
    std::int32_t* nodes = A.MNPC + A.MPMNPC[E - 1] - 1;
    const std::vector<std::int32_t> before(nodes, nodes + n);
    int e = 0;
    MOD_4021(E, PAIR, A.MNPC, A.MPMNPC, LPU, e);
    std::array<int, kMaxPermNodes> map{};
    if (e == 0 && n > kMaxPermNodes) e = -1;
    if (e == 0) PermIndex(n, before.data(), nodes, map.data(), LPU, e);
    if (e == 0) PermApply(n, A.MELECC + A.MPMNPC[E - 1] - 1, map.data(), LPU, e);
    if (e != 0) IERR = -1;
}

} // namespace

int ElmHasNodes(int IEL, const int* PAIR, const std::int32_t* MNPC, const std::int32_t* MPMNPC) {
    const std::int32_t *first = MNPC + MPMNPC[IEL - 1] - 1, *last = MNPC + MPMNPC[IEL] - 1;
    return std::find(first, last, PAIR[0]) != last && std::find(first, last, PAIR[1]) != last ? 1 : 0;
}

void RotToFirst(int VALUE, std::int32_t* LIST, int N, int, int& IERR) {
    std::int32_t* at = std::find(LIST, LIST + N, VALUE);
    if (at == LIST + N) {
        IERR = -1;
        return;
    }
    std::rotate(LIST, at, LIST + N);
}

void PermIndex(int N, const std::int32_t* OLD, const std::int32_t* NEW, int* MAP, int, int& IERR) {
    for (int i = 0; i < N; ++i) {
        const std::int32_t* at = std::find(NEW, NEW + N, OLD[i]);
        if (at == NEW + N) {
            IERR = -1;
            return;
        }
        MAP[i] = static_cast<int>(at - NEW) + 1;
    }
}

void PermApply(int N, std::int32_t* VALUES, const int* MAP, int, int& IERR) {
    if (N > kMaxPermNodes || N < 0) {
        IERR = -1;
        return;
    }
    std::array<std::int32_t, kMaxPermNodes> moved{};
    for (int i = 0; i < N; ++i) {
        if (MAP[i] < 1 || MAP[i] > N) {
            IERR = -1;
            return;
        }
        moved[static_cast<std::size_t>(MAP[i] - 1)] = VALUES[i];
    }
    std::copy(moved.begin(), moved.begin() + N, VALUES);
}

void MOD_4021(int IEL, const int* PAIR, std::int32_t* MNPC, const std::int32_t* MPMNPC, int LPU, int& IERR) {
    const int n = LENPTR(IEL, MPMNPC);
    std::int32_t* nodes = MNPC + MPMNPC[IEL - 1] - 1;
    const int pa = static_cast<int>(std::find(nodes, nodes + n, PAIR[0]) - nodes) + 1;
    const int pb = static_cast<int>(std::find(nodes, nodes + n, PAIR[1]) - nodes) + 1;
    if (pa > n || pb > n) {
        IERR = -1;
        return;
    }
    // the edge in the element's own direction: b follows a around the element, or a follows b
    const bool forward = pb == pa + 1 || (pa == n && pb == 1);
    const int first = forward ? PAIR[0] : PAIR[1], second = forward ? PAIR[1] : PAIR[0];
    if (nodes[0] == first && n > 1 && nodes[1] == second) return;
    screen(" Rotate element :" + ed::I(IEL, 8));
    int e = 0;
    RotToFirst(first, nodes, n, LPU, e);
    if (e != 0 || n < 2 || nodes[1] != second) IERR = -1; // not neighbours around the element
}

void MOD_4010(std::int32_t* IW, double*, int LPU, int& IERR) {
    auto fail = [&] {
        std::int32_t unit[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        TRCSTR(unit, -1, "*** ERROR IN MOD_4010 ***", "Store");
        IERR = -1;
    };
    int e = 0;
    std::int32_t* mstru = weld_ints(IW, "MSTRU", LPU, e);
    if (e != 0) return fail();
    WeldArrays A;
    A.NEL = GTSTRU(mstru, key::NEL, LPU, e);
    A.NWELD = GTSTRU(mstru, key::nWeldLin, LPU, e);
    A.MXWLD = GTSTRU(mstru, key::MXWLDLIN, LPU, e);
    A.MWELDLIN = weld_ints(IW, "MWELDLIN", LPU, e);
    A.MELWELD = weld_ints(IW, "MELWELD", LPU, e);
    A.MELTYP = weld_ints(IW, "MELTYP", LPU, e);
    A.MNPC = weld_ints(IW, "MNPC", LPU, e);
    A.MPMNPC = weld_ints(IW, "MPMNPC", LPU, e);
    A.MELECC = weld_ints(IW, "MELECC", LPU, e);
    A.MELEX = weld_ints(IW, "MELEX", LPU, e);
    if (e != 0) return fail();
    std::fill(A.MELWELD, A.MELWELD + A.NEL, 0);

    // -- weld lines onto the shells that hold both their nodes --
    bool any = false;
    for (int w = 1; w <= A.NWELD; ++w) {
        const int* pair = A.MWELDLIN + std::int64_t{A.MXWLD} * (w - 1);
        for (int el = 1; el <= A.NEL; ++el) {
            if (!shell(A.MELTYP, el) || ElmHasNodes(el, pair, A.MNPC, A.MPMNPC) == 0) continue;
            if (!flat_shell(A.MELTYP, A.MPMNPC, el)) {
                screen(" *** WARNING!, only 3- and 4-node shells carry WeldLines, skips elem:" +
                       ed::I(A.MELEX[el - 1], 8));
                continue;
            }
            if (A.MELWELD[el - 1] == 0) {
                A.MELWELD[el - 1] = w;
                any = true;
            } else {
                screen(" *** WARNING!, more than one WeldLine connected to elem:" +
                       ed::I(A.MELEX[el - 1], 8) + " . Skips later definitions.");
            }
        }
    }
    if (!any) return;

    // -- each weld-line element turned so that its weld line is its first edge --
    for (int el = 1; el <= A.NEL; ++el) {
        const int w = A.MELWELD[el - 1];
        if (w <= 0) continue;
        turn_element(A, el, A.MWELDLIN + std::int64_t{A.MXWLD} * (w - 1), LPU, e);
        if (e != 0) return fail();
    }

    // -- hot-spot elements beyond the far edge of the quadrilateral weld-line elements --
    for (int j = 1; j <= A.NEL; ++j) {
        if (A.MELWELD[j - 1] <= 0 || A.MELTYP[j - 1] != kQuadShellType) continue;
        const std::int32_t* nodes = A.MNPC + A.MPMNPC[j - 1] - 1;
        const int far[2] = {nodes[2], nodes[3]};
        for (int el = 1; el <= A.NEL; ++el) {
            if (el == j || !shell(A.MELTYP, el) || ElmHasNodes(el, far, A.MNPC, A.MPMNPC) == 0) continue;
            if (!flat_shell(A.MELTYP, A.MPMNPC, el)) {
                screen(" *** WARNING!, only 3- and 4-node shells are HotElems, skips elem:" +
                       ed::I(A.MELEX[el - 1], 8));
                continue;
            }
            if (A.MELWELD[el - 1] != 0) {
                screen(" *** WARNING!, more than one HotElem connected to elem:" + ed::I(A.MELEX[el - 1], 8) +
                       " . Skips later definitions.");
                continue;
            }
            A.MELWELD[el - 1] = -j;
            turn_element(A, el, far, LPU, e);
            if (e != 0) return fail();
        }
    }
}

} // namespace zerin
