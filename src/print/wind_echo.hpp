// The wind page of the input echo: the global wind field of every load case with wind entries and
// the time histories that drive the wind. The page also turns the codes of the profile winds (NWP,
// profile, RWP) into the one profile code the wind loads compute with; that changes the stored wind
// record, so it is done in a new analysis only (see EchoPass).
#pragma once

#include <cstdint>

#include "print/echo_pass.hpp"

namespace zerin {

/// What the page reads: the wind-load list and the external numbers of the time histories.
struct WindEchoData {
    int NLDCS = 0;
    const std::int32_t* MPMPWILO = nullptr; // NLDCS + 1 first entries per load case
    const std::int32_t* MPWILO = nullptr;   // first word of every entry in WILOPR
    double* WILOPR = nullptr;               // the entries (profile codes are rewritten)
    const std::int32_t* MEXHST = nullptr;   // external number of every time history
};

/// Prints the wind page (PASS.print) and rewrites the profile codes (PASS.setup). Named integers of
/// MSTRU: iWinXHst, iWinYHst, iWinZHst. A failure writes "*** ERROR IN Pri_Wind ***" and sets
/// IERR := -1.
void Pri_Wind(const WindEchoData& D, // in    wind-load list
              std::int32_t* MSTRU,   // in    structure record
              EchoPass PASS,         // in    print and/or set up
              int LPU,               // in    listing unit
              int& IERR);            // inout -1 on failure
/// Wind fields (type 21) among the N entries at POS of load case LC; K the running number of printed
/// load cases (the title comes with K = 1). Codes -21, -22 and -23 are kept as -2 (PASS.setup). A
/// field type without a value list writes "*** ERROR IN Pri_Wind_2 ***" and decrements IERR.
void Pri_Wind_2(int N,                   // in    entries of the load case
                const std::int32_t* POS, // in    their positions in WILOPR
                double* WILOPR,          // inout the wind-load list
                int LC,                  // in    load case number
                int K,                   // in    running number of printed load cases
                EchoPass PASS,           // in    print and/or set up
                int LPU,                 // in    listing unit
                int& IERR);              // inout decremented on failure

} // namespace zerin
