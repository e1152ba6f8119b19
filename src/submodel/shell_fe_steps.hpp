// The steps of the shell FE model construction that run inside FAT2SH on the shell model work
// array: the cut-off of a region of shells, the coupling of the tied edge to the support points and
// the ZEF export. Only the construction includes this header.
#pragma once

#include <cstdint>

namespace zerin {

/// Counts of the shell FE model while it is built.
struct ShellCounts {
    int NEL;    // elements, the reserved link-beam slots included
    int NNP;    // nodes, the support points included
    int NELP;   // shell and line-spring elements
    int NSUP;   // support points (the last NSUP nodes)
    int NLK;    // reserved link-beam slots
    int MXELNP; // row length of MELNP
    int NMA;    // materials so far
    int NLS;    // line springs announced
    int NDIST;  // thickness sections
};

/// An empty line and TEXT on the unit LPU.
void shell_error(int LPU, const char* TEXT);

/// Asks for the cut-off region on the screen and removes the shells whose centre lies in it; the
/// link-beam slots and the support points are put back after. IERR := -1 on failure.
void shell_cutoff(std::int32_t* IWL, double* RWL, ShellCounts& C, const double* SUPPTS, int LPU, int& IERR);

/// Link tube and material, CEQVRK, CEQ2BEAM, the rebuilt node-to-element lists and the edge
/// elements (MEXSUP, MELEDG, TELEDG). IERR := -1 on failure.
void shell_coupling(std::int32_t* IWL, double* RWL, ShellCounts& C, double TOLMRG, const double* SUPPTS,
                    int& NCEQ, int& NLINK, int& NELEDG, int LPU, int& IERR);

/// Writes the shell FE model as a ZEF structure file and ends the run (RunAbort 0 after a good
/// write, -1 after a failed one). A failing booking returns with IERR := -1 and writes nothing.
void shell_export(std::int32_t* IWL, double* RWL, int IOPZEF, int NLINK, int LPU, int& IERR);

} // namespace zerin
