// Stand-ins for the services the analysis driver calls whose own subsystems are not yet in the
// program. Each does the least its callers rely on (mostly nothing, reporting success), so that a
// run goes through the whole phase sequence; when a subsystem arrives, its routine replaces the
// stand-in here and the driver's call (or the step loop's service table) switches to it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin::standin {

// -- model and analysis input --

/// Stand-in: builds no unified load table.
void Inp_2050(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Stand-in: reads no restart control input; IERRPH := 0.
void INPRES(std::int32_t* IW, double* RW, const std::int32_t* IDFRST, const std::int32_t* IDLAST, int IRSTLC,
            int IRSTST, int& IERRPH);

// -- element data, load steps and state updates of the nonlinear solution --

/// Stand-in: no element data after read-in; IERRPH := 0.
void DTGEND(std::int32_t* IW, double* RW, int& IERRPH);
/// Stand-in: no initial element data; IERRPH := 0.
void DTGENI(std::int32_t* IW, double* RW, int LPU, int& IERRPH);
/// Stand-in: no restart element data; IERRPH := 0.
void DTGENR(std::int32_t* IW, double* RW, int& IERRPH);
/// Stand-in: no load step is left: LDACT := 0.
void LDCOMB(std::int32_t* IW, double* RW, int& LCPHAS, int& NPREVT, int& IERR);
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
/// Stand-in: no geometry update; IERRPH := 0.
void GEONEW(std::int32_t* IW, double* RW, int& IERRPH, int ITER);
/// Stand-in: no element status update; IERRPH := 0.
void STRNEW(std::int32_t* IW, double* RW, int ITER, int& IERRPH);
/// Stand-in: no transformation update; IERRPH := 0.
void DTGENC(std::int32_t* IW, double* RW, int ITER, int LPU, int& IERRPH);
/// Stand-in: no element removal.
void X_ELEM(std::int32_t* IW, double* RW, int& NEVENT, int ITER, int LPU, int& IERR);
/// Stand-in: no unbalanced forces; IERRPH := 0.
void UNBAL(std::int32_t* IW, double* RW, int& IERRPH);
/// Time of the step: a dynamic run adds TDELTA, a static time-based run takes the load level.
void UPTIME(double& TIME, double TDELTA, double ALEVEL, int IDYNSW, int NEWLTY, int ILDCMB, int NLDCS,
            int MXGLPR, int LPU, int& IERR);
/// Stand-in: inserts no rows into the load-step table.
void TMPCON(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Stand-in: no state copy.
void Final_Update(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Stand-in: records no events.
void Event_Record00(std::int32_t* IW, double* RW, int NEVENT, int NPASS, double TIME, int LPU, int& IERR);
/// Stand-in: no energy balance.
void ENG000(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Stand-in: no new fracture; IFRFAL := 0, IERRPH := 0.
void FRANEW(std::int32_t* IW, double* RW, int& IFRFAL, int& IERRPH);
/// Stand-in: no ship-impact events.
void Event_Si(std::int32_t* IW, double* RW, int& NEVENT, double TIME, int LPU, int& IERR);
/// Stand-in: generates no super-element.
void SUBSTR(std::int32_t* IW, double* RW, int& IERR);

// -- printing --

/// Stand-in: prints no input tables; IERRPH := 0.
void PRIINP(std::int32_t* IW, double* RW, int LPU, int IPRINT, int IRSTLC, int IRSTST,
            const std::string* TITLE, const std::int32_t* IDNOCC, int& IERRPH);
/// Stand-in: prints no intermediate results.
void PRIINT(const std::string* TITLE, double DETERM, double CSP, double STEP);
/// Stand-in: prints no step results; IERRPH := 0.
void OUTPT1(std::int32_t* IW, double* RW, const std::string* TITLE, int NPASS, int NPREVT, int ITER,
            int& IERRPH);
/// Stand-in: writes no step summary.
void PRISUM(const std::string* TITLE, double TIME, int NPASS, int NEWLTY, double ALEVEL, double CSP,
            double CTRL, double WI, int ILDCMB, int NPREVT, int IGOVCD, int LTO, int& IERR);
/// Opens the report file named after the first input file (its last four characters replaced by
/// SUFFIX) on LUNIT; IERR decreased when it cannot be opened.
void OPRFIL(std::string_view FILE1, std::string_view SUFFIX, int LUNIT, int& IERR);
/// Stand-in: writes no status report.
void PRISTA(std::int32_t* IW, double* RW, int NEL, int MXGLPR, int MXSTA1, int MXSTA2, int MXSTA3, int IOPT,
            int LUNIT, int& IERR);

// -- result storage --

/// Stand-in: blank names of the MXGLPR global results (40 characters each, one per word).
void STGRES(std::int32_t* ICGRES, int MXGLPR, int ICOB, int IICE, int LPU, int& IERR);
/// Stand-in: recalls nothing; IERRPH := 0.
void RECSTR(std::int32_t* IW, double* RW, int& IERRPH);
/// Stand-in: recalls nothing; IERRPH := 0.
void RECRES(std::int32_t* IW, double* RW, int IRSTLC, int IRSTST, int& IERRPH);
/// Stand-in: stores nothing; IERRPH := 0.
void STOSTR(std::int32_t* IW, double* RW, int& IERRPH);
/// Stand-in: stores no initial coordinates.
void INIFIN(std::int32_t* IW, double* RW, int LUNIT, int& IERR);
/// Stand-in: stores no step; IERRPH := 0.
void STORES(std::int32_t* IW, double* RW, double DETERM, int IGOVEL, int IGOVCD, int& IERRPH);
/// Stand-in: sums no reactions.
void DynRes_Reac(std::int32_t* IW, double* RW, int NPREAC, int MXELNP, int LPU, int& IERR);
/// Stand-in: writes no dynamic results.
void WriDynRes3(std::int32_t* IW, double* RW, int NDYNRES, const double* DISP, int LPU, int& IERR);

// -- model and side-file writers, joints, sea, waves --

/// Stand-in: writes no model file.
void Wri_Stru00(std::int32_t* IW, double* RW, const std::string* TITLE, int LPU, int& IERR);
/// Stand-in: writes no updated coordinates.
void WriUpdCoo(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Stand-in: writes no riser coordinate file.
void Pri_CFDSect(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Stand-in: classifies no joints.
void Jnt_Class00(std::int32_t* IW, double* RW, int LUNIT, int& IERR, int ILDCMB, int ISTEPC, double ALEVEL,
                 double TIME, const std::string* TITLE);
/// Stand-in: no fluid-structure output.
void FSID00(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Stand-in: writes no maximum wave-load file.
void WAVMAX(std::int32_t* IW, double* RW, int NLDCS, int LPU, int& IERR);
/// Stand-in: writes no maximum wind-load file.
void WindMax00(std::int32_t* IW, double* RW, int NLDCS, int LPU, int& IERR);
/// Stand-in: writes no maximum ice-load file.
void IceMax00(std::int32_t* IW, double* RW, int NLDCS, int LPU, int& IERR);

// -- dynamics, eigenvalues, buckling --

/// Stand-in: no dynamic operation.
void DYN000(std::int32_t* IW, double* RW, std::string_view OPER, int& NDYNCL, int ITER, int LPU, int& IERR);
/// Stand-in: no initial velocities.
void Dyn720(std::int32_t* IW, double* RW, double TIME, int LPU, int& IERR);
/// Stand-in: no Rayleigh damping: ALPHA1 = ALPHA2 = 0.
void Damp00(double& ALPHA1, double& ALPHA2, std::int32_t* MSTRU, const double* TIMHST, int MXTHST,
            double TIME);
/// Stand-in: no buckling modes.
void BuckMode(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Stand-in: no natural modes.
void EIG_1000(std::int32_t* IW, double* RW, double TIME, int LSTSTO, int LPU, int& IERR);
/// Stand-in: no bifurcation analysis; no modes, IBIFUR left as it is.
void BIFURC(std::int32_t* IW, double* RW, int LPUBIF, int& NMODES, int LPU, int& IERR);
/// Stand-in: no linear-mode analysis.
void Linear_Mode(std::int32_t* IW, double* RW, int LPU, int& IERR);

} // namespace zerin::standin
