// Spring stiffness of the element-type path on a small model: element 1 a linear spring to ground
// (type 18, node 1), element 2 a nonlinear spring to ground (type 48, node 2), element 3 a two-node
// nonlinear spring (type 49, nodes 1 and 2). Curve C: (-150, -1.1) (-100, -0.1) (100, 0.1) (150, 1.1),
// tangent 1000 on the first segment and 50 beyond.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "elements/spring/spring_curves.hpp"
#include "elements/spring/spring_element_type.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

constexpr int kSpringElementTypeMx = 40;

struct ElementType : testing::ModelSpace {
    double ek[144] = {};
    int ndof = 0;

    void SetUp() override {
        LUNITS.LPU = testing::kModelLpu;
        seti("MXMAPR", kSpringElementTypeMx);
        put("MELTYP", std::vector<int>{18, 48, 49});
        put("MELMAT", std::vector<int>{1, 3, 3});
        put("MATYP", std::vector<int>{5, 2, 3});
        put("MNPC", std::vector<int>{1, 2, 1, 2});
        put("MPMNPC", std::vector<int>{1, 2, 3, 5});
        put("MELECC", std::vector<int>{0, 0, 0, 0});
        put("ECC", std::vector<double>(9, 0.0));
        put("MNT", std::vector<int>{0, 0});
        put("MELLOC", std::vector<int>{0, 0, 0});
        put("RNTRAN", identities(1));
        put("TROT", identities(4));
        put("MFRACT", std::vector<int>{0, 0, 0});
        put("MPELHI", std::vector<int>{1, 1, 25, 49});
        std::vector<double> h(48, 0.0);
        for (int k = 0; k < 12; ++k) h[static_cast<std::size_t>(4 * k)] = 2.0;
        put("ELHIST", h);
        put("MPESEL", std::vector<int>{1, 37, 73, 217});
        put("ESKEL", std::vector<double>(216, 0.0));
        put("MPEVEC", std::vector<int>{1, 7, 13, 25});
        put("TFLE", std::vector<double>(24, 0.0));
        put("DQL", std::vector<double>(24, 5.0));
        put("UL", std::vector<double>(36, 0.0));
        // Material 1: a 6 x 6 matrix, diagonal 1..6 and one coupling (1, 5) = (5, 1) = 0.5.
        std::vector<double> tmapa(3 * kSpringElementTypeMx, 0.0);
        for (int i = 0; i < 6; ++i) tmapa[static_cast<std::size_t>(7 * i)] = i + 1.0;
        tmapa[4] = tmapa[24] = 0.5;
        // Material 2: curve C; material 3: the reference material, curve on dofs 1 and 2.
        const double c[12] = {4, 0, 0, 0, 0, 0, 0, 4};
        std::copy(c, c + 8, tmapa.begin() + kSpringElementTypeMx);
        const double pts[8] = {-150, -1.1, -100, -0.1, 100, 0.1, 150, 1.1};
        std::copy(pts, pts + 8, tmapa.begin() + kSpringElementTypeMx + 8);
        tmapa[2 * kSpringElementTypeMx] = tmapa[2 * kSpringElementTypeMx + 1] = 2;
        put("TMAPA", tmapa);
    }
    double* ul(int iel) { return reals("UL") + 12 * (iel - 1); }
    double* hist(int iel, int k) { return reals("ELHIST") + ints("MPELHI")[iel - 1] - 1 + 4 * (k - 1); }
};

// The 90-degree turn about z: rows (0, 1, 0), (-1, 0, 0), (0, 0, 1), stored by columns.
const double kTurn[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};

TEST_F(ElementType, LinearSpringToGround) {
    EL02ST(ws.IW(), ws.RW(), 1, 0, 1, ndof, ek, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ndof, 6);
    // Without a local system the matrix is used as given.
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 6; ++i) EXPECT_EQ(ek[i + 6 * j], reals("TMAPA")[i + 6 * j]) << i << " " << j;
    EXPECT_EQ(reals("ESKEL")[4], 0.5);
    // In a local system turned about z: the local x stiffness acts along global y.
    ints("MELLOC")[0] = 1;
    std::copy(kTurn, kTurn + 9, reals("RNTRAN"));
    EL02ST(ws.IW(), ws.RW(), 1, 0, 1, ndof, ek, ierr);
    EXPECT_NEAR(ek[1 + 6 * 1], 1.0, 1e-15);
    EXPECT_NEAR(ek[0], 2.0, 1e-15);
    EXPECT_NEAR(ek[4 + 6 * 4], 4.0, 1e-15); // the rotation about global y is the local x rotation
    // Node in special axes: the same turn applied as R K R'.
    ints("MELLOC")[0] = 0;
    ints("MNT")[0] = 4;
    std::copy(kTurn, kTurn + 9, reals("TROT") + 27);
    EL02ST(ws.IW(), ws.RW(), 1, 0, 1, ndof, ek, ierr);
    EXPECT_NEAR(ek[0], 2.0, 1e-15);
    EXPECT_NEAR(ek[1 + 6 * 1], 1.0, 1e-15);
    EXPECT_EQ(ierr, 0);
}

TEST_F(ElementType, PredictorRefreshesEveryCurveDofLaterOnlyHyperelasticOnes) {
    *hist(2, 1) = 3.0; // dof 1 hyperelastic, dof 2 plastic
    ul(2)[0] = ul(2)[1] = 0.5;
    EL04ST(ws.IW(), ws.RW(), 2, 0, 1, ndof, ek, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ndof, 6);
    EXPECT_NEAR(ek[0], 50.0, 1e-9);
    EXPECT_NEAR(ek[7], 50.0, 1e-9);
    EXPECT_EQ(ek[14], 0.0);
    ul(2)[0] = ul(2)[1] = 0.05;
    EL04ST(ws.IW(), ws.RW(), 2, 1, 1, ndof, ek, ierr);
    EXPECT_NEAR(ek[0], 1000.0, 1e-9); // hyperelastic: refreshed
    EXPECT_NEAR(ek[7], 50.0, 1e-9);   // plastic: kept
    // Calculate switch off: the stored stiffness is reused.
    ul(2)[0] = 0.5;
    EL04ST(ws.IW(), ws.RW(), 2, 1, 0, ndof, ek, ierr);
    EXPECT_NEAR(ek[0], 1000.0, 1e-9);
    // The curve factor of words 2-3.
    reals("TMAPA")[kSpringElementTypeMx + 1] = 1.0;
    reals("TMAPA")[kSpringElementTypeMx + 2] = 3.0;
    EL04ST(ws.IW(), ws.RW(), 2, 0, 1, ndof, ek, ierr);
    EXPECT_NEAR(ek[0], 150.0, 1e-9);
    EXPECT_EQ(ierr, 0);
}

TEST_F(ElementType, TwoNodeSpringCouplesItsEnds) {
    ul(3)[6] = 0.5; // end 2 - end 1 = 0.5 on dof 1, 0 on dof 2
    EL05ST(ws.IW(), ws.RW(), 3, 0, 1, ndof, ek, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ndof, 12);
    EXPECT_NEAR(ek[0], 50.0, 1e-9);
    EXPECT_NEAR(ek[6], -50.0, 1e-9);
    EXPECT_NEAR(ek[6 + 12 * 6], 50.0, 1e-9);
    EXPECT_NEAR(ek[1 + 12 * 1], 1000.0, 1e-9);
    EXPECT_NEAR(ek[7 + 12 * 1], -1000.0, 1e-9);
    // Later iterations keep the stored matrix while a curve dof is not hyperelastic.
    ul(3)[6] = 0.05;
    EL05ST(ws.IW(), ws.RW(), 3, 2, 1, ndof, ek, ierr);
    EXPECT_NEAR(ek[0], 50.0, 1e-9);
}

TEST_F(ElementType, AnIterationThatTakesAPlasticDofBackUsesItsElasticStiffness) {
    // Yielded in tension to 0.5 (120) at the step's start, with the plastic tangent 50 from the
    // predictor. An iteration that takes dof 1 back to 0.45 walks it down the elastic range (70): the
    // next iteration's matrix has the first segment's 1000 for it, the stored block keeps 50, which an
    // iteration that takes the dof on with its flow again (0.55, 122.5) uses.
    ul(3)[6] = 0.5;
    EL05ST(ws.IW(), ws.RW(), 3, 0, 1, ndof, ek, ierr);
    EXPECT_NEAR(ek[0], 50.0, 1e-9);
    std::vector<double> h0(hist(3, 1), hist(3, 1) + 24), ulpre(ul(1), ul(1) + 36), fpre(12, 0.0);
    fpre[0] = -120.0, fpre[6] = 120.0;
    const SpringStepStart start{Ref1<const double>(ulpre.data(), 36, "ULPRE"), fpre.data(), h0.data()};
    const auto walk = [&](double D) {
        ul(3)[6] = D;
        std::vector<double> f(12, 0.0);
        SPRFOR(3, f.data(), Ref1<const std::int32_t>(ints("MELMAT"), 3, "MELMAT"),
               Ref1<const double>(reals("TMAPA"), 3 * kSpringElementTypeMx, "TMAPA"), kSpringElementTypeMx,
               Ref1<const double>(reals("ELHIST"), 48, "ELHIST"), Ref1<const std::int32_t>(ints("MPELHI"), 4, "MPELHI"),
               Ref1<const double>(reals("UL"), 36, "UL"), 49, 1, testing::kModelLpu, ierr, &start);
        return f[6];
    };
    const struct {
        double D, F;
        int iter;
        double k;
    } cases[] = {
        {0.45, 70.0, 1, 1000.0},  // back: the elastic stiffness
        {0.45, 70.0, 0, 50.0},    // a predictor takes its tangent from the history, as ever
        {0.55, 122.5, 2, 50.0},   // on with the flow: the stored plastic tangent
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(walk(c.D), c.F, 1e-9) << c.D;
        EL05ST(ws.IW(), ws.RW(), 3, c.iter, 1, ndof, ek, ierr);
        EXPECT_NEAR(ek[0], c.k, 1e-9) << c.D << " " << c.iter;
        EXPECT_NEAR(ek[6], -c.k, 1e-9);
        EXPECT_NEAR(ek[6 + 12 * 6], c.k, 1e-9);
        EXPECT_NEAR(ek[1 + 12 * 1], 1000.0, 1e-9); // dof 2, at its origin, as the predictor had it
        EXPECT_NEAR(reals("ESKEL")[72], 50.0, 1e-9) << "stored block";
    }
    EXPECT_EQ(ierr, 0);
}

TEST_F(ElementType, FracturedSpringsGiveNoMatrix) {
    for (int iel : {2, 3}) {
        ints("MFRACT")[iel - 1] = 1;
        std::fill(ek, ek + 144, 9.0);
        if (iel == 2)
            EL04ST(ws.IW(), ws.RW(), iel, 0, 1, ndof, ek, ierr);
        else
            EL05ST(ws.IW(), ws.RW(), iel, 0, 1, ndof, ek, ierr);
        EXPECT_EQ(ierr, 0);
        for (int i = 0; i < ndof * ndof; ++i) ASSERT_EQ(ek[i], 0.0) << iel << " " << i;
    }
}

TEST_F(ElementType, EquilibriumCorrectionOnlyWhenSwitchedOn) {
    *hist(2, 2) = 2.0;
    ul(2)[0] = 0.5; // curve force 120
    reals("TFLE")[6] = 140.0;
    EL04ST(ws.IW(), ws.RW(), 2, 0, 1, ndof, ek, ierr);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(reals("DQL")[i], 5.0);
    seti("IEQCOR", -1);
    setr("EqCorFac", 0.5);
    EL04ST(ws.IW(), ws.RW(), 2, 0, 1, ndof, ek, ierr);
    EXPECT_NEAR(reals("DQL")[6], 10.0, 1e-9); // (140 - 120) / 2
    EXPECT_EQ(reals("DQL")[7], 0.0);
    EXPECT_EQ(reals("DQL")[12], 5.0);
    // Two-node: twelve entries, end 1 carries -F.
    ul(3)[6] = 0.5;
    reals("TFLE")[12] = -140.0;
    reals("TFLE")[18] = 140.0;
    EL05ST(ws.IW(), ws.RW(), 3, 0, 1, ndof, ek, ierr);
    EXPECT_NEAR(reals("DQL")[12], -10.0, 1e-9);
    EXPECT_NEAR(reals("DQL")[18], 10.0, 1e-9);
    EXPECT_EQ(ierr, 0);
}

TEST_F(ElementType, ASpringWithoutAReferenceMaterialIsRefused) {
    ints("MELMAT")[1] = 2;
    ints("MELMAT")[2] = 2;
    EL04ST(ws.IW(), ws.RW(), 2, 0, 1, ndof, ek, ierr);
    EXPECT_EQ(ierr, 1);
    ierr = 0;
    EL05ST(ws.IW(), ws.RW(), 3, 0, 1, ndof, ek, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"*** EL04ST : INCORRECT MATERIAL TYPE *** ",
                                                     "*** EL05ST : INCORRECT MATERIAL TYPE  *** "}));
}

} // namespace
} // namespace zerin
