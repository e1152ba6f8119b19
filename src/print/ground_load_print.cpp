/*
 * Prints the loads sent to ground and the global load sums. One loop over the load cases first
 * fills arrays local to print_ground_loads with ground loads, nodal sums, beam sums and their
 * centres. The tables are printed only after that loop, so a failing load case ends the page
 * before any heading is out. The nodal and the beam sums both leave their centre to centre_of, and
 * the combined sum comes from passing the two totals through SumNodLoad again as two loaded
 * points.
 */
#include "print/ground_load_print.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "common/element_types.hpp"
#include "common/geometry.hpp"
#include "model/loads_to_nodes.hpp"
#include "platform/edit.hpp"
#include "print/echo_lines.hpp"

namespace zerin {
namespace {

using namespace echo;

constexpr double kSmall = 1e-30; // below this the vertical load has no centre

// CENTRE := sum(X * FZ) / sum(FZ) over the items, 0 when the sum is too small.
void centre_of(const std::vector<double>& X, const std::vector<double>& FZ, double* CENTRE) {
    // X must hold three values for each entry of FZ. Loads of -10 at x = 0 and -30 at x = 4 give c
    // = -120 and fz = -40, so the centre is x = 3. Loads of +5 and -5 cancel and give 0 instead of
    // a division by zero.
    double fz = 0.0, c[3] = {0.0, 0.0, 0.0};
    for (std::size_t i = 0; i < FZ.size(); ++i) {
        fz += FZ[i];
        for (int d = 0; d < 3; ++d) c[d] += X[3 * i + d] * FZ[i];
    }
    // + 0.0: a coordinate of 0 under a downward load is 0, not -0
    for (int d = 0; d < 3; ++d) CENTRE[d] = std::fabs(fz) < kSmall ? 0.0 : c[d] / fz + 0.0;
}

// One table of global sums: FSUM holds 3 sums per load case, CENTRE 3 coordinates per load case.
void sum_table(int LPU, const char* WHAT, int NLDCS, const std::vector<double>& FSUM,
               const std::vector<double>& CENTRE) {
    heading(LPU, 2, std::string("--------     G L O B A L   L O A D   S U M :") + WHAT,
            {std::string("     LDCS        X-for      Y-for      Z-for") +
                 "        COGx       COGy       COGz     ",
             ed::X(47) + "(Based on Z_Force Component only)"});
    for (int c = 1; c <= NLDCS; ++c) {
        const double* f = &FSUM[3 * (c - 1)];
        // The three centre columns are left off when the test below fails. Fz = -100 with Fx = 5
        // and Fy = 4 passes (100 > 90), while Fx = 6 and Fy = 4 does not (100 is not above 100).
        std::string row = ed::X(1) + ed::I(c, 8) + ed::X(4) + echo::e1p(f[0], 11, 3) +
                          echo::e1p(f[1], 11, 3) + echo::e1p(f[2], 11, 3);
        // a centre only for a load that is mainly vertical
        if (std::fabs(f[2]) > 1e-6 && std::fabs(f[2]) > 10.0 * (std::fabs(f[0]) + std::fabs(f[1])))
            for (int d = 0; d < 3; ++d) row += ed::F(CENTRE[3 * (c - 1) + d], 11, 3);
        put(LPU, row);
    }
}

} // namespace

void SumNodLoad(int N, const double* LOAD, const double* COORD, double* CENTRE, double* SUMS) {
    // N of zero or less gives empty lists, and both the sums and the centre then come out as 0.
    std::vector<double> x(COORD, COORD + 3 * static_cast<std::size_t>(N > 0 ? N : 0)), fz;
    for (int d = 0; d < 3; ++d) SUMS[d] = 0.0;
    for (int i = 0; i < N; ++i) {
        for (int d = 0; d < 3; ++d) SUMS[d] += LOAD[6 * i + d];
        // Only the z force weighs the centre; words 3 to 5 of an item enter neither the sums nor
        // the centre.
        fz.push_back(LOAD[6 * i + 2]);
    }
    centre_of(x, fz, CENTRE);
}

void SumElmLoad(int NEL, int /*NNP*/, const double* DLOAD, const std::int32_t* MELTYP,
                const std::int32_t* MPMNPC, const std::int32_t* MNPC, const double* TCOORD, const double* ECC,
                const std::int32_t* MELECC, double* CENTRE, double* SUMS, int LPU, int& IERR) {
    // Both lists grow only for beams, which keeps three coordinates in mid for each load in fz, as
    // centre_of expects.
    std::vector<double> mid, fz;
    for (int d = 0; d < 3; ++d) SUMS[d] = 0.0;
    for (int e = 1; e <= NEL; ++e) {
        if (MELTYP[e - 1] != kBeamType) continue;
        double xyz[6];
        const int e0 = IERR;
        COOELM(e, xyz, MNPC, MPMNPC, MELECC, TCOORD, ECC, 9, 2, LPU, IERR);
        // A failure shows as a change of IERR, so a count brought in by the caller does not stop
        // the sum. CENTRE is then not written and SUMS is partial, so the caller must not use
        // either.
        if (IERR != e0) return;
        const double L = DISTPP(xyz, xyz + 3);
        const double* q = DLOAD + 6 * (e - 1);
        // Words 0 to 2 are the intensity at end 1 and words 3 to 5 at end 2. With L = 4 and
        // intensities 1 and 3 the total is 4 * (1 + 3) / 2 = 8.
        for (int d = 0; d < 3; ++d) SUMS[d] += L * (q[d] + q[d + 3]) / 2.0;
        for (int d = 0; d < 3; ++d) mid.push_back((xyz[d] + xyz[d + 3]) / 2.0);
        fz.push_back(L * (q[2] + q[5]) / 2.0);
    }
    centre_of(mid, fz, CENTRE);
}

void print_ground_loads(const EchoModel& m, std::int32_t* MSCRA, int LPU, int& IERR) {
    const int nc = m.NLDCS;
    std::vector<double> ground(6 * static_cast<std::size_t>(nc), 0.0), nsum(3 * nc, 0.0), ncen(3 * nc, 0.0),
        esum(3 * nc, 0.0), ecen(3 * nc, 0.0), bsum(3 * nc, 0.0), bcen(3 * nc, 0.0);
    // Cleared once for all load cases: a node stays flagged if even one of them sends load to
    // ground.
    for (int n = 0; n < m.NNP; ++n) MSCRA[n] = 0;
    double total = 0.0;
    for (int c = 1; c <= nc; ++c) {
        // Block 0 is passed over, so load case 1 starts NNP * 6 words into the array; DLOADI is
        // stepped the same way with NEL.
        const double* F = m.CLOADI + static_cast<long>(m.NNP) * 6 * c;
        double* g = &ground[6 * (c - 1)];
        for (int n = 1; n <= m.NNP; ++n) {
            int flag = 0;
            ElLo2Nod(m.NBOUN + 6 * (n - 1), flag, F + 6 * (n - 1), g);
            if (flag == 1) MSCRA[n - 1] = 1;
        }
        for (int d = 0; d < 6; ++d) total += std::fabs(g[d]);
        SumNodLoad(m.NNP, F, m.TCOORD, &ncen[3 * (c - 1)], &nsum[3 * (c - 1)]);
        SumElmLoad(m.NEL, m.NNP, m.DLOADI + static_cast<long>(m.NEL) * 6 * c, m.MELTYP, m.MPMNPC, m.MNPC,
                   m.TCOORD, m.ECC, m.MELECC, &ecen[3 * (c - 1)], &esum[3 * (c - 1)], LPU, IERR);
        // The test is against 0, so IERR must be 0 on entry or the page ends within the first load
        // case.
        if (IERR != 0) return;
        // both together: the nodal and the element totals placed at their centres
        double two[12] = {}, at[6];
        // Moment words of both items stay 0. A nodal Fz of -30 at x = 2 and a beam Fz of -10 at x
        // = 6 give the common centre (-60 - 60) / -40 = 3.
        for (int d = 0; d < 3; ++d) {
            two[d] = nsum[3 * (c - 1) + d];
            two[6 + d] = esum[3 * (c - 1) + d];
            at[d] = ncen[3 * (c - 1) + d];
            at[3 + d] = ecen[3 * (c - 1) + d];
        }
        SumNodLoad(2, two, at, &bcen[3 * (c - 1)], &bsum[3 * (c - 1)]);
    }

    // -- loads sent to ground --
    if (total > 1e-6) {
        heading(LPU, 2,
                std::string("--------     N O D A L   L O A D S   S E N T") +
                    "     T O    G R O U N D     -----",
                {std::string("     LDCS        X-for      Y-for      Z-for") +
                 "      X-Mom      Y-Mom      Z-Mom      "});
        for (int c = 1; c <= nc; ++c) {
            const double* g = &ground[6 * (c - 1)];
            double s = 0.0;
            for (int d = 0; d < 6; ++d) s += std::fabs(g[d]);
            // The table may skip load cases, since the limit is applied again to each one.
            if (s <= 1e-6) continue;
            std::string row = ed::X(1) + ed::I(c, 8) + ed::X(4);
            for (int d = 0; d < 6; ++d) row += echo::e1p(g[d], 11, 3);
            put(LPU, row);
        }
        skip(LPU, 1);
        put(LPU, "Following Nodes have load to Ground Applied:");
        std::string row;
        int k = 0;
        for (int n = 1; n <= m.NNP; ++n) {
            if (MSCRA[n - 1] != 1) continue;
            row += ed::I(m.MNPEX[n - 1], 10);
            // Eight numbers fill a line; ten nodes give a line of eight and a rest of two, which
            // is put out after the loop. With sixteen the rest is empty and no blank line follows.
            if (++k % 8 == 0) {
                put(LPU, row);
                row.clear();
            }
        }
        if (!row.empty()) put(LPU, row);
    }

    // -- global sums --
    sum_table(LPU, "     N O D A L   L O A D S  -----", nc, nsum, ncen);
    sum_table(LPU, "     E L E M E N T   L O A D S --", nc, esum, ecen);
    sum_table(LPU, "     B O T H        L O A D S  --", nc, bsum, bcen);
}

} // namespace zerin
