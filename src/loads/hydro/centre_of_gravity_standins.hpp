// Stand-in for the centre of gravity of the structure until it lands: the beams' masses (length x
// density x area) shared by their end nodes, plus the nodal masses, and their mass-weighted centre.
// A model with shells is not yet available.
#pragma once

namespace zerin::standin {

/// Centre of gravity COG and total mass of beams and nodal masses (mode 0 builds COGMASS, mode 1
/// refreshes its coordinates); shells: not yet available, IERR decremented.
void Get_COG_Main(int MODE,             // in    0 build the masses, 1 refresh the coordinates
                  double* COGMASS,      // inout nodal masses and coordinates (4 per node)
                  double* COG,          // out   centre of gravity (3)
                  double& TOTMAS,       // out   total mass
                  int NNP, int NEL,     // in    counts
                  const int* MNPC,      // in    element node lists
                  const int* MPMNPC,    // in    their positions
                  const int* MELTYP,    // in    element types
                  const int* MELECC,    // in    eccentricity per element node
                  const int* MELMAT,    // in    material per element
                  const double* TMAPA,  // in    material words
                  const int* MATYP,     // in    material types
                  int MXMAPR,           // in    words per material
                  const int* MELGEO,    // in    section per element
                  const double* TCRGEO, // in    section input words
                  const int* MGETYP,    // in    section types
                  int MXGEPR,           // in    words per section
                  const double* TCOORD, // in    nodal coordinates
                  const double* ECC,    // in    eccentricities
                  const double* TNMASS, // in    nodal masses
                  int LPU,              // in    listing unit
                  int& IERR);           // out   -1
} // namespace zerin::standin
