// Node loads of a pressure field read from files (load type 6): the pressure vectors of the surface
// points nearest to a shell element's nodes, interpolated in time, times each node's share of the
// element's area. The element's mean pressure of the last calculation is kept in its WALOTO words, so
// that the loads come back as increments.
#pragma once

#include <cstdint>

namespace zerin {

/// Pressure loads of element IEL at TIME from the type-6 record R: increments into DLOAD(6, NNP),
/// totals into TLOAD(6, NNP). A record of another type or a failing LOAD06A: "*** ERROR IN LOAD06 ***".
void LOAD06(double TIME,                // in    the instant
            const double* R,            // in    the type-6 wave record (its work array is written)
            double* DLOAD,              // inout node load increments, 6 per node
            double* TLOAD,              // inout node load totals of the call, 6 per node
            int IEL,                    // in    element, 1-based
            const double* XN,           // in    coordinates of its nodes, 3 per node
            const std::int32_t* MNPC,   // in    connectivity
            const std::int32_t* MPMNPC, // in    first entry of each element in MNPC (NEL + 1)
            double* WALOTO,             // inout 6 words per element: the mean pressure in words 1..3
            int LTO,                    // in    listing unit
            int& IERR);                 // inout error counter
/// LOAD06 on the type-6 work array IA2/A2. An element of other than 3 or 4 nodes or whose first
/// three corners span no plane: "*** ERROR IN LOAD06A ***".
void LOAD06A(std::int32_t* IA2, double* A2, int IEL, const double* XN, double TIME, double* DLOAD,
             double* TLOAD, double* WALOTO, const std::int32_t* MNPC, const std::int32_t* MPMNPC, int LTO,
             int& IERR);
/// P(3, N): the pressure vector at TIME of the surface point nearest to each of the N points XN(3, N);
/// zero before the first and after the last stored time.
void LOAD06B(const double* TCOORD, double TIME, const double* TIMS, const double* PRESS, int NSTEP, int NSNP,
             const double* XN, int N, double* P);

} // namespace zerin
