// Iteration, combination and control-node records: the iteration controls of the step loop
// (CITER, LITER, ARC_OFF), the load combinations (CCOMB), the displacement-control nodes (CNODES),
// load cases given as totals turned into increments (TOTL2INC) and a time per load case
// (LCASETIM). Load cases and combinations are named by their positions 1 to the count.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// Iteration controls from the first CITER and LITER records (ARC_OFF switches the arc length off
/// after either); defaults without them: ITMAX 0, CMIN 0, CMINEG -0, CNEG -2, NITSTF 1,
/// EPSIT 1e-4, IARCBC 1. A CITER value out of range is reported by ILLVLR and IERR := -1.
void PROITR(const RecordStore& S, // in    record store
            int& ITMAX,           // out   equilibrium iterations per step (CITER: at most 20)
            double& CMIN,         // out   no iterations while 0 < stiffness parameter < CMIN
            double& CMINEG,       // out   lower stiffness-parameter bound used with CMIN
            double& CNEG,         // out   no iterations while the stiffness parameter < CNEG
            int& NITSTF,          // out   iterations between stiffness updates (at least 1)
            double& EPSIT,        // out   convergence criterion
            int& IARCBC,          // out   1 arc-length control allowed, 0 off
            int LPU,              // in    listing unit
            int& IERR);           // inout error flag
/// Load combinations: MCOMB(1..4, i) := (i, 0, 0, 0), then each CCOMB record sets its
/// combination's (case 1, case 2, case 3, 0). IERR := -1 at a number out of range.
void PROCOM(const RecordStore& S,     // in    record store
            int NLCOMB,               // in    load combinations
            int NLDCS,                // in    load cases
            Ref1<std::int32_t> MCOMB, // out   4 words per combination
            int LPU,                  // in    listing unit
            int& IERR);               // inout error flag
/// Control nodes of the first CNODES record: (internal node, dof) into MCNODI and the weight into
/// MCNODR; with two or more nodes the weights are scaled to a magnitude sum of 1. A dof outside
/// 1..6 becomes 4 with weight 0 (with a warning); an unknown node is reported by ILLVAL, IERR := -1.
void PROCNO(const RecordStore& S,           // in    record store
            Ref1<std::int32_t> MCNODI,      // out   2 words per control node
            Ref1<double> MCNODR,            // out   weight per control node
            Ref1<const std::int32_t> MNPEX, // in    external node numbers
            int NNP,                        // in    nodes
            int LPU,                        // in    listing unit
            int& IERR);                     // inout error flag
/// First TOTL2INC record (first case f, default 1; last case l, default NLDCS): load cases
/// f+1..l become the differences of consecutive totals in the nodal, element and temperature
/// loads. Each array starts at load case 1; case c of CLOADI is the 6*NNP reals from 6*NNP*(c-1),
/// and likewise for DLOADI (6*NEL) and TEMPI (MXTPEL*NEL). IERR := -1 unless 1 <= f <= l <= NLDCS.
void PROT2I(const RecordStore& S, // in    record store
            int NLDCS,            // in    load cases
            int NNP,              // in    nodes per load case of CLOADI
            int NEL,              // in    elements per load case of DLOADI and TEMPI
            Ref1<double> CLOADI,  // inout 6*NNP reals per load case
            Ref1<double> DLOADI,  // inout 6*NEL reals per load case
            Ref1<double> TEMPI,   // inout MXTPEL*NEL reals per load case
            int MXTPEL,           // in    temperature words per element
            int LPU,              // in    listing unit
            int& IERR);           // inout error flag
/// Time per load case from the LCASETIM records (0 unless given); a case above NLDCS is ignored
/// with a warning. IERR := -1 at the first faulty record.
void PROLCT(const RecordStore& S, // in    record store
            int NLDCS,            // in    load cases
            Ref1<double> TIMELC,  // out   NLDCS times
            int LPU,              // in    listing unit
            int& IERR);           // inout error flag

/// This family's part of the model phase's routine table.
std::vector<InpproService> iteration_control_routines();

} // namespace zerin
