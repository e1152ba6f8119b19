#include "submodel/vertex_merge.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/lists.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "submodel/submodel_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

constexpr double kTinyTolerance = 1.0e-20; // below it the thinnest wall is the tolerance

// True when vertices I and J (0-based) lie within TOL: the three coordinate differences first,
// the distance only when all three pass.
bool within(const double* XYZ, std::int64_t I, std::int64_t J, double TOL) {
    const double* a = XYZ + 3 * I;
    const double* b = XYZ + 3 * J;
    const double dx = std::fabs(b[0] - a[0]), dy = std::fabs(b[1] - a[1]), dz = std::fabs(b[2] - a[2]);
    if (!(dx <= TOL && dy <= TOL && dz <= TOL)) return false;
    return std::sqrt(dx * dx + dy * dy + dz * dz) <= TOL;
}

// The argument checks both searches share; false (after the error line) for a bad call, and
// DONE true when there is nothing to do.
bool range_ok(int IFIRST, int ILAST, double TOL, int LPU, int& IERR, bool& DONE) {
    DONE = IFIRST == 0 && ILAST == 0;
    if (DONE) return true;
    if (!(TOL > 0.0) || IFIRST < 1 || ILAST < IFIRST) {
        unit_write(LPU, "*** ERROR IN MKSKIP ***");
        IERR = -1;
        return false;
    }
    return true;
}

// Cell of a grid, by its three integer indices.
struct Cell {
    std::int64_t i, j, k;
    bool operator==(const Cell& o) const { return i == o.i && j == o.j && k == o.k; }
};
struct CellHash {
    std::size_t operator()(const Cell& c) const {
        std::uint64_t h = static_cast<std::uint64_t>(c.i) * 0x9E3779B97F4A7C15ULL;
        h ^= static_cast<std::uint64_t>(c.j) * 0xC2B2AE3D27D4EB4FULL + (h << 6) + (h >> 2);
        h ^= static_cast<std::uint64_t>(c.k) * 0x165667B19E3779F9ULL + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h);
    }
};

// Largest cell index the grid uses; a range whose extent over the tolerance exceeds it is searched
// pairwise (the indices would lose their meaning).
constexpr double kMaxCells = 1.0e15;

} // namespace

void FNDOCC(const std::int32_t* LIST, int N, int VALUE, int& IFIRST, int& IRUN, int& ILAST) {
    IFIRST = IRUN = ILAST = 0;
    for (int k = 1; k <= N; ++k) {
        if (LIST[k - 1] != VALUE) continue;
        if (IFIRST == 0) IFIRST = k;
        ILAST = k;
    }
    if (IFIRST == 0) return;
    // -- the end of the run that starts at IFIRST --
    IRUN = IFIRST;
    while (IRUN < N && LIST[IRUN] == VALUE) ++IRUN;
}

void mkskip_pairwise(const double* XYZ, int IFIRST, int ILAST, double TOL, std::int32_t* MNSKIP, int LPU,
                     int& IERR) {
    bool done = false;
    if (!range_ok(IFIRST, ILAST, TOL, LPU, IERR, done) || done) return;
    std::fill(MNSKIP + IFIRST - 1, MNSKIP + ILAST, 0);
    for (int i = IFIRST; i <= ILAST; ++i)
        for (int j = i + 1; j <= ILAST; ++j)
            if (MNSKIP[j - 1] == 0 && within(XYZ, i - 1, j - 1, TOL)) MNSKIP[j - 1] = i;
}

void MKSKIP(const double* XYZ, int IFIRST, int ILAST, double TOL, std::int32_t* MNSKIP, int LPU, int& IERR) {
    bool done = false;
    if (!range_ok(IFIRST, ILAST, TOL, LPU, IERR, done) || done) return;
    // -- grid of cells a little wider than the tolerance: a pair within it lies in neighbouring
    // cells; vertices with a coordinate that is not finite are in no cell and merge with nothing,
    // as in the pairwise test --
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    auto finite = [&](int v) {
        const double* p = XYZ + 3 * static_cast<std::int64_t>(v - 1);
        return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
    };
    for (int v = IFIRST; v <= ILAST; ++v) {
        if (!finite(v)) continue;
        for (int d = 0; d < 3; ++d) {
            lo[d] = std::min(lo[d], XYZ[3 * static_cast<std::int64_t>(v - 1) + d]);
            hi[d] = std::max(hi[d], XYZ[3 * static_cast<std::int64_t>(v - 1) + d]);
        }
    }
    const double h = TOL * (1.0 + 1.0e-6);
    for (int d = 0; d < 3; ++d)
        if (hi[d] >= lo[d] && (hi[d] - lo[d]) / h > kMaxCells)
            return mkskip_pairwise(XYZ, IFIRST, ILAST, TOL, MNSKIP, LPU, IERR);
    auto cell_of = [&](int v) {
        const double* p = XYZ + 3 * static_cast<std::int64_t>(v - 1);
        return Cell{static_cast<std::int64_t>(std::floor((p[0] - lo[0]) / h)),
                    static_cast<std::int64_t>(std::floor((p[1] - lo[1]) / h)),
                    static_cast<std::int64_t>(std::floor((p[2] - lo[2]) / h))};
    };
    std::unordered_map<Cell, std::vector<int>, CellHash> grid;
    grid.reserve(static_cast<std::size_t>(ILAST - IFIRST + 1));
    // -- vertices in ascending order: each takes the lowest earlier vertex within the tolerance,
    // which is the mark the pairwise search gives --
    for (int j = IFIRST; j <= ILAST; ++j) {
        MNSKIP[j - 1] = 0;
        if (!finite(j)) continue;
        const Cell c = cell_of(j);
        int best = 0;
        for (std::int64_t di = -1; di <= 1; ++di)
            for (std::int64_t dj = -1; dj <= 1; ++dj)
                for (std::int64_t dk = -1; dk <= 1; ++dk) {
                    const auto it = grid.find(Cell{c.i + di, c.j + dj, c.k + dk});
                    if (it == grid.end()) continue;
                    for (int i : it->second) {
                        if (best != 0 && i >= best) break; // each cell list is ascending
                        if (within(XYZ, i - 1, j - 1, TOL)) best = i;
                    }
                }
        MNSKIP[j - 1] = best;
        grid[c].push_back(j);
    }
}

void UPDNPC(std::int32_t* MNPC, const std::int32_t* MPNPC, int NPOLY, int NVERT, const std::int32_t* MNSKIP,
            std::int32_t* MSCRA) {
    if (NPOLY == 0) return;
    int next = 0;
    for (int v = 1; v <= NVERT; ++v)
        if (MNSKIP[v - 1] == 0) MSCRA[v - 1] = ++next;
    // a mark points to a lower vertex, which already has its number
    for (int v = 1; v <= NVERT; ++v)
        if (MNSKIP[v - 1] != 0) MSCRA[v - 1] = MSCRA[MNSKIP[v - 1] - 1];
    for (int k = 1; k < MPNPC[NPOLY]; ++k) MNPC[k - 1] = MSCRA[MNPC[k - 1] - 1];
}

namespace {
template <class T> int compact(T* A, int NW, int NVERT, const std::int32_t* MNSKIP) {
    std::int64_t to = 0;
    int kept = 0;
    for (int v = 1; v <= NVERT; ++v) {
        if (MNSKIP[v - 1] != 0) continue;
        ++kept;
        const std::int64_t from = static_cast<std::int64_t>(v - 1) * NW;
        for (int w = 0; w < NW; ++w) A[to++] = A[from + w];
    }
    std::fill(A + to, A + static_cast<std::int64_t>(NVERT) * NW, T{});
    return kept;
}
} // namespace

int UPNORE(double* A, int NW, int NVERT, const std::int32_t* MNSKIP) {
    return compact(A, NW, NVERT, MNSKIP);
}

int UPNOIN(std::int32_t* A, int NW, int NVERT, const std::int32_t* MNSKIP) {
    return compact(A, NW, NVERT, MNSKIP);
}

void MERGNP(std::int32_t* IW, double* RW, int MODE, int LPU, int& IERR) {
    auto fail = [&] {
        unit_write(LPU, "*** ERROR IN MERGNP ***");
        IERR = -1;
    };
    int e = 0;
    const auto mstru = [&] { return ar_ref<std::int32_t>(IW, RW, "MSTRU"); };
    const int nv = GTSTRU(mstru(), key::NMOVNP, LPU, e);
    const int npoly = GTSTRU(mstru(), key::NELTMP, LPU, e);
    const int nel = GTSTRU(mstru(), key::NEL, LPU, e);
    const int nge = GTSTRU(mstru(), key::NGE, LPU, e);
    const int mxgepr = GTSTRU(mstru(), key::MXGEPR, LPU, e);
    const int iprint = GTSTRU(mstru(), key::IPRINT, LPU, e);
    double tol = GTTSTR(mstru(), key::TOLMRG, LPU, e);
    if (e != 0) return fail();
    for (const char* name :
         {"EXPCOO", "ETA", "YZLOC", "MASTEL", "MTBOUN", "MNPCEX", "MPNPCX", "MGETYP", "TCRGEO"})
        if (ar_info(IW, name).pos <= 0) return fail();
    // -- tolerance: TOLMRG, or the thinnest wall or plate of the model --
    if (tol < kTinyTolerance)
        tol = MINPRP(ar_ref<std::int32_t>(IW, RW, "MGETYP").data(), ar_ref<double>(IW, RW, "TCRGEO").data(),
                     nge, mxgepr);
    book_zeroed(IW, "MNSKIP", nv, "SKIP", "IN", LPU, e);
    book_zeroed(IW, "MSCRA", nv, "SKIP", "IN", LPU, e);
    if (e != 0) return fail();
    std::int32_t* mnskip = ar_ref<std::int32_t>(IW, RW, "MNSKIP").data();
    const double* xyz = ar_ref<double>(IW, RW, "EXPCOO").data();
    // -- the marks --
    if (MODE == 1) {
        const std::int32_t* mastel = ar_ref<std::int32_t>(IW, RW, "MASTEL").data();
        for (int el = 1; el <= nel; ++el) {
            int first = 0, run = 0, last = 0;
            FNDOCC(mastel, nv, el, first, run, last);
            if (run != last) {
                unit_write(LPU, " Vertices of element" + ed::I(el, 8) + " are not numbered in one range");
                return fail();
            }
            MKSKIP(xyz, first, last, tol, mnskip, LPU, e);
            if (e != 0) return fail();
        }
    } else {
        MKSKIP(xyz, nv >= 1 ? 1 : 0, nv, tol, mnskip, LPU, e);
        if (e != 0) return fail();
    }
    const int kept = static_cast<int>(std::count(mnskip, mnskip + nv, 0));
    if (iprint == 1) {
        unit_write(LPU, " ------------------------------------");
        unit_write(LPU, " Size before merge       : " + ed::I(nv, 10));
        unit_write(LPU,
                   std::string(MODE == 1 ? " New size within elements: " : " New size whole model    : ") +
                       ed::I(kept, 10));
        unit_write(LPU, " ------------------------------------");
    }
    // -- connectivity and the per-vertex arrays --
    UPDNPC(ar_ref<std::int32_t>(IW, RW, "MNPCEX").data(), ar_ref<std::int32_t>(IW, RW, "MPNPCX").data(),
           npoly, nv, mnskip, ar_ref<std::int32_t>(IW, RW, "MSCRA").data());
    UPNORE(ar_ref<double>(IW, RW, "EXPCOO").data(), 3, nv, mnskip);
    UPNORE(ar_ref<double>(IW, RW, "ETA").data(), 1, nv, mnskip);
    UPNORE(ar_ref<double>(IW, RW, "YZLOC").data(), 2, nv, mnskip);
    UPNOIN(ar_ref<std::int32_t>(IW, RW, "MASTEL").data(), 1, nv, mnskip);
    UPNOIN(ar_ref<std::int32_t>(IW, RW, "MTBOUN").data(), 1, nv, mnskip);
    PTSTRU(mstru(), key::NMOVNP, kept, LPU, e);
    ARFREE(IW, "MSCRA", "CLEAN", LPU, e);
    ARFREE(IW, "MNSKIP", "CLEAN", LPU, e);
    if (e != 0) fail();
}

} // namespace zerin
