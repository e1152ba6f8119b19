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

/// The shell sub-model program behind a beam of kind 2 and the element dispatcher's refresh of every
/// family's positions. Both sit above this folder: the driver puts them in before any element is
/// reached (tests put in their own); an empty entry is an internal fault at its first call.
struct SubmodelBeamServices {
    /// One stiffness or update call of the element's sub-model, answered in the exchange arrays OUT1
    /// to OUT3 (see the sub-model's beam call); LC the load-factor list, BPR the nine parameters.
    void (*VRK100)(std::int32_t* IW, double* RW, int IEL, std::string_view INSTR, double* OUT1, double* OUT2,
                   double* OUT3, const double* LC, double* BPR, int LPU, int& IERR);
    /// Every element family looks its array positions up again ("**Pointers**" to each family); the
    /// beam calls it after each word of a kind-2 element, since the sub-model program may move arrays.
    /// A failure writes its lines and decrements IERR.
    void (*X_Pointers)(std::int32_t* IW, double* RW, int LPU, int& IERR);
};
/// The sub-model program in use.
extern SubmodelBeamServices SUBBSV;

/// Number of beam parameters a kind-2 beam exchanges with its sub-model.
inline constexpr int kSubmodelBeamParameters = 9;
/// Value 4 of those parameters after an update: the event type (5, YIELD) when a shell of the
/// sub-model yields for the first time, else 0.
inline constexpr int kSubmodelYieldEvent = 5;

/// "**Calculate stiffness**" of kind 2 through the shell sub-model: KLOC the condensed 12 x 12, FVEC
/// the condensed out-of-balance force at the ends (zero without equilibrium correction), SVEC the
/// condensed load increment; LC the load-factor list (count, then pairs). GLOBAL 1 when value 3 of
/// the parameters the sub-model returns rounds to 2 (a matrix already in global axes).
void Beam21(int IEL, std::int32_t* IW, double* RW, double* KLOC, double* FVEC, double* SVEC, const double* LC,
            int& GLOBAL, int LPU, int& IERR);
/// "**Update**" of kind 2 through the shell sub-model: the new 3 x 3 element axes into TROT and the 12
/// end forces into FVEC. AUX (2 words: correction factor, load factor) is read, never written: a
/// negative load factor goes to the sub-model as 1.0e-4 (single precision).
void Beam22(int IEL, std::int32_t* IW, double* RW, int& EVENT, double* FVEC, double* TROT, const double* LC,
            const double* AUX, int LPU, int& IERR);
/// "**Final Update**" of kind 2: the step is accepted, and the sub-model's shells commit their state
/// and write the step's results. LC the load-factor list (count, then pairs).
void Beam23(int IEL, std::int32_t* IW, double* RW, const double* LC, int LPU, int& IERR);

} // namespace zerin
