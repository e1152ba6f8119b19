// The right-hand side of a pass: nodal loads into equation order (with node systems and
// constrained dofs), the loads of prescribed displacements through the coupling stiffness, and the
// unbalanced forces of an iteration.
#include "analysis/load_increment.hpp"

#include "cantilever.hpp"
#include "support/listing.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zerin {
namespace {

// One node; dof 3 (w) prescribed as constraint equation 1 without masters, dof 5 (theta) equation
// 1, the others fixed.
struct TipNode {
    std::vector<int> mpar = std::vector<int>(25, 0), madof{1, 7}, meqn{0, 0, -1, 0, 1, 0}, mpmceq{1, 2},
                     mmceq{3}, mpdofs{3};
    std::vector<double> ttcc{0.0}, cloadi = std::vector<double>(6, 0.0), eloads = std::vector<double>(6, 0.0),
                                   dr{9.0}, drno{9.0}, drpd{0.0}, tscra = std::vector<double>(6, 0.0),
                                   skie{0.0};
    TipNode() { mpar[0] = 1; }
    int run(int idynsw) {
        int ierr = 0;
        const EquationMap m{.MPAR = mpar.data(),
                            .MADOF = madof.data(),
                            .MEQN = meqn.data(),
                            .TTCC = ttcc.data(),
                            .MPMCEQ = mpmceq.data(),
                            .MMCEQ = mmceq.data(),
                            .MNT = nullptr,
                            .TROT = nullptr};
        LOAD_INC(idynsw, 1, 1, 1, 1, dr.data(), drno.data(), cloadi.data(), m, mpdofs.data(), skie.data(),
                 drpd.data(), tscra.data(), eloads.data(), 17, ierr);
        return ierr;
    }
};

// The tip pushed down by PL^3/3EI + PL/(G As) for P = 1.0E4: the load of the prescribed
// displacement turns the free tip by PL^2/2EI, and the tip force that holds it is the 1.0E4 N.
TEST(LoadIncrement, PrescribedTipDeflectionLoadsTheFreeRotation) {
    const test::Cantilever c;
    TipNode t;
    t.ttcc[0] = -0.018325; // the step's prescribed increment, as the load combination writes it
    t.skie[0] = -c.kwt;    // coupling of equation 1 (theta) to the unit prescribed w, as assembled
    ASSERT_EQ(t.run(0), 0);
    EXPECT_DOUBLE_EQ(t.drpd[0], -0.018325);
    EXPECT_DOUBLE_EQ(t.dr[0], -c.kwt * -0.018325);
    EXPECT_DOUBLE_EQ(t.drno[0], 0.0);
    const double theta = t.dr[0] / c.ktt;
    const double force = c.kww * -0.018325 + c.kwt * theta;
    EXPECT_NEAR(theta, 2.7364e-3, 2.7364e-6);
    EXPECT_NEAR(force, -1.0e4, 10.0);
}

TEST(LoadIncrement, NodalLoadsAndTheDynamicPredictor) {
    struct Case {
        int idynsw;
        double dr, drno;
    };
    // moment 5 about y on the free rotation, force 7 on the prescribed dof (it has no equation);
    // the prescribed increment 0.5 with coupling -2 adds -1 in a static analysis only
    for (const Case c : {Case{0, 4.0, 5.0}, Case{1, 5.0, 5.0}}) {
        TipNode t;
        t.cloadi[4] = 5.0;
        t.cloadi[2] = 7.0;
        t.ttcc[0] = 0.5;
        t.skie[0] = -2.0;
        ASSERT_EQ(t.run(c.idynsw), 0);
        EXPECT_DOUBLE_EQ(t.dr[0], c.dr) << c.idynsw;
        EXPECT_DOUBLE_EQ(t.drno[0], c.drno) << c.idynsw;
    }
}

TEST(LoadIncrement, NodalVectorsTurnIntoTheNodeSystem) {
    // node system: rotation by 90 degrees about z (rows: x' = y, y' = -x, z' = z)
    const std::vector<double> trot = {0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0};
    const std::vector<int> mpar = {1}, madof = {1, 7}, meqn = {1, 2, 3, 4, 5, 6}, mnt1 = {1}, mnt0 = {0};
    const std::vector<double> v = {1, 2, 3, 4, 5, 6};
    struct Case {
        int itrans;
        const std::vector<int>* mnt;
        double sign;
        std::vector<double> want;
    };
    const Case cases[] = {
        {1, &mnt1, 1.0, {2, -1, 3, 5, -4, 6}},
        {1, &mnt1, -1.0, {-2, 1, -3, -5, 4, -6}},
        {0, &mnt1, 1.0, {1, 2, 3, 4, 5, 6}}, // no transformation asked
        {1, &mnt0, 1.0, {1, 2, 3, 4, 5, 6}}, // the node has no system of its own
    };
    for (const Case& c : cases) {
        std::vector<double> e(6, 0.0);
        int ierr = 0;
        NV2EQ(1, v.data(), e.data(), c.itrans, mpar.data(), madof.data(), meqn.data(), nullptr, nullptr,
              nullptr, c.mnt->data(), trot.data(), c.sign, 17, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(e, c.want) << c.itrans << " " << c.sign;
    }
}

TEST(LoadIncrement, SingleValuesByEquationIndex) {
    // MODE 2: a parameter block whose word 7 says where the index list starts (word 9 here)
    const std::vector<int> idx = {3, 1, 2, 0, 0, 0, 9, 0, 2, 3};
    std::vector<double> e(3, 0.0);
    ADDEQV(idx.data(), 1.5, 1, e.data(), 1); // e(idx(1)) = e(3)
    ADDEQV(idx.data(), 2.5, 2, e.data(), 2); // e(idx(2 + 9 - 1)) = e(idx(10)) = e(3)
    ADDEQV(idx.data(), 9.0, 1, e.data(), 3); // other modes: nothing
    ADDEQV(idx.data(), 9.0, 0, e.data(), 1); // no dof: nothing
    EXPECT_EQ(e, (std::vector<double>{0.0, 0.0, 4.0}));
}

TEST(LoadIncrement, IterationRightHandSideIsTheUnbalance) {
    const std::vector<int> mpar = {1}, madof = {1, 7}, meqn = {0, 0, 0, 0, 1, 0};
    struct Case {
        double rno, reac, eload, want;
    };
    for (const Case c : {Case{0, 0, 0, 0}, Case{1.0, 0.25, 0.0, 0.75}, Case{1.0, 0.25, 0.5, 1.25}}) {
        std::vector<double> dr{9.0}, reac(6, 0.0), eloads(6, 0.0);
        const std::vector<double> rno{c.rno};
        reac[4] = c.reac;
        eloads[4] = c.eload;
        int ierr = 0;
        const EquationMap m{.MPAR = mpar.data(),
                            .MADOF = madof.data(),
                            .MEQN = meqn.data(),
                            .TTCC = nullptr,
                            .MPMCEQ = nullptr,
                            .MMCEQ = nullptr,
                            .MNT = nullptr,
                            .TROT = nullptr};
        LOAD_ITR(1, 1, dr.data(), rno.data(), reac.data(), m, eloads.data(), 17, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_DOUBLE_EQ(dr[0], c.want);
    }
}

} // namespace
} // namespace zerin
