// Profile-reducing node numbering (Sloan's algorithm on the node graph) and its manager. The
// numbering works on nodes, not dofs: every node counts as one unit. NEWNUM(n) is the new number of
// old node n. Faults go through RNMERR, which sets the error word to -1.
#pragma once

namespace zerin {

/// Writes the node-renumbering error heading and the lines of code ICODE; IERR := -1.
void RNMERR(int ICODE, // in  1 bad node, 2 work far too small, 3 work exceeded, 4-8 see the messages
            int IVAL1, int IVAL2, int IVAL3, // in  values of the message
            int LPU,                         // in  listing unit (nothing below 1)
            int& IERR);                      // out -1
/// New profile-reducing node numbering of a finite-element mesh; old and new profile as a percentage.
void SWSNUM(const int* MPMNPC, // in  element pointers into MNPC, NEL+1 words
            const int* MNPC,   // in  element nodes, 1..NNOD
            const int* LABELS, // in  NNOD node labels, for the print and the start node
            const int* MSC,    // in  status per dof (mode 1 only, which no caller uses: not read)
            const int* MADOF,  // in  first dof per node (mode 1 only: not read)
            int* IW,           // ws  LW words: adjacency, level lists and the numbering queue
            int* NEWNUM,       // out new number of each node, NNOD words
            int NNOD, int NEL,
            int LW,      // in  length of IW; need 4*NNOD + adjacency length + 2
            int IPRINT,  // in  1 or more: local print on the listing
            int LPU,     // in  listing unit
            int MODE,    // in  0: every node takes part
            int& ISTART, // inout start label (0: chosen); out the start node used, as a label
            int& IPERC,  // out 100 * new profile / old profile (integer division)
            int& IERR);  // out 0, or -1 after RNMERR (NEWNUM then not a numbering)
/// Renumbering manager: runs SWSNUM on the identity labels; mode 2 maps MNPC when the profile shrinks.
void OPTMAN(int* NEWNUM, // out new number of each node, NNOD words
            int& IPERC,  // out new profile in percent of the old (100 when not improved or failed)
            int& IREF,   // out 100
            int ISTART,  // in  start node, 0 automatic
            int* MNPC,   // inout element nodes (mapped through NEWNUM in mode 2 when IPERC < 100)
            const int* MPMNPC,
            int* IWORK, // ws  LW words: labels, placeholders, then SWSNUM's work
            int NEL, int NNOD, int LW,
            int MODE,            // in  2: map MNPC when the profile shrinks; otherwise only compute
            int NDOFPN,          // in  dofs per node (sizes the placeholders)
            int LPU, int& IERR); // out -1 on a failure of the numbering

} // namespace zerin
