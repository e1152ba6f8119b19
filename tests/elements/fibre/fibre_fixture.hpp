// A straight two-node element along global x for the fibre beam tests: its history record laid out
// by hand (stations, section points, end points, axes) and the nodal displacements and rotations the
// kind routines read.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "elements/fibre/beam_record.hpp"
#include "elements/fibre/corotated_beam.hpp"
#include "elements/fibre/section_points.hpp"
#include "support/vector_views.hpp"

namespace zerin::testing {

struct FibreBar {
    double L = 2.0;
    std::vector<double> h;
    std::array<double, 14> pmat{2.1e11, 0.3, 3.55e8, 0, 1.2e-5, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    std::array<int, 4> matdep{};
    std::array<double, 1> tmpdep{};
    std::array<double, 12> u{};     // two nodes, 6 each
    std::array<double, 18> tnrot{}; // two nodes, 9 each
    std::array<double, 3> tempt{};  // below 20 degrees: no reduction
    std::array<double, 3> tempi{};
    std::array<int, 2> mnpc{1, 2};
    std::array<int, 2> mpmnpc{1, 3};

    /// Record of NIS stations over the NIP points PTS with NCOMP words per point; torsion constant IT.
    FibreBar(int NIS, const std::vector<double>& PTS, int NCOMP, double IT, double LEN = 2.0) : L(LEN) {
        const int nip = static_cast<int>(PTS.size() / 3);
        h.assign(beam_record_length(NIS, nip, NCOMP), 0.0);
        beam_record_layout(h.data(), NIS, nip, NCOMP);
        h[0] = -h[0];
        BeamRecord r{h.data()};
        double a = 0;
        for (int p = 0; p < nip; ++p) a += PTS[3 * p + 2];
        r.w(14) = L;
        r.w(15) = a;
        r.w(16) = IT;
        r.w(20) = L;
        for (int i = 0; i < 3; ++i) r.w(29 + 4 * i) = 1.0;
        int n = NIS, e = 0;
        BINPOL(0, 17, n, r.stations(), e);
        std::copy(PTS.begin(), PTS.end(), r.points());
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 3; ++i) tnrot[9 * k + 4 * i] = 1.0;
    }
    BeamRecord rec() { return BeamRecord{h.data()}; }
    FibreElement element(int MTYP) {
        FibreElement E;
        E.IEL = 1;
        E.MAT = FibreMaterial{MTYP, pmat.data(), 1, matdep.data(), tmpdep.data()};
        E.MNPC = view_of(mnpc);
        E.MPMNPC = view_of(mpmnpc);
        E.U = view_of(u);
        E.TNROT = view_of(tnrot);
        E.TEMPT = tempt.data();
        E.TEMPI = tempi.data();
        return E;
    }
    /// Node K (1 or 2) turned by ANGLE about the global axis AXIS (0 x, 1 y, 2 z): the node's axes as rows.
    void turn(int K, int AXIS, double ANGLE) {
        double* t = tnrot.data() + 9 * (K - 1);
        const int i = (AXIS + 1) % 3, j = (AXIS + 2) % 3;
        const double c = std::cos(ANGLE), s = std::sin(ANGLE);
        std::fill(t, t + 9, 0.0);
        t[4 * AXIS] = 1.0;
        // Rotation R by columns: R(i,i) = c, R(j,i) = s, R(i,j) = -s, R(j,j) = c; the node matrix is R'.
        t[i + 3 * i] = c;
        t[j + 3 * j] = c;
        t[i + 3 * j] = s;
        t[j + 3 * i] = -s;
    }
};

/// The classic elastic beam stiffness in element axes (12 x 12 by columns).
inline std::array<double, 144> elastic_beam(double EA, double EIy, double EIz, double GIt, double L) {
    std::array<double, 144> k{};
    auto set = [&](int i, int j, double v) { k[(i - 1) + 12 * (j - 1)] = k[(j - 1) + 12 * (i - 1)] = v; };
    set(1, 1, EA / L), set(7, 7, EA / L), set(1, 7, -EA / L);
    set(4, 4, GIt / L), set(10, 10, GIt / L), set(4, 10, -GIt / L);
    const double z3 = EIz / (L * L * L), y3 = EIy / (L * L * L);
    // x-y plane: v, theta z (dofs 2, 6, 8, 12)
    set(2, 2, 12 * z3), set(8, 8, 12 * z3), set(2, 8, -12 * z3);
    set(2, 6, 6 * L * z3), set(2, 12, 6 * L * z3), set(8, 6, -6 * L * z3), set(8, 12, -6 * L * z3);
    set(6, 6, 4 * L * L * z3), set(12, 12, 4 * L * L * z3), set(6, 12, 2 * L * L * z3);
    // x-z plane: w, theta y (dofs 3, 5, 9, 11) with theta y = -dw/dx
    set(3, 3, 12 * y3), set(9, 9, 12 * y3), set(3, 9, -12 * y3);
    set(3, 5, -6 * L * y3), set(3, 11, -6 * L * y3), set(9, 5, 6 * L * y3), set(9, 11, 6 * L * y3);
    set(5, 5, 4 * L * L * y3), set(11, 11, 4 * L * L * y3), set(5, 11, 2 * L * L * y3);
    return k;
}

} // namespace zerin::testing
