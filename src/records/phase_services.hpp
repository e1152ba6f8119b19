// Routines of later subsystems that the model phase calls: the node renumbering of the equation
// solver and the support-node and channel services of the printing and result storage. The driver's
// table names the program's routines (driver/program_services.hpp); tests may pass fakes. An entry
// nobody filled is an internal fault when called.
#pragma once

#include <cstdint>

#include "input/record_cursor.hpp"
#include "model/renumber_arrays.hpp"

namespace zerin {

struct ModelPhase;

/// The connectivity as it was before joint and shell expansion, which the renumbering maps too.
struct InputConnectivity {
    int NEL0 = 0;                     // elements of the copies
    std::int32_t* MNPC_0 = nullptr;   // element nodes
    std::int32_t* MPMNPC_0 = nullptr; // element pointers (NEL0 + 1 words)
    std::int32_t* MNELNP_0 = nullptr; // elements per node
    std::int32_t* MELNP_0 = nullptr;  // elements of each node, MXELNP words per node
};

/// The model arrays a fatigue joint is described from (the connectivity as the fatigue records see it).
struct FatigueModel {
    int NNP = 0, NEL = 0, NGE = 0, MXELNP = 0, MXGEPR = 0, MXMAPR = 0;
    int NGAPS = 0; // entries of the user-gap table MJNGAP
    const std::int32_t *MELEX = nullptr, *MNPEX = nullptr, *MNPC = nullptr, *MPMNPC = nullptr,
                       *MELNP = nullptr;
    const std::int32_t *MELTYP = nullptr, *MELECC = nullptr, *MELGEO = nullptr, *MGETYP = nullptr;
    const std::int32_t *MELMAT = nullptr, *MELLOC = nullptr, *MJNGAP = nullptr;
    const double *TCOORD = nullptr, *ECC = nullptr, *TCRGEO = nullptr, *TMAPA = nullptr, *ZLOC = nullptr;
};

/// The tables of the fatigue joints (in the joint work space) and the working element counts.
struct FatigueTables {
    int NJ = 0;                     // joints
    int NCONNECT = 0;               // connections (braces over all joints)
    std::int32_t* MJNTDA = nullptr; // joint table, 5 columns of NJ words
    std::int32_t* MJCD = nullptr;   // connection records
    std::int32_t* MPMJCD = nullptr; // their positions
    std::int32_t* MPTJPD = nullptr; // positions of the joint property records
    double* TJPD = nullptr;         // joint property records
    std::int32_t* MSCRA = nullptr;  // working copy of the elements per node
};

/// One step of the description of fatigue joint I (1-based): topology, coordinates with the
/// distance factor FACTOR, maps after dropped braces, final records. DROPPED (coordinates only) :=
/// braces that did not qualify.
using FatigueJointStep = void (*)(int I, FatigueTables& T, const FatigueModel& M, float FACTOR, int& DROPPED,
                                  int LPU, int& IERR);

struct ModelPhaseServices {
    /// Profile-reducing renumbering of the nodes; MOPTNP the new number of each node (identity when
    /// not applied); the node arrays and node references follow, the input copies of PRE too.
    void (*OPTNOD)(const RenumberCounts& N, const RenumberArrays& A, int* MSCRA, int& LMSCRA, double* TSCRA,
                   int& LTSCRA, int* MOPTNP, int LPU, int& IERR, const InputConnectivity* PRE) = nullptr;
    /// LIST(i) := NEWNUM(LIST(i)), i = 1..N, entries below 1 left alone.
    void (*RENNOD)(int NNOD, int N, int* LIST, const int* NEWNUM, int LPU, int& IERR) = nullptr;
    /// Permutes the 1-word-per-node array IA and maps the entries above 0 of LIST(1..N).
    void (*RENARR)(int NNOD, const int* NEWNUM, int* IWORK, int* IA, int* LIST, int N, int LPU,
                   int IDUM) = nullptr;
    /// Maps the first two words of N rows of NW words.
    void (*RENCON)(int N, int NW, int* TABLE, const int* NEWNUM, int IDUM1, int IDUM2) = nullptr;
    /// Support nodes (a code 1, 2 or 5): NPREAC; MODE 0 their mean position into X, Y, Z (set to 0.0
    /// by the caller), MODE 1 the table of (node, position about the mean), 4 reals per node.
    void (*Reac_Nodes)(int NNP, const std::int32_t* NBOUN, int& NPREAC, double* REACNP, const double* TCOORD,
                       int MODE, double& X, double& Y, double& Z) = nullptr;
    /// Start channel of each element result group from the six group sizes; IERR := -1 when the
    /// channels do not add up to NTOTAL.
    void (*Mk_MpEres)(std::int32_t* MPERES, int NGROUP, const std::int32_t* NSIZE, int NTOTAL, int LPU,
                      int& IERR) = nullptr;
    /// Element channel numbers within their groups and the channel names (40 words each).
    void (*Mk_ICERES)(std::int32_t* MELRES, int NTOTAL, std::int32_t* ICERES, const std::int32_t* MPERES,
                      int NGROUP, int LPU, int& IERR) = nullptr;
    /// Nodal channel numbers and names of the N nodal channels.
    void (*Mk_ICNRES)(std::int32_t* MNPRES, int N, std::int32_t* ICNRES, int LPU, int& IERR) = nullptr;
    /// The first N integration-point result names into ICIRES (40 words each).
    void (*Mk_ICIRES)(int N, std::int32_t* ICIRES, int LPU, int& IERR) = nullptr;
    /// Appends the channels of a multi-force DYNRES_E record (type 12), the cursor standing on it.
    /// NBOOKED channels and NWMDYNR words of MDYNR are booked: an append beyond them is an error.
    void (*DynRes_Mult02)(RecordCursor& R, std::int32_t* MDYNR, std::int32_t* MPDYNR, int& COUNT, int NBOOKED,
                          int NWMDYNR, const std::int32_t* MELEX, int NEL, int LPU, int& IERR) = nullptr;
    /// Writes the 80-character label of each of the COUNT channels into ICDYNR (80 words each).
    void (*DynRes_Labels)(int COUNT, const std::int32_t* MPDYNR, const std::int32_t* MDYNR,
                          std::int32_t* ICDYNR, int LPU, int& IERR) = nullptr;
    /// Sizes of the joint connection data of NJ joints: connections, words of MJCD and of TJPD.
    void (*JNT_Size)(int NJ, int NNP, const std::int32_t* MNELNP, const std::int32_t* MJNTDA, int& NCONN,
                     int& NWMJCD, int& NWTJPD, int& LTJCR, int LPU, int& IERR) = nullptr;
    /// Fills the pointer maps and the connection entries of the joint tables.
    void (*JNT_MkMPs)(int NJ, int NNP, const std::int32_t* MNELNP, const std::int32_t* MJNTDA, int NCONN,
                      int NWMJCD, int NWTJPD, std::int32_t* MJCD, std::int32_t* MPMJCD, std::int32_t* MPTJPD,
                      double* TJPD, int LPU, int& IERR) = nullptr;
    /// Expands the CHJOINT joints of the model phase into joint elements (after the connection tables
    /// are booked and their maps made).
    void (*JNTEXP)(ModelPhase& M) = nullptr;
    /// Completes the brace groups of the SHELL joints, their element lists and their elements.
    void (*UPKEY2)(ModelPhase& M) = nullptr;
    /// Geometry, connectivity, eccentricities and tube data of the SHELL joints.
    void (*EXPADA)(ModelPhase& M) = nullptr;
    /// Grouted joints: capacities, spring materials and the final material count NMA.
    void (*Jnt_Grout00)(ModelPhase& M) = nullptr;
    /// Piles from the PILE records: beams, soil springs, their materials and groups; the input
    /// counts of the phase raised by what was generated.
    void (*PILEMAN)(ModelPhase& M) = nullptr;
    /// The pile index of every node of the piles.
    void (*Pile_Nodes)(ModelPhase& M) = nullptr;
    /// The SUBSHELL and VRK_LOAD records into MELSUB, TELSUB and VRKLOA.
    void (*PROVRK)(ModelPhase& M) = nullptr;
    /// The mesh records into MESHPR.
    void (*VRKPAR)(ModelPhase& M) = nullptr;
    /// The set-up of every shell sub-model, gathered into RWL and RWL2.
    void (*VRK000)(ModelPhase& M) = nullptr;
    /// Chord and braces of fatigue joint I.
    FatigueJointStep ProFat_02 = nullptr;
    /// Topology of the joint.
    FatigueJointStep CSHTOP = nullptr;
    /// Can and brace coordinates with the distance factor; reports the dropped braces.
    FatigueJointStep ProFat_CooShe = nullptr;
    /// Coordinates of the standard joint routine with the distance factor.
    FatigueJointStep COOSHE = nullptr;
    /// Rebuilds the maps of the joints from I on after braces were dropped.
    FatigueJointStep JNT_MkMps02 = nullptr;
    /// The final records of the joint.
    FatigueJointStep ProFat_04 = nullptr;
    /// Ties the weld lines to their shells and marks the hot-spot elements (work-space arrays).
    void (*MOD_4010)(std::int32_t* IW, double* RW, int LPU, int& IERR) = nullptr;
    /// Edge-line tables of the model and the weld-line neighbours (after MOD_4010).
    void (*MOD_4030)(std::int32_t* IW, double* RW, int LPU, int& IERR) = nullptr;
    /// History words of a quadrilateral shell of material kind KIND (-1: no history form).
    int (*EHSIZE)(int KIND) = nullptr;
    /// History words of a triangular shell of material kind KIND and section form ISECT (-1: none).
    int (*EHSECT)(int KIND, int ISECT) = nullptr;
    /// History words of an integrated beam from its three integration words (-1: none).
    int (*EHIPSZ)(const std::int32_t* MELINT3, int ISECTY, int KIND, int MODE) = nullptr;
    /// Outer dimension of a section from its surface-geometry record and surface type.
    double (*GEODIM)(const double* DIM, int ITYPE) = nullptr;
};

} // namespace zerin
