/*
 * Turns the elements of a sub-model into one mesh of surface polygons and prepares that mesh for
 * the steps after it. MKSHLL drives the run: MKSHL1 sizes and books the arrays, fills the section
 * records and lets MOVEXP append one element's surface after another, then the whole mesh is
 * merged, renumbered and given its vertex-to-polygon lists. The routines pass data on through the
 * named arrays of the work space and the counts in MSTRU, so each one relies on what the previous
 * one booked or stored. Capacities come from MSHSIZ before any vertex exists, and the real counts
 * replace them after the element loop. Failures travel up as a nonzero error code, with one
 * message per level.
 */
#include "submodel/shell_mesher.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "common/element_types.hpp"
#include "common/geometry.hpp"
#include "common/nearest_integer.hpp"
#include "common/transformations.hpp"
#include "input/input_value_keys.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "model/node_element_lists.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "submodel/submodel_codes.hpp"
#include "submodel/submodel_value_keys.hpp"
#include "submodel/vertex_merge.hpp"
#include "surfmesh/body_dispatch.hpp"
#include "surfmesh/line_mesh.hpp"
#include "surfmesh/section_records.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// MOVEXP sizes its coordinate buffer with this number and passes the same number to COOELM as the
// limit, so both change together.
constexpr int kMaxElementNodes = 27;  // node coordinates an element may hand the surface mesher
constexpr double kShortBeam = 0.0001; // a beam shorter than this gets no surface
// Four words of four counts each; the unpacking loop in element_size is written for exactly this 4
// by 4 layout.
constexpr int kCompositeParts = 16;   // part counts packed into MESHPR words 2-5

void line(int LPU, const char* TEXT) {
    unit_write(LPU, TEXT);
}

// Vertices and polygons of the mesh of one element (the capacity table).
void element_size(int T, int ST, const std::int32_t* W, std::int64_t& NV, std::int64_t& NP) {
    // The mesh words are widened to 64 bits before they are multiplied, so a product of large
    // words cannot overflow before MKSHL1 tests the totals against the 32-bit limit.
    const std::int64_t w1 = W[0], w2 = W[1], w3 = W[2], w4 = W[3];
    NV = NP = 0;
    // A w1 by w2 grid of quadrilaterals has one more vertex than cells in each direction: 4 by 3
    // cells give 5 * 4 = 20 vertices and 12 polygons.
    if (T == kPlateType || T == kQuadShellType || T == kEightNodeShellType) {
        NV = (w1 + 1) * (w2 + 1);
        NP = w1 * w2;
    } else if (T == kBeamType) {
        switch (ST) {
        case 1:
        case 4:
            // The outline is closed, so a ring has as many vertices as polygons. One ring is
            // reserved beyond the w1 + 1 stations: w1 = 10 and w2 = 16 give 192 vertices for 160
            // polygons.
            NV = w2 * (w1 + 2);
            NP = w1 * w2;
            break;
        case 2: {
            const std::int64_t l = w2 + w3 + w4;
            // Here l is the number of polygons around the section. The first product covers w1 + 1
            // stations, the second adds room for w1 - 1 of them: w1 = 4 and l = 6 give 9 * 5 + 1 *
            // 3 = 48 vertices and 24 polygons.
            NV = (l + 3) * (w1 + 1) + (l - 5) * (w1 - 1);
            NP = w1 * l;
            break;
        }
        case 3: {
            const std::int64_t l = 2 * w2 + w3 + w4;
            NV = (l + 4) * (w1 + 1) + (l - 4) * (w1 - 1);
            NP = w1 * l;
            break;
        }
        case 5: {
            const std::int64_t l = w2 + w3;
            NV = (l + 2) * (w1 + 1) + (l - 2) * (w1 - 1);
            NP = w1 * l;
            break;
        }
        case 6:
            NV = 20 * w2 * (w1 + 1);
            NP = 20 * w1 * w2;
            break;
        case 9: {
            // part counts packed four by four; the parts end at the first zero count (all 16 when
            // the first is zero or none is)
            std::int32_t parts[kCompositeParts];
            // Each word holds four part counts, so word g fills parts 4g to 4g + 3 and the order
            // of the parts is kept.
            for (int g = 0; g < 4; ++g) {
                int id = W[1 + g], e = 0;
                PCKZID(parts + 4 * g, id, 2, 0, e);
            }
            int n = kCompositeParts;
            if (parts[0] != 0)
                for (int i = 1; i < kCompositeParts; ++i)
                    if (parts[i] == 0) {
                        n = i;
                        break;
                    }
            // A length count below 1 is taken as 2 and a zero part count as 1, so every part gets
            // room. With w1 = 0 and the counts 4, 0, ... there is one part with h = 2 and l = 4: 5
            // * 3 + 3 * 1 = 18 vertices and 8 polygons.
            const std::int64_t h = w1 < 1 ? 2 : w1;
            for (int i = 0; i < n; ++i) {
                const std::int64_t l = std::max<std::int64_t>(parts[i], 1);
                NV += (l + 1) * (h + 1) + (l - 1) * (h - 1);
                NP += h * l;
            }
            break;
        }
        case 13:
        case 14: {
            // Small or zero mesh words are raised to 8 and 4. With w1 = 2 and w2 = w3 = 0 this
            // gives 28 * 4 + 45 * 3 = 247 vertices and 96 + 48 = 144 polygons; section type 14
            // reserves four times as much, 988 and 576.
            const std::int64_t l = std::max<std::int64_t>(w2, 8), m = std::max<std::int64_t>(w3, 4);
            const std::int64_t f = ST == 14 ? 4 : 1;
            NV = f * ((2 * (l + m) + 4) * (w1 + 2) + (m + 1) * (l + 1) * (w1 + 1));
            NP = f * ((w1 + 1) * l * m + 2 * w1 * (l + m));
            break;
        }
        // Any other section type, including the 0 that MSHSIZ passes for a missing section,
        // reserves nothing.
        default:
            break;
        }
    } else if (T == kTriShellType) {
        NV = 7, NP = 3;
    } else if (T == kSolidType) {
        NV = 24, NP = 6;
    } else if (T == kTwoNodeSpringType || T == kBeamSpringType) {
        NV = 72, NP = 64;
    } else if (T == 480 || T == 481 || T == 482) {
        NV = 24, NP = 16;
    } else if (T > 1000) {
        NV = 1000, NP = 1000;
    } else {
        NV = 80, NP = 50;
    }
    // negative mesh words give no room rather than a negative one
    NV = std::max<std::int64_t>(NV, 0);
    NP = std::max<std::int64_t>(NP, 0);
}

// Element types that get a surface mesh (492 counted as a beam before).
bool has_surface(int T) {
    switch (T) {
    case kPlateType:
    case kBeamType:
    case kSolidType:
    case kQuadShellType:
    case kTriShellType:
    case kEightNodeShellType:
    case kTwoNodeSpringType:
    case kBuoyancyElementType:
    case kBuoyancyElement4Type:
    case kSpudcanType:
    case kIceFeatureType:
    case 480:
    case 481:
    case 482:
    case kBeamSpringType:
        return true;
    default:
        return T > 1008;
    }
}

} // namespace

// Adds up the room of each element, including those that MOVEXP later leaves out, since neither
// has_surface nor the beam length is tested here. A section number outside 1 .. NGE becomes
// section type 0 instead of indexing MGETYP. The corner capacity follows from four corners per
// polygon.
void MSHSIZ(int NEL, int /*NNP*/, const std::int32_t* MESHPR, const std::int32_t* MELTYP,
            const std::int32_t* MELGEO, const std::int32_t* MGETYP, int NGE, std::int64_t& NV,
            std::int64_t& NP, std::int64_t& NC) {
    NV = NP = 0;
    for (int e = 1; e <= NEL; ++e) {
        const int g = MELGEO[e - 1];
        const int st = g >= 1 && g <= NGE ? MGETYP[g - 1] : 0;
        std::int64_t v = 0, p = 0;
        element_size(MELTYP[e - 1], st, MESHPR + static_cast<std::int64_t>(e - 1) * kMeshWords, v, p);
        NV += v;
        NP += p;
    }
    NC = 4 * NP;
}

// Works in place, element by element, so after a failure the records of the earlier elements are
// already changed. It must run once per set of records, because word 1 is raised on each pass.
void IMPCRO(int NEL, int NCROPA, double* CRODAT, const std::int32_t* /*MELTYP*/, const std::int32_t* MELIMP,
            const std::int32_t* MIMPTY, const double* TIMPER, int NIMPG, int LPU, int& IERR) {
    for (int e = 1; e <= NEL; ++e) {
        const int g = MELIMP[e - 1];
        if (g < 1) continue;
        // Word 16 is the last one written below, hence the least record length of 16.
        if (g > NIMPG || NCROPA < 16) {
            line(LPU, "*** ERROR IN IMPCRO ***");
            unit_write(LPU,
                       " Imperfection group" + ed::I(g, 8) + " of element" + ed::I(e, 8) + " is not defined");
            IERR = -1;
            return;
        }
        double* R = CRODAT + static_cast<std::int64_t>(e - 1) * NCROPA;
        const double* P = TIMPER + static_cast<std::int64_t>(g - 1) * 5;
        // The kind is read as the nearest integer of word 1, before that word is raised at the end
        // of the loop.
        const int k = nint_code(R[0]);
        const double t = MIMPTY[g - 1];
        if (k == 4 || k == 13 || k == 14) {
            R[1] = t;
            R[2] = P[0], R[3] = P[1];
        } else {
            R[10] = t;
            for (int i = 0; i < 5; ++i) R[11 + i] = P[i];
        }
        // The fraction leaves the kind readable by rounding: 4 becomes 4.1 and still rounds to 4.
        // Repeated passes would add up, and five of them would bring it to 4.5.
        R[0] += 0.1;
    }
}

// Looks the arrays up by name and returns plain pointers, which hold only while the arrays stay
// where they are. MKSHL1 therefore calls it after its last booking and finishes with the pointers
// before MKSHL2 books more.
MeshVertices mesh_vertices(std::int32_t* IW, double* RW) {
    return MeshVertices{
        ar_ref<std::int32_t>(IW, RW, "MNPCEX").data(), ar_ref<std::int32_t>(IW, RW, "MPNPCX").data(),
        ar_ref<double>(IW, RW, "EXPCOO").data(),       ar_ref<std::int32_t>(IW, RW, "MASTEL").data(),
        ar_ref<double>(IW, RW, "ETA").data(),          ar_ref<double>(IW, RW, "YZLOC").data(),
        ar_ref<double>(IW, RW, "VRTXPR").data()};
}

// NODE and NPOLY are the next free 1-based numbers, so the counts made so far are one less. The
// surface mesher advances both through the model handed to it. On a failure the loop stops at once
// and leaves the arrays partly filled.
void MOVEXP(int NEL, int& NODE, int& NPOLY, MeshLoop& M, int& NPART, MeshFull& FULL, int LPU, int& IERR) {
    FULL = MeshFull::none;
    // Both position lists start at 1 because they are 1-based; each later entry is where the next
    // polygon or element begins.
    M.V.MPNPCX[0] = 1;
    M.MPPOLY[0] = 1;
    auto fail = [&] {
        line(LPU, "*** ERROR IN MOVEXP ***");
        IERR = -1;
    };
    for (int e = 1; e <= NEL; ++e) {
        // Type 492 is handled as type 15 in this loop only; MELTYP itself keeps 492.
        const int t = M.MELTYP[e - 1] == 492 ? 15 : M.MELTYP[e - 1];
        if (has_surface(t)) {
            // -- node coordinates with the eccentricity offsets, axes of a beam --
            double xyz[3 * kMaxElementNodes] = {};
            // The first nine words are an identity rotation and the last three are zero. Elements
            // other than the two beam types go to the mesher with these axes.
            double axes[12] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0};
            int err = 0;
            COOELM(e, xyz, M.MNPC, M.MPMNPC, M.MELECC, M.TCOORD, M.ECCVEC, 3, kMaxElementNodes, LPU, err);
            if (err != 0) return fail();
            bool skip = false;
            if (t == kBeamType || t == kBeamSpringType) {
                // The length is measured between the first two nodes after their eccentricity
                // offsets. A beam that is too short skips BTRAN1 as well, because coincident ends
                // define no axis direction.
                const double dx = xyz[3] - xyz[0], dy = xyz[4] - xyz[1], dz = xyz[5] - xyz[2];
                skip = std::sqrt(dx * dx + dy * dy + dz * dz) < kShortBeam;
                if (!skip) BTRAN1(e, M.MELLOC, M.ZLOC, xyz, axes, LPU, err);
                if (err != 0) return fail();
            }
            if (!skip) {
                // -- the element's surface, within the capacities of the mesh arrays --
                ++NPART;
                // The first polygon is noted before meshing and the last one after it: with NPOLY
                // at 41 before and 73 after, the part holds polygons 41 to 72.
                M.MPART[2 * (NPART - 1)] = NPOLY;
                // Kept so that a failure can be judged by how many vertices this element had
                // already written.
                const int first = NODE;
                const surf::SurfaceModel model{.NODE = NODE,
                                               .NPAN = NPOLY,
                                               .MNPC = M.V.MNPCEX,
                                               .MPNPC = M.V.MPNPCX,
                                               .XYZ = M.V.EXPCOO,
                                               .OWNER = M.V.MASTEL,
                                               .ETA = M.V.ETA,
                                               .YZ = M.V.YZLOC,
                                               .VAL = M.V.VRTXPR,
                                               .NROW = 1,
                                               .MXNOD = M.MXVRT,
                                               .MXPNL = M.MXCOR};
                MOVEX1({.IEL = e,
                        .ECOORD = xyz,
                        .CROPAR = M.CRODAT + static_cast<std::int64_t>(e - 1) * M.NCROPA,
                        .TRANS = axes,
                        .MESHPR = M.MESHPR + static_cast<std::int64_t>(e - 1) * kMeshWords,
                        .model = model,
                        .LPU = LPU},
                       {}, err);
                if (err != 0) {
                    // the surface mesher checks every vertex on its own, and a ring's polygons (no
                    // more than its vertices) in one batch before it writes them
                    const std::int64_t corners_left =
                        static_cast<std::int64_t>(M.MXCOR) - (M.V.MPNPCX[NPOLY - 1] - 1);
                    // Vertices are tested first. Otherwise the corners still free are compared
                    // with four for each vertex this element wrote, at least one: with 400
                    // corners, 380 of them used and 6 vertices written, 20 is less than 24 and the
                    // polygons are named as the cause. If neither test holds, FULL stays at none.
                    if (NODE - 1 >= M.MXVRT)
                        FULL = MeshFull::vertices;
                    else if (corners_left < 4 * static_cast<std::int64_t>(std::max(NODE - first, 1)))
                        FULL = MeshFull::polygons;
                    return fail();
                }
                M.MPART[2 * (NPART - 1) + 1] = NPOLY - 1;
            }
        }
        // Set for elements without a surface too, so element e owns polygons MPPOLY(e) to
        // MPPOLY(e+1) - 1 and an empty range means no mesh. This is why the array has one word
        // more than there are elements.
        M.MPPOLY[e] = NPOLY;
    }
}

// Everything is checked and booked before the first pointer is taken for the element loop, and the
// counts go into MSTRU before MKSHL2 and MERGNP, which receive nothing but the work space.
void MKSHL1(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    auto fail = [&](const char* DETAIL) {
        line(LPU, "*** ERROR IN MKSHL1 ***");
        if (DETAIL != nullptr) line(LPU, DETAIL);
        IERR = -1;
    };
    // One error code serves runs of calls and is tested once at the end of each run, before their
    // results are used.
    int e = 0;
    // The store is looked up again at every use, so no reference to it is held across the bookings
    // below.
    const auto mstru = [&] { return ar_ref<std::int32_t>(IW, RW, "MSTRU"); };
    const int nnp = GTSTRU(mstru(), key::NNP, LPU, e);
    const int nel = GTSTRU(mstru(), key::NEL, LPU, e);
    const int nge = GTSTRU(mstru(), key::NGE, LPU, e);
    const int necc = GTSTRU(mstru(), key::NECC, LPU, e);
    const int mxgepr = GTSTRU(mstru(), key::MXGEPR, LPU, e);
    const int nimpg = GTSTRU(mstru(), key::NIMPG, LPU, e);
    if (e != 0) return fail(nullptr);
    // Every input array is confirmed to exist before any of them is fetched by name.
    for (const char* name : {"MELTYP", "MELGEO", "MGETYP", "TCRGEO", "MESHPR", "MNPC", "MPMNPC", "MELECC",
                             "TCOORD", "ECC", "ZLOC", "MELLOC", "MELIMP", "MIMPTY", "TIMPER"})
        if (ar_info(IW, name).pos <= 0) return fail(nullptr);
    // section records as long as the surface mesher reads them
    const int ncropa = std::max(25, mxgepr + 4);

    // -- capacities --
    std::int64_t V = 0, P = 0, C = 0;
    MSHSIZ(nel, nnp, ar_ref<std::int32_t>(IW, RW, "MESHPR").data(),
           ar_ref<std::int32_t>(IW, RW, "MELTYP").data(), ar_ref<std::int32_t>(IW, RW, "MELGEO").data(),
           ar_ref<std::int32_t>(IW, RW, "MGETYP").data(), nge, V, P, C);
    // the counters and capacities are 32-bit
    if (C > INT_MAX - 2 || V > INT_MAX - 2) {
        // The limit stays two below INT_MAX because the counters run one past the end: the next
        // vertex can be V + 1 and the next corner position C + 1. It also makes the later casts of
        // V, C and P to int exact.
        unit_write(LPU, " Mesh too large: vertices" + ed::I(V, 20) + ", polygon corners" + ed::I(C, 20));
        return fail(nullptr);
    }

    // -- the mesh arrays --
    const std::pair<const char*, std::int64_t> ints[] = {
        {"MNPCEX", C}, {"MPNPCX", C / 2 + 1}, {"MASTEL", V}, {"MPART", 2LL * nel}, {"MPPOLY", nel + 1LL}};
    // The record length is at least 25, which also meets the 16 words that IMPCRO needs: an MXGEPR
    // of 12 gives 25, one of 30 gives 34.
    const std::pair<const char*, std::int64_t> reals[] = {{"CRODAT", static_cast<std::int64_t>(ncropa) * nel},
                                                          {"ECCVEC", 3LL * necc},
                                                          {"ETA", V},
                                                          {"RELXCO", 4 * P},
                                                          {"YZLOC", 2 * V},
                                                          {"VRTXPR", V},
                                                          {"EXPCOO", 3 * V}};
    // MPNPCX is longer than the polygons alone require: 400 corners mean 100 quadrilaterals with
    // 101 positions, yet 201 words are booked to suit the surface mesher's pointer rule.
    for (const auto& [name, len] : ints) book_zeroed(IW, name, len, "STRU", "IN", LPU, e);
    for (const auto& [name, len] : reals) book_zeroed(IW, name, len, "STRU", "RE", LPU, e);
    if (e != 0) return fail(nullptr);

    // -- section records, eccentricity vectors, imperfections --
    double* crodat = ar_ref<double>(IW, RW, "CRODAT").data();
    ZETOMO(nel, 0, mxgepr, ncropa, ar_ref<std::int32_t>(IW, RW, "MELTYP").data(),
           ar_ref<std::int32_t>(IW, RW, "MELGEO").data(), ar_ref<std::int32_t>(IW, RW, "MGETYP").data(),
           ar_ref<double>(IW, RW, "TCRGEO").data(), crodat, 0, 0, nullptr, nullptr, LPU, e);
    if (e != 0) return fail(nullptr);
    {
        const Ref1<double> ecc = ar_ref<double>(IW, RW, "ECC");
        Ref1<double> vec = ar_ref<double>(IW, RW, "ECCVEC");
        // Only the offset vector at the head of each eccentricity record is kept, packed three by
        // three: record 2 fills words 4 to 6. MOVEXP hands this array to COOELM with a stride of
        // 3.
        for (int k = 1; k <= necc; ++k)
            for (int d = 1; d <= 3; ++d) vec(3 * (k - 1) + d) = ecc(kEccWords * (k - 1) + d);
    }
    // Must follow ZETOMO, because it reads the kind from word 1 of the records and overwrites some
    // of their words.
    IMPCRO(nel, ncropa, crodat, ar_ref<std::int32_t>(IW, RW, "MELTYP").data(),
           ar_ref<std::int32_t>(IW, RW, "MELIMP").data(), ar_ref<std::int32_t>(IW, RW, "MIMPTY").data(),
           ar_ref<double>(IW, RW, "TIMPER").data(), nimpg, LPU, e);
    if (e != 0) return fail(nullptr);

    // -- the element loop --
    MeshLoop M{ar_ref<std::int32_t>(IW, RW, "MELTYP").data(),
               ar_ref<std::int32_t>(IW, RW, "MELLOC").data(),
               ar_ref<std::int32_t>(IW, RW, "MNPC").data(),
               ar_ref<std::int32_t>(IW, RW, "MPMNPC").data(),
               ar_ref<std::int32_t>(IW, RW, "MELECC").data(),
               ar_ref<double>(IW, RW, "TCOORD").data(),
               ar_ref<double>(IW, RW, "ECCVEC").data(),
               ar_ref<double>(IW, RW, "ZLOC").data(),
               crodat,
               ncropa,
               ar_ref<std::int32_t>(IW, RW, "MESHPR").data(),
               mesh_vertices(IW, RW),
               ar_ref<std::int32_t>(IW, RW, "MPART").data(),
               ar_ref<std::int32_t>(IW, RW, "MPPOLY").data(),
               static_cast<int>(V),
               static_cast<int>(C)};
    int node = 1, poly = 1, npart = 0;
    MeshFull full = MeshFull::none;
    MOVEXP(nel, node, poly, M, npart, full, LPU, e);
    if (e != 0)
        return fail(full == MeshFull::vertices   ? "*** TOO MANY MOVIE-NODES  ***"
                    : full == MeshFull::polygons ? "*** TOO MANY POLYGONS ***"
                                                 : nullptr);
    const int nv = node - 1, npoly = poly - 1;
    // The mesher was given limits for vertices and corners, not for polygons or parts, so the
    // final counts are compared with the capacities once more before they are stored.
    if (npart > nel) return fail("*** TOO MANY PARTS  ***");
    if (npoly > P) return fail("*** TOO MANY POLYGONS ***");
    if (nv > V) return fail("*** TOO MANY MOVIE-NODES  ***");

    // -- axial coordinate of every corner before any merge --
    for (int k = 1; k < M.V.MPNPCX[npoly]; ++k)
        ar_ref<double>(IW, RW, "RELXCO")(k) = M.V.ETA[M.V.MNPCEX[k - 1] - 1];

    // NPOLY and NELTMP start out equal. MXELM keeps the polygon capacity for the later test in
    // MKSHLL, and MXVXPR is 1 to match the single value row per vertex that MOVEXP requests.
    const std::pair<ValueKey, int> values[] = {{key::NMOVNP, nv},
                                               {key::NPOLY, npoly},
                                               {key::NELTMP, npoly},
                                               {key::NPART, npart},
                                               {key::MXVXPR, 1},
                                               {key::NCROPA, ncropa},
                                               {key::MXELM, static_cast<int>(P)}};
    for (const auto& [name, v] : values) PTSTRU(mstru(), name, v, LPU, e);
    if (e != 0) return fail(nullptr);

    // -- temporary elements and ties, then the merge within elements --
    MKSHL2(IW, RW, LPU, e);
    if (e != 0) return fail("*** ERROR RETURN FROM  *POLYDA*  ***");
    // Mode 1 merges within elements only. RELXCO had to be filled before this, since a merged
    // vertex keeps a single ETA while its corners may come from different positions.
    MERGNP(IW, RW, 1, LPU, e);
    if (e != 0) return fail("*** ERROR RETURN FROM  *MERGNP*  ***");
}

// The order is fixed: both merges and the renumbering change vertex numbers, so the
// vertex-to-polygon lists are built last. After a failure the arrays booked so far stay in the
// work space.
void MKSHLL(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    auto fail = [&](const char* STEP) {
        line(LPU, "***        ERROR IN MKSHLL       ***");
        if (STEP != nullptr) line(LPU, STEP);
        IERR = -1;
    };
    int e = 0;
    MKSHL1(IW, RW, LPU, e);
    if (e != 0) return fail("*** ERROR RETURN FROM  *MKSHL1*  ***");
    // Mode 0 merges across the whole mesh, which joins the surfaces of neighbouring elements.
    MERGNP(IW, RW, 0, LPU, e);
    if (e != 0) return fail("*** ERROR RETURN FROM  *MERGNP*  ***");
    const auto mstru = [&] { return ar_ref<std::int32_t>(IW, RW, "MSTRU"); };
    const int neltmp = GTSTRU(mstru(), key::NELTMP, LPU, e);
    const int mxelm = GTSTRU(mstru(), key::MXELM, LPU, e);
    const int npoly = GTSTRU(mstru(), key::NPOLY, LPU, e);
    if (e != 0 || neltmp > mxelm) return fail(nullptr);
    // NELTMP is set to the polygon count as read after both merges, so there is again one
    // temporary element per polygon.
    PTSTRU(mstru(), key::NELTMP, npoly, LPU, e);
    if (e != 0) return fail(nullptr);
    FATOPT(IW, RW, LPU, e);
    if (e != 0) return fail("*** ERROR RETURN FROM  *FATOPT*  ***");

    // -- vertex-to-polygon lists --
    const int nv = GTSTRU(mstru(), key::NMOVNP, LPU, e);
    book_zeroed(IW, "MNPONP", nv, "STRU", "IN", LPU, e);
    if (e != 0) return fail(nullptr);
    // Counts the polygons at each vertex into MNPONP and returns the largest count. With a
    // positive LPU a vertex without any polygon gives 0, as an illegal vertex number does, and the
    // run then stops.
    const int mxponp =
        GTMXNP(ar_ref<std::int32_t>(IW, RW, "MNPCEX").data(), ar_ref<std::int32_t>(IW, RW, "MPNPCX").data(),
               npoly, nv, ar_ref<std::int32_t>(IW, RW, "MNPONP").data(), LPU);
    if (mxponp <= 0) return fail(nullptr);
    PTSTRU(mstru(), key::MXPONP, mxponp, LPU, e);
    // A rectangular table with one row of mxponp words per vertex: 5000 vertices with at most 6
    // polygons each take 30000 words.
    book_zeroed(IW, "MPONP", static_cast<std::int64_t>(nv) * mxponp, "STRU", "IN", LPU, e);
    book_zeroed(IW, "MSCRA", std::max(nv, npoly), "SKIP", "IN", LPU, e);
    if (e != 0) return fail(nullptr);
    Ref1<std::int32_t> scra = ar_ref<std::int32_t>(IW, RW, "MSCRA");
    // MKELNP takes two number lists, and here both are the same running numbers 1, 2, 3, ..., so
    // the lists hold plain polygon numbers. The length is the larger of the two counts, so that
    // one array can serve for both.
    for (int k = 1; k <= std::max(nv, npoly); ++k) scra(k) = k;
    MKELNP(ar_ref<std::int32_t>(IW, RW, "MNPCEX").data(), ar_ref<std::int32_t>(IW, RW, "MPNPCX").data(),
           npoly, nv, mxponp, ar_ref<std::int32_t>(IW, RW, "MNPONP").data(),
           ar_ref<std::int32_t>(IW, RW, "MPONP").data(), scra.data(), scra.data(), LPU, e);
    if (e != 0) return fail("*** ERROR RETURN FROM  *MKELNP*  ***");
    // The running numbers are needed for that one call only and are released before the mesher
    // returns.
    ARFREE(IW, "MSCRA", "CLEAN", LPU, e);
    if (e != 0) fail(nullptr);
}

} // namespace zerin
