// Impact masses of a dynamic analysis: a colliding body (a ship) attaches to a node of the
// structure with its impact velocity when its impact load case becomes active, and detaches again
// by time, by the spring criterion or never. The masses live in the nodal masses TNMASS and reach
// the system mass through the mass-node list MPMASS.
#pragma once

#include <cstdint>

namespace zerin {

/// The arrays and sizes the impact-mass routine works on (solver numbering for TNMASS, VELNP;
/// input numbering through MOPTNP for the impact records).
struct ImpactMassData {
    int NNP = 0, NEQ = 0, MXELNP = 0;
    const int* MNELNP = nullptr; // elements at each node
    const int* MELNP = nullptr;  // MXELNP element numbers per node
    const int* MELTYP = nullptr;
    const int* MADOF = nullptr;
    const int* MEQN = nullptr;
    const int* MPEVEC = nullptr; // first force word of each element
    const int* MOPTNP = nullptr; // input node -> solver node
    int* MPMASS = nullptr;       // mass nodes; a struck node without mass is appended
    int* NMASND = nullptr;       // their count
    int MPMASSCAP = 0;           // room of MPMASS
    double* TNMASS = nullptr;    // six nodal masses per node
    double* TIMPCT = nullptr;    // seven words per load case, case V from word 7V + 1
    const double* TFLE = nullptr;
    const double* TDFLE = nullptr;
    double* DYNV = nullptr;        // velocities by equation
    const double* VELNP = nullptr; // six velocities per node
    int NEWLTY = 0, ILCOMB = 0, NLDCS = 0;
    const int* MCOMB = nullptr; // four words per combination
    const int* LOAHST = nullptr;
    int NLOHST = 0;
    const double* TIMHST = nullptr;
    int MXTHST = 0;
};

/// "DYNAMIC IMPACT": nothing unless the named integer IMPDYN is 1; then DYN710 on the model's
/// arrays at the end time TIME + TDELTA of the step. IERR := -1 after a failure.
void DYN700(std::int32_t* IW, double* RW, int LPU, int& IERR);

/// Attaches the masses of the impact cases active at TEND (velocity of the node set, mass added)
/// and detaches the attached ones whose rule is met ("****  Mass Detatched for Lcase: " on the
/// screen). A model error writes "*** ERROR IN ROUTINE : DYN710 ***" with two lines on LPU and
/// decrements IERR.
void DYN710(ImpactMassData& D, double DT, double TEND, int LPU, int& IERR);

/// The impact cases active at T: with NEWLTY 1 those the load histories make active (word 1 of their
/// impact record >= 1), else the positive first three cases of combination ILCOMB with word 1 >= 1.
/// A failing history: "*** ERROR IN DYN711 ***", IERR decremented.
void DYN711(const ImpactMassData& D, double T, int& NCASE, int* CASES, int LPU, int& IERR);

} // namespace zerin
