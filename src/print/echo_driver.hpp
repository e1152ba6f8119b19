// The echo of the model and analysis input on the listing: a page of analysis parameters, the load
// control, then the model tables and every special kind of data, each only when its data exist and
// the print level (first value of CPRINT) asks for it.
#pragma once

#include <cstdint>
#include <string>

#include "print/echo_model.hpp"

namespace zerin {

/// Prints the input echo. IERR := 0 on success, otherwise the number of errors reported by the
/// echo's own checks and its pages, as a positive number (the driver then stops with "PRIINP").
/// Books and releases the scratch array MSCRA.
void PRIINP(std::int32_t* IW,           // inout work array, integer view
            double* RW,                 // inout work array, real view
            int LPU,                    // in    listing unit
            int NLINES,                 // in    number of input lines read
            int IRSTLC,                 // in    restart load combination
            int IRSTST,                 // in    restart step
            const std::string* TITLE,   // in    three title lines of 72 characters
            const std::int32_t* IDNOCC, // in    stored records per identifier
            int& IERR);                 // out   0, or the count of errors
/// The model arrays and counts the echo prints, found by name (arrays not booked are nullptr).
EchoModel gather_echo_model(std::int32_t* IW, double* RW);

} // namespace zerin
