// The centre of gravity of the structure: the masses of shells (density x thickness x area) and
// beams (length x density x area) shared equally by the element's nodes, plus the nodal masses, and
// the mass-weighted centroid of the nodes. The first call builds the nodal masses; later calls only
// refresh the coordinates, so the centre follows the deformed structure with fixed masses.
#pragma once

namespace zerin {

/// The element tables the mass routines read.
struct MassTables {
    const int* MNPC;      // element node lists
    const int* MPMNPC;    // their positions (1-based)
    const int* MELECC;    // eccentricity number per element node
    const int* MELMAT;    // material per element
    const double* TMAPA;  // material words, MXMAPR per material
    const int* MATYP;     // material types
    int MXMAPR;           // words per material
    const int* MELGEO;    // geometry per element
    const double* TCRGEO; // geometry words, MXGEPR per geometry
    const int* MGETYP;    // geometry types
    int MXGEPR;           // words per geometry
    const double* TCOORD; // node coordinates, 3 per node
    const double* ECC;    // eccentricity rows, 9 each
};

/// Centre of gravity COG and total mass TOTMAS. MODE 0 builds COGMASS (4 words per node: mass,
/// x, y, z); MODE 1 refreshes its coordinates and keeps the masses; another MODE changes nothing.
/// A fault of an element: IERR := -1, "*** ERROR IN Get_COG_Main ***" stored in the trace (LPU),
/// the masses gathered so far kept.
void Get_COG_Main(int MODE,             // in    0 build the masses, 1 refresh the coordinates
                  double* COGMASS,      // inout nodal masses and coordinates (4 per node)
                  double* COG,          // out   centre of gravity (3)
                  double& TOTMAS,       // out   total mass
                  int NNP, int NEL,     // in    counts
                  const int* MELTYP,    // in    element types
                  const MassTables& T,  // in    the model's element, material and geometry tables
                  const double* TNMASS, // in    nodal masses, 6 per node (word 1 added)
                  int LPU,              // in    listing unit
                  int& IERR);           // out   -1 on a fault
/// Mass of shell IEL: density x thickness x area of its 3 or 4 corners (geometry type 10; material
/// type 1 word 4, type 10 word 3; another material: 0). Another node count or geometry type:
/// "*** ERROR IN ShellMass ***", IERR decremented.
void ShellMass(int IEL, double& MASS, const MassTables& T, int LPU, int& IERR);
/// Mass of beam IEL: length x density x area (geometry type 4 its stored first constant, else from
/// its dimensions; material types 1, 10, 12 word 4; another: 0; not two nodes: 0). A failing
/// geometry: "*** ERROR IN BeamMass_2 ***", IERR decremented.
void BeamMass_2(int IEL, double& MASS, const MassTables& T, int LPU, int& IERR);
/// N and NODES(1..N): the node list of element IEL.
void ELNODS(int IEL, const int* MNPC, const int* MPMNPC, int& N, int* NODES);

} // namespace zerin
