// External to internal numbers shared by the SESAM and ZEF structure readers.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zerin {

/// The SESAM cross-section records, in reading order; the first value of each is its number.
inline constexpr std::array<std::string_view, 7> kSesamSectionKinds = {"GPIPE", "GIORH", "GBOX",  "GLSEC",
                                                                       "GBARM", "GBEAMG", "GELTH"};

/// Replaces every positive entry of LIST(1..N) by its position in MEX(1..M); entries <= 0 stay.
/// An entry not found: two lines, IPOS := its position in LIST, IERR decremented, conversion ends.
void EXTINT(int N,                   // in    entries of LIST
            std::int32_t* LIST,      // inout external numbers -> positions
            const std::int32_t* MEX, // in    M external numbers
            int M,                   // in    entries of MEX
            int& IPOS,               // out   position in LIST of the entry not found (0: none)
            int LPU,                 // in    listing unit
            int& IERR);              // inout error counter
/// Replaces every entry of IA(1..N) equal to IOLD by INEW.
void IREPLC(std::int32_t* IA, int N, int IOLD, int INEW);
/// Turns every positive MELLOC entry into its position among the node transformations (element
/// types 18 and 48) or the local systems (other types); a number not found decrements IERR.
void TRAX2I(int NEL,                    // in    elements
            const std::int32_t* MELTYP, // in    element types
            std::int32_t* MELLOC,       // inout local-system reference per element
            const std::int32_t* MEXLOC, // in    NLC external local-system numbers
            int NLC,                    // in    local systems
            const std::int32_t* MEXTRA, // in    NTRANS external node-transformation numbers
            int NTRANS,                 // in    node transformations
            int LPU,                    // in    listing unit
            int& IERR);                 // inout error counter

} // namespace zerin
