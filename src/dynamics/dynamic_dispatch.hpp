// The dynamics dispatcher and the dynamic state: the step loop sends an operation word (mass,
// damping, effective load and stiffness, state update, impact) and DYN000 runs the matching
// operation; the start of the dynamic state, timed initial velocities and the time-dependent
// material values of a step.
//
// Velocities and accelerations are held per equation (DYNV, DYNA); the value of dof j of node n
// sits at the equation PTRVAL(n, j, MADOF, MEQN) gives, input nodes turned into solver nodes
// through MOPTNP first. A dof without an equation has no entry.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// The operations DYN000 dispatches to, filled with designated initialisers (the program's table
/// is the initial value of dynamic_services()); a test puts recording fakes in their place.
struct DynamicServices {
    void (*Initialize)(std::int32_t* IW, double* RW, int LPU, int& IERR) = nullptr; // "INITIALIZE DYNAMIC"
    void (*DYN100)(std::int32_t* IW, double* RW, int IPRINT, int LPU, int& IERR) = nullptr;
    void (*Dyn150)(std::int32_t* IW, double* RW, int LPU, int& IERR) = nullptr;
    void (*DYN200)(std::int32_t* IW, double* RW, int IPRINT, int LPU, int& IERR) = nullptr;
    void (*Dyn250)(std::int32_t* IW, double* RW, int LPU, int& IERR) = nullptr;
    void (*DYN300)(std::int32_t* IW, double* RW, std::string_view OPER, int IPRINT, int ITER, int LPU,
                   int& IERR) = nullptr;
    void (*DYN400)(std::int32_t* IW, double* RW, std::string_view OPER, int IPRINT, int ITER, int LPU,
                   int& IERR) = nullptr;
    void (*DYN600)(std::int32_t* IW, double* RW, std::string_view OPER, int IPRINT, int ITER, int LPU,
                   int& IERR) = nullptr;
    void (*DYN700)(std::int32_t* IW, double* RW, int LPU, int& IERR) = nullptr;
};

/// The table DYN000 calls through (a named block: reset_run_state() puts the program's back).
DynamicServices& dynamic_services();

/// Runs the dynamic operation named by the leading characters of OPER: "INITIALIZE DYNAMIC",
/// "ELEMENT MASS", "ELEMENT DAMP", "SYSTEM MASS", "SYSTEM DAMP", "EFFECTIVE STIFFNESS",
/// "EFFECTIVE LOAD", "PREDICTOR INCREMENT", "DYNAMIC RN", "DYNAMIC TOTALS", "DYNAMIC IMPACT".
/// Another word writes " DEBUG ERROR CHMSG NOT LEGAL: " and sets IERR to -1; after any failure
/// " *** ERROR in routine DYN000 " closes the lines. May book and release scratch arrays.
void DYN000(std::int32_t* IW,      // inout work space, integer view
            double* RW,            // inout work space, real view
            std::string_view OPER, // in    operation word (72 characters)
            int IPRINT,            // in    print level (the step loop passes 0)
            int ITER,              // in    iteration number: 0 predictor, 1.. equilibrium iterations
            int LPU,               // in    listing unit
            int& IERR);            // inout error counter (negative after a failure)

/// "INITIALIZE DYNAMIC": DYNA, DYNV, TOTLOA := 0; the initial velocities of DYNWA (6 per input
/// node) set into DYNV; DYNWA := 0.
void DynInitialize(std::int32_t* IW, double* RW, int LPU, int& IERR);

/// Sets (not adds) the six values V of node NODE (solver numbering) into TARGET at their
/// equations; nothing for NODE outside 1..NNP, a dof without an equation is skipped.
void set_node_velocities(int NODE,         // in    solver node number
                         const int* MADOF, // in    first dof position of each node (NNP + 1)
                         const int* MEQN,  // in    equation per dof position
                         int NEQ,          // in    number of equations
                         int NNP,          // in    number of nodes
                         const double* V,  // in    six values
                         double* TARGET);  // inout vector by equation

/// Timed initial velocities: every VELINI entry (7 words per input node: start time, six
/// velocities) whose start time s satisfies 1e-20 < s <= TIME is set into DYNV, and its start time
/// becomes -s so that it is applied once.
void Dyn720(std::int32_t* IW, double* RW, double TIME, int LPU, int& IERR);

/// Time-dependent material values: for every material of type 2 with a history h >= 1 (word 2),
/// word 3 := the history's point curve at TIME, times |force component r mod 10 of element
/// r div 10| times word 5 when its force reference r (word 4) is >= 1. Nothing without histories.
/// A history or force reference outside the model writes "*** ERROR IN TimDepMat01 ***" with the
/// material and value and decrements IERR (the material keeps its value).
void TimDepMat01(int NMA,              // in    number of materials
                 const int* MATYP,     // in    material type per material
                 double* TMAPA,        // inout material records, MXMAPR doubles each
                 int MXMAPR,           // in    doubles per material record
                 int NTHIST,           // in    number of time histories
                 const double* TIMHST, // in    history records, MXTHST doubles each
                 int MXTHST,           // in    doubles per history record
                 const int* MPEVEC,    // in    first force word of each element (NEL + 1)
                 const double* TFLE,   // in    element force totals
                 int NEL,              // in    number of elements (bounds the force reference)
                 double TIME,          // in    current time
                 int LPU, int& IERR);  // in listing unit, inout error counter

} // namespace zerin
