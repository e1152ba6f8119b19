// Node-to-element lists: for every node the elements that meet there, with connectivity checks,
// and the degree-of-freedom marks of the wall nodes of shell joints.
#pragma once

#include <cstdint>

namespace zerin {

/// MNELNP := elements per node, MELNP := their numbers (MXELNP slots per node, increasing).
/// LPU >= 1 also reports nodes without elements; LPU <= 0 prints on |LPU| without that check.
void MKELNP(const std::int32_t* MNPC,   // in  node lists
            const std::int32_t* MPMNPC, // in  NEL+1 positions in MNPC
            int NEL,                    // in  elements
            int NNP,                    // in  nodes
            int MXELNP,                 // in  slots per node
            std::int32_t* MNELNP,       // out NNP counts
            std::int32_t* MELNP,        // out MXELNP*NNP element numbers
            const std::int32_t* MELEX,  // in  external element numbers
            const std::int32_t* MNPEX,  // in  external node numbers
            int LPU,                    // in  listing unit and check switch
            int& IERR);                 // inout -1 on a connectivity error, -1 per free node
/// Checks the node count of every shell joint against the connectivity and marks its wall nodes'
/// degrees of freedom 0 0 1 1 1 0 in MSC (6 per node). ISHELL: three blocks of NSHELL words.
void UPMSC(const std::int32_t* ISHELL, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
           std::int32_t* MSC, int NSHELL, int LPU, int& IERR);

} // namespace zerin
