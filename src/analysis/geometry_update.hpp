// Update of geometry and totals: the increments of a pass, times the step factor, are added to the
// totals (nodal displacements and coordinates, loads, reactions, eccentricities, element end
// displacements and forces, temperatures and pressures, surface centres, reference axes, the
// ship-impact state and the centre of gravity).
//
// End vectors are 12 words in element axes (end 1 then end 2: N, Qy, Qz, Mx, My, Mz or the matching
// displacements); the axial force at end 1 of a beam is positive in compression.
#pragma once

#include <cstdint>
#include <string_view>

#include "workarray/array_access.hpp"

namespace zerin {

/// Makes the increments of pass ITER permanent. IERR := 1 when an element update, a surface or
/// impact update, or the centre of gravity, control or magnet update failed, else 0.
void GEONEW(std::int32_t* IW, // inout work space, integer view
            double* RW,       // inout work space, real view
            int& IERR,        // out   0 or 1
            int ITER);        // in    pass (0 the predictor)

/// Adds F times the step's load increments to the load totals, as the geometry update does with
/// an iteration's load factor: nodal loads (CLOADT), element loads (CUMDLO, and DLOADT of the beams
/// in element axes) and pressures. For an arc-length correction that changes the load vector of a
/// pass that makes no update (the iterations end in it), so that the totals stay those of the load
/// level the structure goes on from.
void book_load_correction(std::int32_t* IW, // inout work space, integer view
                          double* RW,       // inout work space, real view
                          double F);        // in    load factor of the correction

/// The history words (24) of curve spring IEL at the start of the current step of a run with
/// equilibrium iterations, as its first pass found them; null when none were kept.
const double* spring_start_history(int IEL);

/// Scales the element vector V (6 words per element node, node count from MPMNPC) by FACTOR.
void ELVSCL(int IEL, const int* MPMNPC, double* V, double FACTOR);
/// Adds the element vector DV (6 words per element node) to V.
void ELVADD(int IEL, const int* MPMNPC, double* V, const double* DV);
/// Chord stretch of a beam whose increment turns it: s = |(L + du, dv, dw)| - (L + du) with (du, dv,
/// dw) the relative end-2 translation increment in the element axes. The stretch is added to the
/// total axial displacement of end 2 (UL word 7) and its force, the stiffness column of that word
/// times s, to the force increments DF, so that the axial force follows the chord length and a
/// converged state does not depend on the step size. Returns s.
double CHORDS(double L,          // in    element length at the start of the increment
              const double* DUL, // in    local end displacement increments (12)
              const double* EK,  // in    stored local element stiffness (12 x 12, by columns)
              double* UL,        // inout total local end displacements (12)
              double* DF);       // inout local end force increments (12; another array than EK)
/// Whether a beam's chord stretch (CHORDS) enters its axial force: where the equilibrium iterations
/// work it off (ITMAX >= 1), not in a run without them, static or dynamic, with or without the
/// equilibrium correction, whose steps answer the load (and inertia) increments only.
bool chord_stretch_worked_off(int IEQCOR, // in    named value IEQCOR
                              int ITMAX); // in    iterations per step
/// Whether the classic beams' chord rotations and lengths are taken to first order (COTRAN, DTGENC):
/// in a run without iterations whose beam forces are formed from the total displacements (IEQCOR
/// >= 1). Its steps move the nodes along their tangents, which turn a chord by atan(a) where the
/// nodes turn by a and stretch it by L a^2 / 2: the exact chord angle left a^3 / 3 in the end
/// rotations of every step, and the stretched length softened the members' bending, moments that
/// no later step took back (a cantilever bent by an end moment in ten steps was 74 % out of balance,
/// then 3.8 %).
bool first_order_chord_turn(int IEQCOR, // in    named value IEQCOR
                            int ITMAX); // in    iterations per step
/// Whether the beams' axial forces are held as the forces of their chords through a step: in a
/// dynamic run with equilibrium iterations. There the predictor carries every node along its
/// velocity, a straight line, so that a member turning by an angle a in a step is stretched by
/// L a^2 / 2 and shortened again by the iterations, in every step; the stepwise axial update
/// (forces turned with the frame, stiffness of each pass's length) left L a^4 / 2 of that
/// stretch behind as a shortening per step (a spinning blade shrank by 0.4 % in 500 steps).
bool held_chord_forces(int IEQCOR, // in    named value IEQCOR
                       int ITMAX); // in    iterations per step
/// The axial force increment of an equilibrium iteration at the stiffness of the step's start
/// length: the pass's force increments (stiffness EK formed at the pass's length L) get EK column 7
/// times D ESTEP / (L - ESTEP), D the chord's change of length in the pass and ESTEP its change
/// earlier in the step. A stretch that a later pass of the step takes back then leaves no force.
void axial_at_step_length(double L,         // in    element length at the start of the pass (EK's)
                          double D,         // in    the chord's change of length in the pass
                          double ESTEP,     // in    its change in the step before the pass
                          const double* EK, // in    stored local element stiffness (12 x 12, by columns)
                          double* DF);      // inout local end force increments (12; not EK)

/// End forces of a classic beam from its total local displacements: axial words from the
/// increments, the rest K (U - UPL) less the fixed-end forces of the element load, with releases,
/// thermal gradient moments and the stress-free initial imperfection.
void ENDFOR(int LPU,              // in    listing unit
            int MELIMP,           // in    0: no initial imperfection
            int MIDMTH,           // in    midspan method (not used)
            double THRESH,        // in    its threshold (not used)
            const double* ELP,    // in    the element's RELPA row (1 L, 2-3 Euler loads, 4 E, 18-19 releases)
            const double* SEC,    // in    section constants (1 A, 2 It, 3 Iy, 4 Iz, 7-8 shear areas)
            const double* MAT,    // in    material words (2 Poisson's ratio, 5 expansion coefficient)
            const double* DL,     // in    6 load intensities of the element
            const double* TEMP,   // in    temperatures (2, 3 the gradients)
            const double* DU,     // in    displacement increments (not used)
            const double* U,      // in    12 total displacements
            const double* RINDEF, // in    12 initial imperfection words
            const double* DUPL,   // in    plastic increments (not used)
            const double* UPL,    // in    12 plastic displacements
            const double* DF,     // in    12 force increments
            const double* F0,     // in    12 forces before the increment
            double* F,            // out   12 end forces
            int& IERR);           // out   0, or the condensation's error word
/// Totals of a member split by a mid node, in its midspan record X (606 words): the mid node's and
/// both halves' increments times DRMIN added to their totals, and each half's forces recovered by
/// ENDFOR with its own end release (RECOVER, failure modes below 8) or added linearly. False when a
/// half's force recovery fails.
bool split_halves_update(int LPU,            // in    listing unit
                         int MODE,           // in    failure mode of the member (4..8)
                         bool RECOVER,       // in    forces from the total displacements
                         int MELIMP,         // in    0: no initial imperfection
                         double DRMIN,       // in    step factor
                         const double* ELP,  // in    the member's RELPA row (word 1 the half length)
                         int MXELRE,         // in    words of the row
                         const double* SEC,  // in    section constants
                         const double* MAT,  // in    material words
                         const double* DL,   // in    6 load intensities of the member
                         const double* TEMP, // in    temperatures of the member
                         int MXTPEL,         // in    words of TEMP
                         const double* UPL,  // in    12 plastic displacements of the member ends
                         double* X);         // inout the midspan record
/// Copy H of the element words ELP for one half of a member with a mid node: the half keeps the
/// release of its own member end and has a rigid end at the mid node.
void RELSEL(int MODE,              // in    failure mode of the member
            std::string_view SIDE, // in    "Left" (end 1 to the mid node) or "Right"
            const double* ELP,     // in    the member's element words (19 or more)
            double* H);            // out   the half's copy (19 words)
/// Moves the yield- and bounding-surface centres of one beam end by their increments (scaled by
/// DRMIN) or, on the bounding surface, re-centres the yield surface between the force point and
/// the bounding centre. Section types 1 and 4 clear the shear words, type 2 also the torsion word.
void SUROF(const double* F,   // in    6 end forces
           double DRMIN,      // in    step factor
           const double* ZYB, // in    triple: size ratio r, yield size, bounding size
           int MODE,          // in    failure mode (8: axial only)
           int ISTATE,        // in    0 inside, 1 yielding, 2 on the bounding surface
           double* DBSO,      // inout 6 bounding-centre increments (scaled)
           double* DYSO,      // inout 6 yield-centre increments (scaled)
           int ITYPE,         // in    section type
           double* BSO,       // inout 6 bounding centre words
           double* YSO,       // inout 6 yield centre words
           int& IERR);        // out   0, -1 a size ratio below 1e-20, -2 yielding with one surface
/// A ship's load-deformation curve, from its TSHPCH record (P1, P2, P3, D1, exponent): the ship
/// starts to deform at F1 = P1 and reaches its largest deformation D1 at F3 = P3.
struct ShipCurve {
    double F1 = 0.0, F3 = 0.0, wmax = 0.0, ex = 1.0;
    explicit ShipCurve(const double* TSHPCH) // in 5 words of the curve
        : F1(TSHPCH[0]), F3(TSHPCH[2]), wmax(TSHPCH[3]), ex(TSHPCH[4]) {}
    /// Deformation of the ship under the load F: D1 ((F - F1)/(F3 - F1))^(1/exponent), 0 below F1,
    /// at most D1.
    double w(double F) const;
};
/// New dent depth of an impacted tube end under the impact load P: the impacted-tube model (mode -1)
/// for the end forces F relative to ORIGIN, divided by SIZE, with the sign convention of end IPOS.
double impact_dent_depth(const double* F,      // in 6 end forces of the impacted end
                         const double* ELP,    // in the element's RELPA row
                         const double* SEC,    // in section constants
                         const double* TDENT,  // in the element's dent words
                         const double* ORIGIN, // in 6 words of the surface origin of the end
                         double SIZE,          // in size factor of the surface
                         int IPOS,             // in impacted end, 1 or 2
                         double P,             // in impact load
                         double DP,            // in its increment
                         double W,             // in impact parameter of the indentation law
                         int LPU);             // in listing unit
/// The words of the impacted end IPOS (1 or 2) of beam IEL that the ship-impact energies read: its
/// forces and their increments, the surface its forces are measured from (the yield surface's centre
/// and size ratio while the end is inside it, else the bounding surface's centre and the next word
/// of its size triple), its element, section and dent rows and its section type. Looked up by name:
/// fetch again after a call that books or releases.
struct ImpactEnd {
    const double *F = nullptr, *DF = nullptr;    // 6 end forces and their increments
    const double *O = nullptr, *DO = nullptr;    // 6 words of the surface centre and its increment
    double SIZE = 1.0;                           // size factor of the surface
    const double *ELP = nullptr, *SEC = nullptr; // RELPA row, section constants
    const double* TDENT = nullptr;               // the element's dent words
    int ITYPE = 0;                               // section type
};
ImpactEnd impact_end(std::int32_t* IW, double* RW, int IEL, int IPOS);
/// Ship-impact state TIMPFO (load, dent depth, ship deformation, their energies, the step's
/// energies) after the load increment DRMIN * TIMPCT(1) on the impacted end.
void IMNRGY(
    const double* F,      // in    6 end forces of the impacted end
    const double* ELP,    // in    the element's RELPA row
    const double* SEC,    // in    section constants
    const double* TDENT,  // in    the element's dent words
    const double* ORIGIN, // in    6 words of the surface origin of the end
    double SIZE,          // in    size factor of the surface
    double DRMIN,         // in    step factor
    int ITYPE,            // in    section type
    const int* MIMPCT,    // in    impact record (1 element, 2 position)
    const double* TIMPCT, // in    impact load words (1 the load increment, 2 the indentation parameter)
    const double* TSHPCH, // in    ship curve record (P1, P2, P3, D1, exponent); nullptr: none
    double* TIMPFO,       // inout 7 words of the impact state
    int LPU,              // in    listing unit
    int& IERR);           // out   0, or -115 on an illegal position
/// Pressure words of tube beams: initial and total pressure and the yield at the hottest fibre.
void PRSTMP(int IBPRES, const double* PRESSI, const double* PRESST, int NEL, double* RELPA, int MXELRE,
            const int* MELTYP, const int* MELGEO, const int* MGETYP, const int* MELMAT, int MXTHPR,
            int MXDPPR, const int* MATDEP, const double* TMPDEP, const double* TEMPT, int MXTPEL, int LPU,
            int& IERR);
/// Centre of gravity of the structure and its offset from the centre of buoyancy, as named reals,
/// when "iCOGflag" is not 0. A failure writes "*** ERROR IN COG000  ***" and sets IERR := -1.
void COG000(std::int32_t* IW, double* RW, int LPU, int& IERR);

/// Turns the 3-vector V exactly by the rotation vector R (Rodrigues); nothing below 1e-14.
void rotate_by(const double* R, double* V);

} // namespace zerin
