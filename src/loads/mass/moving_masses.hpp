// Moving masses (weight packages): point masses at nodes whose presence follows a time history. At
// every sub-step of the environmental load combination the active masses are listed for the mass
// matrix of a dynamic analysis (MMOVMASS, TMOVMASS, nMovMass) and the change of their weight is
// added to the step's load vector.
//
// Package record (WGHTDATA, MxWghtPr words): word 1 the kind (1 a point mass at a node), 2 the
// node, 3 the direction code (10 all translations, 11 x, 12 y, 13 z), 4 the mass, 5 the time
// history (0 none), 11-16 the six load components applied so far.
#pragma once

#include <cstdint>

namespace zerin {

/// Lists the active moving masses at TIME and adds the change of their weights to F (6 per node).
/// A missing array or a failing package writes "*** ERROR IN Load_Weight ***" and decrements IERR.
void Load_Weight(std::int32_t* IW, double* RW, double* F, double TIME, double DT, int LPU, int& IERR);

/// One package REC: its mass components m f (f the history's value at TIME, 0 without a history)
/// appended to the active list, and the change of its weight (0, 0, m3 f GRAVACC) against words
/// 11-16 added to its node's loads in F. A kind other than 1, a direction code outside 10-13 or a
/// failing history hand "*** ERROR IN LOA_4101 ***" to the trace and set IERR to -1.
void LOA_4101(double* REC,          // inout package record (words 11-16 updated)
              const double* TIMHST, // in    history records
              int MXTHST,           // in    doubles per history record
              double TIME,          // in    current time
              int& NMOVMASS,        // inout number of active moving masses
              int* MMOVMASS,        // inout node of each active moving mass
              double* TMOVMASS,     // inout six mass components of each
              double GRAVACC,       // in    gravity acceleration
              double* F,            // inout nodal load vector, 6 per node
              int LPU, int& IERR);

} // namespace zerin
