// The equilibrium-correction factor of the X-path elements and the repair of the system matrix at
// nodes whose elements have all fractured, for the skyline and the sparse storage.
#include "analysis/fracture_repair.hpp"

#include "analysis_rig.hpp"

#include <vector>

namespace zerin {
namespace {

TEST(FractureRepair, CorrectionFactorIsTheClampedInverseStepFactor) {
    struct Case {
        double drmin, want;
    };
    for (const Case c :
         {Case{0.5, 2.0}, Case{0.1, 3.0}, Case{2.0, 1.0}, Case{1.0e-21, 1.0}, Case{-0.5, 1.0}}) {
        EXPECT_DOUBLE_EQ(eq_correction_factor(c.drmin, 1.0, 3.0), c.want) << c.drmin;
    }
}

TEST(FractureRepair, WithoutXElementsOnlyTheFactorIsStored) {
    test::AnalysisRig rig;
    rig.putr("EqCMin", 1.0);
    rig.putr("EqCMax", 3.0);
    rig.put("NXELEM", 0);
    std::vector<int> mevent(12, 0);
    int nevent = 0, ierr = 0;
    X_ELEM(rig.IW(), rig.RW(), nevent, mevent.data(), 0.5, 0, 17, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(nevent, 0);
    EXPECT_DOUBLE_EQ(rig.getr("EqCorFac"), 2.0);
}

// Two nodes, two elements: element 1 joins nodes 1 and 2, element 2 hangs on node 2 alone. Node 1
// has dof 3 fixed; equations 1-5 on node 1, 6-11 on node 2.
struct TwoNodes {
    std::vector<int> mfract{-1, 0}, melnp{1, 0, 1, 2}, mnelnp{1, 2}, mnpex{101, 102}, madof{1, 7, 13},
        meqn{1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11}, nboun{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, msol;
    std::vector<double> tk = std::vector<double>(200, 7.0), dr = std::vector<double>(11, 9.0), dr2 = dr,
                        r = dr, drno = dr, rno = dr, reac = std::vector<double>(12, 9.0), dreac = reac;
    int run(int isolvr) {
        int ierr = 0;
        FRSING({.NNP = 2,
                .MFRACT = mfract.data(),
                .MELNP = melnp.data(),
                .MNELNP = mnelnp.data(),
                .MXELNP = 2,
                .MNPEX = mnpex.data(),
                .MADOF = madof.data(),
                .MEQN = meqn.data(),
                .NBOUN = nboun.data(),
                .MSOL = msol.data()},
               {.TK = tk.data(),
                .DR = dr.data(),
                .DR2 = dr2.data(),
                .R = r.data(),
                .DRNO = drno.data(),
                .RNO = rno.data(),
                .REAC = reac.data(),
                .DREAC = dreac.data()},
               isolvr, 17, ierr);
        return ierr;
    }
    // equations that must have a unit diagonal at TK position DIAG(q)
    template <class Diag> void expect_repaired(Diag diag) {
        for (int q = 1; q <= 11; ++q) {
            const bool hit = q <= 5;
            EXPECT_EQ(tk[static_cast<std::size_t>(diag(q) - 1)], hit ? 1.0 : 7.0) << q;
            for (const std::vector<double>* v : {&dr, &dr2, &r, &drno, &rno})
                EXPECT_EQ((*v)[static_cast<std::size_t>(q - 1)], hit ? 0.0 : 9.0) << q;
        }
        for (int k = 0; k < 12; ++k) {
            const bool cleared = k < 6 && k != 2; // free dofs of node 1
            EXPECT_EQ(reac[static_cast<std::size_t>(k)], cleared ? 0.0 : 9.0) << k;
            EXPECT_EQ(dreac[static_cast<std::size_t>(k)], cleared ? 0.0 : 9.0) << k;
        }
    }
};

TEST(FractureRepair, SkylineDiagonalOfAFullyFracturedNode) {
    TwoNodes t;
    for (int q = 1; q <= 11; ++q) t.msol.push_back(q * (q + 1) / 2); // skyline diagonal positions
    ASSERT_EQ(t.run(1), 0);
    t.expect_repaired([](int q) { return q * (q + 1) / 2; });
}

TEST(FractureRepair, SparseDiagonalOfAFullyFracturedNode) {
    TwoNodes t;
    // the sparse structure keeps the diagonal addresses behind MSOL(7)
    t.msol.assign(20, 0);
    t.msol[6] = 9;
    for (int q = 1; q <= 11; ++q) t.msol[static_cast<std::size_t>(8 + q - 1)] = 100 + 3 * q;
    ASSERT_EQ(t.run(2), 0);
    t.expect_repaired([](int q) { return 100 + 3 * q; });
}

TEST(FractureRepair, IntactNodesAndMissingEquations) {
    TwoNodes t;
    t.mfract = {0, -2}; // node 2 keeps element 1: nothing to repair
    for (int q = 1; q <= 11; ++q) t.msol.push_back(q);
    ASSERT_EQ(t.run(1), 0);
    EXPECT_EQ(t.tk, std::vector<double>(200, 7.0));
    testing::ListingAndScreen cap;
    t.mfract = {-1, 0};
    t.meqn[1] = 0; // a free dof of node 1 without an equation
    EXPECT_EQ(t.run(1), -1);
    EXPECT_EQ(cap.listing(), "   Updating stiffnes matrix due to element \n"
                             "   fracture failed for node number      101\n");
}

} // namespace
} // namespace zerin
