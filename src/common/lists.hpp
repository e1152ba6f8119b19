// Integer lists with position arrays, signed orderings, identifiers, digit codes and point curves.
// A position array MP of n items has n+1 words; item i is LIST(MP(i)) .. LIST(MP(i+1)-1).
// All positions and indices are 1-based; arrays are passed by their first item.
#pragma once

#include <cstdint>

#include "platform/views.hpp"

namespace zerin {

/// Number of entries of item I: MP(I+1) - MP(I).
int LENPTR(int I, const int* MP);
/// LENPTR over a view of the position array, which must hold items I and I+1.
inline int LENPTR(int I, Ref1<const int> MP) {
    return MP(I + 1) - MP(I);
}
/// LIST(MP(I)+J-1); 0 when I or J is 0.
int PTRVAL(int I, int J, const int* MP, const int* LIST);
/// Position within item I of the first entry equal to IVAL; 0 when absent, I <= 0 or IVAL <= 0.
int LOCPTR(int I, int IVAL, const int* LIST, const int* MP);
/// IPR := IBASE + MP(I) - 1 (double view) and IPI := 2*IPR - 1 (the same place in the integer view).
void VRKPOS(int I, const int* MP, int IBASE, int& IPI, int& IPR);
/// Copies the NV values of each node of item I from the nodal array VN into W, node after node.
void NODVAL(int I, const int* LIST, const int* MP, const double* VN, double* W, int NV, int LPU, int& IERR);
/// Position of the first entry equal to IVAL; 0 when absent.
int LOCINT(int IVAL, const int* LIST, int N);
/// LOCINT over a view, which must hold the N entries searched.
inline int LOCINT(int IVAL, Ref1<const int> LIST, int N) {
    return LOCINT(IVAL, view_head(LIST, N), N);
}
/// Number of entries smaller than IVAL (IVAL = 0: the negative entries).
int ICNTLT(int IVAL, const int* LIST, int N);
/// ICNTLT over a view, which must hold the N entries counted.
inline int ICNTLT(int IVAL, Ref1<const int> LIST, int N) {
    return ICNTLT(IVAL, view_head(LIST, N), N);
}
/// Number of entries equal to IVAL.
int NumOccur(int IVAL, const int* LIST, int N);
/// B(1..NB) := distinct values of A(1..NA) in order of first appearance.
void UNQLST(const int* A, int NA, int* B, int& NB);
/// IORD := positions of LIST in the signed ordering (positives ascending, then -1, -2, ...).
void SGNORD(int N, int& NNEG, const int* LIST, int* IORD, int LPU, int& IERR);
/// SGNORD over views, which must hold the N entries.
inline void SGNORD(int N, int& NNEG, Ref1<const int> LIST, Ref1<int> IORD, int LPU, int& IERR) {
    SGNORD(N, NNEG, view_head(LIST, N), view_head(IORD, N), LPU, IERR);
}
/// Position of the K-th element of the signed ordering of LIST; 0 when there is none.
int KTHPOS(const int* LIST, int N, int K);
/// NLEGAL >= 0: check that every identifier occurs NLEGAL times; -1: renumber repeated identifiers
/// (a repeat with no free 32-bit identifier left above the largest is an error, IERR decremented).
void NUMOCC(int* IDS, int N, int NLEGAL, int LPU, int& IERR);
/// The base b of new identifiers b+1, b+2, ...: a power of ten above IVAL, or IVAL itself with MAXD digits.
int IDBASE(int IVAL, int MAXD, int MIND);
/// MODE 1: INUM := digits -> number; MODE 2: IDIG(1..NDIG) := decimal digits of INUM.
/// NDIG outside 1..10 is corrected (to 6 or 10) and written back.
void DIGINT(int* IDIG, int& INUM, int MODE, int& NDIG);
/// LIST(1..N) := the non-zero digits of the six-digit code ICODE, most significant first.
void DOFDEC(int ICODE, int& N, int* LIST, int LPU, int& IERR);
/// IDX(1..min(N,M)) := indices of V(1..N) by increasing (MODE -1) or decreasing (MODE 1) value;
/// equal values by index, NaN last; IDX(min(N,M)+1..M) := 0.
void ORDIDX(const double* V, int* IDX, int N, int M, int MODE);
/// Reverses the order of the N columns of A(M,N) in place through W (M*N doubles).
void REVCOL(double* A, double* W, int M, int N);
/// Smallest selected dimension of N cross-section records of NW doubles each (never below 1e-10).
double MINPRP(const int* ITYP, const double* PROP, int N, int NW);
/// Piecewise-linear interpolation in a point curve of N pairs; -9.99e30 when N < 2.
double CRVINT(double X, const double* CURVE, int N);
/// Largest x of a curve record (count in word 8, pairs from word 9); never below 0.
double CRVMAX(const double* REC);
/// IOUT := 1 when step ISTEP is an output step, else 0.
void OUTSTP(int NSTEP, int& IOUT, int ISTEP, int ICODE, int JCODE, int IFORCE, int KCODE);

/// The slot of the ring MSWAP(1..NMOVAVG) for the next snapshot: the first unused entry, or, when
/// every slot is used, the oldest one, moved to the end of the ring.
void Slot_Avg00(int* MSWAP,  // inout used slots, oldest first (0 = unused)
                int NMOVAVG, // in    number of slots
                int& ISLOT); // out   slot of the next snapshot, 1-based

/// Row K (1-based) of a table of rows of W items stored one row after the other.
template <class T> T* table_row(T* TABLE, int W, int K) {
    return TABLE + static_cast<std::int64_t>(W) * (K - 1);
}
/// Row K of a table held in a view: the address of its first item, the whole row checked to lie in
/// the view.
template <class T> T* table_row(const Ref1<T>& TABLE, int W, int K) {
    const std::int64_t first = static_cast<std::int64_t>(W) * (K - 1) + 1;
    return W < 1 ? TABLE.at(first) : view_span(TABLE, first, W);
}

} // namespace zerin
