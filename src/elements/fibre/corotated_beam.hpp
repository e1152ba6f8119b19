// Co-rotated fibre beam (kinds 1 and 3): the element frame follows the two end points and the mean
// rotation of the end nodes; the element sees only its natural deformations (elongation and the end
// rotations relative to the frame). Stresses come from the material points of the section points at
// each station and are integrated over the section and along the element. A kind-3 bar carries only
// axial tension.
//
// Vectors and matrices: 12 components, end 1 (three forces, three moments) then end 2; the
// stiffness 12 x 12 by columns. Axis matrices are 3 x 3 by columns with the axes as rows; a nodal
// rotation matrix TNOD has the node's turned axes as rows, so that TNOD' e is the offset e turned
// with the node.
#pragma once

#include <array>
#include <cstdint>

#include "elements/fibre/beam_record.hpp"
#include "platform/views.hpp"

namespace zerin {

/// The nine rotation words of node N (TNROT) and its six displacements (U), for the routines that
/// take them as pointers.
inline const double* node_axes(Ref1<const double> TNROT, int N) {
    return view_span(TNROT, 9 * std::int64_t{N - 1} + 1, 9);
}
inline const double* node_dofs(Ref1<const double> U, int N) {
    return view_span(U, 6 * std::int64_t{N - 1} + 1, 6);
}

/// Current frame and natural deformations of an element with initial length AL, offsets ECCIN1/2,
/// initial axes TC0, nodal rotations TNOD1/2, initial end points XU1/2 (offsets included) and nodal
/// displacements UT1/2. IECC flags the offset ends, ECCD1/2 the turned offsets, ELDISP = (end-1
/// relative rotations, current length - AL, end-2 relative rotations), TC0N the current axes. An end
/// point is the node's current position plus its turned offset. Coinciding ends or an axis that
/// cannot be formed give IERR -1 with the error trace.
void BECO3D(int IPRINT, int LPU, double AL, const double* ECCIN1, const double* ECCIN2, const double* TC0,
            const double* TNOD1, const double* TNOD2, const double* XU1, const double* XU2, const double* UT1,
            const double* UT2, int* IECC, double* ECCD1, double* ECCD2, double* ELDISP, double* TC0N,
            int& IERR);
/// Rotation of node matrix TNOD seen from the current frame TC0N (initial frame TC0) as a vector.
void LNOROT(int IPRINT, int LPU, const double* TC0, const double* TC0N, const double* TNOD, double* ROT,
            int& IERR);
/// Force vector F from axes T to global axes, offset moments added at the flagged ends.
void TBEF3D(const int* IECC, int IPRINT, int LPU, const double* ECCD1, const double* ECCD2, const double* T,
            double* F, int& IERR);
/// Stiffness S from axes T to global axes, offsets applied at the flagged ends.
void TBES3D(const int* IECC, int IPRINT, int LPU, const double* ECCD1, const double* ECCD2, const double* T,
            double* S, int& IERR);

/// Material and temperature data of one element for the section integration.
struct FibreMaterial {
    int MTYP = 1;                 // material kind (1 elasto-plastic, 10 elastic)
    const double* PMAT = nullptr; // material words
    int MXDPPR = 0;               // words per temperature curve
    const int* MATDEP = nullptr;  // the material's temperature-curve references
    const double* TMPDEP = nullptr;
};

/// The member of a co-rotated beam as its history record describes it.
struct FibreBeamMember {
    int NIP;              // section points
    int NIS;              // stations along the member
    double AL;            // length
    double RIT;           // torsion constant It
    const double* STAT;   // stations: (position, weight) pairs, then 20 shape values per station
    const double* SECT;   // section points: (y, z, area) each
    const double* ECCIN1; // eccentricity of end 1 (3)
    const double* ECCIN2; // eccentricity of end 2 (3)
    const double* TC0;    // initial element axes (9)
    const double* XIN1;   // initial coordinates of end 1 (3)
    const double* XIN2;   // initial coordinates of end 2 (3)
    double STRETCH = 0.0; // chord stretch kept out of the elongation (runs without iterations);
                          // the chord that the end translations turn is this much longer
};
/// The current state of the member's two nodes.
struct FibreBeamNodes {
    const double* TNOD1; // rotation of node 1 (9)
    const double* TNOD2; // rotation of node 2 (9)
    const double* UT1;   // displacements of node 1 (6)
    const double* UT2;   // displacements of node 2 (6)
};

/// The word of a kind-1 or kind-3 record that holds the chord stretch its steps without iterations
/// have kept out of its elongation (0 where iterations run).
inline constexpr int kChordStretchWord = 40;

/// The member data history record REC holds (NIS signed, as the record gives it).
inline FibreBeamMember member_of(const BeamRecord& REC) {
    return {.NIP = REC.nip(),
            .NIS = REC.iw(11),
            .AL = REC.w(14),
            .RIT = REC.w(16),
            .STAT = REC.stations(),
            .SECT = REC.points(),
            .ECCIN1 = REC.at(23),
            .ECCIN2 = REC.at(26),
            .TC0 = REC.at(29),
            .XIN1 = REC.at(17),
            .XIN2 = REC.at(20)};
}

/// Shear forces at 3 or 4 stations from the moment differences between them: NIS the signed station
/// count (negative Lobatto), X the station positions on [0, 1], M the moments, Lt the chord's length.
/// False (V untouched) for other station counts, which carry no shear estimate.
bool station_shears(int NIS, const double* X, const double* M, double Lt, double* V);

/// Forces (LFORCE 1) and tangent stiffness (LSTIFF 1) of a co-rotated beam with NIS stations and NIP
/// section points: TEMDAT = (T0, 0, gradient along y, gradient along z); SA and SB the current and
/// converged state blocks; GLOBAL 1 returns both in global axes with the offsets. A material-point or
/// frame failure gives IERR -1 with the error trace.
void BEAM3D(int IPRINT,               // in    trace level
            int LPU,                  // in    listing unit
            int LFORCE,               // in    1: forces
            int LSTIFF,               // in    1: tangent stiffness
            const FibreMaterial& MAT, // in    material and temperature curves
            const FibreBeamMember& M, // in    member data of the record
            const FibreBeamNodes& N,  // in    current node rotations and displacements
            const double* TEMDAT,     // in    temperatures (4)
            double* SA,               // inout current state block
            int NRWMAT,               // in    words per section point of the state blocks
            double* EKT,              // out   stiffness (12 x 12)
            double* FORCE,            // out   forces (12)
            int GLOBAL,               // in    1: global axes with the offsets
            int ITER,                 // in    iteration
            const double* SB,         // in    converged state block
            int& IERR);               // out   -1 on failure

/// Element data the kind routines take from the work space.
struct FibreElement {
    int IEL = 0;
    FibreMaterial MAT;
    Ref1<const std::int32_t> MNPC;   // element node lists
    Ref1<const std::int32_t> MPMNPC; // positions of the node lists
    Ref1<const double> U;            // nodal displacements, 6 per node
    Ref1<const double> TNROT;        // nodal rotation matrices, 9 per node
    const double* TEMPT = nullptr;   // the element's temperatures (mean, gradient y, gradient z)
    const double* TEMPI = nullptr;   // their increments
    // Kinds 1 and 3 keep out of their elongation the chord stretch that steps without iterations
    // left out (record word kChordStretchWord); where the steps run without iterations, a copy of the
    // step's end increments (DUL: 12, in the element axes of its start), whose stretch the update
    // leaves out too.
    bool KEEPS_STRETCH = false;
    bool HAS_STEP_DUL = false;
    std::array<double, 12> STEP_DUL{};
};

/// The chord stretch of the current step: a step without iterations moves the end points along
/// their tangents, by DUL (12 end increments in the element axes of the step's start, whose x axis
/// is the chord there), which turns the chord and lengthens it by |c| - sqrt(|c|^2 - d^2), c the
/// new chord and d the increment square to the old one: the second-order term that the first-order
/// length (the old one and the increment along the old chord) leaves out.
double step_chord_stretch(const FibreBeamMember& M, const FibreBeamNodes& N, const double* DUL);
/// End of an accepted step of kind 1 or 3 taking its length to first order: the record keeps the
/// step's chord stretch out of its elongation from now on (word kChordStretchWord).
void keep_chord_stretch(const FibreElement& E, double* H);

/// "**Calculate stiffness**" of kind 1: stiffness K and internal forces FVEC; at ITER 0 the
/// equilibrium correction SVEC = stored end forces - FVEC. GLOBAL = record word 38.
void Beam11(const FibreElement& E, double* K, double* SVEC, double* H, double* FVEC, int ITER, int& GLOBAL,
            int LPU, int& IERR);
/// "**Calculate stiffness**" of kind 3: as Beam11 in the element frame; in tension only the two axial
/// forces remain, in compression force and stiffness are zero.
void Beam31(const FibreElement& E, double* K, double* SVEC, double* H, double* FVEC, int ITER, int LPU,
            int& IERR);
/// "**Update**" of kind 1: forces FVEC from the current displacements, kept at P6.
void Beam12(const FibreElement& E, double* H, double* FVEC, int& GLOBAL, int ITER, int LPU, int& IERR);
/// "**Update**" of kind 3: as Beam12 with the tension-only trimming; EVENT = 0.
void Beam32(const FibreElement& E, double* H, double* FVEC, int& EVENT, int ITER, int LPU, int& IERR);

} // namespace zerin
