// Rotor aerodynamics of a wind turbine modelled as beam elements: the hub wind and the yaw of the
// rotor, the induced velocity of every blade element by blade-element momentum with dynamic inflow,
// tip loss and skewed wake, the tables of the separation-lag dynamic-stall model, and the tower
// shadow seen by a blade section. Blade-element records: word j of blade element b is
// TBLADE(MPTBLADE(b) + j - 1) and MBLADE(MPMBLADE(b) + j - 1).
#pragma once

namespace zerin {

/// Angle (radians) between the vectors A and B. A null vector or a cosine beyond 1.0001 decrements
/// IERR and returns the product of the lengths or the cosine.
double VECANG(const double* A, // in  3 components
              const double* B, // in  3 components
              int& IERR);      // inout error counter

/// Hub wind speed and direction and the yaw angles of the rotor: WMILLDAT words 31 (rotor direction,
/// radians), 32 (yaw, radians), 33 (hub wind speed) and 35 (direction, degrees); TBLADE words 62, 63
/// of every blade element. IERR := -1 on failure.
void LOA_2020(double TIME,          // in  s
              const double* HF,     // in  3 wind scale factors
              const double* WREC,   // in  type-21 wind record
              const double* TCOORD, // in  current nodal coordinates, 3 per node
              const double* AXIS,   // in  unit rotor axis (upwind)
              int IHUB,             // in  internal hub node
              double* TBLADE,       // inout blade-element real records
              const int* MPTBLADE,  // in  record positions, 1-based
              int NBE,              // in  number of blade elements
              double* WMILLDAT,     // inout turbine data
              int LUNIT,            // in  listing unit
              int& IERR);           // out  0 or -1
/// The blades of a rotor: their element records and geometry.
struct RotorBlades {
    const int* MBLADE = nullptr;     // blade-element integer records
    const int* MPMBLADE = nullptr;   // record positions, 1-based
    int NBL = 0;                     // number of blades
    double* TBLADE = nullptr;        // inout blade-element real records
    const int* MPTBLADE = nullptr;   // record positions, 1-based
    int NBE = 0;                     // number of blade elements
    const double* AXIS = nullptr;    // unit rotor axis (upwind)
    double CONE = 0.0;               // cone angle, degrees
    int IHUB = 0;                    // internal hub node
    const double* INDWINE = nullptr; // representative blade element of each blade (NBL words)
};

/// Induced velocity of every blade element of rotor B (TBLADE words 6-8, state 22-39, 40, 41, 64) at
/// TIME in the type-21 wind record WREC scaled by the 3 factors HF, air density RHO, with the inflow
/// filters' time step TDELTA; the element transformations TROT, node lists MNPC/MPMNPC and current
/// coordinates TCOORD of the structure. DXWAKMAX the largest along-wind blade position seen so far.
/// IERR := -1 on failure.
void LOA_2300(double TIME, const double* HF, double TDELTA, const double* WREC, double RHO,
              const RotorBlades& B, const double* TROT, const int* MNPC, const int* MPMNPC,
              const double* TCOORD, double& DXWAKMAX, int LUNIT, int& IERR);
/// Momentum balance with dynamic inflow of one blade element: updates its state W (3 x 6, column by
/// column). IERR := -1, with a dump on LUNIT, when the induced velocity exceeds twice the wind.
void LOA_2311(double* W,       // inout 18 reals
              double R,        // in  rotor radius, m
              double RLOC,     // in  radial position, m
              double PHI,      // in  flow angle, degrees
              double FL,       // in  lift per unit length, N/m
              double FD,       // in  drag per unit length, N/m (listed only)
              double RHO,      // in  air density
              double CONE,     // in  cone angle, degrees
              const double* V, // in  free wind at the element, element axes
              double GAMMA,    // in  section angle, degrees
              const double* N, // in  rotor axis, element axes
              double DT,       // in  time step, s
              double U,        // in  mean hub wind along the rotor axis, m/s
              int NBL,         // in  number of blades
              double CHI,      // in  wake skew angle, degrees
              double& XPT,     // inout along-wind position
              double& XPEAK,   // inout its peak
              int LUNIT,       // in  listing unit
              int& IERR);      // out  0 or -1

/// Dynamic-stall tables of the wing-profile coefficient sets of every blade element. IERR := -1 when
/// a set has no room.
void LOA_2400(double* ELMCOEFF,    // inout coefficient sets, MXCOEFPR per element
              int MXCOEFPR,        // in
              const int* MBLADE,   // in  blade-element integer records
              const int* MPMBLADE, // in  record positions, 1-based
              int NBE,             // in  number of blade elements
              int LUNIT,           // in  listing unit
              int& IERR);          // out  0 or -1
/// Dynamic-stall table of one coefficient set (wing profiles only).
void LOA_2401(double* COEF, // inout the set, MXCOEFPR words
              int MXCOEFPR, // in
              int LUNIT,    // in  listing unit
              int& IERR);   // out  0 or -1
/// Inviscid lift CLINV, fully separated lift CLFS and static separation FST of the lift table
/// (ALPHA degrees ascending, CL). IERR := -1 when the table has no zero-lift angle.
void DSTTAB(int N,               // in  points (at most 1000)
            const double* ALPHA, // in  N angles, degrees
            const double* CL,    // in  N lift coefficients
            double* CLINV,       // out N
            double* CLFS,        // out N
            double* FST,         // out N
            int& IERR);          // out  0 or -1

/// Velocity change WS of the tower shadow at point P in the wind VW.
void TOWSHD(double TIME,         // in  s (not used)
            const double* P,     // in  point, global
            const double* TOWER, // in  two points of the tower axis (6 reals)
            double TOWCD,        // in  tower drag coefficient
            double TOWDIA,       // in  tower diameter, m
            const double* VW,    // in  wind at P, global
            double* WS,          // out velocity change, global
            int LUNIT,           // in  listing unit
            int& IERR);          // inout error counter

} // namespace zerin
