// The capacities of the tension-only bars (beams of kind 3), of the fibre beams' sections (kind 1) and
// of their material points, read from their own state: their updates name no event, so the step loop
// asks here whether a step has taken one to the force it can carry, or beyond what any state of its
// section holds; the section integration asks whether a point holds its capacity.
#pragma once

#include <cstdint>

namespace zerin {

/// Whether the model holds a tension-only bar (a beam of kind 3), or a fibre beam (kind 1) of an
/// elasto-plastic material that is not linear, that has not fractured.
bool has_capacity_members(std::int32_t* IW, // in    integer view of the work space
                          double* RW,       // in    real view
                          int LPU);         // in    listing unit

/// Whether element IEL (internal number) is a tension-only bar, the one kind of member_at_capacity
/// and member_holding_capacity that is not a fibre beam.
bool capacity_member_is_bar(std::int32_t* IW, // in    integer view of the work space
                            double* RW,       // in    real view
                            int IEL);         // in    internal element number

/// The first tension-only bar or fibre beam (internal element number; 0 when none) with a station
/// whose every point, in its current state (block A of its history record), is strained beyond its
/// converged state in one sense and carries the largest stress of that sense its elastic-plastic
/// material can reach, the section's axial capacity (a bar: in tension): the yield stress with its isotropic hardening and second back stress
/// as they stand, and the first back stress at its saturation. A step that asks more of such a
/// member finds no equilibrium: the returns hold the section's stresses at that capacity whatever
/// the strain. Members of other materials (curves, linear) and points at a temperature that
/// reduces their yield stress are not judged; fibre beams only where FIBRES says so.
int member_at_capacity(std::int32_t* IW, // in    integer view of the work space
                       double* RW,       // in    real view
                       bool REACHED,     // in    only a station whose converged state is below its capacity
                       bool FIBRES,      // in    the fibre beams as well as the bars
                       int LPU);         // in    listing unit

/// The first fibre beam (internal element number; 0 when none) with a station that member_at_capacity
/// finds at its capacity (current state, block A, every point at the largest stress of one sense)
/// and whose converged state (block B) holds no point stressed in the other sense: a section taken
/// along its axis to its axial capacity from a state of that sense, or unloaded. A bent section's
/// converged state holds points of both senses; an iteration that finds every point of it at the
/// capacity of one sense has run away, and has not met the section's axial capacity.
int fibre_pulled_to_capacity(std::int32_t* IW, // in    integer view of the work space
                             double* RW,       // in    real view
                             int LPU);         // in    listing unit

/// A bending moment asked of a fibre beam's section beyond what any state of its points can hold.
struct FibreMomentAsked {
    int element = 0;    // internal element number (0: none)
    int end = 0;        // the element's end (1 or 2)
    double asked = 0.0; // the bending moment of its end forces in TFLE (force x length)
    double holds = 0.0; // the largest bending moment about that moment's axis any state holds
};

/// The first fibre beam (beam kind 1, not fractured, of the elasto-plastic material, in element axes,
/// without end offsets, below 20 degrees at every point) whose end forces in TFLE carry a bending
/// moment above the most its section can hold about the moment's axis: every point at the largest
/// stress its material can reach, the yield stress with each back stress and isotropic term at its
/// saturation (or beyond it, as the point's state stands), of the sign that adds to the moment, the
/// axial force left free. No state of the section carries more, whatever its strains. Other beams
/// are not judged (element 0 when none is found).
FibreMomentAsked fibre_moment_beyond_capacity(std::int32_t* IW, // in    integer view of the work space
                                              double* RW,       // in    real view
                                              int LPU);         // in    listing unit

/// The first tension-only bar or fibre beam (internal element number; 0 when none) whose converged
/// state (block B) carries its axial capacity, as member_at_capacity judges it, at every point of a
/// station (a bar: at every station): the accepted state holds the member at the largest axial
/// force its section can carry, where its section has no tangent.
int member_holding_capacity(std::int32_t* IW, // in    integer view of the work space
                            double* RW,       // in    real view
                            int LPU);         // in    listing unit

/// Whether a point of the elasto-plastic material PMAT (words as Mat_Point_01 reads them) holds the
/// largest stress of its sign the material can reach in its converged state SB and in its current
/// one SA (20 point-state words each): the first back stress saturated (a Pa or less of its room
/// left), the yield stress, the isotropic terms and the second back stress at their converged
/// values, which the return never moves. Strained further in that sense, such a point carries no
/// more. A point whose temperature reduces its yield stress is not judged (false).
bool point_holds_capacity(const double* SA,    // in    current point state (block A)
                          const double* SB,    // in    converged point state (block B)
                          const double* PMAT); // in    material words (8 or more)

} // namespace zerin
