// Co-rotated element frames: after every equilibrium pass each beam's element-local state is moved
// into the frame that the last increment defines (the rigid translation and the chord rotation are
// taken out, the vectors are turned into the new axes), the element length and axis matrix are
// renewed from the updated coordinates, and the nodal rotation matrices, element transitions and
// moving averages follow.
//
// An element end is 6 words in element axes: translations x, y, z, then rotations about x, y, z.
#pragma once

#include <cstdint>

namespace zerin {

/// The twelve end words of one element (or half member) that a co-rotational update moves; each
/// pointer is the first of 6 words of that end.
struct CorotEnds {
    double* DUL[2];   // displacement increments
    double* UL[2];    // total displacements
    double* DUPL[2];  // plastic displacement increments
    double* UPL[2];   // total plastic displacements
    double* TDFLE[2]; // force increments (not changed)
    double* TFLE[2];  // end forces
    double* YSO[2];   // yield-surface centres
    double* BSO[2];   // bounding-surface centres
};

/// Co-rotational update of a beam or half member of length RELPA(1): rigid translation and chord
/// rotation removed, forces, surface centres and displacements turned into the new frame (surface
/// words 2 and 3 := 0), axial displacement kept, lateral displacement of end 2 := its plastic part.
/// With CHORD_FORCE the axial forces (TFLE words 1 and 7) are kept as well: they are the forces of
/// the new chord already (see held_chord_forces). With FIRST_ORDER_CHORD the chord rotation taken
/// out of the end rotations is the increment's first-order one, (dv, dw) / L, where it is otherwise
/// exact (atan2 with L + du): the angle that a step without iterations turns the chord by.
/// Errors (ZERERR with "COTRAN"): -101 length below 1e-10, -104 a frame axis of zero length, -100 a
/// failed transformation.
void COTRAN(const CorotEnds& E,              // inout the element's end words
            const double* RELPA,             // in    element words (1 the length)
            int LPU,                         // in    listing unit
            int& IERR,                       // out   0 or the error code
            bool CHORD_FORCE = false,        // in    keep the axial forces
            bool FIRST_ORDER_CHORD = false); // in    first-order chord rotation
/// COTRAN for the whole member with a mid node (length 2 RELPA(1), no plastic parts, surface
/// centres not turned, end-2 axial word turned); MID is the member's REXTRA record, whose mid-node
/// increment (words 1-6) and total (words 7-12) are moved as well.
void COTRMD(const CorotEnds& E, const double* RELPA, double* MID, int LPU, int& IERR,
            bool FIRST_ORDER_CHORD = false);
/// COTRAN for a half of a failed member: the end rotations keep the chord rotation, only the
/// translations of UL are turned, and the frame axes are not checked.
void COTRFL(const CorotEnds& E, const double* RELPA, int LPU, int& IERR);
/// Relative end displacements of two-node springs: type 49 end 2 := end 2 - end 1 (6 words), end 1
/// := 0; type 491 the same on the three translations.
void SPRREL(double* UL, // inout 12 end words of the element
            int ITYPE); // in    element type
/// Springs of types 48, 18 and 49 with a negative local-system number turn their axis matrix with
/// the rotation increment of node -MELLOC(e).
void SPRTRA(int NEL, const int* MELTYP, const int* MELLOC, const double* DU, double* TROT, int LPU,
            int& IERR);
/// Chord D (3 values) of beam IEL from end 1 to end 2 through its end offsets, as the frame update
/// forms it; returns its length. MELECC and ECC may be absent (no offsets).
double beam_chord(int IEL,                    // in    element, 1-based
                  const std::int32_t* MPMNPC, // in    first node entry per element
                  const std::int32_t* MNPC,   // in    element nodes
                  const std::int32_t* MELECC, // in    offset per element node (0 = none) or nullptr
                  const double* TCOORD,       // in    node coordinates, 3 per node
                  const double* ECC,          // in    offsets, 9 words each, or nullptr
                  double* D);                 // out   the chord
/// Axes of a member along D of length L with the reference vector V made normal to D: ex, y, z as
/// the rows of T (9 words, kept by columns). False, T unchanged, when V lies along D.
bool chord_axes(const double* D, double L, const double* V, double* T);
/// Per-pass update of the co-rotated element frames, nodal rotations, element transitions and
/// moving averages. A failure is reported and IERRPH becomes non-zero.
void DTGENC(std::int32_t* IW, // inout work space, integer view
            double* RW,       // inout work space, real view
            int ITER,         // in    iteration (0 in the predictor)
            int LPU,          // in    listing unit
            int& IERRPH);     // out   0, or the failure's code

} // namespace zerin
