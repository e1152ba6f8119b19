// Storage of a step: the storing schedule of result and restart data, the global-results row, the
// mid-element values and status data of every step it handles, and on storing steps the result,
// restart and global data with the structure record on the result database. The nodal result
// vectors of a result-storing step and the temporary hinge records of the restart data belong here.
#pragma once

#include <cstdint>

namespace zerin {

/// Stores the step LSTSTO as its schedule says (see the file comment). CSP, ENRGY1, TOL and the
/// scaling element and reason go into the step's global-results row. IERR 0, or -48 after its
/// message. Books and releases: fetch positions again.
void STORES(std::int32_t* IW, // inout work array
            double* RW,       // inout the same work array as doubles
            double CSP,       // in    current stiffness parameter
            double ENRGY1,    // in    reference energy of the combination
            double TOL,       // in    solution accuracy
            int IGOVEL,       // in    element of the step scaling (internal number)
            int IGOVCD,       // in    reason of the step scaling
            int& IERR);       // out   0 or -48
/// Nodal result vectors: velocities and accelerations of a dynamic run expanded to every degree of
/// freedom, and the unbalanced forces |REAC - CLOADT| (0 where the boundary code is 1).
void MKNPRS(int NNP, int IDYN, const std::int32_t* MEQN, const double* TTCC, const std::int32_t* MPMCEQ,
            const std::int32_t* MMCEQ, const double* DYNV, const double* DYNA, const double* REAC,
            double* VELNP, double* ACCNP, double* UBALNP, const std::int32_t* NBOUN, const double* CLOADT);

/// Words of an element's extra-data block kept in a temporary hinge record, and its length.
inline constexpr int kHingeRecordWords = 120;
/// The last block word the hinge record reads.
inline constexpr int kHingeBlockWords = 594;
/// Temporary hinge record of one element: MODE 1 copies the block words of the record (block words
/// 7-12, 25-36, 49-60, 73-84, 97-108, 121-132, 145-156, 529-534, 553-582, 589-594) from BLOCK into
/// RECORD, MODE 2 back; any other mode does nothing. IERR := 0.
void Pack_Hinges(int MODE, double* BLOCK, double* RECORD, int& IERR);
/// Packs (MODE 1) or unpacks (MODE 2) the hinge records of every beam and spring to ground with an
/// extra-data block, in element order, into THIRES; false when the record or block size is too small
/// or there are more such elements than THIRES has records.
bool pack_hinge_records(std::int32_t* IW, double* RW, int MODE);

/// After the data of restart step S (>= 1) are recalled: the running energy totals that the energy
/// balance adds its step values to ("W", "Wp", "We", "Wk", "Wext" from row S of ACMENG in a dynamic
/// run, "Wi" from the step's absorbed energy, "Wpb" from the recalled plastic multipliers LAMBAC) are
/// those of the restart step. The structure record recalled holds them as the stored run ended.
void recall_energy_totals(std::int32_t* IW, // inout work space, integer view
                          double* RW,       // inout work space, real view
                          int S);           // in    restart step, 1-based

/// The time of the wave routine's last calculation ("T_WavCal", which a calculation interval counts
/// from) kept in word 1 of ENVLOTO (the wave routine's slot, whose first two words its totals leave
/// free) before the restart data of a step are stored, and put back after they are recalled; nothing
/// without ENVLOTO.
void keep_wave_calculation_time(std::int32_t* IW,   // inout work space, integer view
                                double* RW);        // inout work space, real view
void recall_wave_calculation_time(std::int32_t* IW, // inout work space, integer view
                                  double* RW);      // inout work space, real view

/// Words of the head record of TIMPCT (the current impact's increment, words 1-4) that keep, with
/// the restart data of a step, the impact switch and the load level at which the last impact ended.
inline constexpr int kImpactSwitchWord = 5;
inline constexpr int kImpactTlcWord = 6;
/// Writes the impact switch and the end level of the last impact ("TlcMXimp") into the head record
/// of TIMPCT before the restart data of a step are stored (nothing without TIMPCT).
void keep_impact_state(std::int32_t* IW, // inout work space, integer view
                       double* RW);      // inout work space, real view
/// After the restart data are recalled: the impact switch and "TlcMXimp" of the restart step from
/// the head record of TIMPCT, and the mass-node count "NMASND" of the recalled list MPMASS.
void recall_impact_state(std::int32_t* IW, // inout work space, integer view
                         double* RW);      // inout work space, real view

/// The surface-impact state that the structure record carries from step to step ("ISIFLG",
/// "NSIREC_O", "IPENTR", "NHITFO", "NSIREC", "PentrMax": whether the hit lists are started, the
/// records written, whether a penetration is in progress, which divides the time step by ten, the hit
/// count and the last penetration) kept after the two hit-force lists of HITFOR before the restart
/// data of a step are stored, and put back after they are recalled; nothing without surface impacts.
void keep_surface_impact_state(std::int32_t* IW,   // inout work space, integer view
                               double* RW);        // inout work space, real view
void recall_surface_impact_state(std::int32_t* IW, // inout work space, integer view
                                 double* RW);      // inout work space, real view

} // namespace zerin
