// Expansion of the SHELL joints: each joint gets one joint flexibility element (type 20) that joins
// the joint node to one new node per brace group on the chord surface. A group is an OVERLAP group
// or a single brace; braces are cut from the joint node and attached to their group node, braces of
// an overlap group get eccentricities from the common node to their own surface point, and the tube
// data of every brace are stored for the flexibility element.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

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
/// One SHELL joint during its expansion: its numbers, its braces in group order and their surface
/// points (W), the group points (G), and per brace its group and its offset from the group point.
struct ShellJoint {
    int i = 0, U = 0, c1 = 0, E = 0; // joint, joint node, chord-1, flexibility element
    int ncurv = 0, P0 = 0;           // groups; the last group node before this joint's
    JointWork W, G;
    std::vector<int> group;
    std::vector<std::array<double, 3>> offset;
};
/// One point per group of X: a brace's own surface point, or the common point of an overlap group
/// (COMNOD) with each brace's offset from it. Faults: lines, IERR := -1.
void CHCKOL(const ShellModel& S, ShellJoint& X, int LPU, int& IERR);
/// A new eccentricity (its offset) at the joint-node end of every brace of an overlap group of X, from
/// number ECCNO + 1 on (ECCNO advances). Faults: lines, IERR := -1.
void ADDECC(ShellModel& S, const ShellJoint& X, int& ECCNO, int LPU, int& IERR);
/// The flexibility element's node list (joint node, group nodes), the group nodes' external numbers,
/// and every brace of X moved from the joint node to its group node. Faults: lines, IERR := -1.
void UPMNPC(ShellModel& S, const ShellJoint& X, int LPU, int& IERR);
/// MSHPAR, SHEDAT words 3 and 4, MPBRDA, and the brace rows BRDATA and MBRGRP of X from row ROW + 1
/// on (ROW advances).
void TUBDAT(ShellModel& S, const ShellJoint& X, int& ROW);
/// Geometry, connectivity, eccentricities and tube data of every SHELL joint. Faults: lines, IERR := -1.
void EXPADA(ShellModel& S, int LPU, int& IERR);

/// UPKEY2 on the model of the model phase.
void UPKEY2_phase(ModelPhase& M);
/// EXPADA on the model of the model phase (the size counter NSHSIZ raised).
void EXPADA_phase(ModelPhase& M);

} // namespace zerin
