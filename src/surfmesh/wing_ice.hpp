// Wing and ice bodies. A wing or blade (kind 9) is a closed 16-point foil profile swept along the
// element, straight (form 1) or tapered and twisted (form 2), its panels refined across the
// profile by mesh density word 2. An ice feature (kind 15) is a closed vertical cylinder about the
// element's first node with flat caps of triangles (form 1).
//
// Section record of a wing: word 3 form code; form 1: 4 chord, 5 thickness ratio, 6 node tag,
// 8 leading-edge offset; form 2: 4 chord at end 1, 5 chord change per unit length, 6 thickness
// ratio, 7 node tag, 8 twist in degrees per unit length, 10 leading-edge offset. Section record of
// an ice feature: word 2 form code, 3 diameter, 4 height (also the node tag).
//
// All five take the element and the caller's surface model as one ElementSurface
// (surface_model.hpp). Mesh densities of a wing: 1 station intervals, 2 profile refinement; of
// an ice feature: 2 segments around.
#pragma once

#include "surfmesh/surface_model.hpp"

namespace zerin {

/// Wing body by its form code (1 straight, 2 tapered and twisted; others add nothing). A failing
/// form: IERR decremented and the error trace of the body.
void MOVWNG(const surf::ElementSurface& ES, int& IERR);

/// Straight wing: 16 profile nodes per station, 16 panels per station interval. Density word 1
/// below 1: "*** ERROR IN Wing_1 ***", IERR := -1; the surface model full: IERR := -2.
void Wing_1(const surf::ElementSurface& ES, int& IERR);

/// Tapered and twisted wing: the chord changes linearly along the member and the profile turns
/// about the member axis; failures as Wing_1 with "*** ERROR IN Wing_2 ***".
void Wing_2(const surf::ElementSurface& ES, int& IERR);

/// Ice body by its form code (1 cylinder; others add nothing). A failing form: IERR decremented
/// and the error trace of the body.
void MOVICE(const surf::ElementSurface& ES, int& IERR);

/// Ice cylinder along the global z axis about the first element node: two rings of density word
/// 2 nodes, two centre nodes, side quadrilaterals and cap triangles. Word 2 outside 1 to 99:
/// "*** ERROR IN ICECYL ***", IERR := -1; the surface model full: IERR := -2.
void ICECYL(const surf::ElementSurface& ES, int& IERR);

} // namespace zerin
