// Stand-ins for the dynamics services whose issues have not landed: the ship-impact events. Each does nothing
// while its input is absent.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in ship-impact events: nothing without impact records (NSIREC < 1); else not yet
/// available (IERR decremented).
void Si_Log_Event(const int* MSIREC, const double* TSIREC, int NSIREC, int MXSIREC, int& NEVENT, int* MEVENT,
                  const int* MELEX, double TIME, int MXSIRCPR, int LPU, int& IERR);

} // namespace zerin::standin
