// Temperature and time dependency of materials: the user's temperature-dependency curves, the
// built-in steel and aluminium curve sets, the curve sets of the materials, their print, and the
// time or force dependency of friction materials.
#pragma once

#include <cstdint>
#include <vector>

#include "records/phase_state.hpp"

namespace zerin {

/// Reads the TEMPDEPY point tables and the TDEPFUNC function definitions into TMPDEP rows 1, 2, ...
/// with their external numbers in MEXDEP.
void PRODEP(const RecordStore& S,      // in    record store
            int NDEPCY,                // in    user curves
            int MXDPPR,                // in    reals per curve row
            Ref1<std::int32_t> MEXDEP, // out   external curve numbers (0: free row)
            Ref1<double> TMPDEP,       // out   curve rows
            int LPU,                   // in    listing unit
            int& IERR);                // out   -1 on a fault
/// Writes the six built-in curves (steel -1 to -3, aluminium -4 to -6) into rows NDEPCY + 1 to + 6.
void DEFTDP(int NDEPCY,                 // in    user curves
            int MXDPPR,                 // in    reals per curve row (at least 30)
            Ref1<double> TMPDEP,        // inout curve rows
            Ref1<std::int32_t> MEXDEP); // inout external curve numbers
/// Gives every material its three temperature-dependency curves from the STEELTDE, ALUMTDEP and
/// USERTDEP records (after DEFTDP).
void PROTDP(const RecordStore& S,            // in    record store
            int NMA,                         // in    materials
            int MXTHPR,                      // in    curve items per material (at least 3)
            int MXDPPR,                      // in    reals per curve row
            int NDEPCY,                      // in    user curves
            Ref1<double> TMPDEP,             // inout curve rows (the built-in ones written)
            Ref1<std::int32_t> MATDEP,       // out   curve indices per material
            Ref1<std::int32_t> MEXDEP,       // inout external curve numbers
            Ref1<const std::int32_t> MEXMAT, // in    external material numbers
            Ref1<std::int32_t> MSCRA,        // out   scratch, NMA integers
            int LPU,                         // in    listing unit
            int& IERR);                      // out   -1 on a fault
/// Prints the point tables of the NCURV curves, positive external numbers ascending first, then
/// -1, -2, ...
void PRIDEP(int NCURV,                       // in    curves
            int MXDPPR,                      // in    reals per curve row
            Ref1<const std::int32_t> MEXDEP, // in    external curve numbers
            Ref1<const double> TMPDEP,       // in    curve rows
            int LPU,                         // in    listing unit
            int& IERR);                      // out   -1 on an external number of 0
/// Makes friction materials (type 2) follow a time history or the forces of an element (TIMDEPMA).
void Pro_TimDepMat(const RecordStore& S,            // in    record store
                   int NMA,                         // in    materials
                   Ref1<const std::int32_t> MATYP,  // in    material types
                   Ref1<const std::int32_t> MEXMAT, // in    external material numbers
                   Ref1<double> TMAPA,              // inout material parameters
                   int MXMAPR,                      // in    reals per material row
                   Ref1<const std::int32_t> MELEX,  // in    external element numbers
                   int NEL,                         // in    elements
                   int NTHIST,                      // in    time histories
                   Ref1<const std::int32_t> MEXHST, // in    external time-history numbers
                   int LPU,                         // in    listing unit
                   int& IERR);                      // out   -1 on a fault

/// This family's part of the model phase's routine table (PRODEP, PROTDP, Pro_TimDepMat).
std::vector<InpproService> material_dependency_routines();

} // namespace zerin
