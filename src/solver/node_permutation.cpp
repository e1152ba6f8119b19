#include "solver/node_permutation.hpp"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>

#include "common/error_report.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "solver/renumbering.hpp"

namespace zerin {

namespace {

template <class T> void permute_blocks(int NW, int NNOD, const int* NEWNUM, T* A, T* W) {
    if (NW < 1) return;
    for (int i = 1; i <= NNOD; ++i)
        std::copy(A + static_cast<std::int64_t>(i - 1) * NW, A + static_cast<std::int64_t>(i) * NW,
                  W + static_cast<std::int64_t>(NEWNUM[i - 1] - 1) * NW);
    std::copy(W, W + static_cast<std::int64_t>(NW) * NNOD, A);
}

// Maps word 1 of N rows of STRIDE words through NEWNUM; entries below 1 are markers, not nodes.
void map_rows(int N, int STRIDE, int NWORDS, int* T, const int* NEWNUM, int NNOD) {
    for (int r = 0; r < N; ++r)
        for (int w = 0; w < NWORDS; ++w) {
            int& v = T[static_cast<std::int64_t>(r) * STRIDE + w];
            if (v < 1) continue; // a marker (0 or negative) would index before NEWNUM
            ZERIN_ASSERT(NNOD < 1 || v <= NNOD, "node reference beyond the last node: " + std::to_string(v));
            v = NEWNUM[v - 1];
        }
}

void optnod_error(int lpu, const std::string& line1, const std::string& line2 = {}) {
    if (lpu <= 0) return;
    error_in(lpu, "OPTNOD");
    unit_write(lpu, "");
    unit_write(lpu, "  " + line1);
    if (!line2.empty()) unit_write(lpu, "  " + line2);
}

} // namespace

void PRMNDI(int NW, int NNOD, const int* NEWNUM, int* IA, int* IWORK, int LPU, int& IERR) {
    (void)LPU;
    permute_blocks(NW, NNOD, NEWNUM, IA, IWORK);
    IERR = 0;
}

void PRMNDR(int NW, int NNOD, const int* NEWNUM, double* A, double* WORK, int LPU, int& IERR) {
    (void)LPU;
    permute_blocks(NW, NNOD, NEWNUM, A, WORK);
    IERR = 0;
}

void PRMNDB(int NW, int NNOD, int NB, const int* NEWNUM, double* A, double* WORK, int LPU, int& IERR) {
    (void)LPU;
    const std::int64_t block = static_cast<std::int64_t>(NW) * NNOD;
    for (int b = 0; b < NB; ++b) permute_blocks(NW, NNOD, NEWNUM, A + b * block, WORK + b * block);
    IERR = 0;
}

void RENNOD(int NNOD, int N, int* LIST, const int* NEWNUM, int LPU, int& IERR) {
    (void)NNOD;
    (void)LPU;
    map_rows(N, 1, 1, LIST, NEWNUM, 0);
    IERR = 0;
}

void RENARR(int NNOD, const int* NEWNUM, int* IWORK, int* IA, int* LIST, int N, int LPU, int IDUM) {
    (void)IDUM;
    int ierr = 0; // a permutation in place: PRMNDI never fails
    PRMNDI(1, NNOD, NEWNUM, IA, IWORK, LPU, ierr);
    map_rows(N, 1, 1, LIST, NEWNUM, NNOD);
}

void RENCON(int N, int NW, int* TABLE, const int* NEWNUM, int IDUM1, int IDUM2) {
    (void)IDUM1;
    (void)IDUM2;
    map_rows(N, NW, std::min(NW, 2), TABLE, NEWNUM, 0);
}

void OPTNOD(const RenumberCounts& N, const RenumberArrays& A, int* MSCRA, int& LMSCRA, double* TSCRA,
            int& LTSCRA, int* MOPTNP, int LPU, int& IERR, const PreExpansionNodes* PRE) {
    // The body reads the fields under their own short names.
    const int NNP = N.NNP, MXELNP = N.MXELNP, NLDCS = N.NLDCS, NEL = N.NEL, NLDP = N.NLDP, NCNODS = N.NCNODS,
              NMASS = N.NMASS;
    int *MNPC = A.MNPC, *MNPEX = A.MNPEX, *MXAFNP = A.MXAFNP, *MNELNP = A.MNELNP, *MELNP = A.MELNP,
        *NPSO = A.NPSO, *NBOUN = A.NBOUN, *MTCEQ = A.MTCEQ, *MCNODI = A.MCNODI, *MPMASS = A.MPMASS,
        *NDTRAN = A.NDTRAN;
    const int* MPMNPC = A.MPMNPC;
    double *TCOORD = A.TCOORD, *CLOADI = A.CLOADI, *TNMASS = A.TNMASS;
    std::iota(MOPTNP, MOPTNP + std::max(NNP, 0), 1);
    const int m = MPMNPC[NEL]; // first free word behind the connectivity
    // -- both scratch lengths are tested before anything is renumbered --
    const std::int64_t int_perm = static_cast<std::int64_t>(std::max(6, MXELNP)) * NNP;
    // the extended copy of the connectivity must fit too, or it would be written past the scratch
    const std::int64_t int_copy = NLDP > 0 ? static_cast<std::int64_t>(m) + NEL + 6LL * NLDP : 0;
    const std::int64_t int_need = std::max(int_perm, int_copy);
    const std::int64_t real_need = 6LL * NNP * (NLDCS + 1);
    if (LMSCRA < int_need || LTSCRA < real_need) {
        const bool integer = LMSCRA < int_need;
        optnod_error(LPU,
                     std::string(integer ? "    INTEGER" : "    REAL   ") +
                         " SCRATCH AREA NEEDED = " + ed::I(integer ? int_need : real_need, 8),
                     "    AVAILABLE SCRATCH AREA      = " + ed::I(integer ? LMSCRA : LTSCRA, 8));
        IERR = -1;
        return;
    }

    // -- the numbering, on an extended copy when slave nodes depend on element end nodes --
    int* mnpc = MNPC;
    const int* mpmnpc = MPMNPC;
    int* work = MSCRA;
    std::int64_t lw = LMSCRA;
    int nel = NEL;
    if (NLDP > 0) {
        std::copy(MNPC, MNPC + (m - 1), MSCRA);
        int* pm = MSCRA + (m - 1) + 4LL * NLDP;
        std::copy(MPMNPC, MPMNPC + NEL + 1, pm);
        for (int d = 0; d < NLDP; ++d) {
            const int slave = MTCEQ[8 * d], e = MTCEQ[8 * d + 1];
            ZERIN_ASSERT(e >= 1 && e <= NEL && MPMNPC[e] - MPMNPC[e - 1] >= 2,
                         "dependency on element " + std::to_string(e) + " without two end nodes");
            const int at = m + 4 * d; // 1-based word of the two two-node elements of dependency d
            MSCRA[at - 1] = slave;
            MSCRA[at] = MNPC[MPMNPC[e - 1] - 1];
            MSCRA[at + 1] = slave;
            MSCRA[at + 2] = MNPC[MPMNPC[e - 1]];
            pm[NEL + 2 * d + 1] = at + 2;
            pm[NEL + 2 * d + 2] = at + 4;
        }
        mnpc = MSCRA;
        mpmnpc = pm;
        nel = NEL + 2 * NLDP;
        work = MSCRA + int_copy;
        lw = LMSCRA - int_copy;
    }
    int perc = 100, iref = 100, ierr = 0;
    OPTMAN(MOPTNP, perc, iref, 0, mnpc, mpmnpc, work, nel, NNP, static_cast<int>(lw), 2, 6, LPU, ierr);
    if (ierr != 0) {
        optnod_error(LPU, "    Error return from *OPTMAN*   ");
        std::iota(MOPTNP, MOPTNP + NNP, 1);
        IERR = -1;
        return;
    }
    if (NLDP > 0) std::copy(MSCRA, MSCRA + (m - 1), MNPC);
    LTSCRA = static_cast<int>(real_need);
    if (perc >= 100) { // not strictly smaller: the nodes keep their numbers
        std::iota(MOPTNP, MOPTNP + NNP, 1);
        return;
    }

    // -- node-ordered arrays follow their nodes --
    const int* nn = MOPTNP;
    int e0 = 0; // permutations in place, the scratch tested above: PRMNDI, PRMNDR, PRMNDB never fail
    PRMNDI(1, NNP, nn, MNPEX, MSCRA, LPU, e0);
    PRMNDI(1, NNP, nn, MXAFNP, MSCRA, LPU, e0);
    PRMNDI(1, NNP, nn, MNELNP, MSCRA, LPU, e0);
    PRMNDI(MXELNP, NNP, nn, MELNP, MSCRA, LPU, e0);
    PRMNDI(1, NNP, nn, NPSO, MSCRA, LPU, e0);
    PRMNDI(6, NNP, nn, NBOUN, MSCRA, LPU, e0);
    PRMNDI(1, NNP, nn, NDTRAN, MSCRA, LPU, e0);
    // the pre-expansion copies name the same nodes: left as they were, they would name other nodes
    if (PRE) {
        if (PRE->MNELNP_0) PRMNDI(1, NNP, nn, PRE->MNELNP_0, MSCRA, LPU, e0);
        if (PRE->MELNP_0) PRMNDI(MXELNP, NNP, nn, PRE->MELNP_0, MSCRA, LPU, e0);
        if (PRE->MNPC_0 && PRE->MPMNPC_0) map_rows(PRE->MPMNPC_0[PRE->NEL0] - 1, 1, 1, PRE->MNPC_0, nn, NNP);
    }
    // -- stored node references --
    map_rows(NLDP, 8, 1, MTCEQ, nn, NNP);
    map_rows(NCNODS, 2, 1, MCNODI, nn, NNP);
    map_rows(NMASS, 1, 1, MPMASS, nn, NNP);
    // -- node-ordered reals --
    PRMNDR(3, NNP, nn, TCOORD, TSCRA, LPU, e0);
    PRMNDB(6, NNP, NLDCS + 1, nn, CLOADI, TSCRA, LPU, e0);
    if (NMASS > 0) PRMNDR(6, NNP, nn, TNMASS, TSCRA, LPU, e0);
}

} // namespace zerin
