// Global results of the steps: one integer row (MGLRES) and one real row (TGLRES) per step number,
// MXGLPR words each, written at every step the storage handles and recalled first at a restart,
// where they locate the restart step and give back the run state of that step. Also the reaction
// sums of the dynamic-result channels.
//
// MGLRES row: 1 run, 2 load combination, 3 step within it, 4 events, 5 scaling element, 6 scaling
// reason, 7 elements with an extra-data block, 8 negative pivots, 9 restart stored, 10 results
// stored, 11 "ITER", 12 NEWLTY, 13 to 15 the load history entry, 16 the passes, 17 and 18 the
// fracture state, 19 to 26 the peak reached (StepPeak), 27 to 35 the stiffness measure of the
// collapse endings (StepSecant), 36 the counts of the step checks, 37 the balance measure's
// reference. TGLRES row: the 37 quantities named by STGRES; slot 37 keeps the current load level
// whenever slot 1 holds something else (impact value or recomputed level).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"

namespace zerin {

/// The run's values a row of the global results holds (store) or gives back (recall).
struct GlobalRowState {
    int& IRSTST;    // inout requested step (recall: may become the step found)
    int& IRSTLC;    // inout requested combination (< 0: -1000 x restart time)
    int& IRES;      // inout result data stored at the step
    double& CSP;    // inout current stiffness parameter
    double& ENRGY1; // inout reference energy of the combination
    double& TOL;    // inout solution accuracy
    int& IRST;      // inout restart data stored at the step
    int& IGOVEL;    // inout element of the step scaling
    int& IGOVCD;    // inout reason of the step scaling
    int& ISTEP;     // out   restored step number (recall)
    int& NZSTF;     // out   unstable steps in a row up to the restart step (recall)
};

/// The arrays a row of the global results is written from or recalled into.
struct GlobalRowArrays {
    std::int32_t* MCOMB;        // inout 4 words per combination
    double* TLCOMB;             // inout 5 reals per combination
    std::int32_t* MSTRU;        // inout structure record
    const std::int32_t* MCNODI; // in    control nodes (node, dof)
    const double* MCNODR;       // in    control factors
    const double* U;            // in    6 displacements per node
    std::int32_t* MGLRES;       // inout MXGLPR x MXSTEP integers
    double* TGLRES;             // inout MXGLPR x MXSTEP reals
    const double* TIMELC;       // in    time of each combination
};

/// MODE 1 writes the row of step LSTSTO from the run state and the arguments; MODE 2 finds the
/// restart step of the request (IRSTST, IRSTLC), restores the run state and the arguments from its
/// row and clears the later rows. IERR 0, 1 after a recall failure (messages written), or 2 when
/// the rows hold a combination or step that cannot be (a damaged file; no message).
void GLORES(int MODE,                 // in    1 store, 2 recall
            const GlobalRowState& S,  // inout the run's values the row holds
            const GlobalRowArrays& A, // inout the arrays
            int& IERR);               // out   0 or 1

/// GLORES on the arrays of the work space.
void GLORES_Work(std::int32_t* IW, double* RW, int MODE, int& IRSTST, int& IRSTLC, int& IRES, double& CSP,
                 double& ENRGY1, double& TOL, int& IRST, int& IGOVEL, int& IGOVCD, int& ISTEP, int& NZSTF,
                 int& IERR);

/// The peak of a run up to a stored step: the highest load level of its accepted steps, its load
/// combination, step in it, pass and control displacement.
struct StepPeak {
    int comb = 0, step = 0, pass = 0;
    double level = 0.0, ctrl = 0.0;
};

/// The peak stored with row ROW of the global results (words 19 to 26 of its integer row), which a
/// restart from that step takes up; false when the row holds none (a file written before the rows
/// held it, or a run without an accepted step).
bool Glo_StepPeak(std::int32_t* IW, // in    integer view of the work space
                  double* RW,       // in    real view
                  int ROW,          // in    row (stored step)
                  StepPeak& PEAK);  // out   the peak

/// The stiffness measure a run's collapse endings judge its steps by, as it stood at a stored step:
/// the load combination whose first accepted step set the reference and that reference (the step's
/// work over the square of its load-level increment), the stiffness the stored step carried its own
/// increment with over the reference (its secant stiffness) and whether its load level fell, and the
/// highest load level reached outside load-controlled phases; and whether the spring-back rule
/// reversed the stored step's predictor (its stiffness parameter above the spring-back limit).
struct StepSecant {
    int comb = 0;
    double ref = 0.0;
    double secant = 1.0;
    bool fell = false;
    double highest = 0.0;
    bool reversed = false;
};

/// Takes S as the stiffness measure the next row stored (GLORES, MODE 1) holds in its words 27 to
/// 35; the step loop gives it before it stores a step.
void Glo_KeepStepSecant(const StepSecant& S); // in the measure at the step about to be stored

/// The stiffness measure stored with row ROW of the global results, which a restart from that step
/// takes up; false when the row holds none (a file written before the rows held it).
bool Glo_StepSecant(std::int32_t* IW,    // in    integer view of the work space
                    double* RW,          // in    real view
                    int ROW,             // in    row (stored step)
                    StepSecant& SECANT); // out   the measure

/// The load level of step STEP of combination COMB as the rows up to row LAST hold it; false when
/// no row holds that step (rows stored at intervals).
bool Glo_StepLevel(std::int32_t* IW, // in    integer view of the work space
                   double* RW,       // in    real view
                   int LAST,         // in    last row looked at (the restart step's)
                   int COMB,         // in    load combination
                   int STEP,         // in    step in it
                   double& LEVEL);   // out   its load level

/// The last step the spring-back rule reversed, as a restart from row ROW takes it up to catch steps
/// that swing between two levels: row ROW or the row before it holds a step the rule reversed, and
/// the rows from the one before that step to ROW hold steps in a row of one load combination (rows
/// stored at every step). PASS and LEVEL: the pass and load level of the step the reversal started
/// from. False otherwise (no such step, rows stored at intervals, a file whose rows lack the mark).
bool Glo_LastSpringBack(std::int32_t* IW, // in    integer view of the work space
                        double* RW,       // in    real view
                        int ROW,          // in    row (stored step)
                        int& PASS,        // out   pass of the step the reversal started from
                        double& LEVEL);   // out   its load level

/// A restart from row ROW takes up the run's own records as they stood at that step, where the
/// structure record comes back as the stored run left it at its end: the event records of the steps
/// up to it, the counts of the steps each check of accepted steps named (and no first step where it
/// named none by then) and the reference of the balance measure (words 36 and 37 of the rows; a file
/// whose rows lack them keeps the stored values), and no collapse or limit of the stored run's end.
void Glo_RecallRunChecks(std::int32_t* IW, // in    integer view of the work space
                         double* RW,       // inout real view (the structure record)
                         int ROW);         // in    the restart step's row

/// Control displacement of NCNODS control nodes: f u for one, sqrt(sum (f u)^2 / sum f^2) for more;
/// PREV when there are none or the factors are all (near) zero.
double Glo_CtrlDisp(int NCNODS, const std::int32_t* MCNODI, const double* MCNODR, const double* U,
                    double PREV);
/// Time of the current combination ICOMB at load level ALEVEL in a static analysis (-9.99e20: none).
double Glo_CombTime(int ICOMB, double ALEVEL, const double* TIMELC, int NLDCS, const std::int32_t* MGLRES,
                    int MXGLPR, int NROWS);
/// The two load-level estimates E1 (reaction path) and E2 (applied loads at the last step) of row S.
void Glo_LoadEst(int S, const std::int32_t* MGLRES, const double* TGLRES, int MXGLPR, double& E1, double& E2);
/// The stored load level chosen between the current level ALEVEL and the estimates E1, E2.
double Glo_LoadSel(double ALEVEL, double E1, double E2);
/// Latest restart-stored row at or before time T among the leading rows in use (0 when none).
int Glo_RestartRow(double T, const std::int32_t* MGLRES, const double* TGLRES, int MXGLPR, int MXSTEP);
/// The lines that refuse the restart point Q, which no stored restart step matches: what was asked
/// and the restart steps stored nearest to it.
std::vector<std::string> Glo_RefusedRestart(const RestartRequest& Q, const std::int32_t* MGLRES,
                                            const double* TGLRES, int MXGLPR, int MXSTEP);

/// Sums the support reactions of the NPREAC nodes of REACNP into the dynamic-result named values
/// (base shear, overturning moment, their wave counterparts and the reaction components).
void DynRes_Reac(int NPREAC, const double* REACNP, const std::int32_t* MNELNP, const std::int32_t* MELNP,
                 const std::int32_t* MELTYP, const std::int32_t* MELECC, const double* TFLE,
                 const std::int32_t* MPEVEC, const std::int32_t* NBOUN, const double* CLOADT,
                 const double* ECC, const double* TROT, const double* REAC, int NECC, int MXELNP,
                 const std::int32_t* MPMNPC, std::int32_t* MSTRU, int LPU, int& IERR);
/// DynRes_Reac on the arrays of the work space.
void DynRes_Reac_Work(std::int32_t* IW, double* RW, int NPREAC, int MXELNP, int LPU, int& IERR);

} // namespace zerin
