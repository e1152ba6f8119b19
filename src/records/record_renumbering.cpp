/*
 * Replaces old node numbers inside record data by their new ones from MOPTNP, in place, stopping
 * on a number outside 1..NNP before it is used as an index.
 */
#include "records/record_renumbering.hpp"

#include "common/nearest_integer.hpp"
#include "platform/errors.hpp"

namespace zerin {

void PDiOPT(Ref1<const std::int32_t> MPMPPD, Ref1<const std::int32_t> MPPRDI, Ref1<double> PREDIS, int NLDCS,
            int NNP, Ref1<const std::int32_t> MOPTNP, int LPU, int& IERR) {
    (void)LPU;
    (void)IERR;
    for (int L = 1; L <= NLDCS; ++L)
        for (int e = MPMPPD(L); e < MPMPPD(L + 1); ++e) {
            double& node = PREDIS(MPPRDI(e));
            std::int32_t old = 0;
            const bool whole = nint_checked(node, old);
            // the reader stored internal node numbers 1..NNP
            ZERIN_REQUIRE(whole && old >= 1 && old <= NNP, "prescribed entry with a node outside the model");
            // Each entry may be mapped only once: with MOPTNP(3) = 7 and MOPTNP(7) = 2, a second
            // pass would turn node 3 into 2.
            node = MOPTNP(old);
        }
}

void REMJCD(int NNP, int NCONCT, Ref1<std::int32_t> MJCD, Ref1<const std::int32_t> MPMJCD,
            Ref1<const std::int32_t> MOPTNP, int LPU, int& IERR) {
    (void)LPU;
    IERR = 0;
    for (int k = 1; k <= NCONCT; ++k) {
        std::int32_t& node = MJCD(MPMJCD(k) + 1); // word 2 of record k
        ZERIN_REQUIRE(node >= 1 && node <= NNP, "joint connection with a node outside the model");
        node = MOPTNP(node);
    }
}

} // namespace zerin
