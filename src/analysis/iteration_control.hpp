// Control of the equilibrium iterations after each solve: whether the step may go on iterating
// (from the current stiffness parameter and the negative-pivot count), the arc-length correction of
// an iteration, the arc-length references of the predictor, the load and displacement norms with
// the iteration line; around it the clearing of prescribed increments before the first iteration,
// the internal nodal forces after an iteration, and the extra load-history entries that a vanishing
// stiffness under temperature loading inserts.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Iteration states that may end a step (the digit of ITERSKIP that ignores each).
enum IterState : int {
    kPivotsChanged = 1,  // the number of negative pivots changed
    kStableLoad = 2,     // predictor CSTF in (CMIN, upper limit]
    kZeroStiffness = 3,  // predictor CSTF in (CMINEG, CMIN]
    kStableUnload = 4,   // predictor CSTF in (CNEG, CMINEG]
    kUnstableUnload = 5, // predictor CSTF at or below CNEG
    kSpringBack = 6,     // predictor CSTF above the upper limit
    kArcDegenerate = 8,  // the arc-length constraint has no solution
    kArcBeyond = 9,      // the accumulated arc-length correction is beyond +-1
};

/// The iteration state that the predictor's stiffness parameter CSTF0 selects; a value equal to a
/// limit belongs to the region below it.
int iteration_state(double CSTF0, double CSTFU, double CMIN, double CMINEG, double CNEG);

/// Status of a pass (1 go on, 0 go on without arc-length correction, -3 end the step), arc-length
/// correction, arc-length references (predictor), norms and the iteration line. STAGE must begin
/// with "Stage1". DITEST and LOTEST are the displacement and load norms (0 without iterations).
void Iter_Control(std::string_view STAGE, int ITERSKIP, int& ISTAT, int& ISTATE, int ITMAX, int ITER,
                  int IARCBC, int ITKDS, int ITKDSO, int IDYNSW, double CSTF, double CSTF0, double CSTFU,
                  double CMIN, double CMINEG, double& DITEST, double DRMIN, double DP, double& DRMIN0,
                  double& TLCMX, double CNEG, double& LOTEST, int NEQ, int ISTEPC, double& DINRM1,
                  double& LONRM1, double& SLAMIT, double& ARCRED, double* DR, double* DR2, double* R,
                  double* RDIINC, double* RLOINC, const double* RDITRY, double* RNO, double* RNOINC,
                  double* DQL, int NWEVEC, const double* DRNO, double ARCLIM, int LPU, int& IERR);
/// Predictor: DRMIN0 := DRMIN, SLAMIT := 0, the step's increment vectors from the solution, and in
/// the first step of a combination (second in the IDYNSW 2 scheme) the reference norms.
void ARCINI(const double* DR, const double* DR2, const double* DRNO, double* RDIINC, double* RLOINC,
            double* RNOINC, int NEQ, int ISTEPC, int IDYNSW, double DRMIN, double& DRMIN0, double& SLAMIT,
            double& DINRM1, double& LONRM1);
/// Arc-length correction of an iteration (ISTAT -3 with ISTATE 8 or 9 when it cannot be applied; none
/// without a reference, zero reference norms: the iteration goes on under load control). ENDING: the
/// pass already ends the step; a correction beyond the increment is then not applied, even with IGN9.
void ARCIT3(double* DR, double* DR2, double* R, const double* RDIINC, const double* RLOINC,
            const double* RDITRY, double* RNO, const double* RNOINC, int NEQ, double DRMIN0, double DINRM1,
            double LONRM1, double& TLCMX, double& ARCRED, double& SLAMIT, int& ISTATE, bool IGN8, bool IGN9,
            double ARCLIM, double DP, int& ISTAT, int LPU, int& IERR, bool ENDING = false);
/// Before the first iteration: the prescribed-displacement increments in the constraint equations
/// are cleared, so that iterations carry no further prescribed displacement.
void ItrCtr(std::int32_t* IW, double* RW, int ITER, int LPU, int& IERR);
/// Internal nodal forces REAC of the current state from every element's TFLE; IERR := 1 on failure.
void UNBAL(std::int32_t* IW, double* RW, int& IERR);

/// After the iteration control of an iteration: the prescribed-displacement increments of the
/// iteration := FACTOR (its arc-length correction times the predictor's step factor) times the
/// step's prescribed increments, so that the prescribed motion follows the load level. Books and
/// releases the scratch "TSCRA".
void arc_prescribed_increments(std::int32_t* IW, // inout work array (integer view)
                               double* RW,       // inout work array (real view)
                               double FACTOR,    // in    share of the step's prescribed increments
                               int LPU,          // in    listing unit
                               int& IERR);       // inout error counter
/// Inserts two load-history entries behind the current entry ILDROW: a load-controlled entry on the
/// combination of entry ITLOCO and a copy of the current entry; the current entry ends now.
void TMPCON(int* MLOADI, double* MLOADR, int& NLOADS, int NSTROW, int ILDROW, int MXLDS, int ITLOCO, int LPU,
            int& IERR);

} // namespace zerin
