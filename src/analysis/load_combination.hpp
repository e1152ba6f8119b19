// The load combination of a step: which load-history entry and load combination the step belongs
// to, its load increment (nodal and element loads, temperatures, pressures, ship-impact data and
// prescribed displacements) as a multiple of the input load cases, the running state of every
// combination (saved at every step, restored when an entry runs it again), and the end of the
// load history.
#pragma once

#include <cstdint>

namespace zerin {

/// Damper forces as loads (the dynamics' Load_Damp), given by the caller: they live above the step
/// loop. A time-based combination with dampers as loads needs it.
using DamperLoads = void (*)(std::int32_t* IW, double* RW, double* F, int NELM, int MODE, int LPU, int& IERR);

/// Next step of the load history. STFREF is the reference value of the current stiffness
/// parameter (saved into and restored from the combination's state); ITEMP (in/out) the
/// temperature flag: positive on entry restores IARCBC, on exit 1 when the increment carries a
/// temperature change; IFRCD the fracture code (1, 2 or 3 when a fracture release entry starts).
/// The run state (ILDROW, ILDCMB, NSTROW, ISTEPC, LDACT, RDIMIN, ALEVEL, RLCIT) is updated. IERR is
/// negative on failure (-115 for two impact load cases in one combination).
/// Adds the prescribed values of load case LC times F (from T1 to T2; MODE 1 totals) into DRPDIS;
/// nothing for a case without prescribed values. IERR as the solver's PDi000.
void case_prescribed_values(std::int32_t* IW, double* RW, double T1, double T2, int LC, double F, int MODE,
                            int LPU, int& IERR);

void LDCOMB(std::int32_t* IW, double* RW, double& STFREF, int& ITEMP, int& IFRCD, int LPU, int& IERR,
            DamperLoads LOAD_DAMP = nullptr);

/// Keeps the load history the result file holds (recalled with the control data of a restart),
/// before the restart's own control input replaces it.
void keep_stored_history(std::int32_t* IW, double* RW);

/// After a static restart's recall: finds the entry of the restart's load history that the restart
/// step was in (the history given whole again, from the first entry of the step's combination, or
/// from the step's entry) and whether the step had ended it, for the first LDCOMB of the restart.
/// Warns on both units when the history is applied again from an entry the stored run had finished.
/// IRSTST is the restart step within its combination (for the warning).
void restart_history_entry(std::int32_t* IW, double* RW, int IRSTST);

/// A restart from the step that found a fracture releases it before its first step, as the stored
/// run did after storing that step: the load-history row the release entry goes behind (the entry
/// restart_history_entry found, 0 when none: the release then comes before the first entry) with
/// the entry's minimum step in RUNSTA.RDIMIN, as the uninterrupted run had them.
int restart_release_row(std::int32_t* IW, double* RW);
/// After the release entry was inserted behind the restart's entry: that entry has ended with the
/// restart step, and the restart starts with the release.
void restart_release_inserted();

} // namespace zerin
