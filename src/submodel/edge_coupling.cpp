// Coupling of the tied shell edge to the support points: nearest support point of every tied node,
// link beams for the nodes off the member axis, and the list of edge elements with their lever arms.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/element_types.hpp"
#include "common/geometry.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "model/cross_sections.hpp"
#include "model/node_element_lists.hpp"
#include "model/section_constants.hpp"
#include "platform/units.hpp"
#include "submodel/shell_fe_model.hpp"
#include "submodel/shell_fe_steps.hpp"
#include "submodel/shell_mesher.hpp"
#include "submodel/submodel_codes.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"

namespace zerin {
namespace {

using I32 = std::int32_t;

constexpr int kTied = 3;            // first boundary code of a node tied to a support point
constexpr int kMaxSupports = 100;   // support points GTMNOD searches
constexpr int kLinkOffset = 990000; // external numbers of the link beams

int first_code(const I32* NBOUN, int j) {
    return NBOUN[6LL * (j - 1)];
}

} // namespace

// Measures the distance from node J to each support point and returns the node number of the
// nearest one. The support points must be the last NSUP of the NNP nodes, in the order of SUPPTS,
// because the number is computed from the position alone: with NNP = 50, NSUP = 3 and the second
// point nearest, idx[0] is 2 and the result is 49. Zero means no support point or more than
// kMaxSupports, so a caller must test for it before indexing.
int GTMNOD(int J, const double* TCOORD, int NNP, int NSUP, const double* SUPPTS) {
    // d and idx have room for kMaxSupports entries, so a larger count has to leave before the loop
    // fills them.
    if (NSUP > kMaxSupports) {
        unit_write(6, "*** ERROR IN GTMNOD ***");
        return 0;
    }
    if (NSUP < 1) return 0;
    double d[kMaxSupports];
    for (int k = 0; k < NSUP; ++k) d[k] = DISTPP(TCOORD + 3LL * (J - 1), SUPPTS + 3LL * k);
    int idx[kMaxSupports];
    ORDIDX(d, idx, NSUP, 1, -1); // the smallest, the first on equal distances
    return NNP - NSUP + idx[0];
}

// Writes three values per node to CEQDAT: the support node number stored as a double, then the
// second and third TCOLOC components, which serve later as the lever arms. Rows of nodes that are
// not tied stay zero. IERR is written only on failure, so the caller must clear it beforehand.
void CEQVRK(int NNP, int NSUP, const I32* NBOUN, const double* TCOORD, const double* SUPPTS, double* CEQDAT,
            const double* TCOLOC, int LPU, int& IERR) {
    std::fill_n(CEQDAT, 3LL * NNP, 0.0);
    // The last NSUP nodes are the support points themselves and need no partner.
    for (int j = 1; j <= NNP - NSUP; ++j) {
        if (first_code(NBOUN, j) != kTied) continue;
        const int k = GTMNOD(j, TCOORD, NNP, NSUP, SUPPTS);
        // The test for k < 1 must come first, since first_code with node 0 would read in front of
        // NBOUN.
        if (k < 1 || first_code(NBOUN, k) != kPrescribed) {
            shell_error(LPU, "*** ERROR IN CEQVRK ***");
            IERR = -1;
            return;
        }
        CEQDAT[3LL * (j - 1)] = k;
        CEQDAT[3LL * (j - 1) + 1] = TCOLOC[3LL * (j - 1) + 1];
        CEQDAT[3LL * (j - 1) + 2] = TCOLOC[3LL * (j - 1) + 2];
    }
}

// Replaces the tie of each node whose lever arm exceeds TOL by a two-node beam to its support
// node. On entry NEL already counts NLK reserved slots at the end of the element arrays; on return
// it counts only the slots in use. With NEL = 12 and NLK = 4 the first link becomes element 9, and
// three links leave NEL = 11.
void CEQ2BEAM(int& NEL, int NLK, const double* CEQDAT, I32* NBOUN, I32* MNPC, I32* MPMNPC, I32* MELTYP,
              I32* MELMAT, I32* MELEX, I32* MELGEO, int& NCEQ, int NNP, double TOL, int NGELNK, int NMALNK,
              int& NLINK, int ITYPE, int LPU, int& IERR) {
    int i = NEL - NLK;
    NLINK = 0;
    for (int j = 1; j <= NNP; ++j) {
        if (first_code(NBOUN, j) != kTied) continue;
        const double* c = CEQDAT + 3LL * (j - 1);
        const double d = std::sqrt(c[1] * c[1] + c[2] * c[2]);
        // A node this close to the axis stays tied and keeps its six equations.
        if (d <= TOL) continue;
        if (i + 1 > NEL) { // a link beam beyond the reserved slots would overwrite the arrays
            shell_error(LPU, "*** ERROR IN CEQ2BEAM ***");
            IERR = -1;
            return;
        }
        ++NLINK;
        ++i;
        NCEQ -= 6;
        // MPMNPC[i - 1] is the 1-based start of this element in MNPC, set by the element before
        // it. Adding 2 sets the start of the next one, so the slots must be filled in sequence
        // without gaps.
        MPMNPC[i] = MPMNPC[i - 1] + 2;
        MNPC[MPMNPC[i - 1] - 1] = static_cast<I32>(std::lround(c[0]));
        MNPC[MPMNPC[i - 1]] = j;
        MELTYP[i - 1] = ITYPE;
        MELMAT[i - 1] = NMALNK;
        MELGEO[i - 1] = NGELNK;
        MELEX[i - 1] = kLinkOffset + i;
        // With its codes cleared the node is no longer counted as tied below. Its CEQDAT row
        // stays, because edge_key1 still takes the support node and the lever arms from it.
        std::fill_n(NBOUN + 6LL * (j - 1), 6, 0);
    }
    NEL = i;
    int tied = 0;
    for (int j = 1; j <= NNP; ++j) tied += first_code(NBOUN, j) == kTied ? 1 : 0;
    // The final value comes from this recount, six equations for each node that is still tied.
    NCEQ = 6 * tied;
}

// Lists in MELEDG the elements, link beams excepted, that touch a coupled node, and packs one row
// of 12 values per listed element into TEDG: for up to four nodes the position of the support node
// in MEXSUP and the two lever arms. It needs MNELNP and MELNP built after the link beams were
// added, otherwise nodes that lost their tied code would be missed.
void edge_key1(int NNP, int NEL, const double* CEQDAT, const I32* NBOUN, const I32* MNPC, const I32* MPMNPC,
               const I32* MELTYP, const I32* MNELNP, const I32* MELNP, int MXELNP, int NSUP, I32* MEXSUP,
               int& NELEDG, I32* MELEDG, double* TEDG, int LPU, int& IERR) {
    auto fail = [&] {
        shell_error(LPU, "*** ERROR IN edge_key1 ***");
        IERR = -1;
    };
    std::fill_n(TEDG, 12LL * NEL, 0.0);
    int n = 0;
    for (int j = 1; j <= NNP; ++j)
        if (first_code(NBOUN, j) == kPrescribed) {
            // MEXSUP has room for NSUP entries only; fewer prescribed nodes than NSUP are refused
            // after the loop.
            if (n >= NSUP) return fail();
            MEXSUP[n++] = j;
        }
    if (n != NSUP) return fail();
    // a node is coupled when it is tied or carries a link beam
    auto coupled = [&](int j) {
        if (first_code(NBOUN, j) == kTied) return true;
        for (int k = 0; k < MNELNP[j - 1]; ++k)
            if (MELTYP[MELNP[static_cast<std::int64_t>(j - 1) * MXELNP + k] - 1] == kLinkBeamType)
                return true;
        return false;
    };
    NELEDG = 0;
    for (int e = 1; e <= NEL; ++e) {
        if (MELTYP[e - 1] == kLinkBeamType) continue;
        // A row has room for four nodes, so nodes of an element beyond the fourth are not looked
        // at.
        const int first = MPMNPC[e - 1], nn = std::min(MPMNPC[e] - first, 4);
        bool edge = false;
        for (int k = 0; k < nn && !edge; ++k) edge = coupled(MNPC[first - 1 + k]);
        if (!edge) continue;
        MELEDG[NELEDG++] = e;
        // Rows follow the order of MELEDG, not the element number: the second node of the third
        // listed element starts at offset 24 + 3 = 27. Places of uncoupled nodes stay zero.
        double* slot = TEDG + 12LL * (NELEDG - 1);
        for (int k = 0; k < nn; ++k) {
            const int j = MNPC[first - 1 + k];
            if (!coupled(j)) continue;
            const double* c = CEQDAT + 3LL * (j - 1);
            const int pos = LOCINT(nint_code(c[0]), MEXSUP, NSUP);
            if (pos < 1) return fail();
            slot[3 * k] = pos;
            slot[3 * k + 1] = c[1];
            slot[3 * k + 2] = c[2];
        }
    }
}

// Runs the coupling on the named work arrays. Each step relies on the one before: the link beams
// need CEQDAT, the node-to-element lists need the link beams, and the edge search needs both.
// Helper errors collect in e, and the caller sees IERR = -1 for any of them.
void shell_coupling(I32* IWL, double* RWL, ShellCounts& C, double TOLMRG, const double* SUPPTS, int& NCEQ,
                    int& NLINK, int& NELEDG, int LPU, int& IERR) {
    int e = 0;
    auto ri = [&](const char* name) { return ar_ref<I32>(IWL, RWL, name); };
    auto rr = [&](const char* name) { return ar_ref<double>(IWL, RWL, name); };
    auto fail = [&] { IERR = -1; };
    // The row width is the table length divided by the number of rows; the lower bound of 1
    // prevents a division by zero when the type array is empty.
    const int MXGEPR =
        static_cast<int>(ar_len(IWL, "TCRGEO") / std::max<std::int64_t>(1, ar_len(IWL, "MGETYP")));
    const int MXMAPR =
        static_cast<int>(ar_len(IWL, "TMAPA") / std::max<std::int64_t>(1, ar_len(IWL, "MATYP")));
    // -- 1. the support point of every tied node --
    CEQVRK(C.NNP, C.NSUP, ri("NBOUN").data(), rr("TCOORD").data(), SUPPTS, rr("CEQDAT").data(),
           rr("TCOLOC").data(), LPU, e);
    if (e != 0) return fail();
    // -- 2. smallest thickness and coupling tolerance --
    double tmin = 1e30;
    for (int k = 1; k <= C.NDIST; ++k)
        tmin = std::min(tmin, rr("TCRGEO")(static_cast<std::int64_t>(k - 1) * MXGEPR + 1));
    tmin = std::max(tmin, 1e-10);
    if (TOLMRG < 0.0) return fail();
    // A practically zero TOLMRG selects a tenth of the smallest thickness, for example 0.8 for 8;
    // a larger value is used as given.
    const double TOL = TOLMRG < 1e-20 ? tmin / 10.0 : TOLMRG;
    // -- 3. link tube and link material --
    const int NGELNK = C.NDIST + 1;
    // Without reserved link slots the extra section row is not written. CEQ2BEAM then stops at the
    // first node that would need a link, so NGELNK is not used either.
    if (C.NLK > 0) {
        double g[kPropRow] = {98.0 * tmin, 100.0 * tmin, tmin, 0.0, 0.0}, p[kPropRow] = {};
        ri("MGETYP")(NGELNK) = 1;
        GEO2CR(g, p, 1, LPU, e);
        if (e != 0) return fail();
        for (int w = 1; w <= std::min(MXGEPR, 5); ++w)
            rr("TCRGEO")(static_cast<std::int64_t>(NGELNK - 1) * MXGEPR + w) = g[w - 1];
        for (int w = 1; w <= std::min(MXGEPR, kPropRow); ++w)
            rr("TGEPA")(static_cast<std::int64_t>(NGELNK - 1) * MXGEPR + w) = p[w - 1];
    }
    C.NMA += C.NLS > 0 ? 2 : 1; // with line springs material NMA + 1 stays unused
    const int NMALNK = C.NMA;
    ri("MATYP")(NMALNK) = 10;
    // The link material takes its values from the first material row; only its type differs.
    for (int w = 1; w <= MXMAPR; ++w)
        rr("TMAPA")(static_cast<std::int64_t>(NMALNK - 1) * MXMAPR + w) = rr("TMAPA")(w);
    // -- 4. link beams --
    CEQ2BEAM(C.NEL, C.NLK, rr("CEQDAT").data(), ri("NBOUN").data(), ri("MNPC").data(), ri("MPMNPC").data(),
             ri("MELTYP").data(), ri("MELMAT").data(), ri("MELEX").data(), ri("MELGEO").data(), NCEQ, C.NNP,
             TOL, NGELNK, NMALNK, NLINK, kLinkBeamType, LPU, e);
    if (e != 0) return fail();
    // -- 5. node-to-element lists with the link beams --
    C.MXELNP = GTMXNP(ri("MNPC").data(), ri("MPMNPC").data(), C.NEL, C.NNP, ri("MNELNP").data(), -LPU);
    if (C.MXELNP < 1) return fail();
    // Link beams can raise the number of elements at a node, which is the row width of MELNP, so
    // the array is booked again with the new width.
    ARFREE(IWL, "MELNP", "NOCLEAN", LPU, e);
    book_zeroed(IWL, "MELNP", static_cast<std::int64_t>(C.NNP) * C.MXELNP, "STRU", "IN", LPU, e);
    if (e != 0) return fail();
    MKELNP(ri("MNPC").data(), ri("MPMNPC").data(), C.NEL, C.NNP, C.MXELNP, ri("MNELNP").data(),
           ri("MELNP").data(), ri("MELEX").data(), ri("MNPEX").data(), -LPU, e);
    if (e != 0) return fail();
    // -- 6. edge elements --
    book_zeroed(IWL, "MEXSUP", C.NSUP, "STRU", "IN", LPU, e);
    book_zeroed(IWL, "MELEDG", C.NEL, "STRU", "IN", LPU, e);
    // The number of edge elements is known only after the search, so the scratch table has a row
    // for every element and the filled rows are then copied to TELEDG at its exact size.
    book_zeroed(IWL, "TEDGSCR", 12LL * C.NEL, "SCRA", "RE", LPU, e);
    if (e != 0) return fail();
    edge_key1(C.NNP, C.NEL, rr("CEQDAT").data(), ri("NBOUN").data(), ri("MNPC").data(), ri("MPMNPC").data(),
              ri("MELTYP").data(), ri("MNELNP").data(), ri("MELNP").data(), C.MXELNP, C.NSUP,
              ri("MEXSUP").data(), NELEDG, ri("MELEDG").data(), rr("TEDGSCR").data(), LPU, e);
    if (e != 0) return fail();
    book_zeroed(IWL, "TELEDG", 12LL * NELEDG, "STRU", "RE", LPU, e);
    if (e != 0) return fail();
    {
        const Ref1<double> from = rr("TEDGSCR"), to = rr("TELEDG");
        for (std::int64_t w = 1; w <= 12LL * NELEDG; ++w) to(w) = from(w);
    }
    ARFREE(IWL, "TEDGSCR", "NOCLEAN", LPU, e);
    if (e != 0) return fail();
}

} // namespace zerin
