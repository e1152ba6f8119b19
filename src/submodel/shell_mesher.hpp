// The shell mesher of a sub-model: every element of the sub-model's beam-type model becomes a mesh
// of quadrilateral surface polygons (the section outline swept along the element by the surface
// mesher), each polygon a temporary shell element with its own temporary geometry; the vertices on
// the member ends are tied to the model's nodes; coincident vertices are merged; the vertices are
// renumbered for a small profile and the vertex-to-polygon lists are built. All arrays live in the
// sub-program work space under their names (class "STRU"), the counts in its store MSTRU.
//
// Vertices: EXPCOO (x, y, z), MASTEL (element that made it), ETA (0 .. 1 along that element), YZLOC
// (section y, z), VRTXPR (section part code), MTBOUN (333333 when tied). Polygons: MNPCEX with
// MPNPCX (positions, 1-based), RELXCO (ETA of each corner before any merge), MTMPEL (10 words),
// TMPGEO (5 reals per temporary geometry). Parts: MPART (first, last polygon), MPPOLY (first polygon
// of every element). The routines that book or release say so.
#pragma once

#include <cstdint>

namespace zerin {

// ---- generation ----

/// The whole mesher: generation, whole-mesh merge, renumbering and mesh file, vertex-to-polygon
/// lists. Books its arrays. "***        ERROR IN MKSHLL       ***" (with the failing step) and
/// IERR := -1 on a failure.
void MKSHLL(std::int32_t* IW, // inout sub-program work space
            double* RW,       // inout the same, double view
            int LPU,          // in    listing unit
            int& IERR);       // out   -1 on failure

/// Generation, temporary elements and the merge within elements. Books the mesh arrays.
void MKSHL1(std::int32_t* IW, double* RW, int LPU, int& IERR);

/// Capacities of the meshes of NEL elements: vertices NV, polygons NP, corners NC (4 per polygon).
void MSHSIZ(int NEL,                    // in  elements
            int NNP,                    // in  nodes (not read)
            const std::int32_t* MESHPR, // in  5 mesh words per element
            const std::int32_t* MELTYP, // in  element type per element
            const std::int32_t* MELGEO, // in  cross-section per element (0: none)
            const std::int32_t* MGETYP, // in  section type per cross-section
            int NGE,                    // in  cross-sections
            std::int64_t& NV,           // out vertex capacity
            std::int64_t& NP,           // out polygon capacity
            std::int64_t& NC);          // out corner capacity

/// Imperfection data into the section records: kinds 4, 13 and 14 take the type in word 2 and two
/// parameters in words 3-4, the others the type in word 11 and five parameters in words 12-16;
/// word 1 gains 0.1. A group number beyond NIMPG: a line and IERR := -1.
void IMPCRO(int NEL,                    // in    elements
            int NCROPA,                 // in    reals per section record (at least 16)
            double* CRODAT,             // inout section records
            const std::int32_t* MELTYP, // in    element type per element (not read)
            const std::int32_t* MELIMP, // in    imperfection group per element (0 none)
            const std::int32_t* MIMPTY, // in    type per group
            const double* TIMPER,       // in    5 parameters per group
            int NIMPG,                  // in    groups
            int LPU,                    // in    listing unit
            int& IERR);                 // out   -1 on failure

/// The polygons and the per-vertex arrays of the shell mesh.
struct MeshVertices {
    std::int32_t* MNPCEX;
    std::int32_t* MPNPCX;
    double* EXPCOO;
    std::int32_t* MASTEL;
    double* ETA;
    double* YZLOC;
    double* VRTXPR;
};

/// The polygon and vertex arrays of the shell mesh booked in the sub-program work space.
MeshVertices mesh_vertices(std::int32_t* IW, double* RW);

/// The arrays of the element loop: the beam-type model and the mesh being built.
struct MeshLoop {
    // model
    const std::int32_t* MELTYP;
    const std::int32_t* MELLOC;
    const std::int32_t* MNPC;
    const std::int32_t* MPMNPC;
    const std::int32_t* MELECC;
    const double* TCOORD;
    const double* ECCVEC; // 3 per eccentricity
    const double* ZLOC;
    const double* CRODAT;
    int NCROPA;
    std::int32_t* MESHPR; // 5 per element; the surface mesher fills its defaults in
    // mesh (MPNPCX of NC/2 + 1 words: the surface mesher's pointer rule), with its capacities
    MeshVertices V;
    std::int32_t* MPART;
    std::int32_t* MPPOLY;
    int MXVRT; // vertex capacity
    int MXCOR; // corner capacity
};

/// Full-capacity line of the element loop, written by MKSHL1 after "*** ERROR IN MKSHL1 ***".
enum class MeshFull { none, vertices, polygons };

/// The element loop: every element with a surface appends its mesh (a beam shorter than 0.0001
/// none); NODE, NPOLY (next vertex and polygon, from 1) and NPART (from 0) advance. "*** ERROR IN
/// MOVEXP ***" and IERR := -1 when coordinates, axes or the surface mesher fail; FULL then says
/// whether a capacity was the cause.
void MOVEXP(int NEL, int& NODE, int& NPOLY, MeshLoop& M, int& NPART, MeshFull& FULL, int LPU, int& IERR);

// ---- temporary elements and member-end ties ----

/// Temporary elements, their geometries and the tied vertices: books MPGEO, MTMPEL, TMPGEO and
/// MTBOUN and stores NTMPGE, NCEQ, NMMCEQ. "*** ERROR IN MKSHL2 ***" and IERR := -1 on failure.
void MKSHL2(std::int32_t* IW, double* RW, int LPU, int& IERR);

/// MPGEO(g) := first temporary geometry of cross-section g (MPGEO(1) = 1, NGE+1 words).
void MKPGEO(const std::int32_t* MGETYP, int NGE, const double* TCRGEO, int MXGEPR, std::int32_t* MPGEO);

/// What MKSHL3 reads and writes.
struct TieModel {
    int NNP, NPOLY, NMOVNP, MXGEPR, MXELNP, MXTPAR, MXTGEO, NTMPGE, MXVXPR;
    const std::int32_t* MELTYP;
    const std::int32_t* MELGEO;
    const std::int32_t* MGETYP;
    const double* TCRGEO;
    const std::int32_t* MNPC;
    const std::int32_t* MPMNPC;
    const std::int32_t* MNELNP;
    const std::int32_t* MELNP;
    const std::int32_t* MPGEO;
    MeshVertices V;       // in
    std::int32_t* MTMPEL; // out
    double* TMPGEO;       // out
    std::int32_t* MTBOUN; // out
};

/// Element records and geometries of the polygons, the tied vertices and the constraint counts.
/// "*** ERROR IN MKSHL3 ***" (after the failing routine's lines) and IERR := -1 on failure.
void MKSHL3(TieModel& T, int& NCEQ, int& NMMCEQ, int LPU, int& IERR);

/// Largest number of elements at one node and of vertices tied at one node.
constexpr int kMaxNodeElements = 20;
constexpr int kMaxNodeVertices = 10000;

/// The vertices on the element ends at node K, element after element, into LIST (kMaxNodeVertices
/// words); IPOS(1) = 1, IPOS(j+1) - IPOS(j) of them belong to the j-th element (kMaxNodeElements+1
/// words); NLIST := their count. A node missing from an element's list, or a limit exceeded:
/// "*** ERROR IN JNTNOD ***" and IERR := -1.
void JNTNOD(int K, const TieModel& T, std::int32_t* LIST, int& NLIST, std::int32_t* IPOS, int LPU, int& IERR);

/// The vertices of element IEL at its node position IPOS (beams: ETA within 0.99 .. 1.01 of
/// IPOS - 1; plates type 9: of IPOS; type 28: of the side of IPOS), ascending; NFOUND counts them
/// all, LIST takes at most MXLIST.
void ENDVTX(int IEL, int IPOS, int ITYPE, int NMOVNP, const std::int32_t* MASTEL, const double* ETA,
            int& NFOUND, std::int32_t* LIST, int MXLIST);

// ---- renumbering, mesh file, vertex counts ----

/// Profile-reducing renumbering of the vertices (applied when it pays off) and, with IMOVPR, the
/// polygon mesh file "<prefix>.mg" on unit 88. Books and releases NODOPT, TSCRA and MSCRA.
/// "*** ERROR IN FATOPT ***" and IERR := -1 on a failure.
void FATOPT(std::int32_t* IW, double* RW, int LPU, int& IERR);

/// Writes the polygon mesh file on the open unit LUN in form IFORM (only 3 is written): header,
/// parts, coordinates, polygons in reverse order with the first corner negative. A failing write
/// or another form: IERR := -1.
void WRMOVG(int NPART, const std::int32_t* MPART, int NMOVNP, int NPOLY, const double* EXPCOO,
            const std::int32_t* MNPCEX, const std::int32_t* MPNPCX, int IFORM, int LUN, int LPU, int& IERR);

/// Elements at every node (NCOUNT) and the largest count; 0 after an illegal node, or (LPU > 0)
/// when a node has no element. LPU < 0: nodes without elements are allowed, messages on -LPU.
int GTMXNP(const std::int32_t* MNPC, const std::int32_t* MPMNPC, int NEL, int NNOD, std::int32_t* NCOUNT,
           int LPU);

} // namespace zerin
