// The pile generation of the model phase on the reference pile and its variants.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <iostream>

#include "support/phase_run.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

using I = std::vector<std::int32_t>;

TEST(PileReference, Probe) {
    testing::ModelRun run(testing::model_text("pile_ref.fem"));
    EXPECT_EQ(run.inppro(), 0) << run.listing();
    auto pr = [&](const char* n, int k) { auto v = run.ints(n, k); std::cout << n << ":"; for (int x : v) std::cout << " " << x; std::cout << "\n"; };
    pr("MELTYP", 13); pr("MELEX", 13); pr("MNPEX", 9); pr("MELMAT", 13); pr("MELGEO", 13); pr("MEXMAT", 20); pr("MEXGEO", 3); pr("MEL2PI", 26); pr("NBOUN", 54); pr("MNP2PI", 9); pr("MPILEX", 1);
    pr("MPMEGR", 4); pr("MEGR", 12); pr("MSOILN", 9); pr("MELMOD", 13); pr("MNPC", 26);
    std::cout << run.get("NELPIL") << " " << run.get("NNPPIL") << " " << run.get("NMAPIL") << " " << run.get("NGEPIL") << " NEL " << run.get("NEL") << " NELGRP " << run.get("NELGRP") << "\n";
    auto tc = ar_ref<double>(run.IW(), run.RW(), "TCOORD");
    for (int i = 1; i <= 27; ++i) std::cout << tc(i) << " "; std::cout << "\n";
    auto tm = ar_ref<double>(run.IW(), run.RW(), "TMAPA");
    int mx = MAXDIM.MXMAPR;
    for (int m = 5; m <= 19; ++m) { std::cout << "mat " << m << ":"; for (int k = 1; k <= 16; ++k) std::cout << " " << tm(mx*(m-1)+k); std::cout << "\n"; }
    auto rl = ar_ref<double>(run.IW(), run.RW(), "RELPA");
    for (int e = 4; e <= 12; e += 2) { std::cout << "relpa " << e << ":"; for (int k = 1; k <= 7; ++k) std::cout << " " << rl(MAXDIM.MXELRE*(e-1)+k); std::cout << "\n"; }
    std::cout << run.listing();
}

} // namespace
} // namespace zerin
