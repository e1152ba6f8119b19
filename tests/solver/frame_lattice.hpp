// Test models: jacket-like 3-D frame lattices (legs on a grid, horizontals on every level, X-braced
// vertical faces, 6 dofs per node, base fixed) with the arrays of the equation library, and dense
// reference tools to check what the solver computes.
#pragma once

#include <vector>

namespace zerin::test {

struct FrameModel {
    int nnod = 0, nel = 0, ndof = 0;
    std::vector<double> xyz; // 3 per node
    std::vector<int> madof, mpmnpc, mnpc, msc, mnpex;
    std::vector<int> mpmceq{1}, mmceq; // constraint equations
    std::vector<double> ttcc;
    std::vector<int> sorted_to_node; // node number of each node in level-major order
    std::vector<double> load;        // applied load per dof
};

/// How the nodes are numbered: level-major, shuffled within each level, or shuffled entirely.
enum class Order { Sorted, ShuffledInLevels, Shuffled };

/// A lattice of nx x ny legs and nlev storeys above the fixed base (nx*ny*(nlev+1) nodes). With
/// constraints, one base dof is prescribed (settlement 0.01) and the top nodes share the x
/// translation of the first top node (coefficient 1).
FrameModel make_lattice(int nx, int ny, int nlev, Order order, unsigned seed, bool constraints);

/// 12 x 12 global stiffness of an Euler-Bernoulli frame member between two points, by columns.
void frame_stiffness(const double* x1, const double* x2, double* k);

/// Element stiffness of element e (1-based) of the model.
void element_stiffness(const FrameModel& m, int e, double* k);

/// Dense symmetric solve by Gaussian elimination with partial pivoting (A n x n by columns).
std::vector<double> dense_solve(std::vector<double> a, std::vector<double> b, int n);

} // namespace zerin::test
