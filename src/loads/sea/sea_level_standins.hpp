// Stand-in for the sea-surface elevation of the sea-state subsystem until its wave theories are
// built: linear (Airy) waves only. Other wave theories report that they are not built instead of
// answering with a wrong elevation; records that are not waves (currents, fluid interaction) give 0.
#pragma once

namespace zerin::standin {

/// Sea-surface elevation above the surface level at time T and the horizontal position of POINT.
double SEALEV(double T,
              const double* RECORD, // in  load-type entry: type, amplitude, period, direction (deg),
                                    //     phase (rad), surface level, water depth (<= 0: deep water)
              const double* POINT,  // in  x, y, z and the gravity acceleration
              int LPU,              // in  listing unit
              int& IERR);           // inout decremented for a wave theory this build lacks

} // namespace zerin::standin
