// Stand-in for the current velocity of the hydrodynamic subsystem until it is built: the speed of
// the current profile at the point's level, scaled by the current history, along the current
// direction. Current fields and direction profiles report that they are not built.
#pragma once

namespace zerin::standin {

/// Current velocity U(1..3) of a current entry (type 1001) at POINT and time T; vertical part 0.
void CURR01(const double* RECORD, // in  current entry: 1001, ., ., direction (deg), ., level, depth,
                                  //     then the counted parts: profile, history, field, directions
            const double* POINT,  // in  x, y, z
            double T,             // in  time
            double* U,            // out velocity, 3 words
            int LPU,              // in  listing unit
            int& IERR);           // inout decremented for another record type or a part not built

} // namespace zerin::standin
