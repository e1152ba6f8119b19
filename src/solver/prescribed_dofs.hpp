// Prescribed dofs in the solution: the prescribed values of a load case gathered into a vector
// ordered like MPDOFS (PDi000, GTPDOF), and copied into or out of the constant terms of the
// constraint equations (PDICEQ). A vertical prescribed translation of a load case with wave or
// current records follows the sea surface. MPDOFS holds the prescribed global dofs, ascending.
#pragma once

namespace zerin {

/// Item whose range of the pointer map MP(1..N+1) holds IPOS; 0 when IPOS < 1 or no item holds it.
int GTPITM(int IPOS, const int* MP, int N);
/// Local index IPOS - MP(item) + 1 of IPOS within its item; 0 when no item holds it.
int GTPLOC(int IPOS, const int* MP, int N);
/// Dofs and values of NENT prescribed-displacement entries (PREDIS nodes assumed valid, 1..NNOD).
void GTPDOF(int NENT,
            const int* MPPRDI,    // in  the load case's part of MPPRDI: NENT+1 words
            const double* PREDIS, // in  per entry: node, nine-digit code, values
            const int* MADOF,
            int& NCOUNT, // out dofs gathered
            int* IDOF,   // out global dof numbers
            double* VAL, // out their values
            int LPU,
            int& IERR); // out -1 when an entry's flagged dofs and values differ in number
/// Adds the prescribed values of load case L, times F, into V at the places of their dofs in MPDOFS.
void PDi000(double T1, double T2, // in  times of the step's start and end
            int L,                // in  load case
            double F,             // in  factor
            const int* MPMPPD, const int* MPPRDI, const double* PREDIS, const int* MADOF, const int* MPMPWL,
            const int* MPWALO, const double* WALOPR,
            int IDUM, // in  not read
            const int* MPDOFS,
            double* V, // inout ordered like MPDOFS (added to)
            int NPDOF, int NNOD,
            const double* TCOORD, // in  3 per node
            int* IDOF,            // ws  as long as the load case's prescribed values
            double* VAL,          // ws  likewise
            int MODE,             // in  1 total (elevation at T2), else increment (T1 to T2)
            int LPU,
            int& IERR); // inout decremented on failure (V keeps the additions made before)
/// Copies V (ordered like MPDOFS) into the constant terms TTCC (IOPT 1) or back (IOPT -1).
void PDICEQ(double* V, double* TTCC, int NCEQ, int NPDOF, const int* MPMCEQ, const int* MMCEQ,
            const int* MPDOFS,
            int IOPT, // in  1 V -> TTCC, -1 TTCC -> V
            int LPU,
            int& IERR); // out -1 for another option

} // namespace zerin
