// Expansion of the SHELL joints: each joint gets one joint flexibility element (type 20) that joins
// the joint node to one new node per brace group on the chord surface. A group is an OVERLAP group
// or a single brace; braces are cut from the joint node and attached to their group node, braces of
// an overlap group get eccentricities from the common node to their own surface point, and the tube
// data of every brace are stored for the flexibility element.
#pragma once

#include <cstdint>

#include "elements/joint/joint_model.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// The model arrays of the SHELL joint expansion: those of the CHJOINT expansion and the shell-joint
/// arrays.
struct ShellModel {
    JointModel J;                   // counts NEL, NNP, NSHELL, NSURNP, MXELNP, MXGEPR, MXMAPR; arrays
    int NECC = 0, NOLBRA = 0;       // eccentricities (after the expansion), braces in overlap groups
    std::int32_t* MNENOD = nullptr; // (i, 1) element, (i, 2) its nodes (curves + 1)
    std::int32_t* MSHPAR = nullptr; // (i, 1) element, (i, 2) braces, (i, 3) curves
    std::int32_t* MPBRDA = nullptr; // first brace row of each joint
    std::int32_t* MBRGRP = nullptr; // group of each brace row
    std::int32_t* MEXECC = nullptr; // external eccentricity numbers
    double* SHEDAT = nullptr;       // chord D, T, material words 1 and 2
    double* BRDATA = nullptr;       // 5 reals per brace row
    int NSHSIZ = 0;                 // shell-joint matrix size counter (raised)
};

/// Groups of one for every brace of a SHELL joint that is in no OVERLAP group, and the element lists
/// of the joint nodes and of the group nodes. Faults: lines, IERR := -1.
void ADDKEY(ShellModel& S, int LPU, int& IERR);
/// MNENOD of every SHELL joint: its element and the element's node count (groups + 1).
void CNENOD(ShellModel& S);
/// ADDKEY, CNENOD and the element type 20 of the flexibility elements. Faults: lines, IERR := -1.
void UPKEY2(ShellModel& S, int LPU, int& IERR);

/// Common surface point of the N braces of one group (surface points P, 3 each) on a chord of radius
/// R with triad T (rows: local axes) at joint point C; OFF := each brace point minus the common point.
/// A point off the chord surface by more than 2 %: lines, IERR lowered by one.
void COMNOD(const double* P, int N, const double* C, const double* T, double R, double* COMMON, double* OFF,
            int LPU, int& IERR);
/// Geometry, connectivity, eccentricities and tube data of every SHELL joint. Faults: lines, IERR := -1.
void EXPADA(ShellModel& S, int LPU, int& IERR);

/// UPKEY2 on the model of the model phase.
void UPKEY2_phase(ModelPhase& M);
/// EXPADA on the model of the model phase (the size counter NSHSIZ raised).
void EXPADA_phase(ModelPhase& M);

} // namespace zerin
