// The model as the pile generation sees it: the named values it reads, the running counts of the
// items defined so far, checked views of the model and pile arrays, and the appenders that add a
// node, element, material, cross-section, eccentricity or transformation after the last one. Every
// append checks the room booked for its kind of item and fails with a message instead of writing
// past it; a generated external number (internal number + IADDEX) beyond 32 bits is an error too.
//
// Column layouts (1-based words): MPILE 10 integers per pile (ID, head node, tip node, soil column,
// material, PILEGEO column, local system, imperfection group, 0, 0); PILGEO MXPILG reals per PILEGEO
// record; PIL_DT and SOILSU MXPLDT reals per table; SOILDA MXSOIL reals per soil; PILGRDAT 50 reals
// per soil (rows 1 to 20 used); MEL2PI 2 integers per element (pile ID, signed layer number).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/views.hpp"

namespace zerin {

inline constexpr int kPileElement = 45;  // the pile element: identifies a pile, computed by no routine
inline constexpr int kPileBeam = 15;     // a beam along the pile
inline constexpr int kGroundSpring = 48; // soil spring to ground (one node)
inline constexpr int kSoilSpring = 49;   // soil spring to a generated fixed soil node (two nodes)
inline constexpr int kGroupRows = 50;    // reals per soil in PILGRDAT (rows 1 to 20 used)
inline constexpr int kCurveMaterial = 2; // material type of a curve
inline constexpr double kApiQz = -9999;  // word 2 of a Q-z curve made from an API-type soil

// Words of a tip curve made from an API-type soil, as 0-based offsets into its material column: word 2
// kApiQz (the curve's factor switch is then off), word 3 the area rule of its copies (1: by D^2,
// otherwise by D times the wall), words 4 and 5 the diameter and wall thickness it was made for.
namespace api_qz_word {
enum : int { kMarker = 1, kAreaRule = 2, kDiameter = 3, kWall = 4 };
} // namespace api_qz_word

// Words of a soil material (SOILCHAR), as 0-based offsets: word 1 the soil type, word 2 the load
// type, from word 3 the 20 parameters of the curve generators, the (submerged) unit weight first.
namespace soil_word {
enum : int { kSoilType = 0, kLoadType = 1, kUnitWeight = 2, kParameters = 2 };
} // namespace soil_word

/// The model arrays and counts that the pile generation reads and appends to.
struct PileModel {
    std::int32_t* MSTRU = nullptr; // named-value store
    // named values at the start of the generation
    int NEL = 0, NNP = 0, NGE = 0, NMA = 0, NTRANS = 0, NECC = 0, NLC = 0, NIMPG = 0;
    int NELGRP = 0, MXICEGPR = 0, nSoilSu = 0, IADDEX = 0;
    int NPILE = 0, NSOIL = 0, MXPILG = 0, MXPLDT = 0, NPILDT = 0, MXSOIL = 0, MXGEPR = 0, MXMAPR = 0;
    // running counts: the items defined so far
    int nel = 0, nnp = 0, nge = 0, nma = 0, ntrans = 0, necc = 0;
    // room booked, in items (the smallest over the arrays of one kind)
    std::int64_t room_el = 0, room_mnpc = 0, room_np = 0, room_ge = 0, room_ma = 0, room_ec = 0, room_tr = 0;
    std::int64_t room_grp = 0, room_megr = 0, room_pilgeo = 0, room_pildt = 0, room_soilsu = 0, room_soil = 0;
    std::int64_t room_pile = 0;
    // elements
    Ref1<std::int32_t> MELEX, MELTYP, MELMAT, MELGEO, MELLOC, MELIMP, MELMOD, MPMNPC, MNPC, MELECC, MEL2PI;
    // nodes
    Ref1<std::int32_t> MNPEX, NBOUN, MSOILN;
    Ref1<double> TCOORD;
    // materials and cross-sections
    Ref1<std::int32_t> MEXMAT, MATYP, MEXGEO, MGETYP;
    Ref1<double> TMAPA, TCRGEO;
    // eccentricities, local systems, transformations and imperfection groups
    Ref1<std::int32_t> MEXECC, MEXLOC, MEXTRA, MEXIMP, MIMPTY;
    Ref1<double> ECC, ZLOC, RNTRAN, TIMPER;
    // pile arrays
    Ref1<std::int32_t> MPILE;
    Ref1<double> PILGEO, PIL_DT, SOILSU, SOILDA, PILGRDAT;
    // element groups
    Ref1<std::int32_t> MPMEGR, MEGR, ICEGR;
    // per pile, in pile order: tip diameter, tip wall thickness and tip elevation (PILTIP)
    std::vector<double> TIPS;

    /// Word K of column C of a real table of W words per column.
    static double& at(const Ref1<double>& A, int W, int C, int K) { return A(std::int64_t{W} * (C - 1) + K); }
    /// Word K of column C of an integer table of W words per column.
    static std::int32_t& at(const Ref1<std::int32_t>& A, int W, int C, int K) {
        return A(std::int64_t{W} * (C - 1) + K);
    }
    /// Word K of pile P's MPILE column.
    std::int32_t& pile(int P, int K) const { return at(MPILE, 10, P, K); }
    /// Word K of soil column S.
    double& soil(int S, int K) const { return at(SOILDA, MXSOIL, S, K); }
    /// Word K of PILEGEO column G.
    double& geo(int G, int K) const { return at(PILGEO, MXPILG, G, K); }
    /// Word K of material M.
    double& mat(int M, int K) const { return at(TMAPA, MXMAPR, M, K); }
    /// Word W of material M given as a 0-based offset (the named words of the material columns).
    double& word(int M, int W) const { return mat(M, W + 1); }
    /// Coordinate K (1 to 3) of node N.
    double& x(int N, int K) const { return at(TCOORD, 3, N, K); }
    /// Pointer to the first word of column C of a real table of W words per column.
    static double* col(const Ref1<double>& A, int W, int C) { return A.at(std::int64_t{W} * (C - 1) + 1); }

    /// Internal number N + IADDEX; an error (message, IERR decremented, 0) beyond 1 .. 2^31 - 1.
    int external(int N, int LPU, int& IERR) const;
    /// Appends a node at X (3 reals), free or with all six codes 1; its index, or 0 after a message.
    int add_node(const double* X, bool FIXED, int LPU, int& IERR);
    /// Appends an element of type TYPE on the NN nodes NODES with material MAT, cross-section GEO,
    /// local system LOC, eccentricity EC1 on its first node and external number EXT (0: internal
    /// number + IADDEX); its index, or 0 after a message.
    int add_element(int TYPE, const int* NODES, int NN, int MAT, int GEO, int LOC, int EC1, int EXT, int LPU,
                    int& IERR);
    /// Appends a material of type TYPE with external number EXT and a zeroed column; its index, or 0.
    int add_material(int EXT, int TYPE, int LPU, int& IERR);
    /// Appends a pipe cross-section (D, T): type 1, words 1 to 5 = (D - 2T, D, T, 0, 0); its index, or 0.
    int add_pipe_section(double D, double T, int LPU, int& IERR);
    /// Appends an eccentricity whose words 1 to 3 are V; its index, or 0.
    int add_eccentricity(const double* V, int LPU, int& IERR);
    /// Appends a transformation of the 3 x 3 matrix T; its index, or 0.
    int add_transformation(const double* T, int LPU, int& IERR);
    /// The next item of a kind counted by COUNT in room ROOM, numbered internal number + IADDEX in
    /// MEX; its index, or 0 after a message.
    int next_numbered(int& COUNT, std::int64_t ROOM, std::string_view WHAT, const Ref1<std::int32_t>& MEX,
                      int LPU, int& IERR);
};

/// The pile model of the work array: named values of MSTRU, views of the booked arrays and the
/// running counts (the positions of the first zero external numbers; materials by MATCNT). Views
/// go stale at the next booking or release.
PileModel pile_model(std::int32_t* IW, double* RW, int LPU);

/// Position of the last non-zero entry among the first N external material numbers (0 for none).
int MATCNT(const std::int32_t* MEXMAT, // in  external material numbers
           int N);                     // in  entries searched

/// The lines of an append that found no room: the kind of item and the room booked.
void no_room(int LPU, std::string_view WHAT, std::int64_t ROOM, int& IERR);

} // namespace zerin
