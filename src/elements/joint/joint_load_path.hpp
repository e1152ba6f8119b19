// Load-path split of one brace of a tubular joint: the share of its axial load balanced by braces on
// the same side of the chord that pull the other way (K), by braces on the opposite side that act in
// the same sense (X), and the rest (Y). The capacity rules compute one set of capacities per entry
// and weight them by the fractions.
//
// Brace records: M reals per brace (brace I from BRACES + M*(I-1)); the words read here (1-based):
// 1 diameter d, 3 angle to the chord (radians), 4 position along the chord, 5 and 6 the vector from
// the chord node to the brace's joint node in the chord section, 7 axial force P (tension positive),
// 19 user gap (a value above -1000 is a given gap).
//
// Output lists: class list ICLS, per entry the pair (class code 1 K, 2 X, 3 Y; partner brace index),
// value list VCLS, per entry (fraction of the brace load, gap); at most kLoadPathEntries entries.
#pragma once

#include <cstdint>

namespace zerin {

constexpr int kLoadPathEntries = 11; // entries of the classification lists (capacity blocks 1..11)

/// Load sign of a brace force P: +1 tension (P at least 1e-10), -1 compression or no force.
int brace_load_sign(double P);

/// Angle of (X, Y) in [0, 2*pi) by the arc sine; -9.9999e23 (single precision) for (0, 0).
double PolarAngle(double X, double Y);

/// FLAG := 1 when |P/Q| <= TOL, else 0, where Q is the MSL mean axial compression capacity of a Y joint
/// of this chord and a brace of diameter DB at angle TH (brace wall, yield stress and gap 0).
void JntNegligible(double P,   // in  brace axial force
                   double TOL, // in  ratio below which the force counts as negligible
                   double D,   // in  chord diameter
                   double T,   // in  chord wall thickness
                   double FY,  // in  chord yield stress
                   double DB,  // in  brace diameter
                   double TH,  // in  brace angle to the chord (radians)
                   int& FLAG,  // out 1 negligible, 0 active
                   int LPU,    // in  listing unit
                   int& IERR); // inout set by the capacity formula only

/// Splits the load of brace JBRACE into K, X and Y entries (in that order, partners in ascending index).
/// A brace at less than 1e-6 (sine) to the chord, or a twelfth entry: the error lines and IERR := -1.
/// A sum of fractions away from 1 by more than 0.002 is a warning only.
void JNTTYP(const double* J,      // in  joint words (J(1) chord diameter, J(2) wall, J(3) yield stress)
            int NBRACE,           // in  braces of the joint
            int JBRACE,           // in  brace to split, 1..NBRACE
            const double* BRACES, // in  brace records (M x NBRACE)
            int& ISIGN,           // out +1 tension, -1 compression or no force
            int& NCLS,            // out number of entries
            std::int32_t* ICLS,   // out class list (2 x kLoadPathEntries)
            double* VCLS,         // out value list (2 x kLoadPathEntries)
            int M,                // in  words per brace record (at least 19)
            int LPU,              // in  listing unit
            int& IERR);           // inout -1 on an error

} // namespace zerin
