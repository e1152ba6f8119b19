// Acceleration fields: a rigid-body angular acceleration a about a centre c turns the masses of the
// model (user nodal masses, lumped beam masses, lumped plate and shell masses) into nodal loads of
// every load case that names a field. Formed once, by the element data generation after read-in;
// the field loads are added to the case's nodal loads.
#pragma once

#include <cstdint>

namespace zerin {

/// The field loads of every load case lc with MACCF_LC(lc) > 0 added into its block of CLOADI
/// (6 x NNP words after the first 6 x NNP). A failing field: "*** ERROR IN LOA_0117 ***", IERR
/// decremented.
void LOA_0117(std::int32_t* IW, double* RW, double* CLOADI, int NNP, int LPU, int& IERR);

/// The model arrays the masses of an acceleration field are taken from.
struct FieldMassModel {
    int NEL = 0, NNP = 0;
    const int* MELTYP = nullptr;    // element types
    const int* MPMNPC = nullptr;    // first MNPC word of each element
    const int* MNPC = nullptr;      // element nodes
    const double* TCOORD = nullptr; // 3 coordinates per node
    const int* MELECC = nullptr;    // eccentricity of each element node
    const double* ECC = nullptr;    // eccentricities
    const int* MELMAT = nullptr;    // material of each element
    const double* TMAPA = nullptr;  // material parameters, MXMAPR each
    const int* MATYP = nullptr;     // material types
    int MXMAPR = 0;
    const int* MELGEO = nullptr;    // section of each element
    const double* TCRGEO = nullptr; // section values, MXGEPR each
    const int* MGETYP = nullptr;    // section types
    int MXGEPR = 0;
    const double* USERMASS = nullptr; // user nodal masses, 6 per node
};

/// The loads of one field (REC: word 1 type 2, word 2 sub-type 1, words 3-5 the angular
/// acceleration, 6-8 the centre) on the masses of model M into one load-case block F (6 per node);
/// IZERO 1 clears the block first. Another type or sub-type hands "*** ERROR IN LOA_0116 ***" to the
/// trace, IERR = -1.
void LOA_0116(const FieldMassModel& M, const double* REC, double* F, int IZERO, int LPU, int& IERR);

/// Field force at POINT: with d = POINT - CENTRE and r = A x d, the forces (m1 r1, m2 r2, m3 r3,
/// m4 a1, m5 a2, m6 a3).
void AccPointForce(const double* A, const double* POINT, const double* CENTRE, const double* MASS,
                   double* FORCE);

/// Lumped masses of a two-node beam: rho A L / 2 on the translations of each node (12 values);
/// zeros for another node count or a material type other than 1, 10 and 12. Coordinates or
/// section constants that cannot be formed: "*** ERROR IN BeamMass ***", IERR decremented.
void BeamMass(int IEL, double* MASS, const int* MNPC, const int* MPMNPC, const int* MELECC, const int* MELMAT,
              const double* TMAPA, const int* MATYP, int MXMAPR, const int* MELGEO, const double* TCRGEO,
              const int* MGETYP, int MXGEPR, const double* TCOORD, const double* ECC, int LPU, int& IERR);

/// Lumped masses rho t area / n of a three- or four-node plate or shell of geometry type 10 on
/// the translations of each node (6 per node); zeros for a material type other than 1 and 10.
/// Another node count or geometry type: "*** ERROR IN dMas2Nmas_2 ***", IERR decremented.
void dMas2Nmas_2(int IEL, double* MASS, const int* MNPC, const int* MPMNPC, const int* MELECC,
                 const int* MELMAT, const double* TMAPA, const int* MATYP, int MXMAPR, const int* MELGEO,
                 const double* TCRGEO, const int* MGETYP, int MXGEPR, const double* TCOORD, const double* ECC,
                 int LPU, int& IERR);

} // namespace zerin
