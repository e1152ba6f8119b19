// Set-up before the first step of a new analysis: automatic initial out-of-straightness of tube
// members without an imperfection group (sized by a relative amplitude or a column buckling curve,
// directed by the transverse load of a reference load case or combination), and the initial loads
// of the ship-impact load cases.
//
// An imperfection is held per element as 12 local end displacements (RINDEF): only the end
// rotations about the local y axis (words 5, 11) and z axis (words 6, 12) are non-zero.
#pragma once

#include <cstdint>

namespace zerin {

/// Automatic imperfections of the whole model: builds the reference load (IDFLOA), assigns the
/// imperfections (INDEF1) and starts the element displacements UL from them. Any failure sets IERR
/// to -200 and reports the failing step through the numbered error message on the listing.
void INDEF0(std::int32_t* IW, // inout work space, integer view
            double* RW,       // inout work space, real view
            int& IERR);       // out   0, or -200 on failure
/// INDEF0 of a restart: rebuilds RINDEF (and MELIMP) only; the recalled UL and the increment
/// blocks of CLOADI and DLOADI are kept.
void INDEF0_Restart(std::int32_t* IW, double* RW, int& IERR);

/// Reference load of the automatic imperfections into the first (increment) blocks of CLOADI and
/// DLOADI: load case LOAD, or, when combinations exist and LOAD is one of them, the load cases of
/// combination LOAD, each with factor 1. LOAD below 1 leaves both blocks zero.
void IDFLOA(double* CLOADI,   // inout nodal loads, 6 x NNP per block; block c + 1 is load case c
            double* DLOADI,   // inout element line loads, 6 x NEL per block, same blocks
            const int* MCOMB, // in    load cases of each combination, 4 words each (may be null
                              //       when NLCOMB < 1)
            int NLCOMB,       // in    number of load combinations
            int NNP,          // in    number of nodes
            int NEL,          // in    number of elements
            int LOAD,         // in    reference load: a combination, or a load case
            int LPU,          // in    listing unit (not written)
            int& IERR);       // inout error word (not changed)

/// The elements whose automatic imperfections INDEF1 forms, with their sections.
struct ImperfectionElements {
    int NEL;             // number of elements
    int MXELRE;          // words of RELPA per element
    int MXGEPR;          // words of TGEPA per section
    const int* MELTYP;   // element type codes (NEL)
    const int* MELGEO;   // section of each element, 1-based (0 = none)
    const int* MGETYP;   // section type per section (1 = tube)
    const int* MELPAS;   // passive flag per element (>= 1 = passive)
    const int* MFRACT;   // fracture mark per element (0 = intact)
    const double* RELPA; // element parameters: 1 length, 4 modulus, 6 yield stress
    const double* TGEPA; // section properties: 1 area, 4 second moment, 6 modulus
    const int* MELEX;    // external element numbers
    const double* TROT;  // element axis matrices, 9 per element (rows local x, y, z)
};

/// Automatic imperfections of the tube beams (type 15, section type 1) that are structural, intact,
/// externally numbered and without an imperfection group: RINDEF row := the half-sine shape of
/// relative amplitude e, directed by the element's own transverse line load or by the resultant of
/// the reference load; MELIMP := -1. e is SIZIND (<= 0.5) or, from column buckling curve
/// nint(SIZIND), e = (1/chi - 1)(1 - chi Np/Ncr)(Z/A)/L, at least 0.0015. IERR -1 (after the
/// curve's own message) for an unknown buckling curve.
void INDEF1(double SIZIND, // in    relative amplitude (<= 0.5) or buckling curve number
            int INDPAT,    // in    0, 1: direction from the element's own load; else resultant
            int NNP,       // in    number of nodes
            const ImperfectionElements& E, // in    the elements and their sections
            int* MELIMP,          // inout imperfection group per element; -1 when one is assigned here
            const double* CLOADI, // in    reference nodal loads (first 6 x NNP words)
            const double* DLOADI, // in    reference line loads (first 6 x NEL words)
            double* RINDEF,       // inout imperfection shape, 12 per element
            int LPU,              // in    listing unit
            int& IERR);           // out   -1 for an unknown buckling curve, else unchanged

/// Ship-impact set-up of every load case whose impact record names an element: the record gets
/// the initial impact load (word 1), the extent over the mean diameter (word 2) and the impact's
/// angle in the member's cross-section plane (word 3), and its direction (words 5-7) is made a unit
/// vector; the initial impact load times that direction is added to the load case's nodal loads at
/// the struck end's node. An impact
/// position other than 1 or 2 (IERR -115) or a direction without a component across the member
/// (IERR -111) is reported through the numbered error message.
void IMPLOA(std::int32_t* IW, // in    work space, integer view
            double* RW,       // inout work space, real view
            int LPU,          // in    listing unit
            int& IERR);       // out   0, or the negative message number on failure

} // namespace zerin
