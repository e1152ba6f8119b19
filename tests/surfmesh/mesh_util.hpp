// A surface model of the tests' own (arrays with capacities, and guard words beyond them that
// must stay untouched), and the hand measures of a mesh: panel areas and area vectors from two
// triangles per quadrilateral, and the volume a member surface encloses about its axis.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "surfmesh/body_dispatch.hpp"
#include "surfmesh/surface_model.hpp"

namespace zerin::testing {

inline constexpr double kGuard = -777.0;
inline constexpr int kGuardI = -777;
inline constexpr int kGuardN = 16; // guard items beyond each capacity

using V3 = std::array<double, 3>;

struct Mesh {
    int MXNOD, MXPNL, NROW;
    int node = 1, npan = 1;
    std::vector<double> xyz, eta, yz, val;
    std::vector<std::int32_t> owner, mnpc, mpnpc;

    explicit Mesh(int mxnod = 4000, int mxpnl = 16000, int nrow = 1)
        : MXNOD(mxnod), MXPNL(mxpnl), NROW(nrow), xyz(3 * (mxnod + kGuardN), kGuard),
          eta(mxnod + kGuardN, kGuard), yz(2 * (mxnod + kGuardN), kGuard),
          val(std::max(nrow, 1) * (mxnod + kGuardN), kGuard), owner(mxnod + kGuardN, kGuardI),
          mnpc(mxpnl + kGuardN, kGuardI), mpnpc(mxpnl / 2 + 1 + kGuardN, kGuardI) {
        mpnpc[0] = 1;
    }
    int nodes() const { return node - 1; }
    int panels() const { return npan - 1; }
    V3 x(int k) const { return {xyz[3 * (k - 1)], xyz[3 * (k - 1) + 1], xyz[3 * (k - 1) + 2]}; }
    double tag(int k) const { return val[static_cast<std::size_t>((k - 1) * NROW)]; }
    std::vector<int> panel(int q) const {
        return std::vector<int>(mnpc.begin() + mpnpc[q - 1] - 1, mnpc.begin() + mpnpc[q] - 1);
    }
    /// True when no word beyond the capacities was written.
    bool guards_intact() const {
        auto ok = [](const auto& v, std::size_t from, auto g) {
            for (std::size_t i = from; i < v.size(); ++i)
                if (v[i] != g) return false;
            return true;
        };
        const std::size_t n = static_cast<std::size_t>(MXNOD);
        return ok(xyz, 3 * n, kGuard) && ok(eta, n, kGuard) && ok(yz, 2 * n, kGuard) &&
               ok(val, static_cast<std::size_t>(NROW) * n, kGuard) && ok(owner, n, kGuardI) &&
               ok(mnpc, static_cast<std::size_t>(MXPNL), kGuardI) &&
               ok(mpnpc, static_cast<std::size_t>(MXPNL / 2 + 1), kGuardI);
    }

    /// This mesh as the generators append to it.
    surf::SurfaceModel model() {
        return {.NODE = node,
                .NPAN = npan,
                .MNPC = mnpc.data(),
                .MPNPC = mpnpc.data(),
                .XYZ = xyz.data(),
                .OWNER = owner.data(),
                .ETA = eta.data(),
                .YZ = yz.data(),
                .VAL = val.data(),
                .NROW = NROW,
                .MXNOD = MXNOD,
                .MXPNL = MXPNL};
    }
    /// Element IEL with ends or nodes E, section record SEC, axes T and densities D, on this mesh:
    /// what a body generator takes.
    surf::ElementSurface surface(int IEL, const double* E, const double* SEC, const double* T,
                                 std::int32_t* D, int LPU = 17) {
        return {
            .IEL = IEL, .ECOORD = E, .CROPAR = SEC, .TRANS = T, .MESHPR = D, .model = model(), .LPU = LPU};
    }

    /// MOVEX1 for element IEL with ends E, section record SEC, axes T and densities D.
    void movex1(int IEL, const double* E, const double* SEC, const double* T, std::int32_t* D, int& IERR,
                int LPU = 17, const std::int32_t* SUBLST = nullptr, int NSUB = 0) {
        static const double subdat[1] = {0.0};
        static const std::int32_t subpos[1] = {1};
        MOVEX1(surface(IEL, E, SEC, T, D, LPU),
               {.SUBDAT = subdat, .SUBLST = SUBLST, .NSUBM = NSUB, .SUBPOS = subpos}, IERR);
    }
};

inline V3 sub(const V3& a, const V3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
inline V3 cross(const V3& a, const V3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double norm(const V3& a) {
    return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
}

/// Area vector of panel Q (two triangles 1-2-3 and 1-3-4 for a quadrilateral).
inline V3 area_vector(const Mesh& m, int Q) {
    const auto p = m.panel(Q);
    V3 s{0, 0, 0};
    for (std::size_t t = 1; t + 1 < p.size(); ++t) {
        const V3 c = cross(sub(m.x(p[t]), m.x(p[0])), sub(m.x(p[t + 1]), m.x(p[0])));
        for (int i = 0; i < 3; ++i) s[i] += 0.5 * c[i];
    }
    return s;
}

/// Sum of the panel areas from panel FIRST on.
inline double total_area(const Mesh& m, int FIRST = 1) {
    double a = 0.0;
    for (int q = FIRST; q <= m.panels(); ++q) {
        const auto p = m.panel(q);
        for (std::size_t t = 1; t + 1 < p.size(); ++t)
            a += 0.5 * norm(cross(sub(m.x(p[t]), m.x(p[0])), sub(m.x(p[t + 1]), m.x(p[0]))));
    }
    return a;
}

/// Sum of the panels' area vectors.
inline V3 area_vector_sum(const Mesh& m) {
    V3 s{0, 0, 0};
    for (int q = 1; q <= m.panels(); ++q) {
        const V3 a = area_vector(m, q);
        for (int i = 0; i < 3; ++i) s[i] += a[i];
    }
    return s;
}

/// Volume enclosed by a member surface along the global x axis (open at its flat end caps): the
/// flux of (0, y, z)/2, whose divergence is 1 and which passes no flux through the caps.
inline double volume_about_x(const Mesh& m) {
    double v = 0.0;
    for (int q = 1; q <= m.panels(); ++q) {
        const auto p = m.panel(q);
        for (std::size_t t = 1; t + 1 < p.size(); ++t) {
            const V3 a = m.x(p[0]), b = m.x(p[t]), c = m.x(p[t + 1]);
            const V3 n = cross(sub(b, a), sub(c, a)); // twice the area vector
            const double yc = (a[1] + b[1] + c[1]) / 3.0, zc = (a[2] + b[2] + c[2]) / 3.0;
            v += 0.25 * (yc * n[1] + zc * n[2]);
        }
    }
    return v;
}

/// True when every panel's area vector points away from the global x axis (a member along x).
inline bool outward(const Mesh& m) {
    for (int q = 1; q <= m.panels(); ++q) {
        const auto p = m.panel(q);
        V3 c{0, 0, 0};
        for (int k : p)
            for (int i = 0; i < 3; ++i) c[i] += m.x(k)[i] / static_cast<double>(p.size());
        const V3 a = area_vector(m, q);
        if (a[1] * c[1] + a[2] * c[2] <= 0.0) return false;
    }
    return true;
}

/// Element axes for a member along global x: local x = (1,0,0), y = (0,1,0), z = (0,0,1).
inline std::array<double, 9> axes_x() {
    return {1, 0, 0, 0, 1, 0, 0, 0, 1};
}

/// MOVEX1 for element IEL along global x (the axes of axes_x) with densities D; the error flag.
inline int along_x(Mesh& M, const std::vector<double>& SEC, const double* E, std::int32_t* D, int IEL = 1) {
    const auto T = axes_x();
    int ierr = 0;
    M.movex1(IEL, E, SEC.data(), T.data(), D, ierr);
    return ierr;
}

/// A section record of 25 words, all 0.
inline std::vector<double> record(double KIND) {
    std::vector<double> r(25, 0.0);
    r[0] = KIND;
    return r;
}

} // namespace zerin::testing
