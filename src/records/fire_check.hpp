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

/// The load cases' element temperatures the fire check accumulates.
struct FireTemperatures {
    Ref1<const double> TEMPI; // temperatures from load case 1, MXTPEL per element
    int NELLOA;               // elements per load-case block of TEMPI
    int MXTPEL;               // temperature items per element
    int NLDCS;                // load cases
    Ref1<double> CHKTMP;      // out accumulated temperatures, MXTPEL per element
};

/// The elements the fire check makes passive or gives a material of their own.
struct FireElements {
    int NEL;                        // elements
    Ref1<std::int32_t> MELMAT;      // material per element
    Ref1<std::int32_t> MELPAS;      // passive flag per element
    int& NPASS;                     // passive elements
    Ref1<const std::int32_t> MELEX; // external element numbers
};

/// The materials and their temperature curves; the fire check adds reduced copies.
struct FireMaterials {
    int& NMA;                        // materials (raised by the copies)
    int NMASIZ;                      // material slots booked
    Ref1<std::int32_t> MATYP;        // material types
    Ref1<double> TMAPA;              // material parameters
    int MXMAPR;                      // reals per material row
    Ref1<std::int32_t> MEXMAT;       // external material numbers
    Ref1<const std::int32_t> MATDEP; // curve indices per material
    Ref1<const double> TMPDEP;       // curve rows
    int MXDPPR;                      // reals per curve row
    int MXTHPR;                      // curve items per material
};

/// Accumulates the element temperatures of the first |IFIRECHK| load cases and makes melted elements
/// passive or gives heated ones a reduced copy of their material.
void FireChk(int IFIRECHK,              // in    load cases to take; negative: positive parts only
             const FireTemperatures& T, // inout the load cases' temperatures (CHKTMP written)
             const FireElements& E,     // inout the elements (MELMAT, MELPAS, NPASS updated)
             const FireMaterials& M,    // inout the materials (copies added)
             FireThresholds LIMITS,     // in    thresholds
             int LPU,                   // in    listing unit
             int& IERR);                // inout error flag

/// This family's part of the model phase's routine table (FireChk).
std::vector<InpproService> fire_check_routines();

} // namespace zerin
