#include "records/dynamic_results.hpp"

#include <cmath>
#include <initializer_list>
#include <string>

#include "common/control_blocks.hpp"
#include "common/lists.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"

namespace zerin {
namespace {

constexpr int kBeam = 15;
constexpr int kQuadShell = 24;
constexpr int kTriShell = 25;

// The channel list being filled: every append checks the booking first.
struct Channels {
    int booked, nwords;
    std::int32_t* mp;
    std::int32_t* words;
    int& count;
    int LPU;
    int& IERR;

    bool add(std::initializer_list<std::int32_t> W) {
        const std::int64_t at = mp[count];
        if (count >= booked || at - 1 + static_cast<std::int64_t>(W.size()) > nwords) {
            error_in(LPU, "ProDynRes2");
            IERR = -1;
            return false;
        }
        std::int64_t k = at - 1;
        for (std::int32_t w : W) words[k++] = w;
        mp[++count] = static_cast<std::int32_t>(k + 1);
        return true;
    }
};

void fail(int LPU, std::string_view KEYWORD, std::initializer_list<std::string> DETAILS, int& IERR) {
    error_in(LPU, "ProDynRes2");
    read_error(LPU, KEYWORD, DETAILS);
    IERR = -1;
}

int round_down(int F) {
    for (int step : {1000, 100, 10})
        if (F > step) return F / step * step;
    return F;
}

} // namespace

int CNTSTP(const double* CTRLOA, int NROW) {
    int steps = 0;
    for (int b = 0; b < NROW; ++b) {
        const double T = CTRLOA[10LL * b];
        if (!(T >= 1e-20)) break;
        const double D = CTRLOA[10LL * b + 1];
        if (D < 1e-35) {
            unit_write(LUNITS.LTO, " *** Too Small time Increment: " + ed::E(D, 14, 6, 0, 1));
            throw RunAbort(1, "too small time increment");
        }
        steps += static_cast<int>(std::lround(T / D));
    }
    return steps;
}

int DynRes_Pack(std::int64_t W, int NGE, int MXGEPR, int NDYNRES) {
    const std::int64_t F = 8 * (W - 4LL * NGE * MXGEPR) / 10 / (NDYNRES + 1);
    if (F < 1) return static_cast<int>(std::max<std::int64_t>(F, 0));
    return round_down(static_cast<int>(std::min<std::int64_t>(F, 2000000000)));
}

void DynRes_Read(const RecordStore& S, int NNP, const std::int32_t* MNPEX, int NEL, const std::int32_t* MELEX,
                 const std::int32_t* MELTYP, int NBOOKED, int NWMDYNR, std::int32_t* MPDYNR,
                 std::int32_t* MDYNR, int& COUNT, int& NODYNVIZ, const ModelPhaseServices& SERVICES, int LPU,
                 int& IERR) {
    const int start = IERR;
    COUNT = 0;
    NODYNVIZ = 0;
    MPDYNR[0] = 1;
    Channels ch{NBOOKED, NWMDYNR, MPDYNR, MDYNR, COUNT, LPU, IERR};
    auto too_few = [&](std::string_view KW, int n) {
        fail(LPU, KW, {value_line("   Too few parameters given      : ", n)}, IERR);
    };
    // internal number of EXT in MEX, or 0 after the fault's lines
    auto find = [&](std::string_view KW, int EXT, const std::int32_t* MEX, int N) {
        if (EXT < 1) return fail(LPU, KW, {value_line("   Illegal       ID number : ", EXT)}, IERR), 0;
        const int k = find_external(EXT, MEX, N);
        if (k < 1) fail(LPU, KW, {value_line("   Nonexisiting       ID number : ", EXT)}, IERR);
        return k;
    };
    auto illegal = [&](std::string_view KW, std::string_view TEXT, int V) {
        fail(LPU, KW, {value_line(TEXT, V)}, IERR);
    };
    constexpr std::string_view kType = "   Illegal Type                : ";
    constexpr std::string_view kDof = "   Illegal Degree of Freedom   : ";
    {
        RecordCursor c(S, "DYNRES_N", LPU, IERR);
        while (c.next()) {
            const int n = c.n();
            if (n < 3) return too_few("DYNRES_N", n);
            const int J = c.integer(1), ext = c.integer(2), dof = c.integer(3);
            const int ext2 = c.integer(4), v5 = c.integer(5);
            if (IERR != start) return;
            const int node = find("DYNRES_N", ext, MNPEX, NNP);
            if (node < 1) return;
            if (J < 1 || J > 4) return illegal("DYNRES_N", kType, J);
            if (dof < 1 || dof > 6) return illegal("DYNRES_N", kDof, dof);
            if (J != 4) {
                if (!ch.add({1, J, ext, node, dof})) return;
                continue;
            }
            if (n < 5) return too_few("DYNRES_N", n);
            const int node2 = find("DYNRES_N", ext2, MNPEX, NNP);
            if (node2 < 1) return;
            if (!ch.add({1, J, ext, node, dof, ext2, node2, v5})) return;
        }
    }
    {
        RecordCursor c(S, "DYNRES_E", LPU, IERR);
        while (c.next()) {
            const int n = c.n();
            if (n < 4) return too_few("DYNRES_E", n);
            const int J = c.integer(1);
            if (IERR != start) return;
            if (J == 12) {
                ZERIN_SERVICE(SERVICES, DynRes_Mult02)(c, MDYNR, MPDYNR, COUNT, MELEX, NEL, LPU, IERR);
                if (IERR != start) return;
                continue;
            }
            const int ext = c.integer(2), end = c.integer(3), comp = c.integer(4), ref_ext = c.integer(5);
            if (IERR != start) return;
            const int e = find("DYNRES_E", ext, MELEX, NEL);
            if (e < 1) return;
            if (J < 1 || J > 4) return illegal("DYNRES_E", kType, J);
            const int type = MELTYP[e - 1];
            const int ends = type == kQuadShell ? 4 : type == kTriShell ? 3 : 2;
            if (end < 1 || end > ends)
                return fail(LPU, "DYNRES_E",
                            {value_line("   Illegal element End         : ", end),
                             value_line("   Occurs for element          : ", ext)},
                            IERR);
            if (comp < 1 || comp > 6) return illegal("DYNRES_E", kDof, comp);
            if (n < 5) {
                if (!ch.add({2, J, ext, e, end, comp})) return;
                continue;
            }
            const int ref = find_external(ref_ext, MELEX, NEL);
            if (ref < 1) return illegal("DYNRES_E", "   Nonexisiting       ID number : ", ref_ext);
            if (MELTYP[ref - 1] != kBeam)
                return illegal("DYNRES_E", "   Reference element is not a beam : ", ref_ext);
            if (type != kQuadShell && type != kTriShell)
                return fail(LPU, "DYNRES_E",
                            {"   Reference vector available for shell elem only!",
                             value_line("   Occurs for element              : ", ext)},
                            IERR);
            if (!ch.add({2, J, ext, e, end, comp, ref})) return;
        }
    }
    RecordCursor c(S, "DYNRES_G", LPU, IERR);
    while (c.next()) {
        const int n = c.n();
        if (n < 1) return too_few("DYNRES_G", n);
        const int J = c.integer(1);
        if (IERR != start) return;
        if (J == -1) {
            NODYNVIZ = 1;
            continue;
        }
        if (J < 1 || J > 45) return illegal("DYNRES_G", kType, J);
        if (!ch.add({3, J})) return;
    }
}

void ProDynRes4(int NCONNECT, const std::int32_t* MPMJCD, const std::int32_t* MJCD, const std::int32_t* MELEX,
                const std::int32_t* MNPC, const std::int32_t* MPMNPC, int NBOOKED, int NWMDYNR,
                std::int32_t* MPDYNR, std::int32_t* MDYNR, int& COUNT, int LPU, int& IERR) {
    Channels ch{NBOOKED, NWMDYNR, MPDYNR, MDYNR, COUNT, LPU, IERR};
    for (int c = 1; c <= NCONNECT; ++c) {
        const std::int32_t* rec = MJCD + MPMJCD[c - 1] - 1;
        const int node = rec[1], e = rec[2];
        const int end = LOCPTR(e, node, MNPC, MPMNPC);
        for (int comp : {1, 5, 6})
            if (!ch.add({2, 2, MELEX[e - 1], e, end, comp})) return;
    }
}

} // namespace zerin
