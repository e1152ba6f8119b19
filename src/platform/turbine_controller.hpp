// The external wind-turbine controller: the exchange-array call (DISCON with the 1000-word
// exchange array) and the handle calls (load, initialise, step). No external controller is part of
// this program: each operation says so on the screen and fails. A program that has one links its
// own definitions of these four routines in place of this file's.
#pragma once

#include <string>
#include <string_view>

namespace zerin {

/// Exchange-array controller call: reads and writes avrSWAP(1..1000); IFAIL 0 on success.
void DISCON(float* AVRSWAP,          // inout exchange array, 1000 single-precision words
            int& IFAIL,              // out   0, or non-zero on failure
            std::string_view INFILE, // in    controller input-file name
            std::string_view OUTNAM, // in    output-name text
            std::string& MSG);       // out   message text
/// Loads controller ROUTINE (1 DISCON, 3 DISCON_2); HANDLE for the other calls.
void Ctr_ExtLoad(int ROUTINE, int IZERO, int& HANDLE, int& IFAIL, std::string& MSG);
/// Initialises the loaded controller with the NIN inputs and the controller's input file.
void Ctr_ExtInit(int HANDLE, const double* INPUTS, int NIN, std::string_view INFILE, double* SCEN, int& IFAIL,
                 std::string& MSG);
/// One controller step at TIME: NOUT (>= 4) outputs, pitch demands of blades 1 to 3 in radians
/// and the generator torque demand.
void Ctr_ExtStep(int HANDLE, double TIME, const double* INPUTS, int NIN, double* OUTPUTS, int MAXOUT,
                 int& NOUT, double* SCEN, int& IFAIL, std::string& MSG);

} // namespace zerin
