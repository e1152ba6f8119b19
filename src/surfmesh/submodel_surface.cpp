/*
 * Copies a sub-model's own elements and nodes into the caller's surface model, each element
 * becoming one panel. MOVSSH finds the sub-model's named arrays and checks their lengths, pointers
 * and node numbers; MOVSS1 then checks the room left and appends the copy. MOVSS1 does not check
 * the connectivity again, so it relies on that order of calls. Failures found by these checks come
 * before the first write, so the surface model is then left as it was.
 */
#include "surfmesh/submodel_surface.hpp"

#include <string>
#include <string_view>

#include "common/kernels.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "surfmesh/surface_model.hpp"
#include "surfmesh/surfmesh_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

constexpr std::string_view kMovsshHead = "*** ERROR IN MOVSSH  ***";

// MOVSSH's failure with the line saying why.
void refuse(int LPU, const std::string& WHY, int& IERR) {
    // The heading comes first and the reason after it; an empty WHY means the callee has already
    // reported the cause.
    unit_write(LPU, kMovsshHead);
    if (!WHY.empty()) unit_write(LPU, WHY);
    IERR -= 1;
}

} // namespace

// Validates everything MOVSS1 will index, then hands over raw pointers. IERR is decremented once
// per failed call, whichever check fails.
void MOVSSH(const surf::ElementSurface& ES, std::int32_t* IW, double* RW, int& IERR) {
    // -- the named arrays (the lookup writes its own line for a missing one) --
    static const char* const kNames[6] = {"MSTRU", "MNPC", "MPMNPC", "TCOORD", "TCOLOC", "TRANS0"};
    ArrayInfo info[6];
    std::string missing;
    int e = 0;
    for (int k = 0; k < 6; ++k) {
        // The lookup goes on after a missing array, so one run names all the absent ones. The
        // lengths kept in info serve the checks further down.
        info[k] = ar_info(IW, kNames[k]);
        if (info[k].pos > 0) continue;
        ARGTIP(IW, kNames[k], ES.LPU, e);
        missing += std::string(" ") + kNames[k];
    }
    if (!missing.empty()) return refuse(ES.LPU, "   Sub-model arrays missing:" + missing, IERR);
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const std::int32_t* smnpc = ar_ref<std::int32_t>(IW, RW, "MNPC").data();
    const std::int32_t* smpmnpc = ar_ref<std::int32_t>(IW, RW, "MPMNPC").data();
    const double* tcoord = ar_ref<double>(IW, RW, "TCOORD").data();
    const double* tcoloc = ar_ref<double>(IW, RW, "TCOLOC").data();
    const double* trans0 = ar_ref<double>(IW, RW, "TRANS0").data();
    // -- the counts of the sub-model's own part --
    const int nel = GTSTRU(mstru, key::NEL, ES.LPU, e), nnp = GTSTRU(mstru, key::NNP, ES.LPU, e);
    // The four reads share e, which is tested once after the last of them.
    const int nelsup = GTSTRU(mstru, key::NELSUP, ES.LPU, e), nnpsup = GTSTRU(mstru, key::NNPSUP, ES.LPU, e);
    if (e != 0) return refuse(ES.LPU, "", IERR);
    const int ne = nel - nelsup, nn = nnp - nnpsup;
    if (ne < 0 || nn < 0 || nelsup < 0 || nnpsup < 0)
        return refuse(ES.LPU,
                      "   Sub-model counts NEL, NELSUP, NNP, NNPSUP:" + ed::I(nel, 8) + ed::I(nelsup, 8) +
                          ed::I(nnp, 8) + ed::I(nnpsup, 8),
                      IERR);
    // -- the arrays must hold the copied part, and every panel name a copied node --
    const bool short_arrays = (ne > 0 && info[2].len < ne + 1) || info[3].len < 3LL * nn ||
                              info[4].len < 3LL * nn || info[5].len < 12;
    // Pointers are 1-based and must start at 1 and never fall. Pointers 1, 5, 8 describe two
    // elements of 4 and 3 nodes and need 7 items in MNPC. The pointer array is read only once its
    // length is known to suffice.
    bool bad_pointers = !short_arrays && ne > 0 && smpmnpc[0] != 1;
    for (int k = 1; !short_arrays && !bad_pointers && k <= ne; ++k)
        bad_pointers = smpmnpc[k] < smpmnpc[k - 1] || smpmnpc[k] - 1 > info[1].len;
    if (short_arrays || bad_pointers)
        return refuse(ES.LPU,
                      "   Sub-model arrays do not hold its" + ed::I(ne, 8) + " elements and" + ed::I(nn, 8) +
                          " nodes",
                      IERR);
    // Runs after the pointer check because p indexes MNPC directly. A number above nn would give a
    // panel a node that is not copied.
    for (int k = 1; k <= ne; ++k)
        for (int p = smpmnpc[k - 1]; p < smpmnpc[k]; ++p)
            if (smnpc[p - 1] < 1 || smnpc[p - 1] > nn)
                return refuse(ES.LPU,
                              "   Sub-model element" + ed::I(k, 8) + " names node" + ed::I(smnpc[p - 1], 8) +
                                  ", not one of its own" + ed::I(nn, 8) + " nodes",
                              IERR);
    int e1 = 0;
    MOVSS1(ES, trans0, ne, nn, smnpc, smpmnpc, tcoord, tcoloc, e1);
    if (e1 != 0) refuse(ES.LPU, "", IERR);
}

void MOVSS1(const surf::ElementSurface& ES, const double* TRANS0, int NEL, int NNP, const std::int32_t* SMNPC,
            const std::int32_t* SMPMNPC, const double* TCOORD, const double* TCOLOC, int& IERR) {
    static constexpr std::string_view kHead1 = "*** ERROR IN MOVSS1 ***";
    surf::SurfaceModel S = ES.model;
    // The last pointer less 1 is the item count; without elements the pointer array is not read.
    const int items = NEL > 0 ? SMPMNPC[NEL] - 1 : 0;
    // room for NEL more pointers, and for all the items in the panel node list
    const bool nodes_ok = S.nodes_fit(NNP), panels_ok = S.panels_fit(NEL, 0) && S.panels_fit(1, items);
    if (!nodes_ok || !panels_ok) {
        surf::report_full(ES.LPU, kHead1, !nodes_ok, nodes_ok ? S.MXPNL : S.MXNOD);
        IERR = -1;
        return;
    }
    // -- panels: the sub-model's elements, node numbers shifted to the new nodes --
    const int k0 = S.NODE, p0 = S.MPNPC[S.NPAN - 1];
    for (int el = 1; el <= NEL; ++el) {
        // With k0 = 101 and p0 = 401, node 3 at sub-model position 5 becomes node 103 at position
        // 405.
        for (int p = SMPMNPC[el - 1]; p < SMPMNPC[el]; ++p) S.MNPC[p0 - 1 + p - 1] = SMNPC[p - 1] + k0 - 1;
        S.MPNPC[S.NPAN] = p0 - 1 + SMPMNPC[el];
        ++S.NPAN;
    }
    // -- nodes: T'x + o --
    for (int n = 1; n <= NNP; ++n) {
        double x[3] = {TCOORD[3 * (n - 1)], TCOORD[3 * (n - 1) + 1], TCOORD[3 * (n - 1) + 2]}, w[3];
        int e = 0; // a 3-vector turned by a 3 x 3 matrix: VECTRA's dimension check cannot fail
        VECTRA(TRANS0, x, w, 3, 3, 1, 2, ES.LPU, e);
        // Words 10 to 12 of TRANS0 hold the shift, added after the turn; hence the 12 words MOVSSH
        // demands.
        for (int i = 0; i < 3; ++i) x[i] += TRANS0[9 + i];
        const int k =
            S.add_node(ES.IEL, TCOLOC[3 * (n - 1)], TCOLOC[3 * (n - 1) + 1], TCOLOC[3 * (n - 1) + 2], x);
        S.set_tag(k, 3.0);
    }
}

} // namespace zerin
