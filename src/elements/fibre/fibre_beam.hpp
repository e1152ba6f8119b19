// The beam element routine of the X-element path (type code 15): it answers the instruction words
// for one element by its beam kind (model word in MELMOD): 1 co-rotated fibre beam, 2 beam carried
// by a shell sub-model, 3 tension-only bar, 5 gap or slack link. The stiffness is kept in the
// element's ESKEL slot in element axes and turned to global axes on every answer; an element whose
// stiffness is formed directly in global axes keeps that global matrix instead. Beams of the older
// path are reached only to refresh the end forces of members split by a mid node.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Beam element routine. ITER: the iteration number on "**Calculate stiffness**", the returned event
/// code on "**Update**"; NDOF: the element's dofs (out on the stiffness words, the iteration number in
/// on "**Update**"). EK the stiffness in global axes, FVEC the internal forces (element axes), SVEC
/// the equilibrium correction, AUX (correction factor, load factor) for kind 2. A failure writes
/// "*** ERROR IN ROUTINE BEAM ***" with the element's external number and decrements IERR; an
/// unknown word is reported and ignored.
void BEAM(std::int32_t* IW, double* RW, std::string_view CINSTR, int IEL, int& ITER, int& NDOF, double* EK,
          double* FVEC, double* SVEC, double* AUX, int LPU, int& IERR);
/// Keeps the local matrix KLOC in the element's stiffness slot STORED (on a "**Calculate" word), then
/// EK := the slot turned to global axes with the element's offsets and into the nodal systems.
void BeamU1(std::string_view CINSTR, int IEL, const double* KLOC, double* STORED, double* EK, const int* MNPC,
            const int* MPMNPC, const int* MELECC, const double* ECC, const double* TROT, const int* MNT,
            int LPU, int& IERR);
/// End forces of every split beam of the older path (failure mode 4 to 8) from its mid-node record.
void Beam06(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// "**Calculate stiffness**" of kind 2 through the shell sub-model; GLOBAL 1 when it returns a
/// matrix in global axes.
void Beam21(int IEL, double* KLOC, double* FVEC, double* SVEC, double* SSHLC, int& GLOBAL, int LPU,
            int& IERR);
/// "**Update**" of kind 2 through the shell sub-model: new element axes into TROT and end forces.
void Beam22(int IEL, int& EVENT, double* FVEC, double* TROT, double* SVEC, double* SSHLC, double* AUX,
            int LPU, int& IERR);

} // namespace zerin
