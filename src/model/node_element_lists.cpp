/*
 * Inverts the element node lists into lists of elements per node, and marks degrees of freedom at
 * the wall nodes of shell joints. Both routines walk the same layout: the nodes of element e stand
 * in MNPC from position MPMNPC(e) up to just before MPMNPC(e+1), counted from 1. They share no
 * state and can be called in either order.
 */
#include "model/node_element_lists.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

// Elements are taken in rising order, which is what sorts each node's list. An element that names
// a node twice is entered twice and uses two slots. After a connectivity error the lists are only
// partly filled.
void MKELNP(const std::int32_t* MNPC, const std::int32_t* MPMNPC, int NEL, int NNP, int MXELNP,
            std::int32_t* MNELNP, std::int32_t* MELNP, const std::int32_t* MELEX, const std::int32_t* MNPEX,
            int LPU, int& IERR) {
    const int lpu = std::abs(LPU);
    std::fill(MNELNP, MNELNP + NNP, 0);
    std::fill(MELNP, MELNP + static_cast<std::int64_t>(MXELNP) * NNP, 0);
    for (int e = 1; e <= NEL; ++e) {
        for (int p = MPMNPC[e - 1]; p < MPMNPC[e]; ++p) {
            const int n = MNPC[p - 1];
            if (n < 1 || n > NNP) {
                unit_write(lpu, "");
                unit_write(lpu, "  *** ERROR IN MKELNP ***");
                unit_write(lpu, "   Element " + ed::I(MELEX[e - 1], 10) +
                                    " connected to illegal node: " + ed::I(n, 10));
                IERR = -1;
                return;
            }
            // The count is raised before the limit test, and the test comes before the store, so a
            // full column never spills into the next node's slots.
            const int c = ++MNELNP[n - 1];
            if (c > MXELNP) {
                unit_write(lpu, "");
                unit_write(lpu, "  *** ERROR IN MKELNP ***");
                unit_write(lpu, "   Number of elements pr. node exceeds limit  ");
                unit_write(lpu, "   Limit                      " + ed::I(MXELNP, 10));
                unit_write(lpu, "   Calculated number of elem. " + ed::I(c, 10));
                unit_write(lpu, "   Node causing the error     " + ed::I(MNPEX[n - 1], 10));
                IERR = -1;
                return;
            }
            // With MXELNP = 10, the second element of node 3 goes to index 10 * 2 + 2 - 1 = 21.
            MELNP[static_cast<std::int64_t>(MXELNP) * (n - 1) + c - 1] = e;
        }
    }
    if (LPU < 1) return;
    for (int n = 1; n <= NNP; ++n) {
        if (MNELNP[n - 1] != 0) continue;
        unit_write(LPU, "   No elements connected to node: " + ed::I(MNPEX[n - 1], 10));
        // Nodes without elements do not stop the loop: three of them lower IERR by 3, so the value
        // tells how many there are.
        IERR -= 1;
    }
}

// The first block of ISHELL gives the internal element number and the third the count of wall
// nodes. Joints before a faulty one are already marked when it returns.
void UPMSC(const std::int32_t* ISHELL, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
           std::int32_t* MSC, int NSHELL, int LPU, int& IERR) {
    static const int marks[6] = {0, 0, 1, 1, 1, 0};
    for (int s = 0; s < NSHELL; ++s) {
        const int e = ISHELL[s];
        const int nenod = ISHELL[2 * NSHELL + s];
        const int itest = MPMNPC[e] - MPMNPC[e - 1];
        // The connectivity holds one node more than the wall nodes, and it stands first: 8 wall
        // nodes need 9 entries. Starting j at 1 below steps over it.
        if (itest != nenod + 1) {
            unit_write(LPU, "");
            unit_write(LPU, "  *** ERROR IN UPMSC ***");
            unit_write(LPU, "CALCULATED NENOD AND NENOD FROM MPMNPC NOT EQUAL:");
            unit_write(LPU, "ITEST  = " + ed::I(itest, 5));
            unit_write(LPU, "NENOD  = " + ed::I(nenod, 5));
            IERR = -1;
            return;
        }
        for (int j = 1; j <= nenod; ++j) {
            const int node = MNPC[MPMNPC[e - 1] - 1 + j];
            std::copy(marks, marks + 6, MSC + 6 * (node - 1));
        }
    }
}

} // namespace zerin
