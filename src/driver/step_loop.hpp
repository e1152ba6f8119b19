// The step loop of the analysis driver: one load step per outer pass, the predictor and the
// equilibrium iterations inside it, and every way the analysis ends. The services it calls are
// reached through a table of routines (step_services) so that a test can put recording fakes in
// place of the physics; by default the table holds the program's routines.
//
// The steps of the loop carry labels in their order: A the loop entry; B the head of a pass (B.1 to
// B.17, up to the count of iteration passes); C one iteration pass (C.1 its set-up, C.2 the
// stiffness, ... C.22 the convergence test); D the end of a step; E the end of a pass; F the ends of
// the analysis (the StepEnd values).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/run_state.hpp"

namespace zerin {

/// The saved state of the analysis driver: kept between calls (a re-entry with the option word 1
/// to 5 continues from it) and put back to these values by reset_run_state(). The set-up writes
/// some items before the control defaults reset it: those start here with the values it writes.
struct ZerSta {
    bool SETUP = false;                      // the set-up of a new run has been done (re-entry is possible)
    int IERR = 0;                            // the error counter returned by the driver
    int IERRPH = 0;                          // phase error word (0 = no error)
    std::string PHTAG = std::string(8, ' '); // phase tag of the last tagged phase
    int LPUCPY = 17;                         // listing unit copy
    int MSGLIN = 19;                         // message line count of the work-array dump
    int IRSTLC = 0, IRSTST = 0;              // restart load combination and step
    int NPASS0 = 0;     // the passes of the history before this run (a restart's stored passes)
    bool RSCUT = false; // a restart's recall has cut the stored run's steps after its restart step
    // run title lines 1-3 and the program label, 72 characters each
    std::string TITLE[4] = {std::string(72, ' '), std::string(72, ' '), std::string(72, ' '),
                            std::string(72, ' ')};
    // copies of named values, read once after the input processing
    int ITLOCO = 0, NDYNRES = 0, IWRUPC = 0, JNTCLASS = 0, INI_TIME = 0, IHYDMASS = 0, IBUCMODE = 0,
        NPREAC = 0, LPUJNTCL = 0, nCFDSect = 0, isysDamp = 0, iDampSW = 0, NwElDamp = 0;
    double ARCLIM = 0.0;
    double ALVMAX = 0.0; // maximum load level reached outside load-controlled phases
    // step-loop counters and switches
    int NPASS = 0;       // outer pass counter
    int LASTPS = 0;      // outer pass of the last step that ended (the pass that ends the run takes none)
    int STARTPS = 0;     // outer pass of the step a run (a restart: its stored step) starts after
    bool WRUPRS = false; // a restart's own WRUPDCOO record asked for the updated coordinates
    int ITER = 0;        // current iteration: 0 predictor, 1.. equilibrium iterations
    int ITSAVE = 0;      // ITMAX before the first pass
    int IUNLFL = 0;      // -1 when an element unloaded elastically
    int IGOVCD = 0;      // code of the event that governed the scaling (10: cut after unloading repeats)
    int IGOVEL = 0;      // element of that event
    int NBADST = 0;      // consecutive bad static steps
    int LCPHAS = 0;      // 1 while a load-controlled phase is active
    int ITSTOP = 0;      // iteration stop code; -3 ends the iterations of the step
    int ITSTAT = 0;      // iteration state that set the stop code (9: arc-length correction beyond +-1)
    int IFRFAL = 0;      // > 0: fracture failure
    int IMPEQ = 0;       // first equation of the node hit by ship impact
    int IEQERR = 0;      // equation reported by the solver on failure
    int NNEG = 0;        // negative pivots of the last factorisation
    int NPREVT = 0;      // event count of the one-line summary
    int IDMPFL = 0;      // first-pass element-damping flag (-1 set by a new analysis)
    int ISCRPS = 0;      // position of the solver scratch "TSCRA "
    double SCALE = 0.0;  // scale factor s of the step
    double CSP = 0.0;    // current stiffness parameter
    double CSPPRD = 0.0; // CSP of the predictor
    double LOTEST = 0.0; // load norm of the pass: its right-hand side over the step's load increment
    double STPCUT = 1.0; // share of its increment a step tried again after a refusal takes (1: whole)
    bool FALLSUB = false; // the step follows the falling branch of yielded shell sub-models
    bool ARCHLD = false;  // the step is iterated under load control: its tangent stiffened past the arc length
    double W0 = 0.0;     // reference work per squared load increment
    double DETERM = 0.0; // first determinant value of the solver
    double C0ALFA[2] = {0.0, 0.0}; // Rayleigh coefficients when the damping switch is 0
};
extern RunBlock<ZerSta> ZERSTA;

/// How the step loop ended.
enum class StepEnd {
    Completed,   // completion line, then the normal close-down
    MaxSteps,    // maximum-steps message, completion line, normal close-down
    Unfinished,  // as MaxSteps, in a dynamic run before its end time: the run returns kUnfinishedRun
    NoStep,      // no step, where the input asked for steps: as Unfinished, with its own completion line
    CloseNormal, // normal close-down, no completion line (e.g. linear-mode analysis)
    PhaseError,  // phase error with the tag in ZERSTA.PHTAG
    CloseError,  // error path of the close-down with the service's own count
    SingleStep,  // single-step return without the close-down
};

/// The services the step loop calls, filled with designated initialisers (the program's table is
/// program_step_services()); an entry left empty is an internal fault at its first call.
struct StepServices {
    void (*LDCOMB)(std::int32_t* IW, double* RW, int& LCPHAS, int& NPREVT, int& IERR) = nullptr;
    void (*INIFIN)(std::int32_t* IW, double* RW, int LPU, int& IERR) = nullptr;
    void (*DYN000)(std::int32_t* IW, double* RW, std::string_view OPER, int IPRINT, int ITER, int LPU,
                   int& IERR) = nullptr;
    void (*TimDepMat)(std::int32_t* IW, double* RW, double TIME, int LPU, int& IERR) = nullptr;
    void (*Damp00)(double& A1, double& A2, std::int32_t* MSTRU, const double* TIMHST, int MXTHST, double TIME,
                   int LPU, int& IERR) = nullptr;
    void (*SCyUpd)(std::int32_t* MSTRU, int LSTSTO, int LPU, int& IERR, double TIME, double TDELTA) = nullptr;
    void (*IMPIEQ)(std::int32_t* IW, double* RW, int& IMPEQ, int LPU, int& IERR) = nullptr;
    void (*ARCHCK)(std::int32_t* IW, const std::int32_t* KEYRAF, int LPU, int& IERR) = nullptr;
    void (*WAKELM)(std::int32_t* IW, double* RW, int NEL, int ILDCMB, int NEWLTY, double TIME, int LPU,
                   int& IERR) = nullptr;
    void (*BIFTIM)(int ILDCMB, double TIME, int& IBIFLC, int& IBIFUR, int& IDYNSW) = nullptr;
    void (*EQLMSW)(std::int32_t* IW, int ILDCMB, double TIME, int LPU, int& IERR) = nullptr;
    void (*Dyn720)(std::int32_t* IW, double* RW, double TIME, int LPU, int& IERR) = nullptr;
    void (*Jnt_Class00)(std::int32_t* IW, double* RW, int LUNIT, int& IERR, int ILDCMB, int ISTEPC,
                        double ALEVEL, double TIME, const std::string* TITLE) = nullptr;
    void (*CHKOPT)(std::int32_t* IW, int LPU, int& IERR) = nullptr;
    void (*Event_Si)(std::int32_t* IW, double* RW, int& NEVENT, double TIME, int LPU, int& IERR) = nullptr;
    void (*ItrCtr)(std::int32_t* IW, double* RW, int ITER, int LPU, int& IERR) = nullptr;
    void (*STIFMA)(std::int32_t* IW, double* RW, int ITER, int IFIRST, int ILAST, int& IERRPH) = nullptr;
    void (*Linear_Mode)(std::int32_t* IW, double* RW, int LPU, int& IERR) = nullptr;
    void (*BuckMode)(std::int32_t* IW, double* RW, int LPU, int& IERR) = nullptr;
    void (*EIG_1000)(std::int32_t* IW, double* RW, double TIME, int LSTSTO, int LPU, int& IERR) = nullptr;
    void (*BIFURC)(std::int32_t* IW, double* RW, int LPUBIF, int& NMODES, int LPU, int& IERR) = nullptr;
    void (*LOAD)(std::int32_t* IW, double* RW, int ITER, int LPU, int& IERR) = nullptr;
    void (*FRSING)(std::int32_t* IW, double* RW, int ISOLVR, int LPU, int& IERR) = nullptr;
    int (*MSOLSC)(int ISOLVR, const int* MSOL) = nullptr;
    void (*MSOLVE)(int ISOLVR, int IFLAG, int* MSOL, int& IEQERR, double* A, double* B, double* SCRA,
                   double EPS, int NEQ, int NEQ1, int NRHS, int& NNEG, double& DET1, double& DET2, int LPU,
                   int& IERR) = nullptr;
    void (*Iter_Control)(std::string_view STAGE, std::int32_t* IW, double* RW, int ITER, double CSP,
                         int& ITSTOP, int LPU, int& IERR) = nullptr;
    void (*DFUL)(std::int32_t* IW, double* RW, int ITER, int IUNREP, double CSP, int& IUNLFL,
                 int& IERRPH) = nullptr;
    int (*SCySto)(std::int32_t* MSTRU, std::string_view WORD, int LPU, int& IERR) = nullptr;
    int (*SCyDue)(std::int32_t* MSTRU, std::string_view ITEM, int IGOVCD, int IROWWD) = nullptr;
    void (*PRIINT)(const std::string* TITLE, int LTITLE, double TOL, double CSP) = nullptr;
    void (*FMINI)(std::int32_t* IW, double* RW, double CSP, int& IGOVCD, int& IGOVEL, int& IERRPH) = nullptr;
    void (*GEONEW)(std::int32_t* IW, double* RW, int& IERRPH, int ITER) = nullptr;
    void (*STRNEW)(std::int32_t* IW, double* RW, int ITER, int& IERRPH) = nullptr;
    void (*STRFRA)(std::int32_t* IW, double* RW, int& IERRPH) = nullptr;
    void (*DTGENC)(std::int32_t* IW, double* RW, int ITER, int LPU, int& IERRPH) = nullptr;
    void (*X_ELEM)(std::int32_t* IW, double* RW, int& NEVENT, int ITER, int LPU, int& IERR) = nullptr;
    void (*UNBAL)(std::int32_t* IW, double* RW, int& IERRPH) = nullptr;
    void (*UPTIME)(double& TIME, double TDELTA, double ALEVEL, int IDYNSW, int NEWLTY, int ILDCMB, int NLDCS,
                   int MXGLPR, int LPU, int& IERR) = nullptr;
    void (*TMPCON)(std::int32_t* IW, double* RW, int LPU, int& IERR) = nullptr;
    void (*Final_Update)(std::int32_t* IW, double* RW, int LPU, int& IERR) = nullptr;
    void (*Event_Record00)(std::int32_t* IW, double* RW, int NEVENT, int NPASS, double TIME, int LPU,
                           int& IERR) = nullptr;
    void (*ENG000)(std::int32_t* IW, double* RW, int LPU, int& IERR) = nullptr;
    void (*DynRes_Reac)(std::int32_t* IW, double* RW, int NPREAC, int MXELNP, int LPU, int& IERR) = nullptr;
    void (*WriDynRes3)(std::int32_t* IW, double* RW, int NDYNRES, const double* DISP, int LPU,
                       int& IERR) = nullptr;
    void (*FSID00)(std::int32_t* IW, double* RW, int LPU, int& IERR) = nullptr;
    void (*STORES)(std::int32_t* IW, double* RW, double CSP, double ENRGY1, double TOL, int IGOVEL,
                   int IGOVCD, int& IERRPH) = nullptr;
    void (*OUTPT1)(std::int32_t* IW, double* RW, const std::string* TITLE, int NPASS, int& NPREVT, int ITER,
                   int& IERRPH) = nullptr;
    void (*PRISUM)(const std::string* TITLE, int LTITLE, double TIME, int NPASS, int NEWLTY, double ALEVEL,
                   double CSP, double CTRL, double WI, int ILDCMB, int ISTEP, int NEVLIN,
                   const std::int32_t* MEVENT, int IGOVCD, int LUNIT, int& IERR) = nullptr;
    void (*FRANEW)(std::int32_t* IW, double* RW, int& IFRFAL, int& IERRPH) = nullptr;
    void (*WriUpdCoo)(std::int32_t* IW, double* RW, int LPU, int& IERR) = nullptr;
    void (*ARDUMP)(std::int32_t* IW, double* RW, std::string_view TEXT, int LPU) = nullptr;
    void (*ArWrit_Info2)(std::int32_t* IW, double* RW, int LPU, int& IERR) = nullptr;
};

/// The table the step loop calls through (a named block: reset_run_state(), and so every new
/// set-up, puts the program's table back).
StepServices& step_services();
/// Puts the program's routines back into the table.
void reset_step_services();

/// Runs the step loop from its entry (A) until the analysis ends or a single-step return.
/// May book and release (the solver scratch): positions are fetched again inside.
StepEnd ZERSTP(std::int32_t* IW,    // inout work space, integer view
               double* RW,          // inout work space, real view
               std::int32_t& IOPT); // inout option word (2 written at the normal end)

/// True on pass 2 and on every pass divisible by INTERVAL; never when INTERVAL < 1.
bool NTHSTP(int NPASS, int INTERVAL);
/// ITMAX := the saved count; after a fracture in the last step 20 iterations (and ITERSKIP 9). The
/// fracture counters are left as they are: the load combination starts the release entry with them.
void FRITER(int& ITMAX, int& NFRACT, int& NEWFRA, int IFRSUM, int ITSAVE, int& ITERSKIP);
/// Control displacement of the one-line summary from the control nodes (MCNODI, MCNODR) and U;
/// NONE (the caller's stored control displacement) when there is none. Control nodes outside U count
/// as displacement 0 (reported once).
double CTRDIS(const std::int32_t* MCNODI, const double* MCNODR, int NCNODS, const double* U, int NEQU,
              double NONE, int LPU);

} // namespace zerin
