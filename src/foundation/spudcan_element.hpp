// The spudcan element (type 181): the footing of a jack-up leg as a one-node, six-dof elasto-plastic
// spring to ground, answering the element instruction words of the solution sequence. Its force-
// displacement law is spudcan_soil.hpp; its state lives in the element's entries of the named arrays:
// TFLE/TDFLE (forces, increments), TULE/TDULE (displacements), TUPLE/TDUPLE (plastic displacements),
// DQL (correction forces), all at MPEVEC; ESKEL (last 6 x 6 local stiffness) at MPESEL; TRLA (54 per
// element: 1-6 the flow direction, 7-12 G'K/D), LAMBDA (3 per element: 1 the multiplier correction),
// RELPA (MXELRE per element: 4 radius, 6 preload, 8 last status value, 9-14 surface values), UL and
// UPL (first 6 of 6 MXNPEL per element), TROT (9 per element), MELECC/ECC at its node, DREAC of its
// node, TMAPA of its material; REAC of its node where its return changes a prescribed freedom's
// reaction. Nothing here books or releases work-space arrays.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// The entries of one spudcan element in the named arrays (positions resolved by spudcan_arrays).
struct SpudcanArrays {
    int iel = 0;             // element number
    int nn = 0;              // its node count (1)
    int first = 0;           // position of its first node in MNPC
    double* M = nullptr;     // material record (MXMAPR words)
    double* relpa = nullptr; // result record (MXELRE words)
    double *F = nullptr, *dF = nullptr, *u = nullptr, *du = nullptr, *up = nullptr, *dup = nullptr,
           *dq = nullptr;                      // 6 each: TFLE TDFLE TULE TDULE TUPLE TDUPLE DQL
    double* eskel = nullptr;                   // (6 nn)^2 local stiffness
    double *trla = nullptr, *lambda = nullptr; // 54 and 3 words
    double *ul = nullptr, *upl = nullptr;      // 6 each
    const double* trot = nullptr;              // 3 x 3 element axes
    const std::int32_t* iecc = nullptr;        // eccentricity number per node (0 none)
    const double* ecc = nullptr;               // eccentricity table (9 per entry)
    const double* trot_all = nullptr;          // TROT from its first entry (nodal systems)
    const std::int32_t *mnpc = nullptr, *mpmnpc = nullptr, *mnt = nullptr; // connectivity, nodal systems
    int status = 0;                                                        // MMFAIL: 0 elastic, 1 plastic
    bool moved = false;                // a freedom of its node is moved by prescribed motion
    bool prescribed[6] = {};           // which freedoms of its node (in the node's own axes when it has them)
    double* reac = nullptr;            // REAC at its node (6 words, global axes); null when not booked
    const double* node_axes = nullptr; // its node's own axes (TROT entry), null in global axes
};

/// Resolves the element's entries (every array must be booked long enough: an internal fault if not).
SpudcanArrays spudcan_arrays(std::int32_t* IW, double* RW, int IEL);

/// A restart of a run without iterations: each spudcan's DQL entries take the forces the return at
/// the end of the stored step carried into the next step's load, from its result record.
void spudcan_carried_forces_at_restart(std::int32_t* IW, double* RW);

/// True when plastic spudcan IEL carries its capacity: its forces (without iterations with those its
/// last return carried into the step's load) on the outer surface it hardens towards, or its plastic
/// rotation at the reference where its surface is the outer one. On the surface: to the rounding of a
/// step cut to it, or (WIDE) to the tolerance of the element's status rule, 1E-4, as a step cut by the
/// first-yield search puts it there.
bool spudcan_at_capacity(std::int32_t* IW, double* RW, int IEL, bool WIDE, int LPU);

/// True when plastic spudcan IEL softens: its surface hardens with the size of its plastic rotation,
/// and its flow now turns that rotation back (as after a reverse yield), so that the surface shrinks
/// as it flows and the footing carries less load as it moves. THETA its plastic rotation, THR the
/// reference rotation at which its surface is the outer one.
bool spudcan_softens(std::int32_t* IW, double* RW, int IEL, double& THETA, double& THR, int LPU);

/// Element routine of the spudcan: dispatches the instruction word to its handler.
///   "**Calculate stiffness**"    A6 ITER, A7 MMFAIL, A8 out 6 x 6 global stiffness
///   "**Recall stiffness**"       A6 ITER, A7 MMFAIL, A8 out 6 x 6 global stiffness
///   "**Full increment**"         A6 ITER, A7 MMFAIL
///   "**Elastic unloading ?**"    A6 out unloading flag (set to 1 only), A8 in the increment factor
///   "**Scale increment**"        A6 MMFAIL, A7 equilibrium iterations of the control input, A8 out fraction
///   "**Update totals**"          A6 ITER, A8 in the increment factor
///   "**Update material status**" A6 inout status (0 elastic, 1 plastic), A7 ITER
/// An unknown word is reported and counted as an error.
void SPUCEL(std::int32_t* IW,       // inout work array
            double* RW,             // inout real view of the work array
            std::string_view INSTR, // in    instruction word (leading characters compared)
            int IEL,                // in    element number, internal
            int& A6,                // inout instruction value (table above)
            int A7,                 // in    instruction value
            double* A8,             // inout matrix or one real (table above)
            double* A9,             // in    not used
            int LPU,                // in    listing unit
            int& IERR);             // inout error counter, decremented on a fault

/// "**Calculate stiffness**": elastic (MMFAIL 0) or elasto-plastic (1) local stiffness kept in ESKEL,
/// returned in global axes (and in the node's own system when it has one).
void SPDC01(const SpudcanArrays& A, int ITER, int MMFAIL, double* EK, int LPU, int& IERR);
/// "**Recall stiffness**": the kept ESKEL in global axes (and the node's own system).
void SPDC02(const SpudcanArrays& A, double* EK, int LPU, int& IERR);
/// "**Full increment**": displacement, plastic displacement and force increments; reactions.
void SPDC03(std::int32_t* IW, double* RW, const SpudcanArrays& A, int ITER, int MMFAIL, int LPU, int& IERR);
/// "**Scale increment**": the fraction DRMIN of the increment at which the elastic spudcan reaches its
/// yield surface (1 when plastic or when the whole increment stays elastic).
void SPDC04(const SpudcanArrays& A, int MMFAIL, int NITER, double& DRMIN, int LPU, int& IERR);
/// "**Update totals**": increments scaled by F and added to the totals.
void SPDC05(const SpudcanArrays& A, int ITER, double F, int LPU, int& IERR);
/// "**Update material status**": an elastic status becomes plastic on the yield surface.
void SPDC07(const SpudcanArrays& A, int& ISTAT, int ITER, int LPU, int& IERR);
/// "**Elastic unloading ?**": IUNLOD := 1 when the plastic multiplier of the increment opposes the
/// direction DELTALAMBDA of loading.
void SPDC08(std::int32_t* IW, double* RW, const SpudcanArrays& A, int& IUNLOD, double DELTALAMBDA, int LPU,
            int& IERR);

} // namespace zerin
