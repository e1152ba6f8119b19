/*
 * Fixes the order of the nodes and carries it into the arrays that refer to them, then lists the
 * support nodes. a_Node_Numbering either writes the identity into MOPTNP or calls renumber, where
 * OPTNOD works on the main model arrays and the further node lists are then converted through
 * MOPTNP. OPTNOD must therefore come before the list conversions, and a list may be converted only
 * once, since a second pass would map numbers that are already new. a_Support_Nodes calls one
 * service twice, first to count and then to fill.
 */
#include "records/node_numbering.hpp"

#include <numeric>

#include "common/control_blocks.hpp"
#include "input/input_value_keys.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "platform/errors.hpp"
#include "records/record_renumbering.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

// The solver test governs all the others: with ISOLVR other than 2 the answer is false even when
// IFLUID is 1.
bool keep_input_order(int ISOLVR, int NFATNP, int NJOINT, int NSHELL, int IFLUID) {
    // A product is above 0 only when both counts are. With ISOLVR 2, 4 fatigue nodes, no joints, 3
    // shells and IFLUID 0, the products are 0 and 12, so the order is kept.
    return ISOLVR == 2 && (NFATNP * NJOINT > 0 || IFLUID == 1 || NFATNP * NSHELL > 0);
}

namespace {

// Entries of MPMASS (at least NNP words): the nodes with mass come first, the unused words stay 0.
int mass_nodes(const Ref1<std::int32_t>& MPMASS, int NNP) {
    // Counting stops at the first word that is not positive: 5, 9, 0, 0 gives 2. The bound is
    // tested before the read, so a full list of NNP entries does not lead to a read past its end.
    int n = 0;
    while (n < NNP && MPMASS(n + 1) > 0) ++n;
    return n;
}

// The new order of the nodes, applied to every array that holds node numbers.
void renumber(ModelPhase& M) {
    const ModelPhaseServices& S = *M.SERVICES;
    const int nnp = M.geti(key::NNP), nel = M.geti(key::NEL), nldcs = M.geti(key::NLDCS);
    // The long long factors keep the products in 64 bits. With 50 nodes and 3 load cases, lm is
    // 5000 words and lt is 12 * 50 * 5 + 2 = 3002 reals.
    const std::int64_t lm = 100LL * nnp, lt = 12LL * nnp * (nldcs + 2) + 2;
    // Both scratch arrays are booked before any array is fetched, because booking can make held
    // positions stale.
    if (!M.book("MSCRA", lm, "SKIP", "IN") || !M.book("TSCRA", lt, "SKIP", "RE")) return;
    int lmscra = static_cast<int>(lm), ltscra = static_cast<int>(lt);
    // The arrays are handed to the renumbering kernels as pointers to the words each one reads:
    // connectivity up to its first free word, node arrays of 1, 3, 6 or MXELNP words per node.
    const std::int64_t n1 = nnp, n3 = 3LL * nnp, n6 = 6LL * nnp;
    InputConnectivity pre;
    pre.NEL0 = M.NELINP;
    // The entry after the last element points at the first free word of the connectivity, so that
    // entry less 1 is the length. Two elements of two nodes have pointers 1, 3, 5 and a length of
    // 4.
    const Ref1<std::int32_t> mpmnpc0 = M.ints("MPMNPC_0");
    pre.MPMNPC_0 = view_head(mpmnpc0, pre.NEL0 + 1LL);
    pre.MNPC_0 = view_head(M.ints("MNPC_0"), pre.NEL0 >= 0 ? mpmnpc0(pre.NEL0 + 1) - 1LL : 0);
    pre.MNELNP_0 = view_head(M.ints("MNELNP_0"), n1);
    pre.MELNP_0 = view_head(M.ints("MELNP_0"), std::int64_t{SIZCTL.MXELNP} * nnp);
    const Ref1<std::int32_t> mpmnpc = M.ints("MPMNPC"), moptnp_view = M.ints("MOPTNP");
    std::int32_t* moptnp = view_head(moptnp_view, n1);
    const int nldp = M.geti(key::NLDP), nmass = mass_nodes(M.ints("MPMASS"), nnp);
    const RenumberCounts counts{.NNP = nnp,
                                .MXELNP = SIZCTL.MXELNP,
                                .NLDCS = nldcs,
                                .NEL = nel,
                                .NLDP = nldp,
                                .NCNODS = SIZCTL.NCNODS,
                                .NMASS = nmass};
    // CLOADI is passed with one block more than there are load cases: 50 nodes and 3 cases make
    // 300 * 4 = 1200 reals. TNMASS is passed with length 0 when no node has mass.
    const RenumberArrays arrays{
        .MNPC = view_head(M.ints("MNPC"), mpmnpc(nel + 1) - 1LL),
        .MPMNPC = view_head(mpmnpc, nel + 1LL),
        .MNPEX = view_head(M.ints("MNPEX"), n1),
        .MXAFNP = view_head(M.ints("MXAFNP"), n1),
        .MNELNP = view_head(M.ints("MNELNP"), n1),
        .MELNP = view_head(M.ints("MELNP"), std::int64_t{SIZCTL.MXELNP} * nnp),
        .NPSO = view_head(M.ints("NPSO"), n1),
        .NBOUN = view_head(M.ints("NBOUN"), n6),
        .MTCEQ = view_head(ar_opt<std::int32_t>(M.IW, M.RW, "MTCEQ"), 8LL * nldp),
        .MCNODI = view_head(ar_opt<std::int32_t>(M.IW, M.RW, "MCNODI"), 2LL * SIZCTL.NCNODS),
        .MPMASS = view_head(M.ints("MPMASS"), nmass),
        .NDTRAN = view_head(M.ints("NDTRAN"), n1),
        .TCOORD = view_head(M.reals("TCOORD"), n3),
        .CLOADI = view_head(M.reals("CLOADI"), n6 * (nldcs + 1)),
        .TNMASS = view_head(M.reals("TNMASS"), nmass > 0 ? n6 : 0)};
    ZERIN_SERVICE(S, OPTNOD)
    (counts, arrays, view_head(M.ints("MSCRA"), lm), lmscra, view_head(M.reals("TSCRA"), lt), ltscra, moptnp,
     M.LPU, M.IERR, &pre);
    if (M.IERR != 0) return;
    int e = 0; // a renumbering of a list in place: RENNOD never fails
    if (M.NSHELL >= 1)
        ZERIN_SERVICE(S, RENNOD)(nnp, M.NSHELL, view_head(M.ints("MCHELM"), M.NSHELL), moptnp, M.LPU, e);
    PDiOPT(M.ints("MPMPPD"), M.ints("MPPRDI"), M.reals("PREDIS"), nldcs, nnp, moptnp_view, M.LPU, M.IERR);
    if (M.IERR != 0) return;
    if (M.NJOINT >= 1)
        ZERIN_SERVICE(S, RENNOD)(nnp, M.NJOINT, view_head(M.ints("MJNTDA"), M.NJOINT), moptnp, M.LPU, e);
    const int nconnect = M.geti(key::nConnect);
    if (nconnect >= 1) REMJCD(nnp, nconnect, M.ints("MJCD"), M.ints("MPMJCD"), moptnp_view, M.LPU, M.IERR);
    if (M.IERR != 0) return;
    // RENARR gets the first nnp words of MSCRA, so that array has to stay booked until this call
    // is done.
    ZERIN_SERVICE(S, RENARR)
    (nnp, moptnp, view_head(M.ints("MSCRA"), n1), view_head(M.ints("MLOCNMAS"), n1),
     view_head(M.ints("MELTRANS"), nel), nel, M.LPU, 0);
    const int nweld = M.geti(key::nWeldLin);
    // MWELDLIN is passed whole, as nweld times mxwld words, and is left alone when there are no
    // weld lines.
    if (nweld >= 1) {
        const int mxwld = M.geti(key::MXWLDLIN);
        ZERIN_SERVICE(S, RENCON)
        (nweld, mxwld, view_head(M.ints("MWELDLIN"), std::int64_t{nweld} * mxwld), moptnp, 0, 0);
    }
    M.release("TSCRA", "CLEAN");
    M.release("MSCRA", "CLEAN");
}

// Step 58: the order of the nodes.
void a_Node_Numbering(ModelPhase& M) {
    const int nfatnp = M.geti(key::NFATNP);
    if (!keep_input_order(RUNSTA.ISOLVR, nfatnp, M.NJOINT, M.NSHELL, M.IFLUID)) return renumber(M);
    // The identity is written out so that code reading a node's number through MOPTNP works the
    // same whether or not the nodes were renumbered.
    const Ref1<std::int32_t> moptnp = M.ints("MOPTNP");
    const int nnp = M.geti(key::NNP);
    for (int i = 1; i <= nnp; ++i) moptnp(i) = i;
}

// Step 59: the support nodes, counted with their mean position, then booked and listed about it.
void a_Support_Nodes(ModelPhase& M) {
    const ModelPhaseServices& S = *M.SERVICES;
    const int nnp = M.geti(key::NNP);
    double x = 0.0, y = 0.0, z = 0.0;
    int npreac = 0;
    // The first call has no list to fill (null, switch 0); it supplies the count that sizes
    // REACNP.
    ZERIN_SERVICE(S, Reac_Nodes)
    (nnp, view_head(M.ints("NBOUN"), 6LL * nnp), npreac, nullptr, view_head(M.reals("TCOORD"), 3LL * nnp), 0,
     x, y, z);
    if (!M.book("REACNP", 4LL * npreac, "STRU", "RE")) return;
    // The arrays are fetched again because REACNP was booked in between. It has four reals for
    // each support node, so 3 nodes take 12.
    ZERIN_SERVICE(S, Reac_Nodes)
    (nnp, view_head(M.ints("NBOUN"), 6LL * nnp), npreac, view_head(M.reals("REACNP"), 4LL * npreac),
     view_head(M.reals("TCOORD"), 3LL * nnp), 1, x, y, z);
    M.puti(key::NPREAC, npreac);
    M.putr(key::ReacXCoo, x);
    M.putr(key::ReacYCoo, y);
    M.putr(key::ReacZCoo, z);
}

} // namespace

std::vector<InpproService> node_numbering_routines() {
    return {{"Node_Numbering", a_Node_Numbering}, {"Support_Nodes", a_Support_Nodes}};
}

} // namespace zerin
