#include "records/node_numbering.hpp"

#include <numeric>

#include "common/control_blocks.hpp"
#include "platform/errors.hpp"
#include "records/record_renumbering.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

bool keep_input_order(int ISOLVR, int NFATNP, int NJOINT, int NSHELL, int IFLUID) {
    return ISOLVR == 2 && (NFATNP * NJOINT > 0 || IFLUID == 1 || NFATNP * NSHELL > 0);
}

namespace {

// Entries of MPMASS (at least NNP words): the nodes with mass come first, the unused words stay 0.
int mass_nodes(const Ref1<std::int32_t>& MPMASS, int NNP) {
    int n = 0;
    while (n < NNP && MPMASS(n + 1) > 0) ++n;
    return n;
}

// The new order of the nodes, applied to every array that holds node numbers.
void renumber(ModelPhase& M) {
    const ModelPhaseServices& S = *M.SERVICES;
    const int nnp = M.geti("NNP"), nel = M.geti("NEL"), nldcs = M.geti("NLDCS");
    const std::int64_t lm = 100LL * nnp, lt = 12LL * nnp * (nldcs + 2) + 2;
    if (!M.book("MSCRA", lm, "SKIP", "IN") || !M.book("TSCRA", lt, "SKIP", "RE")) return;
    int lmscra = static_cast<int>(lm), ltscra = static_cast<int>(lt);
    InputConnectivity pre;
    pre.NEL0 = M.NELINP;
    pre.MNPC_0 = M.ints("MNPC_0").data();
    pre.MPMNPC_0 = M.ints("MPMNPC_0").data();
    pre.MNELNP_0 = M.ints("MNELNP_0").data();
    pre.MELNP_0 = M.ints("MELNP_0").data();
    std::int32_t* moptnp = M.ints("MOPTNP").data();
    ZERIN_SERVICE(S, OPTNOD)
    (nnp, SIZCTL.MXELNP, nldcs, nel, M.geti("NLDP"), SIZCTL.NCNODS, mass_nodes(M.ints("MPMASS"), nnp),
     M.ints("MNPC").data(), M.ints("MPMNPC").data(), M.ints("MSCRA").data(), lmscra, M.reals("TSCRA").data(),
     ltscra, M.ints("MNPEX").data(), M.ints("MXAFNP").data(), M.ints("MNELNP").data(), M.ints("MELNP").data(),
     M.ints("NPSO").data(), M.ints("NBOUN").data(), ar_opt<std::int32_t>(M.IW, M.RW, "MTCEQ").data(),
     ar_opt<std::int32_t>(M.IW, M.RW, "MCNODI").data(), M.ints("MPMASS").data(), M.ints("NDTRAN").data(),
     moptnp, M.reals("TCOORD").data(), M.reals("CLOADI").data(), M.reals("TNMASS").data(), M.LPU, M.IERR,
     &pre);
    if (M.IERR != 0) return;
    int e = 0;
    if (M.NSHELL >= 1) ZERIN_SERVICE(S, RENNOD)(nnp, M.NSHELL, M.ints("MCHELM").data(), moptnp, M.LPU, e);
    PDiOPT(M.ints("MPMPPD").data(), M.ints("MPPRDI").data(), M.reals("PREDIS").data(), nldcs, nnp, moptnp,
           M.LPU, M.IERR);
    if (M.IERR != 0) return;
    if (M.NJOINT >= 1) ZERIN_SERVICE(S, RENNOD)(nnp, M.NJOINT, M.ints("MJNTDA").data(), moptnp, M.LPU, e);
    const int nconnect = M.geti("nConnect");
    if (nconnect >= 1)
        REMJCD(nnp, nconnect, M.ints("MJCD").data(), M.ints("MPMJCD").data(), moptnp, M.LPU, M.IERR);
    if (M.IERR != 0) return;
    ZERIN_SERVICE(S, RENARR)
    (nnp, moptnp, M.ints("MSCRA").data(), M.ints("MLOCNMAS").data(), M.ints("MELTRANS").data(), nel, M.LPU,
     0);
    const int nweld = M.geti("nWeldLin");
    if (nweld >= 1)
        ZERIN_SERVICE(S, RENCON)(nweld, M.geti("MXWLDLIN"), M.ints("MWELDLIN").data(), moptnp, 0, 0);
    M.release("TSCRA", "CLEAN");
    M.release("MSCRA", "CLEAN");
}

// Step 58: the order of the nodes.
void a_Node_Numbering(ModelPhase& M) {
    const int nfatnp = M.geti("NFATNP");
    if (!keep_input_order(RUNSTA.ISOLVR, nfatnp, M.NJOINT, M.NSHELL, M.IFLUID)) return renumber(M);
    const Ref1<std::int32_t> moptnp = M.ints("MOPTNP");
    const int nnp = M.geti("NNP");
    for (int i = 1; i <= nnp; ++i) moptnp(i) = i;
}

// Step 59: the support nodes, counted with their mean position, then booked and listed about it.
void a_Support_Nodes(ModelPhase& M) {
    const ModelPhaseServices& S = *M.SERVICES;
    const int nnp = M.geti("NNP");
    double x = 0.0, y = 0.0, z = 0.0;
    int npreac = 0;
    ZERIN_SERVICE(S, Reac_Nodes)
    (nnp, M.ints("NBOUN").data(), npreac, nullptr, M.reals("TCOORD").data(), 0, x, y, z);
    if (!M.book("REACNP", 4LL * npreac, "STRU", "RE")) return;
    ZERIN_SERVICE(S, Reac_Nodes)
    (nnp, M.ints("NBOUN").data(), npreac, M.reals("REACNP").data(), M.reals("TCOORD").data(), 1, x, y, z);
    M.puti("NPREAC", npreac);
    M.putr("ReacXCoo", x);
    M.putr("ReacYCoo", y);
    M.putr("ReacZCoo", z);
}

} // namespace

std::vector<InpproService> node_numbering_routines() {
    return {{"Node_Numbering", a_Node_Numbering}, {"Support_Nodes", a_Support_Nodes}};
}

} // namespace zerin
