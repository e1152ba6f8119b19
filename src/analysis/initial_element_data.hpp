// Element data that a new analysis starts its first step from: spring curve data, X-element
// initiation, buckling lengths and Euler loads, temperature-reduced stiffness and yield of beams,
// orthonormal beam axes, imperfection and dent words, spring axes, element-transition references,
// nodal systems of joint nodes, node-dependency coefficients, impact loads and the dynamic state.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zerin {

/// The dynamics operation DTGENI ends a dynamic run's set-up with (the dynamics live above this
/// layer, so the driver hands it in): operation word (72 characters), print level, iteration, unit.
using DynamicOperation = void (*)(std::int32_t* IW, double* RW, std::string_view OPER, int IPRINT, int ITER,
                                  int LPU, int& IERR);

/// Initial element data of a new analysis (phase "DTGENI"); IERR 0 on success. Books and releases
/// scratch arrays: fetch positions again afterwards.
void DTGENI(std::int32_t* IW,      // inout work space, integer view
            double* RW,            // inout work space, real view
            int LPU,               // in    listing unit
            int& IERR,             // out   0, or 1 on failure
            DynamicOperation DYN); // in   the dynamics operation (used when IDYNSW >= 1)

/// Peaks of the P-d curves that each nonlinear spring material (kind 3) refers to, into its words
/// 11-16. A reference to a material that is no curve (kind 2) is an error: IERR -1.
void P_D_Peak(int NMA,             // in    material count
              const int* MATYP,    // in    material kind per material
              double* TMAPA,       // inout material rows
              int MXMAPR,          // in    words per material row
              int LPU, int& IERR); // in listing unit, out -1 on failure

/// Spring mode of every curve dof of the nonlinear springs (history word 1.0 for a curve of type 4,
/// else 3.0) and the initial stiffness of each curve into words 21-26 of the spring material; a
/// curve steeper in tension than in compression (or the reverse) by more than 20 % is a warning on
/// the screen. A failing stiffness: "*** ERROR IN SPRTY1 ***", IERR decremented.
void SPRTY1(int NEL,            // in    element count
            const int* MELTYP,  // in    element types
            const int* MELMAT,  // in    material per element
            const int* MATYP,   // in    material kind per material
            double* ELHIST,     // inout element history words
            double* TMAPA,      // inout material rows
            const int* MPELHI,  // in    history position per element (1-based)
            int MXMAPR,         // in    words per material row
            const int* MEXMAT,  // in    external material numbers
            int LPU, int& IERR, // in listing unit, inout error word
            // in    the warning's last line for element e where the program made its material
            // (a joint's spring), which the user cannot look up by number; empty: the material
            const std::function<std::string(int)>& NAMED = {});
} // namespace zerin
