// Prescribed displacements, velocities and accelerations: the node, soil and SESAM boundary records
// of every load case packed into one table of entries (MPMPPD, MPPRDI, PREDIS) with the prescribed
// degrees of freedom marked by boundary code 2, and the time histories of the velocity and
// acceleration cases integrated into displacement histories.
//
// An entry in PREDIS is: the internal node, the nine-digit code d1..d9 (d1..d6 = 1 for each
// prescribed degree of freedom, d7 the kind 1 displacement, 2 velocity, 3 acceleration, d8 = d9 = 0),
// then one value per prescribed degree of freedom in ascending order.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// Largest number of soil nodes one soil record may select.
constexpr int kMaxSoilNodes = 9999;

/// Reads the NODEDISP, NODEVELO, NODEACC, SOILDISP, SOILACC and BNDISPL records of every load case
/// into the entry table, MSCRA(L) := the kind of motion of case L (0 none), then sets code 2 in
/// NBOUN for every prescribed degree of freedom. IERR := -1 at the first fault (entries stored
/// before stay; the codes are then not set). Nothing is written when NLDCS < 1.
void PROPDI(const RecordStore& S,            // in    record store
            int NLDCS,                       // in    load cases
            Ref1<const std::int32_t> MNPEX,  // in    external node numbers
            int NNP,                         // in    nodes
            Ref1<std::int32_t> NBOUN,        // inout 6 boundary codes per node
            Ref1<std::int32_t> MPMPPD,       // out   NLDCS + 1 first entries per case
            Ref1<std::int32_t> MPPRDI,       // out   first word in PREDIS per entry, one more at the end
            std::int64_t MXPRDI,             // in    room of MPPRDI
            Ref1<double> PREDIS,             // out   entries
            std::int64_t MXPRED,             // in    room of PREDIS
            Ref1<const std::int32_t> MSOILN, // in   soil-node mark per node (nullptr: no soil nodes)
            Ref1<const double> TCOORD,       // in    3 coordinates per node
            double Z_Mud,                    // in    mud-line level
            Ref1<std::int32_t> MSCRA,        // out   kind of motion per load case
            int LPU,                         // in    listing unit
            int& IERR);                      // inout error flag
/// Decodes the dof code ICODE with the record values NEXT (the up to six values after the code):
/// FLAGS(1..6) := 1 for each named degree of freedom, COUNT := values taken, VALUES := their values
/// in ascending degree-of-freedom order. COUNT := -1 for a digit above 6, a degree of freedom named
/// twice or a code of more than six digits.
void PDIDOF(int ICODE,          // in    dof code
            const double* NEXT, // in    the six values after the code (0 beyond the record)
            int* FLAGS,         // out   9 digit flags (7..9 left 0)
            int& COUNT,         // out   values taken, -1 illegal code
            double* VALUES);    // out   6 values
/// Selects the soil nodes of a soil record: type 1 those with B <= z - Z_Mud <= A, type 2 those
/// whose mark equals the nearest integer of A; in ascending node order. COUNT is the number
/// selected; at most ROOM of them are written into NODES.
void PDISOI(int NNP,                         // in    nodes
            Ref1<const std::int32_t> MSOILN, // in    soil-node mark per node
            Ref1<const double> TCOORD,       // in    3 coordinates per node
            double Z_Mud,                    // in    mud-line level
            int ITYPE,                       // in    selection type 1 or 2
            double A,                        // in    value 3 of the record
            double B,                        // in    value 4 of the record (type 1)
            int& COUNT,                      // out   nodes selected
            std::int32_t* NODES,             // out   selected nodes (at most ROOM)
            int ROOM);                       // in    room of NODES
/// Takes the values of a BNDISPL record: for each degree of freedom k whose code in IBOUN is 2,
/// flag k and value V7(k) (value 6 + k of the record).
void PDIBND(const std::int32_t* IBOUN, // in    6 boundary codes of the node
            const double* V7,          // in    values 7..12 of the record
            int* FLAGS,                // out   9 digit flags
            int& COUNT,                // out   values taken
            double* VALUES);           // out   6 values
/// Sets NBOUN(k, node) := 2 for every prescribed degree of freedom of every stored entry.
void PDiBOU(Ref1<const std::int32_t> MPMPPD, Ref1<const std::int32_t> MPPRDI, Ref1<const double> PREDIS,
            int NLDCS, int NNP, Ref1<std::int32_t> NBOUN, int LPU, int& IERR);

/// MSCRA(L) := the kind of motion of load case L (0 none, else the kind digit d7 of its entries,
/// which PROPDI made one kind per case): what PROPDI left in MSCRA, found again from the stored
/// entries (a restart has them, not MSCRA). A case whose soil records select no node has no entry
/// and gets 0: it moves nothing.
void PDIKND(Ref1<const std::int32_t> MPMPPD, // in    NLDCS + 1 first entries per case
            Ref1<const std::int32_t> MPPRDI, // in    first word in PREDIS per entry
            Ref1<const double> PREDIS,       // in    entries
            int NLDCS,                       // in    load cases
            Ref1<std::int32_t> MSCRA);       // out   kind of motion per load case
/// On a restart, after the control records have set the LOADHIST pairs again: the pairs of the
/// velocity and acceleration combinations, which name their source histories, are pointed at the
/// displacement histories the stored run converted them to (PDIHST on the recalled histories, which
/// finds each conversion there). Without this a prescribed velocity stops at the restart: the
/// difference of a constant velocity history is zero. M.IERR := -1 at a fault.
void restart_prescribed_histories(ModelPhase& M);

/// Refuses a velocity or an acceleration prescribed in a run of load levels (it has no time to be
/// integrated over), and a combination whose history is integrated for such a motion while it also
/// applies loads (the loads would follow the integrated motion). Each refusal names both records.
void Chk_MotionUse(const RecordStore& S,            // in    record store
                   Ref1<const std::int32_t> LOAHST, // in    2 words per pair: combination, history row
                   int NLOHST,                      // in    pairs
                   Ref1<const std::int32_t> MCOMB,  // in    4 words per combination: its load cases
                   int NLDCS,                       // in    load cases
                   Ref1<const std::int32_t> MSCRA,  // in    per load case: kind of motion (0 none)
                   int NEWLTY,                      // in    1 a run of time records
                   int LPU,                         // in    listing unit
                   int& IERR);                      // inout -1 after a refusal

/// Turns the histories of the velocity and acceleration load combinations into displacement
/// histories in free rows of TIMHST (external number: minus the source's), one conversion per
/// source history, and points the LOADHIST pairs at them. The kind of a pair is the motion kind of
/// the load cases of its combination (MCOMB). NTHIST := rows in use. IERR := -1 at a fault.
void PDIHST(Ref1<std::int32_t> LOAHST,      // inout 2 words per pair: combination, history row
            int NLOHST,                     // in    pairs
            Ref1<const std::int32_t> MCOMB, // in    4 words per combination: its load cases
            Ref1<double> TIMHST,            // inout MXTHST reals per history
            int MXTHST,                     // in    reals per history
            Ref1<std::int32_t> MEXHST,      // inout external history numbers, 0 for a free row
            int& NTHIST,                    // inout rows: room on entry, in use on return
            Ref1<const std::int32_t> MSCRA, // in    kind of motion per load case
            int LPU, int& IERR);
/// Velocity history SRC into the displacement history TGT (same time points); false when SRC is
/// not a table of points.
bool PDIVEL(const double* SRC, double* TGT);
/// Acceleration history SRC into the displacement history TGT: a history of type 7 that holds the
/// same points and is integrated twice from rest when evaluated; false when SRC is not a table.
bool PDIACC(const double* SRC, double* TGT);
/// Trapezoidal integration of M (time, velocity) pairs into (time, displacement), D(1) = 0.
void TRPINT(const double* SRC, double* TGT, int M);

/// This family's part of the model phase's routine table.
std::vector<InpproService> prescribed_motion_routines();

} // namespace zerin
