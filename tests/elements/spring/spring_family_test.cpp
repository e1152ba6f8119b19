// The element routine of the spring family on a small model: a two-node formulation-1 spring
// (element 1, external 101), a spring of formulation 2 (element 2, external 102) and one with a model
// word outside 1-4 (element 3, external 103).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "elements/framework/instruction_words.hpp"
#include "elements/spring/spring_family.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

constexpr int kSpringFamilyMx = 20;
constexpr double kK = 1000.0, kTangent = kK * 50.0 / (kK + 50.0);

struct Family : testing::ModelSpace {
    double ek[24 * 24] = {}, fvec[24] = {};
    int a = 0, b = 0;

    void SetUp() override {
        seti("MXMAPR", kSpringFamilyMx);
        seti("MXELRE", 24);
        seti("MXGEPR", 10);
        seti("MXELNP", 4);
        put("MELMOD", std::vector<int>{1, 2, 7});
        put("MELTYP", std::vector<int>{49, 48, 49});
        put("MELMAT", std::vector<int>{1, 1, 1});
        put("MELEX", std::vector<int>{101, 102, 103});
        put("MNPC", std::vector<int>{1, 2, 3, 1, 2});
        put("MNPEX", std::vector<int>{11, 12, 13});
        put("MFRACT", std::vector<int>{0, 0, 0});
        put("TCRGEO", std::vector<double>(10, 0.0));
        put("MELGEO", std::vector<int>{0, 0, 0});
        put("MELNP", std::vector<int>(12, 0));
        put("MNELNP", std::vector<int>{0, 0, 0});
        put("TCOORD", std::vector<double>(9, 0.0));
        put("U", std::vector<double>(18, 0.0));
        put("MPMNPC", std::vector<int>{1, 3, 4, 6});
        put("MELECC", std::vector<int>{0, 0, 0, 0, 0});
        put("ECC", std::vector<double>(9, 0.0));
        put("MNT", std::vector<int>{0, 0, 0});
        put("TROT", identities(3));
        put("MPELHI", std::vector<int>{1, 22, 102, 123});
        put("ELHIST", std::vector<double>(122, 0.0));
        put("MPESEL", std::vector<int>{1, 145, 181, 325});
        put("ESKEL", std::vector<double>(324, 0.0));
        put("MPEVEC", std::vector<int>{1, 13, 19, 31});
        put("TFLE", std::vector<double>(30, 0.0));
        put("UL", std::vector<double>(36, 0.0));
        put("DUL", std::vector<double>(36, 0.0));
        put("UPL", std::vector<double>(36, 0.0));
        put("RELPA", std::vector<double>(72, 0.0));
        // Material 1: group 1 from material 2 (K 1000, record (0, 100) (1, 150)), group 2 off.
        std::vector<double> tmapa(2 * kSpringFamilyMx, 0.0);
        tmapa[0] = 2;
        tmapa[kSpringFamilyMx + 6] = 10;
        const double rec[6] = {kK, 2, 0, 100, 1, 150};
        std::copy(rec, rec + 6, tmapa.begin() + kSpringFamilyMx + 9);
        put("TMAPA", tmapa);
    }
    void send(const char* word, int iel) {
        Spring00(ws.IW(), ws.RW(), instr_word(word), iel, a, b, ek, fvec, testing::kModelLpu, ierr);
    }
};

TEST_F(Family, FormulationOneThroughItsInstructions) {
    send("**Pointers**", 0);
    send("**Initiate**", 1);
    EXPECT_EQ(reals("ELHIST")[0], 6.0);
    EXPECT_EQ(reals("ELHIST")[1], 5.0);
    // Update on the increments of the end displacements: end 2 - end 1 = 0.3.
    reals("DUL")[0] = 0.1;
    reals("DUL")[6] = 0.4;
    b = 0;
    send("**Update**", 1);
    EXPECT_EQ(a, 1);
    const double f = 100.0 + kTangent * 0.2;
    EXPECT_NEAR(fvec[0], -f, 1e-9);
    EXPECT_NEAR(fvec[6], f, 1e-9);
    EXPECT_NEAR(reals("UPL")[0], 0.3 - f / kK, 1e-12);
    // The forces of the step are the element's forces; the stiffness is the plastic tangent.
    std::copy(fvec, fvec + 12, reals("TFLE"));
    a = 0;
    send("**Calculate stiffness**", 1);
    EXPECT_EQ(b, 12);
    EXPECT_NEAR(ek[0], kTangent, 1e-9);
    EXPECT_NEAR(ek[6 + 12 * 6], kTangent, 1e-9);
    EXPECT_NEAR(ek[6], -kTangent, 1e-9);
    EXPECT_EQ(ek[1 + 12 * 1], 0.0);
    EXPECT_NEAR(reals("ESKEL")[6 * 12], -kTangent, 1e-9);
    // Recall transforms the stored matrix only; the forces are not refreshed.
    std::fill(ek, ek + 144, 0.0);
    std::fill(fvec, fvec + 24, 7.0);
    b = 0;
    send("**Recall stiffness**", 1);
    EXPECT_EQ(b, 12);
    EXPECT_NEAR(ek[0], kTangent, 1e-9);
    EXPECT_EQ(fvec[0], 7.0);
    send("**Final Update**", 1);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(out.lines().empty());
}

TEST_F(Family, TheMatrixIsTurnedIntoGlobalAxes) {
    // Element axes: local x along global y.
    double* t = reals("TROT");
    const double rot[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1}; // by columns: rows (0,1,0) (-1,0,0) (0,0,1)
    std::copy(rot, rot + 9, t);
    send("**Initiate**", 1);
    send("**Calculate stiffness**", 1);
    EXPECT_NEAR(ek[1 + 12 * 1], kK, 1e-9);  // global y, y
    EXPECT_NEAR(ek[0], 0.0, 1e-9);          // global x, x
    EXPECT_NEAR(ek[1 + 12 * 7], -kK, 1e-9); // end 1 y against end 2 y
    EXPECT_EQ(ierr, 0);
}

TEST_F(Family, UnknownWordsArePrintedWithoutAnError) {
    send("**Bogus word**", 1);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"** Unknown instruction: **", "**Bogus word**"}));
}

TEST_F(Family, FailuresNameTheElement) {
    struct Case {
        const char* word;
        int iel, form;
        std::vector<std::string> lines;
    };
    const std::string block1 = "*** ERROR IN ROUTINE Spring00 ***";
    // Element 2 (one node, 80 history words, no cross-section, 20-word materials) fits neither the
    // joint spring, the line spring nor the friction spring: their own lines come first.
    const std::string columns = "    MXMAPR         :    20   not within    45 to   100";
    const std::string one_node = "    Element nodes :     1   cross-section :     0";
    const std::string el102 = "Processing of element number :     102";
    const std::string el103 = "Processing of element number :     103";
    const std::string unknown = "Unknown spring formulation :       7";
    const Case cases[] = {
        {"**Initiate**", 2, 2, {"*** Error in Spring20 ***", columns, block1, el102}},
        // a block never laid out by "**Initiate**"
        {"**Update**", 2, 2, {"**** ERROR IN ROUTINE - Spring22   ", block1, el102}},
        {"**Final Update**", 2, 2, {"*** ERROR IN Spring23 ***", block1, el102}},
        {"**Initiate**", 2, 3, {"*** Error in Spring30 ***", one_node, block1, el102}},
        // a stiffness block of 36 words cannot keep the 24 x 24 matrix
        {"**Calculate stiffness**", 2, 3, {"**** ERROR IN ROUTINE - Spring31    ", block1, el102}},
        {"**Final Update**", 2, 3, {"*** ERROR IN Spring33 ***", block1, el102}},
        // 80 history words cannot hold a friction spring; a block never laid out is refused
        {"**Initiate**", 2, 4, {"*** ERROR IN Spring40 ***", block1, el102}},
        {"**Calculate stiffness**", 2, 4, {"*** ERROR IN Spring41 ***", block1, el102}},
        {"**Update**", 2, 4, {"*** ERROR IN Spring42 ***", block1, el102}},
        {"**Final Update**", 2, 4, {"*** ERROR IN Spring43 ***", block1, el102}},
        // No formulation builds anything for model word 7: refused, not transformed.
        {"**Initiate**", 3, 7, {unknown, block1, el103}},
        {"**Calculate stiffness**", 3, 7, {unknown, block1, el103}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + std::to_string(c.form));
        ints("MELMOD")[c.iel - 1] = c.form;
        testing::Listing l(testing::kModelLpu, "family");
        ierr = 0;
        b = -5;
        send(c.word, c.iel);
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(l.lines(), c.lines);
        if (c.word[2] == 'C') {
            EXPECT_EQ(b, -5);
        }
    }
}

TEST(SpringDeformations, OneAndTwoNodes) {
    const double u[12] = {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16};
    double d[6] = {9, 9, 9, 9, 9, 9};
    SpringU2(u, 3, d);
    EXPECT_EQ(d[0], 9.0);
    SpringU2(u, 2, d);
    EXPECT_EQ(d[0], 10.0);
    EXPECT_EQ(d[5], 10.0);
    SpringU2(u, 1, d);
    EXPECT_EQ(d[5], 6.0);
}

} // namespace
} // namespace zerin
