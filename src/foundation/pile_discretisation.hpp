// The pile model of every pile: soil stations at the mid-points of the layers the pile crosses and at
// its tip (PILS01), a chain of pipe beams through them with a soil spring at each (PILS02), the pipe
// cross-sections (PIPGEO, SEGGEO), the pile element, the pile's transformation, the eccentricities of
// parallel pipes and two element groups per pipe (PILS14); then the counts and the renumbering of
// clashing external numbers.
#pragma once

#include <vector>

namespace zerin {

struct PileModel;

/// What the record reading leaves for the generation.
struct PileRecords {
    int npilegeo = 0;  // PILEGEO records (PILGEO columns)
    int npildt = 0;    // PILE_D-T tables
    int nsoildiam = 0; // SOILDIAM tables
    int spring = 48;   // soil spring type: 48 to ground, 49 to a fixed soil node
    // the running counts when PROPIL started
    int nel0 = 0, nnp0 = 0, nge0 = 0, nma0 = 0, necc0 = 0, ntrans0 = 0;
};

/// The soil stations of one pile (PILS01), arrays sized from the soil's layer count so that no
/// index runs past them.
struct SoilStations {
    int count = 0;            // stations
    std::vector<double> rel;  // relative position of each station along the pile: 0 head, 1 tip
    std::vector<double> elev; // elevation of each station
    std::vector<int> layer;   // layer number of each station, negative for the tip station
    std::vector<double> h;    // soil thickness belonging to each layer (indexed by layer, from 1)
    std::vector<double> Z;    // layer boundaries, from 1 (n + 1 of them)
};

/// One pipe of a pile as PILS02 builds it.
struct PipeRun {
    int head = 0;                  // head node (input node)
    int tip = 0;                   // tip node (input node; 0: the tip station gets a node of its own)
    int material = 0;              // pile material
    int local = 0;                 // pile local system (0: none)
    int ecc = 0;                   // eccentricity of the pipe at the head (0: none)
    int trans = 0;                 // pile transformation
    int imp = 0;                   // imperfection group (0: none)
    int spring = 48;               // spring type
    int pile_id = 0;               // pile ID
    int geo = 0;                   // PILEGEO column
    int dt = 0;                    // PILE_D-T column (0: none)
    int g_first = 0, g_last = 0;   // the generated pipe sections
    double X1[3] = {}, X2[3] = {}; // the pipe's end points
    double T[9] = {};              // the pile transformation
};

/// Generates every pile of P from its records; stores the counts and renumbers clashing external
/// numbers. A fault writes its lines and lowers IERR.
void generate_piles(PileModel& P, const PileRecords& R, int LPU, int& IERR);
/// Appends a pipe section for each (D, t) of the PILEGEO records (D > 1e-30) and of the groups of
/// the PILE_D-T tables that no section appended so far has (relative tolerance 1e-6); FIRST := the
/// first new section (the last is P.nge).
void PIPGEO(PileModel& P, const PileRecords& R, int& FIRST, int LPU, int& IERR);
/// The soil column a pile uses: COL for a curve soil, the converted soil (ID negated) for an
/// API-type soil; 0 when there is none.
int SOILIX(int COL, const double* SOILDA, int MXSOIL, int NSOIL);
/// Soil stations of a pile from X1 (head) to X2 (tip) in the soil column SOIL (MXSOIL words).
void PILS01(const double* SOIL,  // in    soil column
            int MXSOIL,          // in    its words
            const double* X1,    // in    head point
            const double* X2,    // in    tip point
            SoilStations& ST,    // out   stations
            int LPU, int& IERR); // in listing unit; inout error counter (-1 on a fault)
/// Nodes, beams and springs of one pipe at the stations.
void PILS02(PileModel& P, const SoilStations& ST, const PipeRun& R, int LPU, int& IERR);
/// The first generated pipe section IG1..IG2 whose (D, t) matches the pipe at elevation Z (from the
/// PILE_D-T column DT when the pile has one, else words 3 and 4 of the PILEGEO column GEO); IGEO keeps
/// its value when none matches.
void SEGGEO(int& IGEO, double Z, const double* TCRGEO, int MXGEPR, int IG1, int IG2, const double* GEO,
            const double* DT, int MXPLDT);
/// The beam group and the spring group of pipe PIPE (elements FIRST..LAST) of pile PILE_ID.
void PILS14(int PIPE, int FIRST, int LAST, int PILE_ID, int NPIPES, PileModel& P, int LPU, int& IERR);

} // namespace zerin
