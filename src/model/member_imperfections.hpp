// Member imperfection shapes: the bow of a straight run of beams as offset, rotation and axial
// shift at a relative position along the member.
//
// Shape types: 0 half sine, 1 half sine minus full sine, 2 half sine plus full sine (amplitude A
// relative to the member length), 10 circular arc over the chord, 11 circular arc of length-true
// division (A the radius, at least 0.501 L).
#pragma once

#include <cstdint>

namespace zerin {

/// Offset W, rotation TH and axial shift AX of shape TYPE at relative position XI of a member of
/// length L. An unknown type gives zeros, a message and IERR := -1.
void IMPCO2(int TYPE,                          // in  shape type
            double A,                          // in  amplitude (relative) or radius
            double L,                          // in  member length
            double XI,                         // in relative position, 0..1
            double& W, double& TH, double& AX, // out offset, rotation, axial shift
            int LPU,                           // in  print unit
            int& IERR);                        // out -1 on an unknown type
/// The shape turned by the direction angle ANG (degrees) in the member's cross-section plane:
/// OFF(1..3) the offset in member axes, RY and RZ the rotations. An unknown type gives zeros.
void IMPCO1(int TYPE,                // in  shape type
            double ANG,              // in  direction angle, degrees
            double A,                // in  amplitude (relative) or radius
            double L,                // in  member length
            double XI,               // in  relative position, 0..1
            double* OFF,             // out offset (3) in member axes
            double& RY, double& RZ); // out rotations about local y and z
/// Sagitta of shape TYPE over the piece from X1 to X2 along a member of length REC(1), divided
/// by the piece length LE; "*** ERROR IN IMPAMP ***" and IERR := -1 when the shape fails.
double IMPAMP(int TYPE, double A, const double* REC, double X1, double X2, double LE, int LPU, int& IERR);

/// The model arrays a member chain is followed through.
struct ChainModel {
    int NW;                     // slots per node of NODEL (MXELNP)
    const std::int32_t* MNPC;   // node lists
    const std::int32_t* MPMNPC; // positions in MNPC
    const std::int32_t* MELTYP; // element types
    const std::int32_t* MELECC; // internal eccentricity per element node
    const double* COORD;        // node coordinates, 3 per node
    const double* ECC;          // eccentricity records, NWECC reals each
    int NWECC;                  // reals per eccentricity record
    const std::int32_t* NCONN;  // elements per node
    const std::int32_t* NODEL;  // NW element numbers per node
};

/// A member chain as GTEBUC finds it.
struct MemberChain {
    std::int32_t* LIST1; // NMAX elements beyond the first end
    std::int32_t* LIST2; // NMAX elements beyond the second end
    int& N1;             // count of LIST1
    int& N2;             // count of LIST2
    int NMAX;            // capacity of each list
    int& END1;           // first end node of the member
    int& END2;           // second end node of the member
    double& DIST;        // distance between the end nodes
};

/// Member chain of beam IEL: the run of type-15 elements through IEL whose inner nodes join exactly
/// two elements and whose neighbours pass the straightness test (0.998). LIST1/LIST2 receive the
/// elements beyond IEL's first/second node, END1/END2 the member's end nodes, DIST their distance.
/// An element of another type gives empty lists, END1 = END2 = 0 and DIST = 0.
void GTEBUC(int IEL,              // in  element, 1-based
            const ChainModel& M,  // in  the model arrays
            const MemberChain& C, // out the chain: lists, counts, end nodes, distance
            int LPU,              // in  print unit
            int& IERR);           // inout decremented by the straightness test's faults
/// GTEBUC on the model arrays (nine reals per eccentricity), as the structure readers call it.
void MEMCHN(int IEL, int MXELNP, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
            const std::int32_t* MELTYP, const std::int32_t* MELECC, const double* TCOORD, const double* ECC,
            const std::int32_t* MNELNP, const std::int32_t* MELNP, std::int32_t* LIST1, std::int32_t* LIST2,
            int& N1, int& N2, int NEL, int& END1, int& END2, double& DIST, int LPU, int& IERR);

/// Adds the imperfection offset of shape ISHAPE at relative position X of a member (axes T) to XYZ.
void IMPCOO(int ISHAPE,      // in  shape type (0, 1, 2 sines; 10, 11 arcs)
            double ANGLE,    // in  direction angle, degrees
            double AMP,      // in  amplitude (relative for sines, radius for arcs)
            double LEN,      // in  member length
            double X,        // in  relative position along the member, 0..1
            double* XYZ,     // inout point (3)
            const double* T, // in  3 x 3 member transformation
            int LPU,         // in  print unit
            int& IERR);      // out -1 on failure

} // namespace zerin
