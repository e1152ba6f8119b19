// Integration grid of the co-rotated fibre beam: the stations along the element (Gauss-Legendre or
// Gauss-Lobatto on [0, 1], weights summing to 2) with the shape-function derivatives each station
// needs, and the points over the cross-section (y, z and the area each point stands for) by
// section type: tube, I-section, box, a general section given by its properties, and the
// segmented section.
#pragma once

#include <cstdint>

namespace zerin {

/// Largest number of stations along an element.
inline constexpr int kMaxStations = 8;

/// Stations and points of a section: NIS = integration word 1 (0 gives 3); points by section type
/// ITYPE (1 tube, 2 I, 3 box, 4 general, 9 segmented) with the counts of words 2 and 3. PTS gets
/// 3 reals per point. An unknown type writes "*** ERROR IN Beam3D_Int ***", IERR -1.
void Beam3D_Int(const std::int32_t* MELINT3, // in  the element's three integration words
                const double* DIM,           // in  section dimensions (TCRGEO entry)
                const double* PROP,          // in  section properties (TGEPA entry)
                int ITYPE,                   // in  section type
                int& NIS,                    // out stations (signed)
                int& NIP,                    // out section points
                double* PTS,                 // out y, z, weight of each point (room for 3 NIP)
                int LPU, int& IERR);
/// Number of section points Beam3D_Int gives for these words, section type and dimensions (a
/// segmented section: points per segment times its segments); 0 for an unknown type.
int section_point_count(const std::int32_t* MELINT3, // in  the element's three integration words
                        int ITYPE,                   // in  section type
                        const double* DIM);          // in  section dimensions (TCRGEO entry)
/// Station table of NIS stations: position and weight of each station, then 20 derivative values
/// per station. NIS < 0 Gauss-Lobatto (3 to 8 stations), NIS > 0 Gauss-Legendre (1 to 8); NIS is
/// returned as |NIS|. |NIS| above 8, 0, or a Lobatto rule of fewer than 3 stations is refused
/// (" *** ERROR RETURN FROM BINPOL ", IERR -1).
void BINPOL(int IPRINT, int LPU,
            int& NIS,      // inout stations (signed in, |NIS| out)
            double* TABLE, // out   22 |NIS| reals
            int& IERR);
/// The 20 derivative values of a station at XI (axial and twist, then the Hermite functions of the
/// two bending planes).
void station_derivatives(double XI, double* D);
/// Tube of outer diameter D and wall T: NIP points on the mean radius, each with RingArea/NIP.
void PERT(double D, double T, int NIP, double* PTS);
/// I-section (height, web thickness, top width and thickness, bottom width and thickness): NF points
/// across each flange, NW down the web, about the centroid.
void SecPtI(const double* DIM, int NF, int NW, int NIP, double* PTS);
/// Box (height, web thickness, bottom and top flange thickness, width): NF points across each flange,
/// NW down each of the two webs.
void SecPtBox(const double* DIM, int NF, int NW, int NIP, double* PTS);
/// General section from A, Iy, Iz, Wpy, Wpz: four corner points and a centre point; inconsistent
/// values are reported on the listing (unit 17) and the second moments govern.
void SecPt5(double A, double IY, double IZ, double WPY, double WPZ, int NIP, double* PTS);

} // namespace zerin
