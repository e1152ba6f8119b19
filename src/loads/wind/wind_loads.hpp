// Wind loads of one load case at one instant on the beam members: the section loads of a wind
// model (or of a pre-generated wind field) turned into element line loads and nodal moments, handed
// back as increments against the totals of the previous evaluation, with the base shear and
// overturning moment of the instant.
#pragma once

#include <cstdint>

namespace zerin {

/// Increments FNOD (6 per node) and FELM (6 per element) of the wind records LIST(1..NREC) (positions
/// in WREC, the first word of WILOPR) between TPREV and TIME. IDYN >= 1 in a dynamic step. Errors
/// are listed on LUNIT and decrement IERR.
void Load_Wind(std::int32_t* IW, double* RW, const double* WREC, const int* LIST, int NREC, double* FNOD,
               double* FELM, int NNP, int NEL, double TPREV, double TIME, int IDYN, int LUNIT, int& IERR);
/// Twist UL(12(IEL-1) + 6(K-1) + 4) of end K of element IEL.
double Get_UL4(int IEL, int K, const double* UL);
/// Adds the consistent nodal moments of the distributed moment XM (3 at end 1, 3 at end 2) of
/// element IEL to FNOD.
void WindLo2Nod(int IEL, const int* MNPC, const int* MPMNPC, const double* XM, const double* TCOORD,
                double* FNOD);
/// For 6N values: FNOD := FNOD - TOT, TOT := the old FNOD.
void Tot2Incr(double* FNOD, double* TOT, int N);
/// The six lift and drag sums S of blade IB.
void BladeLoadSum(int IB, const int* MBLADE, const int* MPMBLADE, int NBLADELM, const double* TBLADE,
                  const int* MPTBLADE, const double* TCOORD, const int* MPMNPC, const int* MNPC, double* S,
                  int LUNIT, int& IERR);
/// Wind velocity VW (global) at section point P: the total wind of WREC scaled by HF; at a blade
/// section (B the blade-element number, 0 for a plain member, NWM > 0) with the relaxation memory of
/// TBLADE words 59-61 (weight SYRUP(4)), the tower shadow and the induced velocity added.
void LOA_2100(double TIME,         // in  s
              const double* HF,    // in  3 scale factors
              const double* WREC,  // in  type-21 wind record
              const double* P,     // in  point, global
              const double* TOWER, // in  two points of the tower axis (6 reals)
              double TOWCD,        // in  tower drag coefficient
              double TOWDIA,       // in  tower diameter, m
              double* TBLADE,      // inout blade-element real records
              const int* MPTBLADE, // in  record positions, 1-based
              int B,               // in  blade-element number, 0 for a plain member
              int NWM,             // in  turbine word (>= 1 with a turbine)
              const double* SYRUP, // in  4 relaxation factors
              double* VW,          // out wind velocity, global
              int LUNIT,           // in  listing unit
              int& IERR);          // out -1 on failure

} // namespace zerin
