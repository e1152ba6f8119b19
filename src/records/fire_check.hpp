// The fire check before a fire analysis: elements whose steel has melted become passive, every other
// heated element gets its own copy of its material with reduced E-modulus and yield stress.
#pragma once

#include <cstdint>
#include <vector>

#include "records/phase_state.hpp"

namespace zerin {

/// Thresholds of the fire check (a value below 0.001 takes its default).
struct FireThresholds {
    double Y = 0.0; // yield reduction factor below which the steel has melted (default 0.02)
    double E = 0.0; // E-modulus reduction factor below which the steel has melted (default 0.02)
    double T = 0.0; // temperature above which the steel has melted (default 1200)
};

/// Accumulates the element temperatures of the first |IFIRECHK| load cases and makes melted elements
/// passive or gives heated ones a reduced copy of their material.
void FireChk(int IFIRECHK,                    // in    load cases to take; negative: positive parts only
             Ref1<const double> TEMPI,        // in    temperatures from load case 1, MXTPEL per element
             int NELLOA,                      // in    elements per load-case block of TEMPI
             int NEL,                         // in    elements
             int& NMA,                        // inout materials (raised by the copies)
             int NMASIZ,                      // in    material slots booked
             Ref1<std::int32_t> MELMAT,       // inout material per element
             Ref1<std::int32_t> MATYP,        // inout material types
             Ref1<double> TMAPA,              // inout material parameters
             int MXMAPR,                      // in    reals per material row
             int MXDPPR,                      // in    reals per curve row
             Ref1<const std::int32_t> MATDEP, // in    curve indices per material
             Ref1<const double> TMPDEP,       // in    curve rows
             int MXTPEL,                      // in    temperature items per element
             int MXTHPR,                      // in    curve items per material
             Ref1<std::int32_t> MEXMAT,       // inout external material numbers
             Ref1<double> CHKTMP,             // out   accumulated temperatures, MXTPEL per element
             int NLDCS,                       // in    load cases
             Ref1<std::int32_t> MELPAS,       // inout passive flag per element
             int& NPASS,                      // inout passive elements
             Ref1<const std::int32_t> MELEX,  // in    external element numbers
             FireThresholds LIMITS,           // in    thresholds
             int LPU,                         // in    listing unit
             int& IERR);                      // inout error flag

/// This family's part of the model phase's routine table (FireChk).
std::vector<InpproService> fire_check_routines();

} // namespace zerin
