// Dynamic-result series: the channel labels and the multi-force element channels made at channel
// set-up, and the writer that packs one record (time and every channel value) per step into the
// pack buffer of the second work array and writes full packs, and the last partial one at the flush,
// to the ".dyn" result database on unit "LPUDYN".
#pragma once

#include <cstdint>
#include <span>

#include "input/record_cursor.hpp"

namespace zerin {

/// Writes the 80-character label of each of the COUNT channels into its row of ICDYNR (one
/// character code per word); a descriptor of an unknown class leaves its row as it is.
void DynRes_Labels(int COUNT,                  // in    channels
                   const std::int32_t* MPDYNR, // in    descriptor starts, COUNT + 1
                   const std::int32_t* MDYNR,  // in    descriptors
                   std::int32_t* ICDYNR,       // inout labels, 80 words per channel
                   int LPU,                    // in    listing unit
                   int& IERR);                 // inout error word
/// Appends the channels of a multi-force element record (selector, end, dof code, element numbers)
/// standing under the cursor: one end-force channel per element and decoded dof. NBOOKED and NWMDYNR
/// bound the channel count and the words of MDYNR; an append beyond them is an error. IERR := -1 on a
/// fault, after its lines.
void DynRes_Mult02(RecordCursor& R,           // in    the record
                   std::int32_t* MDYNR,       // inout descriptors
                   std::int32_t* MPDYNR,      // inout descriptor starts
                   int& COUNT,                // inout channels
                   int NBOOKED,               // in    channels booked (entries of MPDYNR less 1)
                   int NWMDYNR,               // in    words of MDYNR
                   const std::int32_t* MELEX, // in    external element numbers
                   int NEL,                   // in    elements
                   int LPU,                   // in    listing unit
                   int& IERR);                // out   -1 on a fault
/// One step of the series (or the flush when "iDRflush" of MAIN_MSTRU is 1): records the time and
/// every channel value into the pack buffer DYNRES and writes the pack when it is full. IERR := -1
/// on a fault, after its lines.
void WriDynRes2(int COUNT, const std::int32_t* MPDYNR, const std::int32_t* MDYNR,
                const std::int32_t* MEQN,      // in  equation number of each nodal dof
                const double* DISP,            // in  displacements (U, or URES after the initial time)
                const double* DYNV,            // in  velocities by equation (nullptr: none)
                const double* DYNA,            // in  accelerations by equation (nullptr: none)
                std::int32_t* MAIN_MSTRU,      // in  the main structure record
                const double* UL,              // in  local end displacements, 12 per element
                const double* TFLE,            // in  element end forces
                const std::int32_t* MPEVEC,    // in  start of each element's forces in TFLE
                float* DYNRES,                 // inout the pack buffer
                std::int32_t* IWD,             // inout the second work array
                std::span<const double> TROT,  // in  local transformations, 9 reals each
                std::span<const double> TNROT, // in  node transformations, 9 reals per node
                int LPU, int& IERR);
/// Finds MPDYNR, MDYNR and DYNRES in the second work array IWD and calls WriDynRes2; on any fault
/// writes "*** ERROR IN WriDynRes3 ***" and sets IERR := -1.
void WriDynRes3(int COUNT, std::int32_t* IWD, const std::int32_t* MEQN, const double* DISP,
                const double* DYNV, const double* DYNA, std::int32_t* MAIN_MSTRU, const double* UL,
                const double* TFLE, const std::int32_t* MPEVEC, std::span<const double> TROT,
                std::span<const double> TNROT, int LPU, int& IERR);
/// The step loop's entry: the arrays of the main work array (the second one in RWDYNR) handed to
/// WriDynRes3.
void WriDynRes3_Work(std::int32_t* IW, double* RW, int NDYNRES, const double* DISP, int LPU, int& IERR);
/// Close-down of a run, normal or failed: asks for the flush and writes the last partial pack, when
/// the series has recorded steps in this run and its writer has not failed (the file state is then
/// unknown).
void DynRes_Flush(std::int32_t* IW, double* RW, int NDYNRES, const double* DISP, int LPU, int& IERR);
/// Restart of a run with channels: opens the run prefix's ".dyn" file again, rebuilds the channel
/// work space in RWDYNR from it, drops the records after the restart time RESTART_TIME (less T_INI
/// once the initial time has passed) and reloads the pack they began in, so that the series goes on
/// as the uninterrupted run's. Returns the channel count to write, NDYNRES; 0 after a warning on
/// the listing unit when the file is missing or holds other channels (the run goes on without
/// channels). IERR := -1 only when the file was found but could not be read back.
int DynRes_Restart(std::int32_t* IW, double* RW, int NDYNRES, double RESTART_TIME, int LPU, int& IERR);

} // namespace zerin
