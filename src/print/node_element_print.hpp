// Node and element pages of the input echo: nodal point data with boundary conditions, element
// data with type, section, material, nodes, local system and eccentricities, the rows of
// multi-node elements, the activated and grouted elements and the linear dependencies.
#pragma once

#include <cstdint>

#include "print/echo_model.hpp"

namespace zerin {

/// Nodal point data in external-number order; boundary codes above 5 (or negative) print "?".
void print_nodes(const EchoModel& m, int LPU);
/// Element data in external-number order (elements of type 45, 70 and 181 through PRIELS).
void print_elements(const EchoModel& m, int LPU);
/// Rows of the element of rank K (type 45, 70 or 181): the main row, then the further nodes two a line.
void PRIELS(int K, const EchoModel& m, int LPU);
/// Elements that wake up in a load case (nothing when no MELACT word is set).
void PRIACT(int NEL,                    // in    elements
            const std::int32_t* MELACT, // in    wake-up load case per element (sign not used)
            const std::int32_t* MELEX,  // in    external element numbers
            const std::int32_t* MELSO,  // in    rank -> internal element
            int LPU,                    // in    listing unit
            int& IERR);                 // inout error count (never changed)
/// Grouted elements with their grout material (nothing when no MELGROUT word is set).
void Pri_Grout(int NEL,                      // in    elements
               const std::int32_t* MELGROUT, // in  internal grout material per element
               const std::int32_t* MELEX,    // in    external element numbers
               const std::int32_t* MELSO,    // in    rank -> internal element
               const std::int32_t* MEXMAT,   // in    external material numbers
               int LPU,                      // in    listing unit
               int& IERR);                   // inout error count (never changed)
/// Linear dependency data (the caller prints it only when NLDP is not 0).
void print_linear_dependencies(const EchoModel& m, int LPU);

} // namespace zerin
