// Stand-ins for the processors of hydrodynamic, buoyancy and aerodynamic element data and for the
// irregular-wave kinematics storage, until they are built. Each finds no record of its own (the
// records they would read are refused before they are called) and succeeds.
#pragma once

#include <cstdint>

#include "input/record_cursor.hpp"

namespace zerin::standin {

/// The form of every processor: the record store, a scratch list of NEL integers, the listing unit
/// and the error flag.
using HydroProcessor = void (*)(const RecordStore& S, std::int32_t* MSCRA, int NEL, int LPU, int& IERR);

/// Hydrodynamic element data by element, material, geometry or group: nothing.
void Pro_HydroData(const RecordStore& S, std::int32_t* MSCRA, int NEL, int LPU, int& IERR);
/// Spooling of the irregular-wave simulation: nothing.
void Pro_SpoolWav(const RecordStore& S, std::int32_t* MSCRA, int NEL, int LPU, int& IERR);
/// Options of the maximum wave-load file: nothing.
void Pro_MaxWave(const RecordStore& S, std::int32_t* MSCRA, int NEL, int LPU, int& IERR);
/// Options of the maximum wind-load file: nothing.
void Pro_MaxWind(const RecordStore& S, std::int32_t* MSCRA, int NEL, int LPU, int& IERR);
/// Element coefficient sets: nothing.
void Pro_Coeffs(const RecordStore& S, std::int32_t* MSCRA, int NEL, int LPU, int& IERR);
/// Pressure loading from a VTF file: nothing.
void Pro_vtfp(const RecordStore& S, std::int32_t* MSCRA, int NEL, int LPU, int& IERR);
/// Drag on net panels: nothing.
void Pro_NetDrag(const RecordStore& S, std::int32_t* MSCRA, int NEL, int LPU, int& IERR);
/// Buoyancy time histories: nothing.
void Pro_BuoyHist(const RecordStore& S, std::int32_t* MSCRA, int NEL, int LPU, int& IERR);
/// Buoyancy formulation: iPanBuFo left as it is.
void Pro_BuoyForm(const RecordStore& S, std::int32_t* MSCRA, int NEL, int& iPanBuFo, int LPU, int& IERR);
/// Second pass of the hydrodynamic element data: nothing.
void Pro_HydroData_2(const RecordStore& S, std::int32_t* MSCRA, int NEL, int LPU, int& IERR);
/// Hydrodynamic added mass of the elements: nothing.
void ADD_MASS(const RecordStore& S, std::int32_t* MSCRA, int NEL, int LPU, int& IERR);
/// Storage of the irregular-wave kinematics from the special data at IPIRRWIW: nothing.
void LoaI07_00(const RecordStore& S, int IPIRRWIW, std::int32_t* MSCRA, int NEL, int LPU, int& IERR);

} // namespace zerin::standin
