/*
 * Cuts a model down to the part a region selects and carries the loads of the dropped part over to
 * what remains. MKSKP2 judges elements by their centroid, and Pass01 turns passive flags (1 is
 * passive, the reverse of ACTIVE) into keep flags for nodes and elements. Mk_MSN2KN needs those
 * node flags to pair skipped nodes with kept ones. LdCon00 uses the flags and the pairs to move
 * the loads, and Pri_MSN2KN lists the pairs.
 */
#include "model/model_limitation.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "common/element_types.hpp"
#include "common/geometry.hpp"
#include "common/nearest_integer.hpp"
#include "model/element_load_transfer.hpp"
#include "model/loads_to_nodes.hpp"
#include "model/region_tests.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

constexpr int kMaxNodes = 1000; // nodes per element whose centroid the region tests take

} // namespace

// The region tests see one point per element, so an element that straddles the boundary is taken
// whole or not at all. An element without nodes keeps the start value, which for a negative code
// means it becomes passive. A fault returns at once and leaves the entries of later elements
// unset, so ACTIVE may be used only when IERR shows no fault.
void MKSKP2(const double* R, int NEL, const int* MNPC, const int* MPMNPC, const int* MELECC,
            const double* COORD, const double* ECC, int* ACTIVE, int LPU, int& IERR) {
    auto fault = [&] {
        unit_write(LPU, "   Error in *EXTREL*  ");
        IERR = -1;
    };
    const int k = nint_code(R[0]);
    const long kind = k < 0 ? -k : k;
    if (kind < 1 || kind > 5) return fault();
    // The sign picks the start value and the size picks the shape: code 4 starts at 1 and sets
    // elements inside the cylinder to 0, code -4 starts at 0 and sets the same elements to 1.
    const int start = k >= 1 ? 1 : 0;
    std::vector<double> xyz;
    for (int e = 1; e <= NEL; ++e) {
        ACTIVE[e - 1] = start;
        const int n = MPMNPC[e] - MPMNPC[e - 1];
        if (n > kMaxNodes) return fault();
        if (n < 1) continue; // no centroid: never inside
        xyz.assign(3 * static_cast<std::size_t>(n), 0.0);
        int ierr = 0;
        COOELM(e, xyz.data(), MNPC, MPMNPC, MELECC, COORD, ECC, 9, n, LPU, ierr);
        if (ierr != 0) return fault();
        double c[3] = {0.0, 0.0, 0.0};
        // The centroid is the plain mean of the node points, eccentricities included, with no
        // weighting by length or area. Two points at x = 0 and x = 4 add 0 and 2, giving 2.
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < 3; ++i) c[i] += xyz[3 * j + i] / n;
        bool inside = false;
        switch (kind) {
        case 1:
            inside = RegBox(R, c, 1) == 1;
            break;
        case 2:
            inside = RegSlab(R + 1, R + 4, R + 7, c, R[10], LPU, ierr);
            break;
        case 3:
            // The one kind that ignores the centroid: the record lists element numbers, compared
            // with the internal number e.
            inside = ELMDEF(R, e, LPU, ierr) == 1;
            break;
        case 4:
            inside = RegCyl(c, R + 1, R + 4, R[7], R[8]);
            break;
        default:
            inside = RegSector(R, c);
            break;
        }
        if (ierr != 0) return fault();
        if (inside) ACTIVE[e - 1] = 1 - start;
    }
}

// Sums the passive flags of the elements at each node and compares the sum with their count, so
// MELPAS must hold only 0 and 1. The first MNELNP(n) slots of a node's column in MELNP must be
// filled, as MKELNP leaves them.
void Pass01(const int* MELNP, const int* MNELNP, int MXELNP, int NEL, int NNP, const int* MELPAS, int* MNKEEP,
            int* KEEPEL, int& NSKIP) {
    NSKIP = 0;
    for (int n = 1; n <= NNP; ++n) {
        const int c = MNELNP[n - 1];
        int passive = 0;
        for (int j = 1; j <= c; ++j)
            passive += MELPAS[MELNP[static_cast<long>(MXELNP) * (n - 1) + j - 1] - 1];
        // With 3 elements of which 2 are passive the node is kept, since the active one still
        // needs it. A node without elements gives 0 == 0 and is skipped.
        MNKEEP[n - 1] = passive == c ? 0 : 1;
        if (MNKEEP[n - 1] == 0) ++NSKIP;
    }
    for (int e = 0; e < NEL; ++e) KEEPEL[e] = MELPAS[e] == 1 ? 0 : 1;
}

// New pairs go behind those already counted in NPAIR, so the caller sets NPAIR to 0 for a fresh
// table and gives PAIRS room for every skipped node. On a fault the pairs found so far stay in the
// table and in the count.
void Mk_MSN2KN(const int* MPGNOD, const int* MMGNOD, const double* TCOORD, int NNP, const int* MNKEEP,
               int& NPAIR, int* PAIRS, int NGROUP, int LPU, int& IERR) {
    for (int k = 1; k <= NNP; ++k) {
        if (MNKEEP[k - 1] == 1) continue;
        const double* p = TCOORD + 3 * (k - 1);
        // -- the nearest kept node of the groups holding k, in group order --
        int first = 0, best = 0;
        double dmin = 1.0000000409184788e35;
        // FNDGRP returns the first group from the given number on that holds k, so restarting at g
        // + 1 visits each such group once. After the last group the range is empty and the 0 it
        // returns ends the loop.
        for (int g = FNDGRP(k, MPGNOD, MMGNOD, 1, NGROUP); g != 0;
             g = FNDGRP(k, MPGNOD, MMGNOD, g + 1, NGROUP)) {
            if (first == 0) first = g;
            for (int q = MPGNOD[g - 1]; q < MPGNOD[g]; ++q) {
                const int m = MMGNOD[q - 1];
                if (m < 1 || m > NNP || MNKEEP[m - 1] == 0) continue;
                const double d = DISTPP(p, TCOORD + 3 * (m - 1));
                // The strict comparison keeps the first node found when two lie equally near, so
                // the result depends on group and list order.
                if (d < dmin) {
                    dmin = d;
                    best = m;
                }
            }
        }
        // -- otherwise the nearest kept node of all --
        if (best == 0) {
            if (first != 0) {
                unit_write(6, "Warning ");
                unit_write(6, "No Kept nodes found for group" + ed::I(first, 3));
                unit_write(6, "Starts Search among all nodes");
            }
            best = NEARND(p, TCOORD, NNP, MNKEEP);
        }
        if (best == 0) {
            unit_write(LPU, "*** ERROR IN Mk_MSN2KN ***");
            IERR = -1;
            return;
        }
        // Pairs are packed from 0: with NPAIR = 3 the skipped node goes to PAIRS[6] and its kept
        // node to PAIRS[7].
        PAIRS[2 * NPAIR] = k;
        PAIRS[2 * NPAIR + 1] = best;
        ++NPAIR;
    }
}

// The order matters: element loads are first brought to the elements' own nodes, which may
// themselves be skipped, and the last step then moves them on with the other nodal loads. Moving
// nodal loads first would leave those shares on skipped nodes. A fault in one step bars the later
// ones, but loads already moved are not put back.
void LdCon00(int NLDCS, double* NLOAD, double* ELOAD, const int* MLOTYP, const int* MNPC, const int* MPMNPC,
             const int* MELTYP, const int* MELECC, const double* COORD, const double* ECC, int NNP, int NEL,
             const int* MNKEEP, const int* KEEPEL, int* IFLAG, int& NPAIR, int* PAIRS, int LPU, int& IERR) {
    int ierr = 0;
    // -- line loads of skipped beams --
    int nbeam = 0;
    for (int e = 0; e < NEL; ++e) {
        IFLAG[e] = MELTYP[e] == kBeamType && KEEPEL[e] == 0 ? 1 : 0;
        nbeam += IFLAG[e];
    }
    if (nbeam > 0)
        LDTNOD_2(NEL, NNP, NLDCS, nbeam, MELECC, IFLAG, MELTYP, MNPC, MPMNPC, COORD, ECC, ELOAD, NLOAD, 0,
                 LPU, ierr);
    // -- surface loads of skipped plates and shells --
    if (ierr == 0) {
        int nplate = 0;
        for (int e = 0; e < NEL; ++e) {
            const int t = MELTYP[e];
            // IFLAG is filled afresh here, so the beam flags of the first step are lost. The mark
            // is 9 in this step, not 1, and nplate counts marked elements instead of adding up the
            // marks.
            IFLAG[e] =
                (t == kPlateType || t == kQuadShellType || t == kTriShellType) && KEEPEL[e] == 0 ? 9 : 0;
            nplate += IFLAG[e] != 0;
        }
        if (nplate > 0)
            LDCON1(NLDCS, NLOAD, ELOAD, MNPC, MPMNPC, MELECC, IFLAG, COORD, ECC, NNP, NEL, MLOTYP, LPU, ierr);
    }
    // -- nodal loads of skipped nodes --
    if (ierr == 0) LdCon2(NLDCS, NLOAD, COORD, NNP, MNKEEP, NPAIR, PAIRS, NPAIR != 0 ? 1 : 0, LPU, ierr);
    if (ierr != 0) {
        unit_write(LPU, "*** ERROR IN LdCon00 ***");
        IERR = -1;
    }
}

// PAIRS holds internal numbers counted from 1, hence the - 1 when looking up the external number
// in MNPEX. With no pairs only the frame and a count of 0 are printed.
void Pri_MSN2KN(int NPAIR, const int* PAIRS, const int* MNPEX, int LUN) {
    const std::string pad(20, ' ');
    unit_write(LUN, "");
    unit_write(LUN, "");
    unit_write(LUN, pad + " ---------------------------------------");
    unit_write(LUN, pad + " Number of Skipped Nodes : " + ed::I(NPAIR, 10));
    unit_write(LUN, pad + " ");
    unit_write(LUN, pad + "   Load on       is transferred to ");
    unit_write(LUN, pad + "   Node          Node           ");
    for (int k = 0; k < NPAIR; ++k)
        unit_write(LUN, pad + ed::I(MNPEX[PAIRS[2 * k] - 1], 10) + ed::X(6) +
                            ed::I(MNPEX[PAIRS[2 * k + 1] - 1], 10));
    unit_write(LUN, pad + " =======================================");
    unit_write(LUN, "");
    unit_write(LUN, "");
    unit_write(LUN, "");
}

} // namespace zerin
