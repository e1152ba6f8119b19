#include "results/recalled_indices.hpp"

#include "common/control_blocks.hpp"
#include "workarray/array_access.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace zerin {

namespace {

using I32 = std::int32_t;

// "NAME item K holds V (FROM to TO)": what a damaged array holds where it was read.
std::string holds(const char* NAME, std::int64_t K, std::int64_t V, std::int64_t FROM, std::int64_t TO) {
    return std::string(NAME) + " item " + std::to_string(K) + " holds " + std::to_string(V) + " (" +
           std::to_string(FROM) + " to " + std::to_string(TO) + " expected)";
}

// The items 1 .. N of NAME lie in FROM .. TO; an array that is not there, or shorter than N, is
// checked where it is used.
std::string in_range(std::int32_t* IW, double* RW, const char* NAME, std::int64_t N, std::int64_t FROM,
                     std::int64_t TO) {
    const Ref1<const I32> a = ar_opt<const I32>(IW, RW, NAME);
    if (!a) return {};
    const std::int64_t n = std::min(N, ar_len(IW, NAME));
    for (std::int64_t k = 1; k <= n; ++k)
        if (a(k) < FROM || a(k) > TO) return holds(NAME, k, a(k), FROM, TO);
    return {};
}

// A pointer array of N + 1 items into a list of LIST_LEN items: item k is where the k-th part starts,
// item N + 1 one past the end; the pointers start at 1 and never go back. The list's items are then
// read through them.
std::string pointers(std::int32_t* IW, double* RW, const char* NAME, int N, std::int64_t LIST_LEN) {
    const Ref1<const I32> p = ar_opt<const I32>(IW, RW, NAME);
    if (!p || N < 1) return {};
    if (ar_len(IW, NAME) < N + 1LL)
        return std::string(NAME) + " holds " + std::to_string(ar_len(IW, NAME)) + " items (" +
               std::to_string(N + 1LL) + " expected)";
    if (p(1) < 1 || p(1) > LIST_LEN + 1) return holds(NAME, 1, p(1), 1, LIST_LEN + 1);
    for (int k = 2; k <= N + 1; ++k)
        if (p(k) < p(k - 1) || p(k) > LIST_LEN + 1) return holds(NAME, k, p(k), p(k - 1), LIST_LEN + 1);
    return {};
}

} // namespace

std::string recalled_structure_damage(std::int32_t* IW, double* RW) {
    const SizCtl& s = SIZCTL;
    std::string d;
    // -- the elements' nodes and their eccentricities, through the element pointers --
    const std::int64_t nwmnpc = ar_len(IW, "MNPC");
    if (!(d = pointers(IW, RW, "MPMNPC", s.NEL, nwmnpc)).empty()) return d;
    const Ref1<const I32> mpmnpc = ar_opt<const I32>(IW, RW, "MPMNPC");
    if (mpmnpc && s.NEL >= 1) {
        const std::int64_t used = mpmnpc(s.NEL + 1) - 1;
        if (!(d = in_range(IW, RW, "MNPC", used, 1, s.NNP)).empty()) return d;
        // (an eccentricity number of 0 or below: none)
        if (!(d = in_range(IW, RW, "MELECC", used, INT32_MIN, ar_len(IW, "ECC") / 9)).empty()) return d;
    }
    // -- the elements' property numbers --
    if (!(d = in_range(IW, RW, "MELMAT", s.NEL, 0, ar_len(IW, "MATYP"))).empty()) return d;
    if (!(d = in_range(IW, RW, "MELGEO", s.NEL, 0, ar_len(IW, "MGETYP"))).empty()) return d;
    if (!(d = in_range(IW, RW, "MELIMP", s.NEL, 0, s.NIMPG)).empty()) return d;
    // -- per load case lists: wind fields, prescribed displacements; constraint equations --
    if (!(d = pointers(IW, RW, "MPMPWILO", s.NLDCS, ar_len(IW, "MPWILO"))).empty()) return d;
    const Ref1<const I32> mpmpwilo = ar_opt<const I32>(IW, RW, "MPMPWILO");
    if (mpmpwilo && s.NLDCS >= 1) {
        // each entry is the position of a wind field record
        const std::int64_t used = mpmpwilo(s.NLDCS + 1) - 1;
        if (!(d = in_range(IW, RW, "MPWILO", used, 1, ar_len(IW, "WILOPR"))).empty()) return d;
    }
    if (!(d = pointers(IW, RW, "MPMPPD", s.NLDCS, ar_len(IW, "MPPRDI"))).empty()) return d;
    if (!(d = pointers(IW, RW, "MPMCEQ", s.NCEQ, ar_len(IW, "MMCEQ"))).empty()) return d;
    return {};
}

std::string recalled_step_damage(std::int32_t* IW, double* RW) {
    // each element's extra-data block within REXTRA
    const std::int64_t blocks = MAXDIM.MXELRX > 0 ? ar_len(IW, "REXTRA") / MAXDIM.MXELRX : 0;
    return in_range(IW, RW, "MPXTRA", SIZCTL.NEL, 0, blocks);
}

} // namespace zerin
