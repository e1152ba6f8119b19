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
/// The prescribed values of the model and where they go.
struct PrescribedValues {
    const int* MPMPPD = nullptr;    // first MPPRDI entry of each load case
    const int* MPPRDI = nullptr;    // entries of the prescribed values
    const double* PREDIS = nullptr; // per entry: node, nine-digit code, values
    const int* MADOF = nullptr;     // first dof of each node
    const int* MPMPWL = nullptr;    // first wave-and-current record of each load case
    const int* MPWALO = nullptr;    // the records' positions in WALOPR
    const double* WALOPR = nullptr; // the wave and current records
    const int* MPDOFS = nullptr;    // the prescribed dofs, in the order of V
    int NPDOF = 0;                  // prescribed dofs
    int NNOD = 0;                   // nodes
    const double* TCOORD = nullptr; // 3 per node
};

/// Adds the prescribed values of load case L of P, times F, into V (ordered like P.MPDOFS, added to)
/// for the step from T1 to T2: MODE 1 the total (elevation at T2), else the increment (T1 to T2).
/// IDOF and VAL are work as long as the load case's prescribed values. IERR is decremented on failure
/// (V keeps the additions made before).
void PDi000(double T1, double T2, int L, double F, const PrescribedValues& P, double* V, int* IDOF,
            double* VAL, int MODE, int LPU, int& IERR);
/// Copies V (ordered like MPDOFS) into the constant terms TTCC (IOPT 1) or back (IOPT -1).
void PDICEQ(double* V, double* TTCC, int NCEQ, int NPDOF, const int* MPMCEQ, const int* MMCEQ,
            const int* MPDOFS,
            int IOPT, // in  1 V -> TTCC, -1 TTCC -> V
            int LPU,
            int& IERR); // out -1 for another option

} // namespace zerin
