// The control input of a restarted analysis: the control records of the new input read into the
// arrays and values recalled from the earlier run. A restart may change the load and iteration
// control, the dynamic parameters, the displacement-control nodes, the hinge control, the user
// fracture criteria and the element activation, and may add load combinations; it may not change
// a combination that the earlier run defined.
#pragma once

#include <cstdint>

#include "input/record_cursor.hpp"

namespace zerin {

/// Reads the restart control input into the recalled arrays and values. IERRPH := 0 on success,
/// 1 on a failure, or the magnitude of the flag of a failed user-fracture or activation reader.
/// Prints nothing of its own on success. Books nothing.
void INPRES(std::int32_t* IW,           // inout work array, integer view
            double* RW,                 // inout the same work array, double view (record store)
            const std::int32_t* IDFRST, // in    first record per identifier
            const std::int32_t* IDLAST, // in    last record per identifier
            int IRSTLC,                 // in    not used
            int IRSTST,                 // in    not used
            int& IERRPH);               // out   0, or the failure value

/// The natural modes the EIGENVAL records of the restart control input need room for, counted as a
/// new run counts them (twice the modes asked, or 20); 0 without EIGENVAL records.
int restart_mode_capacity(std::int32_t* IW,            // in    work array, integer view
                          double* RW,                  // in    the same, real view (record store)
                          const std::int32_t* IDFRST,  // in    first record per identifier
                          const std::int32_t* IDLAST); // in    last record per identifier

/// The EIGENVAL records of the restart control input, read after the recall of the restart step
/// (whose stored values would undo them): they ask for natural modes from the restart on, as in a
/// new run. Without them, or when they ask what the stored run asked, the stored request stands as
/// the recall left it. True when they make a new request with an analysis time (pending from
/// here); IERRPH := 0, or 1 on a faulty record.
bool restart_eigen_records(std::int32_t* IW,           // inout work array, integer view
                           double* RW,                 // inout the same, real view (EIGENPAR written)
                           const std::int32_t* IDFRST, // in    first record per identifier
                           const std::int32_t* IDLAST, // in    last record per identifier
                           int& IERRPH);               // out   0, or 1 on a failure

/// The WRUPDCOO record of the restart control input: the step after which the updated coordinates
/// are written, counted as the stored run counts its steps; -1 without the record (the stored run's
/// request stands).
int restart_updated_coordinates(std::int32_t* IW,            // in    work array, integer view
                                double* RW,                  // in    the same, real view (record store)
                                const std::int32_t* IDFRST,  // in    first record per identifier
                                const std::int32_t* IDLAST); // in    last record per identifier

/// Reads up to NLCOMB CCOMB records into MCOMB (4 words per combination): a combination still
/// holding (L, 0, 0) takes the record's load cases; any other must be given unchanged. False after
/// a fault (message written).
bool restart_combinations(const RecordStore& S,     // in    record store
                          int NLCOMB,               // in    combinations to read
                          int NLDCS,                // in    load cases
                          int MXLCMB,               // in    combinations the table holds
                          Ref1<std::int32_t> MCOMB, // inout 4 words per combination
                          int LPU);                 // in    listing unit

/// Reads the first CNODES record, if any, into MCNODI (internal node, dof) and MCNODR (weights
/// scaled to a sum of magnitudes 1 when there are two nodes or more); the pairs after the last
/// are cleared. A dof outside 1..6 becomes dof 4 with weight 0.0. False after a fault.
bool restart_control_nodes(const RecordStore& S,           // in    record store
                           Ref1<const std::int32_t> MNPEX, // in    external node numbers
                           int NNP,                        // in    nodes
                           int MXCNDS,                     // in    control nodes the tables hold
                           Ref1<std::int32_t> MCNODI,      // inout 2 words per control node
                           Ref1<double> MCNODR,            // inout weight per control node
                           int LPU);                       // in    listing unit

} // namespace zerin
