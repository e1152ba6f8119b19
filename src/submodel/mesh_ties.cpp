/*
 * Turns the polygons of the vertex mesh into temporary elements with their geometries and ties the
 * vertices at element ends to the main-model nodes. MKSHL2 drives the work: MKPGEO numbers the
 * geometries of each section first, because its last offset gives the size of TMPGEO. MKSHL3 then
 * passes over the polygons and after that over the nodes, where JNTNOD gathers the vertices that
 * ENDVTX finds for each element. TieModel carries the sizes and array pointers between them, and
 * the resulting counts go back to MSTRU.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/element_types.hpp"
#include "common/lists.hpp"
#include "common/text_utils.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "results/results_value_keys.hpp"
#include "submodel/shell_mesher.hpp"
#include "submodel/submodel_value_keys.hpp"
#include "surfmesh/surface_model.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

constexpr int kTiedAll = 333333;    // boundary code 3 (tied) on all six degrees of freedom
constexpr int kEquationsPerTie = 6; // one constraint equation per degree of freedom
constexpr int kEntriesPerTie = 16;  // constraint-equation entries per tied vertex
constexpr int kShell = 100;         // temporary shell polygon

using surf::nint;
using surf::sp;

double dist(const double* X, int A, int B) {
    const double* a = X + 3 * static_cast<std::int64_t>(A - 1);
    const double* b = X + 3 * static_cast<std::int64_t>(B - 1);
    return std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) +
                     (b[2] - a[2]) * (b[2] - a[2]));
}

// Temporary geometries of a cross-section of section type ST.
int geometries(int ST, const double* T) {
    switch (ST) {
    case 2:
    case 3:
    case 13:
        return 3;
    case 5:
        return 2;
    case 9: {
        // The packed word is copied first, so the section table is not handed to PK2REA. The
        // second unpacked value, rounded, is the number of parts; a negative one counts as 0 to
        // keep the offsets from running backwards.
        double w = T[0], a = 0.0, b = 0.0;
        PK2REA(w, a, b, 2);
        return std::max(nint(b), 0);
    }
    case 14:
        return 12;
    default:
        return 1;
    }
}

} // namespace

// Builds running offsets counted from 1, with one closing word. Section types 2, 5 and 1 have 3, 2
// and 1 geometries, which gives 1, 4, 6, 7 and a total of 7 - 1 = 6.
void MKPGEO(const std::int32_t* MGETYP, int NGE, const double* TCRGEO, int MXGEPR, std::int32_t* MPGEO) {
    MPGEO[0] = 1;
    for (int g = 1; g <= NGE; ++g)
        MPGEO[g] =
            MPGEO[g - 1] + geometries(MGETYP[g - 1], TCRGEO + static_cast<std::int64_t>(g - 1) * MXGEPR);
}

// Finds the vertices of element IEL whose ETA belongs to node position IPOS. A beam's positions 1
// and 2 give 0 and 1, a plate's give IPOS itself, and an eight-node shell's go in pairs: 1 and 2
// give 1, 7 and 8 give 4. Other types or positions find nothing.
void ENDVTX(int IEL, int IPOS, int ITYPE, int NMOVNP, const std::int32_t* MASTEL, const double* ETA,
            int& NFOUND, std::int32_t* LIST, int MXLIST) {
    NFOUND = 0;
    double c = 0.0;
    if (ITYPE == kBeamType)
        c = IPOS - 1;
    else if (ITYPE == kPlateType)
        c = IPOS;
    else if (ITYPE == kEightNodeShellType && IPOS >= 1 && IPOS <= 8)
        c = (IPOS + 1) / 2;
    else
        return;
    // The band is one percent to each side of the target. For target 0 it shrinks to a point, so
    // at the first end of a beam ETA must be exactly 0.
    const double lo = sp(0.99f) * c, hi = sp(1.01f) * c;
    for (int v = 1; v <= NMOVNP; ++v) {
        if (MASTEL[v - 1] != IEL || ETA[v - 1] < lo || ETA[v - 1] > hi) continue;
        // Counting goes on when the list is full, so the caller can see from NFOUND that room was
        // lacking.
        if (NFOUND < MXLIST) LIST[NFOUND] = v;
        ++NFOUND;
    }
}

// Collects the vertices of all elements at node K in one list. IPOS holds the start of each
// element's share, counted from 1, plus a closing word: shares of 2 and 3 vertices give 1, 3, 6.
void JNTNOD(int K, const TieModel& T, std::int32_t* LIST, int& NLIST, std::int32_t* IPOS, int LPU,
            int& IERR) {
    auto fail = [&](const std::string& DETAIL) {
        unit_write(LPU, "*** ERROR IN JNTNOD ***");
        unit_write(LPU, DETAIL);
        IERR = -1;
    };
    NLIST = 0;
    IPOS[0] = 1;
    const int n = T.MNELNP[K - 1];
    // IPOS has room for kMaxNodeElements starts and the closing word, so the count is checked
    // before the loop fills it.
    if (n > kMaxNodeElements)
        return fail(" Elements at node" + ed::I(K, 8) + ":" + ed::I(n, 8) + ", more than" +
                    ed::I(kMaxNodeElements, 6));
    for (int j = 1; j <= n; ++j) {
        const int e = T.MELNP[static_cast<std::int64_t>(K - 1) * T.MXELNP + j - 1];
        // An element number below 1 is not looked up, since it would index before the element
        // arrays; it ends in the same error as a node missing from the element.
        const int pos = e >= 1 ? LOCPTR(e, K, T.MNPC, T.MPMNPC) : 0;
        if (pos < 1) return fail(" Node" + ed::I(K, 8) + " is not in the node list of element" + ed::I(e, 8));
        int found = 0;
        ENDVTX(e, pos, T.MELTYP[e - 1], T.NMOVNP, T.V.MASTEL, T.V.ETA, found, LIST + NLIST,
               kMaxNodeVertices - NLIST);
        // ENDVTX was given only the room left in LIST, so nothing has been written past its end
        // when this test reports the overflow.
        if (NLIST + found > kMaxNodeVertices)
            return fail(" Vertices tied at node" + ed::I(K, 8) + ":" + ed::I(NLIST + found, 8) +
                        ", more than" + ed::I(kMaxNodeVertices, 6));
        NLIST += found;
        IPOS[j] = NLIST + 1;
    }
}

// Fills one MTMPEL record per polygon and the geometry it points to, then marks the tied vertices
// in MTBOUN and counts their constraint equations. It relies on the sizes MKSHL2 has checked and
// stops at the first error.
void MKSHL3(TieModel& T, int& NCEQ, int& NMMCEQ, int LPU, int& IERR) {
    auto fail = [&] {
        unit_write(LPU, "*** ERROR IN MKSHL3 ***");
        IERR = -1;
    };
    // -- first pass: element record and temporary geometry of every polygon --
    for (int p = 1; p <= T.NPOLY; ++p) {
        const int at = T.V.MPNPCX[p - 1];
        const int ncorner = T.V.MPNPCX[p] - at;
        if (ncorner < 3) {
            unit_write(LPU, " Polygon" + ed::I(p, 8) + " has" + ed::I(ncorner, 3) + " corners");
            return fail();
        }
        // corners 1, 2 and 4 (the last corner of a triangle)
        const int c1 = T.V.MNPCEX[at - 1], c2 = T.V.MNPCEX[at],
                  c4 = T.V.MNPCEX[at + std::min(ncorner, 4) - 2];
        const double d12 = dist(T.V.EXPCOO, c1, c2), d14 = dist(T.V.EXPCOO, c1, c4);
        auto code = [&](int v) { return nint(T.V.VRTXPR[static_cast<std::int64_t>(v - 1) * T.MXVXPR]); };
        const int k = code(c1);
        // A line spring needs negative codes at all three corners; one corner with another sign
        // makes the polygon a shell.
        const int type = k < 0 && code(c2) < 0 && code(c4) < 0 ? kLineSpringType : kShell;
        // The first corner alone decides the main element, and with it the section, the plate part
        // and the thickness.
        const int e = T.V.MASTEL[c1 - 1];
        const int g = T.MELGEO[e - 1];
        // An element without a section keeps geometry 0: its record is still written, but no
        // TMPGEO entry is.
        int geo = 0, cls = 0;
        double thick = 0.0;
        if (g >= 1) {
            const int st = T.MGETYP[g - 1];
            const int G = T.MPGEO[g - 1];
            const double* TG = T.TCRGEO + static_cast<std::int64_t>(g - 1) * T.MXGEPR;
            // A parameter number beyond MXGEPR reads as 0 instead of running into the values of
            // the next section.
            auto Tw = [&](int i) { return i <= T.MXGEPR ? TG[i - 1] : 0.0; };
            const double y = T.V.YZLOC[2 * static_cast<std::int64_t>(c1 - 1) + 1];
            const int ak = std::abs(k);
            switch (st) {
            case 2: // I-section: web (code 2 and any code but 3), upper and lower flange
            case 3: // box
                cls = st == 2 ? 2 : 1;
                // The sign of YZLOC's second value separates the flanges, and 0 counts as upper.
                // With G = 4, code -3 and y = -50 the polygon gets geometry 5, and a web gets 6.
                if (ak == 3 && y >= 0.0)
                    geo = G, thick = Tw(4);
                else if (ak == 3)
                    geo = G + 1, thick = st == 2 ? Tw(6) : Tw(3);
                else
                    geo = G + 2, thick = Tw(2);
                break;
            case 5: // L-section: flange (code 3), web (code 2 and any code but 3)
                cls = 2;
                if (ak == 3)
                    geo = G, thick = Tw(6);
                else
                    geo = G + 1, thick = Tw(7);
                break;
            case 1:
                cls = 1, geo = G, thick = Tw(3);
                break;
            case 4: // the wall of a tube of area T(1)
                cls = 1, geo = G;
                // The radius follows from the area and the thickness from area over circumference:
                // T(1) = 314 gives radius 10 and thickness 314 / 62.8 = 5. An area of 0 or less
                // skips the division.
                thick = Tw(1) > 0.0 ? Tw(1) / (6.28 * std::sqrt(Tw(1) / 3.14)) : 0.0;
                break;
            case 9: {
                cls = 2;
                // For this type the vertex word packs the thickness and the part number; part 1 is
                // the section's first geometry, so part 2 gives G + 1.
                double w = T.V.VRTXPR[static_cast<std::int64_t>(c1 - 1) * T.MXVXPR], part = 0.0;
                PK2REA(w, thick, part, 2);
                geo = G + nint(part) - 1;
                break;
            }
            case 10:
                cls = T.MELTYP[e - 1] == kEightNodeShellType ? 1 : 2, geo = G, thick = Tw(1);
                break;
            default:
                cls = 0, geo = G, thick = 0.0;
                break;
            }
            // a composite part number beyond the section's parts would write past the geometries
            if (geo < 1 || geo > T.NTMPGE) {
                unit_write(LPU, " Polygon" + ed::I(p, 8) + ": temporary geometry" + ed::I(geo, 8) +
                                    " outside 1 to" + ed::I(T.NTMPGE, 8));
                return fail();
            }
        }
        // Only the first eight words are set; when MXTPAR is larger, the rest keep the zeros from
        // the booking.
        std::int32_t* rec = T.MTMPEL + static_cast<std::int64_t>(p - 1) * T.MXTPAR;
        const std::int32_t words[8] = {type, e, geo, 0, 0, cls, 0, 0};
        std::copy(words, words + 8, rec);
        if (geo >= 1) {
            double* tg = T.TMPGEO + static_cast<std::int64_t>(geo - 1) * T.MXTGEO;
            // Polygons of the same part share one geometry, which keeps the side lengths of the
            // last polygon written to it.
            tg[0] = thick, tg[1] = d12, tg[2] = d14;
        }
    }
    // -- second pass: vertices on the element ends at every node are tied to it --
    std::fill(T.MTBOUN, T.MTBOUN + T.NMOVNP, 0);
    NCEQ = NMMCEQ = 0;
    std::vector<std::int32_t> list(kMaxNodeVertices);
    std::int32_t pos[kMaxNodeElements + 1];
    for (int node = 1; node <= T.NNP; ++node) {
        int n = 0;
        JNTNOD(node, T, list.data(), n, pos, LPU, IERR);
        if (IERR != 0) return fail();
        for (int i = 0; i < n; ++i) {
            // Setting the code twice does no harm, but the counts grow with every list entry:
            // three vertices at a node add 18 equations and 48 entries.
            T.MTBOUN[list[static_cast<std::size_t>(i)] - 1] = kTiedAll;
            NCEQ += kEquationsPerTie;
            NMMCEQ += kEntriesPerTie;
        }
    }
}

// Checks the parameters and input arrays, books the result arrays, runs MKSHL3 and stores the
// three counts. They are stored only after MKSHL3 has succeeded.
void MKSHL2(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    auto fail = [&] {
        unit_write(LPU, "*** ERROR IN MKSHL2 ***");
        IERR = -1;
    };
    int e = 0;
    const auto mstru = [&] { return ar_ref<std::int32_t>(IW, RW, "MSTRU"); };
    auto get = [&](std::string_view name) { return GTSTRU(mstru(), name, LPU, e); };
    const int nnp = get(key::NNP), nge = get(key::NGE), mxgepr = get(key::MXGEPR), mxelnp = get(key::MXELNP);
    const int nv = get(key::NMOVNP), npoly = get(key::NPOLY), mxelm = get(key::MXELM),
              mxvxpr = get(key::MXVXPR);
    const int mxtpar = get(key::MXTPAR), mxtgeo = get(key::MXTGEO);
    // The smallest sizes MKSHL3 can work with: eight words per element record, three values per
    // geometry and the first word of each vertex's VRTXPR row.
    if (e != 0 || mxtpar < 8 || mxtgeo < 3 || mxvxpr < 1) return fail();
    for (const char* name : {"MELTYP", "MELGEO", "MGETYP", "TCRGEO", "MNPC", "MPMNPC", "MNELNP", "MELNP",
                             "MNPCEX", "MPNPCX", "EXPCOO", "MASTEL", "ETA", "YZLOC", "VRTXPR"})
        if (ar_info(IW, name).pos <= 0) return fail();
    book_zeroed(IW, "MPGEO", nge + 1LL, "STRU", "IN", LPU, e);
    if (e != 0) return fail();
    MKPGEO(ar_ref<std::int32_t>(IW, RW, "MGETYP").data(), nge, ar_ref<double>(IW, RW, "TCRGEO").data(),
           mxgepr, ar_ref<std::int32_t>(IW, RW, "MPGEO").data());
    const int ntmpge = ar_ref<std::int32_t>(IW, RW, "MPGEO")(nge + 1) - 1;
    book_zeroed(IW, "MTMPEL", static_cast<std::int64_t>(mxelm) * mxtpar, "STRU", "IN", LPU, e);
    book_zeroed(IW, "TMPGEO", static_cast<std::int64_t>(mxtgeo) * ntmpge, "STRU", "RE", LPU, e);
    book_zeroed(IW, "MTBOUN", nv, "STRU", "IN", LPU, e);
    // MTMPEL is booked for MXELM records, not for the polygons at hand, so more polygons than that
    // would be written past its end.
    if (e != 0 || npoly > mxelm) return fail();
    // The values are matched to the members of TieModel by position alone, so the order here must
    // follow its declaration. The pointers are fetched after the last booking.
    TieModel T{nnp,
               npoly,
               nv,
               mxgepr,
               mxelnp,
               mxtpar,
               mxtgeo,
               ntmpge,
               mxvxpr,
               ar_ref<std::int32_t>(IW, RW, "MELTYP").data(),
               ar_ref<std::int32_t>(IW, RW, "MELGEO").data(),
               ar_ref<std::int32_t>(IW, RW, "MGETYP").data(),
               ar_ref<double>(IW, RW, "TCRGEO").data(),
               ar_ref<std::int32_t>(IW, RW, "MNPC").data(),
               ar_ref<std::int32_t>(IW, RW, "MPMNPC").data(),
               ar_ref<std::int32_t>(IW, RW, "MNELNP").data(),
               ar_ref<std::int32_t>(IW, RW, "MELNP").data(),
               ar_ref<std::int32_t>(IW, RW, "MPGEO").data(),
               mesh_vertices(IW, RW),
               ar_ref<std::int32_t>(IW, RW, "MTMPEL").data(),
               ar_ref<double>(IW, RW, "TMPGEO").data(),
               ar_ref<std::int32_t>(IW, RW, "MTBOUN").data()};
    int nceq = 0, nmmceq = 0;
    MKSHL3(T, nceq, nmmceq, LPU, e);
    if (e != 0) return fail();
    PTSTRU(mstru(), key::NTMPGE, ntmpge, LPU, e);
    PTSTRU(mstru(), key::NCEQ, nceq, LPU, e);
    PTSTRU(mstru(), key::NMMCEQ, nmmceq, LPU, e);
    if (e != 0) fail();
}

} // namespace zerin
