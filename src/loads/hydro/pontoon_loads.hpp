// Loads on pontoon (buoyancy) elements: the point model, where every load point of the element carries
// the buoyancy of the volume of a sphere or a prism below the surface, and the rigid pontoon model of a
// four-node element, a box with added mass, linear damping and quadratic drag in its own axes. Both
// return vertical node forces only.
#pragma once

#include <string_view>

namespace zerin {

/// A buoyancy body's element: its rows and the motion of its points.
struct PontoonElement {
    int ELTYPE;        // 101 or 104
    int IHIST;         // buoyancy history of the element (0 = none)
    const double* GEO; // the element's section row (word 1 section kind), or null
    const double* HYD; // the element's hydrodynamic row
    int IMAT;          // the element's point-curve material (0 = none)
    double* XP;        // point coordinates, 3 per point (up to 4); changed to the load points
    const double* VN;  // node velocities, 6 per node
    const double* AN;  // node accelerations, 6 per node
    const double* C;   // current at the element, global axes
};

/// The step's sea and tables as a buoyancy body's loads read them.
struct PontoonSea {
    int WTYPE;                      // load type of the step
    const double* WALOPR;           // wave records (first record at word 1)
    const int* LIST;                // positions (1-based) of the step's records
    int NLIST;                      // number of records
    const double* TIMHST = nullptr; // time-history records, or null
    int MXTHST = 0;                 // words per history record
    const double* TMAPA = nullptr;  // material rows, or null
    int MXMAPR = 0;                 // words per material row
    const double* HYCOTB = nullptr; // first coefficient table, or null
    int NwHydCof = 0;               // words per coefficient table
};

/// The four load blocks of an element's wave loads, each with its flag (1: the block holds loads).
struct ElementLoadBlocks {
    double* ELD; // line load block (3 x 2)
    double* NB1; // node load block (6 x 4)
    double* BL;  // second line load block (3 x 2)
    double* FN;  // second node load block (6 x 4)
    int& F_ELD;  // flag of ELD
    int& F_NB1;  // flag of NB1
    int& F_BL;   // flag of BL
    int& F_FN;   // flag of FN
};

/// Vertical node forces FN (6 words per node, 4 nodes, word 3 set) of pontoon element ELTYPE (101 or
/// 104) at TIME, their sum FZTOT, the reference point CENTRE, and with the rigid model (IMASS 1) the
/// node added masses AMASS (6 per node). The blocks ELD, NB1, BL are cleared, their flags 0, F_FN 1.
/// A user-defined sea (load type 3) gives no force. The factor curve comes from material IMAT, a
/// point-curve material (count in word 8, pairs from word 9). Load type 7, another element type,
/// more than 4 load points or a fault below:
/// "*** ERROR IN Pontoon00 ***", IERR = -1.
void Pontoon00(double TIME,                // in    time, s
               double* H,                  // inout hydrodynamic vector (words 6 RhoWat, 7 G; 9-18 written)
               const PontoonElement& E,    // inout the element; its points become the load points
               const PontoonSea& S,        // in    the step's sea and tables
               const ElementLoadBlocks& B, // out   the load blocks: ELD, NB1, BL zeroed, FN the forces
               double& FZTOT,              // out   total vertical force
               double* CENTRE,             // out   reference point (3)
               int& IMASS,                 // out   1: the rigid model gave added masses
               double* AMASS,              // out   node added masses (6 x 4)
               int LTO,                    // in    listing unit
               int& IERR);                 // inout -1 on failure
/// Rigid pontoon box with corners X(3, 4): OPER "Init" gives its two load points XOUT(3, 2); "Load"
/// gives the node forces FOUT(3, 4) and added masses AMASS(6, 4) from the wave velocities and
/// accelerations W(6, 2) at the two points and the node motions VN, AN (6 per node). P(2) height,
/// P(3) still-water level, P(4) elevation, P(5) water density, P(6) gravity. A submergence of 0 or
/// less gives no force. A failing transformation: "*** ERROR IN PONTOONLOAD01 ***", IERR = -1.
void PONTOONLOAD01(std::string_view OPER, double* XOUT, const double* P, const double* X, const double* VN,
                   const double* AN, const double* W, double* AMASS, double* FOUT, const double* HYCOTB,
                   int NwHydCof, int LTO, int& IERR);
/// OUT := the coefficient set of the first point of table TAB (KEY "2DFixed": 9 words of a kind-2
/// table, "3DFixed": 18 words of a kind-3 table); otherwise "*** ERROR IN Gt_HydroCoeff ***" and IERR
/// decremented.
void Gt_HydroCoeff(std::string_view KEY, const double* TAB, double* OUT, int LTO, int& IERR);
/// C(9) := the default pontoon coefficients (added mass, damping, drag in x, y, z).
void DefHydroCoeff(double* C);
/// Vertical buoyancy F(3) of one pontoon point at distance D from the surface; HYD the element's
/// hydrodynamic row (word 4 waterplane area, word 5 height), CURVE (n, n pairs factor/submergence) or
/// null, KIND 1 sphere, 4 prism, any other kind no volume.
void PontoonPtLoad(double D, const double* HYD, const double* CURVE, double RHO, double G, double* F,
                   int KIND);
/// Volume of a sphere of diameter B below the surface when its lowest point is S below it.
double SphereSubVol(double B, double S);
/// Volume of a prism of height H and area A below the surface when its bottom is S below it.
double BoxSubVol(double H, double S, double A);

} // namespace zerin
