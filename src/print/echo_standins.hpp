// Stand-ins for the pages of the input echo whose subjects are not yet in the program:
// user-defined fracture, external pressure, dynamic impact, prescribed
// displacements, spudcans, general matrix elements, wind mills, element coefficients, engine
// control, element damping, weights, magnets, acceleration fields, occurrences, hydrodynamic, wind
// and ice loads, and piles. Each is handed the amount of data its page would print: without data it
// prints nothing; with data it says that the records cannot be used yet and counts an error, so a
// run never goes on as if they had been printed and checked.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in: user-defined fracture page (NUFRAC "USERFRAC" records).
void PRIUFR(int NUFRAC, int LPU, int& IERR);
/// Stand-in: external pressure page (NDATA elements with pressure; records "EXTPRES").
void PRIEPR(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: dynamic impact page (records "DYNIMPCT").
void PRIDSH(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: prescribed displacement page (NDATA prescribed degrees of freedom; "NODEDISP").
void PRIPDI(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: spudcan page (NDATA spudcan materials; "SPUDMAT").
void PRISPC(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: general matrix element page (NDATA stored matrices; "AMATRIX").
void PRIAMD(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: wind-mill page, which also turns the wind mill's node numbers into internal ones
/// ("BLADE").
void PRIMIL(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: element coefficient page ("ELMCOEFF").
void PRICOE(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: engine control page ("CONTROL").
void PRIECT(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: element damping page ("SPRIDAMP").
void PRIEDA(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: weight page ("WEIGHT").
void PRIWGT(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: magnet page ("MAGNET").
void PRIMAG(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: acceleration field page ("ACCFIELD").
void PRIAFL(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: occurrence page ("OCCURREN").
void PRIOCC(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: hydrodynamic data page ("WAVEDATA").
void PRIWDA(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: wind load page ("WINDDATA").
void Pri_Wind(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: ice load page ("ICELOAD").
void Pri_IceLoad(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);
/// Stand-in: pile and soil pages ("PILE").
void PRIPIL(int NDATA, const std::int32_t* IDNOCC, int LPU, int& IERR);

} // namespace zerin::standin
