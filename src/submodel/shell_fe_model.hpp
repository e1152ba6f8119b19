// The shell FE model of a sub-model: the transfer of the meshed sub-model into the shell model work
// array (support points, TRANS0, TRANSI, VRKLOA), the construction of nodes, shells, line springs,
// sections and materials under the main model's array names, the coupling of the tied shell edge
// to the support points by link beams or rigid-link data, the optional cut-off of a region of
// shell elements and the optional export of the model as a ZEF structure file (which ends the run).
//
// Shell FE model numbering: the mesh vertices in order, then the support points; the shell and
// line-spring elements in polygon order (triangles: 2p-1, 2p), then the link beams. Boundary codes:
// 4 prescribed (support points), 3 tied to a support point, 0 free.
#pragma once

#include <cstdint>

namespace zerin {

// ---- transfer and construction ----

/// Transfer driver: support points, FAT2SH, then TRANS0, TRANSI and VRKLOA into the shell model
/// work array of NWL words (unchanged: the set-up compacts the block later). Books and
/// releases in both work arrays. "***        ERROR IN MKSHL4       ***" and IERR := -1 on failure.
void MKSHL4(std::int32_t* IW,  // inout sub-program work space
            double* RW,        // inout the same, double view
            std::int32_t* IWL, // out   shell model work array
            double* RWL,       // out   the same, double view
            int& NWL,          // inout its size in words
            int LPU,           // in    listing unit
            int& IERR);        // out   -1 on failure

/// The support points: the nodes (with their eccentricity offsets) of every element of a type that
/// has end nodes (9, 15, 24, 25, 28, 49, 491, >= 1009), element after element, into SUPPTS (3 reals
/// each, capacity MXSUP points). "*** ERROR IN SUPNOD ***" and IERR := -1 on a failure.
void SUPNOD(int NEL,                    // in  elements of the input model
            const std::int32_t* MNPC,   // in  connectivity
            const std::int32_t* MPMNPC, // in  its NEL+1 positions
            const std::int32_t* MELTYP, // in  element types
            const double* TCOORD,       // in  node coordinates, 3 per node
            const std::int32_t* MELECC, // in  eccentricity number per element node
            const double* ECC,          // in  eccentricity records, 9 reals each
            int MXSUP,                  // in  capacity of SUPPTS in points
            int& NSUP,                  // out number of points
            double* SUPPTS,             // out 3 per point
            int LPU,                    // in  listing unit
            int& IERR);                 // out -1 on failure

/// Copies the array NAME of IWFROM into IWTO (MODE "Diff": a target of another length is released
/// and booked anew, one of equal length overwritten in place). "*** ERROR IN ARCOPY ***", IERR - 1.
void ARCOPY(std::int32_t* IWFROM, // in    source work array
            double* RWFROM,       // in    the same, double view
            std::int32_t* IWTO,   // inout target work array
            double* RWTO,         // inout the same, double view
            const char* NAME,     // in    array name (a literal)
            const char* MODE,     // in    "Diff"
            int LPU,              // in    listing unit
            int& IERR);           // inout error counter

/// The surface mesh and input model that FAT2SH turns into the shell FE model (sub-program work
/// space views; NPOLY and NMOVNP become the element and node counts of the shell FE model).
struct MeshToShell {
    const std::int32_t* MNPCEX; // polygon corners
    const std::int32_t* MPNPCX; // NPOLY+1 positions
    const double* EXPCOO;       // vertex coordinates, 3 each
    const std::int32_t* MTMPEL; // MXTPAR words per polygon: type, master element, temporary geometry
    int MXTPAR;
    const double* TMPGEO; // MXTGEO reals per temporary geometry (word 1 thickness)
    int MXTGEO;
    int NPOLY;                  // inout
    int NMOVNP;                 // inout
    const std::int32_t* MELMAT; // material per input element
    int NELIN;                  // elements of the input model
    std::int32_t* MSTRU;        // the sub-program's store
    int NMA;                    // materials of the input model
    const double* TMAPA;        // their parameters, MXMAPR of the sub-program's store each
    const std::int32_t* MATYP;  // their types
    const std::int32_t* MTBOUN; // six-digit boundary code per vertex
    const double* ETA;          // axial position per vertex
    const double* YZLOC;        // section y, z per vertex
    int NSUP;                   // support points
    const double* SUPPTS;       // 3 per support point
    const double* X_INI;        // 3 per support point
    const double* TCRGEO;       // first section record of the input model
};

/// Builds the shell FE model in IWL/RWL (size NWL on entry, words in use on return); with IOPZEF
/// >= 1 it exports it and ends the run (RunAbort). "***        ERROR IN FAT2SH       ***" and
/// IERR := -1 on failure; the shell model work array keeps what was built.
void FAT2SH(std::int32_t* IWL, double* RWL, int& NWL, MeshToShell& M, int LPU, int& IERR);

/// The standard values of a new shell FE model store. "*** ERROR IN INISHL ***", IERR - 1.
void INISHL(std::int32_t* MSTRU, int LPU, int& IERR);

/// B(1..M) := the distinct values of A(1..N), equal within one part in 100,000, in order of use.
void DSTVAL(const double* A, int N, double* B, int& M);

/// Splits the four-node elements (type 24 or 9) of NQ elements into triangles (A, B, C), (C, D, A);
/// the others are copied. PARENT(k) := source element, MELEX(k) := k; split sources get type 25.
void Q42TRI(int NQ,                   // in    input elements
            int& NOUT,                // out   output elements
            std::int32_t* MELTYP,     // inout type per input element
            std::int32_t* PARENT,     // out   source element per output element
            const std::int32_t* CONN, // in    input connectivity
            const std::int32_t* PTR,  // in    its NQ+1 positions
            std::int32_t* MNPC,       // out   output connectivity
            std::int32_t* MPMNPC,     // out   its NOUT+1 positions
            std::int32_t* MELEX,      // out   running number per output element
            int& IERR);               // inout (nothing fails)

/// Line-spring material (type 11, appended as NMA+1) and one section (type 12) per element of type
/// 241, from the words of the input model's first section record TIN.
void LSPSET(const double* TIN, const std::int32_t* MELTYP, std::int32_t* MELMAT, std::int32_t* MELGEO,
            int NEL, double* TCRGEO, std::int32_t* MGETYP, int MXGEPR, int& NGE, double* TMAPA,
            std::int32_t* MATYP, int MXMAPR, int& NMA);

// ---- coupling of the shell edge to the support points ----

/// CEQDAT of every tied mesh node: (its nearest support point, y, z). "*** ERROR IN CEQVRK ***"
/// and IERR := -1 when a point is missing or is not prescribed.
void CEQVRK(int NNP, int NSUP, const std::int32_t* NBOUN, const double* TCOORD, const double* SUPPTS,
            double* CEQDAT, const double* TCOLOC, int LPU, int& IERR);

/// Node number of the support point nearest to node J (the earlier one on equal distances);
/// 0 with more than 100 points ("*** ERROR IN GTMNOD ***" on the screen).
int GTMNOD(int J, const double* TCOORD, int NNP, int NSUP, const double* SUPPTS);

/// Link beams from the support point to every tied node farther than TOL from the axis (their
/// codes become 0), into the reserved slots after NEL - NLK; NEL := elements made, NCEQ := 6 per
/// node still tied. A beam beyond the slots: "*** ERROR IN CEQ2BEAM ***", IERR := -1.
void CEQ2BEAM(int& NEL, int NLK, const double* CEQDAT, std::int32_t* NBOUN, std::int32_t* MNPC,
              std::int32_t* MPMNPC, std::int32_t* MELTYP, std::int32_t* MELMAT, std::int32_t* MELEX,
              std::int32_t* MELGEO, int& NCEQ, int NNP, double TOL, int NGELNK, int NMALNK, int& NLINK,
              int ITYPE, int LPU, int& IERR);

/// The edge elements (any node tied or carrying a link beam; never type 16) into MELEDG, their
/// node slots (support position in MEXSUP, y, z) into TEDG, 12 per edge element; MEXSUP := the
/// prescribed nodes. "*** ERROR IN edge_key1 ***", IERR := -1 on a mismatch.
void edge_key1(int NNP, int NEL, const double* CEQDAT, const std::int32_t* NBOUN, const std::int32_t* MNPC,
               const std::int32_t* MPMNPC, const std::int32_t* MELTYP, const std::int32_t* MNELNP,
               const std::int32_t* MELNP, int MXELNP, int NSUP, std::int32_t* MEXSUP, int& NELEDG,
               std::int32_t* MELEDG, double* TEDG, int LPU, int& IERR);

// ---- cut-off ----

/// The arrays of the shell FE model that the cut-off compacts.
struct CutModel {
    int NEL, NNP, MXELNP;
    std::int32_t *MELGEO, *MNPC, *MPMNPC, *MNPEX, *MELNP, *MNELNP, *MELEX, *MELTYP, *MELMAT, *MELLOC, *MELECC,
        *NBOUN;
    double* TCOORD;
};

/// Marks the elements whose centre lies in REGION (kind -5) and removes them with SKPCHG; nothing
/// marked changes nothing; every element marked is refused. "*** ERROR IN LIMMOD ***", IERR - 1.
void LIMMOD(CutModel& C, const double* REGION, std::int32_t* MSKPEL, int LPU, int& IERR);

/// Removes the marked elements and the nodes left without one; positions are compacted, external
/// numbers kept. "*** ERROR IN SKPCHG ***", IERR - 1 on a node left unresolved or bad lists.
void SKPCHG(CutModel& C, const std::int32_t* MSKPEL, int LPU, int& IERR);

} // namespace zerin
