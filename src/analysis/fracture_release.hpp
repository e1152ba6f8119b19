// Release of the elements that fractured in a step: their forces leave the structure. In a static
// run, with or without equilibrium iterations, they become a separate release load case that a new
// load-history entry applies gradually; in a dynamic run they are simply dropped for the next steps
// to restore equilibrium.
#pragma once

#include <cstdint>

namespace zerin {

/// The load-history table and its counts that the release entry is inserted into.
struct ReleaseTable {
    std::int32_t* MLOADI = nullptr; // 2 per entry: load case or combination, number of steps
    double* MLOADR = nullptr;       // 5 per entry
    std::int32_t* MCOMB = nullptr;  // 4 per combination, word 1 its first load case
    int NLDCS = 0;                  // load cases
    int* NLOADS = nullptr;          // entries in use
    int* NLCOMB = nullptr;          // combinations in use
    int MXLDS = 0, MXLCMB = 0;      // capacities
};

/// The run's load-history table (MLOADI, MLOADR, MCOMB) with its counts and capacities (SIZCTL,
/// MAXDIM), as FRACON inserts into it.
ReleaseTable release_table(std::int32_t* IW, // in    work space, integer view
                           double* RW);      // in    the same, real view
/// Adds S times the step's element load vectors (DQL) of the two-node members, turned to global
/// axes at their nodes, into each member's share of the total load vector R: what the member's
/// loads have put into R so far. Called where the predictor adds S times the step's right-hand side
/// into R, in a static run. Needs MNPC, MPMNPC, MPEVEC, MELTYP, DQL, MELECC, ECC, TROT (with
/// iterations also DR2 and R, kept for LoadShareStepEnd); IERR -1 when an element's vector cannot be
/// turned.
void LoadShareAdd(std::int32_t* IW, double* RW, double S, int LPU, int& IERR);
/// At the end of a static step with iterations: adds to each member's share what the step's
/// arc-length corrections moved R by along the predictor's load increment (R against the R kept by
/// LoadShareAdd); nothing without iterations or when no share was added in the step.
void LoadShareStepEnd(std::int32_t* IW, // in    work space, integer view
                      double* RW);      // in    the same, real view (R read)
/// Copies the members' shares of R into FRASHARE, before the restart data of a step are stored;
/// nothing when FRASHARE is empty (a model without fractures). FRASHARE: word 1 is 1 when the shares
/// are kept, word 2 is 1 when they have been kept from the analysis' first step, then 12 per element.
void keep_load_shares(std::int32_t* IW, // in    work space, integer view
                      double* RW);      // inout the same, real view (FRASHARE written)
/// Puts back the members' shares of R kept in FRASHARE by the stored run, after the recall of a
/// restart step, so that a fracture after the restart takes out of R what the members' loads put
/// there before it; nothing when FRASHARE holds none.
void resume_load_shares(std::int32_t* IW, // in    work space, integer view
                        double* RW);      // in    the same, real view
/// Releases the step's fractured elements; IFRFAL := 1 when the run must stop, IERRPH := 1 on a
/// failure.
void FRANEW(std::int32_t* IW, double* RW, int& IFRFAL, int& IERRPH);
/// Inserts the release entry behind the current entry CUR (pass 1: the interrupted rest of CUR
/// follows it as a further entry; CUR 0: the release goes before the first entry); IERR := -1 when
/// a table is full.
void FRACON(const ReleaseTable& T, double DRMIN, int NSTEP, int NPASS, int CUR, int LPU, int& IERR);
/// Adds the 12 end forces F of a two-node element (element axes) at its nodes into the release load
/// RLOAD and zeroes F; the reactions keep them (the release load reaches the supports as load).
void FRALOA(double* RLOAD, int IEL, const std::int32_t* MPMNPC, const std::int32_t* MNPC, double* F,
            const std::int32_t* MELECC, const double* ECC, const double* TROT, int LPU, int& IERR);

} // namespace zerin
