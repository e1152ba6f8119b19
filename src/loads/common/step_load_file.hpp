// The step load file of a run: with LC_WAV not 0 every wave, wind or ice load evaluation appends its
// loads to "<prefix>_wave_load.fem" as one more load case with its time, numbered on from LC_WAV.
// One file per run, opened at the first call whoever calls; it stays open to the end of the run.
#pragma once

#include <cstdint>

#include "platform/views.hpp"

namespace zerin {

/// The ZEF and SESAM writers of nodal and element loads (above this layer; the caller hands them in).
struct LoadFileWriters {
    /// NODELOAD records of NLDCS load cases.
    void (*ZWRNLO)(int NNP, int NLDCS, const std::int32_t* MNPEX, const std::int32_t* MEXLOA,
                   const double* CONLOA, std::int32_t* ORDER, int LU, int& IERR) = nullptr;
    /// BEAMLOAD records of NLDCS load cases.
    void (*ZWRBLO)(int NEL, int NLDCS, const std::int32_t* MELEX, const std::int32_t* MEXLOA,
                   const std::int32_t* MELTYP, const double* DISLOA, std::int32_t* ORDER, int LU,
                   int& IERR) = nullptr;
    /// SESAM element load records.
    void (*SESBEL)(const double* DLOAD, const std::int32_t* LCNO, int NEL, int NLC, int LU,
                   int& IERR) = nullptr;
    /// SESAM nodal load records (node numbers by their positions in NODLST).
    void (*SESBNL)(const double* CLOAD, const std::int32_t* LCNO, const std::int32_t* NODLST, int NNP,
                   int NLC, int LU, int& IERR) = nullptr;
};

/// The load writers the step load file uses (given once by the driver: they live above the loads).
void install_step_file_writers(const LoadFileWriters& WRITE);

/// Form of the structure input: 1 ZEF, otherwise SESAM (INPUFO, or the counting pass's INPZEF when
/// INPUFO is 0).
int input_form(Ref1<std::int32_t> MSTRU, int LPU, int& IERR);

/// Appends one load case: its header (" LCASETIM   " with |LC_WAV| and TIME), then with IWLTOT 0 the
/// given loads FNOD/FELM, otherwise the caller's totals TOTALS (element part first, then the nodal
/// part); nodal records only when due (panel buoyancy, load type 6, loads moved to nodes or a
/// coupling record). LC_WAV := |LC_WAV| + 1. The first call of the run opens the file and writes
/// its banner. A failure: "*** ERROR IN Load_Write ***", IERR decremented.
void Load_Write(std::int32_t* IW, double* RW,
                const double* FNOD,   // in    nodal loads, 6 per node
                const double* FELM,   // in    element loads, 6 per element
                int NNP, int NEL,     // in    counts
                double TIME,          // in    time of the evaluation
                int IFIRST,           // in    1 on the caller's first evaluation (not read: one file per run)
                int IPCOUP,           // in    position of a coupling record among the case's records, 0 none
                int LTYP,             // in    load type of the evaluation
                const double* TOTALS, // in    the caller's accumulated totals (6 NEL, then 6 NNP)
                int LPU, int& IERR);

} // namespace zerin
