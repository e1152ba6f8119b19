// Mass matrices of a dynamic analysis: the 12 x 12 mass matrix of every active beam (lumped or
// consistent, with the hydrodynamic added mass of the water around it) and the system mass matrix
// SMASS in the storage of the stiffness matrix TK, assembled from the beams, the nodal masses, the
// hydrodynamic nodal masses and the moving masses, with the coupling mass SMIE of the prescribed
// dofs (one column of NEQ values per prescribed dof).
//
// Element matrices are full 12 x 12, stored by columns, in local beam axes with the dof order
// u1 u2 u3 r1 r2 r3 of end 1, then end 2.
#pragma once

#include <cstdint>

namespace zerin {

/// "ELEMENT MASS": the RMASS matrix (at the element's MPESEL position) of every beam (type 15)
/// that is active, not passive and not excluded (MELMOD 5). A failing beam is left in IERR and the
/// loop goes on.
void DYN100(std::int32_t* IW, double* RW, int IPRINT, int LPU, int& IERR);

/// One beam's mass matrix EM (12 x 12): with m = RHO*A, the masses D, E, F = (m + ADM(k)) L along
/// the local axes and the torsional inertia G = RHO (IY + IZ) L; ISWTCH 1 lumped (rotary
/// inertias CROT G / 2 about the axis, CROT L^2 F / 2 and CROT L^2 E / 2 about the bending axes),
/// 2 consistent. Another switch: "***ERROR: elementmass type" ... "not
/// implemented", " *** ERROR in routine DYN110", IERR = -1.
void DYN110(double* EM,        // out 144 values
            const double* ADM, // in  three added masses per unit length (local axes 1, 2, 3)
            double L,          // in  length
            double A,          // in  area
            double IY,         // in  second moment about local y
            double IZ,         // in  second moment about local z
            double IX,         // in  torsion constant (printed only)
            double RHO,        // in  density
            int ISWTCH,        // in  1 lumped, 2 consistent
            double CROT,       // in  rotary-mass factor of the lumped matrix
            int IPRINT,        // in  print level
            int IEL,           // in  element number (printed)
            int LPU, int& IERR);

/// What the assembly of one element's mass needs, looked up once per "SYSTEM MASS".
struct MassAssembly {
    int ISOLVR = 0, NPDOF = 0, NEQ = 0;
    const int *MPAR = nullptr, *MADOF = nullptr, *MEQN = nullptr, *MPMNPC = nullptr, *MNPC = nullptr,
              *MPMCEQ = nullptr, *MMCEQ = nullptr, *MELECC = nullptr, *MNT = nullptr;
    int* MSOL = nullptr;
    const double *TROT = nullptr, *ECC = nullptr;
    double *SMASS = nullptr, *SMIE = nullptr;
};

/// "SYSTEM MASS": SMASS := 0, then the beams' RMASS matrices, the nodal masses (TNMASS of the nodes
/// of MPMASS, turned from their local mass axes when MLOCNMAS names one), the hydrodynamic nodal
/// masses and the moving masses; SMIE holds the coupling mass of the prescribed dofs. A nodal mass
/// on a fixed dof is dropped; on a dof tied by a constraint equation it is distributed through the
/// node's first element. Books and releases TSCRA.
void DYN200(std::int32_t* IW, double* RW, int IPRINT, int LPU, int& IERR);

/// Adds one beam's local mass matrix EM to SMASS and SMIE: to global axes with the element's
/// rotation and end offsets (TRAK12), into the nodal systems (TGSM01), then MADDEM. TTCC is the
/// constraint copy of the assembly.
void DYN210(const double* EM, const double* TTCC, const MassAssembly& S, int IEL, int LPU, int& IERR);

} // namespace zerin
