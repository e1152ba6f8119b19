// Element data generated once after the model and analysis records of a new analysis are read:
// degree-of-freedom status and equation structure, section constants, starting capacity words of
// the element parameter rows, skew matrices of the end offsets, beam lengths and axes, nodal
// rotation matrices, self-weight, element loads moved to nodes, external-pressure ratios, end
// fixations, nodal masses and their gravity loads.
#pragma once

#include <cstdint>

namespace zerin {

/// Warns once a run, on the listing, that material MATEXT (external number) has density 0 where the
/// run needs one: MASS true for the mass of a dynamic or eigen run, false for the weight under
/// GRAVITY. Its beams then have no mass or no weight, which is rarely meant.
void ZeroDensityNote(int LPU, int MATEXT, bool MASS);
/// Element data after read-in (phase "DTGEND"); IERR 0 on success. Books MSOL and scratch arrays:
/// fetch positions again afterwards.
void DTGEND(std::int32_t* IW, // inout work space, integer view
            double* RW,       // inout work space, real view
            int& IERR);       // out   0, or the phase error (> 0)

/// Status of every dof from the boundary codes, constraint equations of node dependencies and of
/// boundary code 2, the equation numbers and the solver structure (MSOL booked here). IERR -1 on a
/// failure, after "*** ERROR IN PRESTF ***" on the listing.
void PRESTF(const int* MPMNPC,    // in    positions of the element node lists (NEL + 1)
            const int* MTCEQ,     // in    node-dependency records: node, element, six dof flags
            const int* NBOUN,     // in    boundary codes, 6 per node
            const int* MNPC,      // in    element node lists
            int* MEQN,            // out   equation number per dof
            int* MADOF,           // out   first dof of each node (NNP + 1)
            int* MMCEQ,           // out   dofs of the constraint equations (NMMCEQ)
            int* MNT,             // out   nodal system per node: 0, or the element of a node dependency
            int* MPAR,            // inout model parameters (25)
            int* MPMCEQ,          // out   positions of the constraint equations (NCEQ + 1)
            int& IERR,            // out   0, or -1
            const int* MSHPAR,    // in    shell joint table (3 x NSHELL)
            double* TTCC,         // out   coefficients of the constraint equations (NMMCEQ)
            const double* TCOORD, // in  node coordinates
            const int* MCHELM,    // in  chord table of the shell joints (3 x NSHELL)
            std::int32_t* IW,     // inout work space (named values, scratch and MSOL booked here)
            double* RW,           // inout work space, real view
            int* MSC,             // out   status per dof: 1 free, 0 suppressed, 2 prescribed
            const int* MNPEX);    // in    external node numbers

/// Starting capacity words of the element parameter rows: option-block position, I-section copy,
/// tube external-pressure words, grout words (with the grouted-section set-up) and boat-impact words.
void RLPINI(int ITPCAP,             // in    temperature-capacity switch of I-sections
            int NXRELP,             // in    extra words per element parameter row
            int MXELRE,             // in    words per element parameter row
            int MXGEPR,             // in    words per section property row
            int NEL,                // in    element count
            const int* MELGEO,      // in    section per element (0 none)
            double* RELPA,          // inout element parameter rows
            const double* TGEPA,    // in    section property rows
            int* MELGROUT,          // inout grout material per element (cleared for non-tubes)
            int MXMAPR,             // in    words per material row
            const double* TMAPA,    // in    material rows
            const int* MELMAT,      // in    material per element
            int IBPRES,             // in    external-pressure switch
            const int* MGETYP,      // in    section type per section
            const double* BOIMPDAT, // in    boat-impact data (may be nullptr)
            std::int64_t NBOIMP,    // in    words of BOIMPDAT
            int LPU,                // in    listing unit (grout set-up messages)
            int& IERR);             // inout decremented by a failed grout set-up

/// Dented-box data of one element: moment and axial capacities with their secant slopes. IERR -1
/// when a capacity routine fails.
void RSINIT(int LPU,             // in    listing unit
            const double* TGEPA, // in    the section's property row
            const double* TMAPA, // in    the material's row (1 E, 3 yield stress)
            double* RSCPAR,      // out   the element's 12 dented-box words
            int& IERR);          // inout -1 on failure

/// External-pressure ratios of pressurised tube beams into RELPA words 15 and 16; clears the flag
/// where it does not apply. IERR -1 after "*** ERROR IN EXTPR1 ***".
void EXTPR1(const int* MELTYP, const int* MELGEO, const int* MGETYP, const int* MELECC, const int* MELMAT,
            int* MELPRS, // inout external-pressure flag per element
            const int* MPMNPC, const int* MNPC, int MXELRE, int MXMAPR, int MXGEPR,
            const double* ECC,    // in    eccentricity entries, 9 each
            const double* TCOORD, // in   node coordinates
            double* RELPA,        // inout element parameter rows
            const double* TMAPA, const double* TGEPA,
            const double* TSEADA, // in   sea data: surface, bottom, density, gravity
            int NEL, int LPU, int& IERR);

/// End-fixation codes of every two-node element into RELPA words 18 and 19.
void FIXRLP(int NEL, const int* MPMNPC,
            const int* MELFIX, // in    end-fixation code per element node
            double* RELPA,     // inout element parameter rows
            int MXELRE, int LPU, int& IERR);

} // namespace zerin
