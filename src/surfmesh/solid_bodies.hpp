// Bodies meshed directly, without the patch meshers: the annular soil disc (kind 480) and the
// spudcan footing with its skirt disc (kind 181), the sphere in horizontal rings (kind 11), the
// pontoon box hanging below a four-node element (kind 12) and the fixed glyph of a spring element,
// a thin rod with a coil of three wide rings (kind 10).
//
// Disc axes: a 3 x 3 transformation by columns (rows = local axes in global coordinates), held
// in the section record (soil disc from word 5, spudcan from word 4). A disc node's weight, its
// node parameter, falls linearly from 1 at the inner edge to 0 at the outer edge.
//
// Every generator takes the body and the caller's surface model as one ElementSurface
// (surface_model.hpp), whose axes are the disc axes for the soil disc and the spudcan, and fails
// with its own error line before writing past the model's capacities. The discs, the sphere and the
// spring write no node value rows.
#pragma once

#include "surfmesh/surface_model.hpp"

namespace zerin {

/// Annular disc about the first element node, in the plane of the disc axes' local y and z:
/// section record word 2 inner diameter, word 4 outer-to-inner radius ratio (below 1: 4); mesh
/// density word 1 ring intervals, word 2 segments. More than 1000 nodes, ring intervals below 1 or
/// a disc of zero width: "*** ERROR IN  SoilDisc***", IERR := -1.
void SoilDisc(const surf::ElementSurface& ES, // in    the disc (ECOORD: its centre first; TRANS: its
                                              //       axes) and the surface model
              int& IERR);                     // out   -1 on failure

/// Spudcan about the first element node: a skirt disc from radius D/2 to 1.2 D/2 at depth H in
/// the spudcan axes, then a cylinder of radius D/2 straight down the global z axis to depth H whose
/// nodes carry the parameter -99. Section record word 2 diameter D, word 3 height H. Failures:
/// "*** ERROR IN  SpudCan ***", IERR := -1.
void SpudCan(const surf::ElementSurface& ES, int& IERR);

/// Sphere of radius R (section record word 2) about the first element node in horizontal rings
/// (density word 1 + 1 rings, else 7; at least 8 nodes around), polar rings of radius 0.01 R. Node
/// parameter and section coordinates hold the vector from the node to the centre. More than 2000
/// nodes: "*** ERROR IN  SPHERE***" with the limit and count, IERR := -1, no panel.
void SPHERE(const surf::ElementSurface& ES, int& IERR);

/// Box below the element's four nodes, its bottom lowered by h (section record word 2) along the
/// global z axis: 8 nodes (parameters 1 to 4 twice, value rows 0) and 6 panels.
void Pontoon(const surf::ElementSurface& ES, int& IERR);

/// Spring glyph from end 1 to end 2: 9 stations of 8 nodes (rod radius L/80, coil rings L/10 at
/// 0.3666, 0.5 and 0.6333 of the length) and 64 panels.
void MOVSPR(const surf::ElementSurface& ES, int& IERR);

} // namespace zerin
