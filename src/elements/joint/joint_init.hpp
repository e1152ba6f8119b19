// The per-joint initialisation of a CHJOINT joint once its joint elements exist: its connection records,
// its property record in TJPD and, for the spring joint model, the material rows of its joint springs;
// with the keyed gap look-up and the copy of one brace record that the joint routines share.
//
// Joint property record (TJPD from k = MPTJPD(j), reals): k kind, k+1 number of braces nb, k+2 words m
// per brace record, k+3 .. k+2+nb the brace elements, then the brace records (m words each) and the
// joint words J(1) .. J(14) (connection_class.hpp holds the layout). Gap table: triples of 32-bit
// integers (gap * 1e6, key 1 = joint node, key 2 = brace element).
#pragma once

#include <cstdint>

namespace zerin {

/// Words of a joint spring material row that the initialisation writes: the five interaction
/// exponents stand in words 41 to 45.
inline constexpr int kJointExponentWord = 41;
/// Material rows per joint spring: the spring row and five curve rows.
inline constexpr int kRowsPerJointSpring = 6;
/// Material type (MATYP) of a spring material row.
inline constexpr int kSpringMaterial = 3;

/// Connection records of the NB braces of joint J from connection ICONN + 1 on (ICONN advances by one
/// per brace): word 3 := IELFST + i - 1, word 4 := i. A record that does not hold (J, NODE, CODE) in
/// words 1, 2 and 5: "*** ERROR IN JNT_Ini_MJCD ***", IERR := -1 (the records before it are filled).
void JNT_Ini_MJCD(int J,                      // in    joint number
                  int NB,                     // in    braces of the joint
                  int& ICONN,                 // inout connection counter
                  int NODE,                   // in    joint node (internal)
                  std::int32_t* MJCD,         // inout connection records
                  const std::int32_t* MPMJCD, // in    record positions, 1-based in integers
                  int IELFST,                 // in    first joint element of the joint
                  int CODE,                   // in    capacity code of the joint
                  int LPU,                    // in    listing unit
                  int& IERR);                 // out   -1 on a record of another joint
/// One joint as its property record is filled.
struct JointPropertyInput {
    int J;                   // joint number
    int NB;                  // braces
    int ICHORD;              // chord element (chord 1)
    int KIND;                // joint kind the record must hold
    int J11;                 // J(11): second chord element
    int IGEO;                // chord cross-section; 0 or less: chord 1's own
    double J12;              // J(12): combination option
    double J13;              // J(13): capacity level selector
    double J14;              // J(14): chord-load divisor (> 0)
    const int* BRACES;       // brace elements (NB)
    const double* ANGLES;    // brace angles minus a right angle, radians (NB)
    const double* POSITIONS; // brace positions in the joint's triad (3 per brace)
    int NODE;                // joint node (internal)
};
/// The model tables a joint property record is written to and filled from.
struct JointPropertyTables {
    double* TJPD;               // joint property records (written)
    const std::int32_t* MPTJPD; // record positions, 1-based in doubles
    int MXGEPR;                 // words per cross-section
    const double* TCRGEO;       // cross-section dimensions (2 D, 3 T)
    const std::int32_t* MELGEO; // cross-section per element
    int MXMAPR;                 // words per material
    const double* TMAPA;        // materials (1 modulus, 3 yield stress)
    const std::int32_t* MELMAT; // material per element
    const std::int32_t* GAPS;   // gap table (3 per entry)
    int NGAPS;                  // gap entries
};
/// Property record of joint S.J: brace elements, brace records (w1 d, w2 t, w3 1.5708 - |angle|, w4..w6
/// position, w7 0, w8 yield, w9 modulus, w10 0, w19 user gap) and the joint words J(1) .. J(14). A head
/// that does not hold kind S.KIND and S.NB braces, or a chord-load divisor J14 that is not positive:
/// "*** ERROR IN JNT_Ini_JPD ***", IERR := -1.
void JNT_Ini_JPD(const JointPropertyInput& S,  // in    the joint
                 const JointPropertyTables& P, // inout the property records and the model tables
                 int LPU,                      // in    listing unit
                 int& IERR);                   // out   -1 on a foreign head or divisor
/// Material rows of the NB joint springs from IELFST on: per spring the spring row MCOUNT + 1 (type 3,
/// words 1-6 the curve rows of the six components, words 41-45 the exponents of capacity code CODE) and
/// five curve rows (type 2; the last two the stiff linear curve); MCOUNT advances by 6 per spring. More
/// rows than the NMA booked, or rows too short for the exponents: "*** ERROR IN JNT_MkMref ***",
/// IERR := -1 and nothing written.
void JNT_MkMref(int IELFST,           // in    first joint spring element
                int& MCOUNT,          // inout last material row used
                int NB,               // in    springs
                int CODE,             // in    capacity code: -1 API, -4 ISO/MSL, -6 NORSOK
                int MXMAPR,           // in    words per material row
                std::int32_t* MELMAT, // inout material per element
                double* TMAPA,        // inout material rows
                std::int32_t* MATYP,  // inout material type per row
                int NMA,              // in    material rows booked
                int LPU,              // in    listing unit
                int& IERR);           // out   -1 beyond the booked rows
/// Gap of the pair (KEY1, KEY2) in the table of N triples: an exact match as it is, else the last
/// (KEY1, 0) entry above -1000, else the last (0, any) entry above -1000; -9999.9 when none.
double TBLKUP(int KEY1, int KEY2, const std::int32_t* TABLE, int N);
/// Copies the record of brace I of joint J (m words) into OUT.
void Jnt_GetBrace(int J,                       // in  joint number
                  int I,                       // in  brace, 1 .. nb
                  double* OUT,                 // out the m words of the brace record
                  const double* TJPD,          // in  joint property records
                  const std::int32_t* MPTJPD); // in  record positions

} // namespace zerin
