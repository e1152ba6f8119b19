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

/// The equation vectors of a pass (NEQ reals each, DQL NWEVEC reals), found by name by the caller.
struct IterVectors {
    double* DR;           // solution of the pass
    double* DR2;          // right-hand side of the pass
    double* R;            // total external load
    double* RDIINC;       // displacement increment of the step (set by the predictor)
    double* RLOINC;       // load increment vector of the step (set by the predictor)
    const double* RDITRY; // displacement response to RLOINC
    double* RNO;          // unbalanced forces
    double* RNOINC;       // external load increment of the step (set by the predictor)
    double* DQL;          // element load vectors, cleared in every iteration
    const double* DRNO;   // external load increment of the pass
    // Per equation: 1 for a translation (force), 1 / the structure's length for a rotation (moment);
    // null: every equation weighs 1. The norms and the arc length's inner products count a rotation
    // as the translation it gives over that length and a moment as the force that gives it, so that
    // they do not depend on the model's units.
    const double* EQW = nullptr;
};

/// The counters, limits and stiffness parameters a pass of the iteration control reads.
struct IterLimits {
    int ITERSKIP;  // digits of the iteration states that do not end a step
    int ITMAX;     // iteration count of the control input (0: no iterations)
    int ITER;      // pass: 0 the predictor, then the iterations
    int IARCBC;    // 1: arc-length correction of the iterations
    int ITKDS;     // negative pivots of this pass's factorisation
    int ITKDSO;    // negative pivots of the factorisation before it
    int IDYNSW;    // dynamic switch (2: the reference norms are taken in a combination's second step)
    double CSTF;   // current stiffness parameter
    double CSTF0;  // stiffness parameter of the step's predictor
    double CSTFU;  // upper limit of the stiffness parameter (spring-back above)
    double CMIN;   // stable-load limit
    double CMINEG; // zero-stiffness limit
    double CNEG;   // stable-unloading limit
    double DRMIN;  // step factor of the pass
    double DP;     // load increment of the load-history entry
    int NEQ;       // number of equations
    int ISTEPC;    // step counter within the load combination
    int NWEVEC;    // length of DQL
    double ARCLIM; // limit of the accumulated arc-length correction (none at 1e-6 or below)
};

/// What a pass of the iteration control sets, each a reference to the caller's run state.
struct IterOutcome {
    int& ISTAT;     // out   1 go on, 0 go on without arc-length correction, -3 end the step
    int& ISTATE;    // out   iteration state (IterState)
    double& DITEST; // out   displacement norm (left unchanged without iterations)
    double& LOTEST; // out   load norm (left unchanged without iterations)
    double& DRMIN0; // inout step factor of the predictor
    double& TLCMX;  // inout load level
    double& DINRM1; // inout reference displacement norm of the combination
    double& LONRM1; // inout reference load norm of the combination
    double& SLAMIT; // inout accumulated arc-length correction of the step
    double& ARCRED; // inout arc-length correction applied by this pass
};

/// Status of a pass, arc-length correction, arc-length references (predictor), norms and the
/// iteration line. STAGE must begin with "Stage1".
void Iter_Control(std::string_view STAGE, // in    stage word
                  const IterLimits& L,    // in    counters, limits and stiffness parameters
                  IterOutcome& O,         // inout status, state, norms, arc-length state
                  const IterVectors& V,   // inout equation vectors
                  int LPU,                // in    listing unit
                  int& IERR);             // inout error counter (-1 on failure)
/// Predictor: DRMIN0 := DRMIN, SLAMIT := 0, the step's increment vectors from the solution, and in
/// the first step of a combination (second in the IDYNSW 2 scheme) the reference norms.
/// EQW weighs the reference norms as IterVectors::EQW says (null: unweighted).
void ARCINI(const double* DR, const double* DR2, const double* DRNO, double* RDIINC, double* RLOINC,
            double* RNOINC, int NEQ, int ISTEPC, int IDYNSW, double DRMIN, double& DRMIN0, double& SLAMIT,
            double& DINRM1, double& LONRM1, const double* EQW = nullptr);

/// A . B of NEQ equation values with the weights W (IterVectors::EQW, null: 1): displacement
/// vectors (a rotation times the length), or load vectors (a moment over the length).
double displacement_dot(const double* A, const double* B, int NEQ, const double* W);
double load_dot(const double* A, const double* B, int NEQ, const double* W);
/// Arc-length correction of an iteration (ISTAT -3 with ISTATE 8 or 9 when it cannot be applied; none
/// without a reference, zero reference norms: the iteration goes on under load control). ENDING: the
/// pass already ends the step; a correction beyond the increment is then not applied, even with IGN9.
/// Reads NEQ, DP and ARCLIM of L, and the predictor's step factor and reference norms of O.
void ARCIT3(const IterVectors& V, // inout DR, DR2, R, RNO corrected; RDIINC, RLOINC, RDITRY, RNOINC read
            const IterLimits& L,  // in    NEQ, DP, ARCLIM
            IterOutcome& O,       // inout TLCMX, ARCRED, SLAMIT, ISTATE, ISTAT
            bool IGN8,            // in    a degenerate constraint does not end the step
            bool IGN9,            // in    a correction beyond the step's increment does not end it
            int LPU,              // in    listing unit
            int& IERR,            // inout error counter
            bool ENDING = false); // in    the pass already ends the step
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
