// Whole-model checks: frame lattices set up, assembled through MADDEM, solved through MSOLVE and
// checked by residual, against a dense solve, and across node orders.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame_lattice.hpp"
#include "solver/assembly.hpp"
#include "solver/solver_front.hpp"
#include "solver/solver_setup.hpp"

namespace zerin::test {
namespace {

// Result of one run. A positive meqn entry is the equation of that dof, a negative one is minus
// the number of the constraint equation that governs it. nneg and pivrat start at values the tests
// reject, so a pass shows that the solver has set them.
struct Solution {
    std::vector<int> meqn, msky, mpar;
    std::vector<double> x, u; // by equation, by dof
    int nneg = -1;
    double pivrat = 0, detlog = 0;
};

// Equation-space load T'f of the applied dof loads.
std::vector<double> reduce(const FrameModel& m, const std::vector<int>& meqn, const std::vector<double>& v,
                           int neq) {
    std::vector<double> r(neq, 0.0);
    for (int d = 1; d <= m.ndof; ++d) {
        const int e = meqn[d - 1];
        if (e > 0) r[e - 1] += v[d - 1];
        // The load on a dependent dof goes to its masters, weighted by their coefficients. The
        // loop skips the first entry, the dependent dof itself: with mpmceq 1, 2, 4, equation 2
        // visits just p = 3, and equation 1, the settlement, visits nothing, so its load drops
        // out.
        if (e < 0)
            for (int p = m.mpmceq[-e - 1] + 1; p < m.mpmceq[-e]; ++p)
                r[meqn[m.mmceq[p - 1] - 1] - 1] += m.ttcc[p - 1] * v[d - 1];
    }
    return r;
}

// The order is fixed by the data: MPRASS supplies the equation numbers and sizes that the load
// vector and matrix need, the elements are then added, and EXPSYS turns the solved b into dof
// values. The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
Solution solve(const FrameModel& m) {
    Solution s;
    s.mpar.assign(25, 0);
    s.mpar[0] = m.nnod, s.mpar[1] = m.nel, s.mpar[2] = m.ndof;
    // mpmceq has one closing entry, so a model without constraints, holding just 1, gives 0.
    s.mpar[6] = static_cast<int>(m.mpmceq.size()) - 1;
    s.meqn.assign(m.ndof, 0);
    s.msky.assign(m.ndof, 0);
    int nwsol = m.ndof, ierr = 0;
    MPRASS(1, s.msky.data(), nwsol, m.mnpex.data(), m.madof.data(), m.mpmnpc.data(), m.mnpc.data(),
           m.msc.data(), m.mpmceq.data(), m.mmceq.data(), s.mpar.data(), s.meqn.data(), 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(s.mpar[19], 12);
    const int neq = s.mpar[10];
    std::vector<double> tk(s.mpar[11], 0.0);
    // The applied loads must be in b before the element loop, which passes b on to MADDEM together
    // with the matrix.
    std::vector<double> b = reduce(m, s.meqn, m.load, neq);
    double k[144];
    for (int e = 1; e <= m.nel; ++e) {
        element_stiffness(m, e, k);
        MADDEM(1, k, m.ttcc.data(), s.mpar.data(), m.madof.data(), s.meqn.data(), m.mpmnpc.data(),
               m.mnpc.data(), m.mpmceq.data(), m.mmceq.data(), s.msky.data(), e, 12, 0, 1, tk.data(),
               b.data(), ierr);
    }
    EXPECT_EQ(ierr, 0);
    int ieq = 0;
    MSOLVE(1, 1, s.msky.data(), ieq, tk.data(), b.data(), nullptr, 1e-12, neq, neq, 1, s.nneg, s.pivrat,
           s.detlog, 0, ierr);
    MSOLVE(1, 5, s.msky.data(), ieq, tk.data(), b.data(), nullptr, 1e-12, neq, neq, 1, s.nneg, s.pivrat,
           s.detlog, 0, ierr);
    MSOLVE(1, 6, s.msky.data(), ieq, tk.data(), b.data(), nullptr, 1e-12, neq, neq, 1, s.nneg, s.pivrat,
           s.detlog, 0, ierr);
    EXPECT_EQ(ierr, 0);
    s.x = b;
    s.u.assign(m.ndof, 0.0);
    EXPSYS(s.x.data(), m.ttcc.data(), m.mpmceq.data(), m.mmceq.data(), s.meqn.data(), 1.0, 1.0, m.ndof,
           s.u.data());
    return s;
}

// ||T'(K u - f)|| / ||T'f||, with K u formed element by element.
double residual(const FrameModel& m, const Solution& s) {
    std::vector<double> g(m.ndof, 0.0);
    double k[144], ue[12];
    for (int e = 1; e <= m.nel; ++e) {
        element_stiffness(m, e, k);
        int n = 0;
        GATNOD(s.u.data(), m.madof.data(), m.mpmnpc.data(), m.mnpc.data(), e, ue, n);
        for (int i = 0; i < 12; ++i) {
            double v = 0;
            for (int j = 0; j < 12; ++j) v += k[j * 12 + i] * ue[j];
            // The first six rows belong to the first end node and the rest to the second: i = 8 is
            // dof 2 of the second node.
            const int node = m.mnpc[m.mpmnpc[e - 1] - 1 + i / 6];
            g[m.madof[node - 1] - 1 + i % 6] += v;
        }
    }
    for (int d = 0; d < m.ndof; ++d) g[d] -= m.load[d];
    const int neq = s.mpar[10];
    // At fixed dofs g holds support reactions. They have no equation, so reduce leaves them out
    // and they do not count as error.
    const auto r = reduce(m, s.meqn, g, neq), f = reduce(m, s.meqn, m.load, neq);
    double rr = 0, ff = 0;
    for (int i = 0; i < neq; ++i) rr += r[i] * r[i], ff += f[i] * f[i];
    return std::sqrt(rr / ff);
}

// Dense T'KT x = T'(f - K c0), built without the library's numbering or assembly.
std::vector<double> dense_reference(const FrameModel& m, const Solution& s) {
    // The equation numbers come from the solution so that the result can be compared with s.x
    // entry by entry.
    const int nd = m.ndof, neq = s.mpar[10];
    // Storage grows with the square of the dofs: 108 nodes have 648 dofs and about 420,000 entries
    // in K, while 1000 nodes would need 36 million.
    std::vector<double> K(static_cast<size_t>(nd) * nd, 0.0), T(static_cast<size_t>(nd) * neq, 0.0),
        c0(nd, 0.0);
    double k[144];
    for (int e = 1; e <= m.nel; ++e) {
        element_stiffness(m, e, k);
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) {
                const int ni = m.mnpc[m.mpmnpc[e - 1] - 1 + i / 6], nj = m.mnpc[m.mpmnpc[e - 1] - 1 + j / 6];
                const int di = m.madof[ni - 1] - 1 + i % 6, dj = m.madof[nj - 1] - 1 + j % 6;
                K[static_cast<size_t>(dj) * nd + di] += k[j * 12 + i];
            }
    }
    for (int d = 0; d < nd; ++d)
        if (s.meqn[d] > 0) T[static_cast<size_t>(s.meqn[d] - 1) * nd + d] = 1.0;
    for (size_t c = 0; c + 1 < m.mpmceq.size(); ++c) {
        const int p = m.mpmceq[c], slave = m.mmceq[p - 1] - 1;
        // Together T and c0 express u = T x + c0. For the settlement the row of T stays zero and
        // c0 is 0.01; for a tied top dof c0 is 0 and the row has a 1 in the master's column.
        c0[slave] = m.ttcc[p - 1];
        for (int q = p + 1; q < m.mpmceq[c + 1]; ++q)
            T[static_cast<size_t>(s.meqn[m.mmceq[q - 1] - 1] - 1) * nd + slave] = m.ttcc[q - 1];
    }
    std::vector<double> KT(static_cast<size_t>(nd) * neq, 0.0), A(static_cast<size_t>(neq) * neq, 0.0),
        f(neq, 0.0);
    for (int j = 0; j < neq; ++j)
        for (int r = 0; r < nd; ++r) {
            const double t = T[static_cast<size_t>(j) * nd + r];
            if (t == 0) continue;
            for (int i = 0; i < nd; ++i)
                KT[static_cast<size_t>(j) * nd + i] += K[static_cast<size_t>(r) * nd + i] * t;
        }
    std::vector<double> rhs(nd);
    for (int i = 0; i < nd; ++i) {
        rhs[i] = m.load[i];
        // The known displacements c0 move to the right side as forces.
        for (int r = 0; r < nd; ++r) rhs[i] -= K[static_cast<size_t>(r) * nd + i] * c0[r];
    }
    for (int i = 0; i < neq; ++i) {
        for (int r = 0; r < nd; ++r) f[i] += T[static_cast<size_t>(i) * nd + r] * rhs[r];
        for (int j = 0; j < neq; ++j) {
            double v = 0;
            for (int r = 0; r < nd; ++r)
                v += T[static_cast<size_t>(i) * nd + r] * KT[static_cast<size_t>(j) * nd + r];
            A[static_cast<size_t>(j) * neq + i] = v;
        }
    }
    return dense_solve(A, f, neq);
}

// One scale, the largest entry of b, serves the whole vector, so entries near zero do not inflate
// the result. b must have a nonzero entry.
double max_rel_diff(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0, s = 0;
    for (size_t i = 0; i < a.size(); ++i)
        d = std::max(d, std::fabs(a[i] - b[i])), s = std::max(s, std::fabs(b[i]));
    return d / s;
}

struct LatticeCase {
    const char* name;
    int nx, ny, nlev;
    Order order;
    bool constraints, dense;
};

class Lattice : public ::testing::TestWithParam<LatticeCase> {};

TEST_P(Lattice, SolvesToSmallResidualAndMatchesDense) {
    const auto& c = GetParam();
    const FrameModel m = make_lattice(c.nx, c.ny, c.nlev, c.order, 7, c.constraints);
    const Solution s = solve(m);
    EXPECT_EQ(s.nneg, 0);
    EXPECT_GT(s.pivrat, 0.0);
    EXPECT_LT(residual(m, s), 1e-9) << c.name;
    if (c.dense) {
        EXPECT_LT(max_rel_diff(s.x, dense_reference(m, s)), 1e-8) << c.name;
    }
}

// The node counts are 1000, 1000, 36 and 108; the dense comparison runs on the last two. The names
// become part of the test names, so they must be unique and use letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Frames, Lattice,
    ::testing::Values(LatticeCase{"sorted_1000", 5, 5, 39, Order::Sorted, false, false},
                      LatticeCase{"levels_1000", 5, 5, 39, Order::ShuffledInLevels, true, false},
                      LatticeCase{"small_dense", 3, 2, 5, Order::Sorted, true, true},
                      LatticeCase{"shuffled_dense", 3, 3, 11, Order::Shuffled, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lattice, NodeOrderChangesTheProfileNotTheDisplacements) {
    const FrameModel a = make_lattice(3, 3, 11, Order::Sorted, 3, true);
    const FrameModel b = make_lattice(3, 3, 11, Order::Shuffled, 3, true);
    const Solution sa = solve(a), sb = solve(b);
    EXPECT_LT(sa.mpar[11] * 2, sb.mpar[11]); // the shuffled profile is far longer
    // Renumbering permutes rows and columns alike, which leaves the determinant unchanged.
    EXPECT_NEAR(sa.detlog, sb.detlog, 1e-8 * std::fabs(sa.detlog));
    double umax = 0, dmax = 0;
    for (int k = 0; k < a.nnod; ++k) {
        // Nodes are matched by lattice position, since the same number means different places in
        // the two models.
        const int na = a.sorted_to_node[k], nb = b.sorted_to_node[k];
        for (int q = 0; q < 6; ++q) {
            const double ua = sa.u[6 * (na - 1) + q], ub = sb.u[6 * (nb - 1) + q];
            umax = std::max(umax, std::fabs(ua));
            dmax = std::max(dmax, std::fabs(ua - ub));
        }
    }
    EXPECT_GT(umax, 0.0);
    EXPECT_LT(dmax / umax, 1e-9);
    // the prescribed settlement and the tied top translations hold in the expanded solution
    EXPECT_DOUBLE_EQ(sa.u[a.mmceq[0] - 1], 0.01);
    // Starts after the settlement. In each tie, mpmceq[c] - 1 is the index of the dependent dof
    // and mpmceq[c] that of its master; coefficient 1 and constant 0 make the two values equal.
    for (size_t c = 1; c + 1 < a.mpmceq.size(); ++c)
        EXPECT_DOUBLE_EQ(sa.u[a.mmceq[a.mpmceq[c] - 1] - 1], sa.u[a.mmceq[a.mpmceq[c]] - 1]);
}

} // namespace
} // namespace zerin::test
