// Ship-impact contact: while the surfaces of a definition's master and slave sets interpenetrate,
// penalty forces push them apart. Called once per sub-step of the environmental load combination;
// the load vector receives the change of the contact forces since the previous call. One impact
// record per element that takes part in a contact (MSIREC: the element, negative while the contact
// lasts; TSIREC, MXSIRCPR words each: start, end, impulse, peak depth, penetration rate, crossing
// angle, pair, approach velocity, and the values the rate came from), logged as events at the end
// of the load steps.
#pragma once

#include <cstdint>

namespace zerin {

inline constexpr int kSiMaxHitElems = 20000; // hit-element list of one call, over all definitions

/// The change of the ship-impact contact forces onto F (6 per node), records and contact state
/// (IPENTR, PentrMax) updated. A failure: "*** ERROR IN Load_SI ***", IERR decremented.
void Load_SI(std::int32_t* IW, double* RW, double* F, double DT, int LPU, int& IERR);

/// Impact records of the hit-list entries LIST(1..N) (element, force entry of 6 words in ENTRY);
/// PAIRS(1..NPAIR) of 3 words (master, slave, angle code in millionths of a degree).
void SI_Add_Impulse(int N, const int* LIST, const double* ENTRY, int* MSIREC, double* TSIREC, int& NSIREC,
                    int MXSIREC, int MXSIRCPR, int NPAIR, const int* PAIRS, double DT, double TIME, int LPU,
                    int& IERR);
/// Ends the records that existed before the call (NOLD) and whose element is not in LIST(1..N).
void SI_Term_Impact(int N, const int* LIST, int NOLD, int* MSIREC, double* TSIREC, int MXSIRCPR, double TIME);
/// F += current forces - previous forces, node by node; the current list is then copied over the
/// previous one.
void SI_Load_Incr(const int* NCUR, int NC, const double* FCUR, int* NPRE, int& NP, double* FPRE, double* F);
/// Approach velocity of the pair: (Va - Vb) . n at the point of element 1 (X1: its two nodes, V1:
/// their translational velocities) nearest to element 2 (X2, V2) with its projection on element 2;
/// positive when element 1 moves towards element 2; 0 when no point projects onto element 2.
double SI_Rel_Vel(const double* X1, const double* V1, const double* X2, const double* V2);

/// Appends the step's impact events: a record under way whose start time is TIME (type 15
/// "Impct"), an ended record whose end time is TIME (type 16 "Dtach"), relative tolerance 1e-6.
void Si_Log_Event(const int* MSIREC, const double* TSIREC, int NSIREC, int MXSIREC, int& NEVENT, int* MEVENT,
                  int MAXEV, const int* MELEX, double TIME, int MXSIRCPR, int LPU, int& IERR);

} // namespace zerin
