// Sparse numeric solver: assembly, factorisations, substitutions, products and the Lanczos operator,
// checked against the skyline solver on the same models and against dense linear algebra.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "frame_lattice.hpp"
#include "listing.hpp"
#include "solver/assembly.hpp"
#include "solver/skyline_solver.hpp"
#include "solver/solver_front.hpp"
#include "solver/solver_setup.hpp"
#include "solver/sparse_numeric.hpp"
#include "solver/sparse_products.hpp"
#include "support/text_search.hpp"

namespace zerin::test {
namespace {

using testing::has;

std::string i8(std::int64_t v) {
    const std::string x = std::to_string(v);
    return std::string(8 - x.size(), ' ') + x;
}

// One equation system of a model, set up and assembled for solver word 1 or 2.
struct System {
    int isolvr = 0, neq = 0;
    std::vector<int> msol, meqn, mpar = std::vector<int>(25, 0);
    std::vector<double> tk, b;
    int* mspar() { return &msol[msol[0] - 1]; }
    const int* mtrees() const { return &msol[msol[3] - 1]; }
    const int* msifa() const { return &msol[msol[4] - 1]; }
    int* iwork() { return &msol[msol[5] - 1]; }
    // position (0-based) in tk of the diagonal of equation e
    int diag(int e) const { return isolvr == 1 ? msol[e - 1] - 1 : msol[msol[6] - 1 + e - 1] - 1; }
};

struct Dense {
    int n = 0;
    std::vector<double> a; // by columns
    double& operator()(int i, int j) { return a[static_cast<size_t>(j) * n + i]; }
};

// Sets up the structure of any model given by its arrays, solver word 1 or 2.
System setup(int isolvr, const FrameModel& m) {
    System s;
    s.isolvr = isolvr;
    s.mpar[0] = m.nnod, s.mpar[1] = m.nel, s.mpar[2] = m.ndof;
    s.mpar[6] = static_cast<int>(m.mpmceq.size()) - 1;
    s.meqn.assign(m.ndof, 0);
    int nwsol = isolvr == 2 ? 400 * m.ndof + 2000 : m.ndof, ierr = 0;
    s.msol.assign(nwsol, 0);
    MPRASS(isolvr, s.msol.data(), nwsol, m.mnpex.data(), m.madof.data(), m.mpmnpc.data(), m.mnpc.data(),
           m.msc.data(), m.mpmceq.data(), m.mmceq.data(), s.mpar.data(), s.meqn.data(), 0, ierr);
    EXPECT_EQ(ierr, 0);
    s.neq = s.mpar[10];
    s.tk.assign(s.mpar[11], 0.0);
    s.b.assign(s.neq, 0.0);
    return s;
}

// Element matrices of a model: the frame members, or given dense matrices.
using ElementFn = void (*)(const FrameModel&, int, double*);

void assemble(System& s, const FrameModel& m, ElementFn fn, int nedof, int nsv = 1) {
    std::vector<double> k(static_cast<size_t>(nedof) * nedof);
    int ierr = 0;
    for (int e = 1; e <= m.nel; ++e) {
        fn(m, e, k.data());
        MADDEM(s.isolvr, k.data(), m.ttcc.data(), s.mpar.data(), m.madof.data(), s.meqn.data(),
               m.mpmnpc.data(), m.mnpc.data(), m.mpmceq.data(), m.mmceq.data(), s.msol.data(), e, nedof, 0,
               nsv, s.tk.data(), s.b.data(), ierr);
    }
    EXPECT_EQ(ierr, 0);
}

// The lattice's stiffness, its diagonal lowered by SHIFT times the mean diagonal.
System lattice_system(int isolvr, const FrameModel& m, double shift = 0.0) {
    System s = setup(isolvr, m);
    assemble(s, m, element_stiffness, 12);
    double mean = 0;
    for (int e = 1; e <= s.neq; ++e) mean += std::fabs(s.tk[s.diag(e)]) / s.neq;
    for (int e = 1; e <= s.neq; ++e) s.tk[s.diag(e)] -= shift * mean;
    return s;
}

// Dense copy of an assembled sparse matrix, by its own equations.
Dense dense_of(System& s) {
    Dense d;
    d.n = s.neq;
    d.a.assign(static_cast<size_t>(s.neq) * s.neq, 0.0);
    int ierr = 0;
    SPRCNV(s.tk.data() + s.neq, d.a.data(), s.mspar(), s.mtrees(), s.msifa(), s.neq, 1, 0, ierr);
    EXPECT_EQ(ierr, 0);
    return d;
}

// For each sparse equation, the skyline equation of the same dof.
std::vector<int> equation_map(const System& sky, const System& spr) {
    std::vector<int> map(spr.neq, 0);
    for (size_t d = 0; d < spr.meqn.size(); ++d)
        if (spr.meqn[d] > 0) map[spr.meqn[d] - 1] = sky.meqn[d];
    return map;
}

struct SparseNumericSolved {
    std::vector<double> x;
    int ierr = 0, ieq = 0, nneg = -1;
    double pivrat = 0, detlog = 0;
};

SparseNumericSolved solve_front(System& s) {
    SparseNumericSolved r;
    r.x = s.b;
    std::vector<double> scra(std::max(1, MSOLSC(s.isolvr, s.msol.data())));
    for (int job : {1, 5, 6})
        MSOLVE(s.isolvr, job, s.msol.data(), r.ieq, s.tk.data(), r.x.data(), scra.data(), 1e-20, s.neq, s.neq,
               1, r.nneg, r.pivrat, r.detlog, 0, r.ierr);
    return r;
}

// -- the two solvers agree on the jacket system --

struct JacketCase {
    const char* name;
    Order order;
    double shift;
    int nx = 3, ny = 3, nlev = 8; // the larger lattice has fronts of several 32-column panels
};

class Jacket : public ::testing::TestWithParam<JacketCase> {};

TEST_P(Jacket, SkylineAndSparseAgree) {
    const JacketCase& c = GetParam();
    const FrameModel m = make_lattice(c.nx, c.ny, c.nlev, c.order, 11, true);
    System sky = lattice_system(1, m, c.shift), spr = lattice_system(2, m, c.shift);
    const std::vector<int> map = equation_map(sky, spr);
    ASSERT_EQ(sky.neq, spr.neq);
    const SparseNumericSolved a = solve_front(sky), b = solve_front(spr);
    ASSERT_EQ(a.ierr, 0);
    ASSERT_EQ(b.ierr, 0);
    double dx = 0, xx = 0;
    for (int e = 1; e <= spr.neq; ++e) {
        dx = std::max(dx, std::fabs(b.x[e - 1] - a.x[map[e - 1] - 1]));
        xx = std::max(xx, std::fabs(a.x[map[e - 1] - 1]));
    }
    EXPECT_LT(dx, 1e-10 * xx);
    EXPECT_EQ(a.nneg, b.nneg);
    if (c.shift > 0) {
        EXPECT_GT(b.nneg, 0);
    }
    EXPECT_NEAR(a.detlog, b.detlog, 1e-9 * std::max(1.0, std::fabs(a.detlog)));
    // the negative pivots named by GETNND are as many as counted
    std::vector<int> list(spr.neq);
    int count = 0, ierr = 0;
    GETNND(2, nullptr, spr.tk.data(), spr.neq, count, list.data(), 0, ierr);
    EXPECT_EQ(count, b.nneg);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, Jacket,
    ::testing::Values(JacketCase{"sorted", Order::Sorted, 0.0}, JacketCase{"shuffled", Order::Shuffled, 0.0},
                      JacketCase{"shuffled_indefinite", Order::Shuffled, 0.05},
                      JacketCase{"wide_indefinite", Order::Shuffled, 0.02, 5, 4, 7},
                      // a root of 282 columns: more than one top block of the pivot part
                      JacketCase{"root_over_two_blocks", Order::Shuffled, 0.02, 5, 5, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// -- substitutions --

TEST(Sprfs1, SolvesUnitVectorsAndRefusesShortLdb) {
    const FrameModel m = make_lattice(2, 3, 4, Order::Shuffled, 5, false);
    System s = lattice_system(2, m);
    const Dense k = dense_of(s);
    const int n = s.neq;
    std::vector<double> rw(std::max(1, MSOLSC(2, s.msol.data()))), tol = {1e-20, 0, 0};
    int ierr = 0;
    SPRFC1(s.mspar(), s.mtrees(), s.msifa(), s.tk.data(), tol.data(), s.iwork(), rw.data(), 0, ierr,
           static_cast<std::int64_t>(s.tk.size()));
    ASSERT_EQ(ierr, 0);
    // several right-hand sides at once: column q is K e_j for j = the q-th probe
    const std::vector<int> probes = {1, n / 3, n / 2, n};
    std::vector<double> b(static_cast<size_t>(n) * probes.size());
    for (size_t q = 0; q < probes.size(); ++q)
        for (int i = 0; i < n; ++i) b[q * n + i] = k.a[static_cast<size_t>(probes[q] - 1) * n + i];
    SPRFS1(s.mspar(), s.mtrees(), s.msifa(), s.tk.data(), b.data(), n, 4, s.iwork(), rw.data(), 0, ierr);
    SPRBS1(s.mspar(), s.mtrees(), s.msifa(), s.tk.data(), b.data(), n, 4, s.iwork(), rw.data(), 0, ierr);
    ASSERT_EQ(ierr, 0);
    for (size_t q = 0; q < probes.size(); ++q)
        for (int i = 0; i < n; ++i) EXPECT_NEAR(b[q * n + i], i + 1 == probes[q] ? 1.0 : 0.0, 1e-12);

    Listing out;
    std::vector<double> keep = b;
    SPRFS1(s.mspar(), s.mtrees(), s.msifa(), s.tk.data(), b.data(), n - 1, 1, s.iwork(), rw.data(),
           Listing::LPU, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(b, keep);
    EXPECT_EQ(s.mspar()[0], -2);
    const std::string t = out.text();
    EXPECT_TRUE(has(t, "\n *** ERROR from SPRFS1\n\nLDB < NEQ " + i8(n - 1) + i8(n) + "\n\n")) << t;
    EXPECT_TRUE(has(t, "MTREES/MSIFA/SM/B, AND/OR IWORK/RWORK: NOT GREAT ENOUGH"));
}

// -- factorisation failures --

// Fronts wider than the leaves of the recursion over the pivot columns (the root of the smaller
// lattice has 138 columns) and wider than one top block of 256 columns (the larger one's root has
// 288) go through the blocked Cholesky path too: L L' solves K x = K x0, and each pivot l is the
// root of the LDL' pivot d of the same equation.
TEST(Sprfc2, CholeskyOverSeveralPivotBlocksSolvesAndMatchesLdl) {
    struct Case {
        int nx, ny, nlev;
    };
    for (const Case& lc : {Case{3, 3, 8}, Case{5, 5, 8}}) {
        SCOPED_TRACE(lc.nx * 100 + lc.ny * 10 + lc.nlev);
        const FrameModel m = make_lattice(lc.nx, lc.ny, lc.nlev, Order::Shuffled, 11, false);
        System ch = lattice_system(2, m), ld = lattice_system(2, m);
        const Dense k = dense_of(ch);
        const int n = ch.neq;
        std::mt19937 rng(4);
        std::uniform_real_distribution<double> u(-1, 1);
        std::vector<double> x0(n), b(n, 0.0);
        for (double& v : x0) v = u(rng);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) b[i] += k.a[static_cast<size_t>(j) * n + i] * x0[j];
        std::vector<double> rw(MSOLSC(2, ch.msol.data())), tol = {1e-20, 0, 0};
        int ierr = 0;
        SPRFC2(ch.mspar(), ch.mtrees(), ch.msifa(), ch.tk.data(), tol.data(), ch.iwork(), rw.data(), 0, ierr,
               static_cast<std::int64_t>(ch.tk.size()));
        ASSERT_EQ(ierr, 0);
        SPRFC1(ld.mspar(), ld.mtrees(), ld.msifa(), ld.tk.data(), tol.data(), ld.iwork(), rw.data(), 0, ierr,
               static_cast<std::int64_t>(ld.tk.size()));
        ASSERT_EQ(ierr, 0);
        for (int e = 0; e < n; ++e)
            EXPECT_NEAR(ch.tk[e] * ch.tk[e], ld.tk[e], 1e-9 * std::fabs(ld.tk[e])) << e;
        SPRFS2(ch.mspar(), ch.mtrees(), ch.msifa(), ch.tk.data(), b.data(), n, 1, ch.iwork(), rw.data(), 0,
               ierr);
        SPRBS2(ch.mspar(), ch.mtrees(), ch.msifa(), ch.tk.data(), b.data(), n, 1, ch.iwork(), rw.data(), 0,
               ierr);
        ASSERT_EQ(ierr, 0);
        for (int i = 0; i < n; ++i) EXPECT_NEAR(b[i], x0[i], 1e-8) << i;
    }
}

TEST(Sprfc2, IndefiniteMatrixStopsAtItsFirstNonPositivePivot) {
    const FrameModel m = make_lattice(2, 2, 3, Order::Sorted, 3, false);
    System s = lattice_system(2, m, 0.05);
    std::vector<double> rw(MSOLSC(2, s.msol.data())), tol = {1e-20, 0, 0};
    int ierr = 0;
    Listing out;
    SPRFC2(s.mspar(), s.mtrees(), s.msifa(), s.tk.data(), tol.data(), s.iwork(), rw.data(), Listing::LPU,
           ierr, static_cast<std::int64_t>(s.tk.size()));
    EXPECT_EQ(ierr, -3);
    const int eq = s.mspar()[26];
    EXPECT_GE(eq, 1);
    EXPECT_EQ(s.mspar()[0], 6);
    const std::string t = out.text();
    EXPECT_TRUE(has(t, "     ABSOLUTE PIVOT VALUE REDUCED TO SIZE LESS THAN\n"
                       "     OR EQUAL TO THE THRESHOLD VALUE GIVEN BY TOL(1)\n"
                       "     OCCURED IN EQUATION:" +
                           std::string(12 - std::to_string(eq).size(), ' ') + std::to_string(eq) + "\n"))
        << t;
    // every pivot before it was positive, so the first negative LDL' pivot is at that equation
    System l = lattice_system(2, m, 0.05);
    std::vector<double> tol1 = {1e-20, 0, 0};
    SPRFC1(l.mspar(), l.mtrees(), l.msifa(), l.tk.data(), tol1.data(), l.iwork(), rw.data(), 0, ierr,
           static_cast<std::int64_t>(l.tk.size()));
    EXPECT_EQ(ierr, 0);
    int first_neg = 0;
    for (int e = 1; e <= l.neq && first_neg == 0; ++e)
        if (l.tk[e - 1] < 0) first_neg = e;
    EXPECT_EQ(first_neg, eq);
    EXPECT_LT(tol1[2], 0.0); // sum of diagonals over the smallest (negative) pivot
}

// Three one-dof nodes, elements (1,3) and (2,3): K = [3 0 1; 0 -7 s; 1 s 0]. With s*s = 7/3 the
// exact third pivot is 0 - 1/3 + s*s/7 = 0; in floating point a residue of rounding size is left on
// a zero diagonal, where the relative test alone would accept it.
void cancelling_element(const FrameModel&, int e, double* k) {
    const double s = std::sqrt(7.0 / 3.0);
    if (e == 1) {
        k[0] = 3, k[1] = 1, k[2] = 1, k[3] = 0;
    } else {
        k[0] = -7, k[1] = s, k[2] = s, k[3] = 0;
    }
}

FrameModel three_dofs() {
    FrameModel m;
    m.nnod = 3, m.nel = 2, m.ndof = 3;
    m.madof = {1, 2, 3, 4};
    m.mpmnpc = {1, 3, 5};
    m.mnpc = {1, 3, 2, 3};
    m.msc = {1, 1, 1};
    m.mnpex = {1, 2, 3};
    return m;
}

TEST(PivotFloor, CancelledPivotOnAZeroDiagonalIsReportedByBothSolvers) {
    const FrameModel m = three_dofs();
    for (int isolvr : {1, 2}) {
        System s = setup(isolvr, m);
        assemble(s, m, cancelling_element, 2, 0);
        Listing out;
        SparseNumericSolved r;
        r.x.assign(3, 1.0);
        std::vector<double> scra(std::max(1, MSOLSC(isolvr, s.msol.data())));
        MSOLVE(isolvr, 1, s.msol.data(), r.ieq, s.tk.data(), r.x.data(), scra.data(), 1e-20, 3, 3, 1, r.nneg,
               r.pivrat, r.detlog, Listing::LPU, r.ierr);
        EXPECT_EQ(r.ieq, s.meqn[2]) << isolvr;
        const std::string t = out.text();
        if (isolvr == 1) {
            EXPECT_EQ(r.ierr, -4);
            EXPECT_TRUE(has(t, "FAILED THE STABILITY TEST")) << t;
        } else {
            EXPECT_EQ(r.ierr, -3);
            EXPECT_TRUE(has(t, "ABSOLUTE PIVOT VALUE REDUCED TO SIZE LESS THAN")) << t;
        }
        EXPECT_TRUE(has(t, "  *** ERROR IN MSOLVE ***"));
    }
}

TEST(PivotFloor, SoundSmallMatricesStillFactorise) {
    // the same structure with a sound third diagonal factorises; one negative pivot (-7)
    const FrameModel m = three_dofs();
    for (int isolvr : {1, 2}) {
        System s = setup(isolvr, m);
        assemble(s, m, cancelling_element, 2, 0);
        s.tk[s.diag(s.meqn[2])] = 1.0;
        SparseNumericSolved r = solve_front(s);
        EXPECT_EQ(r.ierr, 0) << isolvr;
        EXPECT_EQ(r.nneg, 1) << isolvr;
    }
}

// Two one-dof nodes and one element between them whose 2 x 2 matrix is the whole system.
FrameModel two_dofs() {
    FrameModel m;
    m.nnod = 2, m.nel = 1, m.ndof = 2;
    m.madof = {1, 2, 3};
    m.mpmnpc = {1, 3};
    m.mnpc = {1, 2};
    m.msc = {1, 1};
    m.mnpex = {1, 2};
    return m;
}

struct TwoByTwo {
    const char* name;
    double k11, k12, k22;
    double f1, f2;   // load
    double x1, x2;   // its solution by hand (0 for the singular cases)
    int nneg;        // negative pivots
    int sky_ierr;    // skyline error word: 0, -3 zero pivot, -4 stability test
    const char* sky; // a line the skyline solver prints, or ""
};

// The pivot test judges each pivot against its own column (its diagonal and what was subtracted
// from it), not against the largest diagonal of the matrix: widely different but well-posed
// stiffnesses factorise in both solvers, and singular systems fail in both with their messages.
TEST(PivotFloor, EachPivotIsJudgedAgainstItsOwnColumn) {
    const double ks = 1e-3, kl = 1e12; // soft spring, stiff link to ground
    const TwoByTwo cases[] = {
        {"diag(1e6,1e-8)", 1e6, 0, 1e-8, 2e6, 3e-8, 2, 3, 0, 0, ""},
        {"diag(1e17,1e3)", 1e17, 0, 1e3, 1e17, -2e3, 1, -2, 0, 0, ""},
        // dof 1 held by the stiff link, dof 2 hung from it by the soft spring, pulled by 1
        {"stiff_link_beside_soft_spring", kl + ks, -ks, ks, 0, 1, 1 / kl, 1 / kl + 1 / ks, 0, 0, ""},
        // a free spring: the second pivot is exactly zero
        {"free_spring", 1, -1, 1, 1, -1, 0, 0, 0, -3, "ZERO PIVOT ELEMENT IN EQUATION       2"},
        // 0.1 + 0.2 is not 0.3 in binary: the second pivot of this singular matrix is a rounding
        // residue of 5.55E-17, which the stability message shows beside the diagonal it came from
        {"singular_by_rounding", 0.1 + 0.2, -0.3, 0.3, 1, 0, 0, 0, 0, -4,
         "EQUATION       2  FAILED THE STABILITY TEST\n     EPS =  0.1000E-19   A(I,I) =  0.3000E+00   "
         "D(I,I) =  0.5551E-16"},
    };
    const FrameModel m = two_dofs();
    for (const TwoByTwo& c : cases)
        for (int isolvr : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + (isolvr == 1 ? " skyline" : " sparse"));
            System s = setup(isolvr, m);
            // the element matrix by its two dofs, whichever equations the set-up gave them
            const double k[4] = {c.k11, c.k12, c.k12, c.k22};
            int ierr = 0;
            MADDEM(isolvr, k, m.ttcc.data(), s.mpar.data(), m.madof.data(), s.meqn.data(), m.mpmnpc.data(),
                   m.mnpc.data(), m.mpmceq.data(), m.mmceq.data(), s.msol.data(), 1, 2, 0, 0, s.tk.data(),
                   s.b.data(), ierr);
            ASSERT_EQ(ierr, 0);
            s.b[s.meqn[0] - 1] = c.f1, s.b[s.meqn[1] - 1] = c.f2;
            Listing out;
            SparseNumericSolved r;
            r.x = s.b;
            std::vector<double> scra(std::max(1, MSOLSC(isolvr, s.msol.data())));
            for (int job : {1, 5, 6})
                if (r.ierr == 0)
                    MSOLVE(isolvr, job, s.msol.data(), r.ieq, s.tk.data(), r.x.data(), scra.data(), 1e-20, 2,
                           2, 1, r.nneg, r.pivrat, r.detlog, Listing::LPU, r.ierr);
            const std::string t = out.text();
            if (c.sky_ierr == 0) {
                EXPECT_EQ(r.ierr, 0) << t;
                EXPECT_EQ(r.nneg, c.nneg);
                EXPECT_NEAR(r.x[s.meqn[0] - 1], c.x1, 1e-12 * std::fabs(c.x1));
                EXPECT_NEAR(r.x[s.meqn[1] - 1], c.x2, 1e-12 * std::fabs(c.x2));
                EXPECT_NEAR(r.detlog, std::log10(std::fabs(c.k11 * c.k22 - c.k12 * c.k12)), 1e-12);
                continue;
            }
            // the failing equation is the second one eliminated, whichever dof that is
            EXPECT_EQ(r.ieq, 2);
            EXPECT_TRUE(has(t, "  *** ERROR IN MSOLVE ***")) << t;
            if (isolvr == 1) {
                EXPECT_EQ(r.ierr, c.sky_ierr);
                EXPECT_TRUE(has(t, c.sky)) << t;
            } else {
                EXPECT_EQ(r.ierr, -3);
                EXPECT_TRUE(has(t, " ABSOLUTE PIVOT VALUE REDUCED TO SIZE LESS THAN")) << t;
            }
        }
}

TEST(Sprfc1, ShortMatrixArrayIsRefused) {
    const FrameModel m = make_lattice(2, 2, 2, Order::Sorted, 3, false);
    System s = lattice_system(2, m);
    std::vector<double> rw(MSOLSC(2, s.msol.data())), tol = {1e-20, 0, 0};
    int ierr = 0;
    Listing out;
    const auto need = static_cast<std::int64_t>(s.tk.size());
    SPRFC1(s.mspar(), s.mtrees(), s.msifa(), s.tk.data(), tol.data(), s.iwork(), rw.data(), Listing::LPU,
           ierr, need - 1);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(s.mspar()[0], -2);
    const std::string t = out.text();
    EXPECT_TRUE(has(t, "\n *** ERROR from SPRFC1\n\nSM too small" + i8(need - 1) + i8(need) + "\n\n")) << t;
    // the error is not cleared: the next factorisation refuses to run
    SPRFC1(s.mspar(), s.mtrees(), s.msifa(), s.tk.data(), tol.data(), s.iwork(), rw.data(), Listing::LPU,
           ierr, need);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(s.mspar()[0], -6);
}

// -- products and conversion --

TEST(Sprprm, EqualsTheSkylineProductAndChecksItsOption) {
    const FrameModel m = make_lattice(3, 2, 5, Order::Shuffled, 9, true);
    System sky = lattice_system(1, m), spr = lattice_system(2, m);
    const std::vector<int> map = equation_map(sky, spr);
    const int n = spr.neq;
    std::mt19937 rng(4);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<double> xs(2 * n), xk(2 * n), ys(2 * n, 0.5), yk(2 * n, 0.5), w(n);
    for (int q = 0; q < 2; ++q)
        for (int e = 1; e <= n; ++e) xs[q * n + e - 1] = xk[q * n + map[e - 1] - 1] = u(rng);
    for (int op : {1, -1, 2, -2}) {
        int ierr = 0;
        MPRMLT(1, sky.tk.data(), xk.data(), yk.data(), w.data(), sky.msol.data(), n, 2, 1, op, 0, ierr);
        MPRMLT(2, spr.tk.data(), xs.data(), ys.data(), w.data(), spr.msol.data(), n, 2, 1, op, 0, ierr);
        ASSERT_EQ(ierr, 0);
        for (int q = 0; q < 2; ++q)
            for (int e = 1; e <= n; ++e)
                EXPECT_NEAR(ys[q * n + e - 1], yk[q * n + map[e - 1] - 1],
                            1e-9 * (1 + std::fabs(ys[q * n + e - 1])));
    }
    // option 88 keeps the product in W
    int ierr = 0;
    std::vector<double> w2(n);
    SPRPRM(spr.tk.data() + n, xs.data(), nullptr, w2.data(), spr.mspar(), spr.mtrees(), spr.msifa(), n, 1, 1,
           88, 0, ierr);
    MPRMLT(1, sky.tk.data(), xk.data(), nullptr, w.data(), sky.msol.data(), n, 1, 1, 88, 0, ierr);
    for (int e = 1; e <= n; ++e) EXPECT_NEAR(w2[e - 1], w[map[e - 1] - 1], 1e-9 * (1 + std::fabs(w[e - 1])));
    // a diagonal: element-wise from word 1
    std::vector<double> dg(n, 2.0);
    MPRMLT(2, dg.data(), xs.data(), ys.data(), w.data(), spr.msol.data(), n, 1, 0, 1, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_DOUBLE_EQ(ys[n - 1], 2.0 * xs[n - 1]);

    Listing out;
    SPRPRM(spr.tk.data() + n, xs.data(), ys.data(), w.data(), spr.mspar(), spr.mtrees(), spr.msifa(), n, 2, 1,
           88, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(spr.mspar()[0], -9);
    EXPECT_TRUE(has(out.text(), " *** ERROR RETURN FROM  Q U R / SPR  LIBRARY ROUTINE : SPRPRM\n"
                                "     WITH ERROR FLAG :   -2\n\n"
                                "     OPTION IFLAG IS SET TO AN ILLEGAL VALUE\n"
                                "     THE VALUE IS :           88\n"
                                "     NUMBER OF COLUMNS IN RECTANGULAR MATRIX :           2\n"))
        << out.text();
}

TEST(Sprcnv, EqualsTheWholeSkylineMatrixPermuted) {
    const FrameModel m = make_lattice(2, 3, 4, Order::Shuffled, 2, true);
    System sky = lattice_system(1, m), spr = lattice_system(2, m);
    const std::vector<int> map = equation_map(sky, spr);
    const int n = spr.neq;
    std::vector<double> full(static_cast<size_t>(n) * n);
    int ierr = 0;
    EXSEM(sky.tk.data(), sky.msol.data(), n, n, 0, full.data(), ierr);
    ASSERT_EQ(ierr, 0);
    const Dense d = dense_of(spr);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            ASSERT_EQ(d.a[static_cast<size_t>(j - 1) * n + i - 1],
                      full[static_cast<size_t>(map[j - 1] - 1) * n + map[i - 1] - 1]);
    // a larger leading dimension leaves the extra rows and columns zero; a diagonal fills the diagonal
    std::vector<double> big(static_cast<size_t>(n + 2) * (n + 2), 7.0), dg(n, 3.0);
    SPRCNV(dg.data(), big.data(), spr.mspar(), spr.mtrees(), spr.msifa(), n + 2, 2, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(big[0], 3.0);
    EXPECT_EQ(big[1], 0.0);
    EXPECT_EQ(big.back(), 0.0);
    Listing out;
    SPRCNV(dg.data(), big.data(), spr.mspar(), spr.mtrees(), spr.msifa(), n - 1, 1, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(spr.mspar()[0], -11);
    EXPECT_TRUE(has(out.text(), " ORDER OF B,C MUST BE GREATER THAN OR EQUAL TO ORDER OF A"));
}

// -- the Lanczos operator against dense algebra --

// Lower Cholesky factor of a dense symmetric positive definite matrix.
Dense cholesky(Dense a) {
    for (int j = 0; j < a.n; ++j) {
        for (int k = 0; k < j; ++k)
            for (int i = j; i < a.n; ++i) a(i, j) -= a(i, k) * a(j, k);
        const double l = std::sqrt(a(j, j));
        for (int i = j; i < a.n; ++i) a(i, j) /= l;
        for (int i = 0; i < j; ++i) a(i, j) = 0.0;
    }
    return a;
}

std::vector<double> mul(Dense& a, const std::vector<double>& x, bool transpose) {
    std::vector<double> y(a.n, 0.0);
    for (int j = 0; j < a.n; ++j)
        for (int i = 0; i < a.n; ++i) y[i] += (transpose ? a(j, i) : a(i, j)) * x[j];
    return y;
}

std::vector<double> lower_solve(Dense& l, std::vector<double> b, bool transpose) {
    const int n = l.n;
    if (!transpose)
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < i; ++k) b[i] -= l(i, k) * b[k];
            b[i] /= l(i, i);
        }
    else
        for (int i = n - 1; i >= 0; --i) {
            for (int k = i + 1; k < n; ++k) b[i] -= l(k, i) * b[k];
            b[i] /= l(i, i);
        }
    return b;
}

TEST(Sprsmm, OperatorsEqualDenseAlgebra) {
    const FrameModel m = make_lattice(2, 2, 3, Order::Shuffled, 8, false);
    System ka = lattice_system(2, m), kb = lattice_system(2, m), mb = lattice_system(2, m, -1.0);
    const int n = ka.neq;
    Dense kd = dense_of(ka), md = dense_of(mb);
    Dense lk = cholesky(kd), lm = cholesky(md);
    std::vector<double> rw(MSOLSC(2, ka.msol.data())), tol = {1e-20, 0, 0};
    int ierr = 0;
    SPRFC1(ka.mspar(), ka.mtrees(), ka.msifa(), ka.tk.data(), tol.data(), ka.iwork(), rw.data(), 0, ierr,
           static_cast<std::int64_t>(ka.tk.size()));
    SPRFC2(kb.mspar(), kb.mtrees(), kb.msifa(), kb.tk.data(), tol.data(), kb.iwork(), rw.data(), 0, ierr,
           static_cast<std::int64_t>(kb.tk.size()));
    System lb = mb; // L_B: the Cholesky factor of the mass-like matrix
    SPRFC2(lb.mspar(), lb.mtrees(), lb.msifa(), lb.tk.data(), tol.data(), lb.iwork(), rw.data(), 0, ierr,
           static_cast<std::int64_t>(lb.tk.size()));
    ASSERT_EQ(ierr, 0);
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<double> x0(n);
    for (double& v : x0) v = u(rng);
    // dense expectations
    auto ainv = [&](const std::vector<double>& v) {
        return lower_solve(lk, lower_solve(lk, v, false), true);
    };
    const std::vector<double> e1 = ainv(mul(lm, x0, false));
    const std::vector<double> e3 = mul(lm, e1, true);
    const std::vector<double> e5 = lower_solve(lk, mul(md, lower_solve(lk, x0, true), false), false);
    const std::vector<std::vector<double>> expect = {e1, e1, e3, e3, e5, e5};
    for (int code = 1; code <= 6; ++code) {
        std::vector<double> x = x0, y(n, 9.0), w(n);
        const bool chol = code >= 5;
        System& a = chol ? kb : ka;
        const double* b = chol ? mb.tk.data() : lb.tk.data();
        SPRSMM(a.tk.data(), b, x.data(), y.data(), w.data(), a.mspar(), a.mtrees(), a.msifa(), a.iwork(), n,
               chol ? 3 : 2, chol ? 1 : -1, code, 0, ierr);
        ASSERT_EQ(ierr, 0) << code;
        const std::vector<double>& got = code % 2 == 1 ? x : y;
        if (code % 2 == 0) {
            EXPECT_EQ(x, x0) << code;
        }
        double scale = 0;
        for (double v : expect[code - 1]) scale = std::max(scale, std::fabs(v));
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(got[i], expect[code - 1][i], 1e-9 * scale) << code << " " << i;
    }
    // a diagonal L_B (|KSB| = 2) multiplies element-wise
    std::vector<double> dg(n, 2.0), x = x0, y(n), w(n);
    SPRSMM(ka.tk.data(), dg.data(), x.data(), y.data(), w.data(), ka.mspar(), ka.mtrees(), ka.msifa(),
           ka.iwork(), n, 2, -2, 2, 0, ierr);
    std::vector<double> x2(n);
    for (int i = 0; i < n; ++i) x2[i] = 2.0 * x0[i];
    const std::vector<double> e2 = ainv(x2);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(y[i], e2[i], 1e-9 * (1 + std::fabs(e2[i])));
}

TEST(Sprsmm, IllegalCombinationsAndUnknownCodesAreErrors) {
    const FrameModel m = make_lattice(2, 2, 1, Order::Sorted, 8, false);
    System s = lattice_system(2, m);
    const int n = s.neq;
    std::vector<double> x(n, 1.0), y(n), w(n);
    for (const auto& [code, ksa, ksb, text] :
         {std::tuple{1, 2, 1, "     Illegal parameter(s) - IFLAG, KSA, KSB =     1    2    1"},
          std::tuple{5, 2, 1, "     Illegal parameter(s) - IFLAG, KSA, KSB =     5    2    1"},
          std::tuple{7, 2, -1, "     Illegal parameter(s) - IFLAG, KSA, KSB =     7    2   -1"}}) {
        Listing out;
        int ierr = 0;
        SPRSMM(s.tk.data(), s.tk.data(), x.data(), y.data(), w.data(), s.mspar(), s.mtrees(), s.msifa(),
               s.iwork(), n, ksa, ksb, code, Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1) << code;
        EXPECT_EQ(out.text(),
                  std::string("\n\n\n *** ERROR return from  Q U R library routine  SPRSMM\n") + text + "\n");
        EXPECT_EQ(x, std::vector<double>(n, 1.0));
    }
}

// -- assembly --

TEST(Spradm, WrongNsvAndElementAreRefusedWithoutAdding) {
    const FrameModel m = make_lattice(2, 2, 1, Order::Sorted, 8, true);
    System s = setup(2, m);
    double k[144];
    element_stiffness(m, 1, k);
    for (const auto& [iel, nsv, want, text] :
         {std::tuple{1, 3, -2, "     INCORRECT VALUE OF ARGUMENT NSV (=     3)"},
          std::tuple{0, 0, -1, "     INCONSISTENCY IN CONTROL DATA, CHECK QUR CONTROL STRUCTURES"}}) {
        Listing out;
        int ierr = 0;
        spr_addem(k, m.ttcc.data(), s.mpar.data(), m.madof.data(), s.meqn.data(), m.mpmnpc.data(),
                  m.mnpc.data(), m.mpmceq.data(), m.mmceq.data(), s.msol.data(), iel, 12, Listing::LPU, nsv,
                  s.tk.data(), s.b.data(), ierr);
        EXPECT_EQ(ierr, want);
        EXPECT_TRUE(has(out.text(), text)) << out.text();
        EXPECT_EQ(*std::max_element(s.tk.begin(), s.tk.end()), 0.0);
    }
}

// Places kept from one pass to the next give the matrix and right-hand side of the full search bit
// for bit (the same sums in the same order), pass after pass; a structure of other equation numbers
// makes the check forget them (kept places of the first model would put the second's entries in
// the wrong places). Elements with constrained dofs are found every time and never kept.
TEST(Spradm, KeptPlacesAddAsTheFullSearchAndAreForgottenWithTheStructure) {
    SparsePlaces kept;
    for (const Order order : {Order::Sorted, Order::Shuffled, Order::Sorted}) {
        const FrameModel m = make_lattice(3, 3, 4, order, 5, true);
        System plain = setup(2, m), fast = setup(2, m);
        std::vector<double> k(144);
        for (int pass = 1; pass <= 3; ++pass) {
            std::fill(plain.tk.begin(), plain.tk.end(), 0.0);
            std::fill(fast.tk.begin(), fast.tk.end(), 0.0);
            std::fill(plain.b.begin(), plain.b.end(), 0.0);
            std::fill(fast.b.begin(), fast.b.end(), 0.0);
            kept.check(fast.msol.data(), fast.meqn.data(), m.ndof);
            int ea = 0, eb = 0;
            for (int e = 1; e <= m.nel; ++e) {
                element_stiffness(m, e, k.data());
                for (double& v : k) v *= 1.0 + 0.1 * pass; // another matrix each pass
                spr_addem(k.data(), m.ttcc.data(), plain.mpar.data(), m.madof.data(), plain.meqn.data(),
                          m.mpmnpc.data(), m.mnpc.data(), m.mpmceq.data(), m.mmceq.data(), plain.msol.data(),
                          e, 12, 0, 1, plain.tk.data(), plain.b.data(), ea);
                spr_addem(k.data(), m.ttcc.data(), fast.mpar.data(), m.madof.data(), fast.meqn.data(),
                          m.mpmnpc.data(), m.mnpc.data(), m.mpmceq.data(), m.mmceq.data(), fast.msol.data(),
                          e, 12, 0, 1, fast.tk.data(), fast.b.data(), eb, &kept);
            }
            ASSERT_EQ(ea, 0);
            ASSERT_EQ(eb, 0);
            EXPECT_EQ(plain.tk, fast.tk) << "pass " << pass;
            EXPECT_EQ(plain.b, fast.b) << "pass " << pass;
            if (pass == 1) {
                EXPECT_EQ(kept.kept(), 0); // kept from the second pass over a structure on
                continue;
            }
            EXPECT_GT(kept.kept(), m.nel / 2);
            EXPECT_LT(kept.kept(), m.nel); // the elements at the constrained nodes are not kept
        }
        // a changed equation number (as a renumbering would leave) forgets every place
        const auto free1 = std::find_if(fast.meqn.begin(), fast.meqn.end(), [](int q) { return q > 0; });
        ASSERT_NE(free1, fast.meqn.end());
        const auto free2 =
            std::find_if(free1 + 1, fast.meqn.end(), [&](int q) { return q > 0 && q != *free1; });
        ASSERT_NE(free2, fast.meqn.end());
        std::iter_swap(free1, free2);
        kept.check(fast.msol.data(), fast.meqn.data(), m.ndof);
        EXPECT_EQ(kept.kept(), 0);
    }
}

// Every pair of an element's free dofs lands on the entry of its own two equations, checked bit for
// bit against a dense matrix summed by hand from the same element matrices in the same element
// order, over three passes (the first finds every place, the second keeps them, the third adds with
// the kept ones). The lattices hold elements whose equations ascend with their dofs, elements whose
// second node comes first in the equations, and elements at the fixed base (fixed dofs skipped).
TEST(Spradm, EachPairLandsOnItsOwnEquationsWhateverTheOrderOfTheNodes) {
    for (const Order order : {Order::Sorted, Order::ShuffledInLevels, Order::Shuffled}) {
        const FrameModel m = make_lattice(3, 2, 3, order, 11, false);
        System s = setup(2, m);
        SparsePlaces kept;
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> u(-1, 1);
        int ascending = 0, descending = 0, fixed = 0;
        for (int pass = 1; pass <= 3; ++pass) {
            std::fill(s.tk.begin(), s.tk.end(), 0.0);
            kept.check(s.msol.data(), s.meqn.data(), m.ndof);
            Dense want;
            want.n = s.neq;
            want.a.assign(static_cast<size_t>(s.neq) * s.neq, 0.0);
            std::vector<double> k(144);
            for (int e = 1; e <= m.nel; ++e) {
                for (double& v : k) v = u(rng);
                int eq[12], nd = 0, ncmas = 0, npres = 0;
                const int p0 = m.mpmnpc[e - 1];
                ELMEQN(m.madof.data(), &m.mnpc[p0 - 1], m.mpmceq.data(), s.meqn.data(), m.mpmnpc[e] - p0, eq, nd,
                       ncmas, npres);
                ASSERT_EQ(nd, 12);
                if (pass == 1) {
                    bool up = true, down = false, any_fixed = false;
                    for (int i = 0; i < 12; ++i) any_fixed = any_fixed || eq[i] <= 0;
                    for (int i = 1; i < 12; ++i) up = up && eq[i] > eq[i - 1];
                    for (int i = 1; i < 12; ++i) down = down || eq[i] < eq[i - 1];
                    (any_fixed ? fixed : up ? ascending : descending) += 1;
                    EXPECT_TRUE(any_fixed || up || down);
                }
                // the upper triangle, column by column, each pair at its two equations
                for (int j = 0; j < 12; ++j)
                    for (int i = 0; i <= j; ++i) {
                        if (eq[i] <= 0 || eq[j] <= 0) continue;
                        const int a = std::max(eq[i], eq[j]) - 1, b = std::min(eq[i], eq[j]) - 1;
                        want(a, b) += k[static_cast<size_t>(j) * 12 + i];
                        if (a != b) want(b, a) = want(a, b);
                    }
                int ierr = 0;
                spr_addem(k.data(), m.ttcc.data(), s.mpar.data(), m.madof.data(), s.meqn.data(), m.mpmnpc.data(),
                          m.mnpc.data(), m.mpmceq.data(), m.mmceq.data(), s.msol.data(), e, 12, 0, 1, s.tk.data(),
                          s.b.data(), ierr, &kept);
                ASSERT_EQ(ierr, 0);
            }
            const Dense got = dense_of(s);
            for (size_t x = 0; x < got.a.size(); ++x)
                ASSERT_EQ(got.a[x], want.a[x]) << "pass " << pass << " entry " << x % s.neq << ", " << x / s.neq;
            EXPECT_EQ(kept.kept(), pass == 1 ? 0 : m.nel) << "pass " << pass; // fixed dofs are no constraints
        }
        EXPECT_GT(ascending, 0);
        EXPECT_GT(fixed, 0);
        if (order != Order::Sorted) {
            EXPECT_GT(descending, 0);
        }
    }
}

} // namespace
} // namespace zerin::test
