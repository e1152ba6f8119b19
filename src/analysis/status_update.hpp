// Element status update of every pass of a step: plastic hinges of beams, status of springs,
// plates, shells and spudcans, member failure checks, the end of a ship impact; every change of
// state is appended to the step's event list MEVENT. The beam hinges are in beam_hinges.hpp.
#pragma once

#include <cstdint>

namespace zerin {

/// The fracture criteria of the members on the state a step with equilibrium iterations has reached
/// (such a step checks none in its passes: a member marked there would drop out of the iterations
/// that still need its forces), and the curve springs' states on that state (a curve point the
/// iterations pass is this step's event); IERR 0, or positive after a failure with its line written.
void STRFRA(std::int32_t* IW, double* RW, int& IERR);
/// Status update of every element for pass ITER (0 the predictor); IERR 0, or positive after a
/// failure with its lines written.
void STRNEW(std::int32_t* IW, // in    work space, integer view
            double* RW,       // inout work space, real view
            int ITER,         // in    iteration, 0 in the first pass of a step
            int& IERR);       // out   0, or positive

/// Appends (IELEX, IPOS, ITYPE) to MEVENT; a full list writes the excessive-failures lines and
/// gives false (nothing is written beyond the list).
bool append_event(std::int32_t* IW, // in    work space, integer view
                  double* RW,       // in    work space, real view
                  int IELEX,        // in    external element number
                  int IPOS,         // in    position code
                  int ITYPE,        // in    event type
                  int LPU);         // in    listing unit

} // namespace zerin
