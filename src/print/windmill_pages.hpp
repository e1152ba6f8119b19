// Wind-turbine pages of the input echo: the wind-mill data with its rotor blade elements, and the
// aerodynamic coefficients of the elements that have coefficient curves. The node words of the
// wind-mill record keep their external numbers (the wind loads and the turbine set-up look them up,
// also before the echo); a step of its own (WMILNP), which the echo driver runs in every new analysis
// whatever the print level, checks that the nodes exist; the page itself only prints.
#pragma once

#include <cstdint>

namespace zerin {

/// The arrays the wind-mill page reads.
struct MillModel {
    const double* WMILLDAT = nullptr; // the wind-mill record
    int MxMillPr = 0;                 // its length
    const std::int32_t* MBLADE = nullptr;
    const std::int32_t* MPMBLADE = nullptr; // blade element -> first word in MBLADE
    const double* TBLADE = nullptr;
    const std::int32_t* MPTBLADE = nullptr; // blade element -> first word in TBLADE
    int nBlade = 0, nBladElm = 0;
    const std::int32_t* MNPEX = nullptr; // external node numbers
    const std::int32_t* MELEX = nullptr; // external element numbers
    const double* TCOORD = nullptr;      // x, y, z per node
    int NNP = 0, NEL = 0;
};

/// Checks that the hub node (word 13) and, when both are given, the two wake-calculation tower
/// nodes (words 22, 23) of a present wind mill (word 1 >= 1) exist. A node that does not exist is an
/// error naming the record and the number (IERR decremented). The record is not changed.
void WMILNP(const double* WMILLDAT,    // in    the wind-mill record
            int MxMillPr,              // in    its length
            const std::int32_t* MNPEX, // in    external node numbers
            int NNP,                   // in    nodes
            int LPU,                   // in    listing unit
            int& IERR);                // inout error count
/// Wind-mill page (words 13, 22, 23 hold external node numbers) and
/// blade element page. Words that would reach outside the record or the model (wind-vane element,
/// more than three blades with induced wind, blade element numbers) are errors (IERR decremented).
void PRIMIL(const MillModel& M, // in    the arrays
            int LPU,            // in    listing unit
            int& IERR);         // inout error count
/// Element coefficients: per element with coefficient curves, its section and the four
/// coefficients at 51 angles of attack from LOA_2013. An interpolation error adds one empty line at
/// the end; IERR is not changed.
void PRICOE(int NEL,                   // in    elements
            const std::int32_t* MELEX, // in    external element numbers
            const std::int32_t* MELSO, // in    rank -> internal element
            const double* ELMCOEFF,    // in    MxCoefPr reals per element
            int MxCoefPr,              // in    reals per element
            int LPU,                   // in    listing unit
            int& IERR);                // inout error count (not changed)

} // namespace zerin
