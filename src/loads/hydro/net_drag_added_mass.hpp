// Two member terms that follow the step: the linear drag of a member standing for a net, and the mass
// per length of a member whose contents fill in time or whose added mass, marine growth and contents
// follow its submergence; also the node list of the added masses of rigid pontoons.
#pragma once

#include <cstdint>

namespace zerin {

/// F(3) += the net drag at a member point: the current C relative to the structure velocity VS, in
/// element axes scaled by TW(11)/TW(10) along and TW(12)/TW(10) across the member; nothing when
/// TW(10) < 1e-6. X is not read. A failing transformation: "*** ERROR IN Net_Drag ***", IERR
/// decremented, F unchanged.
void Net_Drag(const double* X,  // in    point (not read)
              const double* VS, // in    structure velocity, global axes
              const double* TW, // in    the element's hydrodynamic row
              const double* T,  // in    element rotation, local = T * global
              const double* C,  // in    current at the point, global axes
              double* F,        // inout force per unit length, global axes
              int LTO,          // in    listing unit
              int& IERR);       // inout error counter
/// The element whose mass per length AddMass00 forms, with its points and, for a rigid pontoon, its
/// node added masses.
struct AddedMassElement {
    int IEL;             // element
    int ELTYPE;          // element type (15 beam, 101/104 pontoon)
    double* TW;          // the element's hydrodynamic row (word 25 written)
    const double* XE;    // node coordinates of the element (3 per node)
    double* ADMA;        // the element's mass row (written)
    int MXADPR;          // words per mass row
    const double* DP;    // distances of the points from the surface
    int NIP;             // number of points
    const double* T;     // element rotation
    const double* AMASS; // pontoon node added masses (6 per node)
    int IMASS;           // 1: AMASS holds pontoon added masses
};

/// The node list of the rigid pontoons' added masses, with the connectivity that names their nodes.
struct HydroNodeMassList {
    double* THYDMA;             // node added masses (6 per entry), or null
    std::int32_t* MHYDMA;       // node numbers of the entries, or null
    int& nNpHydMa;              // entries of the node list
    int NNPSIZ;                 // room of the node list
    const std::int32_t* MNPC;   // connectivity
    const std::int32_t* MPMNPC; // connectivity pointers
};

/// Mass per length ADMA(1..3) of beam IEL and, in the submergence mode, its vertical line load of
/// marine growth and contents (BL words 3 and 6, flag F_BL, FZ); for a rigid pontoon (IMASS > 0) its
/// node added masses AMASS are appended to the node list. A bad contents or mass mode, a filling below
/// -0.1 or a full node list: "*** ERROR IN AddMass00 ***", IERR = -1.
void AddMass00(double TIME,                // in    time, s
               double GravAcc,             // in    gravity of the step with its sign
               const double* HYDVEC,       // in    hydrodynamic vector (words 6 RhoWat, 7 G)
               const AddedMassElement& E,  // inout the element (its TW and ADMA rows written)
               const HydroNodeMassList& L, // inout the pontoons' node list
               double* BL,                 // inout second line-load block (6)
               double& FZ,                 // inout total vertical force
               int& F_BL,                  // inout flag of BL
               const double* TIMHST,       // in    time-history records, or null
               int MXTHST,                 // in    words per history record
               int LTO,                    // in    listing unit
               int& IERR);                 // inout -1 on failure
/// Appends the nodes of element IEL with their added masses AMASS (6 per node) to the node list;
/// false (nothing written for the node) when the list of NNPSIZ entries is full.
bool PontoonHydMass(int IEL, double* THYDMA, std::int32_t* MHYDMA, int& nNpHydMa, int NNPSIZ,
                    const std::int32_t* MNPC, const std::int32_t* MPMNPC, const double* AMASS);

} // namespace zerin
