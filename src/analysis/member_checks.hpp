// Member failure checks of the element status update: fracture by temperature, by the user
// criteria, by the default tube criterion and by the plastic rotation angle; local buckling of box
// and tube members; buckling and restabilisation of members with a midspan hinge; the cyclic state
// of tube positions. Each check marks its result in the element arrays and appends an event.
#pragma once

#include <cstdint>

#include "elements/section/fracture_criteria.hpp"

namespace zerin {

/// Temperature fracture of beams and plates whose reduced properties pass their limits.
void TFRAC2(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Fracture checks of the first pass: spring fracture, user criteria, default tube criterion.
void FRACH2(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Removes the fracture event of element IEL (internal number) from the step's event list.
void DELEVT(std::int32_t* IW, double* RW, int IEL, int LPU, int& IERR);
/// Plastic rotation angle criterion of every beam.
void ANGFRA(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Local buckling of the ends of box members with a hinge.
void RSCOLL(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Buckling and restabilisation of members with a midspan hinge.
void MIDBUC(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// True when a member with a midspan hinge buckles: compressed above 0.15 Pe and shortening while
/// its axial force grows.
bool BUCTST(const double* TDFLE, const double* DUL, const double* TFLE, const double* RELPA);
/// Local buckling of tube positions whose local deformation passes 0.015 D.
void CHKLBU(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Cyclic state of the positions of tube members.
void PLASMA(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Cyclic test of one position that has just unloaded: W := 1 for a negative first force, and the
/// switch to the cyclic surfaces when the plastic multiplier passes 5 % of the plastic moment.
void CYCTST(int MMFC, int MMFCO, const double* RELPA, const double* SEC, double LAM, const double* F,
            std::int32_t* MCYCL, double* Y, const double* Z, double& W);
/// CTOD parameters and tube measures of tube beam E from its material and section.
void tube_ctod_data(std::int32_t* IW, double* RW, int e, CtodParams& P, CtodTube& T);
/// Share of the step's increment at which tube beam E starts to fracture (1: none); a member with a
/// mid node is checked on its two halves.
double tube_fracture_share(std::int32_t* IW, double* RW, int e, int LPU, int& IERR);
/// Midspan forces TMIDFO and plastic displacements TMIDPL of every beam from the work space.
void midspan_values(std::int32_t* IW, double* RW);

} // namespace zerin
