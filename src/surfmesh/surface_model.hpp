// The caller's surface-model arrays as the body generators append to them: numbered nodes with
// coordinates, owner, parameter along the member, section coordinates and value rows, and panels
// as runs of node numbers with a position array. The capacities come from the caller; every
// append is checked against them first, so a generator fails with its own error line instead of
// writing past the caller's arrays.
//
// Layout (all 1-based, items of the array's type): node k has XYZ(3k-2..3k), OWNER(k), ETA(k),
// YZ(2k-1..2k) and VAL((k-1)*NROW+1 .. k*NROW), whose first word is the node tag. Panel q has its
// nodes at MNPC(MPNPC(q) .. MPNPC(q+1)-1); MPNPC(NPAN) is always the next free position.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace zerin::surf {

/// Pointers to the caller's surface model with its counters and capacities.
struct SurfaceModel {
    int& NODE;           // next node number
    int& NPAN;           // next panel number
    std::int32_t* MNPC;  // panel node list, MXPNL items
    std::int32_t* MPNPC; // panel pointers, MXPNL/2 + 1 items (every panel has two nodes or more)
    double* XYZ;         // node coordinates, 3 per node
    std::int32_t* OWNER; // owner element per node
    double* ETA;         // node parameter per node
    double* YZ;          // section coordinates, 2 per node
    double* VAL;         // node value rows, NROW per node
    int NROW;            // reals per node in VAL (the tag is written only when >= 1)
    int MXNOD;           // node capacity
    int MXPNL;           // capacity of the panel node list

    /// True when N more nodes fit.
    bool nodes_fit(int N) const;
    /// True when NP more panels of NN nodes each fit in the panel node list and pointers.
    bool panels_fit(int NP, int NN) const;
    /// Makes the next node at the global point P with its owner, parameter and section point; returns
    /// its number. The caller has checked the room.
    int add_node(int IEL, double T, double Y, double Z, const double* P);
    /// Appends one panel on the nodes given; the caller has checked the room.
    void add_panel(std::initializer_list<int> NODES);
    /// Node tag (first value row) of node K; written only when there is a value row.
    void set_tag(int K, double TAG);
    double tag(int K) const;

    /// Room for the next node of a ring generator: its COUNT-th node (counted here) within the
    /// generator's own LIMIT ("Max Nodes Exceeded" line) and within the caller's capacity. False,
    /// with HEADER and the reason written, when there is none.
    bool ring_node_room(int& COUNT, int LIMIT, std::string_view HEADER, int LPU) const;
    /// Room for the next node of a station variant, whose tag packs (A, B, C): the COUNT-th node
    /// (counted here) within LIMIT (trace "Max Nodes Exceeded"), a tag that unpacks to the same
    /// numbers, and the caller's capacity. False, with the lines written, when there is none.
    bool station_node_room(int& COUNT, int LIMIT, int A, int B, int C, std::string_view HEADER, int LPU,
                           double& TAG) const;
    /// Node at angle PHI on a ring of radius R about the centre C (section point (R cos PHI,
    /// R sin PHI)); returns its number. The caller has checked the room.
    int add_ring_node(int IEL, double T, double R, double PHI, const double* C, const double* AXES);
    /// Quadrilaterals between NR rings of NC nodes numbered on from FIRST, ring after ring, node
    /// NC + 1 being node 1: (i j, i j+1, i+1 j+1, i+1 j), or with NEXT_FIRST (i j+1, i+1 j+1,
    /// i+1 j, i j). False, with HEADER and the reason written, when they do not fit.
    bool add_ring_panels(int FIRST, int NR, int NC, bool NEXT_FIRST, std::string_view HEADER, int LPU);
};

/// One element's body as the body generators mesh it: what they read of the element, the caller's
/// surface model they append to, and the listing unit. The dispatcher fills it once per element by
/// name (designated initialisers), so every generator takes the same two arguments, this and its
/// error flag, and none can receive its arguments in a different order than its siblings.
struct ElementSurface {
    int IEL = 0;                    // element number, owner of the nodes
    const double* ECOORD = nullptr; // end 1 then end 2 (members), the element's nodes (shells), the
                                    // body's reference point first (sphere, disc, ice)
    const double* CROPAR = nullptr; // section record, word 1 = body kind code
    const double* TRANS = nullptr;  // axes the section points are placed with, 3 x 3 (rows = local
                                    // axes): the element axes; the soil disc's and spudcan's own
                                    // axes from their section record
    std::int32_t* MESHPR = nullptr; // mesh densities, 5 words (the plate faces and the composite
                                    // write counts back)
    SurfaceModel model;             // the caller's surface model
    int LPU = 0;                    // listing unit
};

/// Relative position of station I of N: section-record words 21 .. 20 + N when word 22 exceeds
/// 0.001 (single precision), otherwise uniform from 0 to 1 (a single station at 0).
double station(const double* SEC, int I, int N);

/// The generator's error line HEADER, then the line naming the capacity that is full (nodes when
/// NODES, else the panel node list).
void report_full(int LPU, std::string_view HEADER, bool NODES, int CAP);

/// HEADER, then "Max Nodes Exceeded, MXNODE & actual:" with a generator's own node limit and the
/// count it reached.
void report_max_nodes(int LPU, std::string_view HEADER, int LIMIT, int COUNT);

/// P := C + T'(0, Y, Z): a section point of a ring with centre C, T the element axes (rows =
/// local axes in global coordinates, 3 x 3 by columns).
void place_section_point(const double* C, const double* T, double Y, double Z, double* P);

/// Moves the ring centre C at relative position T along the member E(1..6) by the member's
/// imperfection (shape, direction, amplitude in section-record words IW, IW+1, IW+2) when the body
/// kind code SEC(1) turns the imperfect-member option on. False when the offset routine fails (it
/// has written its lines).
bool shift_centre(const double* E, double T, const double* SEC, int IW, const double* AXES, int LPU,
                  double* C);

/// Distance between the member ends E(1..3) and E(4..6).
double member_length(const double* E);

/// Nearest integer of a stored real (Fortran NINT); 0 for a value beyond the integer range or NaN.
int nint(double X);

/// 2 pi to six digits: a ring of m panels steps its angle by 6.28318/m.
inline constexpr double kTwoPi = 6.28318;

/// The single-precision value of a constant, carried in double precision.
constexpr double sp(float X) {
    return static_cast<double>(X);
}

} // namespace zerin::surf
