// Stand-ins for the services of the nonlinear incremental-iterative solution that the analysis
// driver and its step loop call: element data, the load combination and load increment of a step,
// stiffness, iteration control, full increment, scaling, state updates and energies. Each
// does the least its callers rely on (mostly nothing, reporting success). The load combination is
// the first of them that a model's elements reach in the step loop: it refuses a model with
// elements, so a run never finishes as if its model had been analysed.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin::standin {

// -- element data of the set-up --

/// Stand-in: no restart element data; IERRPH := 0.
void DTGENR(std::int32_t* IW, double* RW, int& IERRPH);
/// Stand-in: generates no super-element.
void SUBSTR(std::int32_t* IW, double* RW, int& IERR);

// -- head of a load step --

/// Stand-in of the load combination. Without elements there is no load step: LDACT := 0. A model
/// with elements is refused: one "NOT YET AVAILABLE" line per element kind (from MELTYP, with the
/// element count when above 1) on LUNITS.LPU, IERR decremented per line; LDACT is left as it is.
void LDCOMB(std::int32_t* IW, // in    work space, integer view (MELTYP read when booked)
            double* RW,       // in    work space, real view
            int& LCPHAS,      // inout load-control phase word (not changed)
            int& NPREVT,      // inout printed-event word (not changed)
            int& IERR);       // inout error counter
/// Stand-in: no time-dependent materials.
void TimDepMat(std::int32_t* IW, double* RW, double TIME, int LPU, int& IERR);
/// Stand-in: no storing schedule to advance.
void SCyUpd(std::int32_t* MSTRU, int LSTSTO, int LPU, int& IERR);
/// Stand-in: no ship impact; IMPEQ := 0.
void IMPIEQ(std::int32_t* IW, double* RW, int& IMPEQ, int LPU, int& IERR);
/// Stand-in: no element activation codes.
void WAKELM(std::int32_t* IW, double* RW, int NEL, int ILDCMB, int NEWLTY, double TIME, int LPU, int& IERR);
/// Stand-in: the bifurcation request keeps its code.
void BIFTIM(int ILDCMB, double TIME, int& IBIFLC, int& IBIFUR, int& IDYNSW);
/// Stand-in: IQUILM is not switched.
void EQLMSW(std::int32_t* IW, int ILDCMB, double TIME, int LPU, int& IERR);
/// Stand-in: accepts every option combination.
void CHKOPT(std::int32_t* IW, int LPU, int& IERR);
/// Stand-in: no ship-impact events.
void Event_Si(std::int32_t* IW, double* RW, int& NEVENT, double TIME, int LPU, int& IERR);

// -- one iteration pass --

/// Stand-in: no prescribed dofs or constraint equations to set up.
void ItrCtr(std::int32_t* IW, double* RW, int ITER, int LPU, int& IERR);
/// Stand-in: assembles no stiffness; IERRPH := 0.
void STIFMA(std::int32_t* IW, double* RW, int ITER, int NEVENT, int& IERRPH);
/// Stand-in: forms no load increment.
void LOAD(std::int32_t* IW, double* RW, int ITER, int LPU, int& IERR);
/// Stand-in: no stiffness update after fracture.
void FRSING(std::int32_t* IW, double* RW, int ISOLVR, int LPU, int& IERR);
/// Stand-in: no iteration control; ITSTOP := 0.
void Iter_Control(std::string_view STAGE, std::int32_t* IW, double* RW, int ITER, double CSP, int& ITSTOP,
                  int LPU, int& IERR);
/// Stand-in: no element increments and no unloading: IUNLFL := 0, IERRPH := 0.
void DFUL(std::int32_t* IW, double* RW, int ITER, int IUNREP, int& IUNLFL, int& IERRPH);
/// Whether the step is due for the instruction: 1 for every word without a time-based schedule,
/// else by the named switches ISTFIL and ISTTRM (the schedule items themselves are not kept yet).
int SCySto(std::int32_t* MSTRU, std::string_view WORD, int LPU, int& IERR);
/// Stand-in: every schedule item is due (1).
int SCyDue(std::int32_t* MSTRU, std::string_view ITEM, int IGOVCD, int IROWWD);
/// Stand-in: no scaling to an event; the governing code and element stay.
void FMINI(std::int32_t* IW, double* RW, double CSP, int& IGOVCD, int& IGOVEL, int& IERRPH);
/// Stand-in: no element removal.
void X_ELEM(std::int32_t* IW, double* RW, int& NEVENT, int ITER, int LPU, int& IERR);
/// Stand-in: no unbalanced forces; IERRPH := 0.
void UNBAL(std::int32_t* IW, double* RW, int& IERRPH);
/// Time of the step: a dynamic run adds TDELTA, a static time-based run takes the load level.
void UPTIME(double& TIME, double TDELTA, double ALEVEL, int IDYNSW, int NEWLTY, int ILDCMB, int NLDCS,
            int MXGLPR, int LPU, int& IERR);
/// Stand-in: inserts no rows into the load-step table.
void TMPCON(std::int32_t* IW, double* RW, int LPU, int& IERR);

// -- end of a step --

/// Stand-in: no energy balance.
void ENG000(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Stand-in: no new fracture; IFRFAL := 0, IERRPH := 0.
void FRANEW(std::int32_t* IW, double* RW, int& IFRFAL, int& IERRPH);

} // namespace zerin::standin
