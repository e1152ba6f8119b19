/*
 * Builds a shell finite element model in a second work array (IWL/RWL) from the mesh and the input
 * model held in a first one (IW/RW). MKSHL4 drives the transfer: SUPNOD collects the support
 * points, FAT2SH creates the shell model, and the initial transformation and the loads are copied
 * across last. FAT2SH relies on INISHL for the store's starting values, DSTVAL for the thickness
 * sections, Q42TRI for splitting quads and LSPSET for line springs. The steps share named arrays,
 * so an array has to be booked before a later step fetches it. Errors are passed up as a nonzero
 * status after a message on LPU.
 */
#include "submodel/shell_fe_model.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/element_types.hpp"
#include "common/geometry.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "eigen/eigen_value_keys.hpp"
#include "elements/shell/shell_value_keys.hpp"
#include "input/input_value_keys.hpp"
#include "model/element_division.hpp"
#include "model/node_element_lists.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/pointer_maps.hpp"
#include "records/records_value_keys.hpp"
#include "results/results_value_keys.hpp"
#include "submodel/shell_fe_steps.hpp"
#include "submodel/shell_mesher.hpp"
#include "submodel/submodel_codes.hpp"
#include "submodel/submodel_value_keys.hpp"
#include "surfmesh/surfmesh_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/work_checks.hpp"
#include "workarray/workarray_value_keys.hpp"
#include "writers/writers_value_keys.hpp"

namespace zerin {

void shell_error(int LPU, const char* TEXT) {
    unit_write(LPU, "");
    unit_write(LPU, TEXT);
}

namespace {

using I32 = std::int32_t;

// Element types whose nodes are support points of the shell FE model.
bool end_node_type(int T) {
    // The last test is open-ended: every type number from 1009 up passes, so a new type in that
    // range contributes support points without a change here.
    return T == kPlateType || T == kBeamType || T == kQuadShellType || T == kTriShellType ||
           T == kEightNodeShellType || T == kTwoNodeSpringType || T == kBeamSpringType || T >= 1009;
}

} // namespace

// ============================================================================================
// transfer driver
// ============================================================================================

void SUPNOD(int NEL, const I32* MNPC, const I32* MPMNPC, const I32* MELTYP, const double* TCOORD,
            const I32* MELECC, const double* ECC, int MXSUP, int& NSUP, double* SUPPTS, int LPU, int& IERR) {
    // Points are collected per element, without merging. Two four-node elements sharing an edge
    // therefore give 8 points, not 6, and SUPPTS holds them in element order.
    constexpr int kMaxNodes = 20;
    NSUP = 0;
    for (int e = 1; e <= NEL; ++e) {
        if (!end_node_type(MELTYP[e - 1])) continue;
        // MPMNPC holds 1-based start positions, so the difference of neighbours is the node count.
        // The cap keeps the loop below inside xyz; nodes past the twentieth are left out.
        const int n = std::min(MPMNPC[e] - MPMNPC[e - 1], kMaxNodes);
        double xyz[3 * kMaxNodes] = {};
        int err = 0;
        // the input model keeps its eccentricity records 9 reals wide, as the main model does
        COOELM(e, xyz, MNPC, MPMNPC, MELECC, TCOORD, ECC, kEccWords, kMaxNodes, LPU, err);
        // a list too short for the nodes would be written past its end
        if (err != 0 || NSUP + n > MXSUP) {
            shell_error(LPU, "*** ERROR IN SUPNOD ***");
            IERR = -1;
            return;
        }
        // NSUP advances together with k, so it is at once the running total and the write
        // position. With NSUP = 4 the next point goes to SUPPTS[12] to SUPPTS[14].
        for (int k = 0; k < n; ++k, ++NSUP)
            for (int d = 0; d < 3; ++d) SUPPTS[3 * NSUP + d] = xyz[3 * k + d];
    }
}

// Copies one named array between work arrays, booking it in the target when it is absent there or
// has another length. Only the mode "Diff" is accepted. Failure lowers IERR by one instead of
// setting it, so a caller that wants to test for nonzero should come in with 0.
void ARCOPY(I32* IWFROM, double* RWFROM, I32* IWTO, double* RWTO, const char* NAME, const char* MODE, int LPU,
            int& IERR) {
    auto fail = [&] {
        shell_error(LPU, "*** ERROR IN ARCOPY ***");
        --IERR;
    };
    if (std::string(MODE) != "Diff") return fail();
    int irec = 0, itype = 0, iwpi = 0, ilen = 0, iclass = 0, s1 = 0, s2 = 0, s3 = 0, iref = 0, e = 0;
    std::string type, klass;
    // Besides confirming that the array exists, this supplies the length, class and type with
    // which the target is booked.
    ARKEYS(IWFROM, NAME, 0, irec, itype, iwpi, ilen, iclass, s1, s2, s3, iref, type, klass, LPU, e);
    if (e != 0 || ar_info(IWFROM, NAME).pos <= 0) return fail();
    const ArrayInfo to = ar_info(IWTO, NAME);
    if (to.pos > 0 && to.len != ilen) ARFREE(IWTO, NAME, "NOCLEAN", LPU, e);
    // The record in to was taken before the release above, so it still shows the old length. That
    // is what sends a freed array on to the new booking, while one of equal length is reused in
    // place.
    if (to.pos <= 0 || to.len != ilen) {
        int pos = 0;
        ARBOOK(IWTO, NAME, pos, ilen, klass, type, LPU, e);
    }
    if (e != 0) return fail();
    // -- the words, through the views of the two arrays --
    const ArrayInfo src = ar_info(IWFROM, NAME), dst = ar_info(IWTO, NAME);
    // Both records are read after the booking, since the target's position may not have existed
    // before. Positions are 1-based and count items of the view used: reals when wpi is 2,
    // integers otherwise.
    const std::int64_t items = std::min(src.len, dst.len);
    if (src.wpi == 2) {
        std::copy_n(RWFROM + (src.pos - 1), items, RWTO + (dst.pos - 1));
    } else {
        std::copy_n(IWFROM + (src.pos - 1), items, IWTO + (dst.pos - 1));
    }
}

// Needs the finished mesh and input model in IW and a block of NWL words at IWL. The scratch array
// TSCRA lives only for the length of this transfer. On failure IERR becomes -1 and the routine
// returns at once, leaving whatever was already booked.
void MKSHL4(I32* IW, double* RW, I32* IWL, double* RWL, int& NWL, int LPU, int& IERR) {
    int e = 0;
    auto fail = [&] {
        shell_error(LPU, "***        ERROR IN MKSHL4       ***");
        IERR = -1;
    };
    // -- 1. counts of the sub-program store --
    I32* mstru = store_words(ar_ref<I32>(IW, RW, "MSTRU"));
    const int nmovnp = GTSTRU(mstru, key::NMOVNP, LPU, e), npoly = GTSTRU(mstru, key::NPOLY, LPU, e);
    const int nel = GTSTRU(mstru, key::NEL, LPU, e), nma = GTSTRU(mstru, key::NMA, LPU, e);
    const int mxtpar = GTSTRU(mstru, key::MXTPAR, LPU, e), mxtgeo = GTSTRU(mstru, key::MXTGEO, LPU, e);
    if (e != 0) return fail();
    // -- 2., 3. support points: three reals for every node of every element --
    {
        const Ref1<const I32> mpmnpc = ar_ref<const I32>(IW, RW, "MPMNPC");
        // The last pointer less one is the connectivity length of the whole model, an upper bound
        // because SUPNOD skips some element types. Pointers 1, 5, 9 for two four-node elements
        // give 8 points and 24 reals. The lower limit of 1 avoids an empty booking.
        const int mxsup = std::max(1, mpmnpc(nel + 1) - 1);
        book_zeroed(IW, "TSCRA", 3LL * mxsup, "SCRA", "RE", LPU, e);
        if (e != 0) return fail();
    }
    int nsup = 0;
    const int mxsup = static_cast<int>(ar_len(IW, "TSCRA") / 3);
    SUPNOD(nel, ar_ref<I32>(IW, RW, "MNPC").data(), ar_ref<I32>(IW, RW, "MPMNPC").data(),
           ar_ref<I32>(IW, RW, "MELTYP").data(), ar_ref<double>(IW, RW, "TCOORD").data(),
           ar_ref<I32>(IW, RW, "MELECC").data(), ar_opt<double>(IW, RW, "ECC").data(), mxsup, nsup,
           ar_ref<double>(IW, RW, "TSCRA").data(), LPU, e);
    if (e != 0) return fail();
    // -- 4., 5. the shell FE model --
    MeshToShell m{ar_ref<I32>(IW, RW, "MNPCEX").data(),
                  ar_ref<I32>(IW, RW, "MPNPCX").data(),
                  ar_ref<double>(IW, RW, "EXPCOO").data(),
                  ar_ref<I32>(IW, RW, "MTMPEL").data(),
                  mxtpar,
                  ar_ref<double>(IW, RW, "TMPGEO").data(),
                  mxtgeo,
                  npoly,
                  nmovnp,
                  ar_ref<I32>(IW, RW, "MELMAT").data(),
                  nel,
                  mstru,
                  nma,
                  ar_ref<double>(IW, RW, "TMAPA").data(),
                  ar_ref<I32>(IW, RW, "MATYP").data(),
                  ar_ref<I32>(IW, RW, "MTBOUN").data(),
                  ar_ref<double>(IW, RW, "ETA").data(),
                  ar_ref<double>(IW, RW, "YZLOC").data(),
                  nsup,
                  ar_ref<double>(IW, RW, "TSCRA").data(),
                  ar_ref<double>(IW, RW, "X_INI").data(),
                  ar_ref<double>(IW, RW, "TCRGEO").data()};
    // the caller compacts the block later and caps its new size by NWL: handing back the words in
    // use after FAT2SH would cut off the arrays booked after it, so NWL stays the block's size
    int inuse = NWL;
    // m points into TSCRA, so that array may be freed only after this call. FAT2SH also replaces
    // the polygon and node counts in m with those of the shell model; m is local, so the new
    // values go no further.
    FAT2SH(IWL, RWL, inuse, m, LPU, e);
    if (e != 0) return fail();
    // -- 6. --
    ARFREE(IW, "TSCRA", "NOCLEAN", LPU, e);
    // -- 7. the initial transformation and its working copy --
    ARTRAN(IW, IWL, "TRANS0", LPU, e);
    if (e != 0) return fail();
    // TRANSI takes its length from TRANS0, which is why the transfer of TRANS0 has to succeed
    // first.
    book_zeroed(IWL, "TRANSI", ar_len(IWL, "TRANS0"), "POST", "RE", LPU, e);
    if (e != 0) return fail();
    {
        const Ref1<double> t0 = ar_ref<double>(IWL, RWL, "TRANS0"), ti = ar_ref<double>(IWL, RWL, "TRANSI");
        for (std::int64_t k = 1; k <= ar_len(IWL, "TRANS0"); ++k) ti(k) = t0(k);
    }
    // -- 8. the sub-model loads --
    ARCOPY(IW, RW, IWL, RWL, "VRKLOA", "Diff", LPU, e);
    if (e != 0) return fail();
}

// ============================================================================================
// construction
// ============================================================================================

// The shells write result words 2, 4 and 6 of their RELPA slice at the final update: six result
// words per element (four would write the last two into the next element's slice, past the array at
// the last element).
void INISHL(I32* MSTRU, int LPU, int& IERR) {
    // FAT2SH reads MXMAPR and MXGEPR back as the row lengths of TMAPA and TCRGEO, so changing them
    // here changes the layout of both tables. LSPSET fills 7 material words and 5 section words,
    // which fit the 10 and 5 set here. Some of the zero counts are replaced at the end of FAT2SH.
    static constexpr std::pair<ValueKey, int> kValues[] = {
        {key::LTI, 5},     {key::LTO, 6},     {key::LRU1, 7},    {key::LRU2, 8},    {key::LRU3, 9},
        {key::LUNRAF, 10}, {key::LFUDMS, 11}, {key::LPUDMP, 15}, {key::LPUZEF, 16}, {key::ISOLVR, 1},
        {key::MXMAPR, 10}, {key::MXGEPR, 5},  {key::MXTPAR, 10}, {key::MXTGEO, 10}, {key::MXTMAT, 5},
        {key::NLC, 0},     {key::NLDCS, 0},   {key::NTRANS, 0},  {key::NECC, 0},    {key::NBEAM, 0},
        {key::MXELRE, 6},  {key::MXNSTR, 3}};
    int e = 0;
    PTSTRU(MSTRU, key::LPU, LPU, LPU, e);
    for (const auto& [name, v] : kValues) PTSTRU(MSTRU, name, v, LPU, e);
    if (e != 0) {
        shell_error(LPU, "*** ERROR IN INISHL ***");
        --IERR;
    }
}

// Collects the distinct values of A in order of first appearance; B needs room for N values. Two
// values match when their ratio lies strictly between 0.99999 and 1.00001, and the first one seen
// stands for the group. For 10.0, 10.00005, 12.0 the second ratio is about 0.999995, so B becomes
// 10.0, 12.0 and M is 2.
void DSTVAL(const double* A, int N, double* B, int& M) {
    M = 0;
    for (int i = 0; i < N; ++i) {
        bool match = false;
        for (int k = 0; k < M && !match; ++k) {
            // A zero cannot be the divisor, so it is compared exactly and matches only a stored
            // zero.
            if (A[i] != 0.0) {
                const double q = B[k] / A[i];
                match = 0.99999 < q && q < 1.00001;
            } else {
                match = B[k] == 0.0;
            }
        }
        if (!match) B[M++] = A[i];
    }
}

// Splits four-node shells and plates along the diagonal from node 1 to node 3 and copies other
// elements unchanged. A single quad 1, 2, 3, 4 becomes 1, 2, 3 and 3, 4, 1 with pointers 1, 4, 7
// and PARENT 1, 1. The output can run ahead of the input, so MNPC and MPMNPC must not overlap CONN
// and PTR.
void Q42TRI(int NQ, int& NOUT, I32* MELTYP, I32* PARENT, const I32* CONN, const I32* PTR, I32* MNPC,
            I32* MPMNPC, I32* MELEX, int& /*IERR*/) {
    int K = 0;
    MPMNPC[0] = 1;
    auto append = [&](int e, std::initializer_list<int> nodes) {
        ++K;
        // The previous end pointer is the start of this element, which is why MPMNPC[0] is set to
        // 1 before the loop.
        int at = MPMNPC[K - 1] - 1;
        for (int n : nodes) MNPC[at++] = n;
        MPMNPC[K] = at + 1;
        PARENT[K - 1] = e;
        MELEX[K - 1] = K;
    };
    for (int e = 1; e <= NQ; ++e) {
        const I32* c = CONN + (PTR[e - 1] - 1);
        const int n = PTR[e] - PTR[e - 1];
        if ((MELTYP[e - 1] == kQuadShellType || MELTYP[e - 1] == kPlateType) && n == 4) {
            append(e, {c[0], c[1], c[2]});
            append(e, {c[2], c[3], c[0]});
            // The type is changed under the input element's number e, not under K, so on return
            // MELTYP still has one entry per input element. PARENT is what links the new elements
            // to it.
            MELTYP[e - 1] = kTriShellType;
        } else {
            ++K;
            int at = MPMNPC[K - 1] - 1;
            for (int k = 0; k < n; ++k) MNPC[at++] = c[k];
            MPMNPC[K] = at + 1;
            PARENT[K - 1] = e;
            MELEX[K - 1] = K;
        }
    }
    NOUT = K;
}

// Appends one material, shared by the line springs, and one section row for each of them. NGE and
// NMA come in as the numbers already used and go out raised, so the tables need free rows behind
// those positions.
void LSPSET(const double* TIN, const I32* MELTYP, I32* MELMAT, I32* MELGEO, int NEL, double* TCRGEO,
            I32* MGETYP, int MXGEPR, int& NGE, double* TMAPA, I32* MATYP, int MXMAPR, int& NMA) {
    auto T = [&](int k) { return TIN[k - 1]; };
    // -- the line-spring material --
    ++NMA;
    MATYP[NMA - 1] = 11;
    double* p = TMAPA + static_cast<std::int64_t>(NMA - 1) * MXMAPR;
    // TIN words 12 and 13 change places on the way into the material row. Words beyond the seventh
    // are filled with zero up to the row length.
    const double mat[7] = {1.0, T(11), T(13), T(12), T(14), 1.0, 0.0};
    for (int w = 0; w < MXMAPR; ++w) p[w] = w < 7 ? mat[w] : 0.0;
    // -- one section per line spring --
    for (int e = 1; e <= NEL; ++e) {
        if (MELTYP[e - 1] != kLineSpringType) continue;
        ++NGE;
        MGETYP[NGE - 1] = 12;
        double* g = TCRGEO + static_cast<std::int64_t>(NGE - 1) * MXGEPR;
        // TIN word 9 is entered twice, as the third and fourth section word.
        const double sec[5] = {1.0, T(3), T(9), T(9), -99.0};
        for (int w = 0; w < MXGEPR; ++w) g[w] = w < 5 ? sec[w] : 0.0;
        MELGEO[e - 1] = NGE;
        MELMAT[e - 1] = NMA;
    }
}

// On entry NWL is the size of the block at IWL; on success it returns the words in use. The order
// of the steps matters: sections and materials are counted before their tables are booked, and the
// pointers and final counts are made only after cut-off and coupling have settled the element set.
void FAT2SH(I32* IWL, double* RWL, int& NWL, MeshToShell& M, int LPU, int& IERR) {
    int e = 0;
    auto fail = [&] {
        shell_error(LPU, "***        ERROR IN FAT2SH       ***");
        IERR = -1;
    };
    // These helpers look an array up by name at each call, so a view can be fetched right after
    // its booking without keeping pointers from earlier steps.
    auto ri = [&](const char* name) { return ar_ref<I32>(IWL, RWL, name); };
    auto rr = [&](const char* name) { return ar_ref<double>(IWL, RWL, name); };
    // -- 1., 2. line springs announced; node count --
    const int NLS = nearest_int(M.TCRGEO[9]);
    if (NLS > 0) unit_write(6, " N LS Elem : " + ed::I(NLS, 3));
    const int NSUP = M.NSUP, NP0 = M.NPOLY, NMESH = M.NMOVNP;
    // Mesh nodes come first and support nodes follow. With 100 mesh nodes and 8 supports, nodes
    // 101 to 108 are the supports; the coordinate and boundary steps below rely on this split.
    const int NNP = NMESH + NSUP;
    // -- 3. index, manager and store of the shell model work array --
    DMSOPN(IWL, NWL, 153, 0, LPU, e);
    if (e == 0) ARINIT(IWL, nullptr, 8, 150, 1, LPU, e);
    book_zeroed(IWL, "MSTRU", 610, "STRU", "IN", LPU, e);
    if (e != 0) return fail();
    // The store must be opened with its booked length before INISHL can put values into it.
    STROPN(ri("MSTRU").data(), 610, 1, 1, LPU, e);
    book_zeroed(IWL, "ICRPRE", 256, "STRU", "IN", LPU, e);
    book_zeroed(IWL, "ICTEXT", 2560, "STRU", "IN", LPU, e);
    if (e != 0) return fail();
    ri("ICTEXT")(1) = 256;
    ri("ICTEXT")(2) = 10;
    auto store = [&] { return ri("MSTRU").data(); };
    INISHL(store(), LPU, e);
    if (e != 0) return fail();
    // -- 4. values of the sub-program's store (absent names read as 0) --
    auto sub = [&](std::string_view name) {
        // The status goes into a local q that is dropped, so a name missing from the sub-program's
        // store does not stop the build.
        int q = 0;
        return GTSTRU(M.MSTRU, name, 0, q);
    };
    auto subr = [&](std::string_view name) {
        int q = 0;
        return GTTSTR(M.MSTRU, name, 0, q);
    };
    int IMSHTY = sub(key::IMSHTY);
    const int IADDEX = sub(key::IADDEX), NCEQ0 = sub(key::NCEQ), NMMCEQ = sub(key::NMMCEQ),
              iModel = sub(key::iModel);
    const int iShElm = sub(key::ISHELM), iShMat = sub(key::ISHMAT), iEqCor = sub(key::IEQCOR),
              LocItr = sub(key::LocItr);
    const int IOPZEF = sub(key::IOPZEF), iCutOff = sub(key::iCutOff), NLDCS = sub(key::NLDCS);
    const int NVRKLOA = sub(key::NVRKLOA), MXVRKLOA = sub(key::MXVRKLOA), subMXMAPR = sub(key::MXMAPR);
    const double TOLMRG = subr(key::TOLMRG), ERRMAX = subr(key::ERRMAX);
    PTSTRU(store(), key::NLDCS, NLDCS, LPU, e);
    PTTSTR(store(), key::TOLMRG, TOLMRG, LPU, e);
    PTTSTR(store(), key::ERRMAX, ERRMAX, LPU, e);
    if (e != 0) return fail();
    // -- 5. counts --
    int NMA = M.NMA;
    // This must come before the counts below, which depend on IMSHTY.
    if (NLS > 0) IMSHTY = 4; // line springs are four-node: no triangles
    // Six constraint equations make one link element, and a link adds two nodes to the
    // connectivity. With 10 quads and 12 equations there are 2 links: 12 elements and 44
    // connectivity words, or 22 and 64 when the quads are split into triangles.
    const int NLK = NCEQ0 / 6;
    int NEL = IMSHTY == 3 ? 2 * NP0 : NP0;
    int NWMNPC = IMSHTY == 3 ? 6 * NP0 : M.MPNPCX[NP0] - 1;
    NWMNPC += 2 * NLK;
    NEL += NLK;
    const int MXMAPR = GTSTRU(store(), key::MXMAPR, LPU, e), MXGEPR = GTSTRU(store(), key::MXGEPR, LPU, e);
    if (e != 0) return fail();
    // -- 6. thickness sections --
    int largest_g = 0, n241 = 0;
    std::vector<double> thick, distinct;
    for (int p = 1; p <= NP0; ++p) {
        const I32* rec = M.MTMPEL + static_cast<std::int64_t>(p - 1) * M.MXTPAR;
        const int g = rec[2];
        if (rec[0] == kLineSpringType) ++n241;
        // A group number below 1 would index in front of TMPGEO on the next lines. The check also
        // makes the lookup in gmap in step 8 valid, as largest_g bounds it from above.
        if (g < 1) return fail();
        largest_g = std::max(largest_g, g);
        const double t = M.TMPGEO[static_cast<std::int64_t>(g - 1) * M.MXTGEO];
        // A vanishing thickness gets no section. The polygon is not refused here but in step 8,
        // where its group still maps to -1.
        if (t > 1e-20) thick.push_back(t);
    }
    distinct.resize(thick.size());
    int NDIST = 0;
    DSTVAL(thick.data(), static_cast<int>(thick.size()), distinct.data(), NDIST);
    const int NSEC = NDIST + (NLK > 0 ? 1 : 0);
    // line springs beyond the spare slots would write past the section table
    if (n241 > NLS + NVRKLOA) return fail();
    // Rows run from the distinct thicknesses, through one more if there are links, to the line
    // springs and the NVRKLOA spares. With 2 thicknesses, links, NLS = 4 and NVRKLOA = 1, NSEC is
    // 3 and the table has 8 rows, line springs starting at row 4.
    const int NGEB = NLS + NSEC + NVRKLOA;
    book_zeroed(IWL, "TCRGEO", static_cast<std::int64_t>(MXGEPR) * NGEB, "STRU", "RE", LPU, e);
    book_zeroed(IWL, "TGEPA", static_cast<std::int64_t>(MXGEPR) * NGEB, "STRU", "RE", LPU, e);
    book_zeroed(IWL, "MGETYP", NGEB, "STRU", "IN", LPU, e);
    if (e != 0) return fail();
    for (int k = 1; k <= NDIST; ++k) {
        ri("MGETYP")(k) = 10;
        rr("TCRGEO")(static_cast<std::int64_t>(k - 1) * MXGEPR + 1) =
            distinct[static_cast<std::size_t>(k - 1)];
    }
    // Translates a geometry group of the mesh into a section number, with -1 for none. Groups with
    // thicknesses 10, 12 and 10 map to sections 1, 2 and 1, so equal groups share a section. Entry
    // 0 is unused.
    std::vector<int> gmap(static_cast<std::size_t>(largest_g) + 1, -1);
    for (int g = 1; g <= largest_g; ++g) {
        const double t = M.TMPGEO[static_cast<std::int64_t>(g - 1) * M.MXTGEO];
        for (int k = 1; k <= NDIST && gmap[static_cast<std::size_t>(g)] < 0; ++k)
            if (t > 1e-20 && RELEQL(t, distinct[static_cast<std::size_t>(k - 1)], 1e-5) != 0)
                gmap[static_cast<std::size_t>(g)] = k;
    }
    // -- 7. node and element arrays --
    // materials: the input model's, then the link beams' (NMA + 1); with line springs NMA + 1 stays
    // unused, the link beams take NMA + 2 and the line springs NMA + 3
    const int NMAB = NMA + (NLS > 0 ? 3 : 1);
    book_zeroed(IWL, "MNPEX", NNP, "STRU", "IN", LPU, e);
    book_zeroed(IWL, "NBOUN", 6LL * NNP, "STRU", "IN", LPU, e);
    book_zeroed(IWL, "TCOORD", 3LL * NNP, "S+PO", "RE", LPU, e);
    book_zeroed(IWL, "TCOOR0", 3LL * NNP, "STRU", "RE", LPU, e);
    book_zeroed(IWL, "TCOLOC", 3LL * NNP, "STRU", "RE", LPU, e);
    book_zeroed(IWL, "CEQDAT", 3LL * NNP, "SCRA", "RE", LPU, e);
    book_zeroed(IWL, "X_INI", 3LL * NSUP, "STRU", "RE", LPU, e);
    for (const char* name : {"MELTYP", "MELMAT", "MELGEO", "MELEX", "MELLOC", "MELMOD"})
        book_zeroed(IWL, name, NEL, "STRU", "IN", LPU, e);
    book_zeroed(IWL, "MELECC", NWMNPC, "STRU", "IN", LPU, e);
    book_zeroed(IWL, "MNPC", NWMNPC, "STRU", "IN", LPU, e);
    book_zeroed(IWL, "MPMNPC", NEL + 1LL, "STRU", "IN", LPU, e);
    book_zeroed(IWL, "MATYP", NMAB, "STRU", "IN", LPU, e);
    book_zeroed(IWL, "TMAPA", static_cast<std::int64_t>(MXMAPR) * NMAB, "STRU", "RE", LPU, e);
    // Both names are booked with length zero, so they are present in the index although they hold
    // no data; NECC is stored as 0 to match.
    book_zeroed(IWL, "ECC", 0, "STRU", "RE", LPU, e);
    book_zeroed(IWL, "ZLOC", 0, "STRU", "RE", LPU, e);
    if (e != 0) return fail();
    for (int p = 1; p <= NP0; ++p) ri("MELTYP")(p) = kQuadShellType;
    // materials: the two stores have their own row lengths; the shorter one is copied
    const int ncopy = std::min(MXMAPR, subMXMAPR);
    for (int m = 1; m <= NMA; ++m) {
        ri("MATYP")(m) = M.MATYP[m - 1];
        for (int w = 1; w <= ncopy; ++w)
            rr("TMAPA")(static_cast<std::int64_t>(m - 1) * MXMAPR + w) =
                M.TMAPA[static_cast<std::int64_t>(m - 1) * subMXMAPR + w - 1];
    }
    {
        Ref1<double> x = rr("TCOORD"), x0 = rr("TCOOR0"), xi = rr("X_INI");
        for (std::int64_t w = 1; w <= 3LL * NMESH; ++w) x(w) = M.EXPCOO[w - 1];
        for (std::int64_t w = 1; w <= 3LL * NSUP; ++w) {
            x(3LL * NMESH + w) = M.SUPPTS[w - 1];
            xi(w) = M.X_INI[w - 1];
        }
        // The reference copy is taken after both the mesh nodes and the support points are in
        // place, so it covers all NNP nodes.
        for (std::int64_t w = 1; w <= 3LL * NNP; ++w) x0(w) = x(w);
    }
    // -- 8. elements of the polygons --
    for (int p = 1; p <= NP0; ++p) {
        const I32* rec = M.MTMPEL + static_cast<std::int64_t>(p - 1) * M.MXTPAR;
        const int master = rec[1];
        // The second word of the polygon record names the input element the polygon came from, and
        // the material is inherited from it. A number outside 1 to NELIN yields 0 and ends the
        // build instead of reading past MELMAT.
        const int mat = master >= 1 && master <= M.NELIN ? M.MELMAT[master - 1] : 0;
        if (mat < 1) return fail();
        if (rec[0] == kLineSpringType) ri("MELTYP")(p) = kLineSpringType;
        const int sec = gmap[static_cast<std::size_t>(rec[2])];
        if (sec < 1) return fail();
        ri("MELGEO")(p) = sec;
        ri("MELMAT")(p) = mat;
        ri("MELEX")(p) = IADDEX + p;
    }
    // -- 9. nodes --
    {
        Ref1<I32> mnpex = ri("MNPEX"), nboun = ri("NBOUN");
        Ref1<double> loc = rr("TCOLOC");
        for (int j = 1; j <= NNP; ++j) mnpex(j) = IADDEX + j;
        for (int j = 1; j <= NMESH; ++j) {
            int code = M.MTBOUN[j - 1];
            // The packed code is unpacked into six boundary codes, one per degree of freedom. A
            // node with code 0 is skipped because the booking already left its entries zero.
            if (code > 0) {
                int dig[6] = {}, nd = 6;
                DIGINT(dig, code, 2, nd);
                for (int d = 1; d <= 6; ++d) nboun(6LL * (j - 1) + d) = dig[d - 1];
            }
            loc(3LL * (j - 1) + 1) = M.ETA[j - 1];
            loc(3LL * (j - 1) + 2) = M.YZLOC[2LL * (j - 1)];
            loc(3LL * (j - 1) + 3) = M.YZLOC[2LL * (j - 1) + 1];
        }
        // Support nodes have all six degrees of freedom prescribed. Their TCOLOC entries stay
        // zero, since local coordinates exist only for mesh nodes.
        for (int j = NMESH + 1; j <= NNP; ++j)
            for (int d = 1; d <= 6; ++d) nboun(6LL * (j - 1) + d) = kPrescribed;
    }
    // -- 10. connectivity --
    int NELP = NP0; // shell and line-spring elements
    if (IMSHTY != 3) {
        // The mesh connectivity is taken over as it stands. The 2 * NLK words counted for links
        // remain free behind it, and so do the element entries after NP0.
        Ref1<I32> mnpc = ri("MNPC"), mp = ri("MPMNPC");
        for (int w = 1; w < M.MPNPCX[NP0]; ++w) mnpc(w) = M.MNPCEX[w - 1];
        for (int p = 1; p <= NP0 + 1; ++p) mp(p) = M.MPNPCX[p - 1];
    } else {
        const std::vector<I32> conn(M.MNPCEX, M.MNPCEX + (M.MPNPCX[NP0] - 1)),
            ptr(M.MPNPCX, M.MPNPCX + NP0 + 1);
        // Types are worked on in a copy with one entry per polygon, then written back so that
        // ZONPRP can spread types, sections and materials over the triangles by way of the parent
        // list.
        std::vector<I32> types(static_cast<std::size_t>(NP0)), parent(2 * static_cast<std::size_t>(NP0) + 1);
        for (int p = 1; p <= NP0; ++p) types[static_cast<std::size_t>(p - 1)] = ri("MELTYP")(p);
        int nout = 0;
        Q42TRI(NP0, nout, types.data(), parent.data(), conn.data(), ptr.data(), ri("MNPC").data(),
               ri("MPMNPC").data(), ri("MELEX").data(), e);
        // The arrays were sized for two triangles from each polygon. Nine quads and one triangle
        // would give 19 elements instead of 20, and the build stops.
        if (nout != 2 * NP0) return fail();
        for (int p = 1; p <= NP0; ++p) ri("MELTYP")(p) = types[static_cast<std::size_t>(p - 1)];
        for (const char* name : {"MELTYP", "MELGEO", "MELMAT"})
            ZONPRP(
                nout,
                Ref1<const std::int32_t>(parent.data(), static_cast<std::int64_t>(parent.size()), "MPARNT"),
                ri(name), LPU, e);
        // Q42TRI numbers the elements from 1, so the external numbers are set again here with the
        // IADDEX offset.
        for (int k = 1; k <= nout; ++k) ri("MELEX")(k) = IADDEX + k;
        NELP = nout;
    }
    // -- 11. node-to-element lists --
    book_zeroed(IWL, "MNELNP", NNP, "STRU", "IN", LPU, e);
    if (e != 0) return fail();
    // The return value is the largest number of elements meeting at one node and becomes the row
    // width of MELNP. In a regular quad grid an inner node has 4, so MELNP takes 4 * NNP words. A
    // result below 1 means no node has an element.
    int MXELNP = GTMXNP(ri("MNPC").data(), ri("MPMNPC").data(), NELP, NNP, ri("MNELNP").data(), -LPU);
    if (MXELNP < 1) return fail();
    book_zeroed(IWL, "MELNP", static_cast<std::int64_t>(NNP) * MXELNP, "STRU", "IN", LPU, e);
    if (e != 0) return fail();
    MKELNP(ri("MNPC").data(), ri("MPMNPC").data(), NELP, NNP, MXELNP, ri("MNELNP").data(), ri("MELNP").data(),
           ri("MELEX").data(), ri("MNPEX").data(), -LPU, e);
    if (e != 0) return fail();
    // -- 12. cut-off --
    ShellCounts c{NEL, NNP, NELP, NSUP, NLK, MXELNP, NMA, NLS, NDIST};
    if (iCutOff >= 1) {
        shell_cutoff(IWL, RWL, c, M.SUPPTS, LPU, e);
        if (e != 0) return fail();
    }
    // -- 13. coupling to the support points --
    int NCEQ = NCEQ0, NLINK = 0, NELEDG = 0;
    shell_coupling(IWL, RWL, c, TOLMRG, M.SUPPTS, NCEQ, NLINK, NELEDG, LPU, e);
    if (e != 0) return fail();
    // -- 14. element models, vector and matrix pointers, line springs --
    for (int k = 1; k <= c.NEL; ++k) ri("MELMOD")(k) = ri("MELTYP")(k) == kLineSpringType ? 3 : iModel;
    // Both pointer lists need one entry more than there are elements. The total length is the last
    // entry less one, which is how step 15 obtains NWEVEC and NWESEL, so they are made only once
    // the element set is final.
    book_zeroed(IWL, "MPEVEC", c.NEL + 1LL, "STRU", "IN", LPU, e);
    book_zeroed(IWL, "MPESEL", c.NEL + 1LL, "STRU", "IN", LPU, e);
    if (e != 0) return fail();
    MKMPEV(ri("MPMNPC"), c.NEL, ri("MPEVEC"), 6, LPU, e);
    MKMPES(ri("MPMNPC"), c.NEL, ri("MPESEL"), 6, LPU, e);
    // Line-spring sections continue after the NSEC rows, and their material follows the last one
    // counted in c.NMA.
    int NGE = NSEC, NMAT = c.NMA;
    if (NLS > 0)
        LSPSET(M.TCRGEO, ri("MELTYP").data(), ri("MELMAT").data(), ri("MELGEO").data(), c.NEL,
               rr("TCRGEO").data(), ri("MGETYP").data(), MXGEPR, NGE, rr("TMAPA").data(), ri("MATYP").data(),
               MXMAPR, NMAT);
    // -- 15. words in use and the model counts --
    NWL = DMSGET(IWL, 4);
    int nSpring = 0;
    // Counted again from the final element types, so the stored value describes the elements
    // present rather than the number announced in NLS.
    for (int k = 1; k <= c.NEL; ++k) nSpring += ri("MELTYP")(k) == kLineSpringType ? 1 : 0;
    // The spare rows are added only after LSPSET, which would otherwise number its sections behind
    // them. Continuing the example above, 3 sections and 4 line springs give 7, and the spare
    // makes 8, the booked row count.
    NGE += NVRKLOA;
    const std::pair<ValueKey, int> values[] = {{key::NWMNPC, ri("MPMNPC")(c.NEL + 1) - 1},
                                               {key::NGE, NGE},
                                               {key::NMA, NMAT},
                                               {key::NLC, 0},
                                               {key::NTRANS, 0},
                                               {key::NECC, 0},
                                               {key::NLDCS, NLDCS},
                                               {key::NEL, c.NEL},
                                               {key::NBEAM, NLINK},
                                               {key::nSpring, nSpring},
                                               {key::NNP, c.NNP},
                                               {key::NNPSUP, NSUP},
                                               {key::NELSUP, NLINK},
                                               {key::NCEQ, NCEQ},
                                               {key::NMMCEQ, NMMCEQ},
                                               {key::MXELNP, c.MXELNP},
                                               {key::NWEVEC, ri("MPEVEC")(c.NEL + 1) - 1},
                                               {key::NWESEL, ri("MPESEL")(c.NEL + 1) - 1},
                                               {key::ISHELM, iShElm},
                                               {key::ISHMAT, iShMat},
                                               {key::IEQCOR, iEqCor},
                                               {key::LocItr, LocItr},
                                               {key::NELEDG, NELEDG},
                                               {key::IDPROG, 11},
                                               {key::iEndBeam, 16},
                                               {key::NVRKLOA, NVRKLOA},
                                               {key::MXVRKLOA, MXVRKLOA}};
    for (const auto& [name, v] : values) PTSTRU(store(), name, v, LPU, e);
    if (e != 0) return fail();
    // Hands the final totals back through M; from here they include the link elements and the
    // support nodes.
    M.NPOLY = c.NEL;
    M.NMOVNP = c.NNP;
    // -- 16. export, which ends the run --
    if (IOPZEF > 0) {
        shell_export(IWL, RWL, IOPZEF, NLINK, LPU, e);
        if (e != 0) return fail();
    }
}

} // namespace zerin
