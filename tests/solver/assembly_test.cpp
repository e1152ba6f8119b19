// Assembly through equation numbers and constraint equations, checked against dense T'KT.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "listing.hpp"
#include "skyline_helpers.hpp"
#include "solver/assembly.hpp"
#include "solver/solver_front.hpp"
#include "solver/solver_setup.hpp"

namespace zerin::test {
namespace {

// Three nodes of two dofs, elements (1,2) and (2,3). Constraint equations: 1 dof 5 prescribed
// 0.01; 2 dof 6 = 1.0 dof 3 + 0.5 dof 1; 3 dof 2 prescribed -0.02. Dofs 1, 3, 4 free.
struct Chain {
    // All tables count from 1. Node n owns dofs madof[n-1] to madof[n] - 1, and element e takes
    // its nodes from mnpc between two entries of mpmnpc, so node 2 is shared by both elements.
    std::vector<int> madof = {1, 3, 5, 7}, mpmnpc = {1, 3, 5}, mnpc = {1, 2, 2, 3};
    std::vector<int> msc = {1, 0, 1, 1, 0, 0}, mnpex = {10, 20, 30};
    // Equation c occupies the entries of mmceq from mpmceq[c-1] up to the next start: the
    // dependent dof first, then its masters. Equation 2 is entries 2 to 4: dof 6 with masters 3
    // and 1.
    std::vector<int> mpmceq = {1, 2, 5, 6}, mmceq = {5, 6, 3, 1, 2};
    // Runs parallel to mmceq: the constant stands at the dependent dof's place and each
    // coefficient at its master's.
    std::vector<double> ttcc = {0.01, 0.0, 1.0, 0.5, -0.02};
    std::vector<int> mpar = std::vector<int>(25, 0), meqn = std::vector<int>(6), msky = std::vector<int>(6);
    std::vector<double> k1, k2;
    Chain() {
        // The counts of nodes, elements, dofs and constraint equations are input to PRASS, which
        // fills in the other words the tests use. They must be set before the call.
        mpar[0] = 3, mpar[1] = 2, mpar[2] = 6, mpar[6] = 3;
        int work[4], ierr = 0;
        // Gives the equation numbers in meqn and the diagonal places in msky, which the helpers
        // below and ADDEM need.
        PRASS(madof.data(), mpmnpc.data(), mnpc.data(), msc.data(), mpmceq.data(), mmceq.data(), 0,
              mpar.data(), work, meqn.data(), msky.data(), ierr);
        EXPECT_EQ(ierr, 0);
        // The fixed seed repeats the same matrices on each run, so a failure can be reproduced.
        std::mt19937 rng(4);
        std::uniform_real_distribution<double> u(-1, 1);
        for (auto* k : {&k1, &k2}) {
            // Each draw fills an entry and its mirror, keeping the matrix symmetric. The added 3
            // puts the diagonal between 2 and 4.
            k->assign(16, 0.0);
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i <= j; ++i) (*k)[j * 4 + i] = (*k)[i * 4 + j] = u(rng) + (i == j ? 3 : 0);
        }
    }
    int neq() const { return mpar[10]; }
    // Dense dof stiffness, T (6 x neq) and the constants c0.
    std::vector<double> kdof() const {
        std::vector<double> kd(36, 0.0);
        // Element 1 covers dofs 1 to 4 and element 2 dofs 3 to 6. Dofs 3 and 4 get a share from
        // both, so the entries are summed.
        const int first[2] = {1, 3};
        for (int e = 0; e < 2; ++e)
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                    kd[(first[e] + j - 1) * 6 + first[e] + i - 1] += (e ? k2 : k1)[j * 4 + i];
        return kd;
    }
    std::vector<double> tmat() const {
        std::vector<double> t(6 * neq(), 0.0);
        // A free dof gets a 1 in the column of its equation. Prescribed dofs 2 and 5 have a
        // negative number and keep a zero row; their values enter through c0 instead.
        for (int d = 0; d < 6; ++d)
            if (meqn[d] > 0) t[(meqn[d] - 1) * 6 + d] = 1.0;
        // The row of dof 6 repeats the coefficients 1.0 and 0.5 of ttcc by hand, so a change there
        // must be made here too.
        t[(meqn[2] - 1) * 6 + 5] = 1.0;
        t[(meqn[0] - 1) * 6 + 5] = 0.5;
        return t;
    }
    // T'·v for a dof vector v.
    std::vector<double> tt_times(const std::vector<double>& v) const {
        const auto t = tmat();
        std::vector<double> r(neq(), 0.0);
        for (int q = 0; q < neq(); ++q)
            for (int d = 0; d < 6; ++d) r[q] += t[q * 6 + d] * v[d];
        return r;
    }
    // The tests use nsv this way: 0 adds stiffness only, 1 also adds one load column for all
    // prescribed dofs, 2 one column for each of them, and a negative value adds the loads without
    // the stiffness.
    void add(int iel, int nsv, std::vector<double>& a, std::vector<double>& b, int lpu, int& ierr) const {
        int work[4];
        ADDEM((iel == 1 ? k1 : k2).data(), ttcc.data(), mpar.data(), madof.data(), meqn.data(), mpmnpc.data(),
              mnpc.data(), mpmceq.data(), mmceq.data(), msky.data(), iel, 4, lpu, nsv, a.data(), b.data(),
              work, ierr);
    }
};

TEST(Addem, AddsTransformedStiffnessAndConstantLoads) {
    Chain c;
    // Free dofs are numbered 1 to 3 in dof order. A constrained dof holds minus its equation
    // number: dof 2 belongs to equation 3, dof 5 to 1 and dof 6 to 2.
    EXPECT_EQ(c.meqn, (std::vector<int>{1, -3, 2, 3, -1, -2}));
    // Two equations have no masters and one has, which is what these two words count.
    EXPECT_EQ(c.mpar[8], 2);
    EXPECT_EQ(c.mpar[9], 1);
    // Word 12 of mpar is the length of the skyline array. ADDEM adds to what it finds, so both
    // arrays must start at zero.
    std::vector<double> a(c.mpar[11], 0.0), b(c.neq(), 0.0);
    int ierr = 0;
    c.add(1, 1, a, b, 0, ierr);
    c.add(2, 1, a, b, 0, ierr);
    ASSERT_EQ(ierr, 0);
    // dense T'KT and -T'K c0
    const auto kd = c.kdof(), t = c.tmat();
    const int n = c.neq();
    const auto dense = to_dense(a, c.msky, n);
    for (int p = 0; p < n; ++p)
        for (int q = 0; q < n; ++q) {
            double v = 0;
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 6; ++j) v += t[p * 6 + i] * kd[j * 6 + i] * t[q * 6 + j];
            EXPECT_NEAR(dense[q * n + p], v, 1e-13) << p << "," << q;
        }
    std::vector<double> kc0(6, 0.0);
    // Column 4 is dof 5 with 0.01 and column 1 is dof 2 with -0.02. Dof 6 has the constant 0 and
    // adds no load.
    for (int i = 0; i < 6; ++i) kc0[i] = -(kd[4 * 6 + i] * 0.01 + kd[1 * 6 + i] * -0.02);
    const auto ref = c.tt_times(kc0);
    for (int q = 0; q < n; ++q) EXPECT_NEAR(b[q], ref[q], 1e-14);
}

TEST(Addem, PrescribedDofLoadsAndMasterDiagonal) {
    Chain c;
    const int n = c.neq();
    // element 2 alone: dofs 3,4 (eq 2,3), 5 (prescribed 0.01), 6 (slave of 3 with coefficient 1)
    std::vector<double> a(c.mpar[11], 0.0), b(n, 0.0);
    int ierr = 0;
    c.add(2, -1, a, b, 0, ierr); // loads only
    for (double v : a) EXPECT_EQ(v, 0.0);
    const auto& k = c.k2;
    // Within element 2 the dofs 3 to 6 are local 0 to 3, so k[2 * 4 + 0] couples dof 3 to the
    // prescribed dof 5. Equation 2 also takes the row of dof 6, times its coefficient 1.0.
    EXPECT_NEAR(b[1], -0.01 * k[2 * 4 + 0] - 0.01 * 1.0 * k[2 * 4 + 3], 1e-15); // row of dof 3 and its slave
    EXPECT_NEAR(b[2], -0.01 * k[2 * 4 + 1], 1e-15);
    c.add(2, 0, a, b, 0, ierr); // stiffness only
    // Eliminating dof 6 adds to its master twice the coupling term and once the dependent dof's
    // own diagonal: K33 + 2 * 1 * K36 + 1 * 1 * K66.
    const double diag = k[0] + 2.0 * 1.0 * k[3 * 4 + 0] + k[3 * 4 + 3];
    EXPECT_NEAR(a[c.msky[1] - 1], diag, 1e-14);
    // one column per prescribed dof, in constraint order
    std::vector<double> a2(c.mpar[11], 0.0), b2(2 * n, 0.0);
    c.add(1, 2, a2, b2, 0, ierr);
    c.add(2, -2, a2, b2, 0, ierr);
    ASSERT_EQ(ierr, 0);
    const auto kd = c.kdof();
    std::vector<double> col1(6), col2(6);
    // Column 1 belongs to equation 1 (dof 5) and column 2 to equation 3 (dof 2), as equation 2 has
    // masters and takes no column. The minus sign of -0.02 turns the second into +0.02.
    for (int i = 0; i < 6; ++i) col1[i] = -0.01 * kd[4 * 6 + i], col2[i] = 0.02 * kd[1 * 6 + i];
    const auto r1 = c.tt_times(col1), r2 = c.tt_times(col2);
    for (int q = 0; q < n; ++q) {
        EXPECT_NEAR(b2[q], r1[q], 1e-14);
        EXPECT_NEAR(b2[n + q], r2[q], 1e-14);
    }
}

TEST(Addem, RefusesBadArgumentsAndAddsNothing) {
    Chain c;
    Listing out;
    std::vector<double> a(c.mpar[11], 0.0), b(c.neq(), 0.0);
    int ierr = 0;
    // With three prescribed dofs on record, nsv = 2 no longer matches their number. The word is
    // put back afterwards so that the next call fails on the element number alone.
    c.mpar[8] = 3;
    c.add(2, 2, a, b, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    c.mpar[8] = 2;
    c.add(3, 0, a, b, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    int work[4];
    // a dof count other than the element's: refused before the work list is filled
    ADDEM(c.k1.data(), c.ttcc.data(), c.mpar.data(), c.madof.data(), c.meqn.data(), c.mpmnpc.data(),
          c.mnpc.data(), c.mpmceq.data(), c.mmceq.data(), c.msky.data(), 1, 3, Listing::LPU, 0, a.data(),
          b.data(), work, ierr);
    EXPECT_EQ(ierr, -1);
    for (double v : a) EXPECT_EQ(v, 0.0);
    const std::string t = out.text();
    EXPECT_NE(t.find("     Incorrect value of argument NSV (=       2)\n     when calling  ADDEM  for "
                     "element        2\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("     during assembly of element no.       3\n\n     Detected by subroutine ADDEM"),
              std::string::npos);
    // the front end refuses an element larger than its work list
    std::vector<double> big(1);
    int e = 0;
    // The matrix holds a single value, so the refusal of 1001 dofs has to come before any of it is
    // read.
    MADDEM(1, big.data(), c.ttcc.data(), c.mpar.data(), c.madof.data(), c.meqn.data(), c.mpmnpc.data(),
           c.mnpc.data(), c.mpmceq.data(), c.mmceq.data(), c.msky.data(), 1, 1001, 0, 0, a.data(), b.data(),
           e);
    EXPECT_EQ(e, -1);
}

TEST(Assembly, VectorsExpandAndGather) {
    Chain c;
    const int n = c.neq();
    // ADDEV adds T'v
    const std::vector<double> v = {1, 2, 3, 4};
    std::vector<double> sv(n, 0.0);
    int work[4], ierr = 0;
    ADDEV7(v.data(), c.ttcc.data(), c.mpar.data(), c.madof.data(), c.meqn.data(), c.mpmnpc.data(),
           c.mnpc.data(), c.mpmceq.data(), c.mmceq.data(), 2, 4, 0, sv.data(), work, ierr);
    ASSERT_EQ(ierr, 0);
    // The four values belong to dofs 3 to 6. By hand, equation 1 gets 0.5 * 4 = 2, equation 2 gets
    // 1 + 4 = 5 and equation 3 gets 2; the 3 at the prescribed dof 5 drops out.
    const auto ref = c.tt_times({0, 0, 1, 2, 3, 4});
    for (int q = 0; q < n; ++q) EXPECT_DOUBLE_EQ(sv[q], ref[q]);
    ADDEV(v.data(), c.ttcc.data(), c.mpar.data(), c.madof.data(), c.meqn.data(), c.mpmnpc.data(),
          c.mnpc.data(), c.mpmceq.data(), c.mmceq.data(), 0, 4, 0, sv.data(), work, ierr);
    EXPECT_EQ(ierr, -1);
    // EXPSYS: u += F T x + F0 c0
    const std::vector<double> x = {1.0, 2.0, 3.0};
    std::vector<double> u(6, 1.0);
    EXPSYS(x.data(), c.ttcc.data(), c.mpmceq.data(), c.mmceq.data(), c.meqn.data(), 2.0, 0.5, 6, u.data());
    // Every dof starts at 1. Dof 6 becomes 1 + 2 * (1.0 * 2 + 0.5 * 1) = 6, and the prescribed dof
    // 2 becomes 1 + 0.5 * -0.02 = 0.99.
    const double uref[6] = {3.0, 0.99, 5.0, 7.0, 1.005, 6.0};
    for (int d = 0; d < 6; ++d) EXPECT_NEAR(u[d], uref[d], 1e-15) << d;
    double ev[4];
    int cnt = 0;
    GATNOD(u.data(), c.madof.data(), c.mpmnpc.data(), c.mnpc.data(), 2, ev, cnt);
    EXPECT_EQ(cnt, 4);
    EXPECT_EQ(ev[0], u[2]);
    EXPECT_EQ(ev[3], u[5]);
    // Gives the rank of an equation among those without masters: equation 3 is the second. An
    // equation with masters, or number 0, gives 0.
    EXPECT_EQ(PRDORD(c.mpmceq.data(), 3), 2);
    EXPECT_EQ(PRDORD(c.mpmceq.data(), 2), 0);
    EXPECT_EQ(PRDORD(c.mpmceq.data(), 0), 0);
}

TEST(Asmerr, MessagesByCode) {
    struct Case {
        int code, v1, v2;
        const char* text;
    };
    // Code 28 chooses its wording by the second value: 0 is below 1, while 1006 is reported as too
    // large.
    const Case cases[] = {
        {2, 17, 21,
         "     D o f  no.      17 is coupled to too many (=  21 master  d o f s\n\n"
         "     Detected by subroutine PRASS, directly or indirectly\n"},
        {13, 0, 0,
         "     Incorrect superelement dimension  (=       0 )\n\n"
         "     Detected by subroutine  EXSEM, EXSEV or INSEV\n"},
        {18, 4, 0,
         "     Illegal node number (=       4 ) or inconsistent\n"
         "     control information encountered during assembly\n\n     Detected by subroutine ADDNV\n"},
        {24, 3, 1005,
         "     D o f  no.  3 of node    1005 is constrained,\n     but not specified (in MSC)\n\n"
         "     Detected by subroutine PRASSX, directly or indirectly\n"},
        {28, 1005, 0,
         "     Active node    1005 has been assigned to an internal\n"
         "     number (=       0 ) which is below 1\n"},
        {28, 1005, 1006,
         "     Active node    1005 has been assigned to an internal\n"
         "     number (=    1006 ) which is too large\n"},
        {9, 0, 0,
         " *** ERROR return from a QUR library routine\n\n"
         "     Detected by subroutine PRASS, directly or indirectly\n"},
        {40, 0, 0, " *** ERROR return from a QUR library routine\n"},
    };
    for (const auto& c : cases) {
        Listing out;
        int ierr = -2;
        ASMERR(c.code, c.v1, c.v2, Listing::LPU, ierr);
        // The flag is lowered by one from its old value, -2 to -3, and not set to a fixed code.
        EXPECT_EQ(ierr, -3);
        const std::string t = out.text();
        EXPECT_EQ(t.rfind("\n\n\n *** ERROR return from a QUR library routine\n", 0), 0u) << c.code;
        EXPECT_NE(t.find(c.text), std::string::npos) << c.code << "\n" << t;
    }
    ::testing::internal::CaptureStderr();
    int ierr = 0;
    // Unit 0 silences the message, also on the error stream, but the flag still goes down.
    ASMERR(1, 1, 1, 0, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// Two nodes of three dofs; node 2: dof 1 -> equation 4, dof 2 slave of constraint 1 whose
// masters are dofs 1 and 3 (equations 1 and 3) with coefficients 0.5 and 0.5, dof 3 fixed.
struct AddFixture {
    int madof[3] = {1, 4, 7};
    int meqn[6] = {1, 2, 3, 4, -1, 0};
    int mpmceq[2] = {1, 4};
    int mmceq[3] = {5, 1, 3};
    double ttcc[3] = {0.0, 0.5, 0.5};
};

TEST(Addnv7, SlaveComponentGoesHalfToEachMaster) {
    AddFixture f;
    // Component 1 goes to equation 4, component 2 is split 0.5 * 20 to equations 1 and 3, and
    // component 3 is lost because its dof is fixed.
    const double vn[3] = {10, 20, 30};
    double veq[4] = {0, 0, 0, 0};
    // Starting from 3 shows that a successful call resets the flag.
    int ierr = 3;
    ADDNV7(vn, f.ttcc, 2, f.madof, f.meqn, f.mpmceq, f.mmceq, 2, 6, veq, ierr);
    EXPECT_EQ(ierr, 0);
    const double want[4] = {10, 0, 10, 10};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(veq[i], want[i]) << i;
    ADDNV7(vn, f.ttcc, 2, f.madof, f.meqn, f.mpmceq, f.mmceq, 1, 6, veq, ierr); // plain node adds
    // Added to the result above: 10 + 10, 0 + 20 and 10 + 30; equation 4 is not touched by node 1.
    const double want2[4] = {20, 20, 40, 10};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(veq[i], want2[i]) << i;
}

TEST(Addnv7, IllegalNodeIsReportedAndNothingAdded) {
    AddFixture f;
    const double vn[3] = {10, 20, 30};
    // The two numbers just outside the legal range of 1 to 2.
    for (int node : {0, 3}) {
        double veq[4] = {0, 0, 0, 0};
        int ierr = 0;
        auto lines = zerin::testing::capture_unit(
            31, [&] { ADDNV7(vn, f.ttcc, 2, f.madof, f.meqn, f.mpmceq, f.mmceq, node, 31, veq, ierr); });
        EXPECT_EQ(ierr, -1);
        for (double v : veq) EXPECT_EQ(v, 0.0);
        bool named = false;
        for (const auto& l : lines)
            named |=
                l.find("Illegal node number (=       " + std::to_string(node) + " )") != std::string::npos;
        EXPECT_TRUE(named);
    }
}

} // namespace
} // namespace zerin::test
