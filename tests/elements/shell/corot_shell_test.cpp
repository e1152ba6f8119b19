// The triangular shell's element routine on a one-element model booked in a real work space: the
// instruction words and their messages, the history record (kinds, material block, offsets), the
// stored-stiffness recall, the end-of-step record and result words, the refused inputs; and the
// result routines (principal stresses, curve limit, zero state) by hand. The quadrilateral shell's
// routine: its record length, the kernel it takes, its stiffness at rest and a folded element.
#include "elements/shell/corot_shell.hpp"
#include "elements/shell/shell_result.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "elements/framework/instruction_words.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

// One shell element booked in a real work space, the triangle (type 25) unless a fixture says
// otherwise: its element routine, node count, type, formulation word, history record length, corner
// count (the node rotations and temperatures booked), library kind, the length of its element vectors
// (TDFLE, TFLE), node coordinates and eccentricity record.
struct OneShell : testing::ModelSpace {
    using Routine = void (*)(std::int32_t*, double*, std::string_view, int, double*, double*, double*, int,
                             int&);
    double ek[48 * 48] = {}, fv[48] = {}, sv[48] = {};
    Routine routine = TRISH;
    int nodes = 3, type = 25, form = 1, hlen = 544, corners = 3, shelm = 30, nvec = 18;
    std::vector<double> xyz{0, 0, 0, 1, 0, 0, 0, 1, 0, 0.5, 0.5, 0, 0, 0.5, 0, 0.5, 0, 0};
    std::vector<double> ecc{0, -2, 2, 2, 0, -1, -2, 1, 0}; // skew form of (1, 2, 2)
    void SetUp() override {
        seti("MXMAPR", 83), seti("MXGEPR", 20), seti("MXTHPR", 10), seti("MXDPPR", 51),
            seti("MXTPEL", corners);
        seti("MXELRE", 24), seti("ISHELM", shelm), seti("ISHMAT", 6);
        put("MATYP", std::vector<int>{1});
        put("MGETYP", std::vector<int>{1});
        put("MELECC", std::vector<int>(nodes, 0));
        put("MELGEO", std::vector<int>{1});
        put("MELINT", std::vector<int>{0});
        put("MELMAT", std::vector<int>{1});
        put("MELMOD", std::vector<int>{form});
        put("MELTYP", std::vector<int>{type});
        std::vector<int> mnpc(nodes);
        for (int k = 0; k < nodes; ++k) mnpc[k] = k + 1;
        put("MNPC", mnpc);
        put("MPELHI", std::vector<int>{1, hlen + 1});
        put("MPEVEC", std::vector<int>{1, nvec + 1});
        put("MPMNPC", std::vector<int>{1, nodes + 1});
        put("ECC", ecc);
        put("ELHIST", std::vector<double>(hlen + 1, 0.0));
        xyz.resize(3 * nodes);
        put("TCOORD", xyz);
        std::vector<double> geo(20, 0.0);
        geo[0] = 0.01;
        put("TCRGEO", geo);
        put("TDFLE", std::vector<double>(nvec, 0.0));
        put("TFLE", std::vector<double>(nvec, 0.0));
        std::vector<double> tm(83, 0.0);
        tm[0] = 2.1e5, tm[1] = 0.3, tm[2] = 355;
        put("TMAPA", tm);
        put("TNROT", identities(corners));
        put("TROT", std::vector<double>(9, 0.0));
        put("U", std::vector<double>(6 * nodes, 0.0));
        put("MATDEP", std::vector<int>(10, 0));
        put("TMPDEP", std::vector<double>(51, 0.0));
        put("TEMPT", std::vector<double>(corners, 0.0));
        put("TEMPI", std::vector<double>(corners, 0.0));
        put("RELPA", std::vector<double>(24, 0.0));
        ASSERT_EQ(send("**Pointers**"), 0);
    }
    int send(const char* word, int iel = 1) {
        int e = 0;
        routine(ws.IW(), ws.RW(), instr_word(word), iel, ek, fv, sv, kLpu, e);
        return e;
    }
    double W(int k) { return reals("ELHIST")[k - 1]; }
    std::vector<std::string> lines_since(std::size_t n) {
        auto l = out.lines();
        return std::vector<std::string>(l.begin() + static_cast<long>(std::min(n, l.size())), l.end());
    }
};

struct OneTriangle : OneShell {};

TEST_F(OneTriangle, WordsMessagesAndErrorFrames) {
    // an unknown word: two lines, no error
    EXPECT_EQ(send("**Update totals**"), 0);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"** Unknown instruction: **", "**Update totals**"}));
    // a record of the wrong length
    ints("MPELHI")[1] = 546;
    std::size_t n = out.lines().size();
    EXPECT_EQ(send("**Initiate**"), -1);
    EXPECT_EQ(lines_since(n), (std::vector<std::string>{"", "*** ERROR IN TriSh10 ***", "", "",
                                                        "*** ERROR IN ROUTINE TRISH ***", "", ""}));
    ints("MPELHI")[1] = 545;
    // "**Update**" before any stiffness
    ASSERT_EQ(send("**Initiate**"), 0);
    EXPECT_EQ(W(1), -544.0);
    n = out.lines().size();
    EXPECT_EQ(send("**Update**"), -1);
    const auto l = lines_since(n);
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[1], "*** ERROR IN TriSh12 ***");
    // a formulation word of no formulation: refused where it sets the element up, ignored after
    ints("MELMOD")[0] = 3;
    n = out.lines().size();
    EXPECT_EQ(send("**Initiate**"), -1);
    EXPECT_NE(lines_since(n)[0].find("formulation word      3"), std::string::npos);
    EXPECT_EQ(send("**Calculate stiffness**"), -1);
    n = out.lines().size();
    EXPECT_EQ(send("**Update**"), 0);
    EXPECT_EQ(send("**Final Update**"), 0);
    EXPECT_EQ(out.lines().size(), n);
}

TEST_F(OneTriangle, HistoryRecordKindsOffsetsAndMaterialBlock) {
    ints("MELECC")[0] = 1;
    ASSERT_EQ(send("**Initiate**"), 0);
    const double starts[9] = {11, 51, 127, 451, 469, 545, 545, 545, 545};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(W(2 + k), starts[k]);
    EXPECT_EQ(W(11), 4.0);
    EXPECT_EQ(W(12), 1.0);
    EXPECT_EQ(W(13), 5.0);
    EXPECT_EQ(W(14), 0.01);
    EXPECT_EQ(W(15), 30.0);
    EXPECT_EQ(W(16), 6.0);
    EXPECT_EQ(W(20), 1.0); // coordinates of nodes 2 and 3
    EXPECT_EQ(W(24), 1.0);
    EXPECT_EQ(W(26), 1.0); // eccentricity flags
    EXPECT_EQ(W(27), 0.0);
    EXPECT_EQ(W(29), 1.0); // offset from the skew form
    EXPECT_EQ(W(30), 2.0);
    EXPECT_EQ(W(31), 2.0);
    // default hardening: H = 1e-5 E = 2.1, a = fy + sp(0.1) H, b = sp(0.1), c = fy, d = sp(0.15)
    EXPECT_NEAR(W(40), 316.964286, 1e-6);
    EXPECT_NEAR(W(41), 2.1 / 1.12, 1e-12);
    EXPECT_NEAR(W(43), (355 + 0.100000001490116 * 2.1) / 1.12, 1e-12);
    EXPECT_NEAR(W(44), 0.100000001490116, 1e-15); // single-precision 0.1
    EXPECT_NEAR(W(45), 355 / 1.12, 1e-12);
    EXPECT_NEAR(W(46), 0.150000005960464, 1e-15);
    // a given curve: H = (400 - 355)/(0.02 - 355/2.1e5)
    double* tm = reals("TMAPA");
    tm[5] = -3, tm[6] = 400, tm[7] = 0.02, tm[8] = 450, tm[9] = 0.05;
    ASSERT_EQ(send("**Initiate**"), 0);
    EXPECT_NEAR(W(41) * 1.12, 2457.737, 1e-3);
    EXPECT_NEAR(W(41), 2194.408, 1e-3);
    EXPECT_NEAR(W(43), 400 / 1.12, 1e-12);
    EXPECT_EQ(W(46), 0.05);
    // library kinds: material first, then the element kind; a kind of another node count (the
    // quadrilateral's 40, or one outside the library's triangles) gives the triangle its own kernel
    struct Case {
        int shelm, shmat, matyp, kel, kmat;
    };
    for (const Case& c :
         {Case{31, 6, 1, 30, 6}, Case{31, 1, 1, 31, 1}, Case{30, 6, 10, 30, 1}, Case{31, 6, 10, 31, 1},
          Case{40, 1, 1, 30, 1}, Case{40, 1, 10, 30, 1}, Case{20, 1, 1, 30, 1}}) {
        seti("ISHELM", c.shelm), seti("ISHMAT", c.shmat);
        ints("MATYP")[0] = c.matyp;
        ASSERT_EQ(send("**Initiate**"), 0);
        EXPECT_EQ(W(15), c.kel) << c.shelm << " " << c.shmat << " " << c.matyp;
        EXPECT_EQ(W(16), c.kmat) << c.shelm << " " << c.shmat << " " << c.matyp;
    }
}

TEST_F(OneTriangle, RefusedInputsNameTheirValue) {
    struct Case {
        const char* what;
        std::function<void(OneTriangle&)> spoil;
        const char* word;
        const char* line; // text the first line holds
    };
    const std::vector<Case> cases = {
        {"curve point at the yield point",
         [](OneTriangle& m) {
             double* tm = m.reals("TMAPA");
             tm[5] = -3, tm[6] = 400, tm[7] = 355 / 2.1e5, tm[8] = 450, tm[9] = 0.05;
         },
         "**Initiate**", "is not beyond the yield strain"},
        {"zero thickness", [](OneTriangle& m) { m.reals("TCRGEO")[0] = 0.0; }, "**Initiate**",
         "is not positive"},
        {"material type", [](OneTriangle& m) { m.ints("MATYP")[0] = 2; }, "**Initiate**",
         "material type 1 or 10"},
        {"missing record size", [](OneTriangle& m) { m.seti("MXMAPR", 0), m.send("**Pointers**"); },
         "**Initiate**", "Record size MXMAPR is not positive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.spoil(*this);
        const std::size_t n = out.lines().size();
        EXPECT_EQ(send(c.word), -1);
        const auto l = lines_since(n);
        ASSERT_FALSE(l.empty());
        EXPECT_NE(l[0].find(c.line), std::string::npos) << l[0];
        EXPECT_EQ(l.back(), "");
        EXPECT_EQ(l[l.size() - 3], "*** ERROR IN ROUTINE TRISH ***");
    }
    // a library kind without a kernel: the library's text, the routine's line, the driver's frame
    SetUp();
    seti("ISHELM", 33), seti("ISHMAT", 1);
    ASSERT_EQ(send("**Initiate**"), 0);
    std::size_t n = out.lines().size();
    EXPECT_EQ(send("**Calculate stiffness**"), -1);
    auto l = lines_since(n);
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], "**** No kernel for element type 33 in corElement ****");
    EXPECT_EQ(l[2], "*** ERROR IN TriSh11 ***");
    EXPECT_EQ(l[5], "*** ERROR IN ROUTINE TRISH ***");
    // a temperature curve that fails is passed on
    SetUp();
    ASSERT_EQ(send("**Initiate**"), 0);
    ints("MATDEP")[0] = -1;
    reals("TEMPT")[0] = 100.0;
    EXPECT_EQ(send("**Calculate stiffness**"), -1);
    EXPECT_TRUE(out.has("*** ERROR IN TriSh11 ***"));
}

TEST_F(OneTriangle, StiffnessRecallUpdateAndEndOfStep) {
    ASSERT_EQ(send("**Initiate**"), 0);
    ASSERT_EQ(send("**Calculate stiffness**"), 0);
    EXPECT_EQ(W(1), 544.0);
    const std::vector<double> k0(ek, ek + 18 * 18);
    EXPECT_GT(k0[0], 0.0);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(fv[i], 0.0);
    // "**Recall stiffness**" on a fresh record does what "**Calculate stiffness**" did
    ASSERT_EQ(send("**Initiate**"), 0);
    ASSERT_EQ(send("**Recall stiffness**"), 0);
    EXPECT_EQ(std::vector<double>(ek, ek + 18 * 18), k0);
    // node 2 moves: a temperature increment of 0.001 still recalls, -0.0011 recomputes
    reals("U")[6] = 1e-4;
    reals("TEMPI")[0] = 0.001;
    std::fill(ek, ek + 48 * 48, 7.0);
    ASSERT_EQ(send("**Calculate stiffness**"), 0);
    EXPECT_EQ(std::vector<double>(ek, ek + 18 * 18), k0);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(fv[i], 0.0);
        EXPECT_EQ(sv[i], 0.0);
    }
    reals("TEMPI")[0] = -0.0011;
    ASSERT_EQ(send("**Calculate stiffness**"), 0);
    EXPECT_NEAR(fv[6], 2.1e5 * 0.01 / (1 - 0.09) * 1e-4 * 0.5, 1e-3); // E t/(1 - nu^2) * eps * A
    for (int i = 0; i < 18; ++i) EXPECT_EQ(sv[i], -fv[i]);
    EXPECT_NEAR(reals("TROT")[0], 1.0, 1e-8); // element axes
    // update, then the end of the step
    reals("TEMPI")[0] = 0.0;
    ASSERT_EQ(send("**Update**"), 0);
    ASSERT_EQ(send("**Final Update**"), 0);
    EXPECT_EQ(fv[0], 23.0);
    EXPECT_EQ(fv[1], 2.0);
    for (int c = 1; c <= 23; ++c) EXPECT_EQ(fv[2 * c], c);
    const double sx = 2.1e5 / (1 - 0.09) * 1e-4; // channel 6: Nx/t
    EXPECT_NEAR(fv[13], sx, 1e-5 * sx);          // co-rotated: within the strain of the exact value
    EXPECT_EQ(fv[47], kNoChannelValue);
    const double* relpa = reals("RELPA");
    EXPECT_EQ(relpa[1], fv[9]);
    EXPECT_EQ(relpa[3], 2.1e5);
    EXPECT_NEAR(relpa[5], 355.0, 1e-12);
}

// A stretched triangle whose node 2 has turned about z: its co-rotated tangent (the record's
// stiffness, by rows, from word 127) is unsymmetric; the solvers keep one triangle of the element
// matrix, so the element matrix handed out is the symmetric part of that tangent.
TEST_F(OneTriangle, ElementMatrixIsTheSymmetricPartOfTheTangent) {
    ASSERT_EQ(send("**Initiate**"), 0);
    ASSERT_EQ(send("**Calculate stiffness**"), 0);
    reals("U")[6] = 0.05;
    const double c = std::cos(0.2), s = std::sin(0.2);
    const double turn[9] = {c, -s, 0, s, c, 0, 0, 0, 1};
    std::copy(turn, turn + 9, reals("TNROT") + 9);
    ASSERT_EQ(send("**Update**"), 0);
    ASSERT_EQ(send("**Recall stiffness**"), 0);
    double asym = 0.0, kmax = 0.0;
    for (int i = 0; i < 18; ++i)
        for (int j = 0; j < 18; ++j) {
            const double kij = W(127 + 18 * i + j), kji = W(127 + 18 * j + i);
            asym = std::max(asym, std::fabs(kij - kji));
            kmax = std::max(kmax, std::fabs(kij));
            EXPECT_NEAR(ek[i + 18 * j], 0.5 * (kij + kji), 1e-12 * kmax) << i << " " << j;
        }
    EXPECT_GT(asym, 1e-6 * kmax); // the tangent itself is not symmetric
}

// The flat triangle (formulation 0) through the driver: its record, stiffness, resultants into
// its TFLE entries and axes into TROT; "**Final Update**" does nothing.
struct FlatTriangleDriver : OneTriangle {
    FlatTriangleDriver() { form = 0, hlen = 166; }
};

TEST_F(FlatTriangleDriver, WordsReachTheFlatTriangle) {
    ASSERT_EQ(send("**Initiate**"), 0);
    EXPECT_EQ(W(1), 166.0);
    EXPECT_EQ(W(8), 167.0);
    ASSERT_EQ(send("**Calculate stiffness**"), 0);
    EXPECT_GT(ek[0], 0.0);
    for (int i = 0; i < 18; ++i)
        for (int j = 0; j < 18; ++j) EXPECT_EQ(ek[i + 18 * j], ek[j + 18 * i]);
    EXPECT_EQ(W(20), 0.01);
    reals("U")[6] = 1e-4; // node 2 along x: eps_x = 1e-4
    std::fill(fv, fv + 48, 5.0);
    ASSERT_EQ(send("**Update**"), 0);
    const double nx = 2.1e5 * 0.01 / (1 - 0.09) * 1e-4;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(reals("TFLE")[6 * k], nx, 1e-9 * nx);
        EXPECT_NEAR(reals("TFLE")[6 * k + 1], 0.3 * nx, 1e-9 * nx);
    }
    EXPECT_EQ(reals("TROT")[0], 1.0);
    ASSERT_EQ(send("**Final Update**"), 0);
    for (double v : fv) EXPECT_EQ(v, 5.0);
    EXPECT_TRUE(out.lines().empty());
}

// The six-node triangle (formulation 2) through the driver.
struct SixNodeDriver : OneTriangle {
    SixNodeDriver() { nodes = 6, form = 2, hlen = 1367; }
};

TEST_F(SixNodeDriver, WordsReachTheSixNodeTriangle) {
    ASSERT_EQ(send("**Initiate**"), 0);
    EXPECT_EQ(W(1), -1367.0);
    EXPECT_EQ(send("**Update**"), -1);
    ASSERT_EQ(send("**Recall stiffness**"), 0);
    EXPECT_EQ(W(1), 1367.0);
    EXPECT_NEAR(ek[0], 0.01 * 0.5 * 2.1e5 / 0.91 * 1.35, 1e-9); // t A (D11 + D33) of the unit triangle
    reals("U")[6] = 1e-4;
    ASSERT_EQ(send("**Update**"), 0);
    EXPECT_NEAR(fv[6], 2.1e5 * 0.01 / 0.91 * 1e-4 * 0.5, 1e-9);
    const std::vector<double> f(fv, fv + 36);
    ASSERT_EQ(send("**Final Update**"), 0);
    EXPECT_EQ(std::vector<double>(fv, fv + 36), f);
}

TEST(ShMatPar, SkewFormOrOffsetWords) {
    const double skew[9] = {0, -2, 2, 2, 0, -1, -2, 1, 0};
    double x, y, z;
    ShMatPar(skew, 9, x, y, z);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 2.0);
    EXPECT_EQ(z, 2.0);
    const double plain[9] = {0.5, -0.25, 3, 0, 0, 0, 0, 0, 0};
    ShMatPar(plain, 9, x, y, z);
    EXPECT_EQ(x, 0.5);
    EXPECT_EQ(y, -0.25);
    EXPECT_EQ(z, 3.0);
}

TEST(ShellResult, PrincipalStressesAndAngles) {
    struct Case {
        double s1, s2, s3, p1, p2, ang;
    };
    // arguments as the record passes them: (Ny/t, Nx/t, Nxy/t)
    for (const Case& c : {Case{0, 10, 0, 10, 0, 89.999924}, Case{10, 0, 0, 10, 0, 0.0},
                          Case{5, 5, 2, 7, 3, 45.0}, Case{5, 5, -2, 7, 3, -45.0}, Case{0, 0, 0, 0, 0, 0}}) {
        double p1, p2, a;
        PRINC2(c.s1, c.s2, c.s3, p1, p2, a);
        EXPECT_NEAR(p1, c.p1, 1e-12);
        EXPECT_NEAR(p2, c.p2, 1e-12);
        EXPECT_NEAR(a, c.ang, 5e-7);
    }
}

TEST(ShellResult, ZeroStateRecordCurveLimitAndResultWords) {
    const double mat[11] = {2.1e5, 0.3,        355 / 1.12, 2.1 / 1.12, 0,  400 / 1.12,
                            0.02,  450 / 1.12, 0.05,       0.5,        0.8};
    double hy[20] = {}, res[24] = {}, str[32] = {}, rec[48];
    int ierr = 0;
    TriSh13a(4, 1, 5, hy, res, str, rec, 0.01, mat, 17, ierr);
    EXPECT_EQ(rec[0], 23.0);
    EXPECT_EQ(rec[1], 2.0);
    EXPECT_EQ(rec[3], 1.0);
    for (int c = 2; c <= 20; ++c) EXPECT_EQ(rec[2 * c + 1], 0.0) << c;
    for (int c = 21; c <= 23; ++c) EXPECT_EQ(rec[2 * c + 1], 3.402823466e38);
    EXPECT_EQ(ierr, 0);
    // the curve limit: fY fy = 177.5 is kept; above it the curve, fY fy when e <= 0
    const double sy = 0.5 * 355;
    EXPECT_EQ(SHCRVS(sy, 0.01, mat), sy);
    EXPECT_NEAR(SHCRVS(300, -1.0, mat), sy, 1e-12);
    const double ey = sy / (2.1e5 * 0.8);
    // on the segment from (ey, sy) to (b - ey, fY a)
    EXPECT_NEAR(SHCRVS(300, 0.01, mat), sy + (0.5 * 400 - sy) * (0.01 - ey) / (0.02 - 2 * ey), 1e-9);
    double zeroE[11];
    std::copy(mat, mat + 11, zeroE);
    zeroE[10] = 0.0; // E reduced to nothing
    EXPECT_EQ(SHCRVS(300, 0.01, zeroE), sy);
    // result words
    double relpa[24] = {};
    rec[9] = 123.0;
    SHRLPA(mat, relpa, rec);
    EXPECT_EQ(relpa[1], 123.0);
    EXPECT_EQ(relpa[3], 2.1e5 * 0.8);
    EXPECT_NEAR(relpa[5], 0.5 * 355, 1e-12);
}

} // namespace
} // namespace zerin

namespace zerin {
namespace {

// The plastic history of a record (triangle 544 words: state at word 51, saved copy at 469;
// quadrilateral 850: 61 and 756), five words a point, the hardening variable and its trial first:
// a point yields for the first time when its hardening is positive and its saved copy's is not.
TEST(CorotShellHistory, FirstYieldComparesTheHardeningWithTheSavedState) {
    struct Layout {
        int len, state, saved, points;
    };
    for (const Layout L : {Layout{544, 51, 469, 4}, Layout{850, 61, 756, 5}}) {
        SCOPED_TRACE(L.len);
        std::vector<double> H(L.len, 0.0);
        H[0] = L.len, H[2] = L.state, H[10] = L.points, H[11] = 1;
        const int plastic = 14 * L.points; // the third block, after resultants (6) and strains (8)
        auto now = [&](int k, int w) -> double& { return H[L.state - 1 + plastic + 5 * k + w]; };
        auto was = [&](int k, int w) -> double& { return H[L.saved - 1 + plastic + 5 * k + w]; };
        EXPECT_FALSE(shell_first_yield(H.data())); // elastic everywhere
        now(L.points - 1, 1) = 1e-6;               // the last point's trial hardening
        EXPECT_TRUE(shell_first_yield(H.data()));
        was(L.points - 1, 0) = 1e-7; // it had yielded in an earlier step
        EXPECT_FALSE(shell_first_yield(H.data()));
        now(0, 0) = 2e-6; // the first point yields now
        EXPECT_TRUE(shell_first_yield(H.data()));
        H[0] = 1367; // a six-node triangle's record has no such history
        EXPECT_FALSE(shell_first_yield(H.data()));
    }
}

} // namespace
} // namespace zerin

namespace zerin {
namespace {

// One quadrilateral shell (type 24, formulation 1), a rectangle of 2 x 1 without offsets.
struct OneQuad : OneShell {
    OneQuad() {
        routine = QuadSh, nodes = 4, type = 24, hlen = 850, corners = 4, shelm = 40, nvec = 24;
        xyz = {0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0};
        ecc.assign(9, 0.0);
    }
};

TEST_F(OneQuad, RecordLengthStiffnessAndAFoldedElement) {
    ints("MPELHI")[1] = 852; // record of 851 words
    std::size_t n = out.lines().size();
    EXPECT_EQ(send("**Initiate**"), -1);
    EXPECT_EQ(lines_since(n), (std::vector<std::string>{"", "*** ERROR IN QuadSh10 ***", "", "",
                                                        "*** ERROR IN ROUTINE QuadSh ***", "", ""}));
    ints("MPELHI")[1] = 851;
    ASSERT_EQ(send("**Initiate**"), 0);
    EXPECT_EQ(reals("ELHIST")[0], -850.0);
    EXPECT_EQ(reals("ELHIST")[14], 40.0); // library kind of the quadrilateral
    // whatever the material and the kind asked for, a four-node shell takes the four-node kernel
    // (the triangle's default kind 30 would compute the triangle of its first three nodes)
    for (const auto& [shelm, shmat, matyp] :
         {std::array{30, 1, 1}, std::array{30, 6, 10}, std::array{31, 1, 1}}) {
        seti("ISHELM", shelm), seti("ISHMAT", shmat);
        ints("MATYP")[0] = matyp;
        ASSERT_EQ(send("**Initiate**"), 0);
        EXPECT_EQ(reals("ELHIST")[14], 40.0) << shelm << " " << shmat << " " << matyp;
        EXPECT_EQ(reals("ELHIST")[15], shmat == 6 && matyp == 1 ? 6.0 : 1.0) << shelm << " " << shmat;
    }
    seti("ISHELM", 40), seti("ISHMAT", 6);
    ints("MATYP")[0] = 1;
    ASSERT_EQ(send("**Initiate**"), 0);
    // the stiffness of the element at rest: symmetric, no forces, nothing in TROT
    ASSERT_EQ(send("**Calculate stiffness**"), 0);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(fv[i], 0.0);
        for (int j = 0; j < i; ++j) EXPECT_NEAR(ek[i + 24 * j], ek[j + 24 * i], 1e-9 * ek[i + 24 * i]);
    }
    EXPECT_GT(ek[0], 0.0);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(reals("TROT")[k], 0.0);
    // a reflex element: the library's text, then the routine's line and the frame
    double* X = reals("TCOORD"); // nodes (0, 0), (2, 0), (0.25, 0.25), (0, 2)
    X[6] = 0.25, X[7] = 0.25, X[9] = 0.0, X[10] = 2.0;
    std::fill(reals("ELHIST"), reals("ELHIST") + 851, 0.0);
    ASSERT_EQ(send("**Initiate**"), 0);
    n = out.lines().size();
    EXPECT_EQ(send("**Calculate stiffness**"), -1);
    const auto l = lines_since(n);
    ASSERT_GE(l.size(), 3u);
    EXPECT_NE(l[0].find("Degenerate quadrilateral"), std::string::npos) << l[0];
    EXPECT_NE(std::find(l.begin(), l.end(), "*** ERROR IN QuadSh11 ***"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "*** ERROR IN ROUTINE QuadSh ***"), l.end());
}

} // namespace
} // namespace zerin
