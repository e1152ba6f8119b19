/*
 * Renumbers the vertices of a polygon mesh to shorten its profile, moves the data kept per vertex
 * to the new order and, on request, writes the mesh as a text file. FATOPT leads: it takes its
 * counts from MSTRU, lets OPTMAN find the numbers in scratch space, permutes the vertex arrays and
 * hands the result to WRMOVG. The steps share their data through the named arrays of the work
 * space, so the file shows the mesh after the renumbering. GTMXNP stands apart and counts elements
 * per node on plain arrays.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "common/files.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "solver/node_permutation.hpp"
#include "solver/renumbering.hpp"
#include "submodel/shell_mesher.hpp"
#include "submodel/submodel_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

constexpr int kMeshUnit = 88;         // unit of the polygon mesh file
constexpr int kMeshForm = 3;          // the one form of the polygon mesh file
constexpr int kPerLine = 10;          // vertex numbers per line of a polygon
constexpr int kScratchPerVertex = 16; // words per vertex left free beside the renumbering's work
constexpr int kPrefixChars = 256;     // characters of the run prefix, one per word

// The run prefix without leading and trailing blanks (empty when it is blank or cannot be read).
std::string run_prefix(std::int32_t* IW, double* RW, int LPU) {
    const Ref1<std::int32_t> pre = ar_opt<std::int32_t>(IW, RW, "ICRPRE");
    if (pre.data() == nullptr) return {};
    std::string name;
    // The length is capped by the array itself, so a prefix array shorter than 256 words is not
    // read past its end.
    if (!prefix_file(pre.data(), std::min<std::int64_t>(kPrefixChars, ar_len(IW, "ICRPRE")), "", LPU, name))
        return {};
    // A name of blanks alone gives npos, and substr would throw on that position, hence the test
    // before the cut.
    const std::size_t lead = name.find_first_not_of(' ');
    return lead == std::string::npos ? std::string() : name.substr(lead);
}

} // namespace

// Writes the four counts, the MPART pairs, one coordinate line per vertex and then the polygons.
// Another form than 3 is refused before anything reaches LUN.
void WRMOVG(int NPART, const std::int32_t* MPART, int NMOVNP, int NPOLY, const double* EXPCOO,
            const std::int32_t* MNPCEX, const std::int32_t* MPNPCX, int IFORM, int LUN, int LPU, int& IERR) {
    if (IFORM != kMeshForm) {
        unit_write(LPU, " Polygon mesh file form" + ed::I(IFORM, 4) + " is not written by this program");
        IERR = -1;
        return;
    }
    // One failed write sets this for good; the remaining lines are still tried and a single
    // message follows at the end.
    int bad = 0;
    auto put = [&](const std::string& s) { bad |= unit_write(LUN, s) != 0 ? 1 : 0; };
    // MPNPCX holds NPOLY + 1 starts counted from 1, so its last word less one is the total number
    // of corner entries.
    put(ed::I(NPART, 8) + ed::I(NMOVNP, 8) + ed::I(NPOLY, 8) + ed::I(MPNPCX[NPOLY] - 1, 8));
    for (int p = 1; p <= NPART; ++p) put(ed::I(MPART[2 * (p - 1)], 8) + ed::I(MPART[2 * (p - 1) + 1], 8));
    for (int v = 1; v <= NMOVNP; ++v) {
        std::string s;
        for (int d = 0; d < 3; ++d)
            s += ed::E(static_cast<float>(EXPCOO[3 * static_cast<std::int64_t>(v - 1) + d]), 12, 5);
        put(s);
    }
    // -- each polygon last corner first, its first corner negative as the end mark --
    for (int p = 1; p <= NPOLY; ++p) {
        std::string s;
        int on_line = 0;
        for (int k = MPNPCX[p] - 1; k >= MPNPCX[p - 1]; --k) {
            // Corners 4, 7, 9 are written as 9, 7, -4; a reader can find the end of a polygon
            // without a corner count.
            const int v = k == MPNPCX[p - 1] ? -MNPCEX[k - 1] : MNPCEX[k - 1];
            s += ed::I(v, 8);
            if (++on_line == kPerLine) {
                put(s);
                s.clear();
                on_line = 0;
            }
        }
        // Writes the rest of a polygon: 12 corners give lines of 10 and 2, while exactly 10 leave
        // nothing here and so no blank line.
        if (on_line > 0) put(s);
    }
    if (bad != 0) {
        unit_write(LPU, " Polygon mesh file could not be written on unit" + ed::I(LUN, 4));
        IERR = -1;
    }
}

// Returns the largest number of element entries at one node and leaves the count of each node in
// NCOUNT. The result 0 also signals an error. A negative LPU sends messages to unit -LPU and skips
// the test for unused nodes.
int GTMXNP(const std::int32_t* MNPC, const std::int32_t* MPMNPC, int NEL, int NNOD, std::int32_t* NCOUNT,
           int LPU) {
    const int lun = LPU < 0 ? -LPU : LPU;
    std::fill(NCOUNT, NCOUNT + std::max(NNOD, 0), 0);
    for (int e = 1; e <= NEL; ++e)
        for (int k = MPMNPC[e - 1]; k < MPMNPC[e]; ++k) {
            const int n = MNPC[k - 1];
            // Tested before the count is raised, because n is the index into NCOUNT; the first
            // illegal node ends the count.
            if (n < 1 || n > NNOD) {
                unit_write(lun, "*** ERROR IN GTMXNP ***");
                unit_write(lun, "");
                unit_write(lun, "");
                unit_write(lun, "   Element " + ed::I(e, 10) + " connected to illegal node: " + ed::I(n, 10));
                return 0;
            }
            ++NCOUNT[n - 1];
        }
    if (LPU > 0) {
        bool unused = false;
        for (int n = 1; n <= NNOD; ++n)
            if (NCOUNT[n - 1] == 0) {
                unit_write(lun, "");
                unit_write(lun, "");
                unit_write(lun, "   No elements connected to node: " + ed::I(n, 10));
                unused = true;
            }
        // Leaves only after the whole loop, so every unused node is listed in one run.
        if (unused) return 0;
    }
    // Without nodes max_element would return the end pointer, which must not be read.
    return NNOD >= 1 ? *std::max_element(NCOUNT, NCOUNT + NNOD) : 0;
}

void FATOPT(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    auto fail = [&] {
        unit_write(LPU, "*** ERROR IN FATOPT ***");
        IERR = -1;
    };
    int e = 0;
    const auto mstru = [&] { return ar_ref<std::int32_t>(IW, RW, "MSTRU"); };
    const int nv = GTSTRU(mstru(), key::NMOVNP, LPU, e);
    const int npoly = GTSTRU(mstru(), key::NELTMP, LPU, e);
    const int iprint = GTSTRU(mstru(), key::IPRINT, LPU, e);
    const int imovpr = GTSTRU(mstru(), key::IMOVPR, LPU, e);
    if (e != 0) return fail();
    for (const char* name : {"MNPCEX", "MPNPCX", "EXPCOO", "ETA", "YZLOC", "MTBOUN", "MASTEL", "MPART"})
        if (ar_info(IW, name).pos <= 0) return fail();

    // -- scratch: new numbers, a real reorder buffer, and the free space for the renumbering --
    book_zeroed(IW, "NODOPT", nv, "SKIP", "IN", LPU, e);
    book_zeroed(IW, "TSCRA", 3LL * nv, "SKIP", "RE", LPU, e);
    // Measured after NODOPT and TSCRA are booked, so their space is already taken off. With 1000
    // vertices 16000 words stay free; the cap at INT32_MAX is needed because OPTMAN gets the
    // length as an int.
    const std::int64_t lw = std::min<std::int64_t>(
        INT32_MAX, static_cast<std::int64_t>(IWFREE(IW)) - static_cast<std::int64_t>(kScratchPerVertex) * nv);
    if (e != 0 || lw < 1) return fail();
    book_zeroed(IW, "MSCRA", lw, "SKIP", "IN", LPU, e);
    if (e != 0) return fail();
    std::int32_t* newnum = ar_ref<std::int32_t>(IW, RW, "NODOPT").data();
    std::int32_t* iwork = ar_ref<std::int32_t>(IW, RW, "MSCRA").data();
    // Both start at 100, and only a value of iperc below 100 after OPTMAN makes the vertex arrays
    // move.
    int iperc = 100, iref = 100;
    // one unit per vertex: the profile of the vertices
    OPTMAN(newnum, iperc, iref, 0, ar_ref<std::int32_t>(IW, RW, "MNPCEX").data(),
           ar_ref<std::int32_t>(IW, RW, "MPNPCX").data(), iwork, npoly, nv, static_cast<int>(lw), 2, 1, LPU,
           e);
    if (e != 0) return fail();
    if (iprint == 1) {
        unit_write(LPU, "  Bandwith before opt. : " + ed::I(iref, 8));
        unit_write(LPU, "  Bandwith after  opt. : " + ed::I(iperc, 8));
    }
    // -- the vertex arrays follow the new numbers (the master elements as well: they are per vertex) --
    if (iperc < 100) {
        // TSCRA has three reals per vertex to suit EXPCOO, the widest array here. Any new array
        // kept per vertex must be permuted in this block too, or its rows would no longer match
        // the vertices.
        double* rwork = ar_ref<double>(IW, RW, "TSCRA").data();
        PRMNDI(1, nv, newnum, ar_ref<std::int32_t>(IW, RW, "MTBOUN").data(), iwork, LPU, e);
        PRMNDI(1, nv, newnum, ar_ref<std::int32_t>(IW, RW, "MASTEL").data(), iwork, LPU, e);
        PRMNDR(3, nv, newnum, ar_ref<double>(IW, RW, "EXPCOO").data(), rwork, LPU, e);
        PRMNDR(1, nv, newnum, ar_ref<double>(IW, RW, "ETA").data(), rwork, LPU, e);
        PRMNDR(2, nv, newnum, ar_ref<double>(IW, RW, "YZLOC").data(), rwork, LPU, e);
    }
    ARFREE(IW, "MSCRA", "NOCLEAN", LPU, e);
    ARFREE(IW, "TSCRA", "NOCLEAN", LPU, e);
    ARFREE(IW, "NODOPT", "NOCLEAN", LPU, e);
    if (e != 0) return fail();

    // -- the polygon mesh file --
    if (imovpr < 1) return;
    const std::string prefix = run_prefix(IW, RW, LPU);
    if (prefix.empty()) {
        unit_write(LPU, " Run prefix is blank: the polygon mesh file has no name");
        return fail();
    }
    if (!open_fresh(kMeshUnit, prefix + ".mg")) {
        unit_write(LPU, " Polygon mesh file cannot be opened: " + prefix + ".mg");
        return fail();
    }
    const int npart = GTSTRU(mstru(), key::NPART, LPU, e);
    // A failed count skips the writing but not the close below, so the unit does not stay open.
    if (e == 0)
        WRMOVG(npart, ar_ref<std::int32_t>(IW, RW, "MPART").data(), nv, npoly,
               ar_ref<double>(IW, RW, "EXPCOO").data(), ar_ref<std::int32_t>(IW, RW, "MNPCEX").data(),
               ar_ref<std::int32_t>(IW, RW, "MPNPCX").data(), kMeshForm, kMeshUnit, LPU, e);
    unit_close(kMeshUnit);
    if (e != 0) fail();
}

} // namespace zerin
