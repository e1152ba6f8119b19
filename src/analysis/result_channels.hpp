// Result channels of a step: the element-node table TELRES (one row per entry of the element node
// lists MNPC, one column per channel, stored by columns), the nodal table TNPRES (NNP values per
// channel) and the integration-point table TIPRES. The families of element channels own column
// ranges given by MPERES: 1 shell results, 2 rotor blade, 3 dampers, 4 controlled springs, 5 ice,
// 6 dent depth. A channel value of kNoResult means that the element has no value there.
#pragma once

#include <cstdint>

namespace zerin {

/// Channel value of an element that has no value in the channel (the largest single real).
inline constexpr double kNoResult = 3.402823466e38;

/// Result families of MPERES.
enum ResultFamily : int {
    kFamShell = 1,
    kFamBlade = 2,
    kFamDamper = 3,
    kFamCtrlSpring = 4,
    kFamIce = 5,
    kFamDent = 6
};

/// Stores the result record of shell element IEL (word 1 items m, word 2 item length L, then items
/// of a result code and L - 1 values) in the element's rows of TELRES, and its utilisation
/// (item code 1, value - 1 per node; 0 when the record has no such item) in RELPA.
void Sto_ElRes(int IEL,           // in    element, 1-based
               const double* REC, // in    shell result record
               const int* MELTYP, // in    element types
               const int* MPMNPC, // in    positions of the node lists (NEL + 1)
               double* RELPA,     // inout element words, MXELRE per element
               int MXELRE,        // in    words per element in RELPA
               double* TELRES,    // inout element-node channels, NWMNPC rows
               const int* MELRES, // in    result codes of the shell channels, column order
               int NWMNPC,        // in    rows of TELRES
               int NERESSHL,      // in    number of shell channels
               int LPU,           // in    listing unit
               int& IERR);        // out   0, or -1 on a column beyond the shell channels
/// Nodal channels: TNPRES(n, c) := AVRGN2 of column c of TELRES, for every node and shell channel.
void Sto_NpRes(int NNP, const int* MNPC, const int* MPMNPC, const double* TELRES,
               const int* MELNP,  // in    elements of each node, MXELNP per node
               const int* MNELNP, // in    number of elements of each node
               int MXELNP, int NWMNPC,
               double* TNPRES, // out   NNP values per channel
               int NERESSHL, int LPU, int& IERR);
/// Integration-point channels: every entry of element e in channel c := RELPA(7 + c, e).
void Sto_IpRes(int NEL, const int* MELTYP, const int* MPMNPC, const double* RELPA, int MXELRE,
               double* TIPRES,      // out   NWTIPRES values per channel
               const int* MPTIPRES, // in    positions of the elements' entries (NEL + 1)
               int NWTIPRES, int NIPRES, int LPU, int& IERR);
/// Rotor-blade channels (36): blade words 4-21, 40-46, 51-58, 62-64 of a beam with blade data.
void Sto_EresWin(int NEL, const int* MELTYP, const int* MPMNPC, const int* MEL2BLAD, const int* MPTBLADE,
                 const double* TBLADE, double* TELRES, const int* MPERES, int NWMNPC);
/// Damper channels: words 20-25 of SPRDMP for an element whose word 1 rounds to a positive number.
void Sto_EresDmp(int NEL, const int* MELTYP, const int* MPMNPC, const double* SPRDMP, int MXSPRDMP,
                 double* TELRES, const int* MPERES, int NWMNPC);
/// Controlled-spring channels: words 20-25 of SPRFRC, with the damper rule.
void Sto_EresCtr(int NEL, const int* MELTYP, const int* MPMNPC, const double* SPRFRC, int MXSPRFRC,
                 double* TELRES, const int* MPERES, int NWMNPC);
/// Ice channels: ELICEHIT words 5, 6, 7, 16, 13, 14, 15 of every element.
void Sto_EresIce(int NEL, const int* MELTYP, const int* MPMNPC, const double* ELICEHIT, int MXELICE,
                 double* TELRES, const int* MPERES, int NWMNPC);
/// Dent channel: the dent depths TDENT 1 and 2 of a beam in its two rows.
void Sto_EresDent(int NEL, const int* MELTYP, const int* MPMNPC, const double* TDENT, int MXDNPR,
                  double* TELRES, const int* MPERES, int NWMNPC);
/// Average over the elements of more than two nodes at node N of their non-zero values in COLUMN;
/// 0 when there is none. A node below 1 or missing from one of its elements is an error.
double AVRGN2(int N,                // in    node, 1-based
              const int* MNPC,      // in    element node lists
              const int* MPMNPC,    // in    positions of the node lists
              const double* COLUMN, // in   one column of TELRES
              const int* MELNP,     // in    the node's elements
              int NELN,             // in    their number
              int LPU,              // in    listing unit
              int& IERR);           // inout error word, lowered by 1 on a fault
/// Value of column IC at local node K (0 counts as 1; written back) of the element with external
/// number IEXT; a bad column, element or node writes the error and sets IERR := -1.
double GTERES(int IEXT, int& K, int IC, const int* MELEX, const int* MPMNPC, const double* TELRES, int NCOL,
              int NEL, int NWMNPC, int LPU, int& IERR);

} // namespace zerin
