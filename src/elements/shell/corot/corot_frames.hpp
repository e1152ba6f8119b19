// Co-rotational shell library: element frames and deformational displacements. The frame of an
// element follows its rigid-body motion; what is left over, six values per node in the current
// frame, is the deformation the element kernels work on. Frames are 3 x 3 by rows: the rows are
// the unit local axes in global components. Frame options: 1 first edge, 2 mean edge rotation,
// 3 continuum spin (triangles) or director of node 1 only (two-node elements).
#pragma once

#include "elements/shell/corot/corot_numerics.hpp"

namespace zerin::corot {

/// Initial and current frames, local coordinates, two-node director data and deformational
/// displacements of an element of nn = 2, 3 or 4 nodes. WrongType for another nn, Degenerate when
/// the geometry has no frame; the message buffer then holds the text.
CorStatus corot_data(int option,              // in   frame option 1, 2 or 3
                     int nn,                  // in   number of nodes
                     const double* const* X0, // in   nn addresses of initial coordinates (3)
                     const double* const* u,  // in   nn addresses of translations (3)
                     const double* const* Rn, // in   nn addresses of nodal rotations (9, by rows)
                     const double* orient,    // in   orientation vector (two-node elements)
                     double* director,        // out  6: current local director of each node
                     double* x0l,             // out  3*nn initial local coordinates
                     double* xl,              // out  3*nn current local coordinates
                     double* Re,              // out  9: current frame
                     double* d);              // out  6*nn deformational displacements

/// Frames of a two-node element; X and x hold the initial and current coordinates (3 per node).
CorStatus frame_beam(int option, const double* orient, double* director, const double* const* Rn,
                     const double* X, const double* x, double* Re0, double* Re, double* x0l, double* xl);
/// Frames of a three-node element.
CorStatus frame_tri(int option, const double* X, const double* x, double* Re0, double* Re, double* x0l,
                    double* xl);
/// Frames of a four-node element (mean plane from the diagonals; local z measures the warping).
CorStatus frame_quad(int option, const double* X, const double* x, double* Re0, double* Re, double* x0l,
                     double* xl);
/// In-plane correction angle of a triangle's current frame from the continuum spin at its
/// centroid; X0l and xl are the initial and current local coordinates of the uncorrected frames.
double spin_angle_tri(const double* x0l, const double* xl);

} // namespace zerin::corot
