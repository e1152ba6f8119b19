// Stand-in for the centre of gravity of the structure until it lands: it is only asked for when a
// run wants the centre of gravity followed, and then tells the run it is not yet available.
#pragma once

namespace zerin::standin {

/// Stand-in centre of gravity: not yet available (IERR := -1, centre and mass 0).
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
