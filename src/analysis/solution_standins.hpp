// Stand-ins for the services of the nonlinear incremental-iterative solution that the analysis
// driver and its step loop call and that are not yet in the program: element data, scaling to the
// next event, state updates, energies and fracture. Each does the least its callers rely on
// (nothing, reporting success).
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin::standin {

// -- element data of the set-up --

/// Stand-in: no element data after read-in; IERRPH := 0.
void DTGEND(std::int32_t* IW, double* RW, int& IERRPH);
/// Stand-in: no initial element data; IERRPH := 0.
void DTGENI(std::int32_t* IW, double* RW, int LPU, int& IERRPH);
/// Stand-in: no restart element data; IERRPH := 0.
void DTGENR(std::int32_t* IW, double* RW, int& IERRPH);
/// Stand-in: generates no super-element.
void SUBSTR(std::int32_t* IW, double* RW, int& IERR);

// -- one iteration pass --

/// Stand-in: no scaling to an event; the governing code and element stay.
void FMINI(std::int32_t* IW, double* RW, double CSP, int& IGOVCD, int& IGOVEL, int& IERRPH);
/// Stand-in: no geometry update; IERRPH := 0.
void GEONEW(std::int32_t* IW, double* RW, int& IERRPH, int ITER);
/// Stand-in: no element status update; IERRPH := 0.
void STRNEW(std::int32_t* IW, double* RW, int ITER, int& IERRPH);
/// Stand-in: no transformation update; IERRPH := 0.
void DTGENC(std::int32_t* IW, double* RW, int ITER, int LPU, int& IERRPH);

// -- end of a step --

/// Stand-in: no state copy.
void Final_Update(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Stand-in: records no events.
void Event_Record00(std::int32_t* IW, double* RW, int NEVENT, int NPASS, double TIME, int LPU, int& IERR);
/// Stand-in: no energy balance.
void ENG000(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Stand-in: no new fracture; IFRFAL := 0, IERRPH := 0.
void FRANEW(std::int32_t* IW, double* RW, int& IFRFAL, int& IERRPH);

} // namespace zerin::standin
