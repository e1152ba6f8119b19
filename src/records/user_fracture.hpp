// User-defined fracture criteria: the USERFRAC records as one entry each in the table the fracture
// routines of the step loop evaluate. An entry of L reals is either the single-element form
// (internal element index, then the record's criterion values) or the list form (minus the number
// of elements, the criterion code and its parameters, then the internal element indices).
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// The tables PROUFR reads and writes.
struct FractureTables {
    int NUFRAC = 0;                      // USERFRAC records counted: entries of TUSFRA
    int NEL = 0;                         // elements
    Ref1<const std::int32_t> MELEX;      // external element numbers
    Ref1<double> TUSFRA;                 // NUFRAC entries of L reals
    int L = 0;                           // entry length
    int NMA = 0;                         // materials
    Ref1<const std::int32_t> MEXMAT;
    Ref1<const std::int32_t> MELMAT;      // material index per element
    int NGE = 0;                          // cross-sections
    Ref1<const std::int32_t> MEXGEO;
    Ref1<const std::int32_t> MELGEO; // cross-section index per element
};

/// Reads the USERFRAC records into TUSFRA (cleared first). IRESTA 0: both forms; IRESTA 1: the
/// single-element form only (criterion values cut to the entry). IERR := -1 at the first fault.
void PROUFR(const RecordStore& S,    // in    record store
            const FractureTables& T, // inout the tables
            int IRESTA,              // in    0 new analysis, 1 restart
            int LPU,                 // in    listing unit
            int& IERR);              // inout error flag

/// This family's part of the model phase's routine table.
std::vector<InpproService> user_fracture_routines();

} // namespace zerin
