// The Qirel load model of risers standing close to one another (load type 5): every step the risers
// are grouped with the neighbours beside them and paired (upstream and downstream member, their
// distance along and across the current, the partner's diameter), and at each wet point the force per
// length has an in-line and a cross-flow part, each a mean coefficient and an oscillating term whose
// phase follows the vortex shedding, read from the coefficient tables of the record's special data.
//
// Special data S of the record (S(k) = S[k-1]; an array at offset p begins at S(p)): S(3) the
// coefficient tables, S(4) the element blocks of 30 words, S(5) and S(6) the group pointer and member
// lists (integers laid over the reals), S(7) one row of 10 words per coefficient block, S(8) the
// wake-boundary curve, S(15..19) points per table, values per point, tables, damping coefficient, rows.
#pragma once

#include <cstdint>

namespace zerin {

/// The named arrays and values of the model that the pairing reads.
struct QirelModel {
    int NEL = 0, NSI = 0, MXGEPR = 0;
    const std::int32_t *MSI = nullptr, *MMMST = nullptr, *MMSLV = nullptr;
    const std::int32_t *MNPC = nullptr, *MPMNPC = nullptr, *MELTYP = nullptr, *MELGEO = nullptr;
    const std::int32_t* MELEX = nullptr;
    const double *TCOORD = nullptr, *TROT = nullptr, *TSUGEO = nullptr;
    double* KLV_RDIS = nullptr;
};

/// Pairs the risers of the first interaction definition into the element blocks of Qirel record R,
/// oriented by the current record CR; SLOPE (the named value iKlvSlop) is decided on the first call.
/// A fault: "*** ERROR IN Load05c ***", IERR decremented.
void Load05c(const QirelModel& MD, double* R, const double* CR, int& SLOPE, int LTO, int& IERR);
/// Builds the groups P, L (capacity CAP integers each) of the definition; a third list of 9 entries
/// or fewer or a full list: "*** ERROR IN SI_Qirel ***", IERR decremented.
void SI_Qirel(const QirelModel& MD, std::int32_t* P, std::int32_t* L, int CAP, int LTO, int& IERR);
/// The group builder: each master of MST (NM) with the neighbours found in SLV (NS).
void SI_Qirel01(int NM, int NS, const std::int32_t* MST, const std::int32_t* SLV, const QirelModel& MD,
                std::int32_t* P, std::int32_t* L, int CAP, int LTO, int& IERR);
/// FOUND(1..NFOUND) := the two-node elements of SLV whose midpoint projects onto master E's axis
/// (0 <= m(1) <= length, ends included).
void Si_Fnd_Neighbour(int E, int NS, const std::int32_t* SLV, const QirelModel& MD, int& NFOUND,
                      std::int32_t* FOUND, int CAP, int LTO, int& IERR);
/// SLOPE := 1 when a member of the groups is nearer horizontal (dHoriz RATIO > dVert), else 3.
void Load05m(const QirelModel& MD, const std::int32_t* P, const std::int32_t* L, int& SLOPE, double RATIO,
             int LTO, int& IERR);
/// Pairing by the master's axis (slope class 1): the neighbour nearest to the axis.
void Load05n(const QirelModel& MD, const std::int32_t* P, const std::int32_t* L, double* BLK,
             const double* CR, int LTO, int& IERR);
/// Pairing in the current's plane (steep risers): the most upstream member and its nearest partner;
/// a group of its master alone stays unpaired.
void Load05d(const QirelModel& MD, const std::int32_t* P, const std::int32_t* L, double* BLK,
             const double* CR, int LTO, int& IERR);
/// KLV_RDIS(e) := the smallest partner distance so far of the first NM masters that are beams.
void Load05k(const QirelModel& MD, const double* BLK, int NM, int LTO, int& IERR);
/// Current direction (radians) of current record CR at X; 0 for a record of another type.
double CurrDirAt(const double* CR, const double* X);

/// Qirel force per length F (global axes) at point J (1 or 2) of element IEL; as the other point
/// routines (H the hydrodynamic vector, words 19-24 the Qirel switches, 23 the time step).
void LOAD05(double TIME, const double* WALOPR, const int* LIST, int NLIST, const double* X, double* VS,
            const double* AS, double* H, const double* T, const double* C, double* F, int IEL, int J, int LTO,
            int& IERR);
/// MODE 2: the Morison force F of record R; MODE 1: its kinematics KIN (global axes) with the current V.
void Lad05L(double TIME, const double* R, int TYPE, int MODE, const double* X, const double* VS,
            const double* AS, double* H, const double* T, const double* V, double* F, double* KIN, int LTO,
            int& IERR);
/// Removes the slow drift of the structure velocity VS (filter state in ELM) from V and VS.
void Load05_Filt(int IEL, int J, double* ELM, double CUT, double DT, double TIME, double* V, double* VS);
/// First-order low pass: OUT := CUT DT X + (1 - CUT DT) OLD when CUT > 0, else unchanged.
void LowPass(double X, double OLD, double& OUT, double CUT, double DT);
/// The coefficient tables of a Qirel record.
struct QirelTables {
    int N3;             // points of a coefficient table
    int N4;             // coefficients per point
    int N5;             // number of coefficient tables
    const double* TAB2; // coefficient tables, N3 points a column, N3 x N4 each
    int N7;             // rows of the diameter-ratio table
    const double* TAB6; // diameter-ratio table, 10 words a row
    const double* TAB7; // wake boundary curve (count, then pairs), or null
};
/// The Qirel switches of the hydrodynamic vector (its words 20-24).
struct QirelSwitches {
    int IDAMP;      // damping switch (2: damping by the amplitude ratios)
    double AODCF;   // cross-flow amplitude ratio
    double AODIL;   // in-line amplitude ratio
    double DT;      // time step
    double VIVDRAG; // drag amplification by the cross-flow vibration (> 0.001: on)
};
/// The flow at a point in the element's section plane: speed VN, the structure's in-line VIN and
/// cross-flow VCR velocity.
struct QirelFlow {
    double VN;  // normal flow speed
    double VIN; // in-line structure velocity
    double VCR; // cross-flow structure velocity
};
/// In-line FIN and cross-flow FCR force per length at point J of the element block ELM.
void Load05a(int IEL,                 // in    element
             int J,                   // in    point (1 or 2)
             double* ELM,             // inout the record's element blocks (state words updated)
             const QirelTables& TB,   // in    the record's tables
             const QirelSwitches& SW, // in    the Qirel switches
             double D,                // in    diameter
             const QirelFlow& FL,     // in    flow speed and structure velocities
             double& FIN,             // out   in-line force per length
             double& FCR);            // out   cross-flow force per length
/// Row (1-based) of the diameter-ratio table whose ratio is nearest to that of D and B5 among the
/// rows of key KEY; row 1 when none or B5 <= 0.
int Load05_Row(const double* TAB6, int N7, double D, double B5, int KEY);
/// CF(1..N4) := the table's values at (X, Y), inverse-distance weighted over its four nearest points.
void Load05b(double X, double Y, double* CF, const double* TABLE, int N, int N4);
/// Drag amplification by the cross-flow vibration: CF3 scaled, filter STATE updated.
void Load05_VivDrag(double& CF3, double CF4, double VIVDRAG, double D, double VCR, double& STATE, double DT);
/// Lift sign AMP of a point from its words W (10 J + 1 onward) and the cross-flow speed VCR.
void Load05_LiftSign(double TIME, double* W, double VCR, double& AMP);

} // namespace zerin
