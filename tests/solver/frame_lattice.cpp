/*
 * Builds frame models in 1-based index arrays, forms member stiffness matrices and solves small
 * dense systems. make_lattice first fixes which number each lattice position gets, then places
 * coordinates, members, supports, constraint equations and loads through that map, so one geometry
 * can be had in several numberings. element_stiffness looks up the two ends of a member in the
 * finished arrays and leaves the mechanics to frame_stiffness. dense_solve knows nothing of the
 * model and works on its own copies.
 */
#include "frame_lattice.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <utility>

namespace zerin::test {

// nlev must be at least 1, because the taper divides by it. One generator serves the node shuffle
// and then the element shuffle, so the same arguments give the same model, while another order
// with the same seed also changes the element order.
FrameModel make_lattice(int nx, int ny, int nlev, Order order, unsigned seed, bool constraints) {
    FrameModel m;
    const int per = nx * ny;
    m.nnod = per * (nlev + 1);
    // -- node numbers of the level-major order --
    m.sorted_to_node.resize(m.nnod);
    std::iota(m.sorted_to_node.begin(), m.sorted_to_node.end(), 1);
    std::mt19937 rng(seed);
    if (order == Order::Shuffled) std::shuffle(m.sorted_to_node.begin(), m.sorted_to_node.end(), rng);
    if (order == Order::ShuffledInLevels)
        for (int l = 0; l <= nlev; ++l)
            std::shuffle(m.sorted_to_node.begin() + l * per, m.sorted_to_node.begin() + (l + 1) * per, rng);
    // Grid position to 1-based node number. With nx = 3 and ny = 2, position (1, 1) on level 2 has
    // index 2 * 6 + 1 * 3 + 1 = 10, which is node 11 when sorted.
    auto node = [&](int ix, int iy, int l) { return m.sorted_to_node[l * per + iy * nx + ix]; };
    m.xyz.assign(3 * m.nnod, 0.0);
    for (int l = 0; l <= nlev; ++l)
        for (int iy = 0; iy < ny; ++iy)
            for (int ix = 0; ix < nx; ++ix) {
                const int n = node(ix, iy, l);
                // The legs lean towards the centre in proportion to height. With nx = 5 the first
                // leg moves from 0 at the base to 0.6 at the top and the last from 40 to 39.4,
                // while the middle one stays upright.
                m.xyz[3 * (n - 1)] = 10.0 * ix - 0.3 * l * (ix - 0.5 * (nx - 1)) / nlev;
                m.xyz[3 * (n - 1) + 1] = 10.0 * iy - 0.3 * l * (iy - 0.5 * (ny - 1)) / nlev;
                m.xyz[3 * (n - 1) + 2] = 8.0 * l;
            }
    // -- members: legs, horizontals, X-braces on the vertical faces --
    std::vector<std::pair<int, int>> el;
    for (int l = 0; l <= nlev; ++l)
        for (int iy = 0; iy < ny; ++iy)
            for (int ix = 0; ix < nx; ++ix) {
                if (l < nlev) el.push_back({node(ix, iy, l), node(ix, iy, l + 1)});
                if (l > 0 && ix + 1 < nx) el.push_back({node(ix, iy, l), node(ix + 1, iy, l)});
                if (l > 0 && iy + 1 < ny) el.push_back({node(ix, iy, l), node(ix, iy + 1, l)});
                if (l < nlev && ix + 1 < nx) {
                    el.push_back({node(ix, iy, l), node(ix + 1, iy, l + 1)});
                    el.push_back({node(ix + 1, iy, l), node(ix, iy, l + 1)});
                }
                if (l < nlev && iy + 1 < ny) {
                    el.push_back({node(ix, iy, l), node(ix, iy + 1, l + 1)});
                    el.push_back({node(ix, iy + 1, l), node(ix, iy, l + 1)});
                }
            }
    std::shuffle(el.begin(), el.end(), rng); // element order must not matter
    m.nel = static_cast<int>(el.size());
    // Start pointers with a closing entry: two-node members give 1, 3, 5 and so on, and the nodes
    // of element e end just before mpmnpc[e].
    m.mpmnpc.push_back(1);
    for (auto [a, b] : el) {
        m.mnpc.push_back(a);
        m.mnpc.push_back(b);
        m.mpmnpc.push_back(static_cast<int>(m.mnpc.size()) + 1);
    }
    m.ndof = 6 * m.nnod;
    for (int n = 0; n <= m.nnod; ++n) m.madof.push_back(6 * n + 1);
    m.mnpex.resize(m.nnod);
    for (int n = 0; n < m.nnod; ++n) m.mnpex[n] = 1000 + n + 1;
    // -- boundary: base fixed --
    m.msc.assign(m.ndof, 1);
    for (int iy = 0; iy < ny; ++iy)
        for (int ix = 0; ix < nx; ++ix)
            for (int k = 0; k < 6; ++k) m.msc[m.madof[node(ix, iy, 0) - 1] - 1 + k] = 0;
    auto dof = [&](int n, int k) { return m.madof[n - 1] + k; }; // k = 0..5
    if (constraints) {
        // a free base node settles by 0.01 in z
        const int base = node(nx - 1, ny - 1, 0);
        // Reopens the node that the base loop has just fixed, except z, which stays 0 because the
        // equation below prescribes it.
        for (int k = 0; k < 6; ++k) m.msc[dof(base, k) - 1] = k == 2 ? 0 : 1;
        // An equation lists its dependent dof first, with the constant in ttcc, then the master
        // dofs with their coefficients. This one has no masters, so mpmceq becomes 1, 2; the first
        // two-entry equation below extends it to 1, 2, 4.
        m.mmceq.push_back(dof(base, 2));
        m.ttcc.push_back(0.01);
        m.mpmceq.push_back(static_cast<int>(m.mmceq.size()) + 1);
        // the top nodes follow the x translation of the first one
        const int master = node(0, 0, nlev);
        for (int iy = 0; iy < ny; ++iy)
            for (int ix = 0; ix < nx; ++ix) {
                const int n = node(ix, iy, nlev);
                if (n == master) continue;
                m.msc[dof(n, 0) - 1] = 0;
                m.mmceq.push_back(dof(n, 0));
                m.ttcc.push_back(0.0);
                m.mmceq.push_back(dof(master, 0));
                m.ttcc.push_back(1.0);
                m.mpmceq.push_back(static_cast<int>(m.mmceq.size()) + 1);
            }
    }
    // -- loads: wind on the top, weight everywhere --
    m.load.assign(m.ndof, 0.0);
    for (int l = 1; l <= nlev; ++l)
        for (int iy = 0; iy < ny; ++iy)
            for (int ix = 0; ix < nx; ++ix) {
                const int n = node(ix, iy, l);
                m.load[dof(n, 2) - 1] = -1.0e3 * (1 + ix);
                m.load[dof(n, 1) - 1] = 50.0 * l;
                if (l == nlev) m.load[dof(n, 0) - 1] = 2.0e4;
            }
    return m;
}

void frame_stiffness(const double* x1, const double* x2, double* k) {
    const double E = 2.1e11, G = 8.1e10, A = 0.05, Iy = 4.0e-3, Iz = 3.0e-3, J = 7.0e-3;
    double ex[3] = {x2[0] - x1[0], x2[1] - x1[1], x2[2] - x1[2]};
    const double L = std::sqrt(ex[0] * ex[0] + ex[1] * ex[1] + ex[2] * ex[2]);
    for (double& v : ex) v /= L;
    // local y normal to the member and to global z (global x for a vertical member)
    double ref[3] = {0, 0, 1};
    // A steep member is nearly parallel to global z, and the cross product would shrink towards
    // zero, so the reference changes to x. A leg takes this branch; a brace 10 wide and 8 high has
    // ex[2] near 0.62 and keeps z.
    if (std::fabs(ex[2]) > 0.9) ref[0] = 1, ref[2] = 0;
    double ey[3] = {ref[1] * ex[2] - ref[2] * ex[1], ref[2] * ex[0] - ref[0] * ex[2],
                    ref[0] * ex[1] - ref[1] * ex[0]};
    const double ny = std::sqrt(ey[0] * ey[0] + ey[1] * ey[1] + ey[2] * ey[2]);
    for (double& v : ey) v /= ny;
    const double ez[3] = {ex[1] * ey[2] - ex[2] * ey[1], ex[2] * ey[0] - ex[0] * ey[2],
                          ex[0] * ey[1] - ex[1] * ey[0]};
    double kl[12][12] = {};
    auto set = [&](int i, int j, double v) { kl[i][j] = kl[j][i] = v; };
    const double a = E * A / L, t = G * J / L;
    set(0, 0, a), set(6, 6, a), set(0, 6, -a);
    set(3, 3, t), set(9, 9, t), set(3, 9, -t);
    const double z3 = 12 * E * Iz / (L * L * L), z2 = 6 * E * Iz / (L * L), z1 = E * Iz / L;
    set(1, 1, z3), set(1, 5, z2), set(1, 7, -z3), set(1, 11, z2), set(5, 5, 4 * z1), set(5, 7, -z2);
    set(5, 11, 2 * z1), set(7, 7, z3), set(7, 11, -z2), set(11, 11, 4 * z1);
    // Bending in the local x-z plane. The coupling signs are opposite to those of the x-y plane,
    // since a positive rotation about y tips the member towards negative z.
    const double y3 = 12 * E * Iy / (L * L * L), y2 = 6 * E * Iy / (L * L), y1 = E * Iy / L;
    set(2, 2, y3), set(2, 4, -y2), set(2, 8, -y3), set(2, 10, -y2), set(4, 4, 4 * y1), set(4, 8, y2);
    set(4, 10, 2 * y1), set(8, 8, y3), set(8, 10, y2), set(10, 10, 4 * y1);
    // T: local = T * global, block diagonal with the rows ex, ey, ez
    double T[12][12] = {};
    for (int b = 0; b < 4; ++b)
        for (int j = 0; j < 3; ++j) {
            T[3 * b][3 * b + j] = ex[j];
            T[3 * b + 1][3 * b + j] = ey[j];
            T[3 * b + 2][3 * b + j] = ez[j];
        }
    double kt[12][12] = {};
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            for (int r = 0; r < 12; ++r) kt[i][j] += kl[i][r] * T[r][j];
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
            double s = 0;
            // Second half of T' * kl * T, stored by columns.
            for (int r = 0; r < 12; ++r) s += T[r][i] * kt[r][j];
            k[j * 12 + i] = s;
        }
}

void element_stiffness(const FrameModel& m, int e, double* k) {
    // Both e and the stored pointers are 1-based: for e = 2 the pointer is 3, so the ends are
    // mnpc[2] and mnpc[3].
    const int a = m.mnpc[m.mpmnpc[e - 1] - 1], b = m.mnpc[m.mpmnpc[e - 1]];
    frame_stiffness(&m.xyz[3 * (a - 1)], &m.xyz[3 * (b - 1)], k);
}

std::vector<double> dense_solve(std::vector<double> a, std::vector<double> b, int n) {
    auto A = [&](int i, int j) -> double& { return a[static_cast<size_t>(j) * n + i]; };
    for (int c = 0; c < n; ++c) {
        // The largest entry on or below the diagonal becomes the pivot, which keeps the
        // multipliers at 1 or less in size. The matrix must be nonsingular, as each step divides
        // by its pivot.
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(A(r, c)) > std::fabs(A(p, c))) p = r;
        if (p != c) {
            for (int j = 0; j < n; ++j) std::swap(A(c, j), A(p, j));
            std::swap(b[c], b[p]);
        }
        for (int r = c + 1; r < n; ++r) {
            const double f = A(r, c) / A(c, c);
            if (f == 0) continue;
            for (int j = c; j < n; ++j) A(r, j) -= f * A(c, j);
            b[r] -= f * b[c];
        }
    }
    // Works upwards, so b[j] for j > c already holds solved unknowns.
    for (int c = n - 1; c >= 0; --c) {
        double s = b[c];
        for (int j = c + 1; j < n; ++j) s -= A(c, j) * b[j];
        b[c] = s / A(c, c);
    }
    return b;
}

} // namespace zerin::test
