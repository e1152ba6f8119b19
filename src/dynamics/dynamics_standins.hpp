// Stand-ins for the dynamics services whose issues have not landed: the attaching and detaching of
// impact masses and the ship-impact events. Each does nothing while its input is absent.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in "DYNAMIC IMPACT": nothing while IMPDYN is 0; else not yet available and IERR = -1.
void DYN700(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Stand-in ship-impact events: nothing without impact records (NSIREC < 1); else not yet
/// available (IERR decremented).
void Si_Log_Event(const int* MSIREC, const double* TSIREC, int NSIREC, int MXSIREC, int& NEVENT, int* MEVENT,
                  const int* MELEX, double TIME, int MXSIRCPR, int LPU, int& IERR);

} // namespace zerin::standin
