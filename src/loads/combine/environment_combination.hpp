// The big load steps of a time-based analysis: the current time record, the end time and sub-steps
// of the step, the active load cases with their history factors, the wave (or wind or ice) loads of
// the active cases at the step's end, column 0 of the load arrays as their sum, the prescribed
// displacements and the special time-dependent loads (ship impact, dampers, controls, spring
// forces, moving masses, magnets, follower loads).
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Routines of the equation system, the element dispatcher and the dynamics that the combination
/// calls: given by its caller in the step loop (they live above the loads).
struct CombinationServices {
    /// Adds the prescribed values of load case LC times F from T1 to T2 into DRPDIS (MODE 1: totals).
    void (*PRESCRIBED)(std::int32_t* IW, double* RW, double T1, double T2, int LC, double F, int MODE,
                       int LPU, int& IERR) = nullptr;
    /// The element dispatcher's loads in mode CMODE.
    void (*X_Load)(std::int32_t* IW, double* RW, std::string_view CMODE, int LPU, int& IERR) = nullptr;
    /// Damper forces as loads (MODE 0 increments).
    void (*Load_Damp)(std::int32_t* IW, double* RW, double* F, int NELM, int MODE, int LPU,
                      int& IERR) = nullptr;
};

/// Forms the next big load step of the time records (CTRLOA): MLOADI, MLOADR of the current record,
/// column 0 of CLOADI, DLOADI, TEMPI, PRESSI, the impact words, VRKLC, DRPDIS and the named values
/// GravAcc, NewLoInc, JWLCOU, JWiLoCOU, JICLoCOU, DtRes, DtPri. With a wave, wind or ice case in the
/// load histories a big step is one time step of its record, and such a case contributes the
/// difference of its factored totals u(t1) L(t1) - u(t0) L(t0). A static step starts from its record's
/// time grid. The totals behind those differences are kept in ENVLOTO, with the restart data. Records
/// used up: LDACT 0 and nothing touched. May book (WALOTO and ENVLOTO where the catalogue has not). A
/// failure decrements IERR once.
void WLCOMB(std::int32_t* IW,                // inout work array, integer view
            double* RW,                      // inout the same, real view
            const CombinationServices& SERV, // in    the routines above the loads
            int LPU,                         // in    listing unit
            int& IERR);                      // inout error counter

/// Keeps the big step that the current step belongs to in BIGSTEP (restart data): its row number,
/// its MLOADI and MLOADR words, column 0 of CLOADI, DLOADI, TEMPI and PRESSI, the impact words of
/// the increment, DRPDIS and VRKLC. Row 0 is kept when no big step is running. Nothing without
/// BIGSTEP (a run of load combinations).
void keep_big_step(std::int32_t* IW, // in    work array, integer view
                   double* RW);      // inout the same, real view (BIGSTEP written)

/// Puts back the big step kept in BIGSTEP by the stored run (a restart): its load-history row and
/// increments, ILDROW, LDACT 1, RDIMIN and IDYNSW of its record; the arc-length switch is parked in
/// the structure record as the combination parks it. false (nothing changed) when BIGSTEP holds no
/// row of the current time records or is shorter than the model's blocks.
bool resume_big_step(std::int32_t* IW, // inout work array, integer view
                     double* RW,       // inout the same, real view
                     int LPU);         // in    listing unit

/// The active load cases at time T and their factors: for each (case, history) pair of LOAHST the
/// history's value u(T) (type 3, a negative DT, or a case flagged in INCR) or u(T) - u(T - DT);
/// pairs with |factor| > 1e-9 are listed in LOAHST order. A failing history: "*** ERROR IN GTLVEC
/// ***", IERR decremented, the lists hold the pairs kept so far.
void GTLVEC(const std::int32_t* LOAHST,          // in    (case, history) pairs, 2 per pair
            int NPAIR,                           // in    number of pairs
            const double* TIMHST,                // in    history records
            int MXTHST,                          // in    reals per history record
            double T,                            // in    time
            double DT,                           // in    step length (< 0: values at T)
            int& NACT,                           // out   number of listed pairs
            int* LCACT,                          // out   their load cases (room NPAIR)
            double* FACT,                        // out   their factors (room NPAIR)
            int LPU,                             // in    listing unit
            int& IERR,                           // inout error counter
            const std::int32_t* INCR = nullptr); // in    per case 1..: 1 = loads come as increments

/// Warns, once per pair, of a case with wave, wind or ice records tied to a history of another type
/// than 3: its loads are increments already, so the history's value itself is its factor.
void warn_increment_histories(std::int32_t* IW, double* RW, int LPU);

} // namespace zerin
